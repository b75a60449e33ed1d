#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "host/sim/DriveParameters.h"
#include "host/sim/DriveSimulation.h"
#include "host/sim/TwoMassSystem.h"
#include "tests/native/sim/ExpectMessage.h"

namespace sim {
namespace {

DriveParameters Read(const std::string& text) {
  std::istringstream input(text);
  return ReadParameters(input);
}

TEST(DriveParameters, DefaultsAreValidAndResolveTheLinkOscillation) {
  for (const DriveParameters& p : {DefaultHoist(), DefaultRotationalDrive()}) {
    SCOPED_TRACE(p.Kind);
    EXPECT_NO_THROW(Validate(p));
    // At least 50 steps must fit into one period of the link oscillation. The reader holds files
    // to the same limit, as the time_step rows of the rejection table show.
    EXPECT_LE(p.TimeStep, LinkPeriod(SystemOf(p)) / 50);
    EXPECT_LE(p.SampleCount, 10000);
  }
  EXPECT_EQ(DefaultHoist().Mass2, 2000);
  EXPECT_EQ(DefaultHoist().RatedSpeed, 1);
}

TEST(DriveParameters, FileOverridesTheDefaultsOfItsKind) {
  // The text mixes what real files contain: a UTF-8 byte order mark, CRLF line ends, a blank line,
  // missing spaces around the equals sign, a comment after a value and a leading plus. The sample
  // count may use an exponent as long as it is whole, so 2.5e3 gives 2500.
  const DriveParameters p = Read(
      "\xEF\xBB\xBF# rotational test bench\r\n"
      "kind = 1\r\n"
      "\r\n"
      "  mass1=0.8   # kg·m²\r\n"
      "stiffness = +7.5e3\r\n"
      "samples = 2.5e3\r\n");
  // Starts from the rotational defaults, so the fields the text leaves out, such as Mass2 and
  // Damping, are shown to come from the kind the file names and not from the hoist.
  DriveParameters expected = DefaultRotationalDrive();
  expected.Mass1 = 0.8;
  expected.Stiffness = 7500;
  expected.SampleCount = 2500;
  EXPECT_EQ(p.Kind, kRotational);
  EXPECT_EQ(p.Mass1, expected.Mass1);
  EXPECT_EQ(p.Mass2, expected.Mass2);
  EXPECT_EQ(p.Stiffness, expected.Stiffness);
  EXPECT_EQ(p.Damping, expected.Damping);
  EXPECT_EQ(p.ForceLimit, expected.ForceLimit);
  EXPECT_EQ(p.SampleCount, expected.SampleCount);

  // Without a kind line the file describes a hoist.
  const DriveParameters hoist = Read("# nothing but a comment\n\nmass2 = 1200\n");
  EXPECT_EQ(hoist.Kind, kHoist);
  EXPECT_EQ(hoist.Mass2, 1200);
  EXPECT_EQ(hoist.Mass1, DefaultHoist().Mass1);
  // A rotational drive carries no weight: a force limit below mass2 · g serves it, not a hoist.
  EXPECT_NO_THROW(Read("kind = 1\nmass2 = 40\nforce_limit = 100"));
  // The load weighs 40 · 9.81 = 392.4 N, more than the 100 N the drive may apply.
  EXPECT_THROW(Read("kind = 2\nmass2 = 40\nforce_limit = 100"), ParameterError);
}

struct Rejection {
  const char* Text;
  // Lines count from 1, and blank and comment lines are included.
  int Line;
  // Empty when no name can be read; for a line without an equals sign it is the whole text of the
  // line.
  const char* Parameter;
  const char* Message;  // the whole message, or its start when it ends in "..."
};

TEST(DriveParameters, FileRejectsNonsense) {
  // Some rules join several parameters, and the one named need not be in the file: mass2 = 4000
  // alone is reported as force_limit, since 4000 · 9.81 = 39240 N exceeds the default 30000 N. In
  // the rows with several lines, such an error points at the last line that set one of the
  // parameters involved. A limit of 19620 N equals the weight of the default 2000 kg and is
  // refused, because it must exceed it. The step limit is the period over 50, here 0.184 / 50 =
  // 0.00368 s.
  const Rejection cases[] = {
      {"stiffness = -5", 1, "stiffness", "line 1: stiffness must be greater than 0 (got -5)"},
      {"mass1 = 0", 1, "mass1", "line 1: mass1 must be greater than 0 (got 0)"},
      {"# load\n\nmass2 = -1", 3, "mass2", "line 3: mass2 must be greater than 0 (got -1)"},
      {"damping = -0.5", 1, "damping", "line 1: damping must not be negative (got -0.5)"},
      {"rated_speed = 0", 1, "rated_speed", "line 1: rated_speed must be greater than 0 (got 0)"},
      {"ramp_time = -1", 1, "ramp_time", "line 1: ramp_time must be greater than 0 (got -1)"},
      {"force_limit = 0", 1, "force_limit", "line 1: force_limit must be greater than 0 (got 0)"},
      {"duration = 0", 1, "duration", "line 1: duration must be greater than 0 (got 0)"},
      {"time_step = -1e-4", 1, "time_step", "line 1: time_step must be greater than 0 (got -1e-4)"},
      {"speed_time_constant = 0", 1, "speed_time_constant",
       "line 1: speed_time_constant must be greater than 0 (got 0)"},
      {"stiffness = nan", 1, "stiffness", "line 1: stiffness must be a finite number (got 'nan')"},
      {"mass2 = -inf", 1, "mass2", "line 1: mass2 must be a finite number (got '-inf')"},
      {"samples = 10001", 1, "samples", "line 1: samples must be between 2 and 10000 (got 10001)"},
      {"samples = 1", 1, "samples", "line 1: samples must be between 2 and 10000 (got 1)"},
      {"samples = 1e12", 1, "samples", "line 1: samples must be between 2 and 10000 (got 1e12)"},
      {"samples = 100.5", 1, "samples", "line 1: samples must be a whole number (got '100.5')"},
      {"kind = 3", 1, "kind", "line 1: kind must be 1 (rotational) or 2 (hoist) (got 3)"},
      // The hoist's 30000 N cannot hold 4000 kg.
      {"mass2 = 4000", 1, "force_limit",
       "line 1: force_limit must exceed the load weight mass2 · g = 39240 N to hold the load (got "
       "30000)"},
      {"force_limit = 19620", 1, "force_limit",
       "line 1: force_limit must exceed the load weight..."},
      {"time_step = 0.01", 1, "time_step",
       "line 1: time_step must be at most 0.00368 s (1/50 of the link period 0.184 s) (got 0.01)"},
      // A stiffer rope shortens the period below what the default step resolves.
      {"stiffness = 2e9", 1, "time_step", "line 1: time_step must be at most 8.23e-05 s..."},
      {"time_step = 1e-4\nstiffness = 2e9", 2, "time_step", "line 2: time_step must be at most..."},
      // Values are quoted as the file wrote them; the default step not in the file as a number.
      {"time_step = 0.0001\nstiffness = 2e9", 2, "time_step",
       "line 2: time_step must be at most 8.23e-05 s (1/50 of the link period 0.00411 s) (got "
       "0.0001)"},
      {"damping = 1e8", 1, "time_step",
       "line 1: time_step must be at most 1.08e-06 s for the damping of the link (got 1e-04)"},
      {"speed_time_constant = 1e-4", 1, "time_step",
       "line 1: time_step must be at most 4.29e-06 s (1/10 of the speed loop's time constant..."},
      {"duration = 1e5", 1, "duration", "line 1: duration 1e5 s needs 1e+09 integration steps..."},
      {"kind = 1\nmass1 = 1e308\nmass2 = 1e308", 3, "mass1",
       "line 3: mass1, mass2, stiffness, damping and speed_time_constant are too far apart..."},
      {"stifness = 5", 1, "stifness",
       "line 1: unknown parameter 'stifness' (known: kind, mass1..."},
      {"stiffness 5", 1, "stiffness 5", "line 1: expected 'name = value' (got 'stiffness 5')"},
      {"stiffness =  # to do", 1, "stiffness",
       "line 1: expected 'name = value' (got 'stiffness =')"},
      {"= 5", 1, "", "line 1: expected 'name = value' (got '= 5')"},
      {"stiffness = 1e6 N/m", 1, "stiffness", "line 1: stiffness must be a number (got '1e6 N/m')"},
      {"stiffness = 1,5e6", 1, "stiffness", "line 1: stiffness must be a number (got '1,5e6')"},
      {"stiffness = +-5", 1, "stiffness", "line 1: stiffness must be a number (got '+-5')"},
      {"stiffness = 1e6\ndamping = 10\nstiffness = 2e6", 3, "stiffness",
       "line 3: stiffness is set twice (also on line 1)"},
      // Quoted input is an excerpt: short, with every byte shown.
      {"stiffness = 1234567890123456789012345678901234567890123456789 N", 1, "stiffness",
       "line 1: stiffness must be a number (got '123456789012345678901234567890123456789012345678"
       "\xE2\x80\xA6')"},
      {"stiffness = \x01", 1, "stiffness", "line 1: stiffness must be a number (got '\\x01')"},
      {"\xFF\xFEk\0", 1, "", "line 1: the file is UTF-16 text; save it as plain text in UTF-8"},
  };
  for (const Rejection& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      // The conversion to std::string stops at the first zero byte, so the UTF-16 row arrives as
      // just its byte order mark and one letter. That must be enough to recognise it.
      Read(c.Text);
      ADD_FAILURE() << "accepted";
    } catch (const ParameterError& error) {
      // EXPECT instead of ASSERT lets the remaining fields and rows be checked after a mismatch.
      EXPECT_EQ(error.Line(), c.Line);
      EXPECT_EQ(error.Parameter(), c.Parameter);
      EXPECT_TRUE(MessageMatches(error.what(), c.Message));
    }
  }
}

TEST(DriveParameters, ValidateNamesTheParameterWithoutALine) {
  DriveParameters p = DefaultHoist();
  // NaN makes every ordered comparison false, so a test such as "not greater than 0" has to be
  // written with care or backed by a finiteness check.
  p.Mass1 = std::numeric_limits<double>::quiet_NaN();
  try {
    Validate(p);
    ADD_FAILURE() << "accepted";
  } catch (const ParameterError& error) {
    EXPECT_EQ(error.Line(), 0);
    EXPECT_EQ(error.Parameter(), "mass1");
    EXPECT_EQ(std::string(error.what()), "mass1 must be a finite number (got nan)");
  }
  // An unknown kind throws and does not fall back to one of the two default sets.
  EXPECT_THROW(DefaultParameters(0), std::invalid_argument);
}

TEST(DriveParameters, MissingFileIsAnError) {
  // A file that cannot be opened must not pass for an empty one, or the simulation would run on
  // defaults the user did not choose.
  EXPECT_THROW(LoadParameterFile("/nonexistent/drive.txt"), ParameterError);
}

}  // namespace
}  // namespace sim

/*
 * Turns "name = value" text into a checked set of drive parameters, and checks sets built in code
 * by the same rules. One table ties each file name to its struct member; parsing, the list of
 * known names and the value checks all go through it. Reading first collects every line with its
 * number and text, then picks the defaults by kind, lays the collected values over them and judges
 * the result as a whole. The checks stop at the first problem, which leaves as a ParameterError
 * naming a parameter and, for a file, a line.
 */
#include "host/sim/DriveParameters.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "host/sim/TextParsing.h"
#include "host/sim/TwoMassSystem.h"

namespace sim {

namespace {

using text::FormatNumber;

constexpr double kPi = 3.14159265358979323846;
// Steps per shortest link period, and per time constant of the speed loop on the first mass:
// far inside RK4's stability bound, and accurate to well below a per mille in energy.
constexpr double kStepsPerLinkPeriod = 50;
constexpr double kStepsPerSpeedLoopTime = 10;

// A row sets exactly one of Real and Whole; the null one tells the code which type the member has.
// A new Real row is at once required to be finite and greater than 0, since only damping is
// exempted. A new Whole row needs a range check of its own in ReadParameters, which treats every
// whole field but kind as samples.
struct Field {
  const char* Name;
  double DriveParameters::*Real;
  int DriveParameters::*Whole;
};

// The order shows: FindProblem reports the first bad real value in this order, and the "known:"
// list of an error message follows it.
const Field kFields[] = {
    {"kind", nullptr, &DriveParameters::Kind},
    {"mass1", &DriveParameters::Mass1, nullptr},
    {"mass2", &DriveParameters::Mass2, nullptr},
    {"stiffness", &DriveParameters::Stiffness, nullptr},
    {"damping", &DriveParameters::Damping, nullptr},
    {"rated_speed", &DriveParameters::RatedSpeed, nullptr},
    {"ramp_time", &DriveParameters::RampTime, nullptr},
    {"speed_time_constant", &DriveParameters::SpeedTimeConstant, nullptr},
    {"force_limit", &DriveParameters::ForceLimit, nullptr},
    {"duration", &DriveParameters::Duration, nullptr},
    {"time_step", &DriveParameters::TimeStep, nullptr},
    {"samples", nullptr, &DriveParameters::SampleCount},
};

const Field* FindField(std::string_view name) {
  for (const Field& field : kFields) {
    // Compares characters, so the match is exact and case-sensitive: "Mass1" is unknown.
    if (name == field.Name) return &field;
  }
  return nullptr;
}

std::string KnownNames() {
  std::string names;
  for (const Field& field : kFields) {
    if (!names.empty()) names += ", ";
    names += field.Name;
  }
  return names;
}

// A problem with the values; Parameters[0] is the one reported, the others were judged with it.
struct Problem {
  // Must not be empty, because the callers take front(). The rest widen the search for the line to
  // report.
  std::vector<std::string> Parameters;
  std::string Message;
};

// Values as the parameter file wrote them, by name; a value not in it is shown as a number.
using WrittenValues = std::map<std::string, std::string, std::less<>>;

std::string Shown(const WrittenValues& written, std::string_view name, double value) {
  // The map's std::less<> allows this lookup by string_view without building a string.
  const auto text = written.find(name);
  return text != written.end() ? sim::text::Excerpt(text->second) : FormatNumber(value);
}

// Takes a double so that a value parsed from a file can be judged before it becomes an int; NaN
// fails both comparisons and is refused.
std::optional<std::string> KindProblem(double kind, const std::string& shown) {
  if (kind == kRotational || kind == kHoist) return std::nullopt;
  return "kind must be 1 (rotational) or 2 (hoist) (got " + shown + ")";
}

std::optional<std::string> SamplesProblem(double samples, const std::string& shown) {
  if (samples >= 2 && samples <= kRowLength) return std::nullopt;
  return "samples must be between 2 and " + std::to_string(kRowLength) + " (got " + shown + ")";
}

// The order of the checks matters: kind decides the load force, and the formulas further down
// divide by and take roots of values that the loop has shown to be finite and positive.
std::optional<Problem> FindProblem(const DriveParameters& p, const WrittenValues& written = {}) {
  auto got = [&written](std::string_view name, double value) {
    return Shown(written, name, value);
  };
  if (auto message = KindProblem(p.Kind, got("kind", p.Kind))) return Problem{{"kind"}, *message};
  for (const Field& field : kFields) {
    if (!field.Real) continue;
    const double value = p.*field.Real;
    // Needed beside the sign checks, since infinity would pass as greater than 0.
    if (!std::isfinite(value)) {
      return Problem{{field.Name},
                     std::string(field.Name) + " must be a finite number (got " +
                         got(field.Name, value) + ")"};
    }
    // Zero damping is allowed: the damping ratio is then 0 and the link frequency alone sets the
    // step limit.
    if (field.Real == &DriveParameters::Damping) {
      if (value < 0) {
        return Problem{{field.Name},
                       "damping must not be negative (got " + got(field.Name, value) + ")"};
      }
    } else if (!(value > 0)) {
      return Problem{
          {field.Name},
          std::string(field.Name) + " must be greater than 0 (got " + got(field.Name, value) + ")"};
    }
  }
  if (auto message = SamplesProblem(p.SampleCount, got("samples", p.SampleCount)))
    return Problem{{"samples"}, *message};

  const double weight = LoadForce(p);
  // Equality is refused too. Doubling mass2 of the default hoist to 4000 leaves the 30000 N limit
  // at about 0.75 of the weight, so the file must raise force_limit as well.
  if (p.Kind == kHoist && !(p.ForceLimit > weight)) {
    return Problem{
        {"force_limit", "mass2", "kind"},
        "force_limit must exceed the load weight mass2 · g = " + FormatNumber(weight, 6) +
            " N to hold the load (got " + got("force_limit", p.ForceLimit) + ")"};
  }

  // The two masses swing against each other as one reduced mass: 1500 · 2000 / 3500 = 857 kg for
  // the default hoist. That gives sqrt(1e6 / 857) = 34.2 rad/s, a period of 0.184 s.
  const double equivalentMass = p.Mass1 * p.Mass2 / (p.Mass1 + p.Mass2);
  const double angularFrequency = std::sqrt(p.Stiffness / equivalentMass);
  // For the default hoist 4000 / (2 · sqrt(1e6 · 857)) = 0.068. Raising its damping to 1e5 gives
  // 1.71, so the fast rate becomes 34.2 · (1.71 + 1.38) = 106 per second and the step limit falls
  // from 0.0037 s to 0.0012 s.
  const double dampingRatio = p.Damping / (2 * std::sqrt(p.Stiffness * equivalentMass));
  // An overdamped link has a fast decay mode; its rate limits the step instead of the frequency.
  const double fastestRate =
      dampingRatio > 1
          ? angularFrequency * (dampingRatio + std::sqrt(dampingRatio * dampingRatio - 1))
          : angularFrequency;
  // The first mass's share of the total shortens the time constant: 0.1 · 1500 / 3500 = 0.043 s
  // for the default hoist, which allows steps up to 0.0043 s.
  const double speedLoopTime = p.SpeedTimeConstant * p.Mass1 / (p.Mass1 + p.Mass2);
  // Finite positive inputs can still overflow or underflow on the way. Two masses of 1e200 have an
  // infinite product, so the frequency comes out as 0 and the step limit below would divide by it.
  if (!std::isfinite(fastestRate) || !(fastestRate > 0) || !std::isfinite(speedLoopTime) ||
      !(speedLoopTime > 0)) {
    return Problem{{"mass1", "mass2", "stiffness", "damping", "speed_time_constant"},
                   "mass1, mass2, stiffness, damping and speed_time_constant are too far apart "
                   "to simulate"};
  }
  const double linkStepLimit = 2 * kPi / fastestRate / kStepsPerLinkPeriod;
  if (p.TimeStep > linkStepLimit) {
    const std::string reason =
        dampingRatio > 1
            ? "for the damping of the link"
            : "(1/50 of the link period " + FormatNumber(2 * kPi / angularFrequency, 3) + " s)";
    // Names every value the limit is derived from, so that a file which changed only the stiffness
    // is still pointed to that line.
    return Problem{{"time_step", "mass1", "mass2", "stiffness", "damping"},
                   "time_step must be at most " + FormatNumber(linkStepLimit, 3) + " s " + reason +
                       " (got " + got("time_step", p.TimeStep) + ")"};
  }
  if (p.TimeStep > speedLoopTime / kStepsPerSpeedLoopTime) {
    return Problem{
        {"time_step", "speed_time_constant", "mass1", "mass2"},
        "time_step must be at most " + FormatNumber(speedLoopTime / kStepsPerSpeedLoopTime, 3) +
            " s (1/10 of the speed loop's time constant on the first mass " +
            FormatNumber(speedLoopTime, 3) + " s) (got " + got("time_step", p.TimeStep) + ")"};
  }
  const Sampling sampling{p.Duration, p.SampleCount, p.TimeStep};
  // Samples include both ends, so there is one interval fewer than samples: 4001 samples over 4 s
  // are 4000 intervals of 1 ms.
  const double steps = StepsPerSample(sampling) * (p.SampleCount - 1);
  if (steps > kMaxIntegrationSteps) {
    return Problem{{"duration", "time_step", "samples"},
                   "duration " + got("duration", p.Duration) + " s needs " +
                       FormatNumber(steps, 3) + " integration steps of time_step, at most " +
                       FormatNumber(kMaxIntegrationSteps, 3)};
  }
  return std::nullopt;
}

std::string LinePrefix(int line) { return line > 0 ? "line " + std::to_string(line) + ": " : ""; }

// One accepted line of the file, held until all are read. Value stays a double for whole numbers
// too.
struct Setting {
  int Line;
  double Value;
  std::string Text;  // as written
};

}  // namespace

// The parameter is empty when the error concerns the file as a whole, such as one that cannot be
// opened.
ParameterError::ParameterError(std::string parameter, int line, const std::string& message)
    : std::runtime_error(LinePrefix(line) + message),
      parameter_(std::move(parameter)),
      line_(line) {}

DriveParameters DefaultHoist() {
  DriveParameters p;
  p.Kind = kHoist;
  p.Mass1 = 1500;             // kg, motor and drum reduced to rope speed
  p.Mass2 = 2000;             // kg, load
  p.Stiffness = 1e6;          // N/m, rope
  p.Damping = 4000;           // N·s/m, damping ratio about 0.05 with the drive held
  p.RatedSpeed = 1;           // m/s
  p.RampTime = 1;             // s
  p.SpeedTimeConstant = 0.1;  // s
  p.ForceLimit = 30000;       // N, about 1.5 times the load weight
  p.Duration = 4;             // s
  p.TimeStep = 1e-4;          // s, the link period is 0.18 s
  p.SampleCount = 4001;       // one sample per millisecond
  return p;
}

DriveParameters DefaultRotationalDrive() {
  DriveParameters p;
  p.Kind = kRotational;
  p.Mass1 = 0.6;              // kg·m², motor
  p.Mass2 = 2.4;              // kg·m², load
  p.Stiffness = 6000;         // N·m/rad, shaft
  p.Damping = 12;             // N·m·s/rad
  p.RatedSpeed = 150;         // rad/s
  p.RampTime = 1.5;           // s
  p.SpeedTimeConstant = 0.1;  // s
  p.ForceLimit = 400;         // N·m
  p.Duration = 4;             // s
  // Well inside both limits: the link allows 0.056 / 50 = 0.0011 s, the speed loop 0.1 · 0.6 / 3 /
  // 10 = 0.002 s.
  p.TimeStep = 1e-4;          // s, the link period is 0.056 s
  p.SampleCount = 4001;
  return p;
}

// Another kind raises std::invalid_argument, which is not a std::runtime_error as ParameterError
// is; callers check the kind first.
DriveParameters DefaultParameters(int kind) {
  if (kind == kRotational) return DefaultRotationalDrive();
  if (kind == kHoist) return DefaultHoist();
  throw std::invalid_argument("no defaults for kind " + std::to_string(kind));
}

double LoadForce(const DriveParameters& parameters) {
  return parameters.Kind == kHoist ? parameters.Mass2 * kGravity : 0.0;
}

void Validate(const DriveParameters& parameters) {
  if (auto problem = FindProblem(parameters)) {
    throw ParameterError(problem->Parameters.front(), 0, problem->Message);
  }
}

DriveParameters ReadParameters(std::istream& input) {
  std::map<std::string, Setting> settings;
  std::string line;
  for (int lineNumber = 1; text::ReadLine(input, line, lineNumber); ++lineNumber) {
    if (lineNumber == 1 && text::LooksLikeUtf16(line))
      throw ParameterError("", 1, "the file is UTF-16 text; save it as plain text in UTF-8");
    std::string_view content = line;
    // Without a '#', find returns npos and substr keeps the whole line. "mass1 = 5 # kg" becomes
    // "mass1 = 5", while blank and comment-only lines are skipped but still counted.
    content = text::Trim(content.substr(0, content.find('#')));
    if (content.empty()) continue;
    const auto equals = content.find('=');
    const std::string_view name =
        equals == std::string_view::npos ? content : text::Trim(content.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos
                                       ? std::string_view()
                                       : text::Trim(content.substr(equals + 1));
    if (equals == std::string_view::npos || name.empty() || value.empty()) {
      throw ParameterError(std::string(name), lineNumber,
                           "expected 'name = value' (got '" + text::Excerpt(content) + "')");
    }
    const Field* field = FindField(name);
    if (!field) {
      throw ParameterError(
          std::string(name), lineNumber,
          "unknown parameter '" + text::Excerpt(name) + "' (known: " + KnownNames() + ")");
    }
    // A repeated name is refused even with the same value, so no line silently overrides another.
    if (const auto earlier = settings.find(field->Name); earlier != settings.end()) {
      throw ParameterError(field->Name, lineNumber,
                           std::string(field->Name) + " is set twice (also on line " +
                               std::to_string(earlier->second.Line) + ")");
    }
    double parsed = 0;
    if (!text::ParseNumber(value, parsed)) {
      throw ParameterError(
          field->Name, lineNumber,
          std::string(field->Name) + " must be a number (got '" + text::Excerpt(value) + "')");
    }
    if (!std::isfinite(parsed)) {
      throw ParameterError(field->Name, lineNumber,
                           std::string(field->Name) + " must be a finite number (got '" +
                               text::Excerpt(value) + "')");
    }
    if (field->Whole) {
      if (parsed != std::floor(parsed)) {
        throw ParameterError(field->Name, lineNumber,
                             std::string(field->Name) + " must be a whole number (got '" +
                                 text::Excerpt(value) + "')");
      }
      // Range now, before the value is narrowed to an int.
      const auto problem = field->Whole == &DriveParameters::Kind
                               ? KindProblem(parsed, text::Excerpt(value))
                               : SamplesProblem(parsed, text::Excerpt(value));
      // Converting a double outside int's range is undefined behaviour, so the casts further down
      // rely on this check.
      if (problem) throw ParameterError(field->Name, lineNumber, *problem);
    }
    // The text is copied because `value` only views `line`, which the next round overwrites.
    settings[field->Name] = Setting{lineNumber, parsed, std::string(value)};
  }

  // Looked up after the whole file is read, so "kind" may stand on any line. Without it the
  // hoist's defaults apply.
  const auto kind = settings.find("kind");
  DriveParameters parameters =
      DefaultParameters(kind == settings.end() ? kHoist : static_cast<int>(kind->second.Value));
  for (const auto& [name, setting] : settings) {
    // Not null here: each key was taken from the table itself.
    const Field* field = FindField(name);
    if (field->Real) {
      parameters.*field->Real = setting.Value;
    } else {
      parameters.*field->Whole = static_cast<int>(setting.Value);
    }
  }

  WrittenValues written;
  for (const auto& [name, setting] : settings) written.emplace(name, setting.Text);
  if (auto problem = FindProblem(parameters, written)) {
    int line = 0;
    for (const std::string& name : problem->Parameters) {
      if (const auto setting = settings.find(name); setting != settings.end()) {
        line = std::max(line, setting->second.Line);
      }
    }
    throw ParameterError(problem->Parameters.front(), line, problem->Message);
  }
  return parameters;
}

DriveParameters LoadParameterFile(const std::string& path) {
  std::ifstream input(path, std::ios::binary);
  if (!input) throw ParameterError("", 0, "cannot open the parameter file '" + path + "'");
  return ReadParameters(input);
}

}  // namespace sim

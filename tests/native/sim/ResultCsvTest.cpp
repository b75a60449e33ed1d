/*
 * Feeds CSV text to the result reader and checks both what it accepts and how it refuses. Most
 * texts are held in memory and go through Read; accepted ones are compared with a summary per run,
 * refused ones with the line number and message of the CsvError. Two more tests send simulated
 * runs through WriteResultCsv and back, and build a run of the greatest allowed length. A run here
 * is a block of neighbouring lines with one scenario and one kind, in time order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/sim/DriveSimulation.h"
#include "host/sim/ResultCsv.h"
#include "tests/native/sim/ExpectMessage.h"

namespace sim {
namespace {

// Lets a CsvError from ReadResultCsv pass to the caller, which the refusal tests depend on.
std::vector<sim::Run> Read(const std::string& text) {
  std::istringstream input(text);
  return ReadResultCsv(input);
}

// The last sample stands for the whole run: in "one run", {1, 2, 2, 0.001, ...} means scenario 1,
// kind 2, two samples, then the values of the second data line. The table fills the fields by
// position, so their order matters.
struct RunSummary {
  int Scenario;
  int Kind;
  int SampleCount;
  double LastTime;
  double LastV1;
  double LastV2;
  double LastLink;
};

struct GoodFile {
  const char* Name;
  std::string Text;
  // In the order the runs appear in the text, since the test pairs them by index.
  std::vector<RunSummary> Runs;
};

TEST(ResultCsv, ReadsGoodFiles) {
  // The header's separator picks the number format: after commas 0.001 has a decimal point, after
  // semicolons it is written 0,001, so -1,5e-3 reads as -0.0015. Equal neighbouring times are
  // accepted as two samples; only a decrease is an error.
  const GoodFile cases[] = {
      {"one run",
       "scenario,kind,time,v1,v2,link\n"
       "1,2,0,0,0,19620\n"
       "1,2,0.001,0.002,0.001,19650.5\n",
       {{1, 2, 2, 0.001, 0.002, 0.001, 19650.5}}},
      {"three runs of a hoist",
       "scenario,kind,time,v1,v2,link\n"
       "1,2,0,0,0,1\n"
       "2,2,0,-1,-1,2\n"
       "2,2,0.5,-0.5,-0.4,3\n"
       "3,2,0,1,1,4\n",
       {{1, 2, 1, 0, 0, 0, 1}, {2, 2, 2, 0.5, -0.5, -0.4, 3}, {3, 2, 1, 0, 1, 1, 4}}},
      {"spreadsheet export: byte order mark, CRLF, spaces, capitals, comments, blank lines",
       "\xEF\xBB\xBF# exported results\r\n"
       "\r\n"
       " Scenario , KIND,Time,v1,v2 ,Link\r\n"
       "2 , 1 , 0.0 , 150 , 150 , 0 \r\n"
       "# braking continues\r\n"
       "2,1,+1.5e-1,1.2E2,119.5,-3.5e+1\r\n",
       {{2, 1, 2, 0.15, 120, 119.5, -35}}},
      {"Polish spreadsheet: semicolons, decimal comma, spaces and signs",
       "\xEF\xBB\xBFscenario;kind;time;v1;v2;link\r\n"
       "1;2;0;0;0;19620\r\n"
       "1;2;0,001; 0,25 ;-1,5e-3;+19650,5\r\n"
       "3;2;2,5;1;1;4\r\n",
       {{1, 2, 2, 0.001, 0.25, -0.0015, 19650.5}, {3, 2, 1, 2.5, 1, 1, 4}}},
      {"repeated time (a duplicated sample) and no final newline",
       "scenario,kind,time,v1,v2,link\n3,2,0.1,1,1,5\n3,2,0.1,1,1,6",
       {{3, 2, 2, 0.1, 1, 1, 6}}},
  };
  for (const GoodFile& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<sim::Run> runs = Read(c.Text);
    // Fatal, because the loop below indexes c.Runs by the position of the run read.
    ASSERT_EQ(runs.size(), c.Runs.size());
    for (size_t r = 0; r < runs.size(); ++r) {
      const sim::Run& run = runs[r];
      const RunSummary& expected = c.Runs[r];
      // Would be -1 for a run without samples, but each expected count is at least 1 and the fatal
      // count check below comes before its first use as an index.
      const int last = run.SampleCount - 1;
      EXPECT_EQ(run.Scenario, expected.Scenario);
      EXPECT_EQ(run.Kind, expected.Kind);
      ASSERT_EQ(run.SampleCount, expected.SampleCount);
      ASSERT_EQ(run.Time.size(), static_cast<size_t>(run.SampleCount));
      ASSERT_EQ(run.Link.size(), static_cast<size_t>(run.SampleCount));
      // Time and Link grow with the samples, whereas State has one fixed size however few samples
      // were read.
      ASSERT_EQ(run.State.size(), static_cast<size_t>(kStateSize));
      // Exact equality is meant: the reader has to give the same double as the compiler does for
      // the literal, so +1.5e-1 must equal 0.15 to the last bit.
      EXPECT_EQ(run.Time[last], expected.LastTime);
      EXPECT_EQ(run.StateAt(kRowVelocity1, last), expected.LastV1);
      EXPECT_EQ(run.StateAt(kRowVelocity2, last), expected.LastV2);
      EXPECT_EQ(run.Link[last], expected.LastLink);
      // The file has no position columns, so the reader leaves these rows at zero.
      EXPECT_EQ(run.StateAt(kRowPosition1, last), 0.0);
      EXPECT_EQ(run.StateAt(kRowPosition2, last), 0.0);
    }
  }
}

// Passes only if the writer prints enough digits to recover each double exactly. Positions are
// left out of the comparison because the file does not carry them.
TEST(ResultCsv, SimulatedRunsReadBackUnchanged) {
  const std::vector<sim::Run> written = SimulateAll(DefaultHoist());
  // One stream serves both ways: its read position is still at the start after the writing.
  std::stringstream file;
  WriteResultCsv(file, written);
  const std::vector<sim::Run> read = ReadResultCsv(file);
  ASSERT_EQ(read.size(), written.size());
  for (size_t r = 0; r < read.size(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(read[r].Scenario, written[r].Scenario);
    EXPECT_EQ(read[r].Kind, written[r].Kind);
    // Has to hold before the loop below, which uses this count to index both runs.
    ASSERT_EQ(read[r].SampleCount, written[r].SampleCount);
    EXPECT_EQ(read[r].Time, written[r].Time);
    EXPECT_EQ(read[r].Link, written[r].Link);
    for (int i = 0; i < read[r].SampleCount; ++i) {
      ASSERT_EQ(read[r].StateAt(kRowVelocity1, i), written[r].StateAt(kRowVelocity1, i));
      ASSERT_EQ(read[r].StateAt(kRowVelocity2, i), written[r].StateAt(kRowVelocity2, i));
    }
  }
}

// The sample number serves as the time, so time rises on each line and only the length of the run
// can be at fault.
std::string RunOfLength(int samples) {
  std::string text = "scenario,kind,time,v1,v2,link\n";
  for (int i = 0; i < samples; ++i) text += "1,2," + std::to_string(i) + ",0,0,0\n";
  return text;
}

TEST(ResultCsv, ARunHoldsAtMostTheRowLength) {
  EXPECT_EQ(Read(RunOfLength(kRowLength)).front().SampleCount, kRowLength);
  try {
    Read(RunOfLength(kRowLength + 1));
    ADD_FAILURE() << "accepted";
  } catch (const CsvError& error) {
    EXPECT_EQ(error.Line(), kRowLength + 2);  // the header is line 1
    // The limit is spelled out in this text, so a change of kRowLength needs a change here too.
    EXPECT_EQ(std::string(error.what()), "line 10002: scenario 1 has more than 10000 samples");
  }
}

struct BadFile {
  const char* Name;
  std::string Text;
  int Line;
  std::string Message;  // the whole message, or its start when it ends in "..."
};

const char kHeader[] = "scenario,kind,time,v1,v2,link\n";

TEST(ResultCsv, RefusesMalformedFiles) {
  // A std::string, because two character arrays cannot be joined with +.
  const std::string h = kHeader;
  // Texts with a NUL inside are built with an explicit length, as a bare literal would end at the
  // first NUL; an edited text needs a new count. The literal holding 1\0 is also split before the
  // 2, otherwise \02 would be read as one octal escape. A decimal comma under the comma header
  // shows up as a wrong count: 1,2,0,5,0,0,0 has 7 values.
  const BadFile cases[] = {
      {"empty file", "", 1,
       "line 1: the file is empty; expected the header 'scenario,kind,time,v1,v2,link'"},
      {"only comments", "# nothing\n\n", 2, "line 2: the file is empty; expected the header..."},
      {"missing header", "1,2,0,0,0,0\n", 1,
       "line 1: expected the header 'scenario,kind,time,v1,v2,link' or "
       "'scenario;kind;time;v1;v2;link' (got '1,2,0,0,0,0')"},
      {"semicolon header only", "scenario;kind;time;v1;v2;link\n", 1,
       "line 1: no samples after the header"},
      {"separators mixed in the header", "scenario;kind,time;v1;v2;link\n", 1,
       "line 1: expected the header 'scenario,kind,time,v1,v2,link' or "
       "'scenario;kind;time;v1;v2;link' (got 'scenario;kind,time;v1;v2;link')"},
      {"semicolon header, comma lines", "scenario;kind;time;v1;v2;link\n1,2,0,0,0,0\n", 2,
       "line 2: expected 6 values, got 1"},
      {"decimal point in the semicolon dialect", "scenario;kind;time;v1;v2;link\n1;2;0;1.5;0;0\n",
       2, "line 2: v1 is not a number ('1.5')"},
      {"thousands separator in the semicolon dialect",
       "scenario;kind;time;v1;v2;link\n1;2;0;0;0;19.620,5\n", 2,
       "line 2: link is not a number ('19.620,5')"},
      {"semicolon dialect, time going backwards as the file wrote it",
       "scenario;kind;time;v1;v2;link\n1;2;0,0002;0;0;0\n1;2;0,0001;0;0;0\n", 3,
       "line 3: time 0,0001 goes back from the previous 0,0002 of scenario 1"},
      {"header of another program", "time,v1,v2,link\n", 1, "line 1: expected the header..."},
      {"header only", h, 1, "line 1: no samples after the header"},
      {"too few values", h + "1,2,0,0,0\n", 2, "line 2: expected 6 values, got 5"},
      {"too many values", h + "1,2,0,0,0,0,0\n", 2, "line 2: expected 6 values, got 7"},
      {"decimal comma", h + "1,2,0,5,0,0,0\n", 2, "line 2: expected 6 values, got 7"},
      {"not a number", h + "1,2,0,0,abc,0\n", 2, "line 2: v2 is not a number ('abc')"},
      {"empty value", h + "1,2,,0,0,0\n", 2, "line 2: time is not a number ('')"},
      {"unit in a value", h + "1,2,0,0,0,5 N\n", 2, "line 2: link is not a number ('5 N')"},
      {"not finite", h + "1,2,0,nan,0,0\n", 2, "line 2: v1 must be finite (got 'nan')"},
      {"infinite", h + "1,2,0,0,0,-inf\n", 2, "line 2: link must be finite (got '-inf')"},
      {"scenario out of range", h + "4,2,0,0,0,0\n", 2,
       "line 2: scenario must be a whole number from 1 to 3 (got '4')"},
      {"fractional scenario", h + "1.5,2,0,0,0,0\n", 2,
       "line 2: scenario must be a whole number from 1 to 3 (got '1.5')"},
      {"kind out of range", h + "1,0,0,0,0,0\n", 2,
       "line 2: kind must be a whole number from 1 to 2 (got '0')"},
      {"time going backwards", h + "1,2,0,0,0,0\n1,2,0.2,0,0,0\n1,2,0.1,0,0,0\n", 4,
       "line 4: time 0.1 goes back from the previous 0.2 of scenario 1"},
      {"time going backwards, echoed as written", h + "2,2,0.0002,0,0,0\n2,2,1e-4,0,0,0\n", 3,
       "line 3: time 1e-4 goes back from the previous 0.0002 of scenario 2"},
      {"kind changing within a run", h + "1,2,0,0,0,0\n1,1,0.1,0,0,0\n", 3,
       "line 3: kind changes from 2 to 1 within the run of scenario 1"},
      {"run split in two", h + "1,2,0,0,0,0\n2,2,0,0,0,0\n1,2,0.1,0,0,0\n", 4,
       "line 4: scenario 1 continues after another run; keep the lines of a run together"},
      {"fault after good runs", h + "1,2,0,0,0,0\n2,2,0,0,0,0\n\n2,2,x,0,0,0\n", 5,
       "line 5: time is not a number ('x')"},
      // Quoted input is an excerpt: short, with every byte shown.
      {"a megabyte line instead of the header", std::string(1 << 20, 'a') + "\n", 1,
       "line 1: expected the header 'scenario,kind,time,v1,v2,link' or "
       "'scenario;kind;time;v1;v2;link' (got '" +
           std::string(48, 'a') + "\xE2\x80\xA6')"},
      {"a long value", h + "1,2,0,0," + std::string(5000, '7') + "x,0\n", 2,
       "line 2: v2 is not a number ('" + std::string(48, '7') + "\xE2\x80\xA6')"},
      {"a NUL in a value",
       h + std::string("1,2,0,0,1\0"
                       "2,0\n",
                       14),
       2, "line 2: v2 is not a number ('1\\x002')"},
      {"bytes that are not text", h + "1,2,0,\x01\xFF,0,0\n", 2,
       "line 2: v1 is not a number ('\\x01\\xFF')"},
      {"UTF-16 with its byte order mark", std::string("\xFF\xFEs\0c\0\r\0\n\0", 10), 1,
       "line 1: the file is UTF-16 text (as a spreadsheet saves \"Unicode text\"); save it as CSV "
       "in UTF-8"},
      {"UTF-16 without a mark", std::string("s\0c\0,\0\r\0\n\0", 10), 1,
       "line 1: the file is UTF-16 text..."},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      Read(c.Text);
      // Does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const CsvError& error) {
      EXPECT_EQ(error.Line(), c.Line);
      // Three dots at the end make a prefix, but the shortened excerpts contain the single
      // ellipsis character followed by a quote, so those messages are compared whole.
      EXPECT_TRUE(MessageMatches(error.what(), c.Message));
    }
  }
}

// With no file there is no line to name, and the error carries 0, which cannot be mistaken for a
// real line because those start at 1.
TEST(ResultCsv, MissingFileIsAnError) {
  try {
    LoadResultCsvFile("/nonexistent/results.csv");
    ADD_FAILURE() << "accepted";
  } catch (const CsvError& error) {
    EXPECT_EQ(error.Line(), 0);
  }
}

}  // namespace
}  // namespace sim

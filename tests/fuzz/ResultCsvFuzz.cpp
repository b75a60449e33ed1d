// Any bytes given to the result CSV reader give runs in the documented layout or a CsvError
// naming a line; runs read are written and read back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/sim/ResultCsv.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// Plain == would fail on a NaN that was read back correctly, so two NaNs count as equal; 0 and -0
// are equal too. The size check comes first because the loop indexes b by a's length.
bool SameNumbers(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
  }
  return true;
}

void CheckRuns(const std::vector<sim::Run>& runs, int lineCount) {
  fuzz::Require(!runs.empty(), "a file read has runs");
  std::set<int> scenarios;
  for (const sim::Run& run : runs) {
    // The second member of insert's result is false when the number is already in the set, which
    // is how a repeated scenario shows.
    fuzz::Require(scenarios.insert(run.Scenario).second, "a scenario has one run");
    fuzz::Require(run.SampleCount >= 1 && run.SampleCount <= sim::kRowLength,
                  "a run has 1 .. 10000 samples");
    // With one line taken by the header, n samples need at least n + 1 lines: a text of 3 lines
    // can give a run of 2 samples at most.
    fuzz::Require(run.SampleCount < lineCount, "a sample is a line after the header");
    // Time and Link are as long as the run, while State has the fixed size kStateSize however few
    // samples there are.
    fuzz::Require(run.Time.size() == static_cast<std::size_t>(run.SampleCount) &&
                      run.Link.size() == run.Time.size() &&
                      run.State.size() == static_cast<std::size_t>(sim::kStateSize),
                  "the arrays have the run's sizes");
    for (int i = 1; i < run.SampleCount; ++i) {
      // The negated comparison lets equal times through, and NaN as well, because every < with a
      // NaN is false.
      fuzz::Require(!(run.Time[i] < run.Time[i - 1]), "time never decreases within a run");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int lineCount = 1;
  // A \r\n pair adds two, so the count is an upper bound on the lines, which is all the checks
  // against it need.
  for (char c : text) lineCount += c == '\n' || c == '\r';
  std::vector<sim::Run> runs;
  try {
    std::istringstream input(text);
    runs = sim::ReadResultCsv(input);
  } catch (const sim::CsvError& error) {
    fuzz::Require(error.Line() >= 1 && error.Line() <= lineCount, "the error names a line");
    return 0;
  }
  CheckRuns(runs, lineCount);

  std::ostringstream written;
  sim::WriteResultCsv(written, runs);
  // Writing and rereading stand outside the try block: a CsvError here means the writer's own
  // output was refused, and it escapes as a failure.
  std::istringstream again(written.str());
  const std::vector<sim::Run> back = sim::ReadResultCsv(again);
  fuzz::Require(back.size() == runs.size(), "written runs read back as many");
  for (std::size_t r = 0; r < runs.size(); ++r) {
    // Runs are compared index by index, so their order has to survive as well.
    fuzz::Require(back[r].Scenario == runs[r].Scenario && back[r].Kind == runs[r].Kind &&
                      back[r].SampleCount == runs[r].SampleCount,
                  "a written run reads back with its scenario, kind and size");
    // State is compared over its full length, including the elements beyond the run's samples.
    fuzz::Require(SameNumbers(back[r].Time, runs[r].Time) &&
                      SameNumbers(back[r].Link, runs[r].Link) &&
                      SameNumbers(back[r].State, runs[r].State),
                  "a written run reads back with the same numbers");
  }
  return 0;
}

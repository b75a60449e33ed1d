// The analysis of a run with random samples (finite, huge, tiny, NaN and infinite values, times
// in order with repeats, holes anywhere): figures stay within what the samples allow and the
// report's text is well-formed.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "forms/core/Text.h"
#include "lodrav/analysis/AnalysisReport.h"
#include "lodrav/analysis/RunAnalysis.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using lodrav::analysis::Samples;

// Compares exactly, since a reported time must be that of a sample. A NaN time equals nothing and
// so never matches; of several samples at one time, a single finite value is enough.
bool IsTimeOf(double time, const std::vector<double>& times, const std::vector<double>& values) {
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (times[i] == time && std::isfinite(values[i])) return true;
  }
  return false;
}

// Counts the points independently, then holds the figures of Summarize and AnalyzeLink against
// that count and against each other. Require aborts on the first broken promise, so once summary
// is known to hold a value, link can be dereferenced too.
void CheckFigures(const std::vector<double>& times, const std::vector<double>& values) {
  const Samples samples{times.data(), values.data(), times.size()};
  const auto summary = lodrav::analysis::Summarize(samples);
  std::size_t points = 0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    points += std::isfinite(times[i]) && std::isfinite(values[i]);
  }
  fuzz::Require(summary.has_value() == (points > 0), "a summary exactly for a series with points");
  const auto link = lodrav::analysis::AnalyzeLink(samples);
  fuzz::Require(link.has_value() == summary.has_value(), "link figures exactly with a summary");
  if (!summary) return;
  fuzz::Require(summary->PointCount == points, "every point is counted");
  fuzz::Require(summary->Least <= summary->Greatest, "least <= greatest");
  // The final value is a mean, so rounding may carry it just past an extreme; extremes of -2 and
  // 1000 allow 1e-9. Near the largest double the sum below may overflow to infinity, and the
  // comparison still holds.
  const double slack = 1e-12 * std::max(std::fabs(summary->Least), std::fabs(summary->Greatest));
  fuzz::Require(
      summary->Final >= summary->Least - slack && summary->Final <= summary->Greatest + slack,
      "the final value lies between the extremes");
  fuzz::Require(
      IsTimeOf(summary->GreatestTime, times, values) && IsTimeOf(summary->LeastTime, times, values),
      "the extremes' times are times of points");

  const lodrav::analysis::Oscillation& o = link->Oscillation;
  fuzz::Require(o.TurningPointCount >= 0 && static_cast<std::size_t>(o.TurningPointCount) <= points,
                "turning points are points");
  // Alternating turns hold at most one maximum more than minima: 3 turns allow 2 peaks, and so do
  // 4.
  fuzz::Require(o.PeakCount >= 0 && 2 * o.PeakCount <= o.TurningPointCount + 1,
                "maxima and minima alternate");
  // Two turns of a kind take three in a row, such as maximum, minimum, maximum. The check goes one
  // way: three uneven turns may still give no period.
  if (o.TurningPointCount < 3) {
    fuzz::Require(!o.Period && !o.Frequency, "no period without two turns of a kind");
  }
  if (o.TurningPointCount < 4) fuzz::Require(!o.LogDecrement, "no decrement without two swings");
  fuzz::Require(std::isfinite(link->Static), "the static value is finite");
  if (o.Period) {
    fuzz::Require(*o.Period > 0 && std::isfinite(*o.Period), "a period is positive");
    fuzz::Require(o.Frequency && *o.Frequency == 1 / *o.Period, "the frequency is 1 / period");
  }
  if (o.LogDecrement) fuzz::Require(std::isfinite(*o.LogDecrement), "the decrement is finite");
  if (link->SettlingTime) {
    fuzz::Require(IsTimeOf(*link->SettlingTime, times, values), "settling is at a point's time");
  }
  if (link->DynamicFactor) {
    fuzz::Require(link->Static != 0 && std::isfinite(*link->DynamicFactor),
                  "a dynamic factor needs a static value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  std::vector<double> times, values;
  double t = 0, v = 0;
  // Each pass takes at least one byte, so the loop ends with the input; the cap bounds the work on
  // a long one.
  while (in.Remaining() > 0 && times.size() < 20000) {
    const int step = in.IntIn(0, 15);
    // Mostly ascending times, sometimes repeated, now and then a hole.
    t = step == 15 ? std::numeric_limits<double>::quiet_NaN()
                   : (std::isfinite(t) ? t : 0) + step / 8.0;
    // A previous value that was not finite is passed as 0, or the choices that build on it would
    // carry the NaN or infinity along.
    v = in.SampleValue(std::isfinite(v) ? v : 0);
    times.push_back(t);
    values.push_back(v);
  }
  CheckFigures(times, values);

  const std::vector<std::string> lines = lodrav::analysis::AnalysisReportLines(
      "Rozruch", {{"S [N]", {times.data(), values.data(), times.size()}, true}}, {U',', U'\u00A0'});
  fuzz::Require(lines.size() >= 2, "a report has a title and a line more");
  const std::string text = lodrav::analysis::AnalysisReportText(lines);
  fuzz::Require(forms::Utf16ToUtf8(forms::Utf8ToUtf16(text)) == text, "the report is UTF-8");
  return 0;
}

// Axis labels: the axis' format as it stands wherever it tells the ticks apart, and as many more
// decimals as the step needs where it would repeat a label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/core/Axis.h"
#include "chart/core/AxisText.h"
#include "chart/core/Ticks.h"
#include "forms/core/NumberFormat.h"

namespace chart {
namespace {

using Labels = std::vector<std::string>;

// The default format stops at three decimals, so 0.0002 and 0.0004 would both read "0". The
// expected lists show that the added decimals leave no trailing zeros: with steps of 0.0002 the
// fifth tick's neighbour at 0.001 stays "0.001", not "0.0010".
TEST(AxisLabels, ALabelThatWouldRepeatGetsTheDecimalsItsStepNeeds) {
  const struct {
    const char* Name;
    double Min, Max, Pixels, MinPixels;
    const char* Format;  // nullptr: the axis' default "#,##0.###"
    Labels Expected;
  } cases[] = {
      {"0 .. 0.0025: steps of 0.0002 need four decimals",
       0,
       0.0025,
       400,
       24,
       nullptr,
       {"0", "0.0002", "0.0004", "0.0006", "0.0008", "0.001", "0.0012", "0.0014", "0.0016",
        "0.0018", "0.002", "0.0022", "0.0024"}},
      {"steps of 0.00025 need five",
       0,
       0.001,
       400,
       90,
       nullptr,
       {"0", "0.00025", "0.0005", "0.00075", "0.001"}},
      {"below zero",
       -0.0025,
       0,
       400,
       60,
       nullptr,
       {"-0.0025", "-0.002", "-0.0015", "-0.001", "-0.0005", "0"}},
      {"tiny",
       1e-9,
       4e-9,
       400,
       100,
       nullptr,
       {"0.000000001", "0.000000002", "0.000000003", "0.000000004"}},
      {"a tiny step on a large value",
       1,
       1.0000004,
       400,
       60,
       nullptr,
       {"1", "1.0000001", "1.0000002", "1.0000003", "1.0000004"}},
      {"a format without decimals", 0, 1, 400, 60, "0", {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
      {"quoted text after the digits",
       0,
       0.1,
       400,
       60,
       "0.0' N'",
       {"0.0 N", "0.02 N", "0.04 N", "0.06 N", "0.08 N", "0.1 N"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Axis axis;
    if (c.Format != nullptr) axis.SetLabelsFormat(c.Format);
    // The pixel pair settles the step. Over 0 .. 0.001 at 400 pixels, steps of 0.0002 would lie 80
    // pixels apart, under the 90 asked for, so the ticks come 0.00025 apart at 100 pixels and need
    // a fifth decimal.
    const Ticks ticks = ComputeTicks(c.Min, c.Max, c.Pixels, c.MinPixels);
    EXPECT_EQ(FormatLabels(axis, ticks.Major), c.Expected);
  }
}

// The expected labels are computed rather than listed: each tick goes through FormatFloat with the
// axis' own format, and FormatLabels must return exactly those strings.
TEST(AxisLabels, DistinctLabelsKeepTheAxisFormatExactly) {
  const struct {
    const char* Name;
    double Min, Max, Pixels, MinPixels;
  } cases[] = {
      {"units", 0, 10, 501, 50},
      {"a link force", 0, 25000, 400, 24},
      {"velocities", -0.2, 1.2, 400, 24},
      {"three decimals suffice", 0, 0.025, 400, 24},
      {"huge", 1e20, 5e20, 400, 24},
      {"huge of both signs", -1e300, 1e300, 400, 24},
      // Fifteen significant digits cannot tell these apart at any number of decimals: the
      // format's labels stay.
      {"beyond fifteen digits", 1e15, 1e15 + 8, 400, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Axis axis;
    const Ticks ticks = ComputeTicks(c.Min, c.Max, c.Pixels, c.MinPixels);
    // A single tick has no other label to repeat, so a case needs two ticks to say anything.
    ASSERT_GE(ticks.Major.size(), 2u);
    Labels plain;
    for (double v : ticks.Major) plain.push_back(forms::FormatFloat(axis.LabelsFormat(), v));
    EXPECT_EQ(FormatLabels(axis, ticks.Major), plain);
  }
}

// Extra decimals are added as '#', which prints nothing for a trailing zero, so "0.0#' N'" still
// gives "0.0 N" for zero but "0.02 N" for 0.02. A point is added where the format has none. Quoted
// text is passed over: in "'x.0'0" the quoted point and zero do not count, giving "'x.0'0.##". A
// format without a digit placeholder comes back unchanged.
TEST(AxisLabels, MoreDecimalsGoAfterTheLastDigitPlaceholder) {
  const struct {
    const char* Format;
    int Extra;
    const char* Expected;
  } cases[] = {
      {"#,##0.###", 2, "#,##0.#####"},
      {"0", 1, "0.#"},
      {"0.", 1, "0.#"},
      {"0.0' N'", 1, "0.0#' N'"},
      {"'x.0'0", 2, "'x.0'0.##"},
      {"' N'", 3, "' N'"},
      {"0.00", 0, "0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Format);
    EXPECT_EQ(WithMoreDecimals(c.Format, c.Extra), c.Expected);
  }
}

}  // namespace
}  // namespace chart

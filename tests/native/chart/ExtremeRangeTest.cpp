// Every finite range, however small, large or flat, gets usable ticks and shows its curve.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/RasterSurface.h"
#include "chart/core/Ticks.h"

namespace chart {
namespace {

// Feeds ranges at the limits of double to the axis code. One test passes the least and greatest
// value through NormalizeRange and ComputeTicks and checks that the range holds both and that the
// ticks are finite and rise. The other draws a series of the same values and looks for its colour
// across the plot.
constexpr double kMax = std::numeric_limits<double>::max();
// Rounds to the smallest positive double, so nothing fits between it and zero.
constexpr double kDenormal = 4.94e-324;

struct ExtremeCase {
  const char* name;
  std::vector<double> ys;  // the series' values, repeated along the time axis
};

const ExtremeCase kExtremeCases[] = {
    {"ZeroToSmallestDenormal", {0, kDenormal}},
    {"FlatAtSmallestDenormal", {kDenormal}},
    {"DenormalsAroundZero", {-kDenormal, kDenormal}},
    {"BelowTheLeastWidth", {1e-300, 1e-300 + 1e-305}},
    {"SmallestNormals", {2.2250738585072014e-308, 2.3e-308}},
    {"FlatAtPlus1e308", {1e308}},
    {"FlatAtMinus1e308", {-1e308}},
    {"FlatAtLargestDouble", {kMax}},
    {"FlatAtMinusLargestDouble", {-kMax}},
    {"Minus1e308To1e308", {-1e308, 1e308}},
    {"WholeDoubleRange", {-kMax, kMax}},
    {"FlatAt1e15", {1e15}},
    {"OrdinaryForComparison", {-3, 7}},
};

class ExtremeRange : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeRange, RangeHoldsEveryValueAndGetsNiceTicks) {
  const std::vector<double>& ys = GetParam().ys;
  double lo = ys[0], hi = ys[0];
  for (double y : ys) {
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  const ValueRange r = NormalizeRange(lo, hi);
  EXPECT_LE(r.Min, lo);
  EXPECT_GE(r.Max, hi);
  // Flat input has to be widened. At the largest double that can only happen downwards, as Max
  // must stay finite and at least kMax.
  EXPECT_LT(r.Min, r.Max);
  // Max - Min overflows for -kMax..kMax, while half the width still fits in a double.
  EXPECT_TRUE(std::isfinite(HalfSpan(r)));
  const Ticks t = ComputeTicks(r.Min, r.Max, 400, 24);
  ASSERT_GE(t.Major.size(), 2u);
  EXPECT_TRUE(std::isfinite(t.Step));
  EXPECT_GT(t.Step, 0);
  for (std::size_t i = 0; i < t.Major.size(); ++i) {
    // Within rounding of the ends, as for any range.
    EXPECT_GE(t.Major[i], r.Min - t.Step * 1e-9);
    EXPECT_LE(t.Major[i], r.Max + t.Step * 1e-9);
    // A step too small for the size of the numbers would be lost in rounding and repeat a tick.
    if (i > 0) {
      EXPECT_GT(t.Major[i], t.Major[i - 1]);
    }
  }
  for (double v : t.Minor) {
    EXPECT_TRUE(std::isfinite(v));
  }
}

TEST_P(ExtremeRange, CurveIsDrawnInsideThePlot) {
  Chart c;
  c.SetPanelColor(clWhite);
  Series& s = c.AddSeries("S");
  s.SetSeriesColor(clRed);
  const std::vector<double>& ys = GetParam().ys;
  // Two values alternate from sample to sample; a single one gives a flat line.
  for (int i = 0; i < 200; ++i) s.AddXY(i, ys[static_cast<std::size_t>(i) % ys.size()]);
  RasterSurface surface(600, 400, 0xFFFFFF);
  c.Draw(surface, {600, 400});
  const Rect plot = c.PlotRect();
  ASSERT_GT(plot.Width(), 100);
  ASSERT_GT(plot.Height(), 100);
  EXPECT_GE(c.Layout().Left.Ticks.Major.size(), 2u);
  // Red in most pixel columns of the plot: the curve runs across it.
  int columns = 0;
  for (int x = plot.Left; x < plot.Right; ++x) {
    bool red = false;
    for (int y = plot.Top; y < plot.Bottom && !red; ++y) red = surface.PixelAt(x, y) == 0xFF0000u;
    columns += red;
  }
  EXPECT_GE(columns, plot.Width() * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ExtremeRange, ::testing::ValuesIn(kExtremeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chart

/*
 * Checks how axis ticks are computed and how a value range is made usable, mostly from tables of
 * ranges with expected results. For a usable range the step must be a round number that keeps
 * major ticks far enough apart in pixels, and the ticks must be multiples of it inside the range.
 * Unusable input must give no major ticks and a step of 0, while NormalizeRange must turn any
 * listed pair of ends into a finite range of positive width.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "chart/core/Ticks.h"

namespace chart {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The mantissa of a step, when it is one of 1, 2, 2.5, 5 times a power of ten.
double Mantissa(double step) {
  // Dividing by the power of ten at or below the step leaves its leading part: for 0.02 the power
  // is 0.01 and the result 2.
  const double power = std::pow(10.0, std::floor(std::log10(step)));
  return step / power;
}

bool IsNiceStep(double step) {
  const double m = Mantissa(step);
  // 10 is accepted for steps such as 0.001, where rounding in the logarithm may pick the power
  // below and give about 10 instead of 1.
  for (double nice : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (std::fabs(m - nice) < 1e-9) return true;
  }
  return false;
}

struct TickCase {
  const char* name;
  double min, max, pixels, minPixels;
  double step;        // expected step
  double firstMajor;  // expected first and last major tick
  double lastMajor;
};

// At 501 pixels for 10 units, a step of 1 gives 50.1 pixels, enough for a minimum of 50 but not
// 60, so the second row expects 2. With a minimum of 110, a step of 2 gives only 100.2, and 2.5 is
// the next choice. In the last row spacing alone would allow a step of 10, that is 100001 ticks,
// so the limit on their number decides.
const TickCase kTickCases[] = {
    {"UnitsOnWideAxis", 0, 10, 501, 50, 1, 0, 10},
    {"TwosWhenOnesTooDense", 0, 10, 501, 60, 2, 0, 10},
    {"TwoAndAHalf", 0, 10, 501, 110, 2.5, 0, 10},
    {"Fives", 0, 100, 500, 24, 5, 0, 100},
    {"NegativeRange", -7.3, -2.1, 400, 60, 1, -7, -3},
    {"CrossingZero", -0.35, 0.72, 600, 50, 0.1, -0.3, 0.7},
    {"TinyValues", 1e-20, 5e-20, 400, 50, 5e-21, 1e-20, 5e-20},
    {"HugeRange", -1e300, 1e300, 400, 50, 2.5e299, -1e300, 1e300},
    {"PartOfHugeValues", 1e15, 1e15 + 100, 500, 50, 10, 1e15, 1e15 + 100},
    {"OnePixelPerUnitCapsCount", 0, 1e6, 100000, 1, 1e6 / 100, 0, 1e6},
};

class TickTable : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickTable, StepAndTicks) {
  const TickCase& c = GetParam();
  const Ticks t = ComputeTicks(c.min, c.max, c.pixels, c.minPixels);
  // The tolerances scale with the step, since expected steps reach from 5e-21 to 2.5e299 and no
  // fixed tolerance suits both.
  EXPECT_NEAR(t.Step, c.step, c.step * 1e-12);
  ASSERT_FALSE(t.Major.empty());
  EXPECT_NEAR(t.Major.front(), c.firstMajor, c.step * 1e-9);
  EXPECT_NEAR(t.Major.back(), c.lastMajor, c.step * 1e-9);
  EXPECT_TRUE(IsNiceStep(t.Step));
  // A range cut into n steps has up to n + 1 ticks: 1e6 in steps of 1e4 is 100 steps and 101
  // ticks.
  EXPECT_LE(t.Major.size(), static_cast<std::size_t>(kMaxMajorTicks) + 1);
  const double pixelsPerUnit = c.pixels / (c.max - c.min);
  EXPECT_GE(t.Step * pixelsPerUnit, c.minPixels * (1 - 1e-9));
  for (std::size_t i = 0; i < t.Major.size(); ++i) {
    const double v = t.Major[i];
    // Values are whole multiples of the step, exactly 0 where they are zero.
    const double index = v / t.Step;
    EXPECT_NEAR(index, std::round(index), 1e-6) << v;
    if (std::round(index) == 0) {
      EXPECT_EQ(v, 0.0);
    }
    EXPECT_GE(v, c.min - t.Step * 1e-9);
    EXPECT_LE(v, c.max + t.Step * 1e-9);
    if (i > 0) {
      EXPECT_GT(v, t.Major[i - 1]);
    }
  }
  for (double v : t.Minor) {
    EXPECT_GE(v, c.min - t.Step * 1e-9);
    EXPECT_LE(v, c.max + t.Step * 1e-9);
    const double index = v / t.Step;
    EXPECT_GT(std::fabs(index - std::round(index)), 1e-6) << "minor tick on a major one: " << v;
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, TickTable, ::testing::ValuesIn(kTickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ticks, ZeroSnapsExactly) {
  // 0.1 * 3 - 0.3 is not zero in floating point; the tick at zero must be.
  const Ticks t = ComputeTicks(-0.3, 0.3, 600, 50);
  bool sawZero = false;
  for (double v : t.Major) {
    if (std::fabs(v) < 1e-12) {
      EXPECT_EQ(v, 0.0);
      // -0.0 equals 0.0 in a comparison, so the sign is checked separately.
      EXPECT_FALSE(std::signbit(v));
      sawZero = true;
    }
  }
  // Without this the test would pass if no tick near zero had been produced at all.
  EXPECT_TRUE(sawZero);
}

TEST(Ticks, UnusableInputGivesNoTicks) {
  struct Bad {
    double min, max, pixels;
  } cases[] = {{0, 0, 100},    {1, 0, 100},    {0, 1, 0},          {0, 1, -5},
               {kNaN, 1, 100}, {0, kInf, 100}, {-kInf, kInf, 100}, {0, 1, kNaN}};
  for (const Bad& b : cases) {
    const Ticks t = ComputeTicks(b.min, b.max, b.pixels, 20);
    EXPECT_TRUE(t.Major.empty()) << b.min << ".." << b.max << " on " << b.pixels;
    EXPECT_EQ(t.Step, 0);
  }
}

// A flat range grows by a tenth of its value on each side (5 gives 4.5 to 5.5), or to -1 to 1 at
// zero. Infinite ends are brought to 1e300 in size, so two positive infinities become a flat range
// there and widen to 0.9e300 and 1.1e300.
TEST(NormalizeRange, Table) {
  struct Case {
    const char* name;
    double min, max;
    double wantMin, wantMax;
  } cases[] = {
      {"Ordinary", 1, 3, 1, 3},
      {"Reversed", 3, 1, 1, 3},
      {"FlatAtZero", 0, 0, -1, 1},
      {"FlatPositive", 5, 5, 4.5, 5.5},
      {"FlatNegative", -20, -20, -22, -18},
      {"FlatWithinRounding", 1, 1 + 1e-15, 0.9, 1.1},
      {"NaNEnd", kNaN, 4, 0, 1},
      {"InfiniteEnds", -kInf, kInf, -1e300, 1e300},
      {"BothInfinitePositive", kInf, kInf, 0.9e300, 1.1e300},
  };
  for (const Case& c : cases) {
    const ValueRange r = NormalizeRange(c.min, c.max);
    // The absolute part of the tolerance is needed where the wanted end is 0, because the relative
    // part vanishes there.
    EXPECT_NEAR(r.Min, c.wantMin, std::fabs(c.wantMin) * 1e-12 + 1e-12) << c.name;
    EXPECT_NEAR(r.Max, c.wantMax, std::fabs(c.wantMax) * 1e-12 + 1e-12) << c.name;
    EXPECT_LT(r.Min, r.Max) << c.name;
    EXPECT_TRUE(std::isfinite(r.Max - r.Min)) << c.name;
  }
}

}  // namespace
}  // namespace chart

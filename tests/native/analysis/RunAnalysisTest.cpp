#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "lodrav/analysis/RunAnalysis.h"

namespace lodrav::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

struct Signal {
  std::vector<double> Time;
  std::vector<double> Value;
  Samples View() const { return {Time.data(), Value.data(), Time.size()}; }
};

// n samples of f at t = start + i * step.
Signal Sampled(int n, double step, const std::function<double(double)>& f, double start = 0) {
  Signal s;
  for (int i = 0; i < n; ++i) {
    const double t = start + i * step;
    s.Time.push_back(t);
    s.Value.push_back(f(t));
  }
  return s;
}

// Every `every`-th value from `first` on becomes NaN.
Signal WithHoles(Signal s, std::size_t first, std::size_t every) {
  for (std::size_t i = first; i < s.Value.size(); i += every) s.Value[i] = kNaN;
  return s;
}

TEST(RunAnalysis, SummaryGivesExtremesTheirFirstTimesAndTheFinalMean) {
  const struct {
    const char* Name;
    Signal Data;
    double Greatest, GreatestTime, Least, LeastTime, Final;
    std::size_t Points;
  } cases[] = {
      {"flat", Sampled(10, 0.5, [](double) { return 3.0; }), 3, 0, 3, 0, 3, 10},
      {"single point", {{2.0}, {5.0}}, 5, 2, 5, 2, 5, 1},
      // Span 0..99: the last 5 % are the samples from t = 94.05 on, t = 95 .. 99.
      {"ramp", Sampled(100, 1, [](double t) { return 2 * t - 10; }), 188, 99, -10, 0, 184, 100},
      {"extremes reached twice keep the first time",
       {{0, 1, 2, 3, 4, 5}, {1, 4, -2, 4, -2, 1}},
       4,
       1,
       -2,
       2,
       1,
       6},
      {"NaN and infinite values are holes",
       {{0, 1, 2, 3, 4, 5}, {1, kNaN, 7, kInf, -2, -kInf}},
       7,
       2,
       -2,
       4,
       -2,
       3},
      {"a NaN time is a hole", {{0, kNaN, 2}, {1, 100, 3}}, 3, 2, 1, 0, 3, 2},
      {"equal times average every value", {{1, 1, 1}, {1, 2, 6}}, 6, 1, 1, 1, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<SeriesSummary> s = Summarize(c.Data.View());
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->PointCount, c.Points);
    EXPECT_DOUBLE_EQ(s->Greatest, c.Greatest);
    EXPECT_DOUBLE_EQ(s->GreatestTime, c.GreatestTime);
    EXPECT_DOUBLE_EQ(s->Least, c.Least);
    EXPECT_DOUBLE_EQ(s->LeastTime, c.LeastTime);
    EXPECT_DOUBLE_EQ(s->Final, c.Final);
  }
}

TEST(RunAnalysis, SeriesWithoutPointsHaveNoSummaryNorLinkFigures) {
  const Signal holes{{0, 1, kInf}, {kNaN, kNaN, 4}};
  const Samples cases[] = {{}, {holes.Time.data(), holes.Value.data(), 0}, holes.View()};
  for (const Samples& s : cases) {
    EXPECT_FALSE(Summarize(s).has_value());
    EXPECT_FALSE(AnalyzeLink(s).has_value());
    EXPECT_FALSE(SettlingTime(s, 1).has_value());
    EXPECT_EQ(MeasureOscillation(s).TurningPointCount, 0);
  }
}

TEST(RunAnalysis, FinalMeanOfValuesNearTheLargestDoubleStaysFinite) {
  const double big = std::numeric_limits<double>::max();
  const struct {
    const char* Name;
    Signal Data;
    double Final;
  } cases[] = {
      {"all at the largest", {{0, 1, 1, 1}, {0, big, big, big}}, big},
      {"both signs", {{1, 1, 1}, {-big, big, big}}, big / 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_DOUBLE_EQ(Summarize(c.Data.View())->Final, c.Final);
  }
}

// A damped oscillation around `level`: level + a e^{-sigma t} sin(omega t + phase).
std::function<double(double)> Damped(double level, double a, double sigma, double omega,
                                     double phase) {
  return [=](double t) { return level + a * std::exp(-sigma * t) * std::sin(omega * t + phase); };
}

TEST(RunAnalysis, OscillationOfDampedSignalsGivesPeriodFrequencyAndDecrement) {
  // Period 0.2 s; decrement = sigma * period.
  const double omega = 2 * kPi / 0.2;
  const double sigma = 2.5;  // decrement 0.5
  // A step to 1 with overshoot: 1 - e^{-sigma t} (cos + sigma/omega sin) = 1 + e^{-sigma t} r
  // sin(omega t - atan2(omega, sigma)) with r = sqrt(1 + (sigma/omega)^2).
  const double r = std::sqrt(1 + (sigma / omega) * (sigma / omega));
  const struct {
    const char* Name;
    Signal Data;
  } cases[] = {
      {"pure damped sine, 100 samples a period",
       Sampled(1001, 0.002, Damped(0, 1, sigma, omega, 0))},
      {"around a level, other phase, 13 samples a period",
       Sampled(200, 0.2 / 13, Damped(19620, 500, sigma, omega, 1.0))},
      {"step with overshoot",
       Sampled(1001, 0.002, Damped(1, r, sigma, omega, -std::atan2(omega, sigma)))},
      {"with NaN holes", WithHoles(Sampled(1001, 0.002, Damped(0, 1, sigma, omega, 0.3)), 5, 37)},
      {"started late", Sampled(1001, 0.002, Damped(-3, 1, sigma, omega, 0), 7.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const Oscillation o = MeasureOscillation(c.Data.View());
    EXPECT_GE(o.PeakCount, 5);
    ASSERT_TRUE(o.Period && o.Frequency && o.LogDecrement);
    EXPECT_NEAR(*o.Period, 0.2, 0.2 * 1e-3);
    EXPECT_NEAR(*o.Frequency, 5, 5 * 1e-3);
    EXPECT_NEAR(*o.LogDecrement, sigma * 0.2, 0.5 * 0.01);
  }
}

TEST(RunAnalysis, TurningPointsAreLeftByMoreThanTwoPercentOfTheRange) {
  // e^{-0.5 t} cos(2 pi t): range 1 + e^{-0.25} = 1.78 (t = 0, 0.5), threshold 0.0356. The swing
  // from the maximum near t = k down to the next minimum is 1.78 e^{-0.5 k}: above the threshold
  // for k = 1 .. 7 (0.054), below from k = 8 on (0.033); so are the swings from the minima.
  const double omega = 2 * kPi;
  const struct {
    const char* Name;
    Signal Data;
    int Turns, Peaks;
  } cases[] = {
      {"decaying sine", Sampled(2001, 0.01, Damped(0, 1, 0.5, omega, kPi / 2)), 15, 7},
      {"flat", Sampled(50, 0.1, [](double) { return 4.0; }), 0, 0},
      {"a single hump",
       Sampled(101, 0.01, [](double t) { return std::exp(-100 * (t - 0.5) * (t - 0.5)); }), 1, 1},
      {"a flat top counts once", {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 1, 1, 0, 1, 1, 1, 0}}, 3, 2},
      {"no level is assumed: a wiggle below zero turns",
       {{0, 1, 2, 3, 4}, {0, -1, -0.5, -1, 0}},
       3,
       1},
      {"a ripple within the threshold is no turn",
       {{0, 1, 2, 3, 4, 5}, {0, 10, 9.9, 10.1, 0, 5}},
       2,
       1},
      {"the ends are no turning points", {{0, 1, 2}, {3, 0, 3}}, 1, 0},
      {"single point", {{0}, {1}}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const Oscillation o = MeasureOscillation(c.Data.View());
    EXPECT_EQ(o.TurningPointCount, c.Turns);
    EXPECT_EQ(o.PeakCount, c.Peaks);
    // A period needs two turns of one kind; the decrement two swings, so four turns.
    EXPECT_EQ(o.Period.has_value(), c.Turns >= 3);
    EXPECT_EQ(o.Frequency.has_value(), c.Turns >= 3);
    EXPECT_EQ(o.LogDecrement.has_value(), c.Turns >= 4);
  }
}

TEST(RunAnalysis, TurnsThatAreNotHalfAPeriodApartGiveNoPeriod) {
  const struct {
    const char* Name;
    Signal Data;
    bool Rings;
  } cases[] = {
      // Half periods 2.5, 2.5, 1, 1 against a period of 3.5.
      {"uneven turns", {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 10, 0, 0, 0, 0, 10, 0, 10, 0}}, false},
      // A step down and back up along ramps, each ending in a ripple that dies in a few swings.
      {"two steps with ripples",
       Sampled(4001, 0.001,
               [](double t) {
                 const double down = std::clamp(t / 0.5, 0.0, 1.0);
                 const double up = std::clamp((t - 1.5) / 0.5, 0.0, 1.0);
                 auto ripple = [](double tau) {
                   return tau < 0 ? 0 : 150 * std::exp(-10 * tau) * std::sin(2 * kPi * tau / 0.13);
                 };
                 return 10000 - 2000 * down + 2000 * up + ripple(t - 0.5) + ripple(t - 2);
               }),
       false},
      // Within 30 % of even: 1.2 and 0.8 for a half period of 1.
      {"nearly even", {{0, 1, 2.2, 3, 4, 5}, {0, 10, 0, 10, 0, 10}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const Oscillation o = MeasureOscillation(c.Data.View());
    EXPECT_GE(o.TurningPointCount, 3);
    EXPECT_EQ(o.Period.has_value(), c.Rings);
    EXPECT_EQ(o.LogDecrement.has_value(), c.Rings);
  }
}

TEST(RunAnalysis, PeaksNearTheLargestDoubleGiveFiniteFigures) {
  // The parabola through each peak and its neighbours tops out beyond the largest double.
  const double big = std::numeric_limits<double>::max();
  const Signal s{{0, 1, 2, 3, 4, 5, 6},
                 {big / 2, big, 0.999 * big, big / 2, 0.999 * big, big, big / 2}};
  const Oscillation o = MeasureOscillation(s.View());
  EXPECT_EQ(o.PeakCount, 2);
  ASSERT_TRUE(o.Period.has_value());
  EXPECT_DOUBLE_EQ(*o.Period, 4);
  // Swings between the largest doubles of both signs.
  const Signal both{{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, big, 0, -big, 0, big, 0, -big, 0}};
  const Oscillation b = MeasureOscillation(both.View());
  EXPECT_EQ(b.TurningPointCount, 4);
  ASSERT_TRUE(b.Period && b.LogDecrement);
  EXPECT_DOUBLE_EQ(*b.Period, 4);
  EXPECT_DOUBLE_EQ(*b.LogDecrement, 0);
}

TEST(RunAnalysis, SettlingTimeIsWhereTheValueStaysWithinFivePercentOfTheLevel) {
  const struct {
    const char* Name;
    Signal Data;
    double Level;
    std::optional<double> Expected;
  } cases[] = {
      // Band 0.5 around 10: 9 at t = 3 is the last value outside.
      {"step with overshoot", {{0, 1, 2, 3, 4, 5, 6}, {0, 10, 12, 9, 10.4, 10, 10.5}}, 10, 4.0},
      {"always inside", {{1, 2, 3}, {10, 10.2, 9.6}}, 10, 1.0},
      {"the last value outside", {{0, 1, 2, 3}, {10, 10, 10, 20}}, 10, std::nullopt},
      {"negative level", {{0, 1, 2, 3}, {0, -12, -9.4, -10.1}}, -10, 3.0},
      {"a hole after the last value outside", {{0, 1, 2, 3}, {0, kNaN, 10, 10}}, 10, 2.0},
      {"level 0 leaves no band", {{0, 1, 2}, {1, 0, 0}}, 0, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(SettlingTime(c.Data.View(), c.Level), c.Expected);
  }
}

TEST(RunAnalysis, LinkFiguresOfAStartUpThatRingsDown) {
  // 19620 N held, then from t = 0.5 s a ring of 12000 e^{-2.5 tau} sin(omega tau) on top.
  const double sigma = 2.5;
  const double omega = 2 * kPi / 0.18;
  const double a = 12000;
  const Signal s = Sampled(4001, 0.001, [&](double t) {
    return t < 0.5 ? 19620 : 19620 + a * std::exp(-sigma * (t - 0.5)) * std::sin(omega * (t - 0.5));
  });
  const std::optional<LinkAnalysis> link = AnalyzeLink(s.View());
  ASSERT_TRUE(link.has_value());
  // The ring has 3 N left in the last 5 % of the run.
  EXPECT_NEAR(link->Static, 19620, 3);
  const double top = std::atan2(omega, sigma) / omega;
  const double greatest = 19620 + a * std::exp(-sigma * top) * std::sin(omega * top);
  EXPECT_NEAR(link->Greatest, greatest, 3);
  EXPECT_EQ(link->Greatest, link->Summary.Greatest);
  ASSERT_TRUE(link->DynamicFactor.has_value());
  EXPECT_DOUBLE_EQ(*link->DynamicFactor, link->Greatest / link->Static);
  EXPECT_NEAR(*link->DynamicFactor, greatest / 19620, 2e-4);
  ASSERT_TRUE(link->Oscillation.Period.has_value());
  EXPECT_NEAR(*link->Oscillation.Period, 0.18, 0.18 * 1e-3);
  EXPECT_NEAR(*link->Oscillation.LogDecrement, sigma * 0.18, 0.45 * 0.01);
  // Within 981 N for good once the envelope a e^{-sigma tau} is below it, tau = 1.0016 s; the
  // last excursion beyond is less than a period before.
  ASSERT_TRUE(link->SettlingTime.has_value());
  EXPECT_GT(*link->SettlingTime, 0.5 + 1.0016 - 0.18);
  EXPECT_LT(*link->SettlingTime, 0.5 + 1.0016 + 0.001);
}

// The greatest value of f on [from, to] to within 1e-9 of the interval: a dense scan, then golden
// section on the best bracket (f is smooth and has one maximum there).
double MaximumOf(const std::function<double(double)>& f, double from, double to) {
  const int steps = 200000;
  int best = 0;
  for (int i = 1; i <= steps; ++i) {
    if (f(from + (to - from) * i / steps) > f(from + (to - from) * best / steps)) best = i;
  }
  double a = from + (to - from) * std::max(0, best - 1) / steps;
  double b = from + (to - from) * std::min(steps, best + 1) / steps;
  const double g = (std::sqrt(5.0) - 1) / 2;
  while (b - a > 1e-12) {
    const double c = b - g * (b - a);
    const double d = a + g * (b - a);
    if (f(c) > f(d)) {
      b = d;
    } else {
      a = c;
    }
  }
  return f((a + b) / 2);
}

TEST(RunAnalysis, LinkFiguresOfRunsThatSettleRingToTheEndOrDrift) {
  // Runs of 0 .. 4 s at 1 ms against their closed forms: static value L (+ b t at the end for a
  // drift), period 2 pi / omega, decrement sigma T, dynamic factor greatest / static.
  const double omega = 2 * kPi * 2.5;  // T = 0.4 s
  const double stepSigma = 3;
  const double stepOmega = 2 * kPi * 2.5;
  const struct {
    const char* Name;
    std::function<double(double)> Force;
    double Static, Sigma, Omega;
    bool Settled, FromWholePeriods;
  } cases[] = {
      {"rings down and ends settled",
       [=](double t) { return 10000 + 3000 * std::exp(-3 * t) * std::sin(omega * t); }, 10000, 3,
       omega, true, false},
      {"a start-up: a step with overshoot that settles",
       [=](double t) {
         return 19620 *
                (1 - std::exp(-stepSigma * t) * (std::cos(stepOmega * t) +
                                                 stepSigma / stepOmega * std::sin(stepOmega * t)));
       },
       19620, stepSigma, stepOmega, true, false},
      {"ends mid-ring, inside the band",
       [=](double t) { return 10000 + 3000 * std::exp(-0.8 * t) * std::sin(omega * t); }, 10000,
       0.8, omega, true, true},
      {"ends mid-ring, outside the band",
       [=](double t) { return 10000 + 3000 * std::exp(-0.2 * t) * std::sin(omega * t); }, 10000,
       0.2, omega, false, true},
      {"rings on a slow drift",
       [=](double t) { return 10000 + 50 * t + 3000 * std::exp(-0.8 * t) * std::sin(omega * t); },
       10000 + 50 * 4, 0.8, omega, true, true},
      {"rings on a slow drift downwards, other phase",
       [=](double t) {
         return -20000 - 80 * t + 5000 * std::exp(-0.3 * t) * std::sin(omega * t + 1);
       },
       -20000 - 80 * 4, 0.3, omega, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const Signal s = Sampled(4001, 0.001, c.Force);
    const std::optional<LinkAnalysis> link = AnalyzeLink(s.View());
    ASSERT_TRUE(link.has_value());
    const double period = 2 * kPi / c.Omega;
    EXPECT_NEAR(link->Static / c.Static, 1, 0.005) << "static " << link->Static;
    EXPECT_EQ(link->StaticFromWholePeriods, c.FromWholePeriods);
    EXPECT_EQ(link->Settled, c.Settled);
    EXPECT_EQ(link->SettlingTime.has_value(), c.Settled);
    ASSERT_TRUE(link->Oscillation.Period && link->Oscillation.LogDecrement);
    EXPECT_NEAR(*link->Oscillation.Period / period, 1, 0.01);
    EXPECT_NEAR(*link->Oscillation.LogDecrement / (c.Sigma * period), 1, 0.03)
        << "decrement " << *link->Oscillation.LogDecrement;
    ASSERT_TRUE(link->DynamicFactor.has_value());
    const double factor = MaximumOf(c.Force, 0, 4) / c.Static;
    EXPECT_NEAR(*link->DynamicFactor / factor, 1, 0.005) << "factor " << *link->DynamicFactor;
  }
}

TEST(RunAnalysis, TheRingingRunOfTheTroubleReportGetsItsClosedForms) {
  // S = 10000 + 3000 e^{-0.8 t} sin(2 pi 2.5 t): decrement 0.32, static 10000, dynamic factor
  // 1.2773 (the first peak, at atan(omega / sigma) / omega).
  const double omega = 2 * kPi * 2.5;
  const Signal s = Sampled(4001, 0.001, [=](double t) {
    return 10000 + 3000 * std::exp(-0.8 * t) * std::sin(omega * t);
  });
  const LinkAnalysis link = *AnalyzeLink(s.View());
  const double top = std::atan2(omega, 0.8) / omega;
  const double greatest = 10000 + 3000 * std::exp(-0.8 * top) * std::sin(omega * top);
  EXPECT_NEAR(*link.Oscillation.LogDecrement, 0.32, 0.32 * 0.01);
  EXPECT_NEAR(*link.Oscillation.Period, 0.4, 0.4 * 0.001);
  EXPECT_NEAR(link.Static, 10000, 10000 * 0.001);
  EXPECT_NEAR(*link.DynamicFactor, greatest / 10000, 0.001);
  // The band of 500 N holds for good once 3000 e^{-0.8 t} < 500, at ln 6 / 0.8 = 2.240 s.
  ASSERT_TRUE(link.SettlingTime.has_value());
  EXPECT_GT(*link.SettlingTime, std::log(6.0) / 0.8 - 0.4);
  EXPECT_LE(*link.SettlingTime, std::log(6.0) / 0.8);
}

TEST(RunAnalysis, DynamicFactorNeedsAStaticValue) {
  const Signal zero{{0, 1, 2}, {0, 5, 0}};
  EXPECT_FALSE(AnalyzeLink(zero.View())->DynamicFactor.has_value());
  const Signal negative{{0, 1, 2}, {-4, -1, -2}};
  EXPECT_DOUBLE_EQ(*AnalyzeLink(negative.View())->DynamicFactor, -1 / -2.0);
}

}  // namespace
}  // namespace lodrav::analysis

// The analysis shown on the chart: the marks are the analysis' own figures (static level, its
// ±5 % band, settling time, the peaks of the oscillation), checked against the closed form of a
// damped ring.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lodrav/core/AnalysisMarks.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// S = level + amplitude * e^(-sigma t) * sin(omega t), sampled every `step` from 0 to `end`.
struct Ring {
  double Level = 10000, Amplitude = 3000, Sigma = 0.8, Omega = 2 * kPi * 2.5;
  std::vector<double> Time, Value;
  Ring(double end, double step) {
    for (int i = 0; i * step <= end + 1e-12; ++i) {
      const double t = i * step;
      Time.push_back(t);
      Value.push_back(Level + Amplitude * std::exp(-Sigma * t) * std::sin(Omega * t));
    }
  }
  lodrav::analysis::Samples Samples() const { return {Time.data(), Value.data(), Time.size()}; }
};

TEST(AnalysisMarks, TheAnalysisFiguresOfASettledRing) {
  const Ring ring(8, 0.001);
  const chart::ChartMarks marks = lodrav::MarksOfLink(ring.Samples(), 2);
  const auto analysis = lodrav::analysis::AnalyzeLink(ring.Samples());
  ASSERT_TRUE(analysis.has_value());
  EXPECT_EQ(marks.SeriesIndex, 2);
  ASSERT_TRUE(marks.Level.has_value());
  EXPECT_EQ(*marks.Level, analysis->Static);
  EXPECT_NEAR(*marks.Level, ring.Level, 0.005 * ring.Level);
  ASSERT_TRUE(marks.Band.has_value());
  EXPECT_DOUBLE_EQ(marks.Band->Min, analysis->Static * 0.95);
  EXPECT_DOUBLE_EQ(marks.Band->Max, analysis->Static * 1.05);
  ASSERT_TRUE(marks.SettlingTime.has_value());
  EXPECT_EQ(marks.SettlingTime, analysis->SettlingTime);
  // The envelope leaves the band for good at ln(A / (5 % level)) / sigma; the ring's last
  // excursion out of it lies within one period before that.
  const double envelope = std::log(ring.Amplitude / (0.05 * ring.Level)) / ring.Sigma;
  EXPECT_LE(*marks.SettlingTime, envelope);
  EXPECT_GT(*marks.SettlingTime, envelope - 2 * kPi / ring.Omega);
}

TEST(AnalysisMarks, NoneWithoutSamples) {
  const chart::ChartMarks marks = lodrav::MarksOfLink({}, 2);
  EXPECT_FALSE(marks.Level.has_value());
  EXPECT_FALSE(marks.Band.has_value());
  EXPECT_FALSE(marks.SettlingTime.has_value());
  EXPECT_TRUE(marks.Peaks.empty());
}

}  // namespace

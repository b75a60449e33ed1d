// What an engineer reads off a run: for each series its extremes and final value; for the link
// force or torque the static value, the dynamic factor, the oscillation around the final value
// and the settling time. Platform-free; the chart window shows the result (AnalysisReport.h).
#pragma once

#include <cstddef>
#include <optional>

namespace lodrav::analysis {

// A series' samples in time order, as the chart holds them (not owned). A sample whose time or
// value is NaN or infinite is a hole: it is skipped everywhere, the samples on either side of it
// are taken as neighbours.
struct Samples {
  const double* Time = nullptr;
  const double* Value = nullptr;
  std::size_t Count = 0;
};

// The share of the run's time at its end over which the final value is averaged.
constexpr double kFinalShare = 0.05;
// Maxima of the deviation from the final value smaller than this share of the largest deviation
// are not counted as peaks of the oscillation.
constexpr double kPeakShare = 0.02;
// The link has settled once it stays within this share of its final value.
constexpr double kSettlingBand = 0.05;

struct SeriesSummary {
  std::size_t PointCount = 0;  // samples that are not holes
  double Greatest = 0;
  double GreatestTime = 0;  // the first time the greatest value is reached
  double Least = 0;
  double LeastTime = 0;  // the first time the least value is reached
  // Mean of the values whose time lies in the last 5 % of the series' time span (from its first
  // to its last point); every value when the span is zero.
  double Final = 0;
};

// Nothing when the series has no points.
std::optional<SeriesSummary> Summarize(const Samples& samples);

// The oscillation of a signal around a level, from the successive maxima of (value - level)
// larger than 2 % of the largest |value - level|, each placed on the parabola through the
// sample and its two neighbours. Period = mean spacing of the peaks, frequency = 1 / period,
// logarithmic decrement = mean of ln(peak_k / peak_k+1). Without two peaks all three are empty.
struct Oscillation {
  int PeakCount = 0;
  std::optional<double> Period;
  std::optional<double> Frequency;
  std::optional<double> LogDecrement;
};

Oscillation MeasureOscillation(const Samples& samples, double level);

// The earliest time from which every later value stays within 5 % of |final| around `final`:
// the time of the point after the last one outside that band (the first point's time when none
// is outside). Empty when the last point itself is outside, or without points.
std::optional<double> SettlingTime(const Samples& samples, double final);

struct LinkAnalysis {
  SeriesSummary Summary;
  double Static = 0;    // the final value
  double Greatest = 0;  // the greatest value
  // Greatest / static; empty when the static value is zero.
  std::optional<double> DynamicFactor;
  analysis::Oscillation Oscillation;  // around the static value
  std::optional<double> SettlingTime;
};

// Nothing when the series has no points.
std::optional<LinkAnalysis> AnalyzeLink(const Samples& samples);

}  // namespace lodrav::analysis

// What an engineer reads off a run: for each series its extremes and final value; for the link
// force or torque the static value, the dynamic factor, the oscillation and the settling time.
// Platform-free; the chart window shows the result (AnalysisReport.h).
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
// A turning point of the oscillation counts once the signal has come back from it by more than
// this share of the series' range (greatest - least), so ripples and noise make none.
constexpr double kPeakShare = 0.02;
// Successive turning points of a ring lie half a period apart to within this share of it.
constexpr double kEvenness = 0.3;
// The link has settled once it stays within this share of its static value.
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

// The oscillation of a signal, measured on its turning points alone, so that no level is
// assumed: the maxima and minima (in turn) that the signal leaves by more than 2 % of its range,
// each placed on the parabola through the sample and its two neighbours (a flat top at its
// middle; the first and last point are never turning points).
//  - The ring measured is the free one: from the largest swing (below) on, with the turning point
//    before it; what drove the link before it (a step, a ramp) is left out.
//  - Period: the mean spacing of successive maxima and of successive minima, taken together. When
//    successive turning points are not half a period apart (to 30 %), the signal steps or creeps
//    with ripples on it rather than rings: no period, no decrement.
//  - Logarithmic decrement: each inner turning point's swing, its distance from the midpoint of
//    its two neighbours (half the sum of the two peak-to-peak ranges it ends and starts, so a
//    linear drift of the level cancels), decays as e^(-sigma t); sigma is the least-squares slope
//    of ln(swing) over time and the decrement sigma * period. It needs two swings (four turning
//    points) and a period.
struct Oscillation {
  int TurningPointCount = 0;
  int PeakCount = 0;  // the maxima among the turning points
  std::optional<double> LastTurningTime;
  std::optional<double> Period;
  std::optional<double> Frequency;
  std::optional<double> LogDecrement;
};

Oscillation MeasureOscillation(const Samples& samples);

// The earliest time from which every later value stays within 5 % of |level| around `level`:
// the time of the point after the last one outside that band (the first point's time when none
// is outside). Empty when the last point itself is outside, or without points.
std::optional<double> SettlingTime(const Samples& samples, double level);

struct LinkAnalysis {
  SeriesSummary Summary;
  // The level the link settles to. When it still rings at the end (a turning point within the
  // last period), the mean over the whole periods at the end (as many as fit in the last 5 %
  // of the run, at least one), else the final value.
  double Static = 0;
  bool StaticFromWholePeriods = false;
  double Greatest = 0;  // the greatest value
  // Greatest / static; empty when the static value is zero.
  std::optional<double> DynamicFactor;
  analysis::Oscillation Oscillation;
  // In the band around the static value; empty too when the band holds for less than a period
  // at the end (a ring that still leaves it only passes through).
  std::optional<double> SettlingTime;
  // False when the run ends outside the band around its static value: the static value and the
  // dynamic factor are then estimates of where it would settle.
  bool Settled = false;
};

// Nothing when the series has no points.
std::optional<LinkAnalysis> AnalyzeLink(const Samples& samples);

}  // namespace lodrav::analysis

// How a run handed to Rysuj becomes points of a chart, and the texts that follow the kind of
// results. Charts are numbered from 0 (Chart1) to 2 (Chart3); each has its tab sheet and its track
// bar of the same number. A quantity is the position of a series in its chart.
#pragma once

#include <cstddef>
#include <string>

namespace lodrav {

constexpr int kChartCount = 3;
constexpr int kQuantityCount = 3;

enum Quantity : int { kFirstMassVelocity = 0, kSecondMassVelocity = 1, kLinkForce = 2 };

// The state history is stored row after row; only the two velocity rows are read.
constexpr int kStateRowLength = 10000;
constexpr int kFirstMassVelocityRow = 1;
constexpr int kSecondMassVelocityRow = 3;

// The chart a scenario fills and its first sample: a start-up run is read from sample 1.
struct ScenarioChart {
  int Chart;
  int FirstSample;
};
ScenarioChart ChartOfScenario(int scenario);

// The host's arrays of one run, read during the call only.
struct RunArrays {
  const double* Time;
  const double* Link;
  const double* State;
};

// Raises the class library's errors for a run that cannot be read: more samples than a row of
// the state history holds, or a missing array while there are samples to read.
void CheckRun(const RunArrays& run, int firstSample, int sampleCount);

// The message of a run that the charts have no memory for (raised before anything changes).
std::string OutOfMemoryText(int sampleCount);

// The y of sample i of a quantity.
double QuantityValue(const RunArrays& run, int quantity, int sample);
// The first sample of a quantity's samples, which lie one after another: a row of the state
// history, or the link array.
const double* QuantityArray(const RunArrays& run, int quantity);

// What a load with a kind of results writes, applied in this order: the second tab's caption,
// the chart titles, the third tab hidden, the legend texts of charts 0 to TitledCharts - 1.
// A null text is left unchanged.
struct KindTexts {
  const char* SecondTabCaption;
  const char* ChartTitles[kChartCount];
  bool HidesThirdTab;
  int TitledCharts;
  const char* SeriesTitles[kQuantityCount];
};
const KindTexts& TextsOfKind(int kind);

// The left-axis units of a kind of results; null for a kind that has none.
const char* VelocityUnit(int kind);
const char* ForceUnit(int kind);

}  // namespace lodrav

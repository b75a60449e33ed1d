/*
 * Translates the host's numeric codes and raw arrays into what the charts need: scenario to chart
 * and first sample, quantity to its samples, kind to texts and units. CheckRun comes before any
 * read, because QuantityArray and QuantityValue use the pointers unchecked. The texts and units
 * are string literals or null, so callers own nothing and must expect null.
 */
#include "lodrav/core/Results.h"

#include <string>

#include "forms/core/Exception.h"

namespace lodrav {

ScenarioChart ChartOfScenario(int scenario) {
  switch (scenario) {
    case 1:
      return {0, 1};
    case 2:
      return {1, 0};
    default:
      return {2, 0};
  }
}

void CheckRun(const RunArrays& run, int firstSample, int sampleCount) {
  // A longer run would read past its row into the next state variable's samples.
  if (sampleCount > kStateRowLength)
    throw forms::ERangeError("Rysuj: SampleCount " + std::to_string(sampleCount) +
                             " is more than the 10000 samples of a row of StateSamples");
  // Null arrays pass when nothing would be read: a start-up run begins at sample 1, so a count of
  // 1 needs none.
  if (sampleCount > firstSample && (!run.Time || !run.Link || !run.State))
    throw forms::EInvalidOperation("Rysuj: a sample array is missing (null pointer)");
}

const double* QuantityArray(const RunArrays& run, int quantity) {
  // Row 3 starts at element 3 * 10000 = 30000.
  const auto row = [&](int r) { return run.State + static_cast<std::size_t>(r) * kStateRowLength; };
  switch (quantity) {
    case kFirstMassVelocity:
      return row(kFirstMassVelocityRow);
    case kSecondMassVelocity:
      return row(kSecondMassVelocityRow);
    default:
      return run.Link;
  }
}

std::string OutOfMemoryText(int sampleCount) {
  return "Rysuj: not enough memory to store the run of " + std::to_string(sampleCount) +
         " samples; nothing of it was loaded";
}

double QuantityValue(const RunArrays& run, int quantity, int sample) {
  return QuantityArray(run, quantity)[sample];
}

const KindTexts& TextsOfKind(int kind) {
  static const KindTexts rotational = {"Hamowanie",
                                       {"Rozruch", "Hamowanie", nullptr},
                                       true,
                                       2,
                                       {"omega1 [rad/s]", "omega2 [rad/s]", "M [N/m]"}};
  static const KindTexts translational = {
      nullptr,
      {"Rozruch", "Hamowanie Opuszczanie", "Hamowanie Podnoszenie"},
      false,
      3,
      {"v1 [m/s]", "v2 [m/s]", "S [N]"}};
  static const KindTexts none = {nullptr, {nullptr, nullptr, nullptr}, false, 0, {}};
  // Any kind but 1 and 2 gets the empty set, which changes no text, hides no tab and titles no
  // chart.
  return kind == 1 ? rotational : kind == 2 ? translational : none;
}

const char* VelocityUnit(int kind) { return kind == 1 ? "[rad/s]" : kind == 2 ? "[m/s]" : nullptr; }

// A rotational run's link unit is the same text as its series title "M [N/m]".
const char* ForceUnit(int kind) { return kind == 1 ? "[N/m]" : kind == 2 ? "[N]" : nullptr; }

}  // namespace lodrav

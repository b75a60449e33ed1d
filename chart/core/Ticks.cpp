#include "chart/core/Ticks.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr double kLimit = 1e300;

// Subdivisions of a major step for the minor ticks, per step mantissa.
int MinorDivisions(double mantissa) { return mantissa == 2.0 ? 4 : 5; }

}  // namespace

ValueRange NormalizeRange(double min, double max) {
  if (std::isnan(min) || std::isnan(max)) return {0.0, 1.0};
  min = std::clamp(min, -kLimit, kLimit);
  max = std::clamp(max, -kLimit, kLimit);
  if (min > max) std::swap(min, max);
  const double middle = min / 2 + max / 2;
  if (max - min <= std::fabs(middle) * 1e-12) {
    const double half = middle == 0.0 ? 1.0 : std::fabs(middle) * 0.1;
    return {middle - half, middle + half};
  }
  return {min, max};
}

Ticks ComputeTicks(double min, double max, double pixelLength, double minPixelsPerStep) {
  Ticks ticks;
  const double width = max - min;
  if (!(pixelLength >= 1.0) || !std::isfinite(width) || !(width > 0.0) || !std::isfinite(min)) {
    return ticks;
  }
  minPixelsPerStep = std::max(minPixelsPerStep, 1.0);
  const double pixelsPerUnit = pixelLength / width;
  // Smallest step allowed by the pixel spacing and by the tick cap.
  const double least = std::max(minPixelsPerStep / pixelsPerUnit, width / kMaxMajorTicks);
  static constexpr double kMantissas[] = {1.0, 2.0, 2.5, 5.0};
  int exponent = static_cast<int>(std::floor(std::log10(least)));
  double step = 0, mantissa = 1;
  for (int attempt = 0; attempt < 3 && step == 0; ++attempt, ++exponent) {
    const double power = std::pow(10.0, exponent);
    for (double m : kMantissas) {
      if (m * power >= least * (1 - 1e-12)) {
        step = m * power;
        mantissa = m;
        break;
      }
    }
  }
  if (!(step > 0) || !std::isfinite(step)) return ticks;
  ticks.Step = step;

  const double zeroSnap = step * 1e-9;
  auto at = [&](double index, double unit) {
    const double v = index * unit;
    return std::fabs(v) < zeroSnap ? 0.0 : v;
  };
  const double first = std::ceil(min / step - 1e-9);
  const double last = std::floor(max / step + 1e-9);
  for (double i = first; i <= last && ticks.Major.size() <= kMaxMajorTicks; ++i) {
    ticks.Major.push_back(at(i, step));
  }

  const int divisions = MinorDivisions(mantissa);
  const double minorStep = step / divisions;
  const double minorFirst = std::ceil(min / minorStep - 1e-9);
  const double minorLast = std::floor(max / minorStep + 1e-9);
  const double minorCap = (kMaxMajorTicks + 2.0) * divisions;
  for (double j = minorFirst; j <= minorLast && ticks.Minor.size() <= minorCap; ++j) {
    if (std::fmod(j, divisions) == 0) continue;
    ticks.Minor.push_back(at(j, minorStep));
  }
  return ticks;
}

}  // namespace chart

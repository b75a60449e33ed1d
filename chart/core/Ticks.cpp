#include "chart/core/Ticks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace chart {

namespace {

constexpr double kInfinityCut = 1e300;
constexpr double kLargest = std::numeric_limits<double>::max();

// Subdivisions of a major step for the minor ticks, per step mantissa.
int MinorDivisions(double mantissa) { return mantissa == 2.0 ? 4 : 5; }

// 10^e from exact powers by products and quotients only: not always the nearest double, but the
// same one on every platform (libm's pow and log10 differ between runtimes).
double PowerOfTen(int e) {
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const int magnitude = e < 0 ? -e : e;
  double p = 1;
  int left = magnitude;
  while (left > 22) {
    p *= 1e22;
    left -= 22;
  }
  p *= kExact[left];
  return e < 0 ? 1 / p : p;
}

// Largest e with 10^e <= value (value positive and finite), by PowerOfTen so it agrees with it.
int DecimalExponent(double value) {
  int e = static_cast<int>(std::floor(std::log10(value)));
  while (e > -330 && PowerOfTen(e) > value) --e;
  while (e < 310 && PowerOfTen(e + 1) <= value) ++e;
  return e;
}

Ticks TicksOfFiniteWidth(double min, double max, double pixelLength, double minPixelsPerStep) {
  Ticks ticks;
  const double width = max - min;
  minPixelsPerStep = std::max(minPixelsPerStep, 1.0);
  const double pixelsPerUnit = pixelLength / width;
  // Smallest step allowed by the pixel spacing and by the tick cap.
  const double least = std::max(minPixelsPerStep / pixelsPerUnit, width / kMaxMajorTicks);
  if (!(least > 0) || !std::isfinite(least)) return ticks;
  static constexpr double kMantissas[] = {1.0, 2.0, 2.5, 5.0};
  int exponent = DecimalExponent(least);
  double step = 0, mantissa = 1;
  for (int attempt = 0; attempt < 3 && step == 0; ++attempt, ++exponent) {
    const double power = PowerOfTen(exponent);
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

}  // namespace

ValueRange NormalizeRange(double min, double max) {
  if (std::isnan(min) || std::isnan(max)) return {0.0, 1.0};
  if (std::isinf(min)) min = std::copysign(kInfinityCut, min);
  if (std::isinf(max)) max = std::copysign(kInfinityCut, max);
  if (min > max) std::swap(min, max);
  const double middle = min / 2 + max / 2;
  const double half = max / 2 - min / 2;
  if (half * 2 <= std::fabs(middle) * 1e-12 || half < kLeastWidth / 2) {
    double widen = std::fabs(middle) * 0.1;
    if (widen < kLeastWidth) widen = 1.0;
    return {std::max(middle - widen, -kLargest), std::min(middle + widen, kLargest)};
  }
  return {min, max};
}

Ticks ComputeTicks(double min, double max, double pixelLength, double minPixelsPerStep) {
  if (!(pixelLength >= 1.0) || !std::isfinite(min) || !std::isfinite(max) || !(max > min)) {
    return {};
  }
  if (std::isfinite(max - min)) return TicksOfFiniteWidth(min, max, pixelLength, minPixelsPerStep);
  // Wider than the largest double: ticks of the range a tenth as large, scaled back, which
  // keeps the steps at 1, 2, 2.5 or 5 times a power of ten.
  Ticks tenth = TicksOfFiniteWidth(min / 10, max / 10, pixelLength, minPixelsPerStep);
  Ticks ticks;
  ticks.Step = tenth.Step * 10;
  auto scaled = [&](const std::vector<double>& from, std::vector<double>& to) {
    for (double v : from) {
      const double s = v * 10;
      if (s >= min && s <= max) to.push_back(s);
    }
  };
  scaled(tenth.Major, ticks.Major);
  scaled(tenth.Minor, ticks.Minor);
  if (!std::isfinite(ticks.Step)) return {};
  return ticks;
}

}  // namespace chart

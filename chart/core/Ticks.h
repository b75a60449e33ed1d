// Axis ranges and tick positions, independent of any drawing.
#pragma once

#include <vector>

namespace chart {

struct ValueRange {
  double Min = 0;
  double Max = 1;
};

// Half the width of a range. Unlike Max - Min it is finite for every finite range, also one
// from -1e308 to 1e308, so mappings are written with it.
inline double HalfSpan(const ValueRange& r) { return r.Max / 2 - r.Min / 2; }

// Pixels per unit when the range covers `pixels`; the same number as pixels / (Max - Min)
// wherever that is finite.
inline double PixelsPerUnit(const ValueRange& r, double pixels) {
  return (pixels / 2) / HalfSpan(r);
}

// Makes a range drawable: NaN ends give 0..1; infinite ends are cut to +-1e300; reversed ends
// are swapped; a flat range (width not above 1e-12 of its magnitude, or below kLeastWidth) is
// widened by 10 % of its value on each side (inside the finite doubles), or by 1 where that is
// below kLeastWidth (at or next to 0). Finite ends are kept however large, so every point of a
// series lies inside its automatic range.
constexpr double kLeastWidth = 1e-290;
ValueRange NormalizeRange(double min, double max);

struct Ticks {
  double Step = 0;            // distance between major ticks, 0 when there are none
  std::vector<double> Major;  // origin + i * Step for integer i, inside [min, max]
  std::vector<double> Minor;  // between and beside the major ticks, inside [min, max]
};

constexpr int kMaxMajorTicks = 100;

// Major step: the first of {1, 2, 2.5, 5} * 10^k whose pixel distance over `pixelLength` is at
// least `minPixelsPerStep`, enlarged further while more than kMaxMajorTicks would fit. Values
// within 1e-9 of a step from zero are exactly 0. An unusable range or length gives no ticks.
// Only exact IEEE arithmetic decides the step, so every platform gets the same ticks.
Ticks ComputeTicks(double min, double max, double pixelLength, double minPixelsPerStep);

}  // namespace chart

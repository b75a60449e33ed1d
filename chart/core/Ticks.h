// Axis ranges and tick positions, independent of any drawing.
#pragma once

#include <vector>

namespace chart {

struct ValueRange {
  double Min = 0;
  double Max = 1;
};

// Makes a range drawable: NaN ends give 0..1; infinite ends are cut to +-1e300 (so Max - Min
// stays finite); reversed ends are swapped; a flat range (width not above 1e-12 of its
// magnitude) is widened symmetrically by 10 % of its value, or by 1 around 0.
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
Ticks ComputeTicks(double min, double max, double pixelLength, double minPixelsPerStep);

}  // namespace chart

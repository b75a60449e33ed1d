// Where everything of a chart goes for one drawing size, as a value: what the painters, the
// readout and hit-testing read. LayOut (LayOut.h) makes it from a model and a view state.
#pragma once

#include <string>
#include <vector>

#include "chart/core/Geometry.h"
#include "chart/core/Series.h"
#include "chart/core/Ticks.h"

namespace chart {

struct AxisLayout {
  ValueRange Range;
  chart::Ticks Ticks;
  std::vector<std::string> Labels;  // one per major tick
  int LabelsSize = 0;               // pixels across the axis kept for the labels
  int TitleSize = 0;                // pixels across the axis kept for the title
};

struct LegendEntry {
  int SeriesIndex = 0;
  Rect Swatch;
  Point TextAt;  // top-left corner of the entry text
};

// The pixel of a value along one axis with the scale worked out once, for the paths that map
// every point (the same value, to the last bit, as ChartLayout's XPixel and YPixelOn).
struct PixelMap {
  double Origin, HalfMin, Factor, Sign;
  double operator()(double v) const { return Origin + Sign * ((v / 2 - HalfMin) * Factor); }
};

// Where everything goes for one drawing size; the mapping helpers use PlotRect and the ranges.
struct ChartLayout {
  chart::Size Size;
  Rect TitleRect;
  Rect PlotRect;    // the plotting area; the axis lines lie just outside it
  Rect LegendRect;  // empty when the legend shows nothing
  std::vector<LegendEntry> Entries;
  AxisLayout Left;
  AxisLayout Bottom;
  AxisLayout Right;         // meaningful when RightShown
  bool RightShown = false;  // some active series is drawn against the right axis

  // Pixel of a value (not rounded) and value of a pixel; the ends of a range map to the first
  // and last pixel row or column of the plotting area.
  double XPixel(double x) const;
  double YPixel(double y) const;
  double XValue(double pixel) const;
  double YValue(double pixel) const;
  // The same for the value axis a series is drawn against.
  double YPixelOn(ValueAxis axis, double y) const;
  double YValueOn(ValueAxis axis, double pixel) const;
  PixelMap XMap() const;
  PixelMap YMapOn(ValueAxis axis) const;
  const AxisLayout& ValueAxisLayout(ValueAxis axis) const {
    return axis == ValueAxis::Right ? Right : Left;
  }
};

}  // namespace chart

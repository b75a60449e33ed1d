// Reading values off the chart under the mouse: the samples nearest a pixel column and where the
// box that shows them goes. Pure geometry on the chart's last layout; the window draws the cursor
// line and the box over its back buffer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/core/ChartLayout.h"
#include "chart/core/ChartModel.h"
#include "forms/core/NumberFormat.h"

namespace chart {

// Index of the sample nearest to `t` among the finite times of `xs` (x-ordered), the earlier of
// two equally near and the first of equal times; npos without a finite time.
std::size_t NearestSample(const std::vector<double>& xs, double t);

struct ReadoutValue {
  int SeriesIndex = 0;
  std::string Title;  // the series' legend text
  double Time = 0;    // the sample's own time
  double Value = 0;   // NaN where the sample has no value
  Point At;           // the sample's pixel (rounded; may lie outside the plotting area; the
                      // plot's top row for a sample without value)
  // What tells this sample from its neighbours: the distance in time to the nearer one (0
  // without one), and the value of one pixel row on the series' value axis.
  double TimeResolution = 0;
  double ValueResolution = 0;
};

struct Readout {
  double Time = 0;                   // the time at the cursor's pixel column
  double TimeResolution = 0;         // the time of one pixel column
  int Column = 0;                    // that column
  std::vector<ReadoutValue> Values;  // per active series with samples, in series order
  bool SameTime = true;              // every value's sample has the same time
};

// The readout for pixel column `x` of `layout` (the chart's last Draw of `model`): for each
// active series its sample nearest in time to the column's time (the earlier of two equally
// near). Nothing when `x` lies outside the plotting area.
std::optional<Readout> ReadoutAt(const ChartModel& model, const ChartLayout& layout, int x);

// The box's lines: "<timeLabel> <time> <timeUnit>", then "title: value" per series, with the
// sample's own time in brackets when the samples' times differ ("t = 4,660 s", "S [N]: 10 636
// (t = 4,661 s)"). Numbers as the list of extremes writes them (regional separators, grouped;
// forms::FloatToStrResolved) with the decimals that tell neighbouring samples apart: a time to its
// distance from the next sample (the cursor's time to a pixel column), a value to one pixel row of
// its axis; a missing value is "—". An empty unit leaves the time bare.
std::vector<std::string> ReadoutLines(const Readout& readout, const std::string& timeLabel,
                                      const std::string& timeUnit,
                                      const forms::FormatSettings& settings);

// Pixels between the cursor point and the readout box.
constexpr int kReadoutOffset = 12;

// Where a box of `box` pixels goes for the cursor point `cursor`: below and right of it, moved
// to the other side of the cursor where `bounds` (the chart) end, and kept inside `bounds`. It
// never covers the cursor point unless the box is larger than `bounds` allows (wider than
// either side of the cursor and taller than either side too).
Rect PlaceReadoutBox(Size box, Point cursor, const Rect& bounds);

}  // namespace chart

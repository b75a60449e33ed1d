// Draws a series' line into the plotting area.
#pragma once

#include <functional>
#include <vector>

#include "chart/core/ChartLayout.h"
#include "chart/core/Surface.h"
#include "chart/core/ValueBlocks.h"

namespace chart {

// Columns: where points are denser than pixel columns, each column's index range is found by
// binary search on x and its first, least, greatest and last y by a plain scan, so the cost
// grows with the columns, not the points. EveryPoint feeds each point on its own; both draw
// the same pixels (tests compare them). With `blocks`, which gives the blocks of `ys` (or null),
// a column takes the extremes of its whole blocks from there: the same pixels again, from a
// fraction of the reads. It is asked only when the range shown holds ValueBlocks::kLeastValues
// points or more, so a view of a few points never pays for making them.
enum class Decimation { Columns, EveryPoint };

// The slice of the x-ordered points inside the time range, with one point beyond each end moved
// along its segment onto the range's edge, drawn against the value axis `axis` in `color`.
void PaintSeriesLine(Surface& surface, const ChartLayout& layout, const std::vector<double>& xs,
                     const std::vector<double>& ys, ValueAxis axis, Color color,
                     Decimation decimation = Decimation::Columns,
                     const std::function<const ValueBlocks*()>& blocks = {});

}  // namespace chart

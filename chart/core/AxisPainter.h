// One painter for an axis on any side of the plotting area: its ticks, labels, title and grid.
#pragma once

#include "chart/core/Axis.h"
#include "chart/core/ChartLayout.h"
#include "chart/core/Surface.h"

namespace chart {

enum class AxisSide { Left, Bottom, Right };

// Ticks (outside, inside and minor), labels and title of `axis` laid out as `a`.
void PaintAxis(Surface& surface, const Axis& axis, const AxisLayout& a, AxisSide side,
               const ChartLayout& layout);
// Dotted lines across the plotting area at the major ticks, when the axis asks for them.
void PaintGrid(Surface& surface, const Axis& axis, const AxisLayout& a, AxisSide side,
               const ChartLayout& layout);

}  // namespace chart

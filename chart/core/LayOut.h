// Where everything of a chart goes for one drawing size: the layout of a model as a view state
// shows it, and the axis ranges it draws with.
#pragma once

#include "chart/core/ChartLayout.h"
#include "chart/core/ChartModel.h"
#include "chart/core/ChartView.h"
#include "chart/core/Surface.h"
#include "chart/core/Ticks.h"

namespace chart {

// The axis ranges automatic scaling (over the page shown) or the fixed ranges give (normalized).
ValueRange BottomRange(const ChartModel& model, const ShownView& view);
ValueRange LeftRange(const ChartModel& model, const ShownView& view);
ValueRange RightRange(const ChartModel& model, const ShownView& view);

// Title, legend, axes and plotting area for a drawing of `size` on `surface` (for its text
// metrics).
ChartLayout LayOut(const ChartModel& model, const ShownView& view, Surface& surface,
                   chart::Size size);

}  // namespace chart

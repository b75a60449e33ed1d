// The shown part of a chart's data as text for a spreadsheet.
#pragma once

#include <string>

#include "chart/core/Chart.h"
#include "forms/core/NumberFormat.h"

namespace chart {

// Tab-separated lines ending in CR LF: a header with `timeTitle` and then the legend text of
// each active series; one row per sample time inside the chart's time range (BottomRange), the
// time first and then each active series' value at that time, empty where a series has no
// sample there (or a NaN value). A series with several samples at one time fills as many rows.
// Numbers in `settings`' decimal separator with up to 15 significant digits and no grouping.
std::string ShownDataText(const Chart& chart, const std::string& timeTitle,
                          const forms::FormatSettings& settings);

}  // namespace chart

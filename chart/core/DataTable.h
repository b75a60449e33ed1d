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

// What a data file holds: the active series inside the chart's time range (as ShownDataText),
// or every series with all its samples.
enum class DataRange { Shown, WholeRun };

// The same table as a CSV file in the user's regional format: fields separated by ';' where the
// decimal separator is a comma (as a spreadsheet with such settings writes them), otherwise by
// ','; a field holding the separator, a quote or a line break is quoted ("" for a quote). Each
// value is written in the fewest digits that read back as exactly that value (the decimal
// separator of `settings`, no grouping, an exponent where shorter: "1e-07"); a NaN or infinite
// value leaves its field empty. Lines end in CR LF.
std::string DataCsv(const Chart& chart, const std::string& timeTitle, DataRange range,
                    const forms::FormatSettings& settings);

}  // namespace chart

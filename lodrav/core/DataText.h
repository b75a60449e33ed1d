// The shown stretch of a chart's active series as tab-separated text for a spreadsheet: a header
// of the series' titles with the time first, then one row per sample time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "forms/core/NumberFormat.h"

namespace lodrav {

// One series in time order (not owned).
struct DataColumn {
  std::string Title;
  const double* Time = nullptr;
  const double* Value = nullptr;
  std::size_t Count = 0;
};

// Rows for the sample times from `from` to `to` (both included), ascending; a series without a
// sample at a row's time leaves its cell empty, and a time a series holds twice gives two rows.
// Numbers carry the regional decimal separator and no grouping; lines end with "\r\n".
std::string DataTable(const std::string& timeTitle, const std::vector<DataColumn>& columns,
                      double from, double to,
                      const forms::FormatSettings& settings = forms::DefaultFormatSettings());

}  // namespace lodrav

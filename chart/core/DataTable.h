// The shown part of a chart's data as text for a spreadsheet.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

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

// The text of ShownDataText in parts that can be written at the same time, by several threads:
// the header, then Count() parts of rows (at most `parts`, and none of fewer than 10 000 rows but
// the one of a short table), about equally long, which joined in order are the rest of the text.
// The chart is read when the parts are made (its series settled); it must not change while parts
// are written, and Part only reads.
class ShownDataParts {
 public:
  ShownDataParts(const Chart& chart, const std::string& timeTitle,
                 const forms::FormatSettings& settings, std::size_t parts);
  const std::string& Header() const { return header_; }
  std::size_t Count() const;
  // The rows of part k (0 to Count() - 1).
  std::string Part(std::size_t k) const;

 private:
  struct Layout;
  std::string header_;
  std::shared_ptr<const Layout> layout_;
  std::vector<double> starts_;  // the time each part after the first begins at
};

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

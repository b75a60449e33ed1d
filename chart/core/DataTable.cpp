#include "chart/core/DataTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace chart {

namespace {

struct Column {
  const std::vector<double>* Xs;
  const std::vector<double>* Ys;
  std::size_t At, End;
};

}  // namespace

std::string ShownDataText(const Chart& chart, const std::string& timeTitle,
                          const forms::FormatSettings& settings) {
  const ValueRange shown = chart.BottomRange();
  std::string text = timeTitle;
  std::vector<Column> columns;
  for (int i = 0; i < chart.SeriesCount(); ++i) {
    const Series& s = chart.Series(i);
    if (!s.Active()) continue;
    text += '\t';
    text += s.LegendText();
    const std::vector<double>& xs = s.XValues();
    const auto from = std::lower_bound(xs.begin(), xs.end(), shown.Min, XLess);
    const auto to = std::upper_bound(from, xs.end(), shown.Max, XLess);
    columns.push_back({&xs, &s.YValues(), static_cast<std::size_t>(from - xs.begin()),
                       static_cast<std::size_t>(to - xs.begin())});
  }
  text += "\r\n";
  // About 18 characters a number: one allocation for the usual table.
  std::size_t rows = 0;
  for (const Column& c : columns) rows = std::max(rows, c.End - c.At);
  text.reserve(text.size() + rows * (columns.size() + 1) * 18);
  for (;;) {
    // The least time any series has left makes the next row.
    bool any = false;
    double t = 0;
    for (const Column& c : columns) {
      if (c.At == c.End) continue;
      const double x = (*c.Xs)[c.At];
      if (!any || x < t) t = x;
      any = true;
    }
    if (!any) break;
    forms::AppendFloatToStrGeneral(text, t, 15, settings);
    for (Column& c : columns) {
      text += '\t';
      if (c.At == c.End || (*c.Xs)[c.At] != t) continue;
      const double y = (*c.Ys)[c.At++];
      if (!std::isnan(y)) forms::AppendFloatToStrGeneral(text, y, 15, settings);
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace chart

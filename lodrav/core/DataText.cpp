/*
 * Merges several time-ordered series into one table without copying them. Each column has a cursor
 * to its next unread sample; each pass finds the earliest time under the cursors, writes it as a
 * row and advances the columns that have it.
 */
#include "lodrav/core/DataText.h"

#include <algorithm>

namespace lodrav {

namespace {

std::string Number(double value, const forms::FormatSettings& regional) {
  forms::FormatSettings settings = regional;
  settings.ThousandSeparator = 0;
  return forms::FloatToStrF(value, forms::FloatFormat::General, 15, 0, settings);
}

}  // namespace

std::string DataTable(const std::string& timeTitle, const std::vector<DataColumn>& columns,
                      double from, double to, const forms::FormatSettings& settings) {
  std::string text = timeTitle;
  for (const DataColumn& c : columns) text += "\t" + c.Title;
  text += "\r\n";
  std::vector<std::size_t> next(columns.size(), 0);
  for (;;) {
    // The earliest time any column has next within the range.
    bool any = false;
    double t = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const DataColumn& c = columns[i];
      // Samples before the range, and times that are no number, give no row.
      while (next[i] < c.Count && !(c.Time[next[i]] >= from)) ++next[i];
      if (next[i] < c.Count && c.Time[next[i]] <= to) {
        t = any ? std::min(t, c.Time[next[i]]) : c.Time[next[i]];
        any = true;
      }
    }
    if (!any) break;
    text += Number(t, settings);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      text += "\t";
      const DataColumn& c = columns[i];
      // Exact comparison works because t was copied from one of these samples, so at least one
      // cursor advances per pass. Times {0, 1} and {0, 0.5} give rows 0, 0.5 and 1, with an empty
      // first cell at 0.5.
      if (next[i] < c.Count && c.Time[next[i]] == t) text += Number(c.Value[next[i]++], settings);
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace lodrav

#include "chart/core/DataTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

namespace chart {

namespace {

std::string Number(double v, const forms::FormatSettings& settings) {
  return forms::FloatToStrF(v, forms::FloatFormat::General, 15, 0, settings);
}

struct Column {
  const std::vector<double>* Xs;
  const std::vector<double>* Ys;
  std::size_t At, End;
};

// How a table writes its fields.
struct TableFormat {
  char Separator;
  std::function<void(std::string&, double)> Value;  // appends a finite or NaN value
  std::function<void(std::string&, const std::string&)> Name;
};

std::string Table(const Chart& chart, const std::string& timeTitle, DataRange range,
                  const TableFormat& format) {
  const ValueRange shown = chart.BottomRange();
  std::string text;
  format.Name(text, timeTitle);
  std::vector<Column> columns;
  for (int i = 0; i < chart.SeriesCount(); ++i) {
    const Series& s = chart.Series(i);
    if (range == DataRange::Shown && !s.Active()) continue;
    text += format.Separator;
    format.Name(text, s.LegendText());
    const std::vector<double>& xs = s.XValues();
    auto from = xs.begin(), to = xs.end();
    if (range == DataRange::Shown) {
      from = std::lower_bound(xs.begin(), xs.end(), shown.Min, XLess);
      to = std::upper_bound(from, xs.end(), shown.Max, XLess);
    }
    columns.push_back({&xs, &s.YValues(), static_cast<std::size_t>(from - xs.begin()),
                       static_cast<std::size_t>(to - xs.begin())});
  }
  text += "\r\n";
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
    format.Value(text, t);
    for (Column& c : columns) {
      text += format.Separator;
      if (c.At == c.End || (*c.Xs)[c.At] != t) continue;
      const double y = (*c.Ys)[c.At++];
      if (!std::isnan(y)) format.Value(text, y);
    }
    text += "\r\n";
  }
  return text;
}

void AppendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The shortest digits that read back as `v`, with the regional decimal separator.
void AppendRoundTrip(std::string& text, double v, char32_t decimalSeparator) {
  if (!std::isfinite(v)) return;
  char digits[32];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, v);
  for (const char* c = digits; c != written.ptr; ++c) {
    if (*c == '.')
      AppendUtf8(text, decimalSeparator);
    else
      text += *c;
  }
}

void AppendCsvField(std::string& text, const std::string& field, char separator) {
  if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) {
    text += field;
    return;
  }
  text += '"';
  for (char c : field) {
    if (c == '"') text += '"';
    text += c;
  }
  text += '"';
}

}  // namespace

std::string ShownDataText(const Chart& chart, const std::string& timeTitle,
                          const forms::FormatSettings& settings) {
  TableFormat format{'\t', [&](std::string& text, double v) { text += Number(v, settings); },
                     [](std::string& text, const std::string& name) { text += name; }};
  return Table(chart, timeTitle, DataRange::Shown, format);
}

std::string DataCsv(const Chart& chart, const std::string& timeTitle, DataRange range,
                    const forms::FormatSettings& settings) {
  const char separator = settings.DecimalSeparator == U',' ? ';' : ',';
  TableFormat format{
      separator,
      [&](std::string& text, double v) { AppendRoundTrip(text, v, settings.DecimalSeparator); },
      [separator](std::string& text, const std::string& name) {
        AppendCsvField(text, name, separator);
      }};
  return Table(chart, timeTitle, range, format);
}

}  // namespace chart

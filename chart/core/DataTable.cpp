#include "chart/core/DataTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace chart {

namespace {

// Points into the series' own vectors, so the chart must not change while the text is built. At
// moves up to End, which is exclusive.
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

// The header and the columns of a table: each series taken, with the index range of its
// samples that the table holds.
std::vector<Column> Columns(const Chart& chart, const std::string& timeTitle, DataRange range,
                            const TableFormat& format, std::string& header) {
  const ValueRange shown = chart.BottomRange();
  format.Name(header, timeTitle);
  std::vector<Column> columns;
  for (int i = 0; i < chart.SeriesCount(); ++i) {
    const Series& s = chart.Series(i);
    if (range == DataRange::Shown && !s.Active()) continue;
    header += format.Separator;
    format.Name(header, s.LegendText());
    const std::vector<double>& xs = s.XValues();
    auto from = xs.begin(), to = xs.end();
    if (range == DataRange::Shown) {
      from = std::lower_bound(xs.begin(), xs.end(), shown.Min, XLess);
      to = std::upper_bound(from, xs.end(), shown.Max, XLess);
    }
    columns.push_back({&xs, &s.YValues(), static_cast<std::size_t>(from - xs.begin()),
                       static_cast<std::size_t>(to - xs.begin())});
  }
  header += "\r\n";
  return columns;
}

// Appends the rows of `columns` from their At to their End.
void AppendRows(std::vector<Column> columns, const TableFormat& format, std::string& text) {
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
    format.Value(text, t);
    for (Column& c : columns) {
      text += format.Separator;
      if (c.At == c.End || (*c.Xs)[c.At] != t) continue;
      const double y = (*c.Ys)[c.At++];
      if (!std::isnan(y)) format.Value(text, y);
    }
    text += "\r\n";
  }
}

std::string Table(const Chart& chart, const std::string& timeTitle, DataRange range,
                  const TableFormat& format) {
  std::string text;
  const std::vector<Column> columns = Columns(chart, timeTitle, range, format, text);
  AppendRows(columns, format, text);
  return text;
}

TableFormat ShownFormat(const forms::FormatSettings& settings) {
  return {'\t',
          [settings](std::string& text, double v) {
            forms::AppendFloatToStrGeneral(text, v, 15, settings);
          },
          [](std::string& text, const std::string& name) { text += name; }};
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
  return Table(chart, timeTitle, DataRange::Shown, ShownFormat(settings));
}

struct ShownDataParts::Layout {
  TableFormat Format;
  std::vector<Column> Columns;
};

ShownDataParts::ShownDataParts(const Chart& chart, const std::string& timeTitle,
                               const forms::FormatSettings& settings, std::size_t parts)
    : layout_(nullptr) {
  auto layout = std::make_shared<Layout>();
  layout->Format = ShownFormat(settings);
  layout->Columns = Columns(chart, timeTitle, DataRange::Shown, layout->Format, header_);
  layout_ = layout;
  // The parts begin at times of the longest column, about equally far apart in its samples.
  const Column* longest = nullptr;
  for (const Column& c : layout->Columns)
    if (!longest || c.End - c.At > longest->End - longest->At) longest = &c;
  const std::size_t samples = longest ? longest->End - longest->At : 0;
  // A part of fewer rows is not worth a thread.
  constexpr std::size_t kLeastRows = 10000;
  parts = std::max<std::size_t>(1, std::min(parts, samples / kLeastRows));
  for (std::size_t k = 1; k < parts; ++k) {
    const double t = (*longest->Xs)[longest->At + samples * k / parts];
    if (!std::isnan(t) && (starts_.empty() || XLess(starts_.back(), t))) starts_.push_back(t);
  }
}

std::size_t ShownDataParts::Count() const { return starts_.size() + 1; }

std::string ShownDataParts::Part(std::size_t k) const {
  // A row holds the samples of one time, and every sample before a time comes before its rows:
  // the rows of the times from starts_[k - 1] to before starts_[k] are those the whole table
  // writes for them.
  std::vector<Column> columns = layout_->Columns;
  for (Column& c : columns) {
    const auto xs = c.Xs->begin();
    if (k > 0)
      c.At = static_cast<std::size_t>(
          std::lower_bound(xs + c.At, xs + c.End, starts_[k - 1], XLess) - xs);
    if (k < starts_.size())
      c.End =
          static_cast<std::size_t>(std::lower_bound(xs + c.At, xs + c.End, starts_[k], XLess) - xs);
  }
  std::string text;
  AppendRows(std::move(columns), layout_->Format, text);
  return text;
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

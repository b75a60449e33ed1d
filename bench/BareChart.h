// What both benchmarks share: the test run (three curves that all move), the bare way to draw a
// dense series, one binary search per pixel column and a scan of its values, and the bare text
// of the shown data.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

#include "chart/core/Chart.h"

namespace bench {

// Sample i of a run: time in seconds from `t0`, the two velocities and the link force.
inline double RunTime(int i, double t0 = 0) { return t0 + i * 1e-3; }
inline double Curve(int quantity, double t) {
  switch (quantity) {
    case 0:
      return std::cos(t * 3);
    case 1:
      return std::sin(t * 5);
    default:
      return 2e4 + 1e3 * std::sin(t * 40);
  }
}

// The plotting area and the ranges shown in it, as the chart lays them out.
struct View {
  int Left, Top, Width, Height;
  double XMin, XMax, YMin, YMax;
};

// The view of the left axis in `layout`.
inline View ViewOf(const chart::ChartLayout& layout) {
  const chart::Rect& plot = layout.PlotRect;
  return {plot.Left,
          plot.Top,
          plot.Width(),
          plot.Height(),
          layout.Bottom.Range.Min,
          layout.Bottom.Range.Max,
          layout.Left.Range.Min,
          layout.Left.Range.Max};
}

// Gives `emit(x, y)` the pixels of the decimated polyline of the points (xs[i], ys[i]) in `view`:
// for every pixel column the index range of the points whose x falls into it (found by binary
// search) and its first, greatest, least and last value, which draws the pixels every point would
// draw.
template <class Emit>
void MinMaxColumns(const double* xs, const double* ys, std::size_t n, const View& view,
                   Emit&& emit) {
  const double xScale = (view.Width - 1) / (view.XMax - view.XMin);
  const double yScale = (view.Height - 1) / (view.YMax - view.YMin);
  const double* const end = xs + n;
  const double* at = std::lower_bound(xs, end, view.XMin - 0.5 / xScale);
  auto row = [&](double y) {
    return static_cast<int>(std::lround(view.Top + (view.YMax - y) * yScale));
  };
  for (int column = 0; column < view.Width && at != end; ++column) {
    const double upTo = view.XMin + (column + 0.5) / xScale;
    const double* next = std::lower_bound(at, end, upTo);
    if (next == at) continue;
    const std::size_t from = static_cast<std::size_t>(at - xs);
    const std::size_t to = static_cast<std::size_t>(next - xs);
    double least = ys[from], greatest = ys[from];
    for (std::size_t k = from + 1; k < to; ++k) {
      least = std::min(least, ys[k]);
      greatest = std::max(greatest, ys[k]);
    }
    const int x = view.Left + column;
    emit(x, row(ys[from]));
    if (to - from > 1) {
      emit(x, row(greatest));
      emit(x, row(least));
      emit(x, row(ys[to - 1]));
    }
    at = next;
  }
}

// A number as the data table writes it with a point: 15 significant digits, "1.5E-7"; given to
// `put(first, last)` in pieces of ASCII text.
template <class Put>
void PutBare(double v, Put&& put) {
  char buffer[40];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15).ptr;
  char* e = std::find(buffer, end, 'e');
  put(buffer, e);
  if (e == end) return;
  int exponent = 0;
  std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
  char digits[8] = {'E'};
  put(digits, std::to_chars(digits + 1, digits + sizeof digits, exponent).ptr);
}

// The header line of the text "Kopiuj dane" makes of a chart: the time's title and the legend
// texts (UTF-8).
inline std::string BareHeader(const chart::Chart& c) {
  std::string text = "t [s]";
  for (int q = 0; q < c.SeriesCount(); ++q) text += "\t" + c.Series(q).LegendText();
  return text + "\r\n";
}

// Its rows, for a chart whose series share their times, all shown: a row per sample (those from
// `from` to before `to`), given to `put(first, last)` in pieces of ASCII text.
template <class Put>
void PutBareRows(const chart::Chart& c, Put&& put, std::size_t from = 0,
                 std::size_t to = static_cast<std::size_t>(-1)) {
  static const char kTab[] = "\t", kEnd[] = "\r\n";
  const std::vector<double>& xs = c.Series(0).XValues();
  for (std::size_t i = from; i < std::min(to, xs.size()); ++i) {
    PutBare(xs[i], put);
    for (int q = 0; q < c.SeriesCount(); ++q) {
      put(kTab, kTab + 1);
      PutBare(c.Series(q).YValues()[i], put);
    }
    put(kEnd, kEnd + 2);
  }
}

// The whole text with a point for the decimal separator: the header, then the rows.
inline std::string BareTable(const chart::Chart& c) {
  std::string text = BareHeader(c);
  PutBareRows(c, [&text](const char* first, const char* last) { text.append(first, last); });
  return text;
}

}  // namespace bench

#include "chart/core/Readout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/core/LinePath.h"

namespace chart {

std::size_t NearestSample(const std::vector<double>& xs, double t) {
  // NaN times sort last and infinite ones lie at the ends; only finite ones are read.
  const auto finiteBegin =
      std::upper_bound(xs.begin(), xs.end(), -std::numeric_limits<double>::infinity(), XLess);
  const auto finiteEnd =
      std::lower_bound(finiteBegin, xs.end(), std::numeric_limits<double>::infinity(), XLess);
  if (finiteBegin == finiteEnd) return std::string::npos;
  const auto after = std::lower_bound(finiteBegin, finiteEnd, t, XLess);
  auto nearest = after;
  if (after == finiteEnd || (after != finiteBegin && t - *(after - 1) <= *after - t)) {
    // The earlier of two equally near.
    nearest = after - 1;
  }
  // Among equal times the first.
  nearest = std::lower_bound(finiteBegin, nearest, *nearest, XLess);
  return static_cast<std::size_t>(nearest - xs.begin());
}

namespace {

int Rounded(double pixel) {
  constexpr double kFar = 1e9;  // off-screen samples keep a usable coordinate
  return static_cast<int>(RoundHalfAway(std::clamp(pixel, -kFar, kFar)));
}

std::string Number(double v, const forms::FormatSettings& settings) {
  if (std::isnan(v)) return "\xE2\x80\x94";  // an em dash
  return forms::FloatToStrF(v, forms::FloatFormat::General, 6, 0, settings);
}

}  // namespace

std::optional<Readout> ReadoutAt(const ChartModel& model, const ChartLayout& layout, int x) {
  const Rect& plot = layout.PlotRect;
  if (x < plot.Left || x >= plot.Right) return std::nullopt;
  Readout readout;
  readout.Column = x;
  readout.Time = layout.XValue(x);
  for (int i = 0; i < model.SeriesCount(); ++i) {
    const Series& s = model.Series(i);
    if (!s.Active()) continue;
    const std::vector<double>& xs = s.XValues();
    const std::size_t at = NearestSample(xs, readout.Time);
    if (at == std::string::npos) continue;
    ReadoutValue v;
    v.SeriesIndex = i;
    v.Title = s.LegendText();
    v.Time = xs[at];
    v.Value = s.YValues()[at];
    v.At = {Rounded(layout.XPixel(v.Time)),
            std::isnan(v.Value) ? plot.Top : Rounded(layout.YPixelOn(s.ValueAxis(), v.Value))};
    if (!readout.Values.empty() && v.Time != readout.Values.front().Time) {
      readout.SameTime = false;
    }
    readout.Values.push_back(std::move(v));
  }
  return readout;
}

std::vector<std::string> ReadoutLines(const Readout& readout, const std::string& timeLabel,
                                      const forms::FormatSettings& settings) {
  std::vector<std::string> lines;
  const double time =
      readout.SameTime && !readout.Values.empty() ? readout.Values.front().Time : readout.Time;
  lines.push_back(timeLabel + " " + Number(time, settings));
  for (const ReadoutValue& v : readout.Values) {
    std::string line = v.Title + ": " + Number(v.Value, settings);
    if (!readout.SameTime) line += " (" + timeLabel + " " + Number(v.Time, settings) + ")";
    lines.push_back(std::move(line));
  }
  return lines;
}

Rect PlaceReadoutBox(Size box, Point cursor, const Rect& bounds) {
  const int w = box.Width, h = box.Height;
  // A side of the cursor where the box fits in full, preferring the first.
  auto side = [](int at, int size, int low, int high, bool& fits) {
    const int after = at + kReadoutOffset, before = at - kReadoutOffset - size;
    fits = true;
    if (after + size <= high) return after;
    if (before >= low) return before;
    fits = false;
    return std::max(low, std::min(after, high - size));
  };
  bool fitsX = false, fitsY = false;
  const int left = side(cursor.X, w, bounds.Left, bounds.Right, fitsX);
  int top = side(cursor.Y, h, bounds.Top, bounds.Bottom, fitsY);
  if (fitsX) {
    // Beside the cursor, so any height works: keep the preferred one inside the bounds.
    top = std::max(bounds.Top, std::min(cursor.Y + kReadoutOffset, bounds.Bottom - h));
  }
  return {left, top, left + w, top + h};
}

}  // namespace chart

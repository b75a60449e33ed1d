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

std::string Number(double v, double resolution, const forms::FormatSettings& settings) {
  if (std::isnan(v)) return "\xE2\x80\x94";  // an em dash
  return forms::FloatToStrResolved(v, resolution, settings);
}

// The distance from sample `at` to the nearer of its neighbours with finite, other times.
double Spacing(const std::vector<double>& xs, std::size_t at) {
  double spacing = 0;
  auto consider = [&](std::size_t i) {
    const double d = std::fabs(xs[i] - xs[at]);
    if (std::isfinite(d) && d > 0 && (spacing == 0 || d < spacing)) spacing = d;
  };
  for (std::size_t i = at; i-- > 0;) {
    if (xs[i] != xs[at]) {
      consider(i);
      break;
    }
  }
  for (std::size_t i = at + 1; i < xs.size(); ++i) {
    if (xs[i] != xs[at]) {
      consider(i);
      break;
    }
  }
  return spacing;
}

// The value of one pixel along a range that covers `pixels` rows or columns, end to end.
double PerPixel(const ValueRange& range, int pixels) {
  if (pixels < 2) return 0;
  return HalfSpan(range) / ((pixels - 1) / 2.0);
}

}  // namespace

std::optional<Readout> ReadoutAt(const ChartModel& model, const ChartLayout& layout, int x) {
  const Rect& plot = layout.PlotRect;
  if (x < plot.Left || x >= plot.Right) return std::nullopt;
  Readout readout;
  readout.Column = x;
  readout.Time = layout.XValue(x);
  readout.TimeResolution = PerPixel(layout.Bottom.Range, plot.Width());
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
    v.TimeResolution = Spacing(xs, at);
    v.ValueResolution = PerPixel(layout.ValueAxisLayout(s.ValueAxis()).Range, plot.Height());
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
                                      const std::string& timeUnit,
                                      const forms::FormatSettings& settings) {
  auto timeText = [&](double time, double resolution) {
    std::string text = timeLabel + " " + Number(time, resolution, settings);
    return timeUnit.empty() ? text : text + " " + timeUnit;
  };
  std::vector<std::string> lines;
  if (readout.SameTime && !readout.Values.empty()) {
    const ReadoutValue& first = readout.Values.front();
    lines.push_back(timeText(first.Time, first.TimeResolution));
  } else {
    lines.push_back(timeText(readout.Time, readout.TimeResolution));
  }
  for (const ReadoutValue& v : readout.Values) {
    std::string line = v.Title + ": " + Number(v.Value, v.ValueResolution, settings);
    if (!readout.SameTime) line += " (" + timeText(v.Time, v.TimeResolution) + ")";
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

#include "chart/core/AxisPainter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "chart/core/AxisText.h"
#include "chart/core/LinePath.h"

namespace chart {

namespace {

constexpr Color kGridColor = clGray;

// Where an axis lies: the axis line's coordinate across the axis and the direction away from
// the plotting area.
struct Placement {
  bool Vertical;
  int Line;
  int Out;
};

Placement PlacementOf(AxisSide side, const Rect& plot) {
  switch (side) {
    case AxisSide::Left:
      return {true, plot.Left - 1, -1};
    case AxisSide::Right:
      return {true, plot.Right, 1};
    case AxisSide::Bottom:
      break;
  }
  return {false, plot.Bottom, 1};
}

double PixelAlong(const ChartLayout& layout, AxisSide side, double v) {
  switch (side) {
    case AxisSide::Left:
      return layout.YPixelOn(ValueAxis::Left, v);
    case AxisSide::Right:
      return layout.YPixelOn(ValueAxis::Right, v);
    case AxisSide::Bottom:
      break;
  }
  return layout.XPixel(v);
}

int Along(const ChartLayout& layout, AxisSide side, double v) {
  return static_cast<int>(RoundHalfAway(PixelAlong(layout, side, v)));
}

// A tick of `length` pixels at `along`, outside the axis line or (inside) within the plot.
Rect Tick(const Placement& p, int along, int length, bool inside) {
  const int direction = inside ? -p.Out : p.Out;
  const int a = p.Line + direction, b = p.Line + direction * length;
  const int lo = std::min(a, b), hi = std::max(a, b) + 1;
  if (p.Vertical) return {lo, along, hi, along + 1};
  return {along, lo, along + 1, hi};
}

}  // namespace

void PaintAxis(Surface& surface, const Axis& axis, const AxisLayout& a, AxisSide side,
               const ChartLayout& layout) {
  const Rect& plot = layout.PlotRect;
  const Placement p = PlacementOf(side, plot);
  // The ticks lie between the axis line and the labels' gap (inner ones within the plot), apart
  // from any text: all of them go in one call at the end.
  std::vector<Rect> ticks;
  ticks.reserve(a.Ticks.Minor.size() + 2 * a.Ticks.Major.size());
  if (axis.MinorTickLength() > 0) {
    for (double v : a.Ticks.Minor)
      ticks.push_back(Tick(p, Along(layout, side, v), axis.MinorTickLength(), false));
  }
  // First pixel beyond the ticks and the label gap, counted away from the plot.
  const int labelEdge = p.Line + p.Out * (OuterTick(axis) + kLabelGap + 1);
  const Font& font = axis.LabelsFont();
  for (std::size_t i = 0; i < a.Ticks.Major.size(); ++i) {
    const int at = Along(layout, side, a.Ticks.Major[i]);
    if (axis.TickLength() > 0) ticks.push_back(Tick(p, at, axis.TickLength(), false));
    if (axis.TickInnerLength() > 0) ticks.push_back(Tick(p, at, axis.TickInnerLength(), true));
    const std::vector<std::string> lines = LabelLines(a.Labels[i], axis.LabelsMultiLine());
    if (p.Vertical) {
      // Lines centred on the tick, flush against the axis on its side.
      const int lineHeight = LineHeight(surface, font);
      int lineTop = at - static_cast<int>(lines.size()) * lineHeight / 2;
      for (const std::string& line : lines) {
        const int x = p.Out < 0 ? labelEdge + 1 - surface.TextExtent(font, line).Width : labelEdge;
        surface.Text(x, lineTop, font, line, 0);
        lineTop += lineHeight;
      }
    } else {
      int lineTop = labelEdge;
      for (const std::string& line : lines) {
        const Size e = surface.TextExtent(font, line);
        surface.Text(at - e.Width / 2, lineTop, font, line, 0);
        lineTop += e.Height;
      }
    }
  }
  surface.FillRects(ticks.data(), ticks.size(), clBlack);
  if (axis.Title().empty()) return;
  const Size e = surface.TextExtent(axis.TitleFont(), axis.Title());
  // The title's band beyond the labels; a band wider than the text centres it.
  const int centring = std::max(a.TitleSize - e.Height, 0) / 2;
  if (p.Vertical) {
    const int bandNear = p.Out < 0 ? labelEdge + 1 - a.LabelsSize - kGap - a.TitleSize
                                   : labelEdge + a.LabelsSize + kGap;
    const int y = plot.Top + (plot.Height() + e.Width) / 2;
    surface.Text(bandNear + centring, y, axis.TitleFont(), axis.Title(), 90);
  } else {
    const int y = labelEdge + a.LabelsSize + kGap + centring;
    surface.Text(plot.Left + (plot.Width() - e.Width) / 2, y, axis.TitleFont(), axis.Title(), 0);
  }
}

void PaintGrid(Surface& surface, const Axis& axis, const AxisLayout& a, AxisSide side,
               const ChartLayout& layout) {
  if (!axis.GridVisible()) return;
  const Rect& plot = layout.PlotRect;
  const bool vertical = side != AxisSide::Bottom;
  std::vector<Point> ends;
  ends.reserve(2 * a.Ticks.Major.size());
  for (double v : a.Ticks.Major) {
    const int at = Along(layout, side, v);
    if (vertical) {
      ends.push_back({plot.Left, at});
      ends.push_back({plot.Right, at});
    } else {
      ends.push_back({at, plot.Top});
      ends.push_back({at, plot.Bottom});
    }
  }
  surface.DottedLines(ends.data(), ends.size() / 2, kGridColor);
}

}  // namespace chart

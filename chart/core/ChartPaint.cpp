#include "chart/core/ChartPaint.h"

#include <optional>

#include "chart/core/AxisPainter.h"
#include "chart/core/SeriesPainter.h"

namespace chart {

namespace {

constexpr Color kShadowColor = clGray;

void HorizontalLine(Surface& surface, int x0, int x1, int y, Color color) {
  surface.FillRect({x0, y, x1, y + 1}, color);
}

void VerticalLine(Surface& surface, int x, int y0, int y1, Color color) {
  surface.FillRect({x, y0, x + 1, y1}, color);
}

// A bevel of `width` pixels just inside `r`; raised lights the top and left edges.
void PaintBevel(Surface& surface, const Rect& r, BevelStyle style, int width) {
  if (style == BevelStyle::None) return;
  const Color light = style == BevelStyle::Raised ? clBtnHighlight : clBtnShadow;
  const Color dark = style == BevelStyle::Raised ? clBtnShadow : clBtnHighlight;
  for (int k = 0; k < width; ++k) {
    HorizontalLine(surface, r.Left + k, r.Right - k, r.Top + k, light);
    VerticalLine(surface, r.Left + k, r.Top + k, r.Bottom - k, light);
    HorizontalLine(surface, r.Left + k, r.Right - k, r.Bottom - 1 - k, dark);
    VerticalLine(surface, r.Right - 1 - k, r.Top + k + 1, r.Bottom - k, dark);
  }
}

// A one-pixel frame just inside `r`.
void PaintFrame(Surface& surface, const Rect& r) {
  const Point frame[] = {{r.Left, r.Top},
                         {r.Right - 1, r.Top},
                         {r.Right - 1, r.Bottom - 1},
                         {r.Left, r.Bottom - 1},
                         {r.Left, r.Top}};
  surface.Polyline(frame, 5, clBlack, 1);
}

void PaintLegend(Surface& surface, const ChartModel& model, const ChartLayout& layout) {
  if (layout.Entries.empty()) return;
  const Legend& legend = model.Legend();
  const Rect& r = layout.LegendRect;
  const int shadow = legend.ShadowSize();
  if (shadow > 0) {
    surface.FillRect({r.Left + shadow, r.Top + shadow, r.Right + shadow, r.Bottom + shadow},
                     kShadowColor);
  }
  surface.FillRect(r, legend.BackColor());
  PaintFrame(surface, r);
  for (const LegendEntry& entry : layout.Entries) {
    const Series& s = model.Series(entry.SeriesIndex);
    surface.FillRect(entry.Swatch, s.SeriesColor());
    surface.Text(entry.TextAt.X, entry.TextAt.Y, legend.EntryFont(), legend.EntryText(s), 0);
  }
}

}  // namespace

void PaintChart(Surface& surface, const ChartModel& model, const ChartView& view,
                const ChartLayout& layout) {
  const Axis& left = model.LeftAxis();
  const Axis& bottom = model.BottomAxis();
  const Axis& right = model.RightAxis();
  const Rect whole{0, 0, layout.Size.Width, layout.Size.Height};
  surface.ResetClip();
  surface.FillRect(whole, model.PanelColor());
  PaintBevel(surface, whole, model.BevelOuter(), model.BevelWidth());
  const int outer = BevelSpace(model.BevelOuter(), model.BevelWidth());
  PaintBevel(surface, {outer, outer, whole.Right - outer, whole.Bottom - outer}, model.BevelInner(),
             model.BevelWidth());

  if (!model.TitleText().empty()) {
    const Size extent = surface.TextExtent(model.TitleFont(), model.TitleText());
    const Rect& t = layout.TitleRect;
    surface.Text(t.Left + (t.Width() - extent.Width) / 2, t.Top, model.TitleFont(),
                 model.TitleText(), 0);
  }

  const Rect& plot = layout.PlotRect;
  if (!model.BackWallTransparent()) surface.FillRect(plot, model.BackWallColor());

  if (plot.Width() > 0 && plot.Height() > 0) {
    surface.SetClip(plot);
    PaintGrid(surface, left, layout.Left, AxisSide::Left, layout);
    PaintGrid(surface, bottom, layout.Bottom, AxisSide::Bottom, layout);
    if (layout.RightShown) PaintGrid(surface, right, layout.Right, AxisSide::Right, layout);
    for (int i = 0; i < model.SeriesCount(); ++i) {
      const Series& s = model.Series(i);
      if (!s.Active() || s.Count() == 0) continue;
      PaintSeriesLine(surface, layout, s.XValues(), s.YValues(), s.ValueAxis(), s.SeriesColor());
    }
    surface.ResetClip();
  }

  // Frame of the plotting area; its sides are the axis lines.
  PaintFrame(surface, {plot.Left - 1, plot.Top - 1, plot.Right + 1, plot.Bottom + 1});
  PaintAxis(surface, left, layout.Left, AxisSide::Left, layout);
  PaintAxis(surface, bottom, layout.Bottom, AxisSide::Bottom, layout);
  if (layout.RightShown) PaintAxis(surface, right, layout.Right, AxisSide::Right, layout);
  PaintLegend(surface, model, layout);

  if (const std::optional<Rect> band = view.RubberBand()) {
    const Point corners[] = {{band->Left, band->Top},
                             {band->Right - 1, band->Top},
                             {band->Right - 1, band->Bottom - 1},
                             {band->Left, band->Bottom - 1},
                             {band->Left, band->Top}};
    surface.DottedPolyline(corners, 5, clBlack);
  }
}

}  // namespace chart

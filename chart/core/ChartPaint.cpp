/*
 * Draws a laid-out chart on a surface from back to front. PaintChart covers the whole drawing and
 * ends with the rubber band; PaintMeasurements then adds marks and cursors over that picture,
 * taking its pixels from the same ChartLayout so that both agree. The painters keep no state of
 * their own, but the surface's clip is shared: both set it to the plotting area and reset it
 * before they return. Rectangles leave out their Right column and Bottom row, which is why
 * outlines subtract 1.
 */
#include "chart/core/ChartPaint.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "chart/core/AxisPainter.h"
#include "chart/core/Cursors.h"
#include "chart/core/LinePath.h"
#include "chart/core/SeriesPainter.h"
#include "forms/core/NumberFormat.h"

namespace chart {

namespace {

constexpr Color kShadowColor = clGray;

// Stops before x1, so a rectangle's Left and Right can be passed as they are.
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
  // Each pass draws a ring one pixel further in. With a width of 2 on a rectangle from 0 to 100, k
  // = 1 draws the top line on row 1 from column 1 up to 98.
  for (int k = 0; k < width; ++k) {
    HorizontalLine(surface, r.Left + k, r.Right - k, r.Top + k, light);
    VerticalLine(surface, r.Left + k, r.Top + k, r.Bottom - k, light);
    HorizontalLine(surface, r.Left + k, r.Right - k, r.Bottom - 1 - k, dark);
    // Starting one row lower leaves the top right corner pixel to the light line. At the bottom
    // left the dark line, drawn later, takes the corner.
    VerticalLine(surface, r.Right - 1 - k, r.Top + k + 1, r.Bottom - k, dark);
  }
}

// A one-pixel frame just inside `r`.
void PaintFrame(Surface& surface, const Rect& r) {
  // Polyline takes the corner pixels themselves, hence the - 1; the first point comes again at the
  // end to close the outline.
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
  // The shadow is the legend's rectangle moved right and down. It has to come before the box,
  // whose fill then leaves only a strip visible on the right and at the bottom.
  if (shadow > 0) {
    surface.FillRect({r.Left + shadow, r.Top + shadow, r.Right + shadow, r.Bottom + shadow},
                     kShadowColor);
  }
  surface.FillRect(r, legend.BackColor());
  PaintFrame(surface, r);
  for (const LegendEntry& entry : layout.Entries) {
    // Throws for an index the model does not have, so the layout must have been made for the model
    // as it is now.
    const Series& s = model.Series(entry.SeriesIndex);
    surface.FillRect(entry.Swatch, s.SeriesColor());
    surface.Text(entry.TextAt.X, entry.TextAt.Y, legend.EntryFont(), legend.EntryText(s), 0);
  }
}

constexpr Color kCursorColor = clBlack;
constexpr Color kMarkColor = 0x0000C0;   // dark red: the peaks and the settling time
constexpr Color kLevelColor = 0x008000;  // dark green: the static level and its band
constexpr int kPeakRadius = 4;
constexpr int kBoxPadding = 4;
constexpr int kBoxInset = 6;  // from the plotting area's corner

// Limits the value before the cast, because converting a double beyond int's range is undefined. A
// mark far outside a deep zoom, say at 3e9, becomes 1000000 and is cut off by the clip.
int Pixel(double v) {
  constexpr double kFar = 1e6;  // far off the picture, still a usable coordinate
  return static_cast<int>(RoundHalfAway(std::clamp(v, -kFar, kFar)));
}

void PaintMarks(Surface& surface, const ChartModel& model, const ChartMarks& marks,
                const ChartLayout& layout) {
  // Checked here because Series() throws for an index out of range; marks for a series that is not
  // there draw nothing.
  if (marks.SeriesIndex < 0 || marks.SeriesIndex >= model.SeriesCount()) return;
  const Series& s = model.Series(marks.SeriesIndex);
  if (!s.Active()) return;
  const Rect& plot = layout.PlotRect;
  // Uses the axis the series is assigned to, so marks on a right-axis series follow the right
  // scale.
  auto y = [&](double v) { return Pixel(layout.YPixelOn(s.ValueAxis(), v)); };
  auto across = [&](double v, bool dotted) {
    const Point line[] = {{plot.Left, y(v)}, {plot.Right, y(v)}};
    if (dotted)
      surface.DottedPolyline(line, 2, kLevelColor);
    else
      surface.Polyline(line, 2, kLevelColor, 1);
  };
  // Band, level and settling time are each optional. The level comes after the band so that its
  // solid line stays on top where they meet.
  if (marks.Band) {
    across(marks.Band->Min, true);
    across(marks.Band->Max, true);
  }
  if (marks.Level) across(*marks.Level, false);
  if (marks.SettlingTime) {
    const int x = Pixel(layout.XPixel(*marks.SettlingTime));
    const Point line[] = {{x, plot.Top}, {x, plot.Bottom}};
    surface.DottedPolyline(line, 2, kMarkColor);
  }
  // Goes over pointers because a list of the vectors themselves would copy both.
  for (const std::vector<ChartMarks::Mark>* turns : {&marks.Peaks, &marks.Troughs}) {
    for (const ChartMarks::Mark& turn : *turns) {
      const int x = Pixel(layout.XPixel(turn.Time)), py = y(turn.Value);
      // A turn at pixel (100, 50) gives the corners (100, 46), (104, 50), (100, 54) and (96, 50).
      const Point diamond[] = {{x, py - kPeakRadius},
                               {x + kPeakRadius, py},
                               {x, py + kPeakRadius},
                               {x - kPeakRadius, py},
                               {x, py - kPeakRadius}};
      surface.Polyline(diamond, 5, kMarkColor, 1);
    }
  }
}

void PaintCursors(Surface& surface, const ChartModel& model, const CursorPair& cursors,
                  const ChartLayout& layout) {
  const Rect& plot = layout.PlotRect;
  const Font& font = model.Legend().EntryFont();
  // The inactive cursor goes first, so the active one's line and number lie on top when both stand
  // on one sample. With Active = 0 the order is 1, 0.
  for (int which : {1 - cursors.Active, cursors.Active}) {
    const int x = Pixel(layout.XPixel(cursors.Time[which]));
    // A cursor scrolled or zoomed out of sight loses only its line and number; the box below is
    // drawn all the same.
    if (x < plot.Left || x >= plot.Right) continue;
    const Point line[] = {{x, plot.Top}, {x, plot.Bottom}};
    if (which == cursors.Active)
      surface.Polyline(line, 2, kCursorColor, 1);
    else
      surface.DottedPolyline(line, 2, kCursorColor);
    const std::string number = std::to_string(which + 1);
    surface.Text(x + 3, plot.Top + 2, font, number, 0);
  }
  const std::vector<std::string> lines =
      CursorLines(model, layout, cursors, forms::DefaultFormatSettings());
  // The box is as wide as the widest line, and every line gets the height of the tallest.
  int width = 0, lineHeight = 0;
  for (const std::string& line : lines) {
    const Size extent = surface.TextExtent(font, line);
    width = std::max(width, extent.Width);
    lineHeight = std::max(lineHeight, extent.Height);
  }
  const int left = plot.Left + kBoxInset, top = plot.Top + kBoxInset;
  // Three lines of 14 pixels, the widest 80, give a box of 88 by 50: the padding counts on both
  // sides.
  const Rect box{left, top, left + width + 2 * kBoxPadding,
                 top + lineHeight * static_cast<int>(lines.size()) + 2 * kBoxPadding};
  surface.FillRect(box, clWhite);
  PaintFrame(surface, box);
  int at = box.Top + kBoxPadding;
  for (const std::string& line : lines) {
    surface.Text(box.Left + kBoxPadding, at, font, line, 0);
    at += lineHeight;
  }
}

}  // namespace

void PaintMeasurements(Surface& surface, const ChartModel& model, const ChartView& view,
                       const ChartLayout& layout) {
  const Rect& plot = layout.PlotRect;
  // Both early returns come before SetClip, so they leave the surface's clip as it was.
  if (plot.Width() <= 0 || plot.Height() <= 0) return;
  if (!view.Marks() && !view.Cursors()) return;
  surface.SetClip(plot);
  // Marks before cursors, so the cursors' box covers marks that run through the corner.
  if (view.Marks()) PaintMarks(surface, model, *view.Marks(), layout);
  if (view.Cursors()) PaintCursors(surface, model, *view.Cursors(), layout);
  surface.ResetClip();
}

void PaintChart(Surface& surface, const ChartModel& model, const ChartView& view,
                const ChartLayout& layout) {
  const Axis& left = model.LeftAxis();
  const Axis& bottom = model.BottomAxis();
  const Axis& right = model.RightAxis();
  const Rect whole{0, 0, layout.Size.Width, layout.Size.Height};
  // A clip left from earlier drawing would cut off the panel fill.
  surface.ResetClip();
  surface.FillRect(whole, model.PanelColor());
  PaintBevel(surface, whole, model.BevelOuter(), model.BevelWidth());
  const int outer = BevelSpace(model.BevelOuter(), model.BevelWidth());
  // The inner bevel starts where the outer one ends; without an outer bevel, `outer` is 0 and it
  // lies at the drawing's edge.
  PaintBevel(surface, {outer, outer, whole.Right - outer, whole.Bottom - outer}, model.BevelInner(),
             model.BevelWidth());

  if (!model.TitleText().empty()) {
    const Size extent = surface.TextExtent(model.TitleFont(), model.TitleText());
    const Rect& t = layout.TitleRect;
    // Centres the text: 100 pixels of text in a title area 400 wide start 150 from its left. Text
    // wider than the area sticks out on both sides.
    surface.Text(t.Left + (t.Width() - extent.Width) / 2, t.Top, model.TitleFont(),
                 model.TitleText(), 0);
  }

  const Rect& plot = layout.PlotRect;
  if (!model.BackWallTransparent()) surface.FillRect(plot, model.BackWallColor());

  // With no room for a plotting area, grid and series are left out, while the frame, axes and
  // legend are still drawn.
  if (plot.Width() > 0 && plot.Height() > 0) {
    surface.SetClip(plot);
    // All grids come before the series, so no grid line crosses a curve.
    PaintGrid(surface, left, layout.Left, AxisSide::Left, layout);
    PaintGrid(surface, bottom, layout.Bottom, AxisSide::Bottom, layout);
    if (layout.RightShown) PaintGrid(surface, right, layout.Right, AxisSide::Right, layout);
    for (int i = 0; i < model.SeriesCount(); ++i) {
      const Series& s = model.Series(i);
      if (!s.Active() || s.Count() == 0) continue;
      // The blocks are passed as a function, so they are not fetched here but only if the painter
      // asks. It captures `s` by reference and is valid only during this call.
      PaintSeriesLine(surface, layout, s.XValues(), s.YValues(), s.ValueAxis(), s.SeriesColor(),
                      Decimation::Columns, [&s] { return s.YBlocks(); });
    }
    // Has to come before the frame, which lies one pixel outside the plotting area and would be
    // clipped away.
    surface.ResetClip();
  }

  // Frame of the plotting area; its sides are the axis lines.
  PaintFrame(surface, {plot.Left - 1, plot.Top - 1, plot.Right + 1, plot.Bottom + 1});
  PaintAxis(surface, left, layout.Left, AxisSide::Left, layout);
  PaintAxis(surface, bottom, layout.Bottom, AxisSide::Bottom, layout);
  if (layout.RightShown) PaintAxis(surface, right, layout.Right, AxisSide::Right, layout);
  PaintLegend(surface, model, layout);

  // The band's Right and Bottom are one past the dragged pixels. A drag from column 10 to 30 gives
  // 10 and 31, and the - 1 puts the corner back on 30.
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

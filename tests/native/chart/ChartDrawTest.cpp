/*
 * Draws a chart configured like an application window and checks what reaches the surface.
 * RecordingSurface keeps the draw calls, so texts, fills and polylines can be looked up with
 * position, colour and clip; RasterSurface holds pixels, which show what is left after later calls
 * paint over earlier ones. A test sets the chart up, calls Draw with a size, and then compares the
 * calls or pixels with PlotRect, LegendRect and Layout. Those describe the layout of the last
 * Draw, so they are read only after it, and a changed setting needs another Draw before it shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/core/Chart.h"
#include "chart/core/RasterSurface.h"
#include "chart/core/RecordingSurface.h"

namespace chart {
namespace {

using Kind = DrawCall::Kind;

// Set up as the chart window does: three series of a run, legend centred, no shadow.
void SetUpLikeTheWindow(Chart& c) {
  c.SetTitleText("Rozruch");
  c.SetTitleFont({"Arial", 21, clBlue});
  c.SetBevelInner(BevelStyle::Lowered);
  c.SetBevelWidth(2);
  c.SetView3D(false);
  c.SetBackWallTransparent(true);
  c.BottomAxis().SetTitle("t [s]");
  c.BottomAxis().SetTitleFont({"Arial", 16, clBlack});
  c.LeftAxis().SetTitleFont({"Arial", 16, clBlack});
  c.Legend().SetHorizMarginPercent(0);
  c.Legend().SetColorWidthPercent(20);
  c.Legend().SetShadowSize(0);
  const char* titles[] = {"v1 [m/s]", "v2 [m/s]", "S [N]"};
  const Color colors[] = {clRed, clGreen, clBlue};
  // Series q is a sine of amplitude q + 1 over x = 0 .. 9.99 (999 * 0.01). The axis test relies on
  // that x range, and the tests find curves and legend entries by these titles and colours.
  for (int q = 0; q < 3; ++q) {
    Series& s = c.AddSeries("Series" + std::to_string(q + 1));
    s.SetTitle(titles[q]);
    s.SetSeriesColor(colors[q]);
    for (int i = 0; i < 1000; ++i) s.AddXY(i * 0.01, std::sin(i * 0.01 * (q + 1)) * (q + 1));
  }
}

// Shared edges count as inside, so a rectangle is inside itself.
bool Inside(const Rect& outer, const Rect& inner) {
  return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top &&
         inner.Bottom <= outer.Bottom;
}

TEST(ChartDraw, LegendListsActiveSeriesWithTitlesAndColoursCentred) {
  Chart c;
  SetUpLikeTheWindow(c);
  c.Series(1).SetActive(false);
  RecordingSurface surface;
  c.Draw(surface, {1009, 513});

  const Rect legend = c.LegendRect();
  ASSERT_GT(legend.Width(), 0);
  EXPECT_GE(legend.Top, c.PlotRect().Bottom);
  // Centred: equal free space left and right within one pixel.
  EXPECT_LE(std::abs(legend.Left - (1009 - legend.Right)), 1);

  EXPECT_EQ(surface.TextsEqual("v2 [m/s]").size(), 0u);
  const struct {
    const char* text;
    Color color;
  } shown[] = {{"v1 [m/s]", clRed}, {"S [N]", clBlue}};
  // Starts left of the surface, so the first entry passes and each later one must lie further
  // right.
  int lastX = -1;
  for (const auto& entry : shown) {
    const auto texts = surface.TextsEqual(entry.text);
    ASSERT_EQ(texts.size(), 1u) << entry.text;
    const Point at = texts[0]->At;
    EXPECT_TRUE(legend.Contains(at)) << entry.text;
    EXPECT_GT(at.X, lastX) << "entries in series order";
    lastX = at.X;
    // A swatch of the series colour inside the legend, left of the text.
    bool swatch = false;
    for (const DrawCall* f : surface.CallsOf(Kind::FillRect)) {
      // A fill counts as the swatch only if it ends at or before the text's left edge and shares
      // its row: it may start up to 8 pixels below the text's anchor and must reach down at least
      // to it. The colour alone would not tie it to this entry.
      if (f->DrawColor == entry.color && Inside(legend, f->Area) && f->Area.Right <= at.X &&
          f->Area.Top <= at.Y + 8 && f->Area.Bottom >= at.Y) {
        swatch = true;
      }
    }
    EXPECT_TRUE(swatch) << entry.text;
  }
  // The hidden series takes no slot in the layout, so entry 0 is "v1 [m/s]" and entry 1 is "S
  // [N]".
  ASSERT_EQ(c.Layout().Entries.size(), 2u);
  // Swatch: 20 % of the widest entry text plus 4 pixels.
  const int widest = surface.TextExtent(c.Legend().EntryFont(), "v1 [m/s]").Width;
  // Integer division rounds down before the 4 pixels are added: a widest text of 57 pixels gives
  // 57 * 20 / 100 = 11, so a swatch of 15.
  EXPECT_EQ(c.Layout().Entries[0].Swatch.Width(), widest * 20 / 100 + 4);
}

TEST(ChartDraw, TitlesPanelAndAxes) {
  Chart c;
  SetUpLikeTheWindow(c);
  c.LeftAxis().SetTitle("[m/s]");
  RecordingSurface surface;
  c.Draw(surface, {1009, 513});

  // The first drawing fills the whole panel with the panel colour.
  const auto fills = surface.CallsOf(Kind::FillRect);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0]->DrawColor, clBtnFace);
  EXPECT_EQ(fills[0]->Area.Width(), 1009);
  EXPECT_EQ(fills[0]->Area.Height(), 513);
  // Transparent back wall: nothing fills the plotting area.
  for (const DrawCall* f : fills) {
    // All four edges must match to fail, so smaller fills within the plotting area remain allowed.
    EXPECT_FALSE(f->Area.Left == c.PlotRect().Left && f->Area.Right == c.PlotRect().Right &&
                 f->Area.Top == c.PlotRect().Top && f->Area.Bottom == c.PlotRect().Bottom);
  }

  const auto left = surface.TextsEqual("[m/s]");
  ASSERT_EQ(left.size(), 1u);
  // The left title runs along its axis, hence the quarter turn; the bottom and chart titles stay
  // at angle 0.
  EXPECT_EQ(left[0]->Angle, 90);
  EXPECT_LT(left[0]->At.X, c.PlotRect().Left);
  EXPECT_EQ(left[0]->TextFont.Height, 16);

  const auto title = surface.TextsEqual("Rozruch");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0]->Angle, 0);
  EXPECT_EQ(title[0]->DrawColor, clBlue);
  const int titleWidth = surface.TextExtent(c.TitleFont(), "Rozruch").Width;
  // At.X is the left end of the text, so half its width is added to get its middle. Both halvings
  // are integer divisions (1009 / 2 = 504), which is why one pixel of difference is accepted.
  EXPECT_LE(std::abs(title[0]->At.X + titleWidth / 2 - 1009 / 2), 1);
  EXPECT_LT(title[0]->At.Y, c.PlotRect().Top);

  const auto bottom = surface.TextsEqual("t [s]");
  ASSERT_EQ(bottom.size(), 1u);
  EXPECT_GT(bottom[0]->At.Y, c.PlotRect().Bottom);

  // Bottom labels are the formatted tick values; the axis spans 0..9.99.
  EXPECT_EQ(c.BottomAxis().UsedMinimum(), 0);
  EXPECT_NEAR(c.BottomAxis().UsedMaximum(), 9.99, 1e-12);
  const AxisLayout& bx = c.Layout().Bottom;
  ASSERT_GE(bx.Labels.size(), 3u);
  EXPECT_EQ(bx.Labels.front(), "0");
  for (std::size_t i = 0; i < bx.Labels.size(); ++i) {
    bool below = false;
    // The same number can label both axes, so a text may be found several times. It is enough that
    // one of them lies between the plotting area and the bottom title.
    for (const DrawCall* t : surface.TextsEqual(bx.Labels[i])) {
      below = below || (t->At.Y > c.PlotRect().Bottom && t->At.Y < bottom[0]->At.Y);
    }
    EXPECT_TRUE(below) << bx.Labels[i];
  }

  // Series lines are clipped to the plotting area and drawn in their colours.
  for (Color color : {clRed, clGreen, clBlue}) {
    bool drawn = false;
    for (const DrawCall* p : surface.CallsOf(Kind::Polyline)) {
      // The frame and axes are polylines too, in black, and are passed over here.
      if (p->DrawColor != color) continue;
      drawn = true;
      // Stops the test before the clip is dereferenced below when a curve was drawn without one.
      ASSERT_TRUE(p->Clip.has_value());
      EXPECT_EQ(p->Clip->Left, c.PlotRect().Left);
      for (const Point& pt : p->Points) {
        EXPECT_GE(pt.X, c.PlotRect().Left);
        EXPECT_LE(pt.X, c.PlotRect().Right);
      }
    }
    EXPECT_TRUE(drawn);
  }

  // Labels follow the axis' format and read back as their tick values.
  c.LeftAxis().SetLabelsFormat("0.00");
  // The labels are made during drawing, so the new format needs this second Draw before the layout
  // is read.
  c.Draw(surface, {1009, 513});
  const AxisLayout& lx = c.Layout().Left;
  ASSERT_GE(lx.Labels.size(), 3u);
  for (std::size_t i = 0; i < lx.Labels.size(); ++i) {
    const std::string& label = lx.Labels[i];
    // The point and two decimals make three characters: "1.50" has size 4 and its point at index
    // 1, and 4 - 1 = 3. Rounding to two decimals moves a value by at most 0.005, the tolerance
    // below.
    EXPECT_EQ(label.size() - label.find('.'), 3u) << label;
    EXPECT_NEAR(std::stod(label), lx.Ticks.Major[i], 0.005) << label;
  }
}

TEST(ChartDraw, NoActiveSeriesDrawsTitleAxesAndEmptyLegend) {
  Chart c;
  SetUpLikeTheWindow(c);
  // Hiding the series leaves their points in the chart, so the axes still have data to scale to.
  for (int q = 0; q < 3; ++q) c.Series(q).SetActive(false);
  RecordingSurface surface;
  c.Draw(surface, {1009, 513});
  EXPECT_EQ(surface.TextsEqual("Rozruch").size(), 1u);
  EXPECT_EQ(surface.TextsEqual("t [s]").size(), 1u);
  for (const char* t : {"v1 [m/s]", "v2 [m/s]", "S [N]"}) {
    EXPECT_TRUE(surface.TextsEqual(t).empty()) << t;
  }
  EXPECT_TRUE(c.Layout().Entries.empty());
  EXPECT_EQ(c.LegendRect().Width(), 0);
  for (const DrawCall* p : surface.CallsOf(Kind::Polyline)) {
    EXPECT_EQ(p->DrawColor, clBlack) << "only the frame and axes";
  }
  // Axis labels are still there (the ranges come from all series).
  EXPECT_GT(c.Layout().Left.Labels.size(), 2u);
  EXPECT_GT(c.Layout().Bottom.Labels.size(), 2u);
}

TEST(ChartDraw, WindowSettingsShapeTheLayout) {
  Chart c;
  SetUpLikeTheWindow(c);
  c.Legend().SetVertMargin(2);
  c.LeftAxis().SetLabelsSize(35);
  c.BottomAxis().SetTitleSize(22);
  RecordingSurface surface;
  c.Draw(surface, {1009, 513});
  const ChartLayout& l = c.Layout();
  EXPECT_EQ(l.Left.LabelsSize, 35);
  EXPECT_EQ(l.Bottom.TitleSize, 22);
  // Plotting area, bottom axis (tick, labels, 22 px title) and 2 px gap above the legend.
  const int belowPlot = l.LegendRect.Top - l.PlotRect.Bottom;
  // From the plot downwards: 1 pixel, the tick, 2 pixels, the labels, 4 pixels and the title of
  // 22, then the margin of 2. The fixed parts add up to 31; only tick length and label size are
  // read from the chart.
  EXPECT_EQ(belowPlot, 2 + 1 + c.BottomAxis().TickLength() + 2 + l.Bottom.LabelsSize + 4 + 22);

  Chart d;
  SetUpLikeTheWindow(d);
  // The surface still holds the first chart's calls, which does not matter because only the layout
  // is compared from here on.
  d.Draw(surface, {1009, 513});
  const ChartLayout& m = d.Layout();
  const int gap = m.LegendRect.Top - m.PlotRect.Bottom - 1 - d.BottomAxis().TickLength() - 2 -
                  m.Bottom.LabelsSize - 4 - m.Bottom.TitleSize;
  // Without SetVertMargin the gap is 4 % of the height between title and legend, less 4 pixels:
  // 400 pixels there would give 16. One pixel of rounding is accepted.
  EXPECT_NEAR(gap, 0.04 * (m.LegendRect.Top - m.TitleRect.Bottom - 4), 1.0);
}

TEST(ChartDraw, ExportLaysOutForItsOwnSizeAndKeepsTheScreenLayout) {
  Chart c;
  SetUpLikeTheWindow(c);
  RecordingSurface screen;
  c.Draw(screen, {400, 300});
  // A copy, not a reference, so it still holds the screen values if the export were to overwrite
  // the chart's layout.
  const Rect onScreen = c.PlotRect();
  RecordingSurface exported;
  c.DrawExport(exported, {1009, 513});
  EXPECT_EQ(c.PlotRect().Right, onScreen.Right);
  EXPECT_EQ(c.PlotRect().Bottom, onScreen.Bottom);
  const auto fills = exported.CallsOf(Kind::FillRect);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0]->Area.Width(), 1009);
  const ChartLayout big = c.ComputeLayout(exported, {1009, 513});
  EXPECT_GT(big.PlotRect.Width(), onScreen.Width());
}

TEST(ChartDraw, TinyAndEmptySizesDoNotFail) {
  Chart c;
  SetUpLikeTheWindow(c);
  // Sizes too small for the margins, and even a negative width, must give a plotting area of zero
  // or more pixels, never one with swapped edges.
  for (Size size : {Size{0, 0}, Size{1, 1}, Size{30, 20}, Size{-5, 10}}) {
    RasterSurface surface(size.Width, size.Height);
    c.Draw(surface, size);
    EXPECT_GE(c.PlotRect().Width(), 0);
    EXPECT_GE(c.PlotRect().Height(), 0);
  }
}

// Right and Bottom are excluded, so {0, 0, 1009, 513} covers a surface of that size exactly. Each
// comparison adds 1 or 0 to the count.
int CountPixels(const RasterSurface& s, const Rect& r, std::uint32_t pixel) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y) {
    for (int x = r.Left; x < r.Right; ++x) n += s.PixelAt(x, y) == pixel;
  }
  return n;
}

TEST(ChartDraw, RasterShowsCurvesInThePlotAndAWhiteGround) {
  Chart c;
  SetUpLikeTheWindow(c);
  c.Series(2).SetActive(false);
  c.SetPanelColor(clWhite);
  // The start colour is used by nothing the chart draws, so a pixel that still has it after Draw
  // was never painted.
  RasterSurface surface(1009, 513, 0x123456);
  c.Draw(surface, {1009, 513});
  const Rect plot = c.PlotRect();
  EXPECT_GT(CountPixels(surface, plot, 0xFF0000), 300);  // red curve
  EXPECT_GT(CountPixels(surface, plot, 0x008000), 300);  // green curve
  // Blue is only the title's colour, never in the plotting area once its series is hidden.
  EXPECT_EQ(CountPixels(surface, plot, 0x0000FF), 0);
  // The curves lie inside the plotting area only.
  const Rect above{0, 0, 1009, plot.Top - 1};
  // The counted area stops two rows short of the plot: its Bottom is plot.Top - 1, and that row is
  // itself excluded.
  EXPECT_EQ(CountPixels(surface, above, 0x008000), 0);
  // The ground is white wherever nothing is drawn: corners inside the bevel, plot corners.
  EXPECT_EQ(CountPixels(surface, {0, 0, 1009, 513}, 0x123456), 0);
  EXPECT_EQ(surface.PixelAt(10, 200), 0xFFFFFFu);
  EXPECT_EQ(surface.PixelAt(plot.Right - 2, plot.Top + 1), 0xFFFFFFu);
  // Bevels: highlight along the top, shadow along the bottom (classic scheme).
  EXPECT_EQ(surface.PixelAt(500, 0), 0xFFFFFFu);
  // Row 512 is the last one of a surface 513 pixels high.
  EXPECT_EQ(surface.PixelAt(500, 512), 0x808080u);
}

TEST(ChartDraw, RasterGreyPanelShowsThroughTransparentBackWall) {
  Chart c;
  SetUpLikeTheWindow(c);
  RasterSurface surface(1009, 513);
  c.Draw(surface, {1009, 513});
  const Rect plot = c.PlotRect();
  EXPECT_EQ(surface.PixelAt(plot.Left + 3, plot.Top + 3), 0xC0C0C0u);
  c.SetBackWallTransparent(false);
  // Setting the back wall paints nothing by itself; the same pixel turns white only with this
  // Draw.
  c.Draw(surface, {1009, 513});
  EXPECT_EQ(surface.PixelAt(plot.Left + 3, plot.Top + 3), 0xFFFFFFu);
}

TEST(ChartDraw, RubberBandIsDrawnDotted) {
  Chart c;
  SetUpLikeTheWindow(c);
  RecordingSurface surface;
  c.Draw(surface, {1009, 513});
  const Rect plot = c.PlotRect();
  c.MouseDown(MouseButton::Left, {plot.Left + 10, plot.Top + 10});
  c.MouseMove({plot.Left + 100, plot.Top + 60});
  // Drops the calls of the first Draw, so the dotted lines found below come from the drawing made
  // during the drag.
  surface.Clear();
  c.Draw(surface, {1009, 513});
  const auto dotted = surface.CallsOf(Kind::DottedPolyline);
  ASSERT_FALSE(dotted.empty());
  // The band is the last dotted polyline drawn, so other dotted lines may come before it. Five
  // points go round the rectangle and back to the start; point 2 is the corner opposite point 0.
  const DrawCall* band = dotted.back();
  ASSERT_EQ(band->Points.size(), 5u);
  EXPECT_EQ(band->Points[0].X, plot.Left + 10);
  EXPECT_EQ(band->Points[2].Y, plot.Top + 60);
}

}  // namespace
}  // namespace chart

/*
 * Drives a chart with press, move and release calls and checks the axes, the rubber band and the
 * change notice. A left drag to the lower right zooms and one to the upper left undoes the zoom,
 * while a right drag scrolls. Pixel positions mean something only against a drawn layout, so the
 * fixture draws once before each test, and a test draws again before it reads the axes' used
 * range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chart/core/Chart.h"
#include "chart/core/RecordingSurface.h"

namespace chart {
namespace {

// A laid-out chart of 100 points (x 0..99, y 0..990) paging by 27, ready for the mouse.
class ChartMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    Series& s = chart_.AddSeries("A");
    for (int i = 0; i < 100; ++i) s.AddXY(i, i * 10.0);
    // The first page holds points 0 .. 26, so the bottom axis starts at x = 0 .. 26, while the
    // left axis covers all 100 points.
    chart_.SetMaxPointsPerPage(27);
    Redraw();
    plot_ = chart_.PlotRect();
    // A fatal failure in SetUp keeps the test body from running on a plotting area too small for
    // the drags.
    ASSERT_GT(plot_.Width(), 100);
    ASSERT_GT(plot_.Height(), 100);
  }
  // The surface is thrown away; what matters is the layout and axis ranges that Draw leaves in the
  // chart.
  void Redraw() {
    RecordingSurface surface;
    chart_.Draw(surface, {600, 400});
  }
  Point Inside(int dx, int dy) const { return {plot_.Left + dx, plot_.Top + dy}; }
  // Moves through the halfway point as a real mouse would, and returns what the release reports.
  bool Drag(MouseButton button, Point from, Point to) {
    chart_.MouseDown(button, from);
    chart_.MouseMove({(from.X + to.X) / 2, (from.Y + to.Y) / 2});
    chart_.MouseMove(to);
    return chart_.MouseUp(button, to);
  }

  Chart chart_;
  Rect plot_;
};

TEST_F(ChartMouse, DragToLowerRightZoomsIntoTheRectangle) {
  const Point from = Inside(20, 30), to = Inside(120, 90);
  // Read before the drag, because the zoom changes the axes and the same pixels then stand for
  // other values. Pixel rows grow downwards and y values upwards, so the lower end of the drag
  // gives the smaller y.
  const double x0 = chart_.XValueAt(from.X), x1 = chart_.XValueAt(to.X);
  const double y0 = chart_.YValueAt(to.Y), y1 = chart_.YValueAt(from.Y);
  chart_.MouseDown(MouseButton::Left, from);
  EXPECT_TRUE(chart_.MouseMove(to));
  ASSERT_TRUE(chart_.RubberBand().has_value());
  EXPECT_EQ(chart_.RubberBand()->Left, from.X);
  // Bottom is exclusive: a drag ending in row 90 gives 91, so the band includes that row.
  EXPECT_EQ(chart_.RubberBand()->Bottom, to.Y + 1);
  EXPECT_TRUE(chart_.MouseUp(MouseButton::Left, to));
  EXPECT_FALSE(chart_.RubberBand().has_value());
  EXPECT_TRUE(chart_.Zoomed());
  EXPECT_FALSE(chart_.BottomAxis().Automatic());
  EXPECT_FALSE(chart_.LeftAxis().Automatic());
  EXPECT_DOUBLE_EQ(chart_.BottomAxis().Minimum(), x0);
  EXPECT_DOUBLE_EQ(chart_.BottomAxis().Maximum(), x1);
  EXPECT_DOUBLE_EQ(chart_.LeftAxis().Minimum(), y0);
  EXPECT_DOUBLE_EQ(chart_.LeftAxis().Maximum(), y1);
}

TEST_F(ChartMouse, ACancelledDragLeavesTheAxesAndTheNextDragStartsAfresh) {
  chart_.MouseDown(MouseButton::Left, Inside(10, 10));
  chart_.MouseMove(Inside(90, 90));
  EXPECT_TRUE(chart_.CancelDrag());
  EXPECT_FALSE(chart_.RubberBand().has_value());
  // The release after a cancel finds no drag, so it neither zooms nor reports a change.
  EXPECT_FALSE(chart_.MouseUp(MouseButton::Left, Inside(90, 90)));
  EXPECT_FALSE(chart_.Zoomed());
  EXPECT_TRUE(chart_.BottomAxis().Automatic());
  EXPECT_FALSE(chart_.CancelDrag());
  // A new drag from elsewhere zooms to its own rectangle.
  const Point from = Inside(40, 40), to = Inside(100, 100);
  const double x0 = chart_.XValueAt(from.X);
  EXPECT_TRUE(Drag(MouseButton::Left, from, to));
  EXPECT_DOUBLE_EQ(chart_.BottomAxis().Minimum(), x0);
}

TEST_F(ChartMouse, PagingDoesNotMoveAZoomedAxisUntilUndo) {
  ASSERT_TRUE(Drag(MouseButton::Left, Inside(10, 10), Inside(80, 80)));
  Redraw();
  const double zoomedMax = chart_.BottomAxis().UsedMaximum();
  chart_.SetMaxPointsPerPage(5);
  Redraw();
  EXPECT_EQ(chart_.BottomAxis().UsedMaximum(), zoomedMax);
  // Drag towards the upper left: automatic again, the bottom axis follows the page.
  ASSERT_TRUE(Drag(MouseButton::Left, Inside(80, 80), Inside(10, 10)));
  EXPECT_FALSE(chart_.Zoomed());
  EXPECT_TRUE(chart_.BottomAxis().Automatic());
  EXPECT_TRUE(chart_.LeftAxis().Automatic());
  Redraw();
  EXPECT_EQ(chart_.BottomAxis().UsedMinimum(), 0);
  // Five points a page end at x = 4, while the left axis still reaches the last point's 99 * 10 =
  // 990.
  EXPECT_EQ(chart_.BottomAxis().UsedMaximum(), 4);
  EXPECT_EQ(chart_.LeftAxis().UsedMaximum(), 990);
}

TEST_F(ChartMouse, SmallOrMixedDragsAndClicksChangeNothing) {
  const struct {
    const char* name;
    int dx, dy;
  } drags[] = {{"Click", 0, 0},
               {"WithinThreshold", 3, 3},
               {"RightAndUp", 50, -50},
               {"LeftAndDown", -50, 50},
               {"OnlyRight", 60, 0}};
  for (const auto& d : drags) {
    const Point from = Inside(150, 150);
    // Neither a zoom nor an undo may result: both need movement beyond the threshold, rightwards
    // with downwards or leftwards with upwards.
    Drag(MouseButton::Left, from, {from.X + d.dx, from.Y + d.dy});
    EXPECT_FALSE(chart_.Zoomed()) << d.name;
    EXPECT_TRUE(chart_.BottomAxis().Automatic()) << d.name;
    EXPECT_FALSE(chart_.RubberBand().has_value()) << d.name;
  }
  // A click outside the plotting area starts nothing.
  EXPECT_FALSE(chart_.MouseDown(MouseButton::Left, {plot_.Left - 5, plot_.Top}));
  // The press decides: moving into the plotting area afterwards does not start a drag.
  EXPECT_FALSE(chart_.MouseMove({plot_.Left + 50, plot_.Top + 50}));
  EXPECT_FALSE(chart_.MouseUp(MouseButton::Left, {plot_.Left + 50, plot_.Top + 50}));
  EXPECT_FALSE(chart_.Zoomed());
}

TEST_F(ChartMouse, RightDragScrollsBothAxesByTheDragDistance) {
  const ValueRange x = chart_.BottomRange(), y = chart_.LeftRange();
  // The range runs from the first pixel to the last, which is one step fewer than there are
  // pixels: 26 over 521 pixels gives 0.05 each, and a drag of 30 shifts by 1.5.
  const double xPerPixel = (x.Max - x.Min) / (plot_.Width() - 1);
  const double yPerPixel = (y.Max - y.Min) / (plot_.Height() - 1);
  chart_.MouseDown(MouseButton::Right, Inside(100, 100));
  EXPECT_TRUE(chart_.MouseMove(Inside(110, 104)));
  EXPECT_FALSE(chart_.RubberBand().has_value());
  // Two moves show that the shift is measured from the press: 30 and 20 pixels in total, not 10 +
  // 30 and 4 + 20.
  EXPECT_TRUE(chart_.MouseMove(Inside(130, 120)));
  EXPECT_TRUE(chart_.MouseUp(MouseButton::Right, Inside(130, 120)));
  EXPECT_TRUE(chart_.Zoomed());
  EXPECT_FALSE(chart_.BottomAxis().Automatic());
  // Content follows the mouse: dragging right shows smaller x, dragging down larger y.
  EXPECT_NEAR(chart_.BottomAxis().Minimum(), x.Min - 30 * xPerPixel, 1e-9);
  EXPECT_NEAR(chart_.BottomAxis().Maximum(), x.Max - 30 * xPerPixel, 1e-9);
  EXPECT_NEAR(chart_.LeftAxis().Minimum(), y.Min + 20 * yPerPixel, 1e-9);
  chart_.UndoZoom();
  EXPECT_FALSE(chart_.Zoomed());
  EXPECT_TRUE(chart_.LeftAxis().Automatic());
}

TEST_F(ChartMouse, DisabledGesturesAndForeignButtonsAreIgnored) {
  chart_.SetAllowZoom(false);
  chart_.SetAllowPanning(false);
  EXPECT_FALSE(Drag(MouseButton::Left, Inside(10, 10), Inside(80, 80)));
  EXPECT_FALSE(Drag(MouseButton::Right, Inside(10, 10), Inside(80, 80)));
  EXPECT_FALSE(chart_.Zoomed());
  chart_.SetAllowZoom(true);
  chart_.MouseDown(MouseButton::Left, Inside(10, 10));
  chart_.MouseMove(Inside(80, 80));
  // The wrong button must leave the drag alive, or the left release below would have nothing to
  // finish.
  EXPECT_FALSE(chart_.MouseUp(MouseButton::Right, Inside(80, 80)));  // not the drag's button
  EXPECT_TRUE(chart_.MouseUp(MouseButton::Left, Inside(80, 80)));
  EXPECT_TRUE(chart_.Zoomed());
}

TEST_F(ChartMouse, ZoomNotifiesOnChange) {
  int calls = 0;
  chart_.OnChange = [&] { ++calls; };
  Drag(MouseButton::Left, Inside(10, 10), Inside(80, 80));
  // Only that a notice came is checked, not how many, since one zoom changes both axes.
  EXPECT_GT(calls, 0);
  calls = 0;
  chart_.UndoZoom();
  EXPECT_GT(calls, 0);
  calls = 0;
  // Nothing is zoomed any more, so a second undo must stay silent.
  chart_.UndoZoom();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace chart

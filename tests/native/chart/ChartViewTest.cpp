// The view history (zoom, scroll and wheel remembered; Back; Home), the wheel zoom and the right
// value axis.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/core/Chart.h"
#include "chart/core/RasterSurface.h"
#include "chart/core/RecordingSurface.h"

namespace chart {
namespace {

// Holds copies of the two ranges, so a snapshot keeps its numbers while the chart moves on.
struct Ranges {
  ValueRange Bottom, Left;
};

// Exact comparison on purpose of the tests below: a view that is restored must have the very same
// limits, not limits recomputed to nearly the same values.
bool Same(const ValueRange& a, const ValueRange& b) { return a.Min == b.Min && a.Max == b.Max; }

// 100 points (x 0..99, y 0..990) laid out at 600 x 400.
class ChartView : public ::testing::Test {
 public:
  // The chart is drawn before PlotRect() is read, so plot_ belongs to the 600 x 400 layout.
  // Redraw() does not refresh plot_, so Inside() goes on measuring from this first layout.
  void SetUp() override {
    Series& s = chart_.AddSeries("A");
    for (int i = 0; i < 100; ++i) s.AddXY(i, i * 10.0);
    Redraw();
    plot_ = chart_.PlotRect();
  }
  // The surface is discarded; the draw is there to bring the chart's layout up to date after a
  // change.
  void Redraw() {
    RecordingSurface surface;
    chart_.Draw(surface, {600, 400});
  }
  Ranges Now() const { return {chart_.BottomRange(), chart_.LeftRange()}; }
  Point Inside(int dx, int dy) const { return {plot_.Left + dx, plot_.Top + dy}; }
  // Two moves are sent, one halfway and one at the end, so a drag reaches the chart as several
  // events and the history tests can tell one step per drag from one step per move.
  void Drag(MouseButton button, Point from, Point to) {
    chart_.MouseDown(button, from);
    chart_.MouseMove({(from.X + to.X) / 2, (from.Y + to.Y) / 2});
    chart_.MouseMove(to);
    chart_.MouseUp(button, to);
  }

  Chart chart_;
  Rect plot_;
};

// One way of changing the view and the axes it must affect. The flags are checked in both
// directions: an axis marked false must keep its range and stay automatic.
struct Gesture {
  const char* name;
  // Returns void because the lambdas use ASSERT_TRUE, which returns from the function it stands in
  // without a value. As a plain function pointer it takes lambdas without captures, hence the
  // fixture and chart as arguments.
  void (*act)(ChartView& view, Chart& chart);
  bool movesBottom, movesLeft;
};

const Gesture kGestures[] = {
    {"ZoomDrag",
     [](ChartView& v, Chart&) { v.Drag(MouseButton::Left, v.Inside(20, 30), v.Inside(150, 90)); },
     true, true},
    {"ScrollDrag",
     [](ChartView& v, Chart&) {
       v.Drag(MouseButton::Right, v.Inside(200, 100), v.Inside(150, 160));
     },
     true, true},
    {"WheelOnTheTimeAxis",
     [](ChartView& v, Chart& c) { ASSERT_TRUE(c.Wheel(v.Inside(100, 50), 2, false)); }, true,
     false},
    {"WheelOnTheValueAxis",
     [](ChartView& v, Chart& c) { ASSERT_TRUE(c.Wheel(v.Inside(100, 50), -1, true)); }, false,
     true},
};

// Deriving from the fixture gives each gesture a newly drawn chart with an empty history, and lets
// the test pass itself to act as a ChartView.
class ChartViewGesture : public ChartView, public ::testing::WithParamInterface<Gesture> {};

TEST_P(ChartViewGesture, IsRememberedAndBackRestoresTheViewBefore) {
  const Gesture& g = GetParam();
  const Ranges before = Now();
  ASSERT_FALSE(chart_.CanGoBack());
  // The history must be empty before this call, as asserted above; the gesture then accounts for
  // the one entry that the first Back() uses up and the second no longer finds.
  g.act(*this, chart_);
  Redraw();
  const Ranges after = Now();
  EXPECT_TRUE(chart_.Zoomed());
  EXPECT_EQ(!Same(after.Bottom, before.Bottom), g.movesBottom);
  EXPECT_EQ(!Same(after.Left, before.Left), g.movesLeft);
  EXPECT_EQ(chart_.BottomAxis().Automatic(), !g.movesBottom);
  EXPECT_EQ(chart_.LeftAxis().Automatic(), !g.movesLeft);
  ASSERT_TRUE(chart_.CanGoBack());

  // No redraw follows, so the ranges and the automatic flags must be right as soon as Back()
  // returns. Restoring the numbers alone would not do: an axis left fixed at its old limits would
  // fail the Automatic() checks.
  EXPECT_TRUE(chart_.Back());
  EXPECT_TRUE(Same(Now().Bottom, before.Bottom));
  EXPECT_TRUE(Same(Now().Left, before.Left));
  EXPECT_TRUE(chart_.BottomAxis().Automatic());
  EXPECT_TRUE(chart_.LeftAxis().Automatic());
  EXPECT_FALSE(chart_.Zoomed());
  EXPECT_FALSE(chart_.Back());
}

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores and requires them to be unique.
INSTANTIATE_TEST_SUITE_P(Gestures, ChartViewGesture, ::testing::ValuesIn(kGestures),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds the views whole, zoomed, wheeled, scrolled and home, in that order. Four calls of Back()
// then walk from home to the first whole view, and a fifth has nowhere to go.
TEST_F(ChartView, BackStepsThroughSeveralViewsAndHomeIsTheWholeView) {
  const Ranges whole = Now();
  Drag(MouseButton::Left, Inside(20, 30), Inside(200, 120));
  Redraw();
  const Ranges zoomed = Now();
  ASSERT_TRUE(chart_.Wheel(Inside(50, 50), 1, false));
  Redraw();
  const Ranges wheeled = Now();
  Drag(MouseButton::Right, Inside(100, 100), Inside(60, 80));  // one step for the whole drag
  Redraw();

  chart_.Home();
  EXPECT_TRUE(Same(Now().Bottom, whole.Bottom));
  EXPECT_TRUE(Same(Now().Left, whole.Left));
  EXPECT_FALSE(chart_.Zoomed());
  // Home is remembered too: Back goes to the scrolled view, then further back.
  ASSERT_TRUE(chart_.Back());
  // The scrolled view was not saved in a variable, so it is recognised by being zoomed; the next
  // step back is compared with the saved ranges.
  EXPECT_TRUE(chart_.Zoomed());
  ASSERT_TRUE(chart_.Back());
  EXPECT_TRUE(Same(Now().Bottom, wheeled.Bottom));
  EXPECT_TRUE(Same(Now().Left, wheeled.Left));
  ASSERT_TRUE(chart_.Back());
  EXPECT_TRUE(Same(Now().Bottom, zoomed.Bottom));
  ASSERT_TRUE(chart_.Back());
  EXPECT_TRUE(Same(Now().Bottom, whole.Bottom));
  EXPECT_FALSE(chart_.Back());
}

TEST_F(ChartView, WheelZoomKeepsTheValueUnderTheCursor) {
  struct Case {
    int dx, dy, notches;
    bool valueAxes;
  } cases[] = {{40, 60, 1, false},
               {300, 20, 3, false},
               {10, 200, -2, false},
               {100, 30, 2, true},
               {250, 250, -1, true}};
  for (const Case& k : cases) {
    // Starts each case from the whole view, so the zoom of one case does not carry over into the
    // next.
    chart_.UndoZoom();
    Redraw();
    const Point at = Inside(k.dx, k.dy);
    // Read before the wheel turns, because the same pixel is converted through the current ranges
    // and these are about to change.
    const double x = chart_.XValueAt(at.X), y = chart_.YValueAt(at.Y);
    const Ranges before = Now();
    ASSERT_TRUE(chart_.Wheel(at, k.notches, k.valueAxes));
    Redraw();
    const ValueRange& changed = k.valueAxes ? Now().Left : Now().Bottom;
    const ValueRange& was = k.valueAxes ? before.Left : before.Bottom;
    // Notches multiply: three scale the length of the range by the cube of kWheelZoom, and -2
    // divides it by the square.
    EXPECT_NEAR((changed.Max - changed.Min) / (was.Max - was.Min),
                std::pow(Chart::kWheelZoom, k.notches), 1e-9);
    // The value under the cursor keeps its place within the range.
    const double v = k.valueAxes ? y : x;
    EXPECT_NEAR((v - changed.Min) / (changed.Max - changed.Min),
                (v - was.Min) / (was.Max - was.Min), 1e-9);
    const ValueRange& other = k.valueAxes ? Now().Bottom : Now().Left;
    EXPECT_TRUE(Same(other, k.valueAxes ? before.Bottom : before.Left));
  }
}

// Covers a point left of the plot, one below it, and one inside with zero notches. A refused wheel
// must return false and also leave no history entry, or Back() would have a step that changes
// nothing.
TEST_F(ChartView, WheelOutsideThePlotOrWithoutNotchesDoesNothing) {
  const Ranges before = Now();
  EXPECT_FALSE(chart_.Wheel({plot_.Left - 5, plot_.Top + 10}, 1, false));
  EXPECT_FALSE(chart_.Wheel({plot_.Left + 5, plot_.Bottom + 3}, 1, true));
  EXPECT_FALSE(chart_.Wheel(Inside(10, 10), 0, false));
  EXPECT_TRUE(Same(Now().Bottom, before.Bottom));
  EXPECT_FALSE(chart_.Zoomed());
  EXPECT_FALSE(chart_.CanGoBack());
}

TEST_F(ChartView, WheelStopsBeforeTheRangeTurnsFlat) {
  int steps = 0;
  // Wheel() must refuse at some point for the loop to end. The count of 1000 turns an endless zoom
  // into a failed check instead of a hanging test.
  while (chart_.Wheel(Inside(30, 30), 10, false) && steps < 1000) {
    Redraw();
    ++steps;
  }
  EXPECT_LT(steps, 1000);
  const ValueRange r = Now().Bottom;
  EXPECT_GT(r.Max, r.Min);
  // The limit is relative to the size of the values: with a maximum near 30 the range must stay
  // longer than about 3e-11. That is well above the spacing of doubles there, so the two ends
  // remain distinct.
  EXPECT_GT(r.Max - r.Min, std::fabs(r.Max) * 1e-12);
}

// Velocities beside a force 10^4 times larger, as the chart window's second tab shows them.
void TwoScales(Chart& c) {
  // A white panel and a transparent back wall keep the background apart from the pure red and blue
  // that Extent() searches for.
  c.SetPanelColor(clWhite);
  c.SetBackWallTransparent(true);
  Series& v = c.AddSeries("v");
  v.SetTitle("v1 [m/s]");
  v.SetSeriesColor(clRed);
  Series& s = c.AddSeries("S");
  s.SetTitle("S [N]");
  s.SetSeriesColor(clBlue);
  for (int i = 0; i <= 200; ++i) {
    v.AddXY(i * 0.01, std::sin(i * 0.05));
    s.AddXY(i * 0.01, 20000.0 * i / 200);
  }
}

// Rows between the highest and the lowest pixel of `color` in the plotting area.
int Extent(const RasterSurface& surface, const Rect& plot, std::uint32_t color) {
  // The limits start crossed so that the first match sets both. Without a match the result is
  // plot.Top - plot.Bottom, which is negative for a plot that has any height.
  int top = plot.Bottom, bottom = plot.Top - 1;
  for (int y = plot.Top; y < plot.Bottom; ++y) {
    for (int x = plot.Left; x < plot.Right; ++x) {
      // Matches the exact colour, so blended or differently coloured pixels do not count.
      if (surface.PixelAt(x, y) != color) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return bottom - top + 1;
}

TEST(RightAxis, UnusedItLeavesThePictureAsItWas) {
  Chart plain, configured;
  TwoScales(plain);
  TwoScales(configured);
  configured.RightAxis().SetTitle("[N]");
  configured.RightAxis().SetGridVisible(true);
  configured.Legend().SetRightAxisMark(" (P)");
  configured.Series(1).SetValueAxis(ValueAxis::Right);
  configured.Series(1).SetActive(false);  // the only right-axis series is hidden
  // Hides the same series in both charts, so the right-axis settings are the one difference left,
  // and these must not alter a single pixel.
  plain.Series(1).SetActive(false);
  RasterSurface a(700, 400), b(700, 400);
  plain.Draw(a, {700, 400});
  configured.Draw(b, {700, 400});
  EXPECT_FALSE(configured.RightAxisShown());
  EXPECT_EQ(a.Pixels(), b.Pixels());
}

TEST(RightAxis, SeriesOnItGetsItsOwnRangeTitleAndLegendMark) {
  Chart shared, split;
  TwoScales(shared);
  TwoScales(split);
  split.RightAxis().SetTitle("[N]");
  split.Legend().SetRightAxisMark(" (P)");
  split.Series(1).SetValueAxis(ValueAxis::Right);
  RasterSurface a(700, 400), b(700, 400);
  shared.Draw(a, {700, 400});
  split.Draw(b, {700, 400});
  ASSERT_TRUE(split.RightAxisShown());

  // On one axis the velocity is a flat line at the bottom; on its own it fills the height.
  EXPECT_LE(Extent(a, shared.PlotRect(), 0xFF0000), 3);
  EXPECT_GT(Extent(b, split.PlotRect(), 0xFF0000), split.PlotRect().Height() * 9 / 10);
  EXPECT_GT(Extent(b, split.PlotRect(), 0x0000FF), split.PlotRect().Height() * 9 / 10);
  // Each axis covers only its own series.
  const ChartLayout& l = split.Layout();
  // The samples pass close to the peak of the sine without hitting it, hence the tolerance. The
  // force has data points at exactly 0 and 20000, so its limits are compared exactly.
  EXPECT_NEAR(l.Left.Range.Max, 1, 0.01);
  EXPECT_EQ(l.Right.Range.Min, 0);
  EXPECT_EQ(l.Right.Range.Max, 20000);
  // The labels and title of the right axis take their room from the plot.
  EXPECT_LT(split.PlotRect().Right, shared.PlotRect().Right);

  // Draws again at the same size on a surface that records calls, since the position and angle of
  // a text cannot be read from pixels.
  RecordingSurface record;
  split.Draw(record, {700, 400});
  const Rect plot = split.PlotRect();
  const auto title = record.TextsEqual("[N]");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_GT(title[0]->At.X, plot.Right);
  EXPECT_EQ(title[0]->Angle, 90);
  ASSERT_FALSE(l.Right.Labels.empty());
  for (const std::string& label : l.Right.Labels) {
    bool right = false;
    // One match right of the plot is enough, because a label such as "0" can appear on another
    // axis as well.
    for (const DrawCall* t : record.TextsEqual(label)) right = right || t->At.X > plot.Right;
    EXPECT_TRUE(right) << label;
  }
  EXPECT_EQ(record.TextsEqual("S [N] (P)").size(), 1u);
  EXPECT_EQ(record.TextsEqual("v1 [m/s]").size(), 1u);
}

TEST(RightAxis, ZoomAndWheelMoveItWithTheLeftOne) {
  Chart c;
  TwoScales(c);
  c.Series(1).SetValueAxis(ValueAxis::Right);
  RecordingSurface surface;
  c.Draw(surface, {700, 400});
  const Rect plot = c.PlotRect();
  const ValueRange before = c.RightRange();
  // The last argument selects the value axes, and the right one must follow with the same factor
  // as the left. It also stops being automatic, which Back() must undo.
  ASSERT_TRUE(c.Wheel({plot.Left + 50, plot.Top + 50}, 1, true));
  EXPECT_FALSE(c.RightAxis().Automatic());
  EXPECT_NEAR((c.RightRange().Max - c.RightRange().Min) / (before.Max - before.Min),
              Chart::kWheelZoom, 1e-9);
  ASSERT_TRUE(c.Back());
  EXPECT_TRUE(c.RightAxis().Automatic());
  // Lays out the restored view first, so the drag below starts from the whole range again.
  c.Draw(surface, {700, 400});
  c.MouseDown(MouseButton::Left, {plot.Left + 10, plot.Top + 10});
  c.MouseMove({plot.Left + 200, plot.Top + 150});
  c.MouseUp(MouseButton::Left, {plot.Left + 200, plot.Top + 150});
  // The rectangle starts below the top of the plot and ends above its bottom, so both ends of the
  // right range must move inwards.
  EXPECT_LT(c.RightRange().Max, before.Max);
  EXPECT_GT(c.RightRange().Min, before.Min);
}

// Compares two layouts exactly, with legend entries compared by number alone. The right axis
// counts when it is shown; since RightShown is already known to be equal at that point, testing
// one side is enough.
bool SameLayout(const ChartLayout& a, const ChartLayout& b) {
  auto same = [](const Rect& p, const Rect& q) {
    return p.Left == q.Left && p.Top == q.Top && p.Right == q.Right && p.Bottom == q.Bottom;
  };
  auto sameAxis = [&](const AxisLayout& p, const AxisLayout& q) {
    return Same(p.Range, q.Range) && p.Labels == q.Labels && p.LabelsSize == q.LabelsSize;
  };
  return same(a.PlotRect, b.PlotRect) && same(a.LegendRect, b.LegendRect) &&
         a.Entries.size() == b.Entries.size() && sameAxis(a.Left, b.Left) &&
         sameAxis(a.Bottom, b.Bottom) && a.RightShown == b.RightShown &&
         (!a.RightShown || sameAxis(a.Right, b.Right));
}

// The kept layout is never stale: after any change the next Draw lays out afresh.
TEST(LayoutCache, EveryChangeLaysOutAgain) {
  // A change is applied between two draws of a new chart, so a failure points to that one setter
  // and not to an earlier change.
  struct Change {
    const char* name;
    void (*apply)(Chart&);
  } changes[] = {
      {"PointBeyondTheRange", [](Chart& c) { c.Series(0).AddXY(500, 1e6); }},
      {"Page", [](Chart& c) { c.SetPage(3); }},
      {"FixedRange", [](Chart& c) { c.LeftAxis().SetMinMax(-5, 5); }},
      {"LegendHidden", [](Chart& c) { c.Legend().SetVisible(false); }},
      {"SeriesInactive", [](Chart& c) { c.Series(1).SetActive(false); }},
      {"RightAxis", [](Chart& c) { c.Series(1).SetValueAxis(ValueAxis::Right); }},
      {"Title", [](Chart& c) { c.SetTitleText("Hamowanie"); }},
      {"LabelsFormat", [](Chart& c) { c.BottomAxis().SetLabelsFormat("0.000"); }},
      {"Cleared", [](Chart& c) { c.Series(0).Clear(); }},
  };
  for (const Change& change : changes) {
    Chart c;
    // With 20 points to a page, the 100 points of a series fill five pages, which gives the "Page"
    // change another stretch of the data to show.
    c.SetMaxPointsPerPage(20);
    for (int q = 0; q < 2; ++q) {
      Series& s = c.AddSeries("S" + std::to_string(q));
      for (int i = 0; i < 100; ++i) s.AddXY(i, (q + 1) * i);
    }
    RecordingSurface surface;
    // This draw gives the chart a layout to keep; without it the draw after the change would have
    // nothing outdated to reuse.
    c.Draw(surface, {600, 400});
    change.apply(c);
    c.Draw(surface, {600, 400});
    // ComputeLayout() serves as the reference, worked out for the chart as it now stands. A layout
    // kept from before the change would differ from it.
    EXPECT_TRUE(SameLayout(c.Layout(), c.ComputeLayout(surface, {600, 400}))) << change.name;
  }
}

// The picture key: every change that draws differently changes it; a series hidden and shown
// again gives it back, and equal keys draw equal pictures.
TEST(PictureKey, ChangesWithWhatIsDrawnAndComesBackWithTheSameState) {
  struct Case {
    const char* name;
    void (*apply)(Chart&);
    // True where the key must come back. A title set to another text and back does so, but a
    // series colour set to blue and back to red is expected to give a new key although the colour
    // ends as it began.
    bool sameKey;
  } cases[] = {
      {"HiddenAndShown",
       [](Chart& c) {
         c.Series(1).SetActive(false);
         c.Series(1).SetActive(true);
       },
       true},
      {"AllHiddenAndShown",
       [](Chart& c) {
         for (int q = 0; q < 2; ++q) c.Series(q).SetActive(false);
         for (int q = 0; q < 2; ++q) c.Series(q).SetActive(true);
       },
       true},
      {"SameTitleAgain", [](Chart& c) { c.SetTitleText(c.TitleText()); }, true},
      {"AxisTitleAndBack",
       [](Chart& c) {
         c.LeftAxis().SetTitle("[m/s]");
         c.LeftAxis().SetTitle("[N]");
       },
       true},
      {"Hidden", [](Chart& c) { c.Series(1).SetActive(false); }, false},
      {"PointAdded", [](Chart& c) { c.Series(0).AddXY(50.5, 3); }, false},
      {"Page", [](Chart& c) { c.SetPage(3); }, false},
      {"Title", [](Chart& c) { c.SetTitleText("Hamowanie"); }, false},
      {"AxisTitle", [](Chart& c) { c.LeftAxis().SetTitle("[m/s]"); }, false},
      {"ColourAndBack",
       [](Chart& c) {
         c.Series(0).SetSeriesColor(clBlue);
         c.Series(0).SetSeriesColor(clRed);
       },
       false},
      {"FixedRange", [](Chart& c) { c.LeftAxis().SetMinMax(-5, 5); }, false},
      {"Cleared", [](Chart& c) { c.Series(0).Clear(); }, false},
  };
  for (const Case& k : cases) {
    Chart c;
    c.SetMaxPointsPerPage(20);
    for (int q = 0; q < 2; ++q) {
      Series& s = c.AddSeries("S" + std::to_string(q));
      s.SetSeriesColor(q == 0 ? clRed : clGreen);
      for (int i = 0; i < 100; ++i) s.AddXY(i, (q + 1) * i);
    }
    // Sets the state that the cases start from: "Page" moves on from 2 to 3, and
    // "AxisTitleAndBack" returns to this "[N]".
    c.SetPage(2);
    c.LeftAxis().SetTitle("[N]");
    RasterSurface before(300, 200), after(300, 200);
    c.Draw(before, {300, 200});
    // Keeps a copy of the key to hold against the one the chart reports after the change.
    const Chart::PictureKey key = c.DrawnPictureKey();
    k.apply(c);
    // Compared before the second draw, so the key must react to the change itself and not to the
    // drawing that follows.
    EXPECT_EQ(c.DrawnPictureKey() == key, k.sameKey) << k.name;
    c.Draw(after, {300, 200});
    // The pictures are compared in one direction: equal keys require equal pixels, while a new key
    // may go with an unchanged picture.
    if (k.sameKey) {
      EXPECT_EQ(before.Pixels(), after.Pixels()) << k.name;
    }
  }
}

// Paging shows only through the time range: with the time axis zoomed a change of the points a
// page holds (a track-bar step) keeps the key and the picture; unzoomed it changes both.
TEST(PictureKey, PagingCountsOnlyWhereItMovesTheTimeRange) {
  for (const bool zoomed : {false, true}) {
    SCOPED_TRACE(zoomed ? "zoomed" : "whole view");
    Chart c;
    Series& s = c.AddSeries("S");
    for (int i = 0; i < 100; ++i) s.AddXY(i, i % 7);
    RasterSurface before(300, 200), after(300, 200);
    c.Draw(before, {300, 200});
    if (zoomed) {
      const Rect plot = c.PlotRect();
      ASSERT_TRUE(c.Wheel({(plot.Left + plot.Right) / 2, plot.Top + 5}, 1, false));
      // Draws the reference again after the wheel, so that "before" shows the zoomed view and the
      // key below belongs to it.
      c.Draw(before, {300, 200});
    }
    const Chart::PictureKey key = c.DrawnPictureKey();
    // Splits the 100 points into a page of 60 and one of 40. Unzoomed, the time range has to
    // follow this; a zoomed time axis keeps its own limits.
    c.SetMaxPointsPerPage(60);
    c.SetScaleLastPage(false);
    EXPECT_EQ(c.DrawnPictureKey() == key, zoomed);
    c.Draw(after, {300, 200});
    // Also requires the unzoomed pictures to differ, which shows that the new key there stands for
    // a visible change.
    EXPECT_EQ(before.Pixels() == after.Pixels(), zoomed);
  }
}

}  // namespace
}  // namespace chart

// The two measuring cursors: placement snapped to the nearest sample of the active series, one
// sample per step, the active one switched, dragged by their line instead of zooming, the jump
// to the marked peaks, the box's texts, and where they are drawn (never in the plain export).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/Cursors.h"
#include "chart/core/RasterSurface.h"
#include "chart/core/RecordingSurface.h"

namespace chart {
namespace {

// A decimal comma and a space between thousands.
const forms::FormatSettings kComma{U',', U' '};

// v sampled every 0.5 s from 0 to 10 (v = 100 t); w every 0.2 s from 0.1 (inactive unless a
// case ticks it); both drawn at 700 x 400.
class Cursors : public ::testing::Test {
 protected:
  void SetUp() override {
    Series& v = chart_.AddSeries("Series1");
    v.SetTitle("v1 [m/s]");
    for (int i = 0; i <= 20; ++i) v.AddXY(i * 0.5, i * 50.0);
    Series& w = chart_.AddSeries("Series2");
    w.SetTitle("S [N]");
    for (int i = 0; i < 50; ++i) w.AddXY(0.1 + i * 0.2, 20000.0 + 1000.0 * i);
    w.SetActive(false);
    chart_.BottomAxis().SetTitle("t [s]");
    Redraw();
  }
  void Redraw() {
    RecordingSurface surface;
    chart_.Draw(surface, {700, 400});
  }
  int Column(double t) const { return static_cast<int>(std::lround(chart_.XPixelOf(t))); }
  double T(int which) const { return chart_.Cursors()->Time[which]; }

  Chart chart_;
};

TEST_F(Cursors, PlacedOnTheNearestSampleOfTheActiveSeries) {
  struct Case {
    const char* what;
    bool secondActive;
    double at;
    double snapped;
  } cases[] = {
      {"below half a step", false, 1.2, 1.0},
      {"above half a step", false, 1.3, 1.5},
      {"halfway: the earlier", false, 1.25, 1.0},
      {"before the first sample", false, -3, 0},
      {"after the last sample", false, 42, 10},
      {"nearer a sample of the second series", true, 1.2, 1.1},
      {"nearer the first series' sample", true, 1.45, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chart_.Series(1).SetActive(c.secondActive);
    ASSERT_TRUE(chart_.View().PlaceCursors(c.at, 5.0) || T(0) == c.snapped);
    EXPECT_EQ(T(0), c.snapped);
    EXPECT_EQ(T(1), 5.0);
    EXPECT_EQ(chart_.Cursors()->Active, 0);
  }
}

TEST_F(Cursors, NothingToPlaceWithoutAnActiveSample) {
  chart_.Series(0).SetActive(false);
  EXPECT_FALSE(chart_.View().PlaceCursors(1, 2));
  EXPECT_FALSE(chart_.Cursors().has_value());
  EXPECT_TRUE(chart_.CursorBoxLines(kComma).empty());
}

TEST_F(Cursors, StepsOneSampleAndSwitchesTheActiveCursor) {
  ASSERT_TRUE(chart_.View().PlaceCursors(9.5, 0.5));
  struct Step {
    const char* what;
    bool switchFirst;
    int direction;
    bool moves;
    double first, second;
  } steps[] = {
      {"first right", false, 1, true, 10, 0.5},
      {"first right at the end", false, 1, false, 10, 0.5},
      {"second left", true, -1, true, 10, 0},
      {"second left at the start", false, -1, false, 10, 0},
      {"second right", false, 1, true, 10, 0.5},
      {"first left", true, -1, true, 9.5, 0.5},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.switchFirst) {
      EXPECT_TRUE(chart_.SwitchCursor());
    }
    EXPECT_EQ(chart_.StepCursor(s.direction), s.moves);
    EXPECT_EQ(T(0), s.first);
    EXPECT_EQ(T(1), s.second);
  }
  // With the second series ticked a step goes to the next sample of either.
  chart_.Series(1).SetActive(true);
  EXPECT_TRUE(chart_.StepCursor(-1));
  EXPECT_DOUBLE_EQ(T(0), 9.3);
  EXPECT_TRUE(chart_.StepCursor(-1));
  EXPECT_DOUBLE_EQ(T(0), 9.1);
  EXPECT_TRUE(chart_.StepCursor(1));
  EXPECT_DOUBLE_EQ(T(0), 9.3);
  EXPECT_TRUE(chart_.RemoveCursors());
  EXPECT_FALSE(chart_.Cursors().has_value());
  EXPECT_FALSE(chart_.StepCursor(1));
  EXPECT_FALSE(chart_.RemoveCursors());
}

// Each change redraws; a placement that changes nothing does not.
TEST_F(Cursors, ReportChangesOnce) {
  int changes = 0;
  chart_.OnChange = [&] { ++changes; };
  ASSERT_TRUE(chart_.View().PlaceCursors(1, 2));
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(chart_.View().PlaceCursors(1.1, 2.1));
  EXPECT_FALSE(chart_.View().MoveCursor(0, 0.9));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(chart_.View().MoveCursor(1, 3.3));
  EXPECT_EQ(T(1), 3.5);
  EXPECT_EQ(changes, 2);
  // The cursors are not part of the picture: the kept picture stays.
  const Chart::PictureKey key = chart_.DrawnPictureKey();
  chart_.StepCursor(1);
  EXPECT_EQ(chart_.DrawnPictureKey(), key);
}

// A left press on a cursor's line drags it (not a zoom); elsewhere the press zooms as before;
// with Shift the active cursor jumps to the press and follows.
TEST_F(Cursors, DraggedByTheirLineOrWithShift) {
  ASSERT_TRUE(chart_.View().PlaceCursors(2, 6));
  const Rect plot = chart_.PlotRect();
  const int y0 = plot.Top + 20, y1 = plot.Bottom - 20;

  chart_.MouseDown(MouseButton::Left, {Column(6) + 2, y0});
  EXPECT_EQ(chart_.Cursors()->Active, 1) << "the pressed cursor becomes the active one";
  EXPECT_FALSE(chart_.RubberBand().has_value());
  EXPECT_TRUE(chart_.MouseMove({Column(8.1), y1}));
  EXPECT_EQ(T(1), 8);
  chart_.MouseUp(MouseButton::Left, {Column(8.6), y1});
  EXPECT_EQ(T(1), 8.5);
  EXPECT_FALSE(chart_.Zoomed());

  chart_.MouseDown(MouseButton::Left, {Column(4.1), y0}, /*moveCursor*/ true);
  EXPECT_EQ(T(1), 4) << "Shift moves the active cursor to the press";
  chart_.MouseUp(MouseButton::Left, {Column(4.1), y0});
  EXPECT_FALSE(chart_.Zoomed());

  // Away from both lines the left drag zooms, the cursors staying on their samples.
  chart_.MouseDown(MouseButton::Left, {Column(0.5), y0});
  chart_.MouseMove({Column(9), y1});
  EXPECT_TRUE(chart_.RubberBand().has_value());
  chart_.MouseUp(MouseButton::Left, {Column(9), y1});
  EXPECT_TRUE(chart_.Zoomed());
  EXPECT_EQ(T(0), 2);
  EXPECT_EQ(T(1), 4);
}

// From the menu: at the mouse and a quarter of the plotting area beside it; with marked peaks,
// on the peak nearest the mouse and the next one (the one before at the last), so Δt is a
// period.
TEST_F(Cursors, PlacedAroundAColumnOrOnThePeaks) {
  const Rect plot = chart_.PlotRect();
  const int quarter = plot.Width() / 4;
  struct Case {
    const char* what;
    bool marks;
    int x;
    double first, second;
  } cases[] = {
      {"quarter to the right", false, Column(2), 2, chart_.XValueAt(Column(2) + quarter)},
      {"quarter to the left at the end", false, Column(9), 9, chart_.XValueAt(Column(9) - quarter)},
      {"outside: the middle", false, plot.Left - 5, chart_.XValueAt((plot.Left + plot.Right) / 2),
       chart_.XValueAt((plot.Left + plot.Right) / 2 + quarter)},
      {"the nearest peak and the next", true, Column(4.4), 5.0, 7.5},
      {"the last peak and the one before", true, Column(9), 7.5, 5.0},
  };
  ChartMarks marks;
  marks.Peaks = {{2.2, 220}, {4.9, 490}, {7.3, 730}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chart_.SetMarks(c.marks ? std::optional<ChartMarks>(marks) : std::nullopt);
    chart_.RemoveCursors();
    ASSERT_TRUE(chart_.PlaceCursorsAround(c.x));
    EXPECT_EQ(T(0), std::round(c.first * 2) / 2);
    EXPECT_EQ(T(1), std::round(c.second * 2) / 2);
  }
}

TEST_F(Cursors, JumpToTheMarkedPeaks) {
  ChartMarks marks;
  marks.Peaks = {{4.9, 490}, {2.2, 220}, {7.3, 730}};
  ASSERT_TRUE(chart_.View().PlaceCursors(0, 10));
  EXPECT_FALSE(chart_.CursorToPeak(1)) << "no marks, no peaks";
  chart_.SetMarks(marks);
  struct Jump {
    int direction;
    bool moves;
    double to;
  } jumps[] = {{1, true, 2.0},  {1, true, 5.0},  {1, true, 7.5},  {1, false, 7.5},
               {-1, true, 5.0}, {-1, true, 2.0}, {-1, false, 2.0}};
  for (const Jump& j : jumps) {
    SCOPED_TRACE(std::to_string(j.direction) + " to " + std::to_string(j.to));
    EXPECT_EQ(chart_.CursorToPeak(j.direction), j.moves);
    EXPECT_EQ(T(0), j.to);
  }
  chart_.SwitchCursor();
  EXPECT_TRUE(chart_.CursorToPeak(-1));
  EXPECT_EQ(T(1), 7.5);
}

// t1, t2, Δt, 1/Δt and each active series at both cursors with the difference; times to the
// sample spacing, values to one pixel row of their axis, units from the titles.
TEST_F(Cursors, BoxTexts) {
  chart_.LeftAxis().SetMinMax(0, 30000);  // about 100 N a pixel row: whole numbers
  chart_.Series(1).SetActive(true);
  Redraw();
  ASSERT_TRUE(chart_.View().PlaceCursors(1.0, 2.5));
  EXPECT_EQ(
      chart_.CursorBoxLines(kComma),
      (std::vector<std::string>{"t1 = 1,0 s", "t2 = 2,5 s", "\u0394t = 1,5 s",
                                "1/\u0394t = 0,67 Hz", "v1: 100 m/s | 250 m/s | \u0394 150 m/s",
                                "S: 24 000 N | 32 000 N | \u0394 8 000 N"}));
  // Cursors in reverse order: a negative difference; on one sample: no 1/Δt.
  ASSERT_TRUE(chart_.View().PlaceCursors(2.5, 2.5));
  const std::vector<std::string> same = chart_.CursorBoxLines(kComma);
  ASSERT_GE(same.size(), 4u);
  EXPECT_EQ(same[2], "\u0394t = 0,0 s");
  EXPECT_EQ(same[3], "1/\u0394t = \u2014");
  ASSERT_TRUE(chart_.View().PlaceCursors(3, 1));
  EXPECT_EQ(chart_.CursorBoxLines(kComma)[4], "v1: 300 m/s | 100 m/s | \u0394 -200 m/s");
}

TEST(MeasuredNumberTest, DecimalsFollowTheResolution) {
  struct Case {
    double value, resolution;
    const char* text;
  } cases[] = {
      {4.66, 0.001, "4,660"},      {179012344, 1, "179 012 344"},
      {10636.27, 62, "10 636"},    {-0.25, 0.05, "-0,25"},
      {0.5, 0.2, "0,5"},           {3, 0, "3,000"},
      {std::nan(""), 1, "\u2014"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MeasuredNumber(c.value, c.resolution, kComma), c.text) << c.value;
}

TEST(UnitOfTitleTest, TheLastBracket) {
  EXPECT_EQ(UnitOfTitle("v1 [m/s]"), "m/s");
  EXPECT_EQ(UnitOfTitle("t [s]"), "s");
  EXPECT_EQ(UnitOfTitle("M [N m] (oś prawa)"), "N m");
  EXPECT_EQ(UnitOfTitle("Siła"), "");
  EXPECT_EQ(UnitOfTitle("a]"), "");
}

// On the measuring export the cursors' lines and box; the plain export (the BMP file's picture)
// is the same with or without them.
TEST_F(Cursors, DrawnOverTheMeasuringExportOnly) {
  const Size size{700, 400};
  RasterSurface before(size.Width, size.Height);
  chart_.DrawExport(before, size);
  ASSERT_TRUE(chart_.View().PlaceCursors(5, 8));
  ChartMarks marks;
  marks.Peaks = {{7, 700}};
  marks.Level = 500;
  chart_.SetMarks(marks);
  RasterSurface plain(size.Width, size.Height), measured(size.Width, size.Height);
  chart_.DrawExport(plain, size);
  chart_.DrawExport(measured, size, /*measurements*/ true);
  EXPECT_EQ(plain.Pixels(), before.Pixels());
  EXPECT_NE(measured.Pixels(), before.Pixels());
  // The export's own layout (the raster's text extents differ from the recording's).
  const ChartLayout layout = chart_.ComputeLayout(measured, size);
  const Rect plot = layout.PlotRect;
  // The active cursor's solid line, from the top of the plotting area to its bottom, below the box.
  const int x = static_cast<int>(std::lround(layout.XPixel(5)));
  for (int y = plot.Bottom - 40; y < plot.Bottom; ++y)
    ASSERT_EQ(measured.PixelAt(x, y), 0x000000u) << "row " << y;
  // The static level across the plotting area, in dark green.
  const int level = static_cast<int>(std::lround(layout.YPixel(500)));
  EXPECT_EQ(measured.PixelAt(plot.Right - 3, level), 0x008000u);
}

}  // namespace
}  // namespace chart

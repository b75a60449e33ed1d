// The time window: keys on the real track bars set the points per page of their own chart, and the
// bottom axis runs over the first page; mouse zoom and scroll on the chart window fix the ranges
// until the zoom is undone.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/wine/loading/Loading.h"

class TimeWindowTest : public LoadingTest {};

namespace {

// Time of the last point on page 1 of a chart holding samples first..count-1 of `run`.
double PageEnd(const SimRun& run, int first, int pointsPerPage) {
  const int points = run.Samples() - first;
  const int onPage = pointsPerPage == 0 ? points : std::min(pointsPerPage, points);
  return run.Time[static_cast<size_t>(first + onPage - 1)];
}

// Paints the chart now, so that its layout (plot area, value mapping) is that of the screen.
chart::Rect PaintedPlot(chart::TChart* chart) {
  InvalidateRect(chart->Handle(), nullptr, FALSE);
  UpdateWindow(chart->Handle());
  return chart->Model().PlotRect();
}

void Drag(HWND hwnd, bool left, POINT from, POINT to) {
  const UINT down = left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
  const UINT up = left ? WM_LBUTTONUP : WM_RBUTTONUP;
  const WPARAM held = left ? MK_LBUTTON : MK_RBUTTON;
  SendMessageW(hwnd, down, held, MAKELPARAM(from.x, from.y));
  SendMessageW(hwnd, WM_MOUSEMOVE, held, MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
  SendMessageW(hwnd, WM_MOUSEMOVE, held, MAKELPARAM(to.x, to.y));
  SendMessageW(hwnd, up, 0, MAKELPARAM(to.x, to.y));
  Pump();
}

POINT At(const chart::Rect& plot, double fx, double fy) {
  return {plot.Left + static_cast<LONG>(fx * (plot.Right - plot.Left)),
          plot.Top + static_cast<LONG>(fy * (plot.Bottom - plot.Top))};
}

}  // namespace

TEST_F(TimeWindowTest, KeysOnEachTrackBarSetItsChartsPointsPerPage) {
  struct Move {
    UINT Key;
    int Position;
    int PointsPerPage;
  };
  const Move moves[] = {{VK_RIGHT, 1, 9999},  {VK_HOME, 0, 10000}, {VK_END, 10000, 0},
                        {VK_LEFT, 9999, 1},   {VK_PRIOR, 9997, 3}, {VK_NEXT, 9999, 1},
                        {VK_RIGHT, 10000, 0}, {VK_HOME, 0, 10000}};
  for (int number = 1; number <= 3; ++number) {
    SCOPED_TRACE("TrackBar" + std::to_string(number));
    TChild* window = Open();
    ASSERT_NE(window, nullptr);
    SimRun run = LinearRun(10000, 0.0, 0.001);
    Load(run, number, 2);
    ShowTab(window, number - 1);
    ASSERT_EQ(SelectedTab(window), number - 1);
    const int first = number == 1 ? 1 : 0;
    chart::TChart* chart = ChartOf(window, number);
    const chart::ValueRange left = chart->Model().LeftRange();
    const std::vector<std::wstring> list = List(window);
    for (const Move& m : moves) {
      SCOPED_TRACE("to position " + std::to_string(m.Position));
      Key(TrackBarOf(window, number)->Handle(), m.Key);
      EXPECT_EQ(SendMessageW(TrackBarOf(window, number)->Handle(), TBM_GETPOS, 0, 0), m.Position);
      EXPECT_EQ(TrackBarOf(window, number)->Position(), m.Position);
      EXPECT_EQ(chart->MaxPointsPerPage(), m.PointsPerPage);
      const chart::ValueRange bottom = chart->Model().BottomRange();
      if (m.PointsPerPage != 1) {
        ExpectRange(bottom, run.Time[first], PageEnd(run, first, m.PointsPerPage), "bottom axis");
      } else {
        // A page of one point: its time lies in the range, however the range is widened.
        EXPECT_LE(bottom.Min, run.Time[first]);
        EXPECT_GE(bottom.Max, run.Time[first]);
      }
      ExpectRange(chart->Model().LeftRange(), left.Min, left.Max, "left axis");
      EXPECT_EQ(List(window), list);
    }
    // The other two charts keep their own limits.
    for (int other = 1; other <= 3; ++other) {
      if (other == number) continue;
      EXPECT_EQ(ChartOf(window, other)->MaxPointsPerPage(), other == 1 ? 27 : 0)
          << "Chart" << other;
    }
    Close(window);
  }
}

TEST_F(TimeWindowTest, FirstPageAsLaidOutAndShortRunsWhole) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Chart1->MaxPointsPerPage(), 27);
  EXPECT_EQ(window->Chart2->MaxPointsPerPage(), 0);
  EXPECT_EQ(window->Chart3->MaxPointsPerPage(), 0);
  SimRun run = LinearRun(100, 2.0, 0.05);
  for (int scenario = 1; scenario <= 3; ++scenario) Load(run, scenario, 2);
  ExpectRange(window->Chart1->Model().BottomRange(), run.Time[1], run.Time[27], "Chart1");
  ExpectRange(window->Chart2->Model().BottomRange(), run.Time[0], run.Time[99], "Chart2");
  ExpectRange(window->Chart3->Model().BottomRange(), run.Time[0], run.Time[99], "Chart3");

  // To position 1 and back: 10000 points per page, so the 99 points show whole and the axis
  // ends at the last of them.
  ShowTab(window, 0);
  Key(window->TrackBar1->Handle(), VK_RIGHT);
  Key(window->TrackBar1->Handle(), VK_LEFT);
  EXPECT_EQ(window->TrackBar1->Position(), 0);
  EXPECT_EQ(window->Chart1->MaxPointsPerPage(), 10000);
  ExpectRange(window->Chart1->Model().BottomRange(), run.Time[1], run.Time[99], "Chart1 whole");

  // The limit stays across loads; hiding and showing the curves keeps it too.
  Key(window->TrackBar1->Handle(), VK_END);
  for (int i = 0; i < 50; ++i) Key(window->TrackBar1->Handle(), VK_LEFT);
  ASSERT_EQ(window->Chart1->MaxPointsPerPage(), 50);
  SimRun later = LinearRun(100, 0.0, 0.01);
  Load(later, 1, 2);
  EXPECT_EQ(window->Chart1->MaxPointsPerPage(), 50);
  // Merged by time: the first 50 points now begin with the later run's samples 1..99.
  ExpectRange(window->Chart1->Model().BottomRange(), later.Time[1], later.Time[50], "after load");
  Click(window->CheckBox2);
  Click(window->CheckBox2);
  EXPECT_EQ(window->Chart1->MaxPointsPerPage(), 50);
  ExpectRange(window->Chart1->Model().BottomRange(), later.Time[1], later.Time[50], "after boxes");
}

TEST_F(TimeWindowTest, EachWindowsTrackBarMovesOnlyItsOwnChart) {
  TChild* older = Open();
  ASSERT_NE(older, nullptr);
  SimRun run = LinearRun(200);
  Load(run, 2, 2);
  TChild* newer = Open();
  ASSERT_NE(newer, nullptr);
  ASSERT_NE(newer, older);
  Load(run, 2, 2);
  ASSERT_EQ(newer->Series4->Count(), 200);

  Key(older->TrackBar2->Handle(), VK_END);
  for (int i = 0; i < 10; ++i) Key(older->TrackBar2->Handle(), VK_LEFT);
  EXPECT_EQ(older->Chart2->MaxPointsPerPage(), 10);
  ExpectRange(older->Chart2->Model().BottomRange(), run.Time[0], run.Time[9], "older");
  EXPECT_EQ(newer->Chart2->MaxPointsPerPage(), 0);
  EXPECT_EQ(newer->TrackBar2->Position(), 0);
  ExpectRange(newer->Chart2->Model().BottomRange(), run.Time[0], run.Time[199], "newer");
  EXPECT_EQ(older->Chart1->MaxPointsPerPage(), 27);
  EXPECT_EQ(older->Chart3->MaxPointsPerPage(), 0);
}

TEST_F(TimeWindowTest, ZoomHoldsTheRangeUntilUndoneThenTheTrackBarRulesAgain) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  SimRun run = LinearRun(100, 0.0, 0.01);
  Load(run, 1, 2);
  ShowTab(window, 0);
  Click(window->CheckBox1);
  chart::TChart* chart = window->Chart1;
  const HWND hwnd = chart->Handle();
  chart::Rect plot = PaintedPlot(chart);
  ASSERT_GT(plot.Right - plot.Left, 100);
  ASSERT_GT(plot.Bottom - plot.Top, 100);

  // Down-right drag: the dragged rectangle becomes the axes' ranges.
  const POINT a = At(plot, 0.2, 0.2), b = At(plot, 0.6, 0.7);
  const double x0 = chart->Model().XValueAt(a.x), x1 = chart->Model().XValueAt(b.x);
  const double yTop = chart->Model().YValueAt(a.y), yBottom = chart->Model().YValueAt(b.y);
  Drag(hwnd, true, a, b);
  EXPECT_TRUE(chart->Model().Zoomed());
  EXPECT_FALSE(chart->Model().BottomAxis().Automatic());
  EXPECT_FALSE(chart->Model().LeftAxis().Automatic());
  ExpectRange(chart->Model().BottomRange(), x0, x1, "zoomed bottom");
  ExpectRange(chart->Model().LeftRange(), yBottom, yTop, "zoomed left");
  const chart::ValueRange zoomedBottom = chart->Model().BottomRange();

  // The track bar still sets the limit, but the displayed range stays.
  const HWND bar = window->TrackBar1->Handle();
  Key(bar, VK_END);
  for (int i = 0; i < 30; ++i) Key(bar, VK_LEFT);
  EXPECT_EQ(chart->MaxPointsPerPage(), 30);
  ExpectRange(chart->Model().BottomRange(), zoomedBottom.Min, zoomedBottom.Max, "still zoomed");

  // Up-left drag undoes the zoom: the bottom axis follows the 30 points per page.
  plot = PaintedPlot(chart);
  Drag(hwnd, true, At(plot, 0.7, 0.7), At(plot, 0.3, 0.3));
  EXPECT_FALSE(chart->Model().Zoomed());
  EXPECT_TRUE(chart->Model().BottomAxis().Automatic());
  EXPECT_TRUE(chart->Model().LeftAxis().Automatic());
  ExpectRange(chart->Model().BottomRange(), run.Time[1], run.Time[30], "undone");
  ExpectRange(chart->Model().LeftRange(), run.V1(1), run.V1(99), "undone left");
}

TEST_F(TimeWindowTest, RightDragScrollsBothAxes) {
  TChild* window = OpenSecondTabWithRun();
  ASSERT_NE(window, nullptr);
  chart::TChart* chart = window->Chart2;
  const chart::Rect plot = PaintedPlot(chart);
  ASSERT_GT(plot.Right - plot.Left, 100);
  const chart::ValueRange bottom = chart->Model().Layout().Bottom.Range;
  const chart::ValueRange left = chart->Model().Layout().Left.Range;
  const POINT from = At(plot, 0.5, 0.5), to = At(plot, 0.3, 0.6);
  const double dx = chart->Model().XValueAt(from.x) - chart->Model().XValueAt(to.x);
  const double dy = chart->Model().YValueAt(from.y) - chart->Model().YValueAt(to.y);
  ASSERT_GT(dx, 0.0);
  ASSERT_GT(dy, 0.0);
  Drag(chart->Handle(), false, from, to);
  EXPECT_FALSE(chart->Model().BottomAxis().Automatic());
  EXPECT_FALSE(chart->Model().LeftAxis().Automatic());
  ExpectRange(chart->Model().BottomRange(), bottom.Min + dx, bottom.Max + dx, "scrolled bottom");
  ExpectRange(chart->Model().LeftRange(), left.Min + dy, left.Max + dy, "scrolled left");
  // The track bar leaves a scrolled range where it is.
  Key(window->TrackBar2->Handle(), VK_RIGHT);
  EXPECT_EQ(chart->MaxPointsPerPage(), 9999);
  ExpectRange(chart->Model().BottomRange(), bottom.Min + dx, bottom.Max + dx, "after track bar");
}

TEST_F(TimeWindowTest, ADragEndsWhenAnotherWindowTakesTheMouse) {
  TChild* window = OpenSecondTabWithRun();
  ASSERT_NE(window, nullptr);
  chart::TChart* chart = window->Chart2;
  const HWND hwnd = chart->Handle();
  const chart::Rect plot = PaintedPlot(chart);
  ASSERT_GT(plot.Right - plot.Left, 100);
  const POINT a = At(plot, 0.2, 0.2), b = At(plot, 0.6, 0.7);
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
  SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
  ASSERT_EQ(GetCapture(), hwnd);
  ASSERT_TRUE(chart->Model().RubberBand().has_value());
  SetCapture(window->ListBox1->Handle());  // e.g. a menu or another control takes the mouse
  EXPECT_FALSE(chart->Model().RubberBand().has_value());
  ReleaseCapture();
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
  Pump();
  EXPECT_FALSE(chart->Model().Zoomed()) << "a release after the drag was taken away zoomed";
  EXPECT_TRUE(chart->Model().BottomAxis().Automatic());
}

// The chart control's own mouse and keys in a real chart window: a right click without a drag
// asks for the context menu (a right drag still scrolls), so do Shift+F10 and the menu key once a
// click gave the chart the focus; Home and a double click bring back the whole view; the chart
// stays out of the Tab order. Real key state comes from SendInput, so this program runs alone.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forms/core/NumberFormat.h"
#include "forms/win32/DibSection.h"
#include "forms/win32/Text.h"
#include "tests/wine/loading/Loading.h"
#include "tests/wine/support/Input.h"

namespace {

void Press(const std::vector<WORD>& modifiers, WORD key) {
  EXPECT_TRUE(SendKeyChord(modifiers, key)) << "the keys did not reach the test's window";
}

// The chart's client area as the screen shows it, as 0x00RRGGBB from the top-left, row by row.
std::vector<std::uint32_t> Shown(HWND chart) {
  RECT r{};
  GetClientRect(chart, &r);
  forms::TDibSection copy(r.right, r.bottom);
  HDC dc = GetDC(chart);
  BitBlt(copy.Canvas(), 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
  ReleaseDC(chart, dc);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) pixels.push_back(copy.Pixel(x, y));
  return pixels;
}

std::vector<std::uint32_t> Pixels(const forms::TDibSection& picture) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) pixels.push_back(picture.Pixel(x, y));
  return pixels;
}

// The real mouse moved to a screen point, as input.
void MoveMouse(POINT to) {
  EXPECT_TRUE(SendMouseMove(to)) << "the pointer did not get to " << to.x << ", " << to.y;
}

void Wheel(int notches) { EXPECT_TRUE(SendWheel(notches)); }

void Hold(WORD key, bool down) {
  EXPECT_TRUE(SendKey(key, down)) << "the key did not reach the test's window";
}

class ChartControl : public LoadingTest {
 protected:
  void SetUp() override {
    LoadingTest::SetUp();
    window_ = Open();
    ASSERT_NE(window_, nullptr);
    run_ = LinearRun(500, 0.0, 0.01, 1.0);
    Load(run_, 1, 2);
    ShowTab(window_, 0);
    Click(Box(window_, 1));
    chart_ = ChartOf(window_, 1);
    handle_ = chart_->Handle();
    UpdateWindow(handle_);
    plot_ = chart_->Model().PlotRect();
    chart_->OnContextPopup = [this](POINT at) { popups_.push_back(at); };
    SetForegroundWindow(Frame()->Handle());
    EXPECT_TRUE(PumpUntil([] { return GetForegroundWindow() == Frame()->Handle(); }));
    PumpUntilIdle();
  }
  void TearDown() override {
    if (chart_) chart_->OnContextPopup = nullptr;
    LoadingTest::TearDown();
  }

  void Send(UINT message, WPARAM keys, int x, int y) {
    SendMessageW(handle_, message, keys, MAKELPARAM(x, y));
    Pump();
  }
  POINT Screen(int x, int y) const {
    POINT p{x, y};
    ClientToScreen(handle_, &p);
    return p;
  }
  void ZoomIn() {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, plot_.Left + 20, plot_.Top + 20);
    Send(WM_MOUSEMOVE, MK_LBUTTON, plot_.Left + 120, plot_.Top + 100);
    Send(WM_LBUTTONUP, 0, plot_.Left + 120, plot_.Top + 100);
    UpdateWindow(handle_);
    ASSERT_FALSE(chart_->Model().BottomAxis().Automatic());
  }
  bool WholeView() const {
    return chart_->Model().BottomAxis().Automatic() && chart_->Model().LeftAxis().Automatic();
  }

  TChild* window_ = nullptr;
  chart::TChart* chart_ = nullptr;
  HWND handle_ = nullptr;
  chart::Rect plot_;
  SimRun run_{1};
  std::vector<POINT> popups_;
};

TEST_F(ChartControl, ARightClickWithoutADragAsksForTheMenuAndADragScrolls) {
  struct Case {
    const char* what;
    int dx, dy;  // from the press to the release
    bool popup;
  };
  const Case cases[] = {
      {"click", 0, 0, true},
      {"drag to the right", 40, 0, false},
      {"drag up", 0, -30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    popups_.clear();
    chart_->Model().UndoZoom();
    UpdateWindow(handle_);
    const chart::ValueRange before = chart_->Model().BottomRange();
    const int x = plot_.Left + 200, y = plot_.Top + 100;
    Send(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
    if (c.dx || c.dy) Send(WM_MOUSEMOVE, MK_RBUTTON, x + c.dx, y + c.dy);
    Send(WM_RBUTTONUP, 0, x + c.dx, y + c.dy);
    if (c.popup) {
      ASSERT_EQ(popups_.size(), 1u);
      const POINT expected = Screen(x, y);
      EXPECT_EQ(popups_[0].x, expected.x);
      EXPECT_EQ(popups_[0].y, expected.y);
      EXPECT_TRUE(WholeView());
    } else {
      EXPECT_TRUE(popups_.empty());
      EXPECT_FALSE(WholeView());
      if (c.dx) {
        EXPECT_NE(chart_->Model().BottomRange().Min, before.Min);
      }
    }
  }
}

TEST_F(ChartControl, AClickGivesTheChartTheKeysForTheMenuAndTheWholeView) {
  ClickAt(handle_, plot_.Left + 10, plot_.Top + 10);
  ASSERT_EQ(GetFocus(), handle_);
  const POINT centre = Screen((plot_.Left + plot_.Right) / 2, (plot_.Top + plot_.Bottom) / 2);
  struct Case {
    const char* what;
    std::vector<WORD> modifiers;
    WORD key;
  };
  const Case cases[] = {{"Shift+F10", {VK_SHIFT}, VK_F10}, {"menu key", {}, VK_APPS}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    popups_.clear();
    Press(c.modifiers, c.key);
    ASSERT_EQ(popups_.size(), 1u);
    EXPECT_EQ(popups_[0].x, centre.x);
    EXPECT_EQ(popups_[0].y, centre.y);
  }

  popups_.clear();
  ZoomIn();
  ASSERT_EQ(GetFocus(), handle_);
  Press({}, VK_HOME);
  EXPECT_TRUE(WholeView());
  EXPECT_TRUE(popups_.empty());
}

// The real wheel over the focused chart zooms the time axis around the mouse (with Ctrl the value
// axis); Backspace and Alt+Left step back through the views, Home goes to the whole view.
TEST_F(ChartControl, TheWheelZoomsAroundTheMouseAndTheKeysStepBack) {
  ClickAt(handle_, plot_.Left + 10, plot_.Top + 10);
  ASSERT_EQ(GetFocus(), handle_);
  const int x = plot_.Left + plot_.Width() / 4, y = (plot_.Top + plot_.Bottom) / 2;
  MoveMouse(Screen(x, y));
  const chart::ValueRange whole = chart_->Model().BottomRange();
  const chart::ValueRange wholeLeft = chart_->Model().LeftRange();
  const double under = chart_->Model().XValueAt(x);

  Wheel(1);
  UpdateWindow(handle_);
  const chart::ValueRange zoomed = chart_->Model().BottomRange();
  EXPECT_NEAR(zoomed.Max - zoomed.Min, (whole.Max - whole.Min) * chart::Chart::kWheelZoom,
              (whole.Max - whole.Min) * 1e-9);
  EXPECT_NEAR(chart_->Model().XValueAt(x), under, (whole.Max - whole.Min) / plot_.Width())
      << "the time under the mouse stays there";
  EXPECT_FALSE(chart_->Model().BottomAxis().Automatic());
  EXPECT_EQ(chart_->Model().LeftRange().Min, wholeLeft.Min);

  Hold(VK_CONTROL, true);
  Wheel(1);
  Hold(VK_CONTROL, false);
  UpdateWindow(handle_);
  const chart::ValueRange left = chart_->Model().LeftRange();
  EXPECT_NEAR(left.Max - left.Min, (wholeLeft.Max - wholeLeft.Min) * chart::Chart::kWheelZoom,
              (wholeLeft.Max - wholeLeft.Min) * 1e-9);
  EXPECT_EQ(chart_->Model().BottomRange().Min, zoomed.Min) << "Ctrl leaves the time axis";

  Press({}, VK_BACK);
  UpdateWindow(handle_);
  EXPECT_EQ(chart_->Model().LeftRange().Min, wholeLeft.Min);
  EXPECT_EQ(chart_->Model().BottomRange().Min, zoomed.Min);
  Press({VK_MENU}, VK_LEFT);
  UpdateWindow(handle_);
  EXPECT_TRUE(WholeView());
  EXPECT_EQ(chart_->Model().BottomRange().Min, whole.Min);
  EXPECT_EQ(GetFocus(), handle_) << "Alt+Left leaves no menu bar open";
  {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(GetCurrentThreadId(), &gui);
    EXPECT_FALSE(gui.flags & GUI_INMENUMODE) << "Alt+Left leaves no menu bar open";
  }

  Wheel(2);
  Wheel(-1);
  ASSERT_FALSE(WholeView());
  Press({}, VK_HOME);
  EXPECT_TRUE(WholeView());
}

TEST_F(ChartControl, ADoubleClickOnThePlotBringsBackTheWholeView) {
  ZoomIn();
  const int x = plot_.Left + 60, y = plot_.Top + 60;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  Send(WM_LBUTTONUP, 0, x, y);
  EXPECT_FALSE(WholeView()) << "a single click changes nothing";
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
  Send(WM_LBUTTONUP, 0, x, y);
  EXPECT_TRUE(WholeView());

  // The second press of a double click that drags still zooms.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  Send(WM_LBUTTONUP, 0, x, y);
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
  Send(WM_MOUSEMOVE, MK_LBUTTON, x + 80, y + 60);
  Send(WM_LBUTTONUP, 0, x + 80, y + 60);
  EXPECT_FALSE(WholeView());
}

// The readout follows the real mouse over the plotting area and goes when it leaves; the shown
// picture is then as before, and exports never hold it.
TEST_F(ChartControl, TheReadoutShowsTheValuesAtTheNearestSampleWhileTheMouseIsOverThePlot) {
  Click(Box(window_, 3));
  UpdateWindow(handle_);
  plot_ = chart_->Model().PlotRect();
  const std::vector<std::uint32_t> before = Shown(handle_);
  const std::vector<std::uint32_t> exported = Pixels(*chart_->ExportPicture());
  EXPECT_TRUE(chart_->ReadoutLines().empty());

  // The sample in the middle of the shown time range: t = k * 0.01, v1 = 1 + 0.5 k and the link
  // value 3 + 100 k.
  const chart::ValueRange shown = chart_->Model().BottomRange();
  const int k = static_cast<int>(std::lround((shown.Min + shown.Max) / 2 / 0.01));
  const int x = static_cast<int>(std::lround(chart_->Model().XPixelOf(k * 0.01)));
  const int y = (plot_.Top + plot_.Bottom) / 2;
  const POINT over = Screen(x, y);
  MoveMouse(over);
  UpdateWindow(handle_);
  auto number = [](double v) { return forms::FloatToStrF(v, forms::FloatFormat::General, 6, 0); };
  const std::vector<std::string> expected = {
      "t = " + number(k * 0.01), chart_->Series(0)->Title() + ": " + number(1 + 0.5 * k),
      chart_->Series(2)->Title() + ": " + number(3 + 100.0 * k)};
  EXPECT_EQ(chart_->ReadoutLines(), expected);
  const std::vector<std::uint32_t> hovering = Shown(handle_);
  ASSERT_EQ(hovering.size(), before.size());
  const int width = chart_->Width();
  int cursorPixels = 0, changed = 0;
  for (int row = plot_.Top; row < plot_.Bottom; ++row)
    cursorPixels += hovering[static_cast<size_t>(row) * width + x] == 0x808080;
  for (size_t i = 0; i < before.size(); ++i) changed += hovering[i] != before[i];
  EXPECT_GT(cursorPixels, plot_.Height() / 2) << "a cursor line at the mouse";
  EXPECT_GT(changed, 500) << "a box with the values";
  EXPECT_TRUE(Pixels(*chart_->ExportPicture()) == exported) << "no readout in the export";

  // It goes on the axis labels (a move outside the plotting area) and off the chart (the
  // window's leave notice, which Wine sends from a timer).
  RECT chartRect{};
  GetWindowRect(handle_, &chartRect);
  const POINT aways[] = {Screen(plot_.Left - 20, y), {chartRect.left + 5, chartRect.top - 40}};
  for (const POINT& away : aways) {
    MoveMouse(over);
    UpdateWindow(handle_);
    ASSERT_FALSE(chart_->ReadoutLines().empty());
    MoveMouse(away);
    PumpUntil([this] { return chart_->ReadoutLines().empty(); }, 2000);
    UpdateWindow(handle_);
    EXPECT_TRUE(chart_->ReadoutLines().empty());
    EXPECT_TRUE(Shown(handle_) == before) << "the picture as it was";
  }
}

// GDI objects alive in the process. Wine 8 reports 0 from GetGuiResources; it accepts a handle of
// only its table index (high word 0) for any object alive at that index.
int GdiObjects() {
  int count = 0;
  for (UINT_PTR index = 1; index <= 0xFFFF; ++index)
    count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
  return count;
}

// Every way the chart draws (a full redraw, a rubber band, the readout, BMP, PNG, clipboard)
// gives back what it made: after a warm-up the process holds no more GDI objects per round.
TEST_F(ChartControl, DrawingAndExportingLeaveNoGdiObjectsBehind) {
  Click(Box(window_, 2));
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::string base =
      forms::Narrow(temp) + "lodrav-gdi-" + std::to_string(GetCurrentProcessId());
  auto round = [&] {
    SendMessageW(handle_, WM_SYSCOLORCHANGE, 0, 0);
    UpdateWindow(handle_);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, plot_.Left + 10, plot_.Top + 10);
    Send(WM_MOUSEMOVE, MK_LBUTTON, plot_.Left + 60, plot_.Top + 50);
    UpdateWindow(handle_);
    Send(WM_LBUTTONUP, 0, plot_.Left + 10, plot_.Top + 10);
    Send(WM_MOUSEMOVE, 0, plot_.Left + 70, plot_.Top + 70);
    UpdateWindow(handle_);
    Send(WM_MOUSELEAVE, 0, 0, 0);
    UpdateWindow(handle_);
    chart_->SaveToBitmapFile(base + ".bmp");
    chart_->SaveToPngFile(base + ".png");
    chart_->CopyToClipboard();
  };
  for (int i = 0; i < 3; ++i) round();
  const int warm = GdiObjects();
  for (int i = 0; i < 20; ++i) round();
  EXPECT_EQ(GdiObjects(), warm);
  DeleteFileW(Utf16(base + ".bmp").c_str());
  DeleteFileW(Utf16(base + ".png").c_str());
}

TEST_F(ChartControl, TheChartIsNoStopOfTheTabKey) {
  SetFocus(window_->PageControl1->Handle());
  PumpUntilIdle();
  std::vector<HWND> reached;
  for (int i = 0; i < 8; ++i) {
    Press({}, VK_TAB);
    reached.push_back(GetFocus());
  }
  for (HWND h : reached) EXPECT_NE(h, handle_);
  EXPECT_GT(std::set<HWND>(reached.begin(), reached.end()).size(), 2u) << "Tab moved the focus";
}

}  // namespace

// A soak of one chart window under real input: tab clicks, arrow keys on the tab row, check-box
// clicks, track-bar keys, and left and right drags on the chart, in a seeded random order. After
// every event the window must still answer and keep its rules: each box is ticked exactly when
// its series on the shown chart is active, the list shows the shown chart's extremes after a tab
// change, and each chart shows 10000 - Position of its track bar points per page.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/wine/support/Host.h"
#include "tests/wine/support/Input.h"

namespace {

unsigned long EnvironmentNumber(const char* name, unsigned long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  return end && *end == '\0' ? value : fallback;
}

void Send(const std::vector<INPUT>& inputs) {
  EXPECT_TRUE(SendInputs(inputs)) << "the input did not reach the test's window";
}

void MouseClick(POINT screen) {
  EXPECT_TRUE(SendMouseClickAt(screen)) << "the click did not reach the test's window";
}

// A press at `from`, a few moves, and the release at `to`, with the left or the right button.
void MouseDrag(POINT from, POINT to, bool right) {
  const DWORD down = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  const DWORD up = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  std::vector<INPUT> inputs = {MouseInput(from, 0), MouseInput(from, down)};
  for (int step = 1; step <= 4; ++step)
    inputs.push_back(
        MouseInput({from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4}, 0));
  inputs.push_back(MouseInput(to, up));
  Send(inputs);
}

void KeyPress(WORD vk) {
  INPUT inputs[2] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  }
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  Send({inputs[0], inputs[1]});
}

// A run whose three curves have extremes of their own per scenario, so that each chart's list
// differs from the others'.
struct SimRun {
  std::vector<double> Time, Link, State;
  explicit SimRun(int scenario) : Time(200), Link(200), State(40000, 0.0) {
    for (int i = 0; i < 200; ++i) {
      Time[static_cast<size_t>(i)] = 0.01 * i;
      State[10000 + static_cast<size_t>(i)] = scenario * (1.0 + 0.5 * (i % 37));
      State[30000 + static_cast<size_t>(i)] = -scenario * (2.0 + 0.25 * (i % 53));
      Link[static_cast<size_t>(i)] = scenario * 100.0 * ((i * 7) % 41) - 1000.0;
    }
  }
};

class WindowSoak : public ::testing::Test {
 protected:
  void SetUp() override {
    Frame();
    ASSERT_NE(lib.Module, nullptr);
    lib.ShowMDIChildForm(forms::Application);
    PumpUntilIdle();
    window = *lib.Child;
    ASSERT_NE(window, nullptr);
    for (int scenario = 1; scenario <= 3; ++scenario) {
      runs.emplace_back(scenario);
      SimRun& run = runs.back();
      lib.Rysuj(0, run.Time.data(), run.Link.data(), run.State.data(), scenario, 2, 200);
    }
    PumpUntilIdle();
    SetForegroundWindow(Frame()->Handle());
    SendMessageW(Frame()->ClientHandle(), WM_MDIACTIVATE,
                 reinterpret_cast<WPARAM>(window->Handle()), 0);
    PumpUntil([] { return GetForegroundWindow() == Frame()->Handle(); });
    PumpUntilIdle();
    ASSERT_EQ(GetForegroundWindow(), Frame()->Handle());
    // What each tab's list shows, read once per tab; the lists must differ, so a stale one shows.
    for (int tab = 0; tab < 3; ++tab) {
      MouseClick(TabCentre(tab));
      ASSERT_EQ(Selected(), tab);
      lists[tab] = ListBoxLines(window->ListBox1->Handle());
      ASSERT_EQ(lists[tab].size(), 6u);
    }
    for (int tab = 0; tab < 3; ++tab) designedPageSize[tab] = ChartOf(tab)->MaxPointsPerPage();
    ASSERT_NE(lists[0], lists[1]);
    ASSERT_NE(lists[1], lists[2]);
  }
  void TearDown() override {
    if (window && IsWindow(window->Handle())) {
      EXPECT_TRUE(CloseAndWait(window->Handle()));
    }
  }

  HWND Tabs() const { return window->PageControl1->Handle(); }
  int Selected() const { return static_cast<int>(SendMessageW(Tabs(), TCM_GETCURSEL, 0, 0)); }
  POINT TabCentre(int index) const { return TabCentreOnScreen(Tabs(), index); }
  static POINT Centre(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  chart::TChart* ChartOf(int tab) const {
    chart::TChart* charts[] = {window->Chart1, window->Chart2, window->Chart3};
    return charts[tab];
  }
  forms::TTrackBar* TrackBarOf(int tab) const {
    forms::TTrackBar* bars[] = {window->TrackBar1, window->TrackBar2, window->TrackBar3};
    return bars[tab];
  }
  forms::TCheckBox* Box(int index) const {
    forms::TCheckBox* boxes[] = {window->CheckBox1, window->CheckBox2, window->CheckBox3};
    return boxes[index];
  }
  // The part of the shown chart that is on screen, less a margin: where drags start and end.
  RECT DragArea() const {
    RECT chart{}, client{};
    GetWindowRect(ChartOf(Selected())->Handle(), &chart);
    GetClientRect(window->Handle(), &client);
    MapWindowPoints(window->Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT area{};
    IntersectRect(&area, &chart, &client);
    InflateRect(&area, -20, -20);
    return area;
  }

  // The rules that hold after any event; `what` names the event.
  void CheckRules(const std::string& what, bool tabChanged) {
    ASSERT_TRUE(IsWindow(window->Handle())) << what;
    DWORD_PTR answer = 0;
    ASSERT_NE(SendMessageTimeoutW(window->Handle(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer),
              0)
        << what << ": the window does not answer";
    const int tab = Selected();
    ASSERT_GE(tab, 0) << what;
    ASSERT_EQ(window->PageControl1->TabIndex(), tab) << what;
    for (int b = 0; b < 3; ++b) {
      const bool ticked = SendMessageW(Box(b)->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
      ASSERT_EQ(Box(b)->Checked(), ticked) << what << ", box " << b + 1;
      ASSERT_EQ(ticked, ChartOf(tab)->Series(b)->Active())
          << what << ": box " << b + 1 << " against its series on chart " << tab + 1;
    }
    if (tabChanged) {
      ASSERT_EQ(ListBoxLines(window->ListBox1->Handle()), lists[tab]) << what;
    }
    // A chart keeps its described page size until its track bar first moves.
    for (int t = 0; t < 3; ++t)
      ASSERT_EQ(ChartOf(t)->MaxPointsPerPage(),
                trackBarUsed[t] ? 10000 - TrackBarOf(t)->Position() : designedPageSize[t])
          << what << ", chart " << t + 1;
  }

  Library lib;
  TChild* window = nullptr;
  std::vector<SimRun> runs;
  std::vector<std::wstring> lists[3];
  int designedPageSize[3] = {};
  bool trackBarUsed[3] = {};
};

}  // namespace

TEST_F(WindowSoak, RandomRealInputKeepsTheWindowsRules) {
  const unsigned long events = EnvironmentNumber("LODRAV_SOAK_EVENTS", 150);
  const unsigned long seed = EnvironmentNumber("LODRAV_SOAK_SEED", 20261225);
  std::mt19937 random(seed);
  auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const WORD trackBarKeys[] = {VK_LEFT,  VK_RIGHT, VK_UP,   VK_DOWN,
                               VK_PRIOR, VK_NEXT,  VK_HOME, VK_END};
  int counts[6] = {};
  for (unsigned long event = 0; event < events; ++event) {
    const int before = Selected();
    const int kind = pick(6);
    ++counts[kind];
    std::string what = "event " + std::to_string(event) + " (seed " + std::to_string(seed) + "): ";
    int expectedTab = before;
    switch (kind) {
      case 0: {  // a click on a tab
        const int tab = pick(3);
        what += "click on tab " + std::to_string(tab);
        MouseClick(TabCentre(tab));
        expectedTab = tab;
        break;
      }
      case 1: {  // an arrow key on the tab row
        const bool right = pick(2) == 1;
        what += right ? "Right on the tab row" : "Left on the tab row";
        SetFocus(Tabs());
        KeyPress(right ? VK_RIGHT : VK_LEFT);
        expectedTab = std::clamp(before + (right ? 1 : -1), 0, 2);
        break;
      }
      case 2: {  // a click on a check box
        const int b = pick(3);
        what += "click on box " + std::to_string(b + 1);
        const bool was = Box(b)->Checked();
        MouseClick(Centre(Box(b)->Handle()));
        ASSERT_NE(Box(b)->Checked(), was) << what << ": the click did not toggle the box";
        break;
      }
      case 3: {  // a key on the shown page's track bar
        const WORD key = trackBarKeys[pick(8)];
        what += "key " + std::to_string(key) + " on the track bar";
        SetFocus(TrackBarOf(before)->Handle());
        KeyPress(key);
        trackBarUsed[before] = true;
        break;
      }
      case 4:
      case 5: {  // a left (zoom or unzoom) or right (scroll) drag on the shown chart
        const RECT area = DragArea();
        ASSERT_GT(area.right - area.left, 40) << "the chart is not on screen";
        ASSERT_GT(area.bottom - area.top, 40) << "the chart is not on screen";
        auto point = [&] {
          return POINT{area.left + pick(area.right - area.left),
                       area.top + pick(area.bottom - area.top)};
        };
        const POINT from = point(), to = point();
        what += kind == 4 ? "left drag" : "right drag";
        MouseDrag(from, to, kind == 5);
        break;
      }
    }
    ASSERT_EQ(Selected(), expectedTab) << what;
    CheckRules(what, Selected() != before);
    if (HasFatalFailure()) return;
  }
  // Every kind of event happened.
  for (int kind = 0; kind < 6; ++kind) EXPECT_GT(counts[kind], 0) << "event kind " << kind;
}

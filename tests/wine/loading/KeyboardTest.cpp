// The keyboard in a real message loop: Ctrl+Tab and Ctrl+Shift+Tab turn the pages, the arrow keys
// on the tab row do too, with the same show-handler effects as a click; Tab and Shift+Tab walk the
// window's controls in tab order. Real key state comes from SendInput, so this program runs alone.
#include <string>
#include <vector>

#include "tests/wine/loading/Loading.h"

namespace {

// What a shown tab leaves for the user to see.
struct TabView {
  int Tab = -1;
  std::vector<std::wstring> Lines;
  bool Boxes[3] = {false, false, false};
  std::string Title;
  bool Active[9] = {};
};

}  // namespace

class KeyboardTest : public LoadingTest {
 protected:
  // A window with three runs and a different choice of curves on each chart, in the foreground
  // with the focus on its tab row; `clicked` holds what a click on each tab shows.
  void SetUp() override {
    LoadingTest::SetUp();
    window = Open();
    ASSERT_NE(window, nullptr);
    for (int scenario = 1; scenario <= 3; ++scenario) {
      runs.push_back(LinearRun(20 + scenario, 0.0, 0.01, scenario));
      Load(runs.back(), scenario, 2);
    }
    ShowTab(window, 0);
    Click(window->CheckBox1);
    ShowTab(window, 1);
    Click(window->CheckBox2);
    Click(window->CheckBox3);
    for (int tab : {0, 2, 1}) {
      ShowTab(window, tab);
      clicked[tab] = View();
    }
    ShowTab(window, 2);
    const HWND frame = Frame()->Handle();
    SetForegroundWindow(frame);
    SendMessageW(Frame()->ClientHandle(), WM_MDIACTIVATE,
                 reinterpret_cast<WPARAM>(window->Handle()), 0);
    PumpUntil([frame] { return GetForegroundWindow() == frame; });
    PumpUntilIdle();
    SetFocus(Tabs(window));
    PumpUntilIdle();
    ASSERT_EQ(GetForegroundWindow(), frame);
    ASSERT_EQ(GetFocus(), Tabs(window));
  }

  TabView View() const {
    TabView view;
    view.Tab = SelectedTab(window);
    view.Lines = List(window);
    for (int b = 0; b < 3; ++b) view.Boxes[b] = Ticked(Box(window, b + 1));
    if (view.Tab >= 0 && view.Tab < 3) view.Title = ChartOf(window, view.Tab + 1)->LeftAxisTitle();
    for (int s = 0; s < 9; ++s)
      view.Active[s] = ChartOf(window, s / 3 + 1)->Series(s % 3)->Active();
    return view;
  }

  void ExpectShown(int tab, const std::string& how) const {
    const TabView now = View();
    const TabView& click = clicked[tab];
    EXPECT_EQ(now.Tab, tab) << how;
    EXPECT_EQ(now.Lines, click.Lines) << how;
    for (int b = 0; b < 3; ++b) EXPECT_EQ(now.Boxes[b], click.Boxes[b]) << how << ", box " << b + 1;
    EXPECT_EQ(now.Title, click.Title) << how;
    for (int s = 0; s < 9; ++s)
      EXPECT_EQ(now.Active[s], click.Active[s]) << how << ", Series" << s + 1;
  }

  TChild* window = nullptr;
  std::vector<SimRun> runs;
  TabView clicked[3];
};

TEST_F(KeyboardTest, CtrlTabTurnsThePagesLikeAClick) {
  // The three views differ, so a wrong page or a missed refresh shows.
  ASSERT_NE(clicked[0].Lines, clicked[1].Lines);
  ASSERT_NE(clicked[1].Lines, clicked[2].Lines);
  struct Press {
    bool Shift;
    int Tab;
  };
  const Press presses[] = {{false, 0}, {false, 1}, {false, 2}, {true, 1}, {true, 0}, {true, 2}};
  for (const Press& p : presses) {
    const std::string how =
        std::string(p.Shift ? "Ctrl+Shift+Tab" : "Ctrl+Tab") + " to tab " + std::to_string(p.Tab);
    if (p.Shift)
      Chord({VK_CONTROL, VK_SHIFT}, VK_TAB);
    else
      Chord({VK_CONTROL}, VK_TAB);
    ExpectShown(p.Tab, how);
  }
  // The tab control still follows clicks after the pages were turned from the keyboard.
  ShowTab(window, 0);
  ExpectShown(0, "click after Ctrl+Tab");
  ShowTab(window, 1);
  ExpectShown(1, "second click after Ctrl+Tab");
}

TEST_F(KeyboardTest, ArrowKeysOnTheTabRow) {
  struct Press {
    UINT Key;
    int Tab;
  };
  const Press presses[] = {{VK_LEFT, 1},  {VK_LEFT, 0},  {VK_LEFT, 0},
                           {VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 2}};
  for (const Press& p : presses) {
    Key(Tabs(window), p.Key);
    ExpectShown(p.Tab, std::string(p.Key == VK_LEFT ? "left" : "right") + " to tab " +
                           std::to_string(p.Tab));
  }
  // Arrow keys after Ctrl+Tab start from the page the keyboard chose.
  Chord({VK_CONTROL}, VK_TAB);
  ExpectShown(0, "Ctrl+Tab");
  SetFocus(Tabs(window));
  Key(Tabs(window), VK_RIGHT);
  ExpectShown(1, "right after Ctrl+Tab");
}

TEST_F(KeyboardTest, TabWalksTheControlsInTabOrder) {
  for (int tab : {2, 0}) {
    SCOPED_TRACE("page " + std::to_string(tab));
    ShowTab(window, tab);
    SetFocus(Tabs(window));
    Pump();
    const std::vector<HWND> order = {window->TrackBar1->Handle(), window->CheckBox1->Handle(),
                                     window->CheckBox2->Handle(), window->CheckBox3->Handle(),
                                     window->ListBox1->Handle(),  Tabs(window)};
    std::vector<HWND> forward = order;
    forward[0] = TrackBarOf(window, tab + 1)->Handle();
    for (size_t i = 0; i < forward.size(); ++i) {
      Key(GetFocus(), VK_TAB);
      EXPECT_EQ(GetFocus(), forward[i]) << "Tab " << i + 1 << ": focus on " << ClassOf(GetFocus());
    }
    for (size_t i = forward.size() - 1; i-- > 0;) {
      Chord({VK_SHIFT}, VK_TAB);
      EXPECT_EQ(GetFocus(), forward[i])
          << "Shift+Tab back to " << i << ": focus on " << ClassOf(GetFocus());
    }
    Chord({VK_SHIFT}, VK_TAB);
    EXPECT_EQ(GetFocus(), Tabs(window)) << "Shift+Tab back to the tab row";
  }
  // Tab only moves the focus: the page and the list stay.
  ExpectShown(0, "after tabbing");
}

// The demo host's frame in this process, driven through its menu as a user picks the commands:
// every simulation or file opens a window of its own, opened on something worth seeing.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windowsx.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "forms/win32/Text.h"
#include "host/ChartLibrary.h"
#include "host/ChartWindow.h"
#include "host/DemoFrame.h"
#include "tests/wine/support/Host.h"

namespace {

constexpr int kFileNameField = 0x47c;  // the name box of Wine's Explorer-style file dialogs

host::ChartLibrary& ChartLibrary() {
  static std::unique_ptr<host::ChartLibrary> library = std::make_unique<host::ChartLibrary>();
  return *library;
}

host::TDemoFrame* DemoFrame() {
  static host::TDemoFrame* frame = [] {
    auto* f = forms::Application->CreateForm<host::TDemoFrame>(ChartLibrary());
    f->Show();
    return f;
  }();
  return frame;
}

std::vector<HWND> ChartWindows() {
  std::vector<HWND> windows;
  for (HWND w = GetWindow(DemoFrame()->ClientHandle(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    if (IsWindowVisible(w)) windows.push_back(w);
  return windows;
}

void CloseChartWindows() {
  for (HWND w : ChartWindows()) EXPECT_TRUE(CloseAndWait(w));
}

// The file the open dialog is to be answered with, from a timer inside its modal loop.
std::wstring fileToOpen;
bool openDialogAnswered = false;

BOOL CALLBACK FindFileDialog(HWND w, LPARAM found) {
  if (IsWindowVisible(w) && ClassOf(w) == L"#32770" && GetDlgItem(w, kFileNameField))
    *reinterpret_cast<HWND*>(found) = w;
  return TRUE;
}

void AnswerOpenDialog() {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindFileDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) {
    RunSoon(20, AnswerOpenDialog);
    return;
  }
  SetDlgItemTextW(dialog, kFileNameField, fileToOpen.c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  openDialogAnswered = true;
}

std::wstring TempFile(const std::wstring& name, const std::string& content) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path =
      std::wstring(folder) + L"lodrav-frame-" + std::to_wstring(GetCurrentProcessId()) + name;
  std::ofstream(forms::Narrow(path), std::ios::binary) << content;
  return path;
}

// A command of the frame's "Wyniki" menu, sent as the menu sends it.
void Pick(forms::TMenuItem* item) {
  SendMessageW(DemoFrame()->Handle(), WM_COMMAND, MAKEWPARAM(item->Command(), 0), 0);
  PumpUntilIdle();
}

enum class Load { Hoist, Rotational, BrakingCsv, HoistCsv };

void Perform(Load load) {
  host::TDemoFrame* frame = DemoFrame();
  switch (load) {
    case Load::Hoist:
      return Pick(frame->SimulateHoistItem);
    case Load::Rotational:
      return Pick(frame->SimulateRotationalItem);
    case Load::BrakingCsv:
    case Load::HoistCsv: {
      // A Polish spreadsheet's file with the two braking runs of a hoist; or the plain format
      // with start-up and braking while lifting.
      const bool braking = load == Load::BrakingCsv;
      std::string csv =
          braking ? "scenario;kind;time;v1;v2;link\r\n" : "scenario,kind,time,v1,v2,link\n";
      for (int scenario : braking ? std::vector<int>{2, 3} : std::vector<int>{1, 3})
        for (int i = 0; i < 50; ++i) {
          std::string line = std::to_string(scenario) + ",2,0." + std::to_string(10 + i) + ",1.5," +
                             std::to_string(i) + ",19620.25";
          if (braking)
            for (char& c : line) c = c == ',' ? ';' : c == '.' ? ',' : c;
          csv += line + "\r\n";
        }
      fileToOpen = TempFile(braking ? L"-braking.csv" : L"-hoist.csv", csv);
      openDialogAnswered = false;
      RunSoon(20, AnswerOpenDialog);
      Pick(frame->LoadCsvItem);
      EXPECT_TRUE(openDialogAnswered);
      DeleteFileW(fileToOpen.c_str());
      return;
    }
  }
}

// What a user sees of one chart window.
struct WindowView {
  int TabCount;              // tabs shown
  std::wstring SelectedTab;  // caption of the selected tab
};

struct LoadCase {
  const char* Name;
  std::vector<Load> Loads;
  std::vector<WindowView> Windows;  // oldest first
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.Name; }

std::wstring SelectedTabCaption(HWND tabs) {
  const int selected = static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
  wchar_t text[128] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 128;
  SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&item));
  return text;
}

bool Checked(HWND window, const std::string& caption) {
  HWND box = FindControl(window, L"Button", Utf16(caption));
  EXPECT_NE(box, nullptr) << caption;
  return box && SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

class DemoFrameLoads : public testing::TestWithParam<LoadCase> {
 protected:
  void SetUp() override { CloseChartWindows(); }
  void TearDown() override { CloseChartWindows(); }
};

TEST_P(DemoFrameLoads, EachLoadOpensItsOwnWindowOnItsFirstRun) {
  const LoadCase& c = GetParam();
  for (Load load : c.Loads) Perform(load);

  std::vector<HWND> windows = ChartWindows();  // newest first
  ASSERT_EQ(windows.size(), c.Windows.size());
  for (size_t i = 0; i < windows.size(); ++i) {
    HWND window = windows[windows.size() - 1 - i];
    const WindowView& expected = c.Windows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(Text(window), L"Lodrav") << "the window's own caption";
    HWND tabs = nullptr;
    for (HWND w = FindWindowExW(window, nullptr, nullptr, nullptr); w && !tabs;
         w = FindWindowExW(window, w, nullptr, nullptr))
      if (ClassOf(w) == WC_TABCONTROLW) tabs = w;
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), expected.TabCount);
    EXPECT_EQ(SelectedTabCaption(tabs), expected.SelectedTab);
  }
  // The newest window is the active one, maximised (MDI restores the others behind it); its
  // boxes show the two velocities.
  HWND newest = windows.front();
  EXPECT_EQ(
      reinterpret_cast<HWND>(SendMessageW(DemoFrame()->ClientHandle(), WM_MDIGETACTIVE, 0, 0)),
      newest);
  EXPECT_TRUE(IsZoomed(newest)) << "not maximised: the page control is cut off";
  EXPECT_TRUE(Checked(newest, "Prędkość pierwszej masy"));
  EXPECT_TRUE(Checked(newest, "Prędkość drugiej masy"));
  EXPECT_FALSE(Checked(newest, "Siła w więzi sprężystej"));
}

INSTANTIATE_TEST_SUITE_P(
    Menu, DemoFrameLoads,
    testing::Values(LoadCase{"HoistThenRotationalDrive",
                             {Load::Hoist, Load::Rotational},
                             {{3, L"Rozruch"}, {2, L"Rozruch"}}},
                    LoadCase{"SpreadsheetFileOfBrakingRuns",
                             {Load::BrakingCsv},
                             {{3, L"Hamowanie opuszczanie"}}},
                    LoadCase{"SimulationThenFileThenSimulation",
                             {Load::Hoist, Load::HoistCsv, Load::Hoist},
                             {{3, L"Rozruch"}, {3, L"Rozruch"}, {3, L"Rozruch"}}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.Name; });

class DemoModeSteps : public testing::Test {
 protected:
  void SetUp() override {
    CloseChartWindows();
    Perform(Load::Hoist);
    window_ = ChartLibrary().Child();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override { CloseChartWindows(); }
  TChild* window_ = nullptr;
};

struct PickCase {
  const char* Caption;
  int NewWindows;  // opened by the command
  bool Maximised;  // the active window afterwards
};

// --pick: the menu command of a caption, the frame's or the chart window's, runs as picked.
TEST_F(DemoModeSteps, PickRunsTheMenuCommandOfItsCaption) {
  const PickCase cases[] = {
      {"Kaskada", 0, false},
      {"Nowe okno wykresów", 1, true},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.Caption);
    CloseChartWindows();
    Perform(Load::Hoist);
    const size_t before = ChartWindows().size();
    host::PickMenuCommand(*DemoFrame(), c.Caption);
    PumpUntilIdle();
    EXPECT_EQ(ChartWindows().size(), before + c.NewWindows);
    HWND active =
        reinterpret_cast<HWND>(SendMessageW(DemoFrame()->ClientHandle(), WM_MDIGETACTIVE, 0, 0));
    EXPECT_EQ(IsZoomed(active) != FALSE, c.Maximised);
  }
  EXPECT_THROW(host::PickMenuCommand(*DemoFrame(), "Oś w kosmos"), forms::Exception);
}

// --hover: the real pointer rests on the middle of the shown chart, and its readout shows.
TEST_F(DemoModeSteps, HoverRestsThePointerOnTheShownChart) {
  host::HoverOverChart(*window_);
  PumpUntil([this] { return !window_->Chart1->ReadoutLines().empty(); });
  RECT chart{};
  GetWindowRect(window_->Chart1->Handle(), &chart);  // the window opens on the start-up run
  POINT pointer{};
  ASSERT_TRUE(GetCursorPos(&pointer));
  EXPECT_NEAR(pointer.x, (chart.left + chart.right) / 2, 1);
  EXPECT_NEAR(pointer.y, (chart.top + chart.bottom) / 2, 1);
  EXPECT_EQ(WindowFromPoint(pointer), window_->Chart1->Handle());
  // What the screenshot is for: the chart's value readout shows.
  EXPECT_FALSE(window_->Chart1->ReadoutLines().empty());
}

// A window with a context menu of its own, opened on a right click as controls open theirs, that
// keeps the command chosen in it.
UINT chosenCommand = 0;

LRESULT CALLBACK MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_RBUTTONUP) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"&Kopiuj wykres\tCtrl+C");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 2, L"Zapisz jako PNG...");
    AppendMenuW(menu, MF_STRING, 3, L"Siła na osi prawej");
    AppendMenuW(menu, MF_STRING, 4, L"Cały widok\tHome");
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd, &at);
    chosenCommand = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, hwnd, nullptr));
    DestroyMenu(menu);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

struct ContextPickCase {
  const char* Caption;
  bool Choose;
  bool Found;
  UINT Chosen;  // 0: the menu closed without a command
};

// --pick on a chart's context menu: the item is found by its caption past separators, greyed
// items and shortcuts, and chosen with the keys; a look alone chooses nothing.
TEST(ContextMenuPick, ChoosesTheItemOfItsCaption) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = MenuWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"LodravContextMenuProbe";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"menu", WS_POPUP | WS_VISIBLE, 100,
                                100, 200, 150, nullptr, nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  const ContextPickCase cases[] = {
      {"Kopiuj wykres", true, true, 1}, {"Siła na osi prawej", true, true, 3},
      {"Cały widok", true, true, 4},    {"Cały widok", false, true, 0},
      {"Oś w kosmos", true, false, 0},
  };
  for (const ContextPickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Caption << (c.Choose ? " chosen" : " looked at"));
    chosenCommand = 99;
    EXPECT_EQ(host::PickFromContextMenu(window, POINT{50, 40}, c.Caption, c.Choose), c.Found);
    EXPECT_EQ(chosenCommand, c.Chosen);
  }
  DestroyWindow(window);
}

}  // namespace

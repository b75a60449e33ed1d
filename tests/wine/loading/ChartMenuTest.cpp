// The charts' context menu, opened by a right click on a chart: its items and their states, and
// what they do as a user chooses them with the keys of the open menu: the picture and the shown
// data on the clipboard, a PNG file, the force on a right axis, the analysis of the run, the
// whole and the previous view after a zoom, the measuring cursors (with real mouse and keys),
// and F6 that gives the shown chart the focus.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/win32/Text.h"
#include "lodrav/analysis/AnalysisReport.h"
#include "lodrav/core/AnalysisMarks.h"
#include "tests/wine/loading/Loading.h"
#include "tests/wine/support/Files.h"
#include "tests/wine/support/Input.h"
#include "tests/wine/support/Wait.h"

namespace {

// Keys posted to the open menu from a timer (the menu runs its own loop); the items it showed.
std::vector<UINT> menuKeys;
std::vector<std::wstring> menuItems;
std::vector<bool> menuChecks;
std::vector<bool> menuGreyed;
bool menuSeen = false;

void AnswerMenu() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (!menu || !IsWindowVisible(menu)) {
    RunSoon(20, AnswerMenu);
    return;
  }
  menuSeen = true;
  HMENU items = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
  for (int i = 0; items && i < GetMenuItemCount(items); ++i) {
    wchar_t text[128] = {};
    GetMenuStringW(items, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    menuItems.push_back(text);
    const UINT state = GetMenuState(items, static_cast<UINT>(i), MF_BYPOSITION);
    menuChecks.push_back(state & MF_CHECKED);
    menuGreyed.push_back(state & MF_GRAYED);
  }
  for (UINT key : menuKeys) {
    PostMessageW(menu, WM_KEYDOWN, key, 0);
    PostMessageW(menu, WM_KEYUP, key, 0xC0000000);
  }
}

// The save dialog the PNG command opens: the name typed into its name field, then OK.
std::wstring pngTyped;
std::wstring pngInitial;
bool pngDialogSeen = false;
ULONGLONG pngStarted = 0;

void AnswerPngDialog() {
  constexpr int kFileNameField = 0x47c;
  HWND dialog = nullptr;
  for (HWND w = FindWindowW(L"#32770", nullptr); w;
       w = FindWindowExW(nullptr, w, L"#32770", nullptr))
    if (IsWindowVisible(w) && GetDlgItem(w, kFileNameField)) dialog = w;
  if (!dialog) {
    if (GetTickCount64() - pngStarted < kDialogWaitMs) RunSoon(20, AnswerPngDialog);
    return;
  }
  pngDialogSeen = true;
  wchar_t initial[512] = {};
  GetDlgItemTextW(dialog, kFileNameField, initial, 512);
  pngInitial = initial;
  SetDlgItemTextW(dialog, kFileNameField, pngTyped.c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// The menu's keys first; once the menu has closed, the dialog.
void AnswerMenuThenDialog() {
  AnswerMenu();
  if (menuSeen) RunSoon(50, AnswerPngDialog);
}

std::vector<std::uint8_t> FileBytes(const std::wstring& path) {
  std::vector<std::uint8_t> bytes;
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  std::uint8_t buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read)
    bytes.insert(bytes.end(), buffer, buffer + read);
  CloseHandle(file);
  return bytes;
}

class ChartMenuTest : public LoadingTest {
 protected:
  // A right click without a drag at the centre of chart `number` (1 to 3), then `keys` pressed
  // in the menu it opens.
  void Choose(TChild* window, int number, std::vector<UINT> keys) {
    menuKeys = std::move(keys);
    menuItems.clear();
    menuChecks.clear();
    menuGreyed.clear();
    menuSeen = false;
    HWND chart = ChartOf(window, number)->Handle();
    RECT r;
    GetClientRect(chart, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    RunSoon(20, AnswerMenu);
    SendMessageW(chart, WM_RBUTTONDOWN, MK_RBUTTON, at);
    SendMessageW(chart, WM_RBUTTONUP, 0, at);
    PumpUntilIdle();
    EXPECT_TRUE(menuSeen) << "the menu did not open";
  }

  // A new chart window with `run` on its second tab, and that chart's analysis asked for.
  TChild* OpenWithAnalysis(SimRun& run) {
    TChild* window = Open();
    if (!window) return nullptr;
    Load(run, 2, 2);
    ShowTab(window, 1);
    Choose(window, 2, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    return window;
  }
};

TEST_F(ChartMenuTest, ListsItsItemsAndEscapeChangesNothing) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  SimRun run = LinearRun(20);
  Load(run, 2, 2);
  ShowTab(window, 1);
  Click(Box(window, 1));
  PutOnClipboard(L"kept");
  Choose(window, 2, {VK_ESCAPE});
  EXPECT_EQ(menuItems, (std::vector<std::wstring>{
                           L"Kopiuj wykres\tCtrl+C", L"Kopiuj dane", L"Zapisz jako PNG…",
                           L"Siła na osi prawej", L"Analiza przebiegu…", L"Pokaż całość\tHome",
                           L"Zapisz jako SVG…", L"Zapisz jako EMF…", L"Zapisz dane jako CSV…",
                           L"Zapisz cały przebieg jako CSV…", L"Poprzedni widok\tBackspace",
                           L"Kursory pomiarowe", L"Analiza na wykresie"}));
  EXPECT_EQ(menuChecks, std::vector<bool>(13, false));
  EXPECT_EQ(ClipboardText(), L"kept");
}

// The active series of the chart, time first, one row per sample of the shown stretch.
TEST_F(ChartMenuTest, CopyDataPutsTheShownRowsOfTheActiveSeries) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  // Times and values that print exactly: t = i/2, v1 = i, v2 = -i, link = 1000 + i.
  std::vector<double> time, v1, v2, link;
  for (int i = 0; i < 12; ++i) {
    time.push_back(i * 0.5);
    v1.push_back(i);
    v2.push_back(-i);
    link.push_back(1000 + i);
  }
  SimRun run = ValuesRun(time, v1, v2, link);
  Load(run, 1, 2);  // start-up: read from sample 1
  ShowTab(window, 0);
  Click(Box(window, 1));
  Click(Box(window, 3));
  // The first 27 points of Chart1 cover the whole run; a track-bar step to 9995 shows five.
  struct Case {
    const char* what;
    int trackBarKeys;  // presses of End then Left, 0 for none
    int last;          // last sample shown
  };
  const Case cases[] = {{"the whole run", 0, 11}, {"the first five points", 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.trackBarKeys) {
      Key(TrackBarOf(window, 1)->Handle(), VK_END);
      for (int k = 0; k < c.trackBarKeys; ++k) Key(TrackBarOf(window, 1)->Handle(), VK_LEFT);
      ASSERT_EQ(ChartOf(window, 1)->MaxPointsPerPage(), c.trackBarKeys);
    }
    std::wstring expected = L"t [s]\tv1 [m/s]\tS [N]\r\n";
    for (int i = 1; i <= c.last; ++i)
      expected += std::to_wstring(i / 2) + (i % 2 ? L".5" : L"") + L"\t" + std::to_wstring(i) +
                  L"\t" + std::to_wstring(1000 + i) + L"\r\n";
    PutOnClipboard(L"");
    Choose(window, 1, {VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(ClipboardText(), expected);
  }
}

// Watches the cursor of the user-interface thread's input from a thread of its own (attached to
// that input, so GetCursor reads it) and notes whether the wait cursor was ever shown.
class CursorWatch {
 public:
  explicit CursorWatch(DWORD uiThread) : uiThread_(uiThread) {
    started_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    WaitForSingleObject(started_, kWaitMs);
  }
  ~CursorWatch() {
    stop_ = true;
    WaitForSingleObject(thread_, kWaitMs);
    CloseHandle(thread_);
    CloseHandle(started_);
  }
  bool SawWait() const { return sawWait_; }

 private:
  static DWORD WINAPI Run(void* self) {
    auto* w = static_cast<CursorWatch*>(self);
    AttachThreadInput(GetCurrentThreadId(), w->uiThread_, TRUE);
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    SetEvent(w->started_);
    // Looks every millisecond until told to stop: the cursor changes without a message.
    while (!w->stop_) {
      if (GetCursor() == wait) w->sawWait_ = true;
      Sleep(1);
    }
    AttachThreadInput(GetCurrentThreadId(), w->uiThread_, FALSE);
    return 0;
  }

  DWORD uiThread_;
  HANDLE thread_ = nullptr;
  HANDLE started_ = nullptr;
  volatile bool stop_ = false;
  volatile bool sawWait_ = false;
};

// "Kopiuj dane" of a million rows puts every row on the clipboard, under the wait cursor while
// it runs and the cursor of before after it.
TEST_F(ChartMenuTest, ALargeCopyPutsEveryRowUnderTheWaitCursor) {
  TChild* window = OpenWithRun();
  ASSERT_NE(window, nullptr);
  // One active series of 10^6 samples, all shown: t = i / 1000, value i - 500000.
  chart::TChart* target = ChartOf(window, 2);
  constexpr int kRows = 1000000;
  std::vector<double> time(kRows), value(kRows);
  for (int i = 0; i < kRows; ++i) {
    time[i] = i * 0.001;
    value[i] = i - 500000.0;
  }
  for (int s = 0; s < 3; ++s) target->Series(s)->SetActive(false);
  target->Series(0)->Data().Clear();
  target->Series(0)->AddXYs(time.data(), value.data(), kRows, chart::clRed);
  target->Series(0)->SetActive(true);
  target->Model().SetMaxPointsPerPage(0);
  target->Model().Home();
  UpdateWindow(target->Handle());

  const HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  PutOnClipboard(L"");
  bool sawWait = false;
  {
    const CursorWatch watch(GetCurrentThreadId());
    Choose(window, 2, {VK_DOWN, VK_DOWN, VK_RETURN});
    sawWait = watch.SawWait();
  }
  EXPECT_TRUE(sawWait) << "no wait cursor while the rows were copied";
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW)) << "the cursor of before is back";
  SetCursor(before);

  const std::wstring text = ClipboardText();
  std::wstring expected = forms::Widen(target->Model().BottomAxis().Title()) + L"\t" +
                          forms::Widen(target->Series(0)->Data().LegendText()) + L"\r\n";
  expected.reserve(text.size());
  for (int i = 0; i < kRows; ++i) {
    std::wstring t = std::to_wstring(i / 1000);
    if (i % 1000 != 0) {
      std::wstring fraction = std::to_wstring(1000 + i % 1000).substr(1);
      fraction.erase(fraction.find_last_not_of(L'0') + 1);
      t += L"." + fraction;
    }
    expected += t + L"\t" + std::to_wstring(i - 500000) + L"\r\n";
  }
  EXPECT_EQ(text.size(), expected.size());
  EXPECT_TRUE(text == expected) << "the rows differ from the samples";
}

// The picture the export writes: the chart's full size on a white ground, while the screen keeps
// its grey panel.
TEST_F(ChartMenuTest, CopyChartPutsTheExportPictureOnTheClipboard) {
  TChild* window = OpenWithRun();
  ASSERT_NE(window, nullptr);
  PutOnClipboard(L"");
  Choose(window, 2, {VK_DOWN, VK_RETURN});
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_DIB);
  ASSERT_NE(data, nullptr) << "no picture on the clipboard";
  const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->biWidth, window->Chart2->Width());
  EXPECT_EQ(header->biHeight, window->Chart2->Height());
  EXPECT_EQ(header->biBitCount, 32);
  // A pixel of the panel inside the bevels, in the top row (the rows are bottom-up).
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(header + 1);
  const size_t top = static_cast<size_t>(header->biHeight - 7) * header->biWidth;
  EXPECT_EQ(pixels[top + 6] & 0xFFFFFFu, 0xFFFFFFu);
  GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(window->Chart2->Color(), forms::clBtnFace);
}

// A real left click at the centre of a window.
void RealClick(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_TRUE(SendMouseClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2}))
      << "the click did not reach the test's window";
}

// Ctrl+C on the chart the user clicked copies its picture; with the focus elsewhere (the track
// bar) it copies nothing.
TEST_F(ChartMenuTest, CtrlCOnTheFocusedChartCopiesItsPicture) {
  TChild* window = OpenWithRun();
  ASSERT_NE(window, nullptr);
  struct Case {
    const char* what;
    HWND clicked;
    bool copies;
  };
  const Case cases[] = {{"the track bar", window->TrackBar2->Handle(), false},
                        {"the chart", window->Chart2->Handle(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutOnClipboard(L"kept");
    RealClick(c.clicked);
    ASSERT_EQ(GetFocus(), c.clicked) << "the click did not give the focus";
    Chord({VK_CONTROL}, 'C');
    ASSERT_TRUE(OpenClipboard(nullptr));
    const bool picture = IsClipboardFormatAvailable(CF_DIB);
    CloseClipboard();
    EXPECT_EQ(picture, c.copies);
    EXPECT_EQ(ClipboardText(), c.copies ? L"" : L"kept");
  }
}

// The file commands: each its own save dialog, its ending appended where the name lacks it, the
// file written whole; the BMP export's dialog keeps its own name.
TEST_F(ChartMenuTest, SaveItemsWriteTheirFilesUnderTheChosenName) {
  TChild* window = OpenWithRun();
  ASSERT_NE(window, nullptr);
  const std::wstring folder = MakeTempFolder(L"lodrav-png");
  struct Case {
    int item;  // its place in the menu, from 1
    const wchar_t* typed;
    const wchar_t* written;
    std::size_t at;     // where the file shows what it is
    const char* start;  // and what it shows there
  };
  const Case cases[] = {
      {3, L"wykres", L"wykres.png", 1, "PNG"},
      {3, L"a.PNG", L"a.PNG", 1, "PNG"},
      {7, L"wykres", L"wykres.svg", 0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "},
      {8, L"b.EMF", L"b.EMF", 40, " EMF"},  // the metafile header's signature
      {8, L"wykres", L"wykres.emf", 40, " EMF"},
      // The shown range of the active series (the velocities), then the whole run.
      {9, L"dane", L"dane.csv", 0, "t [s],v1 [m/s],v2 [m/s]\r\n0,"},
      {10, L"przebieg.csv", L"przebieg.csv", 0, "t [s],v1 [m/s],v2 [m/s],S [N]\r\n0,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(forms::Narrow(c.typed));
    const std::wstring written = folder + L"\\" + c.written;
    DeleteFileW(written.c_str());
    pngTyped = folder + L"\\" + c.typed;
    pngDialogSeen = false;
    pngStarted = GetTickCount64();
    menuKeys.assign(static_cast<std::size_t>(c.item), VK_DOWN);
    menuKeys.push_back(VK_RETURN);
    menuItems.clear();
    menuChecks.clear();
    menuSeen = false;
    HWND chart = window->Chart2->Handle();
    RECT r;
    GetClientRect(chart, &r);
    RunSoon(20, AnswerMenuThenDialog);
    SendMessageW(chart, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(r.right / 2, r.bottom / 2));
    SendMessageW(chart, WM_RBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
    PumpUntilIdle();
    ASSERT_TRUE(pngDialogSeen) << "the save dialog did not open";
    EXPECT_EQ(pngInitial, L"");
    const std::vector<std::uint8_t> bytes = FileBytes(written);
    const std::string start = c.start;
    ASSERT_GE(bytes.size(), c.at + start.size()) << forms::Narrow(written);
    EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(c.at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(c.at + start.size())),
              start);
    DeleteFileW(written.c_str());
  }
  EXPECT_EQ(window->SaveDialog1->FileName, "");
  RemoveDirectoryW(folder.c_str());
}

TEST_F(ChartMenuTest, WholeViewUndoesTheZoom) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  SimRun run = LinearRun(100, 0.0, 0.01);
  Load(run, 2, 2);
  ShowTab(window, 1);
  Click(Box(window, 1));
  chart::TChart* chart = ChartOf(window, 2);
  UpdateWindow(chart->Handle());
  const chart::ValueRange whole = chart->Model().BottomRange();
  const chart::Rect plot = chart->Model().PlotRect();
  const int x0 = plot.Left + (plot.Right - plot.Left) / 4, x1 = plot.Right - 10;
  const int y0 = plot.Top + 10, y1 = plot.Bottom - 10;
  SendMessageW(chart->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
  SendMessageW(chart->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, y1));
  SendMessageW(chart->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x1, y1));
  Pump();
  ASSERT_TRUE(chart->Model().Zoomed());
  ASSERT_GT(chart->Model().BottomRange().Min, whole.Min);

  Choose(window, 2, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_FALSE(chart->Model().Zoomed());
  ExpectRange(chart->Model().BottomRange(), whole.Min, whole.Max, "bottom axis");
}

// The force on a right axis of its own: its unit there, the velocities' on the left, the legend
// saying which axis; switched off, the picture is exactly the one before.
TEST_F(ChartMenuTest, ForceOnTheRightAxisAndBackToThePicture) {
  TChild* window = OpenWithRun();
  ASSERT_NE(window, nullptr);
  Click(Box(window, 3));
  chart::TChart* chart = window->Chart2;
  ASSERT_EQ(chart->LeftAxisTitle(), "[N]");
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::string base =
      forms::Narrow(temp) + "lodrav-right-" + std::to_string(GetCurrentProcessId());
  chart->SaveToBitmapFile(base + "-before.bmp");
  const std::vector<std::uint8_t> before = FileBytes(forms::Widen(base + "-before.bmp"));
  ASSERT_FALSE(before.empty());

  const std::vector<UINT> toggle = {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN};
  Choose(window, 2, toggle);
  EXPECT_EQ(chart->Series(2)->Data().ValueAxis(), chart::ValueAxis::Right);
  EXPECT_EQ(chart->Series(0)->Data().ValueAxis(), chart::ValueAxis::Left);
  EXPECT_TRUE(chart->Model().RightAxisShown());
  EXPECT_EQ(chart->Model().RightAxis().Title(), "[N]");
  EXPECT_EQ(chart->LeftAxisTitle(), "[m/s]");
  chart->SaveToBitmapFile(base + "-right.bmp");
  EXPECT_NE(FileBytes(forms::Widen(base + "-right.bmp")), before);
  // A box click keeps the split: the link stays on the right, the velocities' unit on the left.
  Click(Box(window, 2));
  Click(Box(window, 2));
  EXPECT_EQ(chart->LeftAxisTitle(), "[m/s]");
  EXPECT_EQ(chart->Model().RightAxis().Title(), "[N]");
  // The other charts are untouched.
  EXPECT_FALSE(window->Chart1->Model().RightAxisShown());
  EXPECT_EQ(window->Chart1->Series(2)->Data().ValueAxis(), chart::ValueAxis::Left);

  Choose(window, 2, {VK_ESCAPE});
  std::vector<bool> checks(13, false);
  checks[3] = true;
  EXPECT_EQ(menuChecks, checks);
  Choose(window, 2, toggle);
  EXPECT_EQ(chart->Series(2)->Data().ValueAxis(), chart::ValueAxis::Left);
  EXPECT_FALSE(chart->Model().RightAxisShown());
  EXPECT_EQ(chart->Model().RightAxis().Title(), "");
  // The check boxes' rule had written the force unit: it is back.
  EXPECT_EQ(chart->LeftAxisTitle(), "[N]");
  chart->SaveToBitmapFile(base + "-after.bmp");
  EXPECT_EQ(FileBytes(forms::Widen(base + "-after.bmp")), before);
  for (const char* name : {"-before.bmp", "-right.bmp", "-after.bmp"})
    DeleteFileW(forms::Widen(base + name).c_str());
}

BOOL CALLBACK AddAnalysisWindow(HWND hwnd, LPARAM list) {
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process == GetCurrentProcessId() && Text(hwnd).rfind(L"Analiza przebiegu", 0) == 0)
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

// The analysis windows of this process, shown or hidden, in the order of their creation.
std::vector<HWND> AnalysisWindows() {
  std::vector<HWND> found;
  EnumWindows(AddAnalysisWindow, reinterpret_cast<LPARAM>(&found));
  // EnumWindows lists from the top of the Z order: the newest last.
  std::reverse(found.begin(), found.end());
  return found;
}

HWND AnalysisText(HWND analysis) { return FindWindowExW(analysis, nullptr, L"Edit", nullptr); }

// The whole text of a window, however long.
std::wstring FullText(HWND hwnd) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A link force ringing around 20000 N with a period of 0.2 s, damped, from `start` on.
SimRun RingingRun(int samples, double start) {
  SimRun run(samples);
  for (int i = 0; i < run.Samples(); ++i) {
    const double t = start + i * 0.001;
    run.Time[static_cast<size_t>(i)] = t;
    run.Link[static_cast<size_t>(i)] =
        20000 * (1 + 0.3 * std::exp(-2 * t) * std::sin(2 * 3.14159265358979 * t / 0.2));
    run.V1(i) = 1 - std::exp(-5 * t);
    run.V2(i) = 1 - std::exp(-4 * t);
  }
  return run;
}

// The report the analysis window must show for these runs one after the other in one chart.
std::string ExpectedReport(const std::vector<const SimRun*>& runs) {
  std::vector<double> time, values[3];
  for (const SimRun* run : runs) {
    for (int i = 0; i < run->Samples(); ++i) {
      time.push_back(run->Time[static_cast<size_t>(i)]);
      values[0].push_back(run->V1(i));
      values[1].push_back(run->V2(i));
      values[2].push_back(run->Link[static_cast<size_t>(i)]);
    }
  }
  std::vector<lodrav::analysis::ReportSeries> series;
  const char* titles[] = {"v1 [m/s]", "v2 [m/s]", "S [N]"};
  for (int q = 0; q < 3; ++q)
    series.push_back({titles[q], {time.data(), values[q].data(), time.size()}, q == 2});
  return lodrav::analysis::AnalysisReportText(
      lodrav::analysis::AnalysisReportLines("Hamowanie Opuszczanie", series, {}));
}

// Another thread holds the clipboard open while this lives, as another program would.
class ClipboardHeld {
 public:
  ClipboardHeld() {
    opened_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, Hold, this, 0, nullptr);
    WaitForSingleObject(opened_, kWaitMs);
  }
  ~ClipboardHeld() {
    SetEvent(release_);
    WaitForSingleObject(thread_, kWaitMs);
    for (HANDLE h : {thread_, opened_, release_}) CloseHandle(h);
  }
  bool Held() const { return held_; }

 private:
  static DWORD WINAPI Hold(void* self) {
    auto* h = static_cast<ClipboardHeld*>(self);
    h->held_ = OpenClipboard(nullptr) != FALSE;
    SetEvent(h->opened_);
    WaitForSingleObject(h->release_, kWaitMs);
    if (h->held_) CloseClipboard();
    return 0;
  }
  HANDLE opened_, release_, thread_;
  volatile bool held_ = false;
};

const std::vector<UINT> kAnalysisKeys = {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN};

// The analysis of the chart's run in a window of its own: the report of the three series, the
// link's figures included; "Kopiuj" puts it on the clipboard; the window goes with the chart
// window.
TEST_F(ChartMenuTest, AnalysisOfTheRunInItsOwnWindow) {
  SimRun run = RingingRun(2001, 0);
  TChild* window = OpenWithAnalysis(run);
  ASSERT_NE(window, nullptr);
  const std::vector<HWND> windows = AnalysisWindows();
  ASSERT_EQ(windows.size(), 1u) << "no analysis window";
  HWND analysis = windows[0];
  EXPECT_TRUE(IsWindowVisible(analysis));
  EXPECT_EQ(GetWindow(analysis, GW_OWNER), GetAncestor(window->Handle(), GA_ROOT));
  const std::wstring shown = FullText(AnalysisText(analysis));
  EXPECT_EQ(forms::Narrow(shown), ExpectedReport({&run}));
  // The period the link was made to ring with.
  EXPECT_NE(shown.find(L"Okres drgań: 0.2 s"), std::wstring::npos) << forms::Narrow(shown);

  PutOnClipboard(L"");
  SendMessageW(FindControl(analysis, L"Button", L"Kopiuj"), BM_CLICK, 0, 0);
  PumpUntilIdle();
  EXPECT_EQ(ClipboardText(), shown);
  // With the clipboard held by another program the click says so in words, through the
  // application's error handler, and the window stays.
  std::vector<std::string> reported;
  forms::Application->OnException = [&](const std::exception& e) { reported.push_back(e.what()); };
  {
    const ClipboardHeld held;
    ASSERT_TRUE(held.Held());
    SendMessageW(FindControl(analysis, L"Button", L"Kopiuj"), BM_CLICK, 0, 0);
    PumpUntilIdle();
  }
  forms::Application->OnException = nullptr;
  EXPECT_EQ(
      reported,
      (std::vector<std::string>{"Cannot copy to the clipboard: another program holds it open"}));
  EXPECT_TRUE(IsWindowVisible(analysis));

  Close(window);
  EXPECT_FALSE(IsWindow(analysis));
}

// Each chart window's analysis comes over it, the second one a step further down and right than
// the first; its title names its run and its window; Esc closes it (the other stays); a run
// loaded into its chart afterwards is in its report at once.
TEST_F(ChartMenuTest, AnalysisWindowsComeOverTheirWindowsCascadeCloseOnEscAndFollowTheirRun) {
  SimRun run = RingingRun(2001, 0);
  TChild* first = OpenWithAnalysis(run);
  ASSERT_NE(first, nullptr);
  TChild* second = OpenWithAnalysis(run);
  ASSERT_NE(second, nullptr);
  const std::vector<HWND> windows = AnalysisWindows();
  ASSERT_EQ(windows.size(), 2u);

  RECT place[2], chart[2];
  TChild* owners[2] = {first, second};
  for (int w = 0; w < 2; ++w) {
    SCOPED_TRACE(w);
    EXPECT_TRUE(IsWindowVisible(windows[w]));
    GetWindowRect(windows[w], &place[w]);
    GetWindowRect(owners[w]->Handle(), &chart[w]);
    EXPECT_FALSE(place[w].left == 0 && place[w].top == 0) << "at 0,0";
    RECT common;
    EXPECT_TRUE(IntersectRect(&common, &place[w], &chart[w])) << "not over its chart window";
    EXPECT_GT(place[w].left, chart[w].left);
    EXPECT_GT(place[w].top, chart[w].top);
    const std::wstring title = Text(windows[w]);
    EXPECT_EQ(title.rfind(L"Analiza przebiegu: Hamowanie Opuszczanie (Lodrav ", 0), 0u)
        << forms::Narrow(title);
  }
  EXPECT_NE(Text(windows[0]), Text(windows[1])) << "the titles tell the windows apart";
  EXPECT_GT(place[1].left - chart[1].left, place[0].left - chart[0].left) << "no cascade";
  EXPECT_GT(place[1].top - chart[1].top, place[0].top - chart[0].top) << "no cascade";

  // Esc in the second one's text closes it; the first stays.
  SetForegroundWindow(windows[1]);
  SetFocus(AnalysisText(windows[1]));
  Key(AnalysisText(windows[1]), VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(windows[1])) << "Esc did not close it";
  EXPECT_TRUE(IsWindowVisible(windows[0]));

  // More of the run in the second window's chart: its report follows, the first keeps its own.
  const std::wstring before = FullText(AnalysisText(windows[1]));
  SimRun more = RingingRun(1000, 2.001);
  Load(more, 2, 2);
  EXPECT_EQ(forms::Narrow(FullText(AnalysisText(windows[1]))), ExpectedReport({&run, &more}));
  EXPECT_NE(FullText(AnalysisText(windows[1])), before);
  EXPECT_EQ(forms::Narrow(FullText(AnalysisText(windows[0]))), ExpectedReport({&run}));
  // Shown again, it comes back where it was.
  Choose(second, 2, kAnalysisKeys);
  EXPECT_TRUE(IsWindowVisible(windows[1]));
  RECT again;
  GetWindowRect(windows[1], &again);
  EXPECT_TRUE(EqualRect(&again, &place[1]));
  Close(second);
  Close(first);
  EXPECT_TRUE(AnalysisWindows().empty());
}

// The items' positions in the menu, for the keys that reach them.
constexpr int kPreviousViewItem = 10, kCursorsItem = 11, kMarksItem = 12;

std::vector<UINT> KeysToItem(int position) {
  std::vector<UINT> keys(static_cast<size_t>(position) + 1, VK_DOWN);
  keys.push_back(VK_RETURN);
  return keys;
}

// "1" for each item that can act, "0" for a greyed one, in the menu's order.
std::string Enabled() {
  std::string enabled;
  for (bool greyed : menuGreyed) enabled += greyed ? '0' : '1';
  return enabled;
}

// A greyed item cannot act: nothing loaded, nothing ticked, no zoom to undo or step back from.
TEST_F(ChartMenuTest, ItemsThatCannotActAreGreyed) {
  TChild* window = Open();
  ASSERT_NE(window, nullptr);
  ShowTab(window, 1);
  Choose(window, 2, {VK_ESCAPE});
  EXPECT_EQ(Enabled(), "0001000000000") << "nothing loaded";
  SimRun run = LinearRun(100, 0.0, 0.01);
  Load(run, 2, 2);
  Choose(window, 2, {VK_ESCAPE});
  EXPECT_EQ(Enabled(), "1011101101000") << "loaded, nothing ticked";
  // A greyed item chosen with the keys does nothing: the data stay off the clipboard.
  PutOnClipboard(L"kept");
  Choose(window, 2, {VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_EQ(ClipboardText(), L"kept");
  Click(Box(window, 1));
  Choose(window, 2, {VK_ESCAPE});
  EXPECT_EQ(Enabled(), "1111101111010") << "a velocity ticked";
  Click(Box(window, 3));
  chart::TChart* chart = window->Chart2;
  UpdateWindow(chart->Handle());
  const chart::Rect plot = chart->Model().PlotRect();
  SendMessageW(chart->Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
               MAKELPARAM(plot.Left + 20, plot.Top + 20));
  SendMessageW(chart->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(plot.Right - 20, plot.Bottom - 20));
  Pump();
  ASSERT_TRUE(chart->Model().Zoomed());
  Choose(window, 2, {VK_ESCAPE});
  EXPECT_EQ(Enabled(), "1111111111111") << "zoomed, the link ticked";
}

// "Poprzedni widok" steps back one view, as Backspace does.
TEST_F(ChartMenuTest, PreviousViewStepsBackOneView) {
  TChild* window = OpenWithRun();
  ASSERT_NE(window, nullptr);
  chart::TChart* chart = window->Chart2;
  UpdateWindow(chart->Handle());
  const chart::ValueRange whole = chart->Model().BottomRange();
  auto zoom = [&] {
    const chart::Rect plot = chart->Model().PlotRect();
    SendMessageW(chart->Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(plot.Left + plot.Width() / 4, plot.Top + 10));
    SendMessageW(chart->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(plot.Right - 10, plot.Bottom - 10));
    Pump();
    UpdateWindow(chart->Handle());
  };
  zoom();
  const chart::ValueRange once = chart->Model().BottomRange();
  zoom();
  ASSERT_GT(chart->Model().BottomRange().Min, once.Min);
  Choose(window, 2, KeysToItem(kPreviousViewItem));
  ExpectRange(chart->Model().BottomRange(), once.Min, once.Max, "one step back");
  Choose(window, 2, KeysToItem(kPreviousViewItem));
  ExpectRange(chart->Model().BottomRange(), whole.Min, whole.Max, "two steps back");
  Choose(window, 2, {VK_ESCAPE});
  EXPECT_TRUE(menuGreyed.at(kPreviousViewItem)) << "nothing left to step back to";
}

// The measuring cursors with real input: placed from the menu at the right click, moved one
// sample by Left and Right, switched by Tab (the focus stays), dragged by their line, moved by
// a Shift click, removed by Esc; shown on the screen and in the copied picture, never in the BMP
// file.
class CursorsTest : public ChartMenuTest {
 protected:
  void SetUp() override {
    ChartMenuTest::SetUp();
    window = OpenWithRun();
    ASSERT_NE(window, nullptr);
    chart = window->Chart2;
    SetForegroundWindow(Frame()->Handle());
    SendMessageW(Frame()->ClientHandle(), WM_MDIACTIVATE,
                 reinterpret_cast<WPARAM>(window->Handle()), 0);
    PumpUntilIdle();
    UpdateWindow(chart->Handle());
    plot = chart->Model().PlotRect();
  }
  POINT Screen(int x, int y) const {
    POINT p{x, y};
    ClientToScreen(chart->Handle(), &p);
    return p;
  }
  int Column(double t) const { return static_cast<int>(std::lround(chart->Model().XPixelOf(t))); }
  double Cursor(int which) const { return chart->Model().Cursors()->Time[which]; }
  // The time of the sample nearest pixel column x (samples every 0.01 s from 0).
  double SampleAt(int x) const { return std::round(chart->Model().XValueAt(x) / 0.01) * 0.01; }
  void RightClick(POINT at) {
    INPUT inputs[3] = {MouseInput(at, 0), MouseInput(at, MOUSEEVENTF_RIGHTDOWN),
                       MouseInput(at, MOUSEEVENTF_RIGHTUP)};
    EXPECT_TRUE(SendInputs({inputs, inputs + 3})) << "the click did not reach the window";
  }
  void Drag(POINT from, POINT to, bool shift) {
    std::vector<INPUT> inputs;
    if (shift) {
      INPUT key{};
      key.type = INPUT_KEYBOARD;
      key.ki.wVk = VK_SHIFT;
      inputs.push_back(key);
    }
    inputs.push_back(MouseInput(from, 0));
    inputs.push_back(MouseInput(from, MOUSEEVENTF_LEFTDOWN));
    inputs.push_back(MouseInput({(from.x + to.x) / 2, (from.y + to.y) / 2}, 0));
    inputs.push_back(MouseInput(to, 0));
    inputs.push_back(MouseInput(to, MOUSEEVENTF_LEFTUP));
    if (shift) {
      INPUT key{};
      key.type = INPUT_KEYBOARD;
      key.ki.wVk = VK_SHIFT;
      key.ki.dwFlags = KEYEVENTF_KEYUP;
      inputs.push_back(key);
    }
    EXPECT_TRUE(SendInputs(inputs)) << "the drag did not reach the window";
  }
  // The colour the screen shows at a client point of the chart, with the mouse moved off it (the
  // value readout draws a line of its own at the mouse).
  COLORREF OnScreen(int x, int y) const {
    RECT list;
    GetWindowRect(window->ListBox1->Handle(), &list);
    EXPECT_TRUE(SendMouseMove({(list.left + list.right) / 2, (list.top + list.bottom) / 2}));
    PumpUntilIdle();
    UpdateWindow(chart->Handle());
    HDC dc = GetDC(chart->Handle());
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(chart->Handle(), dc);
    return colour;
  }
  // The pixel of the clipboard's picture at a client point of the chart.
  std::uint32_t OnClipboard(int x, int y) const {
    if (!OpenClipboard(nullptr)) return 0xFFFFFFFFu;
    std::uint32_t pixel = 0xFFFFFFFFu;
    if (HANDLE data = GetClipboardData(CF_DIB)) {
      const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
      const auto* pixels = reinterpret_cast<const std::uint32_t*>(header + 1);
      pixel =
          pixels[static_cast<size_t>(header->biHeight - 1 - y) * header->biWidth + x] & 0xFFFFFFu;
      GlobalUnlock(data);
    }
    CloseClipboard();
    return pixel;
  }

  TChild* window = nullptr;
  chart::TChart* chart = nullptr;
  chart::Rect plot;
};

TEST_F(CursorsTest, PlacedMovedSwitchedAndRemovedWithRealInput) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring bmp =
      std::wstring(temp) + L"lodrav-cursors-" + std::to_wstring(GetCurrentProcessId());
  chart->SaveToBitmapFile(forms::Narrow(bmp) + "-before.bmp");
  const int y = plot.Top + plot.Height() / 2;
  const int x0 = plot.Left + plot.Width() / 5;
  // A row below the cursor box, inside the part of the chart the window shows (an MDI child of
  // the default size cuts off its bottom).
  auto bottomRow = [this] {
    const chart::Rect now = chart->Model().PlotRect();
    return now.Top + now.Height() / 2 + 9;
  };
  ASSERT_NE(OnScreen(x0, bottomRow()) & 0xFFFFFF, 0u) << "no black line there before";

  // Placed from the menu opened by a real right click.
  menuKeys = KeysToItem(kCursorsItem);
  menuSeen = false;
  RunSoon(20, AnswerMenu);
  RightClick(Screen(x0, y));
  PumpUntil([this] { return menuSeen && chart->CursorsShown(); });
  ASSERT_TRUE(menuSeen);
  ASSERT_TRUE(chart->CursorsShown());
  const int second = x0 + plot.Width() / 4;
  EXPECT_DOUBLE_EQ(Cursor(0), SampleAt(x0));
  EXPECT_DOUBLE_EQ(Cursor(1), SampleAt(second));
  EXPECT_EQ(OnScreen(Column(Cursor(0)), bottomRow()) & 0xFFFFFF, 0u) << "the active cursor's line";
  const std::vector<std::string> lines = chart->CursorLines();
  ASSERT_EQ(lines.size(), 6u);  // t₁, t₂, Δt, 1/Δt, v1, v2
  EXPECT_EQ(lines[0].rfind("t1 = ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[4].rfind("v1: ", 0), 0u) << lines[4];

  // The keys, with the chart holding the focus (the click gave it).
  ASSERT_EQ(GetFocus(), chart->Handle());
  const double first = Cursor(0), other = Cursor(1);
  Chord({}, VK_RIGHT);
  EXPECT_NEAR(Cursor(0), first + 0.01, 1e-9);
  Chord({}, VK_TAB);
  EXPECT_EQ(GetFocus(), chart->Handle()) << "Tab switches the cursors, the focus stays";
  EXPECT_EQ(chart->Model().Cursors()->Active, 1);
  Chord({}, VK_LEFT);
  Chord({}, VK_LEFT);
  EXPECT_NEAR(Cursor(1), other - 0.02, 1e-9);
  EXPECT_NEAR(Cursor(0), first + 0.01, 1e-9);

  // Dragged by its line: the first cursor follows the mouse, and no zoom happens.
  const int to = plot.Left + plot.Width() / 2 + 7;
  Drag(Screen(Column(Cursor(0)) + 1, y), Screen(to, y + 40), false);
  EXPECT_DOUBLE_EQ(Cursor(0), SampleAt(to));
  EXPECT_EQ(chart->Model().Cursors()->Active, 0);
  EXPECT_FALSE(chart->Model().Zoomed());
  // Shift with a press anywhere moves the active cursor there.
  const int shifted = plot.Right - plot.Width() / 8;
  Drag(Screen(shifted, y), Screen(shifted, y), true);
  EXPECT_DOUBLE_EQ(Cursor(0), SampleAt(shifted));
  EXPECT_FALSE(chart->Model().Zoomed());

  // On the copied picture, not in the BMP file.
  PutOnClipboard(L"");
  Chord({VK_CONTROL}, 'C');
  EXPECT_EQ(OnClipboard(Column(Cursor(0)), bottomRow()), 0u) << "the cursor in the copy";
  chart->SaveToBitmapFile(forms::Narrow(bmp) + "-cursors.bmp");
  EXPECT_EQ(FileBytes(bmp + L"-cursors.bmp"), FileBytes(bmp + L"-before.bmp"));
  DeleteFileW((bmp + L"-cursors.bmp").c_str());
  DeleteFileW((bmp + L"-before.bmp").c_str());

  // Esc takes them away; the menu shows its item unchecked again.
  const int at = Column(Cursor(0));
  Chord({}, VK_ESCAPE);
  EXPECT_FALSE(chart->CursorsShown());
  EXPECT_NE(OnScreen(at, bottomRow()) & 0xFFFFFF, 0u) << "the line is gone";
  Choose(window, 2, {VK_ESCAPE});
  EXPECT_FALSE(menuChecks.at(kCursorsItem));
  // Without cursors Tab leaves the chart as before.
  SetFocus(chart->Handle());
  Chord({}, VK_TAB);
  EXPECT_NE(GetFocus(), chart->Handle());
}

// The menu's item takes the cursors away too.
TEST_F(CursorsTest, TheMenuItemTakesThemAway) {
  Choose(window, 2, KeysToItem(kCursorsItem));
  ASSERT_TRUE(chart->CursorsShown());
  Choose(window, 2, {VK_ESCAPE});
  EXPECT_TRUE(menuChecks.at(kCursorsItem));
  Choose(window, 2, KeysToItem(kCursorsItem));
  EXPECT_FALSE(chart->CursorsShown());
}

// F6 from any control of the window gives the shown chart the focus; from there the menu key
// opens its menu.
TEST_F(CursorsTest, F6GivesTheShownChartTheFocus) {
  for (HWND from : {window->CheckBox1->Handle(), window->ListBox1->Handle(), Tabs(window),
                    window->TrackBar2->Handle()}) {
    SCOPED_TRACE(forms::Narrow(ClassOf(from)));
    SetFocus(from);
    Pump();
    ASSERT_EQ(GetFocus(), from);
    Chord({}, VK_F6);
    EXPECT_EQ(GetFocus(), chart->Handle());
  }
  ShowTab(window, 0);
  SetFocus(window->CheckBox2->Handle());
  Pump();
  Chord({}, VK_F6);
  EXPECT_EQ(GetFocus(), window->Chart1->Handle()) << "the chart of the tab shown";
  menuSeen = false;
  menuKeys = {VK_ESCAPE};
  RunSoon(20, AnswerMenu);
  Chord({VK_SHIFT}, VK_F10);
  PumpUntil([] { return menuSeen; });
  EXPECT_TRUE(menuSeen);
}

// "Analiza na wykresie": the marks of the link's analysis on its chart while the link is
// ticked, following a new run; greyed while the link is not drawn.
TEST_F(CursorsTest, TheAnalysisMarksOnTheChart) {
  Choose(window, 2, {VK_ESCAPE});
  EXPECT_TRUE(menuGreyed.at(kMarksItem)) << "the link is not ticked";
  // A link ringing around 20000 N with a period of 0.2 s that dies out: settled at the end.
  SimRun run(3001);
  for (int i = 0; i < run.Samples(); ++i) {
    const double t = i * 0.001;
    run.Time[static_cast<size_t>(i)] = t;
    run.Link[static_cast<size_t>(i)] =
        20000 * (1 + 0.3 * std::exp(-2 * t) * std::sin(2 * 3.14159265358979 * t / 0.2));
  }
  Load(run, 2, 2);
  Click(Box(window, 1));
  Click(Box(window, 2));
  Click(Box(window, 3));
  Choose(window, 2, KeysToItem(kMarksItem));
  ASSERT_TRUE(chart->Model().View().Marks().has_value());
  const chart::Series& link = chart->Series(2)->Data();
  const chart::ChartMarks expected =
      lodrav::MarksOfLink({link.XValues().data(), link.YValues().data(), link.XValues().size()}, 2);
  EXPECT_TRUE(*chart->Model().View().Marks() == expected);
  ASSERT_TRUE(expected.Level.has_value());
  EXPECT_NEAR(*expected.Level, 20000, 100);
  ASSERT_TRUE(expected.SettlingTime.has_value());
  // The static level's line, dark green, across the plotting area where no curve is.
  UpdateWindow(chart->Handle());
  const chart::Rect now = chart->Model().PlotRect();
  const int row = static_cast<int>(
      std::lround(chart->Model().Layout().YPixelOn(chart::ValueAxis::Left, *expected.Level)));
  const int column = now.Left + now.Width() / 3;
  EXPECT_EQ(OnScreen(column, row), RGB(0, 0x80, 0));
  Choose(window, 2, {VK_ESCAPE});
  EXPECT_TRUE(menuChecks.at(kMarksItem));

  // A new run in the chart: the marks follow it.
  SimRun second(3001);
  for (int i = 0; i < second.Samples(); ++i) {
    second.Time[static_cast<size_t>(i)] = 3.001 + i * 0.001;
    second.Link[static_cast<size_t>(i)] = 15000;
  }
  Load(second, 2, 2);
  const chart::ChartMarks after =
      lodrav::MarksOfLink({link.XValues().data(), link.YValues().data(), link.XValues().size()}, 2);
  EXPECT_TRUE(*chart->Model().View().Marks() == after);
  EXPECT_FALSE(after == expected);

  // Not drawn while the link is not; taken away by the item.
  Click(Box(window, 3));
  UpdateWindow(chart->Handle());
  const int afterRow = static_cast<int>(
      std::lround(chart->Model().Layout().YPixelOn(chart::ValueAxis::Left, *after.Level)));
  EXPECT_NE(OnScreen(column, afterRow), RGB(0, 0x80, 0));
  Click(Box(window, 3));
  Choose(window, 2, KeysToItem(kMarksItem));
  EXPECT_FALSE(chart->Model().View().Marks().has_value());
}

}  // namespace

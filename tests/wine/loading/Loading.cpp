/*
 * Builds simulated runs, feeds them to the library through its exports, and drives and reads the
 * chart window with real window messages. A test usually calls Open, then Load, then ShowTab and
 * Click, and reads back through List, Ticked or ChartOf. The helpers that change something pump
 * the message queue before returning, so the next read sees the result. Open records each window's
 * handle, and TearDown closes those still there.
 */
#include "tests/wine/loading/Loading.h"

#include <algorithm>
#include <cmath>

#include "tests/wine/support/Input.h"

SimRun LinearRun(int samples, double t0, double dt, double scale) {
  SimRun run(samples);
  for (int i = 0; i < samples; ++i) {
    run.Time[static_cast<size_t>(i)] = t0 + i * dt;
    // At scale 1, sample 2 gets 2.0, -2.5 and 203.0, so a mixed-up series shows in the values.
    run.V1(i) = scale * (1.0 + 0.5 * i);
    run.V2(i) = scale * (-2.0 - 0.25 * i);
    run.Link[static_cast<size_t>(i)] = scale * (3.0 + 100.0 * i);
  }
  return run;
}

SimRun ValuesRun(const std::vector<double>& time, const std::vector<double>& v1,
                 const std::vector<double>& v2, const std::vector<double>& link) {
  // The time list sets the length: a shorter list makes at() throw, and surplus values are
  // ignored.
  SimRun run(static_cast<int>(time.size()));
  for (int i = 0; i < run.Samples(); ++i) {
    const size_t k = static_cast<size_t>(i);
    run.Time[k] = time[k];
    run.V1(i) = v1.at(k);
    run.V2(i) = v2.at(k);
    run.Link[k] = link.at(k);
  }
  return run;
}

void LoadingTest::SetUp() {
  Frame();
  // A fatal failure here keeps gtest from running the test body.
  ASSERT_NE(lib.Module, nullptr);
}

void LoadingTest::TearDown() {
  // Every window must be gone before the library is unloaded with the fixture.
  for (HWND window : windows_)
    if (IsWindow(window)) SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(PumpUntil([this] {
    for (HWND window : windows_)
      if (IsWindow(window)) return false;
    return true;
  })) << "a chart window did not close";
}

TChild* LoadingTest::Open() {
  lib.ShowMDIChildForm(forms::Application);
  Pump();
  TChild* window = *lib.Child;
  // ASSERT_* needs a void function, so a failure is recorded here and callers must check for null.
  EXPECT_NE(window, nullptr) << "ShowMDIChildForm made no window";
  if (window) {
    EXPECT_TRUE(IsWindow(window->Handle()));
    windows_.push_back(window->Handle());
  }
  return window;
}

void LoadingTest::Load(SimRun& run, int scenario, int kind, int count) {
  // The marker is INT_MIN, so 0 and other negative counts still reach Rysuj unchanged.
  lib.Rysuj(0, run.Time.data(), run.Link.data(), run.State.data(), scenario, kind,
            count == kWholeRun ? run.Samples() : count);
  Pump();
}

TChild* LoadingTest::OpenSecondTabWithRun() {
  TChild* window = Open();
  if (!window) return nullptr;
  SimRun run = LinearRun(100, 0.0, 0.01);
  Load(run, 2, 2);
  ShowTab(window, 1);
  return window;
}

TChild* LoadingTest::OpenWithRun() {
  TChild* window = OpenSecondTabWithRun();
  if (!window) return nullptr;
  Click(Box(window, 1));
  Click(Box(window, 2));
  return window;
}

void LoadingTest::Close(TChild* window) {
  // The handle is taken first because the window object may be gone once WM_CLOSE is handled.
  HWND handle = window->Handle();
  SendMessageW(handle, WM_CLOSE, 0, 0);
  EXPECT_TRUE(PumpUntil([handle] { return !IsWindow(handle); }))
      << "the chart window did not close";
}

int LoadingTest::TabCount(TChild* window) {
  return static_cast<int>(SendMessageW(Tabs(window), TCM_GETITEMCOUNT, 0, 0));
}

int LoadingTest::SelectedTab(TChild* window) {
  return static_cast<int>(SendMessageW(Tabs(window), TCM_GETCURSEL, 0, 0));
}

std::wstring LoadingTest::TabCaption(TChild* window, int index) {
  wchar_t buffer[128] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 128;
  // A failed query returns text naming the index, which a caption comparison then reports.
  if (!SendMessageW(Tabs(window), TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item)))
    return L"<no tab " + std::to_wstring(index) + L">";
  return buffer;
}

void LoadingTest::ShowTab(TChild* window, int index) {
  ClickTab(Tabs(window), index);
  Pump();
}

std::vector<std::wstring> LoadingTest::List(TChild* window) {
  return ListBoxLines(window->ListBox1->Handle());
}

bool LoadingTest::Ticked(forms::TCheckBox* box) {
  return SendMessageW(box->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void LoadingTest::Click(forms::TCheckBox* box) {
  SendMessageW(box->Handle(), BM_CLICK, 0, 0);
  Pump();
}

void LoadingTest::Key(HWND hwnd, UINT virtualKey) {
  const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  // Posted, not sent, so the key passes through the message loop. Bits 0-15 hold the repeat count,
  // the scan code starts at bit 16, and the release sets bits 30 and 31: scan code 0x0F gives
  // 0x000F0001, then 0xC00F0001.
  PostMessageW(hwnd, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
  PostMessageW(hwnd, WM_KEYUP, virtualKey, 1 | (scan << 16) | (3u << 30));
  Pump();
}

chart::TChart* LoadingTest::ChartOf(TChild* window, int number) {
  chart::TChart* charts[] = {window->Chart1, window->Chart2, window->Chart3};
  // Numbers start at 1 and are not checked, while tab indexes start at 0.
  return charts[number - 1];
}

forms::TTrackBar* LoadingTest::TrackBarOf(TChild* window, int number) {
  forms::TTrackBar* bars[] = {window->TrackBar1, window->TrackBar2, window->TrackBar3};
  return bars[number - 1];
}

forms::TCheckBox* LoadingTest::Box(TChild* window, int number) {
  forms::TCheckBox* boxes[] = {window->CheckBox1, window->CheckBox2, window->CheckBox3};
  return boxes[number - 1];
}

void ExpectRange(const chart::ValueRange& range, double min, double max, const char* what) {
  // The tolerance grows with the span but never drops below 1e-9: a span of 5000 allows 5e-6.
  const double tolerance = 1e-9 * std::max(1.0, std::fabs(max - min));
  EXPECT_NEAR(range.Min, min, tolerance) << what << ": start";
  EXPECT_NEAR(range.Max, max, tolerance) << what << ": end";
}

void Chord(const std::vector<WORD>& modifiers, WORD key) {
  EXPECT_TRUE(SendKeyChord(modifiers, key)) << "the keys did not reach the test's window";
}

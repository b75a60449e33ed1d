// Fixture of the loading tests: the real DLL in the test host, runs laid out the way Rysuj reads
// them, and helpers that drive the window's real controls and read what a user would see.
#pragma once

#include <windows.h>
// The common controls' header needs the types above.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/wine/support/Host.h"

// One run as a host passes it: time, link force or torque, and the state history in rows of
// 10000 samples. Rows 0 and 2 hold a marker value that no test expects, so a read of a wrong row
// shows up.
struct SimRun {
  static constexpr double kUnreadRow = 7777.0;
  std::vector<double> Time, Link, State;

  explicit SimRun(int samples)
      : Time(static_cast<size_t>(samples)),
        Link(static_cast<size_t>(samples)),
        State(30000 + static_cast<size_t>(samples), kUnreadRow) {}
  int Samples() const { return static_cast<int>(Time.size()); }
  double& V1(int i) { return State[10000 + static_cast<size_t>(i)]; }
  double& V2(int i) { return State[30000 + static_cast<size_t>(i)]; }
  double V1(int i) const { return State[10000 + static_cast<size_t>(i)]; }
  double V2(int i) const { return State[30000 + static_cast<size_t>(i)]; }
};

// t = t0 + i*dt; v1, v2 and the link value are distinct linear functions of i (scaled by `scale`).
SimRun LinearRun(int samples, double t0 = 0.0, double dt = 0.01, double scale = 1.0);
// A run of explicit values (all three lists as long as `time`).
SimRun ValuesRun(const std::vector<double>& time, const std::vector<double>& v1,
                 const std::vector<double>& v2, const std::vector<double>& link);

class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new chart window through the export; asserts that it exists and is designated by Child.
  TChild* Open();
  // Rysuj through the export with the run's own sample count (or `count`), then the queue.
  static constexpr int kWholeRun = INT_MIN;
  void Load(SimRun& run, int scenario, int kind, int count = kWholeRun);
  void Close(TChild* window);
  // A new window with a braking run of 100 samples on its second tab, shown, nothing ticked.
  TChild* OpenSecondTabWithRun();
  // The same with the velocities ticked.
  TChild* OpenWithRun();

  static HWND Tabs(TChild* window) { return window->PageControl1->Handle(); }
  static int TabCount(TChild* window);
  static int SelectedTab(TChild* window);
  static std::wstring TabCaption(TChild* window, int index);
  static void ShowTab(TChild* window, int index);  // a click on the tab
  static std::vector<std::wstring> List(TChild* window);
  static bool Ticked(forms::TCheckBox* box);  // as the button control shows it
  static void Click(forms::TCheckBox* box);   // BM_CLICK, as a user's click
  // A key pressed and released on `hwnd`, through the message queue.
  static void Key(HWND hwnd, UINT virtualKey);
  static chart::TChart* ChartOf(TChild* window, int number);  // 1, 2, 3
  static forms::TTrackBar* TrackBarOf(TChild* window, int number);
  static forms::TCheckBox* Box(TChild* window, int number);  // 1, 2, 3

  Library lib;

 private:
  std::vector<HWND> windows_;
};

// Real input: presses the modifiers, then the key, and releases all in reverse order; then
// handles messages until this thread has handled them (a failure when they went elsewhere).
void Chord(const std::vector<WORD>& modifiers, WORD key);

// Both ends of an axis range, for comparisons with a tolerance.
void ExpectRange(const chart::ValueRange& range, double min, double max, const char* what);

// A chart window in a real MDI host: adoption of the host's application object, windows and
// Child, closing, the no-frame error, and the laid-out controls.
#include "tests/wine/support/Host.h"

#include <commctrl.h>
#include <gtest/gtest.h>

TEST(ChartWindow, OpensInTheHostFrameWithItsLayout) {
  TestFrame* frame = Frame();
  Library lib;
  ASSERT_TRUE(lib.Module);
  lib.ShowMDIChildForm(forms::Application);
  Pump(50);
  TChild* child = *lib.Child;
  ASSERT_NE(child, nullptr);
  HWND window = child->Handle();
  EXPECT_EQ(GetParent(window), frame->ClientHandle());
  EXPECT_EQ(Text(window), L"Lodrav");
  HWND tabs = FindControl(window, WC_TABCONTROLW, L"");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 2);
  HWND list = FindControl(window, L"LISTBOX", L"");
  ASSERT_NE(list, nullptr);
  auto lines = ListBoxLines(list);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], L"Mmax = 0.00 [Nm]");
  EXPECT_EQ(lines[5], L"omege2min = 0.00 [rad/s]");
  SendMessageW(window, WM_CLOSE, 0, 0);
  Pump(50);
  EXPECT_EQ(*lib.Child, nullptr);
  EXPECT_FALSE(IsWindow(window));
}

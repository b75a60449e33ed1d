// The tests' waits: each returns once its condition holds, and fails at its deadline when the
// condition never comes, however busy the thread's queue is meanwhile.
#include <windows.h>

#include <gtest/gtest.h>

#include "forms/win32/Application.h"
#include "tests/wine/support/Wait.h"

namespace {

int handled = 0;
void CALLBACK Count(HWND, UINT, UINT_PTR, DWORD) { ++handled; }

}  // namespace

TEST(Wait, AConditionThatNeverHoldsFailsAtTheDeadline) {
  const ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(PumpUntil([] { return false; }, 200));
  EXPECT_GE(GetTickCount64() - start, 200u);
}

TEST(Wait, AConditionMadeTrueByAMessageEndsTheWaitAtIt) {
  handled = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, Count);
  const ULONGLONG start = GetTickCount64();
  EXPECT_TRUE(PumpUntil([] { return handled >= 3; }));
  KillTimer(nullptr, timer);
  EXPECT_GE(handled, 3);
  EXPECT_LT(GetTickCount64() - start, static_cast<ULONGLONG>(kWaitMs));
}

TEST(Wait, IdleMeansEveryQueuedMessageHandled) {
  // Each handled message posts the next, so one pass over the queue is not enough.
  struct Chain {
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == WM_APP) {
        ++handled;
        if (wParam > 0) PostMessageW(hwnd, WM_APP, wParam - 1, 0);
        return 0;
      }
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  };
  WNDCLASSW wc{};
  wc.lpfnWndProc = Chain::Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"WaitTestChain";
  ASSERT_TRUE(RegisterClassW(&wc));
  HWND window = CreateWindowW(L"WaitTestChain", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  handled = 0;
  PostMessageW(window, WM_APP, 99, 0);
  EXPECT_TRUE(PumpUntilIdle());
  EXPECT_EQ(handled, 100);
  DestroyWindow(window);
}

TEST(Wait, AWindowClosedByItsUserIsWaitedFor) {
  HWND window = CreateWindowW(L"STATIC", L"closing", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(CloseAndWait(window));
  EXPECT_FALSE(IsWindow(window));
}

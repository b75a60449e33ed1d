/*
 * Checks that real windows can be created, shown, messaged and destroyed through the plain Win32
 * API. Each test passes its fixture's log as the creation parameter, and the window procedure
 * keeps that pointer in the window and counts messages through it. The fixture registers the
 * window class before a test and unregisters it afterwards, which succeeds only once the test's
 * windows are gone.
 */
#include <windows.h>

#include <gtest/gtest.h>

namespace {

struct MessageLog {
  int creates = 0;
  int destroys = 0;
  int pings = 0;
};

constexpr UINT kPing = WM_APP + 1;
constexpr wchar_t kClassName[] = L"LodravHarnessWindow";

LRESULT CALLBACK LoggingWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // WM_NCCREATE comes before WM_CREATE, so storing the pointer here lets the creation itself be
  // counted.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* log = reinterpret_cast<MessageLog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Null for messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO; those get default
  // handling only.
  if (log != nullptr) {
    switch (message) {
      case WM_CREATE:
        ++log->creates;
        break;
      case WM_DESTROY:
        ++log->destroys;
        break;
      case kPing:
        ++log->pings;
        // The reply depends on wparam, so a sender can tell that its message reached this
        // procedure: 41 gives 42.
        return static_cast<LRESULT>(wparam) + 1;
    }
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

class HarnessWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXW window_class = {};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = LoggingWindowProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = kClassName;
    ASSERT_NE(RegisterClassExW(&window_class), 0) << "RegisterClassEx error " << GetLastError();
  }

  void TearDown() override { UnregisterClassW(kClassName, GetModuleHandleW(nullptr)); }

  // Returns as soon as the queue is empty; it does not wait for later messages.
  static void PumpPendingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  // Fresh for each test, since gtest builds a new fixture object; windows hold its address.
  MessageLog log_;
};

TEST_F(HarnessWindow, TopLevelWindowIsCreatedShownAndDestroyed) {
  HWND window =
      CreateWindowExW(0, kClassName, L"lodrav harness", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, 320, 200, nullptr, nullptr, GetModuleHandleW(nullptr), &log_);
  ASSERT_NE(window, nullptr) << "CreateWindowEx error " << GetLastError()
                             << " (is DISPLAY set to a running X server?)";
  EXPECT_EQ(log_.creates, 1);

  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  PumpPendingMessages();
  EXPECT_TRUE(IsWindowVisible(window));
  RECT client = {};
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_GT(client.right, 0);
  EXPECT_GT(client.bottom, 0);

  EXPECT_EQ(SendMessageW(window, kPing, 41, 0), 42);
  // Unlike the sent ping, a posted one is counted only when the queue is pumped, which brings the
  // total to 2.
  ASSERT_TRUE(PostMessageW(window, kPing, 0, 0));
  PumpPendingMessages();
  EXPECT_EQ(log_.pings, 2);

  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_EQ(log_.destroys, 1);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(HarnessWindow, ChildWindowDiesWithItsParent) {
  HWND parent =
      CreateWindowExW(0, kClassName, L"parent", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                      320, 200, nullptr, nullptr, GetModuleHandleW(nullptr), &log_);
  ASSERT_NE(parent, nullptr) << "CreateWindowEx error " << GetLastError();
  HWND child = CreateWindowExW(0, kClassName, L"child", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50,
                               parent, nullptr, GetModuleHandleW(nullptr), &log_);
  ASSERT_NE(child, nullptr) << "CreateWindowEx error " << GetLastError();
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_EQ(log_.creates, 2);

  ASSERT_TRUE(DestroyWindow(parent));
  // Parent and child share one log, so 2 means that each received WM_DESTROY.
  EXPECT_EQ(log_.destroys, 2);
  EXPECT_FALSE(IsWindow(child));
}

}  // namespace

// A chart window closed while one of its own modal loops runs: a WM_CLOSE posted from a timer
// while its BMP save dialog, its PNG save dialog or its context menu is open, then the loop
// answered (a name confirmed or the dialog cancelled; an item chosen or the menu left). The
// window must be freed once the loop has returned, nothing may be written or copied for it, and
// the host goes on. Run also as a heap-checked copy (freed blocks filled), where any use of the
// freed window crashes at once instead of working by chance.
#include <cstdlib>
#include <string>
#include <vector>

#include "forms/win32/Text.h"
#include "tests/wine/loading/Loading.h"
#include "tests/wine/support/Files.h"
#include "tests/wine/support/Input.h"
#include "tests/wine/support/Wait.h"

namespace {

constexpr int kFileNameField = 0x47c;  // the name box of the Explorer-style dialog

enum class Loop { BmpSaveDialog, PngSaveDialog, ContextMenu };

// What the timer does, step by step, inside the loops the command runs.
struct Script {
  Loop loop = Loop::BmpSaveDialog;
  bool confirm = true;
  HWND window = nullptr;  // the chart window to close
  std::wstring typed;     // the name confirmed in a dialog
  // The name is in a folder that does not exist: the close comes while the error is reported.
  bool failingName = false;
  bool nameGiven = false;

  bool pngChosen = false;  // the PNG command chosen in the menu (PNG case)
  bool closePosted = false;
  bool answered = false;
  bool extraDialog = false;  // a dialog or menu seen after the answer
  bool timedOut = false;
  ULONGLONG started = 0;
};
Script* script = nullptr;

HWND VisibleSaveDialog() {
  for (HWND w = FindWindowW(L"#32770", nullptr); w;
       w = FindWindowExW(nullptr, w, L"#32770", nullptr))
    if (IsWindowVisible(w) && GetDlgItem(w, kFileNameField)) return w;
  return nullptr;
}

// A message box: a dialog without a file name field.
HWND VisibleMessageBox() {
  for (HWND w = FindWindowW(L"#32770", nullptr); w;
       w = FindWindowExW(nullptr, w, L"#32770", nullptr))
    if (IsWindowVisible(w) && !GetDlgItem(w, kFileNameField)) return w;
  return nullptr;
}

HWND VisibleMenu() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

void PostKeys(HWND target, const std::vector<UINT>& keys) {
  for (UINT key : keys) {
    PostMessageW(target, WM_KEYDOWN, key, 0);
    PostMessageW(target, WM_KEYUP, key, 0xC0000000);
  }
}

void Step() {
  Script* s = script;
  if (!s) return;
  if (GetTickCount64() - s->started > kDialogWaitMs) {
    s->timedOut = true;
    if (HWND d = VisibleSaveDialog()) PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    if (HWND m = VisibleMenu()) PostKeys(m, {VK_ESCAPE});
    if (HWND b = VisibleMessageBox()) PostMessageW(b, WM_COMMAND, IDOK, 0);
    return;
  }
  HWND dialog = VisibleSaveDialog();
  HWND menu = VisibleMenu();
  if (s->answered) {
    // Whatever opens after the answer belongs to a window that should be gone.
    if (dialog || menu) {
      s->extraDialog = true;
      if (dialog) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      if (menu) PostKeys(menu, {VK_ESCAPE});
    }
    RunSoon(20, Step);
    return;
  }
  if (s->loop == Loop::PngSaveDialog && !s->pngChosen) {
    if (menu) {
      PostKeys(menu, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});  // "Zapisz jako PNG…"
      s->pngChosen = true;
    }
    RunSoon(20, Step);
    return;
  }
  if (s->failingName && !s->nameGiven) {
    if (dialog) {
      SetDlgItemTextW(dialog, kFileNameField, s->typed.c_str());
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
      s->nameGiven = true;
    }
    RunSoon(20, Step);
    return;
  }
  HWND open = s->failingName ? VisibleMessageBox() : s->loop == Loop::ContextMenu ? menu : dialog;
  if (!open) {
    RunSoon(20, Step);
    return;
  }
  if (!s->closePosted) {
    // The close reaches the window through the loop's own message dispatch.
    PostMessageW(s->window, WM_CLOSE, 0, 0);
    s->closePosted = true;
    RunSoon(100, Step);
    return;
  }
  if (s->failingName) {
    PostMessageW(open, WM_COMMAND, IDOK, 0);
  } else if (s->loop == Loop::ContextMenu) {
    // Confirmed: "Kopiuj dane", which would put the chart's data on the clipboard.
    PostKeys(open, s->confirm ? std::vector<UINT>{VK_DOWN, VK_DOWN, VK_RETURN}
                              : std::vector<UINT>{VK_ESCAPE});
  } else {
    if (s->confirm) SetDlgItemTextW(open, kFileNameField, s->typed.c_str());
    PostMessageW(open, WM_COMMAND, s->confirm ? IDOK : IDCANCEL, 0);
  }
  s->answered = true;
  RunSoon(20, Step);
}

// The process's global flags as the loader took them (ntdll's own answer).
unsigned long GlobalFlags() {
  using Query = ULONG(WINAPI*)();
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetNtGlobalFlags")));
  return query ? query() : 0;
}

class ModalCloseTest : public LoadingTest {};

// The heap-checked run must really check: freed blocks filled, tails and parameters checked.
TEST_F(ModalCloseTest, HeapCheckingIsOnWhereTheRunAsksForIt) {
  const char* asked = std::getenv("LODRAV_HEAP_CHECKED");
  if (!asked || std::string(asked) != "1") GTEST_SKIP() << "a plain run";
  EXPECT_EQ(GlobalFlags() & 0x70, 0x70u) << "GlobalFlag 0x70 did not reach this program";
}

TEST_F(ModalCloseTest, AWindowClosedInsideItsOwnLoopIsFreedAfterIt) {
  const std::wstring folder = MakeTempFolder(L"lodrav-modal");
  struct Case {
    const char* what;
    Loop loop;
    bool confirm;
    bool failingName;
  };
  const Case cases[] = {
      {"BMP save dialog, a name confirmed", Loop::BmpSaveDialog, true, false},
      {"BMP save dialog, cancelled", Loop::BmpSaveDialog, false, false},
      {"PNG save dialog, a name confirmed", Loop::PngSaveDialog, true, false},
      {"PNG save dialog, cancelled", Loop::PngSaveDialog, false, false},
      {"context menu, an item chosen", Loop::ContextMenu, true, false},
      {"context menu, left", Loop::ContextMenu, false, false},
      // The message box that reports a failed save, over the PNG command and over the BMP one.
      {"PNG export's error box", Loop::PngSaveDialog, true, true},
      {"BMP export's error box", Loop::BmpSaveDialog, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TChild* window = OpenWithRun();
    ASSERT_NE(window, nullptr);
    PutOnClipboard(L"kept");

    Script s;
    s.loop = c.loop;
    s.confirm = c.confirm;
    s.window = window->Handle();
    s.failingName = c.failingName;
    s.typed = folder + (c.failingName ? L"\\missing\\gone" : L"\\gone");
    s.started = GetTickCount64();
    script = &s;
    RunSoon(20, Step);
    if (c.loop == Loop::BmpSaveDialog) {
      HWND frame = Frame()->Handle();
      const UINT command = FindMenuCommand(GetMenu(frame), L"Eksportuj lodrav");
      ASSERT_NE(command, 0u) << "no export command on the frame's menu bar";
      SendMessageW(frame, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    } else {
      HWND chart = window->Chart2->Handle();
      RECT r;
      GetClientRect(chart, &r);
      const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
      SendMessageW(chart, WM_RBUTTONDOWN, MK_RBUTTON, at);
      SendMessageW(chart, WM_RBUTTONUP, 0, at);
    }
    // The release that the close asked for is carried out by the message loop.
    PumpUntil([&s] { return !IsWindow(s.window); });
    PumpUntilIdle();
    script = nullptr;
    EXPECT_FALSE(s.timedOut);
    EXPECT_TRUE(s.closePosted) << "the loop was not seen open";
    EXPECT_TRUE(s.answered);
    EXPECT_FALSE(s.extraDialog) << "a loop opened after the answer";
    EXPECT_FALSE(IsWindow(s.window)) << "the window was not freed";
    EXPECT_EQ(*lib.Child, nullptr);
    EXPECT_EQ(FilesIn(folder).size(), 0u) << "a file was written for the closed window";
    EXPECT_EQ(ClipboardText(), L"kept");
    for (const std::wstring& name : FilesIn(folder)) DeleteFileW((folder + L"\\" + name).c_str());

    // The host goes on: a new window takes a run.
    TChild* next = Open();
    ASSERT_NE(next, nullptr);
    SimRun again = LinearRun(30);
    Load(again, 2, 2);
    EXPECT_EQ(next->Chart2->Series(0)->Count(), 30);
    Close(next);
    EXPECT_EQ(*lib.Child, nullptr);
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace

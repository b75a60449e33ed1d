// The save dialog as a user fills it in: a name of ordinary length is confirmed, a name too long
// for the system's file dialog is refused with a message and the dialog stays open.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/win32/Application.h"
#include "forms/win32/Dialogs.h"
#include "forms/win32/Form.h"
#include "forms/win32/Text.h"
#include "tests/wine/support/Input.h"

namespace {

const int kNameField = 0x47c;  // the file name box of the Explorer-style dialog

std::wstring TextOf(HWND hwnd) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

struct DialogSearch {
  HWND except, found;
};

BOOL CALLBACK TakeDialog(HWND hwnd, LPARAM p) {
  auto* search = reinterpret_cast<DialogSearch*>(p);
  wchar_t cls[16] = {};
  GetClassNameW(hwnd, cls, 16);
  if (hwnd != search->except && IsWindowVisible(hwnd) && lstrcmpW(cls, L"#32770") == 0) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// The dialog box of this thread other than `except`, null when none is open.
HWND FindDialog(HWND except = nullptr) {
  DialogSearch search{except, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), TakeDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// What the scripted user did and saw while the dialog was open.
struct Script {
  std::wstring Typed;  // put into the name box, then OK is pressed
  HWND Dialog = nullptr;
  std::wstring Message;  // text of a message box that came up, if any
  bool DialogOpenAfterMessage = false;
  ULONGLONG Started = GetTickCount64();
} script;

// Drives the modal dialog from a timer: type the name and press OK; if a message box comes up,
// read and close it, then cancel the dialog, which must still be open.
void CALLBACK Step(HWND, UINT, UINT_PTR, DWORD) {
  // Nothing to drive after the wait: leave every modal loop.
  if (GetTickCount64() - script.Started > kDialogWaitMs) {
    if (HWND d = FindDialog()) PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  if (!script.Dialog) {
    script.Dialog = FindDialog();
    if (!script.Dialog) return;
    HWND name = GetDlgItem(script.Dialog, kNameField);
    SetWindowTextW(name, script.Typed.c_str());
    PostMessageW(script.Dialog, WM_COMMAND, IDOK, 0);
    return;
  }
  if (!IsWindow(script.Dialog)) return;
  if (HWND box = FindDialog(script.Dialog)) {
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      wchar_t cls[16] = {};
      GetClassNameW(c, cls, 16);
      if (lstrcmpiW(cls, L"Static") == 0 && GetWindowTextLengthW(c) > 0) script.Message = TextOf(c);
    }
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return;
  }
  if (!script.Message.empty() && !script.DialogOpenAfterMessage) {
    script.DialogOpenAfterMessage = IsWindowVisible(script.Dialog) != FALSE;
    PostMessageW(script.Dialog, WM_COMMAND, IDCANCEL, 0);
  }
}

struct Outcome {
  bool Confirmed;
  std::string FileName;
};

Outcome Choose(forms::TSaveDialog& dialog, const std::wstring& typed) {
  script = Script{};
  script.Typed = typed;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, Step);
  const bool confirmed = dialog.Execute();
  KillTimer(nullptr, timer);
  return {confirmed, dialog.FileName};
}

std::wstring Folder() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return temp;
}

}  // namespace

TEST(SaveDialog, ConfirmsANameOfOrdinaryLength) {
  forms::TSaveDialog dialog(forms::Application);
  dialog.DefaultExt = "*.bmp";
  dialog.Filter = "*.bmp|*.bmp";
  const std::wstring typed = Folder() + L"wykres";
  const Outcome outcome = Choose(dialog, typed);
  EXPECT_TRUE(outcome.Confirmed);
  EXPECT_EQ(forms::Widen(outcome.FileName).rfind(typed, 0), 0u) << outcome.FileName;
  EXPECT_TRUE(script.Message.empty());
}

TEST(SaveDialog, RefusesANameTooLongWithAMessageAndStaysOpen) {
  // Full paths around the limit of the system's paths, and a name short in itself that the
  // dialog's folder makes too long.
  struct Case {
    size_t Length;
    bool Relative;  // typed without its folder
  } cases[] = {{260, false}, {270, false}, {315, false}, {1000, false}, {255, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.Length) + (c.Relative ? ", relative" : ""));
    forms::TSaveDialog dialog(forms::Application);
    dialog.DefaultExt = "*.bmp";
    dialog.Filter = "*.bmp|*.bmp";
    dialog.FileName = "before";
    std::wstring typed = c.Relative ? std::wstring() : Folder();
    typed.append(c.Length - typed.size(), L'a');
    const Outcome outcome = Choose(dialog, typed);
    EXPECT_FALSE(outcome.Confirmed);
    EXPECT_EQ(outcome.FileName, "before");
    EXPECT_NE(script.Message.find(L"too long"), std::wstring::npos)
        << forms::Narrow(script.Message);
    EXPECT_TRUE(script.DialogOpenAfterMessage);
  }
}

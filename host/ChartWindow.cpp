#include "host/ChartWindow.h"

#include <windows.h>

#include <commctrl.h>

#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "forms/win32/Text.h"

namespace host {

namespace {

constexpr int kFileNameField = 0x47c;  // the name box of the Explorer-style save dialog
constexpr UINT kPollMs = 20;
constexpr int kPollLimit = 500;  // about 10 s for the dialog to open

// The save dialog's answer, kept for the timer that runs inside the dialog's modal loop.
struct DialogAnswer {
  std::wstring Name;
  bool Answered = false;
  bool Refused = false;  // still open after IDOK
  int Polls = 0;
};
DialogAnswer* pendingAnswer = nullptr;

BOOL CALLBACK CollectDialog(HWND hwnd, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  if (IsWindowVisible(hwnd) && std::wstring(name) == L"#32770")
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
  return TRUE;
}

void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  DialogAnswer* answer = pendingAnswer;
  if (!answer) {
    KillTimer(nullptr, timer);
    return;
  }
  std::vector<HWND> dialogs;
  EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
  for (HWND dialog : dialogs) {
    if (!GetDlgItem(dialog, kFileNameField)) continue;
    if (!answer->Answered) {
      SetDlgItemTextW(dialog, kFileNameField, answer->Name.c_str());
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
      answer->Answered = true;
    } else if (IsWindowEnabled(dialog)) {
      answer->Refused = true;
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
  }
  if (++answer->Polls > kPollLimit) {
    for (HWND dialog : dialogs) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    KillTimer(nullptr, timer);
  }
}

}  // namespace

forms::TTabSheet* SheetOf(TChild& window, int scenario) {
  if (scenario == sim::kStartUp) return window.TabSheet1;
  if (scenario == sim::kBrakingLowering) return window.TabSheet2;
  return window.TabSheet3;
}

chart::TChart* ChartOf(TChild& window, int scenario) {
  if (scenario == sim::kStartUp) return window.Chart1;
  if (scenario == sim::kBrakingLowering) return window.Chart2;
  return window.Chart3;
}

forms::TTrackBar* TrackBarOf(TChild& window, int scenario) {
  if (scenario == sim::kStartUp) return window.TrackBar1;
  if (scenario == sim::kBrakingLowering) return window.TrackBar2;
  return window.TrackBar3;
}

void SelectTab(TChild& window, forms::TTabSheet* sheet) {
  if (window.PageControl1->ActivePage() == sheet) return;
  HWND tabs = window.PageControl1->Handle();
  RECT r{};
  SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(sheet->TabIndex()),
               reinterpret_cast<LPARAM>(&r));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(tabs, WM_LBUTTONUP, 0, at);
  forms::Application->ProcessMessages();
  if (window.PageControl1->ActivePage() != sheet)
    throw forms::Exception("The tab '" + sheet->Caption() + "' could not be selected.");
}

void Tick(forms::TCheckBox* box) {
  if (!box->Checked()) SendMessageW(box->Handle(), BM_CLICK, 0, 0);
  forms::Application->ProcessMessages();
  if (!box->Checked())
    throw forms::Exception("The check box '" + box->Caption() + "' could not be ticked.");
}

void ShowWholeRun(TChild& window, int scenario) {
  HWND bar = TrackBarOf(window, scenario)->Handle();
  for (WPARAM key : {VK_RIGHT, VK_LEFT}) {
    SendMessageW(bar, WM_KEYDOWN, key, 0);
    SendMessageW(bar, WM_KEYUP, key, 0);
  }
  forms::Application->ProcessMessages();
  if (ChartOf(window, scenario)->MaxPointsPerPage() != 10000)
    throw forms::Exception("The time window of '" + SheetOf(window, scenario)->Caption() +
                           "' could not be widened.");
}

void OpenOnFirstRun(TChild& window, const std::vector<sim::Run>& runs) {
  if (runs.empty()) return;
  const int scenario = runs.front().Scenario;
  SelectTab(window, SheetOf(window, scenario));
  ShowWholeRun(window, scenario);
  Tick(window.CheckBox1);
  Tick(window.CheckBox2);
}

UINT FindMenuCommand(HMENU menu, const std::string& caption) {
  const std::wstring wanted = forms::Widen(caption);
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      if (UINT command = FindMenuCommand(sub, caption)) return command;
      continue;
    }
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
    std::wstring plain;
    for (const wchar_t* c = text; *c; ++c)
      if (*c != L'&') plain += *c;
    if (plain == wanted) return GetMenuItemID(menu, i);
  }
  return 0;
}

void PickMenuCommand(forms::TForm& frame, const std::string& caption) {
  const UINT command = FindMenuCommand(GetMenu(frame.Handle()), caption);
  if (command == 0 || command == static_cast<UINT>(-1))
    throw forms::Exception("The menu has no command '" + caption + "'.");
  SendMessageW(frame.Handle(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
  forms::Application->ProcessMessages();
}

void HoverOverChart(TChild& window) {
  // TChild's own functions stay inside the DLL; its fields are what a host reaches.
  forms::TTabSheet* shown = window.PageControl1->ActivePage();
  chart::TChart* chart = nullptr;
  for (int scenario : {sim::kStartUp, sim::kBrakingLowering, sim::kBrakingLifting})
    if (SheetOf(window, scenario) == shown) chart = ChartOf(window, scenario);
  if (!chart) throw forms::Exception("No chart is shown to rest the pointer on.");
  HWND handle = chart->Handle();
  RECT r{};
  GetClientRect(handle, &r);
  POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  POINT screen = at;
  ClientToScreen(handle, &screen);
  SetCursorPos(screen.x, screen.y);
  SendMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  forms::Application->ProcessMessages();
}

void ExportThroughMenu(forms::TForm& frame, TChild& window, const std::wstring& typedName) {
  DialogAnswer answer;
  answer.Name = typedName;
  pendingAnswer = &answer;
  SendMessageW(frame.ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window.Handle()), 0);
  const UINT_PTR timer = SetTimer(nullptr, 0, kPollMs, AnswerDialog);
  SendMessageW(frame.Handle(), WM_COMMAND, MAKEWPARAM(window.Zapisz1->Command(), 0), 0);
  pendingAnswer = nullptr;
  KillTimer(nullptr, timer);
  if (!answer.Answered) throw forms::Exception("The save dialog of the chart window did not open.");
  if (answer.Refused)
    throw forms::Exception("The save dialog refused the name '" + forms::Narrow(typedName) + "'.");
}

}  // namespace host

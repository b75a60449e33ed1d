/*
 * Drives a chart window with the messages that clicks and keys would cause, and throws where a
 * checked step had no effect. Menus and save dialogs run modal loops that hold up the sending
 * call, so a timer callback answers them. The caller keeps a request on its stack, publishes it
 * through a file-level pointer, starts the timer, sends the triggering message, then clears both
 * before reading the result. Menu and dialog requests have separate pointers and may overlap, but
 * only one of each fits at a time. Everything must run on the thread that owns the windows.
 */
#include "host/ChartWindow.h"

#include <windows.h>

#include <commctrl.h>

#include "chart/win32/Chart.h"
#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "forms/win32/ComCtrls.h"
#include "forms/win32/StdCtrls.h"
#include "forms/win32/Text.h"

namespace host {

namespace {

constexpr int kFileNameField = 0x47c;  // the name box of the Explorer-style save dialog
constexpr UINT kPollMs = 20;
// How long a dialog or menu may take to appear, by the clock: the first file dialog of a fresh
// Wine prefix builds its shell state first, which took over 10 s on a loaded machine, and its
// set-up runs our timer while the dialog is still hidden.
constexpr ULONGLONG kAppearLimitMs = 60000;

// The save dialog's answer, kept for the timer that runs inside the dialog's modal loop.
struct DialogAnswer {
  std::wstring Name;
  // Set once the name is typed and OK posted; from then on a dialog that is still open and enabled
  // counts as a refusal.
  bool Answered = false;
  bool Refused = false;  // still open after IDOK
  // Runs from construction, so the limit includes the wait before the dialog appears.
  ULONGLONG Started = GetTickCount64();
};
// Points into the caller's stack frame, so it must be null again before that frame ends.
DialogAnswer* pendingAnswer = nullptr;

// The visible windows of this thread with a class name: "#32770" dialogs, "#32768" menus.
struct WindowSearch {
  const wchar_t* ClassName;
  std::vector<HWND> Found;
};

BOOL CALLBACK CollectOfClass(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  // Longer class names are cut to 15 characters, which still cannot equal the six-character names
  // sought.
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  if (IsWindowVisible(hwnd) && std::wstring(name) == search->ClassName)
    search->Found.push_back(hwnd);
  // TRUE keeps the enumeration going, so later matches are gathered too.
  return TRUE;
}

std::vector<HWND> ThreadWindowsOfClass(const wchar_t* className) {
  WindowSearch search{className, {}};
  EnumThreadWindows(GetCurrentThreadId(), CollectOfClass, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  DialogAnswer* answer = pendingAnswer;
  // A WM_TIMER already queued survives KillTimer, so a late tick can arrive after the caller has
  // cleared the pointer.
  if (!answer) {
    KillTimer(nullptr, timer);
    return;
  }
  const std::vector<HWND> dialogs = ThreadWindowsOfClass(L"#32770");
  for (HWND dialog : dialogs) {
    // Message boxes share the class "#32770" but have no name box, so they are passed over here.
    if (!GetDlgItem(dialog, kFileNameField)) continue;
    if (!answer->Answered) {
      SetDlgItemTextW(dialog, kFileNameField, answer->Name.c_str());
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
      answer->Answered = true;
    } else if (IsWindowEnabled(dialog)) {
      // WM_TIMER is delivered only after posted messages, so OK has left the queue by now. A
      // dialog disabled by a message box of its own is not counted as refusing yet.
      answer->Refused = true;
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
  }
  // Past the limit every visible dialog of the thread is cancelled, name box or not, so that the
  // caller's blocked call can return.
  if (GetTickCount64() - answer->Started > kAppearLimitMs) {
    for (HWND dialog : dialogs) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    KillTimer(nullptr, timer);
  }
}

// A context menu's item to choose, kept for the timer that runs inside the menu's modal loop.
struct PopupPick {
  std::wstring Caption;
  bool Choose = false;
  // Set at the first menu found, so that the timer acts on one menu only.
  bool Seen = false;
  bool Found = false;
  ULONGLONG Started = GetTickCount64();
};
PopupPick* pendingPick = nullptr;

// The text a user reads on an item: without "&" marks and without the shortcut after a tab.
std::wstring ItemCaption(HMENU menu, int position) {
  wchar_t text[256] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
  std::wstring plain;
  // For example, "&Save as...", a tab and "Ctrl+S" give "Save as...".
  for (const wchar_t* c = text; *c && *c != L'\t'; ++c)
    if (*c != L'&') plain += *c;
  return plain;
}

// Arrow keys move over every item but separators; the first press selects the first item.
void CALLBACK AnswerPopup(HWND, UINT, UINT_PTR timer, DWORD) {
  PopupPick* pick = pendingPick;
  if (!pick || pick->Seen || GetTickCount64() - pick->Started > kAppearLimitMs) {
    KillTimer(nullptr, timer);
    return;
  }
  const std::vector<HWND> popups = ThreadWindowsOfClass(L"#32768");
  if (popups.empty()) return;
  HWND popup = popups.back();
  pick->Seen = true;
  HMENU menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
  // Counted among the items the keys reach: the wanted one, and the one already highlighted
  // (the pointer may rest where the menu opened), from which the presses then start.
  int items = 0, wanted = -1, highlighted = -1;
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) continue;
    // The first item with the caption wins; later duplicates are ignored.
    if (wanted < 0 && ItemCaption(menu, i) == pick->Caption) wanted = items;
    if (state & MF_HILITE) highlighted = items;
    ++items;
  }
  pick->Found = wanted >= 0;
  // With 5 items, the highlight on 3 and the wanted one on 1, (1 - 3 + 5) % 5 gives 3 presses,
  // through 4, 0 and 1. With no highlight, item 1 takes 2 presses. A highlight implies at least
  // one item, so the modulo never divides by zero.
  const int presses = highlighted < 0 ? wanted + 1 : (wanted - highlighted + items) % items;
  if (pick->Found && pick->Choose) {
    // Posted keys wait in the queue until the menu's own loop reads them in order; sent ones would
    // bypass that loop.
    for (int i = 0; i < presses; ++i) PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(popup, WM_CHAR, L'\r', 0);
  } else {
    // Also the way out when the caption is missing, since the click that opened the menu stays
    // blocked until the menu closes.
    PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
  }
  KillTimer(nullptr, timer);
}

}  // namespace

// The scenario tests here, in ChartOf and in TrackBarOf must stay alike, since callers combine
// their results for one scenario.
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
  // The rectangle is in the tab control's client coordinates, as mouse messages need: a tab from 2
  // to 62 across and 2 to 22 down is clicked at (32, 12).
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(tabs, WM_LBUTTONUP, 0, at);
  forms::Application->ProcessMessages();
  if (window.PageControl1->ActivePage() != sheet)
    throw forms::Exception("The tab '" + sheet->Caption() + "' could not be selected.");
}

void Tick(forms::TCheckBox* box) {
  // A click toggles the box, so one already ticked has to be left alone or it would be cleared.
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
  // The effect is read from the chart, because a step right and back tells little about the
  // slider.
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
    // A submenu is searched before the items after it, and its own caption is not compared, as it
    // carries no command.
    if (HMENU sub = GetSubMenu(menu, i)) {
      if (UINT command = FindMenuCommand(sub, caption)) return command;
      continue;
    }
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
    std::wstring plain;
    // Text after a tab is kept, unlike in ItemCaption, so an item with a shortcut matches only in
    // full.
    for (const wchar_t* c = text; *c; ++c)
      if (*c != L'&') plain += *c;
    if (plain == wanted) return GetMenuItemID(menu, i);
  }
  return 0;
}

void PickMenuCommand(forms::TForm& frame, const std::string& caption) {
  const UINT command = FindMenuCommand(GetMenu(frame.Handle()), caption);
  // -1 is what GetMenuItemID returns for an item that has no command identifier.
  if (command == 0 || command == static_cast<UINT>(-1))
    throw forms::Exception("The menu has no command '" + caption + "'.");
  // A zero high word marks the command as coming from a menu. The call returns only when the frame
  // has handled it.
  SendMessageW(frame.Handle(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
  forms::Application->ProcessMessages();
}

bool PickFromContextMenu(HWND target, POINT at, const std::string& caption, bool choose) {
  PopupPick pick;
  pick.Caption = forms::Widen(caption);
  pick.Choose = choose;
  pendingPick = &pick;
  // The request and the timer must be in place before the click, because the call that opens the
  // menu does not return until the menu closes.
  const UINT_PTR timer = SetTimer(nullptr, 0, kPollMs, AnswerPopup);
  const LPARAM point = MAKELPARAM(at.x, at.y);
  SendMessageW(target, WM_RBUTTONDOWN, MK_RBUTTON, point);
  SendMessageW(target, WM_RBUTTONUP, 0, point);
  // Cleared before ProcessMessages below, which may still deliver a queued tick while `pick` is
  // alive but finished with.
  pendingPick = nullptr;
  KillTimer(nullptr, timer);
  // A menu normally posts its choice as WM_COMMAND, so the chosen item may run only here.
  forms::Application->ProcessMessages();
  return pick.Found;
}

namespace {

// TChild's own functions stay inside the DLL; its fields are what a host reaches.
chart::TChart* ShownChart(TChild& window) {
  forms::TTabSheet* shown = window.PageControl1->ActivePage();
  // Looks the sheet up backwards, by trying each scenario until its sheet is the active one.
  for (int scenario : {sim::kStartUp, sim::kBrakingLowering, sim::kBrakingLifting})
    if (SheetOf(window, scenario) == shown) return ChartOf(window, scenario);
  throw forms::Exception("The chart window shows no chart.");
}

POINT MiddleOf(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

bool PickFromChartMenu(TChild& window, const std::string& caption, bool choose) {
  HWND chart = ShownChart(window)->Handle();
  return PickFromContextMenu(chart, MiddleOf(chart), caption, choose);
}

bool HasCommand(forms::TForm& frame, TChild& window, const std::string& caption) {
  // The context menu is opened only if the menu bar lacks the caption.
  return FindMenuCommand(GetMenu(frame.Handle()), caption) != 0 ||
         PickFromChartMenu(window, caption, false);
}

void PickCommand(forms::TForm& frame, TChild& window, const std::string& caption) {
  if (FindMenuCommand(GetMenu(frame.Handle()), caption) != 0)
    return PickMenuCommand(frame, caption);
  if (!PickFromChartMenu(window, caption, true))
    throw forms::Exception("The menu has no command '" + caption + "'.");
}

void SaveThroughChartMenu(TChild& window, const std::string& caption,
                          const std::wstring& typedName) {
  DialogAnswer answer;
  answer.Name = typedName;
  pendingAnswer = &answer;
  // Found while the menu runs too: the dialog opens once the chosen item runs.
  const UINT_PTR timer = SetTimer(nullptr, 0, kPollMs, AnswerDialog);
  // The chosen item has to open its dialog within this call, since the answer is withdrawn right
  // after it.
  const bool found = PickFromChartMenu(window, caption, true);
  pendingAnswer = nullptr;
  KillTimer(nullptr, timer);
  // Tested first, because a missing item also leaves the dialog unanswered and would be reported
  // as the wrong failure.
  if (!found) throw forms::Exception("The chart's menu has no command '" + caption + "'.");
  if (!answer.Answered)
    throw forms::Exception("The save dialog of '" + caption + "' did not open.");
  if (answer.Refused)
    throw forms::Exception("The save dialog refused the name '" + forms::Narrow(typedName) + "'.");
}

void HoverOverChart(TChild& window) {
  HWND handle = ShownChart(window)->Handle();
  const POINT at = MiddleOf(handle);
  // ClientToScreen overwrites its argument, and the client coordinates are needed again for the
  // message below.
  POINT screen = at;
  ClientToScreen(handle, &screen);
  SetCursorPos(screen.x, screen.y);
  // Sent as well, so that the chart handles a move before this returns, whenever the system's own
  // mouse message comes.
  SendMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  forms::Application->ProcessMessages();
}

void ExportThroughMenu(forms::TForm& frame, TChild& window, const std::wstring& typedName) {
  DialogAnswer answer;
  answer.Name = typedName;
  pendingAnswer = &answer;
  // The command goes to the frame, not to a particular chart window, so this window is made the
  // active child first.
  SendMessageW(frame.ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window.Handle()), 0);
  const UINT_PTR timer = SetTimer(nullptr, 0, kPollMs, AnswerDialog);
  // Blocks while the modal save dialog is open; the timer's OK or cancel is what ends it.
  SendMessageW(frame.Handle(), WM_COMMAND, MAKEWPARAM(window.Zapisz1->Command(), 0), 0);
  pendingAnswer = nullptr;
  KillTimer(nullptr, timer);
  if (!answer.Answered) throw forms::Exception("The save dialog of the chart window did not open.");
  if (answer.Refused)
    throw forms::Exception("The save dialog refused the name '" + forms::Narrow(typedName) + "'.");
}

}  // namespace host

/*
 * Gives the window tests a host program around the library: an MDI frame, the loaded library with
 * its exports, a log of application objects, and helpers that read and drive Win32 controls. A
 * test calls Frame first, then makes a Library and opens windows through its function pointers.
 * Messages are handled only while something pumps them, so steps set with RunSoon wait for a
 * running message loop.
 */
#include "tests/wine/support/Host.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "forms/win32/ApplicationEventLog.h"
#include "forms/win32/Text.h"

extern "C" {
// Exported from the test program itself; C linkage fixes the name. The embedding tests find the
// creation and destruction of the library's application object here.
__declspec(dllexport) forms::ApplicationEventLog FormsApplicationEventLog = {};
}

namespace {
// A crash anywhere in a test program, also after main has returned, must fail the test: Wine's
// debugger may otherwise end the process with status 0.
LONG WINAPI FailOnCrash(EXCEPTION_POINTERS* info) {
  fprintf(stderr, "crash: exception 0x%08lx at %p\n", info->ExceptionRecord->ExceptionCode,
          info->ExceptionRecord->ExceptionAddress);
  // TerminateProcess skips the C runtime's normal exit work, so the text is flushed first.
  fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 99);
  return EXCEPTION_EXECUTE_HANDLER;
}
// Initialising this constant installs the filter before main runs.
const auto crashFilter = SetUnhandledExceptionFilter(FailOnCrash);
}  // namespace

// Rebuilds one static list on every call, so a reference from an earlier call shows the new
// content. Entries beyond kCapacity are not in the array, hence the limit on the count.
std::vector<std::pair<forms::TApplication*, int>>& ApplicationEvents::Log() {
  static std::vector<std::pair<forms::TApplication*, int>> log;
  const long count = std::min<long>(static_cast<long>(FormsApplicationEventLog.Count),
                                    forms::ApplicationEventLog::kCapacity);
  log.clear();
  for (long i = 0; i < count; ++i)
    log.emplace_back(FormsApplicationEventLog.Events[i].Application,
                     FormsApplicationEventLog.Events[i].Created);
  return log;
}

// The pointer is only compared, so it may belong to an object that is already gone.
bool ApplicationEvents::Destroyed(forms::TApplication* application) {
  for (auto& [app, created] : Log())
    if (app == application && created == 0) return true;
  return false;
}

TestFrame::TestFrame(forms::TComponent* owner) : TForm(owner) {
  SetFormStyle(forms::TFormStyle::fsMDIForm);
  SetCaption("Test host");
  SetBounds(0, 0, 1200, 900);
  FrameMenu = new forms::TMainMenu(this);
  FileItem = new forms::TMenuItem(this);
  FileItem->SetCaption("Plik");
  FileItem->SetGroupIndex(0);
  NewItem = new forms::TMenuItem(this);
  NewItem->SetCaption("Nowy");
  FileItem->Add(NewItem);
  WindowItem = new forms::TMenuItem(this);
  WindowItem->SetCaption("Okno");
  // The merge goes by these indices: the menu test expects a chart window to replace "Plik" at 0
  // and to leave "Okno" at 9 in place.
  WindowItem->SetGroupIndex(9);
  auto* cascade = new forms::TMenuItem(this);
  cascade->SetCaption("Kaskada");
  WindowItem->Add(cascade);
  FrameMenu->Add(FileItem);
  FrameMenu->Add(WindowItem);
  SetMenu(FrameMenu);
  // Windows lists the open MDI children in this menu.
  SetWindowMenu(WindowItem);
}

// Made at the first call and shared by all later ones. The tests expect it to be the application's
// main form, so call it before creating any other form.
TestFrame* Frame() {
  static TestFrame* frame = [] {
    TestFrame* f = forms::Application->CreateForm<TestFrame>();
    f->Show();
    return f;
  }();
  return frame;
}

// ASSERT macros cannot be used in a constructor, so a failed load is only recorded here and each
// test checks Module itself.
Library::Library() {
  Module = LoadLibraryW(L"lodravdll.dll");
  EXPECT_NE(Module, nullptr) << "lodravdll.dll did not load";
  if (!Module) return;
  ShowMDIChildForm = reinterpret_cast<ShowMDIChildFormFunction>(
      reinterpret_cast<void*>(GetProcAddress(Module, "_ShowMDIChildForm")));
  Rysuj =
      reinterpret_cast<RysujFunction>(reinterpret_cast<void*>(GetProcAddress(Module, "_Rysuj")));
  // This is the address of the exported variable, so *Child reads its current value each time.
  Child = reinterpret_cast<TChild**>(GetProcAddress(Module, "_Child"));
  EXPECT_NE(ShowMDIChildForm, nullptr);
  EXPECT_NE(Rysuj, nullptr);
  EXPECT_NE(Child, nullptr);
}

Library::~Library() { Unload(); }

// Clearing Module makes a second call harmless, such as the destructor's after an explicit Unload.
// The export pointers keep their old values and must not be used afterwards.
void Library::Unload() {
  if (Module) FreeLibrary(Module);
  Module = nullptr;
}

void Pump() { forms::Application->ProcessMessages(); }

namespace {
// There is one slot: a second RunSoon before the first timer fires replaces the step.
void (*pendingStep)() = nullptr;
void CALLBACK TimerStep(HWND, UINT, UINT_PTR id, DWORD) {
  // A timer repeats until killed, so it is stopped before the step, which may pump messages
  // itself.
  KillTimer(nullptr, id);
  auto step = pendingStep;
  // Emptied before the call, so that the step can itself use RunSoon.
  pendingStep = nullptr;
  if (step) step();
}
}  // namespace

void RunSoon(int delayMs, void (*step)()) {
  pendingStep = step;
  // Without a window Windows chooses the timer's id and passes it to TimerStep.
  SetTimer(nullptr, 0, static_cast<UINT>(delayMs), TimerStep);
}

std::wstring Text(HWND hwnd) {
  wchar_t buffer[512] = {};
  GetWindowTextW(hwnd, buffer, 512);
  return buffer;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetClassNameW(hwnd, buffer, 256);
  return buffer;
}

// Searches depth first in z-order and returns the first match, or null; without `deep` only direct
// children are looked at.
HWND FindControl(HWND parent, const wchar_t* className, const std::wstring& text, bool deep) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (_wcsicmp(ClassOf(c).c_str(), className) == 0 && Text(c) == text) return c;
    if (deep)
      if (HWND found = FindControl(c, className, text, true)) return found;
  }
  return nullptr;
}

std::vector<std::wstring> ListBoxLines(HWND listBox) {
  std::vector<std::wstring> lines;
  int n = static_cast<int>(SendMessageW(listBox, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    int length = static_cast<int>(SendMessageW(listBox, LB_GETTEXTLEN, i, 0));
    // LB_GETTEXT also writes a terminating null: a line of 5 characters needs 6, and the resize
    // below drops the extra one.
    std::wstring line(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(listBox, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<size_t>(length));
    lines.push_back(line);
  }
  return lines;
}

// Returns the command id of the first entry with exactly this caption, or 0 if there is none or
// the menu is null. An item that opens a submenu is searched but never matched itself.
UINT FindMenuCommand(HMENU menu, const std::wstring& caption) {
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(menu, i)) {
      if (UINT id = FindMenuCommand(sub, caption)) return id;
    } else if (caption == text) {
      return GetMenuItemID(menu, i);
    }
  }
  return 0;
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"(clipboard not opened)";
  // The clipboard keeps ownership of this handle, so the text is copied out before closing and the
  // handle is not freed.
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void PutOnClipboard(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The format needs a terminating null: "ab" takes 3 characters, 6 bytes.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

std::wstring Utf16(const std::string& utf8) { return forms::Widen(utf8); }

// Sends the messages straight to the window in its client coordinates, without moving the real
// mouse; Pump then handles whatever they posted.
void ClickAt(HWND hwnd, int x, int y) {
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump();
}

// The item rectangle is in the tab control's client coordinates, as ClickAt expects.
void ClickTab(HWND tabControl, int index) {
  RECT r{};
  SendMessageW(tabControl, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  ClickAt(tabControl, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A test host: an MDI frame on the class library that loads lodravdll.dll as a real host does,
// and small helpers to drive and read real Win32 controls.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A test reaches into every control of the chart window.
#include "chart/win32/Chart.h"
#include "forms/win32/Application.h"
#include "forms/win32/ComCtrls.h"
#include "forms/win32/Dialogs.h"
#include "forms/win32/Form.h"
#include "forms/win32/Menus.h"
#include "forms/win32/StdCtrls.h"
#include "lodrav/SDIForm.h"
#include "lodrav/lodrav.h"
#include "tests/wine/support/Wait.h"

// The frame's menu: "Plik" (group 0, replaced by a chart window's) and "Okno" (group 9, the window
// list), so that merging can be seen.
class TestFrame : public forms::TForm {
 public:
  explicit TestFrame(forms::TComponent* owner);
  forms::TMainMenu* FrameMenu = nullptr;
  forms::TMenuItem* FileItem = nullptr;
  forms::TMenuItem* WindowItem = nullptr;
  forms::TMenuItem* NewItem = nullptr;
};

struct Library {
  HMODULE Module = nullptr;
  ShowMDIChildFormFunction ShowMDIChildForm = nullptr;
  RysujFunction Rysuj = nullptr;
  TChild** Child = nullptr;

  Library();  // loads lodravdll.dll and resolves the three exports (asserts they exist)
  ~Library();
  void Unload();
};

// Handles the messages waiting now (one pass). A test that waits for something waits on it:
// PumpUntil or PumpUntilIdle (tests/wine/support/Wait.h).
void Pump();
// Runs `step` from a timer while the message loop is inside a modal loop (menu, dialog).
void RunSoon(int delayMs, void (*step)());

std::wstring Text(HWND hwnd);
std::wstring ClassOf(HWND hwnd);
// Direct child of `parent` (any depth when `deep`) with the given class and text.
HWND FindControl(HWND parent, const wchar_t* className, const std::wstring& text, bool deep = true);
std::vector<std::wstring> ListBoxLines(HWND listBox);
// The command id of the item with `caption` in a menu or its popups; 0 when there is none.
UINT FindMenuCommand(HMENU menu, const std::wstring& caption);
// The clipboard's text, and text put on it. The clipboard is the desktop's: tests that use it run
// alone.
std::wstring ClipboardText();
void PutOnClipboard(const std::wstring& text);
std::wstring Utf16(const std::string& utf8);

// Application objects created and destroyed in this process, by any module (the class library
// writes them into the exported FormsApplicationEventLog).
struct ApplicationEvents {
  static std::vector<std::pair<forms::TApplication*, int>>& Log();
  static bool Destroyed(forms::TApplication* application);
};

// The frame of this test program, made once.
TestFrame* Frame();
// Mouse click at client point (x, y) of `hwnd`, sent as the messages a click produces.
void ClickAt(HWND hwnd, int x, int y);
// Clicks the tab at `index` of a tab control.
void ClickTab(HWND tabControl, int index);

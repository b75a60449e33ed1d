// The library's exports, its entry function and the library-wide state.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "chart/win32/Chart.h"
#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "forms/win32/ComCtrls.h"
#include "forms/win32/Dialogs.h"
#include "forms/win32/Menus.h"
#include "forms/win32/StdCtrls.h"
#include "forms/win32/Streaming.h"
#include "lodrav/Library.h"
#include "lodrav/SDIForm.h"
#include "lodrav/lodrav.h"

using forms::Application;

extern "C" {
TChild* Child = nullptr;
}

namespace {
// The library's own application object while the host's is adopted; null until then.
forms::TApplication* SavedApplication = nullptr;
}  // namespace

void RegisterLibraryClasses() {
  static bool done = false;
  if (done) return;
  forms::RegisterComponentClass<forms::TPageControl>("TPageControl");
  forms::RegisterComponentClass<forms::TTabSheet>("TTabSheet");
  forms::RegisterComponentClass<forms::TGroupBox>("TGroupBox");
  forms::RegisterComponentClass<forms::TCheckBox>("TCheckBox");
  forms::RegisterComponentClass<forms::TTrackBar>("TTrackBar");
  forms::RegisterComponentClass<forms::TListBox>("TListBox");
  forms::RegisterComponentClass<forms::TMainMenu>("TMainMenu");
  forms::RegisterComponentClass<forms::TMenuItem>("TMenuItem");
  forms::RegisterComponentClass<forms::TSaveDialog>("TSaveDialog");
  chart::RegisterChartClasses();
  done = true;
}

const std::string& ChildFormDescription() {
  static const std::string text = forms::ModuleTextResource(L"TCHILD");
  return text;
}

namespace {
// Every chart window alive, oldest first.
std::vector<TChild*>& LiveWindows() {
  static std::vector<TChild*> windows;
  return windows;
}
}  // namespace

void RememberChild(TChild* window) { LiveWindows().push_back(window); }

void ForgetChild(TChild* window) {
  auto& live = LiveWindows();
  live.erase(std::remove(live.begin(), live.end(), window), live.end());
  if (Child == window) Child = nullptr;
}

extern "C" int WINAPI DllEntryPoint(HINSTANCE, DWORD reason, LPVOID reserved) {
  // A host that unloads the library while chart windows are open would leave windows whose code
  // is gone; they are closed while the code is still there (not at process exit, reserved set).
  if (reason == DLL_PROCESS_DETACH && !reserved)
    while (!LiveWindows().empty()) delete LiveWindows().back();
  // The C runtime calls this function a second time after the library's shutdown; by then the
  // own object is gone and must not be put back.
  if (reason == DLL_PROCESS_DETACH && SavedApplication) {
    Application = SavedApplication;
    SavedApplication = nullptr;
  }
  return 1;
}

extern "C" void ShowMDIChildForm(forms::TApplication* HostApplication) {
  if (!SavedApplication) {
    SavedApplication = Application;
    Application = HostApplication;
  }
  TChild* window = new TChild(Application);
  Child = window;
  window->Show();
}

extern "C" void Rysuj(int, double* TimeSamples, double* LinkSamples, double* StateSamples,
                      int Scenario, int Kind, int SampleCount) {
  if (!Child)
    throw forms::EInvalidOperation(
        "Rysuj: no chart window is open; call ShowMDIChildForm before loading a run");
  Child->LoadRun(TimeSamples, LinkSamples, StateSamples, Scenario, Kind, SampleCount);
}

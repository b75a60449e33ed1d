// The library's exports, its entry function and the library-wide state.
#include <windows.h>

#include <algorithm>
#include <atomic>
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

// The thread that runs the chart windows: the one that adopted the host's application object.
// Zero until then. Read by calls from any thread, so it is atomic; nothing else is shared.
std::atomic<DWORD> UiThread{0};

// The library runs on the host's user-interface thread only: a call from another thread is
// refused before it reads or changes anything.
void RequireUiThread(const char* function, DWORD uiThread) {
  if (uiThread && uiThread != GetCurrentThreadId())
    throw forms::EInvalidOperation(std::string(function) +
                                   ": called from another thread than the one that runs the "
                                   "chart windows; call it on the host's user-interface thread");
}

// The thread of the host's main window, or 0 when it has none yet.
DWORD ThreadOfMainForm(forms::TApplication* application) {
  forms::TForm* main = application ? application->MainForm() : nullptr;
  if (!main || !main->HandleAllocated()) return 0;
  return GetWindowThreadProcessId(main->Handle(), nullptr);
}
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

// Runs under the loader lock, between the class library's start and its shutdown (DllEntry.cpp).
// At load it does nothing: classes are registered and the description read on the first window.
extern "C" int WINAPI DllEntryPoint(HINSTANCE, DWORD reason, LPVOID reserved) {
  // The unload guard: a host that unloads the library while chart windows are open would leave
  // windows whose code is gone, so they are freed while the code is still there. Safe under the
  // lock: destroying windows of this thread only sends messages to this module's own window
  // procedures and loads nothing. Not at process exit (reserved set), where other threads and
  // modules may already be gone and the process frees everything anyway.
  if (reason == DLL_PROCESS_DETACH && !reserved)
    while (!LiveWindows().empty()) delete LiveWindows().back();
  // The shutdown that follows frees the object Application designates: give it back the
  // library's own, so the host's is never freed. A plain pointer assignment, safe anywhere. The C
  // runtime calls this function a second time after the library's shutdown; by then the own
  // object is gone and must not be put back.
  if (reason == DLL_PROCESS_DETACH && SavedApplication) {
    Application = SavedApplication;
    SavedApplication = nullptr;
  }
  return 1;
}

extern "C" void ShowMDIChildForm(forms::TApplication* HostApplication) {
  if (!SavedApplication) {
    // A null object adopted here would stay in force for good: refused before anything changes.
    if (!HostApplication)
      throw forms::EInvalidOperation(
          "ShowMDIChildForm: the host's application object is missing (null pointer)");
    RequireUiThread("ShowMDIChildForm", ThreadOfMainForm(HostApplication));
    SavedApplication = Application;
    Application = HostApplication;
    UiThread = GetCurrentThreadId();
  }
  RequireUiThread("ShowMDIChildForm", UiThread);
  TChild* window = new TChild(Application);
  Child = window;
  window->Show();
}

extern "C" void Rysuj(int, double* TimeSamples, double* LinkSamples, double* StateSamples,
                      int Scenario, int Kind, int SampleCount) {
  RequireUiThread("Rysuj", UiThread);
  if (!Child)
    throw forms::EInvalidOperation(
        "Rysuj: no chart window is open; call ShowMDIChildForm before loading a run");
  Child->LoadRun(TimeSamples, LinkSamples, StateSamples, Scenario, Kind, SampleCount);
}

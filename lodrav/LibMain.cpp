// The library's exports, its entry function and the library-wide state.
#include <windows.h>

#include <atomic>

#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "lodrav/ChildRegistry.h"
#include "lodrav/SDIForm.h"
#include "lodrav/lodrav.h"

using forms::Application;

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

// Runs under the loader lock, between the class library's start and its shutdown (DllEntry.cpp).
// At load it does nothing: classes are registered and the description read on the first window.
extern "C" int WINAPI DllEntryPoint(HINSTANCE, DWORD reason, LPVOID reserved) {
  // The unload guard: a host that unloads the library while chart windows are open would leave
  // windows whose code is gone, so they are freed while the code is still there. Safe under the
  // lock: destroying windows of this thread only sends messages to this module's own window
  // procedures and loads nothing. Not at process exit (reserved set), where other threads and
  // modules may already be gone and the process frees everything anyway.
  if (reason == DLL_PROCESS_DETACH && !reserved)
    while (TChild* window = NewestLiveChild()) delete window;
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

extern "C" void LODRAV_CALL ShowMDIChildForm(forms::TApplication* HostApplication) {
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

extern "C" void LODRAV_CALL Rysuj(int, const double* TimeSamples, const double* LinkSamples,
                                  const double* StateSamples, int Scenario, int Kind,
                                  int SampleCount) {
  RequireUiThread("Rysuj", UiThread);
  if (!Child)
    throw forms::EInvalidOperation(
        "Rysuj: no chart window is open; call ShowMDIChildForm before loading a run");
  Child->LoadRun(TimeSamples, LinkSamples, StateSamples, Scenario, Kind, SampleCount);
}

// Entry point of a DLL built on the library: the DLL's own entry function `DllEntryPoint` runs
// between the library's start and its shutdown, so at process detach it can still choose which
// application object the shutdown frees. (MinGW's C runtime also calls DllEntryPoint on its own,
// after DllMain; the entry function must therefore be safe to run twice for each reason.)
#include <windows.h>

#include "forms/win32/Application.h"

extern "C" int WINAPI DllEntryPoint(HINSTANCE instance, DWORD reason, LPVOID reserved);

// DllMain runs under the loader lock: the library's start and shutdown there do only what is safe
// under it (see StartModule); the DLL's entry function may free its windows at detach, the one
// window work allowed there, since their code is about to go.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) forms::StartModule(instance);
  int result = DllEntryPoint(instance, reason, reserved);
  if (reason == DLL_PROCESS_DETACH) forms::ShutdownModule();
  return result;
}

// Entry point of a DLL built on the library: the DLL's own entry function `DllEntryPoint` runs
// between the library's start and its shutdown, so at process detach it can still choose which
// application object the shutdown frees. (MinGW's C runtime also calls DllEntryPoint on its own,
// after DllMain; the entry function must therefore be safe to run twice for each reason.)
#include <windows.h>

#include "forms/win32/Application.h"

extern "C" int WINAPI DllEntryPoint(HINSTANCE instance, DWORD reason, LPVOID reserved);

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) forms::StartModule(instance);
  int result = DllEntryPoint(instance, reason, reserved);
  if (reason == DLL_PROCESS_DETACH) forms::ShutdownModule();
  return result;
}

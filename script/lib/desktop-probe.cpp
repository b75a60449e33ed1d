// Built into every Windows tree as bin/lodrav_desktop_probe.exe; script/wine-prefix start runs it
// to prove that a freshly started Wine server can create windows before any test relies on it.
#include <windows.h>

#include <cstdio>

int main() {
  HWND window = CreateWindowExW(0, L"STATIC", L"lodrav desktop probe", WS_OVERLAPPEDWINDOW, 0, 0,
                                100, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) {
    std::fprintf(stderr, "CreateWindowEx failed, error %lu\n", GetLastError());
    return 1;
  }
  DestroyWindow(window);
  return 0;
}

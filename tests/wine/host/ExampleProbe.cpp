// host_example_probe.exe <program>: starts the example host built from the package, checks that
// its frame shows a maximised chart window on the run's tab with its three curves ticked, then
// closes the frame as a user does and expects the program to end with status 0. Prints what it
// missed; exits 1 then.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

namespace {

// Applies to each of the two waits separately, so a slow run can take about twice as long.
constexpr DWORD kLimitMs = 60000;  // for the program to show its window, and to end

// Carries the process to look for into the EnumWindows callback and the window found back out.
struct Search {
  DWORD ProcessId;
  HWND Frame;
};

// Matches a visible top-level window of the given process whose caption starts with "My host";
// text after that is allowed. Returning FALSE stops the enumeration at the first match.
BOOL CALLBACK FindFrame(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  wchar_t text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  if (process == search->ProcessId && IsWindowVisible(hwnd) &&
      std::wstring(text).rfind(L"My host", 0) == 0) {
    search->Frame = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND ChildOfClass(HWND parent, const wchar_t* className) {
  return FindWindowExW(parent, nullptr, className, nullptr);
}

// A descendant window with the given text.
HWND FindDeep(HWND parent, const wchar_t* text) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    wchar_t own[128] = {};
    GetWindowTextW(c, own, 128);
    if (std::wstring(own) == text) return c;
    if (HWND found = FindDeep(c, text)) return found;
  }
  return nullptr;
}

// For failures while the program still runs: ends it, so it does not outlive the probe, and
// returns the exit status for wmain to pass on.
int Fail(const char* what, PROCESS_INFORMATION& process) {
  std::fprintf(stderr, "example host: %s\n", what);
  TerminateProcess(process.hProcess, 99);
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: host_example_probe.exe <program>\n");
    return 2;
  }
  std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "example host: cannot start it (error %lu)\n", GetLastError());
    return 1;
  }

  Search search{process.dwProcessId, nullptr};
  HWND chartWindow = nullptr;
  const DWORD start = GetTickCount();
  while (!chartWindow && GetTickCount() - start < kLimitMs) {
    if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) {
      DWORD status = 0;
      GetExitCodeProcess(process.hProcess, &status);
      std::fprintf(stderr, "example host: ended with status %lu before showing a chart\n", status);
      return 1;
    }
    search.Frame = nullptr;
    EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&search));
    if (HWND client = search.Frame ? ChildOfClass(search.Frame, L"MDIClient") : nullptr) {
      for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        wchar_t text[64] = {};
        GetWindowTextW(w, text, 64);
        if (std::wstring(text) == L"Lodrav" && IsZoomed(w)) chartWindow = w;
      }
    }
  }
  if (!chartWindow) return Fail("no maximised chart window \"Lodrav\" in its frame", process);
  HWND tabs = ChildOfClass(chartWindow, WC_TABCONTROLW);
  if (!tabs || SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) != 3)
    return Fail("the chart window has not its three pages", process);
  // The example chooses its run's tab and ticks the three curves.
  if (SendMessageW(tabs, TCM_GETCURSEL, 0, 0) != 0)
    return Fail("the chart window does not show the run's tab (Rozruch)", process);
  for (const wchar_t* box :
       {L"Prędkość pierwszej masy", L"Prędkość drugiej masy", L"Siła w więzi sprężystej"}) {
    HWND button = FindDeep(chartWindow, box);
    if (!button || SendMessageW(button, BM_GETCHECK, 0, 0) != BST_CHECKED)
      return Fail("a curve's check box is not ticked", process);
  }

  PostMessageW(search.Frame, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, kLimitMs) != WAIT_OBJECT_0)
    return Fail("still running after its frame was closed", process);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  if (status != 0) {
    std::fprintf(stderr, "example host: ended with status %lu after its frame closed\n", status);
    return 1;
  }
  std::printf("example host: showed a maximised chart window and ended with status 0\n");
  return 0;
}

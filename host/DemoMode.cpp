#include "host/DemoMode.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>

#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "forms/win32/Text.h"

namespace host {

namespace {

std::wstring InFolder(const std::wstring& folder, const std::string& name) {
  std::wstring path = folder;
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  return path + forms::Widen(name);
}

bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void CreateFolders(const std::wstring& folder) {
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != L'\\' && folder[i] != L'/') continue;
    std::wstring prefix = folder.substr(0, i);
    if (prefix.back() == L':') continue;  // "C:"
    CreateDirectoryW(prefix.c_str(), nullptr);
  }
  DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    throw forms::EFCreateError("The output folder '" + forms::Narrow(folder) +
                               "' could not be created.");
}

void RemoveIfPresent(const std::wstring& path) {
  if (FileExists(path) && !DeleteFileW(path.c_str()))
    throw forms::EFCreateError("'" + forms::Narrow(path) + "' is left from an earlier run and " +
                               "cannot be removed.");
}

// Written under a temporary name and renamed, so that a reader never sees half a file.
void WriteWholeFile(const std::wstring& path, const std::string& content) {
  const std::wstring temporary = path + L".tmp";
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  bool ok =
      file != INVALID_HANDLE_VALUE &&
      WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
      written == content.size();
  if (file != INVALID_HANDLE_VALUE) ok = CloseHandle(file) && ok;
  if (!ok || !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(temporary.c_str());
    throw forms::EFCreateError("'" + forms::Narrow(path) + "' could not be written.");
  }
}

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

// Errors that the class library reports from inside window procedures cannot be thrown through
// user32; they are kept here and raised once the message handling has returned.
class ReportedErrors {
 public:
  ReportedErrors() : previous_(forms::Application->OnException) {
    forms::Application->OnException = [this](const std::exception& error) {
      if (first_.empty()) first_ = error.what();
    };
  }
  ~ReportedErrors() { forms::Application->OnException = previous_; }
  ReportedErrors(const ReportedErrors&) = delete;
  ReportedErrors& operator=(const ReportedErrors&) = delete;

  // Handles the waiting messages, then raises the first error they reported.
  void Pump() {
    forms::Application->ProcessMessages();
    if (!first_.empty()) throw forms::Exception(first_);
  }

 private:
  std::function<void(const std::exception&)> previous_;
  std::string first_;
};

// A click on the tab, as the user selects it; the page control then runs the sheet's show handler.
void SelectTab(TChild& window, forms::TTabSheet* sheet, ReportedErrors& errors) {
  if (window.PageControl1->ActivePage() == sheet) return;
  HWND tabs = window.PageControl1->Handle();
  RECT r{};
  SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(sheet->TabIndex()),
               reinterpret_cast<LPARAM>(&r));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(tabs, WM_LBUTTONUP, 0, at);
  errors.Pump();
  if (window.PageControl1->ActivePage() != sheet)
    throw forms::Exception("The tab '" + sheet->Caption() + "' could not be selected.");
}

// Ticks the boxes the user would tick; their click handlers switch the series on.
void TickAllQuantities(TChild& window, ReportedErrors& errors) {
  for (forms::TCheckBox* box : {window.CheckBox1, window.CheckBox2, window.CheckBox3}) {
    if (!box->Checked()) SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    errors.Pump();
    if (!box->Checked())
      throw forms::Exception("The check box '" + box->Caption() + "' could not be ticked.");
  }
}

forms::TTrackBar* TrackBarOf(TChild& window, int scenario) {
  if (scenario == sim::kStartUp) return window.TrackBar1;
  if (scenario == sim::kBrakingLowering) return window.TrackBar2;
  return window.TrackBar3;
}

// The start-up chart opens on its first 27 points; a step of the track bar to the right and back,
// as a user would make it, shows the whole run (up to 10000 points).
void ShowWholeRun(TChild& window, int scenario, ReportedErrors& errors) {
  HWND bar = TrackBarOf(window, scenario)->Handle();
  for (WPARAM key : {VK_RIGHT, VK_LEFT}) {
    SendMessageW(bar, WM_KEYDOWN, key, 0);
    SendMessageW(bar, WM_KEYUP, key, 0);
  }
  errors.Pump();
  if (ChartOf(window, scenario)->MaxPointsPerPage() != 10000)
    throw forms::Exception("The time window of '" + SheetOf(window, scenario)->Caption() +
                           "' could not be widened.");
}

void PaintNow(TDemoFrame& frame, ReportedErrors& errors) {
  RedrawWindow(frame.Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  errors.Pump();
}

}  // namespace

std::string ExportName(int scenario, int kind) {
  if (scenario == sim::kStartUp) return "rozruch.bmp";
  if (scenario == sim::kBrakingLowering)
    return kind == sim::kRotational ? "hamowanie.bmp" : "hamowanie-opuszczanie.bmp";
  return "hamowanie-podnoszenie.bmp";
}

void RunDemo(TDemoFrame& frame, const std::vector<sim::Run>& runs, const Options& options) {
  ReportedErrors errors;
  const std::wstring folder = forms::Widen(options.OutputFolder);
  CreateFolders(folder);
  const std::wstring ready = InFolder(folder, "ready");
  const std::wstring done = InFolder(folder, "done");
  RemoveIfPresent(ready);
  RemoveIfPresent(done);

  TChild* window = frame.ShowRuns(runs);
  SendMessageW(frame.ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(window->Handle()), 0);
  PaintNow(frame, errors);

  // One export per chart that received a run, in the order the runs came.
  std::vector<int> scenarios;
  std::string listing;
  for (const sim::Run& run : runs) {
    int scenario = run.Scenario == sim::kStartUp || run.Scenario == sim::kBrakingLowering
                       ? run.Scenario
                       : sim::kBrakingLifting;
    if (std::find(scenarios.begin(), scenarios.end(), scenario) != scenarios.end()) continue;
    scenarios.push_back(scenario);

    forms::TTabSheet* sheet = SheetOf(*window, scenario);
    if (!sheet->TabVisible()) continue;  // a later rotational run hid the third tab
    SelectTab(*window, sheet, errors);
    TickAllQuantities(*window, errors);
    ShowWholeRun(*window, scenario, errors);
    PaintNow(frame, errors);
    const std::string name = ExportName(scenario, run.Kind);
    ChartOf(*window, scenario)->SaveToBitmapFile(forms::Narrow(InFolder(folder, name)));
    listing += name + "\n";
  }
  PaintNow(frame, errors);
  WriteWholeFile(ready, listing);

  const double holdMs = std::min(options.HoldSeconds, 86400.0) * 1000;
  const DWORD start = GetTickCount();
  while (!FileExists(done) && GetTickCount() - start < holdMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    errors.Pump();
    if (forms::Application->Terminated()) return;  // the user closed the frame
  }
}

}  // namespace host

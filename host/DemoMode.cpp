#include "host/DemoMode.h"

#include <windows.h>

#include <algorithm>
#include <functional>

#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "forms/win32/ComCtrls.h"
#include "forms/win32/Text.h"
#include "host/ChartWindow.h"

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

// The export a user makes: the chart window's menu command and its save dialog. The dialog is given
// the full name with its extension, and the command appends ".BMP"; the file then takes the
// demo's name.
void ExportAsUser(TDemoFrame& frame, TChild& window, const std::wstring& path,
                  ReportedErrors& errors) {
  // Wine's save dialog fails on longer names.
  if (path.size() > 240)
    throw forms::EFCreateError("The output folder's path is too long for the save dialog: '" +
                               forms::Narrow(path) + "'.");
  const std::wstring written = path + L".BMP";
  RemoveIfPresent(written);
  ExportThroughMenu(frame, window, path);
  errors.Pump();
  if (!FileExists(written) ||
      !MoveFileExW(written.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
    throw forms::EFCreateError("The export of '" + forms::Narrow(path) + "' was not written.");
}

// The chart's further files, through its context menu as a user saves them, beside its BMP: the
// names written, in the order of `formats`.
std::vector<std::string> SaveBeside(TChild& window, const std::wstring& folder,
                                    const std::string& bmpName,
                                    const std::vector<std::string>& formats,
                                    ReportedErrors& errors) {
  const struct {
    const char* Format;
    const char* Caption;
  } items[] = {
      {"svg", "Zapisz jako SVG…"}, {"emf", "Zapisz jako EMF…"}, {"csv", "Zapisz dane jako CSV…"}};
  const std::string stem = bmpName.substr(0, bmpName.rfind('.'));
  std::vector<std::string> written;
  for (const std::string& format : formats) {
    for (const auto& item : items) {
      if (format != item.Format) continue;
      const std::string name = stem + "." + format;
      const std::wstring path = InFolder(folder, name);
      RemoveIfPresent(path);
      SaveThroughChartMenu(window, item.Caption, path);
      errors.Pump();
      if (!FileExists(path))
        throw forms::EFCreateError("'" + forms::Narrow(path) + "' was not written.");
      written.push_back(name);
    }
  }
  return written;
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
  PaintNow(frame, errors);
  // A command that is not there is a mistake of the caller: said before anything is written.
  for (const std::string& caption : options.Picks) {
    if (!HasCommand(frame, *window, caption))
      throw forms::Exception("The menu has no command '" + caption + "'.");
    errors.Pump();
  }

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
    SelectTab(*window, sheet);
    errors.Pump();
    ShowWholeRun(*window, scenario);
    for (forms::TCheckBox* box : {window->CheckBox1, window->CheckBox2, window->CheckBox3}) {
      Tick(box);
      errors.Pump();
    }
    PaintNow(frame, errors);
    const std::string name = ExportName(scenario, run.Kind);
    ExportAsUser(frame, *window, InFolder(folder, name), errors);
    listing += name + "\n";
    for (const std::string& more : SaveBeside(*window, folder, name, options.Exports, errors))
      listing += more + "\n";
  }
  for (const std::string& caption : options.Picks) {
    PickCommand(frame, *window, caption);
    errors.Pump();
  }
  if (options.Hover) {
    HoverOverChart(*window);
    errors.Pump();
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

// lodravdll.dll loaded at run time as any host loads it: by name, with its three exports.
#pragma once

#include <windows.h>

#include <string>

#include "host/sim/Run.h"
#include "lodrav/SDIForm.h"
#include "lodrav/lodrav.h"

namespace host {

class ChartLibrary {
 public:
  // Loads the DLL (found beside the program first) and resolves "_ShowMDIChildForm", "_Rysuj"
  // and "_Child"; throws forms::Exception saying what is missing.
  explicit ChartLibrary(const std::wstring& fileName = L"lodravdll.dll");
  // Unloads the DLL: every chart window must be gone by then (CloseChartWindows).
  ~ChartLibrary();
  ChartLibrary(const ChartLibrary&) = delete;
  ChartLibrary& operator=(const ChartLibrary&) = delete;

  // Opens a chart window in the MDI frame that is the main form of `application`.
  void ShowMDIChildForm(forms::TApplication* application) const;
  // One run into the newest chart window.
  void Rysuj(const sim::Run& run) const;
  // The newest chart window, null when none is open.
  TChild* Child() const { return *child_; }

 private:
  HMODULE module_ = nullptr;
  ShowMDIChildFormFunction showMDIChildForm_ = nullptr;
  RysujFunction rysuj_ = nullptr;
  TChild** child_ = nullptr;
};

// Frees the forms still owned by `application` once its frame has closed: the chart windows,
// whose code lives in the DLL and must go before it is unloaded.
void CloseChartWindows(forms::TApplication& application);

}  // namespace host

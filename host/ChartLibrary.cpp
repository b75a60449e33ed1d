#include "host/ChartLibrary.h"

#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "forms/win32/Form.h"
#include "forms/win32/Text.h"

namespace host {

namespace {

template <class T>
T Export(HMODULE module, const char* name, const std::wstring& fileName) {
  FARPROC address = GetProcAddress(module, name);
  if (!address) {
    FreeLibrary(module);
    throw forms::Exception(forms::Narrow(fileName) + " does not export \"" + name +
                           "\"; it is not the chart library this program needs.");
  }
  return reinterpret_cast<T>(reinterpret_cast<void*>(address));
}

}  // namespace

ChartLibrary::ChartLibrary(const std::wstring& fileName) {
  module_ = LoadLibraryW(fileName.c_str());
  if (!module_) {
    DWORD error = GetLastError();
    throw forms::Exception("The chart library " + forms::Narrow(fileName) +
                           " could not be loaded (Windows error " + std::to_string(error) +
                           "). It must be in the program's folder, together with " +
                           "libstdc++-6.dll and the libgcc DLL.");
  }
  showMDIChildForm_ = Export<ShowMDIChildFormFunction>(module_, "_ShowMDIChildForm", fileName);
  rysuj_ = Export<RysujFunction>(module_, "_Rysuj", fileName);
  child_ = Export<TChild**>(module_, "_Child", fileName);
}

ChartLibrary::~ChartLibrary() { FreeLibrary(module_); }

void ChartLibrary::ShowMDIChildForm(forms::TApplication* application) const {
  showMDIChildForm_(application);
}

void ChartLibrary::Rysuj(const sim::Run& run) const {
  // The library reads the arrays during the call only and never writes them.
  rysuj_(0, const_cast<double*>(run.Time.data()), const_cast<double*>(run.Link.data()),
         const_cast<double*>(run.State.data()), run.Scenario, run.Kind, run.SampleCount);
}

void CloseChartWindows(forms::TApplication& application) {
  // Once the frame is gone, the forms left are the chart windows. (A cast to TChild would need
  // its type information, which stays inside the DLL.)
  for (int i = application.ComponentCount() - 1; i >= 0; --i) {
    if (i >= application.ComponentCount()) continue;
    if (auto* form = dynamic_cast<forms::TForm*>(application.Components(i))) delete form;
  }
}

}  // namespace host

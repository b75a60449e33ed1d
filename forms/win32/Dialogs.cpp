#include "forms/win32/Dialogs.h"

#include <windows.h>

#include <cderr.h>
#include <commdlg.h>

#include <vector>

#include "forms/core/Exception.h"
#include "forms/win32/Streaming.h"
#include "forms/win32/Text.h"

namespace forms {

namespace {

// "a|b|c|d" as the double-NUL-terminated list the dialogs take.
std::wstring FilterList(const std::string& filter) {
  std::wstring list = Widen(filter);
  for (wchar_t& c : list)
    if (c == L'|') c = L'\0';
  list.push_back(L'\0');
  list.push_back(L'\0');
  return list;
}

}  // namespace

bool TFileDialog::Execute() {
  const std::wstring filter = FilterList(Filter);
  const std::wstring defaultExt = Widen(DefaultExt);
  const std::wstring title = Widen(Title);
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::vector<wchar_t> name(32768, L'\0');
    if (attempt == 0) {
      std::wstring initial = Widen(FileName);
      if (initial.size() < name.size()) std::copy(initial.begin(), initial.end(), name.begin());
    }
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = GetActiveWindow();
    ofn.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(FilterIndex);
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.Flags = OFN_EXPLORER | (HideReadOnly ? OFN_HIDEREADONLY : 0) |
                (EnableSizing ? OFN_ENABLESIZING : 0) | ExtraFlags();
    if (SaveDialog() ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn)) {
      FileName = Narrow(name.data());
      FilterIndex = static_cast<int>(ofn.nFilterIndex);
      return true;
    }
    DWORD error = CommDlgExtendedError();
    if (error == 0) return false;  // cancelled
    // A name the dialog cannot start with (left from a failed save) must not lock the user out.
    if (error == FNERR_INVALIDFILENAME && attempt == 0) continue;
    throw Exception("The file dialog could not be opened (error " + std::to_string(error) + ")");
  }
  return false;
}

bool TFileDialog::SetProperty(const std::string& path, const Value& value, StreamContext& context) {
  if (path == "FileName")
    FileName = value.AsString();
  else if (path == "DefaultExt")
    DefaultExt = value.AsString();
  else if (path == "Filter")
    Filter = value.AsString();
  else if (path == "FilterIndex")
    FilterIndex = static_cast<int>(value.AsInt());
  else if (path == "Title")
    Title = value.AsString();
  else if (path == "Options") {
    HideReadOnly = EnableSizing = false;
    ResetOptions();
    for (const std::string& option : value.AsSet()) {
      if (option == "ofHideReadOnly")
        HideReadOnly = true;
      else if (option == "ofEnableSizing")
        EnableSizing = true;
      else if (!SetOption(option))
        context.Fail("unknown dialog option '" + option + "'");
    }
  } else
    return TComponent::SetProperty(path, value, context);
  return true;
}

unsigned TSaveDialog::ExtraFlags() const { return OverwritePrompt ? OFN_OVERWRITEPROMPT : 0; }

bool TSaveDialog::SetOption(const std::string& option) {
  if (option != "ofOverwritePrompt") return false;
  OverwritePrompt = true;
  return true;
}

unsigned TOpenDialog::ExtraFlags() const { return OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST; }

}  // namespace forms

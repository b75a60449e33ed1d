#include "forms/win32/Dialogs.h"

#include <windows.h>

#include <cderr.h>
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <vector>

#include "forms/core/Exception.h"
#include "forms/win32/Form.h"
#include "forms/win32/Streaming.h"
#include "forms/win32/Text.h"

namespace forms {

namespace {

// "a|b|c|d" as the double-NUL-terminated list the dialogs take.
std::wstring FilterList(const std::string& filter) {
  // "Text|*.txt" becomes Text, NUL, *.txt, NUL, NUL: the first NUL pushed ends the last entry, the
  // second ends the list.
  std::wstring list = Widen(filter);
  for (wchar_t& c : list)
    if (c == L'|') c = L'\0';
  list.push_back(L'\0');
  list.push_back(L'\0');
  return list;
}

// The longest full path the system's file dialog takes; a longer one typed into it crashes
// Wine's dialog when it is confirmed, so the library refuses it first with a message.
constexpr size_t kLongestPath = MAX_PATH - 1;
const UINT_PTR kLengthGuardId = 0x6C656E;

// A drive letter or a leading slash makes a name absolute, so "C:a.txt" and "\\server\x" are not
// relative; an empty name is.
bool IsRelative(const std::wstring& name) {
  return !(name.size() >= 2 && name[1] == L':') &&
         !(!name.empty() && (name[0] == L'\\' || name[0] == L'/'));
}

// The name field is looked up as a combo box first and as a plain edit second; with neither the
// name is empty. The extra character makes room for the terminating NUL, and the resize drops it
// again.
std::wstring TypedName(HWND dialog) {
  HWND field = GetDlgItem(dialog, cmb13);
  if (!field) field = GetDlgItem(dialog, edt1);
  if (!field) return {};
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
  return text;
}

LRESULT CALLBACK LengthGuard(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) {
  // Returning 0 without passing OK on keeps the dialog open with the typed name still in it. With
  // a limit of 259, a relative name of 30 characters in a folder reported as 240 counts as 270 and
  // is refused, while an absolute name is measured alone.
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    const std::wstring name = TypedName(dialog);
    size_t length = name.size();
    if (IsRelative(name)) {
      wchar_t folder[MAX_PATH + 1] = {};
      const LRESULT folderLength =
          SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH + 1, reinterpret_cast<LPARAM>(folder));
      // A failed query gives no positive length, and then only the name is counted.
      if (folderLength > 0) length += static_cast<size_t>(folderLength);
    }
    if (length > kLongestPath) {
      const std::wstring text = L"The file name is too long: a path may have at most " +
                                std::to_wstring(kLongestPath) + L" characters, this one has " +
                                std::to_wstring(length) + L". Choose a shorter name or folder.";
      wchar_t title[128] = {};
      GetWindowTextW(dialog, title, 128);
      MessageBoxW(dialog, text.c_str(), title, MB_OK | MB_ICONWARNING);
      return 0;
    }
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(dialog, LengthGuard, kLengthGuardId);
  return DefSubclassProc(dialog, message, wParam, lParam);
}

// The hook's own (empty) child dialog only puts the length guard on the real dialog, its parent.
UINT_PTR CALLBACK DialogHook(HWND child, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) SetWindowSubclass(GetParent(child), LengthGuard, kLengthGuardId, 0);
  return 0;
}

}  // namespace

bool TFileDialog::Execute() {
  // The dialog's loop may dispatch a close of the form that holds the dialog: the form stays
  // until this returns, and a name chosen for a form that is going is not taken.
  TForm::ModalLoop loop(this);
  if (!loop.FormStays()) return false;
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
                (EnableSizing ? OFN_ENABLESIZING : 0) | ExtraFlags() | OFN_ENABLEHOOK;
    ofn.lpfnHook = DialogHook;
    const BOOL chosen = SaveDialog() ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (!loop.FormStays()) return false;
    if (chosen) {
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
    // The set names only the options that are on, so all are cleared first, the derived class's
    // own through ResetOptions. A name not known here is offered to SetOption before it is
    // reported.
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

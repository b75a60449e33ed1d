#include "forms/win32/Application.h"

#include <windows.h>

#include "forms/core/Exception.h"
#include "forms/core/NumberFormat.h"
#include "forms/core/Text.h"
#include "forms/win32/ApplicationEventLog.h"
#include "forms/win32/Form.h"
#include "forms/win32/Graphics.h"
#include "forms/win32/Text.h"

namespace forms {

TApplication* Application = nullptr;

TApplication* ApplicationOf(const TComponent* component) {
  for (const TComponent* c = component; c; c = c->Owner())
    if (auto* application = dynamic_cast<const TApplication*>(c))
      return const_cast<TApplication*>(application);
  return Application;
}

namespace {

void RecordEvent(TApplication* application, int created) {
  // Looking up the program's export and writing to it runs no code of another module.
  auto* log = reinterpret_cast<ApplicationEventLog*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), kApplicationEventLogName)));
  if (!log) return;
  const long index = InterlockedIncrement(&log->Count) - 1;
  if (index < ApplicationEventLog::kCapacity) log->Events[index] = {application, created};
}

// A separator from the user's regional settings; a setting that cannot be read gives `fallback`.
char32_t LocaleSeparator(LCTYPE type, char32_t fallback) {
  wchar_t buffer[16] = {};
  const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 16);
  if (length <= 0) return fallback;
  const std::u16string text(buffer, buffer + length - 1);
  return SeparatorFromSetting(Utf16ToUtf32(text), fallback);
}

// Every module starts with its own application object, made when the module is loaded.
struct ModuleLifetime {
  ModuleLifetime() { StartModule(ModuleInstance()); }
  ~ModuleLifetime() { ShutdownModule(); }
} moduleLifetime;

}  // namespace

// In a DLL, start and shutdown run while the loader lock is held (from DllMain and from the DLL's
// static construction and destruction): they make no window, load no library and call no code of
// another module. Each step says why it is safe there. (In a program they run at its start and
// exit, outside any loader lock.)
void StartModule(HINSTANCE) {
  // Memory and the event log only: the object has no window.
  if (!Application) Application = new TApplication;
  // The separators are read from the regional settings through kernel32, which loads nothing.
  FormatSettings& settings = DefaultFormatSettings();
  settings.DecimalSeparator = LocaleSeparator(LOCALE_SDECIMAL, U'.');
  settings.ThousandSeparator = LocaleSeparator(LOCALE_STHOUSAND, U',');
}

void ShutdownModule() {
  // A DLL's own object holds no form (the host's object owns the windows, and the unload guard
  // in the DLL's entry function freed them before): freeing it is memory and the event log only.
  // A program's object frees its forms and their windows here, at exit.
  delete Application;
  Application = nullptr;
  // The fonts and brushes the module's windows used go now, or each load of a DLL would leave
  // its own set behind; deleting GDI objects is a call into gdi32, which this module imports, so
  // it is loaded before and unloaded after this module.
  FreeGraphicsCache();
}

TApplication::TApplication() : TComponent(nullptr) { RecordEvent(this, 1); }

TApplication::~TApplication() {
  // The forms go first, while the object they report to still exists.
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
  RecordEvent(this, 0);
}

UINT TApplication::NewCommandId() { return nextCommand_++; }

void TApplication::Terminate() {
  if (!terminated_) PostQuitMessage(0);
  terminated_ = true;
}

void TApplication::HandleException(const std::exception& error) {
  if (OnException) {
    OnException(error);
    return;
  }
  MessageBoxW(GetActiveWindow(), Widen(error.what()).c_str(), Widen(Title).c_str(),
              MB_OK | MB_ICONERROR);
}

bool TApplication::ProcessMessage(MSG& message) {
  if (message.message == WM_QUIT) {
    terminated_ = true;
    return false;
  }
  bool handled = false;
  if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
    try {
      TForm* target = nullptr;
      if (mainForm_ && mainForm_->FormStyle() == TFormStyle::fsMDIForm)
        target = mainForm_->ActiveMDIChild();
      if (!target)
        target = dynamic_cast<TForm*>(TWinControl::FromHandle(GetAncestor(message.hwnd, GA_ROOT)));
      if (target) handled = target->PreTranslateMessage(message);
      if (!handled && mainForm_ && mainForm_->ClientHandle())
        handled = TranslateMDISysAccel(mainForm_->ClientHandle(), &message);
    } catch (const std::exception& error) {
      HandleException(error);
      handled = true;
    }
  }
  if (!handled) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

void TApplication::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (!ProcessMessage(message)) {
      PostQuitMessage(static_cast<int>(message.wParam));  // leave it for the loop that waits
      break;
    }
  }
}

bool TApplication::HandleMessage() {
  MSG message;
  if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
    terminated_ = true;
    return false;
  }
  return ProcessMessage(message);
}

void TApplication::Run() {
  if (mainForm_) mainForm_->Show();
  while (!terminated_ && HandleMessage()) {
  }
}

}  // namespace forms

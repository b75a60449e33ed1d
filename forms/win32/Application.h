// The application object. Every module built on the library (a host program or a DLL) has its own
// `Application` variable; a DLL's own object is made when the DLL is loaded and freed by the
// library's shutdown at unload, after the DLL's entry function has run for process detach: the
// shutdown frees whatever `Application` designates at that moment.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "forms/win32/Component.h"
#include "forms/win32/WinTypes.h"

namespace forms {

class TForm;

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  TForm* MainForm() const { return mainForm_; }
  // Creates a form owned by the application; the first one becomes the main form.
  template <class T, class... Args>
  T* CreateForm(Args&&... args) {
    T* form = new T(this, std::forward<Args>(args)...);
    if (!mainForm_) mainForm_ = form;
    return form;
  }
  void SetMainForm(TForm* form) { mainForm_ = form; }

  // Shows the main form and handles messages until it closes or Terminate is called.
  void Run();
  // Handles every message waiting in the queue, then returns.
  void ProcessMessages();
  // Waits for one message and handles it; false once WM_QUIT arrives.
  bool HandleMessage();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Reports an error that reached the message loop: OnException when set, else a message box.
  void HandleException(const std::exception& error);
  std::function<void(const std::exception&)> OnException;
  std::string Title = "Application";

  // Command ids for menu items, unique among all modules that share this application object.
  UINT NewCommandId();

 private:
  bool ProcessMessage(MSG& message);
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  UINT nextCommand_ = 0x100;
};

// This module's current application object.
extern TApplication* Application;

// The application object that owns `component` through its owners (a form, the controls and menu
// items on it); this module's `Application` when none does.
TApplication* ApplicationOf(const TComponent* component);

// The class library's start and shutdown for a DLL: made by its entry point (DllEntry.cpp).
void StartModule(HINSTANCE instance);
void ShutdownModule();

}  // namespace forms

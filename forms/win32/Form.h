// Forms: top-level windows, MDI frames and MDI children, built from a form description.
#pragma once

#include <string>

#include "forms/win32/Control.h"
#include "forms/win32/Menus.h"
#include "forms/win32/Streaming.h"

namespace forms {

enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm };
enum class TPosition { poDesigned, poDefault };

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style) { formStyle_ = style; }
  TPosition Position() const { return position_; }
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu) { menu_ = menu; }
  // The frame's item whose popup lists the open MDI children.
  TMenuItem* WindowMenu() const { return windowMenu_; }
  void SetWindowMenu(TMenuItem* item) { windowMenu_ = item; }
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  void SetClientSize(int width, int height);
  HWND ClientHandle() const { return clientHandle_; }  // MDI client of a frame

  void Show();
  // Asks the form to close: runs OnClose and acts on the action it leaves.
  void Close();
  // Frees the form once the messages already queued for it are handled.
  void Release();
  TCloseEvent OnClose;
  TNotifyEvent OnShowForm;

  // Keys the form handles before the focused control sees them (Tab, Ctrl+Tab); true when used.
  virtual bool PreTranslateMessage(MSG& message);
  // Frame side of MDI menus: shows the merged bar for `active` (by default the active child), or
  // the frame's own bar when the frame holds no child.
  void RefreshMdiMenu(TForm* active = nullptr);
  // The frame's bar merged with `childMenu`, or the frame's own bar for null.
  void ShowMenuBar(TMainMenu* childMenu);
  // The active MDI child of a frame, null when none.
  TForm* ActiveMDIChild();

  bool SetProperty(const std::string& path, const Value& value, StreamContext& context) override;
  bool AddDescribedChild(TComponent* child) override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Loaded() override;

 protected:
  // Reads the form's description text: its own properties and its components.
  void ReadDescription(const std::string& text, const std::string& className,
                       StreamContext& context);
  // The last step of construction: shows the form when its description left it visible.
  void FinishConstruction();

  void FillCreateParams(CreateParams& params) override;
  HWND CreateWindowHandle(const CreateParams& params) override;
  void HandleCreated() override;

 private:
  bool DispatchMenuCommand(UINT command);
  // Tells the components that the form has been shown for the first time.
  void TellShown();
  // The frame of an MDI child: the main form of the application that owns it; null for a form
  // of another style.
  TForm* MdiFrame() const;
  // What the frame must do when this MDI child's window goes (its menu leaves the bar).
  void WindowGoing();
  void MoveFocus(bool forward);
  TFormStyle formStyle_ = TFormStyle::fsNormal;
  TPosition position_ = TPosition::poDesigned;
  TMainMenu* menu_ = nullptr;
  std::string menuName_;
  TMenuItem* windowMenu_ = nullptr;
  int clientWidth_ = 0, clientHeight_ = 0;
  bool describedVisible_ = false;
  bool pagesShown_ = false;
  HWND clientHandle_ = nullptr;
  HMENU mergedMenu_ = nullptr;
};

}  // namespace forms

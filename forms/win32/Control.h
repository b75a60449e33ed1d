// Windowed controls: one window procedure for all of them, the object bound to its window at
// creation; built-in control classes are subclassed. Notifications that Windows sends to a parent
// (WM_COMMAND, WM_NOTIFY, WM_HSCROLL, WM_CTLCOLOR*) are handed back to the control they concern.
#pragma once

#include <string>
#include <vector>

#include "forms/core/Color.h"
#include "forms/core/Font.h"
#include "forms/win32/Component.h"
#include "forms/win32/WinTypes.h"

namespace forms {

enum class TAlign { alNone, alClient };

// WS_CHILD | WS_CLIPSIBLINGS and CS_DBLCLKS, for the defaults below (Control.cpp checks them).
constexpr DWORD kChildWindowStyle = 0x44000000;
constexpr UINT kDoubleClickClassStyle = 0x0008;

class TWinControl : public TComponent {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TWinControl* Controls(int index) const { return controls_.at(index); }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);
  TAlign Align() const { return align_; }

  const std::string& Caption() const { return caption_; }
  virtual void SetCaption(const std::string& caption);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Shows the control and puts it above its siblings, in one pass over its windows.
  void ShowOnTop();
  bool Enabled() const { return enabled_; }
  int TabOrder() const { return tabOrder_; }
  bool TabStop() const { return tabStop_; }
  const TFont& Font() const { return font_; }
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  bool HandleAllocated() const { return handle_ != nullptr; }
  HWND Handle();  // creates the window (and its parents') when needed
  void Invalidate();
  void SetFocus();
  bool Focused() const;

  // The object bound to a window of any module built on this library, or null.
  static TWinControl* FromHandle(HWND hwnd);

  bool SetProperty(const std::string& path, const Value& value, StreamContext& context) override;
  bool AddDescribedChild(TComponent* child) override;

  // The message handler of the control; the default passes the message on to Windows.
  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Handed back from the parent: WM_COMMAND, WM_NOTIFY and scroll notifications of this control.
  virtual LRESULT ReflectedCommand(WORD code);
  virtual LRESULT ReflectedNotify(NMHDR* header);
  virtual LRESULT ReflectedScroll(WORD code);
  // Background brush this control asks its parent for (WM_CTLCOLOR*), null for the default.
  virtual HBRUSH ControlColor(HDC dc);
  // The area children are placed in, in client coordinates.
  virtual RECT DisplayRect();
  // Controls in tab order below this one that can take the focus, depth first.
  void CollectTabStops(std::vector<TWinControl*>& out);
  // A navigation key that the form offers its controls before the focused control sees it
  // (Ctrl+Tab); true when used. `focusWithin` tells whether the focus is in this control.
  virtual bool DialogKey(WPARAM key, bool shift, bool control, bool focusWithin);

 protected:
  struct CreateParams {
    std::wstring ClassName;  // empty: the library's own class
    DWORD Style = kChildWindowStyle;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND Parent = nullptr;
  };
  virtual void FillCreateParams(CreateParams& params);
  // Creates the window from the parameters; MDI children override it.
  virtual HWND CreateWindowHandle(const CreateParams& params);
  // Runs once the window exists, before the children are created.
  virtual void HandleCreated() {}
  // Runs when SetColor changed the colour; the default repaints the control.
  virtual void ColorChanged();
  // Unbinds the object from its window and returns the window, for a destructor to destroy:
  // no message sent while the window goes then reaches an object being torn down.
  HWND DetachHandle();
  LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
  void ApplyAlign();
  bool tabStop_ = false;
  TAlign align_ = TAlign::alNone;
  TColor color_ = clBtnFace;
  bool parentColor_ = true;
  HWND handle_ = nullptr;

 private:
  friend LRESULT __stdcall ControlWindowProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT __stdcall ControlSubclassProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void Unbind();

  TWinControl* parent_ = nullptr;
  std::vector<TWinControl*> controls_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::string caption_;
  bool visible_ = true;
  bool enabled_ = true;
  int tabOrder_ = -1;
  TFont font_;
  bool parentFont_ = true;
  WNDPROC originalProc_ = nullptr;  // a built-in class's own procedure, while subclassed
};

// Registers (once per module) and names the library's own window class of a given flavour.
std::wstring OwnWindowClass(const wchar_t* flavour, UINT classStyle = kDoubleClickClassStyle);
HINSTANCE ModuleInstance();

}  // namespace forms

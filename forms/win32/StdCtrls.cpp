/*
 * Wraps the system's BUTTON and LISTBOX window classes as a group box, a check box and a list box.
 * The check box and list box keep their state in the object, so it can be set before a window
 * exists; HandleCreated copies it into the new window, and later changes are sent on as messages.
 * A user's click arrives through ReflectedCommand and goes through the same setter that code
 * calls, so both run OnClick alike.
 */
#include "forms/win32/StdCtrls.h"

#include <windows.h>

#include "forms/win32/Graphics.h"
#include "forms/win32/Streaming.h"
#include "forms/win32/Text.h"

namespace forms {

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {}

void TGroupBox::FillCreateParams(CreateParams& params) {
  TWinControl::FillCreateParams(params);
  params.ClassName = L"BUTTON";
  // WS_CLIPCHILDREN keeps the background fill in WndProc off the child controls, and
  // WS_EX_CONTROLPARENT lets Tab move into them.
  params.Style |= BS_GROUPBOX | WS_CLIPCHILDREN;
  params.ExStyle |= WS_EX_CONTROLPARENT;
}

LRESULT TGroupBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    // A group box paints only its frame and caption, and its parent clips it out: without this
    // its inside would show whatever was on the screen before.
    RECT r;
    GetClientRect(handle_, &r);
    FillRect(reinterpret_cast<HDC>(wParam), &r, ColorBrush(Color()));
    return 1;
  }
  return TWinControl::WndProc(message, wParam, lParam);
}

RECT TGroupBox::DisplayRect() {
  // Inside the frame and below the caption line.
  RECT r{0, 0, Width(), Height()};
  if (handle_) GetClientRect(handle_, &r);
  r.left += 2;
  r.right -= 2;
  // With a Font().Height of 13, a 200 x 100 client area gives left 2, top 17, right 198, bottom
  // 98.
  r.top += Font().Height + 4;
  r.bottom -= 2;
  return r;
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) { tabStop_ = true; }

void TCheckBox::FillCreateParams(CreateParams& params) {
  TWinControl::FillCreateParams(params);
  params.ClassName = L"BUTTON";
  params.Style |= BS_AUTOCHECKBOX | WS_TABSTOP;
}

void TCheckBox::HandleCreated() {
  SendMessageW(handle_, BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  // While a HeldState covers the box only the window lags behind: checked_ and OnClick go on as
  // usual.
  if (held_ == 0) ShowState();
  if (OnClick) OnClick(this);
}

void TCheckBox::ShowState() {
  const WPARAM state = checked_ ? BST_CHECKED : BST_UNCHECKED;
  // Asking first avoids a needless repaint. After a user's click the button already shows the new
  // state, so nothing is set.
  if (handle_ && static_cast<WPARAM>(SendMessageW(handle_, BM_GETCHECK, 0, 0)) != state)
    SendMessageW(handle_, BM_SETCHECK, state, 0);
}

TCheckBox::HeldState::HeldState(std::initializer_list<TCheckBox*> boxes) : boxes_(boxes) {
  // A count rather than a flag, so holds can nest: only the end of the outermost one brings the
  // window up to date. A ticked box cleared and ticked again under a hold ends with checked_ equal
  // to the window's state, and ShowState sends no change. The boxes must outlive the hold.
  for (TCheckBox* box : boxes_) ++box->held_;
}

TCheckBox::HeldState::~HeldState() {
  for (TCheckBox* box : boxes_)
    if (--box->held_ == 0) box->ShowState();
}

LRESULT TCheckBox::ReflectedCommand(WORD code) {
  if (code == BN_CLICKED) {
    // The button has toggled itself already; the setter runs the handler for the new state.
    bool now = SendMessageW(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    SetChecked(now);
  }
  return 0;
}

bool TCheckBox::SetProperty(const std::string& path, const Value& value, StreamContext& context) {
  // Written straight to the field, so reading a description does not run OnClick; HandleCreated
  // shows the state later.
  if (path == "Checked")
    checked_ = value.AsBool();
  else if (path == "OnClick")
    OnClick = context.Notify(value.AsIdent());
  else if (path == "Alignment") {
    if (value.AsIdent() != "taRightJustify")
      context.Fail("check boxes put their box on the left only");
  } else
    return TWinControl::SetProperty(path, value, context);
  return true;
}

void TListBoxItems::Clear() {
  lines_.clear();
  if (owner_.HandleAllocated()) SendMessageW(owner_.Handle(), LB_RESETCONTENT, 0, 0);
}

void TListBoxItems::Add(const std::string& line) {
  // lines_ keeps the order of adding. A sorted control places the string by its text, so an index
  // here need not be the control's index.
  lines_.push_back(line);
  if (owner_.HandleAllocated())
    SendMessageW(owner_.Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(line).c_str()));
}

void TListBoxItems::Assign(const std::vector<std::string>& lines) {
  if (lines == lines_) return;
  if (!owner_.HandleAllocated()) {
    lines_ = lines;
    return;
  }
  HWND handle = owner_.Handle();
  SendMessageW(handle, WM_SETREDRAW, FALSE, 0);
  Clear();
  for (const std::string& line : lines) Add(line);
  // Turning redraw back on does not repaint what changed meanwhile, so the list is invalidated as
  // a whole afterwards.
  SendMessageW(handle, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(handle, nullptr, TRUE);
}

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
  tabStop_ = true;
  color_ = clWindow;
  parentColor_ = false;
}

void TListBox::FillCreateParams(CreateParams& params) {
  TWinControl::FillCreateParams(params);
  params.ClassName = L"LISTBOX";
  // sorted_ is read only here, so it has to be set before the window is made. LBS_NOINTEGRALHEIGHT
  // keeps the control at its given height instead of shrinking it to whole lines.
  params.Style |=
      WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | (sorted_ ? LBS_SORT : 0);
  params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListBox::HandleCreated() {
  SendMessageW(handle_, LB_SETITEMHEIGHT, 0, itemHeight_);
  for (const std::string& line : items_.lines_)
    SendMessageW(handle_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(line).c_str()));
}

HBRUSH TListBox::ControlColor(HDC dc) {
  // The text background gets the same colour as the returned brush; otherwise the lines would
  // stand out as bands.
  SetBkColor(dc, ColorToRGB(Color()));
  SetTextColor(dc, ColorToRGB(Font().Color));
  return ColorBrush(Color());
}

bool TListBox::SetProperty(const std::string& path, const Value& value, StreamContext& context) {
  if (path == "ItemHeight")
    itemHeight_ = static_cast<int>(value.AsInt());
  else if (path == "Sorted")
    sorted_ = value.AsBool();
  else if (path == "Items.Strings") {
    // Appends to the lines already there and sends nothing to a window; HandleCreated does that.
    for (const std::string& s : value.AsStrings()) items_.lines_.push_back(s);
  } else
    return TWinControl::SetProperty(path, value, context);
  return true;
}

}  // namespace forms

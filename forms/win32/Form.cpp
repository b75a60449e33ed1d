#include "forms/win32/Form.h"

#include <windows.h>

#include <algorithm>

#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "forms/win32/Graphics.h"
#include "forms/win32/Text.h"

namespace forms {

namespace {

// Messages shared by every module of the process (registered by name).
UINT ReleaseMessage() {
  static UINT message = RegisterWindowMessageW(L"forms.Release");
  return message;
}
UINT RefreshMenuMessage() {
  static UINT message = RegisterWindowMessageW(L"forms.RefreshMdiMenu");
  return message;
}

// The client numbers its children upward from here, and DefFrameProcW treats commands in that
// range as picks from the window list, so menu items need ids below it.
const UINT kFirstMdiChildId = 0xFF00;

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  SetVisible(false);
  tabStop_ = false;
  parentColor_ = false;
}

TForm::~TForm() {
  // The module's object, not the owner's: a form is also freed by its owner's destructor, when
  // the owner is no longer an application object.
  if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
  if (handle_) {
    // What the window's destruction must do for the frame is done first; then the object is
    // unbound and the window destroyed, so that no message reaches a half-destroyed form.
    WindowGoing();
    // The client has to be looked up while the form still knows its window. An MDI child is
    // destroyed through the client, which keeps track of its children.
    HWND client = formStyle_ == TFormStyle::fsMDIChild ? GetParent(handle_) : nullptr;
    HWND hwnd = DetachHandle();
    if (client)
      SendMessageW(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
    else
      DestroyWindow(hwnd);
  }
  // DestroyMenu also destroys the submenus still attached, and those belong to the menu items;
  // they are detached first.
  if (mergedMenu_) {
    while (GetMenuItemCount(mergedMenu_) > 0) RemoveMenu(mergedMenu_, 0, MF_BYPOSITION);
    DestroyMenu(mergedMenu_);
  }
}

// The size is only stored here; FillCreateParams uses it when the window is created, so an
// existing window does not change.
void TForm::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
}

void TForm::FillCreateParams(CreateParams& params) {
  TWinControl::FillCreateParams(params);
  params.ClassName.clear();
  params.Parent = nullptr;
  params.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  params.ExStyle = WS_EX_CONTROLPARENT;
  if (formStyle_ == TFormStyle::fsMDIChild) {
    params.Style |= WS_VISIBLE;
    params.ExStyle |= WS_EX_MDICHILD;
  }
  if (clientWidth_ > 0 && clientHeight_ > 0) {
    RECT r{0, 0, clientWidth_, clientHeight_};
    // The wanted client area is grown by borders and caption to the outer size. A menu bar is
    // counted only outside MDI children, whose menu appears in the frame.
    AdjustWindowRectEx(&r, params.Style, menu_ && formStyle_ != TFormStyle::fsMDIChild,
                       params.ExStyle);
    params.Width = r.right - r.left;
    params.Height = r.bottom - r.top;
  }
  if (position_ == TPosition::poDefault) {
    // The default position also leaves the size to the system, overriding one computed from the
    // client size.
    params.X = params.Y = params.Width = params.Height = CW_USEDEFAULT;
  }
}

HWND TForm::CreateWindowHandle(const CreateParams& params) {
  std::wstring cls = OwnWindowClass(L"Form");
  std::wstring title = Widen(Caption());
  if (formStyle_ == TFormStyle::fsMDIChild) {
    TApplication* application = ApplicationOf(this);
    TForm* frame = application ? application->MainForm() : nullptr;
    if (!frame || frame->FormStyle() != TFormStyle::fsMDIForm || !frame->ClientHandle())
      throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
    MDICREATESTRUCTW create{};
    create.szClass = cls.c_str();
    create.szTitle = title.c_str();
    create.hOwner = ModuleInstance();
    create.x = params.X;
    create.y = params.Y;
    create.cx = params.Width;
    create.cy = params.Height;
    create.style = params.Style;
    create.lParam = reinterpret_cast<LPARAM>(this);
    return reinterpret_cast<HWND>(
        SendMessageW(frame->ClientHandle(), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  }
  HMENU menu = menu_ ? menu_->Handle() : nullptr;
  // A top-level form's parent is its owner: none unless a form asks for one.
  return CreateWindowExW(params.ExStyle, cls.c_str(), title.c_str(), params.Style, params.X,
                         params.Y, params.Width, params.Height, params.Parent, menu,
                         ModuleInstance(), this);
}

// Only a frame needs more than its own window: the client window that holds its children. Its
// window-list popup is taken here, so the window menu has to be set before the frame's handle is
// created.
void TForm::HandleCreated() {
  if (formStyle_ != TFormStyle::fsMDIForm) return;
  CLIENTCREATESTRUCT client{};
  client.hWindowMenu = windowMenu_ ? windowMenu_->PopupHandle() : nullptr;
  client.idFirstChild = kFirstMdiChildId;
  RECT r;
  GetClientRect(handle_, &r);
  clientHandle_ =
      CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                      WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0,
                      r.right, r.bottom, handle_, nullptr, ModuleInstance(), &client);
  if (!clientHandle_) throw Exception("Error creating the MDI client window");
}

void TForm::Show() {
  Handle();
  if (formStyle_ == TFormStyle::fsMDIChild) {
    ShowWindow(handle_, SW_SHOW);
    SendMessageW(GetParent(handle_), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(handle_), 0);
    // The window may have been activated while it was being created, before it could be merged.
    if (TForm* frame = MdiFrame()) frame->RefreshMdiMenu(this);
  } else {
    ShowWindow(handle_, SW_SHOW);
    SetForegroundWindow(handle_);
  }
  TWinControl::SetVisible(true);
  if (!pagesShown_) {
    pagesShown_ = true;
    TellShown();
    if (OnShowForm) OnShowForm(this);
  }
}

void TForm::TellShown() {
  for (int i = 0; i < ComponentCount(); ++i) Components(i)->FormShown();
}

void TForm::FinishConstruction() {
  // Visible in a description is only remembered while it is read; showing waits until construction
  // is finished.
  if (describedVisible_) Show();
}

void TForm::Close() {
  TCloseAction action =
      formStyle_ == TFormStyle::fsMDIChild ? TCloseAction::caMinimize : TCloseAction::caHide;
  TApplication* application = ApplicationOf(this);
  const bool isMain = application && application->MainForm() == this;
  if (isMain) action = TCloseAction::caFree;
  if (OnClose) OnClose(this, action);
  switch (action) {
    case TCloseAction::caNone:
      return;
    case TCloseAction::caHide:
      ShowWindow(handle_, SW_HIDE);
      break;
    case TCloseAction::caMinimize:
      ShowWindow(handle_, SW_MINIMIZE);
      break;
    case TCloseAction::caFree:
      Release();
      break;
  }
  if (isMain && action != TCloseAction::caNone) application->Terminate();
}

void TForm::Release() {
  releasing_ = true;
  if (modalLoops_ > 0)
    releaseHeld_ = true;
  else
    PostRelease();
}

void TForm::PostRelease() {
  if (handle_)
    PostMessageW(handle_, ReleaseMessage(), 0, 0);
  else
    delete this;
}

TForm* TForm::OfComponent(TComponent* component) {
  for (TComponent* c = component; c; c = c->Owner())
    if (auto* form = dynamic_cast<TForm*>(c)) return form;
  return nullptr;
}

TForm::ModalLoop::ModalLoop(TComponent* component) : form_(OfComponent(component)) {
  if (form_) ++form_->modalLoops_;
}

TForm::ModalLoop::~ModalLoop() {
  if (!form_ || --form_->modalLoops_ > 0 || !form_->releaseHeld_) return;
  // Posted, not done here: the code that opened the loop is still running on the form.
  form_->releaseHeld_ = false;
  form_->PostRelease();
}

TForm* TForm::ActiveMDIChild() {
  if (!clientHandle_) return nullptr;
  HWND active = reinterpret_cast<HWND>(SendMessageW(clientHandle_, WM_MDIGETACTIVE, 0, 0));
  return dynamic_cast<TForm*>(FromHandle(active));
}

void TForm::RefreshMdiMenu(TForm* active) {
  if (!clientHandle_) return;
  TForm* child = active ? active : ActiveMDIChild();
  // The client may name no active child while the frame itself is inactive; any child it holds
  // is then the one that comes back active.
  for (HWND h = GetWindow(clientHandle_, GW_CHILD); h && !child; h = GetWindow(h, GW_HWNDNEXT))
    child = dynamic_cast<TForm*>(FromHandle(h));
  ShowMenuBar(child ? child->Menu() : nullptr);
}

// Child items replace all frame items with the same group index, and the rest are ordered by
// group. A frame with groups 0, 1, 9 and a child with 1, 2 give 0, the child's 1, the child's 2,
// 9. A null or empty child menu brings back the frame's own bar.
void TForm::ShowMenuBar(TMainMenu* childMenu) {
  HMENU own = menu_ ? menu_->Handle() : nullptr;
  HMENU windowPopup = windowMenu_ ? windowMenu_->PopupHandle() : nullptr;
  HMENU bar = own;
  HMENU merged = nullptr;
  if (childMenu && childMenu->Count() > 0) {
    std::vector<TMenuItem*> items;
    std::vector<int> childGroups;
    for (int i = 0; i < childMenu->Count(); ++i)
      childGroups.push_back(childMenu->Items(i)->GroupIndex());
    for (int i = 0; menu_ && i < menu_->Count(); ++i) {
      TMenuItem* item = menu_->Items(i);
      if (std::find(childGroups.begin(), childGroups.end(), item->GroupIndex()) ==
          childGroups.end())
        items.push_back(item);
      else if (item == windowMenu_)
        windowPopup = nullptr;
    }
    for (int i = 0; i < childMenu->Count(); ++i) items.push_back(childMenu->Items(i));
    // A stable sort keeps items of one group in their menu order.
    std::stable_sort(items.begin(), items.end(),
                     [](TMenuItem* a, TMenuItem* b) { return a->GroupIndex() < b->GroupIndex(); });
    merged = CreateMenu();
    for (TMenuItem* item : items) item->AppendTo(merged);
    bar = merged;
  }
  // The previous merged bar is taken out of the field before the new bar is set: setting it can
  // bring an activation, and with it a nested call, which must not free the bar it shows.
  HMENU previous = mergedMenu_;
  mergedMenu_ = merged;
  SendMessageW(clientHandle_, WM_MDISETMENU, reinterpret_cast<WPARAM>(bar),
               reinterpret_cast<LPARAM>(windowPopup));
  DrawMenuBar(handle_);
  // A nested call may have left the old bar in place, and a menu still attached to the window must
  // not be destroyed. Submenus are detached first, as in the destructor.
  if (previous && previous != GetMenu(handle_)) {
    while (GetMenuItemCount(previous) > 0) RemoveMenu(previous, 0, MF_BYPOSITION);
    DestroyMenu(previous);
  }
}

// The main menu is asked first and skipped in the loop, so it never sees a command twice.
bool TForm::DispatchMenuCommand(UINT command) {
  if (menu_ && menu_->MenuCommand(command)) return true;
  for (int i = 0; i < ComponentCount(); ++i)
    if (Components(i) != menu_ && Components(i)->MenuCommand(command)) return true;
  return false;
}

TForm* TForm::MdiFrame() const {
  if (formStyle_ != TFormStyle::fsMDIChild) return nullptr;
  TApplication* application = ApplicationOf(this);
  return application ? application->MainForm() : nullptr;
}

void TForm::WindowGoing() {
  TForm* frame = MdiFrame();
  if (!frame || frame == this || !frame->handle_) return;
  // The frame must stop showing this window's menu before the menu goes; the next active
  // window, if any, brings its own once this one is gone.
  if (frame->mergedMenu_) frame->ShowMenuBar(nullptr);
  PostMessageW(frame->handle_, RefreshMenuMessage(), 0, 0);
}

bool TForm::PreTranslateMessage(MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
  if (!handle_ || (message.hwnd != handle_ && !IsChild(handle_, message.hwnd))) return false;
  if (GetKeyState(VK_MENU) < 0) return false;
  const bool back = GetKeyState(VK_SHIFT) < 0;
  if (GetKeyState(VK_CONTROL) < 0) {
    // Ctrl+Tab goes to the control holding the focus first, then to the others in turn.
    std::vector<TWinControl*> controls;
    for (int i = 0; i < ComponentCount(); ++i)
      if (auto* control = dynamic_cast<TWinControl*>(Components(i))) controls.push_back(control);
    const HWND focus = GetFocus();
    for (TWinControl* c : controls)
      if (c->HandleAllocated() && (focus == c->Handle() || IsChild(c->Handle(), focus)) &&
          c->DialogKey(VK_TAB, back, true, true))
        return true;
    for (TWinControl* c : controls)
      if (c->DialogKey(VK_TAB, back, true, false)) return true;
    return false;
  }
  // A control that takes Tab itself (as Win32's dialogs ask it) gets the key.
  if (SendMessageW(message.hwnd, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&message)) &
      DLGC_WANTTAB)
    return false;
  MoveFocus(!back);
  return true;
}

void TForm::MoveFocus(bool forward) {
  std::vector<TWinControl*> stops;
  CollectTabStops(stops);
  if (stops.empty()) return;
  HWND focus = GetFocus();
  int current = -1;
  for (int i = 0; i < static_cast<int>(stops.size()); ++i)
    if (stops[i]->Handle() == focus || IsChild(stops[i]->Handle(), focus)) current = i;
  int n = static_cast<int>(stops.size());
  // Adding n - 1 steps back without going negative: with 4 stops, back from 0 is (0 + 3) % 4 = 3,
  // and forward from 3 is 4 % 4 = 0. If the focus is on none of them, Tab takes the first stop and
  // Shift+Tab the last.
  int next = current < 0 ? (forward ? 0 : n - 1) : (current + (forward ? 1 : n - 1)) % n;
  stops[next]->SetFocus();
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == ReleaseMessage()) {
    // A modal loop of the form dispatched it (or another module's code posted it): the form goes
    // once the outermost loop has returned.
    if (modalLoops_ > 0) {
      releasing_ = releaseHeld_ = true;
      return 0;
    }
    delete this;  // nothing of the object may be touched from here on
    return 0;
  }
  if (message == RefreshMenuMessage()) {
    RefreshMdiMenu();
    return 0;
  }
  switch (message) {
    case WM_CLOSE:
      Close();
      return 0;
    case WM_COMMAND:
      if (lParam == 0 && HIWORD(wParam) <= 1 && DispatchMenuCommand(LOWORD(wParam))) return 0;
      if (lParam == 0 && formStyle_ == TFormStyle::fsMDIForm) {
        if (TForm* child = ActiveMDIChild(); child && child->DispatchMenuCommand(LOWORD(wParam)))
          return 0;
      }
      break;
    case WM_MDIACTIVATE:
      if (TForm* frame = MdiFrame()) {
        // The window that becomes active brings its menu. A deactivation alone changes nothing:
        // Wine also reports one when the frame loses the focus to another program, while the
        // window stays the frame's active child.
        if (reinterpret_cast<HWND>(lParam) == handle_) frame->RefreshMdiMenu(this);
      }
      break;
    case WM_DESTROY:
      WindowGoing();
      break;
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(handle_, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, ColorBrush(Color()));
      return 1;
    }
  }
  if (formStyle_ == TFormStyle::fsMDIChild)
    return DefMDIChildProcW(handle_, message, wParam, lParam);
  if (formStyle_ == TFormStyle::fsMDIForm)
    return DefFrameProcW(handle_, clientHandle_, message, wParam, lParam);
  return DefWindowProcW(handle_, message, wParam, lParam);
}

void TForm::ReadDescription(const std::string& text, const std::string& className,
                            StreamContext& context) {
  ReadComponents(text, className, this, context);
}

bool TForm::SetProperty(const std::string& path, const Value& value, StreamContext& context) {
  if (path == "ClientWidth")
    clientWidth_ = static_cast<int>(value.AsInt());
  else if (path == "ClientHeight")
    clientHeight_ = static_cast<int>(value.AsInt());
  else if (path == "Visible")
    describedVisible_ = value.AsBool();
  else if (path == "OnClose")
    OnClose = context.Close(value.AsIdent());
  else if (path == "FormStyle") {
    const std::string& s = value.AsIdent();
    if (s == "fsMDIChild")
      formStyle_ = TFormStyle::fsMDIChild;
    else if (s == "fsMDIForm")
      formStyle_ = TFormStyle::fsMDIForm;
    else if (s == "fsNormal")
      formStyle_ = TFormStyle::fsNormal;
    else
      context.Fail("unknown form style '" + s + "'");
  } else if (path == "Position") {
    const std::string& s = value.AsIdent();
    if (s == "poDefault")
      position_ = TPosition::poDefault;
    else if (s == "poDesigned")
      position_ = TPosition::poDesigned;
    else
      context.Fail("unknown form position '" + s + "'");
  } else if (path == "Menu") {
    // The menu component may come later in the description, so only its name is kept until Loaded
    // looks it up.
    menuName_ = value.AsIdent();
  } else if (path == "AutoScroll" || path == "Scaled") {
    if (value.AsBool()) context.Fail("'" + path + "' can only be False");
  } else
    return TWinControl::SetProperty(path, value, context);
  return true;
}

bool TForm::AddDescribedChild(TComponent* child) {
  // Menus, dialogs and other non-visual components have no place among the child controls and are
  // simply accepted.
  if (child->IsNonVisual()) return true;
  return TWinControl::AddDescribedChild(child);
}

void TForm::Loaded() {
  if (menuName_.empty()) return;
  menu_ = dynamic_cast<TMainMenu*>(FindComponent(menuName_));
  if (!menu_)
    throw EFormDescriptionError("Form description: the form's menu '" + menuName_ +
                                "' is not a main menu of the form");
}

}  // namespace forms

#include "forms/win32/Control.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "forms/win32/Application.h"
#include "forms/win32/Graphics.h"
#include "forms/win32/Streaming.h"
#include "forms/win32/Text.h"

namespace forms {

namespace {

// The property that binds a window to its object; its name is shared by every module built on the
// library, so a host finds the objects of a DLL's windows and the other way round.
const wchar_t kObjectProperty[] = L"forms.TWinControl";

// This module's windows and their objects, asked on every message. The property above is only
// for other modules: under Wine each GetPropW is a call to the server (about 80 us measured),
// as is every message through a comctl32 subclass. A built-in control is subclassed the classic
// way, its own procedure kept here; the entry outlives the object where another subclass was put
// over ours, so that messages still reach the control's own procedure until WM_NCDESTROY.
struct Binding {
  TWinControl* Control = nullptr;
  WNDPROC Original = nullptr;  // a built-in class's own procedure; null for the library's classes
};

class BindingTable {
 public:
  Binding Find(HWND hwnd) {
    AcquireSRWLockShared(&lock_);
    auto it = table_.find(hwnd);
    const Binding found = it == table_.end() ? Binding{} : it->second;
    ReleaseSRWLockShared(&lock_);
    return found;
  }
  void Set(HWND hwnd, Binding binding) {
    AcquireSRWLockExclusive(&lock_);
    table_[hwnd] = binding;
    ReleaseSRWLockExclusive(&lock_);
  }
  void Erase(HWND hwnd) {
    AcquireSRWLockExclusive(&lock_);
    table_.erase(hwnd);
    ReleaseSRWLockExclusive(&lock_);
  }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
  std::unordered_map<HWND, Binding> table_;
};

// Kept to the end of the process: windows may still be torn down by static destructors.
BindingTable& Bindings() {
  static auto& table = *new BindingTable;
  return table;
}

template <class F>
LRESULT Guarded(TWinControl* control, F&& body) {
  try {
    return body();
  } catch (const std::exception& error) {
    // No exception may unwind through user32: the application object reports it.
    if (TApplication* application = ApplicationOf(control))
      application->HandleException(error, control);
  } catch (...) {
    if (TApplication* application = ApplicationOf(control))
      application->HandleException(Exception("Unknown error"), control);
  }
  return 0;
}

}  // namespace

HINSTANCE ModuleInstance() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ModuleInstance), &module);
  return module;
}

static_assert(kChildWindowStyle == (WS_CHILD | WS_CLIPSIBLINGS));
static_assert(kDoubleClickClassStyle == CS_DBLCLKS);

LRESULT CALLBACK ControlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ControlSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

std::wstring OwnWindowClass(const wchar_t* flavour, UINT classStyle) {
  // Kept to the end of the process: windows may still be torn down by static destructors.
  static auto& registered = *new std::map<std::wstring, bool>;
  wchar_t name[96];
  // The module in the name keeps the classes of a host and of a DLL apart.
  wsprintfW(name, L"forms.%s.%p", flavour, static_cast<void*>(ModuleInstance()));
  if (!registered[name]) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = ControlWindowProc;
    wc.hInstance = ModuleInstance();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
    registered[name] = true;
  }
  return name;
}

TWinControl::TWinControl(TComponent* owner) : TComponent(owner) {}

TWinControl::~TWinControl() {
  // Unbind and unsubclass, then destroy: the derived parts of this object are gone already.
  if (HWND hwnd = DetachHandle()) DestroyWindow(hwnd);
  for (TWinControl* child : controls_) child->parent_ = nullptr;
  if (parent_) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

TWinControl* TWinControl::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (TWinControl* own = Bindings().Find(hwnd).Control) return own;
  return static_cast<TWinControl*>(GetPropW(hwnd, kObjectProperty));  // another module's
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) {
    parent_->controls_.push_back(this);
    if (parentFont_) font_ = parent_->font_;
    if (parentColor_) color_ = parent_->color_;
    if (parent_->HandleAllocated()) Handle();
  }
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (handle_) MoveWindow(handle_, left, top, width, height, TRUE);
}

void TWinControl::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (handle_) SetWindowTextW(handle_, Widen(caption).c_str());
}

void TWinControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (handle_) ShowWindow(handle_, visible ? SW_SHOW : SW_HIDE);
}

void TWinControl::ShowOnTop() {
  visible_ = true;
  if (handle_)
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void TWinControl::SetColor(TColor color) {
  parentColor_ = false;
  if (color == color_) return;
  color_ = color;
  ColorChanged();
}

void TWinControl::ColorChanged() { Invalidate(); }

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::SetFocus() { ::SetFocus(Handle()); }
bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

void TWinControl::FillCreateParams(CreateParams& params) {
  params.Style = WS_CHILD | WS_CLIPSIBLINGS | (visible_ ? WS_VISIBLE : 0);
  params.X = left_;
  params.Y = top_;
  params.Width = width_;
  params.Height = height_;
  params.Parent = parent_ ? parent_->Handle() : nullptr;
}

HWND TWinControl::CreateWindowHandle(const CreateParams& params) {
  // The library's own classes bind the object at WM_NCCREATE; built-in ones are subclassed.
  const bool own = params.ClassName.empty() || params.ClassName.rfind(L"forms.", 0) == 0;
  std::wstring cls = own ? OwnWindowClass(L"Control") : params.ClassName;
  HWND hwnd = CreateWindowExW(params.ExStyle, cls.c_str(), Widen(caption_).c_str(), params.Style,
                              params.X, params.Y, params.Width, params.Height, params.Parent,
                              nullptr, ModuleInstance(), own ? this : nullptr);
  return hwnd;
}

HWND TWinControl::Handle() {
  if (handle_) return handle_;
  static const bool commonControls = [] {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)commonControls;
  if (parent_) parent_->Handle();
  if (handle_) return handle_;  // the parent's creation made ours
  ApplyAlign();
  CreateParams params;
  FillCreateParams(params);
  HWND hwnd = CreateWindowHandle(params);
  if (!hwnd)
    throw Exception("Error creating window " + Name() + " (error " +
                    std::to_string(GetLastError()) + ")");
  if (!handle_) {  // a built-in class: bind and subclass now
    handle_ = hwnd;
    SetPropW(hwnd, kObjectProperty, this);
    originalProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlSubclassProc)));
    Bindings().Set(hwnd, {this, originalProc_});
  }
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(font_)), FALSE);
  if (!enabled_) EnableWindow(handle_, FALSE);
  HandleCreated();
  // Earlier children lie above later ones, as they were described.
  for (TWinControl* child : controls_) {
    child->Handle();
    SetWindowPos(child->handle_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return handle_;
}

HWND TWinControl::DetachHandle() {
  HWND hwnd = handle_;
  if (hwnd) Unbind();
  return hwnd;
}

bool TWinControl::DialogKey(WPARAM, bool, bool, bool) { return false; }

void TWinControl::Unbind() {
  RemovePropW(handle_, kObjectProperty);
  if (!originalProc_) {
    Bindings().Erase(handle_);
  } else if (GetWindowLongPtrW(handle_, GWLP_WNDPROC) ==
             reinterpret_cast<LONG_PTR>(ControlSubclassProc)) {
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(originalProc_));
    Bindings().Erase(handle_);
  } else {
    Bindings().Set(handle_, {nullptr, originalProc_});  // under another subclass: forward only
  }
  originalProc_ = nullptr;
  handle_ = nullptr;
}

void TWinControl::ApplyAlign() {
  if (align_ != TAlign::alClient || !parent_) return;
  RECT r = parent_->DisplayRect();
  left_ = r.left;
  top_ = r.top;
  width_ = r.right - r.left;
  height_ = r.bottom - r.top;
}

RECT TWinControl::DisplayRect() {
  RECT r{0, 0, width_, height_};
  if (handle_) GetClientRect(handle_, &r);
  return r;
}

void TWinControl::CollectTabStops(std::vector<TWinControl*>& out) {
  std::vector<TWinControl*> ordered = controls_;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](TWinControl* a, TWinControl* b) { return a->tabOrder_ < b->tabOrder_; });
  for (TWinControl* c : ordered) {
    if (!c->handle_ || !IsWindowVisible(c->handle_) || !IsWindowEnabled(c->handle_)) continue;
    if (c->tabStop_) out.push_back(c);
    c->CollectTabStops(out);
  }
}

LRESULT TWinControl::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
  if (originalProc_) return CallWindowProcW(originalProc_, handle_, message, wParam, lParam);
  return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT TWinControl::ReflectedCommand(WORD) { return 0; }
LRESULT TWinControl::ReflectedNotify(NMHDR*) { return 0; }
LRESULT TWinControl::ReflectedScroll(WORD) { return 0; }
HBRUSH TWinControl::ControlColor(HDC) { return nullptr; }

LRESULT TWinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      if (!originalProc_) {
        RECT r;
        GetClientRect(handle_, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, ColorBrush(color_));
        return 1;
      }
      break;
  }
  return DefaultHandler(message, wParam, lParam);
}

// Notifications Windows sends to a parent go back to the control they concern.
LRESULT TWinControl::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (lParam) {
        if (TWinControl* c = FromHandle(reinterpret_cast<HWND>(lParam)); c && c != this)
          return c->ReflectedCommand(HIWORD(wParam));
      }
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (TWinControl* c = FromHandle(header->hwndFrom); c && c != this)
        return c->ReflectedNotify(header);
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lParam) {
        if (TWinControl* c = FromHandle(reinterpret_cast<HWND>(lParam)); c && c != this)
          return c->ReflectedScroll(LOWORD(wParam));
      }
      break;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      if (TWinControl* c = FromHandle(reinterpret_cast<HWND>(lParam))) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (HBRUSH brush = c->ControlColor(dc)) return reinterpret_cast<LRESULT>(brush);
        SetBkColor(dc, ColorToRGB(c->color_));
        SetTextColor(dc, ColorToRGB(c->font_.Color));
        return reinterpret_cast<LRESULT>(ColorBrush(c->color_));
      }
      break;
    case WM_NCDESTROY: {
      LRESULT result = WndProc(message, wParam, lParam);
      Unbind();
      return result;
    }
  }
  return WndProc(message, wParam, lParam);
}

LRESULT CALLBACK ControlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = Bindings().Find(hwnd).Control;
  if (!control && (message == WM_NCCREATE || message == WM_CREATE)) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    void* param = create->lpCreateParams;
    if (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD)
      param = reinterpret_cast<void*>(reinterpret_cast<MDICREATESTRUCTW*>(param)->lParam);
    control = static_cast<TWinControl*>(param);
    if (control) {
      control->handle_ = hwnd;
      SetPropW(hwnd, kObjectProperty, control);
      Bindings().Set(hwnd, {control, nullptr});
    }
  }
  if (!control) {
    if (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD)
      return DefMDIChildProcW(hwnd, message, wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return Guarded(control, [&] { return control->Dispatch(message, wParam, lParam); });
}

LRESULT CALLBACK ControlSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const Binding binding = Bindings().Find(hwnd);
  TWinControl* control = binding.Control;
  if (control && control->handle_ == hwnd)
    return Guarded(control, [&] { return control->Dispatch(message, wParam, lParam); });
  if (!binding.Original) return DefWindowProcW(hwnd, message, wParam, lParam);
  // The object is gone and another subclass lies over ours: the control's own procedure.
  const LRESULT result = CallWindowProcW(binding.Original, hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) Bindings().Erase(hwnd);
  return result;
}

bool TWinControl::SetProperty(const std::string& path, const Value& value, StreamContext& context) {
  if (path == "Left")
    left_ = static_cast<int>(value.AsInt());
  else if (path == "Top")
    top_ = static_cast<int>(value.AsInt());
  else if (path == "Width")
    width_ = static_cast<int>(value.AsInt());
  else if (path == "Height")
    height_ = static_cast<int>(value.AsInt());
  else if (path == "Caption")
    caption_ = value.AsString();
  else if (path == "Visible")
    visible_ = value.AsBool();
  else if (path == "Enabled")
    enabled_ = value.AsBool();
  else if (path == "TabOrder")
    tabOrder_ = static_cast<int>(value.AsInt());
  else if (path == "TabStop")
    tabStop_ = value.AsBool();
  else if (path == "Color") {
    color_ = ColorFromValue(value);
    parentColor_ = false;
  } else if (path == "ParentColor")
    parentColor_ = value.AsBool();
  else if (path == "ParentFont")
    parentFont_ = value.AsBool();
  else if (path == "Align") {
    const std::string& a = value.AsIdent();
    if (a == "alClient")
      align_ = TAlign::alClient;
    else if (a == "alNone")
      align_ = TAlign::alNone;
    else
      context.Fail("unknown alignment '" + a + "'");
  } else if (path.rfind("Font.", 0) == 0) {
    if (!font_.SetProperty(path.substr(5), value)) return false;
    parentFont_ = false;
  } else {
    return TComponent::SetProperty(path, value, context);
  }
  return true;
}

bool TWinControl::AddDescribedChild(TComponent* child) {
  auto* control = dynamic_cast<TWinControl*>(child);
  if (!control) return false;
  // Children described with their own font or colour keep it.
  TFont font = control->font_;
  TColor color = control->color_;
  control->SetParent(this);
  if (!control->parentFont_) control->font_ = font;
  if (!control->parentColor_) control->color_ = color;
  return true;
}

}  // namespace forms

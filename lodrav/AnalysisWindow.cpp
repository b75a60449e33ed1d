#include "lodrav/AnalysisWindow.h"

#include <cstring>
#include <exception>

#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "forms/win32/Clipboard.h"
#include "forms/win32/Control.h"
#include "forms/win32/Text.h"

namespace {

const wchar_t kClassName[] = L"LodravAnalysisWindow";
constexpr int kMargin = 8;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 25;

}  // namespace

AnalysisWindow::AnalysisWindow(HWND owner, const std::string& text) : content_(text) {
  HINSTANCE module = forms::ModuleInstance();
  WNDCLASSEXW wc{};
  if (!GetClassInfoExW(module, kClassName, &wc)) {
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = module;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
  }
  // An owned window must have a top-level owner: the frame the chart window lives in.
  handle_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"Analiza przebiegu", WS_OVERLAPPEDWINDOW,
                            CW_USEDEFAULT, CW_USEDEFAULT, 460, 420, GetAncestor(owner, GA_ROOT),
                            nullptr, module, this);
  if (!handle_) throw forms::EInvalidOperation("Cannot create the analysis window");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  font_ = CreateFontIndirectW(&metrics.lfMessageFont);
  text_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", forms::Widen(content_).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                              ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                          0, 0, 0, 0, handle_, reinterpret_cast<HMENU>(kTextId), module, nullptr);
  copy_ =
      CreateWindowExW(0, L"BUTTON", L"Kopiuj", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                      0, 0, 0, 0, handle_, reinterpret_cast<HMENU>(kCopyButtonId), module, nullptr);
  for (HWND child : {text_, copy_})
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  Layout();
  ShowWindow(handle_, SW_SHOW);
}

AnalysisWindow::~AnalysisWindow() {
  if (handle_) {
    SetWindowLongPtrW(handle_, GWLP_USERDATA,
                      0);  // unbind first: no message reaches a dying object
    DestroyWindow(handle_);
  }
  if (font_) DeleteObject(font_);
}

void AnalysisWindow::SetText(const std::string& text) {
  content_ = text;
  SetWindowTextW(text_, forms::Widen(content_).c_str());
}

void AnalysisWindow::Layout() {
  RECT r;
  GetClientRect(handle_, &r);
  const int buttonTop = r.bottom - kMargin - kButtonHeight;
  MoveWindow(text_, kMargin, kMargin, r.right - 2 * kMargin, buttonTop - 2 * kMargin, TRUE);
  MoveWindow(copy_, r.right - kMargin - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight, TRUE);
}

LRESULT CALLBACK AnalysisWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<AnalysisWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->handle_ = hwnd;
  }
  auto* self = reinterpret_cast<AnalysisWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  // No error may unwind through the system's code: the application's handler shows it.
  try {
    return self->Handle(message, wParam, lParam);
  } catch (const std::exception& error) {
    forms::Application->HandleException(error);
    return 0;
  }
}

LRESULT AnalysisWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (text_) Layout();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kCopyButtonId && HIWORD(wParam) == BN_CLICKED) {
        forms::CopyTextToClipboard(handle_, content_);
        return 0;
      }
      break;
    case WM_CLOSE:
      // Closed by the user it only hides: the chart window frees it, and shows it again.
      ShowWindow(handle_, SW_HIDE);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(handle_, message, wParam, lParam);
}

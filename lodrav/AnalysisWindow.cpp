/*
 * Shows the text of a run's analysis in a memo with a copy button, in a tool window owned by the
 * frame around its chart window. ShowReport sets the texts, makes the handle, places the window
 * once and shows it, while SetReport only replaces the texts. The constructor gives the controls
 * no positions: they are laid out from WM_SIZE, on each change of size. The living windows share
 * one list, which Place reads to step a new window away from those already on screen.
 */
#include "lodrav/AnalysisWindow.h"

#include <algorithm>
#include <vector>

#include "forms/win32/Clipboard.h"

namespace {

constexpr int kMargin = 8;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 25;
constexpr int kWidth = 460;
constexpr int kHeight = 420;
// Over the chart window, this far in from its corner, and one caption further for each other
// analysis window shown.
constexpr int kInset = 40;

// The analysis windows alive, for the cascade.
std::vector<AnalysisWindow*>& Windows() {
  static std::vector<AnalysisWindow*> windows;
  return windows;
}

}  // namespace

AnalysisWindow::AnalysisWindow(forms::TForm* chartWindow)
    : TForm(nullptr),
      chartWindow_(chartWindow),
      text_(new forms::TMemo(this)),
      copy_(new forms::TButton(this)) {
  SetCaption("Analiza przebiegu");
  SetBounds(0, 0, kWidth, kHeight);
  text_->SetParent(this);
  copy_->SetParent(this);
  copy_->SetCaption("Kopiuj");
  copy_->OnClick = [this](forms::TObject* sender) { CopyClick(sender); };
  Windows().push_back(this);
}

AnalysisWindow::~AnalysisWindow() {
  auto& windows = Windows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

void AnalysisWindow::FillCreateParams(CreateParams& params) {
  // The base class fills the parameters first, because the owner and the extended style below are
  // set over its values.
  TForm::FillCreateParams(params);
  // An owned window needs a top-level owner: the frame the chart window lives in.
  params.Parent = GetAncestor(chartWindow_->Handle(), GA_ROOT);
  params.ExStyle |= WS_EX_TOOLWINDOW;
}

void AnalysisWindow::SetReport(const std::string& caption, const std::string& text) {
  SetCaption(caption);
  text_->SetText(text);
}

void AnalysisWindow::ShowReport(const std::string& caption, const std::string& text) {
  SetReport(caption, text);
  // Makes the window if it has no handle yet: Place reads its rectangle through handle_.
  Handle();
  // Only the first showing places the window, so a report asked for again appears where the user
  // has moved it.
  if (!placed_) Place();
  Show();
}

void AnalysisWindow::Place() {
  placed_ = true;
  int shown = 0;
  // HandleAllocated is asked before Handle, so that counting does not create windows that were
  // never shown.
  for (AnalysisWindow* w : Windows())
    if (w != this && w->HandleAllocated() && IsWindowVisible(w->Handle())) ++shown;
  RECT chart{};
  GetWindowRect(chartWindow_->Handle(), &chart);
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  RECT own{};
  GetWindowRect(handle_, &own);
  const int width = own.right - own.left, height = own.bottom - own.top;
  // With the chart's left edge at 100, two other windows shown and a step of 30, left is 100 + 40
  // + 60 = 200.
  int left = chart.left + kInset + shown * step;
  int top = chart.top + kInset + shown * step;
  // Whole on the chart window's monitor.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromWindow(chartWindow_->Handle(), MONITOR_DEFAULTTONEAREST),
                      &monitor)) {
    const RECT& work = monitor.rcWork;
    // The outer max wins when the window is larger than the work area, which keeps its top left
    // corner visible. For a work area from 0 to 1920 and a width of 460, a left of 1700 becomes
    // 1460.
    left = std::max<int>(work.left, std::min<int>(left, work.right - width));
    top = std::max<int>(work.top, std::min<int>(top, work.bottom - height));
  }
  SetBounds(left, top, width, height);
}

void AnalysisWindow::LayOutControls() {
  RECT r{};
  GetClientRect(handle_, &r);
  // The button is measured from the bottom and the memo takes the rest: a client height of 380
  // puts the button at 347 and gives the memo 331, which leaves a margin of 8 between them.
  const int buttonTop = r.bottom - kMargin - kButtonHeight;
  text_->SetBounds(kMargin, kMargin, r.right - 2 * kMargin, buttonTop - 2 * kMargin);
  copy_->SetBounds(r.right - kMargin - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
}

void AnalysisWindow::CopyClick(forms::TObject*) {
  forms::CopyTextToClipboard(handle_, text_->Text());
}

bool AnalysisWindow::PreTranslateMessage(MSG& message) {
  // The key is sent to the control that has the focus, so the memo and the button have to be
  // recognised as well as the window itself.
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && handle_ &&
      (message.hwnd == handle_ || IsChild(handle_, message.hwnd))) {
    Close();
    return true;
  }
  return TForm::PreTranslateMessage(message);
}

LRESULT AnalysisWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = TForm::WndProc(message, wParam, lParam);
  if (message == WM_SIZE && handle_) LayOutControls();
  return result;
}

#include "forms/win32/ComCtrls.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "forms/core/Exception.h"
#include "forms/win32/Streaming.h"
#include "forms/win32/Text.h"

namespace forms {

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) { SetVisible(false); }

void TTabSheet::FillCreateParams(CreateParams& params) {
  TWinControl::FillCreateParams(params);
  params.Style |= WS_CLIPCHILDREN;
  params.ExStyle |= WS_EX_CONTROLPARENT;
}

int TTabSheet::TabIndex() const {
  if (!tabVisible_ || !pageControl_) return -1;
  int index = 0;
  for (TTabSheet* page : pageControl_->pages_) {
    if (page == this) return index;
    if (page->tabVisible_) ++index;
  }
  return -1;
}

void TTabSheet::SetCaption(const std::string& caption) {
  TWinControl::SetCaption(caption);
  const int index = TabIndex();
  if (index < 0 || !pageControl_->HandleAllocated()) return;
  std::wstring text = Widen(caption);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  SendMessageW(pageControl_->Handle(), TCM_SETITEMW, index, reinterpret_cast<LPARAM>(&item));
}

void TTabSheet::SetTabVisible(bool visible) {
  if (visible == tabVisible_) return;
  TPageControl* pc = pageControl_;
  if (!pc) {
    tabVisible_ = visible;
    return;
  }
  if (visible) {
    tabVisible_ = true;
    if (pc->HandleAllocated()) {
      std::wstring text = Widen(Caption());
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = text.data();
      SendMessageW(pc->Handle(), TCM_INSERTITEM, TabIndex(), reinterpret_cast<LPARAM>(&item));
    }
    return;
  }
  const int index = TabIndex();
  const bool wasActive = pc->activePage_ == this;
  tabVisible_ = false;
  if (pc->HandleAllocated()) SendMessageW(pc->Handle(), TCM_DELETEITEM, index, 0);
  if (!wasActive) return;
  // The tab that takes the hidden one's position, or the last one.
  TTabSheet* next = nullptr;
  auto it = std::find(pc->pages_.begin(), pc->pages_.end(), this);
  for (auto j = it + 1; j != pc->pages_.end() && !next; ++j)
    if ((*j)->tabVisible_) next = *j;
  for (auto j = pc->pages_.rbegin(); j != pc->pages_.rend() && !next; ++j)
    if ((*j)->tabVisible_) next = *j;
  pc->ChangeActivePage(next, true);
}

bool TTabSheet::SetProperty(const std::string& path, const Value& value, StreamContext& context) {
  if (path == "OnShow")
    OnShow = context.Notify(value.AsIdent());
  else if (path == "TabVisible")
    tabVisible_ = value.AsBool();
  else
    return TWinControl::SetProperty(path, value, context);
  return true;
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) { tabStop_ = true; }

void TPageControl::FillCreateParams(CreateParams& params) {
  TWinControl::FillCreateParams(params);
  params.ClassName = WC_TABCONTROLW;
  params.Style |= WS_CLIPCHILDREN | WS_TABSTOP;
  params.ExStyle |= WS_EX_CONTROLPARENT;
}

void TPageControl::HandleCreated() {
  int index = 0;
  for (TTabSheet* page : pages_) {
    if (!page->tabVisible_) continue;
    std::wstring text = Widen(page->Caption());
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(handle_, TCM_INSERTITEM, index++, reinterpret_cast<LPARAM>(&item));
  }
  RECT r = DisplayRect();
  for (TTabSheet* page : pages_) {
    page->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    page->SetVisible(page == activePage_);
  }
  SendMessageW(handle_, TCM_SETCURSEL, activePage_ ? activePage_->TabIndex() : -1, 0);
}

RECT TPageControl::DisplayRect() {
  RECT r{0, 0, Width(), Height()};
  if (handle_) {
    GetClientRect(handle_, &r);
    SendMessageW(handle_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  }
  return r;
}

int TPageControl::TabIndex() const {
  if (handle_) return static_cast<int>(SendMessageW(handle_, TCM_GETCURSEL, 0, 0));
  return activePage_ ? activePage_->TabIndex() : -1;
}

void TPageControl::Loaded() {
  if (activePageName_.empty()) return;
  for (TTabSheet* page : pages_)
    if (page->Name() == activePageName_ && page->tabVisible_) {
      activePage_ = page;
      return;
    }
  throw EFormDescriptionError("Form description: the active page '" + activePageName_ +
                              "' is not a visible page of " + Name());
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && !page->tabVisible_) return;
  ChangeActivePage(page, true);
}

void TPageControl::ChangeActivePage(TTabSheet* page, bool notify) {
  if (page == activePage_) return;
  TTabSheet* old = activePage_;
  activePage_ = page;
  if (handle_) SendMessageW(handle_, TCM_SETCURSEL, page ? page->TabIndex() : -1, 0);
  if (page) {
    RECT r = DisplayRect();
    page->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    page->SetVisible(true);
    if (page->HandleAllocated())
      SetWindowPos(page->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  if (old) old->SetVisible(false);
  // Pages show only while the window is on screen; before that the form shows the first one.
  if (notify && page && handle_ && IsWindowVisible(handle_) && page->OnShow) page->OnShow(page);
}

void TPageControl::ShowActivePage() {
  if (activePage_ && activePage_->OnShow) activePage_->OnShow(activePage_);
}

void TPageControl::SelectNextPage(bool forward) {
  std::vector<TTabSheet*> visible;
  for (TTabSheet* page : pages_)
    if (page->tabVisible_) visible.push_back(page);
  if (visible.empty()) return;
  int current = TabIndex();
  int n = static_cast<int>(visible.size());
  int next = current < 0 ? 0 : (current + (forward ? 1 : n - 1)) % n;
  ChangeActivePage(visible[next], true);
}

LRESULT TPageControl::ReflectedNotify(NMHDR* header) {
  if (header->code == TCN_SELCHANGE) {
    int index = static_cast<int>(SendMessageW(handle_, TCM_GETCURSEL, 0, 0));
    TTabSheet* page = nullptr;
    for (TTabSheet* p : pages_)
      if (p->tabVisible_ && p->TabIndex() == index) page = p;
    ChangeActivePage(page, true);
  }
  return 0;
}

bool TPageControl::SetProperty(const std::string& path, const Value& value,
                               StreamContext& context) {
  if (path == "ActivePage")
    activePageName_ = value.AsIdent();
  else
    return TWinControl::SetProperty(path, value, context);
  return true;
}

bool TPageControl::AddDescribedChild(TComponent* child) {
  auto* page = dynamic_cast<TTabSheet*>(child);
  if (!page) return false;
  page->pageControl_ = this;
  pages_.push_back(page);
  page->SetParent(this);
  if (!activePage_ && page->tabVisible_) activePage_ = page;
  return true;
}

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) { tabStop_ = true; }

void TTrackBar::FillCreateParams(CreateParams& params) {
  TWinControl::FillCreateParams(params);
  params.ClassName = TRACKBAR_CLASSW;
  params.Style |= TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | TBS_FIXEDLENGTH | WS_TABSTOP;
}

void TTrackBar::HandleCreated() {
  SendMessageW(handle_, TBM_SETRANGEMIN, FALSE, min_);
  SendMessageW(handle_, TBM_SETRANGEMAX, FALSE, max_);
  SendMessageW(handle_, TBM_SETLINESIZE, 0, lineSize_);
  SendMessageW(handle_, TBM_SETPAGESIZE, 0, pageSize_);
  SendMessageW(handle_, TBM_SETTICFREQ, frequency_, 0);
  SendMessageW(handle_, TBM_SETTHUMBLENGTH, thumbLength_, 0);
  SendMessageW(handle_, TBM_SETSEL, FALSE, MAKELPARAM(selStart_, selEnd_));
  SendMessageW(handle_, TBM_SETPOS, TRUE, position_);
}

void TTrackBar::SetPosition(int position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  if (handle_) SendMessageW(handle_, TBM_SETPOS, TRUE, position);
  if (OnChange) OnChange(this);
}

LRESULT TTrackBar::ReflectedScroll(WORD) {
  position_ = static_cast<int>(SendMessageW(handle_, TBM_GETPOS, 0, 0));
  if (OnChange) OnChange(this);
  return 0;
}

bool TTrackBar::SetProperty(const std::string& path, const Value& value, StreamContext& context) {
  auto asInt = [&] { return static_cast<int>(value.AsInt()); };
  if (path == "Min")
    min_ = asInt();
  else if (path == "Max")
    max_ = asInt();
  else if (path == "Position")
    position_ = asInt();
  else if (path == "LineSize")
    lineSize_ = asInt();
  else if (path == "PageSize")
    pageSize_ = asInt();
  else if (path == "Frequency")
    frequency_ = asInt();
  else if (path == "ThumbLength")
    thumbLength_ = asInt();
  else if (path == "SelStart")
    selStart_ = asInt();
  else if (path == "SelEnd")
    selEnd_ = asInt();
  else if (path == "Orientation") {
    if (value.AsIdent() != "trHorizontal") context.Fail("only horizontal track bars are supported");
  } else if (path == "TickMarks") {
    if (value.AsIdent() != "tmBottomRight") context.Fail("tick marks go below the channel only");
  } else if (path == "TickStyle") {
    if (value.AsIdent() != "tsAuto") context.Fail("tick marks are drawn automatically only");
  } else if (path == "OnChange")
    OnChange = context.Notify(value.AsIdent());
  else
    return TWinControl::SetProperty(path, value, context);
  return true;
}

}  // namespace forms

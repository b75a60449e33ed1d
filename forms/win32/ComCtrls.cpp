/*
 * Wraps the Win32 tab control and track bar as library controls whose state lives in C++ fields
 * and is mirrored into the native window once it exists. A page control keeps its pages, hidden
 * ones included, in one ordered list, while the native control holds tabs for the visible ones, so
 * a page's tab index is computed by counting rather than stored. Form descriptions fill the
 * fields, HandleCreated sends them to the new window, and later changes update field and window
 * together. Clicks, keys, hidden tabs and program calls meet in ChangeActivePage, which keeps the
 * selection, the shown page and OnShow in step.
 */
#include "forms/win32/ComCtrls.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "forms/core/Exception.h"
#include "forms/win32/Streaming.h"
#include "forms/win32/Text.h"

namespace forms {

// A page starts hidden; the page control shows the active one, so inactive pages never cover it.
TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) { SetVisible(false); }

void TTabSheet::FillCreateParams(CreateParams& params) {
  TWinControl::FillCreateParams(params);
  params.Style |= WS_CLIPCHILDREN;
  // Lets keyboard navigation descend into the page's own controls.
  params.ExStyle |= WS_EX_CONTROLPARENT;
}

// Position of this page's tab in the native control, found by counting the visible pages before
// it. With pages A, B (hidden) and C, C gives 1 and B gives -1. A page outside a page control also
// gives -1.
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
  // The index test comes first because a page without a page control gives -1, which keeps the
  // null pointer from being followed.
  if (index < 0 || !pageControl_->HandleAllocated()) return;
  std::wstring text = Widen(caption);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  pageControl_->InvalidateTabsFrom(index);
  SendMessageW(pageControl_->Handle(), TCM_SETITEMW, index, reinterpret_cast<LPARAM>(&item));
}

// Adds or removes the tab while the page stays in the page control's list. The order around
// tabVisible_ matters, since TabIndex gives -1 for a hidden page: showing sets the flag before
// asking for the index, hiding asks before clearing it.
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
      // The new tab is not inserted yet, so this measures the tab that now holds the position and
      // will shift right. If the page becomes the last tab there is none, and the whole row is
      // repainted.
      pc->InvalidateTabsFrom(TabIndex());
      SendMessageW(pc->Handle(), TCM_INSERTITEM, TabIndex(), reinterpret_cast<LPARAM>(&item));
    }
    return;
  }
  const int index = TabIndex();
  const bool wasActive = pc->activePage_ == this;
  tabVisible_ = false;
  if (pc->HandleAllocated()) {
    pc->InvalidateTabsFrom(index);
    SendMessageW(pc->Handle(), TCM_DELETEITEM, index, 0);
  }
  if (!wasActive) return;
  // The tab that takes the hidden one's position, or the last one.
  TTabSheet* next = nullptr;
  // The search runs over the full list, hidden pages included. With A, B, C visible, hiding B
  // selects C and hiding C selects B; with no visible page left, next stays null and no page is
  // active.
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

// Brings a new window up to date with the fields. Inserted tabs are numbered consecutively over
// visible pages, which is the numbering TabIndex relies on.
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
  // Asked for after the tabs are in, because the room left for pages depends on the tab row.
  RECT r = DisplayRect();
  for (TTabSheet* page : pages_) {
    page->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    page->SetVisible(page == activePage_);
  }
  SendMessageW(handle_, TCM_SETCURSEL, activePage_ ? activePage_->TabIndex() : -1, 0);
}

// The area below the tabs, in client coordinates; before the window exists, the control's full
// size.
RECT TPageControl::DisplayRect() {
  RECT r{0, 0, Width(), Height()};
  if (handle_) {
    GetClientRect(handle_, &r);
    SendMessageW(handle_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  }
  return r;
}

void TPageControl::InvalidateTabsFrom(int index) {
  // The tab control repaints too little when a tab's width changes or a tab goes: pieces of the
  // old tabs would stay on screen. Everything from the tab's left edge to the row's end changes.
  RECT tab{};
  if (index < 0 || !SendMessageW(handle_, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&tab)))
    tab.left = 0;
  RECT row{};
  GetClientRect(handle_, &row);
  // Starts two pixels before the tab but not below zero: a left edge of 60 gives 58, one of 0
  // gives 0. The strip ends where the pages begin, so they are not repainted.
  row.left = std::max(0L, static_cast<long>(tab.left) - 2);
  row.bottom = DisplayRect().top;
  InvalidateRect(handle_, &row, TRUE);
}

int TPageControl::TabIndex() const {
  // The control's selection always follows the active page (ChangeActivePage), so the control
  // is not asked; under Wine each such question costs tens of microseconds.
  return activePage_ ? activePage_->TabIndex() : -1;
}

// Resolves the page name kept by SetProperty, which may have been read before the page was added.
// Without a name, the first visible page chosen by AddDescribedChild stays active.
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
  // A hidden page has no tab to select, so the request is ignored; null is accepted and leaves no
  // page active.
  if (page && !page->tabVisible_) return;
  ChangeActivePage(page, true);
}

// Pass controlChanged when the native control has already moved its selection, so it is not told
// again. The new page is shown before the old one is hidden, so the bare background does not
// appear between them. OnShow comes last, when a handler sees the finished state and may itself
// change the page.
void TPageControl::ChangeActivePage(TTabSheet* page, bool notify, bool controlChanged) {
  if (page == activePage_) return;
  TTabSheet* old = activePage_;
  activePage_ = page;
  if (handle_ && !controlChanged)
    SendMessageW(handle_, TCM_SETCURSEL, page ? page->TabIndex() : -1, 0);
  if (page) {
    // Only the pages change: a page already in place is not moved (which would repaint it).
    const RECT r = DisplayRect();
    if (page->Left() != r.left || page->Top() != r.top || page->Width() != r.right - r.left ||
        page->Height() != r.bottom - r.top)
      page->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // Shown and put on top in one call: each one costs a pass over the page's windows.
    page->ShowOnTop();
  }
  if (old) old->SetVisible(false);
  // Pages show only while the window is on screen; before that the form shows the first one.
  if (notify && page && handle_ && IsWindowVisible(handle_) && page->OnShow) page->OnShow(page);
}

void TPageControl::FormShown() {
  if (!HandleAllocated()) return;
  if (activePage_ && activePage_->OnShow) activePage_->OnShow(activePage_);
}

// Ctrl+Tab goes forward and Ctrl+Shift+Tab back; other keys give false.
bool TPageControl::DialogKey(WPARAM key, bool shift, bool control, bool) {
  if (key != VK_TAB || !control) return false;
  SelectNextPage(!shift);
  return true;
}

std::vector<TTabSheet*> TPageControl::VisiblePages() const {
  std::vector<TTabSheet*> visible;
  for (TTabSheet* page : pages_)
    if (page->tabVisible_) visible.push_back(page);
  return visible;
}

void TPageControl::SelectNextPage(bool forward) {
  const std::vector<TTabSheet*> visible = VisiblePages();
  if (visible.empty()) return;
  int current = TabIndex();
  int n = static_cast<int>(visible.size());
  // Wraps at both ends. Adding n - 1 steps back without a negative remainder: with three tabs,
  // going back from 0 gives (0 + 2) % 3 = 2.
  int next = current < 0 ? 0 : (current + (forward ? 1 : n - 1)) % n;
  ChangeActivePage(visible[next], true);
}

void TPageControl::SelectNeighbourPage(bool forward) {
  const std::vector<TTabSheet*> visible = VisiblePages();
  if (visible.empty()) return;
  const int n = static_cast<int>(visible.size());
  const int current = TabIndex();
  // Stops at the ends instead of wrapping; there the same page is chosen again and
  // ChangeActivePage does nothing.
  const int next = current < 0 ? 0 : std::clamp(current + (forward ? 1 : -1), 0, n - 1);
  ChangeActivePage(visible[next], true);
}

LRESULT TPageControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The arrow keys choose tabs the way Ctrl+Tab and a click do. The tab control's own handling
  // moves its selection without moving the mark of the selected tab, after which a click on
  // another tab selects nothing.
  if (message == WM_KEYDOWN && (wParam == VK_LEFT || wParam == VK_RIGHT)) {
    SelectNeighbourPage(wParam == VK_RIGHT);
    return 0;
  }
  // A second click soon after one at the same place arrives as a double click, which the tab
  // control ignores: it chooses a tab like any click.
  if (message == WM_LBUTTONDBLCLK) message = WM_LBUTTONDOWN;
  return TWinControl::WndProc(message, wParam, lParam);
}

LRESULT TPageControl::ReflectedNotify(NMHDR* header) {
  if (header->code == TCN_SELCHANGE) {
    int index = static_cast<int>(SendMessageW(handle_, TCM_GETCURSEL, 0, 0));
    TTabSheet* page = nullptr;
    // Translates the control's tab number back to a page, as hidden pages make it differ from the
    // position in pages_.
    for (TTabSheet* p : pages_)
      if (p->tabVisible_ && p->TabIndex() == index) page = p;
    ChangeActivePage(page, true, true);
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

// Accepts tab sheets only; the order of calls becomes the tab order.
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
  // TBS_FIXEDLENGTH is needed for the thumb length set in HandleCreated to take effect.
  params.Style |= TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | TBS_FIXEDLENGTH | WS_TABSTOP;
}

void TTrackBar::HandleCreated() {
  // The range must precede the position, which the control limits to its current range: with the
  // default 0 to 100, a position of 250 sent first would end up as 100.
  SendMessageW(handle_, TBM_SETRANGEMIN, FALSE, min_);
  SendMessageW(handle_, TBM_SETRANGEMAX, FALSE, max_);
  SendMessageW(handle_, TBM_SETLINESIZE, 0, lineSize_);
  SendMessageW(handle_, TBM_SETPAGESIZE, 0, pageSize_);
  SendMessageW(handle_, TBM_SETTICFREQ, frequency_, 0);
  SendMessageW(handle_, TBM_SETTHUMBLENGTH, thumbLength_, 0);
  SendMessageW(handle_, TBM_SETSEL, FALSE, MAKELPARAM(selStart_, selEnd_));
  SendMessageW(handle_, TBM_SETPOS, TRUE, position_);
}

// Clamps to the range, which requires min_ <= max_. OnChange is called here because TBM_SETPOS
// sends no notification, and only when the clamped value differs from the current one.
void TTrackBar::SetPosition(int position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  if (handle_) SendMessageW(handle_, TBM_SETPOS, TRUE, position);
  if (OnChange) OnChange(this);
}

// The control has already moved, so its position is read back whatever the scroll code. OnChange
// runs for each notification, even if the position is the same.
LRESULT TTrackBar::ReflectedScroll(WORD) {
  position_ = static_cast<int>(SendMessageW(handle_, TBM_GETPOS, 0, 0));
  if (OnChange) OnChange(this);
  return 0;
}

// Values are stored unclamped and without calling OnChange, so Position may come before Min and
// Max; HandleCreated sends them to the window.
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
    // This and the next two properties store nothing: the one accepted value matches the fixed
    // styles in FillCreateParams.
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

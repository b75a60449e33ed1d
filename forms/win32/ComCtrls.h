// Common controls: page control with tab sheets, track bar.
#pragma once

#include <vector>

#include "forms/win32/Control.h"

namespace forms {

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* owner);
  TPageControl* PageControl() const { return pageControl_; }
  bool TabVisible() const { return tabVisible_; }
  // The caption is the text of the sheet's tab.
  void SetCaption(const std::string& caption) override;
  // Hiding the selected tab selects the tab that takes its place (or the last) and shows its page.
  void SetTabVisible(bool visible);
  // Position among the visible tabs, -1 when hidden.
  int TabIndex() const;
  TNotifyEvent OnShow;

  bool SetProperty(const std::string& path, const Value& value, StreamContext& context) override;

 protected:
  void FillCreateParams(CreateParams& params) override;

 private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
};

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* owner);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const { return pages_.at(index); }
  TTabSheet* ActivePage() const { return activePage_; }
  void SetActivePage(TTabSheet* page);
  // Position of the selected tab among the visible tabs, -1 when none.
  int TabIndex() const;
  // Selects the next or previous visible tab, as Ctrl+Tab does.
  void SelectNextPage(bool forward);
  // Selects the visible tab beside the selected one, as the arrow keys on the tab row do; at
  // either end the selection stays.
  void SelectNeighbourPage(bool forward);

  bool SetProperty(const std::string& path, const Value& value, StreamContext& context) override;
  bool AddDescribedChild(TComponent* child) override;
  LRESULT ReflectedNotify(NMHDR* header) override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  RECT DisplayRect() override;
  void Loaded() override;
  // Runs the active page's OnShow once the form is first shown.
  void FormShown() override;
  // Ctrl+Tab and Ctrl+Shift+Tab turn the pages of the page control holding the focus; the form
  // offers them to the others when no page control holds it.
  bool DialogKey(WPARAM key, bool shift, bool control, bool focusWithin) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;

 private:
  friend class TTabSheet;
  // Makes `page` the active page; `controlChanged` when the tab control has selected it already.
  void ChangeActivePage(TTabSheet* page, bool notify, bool controlChanged = false);
  std::vector<TTabSheet*> VisiblePages() const;
  // Repaints the tab row from the tab at `index` to its end (all of it for -1).
  void InvalidateTabsFrom(int index);
  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
  std::string activePageName_;
};

class TTrackBar : public TWinControl {
 public:
  explicit TTrackBar(TComponent* owner);
  int Position() const { return position_; }
  void SetPosition(int position);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int LineSize() const { return lineSize_; }
  int PageSize() const { return pageSize_; }
  int Frequency() const { return frequency_; }
  int ThumbLength() const { return thumbLength_; }
  TNotifyEvent OnChange;

  bool SetProperty(const std::string& path, const Value& value, StreamContext& context) override;
  LRESULT ReflectedScroll(WORD code) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;

 private:
  int position_ = 0, min_ = 0, max_ = 10, lineSize_ = 1, pageSize_ = 2, frequency_ = 1;
  int thumbLength_ = 20, selStart_ = 0, selEnd_ = 0;
};

}  // namespace forms

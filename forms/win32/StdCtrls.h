// Standard controls: group box, check box, list box, push button, memo.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "forms/win32/Control.h"

namespace forms {

class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* owner);
  RECT DisplayRect() override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
};

class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* owner);
  bool Checked() const { return checked_; }
  // A change of state runs OnClick, as a user's click does; the current state runs nothing.
  void SetChecked(bool checked);
  TNotifyEvent OnClick;

  // Holds the boxes' windows at their state while code clears and re-ticks them (their OnClick
  // handlers run as ever); at the end each window takes its box's state, so a box cleared and
  // ticked again is not painted at all, where a shown button paints itself at every change.
  class HeldState {
   public:
    explicit HeldState(std::initializer_list<TCheckBox*> boxes);
    ~HeldState();
    HeldState(const HeldState&) = delete;
    HeldState& operator=(const HeldState&) = delete;

   private:
    std::vector<TCheckBox*> boxes_;
  };

  bool SetProperty(const std::string& path, const Value& value, StreamContext& context) override;
  LRESULT ReflectedCommand(WORD code) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;

 private:
  void ShowState();
  bool checked_ = false;
  int held_ = 0;
};

class TListBox;
class TListBoxItems {
 public:
  explicit TListBoxItems(TListBox& owner) : owner_(owner) {}
  void Clear();
  void Add(const std::string& line);
  // Makes `lines` the list's lines: nothing is sent to the control when they are its lines
  // already, and otherwise it is refilled with its redrawing held off, so it repaints once.
  void Assign(const std::vector<std::string>& lines);
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int index) const { return lines_.at(index); }

 private:
  friend class TListBox;
  TListBox& owner_;
  std::vector<std::string> lines_;
};

class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* owner);
  TListBoxItems& Items() { return items_; }
  int ItemHeight() const { return itemHeight_; }

  bool SetProperty(const std::string& path, const Value& value, StreamContext& context) override;
  HBRUSH ControlColor(HDC dc) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;

 private:
  friend class TListBoxItems;
  TListBoxItems items_{*this};
  int itemHeight_ = 13;
  bool sorted_ = false;
};

// A push button: OnClick runs when it is clicked (by the mouse, Space or BM_CLICK).
class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  TNotifyEvent OnClick;

  LRESULT ReflectedCommand(WORD code) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
};

// Text of several lines in an edit control with scroll bars; read-only unless told otherwise
// before its window is made. Its text is its caption, lines ending in CR LF.
class TMemo : public TWinControl {
 public:
  explicit TMemo(TComponent* owner);
  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

 protected:
  void FillCreateParams(CreateParams& params) override;

 private:
  bool readOnly_ = true;
};

}  // namespace forms

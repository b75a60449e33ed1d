// Menus: a main menu of top items with group indices, each holding commands, and popup menus.
//
// Merging: while an MDI child with a menu is active, the frame's menu bar shows the frame's top
// items whose group index no child item has, and the child's top items, ordered by group index
// (frame items first where indices tie). The frame's own bar comes back when no child with a menu
// is active. The frame's window list stays on the frame's window menu as long as that item is
// shown.
#pragma once

#include <string>
#include <vector>

#include "forms/win32/Component.h"
#include "forms/win32/WinTypes.h"

namespace forms {

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  bool Checked() const { return checked_; }
  // Shown the next time the item is put into a menu (a popup menu puts it in at each popup).
  void SetChecked(bool checked) { checked_ = checked; }
  bool Enabled() const { return enabled_; }
  // A disabled item is shown greyed and cannot be chosen; shown as SetChecked is.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int index) { groupIndex_ = index; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(index); }
  void Add(TMenuItem* item);
  TNotifyEvent OnClick;
  virtual void Click();

  UINT Command() const { return command_; }
  // The popup of this item's commands (created on first use).
  HMENU PopupHandle();
  // Appends this item to a menu bar or popup: its popup when it has items, else its command.
  void AppendTo(HMENU menu);
  // The item whose command id is `command` in `menu` or its popups (any module's items).
  static TMenuItem* FindByCommand(HMENU menu, UINT command);

  bool SetProperty(const std::string& path, const Value& value, StreamContext& context) override;
  bool AddDescribedChild(TComponent* child) override;

 private:
  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
  int groupIndex_ = 0;
  std::vector<TMenuItem*> items_;
  UINT command_ = 0;
  HMENU popup_ = nullptr;
};

class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* owner);
  ~TMainMenu() override;
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(index); }
  void Add(TMenuItem* item);
  // A menu bar of the top items (built once).
  HMENU Handle();
  bool AddDescribedChild(TComponent* child) override;
  // Runs the item of this menu whose command it is.
  bool MenuCommand(unsigned command) override;
  bool IsNonVisual() const override { return true; }

 private:
  std::vector<TMenuItem*> items_;
  HMENU bar_ = nullptr;
};

// A menu that opens at a point (a context menu), owned by a form or a component of one. The chosen
// item's OnClick runs before Popup returns, unless the form was closed to be freed while the menu
// was open: then nothing runs, and the form goes once the code that opened the menu has returned.
class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner) : TComponent(owner) {}
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(index); }
  void Add(TMenuItem* item) { items_.push_back(item); }
  // Opens the menu at a screen point with the items as they are now (captions, check marks).
  void Popup(int x, int y);
  bool AddDescribedChild(TComponent* child) override;
  bool IsNonVisual() const override { return true; }

 private:
  std::vector<TMenuItem*> items_;
};

}  // namespace forms

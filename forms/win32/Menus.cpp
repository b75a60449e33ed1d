/*
 * Turns a tree of menu items into Win32 menus and brings a chosen command id back to the item's
 * OnClick. Each entry added through AppendTo carries its TMenuItem pointer as item data, and
 * FindByCommand walks the native menu to recover it, so no table of ids is kept. The bar and the
 * submenus are created on first request and extended by later Add calls, while a context menu is
 * built afresh for each popup. Items hold their own submenu handles, so a menu is emptied before
 * it is destroyed.
 */
#include "forms/win32/Menus.h"

#include <windows.h>

#include <algorithm>

#include "forms/win32/Application.h"
#include "forms/win32/Form.h"
#include "forms/win32/Streaming.h"
#include "forms/win32/Text.h"

namespace forms {

namespace {

// DestroyMenu also destroys attached submenus, whose handles the items still keep in popup_.
// Detaching them first means each handle is destroyed once, by its item. Position 0 is removed
// each time because the rest move down.
void EmptyMenu(HMENU menu) {
  // RemoveMenu keeps the popups, which belong to their items.
  while (GetMenuItemCount(menu) > 0) RemoveMenu(menu, 0, MF_BYPOSITION);
}

void SetItemData(HMENU menu, UINT position, TMenuItem* item) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA;
  info.dwItemData = reinterpret_cast<ULONG_PTR>(item);
  SetMenuItemInfoW(menu, position, TRUE, &info);
}

}  // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {
  TApplication* application = ApplicationOf(owner);
  command_ = application ? application->NewCommandId() : 0;
}

TMenuItem::~TMenuItem() {
  if (popup_) {
    EmptyMenu(popup_);
    DestroyMenu(popup_);
  }
}

void TMenuItem::Add(TMenuItem* item) {
  items_.push_back(item);
  // Without a popup yet, the item waits in items_ until PopupHandle adds it.
  if (popup_) item->AppendTo(popup_);
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

void TMenuItem::AppendTo(HMENU menu) {
  std::wstring text = Widen(caption_);
  // The kind of entry is settled at this moment. An item with children opens its popup, and its
  // own command id, check mark and enabled state are not used.
  if (items_.empty()) {
    AppendMenuW(menu,
                MF_STRING | (checked_ ? MF_CHECKED : MF_UNCHECKED) | (enabled_ ? 0 : MF_GRAYED),
                command_, text.c_str());
  } else {
    AppendMenuW(menu, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(PopupHandle()),
                text.c_str());
  }
  // The entry just appended is the last one: with three entries in the menu its position is 2.
  SetItemData(menu, static_cast<UINT>(GetMenuItemCount(menu) - 1), this);
}

HMENU TMenuItem::PopupHandle() {
  if (!popup_) {
    popup_ = CreatePopupMenu();
    // AppendTo asks each child that has items for its own PopupHandle, so this builds the whole
    // subtree.
    for (TMenuItem* item : items_) item->AppendTo(popup_);
  }
  return popup_;
}

TMenuItem* TMenuItem::FindByCommand(HMENU menu, UINT command) {
  if (!menu) return nullptr;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_DATA | MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    // A submenu is searched but is never itself the match. A command without item data is passed
    // over even when its id matches.
    if (info.hSubMenu) {
      if (TMenuItem* found = FindByCommand(info.hSubMenu, command)) return found;
    } else if (info.wID == command && info.dwItemData) {
      return reinterpret_cast<TMenuItem*>(info.dwItemData);
    }
  }
  return nullptr;
}

bool TMenuItem::SetProperty(const std::string& path, const Value& value, StreamContext& context) {
  if (path == "Caption")
    caption_ = value.AsString();
  else if (path == "GroupIndex")
    groupIndex_ = static_cast<int>(value.AsInt());
  else if (path == "OnClick")
    OnClick = context.Notify(value.AsIdent());
  else
    return TComponent::SetProperty(path, value, context);
  return true;
}

bool TMenuItem::AddDescribedChild(TComponent* child) {
  auto* item = dynamic_cast<TMenuItem*>(child);
  if (!item) return false;
  Add(item);
  return true;
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner) {}

TMainMenu::~TMainMenu() {
  if (bar_) {
    EmptyMenu(bar_);
    DestroyMenu(bar_);
  }
}

void TMainMenu::Add(TMenuItem* item) {
  items_.push_back(item);
  if (bar_) item->AppendTo(bar_);
}

HMENU TMainMenu::Handle() {
  if (!bar_) {
    bar_ = CreateMenu();
    for (TMenuItem* item : items_) item->AppendTo(bar_);
  }
  return bar_;
}

bool TMainMenu::AddDescribedChild(TComponent* child) {
  auto* item = dynamic_cast<TMenuItem*>(child);
  if (!item) return false;
  Add(item);
  return true;
}

void TPopupMenu::Popup(int x, int y) {
  // The menu's loop may dispatch a close of the form: it stays until this returns, and a command
  // chosen for a form that is going does not run.
  TForm::ModalLoop loop(this);
  TForm* form = TForm::OfComponent(this);
  if (!loop.FormStays() || !form) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (TMenuItem* item : items_) item->AppendTo(menu);
  // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed. The lookup
  // reads the menu's item data, so it must come before the menu is emptied.
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, 0, form->Handle(), nullptr));
  TMenuItem* item = chosen ? TMenuItem::FindByCommand(menu, chosen) : nullptr;
  EmptyMenu(menu);
  DestroyMenu(menu);
  if (item && loop.FormStays()) item->Click();
}

bool TPopupMenu::AddDescribedChild(TComponent* child) {
  auto* item = dynamic_cast<TMenuItem*>(child);
  if (!item) return false;
  Add(item);
  return true;
}

bool TMainMenu::MenuCommand(unsigned command) {
  // Handle() builds the bar if need be, so the lookup works before the bar was ever shown. False
  // means the command is not one of this menu's.
  TMenuItem* item = TMenuItem::FindByCommand(Handle(), command);
  if (!item) return false;
  item->Click();
  return true;
}

}  // namespace forms

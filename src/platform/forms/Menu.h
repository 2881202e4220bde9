#pragma once
// Menu items: a tree of items owned by a form. A top-level menu has no parent;
// items at one level are usually a control array whose Click brings the index.
// A separator is an item whose caption is "-". Changing Caption, Checked,
// Enabled or Visible raises nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace zelk::forms {

class Menu : public Control {
 public:
  // parent: the menu this item belongs to (nullptr for a top-level menu).
  Menu(Form& form, std::string name, Control* parent = nullptr, int index = -1);
  Menu(Form& form, std::string name, Control* parent, int index, std::string caption,
       std::string shortcut = "");

  Menu* Parent() const;
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  bool IsSeparator() const { return caption_ == "-"; }
  // Fixed at design time, in the host's portable form: "Ctrl+A", "F3".
  const std::string& Shortcut() const { return shortcut_; }
  void SetShortcut(std::string s) { shortcut_ = std::move(s); }
  bool CanFocus() const override { return false; }
  // Items whose parent is this menu, in declaration order.
  std::vector<Menu*> Items() const;
  bool HasItems() const { return !Items().empty(); }

  // A user's choice of the item (or of the sub-menu's opening, when this item
  // heads a sub-menu and RaiseClickOnOpen is set). Nothing when unavailable.
  void UserClick();
  // Whether opening this item's sub-menu raises its Click (classic behaviour).
  bool RaiseClickOnOpen = true;

  std::function<void()> Click;

 private:
  std::string caption_;
  bool checked_ = false;
  std::string shortcut_;
};

// Sets Click of every item of a menu array to the handler with the index.
template <class F>
void OnClick(ControlArray<Menu>& items, F handler) {
  items.ForEach([&](int index, Menu& item) { item.Click = [handler, index] { handler(index); }; });
}

}  // namespace zelk::forms

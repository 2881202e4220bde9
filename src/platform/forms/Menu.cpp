/*
 * Keeps the menu tree through each item's container: the parent is read from the item itself,
 * while children are found by scanning the form's controls.
 */
#include "platform/forms/Menu.h"

#include "platform/forms/Form.h"
#include "platform/forms/UserInput.h"

namespace zelk::forms {

Menu::Menu(Form& form, std::string name, Control* parent, int index)
    : Control(form, ControlKind::Menu, std::move(name), parent, index) {}

Menu::Menu(Form& form, std::string name, Control* parent, int index, std::string caption, std::string shortcut)
    : Control(form, ControlKind::Menu, std::move(name), parent, index),
      caption_(std::move(caption)),
      shortcut_(std::move(shortcut)) {}

// The cast is unchecked, so a menu's container must be null or another Menu.
Menu* Menu::Parent() const { return static_cast<Menu*>(Container()); }

void Menu::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void Menu::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  Changed();
}

std::vector<Menu*> Menu::Items() const {
  std::vector<Menu*> items;
  // Each call scans the whole form and returns direct children only; HasItems pays the same cost.
  for (Control* c : ParentForm().Controls())
    if (c->Kind() == ControlKind::Menu && c->Container() == this) items.push_back(static_cast<Menu*>(c));
  return items;
}

void Menu::UserClick() {
  // The check mark is left alone here, so a Click handler must set it.
  if (!Available() || !Visible() || IsSeparator() || !UserInputAccepted(ParentForm())) return;
  if (Click) Click();
}

}  // namespace zelk::forms

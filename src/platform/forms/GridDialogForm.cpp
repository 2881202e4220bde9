/*
 * Builds a grid dialog's menus during construction and lends them to the grid editor as pointers,
 * so the form must outlive their use.
 */
#include "platform/forms/GridDialogForm.h"

#include <utility>

namespace zelk::forms {

namespace {

std::optional<Menu> TopMenu(Form& form, const char* name, const char* caption) {
  if (!caption) return std::nullopt;
  // Built in place and returned without a move, so the Menu keeps the address it was constructed
  // at.
  return std::optional<Menu>(std::in_place, form, name, nullptr, -1, caption);
}

}  // namespace

GridDialogForm::GridDialogForm(std::string name, const MenuBar& bar)
    : Form(std::move(name)),
      mnuFile(TopMenu(*this, "mnuFile", bar.fileCaption)),
      mnuEdit(*this, "mnuEdit"),
      mnuMode(*this, "mnuMode"),
      mnuLine(TopMenu(*this, "mnuLine", bar.rowIndicator ? "L=" : nullptr)) {
  int index = 0;
  // fileItems must be empty when fileCaption is null, because each item takes the contents of
  // mnuFile as its parent.
  for (const char* caption : bar.fileItems)
    mnuFileItem.Add(*this, "mnuFileItem", index++, &*mnuFile).SetCaption(caption);
  GridEditMenusAdd(*this, mnuEdit, mnuEditItem, mnuMode, mnuModeItem);
  if (mnuLine) mnuLine->SetEnabled(false);
}

TableGridMenus GridDialogForm::EditorMenus(CommandButton* addRow) {
  return TableGridMenus{&mnuEdit, &mnuEditItem, &mnuModeItem, mnuLine ? &*mnuLine : nullptr, addRow};
}

}  // namespace zelk::forms

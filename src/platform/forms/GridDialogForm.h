#pragma once
// A dialog built around editable grids: its menu bar, declared here once —
// an optional File menu with its items, the grid editor's "編集" and "モード"
// menus with theirs (GridEditMenusAdd), and an optional row indicator "L="
// (a caption, not a command). The menus are the form's first controls; the
// host builds the menu bar from the menus alone and the window's widgets,
// their tab order included, from the other controls in their own order, so
// the dialog declares its grids, cell editors and buttons where they stand
// among its own controls and hands EditorMenus to its editor.
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TableGridEditor.h"

namespace zelk::forms {

class GridDialogForm : public Form {
 public:
  struct MenuBar {
    // nullptr: no File menu.
    const char* fileCaption = nullptr;
    // The File menu's items from index 0 ("-" a separator).
    std::vector<const char*> fileItems;
    bool rowIndicator = false;
  };

  std::optional<Menu> mnuFile;
  ControlArray<Menu> mnuFileItem;
  Menu mnuEdit;
  ControlArray<Menu> mnuEditItem;
  Menu mnuMode;
  ControlArray<Menu> mnuModeItem;
  std::optional<Menu> mnuLine;

 protected:
  GridDialogForm(std::string name, const MenuBar& bar);
  // The menus the grid editor drives, with the dialog's add-row button (may
  // be null).
  TableGridMenus EditorMenus(CommandButton* addRow);
};

}  // namespace zelk::forms

#pragma once
// "材料特性データ編集": the material catalogue in a grid. Editing mode (0) takes
// the rows back into the catalogue file; reference mode (1) shows a tick
// column and appends the ticked materials, in the model's units, to the
// material grid of the data table.
#include <cstdint>
#include <memory>

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/GridDialogForm.h"
#include "platform/forms/TableGridEditor.h"

namespace zelk::catalog {

class FrmZlkMaterial : public forms::GridDialogForm {
 public:
  FrmZlkMaterial();

  forms::FlexGrid msgTable{*this, "msgTable"};
  forms::TextBox txtEdit{*this, "txtEdit"};
  forms::CommandButton cmdAddLine{*this, "cmdAddLine"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCansel{*this, "cmdCansel"};

  forms::TableGridEditor Editor;

  void cmdOK_Click();
  void cmdCansel_Click();
  void msgTable_Click();
};

FrmZlkMaterial& frmZLK_MATERIAL();
bool frmZLK_MATERIALLoaded();

// Fills and lays out the dialog for DatabaseMode from the material table.
void MaterialDbGridFill();
// Takes the grid back into the table (editing) or into the rows' ticks.
void MaterialDbGridStore();
// Appends the ticked materials to the data table's material grid.
void MaterialDbCopyToTable();

// Opens the material catalogue: `mode` 0 to edit it, 1 to pick entries for
// the data table; reads the file, fills the grid, shows it modally.
void MaterialCatalogueOpen(int16_t mode);

}  // namespace zelk::catalog

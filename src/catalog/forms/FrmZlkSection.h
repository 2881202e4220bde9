#pragma once
// "断面性能データ編集": the steel section catalogue, one shape per tab. Editing
// mode (0) takes the user shapes 10 and 11 back into the catalogue file (the
// standard shapes 1 to 9 are shown read-only); reference mode (1) shows a
// tick column on every tab and appends the ticked sections of all tabs, in
// the model's units, to the section grid of the data table.
#include <cstdint>

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/GridDialogForm.h"
#include "platform/forms/TableGridEditor.h"

namespace zelk::catalog {

class FrmZlkSection : public forms::GridDialogForm {
 public:
  FrmZlkSection();

  forms::TabStrip TabStrip1{*this, "TabStrip1"};
  forms::FlexGrid msgTable{*this, "msgTable"};
  forms::TextBox txtEdit{*this, "txtEdit"};
  forms::CommandButton cmdAddLine{*this, "cmdAddLine"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCansel{*this, "cmdCansel"};

  forms::TableGridEditor Editor;

  // The shape (1..11) whose rows the grid holds.
  int32_t CurrentShape = 1;
  // Set while a refused tab change puts the shown shape's tab back.
  bool TabReverting = false;

  void Form_Activate();
  void TabStrip1_Click();
  void cmdOK_Click();
  void cmdCansel_Click();
  void msgTable_Click();
};

FrmZlkSection& frmZLK_SECTION();

// Fills and lays out the dialog with the shape of the selected tab.
void SectionDbGridFill();
// Takes the grid back into shape `shape`: its rows (editing, user shapes
// only) or its rows' ticks (reference).
void SectionDbGridStore(int32_t& shape);
// Appends the ticked sections of every shape to the data table's section grid.
void SectionDbCopyToTable();

// Opens the section catalogue (mode 0 editing, 1 reference), as
// MaterialCatalogueOpen.
void SectionCatalogueOpen(int16_t mode);

}  // namespace zelk::catalog

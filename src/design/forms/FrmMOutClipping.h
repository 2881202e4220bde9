#pragma once
// "出力指定": the two member lists of the check-ratio plot - the members
// whose bending ratios are drawn (grid 0) and those whose shear ratios are
// drawn (grid 1). The lists live in the grids of the loaded dialog; OK and
// Cancel only hide it, Cancel putting back what the grids designated when it
// was shown.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/GridDialogForm.h"
#include "platform/forms/TableGridEditor.h"

namespace zelk::design {

class FrmMOutClipping : public forms::GridDialogForm {
 public:
  FrmMOutClipping();

  forms::Frame fraBending{*this, "fraBending"};
  forms::Frame fraShear{*this, "fraShear"};
  forms::ControlArray<forms::FlexGrid> msgTable;
  forms::ControlArray<forms::TextBox> txtEdit;
  forms::ControlArray<forms::CommandButton> cmdClear;
  forms::CommandButton cmdAddLine{*this, "cmdAddLine"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCansel{*this, "cmdCansel"};

  // The grid the cell editor, the menus, the grid keys and "行追加" act on.
  int16_t CurrentGrid = 0;

  void cmdOK_Click();
  void cmdCansel_Click();
  void cmdClear_Click(int index);
  void cmdAddLine_Click();
  void mnuEditItem_Click(int index);
  void mnuModeItem_Click(int index);

  // The member numbers grid `index` designates, in reading order (a cell
  // whose number is not 0, rounded; full-width digits read as digits).
  std::vector<int32_t> Designated(int index) const;

 private:
  void Form_Load();
  void Form_Activate();
  bool CellsAccepted();

  std::array<std::unique_ptr<forms::TableGridEditor>, 2> editors_;
  std::array<std::vector<int32_t>, 2> snapshot_;
};

FrmMOutClipping& frmMOutClipping();

// The bending (index 0) or shear (1) list of the plot, read from the dialog's
// grid (loaded hidden when it is not loaded yet).
std::vector<int32_t> OutputClipListRead(int index);

}  // namespace zelk::design

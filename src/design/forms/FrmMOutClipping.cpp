/*
 * Keeps two lists of member numbers in a pair of editable grids and hands them out as plain
 * numbers. The grids themselves are the store: hiding the dialog leaves their cells in place, and
 * readers collect the numbers anew on each call. Activation takes a snapshot of both lists, which
 * Cancel writes back, while OK hides the dialog once every cell is accepted. CurrentGrid tells the
 * shared menus and the add-row button which of the two editors to act on.
 */
#include "design/forms/FrmMOutClipping.h"

#include <string>

#include "catalog/CatalogTables.h"
#include "design/forms/DesignFormText.h"
#include "model/NumberEntry.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

forms::FormSlot<FrmMOutClipping> slot;

constexpr int kColumns = 5;

// Passed as a function to GridInHandWire rather than as a value, so the mode can be asked when a
// grid is used, not just at construction.
bool ReferenceMode() { return catalog::DatabaseMode == 1; }

}  // namespace

FrmMOutClipping& frmMOutClipping() { return slot(); }

// Works on the current cells, including edits not yet confirmed if the dialog is open.
std::vector<int32_t> OutputClipListRead(int index) { return frmMOutClipping().Designated(index); }

FrmMOutClipping::FrmMOutClipping() : GridDialogForm("frmMOutClipping", {}) {
  SetCaption("出力指定");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(9240, 5400);
  fraBending.SetCaption("Ｍの検定値を表示する部材");
  fraBending.Move(120, 120, 4440, 4440);
  fraShear.SetCaption("Ｑの検定値を表示する部材");
  fraShear.Move(4680, 120, 4440, 4440);
  forms::Frame* frames[2] = {&fraBending, &fraShear};
  // Index 0 is bending and 1 shear throughout: grids, editors, snapshots and the index callers
  // pass all share it.
  for (int i = 0; i < 2; ++i) {
    forms::FlexGrid& grid = msgTable.Add(*this, "msgTable", i, frames[i]);
    grid.Move(120, 300, 4200, 3480);
    forms::TextBox& editor = txtEdit.Add(*this, "txtEdit", i, frames[i]);
    forms::CommandButton& clear = cmdClear.Add(*this, "cmdClear", i, frames[i]);
    clear.SetCaption("クリア");
    clear.Move(3120, 3900, 1200, 390);
    // The index is captured by value, since the loop variable is gone by the time the button is
    // clicked.
    clear.Click = [this, i] { cmdClear_Click(i); };
    forms::TableGridMenus menus;
    menus.mnuEdit = &mnuEdit;  // the pop-up on the right button
    // The editor is given the grid and text box added just above, so it is built after them. It
    // gets the edit menu but not the mode menu, whose clicks this form passes to both editors
    // itself.
    editors_[static_cast<std::size_t>(i)] = std::make_unique<forms::TableGridEditor>(*this, grid, editor, menus);
    // The grid in hand follows the focus, a double click and a scroll; in
    // reference mode no cell is edited or cleared.
    const auto current = [this, i] { CurrentGrid = static_cast<int16_t>(i); };
    forms::GridInHandWire(grid, current, ReferenceMode);
  }
  // The item indexes may have gaps, so each one is tested before it is wired.
  for (int i = mnuEditItem.LBound(); i <= mnuEditItem.UBound(); ++i)
    if (mnuEditItem.Exists(i)) mnuEditItem[i].Click = [this, i] { mnuEditItem_Click(i); };
  for (int i = mnuModeItem.LBound(); i <= mnuModeItem.UBound(); ++i)
    if (mnuModeItem.Exists(i)) mnuModeItem[i].Click = [this, i] { mnuModeItem_Click(i); };
  cmdAddLine.SetCaption("行追加");
  cmdAddLine.Move(120, 4800, 1320, 390);
  cmdOK.SetCaption("ＯＫ");
  cmdOK.Move(5880, 4800, 1440, 390);
  cmdCansel.SetCaption("ｷｬﾝｾﾙ");
  cmdCansel.Move(7560, 4800, 1440, 390);
  cmdAddLine.Click = [this] { cmdAddLine_Click(); };
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdCansel.Click = [this] { cmdCansel_Click(); };
  CloseBoxButton = &cmdCansel;
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

void FrmMOutClipping::Form_Load() {
  // This limit and the column lengths below belong to the forms library, not to this dialog, so
  // loading sets them for its own grids.
  forms::GridRowLimit = 3001;
  for (int i = 0; i < 2; ++i) {
    forms::FlexGrid& grid = msgTable[i];
    grid.SetRows(5);
    grid.SetFixedRows(0);
    grid.SetCols(kColumns);
    grid.SetFixedCols(0);
    for (int c = 0; c < kColumns; ++c) grid.SetColWidth(c, 10 * TextWidth("W"));
    grid.SetRow(0);
    grid.SetCol(0);
    grid.SetRowSel(0);
    grid.SetColSel(0);
  }
  // A cell takes as many bytes as "W"s fit into its width.
  for (int c = 0; c < kColumns; ++c) forms::GridColumnMaxLength[static_cast<std::size_t>(c)] = 10;
  mnuEdit.SetEnabled(true);
  mnuMode.SetEnabled(true);
  // Puts both editors and the check marks into mode 1, so they start in agreement.
  mnuModeItem_Click(1);
}

// Walks row by row and left to right, skipping blank and zero cells. Cells 12, blank, 7 give the
// list 12, 7, so the position of a number in its grid is not kept.
std::vector<int32_t> FrmMOutClipping::Designated(int index) const {
  std::vector<int32_t> numbers;
  const forms::FlexGrid& grid = msgTable[index];
  for (int r = 0; r < grid.Rows(); ++r)
    for (int c = 0; c < kColumns && c < grid.Cols(); ++c) {
      const std::string text = vb::Narrow(grid.TextMatrix(r, c));
      if (vb::Val(text) != 0) numbers.push_back(WholeOf(text));
    }
  return numbers;
}

// This snapshot is what Cancel returns to, so it has to be taken before the user edits.
void FrmMOutClipping::Form_Activate() {
  // Each grid keeps its own snapshot, whatever its size and sign.
  for (int i = 0; i < 2; ++i) snapshot_[static_cast<std::size_t>(i)] = Designated(i);
}

// A cell holds a member number or nothing: one that holds a letter is
// refused naming its list and cell, and the dialog stays open on it.
bool FrmMOutClipping::CellsAccepted() {
  const char* lists[2] = {"Ｍの検定値を表示する部材", "Ｑの検定値を表示する部材"};
  for (int i = 0; i < 2; ++i) {
    forms::FlexGrid& grid = msgTable[i];
    for (int r = 0; r < grid.Rows(); ++r)
      for (int c = 0; c < kColumns && c < grid.Cols(); ++c) {
        // A member number under the rule of the member numbers the data
        // file holds: 1E400 or a letter names no member.
        const model::NumberEntry e = model::NumberEntryJudge(grid.TextMatrix(r, c), model::Whole32Number);
        if (e.Taken()) continue;
        // Moves both the grid in hand and its selection to the refused cell, so the menus act on
        // the cell the message names.
        CurrentGrid = static_cast<int16_t>(i);
        grid.SetRow(r);
        grid.SetCol(c);
        grid.SetRowSel(r);
        grid.SetColSel(c);
        // Rows are counted from 1 in the message, hence r + 1.
        platform::MsgBox(std::string(lists[i]) + "：" + model::CellRefusal(r + 1, c, e.fault),
                         platform::vbOKOnly + platform::vbExclamation);
        return false;
      }
  }
  return true;
}

void FrmMOutClipping::cmdOK_Click() {
  if (CellsAccepted()) Hide();
}

// Blanks every cell first, so numbers typed since activation cannot survive beside the restored
// ones. The snapshot is then laid out without gaps, five to a row: the seventh number (at = 6)
// goes to row 1, column 1. Rows are added when the list needs them, and surplus rows stay, empty.
void FrmMOutClipping::cmdCansel_Click() {
  Hide();
  for (int i = 0; i < 2; ++i) {
    forms::FlexGrid& grid = msgTable[i];
    for (int r = 0; r < grid.Rows(); ++r)
      for (int c = 0; c < grid.Cols(); ++c) grid.SetTextMatrix(r, c, "");
    int at = 0;
    for (int32_t number : snapshot_[static_cast<std::size_t>(i)]) {
      const int row = at / kColumns;
      if (row >= grid.Rows()) grid.SetRows(row + 1);
      grid.SetTextMatrix(row, at % kColumns, std::to_string(number));
      ++at;
    }
  }
}

// Empties the cells but leaves the snapshot alone, so Cancel still brings the numbers back.
void FrmMOutClipping::cmdClear_Click(int index) {
  forms::FlexGrid& grid = msgTable[index];
  CurrentGrid = static_cast<int16_t>(index);
  grid.SetFocus();
  if (grid.Rows() == 1) grid.SetRows(2);
  grid.SetRow(0);
  grid.SetCol(0);
  grid.SetRowSel(0);
  grid.SetColSel(0);
  for (int r = 0; r < grid.Rows(); ++r)
    for (int c = 0; c < grid.Cols(); ++c) grid.SetTextMatrix(r, c, "");
}

// Takes the same path as the menu command, so the row goes to the grid in hand.
void FrmMOutClipping::cmdAddLine_Click() { mnuEditItem_Click(forms::GridAddRows); }

void FrmMOutClipping::mnuEditItem_Click(int index) {
  // A CurrentGrid other than 1 falls back to editor 0, which keeps the index inside the array.
  editors_[static_cast<std::size_t>(CurrentGrid == 1 ? 1 : 0)]->mnuEditItem_Click(index);
}

// The mode is common to both grids, so both editors change together and exactly one of the two
// marks is set: item 0 for index 0, item 1 for any other index.
void FrmMOutClipping::mnuModeItem_Click(int index) {
  for (auto& editor : editors_) editor->mnuModeItem_Click(index);
  if (mnuModeItem.Exists(0)) mnuModeItem[0].SetChecked(index == 0);
  if (mnuModeItem.Exists(1)) mnuModeItem[1].SetChecked(index != 0);
}

}  // namespace zelk::design

#pragma once
// The data table dialog "表形式によるデータの編集": every model table viewed
// and edited as a spreadsheet. A fill routine chosen by TableKind fills the
// grid before the dialog shows; "データ更新" (ＯＫ) checks the whole grid and
// dispatches to the store of the kind, "放棄終了" (ｷｬﾝｾﾙ) leaves the model alone.
#include <cstdint>
#include <string>

#include "platform/forms/GridDialogForm.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/TableGridEditor.h"

namespace zelk::tables {

class FrmDataTable : public forms::GridDialogForm {
 public:
  FrmDataTable();
  ~FrmDataTable() override;

  forms::FlexGrid msgTable{*this, "msgTable"};
  forms::TextBox txtEdit{*this, "txtEdit"};
  forms::CommandButton cmdDB{*this, "cmdDB"};
  forms::CommandButton cmdAddLine{*this, "cmdAddLine"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCansel{*this, "cmdCansel"};

  forms::TableGridEditor Editor;

  // "放棄終了" (0) and "データ更新" (2).
  void mnuFileItem_Click(int index);
  // The help page of the table kind shown ("" for none).
  static std::string HelpPageOfKind(int32_t kind);

  // Column unit and row height of the last fill (twips).
  int32_t ColumnUnit = 0;
  int32_t RowHeightTwips = 0;

 private:
  void Form_Activate();
  void cmdDB_Click();
  void LeaveCellRowHeader();
  void RowsAligned(int fromRow);
};

FrmDataTable& frmDataTable();
bool frmDataTableLoaded();

// Fills the dialog for TableKind (laid out, not shown). A kind without a
// table of its own runs only the frame.
void DataTableFill();
// Writes the grid back into the model tables for TableKind. A store whose
// check refuses the grid shows its message, makes the offending cell current
// and sets OperationCancelled to 2: nothing is stored and the dialog stays
// open with the user's grid. Otherwise the dialog is unloaded and the model
// and the view are refreshed.
void DataTableStore();

// The data menus' openers: TableKind set, the table filled and shown modally.
// `pendingFirst`: the main data-table menu first runs the pending deletions
// and sets its check marks.
void DataTableOpen(int32_t kind, bool pendingFirst);

// The message of a table of the current load definition opened while there
// is none (the table is not opened).
inline constexpr const char* NoLoadDefinitionMessage = "荷重定義がありません。";

// The CMQ table of the current load definition opened from the member
// dialog: the first row of member `memberNo` current and at the top (else the
// last data row, row 1 when there is none); shown modally.
void CmqTableOpenAtMember(int32_t memberNo);

// The section table opened from an element dialog's "断面記号" button: the
// row of `symbol` (row 1 when it names no section) current and at the top,
// column 0 current; shown modally.
void SectionTableOpenAt(const std::string& symbol);

// The catalogue reference of "DB参照" (material and section tables), through
// DataTableHooks.CatalogueReference.
void DataTableCatalogueReference(int32_t kind);

}  // namespace zelk::tables

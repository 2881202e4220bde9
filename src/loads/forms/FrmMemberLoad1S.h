#pragma once
// The member-load editor "部材荷重の編集": the loads of one member (or, in a
// batch, the loads to give every member of a selection) as rows of a grid,
// read from and written back to the member-load exchange file; and, captioned
// "展開部材荷重閲覧", a read-only view of what the floor-load expansion put
// on a member. It never touches the model tables itself.
#include <cstdint>
#include <string>

#include "loads/MemberLoadRows.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/GridDialogForm.h"
#include "platform/forms/TableGridEditor.h"

namespace zelk::loads {

inline constexpr const char* NoLoadDefinitionMessage = "荷重定義がありません。";

class FrmMemberLoad1S : public forms::GridDialogForm {
 public:
  FrmMemberLoad1S();

  forms::Label lblNo{*this, "lblNo"};
  forms::Label lblLength{*this, "lblLength"};
  forms::FlexGrid msgTable{*this, "msgTable"};
  forms::TextBox txtEdit{*this, "txtEdit"};
  forms::CommandButton Command1{*this, "Command1"};  // "更新＆終了" / "修正＆終了"
  forms::CommandButton Command2{*this, "Command2"};  // "キャンセル"
  forms::CommandButton Command3{*this, "Command3"};  // "行追加"
  forms::CommandButton Command4{*this, "Command4"};  // "修正＆他部材選択"

  forms::TableGridEditor Editor;

  void LoadMyTable();
  // What a save reads of the dialog, once: the member of the file last
  // loaded and the grid's rows with anything in them, as typed.
  MemberLoadRequest Request() const;
  // Writes the grid to the exchange file with state 1; false (nothing
  // written, the offending row named) when a row is refused or the file
  // cannot be written.
  bool SaveMyTable();
  void Change_abcd(int row);
  void CMQUnitLoadRef(int row, int mode);

  void Command1_Click();
  void Command2_Click();
  void Command4_Click();

  // The header of the file last loaded.
  int32_t MemberNo = 0;
  double MemberLength = 0;
  double ReservedLength = 0;

 private:
  bool BatchMode() const { return !(MemberNo >= 0 && MemberLength >= 0); }
  void GridClear();
  void BatchCaptionsReset();
  void Leave();
};

FrmMemberLoad1S& frmMemberLoad1S();

// The loads of the first selected frame member in the current definition,
// edited in the dialog and put back (fromMemberDialog 1 from the member
// dialog's button, 0 from a double click on the view).
void MemberLoadEdit(int32_t fromMemberDialog);
// The floor-load expansion's loads of the first selected member, shown.
void ExpandedLoadBrowse();
// The saved rows of the exchange file given to every selected frame member.
void MemberLoadReadBack();
// Joins the dialog to the pick registry.
void MemberLoadEditorRegister();

}  // namespace zelk::loads

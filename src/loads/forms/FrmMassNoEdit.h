#pragma once
// "震度ｸﾞﾙｰﾌﾟ番号修正": the seismic group number given to the nodes of a
// window selection. It is shown when the selection the load-generation edit
// menu started is complete; "修正＆他節点選択" applies the number and starts
// the next selection with the dialog kept, hidden, for it.
#include "platform/forms/Form.h"

namespace zelk::loads {

// A group number the group table cannot hold (wording ours).
inline constexpr const char* MassGroupNumberRefusedMessage = "震度ｸﾞﾙｰﾌﾟ番号は0から1000の範囲で入力して下さい。";
inline constexpr const char* MassGroupNotNumberMessage = "震度ｸﾞﾙｰﾌﾟ番号には数値を入力して下さい。";

class FrmMassNoEdit : public forms::Form {
 public:
  FrmMassNoEdit();

  forms::ListBox lstNodeNo{*this, "lstNodeNo"};
  forms::Label Label1{*this, "Label1"};
  forms::TextBox txtModifyNo{*this, "txtModifyNo"};
  forms::Label Label2{*this, "Label2"};
  // The order of the groups: the seismic step counts the storeys from group 1 upwards.
  forms::Label Label3{*this, "Label3"};
  forms::CommandButton Command3{*this, "Command3"};  // "修正＆他節点選択"
  forms::CommandButton Command2{*this, "Command2"};  // "修正＆終了"
  forms::CommandButton Command1{*this, "Command1"};  // "ｷｬﾝｾﾙ"

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

 private:
  // Refuses a number outside the group table (message, nothing changed), or
  // gives it to the selected nodes; the selection is cleared either way only
  // after an assignment. Returns false when refused.
  bool Assign();
};

FrmMassNoEdit& frmMassNoEdit();

}  // namespace zelk::loads

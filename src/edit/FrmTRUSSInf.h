#pragma once
// The truss dialog "トラス部材情報修正" / "トラス部材追加": adds trusses by
// typing them or by picking their two end nodes pair after pair, takes the
// properties of a picked truss as a template, and changes one picked truss.
// Hidden, never unloaded, at its end: its entries keep their texts.
#include <cstdint>

#include "platform/forms/Form.h"

namespace zelk::edit {

class FrmTRUSSInf : public forms::Form {
 public:
  FrmTRUSSInf();

  forms::Label lblMemberNo{*this, "lblMemberNo"};
  forms::TextBox txtMemberNo{*this, "txtMemberNo"};
  forms::Label lblmj{*this, "lblmj"};
  forms::TextBox txtmj{*this, "txtmj"};
  forms::Label lblmk{*this, "lblmk"};
  forms::TextBox txtmk{*this, "txtmk"};
  forms::CommandButton Command7{*this, "Command7"};  // "断面記号"
  forms::TextBox txtmty{*this, "txtmty"};
  forms::Label lblLengthCaption{*this, "lblLengthCaption"};
  forms::Label lblLength{*this, "lblLength"};
  forms::ControlArray<forms::OptionButton> optnT;  // 0 "通常材", 1 "引張材"
  forms::Label lblDIL{*this, "lblDIL"};
  forms::TextBox txtDIL{*this, "txtDIL"};
  forms::Label lblDJL{*this, "lblDJL"};
  forms::TextBox txtDJL{*this, "txtDJL"};
  forms::Label lblSDTY{*this, "lblSDTY"};
  forms::TextBox txtSDTY{*this, "txtSDTY"};
  forms::Label lblBK1{*this, "lblBK1"};
  forms::TextBox txtBK1{*this, "txtBK1"};
  forms::Label lblBK2{*this, "lblBK2"};
  forms::TextBox txtBK2{*this, "txtBK2"};
  forms::CommandButton Command6{*this, "Command6"};  // "部材追加"
  forms::CommandButton Command4{*this, "Command4"};  // "２節点指示＆追加"
  forms::CommandButton Command8{*this, "Command8"};  // "参照"
  forms::CommandButton Command1{*this, "Command1"};  // "修正＆終了" / "追加＆終了"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"
  // The section symbol typed before the section table was opened. Not shown.
  forms::Label lblmty{*this, "lblmty"};

  void myInputCheck();
  void myEnabledTrue();
  // Every entry, the kind and the two picking buttons usable or not.
  void EntriesEnable(bool enabled);
  void myMemberAdd();
  void myEndRoutine();
  // The state the Add menu's "トラス" opens the dialog in.
  void AddModeSet();
  // The dialog's own pick ended by Esc (see FrmMemberInf::PickEscaped).
  void PickEscaped();

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command4_Click();
  void Command6_Click();
  void Command7_Click();
  void Command8_Click();

 private:
  void Form_KeyDown(int& keyCode, int shift);
};

FrmTRUSSInf& frmTRUSSInf();
bool frmTRUSSInfLoaded();

// Appends a truss from the entries (its identifier then in
// SelectedElementList). OperationCancelled 1 when an end-node box holds no
// number (no message) or after a refusal message; 0 when appended.
void TrussAdd();
// The last truss row drawn in red with its number, when both end-node boxes
// hold numbers.
void NewTrussDraw();
// MaxTrussNumber + 1 into txtMemberNo.
void NextTrussNoSet();
// The entries from the truss named in txtMemberNo, when it is displayed.
void TrussDialogFill();
// The entries into the truss at element 1 of SelectedElementList.
// OperationCancelled 1 after a refusal (txtMemberNo then shows the old number
// for a refused number), 0 otherwise.
void TrussModify();

}  // namespace zelk::edit

#pragma once
// The wall dialog "壁エレメント部材情報修正" / "壁エレメント部材追加": adds
// four-node walls by typing them or by picking their corners four at a time,
// and changes one picked wall. Its stiffness is given by a thickness, a
// section symbol or direct values; the four property captions follow the
// choice. Hidden, never unloaded, at its end.
#include <cstdint>

#include "platform/forms/Form.h"

namespace zelk::edit {

class FrmWallElementInf : public forms::Form {
 public:
  FrmWallElementInf();

  forms::Label lblmNo{*this, "lblmNo"};
  forms::TextBox txtmNo{*this, "txtmNo"};
  forms::Label lblMAT{*this, "lblMAT"};
  forms::TextBox txtMAT{*this, "txtMAT"};
  forms::ControlArray<forms::Label> lblNo;    // 1..4 "左下節点" .. "右上節点"
  forms::ControlArray<forms::TextBox> txtNo;  // corners 1..4
  forms::ControlArray<forms::Label> lblCorner;  // the corner sketch "1".."4"
  forms::Frame fraMethod{*this, "fraMethod"};
  forms::ControlArray<forms::OptionButton> optk;  // 0 "壁厚", 1 "断面記号", 2 "直接入力"
  forms::Label lblP1{*this, "lblP1"};
  forms::TextBox txtP1{*this, "txtP1"};
  forms::Label lblP2{*this, "lblP2"};
  forms::TextBox txtP2{*this, "txtP2"};
  forms::Label lblP3{*this, "lblP3"};
  forms::TextBox txtP3{*this, "txtP3"};
  forms::Label lblP4{*this, "lblP4"};
  forms::TextBox txtP4{*this, "txtP4"};
  forms::CommandButton Command3{*this, "Command3"};  // "部材追加"
  forms::CommandButton Command4{*this, "Command4"};  // "４節点指示＆追加"
  forms::CommandButton Command1{*this, "Command1"};  // "修正＆終了" / "追加＆終了"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void myInputCheck();
  void myEnabledTrue();
  void myMemberAdd();
  void myEndRoutine();
  // The state the Add menu's "壁エレメント" opens the dialog in.
  void AddModeSet();
  // The dialog's own pick ended by Esc (see FrmMemberInf::PickEscaped).
  void PickEscaped();

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  // The property captions for method i (0 thickness, 1 section, 2 direct).
  void optk_Click(int index);
  // The entries that only a typed wall uses, enabled or not.
  void EntriesEnable(bool enabled);

 private:
  void Form_KeyDown(int& keyCode, int shift);
};

FrmWallElementInf& frmWallElementInf();
bool frmWallElementInfLoaded();

// Appends a wall from the entries (its identifier then in
// SelectedElementList). OperationCancelled 1 when a corner box holds no
// number (no message) or after a refusal message; 0 when appended.
void WallAdd();
// The last wall row drawn in red with its number, when its four corner boxes
// hold numbers.
void NewWallDraw();
// MaxWallNumber + 1 into txtmNo.
void NextWallNoSet();
// The entries from the wall named in txtmNo, when it is displayed.
void WallDialogFill();
// The entries into the wall at element 1 of SelectedElementList.
void WallModify();

}  // namespace zelk::edit

#pragma once
// The two small dialogs that choose how loads are drawn: "節点荷重" (which
// nodal-load components, load marks, several loads in one direction summed or
// side by side) and "部材荷重表示条件設定" (member-load shapes hatched on the
// screen and on the printer). Both only store their choices; the display-items
// dialog that opens them redraws the view.
#include "platform/forms/Form.h"

namespace zelk::loads {

class FrmNodeLoad : public forms::Form {
 public:
  FrmNodeLoad();

  forms::Frame fraPreset{*this, "fraPreset"};     // "一般メニュー"
  forms::ControlArray<forms::OptionButton> optR;  // 0 X,Y,Z  1 MX,MY,MZ  2 all  3 cleared
  forms::Frame fraDetail{*this, "fraDetail"};     // "詳細設定"
  forms::ControlArray<forms::CheckBox> chkR;      // X, Y, Z, MX, MY, MZ
  forms::Frame fraMark{*this, "fraMark"};         // "荷重マーク"
  forms::ControlArray<forms::OptionButton> optDispMark;
  forms::Frame fraSum{*this, "fraSum"};           // "同一方向複数荷重"
  forms::ControlArray<forms::OptionButton> optDispSum;
  forms::CommandButton Command1{*this, "Command1"};  // "OK"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  // The six check boxes set from the chosen preset (all clear for "クリアー").
  void chkNodeLoad();

 private:
  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
};

FrmNodeLoad& frmNodeLoad();

class FrmMemberLoadCondition : public forms::Form {
 public:
  FrmMemberLoadCondition();

  forms::CheckBox chkMemberLoadHachiDisp{*this, "chkMemberLoadHachiDisp"};
  forms::CheckBox chkMemberLoadHachiPrinter{*this, "chkMemberLoadHachiPrinter"};
  forms::CommandButton Command1{*this, "Command1"};  // "ＯＫ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

 private:
  void Form_Load();
  void Command1_Click();
  void Command2_Click();
};

FrmMemberLoadCondition& frmMemberLoadCondition();

// Both dialogs in the dialog registry under their form names, so the
// display-items dialog opens them by name.
void LoadDisplayOptionsRegister();

}  // namespace zelk::loads

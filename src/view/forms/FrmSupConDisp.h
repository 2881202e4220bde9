#pragma once
// The support display dialog "支点表示条件": whether the origin mark, the
// boundary codes and the spring or forced-displacement values are drawn with
// the supports. OK stores the three flags; cancel keeps them.
#include "platform/forms/Form.h"

namespace zelk::view {

class FrmSupConDisp : public forms::Form {
 public:
  FrmSupConDisp();

  forms::CheckBox chkSupG0{*this, "chkSupG0"};
  forms::CheckBox chkSup01{*this, "chkSup01"};
  forms::CheckBox chkSupValue{*this, "chkSupValue"};
  forms::CommandButton Command2{*this, "Command2"};  // "ＯＫ"
  forms::CommandButton Command1{*this, "Command1"};  // "ｷｬﾝｾﾙ"

  void Form_Activate();
  void Command2_Click();
  void Command1_Click();
};

FrmSupConDisp& frmSupConDisp();

}  // namespace zelk::view

#pragma once
// The chooser "荷重定義指示" / "解析ケース指示": in the model display it makes a
// load definition current, in the result display it chooses the analysis case
// whose results are shown (no load definition is current then).
#include "platform/forms/Form.h"

namespace zelk::loads {

class FrmLoadCaseSelect : public forms::Form {
 public:
  FrmLoadCaseSelect();

  forms::ComboBox cmbLoadCase{*this, "cmbLoadCase"};
  forms::CommandButton Command2{*this, "Command2"};  // "ＯＫ"
  forms::CommandButton Command1{*this, "Command1"};  // "ｷｬﾝｾﾙ"

 private:
  void Form_Activate();
  void Command2_Click();
  void Command1_Click();
};

FrmLoadCaseSelect& frmLoadCaseSelect();

}  // namespace zelk::loads

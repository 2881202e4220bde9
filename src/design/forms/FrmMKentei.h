#pragma once
// "検定値の図化": which check ratios are plotted over the model (load case,
// bending and shear), only the designated members or all, the warning level
// and the number format; OK switches the check-ratio plot on.
#include <functional>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace zelk::design {

// On OK: reads the check-ratio file of the current data file into the
// plotted ratios; installed by the result diagrams. Without it nothing is
// read.
inline std::function<void()> CheckRatioFileRead;

class FrmMKentei : public forms::Form {
 public:
  FrmMKentei();

  forms::Frame fraCase{*this, "fraCase"};
  forms::ControlArray<forms::OptionButton> optMLD;
  forms::Frame fraItems{*this, "fraItems"};
  forms::CheckBox chkM{*this, "chkM", &fraItems};
  forms::CheckBox chkQ{*this, "chkQ", &fraItems};
  forms::Frame fraMembers{*this, "fraMembers"};
  forms::CheckBox chkDesignation{*this, "chkDesignation", &fraMembers};
  forms::CommandButton Command1{*this, "Command1", &fraMembers};  // "部材指定"
  forms::Frame fraWarning{*this, "fraWarning"};
  forms::TextBox txtWarningLevel{*this, "txtWarningLevel", &fraWarning};
  forms::Frame fraFormat{*this, "fraFormat"};
  forms::TextBox txtLINT{*this, "txtLINT", &fraFormat};
  forms::Label Label1{*this, "Label1", &fraFormat};
  forms::TextBox txtLFRT{*this, "txtLFRT", &fraFormat};
  forms::UpDown UpDown1{*this, "UpDown1", &fraFormat};
  forms::UpDown UpDown2{*this, "UpDown2", &fraFormat};
  forms::CommandButton Command2{*this, "Command2"};  // "ＯＫ"
  forms::CommandButton Command3{*this, "Command3"};  // "ｷｬﾝｾﾙ"

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

 private:
  void Form_Load();
  void Form_Activate();
};

FrmMKentei& frmMKentei();

}  // namespace zelk::design

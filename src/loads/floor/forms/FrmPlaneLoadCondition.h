#pragma once
// "面荷重表示条件": how floor loads are drawn (filled, translucent or not
// coloured, in which colour) and what their label shows. It only stores the
// choices; the display-items dialog that opens it redraws the view.
#include "platform/forms/Form.h"

namespace zelk::loads {

class FrmPlaneLoadCondition : public forms::Form {
 public:
  FrmPlaneLoadCondition();

  forms::Frame Frame1{*this, "Frame1"};  // "面表示形式"
  forms::ControlArray<forms::OptionButton> optPlaneLoadDraw;  // 0 filled, 1 translucent, 2 not coloured
  forms::CommandButton Command3{*this, "Command3", &Frame1};  // "Color"
  forms::Label lblColor{*this, "lblColor", &Frame1};
  forms::Frame Frame2{*this, "Frame2"};
  forms::CheckBox chkPlaneLoadNo{*this, "chkPlaneLoadNo", &Frame2};
  forms::CheckBox chkPlaneLoadULTY{*this, "chkPlaneLoadULTY", &Frame2};
  forms::CheckBox chkPlaneLoadULTYB{*this, "chkPlaneLoadULTYB", &Frame2};
  forms::CommandButton Command2{*this, "Command2"};  // "ＯＫ"
  forms::CommandButton Command1{*this, "Command1"};  // "ｷｬﾝｾﾙ"
  forms::CommonDialog CommonDialog1{*this, "CommonDialog1"};

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
};

FrmPlaneLoadCondition& frmPlaneLoadCondition();

}  // namespace zelk::loads

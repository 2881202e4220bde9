#pragma once
// The display-items dialog "表示項目": which labels are written on the model,
// which marks and loads are drawn, which member kinds are shown, and the
// names of the four member categories. OK builds the list of label passes,
// stores every flag and redraws the current window.
#include "platform/forms/Form.h"

namespace zelk::view {

class FrmDispTerm2 : public forms::Form {
 public:
  FrmDispTerm2();

  forms::Frame Frame1{*this, "Frame1"};
  forms::CheckBox chknodedisp{*this, "chknodedisp", &Frame1};
  forms::CheckBox chkMemDisp{*this, "chkMemDisp", &Frame1};
  forms::CheckBox chkMemMark{*this, "chkMemMark", &Frame1};
  forms::CheckBox chkMemRigid{*this, "chkMemRigid", &Frame1};
  forms::CheckBox chkMemComment{*this, "chkMemComment", &Frame1};
  forms::CheckBox chkCMQLoad{*this, "chkCMQLoad", &Frame1};
  forms::CheckBox chkNodeLoad{*this, "chkNodeLoad", &Frame1};
  forms::CommandButton Command3{*this, "Command3", &Frame1};  // "表示条件"
  forms::CheckBox chkMemLoad{*this, "chkMemLoad", &Frame1};
  forms::CommandButton Command4{*this, "Command4", &Frame1};  // "表示条件"
  forms::CheckBox chkPlaneLoad{*this, "chkPlaneLoad", &Frame1};
  forms::CommandButton Command5{*this, "Command5", &Frame1};  // "表示条件"
  forms::CheckBox chkNodeLoad2{*this, "chkNodeLoad2", &Frame1};
  forms::CheckBox chkMemLoad2{*this, "chkMemLoad2", &Frame1};
  forms::CheckBox chkNodeTemp{*this, "chkNodeTemp", &Frame1};
  forms::CheckBox chkMassNo{*this, "chkMassNo", &Frame1};
  forms::CheckBox chkWL{*this, "chkWL", &Frame1};
  forms::CheckBox chkWE{*this, "chkWE", &Frame1};
  forms::CheckBox chknodePosition{*this, "chknodePosition", &Frame1};
  forms::CheckBox chkFloatNode{*this, "chkFloatNode", &Frame1};
  forms::CheckBox chkpin{*this, "chkpin", &Frame1};
  forms::CheckBox chkSection{*this, "chkSection", &Frame1};
  forms::CheckBox chkSupCon{*this, "chkSupCon", &Frame1};
  forms::CommandButton Command6{*this, "Command6", &Frame1};  // "表示条件"
  forms::CheckBox chkGlobalXYZ{*this, "chkGlobalXYZ", &Frame1};
  forms::CheckBox chkMemberXYZ{*this, "chkMemberXYZ", &Frame1};
  forms::Frame Frame2{*this, "Frame2"};
  forms::ControlArray<forms::CheckBox> chkmember;
  forms::ControlArray<forms::TextBox> txtMember;
  forms::CommandButton Command1{*this, "Command1"};  // "ＯＫ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Form_Load();
  void txtMember_Validate(int index, bool& cancel);
  void Command1_Click();
  void Command2_Click();
};

FrmDispTerm2& frmDispTerm2();

}  // namespace zelk::view

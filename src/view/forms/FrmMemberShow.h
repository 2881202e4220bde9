#pragma once
// The find dialog "指定部材・節点表示": a frame member, truss or wall by its
// number, frame members and trusses by section symbol, frame members by
// rigid-zone number, or a node by its number, selected and drawn red among
// what is shown. It stays open for the next search.
#include "platform/forms/Form.h"

namespace zelk::view {

class FrmMemberShow : public forms::Form {
 public:
  FrmMemberShow();

  forms::Frame Frame1{*this, "Frame1"};
  forms::ControlArray<forms::OptionButton> optMemberShow;
  forms::Label Label1{*this, "Label1"};
  forms::TextBox txtMemberShow{*this, "txtMemberShow"};
  forms::CommandButton Command1{*this, "Command1"};  // "表示"
  forms::CommandButton Command3{*this, "Command3"};  // "ｷｬﾝｾﾙ"

  void Command1_Click();
  void Command3_Click();
};

FrmMemberShow& frmMemberShow();

// The View menu's "指定部材・節点表示": the work label, the label item put
// back, and the find dialog shown.
void MemberFindOpen();

}  // namespace zelk::view

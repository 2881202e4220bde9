#pragma once
// The nodal-load batch dialog "節点荷重修正": one component of the nodal load
// of the current load definition written into every node of a window
// selection (edit/NodeLoadBatch.h). It applies and stays open for the next
// selection.
#include "edit/NodeLoadBatch.h"
#include "platform/forms/Form.h"

namespace zelk::edit {

class FrmNodeLoadModify : public forms::Form {
 public:
  FrmNodeLoadModify();

  forms::Frame fraDir{*this, "fraDir"};
  forms::ControlArray<forms::OptionButton> optDir;
  forms::Frame fraLoad{*this, "fraLoad"};
  forms::TextBox txtLoad{*this, "txtLoad", &fraLoad};
  forms::CommandButton Command1{*this, "Command1"};  // "マウス選択"
  forms::CommandButton Command2{*this, "Command2"};  // "修正実行"
  forms::CommandButton Command3{*this, "Command3"};  // "終了"

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
};

FrmNodeLoadModify& frmNodeLoadModify();
bool frmNodeLoadModifyLoaded();

// What the user asked: the first direction option set (X when none), the
// value box as typed and the picked nodes, read once for NodeLoadModify.
NodeLoadRequest NodeLoadRequestRead();

}  // namespace zelk::edit

#pragma once
// The nodal-load batch dialog "節点荷重修正": one component of the nodal load
// of the current load definition written into every node of a window
// selection. It applies and stays open for the next selection.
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

// Component k (the first option set, X when none) of txtLoad, as typed, into
// the current definition's load of every selected node, whatever rows
// carried it (a row appended for a node without one); the other components
// stay. A comma in the value, or no
// current load definition, is refused (message shown, OperationCancelled 1).
void NodeLoadModify();

}  // namespace zelk::edit

#pragma once
// The delete dialogs "節点削除" and "部材削除": they list the picked nodes or
// elements and leave them in the pending-deletion lists, so that the deletion
// runs before the next command (or at once with "削除＆他…選択") and an undo
// can still drop it.
#include <cstdint>
#include <string>

#include "platform/forms/Form.h"

namespace zelk::edit {

class FrmNodeDel : public forms::Form {
 public:
  FrmNodeDel();

  forms::ListBox lstNodeNo{*this, "lstNodeNo"};
  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::CommandButton Command1{*this, "Command1"};  // "削除＆終了"
  forms::CommandButton Command3{*this, "Command3"};  // "削除＆他節点選択"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

 private:
  // Steps shared by both delete buttons: the selection becomes pending with
  // the elements that hang on it.
  void PendingFill();
};

class FrmMemberDel : public forms::Form {
 public:
  FrmMemberDel();

  forms::ListBox lstMemberNo{*this, "lstMemberNo"};
  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::CommandButton Command1{*this, "Command1"};  // "削除＆終了"
  forms::CommandButton Command3{*this, "Command3"};  // "削除＆他部材選択"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

 private:
  void PendingFill();
};

FrmNodeDel& frmNodeDel();
FrmMemberDel& frmMemberDel();
bool frmNodeDelLoaded();

// How the element list names an element: a frame member by its number, a
// truss as "T" and a wall as "W" followed by the number with its sign blank
// ("12", "T 5", "W 7").
std::string ElementListText(int32_t id);

}  // namespace zelk::edit

#pragma once
// The equal-displacement and rigid-floor dialog "同一変位・剛床変位データの編集":
// the SAME-MOVE groups, each a representative node with its directions (or
// a rigid floor) and its dependent nodes, which are re-picked in the view
// with a window selection. The representative is marked blue, the displayed
// dependents red, while a group is shown.
#include <cstdint>
#include <string>

#include "platform/forms/Form.h"

namespace zelk::edit {

inline constexpr const char* RepresentativeZeroMessage = "代表節点番号に０は使用できません。";
inline constexpr const char* RepresentativeMissingMessage = "この番号の節点はありません。";
inline constexpr const char* RepresentativeUsedMessage = "この節点は既に他のグループの代表節点です。";

class FrmEqualDisplacement : public forms::Form {
 public:
  FrmEqualDisplacement();

  forms::Frame fraEdit{*this, "fraEdit"};
  forms::Frame fraNo{*this, "fraNo", &fraEdit};
  forms::ComboBox cmbEDNo{*this, "cmbEDNo", &fraNo};
  forms::Frame fraRep{*this, "fraRep", &fraEdit};
  forms::CommandButton Command1{*this, "Command1", &fraRep};  // "追加"
  forms::CommandButton Command2{*this, "Command2", &fraRep};  // "削除"
  forms::CommandButton Command3{*this, "Command3", &fraRep};  // "変更"
  forms::Frame fraDir{*this, "fraDir"};
  forms::CheckBox chkDirX{*this, "chkDirX", &fraDir};
  forms::CheckBox chkDirY{*this, "chkDirY", &fraDir};
  forms::CheckBox chkDirZ{*this, "chkDirZ", &fraDir};
  forms::CheckBox chkDirMX{*this, "chkDirMX", &fraDir};
  forms::CheckBox chkDirMY{*this, "chkDirMY", &fraDir};
  forms::CheckBox chkDirMZ{*this, "chkDirMZ", &fraDir};
  forms::CheckBox chkGosyo{*this, "chkGosyo", &fraDir};
  forms::Frame fraDep{*this, "fraDep"};
  forms::ListBox lstDepNo{*this, "lstDepNo", &fraDep};
  forms::CommandButton Command4{*this, "Command4"};  // "従属節点修正"
  forms::CommandButton Command7{*this, "Command7"};  // "確定"
  forms::CommandButton Command8{*this, "Command8"};  // "ｷｬﾝｾﾙ"
  forms::CommandButton Command9{*this, "Command9"};  // "編集終了"

  // Row of the group shown; negated while the program sets the list's entry.
  int32_t CurrentGroupRow = 0;
  // Back from the dependent pick: the picked nodes wait for "確定" or "取消".
  bool DependentsPicked = false;

  // Shows group g, selects its displayed dependents and marks the group.
  void myEDNodeSet(int32_t g);
  // Stores the direction and rigid-floor boxes into the shown group and
  // draws it back in its ordinary colours.
  void myEDNodeChange();
  // The representative's number and mark in blue.
  void DispDaihyo();
  // The representative in its ordinary colours.
  void DispDaihyoAfter();
  // The editing state of the buttons and frames.
  void myEnabled();

  void Form_Activate();
  void cmbEDNo_Click();
  void chkGosyo_Click();
  void chkDir_Click(int k);
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command7_Click();
  void Command8_Click();
  void Command9_Click();

 private:
  // The six direction boxes in order δx .. θz.
  forms::CheckBox& Dir(int k);
  // The list refilled with every group's representative and entry `row` shown
  // without running the list's handler.
  void GroupListFill(int32_t row);
  // A typed representative: its number, or 0 after a refusal (message shown).
  // `exceptRow` is the group whose own representative may be given again.
  int32_t RepresentativeRead(const std::string& answer, int32_t exceptRow);
  bool GroupShown() const;
};

FrmEqualDisplacement& frmEqualDisplacement();
bool frmEqualDisplacementLoaded();

}  // namespace zelk::edit

#pragma once
// The copy command "節点複写" / "部材複写": the picked nodes, or the picked
// frame members, trusses and walls with their end nodes, copied up to 100
// times by a translation, a rotation about a line, a reflection in a plane or
// a base-node pair. The dialog reads its boxes into a request once; the copy
// itself is edit/NodeElementCopy.h.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "edit/NodeElementCopy.h"
#include "platform/forms/Form.h"

namespace zelk::view {
enum class CopyKind : int32_t;
}  // namespace zelk::view

namespace zelk::edit {

inline constexpr const char* CopyNoticeMembers = "部材の材軸と節点の傾斜座標は複写先の向きに合わせて複写されます。";

class FrmMemberCopy : public forms::Form {
 public:
  FrmMemberCopy();

  forms::SSTab SSTab1{*this, "SSTab1"};
  // The tab shown, and showing one.
  CopyTab ShownTab() const { return static_cast<CopyTab>(SSTab1.Tab()); }
  void TabShow(CopyTab tab) { SSTab1.SetTab(static_cast<int>(tab)); }

  // CopyTab::Shift.
  forms::Label lblXMove{*this, "lblXMove", &SSTab1};
  forms::TextBox txtXMove{*this, "txtXMove", &SSTab1};
  forms::Label lblYMove{*this, "lblYMove", &SSTab1};
  forms::TextBox txtYMove{*this, "txtYMove", &SSTab1};
  forms::Label lblZMove{*this, "lblZMove", &SSTab1};
  forms::TextBox txtZMove{*this, "txtZMove", &SSTab1};
  forms::CommandButton Command3{*this, "Command3", &SSTab1};  // "数値ｸﾘｱ"
  // The other tabs: txtnode(0), (1) the rotation's line; (2) to (4) the
  // mirror's plane; (5), (6) the base nodes of a node shift.
  forms::ControlArray<forms::Label> lblnode;
  forms::ControlArray<forms::TextBox> txtnode;
  forms::CommandButton Command6{*this, "Command6", &SSTab1};  // "回転基準線の両端点指示"
  forms::Label lblRotation{*this, "lblRotation", &SSTab1};
  forms::TextBox txtRotation{*this, "txtRotation", &SSTab1};
  forms::CommandButton Command7{*this, "Command7", &SSTab1};  // "鏡となる面を構成する３点指示"
  forms::CommandButton Command2{*this, "Command2", &SSTab1};  // "複写基準となる２節点指示"
  // Below the tabs.
  forms::Frame fraCopys{*this, "fraCopys"};
  forms::TextBox txtCopys{*this, "txtCopys", &fraCopys};
  forms::UpDown UpDown1{*this, "UpDown1", &fraCopys};
  forms::Label lblEPS{*this, "lblEPS"};
  forms::TextBox txtEPS{*this, "txtEPS"};
  forms::Label lblNotice{*this, "lblNotice"};
  forms::CommandButton Command1{*this, "Command1"};  // "マウス選択"
  forms::CommandButton Command4{*this, "Command4"};  // "複写＆終了"
  forms::CommandButton Command5{*this, "Command5"};  // "ｷｬﾝｾﾙ"

  // Node fields "0", copies "1", angle "0", the pick requesters 0; the
  // translations, the tolerance and the tab stay.
  void myInputClear();
  // The dialog serves the copy of the picked nodes or of the picked members:
  // its title names which, and the copy follows it (CopyDialogKind).
  void KindSet(view::CopyKind kind);

  void Form_Activate();
  void txtCopys_Change();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();

 private:
  // The selection set aside, the pick started and the dialog hidden.
  template <typename Requester>
  void RuleNodesPick(Requester by, bool crosshair);
};

FrmMemberCopy& frmMemberCopy();
bool frmMemberCopyLoaded();

// The rule of the dialog's shown tab, read from its boxes; false when the
// rule's nodes are missing or coincide, or a mirror's three nodes lie on one
// line.
bool CopyPlacementRead(CopyPlacement& rule);
// The dialog's copy as a request, its boxes read once: the rule of the shown
// tab, the copies, the tolerance and the numbers as typed; the selection is
// the picked nodes for a node copy, the picked elements for a member copy.
CopyRequest CopyRequestRead(view::CopyKind kind);

// The number of copies the dialog asks for, halves to even.
int32_t CopyCountRead();

}  // namespace zelk::edit

#pragma once
// The copy command "節点複写" / "部材複写": the picked nodes, or the picked
// frame members, trusses and walls with their end nodes, copied up to 100
// times by a translation, a rotation about a line, a reflection in a plane or
// a base-node pair. Copied nodes that land on an existing node are merged
// with it, copied elements that coincide with an existing one are skipped,
// and everything one command creates is recorded for the undo, which also
// takes back a command that runs into a limit.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "edit/CopyPlacement.h"
#include "platform/forms/Form.h"

namespace zelk::view {
enum class CopyKind : int32_t;
}  // namespace zelk::view

namespace zelk::edit {

// Bounds of the number of copies.
inline constexpr int CopyCountMin = 1;
inline constexpr int CopyCountMax = 100;

inline constexpr const char* CopyNoticeMembers = "部材の材軸と節点の傾斜座標は複写先の向きに合わせて複写されます。";
// Why a copy was taken back.
inline constexpr const char* CopyRuleNodesMessage =
    "複写の基準となる節点が正しく指定されていないため、複写を取り消しました。";

// Said when a copy made nothing: every copied place held its node already,
// or every copied element its element.
inline constexpr const char* NoNodeCopiedMessage = "複写先には既に節点があるため、節点は複写されませんでした。";
inline constexpr const char* NothingCopiedMessage = "複写先には既に同じ部材があるため、部材は複写されませんでした。";
// The copied members whose axis reference node has no node at its copied
// place: their axes name that place as a point.
std::string CopiedAxisPointsNote(const std::vector<int32_t>& members);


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

// False when the rule's nodes are missing or coincide, or a mirror's three
// nodes lie on one line.
bool CopyPlacementRead(CopyPlacement& rule);

// One copy k (1 for the first) of the nodes copyNodeList[1..count] (sorted
// ascending in place) by the rule of the dialog's shown tab: copyNodeMap[s]
// receives the node now standing at the copied place of s, an existing node
// within the tolerance or a new node (numbered from MaxNodeNumber + 1 in
// ascending order of the source numbers, carrying its source's support data
// with its inclined axes turned as the copy turns, and every nodal load row;
// recorded in NodeUndoList).
// Returns the number of nodes created, which the caller adds to NodeCount
// and MaxNodeNumber; -1 when the copy must be abandoned (invalid rule nodes,
// the node limit or the number range; the reason shown, and the nodes already
// written counted into the model so that the rollback finds them).
int32_t MemberCopyStep(int32_t k, int32_t count, std::vector<int32_t>& copyNodeList,
                       std::vector<int32_t>& copyNodeMap);

// Node copy: every copy of SelectedNodeList.
void MemberCopyRepeat();
// Member copy: every copy of the elements of SelectedElementList with their
// end nodes, distributed springs, fixed-end loads and member loads.
void MemberCopy();

// The number of copies the dialog asks for, halves to even.
int32_t CopyCountRead();

}  // namespace zelk::edit

#pragma once
// The member join "部材連結": two frame members that share a node become one
// member between their far ends. The member with the smaller number is kept
// and takes the new end nodes and the end conditions the far ends had; the
// other is removed with everything that hangs on it. What was laid out along
// either old span goes, and the user is told what.
#include <cstdint>
#include <string>

#include "edit/ElementsDelete.h"
#include "platform/forms/Form.h"

namespace zelk::edit {

inline constexpr const char* JoinFrameOnlyMessage = "連結できるのは骨組部材のみです";
// The pick ended with fewer than two members.
inline constexpr const char* JoinNothingPickedMessage =
    "部材が選ばれていません。連結する骨組部材を２本選んで下さい。";
inline constexpr const char* JoinOnePickedMessage =
    "部材が１本しか選ばれていません。連結する骨組部材を２本選んで下さい。";

// Whether the pick holds two frame members to join; if not, says so and
// clears the pick. Checked before the dialog is shown.
bool JoinPickReady();

class FrmMemberJoint : public forms::Form {
 public:
  FrmMemberJoint();

  forms::TextBox txtmn1{*this, "txtmn1"};
  forms::Label Label1{*this, "Label1"};
  forms::TextBox txtmn2{*this, "txtmn2"};
  forms::Label Label2{*this, "Label2"};
  forms::CommandButton Command1{*this, "Command1"};  // "連結＆ﾏｳｽ指示"
  forms::CommandButton Command2{*this, "Command2"};  // "連結＆終了"
  forms::CommandButton Command3{*this, "Command3"};  // "ｷｬﾝｾﾙ"

  void Form_Activate();
  // Checks the two numbers and joins the members they name; hides the dialog.
  void myJointMain();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
};

FrmMemberJoint& frmMemberJoint();
bool frmMemberJointLoaded();

// Joins the frame members at the first two entries of SelectedElementList
// (rows); afterwards the selection holds the kept member alone. The member
// loads, fixed-end terms and stress points of both and the kept member's
// rigid zone go with the old spans; `removed` (when given) says which did.
// False, with nothing changed, when the two share no node or name one member.
// `looseNode` (when given) is the node the two shared when no member, truss
// or wall holds it any longer (0 when one does): the node stays.
bool MemberJoin(SpanDataRemoved* removed = nullptr, int32_t* looseNode = nullptr);

// The notice after a join: what went with the old spans (SpanDataRemoved),
// then the node left without any element; empty when there is nothing to tell.
std::string JoinNotice(const SpanDataRemoved& removed, int32_t looseNode);

}  // namespace zelk::edit

#pragma once
// The dialog of the member attribute copy "部材属性複写": the first picked
// element is the reference frame member, every later frame member gets the
// attributes whose boxes are ticked (section, end conditions, rigid zone,
// axis, drawing sizes, distributed spring, stress points, fixed-end loads and
// member loads of the current or of every load definition, the member loads
// overwriting or added). The copy itself runs from the request the dialog
// reads (edit/MemberPropertyCopy.h).
#include <array>
#include <cstdint>

#include "edit/MemberPropertyCopy.h"
#include "platform/forms/Form.h"

namespace zelk::edit {

// The boxes of the dialog, remembered for the run (never saved).
struct MemberCopyOptionsRecord {
  int16_t CopySectionType = 0;
  int16_t CopyEndXi = 0;
  int16_t CopyEndYi = 0;
  int16_t CopyEndZi = 0;
  int16_t CopyEndXj = 0;
  int16_t CopyEndYj = 0;
  int16_t CopyEndZj = 0;
  int16_t CopyRigidZoneType = 0;
  int16_t CopyAxisMethod = 0;
  int16_t CopyDrawSizeStart = 0;
  int16_t CopyDrawSizeEnd = 0;
  int16_t CopyMemberSprings = 0;
  int16_t CopyStressPoints = 0;
  int16_t CopyCmqType = 0;
  int16_t CopyMemberLoads = 0;
};
inline MemberCopyOptionsRecord MemberCopyOptions;

// A reference that names no frame member (a truss or wall element picked
// first, or a number without a member): its empty attributes would be copied
// over every target.
inline constexpr const char* MemberCopyReferenceMissingMessage =
    "複写元部材番号の骨組部材がありません。骨組部材の番号を入力して下さい。";

class FrmMemberPropertyCopy : public forms::Form {
 public:
  FrmMemberPropertyCopy();

  forms::Label Label1{*this, "Label1"};
  forms::TextBox txtMemberNo{*this, "txtMemberNo"};
  forms::Label Label2{*this, "Label2"};
  forms::ListBox lstMemberNo{*this, "lstMemberNo"};
  forms::Frame fraItems{*this, "fraItems"};
  forms::CheckBox chkSectType{*this, "chkSectType", &fraItems};
  forms::CheckBox chkJx{*this, "chkJx", &fraItems};
  forms::CheckBox chkJy{*this, "chkJy", &fraItems};
  forms::CheckBox chkJz{*this, "chkJz", &fraItems};
  forms::CheckBox chkKx{*this, "chkKx", &fraItems};
  forms::CheckBox chkKy{*this, "chkKy", &fraItems};
  forms::CheckBox chkKz{*this, "chkKz", &fraItems};
  forms::CheckBox chkRigidType{*this, "chkRigidType", &fraItems};
  forms::CheckBox chkRot{*this, "chkRot", &fraItems};
  forms::CheckBox chkJDraw{*this, "chkJDraw", &fraItems};
  forms::CheckBox chkKDraw{*this, "chkKDraw", &fraItems};
  forms::CheckBox chkMEM2Spring{*this, "chkMEM2Spring", &fraItems};
  forms::CheckBox chkStressPoint{*this, "chkStressPoint", &fraItems};
  forms::CheckBox chkCMQ{*this, "chkCMQ", &fraItems};
  forms::CheckBox chkMLD{*this, "chkMLD", &fraItems};
  forms::Frame fraLoadCase{*this, "fraLoadCase"};
  forms::ControlArray<forms::OptionButton> optLoadCase;
  forms::Frame fraMLDCopy{*this, "fraMLDCopy"};
  forms::ControlArray<forms::OptionButton> optMLDCopy;
  forms::CommandButton Command5{*this, "Command5"};  // "全て選択"
  forms::CommandButton Command6{*this, "Command6"};  // "全て解除"
  forms::CommandButton Command2{*this, "Command2"};  // "複写＆他部材指示"
  forms::CommandButton Command4{*this, "Command4"};  // "複写＆終了"
  forms::CommandButton Command1{*this, "Command1"};  // "ｷｬﾝｾﾙ"

  void Form_Load();
  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();

  // The fifteen boxes in the order of MemberCopyOptionsRecord.
  std::array<forms::CheckBox*, 15> Boxes();

 private:
  void myEndRoutine();
  // The copy and its finishing steps; false (message shown, nothing
  // changed) when the reference names no frame member.
  bool myPropertyCopy();
  // The end nodes of the reference marked in light red on the view.
  void ReferenceNodesMark(int32_t row);
};

FrmMemberPropertyCopy& frmMemberPropertyCopy();
bool frmMemberPropertyCopyLoaded();

// What the user asked: the number in the reference box, the ticked boxes,
// the two option frames and the frame members picked after the first, read
// once for MemberPropertyCopy (edit/MemberPropertyCopy.h). The reference
// box is read as the member dialog reads its number (narrowed, rounded); a
// text whose number is none, or below 1, reads as 0 (refused).
MemberPropertyCopyRequest MemberPropertyCopyRequestRead();

}  // namespace zelk::edit

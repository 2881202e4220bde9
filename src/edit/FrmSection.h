#pragma once
// The batch change "断面タイプをまとめて修正" and its two siblings: every
// picked member gets one new section symbol (frame members and trusses),
// rigid-zone number or member-axis angle (frame members). Which one is set
// by the menu item through MemberLabelField (1, 3 or 5).
#include <cstdint>
#include <string>

#include "platform/forms/Form.h"

namespace zelk::edit {

// Shown for an empty section symbol and for a rigid-zone number beyond the
// range of the field.
inline constexpr const char* SectionSymbolEmptyMessage = "断面記号を入力して下さい。";
inline constexpr const char* RigidZoneRangeMessage = "剛域番号が大きすぎます。修正して下さい。";

// What the batch change sets, by the label the picked members show while it
// runs (MemberLabelField).
enum class SectionChange : int32_t { Symbols = 1, RigidZones = 3, AxisAngles = 5 };

class FrmSection : public forms::Form {
 public:
  FrmSection();

  forms::ListBox lstMemberNo{*this, "lstMemberNo"};
  forms::Label Label1{*this, "Label1"};
  forms::TextBox txtSection{*this, "txtSection"};
  forms::Label Label2{*this, "Label2"};
  forms::CommandButton Command1{*this, "Command1"};  // "修正 ＆ 他部材選択"
  forms::CommandButton Command4{*this, "Command4"};  // "修正 ＆ 終了"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  // Readied for changing `what`: its title and phrase, and the label the
  // picked members show.
  void ChangeSet(SectionChange what);

  void Form_Activate();
  void Command1_Click();
  void Command4_Click();
  void Command2_Click();

 private:
  // Checks the value and changes the selection; false (message shown,
  // nothing changed) when the value is refused.
  bool ChangeRun();
};

FrmSection& frmSection();
bool frmSectionLoaded();

// Applies `text` to the members of SelectedElementList by MemberLabelField.
// Any value is taken as given; the dialog refuses bad ones before.
void SectionTypeChange(const std::string& text);

}  // namespace zelk::edit

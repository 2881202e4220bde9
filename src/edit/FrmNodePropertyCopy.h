#pragma once
// The node attribute copy "節点属性複写": the first picked node is the
// reference, every later one gets the attributes whose boxes are ticked
// (coordinates, temperature, restraints, support values, nodal loads of the
// current or of every load definition, overwriting or added).
#include <array>
#include <cstdint>

#include "platform/forms/Form.h"

namespace zelk::edit {

// The boxes of the dialog, remembered for the run (never saved).
struct NodeCopyOptionsRecord {
  int16_t CopyNodeX = 0;
  int16_t CopyNodeY = 0;
  int16_t CopyNodeZ = 0;
  int16_t CopyNodeTemperature = 0;
  int16_t CopyNodeLoads = 0;
  int16_t CopyRestraintX = 0;
  int16_t CopyRestraintY = 0;
  int16_t CopyRestraintZ = 0;
  int16_t CopyRestraintMX = 0;
  int16_t CopyRestraintMY = 0;
  int16_t CopyRestraintMZ = 0;
  int16_t CopySpringX = 0;
  int16_t CopySpringY = 0;
  int16_t CopySpringZ = 0;
  int16_t CopySpringMX = 0;
  int16_t CopySpringMY = 0;
  int16_t CopySpringMZ = 0;
};
inline NodeCopyOptionsRecord NodeCopyOptions;

inline constexpr const char* NodeCopyAllCoordinatesQuestion =
    "Ｘ、Ｙ、Ｚ全ての節点座標を同一にしようとしています。このまま続けますか。";
// A reference number that names no node: its empty attributes would be
// copied over every target.
inline constexpr const char* NodeCopyReferenceMissingMessage =
    "複写元節点番号の節点がありません。正しい節点番号を入力して下さい。";

class FrmNodePropertyCopy : public forms::Form {
 public:
  FrmNodePropertyCopy();

  forms::Label Label1{*this, "Label1"};
  forms::TextBox txtNodeNo{*this, "txtNodeNo"};
  forms::Label Label2{*this, "Label2"};
  forms::ListBox lstNodeNo{*this, "lstNodeNo"};
  forms::CheckBox chkXC{*this, "chkXC"};
  forms::CheckBox chkYC{*this, "chkYC"};
  forms::CheckBox chkZC{*this, "chkZC"};
  forms::CheckBox chkTMP{*this, "chkTMP"};
  forms::CheckBox chkP{*this, "chkP"};
  forms::Frame fraBoundary{*this, "fraBoundary"};
  forms::CheckBox chkXB{*this, "chkXB", &fraBoundary};
  forms::CheckBox chkYB{*this, "chkYB", &fraBoundary};
  forms::CheckBox chkZB{*this, "chkZB", &fraBoundary};
  forms::CheckBox chkMXB{*this, "chkMXB", &fraBoundary};
  forms::CheckBox chkMYB{*this, "chkMYB", &fraBoundary};
  forms::CheckBox chkMZB{*this, "chkMZB", &fraBoundary};
  forms::Frame fraSpring{*this, "fraSpring"};
  forms::CheckBox chkXS{*this, "chkXS", &fraSpring};
  forms::CheckBox chkYS{*this, "chkYS", &fraSpring};
  forms::CheckBox chkZS{*this, "chkZS", &fraSpring};
  forms::CheckBox chkMXS{*this, "chkMXS", &fraSpring};
  forms::CheckBox chkMYS{*this, "chkMYS", &fraSpring};
  forms::CheckBox chkMZS{*this, "chkMZS", &fraSpring};
  forms::Frame fraLoadCase{*this, "fraLoadCase"};
  forms::ControlArray<forms::OptionButton> optLoadCase;
  forms::Frame fraPXCopy{*this, "fraPXCopy"};
  forms::ControlArray<forms::OptionButton> optPXCopy;
  forms::CommandButton Command5{*this, "Command5"};  // "全て選択"
  forms::CommandButton Command6{*this, "Command6"};  // "全て解除"
  forms::CommandButton Command2{*this, "Command2"};  // "複写＆他節点指示"
  forms::CommandButton Command4{*this, "Command4"};  // "複写＆終了"
  forms::CommandButton Command1{*this, "Command1"};  // "ｷｬﾝｾﾙ"

  void Form_Load();
  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();

  // The seventeen boxes in the order of NodeCopyOptionsRecord.
  std::array<forms::CheckBox*, 17> Boxes();

 private:
  // The boxes stored into NodeCopyOptions.
  void myEndRoutine();
  // The copy with its question and its finishing steps; vbYes when the
  // dialog may go on, anything else when it must stay as it is.
  int myPropertyCopy();
};

FrmNodePropertyCopy& frmNodePropertyCopy();
bool frmNodePropertyCopyLoaded();

// Copies the ticked attributes of the reference node (the number in the
// dialog's reference box) to the nodes of SelectedNodeList after the first.
// Nothing changes when the reference names no node, or (its refusal shown)
// when a target would be left with a code and a value its rule refuses: the
// codes and the values are ticked apart, so a spring code copied onto a
// forced displacement of -0.01 would make a spring pulling its node along.
enum class NodeCopyOutcome { Copied, NoReference, Refused };
NodeCopyOutcome NodePropertyCopyRun();

}  // namespace zelk::edit

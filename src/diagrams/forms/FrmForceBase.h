#pragma once
// "応力表示基本設定": the settings of the six result diagrams on six tabs
// (member classes or components, values, their position, direction and
// format, the drawing style and scale), and outside the tabs the kinds drawn,
// the overlay and the limit to the output selection. OK stores everything,
// ticks the diagram menu and redraws the result view; "出力指定" hides the
// dialog for an output-range pick and comes back with the entries kept.
#include <array>
#include <cstdint>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace zelk::diagrams {

class FrmForceBase : public forms::Form {
 public:
  FrmForceBase();

  forms::SSTab SSTabForce{*this, "SSTabForce"};
  // Tab 0: bending moment.
  forms::Frame fraItemsM{*this, "fraItemsM", &SSTabForce};
  forms::ControlArray<forms::CheckBox> chkMG, chkMC, chkMV, chkMO, chkMT, chkMW;
  forms::Label lblMG{*this, "lblMG", &fraItemsM}, lblMC{*this, "lblMC", &fraItemsM},
      lblMV{*this, "lblMV", &fraItemsM}, lblMO{*this, "lblMO", &fraItemsM}, lblMT{*this, "lblMT", &fraItemsM},
      lblMW{*this, "lblMW", &fraItemsM};
  forms::Frame fraValueM{*this, "fraValueM", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optiVBM;
  forms::Frame fraRotM{*this, "fraRotM", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optRotM;
  forms::Frame fraPositionM{*this, "fraPositionM", &SSTabForce};
  forms::CheckBox chkEndM{*this, "chkEndM", &fraPositionM}, chkCenterM{*this, "chkCenterM", &fraPositionM},
      chkDivM{*this, "chkDivM", &fraPositionM}, chkDivMaxM{*this, "chkDivMaxM", &fraPositionM};
  forms::Frame fraMarkM{*this, "fraMarkM", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optMarkM;
  forms::Frame fraScaleM{*this, "fraScaleM", &SSTabForce};
  forms::ComboBox cmbBM{*this, "cmbBM", &fraScaleM};
  forms::Label lblBairituM{*this, "lblBairituM", &fraScaleM};
  // Tab 1: torsion.
  forms::Frame fraItemsT{*this, "fraItemsT", &SSTabForce};
  forms::CheckBox chkTG{*this, "chkTG", &fraItemsT}, chkTC{*this, "chkTC", &fraItemsT},
      chkTV{*this, "chkTV", &fraItemsT}, chkTO{*this, "chkTO", &fraItemsT}, chkTT{*this, "chkTT", &fraItemsT},
      chkTW{*this, "chkTW", &fraItemsT};
  forms::Frame fraRotT{*this, "fraRotT", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optRotT;
  // Tab 2: shear.
  forms::Frame fraItemsS{*this, "fraItemsS", &SSTabForce};
  forms::ControlArray<forms::CheckBox> chkQG, chkQC, chkQV, chkQO, chkQT, chkQW;
  forms::Label lblSG{*this, "lblSG", &fraItemsS}, lblSC{*this, "lblSC", &fraItemsS},
      lblSV{*this, "lblSV", &fraItemsS}, lblSO{*this, "lblSO", &fraItemsS}, lblST{*this, "lblST", &fraItemsS},
      lblSW{*this, "lblSW", &fraItemsS};
  forms::Frame fraValueS{*this, "fraValueS", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optiVSF;
  forms::Frame fraRotS{*this, "fraRotS", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optRotS;
  forms::Frame fraPositionS{*this, "fraPositionS", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optPositionS;
  forms::CheckBox chkDivS{*this, "chkDivS", &SSTabForce};
  forms::Frame fraMarkS{*this, "fraMarkS", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optMarkS;
  forms::Frame fraScaleS{*this, "fraScaleS", &SSTabForce};
  forms::ComboBox cmbSF{*this, "cmbSF", &fraScaleS};
  forms::Label lblBairituS{*this, "lblBairituS", &fraScaleS};
  // Tab 3: axial force.
  forms::Frame fraItemsA{*this, "fraItemsA", &SSTabForce};
  forms::CheckBox chkAG{*this, "chkAG", &fraItemsA}, chkAC{*this, "chkAC", &fraItemsA},
      chkAV{*this, "chkAV", &fraItemsA}, chkAO{*this, "chkAO", &fraItemsA}, chkAT{*this, "chkAT", &fraItemsA},
      chkAW{*this, "chkAW", &fraItemsA};
  forms::Frame fraValueA{*this, "fraValueA", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optiVAF;
  forms::Frame fraRotA{*this, "fraRotA", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optRotA;
  forms::Frame fraPositionA{*this, "fraPositionA", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optPositionA;
  forms::CheckBox chkDivA{*this, "chkDivA", &SSTabForce};
  forms::Frame fraMarkA{*this, "fraMarkA", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optMarkA;
  forms::Frame fraScaleA{*this, "fraScaleA", &SSTabForce};
  forms::ComboBox cmbAF{*this, "cmbAF", &fraScaleA};
  forms::Label lblBairituA{*this, "lblBairituA", &fraScaleA};
  // Tab 4: displacement.
  forms::Frame fraItemsD{*this, "fraItemsD", &SSTabForce};
  forms::ControlArray<forms::CheckBox> chkDD;
  forms::Frame fraValueD{*this, "fraValueD", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optiVD;
  forms::Frame fraScaleD{*this, "fraScaleD", &SSTabForce};
  forms::ComboBox cmbDS{*this, "cmbDS", &fraScaleD};
  forms::Frame fraLineD{*this, "fraLineD", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optLineD;
  // Tab 5: reaction.
  forms::Frame fraItemsR{*this, "fraItemsR", &SSTabForce};
  forms::ControlArray<forms::CheckBox> chkRR;
  forms::Frame fraValueR{*this, "fraValueR", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optiVRE;
  forms::Frame fraMarkR{*this, "fraMarkR", &SSTabForce};
  forms::ControlArray<forms::OptionButton> optMarkR;
  forms::Frame fraMarkScaleR{*this, "fraMarkScaleR", &SSTabForce};
  forms::TextBox txtMarkR{*this, "txtMarkR", &fraMarkScaleR};
  // Every tab: the unit, the number format (index = tab) and fixed texts.
  forms::Frame fraUnitM{*this, "fraUnitM", &SSTabForce}, fraUnitT{*this, "fraUnitT", &SSTabForce},
      fraUnitS{*this, "fraUnitS", &SSTabForce}, fraUnitA{*this, "fraUnitA", &SSTabForce},
      fraUnitD{*this, "fraUnitD", &SSTabForce}, fraUnitR{*this, "fraUnitR", &SSTabForce};
  forms::Label lblUTM{*this, "lblUTM", &fraUnitM}, lblUTT{*this, "lblUTT", &fraUnitT},
      lblUTS{*this, "lblUTS", &fraUnitS}, lblUTA{*this, "lblUTA", &fraUnitA}, lblUTD{*this, "lblUTD", &fraUnitD},
      lblUTR{*this, "lblUTR", &fraUnitR};
  forms::ControlArray<forms::Frame> fraFormat;
  forms::ControlArray<forms::TextBox> txtLINT, txtLFRT;
  forms::ControlArray<forms::UpDown> UpDownLINT, UpDownLFRT;
  forms::ControlArray<forms::Label> lblText;
  // Outside the tabs.
  forms::Frame fraKinds{*this, "fraKinds"};
  forms::CheckBox chkM{*this, "chkM", &fraKinds}, chkT{*this, "chkT", &fraKinds}, chkS{*this, "chkS", &fraKinds},
      chkA{*this, "chkA", &fraKinds}, chkD{*this, "chkD", &fraKinds}, chkR{*this, "chkR", &fraKinds},
      chkClearF{*this, "chkClearF", &fraKinds};
  forms::CheckBox chkLayerdForce{*this, "chkLayerdForce"};
  forms::CheckBox chkForceClipping{*this, "chkForceClipping"};
  forms::CommandButton Command1{*this, "Command1"};  // "ＯＫ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"
  forms::CommandButton Command3{*this, "Command3"};  // "出力指定"

  // 1 while a handler sets kind boxes itself; their own clicks then do nothing.
  int32_t KindBoxesUpdating = 0;
  // The overlay box's last known state.
  int32_t OverlayWasOn = 0;

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void KindBox_Click(int kind);
  void chkClearF_Click();
  void chkLayerdForce_Click();
  void chkDivM_Click();
  void chkDivMaxM_Click();
  void txtLINT_Change(int index);
  void txtLFRT_Change(int index);
  void txtMarkR_Change();

  // OutputNodeList and OutputElementList rebuilt from the four output
  // selection files.
  void ClippingDataReSet();

  std::array<forms::CheckBox*, 6> KindBoxes() { return {&chkM, &chkT, &chkS, &chkA, &chkD, &chkR}; }

 private:
  void Form_Load();
  void Form_Activate();
  void ControlsFill();
  void FieldsStore();
  // Hidden by "出力指定" and not yet shown again.
  bool pickPending_ = false;
};

FrmForceBase& frmForceBase();
bool frmForceBaseLoaded();

// The largest integer and fraction digit counts of each tab.
inline constexpr std::array<int, 6> IntegerDigitMax{20, 20, 20, 20, 10, 10};
inline constexpr std::array<int, 6> FractionDigitMax{20, 20, 10, 10, 10, 10};

}  // namespace zelk::diagrams

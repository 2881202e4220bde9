#pragma once
// The rotation and perspective dialog "各軸まわりの回転角度": the three view
// angles with their spins, two scroll bars that follow the Z and X angles,
// the perspective terms and six preset views. Nothing is stored before OK.
#include "platform/forms/Form.h"

namespace zelk::view {

class FrmDispTurning : public forms::Form {
 public:
  FrmDispTurning();

  forms::Label LabelGamma{*this, "LabelGamma"};
  forms::TextBox txtGAMMA{*this, "txtGAMMA"};
  forms::UpDown UpDown1{*this, "UpDown1"};
  forms::Label LabelGammaUnit{*this, "LabelGammaUnit"};
  forms::Label LabelAlpha{*this, "LabelAlpha"};
  forms::TextBox txtALPHA{*this, "txtALPHA"};
  forms::UpDown UpDown2{*this, "UpDown2"};
  forms::Label LabelAlphaUnit{*this, "LabelAlphaUnit"};
  forms::Label LabelBeta{*this, "LabelBeta"};
  forms::TextBox txtBETA{*this, "txtBETA"};
  forms::UpDown UpDown3{*this, "UpDown3"};
  forms::Label LabelBetaUnit{*this, "LabelBetaUnit"};
  forms::HScrollBar HScroll1{*this, "HScroll1"};
  forms::VScrollBar VScroll1{*this, "VScroll1"};
  forms::Frame Frame1{*this, "Frame1"};
  forms::Label LabelVp{*this, "LabelVp", &Frame1};
  forms::TextBox txtVp{*this, "txtVp", &Frame1};
  forms::Label LabelVx{*this, "LabelVx", &Frame1};
  forms::TextBox txtVx{*this, "txtVx", &Frame1};
  forms::Label LabelVy{*this, "LabelVy", &Frame1};
  forms::TextBox txtVy{*this, "txtVy", &Frame1};
  forms::Label LabelVyNote{*this, "LabelVyNote", &Frame1};
  forms::Label LabelVz{*this, "LabelVz", &Frame1};
  forms::TextBox txtVz{*this, "txtVz", &Frame1};
  forms::Label LabelNote1{*this, "LabelNote1", &Frame1};
  forms::Label LabelNote2{*this, "LabelNote2", &Frame1};
  forms::CommandButton Command3{*this, "Command3"};  // "ＸＹ平面"
  forms::CommandButton Command4{*this, "Command4"};  // "+Ｘ+Ｚ立面"
  forms::CommandButton Command5{*this, "Command5"};  // "+Ｙ+Ｚ立面"
  forms::CommandButton Command7{*this, "Command7"};  // "-Ｙ+Ｚ立面"
  forms::CommandButton Command8{*this, "Command8"};  // "-Ｘ+Ｚ立面"
  forms::CommandButton Command6{*this, "Command6"};  // "デフォルト"
  forms::CommandButton Command1{*this, "Command1"};  // "Ｏ Ｋ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  // A preset view: the three angles (x, y, z) into the boxes and the bars.
  void Preset(double x, double y, double z);

 private:
  void AngleChanged(forms::TextBox& box, forms::ScrollBar* bar);
  // True while a box moves its bar, so the bar's change does not write the
  // rounded value back over the typed one.
  bool boxMovesBar_ = false;
};

FrmDispTurning& frmDispTurning();

}  // namespace zelk::view

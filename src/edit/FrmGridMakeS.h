#pragma once
// The grid generation dialog "グリッドによるデータ作成": its entries read
// into a request that the generation (edit/GridGeneration.h) runs.
#include <cstdint>
#include <string>

#include "edit/GridGeneration.h"
#include "platform/forms/Form.h"

namespace zelk::edit {

// The span-count spin buttons run from 0 to this.
inline constexpr int GridSpanCountMax = 100;

class FrmGridMakeS : public forms::Form {
 public:
  FrmGridMakeS();

  forms::ControlArray<forms::Label> lblDir;   // 0..2 "Ｘ方向" .. "Ｚ方向"
  forms::Label lblSN{*this, "lblSN"};
  forms::Label lblSL{*this, "lblSL"};
  forms::ControlArray<forms::TextBox> txtSN;  // span counts along X, Y, Z
  forms::ControlArray<forms::TextBox> txtSL;  // span lengths along X, Y, Z
  // The spin buttons of the three span counts.
  forms::UpDown UpDown1{*this, "UpDown1"};
  forms::UpDown UpDown2{*this, "UpDown2"};
  forms::UpDown UpDown3{*this, "UpDown3"};
  forms::Label lblNodeStep{*this, "lblNodeStep"};
  forms::TextBox txtNodeStep{*this, "txtNodeStep"};
  forms::Frame fraNode{*this, "fraNode"};
  forms::Label lblNodeStart{*this, "lblNodeStart", &fraNode};
  forms::TextBox txtNodeStart{*this, "txtNodeStart", &fraNode};
  forms::Label lblX0{*this, "lblX0", &fraNode};
  forms::TextBox txtX0{*this, "txtX0", &fraNode};
  forms::Label lblY0{*this, "lblY0", &fraNode};
  forms::TextBox txtY0{*this, "txtY0", &fraNode};
  forms::Label lblZ0{*this, "lblZ0", &fraNode};
  forms::TextBox txtZ0{*this, "txtZ0", &fraNode};
  forms::Frame fraMember{*this, "fraMember"};
  forms::TextBox txtMSNo{*this, "txtMSNo", &fraMember};
  forms::CommandButton Command1{*this, "Command1"};  // "ＯＫ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Command1_Click();
  void Command2_Click();
};

FrmGridMakeS& frmGridMakeS();
bool frmGridMakeSLoaded();

// What the user asked: the span counts and lengths, the origin, the level
// step and the first numbers, read once for GridModelMake.
GridRequest GridRequestRead();

}  // namespace zelk::edit

#pragma once
// "モード図": which eigen mode the mode-shape diagram draws and its
// magnification (0: automatic).
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace zelk::diagrams {

// OK with no mode chosen: the dialog stays open with this message.
inline constexpr const char* NoModeChosenMessage = "表示するモードを選択して下さい。";

class FrmModeDgm : public forms::Form {
 public:
  FrmModeDgm();

  forms::Frame Frame1{*this, "Frame1"};
  forms::ComboBox cmbEIGNMode{*this, "cmbEIGNMode", &Frame1};
  forms::Frame Frame2{*this, "Frame2"};
  forms::ComboBox cmbEIGN{*this, "cmbEIGN", &Frame2};
  forms::CommandButton Command1{*this, "Command1"};  // "ＯＫ"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"

  void Command1_Click();
  void Command2_Click();

 private:
  void Form_Load();
  void Form_Activate();
};

FrmModeDgm& frmModeDgm();
bool frmModeDgmLoaded();

}  // namespace zelk::diagrams

#pragma once
// The text board "データの確認 ": a modal window on which checks, summaries,
// result pick-ups and the version display print plain lines in a fixed-width
// Japanese face. Unloaded by OK, so every use starts from the design look.
#include "platform/forms/Form.h"

namespace zelk::app {

class FrmBoard : public forms::Form {
 public:
  FrmBoard();

  forms::Image Image1{*this, "Image1"};
  forms::CommandButton cmdOK{*this, "cmdOK"};

  void cmdOK_Click();
};

FrmBoard& frmBoard();
bool frmBoardLoaded();

}  // namespace zelk::app

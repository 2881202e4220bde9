#pragma once
// The splash window: shown at start, its timer loads the main window at the
// third tick and shows it at the fourth, then the splash unloads itself.
#include <cstdint>

#include "platform/forms/Form.h"

namespace zelk::app {

class FrmOpening : public forms::Form {
 public:
  FrmOpening();

  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::Label Label3{*this, "Label3"};
  forms::Timer Timer1{*this, "Timer1"};

  int16_t SplashTickCount = 0;

  void Timer1_Timer();

 private:
  void Form_Load();
};

FrmOpening& frmOpening();
bool frmOpeningLoaded();

}  // namespace zelk::app

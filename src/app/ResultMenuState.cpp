#include "app/ResultMenuState.h"

#include "app/AnalysisMenu.h"
#include "app/Form1.h"

namespace zelk::app {

void ResultMenuEnable(int16_t flag) {
  ResultMenuEnabled = flag != 0;
  if (!ResultMenuEnabled) DiagramCheckBoxChecked.fill(false);
  if (!Form1Loaded()) return;
  Form1Window& f = Form1();
  f.mnuForce.SetEnabled(ResultMenuEnabled);
  f.mnuCalcCase.SetEnabled(ResultMenuEnabled);
  // Clearing the window's boxes raises their Click handlers, which only the
  // diagram menus may do (under their updating guard); here they are only
  // switched off.
  for (forms::CheckBox* box : {&f.chkM, &f.chkT, &f.chkS, &f.chkA, &f.chkD, &f.chkR})
    box->SetEnabled(ResultMenuEnabled);
  ResultCheckBoxReset(flag);
}

void OptionMListMenuEnable(int flag) {
  OptionMListMenuEnabled = flag != 0;
  if (!Form1Loaded()) return;
  Form1().mnuAna_MItem[2].SetEnabled(OptionMListMenuEnabled);
  Form1().mnuMDgm.SetEnabled(OptionMListMenuEnabled);
}

void OptionEListMenuEnable(int flag) {
  OptionEListMenuEnabled = flag != 0;
  if (!Form1Loaded()) return;
  Form1().mnuAna_EItem[2].SetEnabled(OptionEListMenuEnabled);
  Form1().mnuModeDgm.SetEnabled(OptionEListMenuEnabled);
}

void OptionFListMenuEnable(int flag) {
  if (Form1Loaded()) Form1().mnuAna_FItem[2].SetEnabled(flag != 0);
}

}  // namespace zelk::app

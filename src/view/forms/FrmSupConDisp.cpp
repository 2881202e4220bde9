/*
 * Lets the user choose what is drawn with the supports. Each activation loads the three check
 * boxes from DisplayItems, and OK copies them back before the form unloads. No redraw is asked for
 * here, and unlike the rendering and range dialogs this one leaves no OK or Cancel result in
 * OperationCancelled.
 */
#include "view/forms/FrmSupConDisp.h"

#include "view/draw/ViewSettings.h"

namespace zelk::view {

namespace {
forms::FormSlot<FrmSupConDisp> slot;
}  // namespace

FrmSupConDisp& frmSupConDisp() { return slot(); }

FrmSupConDisp::FrmSupConDisp() : Form("frmSupConDisp") {
  SetCaption("支点表示条件");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(3960, 1980);
  chkSupG0.SetCaption("原点表示");
  chkSupG0.Move(240, 180, 3480, 270);
  chkSup01.SetCaption("支点条件値  ex. 110000");
  chkSup01.Move(240, 540, 3480, 270);
  chkSupValue.SetCaption("強制変位または弾性ばね値");
  chkSupValue.Move(240, 900, 3480, 270);
  Command2.SetCaption("ＯＫ");
  Command2.Move(720, 1380, 1200, 420);
  Command1.SetCaption("ｷｬﾝｾﾙ");
  Command1.Move(2100, 1380, 1200, 420);
  CloseBoxButton = &Command1;
  Activate = [this] { Form_Activate(); };
  Command2.Click = [this] { Command2_Click(); };
  Command1.Click = [this] { Command1_Click(); };
}

void FrmSupConDisp::Form_Activate() {
  // Reloading from the stored flags is what discards ticks left over from a cancelled visit.
  chkSupG0.SetValue(DisplayItems.ShowOriginMark);
  chkSup01.SetValue(DisplayItems.ShowSupportCodes);
  chkSupValue.SetValue(DisplayItems.ShowSupportValues);
}

void FrmSupConDisp::Command2_Click() {
  // The check box values are stored as they are, so the flags keep the same numbers that
  // Form_Activate puts back into the boxes.
  DisplayItems.ShowOriginMark = static_cast<int16_t>(chkSupG0.Value());
  DisplayItems.ShowSupportCodes = static_cast<int16_t>(chkSup01.Value());
  DisplayItems.ShowSupportValues = static_cast<int16_t>(chkSupValue.Value());
  Hide();
  forms::UnloadForm(*this);
}

void FrmSupConDisp::Command1_Click() {
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::view

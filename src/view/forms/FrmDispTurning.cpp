/*
 * Edits the three view angles and the perspective distances as text, with spin buttons and two
 * scroll bars as other ways to set an angle. Activation fills the boxes from the shared view
 * variables, and only OK writes them back and applies the projection. Text boxes and bars update
 * each other through their Change handlers; boxMovesBar_ stops a bar from answering a move that
 * came from the text. Cancel leaves the view variables alone and sets model::OperationCancelled to
 * 1.
 */
#include "view/forms/FrmDispTurning.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {

namespace {

forms::FormSlot<FrmDispTurning> slot;

std::string Shortest(double v) { return vb::CStr(v); }

}  // namespace

FrmDispTurning& frmDispTurning() { return slot(); }

FrmDispTurning::FrmDispTurning() : Form("frmDispTurning") {
  SetCaption("各軸まわりの回転角度");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(7680, 5160);

  // Holds references, so the loop below configures the form's own controls and not copies.
  struct AngleRow {
    forms::Label& label;
    forms::TextBox& box;
    forms::UpDown& spin;
    forms::Label& unit;
    const char* caption;
  };
  float y = 180;
  for (AngleRow r : {AngleRow{LabelGamma, txtGAMMA, UpDown1, LabelGammaUnit, "Ｚ軸まわりの回転角度"},
                     AngleRow{LabelAlpha, txtALPHA, UpDown2, LabelAlphaUnit, "Ｘ軸まわりの回転角度"},
                     AngleRow{LabelBeta, txtBETA, UpDown3, LabelBetaUnit, "Ｙ軸まわりの回転角度"}}) {
    r.label.SetCaption(r.caption);
    r.label.Move(120, y + 30, 2160, 240);
    r.box.Move(2280, y, 900, 300);
    r.spin.Move(3180, y, 240, 300);
    r.spin.SetMin(-180);
    r.spin.SetMax(180);
    r.spin.SetIncrement(1);
    r.spin.SetBuddy(&r.box);
    r.unit.SetCaption("度");
    r.unit.Move(3480, y + 30, 300, 240);
    model::TextBoxSelectAllOnFocus(r.box);
    y += 420;
  }
  HScroll1.Move(120, 1500, 3360, 255);
  VScroll1.Move(3900, 120, 255, 1640);
  for (forms::ScrollBar* bar : {static_cast<forms::ScrollBar*>(&HScroll1), static_cast<forms::ScrollBar*>(&VScroll1)}) {
    bar->SetMin(-180);
    bar->SetMax(180);
    bar->SetLargeChange(5);
    bar->SetSmallChange(1);
  }

  Frame1.SetCaption("透視図の時有効");
  Frame1.Move(120, 1920, 4800, 2520);
  LabelVp.SetCaption("消失点までの距離");
  LabelVp.Move(120, 330, 2400, 240);
  txtVp.Move(2640, 300, 1200, 300);
  LabelVx.SetCaption("Ｘ方向移動量  Ｖｘ");
  LabelVx.Move(120, 750, 2400, 240);
  txtVx.Move(2640, 720, 1200, 300);
  LabelVy.SetCaption("Ｙ方向移動量  Ｖｙ");
  LabelVy.Move(120, 1170, 2400, 240);
  txtVy.Move(2640, 1140, 1200, 300);
  // Vy cannot be edited, but its text is still filled on activation and read back by OK, so the
  // box carries the current value through unchanged.
  txtVy.SetLocked(true);
  txtVy.SetEnabled(false);
  LabelVyNote.SetCaption("　　　　Ｖｙ＝０");
  LabelVyNote.Move(2640, 1470, 2040, 240);
  LabelVz.SetCaption("Ｚ方向移動量  Ｖｚ");
  LabelVz.Move(120, 1800, 2400, 240);
  txtVz.Move(2640, 1770, 1200, 300);
  LabelNote1.SetCaption("一般に、Ｖｘ、Ｖｚは負値");
  LabelNote1.Move(120, 2160, 2400, 240);
  LabelNote2.SetCaption("(X, Z)=(0, 0)が投影面");
  LabelNote2.Move(2640, 2160, 2040, 240);
  for (forms::TextBox* box : {&txtVp, &txtVx, &txtVz}) model::TextBoxSelectAllOnFocus(*box);

  float py = 180;
  for (auto [button, caption] : {std::pair{&Command3, "ＸＹ平面"}, std::pair{&Command4, "+Ｘ+Ｚ立面"},
                                 std::pair{&Command5, "+Ｙ+Ｚ立面"}, std::pair{&Command7, "-Ｙ+Ｚ立面"},
                                 std::pair{&Command8, "-Ｘ+Ｚ立面"}, std::pair{&Command6, "デフォルト"}}) {
    button->SetCaption(caption);
    button->Move(5280, py, 2160, 450);
    py += 540;
  }
  Command1.SetCaption("Ｏ Ｋ");
  Command1.Move(5280, 3960, 1020, 450);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(6420, 3960, 1020, 450);
  CloseBoxButton = &Command2;

  txtGAMMA.Change = [this] { AngleChanged(txtGAMMA, &HScroll1); };
  // The projection is tested at each change, not once at construction: the vertical bar follows
  // the X angle only while DisplayProjection is 0. The Y angle has no bar.
  txtALPHA.Change = [this] { AngleChanged(txtALPHA, DisplayConditions.DisplayProjection == 0 ? &VScroll1 : nullptr); };
  txtBETA.Change = [this] { AngleChanged(txtBETA, nullptr); };
  txtVp.Change = [this] {
    // Only a negative distance is replaced; a lone "-" reads as 0 and passes, so typing is not
    // interrupted until a digit follows it.
    if (vb::Val(txtVp.Text()) < 0) txtVp.SetText("10");
  };
  HScroll1.Change = [this] {
    // Without the flag test, typing 12.5 would move the bar to 12 and the bar would write "12"
    // back over the text.
    if (!boxMovesBar_) txtGAMMA.SetText(vb::CStr(HScroll1.Value()));
  };
  VScroll1.Change = [this] {
    if (!boxMovesBar_ && DisplayConditions.DisplayProjection == 0) txtALPHA.SetText(vb::CStr(VScroll1.Value()));
  };
  // The arguments are the X, Y and Z angles in that order; the elevation views differ only in the
  // Z angle.
  Command3.Click = [this] { Preset(90, 0, 0); };
  Command4.Click = [this] { Preset(0, 0, 0); };
  Command5.Click = [this] { Preset(0, 0, -90); };
  Command7.Click = [this] { Preset(0, 0, 90); };
  Command8.Click = [this] { Preset(0, 0, 180); };
  Command6.Click = [this] { Preset(35, 0, -35); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Activate = [this] { Form_Activate(); };
}

// Keeps an angle within -180 to 180 and moves its bar, if it has one. Typing 200 puts "180" in the
// box, whose own Change run then sets the bar to 180.
void FrmDispTurning::AngleChanged(forms::TextBox& box, forms::ScrollBar* bar) {
  const double v = vb::Val(box.Text());
  if (v < -180) {
    box.SetText("-180");
    return;  // the corrected text has run this check again
  }
  if (v > 180) {
    box.SetText("180");
    return;
  }
  // Text that is empty or half typed, such as "-", also reads as 0; the bar stays where it is
  // unless the text is exactly "0".
  if (!bar || box.Text().empty() || (v == 0 && box.Text() != "0")) return;
  // The bar takes whole degrees and halves go to the even neighbour: 12.5 becomes 12 and 13.5
  // becomes 14. The box keeps its fraction.
  const double rounded = vb::RoundHalfEven(v);
  const int low = std::min(bar->Min(), bar->Max()), high = std::max(bar->Min(), bar->Max());
  if (rounded < low || rounded > high) {
    box.SetText(vb::CStr(bar->Value()));
    return;
  }
  boxMovesBar_ = true;
  bar->SetValue(static_cast<int>(rounded));
  boxMovesBar_ = false;
}

// Runs on each activation, so typing not yet confirmed by OK is replaced by the current view
// values. Setting the angle texts also runs AngleChanged, which limits them.
void FrmDispTurning::Form_Activate() {
  txtALPHA.SetText(Shortest(ViewAngleX));
  txtBETA.SetText(Shortest(ViewAngleY));
  txtGAMMA.SetText(Shortest(ViewAngleZ));
  txtVp.SetText(Shortest(PerspectiveDepth));
  txtVz.SetText(Shortest(PerspectiveShiftZ));
  txtVx.SetText(Shortest(PerspectiveShiftX));
  txtVy.SetText(Shortest(PerspectiveShiftY));
  // The bars are also set directly, as AngleChanged may leave them alone; the flag keeps the
  // rounded positions from overwriting fractional angles in the boxes.
  boxMovesBar_ = true;
  HScroll1.SetValue(static_cast<int>(vb::RoundHalfEven(std::clamp(vb::Val(txtGAMMA.Text()), -180.0, 180.0))));
  if (DisplayConditions.DisplayProjection == 0)
    VScroll1.SetValue(static_cast<int>(vb::RoundHalfEven(std::clamp(vb::Val(txtALPHA.Text()), -180.0, 180.0))));
  boxMovesBar_ = false;
}

// Fills the controls only; the view changes when OK is pressed. The bars are moved without
// boxMovesBar_, which is harmless for whole angles: for 35, 0, -35 the horizontal bar echoes "-35"
// and the vertical one at most "35".
void FrmDispTurning::Preset(double x, double y, double z) {
  txtALPHA.SetText(Shortest(x));
  txtBETA.SetText(Shortest(y));
  txtGAMMA.SetText(Shortest(z));
  HScroll1.SetValue(static_cast<int>(z));
  VScroll1.SetValue(static_cast<int>(x));
}

void FrmDispTurning::Command1_Click() {
  // Update kinds 6, 7 and 8 set beforehand are kept; any other value becomes 11.
  if (ViewUpdateKind != 6 && ViewUpdateKind != 7 && ViewUpdateKind != 8) ViewUpdateKind = 11;
  // Val reads the leading number and gives 0 for empty text, so a cleared box stores 0 instead of
  // raising an error.
  ViewAngleX = vb::Val(txtALPHA.Text());
  ViewAngleY = vb::Val(txtBETA.Text());
  ViewAngleZ = vb::Val(txtGAMMA.Text());
  PerspectiveDepth = vb::Val(txtVp.Text());
  PerspectiveShiftZ = vb::Val(txtVz.Text());
  PerspectiveShiftX = vb::Val(txtVx.Text());
  PerspectiveShiftY = vb::Val(txtVy.Text());
  // The Used copies are brought level with the entered values before ViewProjectionApply is
  // called.
  PerspectiveDepthUsed = PerspectiveDepth;
  PerspectiveShiftXUsed = PerspectiveShiftX;
  PerspectiveShiftYUsed = PerspectiveShiftY;
  PerspectiveShiftZUsed = PerspectiveShiftZ;
  ViewProjectionApply();
  model::OperationCancelled = 0;
  Hide();
  forms::UnloadForm(*this);
}

void FrmDispTurning::Command2_Click() {
  model::OperationCancelled = 1;
  if (WorkLabelShowStatus) WorkLabelShowStatus();
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::view

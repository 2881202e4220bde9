/*
 * Edits the display settings for floor loads held in view::PlaneLoadDisplay. Form_Activate copies
 * them into the controls, and the colour button changes only the sample label. Command2_Click
 * writes everything back together, so cancelling leaves the shared settings as they were.
 */
#include "loads/floor/forms/FrmPlaneLoadCondition.h"

#include <cstdint>

#include "view/draw/ViewSettings.h"

namespace zelk::loads {

namespace {

forms::FormSlot<FrmPlaneLoadCondition> slot;

// A check box can also hold a third, greyed value; only 1 counts as ticked, and anything else is
// stored as 0.
int16_t Ticked(const forms::CheckBox& box) { return static_cast<int16_t>(box.Value() == 1 ? 1 : 0); }

}  // namespace

FrmPlaneLoadCondition& frmPlaneLoadCondition() { return slot(); }

FrmPlaneLoadCondition::FrmPlaneLoadCondition() : Form("frmPlaneLoadCondition") {
  SetCaption("面荷重表示条件");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(5400, 3000);
  Frame1.SetCaption("面表示形式");
  Frame1.Move(120, 120, 2760, 1560);
  static constexpr const char* modes[] = {"塗りつぶし", "半透明", "色付けしない"};
  // The option index is the value stored as PlaneLoadDrawMode, so the order of modes matters:
  // translucent is modes[1] and is saved as 1.
  for (int k = 0; k <= 2; ++k) {
    forms::OptionButton& option = optPlaneLoadDraw.Add(*this, "optPlaneLoadDraw", k, &Frame1);
    option.SetCaption(modes[k]);
    option.Move(120, 300 + 390 * static_cast<float>(k), 1680, 270);
  }
  Command3.SetCaption("Color");
  Command3.Move(1920, 300, 720, 360);
  lblColor.Move(1920, 780, 720, 360);
  Frame2.Move(3000, 120, 2280, 1560);
  chkPlaneLoadNo.SetCaption("面番号");
  chkPlaneLoadNo.Move(120, 300, 2040, 270);
  chkPlaneLoadULTY.SetCaption("面単位荷重記号");
  chkPlaneLoadULTY.Move(120, 690, 2040, 270);
  chkPlaneLoadULTYB.SetCaption("小梁単位荷重記号");
  chkPlaneLoadULTYB.Move(120, 1080, 2040, 270);
  Command2.SetCaption("ＯＫ");
  Command2.Move(840, 2160, 1560, 450);
  Command1.SetCaption("ｷｬﾝｾﾙ");
  Command1.Move(3000, 2160, 1560, 450);
  CloseBoxButton = &Command1;

  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
}

void FrmPlaneLoadCondition::Form_Activate() {
  const auto& d = view::PlaneLoadDisplay;
  // Keeps the option index valid: a stored mode of 5, for example, selects option 0.
  const int mode = d.PlaneLoadDrawMode >= 0 && d.PlaneLoadDrawMode <= 2 ? d.PlaneLoadDrawMode : 0;
  optPlaneLoadDraw[mode].SetValue(true);
  chkPlaneLoadNo.SetValue(d.PlaneLoadShowNumbers == 1 ? 1 : 0);
  chkPlaneLoadULTY.SetValue(d.PlaneLoadShowUnitLoad == 1 ? 1 : 0);
  chkPlaneLoadULTYB.SetValue(d.PlaneLoadShowBeamUnitLoad == 1 ? 1 : 0);
  lblColor.SetBackColor(d.PlaneLoadColour);
}

void FrmPlaneLoadCondition::Command3_Click() {
  // The colour dialog starts from the sample, so if ShowColor leaves Color unchanged the label
  // keeps its colour.
  CommonDialog1.Color = lblColor.BackColor();
  CommonDialog1.ShowColor();
  lblColor.SetBackColor(CommonDialog1.Color);
}

void FrmPlaneLoadCondition::Command2_Click() {
  auto& d = view::PlaneLoadDisplay;
  // If neither of the first two options is set, the mode becomes 2.
  d.PlaneLoadDrawMode = static_cast<int16_t>(optPlaneLoadDraw[0].Value() ? 0 : optPlaneLoadDraw[1].Value() ? 1 : 2);
  d.PlaneLoadShowNumbers = Ticked(chkPlaneLoadNo);
  d.PlaneLoadShowUnitLoad = Ticked(chkPlaneLoadULTY);
  d.PlaneLoadShowBeamUnitLoad = Ticked(chkPlaneLoadULTYB);
  d.PlaneLoadColour = lblColor.BackColor();
  Hide();
  forms::UnloadForm(*this);
}

void FrmPlaneLoadCondition::Command1_Click() {
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::loads

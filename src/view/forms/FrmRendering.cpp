/*
 * Edits the rendering settings and redraws the view. Form_Activate copies the stored settings into
 * the controls, and the controls alone change until OK writes them all back. OK then redraws
 * through RedrawInCurrentMode, which works from those stored values, so the storing has to come
 * first. Cancel stores nothing but takes the same redraw. The two buttons leave their outcome in
 * OperationCancelled, 0 for OK and 1 for Cancel.
 */
#include "view/forms/FrmRendering.h"

#include <array>

#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/Hooks.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/forms/DisplayDialogLinks.h"
#include "view/forms/OptionGroups.h"

namespace zelk::view {

namespace {

forms::FormSlot<FrmRendering> slot;

// The view shown again in its mode: the mode is turned over and the View
// menu's switch turns it back and redraws. When the switch cannot act, the
// mode is put back and the view redrawn here, so the mode is never left
// turned over.
void RedrawInCurrentMode() {
  // The mode to end in. If the view was in ViewModeModel, it is set to ViewModeResults here and
  // the switch brings it back to ViewModeModel.
  const int32_t before = ViewMode;
  if (ViewMode == ViewModeModel)
    ViewMode = ViewModeResults;
  else if (ViewMode == ViewModeResults)
    ViewMode = ViewModeModel;
  // The switch refuses while members are drawn one by one; the redraw it
  // makes sets that state anew from the settings just chosen.
  RenderPerMemberActive = 0;
  if (DisplayDialogLinks.ModelResultSwitch) DisplayDialogLinks.ModelResultSwitch();
  // A mode still different from the first one means the switch was not linked or did not act. The
  // update kind is set for this one redraw and goes back to 0 afterwards.
  if (ViewMode != before) {
    ViewMode = before;
    DisplayRangeMode = RangeCurrentWindow;
    ViewUpdateKind = UpdateKeepScale;
    ViewRedraw();
    ViewUpdateKind = 0;
  }
}

}  // namespace

FrmRendering& frmRendering() { return slot(); }

FrmRendering::FrmRendering() : Form("frmRendering") {
  SetCaption("部材表示方法");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(5640, 5400);
  Frame1.SetCaption("表示方法");
  Frame1.Move(120, 60, 5400, 660);
  OptionGroupAdd(*this, optRendering, "optRendering", Frame1, std::array<const char*, 2>{"線材表示", "レンダリング"}, 240,
          270, 2400, 0, 2160);
  Frame2.SetCaption("レンダリングの設定");
  Frame2.Move(120, 780, 5400, 3900);
  Frame3.SetCaption("一般");
  Frame3.Move(120, 270, 2580, 3480);
  chkPaintOut.SetCaption("塗りつぶす");
  chkPaintOut.Move(120, 270, 2340, 270);
  lblColor.Move(120, 630, 1020, 330);
  lblColor.SetBackColor(0xC0C0C0);
  Command3.SetCaption("Color");
  Command3.Move(1260, 630, 1020, 330);
  // Stacked 330 apart, the four buttons have their tops at 1080, 1410, 1740 and 2070, which leaves
  // room for the shading box at 2490.
  OptionGroupAdd(*this, optColor, "optColor", Frame3, std::array<const char*, 4>{"赤系", "青系", "黄系", "灰色"}, 120, 1080,
          0, 330, 2340);
  chkKage.SetCaption("陰影をつける");
  chkKage.Move(120, 2490, 2340, 270);
  chkRigid.SetCaption("作図寸法を考慮");
  chkRigid.Move(120, 2850, 2340, 270);
  Frame4.SetCaption("壁ｴﾚﾒﾝﾄ部材");
  Frame4.Move(2820, 270, 2460, 1500);
  OptionGroupAdd(*this, opt91, "opt91", Frame4,
          std::array<const char*, 4>{"版として表示", "線材表示", "網掛け表示", "半透明表示"}, 120, 270, 0, 300,
          2220);
  Frame5.SetCaption("表示モード");
  Frame5.Move(2820, 1860, 2460, 960);
  OptionGroupAdd(*this, optRedraw, "optRedraw", Frame5, std::array<const char*, 2>{"一括", "部材毎"}, 120, 270, 1080, 0,
          1020);
  Label2.SetCaption("部材毎モードは表示のみ");
  Label2.Move(120, 600, 2220, 240);
  Frame6.SetCaption("円形・円筒形");
  Frame6.Move(2820, 2910, 2460, 840);
  Label1.SetCaption("縦縞表示しない最小直径");
  Label1.Move(120, 240, 2220, 240);
  txtRmin.Move(120, 480, 1200, 300);
  txtRmin.SetText("1000");
  Command1.SetCaption("ＯＫ");
  Command1.Move(3120, 4800, 1140, 450);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(4380, 4800, 1140, 450);
  CloseBoxButton = &Command2;

  // Selected before the Click handlers are attached below, so choosing scheme 3 here does not run
  // optColor_Click and the sample keeps its first colour.
  optRendering[0].SetValue(true);
  optColor[3].SetValue(true);
  opt91[0].SetValue(true);
  optRedraw[0].SetValue(true);

  for (int k = 0; k < 4; ++k) optColor[k].Click = [this, k] { optColor_Click(k); };
  model::TextBoxSelectAllOnFocus(txtRmin);
  Command3.Click = [this] { Command3_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Activate = [this] { Form_Activate(); };
}

void FrmRendering::Form_Activate() {
  const RenderSettingsRecord& r = RenderSettings;
  OptionChoose(optRendering, RenderMode);
  chkPaintOut.SetValue(r.RenderFill != 0 ? 1 : 0);
  // Must come before the scheme is chosen. With scheme 3 stored, the button is already selected
  // from the constructor, no click follows and this colour stays. With scheme 0 the click replaces
  // it by 0xB4B4FF.
  lblColor.SetBackColor(r.RenderColour);
  // A scheme other than the one selected in the design acts as its click:
  // the sample then shows the scheme's preset colour.
  OptionChoose(optColor, r.RenderColourScheme);
  chkKage.SetValue(r.RenderShading != 0 ? 1 : 0);
  chkRigid.SetValue(r.RenderUseDrawingSize != 0 ? 1 : 0);
  OptionChoose(opt91, r.RenderWallMode);
  OptionChoose(optRedraw, RenderRedrawMode);
  txtRmin.SetText(vb::CStr(r.RenderMinStripeDiameter));
}

void FrmRendering::optColor_Click(int index) {
  // RenderSchemeColours has four entries, so any other index would read past its end.
  if (index < 0 || index > 3) return;
  lblColor.SetBackColor(0xFFFFFF);
  lblColor.SetBackColor(RenderSchemeColours[index]);
}

void FrmRendering::Command3_Click() {
  // A negative colour value, the form system colours take in VB, is opened as black (0);
  // Command1_Click stores it in the same way.
  CommonDialog1.Color = lblColor.BackColor() < 0 ? 0 : lblColor.BackColor();
  CommonDialog1.ShowColor();
  lblColor.SetBackColor(CommonDialog1.Color);
}

void FrmRendering::Command1_Click() {
  RenderSettingsRecord& r = RenderSettings;
  RenderMode = optRendering[0].Value() ? 0 : 1;
  r.RenderFill = static_cast<int16_t>(chkPaintOut.Value() == 1 ? 1 : 0);
  r.RenderColour = static_cast<int32_t>(lblColor.BackColor() < 0 ? 0 : lblColor.BackColor());
  // Scheme 3 is the fallback: only buttons 0 to 2 are tested, so it is stored when button 3 is
  // selected and also when none is.
  r.RenderColourScheme = 3;
  for (int k = 0; k <= 2; ++k) {
    if (optColor[k].Value()) {
      r.RenderColourScheme = static_cast<int16_t>(k);
      break;
    }
  }
  r.RenderShading = static_cast<int16_t>(chkKage.Value() == 1 ? 1 : 0);
  r.RenderUseDrawingSize = static_cast<int16_t>(chkRigid.Value() == 1 ? 1 : 0);
  r.RenderWallMode = static_cast<int16_t>(OptionChosen(opt91));
  RenderRedrawMode = optRedraw[0].Value() ? 0 : 1;
  // Val reads the leading number and gives 0 for text without one, so an empty box stores a
  // diameter of 0.
  r.RenderMinStripeDiameter = vb::Val(txtRmin.Text());
  if (DisplayConditions.DisplayBackground == 1) {
    // Entries 1 to 3 get one common value, which makes the edge a neutral tone: 96 for filled
    // solids, 255 for unfilled ones. With another DisplayBackground value the edge colour is left
    // as it is.
    const int32_t edge = chkPaintOut.Value() == 1 ? 96 : 255;
    for (std::size_t k = 1; k <= 3; ++k) ColourTable[StyleItem::SolidEdge][k] = edge;
  }
  RedrawInCurrentMode();
  // After the switch, which turns the model's menus back on.
  if (DisplayDialogLinks.RenderMenusLock) DisplayDialogLinks.RenderMenusLock(RenderRedrawMode == 1);
  Hide();
  model::OperationCancelled = 0;
  platform::DoEvents();
  forms::UnloadForm(*this);
}

// The settings are untouched, yet the redraw still resets RenderPerMemberActive before it calls
// the switch.
void FrmRendering::Command2_Click() {
  RedrawInCurrentMode();
  Hide();
  model::OperationCancelled = 1;
  forms::UnloadForm(*this);
}

}  // namespace zelk::view

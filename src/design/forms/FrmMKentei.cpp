/*
 * Lets the user choose what the check-ratio plot shows and, on OK, stores the choice and redraws
 * the view with it. Loading copies the shared settings record into the controls. OK judges the
 * number boxes, writes the record, sets the view's flags, reads the ratios and redraws, in that
 * order. Both OK and Cancel unload the form, so the choices live on in the record, while the
 * member lists stay in the grids of the other dialog.
 */
#include "design/forms/FrmMKentei.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>

#include "design/CheckRatioPlotSettings.h"
#include "design/forms/DesignFormText.h"
#include "design/forms/FrmMOutClipping.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"

namespace zelk::design {

namespace {

forms::FormSlot<FrmMKentei> slot;

// The position of a caption is the CheckRatioCase code it stands for, 0 to 4, so reordering the
// captions would change what a stored code means.
constexpr const char* kCaseCaptions[] = {"L  : 長期荷重時の検定", "SX : Ｘ方向の水平力が作用する短期荷重時の検定値",
                                         "SY : Ｙ方向の水平力が作用する短期荷重時の検定値",
                                         "S  : 短期荷重時(SX,SY)のうち大きい方の検定値",
                                         "LS : 全荷重ケースのうち最大の検定値"};

// A digit count as the record holds it (16 bits).
int16_t DigitsOf(const std::string& text) {
  // The clamp comes before the cast because a bare narrowing would wrap: 40000 would become -25536
  // instead of 32767.
  return static_cast<int16_t>(std::clamp<int32_t>(WholeOf(text), std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

}  // namespace

FrmMKentei& frmMKentei() { return slot(); }

FrmMKentei::FrmMKentei() : Form("frmMKentei") {
  SetCaption("検定値の図化");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(6600, 5400);
  fraCase.SetCaption("図化する荷重ケースの選択");
  fraCase.Move(120, 120, 6360, 1920);
  for (int i = 0; i < 5; ++i) {
    forms::OptionButton& option = optMLD.Add(*this, "optMLD", i, &fraCase);
    option.SetCaption(kCaseCaptions[i]);
    option.Move(120, 240 + 320.0f * static_cast<float>(i), 6120, 270);
  }
  fraItems.SetCaption("出力項目");
  fraItems.Move(120, 2160, 2040, 960);
  chkM.SetCaption("Ｍ値");
  chkM.Move(120, 240, 1680, 270);
  chkQ.SetCaption("Ｑ値");
  chkQ.Move(120, 560, 1680, 270);
  fraMembers.SetCaption("図化部材");
  fraMembers.Move(2280, 2160, 4200, 960);
  chkDesignation.SetCaption("指定部材のみ図化する");
  chkDesignation.Move(120, 240, 2640, 270);
  Command1.SetCaption("部材指定");
  Command1.Move(2880, 240, 1200, 390);
  fraWarning.SetCaption("警告レベル部材の検定値");
  fraWarning.Move(120, 3240, 3000, 720);
  txtWarningLevel.Move(120, 280, 1200, 300);
  fraFormat.SetCaption("数値フォーマット");
  fraFormat.Move(3240, 3240, 3240, 720);
  txtLINT.Move(120, 280, 600, 300);
  Label1.SetCaption("．");
  Label1.Move(1020, 320, 240, 240);
  txtLFRT.Move(1320, 280, 600, 300);
  // Each digit count steps by 1 within 0 to 10.
  for (auto [spin, box, x] : {std::tuple{&UpDown1, &txtLINT, 720.0f}, std::tuple{&UpDown2, &txtLFRT, 1920.0f}}) {
    spin->Move(x, 280, 240, 300);
    spin->SetMin(0);
    spin->SetMax(10);
    spin->SetBuddy(box);
  }
  Command2.SetCaption("ＯＫ");
  Command2.Move(3120, 4560, 1560, 390);
  Command3.SetCaption("ｷｬﾝｾﾙ");
  Command3.Move(4860, 4560, 1560, 390);
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  // The member-list button follows the check box while the dialog is open; Form_Activate applies
  // the same rule to the state loaded from the record.
  chkDesignation.Click = [this] { Command1.SetEnabled(chkDesignation.Value() == 1); };
  model::TextBoxSelectAllOnFocus(txtWarningLevel);
  CloseBoxButton = &Command3;
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

void FrmMKentei::Form_Load() {
  const CheckRatioPlotSettingsRecord& s = CheckRatioPlotSettings;
  // A stored case outside 0 to 4 selects no option here, which also keeps the index within the
  // five options added.
  if (s.CheckRatioCase >= 0 && s.CheckRatioCase <= 4) optMLD[s.CheckRatioCase].SetValue(true);
  chkM.SetValue(s.CheckRatioShowM == 1 ? 1 : 0);
  chkQ.SetValue(s.CheckRatioShowQ == 1 ? 1 : 0);
  // Here every nonzero value ticks the box, whereas the two boxes above are ticked by exactly 1.
  chkDesignation.SetValue(s.CheckRatioSelectedOnly != 0 ? 1 : 0);
  txtWarningLevel.SetText(model::FormatRight(s.CheckRatioWarningLevel, "#0.000"));
  txtLINT.SetText(std::to_string(s.CheckRatioIntegerDigits));
  txtLFRT.SetText(std::to_string(s.CheckRatioFractionDigits));
}

void FrmMKentei::Form_Activate() { Command1.SetEnabled(chkDesignation.Value() == 1); }

// The lists belong to the other dialog, so cancelling this one afterwards does not undo a list
// confirmed there.
void FrmMKentei::Command1_Click() { frmMOutClipping().Show(forms::vbModal); }

void FrmMKentei::Command2_Click() {
  // A digit count is what its spin steps through: a whole number 0 to 10.
  constexpr model::NumberRule digits = rule::Code(0, 10);
  // Judged before the first write, so a refused entry leaves the record and the view as they were
  // and the dialog open.
  if (!NumberEntriesAccepted({{&txtWarningLevel, "警告レベル部材の検定値", rule::AnyNumber},
                              {&txtLINT, "数値フォーマットの整数部桁数", digits},
                              {&txtLFRT, "数値フォーマットの小数部桁数", digits}}))
    return;
  CheckRatioPlotSettingsRecord& s = CheckRatioPlotSettings;
  // 4 stands both for the fifth option and for no option chosen, which is why the loop looks at 0
  // to 3 only.
  s.CheckRatioCase = 4;
  for (int i = 0; i <= 3; ++i)
    if (optMLD[i].Value()) {
      s.CheckRatioCase = static_cast<int16_t>(i);
      break;
    }
  s.CheckRatioShowM = static_cast<int16_t>(chkM.Value());
  s.CheckRatioShowQ = static_cast<int16_t>(chkQ.Value());
  s.CheckRatioWarningLevel = static_cast<float>(vb::Val(NumberEntryText(txtWarningLevel)));
  s.CheckRatioSelectedOnly = static_cast<int16_t>(chkDesignation.Value());
  s.CheckRatioIntegerDigits = DigitsOf(NumberEntryText(txtLINT));
  s.CheckRatioFractionDigits = DigitsOf(NumberEntryText(txtLFRT));
  // Clears the flags 1 to 10 before setting the one for this plot, so no other diagram among them
  // stays on. Element 0 is left alone.
  for (int k = 1; k <= 10; ++k) view::DiagramFlags[static_cast<std::size_t>(k)] = 0;
  view::DiagramFlags[10] = 1;
  // The hook may be empty, and calling an empty std::function throws. It runs before the redraw so
  // that the new ratios are there to be drawn.
  if (CheckRatioFileRead) CheckRatioFileRead();
  view::ViewUpdateKind = 1;
  view::ViewMode = view::ViewModeResults;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
  Hide();
  forms::UnloadForm(*this);
}

// Nothing needs restoring: the controls write to the record in the OK handler alone.
void FrmMKentei::Command3_Click() {
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::design

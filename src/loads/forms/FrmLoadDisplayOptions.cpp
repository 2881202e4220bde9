/*
 * Copies the load display settings into the controls of two dialogs and writes them back only on
 * OK. In the nodal dialog a preset button fills the six component boxes, but the boxes can be
 * changed afterwards and are stored separately from the preset. ShowFields ties each box to its
 * setting for both loading and storing. Neither Cancel changes a display setting.
 * LoadDisplayOptionsRegister has to run before the dialogs can be opened by name.
 */
#include "loads/forms/FrmLoadDisplayOptions.h"

#include <array>

#include "model/ModelHeader.h"
#include "view/draw/ViewSettings.h"
#include "view/interact/PickDialogs.h"

namespace zelk::loads {

namespace {

forms::FormSlot<FrmNodeLoad> nodeLoadSlot;
forms::FormSlot<FrmMemberLoadCondition> memberLoadSlot;

std::size_t At(int k) { return static_cast<std::size_t>(k); }

// The six Show fields of the nodal-load display, in check-box order.
std::array<int16_t*, 6> ShowFields() {
  // The pointers lead into the shared settings themselves, so writing through them changes the
  // display settings directly. Their order must match the box captions and the split in
  // chkNodeLoad: 0 to 2 are forces, 3 to 5 moments.
  auto& d = view::NodeLoadDisplay;
  return {&d.NodeLoadShowX, &d.NodeLoadShowY, &d.NodeLoadShowZ,
          &d.NodeLoadShowMX, &d.NodeLoadShowMY, &d.NodeLoadShowMZ};
}

int Checked(bool on) { return on ? 1 : 0; }

}  // namespace

FrmNodeLoad& frmNodeLoad() { return nodeLoadSlot(); }

FrmNodeLoad::FrmNodeLoad() : Form("frmNodeLoad") {
  SetCaption("節点荷重");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(5280, 4920);

  fraPreset.SetCaption("一般メニュー");
  fraPreset.Move(120, 120, 5040, 1560);
  static constexpr std::array<const char*, 4> presets = {"Ｘ、Ｙ、Ｚ荷重", "ＭＸ、ＭＹ、ＭＺ荷重",
                                                         "Ｘ、Ｙ、Ｚ、ＭＸ、ＭＹ、ＭＺ荷重", "クリアー"};
  for (int k = 0; k <= 3; ++k) {
    forms::OptionButton& b = optR.Add(*this, "optR", k, &fraPreset);
    b.SetCaption(presets[At(k)]);
    b.Move(240, 270.0f + 300.0f * static_cast<float>(k), 4560, 285);
    // The same handler serves all four buttons, since it reads the whole group to find the chosen
    // one.
    b.Click = [this] { chkNodeLoad(); };
  }

  fraDetail.SetCaption("詳細設定");
  fraDetail.Move(120, 1800, 5040, 1020);
  static constexpr std::array<const char*, 6> components = {"Ｘ", "Ｙ", "Ｚ", "ＭＸ", "ＭＹ", "ＭＺ"};
  for (int k = 0; k <= 5; ++k) {
    forms::CheckBox& c = chkR.Add(*this, "chkR", k, &fraDetail);
    c.SetCaption(components[At(k)]);
    // Three boxes to a row: box 4 (ＭＹ) has column 1 and row 1, so it lands at left 1800, top 660.
    c.Move(240.0f + 1560.0f * static_cast<float>(k % 3), 300.0f + 360.0f * static_cast<float>(k / 3), 1320, 285);
  }

  fraMark.SetCaption("荷重マーク");
  fraMark.Move(120, 2940, 2460, 1080);
  fraSum.SetCaption("同一方向複数荷重");
  fraSum.Move(2700, 2940, 2460, 1080);
  static constexpr std::array<const char*, 2> marks = {"表示する", "表示しない"};
  static constexpr std::array<const char*, 2> sums = {"加算して表示", "並べて表示"};
  for (int k = 0; k <= 1; ++k) {
    forms::OptionButton& m = optDispMark.Add(*this, "optDispMark", k, &fraMark);
    m.SetCaption(marks[At(k)]);
    m.Move(240, 300.0f + 330.0f * static_cast<float>(k), 2040, 285);
    forms::OptionButton& s = optDispSum.Add(*this, "optDispSum", k, &fraSum);
    s.SetCaption(sums[At(k)]);
    s.Move(240, 300.0f + 330.0f * static_cast<float>(k), 2040, 285);
  }

  Command1.SetCaption("OK");
  Command1.Move(1080, 4200, 1440, 450);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(2760, 4200, 1440, 450);
  CloseBoxButton = &Command2;

  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
}

void FrmNodeLoad::chkNodeLoad() {
  // Starting from 3 makes a group with no chosen button act like "クリアー".
  int preset = 3;
  for (int k = 0; k <= 3; ++k)
    if (optR[k].Value()) preset = k;
  const bool forces = preset == 0 || preset == 2;
  const bool moments = preset == 1 || preset == 2;
  // Preset 1 gives forces false and moments true, so boxes 0 to 2 are cleared and 3 to 5 ticked.
  // Ticks set by hand are overwritten.
  for (int k = 0; k <= 5; ++k) chkR[k].SetValue(Checked(k < 3 ? forces : moments));
}

void FrmNodeLoad::Form_Activate() {
  const auto& d = view::NodeLoadDisplay;
  // The preset is chosen first, then the stored boxes override what it ticked.
  // A stored preset outside the four leaves none chosen ("クリアー" on OK).
  for (int k = 0; k <= 3; ++k) optR[k].SetValue(false);
  if (d.NodeLoadDisplayPreset >= 0 && d.NodeLoadDisplayPreset <= 3) optR[d.NodeLoadDisplayPreset].SetValue(true);
  chkNodeLoad();
  const auto fields = ShowFields();
  // Only a stored 1 ticks a box; another value shows as clear and becomes 0 on OK.
  for (int k = 0; k <= 5; ++k) chkR[k].SetValue(Checked(*fields[At(k)] == 1));
  optDispMark[d.NodeLoadMarkHidden == 0 ? 0 : 1].SetValue(true);
  optDispSum[d.NodeLoadSideBySide == 0 ? 0 : 1].SetValue(true);
}

void FrmNodeLoad::Command1_Click() {
  auto& d = view::NodeLoadDisplay;
  // With none of buttons 0 to 2 chosen the preset stays 3, which covers both "クリアー" and an empty
  // group.
  d.NodeLoadDisplayPreset = 3;
  for (int k = 2; k >= 0; --k)
    if (optR[k].Value()) d.NodeLoadDisplayPreset = static_cast<int16_t>(k);
  const auto fields = ShowFields();
  // The boxes are stored as they stand, even where they differ from the preset. Preset 0 with Ｘ
  // unticked by hand stores preset 0 and the fields 0, 1, 1, 0, 0, 0.
  for (int k = 0; k <= 5; ++k) *fields[At(k)] = static_cast<int16_t>(chkR[k].Value() == 1 ? 1 : 0);
  // Both settings are 0 for the first button of their group: "表示する" stores hidden 0 and "加算して表示"
  // stores side by side 0. Form_Activate uses the same mapping.
  d.NodeLoadMarkHidden = static_cast<int16_t>(optDispMark[0].Value() ? 0 : 1);
  d.NodeLoadSideBySide = static_cast<int16_t>(optDispSum[0].Value() ? 0 : 1);
  model::OperationCancelled = 0;
  Hide();
  forms::UnloadForm(*this);
}

void FrmNodeLoad::Command2_Click() {
  model::OperationCancelled = 1;
  Hide();
  forms::UnloadForm(*this);
}

FrmMemberLoadCondition& frmMemberLoadCondition() { return memberLoadSlot(); }

FrmMemberLoadCondition::FrmMemberLoadCondition() : Form("frmMemberLoadCondition") {
  SetCaption("部材荷重表示条件設定");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(4920, 1980);
  chkMemberLoadHachiDisp.SetCaption("荷重形状枠内を八チングする（画面）");
  chkMemberLoadHachiDisp.Move(240, 240, 4440, 300);
  chkMemberLoadHachiPrinter.SetCaption("荷重形状枠内を八チングする（ﾌﾟﾘﾝﾀ）");
  chkMemberLoadHachiPrinter.Move(240, 660, 4440, 300);
  Command1.SetCaption("ＯＫ");
  Command1.Move(840, 1260, 1440, 450);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(2640, 1260, 1440, 450);
  CloseBoxButton = &Command2;

  // The settings are read on Load, not on Activate as in the nodal dialog. OK and Cancel both
  // unload the form, so the next opening loads it and reads them afresh.
  Load = [this] { Form_Load(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
}

void FrmMemberLoadCondition::Form_Load() {
  const auto& d = view::MemberLoadDisplay;
  chkMemberLoadHachiDisp.SetValue(Checked(d.MemberLoadHatchScreen == 1));
  chkMemberLoadHachiPrinter.SetValue(Checked(d.MemberLoadHatchPrinter == 1));
}

// OperationCancelled is left alone here; only the nodal dialog reports its outcome through it.
void FrmMemberLoadCondition::Command1_Click() {
  auto& d = view::MemberLoadDisplay;
  d.MemberLoadHatchScreen = static_cast<int16_t>(chkMemberLoadHachiDisp.Value() == 1 ? 1 : 0);
  d.MemberLoadHatchPrinter = static_cast<int16_t>(chkMemberLoadHachiPrinter.Value() == 1 ? 1 : 0);
  Hide();
  forms::UnloadForm(*this);
}

void FrmMemberLoadCondition::Command2_Click() {
  Hide();
  forms::UnloadForm(*this);
}

void LoadDisplayOptionsRegister() {
  // The registry receives a function rather than a form, so registering does not itself fetch the
  // dialog. The name must equal the one the opener asks for.
  view::PickDialogRegister("frmNodeLoad", []() -> forms::Form& { return frmNodeLoad(); });
  view::PickDialogRegister("frmMemberLoadCondition", []() -> forms::Form& { return frmMemberLoadCondition(); });
}

}  // namespace zelk::loads

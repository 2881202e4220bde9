/*
 * Runs the dialog in which the user sets how result diagrams look and which kinds are drawn. The
 * constructor builds six tabs of controls and attaches their handlers; ForceTabs and BindingsOf
 * pair the controls with fields of the global settings records. On activation ControlsFill copies
 * fields to controls, and on OK FieldsStore copies them back through the same pairs before the
 * view is redrawn. Cancelling stores nothing. The output-range button hides the dialog and starts
 * a pick in the view, and pickPending_ lets the next activation keep the entries made so far.
 */
#include "diagrams/forms/FrmForceBase.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "diagrams/DiagramLabels.h"
#include "diagrams/DiagramSettings.h"
#include "diagrams/forms/DiagramDialogLinks.h"
#include "model/ModelLists.h"
#include "model/ModelHeader.h"
#include "model/OutputSelectionFiles.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/PickRequesters.h"

namespace zelk::diagrams {

namespace {

forms::FormSlot<FrmForceBase> slot;

using Options = forms::ControlArray<forms::OptionButton>;
using Checks = forms::ControlArray<forms::CheckBox>;

// The three bind records own nothing: one pointer goes to a control of the form, the other to a
// field of a global settings record, so a table of them is good only while the form exists.
struct CheckBind {
  forms::CheckBox* box;
  int16_t* field;
};
struct OptionBind {
  Options* group;
  int16_t* field;
};
struct ScaleBind {
  forms::ComboBox* box;
  double* field;
};

// Every check box and option group of the six tabs with its field.
struct Bindings {
  std::vector<CheckBind> checks;
  std::vector<OptionBind> options;
  std::vector<ScaleBind> scales;
  // Indexed by tab, 0..5. BindingsOf fills 0..3 from the force settings and 4 and 5 from the
  // displacement and reaction settings; ControlsFill and FieldsStore dereference all six without a
  // null check, so each entry must be set.
  std::array<int16_t*, 6> integerDigits{}, fractionDigits{};
};

// A force tab's controls: its class boxes by row (the four categories,
// trusses, walls) and component (the second null on a tab of one), and of
// its value controls those it has.
struct ForceTabControls {
  std::array<std::array<forms::CheckBox*, 2>, 6> classes{};
  Options* value = nullptr;
  Options* direction = nullptr;
  Options* position = nullptr;
  Options* mark = nullptr;
  forms::CheckBox* ends = nullptr;
  forms::CheckBox* centre = nullptr;
  forms::CheckBox* divisions = nullptr;
  forms::CheckBox* divisionMax = nullptr;
  forms::ComboBox* scale = nullptr;
};

// Lists the controls of the first four tabs in the order of ForceDiagramSettings, which BindingsOf
// walks with the same index. The braced lists are positional, so they must follow the member order
// of ForceTabControls; a null stands for a control the tab does not have.
std::array<ForceTabControls, ForceKindCount> ForceTabs(FrmForceBase& f) {
  const auto two = [](std::array<Checks*, 6> rows) {
    std::array<std::array<forms::CheckBox*, 2>, 6> boxes{};
    // Takes elements 0 and 1 of each control array, so the constructor must have added both boxes
    // before this runs.
    for (std::size_t r = 0; r < 6; ++r) boxes[r] = {&(*rows[r])[0], &(*rows[r])[1]};
    return boxes;
  };
  const auto one = [](std::array<forms::CheckBox*, 6> rows) {
    std::array<std::array<forms::CheckBox*, 2>, 6> boxes{};
    for (std::size_t r = 0; r < 6; ++r) boxes[r] = {rows[r], nullptr};
    return boxes;
  };
  std::array<ForceTabControls, ForceKindCount> tabs;
  tabs[0] = {two({&f.chkMG, &f.chkMC, &f.chkMV, &f.chkMO, &f.chkMT, &f.chkMW}),
             &f.optiVBM, &f.optRotM, nullptr, &f.optMarkM,
             &f.chkEndM, &f.chkCenterM, &f.chkDivM, &f.chkDivMaxM, &f.cmbBM};
  // The remaining members keep their null defaults: this tab has class boxes and a direction
  // group, but no value, position, mark or scale controls.
  tabs[1] = {one({&f.chkTG, &f.chkTC, &f.chkTV, &f.chkTO, &f.chkTT, &f.chkTW})};
  tabs[1].direction = &f.optRotT;
  tabs[2] = {two({&f.chkQG, &f.chkQC, &f.chkQV, &f.chkQO, &f.chkQT, &f.chkQW}),
             &f.optiVSF, &f.optRotS, &f.optPositionS, &f.optMarkS,
             nullptr, nullptr, &f.chkDivS, nullptr, &f.cmbSF};
  tabs[3] = {one({&f.chkAG, &f.chkAC, &f.chkAV, &f.chkAO, &f.chkAT, &f.chkAW}),
             &f.optiVAF, &f.optRotA, &f.optPositionA, &f.optMarkA,
             nullptr, nullptr, &f.chkDivA, nullptr, &f.cmbAF};
  return tabs;
}

// Builds the one table that both ControlsFill and FieldsStore work from, so a control added here
// is loaded and saved alike, and one left out is neither. It is built afresh on each call and
// holds pointers into the global records, not copies of their values.
Bindings BindingsOf(FrmForceBase& f) {
  Bindings b;
  const auto tabs = ForceTabs(f);
  for (std::size_t k = 0; k < tabs.size(); ++k) {
    const ForceTabControls& c = tabs[k];
    ForceDiagramSettingsRecord& o = ForceDiagramSettings[k];
    for (std::size_t r = 0; r < 6; ++r)
      for (std::size_t n = 0; n < 2; ++n) {
        if (!c.classes[r][n]) continue;
        DrawnClasses& d = o.Drawn[n];
        // Rows 0..3 are the member categories, row 4 the trusses and row 5 the walls, while n
        // picks the component. For example chkMT[1] is row 4, n = 1 of tab 0 and is bound to
        // ForceDiagramSettings[0].Drawn[1].Truss.
        b.checks.push_back({c.classes[r][n], r < 4 ? &d.Category[r] : r == 4 ? &d.Truss : &d.Wall});
      }
    const auto check = [&b](forms::CheckBox* box, int16_t& field) {
      // Controls the tab lacks arrive as null and get no binding, so the loops over the table need
      // no null checks.
      if (box) b.checks.push_back({box, &field});
    };
    check(c.ends, o.ValueAtEnds);
    check(c.centre, o.ValueAtCentre);
    check(c.divisions, o.ValueAtDivisions);
    check(c.divisionMax, o.ValueAtDivisionMax);
    const auto option = [&b](Options* group, int16_t& field) {
      if (group) b.options.push_back({group, &field});
    };
    option(c.value, o.ValueOption);
    option(c.direction, o.ValueDirection);
    option(c.position, o.ValuePosition);
    option(c.mark, o.MarkStyle);
    if (c.scale) b.scales.push_back({c.scale, &o.DiagramScale});
    b.integerDigits[k] = &o.IntegerDigits;
    b.fractionDigits[k] = &o.FractionDigits;
  }
  auto& d = DisplacementDiagramSettings;
  auto& r = ReactionDiagramSettings;
  b.checks.insert(b.checks.end(), {
      {&f.chkDD[0], &d.DisplacementShowX}, {&f.chkDD[1], &d.DisplacementShowY},
      {&f.chkDD[2], &d.DisplacementShowZ}, {&f.chkDD[3], &d.DisplacementShowRotX},
      {&f.chkDD[4], &d.DisplacementShowRotY}, {&f.chkDD[5], &d.DisplacementShowRotZ},
      {&f.chkRR[0], &r.ReactionShowX},     {&f.chkRR[1], &r.ReactionShowY},
      {&f.chkRR[2], &r.ReactionShowZ},     {&f.chkRR[3], &r.ReactionShowMX},
      {&f.chkRR[4], &r.ReactionShowMY},    {&f.chkRR[5], &r.ReactionShowMZ},
  });
  b.options.insert(b.options.end(), {
      {&f.optiVD, &d.DisplacementValueOption}, {&f.optLineD, &d.DisplacementLineType},
      {&f.optiVRE, &r.ReactionValueOption}, {&f.optMarkR, &r.ReactionMarkStyle},
  });
  b.scales.push_back({&f.cmbDS, &d.DisplacementMagnification});
  b.integerDigits[4] = &d.DisplacementIntegerDigits;
  b.integerDigits[5] = &r.ReactionIntegerDigits;
  b.fractionDigits[4] = &d.DisplacementFractionDigits;
  b.fractionDigits[5] = &r.ReactionFractionDigits;
  return b;
}

// Returns a reference, so the same function reads the flag in ControlsFill and writes it in
// Command1_Click. The order M, T, S, A, D, R must match KindBoxes and the letters in the
// constructor; k must lie in 0..5, as it is not checked.
int16_t& KindOf(int k) {
  auto& items = view::DisplayItems;
  int16_t* kinds[6] = {&items.DiagramKindM, &items.DiagramKindT, &items.DiagramKindS,
                       &items.DiagramKindA, &items.DiagramKindD, &items.DiagramKindR};
  return *kinds[k];
}

// A digit box's number: its leading number to the nearest whole number
// (halves to even), within 0..max.
int16_t DigitsOf(const forms::TextBox& box, int max) {
  const double v = vb::Val(box.Text());
  if (!std::isfinite(v)) return 0;
  // The inner clamp bounds the number before it is rounded, the outer one holds the result to the
  // allowed digits. With max 6, "2.5" gives 2, "3.5" gives 4, "-3" gives 0 and "40" gives 6.
  return static_cast<int16_t>(std::clamp<double>(draw::RoundHalfEven(std::clamp(v, -1e6, 1e6)), 0, max));
}

// Keeps infinities and NaN out of the settings by turning them into 0; finite numbers pass with no
// range applied.
double LeadingNumber(const std::string& text) {
  const double v = vb::Val(text);
  return std::isfinite(v) ? v : 0;
}

void PointerSet(int code) {
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(code);
}

}  // namespace

FrmForceBase& frmForceBase() { return slot(); }
bool frmForceBaseLoaded() { return slot.IsLoaded(); }

// Control arrays are filled here element by element, and their indices carry meaning later:
// ForceTabs, BindingsOf and the handlers address them by tab, row or component number. Captions
// that depend on units or member categories are left for ControlsFill, since those can change
// between activations.
FrmForceBase::FrmForceBase() : Form("frmForceBase") {
  SetCaption("応力表示基本設定");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(9240, 6240);
  SSTabForce.SetTabs(6);
  static const char* const tabs[6] = {"曲げﾓｰﾒﾝﾄ(M)", "ねじりﾓｰﾒﾝﾄ(T)", "せん断力(S)", "軸力(A)", "変位(D)", "反力(R)"};
  for (int t = 0; t < 6; ++t) SSTabForce.SetTabCaption(t, tabs[t]);
  SSTabForce.Move(120, 120, 9000, 4560);

  int texts = 0;
  const auto text = [&](const char* caption, forms::Control* container, int page, float l, float t, float w) {
    // The counter runs through the whole form, so each fixed text gets its own index in the one
    // array lblText.
    forms::Label& label = lblText.Add(*this, "lblText", texts++, container);
    label.SetCaption(caption);
    label.Move(l, t, w, 240);
    // Only a label placed straight on the tab control needs a page. A label inside a frame shows
    // and hides with that frame, so page has no effect for it.
    if (container == &SSTabForce) SSTabForce.PageSet(label, page);
    return &label;
  };
  const auto frame = [&](forms::Frame& fr, const char* caption, int page, float l, float t, float w, float h) {
    fr.SetCaption(caption);
    fr.Move(l, t, w, h);
    SSTabForce.PageSet(fr, page);
  };
  // Option buttons in a row (across) or a column.
  const auto options = [&](Options& group, const char* name, forms::Frame& fr,
                           std::initializer_list<const char*> captions, bool across, float width, int perRow = 2) {
    // Across, the index is split into column and row: with perRow 2 and width 1380, button 2 falls
    // in column 0 of row 1 and is placed at 120, 510. Down a column each button is 270 lower than
    // the one before.
    int i = 0;
    for (const char* c : captions) {
      forms::OptionButton& o = group.Add(*this, name, i, &fr);
      o.SetCaption(c);
      // Across, `perRow` to a row.
      if (across)
        o.Move(120 + static_cast<float>(i % perRow) * width, 240 + static_cast<float>(i / perRow) * 270, width - 60,
               270);
      else
        o.Move(120, 240 + static_cast<float>(i) * 270, width, 270);
      ++i;
    }
    // Starts the group with a chosen button, so FieldsStore finds one set even before ControlsFill
    // has run.
    group[0].SetValue(true);
  };
  const auto check = [](forms::CheckBox& box, const char* caption, float l, float t, float w) {
    box.SetCaption(caption);
    box.Move(l, t, w, 270);
  };
  // The class rows of tabs 0 and 2: a label and two boxes.
  const auto classRows = [&](forms::Frame& fr, std::array<forms::Label*, 6> labels, std::array<Checks*, 6> boxes,
                             const char* name0, char axis0, char axis1) {
    static const char* const rowNames[6] = {"G", "C", "V", "O", "T", "W"};
    static const char* const tags[6] = {"1", "2", "3", "4", "T", "W"};
    // Row r must mean the same here as in ForceTabs and BindingsOf, because the settings are bound
    // by row number and not by control name.
    for (int r = 0; r < 6; ++r) {
      const float top = 480 + static_cast<float>(r) * 300;
      labels[static_cast<std::size_t>(r)]->Move(120, top + 15, 1200, 240);
      for (int k = 0; k < 2; ++k) {
        forms::CheckBox& b = boxes[static_cast<std::size_t>(r)]->Add(
            *this, std::string(name0) + rowNames[r], k, &fr);
        // The tag and the axis letter are joined, so row 0 reads "1y" and "1z" and row 5 "Wy" and
        // "Wz" when the axes are 'y' and 'z'.
        b.SetCaption(std::string(tags[r]) + (k == 0 ? axis0 : axis1));
        b.Move(1380 + static_cast<float>(k) * 660, top, 600, 270);
      }
    }
    // Rows 4 and 5 have fixed names. Rows 0..3 are named by ControlsFill from the member category
    // names.
    labels[4]->SetCaption("トラス");
    labels[5]->SetCaption("壁ｴﾚﾒﾝﾄ");
  };
  // Unit and number-format frames of tab `page`.
  const auto unitAndFormat = [&](int page, forms::Frame& unitFrame, forms::Label& unitLabel, float l, float t) {
    frame(unitFrame, "出力単位", page, l, t, 2880, 600);
    unitLabel.Move(120, 270, 2600, 240);
    // The page number is also the index in fraFormat, txtLINT, UpDownLINT, txtLFRT and UpDownLFRT.
    // The constructor therefore has to call this once for each page 0..5 before it attaches the
    // Change handlers by index.
    forms::Frame& ff = fraFormat.Add(*this, "fraFormat", page, &SSTabForce);
    frame(ff, "数値フォーマット", page, l, t + 720, 2880, 660);
    forms::TextBox& i = txtLINT.Add(*this, "txtLINT", page, &ff);
    i.Move(120, 270, 540, 300);
    forms::UpDown& ui = UpDownLINT.Add(*this, "UpDownLINT", page, &ff);
    ui.Move(660, 270, 240, 300);
    ui.SetMin(0);
    // The limit comes from the same table that DigitsOf is given in FieldsStore, so the arrows and
    // the stored value agree on the largest digit count.
    ui.SetMax(IntegerDigitMax[static_cast<std::size_t>(page)]);
    ui.SetBuddy(&i);
    text("．", &ff, page, 1020, 300, 240);
    forms::TextBox& fr = txtLFRT.Add(*this, "txtLFRT", page, &ff);
    fr.Move(1320, 270, 540, 300);
    forms::UpDown& uf = UpDownLFRT.Add(*this, "UpDownLFRT", page, &ff);
    uf.Move(1860, 270, 240, 300);
    uf.SetMin(0);
    uf.SetMax(FractionDigitMax[static_cast<std::size_t>(page)]);
    uf.SetBuddy(&fr);
  };
  const auto scaleFrame = [&](forms::Frame& fr, const char* caption, int page, forms::ComboBox& box,
                              forms::Label* caption2, float l, float t) {
    frame(fr, caption, page, l, t, 2880, 960);
    box.Move(120, 270, 1500, 300);
    // The displacement tab passes null here: its magnification has no line telling which force one
    // unit of length stands for.
    if (caption2) caption2->Move(120, 630, 2640, 240);
  };
  const auto directions = [&](Options& group, const char* name, forms::Frame& fr, int page, float l, float t) {
    frame(fr, "数値出力の向き", page, l, t, 2640, 1140);
    options(group, name, fr, {"指定なし", "部材に平行", "部材に垂直"}, false, 2200);
  };
  const auto valueFrame = [&](Options& group, const char* name, forms::Frame& fr, const char* caption, int page,
                              float l, float t) {
    frame(fr, caption, page, l, t, 2640, 600);
    options(group, name, fr, {"表示する", "表示しない"}, true, 1200);
  };
  // Left edges of the three columns that the frames on the tabs share.
  constexpr float c1 = 120, c2 = 3000, c3 = 5880;

  // The shear and axial tabs: values, their direction and position, the
  // mark style, the unit, format and scale.
  const auto forceTab = [&](int page, Options& value, const char* valueName, forms::Frame& valueFrame_,
                            Options& rot, const char* rotName, forms::Frame& rotFrame, Options& position,
                            const char* positionName, forms::Frame& positionFrame, forms::CheckBox& division,
                            Options& mark, const char* markName, forms::Frame& markFrame, forms::Frame& unitFrame,
                            forms::Label& unitLabel, forms::Frame& scale, const char* scaleCaption,
                            forms::ComboBox& scaleBox, forms::Label& scaleLabel) {
    valueFrame(value, valueName, valueFrame_, "応力値", page, c2, 120);
    directions(rot, rotName, rotFrame, page, c2, 840);
    frame(positionFrame, "数値出力位置", page, c2, 2100, 2640, 600);
    options(position, positionName, positionFrame, {"自動", "材端", "中央"}, true, 840, 3);
    check(division, "応力分割点", c2 + 120, 2760, 2000);
    // This box sits directly on the tab control, not in a frame, so it must be given its page
    // itself; the division boxes of tab 0 get theirs through fraPositionM.
    SSTabForce.PageSet(division, page);
    frame(markFrame, "表示形式", page, c3, 120, 2880, 870);
    options(mark, markName, markFrame, {"マークなし", "矢印表示", "分布表示"}, true, 1380);
    unitAndFormat(page, unitFrame, unitLabel, c3, 1110);
    scaleFrame(scale, scaleCaption, page, scaleBox, &scaleLabel, c3, 2610);
  };

  // Tab 0.
  frame(fraItemsM, "表示項目", 0, c1, 120, 2760, 2460);
  text("Ｍｙ", &fraItemsM, 0, 1440, 240, 600);
  text("Ｍｚ", &fraItemsM, 0, 2100, 240, 600);
  classRows(fraItemsM, {&lblMG, &lblMC, &lblMV, &lblMO, &lblMT, &lblMW}, {&chkMG, &chkMC, &chkMV, &chkMO, &chkMT, &chkMW},
            "chkM", 'y', 'z');
  valueFrame(optiVBM, "optiVBM", fraValueM, "応力値", 0, c2, 120);
  directions(optRotM, "optRotM", fraRotM, 0, c2, 840);
  frame(fraPositionM, "数値出力位置", 0, c2, 2100, 2760, 900);
  check(chkEndM, "材端", 120, 270, 1200);
  check(chkCenterM, "中央", 1380, 270, 1300);
  check(chkDivM, "応力分割点", 120, 570, 1260);
  check(chkDivMaxM, "分割点の最大", 1380, 570, 1340);
  frame(fraMarkM, "表示形式", 0, c3, 120, 2880, 600);
  options(optMarkM, "optMarkM", fraMarkM, {"マークなし", "分布表示"}, true, 1380);
  unitAndFormat(0, fraUnitM, lblUTM, c3, 840);
  scaleFrame(fraScaleM, "曲げﾓｰﾒﾝﾄ図の表示倍率", 0, cmbBM, &lblBairituM, c3, 2340);
  text("鉛直材はＸ方向荷重時 Ｍｚ         Ｙ方向荷重時 Ｍｙ", &SSTabForce, 0, c1, 3660, 5700);

  // Tab 1.
  frame(fraItemsT, "表示項目", 1, c1, 120, 2760, 2460);
  {
    int r = 0;
    for (forms::CheckBox* b : {&chkTG, &chkTC, &chkTV, &chkTO, &chkTT, &chkTW})
      check(*b, "", 240, 300 + static_cast<float>(r++) * 330, 2300);
    chkTT.SetCaption("トラス");
    chkTW.SetCaption("壁ｴﾚﾒﾝﾄ");
  }
  directions(optRotT, "optRotT", fraRotT, 1, c2, 120);
  unitAndFormat(1, fraUnitT, lblUTT, c3, 120);

  // Tab 2.
  frame(fraItemsS, "表示項目", 2, c1, 120, 2760, 2460);
  text("Ｑｙ", &fraItemsS, 2, 1440, 240, 600);
  text("Ｑｚ", &fraItemsS, 2, 2100, 240, 600);
  classRows(fraItemsS, {&lblSG, &lblSC, &lblSV, &lblSO, &lblST, &lblSW}, {&chkQG, &chkQC, &chkQV, &chkQO, &chkQT, &chkQW},
            "chkQ", 'y', 'z');
  forceTab(2, optiVSF, "optiVSF", fraValueS, optRotS, "optRotS", fraRotS, optPositionS, "optPositionS",
           fraPositionS, chkDivS, optMarkS, "optMarkS", fraMarkS, fraUnitS, lblUTS, fraScaleS, "せん断力図の表示倍率",
           cmbSF, lblBairituS);
  text("鉛直材はＸ方向荷重時 Ｑy          Ｙ方向荷重時 Ｑz", &SSTabForce, 2, c1, 3660, 5700);

  // Tab 3.
  frame(fraItemsA, "表示項目", 3, c1, 120, 2760, 2460);
  {
    int r = 0;
    for (forms::CheckBox* b : {&chkAG, &chkAC, &chkAV, &chkAO, &chkAT, &chkAW})
      check(*b, "", 240, 300 + static_cast<float>(r++) * 330, 2300);
    chkAT.SetCaption("トラス");
    chkAW.SetCaption("壁ｴﾚﾒﾝﾄ");
  }
  forceTab(3, optiVAF, "optiVAF", fraValueA, optRotA, "optRotA", fraRotA, optPositionA, "optPositionA",
           fraPositionA, chkDivA, optMarkA, "optMarkA", fraMarkA, fraUnitA, lblUTA, fraScaleA, "軸力図の表示倍率",
           cmbAF, lblBairituA);
  text("(注)軸力の分布図は、部材座標系に従って描画されますので、表現される向きは必ずしも一致しません。",
       &SSTabForce, 3, c1, 3660, 8700);

  // Tab 4.
  frame(fraItemsD, "表示項目", 4, c1, 120, 2760, 1500);
  {
    static const char* const names[6] = {"Ｘ", "Ｙ", "Ｚ", "θＸ", "θＹ", "θＺ"};
    for (int i = 0; i < 6; ++i) {
      forms::CheckBox& b = chkDD.Add(*this, "chkDD", i, &fraItemsD);
      // Fills two columns of three, going down first: i = 4 is column 1, row 1, at 1440, 630.
      check(b, names[i], 240 + static_cast<float>(i / 3) * 1200, 300 + static_cast<float>(i % 3) * 330, 1100);
    }
  }
  valueFrame(optiVD, "optiVD", fraValueD, "応力値", 4, c2, 120);
  frame(fraLineD, "変位表示線種", 4, c2, 840, 2640, 1680);
  options(optLineD, "optLineD", fraLineD, {"実線", "鎖線", "点線", "一点鎖線", "二点鎖線"}, false, 2200);
  unitAndFormat(4, fraUnitD, lblUTD, c3, 120);
  scaleFrame(fraScaleD, "変位の拡大率", 4, cmbDS, nullptr, c3, 1620);
  text("倍", &fraScaleD, 4, 1740, 300, 400);

  // Tab 5.
  frame(fraItemsR, "表示項目", 5, c1, 120, 2760, 1500);
  {
    static const char* const names[6] = {"Ｘ", "Ｙ", "Ｚ", "ＭＸ", "ＭＹ", "ＭＺ"};
    for (int i = 0; i < 6; ++i) {
      forms::CheckBox& b = chkRR.Add(*this, "chkRR", i, &fraItemsR);
      check(b, names[i], 240 + static_cast<float>(i / 3) * 1200, 300 + static_cast<float>(i % 3) * 330, 1100);
    }
  }
  valueFrame(optiVRE, "optiVRE", fraValueR, "反力値", 5, c2, 120);
  frame(fraMarkR, "表示形式", 5, c2, 840, 2640, 600);
  options(optMarkR, "optMarkR", fraMarkR, {"マークなし", "矢印表示"}, true, 1200);
  unitAndFormat(5, fraUnitR, lblUTR, c3, 120);
  frame(fraMarkScaleR, "マーク表示倍率", 5, c3, 1620, 2880, 660);
  txtMarkR.Move(120, 270, 1200, 300);
  text("倍", &fraMarkScaleR, 5, 1440, 300, 400);

  // Outside the tabs.
  fraKinds.SetCaption("表示応力");
  fraKinds.Move(120, 4800, 4560, 660);
  {
    static const char* const letters[6] = {"M", "T", "S", "A", "D", "R"};
    int i = 0;
    for (forms::CheckBox* b : KindBoxes()) {
      check(*b, letters[i], 120 + static_cast<float>(i) * 600, 270, 560);
      // The handler outlives this block and i goes on counting, so each box captures its own copy
      // of the number.
      const int k = i++;
      b->Click = [this, k] { KindBox_Click(k); };
    }
    check(chkClearF, "ｸﾘｱ", 3720, 270, 720);
  }
  check(chkLayerdForce, "応力を重ねて表示する", 4860, 4860, 4200);
  check(chkForceClipping, "応力の出力範囲指定を有効にする", 4860, 5160, 4200);
  Command1.SetCaption("ＯＫ");
  Command1.Move(120, 5640, 1500, 420);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(1800, 5640, 1500, 420);
  Command3.SetCaption("出力指定");
  Command3.Move(7620, 5640, 1500, 420);
  SSTabForce.SetTab(0);

  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  // Closed by its title bar the dialog is cancelled: the menu that opened it
  // reads OperationCancelled to put its work label back.
  CloseBoxButton = &Command2;
  Command3.Click = [this] { Command3_Click(); };
  chkClearF.Click = [this] { chkClearF_Click(); };
  chkLayerdForce.Click = [this] { chkLayerdForce_Click(); };
  chkDivM.Click = [this] { chkDivM_Click(); };
  chkDivMaxM.Click = [this] { chkDivMaxM_Click(); };
  // These handlers index arrays that unitAndFormat has filled for pages 0..5, so the loop has to
  // stay after the building of the tabs.
  for (int i = 0; i < 6; ++i) {
    txtLINT[i].Change = [this, i] { txtLINT_Change(i); };
    txtLFRT[i].Change = [this, i] { txtLFRT_Change(i); };
    model::TextBoxSelectAllOnFocus(txtLINT[i]);
    model::TextBoxSelectAllOnFocus(txtLFRT[i]);
  }
  txtMarkR.Change = [this] { txtMarkR_Change(); };
}

// Fills the drop-down lists and gives the boxes a starting text. On a normal activation
// ControlsFill then replaces these texts with the stored scales.
void FrmForceBase::Form_Load() {
  for (forms::ComboBox* box : {&cmbBM, &cmbSF, &cmbAF, &cmbDS}) DiagramScaleListFill(*box, 0);
  cmbBM.SetText("50");
  cmbSF.SetText("50");
  cmbAF.SetText("50");
  cmbDS.SetText("10");
}

// Activation has two outcomes. Coming back from a pick started by Command3_Click, with the view's
// mouse mode still not idle, keeps the controls untouched; anything else reloads them from the
// settings, which discards entries not yet stored. Both paths clear pickPending_ and call
// PickHandedBack, so a later activation is not mistaken for a return from the pick.
void FrmForceBase::Form_Activate() {
  // Back from its own output-range pick: the entries made before it stay.
  if (pickPending_ && view::MouseMode != view::Mouse::Idle) {
    pickPending_ = false;
    view::PickHandedBack();
    return;
  }
  pickPending_ = false;
  view::PickHandedBack();
  ControlsFill();
}

// Copies the settings records into the controls, the reverse of FieldsStore and Command1_Click,
// and refreshes the captions that depend on units and category names. The overlay box is set
// before the kind boxes because KindBox_Click reads it: with the overlay off, a click on one kind
// clears the others.
void FrmForceBase::ControlsFill() {
  const Bindings b = BindingsOf(*this);
  // A flag other than 1 read from an edited settings file shows unchecked,
  // as the diagrams treat it.
  for (const CheckBind& c : b.checks) c.box->SetValue(*c.field == 1 ? 1 : 0);
  // A code outside its group selects the first button.
  for (const OptionBind& o : b.options) {
    const int code = *o.field >= 0 && *o.field < o.group->Count() ? *o.field : 0;
    (*o.group)[code].SetValue(true);
  }
  for (int i = 0; i < 6; ++i) {
    txtLINT[i].SetText(std::to_string(*b.integerDigits[static_cast<std::size_t>(i)]));
    txtLFRT[i].SetText(std::to_string(*b.fractionDigits[static_cast<std::size_t>(i)]));
  }
  for (const ScaleBind& s : b.scales) s.box->SetText(vb::CStr(*s.field));
  txtMarkR.SetText(vb::CStr(ReactionDiagramSettings.ReactionMarkScale));

  {
    // The labels must stand in the order of ForceDiagramSettings, as k simply counts along with
    // them.
    std::size_t k = 0;
    for (forms::Label* unit : {&lblUTM, &lblUTT, &lblUTS, &lblUTA})
      unit->SetCaption(vb::Trim(ForceDiagramSettings[k++].UnitLabel));
  }
  lblUTD.SetCaption(vb::Trim(DisplacementDiagramSettings.DisplacementUnitLabel));
  lblUTR.SetCaption(vb::Trim(ReactionDiagramSettings.ReactionUnitLabel));
  // The force unit goes in front: with "kNm" and the coordinate unit "m" the label reads "kNm
  // を1mで表示".
  const std::string per = " を1" + vb::Trim(model::UnitLabelsRecord.UnitCoordinate) + "で表示";
  lblBairituM.SetCaption(vb::Trim(MomentDiagramSettings.UnitLabel) + per);
  lblBairituS.SetCaption(vb::Trim(ShearDiagramSettings.UnitLabel) + per);
  lblBairituA.SetCaption(vb::Trim(AxialDiagramSettings.UnitLabel) + per);
  const auto& items = view::DisplayItems;
  const std::array<std::string, 4> names{vb::Trim(items.MemberCategoryName[0]), vb::Trim(items.MemberCategoryName[1]),
                                         vb::Trim(items.MemberCategoryName[2]), vb::Trim(items.MemberCategoryName[3])};
  const std::array<std::array<forms::Control*, 4>, 4> named{{{&lblMG, &lblMC, &lblMV, &lblMO},
                                                             {&chkTG, &chkTC, &chkTV, &chkTO},
                                                             {&lblSG, &lblSC, &lblSV, &lblSO},
                                                             {&chkAG, &chkAC, &chkAV, &chkAO}}};
  for (const auto& row : named)
    for (std::size_t k = 0; k < 4; ++k) {
      // Rows 0 and 2 hold labels and rows 1 and 3 check boxes, reached through the common base
      // type. For each entry one of the two casts succeeds and the other yields null.
      if (auto* l = dynamic_cast<forms::Label*>(row[k])) l->SetCaption(names[k]);
      if (auto* c = dynamic_cast<forms::CheckBox*>(row[k])) c->SetCaption(names[k]);
    }

  chkLayerdForce.SetValue(view::DisplayConditions.DiagramOverlay != 0 ? 1 : 0);
  // Set after the box, so that it matches the settings even if setting the box ran
  // chkLayerdForce_Click, which flips this value.
  OverlayWasOn = view::DisplayConditions.DiagramOverlay != 0 ? 1 : 0;
  chkForceClipping.SetValue(view::DisplayConditions.DiagramSelectedOnly != 0 ? 1 : 0);
  const auto boxes = KindBoxes();
  for (int k = 0; k < 6; ++k) boxes[static_cast<std::size_t>(k)]->SetValue(KindOf(k) == 1 ? 1 : 0);
}

// Without overlay the kind boxes act as a group in which one at most is ticked: clicking one
// clears the other five. Unlike option buttons, the clicked box may itself be unticked, leaving no
// kind. With overlay on, the boxes are independent.
void FrmForceBase::KindBox_Click(int kind) {
  if (KindBoxesUpdating == 1) return;
  if (chkLayerdForce.Value() != 0) return;
  // Clearing a box may raise its own Click. Without this flag that nested call would clear the box
  // the user has just ticked, so it must be set before the loop and reset after it.
  KindBoxesUpdating = 1;
  const auto boxes = KindBoxes();
  for (int k = 0; k < 6; ++k)
    if (k != kind) boxes[static_cast<std::size_t>(k)]->SetValue(0);
  KindBoxesUpdating = 0;
}

// Works like a push button made from a check box: it clears the six kinds and then unticks itself.
// The flag makes any Click raised by these assignments, its own included, return at once.
void FrmForceBase::chkClearF_Click() {
  if (KindBoxesUpdating == 1) return;
  KindBoxesUpdating = 1;
  for (forms::CheckBox* b : KindBoxes()) b->SetValue(0);
  chkClearF.SetValue(0);
  KindBoxesUpdating = 0;
}

// Goes by the remembered state in OverlayWasOn, not by the box's value. Switching the overlay off
// clears every kind, because several may be ticked by then and a single one is allowed without it;
// switching it on leaves the kinds as they are.
void FrmForceBase::chkLayerdForce_Click() {
  if (OverlayWasOn == 1) {
    chkClearF_Click();
    OverlayWasOn = 0;
  } else {
    OverlayWasOn = 1;
  }
}

// Division values and their maximum exclude each other, but both may be off. No guard flag is
// needed: a Click raised by the unticking finds the value 0 in the other handler and does nothing.
void FrmForceBase::chkDivM_Click() {
  if (chkDivM.Value() == 1) chkDivMaxM.SetValue(0);
}

void FrmForceBase::chkDivMaxM_Click() {
  if (chkDivMaxM.Value() == 1) chkDivM.SetValue(0);
}

// Pulls a number outside the arrows' range back to the nearer limit as it is typed. The new text
// is within range, so a repeated Change settles at once. A fraction such as "2.5" is left standing
// here and rounded by DigitsOf when stored.
void FrmForceBase::txtLINT_Change(int index) {
  const double v = vb::Val(txtLINT[index].Text());
  if (v < UpDownLINT[index].Min())
    txtLINT[index].SetText(std::to_string(UpDownLINT[index].Min()));
  else if (v > UpDownLINT[index].Max())
    txtLINT[index].SetText(std::to_string(UpDownLINT[index].Max()));
}

void FrmForceBase::txtLFRT_Change(int index) {
  const double v = vb::Val(txtLFRT[index].Text());
  if (v < UpDownLFRT[index].Min())
    txtLFRT[index].SetText(std::to_string(UpDownLFRT[index].Min()));
  else if (v > UpDownLFRT[index].Max())
    txtLFRT[index].SetText(std::to_string(UpDownLFRT[index].Max()));
}

// The two ends are treated differently: a negative number becomes "1", not 0, and one above 100
// becomes "100". A plain 0 passes unchanged.
void FrmForceBase::txtMarkR_Change() {
  const double v = vb::Val(txtMarkR.Text());
  if (v < 0)
    txtMarkR.SetText("1");
  else if (v > 100)
    txtMarkR.SetText("100");
}

// Writes the bound controls back into the settings records. Of the handlers here Command1_Click
// alone calls it, which is what lets the dialog be cancelled without undoing anything.
void FrmForceBase::FieldsStore() {
  const Bindings b = BindingsOf(*this);
  for (const CheckBind& c : b.checks) *c.field = static_cast<int16_t>(c.box->Value() == 1 ? 1 : 0);
  for (const OptionBind& o : b.options) {
    // A group with no button set stores 0, the same code ControlsFill falls back to.
    int16_t code = 0;
    for (int i = 0; i < o.group->Count(); ++i)
      if ((*o.group)[i].Value()) code = static_cast<int16_t>(i);
    *o.field = code;
  }
  for (std::size_t i = 0; i < 6; ++i) {
    *b.integerDigits[i] = DigitsOf(txtLINT[static_cast<int>(i)], IntegerDigitMax[i]);
    *b.fractionDigits[i] = DigitsOf(txtLFRT[static_cast<int>(i)], FractionDigitMax[i]);
  }
  for (const ScaleBind& s : b.scales) *s.field = LeadingNumber(s.box->Text());
  ReactionDiagramSettings.ReactionMarkScale = LeadingNumber(txtMarkR.Text());
}

// Reads everything it needs from the controls first, then updates the view's state, and unloads
// the form last. The redraw has to follow the settings, the output lists and the kind flags, since
// it is to show their new values.
void FrmForceBase::Command1_Click() {
  FieldsStore();
  auto& dc = view::DisplayConditions;
  dc.DiagramOverlay = static_cast<int16_t>(chkLayerdForce.Value() != 0 ? 1 : 0);
  dc.DiagramSelectedOnly = static_cast<int16_t>(chkForceClipping.Value() != 0 ? 1 : 0);
  if (dc.DiagramSelectedOnly == 1) ClippingDataReSet();
  const auto boxes = KindBoxes();
  for (int k = 0; k < 6; ++k) {
    KindOf(k) = static_cast<int16_t>(boxes[static_cast<std::size_t>(k)]->Value() == 1 ? 1 : 0);
    // DiagramFlags counts kinds from 1, the boxes from 0: the M box, k = 0, goes to
    // DiagramFlags[1] and the R box, k = 5, to DiagramFlags[6].
    view::DiagramFlags[static_cast<std::size_t>(k + 1)] = KindOf(k);
  }
  // Comes after the loop because the menu ticks are taken from DiagramFlags.
  if (DiagramDialogLinks.ForceMenuTicksSet) DiagramDialogLinks.ForceMenuTicksSet();
  Hide();
  model::OperationCancelled = 0;
  view::ViewMode = view::ViewModeResults;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
  forms::UnloadForm(*this);
}

// Drops the entries by unloading the form without FieldsStore. The flag tells the caller that the
// dialog was cancelled; Command1_Click sets it to 0 for the opposite case.
void FrmForceBase::Command2_Click() {
  Hide();
  model::OperationCancelled = 1;
  forms::UnloadForm(*this);
}

void FrmForceBase::Command3_Click() {
  // The output selection becomes the view's selection, for the pick to
  // start from; the output lists take it too.
  auto& selNodes = model::SelectedNodeList;
  auto& selElements = model::SelectedElementList;
  auto& outNodes = model::OutputNodeList;
  auto& outElements = model::OutputElementList;
  // The same selection goes into two lists, so the smaller room limits what is read: with room for
  // 500 and 300, at most 300 are asked for.
  const auto room = [](const model::ModelList& a, const model::ModelList& b) {
    return std::min(model::SelectionListRoom(a), model::SelectionListRoom(b));
  };
  const model::OutputSelection selection =
      model::OutputSelectionRead(room(selNodes, outNodes), room(selElements, outElements));
  // When the node selection was not opened, both node lists keep their contents instead of being
  // emptied. The element lists below are filled in either case.
  if (selection.nodesOpened) {
    model::SelectionListFill(selNodes, selection.nodes);
    model::SelectionListFill(outNodes, selection.nodes);
  }
  model::SelectionListFill(selElements, selection.elements);
  model::SelectionListFill(outElements, selection.elements);

  Hide();
  // The form is hidden, not unloaded, so the controls keep their unsaved entries. The flag is set
  // before the pick begins, so that Form_Activate can recognise the return and leave those entries
  // alone.
  pickPending_ = true;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
  const int tab = SSTabForce.Tab();
  // Displacements and reactions belong to nodes, the forces of the other four tabs to members, so
  // the open tab decides what the user picks.
  if (tab == 4 || tab == 5) {
    view::PickBegin(view::NodeRangeBy::ResultDiagrams);
  } else {
    view::PickBegin(view::MemberRangeBy::ResultDiagrams);
  }
  PointerSet(forms::vbCrosshair);
}

void FrmForceBase::ClippingDataReSet() { model::OutputListsRebuild(); }

}  // namespace zelk::diagrams

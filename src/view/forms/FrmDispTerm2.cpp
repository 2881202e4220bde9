/*
 * Edits the shared DisplayItems record through check boxes and four category names, and turns the
 * ticked labels into a list of drawing passes. The constructor lays out the controls, loading
 * copies the record into them, and OK copies them back, saves the settings and redraws the current
 * window. A single table pairs the boxes with their flags and serves both directions. Leaving by
 * OK or cancel reports the outcome in model::OperationCancelled, 0 or 1, and unloads the form.
 */
#include "view/forms/FrmDispTerm2.h"

#include <array>
#include <utility>

#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/forms/DisplayDialogLinks.h"
#include "view/forms/FrmSupConDisp.h"
#include "view/interact/PickDialogs.h"

namespace zelk::view {

namespace {

forms::FormSlot<FrmDispTerm2> slot;

// Each check box with the flag it edits.
std::array<std::pair<forms::CheckBox*, int16_t*>, 29> Flags(FrmDispTerm2& f) {
  DisplayItemsRecord& i = DisplayItems;
  // Form_Load and Command1_Click both walk this table, so a box added here is read and stored
  // without further code; the array size must grow with it. The chkmember elements are looked up
  // by index, so the constructor has to add them before the table is first used.
  return {{{&f.chknodedisp, &i.ShowNodeNumbers},
           {&f.chkMemDisp, &i.ShowMemberNumbers},
           {&f.chkMemMark, &i.ShowSectionSymbols},
           {&f.chkMemRigid, &i.ShowRigidZoneNumbers},
           {&f.chkMemComment, &i.ShowSectionComments},
           {&f.chkCMQLoad, &i.ShowCmqLoads},
           {&f.chkNodeLoad, &i.ShowNodeLoads},
           {&f.chkMemLoad, &i.ShowMemberLoads},
           {&f.chkPlaneLoad, &i.ShowPlaneLoads},
           {&f.chkNodeLoad2, &i.ShowExpandedNodeLoads},
           {&f.chkMemLoad2, &i.ShowExpandedMemberLoads},
           {&f.chkNodeTemp, &i.ShowNodeTemperatures},
           {&f.chkMassNo, &i.ShowSeismicGroupNumbers},
           {&f.chkWL, &i.ShowNodeWeightsLongTerm},
           {&f.chkWE, &i.ShowNodeWeightsSeismic},
           {&f.chknodePosition, &i.ShowNodePositions},
           {&f.chkFloatNode, &i.ShowIsolatedNodes},
           {&f.chkpin, &i.ShowMemberEndPins},
           {&f.chkSection, &i.ShowSectionShapes},
           {&f.chkSupCon, &i.ShowSupports},
           {&f.chkGlobalXYZ, &i.ShowGlobalAxes},
           {&f.chkMemberXYZ, &i.ShowMemberAxes},
           {&f.chkmember[0], &i.ShowMemberCategory1},
           {&f.chkmember[1], &i.ShowMemberCategory2},
           {&f.chkmember[2], &i.ShowMemberCategory3},
           {&f.chkmember[3], &i.ShowMemberCategory4},
           {&f.chkmember[4], &i.ShowTrussMembers},
           {&f.chkmember[5], &i.ShowWallElements},
           {&f.chkmember[7], &i.ShowNoStiffnessMembers}}};
}

}  // namespace

FrmDispTerm2& frmDispTerm2() { return slot(); }

FrmDispTerm2::FrmDispTerm2() : Form("frmDispTerm2") {
  SetCaption("表示項目");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(8520, 5160);
  Frame1.SetCaption("選択項目");
  Frame1.Move(120, 60, 5520, 4380);
  // A null button marks a row without a detail dialog; its box then takes the full column width
  // instead of 1440.
  struct Row {
    forms::CheckBox& box;
    const char* caption;
    forms::CommandButton* button;
  };
  const Row left[] = {{chknodedisp, "節点番号", nullptr},      {chkMemDisp, "部材番号", nullptr},
                      {chkMemMark, "断面記号", nullptr},       {chkMemRigid, "剛域番号", nullptr},
                      {chkMemComment, "断面コメント", nullptr}, {chkCMQLoad, "ＣＭＱ荷重", nullptr},
                      {chkNodeLoad, "節点荷重", &Command3},    {chkMemLoad, "部材荷重", &Command4},
                      {chkPlaneLoad, "面荷重", &Command5},     {chkNodeLoad2, "展開節点荷重", nullptr},
                      {chkMemLoad2, "展開部材荷重", nullptr}};
  const Row right[] = {{chkNodeTemp, "節点温度", nullptr},         {chkMassNo, "震度ｸﾞﾙｰﾌﾟ番号", nullptr},
                       {chkWL, "節点重量：長期用", nullptr},       {chkWE, "節点重量：地震用", nullptr},
                       {chknodePosition, "節点位置", nullptr},     {chkFloatNode, "単独節点", nullptr},
                       {chkpin, "材端ピン", nullptr},              {chkSection, "断面形状", nullptr},
                       {chkSupCon, "支点記号", &Command6},         {chkGlobalXYZ, "全体座標軸", nullptr},
                       {chkMemberXYZ, "部材座標軸", nullptr}};
  // Rows step by 370 from 300, so the eleventh starts at 300 + 10 * 370 = 4000 and ends at 4270,
  // just inside the frame height of 4380. A twelfth row needs a taller frame.
  const auto place = [](const Row* rows, std::size_t n, float x) {
    float y = 300;
    for (std::size_t k = 0; k < n; ++k) {
      const Row& r = rows[k];
      r.box.SetCaption(r.caption);
      r.box.Move(x, y, r.button ? 1440 : 2520, 270);
      if (r.button) {
        r.button->SetCaption("表示条件");
        r.button->Move(x + 1500, y - 30, 960, 330);
      }
      y += 370;
    }
  };
  place(left, std::size(left), 120);
  place(right, std::size(right), 2820);

  Frame2.SetCaption("表示部材");
  Frame2.Move(5760, 60, 2640, 4380);
  // These boxes get no caption of their own; the editable category name beside each one serves as
  // its label.
  for (int k = 0; k < 4; ++k) {
    forms::CheckBox& box = chkmember.Add(*this, "chkmember", k, &Frame2);
    box.Move(120, 330 + 420 * static_cast<float>(k), 300, 270);
    forms::TextBox& name = txtMember.Add(*this, "txtMember", k, &Frame2);
    name.Move(480, 300 + 420 * static_cast<float>(k), 1800, 300);
    name.SetMaxLength(MemberCategoryNameBytes);
    name.SetBackColor(0xF0F0F0);
    model::TextBoxSelectAllOnFocus(name);
    // k is captured by value because the handler runs long after the loop variable is gone.
    name.Validate = [this, k](bool& cancel) { txtMember_Validate(k, cancel); };
  }
  float y = 2100;
  // Index 6 is left out on purpose of the numbering: these indexes must agree with the 4, 5 and 7
  // used in Flags.
  for (auto [k, caption] : {std::pair{4, "トラス"}, std::pair{5, "壁ｴﾚﾒﾝﾄ"}, std::pair{7, "剛性無"}}) {
    forms::CheckBox& box = chkmember.Add(*this, "chkmember", k, &Frame2);
    box.SetCaption(caption);
    box.Move(120, y, 2160, 270);
    y += 420;
  }
  Command1.SetCaption("ＯＫ");
  Command1.Move(5880, 4560, 1140, 450);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(7140, 4560, 1140, 450);
  CloseBoxButton = &Command2;

  // The detail dialogs of the loads are reached by name; the support one is ours.
  Command3.Click = [] { PickDialogShowModal("frmNodeLoad"); };
  Command4.Click = [] { PickDialogShowModal("frmMemberLoadCondition"); };
  Command5.Click = [] { PickDialogShowModal("frmPlaneLoadCondition"); };
  Command6.Click = [] { frmSupConDisp().Show(forms::vbModal); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Load = [this] { Form_Load(); };
}

void FrmDispTerm2::Form_Load() {
  // Any nonzero flag shows as ticked, while OK writes back plain 0 or 1.
  for (auto [box, flag] : Flags(*this)) box->SetValue(*flag != 0 ? 1 : 0);
  for (int k = 0; k < 4; ++k) txtMember[k].SetText(DisplayItems.MemberCategoryName[static_cast<std::size_t>(k)]);
}

// Shortens an overlong name instead of refusing it, so cancel is left untouched. The limit is in
// ANSI bytes, not characters: in the Japanese code page a kanji takes two, so a limit of six holds
// three of them.
void FrmDispTerm2::txtMember_Validate(int index, bool&) {
  forms::TextBox& box = txtMember[index];
  if (model::AnsiByteLength(box.Text()) > MemberCategoryNameBytes)
    box.SetText(model::TextByteTruncate(box.Text(), MemberCategoryNameBytes));
}

void FrmDispTerm2::Command1_Click() {
  // 1. The label passes in their fixed order; none ticked: the plain model.
  ViewItemList.clear();
  // The order of these pairs is the order of the passes, whatever order the user ticked them in.
  // With node numbers and section symbols ticked, the list is ItemSectionSymbols, then
  // ItemNodeNumbers, and section symbols become the current item.
  for (auto [box, code] : {std::pair{&chkMemDisp, ItemMemberNumbers}, std::pair{&chkMemMark, ItemSectionSymbols},
                           std::pair{&chkMemRigid, ItemRigidZones}, std::pair{&chkMemComment, ItemMaterials},
                           std::pair{&chkCMQLoad, ItemCmqTypes}, std::pair{&chknodedisp, ItemNodeNumbers}})
    if (box->Value() == 1) ViewItemList.push_back(code);
  if (ViewItemList.empty()) ViewItemList.push_back(ItemModel);
  // 2-3.
  PreviousViewItem = ViewItem;
  // front() is valid because the list holds at least ItemModel by now.
  ViewItem = ViewItemList.front();
  for (auto [box, flag] : Flags(*this)) *flag = static_cast<int16_t>(box->Value() == 1 ? 1 : 0);
  for (int k = 0; k < 4; ++k) {
    // The check is run here for all four names, so the byte limit holds even for a box whose
    // Validate event has not fired. Its cancel result is not needed, as the check only shortens.
    bool cancel = false;
    txtMember_Validate(k, cancel);
    // Trimmed after the cut, so the record holds names without padding.
    DisplayItems.MemberCategoryName[static_cast<std::size_t>(k)] = vb::Trim(txtMember[k].Text());
  }
  if (DisplayDialogLinks.SettingsSave) DisplayDialogLinks.SettingsSave();
  // 4. The current window redrawn; a plane window's plane is remembered.
  model::OperationCancelled = 0;
  // Has to come before DisplayRangeMode is overwritten below. A mode from RangeWindowXY to
  // RangeWindowYZ is kept as it is; any other is remembered as the whole model. The test relies on
  // the plane modes being consecutive values.
  PreviousRangePlane = DisplayRangeMode >= RangeWindowXY && DisplayRangeMode <= RangeWindowYZ ? DisplayRangeMode : RangeWholeModel;
  DisplayRangeMode = RangeCurrentWindow;
  // Range and update kind are set ahead of ViewRedraw, so that the drawing runs with the new
  // values.
  ViewUpdateKind = UpdateKeepScale;
  ViewRedraw();
  // The drawing leaves the plain-model item behind; the first chosen item
  // stays current, so the work label names it.
  ViewItem = ViewItemList.front();
  // 5.
  if (WorkLabelShowStatus) WorkLabelShowStatus();
  Hide();
  forms::UnloadForm(*this);
}

// Drops the edits simply by not copying them: the controls are separate from DisplayItems until
// OK. The close box comes here too, through CloseBoxButton.
void FrmDispTerm2::Command2_Click() {
  model::OperationCancelled = 1;
  if (WorkLabelShowStatus) WorkLabelShowStatus();
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::view

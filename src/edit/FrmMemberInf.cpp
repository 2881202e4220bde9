/*
 * Shows one frame member's number, end nodes, section, axis data, end conditions and design texts,
 * and changes that member or adds new ones from what is typed. Activation fills the boxes from the
 * member tables by way of the number box; the finishing and adding buttons check the entries,
 * gather them with EntriesOf and pass them on to change or append a member.
 * view::ElementDialogMode decides whether finishing adds or modifies, model::OperationCancelled
 * carries a refused check back to the caller, and the first entry of model::SelectedElementList
 * names the row to modify. The free functions reach the form through frmMemberInf(), not through
 * an argument.
 */
#include "edit/FrmMemberInf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "edit/EditHooks.h"
#include "edit/EditPending.h"
#include "edit/ElementEntries.h"
#include "edit/ElementsDelete.h"
#include "edit/FrmNodeInf.h"
#include "edit/LineElementDialog.h"
#include "edit/MemberAdd.h"
#include "model/CrossFieldRules.h"
#include "model/DataFileWriter.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/MemberDesignTexts.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/MemberReindex.h"
#include "model/TextUtil.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

forms::FormSlot<FrmMemberInf> slot;

// The value must not be negative: the cast would turn it into a huge index, so callers test the
// range first.
std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// The width given to FixedWidth when SelectedMembersRedraw labels a member with its section name.
constexpr int SymbolWidth = 7;

// The design text boxes in the order of MemberEntries::design.
constexpr forms::TextBox FrmMemberInf::*DesignBoxes[] = {
    &FrmMemberInf::txtTYJ0, &FrmMemberInf::txtTYJJ, &FrmMemberInf::txtTYC0, &FrmMemberInf::txtTYKJ,
    &FrmMemberInf::txtTYK0, &FrmMemberInf::txtFL1J, &FrmMemberInf::txtFL2J, &FrmMemberInf::txtFL1K,
    &FrmMemberInf::txtFL2K, &FrmMemberInf::txtJDJ,  &FrmMemberInf::txtJDK,  &FrmMemberInf::txtBK1,
    &FrmMemberInf::txtBK2,
};
// This guards the count only. The order matters just as much, because EntriesOf, DesignBoxFocus
// and MemberDesignEntriesSet all pair boxes and texts by position.
static_assert(std::size(DesignBoxes) == MemberDesignTextCount);

// The dialog's entries, read once, as a new or changed member's.
MemberEntries EntriesOf(const FrmMemberInf& f) {
  MemberEntries e;
  e.number = f.txtMemberNo.Text();
  e.nodeI = f.txtmj.Text();
  e.nodeJ = f.txtmk.Text();
  e.section = f.txtmty.Text();
  e.rigidZone = f.txtRigid.Text();
  e.axisMethod = f.txtK.Text();
  e.axisP1 = f.txtPH.Text();
  e.axisP2 = f.txtP2.Text();
  e.axisP3 = f.txtP3.Text();
  e.drawI = f.txtDIL.Text();
  e.drawJ = f.txtDJL.Text();
  // The boxes and the entries both count from 0 here, while EndCode in the member record counts
  // from 1, as MemberInfoShow has to allow for.
  for (int k = 0; k <= 5; ++k) e.endConditions[At(k)] = f.cmbZaitan[k].Text();
  for (std::size_t k = 0; k < std::size(DesignBoxes); ++k) e.design[k] = (f.*DesignBoxes[k]).Text();
  return e;
}

// The refused design entry's box takes the focus, when it can.
void DesignBoxFocus(FrmMemberInf& f, int refused) {
  // A negative index means that no design entry was refused, so the focus stays where it is.
  if (refused < 0) return;
  forms::TextBox& box = f.*DesignBoxes[At(refused)];
  if (box.Visible() && box.Available()) box.SetFocus();
}

}  // namespace

FrmMemberInf& frmMemberInf() { return slot(); }
bool frmMemberInfLoaded() { return slot.IsLoaded(); }

// Lays out the controls, gives the lists their first entries and connects the handlers. It ends in
// the compact size, so the layout to the right and below is in place before it is first shown.
FrmMemberInf::FrmMemberInf() : Form("frmMemberInf") {
  SetCaption("骨組部材情報修正");
  SetFont("ＭＳ ゴシック", 9);

  const auto place = [](forms::Control& c, float left, float top, float width, float height) {
    c.Move(left, top, width, height);
  };
  // Two columns of caption and entry, six rows.
  constexpr float rowTop = 60, rowStep = 300, boxHeight = 270;
  constexpr float labelA = 60, boxA = 1080, labelB = 1920, boxB = 2940, boxWidth = 780;
  // Row k starts at 60 + 300 * k: row 0 at 60, row 5 at 1560. Row 6, at 1860, is the first free
  // one below the entries and anchors the end condition frame and the buttons.
  const auto row = [&](int k) { return rowTop + rowStep * static_cast<float>(k); };
  // The box may be null, as for the member length, whose value is a label that is placed
  // separately.
  const auto pair = [&](forms::Label& label, const char* caption, forms::TextBox* box, int k, bool second) {
    label.SetCaption(caption);
    place(label, second ? labelB : labelA, row(k) + 30, 1020, boxHeight - 30);
    if (box) place(*box, second ? boxB : boxA, row(k), boxWidth, boxHeight);
  };
  pair(lblMemberNo, "部材番号", &txtMemberNo, 0, false);
  pair(lblRigid, "剛域番号", &txtRigid, 0, true);
  pair(lblmj, "Ｉ端節点", &txtmj, 1, false);
  pair(lblmk, "Ｊ端節点", &txtmk, 1, true);
  Command7.SetCaption("断面記号");
  place(Command7, labelA, row(2), 1000, boxHeight);
  place(txtmty, boxA, row(2), boxWidth, boxHeight);
  pair(lblLengthCaption, "部材長", nullptr, 2, true);
  place(lblLength, boxB, row(2) + 30, boxWidth, boxHeight - 30);
  pair(lblK, "指定方法", &txtK, 3, false);
  pair(lblPH, "Ｐ１(角度)", &txtPH, 3, true);
  pair(lblP2, "Ｐ２", &txtP2, 4, false);
  pair(lblP3, "Ｐ３", &txtP3, 4, true);
  pair(lblDIL, "作図Ｉ端", &txtDIL, 5, false);
  pair(lblDJL, "作図Ｊ端", &txtDJL, 5, true);

  // End conditions: rows x, y, z; columns I end, J end.
  fraZaitan.SetCaption("材端条件");
  place(fraZaitan, 60, row(6), 3630, 1170);
  static constexpr const char* heads[] = {"Ｉ端", "Ｊ端", "ｘ軸", "ｙ軸", "ｚ軸"};
  for (int k = 0; k < 5; ++k) {
    forms::Label& head = lblZaitan.Add(*this, "lblZaitan", k, &fraZaitan);
    head.SetCaption(heads[k]);
    if (k < 2)
      place(head, 660 + 1470 * static_cast<float>(k), 180, 1400, 210);
    else
      place(head, 90, 420 + 240 * static_cast<float>(k - 2) + 240 * 0, 540, 210);
  }
  for (int k = 0; k <= 5; ++k) {
    forms::ComboBox& box = cmbZaitan.Add(*this, "cmbZaitan", k, &fraZaitan);
    const float column = k < 3 ? 660 : 2130;
    place(box, column, 390 + 250 * static_cast<float>(k % 3), 1400, 240);
    box.AddItem("剛");
    box.AddItem("ピン");
    box.SetListIndex(0);
  }
  // The axis captions move from a step of 240 to the boxes' step of 250, so each stays 30 below
  // the top of its box: for the z axis 920 against 890.
  for (int k = 2; k < 5; ++k) lblZaitan[k].SetTop(420 + 250 * static_cast<float>(k - 2));

  // The buttons, three rows.
  const float buttons = row(6) + 1200;
  Command6.SetCaption("部材追加");
  place(Command6, 60, buttons, 1020, 360);
  Command4.SetCaption("２節点指示＆追加");
  place(Command4, 1110, buttons, 1800, 360);
  Command8.SetCaption("参照");
  place(Command8, 2940, buttons, 750, 360);
  Command9.SetCaption("部材荷重編集");
  place(Command9, 60, buttons + 390, 1290, 360);
  Command10.SetCaption("ＣＭＱ編集");
  place(Command10, 1380, buttons + 390, 1140, 360);
  Command3.SetCaption("補助表示");
  place(Command3, 2550, buttons + 390, 1140, 360);
  Command1.SetCaption("修正＆終了");
  place(Command1, 60, buttons + 780, 1800, 360);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  place(Command2, 1890, buttons + 780, 1800, 360);

  // The design entries to the right and below, seen when enlarged.
  const auto auxRow = [&](forms::Label& label, const char* caption, forms::TextBox& box, int k) {
    // Positions count from the frame's own corner, so one helper serves the three frames. In the
    // tallest, row 4 starts at 240 + 300 * 4 = 1440.
    label.SetCaption(caption);
    place(label, 90, 240 + 300 * static_cast<float>(k) + 30, 1080, 240);
    place(box, 1170, 240 + 300 * static_cast<float>(k), 870, boxHeight);
  };
  fraTY.SetCaption("断面算定用断面記号");
  place(fraTY, 3780, 60, 2130, 1800);
  auxRow(lblTYJ0, "Ｉ端", txtTYJ0, 0);
  auxRow(lblTYJJ, "Ｉ端側Ｊ位置", txtTYJJ, 1);
  auxRow(lblTYC0, "中央", txtTYC0, 2);
  auxRow(lblTYKJ, "Ｊ端側Ｊ位置", txtTYKJ, 3);
  auxRow(lblTYK0, "Ｊ端", txtTYK0, 4);
  fraFL.SetCaption("フェイス長");
  place(fraFL, 3780, 1920, 2130, 1500);
  auxRow(lblFL1J, "Ｉ端Ｘ軸方向", txtFL1J, 0);
  auxRow(lblFL2J, "Ｉ端Ｙ軸方向", txtFL2J, 1);
  auxRow(lblFL1K, "Ｊ端Ｘ軸方向", txtFL1K, 2);
  auxRow(lblFL2K, "Ｊ端Ｙ軸方向", txtFL2K, 3);
  fraJD.SetCaption("ジョイント位置");
  place(fraJD, 3780, 3480, 2130, 900);
  auxRow(lblJDJ, "Ｉ端側", txtJDJ, 0);
  auxRow(lblJDK, "Ｊ端側", txtJDK, 1);
  fraBK.SetCaption("横補剛／座屈長の倍率");
  place(fraBK, 60, 4440, 5850, 690);
  lblBK1.SetCaption("種別／Ｘ軸まわり用");
  place(lblBK1, 90, 210, 1710, 240);
  place(txtBK1, 1800, 180, 870, 240);
  lblBK2.SetCaption("間隔／Ｙ軸まわり用");
  place(lblBK2, 90, 450, 1710, 240);
  place(txtBK2, 1800, 420, 870, 240);
  lblBKKind.SetCaption("横補剛");
  place(lblBKKind, 2790, 270, 720, 240);
  lblBKCode1.SetCaption("0=共通, 1=全体拘束");
  place(lblBKCode1, 3510, 150, 2280, 240);
  lblBKCode2.SetCaption("2=拘束なし, 3=中間拘束");
  place(lblBKCode2, 3510, 420, 2280, 240);

  // This label is never seen and only holds text: Command7_Click puts the section symbol in it,
  // and AddModeSet and MemberDialogReset set it to "0".
  lblmty.SetVisible(false);
  place(lblmty, 0, 0, 0, 0);

  // The same eleven boxes are listed again in myInputCheck for the comma check; a box added to one
  // list probably belongs in the other.
  LineElementDialogWire(*this, {&txtMemberNo, &txtmj, &txtmk, &txtmty, &txtRigid, &txtK, &txtPH, &txtP2, &txtP3,
                                &txtDIL, &txtDJL});
  Command3.Click = [this] { Command3_Click(); };
  Command9.Click = [this] { Command9_Click(); };
  Command10.Click = [this] { Command10_Click(); };
  // With key preview on, the form gets a key before the focused control does, so the help key
  // works from inside every entry box.
  SetKeyPreview(true);
  KeyDown = [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); };
  // This also sets the caption of Command3, which Command3_Click later reads to learn whether the
  // extra entries are open.
  AuxiliaryShow(false);
}

void FrmMemberInf::Form_KeyDown(int& keyCode, int) {
  // Key code 112 is F1. The help hook may be unset, and then the key does nothing.
  if (keyCode == 112 && EditWindow.HelpPageOpen) EditWindow.HelpPageOpen("Z75-05-10.mht");
}

// Form_Activate turns these buttons off in an analysis option mode, and Command2_Click turns them
// on again when it leaves in that mode.
void FrmMemberInf::ChangeButtonsEnable(bool enabled) {
  for (forms::CommandButton* b : {&Command1, &Command7, &Command9, &Command10}) b->SetEnabled(enabled);
}

void FrmMemberInf::DesignTextsShow() {
  const int64_t n = std::abs(WholeNumber(txtMemberNo.Text()));
  // The range test must come before the lookup, since the typed number is used directly as an
  // index. Row 0 stands for no such member.
  int32_t r = model::UserNumberInRange(n) ? model::MemberIndexByNumber[At(n)] : 0;
  if (r < 0 || r > ModelHeader.FrameMemberCount) r = 0;
  // Without a member an empty record is shown, which clears texts left over from the member shown
  // before.
  MemberDesignEntriesSet(r == 0 ? model::FrameMemberRecord{} : model::FrameMemberTable[At(r)]);
}

void MemberDesignEntriesSet(model::FrameMemberRecord m) {
  FrmMemberInf& f = frmMemberInf();
  const std::array<const std::string*, MemberDesignTextCount> texts = {
      &m.DesignSymbolI(), &m.DesignSymbolJointI(), &m.DesignSymbolCentre(), &m.DesignSymbolJointJ(),
      &m.DesignSymbolJ(), &m.FaceLengthIX(),       &m.FaceLengthIY(),       &m.FaceLengthJX(),
      &m.FaceLengthJY(),  &m.JointPositionI(),     &m.JointPositionJ(),     &m.BracingX(),
      &m.BracingY()};
  for (std::size_t k = 0; k < std::size(DesignBoxes); ++k) (f.*DesignBoxes[k]).SetText(*texts[k]);
}

void FrmMemberInf::Form_Activate() {
  // A template pick takes a frame member's data; another kind or nothing
  // gives none.
  LineElementEntriesShow(
      *this, view::MemberPickBy::ElementInfo,
      [](int32_t picked) -> std::optional<int32_t> {
        // The pick is a table row and the dialog works with the user's member number, so the row
        // is checked against the member count before it is translated.
        if (picked < 1 || picked > ModelHeader.FrameMemberCount) return std::nullopt;
        return model::FrameMemberTable[At(picked)].MemberNo;
      },
      NextMemberNoSet, MemberInfoShow);
  // This must follow the filling of the entries, because it looks the member up by the number then
  // standing in txtMemberNo.
  DesignTextsShow();
  LineElementDialogShown([this] {
    if (view::AnalysisOptionMode(view::ProgramModeNow())) ChangeButtonsEnable(false);
  });
}

void FrmMemberInf::myInputCheck() {
  EntriesCommaCheck(
      {&txtMemberNo, &txtmj, &txtmk, &txtmty, &txtRigid, &txtK, &txtPH, &txtP2, &txtP3, &txtDIL, &txtDJL});
  // The outcome is reported through OperationCancelled, which callers test after the call.
  // Stopping here keeps a second message from following the first.
  if (model::OperationCancelled == 1) return;
  // Numbers that name a member, a node or a rigid zone are typed whole.
  EntriesNumberCheck({{&txtMemberNo, model::IntegerNumber, 0},
                      {&txtmj, model::IntegerNumber, 0},
                      {&txtmk, model::IntegerNumber, 0},
                      {&txtRigid, model::IntegerNumber, 0}});
}

// The six end condition lists are covered by their frame, fraZaitan, and so are not named one by
// one.
void FrmMemberInf::EntriesEnable(bool enabled) {
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &txtMemberNo, &txtmj, &txtmk, &fraZaitan, &txtmty, &txtRigid, &txtK, &txtPH, &txtP2, &txtP3, &txtDIL,
           &txtDJL, &Command7, &Command8})
    c->SetEnabled(enabled);
}

void FrmMemberInf::myEnabledTrue() {
  EntriesEnable(true);
  if (view::WorkLabelShowStatus) view::WorkLabelShowStatus();
}

void FrmMemberInf::AddingLeft() {
  AddingEntriesBack(*this);
  Command9.SetEnabled(true);
  Command10.SetEnabled(true);
}

// The order is fixed: NewMemberDraw takes the last table row for the new member, so after a
// refused add it would draw an older one. The commit comes once the member is in the table and
// drawn.
void FrmMemberInf::myMemberAdd() {
  MemberAddCheck();
  if (model::OperationCancelled == 1) return;
  NewMemberDraw();
  AddedElementsCommit();
}

void FrmMemberInf::myEndRoutine() { LineElementDialogRest(*this, "骨組部材情報修正"); }

void FrmMemberInf::AddModeSet() {
  SetCaption("骨組部材追加");
  if (EditWindow.WorkLabelSet) EditWindow.WorkLabelSet("骨組部材追加");
  Command1.SetCaption("追加＆終了");
  Command4.SetEnabled(true);
  Command6.SetCaption("部材追加");
  Command6.SetEnabled(true);
  Command8.SetEnabled(true);
  Command9.SetEnabled(false);
  // Zero end nodes mean that no ends are typed yet; Command1_Click and NewMemberDraw both test for
  // that.
  for (forms::TextBox* box : {&txtmj, &txtmk, &txtRigid, &txtPH}) box->SetText("0");
  lblLength.SetCaption("0");
  txtmty.SetText("9998");
  lblmty.SetCaption("0");
  // The cancel deletes what is selected while adding: only this dialog's
  // own members may be.
  model::ListClear(model::SelectedElementList);
  view::ElementDialogMode = view::ElementStep::Adding;
}

void FrmMemberInf::PickEscaped() {
  // The pick belongs to this dialog if it asked for points, or if it asked for a member while
  // adding. A member pick outside adding is left alone, and so is any escape while the form is
  // visible.
  const bool ownPick = (view::PickAskedBy(view::PointPickBy::MemberInfo)) ||
                       (view::PickAskedBy(view::MemberPickBy::ElementInfo) && view::ElementDialogMode == view::ElementStep::Adding);
  if (!ownPick || Visible()) return;
  OwnPickEscaped(*this, view::MemberPickBy::ElementInfo);
  Command9.SetEnabled(true);
  Command10.SetEnabled(true);
  myEndRoutine();
}

void FrmMemberInf::Command1_Click() {
  myInputCheck();
  if (model::OperationCancelled == 1) return;
  // Both ends must be non-zero. With ends "12" and "0" this is false: outside adding, MemberModify
  // is then skipped, the table stays as it is and the dialog still finishes.
  const bool endsTyped = WholeNumber(txtmj.Text()) != 0 && WholeNumber(txtmk.Text()) != 0;
  if (view::ElementDialogMode == view::ElementStep::Adding) {
    // A failed add returns before AddingLeft, so the dialog stays in adding mode with its entries
    // for correction.
    if (!TypedElementAdded(*this, endsTyped)) return;
    view::SelectionHighlight();
    AddingLeft();
    view::NodeSelectionClear();
  } else if (endsTyped) {
    MemberModify();
    // A refused change returns before ElementDialogDone, leaving the entries open to correction.
    if (ModifyRefused()) return;
    view::SelectionHighlight();
  }
  ElementDialogDone(*this);
}

void FrmMemberInf::Command2_Click() {
  if (view::AnalysisOptionMode(view::ProgramModeNow())) ChangeButtonsEnable(true);
  // The members added by clicks and not committed yet go again.
  const bool redraw = ElementDialogCancel(*this, [this] {
    // The result is kept before AddingLeft puts the entries and buttons back; it tells whether
    // members were removed.
    const bool removed = AddsCancel();
    AddingLeft();
    return removed;
  });
  if (redraw) WindowRedraw();
}

// The button's caption is the only record of the state: "補助表示" means the extra entries are put
// away. The text compared here must stay the same as the one AuxiliaryShow sets.
void FrmMemberInf::Command3_Click() { AuxiliaryShow(vb::Trim(Command3.Caption()) == "補助表示"); }

// The design entries beside and below the member's own are shown or put away
// with the window's size: put away, they are hidden as well, so that the tab
// key does not take the cursor into boxes outside the window.
void FrmMemberInf::AuxiliaryShow(bool shown) {
  SetWidth(shown ? MemberDialogWideWidth : MemberDialogCompactWidth);
  SetHeight(shown ? MemberDialogWideHeight : MemberDialogCompactHeight);
  Command3.SetCaption(shown ? "補助閉じる" : "補助表示");
  for (forms::Frame* part : {&fraTY, &fraFL, &fraJD, &fraBK}) part->SetVisible(shown);
}

// PickEscaped recognises this pick by the same requester value, so the two must be changed
// together.
void FrmMemberInf::Command4_Click() { ClickAddsBegin(*this, view::PointPickBy::MemberInfo); }

// Adds the typed member and keeps the dialog open for the next. Afterwards only the number and the
// end nodes are renewed; section, axis data and end conditions stay, so a row of similar members
// needs just new ends.
void FrmMemberInf::Command6_Click() {
  myInputCheck();
  if (model::OperationCancelled == 1) return;
  if (view::ElementDialogMode != view::ElementStep::Adding) return;
  myEnabledTrue();
  myMemberAdd();
  if (model::OperationCancelled == 1) return;
  PointerSet(forms::vbArrow);
  WindowRedraw();
  view::PickedElementNumber = 0;
  lblmty.SetCaption("");
  NextMemberNoSet();
  txtmj.SetText("0");
  txtmk.SetText("0");
}

void FrmMemberInf::Command7_Click() {
  lblmty.SetCaption(txtmty.Text());
  int32_t s = model::SectionRowOf(txtmty.Text());
  // A symbol that names no section opens the table editor at row 1, since 0 is not a row.
  if (s == 0) s = 1;
  pending::TableEditorShow(*this, {9, s, 3, 0});
}

void FrmMemberInf::Command8_Click() { ReferencePickStart(*this, view::MemberPickBy::ElementInfo); }

void FrmMemberInf::Command9_Click() {
  if (view::ElementDialogMode != view::ElementStep::None) return;
  auto& sel = model::SelectedElementList;
  // The list counts from 1, so sel[1] is its first member. It is remembered now because the
  // selection is set again after the load editing.
  const int32_t m = model::ListCount(sel) >= 1 ? sel[1] : 0;
  pending::MemberLoadEdit(*this, 1);
  // Once loads were stored the dialog is finished and hides. Otherwise it goes on, with the
  // selection put back to the single member it started with.
  if (view::ElementDialogMode == view::ElementStep::LoadsStored) {
    myEndRoutine();
    Hide();
    return;
  }
  model::ListAssign(sel, {m});
}

void FrmMemberInf::Command10_Click() {
  if (view::ElementDialogMode != view::ElementStep::None) return;
  const auto& sel = model::SelectedElementList;
  const int32_t m = model::ListCount(sel) >= 1 ? sel[1] : 0;
  // The editor is given the user's member number, not the table row; 0 is passed when nothing is
  // selected or the first selected element is not a frame member.
  const int32_t v = m >= 1 && m <= ModelHeader.FrameMemberCount ? model::FrameMemberTable[At(m)].MemberNo : 0;
  pending::TableEditorShow(*this, {21, 0, 0, v});
}

// The result of the add is used here only to place the focus; myMemberAdd learns of a refusal from
// OperationCancelled. The index stays -1 when the cause was not a design entry.
void MemberAddCheck() {
  FrmMemberInf& f = frmMemberInf();
  int refused = -1;
  if (!MemberEntriesAdd(EntriesOf(f), &refused)) DesignBoxFocus(f, refused);
}

// Proposes one more than the highest number in use, so 120 gives "121". The sum is made in 64 bits
// so that it cannot overflow at the top of the 32-bit range.
void NextMemberNoSet() { frmMemberInf().txtMemberNo.SetText(std::to_string(int64_t{model::MaxMemberNumber} + 1)); }

// Draws the last row of the member table, so it is right only straight after a successful add.
// Nothing is drawn while either end box reads 0.
void NewMemberDraw() {
  FrmMemberInf& f = frmMemberInf();
  if (WholeNumber(f.txtmj.Text()) == 0 || WholeNumber(f.txtmk.Text()) == 0) return;
  const int32_t r = ModelHeader.FrameMemberCount;
  if (r < 1) return;
  NewLineElementDraw(model::FrameMemberId(r), NodeRowOf(model::MemberNodeI[At(r)]),
                     NodeRowOf(model::MemberNodeJ[At(r)]), std::to_string(model::FrameMemberTable[At(r)].MemberNo));
}

// Fills the boxes from the member whose number is typed. A sign is ignored, so "-5" shows member
// 5. For an unknown number, or when the check of the displayed ends fails, the boxes keep their
// contents and the form is only refreshed.
void MemberInfoShow() {
  FrmMemberInf& f = frmMemberInf();
  const int64_t n = std::abs(WholeNumber(f.txtMemberNo.Text()));
  const int32_t r = model::UserNumberInRange(n) ? model::MemberIndexByNumber[At(n)] : 0;
  if (r >= 1 && r <= ModelHeader.FrameMemberCount) {
    const int32_t a = NodeRowOf(model::MemberNodeI[At(r)]);
    const int32_t b = NodeRowOf(model::MemberNodeJ[At(r)]);
    if (ElementEndsDisplayed(model::MemberNodeI[At(r)], model::MemberNodeJ[At(r)])) {
      // This is a reference into the table: the trimming below also changes the stored section,
      // axis and drawing texts, not just what the boxes show.
      model::FrameMemberRecord& m = model::FrameMemberTable[At(r)];
      f.txtmj.SetText(std::to_string(model::MemberNodeI[At(r)]));
      f.txtmk.SetText(std::to_string(model::MemberNodeJ[At(r)]));
      m.SectionName = vb::Trim(m.SectionName);
      f.txtmty.SetText(m.SectionName);
      // The record's end codes run from 1 to 6 and the lists from 0 to 5, hence k - 1.
      for (int k = 1; k <= 6; ++k) f.cmbZaitan[k - 1].SetText(model::EndCodeText(m.EndCode[At(k)]));
      f.txtRigid.SetText(std::to_string(m.RigidZoneNo));
      f.txtK.SetText(std::to_string(m.AxisMethod));
      const auto show = [](forms::TextBox& box, std::string& text) {
        text = vb::Trim(text);
        box.SetText(text);
      };
      show(f.txtPH, m.AxisP1Text);
      show(f.txtP2, m.AxisP2Text);
      show(f.txtP3, m.AxisP3Text);
      show(f.txtDIL, m.DrawIText);
      show(f.txtDJL, m.DrawJText);
      // A node without a table row gives length 0, since no distance can be measured from row 0.
      const double length = a != 0 && b != 0 ? NodeRowDistance(a, b) : 0;
      f.lblLength.SetCaption(model::FormatRight(length, "###0.000"));
    }
  }
  f.Refresh();
}

// The member to change is the first selected one, not the one named by the number box, so the
// number itself can be edited. The caller asks ModifyRefused for the outcome.
void MemberModify() {
  FrmMemberInf& f = frmMemberInf();
  const auto& sel = model::SelectedElementList;
  const int32_t s = model::ListCount(sel) >= 1 ? sel[1] : 0;
  MemberChangeRefusal refusal;
  if (MemberEntriesChange(s, EntriesOf(f), &refusal)) return;
  // A refused number is replaced by the one still in the table, so the box again names the
  // selected member.
  if (refusal.number) f.txtMemberNo.SetText(std::to_string(model::FrameMemberTable[At(s)].MemberNo));
  DesignBoxFocus(f, refusal.design);
}

void SelectedMembersRedraw() {
  const auto& sel = model::SelectedElementList;
  const int32_t c = model::ListCount(sel);
  if (c == 0) return;
  const std::optional<view::Device> dev = view::CanvasDevice();
  if (!dev) return;
  const int32_t keptPosition = view::ViewItemListPosition;
  // The list position is shared drawing state. It is set to 1 for this loop and restored after it,
  // so skipped members must use continue; a return inside the loop would leave it changed.
  view::ViewItemListPosition = 1;
  for (int32_t k = 1; k <= c && At(k) < sel.size(); ++k) {
    const int32_t id = sel[At(k)];
    // The selection can hold other kinds of element, whose numbers start at TrussIdBase; only ids
    // that are rows of the frame member table go on.
    if (id < 1 || id >= model::TrussIdBase || id > ModelHeader.FrameMemberCount) continue;
    const int32_t a = NodeRowOf(model::MemberNodeI[At(id)]);
    const int32_t b = NodeRowOf(model::MemberNodeJ[At(id)]);
    // Both node rows must exist and have a screen position, otherwise the line has no end to be
    // drawn to.
    if (a == 0 || b == 0 || At(a) >= view::NodeScreenX.size() || At(b) >= view::NodeScreenX.size()) continue;
    const model::FrameMemberRecord& m = model::FrameMemberTable[At(id)];
    std::string label;
    switch (view::MemberLabelField) {
      case 0: label = std::to_string(m.MemberNo); break;
      case 1: label = vb::FixedWidth(m.SectionName, SymbolWidth); break;
      case 3: label = std::to_string(m.RigidZoneNo); break;
      default: break;
    }
    view::MemberDraw(*dev, id, view::ViewItem, a, b, label);
  }
  view::ViewItemListPosition = keptPosition;
}

// Sets the numeric entries to "0" and limits the end condition lists to codes 0 and 1. The
// section, drawing and design boxes are not touched.
void MemberDialogReset() {
  FrmMemberInf& f = frmMemberInf();
  for (forms::TextBox* box : {&f.txtMemberNo, &f.txtmj, &f.txtmk, &f.txtRigid, &f.txtK, &f.txtPH, &f.txtP2, &f.txtP3})
    box->SetText("0");
  f.lblLength.SetCaption("0");
  f.lblmty.SetCaption("0");
  MemberEndCodeListsSet(2);
}

// Refills the six lists with the codes from 0 up to entries - 1, and never beyond 9. Codes are
// added in order from 0, so a list position equals its code.
void MemberEndCodeListsSet(int entries) {
  FrmMemberInf& f = frmMemberInf();
  for (int k = 0; k <= 5; ++k) {
    forms::ComboBox& box = f.cmbZaitan[k];
    // The shown text is saved before the list is emptied, so the choice can be found again among
    // the new entries.
    const std::string shown = box.Text();
    box.Clear();
    int kept = -1;
    for (int code = 0; code < entries && code <= 9; ++code) {
      box.AddItem(model::EndCodeText(code));
      if (model::EndCodeText(code) == vb::Trim(shown)) kept = code;
    }
    // A choice that is no longer offered falls back to code 0: with two entries, a list that
    // showed the text of code 3 goes to the first one.
    box.SetListIndex(kept < 0 ? 0 : kept);
  }
}

// Turns off the three buttons that AddModeSet turns on again, so it has to run before that call
// and not after it.
void MemberDialogPrepare() {
  FrmMemberInf& f = frmMemberInf();
  f.Command4.SetEnabled(false);
  f.Command6.SetEnabled(false);
  f.Command8.SetEnabled(false);
  f.AuxiliaryShow(false);
}

}  // namespace zelk::edit

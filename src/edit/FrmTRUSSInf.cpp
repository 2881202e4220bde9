/*
 * Runs the truss dialog in two modes, adding and modifying, told apart by view::ElementDialogMode.
 * Both read the boxes through EntriesOf and hand the texts to TrussEntriesAdd or
 * TrussEntriesModify, which report a refused entry so that its box can be treated. Success or
 * refusal travels between the methods in model::OperationCancelled, which callers test after each
 * step. An added truss is drawn from the last row of the truss table, so drawing has to follow the
 * add directly. The free functions reach the dialog through frmTRUSSInf().
 */
#include "edit/FrmTRUSSInf.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "edit/EditHooks.h"
#include "edit/EditPending.h"
#include "edit/ElementEntries.h"
#include "edit/FrmNodeInf.h"
#include "edit/LineElementDialog.h"
#include "edit/TrussEntries.h"
#include "model/DataFileWriter.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/MemberDesignTexts.h"
#include "model/MemberReindex.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/TextUtil.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

forms::FormSlot<FrmTRUSSInf> slot;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// The dialog's entries, read once for the add and the modify.
TrussEntries EntriesOf(const FrmTRUSSInf& f) {
  TrussEntries e;
  e.number = f.txtMemberNo.Text();
  e.nodeI = f.txtmj.Text();
  e.nodeJ = f.txtmk.Text();
  e.section = f.txtmty.Text();
  // Anything but a chosen "通常材" counts as tension only.
  e.tensionOnly = !f.optnT[0].Value();
  e.drawI = f.txtDIL.Text();
  e.drawJ = f.txtDJL.Text();
  e.designSymbol = f.txtSDTY.Text();
  e.bucklingX = f.txtBK1.Text();
  e.bucklingY = f.txtBK2.Text();
  return e;
}

// A refused buckling factor's box takes the focus.
void RefusedEntryFocus(FrmTRUSSInf& f, TrussEntry refused) {
  // Refusals other than the two buckling factors leave the box null, and the focus stays where it
  // is.
  forms::TextBox* box = refused == TrussEntry::BucklingX   ? &f.txtBK1
                        : refused == TrussEntry::BucklingY ? &f.txtBK2
                                                           : nullptr;
  if (box && box->Visible() && box->Available()) box->SetFocus();
}

}  // namespace

FrmTRUSSInf& frmTRUSSInf() { return slot(); }
bool frmTRUSSInfLoaded() { return slot.IsLoaded(); }

FrmTRUSSInf::FrmTRUSSInf() : Form("frmTRUSSInf") {
  SetCaption("トラス部材情報修正");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(4620, 3990);
  const auto place = [](forms::Control& c, float left, float top, float width, float height) {
    c.Move(left, top, width, height);
  };
  constexpr float boxHeight = 270;
  // The box column leaves the labels room for the longest caption, the
  // buckling factor's "座屈長の倍率　　 Ｘ軸マワリ", on one line.
  constexpr float boxLeft = 2580;
  // Rows are 300 apart starting at 60, so row(3) is 960 and row(10) is 3060. The buttons then
  // start at 3120 and 3540 and end at 3900, inside the height of 3990.
  const auto row = [](int k) { return 60 + 300 * static_cast<float>(k); };
  const auto pair = [&](forms::Label& label, const char* caption, forms::Control& box, int k, float width) {
    label.SetCaption(caption);
    place(label, 60, row(k) + 30, boxLeft - 120, boxHeight - 30);
    place(box, boxLeft, row(k), width, boxHeight);
  };
  pair(lblMemberNo, "部材番号", txtMemberNo, 0, 900);
  pair(lblmj, "Ｉ端節点", txtmj, 1, 900);
  pair(lblmk, "Ｊ端節点", txtmk, 2, 900);
  Command7.SetCaption("断面記号");
  place(Command7, 60, row(3), 1200, boxHeight);
  place(txtmty, boxLeft, row(3), 900, boxHeight);
  lblLengthCaption.SetCaption("部材長");
  place(lblLengthCaption, boxLeft + 960, row(3) + 30, 560, boxHeight - 30);
  place(lblLength, boxLeft + 1500, row(3) + 30, 500, boxHeight - 30);
  forms::OptionButton& normal = optnT.Add(*this, "optnT", 0);
  normal.SetCaption("通常材");
  place(normal, boxLeft, row(4), 1000, boxHeight);
  forms::OptionButton& tension = optnT.Add(*this, "optnT", 1);
  tension.SetCaption("引張材");
  place(tension, boxLeft + 1020, row(4), 980, boxHeight);
  // One of the two kinds is chosen from the start, so EntriesOf has a definite answer before the
  // user touches them.
  normal.SetValue(true);
  pair(lblDIL, "作図Ｉ端", txtDIL, 5, 900);
  pair(lblDJL, "作図Ｊ端", txtDJL, 6, 900);
  pair(lblSDTY, "断面算定用断面記号", txtSDTY, 7, 900);
  pair(lblBK1, "座屈長の倍率　　 Ｘ軸マワリ", txtBK1, 8, 900);
  pair(lblBK2, "Ｙ軸マワリ", txtBK2, 9, 900);
  // "Ｙ軸マワリ" stands under the "Ｘ軸マワリ" that ends the caption above.
  lblBK2.SetLeft(1590);
  // The width is 2580 - 120 - 1530 = 930, which from 1590 ends at 2520, the same right edge as the
  // captions placed by pair.
  lblBK2.SetWidth(boxLeft - 120 - 1530);

  const float buttons = row(10) + 60;
  Command6.SetCaption("部材追加");
  place(Command6, 60, buttons, 1260, 360);
  Command4.SetCaption("２節点指示＆追加");
  place(Command4, 1350, buttons, 1980, 360);
  Command8.SetCaption("参照");
  place(Command8, 3360, buttons, 1200, 360);
  Command1.SetCaption("修正＆終了");
  place(Command1, 60, buttons + 420, 2160, 360);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  place(Command2, 2280, buttons + 420, 2280, 360);
  lblmty.SetVisible(false);

  // This constructor assigns no Click or Activate handler of its own. It hands the form to the
  // shared wiring, together with the boxes that myInputCheck tests for commas.
  LineElementDialogWire(*this, {&txtMemberNo, &txtmj, &txtmk, &txtmty, &txtDIL, &txtDJL});
  SetKeyPreview(true);
  KeyDown = [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); };
}

void FrmTRUSSInf::Form_KeyDown(int& keyCode, int) {
  // 112 is the key code of F1. The hook is tested first because it may not be set.
  if (keyCode == 112 && EditWindow.HelpPageOpen) EditWindow.HelpPageOpen("Z80-1-05-11.mht");
}

void FrmTRUSSInf::Form_Activate() {
  // A reference pick takes a truss's properties; another kind or nothing
  // gives none.
  LineElementEntriesShow(
      *this, view::MemberPickBy::TrussInfo,
      [](int32_t picked) -> std::optional<int32_t> {
        // An identifier is the kind's base plus the row, so TrussIdBase + 3 gives row 3. Kind and
        // row are both checked before the table is read.
        const int32_t row = picked - model::TrussIdBase;
        if (model::ElementIdKind(picked) != model::ElementKind::Truss || row < 1 || row > ModelHeader.TrussCount)
          return std::nullopt;
        // The answer is the user's truss number, not the row, because TrussDialogFill looks the
        // truss up by the number in txtMemberNo.
        return model::TrussTable[At(row)].TrussNo;
      },
      NextTrussNoSet, TrussDialogFill);
  LineElementDialogShown([this] {
    if (view::TrussShownOnlyMode(view::ProgramModeNow())) {
      // Where trusses are only shown, neither modifying nor the section table is offered.
      // Command2_Click enables both buttons again under the same mode test.
      Command1.SetEnabled(false);
      Command7.SetEnabled(false);
    }
  });
}

void FrmTRUSSInf::myInputCheck() {
  // The number check runs only if the comma check passed. The buckling factors are not in these
  // lists: a refusal of theirs comes back from the add or modify as a TrussEntry.
  EntriesCommaCheck({&txtMemberNo, &txtmj, &txtmk, &txtmty, &txtDIL, &txtDJL});
  if (model::OperationCancelled == 1) return;
  // Numbers that name a truss or a node are typed whole.
  EntriesNumberCheck(
      {{&txtMemberNo, model::IntegerNumber, 0}, {&txtmj, model::IntegerNumber, 0}, {&txtmk, model::IntegerNumber, 0}});
}

void FrmTRUSSInf::EntriesEnable(bool enabled) {
  for (forms::Control* c : std::initializer_list<forms::Control*>{&txtMemberNo, &txtmj, &txtmk, &txtmty, &optnT[0],
                                                                  &optnT[1], &txtDIL, &txtDJL, &Command7, &Command8})
    c->SetEnabled(enabled);
}

void FrmTRUSSInf::myEnabledTrue() {
  EntriesEnable(true);
  if (view::WorkLabelShowStatus) view::WorkLabelShowStatus();
}

void FrmTRUSSInf::myMemberAdd() {
  // An end node without a number adds nothing and is no refusal.
  if (WholeNumber(txtmj.Text()) == 0 || WholeNumber(txtmk.Text()) == 0) {
    // The flag is cleared so that the callers carry on. With ends "0" and "5", for instance,
    // Command4_Click appends nothing but still starts the pick.
    model::OperationCancelled = 0;
    return;
  }
  TrussAdd();
  if (model::OperationCancelled == 1) return;
  // The order matters: NewTrussDraw takes the last table row for the new truss, which holds only
  // after a successful add.
  NewTrussDraw();
  AddedElementsCommit();
}

void FrmTRUSSInf::myEndRoutine() { LineElementDialogRest(*this, "トラス部材情報修正"); }

void FrmTRUSSInf::AddModeSet() {
  if (EditWindow.WorkLabelSet) EditWindow.WorkLabelSet("トラス追加");
  SetCaption("トラス部材追加");
  Command1.SetCaption("追加＆終了");
  Command4.SetEnabled(true);
  Command6.SetCaption("部材追加");
  Command6.SetEnabled(true);
  Command8.SetEnabled(true);
  txtmj.SetText("0");
  txtmk.SetText("0");
  optnT[0].SetValue(true);
  lblLength.SetCaption("0");
  txtmty.SetText("9999");
  lblmty.SetCaption("0");
  // An earlier selection must not be taken for the truss being added.
  model::ListClear(model::SelectedElementList);
  view::ElementDialogMode = view::ElementStep::Adding;
}

void FrmTRUSSInf::PickEscaped() {
  const bool ownPick = (view::PickAskedBy(view::PointPickBy::TrussInfo)) ||
                       (view::PickAskedBy(view::MemberPickBy::TrussInfo));
  // The dialog has two picks of its own, the end nodes for adding and a member for reference.
  // Another requester's pick, or Esc while the dialog is visible, is ignored.
  if (!ownPick || Visible()) return;
  OwnPickEscaped(*this, view::MemberPickBy::TrussInfo);
  myEndRoutine();
}

void FrmTRUSSInf::Command1_Click() {
  myInputCheck();
  if (model::OperationCancelled == 1) return;
  // The selection shows before either branch.
  view::SelectionHighlight();
  // When adding, the result is passed on to TypedElementAdded. When modifying, a missing end skips
  // the change, and the dialog still closes as if done.
  const bool endsTyped = WholeNumber(txtmj.Text()) != 0 && WholeNumber(txtmk.Text()) != 0;
  if (view::ElementDialogMode == view::ElementStep::Adding) {
    if (!TypedElementAdded(*this, endsTyped)) return;
    AddingEntriesBack(*this);
    view::NodeSelectionClear();
  } else if (endsTyped) {
    TrussModify();
    // A refused change keeps the dialog open so that the entry can be corrected.
    if (ModifyRefused()) return;
  }
  ElementDialogDone(*this);
}

void FrmTRUSSInf::Command2_Click() {
  // Undoes the disabling done in Form_Activate, since the hidden form keeps its button states for
  // the next use.
  if (view::TrussShownOnlyMode(view::ProgramModeNow())) {
    Command1.SetEnabled(true);
    Command7.SetEnabled(true);
  }
  const bool redraw = ElementDialogCancel(*this, [this] {
    // The result is kept across AddingEntriesBack, because it tells ElementDialogCancel whether
    // trusses were removed.
    const bool removed = AddsCancel();
    AddingEntriesBack(*this);
    return removed;
  });
  // The pick's end lets queued events run; whatever they started, this
  // dialog leaves adding here.
  view::ElementDialogMode = view::ElementStep::None;
  if (redraw) WindowRedraw();
}

void FrmTRUSSInf::Command4_Click() {
  // Unlike the other dialogs, this one marks itself adding before the pick.
  myMemberAdd();
  if (model::OperationCancelled == 1) return;
  // The entries are locked while nodes are being picked, so the trusses added by clicks share one
  // set of properties.
  EntriesEnable(false);
  view::ElementDialogMode = view::ElementStep::Adding;
  view::PickBegin(view::PointPickBy::TrussInfo);
  PointerSet(forms::vbCrosshair);
  Hide();
}

void FrmTRUSSInf::Command6_Click() {
  myInputCheck();
  if (model::OperationCancelled == 1) return;
  myEnabledTrue();
  myMemberAdd();
  if (model::OperationCancelled == 1) return;
  PointerSet(forms::vbArrow);
  view::PickedElementNumber = 0;
  lblmty.SetCaption("");
  // This follows the add, so the proposed number is counted from the highest number after it.
  NextTrussNoSet();
  // Zero ends make a second press add nothing until new end nodes are typed.
  txtmj.SetText("0");
  txtmk.SetText("0");
  // The refit is requested before the redraw that follows, which is the one meant to see it.
  view::ProjectionRefit = -1;
  WindowRedraw();
}

void FrmTRUSSInf::Command7_Click() {
  lblmty.SetCaption(txtmty.Text());
  // A symbol that matches no section gives row 0, and the table then opens at row 1. A symbol
  // found in row 4 opens it at row 4.
  const int32_t s = model::SectionRowOf(txtmty.Text());
  pending::TableEditorShow(*this, {9, s == 0 ? 1 : s, 0, 0});
}

void FrmTRUSSInf::Command8_Click() { ReferencePickStart(*this, view::MemberPickBy::TrussInfo); }

void TrussAdd() {
  FrmTRUSSInf& f = frmTRUSSInf();
  TrussEntry refused = TrussEntry::None;
  if (!TrussEntriesAdd(EntriesOf(f), &refused)) RefusedEntryFocus(f, refused);
}

void NewTrussDraw() {
  FrmTRUSSInf& f = frmTRUSSInf();
  // The same test as in myMemberAdd, repeated because this function can be called on its own.
  if (WholeNumber(f.txtmj.Text()) == 0 || WholeNumber(f.txtmk.Text()) == 0) return;
  const int32_t r = ModelHeader.TrussCount;
  if (r < 1) return;
  const model::TrussRecord& t = model::TrussTable[At(r)];
  // The record holds user node numbers while the drawing takes table rows, hence NodeRowOf for
  // both ends.
  NewLineElementDraw(model::TrussId(r), NodeRowOf(t.NodeI), NodeRowOf(t.NodeJ), std::to_string(t.TrussNo));
}

// The sum is made in 64 bits, so a highest number of 2147483647 gives 2147483648 instead of
// overflowing.
void NextTrussNoSet() { frmTRUSSInf().txtMemberNo.SetText(std::to_string(int64_t{model::MaxTrussNumber} + 1)); }

void TrussDialogFill() {
  FrmTRUSSInf& f = frmTRUSSInf();
  // The sign is dropped, so "-12" finds truss 12. The number is range-checked before it indexes
  // TrussIndexByNumber, where a result of 0 means no such truss.
  const int64_t n = std::abs(WholeNumber(f.txtMemberNo.Text()));
  const int32_t r = model::UserNumberInRange(n) ? model::TrussIndexByNumber[At(n)] : 0;
  if (r >= 1 && r <= ModelHeader.TrussCount) {
    model::TrussRecord& t = model::TrussTable[At(r)];
    // A truss that is not displayed leaves the entries as they were, just like an unknown number.
    if (ElementEndsDisplayed(t.NodeI, t.NodeJ)) {
      f.txtmj.SetText(std::to_string(t.NodeI));
      f.txtmk.SetText(std::to_string(t.NodeJ));
      // The record's own text is trimmed too, not just the box's, so showing a truss can change
      // its stored texts. The design symbol and buckling factors below are trimmed for display
      // only.
      const auto show = [](forms::TextBox& box, std::string& text) {
        text = vb::Trim(text);
        box.SetText(text);
      };
      show(f.txtmty, t.SectionName);
      show(f.txtDIL, t.DrawIText);
      show(f.txtDJL, t.DrawJText);
      f.txtSDTY.SetText(vb::Trim(t.TrussDesignSymbol));
      f.txtBK1.SetText(vb::Trim(t.BucklingX()));
      f.txtBK2.SetText(vb::Trim(t.BucklingY()));
      f.optnT[t.TensionOnly == 1 ? 1 : 0].SetValue(true);
      const int32_t a = NodeRowOf(t.NodeI), b = NodeRowOf(t.NodeJ);
      // The length reads 0.000 when either end number has no node row, so NodeRowDistance is not
      // called with row 0.
      f.lblLength.SetCaption(model::FormatRight(a != 0 && b != 0 ? NodeRowDistance(a, b) : 0.0, "###0.000"));
    }
  }
  f.Refresh();
}

void TrussModify() {
  FrmTRUSSInf& f = frmTRUSSInf();
  const auto& sel = model::SelectedElementList;
  // The list is read from element 1, and an empty list counts as identifier 0 instead of being
  // indexed.
  const int32_t r = (model::ListCount(sel) >= 1 ? sel[1] : 0) - model::TrussIdBase;
  TrussEntry refused = TrussEntry::None;
  if (TrussEntriesModify(r, EntriesOf(f), &refused)) return;
  // A refused number is replaced by the one still stored in the record. Other refused entries keep
  // what was typed.
  if (refused == TrussEntry::Number) f.txtMemberNo.SetText(std::to_string(model::TrussTable[At(r)].TrussNo));
  RefusedEntryFocus(f, refused);
}

}  // namespace zelk::edit

#pragma once
// What the frame member and truss dialogs do alike: their start state and
// event wiring, their template ("参照") pick, which takes over a picked
// element's data for the element being added, the filling of their entries
// when shown again, the end of a pick of theirs by Esc, and their resting
// state; and what these two and the wall dialog do alike: the typed element
// added on "追加＆終了", the cancel, the start of adding by clicks, and the
// end once "修正＆終了" / "追加＆終了" has done its work. The member and
// truss dialogs name these controls alike (txtMemberNo, txtmj, txtmk,
// txtmty, lblLength, lblmty, Command1, Command2, Command4, Command6,
// Command7, Command8).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>

#include "edit/ElementEntries.h"
#include "edit/FrmNodeInf.h"
#include "model/ListAccess.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "platform/Hooks.h"
#include "platform/forms/Form.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

// The start state every entry of `boxes` shows ("0", selected whole on
// focus), the length "0", and the add buttons waiting for the Add menu
// (modify is the resting state); the close box cancels as "ｷｬﾝｾﾙ" does (the
// dialog stays loaded); the events common to both dialogs wired.
template <class Dialog>
void LineElementDialogWire(Dialog& f, std::initializer_list<forms::TextBox*> boxes) {
  for (forms::TextBox* box : boxes) {
    box->SetText("0");
    SelectAllOnFocus(*box);
  }
  f.lblLength.SetCaption("0");
  f.Command4.SetEnabled(false);
  f.Command6.SetEnabled(false);
  f.Command8.SetEnabled(false);
  f.CloseBoxButton = &f.Command2;
  f.Load = [&f] { f.lblmty.SetCaption(""); };
  f.Activate = [&f] { f.Form_Activate(); };
  f.Command1.Click = [&f] { f.Command1_Click(); };
  f.Command2.Click = [&f] { f.Command2_Click(); };
  f.Command4.Click = [&f] { f.Command4_Click(); };
  f.Command6.Click = [&f] { f.Command6_Click(); };
  f.Command7.Click = [&f] { f.Command7_Click(); };
  f.Command8.Click = [&f] { f.Command8_Click(); };
}

// The template pick starts: the selection set aside and emptied, minus the
// number being added remembered, and the view asked for one element
// for `requester`, the pick marked as the dialog's template pick; the dialog
// hides.
template <class Dialog>
void ReferencePickStart(Dialog& f, view::MemberPickBy requester) {
  model::ListAssign(model::SavedElementList, model::ListEntries(model::SelectedElementList));
  model::ListClear(model::SelectedElementList);
  const int64_t n = WholeNumber(f.txtMemberNo.Text());
  view::PickedElementNumber = static_cast<int32_t>(-std::clamp<int64_t>(n, -2147483647, 2147483647));
  view::ReferencePickBegin(requester);
  PointerSet(forms::vbCrosshair);
  f.Hide();
}

// The element the template pick picked: the last of SelectedElementList, 0
// for none.
inline int32_t ReferencePicked() {
  const auto& sel = model::SelectedElementList;
  const int32_t count = model::ListCount(sel);
  return count >= 1 && static_cast<std::size_t>(count) < sel.size() ? sel[static_cast<std::size_t>(count)] : 0;
}

// The template pick has ended (the picked element's data shown, when it was
// of the dialog's kind): the number being added back, no end nodes, the
// length and the remembered symbol "0", the set-aside selection back.
template <class Dialog>
void ReferencePickEnd(Dialog& f) {
  f.txtMemberNo.SetText(std::to_string(std::abs(static_cast<int64_t>(view::PickedElementNumber))));
  f.txtmj.SetText("0");
  f.txtmk.SetText("0");
  f.lblLength.SetCaption("0");
  f.lblmty.SetCaption("0");
  view::PickedElementNumber = 0;
  view::ReferencePickOver();
  SavedSelectionBack();
}

// Adding is over: the entries usable again under "修正＆終了".
template <class Dialog>
void AddingEntriesBack(Dialog& f) {
  f.myEnabledTrue();
  f.Command1.SetCaption("修正＆終了");
}

// The dialog shown again fills its entries: after a template pick asked by
// `reference`, from the picked element when `numberOf(picked)` gives it a
// number of the dialog's kind, then the pick's end state; while adding, the
// next free number (`nextNoSet`) and, once clicks have added, no end nodes;
// otherwise the element numbered in txtMemberNo, with the section symbol
// typed before the section table was opened. `fill` shows the element
// numbered in txtMemberNo.
template <class Dialog, class NumberOf, class NextNoSet, class Fill>
void LineElementEntriesShow(Dialog& f, view::MemberPickBy reference, NumberOf numberOf, NextNoSet nextNoSet,
                            Fill fill) {
  if (view::ReferencePickPending == reference) {
    const std::optional<int32_t> number = numberOf(ReferencePicked());
    if (number) {
      f.txtMemberNo.SetText(std::to_string(*number));
      fill();
    }
    ReferencePickEnd(f);
  } else if (view::ElementDialogMode == view::ElementStep::Adding) {
    const bool clicked = ClickedAddsAcknowledge();
    nextNoSet();
    fill();
    if (clicked) {
      f.txtmj.SetText("0");
      f.txtmk.SetText("0");
    }
  } else {
    fill();
    if (f.lblmty.Caption() != "0" && !f.lblmty.Caption().empty()) f.txtmty.SetText(f.lblmty.Caption());
  }
}

// The dialog shown again is done with the pick that showed it: no element
// number left picked, `modeRule` (the controls the program mode allows), and
// a release still pending handed back so that it does not count as a click.
template <class ModeRule>
void LineElementDialogShown(ModeRule modeRule) {
  if (view::PickedElementNumber > 0) view::PickedElementNumber = 0;
  modeRule();
  if (view::MouseMode == view::Mouse::PointPick || view::MouseMode == view::Mouse::ElementPick) view::PickHandedBack();
  platform::DoEvents();
}

// A pick of the dialog's own ended by Esc while the dialog is hidden: a
// template pick (asked by `reference`) gives the set-aside selection up,
// elements added by clicks stay in the model and so stay in view, and the
// entries are usable again under "修正＆終了".
template <class Dialog>
void OwnPickEscaped(Dialog& f, view::MemberPickBy reference) {
  if (view::ReferencePickPending == reference) model::ListClear(model::SavedElementList);
  if (view::MouseMode == view::Mouse::PointPick) AddedElementsKeepShown();
  AddingEntriesBack(f);
}

// While adding, "追加＆終了" first adds the element typed (`typed`: its
// nodes all given) unless elements are selected; false when that add was
// refused (the dialog stays open). A dialog that remembers a section symbol
// forgets it.
template <class Dialog>
bool TypedElementAdded(Dialog& f, bool typed) {
  if (!typed || model::ListCount(model::SelectedElementList) != 0) return true;
  f.myMemberAdd();
  if (model::OperationCancelled == 1) return false;
  view::PickedElementNumber = 0;
  if constexpr (requires { f.lblmty; }) f.lblmty.SetCaption("");
  return true;
}

// "ｷｬﾝｾﾙ" (after the dialog's mode rule has given back what it took): the
// dialog hidden, the operation marked cancelled, while adding `addingBack`
// (which takes the elements added by clicks and not committed back and tells
// whether that needs a redraw), the selection dropped, the resting state and
// the pick ended. True when the view wants a redraw.
template <class Dialog, class AddingBack>
bool ElementDialogCancel(Dialog& f, AddingBack addingBack) {
  f.Hide();
  model::OperationCancelled = 1;
  bool redraw = false;
  if (view::ElementDialogMode == view::ElementStep::Adding) redraw = addingBack();
  SelectionDrop();
  f.myEndRoutine();
  view::PickEnd();
  return redraw;
}

// The pick-and-add button: the typed element added (a refusal keeps the
// dialog), the entries disabled, and further elements added by clicks in the
// view for `requester`; the dialog hides.
template <class Dialog, class Requester>
void ClickAddsBegin(Dialog& f, Requester requester) {
  f.myMemberAdd();
  if (model::OperationCancelled == 1) return;
  f.EntriesEnable(false);
  view::PickBegin(requester);
  PointerSet(forms::vbCrosshair);
  f.Hide();
}

// A change refused by the modify step (OperationCancelled 1): taken note of
// (OperationCancelled 0 again, the dialog stays open); true when there was
// one.
inline bool ModifyRefused() {
  if (model::OperationCancelled != 1) return false;
  model::OperationCancelled = 0;
  return true;
}

// "修正＆終了" / "追加＆終了" has done its work: the dialog hidden, the
// selection committed, the resting state, the view redrawn.
template <class Dialog>
void ElementDialogDone(Dialog& f) {
  f.Hide();
  SelectionCommit();
  f.myEndRoutine();
  ElementDialogFinishRedraw();
}

// What the resting state of every element dialog holds beside its own
// controls: no pick asked for, no element being added by clicks or taken as a
// template, no step, and the largest numbers recomputed.
inline void ElementDialogAtRest() {
  view::PickRequestsDrop();
  view::PickedElementNumber = 0;
  view::ElementDialogMode = view::ElementStep::None;
  model::MaxMemberNoSet();
}

// Back to the resting modify state under `caption`: the number "0", no
// remembered symbol, the add buttons disabled.
template <class Dialog>
void LineElementDialogRest(Dialog& f, const char* caption) {
  f.txtMemberNo.SetText("0");
  f.lblmty.SetCaption("");
  ElementDialogAtRest();
  f.SetCaption(caption);
  f.Command1.SetEnabled(true);
  f.Command4.SetEnabled(false);
  f.Command6.SetEnabled(false);
  f.Command8.SetEnabled(false);
}

}  // namespace zelk::edit

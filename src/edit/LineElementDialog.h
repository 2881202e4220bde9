#pragma once
// What the frame member and truss dialogs do alike: their template ("参照")
// pick, which takes over a picked element's data for the element being added,
// and their resting state. Both dialogs name these controls alike
// (txtMemberNo, txtmj, txtmk, lblLength, lblmty, Command1, Command4,
// Command6, Command8).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "edit/ElementEntries.h"
#include "model/ListAccess.h"
#include "model/ModelChecks.h"
#include "model/ModelLists.h"
#include "platform/forms/Form.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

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

// Back to the resting modify state under `caption`: no pick asked for, the
// add buttons disabled, the largest numbers recomputed.
template <class Dialog>
void LineElementDialogRest(Dialog& f, const char* caption) {
  f.txtMemberNo.SetText("0");
  view::PickRequestsDrop();
  view::PickedElementNumber = 0;
  f.lblmty.SetCaption("");
  view::ElementDialogMode = view::ElementStep::None;
  f.SetCaption(caption);
  f.Command1.SetEnabled(true);
  f.Command4.SetEnabled(false);
  f.Command6.SetEnabled(false);
  f.Command8.SetEnabled(false);
  model::MaxMemberNoSet();
}

}  // namespace zelk::edit

#include <string>
#include <vector>

#include "edit/EditHooks.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmTRUSSInf.h"
#include "edit/FrmWallElementInf.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {

namespace {

// An element added by clicks is in the model at once: the model-changed step
// runs for it, so that nothing is lost when the pick ends by Esc or the
// program is closed before the dialog comes back.
void ClickAdded(void (*add)()) {
  add();
  if (model::OperationCancelled == 0) model::ModelChanged();
}

std::string Text(int32_t number) { return std::to_string(number); }

// What the frame member or truss dialog (`dialog` gives it, made afresh when
// it has been unloaded) takes from a pick: the element picked, the two ends
// of the one being added, and the number offered once it is added; the truss
// dialog then waits for two new ends (`endsCleared`).
template <class Dialog>
view::PickAnswer LineElementAnswer(Dialog& (*dialog)(), bool endsCleared) {
  return {[dialog](int32_t number) { dialog().txtMemberNo.SetText(Text(number)); },
          [dialog](const std::vector<int32_t>& ends) {
            Dialog& f = dialog();
            f.txtmj.SetText(Text(ends.at(0)));
            f.txtmk.SetText(Text(ends.at(1)));
          },
          [dialog, endsCleared](int32_t next) {
            Dialog& f = dialog();
            f.txtMemberNo.SetText(Text(next));
            if (!endsCleared) return;
            f.txtmj.SetText("0");
            f.txtmk.SetText("0");
          }};
}

// The wall dialog's: the wall picked, the four corners of the one being
// added, and the number offered once it is added.
view::PickAnswer WallAnswer() {
  return {[](int32_t number) { frmWallElementInf().txtmNo.SetText(Text(number)); },
          [](const std::vector<int32_t>& corners) {
            FrmWallElementInf& f = frmWallElementInf();
            for (int c = 1; c <= 4; ++c) f.txtNo[c].SetText(Text(corners.at(static_cast<std::size_t>(c - 1))));
          },
          [](int32_t next) { frmWallElementInf().txtmNo.SetText(Text(next)); }};
}

}  // namespace

void ElementDialogsRegister() {
  view::PickDialogRegister("frmMemberInf", []() -> forms::Form& { return frmMemberInf(); });
  view::PickEntryPoints.MemberAddCheck = [] { ClickAdded(MemberAddCheck); };
  view::PickEntryPoints.NewMemberDraw = NewMemberDraw;
  view::PickDialogRegister("frmTRUSSInf", []() -> forms::Form& { return frmTRUSSInf(); });
  view::PickEntryPoints.TrussAdd = [] { ClickAdded(TrussAdd); };
  view::PickEntryPoints.NewTrussDraw = NewTrussDraw;
  view::PickDialogRegister("frmWallElementInf", []() -> forms::Form& { return frmWallElementInf(); });
  view::PickEntryPoints.WallAdd = [] { ClickAdded(WallAdd); };
  view::PickEntryPoints.NewWallDraw = NewWallDraw;
  view::PickAnswerRegister(view::PickAnswerTo::MemberInfo, LineElementAnswer(frmMemberInf, false));
  view::PickAnswerRegister(view::PickAnswerTo::TrussInfo, LineElementAnswer(frmTRUSSInf, true));
  view::PickAnswerRegister(view::PickAnswerTo::WallInfo, WallAnswer());
  view::PickEscaped = [] {
    if (frmMemberInfLoaded()) frmMemberInf().PickEscaped();
    if (frmTRUSSInfLoaded()) frmTRUSSInf().PickEscaped();
    if (frmWallElementInfLoaded()) frmWallElementInf().PickEscaped();
  };
}

}  // namespace zelk::edit

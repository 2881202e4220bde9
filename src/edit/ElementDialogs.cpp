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
  view::PickEscaped = [] {
    if (frmMemberInfLoaded()) frmMemberInf().PickEscaped();
    if (frmTRUSSInfLoaded()) frmTRUSSInf().PickEscaped();
    if (frmWallElementInfLoaded()) frmWallElementInf().PickEscaped();
  };
}

}  // namespace zelk::edit

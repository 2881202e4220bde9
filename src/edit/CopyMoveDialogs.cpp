/*
 * Ties dialog names to accessors that give the dialog's form, so that the picking registry can
 * show a dialog by its name. What is registered is a function and not a form, so no accessor runs
 * while registering.
 */
#include "edit/EditHooks.h"
#include "edit/FrmGridMakeS.h"
#include "edit/FrmMemberCopy.h"
#include "edit/FrmMemberDivide.h"
#include "edit/FrmMemberJoint.h"
#include "edit/FrmNodeDel.h"
#include "edit/FrmNodeMove.h"
#include "view/interact/PickDialogs.h"

namespace zelk::edit {

void DeleteCopyMoveDialogsRegister() {
  view::PickDialogRegister("frmNodeDel", []() -> forms::Form& { return frmNodeDel(); });
  view::PickDialogRegister("frmMemberDel", []() -> forms::Form& { return frmMemberDel(); });
  view::PickDialogRegister("frmMemberCopy", []() -> forms::Form& { return frmMemberCopy(); });
  view::PickDialogRegister("frmNodeMoveGroup", []() -> forms::Form& { return frmNodeMoveGroup(); });
  view::PickDialogRegister("frmNodeMovePoint", []() -> forms::Form& { return frmNodeMovePoint(); });
}

void DivideJoinGridDialogsRegister() {
  view::PickDialogRegister("frmMemberDivide", []() -> forms::Form& { return frmMemberDivide(); });
  view::PickDialogRegister("frmMemberJoint", []() -> forms::Form& { return frmMemberJoint(); });
  // The check is tied to the dialog by the same name string, so a renamed dialog needs both lines
  // changed.
  view::PickDialogCheckRegister("frmMemberJoint", JoinPickReady);
  view::PickDialogRegister("frmGridMakeS", []() -> forms::Form& { return frmGridMakeS(); });
}

}  // namespace zelk::edit

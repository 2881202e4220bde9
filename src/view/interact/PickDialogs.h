#pragma once
// What a pick in the view hands to the dialogs above it. The view never
// includes the dialogs: they are reached by form name through one registry
// (a name not registered shows nothing and takes no text), and the add and
// draw routines a completed pick calls are slots their owners install.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/Form.h"

namespace zelk::view {

// The one instance of a dialog, made on first use.
using PickDialogFactory = std::function<forms::Form&()>;

// Registers (or replaces, or with an empty factory removes) the dialog named `name`.
void PickDialogRegister(const std::string& name, PickDialogFactory factory);
// The dialog named `name`, or null when none is registered.
forms::Form* PickDialog(const std::string& name);
// Sets the text of text box `control` (element `index` of a control array, -1
// for a single control) of the named dialog; nothing when either is missing.
void PickDialogTextSet(const std::string& name, const std::string& control, int index,
                       const std::string& text);
// The dialog shown modally; nothing when it is not registered, or when the
// check its owner installed for it says no (the check tells the user why).
void PickDialogShowModal(const std::string& name);
// Installs (or with an empty function removes) the check a dialog's owner
// makes before the dialog is shown from a pick: a dialog that cannot work on
// what was picked says so and stays closed.
void PickDialogCheckRegister(const std::string& name, std::function<bool()> check);

// The dialog a confirmed pick goes back to, by the mouse mode and the
// requester of that mode; empty when none (the pick stays as it is).
std::string PickHandOffForm();
// The confirmation of a pick (a right click on the view, the Selection menu):
// the pen and pointer put back, then the asking dialog shown modally. The
// mode, the requesters and the lists are left for the dialog.
void DecideMouseSelect();

// The routines a pick calls when it completes an element or asks for one.
// Each add routine leaves its outcome in OperationCancelled (0 added, 1
// refused); an add that is not installed refuses.
struct PickEntryPointSet {
  std::function<void()> MemberAddCheck;  // frmMemberInf's ends checked, the member added
  std::function<void()> NewMemberDraw;   // the member just added drawn in red
  std::function<void()> TrussAdd;
  std::function<void()> NewTrussDraw;
  std::function<void()> WallAdd;
  std::function<void()> NewWallDraw;
  std::function<void()> PlaneLoadAdd;    // frmPlaneLoadInf's corners added as a floor load
};
inline PickEntryPointSet PickEntryPoints;

}  // namespace zelk::view

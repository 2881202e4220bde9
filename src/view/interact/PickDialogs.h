#pragma once
// What a pick in the view hands to the dialogs above it. The view never
// includes the dialogs: they are shown by form name through one registry (a
// name not registered shows nothing), a pick's answer goes to the typed calls
// the dialog that takes it installs, and the add and draw routines a
// completed pick calls are slots their owners install.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace zelk::view {

// The one instance of a dialog, made on first use.
using PickDialogFactory = std::function<forms::Form&()>;

// Registers (or replaces, or with an empty factory removes) the dialog named `name`.
void PickDialogRegister(const std::string& name, PickDialogFactory factory);
// The dialog named `name`, or null when none is registered.
forms::Form* PickDialog(const std::string& name);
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

// ---- A pick's answer ----------------------------------------------------------------
// The dialogs a pick answers with what it picked: the node dialog, the frame
// member, truss and wall dialogs, and the floor-load dialog.
enum class PickAnswerTo : int32_t { NodeInfo, MemberInfo, TrussInfo, WallInfo, FloorLoadInfo };

// What a dialog takes from a pick, each a typed call the dialog installs (it
// shows the answer in its own entries); a call left empty is an answer the
// dialog does not take.
struct PickAnswer {
  // The number of the node or element picked.
  std::function<void(int32_t number)> Picked;
  // The nodes picked for the element being added: its ends I and J, or its
  // corners in order (three for a floor load on three nodes).
  std::function<void(const std::vector<int32_t>& nodes)> Nodes;
  // The element has been added from them: the number offered for the next.
  std::function<void(int32_t next)> Added;
};

// Installs (or with an empty answer removes) what `dialog` takes from a pick.
void PickAnswerRegister(PickAnswerTo dialog, PickAnswer answer);
// What `dialog` takes from a pick (every call empty when it takes nothing).
const PickAnswer& PickAnswerOf(PickAnswerTo dialog);
// The answers handed to `dialog`; nothing when it does not take that answer.
void PickedAnswer(PickAnswerTo dialog, int32_t number);
void PickedNodesAnswer(PickAnswerTo dialog, const std::vector<int32_t>& nodes);
void AddedAnswer(PickAnswerTo dialog, int32_t next);

// ---- The list-file dialogs' buttons --------------------------------------------------
// The node and member list-file dialogs open for what their caller wants:
// writing the selection to a file ("ﾌｧｲﾙ作成"), picking the members first
// ("マウス選択", the member dialog's), or choosing a file to read ("ＯＫ");
// the member dialog offered choosing alone is titled for reading.
enum class ListFileDialog : int32_t { Nodes, Members };
struct ListFileButtons {
  bool write = true;
  bool pick = true;
  bool choose = true;
};
// Installs (or with an empty call removes) the call that offers `dialog`'s buttons.
void ListFileButtonsRegister(ListFileDialog dialog, std::function<void(const ListFileButtons&)> offer);
// `dialog` offers just these buttons; nothing when no call is installed.
void ListFileButtonsOffer(ListFileDialog dialog, const ListFileButtons& buttons);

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

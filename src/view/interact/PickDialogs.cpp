/*
 * Looks up, by form name or enum key, the callables that dialogs install, and decides which form a
 * finished pick goes back to. The tables start empty; their register calls store a non-empty
 * callable and erase the entry for an empty one, so the lookups treat absence as nothing to do.
 * PickHandOffForm only yields a name, from the current mode, its requester and the selection;
 * showing the form is a separate step through PickDialogShowModal. The name must be asked for
 * while mode and requester still stand, before PickHandedBack or PickEnd resets them.
 */
#include "view/interact/PickDialogs.h"

#include <map>
#include <variant>

#include "model/ElementId.h"
#include "model/ModelLists.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogNames.h"
#include "view/interact/PickRequesters.h"

namespace zelk::view {
namespace {

// A function-local static is built at the first call, so a registration made during another source
// file's static initialisation already finds a live map.
std::map<std::string, PickDialogFactory>& Registry() {
  static std::map<std::string, PickDialogFactory> registry;
  return registry;
}

// Holds only non-empty functions, since PickDialogCheckRegister erases on an empty one.
// PickDialogShowModal relies on this and calls an entry without testing it; an empty std::function
// would throw there.
std::map<std::string, std::function<bool()>>& Checks() {
  static std::map<std::string, std::function<bool()>> checks;
  return checks;
}

}  // namespace

void PickDialogCheckRegister(const std::string& name, std::function<bool()> check) {
  if (check) {
    Checks()[name] = std::move(check);
  } else {
    Checks().erase(name);
  }
}

void PickDialogRegister(const std::string& name, PickDialogFactory factory) {
  if (factory) {
    Registry()[name] = std::move(factory);
  } else {
    Registry().erase(name);
  }
}

// Searches with find, as operator[] would leave an empty factory behind for an unknown name. The
// pointer is the address of the form the factory refers to, so the caller does not own it and must
// not delete it.
forms::Form* PickDialog(const std::string& name) {
  const auto it = Registry().find(name);
  if (it == Registry().end() || !it->second) return nullptr;
  return &it->second();
}

// Copies the names out, so a caller may register or remove dialogs while walking the result.
std::vector<std::string> PickDialogNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Registry())
    if (factory) names.push_back(name);
  return names;
}

namespace {

std::map<PickAnswerTo, PickAnswer>& Answers() {
  static std::map<PickAnswerTo, PickAnswer> answers;
  return answers;
}

}  // namespace

// One call set is enough to keep the entry. The whole answer is replaced, not merged: registering
// a dialog with Picked alone drops a Nodes call it installed earlier.
void PickAnswerRegister(PickAnswerTo dialog, PickAnswer answer) {
  if (answer.Picked || answer.Nodes || answer.Added) {
    Answers()[dialog] = std::move(answer);
  } else {
    Answers().erase(dialog);
  }
}

// Dialogs without an entry share one static empty answer, so there is an object to refer to in
// either case. A reference to an installed answer lasts until that dialog's entry is erased;
// registering other dialogs does not move it, since std::map entries stay in place.
const PickAnswer& PickAnswerOf(PickAnswerTo dialog) {
  static const PickAnswer none;
  const auto it = Answers().find(dialog);
  return it == Answers().end() ? none : it->second;
}

void PickedAnswer(PickAnswerTo dialog, int32_t number) {
  if (const PickAnswer& a = PickAnswerOf(dialog); a.Picked) a.Picked(number);
}

void PickedNodesAnswer(PickAnswerTo dialog, const std::vector<int32_t>& nodes) {
  if (const PickAnswer& a = PickAnswerOf(dialog); a.Nodes) a.Nodes(nodes);
}

void AddedAnswer(PickAnswerTo dialog, int32_t next) {
  if (const PickAnswer& a = PickAnswerOf(dialog); a.Added) a.Added(next);
}

namespace {

std::map<ListFileDialog, std::function<void(const ListFileButtons&)>>& ButtonOffers() {
  static std::map<ListFileDialog, std::function<void(const ListFileButtons&)>> offers;
  return offers;
}

}  // namespace

void ListFileButtonsRegister(ListFileDialog dialog, std::function<void(const ListFileButtons&)> offer) {
  if (offer) {
    ButtonOffers()[dialog] = std::move(offer);
  } else {
    ButtonOffers().erase(dialog);
  }
}

void ListFileButtonsOffer(ListFileDialog dialog, const ListFileButtons& buttons) {
  if (const auto it = ButtonOffers().find(dialog); it != ButtonOffers().end()) it->second(buttons);
}

void PickDialogShowModal(const std::string& name) {
  // The check runs before the factory, so a refused dialog is not constructed by this call. A
  // dialog with no check goes straight on to the lookup.
  if (const auto check = Checks().find(name); check != Checks().end() && !check->second()) return;
  if (forms::Form* form = PickDialog(name)) form->Show(forms::vbModal);
}

namespace {

// The requester of a pick, of whichever kind the mode names.
using Requester =
    std::variant<std::monostate, NodePickBy, PointPickBy, NodeRangeBy, CornerPickBy, MemberPickBy, MemberRangeBy>;

// Keeps the requester in the variant alternative of its own enum, so equal numbers stay apart:
// NodePickBy::NodeInfo and PointPickBy::MemberInfo are both 1 but compare unequal. MemberJoin has
// no requester and takes the default, monostate, which is what its row in kHandOffs holds.
Requester RequesterNow() {
  switch (MouseMode) {
    case Mouse::NodePick: return NodePickRequester;
    case Mouse::PointPick: return PointPickRequester;
    case Mouse::NodeRange: return NodeRangeRequester;
    case Mouse::CornerPick: return CornerPickRequester;
    case Mouse::ElementPick: return MemberPickRequester;
    case Mouse::ElementRange: return MemberRangeRequester;
    default: return std::monostate{};
  }
}

// When a row's dialog takes the pick back.
enum class Taken {
  Always,
  NodePicked,             // only with a node picked
  ElementPicked,          // only with an element picked, or its template pick pending
  ByPickedElementKind,    // the dialog of the picked element's kind, or its template pick pending
};

// A null form is allowed only with ByPickedElementKind, whose branch returns literals and does not
// read it. The other branches turn it into a std::string, which must not be built from null.
struct HandOff {
  Mouse mode;
  Requester by;
  const char* form;
  Taken taken = Taken::Always;
};

// The dialog each pick goes back to, by the mode and its requester.
const HandOff kHandOffs[] = {
    {Mouse::NodePick, NodePickBy::NodeInfo, "frmNodeInf", Taken::NodePicked},
    {Mouse::NodePick, NodePickBy::NodeMoveTarget, "frmNodeMovePoint"},
    {Mouse::NodePick, NodePickBy::NodeMoveRotationOrigin, "frmNodeMoveGroup"},
    {Mouse::PointPick, PointPickBy::MemberInfo, "frmMemberInf"},
    {Mouse::PointPick, PointPickBy::NodeMoveLine1, "frmNodeMovePoint"},
    {Mouse::PointPick, PointPickBy::NodeMoveLine2, "frmNodeMovePoint"},
    {Mouse::PointPick, PointPickBy::CopyRotationAxis, "frmMemberCopy"},
    {Mouse::PointPick, PointPickBy::CopyBaseNodes, "frmMemberCopy"},
    {Mouse::PointPick, PointPickBy::NodeMoveRotationAxis, "frmNodeMoveGroup"},
    {Mouse::PointPick, PointPickBy::TrussInfo, "frmTRUSSInf"},
    {Mouse::NodeRange, NodeRangeBy::NodeDelete, "frmNodeDel"},
    {Mouse::NodeRange, NodeRangeBy::NodeMove, "frmNodeMoveGroup"},
    {Mouse::NodeRange, NodeRangeBy::NodeCopy, "frmMemberCopy"},
    {Mouse::NodeRange, NodeRangeBy::CopyMirrorPlane, "frmMemberCopy"},
    {Mouse::NodeRange, NodeRangeBy::SupportConditions, "frmSupCon"},
    {Mouse::NodeRange, NodeRangeBy::NodeLoads, "frmNodeLoadModify"},
    {Mouse::NodeRange, NodeRangeBy::EqualDisplacement, "frmEqualDisplacement"},
    {Mouse::NodeRange, NodeRangeBy::ResultDiagrams, "frmClippingNM"},
    {Mouse::NodeRange, NodeRangeBy::ResultLists, "frmClippingNM"},
    {Mouse::NodeRange, NodeRangeBy::MassGroups, "frmMassNoEdit"},
    {Mouse::NodeRange, NodeRangeBy::NodePropertyCopy, "frmNodePropertyCopy"},
    {Mouse::CornerPick, CornerPickBy::WallInfo, "frmWallElementInf"},
    {Mouse::CornerPick, CornerPickBy::FloorLoadThreeNodes, "frmPlaneLoadInf"},
    {Mouse::CornerPick, CornerPickBy::FloorLoadFourNodes, "frmPlaneLoadInf"},
    {Mouse::ElementPick, MemberPickBy::ElementInfo, nullptr, Taken::ByPickedElementKind},
    {Mouse::ElementPick, MemberPickBy::MemberDivide, "frmMemberDivide"},
    {Mouse::ElementPick, MemberPickBy::TrussInfo, "frmTRUSSInf", Taken::ElementPicked},
    {Mouse::ElementPick, MemberPickBy::FloorLoadReference, "frmPlaneLoadInf"},
    {Mouse::MemberJoin, std::monostate{}, "frmMemberJoint"},
    {Mouse::ElementRange, MemberRangeBy::MemberDelete, "frmMemberDel"},
    {Mouse::ElementRange, MemberRangeBy::MemberFile, "frmMemberFile"},
    {Mouse::ElementRange, MemberRangeBy::Section, "frmSection"},
    {Mouse::ElementRange, MemberRangeBy::MemberCopy, "frmMemberCopy"},
    {Mouse::ElementRange, MemberRangeBy::MemberLoads, "frmMemberLoad1S"},
    {Mouse::ElementRange, MemberRangeBy::ResultDiagrams, "frmClippingNM"},
    {Mouse::ElementRange, MemberRangeBy::ResultLists, "frmClippingNM"},
    {Mouse::ElementRange, MemberRangeBy::DataTable, "frmMDataTable"},
    {Mouse::ElementRange, MemberRangeBy::FloorLoadModify, "frmPlaneLoadModify"},
    {Mouse::ElementRange, MemberRangeBy::FloorLoadDelete, "frmPlaneLoadDel"},
    {Mouse::ElementRange, MemberRangeBy::MemberPropertyCopy, "frmMemberPropertyCopy"},
};

// Element 0 is the count, so a list of size 1 or less has no first entry and gives 0, which the
// callers read as nothing picked.
int32_t FirstOf(const model::ModelList& list) { return list.size() > 1 ? list[1] : 0; }

}  // namespace

// Mode and requester together match at most one row, and that row settles the result even when its
// condition fails. A requester of None has no row, so it gives the empty string.
std::string PickHandOffForm() {
  const Requester by = RequesterNow();
  for (const HandOff& row : kHandOffs) {
    if (row.mode != MouseMode || row.by != by) continue;
    // The member dialogs' template pick goes back to the asking dialog
    // whatever was picked.
    const auto templatePending = [&] { return Requester(ReferencePickPending) == by; };
    switch (row.taken) {
      case Taken::Always: return row.form;
      case Taken::NodePicked: return FirstOf(model::SelectedNodeList) != 0 ? row.form : "";
      case Taken::ElementPicked:
        return templatePending() || FirstOf(model::SelectedElementList) != 0 ? row.form : "";
      // Element ids lie in consecutive ranges: below TrussIdBase a frame member, from there to
      // below WallIdBase a truss, from WallIdBase up a wall. Each test relies on the one before
      // it. With ElementInfo pending as template pick, even a selected truss gives frmMemberInf.
      case Taken::ByPickedElementKind: {
        if (templatePending()) return "frmMemberInf";
        const int32_t id = FirstOf(model::SelectedElementList);
        if (id == 0) return "";
        if (id < model::TrussIdBase) return "frmMemberInf";
        if (id < model::WallIdBase) return "frmTRUSSInf";
        return "frmWallElementInf";
      }
    }
  }
  return "";
}

}  // namespace zelk::view

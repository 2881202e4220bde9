#include "view/interact/PickDialogs.h"

#include <map>

#include "model/ElementId.h"
#include "model/ModelLists.h"
#include "platform/forms/Controls.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogNames.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::view {
namespace {

std::map<std::string, PickDialogFactory>& Registry() {
  static std::map<std::string, PickDialogFactory> registry;
  return registry;
}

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

forms::Form* PickDialog(const std::string& name) {
  const auto it = Registry().find(name);
  if (it == Registry().end() || !it->second) return nullptr;
  return &it->second();
}

std::vector<std::string> PickDialogNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Registry())
    if (factory) names.push_back(name);
  return names;
}

void PickDialogTextSet(const std::string& name, const std::string& control, int index,
                       const std::string& text) {
  forms::Form* form = PickDialog(name);
  if (!form) return;
  if (auto* box = dynamic_cast<forms::TextBox*>(form->FindControl(control, index))) box->SetText(text);
}

void PickDialogShowModal(const std::string& name) {
  if (const auto check = Checks().find(name); check != Checks().end() && !check->second()) return;
  if (forms::Form* form = PickDialog(name)) form->Show(forms::vbModal);
}

std::string PickHandOffForm() {
  const auto first = [](const model::ModelList& list) { return list.size() > 1 ? list[1] : 0; };
  switch (MouseMode) {
    case 11:
      switch (NodePickRequester) {
        case 1: return first(model::SelectedNodeList) != 0 ? "frmNodeInf" : "";
        case 2: return "frmNodeMovePoint";
        case 3: return "frmNodeMoveGroup";
        default: return "";
      }
    case 12:
      switch (PointPickRequester) {
        case 1: return "frmMemberInf";
        case 2: case 3: return "frmNodeMovePoint";
        case 4: case 5: return "frmMemberCopy";
        case 6: return "frmNodeMoveGroup";
        case 7: return "frmTRUSSInf";
        default: return "";
      }
    case 13:
      switch (NodeRangeRequester) {
        case 1: return "frmNodeDel";
        case 2: return "frmNodeMoveGroup";
        case 3: case 4: return "frmMemberCopy";
        case 5: return "frmSupCon";
        case 6: return "frmNodeLoadModify";
        case 7: return "frmEqualDisplacement";
        case 8: case 11: return "frmClippingNM";
        case 9: return "frmMassNoEdit";
        case 10: return "frmNodePropertyCopy";
        default: return "";
      }
    case 14:
      switch (CornerPickRequester) {
        case 1: return "frmWallElementInf";
        case 3: case 4: return "frmPlaneLoadInf";
        default: return "";
      }
    case 21:
      switch (MemberPickRequester) {
        case 1: {
          if (ReferencePickPending == 1) return "frmMemberInf";
          const int32_t id = first(model::SelectedElementList);
          if (id == 0) return "";
          if (id < model::TrussIdBase) return "frmMemberInf";
          if (id < model::WallIdBase) return "frmTRUSSInf";
          return "frmWallElementInf";
        }
        case 2: return "frmMemberDivide";
        case 3:
          if (ReferencePickPending == 3) return "frmTRUSSInf";
          return first(model::SelectedElementList) != 0 ? "frmTRUSSInf" : "";
        case 5: return "frmPlaneLoadInf";
        default: return "";
      }
    case 22: return "frmMemberJoint";
    case 23:
      switch (MemberRangeRequester) {
        case 1: return "frmMemberDel";
        case 2: return "frmMemberFile";
        case 3: return "frmSection";
        case 4: return "frmMemberCopy";
        case 5: return "frmMemberLoad1S";
        case 6: case 11: return "frmClippingNM";
        case 7: return "frmMDataTable";
        case 8: return "frmPlaneLoadModify";
        case 9: return "frmPlaneLoadDel";
        case 10: return "frmMemberPropertyCopy";
        default: return "";
      }
    default: return "";
  }
}

void DecideMouseSelect() {
  const bool pickMode = (MouseMode >= 11 && MouseMode <= 14) || (MouseMode >= 21 && MouseMode <= 23);
  if (!pickMode) return;
  myDrawModeClear();
  const std::string form = PickHandOffForm();
  if (!form.empty()) PickDialogShowModal(form);
}

}  // namespace zelk::view

#include "view/interact/PickRequesters.h"

#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/Hooks.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"

namespace zelk::view {

void PickEnd() {
  if (model::OperationCancelled == 0) {
    int32_t springs = 0;
    for (int32_t r = 1; r <= model::ModelHeader.NodeCount && static_cast<std::size_t>(r) < model::NodeBoundaryTable.size();
         ++r) {
      const auto& b = model::NodeBoundaryTable[static_cast<std::size_t>(r)];
      bool spring = b.BoundaryCode(3) == 4;
      for (int dof = 1; dof <= 6; ++dof) spring = spring || b.BoundaryCode(dof) == 2;
      if (spring) ++springs;
    }
    model::ModelHeader.SpringNodeCount = springs;
  }
  if (ViewWindow.SetMousePointer) ViewWindow.SetMousePointer(1);
  SavedMousePointer = ViewWindow.MousePointer ? ViewWindow.MousePointer() : 1;
  MouseMode = Mouse::Idle;
  PickRequestsDrop();
  IdleClickSeen = 0;
  MemberLabelField = 0;
  ElementDialogMode = ElementStep::None;
  if (WorkLabelShowStatus) WorkLabelShowStatus();
  platform::DoEvents();
}

}  // namespace zelk::view

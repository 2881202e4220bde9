/*
 * Returns the view to idle after a pick and stores the support counts unless the last operation
 * was cancelled.
 */
#include "view/interact/PickRequesters.h"

#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/SupportCounts.h"
#include "platform/Hooks.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"

namespace zelk::view {

void PickEnd() {
  if (model::OperationCancelled == 0) model::SupportCountsStore();
  if (ViewWindow.SetMousePointer) ViewWindow.SetMousePointer(1);
  SavedMousePointer = ViewWindow.MousePointer ? ViewWindow.MousePointer() : 1;
  MouseMode = Mouse::Idle;
  PickRequestsDrop();
  IdleClickSeen = 0;
  MemberLabelField = 0;
  ElementDialogMode = ElementStep::None;
  if (WorkLabelShowStatus) WorkLabelShowStatus();
  // Runs last, so handlers of queued events already find the idle mode and no requester.
  platform::DoEvents();
}

}  // namespace zelk::view

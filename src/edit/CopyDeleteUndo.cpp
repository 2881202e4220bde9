/*
 * Takes back the last copy by loading the undo lists into the selections and running the ordinary
 * delete routines on them. Pending deletions are cancelled simply by emptying their lists.
 */
#include "edit/CopyDeleteUndo.h"

#include "edit/CopyGroupsBefore.h"
#include "edit/ElementsDelete.h"
#include "edit/NodeDelete.h"
#include "model/ListAccess.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/MsgBox.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"

namespace zelk::edit {

using namespace zelk::model;

void CopyDeleteUndo(int32_t askedByUser) {
  // Remembered now because the undo lists are already empty when the model-modified test needs it.
  const bool copied = ListCount(ElementUndoList) > 0 || ListCount(NodeUndoList) > 0;
  // Read before either deletion, so the group restore compares the list as it stood on entry.
  const std::vector<int32_t> undoneNodes = ListEntries(NodeUndoList);
  if (ListCount(ElementUndoList) > 0) {
    ListAssign(SelectedElementList, ListEntries(ElementUndoList));
    ElementsDelete();
  }
  if (ListCount(NodeUndoList) > 0) {
    ListAssign(SelectedNodeList, ListEntries(NodeUndoList));
    SelectedNodesDelete();
    // Has to follow the node deletion: the restore only acts once the groups tie the same nodes as
    // before the copy.
    CopyGroupEntriesRestore(undoneNodes);
  }
  if (copied || ListCount(PendingElementDeletions) > 0 || ListCount(PendingNodeDeletions) > 0) {
    ListClear(SelectedNodeList);
    ListClear(SelectedElementList);
    ListClear(NodeUndoList);
    ListClear(ElementUndoList);
    ListClear(PendingNodeDeletions);
    ListClear(PendingElementDeletions);
    // Rows went after a save: the model differs from its file again.
    if (copied && ModelModified == 0) ModelChanged();
    view::ProjectionRefit = -1;
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewRedraw();
    return;
  }
  if (askedByUser == 1) platform::MsgBox(UndoNothingMessage);
}

}  // namespace zelk::edit

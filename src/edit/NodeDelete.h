#pragma once
// Deleting nodes with everything that hangs on them.

namespace zelk::edit {

// Run by the node-delete dialog right after PendingNodeDeletions is filled:
// PendingElementDeletions becomes the list of every frame member, truss and
// wall attached to a pending node (frames, then trusses, then walls, each in
// ascending rows, each once). The floor loads on the nodes are left for
// SelectedNodesDelete, so that an undo of the pending deletion keeps them.
void NodeDeleteCollect();

// Deletes the nodes whose numbers stand in SelectedNodeList: their nodal loads
// (after the rows of no definition are dropped), the floor loads that use them,
// their node rows (later rows move down, the map follows), their inclined-node
// rows and same-move memberships (a group whose representative goes is removed
// whole), and every element still attached to them with its full cascade.
// SelectedElementList is left empty; the model extents and the largest node and
// member numbers are recomputed.
void SelectedNodesDelete();

}  // namespace zelk::edit

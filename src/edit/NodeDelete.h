#pragma once
// Deleting nodes with everything that hangs on them.
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::edit {

// What deleting `nodes` does beyond them, for the user to agree to: the
// groups whose representative goes and the dependant that takes it over,
// and the members that stay whose axis refers to one of the nodes, whose
// axis then refers to that node's place. Empty when nothing.
std::string NodeDeleteConsequences(const std::vector<int32_t>& nodes);

// Run by the node-delete dialog right after PendingNodeDeletions is filled:
// PendingElementDeletions becomes the list of every frame member, truss and
// wall attached to a pending node (frames, then trusses, then walls, each in
// ascending rows, each once). The floor loads on the nodes are left for
// SelectedNodesDelete, so that an undo of the pending deletion keeps them.
void NodeDeleteCollect();

// Deletes the nodes whose numbers stand in SelectedNodeList: their nodal loads
// (after the rows of no definition are dropped), the floor loads that use them,
// their node rows (later rows move down, the map follows), their inclined-node
// rows and same-move memberships (a group whose representative goes is taken
// over, or goes, as SameMoveGroupsKeep::Successions says; the question before
// the deletion names the same successor),
// and every element still attached to them with its full cascade; a member
// that stays and whose axis refers to one of the nodes refers to its place.
// SelectedElementList is left empty; the model extents and the largest node and
// member numbers are recomputed.
void SelectedNodesDelete();

}  // namespace zelk::edit

#pragma once
// Renumbering of the nodes into geometric order: bottom level first (ascending
// Z), then front to back (Y), then left to right (X), coordinates within
// RenumberTolerance of each other counting as equal. Every node then carries
// the number of its row, and every stored node number is rewritten.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/Files.h"

namespace zelk::model {

inline constexpr double RenumberTolerance = 0.00001;

// Sorts the node rows, numbers them 1..NodeCount and rewrites every node
// reference (inclined nodes, member, truss and wall ends, member axis nodes,
// nodal loads, floor-load corners, expanded nodal loads). A number that no
// node carries becomes 0. Every equal-displacement group keeps the nodes it
// ties (SameMoveGroupsKeep). Empties the node selection, sets MaxNodeNumber
// to NodeCount and runs ModelChanged.
// Renumbering also tells the files beside the data file that name nodes
// by number, but only when the model is saved: until then the renumbering
// is held with the model (NodesRenumberedTell), and a model closed or read
// again without saving leaves those files as they were.
void NodeRenumber();

// The record beside a data file that tells which condition files were
// written before its nodes were last renumbered or moved (HeldEdits.h).
inline std::string NodeRenumberRecordPath(const std::string& dataPath) {
  return platform::PathUpToLastDot(dataPath) + "NRN";
}
// Every change of node numbers ends here, whatever made it (this
// renumbering, a node renumbered in its dialog): the change joins the
// renumbering held since the last save (each original number -> its number
// now) and the held edits (HeldEdits.h), and ModelHooks.NodesRenumbered is
// told of this change alone.
void NodesRenumberedTell(const std::unordered_map<int32_t, int32_t>& renumbered);
// The model was just saved to DataFilePath (`anotherFile`: not the data file
// it was read from or last saved to, as by 名前を付けて保存): the held edits
// reach the files beside it. The record (NodeRenumberRecordPath) is written
// first, so that a condition file that was written before it (and was not
// rewritten since) is known to name what the model no longer has; then
// ModelHooks.HeldEditsSaved rewrites the files that follow the data file.
// Nothing is held afterwards.
void NodeRenumberingSaved(bool anotherFile = false);
// The model goes without being saved: the held edits are dropped.
void NodeRenumberingForget();

// Exchanges the nodes of rows p and q with all their data and keeps
// NodeIndexByNumber in step for both numbers.
void NodeRowsSwap(const int32_t& p, const int32_t& q);

}  // namespace zelk::model

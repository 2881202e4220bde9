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
// by number: ModelHooks.NodesRenumbered gets the old number -> new number of
// every node after the model is renumbered, and the record of the
// renumbering (NodeRenumberRecordPath) is written beside the data file first,
// so that a file naming nodes that was written before it (and was not
// rewritten since) is known to name the old numbers.
void NodeRenumber();

// The record beside a data file that its nodes were renumbered: the data
// file's path up to its last "." and "NRN". Its modification time is the
// time of the last renumbering; its lines "old new" give the numbers.
inline std::string NodeRenumberRecordPath(const std::string& dataPath) {
  return platform::PathUpToLastDot(dataPath) + "NRN";
}
// Every change of node numbers ends here, whatever made it (this
// renumbering, a node renumbered in its dialog): the record is written for
// the current data file (none while it has none) and the hook told.
void NodesRenumberedTell(const std::unordered_map<int32_t, int32_t>& renumbered);

// Exchanges the nodes of rows p and q with all their data and keeps
// NodeIndexByNumber in step for both numbers.
void NodeRowsSwap(const int32_t& p, const int32_t& q);

}  // namespace zelk::model

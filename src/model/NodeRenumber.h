#pragma once
// Renumbering of the nodes into geometric order: bottom level first (ascending
// Z), then front to back (Y), then left to right (X), coordinates within
// RenumberTolerance of each other counting as equal. Every node then carries
// the number of its row, and every stored node number is rewritten.
#include <cstdint>

namespace zelk::model {

inline constexpr double RenumberTolerance = 0.00001;

// Sorts the node rows, numbers them 1..NodeCount and rewrites every node
// reference (inclined nodes, member, truss and wall ends, member axis nodes,
// nodal loads, floor-load corners, expanded nodal loads). A number that no
// node carries becomes 0. Every equal-displacement group keeps the nodes it
// ties (SameMoveGroupsKeep). Empties the node selection, sets MaxNodeNumber
// to NodeCount and runs ModelChanged.
void NodeRenumber();

// Exchanges the nodes of rows p and q with all their data and keeps
// NodeIndexByNumber in step for both numbers.
void NodeRowsSwap(const int32_t& p, const int32_t& q);

}  // namespace zelk::model

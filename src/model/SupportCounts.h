#pragma once
// Which nodes are supports and which are spring nodes, from their boundary
// codes alone. Every count of them (the header's, the print file's 支点数
// and its reaction lines, the result list's entries, the dialogs and the
// tables) comes from here, so that a row restraining nothing, or a rule
// kept by one editor only, can never make two of them disagree.
#include <cstdint>

#include "model/NodeTables.h"

namespace zelk::model {

// A node with any non-zero code: one line of the support reactions.
bool IsSupportNode(const NodeBoundaryRecord& b);
// The stored support flag follows the codes: 1 on a support, 0 elsewhere.
// Every writer of a node's codes sets it here, so the flag never says
// other than the codes do.
void SupportFlagSet(NodeBoundaryRecord& b);

// Direction k (1..6) is an elastic spring: code 2, or code 4 (the
// compression spring in Z, analysed as code 2 in any other direction).
// The analysis springs exactly these directions (those with a constant of 0
// carry nothing), and the counts and tables take them from here.
bool IsSpringDirection(const NodeBoundaryRecord& b, int k);

// Direction k (1..6) holds a value of its own: a given displacement (code
// 1) or a spring constant (a spring direction). The file keeps exactly these.
bool HoldsSupportValue(const NodeBoundaryRecord& b, int k);

// A node with a spring direction: one line of the spring reactions.
bool IsSpringNode(const NodeBoundaryRecord& b);

struct SupportCounts {
  int32_t supports = 0;
  int32_t springs = 0;
};

// The counts over node rows 1..NodeCount, as the tables hold them now.
SupportCounts SupportCountsOfNodes();

// SupportCountsOfNodes into the header's counts, and each node's support
// flag from its codes.
void SupportCountsStore();

}  // namespace zelk::model

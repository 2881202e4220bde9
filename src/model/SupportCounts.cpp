/*
 * Derives support and spring status from a node's boundary codes on each call, not from the stored
 * flag. The row tests feed the counting loop, and the store routine writes the flags into the node
 * rows and then the totals into the shared header.
 */
#include "model/SupportCounts.h"

#include <algorithm>

namespace zelk::model {

bool IsSupportNode(const NodeBoundaryRecord& b) {
  for (int k = DofX; k <= DofRotZ; ++k)
    if (b.BoundaryCode(k) != 0) return true;
  return false;
}

bool IsSpringDirection(const NodeBoundaryRecord& b, int k) {
  const int code = b.BoundaryCode(k);
  return code == 2 || code == 4;
}

bool HoldsSupportValue(const NodeBoundaryRecord& b, int k) {
  return b.BoundaryCode(k) == 1 || IsSpringDirection(b, k);
}

bool IsSpringNode(const NodeBoundaryRecord& b) {
  for (int k = DofX; k <= DofRotZ; ++k)
    if (IsSpringDirection(b, k)) return true;
  return false;
}

namespace {
// Rows count from 1, so the last usable one is size - 1; an empty table gives -1, which the outer
// max turns into 0, and the loops make no pass.
int32_t NodeRows() {
  return std::max<int32_t>(
      0, std::min<int32_t>(ModelHeader.NodeCount, static_cast<int32_t>(NodeBoundaryTable.size()) - 1));
}
}  // namespace

SupportCounts SupportCountsOfNodes() {
  SupportCounts c;
  const int32_t rows = NodeRows();
  for (int32_t r = 1; r <= rows; ++r) {
    const NodeBoundaryRecord& b = NodeBoundaryTable[static_cast<std::size_t>(r)];
    // A node with code 1 in one direction and 2 in another adds one to both counts.
    if (IsSupportNode(b)) ++c.supports;
    if (IsSpringNode(b)) ++c.springs;
  }
  return c;
}

void SupportFlagSet(NodeBoundaryRecord& b) { b.SupportFlag() = IsSupportNode(b) ? 1 : 0; }

void SupportCountsStore() {
  const int32_t rows = NodeRows();
  for (int32_t r = 1; r <= rows; ++r) {
    NodeBoundaryRecord& b = NodeBoundaryTable[static_cast<std::size_t>(r)];
    SupportFlagSet(b);
  }
  const SupportCounts c = SupportCountsOfNodes();
  ModelHeader.SupportNodeCount = c.supports;
  ModelHeader.SupportNodeCount2 = c.supports;
  ModelHeader.SpringNodeCount = c.springs;
}

}  // namespace zelk::model

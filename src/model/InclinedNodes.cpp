/*
 * Looks up, tests, builds and edits the rows that give nodes inclined axes. The other lookups go
 * through InclinedRowOf, whose 0 means no row, so rows count from 1. The rows in use stay
 * contiguous: a removal closes the gap and an addition goes to the end, with
 * ModelHeader.InclinedNodeCount kept in step.
 */
#include "model/InclinedNodes.h"

#include <cmath>

#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// A header count above the bound is cut here, so the searches and shifts stop at the bound.
int32_t Rows() { return std::min(ModelHeader.InclinedNodeCount, InclinedNodeBound); }

std::string Text(double v) {
  // Rounding residue such as 6e-17 from a turn is written as plain 0.
  if (std::abs(v) < 1e-12) v = 0;
  return vb::FixedWidth(SignificantFormat(v), 12);
}

}  // namespace

bool InclinedAxesDefined(const AxisVector& e1, const AxisVector& e2) {
  const double l1 = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
  const double l2 = std::sqrt(e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2]);
  const AxisVector c{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  const double lc = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  // A zero e2 makes both sides of the relative test 0, which "<" lets through; lc == 0 catches it.
  return !(l1 < 1e-9 || lc < 1e-9 * l1 * l2 || lc == 0);
}

int32_t InclinedRowOf(int32_t node) {
  // Node 0 means no node, even if a row holds 0.
  if (node == 0) return 0;
  for (int32_t i = 1; i <= Rows(); ++i)
    if (InclinedNodeTable[At(i)].NodeNo == node) return i;
  return 0;
}

std::optional<std::array<AxisVector, 2>> InclinedAxesOf(int32_t node) {
  const int32_t i = InclinedRowOf(node);
  if (i == 0) return std::nullopt;
  const InclinedNodeRecord& e = InclinedNodeTable[At(i)];
  return std::array<AxisVector, 2>{AxisVector{vb::Val(e.Eta1X), vb::Val(e.Eta1Y), vb::Val(e.Eta1Z)},
                                   AxisVector{vb::Val(e.Eta2X), vb::Val(e.Eta2Y), vb::Val(e.Eta2Z)}};
}

InclinedNodeRecord InclinedRecordFor(int32_t node, const InclinedNodeRecord& source) {
  InclinedNodeRecord e = source;
  e.NodeNo = node;
  return e;
}

InclinedNodeRecord InclinedRecordFor(int32_t node, const std::array<AxisVector, 2>& axes) {
  InclinedNodeRecord e;
  e.NodeNo = node;
  e.Eta1X = Text(axes[0][0]);
  e.Eta1Y = Text(axes[0][1]);
  e.Eta1Z = Text(axes[0][2]);
  e.Eta2X = Text(axes[1][0]);
  e.Eta2Y = Text(axes[1][1]);
  e.Eta2Z = Text(axes[1][2]);
  return e;
}

bool InclinedAxesSet(int32_t node, const std::optional<std::array<AxisVector, 2>>& axes) {
  const int32_t i = InclinedRowOf(node);
  if (!axes) {
    if (i == 0) return true;
    // The later rows close up.
    for (int32_t k = i; k < Rows(); ++k) InclinedNodeTable[At(k)] = InclinedNodeTable[At(k + 1)];
    // Must come before the count drops, since Rows() follows it: removing row 1 of 3 moves rows 2
    // and 3 down, blanks row 3, then leaves 2.
    InclinedNodeTable[At(Rows())] = InclinedNodeRecord{};
    --ModelHeader.InclinedNodeCount;
    return true;
  }
  if (i != 0) {
    InclinedNodeTable[At(i)] = InclinedRecordFor(node, *axes);
    return true;
  }
  // Only a new node needs a free row; replacing works in a full table.
  if (Rows() >= InclinedNodeBound) return false;
  InclinedNodeTable[At(++ModelHeader.InclinedNodeCount)] = InclinedRecordFor(node, *axes);
  return true;
}

}  // namespace zelk::model

#pragma once
// The inclined axes of a node (its row of InclinedNodeTable, found by the
// node's number), read as vectors and written back as texts, for the edits
// that copy, turn or remove a node's support directions.
#include <array>
#include <cstdint>
#include <optional>

#include "model/NodeTables.h"

namespace zelk::model {

using AxisVector = std::array<double, 3>;

// Whether two vectors give a node axes: η1 not nothing and η2 not along it
// (their cross product not below a billionth of their lengths' product).
// The analysis and the table ask this one rule.
bool InclinedAxesDefined(const AxisVector& eta1, const AxisVector& eta2);

// The row of InclinedNodeTable that gives the node's axes; 0 when none.
int32_t InclinedRowOf(int32_t node);

// The node's two axis vectors (η1, η2) as typed; nothing when it has none.
std::optional<std::array<AxisVector, 2>> InclinedAxesOf(int32_t node);

// Gives `node` the axes of `axes` (its own row replaced or a row added);
// nothing removes its row. False, with nothing changed, when no row is left
// for a node that has none.
bool InclinedAxesSet(int32_t node, const std::optional<std::array<AxisVector, 2>>& axes);

// A row giving `node` the axes of `source`'s row, texts as typed there.
InclinedNodeRecord InclinedRecordFor(int32_t node, const InclinedNodeRecord& source);
// A row giving `node` the two vectors, written as the tables write numbers.
InclinedNodeRecord InclinedRecordFor(int32_t node, const std::array<AxisVector, 2>& axes);

}  // namespace zelk::model

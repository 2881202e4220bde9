#pragma once
// The loads expanded from floor loads are discarded as a whole when the model
// changes after an expansion; they are expanded again before the next analysis.

namespace zelk::loads {

// Empties the expanded nodal loads: 3000 fresh empty rows, count 0, and each
// load definition's expanded nodal-load count 0.
void ExpandedNodeLoadsReset();

// Empties the expanded member loads the same way.
void ExpandedMemberLoadsReset();

}  // namespace zelk::loads

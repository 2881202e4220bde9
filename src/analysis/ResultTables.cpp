/*
 * Resets the result tables in place, keeping the row counts that follow the model's nodes and
 * members; the full clear runs the case clear first, then zeroes the mode shapes.
 */
#include "analysis/ResultTables.h"

#include "model/ModelChanged.h"

namespace zelk::analysis {

void CaseResultTablesClear() {
  // Every new reading of results (a pick-up, another case) starts here.
  model::ModelRevisionAdvance();
  ResultTablesCase = 0;
  for (auto* table : {&MemberEndForces, &WallEndForces}) {
    for (MemberForceRecord& r : *table) {
      // The record is replaced whole, so both ratios are carried across the reset.
      const float ratio1 = r.PlottedRatio1;
      const float ratio2 = r.PlottedRatio2;
      r = MemberForceRecord{};
      r.PlottedRatio1 = ratio1;
      r.PlottedRatio2 = ratio2;
    }
  }
  for (TrussForceRecord& r : TrussForces) r.AxialForce = 0;
  for (NodeResultRecord& r : NodeDisplacement) r = NodeResultRecord{};
  for (NodeResultRecord& r : NodeReaction) r = NodeResultRecord{};
  // Row 0 stays as the unused row.
  IntermediateForces.assign(1, IntermediateForceRecord{});
}

void ResultTablesClear() {
  CaseResultTablesClear();
  for (ModeShapeRecord& r : NodeModeShape) r = ModeShapeRecord{};
}

}  // namespace zelk::analysis

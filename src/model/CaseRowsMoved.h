#pragma once
// The analysis cases are counted by their row wherever a case is named by
// number: the analysis, its work files, the design conditions, the
// stiffness-ratio conditions. When the rows of the case table are deleted,
// inserted or moved, every such number follows its case: the data's own
// records at once (the case table's store), the files beside the data file
// only when the model is saved, as a node renumbering does.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zelk::model {

// Old row → new row of every case (1-based; element 0 unused); 0 for a case
// that is gone.
using CaseRowMap = std::vector<int32_t>;

// A case row as a store matches it: its number and its name, as typed.
struct CaseRowKey {
  int32_t number = 0;
  std::string name;
};
// Each old row's new row: the one row after the change that keeps its
// number (and its name, where several rows have the number); 0 when no row
// keeps it (the case is gone), -1 when two rows before or after it have
// them both (no row can be told for it).
CaseRowMap CaseRowsMatched(const std::vector<CaseRowKey>& before, const std::vector<CaseRowKey>& after);

// The row a map gives a case number named by row: itself beyond the map,
// 0 for a case that is gone, 0 stays 0.
int32_t CaseRowFollowed(const CaseRowMap& moved, int32_t row);

// Every change of the case rows ends here: it joins the change held since the
// last read or save (original row → row now), and ModelHooks.CaseRowsMoved
// is told of this change alone. A map that moves nothing is no change.
void CaseRowsMovedTell(const CaseRowMap& moved);
// The change held since the model was last read or saved; empty when none.
const CaseRowMap& CaseRowsMovedUnsaved();
// The model was just saved: ModelHooks.CaseRowsMovedSaved rewrites the files
// beside it with the held change, which is then empty.
void CaseRowsMovedSaved();
// The model goes without being saved: the held change is dropped.
void CaseRowsMovedForget();

}  // namespace zelk::model

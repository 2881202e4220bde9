#include "model/ModelChanged.h"

#include "model/DesignOutputRecord.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/MemberGeometry.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/PendingDelete.h"
#include "model/RowCompact.h"

namespace zelk::model {

namespace {

uint64_t revision = 1;

// Length and direction cosines of every frame member from its end nodes; a
// member whose end nodes are missing or equal gets zeros.
void MemberGeometryUpdate() {
  // The geometry routine reports a bad member through OperationCancelled; the
  // outcome of the caller's own step must survive the recomputation.
  const int32_t outcome = OperationCancelled;
  for (int32_t r = 1; r <= TableRows(FrameMemberTable, ModelHeader.FrameMemberCount); ++r) {
    const auto k = static_cast<std::size_t>(r);
    if (k >= MemberGeometryTable.size()) break;
    auto& g = MemberGeometryTable[k];
    LengthCosinesCalc(MemberNodeI[k], MemberNodeJ[k], g.GeometryLength, g.DirCosX, g.DirCosY, g.DirCosZ);
  }
  OperationCancelled = outcome;
}

}  // namespace

uint64_t ModelRevision() { return revision; }
void ModelRevisionAdvance() { ++revision; }

void ModelChanged() {
  ModelRevisionAdvance();
  if (ModelModified == 0) {
    ModelModified = 1;
    if (ModelHooks.ResultsDiscard) ModelHooks.ResultsDiscard();
    // A new reading of the model: a section the user declined to classify
    // before is asked about once more.
    SectionKindQuestionsForget();
  }
  // Every change ends the undo of the last copy, the first change after a
  // save included: a later copy must never take back the earlier one's items.
  if (!NodeUndoList.empty()) NodeUndoList[0] = 0;
  if (!ElementUndoList.empty()) ElementUndoList[0] = 0;

  // A design run of the model before this change no longer describes it.
  DesignRunOfMemoryForget();
  if (ModelHooks.ResultsStale) ModelHooks.ResultsStale();
  PendingDeleteRun();
  if (ModelHooks.BackupTimerStart) ModelHooks.BackupTimerStart();
  MemberGeometryUpdate();
  if (ModelHooks.ExpandedLoadsDiscard) ModelHooks.ExpandedLoadsDiscard();
  SectionKindsResolve();
  DataTableMenuSet();
}

}  // namespace zelk::model

#include "model/ModelChanged.h"

#include "analysis/ExternalComponents.h"
#include "analysis/ResultTables.h"
#include "app/BackupTimerState.h"
#include "app/ResultMenuState.h"
#include "loads/floor/ExpandedLoads.h"
#include "loads/floor/FloorLoadState.h"
#include "loads/floor/PlaneGeometry.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/PendingDelete.h"
#include "model/RowCompact.h"

namespace zelk::model {

namespace {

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
    loads::LengthCosinesCalc(MemberNodeI[k], MemberNodeJ[k], g.GeometryLength, g.DirCosX, g.DirCosY, g.DirCosZ);
  }
  OperationCancelled = outcome;
}

}  // namespace

void ModelChanged() {
  if (ModelModified == 0) {
    ModelModified = 1;
    analysis::CurrentAnalysisCase = 0;
    app::ResultMenuEnable(0);
    analysis::ResultTablesClear();
    app::OptionEListMenuEnable(0);
    app::EigenResultsReady = 0;
    // A new reading of the model: a section the user declined to classify
    // before is asked about once more.
    SectionKindQuestionsForget();
  }
  // Every change ends the undo of the last copy, the first change after a
  // save included: a later copy must never take back the earlier one's items.
  if (!NodeUndoList.empty()) NodeUndoList[0] = 0;
  if (!ElementUndoList.empty()) ElementUndoList[0] = 0;

  app::OptionMListMenuEnable(0);
  analysis::ExternalComponentsCall();
  PendingDeleteRun();
  app::BackupTimerStart();
  MemberGeometryUpdate();
  if (loads::ExpandedLoadsDiscarded == 0) {
    loads::ExpandedNodeLoadsReset();
    loads::ExpandedMemberLoadsReset();
    loads::ExpandedLoadsDiscarded = 1;
  }
  SectionKindsResolve();
  DataTableMenuSet();
}

}  // namespace zelk::model

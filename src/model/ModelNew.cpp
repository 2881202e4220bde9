#include "model/ModelNew.h"

#include <algorithm>

#include "model/DataFilePath.h"
#include "model/DesignOutputRecord.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/CaseRowsMoved.h"
#include "model/NodeRenumber.h"
#include "model/ModelHooks.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/DerivedValues.h"
#include "model/TableClear.h"
#include "model/UnitSystem.h"

namespace zelk::model {
namespace {

template <class T>
void Fill(std::vector<T>& table, const T& value = T{}) {
  std::fill(table.begin(), table.end(), value);
}

// A load table back to 3000 cleared rows: every row it has is cleared, the
// capacity drops to 0 and the table's own growth gives the first 3000 rows.
template <class T>
void LoadTableRestart(std::vector<T>& table, int32_t& capacity, void (*grow)()) {
  Fill(table);
  capacity = 0;
  grow();
}

void HeaderReset() {
  ModelHeader = ModelHeaderRecord{};
  ModelHeader.CmqRigidZoneFlag = 0;
  ModelHeader.TorsionIgnoreFlag = 0;
  ModelHeader.ShapeFactorAutoFlag = 0;
  ModelHeader.UnitSystem = 1;
  ModelHeader.SiFactorText = AsciiField("9.80665", 12);
  ModelHeader.TensionIterationCount = 5;
  ModelHeader.EqualTolerance = 0.0001;
  ModelHeader.ModelTitle = Blank(40);
  MaxNodeNumber = 0;
  MaxMemberNumber = 0;
  MaxTrussNumber = 0;
  MaxWallNumber = 0;
  CommentSections[0] = 0;
}

void NodeRowsClear() {
  Fill(NodeNumber);
  Fill(NodeXText, Blank(NodeCoordinateWidth));
  Fill(NodeYText, Blank(NodeCoordinateWidth));
  Fill(NodeZText, Blank(NodeCoordinateWidth));
  Fill(NodeTemperatureText, Blank(NodeTemperatureWidth));
  Fill(NodeX);
  Fill(NodeY);
  Fill(NodeZ);
  Fill(NodeAttributeTable);
}

void SeismicBasicDataReset() {
  SeismicBasicData.SeismicFlag = 0;
  SeismicBasicData.BuildingHeightText = AsciiField("0", 12);
  SeismicBasicData.ZoneFactorText = AsciiField("1.0", 6);
  SeismicBasicData.SoilType = 2;
  SeismicBasicData.BaseShearText = AsciiField("0.2", 6);
  SeismicBasicData.PeriodAlphaText = AsciiField("0.0", 6);
}

void LoadTablesRestart() {
  LoadTableRestart(NodeLoadTable, NodeLoadCapacity, NodeLoadTableGrow);
  LoadTableRestart(CmqLoadTable, CmqLoadCapacity, CmqLoadTableGrow);
  LoadTableRestart(MemberLoadTable, MemberLoadCapacity, MemberLoadTableGrow);
  // Floor loads: table and row list are allocated afresh.
  PlaneLoadCapacity = 0;
  MaxPlaneLoadNumber = 0;
  PlaneLoadTableGrow();
  LoadTableRestart(ExpandedNodeLoadTable, ExpandedNodeLoadCapacity, ExpandedNodeLoadTableGrow);
  LoadTableRestart(ExpandedMemberLoadTable, ExpandedMemberLoadCapacity, ExpandedMemberLoadTableGrow);
}

// File→New and the reader start the section-design data from its defaults.
void DesignDataReset() {
  design::DesignSectionCapacity = 0;
  design::DesignSectionTableGrow();
  design::DesignControlDefaultsSet();
  design::DesignMaterialDefaultsSet();
  design::UserDesignSectionsClear();
}

}  // namespace

void ModelNew() {
  // Unit labels empty (the floor-area unit stays); UnitSystemSet fills them again.
  for (std::size_t i = 0; i + 1 < std::size(UnitLabelFields); ++i) {
    UnitLabelsRecord.*(UnitLabelFields[i].field) = Blank(UnitLabelFields[i].width);
  }

  HeaderReset();
  NodeRowsClear();
  // Every number map is emptied, so no later lookup can name a row of the old model.
  for (std::vector<int32_t>* map : {&NodeIndexByNumber, &MemberIndexByNumber, &TrussIndexByNumber,
                                    &WallIndexByNumber, &PlaneLoadIndexByNumber}) {
    Fill(*map);
  }
  IregNodeClear(InclinedNodeBound);
  Fill(NodeBoundaryTable);
  Fill(NodeSupportValueTable);
  SameMoveClear(SameMoveBound);
  MaterialClear(MaterialBound);
  SectionClear(SectionBound);
  RigidZoneClear(RigidZoneBound);
  Mem1SpringClear(EndSpringBound);

  // The whole member arrays, not just 0..MemberCapacity: rows above the tier
  // value would otherwise carry the old model's members into the new one.
  const int32_t n = MemberArrayCapacity;
  MemberTableClear(n);
  TrussClear(n);
  WallClear(n);
  Mem2SpringClear(n);
  StressPointClear(n);

  DesignLoadClear(UnitLoadBound);
  SeismicBasicDataReset();
  AiLoadClear(SeismicGroupBound);

  // Whole definition rows: no field of the old model's definitions (the
  // uplift, the last field) may pass into a new model.
  Fill(LoadDefinitionTable);

  loads::CurrentLoadDefinition = 0;

  LoadTablesRestart();
  CaseTableClear(AnalysisCaseBound);

  Fill(DisplayedElementList);
  Fill(SectionKind);

  for (ModelList* list : {&SelectedNodeList, &PreviousNodeSelection, &NodeUndoList,
                          &SelectedElementList, &PreviousElementSelection, &ElementUndoList}) {
    Fill(*list);
  }

  // The layers above: old menus hidden, results cleared, view and dialog
  // presets back to their start values.
  if (ModelHooks.NewModelReset) ModelHooks.NewModelReset();
  DesignRunOfMemoryForget();
  // A renumbering not saved goes with the model it was made in.
  NodeRenumberingForget();
  CaseRowsMovedForget();

  ModelModified = 0;
  // Nothing of the new model is derived yet.
  DerivedValuesReset();
  for (ModelList* list : {&SelectedNodeList, &SelectedElementList, &PendingNodeDeletions,
                          &PendingElementDeletions}) {
    if (!list->empty()) (*list)[0] = 0;
  }

  loads::CurrentLoadDefinition = 1;
  ModelHeader.LoadDefinitionCount = 1;
  LoadDefinitionTable[1].LoadDefinitionName = Blank(36);

  if (ModelHooks.NewModelFinish) ModelHooks.NewModelFinish();

  DesignDataReset();
}

void ModelEmpty() {
  ModelHeader.NodeCount = 0;
  ModelHeader.FrameMemberCount = 0;
  ModelHeader.TrussCount = 0;
  ModelHeader.WallCount = 0;
  ModelArrayRedim(0);
  ModelNew();
}

void ModelEmptyForRead(const std::string& path) {
  ModelEmpty();
  DataFilePath = path;
}

}  // namespace zelk::model

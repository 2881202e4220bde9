#include "model/ModelCapacity.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "platform/LargePages.h"
#include "platform/MsgBox.h"

namespace zelk::model {
namespace {

// Rows 0..bound, contents kept, new rows as `fill`; `room` rows reserved.
// A large table is given its room on large pages before its rows are made
// (see platform/LargePages.h), for its largest tier at once: a read that
// passes from tier to tier then makes each row once, in place, instead of
// moving every row read so far into a fresh block at each tier.
template <class T>
void Resize(std::vector<T>& table, int32_t bound, const T& fill, int32_t room) {
  platform::LargePagesReserve(table, static_cast<std::size_t>(bound) + 1, static_cast<std::size_t>(room) + 1);
  table.resize(static_cast<std::size_t>(bound) + 1, fill);
}
// The same with new rows as a new record, made in place rather than copied.
template <class T>
void Resize(std::vector<T>& table, int32_t bound, int32_t room) {
  platform::LargePagesReserve(table, static_cast<std::size_t>(bound) + 1, static_cast<std::size_t>(room) + 1);
  table.resize(static_cast<std::size_t>(bound) + 1);
}

// A list cut below its count keeps a count that fits, so no writer can use the
// count to pass the new bound.
void ResizeList(ModelList& list, int32_t bound) {
  list.resize(static_cast<std::size_t>(bound) + 1, 0);
  list[0] = std::clamp(list[0], 0, bound);
}

void NodeArraysRedim() {
  const int32_t count = ModelHeader.NodeCount;
  if (count <= NodeTier1) {
    NodeCapacity = NodeTier1;
    NodeListCapacity = NodeListTier1;
  } else if (count <= NodeTier2) {
    NodeCapacity = NodeTier2;
    NodeListCapacity = NodeListTier2;
  } else {
    NodeCapacity = NodeTier3;
    NodeListCapacity = NodeListTier3;
  }
  const int32_t n = NodeCapacity;
  constexpr int32_t room = NodeTier3;
  Resize(NodeXText, n, Blank(NodeCoordinateWidth), room);
  Resize(NodeYText, n, Blank(NodeCoordinateWidth), room);
  Resize(NodeZText, n, Blank(NodeCoordinateWidth), room);
  Resize(NodeTemperatureText, n, Blank(NodeTemperatureWidth), room);
  Resize(NodeX, n, room);
  Resize(NodeY, n, room);
  Resize(NodeZ, n, room);
  Resize(NodeBoundaryTable, n, room);
  Resize(NodeSupportValueTable, n, room);
  Resize(NodeNumber, n, room);
  Resize(NodeAttributeTable, n, room);
  // (The old program let pending user events run between the groups of
  // arrays; the host keeps its own event loop, so nothing is pumped here.)

  ResizeList(DisplayedNodeList, NodeListCapacity);
  if (ModelHooks.NodeCapacityGrown) ModelHooks.NodeCapacityGrown(n);
  for (ModelList* list : {&SelectedNodeList, &PreviousNodeSelection, &NodeUndoList, &SavedNodeList,
                          &PendingNodeDeletions, &OutputNodeList}) {
    ResizeList(*list, NodeListCapacity);
  }
}

void MemberArraysRedim() {
  // The tier follows the largest member kind. The distributed springs and
  // stress points live in member-tier arrays too, so their counts raise the
  // tier as well: none of those tables can then be written past its bound.
  const int32_t m = std::max({ModelHeader.FrameMemberCount, ModelHeader.TrussCount,
                              ModelHeader.WallCount, ModelHeader.DistributedSpringCount,
                              ModelHeader.StressPointCount, ModelHeader.StressPoint2Count});
  if (m <= MemberTier1) {
    MemberCapacity = MemberTier1;
    MemberArrayCapacity = MemberArrayTier1;
  } else if (m <= MemberTier2) {
    MemberCapacity = MemberTier2;
    MemberArrayCapacity = MemberArrayTier2;
  } else {
    MemberCapacity = MemberTier3;
    MemberArrayCapacity = MemberArrayTier3;
  }
  ElementListCapacity = 3 * MemberArrayCapacity;
  const int32_t n = MemberArrayCapacity;
  constexpr int32_t room = MemberArrayTier3;
  Resize(FrameMemberTable, n, room);
  Resize(MemberGeometryTable, n, room);
  Resize(MemberNodeI, n, room);
  Resize(MemberNodeJ, n, room);
  Resize(TrussTable, n, room);
  Resize(TrussLabelCounters, n, room);
  Resize(WallTable, n, room);
  Resize(WallLabelCounters, n, room);
  Resize(MemberPinI, n, room);
  Resize(MemberPinJ, n, room);
  Resize(DistributedSpringTable, n, room);
  Resize(StressPointTable, n, room);
  Resize(StressPoint2Table, n, room);
  if (ModelHooks.MemberCapacityGrown) ModelHooks.MemberCapacityGrown(n);

  for (ModelList* list : {&DisplayedElementList, &SelectedElementList, &PreviousElementSelection,
                          &ElementUndoList, &SavedElementList, &PendingElementDeletions,
                          &OutputElementList}) {
    ResizeList(*list, ElementListCapacity);
  }
}

// A load table has no largest size: each growth that needs a larger block
// takes twice the room it had, so a read of many load rows moves each row a
// few times rather than once for every step.
template <class T>
void Grow(std::vector<T>& table, int32_t& capacity) {
  capacity += LoadTableGrowStep;
  const auto twice = static_cast<int32_t>(std::min<std::size_t>(2 * table.capacity(), INT32_MAX - 1));
  Resize(table, capacity, std::max(capacity, twice));
}

}  // namespace

void ModelArrayRedim(int32_t mode) {
  if (mode == 0 || mode == 1) NodeArraysRedim();
  if (mode == 0 || mode == 2) MemberArraysRedim();
}

void NodeLoadTableGrow() { Grow(NodeLoadTable, NodeLoadCapacity); }
void CmqLoadTableGrow() { Grow(CmqLoadTable, CmqLoadCapacity); }
void MemberLoadTableGrow() { Grow(MemberLoadTable, MemberLoadCapacity); }
void ExpandedNodeLoadTableGrow() { Grow(ExpandedNodeLoadTable, ExpandedNodeLoadCapacity); }
void ExpandedMemberLoadTableGrow() { Grow(ExpandedMemberLoadTable, ExpandedMemberLoadCapacity); }

void PlaneLoadTableGrow() {
  if (PlaneLoadCapacity != 0) {
    Grow(PlaneLoadTable, PlaneLoadCapacity);
    Resize(PlaneLoadList, PlaneLoadCapacity, PlaneLoadCapacity);
    return;
  }
  PlaneLoadCapacity = LoadTableGrowStep;
  PlaneLoadTable.assign(static_cast<std::size_t>(PlaneLoadCapacity) + 1, PlaneLoadRecord{});
  PlaneLoadList.assign(static_cast<std::size_t>(PlaneLoadCapacity) + 1, 0);
}

namespace {

struct CapacityEntry {
  const char* label;
  int32_t limit;
};

CapacityEntry Entry(CapacityKind kind) {
  switch (kind) {
    case CapacityKind::Node: return {"節点", NodeLimit};
    case CapacityKind::FrameMember: return {"部材", ElementKindLimit};
    case CapacityKind::Truss: return {"トラス材", ElementKindLimit};
    case CapacityKind::Wall: return {"壁要素", ElementKindLimit};
    case CapacityKind::InclinedNode: return {"傾斜節点", InclinedNodeBound};
    case CapacityKind::SameMoveGroup: return {"同一変位グループ", SameMoveBound};
    case CapacityKind::SameMoveDependent: return {"同一変位グループの従属節点", SameMoveDependentBound};
    case CapacityKind::Material: return {"材料", MaterialBound};
    case CapacityKind::Section: return {"断面", SectionBound};
    case CapacityKind::RigidZone: return {"剛域", RigidZoneBound};
    case CapacityKind::EndSpring: return {"材端バネ", EndSpringBound};
    case CapacityKind::DistributedSpring: return {"分布バネ", MemberArrayTier3};
    case CapacityKind::StressPoint: return {"応力出力点", MemberArrayTier3};
    case CapacityKind::UnitLoad: return {"単位荷重", UnitLoadBound};
    case CapacityKind::SeismicGroup: return {"地震力グループ", SeismicGroupBound};
    case CapacityKind::LoadDefinition: return {"荷重定義", LoadDefinitionBound};
    case CapacityKind::AnalysisCase: return {"解析ケース", AnalysisCaseBound};
    case CapacityKind::CommentLine: return {"コメント行", CommentBound};
    case CapacityKind::PlaneLoadMemberLoad: return {"面荷重の部材荷重", PlaneLoadMemberLoadsBound};
  }
  return {"データ", 0};
}

}  // namespace

int32_t CapacityLimit(CapacityKind kind) { return Entry(kind).limit; }

std::string CapacityMessage(CapacityKind kind) {
  const CapacityEntry e = Entry(kind);
  return std::string(e.label) + "の数が上限の" + std::to_string(e.limit) + "を超えるため、処理できません。";
}

int32_t CapacityCheck(CapacityKind kind, int64_t wantedCount) {
  if (wantedCount <= CapacityLimit(kind)) return CapacityOk;
  platform::MsgBox(CapacityMessage(kind), platform::vbOKOnly + platform::vbExclamation);
  return CapacityRefused;
}

int32_t NumberRangeCheck(int64_t number) {
  if (UserNumberInRange(number)) return CapacityOk;
  platform::MsgBox(NumberRangeMessage, platform::vbOKOnly + platform::vbExclamation);
  return CapacityRefused;
}

}  // namespace zelk::model

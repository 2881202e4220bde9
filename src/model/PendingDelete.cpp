#include "model/PendingDelete.h"

#include <optional>
#include <unordered_set>
#include <vector>

#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/ModelLists.h"
#include "model/RowCompact.h"

namespace zelk::model {

namespace {

// An element named by its kind and user number, which survive the closing-up
// of the tables; its identifier does not.
struct ElementName {
  ElementKind kind;
  int32_t number;
};

std::optional<ElementName> NameOf(int32_t id) {
  const ElementKind kind = ElementIdKind(id);
  const int32_t row = ElementIdRow(id);
  const auto& h = ModelHeader;
  switch (kind) {
    case ElementKind::FrameMember:
      if (row >= 1 && row <= TableRows(FrameMemberTable, h.FrameMemberCount))
        return ElementName{kind, FrameMemberTable[static_cast<std::size_t>(row)].MemberNo};
      break;
    case ElementKind::Truss:
      if (row >= 1 && row <= TableRows(TrussTable, h.TrussCount))
        return ElementName{kind, TrussTable[static_cast<std::size_t>(row)].TrussNo};
      break;
    case ElementKind::Wall:
      if (row >= 1 && row <= TableRows(WallTable, h.WallCount))
        return ElementName{kind, WallTable[static_cast<std::size_t>(row)].WallNo};
      break;
    case ElementKind::PlaneLoad:
      if (row >= 1 && row <= TableRows(PlaneLoadTable, h.PlaneLoadCount))
        return ElementName{kind, PlaneLoadTable[static_cast<std::size_t>(row)].PlaneLoadNo};
      break;
  }
  return std::nullopt;
}

// The identifier of a named element where it stands now; nothing when it was deleted.
std::optional<int32_t> IdOf(const ElementName& name) {
  const int64_t key = name.number < 0 ? -static_cast<int64_t>(name.number) : name.number;
  if (key < 1 || key > MaxUserNumber) return std::nullopt;
  const auto k = static_cast<std::size_t>(key);
  int32_t row = 0;
  switch (name.kind) {
    case ElementKind::FrameMember: row = MemberIndexByNumber[k]; break;
    case ElementKind::Truss: row = TrussIndexByNumber[k]; break;
    case ElementKind::Wall: row = WallIndexByNumber[k]; break;
    case ElementKind::PlaneLoad: row = PlaneLoadIndexByNumber[k]; break;
  }
  if (row == 0) return std::nullopt;
  switch (name.kind) {
    case ElementKind::FrameMember: return FrameMemberId(row);
    case ElementKind::Truss: return TrussId(row);
    case ElementKind::Wall: return WallId(row);
    case ElementKind::PlaneLoad: return PlaneLoadId(row);
  }
  return std::nullopt;
}

// An element list kept by name across a deletion and written back with the
// identifiers the surviving elements have afterwards.
class ElementListKeeper {
 public:
  explicit ElementListKeeper(ModelList& list) : list_(list) {
    for (int32_t id : ListEntries(list)) names_.push_back(NameOf(id));
  }
  void Restore() {
    std::vector<int32_t> entries;
    for (const auto& name : names_) {
      if (!name) continue;
      if (auto id = IdOf(*name)) entries.push_back(*id);
    }
    ListAssign(list_, entries);
  }

 private:
  ModelList& list_;
  std::vector<std::optional<ElementName>> names_;
};

// Node lists hold node numbers: a deleted number leaves the list.
void NodesDrop(ModelList& list, const std::vector<int32_t>& deleted) {
  const std::unordered_set<int32_t> gone(deleted.begin(), deleted.end());
  std::vector<int32_t> kept;
  for (int32_t n : ListEntries(list))
    if (!gone.count(n)) kept.push_back(n);
  ListAssign(list, kept);
}

// Entries 1..count of `from` move into `to`; in `from` they become 0 (the
// count of `from` is left to the caller).
void PendingMove(ModelList& from, ModelList& to) {
  const std::vector<int32_t> entries = ListEntries(from);
  ListAssign(to, entries);
  for (std::size_t k = 1; k <= entries.size(); ++k) from[k] = 0;
}

}  // namespace

void PendingDeleteRun() {
  const bool elementsPending = ListCount(PendingElementDeletions) != 0;
  const bool nodesPending = ListCount(PendingNodeDeletions) != 0;
  if (!elementsPending && !nodesPending) return;

  // Element identifiers are rows, which the deletion moves: the selections are
  // kept by element number and written back with the rows that survive.
  ElementListKeeper selected(SelectedElementList);
  ElementListKeeper previous(PreviousElementSelection);
  // The output selection of the result diagrams likewise: it must go on naming
  // the members the user chose, not whatever moved into their rows.
  ElementListKeeper output(OutputElementList);
  const std::vector<int32_t> deletedNodes = ListEntries(PendingNodeDeletions);

  if (elementsPending) {
    SavedElementList = SelectedElementList;
    PendingMove(PendingElementDeletions, SelectedElementList);
    if (ModelHooks.ElementsDelete) ModelHooks.ElementsDelete();
    ListClear(SelectedElementList);
  }
  if (nodesPending) {
    SavedNodeList = SelectedNodeList;
    PendingMove(PendingNodeDeletions, SelectedNodeList);
    PendingNodeDeletions[0] = 0;
    if (ModelHooks.SelectedNodesDelete) ModelHooks.SelectedNodesDelete();
    ListClear(SelectedNodeList);
    ListAssign(SelectedNodeList, ListEntries(SavedNodeList));
  }
  if (ListCount(PendingElementDeletions) != 0) PendingElementDeletions[0] = 0;

  selected.Restore();
  previous.Restore();
  output.Restore();
  NodesDrop(SelectedNodeList, deletedNodes);
  NodesDrop(PreviousNodeSelection, deletedNodes);
  NodesDrop(OutputNodeList, deletedNodes);

  if (ModelHooks.DeletionsShown) ModelHooks.DeletionsShown();
}

void MemberCmqLoadsDelete() {
  ListedMemberLoadsDelete(CmqLoadTable, ModelHeader.CmqLoadTotal, &LoadDefinitionRecord::CmqLoadCount);
}

void MemberSpringsDelete() {
  const std::unordered_set<int32_t> numbers = FrameNumbersListed(SelectedElementList);
  if (numbers.empty()) return;
  ModelHeader.DistributedSpringCount =
      RowsCompact(DistributedSpringTable, ModelHeader.DistributedSpringCount,
                  [&](const DistributedSpringRecord& r) { return numbers.count(r.MemberNo) != 0; });
}

}  // namespace zelk::model

/*
 * Keeps the same-move group records from before a copy so that undoing it can put them back
 * exactly. Take comes before the copy, Created once NodeUndoList holds the new nodes, and Restore
 * after those nodes are deleted.
 */
#include "edit/CopyGroupsBefore.h"

#include <algorithm>

#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/SameMoveNodes.h"

namespace zelk::edit {

using namespace zelk::model;

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

struct GroupsBeforeCopy {
  std::vector<SameMoveGroupRecord> groups;
  std::vector<int32_t> created;
  bool held = false;
} groupsBeforeCopy;

std::vector<int32_t> SortedNodes(const SameMoveGroupRecord& g) {
  std::vector<int32_t> n = SameMoveDependentNodes(g);
  std::sort(n.begin(), n.end());
  return n;
}

}  // namespace

void GroupsBeforeCopyTake() {
  // Row 0 is kept too, so that indexes match the table: 3 groups give 4 records.
  groupsBeforeCopy.groups.assign(SameMoveTable.begin(),
                                 SameMoveTable.begin() + 1 + std::clamp(ModelHeader.SameMoveGroupCount, 0, SameMoveBound));
  groupsBeforeCopy.created.clear();
  groupsBeforeCopy.held = true;
}

void GroupsBeforeCopyCreated() { groupsBeforeCopy.created = ListEntries(NodeUndoList); }

void CopyGroupEntriesRestore(const std::vector<int32_t>& undone) {
  GroupsBeforeCopy& kept = groupsBeforeCopy;
  // The snapshot serves only the copy whose created nodes equal the undone ones, in the same
  // order.
  if (!kept.held || kept.created != undone) return;
  // Released before the remaining checks, so a snapshot is tried once even if they fail.
  kept.held = false;
  const int32_t count = std::clamp(ModelHeader.SameMoveGroupCount, 0, SameMoveBound);
  if (static_cast<int32_t>(kept.groups.size()) != count + 1) return;
  // Only where every group ties what it tied before the copy.
  for (int32_t g = 1; g <= count; ++g) {
    // Dependents are compared sorted, so 5, 3 matches 3, 5. All groups are checked before the
    // first is written, so one mismatch leaves the whole table alone.
    const SameMoveGroupRecord &now = SameMoveTable[At(g)], &was = kept.groups[At(g)];
    if (now.RepresentativeNode() != was.RepresentativeNode() || SortedNodes(now) != SortedNodes(was)) return;
  }
  for (int32_t g = 1; g <= count; ++g) SameMoveTable[At(g)] = kept.groups[At(g)];
}

}  // namespace zelk::edit

/*
 * Takes the elements named in SelectedElementList out of the model's tables and strips members of
 * data tied to their old span. The dependants of the frame members go first, because they are
 * found through the rows and numbers that the compaction then changes. Each element table is
 * closed up from one set of row flags, applied alike to every array that runs parallel to it.
 * Counts are lowered after that, and the number maps are rebuilt from the new counts.
 * SpanDataDelete reuses the same load and stress-point steps on members that stay, by putting
 * their rows into the shared selection list.
 */
#include "edit/ElementsDelete.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/PendingDelete.h"
#include "model/PropertyTables.h"
#include "model/RowCompact.h"
#include "model/TableClear.h"
#include "model/TextUtil.h"

namespace zelk::edit {

using namespace zelk::model;

namespace {

// Flags, by row, of the rows of one element kind that the list names.
std::vector<char> RowsListed(const std::vector<int32_t>& ids, ElementKind kind, int32_t rows) {
  // Slot 0 is a filler so that a flag has the same index as its 1-based table row: three rows give
  // four flags.
  std::vector<char> listed(static_cast<std::size_t>(rows) + 1, 0);
  for (int32_t id : ids) {
    if (id < 1 || ElementIdKind(id) != kind) continue;
    const int32_t row = ElementIdRow(id);
    // Rows outside the table are passed over, and an identifier listed twice sets the same flag,
    // so its row is counted once.
    if (row >= 1 && row <= rows) listed[static_cast<std::size_t>(row)] = 1;
  }
  return listed;
}

// Counts from index 1, since the filler in slot 0 is itself 0 and would add a row. Flags {0, 0, 1,
// 0} for three rows give 2 kept.
int32_t KeptCount(const std::vector<char>& removed) {
  return static_cast<int32_t>(std::count(removed.begin() + 1, removed.end(), 0));
}

// Every map entry 0, then the number of each row 1..count maps to the row.
template <typename Table, typename NumberOf>
void MapRebuild(std::vector<int32_t>& map, const Table& table, int32_t count, NumberOf numberOf) {
  // Cleared in full first, or the number of a deleted element would still lead to a row that
  // another element now fills.
  std::fill(map.begin(), map.end(), 0);
  for (int32_t r = 1; r <= TableRows(table, count); ++r) {
    int64_t key = numberOf(table[static_cast<std::size_t>(r)]);
    // Maps are indexed by the number without its sign: a record numbered -12 is found at entry 12.
    // The 64-bit key lets any 32-bit number be negated without overflow.
    if (key < 0) key = -key;
    // Number 0 and numbers beyond the map get no entry. If two rows share a number, the later row
    // keeps it.
    if (key >= 1 && key < static_cast<int64_t>(map.size())) map[static_cast<std::size_t>(key)] = r;
  }
}

}  // namespace

void MemberLoadsDelete() {
  ListedMemberLoadsDelete(MemberLoadTable, ModelHeader.MemberLoadTotal, &LoadDefinitionRecord::MemberLoadCount);
}

void MemberStressPointsDelete() {
  // Stress points name their member by number, not by row, so the selected rows are turned into a
  // set of numbers first. A selection without frame members leaves the table alone.
  const std::unordered_set<int32_t> numbers = FrameNumbersListed(SelectedElementList);
  if (numbers.empty()) return;
  ModelHeader.StressPointCount =
      RowsCompact(StressPointTable, ModelHeader.StressPointCount,
                  [&](const StressPointRecord& r) { return numbers.count(r.MemberNo) != 0; });
  // The members' counts of interior points go with the rows: the result
  // lists read that many points from the print file.
  for (int32_t id : ListEntries(SelectedElementList))
    if (id >= 1 && ElementIdKind(id) == ElementKind::FrameMember && ElementIdRow(id) <= ModelHeader.FrameMemberCount &&
        static_cast<std::size_t>(ElementIdRow(id)) < MemberGeometryTable.size())
      MemberGeometryTable[static_cast<std::size_t>(ElementIdRow(id))].StressPointTotal = 0;
}

SpanDataRemoved SpanDataDelete(const std::vector<int32_t>& rows) {
  // The rows are used directly as identifiers, so a frame member's identifier has to equal its row
  // number. The previous selection is replaced.
  ListAssign(SelectedElementList, rows);
  SpanDataRemoved removed;
  // The delete steps return nothing, so what went is told by comparing these totals before and
  // after.
  const int32_t memberLoadsBefore = ModelHeader.MemberLoadTotal, cmqBefore = ModelHeader.CmqLoadTotal;
  const int32_t pointsBefore = ModelHeader.StressPointCount;
  MemberLoadsDelete();
  MemberCmqLoadsDelete();
  MemberStressPointsDelete();
  removed.memberLoads = ModelHeader.MemberLoadTotal != memberLoadsBefore;
  removed.cmqLoads = ModelHeader.CmqLoadTotal != cmqBefore;
  removed.stressPoints = ModelHeader.StressPointCount != pointsBefore;
  // The flag is gathered before the zone number is zeroed, and one member with a zone is enough to
  // set it. The springs flag stays false, as no spring is touched here.
  for (const int32_t row : rows) {
    if (row < 1 || row > ModelHeader.FrameMemberCount) continue;
    FrameMemberRecord& member = FrameMemberTable[static_cast<std::size_t>(row)];
    removed.rigidZone = removed.rigidZone || member.RigidZoneNo != 0;
    member.RigidZoneNo = 0;
  }
  return removed;
}

std::string SpanDataRemovedMessage(const std::string& done, const SpanDataRemoved& removed) {
  std::vector<const char*> names;
  if (removed.memberLoads) names.push_back("部材荷重");
  if (removed.cmqLoads) names.push_back("ＣＭＱ荷重");
  if (removed.stressPoints) names.push_back("応力出力点");
  if (removed.springs) names.push_back("分布ばね");
  if (removed.rigidZone) names.push_back("剛域");
  std::string list;
  // The first name has no separator, the last is joined by "と" and those between by "、", e.g.
  // "部材荷重、応力出力点と剛域". With no flag set the notice would name nothing, which Any() lets a caller
  // test beforehand.
  for (std::size_t k = 0; k < names.size(); ++k)
    list += (k == 0 ? "" : k + 1 == names.size() ? "と" : "、") + std::string(names[k]);
  return done + "した部材の" + list + "を削除しました。" + done + "後の部材に入力し直して下さい。";
}


void ElementsDelete() {
  auto& list = SelectedElementList;
  if (ListCount(list) == 0) return;
  // Element 0 of the list holds its count. It is clamped to the entries really present so that the
  // sort stays inside the vector.
  ListSortDescending(std::clamp<int32_t>(list[0], 0, static_cast<int32_t>(list.size()) - 1), list);

  // The dependants are matched against the frame rows before any row moves.
  MemberLoadsDelete();
  MemberSpringsDelete();
  MemberStressPointsDelete();
  MemberCmqLoadsDelete();

  auto& h = ModelHeader;
  const std::vector<int32_t> ids = ListEntries(list);

  // The flags must be made while WallCount is still the old count, and the count then comes from
  // the same flags. The label counters are compacted with them so that row r still means the same
  // wall in both arrays.
  const std::vector<char> walls = RowsListed(ids, ElementKind::Wall, TableRows(WallTable, h.WallCount));
  ParallelRowsCompact(WallTable, walls, WallRecord{});
  ParallelRowsCompact(WallLabelCounters, walls, ElementLabelCounter{});
  h.WallCount = KeptCount(walls);

  const std::vector<char> trusses = RowsListed(ids, ElementKind::Truss, TableRows(TrussTable, h.TrussCount));
  ParallelRowsCompact(TrussTable, trusses, TrussRecord{});
  ParallelRowsCompact(TrussLabelCounters, trusses, ElementLabelCounter{});
  h.TrussCount = KeptCount(trusses);

  // Six arrays share the frame row as their index. An array added beside them has to be compacted
  // here with the same flags, or its later rows would belong to other members.
  const std::vector<char> frames =
      RowsListed(ids, ElementKind::FrameMember, TableRows(FrameMemberTable, h.FrameMemberCount));
  ParallelRowsCompact(FrameMemberTable, frames, FrameMemberRecord{});
  ParallelRowsCompact(MemberGeometryTable, frames, MemberGeometryRecord{});
  ParallelRowsCompact(MemberNodeI, frames, 0);
  ParallelRowsCompact(MemberNodeJ, frames, 0);
  ParallelRowsCompact(MemberPinI, frames, 0);
  ParallelRowsCompact(MemberPinJ, frames, 0);
  h.FrameMemberCount = KeptCount(frames);

  // Rebuilt after the counts are lowered, because MapRebuild walks the rows up to the new count.
  MapRebuild(MemberIndexByNumber, FrameMemberTable, h.FrameMemberCount,
             [](const FrameMemberRecord& r) { return r.MemberNo; });
  MapRebuild(TrussIndexByNumber, TrussTable, h.TrussCount, [](const TrussRecord& r) { return r.TrussNo; });
  MapRebuild(WallIndexByNumber, WallTable, h.WallCount, [](const WallRecord& r) { return r.WallNo; });

  // The member slots of shape-91 sections follow the frame rows to their new places.
  Kind91MemberSlotsReset();
  for (int32_t i = 1; i <= TableRows(FrameMemberTable, h.FrameMemberCount); ++i)
    Kind91MemberSlotSet(FrameMemberTable[static_cast<std::size_t>(i)].SectionRow, i);

  ModelExtentSet();
  MaxMemberNoSet();
}

}  // namespace zelk::edit

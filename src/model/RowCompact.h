#pragma once
// Closing up a table after rows are removed: the rows kept move down in their
// order, the freed rows at the end become cleared rows.
#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"

namespace zelk::model {

// Rows 1..count of a table, the count cut to what the table holds.
template <typename Table>
int32_t TableRows(const Table& table, int32_t count) {
  if (table.empty()) return 0;
  return std::clamp<int32_t>(count, 0, static_cast<int32_t>(table.size()) - 1);
}

// Removes every row r of 1..count for which remove(row) is true, keeping the
// order of the others; the freed rows up to count are reset to Rec{}.
// Returns the number of rows kept.
template <typename Rec, typename Remove>
int32_t RowsCompact(std::vector<Rec>& table, int32_t count, Remove remove) {
  const int32_t last = TableRows(table, count);
  int32_t kept = 0;
  for (int32_t r = 1; r <= last; ++r) {
    auto& row = table[static_cast<std::size_t>(r)];
    if (remove(row)) continue;
    ++kept;
    if (kept != r) table[static_cast<std::size_t>(kept)] = std::move(row);
  }
  for (int32_t r = kept + 1; r <= last; ++r) table[static_cast<std::size_t>(r)] = Rec{};
  return kept;
}

// Removes the flagged rows (removed[r] != 0, r = 1..removed.size() - 1) of one
// of several parallel arrays, keeping the order of the others; the freed rows
// get `cleared`. Run it on each array of the table with the same flags.
template <typename T>
void ParallelRowsCompact(std::vector<T>& array, const std::vector<char>& removed, const T& cleared) {
  const int32_t rows = std::min<int32_t>(static_cast<int32_t>(removed.size()) - 1,
                                         static_cast<int32_t>(array.size()) - 1);
  int32_t kept = 0;
  for (int32_t r = 1; r <= rows; ++r) {
    if (removed[static_cast<std::size_t>(r)]) continue;
    ++kept;
    if (kept != r) array[static_cast<std::size_t>(kept)] = std::move(array[static_cast<std::size_t>(r)]);
  }
  for (int32_t r = kept + 1; r <= rows; ++r) array[static_cast<std::size_t>(r)] = cleared;
}

// Flags of the frame-member rows named in an element list (identifiers below
// 18000 that are rows 1..FrameMemberCount), indexed by row.
inline std::vector<char> FrameRowsListed(const ModelList& list) {
  const int32_t frames = TableRows(FrameMemberTable, ModelHeader.FrameMemberCount);
  std::vector<char> listed(static_cast<std::size_t>(frames) + 1, 0);
  const int32_t count = list.empty() ? 0 : std::clamp<int32_t>(list[0], 0, static_cast<int32_t>(list.size()) - 1);
  for (int32_t k = 1; k <= count; ++k) {
    const int32_t id = list[static_cast<std::size_t>(k)];
    if (id >= 1 && id < TrussIdBase && id <= frames) listed[static_cast<std::size_t>(id)] = 1;
  }
  return listed;
}

// Member numbers of the frame members named in an element list.
inline std::unordered_set<int32_t> FrameNumbersListed(const ModelList& list) {
  const std::vector<char> listed = FrameRowsListed(list);
  std::unordered_set<int32_t> numbers;
  for (std::size_t row = 1; row < listed.size(); ++row)
    if (listed[row]) numbers.insert(FrameMemberTable[row].MemberNo);
  return numbers;
}

// The frame-member row a load's member number names (through the member map,
// by its absolute value), 0 when none.
inline int32_t FrameRowOfNumber(int32_t memberNo) {
  const int64_t key = memberNo < 0 ? -static_cast<int64_t>(memberNo) : memberNo;
  if (key < 1 || key >= static_cast<int64_t>(MemberIndexByNumber.size())) return 0;
  return MemberIndexByNumber[static_cast<std::size_t>(key)];
}

// Removes the rows 1..total of a member-load table (F-MEMBER or F-CMQ) whose
// member, found through the member map by the absolute value of its number,
// is a frame member listed in SelectedElementList. Each definition's count
// (`count`) is lowered by its removed rows, the total becomes the sum of the
// counts, and the freed rows are cleared. Run it while the frame rows still
// stand where the identifiers say.
template <typename Rec>
void ListedMemberLoadsDelete(std::vector<Rec>& table, int32_t& total, int32_t LoadDefinitionRecord::*count) {
  const std::vector<char> listed = FrameRowsListed(SelectedElementList);
  const int32_t defs = TableRows(LoadDefinitionTable, ModelHeader.LoadDefinitionCount);
  std::vector<int32_t> tally(static_cast<std::size_t>(defs) + 1, 0);
  RowsCompact(table, total, [&](const Rec& r) {
    const int32_t row = FrameRowOfNumber(r.MemberNo);
    if (row < 1 || row >= static_cast<int32_t>(listed.size()) || !listed[static_cast<std::size_t>(row)])
      return false;
    if (r.LoadDef >= 1 && r.LoadDef <= defs) ++tally[static_cast<std::size_t>(r.LoadDef)];
    return true;
  });
  int32_t sum = 0;
  for (int32_t i = 1; i <= defs; ++i) {
    auto& d = LoadDefinitionTable[static_cast<std::size_t>(i)];
    d.*count -= tally[static_cast<std::size_t>(i)];
    sum += d.*count;
  }
  total = sum;
}

}  // namespace zelk::model

/*
 * Deletes floor-load rows while keeping the table dense and the structures that refer to rows or
 * counts consistent with it. Deletion by node collects matching rows and hands them to the
 * multi-row delete, which removes them one at a time from the highest down and then rebuilds the
 * number map once. The map is stale between the first removal and that rebuild.
 */
#include "loads/floor/PlaneLoadDelete.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"

namespace zelk::loads {

namespace {

using model::ModelHeader;
using model::PlaneLoadTable;

// Limits the stored count to the rows the table really holds, with row 0 left out.
int32_t TableRows() {
  return std::clamp<int32_t>(ModelHeader.PlaneLoadCount, 0,
                             static_cast<int32_t>(PlaneLoadTable.size()) - 1);
}

}  // namespace

void PlaneLoadDelete(int32_t& row) {
  const int32_t count = TableRows();
  if (row < 1 || row > count) return;
  const auto at = [](int32_t r) -> model::PlaneLoadRecord& {
    return PlaneLoadTable[static_cast<std::size_t>(r)];
  };
  // The definition is read before the shift below overwrites this row.
  const int32_t def = at(row).LoadDef;
  if (def >= 1 && def < static_cast<int32_t>(model::LoadDefinitionTable.size()))
    --model::LoadDefinitionTable[static_cast<std::size_t>(def)].PlaneLoadCountOfDef;
  for (int32_t i = row; i < count; ++i) at(i) = at(i + 1);
  at(count) = model::PlaneLoadRecord{};
  ModelHeader.PlaneLoadCount = count - 1;
  if (ModelHeader.PlaneLoadCount == 0) model::MaxPlaneLoadNumber = 0;

  auto& list = model::PlaneLoadList;
  if (list.empty()) return;
  const int32_t listed = std::clamp<int32_t>(list[0], 0, static_cast<int32_t>(list.size()) - 1);
  // Compacts the list in place; kept never passes k, so no unread entry is overwritten. Deleting
  // row 4 from the entries 2, 4, 6 leaves 2, 5 with count 2.
  int32_t kept = 0;
  for (int32_t k = 1; k <= listed; ++k) {
    const int32_t entry = list[static_cast<std::size_t>(k)];
    if (entry == row) continue;
    list[static_cast<std::size_t>(++kept)] = entry > row ? entry - 1 : entry;
  }
  for (int32_t k = kept + 1; k <= listed; ++k) list[static_cast<std::size_t>(k)] = 0;
  list[0] = kept;
}

void PlaneLoadIndexRebuild() {
  auto& map = model::PlaneLoadIndexByNumber;
  std::fill(map.begin(), map.end(), 0);
  for (int32_t r = 1; r <= TableRows(); ++r) {
    // The value is widened before taking its absolute value, so the lowest 32-bit number cannot
    // overflow. Numbers outside the map are skipped, and where two rows share a number the later
    // row wins.
    const int64_t key = std::llabs(static_cast<int64_t>(PlaneLoadTable[static_cast<std::size_t>(r)].PlaneLoadNo));
    if (key >= 1 && key < static_cast<int64_t>(map.size())) map[static_cast<std::size_t>(key)] = r;
  }
}

void PlaneLoadRowsDelete(std::vector<int32_t>& rows) {
  if (rows.empty()) return;
  const int32_t count = std::clamp<int32_t>(rows[0], 0, static_cast<int32_t>(rows.size()) - 1);
  // Going down matters because each deletion shifts the rows above it: for 3 and 5, deleting 3
  // first would turn 5 into 4.
  model::ListSortDescending(count, rows);
  int32_t previous = 0;
  for (int32_t k = 1; k <= count; ++k) {
    // A copy is passed on, since PlaneLoadDelete takes its row by reference.
    int32_t row = rows[static_cast<std::size_t>(k)];
    // A row listed twice is deleted once: after sorting, repeats are adjacent.
    if (k > 1 && row == previous) continue;
    previous = row;
    PlaneLoadDelete(row);
  }
  PlaneLoadIndexRebuild();
}

int32_t PlaneLoadsOnNodesDelete(const std::vector<int32_t>& nodes) {
  if (nodes.empty()) return 0;
  const int32_t nodeCount = std::clamp<int32_t>(nodes[0], 0, static_cast<int32_t>(nodes.size()) - 1);
  std::unordered_set<int32_t> gone;
  for (int32_t k = 1; k <= nodeCount; ++k) gone.insert(nodes[static_cast<std::size_t>(k)]);
  // Rows are only gathered during the scan, as deleting here would shift rows not yet visited.
  std::vector<int32_t> rows{0};
  for (int32_t r = 1; r <= TableRows(); ++r) {
    const auto& p = PlaneLoadTable[static_cast<std::size_t>(r)];
    for (int c = 1; c <= 4; ++c) {
      const int32_t n = p.PanelNode[static_cast<std::size_t>(c)];
      // Corner 0 marks an unused fourth corner and never matches, even if 0 is among the given
      // nodes.
      if (n != 0 && gone.count(n)) {
        rows.push_back(r);
        break;
      }
    }
  }
  rows[0] = static_cast<int32_t>(rows.size()) - 1;
  if (rows[0] > 0) PlaneLoadRowsDelete(rows);
  return rows[0];
}

}  // namespace zelk::loads

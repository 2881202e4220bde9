#pragma once
// The load tables hold the rows of every load definition; a table of one
// definition is shown (in the order its rows stand, or for the expanded loads
// sorted by number, as the file holds them) and stored back by a splice.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/DataFileWriter.h"

namespace zelk::tables {

// Rows 1..count of `table` whose LoadDef is `def`, in table order.
template <class Rec>
std::vector<int32_t> DefinitionRowsInOrder(const std::vector<Rec>& table, int32_t count, int32_t def) {
  const int32_t last = table.empty() ? 0 : std::clamp<int32_t>(count, 0, static_cast<int32_t>(table.size()) - 1);
  std::vector<int32_t> rows;
  for (int32_t j = 1; j <= last; ++j)
    if (table[static_cast<std::size_t>(j)].LoadDef == def) rows.push_back(j);
  return rows;
}

// Rows 1..count of `table` whose LoadDef is `def`, in ascending order of
// keyOf(row) with ties as the writer orders them (O(n log n)).
template <class Rec, class Key>
std::vector<int32_t> DefinitionRowsByNumber(const std::vector<Rec>& table, int32_t count, int32_t def, Key keyOf) {
  const int32_t last = table.empty() ? 0 : std::clamp<int32_t>(count, 0, static_cast<int32_t>(table.size()) - 1);
  std::vector<int32_t> keys(1), rows(1);
  for (int32_t j = 1; j <= last; ++j) {
    const Rec& r = table[static_cast<std::size_t>(j)];
    if (r.LoadDef != def) continue;
    keys.push_back(keyOf(r));
    rows.push_back(j);
  }
  const auto n = static_cast<int32_t>(rows.size()) - 1;
  model::PairSortAscendingFast(n, keys, rows);
  rows.erase(rows.begin());
  return rows;
}

// Rows 1..total of `table` keep every row of another definition in its
// order, then `rows` (of definition `def`) follow in their order; `grow` is
// called while `capacity` is short of the new total; rows after the new
// total up to the old one become `cleared`. Returns the new total.
template <class Rec, class Grow>
int32_t LoadRowsSplice(std::vector<Rec>& table, int32_t total, const int32_t& capacity, Grow grow, int32_t def,
                       std::vector<Rec>& rows, const Rec& cleared) {
  const int32_t old = table.empty() ? 0 : std::clamp<int32_t>(total, 0, static_cast<int32_t>(table.size()) - 1);
  int32_t k = 0;
  for (int32_t j = 1; j <= old; ++j) {
    if (table[static_cast<std::size_t>(j)].LoadDef == def) continue;
    ++k;
    if (k != j) table[static_cast<std::size_t>(k)] = std::move(table[static_cast<std::size_t>(j)]);
  }
  const auto wanted = static_cast<int64_t>(k) + static_cast<int64_t>(rows.size());
  while (capacity < wanted || static_cast<int64_t>(table.size()) <= wanted) grow();
  for (Rec& r : rows) table[static_cast<std::size_t>(++k)] = std::move(r);
  for (int32_t j = k + 1; j <= old; ++j) table[static_cast<std::size_t>(j)] = cleared;
  return k;
}

}  // namespace zelk::tables

#pragma once
// The rows a frame member owns in the tables that may hold several rows per
// member (distributed springs, stress points): all of them are the member's
// record, so an edit gathers, compares and replaces them together, never the
// first alone.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "model/ElementTables.h"
#include "model/ModelCapacity.h"
#include "platform/vb/Vb.h"

namespace zelk::edit {

// The rows 1..count of `table` on member `number` (its absolute value), in
// table order.
template <class Record>
std::vector<Record> MemberRowsOf(const std::vector<Record>& table, int32_t count, int32_t number) {
  std::vector<Record> rows;
  for (int32_t r = 1; r <= count && static_cast<std::size_t>(r) < table.size(); ++r)
    if (std::abs(table[static_cast<std::size_t>(r)].MemberNo) == std::abs(number))
      rows.push_back(table[static_cast<std::size_t>(r)]);
  return rows;
}

// Makes `reference` the rows of member `target`, in its order: the target's
// k-th row is overwritten by the k-th, its rows beyond the reference's count
// go (the table closing up), the missing ones are appended. False, with
// nothing changed, when the table cannot hold them (the capacity check has
// said so).
template <class Record>
bool MemberRowsReplace(std::vector<Record>& table, int32_t& count, model::CapacityKind kind,
                       const std::vector<Record>& reference, int32_t target) {
  const auto at = [](int32_t r) { return static_cast<std::size_t>(r); };
  const auto mine = static_cast<int64_t>(MemberRowsOf(table, count, target).size());
  const int64_t after = int64_t{count} - mine + static_cast<int64_t>(reference.size());
  if (after > count && model::CapacityCheck(kind, after) != model::CapacityOk) return false;
  if (at(static_cast<int32_t>(after)) >= table.size()) {
    // The member arrays take the tier the larger count needs.
    const int32_t before = count;
    count = static_cast<int32_t>(after);
    model::ModelArrayRedim(2);
    count = before;
    if (at(static_cast<int32_t>(after)) >= table.size()) return false;
  }
  const auto given = [target](Record row) {
    row.MemberNo = target;
    return row;
  };
  std::size_t k = 0;
  for (int32_t r = 1; r <= count && at(r) < table.size();) {
    if (std::abs(table[at(r)].MemberNo) != std::abs(target)) {
      ++r;
    } else if (k < reference.size()) {
      table[at(r++)] = given(reference[k++]);
    } else {
      // The row moved into its place is visited next.
      for (int32_t q = r; q < count; ++q) table[at(q)] = table[at(q + 1)];
      table[at(count--)] = Record{};
    }
  }
  for (; k < reference.size(); ++k) table[at(++count)] = given(reference[k]);
  return true;
}

// What a distributed-spring row gives the member it lies on: its method and
// its four values as numbers (texts that differ only in how they are written
// give the same spring).
inline auto SpringValues(const model::DistributedSpringRecord& s) {
  const auto v = [](const std::string& text) { return vb::Val(vb::Narrow(text)); };
  return std::make_tuple(s.DistSpringMethod, v(s.KxText), v(s.KyText2), v(s.KzText2), v(s.KthetaText2));
}

// True when the two lists of spring rows give the same springs (in any order).
inline bool SameSprings(const std::vector<model::DistributedSpringRecord>& a,
                        const std::vector<model::DistributedSpringRecord>& b) {
  if (a.size() != b.size()) return false;
  using Values = decltype(SpringValues(a.front()));
  std::vector<Values> x, y;
  for (const auto& s : a) x.push_back(SpringValues(s));
  for (const auto& s : b) y.push_back(SpringValues(s));
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  return x == y;
}

}  // namespace zelk::edit

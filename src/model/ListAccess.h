#pragma once
// Reading and writing the Long lists (element 0 the count) as plain vectors of
// their entries, never past the list's size.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/ModelLists.h"

namespace zelk::model {

// Entries 1..count (the count cut to what the list holds).
inline std::vector<int32_t> ListEntries(const ModelList& list) {
  if (list.empty()) return {};
  const int32_t count = std::clamp<int32_t>(list[0], 0, static_cast<int32_t>(list.size()) - 1);
  return std::vector<int32_t>(list.begin() + 1, list.begin() + 1 + count);
}

// Makes `entries` the list's entries and count; the entries the list held
// beyond them become 0. A list too small for them is enlarged.
inline void ListAssign(ModelList& list, const std::vector<int32_t>& entries) {
  const int32_t oldCount = ListCount(list);
  if (list.size() < entries.size() + 1) list.resize(entries.size() + 1, 0);
  const std::size_t clearTo =
      std::min(list.size() - 1, static_cast<std::size_t>(std::max<int32_t>(oldCount, 0)));
  for (std::size_t k = entries.size() + 1; k <= clearTo; ++k) list[k] = 0;
  std::copy(entries.begin(), entries.end(), list.begin() + 1);
  list[0] = static_cast<int32_t>(entries.size());
}

// Position 1..count of `value` in the list, 0 when it is not there.
inline int32_t ListIndexOf(const ModelList& list, int32_t value) {
  const int32_t n = std::min<int32_t>(ListCount(list), static_cast<int32_t>(list.size()) - 1);
  for (int32_t k = 1; k <= n; ++k)
    if (list[static_cast<std::size_t>(k)] == value) return k;
  return 0;
}

// Removes entry k (1..count): the later entries move down one place.
inline void ListRemoveAt(ModelList& list, int32_t k) {
  const int32_t n = std::min<int32_t>(ListCount(list), static_cast<int32_t>(list.size()) - 1);
  if (k < 1 || k > n) return;
  for (int32_t i = k; i < n; ++i) list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i + 1)];
  list[static_cast<std::size_t>(n)] = 0;
  list[0] = n - 1;
}

// Empties a list: its entries and count become 0.
inline void ListClear(ModelList& list) { ListAssign(list, {}); }

// Appends an entry, enlarging a list that is full.
inline void ListPush(ModelList& list, int32_t value) {
  if (ListAppend(list, value)) return;
  std::vector<int32_t> entries = ListEntries(list);
  entries.push_back(value);
  ListAssign(list, entries);
}

}  // namespace zelk::model

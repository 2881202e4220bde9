#include "model/CaseRowsMoved.h"

#include "model/ModelHooks.h"

namespace zelk::model {

namespace {
CaseRowMap unsaved;
}  // namespace

CaseRowMap CaseRowsMatched(const std::vector<CaseRowKey>& before, const std::vector<CaseRowKey>& after) {
  // The rows of a list that a key matches: by number alone, or by number
  // and name where the number stands on several rows.
  const auto rows = [](const std::vector<CaseRowKey>& list, const CaseRowKey& key, bool named) {
    std::vector<int32_t> found;
    for (std::size_t q = 0; q < list.size(); ++q)
      if (list[q].number == key.number && (!named || list[q].name == key.name)) found.push_back(static_cast<int32_t>(q + 1));
    return found;
  };
  CaseRowMap moved(before.size() + 1, 0);
  for (std::size_t p = 0; p < before.size(); ++p) {
    const CaseRowKey& key = before[p];
    std::vector<int32_t> was = rows(before, key, false), now = rows(after, key, false);
    if (was.size() > 1 || now.size() > 1) {
      was = rows(before, key, true);
      now = rows(after, key, true);
    }
    moved[p + 1] = was.size() > 1 || now.size() > 1 ? -1 : now.empty() ? 0 : now[0];
  }
  return moved;
}

int32_t CaseRowFollowed(const CaseRowMap& moved, int32_t row) {
  if (row <= 0 || static_cast<std::size_t>(row) >= moved.size()) return row;
  return moved[static_cast<std::size_t>(row)];
}

void CaseRowsMovedTell(const CaseRowMap& moved) {
  bool changed = false;
  for (std::size_t r = 1; r < moved.size(); ++r) changed = changed || moved[r] != static_cast<int32_t>(r);
  if (!changed) return;
  // Rows already moved move on from where they are now; rows the held
  // change does not reach have kept their place so far.
  CaseRowMap composed = unsaved;
  if (composed.size() < moved.size()) {
    const std::size_t from = composed.empty() ? 1 : composed.size();
    composed.resize(moved.size(), 0);
    for (std::size_t r = from; r < composed.size(); ++r) composed[r] = static_cast<int32_t>(r);
  }
  for (std::size_t r = 1; r < composed.size(); ++r) composed[r] = CaseRowFollowed(moved, composed[r]);
  unsaved = std::move(composed);
  if (ModelHooks.CaseRowsMoved) ModelHooks.CaseRowsMoved(moved);
}

const CaseRowMap& CaseRowsMovedUnsaved() { return unsaved; }

void CaseRowsMovedSaved() {
  CaseRowMap saved;
  saved.swap(unsaved);
  if (saved.empty()) return;
  if (ModelHooks.CaseRowsMovedSaved) ModelHooks.CaseRowsMovedSaved(saved);
}

void CaseRowsMovedForget() { unsaved.clear(); }

}  // namespace zelk::model

#pragma once
// Node and element lists. A list is an array of Longs whose element 0 holds the
// number of entries, entries 1..count following. Node lists hold node rows and
// are sized 0..NodeListCapacity; element lists hold element identifiers
// (ElementId.h) and are sized 0..ElementListCapacity.
#include <cstdint>
#include <vector>

namespace zelk::model {

using ModelList = std::vector<int32_t>;

// Node lists.
inline ModelList DisplayedNodeList;
inline ModelList SelectedNodeList;
inline ModelList PreviousNodeSelection;
inline ModelList NodeUndoList;
inline ModelList SavedNodeList;
inline ModelList PendingNodeDeletions;
inline ModelList OutputNodeList;

// Element lists.
inline ModelList DisplayedElementList;
inline ModelList SelectedElementList;
inline ModelList PreviousElementSelection;
inline ModelList ElementUndoList;
inline ModelList SavedElementList;
inline ModelList PendingElementDeletions;
inline ModelList OutputElementList;

// The number of entries (element 0); 0 for a list not sized yet.
inline int32_t ListCount(const ModelList& list) { return list.empty() ? 0 : list[0]; }

// Appends an entry when the list has room; false (and nothing changed) when the
// next entry would pass the list's upper bound.
inline bool ListAppend(ModelList& list, int32_t value) {
  if (list.empty()) return false;
  const int64_t next = static_cast<int64_t>(list[0]) + 1;
  if (next < 1 || next >= static_cast<int64_t>(list.size())) return false;
  list[static_cast<std::size_t>(next)] = value;
  list[0] = static_cast<int32_t>(next);
  return true;
}

}  // namespace zelk::model

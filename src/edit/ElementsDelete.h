#pragma once
// Deleting frame members, trusses and wall elements with everything that hangs
// on them, and closing up the element tables and their number maps.
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::edit {

// Deletes the elements whose identifiers stand in SelectedElementList (sorted
// descending in place): first the member loads, distributed springs, stress
// points and fixed-end loads of the frame members, while their rows still
// stand where the identifiers say; then the element rows, the later rows of
// each table moving down in their order and the freed rows cleared. The
// three element maps are rebuilt, the member slots of shape-91 sections
// refilled, and the model extents and largest member numbers recomputed.
// End nodes stay, even when no element uses them any more.
void ElementsDelete();

// Removes the member loads (F-MEMBER) of the frame members in
// SelectedElementList, matching each load's member through the member map by
// the absolute value of its number; each definition's count is lowered by its
// removed rows and MemberLoadTotal becomes the sum of the counts.
void MemberLoadsDelete();

// Removes the stress-point rows of the frame members in SelectedElementList.
void MemberStressPointsDelete();

// What a division or a join took away from the members it reshaped: data
// laid out along the old span, which no part of the new span may keep.
struct SpanDataRemoved {
  bool memberLoads = false;
  bool cmqLoads = false;
  bool stressPoints = false;
  bool springs = false;
  bool rigidZone = false;
  bool Any() const { return memberLoads || cmqLoads || stressPoints || springs || rigidZone; }
};
// Removes what is laid out along the span of each frame row of `rows`, which
// a division or a join changes: its member loads and fixed-end terms of every
// load definition, its stress points (and their count) and its rigid zone.
// Distributed springs, which hold per unit length, stay. SelectedElementList
// is left naming `rows`. The kinds that went are returned for the notice.
SpanDataRemoved SpanDataDelete(const std::vector<int32_t>& rows);

// The notice naming each kind that went, after "分割" or "連結" (`done`).
std::string SpanDataRemovedMessage(const std::string& done, const SpanDataRemoved& removed);

}  // namespace zelk::edit

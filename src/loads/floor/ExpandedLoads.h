#pragma once
// Loads expanded from floor loads. The distributions describe what each edge
// of one floor load receives as member loads placed along the whole edge, in
// a small temporary list keyed by edge; the store step then splits each edge
// load over the frame members that make up the edge (expanded member loads,
// F-MEMBER2), a concentrated share on a joint between two members becoming a
// nodal load (F-NODE2). Both tables are discarded as a whole when the model
// changes after an expansion; they are expanded again before the next analysis.
#include <array>
#include <cstdint>
#include <string>

#include "loads/floor/FloorLoadState.h"
#include "model/LoadTables.h"

namespace zelk::loads {

// Empties the expanded nodal loads: 3000 fresh empty rows, count 0, and each
// load definition's expanded nodal-load count 0.
void ExpandedNodeLoadsReset();

// Empties the expanded member loads the same way.
void ExpandedMemberLoadsReset();

// 1 once a row of the floor load being expanded was refused because the
// temporary list was full; that floor load is then not stored.
inline int32_t PlaneLoadMemberLoadsOverflow = 0;

// Rows 0..50 of PlaneLoadMemberLoads emptied (count 0) and the overflow mark cleared.
void PlaneLoadMemberLoadsClear();

// Appends one temporary row: `edge` 1..4 in place of the member number,
// direction 9, factor "1.0", the symbol trimmed, P1..P6 by SignificantFormat.
// A value of 0 is replaced by the long-term value of the symbol's unit load
// (0 when there is none). The list never passes row 50: the 51st row is
// refused with the capacity message (once per floor load), marks the overflow
// and returns false.
bool PlaneLoadMemberLoadAdd(int32_t edge, int16_t type, const std::string& symbol, double value, double p1,
                            double p2, double p3, double p4, double p5, double p6);

// Splits every temporary row over the member chain of its edge into expanded
// member loads and joint loads of the floor load's definition.
void PlaneLoadExpansionStore(int32_t row, const EdgeMemberTable& edgeMembers, const model::PlaneLoadRecord& record);

// Appends one expanded member load made from temporary row t for member number
// `member`: texts 1..6 the P values, 7 and 8 the two extra fields. newRow
// receives its row; the definition's count follows; the table grows by 3000
// rows when full.
void ExpandedMemberLoadAppend(int32_t t, int32_t& newRow, int32_t member, const std::array<std::string, 8>& texts,
                              int32_t definition);

}  // namespace zelk::loads

#pragma once
// Removing floor-load rows. The table carries no gaps: a deleted row's
// successors move down by one, the per-definition counts follow, and the list
// of displayed floor loads is kept in step.
#include <cstdint>
#include <vector>

namespace zelk::loads {

// Removes one floor-load row (rows past the count are ignored). Lowers its
// definition's floor-load count, moves the later rows down, clears the freed
// last row, lowers PlaneLoadCount (MaxPlaneLoadNumber becomes 0 with the last
// floor load) and removes the row from PlaneLoadList, renumbering the later
// entries. Neither the selection nor the number map is touched: callers that
// delete use PlaneLoadRowsDelete, which rebuilds the map.
void PlaneLoadDelete(int32_t& row);

// Deletes several floor loads given as rows in entries 1..count of `rows`
// (element 0 the count): the list is sorted descending in place so each
// deletion leaves the rows still to go where they are, each row is deleted
// once, and the number map is rebuilt afterwards.
void PlaneLoadRowsDelete(std::vector<int32_t>& rows);

// PlaneLoadIndexByNumber from the table: every number 0, then for each row
// 1..PlaneLoadCount the entry of its number's absolute value is the row.
void PlaneLoadIndexRebuild();

// Deletes every floor load that has one of the given node numbers among its
// corners (entries 1..count of `nodes`, element 0 the count), through
// PlaneLoadRowsDelete. Returns the number of floor loads deleted.
int32_t PlaneLoadsOnNodesDelete(const std::vector<int32_t>& nodes);

}  // namespace zelk::loads

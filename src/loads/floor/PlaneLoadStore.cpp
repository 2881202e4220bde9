/*
 * Turns dialog entries into rows of the floor-load table, whose rows in use run from 1 to
 * PlaneLoadCount. An add tests the whole entry before it takes a row, so a refusal leaves the
 * table, count and number map as they were. A change works in two stages, the number first and the
 * other attributes second, and can end after the first. Both write those attributes through one
 * helper, while a batch change sets a single attribute in the selected rows.
 */
#include "loads/floor/PlaneLoadStore.h"

#include <algorithm>
#include <cstdlib>

#include "loads/floor/FloorLoadState.h"
#include "model/LoadDefinitionState.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {

namespace {

using model::ModelHeader;
using model::PlaneLoadTable;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Last row that may be read. The count is cut to the last table element, since row 0 is unused and
// a count ahead of the table would index past its end.
int32_t Rows() {
  return std::clamp<int32_t>(ModelHeader.PlaneLoadCount, 0, static_cast<int32_t>(PlaneLoadTable.size()) - 1);
}

bool DivisionCountOk(int64_t count) { return count >= 1 && count <= 4; }

// The attributes every add and change writes alike.
void FieldsWrite(model::PlaneLoadRecord& p, const PlaneLoadEntry& e) {
  p.LoadDef = CurrentLoadDefinition;
  p.Transfer = e.transfer;
  p.DivisionDirection = e.direction;
  // The narrowing here and of the corners loses nothing, because both callers have already checked
  // the count for 1..4 and the corners for 32 bits.
  p.DivisionCount = static_cast<int32_t>(e.count);
  p.AreaUnitLoad = PlaneLoadSymbolField(e.areaSymbol);
  p.BeamUnitLoad = PlaneLoadSymbolField(e.beamSymbol);
  for (int c = 1; c <= 4; ++c) p.PanelNode[At(c)] = static_cast<int32_t>(e.nodes[At(c)]);
}

bool FirstCornersGiven(const PlaneLoadEntry& e) { return e.nodes[1] != 0 && e.nodes[2] != 0 && e.nodes[3] != 0; }

// Corners must fit a node number; anything else names no node anyway.
bool CornersFit(const PlaneLoadEntry& e) {
  return std::all_of(e.nodes.begin() + 1, e.nodes.end(),
                     [](int64_t n) { return n >= -2147483647LL && n <= 2147483647LL; });
}

}  // namespace

std::string PlaneLoadSymbolField(const std::string& text) { return vb::FixedWidth(vb::Trim(text), 6); }

// Scans the rows rather than the number map, so a number outside the map's range can be asked
// about without indexing it.
bool PlaneLoadNumberUsed(int64_t number) {
  for (int32_t r = 1; r <= Rows(); ++r)
    if (PlaneLoadTable[At(r)].PlaneLoadNo == number) return true;
  return false;
}

int32_t PlaneLoadCheckStore(const PlaneLoadEntry& entry) {
  const int32_t def = CurrentLoadDefinition;
  if (def < 1 || def > ModelHeader.LoadDefinitionCount || At(def) >= model::LoadDefinitionTable.size()) {
    platform::MsgBox(PlaneLoadNoDefinitionMessage);
    return 0;
  }
  // The number map holds 1..100000 only; a negative number would share the
  // entry of its positive twin.
  if (model::NumberRangeCheck(entry.number) != model::CapacityOk) return 0;
  if (PlaneLoadNumberUsed(entry.number)) {
    platform::MsgBox(entry.numberText + PlaneLoadNumberUsedTail);
    return 0;
  }
  if (!FirstCornersGiven(entry) || !CornersFit(entry)) return 0;
  // The expansion and the drawing handle 1..4 strips; more were dropped silently.
  if (!DivisionCountOk(entry.count)) {
    platform::MsgBox(PlaneLoadDivisionCountMessage);
    return 0;
  }

  // Every refusal lies above this point. From here the count, the definition's count, the
  // selection and the number map must all take the new row.
  const int32_t row = ModelHeader.PlaneLoadCount + 1;
  if (row > model::PlaneLoadCapacity || At(row) >= PlaneLoadTable.size()) model::PlaneLoadTableGrow();
  ModelHeader.PlaneLoadCount = row;
  ++model::LoadDefinitionTable[At(def)].PlaneLoadCountOfDef;
  model::ListPush(model::SelectedElementList, row);

  auto& p = PlaneLoadTable[At(row)];
  // Starting from a blank record gives defaults to the fields that FieldsWrite does not set.
  p = model::PlaneLoadRecord{};
  p.PlaneLoadNo = static_cast<int32_t>(entry.number);
  model::MaxPlaneLoadNumber = std::max(model::MaxPlaneLoadNumber, p.PlaneLoadNo);
  model::PlaneLoadIndexByNumber[At(entry.number)] = row;
  FieldsWrite(p, entry);
  return row;
}

bool PlaneLoadModifyRow(int32_t row, const PlaneLoadEntry& entry, bool& renumberRefused) {
  renumberRefused = false;
  if (row < 1 || row > Rows()) return false;
  auto& p = PlaneLoadTable[At(row)];
  const int64_t n = entry.number;
  const bool renumber = n != p.PlaneLoadNo;
  if (renumber && model::NumberRangeCheck(n) != model::CapacityOk) {
    renumberRefused = true;
    return false;
  }
  // A refused count changes nothing, the number included.
  if (FirstCornersGiven(entry) && !DivisionCountOk(entry.count)) {
    platform::MsgBox(PlaneLoadDivisionCountMessage);
    return false;
  }
  if (renumber) {
    if (PlaneLoadNumberUsed(n)) {
      platform::MsgBox(PlaneLoadRenumberUsedMessage);
      renumberRefused = true;
      return false;
    }
    // The map is indexed by the number without its sign, so a stored -12 releases entry 12.
    // Widening before taking the absolute value keeps the lowest 32-bit number from overflowing.
    const int64_t old = std::llabs(static_cast<int64_t>(p.PlaneLoadNo));
    if (model::UserNumberInRange(old)) model::PlaneLoadIndexByNumber[At(old)] = 0;
    p.PlaneLoadNo = static_cast<int32_t>(n);
    model::PlaneLoadIndexByNumber[At(n)] = row;
  }
  // False here does not undo a renumbering made above: the row keeps its new number and its old
  // attributes.
  if (!FirstCornersGiven(entry) || !CornersFit(entry)) return false;
  FieldsWrite(p, entry);
  return true;
}

void PlaneLoadTablesReset() {
  model::MaxPlaneLoadNumber = 0;
  ExpandedLoadsDiscarded = 0;
  // With capacity 0 the next add, at row 1, is bound to call PlaneLoadTableGrow.
  model::PlaneLoadCapacity = 0;
  ModelHeader.PlaneLoadCount = 0;
  std::fill(model::PlaneLoadIndexByNumber.begin(), model::PlaneLoadIndexByNumber.end(), 0);
}

void PlaneLoadBatchApply(int32_t kind, int32_t listIndex, const std::string& text) {
  for (int32_t row : model::ListEntries(model::SelectedElementList)) {
    if (row < 1 || row > Rows()) continue;
    auto& p = PlaneLoadTable[At(row)];
    switch (kind) {
      case 1: p.Transfer = listIndex; break;
      case 2: p.DivisionDirection = listIndex; break;
      // The position is not checked, so the count stays within 1..4 only for list positions 0..3.
      case 3: p.DivisionCount = listIndex + 1; break;
      case 4: p.AreaUnitLoad = PlaneLoadSymbolField(text); break;
      case 5: p.BeamUnitLoad = PlaneLoadSymbolField(text); break;
      default: return;
    }
  }
}

}  // namespace zelk::loads

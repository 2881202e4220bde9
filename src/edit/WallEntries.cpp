/*
 * Turns a wall's typed entries into a row of the wall table, either a new one or an existing one,
 * and proposes a material for a new wall. The add and the modify check everything before they
 * write, then share one function that fills the record. Corner numbers travel between them in a
 * five-element array whose element 0 is unused, to match the 1-based record. The outcome goes back
 * through the return value, OperationCancelled and the optional refused entry.
 */
#include "edit/WallEntries.h"

#include <algorithm>

#include "edit/ElementEntries.h"
#include "edit/FrmNodeInf.h"
#include "model/DataFileWriter.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/MemberReindex.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NumberEntry.h"
#include "model/RecordFields.h"
#include "model/SectionLinks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// A null pointer is allowed, for callers that do not need to know which entry was refused.
void Refuse(WallEntry* refused, WallEntry which) {
  if (refused) *refused = which;
}

// The modify passes its own row as `except`, so that a wall keeping its number is not refused; the
// add passes 0, which is no row, as rows count from 1.
bool WallNumberUsed(int64_t m, int32_t except) {
  return ElementNumberUsed(model::WallTable, ModelHeader.WallCount, &model::WallRecord::WallNo, m, except);
}

// The corners as numbers, in the record's 1-based order; false when one is 0.
bool CornersRead(const WallEntries& e, std::array<int64_t, 5>& corners) {
  // The entries count corners from 0 and the record from 1, so e.corners[0] goes to corners[1].
  // The zero test skips element 0, which stays 0 and would otherwise make it fail every time.
  for (int c = 1; c <= 4; ++c) corners[At(c)] = WholeNumber(e.corners[At(c - 1)]);
  return std::all_of(corners.begin() + 1, corners.end(), [](int64_t v) { return v != 0; });
}

// The section a wall given by a section symbol names (none is made for it).
int32_t WallSectionRow(const model::WallRecord& w) {
  // With the other methods P1 is not a symbol, so the wall gets row 0, meaning no section.
  return w.WallMethod == 1 ? model::SectionRowOf(w.WallPText[1]) : 0;
}

// Taken from the field table, so the check of a parameter and its storing use the same width as
// the record.
constexpr int WallParameterWidth = model::WallFields[model::WallPTextField].Width;

// A parameter that the method makes a number and the reader would refuse, or
// that its twelve characters cannot hold, is refused; so is a reserved
// section symbol.
bool WallParametersRefused(const WallEntries& e, WallEntry* refused) {
  const auto method = static_cast<int32_t>(e.method);
  constexpr WallEntry names[] = {WallEntry::P1, WallEntry::P2, WallEntry::P3, WallEntry::P4};
  for (int k = 1; k <= 4; ++k) {
    // Which parameters are numbers depends on the method, so the same text can pass under one
    // method and be refused under another. A parameter whose rule is not a number skips this
    // check.
    const model::NumberRule rule = model::WallParameterRule(method, k);
    if (rule.IsNumber() && NotNumberRefused(e.parameters[At(k - 1)], rule, WallParameterWidth)) {
      Refuse(refused, names[k - 1]);
      return true;
    }
  }
  // The symbol is narrowed before the check because it is stored narrowed; full-width typing would
  // otherwise be compared in a form the record does not hold.
  if (e.method == WallMethod::Section && model::SectionSymbolReservedCheck(vb::Narrow(e.parameters[0])) != 0) {
    Refuse(refused, WallEntry::Symbol);
    return true;
  }
  return false;
}

void WallFieldsWrite(model::WallRecord& w, const WallEntries& e, const std::array<int64_t, 5>& corners,
                     int64_t material) {
  for (int c = 1; c <= 4; ++c) w.WallNode[At(c)] = static_cast<int32_t>(corners[At(c)]);
  w.MaterialNo = static_cast<int32_t>(material);
  w.WallMethod = static_cast<int32_t>(e.method);
  for (int k = 1; k <= 4; ++k) w.WallPText[At(k)] = NarrowField(e.parameters[At(k - 1)], WallParameterWidth);
  // Must stay last: WallSectionRow reads the method and the first parameter from the record, so an
  // earlier call would use the old values.
  w.SectionRow = WallSectionRow(w);
}

}  // namespace

int32_t WallMaterialProposed() {
  const int32_t walls = ModelHeader.WallCount;
  // Guards the table access below, as the last wall's row is read only when there is a wall and
  // the table reaches that far.
  const bool lastWall = walls >= 1 && At(walls) < model::WallTable.size();
  // The number is looked up again because a wall can name a material that has no row; the first
  // material is then proposed instead.
  if (lastWall && model::MaterialRowOf(model::WallTable[At(walls)].MaterialNo) != 0)
    return model::WallTable[At(walls)].MaterialNo;
  return ModelHeader.MaterialCount >= 1 ? model::MaterialTable[1].MaterialNo : 0;
}

bool WallEntriesAdd(const WallEntries& e, WallEntry* refused) {
  Refuse(refused, WallEntry::None);
  // Starts as cancelled, so each return before the end reports a refusal without setting it again.
  model::OperationCancelled = 1;
  std::array<int64_t, 5> corners{};
  if (!CornersRead(e, corners)) return false;
  const int64_t n = WholeNumber(e.number);
  if (!NewElementNumberAccepted(n, e.number, [](int64_t m) { return WallNumberUsed(m, 0); })) {
    Refuse(refused, WallEntry::Number);
    return false;
  }
  // Stops at the first corner without a node. The refusal names Corner for all four, so the caller
  // is not told which one it was.
  for (int c = 1; c <= 4; ++c)
    if (NodeRowOf(corners[At(c)]) == 0) {
      platform::MsgBox(MissingNodeMessage);
      Refuse(refused, WallEntry::Corner);
      return false;
    }
  int64_t material = 0;
  if (!WholeNumberFits(e.material, 32, "材料番号", material)) {
    Refuse(refused, WallEntry::Material);
    return false;
  }
  if (WallParametersRefused(e, refused)) return false;
  // A full table is the last thing tested. No entry is at fault then, so `refused` stays None.
  if (model::CapacityCheck(model::CapacityKind::Wall, int64_t{ModelHeader.WallCount} + 1) != model::CapacityOk)
    return false;

  // The append comes after all the checks, as nothing below it can back out and remove the row
  // again.
  const int32_t r = ElementRowAppend(ModelHeader.WallCount, model::WallTable, model::WallIdBase,
                                     &model::WallRecord::WallNo, model::MaxWallNumber, model::WallIndexByNumber, n);
  WallFieldsWrite(model::WallTable[At(r)], e, corners, material);
  model::OperationCancelled = 0;
  return true;
}

bool WallEntriesModify(int32_t r, const WallEntries& e, WallEntry* refused) {
  Refuse(refused, WallEntry::None);
  model::OperationCancelled = 0;
  // Returns with OperationCancelled at 0, so a caller cannot tell this case from a stored change.
  if (r < 1 || r > ModelHeader.WallCount) return true;
  model::WallRecord& w = model::WallTable[At(r)];
  const int32_t old = w.WallNo;
  const int64_t n = WholeNumber(e.number);
  // Checked before the corners, so a bad number is reported first even when a corner is 0.
  if (!ChangedElementNumberAccepted(n, old, [r](int64_t m) { return WallNumberUsed(m, r); })) {
    Refuse(refused, WallEntry::Number);
    model::OperationCancelled = 1;
    return false;
  }
  std::array<int64_t, 5> corners{};
  for (int c = 1; c <= 4; ++c) {
    // Also fills corners[c] for the zero test further down. A 0 is not refused at this point, only
    // a number that does not fit.
    if (!WholeNumberFits(e.corners[At(c - 1)], 32, WallCornerNames[At(c - 1)], corners[At(c)])) {
      Refuse(refused, WallEntry::Corner);
      model::OperationCancelled = 1;
      return false;
    }
  }
  int64_t material = 0;
  if (!WholeNumberFits(e.material, 32, "材料番号", material)) {
    Refuse(refused, WallEntry::Material);
    model::OperationCancelled = 1;
    return false;
  }
  if (WallParametersRefused(e, refused)) {
    model::OperationCancelled = 1;
    return false;
  }
  const auto number = static_cast<int32_t>(n);
  // Skipped when the number is unchanged. It needs both numbers because the index by number has to
  // follow the row from the old to the new one.
  if (number != old) ElementRenumber(w, &model::WallRecord::WallNo, model::WallIndexByNumber, r, old, n);
  // Changing wall 3 to 7 with one corner at 0 thus ends here: the wall is now 7, with its corners,
  // material, method and parameters untouched, and the result is still true.
  if (std::any_of(corners.begin() + 1, corners.end(), [](int64_t v) { return v == 0; })) return true;
  WallFieldsWrite(w, e, corners, material);
  return true;
}

}  // namespace zelk::edit

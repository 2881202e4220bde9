/*
 * Resolves section symbols to rows of SectionTable, appends a row for a symbol that is lacking,
 * and derives from a row's texts the numbers stored with it. MemberTableReindex ties this
 * together: in one pass over the frame members it resolves each section name through a single
 * SectionLookup and then sets the end pins from the row found. The pins depend on SectionAuxValue,
 * so SectionDerivedSet must have run on a row of given properties before its members are linked.
 * The tables and ModelHeader are shared state, changed in place.
 */
#include "model/SectionLinks.h"

#include <cstdlib>

#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/RowCompact.h"
#include "model/TableClear.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

constexpr int SymbolWidth = 7;

int32_t SectionRows() { return TableRows(SectionTable, ModelHeader.SectionCount); }

const std::string& StoredSymbol(int32_t row) { return SectionTable[static_cast<std::size_t>(row)].Symbol; }

}  // namespace

std::string SectionSymbolKey(std::string_view symbol) { return vb::Trim(symbol); }

int32_t SectionRowOf(std::string_view symbol) {
  const std::string key = SectionSymbolKey(symbol);
  if (key.empty()) return 0;
  const int32_t count = SectionRows();
  for (int32_t r = 1; r <= count; ++r)
    if (SectionSymbolKey(StoredSymbol(r)) == key) return r;
  return 0;
}

// The index is a snapshot: later it learns only of rows appended through FindOrAppend, so build a
// new one after other changes to the section table.
SectionLookup::SectionLookup() {
  const int32_t count = SectionRows();
  rows_.reserve(static_cast<std::size_t>(count));
  // emplace keeps the first row of a symbol; a blank symbol is never asked for.
  for (int32_t r = 1; r <= count; ++r)
    if (std::string key = SectionSymbolKey(StoredSymbol(r)); !key.empty()) rows_.emplace(std::move(key), r);
}

int32_t SectionLookup::Find(std::string_view symbol) const {
  const auto it = rows_.find(SectionSymbolKey(symbol));
  return it == rows_.end() ? 0 : it->second;
}

std::string SectionLookup::AppendedSymbol(const std::string& name, const char* fallback) {
  std::string symbol = SectionSymbolKey(name);
  if (symbol.empty() || symbol == "0") symbol = fallback;
  return symbol;
}

int32_t SectionLookup::FindOrAppend(const std::string& name, const char* fallback) {
  // The name as given goes first, so a section really called "0" is found before the fallback
  // applies. With no such section, the first frame member named "0" appends "9998" and the next
  // finds it in the second lookup.
  if (const int32_t row = Find(name)) return row;
  const std::string symbol = AppendedSymbol(name, fallback);
  if (const int32_t row = Find(symbol)) return row;
  if (ModelHeader.SectionCount >= SectionBound) return 0;
  const int32_t row = SectionUnclassifiedAppend(symbol);
  // Keyed by the symbol as stored, which may have been cut to 7 characters, so the index agrees
  // with a scan of the table.
  rows_.emplace(SectionSymbolKey(StoredSymbol(row)), row);
  return row;
}

int32_t SectionUnclassifiedAppend(std::string_view symbol) {
  const int32_t row = ++ModelHeader.SectionCount;
  // A row beyond the count holds nothing of a section in use.
  SectionRecord c;
  c.Symbol = vb::FixedWidth(SectionSymbolKey(symbol), SymbolWidth);
  c.Kind = SectionKindUnclassified;
  SectionStore(row, c);
  return row;
}

double SectionTextValue(std::string_view text) { return vb::Val(text); }

std::array<double, 5> SectionDimensionsOf(const SectionRecord& c, SectionTextNumber number) {
  return {0.0, number(c.P1Text), number(c.P2Text), number(c.P3Text), number(c.P4Text)};
}

SectionNumbers SectionNumbersOf(const SectionRecord& c, SectionTextNumber number) {
  SectionNumbers n;
  n.P = SectionDimensionsOf(c, number);
  n.R = number(c.RText);
  n.WeightAdjust = number(c.WeightAdjustText);
  n.Ky = number(c.KyText);
  n.Kz = number(c.KzText);
  n.PhiY = number(c.PhiYText);
  n.PhiZ = number(c.PhiZText);
  n.Zy = number(c.ZyText);
  n.Zz = number(c.ZzText);
  n.DrawP = {0.0, number(c.DrawP1Text), number(c.DrawP2Text), number(c.DrawP3Text), number(c.DrawP4Text)};
  return n;
}

void SectionDerivedSet(SectionRecord& c) {
  const SectionNumbers n = SectionNumbersOf(c);
  for (std::size_t k = 1; k <= 4; ++k) c.DrawDim[k] = static_cast<float>(n.DrawP[k]);
  if (ShapeOf(c.Shape) == SectionShape::Direct) {
    // Texts P1..P4 of 10, 20, 30, 40 give elements 1..4 the values 10, 30, 40, 20.
    c.SectionAuxValue[1] = static_cast<float>(n.A());
    c.SectionAuxValue[2] = static_cast<float>(n.Iy());
    c.SectionAuxValue[3] = static_cast<float>(n.Iz());
    c.SectionAuxValue[4] = static_cast<float>(n.Ix());
  } else {
    // The nonzero values keep SectionWithoutStiffness false, so members of such a section are not
    // pinned.
    c.SectionAuxValue = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  }
}

bool SectionWithoutStiffness(int32_t row) {
  if (row < 1 || row >= static_cast<int32_t>(SectionTable.size())) return true;
  const SectionRecord& c = SectionTable[static_cast<std::size_t>(row)];
  // The area is not asked: a section with only A given still has its members pinned.
  return c.SectionAuxValue[2] == 0 && c.SectionAuxValue[3] == 0 && c.SectionAuxValue[4] == 0;
}

void MemberPinsFromSection(int32_t row) {
  if (row < 1 || row >= static_cast<int32_t>(FrameMemberTable.size())) return;
  const auto k = static_cast<std::size_t>(row);
  if (!SectionWithoutStiffness(FrameMemberTable[k].SectionRow)) return;
  MemberPinI[k] = 1;
  MemberPinJ[k] = 1;
}

void MemberTableReindex() {
  Kind91MemberSlotsReset();
  SectionLookup sections;
  const int32_t count = TableRows(FrameMemberTable, ModelHeader.FrameMemberCount);
  for (int32_t r = 1; r <= count; ++r) {
    const auto k = static_cast<std::size_t>(r);
    FrameMemberRecord& m = FrameMemberTable[k];
    // Must precede MemberPinsFromSection, which only ever sets pins to 1.
    MemberPinFlagsSet(r);
    // Widened first because the magnitude of the lowest int32_t does not fit in 32 bits. Where two
    // members share a number, the later row keeps the map entry.
    const int64_t number = std::llabs(static_cast<int64_t>(m.MemberNo));
    if (number < static_cast<int64_t>(MemberIndexByNumber.size())) MemberIndexByNumber[static_cast<std::size_t>(number)] = r;
    // Cut to the width of a stored symbol, so that a longer name matches the row appended for it.
    m.SectionName = vb::FixedWidth(vb::Trim(m.SectionName), 7);
    m.SectionRow = sections.FindOrAppend(m.SectionName, MemberSectionFallback);
    // A new section has no stiffness; a full table leaves the member without one.
    MemberPinsFromSection(r);
    Kind91MemberSlotSet(m.SectionRow, r);
  }
}

}  // namespace zelk::model

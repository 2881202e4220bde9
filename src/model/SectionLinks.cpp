#include "model/SectionLinks.h"

#include <cstdlib>

#include "model/ElementTables.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/RowCompact.h"
#include "model/TableClear.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

SectionLookup::SectionLookup() {
  const int32_t count = TableRows(SectionTable, ModelHeader.SectionCount);
  rows_.reserve(static_cast<std::size_t>(count));
  for (int32_t i = 1; i <= count; ++i)
    rows_.emplace(vb::Trim(SectionTable[static_cast<std::size_t>(i)].Symbol), i);
}

int32_t SectionLookup::Find(const std::string& symbol) const {
  const auto it = rows_.find(vb::Trim(symbol));
  return it == rows_.end() ? 0 : it->second;
}

std::string SectionLookup::AppendedSymbol(const std::string& name, const char* fallback) {
  std::string symbol = vb::Trim(name);
  if (symbol.empty() || symbol == "0") symbol = fallback;
  return symbol;
}

int32_t SectionLookup::FindOrAppend(const std::string& name, const char* fallback) {
  if (const int32_t row = Find(name)) return row;
  const std::string symbol = AppendedSymbol(name, fallback);
  if (const int32_t row = Find(symbol)) return row;
  if (ModelHeader.SectionCount >= SectionBound) return 0;
  const int32_t row = ++ModelHeader.SectionCount;
  SectionRecord c;
  c.Symbol = vb::FixedWidth(symbol, 7);
  c.Kind = SectionKindUnclassified;
  SectionStore(row, c);
  rows_.emplace(symbol, row);
  return row;
}

void SectionDerivedSet(SectionRecord& c) {
  c.DrawDim[1] = static_cast<float>(vb::Val(c.DrawP1Text));
  c.DrawDim[2] = static_cast<float>(vb::Val(c.DrawP2Text));
  c.DrawDim[3] = static_cast<float>(vb::Val(c.DrawP3Text));
  c.DrawDim[4] = static_cast<float>(vb::Val(c.DrawP4Text));
  if (c.Shape == 0) {
    c.SectionAuxValue[1] = static_cast<float>(vb::Val(c.P1Text));
    c.SectionAuxValue[2] = static_cast<float>(vb::Val(c.P3Text));
    c.SectionAuxValue[3] = static_cast<float>(vb::Val(c.P4Text));
    c.SectionAuxValue[4] = static_cast<float>(vb::Val(c.P2Text));
  } else {
    c.SectionAuxValue = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  }
}

bool SectionWithoutStiffness(int32_t row) {
  if (row < 1 || row >= static_cast<int32_t>(SectionTable.size())) return true;
  const SectionRecord& c = SectionTable[static_cast<std::size_t>(row)];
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
    MemberPinFlagsSet(r);
    const int64_t number = std::llabs(static_cast<int64_t>(m.MemberNo));
    if (number < static_cast<int64_t>(MemberIndexByNumber.size())) MemberIndexByNumber[static_cast<std::size_t>(number)] = r;
    m.SectionName = vb::FixedWidth(vb::Trim(m.SectionName), 7);
    m.SectionRow = sections.FindOrAppend(m.SectionName, MemberSectionFallback);
    // A new section has no stiffness; a full table leaves the member without one.
    MemberPinsFromSection(r);
    Kind91MemberSlotSet(m.SectionRow, r);
  }
}

}  // namespace zelk::model

/*
 * Finds the unit load behind a symbol by scanning the table from row 1, and uses it to set the
 * unit-load value stored in member loads. Row 0 holds no unit load, so 0 can stand for "not
 * found". The mark for a typed value is tested before the table is searched, and the refresh of
 * both member-load tables goes through the same choice as a single lookup.
 */
#include "loads/UnitLoadValue.h"

#include <algorithm>
#include <string>

#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {

namespace {

// Strips blanks only, not tabs. The result points into the caller's text, so it must not outlive
// it.
std::string_view TrimmedView(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

void Refresh(std::vector<model::MemberLoadRecord>& table, int32_t count) {
  const int32_t last = std::clamp<int32_t>(count, 0, static_cast<int32_t>(table.size()) - 1);
  for (int32_t r = 1; r <= last; ++r) {
    model::MemberLoadRecord& m = table[static_cast<std::size_t>(r)];
    m.UnitLoadSymbol = vb::FixedWidth(vb::Trim(m.UnitLoadSymbol), 6);
    // The present value goes in as the typed one, so a row whose symbol finds no unit load keeps
    // its number.
    m.UnitLoadValue = MemberLoadUnitValue(m.UnitLoadSymbol, m.UnitLoadValue);
  }
}

}  // namespace

int32_t UnitLoadRowOf(std::string_view symbol) {
  const std::string_view s = TrimmedView(symbol);
  if (s.empty()) return 0;
  const int32_t last = std::clamp<int32_t>(model::ModelHeader.UnitLoadCount, 0,
                                           static_cast<int32_t>(model::UnitLoadTable.size()) - 1);
  for (int32_t k = 1; k <= last; ++k)
    if (TrimmedView(model::UnitLoadTable[static_cast<std::size_t>(k)].Symbol) == s) return k;
  return 0;
}

bool MemberLoadSymbolTyped(std::string_view symbol) {
  const std::string_view s = TrimmedView(symbol);
  return !s.empty() && (s[0] == 'D' || s[0] == 'd');
}

const model::UnitLoadRecord* UnitLoadOfSymbol(std::string_view symbol) {
  const std::string_view s = TrimmedView(symbol);
  // A unit load named "D1" is found by UnitLoadRowOf but not here, because the mark wins over the
  // table.
  if (s.empty() || MemberLoadSymbolTyped(s)) return nullptr;
  const int32_t row = UnitLoadRowOf(s);
  return row == 0 ? nullptr : &model::UnitLoadTable[static_cast<std::size_t>(row)];
}

double MemberLoadUnitValue(std::string_view symbol, double typed) {
  const model::UnitLoadRecord* u = UnitLoadOfSymbol(symbol);
  // The number of the long-term text: the readers keep only the texts.
  return u ? vb::Val(vb::Narrow(u->LongTermText)) : typed;
}

void MemberLoadUnitValuesRefresh() {
  Refresh(model::MemberLoadTable, model::ModelHeader.MemberLoadTotal);
  Refresh(model::ExpandedMemberLoadTable, model::ModelHeader.ExpandedMemberLoadCount);
}

}  // namespace zelk::loads

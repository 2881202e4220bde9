/*
 * Turns the section symbols of frame members and trusses into row numbers of WorkDesignSections
 * for one member kind. A map from trimmed name to row is built first, then each symbol is looked
 * up in it, with row 0 standing for no section.
 */
#include "design/DesignSectionAssign.h"

#include <string>
#include <unordered_map>

#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }

}  // namespace

std::unordered_map<std::string, int32_t> DesignSectionRowsByName() {
  std::unordered_map<std::string, int32_t> rows;
  // Rows start at 1, so an empty table gives -1 here; the reserve below raises that to 0 before
  // the cast to an unsigned size.
  const int32_t count =
      std::min<int32_t>(DesignControl.DesignSectionCount, static_cast<int32_t>(WorkDesignSections.size()) - 1);
  rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int32_t i = 1; i <= count; ++i) rows.try_emplace(vb::Trim(WorkDesignSections[At(i)].Symbol), i);
  return rows;
}

void DesignSectionAssign(DesignKindCode kind) {
  const std::unordered_map<std::string, int32_t> byName = DesignSectionRowsByName();
  const auto find = [&](std::string& symbol) -> int32_t {
    symbol = vb::Trim(symbol);
    const auto it = byName.find(symbol);
    if (it == byName.end()) return 0;
    // Only the row found is tested for its kind: with G1 in rows 2 and 5 and only row 5 of this
    // kind, the result is 0, not 5.
    return WorkDesignSections[At(it->second)].MemberKind == kind ? it->second : 0;
  };
  const int32_t frames =
      std::min<int32_t>(model::ModelHeader.FrameMemberCount, static_cast<int32_t>(model::FrameMemberTable.size()) - 1);
  for (int32_t r = 1; r <= frames; ++r) {
    model::FrameMemberRecord& m = model::FrameMemberTable[At(r)];
    m.PositionSectionRow[0] = 0;
    for (std::size_t p = 1; p <= 5; ++p) m.PositionSectionRow[p] = find(m.PositionSymbol[p]);
  }
  const int32_t trusses =
      std::min<int32_t>(model::ModelHeader.TrussCount, static_cast<int32_t>(model::TrussTable.size()) - 1);
  for (int32_t r = 1; r <= trusses; ++r) {
    model::TrussRecord& t = model::TrussTable[At(r)];
    t.DesignSectionRow0 = 0;
    t.DesignSectionRow = find(t.WorkingSymbol);
  }
}

}  // namespace zelk::design

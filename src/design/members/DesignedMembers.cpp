#include "design/members/DesignedMembers.h"

#include "design/MemberEndForces.h"

namespace zelk::design {

bool DesignedWith(const SectionRows& rows, int32_t section) {
  if (rows[0] != 0) return false;
  for (std::size_t p = 1; p <= 5; ++p)
    if (rows[p] == section) return true;
  return false;
}

SectionRows TrussRows(const model::TrussRecord& t) { return {t.DesignSectionRow0, t.DesignSectionRow, 0, 0, 0, 0}; }

int32_t TermOf(int c) { return c == CombinationL ? 1 : (c == CombinationX || c == CombinationY ? 0 : 2); }

const model::FrameMemberRecord* ListedMemberRows(int32_t memberNo, SectionRows& rows, PositionOffsetTable& offsets) {
  if (memberNo < 0) {
    const model::TrussRecord& t =
        model::TrussTable.at(static_cast<std::size_t>(model::TrussIndexByNumber.at(static_cast<std::size_t>(-memberNo))));
    rows = {0, t.DesignSectionRow, 0, 0, 0, 0};
    offsets = {};
    return nullptr;
  }
  const int32_t row = model::MemberIndexByNumber.at(static_cast<std::size_t>(memberNo));
  const model::FrameMemberRecord& member = model::FrameMemberTable.at(static_cast<std::size_t>(row));
  rows = member.PositionSectionRow;
  rows[0] = 0;
  DesignPositionsSet(row, offsets);
  return &member;
}

std::vector<int32_t> UnrankedMembers(int32_t section, const std::set<int32_t>& ranked, int32_t frameCount,
                                     int32_t trussCount) {
  std::vector<int32_t> others;
  for (int32_t row = 1; row <= frameCount; ++row) {
    const model::FrameMemberRecord& m = model::FrameMemberTable.at(static_cast<std::size_t>(row));
    if (DesignedWith(m.PositionSectionRow, section) && !ranked.count(m.MemberNo)) others.push_back(m.MemberNo);
  }
  for (int32_t row = 1; row <= trussCount; ++row) {
    const model::TrussRecord& t = model::TrussTable.at(static_cast<std::size_t>(row));
    if (DesignedWith(TrussRows(t), section) && !ranked.count(-t.TrussNo)) others.push_back(-t.TrussNo);
  }
  return others;
}

}  // namespace zelk::design

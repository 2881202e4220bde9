#include "design/members/DesignedMembers.h"

#include <cstdlib>

#include "design/MemberEndForces.h"
#include "model/ModelHeader.h"

namespace zelk::design {

bool DesignedWith(const SectionRows& rows, int32_t section) {
  if (rows[0] != 0) return false;
  for (std::size_t p = 1; p <= 5; ++p)
    if (rows[p] == section) return true;
  return false;
}

SectionRows TrussRows(const model::TrussRecord& t) { return {t.DesignSectionRow0, t.DesignSectionRow, 0, 0, 0, 0}; }

MemberInHand MemberInHandOf(int32_t j, int32_t frameCount, int32_t& number) {
  MemberInHand m;
  if (j <= frameCount) {
    m.row = model::MemberIndexByNumber.at(static_cast<std::size_t>(number));
    m.member = &model::FrameMemberTable.at(static_cast<std::size_t>(m.row));
    m.rows = m.member->PositionSectionRow;
  } else {
    number = std::abs(number);
    m.row = model::TrussIndexByNumber.at(static_cast<std::size_t>(number));
    m.truss = &model::TrussTable.at(static_cast<std::size_t>(m.row));
    m.rows = TrussRows(*m.truss);
  }
  return m;
}

void MemberInHandOffsets(const MemberInHand& m, PositionOffsetTable& offsets) {
  if (m.member) {
    DesignPositionsSet(m.row, offsets);
  } else {
    offsets = {};
  }
}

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

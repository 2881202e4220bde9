#pragma once
// The RC and SRC member checks called as the run's driver calls them, on
// the tables a test has loaded: the working section of `row`, the kind's
// check control read from DesignControl, the member's ends and positions
// from `rows` (MemberSpanAt and PositionSectionsAt, the driver's own) and
// the result slot of the position (slot 1 for a beam, the direction's for a
// column). Tests that set up the
// run's tables call these; a test of a check on records it builds itself
// calls the check directly.
#include <cstdint>
#include <vector>

#include "design/MemberEndForces.h"
#include "design/members/CheckControl.h"
#include "design/members/DesignedMembers.h"
#include "design/members/RcBeam.h"
#include "design/members/RcColumn.h"
#include "design/members/RcSrcMemberDesign.h"
#include "design/members/SrcBeam.h"
#include "design/members/SrcColumn.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"

namespace zelk::design {

// Where a check on the loaded tables stands: the working row, the term, the
// combination, the position and, for a column, the direction.
struct LoadedAt {
  int32_t row = 0, term = 0, c = 0, p = 0, direction = 1;
};

// The member of a shear check on the loaded tables: the working rows of its
// positions and its clear span or height (mm).
struct LoadedSpan {
  SectionRows rows{};
  double clearLength = 0;
};

namespace loaded {

inline const DesignSectionRecord& Section(const LoadedAt& at) {
  return WorkDesignSections.at(static_cast<std::size_t>(at.row));
}
inline DesignPositionResult& Slot(const LoadedAt& at, int32_t slot) {
  return DesignPositionResults.at(static_cast<std::size_t>(slot))
      .at(static_cast<std::size_t>(at.c))
      .at(static_cast<std::size_t>(at.p));
}
inline MemberSpan Span(const LoadedSpan& member, int32_t slot) {
  return MemberSpanAt(member.rows, static_cast<std::size_t>(slot), member.clearLength);
}

}  // namespace loaded

inline BeamShearForces RcBeamShearRun(const LoadedAt& at, const LoadedSpan& member, const RcBeamShearForces& forces) {
  return RcBeamShearDesign(loaded::Section(at), BeamCheckControl(DesignControl), {at.term, at.c},
                           loaded::Span(member, 1), forces, loaded::Slot(at, 1));
}

inline double SrcBeamShearRun(const LoadedAt& at, const LoadedSpan& member, const SrcBeamShearForces& forces) {
  return SrcBeamShearDesign(loaded::Section(at), BeamCheckControl(DesignControl), {at.term, at.c},
                            loaded::Span(member, 1), forces, loaded::Slot(at, 1));
}

inline void SrcBeamStressShareRun(const SectionRows& rows, const ForceTable& forces, const ForceTable& moments,
                                  SrcShareTables& shares) {
  SrcBeamStressShare(PositionSectionsAt(rows), forces, moments, shares, DesignPositionResults[1]);
}

inline void RcColumnBendingRun(const LoadedAt& at, double N, double M) {
  RcColumnBendingDesign(loaded::Section(at), ColumnCheckControl(DesignControl), {at.term, at.c, at.direction}, N, M,
                        loaded::Slot(at, at.direction));
}

inline double RcColumnShearRun(const LoadedAt& at, const LoadedSpan& member, const ColumnShearForces& forces) {
  return RcColumnShearDesign(loaded::Section(at), ColumnCheckControl(DesignControl), {at.term, at.c, at.direction},
                             loaded::Span(member, at.direction), forces, loaded::Slot(at, at.direction));
}

inline SrcColumnShares SrcColumnBendingRun(const LoadedAt& at, const SrcColumnForces& forces) {
  return SrcColumnBendingDesign(loaded::Section(at), ColumnCheckControl(DesignControl),
                                {at.term, at.c, at.direction}, forces, loaded::Slot(at, at.direction));
}

inline double SrcColumnShearRun(const LoadedAt& at, const LoadedSpan& member, const ColumnShearForces& forces) {
  return SrcColumnShearDesign(loaded::Section(at), ColumnCheckControl(DesignControl), {at.term, at.c, at.direction},
                              loaded::Span(member, at.direction), forces, loaded::Slot(at, at.direction));
}

// The member design of `kind` as the run's kind steps run it, on frame row 1
// designed at positions `rows`, no offsets, the result table emptied first.
inline void MemberDesignRun(DesignKindCode kind, const SectionRows& rows, ForceTable& forces, ForceTable& moments,
                            ForceTable& shears) {
  MemberInHand m;
  m.row = 1;
  m.member = &model::FrameMemberTable[1];
  m.rows = rows;
  PositionOffsetTable offsets{};
  std::vector<int32_t> angleRows;
  DesignPositionResults = {};
  RcSrcKindSteps(kind)->Design(m, 1, rows, rows, offsets, forces, moments, shears, angleRows);
}

}  // namespace zelk::design

#pragma once
// The steel beam and column block of the design listing (file number 1):
// the title block with the design rules, the analysis cases and the table of
// the design sections of the kind, the two column-heading lines, the rows of
// one member, and the short table of the members not listed in full.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"
#include "model/DesignKind.h"

namespace zelk::model {
struct FrameMemberRecord;
struct TrussRecord;
}  // namespace zelk::model

namespace zelk::design {

// The member a steel or tube listing block is for, by its signed number: a
// frame member, or (negative) the truss -number.
struct SteelListedMember {
  bool truss = false;
  int32_t absolute = 0;
  std::size_t row = 0;
  model::FrameMemberRecord* member = nullptr;
  model::TrussRecord* trussRecord = nullptr;
};
SteelListedMember SteelListedMemberOf(int32_t number);

// The first 17 columns of a steel or tube member's line of combination c at
// check position p: the member number, nodes and position mark on the
// long-term line (ListingPositionStart); on the others the position's symbol
// (X+), the face or joint distance (X-), the length at the J end (Y+), and at
// the I end the buckling length Lk and the long-term fc (Y+, Y-) of a column
// or the lateral-buckling length Lb of a beam; then the combination label.
std::string SteelRowStart(bool beam, int c, int p, const std::string& numberText, const SteelListedMember& m,
                          const PositionOffsetTable& positionOffsets,
                          const std::array<int32_t, 6>& positionRows);

// kind 3 steel beams, 4 steel columns (and trusses).
void SteelListingHeader(DesignKindCode kind, int32_t pageLength, int32_t& lineCount, int32_t layout);
// fill not 0: blank lines up to line `fill` first, then the count starts
// again at 0.
void SteelColumnHeadings(DesignKindCode kind, int32_t& lineCount, int32_t fill);
// Rows of member `number` (negative: the truss -number) from the design
// forces (result units) and DesignPositionResults slot 1; a new page first
// when they do not fit. memberAngle: n of the member angle 1/n (beams), 0
// none.
void SteelListingRows(DesignKindCode kind, int32_t layout, int32_t number, int32_t pageLength, int32_t& lineCount,
                      const ForceTable& endForces, const ForceTable& endMoments,
                      const PositionOffsetTable& positionOffsets,
                      const std::array<int32_t, 6>& positionRows, double memberAngle);
// Four cells a line under one heading line: member numbers (negative for a
// truss) with their largest bending and shear ratios. Lines are counted, and
// the count wraps at the page length without filling the page.
void SteelShortTableWrite(const std::vector<int32_t>& numbers, int32_t pageLength, int32_t& lineCount);

}  // namespace zelk::design

#pragma once
// The SRC column block of the design listing (file number 1): the title block
// with legend, direction sketch, analysis cases and the tables of the RC part
// and the steel part of every SRC column section; the two column-heading
// lines of every page; the rows of one member with the steel and RC shares of
// both directions at its ends and joints.
#include <array>
#include <cstdint>

#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"

namespace zelk::design {

void SrcColumnListingHeader(int32_t pageLength, int32_t& lineCount, int32_t layout);
// pageLength not 0: the page is first filled with blank lines.
void SrcColumnPageHeading(int32_t& lineCount, int32_t pageLength);
// Rows of member `memberNo` from the force tables, SrcShares and
// DesignPositionResults slots 1 (X) and 2 (Y), a new page first when the
// planned lines do not fit.
void SrcColumnListingRows(int32_t layout, int32_t memberNo, int32_t pageLength, int32_t& lineCount,
                          const ForceTable& endForces, const ForceTable& endMoments, const ForceTable& designShears,
                          const PositionOffsetTable& positionOffsets,
                          const std::array<int32_t, 6>& positionRows);

}  // namespace zelk::design

#pragma once
// The RC column block of the design listing (file number 1): the title block
// with legend, section sketch, analysis cases and the table of the RC column
// design sections; the two heading lines of every page; the rows of one
// member (directions X and Y at the ends and joints).
#include <array>
#include <cstdint>

#include "design/MemberEndForces.h"

namespace zelk::design {

void RcColumnListingHeader(int32_t pageLength, int32_t& lineCount, int32_t layout);
// pageLength not 0: the page is first filled with blank lines.
void RcColumnPageHeading(int32_t& lineCount, int32_t pageLength);
void RcColumnListingRows(int32_t layout, int32_t memberNo, int32_t pageLength, int32_t& lineCount,
                         const ForceTable& endForces, const ForceTable& endMoments, const ForceTable& designShears,
                         const std::array<std::array<double, 6>, 3>& positionOffsets,
                         const std::array<int32_t, 6>& positionRows);

}  // namespace zelk::design

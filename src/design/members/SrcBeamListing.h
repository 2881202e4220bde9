#pragma once
// The SRC beam block of the design listing (file number 1): the title block
// with the tables of the RC part and the steel part of every SRC beam
// section, the two column-heading lines of every page and the rows of one
// member with its steel and RC shares.
#include <array>
#include <cstdint>

#include "design/MemberEndForces.h"

namespace zelk::design {

void SrcBeamListingHeader(int32_t pageLength, int32_t& lineCount, int32_t layout);
// pageLength 0: the headings follow at once; otherwise the page is first
// filled with blank lines up to pageLength and the count starts again.
void SrcBeamPageHeading(int32_t& lineCount, int32_t pageLength);
// Rows of member `memberNo` from the force tables, SrcBeamShares and
// DesignPositionResults slot 1, a new page first when they do not fit.
void SrcBeamListingRows(int32_t layout, int32_t memberNo, int32_t pageLength, int32_t& lineCount,
                        const ForceTable& endForces, const ForceTable& endMoments, const ForceTable& designShears,
                        const std::array<std::array<double, 6>, 3>& positionOffsets,
                        const std::array<int32_t, 6>& positionRows);

}  // namespace zelk::design

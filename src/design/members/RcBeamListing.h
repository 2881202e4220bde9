#pragma once
// The RC beam block of the design listing (file number 1): the title block
// with the table of the RC beam design sections, the two column-heading lines
// of every page and the rows of one member. Pages are counted in lines: a
// page is completed with blank lines, never with a form feed.
#include <array>
#include <cstdint>

#include "design/MemberEndForces.h"

namespace zelk::design {

// Lines written on the current listing page.
inline int32_t ListingLineCount = 0;
// Member-angle limit n of the beam design in hand (1/n); 0 checks no angle.
inline double MemberAngleLimit = 0;

// Lines per listing page: ListingLinesPerPage, 130 when that is 0.
int32_t ListingPageLength();

void RcBeamListingHeader(int32_t pageLength, int32_t& lineCount, int32_t layout);
// pageLength 0: the headings follow at once; otherwise the page is first
// filled with blank lines up to pageLength and the count starts again.
void RcBeamColumnHeadings(int32_t& lineCount, int32_t pageLength);
// Rows of member `memberNo` from the force tables and DesignPositionResults
// slot 1, a new page first when they do not fit.
void RcBeamListingRows(int32_t layout, int32_t memberNo, int32_t pageLength, int32_t& lineCount,
                       const ForceTable& endForces, const ForceTable& endMoments, const ForceTable& designShears,
                       const std::array<std::array<double, 6>, 3>& positionOffsets,
                       const std::array<int32_t, 6>& positionRows);

}  // namespace zelk::design

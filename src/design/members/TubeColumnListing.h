#pragma once
// The steel-tube concrete column blocks of the design listing (file number
// 1), kinds 61 encased, 62 filled and encased, 63 filled: the title block
// with legend, direction sketch, analysis cases and the input tables of the
// kind's sections; the two heading lines of every page; the rows of one
// member with the shares of tube, RC part and filling; and the short table
// of the members not listed in full.
#include <array>
#include <cstdint>
#include <vector>

#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"
#include "design/members/TubeColumn.h"

namespace zelk::design {

// The title block of `kind`; lineCount ends at the start of a page when
// fewer than 32 lines are left on the current one.
void TubeListingHeader(DesignKindCode kind, int32_t pageLength, int32_t& lineCount, int32_t layout);

// pageLength not 0: the page is first filled with blank lines.
void TubePageHeading(DesignKindCode kind, int32_t& lineCount, int32_t pageLength);

// The block of member `number` (negative: the truss -number) from its force
// tables and shares (result units) and DesignPositionResults.
void TubeListingRows(DesignKindCode kind, int32_t layout, int32_t number, int32_t pageLength, int32_t& lineCount,
                     const ForceTable& endForces, const ForceTable& endMoments, const TubeShareTables& shares,
                     const PositionOffsetTable& positionOffsets, const PositionRowTable& positionRows);

// Four cells a line under one heading line: the members (negative for a
// truss) with the ratio maxima of their records, and pw for kinds 61, 62.
// Each line is counted when it starts, wrapping at the page length.
void TubeShortTableWrite(DesignKindCode kind, const std::vector<int32_t>& numbers, int32_t pageLength, int32_t& lineCount);

}  // namespace zelk::design

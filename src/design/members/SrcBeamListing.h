#pragma once
// The SRC beam block of the design listing (file number 1): the title block
// with the tables of the RC part and the steel part of every SRC beam
// section, the two column-heading lines of every page and the rows of one
// member with its steel and RC shares.
#include <array>
#include <cstdint>
#include <string>

#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"

namespace zelk::design {

// The symbol of the SRC section tables, right-aligned in 7 (a longer one whole).
std::string ListingTypeCell(const std::string& symbol);
// The mark of a steel shape code: 1 "■" (rectangle), 2 "●" (round bar),
// 3 "○" (pipe), 4 "□" (box), 5 "sH", 6 "wH", 7 channel, 8 angle; the
// columns' second shapes 11 "HsH", 12 "TsH", 13 "TwH"; empty for any other.
std::string ShapeNames(int32_t code);
// The shape cell of a steel section in every section table: "直" where its
// values are given directly, else the mark of its shape; a code given
// negative (its values given, the shape that of its magnitude) shows the
// magnitude's mark, so each listing reads one code alike.
std::string SteelShapeMark(int32_t code);

// The legend of the member angle a beam's listing names RH (with the
// member-angle threshold given): the rotation of the chord between the
// member's ends, not the beam's deflection between them.
inline constexpr const char* MemberAngleLegend =
    "   RH : 部材角 1/n、n = 部材長 / |両端の鉛直変位の差|（部材中間のたわみは含みません）";

// The pitch cell of an RC part's stirrups (" " and 4 places): the required
// pitch, or "-" where the required ratio pw (percent) is beyond what the
// term's allowable credits, so that no pitch carries the shear.
std::string StirrupPitchCell(const DesignPositionResult& r, int32_t term);

void SrcBeamListingHeader(int32_t pageLength, int32_t& lineCount, int32_t layout);
// pageLength 0: the headings follow at once; otherwise the page is first
// filled with blank lines up to pageLength and the count starts again.
void SrcBeamPageHeading(int32_t& lineCount, int32_t pageLength);
// Rows of member `memberNo` from the force tables, SrcShares and
// DesignPositionResults slot 1, a new page first when they do not fit.
void SrcBeamListingRows(int32_t layout, int32_t memberNo, int32_t pageLength, int32_t& lineCount,
                        const ForceTable& endForces, const ForceTable& endMoments, const ForceTable& designShears,
                        const PositionOffsetTable& positionOffsets,
                        const std::array<int32_t, 6>& positionRows);

}  // namespace zelk::design

#pragma once
// The RC column block of the design listing (file number 1): the title block
// with legend, section sketch, analysis cases and the table of the RC column
// design sections; the two heading lines of every page; the rows of one
// member (directions X and Y at the ends and joints).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"

namespace zelk::design {

// The first 18 columns of a column's row at position p, direction d,
// combination c: on direction X's combination-1 row the member number (on
// the first position written), the end node and the position mark; on its
// X+ row the position's symbol, on X- the check distance, on Y+ at the I end
// the length; then the combination label. Direction Y: blanks and "ＹL ".
std::string ColumnRowStart(int32_t memberNo, int p, int d, int c,
                           const PositionOffsetTable& positionOffsets,
                           const std::array<int32_t, 6>& positionRows);

// The legend of pt, at and n for rectangles and circles (11 lines), and the
// legend of the directions X and Y (5 lines), of the column title blocks.
void ColumnBarLegendWrite();
void ColumnDirectionLegendWrite();
// The sketch of a column section's axes (11 lines): with bar counts, D along
// Y beside the sketch of the main and shear bar counts N1, N2 (RC columns,
// encased tubes); without, B along Y (SRC columns, filled tubes).
void ColumnSectionSketchWrite(bool withBarCounts);

// `row` for each row of a column's block, in order: the ends and joints p
// (1, 2, 4, 5) with a section row, directions d 1 (X) and 2 (Y), and each
// combination c listed there (the I-side joint only the long-term one; the
// plain X and Y not in layout 3).
void EachColumnListingRow(int32_t layout, const std::array<int32_t, 6>& positionRows,
                          const std::function<void(int p, int d, int c)>& row);
// The lines a column's rows take (ListingRowLineCount), the blank line after
// the I end not counted.
int32_t ColumnListingRowLines(int32_t layout, int32_t memberNo,
                              const PositionOffsetTable& positionOffsets,
                              const std::array<int32_t, 6>& positionRows);

// The lines of a column's block (RC and SRC columns), in order: for the
// ends and joints p (1, 2, 4, 5) with a section row, directions d 1 (X) and
// 2 (Y), and each combination c listed there (the I-side joint only the
// long-term one; the plain X and Y not in layout 3): the row's start
// (ColumnRowStart), the axial force, the moment about the direction's axis
// and the shear across it; a row layout 1 leaves out writes its margin only
// (ListingRowWithoutValues). The plain X and Y lines end there, and so does a
// line whose result in DesignPositionResults slot d is flagged, with its
// note; `rest` completes any other line and writes it. A blank line follows
// the I end (not counted here).
void ColumnListingLines(int32_t layout, int32_t memberNo, const ForceTable& endForces, const ForceTable& endMoments,
                        const PositionOffsetTable& positionOffsets,
                        const std::array<int32_t, 6>& positionRows,
                        const std::function<void(std::string& line, int p, int d, int c, const DesignPositionResult& r)>&
                            rest);

void RcColumnListingHeader(int32_t pageLength, int32_t& lineCount, int32_t layout);
// pageLength not 0: the page is first filled with blank lines.
void RcColumnPageHeading(int32_t& lineCount, int32_t pageLength);
void RcColumnListingRows(int32_t layout, int32_t memberNo, int32_t pageLength, int32_t& lineCount,
                         const ForceTable& endForces, const ForceTable& endMoments, const ForceTable& designShears,
                         const PositionOffsetTable& positionOffsets,
                         const std::array<int32_t, 6>& positionRows);

}  // namespace zelk::design

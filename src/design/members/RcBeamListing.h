#pragma once
// The RC beam block of the design listing (file number 1): the title block
// with the table of the RC beam design sections, the two column-heading lines
// of every page and the rows of one member. Pages are counted in lines: a
// page is completed with blank lines, never with a form feed.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"
#include "model/DesignKind.h"

namespace zelk::model {
struct FrameMemberRecord;
}

namespace zelk::design {

// Lines written on the current listing page.
inline int32_t ListingLineCount = 0;
// Member-angle limit n of the beam design in hand (1/n); 0 checks no angle.
inline double MemberAngleLimit = 0;

struct DesignSectionRecord;

// Unit captions of the listing headings: "    (kN)" for the result force
// unit and " ( kN*m)" for the moment unit (the trimmed unit padded in front
// to 2 and 5 characters).
std::string ListingForceCaption();
std::string ListingMomentCaption();
// The symbol of a section-table line, trimmed and filled with blanks to 7
// characters, after the symbol or (rightAligned) before it; a longer symbol
// is written whole. A symbol is counted in characters, "大梁1" as three.
std::string SectionTableSymbol(const std::string& symbol, bool rightAligned);
// The start of a section-table line of the RC kinds: symbol (padded to 7),
// B, D, dt, concrete kind and Fc, main-bar grade, diameter and both counts.
std::string RcSectionListingStart(const DesignSectionRecord& r);
// Its parts: " B D dt" and "  kind Fc  grade diameter N1 N2".
std::string RcOutlineCells(const DesignSectionRecord& r);
std::string RcMaterialCells(const DesignSectionRecord& r);
// The end of a section-table line of the RC beam kinds: shear-bar grade,
// diameter, count and pitch, the slab bars (blanks when neither area is
// given), and the note of an outline without B, D or dt.
std::string RcBeamBarCells(const DesignSectionRecord& r);

// The analysis-case lines of a title block: the long-term case, then those
// of the layout (2: X, Y and a blank line; 3: X+, X-, Y+, Y- and a blank
// line); lineCount is raised by the lines after the long-term one.
void ListingCaseLines(int32_t layout, int32_t& lineCount);

// The end of a title block after its `sections` lines of the section table:
// a blank line, the legend, then two blank lines (one when only one fits on
// the page); the count wraps at the page length.
void ListingSectionTableEnd(const std::string& legend, int32_t sections, int32_t pageLength, int32_t& lineCount);

// Blank lines up to line pageLength, then the count starts again at 0: a
// listing page is completed with blank lines, never with a form feed.
void ListingPageFill(int32_t pageLength, int32_t& lineCount);
// The blank line after a member's rows, written and counted only while it
// still fits on the page.
void ListingMemberEnd(int32_t pageLength, int32_t& lineCount);
// `write` for each working design section of member kind `kind`, in row
// order; the number of them.
int32_t EachDesignSection(DesignKindCode kind, const std::function<void(const DesignSectionRecord&)>& write);
// The short table of the members of a section type not listed in full: one
// heading line (headingCell four times, counted once), then the cells four to
// a line. Each line is counted when it starts, and the count wraps at the
// page length without filling the page. Nothing without cells.
void ListingShortTableWrite(const std::string& headingCell, const std::vector<std::string>& cells,
                            int32_t pageLength, int32_t& lineCount);

// `row` for each row of a beam-like block (beams, steel members, tubes), in
// order: every check position p 1..lastPosition with a section row and each
// combination c listed there: the long-term one only at the centre (position
// 3), the plain X and Y not where the short-term cases are both signs of
// each direction (layout 3).
void EachBeamListingRow(int32_t layout, const std::array<int32_t, 6>& positionRows, int lastPosition,
                        const std::function<void(int p, int c)>& row);

// Layout 1 forms the long-term combination only, so the rows of the others
// are left out (the layouts with horizontal or short-term cases print them,
// an unformed one with its note): whether the row of combination c is
// printed.
bool ListingRowPrinted(int32_t layout, int c);
// Writes a row that carries no values: for a row left out, what it would
// carry in its margin (the position's symbol, a distance, a length: its start
// without the combination label) on a line of its own, in its column, so that
// the labels of a position stay with it, nothing for a blank margin; for a
// combination not formed, the row with its note. False when the row is to be
// completed with its values.
bool ListingRowWithoutValues(int32_t layout, int c, const std::string& rowStart);
// The lines of a row: 1 when printed, else 1 when it leaves a margin line.
int32_t ListingRowLineCount(int32_t layout, int c, const std::function<std::string()>& rowStart);

// The lines a beam-like member's rows take in a listing (EachBeamListingRow,
// ListingRowLineCount); rowStart(p, c) gives the start of a row.
int32_t ListingRowLines(const std::array<int32_t, 6>& positionRows, int32_t layout,
                        const std::function<std::string(int p, int c)>& rowStart, int lastPosition = 5);

// The cells of the member and node numbers that start a listing's rows.
// A member cell of four and a node cell of "  ####0" hold the numbers of
// most models, in the layout their listings have always had. A model with a
// frame member or truss numbered 10000 or more, or a node numbered 100000,
// has numbers that would push the rest of the line right: its listings get
// a member cell of six and a node cell of eight, and every margin and
// heading before the values moves alike (ListingLeadBlanks), so each value
// keeps its column under its heading. ListingNumberCellsScope chooses the
// cells from the model for one run and puts the narrow cells back after it.
class ListingNumberCellsScope {
 public:
  ListingNumberCellsScope();
  ~ListingNumberCellsScope();
  ListingNumberCellsScope(const ListingNumberCellsScope&) = delete;
  ListingNumberCellsScope& operator=(const ListingNumberCellsScope&) = delete;
};
// Whether the model has a member, truss or node number that needs the wide cells.
bool ListingNumbersNeedWideCells();
// The member (or truss) number right-aligned in its cell.
std::string ListingMemberCell(int32_t number);
// Blanks in the member cell's width.
std::string ListingMemberCellBlank();
// A node number right-aligned in its cell, two blanks first.
std::string ListingNodeCell(int32_t node);
// The cells the wide layout adds before a row's values: 0 in the narrow
// layout, 3 in the wide one (two to the member cell, one to the node cell).
int ListingLeadExtra();
// Blanks of ListingLeadExtra(), which a row without numbers (a margin, a
// unit line) puts first.
std::string ListingLeadBlanks();
// A heading line that starts " No." over the member cell and "Node" over
// the node cell, moved to the cells and margins in use.
std::string ListingNumberHeading(const std::string& heading);
// The lengths a margin shows (L, Lk, Lb in a cell of "####0", Lf in one of
// "###0", in mm) fit their cells in most models. A member of 100 m or more,
// a buckling or lateral length that long, or a face or joint 10 m or more
// from its end would push the rest of its row right: ListingNumberCellsScope
// then widens every margin of the run by the characters the longest needs,
// the rows that carry a member's numbers and the headings moved alike, so
// that each value keeps its column. A steel or tube column's long-term
// allowable stress (fcL) shares the margins and sizes them alike, from the
// strength of the steel of its design sections. The widths come from the
// model before any member is listed, so every member of a run is listed
// alike.
int ListingMarginExtraNeeded();
// A length in its margin cell, widened as the run needs.
std::string ListingMarginLength(double mm, std::string_view cell);
// The blanks a margin without a length, and a row's position mark, add.
std::string ListingMarginBlanks();
// A heading line with the margins' widening put in after its 13th column
// (after the number cells' widening).
std::string ListingMarginsMoved(std::string heading);
// The units' heading line under a listing's column heading: the number
// cells' and the margins' widening put in.
std::string ListingUnitHeading(const std::string& heading);
// A cell of the short tables of ratios: the number (a truss's may be
// negative) right-aligned after two blanks, and the heading of a cell,
// "     No" first, moved alike.
std::string ListingShortNumberCell(int32_t number);
// A check ratio's cell of the short tables: two blanks and "0.00", of which
// the first blank is kept, so that a ratio of 10 or more (the 99.99 of a
// member not checked among them) keeps its cell whole and never runs into
// the number before it.
std::string ListingShortRatioCell(double ratio);
// A steel grade as the section tables show it: its code, or the strength F
// a grade may be given as, whole (the number the design reads: "235.5",
// "1000").
std::string ListingGradeText(const std::string& grade);
// The grade cell a run needs: four (a blank and "325") unless a design
// section's grade is longer; ListingNumberCellsScope sets it for the run.
int ListingGradeCellNeeded();
// A steel grade's cell of the section tables: the grade right-aligned in
// the run's grade cell, so that a strength of four characters or more
// ("1000", "235.5") never pushes the rest of its row right.
std::string ListingGradeCell(const std::string& grade);
// The " F種" or " W種" heading over a grade cell, moved right with it.
std::string ListingGradeHeading(const std::string& heading);
// The blanks both grade cells add to a table's unit line.
std::string ListingGradeUnitBlanks();
// What the bar-count cells of a run need beyond their two characters: 0
// unless a design section has a count of 100 or more (or below -9), which
// every count cell of the run's RC section tables then makes room for.
int ListingBarCountExtraNeeded();
// A bar count (main bars, legs) after its blank, right-aligned in the run's
// count cell.
std::string ListingBarCountCell(int32_t count);
// A heading line of an RC section table with every count heading (NU, NB,
// 本, N1, N2) and the group names after them moved with the count cells.
std::string ListingBarCountHeading(std::string heading);
std::string ListingShortHeading(const std::string& heading);

// The first 14 columns of a member's combination-1 line at check position p
// (1..5): the member number (ListingMemberCell) on the first position
// written, the I-end node at 1, the centre symbol at 3, the J-end node at 5,
// and the position mark; three more with the wide cells.
std::string ListingPositionStart(int p, const std::string& number, int32_t nodeI, int32_t nodeJ,
                                 std::string centreSymbol, const std::array<int32_t, 6>& positionRows);

// The first 17 columns of a beam's line of combination c (2..7) at check
// position p: the position's symbol (X+), the check distance (X-), the
// length (Y+ at the I end), else blanks; then the combination label.
std::string BeamCombinationStart(int c, int p, model::FrameMemberRecord& member,
                                 const PositionOffsetTable& positionOffsets);
// The row starts of member `memberNo`'s beam rows (BeamCombinationStart),
// by position and combination, for ListingRowLines.
std::function<std::string(int p, int c)> BeamRowStarts(int32_t memberNo,
                                                       const PositionOffsetTable& positionOffsets);
// The bar columns of a beam's RC section: pt, gam, at, nU, nB, α, the
// allowable shear, pw and the pitch.
std::string BeamBarColumns(const DesignPositionResult& r);

// The lines of a beam's block (RC and SRC beams), in order: for each check
// position p with a section row and each combination c listed there (the
// centre only the long-term one; the plain X and Y not in layout 3), the
// line's start, the bending moment and the shear (blank at the centre); a
// row layout 1 leaves out writes its margin only (ListingRowWithoutValues). The
// plain X and Y lines end there, and so does a line whose result in
// DesignPositionResults slot 1 is flagged, with its note; `rest` completes
// any other line and writes it.
void BeamListingLines(int32_t layout, int32_t memberNo, const ForceTable& endForces, const ForceTable& endMoments,
                      const PositionOffsetTable& positionOffsets,
                      const std::array<int32_t, 6>& positionRows,
                      const std::function<void(std::string& line, int p, int c, const DesignPositionResult& r)>& rest);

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
                       const PositionOffsetTable& positionOffsets,
                       const std::array<int32_t, 6>& positionRows);

}  // namespace zelk::design

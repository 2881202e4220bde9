/*
 * Formats the RC beam listing as fixed-width text and keeps count of the lines on the current
 * page. ListingNumberCellsScope first measures the model and the design sections and sets four
 * shared widths; cell writers and heading writers both read them, so columns and captions move
 * together. The section table comes first (RcBeamListingHeader), then each member's rows
 * (RcBeamListingRows), passed through the row walk, the row start and the value columns. The line
 * count travels by reference through the writers, and a member's lines are counted before the
 * first is printed, so the counting functions must agree with the printing ones.
 */
#include "design/members/RcBeamListing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "design/AllowableStress.h"
#include "design/DesignStresses.h"
#include "design/SectionReading.h"
#include "design/SteelSections.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr int ListingChannel = 1;

void Line(std::string_view text = {}) { vb::PrintLine(ListingChannel, text); }

std::string Trimmed(std::string text) { return vb::Trim(text); }

// The trimmed unit, padded in front to `width` characters ("kN･m" is four).
std::string UnitText(const std::string& unit, std::size_t width) {
  // The length is taken in characters, not bytes, because a unit may hold multi-byte characters. A
  // unit longer than the width is kept whole and pushes the caption out.
  std::string u = Trimmed(unit);
  const std::size_t length = static_cast<std::size_t>(text::CharCount(u));
  if (length < width) u.insert(0, width - length, ' ');
  return u;
}

// The count must not be negative: the cast would turn it into a huge size. Callers clamp a fill or
// test it first.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Set for a run by ListingNumberCellsScope.
bool wideNumberCells = false;
// Characters added to the length cells of a row's margin; 0 keeps the normal width of 14 in front
// of the combination label.
int marginExtra = 0;
// Width of a steel grade cell with its leading blank; 4 holds a grade of three characters and is
// the least width.
int gradeCell = 4;
// Digits a bar count needs beyond the normal two.
int countExtra = 0;

// Characters of a length as a margin's whole-number cell prints it.
int MarginTextWidth(double mm) {
  // Tested before rounding, since llround has no defined result for a value outside the integer
  // range. Such a value is given a fixed width of 17.
  if (!std::isfinite(mm) || std::fabs(mm) >= 1e15) return 17;
  const long long whole = std::llround(mm);
  // The rounded number is measured, sign included: -1234.6 rounds to -1235 and needs 5 characters.
  return static_cast<int>(std::to_string(whole < 0 ? -whole : whole).size()) + (whole < 0 ? 1 : 0);
}

}  // namespace

// Stops at the first number that does not fit. The limits are those of the normal cells: four
// characters for a member or truss (9999 down to -999) and five for a node (99999 down to -9999),
// the minus sign taking one place. One wide number widens the cells of the whole listing, so that
// the columns stay in line.
bool ListingNumbersNeedWideCells() {
  const model::ModelHeaderRecord& h = model::ModelHeader;
  const auto wideMember = [](int64_t n) { return n > 9999 || n < -999; };
  const auto wideNode = [](int64_t n) { return n > 99999 || n < -9999; };
  for (int32_t r = 1; r <= h.FrameMemberCount && static_cast<std::size_t>(r) < model::FrameMemberTable.size(); ++r) {
    const std::size_t i = static_cast<std::size_t>(r);
    if (wideMember(model::FrameMemberTable[i].MemberNo)) return true;
    if (i < model::MemberNodeJ.size() && (wideNode(model::MemberNodeI[i]) || wideNode(model::MemberNodeJ[i])))
      return true;
  }
  for (int32_t r = 1; r <= h.TrussCount && static_cast<std::size_t>(r) < model::TrussTable.size(); ++r) {
    const model::TrussRecord& t = model::TrussTable[static_cast<std::size_t>(r)];
    if (wideMember(t.TrussNo) || wideNode(t.NodeI) || wideNode(t.NodeJ)) return true;
  }
  return false;
}

// Finds the largest overflow of any length the margins may have to show. A length of 123456 mm in
// a cell of five needs one character more; lengths that fit give a negative difference, which the
// maximum with 0 drops.
int ListingMarginExtraNeeded() {
  int extra = 0;
  // A length cell of "####0" (L, Lk, Lb) or "###0" (Lf, a face or joint).
  const auto fit = [&extra](double mm, int cell) { extra = std::max(extra, MarginTextWidth(mm) - cell); };
  // A factor below 1 counts as 1, so the member's own length is measured as well and not just a
  // shortened buckling length.
  const auto factor = [](const std::string& text) { return std::max(1.0, vb::Val(text)); };
  const double k0 = std::max(factor(DesignControl.SteelColumnBucklingX), factor(DesignControl.SteelColumnBucklingY));
  fit(vb::Val(DesignControl.SteelBeamBracingSpacing), 5);
  const model::ModelHeaderRecord& h = model::ModelHeader;
  for (int32_t r = 1; r <= h.FrameMemberCount && static_cast<std::size_t>(r) < model::FrameMemberTable.size(); ++r) {
    model::FrameMemberRecord& m = model::FrameMemberTable[static_cast<std::size_t>(r)];
    // A buckling length is the member's times its factor; a steel beam's
    // lateral length is the member's or the spacing its second factor gives.
    const double k = std::max({k0, factor(m.BracingX()), factor(m.BracingY())});
    // The largest of all the factors is used for both directions. This can make the cell wider
    // than needed, but never too narrow for one of the products.
    fit(model::CoordToMm * m.Length * k, 5);
    fit(model::CoordToMm * vb::Val(m.BracingY()), 5);
    fit(model::CoordToMm * vb::Val(m.JointPosition[1]), 4);
    fit(model::CoordToMm * vb::Val(m.JointPosition[2]), 4);
    // The table is fresh for each member. Beam rows show a distance at the two ends, taken from
    // these offsets, and at the two joints, measured above; the centre has no such row.
    PositionOffsetTable offsets{};
    DesignPositionsSet(r, offsets);
    for (int axis = 1; axis <= 2; ++axis) {
      fit(offsets[static_cast<std::size_t>(axis)][2][1], 4);
      fit(offsets[static_cast<std::size_t>(axis)][2][5], 4);
    }
  }
  for (int32_t r = 1; r <= h.TrussCount && static_cast<std::size_t>(r) < model::TrussTable.size(); ++r) {
    model::TrussRecord& t = model::TrussTable[static_cast<std::size_t>(r)];
    const double k = std::max({k0, factor(t.BucklingX()), factor(t.BucklingY())});
    fit(model::CoordToMm * t.MemberLength * k, 5);
  }
  // A steel or tube column's long-term allowable stress (fcL, "####0" from a
  // short-term one of 1000 up, "##0.0" below) never exceeds the strength F
  // of its flange steel, which a grade may give as any number.
  for (int32_t i = 1; i <= DesignControl.DesignSectionCount && i < static_cast<int32_t>(WorkDesignSections.size());
       ++i) {
    const DesignSectionRecord& s = WorkDesignSections[static_cast<std::size_t>(i)];
    if (s.MemberKind == KindSteelColumn || IsTubeKind(s.MemberKind))
      fit(SteelPartStrength(s, SteelPart::Flange, 2, 1), 5);
  }
  return extra;
}

// Each grade counts with one leading blank, so "235.5" needs a cell of 6. Grades are measured in
// the form ListingGradeText prints, not as they were entered.
int ListingGradeCellNeeded() {
  int cell = 4;
  for (int32_t i = 1; i <= DesignControl.DesignSectionCount && i < static_cast<int32_t>(WorkDesignSections.size());
       ++i) {
    const DesignSectionRecord& s = WorkDesignSections[static_cast<std::size_t>(i)];
    // The comparison relies on the order of the kind codes: the RC kinds must stay below the first
    // steel kind.
    if (s.MemberKind < KindSteelBeam) continue;  // an RC section shows no steel
    for (const std::string* grade : {&s.FlangeSteelGrade, &s.WebSteelGrade})
      cell = std::max(cell, 1 + vb::Len(ListingGradeText(*grade)));
  }
  return cell;
}

// A count of 120 has three digits and gives 1; counts of one or two digits leave the cells as they
// are.
int ListingBarCountExtraNeeded() {
  int extra = 0;
  const auto fit = [&extra](int32_t count) {
    extra = std::max(extra, static_cast<int>(std::to_string(count).size()) - 2);
  };
  for (int32_t i = 1; i <= DesignControl.DesignSectionCount && i < static_cast<int32_t>(WorkDesignSections.size());
       ++i) {
    const DesignSectionRecord& s = WorkDesignSections[static_cast<std::size_t>(i)];
    if (IsSteelKind(s.MemberKind)) continue;  // no bars
    fit(s.MainBarCount1);
    fit(s.MainBarCount2);
    fit(s.ShearBarCountY);
    // A beam's table shows the legs of one direction only.
    if (!IsConcreteBeamKind(s.MemberKind)) fit(s.ShearBarCountX);
  }
  return extra;
}

// The model tables, the design controls and the working sections must be filled before this runs,
// because the widths are measured once and then hold for the whole listing. A cell or heading
// written before the scope opens has the normal widths and would not line up with later ones.
ListingNumberCellsScope::ListingNumberCellsScope() {
  wideNumberCells = ListingNumbersNeedWideCells();
  marginExtra = ListingMarginExtraNeeded();
  gradeCell = ListingGradeCellNeeded();
  countExtra = ListingBarCountExtraNeeded();
}
// Goes back to the normal widths, not to those found on entry, so scopes must not be nested: the
// inner one would end the wide cells of the outer one. Being a destructor, it also runs when an
// exception ends the listing.
ListingNumberCellsScope::~ListingNumberCellsScope() {
  wideNumberCells = false;
  marginExtra = 0;
  gradeCell = 4;
  countExtra = 0;
}

// Places are added in front of the given pattern: with one extra character "###0" becomes "####0",
// and the cell grows from four to five.
std::string ListingMarginLength(double mm, std::string_view cell) {
  return model::FormatRight(mm, std::string(static_cast<std::size_t>(marginExtra), '#') + std::string(cell));
}

std::string ListingMarginBlanks() { return Blanks(marginExtra); }

std::string ListingMarginsMoved(std::string heading) {
  if (marginExtra == 0) return heading;
  // The position is a byte offset, so the heading must start with single-byte characters up to
  // there. Offset 13 lies in the blanks after "Node" or "Type"; wide numbers move it by three.
  const std::size_t at = std::min(heading.size(), static_cast<std::size_t>(13 + ListingLeadExtra()));
  heading.insert(at, Blanks(marginExtra));
  return heading;
}

// The lead blanks must go in first, because ListingMarginsMoved counts its insertion point with
// them included.
std::string ListingUnitHeading(const std::string& heading) {
  return ListingMarginsMoved(ListingLeadBlanks() + heading);
}


std::string ListingMemberCell(int32_t number) {
  return wideNumberCells ? model::FormatRight(number, "#####0") : model::FormatRight(number, "###0");
}

std::string ListingMemberCellBlank() { return Blanks(wideNumberCells ? 6 : 4); }

std::string ListingNodeCell(int32_t node) {
  // The two blanks belong to the cell, which is therefore 7 characters wide, or 8 with wide
  // numbers. Rows without a node fill the same width with blanks.
  return "  " + (wideNumberCells ? model::FormatRight(node, "#####0") : model::FormatRight(node, "####0"));
}

// Three is the growth of both cells together: two for the member number (4 to 6) and one for the
// node (5 to 6).
int ListingLeadExtra() { return wideNumberCells ? 3 : 0; }

std::string ListingLeadBlanks() { return Blanks(ListingLeadExtra()); }

std::string ListingNumberHeading(const std::string& heading) {
  // A heading that does not begin with " No." gets no lead shift here, only the margin's. The
  // replacement below is three characters longer than " No.", which equals ListingLeadExtra.
  if (!wideNumberCells || heading.rfind(" No.", 0) != 0) return ListingMarginsMoved(heading);
  return ListingMarginsMoved("   No. " + heading.substr(4));
}

std::string ListingShortNumberCell(int32_t number) {
  // The cell is 7 characters wide, or 9 with wide numbers. ListingShortHeading adds the same two
  // blanks to its caption.
  return "  " + (wideNumberCells ? model::FormatRight(number, "######0") : model::FormatRight(number, "####0"));
}

std::string ListingShortRatioCell(double ratio) { return " " + model::FittedFormatRight(ratio, "#0.00"); }

std::string ListingGradeText(const std::string& grade) {
  // The number the design reads from the grade, whole: a strength of
  // "235.5" is designed with 235.5 and never shown as 236.
  if (vb::HoldsNumber(grade)) return vb::CStr(vb::Val(grade));
  return vb::Trim(grade);
}

std::string ListingGradeCell(const std::string& grade) {
  const std::string text = ListingGradeText(grade);
  // A grade that fills the cell or exceeds it still gets one blank in front, so it never runs into
  // the column before. With a cell of 4, "235" gets one blank by the fill and a four-character
  // grade makes the cell 5 wide.
  const int fill = gradeCell - vb::Len(text);
  return fill >= 1 ? Blanks(fill) + text : " " + text;
}

std::string ListingGradeHeading(const std::string& heading) { return Blanks(gradeCell - 4) + heading; }

// Twice the growth of one cell, for the two grades (flange and web) that stand before the units: a
// cell of 6 moves the grade heading by 2 and the units by 4.
std::string ListingGradeUnitBlanks() { return Blanks(2 * (gradeCell - 4)); }

// One blank, then the count right-aligned in two places plus the extra ones. With one extra place,
// 8 is printed behind three blanks.
std::string ListingBarCountCell(int32_t count) {
  const std::string text = std::to_string(count);
  const int fill = 2 + countExtra - static_cast<int>(text.size());
  return " " + Blanks(std::max(fill, 0)) + text;
}

std::string ListingBarCountHeading(std::string heading) {
  if (countExtra == 0) return heading;
  // Each count heading moves with its cell; a group's name moves by the
  // count cells of the groups before it (two main-bar counts before the
  // shear bars, one leg count more before a beam's slab bars).
  const struct {
    const char* mark;
    int cells;
  } moves[] = {{" NU", 1}, {" NB", 1}, {" N1", 1}, {" N2", 1}, {" 本 ", 1}, {"剪断補強筋", 2}, {"スラブ筋", 1}};
  // The shifts add up along the line, as blanks put in front of one mark also move what stands to
  // its right. With one extra digit the stirrup group's name moves by 2 and the slab bars' name by
  // 2 + 1 = 3.
  for (const auto& m : moves) {
    const std::string blanks = Blanks(m.cells * countExtra);
    // The search goes on behind the inserted blanks and the mark itself; from the old position it
    // would find the same mark again without end.
    for (std::size_t at = heading.find(m.mark); at != std::string::npos;
         at = heading.find(m.mark, at + blanks.size() + std::strlen(m.mark)))
      heading.insert(at, blanks);
  }
  return heading;
}

std::string ListingShortHeading(const std::string& heading) {
  return wideNumberCells ? "  " + heading : heading;
}

std::string SectionTableSymbol(const std::string& symbol, bool rightAligned) {
  const std::string s = Trimmed(symbol);
  // Symbols are brought to seven characters. A longer one is not cut, so it moves the rest of its
  // row.
  const int fill = 7 - vb::Len(s);
  if (fill <= 0) return s;
  return rightAligned ? Blanks(fill) + s : s + Blanks(fill);
}

std::string RcSectionListingStart(const DesignSectionRecord& r) {
  return SectionTableSymbol(r.Symbol, false) + RcOutlineCells(r) + RcMaterialCells(r);
}

std::string RcOutlineCells(const DesignSectionRecord& r) {
  return " " + model::FittedFormatRight(vb::Val(r.RcWidth), "###0") + " " + model::FittedFormatRight(vb::Val(r.RcDepth), "###0") +
         " " + model::FittedFormatRight(vb::Val(r.RcDt), "###0");
}

std::string RcMaterialCells(const DesignSectionRecord& r) {
  // A negative kind becomes a very large unsigned number, so the one comparison below covers both
  // ends of the range; the name is then left empty.
  const std::size_t kind = static_cast<std::size_t>(r.ConcreteKind);
  std::string cells = "  " + (kind < ConcreteKindNames.size() ? Trimmed(ConcreteKindNames[kind]) : std::string()) +
                      " " + model::FittedFormatRight(vb::Val(r.ConcreteFc), "#0.0");
  cells += "  " + model::FormatRight(r.MainBarGrade, "#0") + " " + model::FormatRight(r.MainBarDiameter, "#0") +
           ListingBarCountCell(r.MainBarCount1) + ListingBarCountCell(r.MainBarCount2);
  return cells;
}

std::string RcBeamBarCells(const DesignSectionRecord& r) {
  std::string cells = "  " + model::FormatRight(r.ShearBarGrade, "#0") + " " +
                      model::FormatRight(r.ShearBarDiameter, "#0") + ListingBarCountCell(r.ShearBarCountY) +
                      " " + model::FittedFormatRight(vb::Val(r.ShearBarPitch), "###0");
  const double AU = vb::Val(r.SlabBarAreaTop), AB = vb::Val(r.SlabBarAreaBottom);
  if (IsGiven(AU) || IsGiven(AB)) {
    cells += "  " + model::FormatRight(r.SlabBarGrade, "#0") + " " + model::FittedFormatRight(AU, "#0.0") + " " +
             model::FittedFormatRight(AB, "#0.0");
  } else {
    // As wide as the slab bar cells: 2 + 2 + 1 + 4 + 1 + 4 = 14.
    cells += Blanks(14);
  }
  // The row is still listed with its values and the note goes at its end, so it counts as one line
  // like the others.
  if (!RcOutlineDefined(r)) cells += "  断面形状の定義が不正です";
  return cells;
}

// Both captions come to 8 characters, here 4 + 1 + 2 + 1 and for the moment 1 + 1 + 5 + 1. That is
// the width of a value cell with its leading blank, so units stand under their headings as long as
// they fit.
std::string ListingForceCaption() { return "    (" + UnitText(model::UnitLabelsRecord.UnitResultForce, 2) + ")"; }
std::string ListingMomentCaption() { return " (" + UnitText(model::UnitLabelsRecord.UnitResultMoment, 5) + ")"; }

// The long-term line is not added to the count, because the caller has it in its starting value.
// Layouts 2 and 3 add their own case lines and the blank after them: 2 + 1 and 4 + 1.
void ListingCaseLines(int32_t layout, int32_t& lineCount) {
  Line("長期応力解析結果データ              : 解析ケース" + vb::Str(DesignControl.LongTermCase));
  if (layout == 2) {
    Line("Ｘ方向水平荷重時応力解析結果データ  : 解析ケース" + vb::Str(DesignControl.CaseXPlus));
    Line("Ｙ方向水平荷重時応力解析結果データ  : 解析ケース" + vb::Str(DesignControl.CaseYPlus));
    Line();
    lineCount += 3;
  } else if (layout == 3) {
    Line("Ｘ方向正載荷時短期応力解析結果データ: 解析ケース" + vb::Str(DesignControl.CaseXPlus));
    Line("Ｘ方向負載荷時短期応力解析結果データ: 解析ケース" + vb::Str(DesignControl.CaseXMinus));
    Line("Ｙ方向正載荷時短期応力解析結果データ: 解析ケース" + vb::Str(DesignControl.CaseYPlus));
    Line("Ｙ方向負載荷時短期応力解析結果データ: 解析ケース" + vb::Str(DesignControl.CaseYMinus));
    Line();
    lineCount += 5;
  }
}

int32_t ListingPageLength() {
  return DesignControl.ListingLinesPerPage == 0 ? 130 : DesignControl.ListingLinesPerPage;
}

void RcBeamListingHeader(int32_t pageLength, int32_t& lineCount, int32_t layout) {
  for (int i = 0; i < 4; ++i) Line();
  Line("          ＲＣ梁の断面算定");
  Line();
  Line("応力解析入力データ    " + model::DataFilePath);
  // Four blank lines, the title, a blank and the data path make 7; the eighth is the long-term
  // case line that ListingCaseLines prints without counting.
  lineCount = 8;
  ListingCaseLines(layout, lineCount);
  Line("断面算定用入力断面");
  Line();
  Line(ListingBarCountHeading("   Type   Ｂ   Ｄ   dt   ｺﾝｸﾘｰﾄ       主筋       剪断補強筋      スラブ筋"));
  Line(ListingBarCountHeading("          mm   mm   mm  種別   Fc  種 径 NU NB  種 径 本 ﾋﾟｯﾁ  種   AU   AB"));
  lineCount += 4;
  const int32_t sections =
      EachDesignSection(KindRcBeam, [](const DesignSectionRecord& r) { Line(RcSectionListingStart(r) + RcBeamBarCells(r)); });
  ListingSectionTableEnd("    鉄筋種別 1=SR235, 2=SR295, 3=SDR235, 4=SD295, 5=SD345, 6=SD390", sections, pageLength,
                         lineCount);
}

// Closes the table and turns the running count into a position on the page. Up to two blank lines
// follow if the page has room. With 130 lines to a page, 128 used after the legend become 130 and
// then 0, a new page; a table that ends at 135 leaves 5. A page length of 0 must not enter the
// last loop, which would never end.
void ListingSectionTableEnd(const std::string& legend, int32_t sections, int32_t pageLength, int32_t& lineCount) {
  Line();
  Line(legend);
  lineCount += sections + 2;
  if (lineCount + 2 <= pageLength) {
    Line();
    Line();
    lineCount += 2;
  } else if (lineCount + 1 <= pageLength) {
    Line();
    lineCount += 1;
  }
  while (pageLength > 0 && lineCount >= pageLength) lineCount -= pageLength;
}

// The page change is made with blank lines, not a form feed: with 120 of 130 lines used it prints
// 10. On a full page it prints none and just starts the count again.
void ListingPageFill(int32_t pageLength, int32_t& lineCount) {
  for (int32_t i = lineCount + 1; i <= pageLength; ++i) Line();
  lineCount = 0;
}

void ListingMemberEnd(int32_t pageLength, int32_t& lineCount) {
  // On a full page the separating blank is dropped, so the next page does not begin with it.
  if (lineCount + 1 <= pageLength) {
    Line();
    lineCount += 1;
  }
}

// Visits the working sections in table order, starting at index 1, and returns how many were
// written, which the caller needs for its line count. The callback should print one line for each
// section.
int32_t EachDesignSection(DesignKindCode kind, const std::function<void(const DesignSectionRecord&)>& write) {
  int32_t sections = 0;
  for (int32_t i = 1; i <= DesignControl.DesignSectionCount && i < static_cast<int32_t>(WorkDesignSections.size());
       ++i) {
    const DesignSectionRecord& r = WorkDesignSections[static_cast<std::size_t>(i)];
    if (r.MemberKind != kind) continue;
    ++sections;
    write(r);
  }
  return sections;
}

// Prints four cells to a line, so 10 cells give lines of 4, 4 and 2 below the heading. With no
// cells even the heading is left out. The heading shows four captions however few cells follow.
void ListingShortTableWrite(const std::string& headingCell, const std::vector<std::string>& cells,
                            int32_t pageLength, int32_t& lineCount) {
  if (cells.empty()) return;
  std::string heading;
  for (int i = 0; i < 4; ++i) heading += ListingShortHeading(headingCell);
  Line(heading);
  ++lineCount;
  std::string line;
  int inLine = 0;
  for (const std::string& cell : cells) {
    if (inLine == 0) {
      ++lineCount;
      if (lineCount > pageLength) lineCount -= pageLength;
    }
    line += cell;
    if (++inLine == 4) {
      Line(line);
      line.clear();
      inLine = 0;
    }
  }
  if (inLine != 0) Line(line);
}

void RcBeamColumnHeadings(int32_t& lineCount, int32_t pageLength) {
  // A page length of 0 stands for no paging: the headings are printed where the listing stands and
  // the count runs on.
  if (pageLength != 0) ListingPageFill(pageLength, lineCount);
  const std::string F = ListingForceCaption(), Mu = ListingMomentCaption();
  std::string first = std::string(" No.   Node") + "   " + " LS" + "      BM" + "      SF" + "      Qs" + "    pt" +
                      "  gam" + "     at" + " nU" + " nB" + "  α " + "  αbjfs" + "    pw" + " ﾋﾟｯﾁ" + "  Ta.U" +
                      "  Ta.B";
  if (DesignControl.DesignMethod == 1) {
    first += "    RM    RS";
  } else if (IsGiven(MemberAngleLimit)) {
    first += "     RH";
  }
  Line(ListingNumberHeading(first));
  Line(ListingUnitHeading("       Type      " + Mu + F + F + "   (%)" + "     " + "  (cm2)" + "   " + "   " + "     " + F +
       "   (%)" + " (mm)"));
  lineCount += 2;
}

// The one place that decides which rows a member has; counting and printing both walk through it
// and so stay in step. A position whose entry is 0 is skipped, and the centre has the long-term
// row alone. With all five positions, layout 2 gives 4 x 7 + 1 = 29 rows and layout 3, without the
// X and Y rows, 4 x 5 + 1 = 21. Other layouts visit all seven combinations too, because a row left
// out may still have a margin to print.
void EachBeamListingRow(int32_t layout, const std::array<int32_t, 6>& positionRows, int lastPosition,
                        const std::function<void(int p, int c)>& row) {
  for (int p = 1; p <= lastPosition; ++p) {
    if (positionRows[static_cast<std::size_t>(p)] == 0) continue;
    for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
      if (layout == 3 && (c == CombinationX || c == CombinationY)) continue;
      row(p, c);
    }
  }
}

bool ListingRowPrinted(int32_t layout, int c) { return c == CombinationL || layout == 2 || layout == 3; }

namespace {

// The row's start ends with a blank and the two-character combination label.
std::string ListingMarginOnly(const std::string& rowStart) {
  // Cuts off the three label characters, then the blanks at the end. For a margin of blanks the
  // search finds nothing, and its result plus one wraps to 0, so the whole text is erased.
  std::string margin = rowStart.substr(0, rowStart.size() >= 3 ? rowStart.size() - 3 : 0);
  margin.erase(margin.find_last_not_of(' ') + 1);
  return margin;
}

// What a row left out would carry in its margin (the position's symbol, a
// distance, a length) goes on a line of its own, in its column, so that the
// labels of a position stay with it; nothing for a blank margin.
void ListingMarginWrite(const std::string& rowStart) {
  const std::string margin = ListingMarginOnly(rowStart);
  if (!margin.empty()) Line(margin);
}

}  // namespace

// True means that the row is finished and the caller must add nothing: either its margin was
// written alone, or the combination was not formed and a note took the place of the values.
// ListingRowLineCount has to give the same number of lines for each case.
bool ListingRowWithoutValues(int32_t layout, int c, const std::string& rowStart) {
  if (!ListingRowPrinted(layout, c)) {
    ListingMarginWrite(rowStart);
  } else if (!CombinationFormed(c)) {
    Line(rowStart + CombinationNotFormedNote);
  } else {
    return false;
  }
  return true;
}

// The row start is passed as a function because it is needed just for rows left out; a printed row
// is one line whatever its margin holds.
int32_t ListingRowLineCount(int32_t layout, int c, const std::function<std::string()>& rowStart) {
  if (ListingRowPrinted(layout, c)) return 1;
  return ListingMarginOnly(rowStart()).empty() ? 0 : 1;
}

int32_t ListingRowLines(const std::array<int32_t, 6>& positionRows, int32_t layout,
                        const std::function<std::string(int p, int c)>& rowStart, int lastPosition) {
  int32_t lines = 0;
  EachBeamListingRow(layout, positionRows, lastPosition, [&](int p, int c) {
    lines += ListingRowLineCount(layout, c, [&] { return rowStart(p, c); });
  });
  return lines;
}

// Builds the start of a long-term row. Each branch gives the same width, 4 + 7 + 3 = 14 columns,
// or 6 + 8 + 3 = 17 with wide numbers, so the values line up at every position. When the first end
// is left out, the number moves to the next position that has rows.
std::string ListingPositionStart(int p, const std::string& number, int32_t nodeI, int32_t nodeJ,
                                 std::string centreSymbol, const std::array<int32_t, 6>& positionRows) {
  // The member number goes on the first position written.
  const auto noneBefore = [&](int position) {
    for (int q = 1; q < position; ++q)
      if (positionRows[static_cast<std::size_t>(q)] != 0) return false;
    return true;
  };
  const auto mark = [&]() -> std::string {
    switch (p) {
      case 1:
        return number + ListingNodeCell(nodeI) + " 始";
      case 2:
      case 4:
        return (noneBefore(p) ? number : ListingMemberCellBlank()) + Blanks(7) + Blanks(wideNumberCells ? 1 : 0) +
               (p == 2 ? " IJ" : " JJ");
      case 3:
        return (noneBefore(3) ? number : ListingMemberCellBlank()) + Blanks(wideNumberCells ? 1 : 0) +
               model::FixedWidthTextMake(centreSymbol, 7) + " 中";
      default:
        return (noneBefore(5) ? number : ListingMemberCellBlank()) + ListingNodeCell(nodeJ) + " 終";
    }
  };
  return mark() + ListingMarginBlanks();
}

// Spreads a position's extra details over the rows below its long-term row: the symbol on X+, the
// distance on X-, and the member's length on Y+ of the first position. None of them is put on the
// X or Y row, so layout 3, which skips those, loses nothing. Each variant is 14 characters wide
// plus the margin's extra.
std::string BeamCombinationStart(int c, int p, model::FrameMemberRecord& member,
                                 const PositionOffsetTable& positionOffsets) {
  static const char* const CombinationLabels[] = {"", "L ", "X ", "X+", "X-", "Y ", "Y+", "Y-"};
  const std::size_t pp = static_cast<std::size_t>(p);
  std::string line;
  if (c == CombinationXPlus) {
    line = Blanks(4) + model::FixedWidthTextMake(member.PositionSymbol[pp], 7) + Blanks(3) + ListingMarginBlanks();
  } else if (c == CombinationXMinus) {
    double x = positionOffsets[1][2][pp];
    // The joint positions are held in model units and converted here, while the offsets used for
    // the ends are already in mm.
    if (p == 2) x = model::CoordToMm * vb::Val(member.JointPosition[1]);
    if (p == 4) x = model::CoordToMm * vb::Val(member.JointPosition[2]);
    line = "    Lf=" + ListingMarginLength(x, "###0") + "   ";
  } else if (c == CombinationYPlus && p == 1) {
    line = "    L=" + ListingMarginLength(model::CoordToMm * member.Length, "####0") + "   ";
  } else {
    line = Blanks(14) + ListingMarginBlanks();
  }
  return ListingLeadBlanks() + line + " " + CombinationLabels[c];
}

// The order must stay that of the headings in RcBeamColumnHeadings, from pt to the stirrup pitch.
std::string BeamBarColumns(const DesignPositionResult& r) {
  // pt, gam, at and the two counts follow each other without a blank.
  return model::FittedFormatRightApart(r.ResultValue6, "#0.000") + model::FittedFormatRightApart(r.ResultValue7, "#0.00") +
         model::FittedFormatRightApart(r.ResultValue8, "###0.00") + model::FittedFormatRightApart(r.ResultCount1, "##0") +
         model::FittedFormatRightApart(r.ResultCount2, "##0") + " " + model::FittedFormatRight(r.ResultValue9, "0.00") +
         " " + model::MagnitudeFormatRight(r.ResultValue10) + " " + model::FittedFormatRight(r.ResultValue11, "#0.00") +
         " " + model::FittedFormatRight(r.ResultCount4, "###0");
}

// Writes the part of the rows that does not depend on the kind of beam and hands the line to the
// callback for the rest. The callback is reached just for rows with a valid result and must print
// the line itself, exactly once, or the count made beforehand no longer holds.
void BeamListingLines(int32_t layout, int32_t memberNo, const ForceTable& endForces, const ForceTable& endMoments,
                      const PositionOffsetTable& positionOffsets,
                      const std::array<int32_t, 6>& positionRows,
                      const std::function<void(std::string& line, int p, int c, const DesignPositionResult& r)>& rest) {
  const std::size_t m = static_cast<std::size_t>(model::MemberIndexByNumber.at(static_cast<std::size_t>(memberNo)));
  model::FrameMemberRecord& member = model::FrameMemberTable.at(m);
  const std::string number = ListingMemberCell(memberNo);
  EachBeamListingRow(layout, positionRows, 5, [&](int p, int c) {
    const std::size_t pp = static_cast<std::size_t>(p), cc = static_cast<std::size_t>(c);
    std::string line;
    if (c == CombinationL) {
      line = ListingPositionStart(p, number, model::MemberNodeI.at(m), model::MemberNodeJ.at(m),
                                  member.DesignSymbolCentre(), positionRows) +
             " L ";
    } else {
      line = BeamCombinationStart(c, p, member, positionOffsets);
    }
    if (ListingRowWithoutValues(layout, c, line)) return;
    line += " " + model::MagnitudeFormatRight(endMoments[1][cc][pp]);
    // No shear is shown at the centre; 8 blanks keep the next columns in place.
    line += p == 3 ? " " + Blanks(7) : " " + model::MagnitudeFormatRight(endForces[2][cc][pp]);
    if (c == CombinationX || c == CombinationY) {
      Line(line);
      return;
    }
    const DesignPositionResult& r = DesignPositionResults[1][cc][pp];
    // A result with its flag set has no values to list, so its note follows the moment and shear,
    // still on one line.
    if (r.ResultFlag != 0) {
      Line(line + r.ResultNote);
      return;
    }
    rest(line, p, c, r);
  });
}

// Gives the row starts for counting alone. The long-term row is printed in every layout, so its
// margin is never looked at and the bare label will do. The returned function holds references, so
// the offsets table must outlive it.
std::function<std::string(int, int)> BeamRowStarts(int32_t memberNo,
                                                   const PositionOffsetTable& positionOffsets) {
  model::FrameMemberRecord& member = model::FrameMemberTable.at(
      static_cast<std::size_t>(model::MemberIndexByNumber.at(static_cast<std::size_t>(memberNo))));
  return [&member, &positionOffsets](int p, int c) {
    return c == CombinationL ? std::string(" L ") : BeamCombinationStart(c, p, member, positionOffsets);
  };
}

void RcBeamListingRows(int32_t layout, int32_t memberNo, int32_t pageLength, int32_t& lineCount,
                       const ForceTable& endForces, const ForceTable& endMoments, const ForceTable& designShears,
                       const PositionOffsetTable& positionOffsets,
                       const std::array<int32_t, 6>& positionRows) {
  // The rows are counted before printing so that a member is not split between pages. With 110 of
  // 130 lines used and 29 rows to come, 139 is too many: 20 blank lines and the two headings are
  // printed, and the count goes on from 2 to 31.
  const int32_t rows = ListingRowLines(positionRows, layout, BeamRowStarts(memberNo, positionOffsets));
  if (lineCount + rows > pageLength) RcBeamColumnHeadings(lineCount, pageLength);
  lineCount += rows;

  const bool checkMode = DesignControl.DesignMethod == 1;
  BeamListingLines(layout, memberNo, endForces, endMoments, positionOffsets, positionRows,
                   [&](std::string& line, int p, int c, const DesignPositionResult& r) {
                     const std::size_t pp = static_cast<std::size_t>(p), cc = static_cast<std::size_t>(c);
                     // The long-term row has no design shear, so its column stays blank.
                     line += c == CombinationL ? Blanks(8)
                                               : " " + model::MagnitudeFormatRight(designShears[2][cc][pp]);
                     line += BeamBarColumns(r);
                     if (p != 3) {
                       line += " " + model::FittedFormatRight(r.ResultValue12, "#0.00") + " " +
                               model::FittedFormatRight(r.ResultValue13, "#0.00");
                     } else {
                       // The two bond columns are blank at the centre, but their width is kept for
                       // the check ratios that may follow.
                       line += " " + Blanks(5) + " " + Blanks(5);
                     }
                     if (checkMode) {
                       line += " " + model::FittedFormatRight(r.BendingCheckRatio, "#0.00");
                       // The centre's stirrups are checked (against the least ratio)
                       // and counted as every position's: listed as theirs.
                       line += " " + model::FittedFormatRight(r.ShearCheckRatio, "#0.00");
                     }
                     Line(line);
                   });
  ListingMemberEnd(pageLength, lineCount);
}

}  // namespace zelk::design

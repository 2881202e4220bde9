/*
 * Prints the design listing of steel beams, steel columns and truss members: a header with
 * formulas and section table, column headings, the rows of each member and a short table of
 * largest ratios. Nothing is designed here; rows read the force tables and slot 1 of
 * DesignPositionResults, while the short table reads the ratios kept in the member and truss
 * records, so both must be filled first. A negative member number means a truss member throughout,
 * and SteelListedMemberOf resolves it once for the rows. The caller's lineCount passes through the
 * printing functions and decides when a new page with headings starts.
 */
#include "design/members/SteelListing.h"

#include <cmath>
#include <string>

#include "design/CheckRatios.h"
#include "design/SectionReading.h"
#include "design/SteelSections.h"
#include "design/members/RcBeamListing.h"
#include "design/members/SrcBeamListing.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr int ListingChannel = 1;

void Line(std::string_view text = {}) { vb::PrintLine(ListingChannel, text); }

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Whether working row `row` is a section flagged as a tension member.
bool TensionMemberRow(int32_t row) {
  // The order of the tests matters: zero and negative rows are turned away before the cast to an
  // unsigned index, and the size is checked before the table is read. A position without a valid
  // row so counts as no tension member.
  return row > 0 && static_cast<std::size_t>(row) < WorkDesignSections.size() &&
         WorkDesignSections[static_cast<std::size_t>(row)].TensionMember == 1;
}

std::string SectionTableLine(const DesignSectionRecord& r) {
  std::string line = SectionTableSymbol(r.Symbol, false);
  line += ListingGradeCell(r.FlangeSteelGrade);
  line += ListingGradeCell(r.WebSteelGrade);
  // A steel member's shape is one of the dimensioned ones or given
  // directly; any other code shows no mark.
  const model::SectionShape shape = SteelShapeMeasured(r.ShapeX);
  line += " ";
  if (shape == model::SectionShape::Direct || model::IsDimensionedShape(shape)) line += SteelShapeMark(r.ShapeX);
  line += " " + model::FittedFormatRight(vb::Val(r.ShapeXH), "####0.0");
  line += " " + model::FittedFormatRight(vb::Val(r.ShapeXB), "####0.0");
  line += " " + model::FittedFormatRight(vb::Val(r.ShapeXT1), "##0.0");
  line += " " + model::FittedFormatRight(vb::Val(r.ShapeXT2), "##0.0");
  // The stored texts are in mm2 and mm3 and the headings in cm2 and cm3, so areas are divided by
  // 100 and section moduli by 1000: an area of "6353" prints as 63.53.
  line += " " + model::FittedFormatRight(vb::Val(r.DirectA) / 100, "###0.00");
  line += " " + model::FittedFormatRight(vb::Val(r.DirectZX) / 1000, "#####0.0");
  line += " " + model::FittedFormatRight(vb::Val(r.DirectZY) / 1000, "#####0.0");
  line += " " + model::FittedFormatRight(vb::Val(r.DirectAWX) / 100, "###0.00");
  line += " " + model::FittedFormatRight(vb::Val(r.DirectAWY) / 100, "###0.00");
  const double iX = vb::Val(r.LateralRadiusX), iY = vb::Val(r.LateralRadiusY);
  // One column serves both directions, so the larger of the two radii is shown, turned from mm to
  // cm: 52 and 38 print as 5.20.
  line += " " + model::FittedFormatRight((iX >= iY ? iX : iY) / 10, "##0.00");
  if (r.WidthThicknessNG == 1) line += "  幅厚比の規定を満足していません";
  return line;
}

}  // namespace

void SteelListingHeader(DesignKindCode kind, int32_t pageLength, int32_t& lineCount, int32_t layout) {
  for (int i = 0; i < 4; ++i) Line();
  Line(kind == KindSteelBeam ? "        鉄骨梁部材の断面算定" : "        鉄骨柱部材の断面算定");
  Line();
  Line("断面算定方法");
  // Four blank lines, the title, a blank and the method heading make 7. The count is set, not
  // added, so the caller's earlier value is dropped; each branch below then adds the formula lines
  // it prints.
  lineCount = 7;
  if (kind == KindSteelBeam) {
    Line(" 梁      RM=AF/(A*f) + BMX/(ZX*fbx) + BMY/(ZY*fby)");
    Line("         RS=MAX(SFX/AWX, SFY/AWY)/fs");
    lineCount += 2;
    if (IsGiven(DesignControl.SteelBeamAngleLimit)) {
      Line(MemberAngleLegend);
      ++lineCount;
    }
  } else {
    Line(" 柱:一般 RM=AF/(A*f) + BMX/(ZX*fb) + BMY/(ZY*fb)");
    Line("         RS=MAX(RSX, RSY)");
    Line("         RSX=SQR{(AF/A + BMX/ZX + BMY/ZY)^2+3*(SFX/AWX)^2}/ft");
    Line("         RSY=SQR{(AF/A + BMX/ZX + BMY/ZY)^2+3*(SFY/AWY)^2}/ft");
    Line("    鋼管 RM=AF/(A*f) + SQR(BMX^2 + BMY^2)/(Z*fb)");
    Line("         RS=SQR{(AF/A + SQR(BMX^2 + BMY^2)/Z)^2 +3*(2*SQR(SFX^2 + SFY^2)/A)^2}/ft");
    lineCount += 6;
  }
  Line();
  Line("応力解析入力データ    " + model::DataFilePath);
  lineCount += 3;
  ListingCaseLines(layout, lineCount);
  Line("断面算定用入力断面");
  {
    Line(std::string("   Type") + ListingGradeHeading(" F種") + ListingGradeHeading(" W種") + " 形" + "      H " + "      B " + "   t1 " + "   t2 " + "      A " +
         "      ZX " + "      ZY " + "    AWX " + "    AWY" + "    ilb");
    Line(std::string("       ") + ListingGradeUnitBlanks() + "   " + "    " + "    " + "    (mm)" + "    (mm)" + "  (mm)" + "  (mm)" +
         "   (cm2)" + "    (cm3)" + "    (cm3)" + "   (cm2)" + "   (cm2)" + "   (cm)");
  }
  lineCount += 3;
  const int32_t sections =
      EachDesignSection(kind, [](const DesignSectionRecord& r) { Line(SectionTableLine(r)); });
  ListingSectionTableEnd("    鉄骨種別 1=SS400, 2=SN400A, 3=SN400BC, 4=SM490, 5=SN490, 6=SM520", sections, pageLength,
                         lineCount);
}

void SteelColumnHeadings(DesignKindCode kind, int32_t& lineCount, int32_t fill) {
  const std::string F = ListingForceCaption(), M = ListingMomentCaption();
  // The fill comes before the headings so that they open the new page; a fill of 0 prints them
  // where the listing stands.
  if (fill != 0) ListingPageFill(fill, lineCount);
  std::string first = std::string(" No.   Node") + "   " + " LS";
  std::string second = std::string("       Type  ") + "  " + "  ";
  // A beam carries the forces a column does: both moments, both shears and
  // its axial force.
  first += std::string("      AF") + "     BMX" + "     BMY" + "     SFX" + "     SFY" + "     C" + "   fbx" + "   fby" +
           "    RM" + "    RS";
  if (kind == KindSteelBeam && IsGiven(DesignControl.SteelBeamAngleLimit)) first += "     RH";
  second += F + M + M + F + F;
  Line(ListingNumberHeading(first));
  Line(ListingUnitHeading(second));
  lineCount += 2;
}

// Turns a signed number into a table row: -12 is truss member 12, 12 is frame member 12. Only the
// pointer of the matching kind is assigned, so callers test truss before using either. The
// pointers lead into the model tables and last only as long as those are not resized. A number
// outside the index tables throws through at().
SteelListedMember SteelListedMemberOf(int32_t number) {
  SteelListedMember m;
  m.truss = number < 0;
  m.absolute = m.truss ? -number : number;
  if (m.truss) {
    m.row = static_cast<std::size_t>(model::TrussIndexByNumber.at(static_cast<std::size_t>(m.absolute)));
    m.trussRecord = &model::TrussTable.at(m.row);
  } else {
    m.row = static_cast<std::size_t>(model::MemberIndexByNumber.at(static_cast<std::size_t>(m.absolute)));
    m.member = &model::FrameMemberTable.at(m.row);
  }
  return m;
}

// Gives the left part of a row: the member's identity on the L row and, on the others, a symbol, a
// length or an allowable stress chosen by combination and position, followed by the combination's
// label. It has no side effects, which lets SteelListingRows call it once for counting and again
// for printing.
std::string SteelRowStart(bool beam, int c, int p, const std::string& numberText, const SteelListedMember& m,
                          const PositionOffsetTable& positionOffsets,
                          const std::array<int32_t, 6>& positionRows) {
  if (c == CombinationL) {
    return ListingPositionStart(p, numberText, m.truss ? m.trussRecord->NodeI : model::MemberNodeI.at(m.row),
                                m.truss ? 0 : model::MemberNodeJ.at(m.row),
                                m.truss ? std::string() : m.member->DesignSymbolCentre(), positionRows) +
           " L ";
  }
  // Indexed by the combination number, so the order must follow those numbers. The first entry is
  // a filler, and the L entry only keeps the places, since L rows have returned above.
  static const char* const CombinationLabels[] = {"", "L ", "X ", "X+", "X-", "Y ", "Y+", "Y-"};
  const std::size_t pp = static_cast<std::size_t>(p);
  const double checkLength = m.truss ? m.trussRecord->SteelCheckLength : m.member->SteelCheckLength;
  std::string line;
  if (c == CombinationXPlus) {
    std::string symbol = m.truss ? m.trussRecord->WorkingSymbol : m.member->PositionSymbol[pp];
    // The starts are built to 14 columns before the margin: 4 + 7 + 3 here, and 6 for a caption
    // such as "   Lk=", 5 for "####0" and 3 blanks elsewhere. A new kind of start must keep this
    // width or the force columns shift.
    line = Blanks(4) + model::FixedWidthTextMake(symbol, 7) + Blanks(3) + ListingMarginBlanks();
  } else if (c == CombinationXMinus && (p == 1 || p == 5)) {
    line = m.truss ? Blanks(14) + ListingMarginBlanks()
                   : "    Lf=" + ListingMarginLength(positionOffsets[1][2][pp], "###0") + Blanks(3);
  } else if (c == CombinationXMinus) {
    // Reached for the inner positions only, since the ends are taken by the branch before. A truss
    // member has position 1 alone, so it never gets here and member may be used without a test.
    // Position 2 takes joint 1 and the later ones joint 2.
    const double at = model::CoordToMm * vb::Val(m.member->JointPosition[p == 2 ? 1 : 2]);
    line = "    Lf=" + ListingMarginLength(at, "###0") + Blanks(3);
  } else if (c == CombinationYPlus && p == 1) {
    if (!beam) {
      // A column or truss member shows its length Lk whatever its value, while a beam shows Lb
      // only when it is above zero and otherwise leaves the place blank.
      line = "   Lk=" + ListingMarginLength(checkLength, "####0") + Blanks(3);
    } else {
      line = checkLength > 0 ? "   Lb=" + ListingMarginLength(checkLength, "####0") + Blanks(3)
                             : Blanks(14) + ListingMarginBlanks();
    }
  } else if (c == CombinationYPlus && p == 5) {
    line = "    L=" + ListingMarginLength(model::CoordToMm * m.member->Length, "####0") + Blanks(3);
  } else if (c == CombinationYMinus && p == 1 && !beam && TensionMemberRow(positionRows[1])) {
    // A tension member carries no compression: its allowable is the
    // long-term one in tension, named so.
    const double ft = SteelPartStrength(WorkDesignSections.at(static_cast<std::size_t>(positionRows[1])),
                                        SteelPart::Flange, 1, 1);
    // Both patterns are 5 columns wide: "##0.0" has room for three digits before the point, so
    // from 1000 on the decimal is given up. 156 prints as 156.0 and 1600 without a decimal.
    line = "  ftL=" + ListingMarginLength(ft, ft >= 1000 ? "####0" : "##0.0") + Blanks(3);
  } else if (c == CombinationYMinus && p == 1 && !beam) {
    // The long-term allowable stress is the member's, whichever combination
    // was checked: the long-term one when it is formed.
    const DesignPositionResult& longTerm =
        DesignPositionResults[1][CombinationFormed(CombinationL) ? CombinationL : CombinationXPlus][1];
    line = "  fcL=" + ListingMarginLength(longTerm.ResultValue1, longTerm.ResultValue2 >= 1000 ? "####0" : "##0.0") +
           Blanks(3);
  } else {
    line = Blanks(14) + ListingMarginBlanks();
  }
  return ListingLeadBlanks() + line + " " + CombinationLabels[c];
}

void SteelListingRows(DesignKindCode kind, int32_t layout, int32_t number, int32_t pageLength, int32_t& lineCount,
                      const ForceTable& endForces, const ForceTable& endMoments,
                      const PositionOffsetTable& positionOffsets,
                      const std::array<int32_t, 6>& positionRows, double memberAngle) {
  const SteelListedMember listed = SteelListedMemberOf(number);
  const bool truss = listed.truss;
  const int lastPosition = truss ? 1 : 5;
  const std::string numberText = ListingMemberCell(listed.absolute);
  // The same function serves the line count and the printing, so both work from identical row
  // starts; a separate text for either could make the page break disagree with the rows written.
  const auto rowStart = [&](int p, int c) {
    return SteelRowStart(kind == KindSteelBeam, c, p, numberText, listed, positionOffsets, positionRows);
  };
  const int32_t needed = ListingRowLines(positionRows, layout, rowStart, lastPosition);
  if (lineCount + needed > pageLength) SteelColumnHeadings(kind, lineCount, pageLength);
  lineCount += needed;

  EachBeamListingRow(layout, positionRows, lastPosition, [&](int p, int c) {
    const std::size_t pp = static_cast<std::size_t>(p), cc = static_cast<std::size_t>(c);
    std::string line = rowStart(p, c);
    if (ListingRowWithoutValues(layout, c, line)) return;
    line += " " + model::MagnitudeFormatRight(endForces[0][cc][pp]);
    line += " " + model::MagnitudeFormatRight(endMoments[1][cc][pp]);
    line += " " + model::MagnitudeFormatRight(endMoments[2][cc][pp]);
    line += " " + model::MagnitudeFormatRight(endForces[1][cc][pp]);
    line += " " + model::MagnitudeFormatRight(endForces[2][cc][pp]);
    // The plain X and Y rows list forces only. They end here, before any result is read, and take
    // no part in the ratio ranking.
    if (c == CombinationX || c == CombinationY) {
      Line(line);
      return;
    }
    // Slot 1 holds the one result of the position; unlike the SRC columns, the two directions
    // share a row and a result.
    const DesignPositionResult& r = DesignPositionResults[1][cc][pp];
    line += " " + model::FittedFormatRight(r.ResultValue15, "0.000");
    line += " " + model::FittedFormatRight(r.ResultValue3, "##0.0");
    line += " " + model::FittedFormatRight(r.ResultValue4, "##0.0");
    // A position that could not be checked shows its note in place of both ratios, and the same
    // flag later keeps its ratios out of RatioRankPrint.
    if (r.ResultFlag != 0) {
      line += r.ResultNote;
    } else {
      line += " " + model::FittedFormatRight(r.BendingCheckRatio, "#0.00");
      // The centre of a member and a truss member have no shear ratio to show. Six blanks replace
      // the cell, one for the separator and five for "#0.00", so that what follows stays in its
      // column.
      line += p == 3 || truss ? Blanks(6) : " " + model::FittedFormatRight(r.ShearCheckRatio, "#0.00");
    }
    // The angle belongs to the whole member, so it is printed once, on the L row of position 1.
    // memberAngle is the denominator, which makes a smaller number the larger deformation: with a
    // limit of 300, 250 is starred, while 300 is not. Values from 9999 up are cut to 1/9999, and 0
    // prints nothing.
    if (kind == KindSteelBeam && p == 1 && c == CombinationL && IsGiven(MemberAngleLimit)) {
      if (memberAngle >= 9999) {
        line += " 1/9999";
      } else if (memberAngle != 0) {
        line += " 1/" + model::FormatRight(memberAngle, "###0");
      }
      if (memberAngle > 0 && memberAngle < MemberAngleLimit) line += " *";
    }
    vb::PrintText(ListingChannel, line);
    int32_t rank = 0;
    if (r.ResultFlag != 0) {
      NotCheckedRowEnd();
    } else {
      // number keeps its sign, so a truss member and a frame member of the same number stay apart.
      // rank starts at 0 for each row and is not read after the call.
      RatioRankPrint(number, r.BendingCheckRatio, r.ShearCheckRatio, rank);
    }
  });
  ListingMemberEnd(pageLength, lineCount);
}

void SteelShortTableWrite(const std::vector<int32_t>& numbers, int32_t pageLength, int32_t& lineCount) {
  std::vector<std::string> cells;
  for (int32_t number : numbers) {
    std::string cell = ListingShortNumberCell(number);
    if (number < 0) {
      const model::TrussRecord& t =
          model::TrussTable.at(static_cast<std::size_t>(model::TrussIndexByNumber.at(static_cast<std::size_t>(-number))));
      // A truss member has no shear ratio here; the six blanks hold the RS column so that its cell
      // stays as wide as that of a frame member.
      cell += ListingShortRatioCell(t.CheckRatios.Max.M.Written()) + Blanks(6);
    } else {
      const model::FrameMemberRecord& m =
          model::FrameMemberTable.at(static_cast<std::size_t>(model::MemberIndexByNumber.at(static_cast<std::size_t>(number))));
      cell += ListingShortRatioCell(m.CheckRatios.Max.M.Written()) +
              ListingShortRatioCell(m.CheckRatios.Max.Q.Written());
    }
    cells.push_back(cell);
  }
  ListingShortTableWrite(std::string("     No") + "    RM" + "    RS", cells, pageLength, lineCount);
}

}  // namespace zelk::design

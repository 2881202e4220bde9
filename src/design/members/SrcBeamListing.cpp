/*
 * Prints the SRC beam block on the listing channel: the title with the RC and steel section
 * tables, the page headings, and each member's rows. The caller's `lineCount` is the state that
 * ties the parts together: printing does not advance it by itself, so each part adds the lines it
 * wrote, and the rows compare it with the page length before they start. The rows read
 * `SrcShares`, which has to hold the shares of the member being listed.
 * `DesignControl.DesignMethod` 1 widens the headings and the rows alike by two ratio columns, so
 * both have to change together.
 */
#include "design/members/SrcBeamListing.h"

#include <cstdlib>
#include <string>

#include "design/SectionReading.h"
#include "design/ShearBounds.h"
#include "design/members/DesignedMembers.h"
#include "design/members/RcBeamListing.h"
#include "design/members/SrcBeam.h"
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

// Nothing here opens the channel: it has to be open before the first line is printed.
constexpr int ListingChannel = 1;

// Leaves `lineCount` alone, so a line added anywhere needs its own step in the count; without text
// it prints a blank line.
void Line(std::string_view text = {}) { vb::PrintLine(ListingChannel, text); }

// `n` must not be negative: the cast to an unsigned size would turn it into a huge length.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string RcPartLine(const DesignSectionRecord& r) {
  return ListingTypeCell(r.Symbol) + RcOutlineCells(r) + " " + model::FittedFormatRight(vb::Val(r.BPrimeX), "###0.0") +
         RcMaterialCells(r) + RcBeamBarCells(r);
}

std::string SteelPartLine(const DesignSectionRecord& r) {
  std::string line = ListingTypeCell(r.Symbol) + " " + SteelShapeMark(r.ShapeX);
  line += ListingGradeCell(r.FlangeSteelGrade) + ListingGradeCell(r.WebSteelGrade);
  line += " " + model::FittedFormatRight(vb::Val(r.ShapeXH), "####0.0") + " " + model::FittedFormatRight(vb::Val(r.ShapeXB), "####0.0");
  line += " " + model::FittedFormatRight(vb::Val(r.ShapeXT1), "##0.0") + " " + model::FittedFormatRight(vb::Val(r.ShapeXT2), "##0.0");
  // The record holds mm2 and mm3 while the heading gives cm2 and cm3: an area of 8412 is listed as
  // 84.12, a section modulus of 1360000 as 1360.0.
  line += " " + model::FittedFormatRight(vb::Val(r.DirectA) / 100, "###0.00") + " " +
          model::FittedFormatRight(vb::Val(r.DirectZX) / 1000, "#####0.0") + " " +
          model::FittedFormatRight(vb::Val(r.DirectAWY) / 100, "###0.00");
  return line;
}

}  // namespace

std::string ListingTypeCell(const std::string& symbol) { return SectionTableSymbol(symbol, true); }

std::string StirrupPitchCell(const DesignPositionResult& r, int32_t term) {
  // `ResultValue11` is in percent and the bound a plain ratio, so 1.5 is compared as 0.015. Term 0
  // skips the bound and gives the pitch itself. The dash is padded to the same 5 places as a
  // pitch, which keeps the columns after it in line.
  if (term != 0 && r.ResultValue11 / 100 > HoopRatioMost(term)) return " " + Blanks(3) + "-";
  return " " + model::FittedFormatRight(r.ResultCount4, "###0");
}

std::string ShapeNames(int32_t code) {
  using model::SectionShape;
  switch (model::ShapeOf(code)) {
    case SectionShape::Rectangle: return "■";
    case SectionShape::Circle: return "●";
    case SectionShape::Pipe: return "○";
    case SectionShape::Box: return "□";
    case SectionShape::StrongH: return "sH";
    case SectionShape::WeakH: return "wH";
    case SectionShape::Channel: return "溝";
    case SectionShape::Angle: return "Ｌ";
    case SectionShape::SecondH: return "HsH";
    case SectionShape::SecondTeeOnStrongH: return "TsH";
    case SectionShape::SecondTeeOnWeakH: return "TwH";
    default: return "";
  }
}

std::string SteelShapeMark(int32_t code) {
  const model::SectionShape shape = SteelShapeMeasured(code);
  // A directly given section is caught first, as `ShapeNames` has no mark for it and would leave
  // the cell empty. Other shapes go back through their code because `ShapeNames` takes codes.
  return shape == model::SectionShape::Direct ? std::string("直") : ShapeNames(model::ShapeCode(shape));
}

void SrcBeamListingHeader(int32_t pageLength, int32_t& lineCount, int32_t layout) {
  for (int i = 0; i < 4; ++i) Line();
  Line("          ＳＲＣ梁の断面算定");
  Line();
  Line();
  Line("  (s) : 鉄骨分担応力");
  Line("  (r) : ＲＣ分担応力");
  Line("SF(s) : 負値の場合は剪断耐力比で応力分担");
  Line(" rQa0 : rQa0=min(rQa1min, rQa2min),   pwmin=0.001");
  Line("        rQa1min=b･rj(rα･fs+0.5･pwmin･wft), rQa2min=b･rj(2･b'/b･fs+pwmin･wft)");
  // Set, not added to: whatever the caller had counted is dropped here.
  lineCount = 15;
  if (IsGiven(MemberAngleLimit)) {
    Line(MemberAngleLegend);
    ++lineCount;
  }
  Line();
  Line("応力解析入力データ    " + model::DataFilePath);
  ListingCaseLines(layout, lineCount);
  Line("断面算定用入力断面（ＲＣ部分）");
  Line();
  Line(ListingBarCountHeading("   Type   Ｂ   Ｄ   dt     b'   ｺﾝｸﾘｰﾄ       主筋       剪断補強筋      スラブ筋"));
  Line(ListingBarCountHeading("          mm   mm   mm     mm  種別   Fc  種 径 NU NB  種 径 本 ﾋﾟｯﾁ  種   AU   AB"));
  lineCount += 4;
  // The number of rows printed is kept, since it is needed again for the steel table, which walks
  // the same kind of section.
  const int32_t sections = EachDesignSection(KindSrcBeam, [](const DesignSectionRecord& r) { Line(RcPartLine(r)); });
  Line();
  Line("    鉄筋種別 1=SR235, 2=SR295, 3=SDR235, 4=SD295, 5=SD345, 6=SD390");
  lineCount += sections + 2;
  Line();
  Line("断面算定用入力断面（Ｓ部分）");
  Line();
  Line(std::string("   Type") + " 形" + ListingGradeHeading(" F種") + ListingGradeHeading(" W種") + "      H " + "      B " + "   t1 " + "   t2 " + "      A " +
       "      ZX " + "    AWY");
  Line(std::string("       ") + ListingGradeUnitBlanks() + "   " + "    " + "    " + "    (mm)" + "    (mm)" + "  (mm)" + "  (mm)" + "   (cm2)" +
       "    (cm3)" + "   (cm2)");
  lineCount += 5;
  EachDesignSection(KindSrcBeam, [](const DesignSectionRecord& r) { Line(SteelPartLine(r)); });
  // The steel rows just printed are not in `lineCount` yet; their number goes along as `sections`.
  ListingSectionTableEnd("    鉄骨種別 1=SS400, 2=SN400A, 3=SN400BC, 4=SM490, 5=SN490, 6=SM520", sections, pageLength,
                         lineCount);
}

void SrcBeamPageHeading(int32_t& lineCount, int32_t pageLength) {
  if (pageLength != 0) ListingPageFill(pageLength, lineCount);
  const std::string F = ListingForceCaption(), M = ListingMomentCaption();
  std::string first = std::string(" No.   Node") + "   " + " LS" + "      BM" + "      SF" + "   BM(s)" + "   SF(s)" +
                      "   BM(r)" + "   SF(r)" + "    pt" + "  gam" + "     at" + " nU" + " nB" + "  rα" + "    rQa0" +
                      "    pw" + " ﾋﾟｯﾁ";
  // The ratio columns of check mode come before RH: with a member angle limit given as well, RH
  // gets no heading.
  if (DesignControl.DesignMethod == 1) {
    first += " RM(r) RS(r)";
  } else if (IsGiven(MemberAngleLimit)) {
    first += "     RH";
  }
  Line(ListingNumberHeading(first));
  Line(ListingUnitHeading("       Type      " + M + F + M + F + M + F + "   (%)" + "     " + "  (cm2)" + "   " + "   " + "     " + F +
       "   (%)" + " (mm)"));
  lineCount += 2;
}

void SrcBeamListingRows(int32_t layout, int32_t memberNo, int32_t pageLength, int32_t& lineCount,
                        const ForceTable& endForces, const ForceTable& endMoments, const ForceTable& /*designShears*/,
                        const PositionOffsetTable& positionOffsets,
                        const std::array<int32_t, 6>& positionRows) {
  const int32_t needed = ListingRowLines(positionRows, layout, BeamRowStarts(memberNo, positionOffsets));
  // A member that fills the page exactly stays on it: with 55 lines used, 5 needed and a length of
  // 60, no new page starts.
  if (lineCount + needed > pageLength) SrcBeamPageHeading(lineCount, pageLength);
  // Counted before printing, so `needed` has to agree with what `BeamListingLines` prints for the
  // same rows and layout.
  lineCount += needed;

  const bool checkMode = DesignControl.DesignMethod == 1;
  const SrcShareTables& shares = SrcShares;
  BeamListingLines(layout, memberNo, endForces, endMoments, positionOffsets, positionRows,
                   [&](std::string& line, int p, int c, const DesignPositionResult& r) {
                     const std::size_t pp = static_cast<std::size_t>(p), cc = static_cast<std::size_t>(c);
                     // Position 3 shows no shear shares; 8 blanks, the width of the SF(s) and
                     // SF(r) headings, hold the place.
                     const auto force = [&line, p](double value) {
                       line += p == 3 ? " " + Blanks(7) : " " + model::MagnitudeFormatRight(value);
                     };
                     line += " " + model::MagnitudeFormatRight(shares.SteelMomentShare[1][cc][pp]);
                     force(shares.SteelShearShare[2][cc][pp]);
                     line += " " + model::MagnitudeFormatRight(shares.RcMomentShare[1][cc][pp]);
                     force(shares.RcShearShare[2][cc][pp]);
                     // The last cell of the bars' columns is the pitch.
                     std::string bars = BeamBarColumns(r);
                     // Term 0 gives the plain pitch cell, never the dash, so its length is what is
                     // cut off the end. The bar columns must be at least that long, as the
                     // unsigned subtraction would otherwise wrap.
                     bars.resize(bars.size() - StirrupPitchCell(r, 0).size());
                     // The cell is written again with the combination's own term, because the
                     // bound that turns a pitch into a dash depends on it.
                     line += bars + StirrupPitchCell(r, TermOf(c));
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

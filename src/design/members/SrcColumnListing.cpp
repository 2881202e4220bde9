/*
 * Prints the design listing of SRC columns on the listing channel: title block and section tables
 * once, then column headings and each member's rows. It computes no design values. Sections come
 * from EachDesignSection, the steel and RC shares from SrcShares, and the checks from the position
 * results that ColumnListingLines hands to the row callback, so these must be filled before rows
 * are asked for. The caller's lineCount runs through every public function and decides the page
 * breaks, so any printed line added or removed must be matched in the count.
 * DesignControl.DesignMethod 1 widens headings and rows together.
 */
#include "design/members/SrcColumnListing.h"

#include <cstdlib>
#include <string>

#include "design/SectionReading.h"
#include "design/members/DesignedMembers.h"
#include "design/members/RcBeamListing.h"
#include "design/members/RcColumnListing.h"
#include "design/members/SrcBeam.h"
#include "design/members/SrcBeamListing.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/TextUtil.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr int ListingChannel = 1;

void Line(std::string_view text = {}) { vb::PrintLine(ListingChannel, text); }

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The leading blank makes a cell one column wider than its pattern: "###0.0" takes 7 columns and
// "##0.0" takes 6. The heading texts and the blank filler for an absent Y shape count on these
// widths.
std::string Cell(const std::string& text, const char* pattern) {
  return " " + model::FittedFormatRight(vb::Val(text), pattern);
}

// The cell order must follow the two heading lines of the RC table in SrcColumnListingHeader. A
// section with an invalid outline still gets its full row, with the message added at the end, so
// the row count stays the number of sections.
std::string RcPartLine(const DesignSectionRecord& r) {
  std::string line = ListingTypeCell(r.Symbol) + RcOutlineCells(r) + Cell(r.BPrimeX, "###0.0") +
                     Cell(r.BPrimeY, "###0.0") + RcMaterialCells(r);
  line += "  " + model::FormatRight(r.ShearBarGrade, "#0") + " " + model::FormatRight(r.ShearBarDiameter, "#0") +
          ListingBarCountCell(r.ShearBarCountX) + ListingBarCountCell(r.ShearBarCountY) +
          Cell(r.ShearBarPitch, "###0");
  if (!RcOutlineDefined(r)) line += "  断面形状の定義が不正です";
  return line;
}

std::string SteelPartLine(const DesignSectionRecord& r) {
  std::string line = ListingTypeCell(r.Symbol) + ListingGradeCell(r.FlangeSteelGrade) + ListingGradeCell(r.WebSteelGrade);
  line += "  " + SteelShapeMark(r.ShapeX);
  line += Cell(r.ShapeXH, "###0.0") + Cell(r.ShapeXB, "###0.0") + Cell(r.ShapeXT1, "##0.0") +
          Cell(r.ShapeXT2, "##0.0");
  // Only a shape that may stand second gets the Y cells. Otherwise 30 blanks take their place: 4
  // for the shape name, 7 + 7 for height and breadth and 6 + 6 for the thicknesses, so that A, ZX
  // and the rest stay under their headings.
  if (model::IsSecondShape(model::ShapeOf(r.ShapeY))) {
    line += " " + ShapeNames(r.ShapeY) + Cell(r.ShapeYH, "###0.0") + Cell(r.ShapeYB, "###0.0") +
            Cell(r.ShapeYT1, "##0.0") + Cell(r.ShapeYT2, "##0.0");
  } else {
    line += Blanks(4 + 7 + 7 + 6 + 6);
  }
  // The working values are in mm2 and mm3; the table shows cm2 and cm3.
  line += " " + model::FittedFormatRight(vb::Val(r.DirectA) / 100, "###0.00") + " " +
          model::FittedFormatRight(vb::Val(r.DirectZX) / 1000, "#####0.0") + " " +
          model::FittedFormatRight(vb::Val(r.DirectZY) / 1000, "#####0.0") + " " +
          model::FittedFormatRight(vb::Val(r.DirectAWX) / 100, "###0.00") + " " +
          model::FittedFormatRight(vb::Val(r.DirectAWY) / 100, "###0.00");
  return line;
}

}  // namespace

void SrcColumnListingHeader(int32_t pageLength, int32_t& lineCount, int32_t layout) {
  const std::string F = ListingForceCaption(), Mm = ListingMomentCaption();
  for (int i = 0; i < 4; ++i) Line();
  Line("        ＳＲＣ柱の断面算定");
  Line();
  Line("   AF : 軸力           " + F);
  Line("   BM : 曲げモーメント " + Mm);
  Line("   SF : 剪断力         " + F);
  const char* const legend[] = {
      "  (s) : 鉄骨分担応力",
      "  (r) : ＲＣ分担応力",
      "AF(s) : 全応力を鉄骨で処理できる場合、曲げ分以外での許容軸力を表す",
      "SF(s) : 負値の場合は剪断用鉄骨耐力の不足分を表す",
      "  fc' : fc' = fc(1-15spc)  N/mm2",
      "",
  };
  for (const char* line : legend) Line(line);
  ColumnBarLegendWrite();
  const char* const shearLegend[] = {
      " rQa0 : 長期 (1+β)rQAL の β",
      "        短期 rQa0=min(rQa1min, rQa2min),   pwmin=0.001",
      "             rQa1min=b･rj(fs+0.5･pwmin･wft), rQa2min=b･rj(2･b'/b･fs+pwmin･wft)",
      "pw(α): 長期＝α'の値",
      "        短期＝剪断補強筋比(%)",
      "",
  };
  for (const char* line : shearLegend) Line(line);
  Line("  ﾋﾟｯﾁ: 長期＝剪断耐力の不足分表示 " + F);
  Line("        短期＝剪断補強筋のピッチ(mm)");
  Line();
  ColumnDirectionLegendWrite();
  ColumnSectionSketchWrite(false);
  Line();
  Line("応力解析入力データ    " + model::DataFilePath);
  // Set, not added: whatever count the caller passed in is dropped. The number stands for the
  // whole title block above, including what the legend, direction and sketch helpers write, so a
  // change to any of those needs a change here.
  lineCount = 54;
  ListingCaseLines(layout, lineCount);
  // The 6 is the title, the blank and the two heading lines before the RC rows, plus the blank and
  // the grade legend after them. With lineCount 60 and 10 sections the table needs 76 lines: a
  // page of 76 still takes it, one of 75 is filled first.
  if (pageLength < lineCount + DesignControl.DesignSectionCount + 6) ListingPageFill(pageLength, lineCount);
  Line("  断面算定用入力断面（ＲＣ部分）");
  Line();
  Line(ListingBarCountHeading("   Type   Ｂ   Ｄ   dt    b'X    b'Y   ｺﾝｸﾘｰﾄ       主筋          剪断補強筋  "));
  Line(ListingBarCountHeading("          mm   mm   mm     mm     mm  種別   Fc  種 径 N1 N2  種 径 N1 N2 ﾋﾟｯﾁ"));
  lineCount += 4;
  // The count returned here also serves the steel table below, which goes through the same
  // sections.
  const int32_t sections = EachDesignSection(KindSrcColumn, [](const DesignSectionRecord& r) { Line(RcPartLine(r)); });
  Line();
  Line("    鉄筋種別 1=SR235, 2=SR295, 3=SDR235, 4=SD295, 5=SD345, 6=SD390");
  lineCount += sections + 2;
  Line();
  Line("断面算定用入力断面（Ｓ部分）");
  Line(std::string("   Type") + ListingGradeHeading(" F種") + ListingGradeHeading(" W種") + " 形X" + "     HX" + "     BX" + "   t1X" + "   t2X" + " 形Y" +
       "     HY" + "     BY" + "   t1Y" + "   t2Y" + "      A " + "      ZX " + "      ZY " + "    AWX " + "    AWY");
  Line(std::string("       ") + ListingGradeUnitBlanks() + "    " + "    " + "    " + "   (mm)" + "   (mm)" + "  (mm)" + "  (mm)" + "    " +
       "   (mm)" + "   (mm)" + "  (mm)" + "  (mm)" + "   (cm2)" + "    (cm3)" + "    (cm3)" + "   (cm2)" + "   (cm2)");
  lineCount += 4;
  EachDesignSection(KindSrcColumn, [](const DesignSectionRecord& r) { Line(SteelPartLine(r)); });
  // The steel rows have not been added to lineCount yet; the number of sections is handed over
  // together with the count.
  ListingSectionTableEnd("    鉄骨種別 1=SS400, 2=SN400A, 3=SN400BC, 4=SM490, 5=SN490, 6=SM520", sections, pageLength,
                         lineCount);
}

void SrcColumnPageHeading(int32_t& lineCount, int32_t pageLength) {
  if (pageLength != 0) ListingPageFill(pageLength, lineCount);
  const std::string F = ListingForceCaption(), Mm = ListingMomentCaption();
  std::string first = std::string(" No.   Node    LS") + "       AF" + "      BM" + "      SF" + "   AF(s)" + "   BM(s)" +
                      "   SF(s)" + "   AF(r)" + "   BM(r)" + "   SF(r)" + "    fc'" + "   pt" + "     at" + "   n" +
                      "    rQa0" + " pw(α)" + " ﾋﾟｯﾁ";
  // SrcColumnListingRows appends its two check ratios under the same condition; if only one side
  // changed, headings and rows would no longer match.
  if (DesignControl.DesignMethod == 1) first += std::string(" RM(r)") + " RS(r)";
  Line(ListingNumberHeading(first));
  Line(ListingUnitHeading("       Type       " + F + Mm + F + F + Mm + F + F + Mm + F + "       " + "  (%)" + "       " + "    " +
       "        " + "    (%)" + " (mm)"));
  lineCount += 2;
}

void SrcColumnListingRows(int32_t layout, int32_t memberNo, int32_t pageLength, int32_t& lineCount,
                          const ForceTable& endForces, const ForceTable& endMoments, const ForceTable& /*designShears*/,
                          const PositionOffsetTable& positionOffsets,
                          const std::array<int32_t, 6>& positionRows) {
  // The lines the block writes, so that the page fill keeps pages whole:
  // its rows and the blank line after the I end.
  const int32_t planned =
      ColumnListingRowLines(layout, memberNo, positionOffsets, positionRows) + (positionRows[1] != 0 ? 1 : 0);
  // A block that ends exactly on the last line of the page still fits. The heading has to come
  // before planned is added, since filling the page works from the lines already written.
  if (pageLength < lineCount + planned) SrcColumnPageHeading(lineCount, pageLength);
  lineCount += planned;

  const bool checkMode = DesignControl.DesignMethod == 1;
  const SrcShareTables& shares = SrcShares;
  const auto cell = [](double value) { return " " + model::MagnitudeFormatRight(value); };
  ColumnListingLines(
      layout, memberNo, endForces, endMoments, positionOffsets, positionRows,
      [&](std::string& line, int p, int d, int c, const DesignPositionResult& r) {
        const std::size_t pp = static_cast<std::size_t>(p), cc = static_cast<std::size_t>(c);
        // Moments and shears are stored by different axes: the row of direction 1 takes axial
        // force and moment from slot 1 but its shear from slot 2, and direction 2 takes its shear
        // from slot 1.
        const std::size_t slot = static_cast<std::size_t>(d), shearSlot = d == 1 ? 2 : 1;
        // The centre has no shear to share: its shear cells stay blank.
        const auto shearCell = [&](double value) { return p == 3 ? " " + std::string(7, ' ') : cell(value); };
        line += cell(shares.SteelAxialShare[slot][cc][pp]) + cell(shares.SteelMomentShare[slot][cc][pp]) +
                shearCell(shares.SteelShearShare[shearSlot][cc][pp]) + cell(shares.RcAxialShare[slot][cc][pp]) +
                cell(shares.RcMomentShare[slot][cc][pp]) + shearCell(shares.RcShearShare[shearSlot][cc][pp]);
        // These cells stand in heading order: fc', pt, at, n, rQa0, pw(α) and pitch. The pw(α)
        // column has two meanings: the long-term row shows ResultValue9, the α' of the legend, and
        // the other rows show ResultValue11, the reinforcement ratio in percent.
        line += " " + model::FittedFormatRight(r.ResultValue5, "#0.00") +
                model::FittedFormatRightApart(r.ResultValue6, "#0.000") +
                model::FittedFormatRightApart(r.ResultValue8, "###0.00") + " " +
                model::FittedFormatRight(r.ResultCount1, "##0") + cell(r.ResultValue10) + " " +
                model::FittedFormatRight(c == CombinationL ? r.ResultValue9 : r.ResultValue11, "#0.000") +
                StirrupPitchCell(r, TermOf(c));
        if (checkMode) {
          line += " " + model::FittedFormatRight(r.BendingCheckRatio, "#0.00") + " " +
                  model::FittedFormatRight(r.ShearCheckRatio, "#0.00");
        }
        Line(line);
      });
  ListingMemberEnd(pageLength, lineCount);
}

}  // namespace zelk::design

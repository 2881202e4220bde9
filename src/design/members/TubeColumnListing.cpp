/*
 * Writes the printed listing of the steel-tube concrete columns as fixed-width text: the input
 * data and section tables first, then a block of rows for a member, and a short table of ratio
 * maxima. Nothing is designed here: the values come from the force and share tables passed in, the
 * stored position results and the member records, so the checks must have run before the rows are
 * written. The caller's line count runs through the public functions and must agree with what was
 * printed, because the page breaks are decided from it. Headings and value cells are built
 * separately and have to keep the same order and widths.
 */
#include "design/members/TubeColumnListing.h"

#include <cstdlib>
#include <string>

#include "design/CheckRatios.h"
#include "design/SectionReading.h"
#include "design/members/RcBeamListing.h"
#include "design/members/RcColumnListing.h"
#include "design/members/SrcBeamListing.h"
#include "design/members/SteelListing.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr int ListingChannel = 1;

void Line(std::string_view text = {}) { vb::PrintLine(ListingChannel, text); }

// n must not be negative: the cast would turn it into a huge length and the string could not be
// built.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The leading blank separates the columns, so a cell takes one character more than its pattern:
// "###0.0" needs seven with the blank. The text overload goes through Val, so an empty input is
// shown as 0 and not as a gap.
std::string Cell(double value, const char* pattern) { return " " + model::FittedFormatRight(value, pattern); }
std::string Cell(const std::string& text, const char* pattern) { return Cell(vb::Val(text), pattern); }
std::string Cell(int32_t value, const char* pattern) { return " " + model::FormatRight(value, pattern); }


// Builds one row of the RC input table. The order and widths of the cells answer to the two
// heading lines in TubeListingHeader, so a column changed here must be changed there too.
std::string RcPartLine(const DesignSectionRecord& r) {
  // A negative kind becomes a very large index through this cast, so the single size test below
  // catches it as well and leaves the name empty.
  const std::size_t concrete = static_cast<std::size_t>(r.ConcreteKind);
  std::string line = ListingTypeCell(r.Symbol) + Cell(r.RcWidth, "###0") + Cell(r.RcDepth, "###0") +
                     Cell(r.RcDt, "###0") + Cell(r.BPrimeX, "###0.0") + Cell(r.BPrimeY, "###0.0");
  line += "  " + (concrete < ConcreteKindNames.size() ? vb::Trim(ConcreteKindNames[concrete]) : std::string()) +
          Cell(r.ConcreteFc, "#0.0") + Cell(r.ReducedFc, "#0.00");
  line += " " + Cell(r.MainBarGrade, "#0") + Cell(r.MainBarDiameter, "#0") + ListingBarCountCell(r.MainBarCount1) +
          ListingBarCountCell(r.MainBarCount2);
  line += " " + Cell(r.ShearBarGrade, "#0") + Cell(r.ShearBarDiameter, "#0") + ListingBarCountCell(r.ShearBarCountX) +
          ListingBarCountCell(r.ShearBarCountY) + Cell(r.ShearBarPitch, "###0");
  // The message is appended to the same row instead of taking a line of its own, which keeps one
  // printed line per section for the line count.
  if (!RcOutlineDefined(r)) line += "  断面形状の定義が不正です";
  return line;
}

// Builds one row of the steel table. As an example of the unit change, an area of 12345 mm2 is
// shown as 123.45 cm2 and a modulus of 1234500 mm3 as 1234.5 cm3.
std::string SteelPartLine(const DesignSectionRecord& r, DesignKindCode kind) {
  std::string line = ListingTypeCell(r.Symbol) + ListingGradeCell(r.FlangeSteelGrade) + ListingGradeCell(r.WebSteelGrade);
  line += "  " + SteelShapeMark(r.ShapeX);
  line += Cell(r.ShapeXH, "###0.0") + Cell(r.ShapeXB, "###0.0") + Cell(r.ShapeXT1, "##0.0") +
          Cell(r.ShapeXT2, "##0.0");
  // The working values are in mm2 and mm3; the table shows cm2 and cm3.
  line += Cell(vb::Val(r.DirectA) / 100, "###0.00") + Cell(vb::Val(r.DirectZX) / 1000, "#####0.0") +
          Cell(vb::Val(r.DirectZY) / 1000, "#####0.0") + Cell(vb::Val(r.DirectAWX) / 100, "###0.00") +
          Cell(vb::Val(r.DirectAWY) / 100, "###0.00");
  if (IsFilledTubeKind(kind)) line += Cell(r.ConcreteFc, "###0.00");  // the filling is of the section's concrete
  return line;
}

// The long-term line is not added to lineCount here, so the count passed in must already include
// it. The branches add just their own lines with the closing blank: 3 for layout 2 and 5 for
// layout 3. Another layout adds nothing.
void CaseLines(int32_t layout, int32_t& lineCount) {
  Line("長期応力解析結果データ            : 解析ケース" + vb::Str(DesignControl.LongTermCase));
  if (layout == 2) {
    Line("Ｘ方向水平荷重時応力解析結果データ: 解析ケース" + vb::Str(DesignControl.CaseXPlus));
    Line("Ｙ方向水平荷重時応力解析結果データ: 解析ケース" + vb::Str(DesignControl.CaseYPlus));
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

}  // namespace

// The incoming lineCount is overwritten, not continued, so this has to be the first output of the
// listing.
void TubeListingHeader(DesignKindCode kind, int32_t pageLength, int32_t& lineCount, int32_t layout) {
  const std::string F = ListingForceCaption(), M = ListingMomentCaption();
  for (int i = 0; i < 4; ++i) Line();
  Line(kind == KindEncasedTube         ? "        被覆形鋼管コンクリート柱の断面算定"
       : kind == KindFilledEncasedTube ? "        充填被覆形鋼管コンクリート柱の断面算定"
                    : "        充填形鋼管コンクリート柱の断面算定");
  Line();
  Line("   AF : 軸力           " + F);
  Line("   BM : 曲げモーメント " + M);
  Line("   SF : 剪断力         " + F);
  Line("  (s) : 鉄骨分担応力");
  if (IsEncasedTubeKind(kind)) Line("  (r) : ＲＣ分担応力");
  if (IsFilledTubeKind(kind)) Line("  (c) : 充填コンクリート分担応力");
  if (IsEncasedTubeKind(kind)) Line("  Fc' : Fc' = Fc(1-4sp)  N/mm2");
  Line();
  Line("始端が下で終端が上の場合（但し、材軸の回転がない場合）の方向");
  Line();
  ColumnSectionSketchWrite(IsEncasedTubeKind(kind));
  Line();
  Line("応力解析入力データ    " + model::DataFilePath);
  // These are the lines of the fixed opening, which differ by the optional legend lines above: two
  // for an encased kind, one for a filled kind. On a common 27 that gives 29, 30 for both
  // together, and 28. A legend line added above must be added here too.
  lineCount = kind == KindEncasedTube ? 29 : kind == KindFilledEncasedTube ? 30 : 28;
  CaseLines(layout, lineCount);
  // For an encased kind the 6 covers the four lines that open the RC table and the two that close
  // it. With 34 lines used and a page of 60, 20 sections still fit (34 + 20 + 6 = 60), while 21
  // move the table to a new page.
  if (pageLength < lineCount + DesignControl.DesignSectionCount + 6) ListingPageFill(pageLength, lineCount);
  if (IsEncasedTubeKind(kind)) {
    Line("断面算定用入力断面（ＲＣ部分）");
    Line();
    Line(ListingBarCountHeading("   Type   Ｂ   Ｄ   dt    b'X    b'Y      ｺﾝｸﾘｰﾄ           主筋         剪断補強筋  "));
    Line(ListingBarCountHeading("          mm   mm   mm     mm     mm  種別   Fc   Fc'  種 径 N1 N2  種 径 N1 N2 ﾋﾟｯﾁ"));
    lineCount += 4;
    const int32_t rows = EachDesignSection(kind, [](const DesignSectionRecord& r) { Line(RcPartLine(r)); });
    Line();
    Line("    鉄筋種別 1=SR235, 2=SR295, 3=SDR235, 4=SD295, 5=SD345, 6=SD390");
    lineCount += rows + 2;
  }
  Line();
  Line("断面算定用入力断面（Ｓ部分）");
  std::string heading = std::string("   Type") + ListingGradeHeading(" F種") + ListingGradeHeading(" W種") + "  形" + "     HX" + "     BX" + "   t1X" + "   t2X" +
                        "      A " + "      ZX " + "      ZY " + "    AWX " + "    AWY";
  std::string units = std::string("       ") + ListingGradeUnitBlanks() + "    " + "    " + "    " + "   (mm)" + "   (mm)" + "  (mm)" + "  (mm)" +
                      "   (cm2)" + "    (cm3)" + "    (cm3)" + "   (cm2)" + "   (cm2)";
  // The same test in SteelPartLine adds the matching value cell; the two must stay alike or the
  // column loses its heading or its values.
  if (IsFilledTubeKind(kind)) {
    heading += "   充填Fc";
    units += " (N/mm2)";
  }
  Line(heading);
  Line(units);
  lineCount += 4;
  const int32_t rows = EachDesignSection(kind, [kind](const DesignSectionRecord& r) { Line(SteelPartLine(r, kind)); });
  ListingSectionTableEnd("    鉄骨種別 1=SS400, 2=SN400A, 3=SN400BC, 4=SM490, 5=SN490, 6=SM520", rows, pageLength,
                         lineCount);
  // The headings and the first member start a new page when fewer than 32
  // lines are left on this one.
  if (pageLength - lineCount <= 31) ListingPageFill(pageLength, lineCount);
}

// A pageLength of 0 means the headings go on the current page without a page fill, as after the
// listing header, which has already made its own page decision. Otherwise the fill comes first, so
// that the two heading lines are counted on the new page.
void TubePageHeading(DesignKindCode kind, int32_t& lineCount, int32_t pageLength) {
  if (pageLength != 0) ListingPageFill(pageLength, lineCount);
  const std::string F = ListingForceCaption(), M = ListingMomentCaption();
  std::string first = std::string(" No.  Node    LS ") + "      AF" + "     BMX" + "     BMY" + "     SFX" + "     SFY" +
                      "   AF(s)" + "  BMX(s)" + "  BMY(s)" + "  SFX(s)" + "  SFY(s)";
  std::string second = "      Type       " + F + M + M + F + F + F + M + M + F + F;
  if (IsEncasedTubeKind(kind)) {
    first += std::string("   AF(r)") + "  BMX(r)" + "  BMY(r)" + "  SFX(r)" + "  SFY(r)";
    second += F + M + M + F + F;
    // With both encasing and filling, the filling shows its axial force alone; its moments have no
    // columns. TubeListingRows makes the same choice.
    if (kind == KindFilledEncasedTube) {
      first += "   AF(c)";
      second += F;
    }
    first += std::string("  RS(r)") + " RM(s)" + " RS(s)";
  } else {
    first += std::string("   AF(c)") + "  BMX(c)" + "  BMY(c)" + "  RM(s)" + " RS(s)";
    second += F + M + M;
  }
  Line(ListingNumberHeading(first));
  Line(ListingUnitHeading(second));
  lineCount += 2;
}

void TubeListingRows(DesignKindCode kind, int32_t layout, int32_t number, int32_t pageLength, int32_t& lineCount,
                     const ForceTable& endForces, const ForceTable& endMoments, const TubeShareTables& shares,
                     const PositionOffsetTable& positionOffsets, const PositionRowTable& positionRows) {
  const SteelListedMember listed = SteelListedMemberOf(number);
  const std::string numberText = ListingMemberCell(listed.absolute);
  // Both the planning of the lines and the printing build their row starts with this, so the
  // planned count and the printed rows rest on the same text.
  const auto rowStart = [&](int p, int c) {
    return SteelRowStart(false, c, p, numberText, listed, positionOffsets, positionRows);
  };
  const int32_t planned = ListingRowLines(positionRows, layout, rowStart);
  if (lineCount + planned > pageLength) TubePageHeading(kind, lineCount, pageLength);
  lineCount += planned;

  const auto cell = [](double value) { return " " + model::MagnitudeFormatRight(value); };
  // One rank per position, indexed 1 to 5 with element 0 unused, starting from 0 for each member
  // listed.
  std::array<int32_t, 6> ranks{};
  EachBeamListingRow(layout, positionRows, 5, [&](int p, int c) {
    const std::size_t pp = static_cast<std::size_t>(p), cc = static_cast<std::size_t>(c);
    std::string line = rowStart(p, c);
    if (ListingRowWithoutValues(layout, c, line)) return;
    line += cell(endForces[0][cc][pp]) + cell(endMoments[1][cc][pp]) + cell(endMoments[2][cc][pp]) +
            cell(endForces[1][cc][pp]) + cell(endForces[2][cc][pp]);
    // Rows of these two combinations end after the forces and moments: they get no shares, ratios
    // or rank.
    if (c == CombinationX || c == CombinationY) {
      Line(line);
      return;
    }
    if (const DesignPositionResult& r1 = DesignPositionResults[1][cc][pp]; r1.ResultFlag != 0) {
      // A position not checked has no shares: its note stands for them.
      vb::PrintText(ListingChannel, line + r1.ResultNote);
      NotCheckedRowEnd();
      return;
    }
    line += cell(shares.SteelForces[0][cc][pp]) + cell(shares.SteelMoments[1][cc][pp]) +
            cell(shares.SteelMoments[2][cc][pp]) + cell(shares.SteelForces[1][cc][pp]) +
            cell(shares.SteelForces[2][cc][pp]);
    if (IsEncasedTubeKind(kind)) {
      line += cell(shares.RcForces[0][cc][pp]) + cell(shares.RcMoments[1][cc][pp]) +
              cell(shares.RcMoments[2][cc][pp]) + cell(shares.RcForces[1][cc][pp]) +
              cell(shares.RcForces[2][cc][pp]);
      if (kind == KindFilledEncasedTube) line += cell(shares.FillForces[0][cc][pp]);
    } else {
      line += cell(shares.FillForces[0][cc][pp]) + cell(shares.FillMoments[1][cc][pp]) +
              cell(shares.FillMoments[2][cc][pp]);
    }
    const DesignPositionResult& r1 = DesignPositionResults[1][cc][pp];
    const DesignPositionResult& r2 = DesignPositionResults[2][cc][pp];
    // The filled kind has no RC ratio. Its single blank, with the one before the next ratio, makes
    // the two-blank gap that its "  RM(s)" heading has.
    line += IsEncasedTubeKind(kind) ? "  " + model::FittedFormatRight(r2.ShearCheckRatio, "#0.00") : std::string(" ");
    line += " " + model::FittedFormatRight(r1.BendingCheckRatio, "#0.00");
    // The tube's stress ratio of every combination, the long-term one too:
    // the ratio file and the plot take it.
    line += " " + model::FittedFormatRight(r1.ShearCheckRatio, "#0.00");
    vb::PrintText(ListingChannel, line);
    double a = r1.BendingCheckRatio, b = r1.BendingCheckRatio;
    // The long-term row of an encased kind is ranked by bending alone, since b stays equal to a.
    // Elsewhere b is the larger of the two shear ratios. With bending 0.60 and shear 0.40 and
    // 0.80, the long-term row passes 0.60 twice and a short-term row passes 0.60 and 0.80.
    if (!(IsEncasedTubeKind(kind) && c == CombinationL)) {
      b = r1.ShearCheckRatio > r2.ShearCheckRatio ? r1.ShearCheckRatio : r2.ShearCheckRatio;
    }
    RatioRankPrint(number, a, b, ranks[pp]);
  });
  ListingMemberEnd(pageLength, lineCount);
}

// The ratios are read from the member records, so they are the maxima kept there and not those of
// one section or position. The records must therefore be updated before this is called.
void TubeShortTableWrite(DesignKindCode kind, const std::vector<int32_t>& numbers, int32_t pageLength, int32_t& lineCount) {
  std::vector<std::string> cells;
  for (int32_t number : numbers) {
    std::string cell = ListingShortNumberCell(std::abs(number));
    // The sign tells the two tables apart: a negative number is a truss, looked up by its absolute
    // value. A number outside the index table throws at the lookup.
    if (number < 0) {
      const model::TrussRecord& t = model::TrussTable.at(
          static_cast<std::size_t>(model::TrussIndexByNumber.at(static_cast<std::size_t>(-number))));
      cell += ListingShortRatioCell(t.CheckRatios.Max.M.Written()) +
              ListingShortRatioCell(t.CheckRatios.Max.Q.Written());
      if (IsEncasedTubeKind(kind)) cell += Blanks(6);  // a truss keeps no pw
    } else {
      const model::FrameMemberRecord& m = model::FrameMemberTable.at(
          static_cast<std::size_t>(model::MemberIndexByNumber.at(static_cast<std::size_t>(number))));
      cell += ListingShortRatioCell(m.CheckRatios.Max.M.Written()) +
              ListingShortRatioCell(m.CheckRatios.Max.Q.Written());
      // The blank and the five characters of "0.000" make six, the width of the pw heading and of
      // the blanks a truss gets in its place.
      if (IsEncasedTubeKind(kind)) cell += " " + model::FittedFormatRight(m.MemberPwMax, "0.000");
    }
    cells.push_back(cell);
  }
  std::string heading = std::string("     No") + "    RM" + "    RS";
  if (IsEncasedTubeKind(kind)) heading += "    pw";
  ListingShortTableWrite(heading, cells, pageLength, lineCount);
}

}  // namespace zelk::design

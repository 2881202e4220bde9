/*
 * Prints the RC column part of the design listing on channel 1: a title with legends and the
 * section table, page headings, and a block of result rows per member. EachColumnListingRow picks
 * the rows for both the counting pass (ColumnListingRowLines) and the printing pass
 * (ColumnListingLines), so a page break is decided from the same rows that are written afterwards.
 * ColumnListingLines prints the cells common to column kinds and leaves the rest of an unflagged
 * row to a callback. The caller's lineCount carries the position on the page between calls: the
 * title sets it, headings and rows advance it.
 */
#include "design/members/RcColumnListing.h"

#include <string>

#include "design/SectionReading.h"
#include "design/members/RcBeamListing.h"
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

// n must not be negative: the cast would turn -1 into a huge length and the string constructor
// would throw.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

// The variants are padded to one width so that the value columns line up: 4 blanks, a symbol of 7
// and 4 blanks make 15, and the separator with a two-character label brings that to 18. memberNo
// is a member number, turned into a table row here; p runs from 1 to 5, d from 1 to 2 and c from 1
// to 7.
std::string ColumnRowStart(int32_t memberNo, int p, int d, int c,
                           const PositionOffsetTable& positionOffsets,
                           const std::array<int32_t, 6>& positionRows) {
  const std::size_t m = static_cast<std::size_t>(model::MemberIndexByNumber.at(static_cast<std::size_t>(memberNo)));
  const model::FrameMemberRecord& member = model::FrameMemberTable.at(m);
  const std::size_t pp = static_cast<std::size_t>(p);
  const std::string number = ListingMemberCell(memberNo);
  // Indexed directly by c, so the order has to follow the combination codes; slot 0 is a filler
  // because the codes start at 1.
  static const char* const CombinationLabels[] = {"", "L ", "X ", "X+", "X-", "Y ", "Y+", "Y-"};
  // Tells whether an earlier position has a section row and therefore already shows the member
  // number. With rows at positions 2 and 5 alone, the number stands at 2 and position 5 gets the
  // blank cell.
  const auto anyBefore = [&](int q) {
    for (int k = 1; k < q; ++k)
      if (positionRows[static_cast<std::size_t>(k)] != 0) return true;
    return false;
  };
  std::string line;
  if (d == 1) {
    if (c == CombinationL) {
      if (p == 1) {
        line = number + ListingNodeCell(model::MemberNodeI.at(m)) + " 始" + ListingMarginBlanks() + "ＸL ";
      } else if (p == 2 || p == 4) {
        line = (anyBefore(p) ? ListingMemberCellBlank() : number) + Blanks(7) +
               Blanks(ListingLeadExtra() > 0 ? 1 : 0) + (p == 2 ? " IJ" : " JJ") + ListingMarginBlanks() + "  L ";
      } else if (p == 3) {
        // As a beam's centre: the section the user typed for it, blank where
        // it takes the I end's.
        std::string centre = member.DesignSymbol[3];
        line = (anyBefore(p) ? ListingMemberCellBlank() : number) + Blanks(ListingLeadExtra() > 0 ? 1 : 0) +
               model::FixedWidthTextMake(centre, 7) + " 中" + ListingMarginBlanks() + "ＸL ";
      } else {
        line = (anyBefore(5) ? ListingMemberCellBlank() : number) + ListingNodeCell(model::MemberNodeJ.at(m)) + " 終" +
               ListingMarginBlanks() + "ＸL ";
      }
      // This row skips the common tail below: it already ends in its own mark, and its member cell
      // starts the line, so no lead blanks go in front.
      return line;
    } else if (c == CombinationXPlus) {
      std::string symbol = member.PositionSymbol[pp];
      line = Blanks(4) + model::FixedWidthTextMake(symbol, 7) + Blanks(4) + ListingMarginBlanks();
    } else if (c == CombinationXMinus) {
      // The J-side joint takes its distance from the member record, where it is text in model
      // units, hence Val and the factor to mm. The other positions print direction X's entry of
      // the offset table unscaled.
      const double v = p == 4 ? vb::Val(member.JointPosition[2]) * model::CoordToMm : positionOffsets[1][2][pp];
      line = "    Lf=" + ListingMarginLength(v, "###0") + "    ";
    } else if (c == CombinationYPlus && p == 1) {
      // "L=" is one character shorter than "Lf=" and its pattern one digit longer, so both rows
      // keep the same width: 6 + 5 + 4 and 7 + 4 + 4 are both 15.
      line = "    L=" + ListingMarginLength(model::CoordToMm * member.Length, "####0") + "    ";
    } else {
      line = Blanks(15) + ListingMarginBlanks();
    }
  } else if (c == CombinationXMinus && (p == 1 || p == 5) && positionOffsets[2][2][pp] != positionOffsets[1][2][pp]) {
    // Direction Y is checked at its own distance where it differs from X's.
    line = "    Lf=" + ListingMarginLength(positionOffsets[2][2][pp], "###0") + "    ";
  } else {
    // The 14 blanks and the single blank match the 15 columns of direction X's rows. The long-term
    // row ends in its own mark instead and gets no label below.
    line = Blanks(14) + ListingMarginBlanks() + (c == CombinationL ? "ＹL " : " ");
  }
  if (c != CombinationL) line += std::string(" ") + CombinationLabels[c];
  return ListingLeadBlanks() + line;
}

void ColumnBarLegendWrite() {
  const char* const notes[] = {
      "長方形断面の場合",
      "   pt : 引張鉄筋比(=at*100/bD) (%)",
      "   at : 長方形断面の場合  引張鉄筋断面積 (cm2)",
      "    n : 必要引張鉄筋本数（各軸まわりで最大のものを採用する）",
      "        複筋比＝１としているので圧縮鉄筋も引張鉄筋と同数必要",
      "",
      "円形断面の場合",
      "   pt : pg(=主筋の全断面積*100／ｺﾝｸﾘｰﾄの全断面積) (%)",
      "   at : 主筋の全断面積 (cm2)",
      "    n : 必要主筋本数（各軸まわりで最大のものを採用する）",
      "",
  };
  for (const char* line : notes) Line(line);
}

void ColumnDirectionLegendWrite() {
  Line("   Ｘ : Ｘ軸まわり曲げモーメント、Ｙ軸方向剪断力による断面算定結果");
  Line("   Ｙ : Ｙ軸まわり曲げモーメント、Ｘ軸方向剪断力による断面算定結果");
  Line();
  Line("始端が下で終端が上の場合（但し、材軸の回転がない場合）の方向");
  Line();
}

// Both sketches have 11 rows, so the choice does not change the number of lines a title block
// takes.
void ColumnSectionSketchWrite(bool withBarCounts) {
  static const char* const barCounts[] = {
      "                  ^Ｙ軸方向      ",
      "         +--  +---|---+             +-------+     +---+---+",
      "         |    |   |   |  Ｘ軸方向   |0  0  0|     |   |   |",
      "         D    |   +------>          |       |     |   |   |",
      " Ｙ ^    |    |       |             |0  0  0|     |   |   |",
      " 方 |    +--  +-------+             +-------+     +---+---+",
      " 向 |                            ",
      "    |         |   B   |             主筋本数      剪断補強筋本数",
      "    |         +-------+             N1=3          N1=2",
      "    +------>                        N2=2          N2=3",
      "       Ｘ方向",
  };
  static const char* const plain[] = {
      "                     ^Ｙ軸方向      ",
      "            +--  +---|---+          ",
      "            |    |   |   |  Ｘ軸方向",
      "            B    |   +------>       ",
      "    Ｙ ^    |    |       |          ",
      "    方 |    +--  +-------+          ",
      "    向 |                            ",
      "       |         |   D   |          ",
      "       |         +-------+          ",
      "       +------>",
      "          Ｘ方向",
  };
  for (const char* line : withBarCounts ? barCounts : plain) Line(line);
}

void RcColumnListingHeader(int32_t pageLength, int32_t& lineCount, int32_t layout) {
  const std::string Uf = ListingForceCaption(), Um = ListingMomentCaption();
  const char* const legend[] = {
      "", "", "", "", "        ＲＣ柱の断面算定", "",
  };
  for (const char* line : legend) Line(line);
  Line("   AF : 軸力           " + Uf);
  Line("   BM : 曲げモーメント " + Um);
  Line("   SF : 剪断力         " + Uf);
  Line();
  ColumnBarLegendWrite();
  Line("  bjfs: コンクリートのみの剪断耐力 " + Uf);
  Line("pw(α): 長期＝αの値");
  Line("        短期＝剪断補強筋比(%)");
  Line();
  Line("  ﾋﾟｯﾁ: 長期＝剪断耐力の不足分表示 " + Uf + "  αbjfs - SF");
  Line("        短期＝剪断補強筋のピッチ(mm)");
  Line();
  ColumnDirectionLegendWrite();
  ColumnSectionSketchWrite(true);
  Line();
  Line("応力解析入力データ    " + model::DataFilePath);
  // Assigned, not added: the title opens a new count, and whatever lineCount held on entry is
  // dropped. The constant has to follow when legend lines are added or removed.
  lineCount = 47;
  ListingCaseLines(layout, lineCount);
  // DesignSectionCount covers sections of other kinds too, so this asks for at least the room the
  // table rows need. With 10 sections and lineCount at 50 the sum is 66: a page of 66 lines keeps
  // the table here, one of 60 is filled up first.
  if (pageLength < DesignControl.DesignSectionCount + lineCount + 6) ListingPageFill(pageLength, lineCount);
  Line("  断面算定用入力断面");
  Line();
  Line(ListingBarCountHeading("   Type   Ｂ   Ｄ   dt   ｺﾝｸﾘｰﾄ       主筋          剪断補強筋  "));
  Line(ListingBarCountHeading("          mm   mm   mm  種別   Fc  種 径 N1 N2  種 径 N1 N2 ﾋﾟｯﾁ"));
  lineCount += 4;
  const int32_t sections = EachDesignSection(KindRcColumn, [](const DesignSectionRecord& r) {
    std::string line = RcSectionListingStart(r);
    line += "  " + model::FormatRight(r.ShearBarGrade, "#0") + " " + model::FormatRight(r.ShearBarDiameter, "#0") +
            ListingBarCountCell(r.ShearBarCountX) + ListingBarCountCell(r.ShearBarCountY) +
            " " + model::FittedFormatRight(vb::Val(r.ShearBarPitch), "###0");
    // A section with an unusable outline still gets its row, with a note at the end, so the number
    // of rows is unaffected.
    if (!RcOutlineDefined(r)) line += "  断面形状の定義が不正です";
    Line(line);
  });
  // The callback leaves lineCount alone; the number of rows written is passed on here together
  // with it.
  ListingSectionTableEnd("    鉄筋種別 1=SR235, 2=SR295, 3=SDR235, 4=SD295, 5=SD345, 6=SD390", sections, pageLength,
                         lineCount);
}

// The arguments stand in the opposite order to RcColumnListingHeader's, and both are int32_t, so a
// swap can compile unnoticed.
void RcColumnPageHeading(int32_t& lineCount, int32_t pageLength) {
  if (pageLength != 0) ListingPageFill(pageLength, lineCount);
  const std::string Uf = ListingForceCaption(), Um = ListingMomentCaption();
  std::string first = std::string(" No.   Node    LS") + "       AF" + "      BM" + "      SF" + "      Qs" + "    pt" +
                      "     at" + "   n" + "    bjfs" + " pw(α)" + " ﾋﾟｯﾁ" + "  Ta.U";
  // These two columns must appear under the same condition as checkMode in RcColumnListingRows, or
  // headings and values drift apart.
  if (DesignControl.DesignMethod == 1) first += std::string("    RM") + "    RS";
  Line(ListingNumberHeading(first));
  Line(ListingUnitHeading("       Type       " + Uf + Um + Uf + Uf + "   (%)" + "        " + "      " + "         (%)" + " (mm)"));
  lineCount += 2;
}

// With a section row at all five positions this gives 14 rows for each end and for the J-side
// joint and 2 each for the I-side joint and the centre, 46 together. Layout 3 drops two
// combinations per direction, leaving 10 in place of 14 and 34 together.
void EachColumnListingRow(int32_t layout, const std::array<int32_t, 6>& positionRows,
                          const std::function<void(int p, int d, int c)>& row) {
  // The centre is checked long-term and counted as the ends are: it is
  // listed where the run checks it, between the joints.
  for (int p : {1, 2, 3, 4, 5}) {
    if (positionRows[static_cast<std::size_t>(p)] == 0) continue;
    for (int d = 1; d <= 2; ++d)
      for (int c = 1; c <= (p == 2 || p == 3 ? 1 : 7); ++c) {
        if (layout == 3 && (c == CombinationX || c == CombinationY)) continue;
        row(p, d, c);
      }
  }
}

// A dry run that writes nothing. The row text is passed as a function, so it is built only if
// ListingRowLineCount asks for it.
int32_t ColumnListingRowLines(int32_t layout, int32_t memberNo,
                              const PositionOffsetTable& positionOffsets,
                              const std::array<int32_t, 6>& positionRows) {
  int32_t lines = 0;
  EachColumnListingRow(layout, positionRows, [&](int p, int d, int c) {
    lines += ListingRowLineCount(layout, c,
                                 [&] { return ColumnRowStart(memberNo, p, d, c, positionOffsets, positionRows); });
  });
  return lines;
}

void ColumnListingLines(int32_t layout, int32_t memberNo, const ForceTable& endForces, const ForceTable& endMoments,
                        const PositionOffsetTable& positionOffsets,
                        const std::array<int32_t, 6>& positionRows,
                        const std::function<void(std::string& line, int p, int d, int c, const DesignPositionResult& r)>&
                            rest) {
  EachColumnListingRow(layout, positionRows, [&](int p, int d, int c) {
    const std::size_t pp = static_cast<std::size_t>(p), cc = static_cast<std::size_t>(c);
    // A moment about one axis goes with the shear along the other: direction X reads moment
    // component 1 and shear component 2, direction Y the reverse.
    const std::size_t momentComponent = d == 1 ? 1 : 2, shearComponent = d == 1 ? 2 : 1;
    std::string line = ColumnRowStart(memberNo, p, d, c, positionOffsets, positionRows);
    if (!ListingRowWithoutValues(layout, c, line)) {
      // The results give no shear at the centre: its cell stays blank.
      line += " " + model::MagnitudeFormatRight(endForces[0][cc][pp]) + " " +
              model::MagnitudeFormatRight(endMoments[momentComponent][cc][pp]) + " " +
              (p == 3 ? Blanks(7) : model::MagnitudeFormatRight(endForces[shearComponent][cc][pp]));
      const DesignPositionResult& r = DesignPositionResults[static_cast<std::size_t>(d)][cc][pp];
      // The horizontal part alone is listed for its forces and has no design result to show, so
      // this test comes before the result is looked at.
      if (c == CombinationX || c == CombinationY) {
        Line(line);
      } else if (r.ResultFlag != 0) {
        Line(line + r.ResultNote);
      } else {
        // The callback must write the line itself; nothing is printed for this row otherwise.
        rest(line, p, d, c, r);
      }
    }
    // The blank line after the I end, once its last row is written.
    if (p == 1 && d == 2 && c == CombinationYMinus) Line();
  });
}

void RcColumnListingRows(int32_t layout, int32_t memberNo, int32_t pageLength, int32_t& lineCount,
                         const ForceTable& endForces, const ForceTable& endMoments, const ForceTable& designShears,
                         const PositionOffsetTable& positionOffsets,
                         const std::array<int32_t, 6>& positionRows) {
  // The size has to be known before the first row is written, so that a block that does not fit
  // starts on a new page. At lineCount 40 with 46 rows a page of 66 lines is too short, and the
  // headings come first.
  const int32_t estimate = ColumnListingRowLines(layout, memberNo, positionOffsets, positionRows);
  if (pageLength < lineCount + estimate) RcColumnPageHeading(lineCount, pageLength);
  lineCount += estimate;

  const bool checkMode = DesignControl.DesignMethod == 1;
  ColumnListingLines(
      layout, memberNo, endForces, endMoments, positionOffsets, positionRows,
      [&](std::string& line, int p, int d, int c, const DesignPositionResult& r) {
        const std::size_t pp = static_cast<std::size_t>(p), cc = static_cast<std::size_t>(c);
        const std::size_t shearComponent = d == 1 ? 2 : 1;
        // The long-term row has no design shear; 8 blanks stand for the separator and a cell of 7.
        line += c == CombinationL ? Blanks(8) : " " + model::MagnitudeFormatRight(designShears[shearComponent][cc][pp]);
        // The pw(α) column changes its source with the row: ResultValue9 for the long-term
        // combination, ResultValue11 for the others, as the legend distinguishes them.
        line += model::FittedFormatRightApart(r.ResultValue6, "#0.000") +
                model::FittedFormatRightApart(r.ResultValue8, "###0.00") + " " +
                model::FittedFormatRight(r.ResultCount1, "##0") + " " + model::MagnitudeFormatRight(r.ResultValue10) +
                " " + model::FittedFormatRight(c == CombinationL ? r.ResultValue9 : r.ResultValue11, "#0.000") + " " +
                model::FittedFormatRight(r.ResultCount4, "###0");
        if (c == CombinationL) {
          line += " " + Blanks(5);
        } else {
          // r is already the result of slot d, so the two branches differ only in the field:
          // ResultValue12 for direction X, ResultValue13 for Y.
          const double bond = d == 1 ? DesignPositionResults[1][cc][pp].ResultValue12
                                     : DesignPositionResults[2][cc][pp].ResultValue13;
          line += " " + model::FittedFormatRight(bond, "#0.00");
        }
        if (checkMode) {
          line += " " + model::FittedFormatRight(r.BendingCheckRatio, "#0.00") + " " +
                  model::FittedFormatRight(r.ShearCheckRatio, "#0.00");
        }
        Line(line);
      });
  // The blank line after the I end.
  if (positionRows[1] != 0) lineCount += 1;
  ListingMemberEnd(pageLength, lineCount);
}

}  // namespace zelk::design

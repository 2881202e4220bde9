// The RC beam block of the design listing, line by line (CP932 on disk).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "design/MemberEndForces.h"
#include "design/RcBeamSectionFixture.h"
#include "design/members/RcBeamListing.h"
#include "design/members/RcColumnListing.h"
#include "design/members/RcKindSummary.h"
#include "design/members/RcMaxima.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

class RcBeamListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::ModelHeader.FrameMemberCount = 1;
    model::MemberIndexByNumber[7] = 1;
    model::MemberNodeI[1] = 11;
    model::MemberNodeJ[1] = 12;
    model::FrameMemberRecord& m = model::FrameMemberTable[1];
    m.Length = 6;
    m.PositionSymbol = {"", "G1", "", "G1", "", "G1"};
    m.DesignSymbolCentre() = "G1";
    model::CoordToMm = 1000;
    model::UnitLabelsRecord.UnitResultForce = "kN        ";
    model::UnitLabelsRecord.UnitResultMoment = "kN*m      ";
    model::DataFilePath = "/d/FRAME.ZLK";
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignControl.DesignCaseLayout = 3;
    DesignControl.CaseXPlus = 2;
    DesignControl.CaseXMinus = 3;
    DesignControl.CaseYPlus = 4;
    DesignControl.CaseYMinus = 5;
    DesignControl.DesignSectionCount = 3;
    WorkDesignSections.assign(4, DesignSectionRecord{});
    DesignSectionRecord& g1 = WorkDesignSections[1];
    g1 = RcBeamSection300x600(" G1 ");
    g1.MainBarCount1 = 3;
    g1.MainBarCount2 = 3;
    g1.ShearBarPitch = "150";
    WorkDesignSections[2] = g1;
    WorkDesignSections[2].Symbol = "G2";
    WorkDesignSections[2].RcWidth = "";
    WorkDesignSections[2].SlabBarGrade = 4;
    WorkDesignSections[2].SlabBarAreaTop = "2.54";
    DesignSectionRecord& c1 = WorkDesignSections[3];  // a column: not in the beam table
    c1 = g1;
    c1.Symbol = "C1";
    c1.MemberKind = KindRcColumn;
    c1.RcWidth = "600";
    c1.MainBarDiameter = 22;
    c1.MainBarCount1 = c1.MainBarCount2 = 4;
    c1.ShearBarCountX = 2;
    c1.ShearBarPitch = "100";
    DesignPositionResults = {};
    path_ = std::string(ZELK_TEST_OUTPUT_DIR) + "/rc_beam_listing_" + std::to_string(::getpid()) + ".lst";
    vb::Open(path_, vb::OpenMode::Output, 1);
  }
  void TearDown() override {
    vb::Discard(1);
    std::filesystem::remove(path_);
    WorkDesignSections.clear();
    DesignControlDefaultsSet();
    model::CoordToMm = 0;
    model::DataFilePath.clear();
    MemberAngleLimit = 0;
  }
  std::vector<std::string> Lines() {
    vb::Close(1);
    const std::string bytes = *text::ReadFileBytes(path_);
    EXPECT_EQ(bytes.size() >= 2 ? bytes.substr(bytes.size() - 2) : "", "\r\n");
    std::vector<std::string> lines;
    std::string text = text::Cp932ToUtf8(bytes);
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  std::string path_;
};

// Widths: "###0" 4, "#0.0" 4, "#0" 2; the kind name 普通 takes 4 bytes.
TEST_F(RcBeamListingTest, HeaderOfLayoutThree) {
  int32_t count = -1;
  RcBeamListingHeader(60, count, 3);
  EXPECT_EQ(count, 23);  // 8 + 5 + 4 + 2 sections + 2, + 2 blank lines
  const std::vector<std::string> expected = {
      "", "", "", "", "          ＲＣ梁の断面算定", "",
      "応力解析入力データ    /d/FRAME.ZLK",
      "長期応力解析結果データ              : 解析ケース 1",
      "Ｘ方向正載荷時短期応力解析結果データ: 解析ケース 2",
      "Ｘ方向負載荷時短期応力解析結果データ: 解析ケース 3",
      "Ｙ方向正載荷時短期応力解析結果データ: 解析ケース 4",
      "Ｙ方向負載荷時短期応力解析結果データ: 解析ケース 5",
      "",
      "断面算定用入力断面",
      "",
      "   Type   Ｂ   Ｄ   dt   ｺﾝｸﾘｰﾄ       主筋       剪断補強筋      スラブ筋",
      "          mm   mm   mm  種別   Fc  種 径 NU NB  種 径 本 ﾋﾟｯﾁ  種   AU   AB",
      "G1       300  600   60  普通 21.0   4 19  3  3   5 10  2  150" + std::string(14, ' '),
      "G2         0  600   60  普通 21.0   4 19  3  3   5 10  2  150   4  2.5  0.0  断面形状の定義が不正です",
      "",
      "    鉄筋種別 1=SR235, 2=SR295, 3=SDR235, 4=SD295, 5=SD345, 6=SD390",
      "",
      "",
  };
  EXPECT_EQ(Lines(), expected);
}

TEST_F(RcBeamListingTest, HeaderCountsAndPageWrap) {
  struct Case {
    int layout, page, count, lines;
  };
  // Layout 1: 8 + 4 + 2 + 2 = 16 lines, then 2 blank lines when they fit.
  const Case cases[] = {{1, 60, 18, 18}, {2, 60, 21, 21}, {1, 17, 0, 17}, {1, 16, 0, 16}, {1, 10, 6, 16}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "layout " << k.layout << " page " << k.page);
    vb::Close(1);
    vb::Open(path_, vb::OpenMode::Output, 1);
    int32_t count = 0;
    RcBeamListingHeader(k.page, count, k.layout);
    EXPECT_EQ(count, k.count);
    EXPECT_EQ(Lines().size(), static_cast<std::size_t>(k.lines));
  }
}

TEST_F(RcBeamListingTest, HeadingsOfBothModes) {
  const std::string second = "       Type       ( kN*m)    (kN)    (kN)   (%)       (cm2)               (kN)   (%) (mm)";
  struct Case {
    int method;
    double limit;
    const char* tail;
  };
  const Case cases[] = {{0, 0, ""}, {0, 300, "     RH"}, {1, 300, "    RM    RS"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "method " << k.method << " limit " << k.limit);
    vb::Close(1);
    vb::Open(path_, vb::OpenMode::Output, 1);
    DesignControl.DesignMethod = k.method;
    MemberAngleLimit = k.limit;
    int32_t count = 5;
    RcBeamColumnHeadings(count, 0);
    EXPECT_EQ(count, 7);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(" No.   Node    LS      BM      SF      Qs    pt  gam     at nU nB  α   αbjfs    pw ﾋﾟｯﾁ  Ta.U  Ta.B") + k.tail);
    EXPECT_EQ(lines[1], second);
  }
}

// One member at I end, centre and J end, layout 3, check mode: 5 + 1 + 5 rows
// and a blank line.
TEST_F(RcBeamListingTest, RowsOfOneMemberInCheckMode) {
  DesignControl.DesignMethod = 1;
  ForceTable forces{}, moments{}, shears{};
  moments[1][CombinationL][1] = -120.5;
  forces[2][CombinationL][1] = 80.25;
  moments[1][CombinationXPlus][1] = 1234.4;
  forces[2][CombinationXPlus][1] = 95;
  shears[2][CombinationXPlus][1] = 130;
  DesignPositionResult& r = DesignPositionResults[1][CombinationL][1];
  r.ResultValue6 = 0.656;
  r.ResultValue7 = 0.25;
  r.ResultValue8 = 10.63;
  r.ResultCount1 = 2;
  r.ResultCount2 = 4;
  r.ResultValue9 = 1.2;
  r.ResultValue10 = 148.84;
  r.ResultValue11 = 0.2;
  r.ResultCount4 = 238;
  r.ResultValue12 = 1.76;
  r.ResultValue13 = -0.88;
  r.BendingCheckRatio = 0.75;
  r.ShearCheckRatio = 0.5;
  DesignPositionResults[1][CombinationYMinus][5].ResultFlag = 3;
  DesignPositionResults[1][CombinationYMinus][5].ResultNote = "  Pt/Ptbが５を超えています";
  PositionOffsetTable offsets{};
  offsets[1][2][1] = 350;
  int32_t count = 10;
  RcBeamListingRows(3, 7, 60, count, forces, moments, shears, offsets, {0, 1, 0, 1, 0, 1});
  EXPECT_EQ(count, 22);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0],
            "   7     11 始 L  -120.50   80.25         0.656 0.25  10.63  2  4 1.20  148.84  0.20  238  1.76 -0.88  0.75  0.50");
  EXPECT_EQ(lines[1],
            "    G1         X+    1234   95.00  130.00 0.000 0.00   0.00  0  0 0.00    0.00  0.00    0  0.00  0.00  0.00  0.00");
  EXPECT_TRUE(StartsWith(lines[2], "    Lf= 350    X-    0.00    0.00")) << lines[2];
  EXPECT_TRUE(StartsWith(lines[3], "    L= 6000    Y+")) << lines[3];
  EXPECT_TRUE(StartsWith(lines[4], "               Y-")) << lines[4];
  EXPECT_TRUE(StartsWith(lines[5], "    G1      中 L     0.00        ")) << lines[5];
  // Blanks for Q and the bond stresses keep their widths; the centre's
  // stirrups are checked and counted, so their ratio is listed too.
  EXPECT_EQ(lines[5].size(), lines[0].size());
  EXPECT_TRUE(StartsWith(lines[6], "         12 終 L ")) << lines[6];
  EXPECT_EQ(lines[10], "               Y-    0.00    0.00  Pt/Ptbが５を超えています");
  EXPECT_EQ(lines[11], "");
}

// The page holds 59 lines: a member of 11 rows starts a new page (one blank
// line fills it, the two headings follow).
TEST_F(RcBeamListingTest, MemberThatDoesNotFitStartsANewPage) {
  ForceTable forces{}, moments{}, shears{};
  PositionOffsetTable offsets{};
  int32_t count = 59;
  RcBeamListingRows(3, 7, 60, count, forces, moments, shears, offsets, {0, 1, 0, 1, 0, 1});
  EXPECT_EQ(count, 14);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1].substr(0, 11), " No.   Node");
  EXPECT_TRUE(StartsWith(lines[3], "   7     11 始"));
}

// A member designed only at its centre carries its number on the centre row.
TEST_F(RcBeamListingTest, CentreOnlyMember) {
  ForceTable forces{}, moments{}, shears{};
  PositionOffsetTable offsets{};
  int32_t count = 0;
  RcBeamListingRows(1, 7, 60, count, forces, moments, shears, offsets, {0, 0, 0, 1, 0, 0});
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(StartsWith(lines[0], "   7G1      中 L ")) << lines[0];
}

// Column title block, layout 3 on 60-line pages: 47 lines up to the long-term
// case, 5 case lines (52); 52 + 3 sections + 6 > 60, so blank lines to 60 and
// the section table on a new page: 4 + 1 section + 2, then 2 blank lines.
TEST_F(RcBeamListingTest, ColumnHeaderPagesItsSectionTable) {
  int32_t count = -1;
  RcColumnListingHeader(60, count, 3);
  EXPECT_EQ(count, 9);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 69u);
  EXPECT_EQ(lines[4], "        ＲＣ柱の断面算定");
  EXPECT_EQ(lines[6], "   AF : 軸力               (kN)");
  EXPECT_EQ(lines[7], "   BM : 曲げモーメント  ( kN*m)");
  EXPECT_EQ(lines[25], "  ﾋﾟｯﾁ: 長期＝剪断耐力の不足分表示     (kN)  αbjfs - SF");
  EXPECT_EQ(lines[45], "応力解析入力データ    /d/FRAME.ZLK");
  EXPECT_EQ(lines[46], "長期応力解析結果データ              : 解析ケース 1");
  EXPECT_EQ(lines[50], "Ｙ方向負載荷時短期応力解析結果データ: 解析ケース 5");
  for (std::size_t i = 51; i < 60; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(lines[60], "  断面算定用入力断面");
  EXPECT_EQ(lines[64], "C1       600  600   60  普通 21.0   4 22  4  4   5 10  2  2  100");
  EXPECT_EQ(lines[66], "    鉄筋種別 1=SR235, 2=SR295, 3=SDR235, 4=SD295, 5=SD345, 6=SD390");
}

TEST_F(RcBeamListingTest, ColumnHeaderOfLayoutOneFitsItsPage) {
  int32_t count = 0;
  RcColumnListingHeader(130, count, 1);
  EXPECT_EQ(count, 56);  // 47 + 4 + 1 + 2, + 2 blank lines
  EXPECT_EQ(Lines().size(), 56u);
}

TEST_F(RcBeamListingTest, ColumnHeadingsOfCheckMode) {
  DesignControl.DesignMethod = 1;
  int32_t count = 3;
  RcColumnPageHeading(count, 5);  // fills lines 4 and 5 first
  EXPECT_EQ(count, 2);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], " No.   Node    LS       AF      BM      SF      Qs    pt     at   n    bjfs pw(α) ﾋﾟｯﾁ  Ta.U    RM    RS");
  EXPECT_EQ(lines[3], "       Type           (kN) ( kN*m)    (kN)    (kN)   (%)                       (%) (mm)");
}

// A column at its two ends, layout 3, design mode: per end 2 directions x
// (L, X+, X-, Y+, Y-), a blank line after the I end and after the member.
TEST_F(RcBeamListingTest, ColumnRowsOfOneMember) {
  ForceTable forces{}, moments{}, shears{};
  forces[0][CombinationL][1] = 1500;
  moments[1][CombinationL][1] = 300.5;
  forces[2][CombinationL][1] = 120;
  DesignPositionResult& r = DesignPositionResults[1][CombinationL][1];
  r.ResultValue6 = 0.122;
  r.ResultValue8 = 4.39;
  r.ResultCount1 = 2;
  r.ResultValue9 = 1.5;
  r.ResultValue10 = 198.45;
  DesignPositionResults[2][CombinationXPlus][5].ResultFlag = 999;
  DesignPositionResults[2][CombinationXPlus][5].ResultNote = "  計算異常．ｘｎが収束していません．";
  DesignPositionResults[2][CombinationYPlus][5].ResultValue13 = -1.25;
  PositionOffsetTable offsets{};
  offsets[1][2][5] = offsets[2][2][5] = 400;
  int32_t count = 4;
  RcColumnListingRows(3, 7, 60, count, forces, moments, shears, offsets, {0, 3, 0, 0, 0, 3});
  EXPECT_EQ(count, 26);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[0], "   7     11 始ＸL     1500  300.50  120.00         0.122   4.39   2  198.45  1.500    0      ");
  EXPECT_TRUE(StartsWith(lines[1], "    G1          X+    0.00")) << lines[1];
  EXPECT_TRUE(StartsWith(lines[2], "    Lf=   0     X-")) << lines[2];
  EXPECT_TRUE(StartsWith(lines[3], "    L= 6000     Y+")) << lines[3];
  EXPECT_TRUE(StartsWith(lines[5], "              ＹL     1500    0.00    0.00")) << lines[5];
  EXPECT_TRUE(StartsWith(lines[6], "                X+")) << lines[6];
  EXPECT_EQ(lines[10], "");
  EXPECT_TRUE(StartsWith(lines[11], "         12 終ＸL ")) << lines[11];
  EXPECT_TRUE(StartsWith(lines[13], "    Lf= 400     X-")) << lines[13];
  EXPECT_EQ(lines[17], "                X+    0.00    0.00    0.00  計算異常．ｘｎが収束していません．");
  EXPECT_TRUE(lines[19].size() > 5 && lines[19].substr(lines[19].size() - 6) == " -1.25") << lines[19];
  EXPECT_EQ(lines[21], "");
}

// Five members: four on the first line, one on the second. The count grows
// by the heading and by each line as it starts, for beams and columns alike
// (counting the unfinished last line again would end the page a line early).
TEST_F(RcBeamListingTest, ShortListOfTheOtherMembers) {
  for (int row = 1; row <= 5; ++row) {
    model::FrameMemberTable[row].MemberNo = 100 + row;
    model::FrameMemberTable[row].MemberPtMax = 0.5 + row / 10.0;
    model::FrameMemberTable[row].MemberPwMax = 0.2;
  }
  int32_t beamCount = 10, columnCount = 10, wrapped = 59;
  RcShortListWrite({1, 2, 3, 4, 5}, 60, beamCount);
  RcShortListWrite({1, 2, 3, 4, 5}, 60, columnCount);
  RcShortListWrite({1}, 60, wrapped);
  RcShortListWrite({}, 60, wrapped);
  EXPECT_EQ(beamCount, 13);
  EXPECT_EQ(columnCount, 13);
  EXPECT_EQ(wrapped, 1);  // 60, then 61 passes the page: 1
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 8u);
  const std::string heading = "     No pt(%) pw(%)     No pt(%) pw(%)     No pt(%) pw(%)     No pt(%) pw(%)";
  EXPECT_EQ(lines[0], heading);
  EXPECT_EQ(lines[1], "    101 0.600 0.200    102 0.700 0.200    103 0.800 0.200    104 0.900 0.200");
  EXPECT_EQ(lines[2], "    105 1.000 0.200");
  EXPECT_EQ(lines[3], heading);
  EXPECT_EQ(lines[7], "    101 0.600 0.200");
}

TEST_F(RcBeamListingTest, NgCountsOnlyInCheckMode) {
  int32_t count = 0;
  RcNgCountsWrite(2, 0, count, false);  // design mode: nothing
  DesignControl.DesignMethod = 1;
  RcNgCountsWrite(2, 0, count, false);
  EXPECT_EQ(count, 1);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "軸力＋曲げの検定値が１を超えている部材数 =  2 ");
}

// Beam G1 (row 1) and G2 (row 2), column C1 (row 3): two lines each; a count
// of 20 bars stands in the last bucket.
TEST_F(RcBeamListingTest, BarCountDistributionAndPageEnd) {
  DesignSectionCapacity = 3;
  BarCountAdd(1, 2, 4);
  BarCountAdd(1, 20, 2);
  BarCountAdd(3, 8, 8);
  int32_t count = 50;
  RcBarDistributionWrite(KindRcBeam, count);
  EXPECT_EQ(count, 60);  // 6 + 2 x 2
  RcBarDistributionWrite(KindRcColumn, count);
  EXPECT_EQ(count, 68);
  ListingPageEnd(60, count);  // 68 -> 8 on the page: 52 blank lines
  EXPECT_EQ(count, 0);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 18u + 52u);
  EXPECT_EQ(lines[3], "  断面タイプ別主筋本数分布");
  EXPECT_EQ(lines[5], "  断面  n=0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15   E");
  EXPECT_EQ(lines[6], "G1    U   0   0   1   0   0   0   0   0   0   0   0   0   0   0   0   0   1");
  EXPECT_EQ(lines[7], "G1    B   0   0   1   0   1   0   0   0   0   0   0   0   0   0   0   0   0");
  EXPECT_EQ(lines[8].substr(0, 7), "G2    U");
  EXPECT_EQ(lines[13], "  断面タイプ別片側主筋本数分布");
  EXPECT_EQ(lines[15], "  断面 j＼n 0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15   E");
  EXPECT_EQ(lines[16], "C1     X    0   0   0   0   0   0   0   0   1   0   0   0   0   0   0   0   0");
  BarCountDistribution.clear();
  DesignSectionCapacity = 0;
}

// A type with a thousand members or more of one bar count (a large
// building's beams) widens every cell of its table, the heading moved
// alike: each count stands whole under its number, none runs into the one
// before it; a table of fewer keeps its cells of four.
TEST_F(RcBeamListingTest, ManyMembersOfOneBarCountWidenTheCountCells) {
  DesignSectionCapacity = 3;
  struct Case {
    int32_t members;
    std::string heading, row;
  } cases[] = {
      {999, "  断面  n=0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15   E",
       "G1    U   0   0   0   0 999   0   0   0   0   0   0   0   0   0   0   0   0"},
      {1000, "  断面   n=0    1    2    3    4    5    6    7    8    9   10   11   12   13   14   15    E",
       "G1    U    0    0    0    0 1000    0    0    0    0    0    0    0    0    0    0    0    0"},
      {123456,
       "  断面     n=0      1      2      3      4      5      6      7      8      9     10     11     12     13     14     "
       "15      E",
       "G1    U      0      0      0      0 123456      0      0      0      0      0      0      0      0      0      0      "
       "0      0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    BarCountDistribution.clear();
    for (int32_t m = 0; m < c.members; ++m) BarCountAdd(1, 4, 3);
    BarCountAdd(2, 1, 1);
    int32_t count = 0;
    RcBarDistributionWrite(KindRcBeam, count);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[5], c.heading);
    EXPECT_EQ(lines[6], c.row);
    // The other type of the table and the other side keep the same cells.
    EXPECT_EQ(lines[7].size(), c.row.size());
    EXPECT_EQ(lines[8].size(), c.row.size());
    vb::Open(path_, vb::OpenMode::Output, 1);  // the next case's listing
  }
  BarCountDistribution.clear();
  DesignSectionCapacity = 0;
}

}  // namespace
}  // namespace zelk::design

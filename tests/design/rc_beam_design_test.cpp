// The RC beam design of a run: stress work files in, listing block and
// member lists out (kN, m; layout 1).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "design/CheckRatios.h"
#include "design/ListingFileLines.h"
#include "design/MemberEndForces.h"
#include "design/RcBeamSectionFixture.h"
#include "design/members/DeflectionAngle.h"
#include "design/members/DesignKindRun.h"
#include "design/members/RcBeamListing.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"
#include "support/ModelInvariants.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

// A member entry of a stress work file: I-end and J-end values N, Qy, Qz,
// Mx, My, Mz, the joints zero, the centre My.
std::string Entry(int member, double qz, double myI, double myJ, double centreMy, double n = 0) {
  std::ostringstream s;
  s << member << ",0,1," << n << ",0," << qz << ",0," << myI << ",0," << centreMy << "\r\n";
  s << "2,0,0," << -qz << ",0," << myJ << ",0,0\r\n";
  s << "0.5,0,0,0,0,0,0,0\r\n0.7,0,0,0,0,0,0,0\r\n";
  return s.str();
}

class RcBeamDesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::DataFilePath = folder_.File("frame.dat");
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignControl.DesignCaseLayout = 1;
    DesignControl.MembersPerSymbol = 1;
    DesignControl.ListingLinesPerPage = 60;
    DesignControl.RcBeamAngleLimit = "300";
    DesignControl.DesignSectionCount = 1;
    DesignSectionCapacity = 1;
    WorkDesignSections.assign(2, DesignSectionRecord{});
    WorkDesignSections[1] = RcBeamSection300x600("G1");
    model::ModelHeader.FrameMemberCount = 3;
    const int numbers[] = {0, 7, 8, 9};
    for (int row = 1; row <= 3; ++row) {
      model::FrameMemberRecord& m = model::FrameMemberTable[row];
      m.MemberNo = numbers[row];
      m.Length = 6;
      m.PositionSymbol = {"", "G1", "", "G1", "", "G1"};
      m.PositionSectionRow = row == 2 ? std::array<int32_t, 6>{} : std::array<int32_t, 6>{0, 1, 0, 1, 0, 1};
      model::MemberIndexByNumber[numbers[row]] = row;
      model::MemberNodeI[row] = 11;
      model::MemberNodeJ[row] = row == 1 ? 12 : 11;
    }
    model::NodeIndexByNumber[11] = 1;
    model::NodeIndexByNumber[12] = 2;
    DesignNodeDispZ.assign(3, {});
    DesignNodeDispZ[2][0] = -0.03;  // member 7: 6 / 0.03 = 200 < 300
    std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary)
        << Entry(7, 60, -100, -100, 50) << Entry(8, 1, 1, 1, 1) << Entry(9, 20, -30, -30, 10);
    vb::Open(folder_.File("frame.LST"), vb::OpenMode::Output, 1);
  }
  void TearDown() override {
    if (vb::IsOpen(1)) vb::Close(1);
    CaseDispReadHook = nullptr;
    DesignProgressPicture = nullptr;
    DesignNodeDispZ.clear();
    WorkDesignSections.clear();
    DesignSectionCapacity = 0;
    DesignControlDefaultsSet();
    model::DataFilePath.clear();
    model::ResultForceToNewton = model::CoordToMm = 0;
  }
  std::vector<std::string> Lines(const std::string& name) {
    const std::string text = text::Cp932ToUtf8(*text::ReadFileBytes(folder_.File(name)));
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  testsupport::TestFolder folder_{"rc_beam_design"};
};

// Member 7 (M 100 at both ends: at 10.63 cm2, 4 + 1 -> 2 bars) is ranked and
// listed in full; member 9 (M 30) goes to the short list; member 8 uses no RC
// beam section. Pages of 60 lines are filled to the end.
TEST_F(RcBeamDesignTest, OneTypeTwoMembers) {
  int32_t lastRow = 1;
  DesignKindRun(lastRow, KindRcBeam);
  vb::Close(1);
  const std::vector<std::string> lines = Lines("frame.LST");
  EXPECT_EQ(lines.size() % 60, 0u) << lines.size();
  std::size_t first = 0;
  while (first < lines.size() && lines[first].rfind("   7     11 始 L  -100.00   60.00         0.656 0.25  10.63  4  2", 0) != 0)
    ++first;
  ASSERT_LT(first, lines.size());
  // The centre: no centre symbol given; M 50 needs less than the least
  // long-term area 0.004 x 300 x 540 = 6.48 cm2, bottom bars in tension.
  // Layout 1: the long-term row, then the symbol, Lf and L lines.
  EXPECT_EQ(lines[first + 4].rfind("            中 L    50.00                 0.318 0.50   6.48  2  3", 0), 0u)
      << lines[first + 4];
  std::size_t shortList = 0;
  while (shortList < lines.size() && lines[shortList].rfind("     No pt(%) pw(%)", 0) != 0) ++shortList;
  ASSERT_LT(shortList + 1, lines.size());
  EXPECT_EQ(lines[shortList + 1].rfind("      9 0.", 0), 0u) << lines[shortList + 1];
  std::size_t distribution = 0;
  while (distribution < lines.size() && lines[distribution] != "  断面タイプ別主筋本数分布") ++distribution;
  ASSERT_LT(distribution + 5, lines.size());
  // Member 7 needs 4 bars, member 9 the least 2: both in bucket of their larger side.
  EXPECT_EQ(lines[distribution + 3].substr(0, 7), "G1    U");
  EXPECT_EQ(Lines("frameRCG変形角NG.mem"), (std::vector<std::string>{"変形角", " 1 ", "    7,  1/200"}));
  EXPECT_EQ(Lines("frameRCG変形角ALLG.mem"), (std::vector<std::string>{"変形角", " 1 ", "    7,  1/200"}));
  EXPECT_FALSE(vb::IsOpen(StressChannelL));
  EXPECT_NEAR(model::FrameMemberTable[1].MemberPtMax, 0.656, 0.0006);
}

// The progress box in check mode (4 + 4 bars): the type, each member's
// number as it is designed, the text of each failed bending design, then,
// on the cleared box, the NG counts, the bar-count distribution and the
// deflection NG line last. Member 9's end moments of 5000 need far more than
// 5 % of bars, so its check fails; its J end sinks 25 mm (1/240 < 1/300).
TEST_F(RcBeamDesignTest, ProgressBoxShowsTheRun) {
  forms::Form form("frmMAna");
  forms::PictureBox picture(form, "pct1");
  std::vector<forms::PrintedText> shown;  // every text, also those cleared later
  std::size_t kept = 0;
  const auto keep = [&] {
    const auto& items = picture.Surface().Items();
    if (items.size() < kept) kept = 0;
    shown.insert(shown.end(), items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
    kept = items.size();
  };
  DesignProgressPicture = [&] {
    keep();
    return &picture;
  };
  DesignControl.DesignMethod = 1;
  WorkDesignSections[1].MainBarCount1 = WorkDesignSections[1].MainBarCount2 = 4;
  WorkDesignSections[1].ShearBarPitch = "100";
  model::MemberNodeJ[3] = 13;
  model::NodeIndexByNumber[13] = 3;
  DesignNodeDispZ.assign(4, {});
  DesignNodeDispZ[2][0] = -0.03;
  DesignNodeDispZ[3][0] = -0.025;
  std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary)
      << Entry(7, 60, -100, -100, 50) << Entry(8, 1, 1, 1, 1) << Entry(9, 20, -5000, -5000, 10);
  int32_t lastRow = 1;
  DesignKindRun(lastRow, KindRcBeam);
  keep();
  const auto at = [&shown](const std::string& text) {
    std::size_t k = 0;
    while (k < shown.size() && shown[k].text != text) ++k;
    return k;
  };
  // An empty line printed between two texts: two line heights apart.
  const float line = picture.TextHeight("W");
  const auto emptyLineBetween = [line](const forms::PrintedText& a, const forms::PrintedText& b) {
    return std::fabs(b.y - a.y - 2 * line) < 1e-3f;
  };
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].text, "  断面タイプ＝ G1");
  const std::size_t seven = at("    7"), nine = at("    9");
  ASSERT_LT(seven, nine);
  // Member 7 is designed without a failure; member 9's failures follow it,
  // each after an empty line.
  const std::size_t failed = at("  Pt/Ptbが５を超えています");
  ASSERT_LT(failed, shown.size());
  EXPECT_EQ(failed, nine + 1);
  EXPECT_TRUE(emptyLineBetween(shown[nine], shown[failed]));
  // What the cleared box shows at the end: how many positions failed (both
  // ends of member 9 in the long-term combination), the NG counts (member 9
  // fails), an empty line, the distribution, an empty line, the deflection
  // NG line.
  std::vector<forms::PrintedText> left = picture.Surface().Items();
  ASSERT_EQ(left.size(), 8u);
  EXPECT_EQ(left[0].text, "  算定できなかった位置の数 = 2");
  left.erase(left.begin());
  EXPECT_EQ(left[0].text, "軸力＋曲げの検定値が１を超えている部材数 =  1 ");
  EXPECT_EQ(left[1].text.rfind("剪断力の検定値が１を超えている部材数 = ", 0), 0u) << left[1].text;
  EXPECT_EQ(left[2].text, "  断面タイプ別主筋本数分布");
  EXPECT_TRUE(emptyLineBetween(left[1], left[2]));
  EXPECT_EQ(left[3].text.rfind("  断面  n=0   1   2", 0), 0u) << left[3].text;
  EXPECT_TRUE(emptyLineBetween(left[2], left[3]));
  EXPECT_EQ(left[4].text.rfind("G1    U", 0), 0u) << left[4].text;
  EXPECT_EQ(left[5].text.rfind("G1    B", 0), 0u) << left[5].text;
  EXPECT_EQ(left[6].text, "変形角1/ 300 ＮＧ部材数= 2 ");
  EXPECT_TRUE(emptyLineBetween(left[5], left[6]));
  EXPECT_EQ(Lines("frameRCG変形角NG.mem"), (std::vector<std::string>{"変形角", " 2 ", "    7,  1/200", "    9,  1/240"}));
}

TEST_F(RcBeamDesignTest, AShortStressFileIsPassedOnWithTheFilesClosed) {
  std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary) << Entry(7, 60, -100, -100, 50);
  int32_t lastRow = 1;
  EXPECT_ANY_THROW(DesignKindRun(lastRow, KindRcBeam));
  EXPECT_FALSE(vb::IsOpen(StressChannelL));
}

// The same member as a 600 x 600 column (kind 2, D22, 4 + 4 bars given):
// N 1500 kN, My 300 kN m at both ends. Rows for directions X and Y at both
// ends and the centre's long-term ones (no symbol typed for it) between
// them (the mean of the ends' axial forces, the J end's none here); the
// distribution per direction; whole pages.
TEST_F(RcBeamDesignTest, ColumnsOfOneType) {
  DesignSectionRecord& c1 = WorkDesignSections[1];
  c1.Symbol = "C1";
  c1.MemberKind = KindRcColumn;
  c1.RcShape = 1;
  c1.RcWidth = "600";
  c1.MainBarDiameter = 22;
  c1.ShearBarCountX = 2;
  std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary)
      << Entry(7, 60, -300, -300, 0, 1500) << Entry(8, 1, 1, 1, 1) << Entry(9, 20, -30, -30, 10, 500);
  int32_t lastRow = 1;
  DesignKindRun(lastRow, KindRcColumn);
  vb::Close(1);
  const std::vector<std::string> lines = Lines("frame.LST");
  EXPECT_EQ(lines.size() % 60, 0u) << lines.size();
  std::size_t first = 0;
  while (first < lines.size() && lines[first].rfind("   7     11 始ＸL     1500 -300.00   60.00", 0) != 0) ++first;
  // Layout 1: the long-term row of each direction, the symbol, Lf and L
  // lines between them.
  ASSERT_LT(first + 9, lines.size());
  EXPECT_EQ(lines[first + 4].rfind("              ＹL     1500    0.00    0.00", 0), 0u) << lines[first + 4];
  EXPECT_EQ(lines[first + 5], "");
  EXPECT_EQ(lines[first + 6].rfind("            中ＸL   750.00    0.00        ", 0), 0u) << lines[first + 6];
  EXPECT_EQ(lines[first + 7].rfind("              ＹL   750.00    0.00        ", 0), 0u) << lines[first + 7];
  EXPECT_EQ(lines[first + 8].rfind("         12 終ＸL ", 0), 0u) << lines[first + 8];
  std::size_t distribution = 0;
  while (distribution < lines.size() && lines[distribution] != "  断面タイプ別片側主筋本数分布") ++distribution;
  ASSERT_LT(distribution + 4, lines.size());
  EXPECT_EQ(lines[distribution + 3].substr(0, 9), "C1     X ");
  EXPECT_FALSE(std::filesystem::exists(folder_.File("frameRCG変形角ALLG.mem")));
  EXPECT_EQ(model::FrameMemberTable[2].MemberPtMax, 0);
  EXPECT_GT(model::FrameMemberTable[1].MemberPtMax, model::FrameMemberTable[3].MemberPtMax);
}

// The RC beam fixture of the golden listings written by
// tests/fixtures/design/rc_beams_golden.py: two types (G1 300 x 600 with 4
// top and 4 bottom bars, G2 350 x 700 with 5 and 3), members 7, 8 and 10 on
// G1 at both ends and the centre, member 9 on G2 at both ends; the design
// shears with their horizontal part doubled (the beams' QE factor 2), the
// design shear by comparison with the yield-moment shear.
class RcBeamGoldenTest : public RcBeamDesignTest {
 protected:
  void SetUp() override {
    RcBeamDesignTest::SetUp();
    model::UnitLabelsRecord.UnitResultForce = "kN";
    model::UnitLabelsRecord.UnitResultMoment = "kN*m";
    DesignControl.RcBeamShearMethod = 0;
    DesignControl.DesignSectionCount = 2;
    DesignSectionCapacity = 2;
    WorkDesignSections.assign(3, DesignSectionRecord{});
    WorkDesignSections[1] = RcBeamSection300x600("G1");
    WorkDesignSections[2] = RcBeamSection300x600("G2");
    WorkDesignSections[2].RcWidth = "350";
    WorkDesignSections[2].RcDepth = "700";
    for (int32_t row : {1, 2}) {
      DesignSectionRecord& g = WorkDesignSections[static_cast<std::size_t>(row)];
      g.MainBarCount1 = row == 1 ? 4 : 5;
      g.MainBarCount2 = row == 1 ? 4 : 3;
      g.ShearBarPitch = "100";
    }
    model::ModelHeader.FrameMemberCount = 4;
    for (int row = 1; row <= 4; ++row) {
      model::FrameMemberRecord& m = model::FrameMemberTable[static_cast<std::size_t>(row)];
      const int32_t type = row == 3 ? 2 : 1;
      m.MemberNo = 6 + row;
      m.Length = 6;
      m.PositionSymbol = {"", type == 1 ? "G1" : "G2", "", type == 1 ? "G1" : "", "", type == 1 ? "G1" : "G2"};
      m.PositionSectionRow =
          type == 1 ? std::array<int32_t, 6>{0, 1, 0, 1, 0, 1} : std::array<int32_t, 6>{0, 2, 0, 0, 0, 2};
      model::MemberIndexByNumber[static_cast<std::size_t>(6 + row)] = row;
      model::MemberNodeI[static_cast<std::size_t>(row)] = 2 * row - 1;
      model::MemberNodeJ[static_cast<std::size_t>(row)] = 2 * row;
    }
    for (int node = 1; node <= 8; ++node) model::NodeIndexByNumber[static_cast<std::size_t>(node)] = node;
    DesignNodeDispZ.assign(9, {});
    DesignNodeDispZ[2][0] = -0.03;   // member 7: 1/200
    DesignNodeDispZ[6][0] = -0.012;  // member 9: 1/500
    // Per case and beam: end moment M (-M at the I end), shear Q, centre moment.
    BeamStressFilesWrite([this](const std::string& name) { return folder_.File(name); },
                         {{{100, 60, 50}, {60, 40, 30}, {150, 90, 70}, {20, 10, 10}},
                          {{185, 110, 50}, {90, 70, 30}, {260, 160, 70}, {40, 20, 10}},
                          {{20, 10, 50}, {-30, 10, 30}, {40, 20, 70}, {5, 5, 10}},
                          {{150, 90, 50}, {80, 50, 30}, {220, 130, 70}, {30, 15, 10}},
                          {{50, 30, 50}, {40, 30, 30}, {80, 50, 70}, {10, 5, 10}}});
  }
  void ExpectListsOfTheAngles() {
    EXPECT_EQ(Lines("frameRCG変形角NG.mem"), (std::vector<std::string>{"変形角", " 1 ", "    7,  1/200"}));
    EXPECT_EQ(Lines("frameRCG変形角ALLG.mem"),
              (std::vector<std::string>{"変形角", " 2 ", "    7,  1/200", "    9,  1/500"}));
  }
};

// Check mode, layout 3 (distinct short-term cases), pages of 60, two
// members per type in full and member 10 in the pt/pw table. Byte for byte:
// CP932 with CR LF; the member lists too.
TEST_F(RcBeamGoldenTest, CheckModeLayoutThree) {
  DesignControl.DesignMethod = 1;
  LayoutThreeCasesSet();
  DesignControl.MembersPerSymbol = 2;
  int32_t lastRow = 2;
  DesignKindRun(lastRow, KindRcBeam);
  vb::Close(1);
  ExpectListingGolden(folder_.File("frame.LST"), "rc_beams_layout3_check.txt", model::DataFilePath);
  ExpectListsOfTheAngles();
}

// A centre on a section of its own whose stirrups are too far apart for the
// least ratio (G1's stirrups at 300 where 0.2 % needs 238): the run counts
// member 7's shear as failing, and its listing shows the failing ratio at
// the centre, where the user looks for it.
TEST_F(RcBeamGoldenTest, ACentreWhoseStirrupsFailShowsWhereItIsCounted) {
  DesignControl.DesignMethod = 1;
  LayoutThreeCasesSet();
  DesignControl.MembersPerSymbol = 0;
  DesignControl.DesignSectionCount = 3;
  DesignSectionCapacity = 3;
  WorkDesignSections.push_back(WorkDesignSections[1]);
  WorkDesignSections[3].Symbol = "G3";
  WorkDesignSections[3].ShearBarPitch = "300";
  model::FrameMemberRecord& seven = model::FrameMemberTable[1];
  seven.DesignSymbolCentre() = "G3";
  seven.PositionSymbol[3] = "G3";
  seven.PositionSectionRow[3] = 3;
  int32_t lastRow = 3;
  DesignKindRun(lastRow, KindRcBeam);
  vb::Close(1);
  const ListedCentres listed = ListedCentresOf(Lines("frame.LST"), "G3");
  EXPECT_EQ(listed.shearNg, 1);
  // Member 7 is listed under G1 and under G3, its centre on G3 in both.
  ASSERT_EQ(listed.rows.size(), 2u);
  for (const std::string& row : listed.rows) EXPECT_EQ(row.substr(row.size() - 5), " 1.26") << row;
  // The least ratio over the given one: the listing's pitch is rounded.
  EXPECT_NEAR(seven.CheckRatios.Max.Q.Written(), 300.0 / 238, 2e-3);
}

// Design mode, layout 2 (the cases 2 and 3 are the horizontal parts X and
// Y), pages of 130, every member in full as it is designed: the compression
// bars reduced while the total falls (member 7's long-term I end: gamma
// 0.249925, at 10.63, 4 and 2 bars), no ratio columns and no NG lines.
TEST_F(RcBeamGoldenTest, DesignModeLayoutTwo) {
  DesignModeLayoutTwoSet();
  int32_t lastRow = 2;
  DesignKindRun(lastRow, KindRcBeam);
  vb::Close(1);
  ExpectListingGolden(folder_.File("frame.LST"), "rc_beams_layout2_design.txt", model::DataFilePath);
  ExpectListsOfTheAngles();
}

// Design mode, layout 2 on pages of 60 with two members per type in full
// (member 10 in the pt/pw table), G2 in lightweight concrete of kind 1
// (軽１): shear allowables 0.9 times the normal ones and at least
// int(0.4 nt) + 1 compression bars (member 9's long-term ends: 5 and 3).
TEST_F(RcBeamGoldenTest, DesignModeLightweightOnPagesOfSixty) {
  DesignModeLayoutTwoSet();
  DesignControl.ListingLinesPerPage = 60;
  DesignControl.MembersPerSymbol = 2;
  WorkDesignSections[2].ConcreteKind = 2;
  int32_t lastRow = 2;
  DesignKindRun(lastRow, KindRcBeam);
  vb::Close(1);
  ExpectListingGolden(folder_.File("frame.LST"), "rc_beams_layout2_design_lightweight.txt", model::DataFilePath);
  ExpectListsOfTheAngles();
}

// The RC column fixture of the golden listings written by
// tests/fixtures/design/rc_columns_golden.py: a 600 x 600 type with 4 + 4
// bars (members 7, 8 and 10, member 10 at its centre too) and a circle of
// 600 with 12 bars (member 9),
// the design shears with their horizontal part doubled, the design shear by
// comparison with the yield-moment shear.
class RcColumnGoldenTest : public RcBeamDesignTest {
 protected:
  void SetUp() override {
    RcBeamDesignTest::SetUp();
    model::UnitLabelsRecord.UnitResultForce = "kN";
    model::UnitLabelsRecord.UnitResultMoment = "kN*m";
    DesignControl.RcColumnShearMethod = 0;
    DesignControl.DesignSectionCount = 2;
    DesignSectionCapacity = 2;
    WorkDesignSections.assign(3, DesignSectionRecord{});
    for (int32_t row : {1, 2}) {
      DesignSectionRecord& c = WorkDesignSections[static_cast<std::size_t>(row)];
      c = RcBeamSection300x600(row == 1 ? "C1" : "C2");
      c.MemberKind = KindRcColumn;
      c.RcShape = row;
      c.RcWidth = "600";
      c.RcDepth = row == 1 ? "600" : "0";
      c.MainBarDiameter = 22;
      c.MainBarCount1 = row == 1 ? 4 : 12;
      c.MainBarCount2 = row == 1 ? 4 : 0;
      c.ShearBarCountX = 2;
      c.ShearBarPitch = "100";
    }
    model::ModelHeader.FrameMemberCount = 4;
    for (int row = 1; row <= 4; ++row) {
      model::FrameMemberRecord& m = model::FrameMemberTable[static_cast<std::size_t>(row)];
      const int32_t type = row == 3 ? 2 : 1;
      m.MemberNo = 6 + row;
      m.Length = 3.5;
      // Member 10's centre is checked with its I end's section, as a run
      // checks a centre the user typed no symbol for.
      const std::string symbol = type == 1 ? "C1" : "C2";
      m.PositionSymbol = {"", symbol, "", row == 4 ? symbol : "", "", symbol};
      m.PositionSectionRow = {0, type, 0, row == 4 ? type : 0, 0, type};
      model::MemberIndexByNumber[static_cast<std::size_t>(6 + row)] = row;
      model::MemberNodeI[static_cast<std::size_t>(row)] = 2 * row - 1;
      model::MemberNodeJ[static_cast<std::size_t>(row)] = 2 * row;
    }
    // Per case and member: I-end N, Q1, Q2, M1, M2; the J end carries them negated.
    const double cases[5][4][5] = {
        {{1500, 40, 60, 300, 200}, {600, 20, 30, 80, 60}, {1200, 10, 10, 20, 20}, {400, 10, 10, 20, 10}},
        {{1800, 60, 160, 500, 260}, {700, 30, 80, 150, 70}, {1300, 15, 15, 25, 25}, {450, 15, 20, 40, 15}},
        {{1200, 40, 140, 420, 240}, {500, 20, 60, 120, 50}, {1100, 5, 12, 22, 18}, {350, 5, 15, 30, 10}},
        {{1750, 140, 60, 300, 450}, {650, 70, 20, 70, 130}, {1250, 12, 10, 20, 24}, {420, 20, 5, 15, 35}},
        {{1250, 120, 40, 250, 380}, {550, 60, 10, 60, 100}, {1150, 8, 10, 18, 21}, {380, 15, 5, 10, 25}},
    };
    for (int k = 0; k < 5; ++k) {
      std::ofstream file(folder_.File("STRA" + std::to_string(k + 1) + ".WOK"), std::ios::binary);
      for (int m = 0; m < 4; ++m) {
        const double* f = cases[k][m];
        file << 7 + m << ",0," << 2 * m + 1 << "," << f[0] << "," << f[1] << "," << f[2] << ",0," << f[3] << ","
             << f[4] << ",0\r\n"
             << 2 * m + 2 << "," << -f[0] << "," << -f[1] << "," << -f[2] << ",0," << -f[3] << "," << -f[4]
             << ",0\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n";
      }
    }
  }
};

// Check mode, layout 3, pages of 60, two members per type in full (member 8
// in the pt/pw table). Byte for byte: CP932 with CR LF; columns write no
// member lists.
TEST_F(RcColumnGoldenTest, CheckModeLayoutThree) {
  DesignControl.DesignMethod = 1;
  LayoutThreeCasesSet();
  DesignControl.MembersPerSymbol = 2;
  int32_t lastRow = 2;
  DesignKindRun(lastRow, KindRcColumn);
  vb::Close(1);
  ExpectListingGolden(folder_.File("frame.LST"), "rc_columns_layout3_check.txt", model::DataFilePath);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("frameRCG変形角ALLG.mem")));
}

// A centre on a section of its own too weak for its moment (C3, 300 x 300
// with 2 + 2 D22, 80 kN*m about X at 400 kN): the run counts member 10 as
// failing in bending, and its listing shows the failing ratio at the centre,
// under both types it is listed with; the ratio file holds the same value.
TEST_F(RcColumnGoldenTest, ACentreThatFailsShowsWhereItIsCounted) {
  DesignControl.DesignMethod = 1;
  LayoutThreeCasesSet();
  DesignControl.MembersPerSymbol = 0;
  DesignControl.DesignSectionCount = 3;
  DesignSectionCapacity = 3;
  WorkDesignSections.push_back(WorkDesignSections[1]);
  DesignSectionRecord& weak = WorkDesignSections[3];
  weak.Symbol = "C3";
  weak.RcWidth = "300";
  weak.RcDepth = "300";
  weak.MainBarCount1 = 2;
  weak.MainBarCount2 = 2;
  model::FrameMemberRecord& ten = model::FrameMemberTable[4];
  ten.DesignSymbolCentre() = "C3";
  ten.PositionSymbol[3] = "C3";
  ten.PositionSectionRow[3] = 3;
  // The long-term file's centre moment about X (the I end's line ends with it).
  {
    const std::string path = folder_.File("STRA1.WOK");
    std::string text = *text::ReadFileBytes(path);
    const std::string at = "10,0,7,400,10,10,0,20,10,0\r\n";
    const std::size_t k = text.find(at);
    ASSERT_NE(k, std::string::npos);
    text.replace(k, at.size(), "10,0,7,400,10,10,0,20,10,80\r\n");
    std::ofstream(path, std::ios::binary) << text;
  }
  int32_t lastRow = 3;
  DesignKindRun(lastRow, KindRcColumn);
  vb::Close(1);
  const std::vector<std::string> lines = Lines("frame.LST");
  const ListedColumnCentres listed = ListedColumnCentresOf(lines, "C3");
  // Member 7 fails at its ends; member 10 now at its centre.
  EXPECT_EQ(listed.bendingNg, 2);
  ASSERT_EQ(listed.rows.size(), 2u);
  const float counted = ten.CheckRatios.Max.M.Written();
  EXPECT_GT(counted, 1.0f);
  for (const auto& [x, y] : listed.rows) {
    // The mean axial force, the centre's moment, no shear from the results.
    EXPECT_NE(x.find(" 中ＸL   400.00   80.00         "), std::string::npos) << x;
    EXPECT_EQ(y.rfind("              ＹL   400.00    0.00         ", 0), 0u) << y;
    EXPECT_NEAR(ListedRatiosOf(x).first, counted, 0.005) << x;
    // Direction Y at 400 kN and no moment: the concrete alone carries it.
    EXPECT_EQ(ListedRatiosOf(y).first, 0.0) << y;
  }
}

// Design mode, layout 2 (the cases 2 and 3 are the horizontal parts X and
// Y; member 7's X- combination is in tension), pages of 130, every member in
// full; the yield-moment shear from the bars just designed at both ends.
TEST_F(RcColumnGoldenTest, DesignModeLayoutTwo) {
  DesignModeLayoutTwoSet();
  int32_t lastRow = 2;
  DesignKindRun(lastRow, KindRcColumn);
  vb::Close(1);
  ExpectListingGolden(folder_.File("frame.LST"), "rc_columns_layout2_design.txt", model::DataFilePath);
}

}  // namespace
}  // namespace zelk::design

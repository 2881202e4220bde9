// The steel design of a run: stress work files in, the listing block, the
// progress picture and the member-angle lists out (kN, m).
//
// Steel beams, layout 3 with every case the long-term one (so the short-term
// lines carry the same forces against one and a half times the allowable
// stresses), H-400 x 200 x 8 x 13 "G1" (see steel_member_test.cpp for its
// values: ZX 1 148 243, AWY 2992, i 52.89, Λ 119.789), 60-line pages, two
// members per symbol in full:
//   12: no restraint (the conditions' kind 2), lb 6000, M -100 / 100 (C 1):
//       fb 100.47, RM 0.867; Q 60: RS = 60e3 / 2992 / 90.45 = 0.22;
//       short-term fb = max(1.5 x 96.42, (1 - 0.3587) x 235) = 150.71,
//       RM 0.578, RS 0.148; centre M 50: 0.433. Angle 6 / 0.024 = 250 < 300.
//   13: member-level kind 1 (full restraint): fb = ft, C 0; M 50: 0.278,
//       Q 30: 0.111. Angle 6 / 0.012 = 500.
//   14: member-level kind 3 with a spacing of 4 m: lb 4000, fb1 = 89000 x
//       2600 / (4000 x 400) = 144.63 beats fb2 = 132.24; M 80: RM 0.482.
//   15: member-level kind 3.5 -> 4, checked as kind 2; only the J end and the
//       centre carry G1. M 20: 0.171, Q 10: 0.037.
//   truss 21 with G1: not a beam; the note, and 99.99 in its record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "design/CheckRatios.h"
#include "design/ListingFileLines.h"
#include "design/MemberEndForces.h"
#include "design/SteelSectionFixture.h"
#include "design/members/DeflectionAngle.h"
#include "design/members/DesignKindRun.h"
#include "design/members/SteelMember.h"
#include "design/members/SteelMemberDesign.h"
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

// One member entry of a stress work file: the I end (node I: N, Qy, Qz, Mx,
// My, Mz, centre My), the J end (node J, J-end values with Qz and My given,
// centre Mz), the two joints zero.
struct EndValues {
  double N = 0, Qy = 0, Qz = 0, My = 0, Mz = 0;
};
std::string Entry(int member, int nodeI, int nodeJ, const EndValues& i, const EndValues& j, double centreMy = 0,
                  double centreMz = 0) {
  std::ostringstream s;
  s << member << ",0," << nodeI << "," << i.N << "," << i.Qy << "," << i.Qz << ",0," << i.My << "," << i.Mz << ","
    << centreMy << "\r\n";
  s << nodeJ << "," << j.N << "," << j.Qy << "," << j.Qz << ",0," << j.My << "," << j.Mz << "," << centreMz << "\r\n";
  s << "0.5,0,0,0,0,0,0,0\r\n0.7,0,0,0,0,0,0,0\r\n";
  return s.str();
}
// A beam: moments -M at I and M at J, shears Q and -Q, centre moment Mc.
std::string BeamEntry(int member, int nodeI, int nodeJ, double M, double Q, double Mc) {
  return Entry(member, nodeI, nodeJ, {0, 0, Q, -M, 0}, {0, 0, -Q, M, 0}, Mc);
}

class SteelDesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::DataFilePath = folder_.File("frame.dat");
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    model::UnitLabelsRecord.UnitResultForce = "kN";
    model::UnitLabelsRecord.UnitResultMoment = "kN*m";
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignControl.ListingLinesPerPage = 60;
    DesignControl.MembersPerSymbol = 2;
    DesignControl.DesignMethod = 1;
    // No analysis results here: the displacements are the test's own (none
    // unless a kind's test gives them), never the real reader's refusal.
    CaseDispReadHook = [](int32_t, int32_t) {};
    // Every text shown, also those the design clears before its summary.
    DesignProgressPicture = [this] {
      ShownKeep();
      return &picture_;
    };
  }
  void ShownKeep() {
    const auto& items = picture_.Surface().Items();
    if (items.size() < kept_) kept_ = 0;
    for (std::size_t k = kept_; k < items.size(); ++k) shown_.push_back(items[k].text);
    kept_ = items.size();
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
  void Frame(int row, int number, int nodeI, int nodeJ, std::array<int32_t, 6> rows, const char* symbol,
             const char* bracingX = "", const char* bracingY = "", double length = 6) {
    model::FrameMemberRecord& m = model::FrameMemberTable[static_cast<std::size_t>(row)];
    m.MemberNo = number;
    m.Length = length;
    m.DesignLengthX = m.DesignLengthY = 1000 * length;
    for (std::size_t p = 1; p <= 5; ++p) m.PositionSymbol[p] = rows[p] != 0 ? symbol : "";
    m.PositionSectionRow = rows;
    m.BracingX() = bracingX;
    m.BracingY() = bracingY;
    model::MemberIndexByNumber[static_cast<std::size_t>(number)] = row;
    model::MemberNodeI[static_cast<std::size_t>(row)] = nodeI;
    model::MemberNodeJ[static_cast<std::size_t>(row)] = nodeJ;
  }
  void Truss(int row, int number, int nodeI, int nodeJ, int32_t section, const char* symbol, double length) {
    model::TrussRecord& t = model::TrussTable[static_cast<std::size_t>(row)];
    t.TrussNo = number;
    t.NodeI = nodeI;
    t.NodeJ = nodeJ;
    t.MemberLength = length;
    t.DesignLengthX = t.DesignLengthY = 1000 * length;
    t.WorkingSymbol = symbol;
    t.DesignSectionRow = section;
    model::TrussIndexByNumber[static_cast<std::size_t>(number)] = row;
  }
  std::vector<std::string> Lines(const std::string& name) { return ListingFileLines(folder_.File(name)); }
  std::vector<std::string> Picture() {
    ShownKeep();
    return shown_;
  }
  static void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    for (std::size_t k = 0; k < std::max(actual.size(), expected.size()); ++k) {
      SCOPED_TRACE(::testing::Message() << "line " << k + 1);
      EXPECT_EQ(k < actual.size() ? actual[k] : "<none>", k < expected.size() ? expected[k] : "<none>");
    }
  }
  testsupport::TestFolder folder_{"steel_design"};
  forms::Form form_{"frmMAna"};
  forms::PictureBox picture_{form_, "pct1"};
  std::vector<std::string> shown_;
  std::size_t kept_ = 0;
};

class SteelBeamDesignTest : public SteelDesignTest {
 protected:
  void SetUp() override {
    SteelDesignTest::SetUp();
    DesignControl.DesignCaseLayout = 3;
    DesignControl.LongTermCase = DesignControl.CaseXPlus = DesignControl.CaseXMinus = DesignControl.CaseYPlus =
        DesignControl.CaseYMinus = 1;
    DesignControl.SteelBeamAngleLimit = "300";
    DesignControl.SteelBeamBracingKind = 2;
    DesignControl.DesignSectionCount = 3;
    DesignSectionCapacity = 3;
    WorkDesignSections.assign(4, DesignSectionRecord{});
    SteelBeamH400(1, "G1");
    DesignSectionRecord& s1 = WorkDesignSections[2];  // no properties: named, not checked
    s1.Symbol = "S1";
    s1.MemberKind = KindSteelBeam;
    s1.FlangeSteelGrade = s1.WebSteelGrade = "1";
    SteelColumnH300(3, "C1");  // another kind: not in this block
    model::ModelHeader.FrameMemberCount = 4;
    model::ModelHeader.TrussCount = 1;
    const std::array<int32_t, 6> ends{0, 1, 0, 1, 0, 1};
    Frame(1, 12, 1, 2, ends, "G1");
    Frame(2, 13, 2, 3, ends, "G1", "1");
    Frame(3, 14, 4, 5, ends, "G1", "3", "4");
    Frame(4, 15, 5, 6, {0, 0, 0, 1, 0, 1}, "G1", "3.5", "1");
    Truss(1, 21, 5, 6, 1, "G1", 5);
    for (int node = 1; node <= 6; ++node) model::NodeIndexByNumber[static_cast<std::size_t>(node)] = node;
    DesignNodeDispZ.assign(7, {});
    DesignNodeDispZ[2][0] = -0.024;
    DesignNodeDispZ[3][0] = -0.036;
    std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary)
        << BeamEntry(12, 1, 2, 100, 60, 50) << BeamEntry(13, 2, 3, 50, 30, 20) << BeamEntry(14, 4, 5, 80, 40, 40)
        << BeamEntry(15, 5, 6, 20, 10, 5) << Entry(21, 5, 6, {10, 0, 0, 0, 0}, {-10, 0, 0, 0, 0});
    vb::Open(folder_.File("frame.LST"), vb::OpenMode::Output, 1);
  }
};

TEST_F(SteelBeamDesignTest, GoldenListing) {
  int32_t lastRow = 2;
  DesignKindRun(lastRow, KindSteelBeam);
  vb::Close(1);
  const std::string blank;
  std::vector<std::string> expected = {
      blank, blank, blank, blank,
      "        鉄骨梁部材の断面算定",
      blank,
      "断面算定方法",
      " 梁      RM=AF/(A*f) + BMX/(ZX*fbx) + BMY/(ZY*fby)",
      "         RS=MAX(SFX/AWX, SFY/AWY)/fs",
      // The member-angle threshold is given: what RH is.
      "   RH : 部材角 1/n、n = 部材長 / |両端の鉛直変位の差|（部材中間のたわみは含みません）",
      blank,
      "応力解析入力データ    " + model::DataFilePath,
      "長期応力解析結果データ              : 解析ケース 1",
      "Ｘ方向正載荷時短期応力解析結果データ: 解析ケース 1",
      "Ｘ方向負載荷時短期応力解析結果データ: 解析ケース 1",
      "Ｙ方向正載荷時短期応力解析結果データ: 解析ケース 1",
      "Ｙ方向負載荷時短期応力解析結果データ: 解析ケース 1",
      blank,
      "断面算定用入力断面",
      "   Type F種 W種 形      H       B    t1    t2       A       ZX       ZY     AWX     AWY    ilb",
      "                      (mm)    (mm)  (mm)  (mm)   (cm2)    (cm3)    (cm3)   (cm2)   (cm2)   (cm)",
      "G1        1   1 sH   400.0   200.0   8.0  13.0   81.92   1148.2    173.5   34.67   29.92   5.29",
      "S1        1   1 直     0.0     0.0   0.0   0.0    0.00      0.0      0.0    0.00    0.00   0.00",
      blank,
      "    鉄骨種別 1=SS400, 2=SN400A, 3=SN400BC, 4=SM490, 5=SN490, 6=SM520",
      blank, blank,
      // line 28: no page fill, 27 + 17 fits in 60
      " No.   Node    LS      AF     BMX     BMY     SFX     SFY     C   fbx   fby    RM    RS     RH",
      "       Type          (kN) ( kN*m) ( kN*m)    (kN)    (kN)",
      // The two largest ratios in full, the largest first.
      "  12      1 始 L     0.00 -100.00    0.00    0.00   60.00 1.000 100.5 156.7  0.87  0.22 1/ 250 *  #8",
      "    G1         X+    0.00 -100.00    0.00    0.00   60.00 1.000 150.7 235.0  0.58  0.15",
      "    Lf=   0    X-    0.00 -100.00    0.00    0.00   60.00 1.000 150.7 235.0  0.58  0.15",
      "   Lb= 6000    Y+    0.00 -100.00    0.00    0.00   60.00 1.000 150.7 235.0  0.58  0.15",
      "               Y-    0.00 -100.00    0.00    0.00   60.00 1.000 150.7 235.0  0.58  0.15",
      "            中 L     0.00   50.00    0.00    0.00    0.00 1.000 100.5 156.7  0.43      ",
      "          2 終 L     0.00  100.00    0.00    0.00  -60.00 1.000 100.5 156.7  0.87  0.22  #8",
      "    G1         X+    0.00  100.00    0.00    0.00  -60.00 1.000 150.7 235.0  0.58  0.15",
      "    Lf=   0    X-    0.00  100.00    0.00    0.00  -60.00 1.000 150.7 235.0  0.58  0.15",
      "    L= 6000    Y+    0.00  100.00    0.00    0.00  -60.00 1.000 150.7 235.0  0.58  0.15",
      "               Y-    0.00  100.00    0.00    0.00  -60.00 1.000 150.7 235.0  0.58  0.15",
      blank,
      "  14      4 始 L     0.00  -80.00    0.00    0.00   40.00 1.000 144.6 156.7  0.48  0.15",
      "    G1         X+    0.00  -80.00    0.00    0.00   40.00 1.000 216.9 235.0  0.32  0.10",
      "    Lf=   0    X-    0.00  -80.00    0.00    0.00   40.00 1.000 216.9 235.0  0.32  0.10",
      "   Lb= 4000    Y+    0.00  -80.00    0.00    0.00   40.00 1.000 216.9 235.0  0.32  0.10",
      "               Y-    0.00  -80.00    0.00    0.00   40.00 1.000 216.9 235.0  0.32  0.10",
      "            中 L     0.00   40.00    0.00    0.00    0.00 1.000 144.6 156.7  0.24      ",
      "          5 終 L     0.00   80.00    0.00    0.00  -40.00 1.000 144.6 156.7  0.48  0.15",
      "    G1         X+    0.00   80.00    0.00    0.00  -40.00 1.000 216.9 235.0  0.32  0.10",
      "    Lf=   0    X-    0.00   80.00    0.00    0.00  -40.00 1.000 216.9 235.0  0.32  0.10",
      "    L= 6000    Y+    0.00   80.00    0.00    0.00  -40.00 1.000 216.9 235.0  0.32  0.10",
      "               Y-    0.00   80.00    0.00    0.00  -40.00 1.000 216.9 235.0  0.32  0.10",
      blank,
      // The others, the truss not checked as a beam (99.99, in the RM
      // column) and no RS.
      "     No    RM    RS     No    RM    RS     No    RM    RS     No    RM    RS",
      "     13  0.28  0.11     15  0.17  0.04    -21 99.99      ",
  };
  // Line 55 written: the next design section starts a new page.
  expected.resize(60, blank);
  expected.push_back(" No.   Node    LS      AF     BMX     BMY     SFX     SFY     C   fbx   fby    RM    RS     RH");
  expected.push_back("       Type          (kN) ( kN*m) ( kN*m)    (kN)    (kN)");
  expected.push_back("断面 S1 は断面性能がないため検定していません。");
  expected.push_back(blank);
  const int bands[] = {0, 1, 1, 0, 1, 0, 0, 0, 1, 0};
  for (int b = 0; b < 10; ++b) {
    expected.push_back("0." + std::to_string(b) + " =< A < " + (b == 9 ? std::string("1.0") : "0." + std::to_string(b + 1)) +
                       "     " + std::to_string(bands[b]));
  }
  expected.push_back("1.0  < A           0");
  expected.resize(120, blank);
  ExpectLines(Lines("frame.LST"), expected);

  EXPECT_EQ(Lines("frameSG変形角NG.mem"), (std::vector<std::string>{"変形角", " 1 ", "   12,  1/250"}));
  EXPECT_EQ(Lines("frameSG変形角ALLG.mem"),
            (std::vector<std::string>{"変形角", " 2 ", "   12,  1/250", "   13,  1/500"}));
  const std::vector<std::string> shown = Picture();
  const auto has = [&shown](const std::string& text) {
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  };
  EXPECT_TRUE(has("  断面タイプ＝ G1"));
  EXPECT_TRUE(has("   12"));
  EXPECT_TRUE(has("部材 15 の横補剛種別 4 は不正です。拘束なしとして検定します。"));
  EXPECT_TRUE(has("断面 S1 は断面性能がないため検定していません。"));
  EXPECT_TRUE(has("  0.8 =< A < 0.9     1"));
  EXPECT_TRUE(has("変形角1/ 300 ＮＧ部材数= 1 "));

  // The records: ratios, buckling lengths, angles.
  const model::FrameMemberRecord& m12 = model::FrameMemberTable[1];
  EXPECT_NEAR(m12.CheckRatios.Max.M.Written(), 0.867, 0.0005);
  EXPECT_NEAR(m12.CheckRatios.Cases[model::MemberCheckRatios::ShortX].M.Written(), 0.578, 0.0005);  // X+ and X-
  EXPECT_DOUBLE_EQ(m12.SteelCheckLength, 6000);
  EXPECT_FLOAT_EQ(m12.MemberAngleRatio, 250);
  EXPECT_DOUBLE_EQ(model::FrameMemberTable[2].SteelCheckLength, 0);
  EXPECT_DOUBLE_EQ(model::FrameMemberTable[3].SteelCheckLength, 4000);
  // A truss is not checked as a beam: its record never reads as a pass.
  EXPECT_FLOAT_EQ(model::TrussTable[1].CheckRatios.Max.M.Written(), static_cast<float>(RatioNotANumber));
  EXPECT_FALSE(vb::IsOpen(StressChannelL));
}

// Every member in full as it is designed: the truss shows the note in place
// of its ratios; the member without an I-end section shows its number on the
// centre line.
TEST_F(SteelBeamDesignTest, EveryMemberInFull) {
  DesignControl.MembersPerSymbol = 0;
  int32_t lastRow = 2;
  DesignKindRun(lastRow, KindSteelBeam);
  vb::Close(1);
  const std::vector<std::string> lines = Lines("frame.LST");
  std::size_t at = 0;
  while (at < lines.size() && lines[at].rfind("  15", 0) != 0) ++at;
  ASSERT_LT(at + 9, lines.size());
  EXPECT_EQ(lines[at], "  15        中 L     0.00    5.00    0.00    0.00    0.00 1.000 100.5 156.7  0.04      ");
  EXPECT_EQ(lines[at + 1], "          6 終 L     0.00   20.00    0.00    0.00  -10.00 1.000 100.5 156.7  0.17  0.04");
  EXPECT_EQ(lines[at + 6], "");
  EXPECT_EQ(lines[at + 7], "  21      5 始 L    10.00    0.00    0.00    0.00    0.00 0.000   0.0   0.0  トラス材は梁として検定しません");
  EXPECT_EQ(lines[at + 8], "    G1         X+   10.00    0.00    0.00    0.00    0.00 0.000   0.0   0.0  トラス材は梁として検定しません");
  EXPECT_EQ(lines[at + 9], "               X-   10.00    0.00    0.00    0.00    0.00 0.000   0.0   0.0  トラス材は梁として検定しません");
  EXPECT_EQ(lines.size() % 60, 0u);
}

// Steel columns and trusses, layout 2 (horizontal cases 2 and 3; the design
// stresses X+- = L +- X, Y+- = L +- Y as the run forms them), two members per
// symbol. Hand checks of the lines (N, mm):
//   1, C1 = H-300 x 300 x 10 x 15 (width-thickness note), lk 4000, I end L:
//       N 500 kN: 0.321 (fc 133.13); BMX 50 kN m: fb1 333.75 > ft, fbx = ft,
//       0.240; RM 0.561; C with M2 = -25: r = 0.5, 1.75 - 0.525 + 0.075 = 1.3.
//   2, C2 = box 300 x 300 x 12 x 12: A 13 824, iX = iY = 119.2, λ 33.6,
//       fc 146.38; no lateral buckling (C 0).
//   3, P1 = pipe 216.3 x 8.2: bending by √(BMX² + BMY²) / Z.
//   4, C1, small: in full as the second of C1; truss 33 with C1 goes to the
//       short table (no RS).
//   31, B1 = pipe 114.3 x 4.5, its own factors 0.5 and 0.7 over 5 m: lkx
//       2500, lky 3500; equal radii, so Y governs: Lk 3500, fc 96.88.
//   32, T1 = round bar 22, a tension member (A x 0.75 = 285.1): tension
//       50 kN: 50e3 / 285.1 / 156.66 = 1.12 NG; X+ in compression: 0.
class SteelColumnDesignTest : public SteelDesignTest {
 protected:
  void SetUp() override {
    SteelDesignTest::SetUp();
    DesignControl.DesignCaseLayout = 2;
    DesignControl.LongTermCase = 1;
    DesignControl.CaseXPlus = 2;
    DesignControl.CaseYPlus = 3;
    DesignControl.DesignSectionCount = 5;
    DesignSectionCapacity = 5;
    WorkDesignSections.assign(6, DesignSectionRecord{});
    SteelColumnH300(1, "C1").WidthThicknessNG = 1;
    SteelHSection(2, "C2", KindSteelColumn, "300", "300", "12", "12").ShapeX = 4;
    SteelHSection(3, "P1", KindSteelColumn, "216.3", "8.2", "", "").ShapeX = 3;
    SteelHSection(4, "B1", KindSteelColumn, "114.3", "4.5", "", "").ShapeX = 3;
    DesignSectionRecord& t1 = SteelHSection(5, "T1", KindSteelColumn, "22", "", "", "");
    t1.ShapeX = 2;
    t1.TensionMember = 1;
    for (int32_t row = 2; row <= 5; ++row) {
      DesignSectionRecord& r = WorkDesignSections[static_cast<std::size_t>(row)];
      r.DirectA.clear();
      r.LateralRadiusX.clear();
      r.LateralRadiusY.clear();
      SteelSectionProperties(row);
    }
    model::ModelHeader.FrameMemberCount = 4;
    model::ModelHeader.TrussCount = 3;
    Frame(1, 1, 1, 2, {0, 1, 0, 0, 0, 1}, "C1", "", "", 4);
    Frame(2, 2, 3, 4, {0, 2, 0, 0, 0, 0}, "C2", "", "", 4);
    Frame(3, 3, 5, 6, {0, 3, 0, 0, 0, 0}, "P1", "", "", 4);
    Frame(4, 4, 7, 8, {0, 1, 0, 0, 0, 0}, "C1", "", "", 4);
    Truss(1, 31, 9, 10, 4, "B1", 5);
    model::TrussTable[1].BucklingX() = "0.5";
    model::TrussTable[1].BucklingY() = "0.7";
    Truss(2, 32, 11, 12, 5, "T1", 5);
    model::TrussTable[2].TensionOnly = 1;  // the analysis left its compression to a partner brace
    Truss(3, 33, 13, 14, 1, "C1", 4);
    const auto axial = [](int member, int nodeI, int nodeJ, double N) {
      return Entry(member, nodeI, nodeJ, {N, 0, 0, 0, 0}, {-N, 0, 0, 0, 0});
    };
    std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary)
        << Entry(1, 1, 2, {500, 0, 20, 50, 0}, {-500, 0, -20, -25, 0}, 10)
        << Entry(2, 3, 4, {800, 0, 30, 60, 0}, {-800, 0, -30, -60, 0})
        << Entry(3, 5, 6, {300, 5, 10, 20, 10}, {-300, -5, -10, -20, -10})
        << Entry(4, 7, 8, {200, 0, 0, 10, 0}, {-200, 0, 0, -10, 0}) << axial(31, 9, 10, 50)
        << axial(32, 11, 12, -50) << axial(33, 13, 14, 100);
    std::ofstream(folder_.File("STRA2.WOK"), std::ios::binary)
        << Entry(1, 1, 2, {100, 0, 40, 80, 0}, {-100, 0, -40, -80, 0})
        << Entry(2, 3, 4, {0, 0, 20, 40, 0}, {0, 0, -20, -40, 0})
        << Entry(3, 5, 6, {50, 0, 0, 15, 0}, {-50, 0, 0, -15, 0}) << axial(4, 7, 8, 0) << axial(31, 9, 10, 100)
        << axial(32, 11, 12, 80) << axial(33, 13, 14, 0);
    std::ofstream(folder_.File("STRA3.WOK"), std::ios::binary)
        << Entry(1, 1, 2, {0, 15, 0, 0, 30}, {0, -15, 0, 0, -30}) << axial(2, 3, 4, 0)
        << Entry(3, 5, 6, {0, 0, 0, 0, 15}, {0, 0, 0, 0, -15}) << axial(4, 7, 8, 0) << axial(31, 9, 10, 0)
        << axial(32, 11, 12, 0) << axial(33, 13, 14, 0);
    // Layout 2 with the member ends as check points: the short-term design
    // stresses are the long-term ones plus and minus the horizontal ones.
    vb::Open(folder_.File("frame.LST"), vb::OpenMode::Output, 1);
  }
};

// The golden block: the title with the column formulas, the section table
// (H, box, pipes, round bar; the width-thickness note), each section on its
// own page, the short table with the truss cell, the distribution.
TEST_F(SteelColumnDesignTest, GoldenListing) {
  model::FrameMemberTable[1].MemberAngleRatio = 250;  // left by an earlier beam kind
  int32_t lastRow = 5;
  DesignKindRun(lastRow, KindSteelColumn);
  vb::Close(1);
  ExpectLines(Lines("frame.LST"), GoldenListingLines("steel_columns_layout2.txt", model::DataFilePath));
  // Columns have no member angle; their buckling lengths are kept.
  EXPECT_EQ(model::FrameMemberTable[1].MemberAngleRatio, 0);
  EXPECT_DOUBLE_EQ(model::TrussTable[1].SteelCheckLength, 3500);
  EXPECT_NEAR(model::TrussTable[2].CheckRatios.Max.M.Written(), 1.9403, 0.0001);  // X-: 130 kN in tension, short-term
  EXPECT_FALSE(std::filesystem::exists(folder_.File("frameSG変形角ALLG.mem")));
}

// A brace under the tension flag that the analysis took as an ordinary
// member truly carries the compression it shows: not checked, with the
// flag's note, and 99.99 in its record; never the 0 of a brace whose
// partner carries it.
TEST_F(SteelColumnDesignTest, AFlaggedBraceTheAnalysisTookAsOrdinaryIsNotCheckedInCompression) {
  model::TrussTable[2].TensionOnly = 0;
  int32_t lastRow = 5;
  DesignKindRun(lastRow, KindSteelColumn);
  vb::Close(1);
  const std::vector<std::string> lines = Lines("frame.LST");
  const auto at = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.rfind("    T1         X+   30.00", 0) == 0; });
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*at, "    T1         X+   30.00    0.00    0.00    0.00    0.00 0.000 235.0 235.0" +
                     std::string(TensionFlagNotCheckedNote));
  EXPECT_FLOAT_EQ(model::TrussTable[2].CheckRatios.Max.M.Written(), 99.99f);
}

// A brace too slender for compression (tube 114.3 x 4.5 buckling over
// 3 x 5 m about Y) is not checked where it is pressed, the note naming its
// slenderness and the brace's limit, and its record reads 99.99.
TEST_F(SteelColumnDesignTest, ABraceBeyondItsSlendernessLimitIsNotCheckedInCompression) {
  model::TrussTable[1].BucklingY() = "3";
  int32_t lastRow = 5;
  DesignKindRun(lastRow, KindSteelColumn);
  vb::Close(1);
  const double lambda = 15000 / vb::Val(WorkDesignSections[4].DirectIY);
  ASSERT_GT(lambda, 250);
  const std::string note = "  細長比 λ=" + vb::Trim(vb::Format(lambda, "0.0")) + " が 250 を超えるため検定していません";
  const std::vector<std::string> lines = Lines("frame.LST");
  const auto at = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.rfind("  31      9 始 L ", 0) == 0; });
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(at->substr(at->size() - note.size()), note) << *at;
  EXPECT_FLOAT_EQ(model::TrussTable[1].CheckRatios.Max.M.Written(), 99.99f);
}

// A member whose ends carry two sections of the kind is designed and listed
// under each, with all its positions of the kind; its ranking and maxima
// count the positions of the section in hand.
TEST_F(SteelBeamDesignTest, AMemberWithTwoSectionsIsListedUnderEach) {
  SteelBeamH400(3, "G3");
  model::FrameMemberRecord& m = model::FrameMemberTable[1];
  m.PositionSectionRow = {0, 1, 0, 1, 0, 3};
  m.PositionSymbol[5] = "G3";
  DesignControl.MembersPerSymbol = 1;
  int32_t lastRow = 3;
  DesignKindRun(lastRow, KindSteelBeam);
  vb::Close(1);
  const std::vector<std::string> lines = Lines("frame.LST");
  std::vector<std::size_t> firsts;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].rfind("  12      1 始 L     0.00 -100.00", 0) == 0) firsts.push_back(k);
  ASSERT_EQ(firsts.size(), 2u);
  for (std::size_t first : firsts) {
    EXPECT_EQ(lines[first + 5].rfind("            中 L ", 0), 0u);
    EXPECT_EQ(lines[first + 7], "    G3         X+    0.00  100.00    0.00    0.00  -60.00 1.000 150.7 235.0  0.58  0.15");
  }
  // Under G3 only the J end counts: ratio 0.867 there too, so the record's
  // long-term maximum is that of both.
  EXPECT_NEAR(m.CheckRatios.Max.M.Written(), 0.867, 0.0005);
  // Its angle was taken in both passes; the NG list names it once.
  EXPECT_EQ(Lines("frameSG変形角NG.mem"), (std::vector<std::string>{"変形角", " 1 ", "   12,  1/250"}));
}

// A section value missing under a force: the note in place of the ratios and
// no rank mark after it (an "NG" would read as a check made and failed),
// 99.99 in the record, and the positions counted on the run window as not
// checked; never a pass.
TEST_F(SteelBeamDesignTest, ARatioThatCannotBeFormedFails) {
  WorkDesignSections[1].DirectZX = "0";
  DesignControl.MembersPerSymbol = 0;
  int32_t lastRow = 2;
  DesignKindRun(lastRow, KindSteelBeam);
  vb::Close(1);
  const std::vector<std::string> lines = Lines("frame.LST");
  std::size_t at = 0;
  while (at < lines.size() && lines[at].rfind("  12      1 始", 0) != 0) ++at;
  ASSERT_LT(at + 1, lines.size());
  EXPECT_EQ(lines[at], "  12      1 始 L     0.00 -100.00    0.00    0.00   60.00 1.000 100.5 156.7  断面性能が不足のため検定できません 1/ 250 *");
  EXPECT_EQ(lines[at + 1], "    G1         X+    0.00 -100.00    0.00    0.00   60.00 1.000 150.7 235.0  断面性能が不足のため検定できません");
  EXPECT_FLOAT_EQ(model::FrameMemberTable[1].CheckRatios.Max.M.Written(), 99.99f);
  const std::vector<std::string> shown = Picture();
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "NG"), shown.end());
  const auto counted = std::find_if(shown.begin(), shown.end(), [](const std::string& t) {
    return t.find("算定できなかった位置の数 = ") != std::string::npos;
  });
  ASSERT_NE(counted, shown.end());
  EXPECT_NE(counted->substr(counted->size() - 2), " 0") << *counted;
}

TEST_F(SteelBeamDesignTest, AShortStressFileIsPassedOnWithTheFilesClosed) {
  std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary) << BeamEntry(12, 1, 2, 100, 60, 50);
  int32_t lastRow = 2;
  EXPECT_ANY_THROW(DesignKindRun(lastRow, KindSteelBeam));
  EXPECT_FALSE(vb::IsOpen(StressChannelL));
}

}  // namespace
}  // namespace zelk::design

// The steel-tube concrete column design of a run: stress work files in, the
// listing block and the check ratios of the records out (kN, m).
//
// Filled box CF1 (kind 63): 300 x 300 x 9 SS400, Fc 36, A 10476, Z 986 630,
// AW 5400, i 118.86 (Lambda = pi sqrt(205000 / 141) = 119.79), filling
// 282 x 282 = 79 524 mm2. Layout 3 with every case the long-term one, check
// mode, one member per symbol in full, 100-line pages. Every member carries
// 1200 kN with no moment or shear, so the tube takes what the filling
// cannot and the first sharing point is the best:
//   11 (3 m, lk/D 10, stocky): long-term filling 79 524 x 12 = 954.29 kN,
//      tube 245.71 kN; fc = (1 - 0.4 x 0.04440) / (1.5 + 2 x 0.04440 / 3)
//      x 235 = 150.91: RM 0.155, RS 245 712 / 10 476 / 156.66 = 0.150.
//      Short-term the filling takes 1200 of its 1908.6 kN: ratios 0.
//   12 (5 m, lk/D 16.7, slender): cNcr 2112.9 kN, long-term 704.29 kN,
//      tube 495.71 kN; fc 141.20: RM 0.335, RS 0.302 (listed in full);
//      short-term 1408.6 kN carry all 1200.
//   truss 21 (3 m, 100 kN): the filling carries it; ratios 0.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "design/CheckRatios.h"
#include "design/ListingFileLines.h"
#include "design/MemberEndForces.h"
#include "design/members/RcBeamListing.h"
#include "design/members/TubeColumnDesign.h"
#include "design/members/TubeColumnListing.h"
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

struct EndValues {
  double N = 0, Qy = 0, Qz = 0, My = 0, Mz = 0;
};
// One member entry of a stress work file: the I end, the J end (axial force
// compression negative there), the two joints zero.
std::string Entry(int member, int nodeI, int nodeJ, const EndValues& i, const EndValues& j) {
  std::ostringstream s;
  s << member << ",0," << nodeI << "," << i.N << "," << i.Qy << "," << i.Qz << ",0," << i.My << "," << i.Mz
    << ",0\r\n";
  s << nodeJ << "," << j.N << "," << j.Qy << "," << j.Qz << ",0," << j.My << "," << j.Mz << ",0\r\n";
  s << "0.5,0,0,0,0,0,0,0\r\n0.7,0,0,0,0,0,0,0\r\n";
  return s.str();
}

void FilledBox(DesignSectionRecord& r, const char* symbol, int32_t kind) {
  r.Symbol = symbol;
  r.MemberKind = kind;
  r.FlangeSteelGrade = r.WebSteelGrade = "1";
  r.ShapeX = 4;
  r.ShapeXH = r.ShapeXB = "300";
  r.ShapeXT1 = r.ShapeXT2 = "9";
  r.ConcreteKind = 1;
  r.ConcreteFc = "36";
  r.DirectA = "10476";
  r.SecondMomentX = "147994452";
  r.DirectZX = r.DirectZY = "986630";
  r.DirectAWX = r.DirectAWY = "5400";
  r.DirectIX = r.DirectIY = "118.86";
}

// The box above inside 800 x 800 of Fc 24, dt 60, 8-D25 per face, D10
// stirrups of 2 legs at 100, b' 500.
void EncasedBox(DesignSectionRecord& r, const char* symbol, int32_t kind) {
  FilledBox(r, symbol, kind);
  r.ConcreteFc = "24";
  r.RcShape = 1;
  r.RcWidth = r.RcDepth = "800";
  r.RcDt = "60";
  r.ReducedFc = "22.4286";
  r.MainBarGrade = 5;
  r.MainBarDiameter = 25;
  r.MainBarCount1 = r.MainBarCount2 = 8;
  r.ShearBarGrade = 4;
  r.ShearBarDiameter = 10;
  r.ShearBarCountX = r.ShearBarCountY = 2;
  r.ShearBarPitch = "100";
  r.BPrimeX = r.BPrimeY = "500";
}

class TubeDesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::DataFilePath = folder_.File("frame.dat");
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    model::UnitLabelsRecord.UnitResultForce = "kN";
    model::UnitLabelsRecord.UnitResultMoment = "kN･m";
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignControl.ListingLinesPerPage = 100;
    DesignControl.MembersPerSymbol = 1;
    DesignControl.DesignMethod = 1;
    DesignControl.DesignCaseLayout = 3;
    DesignControl.LongTermCase = DesignControl.CaseXPlus = DesignControl.CaseXMinus = DesignControl.CaseYPlus =
        DesignControl.CaseYMinus = 1;
    DesignControl.DesignSectionCount = 2;
    DesignSectionCapacity = 2;
    WorkDesignSections.assign(3, DesignSectionRecord{});
    FilledBox(WorkDesignSections[1], "CF1", 63);
    EncasedBox(WorkDesignSections[2], "CE1", 61);
    DesignProgressPicture = [this] { return &picture_; };
  }
  void TearDown() override {
    if (vb::IsOpen(1)) vb::Close(1);
    DesignProgressPicture = nullptr;
    WorkDesignSections.clear();
    DesignSectionCapacity = 0;
    DesignControlDefaultsSet();
    model::DataFilePath.clear();
    model::ResultForceToNewton = model::CoordToMm = 0;
  }
  void Frame(int row, int number, int nodeI, int nodeJ, std::array<int32_t, 6> rows, const char* symbol,
             double length) {
    model::FrameMemberRecord& m = model::FrameMemberTable[static_cast<std::size_t>(row)];
    m.MemberNo = number;
    m.Length = length;
    m.DesignLengthX = m.DesignLengthY = 1000 * length;
    for (std::size_t p = 1; p <= 5; ++p) m.PositionSymbol[p] = rows[p] != 0 ? symbol : "";
    m.PositionSectionRow = rows;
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
  std::vector<std::string> Lines() { return ListingFileLines(folder_.File("frame.LST")); }
  static void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                          std::size_t from = 0) {
    for (std::size_t k = 0; k < expected.size(); ++k) {
      SCOPED_TRACE(::testing::Message() << "line " << from + k + 1);
      EXPECT_EQ(from + k < actual.size() ? actual[from + k] : "<none>", expected[k]);
    }
  }
  testsupport::TestFolder folder_{"tube_design"};
  forms::Form form_{"frmMAna"};
  forms::PictureBox picture_{form_, "pct1"};
};


TEST_F(TubeDesignTest, FilledTubesGoldenBlock) {
  model::ModelHeader.FrameMemberCount = 2;
  model::ModelHeader.TrussCount = 1;
  const std::array<int32_t, 6> ends{0, 1, 0, 0, 0, 1};
  Frame(1, 11, 1, 2, ends, "CF1", 3);
  Frame(2, 12, 3, 4, ends, "CF1", 5);
  Truss(1, 21, 5, 6, 1, "CF1", 3);
  std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary)
      << Entry(11, 1, 2, {1200}, {-1200}) << Entry(12, 3, 4, {1200}, {-1200}) << Entry(21, 5, 6, {100}, {-100});
  vb::Open(folder_.File("frame.LST"), vb::OpenMode::Output, 1);
  int32_t lastRow = 1, kind = 63;
  TubeColumnDesign(lastRow, kind);
  vb::Close(1);
  const std::vector<std::string> lines = Lines();
  const std::string blank;
  const std::string zeros5 = "    0.00    0.00    0.00    0.00";  // four of the five forces
  const std::vector<std::string> expected = {
      blank, blank, blank, blank,
      "        充填形鋼管コンクリート柱の断面算定",
      blank,
      "   AF : 軸力               (kN)",
      "   BM : 曲げモーメント  ( kN･m)",
      "   SF : 剪断力             (kN)",
      "  (s) : 鉄骨分担応力",
      "  (c) : 充填コンクリート分担応力",
      blank,
      "始端が下で終端が上の場合（但し、材軸の回転がない場合）の方向",
      blank,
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
      blank,
      "応力解析入力データ    " + model::DataFilePath,
      "長期応力解析結果データ            : 解析ケース 1",
      "Ｘ方向正載荷時短期応力解析結果データ: 解析ケース 1",
      "Ｘ方向負載荷時短期応力解析結果データ: 解析ケース 1",
      "Ｙ方向正載荷時短期応力解析結果データ: 解析ケース 1",
      "Ｙ方向負載荷時短期応力解析結果データ; 解析ケース 1",
      blank,
      blank,
      "断面算定用入力断面（Ｓ部分）",
      "   Type F種 W種  形     HX     BX   t1X   t2X      A       ZX       ZY     AWX     AWY   充填Fc",
      "                      (mm)   (mm)  (mm)  (mm)   (cm2)    (cm3)    (cm3)   (cm2)   (cm2) (N/mm2)",
      "    CF1   1   1  □  300.0  300.0   9.0   9.0  104.76    986.6    986.6   54.00   54.00   36.00",
      blank,
      "    鉄骨種別 1=SS400, 2=SN400A, 3=SN400BC, 4=SM490, 5=SN490, 6=SM520",
      blank,
      blank,
      " No.  Node    LS       AF     BMX     BMY     SFX     SFY   AF(s)  BMX(s)  BMY(s)  SFX(s)  SFY(s)"
      "   AF(c)  BMX(c)  BMY(c)  RM(s) RS(s)",
      "      Type           (kN) ( kN･m) ( kN･m)    (kN)    (kN)    (kN) ( kN･m) ( kN･m)    (kN)    (kN)"
      "    (kN) ( kN･m) ( kN･m)",
      // Member 12 in full: long-term the tube takes 495.71 kN, short-term nothing.
      "  12      3 始 L     1200" + zeros5 + "  495.71" + zeros5 + "  704.29    0.00    0.00   0.34      ",
      "    CF1        X+    1200" + zeros5 + "    0.00" + zeros5 + "    1200    0.00    0.00   0.00  0.00",
      "    Lf=   0    X-    1200" + zeros5 + "    0.00" + zeros5 + "    1200    0.00    0.00   0.00  0.00",
      "   Lk= 5000    Y+    1200" + zeros5 + "    0.00" + zeros5 + "    1200    0.00    0.00   0.00  0.00",
      "  fcL=141.2    Y-    1200" + zeros5 + "    0.00" + zeros5 + "    1200    0.00    0.00   0.00  0.00",
      "          4 終 L     1200" + zeros5 + "  495.71" + zeros5 + "  704.29    0.00    0.00   0.34      ",
      "    CF1        X+    1200" + zeros5 + "    0.00" + zeros5 + "    1200    0.00    0.00   0.00  0.00",
      "    Lf=   0    X-    1200" + zeros5 + "    0.00" + zeros5 + "    1200    0.00    0.00   0.00  0.00",
      "    L= 5000    Y+    1200" + zeros5 + "    0.00" + zeros5 + "    1200    0.00    0.00   0.00  0.00",
      "               Y-    1200" + zeros5 + "    0.00" + zeros5 + "    1200    0.00    0.00   0.00  0.00",
      blank,
      "     No    RM    RS     No    RM    RS     No    RM    RS     No    RM    RS",
      "     11  0.16  0.15     21  0.00  0.00",
      blank,
      "0.0 =< A < 0.1     1",
      "0.1 =< A < 0.2     1",
      "0.2 =< A < 0.3     0",
      "0.3 =< A < 0.4     1",
      "0.4 =< A < 0.5     0",
      "0.5 =< A < 0.6     0",
      "0.6 =< A < 0.7     0",
      "0.7 =< A < 0.8     0",
      "0.8 =< A < 0.9     0",
      "0.9 =< A < 1.0     0",
      "1.0  < A           0",
  };
  ExpectLines(lines, expected);
  // The last page is completed.
  EXPECT_EQ(lines.size(), 100u);
  for (std::size_t k = expected.size(); k < lines.size(); ++k) EXPECT_EQ(lines[k], "");

  // The records: the stocky member's ratios, the slender one's check length.
  const model::FrameMemberRecord& m11 = model::FrameMemberTable[1];
  EXPECT_NEAR(m11.CheckRatioMaxM, 0.15543, 5e-5);
  EXPECT_NEAR(m11.CheckRatioMaxQ, 0.14972, 5e-5);
  EXPECT_NEAR(m11.CheckRatio1, 0.15543, 5e-5);
  EXPECT_EQ(m11.CheckRatio3, 0);
  EXPECT_EQ(m11.SteelCheckLength, 3000);
  EXPECT_NEAR(model::FrameMemberTable[2].CheckRatioMaxM, 0.33512, 5e-5);
  EXPECT_EQ(model::FrameMemberTable[2].SteelCheckLength, 5000);
  EXPECT_EQ(model::TrussTable[1].CheckRatioMaxM, 0);
  EXPECT_EQ(model::TrussTable[1].SteelCheckLength, 3000);
}

}  // namespace
}  // namespace zelk::design

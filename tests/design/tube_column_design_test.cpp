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
#include "design/members/DesignKindRun.h"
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
#include "platform/vb/Vb.h"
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
  r.MemberKind = DesignKindOf(kind);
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
    DesignPositionResults = {};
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
  DesignKindRun(lastRow, DesignKindOf(kind));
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
      "Ｙ方向負載荷時短期応力解析結果データ: 解析ケース 1",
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
      "  12      3 始 L     1200" + zeros5 + "  495.71" + zeros5 + "  704.29    0.00    0.00   0.34  0.36",
      "    CF1        X+    1200" + zeros5 + "    0.00" + zeros5 + "    1200    0.00    0.00   0.00  0.00",
      "    Lf=   0    X-    1200" + zeros5 + "    0.00" + zeros5 + "    1200    0.00    0.00   0.00  0.00",
      "   Lk= 5000    Y+    1200" + zeros5 + "    0.00" + zeros5 + "    1200    0.00    0.00   0.00  0.00",
      "  fcL=141.2    Y-    1200" + zeros5 + "    0.00" + zeros5 + "    1200    0.00    0.00   0.00  0.00",
      "          4 終 L     1200" + zeros5 + "  495.71" + zeros5 + "  704.29    0.00    0.00   0.34  0.36",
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
  EXPECT_NEAR(m11.CheckRatios.Max.M.Written(), 0.15543, 5e-5);
  EXPECT_NEAR(m11.CheckRatios.Max.Q.Written(), 0.14972, 5e-5);
  EXPECT_NEAR(m11.CheckRatios.Cases[model::MemberCheckRatios::Long].M.Written(), 0.15543, 5e-5);
  EXPECT_EQ(m11.CheckRatios.Cases[model::MemberCheckRatios::ShortX].M.Written(), 0);
  EXPECT_EQ(m11.SteelCheckLength, 3000);
  EXPECT_NEAR(model::FrameMemberTable[2].CheckRatios.Max.M.Written(), 0.33512, 5e-5);
  EXPECT_EQ(model::FrameMemberTable[2].SteelCheckLength, 5000);
  EXPECT_EQ(model::TrussTable[1].CheckRatios.Max.M.Written(), 0);
  EXPECT_EQ(model::TrussTable[1].SteelCheckLength, 3000);
}


// Encased (61) and filled-and-encased (62) tubes, layout 2 in design mode,
// the horizontal cases empty (X+ = X- = Y+ = Y- = L). The RC part is
// 800 x 800 of Fc 24 around a box 300 x 300 x 9 (CE1) or a pipe 300 x 9
// (CFE1), each section given A = 10 000 so that sp = 1/64 and
// fc' = 0.9375 fc: the RC part's axial capacity is 550 000 x 7.5 =
// 4125 kN long-term (CE1) and twice that short-term. No moment: the RC
// part takes no moment, and the best point is the first where the tube
// takes no axial force:
//   31 (CE1, 4125 kN, QY 111 kN): long-term point 0, the RC part takes all
//      4125 kN and the shear: QA = (b' j + 7.5 sA) alpha fs = (500 x 600 +
//      75 000) x 1.5 x 0.74 = 416 kN (no moment: alpha 4, a column's 1.5),
//      RS(r) 0.27. Short-term point 25
//      (8250 - 25 x 165 = 4125 kN); the shear stays with the tube (no
//      moment to share it by): RS = sqrt(3) x 111 000 / 5400 / 235 = 0.15;
//      the RC part gets pw,min: pw 0.1 %.
//   truss 41 (CE1, nothing): the last point, ratios 0; in the short table
//      with blanks for pw.
//   32 (CFE1, 4500 kN, QY 111 kN): RC capacity 569 314 x 7.5 = 4269.86 kN;
//      long-term point 0: the filling takes the other 230.14 kN (of its
//      499.66 kN), the tube nothing. Short-term point 24: RC 4440.65 kN,
//      filling 59.35 kN; the pipe's shear 111 kN on AW 5238: RS 0.16.
TEST_F(TubeDesignTest, EncasedTubesGoldenBlocks) {
  DesignControl.DesignMethod = 0;
  DesignControl.DesignCaseLayout = 2;
  DesignControl.CaseXPlus = 2;
  DesignControl.CaseYPlus = 3;
  WorkDesignSections.assign(3, DesignSectionRecord{});
  EncasedBox(WorkDesignSections[1], "CE1", 61);
  DesignSectionRecord& pipe = WorkDesignSections[2];
  EncasedBox(pipe, "CFE1", 62);
  pipe.ShapeX = 3;
  pipe.ShapeXB = "9";
  pipe.ShapeXT1 = pipe.ShapeXT2 = "";  // the design takes the pipe's thickness from B
  pipe.DirectZX = pipe.DirectZY = "581173";
  pipe.DirectAWX = pipe.DirectAWY = "5238";
  pipe.DirectIX = pipe.DirectIY = "102.94";
  pipe.SecondMomentX = "87175928";
  for (DesignSectionRecord* r : {&WorkDesignSections[1], &pipe}) {
    r->DirectA = "10000";
    r->ReducedFc = "22.5";
  }
  model::ModelHeader.FrameMemberCount = 2;
  model::ModelHeader.TrussCount = 1;
  Frame(1, 31, 1, 2, {0, 1, 0, 0, 0, 1}, "CE1", 3);
  Frame(2, 32, 3, 4, {0, 2, 0, 0, 0, 2}, "CFE1", 3);
  Truss(1, 41, 5, 6, 1, "CE1", 3);
  std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary)
      << Entry(31, 1, 2, {4125, 0, 111}, {-4125, 0, 111}) << Entry(32, 3, 4, {4500, 0, 111}, {-4500, 0, 111})
      << Entry(41, 5, 6, {}, {});
  for (const char* name : {"STRA2.WOK", "STRA3.WOK"})
    std::ofstream(folder_.File(name), std::ios::binary)
        << Entry(31, 1, 2, {}, {}) << Entry(32, 3, 4, {}, {}) << Entry(41, 5, 6, {}, {});
  vb::Open(folder_.File("frame.LST"), vb::OpenMode::Output, 1);
  for (int32_t kind : {61, 62}) {
    int32_t lastRow = kind == 61 ? 1 : 2;
    DesignKindRun(lastRow, DesignKindOf(kind));
  }
  vb::Close(1);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 200u);
  const std::string blank, zeros3 = "    0.00    0.00    0.00", zeros4 = zeros3 + "    0.00",
                    zeros5 = zeros4 + "    0.00";
  const std::string concrete = vb::Trim(ConcreteKindNames[1]);
  const auto header = [&](int kind) {
    std::vector<std::string> h = {blank, blank, blank, blank,
                                  kind == 61 ? "        被覆形鋼管コンクリート柱の断面算定"
                                             : "        充填被覆形鋼管コンクリート柱の断面算定",
                                  blank,
                                  "   AF : 軸力               (kN)",
                                  "   BM : 曲げモーメント  ( kN･m)",
                                  "   SF : 剪断力             (kN)",
                                  "  (s) : 鉄骨分担応力",
                                  "  (r) : ＲＣ分担応力"};
    if (kind == 62) h.push_back("  (c) : 充填コンクリート分担応力");
    for (const std::string& line : std::vector<std::string>{
             "  Fc' : Fc' = Fc(1-4sp)  N/mm2", blank, "始端が下で終端が上の場合（但し、材軸の回転がない場合）の方向",
             blank, "                  ^Ｙ軸方向      ",
             "         +--  +---|---+             +-------+     +---+---+",
             "         |    |   |   |  Ｘ軸方向   |0  0  0|     |   |   |",
             "         D    |   +------>          |       |     |   |   |",
             " Ｙ ^    |    |       |             |0  0  0|     |   |   |",
             " 方 |    +--  +-------+             +-------+     +---+---+", " 向 |                            ",
             "    |         |   B   |             主筋本数      剪断補強筋本数",
             "    |         +-------+             N1=3          N1=2",
             "    +------>                        N2=2          N2=3", "       Ｘ方向", blank,
             "応力解析入力データ    " + model::DataFilePath, "長期応力解析結果データ            : 解析ケース 1",
             "Ｘ方向水平荷重時応力解析結果データ: 解析ケース 2", "Ｙ方向水平荷重時応力解析結果データ: 解析ケース 3",
             blank, "断面算定用入力断面（ＲＣ部分）", blank,
             "   Type   Ｂ   Ｄ   dt    b'X    b'Y      ｺﾝｸﾘｰﾄ           主筋         剪断補強筋  ",
             "          mm   mm   mm     mm     mm  種別   Fc   Fc'  種 径 N1 N2  種 径 N1 N2 ﾋﾟｯﾁ",
             std::string(kind == 61 ? "    CE1" : "   CFE1") + "  800  800   60  500.0  500.0  " + concrete +
                 " 24.0 22.50   5 25  8  8   4 10  2  2  100",
             blank, "    鉄筋種別 1=SR235, 2=SR295, 3=SDR235, 4=SD295, 5=SD345, 6=SD390", blank,
             "断面算定用入力断面（Ｓ部分）"})
      h.push_back(line);
    if (kind == 61) {
      h.push_back("   Type F種 W種  形     HX     BX   t1X   t2X      A       ZX       ZY     AWX     AWY");
      h.push_back("                      (mm)   (mm)  (mm)  (mm)   (cm2)    (cm3)    (cm3)   (cm2)   (cm2)");
      h.push_back("    CE1   1   1  □  300.0  300.0   9.0   9.0  100.00    986.6    986.6   54.00   54.00");
    } else {
      h.push_back("   Type F種 W種  形     HX     BX   t1X   t2X      A       ZX       ZY     AWX     AWY   充填Fc");
      h.push_back("                      (mm)   (mm)  (mm)  (mm)   (cm2)    (cm3)    (cm3)   (cm2)   (cm2) (N/mm2)");
      h.push_back("   CFE1   1   1  ○  300.0    9.0   0.0   0.0  100.00    581.2    581.2   52.38   52.38   24.00");
    }
    for (const std::string& line :
         {blank, std::string("    鉄骨種別 1=SS400, 2=SN400A, 3=SN400BC, 4=SM490, 5=SN490, 6=SM520"), blank, blank})
      h.push_back(line);
    const std::string units = "      Type           (kN) ( kN･m) ( kN･m)    (kN)    (kN)    (kN) ( kN･m) ( kN･m)"
                              "    (kN)    (kN)    (kN) ( kN･m) ( kN･m)    (kN)    (kN)";
    if (kind == 61) {
      h.push_back(" No.  Node    LS       AF     BMX     BMY     SFX     SFY   AF(s)  BMX(s)  BMY(s)  SFX(s)  SFY(s)"
                  "   AF(r)  BMX(r)  BMY(r)  SFX(r)  SFY(r)  RS(r) RM(s) RS(s)");
      h.push_back(units);
    } else {
      h.push_back(" No.  Node    LS       AF     BMX     BMY     SFX     SFY   AF(s)  BMX(s)  BMY(s)  SFX(s)  SFY(s)"
                  "   AF(r)  BMX(r)  BMY(r)  SFX(r)  SFY(r)   AF(c)  RS(r) RM(s) RS(s)");
      h.push_back(units + "    (kN)");
    }
    return h;
  };
  // One end of a member: the long-term row, X, the three short-term rows
  // with their prefixes, Y, and the last short-term row.
  const auto end = [&](const std::string& first, const std::string& forces, const std::string& longTerm,
                       const std::string& shortTerm, const std::array<std::string, 4>& prefixes) {
    const std::string horizontal = std::string(14, ' ') + " X " + zeros5;
    return std::vector<std::string>{first + forces + longTerm,
                                    horizontal,
                                    prefixes[0] + " X+" + forces + shortTerm,
                                    prefixes[1] + " X-" + forces + shortTerm,
                                    std::string(14, ' ') + " Y " + zeros5,
                                    prefixes[2] + " Y+" + forces + shortTerm,
                                    prefixes[3] + " Y-" + forces + shortTerm};
  };
  std::vector<std::string> expected = header(61);
  const std::string f31 = "    4125" + zeros3 + "  111.00";
  const std::string l31 = zeros5 + "    4125" + zeros3 + "  111.00   0.27  0.00  0.00";
  const std::string s31 = zeros4 + "  111.00    4125" + zeros4 + "   0.00  0.00  0.15";
  for (const auto& part : {end("  31      1 始 L ", f31, l31, s31,
                               {"    CE1       ", "    Lf=   0   ", "   Lk= 3000   ", "  fcL=150.9   "}),
                           end("          2 終 L ", f31, l31, s31,
                               {"    CE1       ", "    Lf=   0   ", "    L= 3000   ", std::string(14, ' ')})})
    expected.insert(expected.end(), part.begin(), part.end());
  expected.push_back(blank);
  expected.push_back(
      "     No    RM    RS    pw     No    RM    RS    pw     No    RM    RS    pw     No    RM    RS    pw");
  expected.push_back("     41  0.00  0.00      ");
  ExpectLines(lines, expected);
  ExpectLines(lines, {blank, "0.0 =< A < 0.1     1", "0.1 =< A < 0.2     0", "0.2 =< A < 0.3     1"},
              expected.size());

  expected = header(62);
  const std::string f32 = "    4500" + zeros3 + "  111.00";
  const std::string l32 = zeros5 + "    4270" + zeros3 + "  111.00  230.14   0.27  0.00  0.00";
  const std::string s32 = zeros4 + "  111.00    4441" + zeros4 + "   59.35   0.00  0.00  0.16";
  for (const auto& part : {end("  32      3 始 L ", f32, l32, s32,
                               {"    CFE1      ", "    Lf=   0   ", "   Lk= 3000   ", "  fcL=149.0   "}),
                           end("          4 終 L ", f32, l32, s32,
                               {"    CFE1      ", "    Lf=   0   ", "    L= 3000   ", std::string(14, ' ')})})
    expected.insert(expected.end(), part.begin(), part.end());
  expected.push_back(blank);
  expected.push_back(blank);
  expected.push_back("0.0 =< A < 0.1     0");
  ExpectLines(lines, expected, 100);

  // The pipe's thickness was taken from B for the check.
  EXPECT_EQ(pipe.ShapeXT1, "9");
  EXPECT_EQ(pipe.ShapeXT2, "9");
  const model::FrameMemberRecord& m31 = model::FrameMemberTable[1];
  EXPECT_NEAR(m31.CheckRatios.Max.Q.Written(), 111.0 / (375000 * 1.5 * 0.73 / 1000), 1e-6);
  EXPECT_EQ(m31.CheckRatios.Max.M.Written(), 0);
  EXPECT_NEAR(m31.MemberPwMax, 0.1, 1e-12);
}

// The page and the rows of one block, written directly.
TEST_F(TubeDesignTest, BlockThatDoesNotFitStartsAPageAndShortTableCountsItsLines) {
  model::ModelHeader.FrameMemberCount = 1;
  Frame(1, 12, 3, 4, {0, 1, 0, 0, 0, 1}, "CF1", 5);
  vb::Open(folder_.File("frame.LST"), vb::OpenMode::Output, 1);
  ForceTable none{};
  int32_t count = 55;
  TubeListingRows(KindFilledTube, 3, 12, 60, count, none, none, TubeShareTables{}, PositionOffsetTable{},
                  {0, 1, 0, 0, 0, 1});
  // Five blank lines end the page, two headings, ten rows, a blank line.
  EXPECT_EQ(count, 13);
  count = 10;
  TubeShortTableWrite(KindFilledTube, {12, 12, 12, 12, 12}, 60, count);
  EXPECT_EQ(count, 13);
  vb::Close(1);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 5u + 2 + 10 + 1 + 3);
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(lines[k], "");
  EXPECT_EQ(lines[5].substr(0, 17), " No.  Node    LS ");
  EXPECT_EQ(lines[7].substr(0, 18), "  12      3 始 L ");
  EXPECT_EQ(lines[12].substr(0, 18), "          4 終 L ");
  EXPECT_EQ(lines[17], "");
  EXPECT_EQ(lines[18], "     No    RM    RS     No    RM    RS     No    RM    RS     No    RM    RS");
  EXPECT_EQ(lines[19], "     12  0.00  0.00     12  0.00  0.00     12  0.00  0.00     12  0.00  0.00");
  EXPECT_EQ(lines[20], "     12  0.00  0.00");
}

TEST_F(TubeDesignTest, RowStartsOfCentreJointsAndTrusses) {
  model::ModelHeader.FrameMemberCount = 2;
  model::ModelHeader.TrussCount = 1;
  Frame(1, 12, 3, 4, {0, 0, 0, 1, 0, 0}, "CE1", 5);
  model::FrameMemberTable[1].DesignSymbolCentre() = "CE1";
  Frame(2, 13, 5, 6, {0, 0, 1, 0, 1, 0}, "CE1", 4);
  model::FrameMemberTable[2].JointPositionI() = "0.25";
  model::FrameMemberTable[2].JointPositionJ() = "0.5";
  Truss(1, 21, 7, 8, 1, "CE1", 3);
  model::TrussTable[1].SteelCheckLength = 3000;
  vb::Open(folder_.File("frame.LST"), vb::OpenMode::Output, 1);
  ForceTable none{};
  int32_t count = 0;
  TubeListingRows(KindEncasedTube, 3, 12, 100, count, none, none, TubeShareTables{}, PositionOffsetTable{}, {0, 0, 0, 1, 0, 0});
  TubeListingRows(KindEncasedTube, 3, 13, 100, count, none, none, TubeShareTables{}, PositionOffsetTable{}, {0, 0, 1, 0, 1, 0});
  TubeListingRows(KindEncasedTube, 3, -21, 100, count, none, none, TubeShareTables{}, PositionOffsetTable{}, {0, 1, 0, 0, 0, 0});
  vb::Close(1);
  const std::vector<std::string> lines = Lines();
  const std::vector<std::string> starts = {
      // The centre alone: the number on the centre row.
      "  12CE1     中 L ", "",
      // Joints: the number on the I-side joint, their distances on X-.
      "  13        IJ L ", "    CE1        X+", "    Lf= 250    X-", "               Y+", "               Y-",
      "            JJ L ", "    CE1        X+", "    Lf= 500    X-", "               Y+", "               Y-", "",
      // A truss: its I-end node, no check distance.
      "  21      7 始 L ", "    CE1        X+", "               X-", "   Lk= 3000    Y+", "  fcL=  0.0    Y-", ""};
  ASSERT_EQ(lines.size(), starts.size());
  for (std::size_t k = 0; k < starts.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(lines[k].substr(0, starts[k].size()), starts[k]);
  }
  // The long-term row of the encased kinds ends without the tube's shear ratio.
  EXPECT_EQ(lines[0].substr(lines[0].size() - 19), "   0.00  0.00  0.00");
}


// A header whose input tables do not fit after the analysis cases starts
// them on a new page; fewer than 32 lines left after them start the member
// rows on the next one.
TEST_F(TubeDesignTest, HeaderKeepsTablesAndRowsOnWholePages) {
  DesignControl.DesignSectionCount = 10;  // rows 3..10 empty, of no tube kind
  WorkDesignSections.resize(11);
  vb::Open(folder_.File("frame.LST"), vb::OpenMode::Output, 1);
  int32_t count = 0;
  TubeListingHeader(KindFilledTube, 40, count, 1);
  vb::Close(1);
  // 28 lines, 12 blank to the page end (28 + 10 + 6 > 40); the steel table
  // of one row (7 lines) and two blank lines leave 31: blank to the end.
  EXPECT_EQ(count, 0);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 80u);
  EXPECT_EQ(lines[27], "長期応力解析結果データ            : 解析ケース 1");
  for (std::size_t k = 28; k < 40; ++k) EXPECT_EQ(lines[k], "");
  EXPECT_EQ(lines[40], "");
  EXPECT_EQ(lines[41], "断面算定用入力断面（Ｓ部分）");
  EXPECT_EQ(lines[44].substr(0, 7), "    CF1");
  for (std::size_t k = 45; k < 80; ++k) EXPECT_TRUE(lines[k].empty() || k == 46) << k;
}

}  // namespace
}  // namespace zelk::design

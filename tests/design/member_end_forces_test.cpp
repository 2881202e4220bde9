// Member end forces read from the stress work files, in the layout the
// analysis writes them: four lines per member entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "design/MemberEndForces.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/Error.h"
#include "platform/vb/Channels.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

// One member entry: end values N, Qy, Qz, Mx, My, Mz at I, J and the two
// joint positions, and the centre moments My, Mz.
struct Entry {
  int member;
  std::array<double, 6> i, j, ji, jj;
  double centreMy = 0, centreMz = 0;
};

std::string Six(const std::array<double, 6>& v) {
  std::ostringstream s;
  for (double x : v) s << "," << x;
  return s.str();
}

std::string EntryText(const Entry& e) {
  std::ostringstream s;
  s << e.member << ",0," << 100 + e.member << Six(e.i) << "," << e.centreMy << "\r\n";
  s << 200 + e.member << Six(e.j) << "," << e.centreMz << "\r\n";
  s << "0.5" << Six(e.ji) << ",0\r\n";
  s << "0.7" << Six(e.jj) << ",0\r\n";
  return s.str();
}

class MemberEndForcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model::DataFilePath = folder_.File("model.dat");
    DesignControlDefaultsSet();
  }
  void TearDown() override {
    StressFilesClose();
    model::DataFilePath.clear();
  }
  // Layout 3 with cases 1 to 4 and the Y- case given.
  static void LayoutThree(int32_t yMinus) {
    DesignControl.DesignCaseLayout = 3;
    DesignControl.LongTermCase = 1;
    DesignControl.CaseXPlus = 2;
    DesignControl.CaseXMinus = 3;
    DesignControl.CaseYPlus = 4;
    DesignControl.CaseYMinus = yMinus;
  }
  void Write(int caseNo, const std::vector<Entry>& entries) {
    std::ofstream f(folder_.File("STRA" + std::to_string(caseNo) + ".WOK"), std::ios::binary);
    for (const Entry& e : entries) f << EntryText(e);
  }
  // Opens the files of the design conditions and reads one entry.
  int32_t ReadOne() {
    DesignCaseNumbersFill(cases_);
    StressFilesOpen(cases_, DesignControl.DesignCaseLayout);
    return ReadNext();
  }
  int32_t ReadNext() {
    int32_t member = -1;
    double a = 1, b = 1;
    MemberEndForcesRead(DesignControl.DesignCaseLayout, member, a, b, forces_, moments_, work1_, work2_, cases_);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    return member;
  }

  testsupport::TestFolder folder_{"stra"};
  DesignCaseTable cases_{};
  ForceTable forces_{}, moments_{}, work1_{}, work2_{};
};

const Entry Beam{7, {-12, 3, 4, 5, 60, 70}, {12, -3, -4, -5, -61, -71}, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12},
                 33, 44};

TEST_F(MemberEndForcesTest, LayoutOneReadsTheLongTermFileOnly) {
  DesignControl.DesignCaseLayout = 1;
  DesignControl.LongTermCase = 2;
  DesignControl.CaseXPlus = 3;  // not part of layout 1
  Write(2, {Beam});
  Write(3, {Entry{7, {9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9}, {}, {}, 9, 9}});
  EXPECT_EQ(ReadOne(), 7);
  EXPECT_TRUE(vb::IsOpen(StressChannelL));
  EXPECT_FALSE(vb::IsOpen(StressChannelX));
  const int L = CombinationL;
  EXPECT_EQ(forces_[0][L][1], -12);
  EXPECT_EQ(forces_[0][L][5], -12) << "both ends carry the I end's sign";
  EXPECT_EQ(forces_[1][L][5], -3);
  EXPECT_EQ(moments_[2][L][1], 70);
  EXPECT_EQ(moments_[1][L][5], -61);
  EXPECT_EQ(moments_[1][L][3], 33);
  EXPECT_EQ(moments_[2][L][3], 44);
  EXPECT_EQ(forces_[0][L][3], -12) << "the centre's axial force is its ends'";
  EXPECT_EQ(forces_[2][L][2], 3);
  EXPECT_EQ(moments_[0][L][4], 10);
  for (int c = 2; c <= 7; ++c) {
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(moments_[1][c][p], 0) << c << "," << p;
  }
}

TEST_F(MemberEndForcesTest, LayoutTwoPutsTheYCaseInCombinationY) {
  DesignControl.DesignCaseLayout = 2;
  DesignControl.LongTermCase = 1;
  DesignControl.CaseXPlus = 2;
  DesignControl.CaseYPlus = 3;
  Write(1, {Beam});
  Write(2, {Entry{7, {1, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0}, {}, {}, 2, 3}});
  Write(3, {Entry{7, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {}, {}, 55, 66}});
  ReadOne();
  EXPECT_EQ(moments_[1][CombinationY][3], 55);
  EXPECT_EQ(moments_[2][CombinationY][3], 66);
  EXPECT_EQ(moments_[1][CombinationX][3], 2);
  EXPECT_EQ(forces_[0][CombinationX][5], 1);
  EXPECT_EQ(moments_[1][CombinationYPlus][3], 0);
}

// The J end takes the I end's sign; the centre, which the file gives no
// axial force, the mean of both ends in that sign.
TEST_F(MemberEndForcesTest, AxialSignsAtTheJEndAndTheCentre) {
  struct Case {
    const char* what;
    double atI, atJ, resultJ, centre;
  };
  const Case cases[] = {
      {"tension: -12 and +12", -12, 12, -12, -12},
      {"compression: 12 and -12", 12, -12, 12, 12},
      {"truss N, -N", 5, -5, 5, 5},
      {"a column's weight: 100 at the foot, 80 at the head", 100, -80, 80, 90},
      {"I end 0, J compression -8", 0, -8, 8, 4},
      {"I end 0, J tension 8", 0, 8, -8, -4},
      {"both 0", 0, 0, 0, 0},
  };
  DesignControl.DesignCaseLayout = 1;
  DesignControl.LongTermCase = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StressFilesClose();
    Write(1, {Entry{1, {c.atI, 0, 0, 0, 0, 0}, {c.atJ, 0, 0, 0, 0, 0}, {}, {}, 0, 0}});
    ReadOne();
    EXPECT_EQ(forces_[0][CombinationL][1], c.atI);
    EXPECT_EQ(forces_[0][CombinationL][5], c.resultJ);
    EXPECT_EQ(forces_[0][CombinationL][3], c.centre);
  }
}

TEST_F(MemberEndForcesTest, LayoutThreeReadsFiveFilesInStepAndACaseWithoutFileLeavesZeros) {
  LayoutThree(0);  // no Y- case: no file is read for it
  const auto two = [](double n) {
    return std::vector<Entry>{Entry{1, {n, 0, 0, 0, n, 0}, {-n, 0, 0, 0, 0, 0}, {}, {}, 0, 0},
                              Entry{2, {n + 1, 0, 0, 0, 0, 0}, {-n - 1, 0, 0, 0, 0, 0}, {}, {}, 0, 0}};
  };
  Write(1, two(10));
  Write(2, two(20));
  Write(3, two(30));
  Write(4, two(40));
  EXPECT_EQ(ReadOne(), 1);
  EXPECT_EQ(moments_[1][CombinationXPlus][1], 20);
  EXPECT_EQ(moments_[1][CombinationXMinus][1], 30);
  EXPECT_EQ(moments_[1][CombinationYPlus][1], 40);
  EXPECT_EQ(moments_[1][CombinationYMinus][1], 0);
  EXPECT_EQ(ReadNext(), 2);
  EXPECT_EQ(forces_[0][CombinationXMinus][1], 31);
  EXPECT_EQ(forces_[0][CombinationXMinus][5], 31);
  EXPECT_EQ(moments_[1][CombinationXPlus][1], 0) << "cleared for the next member";
}

TEST_F(MemberEndForcesTest, PerMemberResultsAreClearedButTheKeptFieldsStay) {
  DesignControl.DesignCaseLayout = 1;
  DesignControl.LongTermCase = 1;
  Write(1, {Beam});
  DesignPositionResult& r = DesignPositionResults[2][7][5];
  r.ResultValue1 = 1, r.ResultValue5 = 5, r.ShearCheckRatio = 0.5, r.ResultCount5 = 3;
  r.ResultValue14 = 14, r.ResultValue15 = 15, r.ResultFlag = 1, r.ResultNote = "x";
  work1_[1][1][1] = 9;
  ReadOne();
  EXPECT_EQ(r.ResultValue1, 0);
  EXPECT_EQ(r.ShearCheckRatio, 0);
  EXPECT_EQ(r.ResultCount5, 0);
  EXPECT_EQ(r.ResultFlag, 0);
  EXPECT_EQ(r.ResultNote, "");
  EXPECT_EQ(r.ResultValue5, 5);
  EXPECT_EQ(r.ResultValue14, 14);
  EXPECT_EQ(r.ResultValue15, 15);
  EXPECT_EQ(work1_[1][1][1], 0);
}

TEST_F(MemberEndForcesTest, ShortFileOrAnotherMemberIsAnErrorNamingFileAndMember) {
  DesignControl.DesignCaseLayout = 2;
  DesignControl.LongTermCase = 1;
  DesignControl.CaseXPlus = 2;
  DesignControl.CaseYPlus = 3;
  Write(1, {Beam, Entry{8, {}, {}, {}, {}, 0, 0}});
  Write(2, {Beam, Entry{9, {}, {}, {}, {}, 0, 0}});  // names member 9 where the long-term file has 8
  {
    std::ofstream f(folder_.File("STRA3.WOK"), std::ios::binary);
    const std::string t = EntryText(Beam);
    f << t.substr(0, t.size() - 8);  // the entry of member 7 ends early
  }
  DesignCaseNumbersFill(cases_);
  StressFilesOpen(cases_, 2);
  try {
    ReadNext();
    FAIL() << "no error";
  } catch (const platform::PlatformError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("STRA3.WOK"), std::string::npos) << m;
    EXPECT_NE(m.find("部材7の応力データが途中で終わっている"), std::string::npos) << m;
  }
  // Member 8 against 9 in the X file.
  StressFilesClose();
  std::filesystem::remove(folder_.File("STRA3.WOK"));
  DesignControl.CaseYPlus = 0;
  DesignCaseNumbersFill(cases_);
  StressFilesOpen(cases_, 2);
  ReadNext();
  try {
    ReadNext();
    FAIL() << "no error";
  } catch (const platform::PlatformError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("STRA2.WOK"), std::string::npos) << m;
    EXPECT_NE(m.find("部材9の応力データが、長期荷重のファイルの部材8と合いません"), std::string::npos) << m;
  }
}

// A case the conditions name without its file is an error naming the case
// and the file: its zeros would pass every member. The run finds it before
// it starts.
TEST_F(MemberEndForcesTest, ACaseWithoutItsFileIsAnErrorNamingCaseAndFile) {
  LayoutThree(9);  // no such file
  for (int caseNo : {1, 2, 3, 4}) Write(caseNo, {Beam});
  DesignCaseNumbersFill(cases_);
  EXPECT_EQ(StressFileMissingCase(cases_, 3), 9);
  try {
    ReadOne();
    FAIL() << "no error";
  } catch (const platform::PlatformError& e) {
    const std::string m = e.what();
    EXPECT_EQ(m, "解析ケース 9 の応力ファイルがありません。\n" + folder_.File("STRA9.WOK") +
                     "\n解析を実行してから断面算定を実行して下さい。");
  }
  DesignControl.CaseYMinus = 0;
  DesignCaseNumbersFill(cases_);
  EXPECT_EQ(StressFileMissingCase(cases_, 3), 0);
}

}  // namespace
}  // namespace zelk::design

namespace zelk::design {
namespace {

// The layout 「長期、水平Ｘ＋、水平Ｙ＋」 forms X- as L - X+: of a linear
// analysis that is the analysis of L - X; of one that iterated tension-only
// trusses or lifting supports it is no analysis at all. Each layout over a
// model linear, with tension-only trusses, and with supports that lift in
// one case or in a case no combination uses.
class SuperpositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DesignControlDefaultsSet();
    DesignControl.LongTermCase = 1;
    DesignControl.CaseXPlus = 2;
    DesignControl.CaseXMinus = 3;
    DesignControl.CaseYPlus = 4;
    DesignControl.CaseYMinus = 5;
    model::ModelHeader.TrussCount = 3;
    model::TrussTable.assign(4, model::TrussRecord{});
    for (int32_t r = 1; r <= 3; ++r) model::TrussTable[static_cast<std::size_t>(r)].TrussNo = 10 + r;
    model::ModelHeader.NodeCount = 3;
    model::NodeNumber = {0, 1, 2, 7};
    model::NodeBoundaryTable.assign(4, model::NodeBoundaryRecord{});
    model::AnalysisCaseTable.assign(7, model::AnalysisCaseRecord{});
  }
  void TearDown() override {
    model::ModelHeader.TrussCount = model::ModelHeader.NodeCount = 0;
    model::TrussTable.clear();
    model::NodeNumber.clear();
    model::NodeBoundaryTable.clear();
    model::AnalysisCaseTable.clear();
    DesignControlDefaultsSet();
  }
};

TEST_F(SuperpositionTest, OnlyALinearAnalysisIsSuperposed) {
  const std::string head =
      "算定条件のデータ構成「長期、水平Ｘ＋、水平Ｙ＋」は短期の応力を長期と水平の解析ケースの和と差で作りますが、";
  const std::string tail =
      "。\nこの解析の応力は重ね合わせられません。データ構成を「長期、短期Ｘ＋、短期Ｘ－、短期Ｙ＋、短期Ｙ－」とし、"
      "荷重を組み合わせて解いた解析ケースを指定して下さい。";
  struct Case {
    const char* model;
    std::function<void()> make;
    std::string why;  // of layout 2; "" where it is linear
  };
  const Case cases[] = {
      {"linear", [] {}, ""},
      {"tension-only trusses",
       [] { model::TrussTable[1].TensionOnly = model::TrussTable[3].TensionOnly = 1; },
       "引張材のトラス 11, 13 があり、どの解析ケースも収束計算で解かれています"},
      {"supports that lift in case 4",
       [] {
         model::NodeBoundaryTable[1].BoundaryCode(3) = 3;
         model::NodeBoundaryTable[3].BoundaryCode(3) = 4;
         model::AnalysisCaseTable[4].UpliftOption = 2;
       },
       "解析ケース 4 は節点 1, 7 の支点の浮き上がりを考慮して収束計算で解かれています"},
      // Lifting asked only of a case the layout does not combine, or of
      // supports that cannot lift, or supports that could but are not let.
      {"lifting in an unused case",
       [] {
         model::NodeBoundaryTable[1].BoundaryCode(3) = 3;
         model::AnalysisCaseTable[3].UpliftOption = 3;
       },
       ""},
      {"no support that lifts",
       [] {
         model::NodeBoundaryTable[1].BoundaryCode(3) = 1;
         model::AnalysisCaseTable[2].UpliftOption = 3;
       },
       ""},
      {"supports not let lift",
       [] {
         model::NodeBoundaryTable[2].BoundaryCode(3) = 3;
         model::AnalysisCaseTable[2].UpliftOption = 1;
       },
       ""},
  };
  for (const Case& c : cases) {
    for (int32_t layout : {1, 2, 3}) {
      SCOPED_TRACE(std::string(c.model) + " layout " + std::to_string(layout));
      SetUp();
      c.make();
      DesignControl.DesignCaseLayout = layout;
      EXPECT_EQ(SuperpositionRefusal(), layout == 2 && !c.why.empty() ? head + c.why + tail : "");
    }
  }
}

}  // namespace
}  // namespace zelk::design

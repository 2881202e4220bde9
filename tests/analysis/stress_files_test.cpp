// The stress files of the section design, byte for byte: frame members with
// and without joints, a joint found among the intermediate points within the
// tolerance, trusses, the gravity factor, and cases without forces.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "analysis/ResultFiles.h"
#include "platform/Files.h"
#include "result_model.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "model/DataFilePath.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"
#include "support/EditModel.h"
#include "support/TestFolder.h"

namespace zelk::analysis {
namespace {

using namespace zelk::testsupport;

using test::Write;
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// values base+1 .. base+15 after the leading fields.
std::string Values(int base) {
  std::string s;
  for (int i = 1; i <= 15; ++i) s += "," + std::to_string(base + i);
  return s;
}

// Member 5 (nodes 1-2, length 4) has an I-side joint at 1.25 and a J-side
// joint 0.5 from its J end; member 6 (2-1) an I-side joint at 2 that no point
// matches; truss 7 (1-2). A point's values 7..12 are the forces on the end of
// the piece that ends there: the I-side joint is written with them turned to
// the I end's signs, the J-side joint with its axial force compression
// positive.
class StressFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResultModelBuild(folder_.Path());
    auto& m5 = model::FrameMemberTable[1];
    auto& m6 = model::FrameMemberTable[2];
    m5.JointPosition[1] = "1.25";
    m5.JointPosition[2] = "0.5";
    m6.JointPosition[1] = "2";
    model::ModelHeader.UnitSystem = 2;
    model::ModelHeader.SiFactorText = "2";
    // Case 1: member 5 with three points (out of order), member 6 none.
    Write(folder_.File("STRS1.WOK"), "5" + Values(0) + ",3\r\n-6" + Values(20) + ",0\r\n" +
                                         "7,12.5,-12.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    Write(folder_.File("STR21.WOK"), "5,4" + Values(200) + "\r\n5,1.250004" + Values(100) + "\r\n5,3.5" +
                                         Values(300) + "\r\n");
    Write(folder_.File("STRA2.WOK"), "old");
    // Case 1's displacements: the case is read whole again after the run.
    Write(folder_.File("DISP1.WOK"), "1,0,0,0,0,0,0,0,0,0,0,0,0\r\n2,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    // Case 2 is one the analysis could not compute, as its print file says:
    // it has no work files and gets no stress file.
    Write(folder_.File("frame.PRN"),
          text::Utf8ToCp932("*** 解析パラメータ\r\n  解析ケース  求解回数  分解回数  状態      釣合いの残差\r\n"
                            "           1         1         1  収束              ~0  OK\r\n"
                            "           2         1         0  未計算             0   -\r\n" +
                            std::string(72, '*') + "\r\n"));
  }
  TestFolder folder_{"stress"};
};

const char* const kCase1 =
    " 5 ,0,  1 , 1 , 2 , 3 , 4 , 5 , 6 , 14 \r\n"
    "       2 , 7 , 8 , 9 , 10 , 11 , 12 , 15 \r\n"
    "       1.25 ,-107 ,-108 ,-109 ,-110 ,-111 ,-112 , 115 \r\n"
    "       .5 ,-307 , 308 , 309 , 310 , 311 , 312 , 315 \r\n"
    " 6 ,0,  2 , 21 , 22 , 23 , 24 , 25 , 26 , 34 \r\n"
    "       1 , 27 , 28 , 29 , 30 , 31 , 32 , 35 \r\n"
    "       2 ,0,0,0,0,0,0,0\r\n"
    "      0.0,0,0,0,0,0,0,0\r\n"
    " 7 , 0,  1 ,  12.5 ,0,0,0,0,0,0\r\n"
    "       2 ,-12.5 ,0,0,0,0,0,0\r\n"
    "      0.0,0,0,0,0,0,0,0\r\n"
    "      0.0,0,0,0,0,0,0,0\r\n";

TEST_F(StressFilesTest, WritesFourLinesPerMemberAndTrussForEachCaseWithForces) {
  EXPECT_EQ(StressFilesMake(), "");
  EXPECT_EQ(Read(folder_.File("STRA1.WOK")), kCase1);
  // Case 2 has no forces: no stress file, and the old one is gone.
  EXPECT_FALSE(platform::FileExists(folder_.File("STRA2.WOK")));
  // The current case is loaded again, its points in order.
  EXPECT_EQ(CurrentAnalysisCase, 1);
  ASSERT_EQ(IntermediateForces.size(), 4u);
  EXPECT_FLOAT_EQ(IntermediateForces[1].Position, 1.250004f);
  EXPECT_FLOAT_EQ(IntermediateForces[3].Position, 4);
}

// A disk that refuses the write (full, read-only) is named in the writer's
// own words: an empty answer would let the design name the stress file as
// missing and send the user to run the analysis again.
TEST_F(StressFilesTest, AWriteTheDiskRefusesIsToldInTheWritersWords) {
  using Stage = platform::AtomicFileWriter::Stage;
  platform::AtomicFileWriter::FailureHook = [](Stage s) { return s == Stage::Write; };
  const std::string told = StressFilesMake();
  platform::AtomicFileWriter::FailureHook = nullptr;
  EXPECT_NE(told.find("書き込みに失敗しました。"), std::string::npos) << told;
  EXPECT_FALSE(platform::FileExists(folder_.File("STRA1.WOK")));
}

TEST_F(StressFilesTest, TheResultTablesHoldTheCurrentCaseAfterwardsWhateverTheyHeldBefore) {
  struct Row {
    const char* before;
    int32_t current;
    bool readFirst;
  };
  const Row rows[] = {{"nothing, no case chosen", 0, false},
                      {"nothing, case 1 chosen", 1, false},
                      {"case 1, read before", 1, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.before);
    CaseResultTablesClear();
    CurrentAnalysisCase = r.current;
    if (r.readFirst) {
      ResultFilesRead(1);
      ASSERT_EQ(ResultTablesCase, 1);
    }
    StressFilesMake();
    EXPECT_EQ(Read(folder_.File("STRA1.WOK")), kCase1);
    EXPECT_EQ(CurrentAnalysisCase, 1);
    EXPECT_EQ(ResultTablesCase, 1);
    // Case 1's points in order, joined to its end forces.
    ASSERT_EQ(IntermediateForces.size(), 4u);
    EXPECT_FLOAT_EQ(IntermediateForces[1].Position, 1.250004f);
    EXPECT_FLOAT_EQ(IntermediateForces[1].Value[0], 1);
    EXPECT_FLOAT_EQ(IntermediateForces[3].Position, 4);
    EXPECT_FLOAT_EQ(MemberEndForces[1].EndValue[0], 1);
    EXPECT_FLOAT_EQ(TrussForces[1].AxialForce, 12.5f);
  }
}

TEST_F(StressFilesTest, AValueTheStressFileDoesNotWriteIsStillCheckedAsTheCaseReadChecksIt) {
  // A point's first value and a truss's trailing values are not written to
  // the stress file: a text there that a reading of the case refuses still
  // stops the run at the case, and one it takes still makes the file.
  struct Row {
    const char* text;
    bool made;
  };
  const Row rows[] = {{"1.5", true},   {"-0.25", true}, {"", true},     {"12x", true},   {"-", true},
                      {"1e30", true},  {"99999999999999999999999999999999999999", true},
                      {"1e39", false}, {"999999999999999999999999999999999999999", false},
                      {"inf", false},  {"nan", false},  {"1e400", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    // In a point's first value (a Single).
    std::string rest = Values(100);
    rest = rest.substr(rest.find(',', 1));
    Write(folder_.File("STR21.WOK"), "5,4" + Values(200) + "\r\n5,1.250004," + r.text + rest + "\r\n5,3.5" +
                                         Values(300) + "\r\n");
    StressFilesMake();
    EXPECT_EQ(platform::FileExists(folder_.File("STRA1.WOK")), r.made) << "point";
    if (r.made) {
      EXPECT_EQ(Read(folder_.File("STRA1.WOK")), kCase1);
    }
  }
  Write(folder_.File("STR21.WOK"), "5,4" + Values(200) + "\r\n5,1.250004" + Values(100) + "\r\n5,3.5" +
                                       Values(300) + "\r\n");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    // In a truss's trailing values (Doubles: no Single's limit).
    const bool made = r.made || std::string(r.text) == "1e39" || std::string(r.text)[0] == '9' ||
                      std::string(r.text) == "1e400";
    Write(folder_.File("STRS1.WOK"), "5" + Values(0) + ",3\r\n-6" + Values(20) + ",0\r\n" +
                                         "7,12.5,-12.5,0,0,0,0," + r.text + ",0,0,0,0,0,0,0,0,0\r\n");
    StressFilesMake();
    EXPECT_EQ(platform::FileExists(folder_.File("STRA1.WOK")), made) << "truss";
    if (made) {
      EXPECT_EQ(Read(folder_.File("STRA1.WOK")), kCase1);
    }
  }
}

TEST_F(StressFilesTest, UnitSystemTenWritesForcesTimesGravity) {
  model::ModelHeader.UnitSystem = 10;
  StressFilesMake();
  std::istringstream lines(Read(folder_.File("STRA1.WOK")));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, " 5 ,0,  1 , 2 , 4 , 6 , 8 , 10 , 12 , 28 \r");
  std::getline(lines, line);
  std::getline(lines, line);
  EXPECT_EQ(line, "       1.25 ,-214 ,-216 ,-218 ,-220 ,-222 ,-224 , 230 \r");
  for (int i = 0; i < 6; ++i) std::getline(lines, line);
  EXPECT_EQ(line, " 7 , 0,  1 ,  25 ,0,0,0,0,0,0\r");
}

TEST_F(StressFilesTest, ManyCasesAreMadeInCaseOrderAndADamagedCaseEndsTheRunAtItself) {
  // More cases than are made side by side: each its own forces, and case 11's
  // force file cut short.
  model::ModelHeader.AnalysisCaseCount = 14;
  for (int c = 2; c <= 14; ++c) {
    const std::string n = std::to_string(c);
    Write(folder_.File("STRS" + n + ".WOK"), "5" + Values(0) + ",0\r\n-6" + Values(20) + ",0\r\n7," + n + ",-" + n +
                                                 (c == 11 ? "" : ",0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"));
  }
  const std::string told = StressFilesMake();
  EXPECT_NE(told.find("解析結果ファイル STRS11.WOK を最後まで読み込めませんでした"), std::string::npos) << told;
  EXPECT_EQ(Read(folder_.File("STRA1.WOK")), kCase1);
  for (int c = 2; c <= 14; ++c) {
    SCOPED_TRACE(c);
    const std::string stra = folder_.File("STRA" + std::to_string(c) + ".WOK");
    EXPECT_EQ(platform::FileExists(stra), c < 11);
    if (c < 11) {
      EXPECT_NE(Read(stra).find(" 7 , 0,  1 ,  " + std::to_string(c) + " ,0"), std::string::npos);
    }
  }
}

TEST_F(StressFilesTest, StaleResultsWriteNothing) {
  // The data file saved with other bytes after the analysis.
  Write(model::DataFilePath, Read(model::DataFilePath) + "\r\n");
  std::filesystem::last_write_time(model::DataFilePath,
                                   std::filesystem::last_write_time(folder_.File("frame.PLT")) + std::chrono::seconds(2));
  StressFilesMake();
  EXPECT_FALSE(platform::FileExists(folder_.File("STRA1.WOK")));
  // An earlier run's stress file goes too: it is of no data the program holds.
  EXPECT_FALSE(platform::FileExists(folder_.File("STRA2.WOK")));
}

}  // namespace
}  // namespace zelk::analysis

// Reading the result work files of a case into the result tables: units,
// intermediate points (order, joining to the end forces), freshness, and the
// clearing of the tables before a case is read.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "analysis/ResultFiles.h"
#include "result_model.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "design/members/DeflectionAngle.h"
#include "model/DataFilePath.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "support/EditModel.h"
#include "support/TestFolder.h"

namespace zelk::analysis {
namespace {

using namespace zelk::testsupport;

using test::Write;

// The result model with wall 8 added.
class ResultFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResultModelBuild(folder_.Path());
    WallAdd(8, {1, 2, 2, 1});
    UnitSystem(2, "9.80665");
  }
  static void UnitSystem(int16_t code, const std::string& gravity) {
    model::ModelHeader.UnitSystem = code;
    model::ModelHeader.SiFactorText = gravity;
    model::UnitSystemSet();
  }
  void Case(int n, const std::string& disp, const std::string& strs, const std::string& str2 = "") {
    Write(folder_.File("DISP" + std::to_string(n) + ".WOK"), disp);
    Write(folder_.File("STRS" + std::to_string(n) + ".WOK"), strs);
    if (!str2.empty()) Write(folder_.File("STR2" + std::to_string(n) + ".WOK"), str2);
  }
  // A member record: number, twelve end values 1..12 + base, middles, count.
  static std::string Member(int number, float base, int count) {
    std::string s = std::to_string(number);
    for (int i = 1; i <= 15; ++i) s += "," + std::to_string(base + static_cast<float>(i));
    return s + "," + std::to_string(count) + "\r\n";
  }
  static std::string Disp(int node, float base) {
    std::string s = std::to_string(node);
    for (int i = 1; i <= 12; ++i) s += "," + std::to_string(base + static_cast<float>(i));
    return s + "\r\n";
  }
  static std::string Truss(int number, float n) {
    return std::to_string(number) + "," + std::to_string(n) + "," + std::to_string(-n) +
           ",0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
  }
  static std::string Point(int member, float position, float base) {
    std::string s = std::to_string(member) + "," + std::to_string(position);
    for (int i = 1; i <= 15; ++i) s += "," + std::to_string(base + static_cast<float>(i));
    return s + "\r\n";
  }

  TestFolder folder_{"results"};
};

TEST_F(ResultFilesTest, UnitSystemsConvertWhatTheyShould) {
  struct Row {
    int16_t system;
    float translation, rotation, reaction, force;
  };
  const float g = 9.5f;
  const Row rows[] = {
      {1, 100, 1, 1, 1},
      {2, 1, 1, 1, 1},
      {11, 1, 1, g, g},
  };
  Case(1, Disp(1, 0) + Disp(2, 100), Member(5, 0, 0) + Member(6, 20, 0) + Truss(7, 12.5f) + Member(8, 40, 0));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.system);
    UnitSystem(r.system, "9.5");
    ResultFilesRead(1);
    const NodeResultRecord& d = NodeDisplacement[2];
    EXPECT_FLOAT_EQ(d.Value[0], 101 * r.translation);
    EXPECT_FLOAT_EQ(d.Value[2], 103 * r.translation);
    EXPECT_FLOAT_EQ(d.Value[3], 104 * r.rotation);
    EXPECT_FLOAT_EQ(NodeReaction[2].Value[0], static_cast<float>(107.0 * r.reaction));
    EXPECT_FLOAT_EQ(NodeReaction[2].Value[5], static_cast<float>(112.0 * r.reaction));
    // Interleaved: N at I, N at J, Qy at I ...
    const MemberForceRecord& f = MemberEndForces[2];
    EXPECT_FLOAT_EQ(f.EndValue[0], static_cast<float>(21.0 * r.force));
    EXPECT_FLOAT_EQ(f.EndValue[1], static_cast<float>(27.0 * r.force));
    EXPECT_FLOAT_EQ(f.EndValue[2], static_cast<float>(22.0 * r.force));
    EXPECT_FLOAT_EQ(f.EndValue[11], static_cast<float>(32.0 * r.force));
    EXPECT_FLOAT_EQ(f.MiddleValue[2], static_cast<float>(35.0 * r.force));
    EXPECT_FLOAT_EQ(TrussForces[1].AxialForce, static_cast<float>(12.5 * r.force));
    EXPECT_FLOAT_EQ(WallEndForces[1].EndValue[1], static_cast<float>(47.0 * r.force));
  }
}

TEST_F(ResultFilesTest, IntermediatePointsAreSortedAndJoinedToTheEndForces) {
  // Member 6 lists its points out of order, with two at one position.
  Case(1, Disp(1, 0) + Disp(2, 0), Member(5, 0, 1) + Member(6, 20, 4) + Truss(7, 1) + Member(8, 40, 0),
       Point(6, 3, 300) + Point(6, 1, 100) + Point(6, 3, 350) + Point(6, 2, 200));
  ResultFilesRead(1);
  EXPECT_EQ(MemberEndForces[1].FirstIntermediateRow, 0);
  EXPECT_EQ(model::FrameMemberTable[1].IntermediatePointCount, 0);
  const MemberForceRecord& f = MemberEndForces[2];
  ASSERT_EQ(f.FirstIntermediateRow, 1);
  ASSERT_EQ(f.LastIntermediateRow, 4);
  EXPECT_EQ(model::FrameMemberTable[2].IntermediatePointCount, 4);
  ASSERT_EQ(IntermediateForces.size(), 5u);
  const float expectedPosition[] = {1, 2, 3, 4};
  const float bases[] = {100, 200, 300, 350};  // equal positions keep file order
  for (std::size_t r = 1; r <= 4; ++r) {
    SCOPED_TRACE(r);
    const IntermediateForceRecord& p = IntermediateForces[r];
    EXPECT_EQ(p.MemberNo, 6);
    EXPECT_FLOAT_EQ(p.Position, expectedPosition[r - 1]);
    for (std::size_t q = 0; q < 6; ++q) {
      const float start = r == 1 ? f.EndValue[2 * q] : -IntermediateForces[r - 1].Value[6 + q];
      EXPECT_FLOAT_EQ(p.Value[q], start);
      const float end = r == 4 ? f.EndValue[2 * q + 1] : bases[r - 1] + 7 + static_cast<float>(q);
      EXPECT_FLOAT_EQ(p.Value[6 + q], end);
    }
    EXPECT_FLOAT_EQ(p.Value[14], bases[r - 1] + 15);
  }
}

TEST_F(ResultFilesTest, EachCaseStartsFromEmptyTables) {
  Case(1, Disp(1, 0) + Disp(2, 100), Member(5, 0, 2) + Member(6, 20, 0) + Truss(7, 3) + Member(8, 40, 0),
       Point(5, 1, 0) + Point(5, 2, 0));
  // Case 2 is short: its displacements end after node 1 and it has no
  // forces at all, so it is no case, and nothing of case 1 stays either.
  Write(folder_.File("DISP2.WOK"), Disp(1, 500));
  ResultFilesRead(1);
  ASSERT_EQ(model::FrameMemberTable[1].IntermediatePointCount, 2);
  ResultFilesRead(2);
  EXPECT_EQ(ResultTablesCase, 0);
  EXPECT_FLOAT_EQ(NodeDisplacement[1].Value[0], 0);
  EXPECT_FLOAT_EQ(NodeDisplacement[2].Value[0], 0);
  EXPECT_FLOAT_EQ(MemberEndForces[1].EndValue[0], 0);
  EXPECT_FLOAT_EQ(MemberEndForces[2].EndValue[0], 0);
  EXPECT_FLOAT_EQ(TrussForces[1].AxialForce, 0);
  EXPECT_FLOAT_EQ(WallEndForces[1].EndValue[0], 0);
  EXPECT_EQ(model::FrameMemberTable[1].IntermediatePointCount, 0);
  EXPECT_EQ(IntermediateForces.size(), 1u);
}

TEST_F(ResultFilesTest, ADataFileSavedWithOtherBytesSinceTheResultsReadsNothing) {
  Case(1, Disp(1, 0) + Disp(2, 100), Member(5, 0, 0) + Member(6, 20, 0) + Truss(7, 3) + Member(8, 40, 0));
  NodeDisplacement[2].Value[0] = 7;
  Write(model::DataFilePath, "START\r\nSTOP\r\n");
  DataFileHeld(model::DataFilePath);
  std::filesystem::last_write_time(model::DataFilePath, std::filesystem::last_write_time(PlotFilePath) +
                                                            std::chrono::seconds(2));
  ResultFilesRead(1);
  EXPECT_FLOAT_EQ(NodeDisplacement[2].Value[0], 7);
  EXPECT_FALSE(ResultFilesPickUp(false));
  // Equal times count as current.
  // (the result file made afresh records the data file as it now stands)
  std::filesystem::last_write_time(model::DataFilePath, std::filesystem::last_write_time(PlotFilePath));
  test::Write(PlotFilePath, testsupport::PlotFileStubBytes(model::DataFilePath));
  std::filesystem::last_write_time(PlotFilePath, std::filesystem::last_write_time(model::DataFilePath));
  // The work files count as converted from the new result file (otherwise
  // they are another file's and are made again from it).
  testsupport::WorkFilesOfResultFile(std::filesystem::path(model::DataFilePath).parent_path().string(), "frame");
  EXPECT_TRUE(ResultFilesPickUp(false));
  EXPECT_EQ(CurrentAnalysisCase, 1);
  EXPECT_FLOAT_EQ(NodeDisplacement[2].Value[0], 101);
}

// Part of a case is no case: a work file cut, damaged, removed or of another
// model (and not made again, as nothing converts here) leaves the tables
// empty and holding no case, with the reason to tell naming the file.
TEST_F(ResultFilesTest, AWorkFileThatCannotBeReadWholeLeavesNoCaseShown) {
  const std::string disp = Disp(1, 0) + Disp(2, 100);
  const std::string strs = Member(5, 0, 2) + Member(6, 20, 0) + Truss(7, 3) + Member(8, 40, 0);
  const std::string str2 = Point(5, 1, 0) + Point(5, 3, 10);
  const struct Fault {
    const char* name;
    const char* file;
    std::string bytes;  // empty: the file removed
  } faults[] = {
      {"displacements cut inside a record", "DISP1.WOK", Disp(1, 0) + "2,1,x\r\n"},
      {"displacements cut inside the last number", "DISP1.WOK", disp.substr(0, disp.size() - 3)},
      {"displacements cut after the first node", "DISP1.WOK", Disp(1, 0)},
      {"displacements removed", "DISP1.WOK", ""},
      {"a node twice, the other left out", "DISP1.WOK", Disp(1, 0) + Disp(1, 100)},
      {"a node the model does not have", "DISP1.WOK", Disp(1, 0) + Disp(3, 100)},
      {"a record with a value too many", "DISP1.WOK", Disp(1, 0) + "2,1,2,3,4,5,6,7,8,9,10,11,12,13\r\n"},
      {"forces cut before the truss", "STRS1.WOK", Member(5, 0, 2) + Member(6, 20, 0)},
      {"forces of one member twice", "STRS1.WOK", Member(5, 0, 2) + Member(5, 20, 0) + Truss(7, 3) + Member(8, 40, 0)},
      {"forces removed", "STRS1.WOK", ""},
      {"intermediate points cut", "STR21.WOK", Point(5, 1, 0)},
      {"intermediate points of another member", "STR21.WOK", Point(5, 1, 0) + Point(6, 3, 10)},
      {"intermediate points removed", "STR21.WOK", ""},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    Case(1, disp, strs, str2);
    ResultFilesRead(1);
    ASSERT_EQ(ResultTablesCase, 1);
    ASSERT_FLOAT_EQ(NodeDisplacement[2].Value[0], 101);
    if (f.bytes.empty())
      std::filesystem::remove(folder_.File(f.file));
    else
      Write(folder_.File(f.file), f.bytes);
    CurrentAnalysisCase = 1;
    EXPECT_FALSE(ResultFilesPickUp(false));
    EXPECT_EQ(ResultTablesCase, 0);
    EXPECT_FALSE(CaseResultsShown());
    EXPECT_FLOAT_EQ(NodeDisplacement[1].Value[0], 0);
    EXPECT_FLOAT_EQ(NodeDisplacement[2].Value[0], 0);
    EXPECT_FLOAT_EQ(MemberEndForces[1].EndValue[0], 0);
    const std::string told = ResultsNotShownMessage();
    EXPECT_NE(told.find(std::string("解析結果ファイル ") + f.file + " を最後まで読み込めませんでした"),
              std::string::npos)
        << told;
  }
}

// Results count only for the bytes the program holds: every way the data
// file, the model on screen or the result file can change, whether the
// results still count, whether a pick-up shows a case, and what the user is
// told.
TEST_F(ResultFilesTest, ResultsCountOnlyForTheBytesTheProgramHolds) {
  namespace fs = std::filesystem;
  const std::string data = model::DataFilePath;
  const std::string otherBytes = "START\r\nSTOP\r\n";
  const struct Change {
    const char* name;
    std::function<void()> change;
    bool current;
    const char* told;  // a piece of ResultsNotShownMessage, "" for none
  } changes[] = {
      {"nothing", [] {}, true, ""},
      {"the same bytes written again", [&] { Write(data, "START\r\n"); }, true, ""},
      {"the same bytes analysed again",
       [&] {
         Write(PlotFilePath, PlotFileStubBytes(data));
         WorkFilesOfResultFile(folder_.Path(), "frame");
       },
       true, ""},
      {"an edit in the program, not saved", [] { model::ModelModified = 1; }, false, ""},
      // The result file not older than the data file it does not record is
      // told (another data file's results, or of the bytes before a save);
      // an older one is plainly stale. The times are set: the rule reads
      // them, and the clock's tick must not decide.
      {"saved with other bytes, the result file as new",
       [&] {
         Write(data, otherBytes);
         DataFileHeld(data);
         fs::last_write_time(data, fs::last_write_time(PlotFilePath));
       },
       false, "の今の内容を解析したものではありません"},
      {"saved with other bytes, the result file newer",
       [&] {
         Write(data, otherBytes);
         DataFileHeld(data);
         fs::last_write_time(PlotFilePath, fs::last_write_time(data) + std::chrono::seconds(5));
       },
       false, "の今の内容を解析したものではありません"},
      {"saved with other bytes after the result file",
       [&] {
         Write(data, otherBytes);
         DataFileHeld(data);
         fs::last_write_time(data, fs::last_write_time(PlotFilePath) + std::chrono::seconds(5));
       },
       false, ""},
      {"saved under another name",
       [&] {
         model::DataFilePath = folder_.File("other.dat");
         Write(model::DataFilePath, "START\r\n");
         DataFileHeld(model::DataFilePath);
         PlotFilePathSet();
       },
       false, ""},
      {"changed by another program", [&] { Write(data, otherBytes); }, false, "他のプログラムで変更されています"},
      {"changed and analysed by another program",
       [&] {
         Write(data, otherBytes);
         Write(PlotFilePath, PlotFileStubBytes(data));
       },
       false, "他のプログラムで変更されています"},
      {"the data file removed", [&] { fs::remove(data); }, false, ""},
      {"the result file removed", [] { fs::remove(PlotFilePath); }, false, ""},
      {"the result file cut inside its head", [] { fs::resize_file(PlotFilePath, 20); }, false,
       "を最後まで読み込めませんでした"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    test::ResultModelBuild(folder_.Path());
    model::ModelModified = 0;
    Case(1, Disp(1, 0) + Disp(2, 100), Member(5, 0, 0) + Member(6, 20, 0) + Truss(7, 3));
    ASSERT_TRUE(ResultFilesPickUp(false));
    c.change();
    EXPECT_EQ(ResultsCurrent(), c.current);
    EXPECT_EQ(ResultFilesPickUp(false), c.current);
    EXPECT_EQ(CaseResultsShown(), c.current);
    const std::string told = ResultsNotShownMessage();
    if (*c.told == '\0')
      EXPECT_EQ(told, "");
    else
      EXPECT_NE(told.find(c.told), std::string::npos) << told;
  }
  model::ModelModified = 0;
}

TEST_F(ResultFilesTest, CaseDisplacementsForTheDesignKeepDoublesWithoutUnits) {
  UnitSystem(1, "9.80665");
  Case(1, "1,0.125,0.25,0.5,9,9,9,9,9,9,9,9,9\r\n2,1.5,2.5,3.5,9,9,9,9,9,9,9,9,9\r\n", "");
  DesignNodeDispTable x(3), y(3), z(3);
  CaseDispRead(2, 1, x, y, z);
  EXPECT_DOUBLE_EQ(x[2][2], 1.5);
  EXPECT_DOUBLE_EQ(y[2][2], 2.5);
  EXPECT_DOUBLE_EQ(z[1][2], 0.5);
  EXPECT_DOUBLE_EQ(z[1][0], 0);
}

TEST_F(ResultFilesTest, EveryFieldOfAWorkFileIsReadAsItsNearestDoubleOrByVal) {
  // A number read straight from the text must end where its field ends; a
  // field that holds more than one number (or none) is read whole by Val.
  struct Row {
    const char* field;
    double value;
  };
  const Row rows[] = {
      {"0.1", 0.1},         {"-12.5", -12.5},   {"3.0625E-05", 3.0625e-05}, {"-123.45678901234567", -123.45678901234567},
      {"1e23", 1e23},       {"-0", -0.0},       {".5", 0.5},                {"2.5e-300", 2.5e-300},
      {"12x", 12},          {"1.5.3", 1.5},     {"0x10", 0},                {"-", 0},
      {"1e", 1},            {"7e0", 7},         {"4.35 ", 4.35},            {"\t9", 9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.field);
    Case(1, Disp(1, 0) + "2," + r.field + ",0.25,0,0,0,0,0,0,0,0,0,0\r\n", "");
    DesignNodeDispTable x(3), y(3), z(3);
    CaseDispRead(0, 1, x, y, z);
    EXPECT_EQ(std::bit_cast<uint64_t>(x[2][0]), std::bit_cast<uint64_t>(r.value)) << x[2][0];
    // The next field is found after it.
    EXPECT_EQ(y[2][0], 0.25);
  }
}

}  // namespace
}  // namespace zelk::analysis

namespace zelk::analysis {
namespace {

// The member designs' hook, as the composition root installs it, fills the
// design's Z displacements of the long-term case.
TEST(CaseDispReadHook, FillsTheDesignsZDisplacementsFromTheCasesWorkFile) {
  testsupport::TestFolder folder("results");
  test::ResultModelBuild(folder.Path());
  test::Write(folder.File("DISP2.WOK"), "2,0,0,-0.03,0,0,0,0,0,0,0,0,0\r\n1,0,0,-0.01,0,0,0,0,0,0,0,0,0\r\n");
  ASSERT_TRUE(design::CaseDispReadHook);
  design::DesignNodeDispZ.clear();
  design::CaseDispReadHook(0, 2);
  ASSERT_GT(design::DesignNodeDispZ.size(), 2u);
  EXPECT_DOUBLE_EQ(design::DesignNodeDispZ[1][0], -0.01);
  EXPECT_DOUBLE_EQ(design::DesignNodeDispZ[2][0], -0.03);
  design::DesignNodeDispZ.clear();
}

}  // namespace
}  // namespace zelk::analysis

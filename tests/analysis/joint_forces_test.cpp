// The forces the section design reads at a member's joints, from a cantilever
// solved by the real analysis program, against the hand calculation.
//
// Member 1 runs from the fixed node 1 (0,0,0) to the free node 2 (4,0,0)
// (local x = X, y = Y, z = Z) and carries at its tip 10 along -X, 3 along +Y,
// 2 downwards and a torque of 1.5 about X. Stress points at 1 and 3 m; the
// joints 1 m from each end lie on them. Truss 2 runs from the pinned node 3
// (0,2,0) to node 4 (4,2,0), free along X only, pushed by 5 along -X.
//
// By statics, at a distance a = 4 - x from the tip, the forces the part
// towards the support exerts on the part towards the tip are N = 10
// (compression), Qy = -3, Qz = 2, Mx = -1.5, My = -2a, Mz = -3a; those the
// tip's part exerts on the support's part are their negatives. The design
// reads the I end, the I-side joint and the centre in the first signs, the
// J-side joint and the J end in the second, and the axial force compression
// positive everywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "design/MemberEndForces.h"
#include "model/ElementTables.h"
#include "platform/Files.h"
#include "support/SolvedModel.h"
#include "support/TestFolder.h"

namespace zelk::analysis {
namespace {

std::string CantileverData(const std::string& stressPoints) {
  return "START                               Revision 8.00           Windows 7.50\r\n"
         "TITLE\r\n\"cantilever\"\r\n"
         "CONTROL\r\n0,0,0,1,9.80665,5\r\n"
         "NODE\r\n"
         "    1,0,0,0,,    0,0,0,,0,\r\n"
         "    2,4,0,0,,    0,0,0,,0,\r\n"
         "    3,0,2,0,,    0,0,0,,0,\r\n"
         "    4,4,2,0,,    0,0,0,,0,\r\n"
         "BOUNDARY\r\n"
         "    1,1,1,1,1,1,1,,,,,,\r\n"
         "    3,1,1,1,1,1,1,,,,,,\r\n"
         "    4,0,1,1,1,1,1,,,,,,\r\n"
         "MATERIAL\r\n 1,2100000,810000,1.0E-5,0.25,0,\"m\"\r\n"
         "SECTION\r\nS1, 1,1,0,100,20000,10000,10000,,,,,,,,,0,0,,,,,\"s\"\r\n"
         "MEMBER\r\n"
         "    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\r\n"
         "TRUSS\r\n    2,    3,    4,S1,0,0,0,,,\r\n" +
         stressPoints +
         "LOAD-DEFINITION\r\n 1,0,0,0,\"P\",0\r\n"
         "F-NODE\r\n    2,-10,3,-2,1.5,0,0\r\n    4,-5,0,0,0,0,0\r\n"
         "CALCULATION-CASE\r\n 1,\"P\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\r\n"
         "STOP\r\n";
}

class JointForces : public ::testing::Test {
 protected:
  void SetUp() override { savedProgramFolder_ = platform::ProgramFolder; }
  void TearDown() override {
    design::StressFilesClose();
    analysis::CurrentAnalysisCase = 0;
    platform::SetProgramFolder(savedProgramFolder_);
  }
  // Solves the cantilever with its stress points at 1 and 3 m.
  void Solve() {
    ASSERT_TRUE(testsupport::ModelSolvedAndPickedUp(folder_, "cantilever.dat",
                                                     CantileverData("STRESS-POINT\r\n    1,1,1,3,,,,,,\r\n"),
                                                     ZELK3D_SOLVE_PATH));
  }
  // Gives the member these joints, writes the stress files and reads the
  // member and the truss as the design does.
  void ReadWithJoints(const std::string& jointI, const std::string& jointJ) {
    model::FrameMemberTable[1].JointPosition[1] = jointI;
    model::FrameMemberTable[1].JointPosition[2] = jointJ;
    StressFilesMake();
    design::DesignCaseTable cases{};
    cases[design::CombinationL] = 1;
    design::StressFilesOpen(cases, 1);
    int32_t memberNo = 0;
    double out1 = 0, out2 = 0;
    design::ForceTable work1{}, work2{};
    design::MemberEndForcesRead(1, memberNo, out1, out2, forces_, moments_, work1, work2, cases);
    ASSERT_EQ(memberNo, 1);
    design::MemberEndForcesRead(1, memberNo, out1, out2, trussForces_, trussMoments_, work1, work2, cases);
    ASSERT_EQ(memberNo, 2);
    design::StressFilesClose();
  }

  testsupport::TestFolder folder_{"joint-forces"};
  std::string savedProgramFolder_;
  design::ForceTable forces_{}, moments_{}, trussForces_{}, trussMoments_{};
};

TEST_F(JointForces, EveryPositionReadsTheHandCalculationInTheSignsOfItsSide) {
  Solve();
  ReadWithJoints("1", "1");
  EXPECT_TRUE(StressFileJointsWithoutForces().empty());
  struct Expected {
    int p;
    double N, Qy, Qz, Mx, My, Mz;
  };
  // The file gives the centre its two bending moments only; its axial force
  // is the mean of the ends'.
  const Expected table[] = {
      {1, 10, -3, 2, -1.5, -8, -12}, {2, 10, -3, 2, -1.5, -6, -9}, {3, 10, 0, 0, 0, -4, -6},
      {4, 10, 3, -2, 1.5, 2, 3},     {5, 10, 3, -2, 1.5, 0, 0},
  };
  constexpr int L = design::CombinationL;
  for (const Expected& e : table) {
    SCOPED_TRACE("position " + std::to_string(e.p));
    const std::size_t p = static_cast<std::size_t>(e.p);
    EXPECT_NEAR(forces_[0][L][p], e.N, 1e-6);
    EXPECT_NEAR(forces_[1][L][p], e.Qy, 1e-6);
    EXPECT_NEAR(forces_[2][L][p], e.Qz, 1e-6);
    EXPECT_NEAR(moments_[0][L][p], e.Mx, 1e-6);
    EXPECT_NEAR(moments_[1][L][p], e.My, 1e-6);
    EXPECT_NEAR(moments_[2][L][p], e.Mz, 1e-6);
  }
  // The truss: compression 5 at both ends.
  EXPECT_NEAR(trussForces_[0][L][1], 5, 1e-6);
  EXPECT_NEAR(trussForces_[0][L][5], 5, 1e-6);
}

// A joint that no point lies on has no forces in the results: its line holds
// zeros, and the stress files name it, so that the design does not take the
// zeros for its forces.
TEST_F(JointForces, AJointOffThePointsIsNamed) {
  Solve();
  struct Case {
    const char* jointI;
    const char* jointJ;
    std::vector<std::pair<int32_t, int32_t>> named;
  };
  const Case cases[] = {
      {"1", "1", {}},
      {"1.5", "1", {{1, 1}}},
      {"1", "1.5", {{1, 2}}},
      {"1.5", "2.5", {{1, 1}, {1, 2}}},
      {"", "", {}},
  };
  constexpr int L = design::CombinationL;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.jointI) + " / " + c.jointJ);
    ReadWithJoints(c.jointI, c.jointJ);
    EXPECT_EQ(StressFileJointsWithoutForces(), c.named);
    for (const auto& [member, side] : c.named) {
      const std::size_t p = side == 1 ? 2 : 4;
      EXPECT_EQ(forces_[0][L][p], 0);
      EXPECT_EQ(moments_[1][L][p], 0);
    }
  }
  // Results that are no longer current write no stress files and name none.
  ReadWithJoints("1.5", "1");
  std::ofstream(model::DataFilePath, std::ios::binary | std::ios::app) << "\r\n";
  StressFilesMake();
  EXPECT_TRUE(StressFileJointsWithoutForces().empty());
}

}  // namespace
}  // namespace zelk::analysis

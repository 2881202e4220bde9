// A whole section-design run with the member calculations themselves: the
// RC and SRC beams and columns of a small frame, from a hand-written stress
// work file to the listing, the check-ratio file and the member lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "design/CheckRatios.h"
#include "design/ListingFileLines.h"
#include "design/SectionDesignRun.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "support/DesignRunModel.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

class DesignRunKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Column 1 (SC1): N 1500, M 300 about X (the RC part takes 91.82 kN m
    // beyond the steel's 208.18 and needs 16.37 cm2 a side); column 5 (C1):
    // N 1500, M 300; beam 9 (SG1): M 400, Q 200; beam 11 (G1): M 100, Q 60.
    testsupport::DesignRunModelBuild(folder_.File("model.dat"),
                                     {{1, {1500, 0, 30, 300, 0}},
                                      {5, {1500, 20, 60, 300, 20}},
                                      {9, {0, 0, 200, -400, 0}},
                                      {11, {0, 0, 60, -100, 0}}},
                                     {{6, -0.024}});
    DesignProgressPicture = [this] { return &progress_; };
    DesignCanvasPicture = [this] { return &canvas_; };
  }
  void TearDown() override {
    DesignProgressPicture = nullptr;
    DesignCanvasPicture = nullptr;
    testsupport::DesignRunModelRelease();
  }
  std::vector<std::string> Lines(const std::string& name) { return ListingFileLines(folder_.File(name)); }
  std::size_t Find(const std::vector<std::string>& lines, const std::string& start, std::size_t from = 0) {
    for (std::size_t k = from; k < lines.size(); ++k)
      if (lines[k].rfind(start, 0) == 0) return k;
    return lines.size();
  }

  testsupport::TestFolder folder_{"design_run_kinds"};
  forms::Form main_{"Form1"};
  forms::PictureBox canvas_{main_, "pct1"};
  forms::Form run_{"frmMAna"};
  forms::PictureBox progress_{run_, "pct1"};
  testing::ScriptedHooks hooks_;
};

// The kinds in their order, each block on whole pages of 60 lines; the SRC
// column and beam of the hand calculations; the deflection lists of the SRC
// beams; the check ratios of the designed members.
TEST_F(DesignRunKindsTest, EveryRcAndSrcKindFromTheStressFile) {
  SectionDesignRun();
  const std::vector<std::string> lines = Lines("model.LST");
  EXPECT_EQ(lines.size() % 60, 0u) << lines.size();
  const std::size_t rcBeams = Find(lines, "          ＲＣ梁の断面算定"), rcColumns = Find(lines, "        ＲＣ柱の断面算定"),
                    srcBeams = Find(lines, "          ＳＲＣ梁の断面算定"),
                    srcColumns = Find(lines, "        ＳＲＣ柱の断面算定");
  ASSERT_LT(srcColumns, lines.size());
  EXPECT_LT(rcBeams, rcColumns);
  EXPECT_LT(rcColumns, srcBeams);
  EXPECT_LT(srcBeams, srcColumns);
  for (std::size_t start : {rcBeams, rcColumns, srcBeams, srcColumns}) EXPECT_EQ((start - 4) % 60, 0u) << start;
  const std::size_t column =
      Find(lines, "   1      1 始ＸL     1500  300.00   30.00    0.00  208.18    0.00    1500   91.82   30.00  5.69 0.455  16.37",
           srcColumns);
  EXPECT_LT(column, lines.size());
  const std::size_t beam = Find(lines, "   9      5 始 L  -400.00  200.00  288.48  144.24 -111.52   55.76", srcBeams);
  EXPECT_LT(beam, lines.size());
  EXPECT_EQ(Lines("modelSRCG変形角ALLG.mem"), (std::vector<std::string>{"変形角", " 1 ", "    9,  1/250"}));
  EXPECT_EQ(Lines("modelSRCG変形角NG.mem"), (std::vector<std::string>{"変形角", " 1 ", "    9,  1/250"}));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("modelRCG変形角NG.mem")));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("model.PLM")));
  EXPECT_GT(model::FrameMemberTable[5].CheckRatioMaxM, 0);
  EXPECT_GT(model::FrameMemberTable[9].CheckRatioMaxM, 0);
}

// Joints at both ends of the columns add their rows (the I-side joint the
// long-term ones only); the pages stay whole.
TEST_F(DesignRunKindsTest, ColumnJointsKeepPagesWhole) {
  for (int32_t row : {1, 5}) model::FrameMemberTable[static_cast<std::size_t>(row)].JointPosition = {"", "0.5", "0.5"};
  SectionDesignRun();
  const std::vector<std::string> lines = Lines("model.LST");
  EXPECT_EQ(lines.size() % 60, 0u) << lines.size();
  for (const char* kind : {"        ＲＣ柱の断面算定", "        ＳＲＣ柱の断面算定"}) {
    SCOPED_TRACE(kind);
    const std::size_t start = Find(lines, kind);
    ASSERT_LT(start, lines.size());
    EXPECT_EQ((start - 4) % 60, 0u) << start;
    const std::size_t joint = Find(lines, "            IJ  L ", start);
    ASSERT_LT(joint + 1, lines.size());
    EXPECT_EQ(lines[joint + 1].rfind("              ＹL ", 0), 0u) << lines[joint + 1];
    EXPECT_EQ(lines[joint + 2].rfind("            JJ  L ", 0), 0u) << lines[joint + 2];
  }
}


// Tube columns in a whole run: the sections prepared from the user's data,
// each tube kind's block after the SRC columns on whole pages, and the
// ratios of their members in the records and the check-ratio file.
TEST_F(DesignRunKindsTest, TubeColumnsFollowTheOtherKinds) {
  testsupport::DesignRunModelRelease();
  testsupport::DesignRunModelBuild(folder_.File("model.dat"),
                                   {{1, {1500, 0, 30, 300, 0}},
                                    {2, {3000, 0, 60, 300, 0}},
                                    {3, {3000, 0, 60, 300, 0}},
                                    {4, {1500, 0, 30, 80, 0}}},
                                   {});
  testsupport::TubeUserSection(5, "CE1", 61, 4);
  testsupport::TubeUserSection(6, "CFE1", 62, 3);
  testsupport::TubeUserSection(7, "CF1", 63, 4);
  DesignControl.DesignSectionCount = 7;
  // The tube designs read the truss's entry too: it follows the frame members.
  std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary | std::ios::app)
      << testsupport::FrameFixtureIds::TrussNo << ",0,1,0,0,0,0,0,0,0\r\n6,0,0,0,0,0,0,0\r\n"
      << "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n";
  model::FrameMemberTable[2].DesignSymbol[1] = "CE1";
  model::FrameMemberTable[3].DesignSymbol[1] = "CFE1";
  model::FrameMemberTable[4].DesignSymbol[1] = "CF1";
  SectionDesignRun();
  const std::vector<std::string> lines = Lines("model.LST");
  EXPECT_EQ(lines.size() % 60, 0u) << lines.size();
  std::size_t previous = Find(lines, "        ＳＲＣ柱の断面算定");
  ASSERT_LT(previous, lines.size());
  for (const char* title : {"        被覆形鋼管コンクリート柱の断面算定", "        充填被覆形鋼管コンクリート柱の断面算定",
                            "        充填形鋼管コンクリート柱の断面算定"}) {
    SCOPED_TRACE(title);
    const std::size_t start = Find(lines, title);
    ASSERT_LT(start, lines.size());
    EXPECT_GT(start, previous);
    EXPECT_EQ((start - 4) % 60, 0u) << start;
    previous = start;
  }
  for (std::size_t row : {2u, 3u, 4u}) {
    SCOPED_TRACE(row);
    EXPECT_GT(model::FrameMemberTable[row].CheckRatioMaxM, 0);
  }
  // The encased tubes' RC part gets its shear check.
  EXPECT_GT(model::FrameMemberTable[2].CheckRatioMaxQ, 0);
  EXPECT_GT(model::FrameMemberTable[3].CheckRatioMaxQ, 0);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("model.PLM")));
}

}  // namespace
}  // namespace zelk::design

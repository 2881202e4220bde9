// Member angles of the beams and their member lists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "design/CheckRatios.h"
#include "design/members/DeflectionAngle.h"
#include "model/DataFilePath.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/text/Cp932.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

class DeflectionAngleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    dir_ = std::string(ZELK_TEST_OUTPUT_DIR) + "/deflection_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir_);
    model::DataFilePath = dir_ + "/frame.v1.dat";
    model::ModelHeader.FrameMemberCount = 6;
    for (int row = 1; row <= 6; ++row) model::FrameMemberTable[row].MemberNo = 100 + row;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    model::DataFilePath.clear();
    DesignProgressPicture = nullptr;
    DesignNodeDispZ.clear();
  }
  static void Ratio(int row, float n) { model::FrameMemberTable[row].MemberAngleRatio = n; }
  static std::string Read(const std::string& path) { return text::Cp932ToUtf8(*text::ReadFileBytes(path)); }
  std::string dir_;
};

// Length 6 (m), dz -0.010 at I and -0.030 at J: n = 6 / 0.02 = 300.
TEST_F(DeflectionAngleTest, AngleFromTheEndDisplacements) {
  model::NodeIndexByNumber[11] = 1;
  model::NodeIndexByNumber[12] = 2;
  model::NodeIndexByNumber[13] = 3;
  DesignNodeDispZ.assign(4, {});
  DesignNodeDispZ[1][0] = -0.010;
  DesignNodeDispZ[2][0] = -0.030;
  DesignNodeDispZ[3][0] = -0.010;
  model::MemberNodeI[1] = 11;
  model::MemberNodeJ[1] = 12;
  model::MemberNodeI[2] = 11;
  model::MemberNodeJ[2] = 13;
  model::FrameMemberTable[1].Length = 6;
  model::FrameMemberTable[2].Length = 6;
  Ratio(2, 55);
  DeflectionAngleStep(1);
  DeflectionAngleStep(2);
  EXPECT_FLOAT_EQ(model::FrameMemberTable[1].MemberAngleRatio, 300);
  EXPECT_EQ(model::FrameMemberTable[2].MemberAngleRatio, 0);  // both ends alike
}

// The angle is of the length and displacements given alone, whatever the
// loaded tables hold (here a member 3 long whose ends move 0.001 apart, its
// stored angle 55): 6 / |-0.030 - (-0.010)| = 300 either way round, 0 for
// ends that move alike, and nothing is stored.
TEST_F(DeflectionAngleTest, AngleOfTheValuesGivenAlone) {
  model::NodeIndexByNumber[11] = 1;
  model::NodeIndexByNumber[12] = 2;
  DesignNodeDispZ.assign(3, {});
  DesignNodeDispZ[1][0] = 0.002;
  DesignNodeDispZ[2][0] = 0.003;
  model::MemberNodeI[1] = 11;
  model::MemberNodeJ[1] = 12;
  model::FrameMemberTable[1].Length = 3;
  Ratio(1, 55);
  const struct {
    double length, dzI, dzJ, n;
  } cases[] = {{6, -0.010, -0.030, 300}, {6, -0.030, -0.010, 300}, {6, 0.004, 0.004, 0}, {4.5, 0, 0.015, 300}};
  for (const auto& c : cases) EXPECT_NEAR(MemberAngleRatio(c.length, c.dzI, c.dzJ), c.n, 1e-9) << c.dzI << " " << c.dzJ;
  EXPECT_EQ(model::FrameMemberTable[1].MemberAngleRatio, 55);
}

// Limit 300: n 250 in both lists, 300 only in ALL, 9999.4 listed as 1/9999,
// 9999.5 and 0 in neither; row 6 (n 120) was set by another kind: not listed.
TEST_F(DeflectionAngleTest, ListsOfTheKind) {
  forms::Form form("frmMAna");
  forms::PictureBox picture(form, "pct1");
  DesignProgressPicture = [&picture] { return &picture; };
  Ratio(1, 250.0f);
  Ratio(2, 300.0f);
  Ratio(3, 9999.4f);
  Ratio(4, 9999.5f);
  Ratio(5, 0);
  Ratio(6, 120.0f);
  const std::vector<int32_t> rows = {5, 3, 1, 2, 4, 1};
  EXPECT_EQ(DeflectionNgCount(rows, 300), 1);
  DeflectionNgListWrite("RCG", rows, 300);
  DeflectionAllListWrite("RCG", rows);
  EXPECT_EQ(Read(dir_ + "/frame.v1RCG変形角NG.mem"), "変形角\r\n 1 \r\n  101,  1/250\r\n");
  EXPECT_EQ(Read(dir_ + "/frame.v1RCG変形角ALLG.mem"),
            "変形角\r\n 3 \r\n  101,  1/250\r\n  102,  1/300\r\n  103,  1/9999\r\n");
  // An empty line, then the count.
  ASSERT_FALSE(picture.Surface().Items().empty());
  EXPECT_EQ(picture.Surface().Items().back().text, "変形角1/ 300 ＮＧ部材数= 1 ");
}

TEST_F(DeflectionAngleTest, NoLimitWritesNoNgListAndAnEmptyAllList) {
  Ratio(1, 250.0f);
  DeflectionNgListWrite("SG", {}, 0);
  DeflectionAllListWrite("SG", {});
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/frame.v1SG変形角NG.mem"));
  EXPECT_EQ(Read(dir_ + "/frame.v1SG変形角ALLG.mem"), "変形角\r\n 0 \r\n");
}

TEST_F(DeflectionAngleTest, PathWithoutDotKeepsTheWholeName) {
  model::DataFilePath = dir_ + "/frame";
  EXPECT_EQ(DeflectionListPath("SRCG", false), dir_ + "/frameSRCG変形角ALLG.mem");
  model::DataFilePath = "/work/proj.v2/frame";
  EXPECT_EQ(DeflectionListPath("RCG", true), "/work/proj.v2/frameRCG変形角NG.mem");
  model::DataFilePath = "C:\\work\\frame.dat";
  EXPECT_EQ(DeflectionListPath("RCG", true), "C:\\work\\frameRCG変形角NG.mem");
}

}  // namespace
}  // namespace zelk::design

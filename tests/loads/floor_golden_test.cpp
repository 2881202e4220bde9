// A frame with floor loads of every transfer form and division, expanded and
// saved: the F-MEMBER2 and F-NODE2 sections match a checked golden file, the
// file reads back and saves unchanged, and the next edit discards the expansion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "floor_model.h"
#include "loads/floor/FloorLoadState.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/InputFileRead.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"

namespace zelk::loads {
namespace {

using floortest::FloorFrame;
using model::ModelHeader;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FloorGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::string(ZELK_TEST_OUTPUT_DIR) + "/floor_golden_" + std::to_string(::getpid());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // Reading a file asks the outside components, which need their settings file.
    oldProgramFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_);
    platform::WriteFileAtomic(folder_ + "/zelkwin.ini", "[Data File]\r\n3DDataFileName=\r\n");
  }
  void TearDown() override {
    platform::SetProgramFolder(oldProgramFolder_);
    model::DataFilePath.clear();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::string Save(const std::string& name) {
    model::DataFilePath = folder_ + "/" + name;
    int32_t result = -1;
    model::DataFileSave(result);
    EXPECT_EQ(result, 0);
    return ReadBytes(model::DataFilePath);
  }

  // Seven panels side by side, each on its own nodes and members, in two load
  // definitions.
  static void Build() {
    FloorFrame f(2);
    auto at = [](double dx, std::vector<floortest::P3> c) {
      for (auto& p : c) p.x += dx;
      return c;
    };
    const std::vector<floortest::P3> rect{{0, 0, 3}, {6, 0, 3}, {6, 4, 3}, {0, 4, 3}};
    // Two-way, undivided, edge 1 in two members.
    f.FloorLoad(1, f.Panel(rect, {false, true, false, false, false}), 0);
    // Two-way triangle in three y' strips.
    auto tri = f.Panel(at(10, {{0, 0, 3}, {6, 0, 3}, {3, 4, 3}}));
    tri[3] = 0;
    f.FloorLoad(1, tri, 0, 2, 3);
    // Two-way rectangle in three x' strips.
    f.FloorLoad(2, f.Panel(at(20, rect)), 0, 1, 3);
    // x', right corner higher, undivided.
    f.FloorLoad(1, f.Panel(at(30, {{0, 0, 3}, {6, 0, 3}, {6, 4, 3}, {0, 2, 3}})), 1);
    // x', two strips along x', edge 3 in two members.
    f.FloorLoad(2, f.Panel(at(40, rect), {false, false, false, true, false}), 1, 1, 2);
    // y', trapezoid, undivided.
    f.FloorLoad(1, f.Panel(at(50, {{0, 0, 3}, {6, 0, 3}, {5, 4, 3}, {0, 4, 3}})), 2);
    // y', two strips along y', edge 2 in two members: the beam's end lands on the joint.
    f.FloorLoad(2, f.Panel(at(60, rect), {false, false, true, false, false}), 2, 2, 2);
  }

  std::string folder_;
  std::string oldProgramFolder_;
};

TEST_F(FloorGoldenTest, ExpandedLoadsSaveReadBackAndAreDiscardedByTheNextEdit) {
  Build();
  testing::ScriptedHooks hooks;
  PlaneLoadsExpand();
  EXPECT_EQ(ExpandedLoadsDiscarded, 0);
  EXPECT_GT(ModelHeader.ExpandedMemberLoadCount, 0);
  EXPECT_EQ(ModelHeader.ExpandedNodeLoadCount, 6);  // beam ends and their weights on two joints
  EXPECT_TRUE(testsupport::ModelInvariantsHold());

  const std::string written = Save("floor.dat");
  const std::string golden = ReadBytes(std::string(ZELK_FIXTURES_DIR) + "/floor/expanded.dat");
  if (written != golden) {
    std::ofstream(std::string(ZELK_TEST_OUTPUT_DIR) + "/floor_expanded_actual.dat", std::ios::binary) << written;
  }
  EXPECT_EQ(written, golden) << "written file kept as floor_expanded_actual.dat in the test output folder";

  // Read back and saved again, byte for byte.
  model::DataFilePath = folder_ + "/floor.dat";
  model::InputFileRead();
  ASSERT_EQ(model::DataFilePath, folder_ + "/floor.dat");
  EXPECT_GT(ModelHeader.ExpandedMemberLoadCount, 0);
  EXPECT_EQ(Save("floor.dat"), written);

  // The next edit empties both expanded tables and every definition's counts.
  ExpandedLoadsDiscarded = 0;
  model::ModelChanged();
  EXPECT_EQ(ModelHeader.ExpandedMemberLoadCount, 0);
  EXPECT_EQ(ModelHeader.ExpandedNodeLoadCount, 0);
  for (std::size_t d = 1; d <= 2; ++d) {
    EXPECT_EQ(model::LoadDefinitionTable[d].ExpandedMemberLoadCountOfDef, 0);
    EXPECT_EQ(model::LoadDefinitionTable[d].ExpandedNodeLoadCountOfDef, 0);
  }
  EXPECT_EQ(ExpandedLoadsDiscarded, 1);
}

}  // namespace
}  // namespace zelk::loads

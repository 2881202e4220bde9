// The listings of a seismic-coefficient run: golden texts of three storeys
// above ground and one below, their file names beside the data file, and the
// runs without a data file or with a file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "loads/seismic/SeismicForce.h"
#include "loads/seismic/SeismicListing.h"
#include "model/DataFilePath.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/HeadingColumns.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::loads {
namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Golden(const std::string& name) {
  return text::Cp932ToUtf8(ReadBytes(std::string(ZELK_FIXTURES_DIR) + "/seismic/" + name));
}

class SeismicListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::EditModelStart(2);
    model::DataFilePath = folder_.File("bldg.dat");
    // Two nodes with weights, one without a group; a floor load in each definition.
    for (int n = 1; n <= 4; ++n) testsupport::NodeAdd(n * 10, n, 0, 0);
    auto& a = model::NodeAttributeTable;
    a[1].SeismicGroup = 4;
    a[1].LongTermWeight = 12.5;
    a[1].SeismicWeight = 10.25;
    a[1].SeismicAddWeightText = vb::FixedWidth("2.5", 12);
    a[1].Area = 3.125;
    a[2].SeismicGroup = 1;
    a[2].SeismicWeight = 1234.5;
    testsupport::PlaneLoadAdd(2, 7, {10, 20, 30, 40});
    testsupport::PlaneLoadAdd(1, 3, {10, 20, 30, 0});
    auto& p = model::PlaneLoadTable;
    p[1].Transfer = 1;
    p[1].DivisionDirection = 2;
    p[1].DivisionCount = 2;
    p[1].AreaUnitLoad = vb::FixedWidth("S1", 6);
    p[1].BeamUnitLoad = vb::FixedWidth("B1", 6);
    p[2].AreaUnitLoad = vb::FixedWidth("S2", 6);
    model::ModelHeader.PlaneLoadCount = 2;
  }
  void TearDown() override {
    model::DataFilePath.clear();
    platform::AtomicFileWriter::FailureHook = nullptr;
  }

  // Groups 4, 3, 2 above ground (100, 200, 300) and 1 below ground at -3.0.
  SeismicEntries Entries(const std::string& soil) {
    SeismicEntries e;
    e.HeightText = "15";
    e.AlphaText = "0";
    e.SoilText = soil;
    e.ZoneText = "1.0";
    e.BaseShearText = "0.2";
    const char* rows[][3] = {{"4", "100", "4.0"}, {"3", "200", "4.0"}, {"2", "300", "3.5"}, {"1", "500", "-3.0"}};
    e.Grid.resize(5);
    for (int r = 1; r <= 4; ++r)
      for (int c : {0, 1, 11}) e.Grid[r][c] = rows[r - 1][c == 0 ? 0 : (c == 1 ? 1 : 2)];
    model::ModelHeader.SeismicGroupCount = 4;
    return e;
  }

  testsupport::TestFolder folder_{"seismic_listing"};
  testing::ScriptedHooks hooks_;
};

TEST_F(SeismicListingTest, GoldenListingsForEachUnitLabel) {
  for (const char* unit : {"t", "kN"}) {
    SCOPED_TRACE(unit);
    SeismicForceUnit = unit;
    auto e = Entries("2");
    ASSERT_EQ(SeismicForceRun(e), SeismicRunResult::Done);
    ASSERT_TRUE(SeismicListingsWrite());
    const std::string eq = text::Cp932ToUtf8(ReadBytes(folder_.File("bldg.EQ")));
    EXPECT_EQ(eq, Golden(std::string("bldg_") + unit + ".EQ"));
    EXPECT_EQ(text::Cp932ToUtf8(ReadBytes(folder_.File("bldg.DTL"))), Golden("bldg.DTL"));
  }
}

// Each heading of the node weights ends over the last cell of its column,
// the added seismic weight and the area among them.
TEST_F(SeismicListingTest, NodeWeightHeadingsStandOverTheirValues) {
  SeismicForceUnit = "t";
  auto e = Entries("2");
  ASSERT_EQ(SeismicForceRun(e), SeismicRunResult::Done);
  ASSERT_TRUE(SeismicListingsWrite());
  const std::vector<std::string> lines = text::SplitLines(text::Cp932ToUtf8(ReadBytes(folder_.File("bldg.DTL"))));
  ASSERT_GE(lines.size(), 6u);
  // Two heading lines, an empty line, then the first node's row (every
  // value present).
  const auto body = testsupport::LineWords(lines[5]);
  ASSERT_EQ(body.size(), 6u) << lines[5];
  for (int h : {2, 3}) {
    const auto heading = testsupport::LineWords(lines[static_cast<std::size_t>(h)]);
    SCOPED_TRACE(lines[static_cast<std::size_t>(h)]);
    ASSERT_GE(heading.size(), 5u);
    for (std::size_t i = 0; i < heading.size(); ++i) {
      SCOPED_TRACE(heading[i].text);
      EXPECT_EQ(heading[i].end, body[i].end);
    }
  }
}

TEST_F(SeismicListingTest, RuleLineSpansTheTable) {
  SeismicListWidthsSet();
  const std::string rule = SeismicListRuleWrite();
  EXPECT_EQ(rule.size(), 113u);  // 111 characters and CR LF
  EXPECT_EQ(rule.substr(0, 13), "+-----------+");
}

TEST_F(SeismicListingTest, SoilTypeFourDropsTheTcLine) {
  SeismicForceUnit = "t";
  auto e = Entries("4");
  ASSERT_EQ(SeismicForceRun(e), SeismicRunResult::Done);
  ASSERT_TRUE(SeismicListingsWrite());
  const std::string eq = text::Cp932ToUtf8(ReadBytes(folder_.File("bldg.EQ")));
  EXPECT_EQ(eq.find("地盤種別"), std::string::npos);
  EXPECT_NE(eq.find("固有周期 T=0.300 秒\r\n地域係数 Z=1.00"), std::string::npos);
}

TEST_F(SeismicListingTest, NameWithoutDotAndDotInFolder) {
  std::filesystem::create_directories(folder_.File("v1.2"));
  model::DataFilePath = folder_.File("v1.2/bldg");
  auto e = Entries("2");
  ASSERT_EQ(SeismicForceRun(e), SeismicRunResult::Done);
  ASSERT_TRUE(SeismicListingsWrite());
  EXPECT_TRUE(std::filesystem::exists(folder_.File("v1.2/bldg.EQ")));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("v1.2/bldg.DTL")));
}

// The run itself writes nothing: the listings are the saved file's.
TEST_F(SeismicListingTest, WithoutDataFileResultsStayAndMessageSaysSo) {
  model::DataFilePath.clear();
  auto e = Entries("2");
  ASSERT_EQ(SeismicForceRun(e), SeismicRunResult::Done);
  EXPECT_EQ(e.Grid[1][8], " 0.34418");
  hooks_.ExpectMsgBox("データファイルが保存されていないため、地震力の算定表（EQ, DTL）は作成しませんでした。",
                      platform::vbOK);
  EXPECT_FALSE(SeismicListingsWrite());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

TEST_F(SeismicListingTest, FailedWriteIsReportedWithItsPath) {
  std::ofstream(folder_.File("bldg.EQ")) << "earlier";
  platform::AtomicFileWriter::FailureHook = [](platform::AtomicFileWriter::Stage s) {
    return s == platform::AtomicFileWriter::Stage::Rename;
  };
  auto e = Entries("2");
  // The system's reason follows the fixed text, so the prompt is caught whole.
  std::string prompt;
  auto scripted = platform::SetMsgBoxHook([&](const std::string& p, int, const std::string&) {
    prompt = p;
    return static_cast<int>(platform::vbOK);
  });
  const auto result = SeismicForceRun(e);
  EXPECT_FALSE(SeismicListingsWrite());
  platform::SetMsgBoxHook(scripted);
  ASSERT_EQ(result, SeismicRunResult::Done);
  EXPECT_EQ(prompt.rfind(folder_.File("bldg.EQ") + "\nこのファイルに書き込めませんでした。", 0), 0u) << prompt;
  EXPECT_EQ(ReadBytes(folder_.File("bldg.EQ")), "earlier");
}

}  // namespace
}  // namespace zelk::loads

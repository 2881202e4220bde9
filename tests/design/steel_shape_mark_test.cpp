// The shape cell of a steel section in the listings' section tables: a code
// given negative (its values typed in, its shape that of its magnitude)
// shows the mark of its magnitude in every kind's table, the steel tables
// included, where it used to show none.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "design/ListingFileLines.h"
#include "design/members/SrcBeamListing.h"
#include "design/members/SrcColumnListing.h"
#include "design/members/SteelListing.h"
#include "design/members/TubeColumnListing.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "platform/vb/Channels.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

class SteelShapeMarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::DataFilePath = "/d/FRAME.ZLK";
    path_ = std::string(ZELK_TEST_OUTPUT_DIR) + "/steel_shape_mark_" + std::to_string(::getpid()) + ".lst";
  }
  void TearDown() override {
    vb::Discard(1);
    std::remove(path_.c_str());
    WorkDesignSections.clear();
    DesignControlDefaultsSet();
    model::DataFilePath.clear();
  }
  // The kind's section table with one section "S1" of shape code `code`:
  // the text after the symbol on the steel table's line, up to H.
  std::string MarkListed(DesignKindCode kind, int32_t code) {
    WorkDesignSections.assign(2, DesignSectionRecord{});
    DesignControl.DesignSectionCount = 1;
    DesignSectionRecord& r = WorkDesignSections[1];
    r.Symbol = "S1";
    r.MemberKind = kind;
    r.ShapeX = code;
    r.ShapeXH = "250";
    r.ShapeXB = "250";
    r.ShapeXT1 = "9";
    r.ShapeXT2 = "14";
    r.FlangeSteelGrade = r.WebSteelGrade = "1";
    vb::Open(path_, vb::OpenMode::Output, 1);
    int32_t count = 0;
    switch (kind) {
      case KindSteelBeam:
      case KindSteelColumn: SteelListingHeader(kind, 500, count, 2); break;
      case KindSrcBeam: SrcBeamListingHeader(500, count, 2); break;
      case KindSrcColumn: SrcColumnListingHeader(500, count, 2); break;
      default: TubeListingHeader(kind, 500, count, 2); break;
    }
    vb::Close(1);
    // The steel table's line: the one that gives H (250.0) after the symbol.
    for (const std::string& line : ListingFileLines(path_)) {
      if (line.substr(0, 8).find("S1") == std::string::npos) continue;
      const std::size_t h = line.find("250.0");
      if (h == std::string::npos) continue;
      return line.substr(0, h);
    }
    return "(not listed)";
  }
  std::string path_;
};

TEST_F(SteelShapeMarkTest, ANegativeCodeShowsItsMagnitudesMarkInEveryTable) {
  struct Case {
    DesignKindCode kind;
    int32_t code;
    const char* mark;
  };
  const Case cases[] = {
      {KindSteelBeam, 5, "sH"},    {KindSteelBeam, -5, "sH"},   {KindSteelBeam, -7, "溝"},
      {KindSteelBeam, -8, "Ｌ"},   {KindSteelColumn, -4, "□"},  {KindSteelColumn, -3, "○"},
      {KindSteelBeam, 0, "直"},    {KindSrcBeam, 5, "sH"},      {KindSrcBeam, -5, "sH"},
      {KindSrcColumn, 5, "sH"},    {KindSrcColumn, -6, "wH"},   {KindEncasedTube, -4, "□"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << DesignKindNumber(c.kind) << " code " << c.code);
    const std::string start = MarkListed(c.kind, c.code);
    EXPECT_NE(start.find(std::string(" ") + c.mark + " "), std::string::npos) << start;
  }
}

}  // namespace
}  // namespace zelk::design

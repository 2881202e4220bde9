// Element labels by view item: the label table and the item titles.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "model/LoadDefinitionState.h"
#include "model/ElementTables.h"
#include "model/FixedText.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "view/draw/ElementLabels.h"
#include "view/draw/ViewState.h"

namespace zelk::view {
namespace {

using Ids = testsupport::FrameFixtureIds;
constexpr int32_t Truss = 18001, Wall = 36001;

class Labels : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FrameFixtureBuild();
    testsupport::CmqLoadAdd(1, Ids::Beam);
    testsupport::CmqLoadAdd(2, Ids::Column);  // another load definition
    testsupport::MemberLoadAdd(1, Ids::Sloping);
    model::FrameMemberTable[Ids::Beam].RigidZoneNo = 4;
    auto& wall = model::WallTable[1];
    wall.WallMethod = 1;
    wall.WallPText[1] = model::AsciiField("G1", 12);
    loads::CurrentLoadDefinition = 1;
  }
};

TEST_F(Labels, TableByViewItem) {
  const std::string none;
  struct Case {
    int32_t item;
    std::string column, beam, sloping, truss, wall;
  } cases[] = {
      {2, "1", "9", "12", "51", "71"},
      {3, model::AsciiField("C1", 7), model::AsciiField("G1", 7), model::AsciiField("G1", 7),
       model::AsciiField("T1", 7), model::AsciiField("G1", 12)},
      {4, none, "CMQ", none, none, none},
      {5, none, "4", none, none, none},
      {6, model::AsciiField("COL", 30), model::AsciiField("GIR", 30), model::AsciiField("GIR", 30),
       model::Blank(30), model::AsciiField("GIR", 30)},
      {8, none, none, none, none, none},
      {10, none, none, "12", none, none},
      {1, none, none, none, "51", "71"},
      {9, none, none, none, "51", "71"},
      {11, none, none, none, "51", "71"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    MemberLabelTextSet(c.item);
    EXPECT_EQ(ElementLabelText(Ids::Column), c.column);
    EXPECT_EQ(ElementLabelText(Ids::Beam), c.beam);
    EXPECT_EQ(ElementLabelText(Ids::Sloping), c.sloping);
    EXPECT_EQ(ElementLabelText(Truss), c.truss);
    EXPECT_EQ(ElementLabelText(Wall), c.wall);
  }
  // The wall's symbol is compared trimmed but never stored back.
  EXPECT_EQ(model::WallTable[1].WallPText[1], model::AsciiField("G1", 12));
}

TEST_F(Labels, NodeTemperatureItemKeepsThePreviousLabels) {
  MemberLabelTextSet(2);
  MemberLabelTextSet(7);
  EXPECT_EQ(ElementLabelText(Ids::Column), "1");
  EXPECT_EQ(ElementLabelText(Wall), "71");
}

TEST_F(Labels, NoCurrentLoadDefinitionMarksNothing) {
  loads::CurrentLoadDefinition = 0;
  MemberLabelTextSet(4);
  EXPECT_EQ(ElementLabelText(Ids::Beam), "");
  MemberLabelTextSet(10);
  EXPECT_EQ(ElementLabelText(Ids::Sloping), "");
}

TEST(LabelTitles, ElevenTitlesInOrder) {
  std::array<std::string, 12> titles;
  ViewItemTitlesSet(titles);
  const std::array<std::string, 12> expected = {"",         "節点番号", "部材番号", "断面性能タイプ番号",
                                                "ＣＭＱ番号", "剛域タイプ番号", "断面コメント", "節点温度",
                                                "節点荷重", "モデル図", "部材荷重", "モデル"};
  EXPECT_EQ(titles, expected);
}

}  // namespace
}  // namespace zelk::view

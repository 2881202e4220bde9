// Node weights from the loads of chosen definitions and the members' self
// weight, their sums per seismic group, the section areas, and the group
// assignment of picked nodes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "loads/CmqTerms.h"
#include "model/MemberLoadTypes.h"
#include "loads/seismic/NodeWeight.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/MemberLoadSegments.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"

namespace zelk::loads {
namespace {

TEST(SectionArea, ShapesByCode) {
  constexpr double pi = 3.14159265358979;
  struct Case {
    const char* name;
    int16_t shape;
    double p1, p2, p3, p4, r, area, tol;
  } cases[] = {
      {"direct", 0, 12.5, 0, 0, 0, 0, 12.5, 1e-12},
      {"direct, recording its members", 91, 12.5, 3, 4, 0, 0, 12.5, 1e-12},
      {"rectangle 30 x 60", 1, 30, 60, 0, 0, 0, 1800, 1e-12},
      {"circle 20", 2, 20, 0, 0, 0, 0, pi * 100, 1e-9},
      {"pipe 21.63 x 0.82", 3, 21.63, 0.82, 0, 0, 0, 53.61, 0.005},
      // 6876 less the outer corners (4 - π)(R² - (R - t)²) = 0.858407 x 324.
      {"box 200 x 200 x 9, R 22.5", 4, 200, 200, 9, 9, 22.5, 6597.876, 0.0005},
      {"the same box in cm", 4, 20, 20, 0.9, 0.9, 2.25, 65.97876, 0.000005},
      {"box R below t", 4, 200, 200, 9, 9, 6, 6876 - (4 - pi) * 36, 1e-9},
      {"box of unequal walls ignores R", 4, 200, 100, 9, 6, 22.5, 20000 - 182 * 88, 1e-9},
      {"H 30 x 15 x 0.65 x 0.9, R 1.3", 6, 30, 15, 0.65, 0.9, 1.3, 46.78, 0.005},
      {"I as H", 5, 30, 15, 0.65, 0.9, 1.3, 46.78, 0.005},
      {"channel", 7, 20, 7.5, 0.9, 1.1, 1.2, 150 - 6.6 * 17.8 + (4 - pi) / 2 * 1.44, 1e-9},
      {"angle", 8, 10, 10, 1, 1, 1, 100 - 9 * 9 + (4 - pi) / 4, 1e-9},
      {"code 9", 9, 30, 60, 1, 1, 1, 0, 0},
      {"negative code", -1, 30, 60, 1, 1, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(SectionAreaCalc(c.shape, c.p1, c.p2, c.p3, c.p4, c.r), c.area, c.tol);
  }
}

TEST(MemberLoadFactor, BlankOrZeroIsOne) {
  const struct {
    const char* text;
    double factor;
  } cases[] = {{"", 1}, {"   ", 1}, {"0", 1}, {"0.0", 1}, {"1.5", 1.5}, {"  -2  ", -2}, {"-0.5", -0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    model::MemberLoadRecord r;
    r.FactorText = c.text;
    EXPECT_DOUBLE_EQ(model::MemberLoadFactor(r, &vb::Val), c.factor);
  }
}

// A 6 m beam between nodes 1 and 2 (node 3 apart), a 30 x 60 cm concrete
// section of unit weight 2.4 in unit system 1, two load definitions.
class NodeWeightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CmqTablesInit();
    testsupport::EditModelStart(2);
    testsupport::NodeAdd(1, 0, 0, 0);
    testsupport::NodeAdd(2, 6, 0, 0);
    testsupport::NodeAdd(3, 0, 6, 0);
    const int32_t s = testsupport::SectionAdd("G1", 1, 1);
    auto& sec = model::SectionTable[static_cast<std::size_t>(s)];
    sec.P1Text = vb::FixedWidth("30", 12);
    sec.P2Text = vb::FixedWidth("60", 12);
    sec.MaterialNo = 1;
    model::MaterialTable[1].MaterialNo = 1;
    model::MaterialTable[1].UnitWeightText = vb::FixedWidth("2.4", 12);
    model::ModelHeader.MaterialCount = 1;
    model::ModelHeader.UnitSystem = 1;
    testsupport::MemberAdd(1, 1, 2, s);
    model::UnitLoadTable[1].Symbol = vb::FixedWidth("S1", 6);
    model::UnitLoadTable[1].SeismicText = vb::FixedWidth("2.0", 12);
    model::ModelHeader.UnitLoadCount = 1;
  }

  static model::NodeAttributeRecord& Node(int row) { return model::NodeAttributeTable[static_cast<std::size_t>(row)]; }

  // A uniform load of the unit load's long-term value 3.0 over the beam, downwards.
  void UniformLoad(int32_t def, const std::string& symbol) {
    const int32_t row = testsupport::MemberLoadAdd(def, 1);
    auto& r = model::MemberLoadTable[static_cast<std::size_t>(row)];
    r.LoadType = 0;
    r.LoadDirection = 6;
    r.UnitLoadSymbol = vb::FixedWidth(symbol, 6);
    r.UnitLoadValue = 3.0;
    r.MemberLoadPText[1] = vb::FixedWidth("1", 12);
  }

  testing::ScriptedHooks hooks_;
};

TEST_F(NodeWeightTest, NothingChosenClearsEveryNode) {
  Node(1).LongTermWeight = Node(1).SeismicWeight = Node(1).Area = 5;
  testsupport::NodeLoadAdd(1, 1, "-10");
  NodeWeightCalc({false, false});
  EXPECT_EQ(Node(1).LongTermWeight, 0);
  EXPECT_EQ(Node(1).SeismicWeight, 0);
  EXPECT_EQ(Node(1).Area, 0);
}

TEST_F(NodeWeightTest, DownwardNodalLoadRaisesBothWeights) {
  testsupport::NodeLoadAdd(1, 3, "-10");
  testsupport::NodeLoadAdd(2, 3, "-99");  // not chosen
  NodeWeightCalc({true, false});
  EXPECT_DOUBLE_EQ(Node(3).LongTermWeight, 10);
  EXPECT_DOUBLE_EQ(Node(3).SeismicWeight, 10);
  EXPECT_EQ(Node(3).Area, 0);
}

// q = 0.0001 x 1800 x 2.4 = 0.432 per m; 0.432 x 6 / 2 = 1.296 at each end.
TEST_F(NodeWeightTest, SelfWeightOncePerFlaggedDefinition) {
  struct Case {
    const char* name;
    int16_t flag1, flag2;
    double each;
  } cases[] = {{"one flagged", 1, 0, 1.296}, {"both flagged", 1, 1, 2.592}, {"none flagged", 0, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model::LoadDefinitionTable[1].SelfWeight = c.flag1;
    model::LoadDefinitionTable[2].SelfWeight = c.flag2;
    NodeWeightCalc({true, true});
    for (int n : {1, 2}) {
      EXPECT_NEAR(Node(n).LongTermWeight, c.each, 1e-12);
      EXPECT_NEAR(Node(n).SeismicWeight, c.each, 1e-12);
    }
    EXPECT_EQ(Node(3).SeismicWeight, 0);
  }
}

TEST_F(NodeWeightTest, MemberLoadWithSeismicUnitLoadAddsFloorArea) {
  // Long-term 3.0 x 6 / 2 = 9 at each end; seismic 2.0 x 6 / 2 = 6; area 6 / 2.0 = 3.
  UniformLoad(1, "S1");
  NodeWeightCalc({true, false});
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    EXPECT_NEAR(Node(n).LongTermWeight, 9, 1e-9);
    EXPECT_NEAR(Node(n).SeismicWeight, 6, 1e-9);
    EXPECT_NEAR(Node(n).Area, 3, 1e-9);
  }
}

// A load whose symbol names no unit load, or starts with D (its value was
// typed, whatever unit load shares the symbol), weighs alike in both.
TEST_F(NodeWeightTest, MemberLoadWithoutSeismicValueCountsItsLongTermValue) {
  for (const char* symbol : {"D1", "X1", "D2", "d2"}) {
    SCOPED_TRACE(symbol);
    SetUp();  // a fresh model for each
    // D2 is a unit load with a seismic value of its own.
    model::UnitLoadTable[2].Symbol = vb::FixedWidth("D2", 6);
    model::UnitLoadTable[2].SeismicText = vb::FixedWidth("2.0", 12);
    model::ModelHeader.UnitLoadCount = 2;
    UniformLoad(1, symbol);
    NodeWeightCalc({true, false});
    for (int n : {1, 2}) {
      SCOPED_TRACE(n);
      EXPECT_NEAR(Node(n).LongTermWeight, 9, 1e-9);
      EXPECT_NEAR(Node(n).SeismicWeight, 9, 1e-9);
      EXPECT_EQ(Node(n).Area, 0);
    }
  }
}

TEST_F(NodeWeightTest, LoadsOnMissingMembersAddNothing) {
  const int32_t row = testsupport::MemberLoadAdd(1, 77);
  model::MemberLoadTable[static_cast<std::size_t>(row)].UnitLoadValue = 3;
  testsupport::CmqLoadAdd(1, 77);
  testsupport::NodeLoadAdd(1, 55, "-10");
  NodeWeightCalc({true, false});
  for (int n : {1, 2, 3}) EXPECT_EQ(Node(n).SeismicWeight, 0);
  EXPECT_EQ(Node(0).SeismicWeight, 0);
}

TEST_F(NodeWeightTest, FixedEndShearsWeighOnTheEnds) {
  // A downward end shear of 4 at each end (local z of a horizontal beam).
  const int32_t row = testsupport::CmqLoadAdd(1, 1);
  auto& r = model::CmqLoadTable[static_cast<std::size_t>(row)];
  r.CmqValueText[7] = vb::FixedWidth("4", 12);
  r.CmqValueText[12] = vb::FixedWidth("4", 12);
  NodeWeightCalc({true, false});
  EXPECT_NEAR(std::fabs(Node(1).SeismicWeight), 4, 1e-9);
  EXPECT_NEAR(Node(1).SeismicWeight, Node(2).SeismicWeight, 1e-9);
  EXPECT_NEAR(Node(1).LongTermWeight, Node(1).SeismicWeight, 1e-12);
}

// A row whose positions are ratios of the member weighs on the ends as the
// same row with the lengths does, for each type that has positions; the
// positions are off centre, so a ratio read as a length would shift the
// shares.
TEST_F(NodeWeightTest, APositionGivenAsARatioWeighsAsItsLength) {
  const std::array<double, 7> ratios{0, 0.3, 0.2, 0.25, 0.125, 0.35, 0.375};
  for (int type = 0; type < static_cast<int>(model::MemberLoadTypes.size()); ++type) {
    const model::MemberLoadType& kind = model::MemberLoadTypes[static_cast<std::size_t>(type)];
    bool positioned = false;
    for (std::size_t k = 1; k <= 6; ++k) positioned = positioned || kind.position[k];
    if (!positioned || !kind.analysed) continue;
    SCOPED_TRACE(std::to_string(type) + " " + kind.name);
    std::array<double, 2> weights[2]{};
    for (int16_t basis : {int16_t{0}, int16_t{1}}) {
      SetUp();
      UniformLoad(1, "X1");
      auto& r = model::MemberLoadTable[1];
      r.LoadType = static_cast<int16_t>(type);
      r.LengthBasis = basis;
      // A moment about global Y bends the beam vertically.
      r.LoadDirection = kind.moment ? 5 : 6;
      for (std::size_t k = 1; k <= 6; ++k) {
        const double p = kind.position[k] && basis == 0 ? ratios[k] * 6 : ratios[k];
        r.MemberLoadPText[k] = vb::FixedWidth(vb::Str(p), 12);
      }
      NodeWeightCalc({true, false});
      weights[basis] = {Node(1).LongTermWeight, Node(2).LongTermWeight};
    }
    EXPECT_NEAR(weights[1][0], weights[0][0], 1e-9);
    EXPECT_NEAR(weights[1][1], weights[0][1], 1e-9);
    EXPECT_GT(std::fabs(weights[0][0]) + std::fabs(weights[0][1]), 0);
  }
}

TEST_F(NodeWeightTest, SumsPerGroupWithAddedWeights) {
  Node(1).SeismicGroup = 2;
  Node(2).SeismicGroup = 2;
  Node(3).SeismicGroup = 0;
  Node(1).SeismicAddWeightText = vb::FixedWidth("2.5", 12);
  Node(1).LongTermAddWeightText = vb::FixedWidth("1", 12);
  model::LoadDefinitionTable[1].SelfWeight = 1;
  UniformLoad(1, "S1");
  model::SeismicGroupTable[2].SeismicCoefficient = 0.3;
  model::SeismicGroupTable[5].GroupSeismicWeight = 99;
  NodeWeightCalc({true, false});
  NodeWeightSum();
  const auto& g = model::SeismicGroupTable[2];
  EXPECT_EQ(g.GroupNo, 2);
  EXPECT_NEAR(g.GroupSeismicWeight, 2 * (6 + 1.296) + 2.5, 1e-9);
  EXPECT_NEAR(g.GroupLongTermWeight, 2 * (9 + 1.296) + 1, 1e-9);
  EXPECT_NEAR(g.FloorArea, 6, 1e-9);
  EXPECT_EQ(g.SeismicCoefficient, 0);
  EXPECT_EQ(model::SeismicGroupTable[5].GroupSeismicWeight, 0);
  EXPECT_EQ(model::ModelHeader.SeismicGroupCount, 2);
}

TEST_F(NodeWeightTest, NodesOfAGroupOutsideTheTableAreLeftOutAndReported) {
  Node(1).SeismicGroup = 1;
  Node(2).SeismicGroup = 1001;
  Node(3).SeismicGroup = -2;
  Node(1).SeismicWeight = 1;
  Node(2).SeismicWeight = 50;
  hooks_.ExpectMsgBox("震度グループ番号が0から1000の範囲にない節点が2個あります。これらの節点は集計していません。",
                      platform::vbOK);
  NodeWeightSum();
  EXPECT_EQ(model::SeismicGroupTable[1].GroupSeismicWeight, 1);
  EXPECT_EQ(model::ModelHeader.SeismicGroupCount, 1);
}

TEST_F(NodeWeightTest, GroupAssignment) {
  model::SelectedNodeList = {2, 1, 3, 0};
  model::ModelHeader.SeismicGroupCount = 3;
  for (auto& g : model::SeismicGroupTable) {
    g.GroupLongTermWeight = g.GroupSeismicWeight = g.FloorArea = g.SeismicCoefficient = 1;
  }
  ASSERT_TRUE(MassGroupAssign({"5"}));
  EXPECT_EQ(Node(1).SeismicGroup, 5);
  EXPECT_EQ(Node(3).SeismicGroup, 5);
  EXPECT_EQ(Node(2).SeismicGroup, 0);
  EXPECT_EQ(model::ModelHeader.SeismicGroupCount, 5);
  for (int g : {0, 3, 1000}) {
    SCOPED_TRACE(g);
    const auto& row = model::SeismicGroupTable[static_cast<std::size_t>(g)];
    EXPECT_EQ(row.GroupLongTermWeight, 0);
    EXPECT_EQ(row.GroupSeismicWeight, 0);
    EXPECT_EQ(row.FloorArea, 0);
    EXPECT_EQ(row.SeismicCoefficient, 0);
  }
  // Group 0 takes the nodes out; the count is never lowered.
  model::SelectedNodeList = {1, 3};
  ASSERT_TRUE(MassGroupAssign({"0"}));
  EXPECT_EQ(Node(3).SeismicGroup, 0);
  EXPECT_EQ(model::ModelHeader.SeismicGroupCount, 5);
  // Numbers the table cannot hold change nothing.
  for (const char* bad : {"1001", "-1", "1e12"}) {
    SCOPED_TRACE(bad);
    model::SelectedNodeList = {1, 1};
    EXPECT_FALSE(MassGroupAssign({bad}));
    EXPECT_EQ(Node(1).SeismicGroup, 5);
  }
}

}  // namespace
}  // namespace zelk::loads

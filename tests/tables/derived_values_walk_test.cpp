// Derived values follow their inputs. The seismic groups' sums (long-term and
// seismic weight, floor area) and coefficients are derived from the nodes'
// groups, weights, added weights and areas; the seismic loads are made from
// both. Every path that changes one of those inputs must leave the sums and
// coefficients recomputed or cleared, so that the seismic-load creation
// refuses naming the step to redo, never multiplies new weights by old
// coefficients.
//
// Inventory of the inputs and the paths walked here:
// - the node table: a node's group, its long-term weight, seismic weight,
//   added seismic weight, area; a node added with a weight (and, as the
//   control, a coordinate or a temperature, which change no input);
// - the seismic-group menu (group numbers of picked nodes);
// - a node deleted, an edit taken back, any other change the model's change
//   step ends: a node's added weight changed and the step run;
// - a model read: the sums and coefficients read describe the nodes read and
//   stay.
// The consumer: the seismic-load creation, which refuses a node with weight
// in a group without a coefficient, naming it.
//
// The node weights the weight calculation made are themselves derived: from
// the loads, members, sections, materials, walls, floor loads, unit loads and
// the nodes' places. A change of any of those clears them with the groups'
// values, so that the creation refuses naming the weight calculation; a
// change of nothing weighed (a node's temperature) keeps them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "loads/seismic/NodeWeight.h"
#include "loads/seismic/SeismicNodeLoad.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ReaderModel.h"
#include "tables/DataTableFixture.h"

namespace zelk::tables {
namespace {

using namespace model;

// Two storeys: nodes 1, 2 in group 2 (roof), node 3 in group 1, each of
// seismic weight 100; the groups summed and given coefficients.
class DerivedValuesWalk : public DataTableTest {
 protected:
  void SetUp() override {
    DataTableTest::SetUp();
    testsupport::NodeAdd(1, 0, 0, 6);
    testsupport::NodeAdd(2, 6, 0, 6);
    testsupport::NodeAdd(3, 0, 0, 3);
    for (int32_t r = 1; r <= 3; ++r) {
      auto& a = NodeAttributeTable[static_cast<std::size_t>(r)];
      a.SeismicGroup = r <= 2 ? 2 : 1;
      a.LongTermWeight = 120;
      a.SeismicWeight = 100;
    }
    loads::NodeWeightSum();
    SeismicGroupTable[1].SeismicCoefficient = 0.2;
    SeismicGroupTable[2].SeismicCoefficient = 0.3;
  }

  static bool Cleared() {
    for (int32_t g : {1, 2}) {
      const auto& row = SeismicGroupTable[static_cast<std::size_t>(g)];
      if (row.SeismicCoefficient != 0 || row.GroupSeismicWeight != 0 || row.GroupLongTermWeight != 0) return false;
    }
    return true;
  }
};

TEST_F(DerivedValuesWalk, ANodeTableEditOfAnInputClearsTheGroupsAndTheLoadCreationRefuses) {
  struct Case {
    const char* name;
    int row, col;
    const char* typed;
    bool input;
  } cases[] = {
      {"group moved to 4", 1, 5, "4", true},
      {"long-term weight", 1, 6, "150", true},
      {"seismic weight", 1, 7, "130", true},
      {"added seismic weight", 1, 8, "100", true},
      {"area", 1, 9, "12", true},
      {"a node added with weight", 4, 0, "9", true},
      {"a coordinate", 1, 1, "0.5", false},
      {"a temperature", 1, 4, "10", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Play(3, [&](FrmDataTable& d) {
      TypeInto(d, c.row, c.col, c.typed);
      if (c.row == 4) TypeInto(d, 4, 8, "50");
    });
    EXPECT_EQ(Cleared(), c.input);
    if (c.input) {
      EXPECT_EQ(loads::SeismicLoadDataRefusal(),
                "地震荷重を作成できません。震度グループの震度がありません。震度算定を先に行って下さい。");
    } else {
      EXPECT_EQ(SeismicGroupTable[2].SeismicCoefficient, 0.3);
      EXPECT_EQ(loads::SeismicLoadDataRefusal(), "");
    }
  }
}

TEST_F(DerivedValuesWalk, EveryOtherPathThatChangesANodesInputClearsTheGroups) {
  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"the group menu", [] {
         SelectedNodeList = {1, 3};
         ASSERT_TRUE(loads::MassGroupAssign({"2"}));
       }},
      {"an added weight changed by a dialog", [] {
         NodeAttributeTable[2].SeismicAddWeightText = vb::FixedWidth("100", 12);
         ModelChanged();
       }},
      {"a node removed", [] {
         NodeAttributeTable[3] = NodeAttributeRecord{};
         ModelHeader.NodeCount = 2;
         ModelChanged();
       }},
      {"a group changed back by an undo", [] {
         NodeAttributeTable[1].SeismicGroup = 1;
         ModelChanged();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.change();
    EXPECT_TRUE(Cleared());
  }
  // A change of anything else keeps them.
  SetUp();
  NodeX[1] = 0.5;
  ModelChanged();
  EXPECT_EQ(SeismicGroupTable[2].SeismicCoefficient, 0.3);
  // The node weights made again describe the nodes: the next change keeps them.
  loads::NodeWeightSum();
  SeismicGroupTable[2].SeismicCoefficient = 0.3;
  ModelChanged();
  EXPECT_EQ(SeismicGroupTable[2].SeismicCoefficient, 0.3);
}

// The weighed node in a group that has no coefficient is named, not left out
// of the seismic load without a word.
TEST_F(DerivedValuesWalk, TheLoadCreationRefusesAWeighedNodeInAGroupWithoutACoefficient) {
  NodeAttributeTable[3].SeismicGroup = 4;
  EXPECT_EQ(loads::SeismicLoadDataRefusal(),
            "地震荷重を作成できません。震度のない震度グループ 4 に地震用重量のある節点があります（節点 3）。"
            "節点の震度グループ番号を確かめ、震度算定をやり直して下さい。");
  // Group 0 holds nodes out of every group: their weight is no refusal.
  NodeAttributeTable[3].SeismicGroup = 0;
  EXPECT_EQ(loads::SeismicLoadDataRefusal(), "");
}

// Two storeys of frame read from a file: nodes 5-8 in group 2, 9-12 in group
// 1, a load of Pz -10 at node 5; the node weights calculated, summed and the
// groups given coefficients.
class CalculatedWeightsWalk : public DataTableTest {
 protected:
  void SetUp() override {
    DataTableTest::SetUp();
    reader_test::EmptyModel();
    reader_test::ReadV75(std::string(ZELK_FIXTURES_DIR) + "/edit/two_storey.dat");
    for (int32_t r = 1; r <= ModelHeader.NodeCount; ++r) {
      const int32_t n = NodeNumber[static_cast<std::size_t>(r)];
      NodeAttributeTable[static_cast<std::size_t>(r)].SeismicGroup = n >= 9 ? 1 : n >= 5 ? 2 : 0;
    }
    NodeLoadTable[1].LoadValueText[3] = vb::FixedWidth("-10", 12);
    loads::NodeWeightCalc({true});
    loads::NodeWeightSum();
    SeismicGroupTable[1].SeismicCoefficient = 0.2;
    SeismicGroupTable[2].SeismicCoefficient = 0.3;
    ModelChanged();
  }

  static const NodeAttributeRecord& Node5() { return NodeAttributeTable[static_cast<std::size_t>(NodeIndexByNumber[5])]; }
};

TEST_F(CalculatedWeightsWalk, AChangeOfAWeighedInputClearsTheNodeWeightsAndTheLoadCreationNamesTheirCalculation) {
  ASSERT_EQ(Node5().SeismicWeight, 10);
  ASSERT_EQ(SeismicGroupTable[2].GroupSeismicWeight, 10);
  ASSERT_EQ(loads::SeismicLoadDataRefusal(), "");
  struct Case {
    const char* name;
    std::function<void()> change;
    bool weighed;
  } cases[] = {
      {"a nodal load", [] { NodeLoadTable[1].LoadValueText[3] = vb::FixedWidth("-50", 12); }, true},
      {"a member load added", [] {
         MemberLoadRecord r;
         r.LoadDef = 1;
         r.MemberNo = 11;
         r.LoadType = 1;
         r.LoadDirection = 3;
         r.FactorText = vb::FixedWidth("1", 12);
         r.MemberLoadPText[1] = vb::FixedWidth("-5", 12);
         if (MemberLoadTable.size() < 2) MemberLoadTable.resize(2);
         MemberLoadTable[1] = r;
         ModelHeader.MemberLoadTotal = 1;
       }, true},
      {"a section's area", [] { SectionTable[1].P1Text = vb::FixedWidth("0.03", 12); }, true},
      {"a floor load added", [] {
         PlaneLoadRecord r;
         r.LoadDef = 1;
         r.PlaneLoadNo = 1;
         r.PanelNode = {0, 5, 6, 8, 7};
         if (PlaneLoadTable.size() < 2) PlaneLoadTable.resize(2);
         PlaneLoadTable[1] = r;
         ModelHeader.PlaneLoadCount = 1;
       }, true},
      {"a node's temperature", [] { NodeTemperatureText[5] = vb::FixedWidth("10", 12); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.change();
    ModelChanged();
    if (c.weighed) {
      EXPECT_EQ(Node5().SeismicWeight, 0);
      EXPECT_EQ(SeismicGroupTable[2].GroupSeismicWeight, 0);
      EXPECT_EQ(SeismicGroupTable[2].SeismicCoefficient, 0);
      EXPECT_EQ(loads::SeismicLoadDataRefusal(),
                "地震荷重を作成できません。節点の地震用重量と震度グループの震度がありません。"
                "節点重量算定と震度算定を先に行って下さい。");
    } else {
      EXPECT_EQ(Node5().SeismicWeight, 10);
      EXPECT_EQ(SeismicGroupTable[2].SeismicCoefficient, 0.3);
      EXPECT_EQ(loads::SeismicLoadDataRefusal(), "");
    }
  }
}

}  // namespace
}  // namespace zelk::tables

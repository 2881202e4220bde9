// Storing the edge loads of one floor load: splitting them over the member
// chain of each edge, joint loads, reversed members, counts and growth.
#include <gtest/gtest.h>

#include <string>

#include "floor_rows.h"
#include "loads/floor/ExpandedLoads.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"

namespace zelk::loads {
namespace {

using floortest::EdgeRow;
using floortest::ExpectRows;
using model::ModelHeader;

// Fixture for PlaneLoadExpansionStore: a test fills the temporary list with edge loads, stores
// them through a hand-made member chain and reads the expanded tables back. The chain is written
// directly into em_, so these tests do not depend on the search that normally finds the members
// along an edge.
class FloorStoreTest : public ::testing::Test {
 protected:
  // Edge 1 of the floor load runs from node 1 (0,0,0) to node 3 (5,0,0) over
  // member 11 (1 -> 2, length 2) and member 12 (2 -> 3, or 3 -> 2, length 3).
  void Build(bool secondReversed) {
    testsupport::EditModelStart(2);
    testsupport::NodeAdd(1, 0, 0, 0);
    testsupport::NodeAdd(2, 2, 0, 0);
    testsupport::NodeAdd(3, 5, 0, 0);
    testsupport::NodeAdd(4, 5, 4, 0);
    const int32_t sec = testsupport::SectionAdd("G1", 1);
    testsupport::MemberAdd(11, 1, 2, sec);
    if (secondReversed) testsupport::MemberAdd(12, 3, 2, sec);
    else testsupport::MemberAdd(12, 2, 3, sec);
    UnitLoad(1, "W", "5", "4");
    UnitLoad(2, "S1", "3", "2");
    UnitLoad(3, "s2", "3", "2");
    ModelHeader.UnitLoadCount = 3;
    // The floor load belongs to definition 2, so that the tests can see definition 1's counts stay
    // at 0. The fourth corner 0 makes it a triangle whose edge 1 spans both members.
    row_ = testsupport::PlaneLoadAdd(2, 1, {1, 3, 4, 0});
    // Must come before Store, because ModelChanged discards whatever has been expanded.
    model::ModelChanged();
    PlaneLoadMemberLoadsClear();
    em_ = {};
    // Entry 0 is the number of members in the chain. The entries after it are member table rows,
    // not the numbers 11 and 12, and a minus sign marks a member drawn against the edge.
    em_[1] = {2, 1, secondReversed ? -2 : 2};
  }

  static void UnitLoad(int row, const std::string& symbol, const std::string& longTerm, const std::string& seismic) {
    auto& u = model::UnitLoadTable[static_cast<std::size_t>(row)];
    u.Symbol = vb::FixedWidth(symbol, 6);
    u.LongTermText = vb::FixedWidth(longTerm, 12);
    u.SeismicText = vb::FixedWidth(seismic, 12);
  }

  // Appends to the expanded tables and leaves the temporary list as it is, so calling it again
  // stores the same loads once more.
  void Store() { PlaneLoadExpansionStore(row_, em_, model::PlaneLoadTable[static_cast<std::size_t>(row_)]); }

  // Reads back only P1 to P4; a test that needs P5 or P6 has to look at the table itself.
  static std::vector<EdgeRow> Expanded() {
    std::vector<EdgeRow> rows;
    for (int32_t r = 1; r <= ModelHeader.ExpandedMemberLoadCount; ++r)
      rows.push_back(floortest::RowOf(model::ExpandedMemberLoadTable[static_cast<std::size_t>(r)]));
    return rows;
  }

  int32_t row_ = 0;
  EdgeMemberTable em_{};
};

// Type 3 runs from P1 to P2, with P3 and P4 the unloaded lengths at the two ends. With P4 = 2.5 on
// the 5 long edge the load rises from 0 to 10 over 2.5, so at the joint at 2 it has reached 10 x 2
// / 2.5 = 8. Member 12 carries 8 to 10 over its first 0.5 and leaves 2.5 free; drawn the other
// way, both pairs swap. A load ending exactly at the joint leaves no empty row on member 12.
TEST_F(FloorStoreTest, PartLoadSplitsAtTheJoint) {
  struct Case {
    std::string name;
    bool reversed;
    double p3, p4;
    std::vector<EdgeRow> rows;
  };
  const std::vector<Case> cases{
      {"both with the edge", false, 0, 2.5, {{11, 3, {0, 8, 0, 0}}, {12, 3, {8, 10, 0, 2.5}}}},
      {"second against the edge", true, 0, 2.5, {{11, 3, {0, 8, 0, 0}}, {12, 3, {10, 8, 2.5, 0}}}},
      {"ending at the joint", false, 0, 3, {{11, 3, {0, 10, 0, 0}}}},
      {"starting on the second member", false, 3, 1, {{12, 3, {0, 10, 1, 1}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.reversed);
    PlaneLoadMemberLoadAdd(1, 3, "W", 0, 0, 10, c.p3, c.p4, 0, 0);
    Store();
    ExpectRows(Expanded(), c.rows, 1e-9);
    EXPECT_EQ(ModelHeader.ExpandedNodeLoadCount, 0);
    const auto& first = model::ExpandedMemberLoadTable[1];
    EXPECT_EQ(first.LoadDef, 2);
    EXPECT_EQ(first.UnitLoadValue, 5);
    EXPECT_EQ(first.LoadDirection, 9);
    EXPECT_EQ(model::LoadDefinitionTable[2].ExpandedMemberLoadCountOfDef, static_cast<int32_t>(c.rows.size()));
    EXPECT_EQ(model::LoadDefinitionTable[1].ExpandedMemberLoadCountOfDef, 0);
  }
}

// A load on the inner joint or at the far corner becomes a node load, while one at the start
// corner stays on the first member at distance 0. At 2.5 along the edge the load is 0.5 past the
// joint, which on the reversed 3 long member is 3 - 0.5 = 2.5 from its own start.
TEST_F(FloorStoreTest, ConcentratedLoadsGoOntoMembersOrJoints) {
  struct Case {
    std::string name;
    bool reversed;
    double at;
    int32_t member;     // 0: a joint load
    double distance;    // on the member
    int32_t jointNode;  // for a joint load
  };
  const std::vector<Case> cases{
      {"on the joint", false, 2, 0, 0, 2},
      {"at the far corner", false, 5, 0, 0, 3},
      {"at the far corner, last member reversed", true, 5, 0, 0, 3},
      {"at the start corner", false, 0, 11, 0, 0},
      {"on the reversed second member", true, 2.5, 12, 2.5, 0},
      {"on the second member", false, 2.5, 12, 0.5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.reversed);
    PlaneLoadMemberLoadAdd(1, 1, "W", 0, 0.75, 1.0, c.at, 0, 0, 0);
    Store();
    if (c.member == 0) {
      ASSERT_EQ(ModelHeader.ExpandedMemberLoadCount, 0);
      ASSERT_EQ(ModelHeader.ExpandedNodeLoadCount, 1);
      const auto& n = model::ExpandedNodeLoadTable[1];
      EXPECT_EQ(n.LoadNode, c.jointNode);
      EXPECT_EQ(n.LoadDef, 2);
      EXPECT_EQ(vb::Trim(n.LoadValueText[3]), "-3.75");  // -(0.75 x 5 x 1)
      for (std::size_t k : {1U, 2U, 4U, 5U, 6U}) EXPECT_EQ(vb::Trim(n.LoadValueText[k]), "0");
      // The text above uses the unit value 5, but this field uses the 4: -(1.0 x 4 x 0.75) = -3.
      EXPECT_DOUBLE_EQ(n.LongTermValue, -(1.0 * (4 * 0.75)));
      EXPECT_EQ(n.SeismicValue, 0);
      EXPECT_EQ(model::LoadDefinitionTable[2].ExpandedNodeLoadCountOfDef, 1);
    } else {
      ASSERT_EQ(ModelHeader.ExpandedNodeLoadCount, 0);
      ExpectRows(Expanded(), {{c.member, 1, {0.75, 1, c.distance}}}, 1e-9);
    }
  }
}

// The distance 2 puts each load on the joint, since only node loads have this field. S1 and s2
// show that upper and lower case count alike.
TEST_F(FloorStoreTest, JointLoadsOfSeismicSymbolsCountTheirWeight) {
  for (const std::string symbol : {"S1", "s2", "W"}) {
    SCOPED_TRACE(symbol);
    Build(false);
    PlaneLoadMemberLoadAdd(1, 1, symbol, 0, 0.5, 2.0, 2, 0, 0, 0);
    Store();
    ASSERT_EQ(ModelHeader.ExpandedNodeLoadCount, 1);
    EXPECT_DOUBLE_EQ(model::ExpandedNodeLoadTable[1].SeismicValue, symbol == "W" ? 0.0 : 1.0);
  }
}

// The member is 4 long and runs from node 2 to node 1, so a distance d along the edge becomes 4 -
// d: 1.5 gives 2.5 and 1 gives 3. Type 9 swaps its values and its end distances in pairs.
TEST_F(FloorStoreTest, SingleReversedMemberMeasuresFromItsOwnEnd) {
  testsupport::EditModelStart(1);
  testsupport::NodeAdd(1, 0, 0, 0);
  testsupport::NodeAdd(2, 4, 0, 0);
  testsupport::NodeAdd(3, 4, 3, 0);
  const int32_t sec = testsupport::SectionAdd("G1", 1);
  testsupport::MemberAdd(21, 2, 1, sec);
  row_ = testsupport::PlaneLoadAdd(1, 1, {1, 2, 3, 0});
  model::ModelChanged();
  em_ = {};
  em_[1] = {1, -1};
  PlaneLoadMemberLoadsClear();
  PlaneLoadMemberLoadAdd(1, 2, "W", 0, 1.5, 1.5, 0, 0, 0, 0);
  PlaneLoadMemberLoadAdd(1, 1, "W", 0, 1, 1, 1, 0, 0, 0);
  PlaneLoadMemberLoadAdd(1, 1, "W", 0, 1, 1, 1, 0, 0, 3.5);
  PlaneLoadMemberLoadAdd(1, 9, "W", 0, 1, 2, 0.5, 1.5, 0, 0);
  Store();
  ExpectRows(Expanded(), {{21, 2, {1.5, 2.5}}, {21, 1, {1, 1, 3}}, {21, 1, {1, 1, 3}}, {21, 9, {2, 1, 1.5, 0.5}}},
             1e-9);
  // A P6 of 0 is not turned into 4 - 0, whereas 3.5 in the next row becomes 0.5.
  EXPECT_EQ(vb::Trim(model::ExpandedMemberLoadTable[2].MemberLoadPText[6]), "0.0");  // stays as written
  EXPECT_EQ(vb::Val(model::ExpandedMemberLoadTable[3].MemberLoadPText[6]), 0.5);
}

// The first refused row shows the message and sets the overflow flag, which keeps later refusals
// silent until the list is cleared. Row 0 holds the row count in MemberNo.
TEST_F(FloorStoreTest, TheTemporaryListNeverPassesRowFifty) {
  Build(false);
  testing::ScriptedHooks hooks;
  for (int i = 1; i <= 50; ++i) ASSERT_TRUE(PlaneLoadMemberLoadAdd(1, 1, "W", 0, 1, 1, 1, 0, 0, 0));
  hooks.ExpectMsgBox(model::CapacityMessage(model::CapacityKind::PlaneLoadMemberLoad), platform::vbOK);
  EXPECT_FALSE(PlaneLoadMemberLoadAdd(1, 1, "W", 0, 1, 1, 1, 0, 0, 0));
  EXPECT_FALSE(PlaneLoadMemberLoadAdd(1, 1, "W", 0, 1, 1, 1, 0, 0, 0));  // no second message
  EXPECT_EQ(model::PlaneLoadMemberLoads[0].MemberNo, 50);
  EXPECT_EQ(PlaneLoadMemberLoadsOverflow, 1);
  EXPECT_NE(model::CapacityMessage(model::CapacityKind::PlaneLoadMemberLoad).find("面荷重の部材荷重"), std::string::npos);
  PlaneLoadMemberLoadsClear();
  EXPECT_EQ(PlaneLoadMemberLoadsOverflow, 0);
  EXPECT_EQ(model::PlaneLoadMemberLoads[0].MemberNo, 0);
}

TEST_F(FloorStoreTest, ExpandedMemberLoadsGrowByThreeThousand) {
  Build(false);
  PlaneLoadMemberLoadAdd(1, 3, "W", 0, 0, 10, 0, 3, 0, 0);  // one piece on member 11
  EXPECT_EQ(model::ExpandedMemberLoadCapacity, 3000);
  // Each call adds one row, because the load ends at the joint. The 3001st no longer fits the
  // first 3000, and rows 1 and 3001 are both read afterwards to show that growing kept the earlier
  // contents.
  for (int i = 0; i < 3001; ++i) Store();
  EXPECT_EQ(ModelHeader.ExpandedMemberLoadCount, 3001);
  EXPECT_EQ(model::ExpandedMemberLoadCapacity, 6000);
  EXPECT_EQ(model::LoadDefinitionTable[2].ExpandedMemberLoadCountOfDef, 3001);
  EXPECT_EQ(model::ExpandedMemberLoadTable[3001].MemberNo, 11);
  EXPECT_EQ(model::ExpandedMemberLoadTable[1].MemberNo, 11);
}

}  // namespace
}  // namespace zelk::loads

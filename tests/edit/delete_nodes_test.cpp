// Deleting nodes: everything that hangs on a node goes with it, and the node
// tables and maps close up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "edit/NodeDelete.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/SameMoveNodes.h"
#include "support/EditModel.h"
#include "support/ModelInvariants.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;
using ::testing::ElementsAre;

// Checks that deleting the selected nodes removes what stands on them, closes up the tables and
// number maps, and repairs the groups of nodes that move together. A test fills SelectedNodeList,
// calls SelectedNodesDelete, which works from that global list, and then reads rows, counts and
// maps. NodeDeleteConsequences, which words the effects on groups, and NodeDeleteCollect, which
// gathers the attached elements, are checked as steps that come before the deletion. The fixture
// serves the cascade tests, while the group tests start a fresh model for each case.
class NodesDeleteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EditModelStart(2);
    for (int n = 1; n <= 6; ++n) NodeAdd(n, n, 10 * n, 0);
    // A mark on the last row: once an earlier node is deleted it has to turn up in row 5, and row
    // 6 has to read 0 again.
    model::NodeBoundaryTable[6].BoundaryCode(3) = 1;
    MemberAdd(101, 1, 2);
    MemberAdd(102, 2, 3);
    MemberAdd(103, 3, 4);
    TrussAdd(201, 5, 2);
    WallAdd(301, {3, 2, 5, 6});
    WallAdd(302, {3, 4, 5, 6});
    NodeLoadAdd(1, 2);
    NodeLoadAdd(2, 2);
    NodeLoadAdd(1, 4);
    CmqLoadAdd(1, 101);
    MemberLoadAdd(2, 102);
    MemberLoadAdd(2, 103);
    SpringAdd(101);
    StressPointAdd(102);
    StressPointAdd(103);
    InclinedNodeAdd(2);
    InclinedNodeAdd(4);
    // Node 2 represents this group and is a dependant in the next, so deleting it tests a group
    // from both sides. The negative representative, -5, marks a rigid floor.
    SameMoveAdd(2, {3, 4});
    SameMoveAdd(-5, {2, 6});
    PlaneLoadAdd(1, 11, {1, 2, 3, 0});
    PlaneLoadAdd(2, 12, {2, 3, 4, 5});
    PlaneLoadAdd(1, 13, {3, 4, 5, 6});
  }
};

TEST_F(NodesDeleteTest, ANodeTakesEverythingThatHangsOnIt) {
  SetList(model::SelectedNodeList, {2});
  SelectedNodesDelete();

  EXPECT_THAT(NodeNumbers(), ElementsAre(1, 3, 4, 5, 6));
  EXPECT_EQ(model::NodeIndexByNumber[2], 0);
  EXPECT_EQ(model::NodeIndexByNumber[3], 2);
  EXPECT_EQ(model::NodeY[2], 30.0);                            // data moved with the row
  EXPECT_EQ(model::NodeBoundaryTable[5].BoundaryCode(3), 1);  // node 6, now row 5
  EXPECT_EQ(model::NodeNumber[6], 0);                          // freed row reset
  EXPECT_EQ(model::NodeBoundaryTable[6].BoundaryCode(3), 0);

  // Members 101 and 102 end at node 2. Member 103, from 3 to 4, moves from row 3 to row 1.
  EXPECT_THAT(MemberNumbers(), ElementsAre(103));
  EXPECT_EQ(model::MemberIndexByNumber[103], 1);
  EXPECT_EQ(ModelHeader.TrussCount, 0);
  EXPECT_THAT(WallNumbers(), ElementsAre(302));
  EXPECT_THAT(NodeLoadNodes(), ElementsAre(4));
  EXPECT_EQ(model::LoadDefinitionTable[1].NodeLoadCount, 1);
  EXPECT_EQ(model::LoadDefinitionTable[2].NodeLoadCount, 0);
  // The members that went took their whole cascade with them.
  EXPECT_TRUE(CmqMembers().empty());
  EXPECT_THAT(MemberLoadMembers(), ElementsAre(103));
  EXPECT_TRUE(SpringMembers().empty());
  EXPECT_THAT(StressPointMembers(), ElementsAre(103));

  EXPECT_EQ(ModelHeader.InclinedNodeCount, 1);
  EXPECT_EQ(model::InclinedNodeTable[1].NodeNo, 4);
  // The group of 2 is taken over by its first dependant, 3, and still ties 4.
  ASSERT_EQ(ModelHeader.SameMoveGroupCount, 2);
  // The successor leaves the list of dependants when it takes over: 2 with {3, 4} becomes 3 with
  // {4}, hence the count of 1.
  const auto& taken = model::SameMoveTable[1];
  EXPECT_EQ(taken.RepresentativeNode(), 3);
  EXPECT_EQ(taken.DependentCount(), 1);
  EXPECT_EQ(taken.DependentNode(1), 4);
  // Here 2 was a dependant, so -5 stays the representative, sign included, and {2, 6} shrinks to
  // {6}.
  const auto& group = model::SameMoveTable[2];
  EXPECT_EQ(group.RepresentativeNode(), -5);
  EXPECT_EQ(group.DependentCount(), 1);
  EXPECT_EQ(group.DependentNode(1), 6);
  EXPECT_EQ(model::SameMoveTable[3].RepresentativeNode(), 0);

  // Loads 11 and 12 have node 2 among their corners; 13 stands on 3, 4, 5 and 6 and closes up to
  // row 1.
  EXPECT_THAT(PlaneLoadNumbers(), ElementsAre(13));
  EXPECT_EQ(model::PlaneLoadIndexByNumber[13], 1);
  EXPECT_EQ(model::PlaneLoadIndexByNumber[11], 0);
  EXPECT_EQ(model::LoadDefinitionTable[2].PlaneLoadCountOfDef, 0);

  // Ids left in this list would name rows that have closed up since, and so other elements.
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
  // The largest number in use, not a count: five nodes are left, but 6 is one of them.
  EXPECT_EQ(model::MaxNodeNumber, 6);
  EXPECT_EQ(model::MaxMemberNumber, 103);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(NodesDeleteTest, RigidFloorRepresentativeGoesWithItsGroupAndDependantsMayEmpty) {
  // Of the floor of 5 only 2 remains, which represents a group of its own:
  // no dependant can take the floor over, and it goes.
  SetList(model::SelectedNodeList, {5, 6});
  SelectedNodesDelete();
  ASSERT_EQ(ModelHeader.SameMoveGroupCount, 1);
  EXPECT_EQ(model::SameMoveTable[1].RepresentativeNode(), 2);
  EXPECT_EQ(model::SameMoveTable[1].DependentCount(), 2);

  // Losing all dependants differs from losing the representative: node 2 stays, so nobody has to
  // take over and the group is kept with a count of 0.
  SetList(model::SelectedNodeList, {3, 4});
  SelectedNodesDelete();
  ASSERT_EQ(ModelHeader.SameMoveGroupCount, 1);  // a group left without dependants stays
  EXPECT_EQ(model::SameMoveTable[1].DependentCount(), 0);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST(NodesDeleteGroups, ADeletedNodeLeavesItsGroupAndNoOtherNodeJoinsIt) {
  // Node 7 is an apex between the floor's nodes 6 and 8, 9.
  struct Case {
    const char* what;
    std::vector<int32_t> entries;
    int32_t deleted;
    std::vector<int32_t> nodes;
  };
  // A negative entry ends a range that starts at the entry before it, so {6, 8, -9} means 6 and 8
  // to 9. Striking out just the 8 would leave {6, -9}, which reads as 6 to 9 and pulls in node 7.
  const Case cases[] = {
      {"the start of a range", {6, 8, -9}, 8, {6, 9}},
      {"the end of a range", {6, 8, -9}, 9, {6, 8}},
      {"a node inside a range", {6, -9}, 8, {6, 7, 9}},
      {"a single entry before a range", {6, 8, -9}, 6, {8, 9}},
      {"a node in no group", {6, 8, -9}, 7, {6, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditModelStart(1);
    // Node 7 stands at height 5 and the others at 3, so it is the node a wrongly widened range
    // would tie to the floor.
    for (int n = 5; n <= 9; ++n) NodeAdd(n, n, 0, n == 7 ? 5 : 3);
    SameMoveAdd(-5, c.entries);
    SetList(model::SelectedNodeList, {c.deleted});
    SelectedNodesDelete();
    ASSERT_EQ(ModelHeader.SameMoveGroupCount, 1);
    // Starts false, so the true expected below has to come from the call. Comparing the nodes read
    // back, not the raw entries, leaves open how a split range is written.
    bool readable = false;
    EXPECT_EQ(model::SameMoveDependentNodes(model::SameMoveTable[1], &readable), c.nodes);
    EXPECT_TRUE(readable);
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

// The question before a deletion names, for each group whose representative
// goes, the node that then takes the group over, or says the group goes; the
// deletion does exactly that. Nodes 1..6 (no 10).
TEST(NodesDeleteGroups, TheQuestionNamesTheSuccessorTheDeletionGives) {
  struct Group {
    int32_t representative;
    std::vector<int32_t> entries;
  };
  struct Case {
    const char* what;
    std::vector<Group> groups;
    std::vector<int32_t> deleted;
    int32_t successor;  // of the first group; 0: it goes
    // The full text expected, line break included; empty where no representative is deleted.
    const char* told;
  };
  // The dependants are tried in order. With 1 tying {3, 4} and 3 tying {5, 6}, deleting 1 passes
  // over 3, which has its own group, and picks 4. In {-4, 3, 5} the range end has no start before
  // it, so the list cannot be read and the group goes.
  const Case cases[] = {
      {"the first dependant takes over", {{2, {3, 4}}}, {2}, 3,
       "節点 2 は同一変位グループの代表節点です。節点 3 が代わって代表節点になります。\n"},
      {"a rigid floor", {{-2, {3, 4}}}, {2}, 3,
       "節点 2 は剛床グループの代表節点です。節点 3 が代わって代表節点になります。\n"},
      {"a dependant that represents another group is passed over", {{1, {3, 4}}, {3, {5, 6}}}, {1}, 4,
       "節点 1 は同一変位グループの代表節点です。節点 4 が代わって代表節点になります。\n"},
      {"a dependant deleted too is passed over", {{1, {3, 4, 5}}}, {1, 3}, 4,
       "節点 1 は同一変位グループの代表節点です。節点 4 が代わって代表節点になります。\n"},
      {"a number no node carries is passed over", {{1, {10, 3, 4}}}, {1}, 3,
       "節点 1 は同一変位グループの代表節点です。節点 3 が代わって代表節点になります。\n"},
      {"one dependant left ties nothing", {{1, {3}}}, {1}, 0,
       "節点 1 を代表節点とする同一変位グループは、代わる従属節点がないため削除されます。\n"},
      {"dependants that cannot be read hand nothing over", {{1, {-4, 3, 5}}}, {1}, 0,
       "節点 1 を代表節点とする同一変位グループは、代わる従属節点がないため削除されます。\n"},
      {"a dependant only", {{1, {3, 4}}}, {3}, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditModelStart(1);
    for (int n = 1; n <= 6; ++n) NodeAdd(n, n, 0, 0);
    for (const Group& g : c.groups) SameMoveAdd(g.representative, g.entries);
    // Asked before the deletion, while the groups still have their old representatives.
    EXPECT_EQ(NodeDeleteConsequences(c.deleted), c.told);
    SetList(model::SelectedNodeList, c.deleted);
    SelectedNodesDelete();
    // Groups after the first survive in these cases, so the count shows whether the first one
    // went.
    const int32_t others = static_cast<int32_t>(c.groups.size()) - 1;
    if (c.successor == 0) {
      EXPECT_EQ(ModelHeader.SameMoveGroupCount, others);
    } else {
      ASSERT_EQ(ModelHeader.SameMoveGroupCount, others + 1);
      // A rigid floor keeps its representative negative, so the sign is dropped before comparing.
      // Row 1 is read because the group stays in its place when it is taken over.
      EXPECT_EQ(std::abs(model::SameMoveTable[1].RepresentativeNode()), c.successor);
    }
  }
}

TEST_F(NodesDeleteTest, AnUnknownNumberRemovesNothingButTheLastNodeResetsTheLargestNumber) {
  // No node carries 77, so neither nodes nor members may change.
  SetList(model::SelectedNodeList, {77});
  SelectedNodesDelete();
  EXPECT_EQ(ModelHeader.NodeCount, 6);
  EXPECT_EQ(ModelHeader.FrameMemberCount, 3);

  // Each member, truss, wall and floor load has a node among 1 to 6, so the cascade empties their
  // tables as well.
  SetList(model::SelectedNodeList, {1, 2, 3, 4, 5, 6});
  SelectedNodesDelete();
  EXPECT_EQ(ModelHeader.NodeCount, 0);
  EXPECT_EQ(model::MaxNodeNumber, 0);
  EXPECT_EQ(ModelHeader.FrameMemberCount + ModelHeader.TrussCount + ModelHeader.WallCount, 0);
  EXPECT_EQ(ModelHeader.PlaneLoadCount, 0);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(NodesDeleteTest, CollectListsAttachedElementsAndLeavesFloorLoadsForTheDeletion) {
  SetList(model::PendingNodeDeletions, {3});
  SetList(model::SelectedNodeList, {3});
  SetList(model::PendingElementDeletions, {99, 98});  // replaced, not added to
  NodeDeleteCollect();
  // Node 3 is an end of members 102 and 103, in rows 2 and 3, and a corner of both walls. Truss
  // 201 runs from 5 to 2 and stays out.
  EXPECT_THAT(Entries(model::PendingElementDeletions), ElementsAre(2, 3, 36001, 36002));
  EXPECT_THAT(PlaneLoadNumbers(), ElementsAre(11, 12, 13));  // they go when the deletion runs
  EXPECT_EQ(ModelHeader.NodeCount, 6);      // the node itself waits
  EXPECT_TRUE(ModelInvariantsHold());
}

}  // namespace
}  // namespace zelk::edit

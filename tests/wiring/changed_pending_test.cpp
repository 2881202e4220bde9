// Deferred deletion: elements before nodes, both pending lists emptied, the
// selections kept (less what was deleted, at the rows the survivors moved to),
// and nothing touched when nothing is pending.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "edit/NodeDelete.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/PendingDelete.h"
#include "support/EditModel.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/ViewState.h"

namespace zelk::model {
namespace {

using namespace zelk::testsupport;
using ::testing::ElementsAre;

// A row of nodes 1..8 with members 101..106 between neighbours (member 10k
// from node k to node k + 1), trusses 201 (1-3) and 202 (5-7), wall 301.
class PendingDeleteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EditModelStart(2);
    for (int n = 1; n <= 8; ++n) NodeAdd(n, n, 0, 0);
    for (int k = 1; k <= 6; ++k) MemberAdd(100 + k, k, k + 1);
    TrussAdd(201, 1, 3);
    TrussAdd(202, 5, 7);
    WallAdd(301, {5, 6, 7, 8});
    NodeLoadAdd(1, 6);
    view::ViewUpdateKind = 0;
    view::DisplayRangeMode = view::RangeWholeModel;
    view::ProjectionRefit = 0;
  }
  testing::ScriptedHooks hooks_;
};

TEST_F(PendingDeleteTest, ElementsGoFirstThenNodesAndSelectionsSurvive) {
  SetList(SelectedElementList, {6, 4, 18002, 36001});  // members 106, 104, truss 202, wall
  SetList(PreviousElementSelection, {5});
  SetList(SelectedNodeList, {7, 2, 6});
  // Members in rows 2 and 3 and truss 201 pending; nodes 6 and 7 pending, with
  // what hangs on them collected as the node dialog does (members 105, 106,
  // truss 202, the wall).
  SetList(PendingNodeDeletions, {6, 7});
  SetList(PendingElementDeletions, {});
  SetList(SelectedNodeList, {6, 7});
  edit::NodeDeleteCollect();
  SetList(SelectedNodeList, {7, 2, 6});
  std::vector<int32_t> pending = Entries(PendingElementDeletions);
  pending.insert(pending.end(), {2, 3, 18001});
  SetList(PendingElementDeletions, pending);

  PendingDeleteRun();

  // Had the nodes gone first, the rows named by the pending identifiers would
  // have moved and other elements would have been deleted.
  EXPECT_THAT(MemberNumbers(), ElementsAre(101, 104));
  EXPECT_TRUE(TrussNumbers().empty());
  EXPECT_TRUE(WallNumbers().empty());
  EXPECT_THAT(NodeNumbers(), ElementsAre(1, 2, 3, 4, 5, 8));
  EXPECT_TRUE(NodeLoadNodes().empty());
  EXPECT_EQ(ListCount(PendingElementDeletions), 0);
  EXPECT_EQ(ListCount(PendingNodeDeletions), 0);
  EXPECT_EQ(PendingElementDeletions[1], 0);
  EXPECT_EQ(PendingNodeDeletions[1], 0);
  // Member 104 stays selected at its new row 2; the deleted ones are dropped.
  EXPECT_THAT(Entries(SelectedElementList), ElementsAre(2));
  EXPECT_TRUE(Entries(PreviousElementSelection).empty());
  EXPECT_THAT(Entries(SelectedNodeList), ElementsAre(2));
  EXPECT_EQ(view::ViewUpdateKind, 1);
  EXPECT_EQ(view::DisplayRangeMode, view::RangeCurrentWindow);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(PendingDeleteTest, NodesAloneKeepTheElementSelection) {
  SetList(SelectedElementList, {5, 18001});
  SetList(PendingNodeDeletions, {8});
  PendingDeleteRun();
  // The wall on node 8 went; member 105 and truss 201 keep their rows.
  EXPECT_TRUE(WallNumbers().empty());
  EXPECT_THAT(Entries(SelectedElementList), ElementsAre(5, 18001));
  EXPECT_TRUE(ModelInvariantsHold());
}

// The result diagrams' output selection names members and nodes the user
// chose; after a deletion it must still name those, at their new rows.
TEST_F(PendingDeleteTest, OutputSelectionFollowsTheSurvivors) {
  SetList(OutputElementList, {2, 5, 18002, 36001});  // members 102, 105, truss 202, the wall
  SetList(OutputNodeList, {3, 8, 6});
  SetList(PendingElementDeletions, {2, 36001});
  SetList(PendingNodeDeletions, {8});
  PendingDeleteRun();
  // Member 105 moved from row 5 to row 4; truss 202 kept row 2.
  EXPECT_THAT(Entries(OutputElementList), ElementsAre(4, 18002));
  EXPECT_EQ(ModelHeader.FrameMemberCount, 5);
  EXPECT_THAT(Entries(OutputNodeList), ElementsAre(3, 6));
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(PendingDeleteTest, NothingPendingChangesNothing) {
  SetList(SelectedElementList, {3});
  SetList(DisplayedElementList, {1, 2, 3});
  SetList(DisplayedNodeList, {1, 2, 3, 4});
  PendingDeleteRun();
  EXPECT_THAT(Entries(SelectedElementList), ElementsAre(3));
  EXPECT_EQ(ListCount(DisplayedElementList), 3);
  EXPECT_EQ(ListCount(DisplayedNodeList), 4);
  EXPECT_EQ(view::ProjectionRefit, 0);
  EXPECT_EQ(view::DisplayRangeMode, view::RangeWholeModel);
  EXPECT_EQ(ModelHeader.FrameMemberCount, 6);
}

TEST_F(PendingDeleteTest, TheModelChangedStepRunsThePendingDeletion) {
  SetList(PendingElementDeletions, {1});
  ModelChanged();
  EXPECT_THAT(MemberNumbers(), ElementsAre(102, 103, 104, 105, 106));
  EXPECT_EQ(ListCount(PendingElementDeletions), 0);
  EXPECT_DOUBLE_EQ(MemberGeometryTable[1].GeometryLength, 1.0);
  EXPECT_EQ(MemberGeometryTable[6].GeometryLength, 0.0);  // the freed row
  EXPECT_TRUE(ModelInvariantsHold());
}

// Fixed-end loads and distributed springs of deleted frame members.
TEST_F(PendingDeleteTest, FixedEndLoadsAndSpringsOfDeletedMembers) {
  CmqLoadAdd(1, 102);
  CmqLoadAdd(2, 103);
  CmqLoadAdd(2, -102);
  CmqLoadAdd(1, 104);
  CmqLoadAdd(2, 102);
  SpringAdd(101);
  SpringAdd(102);
  SpringAdd(102);
  SpringAdd(103);
  SetList(SelectedElementList, {2});
  MemberCmqLoadsDelete();
  MemberSpringsDelete();
  EXPECT_THAT(CmqMembers(), ElementsAre(103, 104));
  EXPECT_EQ(LoadDefinitionTable[1].CmqLoadCount, 1);
  EXPECT_EQ(LoadDefinitionTable[2].CmqLoadCount, 1);
  EXPECT_EQ(ModelHeader.CmqLoadTotal, 2);
  for (int row = 3; row <= 5; ++row) EXPECT_EQ(CmqLoadTable[static_cast<std::size_t>(row)].LoadDef, 0) << row;
  EXPECT_THAT(SpringMembers(), ElementsAre(101, 103));
  EXPECT_EQ(DistributedSpringTable[3].MemberNo, 0);
  EXPECT_EQ(DistributedSpringTable[3].KxText, std::string(12, ' '));
}

}  // namespace
}  // namespace zelk::model

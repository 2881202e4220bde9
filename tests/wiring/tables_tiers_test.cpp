// Tier sizing of the node and member arrays, and the element identifiers.
#include <gtest/gtest.h>

#include "analysis/ResultTables.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "view/draw/ViewState.h"

namespace zelk::model {
namespace {

// Highest valid index of a table. Rows are addressed from 0 up to the bound, so a table with bound
// 1000 holds 1001 entries.
int32_t Bound(const auto& table) { return static_cast<int32_t>(table.size()) - 1; }

// The tables are globals that outlive a test, so the smallest tiers are set both before and after
// each one. This resizes but does not blank the tables: rows within the smallest bound keep what
// an earlier test wrote, so a test must write the rows it reads.
class TierTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCounts(0, 0, 0, 0); }
  void TearDown() override { SetCounts(0, 0, 0, 0); }
  // Replaces the whole header, so counts without a parameter, such as the spring and stress-point
  // counts, fall back to their defaults and cannot raise a tier. Mode 0 then sizes node and member
  // arrays together; mode 1 handles the node side alone and mode 2 the member side.
  static void SetCounts(int32_t nodes, int32_t frames, int32_t trusses, int32_t walls) {
    ModelHeader = ModelHeaderRecord{};
    ModelHeader.NodeCount = nodes;
    ModelHeader.FrameMemberCount = frames;
    ModelHeader.TrussCount = trusses;
    ModelHeader.WallCount = walls;
    ModelArrayRedim(0);
  }
};

// A node count with the bounds expected for the per-node tables and for the node lists, which are
// sized separately.
struct NodeTierCase {
  int32_t count, arrayBound, listBound;
};

TEST_F(TierTest, NodeTierFollowsNodeCount) {
  // The counts sit on both sides of each step. A count equal to a tier still fits it: 1000 nodes
  // keep bound 1000, while 1001 move to 2000.
  for (const NodeTierCase c : {NodeTierCase{0, 1000, 1050}, {1000, 1000, 1050}, {1001, 2000, 20050},
                               {2000, 2000, 20050}, {2001, 5000, 5050}, {5000, 5000, 5050}}) {
    SCOPED_TRACE(c.count);
    SetCounts(c.count, 0, 0, 0);
    EXPECT_EQ(NodeCapacity, c.arrayBound);
    for (int32_t bound : {Bound(NodeNumber), Bound(NodeXText), Bound(NodeYText), Bound(NodeZText),
                          Bound(NodeTemperatureText), Bound(NodeX), Bound(NodeY), Bound(NodeZ),
                          Bound(NodeAttributeTable), Bound(NodeBoundaryTable),
                          Bound(NodeSupportValueTable), Bound(analysis::NodeDisplacement),
                          Bound(analysis::NodeReaction), Bound(analysis::NodeModeShape),
                          Bound(view::NodeScreenX), Bound(view::NodeScreenY),
                          Bound(view::NodeScreenDepth)}) {
      EXPECT_EQ(bound, c.arrayBound);
    }
    // Pointers are used so that the global lists themselves are measured, not copies of them.
    for (const ModelList* list : {&DisplayedNodeList, &SelectedNodeList, &PreviousNodeSelection,
                                  &NodeUndoList, &SavedNodeList, &PendingNodeDeletions,
                                  &OutputNodeList}) {
      EXPECT_EQ(Bound(*list), c.listBound);
    }
  }
}

// The tier is the count limit that selects a size, and the array bound may exceed it: 3000 gives
// 3500 and 6000 gives 6500, but 18000 has no margin. The list bound is three times the array
// bound, e.g. 3 * 3500 = 10500.
struct MemberTierCase {
  int32_t frames, trusses, walls, arrayBound, tier, listBound;
};

// Frames, trusses and walls share one tier, chosen by the largest of the three counts and not by
// their sum. In the last case 10 frames and 20 trusses still get bound 18000, because there are
// 6001 walls.
TEST_F(TierTest, MemberTierFollowsTheLargestKind) {
  for (const MemberTierCase c : {
           MemberTierCase{0, 0, 0, 3500, 3000, 10500},
           {3000, 0, 0, 3500, 3000, 10500},
           {0, 3000, 0, 3500, 3000, 10500},
           {0, 0, 3000, 3500, 3000, 10500},
           {3001, 0, 0, 6500, 6000, 19500},
           {0, 3001, 0, 6500, 6000, 19500},
           {0, 0, 3001, 6500, 6000, 19500},
           {6001, 0, 0, 18000, 18000, 54000},
           {0, 6001, 0, 18000, 18000, 54000},
           {10, 20, 6001, 18000, 18000, 54000},
       }) {
    SCOPED_TRACE(testing::Message() << c.frames << "/" << c.trusses << "/" << c.walls);
    SetCounts(0, c.frames, c.trusses, c.walls);
    EXPECT_EQ(MemberCapacity, c.tier);
    EXPECT_EQ(MemberArrayCapacity, c.arrayBound);
    EXPECT_EQ(ElementListCapacity, c.listBound);
    for (int32_t bound :
         {Bound(FrameMemberTable), Bound(MemberGeometryTable), Bound(MemberNodeI),
          Bound(MemberNodeJ), Bound(MemberPinI), Bound(MemberPinJ), Bound(TrussTable),
          Bound(TrussLabelCounters), Bound(WallTable), Bound(WallLabelCounters),
          Bound(DistributedSpringTable), Bound(StressPointTable), Bound(StressPoint2Table),
          Bound(analysis::MemberEndForces), Bound(analysis::TrussForces),
          Bound(analysis::WallEndForces)}) {
      EXPECT_EQ(bound, c.arrayBound);
    }
    for (const ModelList* list : {&DisplayedElementList, &SelectedElementList,
                                  &PreviousElementSelection, &ElementUndoList, &SavedElementList,
                                  &PendingElementDeletions, &OutputElementList}) {
      EXPECT_EQ(Bound(*list), c.listBound);
    }
  }
}

// A stress-point or distributed-spring table longer than the members would
// otherwise be written past its bound.
TEST_F(TierTest, SpringAndStressPointCountsRaiseTheMemberTier) {
  // The header is changed directly after SetUp, so all member counts are still 0 and the spring
  // count alone passes 3000 and selects bound 6500.
  ModelHeader.DistributedSpringCount = 3001;
  ModelArrayRedim(2);
  EXPECT_EQ(Bound(DistributedSpringTable), 6500);
  // Cleared so that the next resize can only be driven by the stress-point count, where 6001
  // passes the 6000 step.
  ModelHeader.DistributedSpringCount = 0;
  ModelHeader.StressPoint2Count = 6001;
  ModelArrayRedim(2);
  EXPECT_EQ(Bound(StressPoint2Table), 18000);
}

TEST_F(TierTest, GrowingKeepsRowsAndShrinkingDropsTheRowsAbove) {
  // Both counts are the largest that the smallest tiers take, which gives bounds 1000 and 3500.
  // The rows written next include the last one of each table; frame row 3500 lies above the count
  // of 3000, so rows must be kept up to the bound and not just up to the count.
  SetCounts(1000, 3000, 0, 0);
  NodeNumber[1000] = 77;
  NodeXText[1000] = "1.50            ";
  FrameMemberTable[3500].MemberNo = 99;
  TrussTable[2].TrussNo = 5;
  ModelHeader.NodeCount = 2001;
  ModelHeader.FrameMemberCount = 6001;
  ModelArrayRedim(0);
  EXPECT_EQ(NodeNumber[1000], 77);
  EXPECT_EQ(NodeXText[1000], "1.50            ");
  // Row 4000 did not exist under the old bound of 1000 and does under the new one of 5000, so it
  // shows how added rows are filled. Frame row 17000 does the same between 3500 and 18000.
  EXPECT_EQ(NodeXText[4000], std::string(16, ' '));  // new rows hold blanks of full width
  EXPECT_EQ(FrameMemberTable[3500].MemberNo, 99);
  EXPECT_EQ(TrussTable[2].TrussNo, 5);
  EXPECT_EQ(FrameMemberTable[17000].SectionName, std::string(7, ' '));

  ModelHeader.NodeCount = 0;
  ModelHeader.FrameMemberCount = 0;
  ModelArrayRedim(0);
  // Lowering the count to 0 does not clear anything: rows 1000 and 3500 are still inside the
  // smallest bounds and survive.
  EXPECT_EQ(NodeNumber[1000], 77);
  EXPECT_EQ(FrameMemberTable[3500].MemberNo, 99);
  EXPECT_EQ(Bound(FrameMemberTable), 3500);
}

// Entry 0 of a list holds its count. 4000 fits the bound of 5050 that 2001 nodes give, but after
// the shrink to 1050 a loop up to the old count would run past the end, so the resize lowers it to
// the new bound.
TEST_F(TierTest, ShrinkingAListKeepsItsCountInsideTheList) {
  SetCounts(2001, 0, 0, 0);
  SelectedNodeList[0] = 4000;
  ModelHeader.NodeCount = 0;
  ModelArrayRedim(1);
  EXPECT_EQ(SelectedNodeList[0], 1050);
}

TEST_F(TierTest, NodeResizeLeavesMemberArraysAndMemberResizeNodeArrays) {
  SetCounts(10, 10, 0, 0);
  FrameMemberTable[7].MemberNo = 7;
  // A list of one entry: the count in element 0, then member 7.
  SelectedElementList[0] = 1;
  SelectedElementList[1] = 7;
  NodeNumber[3] = 3;
  SelectedNodeList[0] = 1;

  ModelHeader.NodeCount = 2001;
  ModelHeader.FrameMemberCount = 6001;  // raised, but mode 1 must not look at it
  ModelArrayRedim(1);
  EXPECT_EQ(NodeCapacity, 5000);
  EXPECT_EQ(MemberArrayCapacity, 3500);
  EXPECT_EQ(Bound(FrameMemberTable), 3500);
  EXPECT_EQ(Bound(SelectedElementList), 10500);
  EXPECT_EQ(FrameMemberTable[7].MemberNo, 7);
  EXPECT_EQ(SelectedElementList[1], 7);

  ModelHeader.NodeCount = 0;  // lowered, but mode 2 must not look at it
  ModelArrayRedim(2);
  EXPECT_EQ(NodeCapacity, 5000);
  EXPECT_EQ(Bound(NodeNumber), 5000);
  EXPECT_EQ(Bound(SelectedNodeList), 5050);
  EXPECT_EQ(NodeNumber[3], 3);
  // The frame count of 6001 was raised before the mode 1 call and takes effect only here, when
  // mode 2 reads it.
  EXPECT_EQ(MemberArrayCapacity, 18000);
  EXPECT_EQ(FrameMemberTable[7].MemberNo, 7);
}

struct IdCase {
  int32_t id;
  ElementKind kind;
  int32_t row;
};

// An id is the base of its kind plus the row, with bases 18000 apart: 36005 is wall row 5. The
// pairs 17999/18000, 35999/36000 and 53999/54000 pin each boundary; a base itself belongs to the
// higher kind, as row 0.
TEST(ElementIdTest, ClassifiesByRange) {
  for (const IdCase c : {IdCase{1, ElementKind::FrameMember, 1},
                         {17999, ElementKind::FrameMember, 17999},
                         {18000, ElementKind::Truss, 0},
                         {18005, ElementKind::Truss, 5},
                         {35999, ElementKind::Truss, 17999},
                         {36000, ElementKind::Wall, 0},
                         {36005, ElementKind::Wall, 5},
                         {53999, ElementKind::Wall, 17999},
                         {54000, ElementKind::PlaneLoad, 0},
                         {54001, ElementKind::PlaneLoad, 1}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ElementIdKind(c.id), c.kind);
    EXPECT_EQ(ElementIdRow(c.id), c.row);
  }
  // The builders are the inverse of the classification above, and for frame members the id equals
  // the row.
  EXPECT_EQ(TrussId(5), 18005);
  EXPECT_EQ(WallId(5), 36005);
  EXPECT_EQ(PlaneLoadId(1), 54001);
  EXPECT_EQ(FrameMemberId(17999), 17999);
}

}  // namespace
}  // namespace zelk::model

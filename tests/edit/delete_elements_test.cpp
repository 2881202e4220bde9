// Deleting frame members, trusses and walls: the cascade into member loads,
// fixed-end loads, springs and stress points, the closing-up of the tables and
// maps, and the member slots of shape-91 sections.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "edit/ElementsDelete.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "support/EditModel.h"
#include "support/ModelInvariants.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;
using ::testing::ElementsAre;

// Six frame members 101..106 on nodes 1..7, each with a member load in
// definition 1, members 103 and 105 with further loads in definition 2 and
// with fixed-end loads, springs and stress points; two trusses and a wall.
class ElementsDeleteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EditModelStart(2);
    for (int n = 1; n <= 7; ++n) NodeAdd(n, n, 0, 0);
    for (int k = 1; k <= 6; ++k) {
      MemberAdd(100 + k, k, k + 1);
      MemberLoadAdd(1, 100 + k);
    }
    MemberLoadAdd(2, 103);
    MemberLoadAdd(2, 105);
    MemberLoadAdd(2, 104);
    CmqLoadAdd(1, 103);
    CmqLoadAdd(2, -105);  // a negative number names member 105
    CmqLoadAdd(2, 106);
    SpringAdd(103);
    SpringAdd(105);
    SpringAdd(105);
    SpringAdd(106);
    StressPointAdd(105);
    StressPointAdd(102);
    StressPointAdd(103);
    TrussAdd(201, 1, 3);
    TrussAdd(202, 2, 4);
    WallAdd(301, {1, 2, 3, 4});
  }
};

TEST_F(ElementsDeleteTest, RowsThreeAndFiveOfSixWithTheirDependants) {
  SetList(model::SelectedElementList, {3, 5});
  ElementsDelete();

  EXPECT_THAT(MemberNumbers(), ElementsAre(101, 102, 104, 106));
  EXPECT_EQ(model::MemberIndexByNumber[103], 0);
  EXPECT_EQ(model::MemberIndexByNumber[105], 0);
  EXPECT_EQ(model::MemberIndexByNumber[104], 3);
  EXPECT_EQ(model::MemberIndexByNumber[106], 4);
  // End nodes moved with their members; the nodes themselves stay.
  EXPECT_EQ(model::MemberNodeI[3], 4);
  EXPECT_EQ(model::MemberNodeJ[4], 7);
  EXPECT_EQ(ModelHeader.NodeCount, 7);

  EXPECT_THAT(MemberLoadMembers(), ElementsAre(101, 102, 104, 106, 104));
  EXPECT_EQ(model::LoadDefinitionTable[1].MemberLoadCount, 4);
  EXPECT_EQ(model::LoadDefinitionTable[2].MemberLoadCount, 1);
  EXPECT_EQ(ModelHeader.MemberLoadTotal, 5);
  EXPECT_EQ(model::MemberLoadTable[6].LoadDef, 0);  // freed rows cleared

  EXPECT_THAT(CmqMembers(), ElementsAre(106));
  EXPECT_EQ(model::LoadDefinitionTable[1].CmqLoadCount, 0);
  EXPECT_EQ(model::LoadDefinitionTable[2].CmqLoadCount, 1);
  EXPECT_EQ(ModelHeader.CmqLoadTotal, 1);
  EXPECT_EQ(model::CmqLoadTable[2].LoadDef, 0);
  EXPECT_EQ(model::CmqLoadTable[3].LoadDef, 0);

  EXPECT_THAT(SpringMembers(), ElementsAre(106));  // both rows of 105 went
  EXPECT_EQ(model::DistributedSpringTable[2].MemberNo, 0);
  EXPECT_THAT(StressPointMembers(), ElementsAre(102));

  EXPECT_EQ(model::MaxMemberNumber, 106);
  EXPECT_EQ(ModelHeader.TrussCount, 2);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(ElementsDeleteTest, TrussesWallsAndMembersTogether) {
  SetList(model::SelectedElementList, {36001, 6, 18001});
  ElementsDelete();
  EXPECT_THAT(MemberNumbers(), ElementsAre(101, 102, 103, 104, 105));
  EXPECT_THAT(TrussNumbers(), ElementsAre(202));
  EXPECT_EQ(model::TrussIndexByNumber[202], 1);
  EXPECT_EQ(model::TrussIndexByNumber[201], 0);
  EXPECT_EQ(ModelHeader.WallCount, 0);
  EXPECT_EQ(model::WallIndexByNumber[301], 0);
  EXPECT_EQ(model::MaxMemberNumber, 105);
  EXPECT_EQ(model::MaxTrussNumber, 202);
  EXPECT_EQ(model::MaxWallNumber, 0);
  EXPECT_THAT(CmqMembers(), ElementsAre(103, -105));
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(ElementsDeleteTest, MemberSlotsOfShape91FollowTheRows) {
  const int32_t slots = SectionAdd("S91", 1, model::ShapeCode(model::SectionShape::Panel));
  model::FrameMemberTable[4].SectionRow = slots;
  model::FrameMemberTable[6].SectionRow = slots;
  model::SectionTable[static_cast<std::size_t>(slots)].DrawDim[2] = 4;
  model::SectionTable[static_cast<std::size_t>(slots)].DrawDim[3] = 6;

  SetList(model::SelectedElementList, {1, 2});
  ElementsDelete();

  EXPECT_EQ(model::SectionTable[static_cast<std::size_t>(slots)].DrawDim[2], 2.0f);
  EXPECT_EQ(model::SectionTable[static_cast<std::size_t>(slots)].DrawDim[3], 4.0f);
}

}  // namespace
}  // namespace zelk::edit

// Removing floor-load rows: one row, several rows, and the floor loads on nodes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "loads/floor/PlaneLoadDelete.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "support/EditModel.h"
#include "support/ModelInvariants.h"

namespace zelk::loads {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;
using ::testing::ElementsAre;

// The fixture spreads five floor loads over two load definitions: 11, 13 and 15 in definition 1,
// 12 and 14 in definition 2. A last corner of 0 makes a triangle.
class FloorDeleteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EditModelStart(2);
    for (int n = 1; n <= 6; ++n) NodeAdd(n, n, 0, 0);
    PlaneLoadAdd(1, 11, {1, 2, 3, 4});
    PlaneLoadAdd(2, 12, {2, 3, 4, 0});
    PlaneLoadAdd(1, 13, {3, 4, 5, 6});
    PlaneLoadAdd(2, 14, {4, 5, 6, 0});
    PlaneLoadAdd(1, 15, {5, 6, 1, 0});
    SetList(model::PlaneLoadList, {1, 2, 3, 4, 5});
  }
};

TEST_F(FloorDeleteTest, OneRowClosesUpTheTableAndTheDisplayedList) {
  int32_t row = 3;
  PlaneLoadDelete(row);
  EXPECT_EQ(row, 3);
  EXPECT_THAT(PlaneLoadNumbers(), ElementsAre(11, 12, 14, 15));
  // The list holds row numbers, not load numbers, so after row 3 goes the old rows 4 and 5 must
  // appear as 3 and 4.
  EXPECT_THAT(Entries(model::PlaneLoadList), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(model::LoadDefinitionTable[1].PlaneLoadCountOfDef, 2);
  EXPECT_EQ(model::LoadDefinitionTable[2].PlaneLoadCountOfDef, 2);
  EXPECT_EQ(model::PlaneLoadTable[5].PlaneLoadNo, 0);  // the freed row is cleared
  EXPECT_EQ(model::PlaneLoadTable[5].PanelNode[1], 0);
}

TEST_F(FloorDeleteTest, SeveralRowsInAnyOrderRebuildTheMap) {
  std::vector<int32_t> rows{4, 3, 2, 5, 2};  // count 4, row 2 twice
  PlaneLoadRowsDelete(rows);
  EXPECT_THAT(PlaneLoadNumbers(), ElementsAre(11, 14));
  // Row 2 must be deleted just once. After rows 5, 3 and 2 have gone, load 14 has moved up into
  // row 2, and a second deletion there would take it too.
  EXPECT_THAT(Entries(rows), ElementsAre(5, 3, 2, 2));  // sorted descending in place
  EXPECT_EQ(model::PlaneLoadIndexByNumber[14], 2);
  EXPECT_EQ(model::PlaneLoadIndexByNumber[12], 0);
  EXPECT_EQ(model::PlaneLoadIndexByNumber[15], 0);
  EXPECT_EQ(model::MaxPlaneLoadNumber, 15);  // lowered only when the last one goes
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(FloorDeleteTest, FloorLoadsOnNodesGoAndTheLastOneResetsTheLargestNumber) {
  // Element 0 is the count, so this list names node 2 alone. Load 15 has a corner on node 1 and
  // stays.
  EXPECT_EQ(PlaneLoadsOnNodesDelete({1, 2}), 2);  // loads 11 and 12, consecutive rows
  EXPECT_THAT(PlaneLoadNumbers(), ElementsAre(13, 14, 15));
  EXPECT_EQ(model::PlaneLoadIndexByNumber[13], 1);
  EXPECT_TRUE(ModelInvariantsHold());

  // Node 5 is a corner of 13, 14 and 15, which empties the table.
  EXPECT_EQ(PlaneLoadsOnNodesDelete({1, 5}), 3);
  EXPECT_EQ(ModelHeader.PlaneLoadCount, 0);
  EXPECT_EQ(model::MaxPlaneLoadNumber, 0);
  EXPECT_EQ(model::LoadDefinitionTable[1].PlaneLoadCountOfDef, 0);
  EXPECT_TRUE(ModelInvariantsHold());
}

}  // namespace
}  // namespace zelk::loads

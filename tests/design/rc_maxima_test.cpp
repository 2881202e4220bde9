// What the RC designs keep per member: maxima, ranking, bar distribution.
#include <gtest/gtest.h>

#include "design/MemberEndForces.h"
#include "design/members/RcMaxima.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

class RcMaximaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::ModelHeader.FrameMemberCount = 3;
    DesignControlDefaultsSet();
    DesignPositionResults = {};
  }
  void TearDown() override {
    DesignControlDefaultsSet();
    BarCountDistribution.clear();
    model::ModelHeader.FrameMemberCount = 0;
  }
  ForceTable forces{}, moments{}, shears{};
};

// Type row 4 at the I end and centre; the J end belongs to type 5. Slot 1
// holds the beam's results; slots 0 and 2 count for bar numbers only.
TEST_F(RcMaximaTest, BeamMaximaOverThePositionsOfTheType) {
  const std::array<int32_t, 6> rows = {0, 4, 0, 4, 0, 5};
  DesignPositionResults[1][CombinationL][1].ResultValue6 = 0.8;
  DesignPositionResults[1][CombinationXPlus][3].ResultValue6 = 1.1;
  DesignPositionResults[1][CombinationXPlus][5].ResultValue6 = 3.0;  // other type
  DesignPositionResults[1][CombinationL][1].ResultValue11 = 0.45;
  DesignPositionResults[1][CombinationL][1].ResultCount1 = 5;
  DesignPositionResults[2][CombinationL][3].ResultCount2 = 7;
  DesignPositionResults[1][CombinationL][5].ResultCount2 = 9;  // other type
  model::FrameMemberTable[2].MemberPtMax = 1.5;  // from an earlier type
  RankingList ranking;
  const KeptBars bars = RcBeamMaximaKeep({12, 2, 4, rows}, {forces, moments, shears}, {ranking, 2});
  EXPECT_EQ(bars.x, 5);
  EXPECT_EQ(bars.y, 7);
  EXPECT_DOUBLE_EQ(model::FrameMemberTable[2].MemberPtMax, 1.5);
  EXPECT_DOUBLE_EQ(model::FrameMemberTable[2].MemberPwMax, 0.45);
  ASSERT_EQ(ranking.size(), 3u);
  EXPECT_EQ(ranking[1].MemberNo, 12);
  EXPECT_DOUBLE_EQ(ranking[1].Key, 1.1);
  EXPECT_DOUBLE_EQ(ranking[1].Results[1][CombinationXPlus][3].ResultValue6, 1.1);
}

// Keys 1.0, 2.0, 1.0, 0.5, 2.0 into two entries: a newcomer goes before an
// equal key; the last entry drops out.
TEST_F(RcMaximaTest, RankingOrder) {
  RankingList ranking;
  const std::pair<int32_t, double> members[] = {{1, 1.0}, {2, 2.0}, {3, 1.0}, {4, 0.5}, {5, 2.0}};
  for (const auto& [no, key] : members) RankingPlace(ranking, 2, no, key, forces, moments, shears);
  EXPECT_EQ(ranking[1].MemberNo, 5);
  EXPECT_EQ(ranking[2].MemberNo, 2);
  RankingList none;
  RankingPlace(none, 0, 1, 1.0, forces, moments, shears);
  EXPECT_TRUE(none.empty());
}

// Columns: pt over every slot, bars of direction X from slot 1 and of Y from
// slot 2; check mode folds the ratios into the record.
TEST_F(RcMaximaTest, ColumnMaximaAndCheckRatios) {
  DesignControl.DesignMethod = 1;
  const std::array<int32_t, 6> rows = {0, 6, 0, 0, 0, 6};
  DesignPositionResults[2][CombinationXPlus][5].ResultValue6 = 2.4;
  DesignPositionResults[1][CombinationL][1].ResultCount1 = 3;
  DesignPositionResults[2][CombinationL][5].ResultCount1 = 6;
  DesignPositionResults[1][CombinationL][1].BendingCheckRatio = 0.9;
  DesignPositionResults[2][CombinationXPlus][5].ShearCheckRatio = 1.2;
  RankingList ranking;
  const KeptBars bars = RcColumnMaximaKeep({31, 1, 6, rows}, {forces, moments, shears}, {ranking, 1});
  EXPECT_EQ(bars.x, 3);
  EXPECT_EQ(bars.y, 6);
  EXPECT_DOUBLE_EQ(model::FrameMemberTable[1].MemberPtMax, 2.4);
  EXPECT_FLOAT_EQ(model::FrameMemberTable[1].CheckRatios.Max.M.Written(), 0.9f);
  EXPECT_FLOAT_EQ(model::FrameMemberTable[1].CheckRatios.Max.Q.Written(), 1.2f);
  EXPECT_EQ(ranking[1].MemberNo, 31);
}

TEST_F(RcMaximaTest, BarDistributionCollectsSixteenAndMore) {
  DesignSectionCapacity = 100;
  BarCountAdd(3, 2, 20);
  BarCountAdd(3, 2, 16);
  EXPECT_EQ(BarCountDistribution.size(), 101u);
  EXPECT_EQ(BarCountDistribution[3][0][2], 2);
  EXPECT_EQ(BarCountDistribution[3][1][16], 2);
  BarCountAdd(150, 1, 1);  // a row past the capacity grows the table
  EXPECT_EQ(BarCountDistribution[150][0][1], 1);
  DesignSectionCapacity = 0;
}

}  // namespace
}  // namespace zelk::design

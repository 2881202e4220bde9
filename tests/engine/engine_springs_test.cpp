// A beam on distributed springs against the infinite beam on an elastic
// foundation: deflection Pβ/2k and moment P/4β under a point load.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_deck.h"

namespace zelk::engine::test {
namespace {

TEST(EngineDistributedSprings, LongBeamUnderAPointLoad) {
  // EIy = 3000, k = 1000 per unit length: β = (k / 4EI)^¼; halves of 25 (βL ≈ 13).
  const double P = 10, k = 1000, EI = 3000, beta = std::pow(k / (4 * EI), 0.25);
  const Solved s = SolveDeck(
      "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,25,0,0,,    0,0,0,,0,\n    3,50,0,0,,    0,0,0,,0,\n"
      "BOUNDARY\n    1,1,1,0,1,0,1,,,,,,\n    3,0,1,0,0,0,0,,,,,,\n"
      "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
      "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
      "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
      "    2,    2,    3,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
      "MEM2-SPRING\n    1,1,0,0,1000,0\n    2,1,0,0,600,0\n    2,1,0,0,400,0\n"
      "STRESS-POINT\n    2,0,5,,,,,,,\n"
      "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,0,-10,0,0,0\n"
      "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  EXPECT_TRUE(Near4(s.U(2, 3), -P * beta / (2 * k)));
  EXPECT_TRUE(Near4(std::fabs(s.F(1, 11)), P / (4 * beta)));
  EXPECT_TRUE(Near4(s.F(2, 5), s.F(1, 11) * -1));
  // The springs carry the load: half under each member, the second member's
  // two rows in proportion to their constants.
  const auto& r = s.Case().springReaction;
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(Near4(r[0][2], P / 2));
  EXPECT_TRUE(Near4(r[1][2], P / 2 * 0.6));
  EXPECT_TRUE(Near4(r[2][2], P / 2 * 0.4));
  // Stress points of the second member: p + 1 records, the last one at L with the J-end forces.
  ASSERT_EQ(s.Case().records.size(), 5u);
  EXPECT_TRUE(Near4(s.Case().records[4].position, 25));
  EXPECT_EQ(s.Case().records[4].values[10], s.F(2, 11));
  // Far from the load the beam hardly moves.
  EXPECT_NEAR(s.U(3, 3), 0, 1e-4 * std::fabs(s.U(2, 3)));
  EXPECT_TRUE(InEquilibrium(s));
}

TEST(EngineDistributedSprings, RigidZonesCarryTheFlexiblePartOnTheSprings) {
  // A long beam on springs k whose I end is a rigid arm of a = 0.5 (the zone
  // of both planes), loaded by P down at that free end. The springs act along
  // the flexible part only: a semi-infinite beam loaded at its end by P and
  // the arm's moment P·a, so the end of the arm sinks (2Pβ/k)(1 + 2βa + 2β²a²)
  // and turns by P(a/βEI + 1/2β²EI). Stress points on the arm and beyond the
  // J-side zone get their forces by equilibrium: My = P·x along the arm.
  const double P = 10, k = 1000, EI = 3000, a = 0.5, beta = std::pow(k / (4 * EI), 0.25);
  const Solved s = SolveDeck(
      "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,30,0,0,,    0,0,0,,0,\n"
      "BOUNDARY\n    1,1,1,0,1,0,1,,,,,,\n    2,0,1,0,0,0,0,,,,,,\n"
      "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
      "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
      "RIGID-ZONE\n     1,0.5,0.25,0.5,0.25\n"
      "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    1,0,0,,,0,0,,,,,,,,,,,,,\n"
      "MEM2-SPRING\n    1,1,0,0,1000,0\n"
      "STRESS-POINT\n    1,1,0.25,0.5,29.8,,,,,\n"
      "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    1,0,0,-10,0,0,0\n"
      "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  EXPECT_TRUE(Near4(s.U(1, 3), -2 * P * beta / k * (1 + 2 * beta * a + 2 * beta * beta * a * a)));
  EXPECT_TRUE(Near4(s.U(1, 5), -(P * a / (beta * EI) + P / (2 * beta * beta * EI))));
  // The springs carry the whole load; the far end does not move.
  EXPECT_TRUE(Near4(s.Case().springReaction[0][2], P));
  EXPECT_NEAR(s.U(2, 3), 0, 1e-6 * std::fabs(s.U(1, 3)));
  const auto& r = s.Case().records;
  ASSERT_EQ(r.size(), 4u);
  EXPECT_TRUE(Near4(std::fabs(r[0].values[10]), P * 0.25));
  EXPECT_TRUE(Near4(std::fabs(r[1].values[10]), P * a));
  EXPECT_NEAR(r[2].values[10], 0, 1e-6 * P);
  EXPECT_TRUE(InEquilibrium(s));
}

}  // namespace
}  // namespace zelk::engine::test

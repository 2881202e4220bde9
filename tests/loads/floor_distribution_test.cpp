// The distributions of one sub-panel against the worked row lists: two-way by
// the corner bisectors, one-way along x' and along y', undivided and as strips
// with secondary beams.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "floor_rows.h"
#include "loads/floor/ExpandedLoads.h"
#include "loads/floor/FloorDistribution.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"

namespace zelk::loads {
namespace {

using floortest::EdgeRow;
using floortest::ExpectRows;
using floortest::TemporaryRows;
using Distribute = std::function<void(int32_t, int32_t, int32_t, int32_t, int32_t, double, double, double, double,
                                      SubPanelArray&, SubPanelArray&, const EdgeMemberTable&)>;

struct Pt {
  double x, y;
};

// Calls one distribution at a time on corners given in the plane, without the full expansion, and
// reads the result from the global temporary list.
class FloorDistributionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::EditModelStart(1);
    UnitLoad(1, "W", "5");
    UnitLoad(2, "BW", "2");
    // UnitLoad writes straight into the table, so the count has to be set by hand for the two
    // symbols to be found.
    model::ModelHeader.UnitLoadCount = 2;
    row_ = testsupport::PlaneLoadAdd(1, 7, {1, 2, 3, 4});
    // Only the area symbol is set here. Tests that expect weight rows of the secondary beams set
    // the beam symbol themselves.
    Floor().AreaUnitLoad = vb::FixedWidth("W", 6);
    PlaneLoadMemberLoadsClear();
  }

  static void UnitLoad(int row, const std::string& symbol, const std::string& value) {
    auto& u = model::UnitLoadTable[static_cast<std::size_t>(row)];
    u.Symbol = vb::FixedWidth(symbol, 6);
    u.LongTermText = vb::FixedWidth(value, 12);
  }

  model::PlaneLoadRecord& Floor() { return model::PlaneLoadTable[static_cast<std::size_t>(row_)]; }

  // Runs a distribution on a sub-panel given by its corners (corner 1 at the
  // origin, corner 2 on the x' axis), with `members` along each floor-load edge.
  std::vector<EdgeRow> Run(const Distribute& f, const std::vector<Pt>& corners, int32_t k = 1, int32_t n = 1,
                           int32_t d = 0, int32_t m = 4, std::array<int32_t, 5> members = {0, 1, 1, 1, 1}) {
    // The arrays are used from index 1, like the corners. The defaults of Run describe an
    // undivided panel of four corners, and strips are given as strip k of n.
    SubPanelArray u{}, v{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
      u[i + 1] = corners[i].x;
      v[i + 1] = corners[i].y;
    }
    const std::size_t s = corners.size();
    auto len = [&](std::size_t a, std::size_t b) { return std::hypot(u[b] - u[a], v[b] - v[a]); };
    // In a triangle edge 3 leads back to corner 1, and L4 is 0.
    const double L1 = len(1, 2), L2 = len(2, 3), L3 = len(3, s == 4 ? 4 : 1), L4 = s == 4 ? len(4, 1) : 0;
    EdgeMemberTable em{};
    // Only the number of members on each edge is filled in. More than one member on an edge
    // changes the row types.
    for (std::size_t e = 1; e <= 4; ++e) em[e][0] = members[e];
    // The list is emptied for each run, so several runs in one test do not add up.
    PlaneLoadMemberLoadsClear();
    f(row_, k, n, d, m, L1, L2, L3, L4, u, v, em);
    return TemporaryRows();
  }

  int32_t row_ = 0;
};

TEST_F(FloorDistributionTest, TwoWayTriangles) {
  SCOPED_TRACE("triangle (0,0) (6,0) (3,4)");
  // The sides are 6, 5 and 5, the area 12 and the half perimeter 8, so the incircle radius is 12 /
  // 8 = 1.5. Each foot lies the half perimeter less the opposite side from the edge's start: 8 - 5
  // = 3 on edges 1 and 2, 8 - 6 = 2 on edge 3.
  ExpectRows(Run(TwoWayTriangleDistribute, {{0, 0}, {6, 0}, {3, 4}}, 1, 1, 2, 3),
             {{1, 2, {1.5, 3}}, {2, 2, {1.5, 3}}, {3, 2, {1.5, 2}}});
  SCOPED_TRACE("right triangle, edge 3 upright");
  // Area 8 over the half perimeter 4 + 2 sqrt(2), which simplifies to this.
  const double r = 4 - 2 * std::sqrt(2.0);
  ExpectRows(Run(TwoWayTriangleDistribute, {{0, 0}, {4, 0}, {0, 4}}, 1, 1, 2, 3),
             {{1, 2, {r, r}}, {2, 2, {r, 2 * std::sqrt(2.0)}}, {3, 2, {r, 2 * std::sqrt(2.0)}}});
  SCOPED_TRACE("L1 equal to L2: the incircle all the same");
  {
    const double L3 = std::sqrt(20.0), half = (10 + L3) / 2, r = 10 / half;
    ExpectRows(Run(TwoWayTriangleDistribute, {{0, 0}, {5, 0}, {2, 4}}, 1, 1, 2, 3),
               {{1, 2, {r, half - 5}}, {2, 2, {r, half - L3}}, {3, 2, {r, half - 5}}});
  }
  SCOPED_TRACE("edge 1 of two members meets at the foot");
  // One type 2 row cannot serve an edge of two members. It becomes two type 3 pieces, each with
  // its two end values and its distances from the start and end of the edge: up to 1.5 at 3, then
  // down to 0.
  ExpectRows(Run(TwoWayTriangleDistribute, {{0, 0}, {6, 0}, {3, 4}}, 1, 1, 2, 3, {0, 2, 1, 1, 0}),
             {{1, 3, {0, 1.5, 0, 3}}, {1, 3, {1.5, 0, 3, 0}}, {2, 2, {1.5, 3}}, {3, 2, {1.5, 2}}});
}

TEST_F(FloorDistributionTest, TwoWayApexStripPassesItsBeamOnAsEndShears) {
  const std::vector<Pt> strip{{0, 0}, {2, 0}, {1, 4.0 / 3}};
  // The strip's incircle has radius (4/3) / (8/3) = 0.5, so its base carries 0.5 x 2 / 2 = 0.5 and
  // hands 0.25 to each side. The strip is the top third of sides 5 long: it starts at 10/3 on edge
  // 2 and ends at 5/3 on edge 3, which runs downwards from the apex.
  ExpectRows(Run(TwoWayTriangleDistribute, strip, 3, 3, 2, 3),
             {{3, 1, {0.25, 1, 5.0 / 3}},
              {2, 1, {0.25, 1, 10.0 / 3}},
              {2, 3, {0, 0.5, 10.0 / 3, 2.0 / 3}},
              {2, 3, {0.5, 0, 13.0 / 3}},
              {3, 3, {0, 0.5, 0, 13.0 / 3}},
              {3, 3, {0.5, 0, 2.0 / 3, 10.0 / 3}}});
  SCOPED_TRACE("area symbol unknown: no beam rows");
  Floor().AreaUnitLoad = vb::FixedWidth("ZZ", 6);
  const auto rows = Run(TwoWayTriangleDistribute, strip, 3, 3, 2, 3);
  // The two point rows of the beam are left out, and the four edge pieces remain with a unit value
  // of 0.
  ASSERT_EQ(rows.size(), 4U);
  EXPECT_EQ(rows[0].edge, 2);
  EXPECT_EQ(rows[0].type, 3);
  EXPECT_EQ(model::PlaneLoadMemberLoads[1].UnitLoadValue, 0);
}

TEST_F(FloorDistributionTest, TwoWayQuadrilaterals) {
  struct Case {
    std::string name;
    std::vector<Pt> corners;
    std::vector<EdgeRow> rows;
  };
  // Distances of the feet in the trapezoid from its lower and upper corners: sqrt(5) + 1 and
  // sqrt(5) - 1, from half the height, 2, over the tangent of half the corner angle.
  const double t = 3.2360680, s = 1.2360680;
  // In the 6 x 4 rectangle the long edges carry (6 + 2) / 2 x 2 = 8 each and the short ones 4
  // each, together the area 24. A square is treated like the 4 x 6 panel, so edges 2 and 4 keep
  // type 9 with a flat part of no length.
  const std::vector<Case> cases{
      {"rectangle 6 x 4: ridge X41-X23",
       {{0, 0}, {6, 0}, {6, 4}, {0, 4}},
       {{1, 9, {2, 2, 2, 2}}, {2, 2, {2, 2}}, {3, 9, {2, 2, 2, 2}}, {4, 2, {2, 2}}}},
      {"rectangle 4 x 6: ridge X12-X34",
       {{0, 0}, {4, 0}, {4, 6}, {0, 6}},
       {{1, 2, {2, 2}}, {2, 9, {2, 2, 2, 2}}, {3, 2, {2, 2}}, {4, 9, {2, 2, 2, 2}}}},
      {"square: ridge of no length",
       {{0, 0}, {4, 0}, {4, 4}, {0, 4}},
       {{1, 2, {2, 2}}, {2, 9, {2, 2, 2, 2}}, {3, 2, {2, 2}}, {4, 9, {2, 2, 2, 2}}}},
      {"symmetric trapezoid",
       {{0, 0}, {8, 0}, {6, 4}, {2, 4}},
       {{1, 9, {2, 2, t, t}}, {2, 2, {2, t}}, {3, 9, {2, 2, s, s}}, {4, 2, {2, s}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRows(Run(TwoWayQuadDistribute, c.corners), c.rows);
  }
  SCOPED_TRACE("edge 1 of two members: three pieces meeting at the feet");
  ExpectRows(Run(TwoWayQuadDistribute, {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, 1, 1, 0, 4, {0, 2, 1, 1, 1}),
             {{1, 3, {0, 2, 0, 4}},
              {1, 3, {2, 2, 2, 2}},
              {1, 3, {2, 0, 4, 0}},
              {2, 2, {2, 2}},
              {3, 9, {2, 2, 2, 2}},
              {4, 2, {2, 2}}});
}

TEST_F(FloorDistributionTest, TwoWayMiddleStripWithBeamsOnBothSides) {
  Floor().BeamUnitLoad = vb::FixedWidth("BW", 6);
  // Strip 2 of 3 covers 2 to 4 of an edge 6 long. Each of its beams gets a trapezoid of (4 + 2) /
  // 2 x 1 = 3, so 1.5 at each end. Edge 3 runs the other way, hence the beam at 4 on edge 1 sits
  // at 2 on edge 3. The rows with load 2 are half the beam length of 4.
  ExpectRows(Run(TwoWayQuadDistribute, {{0, 0}, {2, 0}, {2, 4}, {0, 4}}, 2, 3, 1, 4),
             {{1, 3, {0, 1, 2, 3}},
              {1, 3, {1, 0, 3, 2}},
              {1, 1, {1.5, 1, 4}},
              {3, 1, {1.5, 1, 2}},
              {1, 1, {2, 1, 4}},
              {3, 1, {2, 1, 2}},
              {3, 3, {0, 1, 2, 3}},
              {3, 3, {1, 0, 3, 2}},
              {3, 1, {1.5, 1, 4}},
              {1, 1, {1.5, 1, 2}}});
  // Element 0 of the list holds the count, so list[5] is the fifth expected row, a weight row, and
  // list[3] the third, an area row.
  const auto& list = model::PlaneLoadMemberLoads;
  EXPECT_EQ(vb::Trim(list[5].UnitLoadSymbol), "BW");
  EXPECT_EQ(list[5].UnitLoadValue, 2);
  EXPECT_EQ(vb::Trim(list[3].UnitLoadSymbol), "W");
  EXPECT_EQ(list[3].UnitLoadValue, 5);
  EXPECT_EQ(vb::Trim(list[1].FactorText), "1.0");
  EXPECT_EQ(list[1].LoadDirection, 9);
  EXPECT_EQ(list[1].LengthBasis, 0);

  SCOPED_TRACE("beam symbol blank: no weight rows");
  Floor().BeamUnitLoad = vb::FixedWidth("", 6);
  EXPECT_EQ(Run(TwoWayQuadDistribute, {{0, 0}, {2, 0}, {2, 4}, {0, 4}}, 2, 3, 1, 4).size(), 8U);
  SCOPED_TRACE("area symbol unknown, beam symbol set: weight rows only");
  Floor().BeamUnitLoad = vb::FixedWidth("BW", 6);
  Floor().AreaUnitLoad = vb::FixedWidth("XX", 6);
  const auto rows = Run(TwoWayQuadDistribute, {{0, 0}, {2, 0}, {2, 4}, {0, 4}}, 2, 3, 1, 4);
  // The four point rows of the area load are left out. Four edge pieces and the two weight rows
  // remain.
  ASSERT_EQ(rows.size(), 6U);
  EXPECT_EQ(rows[2].type, 1);
  EXPECT_DOUBLE_EQ(rows[2].p[0], 2);
}

TEST_F(FloorDistributionTest, TwoWayBeamBelowAStripPutsTheEndOnEdgeTwoFirst) {
  const std::vector<Pt> strip{{0, 0}, {6, 0}, {5, 3}, {0, 3}};
  // Edge 1 of this upper strip is the beam it shares with the strip below. The panel is not
  // symmetric, so the two end shears differ.
  const auto rows = Run(TwoWayQuadDistribute, strip, 2, 2, 2, 4);
  ASSERT_GE(rows.size(), 2U);
  EXPECT_EQ(rows[0].edge, 2);
  EXPECT_NEAR(rows[0].p[2], std::hypot(1, 3), 1e-9);  // (k - 1) L2
  EXPECT_EQ(rows[1].edge, 4);
  EXPECT_NEAR(rows[1].p[2], 3, 1e-9);  // (n - k + 1) L4
  EXPECT_GT(std::fabs(rows[0].p[0] - rows[1].p[0]), 0.01);  // the apex lies off the middle
}

TEST_F(FloorDistributionTest, TwoWayStripOfATriangleNamesItsLastEdge) {
  // First of two y' strips of a triangle: edge 4 lies on floor-load edge 3.
  const auto rows = Run(TwoWayQuadDistribute, {{0, 0}, {6, 0}, {4.5, 2}, {1.5, 2}}, 1, 2, 2, 3);
  // An empty list would pass the loop below without checking anything.
  ASSERT_FALSE(rows.empty());
  for (const auto& r : rows) EXPECT_NE(r.edge, 4) << floortest::Describe(r);
}

TEST_F(FloorDistributionTest, OneWayPanels) {
  struct Case {
    std::string name;
    Distribute f;
    std::vector<Pt> corners;
    std::array<int32_t, 5> members;
    std::vector<EdgeRow> rows;
  };
  // Half the width of 6 is 3 per unit of height. Edge 3 rises 2 over a length of sqrt(40), so
  // along the edge this is 3 x 2 / sqrt(40).
  const double e = 6 / std::sqrt(40.0);
  // In the triangle the half width at the base is 3, and the sides rise 4 over a length of 5,
  // which gives 3 x 4 / 5 = 2.4. Upper corners that differ by 5e-8 count as level and give the
  // rows of the rectangle, with no piece on edge 3.
  const std::vector<Case> cases{
      // Along x'.
      {"rectangle", XDirQuadDistribute, {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {0, 1, 1, 1, 1},
       {{2, 3, {3, 3}}, {4, 3, {3, 3}}}},
      {"triangle", XDirTriangleDistribute, {{0, 0}, {6, 0}, {3, 4}}, {0, 1, 1, 1, 0},
       {{2, 3, {2.4, 0}}, {3, 3, {0, 2.4}}}},
      {"right corner higher", XDirQuadDistribute, {{0, 0}, {6, 0}, {6, 4}, {0, 2}}, {0, 1, 1, 1, 1},
       {{2, 9, {3, 3, 0, 2}}, {3, 3, {0, e}}, {4, 3, {3, 3}}}},
      {"right corner higher, edge 2 of two members", XDirQuadDistribute, {{0, 0}, {6, 0}, {6, 4}, {0, 2}},
       {0, 1, 2, 1, 1},
       {{2, 3, {3, 3, 0, 2}}, {2, 3, {3, 0, 2, 0}}, {3, 3, {0, e}}, {4, 3, {3, 3}}}},
      {"upper corners level within the tolerance", XDirQuadDistribute, {{0, 0}, {6, 0}, {6, 4}, {0, 4 + 5e-8}},
       {0, 1, 1, 1, 1}, {{2, 3, {3, 3}}, {4, 3, {3, 3}}}},
      // Along y'.
      {"triangle leaning left", YDirTriangleDistribute, {{0, 0}, {6, 0}, {-2, 4}}, {0, 1, 1, 1, 0},
       {{1, 3, {1.5, 0}}, {2, 2, {std::sqrt(1.8), std::sqrt(45.0)}}, {3, 3, {0, std::sqrt(0.45)}}}},
      {"triangle with an upright edge 3", YDirTriangleDistribute, {{0, 0}, {6, 0}, {0, 4}}, {0, 1, 1, 1, 0},
       {{1, 3, {2, 0}}, {2, 3, {0, 12 / std::sqrt(52.0)}}}},
      {"rectangle", YDirQuadDistribute, {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {0, 1, 1, 1, 1},
       {{1, 9, {2, 2}}, {3, 9, {2, 2}}}},
      {"rectangle, edge 1 of two members", YDirQuadDistribute, {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {0, 2, 1, 1, 1},
       {{1, 3, {2, 2}}, {3, 9, {2, 2}}}},
      {"trapezoid", YDirQuadDistribute, {{0, 0}, {6, 0}, {5, 4}, {0, 4}}, {0, 1, 1, 1, 1},
       {{1, 9, {2, 2, 0, 1}}, {2, 3, {0, 2 / std::sqrt(17.0)}}, {3, 9, {2, 2}}}},
      {"triangle", YDirTriangleDistribute, {{0, 0}, {6, 0}, {2, 4}}, {0, 1, 1, 1, 0},
       {{1, 2, {2, 2}}, {2, 3, {0, std::sqrt(2.0)}}, {3, 3, {0.8944272, 0}}}},
      // The sloping upper edge gets the projection factor 6 / |c3 c4|, so it
      // carries 13.5 and edge 1 the other 13.5 of the area 27.
      {"upper edge sloping", YDirQuadDistribute, {{0, 0}, {6, 0}, {6, 6}, {0, 3}}, {0, 1, 1, 1, 1},
       {{1, 9, {1.5, 3}}, {3, 9, {2.6832816, 1.3416408}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last corner count is that of the whole floor load. It equals the strip's own count here
    // because the panels are undivided.
    ExpectRows(Run(c.f, c.corners, 1, 1, 0, static_cast<int32_t>(c.corners.size()), c.members), c.rows);
  }
}

// The strip is 2 wide at its base, so each side takes 1, reduced by (4/3) / (5/3) to 0.8 along the
// slope. The two pieces carry 2/3 each, together the strip's area of 4/3.
TEST_F(FloorDistributionTest, OneWayAlongXApexStripOfATriangle) {
  // Strip 3 of 3 of the triangle (0,0) (6,0) (3,4): its pieces start 2 L2
  // after N2 on edge 2 and end 2 L3 before N1 on edge 3.
  ExpectRows(Run(XDirTriangleDistribute, {{0, 0}, {2, 0}, {1, 4.0 / 3}}, 3, 3, 2, 3),
             {{2, 3, {0.8, 0, 10.0 / 3, 0}}, {3, 3, {0, 0.8, 0, 10.0 / 3}}});
}

TEST_F(FloorDistributionTest, OneWayAlongXFirstStripHandsItsBeamOn) {
  Floor().BeamUnitLoad = vb::FixedWidth("BW", 6);
  // Strip 1 of 2 of the panel (0,0) (6,0) (6,4) (0,2): 3 wide, upper corners at 3 and 2.
  const std::vector<Pt> strip{{0, 0}, {3, 0}, {3, 3}, {0, 2}};
  const auto rows = Run(XDirQuadDistribute, strip, 1, 2, 1, 4);
  // Two rows for the beam's area load, two for its weight and one piece each on edges 3 and 4.
  ASSERT_EQ(rows.size(), 6U);
  const double L3 = std::hypot(3, 1);
  EXPECT_EQ(rows[0].edge, 1);
  EXPECT_NEAR(rows[0].p[2], 3, 1e-9);
  EXPECT_EQ(rows[1].edge, 3);
  // Edge 3 is measured from N3, and this is the strip furthest from N3, so the beam lies one strip
  // length along it.
  EXPECT_NEAR(rows[1].p[2], L3, 1e-9);
  // The beam carries half strips of 1.5 up to the height of c4, falling to 0 at c3.
  EXPECT_NEAR(rows[0].p[0] + rows[1].p[0], 1.5 * 2 + 1.5 * 1 / 2, 1e-9);
  EXPECT_EQ(rows[2].p[0], 1.5);  // half the beam's weight at each end
  EXPECT_EQ(rows[3].p[0], 1.5);
  EXPECT_EQ(rows[4].edge, 3);  // the upper edge piece, L3 after N3
  EXPECT_NEAR(rows[4].p[2], L3, 1e-9);
  EXPECT_EQ(rows[5].edge, 4);
}

TEST_F(FloorDistributionTest, OneWayAlongYStripsShareTheirBeam) {
  Floor().BeamUnitLoad = vb::FixedWidth("BW", 6);
  // Rectangle 6 x 4 in two y' strips of 6 x 2.
  const std::vector<Pt> strip{{0, 0}, {6, 0}, {6, 2}, {0, 2}};
  // The beam takes a load of 1 over its length of 6, so 3 at each end. Half its length is 3 as
  // well, so the second pair of equal rows is its weight.
  ExpectRows(Run(YDirQuadDistribute, strip, 1, 2, 2, 4),
             {{1, 9, {1, 1}}, {2, 1, {3, 1, 2}}, {4, 1, {3, 1, 2}}, {2, 1, {3, 1, 2}}, {4, 1, {3, 1, 2}}});
  // The second strip adds its half of the area load to the same beam but no weight, which would
  // otherwise be counted twice.
  ExpectRows(Run(YDirQuadDistribute, strip, 2, 2, 2, 4), {{2, 1, {3, 1, 2}}, {4, 1, {3, 1, 2}}, {3, 9, {1, 1}}});
}

}  // namespace
}  // namespace zelk::loads

// Floor-load plane geometry: plane angles, the two transforms, the length and
// direction cosines between nodes, and the line operations.
#include <gtest/gtest.h>

#include <array>

#include "loads/floor/PlaneGeometry.h"
#include "model/ModelHeader.h"
#include "support/EditModel.h"

namespace zelk::loads {
namespace {

using Point = std::array<double, 3>;

// P1 is the plane's origin, P2 gives its +x direction and P3 tells which side is y > 0. The
// expected angles a, b and c are in radians.
struct AnglesCase {
  const char* name;
  Point p1, p2, p3;
  double a, b, c;
};

class PlaneAnglesTest : public ::testing::TestWithParam<AnglesCase> {};

TEST_P(PlaneAnglesTest, AnglesAndPlaneCoordinates) {
  const AnglesCase& k = GetParam();
  // 9 is none of the expected angles, so an output left unwritten fails the checks below.
  double a = 9, b = 9, c = 9;
  // Set beforehand so that the 0 expected below must come from PlaneAngles itself.
  model::OperationCancelled = 1;
  PlaneAngles(k.p1[0], k.p1[1], k.p1[2], k.p2[0], k.p2[1], k.p2[2], k.p3[0], k.p3[1], k.p3[2], a, b, c);
  EXPECT_EQ(model::OperationCancelled, 0);
  EXPECT_NEAR(a, k.a, 1e-12);
  EXPECT_NEAR(b, k.b, 1e-12);
  EXPECT_NEAR(c, k.c, 1e-12);

  // Shifted by the negated origin, P2 lies on +x and P3 in the plane, y > 0;
  // the way back returns the global points.
  for (const Point& p : {k.p2, k.p3}) {
    double x = p[0], y = p[1], z = p[2];
    // Both transforms overwrite x, y and z, so the way back starts from this call's results and
    // takes the same shift.
    GlobalToPlaneCoords(x, y, z, -k.p1[0], -k.p1[1], -k.p1[2], a, b, c);
    // Exact, because the transform clears the small residue a rotation by a rounded angle leaves.
    EXPECT_EQ(z, 0.0);
    EXPECT_GE(y, 0.0);
    PlaneToGlobalCoords(x, y, z, -k.p1[0], -k.p1[1], -k.p1[2], a, b, c);
    EXPECT_NEAR(x, p[0], 1e-9);
    EXPECT_NEAR(y, p[1], 1e-9);
    EXPECT_NEAR(z, p[2], 1e-9);
  }
}

// In TurnedQuarter, c turns P2 (0, 1, 0) by -90 degrees about z onto (1, 0, 0), which leaves P3 at
// (0, -1, 0); a, a half turn about x, then brings P3 to y = 1. In Vertical, a alone lays P3 (3, 0,
// 4) down to (3, 4, 0). The last argument names the cases, and gtest needs those names unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaneAnglesTest,
    ::testing::Values(AnglesCase{"Flat", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 0, 0},
                      AnglesCase{"TurnedQuarter", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 3.14159265358979, 0,
                                 -1.570796326794895},
                      AnglesCase{"Vertical", {0, 0, 0}, {3, 0, 0}, {3, 0, 4}, -1.570796326794895, 0, 0},
                      AnglesCase{"Shifted", {1, 2, 3}, {4, 2, 3}, {4, 5, 3}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaneCoordinatesTest, TurnedQuarterMapsCornersOntoTheAxes) {
  double a, b, c;
  PlaneAngles(0, 0, 0, 0, 1, 0, 1, 0, 0, a, b, c);
  double x = 0, y = 1, z = 0;
  GlobalToPlaneCoords(x, y, z, 0, 0, 0, a, b, c);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 0.0);
  x = 1, y = 0, z = 0;
  GlobalToPlaneCoords(x, y, z, 0, 0, 0, a, b, c);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 1.0);
  // Shifted example: plane coordinates (3, 3, 0) for the third corner.
  PlaneAngles(1, 2, 3, 4, 2, 3, 4, 5, 3, a, b, c);
  x = 4, y = 5, z = 3;
  GlobalToPlaneCoords(x, y, z, -1, -2, -3, a, b, c);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, 3.0);
  EXPECT_EQ(z, 0.0);
}

// With zero angles and no shift the point would come back unchanged, so the clearing alone turns
// 5e-11 and -5e-11 into 0.
TEST(PlaneCoordinatesTest, TinyRotatedValuesAreCleared) {
  double x = 5e-11, y = 2, z = -5e-11;
  GlobalToPlaneCoords(x, y, z, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(z, 0.0);
  EXPECT_EQ(y, 2.0);
}

class NodeGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::EditModelStart();
    testsupport::NodeAdd(1, 0, 0, 0);
    testsupport::NodeAdd(2, 2, 3, 6);
    testsupport::NodeAdd(3, 2, 3, 6);  // same place as node 2
  }
};

// The squares 4 + 9 + 36 make 49, hence the length 7.
TEST_F(NodeGeometryTest, LengthAndCosines) {
  double l, cx, cy, cz;
  LengthCosinesCalc(1, 2, l, cx, cy, cz);
  EXPECT_EQ(model::OperationCancelled, 0);
  EXPECT_DOUBLE_EQ(l, 7.0);
  EXPECT_DOUBLE_EQ(cx, 2.0 / 7);
  EXPECT_DOUBLE_EQ(cy, 3.0 / 7);
  EXPECT_DOUBLE_EQ(cz, 6.0 / 7);
}

// Two nodes at one place are a valid pair of length 0, with cosines of 0 instead of a division by
// zero. A repeated number or one without a node is refused with -1, and the outputs are still
// zeroed.
TEST_F(NodeGeometryTest, CoincidentNodesMissingOrRepeatedNodes) {
  double l = 9, cx = 9, cy = 9, cz = 9;
  LengthCosinesCalc(2, 3, l, cx, cy, cz);
  EXPECT_EQ(model::OperationCancelled, 0);
  EXPECT_EQ(l, 0.0);
  EXPECT_EQ(cx, 0.0);
  for (auto [i, j] : {std::pair{2, 2}, std::pair{1, 77}, std::pair{0, 1}}) {
    l = cx = cy = cz = 9;
    LengthCosinesCalc(i, j, l, cx, cy, cz);
    EXPECT_EQ(model::OperationCancelled, -1) << i << "-" << j;
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(cz, 0.0);
  }
  // A refused NodePlaneAngles leaves the caller's angle as it was, unlike LengthCosinesCalc, which
  // zeroes its outputs.
  double a = 7, b = 7, c = 7;
  NodePlaneAngles(1, 2, 2, a, b, c);
  EXPECT_EQ(model::OperationCancelled, -1);
  EXPECT_EQ(a, 7.0);
  NodePlaneAngles(1, 2, 77, a, b, c);
  EXPECT_EQ(model::OperationCancelled, -1);
}

TEST(LineOperationsTest, FootIntersectionAndLineValues) {
  double fx, fy;
  // The line's two points come first, then the point to project: (4, 0) falls on y = x at (2, 2).
  PerpendicularFoot(0, 0, 4, 4, 4, 0, fx, fy);
  EXPECT_DOUBLE_EQ(fx, 2.0);
  EXPECT_DOUBLE_EQ(fy, 2.0);
  PerpendicularFoot(1, 0, 1, 5, 7, 3, fx, fy);  // vertical line
  EXPECT_EQ(fx, 1.0);
  EXPECT_EQ(fy, 3.0);
  PerpendicularFoot(0, 2, 5, 2, 3, 9, fx, fy);  // horizontal line
  EXPECT_EQ(fx, 3.0);
  EXPECT_EQ(fy, 2.0);

  double ix, iy;
  LinesIntersection(0, 0, 0, 5, -1, 2, 3, 2, ix, iy);
  EXPECT_EQ(ix, 0.0);
  EXPECT_EQ(iy, 2.0);
  // Two vertical lines never meet; -9999 in both outputs marks that there is no intersection.
  LinesIntersection(0, 0, 0, 5, 1, 0, 1, 5, ix, iy);
  EXPECT_EQ(ix, -9999.0);
  EXPECT_EQ(iy, -9999.0);
  LinesIntersection(0, 0, 1, 1, 0, 1, 1, 2, ix, iy);  // parallel
  EXPECT_EQ(ix, -9999.0);
  LinesIntersection(0, 0, 2, 2, 0, 2, 2, 0, ix, iy);
  EXPECT_DOUBLE_EQ(ix, 1.0);
  EXPECT_DOUBLE_EQ(iy, 1.0);

  double v;
  // On the vertical line x = 0 no y belongs to x = 1, so the result is -9999, while x at any y is
  // simply 0.
  LineYAtX(0, 0, 0, 5, 1, v);
  EXPECT_EQ(v, -9999.0);
  LineXAtY(0, 0, 0, 5, 3, v);
  EXPECT_EQ(v, 0.0);
  // The line y = 1 holds every x at that height, so no single answer exists and -9999 is returned.
  LineXAtY(0, 1, 5, 1, 1, v);
  EXPECT_EQ(v, -9999.0);
  // The slope is (5 - 1) / 2 = 2, so x = 1 gives y = 1 + 2 = 3, and the inverse call below returns
  // to 1.
  LineYAtX(0, 1, 2, 5, 1, v);
  EXPECT_DOUBLE_EQ(v, 3.0);
  LineXAtY(0, 1, 2, 5, 3, v);
  EXPECT_DOUBLE_EQ(v, 1.0);
}

}  // namespace
}  // namespace zelk::loads

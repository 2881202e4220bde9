// Local axes of members and walls from the axis definition: the worked cases.
#include <gtest/gtest.h>

#include <cmath>

#include "diagrams/LocalAxes.h"
#include "model/ElementTables.h"
#include "model/FixedText.h"
#include "model/NodeTables.h"
#include "support/EditModel.h"

namespace zelk::diagrams {
namespace {

using testsupport::EditModelStart;

// Checks direction cosine matrices against hand-worked vectors. The first tests hand plain points
// straight to DirectionCosine; the MemberAxes tests go through MemberLocalAxis,
// MemberAxisTranspose and WallLocalAxis, which take elements and nodes from model tables filled
// anew for each test. Everything counts from 1: the row of a matrix is the local axis (x, y, z)
// and the column the global component, and P fills the spare slot 0 of a point with 0 to match.
AxisPoint P(double x, double y, double z) { return {0, x, y, z}; }

void ExpectRow(const AxisMatrix& m, int row, double x, double y, double z) {
  SCOPED_TRACE(row);
  EXPECT_NEAR(m[row][1], x, 1e-9);
  EXPECT_NEAR(m[row][2], y, 1e-9);
  EXPECT_NEAR(m[row][3], z, 1e-9);
}

TEST(DirectionCosine, WorkedCases) {
  struct Case {
    const char* name;
    // In the cases below, 0 turns the axes by an angle in degrees, 1 and 2 aim y or z at the
    // reference node, 3 aims y at a point and 5 gives y as a direction.
    int method;
    // What p holds depends on the method: the angle in its first component, a point, or a
    // direction. Only methods 1 and 2 are given an xr.
    AxisPoint p, xi, xj, xr;
    // 1 means the ends are too close together and 2 that y or z cannot be formed; 3 reports a
    // direction that is not of unit length, yet all three axes are still expected.
    int status;
    double x[3], y[3], z[3];
  } cases[] = {
      {"along +X, angle 0", 0, P(0, 0, 0), P(0, 0, 0), P(5, 0, 0), {}, 0,
       {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"along +X, angle 90", 0, P(90, 0, 0), P(0, 0, 0), P(5, 0, 0), {}, 0,
       {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {"vertical going up", 0, P(0, 0, 0), P(0, 0, 0), P(0, 0, 3), {}, 0,
       {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {"vertical going down", 0, P(0, 0, 0), P(0, 0, 3), P(0, 0, 0), {}, 0,
       {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {"nearly vertical counts as vertical", 0, P(0, 0, 0), P(0, 0, 0), P(0.00005, 0.00005, 1), {}, 0,
       {0.00005, 0.00005, 1}, {1, 0, 0}, {0, 1, 0}},
      {"reference node gives y", 1, P(0, 0, 0), P(0, 0, 0), P(4, 0, 0), P(2, 3, 0), 0,
       {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"reference node gives z", 2, P(0, 0, 0), P(0, 0, 0), P(4, 0, 0), P(2, 3, 0), 0,
       {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {"reference point gives y", 3, P(2, 0, 5), P(0, 0, 0), P(4, 0, 0), {}, 0,
       {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {"direction of wrong length", 5, P(0, 0, 2), P(0, 0, 0), P(4, 0, 0), {}, 3,
       {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {"too short", 0, P(0, 0, 0), P(0, 0, 0), P(0.00009, 0, 0), {}, 1,
       {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      // No perpendicular part: y cannot be formed, and then neither can z.
      {"reference on the axis", 1, P(0, 0, 0), P(0, 0, 0), P(4, 0, 0), P(2, 0, 0), 2,
       {1, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {"method 7 sets x only", 7, P(0, 0, 0), P(0, 0, 0), P(0, 4, 0), {}, 0,
       {0, 1, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as zeros, which is also what the cases expect of axes that are not formed.
    AxisMatrix m{};
    // No case expects -9, so a status that is never set fails the check.
    int32_t status = -9;
    double length = 0;
    DirectionCosine(m, c.method, c.p, c.xi, c.xj, c.xr, status, length);
    EXPECT_EQ(status, c.status);
    ExpectRow(m, 1, c.x[0], c.x[1], c.x[2]);
    if (c.status != 1 || c.method == 0) {
      ExpectRow(m, 2, c.y[0], c.y[1], c.y[2]);
      ExpectRow(m, 3, c.z[0], c.z[1], c.z[2]);
    }
  }
}

TEST(DirectionCosine, RotatedAxesStayOrthonormal) {
  // A general oblique member turned by 30 degrees.
  AxisMatrix m{};
  int32_t status = 0;
  double length = 0;
  DirectionCosine(m, 0, P(30, 0, 0), P(1, 2, 3), P(4, -2, 8), {}, status, length);
  EXPECT_EQ(status, 0);
  // The ends differ by (3, -4, 5), so the length is the root of 50, about 7.07.
  EXPECT_NEAR(length, std::sqrt(9.0 + 16 + 25), 1e-12);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double dot = 0;
      // Rows of unit length at right angles give 1 with themselves and 0 with each other.
      for (int k = 1; k <= 3; ++k) dot += m[i][k] * m[j][k];
      EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
    }
}

TEST(DirectionCosine, QuarterTurnsOfTheCodeAngleAreExact) {
  // A zero worked out as cos 90 degrees (6e-17) printed in the results as
  // noise such as -1.2246E-16 where the force is zero: the axes of quarter
  // turns must hold exact zeros and ones, on horizontal and vertical members.
  struct Case {
    // Degrees, also negative or beyond a full turn: -90 must match 270, and 450 must match 90.
    double angle;
    AxisPoint xj;
    // Each quarter turn moves y to the former z and z to the negated former y. For the vertical
    // member, y (1,0,0) and z (0,1,0) become (0,1,0) and (-1,0,0).
    double y[3], z[3];
  } cases[] = {
      {90, P(5, 0, 0), {0, 0, 1}, {0, -1, 0}},   {180, P(5, 0, 0), {0, -1, 0}, {0, 0, -1}},
      {270, P(5, 0, 0), {0, 0, -1}, {0, 1, 0}},  {-90, P(5, 0, 0), {0, 0, -1}, {0, 1, 0}},
      {450, P(5, 0, 0), {0, 0, 1}, {0, -1, 0}},  {90, P(0, 0, 3), {0, 1, 0}, {-1, 0, 0}},
      {-180, P(0, 0, 3), {-1, 0, 0}, {0, -1, 0}}, {90, P(0, 4, 0), {0, 0, 1}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle << " to " << c.xj[1] << "," << c.xj[2] << ","
                                      << c.xj[3]);
    AxisMatrix m{};
    int32_t status = -9;
    double length = 0;
    DirectionCosine(m, 0, P(c.angle, 0, 0), P(0, 0, 0), c.xj, {}, status, length);
    EXPECT_EQ(status, 0);
    for (int k = 1; k <= 3; ++k) {
      // Compared exactly, because the 1e-9 allowed by ExpectRow would let a 6e-17 through.
      EXPECT_EQ(m[2][k], c.y[k - 1]) << "y " << k;
      EXPECT_EQ(m[3][k], c.z[k - 1]) << "z " << k;
    }
  }
  // Other angles keep their sines and cosines.
  AxisMatrix m{};
  int32_t status = 0;
  double length = 0;
  DirectionCosine(m, 0, P(30, 0, 0), P(0, 0, 0), P(5, 0, 0), {}, status, length);
  EXPECT_DOUBLE_EQ(m[2][2], std::cos(30 * std::acos(-1.0) / 180));
  EXPECT_DOUBLE_EQ(m[2][3], std::sin(30 * std::acos(-1.0) / 180));
}

class MemberAxes : public ::testing::Test {
 protected:
  // Nodes 1 and 2 are the ends of both the member and the truss, 4 long on global X. Node 3 lies
  // off that line as a reference, and nodes 4 and 5 stand 3 above the ends as the wall's top edge.
  void SetUp() override {
    EditModelStart();
    testsupport::NodeAdd(1, 0, 0, 0);
    testsupport::NodeAdd(2, 4, 0, 0);
    testsupport::NodeAdd(3, 2, 3, 0);
    testsupport::NodeAdd(4, 0, 0, 3);
    testsupport::NodeAdd(5, 4, 0, 3);
    testsupport::MemberAdd(1, 1, 2);
    testsupport::TrussAdd(1, 1, 2);
    testsupport::WallAdd(1, {1, 2, 4, 5});
  }
};

TEST_F(MemberAxes, ReferenceNodeOfTheRecordAndTranspose) {
  // Must be a reference: the axis definition has to reach the table that MemberLocalAxis reads.
  auto& rec = model::FrameMemberTable[1];
  rec.AxisMethod = 2;
  rec.AxisP1Text = model::AsciiField("3", 12);
  AxisMatrix m{};
  double length = 0;
  MemberLocalAxis(m, 1, 1, 2, length);
  EXPECT_DOUBLE_EQ(length, 4);
  ExpectRow(m, 3, 0, 1, 0);  // z towards node 3
  ExpectRow(m, 2, 0, 0, -1);  // y = z × x
  AxisMatrix t{};
  MemberAxisTranspose(t, 1, 1, 2);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_DOUBLE_EQ(t[i][j], m[j][i]);
}

TEST_F(MemberAxes, TrussIgnoresAnyAxisDefinition) {
  // The truss is also number 1, so using this frame record for it by mistake would change the
  // expected y and z.
  model::FrameMemberTable[1].AxisMethod = 2;
  AxisMatrix m{};
  double length = 0;
  MemberLocalAxis(m, 18001, 1, 2, length);
  ExpectRow(m, 2, 0, 1, 0);
  ExpectRow(m, 3, 0, 0, 1);
}

TEST_F(MemberAxes, WallAxesAndCoincidentEdges) {
  AxisMatrix m{};
  int32_t status = 9;
  WallLocalAxis(36001, m, status);
  EXPECT_EQ(status, 0);
  // A wall's x runs up from the bottom edge and its y along that edge; z = x × y = (0,1,0).
  ExpectRow(m, 1, 0, 0, 1);
  ExpectRow(m, 2, 1, 0, 0);
  ExpectRow(m, 3, 0, 1, 0);
  // Top edge on the bottom edge: no axes, the matrix untouched.
  model::WallTable[1].WallNode = {0, 1, 2, 1, 2};
  AxisMatrix untouched{};
  // No direction cosine can be 7, so a write to this element would show.
  untouched[1][1] = 7;
  WallLocalAxis(36001, untouched, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(untouched[1][1], 7);
}

}  // namespace
}  // namespace zelk::diagrams

// Section outlines, wall slabs and face tables of the solid geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/ElementTables.h"
#include "model/FixedText.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "support/EditModel.h"
#include "view/draw/Projection.h"
#include "view/draw/SolidGeometry.h"
#include "view/draw/ViewSettings.h"

namespace zelk::view {
namespace {

using testsupport::EditModelStart;

// Checks the geometry behind drawn solids: projected section outlines, the two outlines of a wall
// slab, and the tables that say which points bound a face. SetUp puts a model of one beam into the
// global tables; the tests alter those tables in place and call the geometry functions directly,
// with no canvas. Point arrays are read from index 1, and a closed outline repeats its first point
// just after its last.
class SolidGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    EditModelStart();
    // A beam along +X: local y = +Y, local z = +Z, so the outline's (y, z)
    // read straight off the global Y and Z of its points.
    testsupport::NodeAdd(1, 0, 0, 0);
    testsupport::NodeAdd(2, 10, 0, 0);
    section = testsupport::SectionAdd("H300", 2, 5);
    auto& s = model::SectionTable[static_cast<std::size_t>(section)];
    s.P1Text = model::AsciiField("300", 12);
    s.P2Text = model::AsciiField("150", 12);
    s.P3Text = model::AsciiField("6.5", 12);
    s.P4Text = model::AsciiField("9", 12);
    testsupport::MemberAdd(1, 1, 2, section);
    model::ModelHeader.UnitSystem = 2;
    DisplayDefaultsSet();
    PerspectiveFlag = 0;
    ViewAngleX = ViewAngleY = ViewAngleZ = 0;
    ViewAnglesSet();
  }
  // Presets count to -1, so a caller can tell an empty result (0) from a call that left its
  // outputs alone. shape goes by reference because the projection clears it to 0 when there is
  // nothing to draw.
  int32_t Outline(int32_t& shape, int32_t id = 1) {
    count = -1;
    SectionOutlineProject(shape, id, 1, 2, 5, 0, 0, xs, ys, zs, px, py, count, 1);
    return count;
  }
  int32_t section = 0;
  int32_t count = 0;
  std::vector<double> xs, ys, zs, px, py;
};

TEST_F(SolidGeometry, ISectionOutlineOfTheWorkedExample) {
  struct Case {
    int16_t unitSystem;
    // Halving 300, 150 and 6.5 gives 150, 75 and 3.25, and the inner flange edges lie at 150 - 9 =
    // 141. Unit system 1 takes the same texts as hundredths, so 141 becomes 1.41.
    double scale;
  } cases[] = {{2, 1.0}, {1, 0.01}};
  // h = 75, k = 150, w = 3.25, t = 9 after the exchange of the first two dimensions.
  const double expected[12][2] = {{-75, 150},    {-75, 141},   {-3.25, 141}, {-3.25, -141},
                                  {-75, -141},   {-75, -150},  {75, -150},   {75, -141},
                                  {3.25, -141},  {3.25, 141},  {75, 141},    {75, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitSystem);
    model::ModelHeader.UnitSystem = c.unitSystem;
    int32_t shape = 5;
    ASSERT_EQ(Outline(shape), 12);
    EXPECT_EQ(shape, 5);
    for (int i = 1; i <= 12; ++i) {
      EXPECT_NEAR(xs[i], 5, 1e-9) << i;
      EXPECT_NEAR(ys[i], expected[i - 1][0] * c.scale, 1e-9) << i;
      EXPECT_NEAR(zs[i], expected[i - 1][1] * c.scale, 1e-9) << i;
    }
    EXPECT_EQ(px[13], px[1]);
    EXPECT_EQ(py[13], py[1]);
  }
}

TEST_F(SolidGeometry, NothingToDraw) {
  struct Case {
    const char* name;
    int32_t shape;
    const char* p1;
    int32_t id;
  } cases[] = {{"unknown shape 9", 9, "300", 1},
               {"shape 0", 0, "300", 1},
               {"first dimension not a number", 5, "abc", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model::SectionTable[static_cast<std::size_t>(section)].P1Text = model::AsciiField(c.p1, 12);
    int32_t shape = c.shape;
    EXPECT_EQ(Outline(shape, c.id), 0);
    EXPECT_EQ(shape, 0);
  }
  // A wall or floor-load id writes nothing at all.
  for (int32_t id : {36001, 54001}) {
    // P1Text still holds "abc" from the last case, which alone would give 0 and clear shape.
    // Keeping -1 and 5 shows that the id decides before the dimensions do.
    int32_t shape = 5;
    EXPECT_EQ(Outline(shape, id), -1) << id;
    EXPECT_EQ(shape, 5);
  }
}

TEST_F(SolidGeometry, TSectionHangsBelowItsFlange) {
  model::SectionTable[static_cast<std::size_t>(section)].Shape = 100;
  int32_t shape = 100;
  ASSERT_EQ(Outline(shape), 8);
  double zmin = 1e9, zmax = -1e9;
  for (int i = 1; i <= 8; ++i) {
    zmin = std::min(zmin, zs[i]);
    zmax = std::max(zmax, zs[i]);
  }
  // With t = 9 and P1 = 300, z runs from 9 down to -291, so the underside of the flange lies at
  // height 0.
  EXPECT_DOUBLE_EQ(zmax, 9);         // t
  EXPECT_DOUBLE_EQ(zmin, 9 - 300);   // t - P1
}

TEST_F(SolidGeometry, WallSlabCornersAndCoincidentEdges) {
  testsupport::NodeAdd(3, 0, 0, 3);
  testsupport::NodeAdd(4, 10, 0, 3);
  testsupport::WallAdd(1, {1, 2, 3, 4});
  model::WallTable[1].WallMethod = 0;
  model::WallTable[1].WallPText[1] = model::AsciiField("0.2", 12);
  std::vector<double> a[5], b[5];
  int32_t n = -1;
  WallSlabPointsBuild(36001, a[0], a[1], a[2], a[3], a[4], n, b[0], b[1], b[2], b[3], b[4], 1.0);
  ASSERT_EQ(n, 4);
  // Corner 1 = N1 - e·normal, 3 = N2 + e·normal; the normal is ±Y here.
  EXPECT_NEAR(std::fabs(b[1][1] - b[1][4]), 0.2, 1e-12);
  EXPECT_NEAR(b[0][3], 10, 1e-12);
  EXPECT_NEAR(b[2][5], 3, 1e-12);
  EXPECT_EQ(a[0][1], b[0][5]);
  EXPECT_EQ(a[3][5], a[3][1]);
  // Entry 0 is unused. The second pair of nodes repeats the first, so both edges coincide and the
  // wall has no normal. n goes back to -1 so that the 0 must come from this call.
  model::WallTable[1].WallNode = {0, 1, 2, 1, 2};
  n = -1;
  WallSlabPointsBuild(36001, a[0], a[1], a[2], a[3], a[4], n, b[0], b[1], b[2], b[3], b[4], 1.0);
  EXPECT_EQ(n, 0);
}

TEST_F(SolidGeometry, FaceTables) {
  FaceTable t{};
  SectionFacesBuild(5, 0, t);
  // Row 0 starts with the face count; later rows hold four point numbers in entries 1 to 4. The
  // far end's points are numbered 12 higher, so {2, 14, 15, 3} is the side between outline points
  // 2 and 3.
  EXPECT_EQ(t[0][0], 14);
  EXPECT_EQ((std::array<int32_t, 5>{0, 2, 14, 15, 3}), t[1]);
  EXPECT_EQ((std::array<int32_t, 5>{0, 22, 19, 16, 13}), t[14]);
  SectionFacesBuild(2, 0, t);
  EXPECT_EQ(t[0][0], 14);
  // The side that closes the ring runs from point 12 back to point 1, with 24 and 13 at the far
  // end.
  EXPECT_EQ((std::array<int32_t, 5>{0, 12, 24, 13, 1}), t[1]);
  EXPECT_EQ((std::array<int32_t, 5>{0, 4, 16, 17, 5}), t[5]);
  SectionFacesBuild(1, 0, t);
  EXPECT_EQ(t[0][0], 6);
  // An unlisted code leaves the previous table.
  SectionFacesBuild(95, 0, t);
  EXPECT_EQ(t[0][0], 6);
  EXPECT_EQ((std::array<int32_t, 5>{0, 7, 6, 5, 8}), t[6]);
}

}  // namespace
}  // namespace zelk::view

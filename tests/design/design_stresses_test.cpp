// Check distances from the member ends and the design stresses of every
// combination and position.
#include <gtest/gtest.h>

#include <string>

#include "design/DesignStresses.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "model/UnitSystem.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

constexpr int N = 0, Qy = 1, Qz = 2, Mx = 0, My = 1, Mz = 2;

class DesignStressesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    DesignControlDefaultsSet();
    model::CoordToMm = 1;
  }
  void TearDown() override {
    DesignControlDefaultsSet();
    WorkDesignSections.clear();
    model::CoordToMm = 0;
  }
  // One frame member at row 1 with rigid-zone type `zone` and the I/J face
  // lengths as typed, about X and about Y.
  model::FrameMemberRecord& Member(int32_t zone, const char* faceIY = "", const char* faceJY = "",
                                   const char* faceIX = "", const char* faceJX = "") {
    model::ModelHeader.FrameMemberCount = 1;
    model::FrameMemberRecord& m = model::FrameMemberTable[1];
    m.RigidZoneNo = zone;
    m.FaceLength[1] = faceIX;
    m.FaceLength[2] = faceIY;
    m.FaceLength[3] = faceJX;
    m.FaceLength[4] = faceJY;
    return m;
  }
  void RigidZone(int32_t row, int32_t type, const char* yi, const char* yj, const char* zi, const char* zj) {
    model::ModelHeader.RigidZoneCount = std::max(model::ModelHeader.RigidZoneCount, row);
    model::RigidZoneRecord& z = model::RigidZoneTable[static_cast<std::size_t>(row)];
    z.TypeNo = type;
    z.LambdaYiText = yi;
    z.LambdaYjText = yj;
    z.LambdaZiText = zi;
    z.LambdaZjText = zj;
  }
  ForceTable S{}, M{}, D{};
  PositionOffsetTable offsets{};
};

// Each axis is checked where its own inputs put it: the rigid zone the
// analysis gives its plane (lambda y for bending about X, lambda z about Y)
// and the face typed about it; a face or zone given about one axis only
// moves that axis's checks alone.
TEST_F(DesignStressesTest, CheckDistancesByEndPositionChoiceAxisByAxis) {
  // A model in mm: rigid zones of 300 about y and 450 about z at the I end,
  // 200 and 100 at the J end; type 3 stands in row 2.
  RigidZone(2, 3, "300", "200", "450", "100");
  struct Axis {
    double l1, l5, h1, h5;
  };
  struct Case {
    const char* name;
    int32_t longTerm, horizontal, zone;
    const char *faceIY, *faceJY, *faceIX, *faceJX;
    Axis x, y;
  } cases[] = {
      {"member ends", 0, 0, 3, "50", "60", "70", "80", {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"rigid-zone ends, each axis its own", 1, 1, 3, "", "", "", "", {300, 200, 300, 200}, {450, 100, 450, 100}},
      {"no rigid zone", 1, 1, 0, "", "", "", "", {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"faces about each axis", 0, 2, 3, "50", "60", "70", "80", {0, 0, 70, 80}, {0, 0, 50, 60}},
      {"a face about Y only leaves X at the member end", 0, 2, 3, "100", "100", "", "", {0, 0, 0, 0},
       {0, 0, 100, 100}},
      {"a face about X only leaves Y at the member end", 0, 2, 3, "", "", "100", "", {0, 0, 100, 0},
       {0, 0, 0, 0}},
      {"negative face falls back to its axis's rigid zone", 0, 2, 3, "-1", "60", "-1", "", {0, 0, 300, 0},
       {0, 0, 450, 60}},
      {"negative face without a rigid zone", 0, 2, 0, "-1", "", "-1", "", {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"empty face is the member end", 1, 2, 3, "", "", "", "", {300, 200, 0, 0}, {450, 100, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignControl.LongTermEndPosition = c.longTerm;
    DesignControl.HorizontalEndPosition = c.horizontal;
    Member(c.zone, c.faceIY, c.faceJY, c.faceIX, c.faceJX);
    offsets = {};
    offsets[1][1][3] = offsets[2][2][2] = 99;  // left by a member before
    DesignPositionsSet(1, offsets);
    for (int axis = 1; axis <= 2; ++axis) {
      SCOPED_TRACE(axis == 1 ? "about X" : "about Y");
      const Axis& e = axis == 1 ? c.x : c.y;
      const AxisOffsetTable& o = offsets[static_cast<std::size_t>(axis)];
      EXPECT_DOUBLE_EQ(o[1][1], e.l1);
      EXPECT_DOUBLE_EQ(o[1][5], e.l5);
      EXPECT_DOUBLE_EQ(o[2][1], e.h1);
      EXPECT_DOUBLE_EQ(o[2][5], e.h5);
      EXPECT_EQ(o[1][3], 0);
      EXPECT_EQ(o[2][2], 0);
      EXPECT_DOUBLE_EQ(ClearLength(5000, offsets, axis), 5000 - e.h1 - e.h5);
    }
  }
}

// The moments move by each axis's own distance: My (about X) with Qz by the
// X distances, Mz with Qy by the Y ones.
TEST_F(DesignStressesTest, EachMomentMovesByItsOwnAxisDistance) {
  offsets[1][1][1] = 0.5;  // about X, long-term, I end
  offsets[2][2][1] = 1;    // about Y, horizontal, I end
  for (int c : {1, 2, 5}) {
    M[My][c][1] = M[Mz][c][1] = 100;
    S[Qz][c][1] = S[Qy][c][1] = 20;
  }
  DesignStressesMake(2, {}, offsets, {}, S, M, D);
  EXPECT_DOUBLE_EQ(M[My][1][1], 90);   // X long-term moved 20 x 0.5
  EXPECT_DOUBLE_EQ(M[Mz][1][1], 100);  // Y long-term at the end
  EXPECT_DOUBLE_EQ(M[My][3][1], 190);  // X horizontal at the end
  EXPECT_DOUBLE_EQ(M[Mz][6][1], 180);  // Y horizontal moved 20 x 1
}

TEST_F(DesignStressesTest, DistancesAreInMillimetres) {
  model::CoordToMm = 1000;  // a model in m
  RigidZone(1, 1, "0.3", "0", "0.45", "0");
  DesignControl.LongTermEndPosition = 1;
  DesignControl.HorizontalEndPosition = 2;
  Member(1, "0.25");
  DesignPositionsSet(1, offsets);
  EXPECT_DOUBLE_EQ(offsets[1][1][1], 300);
  EXPECT_DOUBLE_EQ(offsets[2][1][1], 450);
  EXPECT_DOUBLE_EQ(offsets[2][2][1], 250);
}

TEST_F(DesignStressesTest, LongTermEndMomentsMoveTowardsZero) {
  struct Case {
    double my, qz, d, expected;
  } cases[] = {{100, -20, 0.5, 90}, {-100, -20, 0.5, -90}, {0, 20, 0.5, 0}, {10, 40, 0.5, -10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.my);
    S = M = D = {};
    offsets = {};
    for (std::size_t axis : {1u, 2u}) offsets[axis][1][1] = offsets[axis][1][5] = c.d;
    for (int p : {1, 3, 5}) {
      M[My][1][p] = M[Mz][1][p] = c.my;
      S[Qz][1][p] = S[Qy][1][p] = c.qz;
    }
    DesignStressesMake(1, {}, offsets, {}, S, M, D);
    for (int p : {1, 5}) {
      EXPECT_DOUBLE_EQ(M[My][1][p], c.expected);
      EXPECT_DOUBLE_EQ(M[Mz][1][p], c.expected);
      EXPECT_DOUBLE_EQ(S[Qz][1][p], c.qz);  // shears stay
      EXPECT_DOUBLE_EQ(D[Qz][1][p], c.qz);
    }
    EXPECT_DOUBLE_EQ(M[My][1][3], c.my);  // the centre is not moved
  }
}

TEST_F(DesignStressesTest, LayoutTwoAddsAndSubtractsTheHorizontalParts) {
  // Ends at the member ends: X± = L ± X for every component, design shears
  // L ± n·X with n 1 for no section.
  for (int k = 0; k <= 2; ++k)
    for (int p = 1; p <= 5; ++p) {
      S[k][1][p] = 10 + k + p;
      M[k][1][p] = 20 + k + p;
      S[k][2][p] = 3 * (k + 1);
      M[k][2][p] = 5 * (k + 1);
      S[k][5][p] = 7 * (k + 1);
      M[k][5][p] = 11 * (k + 1);
    }
  const ForceTable S0 = S, M0 = M;
  DesignStressesMake(2, {}, offsets, {}, S, M, D);
  for (int k = 0; k <= 2; ++k)
    for (int p = 1; p <= 5; ++p)
      for (auto [h, plus, minus] : {std::array{2, 3, 4}, std::array{5, 6, 7}}) {
        SCOPED_TRACE(std::to_string(k) + "/" + std::to_string(p) + "/" + std::to_string(h));
        EXPECT_DOUBLE_EQ(S[k][plus][p], S0[k][1][p] + S0[k][h][p]);
        EXPECT_DOUBLE_EQ(S[k][minus][p], S0[k][1][p] - S0[k][h][p]);
        EXPECT_DOUBLE_EQ(M[k][plus][p], M0[k][1][p] + M0[k][h][p]);
        EXPECT_DOUBLE_EQ(M[k][minus][p], M0[k][1][p] - M0[k][h][p]);
        EXPECT_DOUBLE_EQ(S[k][h][p], S0[k][h][p]);  // the horizontal parts stay as read
        if (k > 0) {
          EXPECT_DOUBLE_EQ(D[k][plus][p], S0[k][1][p] + S0[k][h][p]);
          EXPECT_DOUBLE_EQ(D[k][minus][p], S0[k][1][p] - S0[k][h][p]);
        }
      }
}

TEST_F(DesignStressesTest, LayoutTwoMovesTheHorizontalMomentToTheCheckPoint) {
  offsets[1][2][1] = 1;
  M[My][1][1] = 30;
  M[My][2][1] = 50;
  S[Qz][2][1] = 10;
  DesignStressesMake(2, {}, offsets, {}, S, M, D);
  EXPECT_DOUBLE_EQ(M[My][3][1], 70);
  EXPECT_DOUBLE_EQ(M[My][4][1], -10);
  EXPECT_DOUBLE_EQ(M[My][2][1], 50);
}

TEST_F(DesignStressesTest, QeMagnificationFollowsTheSectionAtEachPosition) {
  DesignControl.RcBeamQeFactor = "2.0";
  DesignControl.RcColumnQeFactor = "1.5";
  WorkDesignSections.assign(4, DesignSectionRecord{});
  WorkDesignSections[1].MemberKind = KindRcBeam;   // RC beam
  WorkDesignSections[2].MemberKind = KindSteelBeam;   // steel beam
  WorkDesignSections[3].MemberKind = KindFilledEncasedTube;  // filled and encased tube column
  for (int p = 1; p <= 5; ++p) {
    S[Qz][1][p] = 10;
    S[Qz][2][p] = 4;
  }
  DesignStressesMake(2, {}, offsets, {0, 1, 0, 2, 3, 1}, S, M, D);
  const double n[] = {0, 2, 1, 1, 1.5, 2};
  for (int p = 1; p <= 5; ++p) {
    SCOPED_TRACE(p);
    EXPECT_DOUBLE_EQ(D[Qz][3][p], 10 + n[p] * 4);
    EXPECT_DOUBLE_EQ(D[Qz][4][p], 10 - n[p] * 4);
    EXPECT_DOUBLE_EQ(S[Qz][3][p], 14);  // the shear itself is not magnified
  }
}

TEST_F(DesignStressesTest, LayoutThreeSplitsTheShortTermCasesIntoHorizontalParts) {
  DesignControl.RcBeamQeFactor = "2";
  WorkDesignSections.assign(2, DesignSectionRecord{});
  WorkDesignSections[1].MemberKind = KindRcBeam;
  offsets[1][2][1] = offsets[2][2][1] = 0.5;
  const int p = 1;
  S[N][1][p] = 100, S[N][3][p] = 130, S[N][4][p] = 60;
  M[Mx][1][p] = 1, M[Mx][3][p] = 4, M[Mx][4][p] = -3;
  S[Qz][1][p] = 10, S[Qz][3][p] = 30, S[Qz][4][p] = -6;
  M[My][1][p] = 40, M[My][3][p] = 100, M[My][4][p] = -20;
  DesignStressesMake(3, {}, offsets, {0, 1, 0, 0, 0, 0}, S, M, D);
  // X+: horizontal part Qz 20, My 60; design shear 10 + 2·20; My moved by 20·0.5.
  EXPECT_DOUBLE_EQ(D[Qz][3][p], 50);
  EXPECT_DOUBLE_EQ(M[My][3][p], 90);
  // X-: horizontal part Qz -16, My -60; design shear 10 - 32; My moved by 8.
  EXPECT_DOUBLE_EQ(D[Qz][4][p], -22);
  EXPECT_DOUBLE_EQ(M[My][4][p], -12);
  // The slot ends with the negative case's parts, N and Mx from the positive.
  EXPECT_DOUBLE_EQ(S[Qz][2][p], -16);
  EXPECT_DOUBLE_EQ(M[My][2][p], -60);
  EXPECT_DOUBLE_EQ(S[N][2][p], 30);
  EXPECT_DOUBLE_EQ(M[Mx][2][p], 3);
  // The short cases keep their own shears and axial forces.
  EXPECT_DOUBLE_EQ(S[Qz][3][p], 30);
  EXPECT_DOUBLE_EQ(S[N][4][p], 60);
}

TEST_F(DesignStressesTest, QeFactorMustBeANumberOnlyWhereItIsUsed) {
  DesignControl.RcBeamQeFactor = "";
  DesignControl.RcColumnQeFactor = "abc";
  double f = 0;
  EXPECT_FALSE(QeFactorOf(KindRcBeam, f));
  EXPECT_FALSE(QeFactorOf(KindSrcBeam, f));
  EXPECT_FALSE(QeFactorOf(KindRcColumn, f));
  EXPECT_FALSE(QeFactorOf(KindEncasedTube, f));
  EXPECT_TRUE(QeFactorOf(KindSteelBeam, f));
  EXPECT_EQ(f, 1);
  EXPECT_TRUE(QeFactorOf(KindFilledTube, f));
}

}  // namespace
}  // namespace zelk::design

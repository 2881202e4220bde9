// A steel-tube concrete column turned a quarter turn about its own axis is
// the same column: under the forces turned with it every ratio and every
// share must come out the same, the X values becoming the Y ones.
//
// What the walk covers (each cell against the turned twin):
// - kinds 61 (encased tube), 62 (filled and encased), 63 (filled);
// - tube shapes: pipe 300 x 9, square box 300 x 300 x 9, and a rectangular
//   box 400 (H, along X) x 250 (B) with side plates t1 9 and t2 12, so the
//   twin is 250 x 400 with t1 12 and t2 9;
// - buckling lengths 2400 (below twelve times any outside dimension) and
//   4000 (above twelve times 250 and 300, below twelve times 400: a column
//   that buckles whichever way it stands);
// - the long-term check and the short-term one, the RC shear by the design
//   shear of the analysis (method 0) and by the ultimate moments (method 2);
// - forces: bending about X, about both axes, and shear alone with the
//   moments tied at 0 (a pin end).
// Turning swaps H with B and t1 with t2, the casing's width with its depth,
// its bars, hoop legs and b' of the two directions, the steel's X and Y
// properties (computed by the program's own section properties, so the twin
// is exactly the turned box), and MX, QX, DQX with MY, QY, DQY.
//
// Hand values (Fc 24, long-term fc 8, filling of the rectangular box
// (H - 2 t1)(B - 2 t2)):
// - box 400 x 300, t1 9, t2 12, stocky: 382 x 276 x 8 = 843 456 N;
// - box 200 x 400 x 9 (and its twin), lk 4000: lk / 200 = 20, slender; the
//   weak-axis radius 182 / sqrt 12 = 52.539, lambda c 76.134, rcFc 20.4,
//   eps u 0.93 x 20.4^0.25 / 1000, lambda 1 = 1.07739, C 0.71488,
//   sigma cr = 0.83 x 20.4 x exp(C (1 - lambda 1)) = 16.0206,
//   cNcr = 16.0206 x 182 x 382 = 1 113 819 N, long-term share 371 273 N.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "design/AllowableStress.h"
#include "design/MemberEndForces.h"
#include "design/SteelSections.h"
#include "design/members/TubeColumn.h"
#include "model/DesignTables.h"
#include "model/UnitSystem.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

struct TubeShape {
  const char* name;
  int32_t shapeX;
  const char *H, *B, *t1, *t2;
};

DesignSectionRecord Column(int32_t kind, const TubeShape& tube) {
  DesignSectionRecord r;
  r.Symbol = "CT";
  r.MemberKind = DesignKindOf(kind);
  r.FlangeSteelGrade = r.WebSteelGrade = "1";
  r.ShapeX = tube.shapeX;
  r.ShapeXH = tube.H;
  r.ShapeXB = tube.B;
  r.ShapeXT1 = tube.t1;
  r.ShapeXT2 = tube.t2;
  r.ConcreteKind = 1;
  r.ConcreteFc = "24";
  r.RcShape = 1;
  r.RcWidth = "700";
  r.RcDepth = "550";
  r.RcDt = "60";
  r.MainBarGrade = 5;
  r.MainBarDiameter = 25;
  r.MainBarCount1 = 6;
  r.MainBarCount2 = 4;
  r.ShearBarGrade = 4;
  r.ShearBarDiameter = 10;
  r.ShearBarCountX = 2;
  r.ShearBarCountY = 3;
  r.ShearBarPitch = "100";
  r.BPrimeX = "300";
  r.BPrimeY = "200";
  return r;
}

DesignSectionRecord Turned(DesignSectionRecord r) {
  if (model::ShapeOf(r.ShapeX) != model::SectionShape::Pipe) {
    std::swap(r.ShapeXH, r.ShapeXB);
    std::swap(r.ShapeXT1, r.ShapeXT2);
  }
  std::swap(r.RcWidth, r.RcDepth);
  std::swap(r.MainBarCount1, r.MainBarCount2);
  std::swap(r.ShearBarCountX, r.ShearBarCountY);
  std::swap(r.BPrimeX, r.BPrimeY);
  return r;
}

TubeSearchInput Turned(TubeSearchInput in) {
  std::swap(in.MX, in.MY);
  std::swap(in.QX, in.QY);
  std::swap(in.DQX, in.DQY);
  return in;
}

class TubeTurnedWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignControl.DesignMethod = 1;
    WorkDesignSections.assign(3, DesignSectionRecord{});
  }
  void TearDown() override {
    WorkDesignSections.clear();
    DesignPositionResults = {};
    DesignControlDefaultsSet();
    model::ResultForceToNewton = model::CoordToMm = 0;
  }

  // Row `row` holds `r` with its steel properties, as the run prepares it.
  void Prepare(int32_t row, const DesignSectionRecord& r) {
    DesignSectionRecord& w = WorkDesignSections[static_cast<std::size_t>(row)];
    w = r;
    if (model::ShapeOf(w.ShapeX) == model::SectionShape::Pipe) w.ShapeXT1 = w.ShapeXT2 = w.ShapeXB;
    SteelSectionProperties(row);
    w.CriticalSlenderness = 119.79;
    tubeState = {};
    TubeSectionDataSet(tubeState, w, w.MemberKind);
  }

  TubeSearchResult Search(int32_t row, int32_t term, int32_t c, double lk, const TubeSearchInput& in) {
    const DesignSectionRecord& w = WorkDesignSections[static_cast<std::size_t>(row)];
    TubeShearContext context = TubeShearContextOf(row, {0, row, 0, 0, 0, row}, ColumnCheckControl(DesignControl));
    context.clearHeight = {0, 3000, 3000};
    TubeCombinationSet(tubeState, term, lk);
    DesignPositionResults = {};
    return TubeSharingSearch(tubeState, w.MemberKind, term, c, in, TubeSteelDataOf(w, term, lk, lk), context,
                             DesignPositionResults[2][static_cast<std::size_t>(c)][1]);
  }

  // The section state of the row last prepared, as the run holds it for the section.
  TubeSectionStateRecord tubeState;
};

void ExpectSame(double a, double b, const char* what) {
  EXPECT_NEAR(a, b, 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)})) << what;
}

TEST_F(TubeTurnedWalk, ATurnedColumnUnderTurnedForcesGivesTheSameRatios) {
  const TubeShape shapes[] = {
      {"pipe", 3, "300", "9", "", ""},
      {"square box", 4, "300", "300", "9", "9"},
      {"rectangular box", 4, "400", "250", "9", "12"},
  };
  struct Forces {
    const char* name;
    TubeSearchInput in;
  };
  const Forces forces[] = {
      {"bending about X", {1500e3, 150e6, 0, 0, 60e3, 0, 80e3}},
      {"bending about both", {1500e3, 100e6, 40e6, 20e3, 50e3, 30e3, 70e3}},
      {"shear alone at a pin", {1500e3, 0, 0, 80e3, 0, 100e3, 0}},
  };
  struct Check {
    int32_t term, combination, shearMethod;
  };
  const Check checks[] = {{1, CombinationL, 0}, {2, CombinationXPlus, 0}, {2, CombinationXPlus, 2}};
  for (int32_t kind : {61, 62, 63}) {
    for (const TubeShape& shape : shapes) {
      const DesignSectionRecord column = Column(kind, shape);
      for (double lk : {2400.0, 4000.0}) {
        for (const Check& check : checks) {
          if (kind == 63 && check.shearMethod == 2) continue;  // no RC part to shear
          DesignControl.RcColumnShearMethod = check.shearMethod;
          for (const Forces& f : forces) {
            SCOPED_TRACE(std::to_string(kind) + " " + shape.name + " lk " + std::to_string(lk) + " term " +
                         std::to_string(check.term) + " method " + std::to_string(check.shearMethod) + " " + f.name);
            Prepare(1, column);
            const TubeSearchResult a = Search(1, check.term, check.combination, lk, f.in);
            Prepare(2, Turned(column));
            const TubeSearchResult b = Search(2, check.term, check.combination, lk, Turned(f.in));
            ASSERT_TRUE(a.kept);
            ASSERT_TRUE(b.kept);
            ExpectSame(a.best, b.best, "governing ratio");
            ExpectSame(a.RM, b.RM, "RM");
            ExpectSame(a.RS, b.RS, "RS");
            ExpectSame(a.RcShear, b.RcShear, "RC shear ratio");
            ExpectSame(a.fc, b.fc, "fc");
            ExpectSame(a.rcN, b.rcN, "RC N");
            ExpectSame(a.fillN, b.fillN, "filling N");
            ExpectSame(a.steelN, b.steelN, "tube N");
            ExpectSame(a.rcMX, b.rcMY, "RC moment");
            ExpectSame(a.rcMY, b.rcMX, "RC moment turned");
            ExpectSame(a.fillMX, b.fillMY, "filling moment");
            ExpectSame(a.fillMY, b.fillMX, "filling moment turned");
            ExpectSame(a.steelMX, b.steelMY, "tube moment");
            ExpectSame(a.steelMY, b.steelMX, "tube moment turned");
            ExpectSame(a.rcQX, b.rcQY, "RC shear");
            ExpectSame(a.rcQY, b.rcQX, "RC shear turned");
            ExpectSame(a.steelQX, b.steelQY, "tube shear");
            ExpectSame(a.steelQY, b.steelQX, "tube shear turned");
            ExpectSame(a.designShear, b.designShear, "RC design shear");
          }
        }
      }
    }
  }
}

TEST_F(TubeTurnedWalk, ARectangularFillingIsTheBoxLessEachPairOfPlates) {
  const DesignSectionRecord box = Column(63, {"box", 4, "400", "300", "9", "12"});
  for (const DesignSectionRecord& r : {box, Turned(box)}) {
    SCOPED_TRACE(r.ShapeXH + " x " + r.ShapeXB);
    Prepare(1, r);
    TubeSharingPoints points;
    TubeCombinationSet(tubeState, 1, 2400);
    FilledAxialSharePoints(tubeState, 3000e3, 1, 2400, points);
    EXPECT_NEAR(tubeState.FillAxialCapacity, 843456, 1e-6);
    // The filling and the steel the section properties give fill the box.
    EXPECT_NEAR(tubeState.FillArea + std::stod(WorkDesignSections[1].DirectA), 400.0 * 300.0, 0.5);
  }
}

TEST_F(TubeTurnedWalk, AFilledBoxBucklesAboutItsWeakAxisWhicheverWayItStands) {
  const DesignSectionRecord box = Column(63, {"box", 4, "200", "400", "9", "9"});
  for (const DesignSectionRecord& r : {box, Turned(box)}) {
    SCOPED_TRACE(r.ShapeXH + " x " + r.ShapeXB);
    Prepare(1, r);
    EXPECT_TRUE(TubeSlender(tubeState, 4000));
    EXPECT_FALSE(TubeSlender(tubeState, 2400));  // 2400 / 200 = 12 is not slender
    TubeSharingPoints points;
    TubeCombinationSet(tubeState, 1, 4000);
    FilledAxialSharePoints(tubeState, 1500e3, 1, 4000, points);
    const TubeSectionStateRecord& s = tubeState;
    EXPECT_NEAR(s.FillLambda1, 1.07739, 1e-5);
    EXPECT_NEAR(s.FillCriticalStress, 16.0206, 1e-4);
    EXPECT_NEAR(s.FillAxialCapacity, 371273, 5);
    EXPECT_NEAR(points.FillAxial[0], 371273, 5);
  }
  // Encased as well, the filling of a slender box carries no axial force.
  for (const DesignSectionRecord& r : {Column(62, {"box", 4, "200", "400", "9", "9"}),
                                       Turned(Column(62, {"box", 4, "200", "400", "9", "9"}))}) {
    SCOPED_TRACE(r.ShapeXH + " x " + r.ShapeXB);
    Prepare(1, r);
    TubeSharingPoints points;
    TubeCombinationSet(tubeState, 1, 4000);
    FilledEncasedAxialSharePoints(tubeState, 1500e3, 4000, points);
    EXPECT_EQ(tubeState.FillAxialCapacity, 0);
  }
}

}  // namespace
}  // namespace zelk::design

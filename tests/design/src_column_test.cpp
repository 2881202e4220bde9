// SRC columns: the split of axial force and moment between the encased
// steel and the RC part (kN, m).
//
// H-300 x 300 x 10 x 15, SS400, in 600 x 600 (dt 60, Fc 21, D22 SD295):
// sA 11 700 mm², ZX 1 328 850 mm³, compression flange sAc = 300 x 15 = 4500.
// Long-term: sNa = 11 700 x 156.66 = 1832.9 kN, sMa = 1 328 850 x 156.66 =
// 208.18 kN m. N 500, M 50: M < sMa, and what is left after bending,
// (1 - 50 / 208.18) x 1832.9 = 1392.7 kN, exceeds N: the steel alone
// (point 11), AF(s) 1392.7, BM(s) 50, nothing for the RC part.
// fc' = (1 - 15 x 4500 / 360 000) fc = 0.8125 fc.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "design/CheckRatios.h"
#include "design/MemberEndForces.h"
#include "design/SteelSectionFixture.h"
#include "design/members/SrcColumn.h"
#include "model/DesignTables.h"
#include "model/UnitSystem.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

class SrcColumnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    DesignControlDefaultsSet();
    WorkDesignSections.assign(2, DesignSectionRecord{});
    DesignSectionRecord& s = SteelHSection(1, "SC1", 6, "300", "300", "10", "15");
    s.RcShape = 1;
    s.RcWidth = s.RcDepth = "600";
    s.RcDt = "60";
    s.ConcreteKind = 1;
    s.ConcreteFc = "21";
    s.MainBarGrade = 4;
    s.MainBarDiameter = 22;
    s.ShearBarGrade = 4;
    s.ShearBarDiameter = 10;
    s.SrcFlangeAreaX = s.SrcFlangeAreaY = "4500";
    DesignPositionResults = {};
    SrcMaxBarsX = SrcMaxBarsY = 0;
  }
  void TearDown() override {
    WorkDesignSections.clear();
    DesignControlDefaultsSet();
    DesignPositionResults = {};
    model::ResultForceToNewton = model::CoordToMm = 0;
  }
  struct Shares {
    double AFs = -1, BMs = -1, SFs = 0, AFr = -1, BMr = -1, SFr = 0;
  };
  Shares Design(double N, double M, double Q, double QD, int32_t term = 1, int32_t direction = 1) {
    Shares s;
    s.SFs = Q;
    s.SFr = QD;
    SrcColumnBendingDesign(1, term, term == 1 ? 1 : 3, 1, direction, N, M, s.AFs, s.BMs, s.SFs, s.AFr, s.BMr, s.SFr);
    return s;
  }
  const DesignPositionResult& Result(int32_t term = 1, int32_t direction = 1) {
    return DesignPositionResults[static_cast<std::size_t>(direction)][term == 1 ? 1 : 3][1];
  }
};

TEST_F(SrcColumnTest, TheSteelAloneOfTheHandCalculation) {
  const Shares s = Design(500, 50, 30, 40);
  EXPECT_NEAR(s.AFs, 1392.7, 0.05);
  EXPECT_NEAR(s.BMs, 50, 1e-9);
  EXPECT_EQ(s.AFr, 0);
  EXPECT_EQ(s.BMr, 0);
  EXPECT_EQ(s.SFs, 0);  // long-term: the RC part takes the shear
  EXPECT_EQ(s.SFr, 40);
  const DesignPositionResult& r = Result();
  EXPECT_EQ(r.ResultValue6, 0);
  EXPECT_EQ(r.ResultCount1, 2);
  EXPECT_NEAR(r.ResultValue5, 0.8125 * 7, 1e-9);
  double sNa = 0, sMa = 0;
  int32_t index = 0;
  SrcSharingPoints points;
  SrcSteelAloneCheck(500e3, 50e6, 11700, 1328850, 156.66, sNa, sMa, points, index);
  EXPECT_NEAR(sNa / 1e3, 1832.9, 0.05);
  EXPECT_NEAR(sMa / 1e6, 208.18, 0.005);
  EXPECT_EQ(index, 11);
}

// Every split keeps the whole; the starting split comes first; tension has
// no compression-side points.
TEST_F(SrcColumnTest, SharingPointsKeepTheWhole) {
  std::mt19937 random(47);
  std::uniform_real_distribution<double> axial(-4000e3, 8000e3), moment(0, 900e6);
  const double sNa = 1832.9e3, sMa = 208.18e6, rNb = 1500e3;
  for (int n = 0; n < 300; ++n) {
    const double N = axial(random), M = moment(random);
    SCOPED_TRACE(::testing::Message() << "N " << N << " M " << M);
    SrcSharingPoints t;
    int32_t lo = 0, hi = 0;
    SrcAxialSharePoints(N, M, sNa, sMa, rNb, t, lo, hi);
    EXPECT_LE(lo, 0);
    EXPECT_GE(hi, 0);
    if (N <= 0) {
      EXPECT_EQ(hi, 0);
    }
    for (int i = lo; i <= hi; ++i) {
      const std::size_t k = SrcSharingPoints::At(i);
      EXPECT_NEAR(t.sN[k] + t.rN[k], N, 1e-6 * std::max(1.0, std::fabs(N)));
      EXPECT_NEAR(t.sM[k] + t.rM[k], M, 1e-6 * std::max(1.0, M));
    }
    // The first point searched is the starting split.
    const std::size_t first = SrcSharingPoints::At(lo);
    EXPECT_NEAR(t.sM[first], std::min(M, sMa), 1e-6 * std::max(1.0, M));
  }
}

TEST_F(SrcColumnTest, SplitWithTheRcPart) {
  // N 5000 kN, M 500 kN m: beyond the steel alone.
  const Shares s = Design(5000, 500, 0, 0);
  EXPECT_NEAR(s.AFs + s.AFr, 5000, 1e-6);
  EXPECT_NEAR(s.BMs + s.BMr, 500, 1e-6);
  EXPECT_GE(Result().ResultValue6, 0);
  EXPECT_EQ(Result().ResultFlag, 0);
}

TEST_F(SrcColumnTest, EdgeCases) {
  // Nothing to carry: the least bars by the entered depth, shear to the steel
  // in a short-term combination.
  struct Case {
    const char* depth;
    int32_t shape;
    int32_t bars;
  };
  for (const Case& c : {Case{"179", 1, 1}, Case{"180", 1, 2}, Case{"600", 2, 8}}) {
    SCOPED_TRACE(c.depth);
    WorkDesignSections[1].RcDepth = c.depth;
    WorkDesignSections[1].RcShape = c.shape;
    DesignPositionResults = {};
    const Shares s = Design(0, 0, 30, 40, 2);
    EXPECT_EQ(Result(2).ResultCount1, c.bars);
    EXPECT_EQ(s.SFs, 30);
    EXPECT_EQ(s.SFr, 0);
    EXPECT_EQ(s.AFs, 0);
  }
}

// Short-term, the steel alone, a shear beyond the steel's shear capacity
// sQa = 10 x 270 x 235 / √3 = 366.33 kN: the shortfall, negative.
TEST_F(SrcColumnTest, SteelShearShortfall) {
  const Shares s = Design(500, 50, 1000, 1200, 2);
  EXPECT_NEAR(s.SFs, 2700 * 235 / std::sqrt(3.0) / 1000 - 1000, 1e-9);
  EXPECT_EQ(s.SFr, 0);
}

TEST_F(SrcColumnTest, SteelWithoutSectionValues) {
  WorkDesignSections[1].DirectZX = "0";
  DesignControl.DesignMethod = 1;
  const Shares s = Design(500, 50, 30, 40);
  const DesignPositionResult& r = Result();
  EXPECT_EQ(r.ResultFlag, 1);
  EXPECT_EQ(r.ResultNote, SrcColumnSteelMissingNote);
  EXPECT_EQ(r.BendingCheckRatio, RatioNotANumber);
  EXPECT_EQ(s.AFs, 0);
  EXPECT_EQ(s.SFr, 0);
}

TEST_F(SrcColumnTest, TermZeroLeavesEverything) {
  const Shares s = Design(500, 50, 30, 40, 0);
  EXPECT_EQ(s.AFs, -1);
  EXPECT_EQ(s.SFs, 30);
}

}  // namespace
}  // namespace zelk::design

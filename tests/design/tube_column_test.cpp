// Capacities of steel-tube concrete columns, proved against integrations of
// the section written here (strips across the depth under a triangular
// stress block), and the sharing search and the tube's steel check.
//
// Encased section: 800 x 800, tube 500 (box or circle), dt 60, 8-D25 per
// face (507 mm2 each), n 15. Slender filled box: 300 x 300 x 9, Fc 36,
// lk 5000.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "design/CheckRatios.h"
#include "design/MemberEndForces.h"
#include "design/members/TubeColumn.h"
#include "design/members/TubeColumnDesign.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

constexpr double Pi = 3.14159265358979323846;

// Width of the concrete at depth y of a B-wide section with a centred hollow
// (a box d deep and w wide, or a circle of diameter d) of a section D deep.
double StripWidth(double y, double B, double D, double d, double w, bool box) {
  const double z = y - D / 2;
  if (std::fabs(z) >= d / 2) return B;
  return box ? B - w : B - 2 * std::sqrt(d * d / 4 - z * z);
}

// Axial force and moment about the centre, over B D fc' and B D^2 fc', of
// the encased section with the neutral axis at xn D: concrete strips under
// a stress falling linearly from 1 at the edge to 0 at the axis, bars at dt
// and D - dt at n times the concrete stress there (tension too). A box's
// hollow is as wide as deep unless w is given.
void Integrate(double xn, double B, double D, double d, double dt, double As, double n, bool box, double& nu,
               double& mu, double w = 0) {
  const int strips = 40000;
  const double h = D / strips, x = xn * D;
  double F = 0, M = 0;
  for (int i = 0; i < strips; ++i) {
    const double y = (i + 0.5) * h;
    const double s = y < x ? (x - y) / x : 0;
    const double width = StripWidth(y, B, D, d, w > 0 ? w : d, box);
    F += s * width * h;
    M += s * width * h * (D / 2 - y);
  }
  for (double y : {dt, D - dt}) {
    const double s = n * (x - y) / x;
    F += s * As;
    M += s * As * (D / 2 - y);
  }
  nu = F / (B * D);
  mu = M / (B * D * D);
}

// The filling alone (circle of diameter cD, or a box b x cD), stress fc.
void IntegrateFilling(double xn, double b, double cD, double fc, bool box, double& N, double& M) {
  const int strips = 40000;
  const double h = cD / strips, x = xn * cD;
  N = M = 0;
  for (int i = 0; i < strips; ++i) {
    const double y = (i + 0.5) * h, z = y - cD / 2;
    const double w = box ? b : 2 * std::sqrt(std::max(0.0, cD * cD / 4 - z * z));
    const double s = y < x ? fc * (x - y) / x : 0;
    N += s * w * h;
    M += s * w * h * (cD / 2 - y);
  }
}

DesignSectionRecord EncasedSection(int shapeX) {
  DesignSectionRecord r;
  r.Symbol = "CT1";
  r.MemberKind = KindEncasedTube;
  r.RcWidth = r.RcDepth = "800";
  r.RcDt = "60";
  r.ConcreteFc = "24";
  r.MainBarGrade = 5;
  r.MainBarDiameter = 25;
  r.MainBarCount1 = r.MainBarCount2 = 8;
  r.ShapeX = shapeX;
  r.ShapeXH = "500";
  r.ShapeXB = shapeX == 3 ? "16" : "500";
  r.ShapeXT1 = r.ShapeXT2 = "16";
  r.DirectA = "0";
  return r;
}

class TubeColumnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
  }
  void TearDown() override {
    WorkDesignSections.clear();
    DesignPositionResults = {};
    DesignControlDefaultsSet();
    model::ResultForceToNewton = model::CoordToMm = 0;
  }

  // The section state the tube's checks take, a fresh record per test.
  TubeSectionStateRecord tubeState;
};

TEST_F(TubeColumnTest, EncasingRatiosAgreeWithTheIntegratedSection) {
  const double B = 800, D = 800, d = 500, dt = 60, As = 8 * 507.0, n = 15;
  const double m = (B - d) / 2 / D, dr = dt / D, pt = As / (B * D), r = D / B;
  for (bool box : {true, false}) {
    for (double xn : {0.3, 0.45, 0.5, 0.7, 0.85, 0.95, 1.2}) {
      SCOPED_TRACE(::testing::Message() << (box ? "box" : "circle") << " xn " << xn);
      double nu = 0, mu = 0, nuI = 0, muI = 0;
      EncasingRcRatios(xn, m, dr, pt, r, (1 - 2 * m) * r, n, box, nu, mu);
      Integrate(xn, B, D, d, dt, As, n, box, nuI, muI);
      EXPECT_NEAR(nu, nuI, 5e-6);
      EXPECT_NEAR(mu, muI, 5e-6);
    }
  }
  double nu = 0, mu = 0;
  EncasingRcRatios(0.5, m, dr, pt, r, (1 - 2 * m) * r, n, true, nu, mu);
  EXPECT_NEAR(nu, 0.188965, 5e-7);
  EXPECT_NEAR(mu, 0.139300, 5e-7);
  EncasingRcRatios(0.5, m, dr, pt, r, (1 - 2 * m) * r, n, false, nu, mu);
  EXPECT_NEAR(nu, 0.209310, 5e-7);
  EXPECT_NEAR(mu, 0.144526, 5e-7);
}

// A box that is not square takes its own width across the bending, in both
// orientations: 400 x 200 in 800 x 800 bends about X over its B of 200 with
// its H of 400 across, and about Y the other way round.
TEST_F(TubeColumnTest, EncasingARectangularBoxTakesItsOwnWidth) {
  const double B = 800, D = 800, dt = 60, As = 8 * 507.0, n = 15;
  for (const auto& [hd, hw] : {std::pair{200.0, 400.0}, std::pair{400.0, 200.0}}) {
    for (double xn : {0.3, 0.45, 0.6, 0.8, 0.95, 1.3}) {
      SCOPED_TRACE(::testing::Message() << "hollow " << hd << " deep, " << hw << " wide, xn " << xn);
      double nu = 0, mu = 0, nuI = 0, muI = 0;
      EncasingRcRatios(xn, (D - hd) / 2 / D, dt / D, As / (B * D), D / B, hw / B, n, true, nu, mu);
      Integrate(xn, B, D, hd, dt, As, n, true, nuI, muI, hw);
      EXPECT_NEAR(nu, nuI, 5e-6);
      EXPECT_NEAR(mu, muI, 5e-6);
    }
  }
  DesignSectionRecord box = EncasedSection(4);
  box.ShapeXH = "400";
  box.ShapeXB = "200";
  TubeSectionDataSet(tubeState, box, KindEncasedTube);
  tubeState.ReducedAllowable = 8;
  const double scale = B * D * 8;
  for (int direction : {1, 2}) {
    // About X the box's B (200) lies along the bending, about Y its H.
    const double hd = direction == 1 ? 200 : 400, hw = direction == 1 ? 400 : 200;
    for (double xn : {0.5, 0.9}) {
      SCOPED_TRACE(::testing::Message() << "direction " << direction << " xn " << xn);
      double nu = 0, mu = 0, nuBefore = 0, muBefore = 0;
      Integrate(xn, B, D, hd, dt, As, n, true, nu, mu, hw);
      Integrate(xn - 0.001, B, D, hd, dt, As, n, true, nuBefore, muBefore, hw);
      const double N = (nu * 0.999 + nuBefore * 0.001) * scale;
      EXPECT_NEAR(EncasingRcMomentAt(tubeState, N, 1, n, direction) / (mu * B * D * D * 8), 1, 2e-5);
    }
  }
}

TEST_F(TubeColumnTest, EncasingMomentIsTakenAtTheFirstDepthThatCarriesTheAxialForce) {
  for (int shape : {4, 3}) {
    SCOPED_TRACE(shape);
    tubeState = {};
    TubeSectionDataSet(tubeState, EncasedSection(shape), KindEncasedTube);
    tubeState.ReducedAllowable = 8;
    const bool box = shape == 4;
    EXPECT_EQ(tubeState.Rectangular, box ? 1 : 0);
    EXPECT_DOUBLE_EQ(tubeState.RcCover, 150);
    EXPECT_DOUBLE_EQ(tubeState.RcBarArea, 8 * 507.0);
    const double scale = 800.0 * 800 * 8;
    for (double xn : {0.3, 0.5, 0.9, 1.2}) {
      SCOPED_TRACE(xn);
      double nu = 0, mu = 0, nuBefore = 0, muBefore = 0;
      Integrate(xn, 800, 800, 500, 60, 8 * 507.0, 15, box, nu, mu);
      Integrate(xn - 0.001, 800, 800, 500, 60, 8 * 507.0, 15, box, nuBefore, muBefore);
      // Just above the force of the step before: the step xn is the first.
      const double N = (nu * 0.999 + nuBefore * 0.001) * scale;
      EXPECT_NEAR(EncasingRcMomentAt(tubeState, N, box ? 1 : 0, 15) / (mu * 800 * 800 * 800 * 8), 1, 2e-5);
    }
    // No depth carries more than the whole section: no capacity.
    EXPECT_EQ(EncasingRcMomentAt(tubeState, 1e12, box ? 1 : 0, 15), 0);
    // No axial share: the first depth whose bars in tension leave no net tension.
    double nu = 0, mu = 0;
    const double M0 = EncasingRcMomentAt(tubeState, 0, box ? 1 : 0, 15);
    int k = 1;
    for (;; ++k) {
      EncasingRcRatios(k / 1000.0, 150.0 / 800, 60.0 / 800, 8 * 507.0 / 640000, 1, 500.0 / 800, 15, box, nu, mu);
      if (nu >= 0) break;
    }
    EXPECT_DOUBLE_EQ(M0, mu * 800 * 800 * 800 * 8);
    EXPECT_GT(k, 100);
  }
}

TEST_F(TubeColumnTest, HalvingFindsTheStepOfTheScan) {
  std::mt19937 random(48);
  std::uniform_real_distribution<double> u(0, 1);
  int differences = 0;
  for (int trial = 0; trial < 10000; ++trial) {
    tubeState = {};
    TubeSectionStateRecord& s = tubeState;
    s.RcB = 400 + 800 * u(random);
    s.RcD = 400 + 800 * u(random);
    // A tube inside the concrete: both of its sides within B and D.
    const double tube = std::min(s.RcB, s.RcD) * (0.3 + 0.65 * u(random));
    s.RcCover = (s.RcD - tube) / 2;
    s.TubeB = s.TubeD = tube;
    s.RcDt = 30 + 60 * u(random);
    s.RcBarArea = 500 + 8000 * u(random);
    s.ReducedAllowable = 2 + 14 * u(random);
    const bool box = u(random) < 0.5;
    const double n = 9 + 6 * u(random);
    const double scale = s.RcB * s.RcD * s.ReducedAllowable;
    const double N = scale * (1.6 * u(random) - 0.3);
    int scanned = 0;
    double nu = 0, mu = 0;
    for (int k = 1; k <= 5000 && scanned == 0; ++k) {
      EncasingRcRatios(k / 1000.0, s.RcCover / s.RcD, s.RcDt / s.RcD, s.RcBarArea / (s.RcB * s.RcD), s.RcD / s.RcB,
                       tube / s.RcB, n, box, nu, mu);
      if (nu * scale >= N) scanned = k;
    }
    const double expected = scanned == 0 ? 0 : mu * s.RcB * s.RcD * s.RcD * s.ReducedAllowable;
    if (EncasingRcMomentAt(tubeState, N, box ? 1 : 0, n) != expected) {
      ++differences;
      ADD_FAILURE() << "encasing B " << s.RcB << " D " << s.RcD << " cover " << s.RcCover << " box " << box
                    << " k " << scanned;
    }

    // The filling, box or circle.
    const double cD = 150 + 500 * u(random), b = box ? 150 + 500 * u(random) : cD, fc = 5 + 20 * u(random);
    s.FillB = b;
    const double Nf = b * cD * fc * u(random);
    int k2 = 0;
    double Nc = 0, M = 0;
    for (int k = 1; k <= 5000 && k2 == 0; ++k) {
      FilledConcreteForces(k / 1000.0, b, cD, fc, box, Nc, M);
      if (Nc >= Nf) k2 = k;
    }
    if (FilledConcreteMomentAt(tubeState, Nf, cD, fc, box ? 1 : 0, 0, 1000) != (k2 == 0 ? 0 : M)) {
      ++differences;
      ADD_FAILURE() << "filling " << box << " k " << k2;
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST_F(TubeColumnTest, FillingMomentAgreesWithTheIntegratedFilling) {
  // Circle 300, fc 10 at half depth: 150 kN and 13.2536 kN m.
  double N = 0, M = 0;
  FilledConcreteForces(0.5, 300, 300, 10, false, N, M);
  EXPECT_NEAR(N, 150000, 0.01);
  EXPECT_NEAR(M, 13.2536e6, 50);
  for (bool box : {true, false}) {
    for (double xn : {0.2, 0.5, 0.8, 1.0, 1.5}) {
      SCOPED_TRACE(::testing::Message() << (box ? "box" : "circle") << " xn " << xn);
      const double b = box ? 250 : 300;
      double Ni = 0, Mi = 0, Nb = 0, Mb = 0;
      IntegrateFilling(xn, b, 300, 10, box, Ni, Mi);
      IntegrateFilling(xn - 0.001, b, 300, 10, box, Nb, Mb);
      tubeState.FillB = b;
      const double moment = FilledConcreteMomentAt(tubeState, 0.999 * Ni + 0.001 * Nb, 300, 10, box ? 1 : 0, 3000, 318);
      EXPECT_NEAR(moment / Mi, 1, 1e-5);
    }
  }
  // A circle exactly at its force of full depth takes the half circle of pi.
  const double atFullDepth =
      FilledConcreteMomentAt(tubeState, Pi * 300 * 300 / 8 * 10 * (1 - 1e-12), 300, 10, 0, 0, 318);
  EXPECT_NEAR(atFullDepth, std::pow(300.0, 3) * Pi / 64 * 10, 1e-3);
}

TEST_F(TubeColumnTest, SlenderFilledBoxBucklesAndLosesMoment) {
  DesignSectionRecord r;
  r.ShapeX = 4;
  r.ShapeXH = r.ShapeXB = "300";
  r.ShapeXT1 = r.ShapeXT2 = "9";
  r.ConcreteFc = "36";
  r.DirectA = "10476";
  r.SecondMomentX = "147994452";  // (300^4 - 282^4) / 12
  TubeSectionDataSet(tubeState, r, KindFilledTube);
  TubeCombinationSet(tubeState, 1, 5000);
  TubeSharingPoints points;
  FilledAxialSharePoints(tubeState, 1e7, 1, 5000, points);
  const TubeSectionStateRecord& s = tubeState;
  EXPECT_NEAR(s.FillBucklingC, 0.78832, 5e-6);
  EXPECT_NEAR(s.FillSlenderness, 61.42, 0.005);
  EXPECT_NEAR(s.FillDesignStrength, 30.60, 1e-9);
  EXPECT_NEAR(s.FillUltimateStrain, 0.0021873, 5e-8);
  EXPECT_NEAR(s.FillLambda1, 0.91436, 5e-6);
  EXPECT_NEAR(s.FillCriticalStress, 26.569, 5e-4);
  EXPECT_NEAR(s.FillCriticalForce, 2112.9e3, 50);
  EXPECT_NEAR(s.FillAxialCapacity, 704.3e3, 50);
  EXPECT_NEAR(s.ConcreteYoung, 26820, 0.5);
  EXPECT_NEAR(s.EulerLoad, 13093e3, 500);
  EXPECT_NEAR(s.FillBeta, 0.7610, 1e-9);
  EXPECT_NEAR(s.FillMomentMax, 85.78e6, 5e3);
  EXPECT_NEAR(s.FillMomentReduced, 40.87e6, 5e3);
  // The points run from the capacity down to 0 when N is larger.
  EXPECT_DOUBLE_EQ(points.FillAxial[0], s.FillAxialCapacity);
  EXPECT_EQ(points.FillAxial[50], 0);
  // The moment under half the buckling force: 4 r (1 - r) cMm with r = nu N / 0.9 cNcr.
  const double N = 0.9 * s.FillCriticalForce / 3 / 2;
  EXPECT_NEAR(FilledConcreteMomentAt(tubeState, N, s.FillD, s.ConcreteAllowable, 1, 5000, 300),
              4 * (1.0 / 6) * (1 - 0.5) * s.FillMomentReduced, 1e-6 * s.FillMomentReduced);
  // At the buckling force: none.
  EXPECT_EQ(
      FilledConcreteMomentAt(tubeState, 0.9 * s.FillCriticalForce / 3, s.FillD, s.ConcreteAllowable, 1, 5000, 300), 0);
}

TEST_F(TubeColumnTest, SlendernessTwelveIsNotSlender) {
  DesignSectionRecord r;
  r.ShapeX = 3;
  r.ShapeXH = "300";
  r.ShapeXB = r.ShapeXT1 = r.ShapeXT2 = "10";
  r.ConcreteFc = "24";
  r.RcWidth = r.RcDepth = "500";
  TubeSectionDataSet(tubeState, r, KindFilledEncasedTube);
  TubeCombinationSet(tubeState, 1, 3600);
  EXPECT_FALSE(TubeSlender(tubeState, 3600));
  EXPECT_TRUE(TubeSlender(tubeState, 3600.001));
  TubeSharingPoints points;
  FilledEncasedAxialSharePoints(tubeState, 100, 3600, points);
  EXPECT_NEAR(tubeState.FillAxialCapacity, Pi * 140 * 140 * 8, 1e-6);
  FilledEncasedAxialSharePoints(tubeState, 100, 3600.001, points);
  EXPECT_EQ(tubeState.FillAxialCapacity, 0);
  // The RC points do not depend on N; a tension force empties them.
  EXPECT_DOUBLE_EQ(points.RcAxial[0], tubeState.RcAxialCapacity);
  EXPECT_DOUBLE_EQ(points.RcAxial[25], tubeState.RcAxialCapacity / 2);
  FilledEncasedAxialSharePoints(tubeState, -100, 3600, points);
  for (double v : points.RcAxial) EXPECT_EQ(v, 0);
}

// The box tube 300 x 300 x 9 of SS400 (F 235): A 10476, Z 986 630, AW 5400,
// i 118.86, Lambda 119.79.
TubeSteelData BoxSteel(double lkX, double lkY) {
  TubeSteelData d;
  d.Fl = 156.67;
  d.Fs = 235;
  d.Fw = 135.68;
  d.A = 10476;
  d.ZX = d.ZY = 986630;
  d.AWX = d.AWY = 5400;
  d.iX = d.iY = 118.86;
  d.Lambda = 119.79;
  d.lkX = lkX;
  d.lkY = lkY;
  return d;
}

TEST_F(TubeColumnTest, SteelCheckOfTheTube) {
  // lk 4000: lambda 33.65, rho 0.07892, fc = (1 - 0.03157) / (1.5 + 0.05261) x 235 = 146.58.
  const double fc = (1 - 0.4 * std::pow(4000 / 118.86 / 119.79, 2)) /
                    (1.5 + 2 * std::pow(4000 / 118.86 / 119.79, 2) / 3) * 235;
  struct Case {
    const char* name;
    int term;
    double lkX, lkY, Ns, Msx, Msy, Qsx, Qsy, phi, RM, RS;
  } cases[] = {
      // 500 kN and 60 kN m long-term: 500e3 / (10476 fc) + 60e6 / (Z 156.67).
      {"long-term", 1, 4000, 4000, 500e3, 60e6, 0, 0, 0, 1, 500e3 / (10476 * fc) + 60e6 / (986630 * 156.67),
       (60e6 / 986630 + 500e3 / 10476) / 156.67},
      // Short-term: 1.5 fc and F; the shear adds to the combined stress.
      {"short-term", 2, 4000, 4000, 500e3, 60e6, 20e6, 100e3, 0, 1,
       500e3 / (10476 * 1.5 * fc) + 80e6 / (986630 * 235.0),
       std::sqrt(std::pow(80e6 / 986630 + 500e3 / 10476, 2) + 3 * std::pow(100e3 / 5400, 2)) / 235},
      // Tension is checked against the bending allowable.
      {"tension", 1, 4000, 4000, -500e3, 0, 0, 0, 0, 1, 500e3 / (10476 * 156.67), 500e3 / 10476 / 156.67},
      // A buckling filling reduces the bending allowable.
      {"reduced bending", 1, 4000, 4000, 0, 60e6, 0, 0, 0, 0.5, 60e6 / (986630 * 156.67 * 0.5),
       60e6 / 986630 / (156.67 * 0.5)},
      // Past the Euler load no moment is carried.
      {"no bending left", 1, 4000, 4000, 0, 60e6, 0, 0, 0, -0.2, RatioNotANumber, RatioNotANumber},
      {"horizontal alone", 0, 4000, 4000, 500e3, 60e6, 0, 0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TubeSteelResult r = TubeSteelCheck(c.term, BoxSteel(c.lkX, c.lkY), {c.Ns, c.Msx, c.Msy, c.Qsx, c.Qsy}, c.phi);
    EXPECT_NEAR(r.RM, c.RM, 1e-9);
    EXPECT_NEAR(r.RS, c.RS, 1e-9);
    if (c.term != 0) {
      EXPECT_NEAR(r.fc, fc, 1e-9);
      EXPECT_NEAR(r.fcShort, 1.5 * fc, 1e-9);
    }
  }
}

TEST_F(TubeColumnTest, EachDirectionBucklesOverItsOwnLength) {
  // Y much longer: beyond Lambda, fc = 18 F / (65 rho).
  TubeSteelResult r = TubeSteelCheck(1, BoxSteel(3000, 16000), {100e3, 0, 0, 0, 0}, 1);
  const double rho = std::pow(16000 / 118.86 / 119.79, 2);
  EXPECT_NEAR(r.fc, 18 * 235 / (65 * rho), 1e-9);
  EXPECT_EQ(r.governingLength, 16000);
  EXPECT_EQ(TubeSteelCheck(1, BoxSteel(5000, 3000), {100e3, 0, 0, 0, 0}, 1).governingLength, 5000);
  // Both radii missing: the long-term allowable F / 1.5, no buckling.
  TubeSteelData none = BoxSteel(5000, 5000);
  none.iX = none.iY = 0;
  EXPECT_DOUBLE_EQ(TubeSteelCheck(1, none, {100e3, 0, 0, 0, 0}, 1).fc, 156.67);
  // One radius missing fails the check rather than passing it.
  TubeSteelData one = BoxSteel(5000, 5000);
  one.iY = 0;
  EXPECT_EQ(TubeSteelCheck(1, one, {100e3, 0, 0, 0, 0}, 1).RM, RatioNotANumber);
  // So does a moment on a tube without section moduli.
  TubeSteelData noZ = BoxSteel(5000, 5000);
  noZ.ZX = noZ.ZY = 0;
  EXPECT_EQ(TubeSteelCheck(1, noZ, {0, 10e6, 0, 0, 0}, 1).RM, RatioNotANumber);
}

// Searches of one position and combination with the encased box section of
// 800 x 800 (Fc 24, sp = 10476 / 640000) around the 300 x 300 x 9 tube.
class TubeSearchTest : public TubeColumnTest {
 protected:
  void SetUp() override {
    TubeColumnTest::SetUp();
    WorkDesignSections.assign(2, DesignSectionRecord{});
    DesignSectionRecord& r = WorkDesignSections[1];
    r = EncasedSection(4);
    r.ShapeXH = r.ShapeXB = "300";
    r.ShapeXT1 = r.ShapeXT2 = "9";
    r.DirectA = "10476";
    r.ConcreteKind = 1;
    r.ShearBarGrade = 4;
    r.ShearBarDiameter = 10;
    r.ShearBarCountX = r.ShearBarCountY = 2;
    r.ShearBarPitch = "100";
    r.BPrimeX = r.BPrimeY = "500";
    r.RcShape = 1;
    TubeSectionDataSet(tubeState, r, KindEncasedTube);
  }
  // The context of row 1 as the sections and conditions stand at the search.
  static TubeShearContext Context() {
    TubeShearContext context = TubeShearContextOf(1, {0, 1, 0, 0, 0, 1}, ColumnCheckControl(DesignControl));
    context.clearHeight = {0, 3000, 3000};
    return context;
  }
  TubeSearchResult Search(int term, int c, const TubeSearchInput& in, int kind = 61) {
    TubeCombinationSet(tubeState, term, 4000);
    return TubeSharingSearch(tubeState, DesignKindOf(kind), term, c, in, BoxSteel(4000, 4000), Context(),
                             DesignPositionResults[2][static_cast<std::size_t>(c)][1]);
  }
};

TEST_F(TubeSearchTest, TensionLeavesTheWholeAxialForceToTheTube) {
  TubeSearchInput in;
  in.N = -300e3;
  in.MX = 2000e6;
  const TubeSearchResult r = Search(1, CombinationL, in);
  ASSERT_TRUE(r.kept);
  EXPECT_EQ(r.rcN, 0);
  EXPECT_DOUBLE_EQ(r.steelN, -300e3);
  // The concrete still takes its moment at no axial force.
  EXPECT_GT(r.rcMX, 0);
  EXPECT_DOUBLE_EQ(r.rcMX, EncasingRcMomentAt(tubeState, 0, 1, 15));
  EXPECT_DOUBLE_EQ(r.steelMX, 2000e6 - r.rcMX);
}

TEST_F(TubeSearchTest, EqualMomentsShareAboutXAndMomentsAboutYAboutY) {
  TubeSearchInput in;
  in.N = 1000e3;
  in.MX = in.MY = 150e6;
  TubeSearchResult r = Search(1, CombinationL, in);
  EXPECT_GT(r.rcMX, 0);
  EXPECT_EQ(r.rcMY, 0);
  EXPECT_DOUBLE_EQ(r.steelMY, 150e6);
  in.MY = 150e6 + 1;
  r = Search(1, CombinationL, in);
  EXPECT_EQ(r.rcMX, 0);
  EXPECT_GT(r.rcMY, 0);
  EXPECT_DOUBLE_EQ(r.steelMX, 150e6);
}

TEST_F(TubeSearchTest, AnEqualRatioKeepsTheEarlierPoint) {
  // The horizontal load alone is not checked: every point gives 0, the first stays.
  TubeSearchInput in;
  in.N = 500e3;
  in.MX = 100e6;
  const TubeSearchResult r = Search(0, CombinationX, in);
  ASSERT_TRUE(r.kept);
  EXPECT_EQ(r.best, 0);
  EXPECT_DOUBLE_EQ(r.rcN, tubeState.RcAxialCapacity);
}

TEST_F(TubeSearchTest, AnRcShearFailureReducesTheRcMomentAtMostNineTimes) {
  // No concrete beside the tube carries shear, only the tube's 7.5 sA: a
  // long-term shear of 3000 kN fails the RC part at every point.
  WorkDesignSections[1].BPrimeX = WorkDesignSections[1].BPrimeY = "0";
  TubeCombinationSet(tubeState, 1, 4000);
  TubeSearchInput in;
  // The RC part's capacity: the first point leaves the tube no axial force.
  in.N = tubeState.RcArea * tubeState.ReducedAllowable;
  in.MX = 100e6;
  in.QY = in.DQY = 3000e3;
  const TubeSearchResult r = Search(1, CombinationL, in);
  ASSERT_TRUE(r.kept);
  EXPECT_EQ(r.adjustments, 9);
  EXPECT_GT(r.RcShear, 1);
  EXPECT_LT(r.RM, 0.99);
}

TEST_F(TubeSearchTest, ShortTermSharesTheShearByTheMoments) {
  DesignControl.DesignMethod = 1;
  TubeSearchInput in;
  in.N = 1000e3;
  in.MX = 400e6;
  in.QY = 200e3;
  in.DQY = 300e3;
  const TubeSearchResult r = Search(2, CombinationXPlus, in);
  ASSERT_TRUE(r.kept);
  // The tube's shear is in the ratio of its moment; the RC part's design
  // shear replaces its share.
  EXPECT_NEAR(r.steelQY, 200e3 * r.steelMX / 400e6, 1e-6);
  EXPECT_NEAR(r.rcQY, r.designShear * 1000, 1e-6);
  EXPECT_DOUBLE_EQ(r.rcMX + r.steelMX, 400e6);
  const DesignPositionResult& slot2 = DesignPositionResults[2][CombinationXPlus][1];
  EXPECT_DOUBLE_EQ(slot2.ShearCheckRatio, r.RcShear);
  // The kept point's design shear over the allowable of the given hoops
  // (2-D10 @100 across b' 500: pw 0.285 %; Fc 24 short-term fs 1.095, wft 295).
  const double pw = 2 * 71.3 / (500 * 100.0);
  const double QA = (1.095 + 0.5 * 295 * pw) * 0.75 * 800 * 500;
  EXPECT_NEAR(slot2.ShearCheckRatio, std::max(r.designShear * 1000 / QA, 0.001 / pw), 1e-9);
}

TEST_F(TubeSearchTest, DesignModeFormsNoShortTermPitchRatio) {
  TubeSearchInput in;
  in.N = 1000e3;
  in.MX = 400e6;
  in.QY = in.DQY = 300e3;
  WorkDesignSections[1].ShearBarPitch = "";
  DesignControl.DesignMethod = 0;
  TubeSearchResult r = Search(2, CombinationXPlus, in);
  EXPECT_EQ(r.RcShear, 0);
  EXPECT_GT(DesignPositionResults[2][CombinationXPlus][1].ResultCount4, 0);
  // A check without a pitch fails.
  DesignControl.DesignMethod = 1;
  r = Search(2, CombinationXPlus, in);
  EXPECT_EQ(r.RcShear, RatioNotANumber);
}

TEST_F(TubeSearchTest, SlenderFilledTubeInTensionKeepsTheTensionInTheTube) {
  DesignSectionRecord r;
  r.ShapeX = 4;
  r.ShapeXH = r.ShapeXB = "300";
  r.ShapeXT1 = r.ShapeXT2 = "9";
  r.ConcreteFc = "36";
  r.DirectA = "10476";
  r.SecondMomentX = "147994452";
  tubeState = {};
  TubeSectionDataSet(tubeState, r, KindFilledTube);
  TubeCombinationSet(tubeState, 1, 5000);
  TubeSearchInput in;
  in.N = -400e3;
  in.MX = 20e6;
  const TubeSearchResult k = TubeSharingSearch(tubeState, KindFilledTube, 1, CombinationL, in, BoxSteel(5000, 5000),
                                               Context(), DesignPositionResults[2][CombinationL][1]);
  EXPECT_DOUBLE_EQ(k.steelN, -400e3);
  EXPECT_EQ(k.fillN, 0);
  EXPECT_DOUBLE_EQ(k.steelMX, 20e6);
  EXPECT_NEAR(k.RM, 400e3 / (10476 * 156.67) + 20e6 / (986630 * 156.67), 1e-9);
}

TEST_F(TubeColumnTest, ResultStoreRaisesTheRecordsMaximaOnly) {
  model::ModelHeader.FrameMemberCount = 1;
  model::FrameMemberRecord& m = model::FrameMemberTable[1];
  m.MemberNo = 7;
  model::MemberIndexByNumber[7] = 1;
  m.CheckRatios.Max.M = model::CheckRatio::Of(0.9);  // from its steel column positions
  m.CheckRatios.Cases[model::MemberCheckRatios::Long].M = model::CheckRatio::Of(0.9);
  m.MemberPwMax = 0.1;
  DesignPositionResults = {};
  DesignPositionResults[1][CombinationL][1].BendingCheckRatio = 0.5;
  DesignPositionResults[2][CombinationXPlus][1].ShearCheckRatio = 0.3;
  DesignPositionResults[2][CombinationXPlus][1].ResultValue11 = 0.25;
  const std::array<int32_t, 6> rows{0, 2, 0, 0, 0, 0};
  RankingList ranking(3);
  RatioBandCounts bands{};
  ForceTable none{};
  TubeMemberResultStore(1, 7, none, none, none, 2, ranking, bands, 2, rows);
  EXPECT_FLOAT_EQ(m.CheckRatios.Max.M.Written(), 0.9f);
  EXPECT_FLOAT_EQ(m.CheckRatios.Cases[model::MemberCheckRatios::Long].M.Written(), 0.9f);
  EXPECT_FLOAT_EQ(m.CheckRatios.Max.Q.Written(), 0.3f);
  EXPECT_DOUBLE_EQ(m.MemberPwMax, 0.25);
  EXPECT_EQ(bands[5], 1);
  EXPECT_EQ(ranking[1].MemberNo, 7);
  EXPECT_DOUBLE_EQ(ranking[1].Key, 0.5);
}

}  // namespace
}  // namespace zelk::design

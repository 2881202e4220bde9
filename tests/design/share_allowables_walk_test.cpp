// Every share a column splits into, held to every allowable it has, about
// each axis with the section of that axis, and every input it cannot do
// without (kN, m; sections in mm, N/mm2). The inventory this file walks:
//
//   kind                 share            allowables              axes / own section       blank inputs
//   RC column, rectangle concrete         fc                      X: B x D, bars of X      -
//                        tension bars     ft                      Y: D x B, bars of Y
//                        compression bars fcb (n sigma at dc)
//   RC column, circle    concrete         fc                      one
//                        tension bars     ft
//                        compression bars fcb
//   SRC column           steel            F (its sA, Z of axis)   X, Y: depth, Z, sAc      sAc of the axis when
//                        RC share         as the RC column, with                           the steel has no shape
//                                         fc' = (1 - 15 sAc / (B D)) fc
//   61 encased tube      tube             fc, fb (its Z of axis)  X, Y: casing depth,      -
//                        casing           fc' (concrete), ft      cover and bars of the
//                                         (tension bars)          governing axis
//   62 filled encased    tube, casing as 61, filling fc           as 61
//   63 filled tube       tube             fc, fb                  X, Y: filling depth and
//                        filling          fc                      width of the axis
//
// (Beams and the steel members are walked where their own checks are.)
// The properties: the ratio the program gives never reads below the ratio
// of an elastic section written here (plane strains, concrete without
// tension, bars at n times the concrete strain at their level, each stress
// over its own allowable); a section turned by 90 degrees under the moment
// about its other axis reads the ratio of the original; a needed input left
// blank gives "not checked" naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/LoadedChecks.h"
#include "design/ColumnShearFixture.h"
#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/MemberEndForces.h"
#include "design/SteelSectionFixture.h"
#include "design/members/RcBeam.h"
#include "design/members/RcColumn.h"
#include "design/members/SrcColumn.h"
#include "design/members/TubeColumn.h"
#include "model/DesignTables.h"
#include "model/UnitSystem.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

constexpr double Pi = 3.14159265358979323846;

// ------------------------------------------------------- the elastic section

// A section of depth D (u from the compression face down) of width w(u),
// with bar layers (depth, area). Under face strains (top, bottom) the
// concrete carries E times the strain where it is compressed, the bars n E
// times theirs.
struct Layer {
  double depth, area;
};
struct ElasticSection {
  double D;
  std::function<double(double)> width;
  std::vector<Layer> bars;
};

struct Stress3 {
  double concrete, tension, compression;  // each over its allowable
  double Governing() const { return std::max({concrete, tension, compression}); }
};

// The stress ratios of the section carrying N (compression positive) and
// M >= 0 (N, N mm): the plane of strains is turned by its angle phi, the
// face strains being (cos phi, sin phi), until the resultant points along
// (N, M / D), then scaled to it.
Stress3 RatiosOf(const ElasticSection& s, double N, double M, double n, double fc, double ft, double fcb) {
  const auto strain = [&](double top, double bottom, double u) { return top + (bottom - top) * u / s.D; };
  const auto resultant = [&](double phi, double& RN, double& RM) {
    const double top = std::cos(phi), bottom = std::sin(phi);
    RN = RM = 0;
    const int strips = 400;
    for (int i = 0; i < strips; ++i) {
      const double u = (i + 0.5) * s.D / strips;
      const double f = s.width(u) * s.D / strips * std::max(strain(top, bottom, u), 0.0);
      RN += f;
      RM += f * (s.D / 2 - u);
    }
    for (const Layer& b : s.bars) {
      const double f = b.area * n * strain(top, bottom, b.depth);
      RN += f;
      RM += f * (s.D / 2 - b.depth);
    }
  };
  const double target = std::atan2(M / s.D, N);
  const auto angle = [&](double phi) {
    double RN = 0, RM = 0;
    resultant(phi, RN, RM);
    return RN == 0 && RM == 0 ? Pi : std::atan2(RM / s.D, RN);
  };
  double lo = -0.75 * Pi, hi = 0.25 * Pi;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (angle(mid) > target ? lo : hi) = mid;
  }
  const double phi = (lo + hi) / 2;
  double RN = 0, RM = 0;
  resultant(phi, RN, RM);
  if (std::fabs(std::remainder(std::atan2(RM / s.D, RN) - target, 2 * Pi)) > 1e-6)
    return {HUGE_VAL, HUGE_VAL, HUGE_VAL};
  const double k = std::hypot(N, M / s.D) / std::hypot(RN, RM / s.D);
  const double top = k * std::cos(phi), bottom = k * std::sin(phi);
  Stress3 r{std::max(top, 0.0) / fc, 0, 0};
  for (const Layer& b : s.bars) {
    const double e = strain(top, bottom, b.depth);
    r.tension = std::max(r.tension, n * std::max(-e, 0.0) / ft);
    r.compression = std::max(r.compression, n * std::max(e, 0.0) / fcb);
  }
  return r;
}

// The least bar area (a face of a rectangle, all of a circle) whose three
// stresses stay within their allowables, by bisection up to `most`.
double LeastArea(const std::function<ElasticSection(double)>& section, double N, double M, double n, double fc,
                 double ft, double fcb, double most) {
  const auto enough = [&](double A) { return RatiosOf(section(A), N, M, n, fc, ft, fcb).Governing() <= 1; };
  if (enough(0)) return 0;
  if (!enough(most)) return HUGE_VAL;
  double lo = 0, hi = most;
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2;
    (enough(mid) ? hi : lo) = mid;
  }
  return hi;
}

ElasticSection RectangleSection(double B, double D, double dt, double At) {
  return {D, [B](double) { return B; }, {{dt, At}, {D - dt, At}}};
}
ElasticSection CircleSection(double diameter, double dt, double As) {
  const double R = diameter / 2, rs = R - dt;
  ElasticSection s{diameter, [R](double u) { return 2 * std::sqrt(std::max(R * R - (R - u) * (R - u), 0.0)); }, {}};
  const int bars = 72;
  for (int i = 0; i < bars; ++i) s.bars.push_back({R - rs * std::cos((i + 0.5) * 2 * Pi / bars), As / bars});
  return s;
}

std::string Text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

class ShareAllowablesWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignControl.DesignMethod = 1;
    DesignSectionCapacity = 3;
    WorkDesignSections.assign(4, DesignSectionRecord{});
    DesignPositionResults = {};
  }
  void TearDown() override {
    WorkDesignSections.clear();
    DesignSectionCapacity = 0;
    DesignControlDefaultsSet();
    DesignPositionResults = {};
    model::ResultForceToNewton = model::CoordToMm = 0;
  }
};

// ------------------------------------------------------------- RC columns

struct RcColumnCase {
  int shape;  // 1 rectangle B x D, 2 circle of diameter B
  double B, D, dt, Fc;
  int grade, diameter, bars;  // per face (rectangle), in all (circle)
  int term;
  double N, M;
};

DesignSectionRecord RcColumnRow(const RcColumnCase& k) {
  DesignSectionRecord r{};
  r.Symbol = "C1";
  r.MemberKind = KindRcColumn;
  r.RcShape = k.shape;
  r.ConcreteKind = 1;
  r.ConcreteFc = Text(k.Fc);
  r.RcWidth = Text(k.B);
  r.RcDepth = k.shape == 1 ? Text(k.D) : "";
  r.RcDt = Text(k.dt);
  r.MainBarGrade = k.grade;
  r.MainBarDiameter = k.diameter;
  r.MainBarCount1 = r.MainBarCount2 = k.bars;
  r.ShearBarGrade = 4;
  r.ShearBarDiameter = 10;
  r.ShearBarCountX = r.ShearBarCountY = 2;
  return r;
}

// The program's ratio (check mode, bending about X) and the elastic
// section's: least area over the area given.
struct TwoRatios {
  double program, section;
};
TwoRatios RcColumnRatios(const RcColumnCase& k) {
  WorkDesignSections[1] = RcColumnRow(k);
  DesignPositionResults = {};
  RcColumnBendingRun({1, k.term, CombinationXPlus, 1, 1}, k.N, k.M);
  const DesignPositionResult& r = DesignPositionResults[1][CombinationXPlus][1];
  const RcAllowables a = RcAllowablesOf(RcMaterialsOf(WorkDesignSections[1]), k.term);
  const double n = a.n, fcb = BarCompressionAllowableGet(k.grade, k.term);
  const auto section = [&](double A) {
    return k.shape == 1 ? RectangleSection(k.B, k.D, k.dt, A) : CircleSection(k.B, k.dt, A);
  };
  const double gross = k.shape == 1 ? k.B * k.D : Pi * k.B * k.B / 4;
  const double least = LeastArea(section, k.N * 1e3, k.M * 1e6, n, a.fc, a.ft, fcb, gross);
  const double program = r.ResultFlag != 0 || r.Bending().NotChecked() ? HUGE_VAL : r.BendingCheckRatio;
  return {program, least / (k.bars * a.a1)};
}

// The compression bars are held to their allowable: where n fc passes it,
// a concentric force the concrete alone would carry needs bars (hand
// values: 9,000 kN over the section at sigma = fcb / n).
TEST_F(ShareAllowablesWalk, CompressionBarsOfTheRcColumnByHand) {
  struct Case {
    const char* what;
    RcColumnCase k;
    double hand;
  };
  const double D22 = 387, R22 = 380.1;
  const Case cases[] = {
      // fc 40, n 9: sigma = 235 / 9, 9e6 / sigma - 250,000 over 2 n, a face of four.
      {"500 x 500, Fc 60, SDR235", {1, 500, 500, 100, 60, 3, 22, 4, 2, 9000, 0},
       (9e6 / (235.0 / 9) - 250000) / 18 / (4 * D22)},
      // fc 32, n 11: sigma = 295 / 11.
      {"600 x 500, Fc 48, SR295", {1, 600, 500, 100, 48, 2, 22, 4, 2, 9000, 0},
       (9e6 / (295.0 / 11) - 300000) / 22 / (4 * R22)},
      // A circle of 600 (n 9): sigma = 235 / 9 over the whole area.
      {"circle of 600, Fc 60, SDR235", {2, 600, 0, 100, 60, 3, 22, 16, 2, 9000, 0},
       (9e6 / (235.0 / 9) - Pi * 90000) / 9 / (16 * D22)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TwoRatios r = RcColumnRatios(c.k);
    EXPECT_NEAR(r.program, c.hand, 2e-3 * c.hand);
    EXPECT_NEAR(r.section, c.hand, 5e-3 * c.hand);
  }
}

// The RC column over strengths, bar grades, forces and both outlines: its
// ratio never reads more than 1 % below the elastic section's with all
// three stresses held (nor far above it).
TEST_F(ShareAllowablesWalk, RcColumnNeverReadsBelowTheElasticSection) {
  int bound = 0, walked = 0;
  for (int shape : {1, 2})
    for (double Fc : {24.0, 36.0, 48.0, 60.0})
      for (int grade : {1, 2, 4, 5})
        for (int term : {1, 2})
          for (double N : {2000.0, 6000.0})
            for (double M : {0.0, 150.0}) {
              const RcColumnCase k{shape, 600, 500, 80, Fc, grade, 22, shape == 1 ? 4 : 12, term, N, M};
              const TwoRatios r = RcColumnRatios(k);
              const std::string what = std::string(shape == 1 ? "rectangle" : "circle") + " Fc " + Text(Fc) +
                                       " grade " + Text(grade) + " term " + Text(term) + " N " + Text(N) + " M " +
                                       Text(M);
              ++walked;
              // A check not made (bars beyond the design's limit) fails, as it must.
              if (r.section == HUGE_VAL || r.program == HUGE_VAL) {
                EXPECT_GT(std::min(r.program, r.section), 1) << what;
                continue;
              }
              const RcAllowables a = RcAllowablesOf(RcMaterialsOf(WorkDesignSections[1]), term);
              if (a.n * a.fc > BarCompressionAllowableGet(grade, term) && r.section > 0) ++bound;
              EXPECT_GE(r.program, r.section * 0.99 - 1e-3) << what;
              EXPECT_LE(r.program, r.section * 1.03 + 0.02) << what;
            }
  EXPECT_GT(bound, 10) << "the grid must reach where the compression bars bind (" << walked << " walked)";
}

// ------------------------------------------------------ encased steel tubes

// A casing B x D (the tube a centred box of side `tube`), bars per face
// about X and about Y, SD345 D25, Fc 24, dt 60, with the 300 x 300 x 9 box
// tube (A 10,476) unless told.
DesignSectionRecord CasingRow(double B, double D, int barsX, int barsY, double tube = 300) {
  DesignSectionRecord r{};
  r.Symbol = "CT1";
  r.MemberKind = KindEncasedTube;
  r.RcShape = 1;
  r.RcWidth = Text(B);
  r.RcDepth = Text(D);
  r.RcDt = "60";
  r.ConcreteKind = 1;
  r.ConcreteFc = "24";
  r.MainBarGrade = 5;
  r.MainBarDiameter = 25;
  r.MainBarCount1 = barsX;
  r.MainBarCount2 = barsY;
  r.ShearBarGrade = 4;
  r.ShearBarDiameter = 13;
  r.ShearBarCountX = r.ShearBarCountY = 2;
  r.ShearBarPitch = "100";
  r.BPrimeX = Text(B - tube);
  r.BPrimeY = Text(D - tube);
  r.ShapeX = 4;
  r.ShapeXH = r.ShapeXB = Text(tube);
  r.ShapeXT1 = r.ShapeXT2 = "9";
  r.DirectA = "10476";
  r.SecondMomentX = "147994452";
  return r;
}

// The moment the casing carries at axial force N about the direction whose
// depth is D (its width B, the hollow `tube` wide, bars At on each face at
// dt): the largest M whose three stresses stay within fc', ft and fcb.
double CasingCapacity(double B, double D, double tube, double dt, double At, double n, double fc, double ft,
                      double fcb, double N) {
  const double cover = (D - tube) / 2;
  const ElasticSection s{D, [=](double u) { return u > cover && u < D - cover ? B - tube : B; },
                         {{dt, At}, {D - dt, At}}};
  double lo = 0, hi = 1e12;
  if (RatiosOf(s, N, 1, n, fc, ft, fcb).Governing() > 1) return 0;
  for (int i = 0; i < 80; ++i) {
    const double mid = (lo + hi) / 2;
    (RatiosOf(s, N, mid, n, fc, ft, fcb).Governing() <= 1 ? lo : hi) = mid;
  }
  return lo;
}

// The casing's moment at its axial share is held to its concrete and to
// its bars, about each axis with that axis's depth, cover and bars: never
// above what the elastic section carries at that force (nor far below).
// 800 x 800 with 3 D25 a face at 82 kN long-term carries about 249 kN m
// (the concrete alone would allow some 404, its bars then at 362 for 215).
TEST_F(ShareAllowablesWalk, CasingMomentIsHeldToItsConcreteAndItsBars) {
  struct Casing {
    double B, D;
    int barsX, barsY;
  };
  const Casing casings[] = {{800, 800, 3, 3}, {600, 1000, 8, 2}, {1000, 600, 2, 8}, {700, 900, 5, 5}};
  int seen = 0;
  for (const Casing& g : casings)
    for (int term : {1, 2})
      for (int direction : {1, 2})
        for (double N : {0.0, 82.0, 800.0, 3000.0}) {
          TubeSectionStateRecord tubeState;
          const DesignSectionRecord row = CasingRow(g.B, g.D, g.barsX, g.barsY);
          TubeSectionDataSet(tubeState, row, KindEncasedTube);
          TubeCombinationSet(tubeState, term, 4000);
          const TubeSectionStateRecord& st = tubeState;
          const double program = EncasingRcMomentAt(tubeState, N * 1e3, 1, 15, direction);
          const bool y = direction == 2;
          const double width = y ? g.D : g.B, depth = y ? g.B : g.D;
          const double At = (y ? g.barsY : g.barsX) * 507.0;
          const double capacity = CasingCapacity(width, depth, 300, 60, At, 15, st.ReducedAllowable,
                                                 BarAllowableStressGet(5, 25, term, 1),
                                                 BarCompressionAllowableGet(5, term), N * 1e3);
          const std::string what = Text(g.B) + " x " + Text(g.D) + " term " + Text(term) + " direction " +
                                   Text(direction) + " N " + Text(N);
          if (capacity == 0) {
            EXPECT_EQ(program, 0) << what;
            continue;
          }
          ++seen;
          EXPECT_LE(program, capacity * 1.01) << what;
          EXPECT_GE(program, capacity * 0.97) << what;
        }
  EXPECT_GT(seen, 40);
  TubeSectionStateRecord tubeState;
  TubeSectionDataSet(tubeState, CasingRow(800, 800, 3, 3), KindEncasedTube);
  TubeCombinationSet(tubeState, 1, 4000);
  EXPECT_NEAR(EncasingRcMomentAt(tubeState, 82e3, 1, 15, 1) / 1e6, 249, 3);
}

// A tube column turned by 90 degrees under the moment about its other axis
// is the same column: every kind reads the same ratios and shares.
struct TubeTurn {
  const char* what;
  int kind;
  DesignSectionRecord section, turned;
  TubeSteelData steel, turnedSteel;
};

TubeSteelData SquareBoxSteel() {
  TubeSteelData d;
  d.Fl = 156.67;
  d.Fs = 235;
  d.Fw = 135.68;
  d.A = 10476;
  d.ZX = d.ZY = 986630;
  d.AWX = d.AWY = 5400;
  d.iX = d.iY = 118.86;
  d.Lambda = 119.79;
  d.lkX = d.lkY = 20000;
  return d;
}

TubeSteelData Turned(TubeSteelData d) {
  std::swap(d.ZX, d.ZY);
  std::swap(d.AWX, d.AWY);
  std::swap(d.iX, d.iY);
  std::swap(d.lkX, d.lkY);
  return d;
}

TEST_F(ShareAllowablesWalk, ATurnedTubeColumnReadsTheSameRatios) {
  std::vector<TubeTurn> turns;
  turns.push_back({"encased, 600 x 1000", 61, CasingRow(600, 1000, 8, 2), CasingRow(1000, 600, 2, 8),
                   SquareBoxSteel(), SquareBoxSteel()});
  turns.push_back({"filled and encased, 600 x 1000", 62, CasingRow(600, 1000, 8, 2), CasingRow(1000, 600, 2, 8),
                   SquareBoxSteel(), SquareBoxSteel()});
  // A filled box 500 (H) x 250 (B) x 12: A 17,424; ZX = IX / (B / 2) with
  // IX = (250^3 500 - 226^3 476) / 12, ZY with H.
  {
    DesignSectionRecord box{};
    box.Symbol = "CT2";
    box.MemberKind = KindFilledTube;
    box.ConcreteKind = 1;
    box.ConcreteFc = "24";
    box.ShapeX = 4;
    box.ShapeXH = "500";
    box.ShapeXB = "250";
    box.ShapeXT1 = box.ShapeXT2 = "12";
    box.DirectA = "17424";
    DesignSectionRecord turned = box;
    turned.ShapeXH = "250";
    turned.ShapeXB = "500";
    TubeSteelData steel;
    steel.Fl = 156.67;
    steel.Fs = 235;
    steel.Fw = 135.68;
    steel.A = 17424;
    const double IX = (std::pow(250.0, 3) * 500 - std::pow(226.0, 3) * 476) / 12;
    const double IY = (std::pow(500.0, 3) * 250 - std::pow(476.0, 3) * 226) / 12;
    steel.ZX = IX / 125;
    steel.ZY = IY / 250;
    steel.AWX = 2 * 12 * 476;
    steel.AWY = 2 * 12 * 226;
    steel.iX = std::sqrt(IX / 17424);
    steel.iY = std::sqrt(IY / 17424);
    steel.Lambda = 119.79;
    steel.lkX = steel.lkY = 3000;
    box.SecondMomentX = Text(IX);
    turned.SecondMomentX = Text(IY);
    turns.push_back({"filled box 500 x 250", 63, box, turned, steel, Turned(steel)});
  }
  for (const TubeTurn& t : turns) {
    for (int term : {1, 2}) {
      SCOPED_TRACE(std::string(t.what) + " term " + Text(term));
      const auto search = [&](const DesignSectionRecord& row, const TubeSteelData& steel, double MX, double MY) {
        WorkDesignSections[1] = row;
        TubeSectionStateRecord tubeState;
        TubeSectionDataSet(tubeState, row, DesignKindOf(t.kind));
        TubeCombinationSet(tubeState, term, 3000);
        TubeShearContext context = TubeShearContextOf(1, {0, 1, 0, 0, 0, 1}, ColumnCheckControl(DesignControl));
        context.clearHeight = {0, 3000, 3000};
        TubeSearchInput in;
        in.N = t.kind == 63 ? 300e3 : 100e3;
        in.MX = MX;
        in.MY = MY;
        DesignPositionResults = {};
        const int c = term == 1 ? CombinationL : CombinationXPlus;
        return TubeSharingSearch(tubeState, DesignKindOf(t.kind), term, c, in, steel, context,
                                 DesignPositionResults[2][c][1]);
      };
      const double M = t.kind == 63 ? 150e6 : 900e6;
      const TubeSearchResult a = search(t.section, t.steel, 0, M);
      const TubeSearchResult b = search(t.turned, t.turnedSteel, M, 0);
      EXPECT_NEAR(a.RM, b.RM, 1e-9 + 1e-9 * b.RM);
      EXPECT_NEAR(a.RS, b.RS, 1e-9 + 1e-9 * b.RS);
      EXPECT_NEAR(a.rcMY, b.rcMX, 1e-6 * M);
      EXPECT_NEAR(a.fillMY, b.fillMX, 1e-6 * M);
      EXPECT_NEAR(a.steelMY, b.steelMX, 1e-6 * M);
      const TubeSearchResult aboutX = search(t.section, t.steel, M, 0);
      const TubeSearchResult turnedAboutY = search(t.turned, t.turnedSteel, 0, M);
      EXPECT_NEAR(aboutX.RM, turnedAboutY.RM, 1e-9 + 1e-9 * aboutX.RM);
    }
  }
}

// The filling of the 500 (H) x 250 (B) x 12 box bends about X over its
// 226 depth (as the tube's ZX does): at 300 kN long-term (fc 8) its
// triangular block reaches xn = 600e3 / (476 x 226 x 8) of the depth,
// M = 476 x 226^2 x 8 xn (3 - 2 xn) / 12 = 18.1 kN m.
TEST_F(ShareAllowablesWalk, TheFillingBendsOverTheDepthOfItsAxis) {
  DesignSectionRecord box{};
  box.ConcreteFc = "24";
  box.ShapeX = 4;
  box.ShapeXH = "500";
  box.ShapeXB = "250";
  box.ShapeXT1 = box.ShapeXT2 = "12";
  TubeSectionStateRecord tubeState;
  TubeSectionDataSet(tubeState, box, KindFilledTube);
  TubeCombinationSet(tubeState, 1, 3000);
  const TubeSectionStateRecord& s = tubeState;
  const double xn = 600e3 / (476.0 * 226 * 8);
  const double hand = 476.0 * 226 * 226 * 8 * xn * (3 - 2 * xn) / 12;
  EXPECT_NEAR(FilledConcreteMomentAt(tubeState, 300e3, s.FillD, s.ConcreteAllowable, 1, 3000, s.TubeD, s.FillB) / hand,
              1, 2e-3);
  EXPECT_NEAR(hand / 1e6, 18.1, 0.05);
}

// The casing's design shear about Y is that of its depth about Y: B 1000 x
// D 600, 4 + 4 D25 SD345 on the Y faces, N 500 kN, h0 3 m, factor 1.1:
// 0.8 x 8 x 507 x 345 x 1000 + 500e3 x 1000 (1 - 500e3 / (600,000 x 24))
// = 1,602.1 kN m, QD = 1.1 x 1602.1 / 3 = 587.43 kN; the same casing
// turned gives it about X.
TEST_F(ShareAllowablesWalk, CasingShearAboutYTakesItsOwnDepth) {
  DesignControl.RcColumnShearMethod = 2;
  DesignControl.RcColumnMyFactor = "1.1";
  for (int direction : {1, 2}) {
    SCOPED_TRACE(direction);
    WorkDesignSections[1] = direction == 2 ? CasingRow(1000, 600, 2, 4) : CasingRow(600, 1000, 4, 2);
    TubeSectionStateRecord tubeState;
    TubeSectionDataSet(tubeState, WorkDesignSections[1], KindEncasedTube);
    TubeCombinationSet(tubeState, 2, 3000);
    TubeSharingPoints points;
    EncasedAxialSharePoints(tubeState, 500e3, points);
    TubeShearContext context = TubeShearContextOf(1, {0, 1, 0, 0, 0, 1}, ColumnCheckControl(DesignControl));
    context.clearHeight = {0, 3000, 3000};
    DesignPositionResults = {};
    const double QD = TubeRcShearCheck(tubeState, context, KindEncasedTube, 2, direction, {500e3, 100e6, 100e3},
                                       DesignPositionResults[2][CombinationXPlus][1]);
    EXPECT_NEAR(QD, 587.43, 0.01);
  }
}

// Each end of the casing yields with its own bars: 4-D25 SD345 at the foot
// and 4-D19 SD295 at the head of the 600 x 1000 casing about X, N 500 kN:
// 0.8 x 4 x 507 x 345 x 1000 = 559.73 and 0.8 x 4 x 287 x 295 x 1000 =
// 270.93 kN m, the axial part of both ends 500e3 x 1000 (1 - 500e3 /
// (600,000 x 24)) = 482.64 kN m; QD = 1.1 x 1313.30 / 3 = 481.54 kN at both
// ends (the foot's bars counted at both gave 587.43, the head's 375.65).
TEST_F(ShareAllowablesWalk, CasingEndsYieldWithTheirOwnBars) {
  DesignControl.RcColumnShearMethod = 2;
  DesignControl.RcColumnMyFactor = "1.1";
  WorkDesignSections[1] = CasingRow(600, 1000, 4, 2);
  WorkDesignSections[2] = CasingRow(600, 1000, 4, 2);
  WorkDesignSections[2].MainBarDiameter = 19;
  WorkDesignSections[2].MainBarGrade = 4;
  for (int32_t row : {1, 2}) {
    SCOPED_TRACE(row);
    TubeSectionStateRecord tubeState;
    TubeSectionDataSet(tubeState, WorkDesignSections[static_cast<std::size_t>(row)], KindEncasedTube);
    TubeCombinationSet(tubeState, 2, 3000);
    TubeSharingPoints points;
    EncasedAxialSharePoints(tubeState, 500e3, points);
    TubeShearContext context = TubeShearContextOf(row, {0, 1, 0, 0, 0, 2}, ColumnCheckControl(DesignControl));
    context.clearHeight = {0, 3000, 3000};
    DesignPositionResults = {};
    const double QD = TubeRcShearCheck(tubeState, context, KindEncasedTube, 2, 1, {500e3, 100e6, 100e3},
                                       DesignPositionResults[2][CombinationXPlus][row == 1 ? 1 : 5]);
    EXPECT_NEAR(QD, 481.54, 0.01);
  }
}

// ---------------------------------------------------------------- SRC column

// An SRC column whose steel is given by its values only (no shape to derive
// a flange from): 600 x 600, dt 60, 4/4-D22 SD345, Fc 24, A 117 cm2, ZX
// 1,328.85 cm3, ZY 450.15 cm3, AW 27 cm2, SN490; b' 300 and sac 45 cm2 in
// both directions.
DesignSectionRecord SteelByValuesColumn() {
  DesignSectionRecord r{};
  r.Symbol = "SC1";
  r.MemberKind = KindSrcColumn;
  r.RcShape = 1;
  r.RcWidth = r.RcDepth = "600";
  r.RcDt = "60";
  r.ConcreteKind = 1;
  r.ConcreteFc = "24";
  r.MainBarGrade = 5;
  r.MainBarDiameter = 22;
  r.MainBarCount1 = r.MainBarCount2 = 4;
  r.ShearBarGrade = 4;
  r.ShearBarDiameter = 10;
  r.ShearBarCountX = r.ShearBarCountY = 2;
  r.ShearBarPitch = "100";
  r.BPrimeX = r.BPrimeY = "300";
  r.SrcFlangeAreaX = r.SrcFlangeAreaY = "4500";
  r.FlangeSteelGrade = r.WebSteelGrade = "5";
  r.DirectA = "11700";
  r.DirectZX = "1328850";
  r.DirectZY = "450150";
  r.DirectAWX = r.DirectAWY = "2700";
  return r;
}

// The column above with N 3,000 kN, M 300 kN m long-term. A blank sacX is
// no flange of none: the position is not checked, naming it; given, the
// concrete is reduced for it.
TEST_F(ShareAllowablesWalk, ABlankFlangeAreaIsNamedNotTakenAsNone) {
  DesignSectionRecord r = SteelByValuesColumn();
  struct Case {
    const char* sacX;
    const char* sacY;
    int direction;
    const char* note;  // empty: checked
  };
  const Case cases[] = {
      {"", "4500", 1, "  鉄骨の圧縮フランジ断面積 sacXがないため検定できません"},
      {"4500", "", 2, "  鉄骨の圧縮フランジ断面積 sacYがないため検定できません"},
      {"4500", "", 1, ""},
      {"0", "0", 1, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string("sacX '") + k.sacX + "' sacY '" + k.sacY + "' direction " + Text(k.direction));
    r.SrcFlangeAreaX = k.sacX;
    r.SrcFlangeAreaY = k.sacY;
    WorkDesignSections[1] = r;
    DesignPositionResults = {};
    SrcColumnBendingRun({1, 1, CombinationL, 1, k.direction}, {3000, 300, 0, 0});
    const DesignPositionResult& out = DesignPositionResults[static_cast<std::size_t>(k.direction)][CombinationL][1];
    if (*k.note) {
      EXPECT_TRUE(out.Bending().NotChecked());
      EXPECT_EQ(out.ResultNote, k.note);
    } else {
      EXPECT_FALSE(out.Bending().NotChecked()) << out.ResultNote;
    }
  }
  // Given, 45 cm2 reduces fc by 1 - 15 x 4500 / 360,000: the ratio rises
  // from 0.63 (no reduction) to 2.27.
  r.SrcFlangeAreaX = "4500";
  WorkDesignSections[1] = r;
  DesignPositionResults = {};
  SrcColumnBendingRun({1, 1, CombinationL, 1, 1}, {3000, 300, 0, 0});
  EXPECT_NEAR(DesignPositionResults[1][CombinationL][1].BendingCheckRatio, 2.27, 0.01);
}

// The same steel with b' of a direction left blank: the shear of that
// direction is not checked, naming it; the other direction is checked, and a
// b' of 0 entered is taken as entered, not named.
TEST_F(ShareAllowablesWalk, ABlankBPrimeIsNamedNotTakenAsNone) {
  DesignSectionRecord r = SteelByValuesColumn();
  struct Case {
    const char* bX;
    const char* bY;
    int direction;
    const char* note;  // empty: checked
  };
  const Case cases[] = {
      {"", "300", 1, "  鉄骨を除くコンクリート幅 b'Xがないため検定できません"},
      {"300", "", 2, "  鉄骨を除くコンクリート幅 b'Yがないため検定できません"},
      {"300", "", 1, ""},
      {"0", "0", 1, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string("b'X '") + k.bX + "' b'Y '" + k.bY + "' direction " + Text(k.direction));
    r.BPrimeX = k.bX;
    r.BPrimeY = k.bY;
    WorkDesignSections[1] = r;
    DesignPositionResults = {};
    SrcColumnShearRun({1, 1, CombinationL, 1, k.direction}, {{0, 1, 0, 0, 0, 1}, 3000}, SameAxialAtBothEnds(3000, 0, 300, 100));
    const DesignPositionResult& out = DesignPositionResults[static_cast<std::size_t>(k.direction)][CombinationL][1];
    if (*k.note) {
      EXPECT_EQ(out.ShearCheckRatio, RatioNotANumber);
      EXPECT_EQ(out.ResultNote, k.note);
    } else {
      EXPECT_EQ(out.ResultNote.find("b'"), std::string::npos) << out.ResultNote;
      if (std::string(k.bX) != "0") {
        EXPECT_NE(out.ShearCheckRatio, RatioNotANumber) << out.ResultNote;
      }
    }
  }
}

}  // namespace
}  // namespace zelk::design

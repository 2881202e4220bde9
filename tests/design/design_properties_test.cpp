// Properties every member kind's check keeps, walked over grids of
// sections, materials and forces (kN, m):
// - a ratio never falls when the section loses steel (fewer bars, thinner
//   plates, a lower grade) or when its moment or shear grows at the same
//   axial force; a check not made ranks above every ratio, and where the
//   stronger section's check is not made the weaker one's never reads as a
//   pass;
// - the required bar area balances the moment it was found for, by a cracked
//   section's equilibrium written here (the shared helper), never by the
//   design's own formulas;
// - no check reads below its value at a neighbouring strength by more than
//   the allowable's own change: a steel ratio by the steel's allowables; an
//   RC section's required bars (for the excess over what the concrete takes,
//   so their ratio may fall faster than fc rises) by the elastic section
//   itself: bars enough for the forces at fc2 are enough for the forces
//   times fc1 / fc2 at fc1, so the ratio at the stronger concrete is never
//   below the weaker concrete's for the scaled forces (neighbours of one
//   Young's modulus ratio n, which the design takes by bands of Fc).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/LoadedChecks.h"
#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/CrackedSectionEquilibrium.h"
#include "design/MemberEndForces.h"
#include "design/RcBeamSectionFixture.h"
#include "design/SteelSectionFixture.h"
#include "design/SteelSections.h"
#include "design/members/RcBeam.h"
#include "design/members/RcColumn.h"
#include "design/members/SrcBeam.h"
#include "design/members/SrcColumn.h"
#include "design/members/SteelMember.h"
#include "design/members/TubeColumn.h"
#include "model/CheckRatio.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"
#include "support/LoadedSteelChecks.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

constexpr double Unchecked = HUGE_VAL;

// A position's ratio as the walk compares it: a check not made above every
// ratio.
double Rank(const model::CheckRatio& r) { return r.NotChecked() ? Unchecked : r.Ratio(); }
// A ratio the steel checks give: 99.99 (or no number) is a check not made.
double RankOf(double ratio) { return !std::isfinite(ratio) || ratio == RatioNotANumber ? Unchecked : ratio; }

// weaker >= stronger: the section that lost steel, or the larger force,
// never reads a smaller ratio (single-precision ratios compared to 1e-6).
// A check not made at the stronger point (a required ratio above the
// design's limit) leaves the weaker one failing, made or not.
struct Tolerance {
  double relative = 1e-6, absolute = 1e-9;
};
void ExpectNotBelow(double weaker, double stronger, const std::string& what, Tolerance t = {}) {
  if (stronger == Unchecked) {
    EXPECT_GT(weaker, 1) << what << ": a check not made with more steel or less force passes here";
    return;
  }
  EXPECT_GE(weaker, stronger * (1 - t.relative) - t.absolute) << what;
}
// The RC columns' required bars come from a neutral axis solved to a
// relative step of 1e-4 (rectangles) or from a search of the bar ratio in
// steps down to 1e-5 over capacities on angle grids that start at 10
// degrees (circles), which can stop up to about 1 % above the least ratio.
constexpr Tolerance RectangleSolve{3e-4, 1e-3}, CircleSearch{1.5e-2, 1e-3};

// The weaker section (or the larger force) never passes where the stronger
// one fails: what the sharing of a tube-concrete column keeps (see there).
void ExpectNoPassWhereStrongerFails(double weaker, double stronger, const std::string& what) {
  if (stronger > 1) {
    EXPECT_GT(weaker, 1) << what << ": passes (" << weaker << ") where the stronger section fails (" << stronger
                         << ")";
  }
}

// Two neighbouring strengths whose allowables are a1 and a2: neither ratio
// reads below the other by more than the allowables' own change. A check
// not made at one of them (a ratio above the limits of the design there)
// is not compared.
void ExpectWithinAllowableChange(double r1, double r2, double a1, double a2, const std::string& what) {
  if (r1 == Unchecked || r2 == Unchecked) return;
  const double change = std::min(a1 / a2, a2 / a1);
  EXPECT_GE(r1, r2 * change * (1 - 1e-6) - 1e-9) << what;
  EXPECT_GE(r2, r1 * change * (1 - 1e-6) - 1e-9) << what;
}

// Young's modulus ratio the design takes for a concrete strength.
double YoungRatioOf(double Fc) {
  return ConcreteAllowableStressGet(Fc, 1, 4).n;
}

// Neighbouring concrete strengths of one n: (weaker, stronger).
std::vector<std::pair<double, double>> NeighbourStrengths(const std::vector<double>& strengths) {
  std::vector<std::pair<double, double>> out;
  for (std::size_t k = 1; k < strengths.size(); ++k)
    if (YoungRatioOf(strengths[k - 1]) == YoungRatioOf(strengths[k])) out.push_back({strengths[k - 1], strengths[k]});
  return out;
}

// A series of ratios along growing forces never falls.
void ExpectRising(const std::vector<double>& ratios, const std::string& what, Tolerance t = {}) {
  for (std::size_t i = 1; i < ratios.size(); ++i) {
    ExpectNotBelow(ratios[i], ratios[i - 1], what + " (force step " + std::to_string(i) + ")", t);
  }
}

std::string Text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// What a walk saw: a grid that never passes or never fails would prove
// nothing of where its checks turn.
struct Seen {
  bool passed = false, failed = false;
  void Add(double ratio) { (ratio <= 1 ? passed : failed) = true; }
  void Add(const std::vector<double>& ratios) {
    for (double r : ratios) Add(r);
  }
  void Add(const std::vector<std::vector<double>>& ratios) {
    for (const auto& r : ratios) Add(r);
  }
};
#define EXPECT_BOTH_SEEN(seen) \
  EXPECT_TRUE((seen).passed && (seen).failed) << "passes seen " << (seen).passed << ", failures seen " << (seen).failed

template <typename... T>
std::string Describe(const T&... parts) {
  std::ostringstream s;
  ((s << parts << ' '), ...);
  return s.str();
}

// Bar grades from the stronger to the weaker: each pair loses strength or
// bar area (SD390, SD345, SD295, SD235, SR295, SR235).
const std::vector<std::pair<int, int>> WeakerBarGrades = {{6, 5}, {5, 4}, {4, 3}, {3, 1}, {4, 2}, {2, 1}};
const std::vector<int> BarGrades = {1, 2, 3, 4, 5, 6};
const std::vector<double> ConcreteStrengths = {18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60};

class DesignPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignControl.DesignMethod = 1;
    WorkDesignSections.assign(3, DesignSectionRecord{});
    DesignPositionResults = {};
  }
  void TearDown() override {
    WorkDesignSections.clear();
    DesignPositionResults = {};
    DesignControlDefaultsSet();
    model::ResultForceToNewton = model::CoordToMm = 0;
  }
};

// ---------------------------------------------------------------- RC beams

struct RcBeamGrid {
  double B, D;
  double Fc;
  int grade;
  int tension, compression;
  int term;
};

DesignSectionRecord RcBeamOf(const RcBeamGrid& g) {
  DesignSectionRecord s = RcBeamSection300x600("G1");
  s.RcWidth = Text(g.B);
  s.RcDepth = Text(g.D);
  s.ConcreteFc = Text(g.Fc);
  s.MainBarGrade = g.grade;
  s.MainBarDiameter = 22;  // D22 and round 22 both exist
  s.MainBarCount1 = g.tension;  // the top bars: tension at the J end under M > 0
  s.MainBarCount2 = g.compression;
  return s;
}

const std::vector<double> BeamMoments = {30, 80, 150, 250, 333.75, 450};

// The bending ratios of the grid point over the moments; checks on the way
// that each required area balances its moment.
std::vector<double> RcBeamBendingRatios(const RcBeamGrid& g, double scale = 1) {
  std::vector<double> ratios;
  WorkDesignSections[1] = RcBeamOf(g);
  const RcAllowables a = RcAllowablesOf(RcMaterialsOf(WorkDesignSections[1]), g.term);
  for (double unscaled : BeamMoments) {
    const double M = unscaled * scale;
    DesignPositionResults = {};
    RcBeamBendingDesign(WorkDesignSections.at(1), BeamCheckControl(DesignControl), g.term, CombinationXPlus, 5, M,
                        DesignPositionResults[1][CombinationXPlus][5]);
    const DesignPositionResult& r = DesignPositionResults[1][CombinationXPlus][5];
    ratios.push_back(Rank(r.Bending()));
    if (r.ResultFlag != 0) continue;
    const double ratio = StressRatio(g.B, g.D - 60, 60, r.ResultValue8 * 100, r.ResultValue7, a.n,
                                     M * 1e6, a.fc, a.ft);
    EXPECT_NEAR(ratio, 1, 1e-3) << Describe("RC beam", g.B, g.D, "Fc", g.Fc, "grade", g.grade, "bars", g.tension,
                                            g.compression, "term", g.term, "M", M, "at", r.ResultValue8);
  }
  return ratios;
}

TEST_F(DesignPropertiesTest, RcBeamBending) {
  Seen seen;
  for (const auto& [B, D] : {std::pair{300.0, 600.0}, std::pair{400.0, 700.0}}) {
    for (int term : {1, 2}) {
      for (double Fc : ConcreteStrengths) {
        for (int grade : BarGrades) {
          for (int tension : {5, 4, 3}) {
            for (int compression : {4, 2, 0}) {
              const RcBeamGrid g{B, D, Fc, grade, tension, compression, term};
              const std::string what = Describe("RC beam", B, D, "Fc", Fc, "grade", grade, "bars", tension,
                                                compression, "term", term);
              const std::vector<double> ratios = RcBeamBendingRatios(g);
              seen.Add(ratios);
              ExpectRising(ratios, what);
              RcBeamGrid fewer = g;
              --fewer.tension;
              const std::vector<double> fewerTension = RcBeamBendingRatios(fewer);
              for (std::size_t i = 0; i < ratios.size(); ++i)
                ExpectNotBelow(fewerTension[i], ratios[i], what + " one tension bar less, M " + Text(BeamMoments[i]));
              // Compression bars below the centroid of the concrete's
              // compression shorten the lever arm where the tension bars
              // govern: their loss may lower the need a little (an elastic
              // section's own property), never by more than 0.5 %.
              if (compression > 0) {
                fewer = g;
                fewer.compression -= 2;
                const std::vector<double> fewerCompression = RcBeamBendingRatios(fewer);
                for (std::size_t i = 0; i < ratios.size(); ++i)
                  ExpectNotBelow(fewerCompression[i], ratios[i],
                                 what + " two compression bars less, M " + Text(BeamMoments[i]), {5e-3, 1e-9});
              }
            }
          }
        }
      }
    }
  }
  EXPECT_BOTH_SEEN(seen);
}

TEST_F(DesignPropertiesTest, RcBeamBendingByGradeAndStrength) {
  for (int term : {1, 2}) {
    for (double Fc : ConcreteStrengths) {
      for (const auto& [stronger, weaker] : WeakerBarGrades) {
        const RcBeamGrid g{400, 700, Fc, stronger, 4, 4, term};
        RcBeamGrid w = g;
        w.grade = weaker;
        const std::vector<double> a = RcBeamBendingRatios(g), b = RcBeamBendingRatios(w);
        for (std::size_t i = 0; i < a.size(); ++i)
          ExpectNotBelow(b[i], a[i], Describe("RC beam Fc", Fc, "term", term, "grade", stronger, "->", weaker, "M",
                                              BeamMoments[i]));
      }
    }
    for (int grade : BarGrades) {
      for (const auto& [Fc1, Fc2] : NeighbourStrengths(ConcreteStrengths)) {
        const std::vector<double> weaker = RcBeamBendingRatios({400, 700, Fc1, grade, 4, 4, term});
        const std::vector<double> stronger = RcBeamBendingRatios({400, 700, Fc2, grade, 4, 4, term});
        const std::vector<double> scaled = RcBeamBendingRatios({400, 700, Fc1, grade, 4, 4, term}, Fc1 / Fc2);
        for (std::size_t i = 0; i < weaker.size(); ++i) {
          const std::string what =
              Describe("RC beam grade", grade, "term", term, "Fc", Fc1, "->", Fc2, "M", BeamMoments[i]);
          ExpectNotBelow(weaker[i], stronger[i], what);
          ExpectNotBelow(stronger[i], scaled[i], what + " (against the scaled moment)");
        }
      }
    }
  }
}

// The stirrups' ratio (given over required pitch) for the amplified shear
// as it is (the mechanism shear would fall with the main bars).
TEST_F(DesignPropertiesTest, RcBeamShear) {
  DesignControl.RcBeamShearMethod = 1;
  const std::vector<double> shears = {50, 150, 250, 400, 600, 900};
  Seen seen;
  const auto ratios = [&](double Fc, int grade, int diameter, int legs, const char* pitch, int term) {
    DesignSectionRecord s = RcBeamOf({400, 700, Fc, 4, 4, 4, term});
    s.ShearBarGrade = grade;
    s.ShearBarDiameter = diameter;
    s.ShearBarCountY = legs;
    s.ShearBarPitch = pitch;
    WorkDesignSections[1] = s;
    std::vector<double> out;
    for (double Q : shears) {
      DesignPositionResults = {};
      RcBeamShearRun({1, term, term == 1 ? CombinationL : CombinationXPlus, 5}, {{0, 1, 0, 1, 0, 1}, 6000},
                        {100, Q, Q, Q / 2});
      out.push_back(Rank(DesignPositionResults[1][term == 1 ? CombinationL : CombinationXPlus][5].Shear()));
    }
    return out;
  };
  for (int term : {1, 2}) {
    for (double Fc : ConcreteStrengths) {
      const std::string what = Describe("RC beam shear Fc", Fc, "term", term);
      const std::vector<double> base = ratios(Fc, 5, 13, 3, "100", term);
      seen.Add(base);
      ExpectRising(base, what);
      const std::vector<std::pair<std::string, std::vector<double>>> weaker = {
          {"fewer legs", ratios(Fc, 5, 13, 2, "100", term)},
          {"wider pitch", ratios(Fc, 5, 13, 3, "150", term)},
          {"lower grade", ratios(Fc, 4, 13, 3, "100", term)},
          {"thinner bars", ratios(Fc, 5, 10, 3, "100", term)},
      };
      for (const auto& [how, w] : weaker)
        for (std::size_t i = 0; i < base.size(); ++i) ExpectNotBelow(w[i], base[i], what + " " + how);
      for (std::size_t i = 0; i < base.size(); ++i)
        ExpectNotBelow(ratios(Fc, 1, 13, 3, "100", term)[i], ratios(Fc, 2, 13, 3, "100", term)[i],
                       what + " round bars SR295 -> SR235");
    }
  }
  EXPECT_BOTH_SEEN(seen);
}

// ---------------------------------------------------------------- RC columns

struct RcColumnGrid {
  int shape;  // 1 rectangle 600 x 700 (about X 700 deep, about Y 600 deep), 2 circle of 700
  int direction;
  double Fc;
  int grade;
  int bars;  // per side (rectangle), in all (circle)
  int term;
};

const std::vector<double> ColumnAxialForces = {-600, -100, 0, 500, 1500, 3000};
const std::vector<double> ColumnMoments = {40, 120, 250, 400, 600};

DesignSectionRecord RcColumnOf(const RcColumnGrid& g) {
  DesignSectionRecord r{};
  r.Symbol = "C1";
  r.MemberKind = KindRcColumn;
  r.RcShape = g.shape;
  r.ConcreteKind = 1;
  r.ConcreteFc = Text(g.Fc);
  r.RcWidth = g.shape == 1 ? "600" : "700";
  r.RcDepth = g.shape == 1 ? "700" : "";
  r.RcDt = "60";
  r.MainBarGrade = g.grade;
  r.MainBarDiameter = 22;
  r.MainBarCount1 = r.MainBarCount2 = g.bars;
  r.ShearBarGrade = 4;
  r.ShearBarDiameter = 10;
  r.ShearBarCountX = r.ShearBarCountY = 2;
  return r;
}

// Ratios [axial force][moment] of a grid point; each required area of a
// rectangle under compression is checked against the equilibrium.
std::vector<std::vector<double>> RcColumnRatios(const RcColumnGrid& g, double scale = 1) {
  WorkDesignSections[1] = RcColumnOf(g);
  const RcAllowables a = RcAllowablesOf(RcMaterialsOf(WorkDesignSections[1]), g.term);
  const double B = g.direction == 1 ? 600 : 700, D = g.direction == 1 ? 700 : 600;
  std::vector<std::vector<double>> out;
  for (double unscaledN : ColumnAxialForces) {
    out.emplace_back();
    const double N = unscaledN * scale;
    for (double unscaledM : ColumnMoments) {
      const double M = unscaledM * scale;
      DesignPositionResults = {};
      RcColumnBendingRun({1, g.term, CombinationXPlus, 1, g.direction}, N, M);
      const DesignPositionResult& r = DesignPositionResults[static_cast<std::size_t>(g.direction)][CombinationXPlus][1];
      out.back().push_back(Rank(r.Bending()));
      if (g.shape != 1 || N <= 0 || r.ResultFlag != 0) continue;
      const double n = a.n;
      const auto stressRatio = [&](double At) {
        const Equilibrium q = Solve([&](double xn) { return Rectangle(B, D, 60, At, n, xn); }, N * 1e3, M * 1e6,
                                    100 * D);
        const double steel = q.concrete * n * (D - 60 - q.xn) / q.xn;
        const double compression = q.concrete * n * std::max(q.xn - 60, 0.0) / q.xn;
        return std::max({q.concrete / a.fc, steel / a.ft,
                         compression / BarCompressionAllowableGet(g.grade, g.term)});
      };
      const std::string what = Describe("RC column", g.direction == 1 ? "X" : "Y", "Fc", g.Fc, "grade", g.grade,
                                        "term", g.term, "N", N, "M", M, "at", r.ResultValue8);
      if (r.ResultValue8 > 0) {
        // The neutral axis is solved to a relative step of 1e-4.
        EXPECT_NEAR(stressRatio(r.ResultValue8 * 100), 1, 3e-3) << what;
      } else {
        EXPECT_LE(stressRatio(0), 1 + 1e-3) << what;
      }
    }
  }
  return out;
}

TEST_F(DesignPropertiesTest, RcColumnBending) {
  Seen seen;
  for (int shape : {1, 2}) {
    for (int direction : {1, 2}) {
      for (int term : {1, 2}) {
        for (double Fc : {21.0, 27.0, 36.0, 48.0, 60.0}) {
          for (int grade : {1, 4, 5}) {
            const int bars = shape == 1 ? 4 : 12;
            const RcColumnGrid g{shape, direction, Fc, grade, bars, term};
            const std::string what =
                Describe(shape == 1 ? "RC column" : "RC circle", "direction", direction, "Fc", Fc, "grade", grade,
                         "term", term);
            const auto base = RcColumnRatios(g);
            seen.Add(base);
            RcColumnGrid fewer = g;
            fewer.bars -= shape == 1 ? 1 : 4;
            const auto less = RcColumnRatios(fewer);
            const Tolerance t = shape == 1 ? RectangleSolve : CircleSearch;
            for (std::size_t i = 0; i < base.size(); ++i) {
              ExpectRising(base[i], what + " N " + Text(ColumnAxialForces[i]), t);
              for (std::size_t j = 0; j < base[i].size(); ++j)
                ExpectNotBelow(less[i][j], base[i][j],
                               what + " fewer bars, N " + Text(ColumnAxialForces[i]) + " M " + Text(ColumnMoments[j]),
                               t);
            }
          }
        }
      }
    }
  }
  EXPECT_BOTH_SEEN(seen);
}

TEST_F(DesignPropertiesTest, RcColumnBendingByGradeAndStrength) {
  const std::vector<double> strengths = {18, 21, 24, 27, 30, 33, 36, 39, 42, 48, 51, 54, 60};
  for (int shape : {1, 2}) {
    const int bars = shape == 1 ? 4 : 12;
    const Tolerance t = shape == 1 ? RectangleSolve : CircleSearch;
    for (int term : {1, 2}) {
      for (const auto& [stronger, weaker] : WeakerBarGrades) {
        const auto a = RcColumnRatios({shape, 1, 24, stronger, bars, term});
        const auto b = RcColumnRatios({shape, 1, 24, weaker, bars, term});
        for (std::size_t i = 0; i < a.size(); ++i)
          for (std::size_t j = 0; j < a[i].size(); ++j)
            ExpectNotBelow(b[i][j], a[i][j],
                           Describe(shape == 1 ? "RC column" : "RC circle", "term", term, "grade", stronger, "->",
                                    weaker, "N", ColumnAxialForces[i], "M", ColumnMoments[j]),
                           t);
      }
      for (const auto& [Fc1, Fc2] : NeighbourStrengths(strengths)) {
        const auto weaker = RcColumnRatios({shape, 1, Fc1, 4, bars, term});
        const auto stronger = RcColumnRatios({shape, 1, Fc2, 4, bars, term});
        const auto scaled = RcColumnRatios({shape, 1, Fc1, 4, bars, term}, Fc1 / Fc2);
        for (std::size_t i = 0; i < weaker.size(); ++i)
          for (std::size_t j = 0; j < weaker[i].size(); ++j) {
            const std::string what = Describe(shape == 1 ? "RC column" : "RC circle", "term", term, "Fc", Fc1,
                                              "->", Fc2, "N", ColumnAxialForces[i], "M", ColumnMoments[j]);
            ExpectNotBelow(weaker[i][j], stronger[i][j], what, t);
            ExpectNotBelow(stronger[i][j], scaled[i][j], what + " (against the scaled forces)", t);
          }
      }
    }
  }
}

// The walk of every region: tension through pure bending to high
// compression and forces without moment, covers of a tenth to a quarter of
// the depth, every strength and bar grade. The bars the design requires
// carry the forces in the elastic section written here (concrete without
// tension, bars at n times its strain, both allowables), and are the least
// that do; the ratio never falls as the moment grows at the same axial
// force, nor as both grow at the same eccentricity. (Below the balance point
// a larger compression helps the bars, so the ratio may fall as N grows.)
struct ColumnWalkCase {
  int shape, direction;
  double cover;  // dt over the depth of the direction
  double Fc;
  int grade, term;
};

const std::vector<double> WalkAxialForces = {-800, -300, -50, 0, 300, 1500, 4000};
const std::vector<double> WalkMoments = {0, 10, 60, 200, 500};

// The ratio of bars over what the section's equilibrium requires, and
// whether the bars are the least (within the design's search for a circle).
void ExpectLeastBarsCarry(const std::function<SectionOfStrains(double)>& section, double N, double M, double n,
                          double fc, double ft, double fcb, double At, double slack, const std::string& what) {
  EXPECT_LE(AllowableRatio(section(At), N, M, n, fc, ft, fcb), 1 + 1e-3) << what << ": the bars " << At
                                                                          << " mm2 do not carry the forces";
  if (At > 1e-6) {
    EXPECT_GT(AllowableRatio(section(At * (1 - slack)), N, M, n, fc, ft, fcb), 1)
        << what << ": fewer bars than " << At << " mm2 carry the forces";
  }
}

TEST_F(DesignPropertiesTest, RcColumnBendingInEveryRegion) {
  Seen seen;
  std::vector<ColumnWalkCase> cases;
  for (int shape : {1, 2})
    for (int direction : shape == 1 ? std::vector<int>{1, 2} : std::vector<int>{1})
      for (double cover : {0.10, 0.175, 0.25})
        for (double Fc : {18.0, 27.0, 36.0, 48.0, 60.0})
          for (int grade : BarGrades)
            for (int term : {1, 2}) cases.push_back({shape, direction, cover, Fc, grade, term});
  for (const ColumnWalkCase& g : cases) {
    const double B = g.shape == 2 ? 0 : g.direction == 1 ? 600 : 700, D = g.shape == 2 ? 700 : g.direction == 1 ? 700 : 600;
    const double dt = std::round(g.cover * D);
    DesignSectionRecord s = RcColumnOf({g.shape, g.direction, g.Fc, g.grade, g.shape == 1 ? 4 : 12, g.term});
    s.RcDt = Text(dt);
    WorkDesignSections[1] = s;
    const RcAllowables a = RcAllowablesOf(RcMaterialsOf(s), g.term);
    const double n = a.n, given = (g.shape == 1 ? 4 : 12) * a.a1;
    const double fcb = BarCompressionAllowableGet(g.grade, g.term);
    const auto section = [&](double A) {
      return g.shape == 1 ? RectangleOfStrains(B, D, dt, A, n) : CircleOfStrains(D / 2, D / 2 - dt, A, n);
    };
    const std::string where = Describe(g.shape == 1 ? "RC column" : "RC circle", "direction", g.direction, "dt", dt,
                                       "Fc", g.Fc, "grade", g.grade, "term", g.term);
    const auto ratio = [&](double N, double M, bool walk) {
      DesignPositionResults = {};
      RcColumnBendingRun({1, g.term, CombinationXPlus, 1, g.direction}, N, M);
      const DesignPositionResult& r = DesignPositionResults[static_cast<std::size_t>(g.direction)][CombinationXPlus][1];
      const double ranked = Rank(r.Bending());
      if (!walk) return ranked;
      const std::string what = where + Describe(" N", N, "M", M);
      // A circle's tension or nothing stands in as a small compression.
      const double Nn = g.shape == 2 && N == 0 && M > 0 ? 0.1 : N * 1e3;
      const double gross = 3.14159265358979 * D * D / 4;
      if (r.ResultFlag != 0) {
        // Not checked: only a circle whose bars would pass the 6 % its
        // design goes up to.
        EXPECT_EQ(g.shape, 2) << what << ": " << r.ResultNote;
        EXPECT_GT(AllowableRatio(section(0.0595 * gross), Nn, M * 1e6, n, a.fc, a.ft, fcb), 1)
            << what << ": not checked, where bars of 6 % carry the forces";
        return ranked;
      }
      if (g.shape == 1) {
        ExpectLeastBarsCarry(section, Nn, M * 1e6, n, a.fc, a.ft, fcb, r.ResultValue8 * 100, 2e-3, what);
      } else if (r.ResultValue6 / 100 > 0.00001 * (1 + 1e-6)) {
        // A circle's bar ratio is searched in steps of 0.001 % of the
        // section (and never falls below one step).
        const double At = r.ResultValue8 * 100;
        ExpectLeastBarsCarry(section, Nn, M * 1e6, n, a.fc, a.ft, fcb, At, std::max(2e-2, 3e-5 * gross / At), what);
      }
      EXPECT_NEAR(ranked, r.ResultValue8 * 100 / given, 1e-6 * ranked + 1e-9) << what;
      return ranked;
    };
    for (double N : WalkAxialForces) {
      std::vector<double> byMoment;
      for (double M : WalkMoments) {
        byMoment.push_back(ratio(N, M, true));
        if (N != 0 || M != 0) {
          ExpectNotBelow(ratio(1.5 * N, 1.5 * M, false), byMoment.back(),
                         where + Describe(" N", N, "M", M, "times 1.5"), g.shape == 1 ? RectangleSolve : CircleSearch);
        }
      }
      seen.Add(byMoment);
      ExpectRising(byMoment, where + Describe(" N", N), g.shape == 1 ? RectangleSolve : CircleSearch);
    }
  }
  EXPECT_BOTH_SEEN(seen);
}

// ---------------------------------------------------------------- SRC beams

struct SrcBeamGrid {
  double Fc;
  int barGrade;
  int bars;
  const char* steelGrade;
  const char* web;
  const char* flange;
};

// H-500 x 200 in 400 x 750 (dt 60, b' 200), D22 bars 4 and 4.
void SrcBeamSet(const SrcBeamGrid& g) {
  DesignSectionRecord& s = WorkDesignSections[1];
  s = RcBeamSection300x600("SG1");
  s.MemberKind = KindSrcBeam;
  s.RcWidth = "400";
  s.RcDepth = "750";
  s.BPrimeX = "200";
  s.ConcreteFc = Text(g.Fc);
  s.MainBarGrade = g.barGrade;
  s.MainBarDiameter = 22;
  s.MainBarCount1 = s.MainBarCount2 = g.bars;
  s.ShearBarPitch = "100";
  s.FlangeSteelGrade = s.WebSteelGrade = g.steelGrade;
  s.ShapeX = 5;
  s.ShapeXH = "500";
  s.ShapeXB = "200";
  s.ShapeXT1 = g.web;
  s.ShapeXT2 = g.flange;
  SteelSectionProperties(1);
}

const std::vector<double> SrcBeamMoments = {100, 250, 400, 600, 800, 1100, 1500};

// Bending ratios of the RC part over the moments (short-term, shear 200),
// and its bars against the equilibrium for its share.
std::vector<double> SrcBeamBendingRatios(const SrcBeamGrid& g, double scale = 1) {
  SrcBeamSet(g);
  const RcAllowables a = RcAllowablesOf(RcMaterialsOf(WorkDesignSections[1]), 2);
  std::vector<double> out;
  for (double unscaled : SrcBeamMoments) {
    const double M = unscaled * scale;
    DesignPositionResults = {};
    ForceTable forces{}, moments{};
    moments[1][CombinationXPlus][5] = M;
    forces[2][CombinationXPlus][5] = 200;
    SrcShareTables shares;
    SrcBeamStressShareRun({0, 0, 0, 0, 0, 1}, forces, moments, shares);
    const double Mr = shares.RcMomentShare[1][CombinationXPlus][5];
    SrcBeamBendingDesign(WorkDesignSections.at(1), BeamCheckControl(DesignControl), 2, CombinationXPlus, 5, Mr,
                         DesignPositionResults[1][CombinationXPlus][5]);
    const DesignPositionResult& r = DesignPositionResults[1][CombinationXPlus][5];
    out.push_back(Rank(r.Bending()));
    if (r.ResultFlag != 0 || Mr <= 0) continue;
    EXPECT_NEAR(StressRatio(400, 690, 60, r.ResultValue8 * 100, r.ResultValue7, a.n, Mr * 1e6, a.fc,
                            a.ft),
                1, 1e-3)
        << Describe("SRC beam Fc", g.Fc, "grade", g.barGrade, "M", M, "RC share", Mr);
  }
  return out;
}

TEST_F(DesignPropertiesTest, SrcBeamBending) {
  Seen seen;
  for (double Fc : ConcreteStrengths) {
    for (int grade : BarGrades) {
      const SrcBeamGrid g{Fc, grade, 4, "4", "10", "16"};
      const std::string what = Describe("SRC beam Fc", Fc, "bar grade", grade);
      const std::vector<double> base = SrcBeamBendingRatios(g);
      seen.Add(base);
      ExpectRising(base, what);
      const std::vector<std::pair<std::string, SrcBeamGrid>> weaker = {
          {"fewer bars", {Fc, grade, 3, "4", "10", "16"}},
          {"lower steel grade", {Fc, grade, 4, "1", "10", "16"}},
          {"thinner web", {Fc, grade, 4, "4", "8", "16"}},
          {"thinner flanges", {Fc, grade, 4, "4", "10", "12"}},
      };
      for (const auto& [how, w] : weaker) {
        const std::vector<double> r = SrcBeamBendingRatios(w);
        for (std::size_t i = 0; i < base.size(); ++i) ExpectNotBelow(r[i], base[i], what + " " + how);
      }
    }
  }
  for (const auto& [stronger, weaker] : WeakerBarGrades) {
    for (double Fc : ConcreteStrengths) {
      const std::vector<double> a = SrcBeamBendingRatios({Fc, stronger, 4, "4", "10", "16"});
      const std::vector<double> b = SrcBeamBendingRatios({Fc, weaker, 4, "4", "10", "16"});
      for (std::size_t i = 0; i < a.size(); ++i)
        ExpectNotBelow(b[i], a[i], Describe("SRC beam Fc", Fc, "bar grade", stronger, "->", weaker));
    }
  }
  // The steel's share does not change with the concrete: the RC part's
  // bars follow the RC beam's rule for its share.
  for (const auto& [Fc1, Fc2] : NeighbourStrengths(ConcreteStrengths)) {
    const std::vector<double> weaker = SrcBeamBendingRatios({Fc1, 1, 4, "4", "10", "16"});
    const std::vector<double> stronger = SrcBeamBendingRatios({Fc2, 1, 4, "4", "10", "16"});
    for (std::size_t i = 0; i < weaker.size(); ++i)
      ExpectNotBelow(weaker[i], stronger[i], Describe("SRC beam SR235 Fc", Fc1, "->", Fc2, "M", SrcBeamMoments[i]));
  }
  EXPECT_BOTH_SEEN(seen);
}

// ---------------------------------------------------------------- SRC columns

struct SrcColumnGrid {
  double Fc;
  int bars;
  const char* steelGrade;
  const char* web;
  const char* flange;
  int term;
};

const std::vector<double> SrcColumnAxialForces = {-500, 0, 800, 2500, 5000};
const std::vector<double> SrcColumnMoments = {100, 300, 500, 800, 1100};

std::vector<std::vector<double>> SrcColumnRatios(const SrcColumnGrid& g) {
  DesignSectionRecord& s = SrcColumnSection(1, "SC1");
  s.ConcreteFc = Text(g.Fc);
  s.MainBarCount1 = s.MainBarCount2 = g.bars;
  s.FlangeSteelGrade = s.WebSteelGrade = g.steelGrade;
  s.ShapeXT1 = g.web;
  s.ShapeXT2 = g.flange;
  SteelSectionProperties(1);
  std::vector<std::vector<double>> out;
  for (double N : SrcColumnAxialForces) {
    out.emplace_back();
    for (double M : SrcColumnMoments) {
      DesignPositionResults = {};
      const int c = g.term == 1 ? CombinationL : CombinationXPlus;
      SrcColumnBendingRun({1, g.term, c, 1, 1}, {N, M, 0, 0});
      out.back().push_back(Rank(DesignPositionResults[1][static_cast<std::size_t>(c)][1].Bending()));
    }
  }
  return out;
}

TEST_F(DesignPropertiesTest, SrcColumnBending) {
  Seen seen;
  for (int term : {1, 2}) {
    for (double Fc : {21.0, 24.0, 30.0, 36.0, 48.0, 60.0}) {
      const SrcColumnGrid g{Fc, 4, "4", "10", "15", term};
      const std::string what = Describe("SRC column Fc", Fc, "term", term);
      const auto base = SrcColumnRatios(g);
      seen.Add(base);
      for (std::size_t i = 0; i < base.size(); ++i) ExpectRising(base[i], what + " N " + Text(SrcColumnAxialForces[i]));
      const std::vector<std::pair<std::string, SrcColumnGrid>> weaker = {
          {"fewer bars", {Fc, 3, "4", "10", "15", term}},
          {"lower steel grade", {Fc, 4, "1", "10", "15", term}},
          {"thinner web", {Fc, 4, "4", "8", "15", term}},
          {"thinner flanges", {Fc, 4, "4", "10", "12", term}},
      };
      for (const auto& [how, w] : weaker) {
        const auto r = SrcColumnRatios(w);
        for (std::size_t i = 0; i < base.size(); ++i)
          for (std::size_t j = 0; j < base[i].size(); ++j)
            ExpectNotBelow(r[i][j], base[i][j],
                           what + " " + how + " N " + Text(SrcColumnAxialForces[i]) + " M " + Text(SrcColumnMoments[j]));
      }
    }
  }
  EXPECT_BOTH_SEEN(seen);
}

// The RC share of an SRC column in every region: covers of a tenth to a
// quarter, every strength and bar grade, tension to high compression and no
// moment. Its bars are the least that carry the share in the elastic
// section at the concrete's reduced allowable; the ratio never falls as the
// moment grows at the same axial force.
TEST_F(DesignPropertiesTest, SrcColumnRcShareInEveryRegion) {
  Seen seen;
  const std::vector<double> axialForces = {-1500, -300, 0, 1500, 5000, 9000};
  const std::vector<double> moments = {0, 100, 400, 800, 1400};
  for (double dt : {60.0, 100.0, 150.0})
    for (double Fc : {18.0, 27.0, 36.0, 48.0, 60.0})
      for (int grade : BarGrades)
        for (int term : {1, 2}) {
          DesignSectionRecord& s = SrcColumnSection(1, "SC1");
          s.RcDt = Text(dt);
          s.ConcreteFc = Text(Fc);
          s.MainBarGrade = grade;
          SteelSectionProperties(1);
          const RcAllowables a = RcAllowablesOf(RcMaterialsOf(s), term);
          const double n = a.n;
          const int c = term == 1 ? CombinationL : CombinationXPlus;
          const std::string where = Describe("SRC column dt", dt, "Fc", Fc, "grade", grade, "term", term);
          for (double N : axialForces) {
            std::vector<double> byMoment;
            for (double M : moments) {
              DesignPositionResults = {};
              const SrcColumnShares split = SrcColumnBendingRun({1, term, c, 1, 1}, {N, M, 0, 0});
              const double AFr = split.AFr, BMr = split.BMr;
              const DesignPositionResult& r = DesignPositionResults[1][static_cast<std::size_t>(c)][1];
              byMoment.push_back(Rank(r.Bending()));
              const std::string what = where + Describe(" N", N, "M", M, "RC share", AFr, BMr);
              ASSERT_EQ(r.ResultFlag, 0) << what << ": " << r.ResultNote;
              const double fcPrime = r.ResultValue5;
              ExpectLeastBarsCarry([&](double A) { return RectangleOfStrains(600, 600, dt, A, n); }, AFr * 1e3,
                                   std::fabs(BMr) * 1e6, n, fcPrime, a.ft, BarCompressionAllowableGet(grade, term),
                                   r.ResultValue8 * 100, 2e-3, what);
            }
            seen.Add(byMoment);
            ExpectRising(byMoment, where + Describe(" N", N), RectangleSolve);
          }
        }
  EXPECT_BOTH_SEEN(seen);
}

// ---------------------------------------------------------------- steel beams, columns and braces

struct SteelGrid {
  const char* grade;
  const char* H;
  const char* B;
  const char* web;
  const char* flange;
};

// H sections and their weaker neighbours: a thinner web, thinner flanges, a
// lower grade.
std::vector<std::pair<std::string, SteelGrid>> WeakerSteel(const SteelGrid& g, const char* web, const char* flange) {
  SteelGrid thinWeb = g, thinFlange = g, lower = g;
  thinWeb.web = web;
  thinFlange.flange = flange;
  lower.grade = "1";
  std::vector<std::pair<std::string, SteelGrid>> out = {{"thinner web", thinWeb}, {"thinner flanges", thinFlange}};
  if (std::string(g.grade) != "1") out.push_back({"lower grade", lower});
  return out;
}

DesignSectionRecord& SteelSectionOf(const SteelGrid& g, DesignKindCode kind) {
  DesignSectionRecord& r = SteelHSection(1, "S1", kind, g.H, g.B, g.web, g.flange);
  r.FlangeSteelGrade = r.WebSteelGrade = g.grade;
  SteelSectionProperties(1);
  const double F = SteelStrengthGet(g.grade, vb::Val(g.flange), 2, 1);
  r.CriticalSlenderness = 3.14159265358979 * std::sqrt(205000 / (0.6 * F));
  return r;
}

class SteelPropertiesTest : public DesignPropertiesTest {
 protected:
  void SetUp() override {
    DesignPropertiesTest::SetUp();
    model::FrameMemberRecord& m = model::FrameMemberTable[1];
    m.MemberNo = 12;
    m.Length = 7;
  }
};

struct SteelRatios {
  std::vector<double> M, Q;
};

// The ratios of a weaker neighbour of section g (`how` it is weaker) against
// its own: neither falls, and a lower grade's bending ratio rises by no more
// than the allowables' change. Where a beam buckles sideways, a thinner web
// is no weaker in bending: the radius of its compression flange with a
// sixth of the web grows as the web's area shrinks (the standard's radius),
// so its allowable bending stress may rise more than its modulus falls.
void ExpectWeakerSteelNotBelow(const SteelRatios& base, const SteelRatios& r, const std::string& how,
                               const SteelGrid& g, int term, const std::string& what, bool buckles = false) {
  for (std::size_t i = 0; i < base.M.size(); ++i) {
    if (!(buckles && how == "thinner web")) ExpectNotBelow(r.M[i], base.M[i], what + " " + how + " RM");
    // Thinner flanges leave a deeper web: its shear area grows.
    if (how != "thinner flanges") ExpectNotBelow(r.Q[i], base.Q[i], what + " " + how + " RS");
  }
  if (how != "lower grade") return;
  const double F1 = SteelStrengthGet("1", vb::Val(g.flange), term, 1);
  const double F4 = SteelStrengthGet("4", vb::Val(g.flange), term, 1);
  for (std::size_t i = 0; i < base.M.size(); ++i)
    ExpectWithinAllowableChange(base.M[i], r.M[i], F4, F1, what + " SM490 -> SS400");
}

SteelRatios SteelBeamRatios(const SteelGrid& g, int term) {
  const DesignSectionRecord& s = SteelSectionOf(g, KindSteelBeam);
  const SteelBeamAllowables allowables{.ft = SteelStrengthGet(s.FlangeSteelGrade, vb::Val(s.ShapeXT2), term, 1),
                                       .fs = SteelStrengthGet(s.WebSteelGrade, vb::Val(s.ShapeXT1), term, 2)};
  SteelRatios out;
  for (double M : {20.0, 60.0, 120.0, 200.0}) {
    for (double Q : {30.0, 100.0, 250.0}) {
      const SteelForces f{.BMX = M * 1e6, .SFY = Q * 1e3, .MX1 = M * 1e6, .MX2 = -0.5 * M * 1e6, .MXc = 0.3 * M * 1e6};
      const SteelBeamResult r = SteelBeamCheck(term, LoadedSteelSection(1), allowables, LoadedSteelBeamLengths(1), f);
      out.M.push_back(RankOf(r.RM));
      out.Q.push_back(RankOf(r.RS));
    }
  }
  return out;
}

TEST_F(SteelPropertiesTest, SteelBeam) {
  Seen seen;
  for (int kind : {1, 2, 3}) {
    DesignControl.SteelBeamBracingKind = kind;
    DesignControl.SteelBeamBracingSpacing = kind == 3 ? "2500" : "";
    for (int term : {1, 2}) {
      for (const SteelGrid& g : {SteelGrid{"4", "400", "200", "8", "13"}, SteelGrid{"1", "600", "200", "11", "17"},
                                 SteelGrid{"4", "300", "150", "6.5", "9"}}) {
        const std::string what = Describe("steel beam H", g.H, g.B, g.web, g.flange, "grade", g.grade, "bracing",
                                          kind, "term", term);
        const SteelRatios base = SteelBeamRatios(g, term);
        seen.Add(base.M);
        seen.Add(base.Q);
        // Moments (rows of 3 shears) and shears grow.
        for (std::size_t i = 0; i + 3 < base.M.size(); ++i) ExpectNotBelow(base.M[i + 3], base.M[i], what + " M");
        for (std::size_t i = 0; i < base.Q.size(); ++i)
          if (i % 3 != 0) ExpectNotBelow(base.Q[i], base.Q[i - 1], what + " Q");
        for (const auto& [how, w] : WeakerSteel(g, "4.5", "7"))
          ExpectWeakerSteelNotBelow(base, SteelBeamRatios(w, term), how, g, term, what, kind != 1);
      }
    }
  }
  EXPECT_BOTH_SEEN(seen);
}

// Frame columns (memberType 1) and braces (trusses, memberType 2) under
// axial force and moments about both axes.
SteelRatios SteelColumnRatios(const SteelGrid& g, int memberType, int term, double N) {
  const DesignSectionRecord& s = SteelSectionOf(g, KindSteelColumn);
  const SteelColumnAllowables allowables{.Fa = SteelStrengthGet(s.FlangeSteelGrade, vb::Val(s.ShapeXT2), 1, 1),
                                         .F = SteelStrengthGet(s.FlangeSteelGrade, vb::Val(s.ShapeXT2), 2, 1),
                                         .fw = SteelStrengthGet(s.WebSteelGrade, vb::Val(s.ShapeXT1), term, 2)};
  SteelColumnLengths lengths;
  lengths.L = lengths.lkx = lengths.lky = 4000;
  const SteelColumnOf of = memberType == 1 ? SteelColumnOf::FrameMember : SteelColumnOf::Truss;
  SteelRatios out;
  for (double M : {0.0, 30.0, 80.0, 150.0}) {
    for (double Q : {0.0, 60.0, 200.0}) {
      const SteelForces f{.N = N * 1e3,
                          .BMX = M * 1e6,
                          .BMY = 0.3 * M * 1e6,
                          .SFX = 0.3 * Q * 1e3,
                          .SFY = Q * 1e3,
                          .MX1 = M * 1e6,
                          .MX2 = -0.5 * M * 1e6,
                          .MXc = 0.2 * M * 1e6,
                          .MY1 = 0.3 * M * 1e6};
      const SteelColumnResult r = SteelColumnCheck(of, term, LoadedSteelSection(1), allowables, lengths, f);
      out.M.push_back(RankOf(r.RM));
      out.Q.push_back(RankOf(r.RS));
    }
  }
  return out;
}

TEST_F(SteelPropertiesTest, SteelColumnAndBrace) {
  Seen seen;
  for (int memberType : {1, 2}) {
    for (int term : {1, 2}) {
      for (double N : {-800.0, -100.0, 0.0, 300.0, 1200.0}) {
        for (const SteelGrid& g : {SteelGrid{"4", "300", "300", "10", "15"}, SteelGrid{"1", "250", "250", "9", "14"}}) {
          const std::string what = Describe(memberType == 1 ? "steel column" : "brace", "H", g.H, g.web, g.flange,
                                            "grade", g.grade, "term", term, "N", N);
          const SteelRatios base = SteelColumnRatios(g, memberType, term, N);
          seen.Add(base.M);
          seen.Add(base.Q);
          for (std::size_t i = 0; i + 3 < base.M.size(); ++i) {
            ExpectNotBelow(base.M[i + 3], base.M[i], what + " M");
            ExpectNotBelow(base.Q[i + 3], base.Q[i], what + " M (combined)");
          }
          for (std::size_t i = 0; i < base.Q.size(); ++i)
            if (i % 3 != 0) ExpectNotBelow(base.Q[i], base.Q[i - 1], what + " Q");
          for (const auto& [how, w] : WeakerSteel(g, "7", "11"))
            ExpectWeakerSteelNotBelow(base, SteelColumnRatios(w, memberType, term, N), how, g, term, what);
        }
      }
    }
  }
  EXPECT_BOTH_SEEN(seen);
}

// ---------------------------------------------------------------- steel-tube concrete columns

struct TubeGrid {
  DesignKindCode kind;
  double Fc;
  const char* grade;
  const char* t;
  int bars;
};

// A box tube 350 x 350 x t (SteelSectionProperties), in 700 x 700 (kinds 61
// and 62, dt 60, D22 SD345 bars per face, hoops D13 of 2 legs at 100, b'
// 175) or alone, filled (63); lk 3500.
double TubeRatio(const TubeGrid& g, int term, double N, double M, double Q) {
  DesignSectionRecord& r = WorkDesignSections[1];
  r = DesignSectionRecord{};
  r.Symbol = "CT1";
  r.MemberKind = KindSteelColumn;
  r.ShapeX = 4;
  r.ShapeXH = r.ShapeXB = "350";
  r.ShapeXT1 = r.ShapeXT2 = g.t;
  r.FlangeSteelGrade = r.WebSteelGrade = g.grade;
  SteelSectionProperties(1);
  r.MemberKind = g.kind;
  const double F = SteelStrengthGet(g.grade, vb::Val(g.t), 2, 1);
  r.CriticalSlenderness = 3.14159265358979 * std::sqrt(205000 / (0.6 * F));
  r.ConcreteKind = 1;
  r.ConcreteFc = Text(g.Fc);
  r.RcShape = 1;
  if (g.kind != KindFilledTube) {
    r.RcWidth = r.RcDepth = "700";
    r.RcDt = "60";
    r.MainBarGrade = 5;
    r.MainBarDiameter = 22;
    r.MainBarCount1 = r.MainBarCount2 = g.bars;
    r.ShearBarGrade = 4;
    r.ShearBarDiameter = 13;
    r.ShearBarCountX = r.ShearBarCountY = 2;
    r.ShearBarPitch = "100";
    r.BPrimeX = r.BPrimeY = "175";
  }
  TubeSectionStateRecord tubeState;
  TubeSectionDataSet(tubeState, r, g.kind);
  TubeCombinationSet(tubeState, term, 3500);
  TubeShearContext context = TubeShearContextOf(1, {0, 1, 0, 0, 0, 1}, ColumnCheckControl(DesignControl));
  context.clearHeight = {0, 3000, 3000};
  TubeSearchInput in;
  in.N = N * 1e3;
  in.MX = M * 1e6;
  in.QY = in.DQY = Q * 1e3;
  DesignPositionResults = {};
  const int c = term == 1 ? CombinationL : CombinationXPlus;
  const TubeSearchResult k = TubeSharingSearch(tubeState, g.kind, term, c, in, TubeSteelDataOf(r, term, 3500, 3500),
                                               context, DesignPositionResults[2][static_cast<std::size_t>(c)][1]);
  // The search keeps the point of the least governing ratio: the tube's
  // (axial force and bending, combined stress) and the RC part's shear.
  return k.kept ? RankOf(k.best) : Unchecked;
}

// The tube kinds keep, of 51 splits of the axial force between the tube
// and the concrete, the one whose governing ratio (the tube's, the RC
// part's shear) is least; a split whose every part is within its allowables
// proves the section, so the kept ratio may fall where the steel changes
// the splits (fewer bars give the concrete less moment and relieve its
// shear; the search, stopping at the first split that is no better, can
// keep a higher ratio for the stronger section). What holds is that the
// larger force never reads lower, and that the weaker section never passes
// where the stronger one fails. The shear rises with the moment (a shear
// span of 3 m): the tube takes the casing's shear in the ratio of the
// moment it takes, so a larger moment alone can relieve the casing.
TEST_F(DesignPropertiesTest, TubeColumns) {
  const std::vector<double> moments = {50, 150, 300, 500, 900, 1400, 2000};
  std::map<DesignKindCode, Seen> seen;
  for (DesignKindCode kind : {KindEncasedTube, KindFilledEncasedTube, KindFilledTube}) {
    for (int term : {1, 2}) {
      for (double N : {-500.0, 0.0, 1000.0, 3000.0}) {
        for (double Fc : {21.0, 24.0, 30.0, 36.0}) {
          const TubeGrid g{kind, Fc, "4", "12", 4};
          const std::string what = Describe("tube", DesignKindNumber(kind), "Fc", Fc, "term", term, "N", N);
          std::vector<double> base;
          for (double M : moments) base.push_back(TubeRatio(g, term, N, M, M / 3));
          seen[kind].Add(base);
          ExpectRising(base, what);
          std::vector<std::pair<std::string, TubeGrid>> weaker = {{"thinner tube", {kind, Fc, "4", "9", 4}},
                                                                  {"lower grade", {kind, Fc, "1", "12", 4}}};
          if (kind != KindFilledTube) weaker.push_back({"fewer bars", {kind, Fc, "4", "12", 3}});
          for (const auto& [how, w] : weaker) {
            for (std::size_t j = 0; j < moments.size(); ++j)
              ExpectNoPassWhereStrongerFails(TubeRatio(w, term, N, moments[j], moments[j] / 3), base[j],
                                             what + " " + how + " M " + Text(moments[j]));
          }
        }
      }
    }
    EXPECT_BOTH_SEEN(seen[kind]) << " tube " << DesignKindNumber(kind);
  }
}

}  // namespace
}  // namespace zelk::design

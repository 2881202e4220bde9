// Fixed-end terms of member loads against the beam tables, the building
// blocks against a numerical integration of the clamped-beam integrals, and
// the rotation of the end terms into global axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "loads/CmqTerms.h"

namespace zelk::loads {
namespace {

// A whole span length in one place, so the expected values can be written as formulas in L; with
// load 2 the uniform case gives a shear of 2 * 6 / 2 = 6 and a moment of 2 * 36 / 12 = 6.
constexpr double kL = 6;

// Indices run from 1: row r holds local axis r in global coordinates, and row and column 0 stay
// zero from the value initialisation. With this matrix local and global axes coincide.
CmqAxisMatrix Identity() {
  CmqAxisMatrix m{};
  m[1][1] = m[2][2] = m[3][3] = 1;
  return m;
}

class CmqTermsTest : public ::testing::Test {
 protected:
  // The two maps are globals shared by the tests. Zeroing them first means that an entry
  // CmqTablesInit leaves alone reads 0, not a value from an earlier test.
  void SetUp() override {
    CmqLoadTypeMap.fill(0);
    CmqDirectionMap.fill(0);
    CmqTablesInit();
  }
};

TEST_F(CmqTermsTest, TablesTranslateUserTypesAndDirections) {
  // The position in the list is the user type: type 3 gives shape 10, types 6 to 8 share shape 16,
  // and types 10 to 12 have no shape.
  const std::array<int32_t, 16> shapes{4, 1, 12, 10, 6, 9, 16, 16, 16, 11, 0, 0, 0, 17, 18, 19};
  for (std::size_t t = 0; t < shapes.size(); ++t) EXPECT_EQ(CmqLoadTypeMap[t], shapes[t]) << "type " << t;
  for (std::size_t t = 16; t <= 20; ++t) EXPECT_EQ(CmqLoadTypeMap[t], 0);
  // Entry 0 is a filler, since the loop starts at direction 1. Directions 7 to 9 map to the same
  // codes 10 to 12 as directions 4 to 6.
  const std::array<int32_t, 10> dirs{0, 0, 1, 2, 10, 11, 12, 10, 11, 12};
  for (std::size_t d = 1; d <= 9; ++d) EXPECT_EQ(CmqDirectionMap[d], dirs[d]) << "direction " << d;
}

// One call of CmqTermsCalc and its result. Direction 0, 1 or 2 is local x, y or z. The keys of the
// expected map are term numbers counted from 1: for a load in y, 2 and 8 are the end shears, 6 and
// 12 the end moments and 14 the midspan moment of the simple beam.
struct TermCase {
  std::string name;
  double L;
  int32_t direction;
  double w;
  int32_t shape;
  double a1, a2, a3, a4;
  std::map<int, double> expected;  // every other term 0
};

// The closed forms can be checked by hand. The force at a quarter has P = 4, a = 1.5 and b = 4.5,
// so the moment at end i is P a b² / L² = 4 * 1.5 * 20.25 / 36 = 3.375, which is 9PL/64. For shape
// 1 the force is w * a1 * a2 and a3 is its distance from end i.
TEST_F(CmqTermsTest, BeamTableCases) {
  const double w = 2;
  const double P = 4;
  const std::vector<TermCase> cases{
      {"uniform in y", kL, 1, w, 4, 1, 0, 0, 0,
       {{2, w * kL / 2}, {8, w * kL / 2}, {6, w * kL * kL / 12}, {12, -w * kL * kL / 12}, {14, w * kL * kL / 8}}},
      {"uniform in z", kL, 2, w, 4, 1, 0, 0, 0,
       {{3, w * kL / 2}, {9, w * kL / 2}, {5, -w * kL * kL / 12}, {11, w * kL * kL / 12}, {13, w * kL * kL / 8}}},
      {"uniform along x", kL, 0, w, 4, 1, 0, 0, 0, {{1, w * kL / 2}, {7, w * kL / 2}}},
      {"force at midspan", kL, 1, P, 1, 1, 1, kL / 2, 0,
       {{2, P / 2}, {8, P / 2}, {6, P * kL / 8}, {12, -P * kL / 8}, {14, P * kL / 4}}},
      {"force at a quarter", kL, 1, P, 1, 1, 1, kL / 4, 0,
       {{6, 9 * P * kL / 64}, {12, -3 * P * kL / 64}, {2, 27 * P / 32}, {8, 5 * P / 32}, {14, P * kL / 8}}},
      {"force 3 at a third", kL, 1, 3, 1, 1, 1, kL / 3, 0,
       {{6, 4 * 3 * kL / 27}, {12, -2 * 3 * kL / 27}, {2, 20.0 * 3 / 27}, {8, 7.0 * 3 / 27}, {14, 3 * kL / 6}}},
      {"symmetric triangle", kL, 1, 1, 6, w, 0, 0, 0,
       {{6, 5 * w * kL * kL / 96}, {12, -5 * w * kL * kL / 96}, {2, w * kL / 4}, {8, w * kL / 4},
        {14, w * kL * kL / 12}}},
      {"ramp rising from 0 to 2 (user type 3)", kL, 1, 2, 10, 0, 1, 0, 0,
       {{6, w * kL * kL / 30}, {12, -w * kL * kL / 20}, {2, 3 * w * kL / 20}, {8, 7 * w * kL / 20},
        {14, w * kL * kL / 16}}},
      {"negative shape keeps only the summed shears", kL, 1, w, -4, 1, 0, 0, 0,
       {{17, -w * kL / 2}, {18, -w * kL / 2}}},
      // Two trapezoids with ramps 1 and height 1 over the two panels, a force 1 at
      // midspan; values from a numerical integration of the clamped-beam integrals.
      {"two panels of width 2", kL, 1, 1, 16, 2, 2, 0, 0,
       {{6, 103.0 / 36}, {12, -103.0 / 36}, {2, 2.5}, {8, 2.5}, {14, 4.5}}},
      {"trapezoid without length", kL, 1, w, 10, 1, 1, 3, 3, {}},
      {"member of length 0", 0, 1, w, 4, 1, 0, 0, 0, {}},
      {"shape 0", kL, 1, w, 0, 1, 1, 1, 1, {}},
      {"shape 17", kL, 1, w, 17, 1, 1, 1, 1, {}},
      {"shape 18", kL, 1, w, 18, 1, 1, 1, 1, {}},
      {"shape 19", kL, 1, w, 19, 1, 1, 1, 1, {}},
      {"value 0", kL, 1, 0, 4, 1, 0, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CmqTermVector t{};
    // Both outputs start with junk, so a term or component that the call fails to overwrite shows
    // up, including in the cases that expect nothing but zeros.
    t.fill(99);
    CmqComponents comp{7, 7, 7};
    CmqTermsCalc(t, c.L, c.direction, c.w, c.shape, c.a1, c.a2, c.a3, c.a4, Identity(), comp);
    for (int k = 1; k <= 18; ++k) {
      const auto it = c.expected.find(k);
      EXPECT_NEAR(t[static_cast<std::size_t>(k)], it == c.expected.end() ? 0.0 : it->second, 1e-9) << "term " << k;
    }
    EXPECT_EQ(t[0], 0);
    // The components hold the load value itself, not a result of the shape: they are expected even
    // where all terms are 0, as for the member of length 0 or shape 0.
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(comp[k], static_cast<int32_t>(k) == c.direction ? c.w : 0.0) << "component " << k;
  }
}

TEST_F(CmqTermsTest, GlobalZOnAHorizontalMemberFillsOnlyTheZTerms) {
  // Member along global Y: local x = Y, local y = -X, local z = Z.
  CmqAxisMatrix m{};
  m[1][2] = 1;
  m[2][1] = -1;
  m[3][3] = 1;
  CmqTermVector t{};
  CmqComponents comp{};
  // Direction 12 is global Z, which here is exactly local z, so the load 3 must arrive undivided
  // in the third component.
  CmqTermsCalc(t, kL, 12, 3, 4, 1, 0, 0, 0, m, comp);
  EXPECT_EQ(comp[0], 0);
  EXPECT_EQ(comp[1], 0);
  EXPECT_EQ(comp[2], 3);
  for (int k = 1; k <= 18; ++k) {
    // The shears 3 and 9, the end moments 5 and 11 and the midspan moment 13 belong to bending by
    // a load in local z. The rest are compared with exact 0, which is possible because the matrix
    // holds just 0, 1 and -1.
    const bool zTerm = k == 3 || k == 5 || k == 9 || k == 11 || k == 13;
    if (zTerm)
      EXPECT_NE(t[static_cast<std::size_t>(k)], 0) << "term " << k;
    else
      EXPECT_EQ(t[static_cast<std::size_t>(k)], 0) << "term " << k;
  }
  // The two end shears carry the whole load, 3 * 6 = 18.
  EXPECT_NEAR(t[3] + t[9], 3 * kL, 1e-12);
}

TEST_F(CmqTermsTest, ToGlobalOnAMemberAlongXNegatesTheEndTerms) {
  CmqTermVector local{};
  // Different nonzero values in the 18 slots make a swapped or skipped term visible, and multiples
  // of 1.5 are exact in binary, so the comparisons below need no tolerance.
  for (std::size_t k = 1; k <= 18; ++k) local[k] = static_cast<double>(k) * 1.5;
  CmqTermVector global{};
  global.fill(42);
  CmqTermsToGlobal(global, local, Identity());
  EXPECT_EQ(global[0], 0);
  // The end terms change sign on the way to global axes, while terms 13 to 18 pass through
  // unchanged.
  for (std::size_t k = 1; k <= 12; ++k) EXPECT_EQ(global[k], -local[k]) << "term " << k;
  for (std::size_t k = 13; k <= 18; ++k) EXPECT_EQ(global[k], local[k]) << "term " << k;
}

// ---- Against numerical integration -------------------------------------------------

// The five values of a load intensity q(x) on a span L: five-point Gauss
// rule on many short pieces, exact up to rounding for the polynomial pieces
// between the breakpoints (every kink of q lies on a breakpoint).
CmqEndValues Integrate(double L, const std::function<double(double)>& q, std::vector<double> breaks) {
  static const double xg[5] = {-0.9061798459386640, -0.5384693101056831, 0, 0.5384693101056831,
                               0.9061798459386640};
  static const double wg[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                               0.2369268850561891};
  // Midspan is a breakpoint too, because the left moment stops accumulating there and would
  // otherwise have a kink inside a piece. The list is taken by value since it is extended and
  // sorted here.
  breaks.push_back(0);
  breaks.push_back(L / 2);
  breaks.push_back(L);
  std::sort(breaks.begin(), breaks.end());
  double ci = 0, cj = 0, qj = 0, ri = 0, leftMoment = 0;
  for (std::size_t p = 0; p + 1 < breaks.size(); ++p) {
    // Breakpoints outside the span are clamped to it, and repeated ones give an empty piece that
    // is skipped.
    const double x0 = std::max(0.0, breaks[p]), x1 = std::min(L, breaks[p + 1]);
    if (x1 <= x0) continue;
    const double mid = (x0 + x1) / 2, half = (x1 - x0) / 2;
    for (int g = 0; g < 5; ++g) {
      const double x = mid + half * xg[g];
      const double v = q(x) * half * wg[g];
      // Each slice of load v at x is a point force on a clamped beam, weighted by that force's end
      // moments and far shear. For q = 1 and L = 6 the sums are Ci = 3, Cj = -3 and Qj = 3.
      ci += v * x * (L - x) * (L - x) / (L * L);
      cj -= v * x * x * (L - x) / (L * L);
      qj += v * x * x * (3 * L - 2 * x) / (L * L * L);
      ri += v * (L - x) / L;  // reaction of the simple beam at end i
      if (x < L / 2) leftMoment += v * (L / 2 - x);
    }
  }
  CmqEndValues r;
  r.Ci = ci;
  r.Cj = cj;
  r.Qj = qj;
  double total = 0;
  for (std::size_t p = 0; p + 1 < breaks.size(); ++p) {
    const double x0 = std::max(0.0, breaks[p]), x1 = std::min(L, breaks[p + 1]);
    if (x1 <= x0) continue;
    const double mid = (x0 + x1) / 2, half = (x1 - x0) / 2;
    for (int g = 0; g < 5; ++g) total += q(mid + half * xg[g]) * half * wg[g];
  }
  // Equilibrium gives the near shear: the load, summed again at the same points, less the far
  // shear.
  r.Qi = total - qj;
  // This is the midspan moment of the simple beam, so it uses the simple reaction ri and not Qi.
  // For q = 1 and L = 6 it is 3 * 3 - 4.5 = 4.5, that is L²/8.
  r.M0 = ri * L / 2 - leftMoment;
  return r;
}

// Linear from (x1, v1) to (x2, v2), 0 outside.
double Linear(double x, double x1, double v1, double x2, double v2) {
  if (x < x1 || x > x2 || x2 <= x1) return 0;
  return v1 + (v2 - v1) * (x - x1) / (x2 - x1);
}

// The tolerance is absolute, so the caller passes a scale that grows with the moments, such as L².
void ExpectClose(const CmqEndValues& got, const CmqEndValues& want, double scale) {
  const double tol = 1e-10 * scale;
  EXPECT_NEAR(got.Ci, want.Ci, tol);
  EXPECT_NEAR(got.Cj, want.Cj, tol);
  EXPECT_NEAR(got.Qi, want.Qi, tol);
  EXPECT_NEAR(got.Qj, want.Qj, tol);
  EXPECT_NEAR(got.M0, want.M0, tol);
}

TEST_F(CmqTermsTest, LinearSegmentMatchesTheIntegralsForRandomSegments) {
  std::mt19937 rng(2811);
  std::uniform_real_distribution<double> value(-5, 5);
  std::uniform_real_distribution<double> len(1, 12);
  std::uniform_real_distribution<double> frac(0, 1);
  for (int i = 0; i < 60; ++i) {
    const double L = len(rng);
    double x1 = frac(rng) * L, x2 = frac(rng) * L;
    if (x1 > x2) std::swap(x1, x2);
    // Very short segments are dropped, so fewer than 60 may be compared.
    if (x2 - x1 < 0.01 * L) continue;
    const double q1 = value(rng), q2 = value(rng);
    SCOPED_TRACE("L " + std::to_string(L) + " from " + std::to_string(x1) + " to " + std::to_string(x2));
    CmqEndValues got;
    // The last distance is measured from end j: a segment from 2 to 7 on a span of 10 is passed as
    // 2 and 3.
    CmqLinearSegment(L, q1, q2, x1, L - x2, got);
    ExpectClose(got, Integrate(L, [&](double x) { return Linear(x, x1, q1, x2, q2); }, {x1, x2}), L * L);
  }
}

TEST_F(CmqTermsTest, ShapesNineToTwelveMatchTheIntegrals) {
  std::mt19937 rng(2812);
  std::uniform_real_distribution<double> value(0.2, 4);
  std::uniform_real_distribution<double> frac(0.02, 0.45);
  for (int i = 0; i < 25; ++i) {
    const double L = 3 + 9 * frac(rng);
    const double w = value(rng), h1 = value(rng), h2 = value(rng);
    // Both lengths stay below 0.45 L, which leaves shape 9 a flat part and shape 12 a falling ramp
    // longer than 0.05 L.
    const double r1 = frac(rng) * L, r2 = frac(rng) * L;  // r1 + r2 < 0.9 L
    struct Shape {
      int32_t code;
      double a1, a2, a3, a4;
      std::function<double(double)> q;
      std::vector<double> breaks;
    };
    // The same load is written twice, as arguments for CmqTermsCalc and as an intensity for
    // Integrate. The lambdas refer to this pass's locals, so the list must not outlive it.
    const std::vector<Shape> shapes{
        {9, h1, r1, 0, 0,
         [&](double x) { return w * h1 * std::min({1.0, x / r1, (L - x) / r1}); }, {r1, L - r1}},
        {10, h1, h2, r1, r2, [&](double x) { return Linear(x, r1, w * h1, L - r2, w * h2); }, {r1, L - r2}},
        {11, h1, h2, r1, r2,
         [&](double x) {
           // Neighbouring pieces both include their common point, where the sum would count twice.
           // That does no harm because the Gauss points lie strictly between breakpoints.
           return Linear(x, 0, 0, r1, w * h1) + Linear(x, r1, w * h1, L - r2, w * h2) +
                  Linear(x, L - r2, w * h2, L, 0);
         },
         {r1, L - r2}},
        {12, h1, r1, r2, L - r1 - r2 - 0.05 * L,
         [&](double x) {
           // The load ends 0.05 L before end j, matching a4: with L = 5, r1 = 2 and r2 = 1 the
           // falling ramp is 1.75 long and ends at 4.75.
           const double end = L - 0.05 * L;
           return Linear(x, r1, 0, r1 + r2, w * h1) + Linear(x, r1 + r2, w * h1, end, 0);
         },
         {r1, r1 + r2, 0.95 * L}},
    };
    for (const auto& s : shapes) {
      SCOPED_TRACE("shape " + std::to_string(s.code) + " L " + std::to_string(L));
      CmqTermVector t{};
      CmqComponents comp{};
      CmqTermsCalc(t, L, 1, w, s.code, s.a1, s.a2, s.a3, s.a4, Identity(), comp);
      const CmqEndValues want = Integrate(L, s.q, s.breaks);
      const double tol = 1e-10 * L * L;
      EXPECT_NEAR(t[6], want.Ci, tol);
      EXPECT_NEAR(t[12], want.Cj, tol);
      EXPECT_NEAR(t[2], want.Qi, tol);
      EXPECT_NEAR(t[8], want.Qj, tol);
      EXPECT_NEAR(t[14], want.M0, tol);
    }
  }
}

TEST_F(CmqTermsTest, GlobalZLoadOnAnyMemberGivesMinusTheTotalLoadInZ) {
  std::mt19937 rng(2813);
  std::normal_distribution<double> n(0, 1);
  for (int i = 0; i < 40; ++i) {
    // A random right-handed orthonormal frame.
    std::array<double, 3> x{n(rng), n(rng), n(rng)}, t{n(rng), n(rng), n(rng)};
    auto norm = [](std::array<double, 3>& v) {
      const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      for (double& c : v) c /= l;
    };
    norm(x);
    // The cross product with the arbitrary vector t gives a z normal to x, and z × x then
    // completes the right-handed frame. That y needs no scaling, as its factors are perpendicular
    // unit vectors.
    std::array<double, 3> z{x[1] * t[2] - x[2] * t[1], x[2] * t[0] - x[0] * t[2], x[0] * t[1] - x[1] * t[0]};
    norm(z);
    const std::array<double, 3> y{z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    CmqAxisMatrix m{};
    for (std::size_t c = 0; c < 3; ++c) {
      m[1][c + 1] = x[c];
      m[2][c + 1] = y[c];
      m[3][c + 1] = z[c];
    }
    // Length and load are kept at 2 and 1 or more, so the totals stay clear of 0 and can scale the
    // tolerances below.
    const double L = 2 + std::fabs(n(rng)) * 3;
    const double w = 1 + std::fabs(n(rng));
    // The total is the resultant worked out by hand: shape 10 averages (1 + 3) / 2 = 2 over the
    // 0.7 L left between its end distances.
    struct Load {
      int32_t shape;
      double a1, a2, a3, a4, total;
    };
    const std::vector<Load> loads{
        {4, 1.5, 0, 0, 0, w * 1.5 * L},
        {1, 2, 1.5, L / 3, 0, w * 3},
        {10, 1, 3, 0.1 * L, 0.2 * L, w * 2 * 0.7 * L},
        {6, 2, 0, 0, 0, w * 2 * L / 2},
    };
    for (const auto& l : loads) {
      SCOPED_TRACE("shape " + std::to_string(l.shape));
      CmqTermVector local{}, global{};
      CmqComponents comp{};
      CmqTermsCalc(local, L, 12, w, l.shape, l.a1, l.a2, l.a3, l.a4, m, comp);
      CmqTermsToGlobal(global, local, m);
      // Splitting the load into local axes and rotating the end terms back must recover a purely
      // vertical resultant, negated by CmqTermsToGlobal, whatever the frame; the shears in X and Y
      // cancel between the ends.
      EXPECT_NEAR(global[3] + global[9], -l.total, 1e-9 * l.total);
      EXPECT_NEAR(global[1] + global[7], 0, 1e-9 * l.total);
      EXPECT_NEAR(global[2] + global[8], 0, 1e-9 * l.total);
    }
  }
}

}  // namespace
}  // namespace zelk::loads

// Member-load types 0 to 9 in local y on a clamped beam without shear
// deformation: the engine's end forces equal the fixed-end terms of the load
// shape (iQy, iMz, jQy, jMz), and its simple-beam middle moment the midspan
// term. The reference integrates each shape as the load table draws it,
// numerically, so it shares nothing with the engine's shape functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine_deck.h"
#include "model/MemberLoadTypes.h"

namespace zelk::engine::test {
namespace {

constexpr double L = 6, w = 2;

struct Shape {
  const char* name;
  const char* record;                         // fields 3.. of F-MEMBER after the member number
  std::vector<std::pair<double, double>> q;  // breakpoints (x, intensity), linear between
  std::vector<std::pair<double, double>> P;  // point forces (x, value)
};

struct Terms {
  double Ci = 0, Cj = 0, Qi = 0, Qj = 0, M0 = 0;
};

// The clamped-beam integrals and the simple-beam midspan moment.
Terms Reference(const Shape& s) {
  Terms t;
  double W = 0, Ri = 0, Mhalf = 0;
  for (std::size_t k = 0; k + 1 < s.q.size(); ++k) {
    const auto [x1, q1] = s.q[k];
    const auto [x2, q2] = s.q[k + 1];
    if (x2 <= x1) continue;
    const int n = 20000;
    const double h = (x2 - x1) / n;
    for (int i = 0; i <= n; ++i) {
      const double x = x1 + i * h;
      const double q = q1 + (q2 - q1) * (x - x1) / (x2 - x1);
      const double c = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
      const double f = c * h / 3 * q;
      t.Ci += f * x * (L - x) * (L - x) / (L * L);
      t.Cj -= f * x * x * (L - x) / (L * L);
      t.Qj += f * x * x * (3 * L - 2 * x) / (L * L * L);
      W += f;
      Ri += f * (L - x) / L;
      if (x < L / 2) Mhalf += f * (L / 2 - x);
    }
  }
  for (const auto& [a, P] : s.P) {
    const double b = L - a;
    t.Ci += P * a * b * b / (L * L);
    t.Cj -= P * a * a * b / (L * L);
    t.Qj += P * a * a * (a + 3 * b) / (L * L * L);
    W += P;
    Ri += P * b / L;
    if (a < L / 2) Mhalf += P * (L / 2 - a);
  }
  t.Qi = W - t.Qj;
  t.M0 = Ri * L / 2 - Mhalf;
  return t;
}

std::vector<Shape> Shapes() {
  // Panels of types 6 to 8 (width 2·P1 = 2): trapezoids or triangles of the
  // panel with forces at the inner panel points.
  auto panels = [](int n) {
    Shape s;
    const double A1 = 2, span = L / n;
    const double h = span < A1 ? span / 2 : A1 / 2;
    const double P = span < A1 ? w * span * (A1 / 2 - span / 4) : w * A1 * A1 / 4;
    for (int k = 0; k < n; ++k) {
      const double a = k * span;
      s.q.push_back({a, 0});
      s.q.push_back({a + h, w * h});
      s.q.push_back({a + span - h, w * h});
      s.q.push_back({a + span, 0});
      if (k > 0) s.P.push_back({a, P});
    }
    return s;
  };
  std::vector<Shape> v = {
      {"0 uniform", "0,0,2,1.0,,2.0,1.5,,,,,,,", {{0, 3}, {L, 3}}, {}},
      {"1 two forces", "0,1,2,1.0,,2.0,1,2,1.5,0.5,1,4,,", {}, {{1.5, 4}, {4, 1}}},
      {"2 triangle", "0,2,2,1.0,,2.0,1.5,2,,,,,,", {{0, 0}, {2, 3}, {L, 0}}, {}},
      {"3 trapezoid", "0,3,2,1.0,,2.0,1,2,1,0.5,,,,", {{1, 2}, {5.5, 4}}, {}},
      {"4 symmetric triangle", "0,4,2,1.0,,2.0,,,,,,,,", {{0, 0}, {L / 2, w * L / 2}, {L, 0}}, {}},
      {"5 symmetric trapezoid", "0,5,2,1.0,,2.0,1.5,,,,,,,", {{0, 0}, {1.5, 3}, {4.5, 3}, {L, 0}}, {}},
      {"9 polygon", "0,9,2,1.0,,2.0,1,2,1,2,,,,", {{0, 0}, {1, 2}, {4, 4}, {L, 0}}, {}},
  };
  const char* names[3] = {"6 two panels", "7 three panels", "8 four panels"};
  const char* records[3] = {"0,6,2,1.0,,2.0,1,,,,,,,", "0,7,2,1.0,,2.0,1,,,,,,,", "0,8,2,1.0,,2.0,1,,,,,,,"};
  for (int k = 0; k < 3; ++k) {
    Shape s = panels(2 + k);
    s.name = names[k];
    s.record = records[k];
    v.push_back(s);
  }
  return v;
}

Solved Beam(const std::string& record, bool clamped) {
  const std::string bounds = clamped ? "    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n"
                                     : "    1,1,1,1,1,0,0,,,,,,\n    2,0,1,1,0,0,0,,,,,,\n";
  return SolveDeck("NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,6,0,0,,    0,0,0,,0,\nBOUNDARY\n" + bounds +
                   "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
                   "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
                   "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
                   "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n    1," +
                   record +
                   "\nCALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
}

TEST(EngineLoadShapes, Types0To9MatchTheirFixedEndTerms) {
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(s.name);
    const Terms t = Reference(s);
    const Solved c = Beam(s.record, true);
    ASSERT_TRUE(c.solved) << c.FirstMessage();
    EXPECT_TRUE(Near4(c.F(1, 2), t.Qi));
    EXPECT_TRUE(Near4(c.F(1, 6), t.Ci));
    EXPECT_TRUE(Near4(c.F(1, 8), t.Qj));
    EXPECT_TRUE(Near4(c.F(1, 12), t.Cj));
    EXPECT_TRUE(InEquilibrium(c));
    const Solved ss = Beam(s.record, false);
    ASSERT_TRUE(ss.solved) << ss.FirstMessage();
    EXPECT_TRUE(Near4(ss.Mid(1, 3), -t.M0));
    EXPECT_TRUE(InEquilibrium(ss));
  }
}

TEST(EngineLoadShapes, EdgeCaseTermsOfTheLoadTable) {
  // A force P at a = L/4 in local y: iMz = 9PL/64, jMz = −3PL/64, iQy = 27P/32, jQy = 5P/32.
  const double P = 2;
  const Solved c = Beam("0,1,2,1.0,,2.0,1,1,1.5,,,,,", true);
  ASSERT_TRUE(c.solved) << c.FirstMessage();
  EXPECT_TRUE(Near4(c.F(1, 6), 9 * P * L / 64));
  EXPECT_TRUE(Near4(c.F(1, 12), -3 * P * L / 64));
  EXPECT_TRUE(Near4(c.F(1, 2), 27 * P / 32));
  EXPECT_TRUE(Near4(c.F(1, 8), 5 * P / 32));
  // The same position given as a fraction of the length.
  const Solved f = Beam("1,1,2,1.0,,2.0,1,1,0.25,,,,,", true);
  ASSERT_TRUE(f.solved) << f.FirstMessage();
  EXPECT_TRUE(Near4(f.F(1, 6), 9 * P * L / 64));
  // Types 13 to 15 and negative types carry no load.
  for (const char* none : {"0,13,2,1.0,,2.0,1,,,,,,,", "0,-4,2,1.0,,2.0,1,,,,,,,"}) {
    SCOPED_TRACE(none);
    const Solved z = Beam(none, true);
    ASSERT_TRUE(z.solved) << z.FirstMessage();
    EXPECT_EQ(z.F(1, 2), 0.0);
  }
}

// Every row of the type table the analysis takes loads the clamped beam, and
// no other does: each type with P1..P6 all 1 (positions 1 from their ends,
// the temperature's 1 degree and its differences over a depth of 1) in local
// y. A type the engine's shapes pass over would be analysed as no load.
TEST(EngineLoadShapes, EveryAnalysedTypeOfTheTableLoadsTheBeam) {
  for (std::size_t type = 0; type < model::MemberLoadTypes.size(); ++type) {
    const model::MemberLoadType& kind = model::MemberLoadTypes[type];
    SCOPED_TRACE(std::to_string(type) + " " + kind.name);
    const Solved c = Beam("0," + std::to_string(type) + ",2,1.0,,2.0,1,1,1,1,1,1,,", true);
    ASSERT_TRUE(c.solved) << c.FirstMessage();
    double largest = 0;
    for (int term = 1; term <= 12; ++term) largest = std::max(largest, std::fabs(c.F(1, term)));
    EXPECT_EQ(largest > 0, kind.analysed) << largest;
  }
}

}  // namespace
}  // namespace zelk::engine::test

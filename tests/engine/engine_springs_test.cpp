// A beam on distributed springs against the infinite beam on an elastic
// foundation: deflection Pβ/2k and moment P/4β under a point load.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include <Eigen/Dense>

#include "engine/BeamElement.h"
#include "engine_deck.h"

namespace zelk::engine::test {
namespace {

TEST(EngineDistributedSprings, LongBeamUnderAPointLoad) {
  // EIy = 3000, k = 1000 per unit length: β = (k / 4EI)^¼; halves of 25 (βL ≈ 13).
  const double P = 10, k = 1000, EI = 3000, beta = std::pow(k / (4 * EI), 0.25);
  const Solved s = SolveDeck(
      "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,25,0,0,,    0,0,0,,0,\n    3,50,0,0,,    0,0,0,,0,\n"
      "BOUNDARY\n    1,1,1,0,1,0,1,,,,,,\n    3,0,1,0,0,0,0,,,,,,\n"
      "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
      "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
      "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
      "    2,    2,    3,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
      "MEM2-SPRING\n    1,1,0,0,1000,0\n    2,1,0,0,600,0\n    2,1,0,0,400,0\n"
      "STRESS-POINT\n    2,0,5,,,,,,,\n"
      "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,0,-10,0,0,0\n"
      "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  EXPECT_TRUE(Near4(s.U(2, 3), -P * beta / (2 * k)));
  EXPECT_TRUE(Near4(std::fabs(s.F(1, 11)), P / (4 * beta)));
  EXPECT_TRUE(Near4(s.F(2, 5), s.F(1, 11) * -1));
  // The springs carry the load: half under each member, the second member's
  // two rows in proportion to their constants.
  const auto& r = s.Case().springReaction;
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(Near4(r[0][2], P / 2));
  EXPECT_TRUE(Near4(r[1][2], P / 2 * 0.6));
  EXPECT_TRUE(Near4(r[2][2], P / 2 * 0.4));
  // Stress points of the second member: p + 1 records, the last one at L with the J-end forces.
  ASSERT_EQ(s.Case().records.size(), 5u);
  EXPECT_TRUE(Near4(s.Case().records[4].position, 25));
  EXPECT_EQ(s.Case().records[4].values[10], s.F(2, 11));
  // Far from the load the beam hardly moves.
  EXPECT_NEAR(s.U(3, 3), 0, 1e-4 * std::fabs(s.U(2, 3)));
  EXPECT_TRUE(InEquilibrium(s));
}

TEST(EngineDistributedSprings, RigidZonesCarryTheFlexiblePartOnTheSprings) {
  // A long beam on springs k whose I end is a rigid arm of a = 0.5 (the zone
  // of both planes), loaded by P down at that free end. The springs act along
  // the flexible part only: a semi-infinite beam loaded at its end by P and
  // the arm's moment P·a, so the end of the arm sinks (2Pβ/k)(1 + 2βa + 2β²a²)
  // and turns by P(a/βEI + 1/2β²EI). Stress points on the arm and beyond the
  // J-side zone get their forces by equilibrium: My = P·x along the arm.
  const double P = 10, k = 1000, EI = 3000, a = 0.5, beta = std::pow(k / (4 * EI), 0.25);
  const Solved s = SolveDeck(
      "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,30,0,0,,    0,0,0,,0,\n"
      "BOUNDARY\n    1,1,1,0,1,0,1,,,,,,\n    2,0,1,0,0,0,0,,,,,,\n"
      "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
      "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
      "RIGID-ZONE\n     1,0.5,0.25,0.5,0.25\n"
      "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    1,0,0,,,0,0,,,,,,,,,,,,,\n"
      "MEM2-SPRING\n    1,1,0,0,1000,0\n"
      "STRESS-POINT\n    1,1,0.25,0.5,29.8,,,,,\n"
      "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    1,0,0,-10,0,0,0\n"
      "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  EXPECT_TRUE(Near4(s.U(1, 3), -2 * P * beta / k * (1 + 2 * beta * a + 2 * beta * beta * a * a)));
  EXPECT_TRUE(Near4(s.U(1, 5), -(P * a / (beta * EI) + P / (2 * beta * beta * EI))));
  // The springs carry the whole load; the far end does not move.
  EXPECT_TRUE(Near4(s.Case().springReaction[0][2], P));
  EXPECT_NEAR(s.U(2, 3), 0, 1e-6 * std::fabs(s.U(1, 3)));
  const auto& r = s.Case().records;
  ASSERT_EQ(r.size(), 4u);
  EXPECT_TRUE(Near4(std::fabs(r[0].values[10]), P * 0.25));
  EXPECT_TRUE(Near4(std::fabs(r[1].values[10]), P * a));
  EXPECT_NEAR(r[2].values[10], 0, 1e-6 * P);
  EXPECT_TRUE(InEquilibrium(s));
}

}  // namespace
}  // namespace zelk::engine::test

namespace zelk::engine::test {
namespace {

// ---- end conditions of a member on springs -------------------------------------

// A beam on an elastic foundation, EI w'''' + k w = 0 on [0, l]: w is a sum of
// e^{±βx}(cos βx, sin βx); four boundary rows Σ c_n w⁽ⁿ⁾(x) = rhs fix it.
struct Foundation {
  double beta = 0;
  std::array<double, 4> C{};
  struct Bc {
    double x;
    std::array<double, 4> c;
    double rhs;
  };
  static std::complex<double> Root(int k, double beta) { return {k < 2 ? beta : -beta, beta}; }
  // The n-th derivative of basis function k at x.
  double Basis(int k, int n, double x) const {
    const std::complex<double> z = Root(k, beta);
    const std::complex<double> v = std::pow(z, n) * std::exp(z * x);
    return k % 2 == 0 ? v.real() : v.imag();
  }
  Foundation(double b, const std::vector<Bc>& bcs) : beta(b) {
    Eigen::Matrix4d A;
    Eigen::Vector4d r;
    for (int i = 0; i < 4; ++i) {
      const Bc& bc = bcs[static_cast<std::size_t>(i)];
      r[i] = bc.rhs;
      for (int k = 0; k < 4; ++k) {
        A(i, k) = 0;
        for (int n = 0; n < 4; ++n) A(i, k) += bc.c[static_cast<std::size_t>(n)] * Basis(k, n, bc.x);
      }
    }
    const Eigen::Vector4d c = A.fullPivLu().solve(r);
    for (int k = 0; k < 4; ++k) C[static_cast<std::size_t>(k)] = c[k];
  }
  double W(int n, double x) const {
    double v = 0;
    for (int k = 0; k < 4; ++k) v += C[static_cast<std::size_t>(k)] * Basis(k, n, x);
    return v;
  }
};

const std::string kSpringBeamProps =
    "MATERIAL\n 1,2.5E7,1E7,1.0E-5,0.25,0,\"m\"\n"
    "SECTION\nS1, 1,1,0,0.5,0.05,0.06,0.02,,,,,,,,,0,0,,,,,\"s\"\n"
    "SR, 1,1,0,0.5,0.05,600,200,,,,,,,,,0,0,,,,,\"r\"\n";
constexpr double kE = 2.5e7, kG = 1e7, kA = 0.5, kJ = 0.05, kIy = 0.06, kIz = 0.02;

std::string NodeRow(int n, double x) {
  char buf[120];
  std::snprintf(buf, sizeof buf, "    %d,%.17g,0,0,,    0,0,0,,0,\n", n, x);
  return buf;
}
std::string MemberRow(int n, int i, int j, const std::string& ends, const std::string& section, int zone) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "    %d,    %d,    %d,%s,%s,    %d,0,0,,,0,0,,,,,,,,,,,,,\n", n, i, j, ends.c_str(),
                section.c_str(), zone);
  return buf;
}
std::string Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

TEST(EngineDistributedSprings, PinnedAndSprungEndsAgainstTheClosedForm) {
  // A cantilever of 10 on springs kz = 5000 whose fixed I node holds it
  // through its end code about y, P = 100 down at the free J node. The end
  // code acts at the end of the rigid arm: a pin passes no moment there and
  // an end spring ks passes ks times the beam's own turn, so the flexible
  // part is a beam on an elastic foundation with w = 0 and EI w'' = ks w' at
  // its start, the tip force and the arm's moment at its end. The node moment
  // at I is the arm times the shear there (zero without arms).
  const double L = 10, k = 5000, P = 100, EI = kE * kIy, ks = 2e5, beta = std::pow(k / (4 * EI), 0.25);
  struct Case {
    const char* name;
    const char* code;  // about y at I
    double ks;         // < 0 pin
    double a, b;       // rigid arms at I and J
  };
  const Case cases[] = {
      {"pin", "1", -1, 0, 0},
      {"pin at the end of arms", "1", -1, 0.5, 0.5},
      {"end spring", "2", ks, 0, 0},
      {"end spring at the end of arms", "2", ks, 0.5, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double lf = L - c.a - c.b;
    const Foundation w(beta, {{0, {1, 0, 0, 0}, 0},
                              {0, {0, c.ks < 0 ? 0 : -c.ks, EI, 0}, 0},
                              {lf, {0, 0, EI, 0}, -P * c.b},
                              {lf, {0, 0, 0, EI}, P}});
    const bool zones = c.a > 0 || c.b > 0;
    const Solved s = SolveDeck(
        "NODE\n" + NodeRow(1, 0) + NodeRow(2, L) + "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n" + kSpringBeamProps +
        (zones ? "RIGID-ZONE\n     1," + Num(c.a) + "," + Num(c.b) + "," + Num(c.a) + "," + Num(c.b) + "\n" : "") +
        "MEM1-SPRING\n2,0," + Num(ks) + "\n" + "MEMBER\n" +
        MemberRow(1, 1, 2, std::string("0,") + c.code + ",0,0,0,0", "S1", zones ? 1 : 0) +
        "MEM2-SPRING\n    1,1,0,0,5000,0\n"
        "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,0,-100,0,0,0\n"
        "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    EXPECT_TRUE(Near4(s.U(2, 3), w.W(0, lf) + c.b * w.W(1, lf)));
    // The shear at the start of the flexible part and the moment there.
    const double V = EI * w.W(3, 0), M = EI * w.W(2, 0);
    EXPECT_TRUE(Near4(std::fabs(s.F(1, 3)), std::fabs(V)));
    const double nodeMoment = std::fabs(M - c.a * V);
    if (nodeMoment == 0) {
      EXPECT_NEAR(s.F(1, 5), 0, 1e-9 * P * L);
      EXPECT_NEAR(s.R(1, 5), 0, 1e-9 * P * L);
    } else {
      EXPECT_TRUE(Near4(std::fabs(s.F(1, 5)), nodeMoment));
      EXPECT_TRUE(Near4(std::fabs(s.R(1, 5)), nodeMoment));
    }
    EXPECT_TRUE(InEquilibrium(s));
  }
}

// The same member cut into short members with the springs lumped at their
// nodes (trapezoid weights), solved at two fineness levels and extrapolated
// (the lumping error goes as h²). The end codes of the member act on the side
// of the short members: with no arm, as the support of the I node (fixed in
// the member model) or as springs in series with the J node's supports; with
// an arm, at the far end of an arm member stiff in bending (torsion is
// released at the node, as the member's axial and torsional stiffness run
// over its whole length).
struct EndCase {
  const char* name;
  std::string codes;  // x y z at I, then at J
  double a, b;        // rigid zones at I and J (both planes)
};

// Soft axial and torsional springs: the sub-elements are linear along the
// axis, within O(h²) of the springs' share, which stays below the tolerance
// here (the torsional springs still hold the member released at both ends).
constexpr double kL = 10, kKx = 1e3, kKy = 2000, kKz = 5000, kKt = 10;
constexpr double kSupportK = 1e4, kSupportR = 1e5, kEndK = 2e5, kEndFactor = 0.5;

// Spring constant of end code `code` about member axis q (0 x, 1 y, 2 z) of
// the member with flexible length lf; < 0 rigid, 0 pin.
double EndConstant(int code, int q, double lf) {
  if (code == 0) return -1;
  if (code == 1) return 0;
  if (code == 2) return kEndK;
  const double stiff = q == 0 ? kG * kJ / kL : q == 1 ? kE * kIy / lf : kE * kIz / lf;
  return kEndFactor * stiff;
}

int Code(const EndCase& c, int k) { return c.codes[static_cast<std::size_t>(2 * k)] - '0'; }

// Node loads at J: forces, and moments about the axes the J end does not
// release; uniform loads along the member in local x, y, z and a torque.
std::string Loads(const EndCase& c, const std::vector<int>& members) {
  const double moment[3] = {20, 40, -25};
  std::string t = "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,50,30,-100";
  for (int q = 0; q < 3; ++q) t += "," + Num(Code(c, 3 + q) == 0 ? moment[q] : 0);
  t += "\nF-MEMBER\n";
  for (int m : members) {
    const std::string n = "    " + std::to_string(m);
    t += n + ",0,0,1,1.0,,1,2,,,,,,,\n" + n + ",0,0,2,1.0,,1,4,,,,,,,\n" + n + ",0,0,3,1.0,,1,6,,,,,,,\n" + n +
         ",0,11,1,1.0,,1,3,1,0,3,1,0,,\n";
  }
  return t + "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
}

std::string EndSpringTable() { return "MEM1-SPRING\n2,0," + Num(kEndK) + "\n3,1," + Num(kEndFactor) + "\n"; }

std::string ChainDeck(const EndCase& c) {
  const bool zones = c.a > 0 || c.b > 0;
  return "NODE\n" + NodeRow(1, 0) + NodeRow(2, kL) + "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,2,2,2,2,2,2," +
         Num(kSupportK) + "," + Num(kSupportK) + "," + Num(kSupportK) + "," + Num(kSupportR) + "," +
         Num(kSupportR) + "," + Num(kSupportR) + "\n" + kSpringBeamProps +
         (zones ? "RIGID-ZONE\n     1," + Num(c.a) + "," + Num(c.b) + "," + Num(c.a) + "," + Num(c.b) + "\n" : "") +
         EndSpringTable() + "MEMBER\n" + MemberRow(1, 1, 2, c.codes, "S1", zones ? 1 : 0) + "MEM2-SPRING\n    1,1," +
         Num(kKx) + "," + Num(kKy) + "," + Num(kKz) + "," + Num(kKt) + "\n" + Loads(c, {1});
}

struct Framed {
  std::string deck;
  int middleBefore = 0, middleAfter = 0;  // the short members meeting at L/2
  std::array<double, 6> lumpAt1{};        // springs lumped on node 1 itself
};

Framed FrameDeck(const EndCase& c, int n) {
  Framed out;
  const double s0 = c.a, s1 = kL - c.b, h = (s1 - s0) / n, lf = s1 - s0;
  const double k[4] = {kKx, kKy, kKz, kKt};
  // Node numbers along the flexible part: 1 or 2 where there is no arm.
  auto flexNode = [&](int j) { return j == 0 && c.a == 0 ? 1 : j == n && c.b == 0 ? 2 : 100 + j; };
  std::string nodes = "NODE\n" + NodeRow(1, 0) + NodeRow(2, kL);
  for (int j = 0; j <= n; ++j)
    if (flexNode(j) >= 100) nodes += NodeRow(flexNode(j), s0 + (s1 - s0) * j / n);
  // End springs as absolute constants, one type per axis: 2, then 3 + q for
  // the springs given relative to the member's stiffness.
  std::string table = "MEM1-SPRING\n2,0," + Num(kEndK) + "\n";
  for (int q = 0; q < 3; ++q) table += std::to_string(3 + q) + ",0," + Num(EndConstant(3, q, lf)) + "\n";
  auto frameCode = [&](int end, int q) {
    const int code = Code(c, 3 * end + q);
    return std::to_string(code == 3 ? 3 + q : code);
  };
  std::string bounds = "BOUNDARY\n";
  auto bound = [&](int node, const std::array<int, 6>& codes, const std::array<double, 6>& v) {
    bounds += "    " + std::to_string(node);
    for (int d : codes) bounds += "," + std::to_string(d);
    for (int d = 0; d < 6; ++d) bounds += "," + (codes[static_cast<std::size_t>(d)] == 2 ? Num(v[static_cast<std::size_t>(d)]) : "");
    bounds += "\n";
  };
  auto lump = [&](int j) {
    const double wgt = j == 0 || j == n ? h / 2 : h;
    return std::array<double, 6>{k[0] * wgt, k[1] * wgt, k[2] * wgt, k[3] * wgt, 0, 0};
  };
  // Node 1: fixed; without an arm the beam's own first node, the I codes its support.
  if (c.a == 0) {
    std::array<int, 6> codes{1, 1, 1, 1, 1, 1};
    std::array<double, 6> v = lump(0);
    for (int q = 0; q < 3; ++q) {
      const double kq = EndConstant(Code(c, q), q, lf);
      if (kq < 0) continue;
      v[static_cast<std::size_t>(3 + q)] += kq;
      codes[static_cast<std::size_t>(3 + q)] = v[static_cast<std::size_t>(3 + q)] > 0 ? 2 : 0;
    }
    for (int d = 0; d < 6; ++d)
      if (codes[static_cast<std::size_t>(d)] == 2) out.lumpAt1[static_cast<std::size_t>(d)] = lump(0)[static_cast<std::size_t>(d)];
    bound(1, codes, v);
  } else {
    bound(1, {1, 1, 1, 1, 1, 1}, {});
  }
  // Node 2: on its supports; without an arm the beam's last node, a released
  // axis holding through the end spring and the support in series.
  {
    std::array<int, 6> codes{2, 2, 2, 2, 2, 2};
    std::array<double, 6> v{kSupportK, kSupportK, kSupportK, kSupportR, kSupportR, kSupportR};
    if (c.b == 0) {
      const std::array<double, 6> l = lump(n);
      for (int q = 0; q < 3; ++q) {
        const double kq = EndConstant(Code(c, 3 + q), q, lf);
        if (kq >= 0) v[static_cast<std::size_t>(3 + q)] = kq * kSupportR / (kq + kSupportR);
      }
      for (int d = 0; d < 6; ++d) {
        v[static_cast<std::size_t>(d)] += l[static_cast<std::size_t>(d)];
        if (v[static_cast<std::size_t>(d)] == 0) codes[static_cast<std::size_t>(d)] = 0;
      }
    }
    bound(2, codes, v);
  }
  for (int j = 0; j <= n; ++j) {
    if (flexNode(j) < 100) continue;
    const std::array<double, 6> v = lump(j);
    bound(flexNode(j), {2, 2, 2, 2, 0, 0}, v);
  }
  std::string members = "MEMBER\n";
  std::vector<int> numbers;
  if (c.a > 0) {
    members += MemberRow(901, 1, flexNode(0), frameCode(0, 0) + ",0,0,0," + frameCode(0, 1) + "," + frameCode(0, 2), "SR", 0);
    numbers.push_back(901);
  }
  for (int j = 1; j <= n; ++j) {
    members += MemberRow(j, flexNode(j - 1), flexNode(j), "0,0,0,0,0,0", "S1", 0);
    numbers.push_back(j);
    const double x = s0 + (s1 - s0) * j / n;
    if (std::fabs(x - kL / 2) < 1e-9) out.middleBefore = j, out.middleAfter = j + 1;
  }
  if (c.b > 0) {
    members += MemberRow(902, flexNode(n), 2, "0," + frameCode(1, 1) + "," + frameCode(1, 2) + "," + frameCode(1, 0) + ",0,0", "SR", 0);
    numbers.push_back(902);
  }
  out.deck = nodes + bounds + kSpringBeamProps + table + members + Loads(c, numbers);
  return out;
}

TEST(EngineDistributedSprings, EndCodesActAsOnTheSameBeamCutIntoShortMembers) {
  // Arms of 0.5 and 1.5 keep the middle L/2 on a node of both divisions.
  const std::vector<EndCase> cases = {
      {"rigid ends", "0,0,0,0,0,0", 0, 0},
      {"pin about y at I", "0,1,0,0,0,0", 0, 0},
      {"pin about z at J", "0,0,0,0,0,1", 0, 0},
      {"torsion released at I", "1,0,0,0,0,0", 0, 0},
      {"torsion released at J", "0,0,0,1,0,0", 0, 0},
      {"end springs about z at I, about y at J (relative)", "0,0,2,0,3,0", 0, 0},
      {"relative torsion spring at I, pin about y at J", "3,0,0,0,1,0", 0, 0},
      {"every axis released at both ends", "1,1,1,1,1,1", 0, 0},
      {"rigid ends, arms", "0,0,0,0,0,0", 0.5, 1.5},
      {"pin about y at I, arms", "0,1,0,0,0,0", 0.5, 1.5},
      {"pin about z at J, arms", "0,0,0,0,0,1", 0.5, 1.5},
      {"torsion released at I, arms", "1,0,0,0,0,0", 0.5, 1.5},
      {"torsion released at J, arms", "0,0,0,1,0,0", 0.5, 1.5},
      {"end springs about z at I, about y at J (relative), arms", "0,0,2,0,3,0", 0.5, 1.5},
      {"relative torsion spring at I, pin about y at J, arms", "3,0,0,0,1,0", 0.5, 1.5},
      {"every axis released at both ends, arms", "1,1,1,1,1,1", 0.5, 1.5},
  };
  constexpr int n = 32;  // short members at the coarser level
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Solved chain = SolveDeck(ChainDeck(c));
    ASSERT_TRUE(chain.solved) << chain.FirstMessage();
    EXPECT_TRUE(InEquilibrium(chain));
    const Framed f1 = FrameDeck(c, n), f2 = FrameDeck(c, 2 * n);
    const Solved s1 = SolveDeck(f1.deck), s2 = SolveDeck(f2.deck);
    ASSERT_TRUE(s1.solved) << s1.FirstMessage();
    ASSERT_TRUE(s2.solved) << s2.FirstMessage();
    ASSERT_GT(f1.middleAfter, 0);
    auto extrapolate = [](double coarse, double fine) { return (4 * fine - coarse) / 3; };
    // The reactions at I, less what the springs lumped on node 1 carry.
    auto reaction = [&](const Solved& s, const Framed& f, int d) {
      return s.R(1, d) + f.lumpAt1[static_cast<std::size_t>(d - 1)] * s.U(1, d);
    };
    // The section at L/2 from both sides of its node.
    auto middle = [&](const Solved& s, const Framed& f, int d) {
      return (s.F(f.middleAfter, 3 + d) - s.F(f.middleBefore, 9 + d)) / 2;
    };
    struct Value {
      std::string name;
      double chain, frame, scale;
    };
    std::vector<Value> values;
    const double forceScale = 100, momentScale = 100 * kL, lengthScale = 1e-3, turnScale = 1e-4;
    for (int d = 1; d <= 6; ++d)
      values.push_back({"R 1/" + std::to_string(d), chain.R(1, d),
                        extrapolate(reaction(s1, f1, d), reaction(s2, f2, d)), d <= 3 ? forceScale : momentScale});
    for (int d = 1; d <= 6; ++d) {
      if (d > 3 && Code(c, d - 1) != 0) continue;  // a released axis: the node turns on its own
      values.push_back({"U 2/" + std::to_string(d), chain.U(2, d), extrapolate(s1.U(2, d), s2.U(2, d)),
                        d <= 3 ? lengthScale : turnScale});
    }
    for (int d = 1; d <= 3; ++d)
      values.push_back({"middle " + std::to_string(d), chain.Mid(1, d),
                        extrapolate(middle(s1, f1, d), middle(s2, f2, d)), momentScale});
    for (const Value& v : values) {
      SCOPED_TRACE(v.name);
      EXPECT_NEAR(v.chain, v.frame, 5e-5 * std::max(std::fabs(v.frame), v.scale));
    }
  }
}

// ---- the axial and torsional springs ---------------------------------------------

TEST(EngineDistributedSprings, AxialAndTorsionalSpringsAgainstTheClosedForm) {
  // A bar of 10 fixed at I on springs k along (or about) its axis, λ = √(k/EA)
  // (√(kθ/GJ)). Loaded at its free end by P (or T): u(L) = P tanh λL / (EA λ),
  // the support takes P / cosh λL and the springs the rest. Loaded along its
  // length by q: u(L) = q/k (1 − 1/cosh λL), the support takes q tanh λL / λ.
  // With rigid zones a at I and b at J the springs act on the part between:
  // the bar is plain on [0, a] and [L − b, L]. The transverse springs are
  // soft, so only the axial and torsional springs set the sub-elements.
  const double L = 10, EA = kE * kA, GJ = kG * kJ, P = 100;
  enum Load { AtTheEnd, AlongTheBar };
  struct Case {
    const char* name;
    double k;
    bool torsion;
    Load load;
    double a, b;
  };
  const Case cases[] = {
      {"stiff axial springs", 1e7, false, AtTheEnd, 0, 0},
      {"mild axial springs", 2e5, false, AtTheEnd, 0, 0},
      {"axial springs too soft to shorten the sub-elements", 10, false, AtTheEnd, 0, 0},
      {"no axial springs", 0, false, AtTheEnd, 0, 0},
      {"stiff torsional springs", 1e6, true, AtTheEnd, 0, 0},
      {"mild torsional springs", 1e4, true, AtTheEnd, 0, 0},
      {"stiff axial springs between rigid zones", 1e7, false, AtTheEnd, 0.5, 1.5},
      {"stiff torsional springs between rigid zones", 1e6, true, AtTheEnd, 0.5, 1.5},
      {"stiff axial springs under a load along the bar", 1e7, false, AlongTheBar, 0, 0},
      {"mild axial springs under a load along the bar", 2e5, false, AlongTheBar, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double stiff = c.torsion ? GJ : EA, lambda = std::sqrt(c.k / stiff);
    const bool zones = c.a > 0 || c.b > 0;
    const std::string springs = c.torsion ? "1,1,0,1,1," + Num(c.k) : "1,1," + Num(c.k) + ",1,1,0";
    // A uniform load of 2 × 5 along local x; a positive value acts against the axis.
    const std::string loads = c.load == AtTheEnd
                                  ? std::string("F-NODE\n    2,") + (c.torsion ? "0,0,0,100,0,0" : "100,0,0,0,0,0") + "\n"
                                  : std::string("F-MEMBER\n    1,0,0,1,1.0,,2.0,-5,,,,,,,\n");
    const Solved s = SolveDeck(
        "NODE\n" + NodeRow(1, 0) + NodeRow(2, L) + "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n" + kSpringBeamProps +
        (zones ? "RIGID-ZONE\n     1," + Num(c.a) + "," + Num(c.b) + "," + Num(c.a) + "," + Num(c.b) + "\n" : "") +
        "MEMBER\n" + MemberRow(1, 1, 2, "0,0,0,0,0,0", "S1", zones ? 1 : 0) + "MEM2-SPRING\n    " + springs +
        "\nLOAD-DEFINITION\n 1,0,0,0,\"L\",0\n" + loads +
        "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    double tip = 0, support = 0, total = P;
    if (c.load == AlongTheBar) {
      const double q = 10;
      total = q * L;
      tip = q / c.k * (1 - 1 / std::cosh(lambda * L));
      support = q * std::tanh(lambda * L) / lambda;
    } else if (c.k == 0) {
      tip = P * L / stiff;
      support = P;
    } else if (!zones) {
      tip = P * std::tanh(lambda * L) / (stiff * lambda);
      support = P / std::cosh(lambda * L);
    } else {
      // u = A cosh λs + B sinh λs on the springs (s from a): the plain part
      // before them passes stiff·u/a, the tip force passes the part after.
      const double l = L - c.a - c.b, ch = std::cosh(lambda * l), sh = std::sinh(lambda * l);
      const double A = P / (stiff * lambda * (sh + ch / (lambda * c.a)));
      tip = A * (ch + sh / (lambda * c.a)) + P * c.b / stiff;
      support = stiff * A / c.a;
    }
    const int d = c.torsion ? 4 : 1;
    EXPECT_NEAR(s.U(2, d), tip, 1e-4 * tip);
    EXPECT_NEAR(-s.R(1, d), support, 1e-4 * total);
    EXPECT_NEAR(-s.Case().springReaction[0][c.torsion ? 3 : 0], total - support, 1e-4 * total);
    EXPECT_TRUE(InEquilibrium(s));
  }
}

TEST(EngineDistributedSprings, TheBarOnSpringsTermsAreExactForAnyLengthOfSubElement) {
  // A sub-element of length h on springs k: k11 = EAλ coth λh,
  // k12 = −EAλ / sinh λh, and a uniform load q gives each clamped end
  // q tanh(λh/2)/λ; h/2 and EA/h when λ = 0. λh runs from where only a series
  // keeps the springs' share from round-off to where sinh overflows.
  const double EA = 3e6, GJ = 2e5, h = 0.5, q = 7, m = 3;
  struct Case {
    const char* name;
    double mu;  // λh of both the axial and the torsional springs
  };
  const Case cases[] = {{"no springs", 0},          {"λh 1e-6", 1e-6},         {"λh 0.05", 0.05},
                        {"just below 0.1", 0.0999}, {"just above 0.1", 0.1001}, {"λh 1", 1},
                        {"λh 30", 30},              {"λh 800: sinh overflows", 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameMember f;
    f.L = h;
    f.EA = EA;
    f.GJ = GJ;
    const double lambda = c.mu / h, kx = EA * lambda * lambda, kt = GJ * lambda * lambda;
    const std::vector<LoadPiece> pieces = {{LoadPiece::DistForce, 0, h, {q, 0, 0}, {q, 0, 0}},
                                           {LoadPiece::DistMoment, 0, h, {m, 0, 0}, {m, 0, 0}}};
    Mat12 K{};
    Vec12 f0{};
    SpringBars(f, kx, kt, 0, h, &pieces, nullptr, &K, &f0);
    // References in long double from the closed forms, exact at λ = 0 too.
    const long double mu = c.mu;
    const long double diag = mu == 0 ? 1.0L : (mu > 700 ? mu : mu / std::tanh(mu));
    const long double off = mu == 0 ? 1.0L : (mu > 700 ? 0.0L : mu / std::sinh(mu));
    const long double share = mu == 0 ? h / 2.0L : std::tanh(mu / 2) / (mu / h);
    for (const auto& [i, j, stiff, load] : {std::tuple{0, 6, EA, q}, std::tuple{3, 9, GJ, m}}) {
      SCOPED_TRACE(i == 0 ? "axial" : "torsion");
      const double k11 = static_cast<double>(stiff / h * diag), k12 = static_cast<double>(-stiff / h * off);
      EXPECT_NEAR(K[i][i], k11, 1e-13 * k11);
      EXPECT_NEAR(K[j][j], k11, 1e-13 * k11);
      EXPECT_NEAR(K[i][j], k12, 1e-13 * k11);
      EXPECT_NEAR(K[j][i], k12, 1e-13 * k11);
      const double end = static_cast<double>(-load * share);
      EXPECT_NEAR(f0[i], end, 1e-12 * load * h);
      EXPECT_NEAR(f0[j], end, 1e-12 * load * h);
    }
  }
}

}  // namespace
}  // namespace zelk::engine::test

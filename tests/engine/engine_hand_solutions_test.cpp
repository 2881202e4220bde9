// Frames whose results are known in closed form, worked out by hand: member
// end releases, indeterminate beams, torsion and grillages, the code angle of
// the member axes, factored load combinations and shear deformation. Each row
// lists the displacements (U), reactions (R), end forces (F) and middle
// moments (M) it expects; an expected 0 must come out as 0 to rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine_deck.h"

namespace zelk::engine::test {
namespace {

constexpr double Pi = 3.14159265358979323846;

// E = 1000, G = 400, α = 1e-5, γ = 0.5. S1: A 1, J 2, Iy 3, Iz 4, no shear
// deformation; S2 the same with shear factors Ky = Kz = 1.5 (As = A/1.5);
// R1 a rectangle b = 0.4 (along y) × h = 1.2 (along z), R2 the same with
// the factors 1.5; S3 as S1 with Iz = Iy = 3.
const std::string kProps =
    "MATERIAL\n 1,1000,400,1.0E-5,0.25,0.5,\"m\"\n"
    "SECTION\n"
    "S1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
    "S2, 1,1,0,1,2,3,4,,,1.5,1.5,,,,,0,0,,,,,\"s\"\n"
    "R1, 1,1,1,0.4,1.2,,,,,,,,,,,0,0,,,,,\"r\"\n"
    "R2, 1,1,1,0.4,1.2,,,,,1.5,1.5,,,,,0,0,,,,,\"r\"\n"
    "S3, 1,1,0,1,2,3,3,,,,,,,,,0,0,,,,,\"s\"\n";
constexpr double E = 1000, G = 400, A = 1, J = 2, Iy = 3, Iz = 4;

std::string Node(int n, double x, double y, double z, const std::string& temperature = "") {
  char buf[160];
  std::snprintf(buf, sizeof buf, "    %d,%.12g,%.12g,%.12g,%s,    0,0,0,,0,\n", n, x, y, z, temperature.c_str());
  return buf;
}
// A member with its end codes and the code angle of its axes (degrees).
std::string Member(int n, int i, int j, const std::string& section, const std::string& ends = "0,0,0,0,0,0",
                   double angle = 0) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "    %d,    %d,    %d,%s,%s,    0,0,%.12g,,,0,0,,,,,,,,,,,,,\n", n, i, j,
                ends.c_str(), section.c_str(), angle);
  return buf;
}
std::string Case(int n, const std::string& terms) {
  std::string t = " " + std::to_string(n) + ",\"C\",0, " + terms;
  const int pairs = static_cast<int>(std::count(terms.begin(), terms.end(), ',') + 1) / 2;
  for (int k = pairs; k < 10; ++k) t += ", 0,";
  return t + "\n";
}
const std::string kCase1 = "CALCULATION-CASE\n" + Case(1, "1,1.0");

struct Expect {
  char what;  // U displacement, R reaction (node, dof 1..6); F end force 1..12, M middle 1..3 (member)
  int id;
  int term;
  double value;
  int caseNo = 1;
};

struct Row {
  std::string name;
  std::string body;
  double scale;  // size of the results: an expected 0 must be below 1e-10 of it
  std::vector<Expect> expect;
  std::string control = "0,0,0,2,9.80665,5";
};

double Actual(const Solved& s, const Expect& e) {
  switch (e.what) {
    case 'U': return s.U(e.id, e.term, e.caseNo);
    case 'R': return s.R(e.id, e.term, e.caseNo);
    case 'F': return s.F(e.id, e.term, e.caseNo);
    default: return s.Mid(e.id, e.term, e.caseNo);
  }
}

void RunRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Solved s = SolveDeck(row.body, row.control);
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    for (const Expect& e : row.expect) {
      SCOPED_TRACE(std::string(1, e.what) + " " + std::to_string(e.id) + "/" + std::to_string(e.term) + " case " +
                   std::to_string(e.caseNo));
      const double v = Actual(s, e);
      if (e.value == 0)
        EXPECT_NEAR(v, 0.0, 1e-10 * row.scale);
      else
        EXPECT_TRUE(Near4(v, e.value));
    }
    EXPECT_TRUE(InEquilibrium(s));
  }
}

const std::string kClamp = "1,1,1,1,1,1";

std::string Bounds(const std::vector<std::pair<int, std::string>>& b) {
  std::string t = "BOUNDARY\n";
  for (const auto& [n, codes] : b) t += "    " + std::to_string(n) + "," + codes + ",,,,,,\n";
  return t;
}

// ---- member end releases ------------------------------------------------------

TEST(EngineHandSolutions, MemberEndReleases) {
  const double P = 2, L = 4, EIy = E * Iy, EIz = E * Iz, w = 1.5;
  const std::string threeNodes = "NODE\n" + Node(1, 0, 0, 0) + Node(2, L / 2, 0, 0) + Node(3, L, 0, 0);
  const std::string clampBoth = Bounds({{1, kClamp}, {3, kClamp}});
  const std::string downAt2 = "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,0,-2,0,0,0\n" + kCase1;
  // Propped cantilever, point load P at midspan, clamped at 0 and hinged at
  // L: R = 11P/16 and 5P/16, M(0) = −3PL/16, M under the load 5PL/32,
  // deflection there 7PL³/768EI.
  const std::vector<Expect> propped = {
      {'R', 1, 3, 11 * P / 16}, {'R', 3, 3, 5 * P / 16},         {'R', 1, 5, -3 * P * L / 16},
      {'R', 3, 5, 0},           {'F', 1, 5, -3 * P * L / 16},     {'F', 1, 11, -5 * P * L / 32},
      {'F', 2, 5, 5 * P * L / 32}, {'U', 2, 3, -7 * P * L * L * L / (768 * EIy)},
      {'F', 1, 3, 11 * P / 16}, {'M', 1, 2, (11 * P / 16) * L / 4 - 3 * P * L / 16}};
  std::vector<Expect> proppedJ = propped;
  proppedJ.push_back({'F', 2, 11, 0});
  // Member 2 drawn from node 3 to node 2: its I end is the hinge, and its own
  // axes turn round (local y = −Y, local z = Z), so My keeps its sign.
  std::vector<Expect> proppedI = {
      {'R', 1, 3, 11 * P / 16}, {'R', 3, 3, 5 * P / 16}, {'R', 1, 5, -3 * P * L / 16}, {'R', 3, 5, 0},
      {'F', 2, 5, 0},           {'F', 2, 11, -5 * P * L / 32}, {'U', 2, 3, -7 * P * L * L * L / (768 * EIy)}};
  // The same in the horizontal plane (release about z, load −Y, Iz).
  const std::vector<Expect> proppedZ = {
      {'R', 1, 2, 11 * P / 16}, {'R', 3, 2, 5 * P / 16}, {'R', 1, 6, 3 * P * L / 16}, {'R', 3, 6, 0},
      {'F', 1, 6, 3 * P * L / 16}, {'F', 2, 12, 0}, {'F', 1, 12, 5 * P * L / 32},
      {'U', 2, 2, -7 * P * L * L * L / (768 * EIz)}, {'U', 2, 3, 0}};
  // Simply supported by pins of both planes at the outer member ends: P/2,
  // PL/4 at midspan, PL³/48EI.
  const std::vector<Expect> simple = {
      {'R', 1, 3, P / 2}, {'R', 3, 3, P / 2}, {'R', 1, 5, 0}, {'R', 3, 5, 0}, {'R', 1, 6, 0},
      {'F', 1, 5, 0},     {'F', 2, 11, 0},    {'F', 1, 6, 0}, {'F', 2, 12, 0},
      {'F', 1, 11, -P * L / 4}, {'M', 1, 2, P * L / 8}, {'U', 2, 3, -P * L * L * L / (48 * EIy)}};
  // One member pinned about y at both ends, uniform w: wL/2, wL²/8.
  const std::vector<Expect> oneMember = {
      {'R', 1, 3, w * L / 2}, {'R', 2, 3, w * L / 2}, {'R', 1, 5, 0}, {'R', 2, 5, 0},
      {'F', 1, 5, 0},         {'F', 1, 11, 0},        {'M', 1, 2, w * L * L / 8}, {'F', 1, 3, w * L / 2}};
  // Cantilever 1–2 (a = 3) carrying a suspended span 2–3 (b = 4, hinge at 2,
  // roller at 3) under w, and P at the hinge: the cantilever takes P + wb/2.
  const double a = 3, b = 4;
  const double V = P + w * b / 2, tip = V * a * a * a / (3 * EIy);
  const std::vector<Expect> gerber = {
      {'R', 3, 3, w * b / 2}, {'R', 1, 3, V},  {'R', 1, 5, -V * a}, {'U', 2, 3, -tip},
      {'U', 2, 5, V * a * a / (2 * EIy)},      {'F', 2, 5, 0},      {'M', 2, 2, w * b * b / 8},
      {'F', 1, 11, 0},                         {'U', 3, 5, -tip / b - w * b * b * b / (24 * EIy)}};
  const std::vector<Row> rows = {
      {"propped: pin about y at the J end", threeNodes + clampBoth + kProps + "MEMBER\n" + Member(1, 1, 2, "S1") +
           Member(2, 2, 3, "S1", "0,0,0,0,1,0") + downAt2,
       P * L, proppedJ},
      {"propped: pin about y at the I end of a member drawn backwards",
       threeNodes + clampBoth + kProps + "MEMBER\n" + Member(1, 1, 2, "S1") + Member(2, 3, 2, "S1", "0,1,0,0,0,0") +
           downAt2,
       P * L, proppedI},
      {"propped in plan: pin about z at the J end",
       threeNodes + clampBoth + kProps + "MEMBER\n" + Member(1, 1, 2, "S1") + Member(2, 2, 3, "S1", "0,0,0,0,0,1") +
           "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,-2,0,0,0,0\n" + kCase1,
       P * L, proppedZ},
      {"simply supported by end pins of two members",
       threeNodes + clampBoth + kProps + "MEMBER\n" + Member(1, 1, 2, "S1", "0,1,1,0,0,0") +
           Member(2, 2, 3, "S1", "0,0,0,0,1,1") + downAt2,
       P * L, simple},
      {"one member pinned at both ends under a uniform load",
       "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) + Bounds({{1, kClamp}, {2, kClamp}}) + kProps + "MEMBER\n" +
           Member(1, 1, 2, "S1", "0,1,0,0,1,0") +
           "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n    1,0,0,3,1.0,,1.5,1,,,,,,,\n" + kCase1,
       w * L * L, oneMember},
      {"cantilever with a suspended span hinged to its tip",
       "NODE\n" + Node(1, 0, 0, 0) + Node(2, a, 0, 0) + Node(3, a + b, 0, 0) +
           Bounds({{1, kClamp}, {3, "0,1,1,1,0,1"}}) + kProps + "MEMBER\n" + Member(1, 1, 2, "S1") +
           Member(2, 2, 3, "S1", "0,1,0,0,0,0") +
           "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,0,-2,0,0,0\nF-MEMBER\n    2,0,0,3,1.0,,1.5,1,,,,,,,\n" +
           kCase1,
       V * a, gerber},
  };
  RunRows(rows);
}

// ---- indeterminate beams ----------------------------------------------------------

TEST(EngineHandSolutions, FixedBeamUnderAnOffCentreLoad) {
  // Clamped at both ends, P at a from the left (b = L − a): end moments
  // Pab²/L² and Pa²b/L², reactions Pb²(3a + b)/L³ and Pa²(a + 3b)/L³, moment
  // under the load 2Pa²b²/L³, deflection there Pa³b³/3EIL³.
  const double P = 2, L = 4;
  struct Off {
    const char* name;
    double a;
    bool plan;  // load along −Y (bending about z) instead of −Z
  };
  std::vector<Row> rows;
  for (const Off& o : {Off{"a = L/4, vertical", 1, false}, Off{"a = 3L/4, vertical", 3, false},
                       Off{"a = L/4, in plan", 1, true}}) {
    const double a = o.a, b = L - a, EI = E * (o.plan ? Iz : Iy);
    const double Ma = P * a * b * b / (L * L), Mb = P * a * a * b / (L * L);
    const double Ra = P * b * b * (3 * a + b) / (L * L * L), Rb = P * a * a * (a + 3 * b) / (L * L * L);
    const double Mp = 2 * P * a * a * b * b / (L * L * L), d = P * a * a * a * b * b * b / (3 * EI * L * L * L);
    const int v = o.plan ? 2 : 3, m = o.plan ? 6 : 5;
    const double s = o.plan ? -1 : 1;  // Mz of a load along −Y has the opposite sign to My of one along −Z
    char load[80];
    std::snprintf(load, sizeof load, "    2,0,%s,%s,0,0,0\n", o.plan ? "-2" : "0", o.plan ? "0" : "-2");
    rows.push_back({o.name,
                    "NODE\n" + Node(1, 0, 0, 0) + Node(2, a, 0, 0) + Node(3, L, 0, 0) +
                        Bounds({{1, kClamp}, {3, kClamp}}) + kProps + "MEMBER\n" + Member(1, 1, 2, "S1") +
                        Member(2, 2, 3, "S1") + "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n" + load + kCase1,
                    P * L,
                    {{'R', 1, v, Ra},
                     {'R', 3, v, Rb},
                     {'F', 1, m, -s * Ma},
                     {'F', 2, m + 6, s * Mb},
                     {'F', 1, m + 6, -s * Mp},
                     {'F', 2, m, s * Mp},
                     {'U', 2, v, -d},
                     {'R', 1, 1, 0}}});
  }
  RunRows(rows);
}

TEST(EngineHandSolutions, TwoSpanContinuousBeam) {
  // Spans L1, L2 under w1, w2 on three supports: the middle support moment is
  // M = (w1L1³ + w2L2³) / 8(L1 + L2) (wL²/8 for equal spans and loads); the
  // end reactions w1L1/2 − M/L1 and w2L2/2 − M/L2; the slope at the left end
  // w1L1³/24EI − ML1/6EI.
  struct Spans {
    const char* name;
    double L1, L2, w1, w2;
  };
  std::vector<Row> rows;
  for (const Spans& p : {Spans{"equal spans", 4, 4, 2, 2}, Spans{"unequal spans", 4, 6, 2, 2},
                         Spans{"only the long span loaded", 4, 6, 0, 2}}) {
    const double EI = E * Iy;
    const double M = (p.w1 * std::pow(p.L1, 3) + p.w2 * std::pow(p.L2, 3)) / (8 * (p.L1 + p.L2));
    const double R1 = p.w1 * p.L1 / 2 - M / p.L1, R3 = p.w2 * p.L2 / 2 - M / p.L2;
    const double R2 = p.w1 * p.L1 + p.w2 * p.L2 - R1 - R3;
    std::string loads = "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n";
    char rec[80];
    if (p.w1 != 0) {
      std::snprintf(rec, sizeof rec, "    1,0,0,9,1.0,,%.12g,1,,,,,,,\n", p.w1);
      loads += rec;
    }
    std::snprintf(rec, sizeof rec, "    2,0,0,9,1.0,,%.12g,1,,,,,,,\n", p.w2);
    loads += rec;
    std::vector<Expect> e = {{'R', 1, 3, R1},
                             {'R', 2, 3, R2},
                             {'R', 3, 3, R3},
                             {'F', 1, 11, M},
                             {'F', 2, 5, -M},
                             {'M', 1, 2, R1 * p.L1 / 2 - p.w1 * p.L1 * p.L1 / 8},
                             {'M', 2, 2, R3 * p.L2 / 2 - p.w2 * p.L2 * p.L2 / 8},
                             {'U', 1, 5, p.w1 * std::pow(p.L1, 3) / (24 * EI) - M * p.L1 / (6 * EI)},
                             {'F', 2, 11, 0}};
    rows.push_back({p.name,
                    "NODE\n" + Node(1, 0, 0, 0) + Node(2, p.L1, 0, 0) + Node(3, p.L1 + p.L2, 0, 0) +
                        Bounds({{1, "1,1,1,1,0,1"}, {2, "0,1,1,0,0,1"}, {3, "0,1,1,0,0,1"}}) + kProps + "MEMBER\n" +
                        Member(1, 1, 2, "S1") + Member(2, 2, 3, "S1") + loads + kCase1,
                    p.w2 * p.L2 * p.L2, e});
  }
  RunRows(rows);
}

// ---- torsion ------------------------------------------------------------------------

TEST(EngineHandSolutions, TorsionOfShafts) {
  // A shaft clamped at both ends (L = 4, GJ = 800) with a torque T at a = 1
  // from the left: the ends take Tb/L and Ta/L, the point turns Tab/GJL.
  const double T = 3, L = 4, a = 1, b = 3, GJ = G * J, t = 0.5;
  const std::string nodes = "NODE\n" + Node(1, 0, 0, 0) + Node(2, a, 0, 0) + Node(3, L, 0, 0) +
                            Bounds({{1, kClamp}, {3, kClamp}}) + kProps + "MEMBER\n";
  const std::string torque = "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,0,0,3,0,0\n" + kCase1;
  const std::string shaft = "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) + Bounds({{1, kClamp}, {2, kClamp}}) +
                            kProps + "MEMBER\n" + Member(1, 1, 2, "S1") + "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n";
  const std::vector<Row> rows = {
      {"nodal torque between two clamped ends", nodes + Member(1, 1, 2, "S1") + Member(2, 2, 3, "S1") + torque,
       T,
       {{'U', 2, 4, T * a * b / (GJ * L)},
        {'R', 1, 4, -T * b / L},
        {'R', 3, 4, -T * a / L},
        {'F', 1, 4, -T * b / L},
        {'M', 1, 1, -T * b / L},
        {'F', 2, 4, T * a / L},
        {'M', 2, 1, T * a / L},
        {'F', 2, 10, -T * a / L},
        {'U', 2, 5, 0}}},
      // Released in torsion at the far end, the short piece takes it all.
      {"nodal torque, far member released about x",
       nodes + Member(1, 1, 2, "S1") + Member(2, 2, 3, "S1", "0,0,0,1,0,0") + torque,
       T,
       {{'U', 2, 4, T * a / GJ}, {'R', 1, 4, -T}, {'R', 3, 4, 0}, {'F', 2, 4, 0}, {'F', 2, 10, 0}, {'F', 1, 4, -T}}},
      // A positive concentrated moment about x turns negatively: −T at a.
      {"concentrated torque on the member (type 10, local x)", shaft + "    1,0,10,1,1.0,,1,3,1,1,,,,,\n" + kCase1,
       T,
       {{'R', 1, 4, T * b / L}, {'R', 2, 4, T * a / L}, {'F', 1, 4, T * b / L}, {'F', 1, 10, T * a / L},
        {'M', 1, 1, -T * a / L}}},
      {"uniform distributed torque (type 11, local x)", shaft + "    1,0,11,1,1.0,,1,0.5,1,0,0.5,1,0,,\n" + kCase1,
       t * L,
       {{'R', 1, 4, t * L / 2}, {'R', 2, 4, t * L / 2}, {'F', 1, 4, t * L / 2}, {'M', 1, 1, 0}, {'R', 1, 5, 0}}},
  };
  RunRows(rows);
}

// A member that takes no torsion (released about x at both ends, torsion
// ignored in the model, or a section of axial stiffness only) passes none of
// a torque on it: each node takes its share by the lever rule, as it takes
// the share of a point load between two supports, the member's Mx is 0 at
// both ends and between them, and the print file says where the torque went.
TEST(EngineHandSolutions, TorqueOnAMemberThatTakesNoTorsionGoesToItsNodes) {
  const double T = 3, L = 4, a = 1, b = 3, t = 0.5;
  const std::string axialOnly = "A1, 1,1,0,1,0,0,0,,,,,,,,,0,0,,,,,\"a\"\n";
  const auto shaft = [&](const std::string& section, const std::string& ends) {
    return "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) + Bounds({{1, kClamp}, {2, kClamp}}) + kProps + axialOnly +
           "MEMBER\n" + Member(1, 1, 2, section, ends) +
           "LOAD-DEFINITION\n 1,0,0,0,\"T\",0\nF-MEMBER\n    1,0,10,1,1.0,,1,3,1,1,,,,,\n"
           "LOAD-DEFINITION\n 2,0,0,0,\"t\",0\nF-MEMBER\n    1,0,11,1,1.0,,1,0.5,1,0,0.5,1,0,,\n"
           "CALCULATION-CASE\n" + Case(1, "1,1.0") + Case(2, "2,1.0");
  };
  const struct {
    const char* name;
    std::string body, control;
  } members[] = {
      {"released about x at both ends", shaft("S1", "1,0,0,1,0,0"), "0,0,0,2,9.80665,5"},
      {"torsion ignored in the model", shaft("S1", "0,0,0,0,0,0"), "0,1,0,2,9.80665,5"},
      {"a section of axial stiffness only", shaft("A1", "0,0,0,0,0,0"), "0,0,0,2,9.80665,5"},
  };
  const std::vector<Expect> expect = {
      {'R', 1, 4, T * b / L},     {'R', 2, 4, T * a / L},     {'F', 1, 4, 0},          {'F', 1, 10, 0},
      {'M', 1, 1, 0},             {'R', 1, 4, t * L / 2, 2},  {'R', 2, 4, t * L / 2, 2}, {'F', 1, 4, 0, 2},
      {'F', 1, 10, 0, 2},         {'M', 1, 1, 0, 2}};
  for (const auto& m : members) {
    SCOPED_TRACE(m.name);
    const Solved s = SolveDeck(m.body, m.control);
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    for (const Expect& e : expect) {
      SCOPED_TRACE(std::string(1, e.what) + " " + std::to_string(e.id) + "/" + std::to_string(e.term) + " case " +
                   std::to_string(e.caseNo));
      const double v = Actual(s, e);
      if (e.value == 0)
        EXPECT_NEAR(v, 0.0, 1e-10 * T);
      else
        EXPECT_TRUE(Near4(v, e.value));
    }
    EXPECT_TRUE(InEquilibrium(s));
    bool told = false;
    for (const std::string& note : s.results.notes)
      told = told || note.find("部材 1 はねじりを伝えないため") != std::string::npos;
    EXPECT_TRUE(told);
  }
}

// A rotation that no member resists is held, with a note, about whatever
// axis it lies: a straight run of members that take no torsion turns freely
// about its own axis at a node between them or at its free end, plumb or a
// millimetre off plumb, along X or at 30° in plan, sloping or skew in space.
// Each bends under a load across it as its hand solution says, and a moment
// about its axis at that node is a load the structure cannot take.
TEST(EngineHandSolutions, ARotationWithoutStiffnessIsHeldAboutAnyAxis) {
  const double P = 2, L = 4, I = 3;
  const double pi = 3.14159265358979323846;
  const struct {
    const char* name;
    std::array<double, 3> d;
  } directions[] = {
      {"plumb", {0, 0, 1}},
      {"a millimetre off plumb", {0.001, 0, 3}},
      {"along X", {1, 0, 0}},
      {"at 30 degrees in plan", {std::cos(pi / 6), std::sin(pi / 6), 0}},
      {"a sloping rafter", {std::cos(pi / 9), 0, std::sin(pi / 9)}},
      {"skew in space", {1, 2, 3}},
  };
  const auto text = [](double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return std::string(buf);
  };
  for (const auto& dir : directions) {
    const double n = std::hypot(dir.d[0], dir.d[1], dir.d[2]);
    const std::array<double, 3> d{dir.d[0] / n, dir.d[1] / n, dir.d[2] / n};
    // Across the axis: horizontal where the axis is not plumb.
    std::array<double, 3> p{d[1], -d[0], 0};
    const double np = std::hypot(p[0], p[1]);
    p = np > 1e-6 ? std::array<double, 3>{p[0] / np, p[1] / np, 0} : std::array<double, 3>{1, 0, 0};
    for (const bool cantilever : {false, true}) {
      SCOPED_TRACE(std::string(dir.name) + (cantilever ? ", a cantilever" : ", clamped at both ends"));
      // The cantilever's tip (node 2) at L; the clamped run's middle node 2 at L/2.
      const double s2 = cantilever ? L : L / 2;
      std::string body = "NODE\n" + Node(1, 0, 0, 0) + Node(2, s2 * d[0], s2 * d[1], s2 * d[2]);
      if (!cantilever) body += Node(3, L * d[0], L * d[1], L * d[2]);
      body += cantilever ? Bounds({{1, kClamp}}) : Bounds({{1, kClamp}, {3, kClamp}});
      body += kProps + "MEMBER\n" + Member(1, 1, 2, "S3");
      if (!cantilever) body += Member(2, 2, 3, "S3");
      body += "LOAD-DEFINITION\n 1,0,0,0,\"P\",0\nF-NODE\n    2," + text(P * p[0]) + "," + text(P * p[1]) + "," +
              text(P * p[2]) + ",0,0,0\n" + "LOAD-DEFINITION\n 2,0,0,0,\"M\",0\nF-NODE\n    2,0,0,0," + text(d[0]) +
              "," + text(d[1]) + "," + text(d[2]) + "\n" + "CALCULATION-CASE\n" + Case(1, "1,1.0") + Case(2, "2,1.0");
      const Solved s = SolveDeck(body, "0,1,0,2,9.80665,5");
      ASSERT_TRUE(s.solved) << s.FirstMessage();
      const double deflection = cantilever ? P * L * L * L / (3 * E * I) : P * L * L * L / (192 * E * I);
      double across = 0, turn = 0;
      for (int k = 0; k < 3; ++k) {
        across += s.U(2, k + 1) * p[static_cast<std::size_t>(k)];
        turn += s.U(2, k + 4) * d[static_cast<std::size_t>(k)];
      }
      EXPECT_TRUE(Near4(across, deflection));
      EXPECT_NEAR(turn, 0.0, 1e-12);
      EXPECT_TRUE(InEquilibrium(s));
      bool held = false;
      for (const std::string& note : s.results.notes)
        held = held || (note.find("節点 2 の") == 0 && note.find("剛性がないため拘束しました") != std::string::npos);
      EXPECT_TRUE(held);
      ASSERT_EQ(s.results.cases.size(), 2u);
      EXPECT_EQ(s.Case(1).status, CaseConverged);
      EXPECT_EQ(s.Case(2).status, CaseNotComputed);
      ASSERT_FALSE(s.Case(2).notes.empty());
      EXPECT_NE(s.Case(2).notes[0].find("剛性のない"), std::string::npos) << s.Case(2).notes[0];
      EXPECT_NE(s.Case(2).notes[0].find("節点 2 の"), std::string::npos) << s.Case(2).notes[0];
    }
  }
}

TEST(EngineHandSolutions, RightAngleGrillage) {
  // An L in plan: leg 1 from the clamped node 1 along X (a = 3) to node 2,
  // leg 2 along Y (b = 2) to the tip 3 under P downward. Leg 2 bends as a
  // cantilever; leg 1 bends under P and twists under Pb, which turns leg 2
  // down by b·Pba/GJ: tip = Pa³/3EI1 + Pb³/3EI2 + Pb²a/GJ.
  const double P = 1, a = 3, b = 2, GJ = G * J;
  struct Legs {
    const char* name;
    double angle1, angle2;  // code angles: 90 makes the vertical plane bend about local z
  };
  std::vector<Row> rows;
  for (const Legs& g : {Legs{"both legs at angle 0", 0, 0}, Legs{"leg 2 at angle 90", 0, 90},
                        Legs{"leg 1 at angle 90", 90, 0}}) {
    const double EI1 = E * (g.angle1 == 0 ? Iy : Iz), EI2 = E * (g.angle2 == 0 ? Iy : Iz);
    const double tip = P * a * a * a / (3 * EI1) + P * b * b * b / (3 * EI2) + P * b * b * a / GJ;
    std::vector<Expect> e = {{'U', 3, 3, -tip},
                             {'U', 2, 3, -P * a * a * a / (3 * EI1)},
                             {'U', 2, 4, -P * b * a / GJ},
                             {'U', 3, 4, -P * b * a / GJ - P * b * b / (2 * EI2)},
                             {'U', 2, 5, P * a * a / (2 * EI1)},
                             {'U', 3, 5, P * a * a / (2 * EI1)},
                             {'R', 1, 3, P},
                             {'R', 1, 4, P * b},
                             {'R', 1, 5, -P * a},
                             {'F', 1, 4, P * b},
                             {'M', 1, 1, P * b},
                             {'F', 1, 10, -P * b},
                             {'F', 2, 4, 0},
                             {'U', 3, 1, 0}};
    // Leg 1 at angle 0: y = Y, z = Z; at 90: y = Z, z = −Y.
    if (g.angle1 == 0) {
      e.push_back({'F', 1, 3, P});
      e.push_back({'F', 1, 5, -P * a});
      e.push_back({'M', 1, 2, -P * a / 2});
    } else {
      e.push_back({'F', 1, 2, P});
      e.push_back({'F', 1, 6, P * a});
      e.push_back({'M', 1, 3, P * a / 2});
    }
    // Leg 2 along Y at angle 0: y = −X, z = Z; at 90: y = Z, z = X.
    if (g.angle2 == 0) {
      e.push_back({'F', 2, 3, P});
      e.push_back({'F', 2, 5, -P * b});
    } else {
      e.push_back({'F', 2, 2, P});
      e.push_back({'F', 2, 6, P * b});
    }
    rows.push_back({g.name,
                    "NODE\n" + Node(1, 0, 0, 0) + Node(2, a, 0, 0) + Node(3, a, b, 0) + Bounds({{1, kClamp}}) +
                        kProps + "MEMBER\n" + Member(1, 1, 2, "S1", "0,0,0,0,0,0", g.angle1) +
                        Member(2, 2, 3, "S1", "0,0,0,0,0,0", g.angle2) +
                        "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    3,0,0,-1,0,0,0\n" + kCase1,
                    P * a, e});
  }
  RunRows(rows);
}

// ---- code angle ---------------------------------------------------------------------

TEST(EngineHandSolutions, CodeAngleTurnsTheMemberAxes) {
  // A cantilever of length L under a uniform w. Local axes at code angle θ:
  // along X, y = (0, cos θ, sin θ), z = (0, −sin θ, cos θ); a column rising
  // along Z, y = (cos θ, sin θ, 0), z = (−sin θ, cos θ, 0). A positive value
  // acts against its axis. The tip moves wL⁴/8EI against the load's axis,
  // turns wL³/6EI; the root holds wL and wL²/2. In member axes the results do
  // not depend on θ: load along −y gives Qy = wL, Mz = wL²/2, middle Mz =
  // wL²/8; along −z Qz = wL, My = −wL²/2, middle My = −wL²/8.
  const double w = 1.5, L = 2;
  struct Turn {
    const char* name;
    bool column;
    double angle;
    int direction;  // 2 local y, 3 local z, 9 global Z per member length
  };
  std::vector<Row> rows;
  for (const Turn& c : {Turn{"beam, 0°, local y", false, 0, 2}, Turn{"beam, 0°, local z", false, 0, 3},
                        Turn{"beam, 90°, local y", false, 90, 2}, Turn{"beam, 90°, local z", false, 90, 3},
                        Turn{"beam, 90°, global Z", false, 90, 9}, Turn{"beam, 30°, local y", false, 30, 2},
                        Turn{"beam, 30°, global Z", false, 30, 9}, Turn{"beam, −90°, local y", false, -90, 2},
                        Turn{"column, 0°, local y", true, 0, 2}, Turn{"column, 90°, local y", true, 90, 2},
                        Turn{"column, 90°, local z", true, 90, 3}}) {
    const double cs = std::cos(c.angle * Pi / 180), sn = std::sin(c.angle * Pi / 180);
    const Vec3 y = c.column ? Vec3{cs, sn, 0} : Vec3{0, cs, sn};
    const Vec3 z = c.column ? Vec3{-sn, cs, 0} : Vec3{0, -sn, cs};
    // Load per length along local y and z (global Z load: its components).
    double qy = 0, qz = 0;
    if (c.direction == 2) qy = -w;
    if (c.direction == 3) qz = -w;
    if (c.direction == 9) {
      qy = -w * y[2];
      qz = -w * z[2];
    }
    const double L4 = L * L * L * L, L3 = L * L * L;
    const double v = qy * L4 / (8 * E * Iz), wz = qz * L4 / (8 * E * Iy);
    const double rotZ = qy * L3 / (6 * E * Iz), rotY = -qz * L3 / (6 * E * Iy);
    std::vector<Expect> e;
    for (int k = 0; k < 3; ++k) {
      e.push_back({'U', 2, k + 1, v * y[static_cast<std::size_t>(k)] + wz * z[static_cast<std::size_t>(k)]});
      e.push_back({'U', 2, k + 4, rotZ * z[static_cast<std::size_t>(k)] + rotY * y[static_cast<std::size_t>(k)]});
      e.push_back({'R', 1, k + 1, -(qy * y[static_cast<std::size_t>(k)] + qz * z[static_cast<std::size_t>(k)]) * L});
      e.push_back({'R', 1, k + 4,
                   -qy * L * L / 2 * z[static_cast<std::size_t>(k)] + qz * L * L / 2 * y[static_cast<std::size_t>(k)]});
    }
    for (Expect& x0 : e)
      if (std::fabs(x0.value) < 1e-13) x0.value = 0;
    e.push_back({'F', 1, 2, -qy * L});
    e.push_back({'F', 1, 6, -qy * L * L / 2});
    e.push_back({'M', 1, 3, -qy * L * L / 8});
    e.push_back({'F', 1, 3, -qz * L});
    e.push_back({'F', 1, 5, qz * L * L / 2});
    e.push_back({'M', 1, 2, qz * L * L / 8});
    for (Expect& x0 : e)
      if (std::fabs(x0.value) < 1e-13) x0.value = 0;
    const std::string far = c.column ? Node(2, 0, 0, L) : Node(2, L, 0, 0);
    rows.push_back({c.name,
                    "NODE\n" + Node(1, 0, 0, 0) + far + Bounds({{1, kClamp}}) + kProps + "MEMBER\n" +
                        Member(1, 1, 2, "S1", "0,0,0,0,0,0", c.angle) +
                        "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n    1,0,0," + std::to_string(c.direction) +
                        ",1.0,,1.5,1,,,,,,,\n" + kCase1,
                    w * L * L, e});
  }
  RunRows(rows);
}

// ---- factored combinations ------------------------------------------------------

TEST(EngineHandSolutions, CasesAreFactoredSumsOfTheirDefinitions) {
  // A beam clamped at both ends (L = 4, EI = 3000), split at midspan (node 2).
  // Definitions: 1 dead w = 2 on both members; 2 live P = 3 at node 2; 3 self
  // weight γA = 0.5; 4 heating by 30 (node temperatures). Uniform w: end
  // moments wL²/12, midspan wL²/24, deflection wL⁴/384EI, at L/4 wL²/96;
  // midspan P: end moments PL/8, midspan PL/8, deflection PL³/192EI, at L/4 0;
  // heating: N = EAαΔT.
  const double L = 4, EI = E * Iy, EAaT = E * A * 1e-5 * 30;
  struct Mix {
    const char* terms;
    double dead, live, self, heat;
  };
  const Mix mixes[] = {
      {"1,1.0", 1, 0, 0, 0},          {"1,1.0, 2,0.5", 1, 0.5, 0, 0},      {"1,1.2, 2,1.6", 1.2, 1.6, 0, 0},
      {"3,1.0, 1,1.0, 2,-1.0", 1, -1, 1, 0}, {"1,0.5, 1,0.5", 1, 0, 0, 0}, {"4,0.5, 2,1.0", 0, 1, 0, 0.5},
      {"2,", 0, 1, 0, 0},             {"2,0, 4,-1.0", 0, 0, 0, -1},
  };
  std::string cases = "CALCULATION-CASE\n";
  std::vector<Expect> e;
  int k = 0;
  for (const Mix& m : mixes) {
    ++k;
    cases += Case(k, m.terms);
    const double w = 2 * m.dead + 0.5 * m.self, P = 3 * m.live, N = EAaT * m.heat;
    const double endM = w * L * L / 12 + P * L / 8, midM = w * L * L / 24 + P * L / 8;
    const std::vector<Expect> one = {
        {'U', 2, 3, -(w * L * L * L * L / (384 * EI) + P * L * L * L / (192 * EI)), k},
        {'R', 1, 3, w * L / 2 + P / 2, k},
        {'R', 3, 3, w * L / 2 + P / 2, k},
        {'F', 1, 5, -endM, k},
        {'F', 2, 11, endM, k},
        {'F', 1, 11, -midM, k},
        {'M', 1, 2, w * L * L / 96, k},
        {'F', 1, 1, N, k},
        {'F', 2, 7, -N, k}};
    for (const Expect& x : one) e.push_back(x);
  }
  for (Expect& x : e)
    if (std::fabs(x.value) < 1e-13) x.value = 0;
  RunRows({{"eight cases of four definitions",
            "NODE\n" + Node(1, 0, 0, 0, "30") + Node(2, L / 2, 0, 0, "30") + Node(3, L, 0, 0, "30") +
                Bounds({{1, kClamp}, {3, kClamp}}) + kProps + "MEMBER\n" + Member(1, 1, 2, "S1") +
                Member(2, 2, 3, "S1") +
                "LOAD-DEFINITION\n 1,0,0,0,\"dead\",0\nF-MEMBER\n    1,0,0,9,1.0,,2.0,1,,,,,,,\n"
                "    2,0,0,9,1.0,,2.0,1,,,,,,,\n"
                "LOAD-DEFINITION\n 2,0,0,0,\"live\",0\nF-NODE\n    2,0,0,-3,0,0,0\n"
                "LOAD-DEFINITION\n 3,0,0,1,\"self\",0\n"
                "LOAD-DEFINITION\n 4,0,1,0,\"heat\",0\n" +
                cases,
            10, e}});
}

// ---- shear deformation -------------------------------------------------------------

TEST(EngineHandSolutions, ShearDeformation) {
  const double P = 1, L = 2, w = 1.5;
  // Deep rectangle 0.4 × 1.2: A = 0.48, Iy = bh³/12, Iz = hb³/12; automatic
  // shear area A/1.2, or A/K from the section's factors.
  const double bw = 0.4, h = 1.2, Ar = bw * h, Iyr = bw * h * h * h / 12, Izr = h * bw * bw * bw / 12;
  const std::string cantilever = "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) + Bounds({{1, kClamp}}) + kProps;
  const std::string tipLoad = "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,-1,-1,0,0,0\n" + kCase1;
  auto tip = [&](double I, double As) { return -(P * L * L * L / (3 * E * I) + (As > 0 ? P * L / (G * As) : 0)); };
  // Propped cantilever (clamped at 0, held at L) under w with Φ = 12EI/GAsL²:
  // R = (3wL/8)(1 + Φ/3)/(1 + Φ/4), whether the hinge is the node's or the
  // member's; M(0) = wL²/2 − RL.
  const double Ls = 4, EIs = E * Iy, GAs = G * A / 1.5, phi = 12 * EIs / (GAs * Ls * Ls);
  const double Rp = 3 * w * Ls / 8 * (1 + phi / 3) / (1 + phi / 4);
  // Clamped beam whose J end is moved down by Δ: M = 6EIΔ/L²(1 + Φ), V = 12EIΔ/L³(1 + Φ).
  const double delta = 0.01;
  const double Ms = 6 * EIs * delta / (Ls * Ls * (1 + phi)), Vs = 12 * EIs * delta / (Ls * Ls * Ls * (1 + phi));
  const std::string span = "NODE\n" + Node(1, 0, 0, 0) + Node(2, Ls, 0, 0);
  const std::string spanLoad = "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n    1,0,0,3,1.0,,1.5,1,,,,,,,\n" + kCase1;
  // Simply supported, split at midspan, under w: 5wL⁴/384EI + wL²/8GAs.
  const double dMid = 5 * w * Ls * Ls * Ls * Ls / (384 * EIs) + w * Ls * Ls / (8 * GAs);
  const std::vector<Row> rows = {
      {"deep cantilever, automatic shear areas",
       cantilever + "MEMBER\n" + Member(1, 1, 2, "R1") + tipLoad, P * L,
       {{'U', 2, 3, tip(Iyr, Ar / 1.2)}, {'U', 2, 2, tip(Izr, Ar / 1.2)}, {'F', 1, 5, -P * L}},
       "0,0,1,2,9.80665,5"},
      {"deep cantilever, no factors: bending only", cantilever + "MEMBER\n" + Member(1, 1, 2, "R1") + tipLoad, P * L,
       {{'U', 2, 3, tip(Iyr, 0)}, {'U', 2, 2, tip(Izr, 0)}}},
      {"deep cantilever, factors 1.5 of the section", cantilever + "MEMBER\n" + Member(1, 1, 2, "R2") + tipLoad,
       P * L, {{'U', 2, 3, tip(Iyr, Ar / 1.5)}, {'U', 2, 2, tip(Izr, Ar / 1.5)}}},
      {"propped cantilever held by the node",
       span + Bounds({{1, kClamp}, {2, "1,1,1,1,0,1"}}) + kProps + "MEMBER\n" + Member(1, 1, 2, "S2") + spanLoad,
       w * Ls * Ls,
       {{'R', 2, 3, Rp}, {'R', 1, 3, w * Ls - Rp}, {'F', 1, 5, -(w * Ls * Ls / 2 - Rp * Ls)}, {'F', 1, 11, 0}}},
      {"propped cantilever by a member pin",
       span + Bounds({{1, kClamp}, {2, kClamp}}) + kProps + "MEMBER\n" + Member(1, 1, 2, "S2", "0,0,0,0,1,0") +
           spanLoad,
       w * Ls * Ls,
       {{'R', 2, 3, Rp}, {'R', 1, 3, w * Ls - Rp}, {'F', 1, 5, -(w * Ls * Ls / 2 - Rp * Ls)}, {'F', 1, 11, 0},
        {'R', 2, 5, 0}}},
      {"clamped beam with its end moved down",
       span + "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,-0.01,,,\n" + kProps + "MEMBER\n" +
           Member(1, 1, 2, "S2") + "LOAD-DEFINITION\n 1,1,0,0,\"forced\",0\n" + kCase1,
       Ms, {{'F', 1, 5, -Ms}, {'F', 1, 11, -Ms}, {'F', 1, 3, Vs}, {'R', 2, 3, -Vs}, {'R', 1, 3, Vs}, {'U', 2, 3, -delta}}},
      {"simply supported, deflection at midspan",
       "NODE\n" + Node(1, 0, 0, 0) + Node(2, Ls / 2, 0, 0) + Node(3, Ls, 0, 0) +
           Bounds({{1, "1,1,1,1,0,1"}, {3, "0,1,1,0,0,1"}}) + kProps + "MEMBER\n" + Member(1, 1, 2, "S2") +
           Member(2, 2, 3, "S2") +
           "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n    1,0,0,3,1.0,,1.5,1,,,,,,,\n"
           "    2,0,0,3,1.0,,1.5,1,,,,,,,\n" +
           kCase1,
       w * Ls * Ls, {{'U', 2, 3, -dMid}, {'F', 1, 11, -w * Ls * Ls / 8}, {'R', 1, 3, w * Ls / 2}}},
  };
  RunRows(rows);
}

// ---- fixed-end terms given directly ------------------------------------------------

TEST(EngineHandSolutions, FixedEndTermsGivenDirectly) {
  // The terms of a downward uniform w = 1.5 on L = 4 typed as an F-CMQ row
  // (Moy, Moz, iMy, iMz, iQx, iQy, iQz, jMy, jMz, jQx, jQy, jQz): iQz = jQz =
  // wL/2 = 3, iMy = −wL²/12 = −2, jMy = 2, Moy = wL²/8 = 3. The beam must act
  // as under the load itself: clamped, ends ∓wL²/12 and wL²/24 at midspan;
  // propped, R = 3wL/8, −wL²/8 and wL²/16; simply supported, wL²/8 and end
  // slopes wL³/24EI.
  const double w = 1.5, L = 4, EI = E * Iy;
  const std::string beam = "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0);
  const std::string tail = kProps + "MEMBER\n" + Member(1, 1, 2, "S1") + "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-CMQ\n";
  const std::string terms = ",3,0,-2,0,0,0,3,2,0,0,0,3\n";
  const std::vector<Row> rows = {
      {"clamped", beam + Bounds({{1, kClamp}, {2, kClamp}}) + tail + "    1" + terms + kCase1, w * L * L,
       {{'F', 1, 5, -w * L * L / 12}, {'F', 1, 11, w * L * L / 12}, {'M', 1, 2, w * L * L / 24},
        {'R', 1, 3, w * L / 2}, {'F', 1, 3, w * L / 2}, {'F', 1, 9, w * L / 2}}},
      {"clamped, the member named by its negative number",
       beam + Bounds({{1, kClamp}, {2, kClamp}}) + tail + "   -1" + terms + kCase1, w * L * L,
       {{'F', 1, 5, -w * L * L / 12}, {'M', 1, 2, w * L * L / 24}, {'R', 2, 3, w * L / 2}}},
      {"propped", beam + Bounds({{1, kClamp}, {2, "1,1,1,1,0,1"}}) + tail + "    1" + terms + kCase1, w * L * L,
       {{'R', 2, 3, 3 * w * L / 8}, {'R', 1, 3, 5 * w * L / 8}, {'F', 1, 5, -w * L * L / 8}, {'F', 1, 11, 0},
        {'M', 1, 2, w * L * L / 16}, {'U', 2, 5, -w * L * L * L / (48 * EI)}}},
      {"simply supported",
       beam + Bounds({{1, "1,1,1,1,0,1"}, {2, "0,1,1,0,0,1"}}) + tail + "    1" + terms + kCase1, w * L * L,
       {{'R', 1, 3, w * L / 2}, {'F', 1, 5, 0}, {'F', 1, 11, 0}, {'M', 1, 2, w * L * L / 8},
        {'U', 1, 5, w * L * L * L / (24 * EI)}, {'U', 2, 5, -w * L * L * L / (24 * EI)}}},
  };
  RunRows(rows);
}

// ---- rigid zones, springs ---------------------------------------------------------

TEST(EngineHandSolutions, RigidZonesStiffenTheMember) {
  // A cantilever of L = 4 with rigid arms a = 0.5 at the root and b = 1 at
  // the tip for bending about y (none about z), flexible L' = 2.5. P down at
  // the tip: tip = P((L' + b)³ − b³)/3EI, slope PL'²/2EI + PbL'/EI; across
  // (about z, no zones) PL³/3EIz; the axial part keeps the full length.
  const double P = 1, L = 4, a = 0.5, b = 1, Lf = L - a - b, EIy = E * Iy, EIz = E * Iz;
  const std::string zones = "RIGID-ZONE\n     1,0.5,1,0,0\n";
  auto zoned = [&](int n, int i, int j) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "    %d,    %d,    %d,0,0,0,0,0,0,S1,    1,0,0,,,0,0,,,,,,,,,,,,,\n", n, i, j);
    return std::string(buf);
  };
  // Clamped at both ends, the J end moved down by Δ: the flexible part takes
  // V = 12EIΔ/L'³ and the node moments are V(L'/2 + a) and V(L'/2 + b).
  const double d = 0.01, V = 12 * EIy * d / (Lf * Lf * Lf);
  const std::vector<Row> rows = {
      {"cantilever with arms",
       "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) + Bounds({{1, kClamp}}) + kProps + zones + "MEMBER\n" +
           zoned(1, 1, 2) + "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,1,-1,-1,0,0,0\n" + kCase1,
       P * L,
       {{'U', 2, 3, -P * (std::pow(Lf + b, 3) - b * b * b) / (3 * EIy)},
        {'U', 2, 5, P * Lf * Lf / (2 * EIy) + P * b * Lf / EIy},
        {'U', 2, 2, -P * L * L * L / (3 * EIz)},
        {'U', 2, 1, P * L / (E * A)},
        {'F', 1, 5, -P * L},
        {'R', 1, 5, -P * L}}},
      {"clamped beam with arms, its end moved down",
       "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) +
           "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,-0.01,,,\n" + kProps + zones + "MEMBER\n" +
           zoned(1, 1, 2) + "LOAD-DEFINITION\n 1,1,0,0,\"forced\",0\n" + kCase1,
       V * L,
       {{'F', 1, 3, V}, {'R', 2, 3, -V}, {'F', 1, 5, -V * (Lf / 2 + a)}, {'F', 1, 11, -V * (Lf / 2 + b)}}},
  };
  RunRows(rows);
}

TEST(EngineHandSolutions, SpringsAtMemberEndsAndSupports) {
  const double w = 1.5, L = 4, EI = E * Iy, P = 1, k = 900;
  // End springs given as multiples of EI/L (method 1), 2EI/L at both ends of
  // a clamped beam: the end moment wL²/12 · kL/(kL + 2EI) halves.
  // A cantilever whose root turns on a spring k about Y: tip PL³/3EI + PL²/k,
  // root PL/k.
  const std::vector<Row> rows = {
      {"end springs of 2EI/L", "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) + Bounds({{1, kClamp}, {2, kClamp}}) +
                                   kProps + "MEM1-SPRING\n2,1,2\n" + "MEMBER\n" + Member(1, 1, 2, "S1", "0,2,0,0,2,0") +
                                   "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n    1,0,0,3,1.0,,1.5,1,,,,,,,\n" +
                                   kCase1,
       w * L * L,
       {{'F', 1, 5, -w * L * L / 24}, {'F', 1, 11, w * L * L / 24}, {'M', 1, 2, w * L * L / 8 - w * L * L / 24}}},
      {"root on a rotational spring",
       "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) + "BOUNDARY\n    1,1,1,1,1,2,1,,,,,900,\n" + kProps + "MEMBER\n" +
           Member(1, 1, 2, "S1") + "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,0,-1,0,0,0\n" + kCase1,
       P * L,
       {{'U', 2, 3, -(P * L * L * L / (3 * EI) + P * L * L / k)},
        {'U', 1, 5, P * L / k},
        {'R', 1, 5, -P * L},
        {'R', 1, 3, P}}},
  };
  RunRows(rows);
}

TEST(EngineHandSolutions, EndCodeNamesTheSpringOfItsOwnType) {
  // End code c is the spring whose type number is c: a cantilever whose root
  // turns on spring type 2 (k = 1000) or type 3 (k = 4000) about y deflects
  // PL³/3EI + PL²/k at the tip under P down.
  const double P = 1, L = 4, EI = E * Iy;
  const std::string springs = "MEM1-SPRING\n2,0,1000\n3,0,4000\n";
  auto cantilever = [&](const std::string& ends, const std::string& table) {
    return "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) + Bounds({{1, kClamp}}) + kProps + table + "MEMBER\n" +
           Member(1, 1, 2, "S1", ends) + "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,0,-1,0,0,0\n" + kCase1;
  };
  const std::vector<Row> rows = {
      {"code 2", cantilever("0,2,0,0,0,0", springs), P * L,
       {{'U', 2, 3, -(P * L * L * L / (3 * EI) + P * L * L / 1000)}, {'F', 1, 5, -P * L}}},
      {"code 3", cantilever("0,3,0,0,0,0", springs), P * L,
       {{'U', 2, 3, -(P * L * L * L / (3 * EI) + P * L * L / 4000)}, {'F', 1, 5, -P * L}}},
  };
  RunRows(rows);
  // A code whose type the table lacks refuses the model, naming that type.
  const Solved s = SolveDeck(cantilever("0,3,0,0,0,0", "MEM1-SPRING\n2,0,1000\n"));
  EXPECT_FALSE(s.built);
  EXPECT_EQ(s.FirstMessage(), "端部バネ 3 が見つかりません（部材 1）。");
}

// ---- free thermal movement, axial and self-weight loads ----------------------------

TEST(EngineHandSolutions, FreeCantileverMovesWithItsTemperature) {
  // Unrestrained but for its root, the member moves without any force:
  // uniform ΔT lengthens it αΔT·L; a difference ΔT across a depth d (the +z
  // or +y side warmer) curves it by αΔT/d towards the cooler side: tip
  // αΔT·L²/2d, slope αΔT·L/d.
  const double L = 4, alpha = 1e-5, dT = 30, d = 0.5, kappa = alpha * dT / d;
  const std::string beam = "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) + Bounds({{1, kClamp}}) + kProps +
                           "MEMBER\n" + Member(1, 1, 2, "S1") + "LOAD-DEFINITION\n 1,0,1,0,\"T\",0\nF-MEMBER\n";
  const std::vector<Row> rows = {
      {"uniform rise", beam + "    1,0,12,3,1.0,,0,30,,,,,,,\n" + kCase1, 1,
       {{'U', 2, 1, alpha * dT * L}, {'F', 1, 1, 0}, {'R', 1, 1, 0}}},
      {"warmer +z side", beam + "    1,0,12,3,1.0,,0,0,30,0.5,,,,,\n" + kCase1, 1,
       {{'U', 2, 3, -kappa * L * L / 2}, {'U', 2, 5, kappa * L}, {'F', 1, 5, 0}, {'R', 1, 5, 0}}},
      {"warmer +y side", beam + "    1,0,12,3,1.0,,0,0,0,0,30,0.5,,,\n" + kCase1, 1,
       {{'U', 2, 2, -kappa * L * L / 2}, {'U', 2, 6, -kappa * L}, {'F', 1, 6, 0}, {'R', 1, 6, 0}}},
  };
  RunRows(rows);
}

TEST(EngineHandSolutions, AxialAndSelfWeightLoads) {
  // Axial q = 1.5 (positive: against local x) on a bar clamped at both ends:
  // each end takes qL/2, compression at I and tension at J. Self weight γA =
  // 0.5 of a clamped beam in −Z, +X or +Y: reactions γAL/2 against it, end
  // moments γAL²/12.
  const double q = 1.5, L = 4, g = 0.5;
  const std::string alongX = "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) + Bounds({{1, kClamp}, {2, kClamp}}) +
                             kProps + "MEMBER\n" + Member(1, 1, 2, "S1");
  const std::string alongY = "NODE\n" + Node(1, 0, 0, 0) + Node(2, 0, L, 0) + Bounds({{1, kClamp}, {2, kClamp}}) +
                             kProps + "MEMBER\n" + Member(1, 1, 2, "S1");
  const double fem = g * L * L / 12;
  const std::vector<Row> rows = {
      {"distributed axial load", alongX + "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n    1,0,0,1,1.0,,1.5,1,,,,,,,\n" +
                                     kCase1,
       q * L, {{'R', 1, 1, q * L / 2}, {'R', 2, 1, q * L / 2}, {'F', 1, 1, q * L / 2}, {'F', 1, 7, q * L / 2}}},
      {"self weight down", alongX + "LOAD-DEFINITION\n 1,0,0,1,\"W\",0\n" + kCase1, g * L * L,
       {{'R', 1, 3, g * L / 2}, {'R', 2, 3, g * L / 2}, {'F', 1, 5, -fem}, {'R', 1, 1, 0}}},
      // Along Y the local y axis is −X: a load along +X acts along −y.
      {"self weight along +X", alongY + "LOAD-DEFINITION\n 1,0,0,2,\"W\",0\n" + kCase1, g * L * L,
       {{'R', 1, 1, -g * L / 2}, {'R', 2, 1, -g * L / 2}, {'F', 1, 6, fem}, {'R', 1, 3, 0}}},
      {"self weight along +Y", alongX + "LOAD-DEFINITION\n 1,0,0,3,\"W\",0\n" + kCase1, g * L * L,
       {{'R', 1, 2, -g * L / 2}, {'R', 2, 2, -g * L / 2}, {'F', 1, 6, -fem}, {'R', 1, 3, 0}}},
  };
  RunRows(rows);
}

TEST(EngineHandSolutions, SkewCantileverInSpace) {
  // A cantilever of length L along an arbitrary unit direction x, bending
  // alike about both axes (EI = 3000, EA = 1000), under a tip force F: the
  // tip moves (F·x)L/EA along x and F⊥L³/3EI across it (F⊥ = F − (F·x)x),
  // turns (x × F)L²/2EI; the root holds −F and −(Lx × F). Under a uniform
  // load q per length: (q·x)L²/2EA, q⊥L⁴/8EI, (x × q)L³/6EI, −qL, −(Lx/2 × qL).
  // No part of it depends on how the local axes turn about x.
  const double L = 3, EA = E * A, EI = E * Iy;
  const Vec3 F{0.3, -0.5, -1};
  std::vector<Row> rows;
  for (const Vec3& d : {Vec3{1, 1, 1}, Vec3{-2, 1, 3}, Vec3{0, -1, -1}, Vec3{3, -4, 0}}) {
    const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const Vec3 x{d[0] / n, d[1] / n, d[2] / n};
    const Vec3 tip{L * x[0], L * x[1], L * x[2]};
    for (bool uniform : {false, true}) {
      // The uniform load is global Z per member length, value 1 (downward).
      const Vec3 f = uniform ? Vec3{0, 0, -1} : F;
      const double fx = f[0] * x[0] + f[1] * x[1] + f[2] * x[2];
      const Vec3 xf{x[1] * f[2] - x[2] * f[1], x[2] * f[0] - x[0] * f[2], x[0] * f[1] - x[1] * f[0]};
      const double ca = uniform ? L * L / (2 * EA) : L / EA;
      const double cb = uniform ? L * L * L * L / (8 * EI) : L * L * L / (3 * EI);
      const double cr = uniform ? L * L * L / (6 * EI) : L * L / (2 * EI);
      const double total = uniform ? L : 1, arm = uniform ? L / 2 : L;
      std::vector<Expect> e;
      for (std::size_t k = 0; k < 3; ++k) {
        const int dof = static_cast<int>(k) + 1;
        e.push_back({'U', 2, dof, fx * x[k] * ca + (f[k] - fx * x[k]) * cb});
        e.push_back({'U', 2, dof + 3, xf[k] * cr});
        e.push_back({'R', 1, dof, -f[k] * total});
        e.push_back({'R', 1, dof + 3, -xf[k] * arm * total});
      }
      for (Expect& x0 : e)
        if (std::fabs(x0.value) < 1e-13) x0.value = 0;
      char name[80];
      std::snprintf(name, sizeof name, "along (%g, %g, %g), %s", d[0], d[1], d[2], uniform ? "uniform" : "tip force");
      const std::string load =
          uniform ? std::string("F-MEMBER\n    1,0,0,9,1.0,,1,1,,,,,,,\n")
                  : std::string("F-NODE\n    2,0.3,-0.5,-1,0,0,0\n");
      rows.push_back({name,
                      "NODE\n" + Node(1, 0, 0, 0) + Node(2, tip[0], tip[1], tip[2]) + Bounds({{1, kClamp}}) +
                          kProps + "MEMBER\n" + Member(1, 1, 2, "S3") + "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\n" + load +
                          kCase1,
                      L, e});
    }
  }
  RunRows(rows);
}

}  // namespace
}  // namespace zelk::engine::test

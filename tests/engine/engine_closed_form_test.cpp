// Closed-form cases of linear frame analysis, each value to 4 significant
// digits, and the equilibrium check on every one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_deck.h"

namespace zelk::engine::test {
namespace {

// E = 1000, G = 400; section S1: A 1, J 2, Iy 3, Iz 4 (no shear deformation),
// S2 the same with shear factors 1.2.
const std::string kProps =
    "MATERIAL\n"
    " 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
    "SECTION\n"
    "S1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
    "S2, 1,1,0,1,2,3,4,,,1.2,1.2,,,,,0,0,,,,,\"s\"\n";
// Case 1 takes load definition 1 once (factor 1.0). The nine zero pairs after it fill the row up
// to its ten definition and factor pairs, so a test using this row must put its loads in
// definition 1.
const std::string kCase1 = "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";

// std::to_string writes a double with six decimals, so 2 becomes 2.000000 and a coordinate finer
// than 1e-6 would be lost from the deck.
std::string Node(int n, double x, double y, double z) {
  return "    " + std::to_string(n) + "," + std::to_string(x) + "," + std::to_string(y) + "," +
         std::to_string(z) + ",,    0,0,0,,0,\n";
}
std::string Member(int n, int i, int j, const std::string& section, const std::string& ends = "0,0,0,0,0,0",
                   int zone = 0) {
  return "    " + std::to_string(n) + ",    " + std::to_string(i) + ",    " + std::to_string(j) + "," + ends +
         "," + section + ",    " + std::to_string(zone) + ",0,0,,,0,0,,,,,,,,,,,,,\n";
}

struct CantileverCase {
  const char* name;
  const char* section;
  // Expected vertical displacement of the tip, negative because the load acts down.
  double uz;
};

// The tip carries an axial force, a downward force and a torque at once. On a straight member
// along X these do not couple, so each result can be compared with its own formula.
TEST(EngineClosedForm, CantileverTip) {
  const double P = 1, L = 2, E = 1000, G = 400, A = 1, J = 2, Iy = 3, T = 0.5;
  // Bending alone gives 8/9000 = 0.000889, while the shear term adds 2·1.2/400 = 0.006. Shear
  // governs the second case, so a shear factor that was ignored could not pass within four digits.
  const CantileverCase cases[] = {
      {"bending only (K = 0)", "S1", -P * L * L * L / (3 * E * Iy)},
      {"bending and shear (K = 1.2)", "S2", -(P * L * L * L / (3 * E * Iy) + P * L / (G * A / 1.2))},
  };
  for (const CantileverCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The constants of the test repeat the values of kProps and of the F-NODE row. A change on one
    // side has to be made on the other too.
    const Solved s = SolveDeck("NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) +
                               "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n" + kProps + "MEMBER\n" +
                               Member(1, 1, 2, c.section) +
                               "STRESS-POINT\n    1,0,4,,,,,,,\n"
                               "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,1,0,-1,0.5,0,0\n" +
                               kCase1);
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    EXPECT_TRUE(Near4(s.U(2, 3), c.uz));
    EXPECT_TRUE(Near4(s.U(2, 1), P * L / (E * A)));
    EXPECT_TRUE(Near4(s.U(2, 4), T * L / (G * J)));
    // Tension: N at I negative, at J positive; the fixed end carries -PL.
    EXPECT_TRUE(Near4(s.F(1, 1), -P));
    EXPECT_TRUE(Near4(s.F(1, 7), P));
    EXPECT_TRUE(Near4(s.F(1, 5), -P * L));
    EXPECT_TRUE(Near4(s.Mid(1, 2), -P * L / 2));
    EXPECT_TRUE(Near4(s.Mid(1, 1), -T));
    // The diagram is straight: My at the quarter points lies on the line.
    const auto& recs = s.Case().records;
    // The STRESS-POINT row asks for four divisions, which gives one record per quarter of the
    // span. This has to be an assertion, since the loop and recs[3] index into the records.
    ASSERT_EQ(recs.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      // x0 is where quarter k starts. For k = 1 it is 0.5, so My is −1.5 at the start of the
      // quarter and −1.25 at its middle, L/8 further on.
      const double x0 = L * static_cast<double>(k) / 4;
      EXPECT_TRUE(Near4(recs[k].values[4], -P * (L - x0)));
      EXPECT_TRUE(Near4(recs[k].values[13], -P * (L - x0 - L / 8)));
    }
    // A record's position is the far end of its quarter, so the last one lies at J.
    EXPECT_TRUE(Near4(recs[3].position, L));
    // Values 6 to 11 of a record belong to its far end. For the last quarter they must repeat the
    // member's J end forces, hence a tolerance near rounding instead of four digits.
    for (int q = 0; q < 6; ++q) EXPECT_NEAR(recs[3].values[static_cast<std::size_t>(6 + q)], s.F(1, 7 + q), 1e-12);
    EXPECT_TRUE(Near4(s.R(1, 3), P));
    EXPECT_TRUE(InEquilibrium(s));
  }
}

// Fixed-fixed, propped, sprung and simply supported beams under a uniform
// downward load w on span L.
struct BeamCase {
  const char* name;
  std::string ends;
  // The support row of node 2, starting with its node number. The deck adds the empty value fields
  // after it.
  std::string boundaryJ;
  // Further table placed before MEMBER, empty where the case needs none.
  std::string extra;
  // Direction code of the member load: 3 is local z and 9 is global Z, which must agree for this
  // level beam.
  int direction;
  double iMy, jMy, midMy, rzI;
};

TEST(EngineClosedForm, UniformLoadOnBeams) {
  const double w = 2, L = 4, EI = 3000;
  const double k = 1500;  // end springs: kL = 2EI halves the fixed-end moment
  const double fem = w * L * L / 12;
  // The end rotation of a simple beam, wL³/24EI − ML/2EI, must equal M/k in the spring, which
  // gives M = fem·kL/(kL + 2EI). Here that is 6000/12000 = 0.5, so the end moments are 1.333 and
  // midspan gets 4 − 1.333 = 2.667.
  const double ks = k * L / (k * L + 2 * EI);
  const BeamCase cases[] = {
      {"fixed-fixed, local z", "0,0,0,0,0,0", "2,1,1,1,1,1,1", "", 3, -fem, fem, w * L * L / 24, w * L / 2},
      {"fixed-fixed, global Z", "0,0,0,0,0,0", "2,1,1,1,1,1,1", "", 9, -fem, fem, w * L * L / 24, w * L / 2},
      {"pin at J", "0,0,0,0,1,0", "2,1,1,1,1,1,1", "", 3, -w * L * L / 8, 0, w * L * L / 16, 5 * w * L / 8},
      {"end springs", "0,2,0,0,2,0", "2,1,1,1,1,1,1", "MEM1-SPRING\n2,0,1500\n", 3, -fem * ks, fem * ks,
       w * L * L / 8 - fem * ks, w * L / 2},
      {"simply supported", "0,0,0,0,0,0", "2,0,1,1,0,0,0", "", 3, 0, 0, w * L * L / 8, w * L / 2},
  };
  for (const BeamCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string boundaryI = c.boundaryJ == "2,0,1,1,0,0,0" ? "1,1,1,1,1,0,0" : "1,1,1,1,1,1,1";
    // The load value 2.0 is positive yet acts downwards: the reactions expected below are
    // positive, that is upwards.
    const Solved s = SolveDeck("NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) + "BOUNDARY\n    " + boundaryI +
                               ",,,,,,\n    " + c.boundaryJ + ",,,,,,\n" + kProps + c.extra + "MEMBER\n" +
                               Member(1, 1, 2, "S1", c.ends) +
                               "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n    1,0,0," +
                               std::to_string(c.direction) + ",1.0,,2.0,1,,,,,,,\n" + kCase1);
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    // The expected moment is 0 at a pin, where a relative comparison has no scale, so the
    // tolerance is taken from the fixed-end moment.
    EXPECT_NEAR(s.F(1, 5), c.iMy, 5e-5 * fem);
    EXPECT_NEAR(s.F(1, 11), c.jMy, 5e-5 * fem);
    EXPECT_TRUE(Near4(s.Mid(1, 2), c.midMy));
    EXPECT_TRUE(Near4(s.R(1, 3), c.rzI));
    EXPECT_TRUE(Near4(s.R(1, 3) + s.R(2, 3), w * L));
    EXPECT_TRUE(InEquilibrium(s));
  }
}

// Both nodes are fully fixed, so they do not displace and the member's end forces are its
// fixed-end forces alone. That isolates how the loads are treated from the stiffness.
TEST(EngineClosedForm, RigidZonesForLoadsFollowTheControlFlag) {
  const double w = 2, L = 4, a = 0.5;
  const double Lf = L - 2 * a;
  struct Flag {
    // The control row of the deck. The two rows differ in their first field only, which is the
    // flag under test.
    const char* control;
    double iMy, midMy;
  };
  // Flag 1: the flexible part is clamped at the zone ends and the arms carry
  // their part statically: M(node) = −wLf²/12 − (wL/2)·a + w·a²/2.
  const Flag flags[] = {
      {"0,0,0,2,9.80665,5", -w * L * L / 12, -w * L * L / 12 + w * L / 2 * L / 2 - w * L * L / 8},
      {"1,0,0,2,9.80665,5", -w * Lf * Lf / 12 - w * L / 2 * a + w * a * a / 2, w * Lf * Lf / 24},
  };
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.control);
    const Solved s = SolveDeck("NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) +
                                   "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n" + kProps +
                                   "RIGID-ZONE\n     1,0.5,0.5,0.5,0.5\nMEMBER\n" +
                                   Member(1, 1, 2, "S1", "0,0,0,0,0,0", 1) +
                                   "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n    1,0,0,3,1.0,,2.0,1,,,,,,,\n" +
                                   kCase1,
                               f.control);
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    EXPECT_TRUE(Near4(s.F(1, 5), f.iMy));
    EXPECT_TRUE(Near4(s.Mid(1, 2), f.midMy));
    // The zones change the moments but not the share of the load: by symmetry each end takes 4
    // under either flag.
    EXPECT_TRUE(Near4(s.R(1, 3), w * L / 2));
    EXPECT_TRUE(InEquilibrium(s));
  }
}

TEST(EngineClosedForm, SpringSupportAndSettlement) {
  const double P = 1, L = 2, EIy = 3000, k = 875;
  {
    SCOPED_TRACE("spring under the tip");
    // Code 2 in the vertical direction makes the support a spring, and its stiffness 875 stands in
    // the third value field.
    const Solved s = SolveDeck("NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) +
                               "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,0,0,2,0,0,0,,,875,,,\n" + kProps +
                               "MEMBER\n" + Member(1, 1, 2, "S1") +
                               "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,0,-1,0,0,0\n" + kCase1);
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    // Spring and cantilever act in parallel: 875 + 9000/8 = 2000, so the tip sinks 0.0005 and the
    // spring carries 0.4375 of the unit load.
    const double u = -P / (k + 3 * EIy / (L * L * L));
    EXPECT_TRUE(Near4(s.U(2, 3), u));
    EXPECT_TRUE(Near4(s.R(2, 3), -k * u));
    // springForce is indexed from zero, [1][2] being node 2 in Z, while U, R and F count nodes,
    // members and directions from one.
    EXPECT_TRUE(Near4(s.Case().springForce[1][2], -k * u));
    EXPECT_TRUE(InEquilibrium(s));
  }
  {
    SCOPED_TRACE("settlement of the J end, only where the switch is on, × the case factor");
    const double Lb = 4, delta = -0.01, factor = 2;
    // Both definitions see the same support row, but only definition 1 has the forced displacement
    // switch set to 1. Case 1 uses it with factor 2, and case 2 uses definition 2.
    const Solved s = SolveDeck(
        "NODE\n" + Node(1, 0, 0, 0) + Node(2, Lb, 0, 0) +
        "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,-0.01,,,\n" + kProps + "MEMBER\n" +
        Member(1, 1, 2, "S1") +
        "LOAD-DEFINITION\n 1,1,0,0,\"forced\",0\nLOAD-DEFINITION\n 2,0,0,0,\"plain\",0\n"
        "CALCULATION-CASE\n 1,\"C\",0, 1,2.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
        " 2,\"D\",0, 2,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    const double d = factor * delta;
    EXPECT_TRUE(Near4(s.U(2, 3, 1), d));
    EXPECT_TRUE(Near4(s.F(1, 5, 1), 6 * EIy * d / (Lb * Lb)));
    EXPECT_TRUE(Near4(s.R(1, 3, 1), -12 * EIy * d / (Lb * Lb * Lb)));
    // Case 2 has no load and no active settlement, so the results must be exactly zero, not merely
    // small.
    EXPECT_EQ(s.U(2, 3, 2), 0.0);
    EXPECT_EQ(s.F(1, 5, 2), 0.0);
    EXPECT_TRUE(InEquilibrium(s));
  }
}

// Two equal spans L on pins, the middle support settled by δ (the case
// factor 1 and −1): without that support the midpoint of the 2L beam sinks
// R(2L)³/48EI = RL³/6EI under a force R, so R = 6EIδ/L³ at the middle, half
// of it the other way at each end, and the moment over the middle support
// R·2L/4 = 3EIδ/L²; the spans stay straight lines of slope δ/L plus bending.
TEST(EngineClosedForm, SettlementOfTheMiddleSupportOfATwoSpanBeam) {
  const double L = 4, EIy = 3000, delta = -0.01;
  // The pin holds X and the twist for the whole beam; the rollers leave both free. All three
  // supports leave the rotation about Y free, so none of them takes a bending moment.
  const std::string pin = "1,1,1,1,0,1";
  const std::string roller = "0,1,1,0,0,1";
  const Solved s = SolveDeck(
      "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) + Node(3, 2 * L, 0, 0) + "BOUNDARY\n    1," + pin +
      ",,,,,,\n    2," + roller + ",,,-0.01,,,\n    3," + roller + ",,,,,,\n" + kProps + "MEMBER\n" +
      Member(1, 1, 2, "S1") + Member(2, 2, 3, "S1") + "LOAD-DEFINITION\n 1,1,0,0,\"forced\",0\n" +
      "CALCULATION-CASE\n 1,\"down\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
      " 2,\"up\",0, 1,-1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    // For case 1 d is −0.01, so R = −2.8125 at the middle, 1.40625 at each end, and the moment has
    // size 5.625. Case 2 reverses every sign.
    const double d = (k == 1 ? 1 : -1) * delta;
    const double R = 6 * EIy * d / (L * L * L), M = 3 * EIy * d / (L * L);
    EXPECT_TRUE(Near4(s.U(2, 3, k), d));
    EXPECT_TRUE(Near4(s.R(2, 3, k), R)) << s.R(2, 3, k);
    EXPECT_TRUE(Near4(s.R(1, 3, k), -R / 2)) << s.R(1, 3, k);
    EXPECT_TRUE(Near4(s.R(3, 3, k), -R / 2)) << s.R(3, 3, k);
    // Only the sizes are compared here. The signs follow from the balance of the middle node,
    // which has neither an applied moment nor a restraint about Y, so its two end moments must
    // cancel.
    EXPECT_TRUE(Near4(std::fabs(s.F(1, 11, k)), std::fabs(M))) << s.F(1, 11, k);
    EXPECT_TRUE(Near4(std::fabs(s.F(2, 5, k)), std::fabs(M))) << s.F(2, 5, k);
    // Hogging over the settled support when it goes down: J end of span 1
    // and I end of span 2 carry opposite end moments of one size.
    EXPECT_TRUE(Near4(s.F(1, 11, k), -s.F(2, 5, k)));
  }
  EXPECT_TRUE(InEquilibrium(s));
}

TEST(EngineClosedForm, PortalSwayWithRigidBeam) {
  const double P = 1, H = 3, L = 6, E = 1000, Iz = 4;
  const Solved s = SolveDeck("NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) + Node(3, 0, 0, H) +
                             Node(4, L, 0, H) +
                             "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n"
                             "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
                             "SECTION\nC1, 1,1,0,1.0E8,2,3,4,,,,,,,,,0,0,,,,,\"c\"\n"
                             "B1, 1,2,0,1.0E6,1.0E6,1.0E6,1.0E6,,,,,,,,,0,0,,,,,\"b\"\n"
                             "MEMBER\n" +
                             Member(1, 1, 3, "C1") + Member(2, 2, 4, "C1") + Member(3, 3, 4, "B1") +
                             "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    3,1,0,0,0,0,0\n" + kCase1);
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  // The columns bend about their local z axis when the frame sways in X, so the inertia that
  // counts is Iz = 4, not Iy = 3.
  EXPECT_TRUE(Near4(s.U(3, 1), P * H * H * H / (24 * E * Iz)));
  // The beam is stiff along its axis too, so the unloaded head moves as far as the loaded one.
  EXPECT_TRUE(Near4(s.U(4, 1), P * H * H * H / (24 * E * Iz)));
  EXPECT_TRUE(Near4(s.R(1, 1) + s.R(2, 1), -P));
  EXPECT_TRUE(InEquilibrium(s));
}

TEST(EngineClosedForm, TrussBarForces345AndAxialOnlySection) {
  // Bars A–C (length 5) and B–C (length 3); a force 4 along X at C.
  for (const char* kind : {"truss", "frame member of an axial-only section"}) {
    SCOPED_TRACE(kind);
    // Comparing through std::string compares the text; kind == "truss" on its own would compare
    // two pointers.
    const bool truss = std::string(kind) == "truss";
    const std::string elements =
        truss ? "TRUSS\n    1,    1,    3,T1,0,0,0,,,\n    2,    2,    3,T1,0,0,0,,,\n"
              : "MEMBER\n" + Member(1, 1, 3, "T1") + Member(2, 2, 3, "T1");
    // Bar 1 runs along (0.8, 0.6), so a tension of 5 balances the 4 in X and pulls node 3 down
    // with 3, which bar 2 takes in compression.
    const Solved s = SolveDeck("NODE\n" + Node(1, 0, 0, 0) + Node(2, 4, 0, 0) + Node(3, 4, 0, 3) +
                               "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n"
                               "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
                               "SECTION\nT1, 1,5,0,2,0,0,0,,,,,,,,,0,0,,,,,\"t\"\n" +
                               elements + "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    3,4,0,0,0,0,0\n" +
                               kCase1);
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    // Trusses report one axial force each and frame members twelve end forces, but both use the
    // same sign at I: tension is negative.
    if (truss) {
      EXPECT_TRUE(Near4(s.Case().trussN[0], -5));  // tension
      EXPECT_TRUE(Near4(s.Case().trussN[1], 3));   // compression
    } else {
      EXPECT_TRUE(Near4(s.F(1, 1), -5));
      EXPECT_TRUE(Near4(s.F(2, 1), 3));
      EXPECT_NEAR(s.F(1, 5), 0, 1e-9);
    }
    // Node 3 has no stiffness in Y nor in rotation: restrained with a note.
    EXPECT_EQ(s.results.equation[2][1], 0);
    // The run still succeeds with such directions held, so the notes are how a user learns of it.
    EXPECT_FALSE(s.results.notes.empty());
    EXPECT_TRUE(InEquilibrium(s));
  }
}

}  // namespace
}  // namespace zelk::engine::test

// Where a model's flexibility comes from decides whether its answer stands,
// not how large the answer is. The class and its walk:
//   - well-posed models that move far or vibrate slowly on the stiffness of
//     their own elements: a frame on base isolators drifting further than
//     the isolators are high; a node on a soft link moving further than the
//     link is long; a cantilever cut into 10 to 200 pieces (static, and in
//     the eigenvalue run in 90 pieces, a mass at every node); a column under
//     a stiff arm carrying a mass (eigenvalue run); a pinned-base braced bay
//     whose columns turn about their own axes with their two nodes between
//     pinned girders; a pin-jointed bay whose tension-only braces both go
//     slack under gravity;
//   - beside them, the near mechanisms: a roof brace whose crossing is lifted
//     out of its braces' plane by 1E-9 to 1E-2 of a brace under its own
//     weight, a run of members without torsion kinked by 1E-7 (the held
//     directions' walk keeps the rest of them).
// The oracles, none taken from the engine: an isolator's drift is its load
// over its stiffness; a pin-ended link's tip moves P·L³/(3EI); a cantilever
// in pieces bends by P·L³/(3EI); a column's periods are those of the masses
// on the flexibility of an Euler cantilever (x_i²(3x_j − x_i)/(6EI)), found
// here by a dense eigen solution; the arm's mass moves by the column's
// rotation times the arm and by the arm's own bending; a statically
// determinate braced bay carries H/cos θ in its brace and ±H·h/L in its
// columns, and the bay whose columns may turn gives what the bay released at
// the column tops gives; the slack bay's columns carry their loads, its
// braces nothing. The near mechanisms stay held or refused naming the
// crossing.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/EigenAnalysis.h"
#include "option_deck.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::string Text(double v) { return FieldText(v); }

std::string NodeRow(int n, double x, double y, double z) {
  return "    " + std::to_string(n) + "," + Text(x) + "," + Text(y) + "," + Text(z) + ",,    0,0,0,,0,\n";
}

std::string MemberRow(int n, int i, int j, const std::string& section, const std::string& ends = "0,0,0,0,0,0") {
  return "    " + std::to_string(n) + ",    " + std::to_string(i) + ",    " + std::to_string(j) + "," + ends + "," +
         section + ",    0,0,0,,,0,0,,,,,,,,,,,,,\n";
}

std::string Note(const CaseResult& c) { return c.notes.empty() ? std::string() : c.notes[0]; }

// ---- static models that move far on their own stiffness --------------------------

// Four isolators of 0.3 m from fixed bases to the corners of an 8 × 6 m
// beam grid, each pinned at its top (a lateral stiffness of 3EI/L³ =
// `k`), 1,000 down and `P` across at each top.
Solved IsolatedFrame(double k, double P) {
  const double h = 0.3, EI = k * h * h * h / 3;
  const double corners[4][2] = {{0, 0}, {8, 0}, {8, 6}, {0, 6}};
  std::string body = "NODE\n";
  for (int c = 0; c < 4; ++c) body += NodeRow(c + 1, corners[c][0], corners[c][1], 0);
  for (int c = 0; c < 4; ++c) body += NodeRow(c + 5, corners[c][0], corners[c][1], h);
  body += "BOUNDARY\n";
  for (int c = 1; c <= 4; ++c) body += "    " + std::to_string(c) + ",1,1,1,1,1,1,,,,,,\n";
  body += kOptMaterial + "SECTION\n" + OptSection("I", 100, 100, EI / 1000, EI / 1000) +
          OptSection("B", 100, 1000, 1000, 1000) + "MEMBER\n";
  for (int c = 1; c <= 4; ++c) body += MemberRow(c, c, c + 4, "I", "0,0,0,0,1,1");
  for (int c = 0; c < 4; ++c) body += MemberRow(c + 5, c + 5, (c + 1) % 4 + 5, "B");
  body += "LOAD-DEFINITION\n 1,0,0,0,\"P\",0\nF-NODE\n";
  for (int c = 5; c <= 8; ++c) body += "    " + std::to_string(c) + "," + Text(P) + ",0,-1000,0,0,0\n";
  return SolveDeck(body + "CALCULATION-CASE\n" + OptCase(1, "1,1.0"));
}

// A column of 4 m from a clamp (node 1) to node 2, a lateral stiffness
// 3EI/h³ = `k` at its top, tied at its top by a link of `L` along X to an
// anchor (node 3), pinned at the column's end, of lateral stiffness 3EI/L³ =
// `k` too; `P` in Y at the top.
Solved SoftLink(double L, double k, double P) {
  const double h = 4, column = k * h * h * h / 3, link = k * L * L * L / 3;
  return SolveDeck("NODE\n" + NodeRow(1, 0, 0, 0) + NodeRow(2, 0, 0, h) + NodeRow(3, L, 0, h) +
                   "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    3,1,1,1,1,1,1,,,,,,\n" + kOptMaterial + "SECTION\n" +
                   OptSection("C", 100, 2 * column / 1000, column / 1000, column / 1000) +
                   OptSection("L", 1, 1, link / 1000, link / 1000) + "MEMBER\n" + MemberRow(1, 1, 2, "C") +
                   MemberRow(2, 2, 3, "L", "1,1,1,0,0,0") + "LOAD-DEFINITION\n 1,0,0,0,\"P\",0\nF-NODE\n    2,0," +
                   Text(P) + ",0,0,0,0\nCALCULATION-CASE\n" + OptCase(1, "1,1.0"));
}

// A cantilever of `length` along Z cut into `pieces`, EI `EI` and an area
// that makes its pieces slender (a radius of gyration of 1.4 cm when EI is
// 2,000), a load `P` in X at its tip.
std::string Cantilever(double length, int pieces, double EI, double P) {
  std::string body = "NODE\n";
  for (int n = 0; n <= pieces; ++n) body += NodeRow(n + 1, 0, 0, length * n / pieces);
  body += "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n" + kOptMaterial + "SECTION\n" +
          OptSection("P", 10000, 2 * EI / 1000 * 0.8, EI / 1000, EI / 1000) + "MEMBER\n";
  for (int m = 1; m <= pieces; ++m) body += MemberRow(m, m, m + 1, "P");
  body += "LOAD-DEFINITION\n 1,0,0,0,\"P\",0\nF-NODE\n    " + std::to_string(pieces + 1) + "," + Text(P) +
          ",0,0,0,0,0\n";
  return body + "CALCULATION-CASE\n" + OptCase(1, "1,1.0");
}

// A braced bay of 6 m by 5 m in the X-Z plane on pinned bases, held out of
// its plane at the tops, with a pin-ended girder and one brace 1-4: each
// column turns about its own axis with both its nodes, which nothing
// loads. `released` releases the columns' torsion at their tops, so that
// each node turns on its own. `H` in X at node 3.
Solved PinnedBay(bool released, double H) {
  const std::string column = released ? "0,0,0,1,0,0" : "0,0,0,0,0,0";
  return SolveDeck("NODE\n" + NodeRow(1, 0, 0, 0) + NodeRow(2, 6, 0, 0) + NodeRow(3, 0, 0, 5) + NodeRow(4, 6, 0, 5) +
                   "BOUNDARY\n    1,1,1,1,0,0,0,,,,,,\n    2,1,1,1,0,0,0,,,,,,\n    3,0,1,0,0,0,0,,,,,,\n"
                   "    4,0,1,0,0,0,0,,,,,,\n" +
                   kOptMaterial + "SECTION\n" + OptSection("C", 1, 2, 3, 4) +
                   "T1, 1,5,0,0.5,0,0,0,,,,,,,,,0,0,,,,,\"t\"\nMEMBER\n" + MemberRow(1, 1, 3, "C", column) +
                   MemberRow(2, 2, 4, "C", column) + MemberRow(3, 3, 4, "C", "0,1,1,0,1,1") +
                   "TRUSS\n    1,    1,    4,T1,0,0,0,,,\n"
                   "LOAD-DEFINITION\n 1,0,0,0,\"G\",0\nF-NODE\n    3,0,0,-100,0,0,0\n    4,0,0,-100,0,0,0\n"
                   "LOAD-DEFINITION\n 2,0,0,0,\"H\",0\nF-NODE\n    3," + Text(H) + ",0,0,0,0,0\n"
                   "CALCULATION-CASE\n" + OptCase(1, "1,1.0") + OptCase(2, "2,1.0"));
}

// The bay with two tension-only rod braces, columns pinned at both ends,
// 100 down at each top.
Solved SlackBay() {
  return SolveDeck("NODE\n" + NodeRow(1, 0, 0, 0) + NodeRow(2, 6, 0, 0) + NodeRow(3, 0, 0, 5) + NodeRow(4, 6, 0, 5) +
                   "BOUNDARY\n    1,1,1,1,0,0,0,,,,,,\n    2,1,1,1,0,0,0,,,,,,\n    3,0,1,0,0,0,0,,,,,,\n"
                   "    4,0,1,0,0,0,0,,,,,,\n" +
                   kOptMaterial + "SECTION\n" + OptSection("C", 1, 2, 3, 4) +
                   "T1, 1,5,0,0.5,0,0,0,,,,,,,,,0,0,,,,,\"t\"\nMEMBER\n" + MemberRow(1, 1, 3, "C", "1,1,1,1,1,1") +
                   MemberRow(2, 2, 4, "C", "1,1,1,1,1,1") + MemberRow(3, 3, 4, "C", "0,1,1,0,1,1") +
                   "TRUSS\n    1,    1,    4,T1,1,0,0,,,\n    2,    2,    3,T1,1,0,0,,,\n"
                   "LOAD-DEFINITION\n 1,0,0,0,\"G\",0\nF-NODE\n    3,0,0,-100,0,0,0\n    4,0,0,-100,0,0,0\n"
                   "CALCULATION-CASE\n" + OptCase(1, "1,1.0"));
}

TEST(SoftModelsWalk, ModelsSoftOnTheirOwnStiffnessAreAnalysed) {
  // Isolators drifting past their height, at 1,000 kN/m.
  for (const double P : {100.0, 300.0, 400.0}) {
    SCOPED_TRACE("isolators under " + Text(P));
    const Solved s = IsolatedFrame(1000, P);
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    ASSERT_EQ(s.Case().status, CaseConverged) << Note(s.Case());
    for (int n = 5; n <= 8; ++n) EXPECT_TRUE(Near4(s.U(n, 1), P / 1000)) << n;
    EXPECT_TRUE(InEquilibrium(s));
  }
  // A link of 0.2 m whose ends move 0.05 to 2 m apart.
  for (const double P : {5.0, 50.0, 200.0}) {
    SCOPED_TRACE("link under " + Text(P));
    const Solved s = SoftLink(0.2, 50, P);
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    ASSERT_EQ(s.Case().status, CaseConverged) << Note(s.Case());
    EXPECT_TRUE(Near4(s.U(2, 2), P / 100));
  }
  // A slender cantilever in pieces.
  for (const int pieces : {10, 50, 90, 200}) {
    SCOPED_TRACE(std::to_string(pieces) + " pieces");
    const double EI = 2000, L = 30, P = 1;
    const Solved s = SolveDeck(Cantilever(L, pieces, EI, P));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    ASSERT_EQ(s.Case().status, CaseConverged) << Note(s.Case());
    EXPECT_TRUE(Near4(s.U(pieces + 1, 1), P * L * L * L / (3 * EI)));
  }
}

TEST(SoftModelsWalk, AMemberTurningWithItsTwoNodesIsHeldAsANodeTurningAloneIs) {
  const double H = 30;
  const Solved spun = PinnedBay(false, H), released = PinnedBay(true, H);
  ASSERT_TRUE(spun.solved) << spun.FirstMessage();
  ASSERT_TRUE(released.solved) << released.FirstMessage();
  // Each column's turn is held, named with its two nodes.
  int together = 0;
  for (const std::string& n : spun.results.notes)
    if (n.find("がともに動く θZ 方向は剛性がないため拘束しました") != std::string::npos) ++together;
  EXPECT_EQ(together, 2);
  const double h = 5, L = 6, diagonal = std::sqrt(h * h + L * L);
  for (int c = 1; c <= 2; ++c) {
    SCOPED_TRACE("case " + std::to_string(c));
    ASSERT_EQ(spun.Case(c).status, CaseConverged) << Note(spun.Case(c));
    EXPECT_TRUE(InEquilibrium(spun));
    for (int n = 1; n <= 4; ++n)
      for (int dof = 1; dof <= 3; ++dof)
        EXPECT_NEAR(spun.U(n, dof, c), released.U(n, dof, c), 1e-9 * (1 + std::fabs(released.U(n, dof, c))));
    for (int m = 1; m <= 3; ++m)
      for (int term = 1; term <= 12; ++term) EXPECT_NEAR(spun.F(m, term, c), released.F(m, term, c), 1e-8) << m;
  }
  // Statically determinate: the brace carries H/cos θ in tension, the
  // columns ±H·h/L, on top of the gravity in case 1.
  EXPECT_TRUE(Near4(spun.Case(2).trussN[0], -H * diagonal / L));
  EXPECT_TRUE(Near4(spun.F(2, 1, 2), H * h / L));
  EXPECT_NEAR(spun.F(1, 1, 2), 0, 1e-9 * H);
  EXPECT_TRUE(Near4(spun.F(1, 1, 1), 100));
}

TEST(SoftModelsWalk, BracesGoneSlackLeaveTheBayTheyWouldHoldHeld) {
  const Solved s = SlackBay();
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  ASSERT_EQ(s.Case().status, CaseConverged) << Note(s.Case());
  EXPECT_EQ(s.Case().trussActive, (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(s.Case().trussN, (std::vector<double>{0, 0}));
  EXPECT_TRUE(Near4(s.F(1, 1), 100));
  EXPECT_TRUE(Near4(s.F(2, 1), 100));
  EXPECT_TRUE(InEquilibrium(s));
  bool named = false;
  for (const std::string& n : s.Case().notes) named = named || n.find("節点 3, 4 がともに動く X 方向") != std::string::npos;
  EXPECT_TRUE(named) << Note(s.Case());
}

// ---- the eigenvalue run on models soft on their own stiffness --------------------

struct Modes {
  bool ran = false;
  std::string first;
  std::vector<double> periods;
};

Modes EigenRun(const std::string& body, const std::vector<DaeRow>& masses, int model, int modes) {
  DeckFolder folder("soft-modes");
  DeckWrite(folder.File("deck.dat"), body);
  Modes out;
  std::vector<std::string> errors;
  AnalysisModel m;
  EigenConditions c;
  std::string error;
  if (!EngineDataFileRead(folder.File("deck.dat"), errors) || !AnalysisModelBuild(m, errors) ||
      !platform::WriteFileAtomic(folder.File("c.dae"), text::Utf8ToCp932(DaeText(model, 0, modes, masses))) ||
      !EigenConditionsRead(folder.File("c.dae"), c, error)) {
    ADD_FAILURE() << (errors.empty() ? error : errors[0]);
    return out;
  }
  EigenResults r;
  out.ran = EigenAnalysisRun(m, c, r, errors);
  out.first = !errors.empty() ? errors[0] : r.notes.empty() ? "" : r.notes[0];
  for (const EigenMode& e : r.modes) out.periods.push_back(e.period);
  return out;
}

TEST(SoftModelsWalk, SlowModesOfTheMembersOwnStiffnessAreFound) {
  const double g = 9.80665;
  // A column of 30 m in 90 pieces, a mass of weight 1 at each node above
  // the base moving in X; its periods from the Euler cantilever's
  // flexibility.
  for (const int pieces : {10, 90, 200}) {
    SCOPED_TRACE(std::to_string(pieces) + " pieces");
    const double EI = 2000, L = 30;
    std::vector<DaeRow> masses;
    for (int n = 2; n <= pieces + 1; ++n) masses.push_back({n, "100000", 1, 0, 0, 0});
    const Modes run = EigenRun(Cantilever(L, pieces, EI, 0), masses, 2, 2);
    ASSERT_TRUE(run.ran) << run.first;
    // Node i + 2 stands at x = L·(i + 1)/pieces.
    Eigen::MatrixXd F(pieces, pieces);
    for (int i = 0; i < pieces; ++i)
      for (int j = 0; j < pieces; ++j) {
        const double a = L * (std::min(i, j) + 1) / pieces, b = L * (std::max(i, j) + 1) / pieces;
        F(i, j) = a * a * (3 * b - a) / (6 * EI);
      }
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eig(F / g);
    const double largest = eig.eigenvalues()(pieces - 1), next = eig.eigenvalues()(pieces - 2);
    ASSERT_EQ(run.periods.size(), 2u);
    EXPECT_TRUE(Near4(run.periods[0], 2 * kPi * std::sqrt(largest)));
    EXPECT_TRUE(Near4(run.periods[1], 2 * kPi * std::sqrt(next)));
  }
  // A column of 4 m under an arm of 1 m along it, 5E8 times as stiff,
  // carrying a mass of weight 100 at its end moving in X.
  {
    const double EI = 2000, h = 4, a = 1, armEI = 1e12;
    const std::string body = "NODE\n" + NodeRow(1, 0, 0, 0) + NodeRow(2, 0, 0, h) + NodeRow(3, 0, 0, h + a) +
                             "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n" + kOptMaterial + "SECTION\n" +
                             OptSection("C", 10, 2, EI / 1000, EI / 1000) +
                             OptSection("A", armEI / 1000, 2 * armEI / 1000, armEI / 1000, armEI / 1000) + "MEMBER\n" +
                             MemberRow(1, 1, 2, "C") + MemberRow(2, 2, 3, "A") +
                             "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nCALCULATION-CASE\n" + OptCase(1, "1,1.0");
    const Modes run = EigenRun(body, {{3, "100000", 100, 0, 0, 0}}, 2, 1);
    ASSERT_TRUE(run.ran) << run.first;
    const double flexibility = (h * h * h / 3 + h * h * a + h * a * a) / EI + a * a * a / (3 * armEI);
    ASSERT_EQ(run.periods.size(), 1u);
    EXPECT_TRUE(Near4(run.periods[0], 2 * kPi * std::sqrt(100 / g * flexibility)));
  }
}

// ---- beside them, the near mechanisms --------------------------------------------

// The roof brace of the held directions' walk: four trusses of 4.24 m (E
// 1000, A 1, γ 0.5) meeting at a crossing lifted `lift` of a brace, under
// their own weight.
std::string Crossing(double lift) {
  const double brace = std::sqrt(2.0) * 3;
  std::string body = "NODE\n" + NodeRow(1, -3, -3, 0) + NodeRow(2, 3, -3, 0) + NodeRow(3, 3, 3, 0) +
                     NodeRow(4, -3, 3, 0) + NodeRow(9, 0, 0, lift * brace) + "BOUNDARY\n";
  for (int n = 1; n <= 4; ++n) body += "    " + std::to_string(n) + ",1,1,1,1,1,1,,,,,,\n";
  body += "MATERIAL\n 1,1000,400,1.0E-5,0.25,0.5,\"m\"\nSECTION\nT1, 1,5,0,1,0,0,0,,,,,,,,,0,0,,,,,\"t\"\nTRUSS\n";
  for (int n = 1; n <= 4; ++n) body += "    " + std::to_string(n) + ",    " + std::to_string(n) + ",    9,T1,0,0,0,,,\n";
  return body + "LOAD-DEFINITION\n 1,0,0,1,\"G\",0\nCALCULATION-CASE\n" + OptCase(1, "1,1.0");
}

TEST(SoftModelsWalk, NearMechanismsBesideThemStayHeldOrRefused) {
  for (const double lift : {0.0, 1e-9, 1e-7, 1e-5, 1e-3, 7e-3}) {
    SCOPED_TRACE("crossing lifted " + Text(lift));
    const Solved s = SolveDeck(Crossing(lift));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    EXPECT_EQ(s.Case().status, CaseNotComputed);
    EXPECT_NE(Note(s.Case()).find("節点 9 の"), std::string::npos) << Note(s.Case());
  }
  // Its mass bouncing: held (the mass dropped) or refused, never a period.
  for (const double lift : {0.0, 1e-9, 1e-7, 1e-5, 3e-5}) {
    SCOPED_TRACE("crossing lifted " + Text(lift) + ", its modes");
    const Modes run = EigenRun(Crossing(lift), {{9, "111000", 4.24, 0, 0, 0}}, 2, 3);
    const bool held = run.ran && run.first.find("節点 9 の") != std::string::npos;
    const bool refused = !run.ran && run.first.find("節点 9 の Z") != std::string::npos;
    EXPECT_TRUE(held || refused) << run.first;
  }
}

}  // namespace
}  // namespace zelk::engine::test

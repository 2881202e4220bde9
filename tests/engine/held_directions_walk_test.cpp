// Whether a direction at a node has stiffness is decided by the members that
// meet there, never by the last digits of a coordinate nor by the way the
// structure stands; and no result out of all proportion to the model passes
// as computed. The class and its walk:
//   - runs whose joints pass no torque: members without torsion (a section
//     without J) and members released about x at both ends, three in a line
//     clamped at both ends under a uniform load, with the first inner node
//     moved off the line by 0, 1E-9, 1E-7, 1E-5, 1E-4, 1E-3 and 3E-2 of a
//     member's length, along X, along Y, at 30° and at 45° in plan;
//   - a roof brace: four trusses meeting at a crossing node lifted out of
//     their plane by the same fractions and by a tenth, under their own
//     weight; and lifted 3 cm, too shallow to carry that weight, beside a
//     truss 100 m, 1 km and 10 km away that makes the model as large;
//     and with a mass at its crossing in the eigenvalue analysis, lifted by
//     0 to 1E-1 of a brace;
//   - two members meeting at an angle in plan, one without torsion and up to
//     10^12 times as stiff as the other;
//   - a node on a truss held across it by a spring of next to nothing.
// The oracles, none taken from the engine: a structure turned in plan gives
// the same member forces, the same held directions and the same refusals
// (turning changes nothing of the members); a run moved off its line by up
// to 1E-7 of a length is the straight run (held, with its note), whose end
// moments are those of a clamped beam, wL²/12 at the supports and wL²/36 at
// the inner nodes (a tolerance that shrinks with the offset); a run kinked
// further either turns its joints by more than a radian, which a
// small-displacement analysis cannot stand for, and is refused naming an
// inner node, or is the run whose kinked joints pass no bending, two
// cantilevers carrying a simple beam (wL²/2 + wL/2·L at the supports, a
// tolerance growing with the kink); a direction given a beam's bending
// stiffness is never held, however stiff the member beside it; a load the
// held direction cannot carry (the brace's weight at its crossing) refuses
// the case naming the node, lifted a little or not at all, and a brace lifted
// into a shallow pyramid carries its crossing's weight by statics; a node
// moved farther than the model is large is refused naming it, and so is a
// node moved farther than the elements that hold it are long, however large
// the rest of the model (a truss far away).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "engine/EigenAnalysis.h"
#include "option_deck.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// As many digits as the data file's fields of `width` characters hold.
std::string Text(double v, std::size_t width = 16) {
  if (std::fabs(v) < 1e-13) v = 0;
  char buf[40];
  for (int digits = 17; digits > 1; --digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strlen(buf) <= width) break;
  }
  return buf;
}

std::string NodeRow(int n, double x, double y, double z) {
  return "    " + std::to_string(n) + "," + Text(x) + "," + Text(y) + "," + Text(z) + ",,    0,0,0,,0,\n";
}

std::string MemberRow(int n, int i, int j, const std::string& section, const std::string& ends) {
  return "    " + std::to_string(n) + ",    " + std::to_string(i) + ",    " + std::to_string(j) + "," + ends + "," +
         section + ",    0,0,0,,,0,0,,,,,,,,,,,,,\n";
}

bool HeldAt(const Solved& s, int node) {
  const std::string at = "節点 " + std::to_string(node) + " の";
  for (const std::string& note : s.results.notes)
    if (note.rfind(at, 0) == 0 && note.find("剛性がないため拘束しました") != std::string::npos) return true;
  return false;
}

// The held nodes, as a set of numbers.
std::vector<int> HeldNodes(const Solved& s, int last) {
  std::vector<int> held;
  for (int n = 1; n <= last; ++n)
    if (HeldAt(s, n)) held.push_back(n);
  return held;
}

// ---- units ---------------------------------------------------------------------

// A unit system and its coordinate unit: `c` coordinate units to a metre
// (L in system 4, taken as a metre). Every system is consistent in itself
// but system 1, whose sections are in cm and moduli in kg/cm² while its
// coordinates and forces are in m and t. The same structure is typed in each
// with the same forces: its moments come out × c, its translations × c, its
// rotations and truss forces as they are.
struct Units {
  int system;
  double c;
};
const Units kMetres{2, 1};
const Units kUnitSystems[] = {{1, 1}, {2, 1},   {3, 100},    {4, 1},    {5, 100},  {6, 1},
                              {7, 100}, {8, 100}, {9, 1000}, {10, 1}, {11, 100}, {12, 100}};

std::string ControlOf(const Units& u) { return "0,0,0," + std::to_string(u.system) + ",9.80665,5"; }

// E, G given in force per m², γ in force per m³ (1 t/m² = 0.1 kg/cm²).
std::string MaterialOf(const Units& u, double E, double G, double gamma) {
  const double moduli = u.system == 1 ? 0.1 : 1 / (u.c * u.c);
  return "MATERIAL\n 1," + Text(E * moduli, 12) + "," + Text(G * moduli, 12) + ",1.0E-5,0.25," +
         Text(gamma / (u.c * u.c * u.c), 12) + ",\"m\"\n";
}

// Section length units to a metre.
double SectionUnit(const Units& u) { return u.system == 1 ? 100 : u.c; }

// ---- the kinked run ------------------------------------------------------------

const double kL = 2, kW = 10;

struct Run {
  double angle;     // degrees in plan
  double offset;    // of a member's length, node 2 across the line
  bool released;    // x released at both ends, else a section without J
};

Solved RunSolve(const Run& r, const Units& u = kMetres) {
  const double a = r.angle * kPi / 180;
  const double d[2] = {std::cos(a), std::sin(a)}, p[2] = {-std::sin(a), std::cos(a)};
  std::string body = "NODE\n";
  for (int n = 1; n <= 4; ++n) {
    const double s = kL * (n - 1) * u.c, off = n == 2 ? r.offset * kL * u.c : 0;
    body += NodeRow(n, s * d[0] + off * p[0], s * d[1] + off * p[1], 0);
  }
  body += "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    4,1,1,1,1,1,1,,,,,,\n";
  const double q = SectionUnit(u), q2 = q * q, q4 = q2 * q2;
  body += MaterialOf(u, 1000, 400, 0) + "SECTION\n" + OptSection("B", q2, (r.released ? 2 : 0) * q4, 3 * q4, 4 * q4) +
          "MEMBER\n";
  const std::string ends = r.released ? "1,0,0,1,0,0" : "0,0,0,0,0,0";
  for (int m = 1; m <= 3; ++m) body += MemberRow(m, m, m + 1, "B", ends);
  body += "LOAD-DEFINITION\n 1,0,0,0,\"W\",0\nF-MEMBER\n";
  for (int m = 1; m <= 3; ++m)
    body += "    " + std::to_string(m) + ",0,0,9," + Text(1.0) + ",," + Text(kW / u.c) + ",1,,,,,,,\n";
  body += "CALCULATION-CASE\n" + OptCase(1, "1,1.0");
  return SolveDeck(body, ControlOf(u));
}

bool RefusedAt(const Solved& s, const std::vector<int>& nodes) {
  if (s.Case().status != CaseNotComputed || s.Case().notes.empty()) return false;
  for (int n : nodes)
    if (s.Case().notes[0].find("節点 " + std::to_string(n) + " の") != std::string::npos) return true;
  return false;
}

TEST(HeldDirectionsWalk, ARunOffItsLineIsHeldOrBendsTheSameInEveryOrientation) {
  const double offsets[] = {0, 1e-9, 1e-7, 1e-5, 1e-4, 1e-3, 3e-2};
  const double angles[] = {0, 30, 45, 90};
  // The straight clamped run: −wL²/12·(3L)² ... at the supports, the inner
  // nodes by the parabola: My at I and J of each member, member axes.
  const double span = 3 * kL, end = kW * span * span / 12, inner = kW * kL * (span - kL) / 2 - end;
  const double straight[3][2] = {{-end, -inner}, {inner, -inner}, {inner, end}};
  // Kinked joints that pass no bending: cantilevers from the supports
  // carrying the middle member as a simple beam.
  const double cantilever = kW * kL * kL / 2 + kW * kL / 2 * kL;
  const double hinged[3][2] = {{-cantilever, 0}, {0, 0}, {0, cantilever}};
  for (const bool released : {false, true}) {
    for (const double offset : offsets) {
      std::map<double, std::vector<double>> moments;
      std::map<double, std::vector<int>> held;
      std::map<double, int> status;
      for (const double angle : angles) {
        SCOPED_TRACE(std::string(released ? "x released" : "no torsion") + ", offset " + Text(offset) + ", " +
                     Text(angle) + "°");
        const Solved s = RunSolve({angle, offset, released});
        ASSERT_TRUE(s.solved) << s.FirstMessage();
        status[angle] = s.Case().status;
        held[angle] = HeldNodes(s, 4);
        if (s.Case().status == CaseNotComputed) {
          // Refused: never the straight run's offsets, always naming a joint.
          EXPECT_GT(offset, 1e-7);
          EXPECT_TRUE(RefusedAt(s, {2, 3})) << (s.Case().notes.empty() ? "" : s.Case().notes[0]);
          continue;
        }
        ASSERT_EQ(s.Case().status, CaseConverged) << (s.Case().notes.empty() ? "" : s.Case().notes[0]);
        EXPECT_TRUE(InEquilibrium(s));
        for (int n = 1; n <= 4; ++n)
          for (int dof = 4; dof <= 6; ++dof) EXPECT_LE(std::fabs(s.U(n, dof)), 1.0) << "node " << n;
        for (int m = 1; m <= 3; ++m) {
          moments[angle].push_back(s.F(m, 5));
          moments[angle].push_back(s.F(m, 11));
        }
        if (offset <= 1e-7) {
          // The straight run: held at its inner nodes (unless an axis of
          // the node lies along the run: then no direction needs holding).
          const double tolerance = 1e-6 * end + 100 * offset * end;
          for (int m = 0; m < 3; ++m) {
            EXPECT_NEAR(moments[angle][static_cast<std::size_t>(2 * m)], straight[m][0], tolerance) << "member " << m + 1 << " at I";
            EXPECT_NEAR(moments[angle][static_cast<std::size_t>(2 * m + 1)], straight[m][1], tolerance) << "member " << m + 1 << " at J";
          }
        } else if (held[angle].empty()) {
          // Kinked and computed: the joints pass no bending, to within
          // what the kink's share of the twist lets through.
          const double tolerance = 1e-6 * cantilever + 10 * offset * cantilever;
          for (int m = 0; m < 3; ++m) {
            EXPECT_NEAR(moments[angle][static_cast<std::size_t>(2 * m)], hinged[m][0], tolerance) << "member " << m + 1 << " at I";
            EXPECT_NEAR(moments[angle][static_cast<std::size_t>(2 * m + 1)], hinged[m][1], tolerance) << "member " << m + 1 << " at J";
          }
        }
      }
      // Turned in plan, the same: what is held, and the moments.
      for (const double angle : angles) {
        SCOPED_TRACE(std::string(released ? "x released" : "no torsion") + ", offset " + Text(offset) + ", " +
                     Text(angle) + "° against 30°");
        if (offset > 0 || (angle != 0 && angle != 90)) {
          EXPECT_EQ(held[angle], held[30]);
        }
        EXPECT_EQ(status[angle], status[30]);
        if (moments[angle].size() != moments[30].size()) continue;
        for (std::size_t k = 0; k < moments[angle].size(); ++k)
          EXPECT_NEAR(moments[angle][k], moments[30][k], 1e-6 * end) << k;
      }
    }
  }
}

// ---- the roof brace ------------------------------------------------------------

// Four trusses of 4.24 m (E 1000, A 1, γ 0.5) from the corners of a square
// turned `angle` in plan to its centre, node 9, lifted `lift` of a brace's
// length, under their own weight; with `far` > 0 a truss between two fixed
// nodes that far away along X. Lengths in metres, typed in `u`.
const double kBrace = std::sqrt(2.0) * 3;

std::string BraceDeck(double lift, double angle, double far, const Units& u) {
  const double half = 3, a = angle * kPi / 180, c = std::cos(a) * u.c, s = std::sin(a) * u.c;
  std::string body = "NODE\n";
  const double corner[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  for (int n = 0; n < 4; ++n)
    body += NodeRow(n + 1, c * corner[n][0] - s * corner[n][1], s * corner[n][0] + c * corner[n][1], 0);
  body += NodeRow(9, 0, 0, lift * kBrace * u.c);
  if (far > 0) body += NodeRow(10, far * u.c, 0, 0) + NodeRow(11, (far + 1) * u.c, 0, 0);
  body += "BOUNDARY\n";
  for (int n : {1, 2, 3, 4, 10, 11})
    if (n <= 4 || far > 0) body += "    " + std::to_string(n) + ",1,1,1,1,1,1,,,,,,\n";
  const double area = SectionUnit(u) * SectionUnit(u);
  body += MaterialOf(u, 1000, 400, 0.5) + "SECTION\nT1, 1,5,0," + Text(area, 12) +
          ",0,0,0,,,,,,,,,0,0,,,,,\"t\"\nTRUSS\n";
  for (int n = 1; n <= 4; ++n) body += "    " + std::to_string(n) + ",    " + std::to_string(n) + ",    9,T1,0,0,0,,,\n";
  if (far > 0) body += "    5,   10,   11,T1,0,0,0,,,\n";
  return body + "LOAD-DEFINITION\n 1,0,0,1,\"G\",0\nCALCULATION-CASE\n" + OptCase(1, "1,1.0");
}

TEST(HeldDirectionsWalk, ABraceCrossingLiftedOutOfItsPlaneIsRefusedAsInIt) {
  const double length = kBrace;
  for (const Units& u : kUnitSystems)
  for (const double angle : {0.0, 30.0, 45.0})
    for (const double lift : {0.0, 1e-9, 1e-7, 1e-5, 1e-3, 1e-1}) {
      SCOPED_TRACE("lifted " + Text(lift) + " of a brace, " + Text(angle) + "° in plan, unit system " +
                   std::to_string(u.system));
      const Solved x = SolveDeck(BraceDeck(lift, angle, 0, u), ControlOf(u));
      ASSERT_TRUE(x.solved) << x.FirstMessage();
      if (lift < 1e-2) {
        EXPECT_EQ(x.Case().status, CaseNotComputed);
        EXPECT_TRUE(RefusedAt(x, {9})) << (x.Case().notes.empty() ? "" : x.Case().notes[0]);
        continue;
      }
      // A shallow pyramid: the crossing's share of the weight, γ·A·L/2 of
      // each brace, goes down the four braces by statics.
      ASSERT_EQ(x.Case().status, CaseConverged) << (x.Case().notes.empty() ? "" : x.Case().notes[0]);
      const double brace = length * std::sqrt(1 + lift * lift), sine = lift / std::sqrt(1 + lift * lift);
      const double weight = 4 * 0.5 * 1 * brace / 2;  // γ 0.5, A 1
      for (int t = 1; t <= 4; ++t) EXPECT_TRUE(Near4(x.Case().trussN[static_cast<std::size_t>(t - 1)], weight / (4 * sine)));
    }
}

// The brace lifted into a pyramid too shallow to carry its crossing's weight
// (3 cm over braces of 4.24 m: it sinks some 90 m, as the hunter found),
// with a truss as far away as `far` (0: none) making the model as large. The
// far truss changes nothing of the brace: what the brace alone is refused
// for, it is refused for beside the truss, naming its crossing's Z; a
// pyramid deep enough (a tenth of a brace) carries the weight by statics
// wherever the truss stands.
TEST(HeldDirectionsWalk, NoPartOfTheModelFarAwayLetsANearMechanismPass) {
  const double brace = kBrace;
  for (const Units& u : kUnitSystems)
    for (const double lift : {0.03, 0.1 * brace})
      for (const double far : {0.0, 100.0, 1000.0, 10000.0}) {
        SCOPED_TRACE("lifted " + Text(lift) + " m, a truss " + Text(far) + " m away, unit system " +
                     std::to_string(u.system));
        const Solved s = SolveDeck(BraceDeck(lift / kBrace, 0, far, u), ControlOf(u));
        ASSERT_TRUE(s.solved) << s.FirstMessage();
        const std::string note = s.Case().notes.empty() ? "" : s.Case().notes[0];
        if (lift < 0.1) {
          EXPECT_TRUE(RefusedAt(s, {9})) << note;
          EXPECT_NE(note.find("節点 9 の Z"), std::string::npos) << note;
          continue;
        }
        ASSERT_EQ(s.Case().status, CaseConverged) << note;
        const double length = std::sqrt(brace * brace + lift * lift), sine = lift / length;
        const double weight = 4 * 0.5 * 1 * length / 2;  // γ 0.5, A 1
        for (int t = 1; t <= 4; ++t)
          EXPECT_TRUE(Near4(s.Case().trussN[static_cast<std::size_t>(t - 1)], weight / (4 * sine)));
      }
}

// ---- modes of next to no stiffness ----------------------------------------------

// The roof brace of 4.24 m braces with its crossing lifted `lift` of a
// brace's length, E 1000, A 1, and a mass point of weight 4.24 at the
// crossing moving in X, Y and Z. Lifted by α, the crossing is held across
// the roof by 2·EA/L·cos²α in X and in Y and up and down by 4·EA/L·sin²α:
// its modes are the two sways and the bounce, whose period grows as 1/α.
struct BraceModes {
  bool ran = false;
  std::string first;  // the refusal, or the first note
  std::vector<double> periods;
};

BraceModes LiftedBraceModes(double lift, const Units& u) {
  const std::string body = BraceDeck(lift, 0, 0, u);
  DeckFolder folder("modes");
  DeckWrite(folder.File("deck.dat"), body, ControlOf(u));
  BraceModes out;
  std::vector<std::string> errors;
  AnalysisModel model;
  EigenConditions c;
  std::string error;
  if (!EngineDataFileRead(folder.File("deck.dat"), errors) || !AnalysisModelBuild(model, errors) ||
      !platform::WriteFileAtomic(folder.File("c.dae"), text::Utf8ToCp932(DaeText(2, 0, 3, {{9, "111000", 4.24, 0, 0, 0}}))) ||
      !EigenConditionsRead(folder.File("c.dae"), c, error)) {
    ADD_FAILURE() << (errors.empty() ? error : errors[0]);
    return out;
  }
  EigenResults r;
  out.ran = EigenAnalysisRun(model, c, r, errors);
  out.first = !errors.empty() ? errors[0] : r.notes.empty() ? "" : r.notes[0];
  for (const EigenMode& e : r.modes) out.periods.push_back(e.period);
  return out;
}

// The crossing's bounce is either the closed form's, or held (its mass
// dropped, with the note) as exactly in the roof, or the run refused naming
// the crossing's Z: never the period of the bounce of a crossing lifted by
// a few 1E-5 of its braces, which only the last digits of its Z give it; from
// a lift of 1E-3 on, always the closed form's. Every unit system alike.
TEST(HeldDirectionsWalk, AModeOfNextToNoStiffnessIsHeldOrRefusedNamingItsNode) {
  const double length = kBrace, EA = 1000, m = 4.24 / 9.80665;
  for (const double lift : {0.0, 1e-9, 1e-7, 1e-6, 1e-5, 3e-5, 1e-4, 1e-3, 1e-1}) {
    std::vector<std::string> outcomes;
    for (const Units& u : {kMetres, kUnitSystems[2], kUnitSystems[8]}) {
      SCOPED_TRACE("lifted " + Text(lift) + " of a brace, unit system " + std::to_string(u.system));
      const BraceModes b = LiftedBraceModes(lift, u);
      const double L = length * std::sqrt(1 + lift * lift), sine = lift / std::sqrt(1 + lift * lift);
      const double sway = 2 * kPi * std::sqrt(m / (2 * EA / L * (1 - sine * sine)));
      const double bounce = 2 * kPi * std::sqrt(m / (4 * EA / L * sine * sine));
      const bool held = b.ran && b.first.find("節点 9 の") != std::string::npos &&
                        b.first.find("その方向の質量を除きました") != std::string::npos;
      const bool refused = !b.ran && b.first.find("剛性のほとんどない方向") != std::string::npos &&
                           b.first.find("節点 9 の Z") != std::string::npos;
      outcomes.push_back(held ? "held" : refused ? "refused" : b.ran ? "modes" : b.first);
      if (lift < 1e-4) {
        EXPECT_TRUE(held || refused) << b.first;
      } else if (lift > 1e-4) {
        EXPECT_TRUE(b.ran) << b.first;
      }
      if (held) {
        // The two sways are left.
        ASSERT_EQ(b.periods.size(), 2u);
        for (double T : b.periods) EXPECT_TRUE(Near4(T, sway)) << T;
      } else if (b.ran) {
        ASSERT_EQ(b.periods.size(), 3u);
        EXPECT_TRUE(Near4(b.periods[0], bounce)) << b.periods[0];
        for (int k = 1; k <= 2; ++k) EXPECT_TRUE(Near4(b.periods[static_cast<std::size_t>(k)], sway));
      }
    }
    EXPECT_EQ(outcomes, std::vector<std::string>(3, outcomes[0])) << "lifted " << lift;
  }
}

// Every unit system holds and refuses the kinked runs as metres do, and
// gives their moments, translations and rotations converted.
TEST(HeldDirectionsWalk, EveryUnitSystemHoldsAndRefusesAlikeWithItsResultsConverted) {
  for (const bool released : {false, true})
    for (const double offset : {0.0, 1e-7, 1e-5, 1e-3, 3e-2})
      for (const double angle : {0.0, 30.0}) {
        const Solved metres = RunSolve({angle, offset, released});
        ASSERT_TRUE(metres.solved) << metres.FirstMessage();
        for (const Units& u : kUnitSystems) {
          SCOPED_TRACE(std::string(released ? "x released" : "no torsion") + ", offset " + Text(offset) + ", " +
                       Text(angle) + "°, unit system " + std::to_string(u.system));
          const Solved s = RunSolve({angle, offset, released}, u);
          ASSERT_TRUE(s.solved) << s.FirstMessage();
          EXPECT_EQ(s.Case().status, metres.Case().status);
          EXPECT_EQ(HeldNodes(s, 4), HeldNodes(metres, 4));
          EXPECT_EQ(s.Case().notes, metres.Case().notes);
          if (s.Case().status != CaseConverged || metres.Case().status != CaseConverged) continue;
          for (int m = 1; m <= 3; ++m)
            for (int term = 1; term <= 12; ++term) {
              const double scale = term % 6 >= 4 || term % 6 == 0 ? u.c : 1;  // moments
              EXPECT_NEAR(s.F(m, term) / scale, metres.F(m, term), 1e-7 * kW * 36) << "member " << m << " term " << term;
            }
          for (int n = 1; n <= 4; ++n)
            for (int dof = 1; dof <= 6; ++dof) {
              const double expected = metres.U(n, dof), scale = dof <= 3 ? u.c : 1;
              EXPECT_NEAR(s.U(n, dof) / scale, expected, 1e-7 * (1e-3 + std::fabs(expected))) << "node " << n << " dof " << dof;
            }
        }
      }
}

// ---- a spring of next to nothing -------------------------------------------

// A node on a truss along X, held across it by springs of `k` in Y and Z and
// loaded across: it moves P/k, which for a spring of next to nothing is
// farther than the model is large.
TEST(HeldDirectionsWalk, ANodeMovedFartherThanTheModelIsLargeIsRefusedNamingIt) {
  for (const double k : {1e3, 1e-1, 1e-9}) {
    SCOPED_TRACE("springs of " + Text(k));
    const std::string spring = Text(k, 12);
    const Solved s = SolveDeck("NODE\n" + NodeRow(1, 0, 0, 0) + NodeRow(2, 2, 0, 0) +
                               "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,0,2,2,1,1,1,," + spring + "," + spring +
                               ",,,\nMATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\nSECTION\n"
                               "T1, 1,5,0,1,0,0,0,,,,,,,,,0,0,,,,,\"t\"\nTRUSS\n    1,    1,    2,T1,0,0,0,,,\n"
                               "LOAD-DEFINITION\n 1,0,0,0,\"P\",0\nF-NODE\n    2,0,1,0,0,0,0\n"
                               "CALCULATION-CASE\n" + OptCase(1, "1,1.0"));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    if (1 / k <= 2) {
      ASSERT_EQ(s.Case().status, CaseConverged);
      EXPECT_TRUE(Near4(s.U(2, 2), 1 / k));
    } else {
      EXPECT_TRUE(RefusedAt(s, {2})) << (s.Case().notes.empty() ? "" : s.Case().notes[0]);
      ASSERT_FALSE(s.Case().notes.empty());
      EXPECT_NE(s.Case().notes[0].find("の Y"), std::string::npos) << s.Case().notes[0];
    }
  }
}

// ---- members of very different stiffness ---------------------------------------

// A beam along X from a clamp to node 2, and from node 2 a member without
// torsion at `angle` in plan to a clamp, `ratio` times as stiff in bending.
// A moment about the stiff member's axis at node 2 turns the node against
// the beam's stiffness alone; the load down at node 2 bends both.
Solved PairSolve(double angle, double ratio, double turn) {
  const double a = angle * kPi / 180, L = 3;
  // Turned in plan as a whole by `turn`.
  const double t = turn * kPi / 180, ct = std::cos(t), st = std::sin(t);
  const auto at = [&](double x, double y) { return std::pair{ct * x - st * y, st * x + ct * y}; };
  const auto [x2, y2] = at(L, 0);
  const auto [x3, y3] = at(L + L * std::cos(a), L * std::sin(a));
  std::string body = "NODE\n" + NodeRow(1, 0, 0, 0) + NodeRow(2, x2, y2, 0) + NodeRow(3, x3, y3, 0) +
                     "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    3,1,1,1,1,1,1,,,,,,\n" + kOptMaterial + "SECTION\n" +
                     OptSection("B", 1, 2, 3, 4) + OptSection("S", 1, 0, 3 * ratio, 4 * ratio) + "MEMBER\n" +
                     MemberRow(1, 1, 2, "B", "0,0,0,0,0,0") + MemberRow(2, 2, 3, "S", "0,0,0,0,0,0");
  const double ax = std::cos(a + t), ay = std::sin(a + t);
  body += "LOAD-DEFINITION\n 1,0,0,0,\"M\",0\nF-NODE\n    2,0,0,0," + Text(ax, 12) + "," + Text(ay, 12) + ",0\n";
  body += "LOAD-DEFINITION\n 2,0,0,0,\"P\",0\nF-NODE\n    2,0,0,-1,0,0,0\n";
  body += "CALCULATION-CASE\n" + OptCase(1, "1,1.0") + OptCase(2, "2,1.0");
  return SolveDeck(body);
}

TEST(HeldDirectionsWalk, ABeamsStiffnessIsKeptBesideAMemberOfAnyStiffness) {
  for (const double angle : {30.0, 45.0, 90.0})
    for (const double ratio : {1.0, 1e3, 1e6, 1e9, 1e11, 1e12}) {
      std::vector<double> first;
      for (const double turn : {0.0, -angle, 17.0}) {
        SCOPED_TRACE(Text(angle) + "° between them, stiffer " + Text(ratio) + " times, turned " + Text(turn) + "°");
        const Solved s = PairSolve(angle, ratio, turn);
        ASSERT_TRUE(s.solved) << s.FirstMessage();
        EXPECT_TRUE(HeldNodes(s, 3).empty());
        for (int c = 1; c <= 2; ++c) {
          ASSERT_EQ(s.Case(c).status, CaseConverged) << (s.Case(c).notes.empty() ? "" : s.Case(c).notes[0]);
        }
        // A member 10^9 times as stiff leaves a residual of the loads times
        // that and the rounding: the check says so, rightly.
        if (ratio <= 1e6) {
          EXPECT_TRUE(InEquilibrium(s));
        }
        // The beam's end moments about its own axes, turned or not.
        std::vector<double> beam;
        for (int c = 1; c <= 2; ++c)
          for (int term : {4, 5, 6, 10, 11, 12}) beam.push_back(s.F(1, term, c));
        if (first.empty()) {
          first = beam;
          continue;
        }
        for (std::size_t k = 0; k < beam.size(); ++k)
          // The stiffer member, the more digits the solve loses to it.
          EXPECT_NEAR(beam[k], first[k], (1e-6 + 1e-15 * ratio) * (1 + std::fabs(first[k]))) << k;
      }
    }
}

}  // namespace
}  // namespace zelk::engine::test

// Model features against their closed forms: inclined supports, rigid floors
// and equal-displacement groups, uplift, tension-only bracing, walls,
// temperature, moment loads and load directions on a sloping member.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine_deck.h"
#include "engine/PrintFile.h"
#include "engine/SolveProgress.h"
#include "model/ElementTables.h"

namespace zelk::engine::test {
namespace {

constexpr double Pi = 3.14159265358979323846;

std::string Node(int n, double x, double y, double z, const std::string& temperature = "") {
  char buf[160];
  std::snprintf(buf, sizeof buf, "    %d,%.12g,%.12g,%.12g,%s,    0,0,0,,0,\n", n, x, y, z, temperature.c_str());
  return buf;
}
std::string Member(int n, int i, int j, const std::string& section, const std::string& ends = "0,0,0,0,0,0") {
  return "    " + std::to_string(n) + ",    " + std::to_string(i) + ",    " + std::to_string(j) + "," + ends +
         "," + section + ",    0,0,0,,,0,0,,,,,,,,,,,,,\n";
}
std::string Case(int n, const std::string& terms, int uplift = 0) {
  std::string t = " " + std::to_string(n) + ",\"C\"," + std::to_string(uplift) + ", " + terms;
  int pairs = static_cast<int>(std::count(terms.begin(), terms.end(), ',') + 1) / 2;
  for (int k = pairs; k < 10; ++k) t += ", 0,";
  return t + "\n";
}
// A SAME-MOVE line: representative, six flags, twelve dependent slots.
std::string Group(int rep, const std::string& flags, const std::vector<int>& deps) {
  std::string t = "    " + std::to_string(rep) + "," + flags;
  for (std::size_t k = 0; k < 12; ++k) t += "," + (k < deps.size() ? std::to_string(deps[k]) : std::string());
  return t + "\n";
}
const std::string kMaterial = "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n";

TEST(EngineFeatures, InclinedRollerAt30Degrees) {
  // A bar along X to a node that may slide only along e1 = (cos30, 0, −sin30).
  const double P = 1, L = 2, EA = 1000, t30 = std::tan(Pi / 6);
  const Solved s = SolveDeck("NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) +
                             "IREG-NODE\n    2,0.8660254037844387,0,-0.5,0,1,0\n"
                             "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,0,1,1,1,1,1,,,,,,\n" + kMaterial +
                             "SECTION\nT1, 1,5,0,1,0,0,0,,,,,,,,,0,0,,,,,\"t\"\n"
                             "TRUSS\n    1,    1,    2,T1,0,0,0,,,\n"
                             "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,0,-1,0,0,0\nCALCULATION-CASE\n" +
                             Case(1, "1,1.0"));
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  EXPECT_TRUE(Near4(s.U(2, 1), P * t30 * L / EA));
  EXPECT_TRUE(Near4(s.U(2, 3), -P * t30 * t30 * L / EA));
  // The roller pushes along its normal (sin30, 0, cos30): global reaction components.
  const double R = P / std::cos(Pi / 6);
  EXPECT_TRUE(Near4(s.R(2, 1), R * 0.5));
  EXPECT_TRUE(Near4(s.R(2, 3), R * std::cos(Pi / 6)));
  EXPECT_TRUE(InEquilibrium(s));
}

// Cantilever columns of height H (A huge, J 2, Iy = Iz = 3) at the given plan
// points, tops numbered 11, 12, ...
std::string Columns(const std::vector<std::pair<double, double>>& at, double H) {
  std::string nodes = "NODE\n", bounds = "BOUNDARY\n", members = "MEMBER\n";
  int k = 1;
  for (const auto& [x, y] : at) {
    nodes += Node(k, x, y, 0) + Node(10 + k, x, y, H);
    bounds += "    " + std::to_string(k) + ",1,1,1,1,1,1,,,,,,\n";
    members += Member(k, k, 10 + k, "C3");
    ++k;
  }
  return nodes + bounds + kMaterial + "SECTION\nC3, 1,1,0,1.0E8,2,3,3,,,,,,,,,0,0,,,,,\"c\"\n" + members;
}

TEST(EngineFeatures, RigidFloorSharesAndTwists) {
  const double P = 1, H = 3, a = 4, E = 1000, I = 3, G = 400, J = 2;
  const double k = 3 * E * I / (H * H * H);
  {
    SCOPED_TRACE("two columns share P/2 each");
    const Solved s = SolveDeck(Columns({{0, 0}, {a, 0}}, H) + "SAME-MOVE\n" + Group(-11, " , , , , , ", {12}) +
                               "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n   11,1,0,0,0,0,0\nCALCULATION-CASE\n" +
                               Case(1, "1,1.0"));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    EXPECT_TRUE(Near4(s.U(11, 1), P / (2 * k)));
    EXPECT_TRUE(Near4(s.U(12, 1), P / (2 * k)));
    EXPECT_TRUE(Near4(s.R(1, 1), -P / 2));
    EXPECT_TRUE(Near4(s.R(2, 1), -P / 2));
    EXPECT_EQ(s.results.equation[3][0], -1);  // node 12, X: slaved
    EXPECT_TRUE(InEquilibrium(s));
  }
  {
    SCOPED_TRACE("eccentric load on four columns turns the floor");
    const Solved s = SolveDeck(Columns({{0, 0}, {a, 0}, {0, a}, {a, a}}, H) +
                               "SAME-MOVE\n" + Group(-11, " , , , , , ", {12, 13, 14}) +
                               "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n   11,0,1,0,0,0,0\nCALCULATION-CASE\n" +
                               Case(1, "1,1.0"));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    const double theta = -P * a / 2 / (2 * k * a * a + 4 * G * J / H);
    EXPECT_TRUE(Near4(s.U(11, 6), theta));
    EXPECT_TRUE(Near4(s.U(14, 6), theta));
    EXPECT_TRUE(Near4(s.U(11, 2), P / (4 * k) - theta * a / 2));
    EXPECT_TRUE(Near4(s.U(14, 1), -theta * a / 2));
    EXPECT_TRUE(InEquilibrium(s));
  }
  {
    SCOPED_TRACE("a group in X only");
    const Solved s = SolveDeck(Columns({{0, 0}, {a, 0}}, H) + "SAME-MOVE\n" + Group(11, "1,0,0,0,0,0", {12}) +
                               "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n   11,1,1,0,0,0,0\nCALCULATION-CASE\n" +
                               Case(1, "1,1.0"));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    EXPECT_TRUE(Near4(s.U(11, 1), P / (2 * k)));
    EXPECT_TRUE(Near4(s.U(12, 1), P / (2 * k)));
    EXPECT_TRUE(Near4(s.U(11, 2), P / k));
    EXPECT_NEAR(s.U(12, 2), 0, 1e-15);
    EXPECT_TRUE(InEquilibrium(s));
  }
}

TEST(EngineFeatures, GroupRefusals) {
  struct Bad {
    const char* name;
    std::string groups;
    const char* message;
  };
  const Bad cases[] = {
      {"two masters", "SAME-MOVE\n" + Group(11, "1,0,0,0,0,0", {12}) + Group(13, "1,0,0,0,0,0", {12}),
       "節点 12 の X が二つの代表節点に従属しています。"},
      {"a cycle", "SAME-MOVE\n" + Group(11, "1,0,0,0,0,0", {12}) + Group(12, "1,0,0,0,0,0", {11}),
       "同一変位グループが循環しています"},
      {"a supported dependent", "SAME-MOVE\n" + Group(11, "1,0,0,0,0,0", {1}),"節点 1 の X は従属しており支持できません。"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    const Solved s = SolveDeck(Columns({{0, 0}, {4, 0}, {0, 4}}, 3) + c.groups +
                               "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nCALCULATION-CASE\n" + Case(1, "1,1.0"));
    EXPECT_FALSE(s.built);
    ASSERT_FALSE(s.messages.empty());
    EXPECT_EQ(s.messages[0].rfind(c.message, 0), 0u) << s.messages[0];
  }
}

TEST(EngineFeatures, GroupRangeEntriesStandForTheNodesBetween) {
  // A negative dependent entry -b after an entry a stands for every existing
  // node numbered a to b; the representative is never its own dependent,
  // wherever it stands in the range (its start, its middle or its end). Each
  // model with ranges gives the results of the same groups listed node by node.
  const std::string columns = Columns({{0, 0}, {4, 0}, {0, 4}, {4, 4}, {8, 0}}, 3);
  const std::string loads = "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n   11,1,0.5,0,0,0,0\n   15,0,0,0,0,0,2\n"
                            "CALCULATION-CASE\n" + Case(1, "1,1.0");
  struct Pair {
    const char* name;
    std::string ranged, listed;
  };
  const Pair pairs[] = {
      {"rigid floor 12 to 14", Group(-11, " , , , , , ", {12, -14}), Group(-11, " , , , , , ", {12, 13, 14})},
      {"range over the representative and past the last node", Group(-13, " , , , , , ", {11, -20}),
       Group(-13, " , , , , , ", {11, 12, 14, 15})},
      {"range from the representative", Group(-11, " , , , , , ", {11, -15}),
       Group(-11, " , , , , , ", {12, 13, 14, 15})},
      {"range to the representative", Group(-15, " , , , , , ", {11, -15}),
       Group(-15, " , , , , , ", {11, 12, 13, 14})},
      {"equal X and Y, a range after a range", Group(12, "1,1,0,0,0,0", {11, -13, -15}),
       Group(12, "1,1,0,0,0,0", {11, 13, 14, 15})},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.name);
    const Solved ranged = SolveDeck(columns + "SAME-MOVE\n" + p.ranged + loads);
    const Solved listed = SolveDeck(columns + "SAME-MOVE\n" + p.listed + loads);
    ASSERT_TRUE(ranged.solved) << ranged.FirstMessage();
    ASSERT_TRUE(listed.solved) << listed.FirstMessage();
    for (int node : {11, 12, 13, 14, 15})
      for (int dof = 1; dof <= 6; ++dof) {
        SCOPED_TRACE("node " + std::to_string(node) + " dof " + std::to_string(dof));
        EXPECT_NEAR(ranged.U(node, dof), listed.U(node, dof), 1e-12);
      }
    EXPECT_NE(ranged.U(12, 1), 0.0);
  }
  // A range without a start, running backwards or starting at a node that
  // does not exist is refused naming the group and the range.
  const struct {
    std::string group;
    const char* message;
  } refused[] = {
      {Group(-11, " , , , , , ", {-14}), "同一変位グループ 1（代表節点 11）の範囲指定 -14 の前に始まりの節点がありません。"},
      {Group(-11, " , , , , , ", {14, -12}),
       "同一変位グループ 1（代表節点 11）の範囲指定 14 ～ -12 は終わりの番号が始まりより小さくなっています。"},
      {Group(-11, " , , , , , ", {12, 16, -18}),
       "同一変位グループ 1（代表節点 11）の範囲指定 16 ～ -18 の始まりの節点 16 が存在しません。"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.message);
    const Solved s = SolveDeck(columns + "SAME-MOVE\n" + r.group + loads);
    EXPECT_FALSE(s.built);
    EXPECT_EQ(s.FirstMessage(), r.message);
  }
}

TEST(EngineFeatures, UpliftCodesOutsideZSayWhatTheyBecome) {
  // A cantilever along X whose tip node carries codes 3 and 4 in X and Y:
  // code 3 holds, code 4 is a spring of its constant, and code 4 without a
  // constant leaves the direction free; the note says which.
  struct Row {
    const char* name;
    std::string bound;
    const char* note;
    bool free;  // the tip moves in Y under its load
  };
  const Row rows[] = {
      {"code 3 in Y", "    2,0,3,0,0,0,0,,,,,,\n", "節点 2 の Y の支持コード 3 は 1 として扱います。", false},
      {"code 4 in Y with a constant", "    2,0,4,0,0,0,0,,500,,,,\n", "節点 2 の Y の支持コード 4 は 2 として扱います。",
       true},
      {"code 4 in Y without a constant", "    2,0,4,0,0,0,0,,,,,,\n",
       "節点 2 の Y の支持コード 4 はばね定数がないため自由として扱います。", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Solved s = SolveDeck("NODE\n" + Node(1, 0, 0, 0) + Node(2, 2, 0, 0) + "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n" +
                               r.bound + kMaterial + "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\nMEMBER\n" +
                               Member(1, 1, 2, "S1") + "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,1,0,0,0,0\n" +
                               "CALCULATION-CASE\n" + Case(1, "1,1.0"));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    EXPECT_NE(std::find(s.model.notes.begin(), s.model.notes.end(), r.note), s.model.notes.end());
    EXPECT_EQ(s.U(2, 2) != 0, r.free);
    // Free: the cantilever alone, PL³/3EIz.
    if (std::string(r.name).find("without") != std::string::npos) {
      EXPECT_TRUE(Near4(s.U(2, 2), 8.0 / (3 * 1000 * 4)));
    }
  }
}

TEST(EngineFeatures, UpliftReleasedHeldAndResisted) {
  // Beam 1–2 along X, node 2 fixed; node 1 held in Z by a support that only
  // resists downward motion (code 3), θY free.
  const double L = 2, EIy = 3000;
  const Solved s = SolveDeck(
      "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) +
      "BOUNDARY\n    1,1,1,3,1,0,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n" + kMaterial +
      "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\nMEMBER\n" + Member(1, 1, 2, "S1") +
      "LOAD-DEFINITION\n 1,0,0,0,\"down\",0\nF-NODE\n    1,0,0,-10,0,0,0\n"
      "LOAD-DEFINITION\n 2,0,0,0,\"up\",0\nF-NODE\n    1,0,0,4,0,0,0\nCALCULATION-CASE\n" +
      Case(1, "2,1.0", 0) + Case(2, "2,1.0", 3) + Case(3, "1,1.0", 1) + Case(4, "2,3.0", 2) + Case(5, "2,1.0", 2));
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  const double flex = L * L * L / (3 * EIy);
  EXPECT_TRUE(Near4(s.R(1, 3, 1), -4));  // held under option 0
  EXPECT_EQ(s.U(1, 3, 1), 0.0);
  EXPECT_NEAR(s.R(1, 3, 2), 0, 1e-12);  // released under option 3
  EXPECT_TRUE(Near4(s.U(1, 3, 2), 4 * flex));
  EXPECT_EQ(s.Case(2).solves, 2);
  EXPECT_TRUE(Near4(s.R(1, 3, 3), 10));  // option 1: the resisting force 10
  EXPECT_TRUE(Near4(s.R(1, 3, 4), -10));  // 12 up against 10: released, the 10 still pulls
  EXPECT_TRUE(Near4(s.U(1, 3, 4), 2 * flex));
  EXPECT_TRUE(Near4(s.R(1, 3, 5), -4));  // 4 up against 10: held
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(s.Case(c).status, CaseConverged) << c;
  EXPECT_TRUE(InEquilibrium(s));
}

TEST(EngineFeatures, TensionOnlyBracingActsAsOneDiagonal) {
  const std::string frame = "NODE\n" + Node(1, 0, 0, 0) + Node(2, 4, 0, 0) + Node(3, 0, 0, 3) + Node(4, 4, 0, 3) +
                            "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n"
                            "    3,0,1,0,1,1,1,,,,,,\n    4,0,1,0,1,1,1,,,,,,\n" +
                            kMaterial + "SECTION\nT1, 1,5,0,1,0,0,0,,,,,,,,,0,0,,,,,\"t\"\nTRUSS\n"
                            "    1,    1,    3,T1,0,0,0,,,\n    2,    2,    4,T1,0,0,0,,,\n"
                            "    3,    3,    4,T1,0,0,0,,,\n";
  const std::string loads = "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    3,1,0,0,0,0,0\nCALCULATION-CASE\n" +
                            Case(1, "1,1.0");
  const Solved x = SolveDeck(frame + "    4,    1,    4,T1,1,0,0,,,\n    5,    2,    3,T1,1,0,0,,,\n" + loads);
  const Solved one = SolveDeck(frame + "    4,    1,    4,T1,0,0,0,,,\n" + loads);
  ASSERT_TRUE(x.solved) << x.FirstMessage();
  ASSERT_TRUE(one.solved) << one.FirstMessage();
  EXPECT_EQ(x.Case().status, CaseConverged);
  EXPECT_EQ(x.Case().solves, 2);
  for (int n : {3, 4})
    for (int d : {1, 3}) EXPECT_TRUE(Near4(x.U(n, d), one.U(n, d))) << n << " " << d;
  EXPECT_TRUE(Near4(x.Case().trussN[3], one.Case().trussN[3]));
  EXPECT_TRUE(Near4(x.Case().trussN[3], -5.0 / 4));  // the tension diagonal carries P/cos
  EXPECT_EQ(x.Case().trussN[4], 0.0);
  EXPECT_TRUE(InEquilibrium(x));
}

// A braced plane frame (two bays, two storeys, an X-brace in every panel) on
// supports in Z of the codes `baseZ`: nodes 1..3 at the base, 4..6 and 7..9 above. `keep`
// leaves diagonals out (all kept when empty); `tensionOnly` marks the kept ones.
std::string BracedFrame(bool tensionOnly, const std::vector<bool>& keep, const std::array<const char*, 3>& baseZ) {
  std::string t = "NODE\n";
  for (int l = 0; l < 3; ++l)
    for (int i = 0; i < 3; ++i) t += Node(1 + i + 3 * l, 4.0 * i, 0, 3.0 * l);
  t += "BOUNDARY\n";
  for (int n = 1; n <= 3; ++n) t += "    " + std::to_string(n) + ",1,1," + baseZ[static_cast<std::size_t>(n - 1)] + ",1,1,1,,,,,,\n";
  for (int n = 4; n <= 9; ++n) t += "    " + std::to_string(n) + ",0,1,0,1,0,1,,,,,,\n";
  t += kMaterial + "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\nT1, 1,5,0,0.5,0,0,0,,,,,,,,,0,0,,,,,\"t\"\nMEMBER\n";
  int m = 0;
  for (int l = 0; l < 2; ++l)
    for (int i = 0; i < 3; ++i) t += Member(++m, 1 + i + 3 * l, 4 + i + 3 * l, "S1");
  for (int l = 1; l < 3; ++l)
    for (int i = 0; i < 2; ++i) t += Member(++m, 1 + i + 3 * l, 2 + i + 3 * l, "S1");
  t += "TRUSS\n";
  std::size_t d = 0;
  int k = 0;
  auto diagonal = [&](int a, int b) {
    if (keep.empty() || keep[d])
      t += "    " + std::to_string(++k) + ",    " + std::to_string(a) + ",    " + std::to_string(b) + ",T1," +
           (tensionOnly ? "1" : "0") + ",0,0,,,\n";
    ++d;
  };
  for (int l = 0; l < 2; ++l)
    for (int i = 0; i < 2; ++i) {
      const int bl = 1 + i + 3 * l;
      diagonal(bl, bl + 4);
      diagonal(bl + 1, bl + 3);
    }
  return t + "LOAD-DEFINITION\n 1,0,0,0,\"D\",0\nF-NODE\n    7,0,0,-1,0,0,0\n    8,0,0,-1,0,0,0\n    9,0,0,-1,0,0,0\n"
             "LOAD-DEFINITION\n 2,0,0,0,\"X\",0\nF-NODE\n    4,5,0,0,0,0,0\n    7,10,0,0,0,0,0\n"
             "CALCULATION-CASE\n";
}

TEST(EngineFeatures, IterationsOrderTheMatrixOnceAndFactorizeOncePerActiveSet) {
  // +X with the supports held, then +X and −X with uplift: compression
  // diagonals drop out, the windward base lifts.
  const std::vector<std::string> cases = {Case(1, "1,1.0, 2,1.0", 0), Case(1, "1,1.0, 2,1.0", 3),
                                          Case(1, "1,1.0, 2,-1.0", 3)};
  const Solved s = SolveDeck(BracedFrame(true, {}, {"3", "3", "3"}) + Case(1, "1,1.0, 2,1.0", 0) +
                             Case(2, "1,1.0, 2,1.0", 3) + Case(3, "1,1.0, 2,-1.0", 3));
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  int inCases = 0;
  for (const CaseResult& c : s.results.cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(c.status, CaseConverged);
    EXPECT_GE(c.solves, 2);
    // Each further set factorized, or the factor changed in place.
    EXPECT_GE(c.factorizations + c.updates, 1);
    EXPECT_LE(c.factorizations + c.updates, c.solves - 1);
    inCases += c.factorizations;
  }
  EXPECT_EQ(s.results.orderings, 2);  // the base's, and the iterations' layout
  EXPECT_EQ(s.results.factorizations, 1 + inCases);
  EXPECT_TRUE(InEquilibrium(s));
  EXPECT_GT(s.U(1, 3, 2), 1e-9);  // the windward bases lifted
  EXPECT_GT(s.U(3, 3, 3), 1e-9);
  EXPECT_EQ(s.U(1, 3, 1), 0.0);

  // Each case against the frame it ended in (the diagonals that carry force,
  // the base free where it lifted), analysed directly.
  for (int c = 1; c <= 3; ++c) {
    SCOPED_TRACE(c);
    std::vector<bool> keep;
    for (double n : s.Case(c).trussN) keep.push_back(n != 0);
    std::array<const char*, 3> base{};
    for (int n = 1; n <= 3; ++n) base[static_cast<std::size_t>(n - 1)] = s.U(n, 3, c) > 1e-9 ? "0" : "1";
    const Solved one = SolveDeck(BracedFrame(false, keep, base) + cases[static_cast<std::size_t>(c - 1)]);
    ASSERT_TRUE(one.solved) << one.FirstMessage();
    for (int n = 1; n <= 9; ++n)
      for (int d : {1, 3, 5}) {
        const double expected = one.U(n, d);
        if (std::fabs(expected) < 1e-12) EXPECT_NEAR(s.U(n, d, c), 0, 1e-10) << n << " " << d;
        else EXPECT_TRUE(Near4(s.U(n, d, c), expected)) << n << " " << d;
      }
  }
}

// The print file's analysis parameters give every case its solves (the
// iterations) and the factorizations it needed, which with the first one,
// shared by all cases, make the run's count.
TEST(EngineFeatures, ThePrintFileGivesEachCaseItsSolvesAndFactorizations) {
  const Solved s = SolveDeck(BracedFrame(true, {}, {"3", "3", "3"}) + Case(1, "1,1.0", 0) +
                             Case(2, "1,1.0, 2,1.0", 3) + Case(3, "1,1.0, 2,-1.0", 3));
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  PrintRun run;
  run.model = &s.model;
  run.results = &s.results;
  const std::string text = PrintFileText(run);
  EXPECT_NE(text.find("  分解の回数               " + std::to_string(s.results.factorizations) + "\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\r\n  解析ケース  求解回数  分解回数  状態      釣合いの残差"), std::string::npos);
  int inCases = 0;
  for (int c = 1; c <= 3; ++c) {
    SCOPED_TRACE(c);
    char row[64];
    std::snprintf(row, sizeof row, "\r\n  %10d%10d%10d  収束", c, s.Case(c).solves, s.Case(c).factorizations);
    EXPECT_NE(text.find(row), std::string::npos) << row;
    inCases += s.Case(c).factorizations;
  }
  EXPECT_GE(s.Case(2).factorizations + s.Case(2).updates, 1);
  EXPECT_EQ(s.results.factorizations, 1 + inCases);
}

// The analysis tells the factorization once, then every solve of every case
// with its place among the cases and its iteration, in the order they run.
TEST(EngineFeatures, ProgressTellsEachCaseAndIterationAsItRuns) {
  std::vector<std::string> steps;
  const SolveProgressHook old = SetSolveProgressHook([&steps](const std::string& step) { steps.push_back(step); });
  const Solved s = SolveDeck(BracedFrame(true, {}, {"3", "3", "3"}) + Case(1, "1,1.0, 2,1.0", 0) +
                             Case(2, "1,1.0, 2,-1.0", 3));
  SetSolveProgressHook(old);
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  std::vector<std::string> expected{ProgressFactorizing};
  for (int c = 1; c <= 2; ++c)
    for (int it = 1; it <= s.Case(c).solves; ++it) expected.push_back(ProgressOfCase(c, 2, it));
  EXPECT_EQ(steps, expected);
  EXPECT_GE(s.Case(2).solves, 2);
  EXPECT_EQ(ProgressOfCase(2, 2, 1), "ｹｰｽ2/2");
  EXPECT_EQ(ProgressOfCase(12, 50, 3), "ｹｰｽ12/50 反復3");
}

TEST(EngineFeatures, TensionOnlyNotConvergedKeepsTheLastSolve) {
  // One iteration allowed: the compressed diagonal is removed but not re-solved.
  const Solved x = SolveDeck("NODE\n" + Node(1, 0, 0, 0) + Node(2, 4, 0, 0) + Node(3, 0, 0, 3) + Node(4, 4, 0, 3) +
                                 "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n"
                                 "    3,0,1,0,1,1,1,,,,,,\n    4,0,1,0,1,1,1,,,,,,\n" +
                                 kMaterial + "SECTION\nT1, 1,5,0,1,0,0,0,,,,,,,,,0,0,,,,,\"t\"\nTRUSS\n"
                                 "    1,    1,    3,T1,0,0,0,,,\n    2,    2,    4,T1,0,0,0,,,\n"
                                 "    3,    3,    4,T1,0,0,0,,,\n    4,    1,    4,T1,1,0,0,,,\n"
                                 "    5,    2,    3,T1,1,0,0,,,\n"
                                 "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    3,1,0,0,0,0,0\nCALCULATION-CASE\n" +
                                 Case(1, "1,1.0"),
                             "0,0,0,2,9.80665,1");
  ASSERT_TRUE(x.solved) << x.FirstMessage();
  EXPECT_EQ(x.Case().status, CaseNotConverged);
  EXPECT_EQ(x.Case().solves, 1);
  EXPECT_GT(x.Case().trussN[4], 0.0);  // still the compression of the first solve
}

TEST(EngineFeatures, WallCantileverBendsAndShears) {
  const double P = 1, h = 3, b = 2, t = 0.2, E = 1000, G = 400;
  const Solved s = SolveDeck("NODE\n" + Node(1, 0, 0, 0) + Node(2, b, 0, 0) + Node(3, 0, 0, h) + Node(4, b, 0, h) +
                             "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n" + kMaterial +
                             "SECTION\nT1, 1,5,0,1,0,0,0,,,,,,,,,0,0,,,,,\"t\"\n"
                             "TRUSS\n    1,    3,    4,T1,0,0,0,,,\n"
                             "WALL\n    1,    1,    2,    3,    4, 1,0,0.2,,,\n"
                             "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    3,0.5,0,0,0,0,0\n    4,0.5,0,0,0,0,0\n"
                             "CALCULATION-CASE\n" + Case(1, "1,1.0"));
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  const double I = t * b * b * b / 12, As = t * b / 1.2;
  const double u = P * h * h * h / (3 * E * I) + P * h / (G * As);
  EXPECT_TRUE(Near4(s.U(3, 1), u));
  EXPECT_TRUE(Near4(s.U(4, 1), u));
  // End forces at the foot: shear along the wall's y (towards node 2 = +X), moment P·h.
  const auto& e = s.Case().wallEnd[0];
  EXPECT_TRUE(Near4(std::fabs(e[1]), P));
  EXPECT_TRUE(Near4(std::fabs(e[5]), P * h));
  EXPECT_TRUE(Near4(std::fabs(s.Case().wallMiddle[0][2]), P * h / 2));
  EXPECT_TRUE(InEquilibrium(s));
}

// A wall of any four-sided shape in its plane passes its column's forces to
// its corners so that they balance: the loads and the reactions agree about
// every axis, not only in the sum of the forces. A wall whose edges are not
// square to its centre line (a skewed or a sloping top, a leaning wall) once
// took the column's turn from the edge's whole length, so its corners lost
// part of each moment and the frame stood out of balance.
TEST(EngineFeatures, EveryWallShapeKeepsTheFrameInBalance) {
  const double b = 2, h = 3;
  const struct {
    const char* shape;
    double x3, z3, x4, z4;
    double y4 = 0;  // corner 4 out of the plane of the others
  } walls[] = {
      {"rectangle", 0, h, b, h},
      {"narrower at the top", 0.4, h, b - 0.4, h},
      {"leaning (parallelogram)", 0.8, h, b + 0.8, h},
      {"sloping top", 0, h, b, h + 1.2},
      {"skewed and sloping", 0.5, h + 0.4, b - 0.2, h - 0.3},
      {"warped", 0, h, b, h, 0.15},
      {"warped, skewed and sloping", 0.5, h + 0.4, b - 0.2, h - 0.3, -0.2},
  };
  for (const auto& w : walls) {
    SCOPED_TRACE(w.shape);
    // The top corners are held out of the wall's plane only, which the wall
    // does not stiffen.
    const Solved s = SolveDeck("NODE\n" + Node(1, 0, 0, 0) + Node(2, b, 0, 0) + Node(3, w.x3, 0, w.z3) +
                               Node(4, w.x4, w.y4, w.z4) +
                               "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n"
                               "    3,0,1,0,0,0,0,,,,,,\n    4,0,1,0,0,0,0,,,,,,\n" +
                               kMaterial + "SECTION\nT1, 1,5,0,1,0,0,0,,,,,,,,,0,0,,,,,\"t\"\n"
                               "TRUSS\n    1,    3,    4,T1,0,0,0,,,\n"
                               "WALL\n    1,    1,    2,    3,    4, 1,0,0.2,,,\n"
                               "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    3,0.5,0,-2,0,0,0\n    4,0.7,0,-1,0,0,0\n"
                               "CALCULATION-CASE\n" + Case(1, "1,1.0"));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    EXPECT_TRUE(InEquilibrium(s));
    // About Y through node 1 (z·Fx − x·Fz + My): the loads and the supports
    // (those holding the top corners out of the plane push along Y only).
    const double load = 0.5 * w.z3 + 2 * w.x3 + 0.7 * w.z4 + 1 * w.x4;
    const double support = s.R(1, 5) - b * s.R(2, 3) + s.R(2, 5);
    EXPECT_NEAR(load + support, 0, 1e-9 * std::fabs(load)) << load << " " << support;
  }
}

// A wall much wider than high is far stiffer in bending than in shear: its
// column's bending terms stand orders of magnitude above the forces it
// carries. Carried far as a whole (here rocking on soft supports, as the
// upper tiers of a tall, slender frame do), it once formed its end forces from
// the end motions, so the turn of the wall as a whole left them out of
// balance by the rounding of those large terms, and its corners pushed the
// frame off balance with nothing wrong in the loads.
TEST(EngineFeatures, AWallTurnedFarWholeKeepsItsForcesInBalance) {
  const double h = 6000;
  const struct {
    const char* shape;
    double b, skew;  // top corners moved along the wall by `skew`
  } walls[] = {{"square", 6000, 0}, {"49 times wider than high", 294000, 0}, {"wide and leaning", 294000, 6000}};
  for (const auto& w : walls) {
    SCOPED_TRACE(w.shape);
    const Solved s = SolveDeck(
        "NODE\n" + Node(1, 0, 0, 0) + Node(2, w.b, 0, 0) + Node(3, w.skew, 0, h) + Node(4, w.b + w.skew, 0, h) +
        "BOUNDARY\n    1,2,1,2,1,1,1,10,,10,,,\n    2,2,1,2,1,1,1,10,,10,,,\n"
        "    3,0,1,0,0,0,0,,,,,,\n    4,0,1,0,0,0,0,,,,,,\n"
        "MATERIAL\n 1,205000,79000,1.0E-5,0.3,0,\"m\"\nSECTION\nT1, 1,5,0,3600,0,0,0,,,,,,,,,0,0,,,,,\"t\"\n"
        "TRUSS\n    1,    3,    4,T1,0,0,0,,,\nWALL\n    1,    1,    2,    3,    4, 1,0,150,,,\n"
        "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    3,500,0,-2000,0,0,0\n    4,700,0,-1000,0,0,0\n"
        "CALCULATION-CASE\n" + Case(1, "1,1.0"));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    // The column's end forces: axial and shear equal and opposite, and the
    // end moments balancing the shear over the column's length (from the
    // middle of the foot to the middle of the top).
    const auto& e = s.Case().wallEnd[0];
    const double length = std::hypot(h, w.skew);
    EXPECT_NEAR(e[0] + e[6], 0, 1e-12 * std::fabs(e[0]));
    EXPECT_NEAR(e[1] + e[7], 0, 1e-12 * std::fabs(e[1]));
    const double scale = std::fabs(e[1]) * length + std::fabs(e[5]) + std::fabs(e[11]);
    EXPECT_NEAR(e[5] + e[11] - length * e[1], 0, 1e-12 * scale) << e[5] << " " << e[11] << " " << e[1];
  }
}

TEST(EngineFeatures, TemperatureInHeldBeams) {
  const double E = 1000, A = 1, Iy = 3, alpha = 1e-5, dT = 30, d = 0.5, L = 4;
  struct Heat {
    const char* name;
    std::string nodes, load;
    double N, My;
  };
  const Heat cases[] = {
      {"node temperatures", Node(1, 0, 0, 0, "20") + Node(2, L, 0, 0, "40"), "", E * A * alpha * dT, 0},
      {"type 12 uniform rise", Node(1, 0, 0, 0) + Node(2, L, 0, 0), "F-MEMBER\n    1,0,12,3,1.0,,0,30,,,,,,,\n",
       E * A * alpha * dT, 0},
      {"type 12 difference across z", Node(1, 0, 0, 0) + Node(2, L, 0, 0), "F-MEMBER\n    1,0,12,3,1.0,,0,0,30,0.5,,,,,\n",
       0, E * Iy * alpha * dT / d},
  };
  for (const Heat& c : cases) {
    SCOPED_TRACE(c.name);
    const Solved s = SolveDeck("NODE\n" + c.nodes + "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n" +
                               kMaterial + "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\nMEMBER\n" +
                               Member(1, 1, 2, "S1") + "LOAD-DEFINITION\n 1,0,1,0,\"T\",0\n" + c.load +
                               "CALCULATION-CASE\n" + Case(1, "1,1.0"));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    EXPECT_NEAR(s.F(1, 1), c.N, 5e-5 * (c.N + 1e-9));  // compression at I
    EXPECT_NEAR(s.F(1, 7), -c.N, 5e-5 * (c.N + 1e-9));
    EXPECT_NEAR(std::fabs(s.F(1, 5)), c.My, 5e-5 * (c.My + 1e-9));
    EXPECT_NEAR(s.F(1, 11), -s.F(1, 5), 1e-9);
    EXPECT_NEAR(s.Mid(1, 2), s.F(1, 5), 1e-9);  // constant moment
    EXPECT_TRUE(InEquilibrium(s));
  }
}

TEST(EngineFeatures, MomentLoadsTypes10And11) {
  const double M = 2, L = 4, m = 0.5;
  const std::string beam = "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) +
                           "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n" + kMaterial +
                           "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\nMEMBER\n" + Member(1, 1, 2, "S1") +
                           "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n";
  {
    SCOPED_TRACE("type 10: a moment at midspan");
    const Solved s = SolveDeck(beam + "    1,0,10,2,1.0,,1,2,1,2,,,,,\n" + "CALCULATION-CASE\n" + Case(1, "1,1.0"));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    // A positive value turns negatively about y; each end holds a quarter in the same sense.
    EXPECT_TRUE(Near4(s.F(1, 5), -M / 4));
    EXPECT_TRUE(Near4(s.F(1, 11), -M / 4));
    EXPECT_TRUE(Near4(std::fabs(s.R(1, 3)), 3 * M / (2 * L)));
    EXPECT_TRUE(InEquilibrium(s));
  }
  {
    SCOPED_TRACE("type 11: a uniform distributed moment");
    const Solved s = SolveDeck(beam + "    1,0,11,2,1.0,,1,0.5,1,0,0.5,1,0,,\n" + "CALCULATION-CASE\n" +
                               Case(1, "1,1.0"));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    EXPECT_NEAR(s.F(1, 5), 0, 1e-12);
    EXPECT_NEAR(s.F(1, 11), 0, 1e-12);
    EXPECT_TRUE(Near4(std::fabs(s.F(1, 3)), m));
    EXPECT_TRUE(Near4(s.F(1, 3), -s.F(1, 9)));
    EXPECT_TRUE(InEquilibrium(s));
  }
}

TEST(EngineFeatures, DirectionsPerProjectedAndPerMemberLength) {
  // A member rising 3 along X over 4 in Z (length 5); uniform value 2 in global Z.
  for (int dir : {6, 9}) {
    SCOPED_TRACE(dir);
    const Solved s = SolveDeck("NODE\n" + Node(1, 0, 0, 0) + Node(2, 3, 0, 4) +
                               "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n" + kMaterial +
                               "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\nMEMBER\n" + Member(1, 1, 2, "S1") +
                               "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n    1,0,0," + std::to_string(dir) +
                               ",1.0,,2.0,1,,,,,,,\nCALCULATION-CASE\n" + Case(1, "1,1.0"));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    const double total = dir == 9 ? 2 * 5 : 2 * 3;
    EXPECT_TRUE(Near4(s.R(1, 3) + s.R(2, 3), total));
    EXPECT_NEAR(s.R(1, 1) + s.R(2, 1), 0, 1e-9);
    EXPECT_TRUE(InEquilibrium(s));
  }
}

}  // namespace
}  // namespace zelk::engine::test

namespace zelk::engine::test {
namespace {

TEST(EngineFeatures, StressPointsAsTheProgramCountsThem) {
  // Member 1: divisions replace earlier rows, lengths and ratios add, and a
  // STRESS-POINT2 row of divisions adds. Member 2: ratios only.
  const Solved s = SolveDeck(
      "NODE\n" + Node(1, 0, 0, 0) + Node(2, 6, 0, 0) + Node(3, 12, 0, 0) +
      "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    3,1,1,1,1,1,1,,,,,,\n" + kMaterial +
      "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\nMEMBER\n" + Member(1, 1, 2, "S1") + Member(2, 2, 3, "S1") +
      "STRESS-POINT\n    1,1,1.5,,,,,,,\n    1,0,3,,,,,,,\n    1,1,0.5,5,,,,,,\n    2,2,0.25,0.75,,,,,,\n"
      "STRESS-POINT2\n    1,0,2,,,,,,,\n"
      "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,0,-1,0,0,0\nCALCULATION-CASE\n" +
      Case(1, "1,1.0"));
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  for (int row = 1; row <= 2; ++row) {
    SCOPED_TRACE(row);
    const auto& f = s.model.members[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(static_cast<int>(f.stressPoints.size()),
              model::MemberGeometryTable[static_cast<std::size_t>(row)].StressPointTotal);
    EXPECT_EQ(s.Case().recordCount[static_cast<std::size_t>(row - 1)], static_cast<int>(f.stressPoints.size()) + 1);
  }
  EXPECT_EQ(s.model.members[0].stressPoints, (std::vector<double>{0.5, 2, 3, 4, 5}));
  EXPECT_EQ(s.model.members[1].stressPoints, (std::vector<double>{1.5, 4.5}));
  // Each record starts where the previous ended; the last ends at the J end.
  const auto& recs = s.Case().records;
  ASSERT_EQ(recs.size(), 9u);
  for (std::size_t k = 1; k < 6; ++k)
    for (int q = 0; q < 6; ++q)
      EXPECT_NEAR(recs[k].values[static_cast<std::size_t>(q)], -recs[k - 1].values[static_cast<std::size_t>(6 + q)], 1e-9);
  EXPECT_EQ(recs[5].position, 6.0);
  for (int q = 0; q < 6; ++q) EXPECT_EQ(recs[5].values[static_cast<std::size_t>(6 + q)], s.F(1, 7 + q));
}

TEST(EngineFeatures, CompressionOnlySpringReleasedUnderUplift) {
  // Node 1 on a spring of 500 in Z that only pushes (code 4); an upward load of 4.
  const double L = 2, EIy = 3000, k = 500;
  const Solved s = SolveDeck(
      "NODE\n" + Node(1, 0, 0, 0) + Node(2, L, 0, 0) +
      "BOUNDARY\n    1,1,1,4,1,0,1,,,500,,,\n    2,1,1,1,1,1,1,,,,,,\n" + kMaterial +
      "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\nMEMBER\n" + Member(1, 1, 2, "S1") +
      "LOAD-DEFINITION\n 1,0,0,0,\"up\",0\nF-NODE\n    1,0,0,4,0,0,0\nCALCULATION-CASE\n" + Case(1, "1,1.0", 0) +
      Case(2, "1,1.0", 3));
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  const double beam = 3 * EIy / (L * L * L);
  EXPECT_TRUE(Near4(s.U(1, 3, 1), 4 / (k + beam)));  // a spring both ways without uplift analysis
  EXPECT_TRUE(Near4(s.R(1, 3, 1), -k * 4 / (k + beam)));
  EXPECT_TRUE(Near4(s.U(1, 3, 2), 4 / beam));  // released
  EXPECT_NEAR(s.R(1, 3, 2), 0, 1e-12);
  EXPECT_EQ(s.Case(2).status, CaseConverged);
  EXPECT_TRUE(InEquilibrium(s));
}

}  // namespace
}  // namespace zelk::engine::test

namespace zelk::engine::test {
namespace {

// A load definition's switch outside its codes was taken as off without a
// word (a self weight of 4: no self weight at all); the run refuses it,
// naming the definition, as the table refuses it naming the cell.
TEST(EngineFeatures, ALoadDefinitionSwitchOutsideItsCodesIsRefused) {
  const std::string frame = "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4,0,0,,    0,0,0,,0,\n"
                            "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n"
                            "MATERIAL\n 1,1000,400,1.0E-5,0.25,1,\"m\"\n"
                            "SECTION\nS1, 1,1,0,100,2,3,3,,,,,,,,,0,0,,,,,\"s\"\n"
                            "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n";
  struct Row {
    const char* switches;
    const char* message;  // empty: the definition is taken
  };
  const Row rows[] = {
      {"1,1,3", ""},
      {"0,0,4", "荷重定義 1 の部材自重の指定 4 は 0 から 3 のいずれかにして下さい。"},
      {"0,0,-1", "荷重定義 1 の部材自重の指定 -1 は 0 から 3 のいずれかにして下さい。"},
      {"2,0,0", "荷重定義 1 の強制変位の指定 2 は 0 から 1 のいずれかにして下さい。"},
      {"0,5,0", "荷重定義 1 の温度荷重の指定 5 は 0 から 1 のいずれかにして下さい。"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.switches);
    const Solved s = SolveDeck(frame + "LOAD-DEFINITION\n 1," + r.switches + ",\"L\",0\nCALCULATION-CASE\n" +
                               " 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
    if (std::string(r.message).empty()) {
      EXPECT_TRUE(s.built) << s.FirstMessage();
      continue;
    }
    EXPECT_FALSE(s.built);
    EXPECT_EQ(s.FirstMessage(), r.message);
  }
}

}  // namespace
}  // namespace zelk::engine::test

// Storey stiffness ratios and eccentricity ratios of small frames against
// their hand calculations, and the stiffness-ratio program's list.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/PlotFile.h"
#include "engine/StoreyStiffness.h"
#include "option_deck.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine::test {
namespace {

// Three storeys of height h on four columns at (±a, ±b), floors rigid in
// their plane (led by a centre node 10·level) and held against rotation, so
// that a column's storey stiffness is 12EI/h³ (E = 1000). Storey s has
// columns of inertia I[s] on the line x = −a and right[s]·I[s] on x = +a.
// Load definitions: 1 X loads P at every floor centre; 2 Y loads P at every
// floor's column top (a, −b); 3 vertical loads −1 on the line x = −a and −3
// on x = +a at every floor. Cases 1, 2, 3 each take one definition.
struct Frame {
  double a = 4, b = 3, h = 3.5, P = 10;
  double I[3] = {2, 4, 2};
  double right[3] = {1, 1, 1};
};

int Col(int level, int c) { return 100 * level + c; }  // c = 1..4 at (−a,−b) (a,−b) (a,b) (−a,b)

std::string FrameDeck(const Frame& f) {
  const double xy[4][2] = {{-f.a, -f.b}, {f.a, -f.b}, {f.a, f.b}, {-f.a, f.b}};
  std::string t = "NODE\n";
  for (int l = 0; l <= 3; ++l)
    for (int c = 0; c < 4; ++c) t += OptNode(Col(l, c + 1), xy[c][0], xy[c][1], f.h * l);
  for (int l = 1; l <= 3; ++l) t += OptNode(10 * l, 0, 0, f.h * l);
  t += "BOUNDARY\n";
  for (int c = 1; c <= 4; ++c) t += "    " + std::to_string(Col(0, c)) + ",1,1,1,1,1,1,,,,,,\n";
  for (int l = 1; l <= 3; ++l)
    for (int c = 1; c <= 4; ++c) t += "    " + std::to_string(Col(l, c)) + ",0,0,0,1,1,0,,,,,,\n";
  t += "SAME-MOVE\n";
  for (int l = 1; l <= 3; ++l) t += OptGroup(-10 * l, " , , , , , ", {Col(l, 1), Col(l, 2), Col(l, 3), Col(l, 4)});
  t += kOptMaterial + "SECTION\n";
  for (int s = 0; s < 3; ++s) {
    t += OptSection("L" + std::to_string(s + 1), 1000, 0, f.I[s], f.I[s]);
    t += OptSection("R" + std::to_string(s + 1), 1000, 0, f.I[s] * f.right[s], f.I[s] * f.right[s]);
  }
  t += "MEMBER\n";
  int m = 0;
  for (int s = 0; s < 3; ++s)
    for (int c = 1; c <= 4; ++c)
      t += OptMember(++m, Col(s, c), Col(s + 1, c), (c == 2 || c == 3 ? "R" : "L") + std::to_string(s + 1));
  t += "LOAD-DEFINITION\n 1,0,0,0,\"X\",0\nF-NODE\n";
  for (int l = 1; l <= 3; ++l) t += "    " + std::to_string(10 * l) + "," + Num(f.P) + ",0,0,0,0,0\n";
  t += "LOAD-DEFINITION\n 2,0,0,0,\"Y\",0\nF-NODE\n";
  for (int l = 1; l <= 3; ++l) t += "    " + std::to_string(Col(l, 2)) + ",0," + Num(f.P) + ",0,0,0,0\n";
  t += "LOAD-DEFINITION\n 3,0,0,0,\"G\",0\nF-NODE\n";
  for (int l = 1; l <= 3; ++l)
    for (int c = 1; c <= 4; ++c)
      t += "    " + std::to_string(Col(l, c)) + ",0,0," + (c == 2 || c == 3 ? "-3" : "-1") + ",0,0,0\n";
  t += "CALCULATION-CASE\n" + OptCase(1, "1,1.0") + OptCase(2, "2,1.0") + OptCase(3, "3,1.0");
  return t;
}

// The condition file: header in columns 1-6, 7-14, 15-22, 23 on; levels in
// 1-9, 10-18, 19 on.
std::string DafText(int storeys, int caseX, int caseY, int g, const std::vector<double>& levels,
                    const std::vector<std::array<double, 2>>& centre = {}) {
  std::string t = Pad(std::to_string(storeys), 6) + Pad(std::to_string(caseX), 8) + Pad(std::to_string(caseY), 8) +
                  std::to_string(g) + "\r\n";
  for (std::size_t k = 0; k < levels.size(); ++k) {
    t += Pad(Num(levels[k]), 9);
    if (k < centre.size()) t += Pad(Num(centre[k][0]), 9) + Num(centre[k][1]);
    t += "\r\n";
  }
  return t;
}

struct Storeys {
  bool ok = false;
  std::vector<std::string> errors;
  StoreyResults r;
};

// Analyses the frame, then computes the storeys of the condition file.
Storeys Compute(const std::string& deck, const std::string& daf) {
  DeckFolder folder("storey");
  const std::string data = folder.File("f.dat");
  DeckWrite(data, deck);
  Storeys s;
  EXPECT_EQ(SolveDataFile(data, s.errors), SolveWritten) << (s.errors.empty() ? "" : s.errors[0]);
  EXPECT_TRUE(platform::WriteFileAtomic(folder.File("f.daf"), daf));
  StoreyConditions c;
  std::string error;
  PlotData plt;
  AnalysisModel model;
  if (!StoreyConditionsRead(folder.File("f.daf"), c, error)) {
    s.errors = {error};
    return s;
  }
  EXPECT_TRUE(PlotFileRead(folder.File("f.PLT"), plt, error)) << error;
  EXPECT_TRUE(EngineDataFileRead(data, s.errors) && AnalysisModelBuild(model, s.errors));
  s.ok = StoreyStiffnessRun(model, plt, c, s.r, s.errors);
  return s;
}

TEST(EngineStorey, StiffnessRatiosOfStoreysKTwoKK) {
  const Frame f;
  const double kc = 12 * 1000 * 2 / (f.h * f.h * f.h), k = 4 * kc;
  const Storeys s = Compute(FrameDeck(f), DafText(3, 1, 2, 0, {0, f.h, 2 * f.h, 3 * f.h}));
  ASSERT_TRUE(s.ok) << (s.errors.empty() ? "" : s.errors[0]);
  ASSERT_EQ(s.r.storeys.size(), 3u);
  const double K[3] = {k, 2 * k, k}, Q[3] = {3 * f.P, 2 * f.P, f.P};
  double inv[3], mean = 0;
  for (int i = 0; i < 3; ++i) {
    inv[i] = f.h / (Q[i] / K[i]);
    mean += inv[i] / 3;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    const StoreyResult& st = s.r.storeys[i];
    ASSERT_EQ(st.members.size(), 4u);
    EXPECT_TRUE(Near4(st.Qx, Q[i]));
    EXPECT_TRUE(Near4(st.Kx, K[i]));
    EXPECT_TRUE(Near4(st.Ky, K[i]));
    EXPECT_TRUE(Near4(st.dx, Q[i] / K[i]));
    EXPECT_TRUE(Near4(st.rx, Q[i] / K[i] / f.h));
    EXPECT_TRUE(Near4(st.Rsx, inv[i] / mean));
    EXPECT_NEAR(st.Xs, 0, 1e-9);
    EXPECT_NEAR(st.Ys, 0, 1e-9);
    EXPECT_TRUE(Near4(st.KR, K[i] * (f.a * f.a + f.b * f.b)));
    EXPECT_TRUE(Near4(st.rex, std::sqrt(f.a * f.a + f.b * f.b)));
    EXPECT_NEAR(st.Rex, 0, 1e-9);
  }
  // k, 2k, k with shears 3P, 2P, P: the first storey's ratio is below 0.6.
  EXPECT_LT(s.r.storeys[0].Rsx, StiffnessRatioLimit);
}

// The ratio weighs each storey's drift angle by its size: floors pushed
// different ways give storey shears of both signs, not negative ratios.
TEST(EngineStorey, StiffnessRatiosWhateverTheSignOfTheShear) {
  const Frame f;
  const double kc = 12 * 1000 * 2 / (f.h * f.h * f.h), k = 4 * kc;
  const double K[3] = {k, 2 * k, k};
  struct Case {
    const char* name;
    double floor[3];  // X loads at floors 1..3, in multiples of P
  };
  const Case cases[] = {
      {"all floors pushed along +X", {1, 1, 1}},
      {"all floors pushed along -X", {-1, -1, -1}},
      {"the roof pushed back", {3, 1, -2}},
      {"the first floor pushed back", {-4, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string deck = FrameDeck(f);
    for (int l = 1; l <= 3; ++l) {
      const std::string line = "    " + std::to_string(10 * l) + "," + Num(f.P) + ",0,0,0,0,0\n";
      deck.replace(deck.find(line), line.size(),
                   "    " + std::to_string(10 * l) + "," + Num(c.floor[l - 1] * f.P) + ",0,0,0,0,0\n");
    }
    const Storeys s = Compute(deck, DafText(3, 1, 2, 0, {0, f.h, 2 * f.h, 3 * f.h}));
    ASSERT_TRUE(s.ok) << (s.errors.empty() ? "" : s.errors[0]);
    double inv[3], mean = 0;
    for (int i = 0; i < 3; ++i) {
      double Q = 0;
      for (int l = i; l < 3; ++l) Q += c.floor[l] * f.P;
      EXPECT_TRUE(Near4(s.r.storeys[static_cast<std::size_t>(i)].Qx, Q));
      inv[i] = K[i] * f.h / std::fabs(Q);
      mean += inv[i] / 3;
    }
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_TRUE(Near4(s.r.storeys[i].Rsx, inv[i] / mean)) << s.r.storeys[i].Rsx;
    }
  }
}

TEST(EngineStorey, StifferColumnLineAndTheThreeCentresOfGravity) {
  Frame f;
  for (double& r : f.right) r = 2;
  const double kc = 12 * 1000 * 2 / (f.h * f.h * f.h);  // storey 1 (I = 2)
  const double Xs = f.a / 3, sumD = 6 * kc;
  const double KR = sumD * f.b * f.b + 2 * kc * std::pow(-f.a - Xs, 2) + 4 * kc * std::pow(f.a - Xs, 2);
  const double re = std::sqrt(KR / sumD);
  struct Case {
    const char* name;
    int g;
    double Xg, Yg;
  };
  const Case cases[] = {
      {"typed", 1, 0.3, -0.2},
      {"axial forces of case 3", -3, f.a / 2, 0},  // −1 at x = −a, −3 at x = +a
      {"line of action of the storey shear", 0, f.a, 0},  // Y loads at x = +a, X loads at the centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Storeys s = Compute(FrameDeck(f), DafText(3, 1, 2, c.g, {0, f.h, 2 * f.h, 3 * f.h},
                                                    {{0.3, -0.2}, {0.3, -0.2}, {0.3, -0.2}}));
    ASSERT_TRUE(s.ok) << (s.errors.empty() ? "" : s.errors[0]);
    const StoreyResult& st = s.r.storeys[0];
    EXPECT_TRUE(Near4(st.Kx, sumD));
    EXPECT_TRUE(Near4(st.Xs, Xs));
    EXPECT_NEAR(st.Ys, 0, 1e-9);
    EXPECT_TRUE(Near4(st.KR, KR));
    EXPECT_TRUE(Near4(st.rex, re));
    EXPECT_TRUE(Near4(st.rey, re));
    ASSERT_TRUE(st.centreKnown);
    EXPECT_NEAR(st.Xg, c.Xg, 1e-9);
    EXPECT_NEAR(st.Yg, c.Yg, 1e-9);
    EXPECT_TRUE(Near4(st.ex, std::fabs(c.Xg - Xs)));
    EXPECT_NEAR(st.ey, std::fabs(c.Yg), 1e-9);
    EXPECT_TRUE(Near4(st.Rey, std::fabs(c.Xg - Xs) / re));
    EXPECT_NEAR(st.Rex, std::fabs(c.Yg) / re, 1e-9);
  }
}

// The centre of gravity of G = -n is the line of action of the vertical
// forces the storey's members carry in case n, tension counted against
// compression: under the weight above it is where that weight acts. Case 4
// pulls the line x = -a up by 1 a column and pushes x = +a down by 3: the
// resultant, 4 a column pair down, acts at x = 2a; the compressive forces
// alone would put it at +a.
TEST(EngineStorey, TheCentreOfTheAxialForcesCountsTensionAgainstCompression) {
  const Frame f;
  std::string deck = FrameDeck(f);
  std::string lifted = "LOAD-DEFINITION\n 4,0,0,0,\"U\",0\nF-NODE\n";
  for (int l = 1; l <= 3; ++l)
    for (int c = 1; c <= 4; ++c)
      lifted += "    " + std::to_string(Col(l, c)) + ",0,0," + (c == 2 || c == 3 ? "-3" : "1") + ",0,0,0\n";
  deck.insert(deck.find("CALCULATION-CASE"), lifted);
  deck += OptCase(4, "4,1.0");
  const Storeys s = Compute(deck, DafText(3, 1, 2, -4, {0, f.h, 2 * f.h, 3 * f.h}));
  ASSERT_TRUE(s.ok) << (s.errors.empty() ? "" : s.errors[0]);
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE("storey " + std::to_string(k + 1));
    const StoreyResult& st = s.r.storeys[k];
    ASSERT_TRUE(st.centreKnown);
    EXPECT_NEAR(st.Xg, 2 * f.a, 1e-9);
    EXPECT_NEAR(st.Yg, 0, 1e-9);
  }
}

TEST(EngineStorey, StoreyWithoutMembersIsNoted) {
  const Frame f;
  // A fourth storey above the roof: nothing crosses its mid-height.
  const Storeys s = Compute(FrameDeck(f), DafText(4, 1, 2, 0, {0, f.h, 2 * f.h, 3 * f.h, 4 * f.h}));
  ASSERT_TRUE(s.ok);
  ASSERT_EQ(s.r.storeys.size(), 4u);
  const StoreyResult& top = s.r.storeys[3];
  EXPECT_TRUE(top.members.empty());
  EXPECT_FALSE(top.stiff);
  ASSERT_FALSE(top.notes.empty());
  EXPECT_NE(top.notes[0].find("横切る部材がありません"), std::string::npos);
  // The ratios of the other storeys are those of three storeys.
  const Storeys three = Compute(FrameDeck(f), DafText(3, 1, 2, 0, {0, f.h, 2 * f.h, 3 * f.h}));
  ASSERT_TRUE(three.ok);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(s.r.storeys[i].Rsx, three.r.storeys[i].Rsx, 1e-12);
}

// One storey of height 3 under a rigid floor led by wall corner 3: a wall
// (2 wide, 0.2 thick) in the XZ plane, a truss brace in the XZ plane at
// y = 4 and two in the YZ plane at x = 3 and x = 9, the braces' tops held
// in Z. Definition 1 loads P in X at node 3, definition 2 P in Y at node 8.
std::string BracedStoreyDeck(double P) {
  const double h = 3, b = 2;
  return
      "NODE\n" + OptNode(1, 0, 0, 0) + OptNode(2, b, 0, 0) + OptNode(3, 0, 0, h) + OptNode(4, b, 0, h) +
      OptNode(5, 6, 4, 0) + OptNode(6, 10, 4, h) + OptNode(7, 3, 8, 0) + OptNode(8, 3, 12, h) +
      OptNode(9, 9, 8, 0) + OptNode(10, 9, 12, h) +
      "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n    5,1,1,1,1,1,1,,,,,,\n"
      "    6,0,0,1,0,0,0,,,,,,\n    7,1,1,1,1,1,1,,,,,,\n    8,0,0,1,0,0,0,,,,,,\n"
      "    9,1,1,1,1,1,1,,,,,,\n    10,0,0,1,0,0,0,,,,,,\n"
      "SAME-MOVE\n" + OptGroup(-3, " , , , , , ", {4, 6, 8, 10}) + kOptMaterial +
      "SECTION\nT1, 1,5,0,1,0,0,0,,,,,,,,,0,0,,,,,\"t\"\n"
      "TRUSS\n    1,    5,    6,T1,0,0,0,,,\n    2,    7,    8,T1,0,0,0,,,\n    3,    9,   10,T1,0,0,0,,,\n"
      "WALL\n    1,    1,    2,    3,    4, 1,0,0.2,,,\n"
      "LOAD-DEFINITION\n 1,0,0,0,\"X\",0\nF-NODE\n    3," + Num(P) + ",0,0,0,0,0\n"
      "LOAD-DEFINITION\n 2,0,0,0,\"Y\",0\nF-NODE\n    8,0," + Num(P) + ",0,0,0,0\n"
      "CALCULATION-CASE\n" + OptCase(1, "1,1.0") + OptCase(2, "2,1.0");
}

TEST(EngineStorey, WallsAndTrussesCarryTheirShare) {
  const double h = 3, b = 2, t = 0.2, E = 1000, G = 400, P = 10;
  const Storeys s = Compute(BracedStoreyDeck(P), DafText(1, 1, 2, 0, {0, h}));
  ASSERT_TRUE(s.ok) << (s.errors.empty() ? "" : s.errors[0]);
  const StoreyResult& st = s.r.storeys[0];
  ASSERT_EQ(st.members.size(), 4u);
  // The storey shear is the load above, however the members share it.
  EXPECT_TRUE(Near4(st.Qx, P));
  EXPECT_TRUE(Near4(st.Qy, P));
  const double I = t * b * b * b / 12, As = t * b / 1.2, brace = E * 1 * 0.8 * 0.8 / 5;
  for (const StoreyMember& m : st.members) {
    SCOPED_TRACE(std::string(1, m.kind) + std::to_string(m.number));
    if (m.kind == 'W') {
      EXPECT_TRUE(Near4(m.Dx, 1 / (h * h * h / (3 * E * I) + h / (G * As))));
      EXPECT_NEAR(m.x, b / 2, 1e-12);
    } else if (m.number == 1) {
      EXPECT_TRUE(Near4(m.Dx, brace));
      EXPECT_NEAR(m.Dy, 0, 1e-9);
      EXPECT_NEAR(m.x, 8, 1e-12);  // half-way up the brace
    } else {
      EXPECT_TRUE(Near4(m.Dy, brace));
      EXPECT_NEAR(m.Dx, 0, 1e-9);
    }
  }
}

// A brace in the XZ plane carries no Y shear: its share is a zero that the
// list writes without a sign, as every other zero, not as "-0.0000E+00".
TEST(EngineStoreyRun, AZeroIsListedWithoutASign) {
  DeckFolder folder("prf_zero");
  const std::string data = folder.File("braced.dat");
  DeckWrite(data, BracedStoreyDeck(10));
  const std::string daf = folder.File("braced.daf");
  ASSERT_TRUE(platform::WriteFileAtomic(daf, DafText(1, 1, 2, 0, {0, 3})));
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(data, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
  ASSERT_EQ(StoreyRunFiles(data, daf, folder.File("braced.PLT"), messages), SolveWritten)
      << (messages.empty() ? "" : messages[0]);
  const std::string list = ListMasked(folder.File("braced.PRF"));
  const std::size_t members = list.find("*** 各階の鉛直部材");
  ASSERT_NE(members, std::string::npos) << list;
  EXPECT_NE(list.find(" 0.0000E+00", members), std::string::npos) << list;
  for (const char* signedZero : {"-0.0000E+00", "-0.000E+00", "-0.0000 ", "-0.000 "})
    EXPECT_EQ(list.find(signedZero), std::string::npos) << signedZero << "\n" << list;
}

TEST(EngineStorey, MemberLoadsAboveTheCrossingCountInTheShear) {
  // One column of height h, its top held against rotation; the X case puts P
  // at the top in +X and a uniform load w on the column against +X.
  const double h = 4, P = 10, w = 2;
  const std::string deck = "NODE\n" + OptNode(1, 0, 0, 0) + OptNode(2, 0, 0, h) +
                           "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,0,0,0,1,1,0,,,,,,\n" + kOptMaterial + "SECTION\n" +
                           OptSection("C", 100, 2, 3, 3) + "MEMBER\n" + OptMember(1, 1, 2, "C") +
                           "LOAD-DEFINITION\n 1,0,0,0,\"X\",0\nF-NODE\n    2," + Num(P) +
                           ",0,0,0,0,0\nF-MEMBER\n    1,0,0,7,1.0,," + Num(w) + ",1,,,,,,,\n"
                           "LOAD-DEFINITION\n 2,0,0,0,\"Y\",0\nF-NODE\n    2,0," + Num(P) + ",0,0,0,0\n"
                           "CALCULATION-CASE\n" + OptCase(1, "1,1.0") + OptCase(2, "2,1.0");
  const Storeys s = Compute(deck, DafText(1, 1, 2, 0, {0, h}));
  ASSERT_TRUE(s.ok) << (s.errors.empty() ? "" : s.errors[0]);
  EXPECT_TRUE(Near4(s.r.storeys[0].Qx, P - w * h / 2));
  EXPECT_TRUE(Near4(s.r.storeys[0].Qy, P));
}

// A storey whose only column stands at (2, 1) has no torsional stiffness:
// a centre of gravity off the column is an unbounded eccentricity, listed
// and flagged as such, never as a ratio of 0.
TEST(EngineStorey, StoreyWithoutTorsionalStiffness) {
  const double h = 3, P = 10;
  const std::string deck = "NODE\n" + OptNode(1, 2, 1, 0) + OptNode(2, 2, 1, h) +
                           "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,0,0,0,1,1,0,,,,,,\n" + kOptMaterial + "SECTION\n" +
                           OptSection("C", 100, 2, 3, 3) + "MEMBER\n" + OptMember(1, 1, 2, "C") +
                           "LOAD-DEFINITION\n 1,0,0,0,\"X\",0\nF-NODE\n    2," + Num(P) + ",0,0,0,0,0\n"
                           "LOAD-DEFINITION\n 2,0,0,0,\"Y\",0\nF-NODE\n    2,0," + Num(P) + ",0,0,0,0\n"
                           "CALCULATION-CASE\n" + OptCase(1, "1,1.0") + OptCase(2, "2,1.0");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    int g;
    double Xg, Yg;
    double Rex, Rey;
    const char* row;  // the list's ratio columns
  };
  const Case cases[] = {
      {"centre on the column", 1, 2, 1, 0, 0, "  0.000   0.000 "},
      {"shear through the column", 0, 2, 1, 0, 0, "  0.000   0.000 "},
      {"centre off the column in X", 1, 3, 1, 0, inf, "  0.000      ∞*"},
      {"centre off the column in Y", 1, 2, 0.5, inf, 0, "     ∞*  0.000 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string daf = DafText(1, 1, 2, c.g, {0, h}, {{c.Xg, c.Yg}});
    const Storeys s = Compute(deck, daf);
    ASSERT_TRUE(s.ok) << (s.errors.empty() ? "" : s.errors[0]);
    const StoreyResult& st = s.r.storeys[0];
    EXPECT_TRUE(Near4(st.Kx, 12 * 1000 * 3 / (h * h * h)));
    EXPECT_NEAR(st.rex, 0, 1e-9);
    ASSERT_TRUE(st.centreKnown);
    EXPECT_EQ(st.Rex, c.Rex);
    EXPECT_EQ(st.Rey, c.Rey);
    EXPECT_EQ(std::isinf(c.Rex) || std::isinf(c.Rey),
              std::any_of(st.notes.begin(), st.notes.end(),
                          [](const std::string& n) { return n.find("偏心率は無限大") != std::string::npos; }));

    DeckFolder folder("prf_no_torsion");
    const std::string data = folder.File("one.dat");
    DeckWrite(data, deck);
    ASSERT_TRUE(platform::WriteFileAtomic(folder.File("one.daf"), daf));
    std::vector<std::string> messages;
    ASSERT_EQ(SolveDataFile(data, messages), SolveWritten);
    ASSERT_EQ(StoreyRunFiles(data, folder.File("one.daf"), folder.File("one.PLT"), messages), SolveWritten);
    const std::string list = ListMasked(folder.File("one.PRF"));
    const std::size_t table = list.find("*** 偏心率");
    ASSERT_NE(table, std::string::npos) << list;
    const std::size_t start = list.find("\n   1 ", table) + 1;
    const std::string row = list.substr(start, list.find('\n', start) - start);
    EXPECT_EQ(row.substr(row.size() - std::string(c.row).size()), c.row) << row;
  }
}

TEST(EngineStorey, Refusals) {
  const Frame f;
  struct Case {
    const char* name;
    std::string daf;
    const char* message;
  };
  const Case cases[] = {
      {"a case that was not analysed", DafText(3, 1, 7, 0, {0, 3.5, 7, 10.5}), "Ｙ方向の解析ケース 7 の結果がありません。"},
      {"a storey of no height", DafText(3, 1, 2, 0, {0, 3.5, 3.5, 10.5}), "2 階の階高が正ではありません"},
      {"too few levels", DafText(3, 1, 2, 0, {0, 3.5}), "基準高さが 2 行しかありません"},
      {"more than 100 storeys", DafText(101, 1, 2, 0, {0}), "階数は 1 から 100 まで"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Storeys s = Compute(FrameDeck(f), c.daf);
    EXPECT_FALSE(s.ok);
    ASSERT_FALSE(s.errors.empty());
    EXPECT_NE(s.errors[0].find(c.message), std::string::npos) << s.errors[0];
  }
}

TEST(EngineStorey, ConditionValuesThatAreNoFiniteNumberAreRefusedNamingTheirLine) {
  // Header: storeys 1-6, X case 7-14, Y case 15-22, centre code 23 on;
  // levels: Z 1-9, X 10-18, Y 19 on.
  const std::string levels = "0\r\n3.5\r\n";
  struct Case {
    const char* name;
    std::string daf;
    const char* message;
  };
  const Case cases[] = {
      {"an overflowing storey count", "1E999 1       2       0\r\n" + levels, "剛性率・偏心率計算条件ファイルの 1 行目: 階数 1E999 は数値の範囲を超えています。"},
      {"a storey count no integer can hold", "1E20  1       2       0\r\n" + levels, "階数は 1 から 100 までにして下さい。"},
      {"an overflowing case", "1     1E999   2       0\r\n" + levels, "1 行目: Ｘ方向解析ケース番号 1E999 は数値の範囲を超えています。"},
      {"a case no integer can hold", "1     1       -1E20   0\r\n" + levels, "1 行目: Ｙ方向解析ケース番号 -1E20 は "},
      {"a centre code no integer can hold", "1     1       2       -1E20\r\n" + levels, "1 行目: 重心 -1E20 は "},
      {"an overflowing height", "1     1       2       0\r\n0\r\n1E999\r\n", "3 行目: 基準高さＺ 1E999 は数値の範囲を超えています。"},
      {"heights whose difference overflows", "1     1       2       0\r\n-1E308\r\n1E308\r\n",
       "2 行目: 基準高さＺ -1E308 は -1.0E+07 から 1.0E+07 までにして下さい。"},
      {"a storey height no frame has", "1     1       2       0\r\n0\r\n1E308\r\n",
       "3 行目: 基準高さＺ 1E308 は -1.0E+07 から 1.0E+07 までにして下さい。"},
      {"a centre X no frame has", "1     1       2       1\r\n0        2E7      0\r\n3.5\r\n",
       "2 行目: 重心位置Ｘ 2E7 は -1.0E+07 から 1.0E+07 までにして下さい。"},
      {"a centre Y no frame has", "1     1       2       1\r\n0        0        -1E300\r\n3.5\r\n",
       "2 行目: 重心位置Ｙ -1E300 は -1.0E+07 から 1.0E+07 までにして下さい。"},
      {"an overflowing centre", "1     1       2       1\r\n0        1E999\r\n3.5\r\n", "2 行目: 重心位置Ｘ 1E999 は数値の範囲を超えています。"},
      {"a height that is no number", "1     1       2       0\r\n0\r\nroof\r\n", "3 行目: 基準高さＺ roof は数値ではありません。"},
  };
  DeckFolder folder("dafrange");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File("c.daf");
    ASSERT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932(c.daf)));
    StoreyConditions read;
    std::string error;
    EXPECT_FALSE(StoreyConditionsRead(path, read, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(EngineStoreyRun, ListOfTheFixtureMatchesItsReviewedGolden) {
  DeckFolder folder("prf_golden");
  const std::string data = FixtureCopy(folder, "frame3.dat");
  const std::string daf = FixtureCopy(folder, "frame3.daf");
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(data, messages), SolveWritten);
  ASSERT_EQ(StoreyRunFiles(data, daf, folder.File("frame3.PLT"), messages), SolveWritten)
      << (messages.empty() ? "" : messages[0]);
  OptionGoldenExpect(ListMasked(folder.File("frame3.PRF")), "frame3.PRF.txt");
}

// The centre of the storey shear of the fixture lies on y = 0, worked out as
// a tiny negative number: it is listed as 0.000, not as -0.000.
TEST(EngineStoreyRun, ACentreOnTheAxisIsListedWithoutASign) {
  DeckFolder folder("prf_signed_zero");
  const std::string data = FixtureCopy(folder, "frame3.dat");
  const std::string daf = folder.File("frame3.daf");
  ASSERT_TRUE(platform::WriteFileAtomic(daf, DafText(3, 1, 2, 0, {0, 3.5, 7, 10.5})));
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(data, messages), SolveWritten);
  ASSERT_EQ(StoreyRunFiles(data, daf, folder.File("frame3.PLT"), messages), SolveWritten)
      << (messages.empty() ? "" : messages[0]);
  const std::string list = ListMasked(folder.File("frame3.PRF"));
  const std::size_t table = list.find("*** 偏心率");
  ASSERT_NE(table, std::string::npos) << list;
  const std::string rows = list.substr(table, list.find("*** ", table + 4) - table);
  EXPECT_EQ(rows.find("-0.000"), std::string::npos) << rows;
  EXPECT_NE(rows.find("     4.000     0.000"), std::string::npos) << rows;
}

// The frame loaded in X only, its X case also named for Y: the Y storey
// shears are round-off, and the Y ratios are not computed from them. The X
// direction keeps its values, the Y columns list dashes, the eccentricities
// read "(計算できません)" and one note says why; nothing overflows its column.
TEST(EngineStoreyRun, ADirectionOfNoLoadListsNoRatios) {
  DeckFolder folder("prf_x_only");
  const std::string data = FixtureCopy(folder, "frame3.dat");
  const std::string daf = folder.File("frame3.daf");
  ASSERT_TRUE(platform::WriteFileAtomic(daf, DafText(3, 1, 1, 0, {0, 3.5, 7, 10.5})));
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(data, messages), SolveWritten);
  ASSERT_EQ(StoreyRunFiles(data, daf, folder.File("frame3.PLT"), messages), SolveWritten)
      << (messages.empty() ? "" : messages[0]);
  const std::string list = ListMasked(folder.File("frame3.PRF"));
  for (const char* bad : {"nan", "inf", "E-1", "(重心を求められません)"}) EXPECT_EQ(list.find(bad), std::string::npos) << bad;
  const std::string note =
      "Ｙ方向の解析ケース 1 はどの階にもＹ方向の層せん断力を生じないため、Ｙ方向の剛性率と偏心率は計算できません。";
  const std::size_t at = list.find(note);
  ASSERT_NE(at, std::string::npos) << list;
  EXPECT_EQ(list.find(note, at + 1), std::string::npos);
  EXPECT_EQ(list.find("層間変位がないため"), std::string::npos) << list;
  // The X columns as in the fixture's reviewed list, the Y ones dashes.
  EXPECT_NE(list.find("   1  3.0000E+01  0.0000E+00  3.3586E+03           -  8.9323E-03           -        1/392"
                      "            -  0.545*      - \n"),
            std::string::npos)
      << list;
  const std::size_t table = list.find("*** 偏心率");
  ASSERT_NE(table, std::string::npos);
  const std::string rows = list.substr(table, list.find("*** ", table + 4) - table);
  for (const char* row : {"   1  (計算できません)", "   2  (計算できません)", "   3  (計算できません)"})
    EXPECT_NE(rows.find(row), std::string::npos) << rows;
}

TEST(EngineStoreyRun, DataChangedAfterTheAnalysisIsRefused) {
  DeckFolder folder("prf_stale");
  const std::string data = FixtureCopy(folder, "frame3.dat");
  const std::string daf = FixtureCopy(folder, "frame3.daf");
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(data, messages), SolveWritten);
  // A member renumbered: the result file no longer describes this model,
  // even though it is not older than the data file.
  std::string deck = text::Cp932ToUtf8(*text::ReadFileBytes(data));
  deck.replace(deck.find("    12,    "), 11, "    99,    ");
  ASSERT_TRUE(platform::WriteFileAtomic(data, deck));
  std::filesystem::last_write_time(folder.File("frame3.PLT"),
                                   std::filesystem::last_write_time(data) + std::chrono::seconds(10));
  messages.clear();
  EXPECT_EQ(StoreyRunFiles(data, daf, folder.File("frame3.PLT"), messages), SolveRefused);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "PLTファイルがデータと一致しません。解析を再実行して下さい。");
  EXPECT_NE(ListMasked(folder.File("frame3.PRF")).find("*** 解析エラー"), std::string::npos);
}

}  // namespace
}  // namespace zelk::engine::test

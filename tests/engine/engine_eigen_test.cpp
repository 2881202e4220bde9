// Natural periods, participation factors and mode shapes against their
// closed forms, the dense and the sparse solution against each other, and the
// eigenvalue program's files.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EigenAnalysis.h"
#include "engine/SolveRun.h"
#include "option_deck.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine::test {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double g = 9.80665;

EigenResults Modes(const BuiltDeck& d, const std::string& dae, EigenMethod method = EigenMethod::Automatic) {
  EigenResults r;
  std::vector<std::string> errors;
  EXPECT_TRUE(d.ok) << (d.messages.empty() ? "" : d.messages[0]);
  EXPECT_TRUE(EigenAnalysisRun(d.model, EigenConditionsOf(dae), r, errors, method)) << (errors.empty() ? "" : errors[0]);
  return r;
}

std::size_t NodeAt(const BuiltDeck& d, int number) {
  for (std::size_t i = 0; i < d.model.nodes.size(); ++i)
    if (d.model.nodes[i].number == number) return i;
  ADD_FAILURE() << "no node " << number;
  return 0;
}

// A column of height L fixed at its base, Iy = Iz = 3, E = 1000.
std::string Cantilever(double L) {
  return "NODE\n" + OptNode(1, 0, 0, 0) + OptNode(2, 0, 0, L) + "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n" + kOptMaterial +
         "SECTION\n" + OptSection("C", 100, 2, 3, 3) + "MEMBER\n" + OptMember(1, 1, 2, "C");
}

TEST(EngineEigen, CantileverWithTipMass) {
  const double L = 2, EI = 3000, m = 2.5;
  const double T = 2 * Pi * std::sqrt(m * L * L * L / (3 * EI));
  const BuiltDeck d = BuildDeck(Cantilever(L));
  struct Case {
    const char* name;
    std::string dae;
  };
  const Case cases[] = {
      {"model 2, δx", DaeText(2, 0, 1, {{2, "100000", m * g, 0, 0, 0}})},
      {"model 1 at 0 degrees", DaeText(1, 0, 1, {{2, "", m * g, 0, 0, 0}})},
      {"model 1 at 45 degrees", DaeText(1, 45, 1, {{2, "", m * g, 0, 0, 0}})},
      {"model 0 (both translations, no inertia)", DaeText(0, 0, 2, {{2, "", m * g, 0, 0, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EigenResults r = Modes(d, c.dae);
    ASSERT_FALSE(r.modes.empty());
    for (const EigenMode& mode : r.modes) EXPECT_TRUE(Near4(mode.period, T));
    // One mass, one mode per direction: the whole mass participates.
    EXPECT_TRUE(Near4(r.modes[0].effectiveMass[0] + (r.modes.size() > 1 ? r.modes[1].effectiveMass[0] : 0), 1));
  }
}

// A column a millimetre off plumb whose section takes no torsion turns
// freely about its own axis at its top: that turn is held, and a rotational
// inertia given about Z there, almost along the axis, does not make a mode
// of the stiffness that holds it. Its part along the held turn leaves the
// problem with a note; the first mode is the sway.
TEST(EngineEigen, InertiaAlongAHeldTurnMakesNoMode) {
  const double L = 2, EI = 3000, m = 2.5, Iw = 1e4;
  const double T = 2 * Pi * std::sqrt(m * L * L * L / (3 * EI));
  const BuiltDeck d = BuildDeck("NODE\n" + OptNode(1, 0, 0, 0) + OptNode(2, 0.001, 0, L) +
                                "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n" + kOptMaterial + "SECTION\n" +
                                OptSection("C", 100, 0, 3, 3) + "MEMBER\n" + OptMember(1, 1, 2, "C"));
  const EigenResults r = Modes(d, DaeText(2, 0, 2, {{2, "100001", m * g, Iw, 0, 0}}));
  ASSERT_FALSE(r.modes.empty());
  EXPECT_TRUE(NearRel(r.modes[0].period, T, 1e-4)) << r.modes[0].period;
  bool told = false;
  for (const std::string& note : r.notes)
    told = told || (note.find("節点 2 の回転（方向") == 0 && note.find("質量を除きました") != std::string::npos);
  EXPECT_TRUE(told);
}

// Two storeys of height h on one column line, floors held against rotation
// (rigid beams): storey stiffnesses 12EI/h³ of 2k below and k above.
std::string ShearBuilding(double h) {
  return "NODE\n" + OptNode(1, 0, 0, 0) + OptNode(2, 0, 0, h) + OptNode(3, 0, 0, 2 * h) +
         "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,0,0,0,1,1,0,,,,,,\n    3,0,0,0,1,1,0,,,,,,\n" + kOptMaterial +
         "SECTION\n" + OptSection("C1", 100, 2, 4, 4) + OptSection("C2", 100, 2, 2, 2) + "MEMBER\n" +
         OptMember(1, 1, 2, "C1") + OptMember(2, 2, 3, "C2");
}

TEST(EngineEigen, TwoStoreyShearBuilding) {
  const double h = 3, k = 12 * 1000 * 2 / (h * h * h), m = 1.5;
  const BuiltDeck d = BuildDeck(ShearBuilding(h));
  const EigenResults r = Modes(d, DaeText(1, 0, 2, {{2, "", m * g, 0, 0, 0}, {3, "", m * g, 0, 0, 0}}));
  ASSERT_EQ(r.modes.size(), 2u);
  // [[3k, −k], [−k, k]] φ = λ m φ: λ m / k = 2 ∓ √2; φ2/φ1 = 1 ± √2.
  const double lam[2] = {(2 - std::sqrt(2.0)) * k / m, (2 + std::sqrt(2.0)) * k / m};
  const double shape[2][2] = {{std::sqrt(2.0) - 1, 1}, {1, 1 - std::sqrt(2.0)}};
  const std::size_t n2 = NodeAt(d, 2), n3 = NodeAt(d, 3);
  double sum = 0;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i + 1);
    const EigenMode& e = r.modes[static_cast<std::size_t>(i)];
    EXPECT_TRUE(Near4(e.period, 2 * Pi / std::sqrt(lam[i])));
    EXPECT_TRUE(Near4(e.shape[n2][0], shape[i][0]));
    EXPECT_TRUE(Near4(e.shape[n3][0], shape[i][1]));
    const double a = shape[i][0], b = shape[i][1];
    EXPECT_TRUE(Near4(e.participation[0], (a + b) / (a * a + b * b)));
    EXPECT_TRUE(Near4(e.effectiveMass[0], (a + b) * (a + b) / ((a * a + b * b) * 2)));
    sum += e.effectiveMass[0];
  }
  EXPECT_NEAR(sum, 1, 1e-10);
}

// The masses are weights over the gravity of the data's CONTROL line, in the
// coordinate unit of its unit system: a floor twice as heavy as the roof, in
// systems of metres, centimetres and millimetres, typed and default gravity.
// Storey stiffness 12EI/h³ with E and I as the engine takes them (system 1:
// E in kg/cm² is 10 t/m², I in cm⁴ is 1e-8 m⁴).
TEST(EngineEigen, UnequalMassesInEveryUnitOfGravity) {
  const double h = 3, W = 1.5;
  struct Case {
    int system;
    const char* gravityText;
    double g;          // acceleration in the coordinate unit per s²
    double stiffness;  // what E·I typed becomes
  };
  const Case cases[] = {
      {1, "9.80665", 9.80665, 10 * 1e-8}, {2, "9.8", 9.8, 1},        {3, "9.8", 980, 1},
      {4, "9.81", 9.81, 1},               {6, "9.80665", 9.80665, 1}, {9, "9.80665", 9806.65, 1},
      {10, "9.8", 9.8, 1},                {11, "9.80665", 980.665, 1}, {12, "10", 1000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("unit system " + std::to_string(c.system) + ", g " + c.gravityText);
    DeckFolder folder("eigunits");
    const std::string path = folder.File("deck.dat");
    DeckWrite(path, ShearBuilding(h), "0,0,0," + std::to_string(c.system) + "," + c.gravityText + ",5");
    BuiltDeck d;
    d.ok = EngineDataFileRead(path, d.messages) && AnalysisModelBuild(d.model, d.messages);
    // Storeys 2k below, k above; masses 2m on the floor, m on the roof.
    const double k = 12 * 1000 * 2 * c.stiffness / (h * h * h), m = W / c.g;
    const EigenResults r = Modes(d, DaeText(1, 0, 2, {{2, "", 2 * W, 0, 0, 0}, {3, "", W, 0, 0, 0}}));
    ASSERT_EQ(r.modes.size(), 2u);
    // det([[3k, −k], [−k, k]] − λ diag(2m, m)) = 2m²λ² − 5kmλ + 2k² = 0:
    // λ = k/2m and 2k/m; shapes (φ1, φ2) = (1/2, 1) and (1, −1).
    const double lam[2] = {k / (2 * m), 2 * k / m};
    const double shape[2][2] = {{0.5, 1}, {1, -1}};
    const std::size_t n2 = NodeAt(d, 2), n3 = NodeAt(d, 3);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i + 1);
      const EigenMode& e = r.modes[static_cast<std::size_t>(i)];
      EXPECT_TRUE(Near4(e.period, 2 * Pi / std::sqrt(lam[i]))) << e.period;
      EXPECT_TRUE(Near4(e.shape[n2][0], shape[i][0]));
      EXPECT_TRUE(Near4(e.shape[n3][0], shape[i][1]));
      // β = Σ mφ / Σ mφ²; effective mass (Σ mφ)² / (Σ mφ² · 3m).
      const double a = shape[i][0], b = shape[i][1];
      const double l = 2 * a + b, gm = 2 * a * a + b * b;
      EXPECT_TRUE(Near4(e.participation[0], l / gm));
      EXPECT_TRUE(Near4(e.effectiveMass[0], l * l / (gm * 3)));
    }
    EXPECT_TRUE(Near4(r.g, c.g));
  }
}

// One storey of height h: four columns at (±a, ±b) (Iy, Iz), floor held
// against rotation, a rigid floor led by node 9 at the centre.
std::string OneStorey(double a, double b, double h, double Iy, double Iz) {
  std::string t = "NODE\n";
  const double xy[4][2] = {{-a, -b}, {a, -b}, {a, b}, {-a, b}};
  for (int i = 0; i < 4; ++i) t += OptNode(1 + i, xy[i][0], xy[i][1], 0);
  for (int i = 0; i < 4; ++i) t += OptNode(5 + i, xy[i][0], xy[i][1], h);
  t += OptNode(9, 0, 0, h) + "BOUNDARY\n";
  for (int i = 1; i <= 4; ++i) t += "    " + std::to_string(i) + ",1,1,1,1,1,1,,,,,,\n";
  for (int i = 5; i <= 8; ++i) t += "    " + std::to_string(i) + ",0,0,0,1,1,0,,,,,,\n";
  t += "SAME-MOVE\n" + OptGroup(-9, " , , , , , ", {5, 6, 7, 8}) + kOptMaterial + "SECTION\n" +
       OptSection("C", 100, 0, Iy, Iz) + "MEMBER\n";
  for (int i = 0; i < 4; ++i) t += OptMember(1 + i, 1 + i, 5 + i, "C");
  return t;
}

TEST(EngineEigen, TranslationTorsionCoupling) {
  const double a = 3, b = 2, h = 4, I = 2, kc = 12 * 1000 * I / (h * h * h);
  const double m = 2, Im = 10;
  const double K = 4 * kc, Kt = 4 * kc * (a * a + b * b);
  const BuiltDeck d = BuildDeck(OneStorey(a, b, h, I, I));
  for (double e : {0.0, 0.8}) {
    SCOPED_TRACE(e);
    const EigenResults r = Modes(d, DaeText(0, 0, 3, {{9, "", m * g, Im * g, e, 0}}));
    ASSERT_EQ(r.modes.size(), 3u);
    // X alone: K/m. Y and θz: det([[K, 0], [0, Kt]] − λ [[m, m e], [m e, m e² + I]]) = 0.
    const double A = m * Im, B = K * (m * e * e + Im) + Kt * m, C = K * Kt;
    std::vector<double> lam = {K / m, (B - std::sqrt(B * B - 4 * A * C)) / (2 * A),
                               (B + std::sqrt(B * B - 4 * A * C)) / (2 * A)};
    std::sort(lam.begin(), lam.end());
    for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(Near4(r.modes[k].period, 2 * Pi / std::sqrt(lam[k])));
    // The X mode never twists; with the offset both Y modes twist, without it
    // only the torsional one.
    const std::size_t n9 = NodeAt(d, 9);
    int twisting = 0;
    for (const EigenMode& mode : r.modes) {
      const bool twists = std::fabs(mode.shape[n9][5]) > 1e-9;
      if (std::fabs(mode.shape[n9][0]) > 0.5) {
        EXPECT_FALSE(twists);
      }
      twisting += twists ? 1 : 0;
    }
    EXPECT_EQ(twisting, e == 0 ? 1 : 2);
  }
}

// A point mass on a corner of the rigid floor moves with the floor: on the
// corner node (a dependent of the floor) or at the floor's leading node
// offset to the corner, it sways as the floor's stiffness seen from the
// corner, the twist condensed out (no mass turns, so two modes).
TEST(EngineEigen, PointMassOnAFloorCorner) {
  const double a = 3, b = 2, h = 4, I = 2, kc = 12 * 1000 * I / (h * h * h), m = 5;
  const BuiltDeck d = BuildDeck(OneStorey(a, b, h, I, I));
  // Stiffness of the floor about the corner (−a, −b), columns without torsion.
  const double Kxx = 4 * kc, Kyy = 4 * kc, Kxt = -4 * kc * b, Kyt = 4 * kc * a, Ktt = 8 * kc * (a * a + b * b);
  const double A = Kxx - Kxt * Kxt / Ktt, B = -Kxt * Kyt / Ktt, C = Kyy - Kyt * Kyt / Ktt;
  const double mid = (A + C) / 2, half = std::sqrt((A - C) * (A - C) / 4 + B * B);
  const double T[2] = {2 * Pi / std::sqrt((mid - half) / m), 2 * Pi / std::sqrt((mid + half) / m)};
  struct Case {
    const char* name;
    DaeRow row;
  };
  const Case cases[] = {
      {"on the corner node", {5, "", m * g, 0, 0, 0}},
      {"at the leading node, offset to the corner", {9, "", m * g, 0, -a, -b}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EigenResults r = Modes(d, DaeText(0, 0, 3, {c.row}));
    ASSERT_EQ(r.modes.size(), 2u);
    double sum[2] = {0, 0};
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_TRUE(Near4(r.modes[k].period, T[k])) << r.modes[k].period << " " << T[k];
      for (std::size_t q = 0; q < 2; ++q) sum[q] += r.modes[k].effectiveMass[q];
    }
    EXPECT_NEAR(sum[0], 1, 1e-9);
    EXPECT_NEAR(sum[1], 1, 1e-9);
  }
}

TEST(EngineEigen, DirectionsAndModels) {
  // Different stiffness in X and Y, so that X and Y modes have their own periods.
  const BuiltDeck d = BuildDeck(OneStorey(3, 2, 4, 2, 5));
  const std::size_t n9 = NodeAt(d, 9);
  // Model 1 at 90 degrees is model 2 with only δy.
  const EigenResults m1 = Modes(d, DaeText(1, 90, 2, {{9, "", 20, 0, 0.5, 0}}));
  const EigenResults m2 = Modes(d, DaeText(2, 0, 2, {{9, "010000", 20, 0, 0.5, 0}}));
  ASSERT_EQ(m1.modes.size(), 1u);  // capped: one mass DOF
  ASSERT_EQ(m2.modes.size(), 1u);
  EXPECT_TRUE(Near4(m1.modes[0].period, m2.modes[0].period));
  EXPECT_TRUE(Near4(m1.modes[0].participation[0], m2.modes[0].participation[1]));
  EXPECT_TRUE(Near4(m1.modes[0].shape[n9][1], m2.modes[0].shape[n9][1]));
  EXPECT_NEAR(m1.modes[0].shape[n9][0], 0, 1e-12);
  ASSERT_FALSE(m1.notes.empty());
  EXPECT_NE(m1.notes.back().find("計算次数 2 を質量の自由度数 1 に制限しました"), std::string::npos);
  ASSERT_FALSE(m2.notes.empty());
  EXPECT_NE(m2.notes[0].find("偏心"), std::string::npos);

  // Model 0 at 30 degrees reports participation along x' and y'.
  const EigenResults r = Modes(d, DaeText(0, 30, 9, {{9, "", 20, 50, 0, 0}}));
  ASSERT_EQ(r.modes.size(), 3u);
  EXPECT_EQ(r.directions, (std::vector<std::string>{"X'", "Y'", "θZ"}));
  const double c30 = std::cos(Pi / 6), s30 = std::sin(Pi / 6);
  int seen = 0;
  for (const EigenMode& mode : r.modes) {
    if (std::fabs(mode.shape[n9][0] - 1) < 1e-9) {  // along X
      EXPECT_TRUE(Near4(mode.participation[0], c30));
      EXPECT_TRUE(Near4(mode.participation[1], -s30));
      EXPECT_TRUE(Near4(mode.effectiveMass[0], 0.75));
      ++seen;
    } else if (std::fabs(mode.shape[n9][1] - 1) < 1e-9) {  // along Y
      EXPECT_TRUE(Near4(mode.participation[0], s30));
      EXPECT_TRUE(Near4(mode.participation[1], c30));
      EXPECT_TRUE(Near4(mode.effectiveMass[1], 0.75));
      ++seen;
    } else {
      EXPECT_TRUE(Near4(mode.effectiveMass[2], 1));
    }
  }
  EXPECT_EQ(seen, 2);
  ASSERT_FALSE(r.notes.empty());
  EXPECT_NE(r.notes.back().find("計算次数 9 を質量の自由度数 3 に制限しました"), std::string::npos);
}

// nx × ny bays (6 m and 5 m) of nz storeys of 3.5 m, columns and beams.
std::string Frame(int nx, int ny, int nz) {
  auto id = [&](int i, int j, int l) { return 1 + i + (nx + 1) * (j + (ny + 1) * l); };
  std::string t = "NODE\n";
  for (int l = 0; l <= nz; ++l)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) t += OptNode(id(i, j, l), 6.0 * i, 5.0 * j, 3.5 * l);
  t += "BOUNDARY\n";
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) t += "    " + std::to_string(id(i, j, 0)) + ",1,1,1,1,1,1,,,,,,\n";
  t += kOptMaterial + "SECTION\n" + OptSection("C", 0.5, 0.02, 0.03, 0.02) + OptSection("G", 0.3, 0.01, 0.02, 0.005) +
       "MEMBER\n";
  int m = 0;
  for (int l = 0; l < nz; ++l)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) t += OptMember(++m, id(i, j, l), id(i, j, l + 1), "C");
  for (int l = 1; l <= nz; ++l) {
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i < nx; ++i) t += OptMember(++m, id(i, j, l), id(i + 1, j, l), "G");
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i <= nx; ++i) t += OptMember(++m, id(i, j, l), id(i, j + 1, l), "G");
  }
  return t;
}

TEST(EngineEigen, DenseAndSparseAgree) {
  // 2 × 3 bays, 3 storeys: 36 free nodes, 216 equations; masses in X, Y, Z.
  const BuiltDeck d = BuildDeck(Frame(2, 3, 3));
  std::vector<DaeRow> rows;
  for (const Node& n : d.model.nodes)
    if (n.xyz[2] > 0) rows.push_back({n.number, "111000", 10, 0, 0, 0});
  const std::string dae = DaeText(2, 0, 12, rows);
  const EigenResults dense = Modes(d, dae, EigenMethod::Dense);
  const EigenResults sparse = Modes(d, dae, EigenMethod::Sparse);
  EXPECT_EQ(dense.equations, 216);
  EXPECT_TRUE(dense.dense);
  EXPECT_FALSE(sparse.dense);
  ASSERT_EQ(dense.modes.size(), 12u);
  ASSERT_EQ(sparse.modes.size(), 12u);
  for (std::size_t k = 0; k < 12; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_TRUE(NearRel(sparse.modes[k].period, dense.modes[k].period, 1e-8));
    for (std::size_t q = 0; q < 4; ++q)
      EXPECT_NEAR(sparse.modes[k].effectiveMass[q], dense.modes[k].effectiveMass[q], 1e-7);
    if (k > 0) {
      EXPECT_GT(dense.modes[k - 1].period, dense.modes[k].period);
    }
  }
}

TEST(EngineEigen, Refusals) {
  const BuiltDeck d = BuildDeck(Cantilever(2));
  struct Case {
    const char* name;
    std::string dae;
    const char* message;
  };
  const Case cases[] = {
      {"a node that does not exist", DaeText(2, 0, 1, {{7, "100000", 1, 0, 0, 0}}), "節点 7 が存在しません（質点 1）。"},
      {"mass only on held DOFs", DaeText(2, 0, 1, {{1, "100000", 1, 0, 0, 0}}), "質量がありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EigenResults r;
    std::vector<std::string> errors;
    EXPECT_FALSE(EigenAnalysisRun(d.model, EigenConditionsOf(c.dae), r, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
  }
}

TEST(EngineEigen, ConditionValuesThatAreNoFiniteNumberAreRefusedNamingTheirLine) {
  // Mass point rows in their columns: node 1-5, flags 6-11, W 12-21, Iw
  // 22-33, X 34-43, Y 44 on.
  const auto row = [](const std::string& node, const std::string& W, const std::string& Iw = "0",
                      const std::string& x = "0") {
    return Pad(node, 5) + "111111" + Pad(W, 10) + Pad(Iw, 12) + Pad(x, 10) + "0\r\n";
  };
  const std::string head = "1    2    0    1\r\n";
  struct Case {
    const char* name;
    std::string dae;
    const char* message;
  };
  const Case cases[] = {
      {"an overflowing weight", head + row("2", "1E999"), "固有値解析条件ファイルの 2 行目: 重量 1E999 は数値の範囲を超えています。"},
      {"an overflowing inertia", head + row("2", "10", "-1E400"), "2 行目: 重量慣性モーメント -1E400 は数値の範囲を超えています。"},
      {"an overflowing offset", head + row("2", "10", "0", "1E309"), "2 行目: X 1E309 は数値の範囲を超えています。"},
      {"a weight that is no number", head + row("2", "ten"), "2 行目: 重量 ten は数値ではありません。"},
      {"a negative weight", head + row("2", "-10"), "固有値解析条件ファイルの 2 行目: 重量が負です（節点 2）。"},
      {"a negative inertia", head + row("2", "10", "-1"), "2 行目: 重量慣性モーメントが負です（節点 2）。"},
      {"an overflowing count", "1E9992    0    1\r\n" + row("2", "10"), "1 行目: 質点数 1E999 は数値の範囲を超えています。"},
      {"a count no integer can hold", "1E20 2    0    1\r\n" + row("2", "10"), "質点数 1E20 に対して質点データが 1 行しかありません。"},
      {"a node number no integer can hold", head + row("1E20", "10"), "2 行目: 節点番号 1E20 は "},
      {"an overflowing number of modes", "1    2    0    1E999\r\n" + row("2", "10"), "1 行目: 計算次数 1E999 は数値の範囲を超えています。"},
      {"a vibration model no integer can hold", "1    1E20 0    1\r\n" + row("2", "10"), "振動モデル 1E20 は 0, 1, 2 のいずれかにして下さい。"},
      // Values no frame has, which the list would show as hundreds of digits.
      {"an angle past a turn", "1    2    1E3001\r\n" + row("2", "10"), "1 行目: 角度 1E300 は -360 から 360 までにして下さい。"},
      {"an offset no frame has", head + row("2", "10", "0", "-1E300"), "2 行目: X -1E300 は -1.0E+07 から 1.0E+07 までにして下さい。"},
      {"an offset Y no frame has", head + Pad("2", 5) + "111111" + Pad("10", 10) + Pad("0", 12) + Pad("0", 10) + "3E7\r\n",
       "2 行目: Y 3E7 は -1.0E+07 から 1.0E+07 までにして下さい。"},
  };
  DeckFolder folder("daerange");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File("c.dae");
    ASSERT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932(c.dae)));
    EigenConditions read;
    std::string error;
    EXPECT_FALSE(EigenConditionsRead(path, read, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // Many modes are capped at the rank of the masses, not refused.
  const std::string path = folder.File("many.dae");
  ASSERT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932("1    2    0    1E20\r\n" + row("2", "10"))));
  EigenConditions read;
  std::string error;
  EXPECT_TRUE(EigenConditionsRead(path, read, error)) << error;
}

TEST(EngineEigen, AWeightInRangeWhoseModesAreNotFiniteIsRefused) {
  const BuiltDeck d = BuildDeck(Cantilever(2));
  EigenResults r;
  std::vector<std::string> errors;
  EXPECT_FALSE(EigenAnalysisRun(d.model, EigenConditionsOf(DaeText(2, 0, 1, {{2, "100000", 1e300, 0, 0, 0}})), r, errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], "1 次の固有値解析の結果が数値の範囲を超えました（質点の重量や位置を確認して下さい）。");
}

// ---- the program's files -------------------------------------------------------------

struct ProgramFolder {
  DeckFolder folder{"eigrun"};
  std::string data = folder.File("frame.dat");
  std::string dae = folder.File("frame.dae");
  std::string stf = folder.File("frame.STF");
  std::string egv = folder.File("frame.EGV");
  std::string pre = folder.File("frame.PRE");
};

std::string ReadText(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? text::Cp932ToUtf8(*bytes) : std::string();
}

TEST(EngineEigenRun, WritesModesAndList) {
  ProgramFolder f;
  DeckWrite(f.data, ShearBuilding(3));
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(f.data, messages), SolveWritten);
  ASSERT_TRUE(platform::WriteFileAtomic(f.dae, DaeText(1, 0, 2, {{2, "", 10, 0, 0, 0}, {3, "", 10, 0, 0, 0}})));
  ASSERT_EQ(EigenRunFiles(f.data, f.dae, f.stf, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
  EigenVectors v;
  std::string error;
  ASSERT_TRUE(EigenVectorFileRead(f.egv, v, error)) << error;
  ASSERT_EQ(v.shapes.size(), 2u);
  EXPECT_EQ(v.nodeNumbers, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(platform::FileNotOlderThan(f.pre, f.egv));
  EXPECT_NE(ReadText(f.pre).find("*** 固有周期"), std::string::npos);
}

TEST(EngineEigenRun, ChangedSectionIsRefused) {
  ProgramFolder f;
  DeckWrite(f.data, ShearBuilding(3));
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(f.data, messages), SolveWritten);
  // The section changes after the analysis; an older mode file stands beside.
  std::string changed = ShearBuilding(3);
  changed.replace(changed.find("C2, 1,1,0,100,2,2,2"), 19, "C2, 1,1,0,100,2,3,3");
  DeckWrite(f.data, changed);
  ASSERT_TRUE(platform::WriteFileAtomic(f.egv, "old"));
  ASSERT_TRUE(platform::WriteFileAtomic(f.dae, DaeText(1, 0, 2, {{2, "", 10, 0, 0, 0}, {3, "", 10, 0, 0, 0}})));
  messages.clear();
  EXPECT_EQ(EigenRunFiles(f.data, f.dae, f.stf, messages), SolveRefused);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "STFファイルがデータと一致しません。解析を再実行して下さい。");
  EXPECT_FALSE(platform::FileExists(f.egv));
  EXPECT_NE(ReadText(f.pre).find("STFファイルがデータと一致しません。"), std::string::npos);
}

TEST(EngineEigenRun, ListOfTheFixtureMatchesItsReviewedGolden) {
  DeckFolder folder("pre_golden");
  const std::string data = FixtureCopy(folder, "storeys.dat");
  const std::string dae = FixtureCopy(folder, "storeys.dae");
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(data, messages), SolveWritten);
  ASSERT_EQ(EigenRunFiles(data, dae, folder.File("storeys.STF"), messages), SolveWritten);
  OptionGoldenExpect(ListMasked(folder.File("storeys.PRE")), "storeys.PRE.txt");
}

TEST(EngineEigenRun, VectorFileRoundTrip) {
  EigenVectors v;
  v.nodeNumbers = {3, 11, 7};
  v.periods = {1.234567890123, 0.1 + 0.2};
  v.shapes = {{{1, -0.5, 1e-300}, {0.1, 0.7, -3.0000000000000004}, {0, 0, 0}},
              {{-2.5e-17, 1, 0.3333333333333333}, {0.25, -1, 5e22}, {1, 1, 1}}};
  DeckFolder folder("egv");
  std::string error;
  ASSERT_TRUE(EigenVectorFileWrite(folder.File("v.EGV"), v, error)) << error;
  EigenVectors back;
  ASSERT_TRUE(EigenVectorFileRead(folder.File("v.EGV"), back, error)) << error;
  EXPECT_EQ(back.nodeNumbers, v.nodeNumbers);
  EXPECT_EQ(back.periods, v.periods);
  ASSERT_EQ(back.shapes.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(back.shapes[k], v.shapes[k]);
  // A file cut short is refused, not read in part.
  const std::string whole = ReadText(folder.File("v.EGV"));
  ASSERT_TRUE(platform::WriteFileAtomic(folder.File("cut.EGV"), whole.substr(0, whole.size() - 10)));
  EXPECT_FALSE(EigenVectorFileRead(folder.File("cut.EGV"), back, error));
}

}  // namespace
}  // namespace zelk::engine::test

// RC column bending with axial force and shear against hand calculations
// and an equilibrium written here (kN, m).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "support/LoadedChecks.h"
#include "design/ColumnShearFixture.h"
#include "design/AllowableStress.h"
#include "design/MemberEndForces.h"
#include "design/CheckRatios.h"
#include "design/CrackedSectionEquilibrium.h"
#include "design/members/RcBeam.h"
#include "design/members/RcColumn.h"
#include "model/DesignTables.h"
#include "model/UnitSystem.h"

namespace zelk::design {
namespace {

constexpr double Pi = 3.14159265358979;

class RcColumnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignSectionCapacity = 3;
    WorkDesignSections.assign(4, DesignSectionRecord{});
    WorkDesignSections[1] = Rect(600, 600);
    WorkDesignSections[2] = Round(600);
    DesignPositionResults = {};
  }
  void TearDown() override {
    model::ResultForceToNewton = model::CoordToMm = 0;
    WorkDesignSections.clear();
    DesignSectionCapacity = 0;
    DesignControlDefaultsSet();
  }
  // Fc 21, SD295 D22 main bars, SD295 D10 hoops with 2 legs each way.
  static DesignSectionRecord Rect(double B, double D) {
    DesignSectionRecord r;
    r.Symbol = "C1";
    r.MemberKind = KindRcColumn;
    r.RcShape = 1;
    r.ConcreteKind = 1;
    r.ConcreteFc = "21";
    r.RcWidth = std::to_string(B);
    r.RcDepth = D > 0 ? std::to_string(D) : "";
    r.RcDt = "60";
    r.MainBarGrade = 4;
    r.MainBarDiameter = 22;
    r.ShearBarGrade = 4;
    r.ShearBarDiameter = 10;
    r.ShearBarCountX = r.ShearBarCountY = 2;
    return r;
  }
  static DesignSectionRecord Round(double diameter) {
    DesignSectionRecord r = Rect(diameter, 0);
    r.RcShape = 2;
    return r;
  }
  static const DesignPositionResult& At(int d, int c, int p) { return DesignPositionResults[d][c][p]; }
};

// Short-term (fc 14, ft 295, n 15), 600 x 600, dt = dc = 60, D22 (387 mm2).
// The equilibrium below finds, for each (N, M), the least area per side at
// which neither the concrete face reaches 14 nor the tension bars 295.
TEST_F(RcColumnTest, RectangularBarsAgreeWithTheEquilibrium) {
  struct Case {
    double N, M, at;
    int bars;
  };
  const Case cases[] = {
      {1500, 300, 4.39, 2},  // 439 / 387 -> 2
      {500, 300, 13.10, 4},
      {200, 400, 25.09, 7},
      {3000, 200, 0, 2},  // whole section in compression: 3e6/360000 + 200e6/36e6 = 13.9 < 14
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "N " << k.N << " M " << k.M);
    DesignPositionResults = {};
    RcColumnBendingRun({1, 2, CombinationXPlus, 1, 1}, k.N, -k.M);
    const DesignPositionResult& r = At(1, CombinationXPlus, 1);
    EXPECT_NEAR(r.ResultValue8, k.at, 0.005);
    EXPECT_EQ(r.ResultCount1, k.bars);
    EXPECT_NEAR(r.ResultValue6, r.ResultValue8 * 100 / 360000 * 100, 1e-9);
    EXPECT_EQ(r.ResultValue7, 1.0);
    EXPECT_EQ(r.ResultFlag, 0);
    const auto stressRatio = [&](double At) {
      const Equilibrium q = Solve([&](double xn) { return Rectangle(600, 600, 60, At, 15, xn); }, k.N * 1e3,
                                  k.M * 1e6, 60000);
      const double steel = q.concrete * 15 * (540 - q.xn) / q.xn;
      return std::max(q.concrete / 14, steel / 295) - 1;
    };
    if (k.at == 0) {
      EXPECT_LT(stressRatio(0), 0);
    } else {
      const double At = Bisect(stressRatio, 1, 20000);
      // Four significant digits: the neutral axis is solved to a relative step of 1e-4.
      EXPECT_NEAR(r.ResultValue8 * 100 / At, 1, 3e-4);
    }
  }
}

// Circle of 600, bars on a circle of 240 (dt 60). (1500, 300): pg 0.02917,
// at which the equilibrium's concrete stress is fc 14 within 0.05 %.
// (-1000, 50) is designed as the tension it is: pg 0.01699, 48.04 cm2 ->
// 4804 / 387 = 12.4 -> 13 bars (as a 100 N compression it needed 9.92 cm2).
TEST_F(RcColumnTest, CircularBarsOfCompressionAndTension) {
  struct Case {
    double N, M, pg, at;
    int bars;
  };
  const Case cases[] = {{1500, 300, 0.02917, 82.48, 22}, {-1000, 50, 0.01699, 48.04, 13}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "N " << k.N << " M " << k.M);
    DesignPositionResults = {};
    RcColumnBendingRun({2, 2, CombinationXPlus, 1, 1}, k.N, k.M);
    const DesignPositionResult& r = At(1, CombinationXPlus, 1);
    EXPECT_NEAR(r.ResultValue6 / 100, k.pg, 1e-9);
    EXPECT_NEAR(r.ResultValue8, Pi * 300 * 300 * k.pg / 100, 1e-9);
    EXPECT_NEAR(r.ResultValue8, k.at, 0.005);
    EXPECT_EQ(r.ResultCount1, k.bars);
  }
  const double As = Pi * 300 * 300 * 0.02917;
  const Equilibrium q = Solve([&](double xn) { return Circle(300, 240, As, 15, xn); }, 1.5e6, 300e6, 60000);
  EXPECT_NEAR(q.concrete / 14, 1, 0.0005);
}

// Columns whose ratio must follow the stresses in every region: a tension
// or a pure bending (never a whole section at work), a force without
// moment (the bars share a compression at n fc, a tension at ft), a neutral
// axis the cubic or quartic can miss at high strength with weak bars, and a
// tension between the bar layers. Each ratio is the hand value where one
// reads off, and always the least bars of the elastic section (concrete
// without tension, bars at n times its strain) over the bars given.
TEST_F(RcColumnTest, BendingRatiosFollowTheStressesInEveryRegion) {
  DesignControl.DesignMethod = 1;
  struct Case {
    const char* what;
    double B, D, dt, Fc;
    int grade, diameter, bars, term;
    double N, M, hand;  // hand 0: the equilibrium alone
  };
  const double D19 = 287, D25 = 507;  // the bar table's areas, mm2
  const Case cases[] = {
      {"tension, dt 0.25 D", 300, 300, 75, 24, 5, 19, 2, 1, -100, 0, 100e3 / (2 * 215) / (2 * D19)},
      {"tension, dt 0.2 D", 300, 300, 60, 24, 5, 19, 2, 1, -100, 0, 100e3 / (2 * 215) / (2 * D19)},
      {"tension, dt 0.25 D, 400", 400, 400, 100, 24, 5, 19, 2, 1, -400, 0, 400e3 / (2 * 215) / (2 * D19)},
      {"tension and moment, dt 0.25 D", 400, 400, 100, 24, 5, 19, 3, 1, -400, 30, 0},
      {"pure bending, dt 0.25 D", 400, 400, 100, 24, 5, 19, 3, 1, 0, 60, 0},
      {"concentric", 600, 600, 100, 21, 4, 25, 4, 1, 3000, 0, (3e6 - 7 * 360000.0) / (2 * 15 * 7) / (4 * D25)},
      {"nearly concentric", 600, 600, 100, 21, 4, 25, 4, 1, 3000, 0.001,
       (3e6 - 7 * 360000.0) / (2 * 15 * 7) / (4 * D25)},
      {"circle, concentric", 400, 0, 60, 30, 5, 25, 16, 1, 3000, 0,
       (3e6 - Pi * 200 * 200 * 10) / (13 * 10) / (16 * D25)},
      {"Fc 60 with SDR235, dt 80", 800, 400, 80, 60, 3, 19, 3, 2, 300, 100, 750.0 / (3 * D19)},
      {"Fc 60 with SDR235, dt 50", 800, 400, 50, 60, 3, 19, 3, 2, 300, 100, 0},
      {"tension between the bar layers", 300, 300, 65, 24, 5, 19, 2, 2, -400, 20, 1.604},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DesignSectionRecord s = k.D > 0 ? Rect(k.B, k.D) : Round(k.B);
    s.RcDt = std::to_string(k.dt);
    s.ConcreteFc = std::to_string(k.Fc);
    s.MainBarGrade = k.grade;
    s.MainBarDiameter = k.diameter;
    s.MainBarCount1 = s.MainBarCount2 = k.bars;
    WorkDesignSections[3] = s;
    DesignPositionResults = {};
    RcColumnBendingRun({3, k.term, CombinationXPlus, 1, 1}, k.N, k.M);
    const DesignPositionResult& r = At(1, CombinationXPlus, 1);
    ASSERT_EQ(r.ResultFlag, 0) << r.ResultNote;
    const RcAllowables a = RcAllowablesOf(RcMaterialsOf(s), k.term);
    const double n = a.n;
    const auto section = [&](double A) {
      return k.D > 0 ? RectangleOfStrains(k.B, k.D, k.dt, A, n) : CircleOfStrains(k.B / 2, k.B / 2 - k.dt, A, n);
    };
    const double least =
        LeastBars(section, k.N * 1e3, k.M * 1e6, n, a.fc, a.ft, BarCompressionAllowableGet(k.grade, k.term), 1e6);
    const double given = k.bars * a.a1;
    EXPECT_NEAR(r.BendingCheckRatio, least / given, 2e-3 * least / given + 1e-6);
    if (k.hand > 0) {
      EXPECT_NEAR(r.BendingCheckRatio, k.hand, 1e-3 * k.hand);
    }
  }
}

// Given bars that cannot stand side by side in the section are no bars to
// check with: D22 (25 mm over the ribs) along a 600 face between corner
// bars at 60 from the sides hold 20 (20 x 25 = 480 + 25 = 505); round a bar
// ring of radius 240, 60 (2 pi 240 = 1508). A cover reaching the centre
// leaves nothing to design in either mode.
TEST_F(RcColumnTest, BarsThatDoNotFitAndCoversBeyondTheCentreAreNotChecked) {
  DesignControl.DesignMethod = 1;
  struct Case {
    int row;
    int bars;
    const char* dt;
    int direction;
    std::string note;
  };
  const Case cases[] = {
      {1, 20, "60", 1, ""},
      {1, 21, "60", 1, ColumnBarsDoNotFitNote},
      {1, 21, "60", 2, ColumnBarsDoNotFitNote},
      {2, 60, "60", 1, ""},
      {2, 61, "60", 1, ColumnBarsDoNotFitNote},
      {1, 4, "300", 1, ColumnCoverBeyondCentreNote},
      {2, 12, "300", 1, ColumnCoverBeyondCentreNote},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << k.row << " bars " << k.bars << " dt " << k.dt << " direction "
                                      << k.direction);
    DesignSectionRecord& s = WorkDesignSections[static_cast<std::size_t>(k.row)];
    s.MainBarCount1 = s.MainBarCount2 = k.bars;
    s.RcDt = k.dt;
    DesignPositionResults = {};
    RcColumnBendingRun({k.row, 2, CombinationXPlus, 1, k.direction}, 1500, 300);
    const DesignPositionResult& r = At(k.direction, CombinationXPlus, 1);
    EXPECT_EQ(r.ResultNote, k.note);
    EXPECT_EQ(r.ResultFlag != 0, !k.note.empty());
    if (!k.note.empty()) {
      EXPECT_TRUE(r.Bending().NotChecked());
    }
  }
}

TEST_F(RcColumnTest, EdgeCasesOfTheBendingDesign) {
  // Direction Y of 400 x 600 is width 600, depth 400: the same as direction X
  // of 600 x 400; the least count looks at the entered D either way.
  WorkDesignSections[1] = Rect(400, 600);
  WorkDesignSections[3] = Rect(600, 400);
  RcColumnBendingRun({1, 2, CombinationYPlus, 3, 2}, 500, 200);
  RcColumnBendingRun({3, 2, CombinationYPlus, 3, 1}, 500, 200);
  EXPECT_DOUBLE_EQ(At(2, CombinationYPlus, 3).ResultValue8, At(1, CombinationYPlus, 3).ResultValue8);
  EXPECT_GT(At(2, CombinationYPlus, 3).ResultValue8, 0);

  struct Case {
    int row;
    double B, D, N, M;
    int bars;
  };
  const Case cases[] = {
      {1, 600, 600, 0, 0, 2},    // nothing to carry: the least count
      {1, 170, 170, 0, 0, 1},
      {1, 170, 170, 0, 0.1, 1},
      {2, 600, 0, 0, 0, 8},      // a circle carries 8 bars at least
      {2, 600, 0, 1500, 0, 8},   // concentric, pi r^2 fc = 3958 kN > 1500: no steel
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << k.row << " N " << k.N << " M " << k.M);
    WorkDesignSections[k.row] = k.row == 2 ? Round(k.B) : Rect(k.B, k.D);
    DesignPositionResults = {};
    RcColumnBendingRun({k.row, 1, CombinationL, 1, 1}, k.N, k.M);
    EXPECT_EQ(At(1, CombinationL, 1).ResultCount1, k.bars);
    if (k.M == 0) {
      EXPECT_EQ(At(1, CombinationL, 1).ResultValue8, 0);
    }
  }
  // The horizontal part alone is not designed.
  DesignPositionResults = {};
  RcColumnBendingRun({1, 0, CombinationX, 1, 1}, 500, 200);
  EXPECT_EQ(At(1, CombinationX, 1).ResultCount1, 0);
}

TEST_F(RcColumnTest, FailuresAreStoredWithTheirMessage) {
  // A circle that would need more than 6 %.
  RcColumnBendingRun({2, 1, CombinationL, 1, 1}, 100, 2000);
  const DesignPositionResult& r = At(1, CombinationL, 1);
  EXPECT_EQ(r.ResultFlag, ColumnNoSolution);
  EXPECT_EQ(r.ResultValue6, 9.999);
  EXPECT_EQ(r.ResultCount1, 99);
  EXPECT_EQ(r.ResultCount2, 99);
  EXPECT_EQ(r.ResultNote, "  計算異常．ｘｎが収束していません．");
  std::string text = "x";
  CalcErrorMessage(888, text);
  EXPECT_EQ(text, "  ルートの中が負になっています．");
  CalcErrorMessage(1, text);
  EXPECT_EQ(text, "");
}

// A position whose bars cannot be found is a failed check in both modes,
// never the 0 of a position not checked.
TEST_F(RcColumnTest, AFailedPositionDoesNotPassItsCheck) {
  WorkDesignSections[2].MainBarCount1 = 12;
  for (const int method : {1, 0}) {
    SCOPED_TRACE(method);
    DesignControl.DesignMethod = method;
    DesignPositionResults = {};
    RcColumnBendingRun({2, 1, CombinationL, 1, 1}, 100, 2000);
    const DesignPositionResult& r = At(1, CombinationL, 1);
    EXPECT_EQ(r.ResultFlag, ColumnNoSolution);
    EXPECT_EQ(r.BendingCheckRatio, RatioNotANumber);
  }
}

// Whole section in tension, M = 0: xn -9999 (not a failure), code 2,
// pt = |N| / (2 ft B D): 600e3 / (2 x 295 x 360000) = 0.0028249.
TEST(RectColumn, WholeTensionWithoutMoment) {
  const ColumnBars designed = RectColumnBending({600, 600, 60, 60, 1.0}, {295, 14, 295, 387, 15}, -600e3, 0);
  EXPECT_EQ(designed.code, ColumnSteelGoverns);
  EXPECT_EQ(designed.xn, -9999);
  EXPECT_NEAR(designed.pt, 600e3 / (2 * 295 * 360000.0), 1e-12);
  EXPECT_NEAR(designed.at, 10.1695, 1e-4);  // 0.0028249 x 360000 / 100
  EXPECT_EQ(designed.bars, 3);
  double Nb = 0;
  BalancedAxialForce(15, 295, 14, 600, 600, 60, Nb);  // xnb = 540 x 210 / 505 = 224.55
  EXPECT_NEAR(Nb, 14 * 600 * 540 * 210 / 505.0 / 2, 1e-6);
}

TEST_F(RcColumnTest, CheckRatiosUseTheBarsOfTheDirection) {
  DesignControl.DesignMethod = 1;
  WorkDesignSections[1].MainBarCount1 = 3;
  WorkDesignSections[1].MainBarCount2 = 5;
  WorkDesignSections[2].MainBarCount1 = 12;
  RcColumnBendingRun({1, 2, CombinationXPlus, 1, 1}, 500, 300);
  RcColumnBendingRun({1, 2, CombinationXPlus, 1, 2}, 500, 300);
  RcColumnBendingRun({2, 2, CombinationYPlus, 1, 2}, 1500, 300);
  EXPECT_NEAR(At(1, CombinationXPlus, 1).BendingCheckRatio, 1310.0 / (3 * 387), 0.001);
  EXPECT_NEAR(At(2, CombinationXPlus, 1).BendingCheckRatio, 1310.0 / (5 * 387), 0.001);
  EXPECT_NEAR(At(2, CombinationYPlus, 1).BendingCheckRatio, 8247.0 / (12 * 387), 0.001);
}

// Design mode gives each direction at least the bars of the face they lie
// along: bending about X across the width, about Y across the depth (two
// from 180 mm, one below). A 600 wide, 150 deep column under a small force
// takes 2 and 1; turned 90 degrees, 1 and 2.
TEST_F(RcColumnTest, DesignedLeastBarsFollowTheirOwnFace) {
  struct Case {
    double B, D;
    int32_t n1, n2;
  };
  const Case cases[] = {{600, 150, 2, 1}, {150, 600, 1, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.B << " x " << k.D);
    WorkDesignSections[1] = Rect(k.B, k.D);
    WorkDesignSections[1].RcDt = "40";
    WorkDesignSections[1].MainBarDiameter = 13;
    DesignPositionResults = {};
    for (int d : {1, 2}) RcColumnBendingRun({1, 2, CombinationXPlus, 1, d}, 10, 0.1);
    EXPECT_EQ(At(1, CombinationXPlus, 1).ResultCount1, k.n1);
    EXPECT_EQ(At(2, CombinationXPlus, 1).ResultCount1, k.n2);
  }
}

// Sum of the end yield moments, 4 + 4 D22, Nu 1000 kN, 600 x 600, Fc 21:
// 0.8 x 8 x 387 x 295 x 600 = 438.39 kN m; 1e6 x 600 x (1 - 1e6 / (360000 x
// 21)) = 520.63 kN m; 959.0 kN m in all. QDm = 1.1 x 959.03e6 / 3000 = 351.6 kN.
TEST_F(RcColumnTest, ShearFromTheYieldMoments) {
  EXPECT_NEAR(2 * ColumnEndYieldMoment({4, 387, 295, 600, 1e6, 600, 360000, 21}) / 1e6, 959.03, 0.005);
  struct Case {
    int method;
    double QE, QD;
  };
  const double QDm = 1.1 * 2 * ColumnEndYieldMoment({4, 387, 295, 600, 1e6, 600, 360000, 21}) / 3000 / 1000;
  EXPECT_NEAR(QDm, 351.6, 0.05);
  const Case cases[] = {{0, 200, 200}, {0, 400, QDm}, {1, 400, 400}, {2, 200, QDm}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "method " << k.method << " QE " << k.QE);
    DesignControl.RcColumnShearMethod = k.method;
    DesignPositionResults = {};
    DesignPositionResults[1][CombinationXPlus][1].ResultCount1 = 4;
    DesignPositionResults[1][CombinationXPlus][5].ResultCount1 = 4;
    // |NL|: Nu = 800 + 2.0 x 100 = 1000 kN.
    const double QD =
        RcColumnShearRun({1, 2, CombinationXPlus, 3, 1}, {{0, 1, 1, 1, 1, 1}, 3000},
                            SameAxialAtBothEnds(-800, 100, 100, 100, -k.QE));
    EXPECT_NEAR(QD, k.QD, 1e-9);
  }
}

// j = 7/8 x 540 = 472.5, b = 600, short-term fs 1.05: Qc = 297.675 kN.
// Long-term fs 0.7: Qc = 198.45 kN.
TEST_F(RcColumnTest, ShearCasesByHand) {
  struct Case {
    int term, c;
    double M, Q, QD, alpha, ratio, pw;
    int count4;
  };
  // Short-term pw = (QD / (b j) - fs) / (0.5 wft) + 0.002; pitch = 2 x 71.3 / (pw x 600).
  const double pw400 = (400e3 / (600 * 472.5) - 1.05) / (0.5 * 295) + 0.002;
  const Case cases[] = {
      {1, CombinationL, 0, 300, 0, 1.5, 300 / (1.5 * 198.45), 0, 0},             // M = 0: alpha 4, a column's 1.5
      {1, CombinationL, 100, 0, 0, 1.0, 0, 0, 0},                                // Q = 0
      {1, CombinationL, 162, 250, 0, 1.0, 250 / 198.45, 0, -52},                 // 162e6 / (250e3 x 540) = 1.2: 4/2.2
      {1, CombinationL, 405, 250, 0, 1.0, 250 / 198.45, 0, -52},                 // 3.0: 4/4 = 1
      {2, CombinationXPlus, 0, 100, 100, 1.0, 0, 0.002, 119},                    // Qc > QD: 0.2 %, 142.6 / 1.2 = 118.83
      {2, CombinationXPlus, 0, 100, 400, 1.0, 0, pw400, static_cast<int>(std::nearbyint(142.6 / (pw400 * 600)))},
  };
  DesignControl.RcColumnShearMethod = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "term " << k.term << " M " << k.M << " Q " << k.Q << " QD " << k.QD);
    DesignPositionResults = {};
    // A member whose largest moment and shear are those of this position.
    ColumnShearForces forces = SameAxialAtBothEnds(500, 0, k.M, k.Q, k.QD);
    forces.memberM = k.M;
    forces.memberQ = k.Q;
    RcColumnShearRun({1, k.term, k.c, 1, 1}, {{0, 1, 0, 0, 0, 1}, 3000}, forces);
    const DesignPositionResult& r = At(1, k.c, 1);
    const double alpha = k.term == 1 && k.M == 162 ? std::min(4 / 2.2, 1.5) : k.alpha;
    EXPECT_NEAR(r.ResultValue9, alpha, 1e-12);
    EXPECT_NEAR(r.ResultValue10, k.term == 1 ? 198.45 : 297.675, 1e-9);
    EXPECT_NEAR(r.ResultValue11, k.pw * 100, 1e-9);
    if (k.term == 1) {
      const double ratio = k.Q == 0 ? 0 : k.Q / (alpha * 198.45);
      EXPECT_NEAR(r.ShearCheckRatio, ratio, 1e-9);
      EXPECT_EQ(r.ResultCount4, alpha * 198.45 >= k.Q ? 0 : static_cast<int>(std::nearbyint(alpha * 198.45 - k.Q)));
    } else {
      EXPECT_EQ(r.ResultCount4, k.count4);
    }
  }
}

// A portal's column foot, worked by hand: 600 x 600, Fc 24, SD345 D22 with
// 3 bars a side along X and 4 along Y, SD295 D13 hoops of 2 legs at 100,
// clear height 4000, NL 312.96 kN and a short-term axial force 21.27 kN
// above it. Check mode takes each end's bars of the direction in hand.
// Nu = 312.96 + 2.0 x 21.27 = 355.50 kN; the axial part of both ends
// 355.5e3 x 600 x (1 - 355.5e3 / (360000 x 24)) = 204.52 kN m.
// Y: 0.8 x 8 x 387 x 345 x 600 = 512.70 kN m, QDm = 1.1 x 717.22 / 4 = 197.24;
// X: 0.8 x 6 x 387 x 345 x 600 = 384.52 kN m, QDm = 1.1 x 589.05 / 4 = 161.99.
// Qc = 600 x 472.5 x 1.095 = 310.43 above both: pw 0.2 %, pitch
// 2 x 127 / (0.002 x 600) = 211.7 -> 212; bond QDm / (bars x 70 x 472.5).
TEST_F(RcColumnTest, YieldMomentShearOfGivenBarsByDirection) {
  DesignSectionRecord& s = WorkDesignSections[1];
  s.ConcreteFc = "24";
  s.MainBarGrade = 5;
  s.MainBarCount1 = 3;
  s.MainBarCount2 = 4;
  s.ShearBarDiameter = 13;
  s.ShearBarPitch = "100";
  DesignControl.DesignMethod = 1;
  DesignControl.RcColumnShearMethod = 2;
  struct Case {
    int direction;
    double QD, bond;
  };
  const Case cases[] = {{1, 161.99, 1.63}, {2, 197.24, 1.49}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "direction " << k.direction);
    DesignPositionResults = {};
    const double QD = RcColumnShearRun({1, 2, CombinationXPlus, 1, k.direction}, {{0, 1, 0, 0, 0, 1}, 4000},
                                          SameAxialAtBothEnds(312.96, 21.27, 227.96, 138.99, 188.51));
    EXPECT_NEAR(QD, k.QD, 0.005);
    const DesignPositionResult& r = At(k.direction, CombinationXPlus, 1);
    EXPECT_NEAR(r.ResultValue10, 310.4325, 1e-9);
    EXPECT_NEAR(r.ResultValue11, 0.2, 1e-12);
    EXPECT_EQ(r.ResultCount4, 212);
    // QD over b j (fs + 0.5 wft (pw - 0.002)) of the given hoops, pw =
    // 2 x 127 / (600 x 100), or 0.2 % over that pw where it is more.
    const double pw = 2 * 127 / (600 * 100.0);
    const double QA = 600 * 472.5 * (1.095 + 0.5 * 295 * (pw - 0.002));
    EXPECT_NEAR(r.ShearCheckRatio, std::max(k.QD * 1000 / QA, 0.002 / pw), 1e-4);
    const double bond =
        k.direction == 1 ? At(1, CombinationXPlus, 1).ResultValue12 : At(2, CombinationXPlus, 1).ResultValue13;
    EXPECT_NEAR(bond, k.bond, 0.005);
  }
}

// Circle of 600: the square of its area, b = sqrt(pi 600^2 / 4) = 531.74
// wide and as deep, j = 7/8 x (531.74 - 60) = 412.77; yield moments with a
// quarter of each end's bars plus 2: (12 + 12) / 4 + 2 = 8 bars.
// Check mode: QD over the allowable of the hoops given; a bond stress above
// fa is kept negative; the circle's direction Y counts MainBarCount1 bars.
TEST_F(RcColumnTest, CircularShearAndCheckMode) {
  DesignControl.DesignMethod = 1;
  DesignControl.RcColumnShearMethod = 2;
  WorkDesignSections[2].MainBarCount1 = 12;
  WorkDesignSections[2].MainBarCount2 = 1;
  WorkDesignSections[2].ShearBarPitch = "100";
  const double QD =
      RcColumnShearRun({2, 2, CombinationYPlus, 1, 2}, {{0, 2, 0, 0, 0, 2}, 3000}, SameAxialAtBothEnds(1000, 0));
  const double A = Pi * 300 * 300;
  const double QDm = 1.1 * 2 * ColumnEndYieldMoment({4, 387, 295, 600, 1e6, 600, A, 21}) / 3000;
  EXPECT_NEAR(QD, QDm / 1000, 1e-9);
  const DesignPositionResult& r = At(2, CombinationYPlus, 1);
  const double b = std::sqrt(Pi * 600 * 600 / 4), j = 7.0 / 8.0 * (b - 60);
  EXPECT_NEAR(r.ResultValue10, b * j * 1.05 / 1000, 1e-9);
  const double pw = std::max((QDm / (b * j) - 1.05) / (0.5 * 295) + 0.002, 0.002);
  const int pitch = static_cast<int>(std::nearbyint(142.6 / (pw * b)));
  EXPECT_EQ(r.ResultCount4, pitch);
  const double pwGiven = 142.6 / (b * 100);
  EXPECT_NEAR(r.ShearCheckRatio, std::max(QDm / (b * j * (1.05 + 147.5 * (pwGiven - 0.002))), 0.002 / pwGiven), 1e-12);
  // D22 perimeter 7 cm: tau = QDm / (12 x 70 x 472.5).
  const auto [comp, shear, top, other, n] = ConcreteAllowableStressGet(21, 1, 4);
  const double tau = QDm / (12 * 70 * 472.5);
  EXPECT_NEAR(std::fabs(r.ResultValue13), tau, 1e-9);
  EXPECT_EQ(r.ResultValue13 < 0, tau > other[2]);
  EXPECT_EQ(At(1, CombinationYPlus, 1).ResultValue12, 0);
}

}  // namespace
}  // namespace zelk::design

namespace zelk::design {
namespace {

// A least pw of 0 (or nothing) where the concrete alone carries the shear
// asks no hoops: no pitch in design mode, and in check mode the design shear
// over the allowable of the hoops given, 0 where there is no shear; never a
// failure that no row explains.
TEST_F(RcColumnTest, LeastPwOfNothingAsksNoHoops) {
  WorkDesignSections[1].ShearBarPitch = "100";
  DesignControl.RcColumnShearMethod = 1;
  for (const char* least : {"0", ""})
    for (int method : {0, 1})
      for (double Q : {0.0, 100.0}) {
        SCOPED_TRACE(::testing::Message() << "least 「" << least << "」 method " << method << " Q " << Q);
        DesignControl.RcColumnPwMin = least;
        DesignControl.DesignMethod = method;
        DesignPositionResults = {};
        RcColumnShearRun({1, 2, CombinationXPlus, 1, 1}, {{0, 1, 0, 0, 0, 1}, 3000}, SameAxialAtBothEnds(500, 0, 0, Q, Q));
        const DesignPositionResult& r = At(1, CombinationXPlus, 1);
        EXPECT_EQ(r.ResultFlag, 0);
        EXPECT_EQ(r.ResultValue11, 0);
        EXPECT_EQ(r.ResultCount4, 0);
        // b j (fs + 0.5 wft (pw - 0.002)), pw = 142.6 / (600 x 100).
        const double QA = 600 * 472.5 * (1.05 + 0.5 * 295 * (142.6 / 60000 - 0.002));
        EXPECT_NEAR(r.ShearCheckRatio, method == 1 ? Q * 1000 / QA : 0, 1e-12);
      }
}

// A column's bond belongs to its main bars too: round main bars (SR235
// 22φ, short-term 1.5 x 6 Fc/100 = 1.89) fail at 2.41 whatever the hoops,
// deformed ones (3.15) pass with round hoops.
TEST_F(RcColumnTest, BondIsTheMainBarsWhateverTheHoops) {
  DesignControl.DesignMethod = 1;
  DesignControl.RcColumnShearMethod = 1;
  const struct {
    int32_t mainGrade, hoopGrade, hoopDiameter;
    bool fails;
  } cases[] = {{1, 4, 10, true}, {1, 1, 9, true}, {4, 1, 9, false}, {4, 4, 10, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "main " << k.mainGrade << " hoops " << k.hoopGrade);
    DesignSectionRecord& r = WorkDesignSections[1];
    r.MainBarGrade = k.mainGrade;
    r.ShearBarGrade = k.hoopGrade;
    r.ShearBarDiameter = k.hoopDiameter;
    r.MainBarCount1 = r.MainBarCount2 = 4;
    r.ShearBarPitch = "100";
    DesignPositionResults = {};
    RcColumnShearRun({1, 2, CombinationXPlus, 1, 1}, {{0, 1, 0, 0, 0, 1}, 3000},
                        SameAxialAtBothEnds(500, 0, 100, 315, 315));
    double area = 0, outer = 0, perimeter = 0;
    BarDataGet(k.mainGrade, 22, area, outer, perimeter);
    const double tau = 315e3 / (4 * perimeter * 10 * 7.0 / 8.0 * 540);
    EXPECT_NEAR(DesignPositionResults[1][CombinationXPlus][1].ResultValue12, k.fails ? -tau : tau, 1e-9);
    if (k.fails) {
      EXPECT_NEAR(std::fabs(DesignPositionResults[1][CombinationXPlus][1].ResultValue12), 2.41, 0.01);
    }
  }
}

// The column's checks called on records built here alone: no working
// section loaded, and design conditions that contradict the check control
// handed in (another mode, method and factors). The mechanism shear takes
// each end's own section, bars and axial force from the member's ends, the
// mode, method and factors from the control, and writes only the slot it is
// handed. Hand values: each end yields 0.8 n a1 ft D + 0.5 Nu D (1 - Nu / (B
// D Fc)), QD = 1.2 (MyI + MyJ) / h0.
TEST(RcColumnAlone, RecordsBuiltInTheTestGiveTheHandValue) {
  model::ResultForceToNewton = 1000;
  model::CoordToMm = 1000;
  WorkDesignSections.clear();
  DesignControlDefaultsSet();
  DesignControl.RcColumnShearMethod = 1;
  DesignControl.RcColumnMyFactor = "1.5";
  DesignControl.RcColumnNeFactor = "3";
  DesignPositionResults = {};
  // I: 600 x 600, Fc 21, SD295 D22 (387 mm2); J: SD345 D25 (507 mm2). The
  // counts across Y differ, so a wrong face reads other bars.
  DesignSectionRecord I;
  I.MemberKind = KindRcColumn;
  I.RcShape = 1;
  I.ConcreteKind = 1;
  I.ConcreteFc = "21";
  I.RcWidth = I.RcDepth = "600";
  I.RcDt = "60";
  I.MainBarGrade = 4;
  I.MainBarDiameter = 22;
  I.MainBarCount1 = 4;
  I.MainBarCount2 = 6;
  I.ShearBarGrade = 4;
  I.ShearBarDiameter = 10;
  I.ShearBarCountX = I.ShearBarCountY = 2;
  I.ShearBarPitch = "100";
  DesignSectionRecord J = I;
  J.MainBarGrade = 5;
  J.MainBarDiameter = 25;
  J.MainBarCount1 = 3;
  J.MainBarCount2 = 5;
  const MemberSpan member{{MemberEnd{&I, {5, 0}}, MemberEnd{&J, {2, 0}}}, 3000};
  ColumnShearForces forces;
  forces.ends = {ColumnEndAxial{-800, 100}, ColumnEndAxial{600, 50}};  // Nu 1000 and 700 kN
  forces.QD = 100;
  const auto yield = [](double n, double a1, double ft, double Nu) {
    return 0.8 * n * a1 * ft * 600 + 0.5 * Nu * 600 * (1 - Nu / (600.0 * 600 * 21));
  };
  const struct {
    bool checkGiven;
    double MyI, MyJ;
  } cases[] = {{true, yield(4, 387, 295, 1e6), yield(3, 507, 345, 7e5)},
               {false, yield(5, 387, 295, 1e6), yield(2, 507, 345, 7e5)}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.checkGiven ? "check mode: the bars given" : "design mode: the bars designed at each end");
    const CheckControl control{
        .checkGiven = k.checkGiven, .shearMethod = 2, .momentFactor = 1.2, .axialFactor = 2.0, .pwLeast = 0.003};
    DesignControl.DesignMethod = k.checkGiven ? 0 : 1;
    DesignPositionResult out;
    out.ResultCount1 = 4;  // the bending's bars at this position, for the bond
    const double QD = RcColumnShearDesign(I, control, {2, CombinationXPlus, 1}, member, forces, out);
    const double QDn = 1.2 * (k.MyI + k.MyJ) / 3000;
    EXPECT_NEAR(QD, QDn / 1000, 1e-9);
    const double bj = 600 * 7.0 / 8.0 * 540;
    EXPECT_NEAR(out.ResultValue11, std::max((QDn / bj - 1.05) / (0.5 * 295) + 0.002, 0.003) * 100, 1e-9);
    EXPECT_EQ(out.ResultFlag, 0) << out.ResultNote;
  }
  // The bending of the same record writes its own slot alone.
  DesignPositionResult bent;
  RcColumnBendingDesign(I, {.checkGiven = true}, {2, CombinationXPlus, 1}, 1500, 300, bent);
  EXPECT_EQ(bent.ResultCount1, 2);
  EXPECT_NEAR(bent.BendingCheckRatio, bent.ResultValue8 * 100 / (4 * 387), 1e-12);
  for (const auto& slot : DesignPositionResults)
    for (const auto& combination : slot)
      for (const DesignPositionResult& r : combination) {
        EXPECT_EQ(r.ResultCount1, 0);
        EXPECT_EQ(r.ResultValue11, 0);
        EXPECT_EQ(r.BendingCheckRatio, 0);
      }
  model::ResultForceToNewton = model::CoordToMm = 0;
  DesignControlDefaultsSet();
}

}  // namespace
}  // namespace zelk::design

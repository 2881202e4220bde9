// RC beam bending and shear design against hand calculations (kN, m).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "support/LoadedChecks.h"
#include "design/AllowableStress.h"
#include "design/CrackedSectionEquilibrium.h"
#include "design/MemberEndForces.h"
#include "design/CheckRatios.h"
#include "design/RcBeamSectionFixture.h"
#include "design/members/RcBeam.h"
#include "model/DesignTables.h"
#include "model/UnitSystem.h"

namespace zelk::design {
namespace {

class RcBeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model::ResultForceToNewton = 1000;  // kN
    model::CoordToMm = 1000;            // m
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignSectionCapacity = 3;
    WorkDesignSections.assign(4, DesignSectionRecord{});
    WorkDesignSections[1] = Section(300, 600);
    DesignPositionResults = {};
  }
  void TearDown() override {
    model::ResultForceToNewton = model::CoordToMm = 0;
    WorkDesignSections.clear();
    DesignSectionCapacity = 0;
    DesignControlDefaultsSet();
  }
  // Fc 21 normal concrete, SD295 D19 main bars, SD295 D10 stirrups (2 legs).
  static DesignSectionRecord Section(double B, double D) {
    DesignSectionRecord r;
    r.Symbol = "G1";
    r.MemberKind = KindRcBeam;
    r.ConcreteKind = 1;
    r.ConcreteFc = "21";
    r.RcWidth = std::to_string(B);
    r.RcDepth = std::to_string(D);
    r.RcDt = "60";
    r.MainBarGrade = 4;
    r.MainBarDiameter = 19;
    r.ShearBarGrade = 4;
    r.ShearBarDiameter = 10;
    r.ShearBarCountY = 2;
    r.SlabBarGrade = 4;
    return r;
  }
  static const DesignPositionResult& At(int c, int p) { return DesignPositionResults[1][c][p]; }
  static void Bending(int term, int c, int p, double M) {
    RcBeamBendingDesign(WorkDesignSections.at(1), BeamCheckControl(DesignControl), term, c, p, M,
                        DesignPositionResults[1][static_cast<std::size_t>(c)][static_cast<std::size_t>(p)]);
  }
};

// Long-term, design mode, M = 100 kN m at the J end (top bars in tension):
// fc = 21/3 = 7, ft = 196.66 (SD295 below D29), n = 15, d = 540, dc1 = 1/9.
// gamma 1 needs 4 + 4 bars; gamma 1 - 1.0001/4 = 0.749975 gives 4 + 3,
// 0.49995 gives 4 + 2, 0.249925 gives 4 + 1, and gamma - 1.0001/4 < 0 ends the
// search: pt = 0.656 %, at = 0.00656 x 300 x 540 = 10.63 cm2, nt = 1063/287
// -> 4, nc = 4 x 0.249925 -> 1, stored as 2 (a web of 180 mm or more carries
// two bars). Short-term M = 250 (X+): fc 14, ft 295; the concrete governs,
// gamma 1 - 6 x 1.0001/7 = 0.142771 (7 + 1 bars, one fewer than at 0.285643)
// needs at = 19.96 cm2, nt 7, nc 1, stored as 2; the next step's gamma is
// below 0. The lever-arm estimate holds where the bars govern.
TEST_F(RcBeamTest, RequiredBarsAgreeWithTheHandCalculationAndTheEquilibrium) {
  struct Case {
    int term, c;
    double M, fc, ft, gamma, ptPercent, at;
    int top, bottom;
    bool barsGovern;
  };
  const Case cases[] = {
      {1, CombinationL, 100, 7, 196.66, 0.249925, 0.656, 10.63, 4, 2, true},
      {2, CombinationXPlus, 250, 14, 295, 0.142771, 1.232, 19.96, 7, 2, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "M " << k.M);
    DesignPositionResults = {};
    Bending(k.term, k.c, 5, k.M);
    const DesignPositionResult& r = At(k.c, 5);
    EXPECT_NEAR(r.ResultValue7, k.gamma, 1e-6);
    EXPECT_NEAR(r.ResultValue6, k.ptPercent, 0.0006);
    EXPECT_NEAR(r.ResultValue8, k.at, 0.006);
    EXPECT_EQ(r.ResultCount1, k.top);
    EXPECT_EQ(r.ResultCount2, k.bottom);
    EXPECT_EQ(r.ResultCount5, 1);
    EXPECT_EQ(r.ResultFlag, 0);
    EXPECT_DOUBLE_EQ(RcAllowablesOf(RcMaterialsOf(WorkDesignSections[1]), k.term).n, 15);
    // The same at from equilibrium, to 4 digits; the lever-arm estimate within 2 %.
    const double at = EquilibriumAt(300, 540, 60, k.gamma, 15, k.M * 1e6, k.fc, k.ft);
    EXPECT_NEAR(r.ResultValue8 * 100 / at, 1, 1e-4);
    if (k.barsGovern) {
      EXPECT_NEAR(k.M * 1e6 / (k.ft * 7.0 / 8.0 * 540) / (r.ResultValue8 * 100), 1, 0.02);
    }
  }
}

TEST_F(RcBeamTest, TensionSideZeroMomentAndNarrowWebs) {
  struct Case {
    int p;
    double M, B;
    int side, top, bottom;
  };
  // M = 100 needs 4 tension and 1 compression bar (see above); 1 -> 2 in a
  // 300 web. M = 0: no bars at all, so the least counts alone.
  const Case cases[] = {
      {1, 100, 300, -1, 2, 4},  // I end, M > 0: bottom bars in tension
      {3, 100, 300, -1, 2, 4},
      {4, 100, 300, 1, 4, 2},
      {5, -100, 300, -1, 2, 4},
      {1, -100, 300, 1, 4, 2},
      {1, 0, 300, 1, 2, 2},
      {1, 0, 179, 1, 1, 1},
      {1, 0, 180, 1, 2, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "p " << k.p << " M " << k.M << " B " << k.B);
    WorkDesignSections[1] = Section(k.B, 600);
    DesignPositionResults = {};
    Bending(1, CombinationL, k.p, k.M);
    const DesignPositionResult& r = At(CombinationL, k.p);
    EXPECT_EQ(r.ResultCount5, k.side);
    EXPECT_EQ(r.ResultCount1, k.top);
    EXPECT_EQ(r.ResultCount2, k.bottom);
    if (k.M == 0) {
      EXPECT_EQ(r.ResultValue6, 0);
      EXPECT_EQ(r.ResultValue7, 0);
      EXPECT_EQ(r.ResultValue8, 0);
    }
  }
}

TEST_F(RcBeamTest, HorizontalPartAloneAndMissingSectionWriteNothing) {
  Bending(0, CombinationX, 1, 100);
  WorkDesignSections[2] = Section(0, 600);
  RcBeamBendingDesign(WorkDesignSections.at(2), BeamCheckControl(DesignControl), 1, CombinationL, 1, 100,
                      DesignPositionResults[1][CombinationL][1]);
  EXPECT_EQ(At(CombinationX, 1).ResultCount1, 0);
  EXPECT_EQ(At(CombinationL, 1).ResultCount1, 0);
  EXPECT_EQ(At(CombinationL, 1).ResultCount5, 0);
}

// Least tension bars of the long-term combination: 0.004 B d = 0.004 x 300 x
// 540 = 648 mm2. A raw at of 5.0 cm2 (x 4/3 = 667 > 648) becomes 6.48 cm2,
// a raw 4.0 cm2 (533 < 648) becomes 5.33 cm2; bars for the new area.
// Check mode with 3 top and 3 bottom bars keeps gamma 1, so the raw at is
// what RequiredBarsCompute gives for the same section.
TEST_F(RcBeamTest, LeastTensionBarsOfTheLongTermCombination) {
  DesignControl.DesignMethod = 1;
  WorkDesignSections[1].MainBarCount1 = 3;
  WorkDesignSections[1].MainBarCount2 = 3;
  const auto [comp, shear, top, other, n] = ConcreteAllowableStressGet(21, 1, 4);
  for (double wanted : {5.0, 4.0, 7.0}) {
    SCOPED_TRACE(::testing::Message() << "raw at " << wanted);
    // Find the moment whose raw at is `wanted` by bisection on M.
    double lo = 0.001, hi = 300;
    for (int i = 0; i < 100; ++i) {
      const double mid = (lo + hi) / 2;
      const RcAllowables allowables{.fc = comp[1], .ft = 196.66, .a1 = 287, .n = n};
      const double at = RequiredBarsCompute({300, 600, 60}, allowables, mid, 1).at;
      (at < wanted ? lo : hi) = mid;
    }
    DesignPositionResults = {};
    Bending(1, CombinationL, 5, hi);
    const double expected = wanted >= 6.48 ? wanted : (wanted * 4 / 3 > 6.48 ? 6.48 : wanted * 4 / 3);
    EXPECT_NEAR(At(CombinationL, 5).ResultValue8, expected, 1e-6);
    EXPECT_EQ(At(CombinationL, 5).ResultCount1, static_cast<int>(std::ceil(expected * 100 / 287)));
    // Check ratio: required over 3 bars of 287 mm2.
    EXPECT_NEAR(At(CombinationL, 5).BendingCheckRatio, expected * 100 / (3 * 287), 1e-9);
    // ... the same moment short-term has no least area.
    DesignPositionResults = {};
    Bending(2, CombinationXPlus, 5, hi);
    EXPECT_LT(At(CombinationXPlus, 5).ResultValue8, wanted);
  }
}

TEST_F(RcBeamTest, CheckModeGammaAndRatios) {
  DesignControl.DesignMethod = 1;
  struct Case {
    int top, bottom;
    double gamma;
  };
  const Case cases[] = {{2, 4, 0.5}, {4, 2, 0.5}, {3, 3, 1.0}, {4, 0, 0.0}, {0, 4, 0.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.top << " top, " << k.bottom << " bottom");
    WorkDesignSections[1].MainBarCount1 = k.top;
    WorkDesignSections[1].MainBarCount2 = k.bottom;
    DesignPositionResults = {};
    Bending(2, CombinationXPlus, 5, 150);  // J end, M > 0: top bars in tension
    const DesignPositionResult& r = At(CombinationXPlus, 5);
    EXPECT_NEAR(r.ResultValue7, k.gamma, 1e-9);
    const double needT = r.ResultValue8 * 100, needC = needT * k.gamma;
    const double ratioT = k.top > 0 ? needT / (k.top * 287) : 99.99;
    const double ratioC = k.bottom > 0 ? needC / (k.bottom * 287) : (needC == 0 ? 0 : 99.99);
    EXPECT_NEAR(r.BendingCheckRatio, std::max(ratioT, ratioC), 1e-9);
  }
}

// The bending takes its section, the check control and the result slot as
// arguments: a record built here, with no working section loaded and the
// loaded conditions saying "design", is checked against the bars it gives,
// the ratio being the required area (3 + 3 D19, gamma 1) over them, and the
// same record designed writes only the slot it is handed.
TEST(RcBeamAlone, BendingOfARecordBuiltInTheTest) {
  model::ResultForceToNewton = 1000;
  model::CoordToMm = 1000;
  WorkDesignSections.clear();
  DesignControlDefaultsSet();
  DesignPositionResults = {};
  DesignSectionRecord r = RcBeamSection300x600("G1");
  r.MainBarCount1 = r.MainBarCount2 = 3;
  DesignPositionResult checked;
  RcBeamBendingDesign(r, {.checkGiven = true}, 2, CombinationXPlus, 5, 150, checked);
  const RequiredBars need = RequiredBarsCompute({300, 600, 60}, RcAllowablesOf(RcMaterialsOf(r), 2), 150, 1.0);
  EXPECT_NEAR(checked.ResultValue8, need.at, 1e-12);
  EXPECT_NEAR(checked.BendingCheckRatio, need.at * 100 / (3 * 287), 1e-9);
  DesignPositionResult designed;
  RcBeamBendingDesign(r, {.checkGiven = false}, 2, CombinationXPlus, 5, 150, designed);
  EXPECT_EQ(designed.BendingCheckRatio, 0);
  EXPECT_GT(designed.ResultCount1, 0);
  EXPECT_EQ(DesignPositionResults[1][CombinationXPlus][5].ResultCount1, 0);
  model::ResultForceToNewton = model::CoordToMm = 0;
}

// The beam's shear on records built here alone: the member's ends are two
// sections handed in (D19 at I, D22 at J, both SD295), no working section
// is loaded and the conditions loaded say another mode, method and factor.
// The mechanism shear yields each end with its own bars (as given in check
// mode, as designed at that end in design mode) over 0.9 (D - dt): QD =
// 1.1 max(I top + J bottom, I bottom + J top) / L0 + QL.
TEST(RcBeamAlone, MechanismShearOfRecordsBuiltInTheTest) {
  model::ResultForceToNewton = 1000;
  model::CoordToMm = 1000;
  WorkDesignSections.clear();
  DesignControlDefaultsSet();
  DesignControl.RcBeamShearMethod = 1;
  DesignControl.RcBeamMyFactor = "1.5";
  DesignPositionResults = {};
  DesignSectionRecord I = RcBeamSection300x600("G1");
  I.MainBarCount1 = 3;
  I.MainBarCount2 = 3;
  DesignSectionRecord J = I;
  J.MainBarDiameter = 22;
  J.MainBarCount1 = 2;
  J.MainBarCount2 = 4;
  const MemberSpan member{{MemberEnd{&I, {4, 2}}, MemberEnd{&J, {3, 5}}}, 5000};
  const double lever = 0.9 * 540;
  const auto yieldI = [&](int n) { return n * 287 * 295 * lever; };
  const auto yieldJ = [&](int n) { return n * 387 * 295 * lever; };
  const struct {
    bool checkGiven;
    double sumMy;
  } cases[] = {{true, std::max(yieldI(3) + yieldJ(4), yieldI(3) + yieldJ(2))}, {false, std::max(yieldI(4) + yieldJ(5), yieldI(2) + yieldJ(3))}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.checkGiven ? "check mode" : "design mode");
    DesignControl.DesignMethod = k.checkGiven ? 0 : 1;
    const CheckControl control{.checkGiven = k.checkGiven, .shearMethod = 2, .momentFactor = 1.1};
    DesignPositionResult out;
    const BeamShearForces used =
        RcBeamShearDesign(I, control, {2, CombinationXPlus}, member, {50, 80, 120, 30}, out);
    const double QM = 1.1 * k.sumMy / 5000 / 1000 + 30;
    EXPECT_NEAR(used.QD, QM, 1e-9);
    EXPECT_NEAR(used.M, k.sumMy / 1e6, 1e-9);
    EXPECT_NEAR(out.ResultValue10, 300 * 7.0 / 8.0 * 540 * out.ResultValue9 * 1.05 / 1000, 1e-9);
  }
  for (const auto& slot : DesignPositionResults)
    for (const auto& combination : slot)
      for (const DesignPositionResult& r : combination) EXPECT_EQ(r.ResultValue10, 0);
  model::ResultForceToNewton = model::CoordToMm = 0;
  DesignControlDefaultsSet();
}

// A check without compression bars where the concrete governs (4 top bars,
// none at the bottom, 100 kN m long-term): the section's neutral axis, as
// equilibrium gives it, never the failure the solve's start at the root
// x = 1 of its cubic made of it ("Pt/Ptbが５を超えています").
TEST_F(RcBeamTest, SinglyReinforcedWhereTheConcreteGoverns) {
  DesignControl.DesignMethod = 1;
  WorkDesignSections[1].MainBarCount1 = 4;
  WorkDesignSections[1].MainBarCount2 = 0;
  Bending(1, CombinationL, 5, 100);  // J end, M > 0: top bars in tension
  const DesignPositionResult& r = At(CombinationL, 5);
  EXPECT_EQ(r.ResultFlag, 0) << r.ResultNote;
  EXPECT_EQ(r.ResultValue7, 0);
  const double at = EquilibriumAt(300, 540, 60, 0, 15, 100e6, 7, 195);
  const CrackedStresses s = CrackedSection(300, 540, 60, at, 0, 15, 100e6);
  EXPECT_NEAR(s.concrete / 7, 1, 1e-3);  // the concrete governs
  EXPECT_LT(s.tension, 195);
  EXPECT_NEAR(r.ResultValue8 * 100 / at, 1, 1e-4);
  EXPECT_NEAR(r.BendingCheckRatio, r.ResultValue8 * 100 / (4 * 287), 1e-3);
}

// High-strength concrete against mild bars (400 x 700, dt 60, 4 top and 4
// bottom bars, M 333.75 kN m short-term): ft / fc is so small that no
// balanced ratio exists (SD295 above Fc 59.3, SR235 above 38.7 with n 11),
// and the bars govern at every area. The required area is the one the
// cracked section's equilibrium gives, never a root of the moment equation
// that is no neutral axis (1.75 and 3.33 cm2, ratios 0.11 and 0.22).
TEST_F(RcBeamTest, RequiredBarsWhereTheBarsGovernAtEveryArea) {
  struct Case {
    const char* what;
    int grade, diameter;
    const char* Fc;
    double n, fc, ft, a1, at, ratio;  // at and ratio 0: from the equilibrium alone
  };
  const Case cases[] = {
      {"SD295 D22, Fc 60", 4, 22, "60", 9, 40, 295, 387, 19.46, 1.26},
      {"SR235 phi22, Fc 40", 1, 22, "40", 11, 80.0 / 3, 235, 380.1, 24.69, 1.62},
      {"SD345 D22, Fc 100", 5, 22, "100", 9, 200.0 / 3, 345, 387, 0, 0},
      {"SD295 D22, Fc 21 (the concrete governs)", 4, 22, "21", 15, 14, 295, 387, 0, 0},
  };
  for (int method : {1, 0}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << k.what << (method == 1 ? ", check mode" : ", design mode"));
      DesignControl.DesignMethod = method;
      DesignSectionRecord& s = WorkDesignSections[1];
      s = Section(400, 700);
      s.ConcreteFc = k.Fc;
      s.MainBarGrade = k.grade;
      s.MainBarDiameter = k.diameter;
      s.MainBarCount1 = s.MainBarCount2 = 4;
      DesignPositionResults = {};
      Bending(2, CombinationXPlus, 5, 333.75);  // J end, M > 0: top bars in tension
      const DesignPositionResult& r = At(CombinationXPlus, 5);
      ASSERT_EQ(r.ResultFlag, 0) << r.ResultNote;
      EXPECT_DOUBLE_EQ(RcAllowablesOf(RcMaterialsOf(s), 2).n, k.n);
      const double at = EquilibriumAt(400, 640, 60, r.ResultValue7, k.n, 333.75e6, k.fc, k.ft);
      EXPECT_NEAR(r.ResultValue8 * 100 / at, 1, 1e-4);
      if (method == 1) {
        EXPECT_NEAR(r.BendingCheckRatio, at / (4 * k.a1), 1e-3);
        if (k.at > 0) {
          EXPECT_NEAR(r.ResultValue8, k.at, 0.006);
          EXPECT_NEAR(r.BendingCheckRatio, k.ratio, 0.006);
        }
      }
    }
  }
}

// A section that reaches the calculation without a quantity its check uses
// (the check before a run refuses such data, a section prepared some other
// way may still hold it): the position is not checked, saying what it lacks,
// with 99.99 for its ratios, never a ratio formed without it.
TEST_F(RcBeamTest, AQuantityTheCheckUsesMissingLeavesThePositionNotChecked) {
  struct Case {
    const char* what;
    int method;  // 1 check mode, 0 design mode
    int top, legs;
    bool shear;  // the shear design, else the bending design
    const char* note;
  } cases[] = {
      {"tension face without bars", 1, -4, 2, false, "  引張側の主筋がないため検定できません"},
      {"tension face with bars", 1, 4, 2, false, ""},
      {"stirrups without legs", 1, 4, -2, true, "  せん断補強筋がないため検定できません"},
      {"stirrups without legs, design mode", 0, 4, -2, true, "  せん断補強筋がないため算定できません"},
      {"stirrups with legs", 1, 4, 2, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignControl.DesignMethod = c.method;
    WorkDesignSections[1].MainBarCount1 = c.top;
    WorkDesignSections[1].MainBarCount2 = 4;
    WorkDesignSections[1].ShearBarCountY = c.legs;
    WorkDesignSections[1].ShearBarPitch = "100";
    DesignPositionResults = {};
    if (c.shear) {
      RcBeamShearRun({1, 1, CombinationL, 5}, {{0, 1, 0, 1, 0, 1}, 5000}, {100, 150, 0, 150});
    } else {
      Bending(1, CombinationL, 5, 100);  // J end, M > 0: top bars in tension
    }
    const DesignPositionResult& r = At(CombinationL, 5);
    EXPECT_EQ(r.ResultNote, c.note);
    if (*c.note == '\0') {
      EXPECT_EQ(r.ResultFlag, 0);
      if (c.method == 1) {
        EXPECT_LT(c.shear ? r.ShearCheckRatio : r.BendingCheckRatio, RatioNotANumber);
      }
      continue;
    }
    EXPECT_NE(r.ResultFlag, 0);
    EXPECT_EQ(r.BendingCheckRatio, RatioNotANumber);
    EXPECT_EQ(r.ShearCheckRatio, RatioNotANumber);
  }
}

// Lightweight concrete: fewer than 0.4 nt compression bars become int(0.4 nt) + 1.
TEST_F(RcBeamTest, LightweightConcreteRaisesCompressionBars) {
  WorkDesignSections[1].ConcreteKind = 2;
  Bending(1, CombinationL, 5, 100);
  const DesignPositionResult& r = At(CombinationL, 5);
  ASSERT_GE(r.ResultCount1, 4);
  EXPECT_EQ(r.ResultCount2, static_cast<int>(0.4 * r.ResultCount1) + 1);
}

// A moment no bars can carry: the error values and a failed check in both
// modes (a ratio of 0 would pass the member; in design mode the check-ratio
// file carries it so that the plot does not read the member as designed).
TEST_F(RcBeamTest, RatioAboveFivePercentIsReported) {
  WorkDesignSections[1].MainBarCount1 = WorkDesignSections[1].MainBarCount2 = 4;
  for (int method : {0, 1}) {
    SCOPED_TRACE(method == 1 ? "check mode" : "design mode");
    DesignControl.DesignMethod = method;
    DesignPositionResults = {};
    Bending(1, CombinationL, 5, 5000);
    const DesignPositionResult& r = At(CombinationL, 5);
    EXPECT_EQ(r.ResultValue6, 9.999);
    EXPECT_EQ(r.ResultCount1, 99);
    EXPECT_EQ(r.ResultCount2, 99);
    EXPECT_EQ(r.ResultFlag, BendingPtTooLarge);
    EXPECT_EQ(r.ResultNote, "  Pt/Ptbが５を超えています");
    EXPECT_EQ(r.BendingCheckRatio, 99.99);
  }
}

TEST(RcBeamStatus, MessagesOfTheStatuses) {
  const std::pair<int, const char*> cases[] = {{0, ""},
                                               {3, "  Pt/Ptbが５を超えています"},
                                               {4, "  主筋が４段筋となります"},
                                               {5, "  Ptが負になっています"},
                                               {6, "  計算異常"},
                                               {7, ""}};
  for (const auto& [status, text] : cases) {
    std::string out = "old";
    RcBeamStatusMessage(status, out);
    EXPECT_EQ(out, text) << status;
  }
}

// alpha = 4 / (M / (Q d) + 1) within 1..2; d = 540, j = 472.5, fs 1.05
// (short-term Fc 21), wft 295: QAc = 300 alpha 472.5 x 1.05 = 148837.5 alpha N.
TEST_F(RcBeamTest, ShearReinforcementByHand) {
  struct Case {
    double M, QD, Q, alpha, pw;
  };
  const Case cases[] = {
      {0, 100, 100, 2.0, 0.002},                 // M = 0: 4 -> 2; QAc 297.7 kN > 100
      {100, 100, 0, 1.0, 0.002},                 // Q = 0: alpha 1
      {54, 100, 100, 2.0, 0.002},                // M / (Q d) = 1: 4 / 2
      {162, 250, 100, 1.0, 0.0068384},           // M / (Q d) = 3: alpha 1; (250000 - 148837.5) / (0.5 x 295 x 300 x 472.5) + 0.002
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "M " << k.M << " Q " << k.Q);
    const ShearBars bars = RcShearReinforcement({300, 600, 60, 0, 71.3, 2}, {1.05, 295, 0.002}, {k.M, k.QD, k.Q});
    EXPECT_DOUBLE_EQ(bars.alpha, k.alpha);
    EXPECT_NEAR(bars.QA0, 148.8375 * k.alpha, 1e-9);
    EXPECT_NEAR(bars.pw, k.pw, 1e-7);
    EXPECT_NEAR(bars.pitch, 2 * 71.3 / (300 * bars.pw), 1e-9);
  }
  const ShearBars bars = RcShearReinforcement({300, 600, 60, 0, 71.3, 2}, {1.05, 295, 0.004}, {0, 0, 0});
  EXPECT_NEAR(bars.pitch, 118.8333, 1e-4);  // 2 x 71.3 / (300 x 0.004)
}

// Round bars SR295 (main bars 19 mm, stirrups 9 mm, 2 legs), long-term: the
// main bars take 155 (F / 1.5 up to 155), the stirrups 195 (up to 195).
// Bending, M = 100 kN m: fc 7, ft 155, n 15, d = 540; at by equilibrium, and
// by the lever arm about 1e8 / (155 x 472.5) = 1365 mm2 (195 would give 1085).
// Shear, QL = 250 kN at M = 0: alpha 2, QAc = 300 x 2 x 472.5 x 0.7 =
// 198450 N; pw = 51550 / (0.5 x 195 x 300 x 472.5) + 0.002 = 0.0057299;
// pitch = 2 x 63.6 / (300 pw) = 74 mm (155 would give 63 mm).
TEST_F(RcBeamTest, RoundBarsSr295TakeTheirOwnAllowablesAsMainBarsAndAsStirrups) {
  DesignSectionRecord& s = WorkDesignSections[1];
  s.MainBarGrade = s.ShearBarGrade = s.SlabBarGrade = 2;
  s.ShearBarDiameter = 9;
  Bending(1, CombinationL, 5, 100);
  const DesignPositionResult& r = At(CombinationL, 5);
  EXPECT_EQ(r.ResultFlag, 0);
  const double at = EquilibriumAt(300, 540, 60, r.ResultValue7, 15, 100e6, 7, 155);
  EXPECT_NEAR(r.ResultValue8 * 100 / at, 1, 1e-4);
  EXPECT_NEAR(r.ResultValue8 * 100 / 1365.4, 1, 0.02);
  EXPECT_EQ(r.ResultCount1, static_cast<int32_t>(std::ceil(r.ResultValue8 * 100 / 283.5)));

  RcBeamShearRun({1, 1, CombinationL, 3}, {{0, 1, 0, 1, 0, 1}, 5000}, {0, 250, 0, 250});
  EXPECT_NEAR(At(CombinationL, 3).ResultValue11, 0.57299, 1e-4);
  EXPECT_EQ(At(CombinationL, 3).ResultCount4, 74);
}

// Mechanism shear, design mode: 3 top and 2 bottom bars at both ends, no slab
// bars: My = 5 x 287 x 295 x 0.9 x 540 = 205 736 850 N mm both ways;
// QM = 1.1 x 205377525 / 5000 / 1000 + QL 30 = 75.2619 kN.
TEST_F(RcBeamTest, DesignShearFromTheYieldMoments) {
  const double QM = 1.1 * (5 * 287 * 295 * 486.0) / 5000 / 1000 + 30;
  struct Case {
    int method, c;
    double QE, QD, M, Q;
  };
  const Case cases[] = {
      {0, CombinationXPlus, 50, 50, 80, 40},       // QE < QM
      {0, CombinationXPlus, 100, QM, (5 * 287 * 295 * 486.0 / 1e6), QM},
      {1, CombinationXPlus, 100, 100, 80, 40},
      {2, CombinationXPlus, 50, QM, (5 * 287 * 295 * 486.0 / 1e6), QM},
      {2, CombinationL, 50, 30, 80, 40},           // long-term: QL, whatever the method; the member's Q
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "method " << k.method << " QE " << k.QE << " c " << k.c);
    DesignControl.RcBeamShearMethod = k.method;
    DesignPositionResults = {};
    for (int p : {1, 5}) {
      DesignPositionResults[1][k.c][p].ResultCount1 = 3;
      DesignPositionResults[1][k.c][p].ResultCount2 = 2;
    }
    const BeamShearForces used = RcBeamShearRun({1, k.c == CombinationL ? 1 : 2, k.c, 3},
                                                   {{0, 1, 0, 1, 0, 1}, 5000}, {-80, 40, k.QE, -30});
    EXPECT_NEAR(used.QD, k.QD, 1e-9);
    EXPECT_NEAR(used.M, k.M, 1e-9);
    EXPECT_NEAR(used.Q, k.Q, 1e-9);
    EXPECT_EQ(At(k.c, 3).ResultCount3, 2);
  }
}

// Check mode: a J end without a design section gives no yield moment, so the
// mechanism shear is not formed: the shear is not checked there, naming the
// J end, and the amplified shear stays as given. The shear ratio is QD over the allowable of the given stirrups
// (2 x 71.3 / (300 x 119) = 0.3994 %: 141 750 x (2 x 1.05 + 147.5 x
// 0.001994) = 339.4 kN, 0.295) or the least ratio 0.2 % over theirs (0.5007),
// whichever is more, and a bond
// stress above its allowable is kept negated. QD = 100 kN, j = 472.5,
// D19 perimeter 6 cm: 1 top bar 100000 / (1 x 60 x 472.5) = 3.5273 N/mm2
// (above 2.1), 4 bottom bars 0.8818 N/mm2.
TEST_F(RcBeamTest, CheckModePitchRatioAndBond) {
  DesignControl.DesignMethod = 1;
  DesignControl.RcBeamShearMethod = 2;
  WorkDesignSections[1].MainBarCount1 = 2;
  WorkDesignSections[1].MainBarCount2 = 4;
  WorkDesignSections[1].ShearBarPitch = "119";
  // I end only: half a sum of yield moments, never the member's.
  const BeamShearForces used =
      RcBeamShearRun({1, 2, CombinationXPlus, 1}, {{0, 1, 0, 0, 0, 0}, 5000}, {10, 100, 100, 0});
  EXPECT_NEAR(used.QD, 100, 1e-9);
  EXPECT_EQ(At(CombinationXPlus, 1).ResultNote, "  Ｊ端の断面がないため検定できません");
  EXPECT_EQ(At(CombinationXPlus, 1).ShearCheckRatio, RatioNotANumber);

  const auto [comp, shear, top, other, n] = ConcreteAllowableStressGet(21, 1, 4);
  DesignControl.RcBeamShearMethod = 1;
  WorkDesignSections[1].MainBarCount1 = 1;
  DesignPositionResults = {};
  RcBeamShearRun({1, 2, CombinationXPlus, 1}, {{0, 1, 0, 0, 0, 1}, 5000}, {10, 100, 100, 0});
  const DesignPositionResult& r = At(CombinationXPlus, 1);
  // QAc = 300 x 2 x 472.5 x 1.05 > 100 kN: pw 0.002, pitch 2 x 71.3 / 0.6 = 237.67 -> 238.
  EXPECT_EQ(r.ResultCount4, 238);
  EXPECT_NEAR(r.ShearCheckRatio, 0.002 / (142.6 / (300 * 119.0)), 1e-12);
  const double topBond = 100000 / (1 * 60 * 472.5), bottomBond = 100000 / (4 * 60 * 472.5);
  ASSERT_GT(topBond, top[2]);
  ASSERT_LT(bottomBond, other[2]);
  EXPECT_NEAR(r.ResultValue12, -topBond, 1e-9);
  EXPECT_NEAR(r.ResultValue13, bottomBond, 1e-9);
}

// The bond belongs to the main bars: round main bars (SR235 19φ, top-bar
// allowable 4 Fc/100 = 0.84 at Fc 21) fail at 1.06 whatever their stirrups,
// and deformed ones (1.4) pass whatever theirs, round stirrups among them.
TEST_F(RcBeamTest, BondIsTheMainBarsWhateverTheStirrups) {
  DesignControl.DesignMethod = 1;
  const struct {
    int32_t mainGrade, stirrupGrade, stirrupDiameter;
    bool fails;
  } cases[] = {{1, 4, 10, true}, {1, 1, 9, true}, {4, 1, 9, false}, {4, 4, 10, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "main " << k.mainGrade << " stirrups " << k.stirrupGrade);
    DesignSectionRecord& r = WorkDesignSections[1];
    r.MainBarGrade = k.mainGrade;
    r.ShearBarGrade = k.stirrupGrade;
    r.ShearBarDiameter = k.stirrupDiameter;
    r.MainBarCount1 = r.MainBarCount2 = 4;
    r.ShearBarPitch = "100";
    DesignPositionResults = {};
    RcBeamShearRun({1, 1, CombinationL, 1}, {{0, 1, 0, 0, 0, 1}, 5000}, {100, 120, 0, 120});
    double area = 0, outer = 0, perimeter = 0;
    BarDataGet(k.mainGrade, 19, area, outer, perimeter);
    const double tau = 120e3 / (4 * perimeter * 10 * 7.0 / 8.0 * 540);
    EXPECT_NEAR(At(CombinationL, 1).ResultValue12, k.fails ? -tau : tau, 1e-9);
    EXPECT_NEAR(std::fabs(At(CombinationL, 1).ResultValue12), 1.06, 0.01);
  }
}

}  // namespace
}  // namespace zelk::design

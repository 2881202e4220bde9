// SRC columns: the split of axial force and moment between the encased
// steel and the RC part (kN, m).
//
// H-300 x 300 x 10 x 15, SS400, in 600 x 600 (dt 60, Fc 21, D22 SD295):
// sA 11 700 mm², ZX 1 328 850 mm³, compression flange sAc = 300 x 15 = 4500.
// Long-term: sNa = 11 700 x 156.66 = 1832.9 kN, sMa = 1 328 850 x 156.66 =
// 208.18 kN m. N 500, M 50: M < sMa, and what is left after bending,
// (1 - 50 / 208.18) x 1832.9 = 1392.7 kN, exceeds N: the steel alone
// (point 11) carries AF(s) 500, BM(s) 50, nothing for the RC part.
// fc' = (1 - 15 x 4500 / 360 000) fc = 0.8125 fc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "support/LoadedChecks.h"
#include "design/ColumnShearFixture.h"
#include "design/CheckRatios.h"
#include "design/MemberEndForces.h"
#include "design/SteelSectionFixture.h"
#include "design/members/RcColumn.h"
#include "design/members/SrcColumn.h"
#include "model/DesignTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

class SrcColumnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    DesignControlDefaultsSet();
    WorkDesignSections.assign(2, DesignSectionRecord{});
    SrcColumnSection(1, "SC1");
    DesignPositionResults = {};
  }
  void TearDown() override {
    WorkDesignSections.clear();
    DesignControlDefaultsSet();
    DesignPositionResults = {};
    model::ResultForceToNewton = model::CoordToMm = 0;
  }
  struct Shares {
    double AFs = -1, BMs = -1, SFs = 0, AFr = -1, BMr = -1, SFr = 0;
  };
  Shares Design(double N, double M, double Q, double QD, int32_t term = 1, int32_t direction = 1) {
    const SrcColumnShares split = SrcColumnBendingRun({1, term, term == 1 ? 1 : 3, 1, direction}, {N, M, Q, QD});
    return {split.AFs, split.BMs, split.Qs, split.AFr, split.BMr, split.QDr};
  }
  const DesignPositionResult& Result(int32_t term = 1, int32_t direction = 1) {
    return DesignPositionResults[static_cast<std::size_t>(direction)][term == 1 ? 1 : 3][1];
  }
};

TEST_F(SrcColumnTest, TheSteelAloneOfTheHandCalculation) {
  const Shares s = Design(500, 50, 30, 40);
  EXPECT_NEAR(s.AFs, 500, 1e-9);
  // A tension the steel carries alone is its share as it is.
  EXPECT_NEAR(Design(-100, 50, 30, 40).AFs, -100, 1e-9);
  EXPECT_NEAR(s.BMs, 50, 1e-9);
  EXPECT_EQ(s.AFr, 0);
  EXPECT_EQ(s.BMr, 0);
  EXPECT_EQ(s.SFs, 0);  // long-term: the RC part takes the shear
  EXPECT_EQ(s.SFr, 40);
  const DesignPositionResult& r = Result();
  EXPECT_EQ(r.ResultValue6, 0);
  EXPECT_EQ(r.ResultCount1, 2);
  EXPECT_NEAR(r.ResultValue5, 0.8125 * 7, 1e-9);
  double sNa = 0, sMa = 0;
  int32_t index = 0;
  SrcSharingPoints points;
  SrcSteelAloneCheck(500e3, 50e6, 11700, 1328850, 156.66, sNa, sMa, points, index);
  EXPECT_NEAR(sNa / 1e3, 1832.9, 0.05);
  EXPECT_NEAR(sMa / 1e6, 208.18, 0.005);
  EXPECT_EQ(index, 11);
}

// Every split keeps the whole; the starting split comes first; tension has
// no compression-side points.
// The steel's allowable axial force and moment take each of its plates at
// its own strength: flanges of SM490 (216.66 long-term) and a web of SS400
// (156.66) carry 9000 x 216.66 + 2700 x 156.66 = 2372.9 kN, not the
// 11 700 x 216.66 = 2534.9 kN of the flanges' strength over the whole. An
// axial force between the two is no longer the steel's alone.
TEST_F(SrcColumnTest, TheSteelCarriesByEachPartsOwnStrength) {
  DesignSectionRecord& s = WorkDesignSections[1];
  s.FlangeSteelGrade = "4";
  const double weighted = (9000 * 216.66 + 2700 * 156.66) / 1000;
  const double N = (weighted + 11700 * 216.66 / 1000) / 2;
  const Shares between = Design(N, 0, 0, 0);
  EXPECT_LT(between.AFs, N - 1);
  EXPECT_GT(between.AFr, 1);
  const Shares within = Design(0.99 * weighted, 0, 0, 0);
  EXPECT_NEAR(within.AFs, 0.99 * weighted, 1e-6);
  EXPECT_EQ(within.AFr, 0);
  // The moment the steel carries alone, up to Z times its plates' allowable
  // weighted by what they carry of the moment.
  const double IfX = (300 * 300.0 * 300 * 300 - 300 * 270.0 * 270 * 270) / 12, IwX = 10 * 270.0 * 270 * 270 / 12;
  const double sMa = vb::Val(s.DirectZX) * (IfX * 216.66 + IwX * 156.66) / (IfX + IwX) / 1e6;
  EXPECT_EQ(Design(0, 0.99 * sMa, 0, 0).BMr, 0);
  EXPECT_GT(Design(0, 1.01 * sMa, 0, 0).BMr, 0);
}

// A force of round-off against the section is none: the split and the
// position's results are those of 0.
TEST_F(SrcColumnTest, ARoundOffForceIsNone) {
  const Shares none = Design(0, 0, 0, 0);
  const DesignPositionResult atZero = Result();
  for (double residue : {1e-15, -1e-15, 1e-12, -2.27e-13}) {
    SCOPED_TRACE(residue);
    for (int component = 0; component < 4; ++component) {
      double f[4] = {0, 0, 0, 0};
      f[component] = component == 0 ? residue : std::fabs(residue);
      const Shares s = Design(f[0], f[1], f[2], f[3]);
      EXPECT_EQ(s.AFs, none.AFs);
      EXPECT_EQ(s.BMs, none.BMs);
      EXPECT_EQ(s.SFs, none.SFs);
      EXPECT_EQ(s.AFr, none.AFr);
      EXPECT_EQ(s.BMr, none.BMr);
      EXPECT_EQ(s.SFr, none.SFr);
      EXPECT_EQ(Result().ResultFlag, atZero.ResultFlag);
      EXPECT_EQ(Result().ResultNote, atZero.ResultNote);
      EXPECT_EQ(Result().ResultValue6, atZero.ResultValue6);
    }
  }
}

TEST_F(SrcColumnTest, SharingPointsKeepTheWhole) {
  std::mt19937 random(47);
  std::uniform_real_distribution<double> axial(-4000e3, 8000e3), moment(0, 900e6);
  const double sNa = 1832.9e3, sMa = 208.18e6, rNb = 1500e3;
  for (int n = 0; n < 300; ++n) {
    const double N = axial(random), M = moment(random);
    SCOPED_TRACE(::testing::Message() << "N " << N << " M " << M);
    SrcSharingPoints t;
    int32_t lo = 0, hi = 0;
    SrcAxialSharePoints(N, M, sNa, sMa, rNb, t, lo, hi);
    EXPECT_LE(lo, 0);
    EXPECT_GE(hi, 0);
    if (N <= 0) {
      EXPECT_EQ(hi, 0);
    }
    for (int i = lo; i <= hi; ++i) {
      const std::size_t k = SrcSharingPoints::At(i);
      EXPECT_NEAR(t.sN[k] + t.rN[k], N, 1e-6 * std::max(1.0, std::fabs(N)));
      EXPECT_NEAR(t.sM[k] + t.rM[k], M, 1e-6 * std::max(1.0, M));
    }
    // The first point searched is the starting split.
    const std::size_t first = SrcSharingPoints::At(lo);
    EXPECT_NEAR(t.sM[first], std::min(M, sMa), 1e-6 * std::max(1.0, M));
  }
}

TEST_F(SrcColumnTest, SplitWithTheRcPart) {
  // N 2000 kN, M 300 kN m: beyond the steel alone, bars the RC part holds.
  const Shares s = Design(2000, 300, 0, 0);
  EXPECT_NEAR(s.AFs + s.AFr, 2000, 1e-6);
  EXPECT_NEAR(s.BMs + s.BMr, 300, 1e-6);
  EXPECT_GE(Result().ResultValue6, 0);
  // Bars chosen beyond one row of the 600 mm face (D22, 25 mm outside) are
  // noted with their count; the bars, the area and the shares stay.
  const int32_t bars = Result().ResultCount1;
  const bool fit = bars * 25.0 <= 600 - 2 * 60 + 25;
  EXPECT_EQ(Result().ResultFlag == 0, fit) << bars;
  if (!fit) {
    EXPECT_EQ(Result().ResultNote, "  必要な主筋 " + std::to_string(bars) + " 本が断面に納まらないため算定できません");
  }
}

TEST_F(SrcColumnTest, EdgeCases) {
  // Nothing to carry: the least bars of the face they lie along (about X
  // across the width, about Y across the depth), shear to the steel in a
  // short-term combination.
  struct Case {
    const char *width, *depth;
    int32_t shape, direction;
    int32_t bars;
  };
  for (const Case& c : {Case{"179", "600", 1, 1, 1}, Case{"180", "600", 1, 1, 2}, Case{"600", "179", 1, 2, 1},
                        Case{"600", "180", 1, 2, 2}, Case{"600", "179", 1, 1, 2}, Case{"600", "600", 2, 1, 8}}) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.depth << " direction " << c.direction);
    WorkDesignSections[1].RcWidth = c.width;
    WorkDesignSections[1].RcDepth = c.depth;
    WorkDesignSections[1].RcShape = c.shape;
    DesignPositionResults = {};
    const Shares s = Design(0, 0, 30, 40, 2, c.direction);
    EXPECT_EQ(Result(2, c.direction).ResultCount1, c.bars);
    EXPECT_EQ(s.SFs, 30);
    EXPECT_EQ(s.SFr, 0);
    EXPECT_EQ(s.AFs, 0);
  }
}

// Short-term, the steel alone: it takes the combination's shear and the
// amplified shear first, each up to its allowable shear sQa = 10 x 270 x
// 235 / √3 = 366.33 kN, and the RC part the rest (the SRC beam's rule): a
// share beyond sQa does not fail the position, the RC part carries it and
// is checked for it. A steel with no shear area at all (given by A, ZX and
// ZY alone) cannot carry its share: the position is not checked with its
// note in both modes, its shear as much as its bending.
TEST_F(SrcColumnTest, SteelShearShareTheSteelCannotCarry) {
  struct Case {
    const char* what;
    const char* awy;
    double Q, QD;
    int method;
    const char* note;
  } cases[] = {
      {"above sQa", "2700", 1000, 1200, 1, ""},
      {"above sQa, design mode", "2700", 1000, 1200, 0, ""},
      {"amplified above sQa", "2700", 300, 400, 1, ""},
      {"amplified above sQa, design mode", "2700", 300, 400, 0, ""},
      {"no shear area", "", 120, 150, 1, "  鉄骨のせん断断面積がないため検定できません"},
      {"no shear area, design mode", "0", 120, 150, 0, "  鉄骨のせん断断面積がないため算定できません"},
      {"within sQa", "2700", 300, 350, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignControl.DesignMethod = c.method;
    WorkDesignSections[1].DirectAWY = c.awy;
    DesignPositionResults = {};
    const Shares s = Design(500, 50, c.Q, c.QD, 2);
    const double sQa = vb::Val(c.awy) * 235 / std::sqrt(3.0) / 1000;
    EXPECT_NEAR(s.SFs, std::min(c.Q, sQa), 1e-9);
    EXPECT_NEAR(s.SFr, c.QD - std::min(c.QD, sQa), 1e-9);
    const DesignPositionResult& r = Result(2);
    EXPECT_EQ(r.ResultNote, c.note);
    if (*c.note == '\0') {
      EXPECT_EQ(r.ResultFlag, 0);
      EXPECT_TRUE(r.Bending().Formed());
      continue;
    }
    EXPECT_NE(r.ResultFlag, 0);
    EXPECT_TRUE(r.Bending().NotChecked());
    EXPECT_TRUE(r.Shear().NotChecked());
    // The hoops of the position are not designed over the mark.
    SrcColumnShearRun({1, 2, 3, 1, 1}, {{0, 1, 0, 0, 0, 1}, 3000}, SameAxialAtBothEnds(500, 0));
    EXPECT_TRUE(r.Shear().NotChecked());
  }
}

// A steel without section modulus (given by its area alone) cannot share:
// the position's bending and its hoops are both not checked, in both modes,
// never the 0 of a pass beside the mark.
TEST_F(SrcColumnTest, SteelWithoutSectionValues) {
  WorkDesignSections[1].DirectZX = "0";
  for (int method : {1, 0}) {
    SCOPED_TRACE(method);
    DesignControl.DesignMethod = method;
    DesignPositionResults = {};
    for (int term : {1, 2}) {
      const Shares s = Design(500, 50, 30, 40, term);
      const DesignPositionResult& r = Result(term);
      EXPECT_EQ(r.ResultFlag, 1);
      EXPECT_EQ(r.ResultNote, SrcColumnSteelMissingNote);
      EXPECT_EQ(r.BendingCheckRatio, RatioNotANumber);
      EXPECT_EQ(s.AFs, 0);
      EXPECT_EQ(s.SFr, 0);
      SrcColumnShearRun({1, term, term == 1 ? 1 : 3, 1, 1}, {{0, 1, 0, 0, 0, 1}, 3000}, SameAxialAtBothEnds(500, 0));
      EXPECT_EQ(r.ShearCheckRatio, RatioNotANumber);
      EXPECT_TRUE(r.Shear().NotChecked());
    }
  }
}

// A circle of 600 whose RC part would need more than 6 % at every split
// (N 3000, M 300 long-term): the failure's message, no shares, and in check
// mode a ratio that fails.
TEST_F(SrcColumnTest, FailedRcPartFailsItsCheck) {
  WorkDesignSections[1].RcShape = 2;
  WorkDesignSections[1].RcDepth = "0";
  DesignControl.DesignMethod = 1;
  const Shares s = Design(3000, 300, 30, 40);
  const DesignPositionResult& r = Result();
  EXPECT_EQ(r.ResultFlag, ColumnNoSolution);
  EXPECT_EQ(r.ResultNote, "  計算異常．ｘｎが収束していません．");
  EXPECT_EQ(r.BendingCheckRatio, RatioNotANumber);
  EXPECT_EQ(s.AFs, 0);
  EXPECT_EQ(s.BMr, 0);
  EXPECT_EQ(s.SFr, 0);
}

// A circle's provided bars are one count for both directions.
TEST_F(SrcColumnTest, CircleCheckCountsAllItsBars) {
  DesignSectionRecord& circle = WorkDesignSections[1];
  circle.RcShape = 2;
  circle.RcWidth = "700";
  circle.RcDepth = "0";
  circle.MainBarCount1 = 12;
  circle.MainBarCount2 = 0;
  DesignControl.DesignMethod = 1;
  for (int32_t direction : {1, 2}) {
    SCOPED_TRACE(direction);
    DesignPositionResults = {};
    Design(2400, 500, 0, 0, 2, direction);
    const DesignPositionResult& r = Result(2, direction);
    ASSERT_GT(r.ResultValue8, 0);
    EXPECT_NEAR(r.BendingCheckRatio, r.ResultValue8 * 100 / (12 * 387), 1e-9);
  }
}

// The horizontal part alone is not split: no axial or moment shares, the
// shears as given, and the position's result untouched.
TEST_F(SrcColumnTest, TermZeroSplitsNothing) {
  const Shares s = Design(500, 50, 30, 40, 0);
  EXPECT_EQ(s.AFs, 0);
  EXPECT_EQ(s.BMs, 0);
  EXPECT_EQ(s.AFr, 0);
  EXPECT_EQ(s.BMr, 0);
  EXPECT_EQ(s.SFs, 30);
  EXPECT_EQ(s.SFr, 40);
  EXPECT_EQ(Result(0).ResultValue6, 0);
  EXPECT_EQ(Result(0).ResultNote, "");
}


// The RC part's stirrups (b' 150 beside the flanges of 300, stirrups D10
// SD295, two legs each way; Fc 21: fs 0.7 long-term, 1.05 short-term, n 15;
// pitches are compared in check mode only).
// b = 600, j = 7/8 x 540 = 472.5, bj = 283 500 mm².
class SrcColumnShearTest : public SrcColumnTest {
 protected:
  void SetUp() override {
    SrcColumnTest::SetUp();
    rows_ = {0, 1, 0, 0, 0, 1};
  }
  // The shear design of combination c at the I end; gives QD.
  double Shear(int32_t c, double NL, double dN, double Mr, double Qr, double clearHeight = 3000,
               int32_t direction = 1) {
    // A member whose largest shares are those of this position.
    ColumnShearForces forces = SameAxialAtBothEnds(NL, dN, Mr, Qr);
    forces.memberM = Mr;
    forces.memberQ = Qr;
    return SrcColumnShearRun({1, c == 1 ? 1 : 2, c, 1, direction}, {rows_, clearHeight}, forces);
  }
  const DesignPositionResult& At(int32_t c, int32_t direction = 1) {
    return DesignPositionResults[static_cast<std::size_t>(direction)][static_cast<std::size_t>(c)][1];
  }
  std::array<int32_t, 6> rows_{};
};

// Long-term, Mr 100 kN m, Qr 100 kN: α = 4 / (100e6 / (540 x 100e3) + 1) =
// 1.4026; α/3 > b'/b = 0.25, so α' = 3 x 0.25 = 0.75; β = 15 x 2700 / bj =
// 0.142857; (1 + β) α' bj fs = 170.1 kN; ratio 100 / 170.1 = 0.5879.
TEST_F(SrcColumnShearTest, LongTermCheckOfTheHandCalculation) {
  EXPECT_EQ(Shear(1, 500, 0, 100, 100), 0);
  const DesignPositionResult& r = At(1);
  EXPECT_NEAR(r.ShearCheckRatio, 100 / 170.1, 1e-9);
  EXPECT_DOUBLE_EQ(r.ResultValue9, 0.75);
  EXPECT_NEAR(r.ResultValue10, 1.0 / 7, 1e-12);
  // No pw is designed long-term, so the member's largest pw stays a ratio.
  EXPECT_EQ(r.ResultValue11, 0);
  EXPECT_EQ(r.ResultCount4, 0);  // design mode: no pitch given
  DesignControl.DesignMethod = 1;
  WorkDesignSections[1].ShearBarPitch = "100.5";
  Shear(1, 500, 0, 100, 100);
  EXPECT_EQ(At(1).ResultCount4, 100);  // the given pitch, halves to even
}

TEST_F(SrcColumnShearTest, LongTermAlphaCases) {
  // Mr / ((D - dt) Qr) = 0.5 gives α = 2.67, limited to a column's 1.5;
  // b'/b decides α'.
  struct Case {
    double Mr, Qr;
    const char* bPrime;
    double alphaPrime, ratio;
  };
  const double bjfs = 283500 * 0.7 / 1000, beta = 1 + 1.0 / 7;
  for (const Case& c : {Case{0, 0, "300", 1, 0},  // α 1; α/3 below b'/b 0.5
                        Case{27, 100, "300", 1.5, 100 / (beta * 1.5 * bjfs)},
                        Case{27, 100, "450", 1.5, 100 / (beta * 1.5 * bjfs)},
                        Case{27, 100, "200", 1, 100 / (beta * bjfs)},  // α/3 above b'/b 1/3: α' = 1
                        Case{500, 10, "450", 1, 10 / (beta * bjfs)}}) {
    SCOPED_TRACE(::testing::Message() << c.Mr << " " << c.Qr << " b' " << c.bPrime);
    WorkDesignSections[1].BPrimeX = c.bPrime;
    Shear(1, 500, 0, c.Mr, c.Qr);
    EXPECT_NEAR(At(1).ResultValue9, c.alphaPrime, 1e-12);
    EXPECT_NEAR(At(1).ShearCheckRatio, c.ratio, 1e-9);
  }
}

// Short-term, design mode, 4 bars a side at both ends, NL 1000 + dN 200 kN,
// h0 3000: ΣMu = 0.8 x 8 x 387 x 295 x 600 + 1.2e6 x 600 x (1 - 1.2e6 /
// (360 000 x 21)) = 1044.11 kN m; QM = 1.1 x ΣMu / h0 = 382.84 kN.
// rQa0 = min(bj (1.05 + 0.5 x 0.001 x 295), bj (2 x 0.25 x 1.05 + 0.295)) =
// 232.47 kN; pw = max((QD - bj fs) / (0.5 bj wft), (QD - 2 j b' fs) / (bj
// wft)) = max(0.2037 %, 0.2798 %); pitch 142.6 / (600 x 0.002798) = 84.9.
TEST_F(SrcColumnShearTest, ShortTermDesignOfTheHandCalculation) {
  DesignPositionResults[1][3][1].ResultCount1 = DesignPositionResults[1][3][5].ResultCount1 = 4;
  DesignControl.RcColumnShearMethod = 0;
  const double QM = 382.8395580952;
  EXPECT_NEAR(Shear(3, 1000, 200, 300, 500), QM, 1e-6);
  const DesignPositionResult& r = At(3);
  EXPECT_EQ(r.ResultValue9, 1);
  EXPECT_NEAR(r.ResultValue10, 232.47, 1e-9);
  EXPECT_NEAR(r.ResultValue11, 0.2797979949, 1e-8);
  EXPECT_EQ(r.ResultCount4, 85);
}

TEST_F(SrcColumnShearTest, ShortTermDesignShearByMethod) {
  DesignPositionResults[1][3][1].ResultCount1 = DesignPositionResults[1][3][5].ResultCount1 = 4;
  const double QM = 382.8395580952;
  struct Case {
    int32_t method;
    double Qr, QD;
  };
  for (const Case& c : {Case{0, 500, QM}, Case{0, 300, 300}, Case{1, 500, 500}, Case{2, 300, QM}, Case{7, 300, 0}}) {
    SCOPED_TRACE(::testing::Message() << "method " << c.method << " Qr " << c.Qr);
    DesignControl.RcColumnShearMethod = c.method;
    EXPECT_NEAR(Shear(3, 1000, 200, 300, c.Qr), c.QD, 1e-6);
  }
  // A clear height of 0 has no ultimate-moment shear: the split's is used.
  DesignControl.RcColumnShearMethod = 2;
  EXPECT_NEAR(Shear(3, 1000, 200, 300, 300, 0), 300, 1e-9);
}

// Below rQa0 the least pw, 0.1 %: pitch 142.6 / (600 x 0.001) = 237.7.
TEST_F(SrcColumnShearTest, ShortTermLeastShearBars) {
  EXPECT_NEAR(Shear(3, 1000, 200, 10, 100), 100, 1e-9);
  EXPECT_NEAR(At(3).ResultValue11, 0.1, 1e-12);
  EXPECT_EQ(At(3).ResultCount4, 238);
  // Check mode: QD over the allowable of the given stirrups, or the least
  // ratio over theirs where that is more; no stirrups given cannot pass.
  // @119: pw 142.6 / (600 x 119) = 0.1997 %, rQA = min(283 500 x (1.05 +
  // 147.5 x 0.001997), 2 x 150 x 472.5 x 1.05 + 283 500 x 0.001997 x 295) =
  // 315.86 kN, 100 / 315.86 = 0.317 below 0.001 / 0.001997 = 0.5007.
  // @40 (0.594 %): rQA = 645.6 kN, the least ratio 0.168 below 1000 / 645.6.
  DesignControl.DesignMethod = 1;
  WorkDesignSections[1].MainBarCount1 = WorkDesignSections[1].MainBarCount2 = 4;
  struct Case {
    const char* pitch;
    int32_t legs;
    double ratio;
  };
  const double bj = 283500, pw119 = 142.6 / (600 * 119.0), pw40 = 142.6 / (600 * 40.0);
  const double rQA40 = std::min(bj * (1.05 + 147.5 * pw40), 2 * 150 * 472.5 * 1.05 + bj * pw40 * 295);
  for (const Case& c : {Case{"119", 2, 0.001 / pw119}, Case{"40", 2, 1000e3 / rQA40}, Case{"", 2, RatioNotANumber},
                        Case{"100", 0, RatioNotANumber}}) {
    SCOPED_TRACE(c.pitch);
    WorkDesignSections[1].ShearBarPitch = c.pitch;
    WorkDesignSections[1].ShearBarCountY = c.legs;
    Shear(3, 1000, 200, 10, std::string(c.pitch) == "40" ? 1000 : 100);
    EXPECT_NEAR(At(3).ShearCheckRatio, c.ratio, 1e-9);
  }
}

// A circle of 600 (entered width), design mode, 8 bars at each end: T =
// 16 / 4 + 2 = 6 bars on the lever b = √(π/4) x 600 = 531.74; N 1000 kN
// counts in full at both ends: ΣMu = 0.8 x 6 x 387 x 295 x 531.74 + 1e6 x 600 x
// (1 - 1e6 / (282 743 x 21)) = 790.34 kN m, QM = 1.1 ΣMu / 3000 = 289.79 kN
// (without N it would be 106.84 kN).
TEST_F(SrcColumnShearTest, CircularUltimateMomentsIncludeTheAxialForce) {
  DesignSectionRecord& s = WorkDesignSections[1];
  s.RcShape = 2;
  s.RcDepth = "0";
  DesignControl.RcColumnShearMethod = 2;
  for (int32_t direction : {1, 2}) {
    SCOPED_TRACE(direction);
    DesignPositionResults = {};
    DesignPositionResults[static_cast<std::size_t>(direction)][3][1].ResultCount1 = 8;
    DesignPositionResults[static_cast<std::size_t>(direction)][3][5].ResultCount1 = 8;
    EXPECT_NEAR(Shear(3, 1000, 0, 100, 100, 3000, direction), 289.7900139497, 1e-6);
  }
}

// A rectangle's ultimate moments about Y take its depth in that direction.
TEST_F(SrcColumnShearTest, RectangleAboutYUsesItsOwnDepth) {
  DesignSectionRecord& s = WorkDesignSections[1];
  s.RcWidth = "500";  // 500 wide, 600 deep: about Y the depth is 500
  DesignControl.RcColumnShearMethod = 2;
  DesignPositionResults[2][3][1].ResultCount1 = DesignPositionResults[2][3][5].ResultCount1 = 4;
  // 0.8 x 8 x 387 x 295 x 500 + 1.2e6 x 500 x (1 - 1.2e6 / (300 000 x 21)).
  const double Mu = 0.8 * 8 * 387 * 295 * 500 + 1.2e6 * 500 * (1 - 1.2e6 / 6.3e6);
  EXPECT_NEAR(Shear(3, 1000, 200, 300, 500, 3000, 2), 1.1 * Mu / 3000 / 1000, 1e-9);
}

TEST_F(SrcColumnShearTest, NothingForTheHorizontalPartOrAFailedSplit) {
  EXPECT_EQ(SrcColumnShearRun({1, 0, 2, 1, 1}, {rows_, 3000}, SameAxialAtBothEnds(1000, 200, 300, 500)), 0);
  EXPECT_EQ(DesignPositionResults[1][2][1].ResultValue11, 0);
  DesignPositionResult& failed = DesignPositionResults[1][3][1];
  failed.ResultFlag = 999;
  failed.ResultNote = "  計算異常．ｘｎが収束していません．";
  EXPECT_EQ(Shear(3, 1000, 200, 300, 500), 0);
  EXPECT_EQ(failed.ResultValue11, 0);
  EXPECT_EQ(failed.ResultCount4, 0);
}

// A note of a quantity the section lacks says the mode of the check's own
// control, whatever the loaded conditions say: the same record (its
// compression flange's area left blank) in check mode under conditions set
// to design mode, and the other way round.
TEST(SrcColumnAlone, ANoteSaysTheModeOfItsControl) {
  testsupport::StartNewModel();
  model::ResultForceToNewton = 1000;
  model::CoordToMm = 1000;
  DesignControlDefaultsSet();
  WorkDesignSections.assign(2, DesignSectionRecord{});
  DesignSectionRecord section = SrcColumnSection(1, "SC1");
  section.SrcFlangeAreaX = "";
  WorkDesignSections.assign(2, DesignSectionRecord{});
  const struct {
    bool checkGiven;
    int32_t loadedMethod;
    const char* said;
  } cases[] = {{true, 0, "がないため検定できません"}, {false, 1, "がないため算定できません"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.said);
    DesignControl.DesignMethod = k.loadedMethod;
    DesignPositionResult out;
    SrcColumnBendingDesign(section, {.checkGiven = k.checkGiven}, {1, CombinationL, 1}, {500, 50, 30, 40}, out);
    EXPECT_EQ(out.ResultNote, std::string("  ") + FlangeAreaXMissing + k.said);
  }
  WorkDesignSections.clear();
  DesignControlDefaultsSet();
  model::ResultForceToNewton = model::CoordToMm = 0;
}

}  // namespace
}  // namespace zelk::design

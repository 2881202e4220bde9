// SRC beams: the sharing of moment and shear between the encased steel and
// the RC part, and the RC part's bars and stirrups (kN, m).
//
// H-500 x 200 x 10 x 16, SS400, from its dimensions, in 400 x 750 (dt 60,
// Fc 21): ZX = (200 x 500³ - 190 x 468³) / 12 / 250 = 1 841 462 mm³,
// AWY = 10 x 468 = 4680 mm². Long-term: sMa = 1 841 462 x 156.66 = 288.48
// kN m, sQa = 4680 x 156.66 / √3 = 423.30 kN; the concrete's rQa =
// 400 x 0.875 x 690 x 0.7 = 169.05 kN.
// M 400, Q 200: BM(s) 288.48, BM(r) 111.52; SF(r) = 200 x 111.52 / 400 =
// 55.76, SF(s) 144.24. M 0 (or a moment the steel carries whole), Q 300:
// the steel takes it all, SF(s) 300, SF(r) 0; Q 700: the steel its web's
// 423.30, SF(s) -423.30, and the RC part the rest, SF(r) 276.70.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/LoadedChecks.h"
#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/CrackedSectionEquilibrium.h"
#include "design/ListingFileLines.h"
#include "design/MemberEndForces.h"
#include "design/RcBeamSectionFixture.h"
#include "design/SteelSections.h"
#include "design/members/DeflectionAngle.h"
#include "design/members/RcBeam.h"
#include "design/members/DesignKindRun.h"
#include "design/members/SrcBeam.h"
#include "design/members/SrcColumn.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"
#include "support/ModelInvariants.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

class SrcBeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    DesignControlDefaultsSet();
    WorkDesignSections.assign(3, DesignSectionRecord{});
    DesignSectionRecord& g = WorkDesignSections[1];
    g = RcBeamSection300x600("SG1");
    g.MemberKind = KindSrcBeam;
    g.RcWidth = "400";
    g.RcDepth = "750";
    g.BPrimeX = "200";
    g.FlangeSteelGrade = g.WebSteelGrade = "1";
    g.ShapeX = 5;
    g.ShapeXH = "500";
    g.ShapeXB = "200";
    g.ShapeXT1 = "10";
    g.ShapeXT2 = "16";
    SteelSectionProperties(1);
    // The same RC outline as an RC beam.
    WorkDesignSections[2] = RcBeamSection300x600("G1");
    WorkDesignSections[2].RcWidth = "400";
    WorkDesignSections[2].RcDepth = "750";
    DesignPositionResults = {};
  }
  void TearDown() override {
    WorkDesignSections.clear();
    DesignControlDefaultsSet();
    DesignPositionResults = {};
    model::ResultForceToNewton = model::CoordToMm = 0;
  }
  // Shares of (M, Q) at the I end in combination c.
  SrcShareTables Share(double M, double Q, std::size_t c = 1) {
    ForceTable forces{}, moments{};
    moments[1][c][1] = M;
    forces[2][c][1] = Q;
    SrcShareTables shares;
    SrcBeamStressShareRun({0, 1, 0, 0, 0, 0}, forces, moments, shares);
    return shares;
  }
};

TEST_F(SrcBeamTest, SharesOfTheHandCalculation) {
  const SrcShareTables s = Share(400, 200);
  EXPECT_NEAR(s.SteelMomentShare[1][1][1], 288.48, 0.005);
  EXPECT_NEAR(s.RcMomentShare[1][1][1], 111.52, 0.005);
  EXPECT_NEAR(s.RcShearShare[2][1][1], 55.76, 0.005);
  EXPECT_NEAR(s.SteelShearShare[2][1][1], 144.24, 0.005);
  // Combinations 2 and 5 are not shared.
  const SrcShareTables x = Share(400, 200, 2);
  EXPECT_EQ(x.SteelMomentShare[1][2][1], 0);
  EXPECT_EQ(x.RcMomentShare[1][2][1], 0);
}

TEST_F(SrcBeamTest, ShareCases) {
  struct Case {
    const char* what;
    double M, Q;
    double BMs, BMr, SFs, SFr;
  };
  const Case cases[] = {
      {"below the steel's moment", 200, 100, 200, 0, 100, 0},
      {"negative moment", -400, 200, 288.48, -111.52, 144.24, 55.76},
      {"no moment, shear above rQa", 0, 300, 0, 0, 300, 0},
      {"no moment, shear below rQa", 0, 100, 0, 0, 100, 0},
      {"no moment, steel web short", 0, 700, 0, 0, -423.30, 276.70},
      {"no moment, negative shear, steel web short", 0, -700, 0, 0, -423.30, 276.70},
      {"steel web short under moment", 400, 1000, 169.32, 230.68, -423.30, 576.70},
      {"the same, negative", -400, -1000, 169.32, -230.68, -423.30, 576.70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SrcShareTables s = Share(c.M, c.Q);
    EXPECT_NEAR(s.SteelMomentShare[1][1][1], c.BMs, 0.005);
    EXPECT_NEAR(s.RcMomentShare[1][1][1], c.BMr, 0.005);
    EXPECT_NEAR(s.SteelShearShare[2][1][1], c.SFs, 0.005);
    EXPECT_NEAR(s.RcShearShare[2][1][1], c.SFr, 0.005);
  }
}

// The RC part's share of an amplified shear is split as the combination's
// shear is: the steel its fraction of the moment, held to its web's
// allowable (423.30 long-term), the RC part all the rest; without a moment
// (or with a residue) the steel first. It used to be the combination's
// ratio SF(r) / |Q| times the amplified shear, which left the excess over
// the steel's allowable to no part (none at all where the steel took the
// combination's shear whole).
TEST_F(SrcBeamTest, TheRcPartsShareOfTheAmplifiedShearFollowsTheSplit) {
  struct Case {
    const char* what;
    double M, Q, amplified, rc;
  };
  const double f = 288.48 / 400;  // the steel's fraction of a moment of 400
  const Case cases[] = {
      {"a moment, the steel's part within its allowable", 400, 200, 400, 400 * (1 - f)},
      {"a moment, the steel's part above its allowable", 400, 200, 800, 800 - 423.30},
      {"a moment below the steel's", 200, 100, 300, 0},
      {"a moment below the steel's, amplified above its allowable", 200, 100, 500, 500 - 423.30},
      {"no moment, shear the steel web carries", 0, 300, 600, 600 - 423.30},
      {"no moment, steel web short", 0, 700, 1000, 1000 - 423.30},
      {"a moment of round-off", 1e-15, 300, 600, 600 - 423.30},
      {"a moment of round-off below zero", -2.27e-13, 300, 600, 600 - 423.30},
      {"no shear", 400, 0, 200, 200 * (1 - f)},
      {"no shear, a moment the steel carries whole", 200, 0, 200, 0},
      {"neither", 0, 0, 500, 500 - 423.30},
      {"a shear of round-off", 0, 1e-15, 200, 0},
      {"a negative amplified shear", -400, -200, -800, 800 - 423.30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SrcShareTables s = Share(c.M, c.Q);
    const SrcShearSplit split = SrcShearShareSplit(s.SteelShearFraction[2][1][1], c.amplified, s.SteelAllowableShear[2][1][1]);
    EXPECT_NEAR(split.rc, c.rc, 0.005);
    EXPECT_NEAR(split.steel + split.rc, std::fabs(c.amplified), 1e-9);
    EXPECT_LE(split.steel, 423.30 + 0.005);
    if (std::fabs(c.M) < 1e-9 && std::fabs(c.Q) > 1e-9) {
      const SrcShareTables exact = Share(0, c.Q);
      EXPECT_EQ(s.RcShearShare[2][1][1], exact.RcShearShare[2][1][1]);
      EXPECT_EQ(s.SteelShearShare[2][1][1], exact.SteelShearShare[2][1][1]);
      EXPECT_EQ(s.RcMomentShare[1][1][1], 0);
    }
  }
}

// The split of the shear is continuous in the moment: where there is no
// moment (a cantilever's tip, a residue) it is what a small moment gives,
// the steel first up to its web's allowable and the RC part the rest, so a
// moment just above round-off moves it by nothing. Against a hand split:
// the steel's share of the shear is that of the moment, min(|M|, sMa) /
// |M|, held to its web's allowable sQa; the RC part takes the rest.
TEST_F(SrcBeamTest, TheShearSplitIsContinuousInTheMoment) {
  // The steel's allowable moment and the concrete's over the outline
  // (400 x 750² / 6 x 7), long-term: what a residue is measured against.
  const double capacity = 288.48 + 262.5;
  struct Term {
    std::size_t c;
    double sMa, sQa;
  };
  // Long-term F/1.5 = 156.66, short-term F = 235 (sQa = 4680 F / √3).
  const Term terms[] = {{1, 1841462 * 156.66 / 1e6, 4680 * 156.66 / std::sqrt(3.0) / 1000},
                        {3, 1841462 * 235.0 / 1e6, 4680 * 235.0 / std::sqrt(3.0) / 1000}};
  for (const Term& t : terms) {
    for (double Q : {100.0, 300.0, 500.0, 700.0, -300.0, -700.0}) {
      const SrcShareTables none = Share(0, Q, t.c);
      const SrcShareTables tiny = Share(1e-12 * capacity, Q, t.c);
      for (double f : {0.0, 1e-15, -1e-15, 1e-12, 1e-8, -1e-8, 1e-6, 1e-4, -1e-4, 1e-3, -1e-3, 1e-2, 0.3, -0.6, 1.0}) {
        const double M = f * capacity;
        SCOPED_TRACE(::testing::Message() << "combination " << t.c << " Q " << Q << " M " << M);
        const SrcShareTables s = Share(M, Q, t.c);
        // The hand split.
        const double steel = M != 0 ? std::min(std::fabs(M), t.sMa) / std::fabs(M) : 1.0;
        const bool capped = steel * std::fabs(Q) > t.sQa;
        const double SFs = capped ? t.sQa : steel * std::fabs(Q), SFr = std::fabs(Q) - SFs;
        EXPECT_NEAR(std::fabs(s.SteelShearShare[2][t.c][1]), SFs, 0.01);
        EXPECT_EQ(s.SteelShearShare[2][t.c][1] < 0, capped);
        EXPECT_NEAR(s.RcShearShare[2][t.c][1], SFr, 0.01);
        EXPECT_NEAR(s.SteelShearFraction[2][t.c][1], steel, 1e-6);
        EXPECT_NEAR(s.SteelShearRatio[2][t.c][1], capped ? 1.0 : SFs / t.sQa, 1e-4);
      }
      // No moment and a moment of a millionth of a millionth of the
      // section's: one split.
      EXPECT_NEAR(none.SteelShearShare[2][t.c][1], tiny.SteelShearShare[2][t.c][1], 0.01);
      EXPECT_NEAR(none.RcShearShare[2][t.c][1], tiny.RcShearShare[2][t.c][1], 0.01);
      EXPECT_EQ(none.SteelShearFraction[2][t.c][1], tiny.SteelShearFraction[2][t.c][1]);
    }
    // Without shear, the fraction by which its amplified and long-term
    // shears are split is what a small shear would give.
    for (double M : {0.0, 1e-8 * capacity, 200.0, -200.0, 600.0}) {
      SCOPED_TRACE(::testing::Message() << "no shear, combination " << t.c << " M " << M);
      const double steel = M != 0 ? std::min(std::fabs(M), t.sMa) / std::fabs(M) : 1.0;
      EXPECT_NEAR(Share(M, 0, t.c).SteelShearFraction[2][t.c][1], steel, 1e-6);
      EXPECT_NEAR(Share(M, 1e-3, t.c).SteelShearFraction[2][t.c][1], steel, 1e-6);
    }
  }
}

// Any moment and shear: the parts add up to the whole (with the capacity
// case's negative steel shear standing for its magnitude).
TEST_F(SrcBeamTest, SharesAddUpToTheWhole) {
  std::mt19937 random(46);
  std::uniform_real_distribution<double> moment(-900, 900), shear(-900, 900);
  for (int i = 0; i < 200; ++i) {
    const double M = moment(random), Q = shear(random);
    SCOPED_TRACE(::testing::Message() << "M " << M << " Q " << Q);
    for (std::size_t c : {1u, 3u}) {
      const SrcShareTables s = Share(M, Q, c);
      EXPECT_NEAR(s.SteelMomentShare[1][c][1] + std::fabs(s.RcMomentShare[1][c][1]), std::fabs(M), 1e-9);
      EXPECT_NEAR(std::fabs(s.SteelShearShare[2][c][1]) + s.RcShearShare[2][c][1], std::fabs(Q), 1e-9);
      EXPECT_GE(s.RcMomentShare[1][c][1] * M, 0);  // the RC part keeps the sign
    }
  }
}

// The RC part's bars are those of an RC beam of the same outline for the RC
// share (without the RC beam's least long-term area).
TEST_F(SrcBeamTest, TheRcPartIsDesignedAsAnRcBeam) {
  SrcBeamBendingDesign(WorkDesignSections.at(1), BeamCheckControl(DesignControl), 1, CombinationL, 1, 111.52,
                       DesignPositionResults[1][CombinationL][1]);
  const DesignPositionResult src = DesignPositionResults[1][CombinationL][1];
  RcBeamBendingDesign(WorkDesignSections.at(2), BeamCheckControl(DesignControl), 1, CombinationXPlus, 1, 111.52,
                      DesignPositionResults[1][CombinationXPlus][1]);  // term 1 without the least area
  const DesignPositionResult rc = DesignPositionResults[1][CombinationXPlus][1];
  EXPECT_GT(src.ResultValue8, 0);
  EXPECT_DOUBLE_EQ(src.ResultValue6, rc.ResultValue6);
  EXPECT_DOUBLE_EQ(src.ResultValue8, rc.ResultValue8);
  EXPECT_EQ(src.ResultCount1, rc.ResultCount1);
  EXPECT_EQ(src.ResultCount2, rc.ResultCount2);
  // A moment the steel takes alone: no bars needed, the least counts.
  SrcBeamBendingDesign(WorkDesignSections.at(1), BeamCheckControl(DesignControl), 1, CombinationL, 5, 0,
                       DesignPositionResults[1][CombinationL][5]);
  const DesignPositionResult& none = DesignPositionResults[1][CombinationL][5];
  EXPECT_EQ(none.ResultValue6, 0);
  EXPECT_EQ(none.ResultValue7, 0);
  EXPECT_EQ(none.ResultValue8, 0);
  EXPECT_EQ(none.ResultCount1, 2);
  EXPECT_EQ(none.ResultCount2, 2);
}

// Round bars SR235 phi19 in Fc 40 (short-term fc 26.67, ft 235, n 11): no
// balanced ratio exists and the bars govern at every area. The RC part needs
// the bars its cracked section's equilibrium gives for its share (400 x 750,
// d 690, 4 top and 4 bottom bars), never those of a root that is no neutral
// axis (a ratio near a tenth of the true one).
TEST_F(SrcBeamTest, TheRcPartsBarsBalanceItsShareWhereTheBarsGovernAtEveryArea) {
  DesignSectionRecord& g = WorkDesignSections[1];
  g.ConcreteFc = "40";
  g.MainBarGrade = 1;
  g.MainBarDiameter = 19;
  g.MainBarCount1 = g.MainBarCount2 = 4;
  for (int method : {1, 0}) {
    for (double M : {60.0, 150.0, 300.0}) {
      SCOPED_TRACE(::testing::Message() << "method " << method << " M " << M);
      DesignControl.DesignMethod = method;
      DesignPositionResults = {};
      SrcBeamBendingDesign(WorkDesignSections.at(1), BeamCheckControl(DesignControl), 2, CombinationXPlus, 5, M,
                           DesignPositionResults[1][CombinationXPlus][5]);  // J end, M > 0: top bars in tension
      const DesignPositionResult& r = DesignPositionResults[1][CombinationXPlus][5];
      ASSERT_EQ(r.ResultFlag, 0) << r.ResultNote;
      const double at = EquilibriumAt(400, 690, 60, r.ResultValue7, 11, M * 1e6, 80.0 / 3, 235);
      // Four significant digits: the neutral axis is solved to a relative step of 1e-4.
      EXPECT_NEAR(r.ResultValue8 * 100 / at, 1, 3e-4);
      if (method == 1) {
        EXPECT_NEAR(r.BendingCheckRatio, at / (4 * 283.5), 1e-3);
      }
    }
  }
}

TEST_F(SrcBeamTest, AllowableShearBesideTheSteel) {
  // B 400, d 690, j 603.75, fs 0.7, wft 195 (SD295 long-term), b' 200.
  // rQa1min = 400 x 603.75 x (α 0.7 + 0.5 x 0.001 x 195), rQa2min = 400 x
  // 603.75 x (2 x 0.5 x 0.7 + 0.001 x 195).
  const ShearSection section{400, 750, 60, 200, 71.33, 2};
  const ShearAllowables allowables{0.7, 195, 0.001};
  ShearBars bars = SrcBeamShearBars(section, allowables, {0, 50, 0});
  EXPECT_EQ(bars.alpha, 1);  // no shear passed: α 1
  EXPECT_NEAR(bars.QA0, std::min(400 * 603.75 * (0.7 + 0.0975), 400 * 603.75 * (0.7 + 0.195)) / 1000, 1e-9);
  EXPECT_EQ(bars.pw, 0.001);  // QD below rQa0: the least pw
  EXPECT_NEAR(bars.pitch, 2 * 71.33 / (0.001 * 400), 1e-9);
  // Above it: the larger of the two requirements.
  bars = SrcBeamShearBars(section, allowables, {100, 400, 400});
  const double a = std::clamp(4 / (100e6 / (400e3 * 690) + 1), 1.0, 2.0);
  EXPECT_NEAR(bars.alpha, a, 1e-12);
  const double j = 603.75;
  EXPECT_NEAR(bars.pw,
              std::max((400e3 - 400 * j * a * 0.7) / (0.5 * 400 * j * 195),
                       (400e3 - 2 * 200 * j * 0.7) / (400 * j * 195)),
              1e-12);
  // α never above 2.
  EXPECT_EQ(SrcBeamShearBars(section, allowables, {1, 400, 400}).alpha, 2);
}

// A steel without section values cannot share: the position fails with the
// note, never a pass.
TEST_F(SrcBeamTest, SteelWithoutSectionValues) {
  DesignControl.DesignMethod = 1;
  WorkDesignSections[1].DirectZX = "0";
  const SrcShareTables s = Share(400, 200);
  const DesignPositionResult& r = DesignPositionResults[1][1][1];
  EXPECT_EQ(r.ResultFlag, 1);
  EXPECT_EQ(r.ResultNote, SrcSteelMissingNote);
  EXPECT_EQ(r.ResultValue6, 9.999);
  EXPECT_EQ(r.BendingCheckRatio, RatioNotANumber);
  SrcBeamBendingDesign(WorkDesignSections.at(1), BeamCheckControl(DesignControl), 1, CombinationL, 1,
                       s.RcMomentShare[1][1][1], DesignPositionResults[1][CombinationL][1]);
  EXPECT_EQ(DesignPositionResults[1][1][1].ResultValue6, 9.999);
  EXPECT_EQ(SrcBeamShearRun({1, 1, CombinationL, 1}, {{0, 1, 0, 0, 0, 0}, 6000}, {0, 0, 0, 0, 0}), 0);
}

// A steel given by its values with b' left blank: the shear beside it is
// not checked, naming b'X; with b' given it is not named.
TEST_F(SrcBeamTest, ABlankBPrimeIsNamedNotTakenAsTheWholeWidth) {
  DesignControl.DesignMethod = 1;
  const auto shear = [](const char* bPrime) {
    WorkDesignSections[1].BPrimeX = bPrime;
    DesignPositionResults = {};
    SrcBeamShearRun({1, 1, CombinationL, 1}, {{0, 1, 0, 0, 0, 0}, 6000}, {700, 900, 900, 900, 900});
    return DesignPositionResults[1][CombinationL][1];
  };
  const DesignPositionResult blank = shear("");
  EXPECT_EQ(blank.ShearCheckRatio, RatioNotANumber);
  EXPECT_EQ(blank.ResultNote, QuantityMissingNote(BPrimeXMissing, CheckControl{.checkGiven = true}));
  EXPECT_NE(blank.ResultNote.find("b'X"), std::string::npos);
  const DesignPositionResult given = shear("200");
  EXPECT_EQ(given.ResultNote.find("b'X"), std::string::npos);
}

// The SRC beam block of a run: layout 3 with every case the long-term one,
// check mode (4 + 4 D19, stirrups D10 at 150), one member per symbol in full.
class SrcBeamDesignTest : public SrcBeamTest {
 protected:
  void SetUp() override {
    SrcBeamTest::SetUp();
    model::DataFilePath = folder_.File("frame.dat");
    model::UnitLabelsRecord.UnitResultForce = "kN";
    model::UnitLabelsRecord.UnitResultMoment = "kN*m";
    DesignMaterialDefaultsSet();
    DesignControl.DesignMethod = 1;
    DesignControl.DesignCaseLayout = 3;
    DesignControl.LongTermCase = DesignControl.CaseXPlus = DesignControl.CaseXMinus = DesignControl.CaseYPlus =
        DesignControl.CaseYMinus = 1;
    DesignControl.ListingLinesPerPage = 60;
    DesignControl.MembersPerSymbol = 1;
    DesignControl.RcBeamAngleLimit = "300";
    DesignControl.DesignSectionCount = 2;
    DesignSectionCapacity = 2;
    DesignSectionRecord& g = WorkDesignSections[1];
    g.MainBarCount1 = g.MainBarCount2 = 4;
    g.ShearBarPitch = "150";
    WorkDesignSections[2] = g;  // a second SRC section that no member uses
    WorkDesignSections[2].Symbol = "SG2";
    model::ModelHeader.FrameMemberCount = 2;
    for (int row = 1; row <= 2; ++row) {
      model::FrameMemberRecord& m = model::FrameMemberTable[static_cast<std::size_t>(row)];
      m.MemberNo = row + 6;
      m.Length = 6;
      m.PositionSymbol = {"", "SG1", "", "SG1", "", "SG1"};
      m.PositionSectionRow = {0, 1, 0, 1, 0, 1};
      model::MemberIndexByNumber[static_cast<std::size_t>(row + 6)] = row;
      model::MemberNodeI[static_cast<std::size_t>(row)] = row == 1 ? 1 : 3;
      model::MemberNodeJ[static_cast<std::size_t>(row)] = row == 1 ? 2 : 4;
    }
    for (int node = 1; node <= 4; ++node) model::NodeIndexByNumber[static_cast<std::size_t>(node)] = node;
    DesignNodeDispZ.assign(5, {});
    DesignNodeDispZ[2][0] = -0.024;  // member 7: 6 / 0.024 = 250 < 300
    const auto entry = [](int member, int nodeI, int nodeJ, double M, double Q, double Mc) {
      std::ostringstream s;
      s << member << ",0," << nodeI << ",0,0," << Q << ",0," << -M << ",0," << Mc << "\r\n";
      s << nodeJ << ",0,0," << -Q << ",0," << M << ",0,0\r\n";
      s << "0.5,0,0,0,0,0,0,0\r\n0.7,0,0,0,0,0,0,0\r\n";
      return s.str();
    };
    std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary) << entry(7, 1, 2, 400, 200, 100)
                                                                << entry(8, 3, 4, 50, 20, 10);
    vb::Open(folder_.File("frame.LST"), vb::OpenMode::Output, 1);
  }
  void TearDown() override {
    if (vb::IsOpen(1)) vb::Close(1);
    CaseDispReadHook = nullptr;
    DesignNodeDispZ.clear();
    DesignSectionCapacity = 0;
    model::DataFilePath.clear();
    SrcBeamTest::TearDown();
  }
  std::vector<std::string> Lines(const std::string& name) { return ListingFileLines(folder_.File(name)); }
  testsupport::TestFolder folder_{"src_beam_design"};
};

TEST_F(SrcBeamDesignTest, ListingBlock) {
  int32_t lastRow = 2;
  DesignKindRun(lastRow, KindSrcBeam);
  vb::Close(1);
  const std::vector<std::string> lines = Lines("frame.LST");
  ASSERT_GE(lines.size(), 60u);
  EXPECT_EQ(lines.size() % 60, 0u);
  EXPECT_EQ(lines[4], "          ＳＲＣ梁の断面算定");
  // With a member-angle threshold the legend says what RH is.
  EXPECT_EQ(lines[12], "   RH : 部材角 1/n、n = 部材長 / |両端の鉛直変位の差|（部材中間のたわみは含みません）");
  EXPECT_EQ(lines[14], "応力解析入力データ    " + model::DataFilePath);
  EXPECT_EQ(lines[20], "");
  EXPECT_EQ(lines[21], "断面算定用入力断面（ＲＣ部分）");
  EXPECT_EQ(lines[25], "    SG1  400  750   60  200.0  普通 21.0   4 19  4  4   5 10  2  150              ");
  EXPECT_EQ(lines[30], "断面算定用入力断面（Ｓ部分）");
  EXPECT_EQ(lines[32], "   Type 形 F種 W種      H       B    t1    t2       A       ZX     AWY");
  EXPECT_EQ(lines[34], "    SG1 sH   1   1   500.0   200.0  10.0  16.0  110.80   1841.5   46.80");
  EXPECT_EQ(lines[35], "    SG2 sH   1   1   500.0   200.0  10.0  16.0  110.80   1841.5   46.80");
  // 38 title lines (the RH legend among them), two blank lines, the headings.
  EXPECT_EQ(lines[37], "    鉄骨種別 1=SS400, 2=SN400A, 3=SN400BC, 4=SM490, 5=SN490, 6=SM520");
  EXPECT_EQ(lines[38], "");
  EXPECT_EQ(lines[39], "");
  EXPECT_EQ(lines[40].rfind(" No.   Node    LS      BM      SF   BM(s)   SF(s)   BM(r)   SF(r)    pt", 0), 0u);
  EXPECT_EQ(lines[40].substr(lines[40].size() - 12), " RM(r) RS(r)");
  EXPECT_EQ(lines[41], "       Type       ( kN*m)    (kN) ( kN*m)    (kN) ( kN*m)    (kN)   (%)       (cm2)"
                       "               (kN)   (%) (mm)");
  // Member 7 in full: the shares of the hand calculation, the RC part's
  // long-term shear its share 55.76.
  EXPECT_EQ(lines[42].rfind("   7      1 始 L  -400.00  200.00  288.48  144.24 -111.52   55.76", 0), 0u) << lines[42];
  EXPECT_EQ(lines[47].rfind("            中 L   100.00          100.00            0.00        ", 0), 0u)
      << lines[47];
  // Member 8 in the pt/pw table.
  std::size_t table = 0;
  while (table < lines.size() && lines[table].rfind("     No pt(%) pw(%)", 0) != 0) ++table;
  ASSERT_LT(table + 1, lines.size());
  EXPECT_EQ(lines[table + 1].rfind("      8 ", 0), 0u) << lines[table + 1];
  std::size_t distribution = 0;
  while (distribution < lines.size() && lines[distribution] != "  断面タイプ別主筋本数分布") ++distribution;
  ASSERT_LT(distribution + 4, lines.size());
  EXPECT_EQ(lines[distribution + 3].substr(0, 7), "SG1   U");
  EXPECT_EQ(lines[distribution + 5].substr(0, 7), "SG2   U");
  EXPECT_EQ(Lines("frameSRCG変形角NG.mem"), (std::vector<std::string>{"変形角", " 1 ", "    7,  1/250"}));
  EXPECT_EQ(Lines("frameSRCG変形角ALLG.mem"), (std::vector<std::string>{"変形角", " 1 ", "    7,  1/250"}));
  EXPECT_GT(model::FrameMemberTable[1].MemberPtMax, model::FrameMemberTable[2].MemberPtMax);
  EXPECT_FALSE(vb::IsOpen(StressChannelL));
}

// Design mode, layout 2: the heading ends with the angle column, every end
// position lists seven lines, the centre one; no ratio columns.
TEST_F(SrcBeamDesignTest, DesignModeLayoutTwo) {
  DesignControl.DesignMethod = 0;
  DesignControl.DesignCaseLayout = 2;
  int32_t lastRow = 2;
  DesignKindRun(lastRow, KindSrcBeam);
  vb::Close(1);
  const std::vector<std::string> lines = Lines("frame.LST");
  std::size_t heading = 0;
  while (heading < lines.size() && lines[heading].rfind(" No.   Node", 0) != 0) ++heading;
  ASSERT_LT(heading + 18, lines.size());
  const std::string end = " ﾋﾟｯﾁ     RH";
  EXPECT_EQ(lines[heading].substr(lines[heading].size() - end.size()), end);
  const std::size_t first = heading + 2;
  EXPECT_EQ(lines[first].rfind("   7      1 始 L  -400.00  200.00  288.48  144.24 -111.52   55.76", 0), 0u);
  EXPECT_EQ(lines[first + 1], "               X  -400.00  200.00");
  EXPECT_EQ(lines[first + 7].rfind("            中 L ", 0), 0u);
  EXPECT_EQ(lines[first + 8].rfind("          2 終 L ", 0), 0u);
  EXPECT_EQ(lines[first + 15], "");
  // No NG lines in design mode.
  for (const std::string& line : lines) EXPECT_EQ(line.find("検定値が１を超えている"), std::string::npos);
}

// A shear the RC part's stirrups cannot carry at any pitch (its required
// ratio beyond the 0.6 % a long-term allowable credits): in check mode the
// listing shows no pitch ("-") and the ratio fails; in design mode the
// position is noted. Bars chosen that the 400 mm width does not hold in one
// row are noted in design mode, with the stirrups' note after them.
TEST_F(SrcBeamDesignTest, WhatCannotBePlacedIsSaid) {
  DesignControl.DesignCaseLayout = 1;
  DesignControl.MembersPerSymbol = 0;
  const auto entry = [](int member, int nodeI, int nodeJ, double M, double Q) {
    std::ostringstream s;
    s << member << ",0," << nodeI << ",0,0," << Q << ",0," << -M << ",0,0\r\n";
    s << nodeJ << ",0,0," << -Q << ",0," << M << ",0,0\r\n";
    s << "0.5,0,0,0,0,0,0,0\r\n0.7,0,0,0,0,0,0,0\r\n";
    return s.str();
  };
  std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary) << entry(7, 1, 2, 1000, 1500) << entry(8, 3, 4, 50, 20);
  int32_t lastRow = 2;
  DesignKindRun(lastRow, KindSrcBeam);
  vb::Close(1);
  std::vector<std::string> lines = Lines("frame.LST");
  const auto line = [&lines](const std::string& start) {
    for (const std::string& l : lines)
      if (l.rfind(start, 0) == 0) return l;
    return std::string("<none>");
  };
  const std::string check = line("   7      1 始 L");
  EXPECT_EQ(check.substr(check.size() - 17, 5), "    -") << check;
  EXPECT_GT(model::FrameMemberTable[1].CheckRatios.Max.Q.Written(), 1) << check;

  DesignControl.DesignMethod = 0;
  vb::Open(folder_.File("frame.LST"), vb::OpenMode::Output, 1);
  DesignKindRun(lastRow, KindSrcBeam);
  vb::Close(1);
  lines = Lines("frame.LST");
  const std::string design = line("   7      1 始 L");
  EXPECT_NE(design.find("本が断面に納まらないため算定できません、必要な pw が上限"), std::string::npos) << design;
  EXPECT_NE(design.find("  必要な主筋 "), std::string::npos) << design;
}

// The whole block against the listing written by
// tests/fixtures/design/src_beams_golden.py: distinct short-term cases, the
// design shears with their horizontal part doubled (the beams' QE factor
// 2), the design shear by
// comparison with the yield-moment shear. Member 8 has a shear beyond the
// steel web (X+), no moment with a shear beyond the concrete's (X-), a
// moment whose RC part needs more than 5 % of bars (Y+, which fails its
// check) and a moment of the other sign (Y-); member 9 (ends only) goes to
// the pt/pw table. Byte for byte: CP932 with CR LF.
TEST_F(SrcBeamDesignTest, GoldenCheckModeLayoutThree) {
  LayoutThreeCasesSet();
  DesignControl.RcBeamShearMethod = 0;
  DesignControl.MembersPerSymbol = 2;
  model::ModelHeader.FrameMemberCount = 3;
  model::FrameMemberRecord& nine = model::FrameMemberTable[3];
  nine.MemberNo = 9;
  nine.Length = 6;
  nine.PositionSymbol = {"", "SG1", "", "", "", "SG1"};
  nine.PositionSectionRow = {0, 1, 0, 0, 0, 1};
  model::MemberIndexByNumber[9] = 3;
  model::MemberNodeI[3] = 5;
  model::MemberNodeJ[3] = 6;
  model::NodeIndexByNumber[5] = 5;
  model::NodeIndexByNumber[6] = 6;
  DesignNodeDispZ.assign(7, {});
  DesignNodeDispZ[2][0] = -0.024;  // member 7: 1/250
  DesignNodeDispZ[6][0] = -0.012;  // member 9: 1/500
  // Per case and beam: end moment M (-M at the I end), shear Q, centre moment.
  BeamStressFilesWrite([this](const std::string& name) { return folder_.File(name); },
                       {
                       {{400, 200, 100}, {50, 20, 10}, {30, 10, 5}},
                       {{650, 300, 80}, {100, 700, 10}, {60, 20, 5}},
                       {{150, 100, 120}, {0, 300, 10}, {10, 5, 5}},
                       {{420, 210, 100}, {3000, 100, 10}, {40, 15, 5}},
                       {{380, 190, 100}, {-450, 150, 10}, {20, 5, 5}}});
  int32_t lastRow = 2;
  DesignKindRun(lastRow, KindSrcBeam);
  vb::Close(1);
  ExpectListingGolden(folder_.File("frame.LST"), "src_beams_layout3_check.txt", model::DataFilePath);
  EXPECT_EQ(Lines("frameSRCG変形角NG.mem"), (std::vector<std::string>{"変形角", " 1 ", "    7,  1/250"}));
  EXPECT_EQ(Lines("frameSRCG変形角ALLG.mem"),
            (std::vector<std::string>{"変形角", " 2 ", "    7,  1/250", "    9,  1/500"}));
  // The failed check of member 8 counts as failed.
  EXPECT_FLOAT_EQ(model::FrameMemberTable[2].CheckRatios.Max.M.Written(), static_cast<float>(RatioNotANumber));
}

// A centre on a section of its own whose stirrups are too far apart for the
// least ratio (SG1's at 400 where 0.1 % needs 356): the run counts member
// 7's shear as failing, and its listing shows the failing RS(r) at the
// centre, where the user looks for it.
TEST_F(SrcBeamDesignTest, ACentreWhoseStirrupsFailShowsWhereItIsCounted) {
  DesignControl.MembersPerSymbol = 0;
  WorkDesignSections[2].ShearBarPitch = "400";
  model::FrameMemberRecord& seven = model::FrameMemberTable[1];
  seven.DesignSymbolCentre() = "SG2";
  seven.PositionSymbol[3] = "SG2";
  seven.PositionSectionRow[3] = 2;
  int32_t lastRow = 2;
  DesignKindRun(lastRow, KindSrcBeam);
  vb::Close(1);
  const ListedCentres listed = ListedCentresOf(Lines("frame.LST"), "SG2");
  EXPECT_EQ(listed.shearNg, 1);
  // Member 7 is listed under SG1 and under SG2, its centre on SG2 in both.
  ASSERT_EQ(listed.rows.size(), 2u);
  for (const std::string& row : listed.rows) EXPECT_EQ(row.substr(row.size() - 5), " 1.12") << row;
  EXPECT_NEAR(seven.CheckRatios.Max.Q.Written(), 400.0 / 356, 2e-3);
}

// The share takes the sections of the positions and the results it marks
// from the run, and reads no table of its own: records built here, with the
// working rows loaded with a steel-less section (so a read of them would
// find no steel to share with), give the hand values of the file's head at
// the I end and mark the J end, whose steel has no values, in the results
// handed in alone.
TEST(SrcBeamAlone, SharesOfRecordsBuiltInTheTestGiveTheHandValue) {
  model::ResultForceToNewton = 1000;
  model::CoordToMm = 1000;
  DesignControlDefaultsSet();
  DesignSectionRecord steel;
  steel.MemberKind = KindSrcBeam;
  steel.RcShape = 1;
  steel.ConcreteKind = 1;
  steel.ConcreteFc = "21";
  steel.RcWidth = "400";
  steel.RcDepth = "750";
  steel.RcDt = "60";
  steel.MainBarGrade = 4;
  steel.MainBarDiameter = 22;
  steel.FlangeSteelGrade = steel.WebSteelGrade = "1";
  steel.ShapeX = 5;
  steel.ShapeXH = "500";
  steel.ShapeXB = "200";
  steel.ShapeXT1 = "10";
  steel.ShapeXT2 = "16";
  steel.DirectZX = "1841462";  // (200 x 500³ - 190 x 468³) / 12 / 250
  steel.DirectAWY = "4680";    // 10 x 468
  DesignSectionRecord bare = steel;
  bare.DirectZX = bare.DirectAWY = "";
  WorkDesignSections.assign(3, bare);
  DesignPositionResults = {};

  ForceTable forces{}, moments{};
  moments[1][CombinationL][1] = 400;
  forces[2][CombinationL][1] = 200;
  moments[1][CombinationL][5] = 100;
  forces[2][CombinationL][5] = 50;
  SrcShareTables shares;
  DesignSlotResults results{};
  SrcBeamStressShare({nullptr, &steel, nullptr, nullptr, nullptr, &bare}, forces, moments, shares, results);

  // sMa = 1 841 462 x 156.66 = 288.48 kN m; the RC part the rest of 400,
  // and the shear in the proportion of the moments.
  EXPECT_NEAR(shares.SteelMomentShare[1][CombinationL][1], 288.48, 0.005);
  EXPECT_NEAR(shares.RcMomentShare[1][CombinationL][1], 111.52, 0.005);
  EXPECT_NEAR(shares.SteelShearShare[2][CombinationL][1], 144.24, 0.005);
  EXPECT_NEAR(shares.RcShearShare[2][CombinationL][1], 55.76, 0.005);
  EXPECT_EQ(results[CombinationL][1].ResultFlag, 0) << results[CombinationL][1].ResultNote;
  EXPECT_NE(results[CombinationL][5].ResultFlag, 0);
  EXPECT_EQ(results[CombinationL][5].ResultNote, SrcSteelMissingNote);
  EXPECT_EQ(shares.RcMomentShare[1][CombinationL][5], 0);
  for (const auto& slot : DesignPositionResults)
    for (const auto& combination : slot)
      for (const DesignPositionResult& r : combination) {
        EXPECT_EQ(r.ResultFlag, 0);
        EXPECT_EQ(r.ResultNote, "");
      }
  WorkDesignSections.clear();
  model::ResultForceToNewton = model::CoordToMm = 0;
}

}  // namespace
}  // namespace zelk::design

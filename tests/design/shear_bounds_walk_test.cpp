// Every shear term of the RC and SRC kinds held to every bound on it, walked
// against allowable shears written here from the standard's formulas (kN, m).
//
// Inventory (kind: term, its formula, its bounds):
// - RC beam, long-term and short-term: QA = b j (alpha fs + 0.5 wft (pw -
//   0.002)), alpha = 4 / (M / (Q d) + 1) within 1..2, pw credited to 0.6 %
//   long-term and 1.2 % short-term, at least 0.2 %.
// - RC column, long-term: QA = alpha b j fs, alpha within 1..1.5 (a column's
//   bound); short-term: QA = b j (fs + 0.5 wft (pw - 0.002)), pw credited to
//   1.2 %, at least the design conditions' least pw.
// - SRC beam, RC share: rQA = min(b j (alpha fs + 0.5 wft pw), 2 b' j fs +
//   b j pw wft), alpha within 1..2, pw credited to 0.6 % / 1.2 %, at least
//   0.1 %.
// - SRC column, RC share: long-term (1 + beta) alpha' b j fs with alpha
//   within 1..1.5 and alpha' = min(alpha, 3 b' / b); short-term the SRC
//   formula with alpha 1, pw credited to 1.2 %, at least 0.1 %.
// - Steel-tube column, RC casing (kinds 61, 62), short-term: QA = b' j (fs +
//   0.5 wft pw), j = 0.75 D, pw credited to 1.2 %, at least 0.1 %.
// In check mode the ratio is the design shear over that allowable (and never
// below the least ratio over the given one); in design mode a required pw
// beyond the bound has no pitch: the position is not designed, named so.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "support/LoadedChecks.h"
#include "design/ColumnShearFixture.h"
#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/MemberEndForces.h"
#include "design/ShearBounds.h"
#include "design/SteelSectionFixture.h"
#include "design/members/RcBeam.h"
#include "design/members/RcColumn.h"
#include "design/members/SrcBeam.h"
#include "design/members/SrcColumn.h"
#include "design/members/TubeColumn.h"
#include "model/DesignTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"

namespace zelk::design {
namespace {

// Fc 21: fs 0.7 long-term, 1.05 short-term; SD295 hoops: wft 195, 295.
double Fs(int term) { return term == 1 ? 0.7 : 1.05; }
double Wft(int term) { return term == 1 ? 195 : 295; }
double Bound(int term) { return term == 1 ? 0.006 : 0.012; }
double Alpha(double M, double Q, double d, double most) {
  return Q == 0 ? 1 : std::min(std::max(4 / (M * 1e6 / (Q * 1e3 * d) + 1), 1.0), most);
}
double Leg(int diameter) {
  double area = 0, outer = 0, perimeter = 0;
  BarDataGet(4, diameter, area, outer, perimeter);
  return area;
}

class ShearBoundsWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignSectionCapacity = 3;
    WorkDesignSections.assign(4, DesignSectionRecord{});
    DesignPositionResults = {};
    DesignControl.RcBeamShearMethod = 1;
    DesignControl.RcColumnShearMethod = 1;
  }
  void TearDown() override {
    model::ResultForceToNewton = model::CoordToMm = 0;
    WorkDesignSections.clear();
    DesignSectionCapacity = 0;
    DesignControlDefaultsSet();
    DesignPositionResults = {};
  }
  static DesignSectionRecord& Row() { return WorkDesignSections[1]; }
  // An RC section B x D, dt, Fc 21, D22 SD345 main bars 4 a face, SD295
  // hoops D13 of `legs` legs each way.
  static void RcSection(DesignKindCode kind, double B, double D, double dt, int legs) {
    DesignSectionRecord& r = Row();
    r = DesignSectionRecord{};
    r.Symbol = kind == KindRcBeam ? "G1" : "C1";
    r.MemberKind = kind;
    r.RcShape = 1;
    r.ConcreteKind = 1;
    r.ConcreteFc = "21";
    r.RcWidth = std::to_string(B);
    r.RcDepth = std::to_string(D);
    r.RcDt = std::to_string(dt);
    r.MainBarGrade = 5;
    r.MainBarDiameter = 22;
    r.MainBarCount1 = r.MainBarCount2 = 4;
    r.ShearBarGrade = 4;
    r.ShearBarDiameter = 13;
    r.ShearBarCountX = r.ShearBarCountY = legs;
    r.SlabBarGrade = 4;
  }
  static const DesignPositionResult& At(int direction, int c) { return DesignPositionResults[direction][c][1]; }
  static int Combination(int term) { return term == 1 ? CombinationL : CombinationXPlus; }

  // The ratio the program gives, check mode, hoops at `pitch`.
  static const DesignPositionResult& RcBeam(int term, double M, double Q, double pitch) {
    DesignControl.DesignMethod = pitch > 0 ? 1 : 0;
    Row().ShearBarPitch = pitch > 0 ? vb::Str(pitch) : "";
    DesignPositionResults = {};
    RcBeamShearRun({1, term, Combination(term), 1}, {{0, 1, 0, 0, 0, 1}, 5000}, {M, Q, Q, Q});
    return At(1, Combination(term));
  }
  static const DesignPositionResult& RcColumn(int term, double M, double Q, double pitch) {
    DesignControl.DesignMethod = pitch > 0 ? 1 : 0;
    Row().ShearBarPitch = pitch > 0 ? vb::Str(pitch) : "";
    DesignPositionResults = {};
    // The member's largest moment and shear are the position's.
    ColumnShearForces forces = SameAxialAtBothEnds(500, 0, M, Q, Q);
    forces.memberM = M;
    forces.memberQ = Q;
    RcColumnShearRun({1, term, Combination(term), 1, 1}, {{0, 1, 0, 0, 0, 1}, 3000}, forces);
    return At(1, Combination(term));
  }
};

// The engineer's cases, by hand.
// Column 500 x 500, dt 50: b j = 500 x 393.75 = 196 875 mm2.
// 1. A 0.4 m cantilever, long-term Q 250, M 100: M / (Q d) = 0.889, alpha
//    2.125 bounded to 1.5: 250 / (1.5 x 137.81) = 1.209.
// 2. 4-D13 @60 (pw 1.69 %), short-term 600: QA = 196 875 x (1.05 + 0.5 x 295
//    x (0.012 - 0.002)) = 497.1 kN, 1.207.
// Beam 300 x 600, dt 60: b j = 300 x 472.5 = 141 750 mm2, M 0 (alpha 2).
// 3. 4-D13 @100, short-term 550: QA = 141 750 x (2.1 + 147.5 x 0.010) =
//    506.76 kN, 1.085.
// 4. 4-D13 @150 (pw 1.13 %), long-term 300: QA = 141 750 x (1.4 + 97.5 x
//    0.004) = 253.73 kN, 1.182.
TEST_F(ShearBoundsWalk, TheEngineersCases) {
  RcSection(KindRcColumn, 500, 500, 50, 2);
  EXPECT_NEAR(RcColumn(1, 100, 250, 100).ShearCheckRatio, 250 / (1.5 * 137.8125), 1e-9);
  EXPECT_DOUBLE_EQ(RcColumn(1, 100, 250, 100).ResultValue9, 1.5);
  RcSection(KindRcColumn, 500, 500, 50, 4);
  EXPECT_NEAR(RcColumn(2, 0, 600, 60).ShearCheckRatio, 600 / 497.109375, 1e-9);
  RcSection(KindRcBeam, 300, 600, 60, 4);
  EXPECT_NEAR(RcBeam(2, 0, 550, 100).ShearCheckRatio, 550 / 506.75625, 1e-9);
  EXPECT_NEAR(RcBeam(1, 0, 300, 150).ShearCheckRatio, 300 / 253.7325, 1e-9);
}

// The RC beam, both terms, over shear spans, shears and pitches.
TEST_F(ShearBoundsWalk, RcBeam) {
  RcSection(KindRcBeam, 300, 600, 60, 4);
  const double b = 300, d = 540, j = 472.5, legs = 4 * Leg(13);
  for (int term : {1, 2})
    for (double span : {0.0, 0.3, 1.0, 3.0})
      for (double Q : {40.0, 150.0, 300.0, 550.0, 800.0})
        for (double pitch : {50.0, 100.0, 150.0, 250.0, 400.0}) {
          SCOPED_TRACE(::testing::Message() << "term " << term << " M/(Qd) " << span << " Q " << Q << " @" << pitch);
          const double M = span * Q * d / 1000;
          const double alpha = Alpha(M, Q, d, 2);
          const double pw = legs / (b * pitch);
          const double QA = b * j * (alpha * Fs(term) + 0.5 * Wft(term) * (std::min(pw, Bound(term)) - 0.002));
          const double ratio = std::max(Q * 1e3 / QA, 0.002 / pw);
          EXPECT_NEAR(RcBeam(term, M, Q, pitch).ShearCheckRatio, ratio, 1e-9 * ratio);
          // Design mode: a pitch where one can carry the shear, none beyond the bound.
          const double required = std::max((Q * 1e3 / (b * j) - alpha * Fs(term)) / (0.5 * Wft(term)) + 0.002, 0.002);
          const DesignPositionResult& r = RcBeam(term, M, Q, 0);
          if (required > Bound(term)) {
            EXPECT_EQ(r.ResultNote, HoopRatioBeyondNote(Bound(term)));
            EXPECT_TRUE(r.Shear().NotChecked());
          } else {
            EXPECT_EQ(r.ResultFlag, 0);
            EXPECT_EQ(r.ResultCount4, static_cast<int>(std::nearbyint(legs / (b * required))));
          }
        }
}

// The RC column: long-term the concrete alone with a column's alpha, short-
// term the hoops.
TEST_F(ShearBoundsWalk, RcColumn) {
  RcSection(KindRcColumn, 500, 500, 50, 4);
  const double b = 500, d = 450, j = 393.75, legs = 4 * Leg(13), least = 0.002;
  for (double span : {0.0, 0.5, 0.889, 2.0, 4.0})
    for (double Q : {50.0, 150.0, 250.0, 400.0}) {
      SCOPED_TRACE(::testing::Message() << "long-term M/(Qd) " << span << " Q " << Q);
      const double M = span * Q * d / 1000;
      EXPECT_NEAR(RcColumn(1, M, Q, 100).ShearCheckRatio, Q * 1e3 / (Alpha(M, Q, d, 1.5) * b * j * 0.7), 1e-9);
    }
  for (double Q : {50.0, 200.0, 400.0, 600.0, 900.0})
    for (double pitch : {50.0, 60.0, 100.0, 200.0, 400.0}) {
      SCOPED_TRACE(::testing::Message() << "short-term Q " << Q << " @" << pitch);
      const double pw = legs / (b * pitch);
      const double QA = b * j * (1.05 + 0.5 * 295 * (std::min(pw, 0.012) - 0.002));
      const double ratio = std::max(Q * 1e3 / QA, least / pw);
      EXPECT_NEAR(RcColumn(2, 0, Q, pitch).ShearCheckRatio, ratio, 1e-9 * ratio);
      const double required = std::max((Q * 1e3 / (b * j) - 1.05) / (0.5 * 295) + 0.002, least);
      const DesignPositionResult& r = RcColumn(2, 0, Q, 0);
      if (required > 0.012) {
        EXPECT_EQ(r.ResultNote, HoopRatioBeyondNote(0.012));
        EXPECT_TRUE(r.Shear().NotChecked());
      } else {
        EXPECT_EQ(r.ResultFlag, 0);
        EXPECT_EQ(r.ResultCount4, static_cast<int>(std::nearbyint(legs / (b * required))));
      }
    }
}

// The SRC shares: the column's RC part (H-300 in 600 x 600, b' 150, D10
// hoops of 2 legs) and a beam's RC part of the same outline.
TEST_F(ShearBoundsWalk, SrcShares) {
  SrcColumnSection(1, "C1");
  const double b = 600, d = 540, j = 472.5, bPrime = 150, legs = 2 * Leg(10);
  const auto rQA = [&](double alpha, int term, double pw) {
    const double p = std::min(pw, Bound(term));
    return std::min(b * j * (alpha * Fs(term) + 0.5 * Wft(term) * p), 2 * bPrime * j * Fs(term) + b * j * p * Wft(term));
  };
  const std::array<int32_t, 6> rows{0, 1, 0, 0, 0, 1};
  const double beta = 15 * vb::Val(Row().DirectAWY) / (b * j);
  for (double span : {0.0, 0.3, 0.889, 3.0})
    for (double Q : {50.0, 150.0, 300.0}) {
      SCOPED_TRACE(::testing::Message() << "column long-term M/(Qd) " << span << " Q " << Q);
      const double M = span * Q * d / 1000;
      DesignControl.DesignMethod = 1;
      DesignPositionResults = {};
      SrcColumnShearRun({1, 1, CombinationL, 1, 1}, {rows, 3000}, SameAxialAtBothEnds(500, 0, M, Q));
      const double alpha = std::min(Alpha(M, Q, d, 1.5), 3 * bPrime / b);
      EXPECT_NEAR(At(1, CombinationL).ShearCheckRatio, Q * 1e3 / ((1 + beta) * alpha * b * j * 0.7), 1e-9);
    }
  for (double Q : {50.0, 300.0, 600.0, 900.0})
    for (double pitch : {30.0, 50.0, 100.0, 200.0}) {
      SCOPED_TRACE(::testing::Message() << "Q " << Q << " @" << pitch);
      const double pw = legs / (b * pitch);
      Row().ShearBarPitch = vb::Str(pitch);
      DesignControl.DesignMethod = 1;
      DesignPositionResults = {};
      SrcColumnShearRun({1, 2, CombinationXPlus, 1, 1}, {rows, 3000}, SameAxialAtBothEnds(500, 0, 0, Q));
      const double column = std::max(Q * 1e3 / rQA(1, 2, pw), 0.001 / pw);
      EXPECT_NEAR(At(1, CombinationXPlus).ShearCheckRatio, column, 1e-9 * column);
      for (int term : {1, 2}) {
        SCOPED_TRACE(term);
        const double M = 0.5 * Q * d / 1000;
        DesignPositionResults = {};
        SrcBeamShearRun({1, term, Combination(term), 1}, {rows, 5000}, {M, Q, Q, Q, Q});
        const double beam = std::max(Q * 1e3 / rQA(Alpha(M, Q, d, 2), term, pw), 0.001 / pw);
        EXPECT_NEAR(At(1, Combination(term)).ShearCheckRatio, beam, 1e-9 * beam);
      }
    }
}

// The casing of a steel-tube column (kind 61, 800 x 800, b' 200 beside the
// tube, D13 hoops of 4 legs): dense hoops are credited to 1.2 % only, so the
// ratio rises to the capped allowable's.
TEST_F(ShearBoundsWalk, TubeCasing) {
  RcSection(KindEncasedTube, 800, 800, 60, 4);
  DesignSectionRecord& r = Row();
  r.BPrimeX = r.BPrimeY = "200";
  r.DirectA = "10476";
  TubeSectionStateRecord tubeState;
  const double bPrime = 200, j = 0.75 * 800, legs = 4 * Leg(13), least = 0.001;
  const auto casing = [&](double Q, double pitch) -> const DesignPositionResult& {
    DesignControl.DesignMethod = pitch > 0 ? 1 : 0;
    r.ShearBarPitch = pitch > 0 ? vb::Str(pitch) : "";
    DesignPositionResults = {};
    TubeShearContext context = TubeShearContextOf(1, {0, 1, 0, 0, 0, 1}, ColumnCheckControl(DesignControl));
    context.clearHeight = {0, 3000, 3000};
    TubeRcShearCheck(tubeState, context, KindEncasedTube, 2, 1, {0, 0, Q * 1e3},
                     DesignPositionResults[2][CombinationXPlus][1]);
    return DesignPositionResults[2][CombinationXPlus][1];
  };
  // 4-D13 @50: pw 5.08 %, credited 1.2 %: QA = 120 000 x (1.05 + 147.5 x
  // 0.012) = 338.4 kN, so 300 kN reads 0.887 (the pitch ratio read 0.19).
  EXPECT_NEAR(casing(300, 50).ShearCheckRatio, 300 / 338.4, 1e-9);
  for (double Q : {50.0, 150.0, 300.0, 450.0})
    for (double pitch : {50.0, 100.0, 200.0, 400.0}) {
      SCOPED_TRACE(::testing::Message() << "Q " << Q << " @" << pitch);
      const double pw = legs / (bPrime * pitch);
      const double QA = bPrime * j * (1.05 + 0.5 * 295 * std::min(pw, 0.012));
      const double ratio = std::max(Q * 1e3 / QA, least / pw);
      EXPECT_NEAR(casing(Q, pitch).ShearCheckRatio, ratio, 1e-9 * ratio);
      const double required = std::max((Q * 1e3 / (bPrime * j) - 1.05) / (0.5 * 295), least);
      const DesignPositionResult& d = casing(Q, 0);
      if (required > 0.012) {
        EXPECT_EQ(d.ResultNote, HoopRatioBeyondNote(0.012));
        EXPECT_TRUE(d.Shear().NotChecked());
      } else {
        EXPECT_EQ(d.ResultFlag, 0);
        EXPECT_EQ(d.ResultCount4, static_cast<int>(std::nearbyint(legs / (bPrime * required))));
      }
    }
}

// The casing's check takes its section, the member's bars and the design
// conditions in its context and gives its results to the slot it is handed:
// a context built here from a record alone, with no working section loaded
// and the loaded conditions saying otherwise (design, not check; the shear
// of the yield moments), checks the hoops given as the run would.
TEST_F(ShearBoundsWalk, TubeCasingCheckedOnRecordsAlone) {
  RcSection(KindEncasedTube, 800, 800, 60, 4);
  DesignSectionRecord section = Row();
  section.BPrimeX = section.BPrimeY = "200";
  section.DirectA = "10476";
  section.ShearBarPitch = "50";
  WorkDesignSections.clear();
  DesignControl.DesignMethod = 0;
  DesignControl.RcColumnShearMethod = 2;
  DesignPositionResults = {};
  TubeSectionStateRecord tubeState;
  TubeShearContext context;
  context.section = section;
  context.clearHeight = {0, 3000, 3000};
  context.control = {.checkGiven = true, .shearMethod = 1, .momentFactor = 1.1};
  DesignPositionResult out;
  const double designShear = TubeRcShearCheck(tubeState, context, KindEncasedTube, 2, 1, {0, 0, 300e3}, out);
  EXPECT_NEAR(out.ShearCheckRatio, 300 / 338.4, 1e-9);
  EXPECT_NEAR(designShear * model::ResultForceToNewton, 300e3, 1e-6);
  EXPECT_EQ(DesignPositionResults[2][CombinationXPlus][1].ShearCheckRatio, 0);
}

}  // namespace
}  // namespace zelk::design

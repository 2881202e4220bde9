// The SRC column's design shear: every part of it is carried by a part that
// is checked, by the one rule of the SRC beam. Short-term, every shear of the
// position (the combination's and the amplified one alike) is split by the
// steel's fraction of the moments the parts carry: the steel takes that
// fraction, held to its web's allowable, and the RC part all the rest, whose
// hoops are checked (or designed) for it; the position's ratio is its
// governing share's. Where the RC part carries no moment the steel takes the
// shear first. Long-term the RC part takes the shear whole.
//
// Inventory (every cell is generated below from these lists):
//   method  the RC part's design shear: its share of the amplified shear
//           (QEを割増し), the mechanism shear of the yield moments
//           (Myから算定), and the smaller of the two (比較).
//   mode    check (hoops given) and design (hoops chosen).
//   sign    of the moment and of the shear, each both ways.
//   axial   a compression and none.
//   moment  none, a residue of round-off (read as none), below the steel's
//           allowable sMa (the steel carries it whole, and so every shear)
//           and above it (the RC part carries the excess and the shears'
//           share of it).
//   shear   the combination's shear and the amplified shear L + 2 (S - L)
//           both below the web's allowable sQa; the combination's below and
//           the amplified above; both above; far above.
//   direction  X (about ZX, shear along Y on AWY) and Y (about ZY, shear
//           along X on AWX).
// Oracle, written here from the section: H-300 x 300 x 10 x 15 (SS400) in
// 600 x 600; sMa = Z F, sQa = Aw F / √3 short-term. The steel's fraction
// is |BM(s)| / (|BM(s)| + |BM(r)|) where the RC part carries a moment, else
// 1. The steel's share of each shear is that fraction of it, no more than
// sQa; the RC part's share of the amplified shear is the rest (the two make
// the whole). No position is failed for its steel: in check mode the ratio
// is the larger of the RC part's (its design shear, by the method, against
// its allowable with the given hoops) and the steel's larger share over
// sQa; in design mode hoops are chosen that carry the RC part's share.
// A second table runs the SRC beam's member design on the same section with
// the same forces where the two kinds keep the same moment split: the
// shares and the ratios of the two kinds agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "design/CheckRatios.h"
#include "design/MemberEndForces.h"
#include "design/RcBeamSectionFixture.h"
#include "design/SteelSectionFixture.h"
#include "design/members/DesignedMembers.h"
#include "design/members/RcSrcMemberDesign.h"
#include "design/members/SrcBeam.h"
#include "design/members/SrcColumn.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"
#include "support/ModelInvariants.h"
#include "support/LoadedChecks.h"

namespace zelk::design {
namespace {

constexpr double B = 600, D = 600, dt = 60, bPrime = 150, legsArea = 2 * 71.3, pitch = 100;
constexpr double F = 235, fs = 1.05, wft = 295, pwMost = 0.012;  // short-term
constexpr int kShortTerm[] = {CombinationXPlus, CombinationXMinus, CombinationYPlus, CombinationYMinus};

struct Direction {
  int d;
  std::size_t momentSlot, shearSlot;
};
constexpr Direction kDirections[] = {{1, 1, 2}, {2, 2, 1}};

struct MomentKind {
  const char* name;
  double of;  // of the direction's sMa; a residue is absolute
  bool residue;
};
const MomentKind kMoments[] = {
    {"none", 0, false}, {"residue", 2.27e-13, true}, {"below sMa", 0.5, false}, {"above sMa", 2.2, false}};

// The RC part's short-term allowable shear (N) with hoops pw (alpha 1).
double RcAllowable(double pw) {
  const double j = 7.0 / 8.0 * (D - dt);
  return std::min(B * j * (fs + 0.5 * pw * wft), 2 * bPrime * j * fs + B * j * pw * wft);
}

class SrcColumnDesignShearWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    DesignWalkStart();
    model::FrameMemberTable.assign(2, model::FrameMemberRecord{});
    model::FrameMemberTable[1].Length = 3.5;
    WorkDesignSections.assign(2, DesignSectionRecord{});
    SrcColumnSection(1, "SC1");
  }
  void TearDown() override {
    WorkDesignSections.clear();
    DesignControlDefaultsSet();
    DesignPositionResults = {};
    SrcShares = {};
    model::FrameMemberTable.clear();
    model::ResultForceToNewton = model::CoordToMm = 0;
  }
  // The kind's member design the run runs, on a member with the section at
  // both ends.
  static void Design(ForceTable& forces, ForceTable& moments, ForceTable& shears) {
    Design(KindSrcColumn, 1, forces, moments, shears);
  }
  // The member design of `kind` with the section of row `row` at both ends.
  static void Design(DesignKindCode kind, int32_t row, ForceTable& forces, ForceTable& moments, ForceTable& shears) {
    SrcShares = {};
    MemberDesignRun(kind, {0, row, 0, 0, 0, row}, forces, moments, shears);
  }
};

TEST_F(SrcColumnDesignShearWalk, EveryPartOfTheDesignShearIsChecked) {
  const DesignSectionRecord& s = WorkDesignSections[1];
  const double sMa[3] = {0, vb::Val(s.DirectZX) * F / 1e6, vb::Val(s.DirectZY) * F / 1e6};  // kN m
  const double sQa[3] = {0, vb::Val(s.DirectAWY) * F / std::sqrt(3.0) / 1e3,
                         vb::Val(s.DirectAWX) * F / std::sqrt(3.0) / 1e3};  // kN
  ASSERT_NEAR(sQa[1], 2700 * F / std::sqrt(3.0) / 1e3, 1e-9);
  ASSERT_GT(sMa[2], 0);
  ASSERT_GT(sQa[2], 0);
  const double pwGiven = legsArea / (B * pitch);
  int cells = 0, capped = 0, within = 0;
  for (int method : {1, 2, 0})
    for (int mode : {1, 0})
      for (double mSign : {1.0, -1.0})
        for (double qSign : {1.0, -1.0})
          for (double N : {500.0, 0.0})
            for (const MomentKind& mk : kMoments)
              for (double qOf : {0.5, 0.7, 1.3, 2.5}) {
                DesignControl.RcColumnShearMethod = method;
                DesignControl.DesignMethod = mode;
                ForceTable forces{}, moments{}, shears{};
                // Both ends alike, the J end the image of the I end; both
                // directions loaded, each against its own allowables.
                for (const Direction& dir : kDirections) {
                  const double M = mk.residue ? mSign * mk.of : mSign * mk.of * sMa[dir.d];
                  const double Q = qSign * qOf * sQa[dir.d], QL = qSign * 0.2 * sQa[dir.d];
                  for (std::size_t end : {1u, 5u}) {
                    const double e = end == 1 ? 1.0 : -1.0;
                    forces[0][CombinationL][end] = N;
                    moments[dir.momentSlot][CombinationL][end] = e * 0.5 * M;
                    forces[dir.shearSlot][CombinationL][end] = shears[dir.shearSlot][CombinationL][end] = e * QL;
                    for (int c : kShortTerm) {
                      const std::size_t cc = static_cast<std::size_t>(c);
                      forces[0][cc][end] = N;
                      moments[dir.momentSlot][cc][end] = e * M;
                      forces[dir.shearSlot][cc][end] = e * Q;
                      shears[dir.shearSlot][cc][end] = e * (QL + 2 * (Q - QL));
                    }
                  }
                }
                Design(forces, moments, shears);
                for (const Direction& dir : kDirections)
                  for (std::size_t end : {1u, 5u}) {
                    const double M = mk.residue ? 0.0 : mk.of * sMa[dir.d];
                    const double Q = qOf * sQa[dir.d], QL = 0.2 * sQa[dir.d], Qn = QL + 2 * (Q - QL);
                    SCOPED_TRACE(::testing::Message()
                                 << "method " << method << (mode == 1 ? " check" : " design") << " N " << N
                                 << " M " << mSign * M << " (" << mk.name << ") Q " << qSign * Q << " amplified "
                                 << qSign * Qn << " direction " << dir.d << " end " << end);
                    // Long-term: the RC part takes the shear whole.
                    EXPECT_NEAR(SrcShares.RcShearShare[dir.shearSlot][CombinationL][end], 0.2 * sQa[dir.d], 1e-6);
                    EXPECT_EQ(SrcShares.SteelShearShare[dir.shearSlot][CombinationL][end], 0);
                    for (int c : kShortTerm) {
                      SCOPED_TRACE(::testing::Message() << "combination " << c);
                      const std::size_t cc = static_cast<std::size_t>(c);
                      const DesignPositionResult& out = DesignPositionResults[dir.momentSlot][cc][end];
                      const double rcMoment = std::fabs(SrcShares.RcMomentShare[dir.momentSlot][cc][end]);
                      const double steelMoment = std::fabs(SrcShares.SteelMomentShare[dir.momentSlot][cc][end]);
                      const double fraction =
                          M == 0 || rcMoment == 0 ? 1.0 : steelMoment / (steelMoment + rcMoment);
                      const double steelOfQ = std::min(fraction * Q, sQa[dir.d]);
                      const double steelOfQn = std::min(fraction * Qn, sQa[dir.d]);
                      const double rcShare = SrcShares.RcShearShare[dir.shearSlot][cc][end];
                      const double steelShare = SrcShares.SteelShearShare[dir.shearSlot][cc][end];
                      // The shares make up each shear whole, the steel held to its allowable.
                      EXPECT_NEAR(rcShare, Qn - steelOfQn, 1e-6 * Qn);
                      EXPECT_NEAR(steelShare, steelOfQ, 1e-6);
                      const double steelRatio = std::max(steelOfQ, steelOfQn) / sQa[dir.d];
                      EXPECT_NEAR(SrcShares.SteelShearRatio[dir.shearSlot][cc][end], steelRatio, 1e-9);
                      // The steel never fails the position: a capped share is the RC part's.
                      EXPECT_EQ(out.ResultNote.find("鉄骨のせん断力"), std::string::npos) << out.ResultNote;
                      ++(fraction * Qn > sQa[dir.d] * (1 + 1e-12) ? capped : within);
                      if (mode == 1) {
                        EXPECT_GE(out.ShearCheckRatio, steelRatio - 1e-12);
                      }
                      // The RC part's design shear by the method; with its
                      // share of the amplified shear (QEを割増し) it is that
                      // share, checked against its allowable.
                      if (method == 1) {
                        if (mode == 1) {
                          const double rc = std::max(rcShare * 1000 / RcAllowable(std::min(pwGiven, pwMost)),
                                                     0.001 / pwGiven);
                          EXPECT_NEAR(out.ShearCheckRatio, std::max(rc, steelRatio), 1e-6);
                        } else if (out.ResultValue11 / 100 <= pwMost) {
                          EXPECT_GE(RcAllowable(std::max(out.ResultValue11 / 100, 0.001)),
                                    rcShare * 1000 * (1 - 1e-9));
                        } else {
                          EXPECT_NE(out.ResultNote.find("算定できません"), std::string::npos) << out.ResultNote;
                        }
                      }
                      if (mode == 1) {
                        EXPECT_TRUE(out.Shear().Formed());
                      }
                    }
                  }
                ++cells;
              }
  // Both outcomes of the oracle are met: shares held to sQa and shares within it.
  EXPECT_GT(capped, 0);
  EXPECT_GT(within, 0);
  EXPECT_GT(cells, 0);
}

// The SRC column and the SRC beam follow one shear rule: the same section
// (the column's, given to a beam), the same forces about X at the I end, in
// cases where both kinds keep the steel's moment min(|M|, sMa) (no axial
// force), split their shears alike: the steel's share of the combination's
// shear, the RC part's of the amplified one (the RC part's design shear by
// QEを割増し), and neither fails the position for its steel; each kind's
// ratio in check mode is at least the steel's larger share over sQa.
TEST_F(SrcColumnDesignShearWalk, TheColumnAndTheBeamShareAShearAlike) {
  DesignControl.RcBeamMyFactor = "1.1";
  MemberAngleLimit = 0;
  WorkDesignSections.resize(3);
  WorkDesignSections[2] = WorkDesignSections[1];
  WorkDesignSections[2].MemberKind = KindSrcBeam;
  const DesignSectionRecord& s = WorkDesignSections[1];
  const double sMa = vb::Val(s.DirectZX) * F / 1e6, sQa = vb::Val(s.DirectAWY) * F / std::sqrt(3.0) / 1e3;
  struct Case {
    const char* name;
    double M, Q, amplified;  // kN m, kN
  };
  const Case cases[] = {
      // The hunt's column head: no moment, the amplified shear above sQa.
      {"no moment, amplified above sQa", 0, 200, 400},
      {"no moment, both within", 0, 100, 300},
      {"no moment, both above", 0, 500, 900},
      {"a residue of moment", 2.27e-13, 200, 400},
      {"the steel carries the moment whole", 0.5 * sMa, 150, 380},
      {"the steel carries the moment whole, the amplified shear capped", 0.8 * sMa, 300, 800},
  };
  for (int mode : {1, 0})
    for (const Case& k : cases)
      for (double sign : {1.0, -1.0}) {
        SCOPED_TRACE(::testing::Message() << k.name << (mode == 1 ? " check" : " design") << " sign " << sign);
        DesignControl.DesignMethod = mode;
        DesignControl.RcColumnShearMethod = 1;
        DesignControl.RcBeamShearMethod = 1;
        struct Kind {
          int32_t row;
          DesignKindCode kind;
          std::size_t momentSlot, shearSlot;
        };
        double steelOfQ[2]{}, rcOfQn[2]{}, ratio[2]{};
        const Kind kinds[] = {{1, KindSrcColumn, 1, 2}, {2, KindSrcBeam, 1, 2}};
        for (std::size_t i = 0; i < 2; ++i) {
          const Kind& kind = kinds[i];
          ForceTable forces{}, moments{}, shears{};
          for (std::size_t end : {1u, 5u}) {
            const double e = end == 1 ? 1.0 : -1.0;
            forces[kind.shearSlot][CombinationL][end] = shears[kind.shearSlot][CombinationL][end] = e * sign * 10;
            const std::size_t cc = CombinationXPlus;
            moments[kind.momentSlot][cc][end] = e * sign * k.M;
            forces[kind.shearSlot][cc][end] = e * sign * k.Q;
            shears[kind.shearSlot][cc][end] = e * sign * k.amplified;
          }
          Design(kind.kind, kind.row, forces, moments, shears);
          const DesignPositionResult& out = DesignPositionResults[kind.momentSlot][CombinationXPlus][1];
          // Both kinds keep the steel's moment min(|M|, sMa): the same split.
          ASSERT_NEAR(std::fabs(SrcShares.SteelMomentShare[kind.momentSlot][CombinationXPlus][1]),
                      std::min(std::fabs(k.M), sMa), 1e-6)
              << (i == 0 ? "column" : "beam");
          steelOfQ[i] = std::fabs(SrcShares.SteelShearShare[kind.shearSlot][CombinationXPlus][1]);
          rcOfQn[i] = SrcShares.RcShearShare[kind.shearSlot][CombinationXPlus][1];
          ratio[i] = out.ShearCheckRatio;
          EXPECT_EQ(out.ResultNote.find("鉄骨のせん断力"), std::string::npos) << out.ResultNote;
        }
        // The oracle: the beam's rule written here.
        const double M = std::fabs(k.M) <= 1e-9 * sMa ? 0.0 : std::fabs(k.M);
        const double fraction = M == 0 ? 1.0 : std::min(M, sMa) / M;
        const double oracleSteelOfQ = std::min(fraction * k.Q, sQa);
        const double oracleSteelOfQn = std::min(fraction * k.amplified, sQa);
        EXPECT_NEAR(steelOfQ[0], oracleSteelOfQ, 1e-6);
        EXPECT_NEAR(steelOfQ[1], oracleSteelOfQ, 1e-6);
        EXPECT_NEAR(rcOfQn[0], k.amplified - oracleSteelOfQn, 1e-6);
        EXPECT_NEAR(rcOfQn[1], k.amplified - oracleSteelOfQn, 1e-6);
        if (mode == 1) {
          const double steelRatio = std::max(oracleSteelOfQ, oracleSteelOfQn) / sQa;
          EXPECT_GE(ratio[0], steelRatio - 1e-9);
          EXPECT_GE(ratio[1], steelRatio - 1e-9);
        }
      }
}

}  // namespace
}  // namespace zelk::design

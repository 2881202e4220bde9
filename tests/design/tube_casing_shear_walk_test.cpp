// The design shear of a tube column with an RC casing: every part of it is
// carried by a part that is checked. Short-term the tube takes its fraction
// of the governing moment of every shear of the direction, the
// combination's and the amplified design shear alike, and its combined
// stress is checked with the larger; the casing takes the amplified shear's
// rest, and its hoops are checked (or designed) for its design shear by the
// method. The direction not bent about stays with the tube whole, its
// amplified shear too. Where the casing carries no moment (none at all, a
// residue read as none) the tube takes every shear whole. Long-term the
// casing takes the shear whole.
//
// Inventory (every cell is generated below from these lists):
//   kind    61 encased tube, 62 filled and encased (the filling takes axial
//           force only). 63, filled only, has no casing: the tube takes the
//           combination's shears whole and is checked with them, and its
//           design shears stay as given (the mechanism walk holds that).
//   method  the casing's design shear: its share of the amplified shear
//           (QEを割増し), the mechanism shear of the yield moments
//           (Myから算定), and the smaller of the two (比較).
//   mode    check (hoops given) and design (their pitch chosen).
//   sign    of the moment and of the shear, each both ways; the J end the
//           image of the I end.
//   moment  none, a residue of round-off (read as none), small (the casing
//           carries it whole at every sharing point), large (the tube takes
//           what the casing does not).
//   shear   small and large against the tube's web; the amplified shear
//           QL + 2 (Q - QL), the long-term QL 0.2 Q; a shear across the
//           other direction 0.3 Q, amplified to 0.5 Q.
//   direction  X (the X sways bend about X, shear along Y on AWY) and Y
//           (the Y sways bend about Y, shear along X on AWX).
//   end     I and J, each with its own search.
// Oracle, written here from the section: a box 300 x 300 x 9 SS400 (A
// 10476, Z 986630, Aw 5400 each way, F 235 short-term, 156.66 long-term).
// The tube's fraction f is its listed moment over the moment where the
// casing carries some, else 1. The tube's listed shear is f Q; its
// combined-stress ratio is max over the two directions of
// sqrt(s^2 + 3 t^2) / F, s = |N| / A + |MX| / ZX + |MY| / ZY of its listed
// shares, t the larger of f Q and f QD over Aw (the other direction: the
// larger of its Q and QD whole). With QEを割増し the casing's design shear
// is the rest (1 - f) QD, so the two make up QD; with 比較 it is no more
// than that rest; where f is 1 the casing's share is 0 under both.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "design/CheckRatios.h"
#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"
#include "design/RcBeamSectionFixture.h"
#include "design/TubeCasingFixture.h"
#include "design/members/DesignedMembers.h"
#include "design/members/KindSteps.h"
#include "design/members/RoundOffForces.h"
#include "design/members/TubeColumn.h"
#include "design/members/TubeColumnDesign.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

constexpr double A = 10476, Z = 986630, Aw = 5400, Fshort = 235, Flong = 156.66;  // the grade table's F and F / 1.5
constexpr int kShortTerm[] = {CombinationXPlus, CombinationXMinus, CombinationYPlus, CombinationYMinus};

// The tube's combined-stress ratio from its listed shares (kN, kN m) and
// the shears its check takes along X and Y (kN).
double TubeStressRatio(std::size_t c, std::size_t p, double tX, double tY, double F) {
  const TubeShareTables& t = TubeShares;
  const double sigma = std::fabs(t.SteelForces[0][c][p]) * 1e3 / A + std::fabs(t.SteelMoments[1][c][p]) * 1e6 / Z +
                       std::fabs(t.SteelMoments[2][c][p]) * 1e6 / Z;
  const double x = tX * 1e3 / Aw, y = tY * 1e3 / Aw;
  return std::max(std::sqrt(sigma * sigma + 3 * x * x), std::sqrt(sigma * sigma + 3 * y * y)) / F;
}

struct Direction {
  int d;
  std::size_t momentSlot, shearSlot, otherShearSlot;
  int plus, minus;
};
constexpr Direction kDirections[] = {{1, 1, 2, 1, CombinationXPlus, CombinationXMinus},
                                     {2, 2, 1, 2, CombinationYPlus, CombinationYMinus}};

struct MomentKind {
  const char* name;
  double value;  // kN m
};
constexpr MomentKind kMoments[] = {{"none", 0}, {"residue", 2.27e-13}, {"small", 20}, {"large", 900}};

class TubeCasingShearWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    DesignWalkStart();
    DesignControl.RcColumnMyFactor = "1.1";
    model::FrameMemberTable.assign(2, model::FrameMemberRecord{});
  }
  void TearDown() override { TubeWalkEnd(); }
};

TEST_F(TubeCasingShearWalk, EveryPartOfTheDesignShearIsChecked) {
  int cells = 0, checks = 0, tubeWhole = 0, shared = 0, amplifiedGoverns = 0;
  for (DesignKindCode kind : {KindEncasedTube, KindFilledEncasedTube})
    for (int method : {1, 2, 0})
      for (int mode : {1, 0})
        for (double mSign : {1.0, -1.0})
          for (double qSign : {1.0, -1.0})
            for (const MomentKind& mk : kMoments)
              for (double Q : {100.0, 500.0}) {
                DesignControl.RcColumnShearMethod = method;
                DesignControl.DesignMethod = mode;
                WorkDesignSections.assign(2, DesignSectionRecord{});
                WorkDesignSections[1] = TubeCasingSection(kind);
                const double QL = 0.2 * Q, QD = QL + 2 * (Q - QL);
                // Each sway bends about its own axis with a shear across the
                // other; the long-term case a little of both.
                ForceTable forces{}, moments{}, shears{};
                for (std::size_t end : {1u, 5u}) {
                  const double e = end == 1 ? 1.0 : -1.0;
                  forces[0][CombinationL][end] = 2000;
                  for (const Direction& dir : kDirections) {
                    moments[dir.momentSlot][CombinationL][end] = e * mSign * 0.5 * mk.value;
                    forces[dir.shearSlot][CombinationL][end] = shears[dir.shearSlot][CombinationL][end] =
                        e * qSign * QL;
                    for (int c : {dir.plus, dir.minus}) {
                      const std::size_t cc = static_cast<std::size_t>(c);
                      forces[0][cc][end] = 2000;
                      moments[dir.momentSlot][cc][end] = e * mSign * mk.value;
                      forces[dir.shearSlot][cc][end] = e * qSign * Q;
                      shears[dir.shearSlot][cc][end] = e * qSign * QD;
                      forces[dir.otherShearSlot][cc][end] = e * qSign * 0.3 * Q;
                      shears[dir.otherShearSlot][cc][end] = e * qSign * 0.5 * Q;
                    }
                  }
                }
                TubeMemberDesign(kind, {0, 1, 0, 0, 0, 1}, forces, moments, shears);
                ++cells;
                for (const Direction& dir : kDirections)
                  for (std::size_t end : {1u, 5u}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "kind " << static_cast<int>(kind) << " method " << method
                                 << (mode == 1 ? " check" : " design") << " M " << mSign * mk.value << " (" << mk.name
                                 << ") Q " << qSign * Q << " direction " << dir.d << " end " << end);
                    // Long-term: the casing takes the shear whole, the tube
                    // none.
                    EXPECT_EQ(TubeShares.SteelForces[1][CombinationL][end], 0);
                    EXPECT_EQ(TubeShares.SteelForces[2][CombinationL][end], 0);
                    EXPECT_NEAR(DesignPositionResults[1][CombinationL][end].ShearCheckRatio,
                                TubeStressRatio(CombinationL, end, 0, 0, Flong), 1e-9);
                    for (int c : {dir.plus, dir.minus}) {
                      SCOPED_TRACE(::testing::Message() << "combination " << c);
                      const std::size_t cc = static_cast<std::size_t>(c);
                      const DesignPositionResult& r1 = DesignPositionResults[1][cc][end];
                      ASSERT_EQ(r1.ResultFlag, 0) << r1.ResultNote;
                      const double M = std::fabs(moments[dir.momentSlot][cc][end]);
                      const double steelMoment = std::fabs(TubeShares.SteelMoments[dir.momentSlot][cc][end]);
                      const double rcMoment = std::fabs(TubeShares.RcMoments[dir.momentSlot][cc][end]);
                      // The moment is shared whole.
                      EXPECT_NEAR(steelMoment + rcMoment, M, 1e-9 * std::max(M, 1.0));
                      const double f = M == 0 || rcMoment == 0 ? 1.0 : steelMoment / M;
                      if (mk.value < 1e-9) {
                        EXPECT_EQ(f, 1.0);
                      }
                      f == 1 ? ++tubeWhole : ++shared;
                      // The tube's listed shear is its share of the
                      // combination's; across it takes the shear whole.
                      EXPECT_NEAR(std::fabs(TubeShares.SteelForces[dir.shearSlot][cc][end]), f * Q, 1e-9 * Q);
                      EXPECT_NEAR(std::fabs(TubeShares.SteelForces[dir.otherShearSlot][cc][end]), 0.3 * Q, 1e-9 * Q);
                      // The casing's design shear by the method: with
                      // QEを割増し the rest of the amplified shear, so the
                      // two make it up whole; with 比較 no more than it.
                      const double rcShear = TubeShares.RcForces[dir.shearSlot][cc][end];
                      EXPECT_GE(rcShear, 0);
                      if (method == 1) {
                        EXPECT_NEAR(f * QD + rcShear, QD, 1e-9 * QD);
                      }
                      if (method == 0) {
                        EXPECT_LE(rcShear, (1 - f) * QD * (1 + 1e-12) + 1e-12);
                      }
                      // The tube is checked for the larger of its shares of
                      // the combination's and the amplified shear, and for
                      // the other direction's shears whole.
                      const double along = std::max(f * Q, f * QD), across = std::max(0.3 * Q, 0.5 * Q);
                      const double tX = dir.d == 1 ? across : along, tY = dir.d == 1 ? along : across;
                      EXPECT_NEAR(r1.ShearCheckRatio, TubeStressRatio(cc, end, tX, tY, Fshort), 1e-9);
                      if (f > 0 && QD > Q) ++amplifiedGoverns;
                      ++checks;
                    }
                  }
              }
  EXPECT_GT(cells, 0);
  EXPECT_GT(checks, 0);
  // Both outcomes of the split are met: the tube whole and a true share.
  EXPECT_GT(tubeWhole, 0);
  EXPECT_GT(shared, 0);
  EXPECT_GT(amplifiedGoverns, 0);
}

// By hand: the pinned foot of the casing above (no moment, no axial force),
// 比較, the hoops given. Long-term 100 kN, X+ 500 kN amplified to 900 kN.
// The casing carries no moment, so the tube takes every shear: t = 900e3 /
// 5400 = 166.67 N/mm2, RS(s) = sqrt(3) x 166.67 / 235 = 1.228 (over its
// allowable: a failing ratio, as any of the tube's), where the combination's
// shear alone gave 0.682 and no part checked the other 400 kN. The casing's
// design shear is 0.
TEST_F(TubeCasingShearWalk, APinnedFootsTubeTakesTheAmplifiedShearByHand) {
  DesignControl.RcColumnShearMethod = 0;
  DesignControl.DesignMethod = 1;
  WorkDesignSections.assign(2, DesignSectionRecord{});
  WorkDesignSections[1] = TubeCasingSection(KindEncasedTube);
  ForceTable forces{}, moments{}, shears{};
  for (std::size_t end : {1u, 5u}) {
    forces[2][CombinationL][end] = shears[2][CombinationL][end] = 100;
    for (int c : {CombinationXPlus, CombinationXMinus}) {
      const double sign = c == CombinationXPlus ? 1 : -1;
      forces[2][static_cast<std::size_t>(c)][end] = sign * 500;
      shears[2][static_cast<std::size_t>(c)][end] = sign * 900;
    }
  }
  TubeMemberDesign(KindEncasedTube, {0, 1, 0, 0, 0, 1}, forces, moments, shears);
  for (std::size_t end : {1u, 5u})
    for (int c : {CombinationXPlus, CombinationXMinus}) {
      const std::size_t cc = static_cast<std::size_t>(c);
      const DesignPositionResult& r1 = DesignPositionResults[1][cc][end];
      EXPECT_EQ(r1.ResultFlag, 0) << r1.ResultNote;
      EXPECT_NEAR(r1.ShearCheckRatio, std::sqrt(3.0) * (900e3 / 5400) / 235, 1e-9);
      EXPECT_GT(r1.ShearCheckRatio, 1.2);
      EXPECT_NEAR(TubeShares.SteelForces[2][cc][end], 500, 1e-9);
      EXPECT_EQ(TubeShares.RcForces[2][cc][end], 0);
    }
}

}  // namespace
}  // namespace zelk::design

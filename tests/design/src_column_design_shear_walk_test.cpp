// The SRC column's design shear: every part of it is carried by a part that
// is checked. Short-term, the steel takes its fraction of the moment of every
// shear of the position (the combination's and the amplified one alike) and
// is checked for the larger, failing the position where that is above its
// web's allowable; the RC part takes the amplified shear's rest and its
// hoops are checked (or designed) for it. Where the RC part carries no
// moment the steel takes every shear whole. Long-term the RC part takes the
// shear whole.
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
// is |BM(s) / M| where the RC part carries a moment, else 1. The steel's
// share of each shear is that fraction of it; the RC part's share of the
// amplified shear is the rest (the two make the whole). The position is
// marked not checked with the steel's note exactly where a steel share is
// above sQa; elsewhere the RC part's design shear (its share, by the
// method) is checked against its allowable with the given hoops, or hoops
// are designed that carry it.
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
    const SectionRows rows{0, 1, 0, 0, 0, 1};
    MemberInHand m;
    m.row = 1;
    m.member = &model::FrameMemberTable[1];
    m.rows = rows;
    PositionOffsetTable offsets{};
    std::vector<int32_t> angleRows;
    DesignPositionResults = {};
    SrcShares = {};
    RcSrcKindSteps(KindSrcColumn)->Design(m, 1, rows, rows, offsets, forces, moments, shears, angleRows);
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
  int cells = 0, marked = 0, checked = 0;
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
                      const double fraction = M == 0 || rcMoment == 0 ? 1.0 : steelMoment / M;
                      const double rcShare = SrcShares.RcShearShare[dir.shearSlot][cc][end];
                      // The shares make up the amplified shear whole.
                      EXPECT_GE(rcShare, -1e-9);
                      EXPECT_NEAR(fraction * Qn + rcShare, Qn, 1e-6 * Qn);
                      const double steelShear = std::max(fraction * Q, fraction * Qn);
                      const bool over = steelShear > sQa[dir.d] * (1 + 1e-12);
                      const bool steelNoted = out.ResultNote.find(SrcColumnSteelShearOverNote) != std::string::npos;
                      EXPECT_EQ(steelNoted, over) << out.ResultNote;
                      const double steelShare = SrcShares.SteelShearShare[dir.shearSlot][cc][end];
                      if (over) {
                        // Not checked, never a pass: its shortfall kept.
                        EXPECT_TRUE(out.Shear().NotChecked());
                        EXPECT_TRUE(out.Bending().NotChecked());
                        EXPECT_NEAR(steelShare, sQa[dir.d] - steelShear, 1e-6);
                        ++marked;
                        continue;
                      }
                      EXPECT_NEAR(steelShare, fraction * Q, 1e-6);
                      // The RC part's design shear by the method; with its
                      // share of the amplified shear (QEを割増し) it is that
                      // share, checked against its allowable.
                      if (method == 1) {
                        if (mode == 1) {
                          const double rc = std::max(rcShare * 1000 / RcAllowable(std::min(pwGiven, pwMost)),
                                                     0.001 / pwGiven);
                          EXPECT_NEAR(out.ShearCheckRatio, rc, 1e-6);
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
                      ++checked;
                    }
                  }
                ++cells;
              }
  // Both outcomes of the oracle are met.
  EXPECT_GT(marked, 0);
  EXPECT_GT(checked, 0);
  EXPECT_GT(cells, 0);
}

}  // namespace
}  // namespace zelk::design

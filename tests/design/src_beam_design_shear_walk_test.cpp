// The SRC beam's design shear: every part of it is carried by a part that is
// checked. The steel takes its share of the moment's fraction of a shear,
// up to its web's allowable; the RC part takes all the rest and its
// stirrups are checked (or designed) for it. That holds for the
// combination's shear, for the amplified shear and for the long-term shear
// added to the mechanism shear alike.
//
// Inventory (every cell is generated below from these lists):
//   method  the design shear of the RC part: the amplified shear
//           (QEを割増し), the mechanism shear of the yield moments
//           (Myから算定), and the smaller of the two (比較).
//   mode    check (stirrups given) and design (stirrups chosen).
//   sign    of the moment and of the shear, each both ways.
//   moment  none, a residue of round-off (read as none), below the steel's
//           allowable sMa (the steel carries it whole) and above it (the
//           RC part carries the excess); long-term in the same class
//           against the long-term sMa.
//   shear   the combination's shear below, at and above the steel web's
//           short-term allowable sQa; the amplified shear L + 2 (S - L)
//           follows from it.
//   term    the long-term shear below and above the web's long-term
//           allowable: the long-term check and the long-term shear the
//           mechanism shear adds.
// Oracle, written here from the section: sMa = ZX F, sQa = AwY F / √3 of
// H-500 x 200 x 10 x 16 (SS400, F/1.5 long-term); the steel's fraction of
// a shear is min(|M|, sMa) / |M| (1 without a moment), held to sQa; the RC
// part's share is the rest. The steel's share of the design shear is never
// above its allowable and the two shares make the whole; the RC part's
// design shear is its share by the method; its stirrups carry it (design)
// or its ratio is the larger of that share over the RC allowable with the
// given stirrups and the steel's larger share (of the combination's and of
// the amplified shear) over sQa (check).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "design/MemberEndForces.h"
#include "design/RcBeamSectionFixture.h"
#include "design/SteelSections.h"
#include "design/members/DesignedMembers.h"
#include "design/members/RcSrcMemberDesign.h"
#include "design/members/SrcBeam.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"
#include "support/ModelInvariants.h"
#include "support/LoadedChecks.h"

namespace zelk::design {
namespace {

// The section's values, mm and N.
constexpr double B = 400, D = 750, dt = 60, d = D - dt, bPrime = 200, legsArea = 2 * 71.3, pitch = 150;
constexpr double ZX = (200.0 * 500 * 500 * 500 - 190.0 * 468 * 468 * 468) / 12 / 250, AwY = 10.0 * 468;
constexpr double barArea = 287, barYield = 295;  // D19 SD295
constexpr double length = 6;                      // m, no rigid zones
constexpr int kShortTerm[] = {CombinationXPlus, CombinationXMinus, CombinationYPlus, CombinationYMinus};

struct Term {
  double F, fs, wft, pwMost;
};
constexpr Term kLong{156.66, 0.7, 195, 0.006}, kShort{235, 1.05, 345, 0.012};
double SteelMa(const Term& t) { return ZX * t.F / 1e6; }               // kN m
double SteelQa(const Term& t) { return AwY * t.F / std::sqrt(3.0) / 1e3; }  // kN

// The steel's fraction of a shear at moment M (kN m) of the term, and the
// RC part's share of a shear Q (kN) by it, the steel held to sQa.
double SteelFraction(double M, const Term& t) { return M != 0 ? std::min(std::fabs(M), SteelMa(t)) / std::fabs(M) : 1.0; }
double RcShare(double steelFraction, double Q, double sQa) {
  return std::fabs(Q) - std::min(steelFraction * std::fabs(Q), sQa);
}

// The RC part's allowable shear (N) at alpha and the hoop ratio pw.
double RcAllowable(double alpha, const Term& t, double pw) {
  const double j = 7.0 / 8.0 * d;
  return std::min(B * j * (alpha * t.fs + 0.5 * pw * t.wft), 2 * bPrime * j * t.fs + B * j * pw * t.wft);
}

DesignSectionRecord Section() {
  DesignSectionRecord g = RcBeamSection300x600("SG1");
  g.MemberKind = KindSrcBeam;
  g.RcWidth = "400";
  g.RcDepth = "750";
  g.BPrimeX = "200";
  g.MainBarCount1 = g.MainBarCount2 = 4;
  g.ShearBarPitch = "150";
  g.FlangeSteelGrade = g.WebSteelGrade = "1";
  g.ShapeX = 5;
  g.ShapeXH = "500";
  g.ShapeXB = "200";
  g.ShapeXT1 = "10";
  g.ShapeXT2 = "16";
  return g;
}

struct MomentKind {
  const char* name;
  double of;  // of the term's sMa; a residue is absolute
  bool residue;
};
const MomentKind kMoments[] = {
    {"none", 0, false}, {"residue", 2.27e-13, true}, {"below sMa", 0.5, false}, {"above sMa", 2.2, false}};

class SrcBeamDesignShearWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    DesignWalkStart();
    DesignControl.RcBeamMyFactor = "1.1";
    MemberAngleLimit = 0;
    model::FrameMemberTable.assign(2, model::FrameMemberRecord{});
    model::FrameMemberTable[1].Length = length;
    WorkDesignSections.assign(2, DesignSectionRecord{});
    WorkDesignSections[1] = Section();
    SteelSectionProperties(1);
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
    SrcShares = {};
    MemberDesignRun(KindSrcBeam, {0, 1, 0, 0, 0, 1}, forces, moments, shears);
  }
};

TEST_F(SrcBeamDesignShearWalk, EveryPartOfTheDesignShearIsChecked) {
  ASSERT_NEAR(SteelMa(kShort), 432.74, 0.01);
  ASSERT_NEAR(SteelQa(kShort), 634.97, 0.01);
  int cells = 0;
  for (int method : {1, 2, 0})
    for (int mode : {1, 0})
      for (double mSign : {1.0, -1.0})
        for (double qSign : {1.0, -1.0})
          for (const MomentKind& mk : kMoments)
            for (double qOf : {0.6, 1.0, 1.3})
              for (double qlOf : {0.5, 1.2}) {
                const double M = mk.residue ? mSign * mk.of : mSign * mk.of * SteelMa(kShort);
                const double ML = mk.residue ? mSign * mk.of : mSign * mk.of * SteelMa(kLong);
                const double Q = qSign * qOf * SteelQa(kShort), QL = qSign * qlOf * SteelQa(kLong);
                const double Qn = QL + 2 * (Q - QL);
                SCOPED_TRACE(::testing::Message() << "method " << method << (mode == 1 ? " check" : " design")
                                                  << " M " << M << " (" << mk.name << ") Q " << Q << " QL " << QL
                                                  << " amplified " << Qn);
                DesignControl.RcBeamShearMethod = method;
                DesignControl.DesignMethod = mode;
                // Both ends alike: the I end as given, the J end its image.
                ForceTable forces{}, moments{}, shears{};
                for (std::size_t end : {1u, 5u}) {
                  const double s = end == 1 ? 1.0 : -1.0;
                  moments[1][CombinationL][end] = s * ML;
                  forces[2][CombinationL][end] = shears[2][CombinationL][end] = s * QL;
                  for (int c : kShortTerm) {
                    const std::size_t cc = static_cast<std::size_t>(c);
                    moments[1][cc][end] = s * M;
                    forces[2][cc][end] = s * Q;
                    shears[2][cc][end] = s * Qn;
                  }
                }
                Design(forces, moments, shears);
                const double Mread = mk.residue ? 0.0 : M, MLread = mk.residue ? 0.0 : ML;
                for (std::size_t end : {1u, 5u}) {
                  SCOPED_TRACE(::testing::Message() << "end " << end);
                  // Long-term: the RC part's share of the long-term shear.
                  const double QLr = RcShare(SteelFraction(MLread, kLong), QL, SteelQa(kLong));
                  EXPECT_NEAR(SrcShares.RcShearShare[2][CombinationL][end], QLr, 1e-6);
                  for (int c : kShortTerm) {
                    SCOPED_TRACE(::testing::Message() << "combination " << c);
                    const std::size_t cc = static_cast<std::size_t>(c);
                    const DesignPositionResult& out = DesignPositionResults[1][cc][end];
                    const double steelFraction = SteelFraction(Mread, kShort);
                    const double QE = RcShare(steelFraction, Qn, SteelQa(kShort));
                    // The mechanism shear of the bars at both ends (in design
                    // mode those the member is given there: the most any
                    // combination listed) and the RC part's share of the
                    // long-term shear, split at the combination's moment
                    // against the long-term allowable.
                    const auto bars = [&](std::size_t at, bool top) {
                      int32_t n = 0;
                      for (std::size_t k = 1; k <= 7; ++k) {
                        const DesignPositionResult& r = DesignPositionResults[1][k][at];
                        n = std::max(n, top ? r.ResultCount1 : r.ResultCount2);
                      }
                      return mode == 1 ? 4 : n;
                    };
                    const double lever = 0.9 * d * barArea * barYield;
                    const double sumMy = lever * std::max(bars(1, true) + bars(5, false), bars(1, false) + bars(5, true));
                    const double QM = 1.1 * sumMy / (length * 1000) / 1000 + RcShare(steelFraction, QL, SteelQa(kLong));
                    const double QD = method == 1 ? QE : (method == 2 ? QM : std::min(QE, QM));
                    const double QDgot = SrcShares.RcShearShare[2][cc][end];
                    EXPECT_NEAR(QDgot, QD, 1e-6);
                    // What the RC part does not take of the amplified shear
                    // is the steel's, within its allowable.
                    if (method == 1 || (method == 0 && QE <= QM)) {
                      EXPECT_LE(std::fabs(Qn) - QDgot, SteelQa(kShort) + 1e-6);
                      EXPECT_GE(QDgot, -1e-9);
                    }
                    // The RC part's share is checked against its allowable.
                    const double alpha = out.ResultValue9;
                    ASSERT_GE(alpha, 1.0);
                    ASSERT_LE(alpha, 2.0);
                    if (mode == 1) {
                      const double pwGiven = legsArea / (B * pitch);
                      const double rc = std::max(QD * 1000 / RcAllowable(alpha, kShort, std::min(pwGiven, kShort.pwMost)),
                                                 0.001 / pwGiven);
                      const double steelQ = std::fabs(SrcShares.SteelShearShare[2][cc][end]);
                      const double steel = SrcShares.SteelShearShare[2][cc][end] < 0 ? 1.0 : steelQ / SteelQa(kShort);
                      const double steelOfQn = (std::fabs(Qn) - QE) / SteelQa(kShort);
                      EXPECT_NEAR(out.ShearCheckRatio, std::max({rc, steel, steelOfQn}), 1e-6);
                    } else if (out.ResultValue11 / 100 <= kShort.pwMost) {
                      EXPECT_GE(RcAllowable(alpha, kShort, out.ResultValue11 / 100), QD * 1000 * (1 - 1e-9));
                    } else {
                      EXPECT_NE(out.ResultNote.find("算定できません"), std::string::npos) << out.ResultNote;
                    }
                    ++cells;
                  }
                }
              }
  EXPECT_GT(cells, 0);
}

}  // namespace
}  // namespace zelk::design

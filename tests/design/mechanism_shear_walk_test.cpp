// The mechanism shear of an RC or SRC member: the design shear from the
// yield moments of both its ends, one value for the member, each end's
// yield moment from that end's own section.
//
// Inventory (every cell is generated below from these lists):
//   kind   RC beam, SRC beam (its RC part), RC column, SRC column (its RC
//          part); the encased tube's RC part is walked beside its casing
//          (share_allowables_walk_test).
//   mode   check (the counts given at each end) and design (the counts the
//          bending design chose at each end at the combination).
//   end    the I end or the J end varied, the other as the base: its bars'
//          diameter (area), grade (allowable), the section's depth, cover
//          (lever), width (a column's face and area), concrete strength,
//          the bar count, the slab bars (beams), the end's own axial force
//          (columns), and an end without a design section.
//   sway   X+, X-, Y+, Y- (a column bending in both directions).
//   value  equal ends; one end above or below the other; a blank end; a
//          face without bars (a count of 0).
// Oracle: the yield moment of each end written here from the standard's bar
// areas and short-term allowables: a beam end 0.9 d (n at ft + slab bars at
// their ft) for each tension face, the larger sum of the two sways' faces;
// a column end 0.8 n at ft D + 0.5 N D (1 - N / (b D Fc)), N = NL + NE dN of
// that end (an SRC column's RC part NL + dN, no more than its concrete
// carries). The design shear is 1.1 sum / h0 (a beam's plus its own
// long-term shear), the same at the I and the J end.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/LoadedChecks.h"
#include "design/ColumnShearFixture.h"
#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"
#include "design/RcBeamSectionFixture.h"
#include "design/SectionDesignRun.h"
#include "design/SteelSections.h"
#include "design/SteelSectionFixture.h"
#include "design/members/DesignedMembers.h"
#include "design/members/RcBeamListing.h"
#include "design/members/RcColumn.h"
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

// The standard's nominal areas (mm2) of deformed bars and the short-term
// allowable (N/mm2) of each grade code (4 SD295, 5 SD345, 6 SD390).
double BarArea(int32_t diameter) {
  static const std::map<int32_t, double> areas{{13, 127}, {19, 287}, {22, 387}, {25, 507}};
  return areas.at(diameter);
}
double ShortTermYield(int32_t grade) {
  static const std::map<int32_t, double> strengths{{4, 295}, {5, 345}, {6, 390}};
  return strengths.at(grade);
}

constexpr int kShortTerm[] = {CombinationXPlus, CombinationXMinus, CombinationYPlus, CombinationYMinus};

// One input of one end changed from the base section.
struct Variation {
  const char* name;
  std::function<void(DesignSectionRecord&)> apply;
  bool blank = false;  // the end has no design section
};

class MechanismShearWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    DesignWalkStart();
    DesignControl.RcBeamShearMethod = 2;
    DesignControl.RcColumnShearMethod = 2;
    DesignControl.RcBeamMyFactor = DesignControl.RcColumnMyFactor = "1.1";
    DesignControl.RcColumnNeFactor = "2.0";
    MemberAngleLimit = 0;
    model::FrameMemberTable.assign(2, model::FrameMemberRecord{});
    DesignPositionResults = {};
    SrcShares = {};
  }
  void TearDown() override {
    WorkDesignSections.clear();
    DesignControlDefaultsSet();
    DesignPositionResults = {};
    model::FrameMemberTable.clear();
    model::ResultForceToNewton = model::CoordToMm = 0;
  }
  // Runs the kind's member design the run runs, over positions `rows`.
  static void Design(DesignKindCode kind, const SectionRows& rows, double length, ForceTable& forces,
                     ForceTable& moments, ForceTable& shears) {
    model::FrameMemberTable[1].Length = length;
    MemberInHand m;
    m.row = 1;
    m.member = &model::FrameMemberTable[1];
    m.rows = rows;
    PositionOffsetTable offsets{};
    std::vector<int32_t> angleRows;
    DesignPositionResults = {};
    RcSrcKindSteps(kind)->Design(m, 1, rows, rows, offsets, forces, moments, shears, angleRows);
  }
  // The two ends' rows: the base in row 1, the varied end in row 2 (or none).
  static SectionRows EndRows(const Variation& v, bool variedAtI) {
    const int32_t varied = v.blank ? 0 : 2;
    return variedAtI ? SectionRows{0, varied, 0, 1, 0, 1} : SectionRows{0, 1, 0, 1, 0, varied};
  }
};

// ------------------------------------------------------------------- beams

// A beam end's yield moments with its top and its bottom bars in tension.
struct BeamEnd {
  double top = 0, bottom = 0;
};
BeamEnd BeamEndOracle(const DesignSectionRecord& s, int32_t top, int32_t bottom) {
  const double a = BarArea(s.MainBarDiameter), f = ShortTermYield(s.MainBarGrade), fs = ShortTermYield(s.SlabBarGrade);
  const double z = 0.9 * (vb::Val(s.RcDepth) - vb::Val(s.RcDt));
  return {(top * a * f + vb::Val(s.SlabBarAreaTop) * 100 * fs) * z,
          (bottom * a * f + vb::Val(s.SlabBarAreaBottom) * 100 * fs) * z};
}

std::vector<Variation> BeamVariations() {
  return {
      {"same", [](DesignSectionRecord&) {}},
      {"D25", [](DesignSectionRecord& s) { s.MainBarDiameter = 25; }},
      {"SD345", [](DesignSectionRecord& s) { s.MainBarGrade = 5; }},
      {"SD390 D22", [](DesignSectionRecord& s) { s.MainBarGrade = 6, s.MainBarDiameter = 22; }},
      {"depth 750", [](DesignSectionRecord& s) { s.RcDepth = "750"; }},
      {"cover 90", [](DesignSectionRecord& s) { s.RcDt = "90"; }},
      {"slab bars", [](DesignSectionRecord& s) { s.SlabBarAreaTop = "5.08", s.SlabBarAreaBottom = "2.54"; }},
      {"more bars", [](DesignSectionRecord& s) { s.MainBarCount1 = 7, s.MainBarCount2 = 5; }},
      {"no bottom bars", [](DesignSectionRecord& s) { s.MainBarCount2 = 0; }},
      {"no section", [](DesignSectionRecord&) {}, true},
  };
}

// The base beam 300 x 600 (dt 60, Fc 21, 4 top and 3 bottom D19 SD295,
// slab bars SD295) of a kind, in `row`.
void BeamBase(DesignKindCode kind, int32_t row) {
  DesignSectionRecord g = RcBeamSection300x600(kind == KindSrcBeam ? "SG1" : "G1");
  g.MemberKind = kind;
  g.MainBarCount1 = 4;
  g.MainBarCount2 = 3;
  g.SlabBarGrade = 4;
  g.ShearBarPitch = "200";
  if (kind == KindSrcBeam) {
    // H-400 x 200 x 8 x 13 in 400 x 750: its RC part carries the moment
    // beyond the steel's.
    g.RcWidth = "400";
    g.RcDepth = "750";
    g.BPrimeX = "200";
    g.FlangeSteelGrade = g.WebSteelGrade = "1";
    g.ShapeX = 5;
    g.ShapeXH = "400";
    g.ShapeXB = "200";
    g.ShapeXT1 = "8";
    g.ShapeXT2 = "13";
  }
  WorkDesignSections[static_cast<std::size_t>(row)] = g;
}

// A 6 m beam fixed at both ends: hogging at both ends long-term, each sway
// reversing one end. The long-term shear is 60 kN at either end.
void BeamForces(ForceTable& forces, ForceTable& moments, ForceTable& shears) {
  forces = moments = shears = {};
  const double end[8][2] = {{0, 0}, {-120, -120}, {0, 0}, {-420, 300}, {180, -480}, {0, 0}, {-360, 220}, {140, -400}};
  for (int c : {CombinationL, CombinationXPlus, CombinationXMinus, CombinationYPlus, CombinationYMinus}) {
    const std::size_t cc = static_cast<std::size_t>(c);
    moments[1][cc][1] = end[cc][0];
    moments[1][cc][5] = end[cc][1];
    moments[1][cc][3] = 90;
    const double Q = 60 + std::fabs(end[cc][1] - end[cc][0]) / 6;
    forces[2][cc][1] = Q;
    forces[2][cc][5] = -Q;
    shears[2][cc][1] = shears[2][cc][5] = 1.5 * Q;
  }
  forces[2][1][1] = 60;
  forces[2][1][5] = -60;
}

// The RC beam and the SRC beam's RC part: the design shear at either end is
// the member's mechanism shear of each end's own section, plus the long-term
// shear of the position (an SRC beam's RC part's share of it).
TEST_F(MechanismShearWalk, BeamEndsYieldEachOfTheirOwnSection) {
  int cells = 0;
  for (DesignKindCode kind : {KindRcBeam, KindSrcBeam})
    for (int method : {1, 0})
      for (const Variation& v : BeamVariations())
        for (bool variedAtI : {false, true}) {
          SCOPED_TRACE(::testing::Message() << DesignKindName(kind) << (method == 1 ? " check" : " design") << " "
                                            << v.name << " at " << (variedAtI ? "I" : "J"));
          DesignControl.DesignMethod = method;
          WorkDesignSections.assign(3, DesignSectionRecord{});
          BeamBase(kind, 1);
          BeamBase(kind, 2);
          v.apply(WorkDesignSections[2]);
          if (kind == KindSrcBeam) {
            SteelSectionProperties(1);
            SteelSectionProperties(2);
          }
          const SectionRows rows = EndRows(v, variedAtI);
          ForceTable forces{}, moments{}, shears{};
          BeamForces(forces, moments, shears);
          SrcShares = {};
          Design(kind, rows, 6, forces, moments, shears);
          for (int c : kShortTerm) {
            SCOPED_TRACE(::testing::Message() << "combination " << c);
            const std::size_t cc = static_cast<std::size_t>(c);
            BeamEnd I, J;
            for (std::size_t end : {1u, 5u}) {
              if (rows[end] == 0) continue;
              const DesignSectionRecord& s = WorkDesignSections[static_cast<std::size_t>(rows[end])];
              const DesignPositionResult& designed = DesignPositionResults[1][cc][end];
              const int32_t top = method == 1 ? s.MainBarCount1 : designed.ResultCount1;
              const int32_t bottom = method == 1 ? s.MainBarCount2 : designed.ResultCount2;
              (end == 1 ? I : J) = BeamEndOracle(s, top, bottom);
            }
            const double mechanism = 1.1 * std::max(I.top + J.bottom, I.bottom + J.top) / 6000 / 1000;
            for (std::size_t end : {1u, 5u}) {
              if (rows[end] == 0) continue;
              // The SRC beam's RC part: the long-term shear less the steel's
              // fraction of it (well within its web's allowable here).
              const double QL = kind == KindSrcBeam ? 60 * (1 - SrcShares.SteelShearFraction[2][cc][end]) : 60.0;
              const double QD = kind == KindSrcBeam ? SrcShares.RcShearShare[2][cc][end] : shears[2][cc][end];
              EXPECT_NEAR(QD, mechanism + QL, 1e-6) << "end " << end;
              ++cells;
            }
          }
        }
  EXPECT_GT(cells, 0);
}

// ----------------------------------------------------------------- columns

// A column end's yield moment bending in `direction` with n tension bars
// under N (N, compression positive).
double ColumnEndOracle(const DesignSectionRecord& s, int direction, double n, double N) {
  double b = vb::Val(s.RcWidth), D = vb::Val(s.RcDepth);
  if (direction == 2) std::swap(b, D);
  const double Fc = vb::Val(s.ConcreteFc);
  return 0.8 * n * BarArea(s.MainBarDiameter) * ShortTermYield(s.MainBarGrade) * D +
         0.5 * N * D * (1 - N / (b * D * Fc));
}

std::vector<Variation> ColumnVariations() {
  return {
      {"same", [](DesignSectionRecord&) {}},
      {"D25", [](DesignSectionRecord& s) { s.MainBarDiameter = 25; }},
      {"SD390", [](DesignSectionRecord& s) { s.MainBarGrade = 6; }},
      {"depth 700", [](DesignSectionRecord& s) { s.RcDepth = "700"; }},
      {"width 650", [](DesignSectionRecord& s) { s.RcWidth = "650"; }},
      {"Fc 30", [](DesignSectionRecord& s) { s.ConcreteFc = "30"; }},
      {"more bars", [](DesignSectionRecord& s) { s.MainBarCount1 = 6, s.MainBarCount2 = 5; }},
      {"no bars about X", [](DesignSectionRecord& s) { s.MainBarCount1 = 0; }},
      {"no section", [](DesignSectionRecord&) {}, true},
  };
}

// The base column 500 wide, 600 deep (dt 60, Fc 24, 4 + 3 D22 SD345, hoops
// of 2 legs D13 SD295 at 100) of a kind, in `row`.
void ColumnBase(DesignKindCode kind, int32_t row) {
  DesignSectionRecord& s =
      kind == KindSrcColumn ? SrcColumnSection(row, "SC1") : WorkDesignSections[static_cast<std::size_t>(row)];
  if (kind != KindSrcColumn) {
    s = DesignSectionRecord{};
    s.Symbol = "C1";
    s.MemberKind = KindRcColumn;
    s.RcShape = 1;
    s.ConcreteKind = 1;
    s.ShearBarCountX = s.ShearBarCountY = 2;
  }
  s.RcWidth = "500";
  s.RcDepth = "600";
  s.RcDt = "60";
  s.ConcreteFc = "24";
  s.MainBarGrade = 5;
  s.MainBarDiameter = 22;
  s.MainBarCount1 = 4;
  s.MainBarCount2 = 3;
  s.ShearBarGrade = 4;
  s.ShearBarDiameter = 13;
  s.ShearBarPitch = "100";
}

// A 3.5 m column: 900 kN at its foot (I) and 860 kN at its head long-term;
// the X sways change both by 300 kN, the Y sways by 80 kN, each reversing
// with its sway; end moments of both directions in every sway.
void ColumnForces(ForceTable& forces, ForceTable& moments, ForceTable& shears) {
  forces = moments = shears = {};
  const double dN[8] = {0, 0, 0, 300, -300, 0, 80, -80};
  for (int c : {CombinationL, CombinationXPlus, CombinationXMinus, CombinationYPlus, CombinationYMinus}) {
    const std::size_t cc = static_cast<std::size_t>(c);
    for (std::size_t p : {1u, 3u, 5u}) {
      forces[0][cc][p] = (p == 5 ? 860 : p == 3 ? 880 : 900) + dN[cc];
      const double sign = p == 5 ? -1 : 1;
      moments[1][cc][p] = sign * (c == CombinationL ? 20 : 260);
      moments[2][cc][p] = sign * (c == CombinationL ? 15 : 210);
      forces[1][cc][p] = c == CombinationL ? 10 : 130;
      forces[2][cc][p] = c == CombinationL ? 12 : 160;
      shears[1][cc][p] = 1.5 * forces[1][cc][p];
      shears[2][cc][p] = 1.5 * forces[2][cc][p];
    }
  }
}

// The RC column: the design shear of either end, in either direction and
// sway, is the member's, of each end's own section and axial force.
TEST_F(MechanismShearWalk, RcColumnEndsYieldEachOfTheirOwnSectionAndForce) {
  int cells = 0;
  for (int method : {1, 0})
    for (const Variation& v : ColumnVariations())
      for (bool variedAtI : {false, true}) {
        SCOPED_TRACE(::testing::Message() << (method == 1 ? "check " : "design ") << v.name << " at "
                                          << (variedAtI ? "I" : "J"));
        DesignControl.DesignMethod = method;
        WorkDesignSections.assign(3, DesignSectionRecord{});
        ColumnBase(KindRcColumn, 1);
        ColumnBase(KindRcColumn, 2);
        v.apply(WorkDesignSections[2]);
        const SectionRows rows = EndRows(v, variedAtI);
        ForceTable forces{}, moments{}, shears{};
        ColumnForces(forces, moments, shears);
        Design(KindRcColumn, rows, 3.5, forces, moments, shears);
        for (int d : {1, 2})
          for (int c : kShortTerm) {
            SCOPED_TRACE(::testing::Message() << "direction " << d << " combination " << c);
            const std::size_t cc = static_cast<std::size_t>(c), dd = static_cast<std::size_t>(d);
            double sum = 0;
            for (std::size_t end : {1u, 5u}) {
              if (rows[end] == 0) continue;
              const DesignSectionRecord& s = WorkDesignSections[static_cast<std::size_t>(rows[end])];
              const int32_t n = method == 1 ? (d == 1 ? s.MainBarCount1 : s.MainBarCount2)
                                            : DesignPositionResults[dd][cc][end].ResultCount1;
              const double NL = end == 1 ? 900 : 860;
              const double N = (NL + 2.0 * std::fabs(forces[0][cc][end] - NL)) * 1000;
              sum += ColumnEndOracle(s, d, n, N);
            }
            const double QD = 1.1 * sum / 3500 / 1000;
            const std::size_t sc = d == 1 ? 2 : 1;
            for (std::size_t end : {1u, 5u}) {
              if (rows[end] == 0) continue;
              EXPECT_NEAR(shears[sc][cc][end], QD, 1e-6) << "end " << end;
              ++cells;
            }
          }
      }
  EXPECT_GT(cells, 0);
}

// The SRC column's RC part: the design shear of either end is the member's,
// of each end's own section and axial force (NL + dN, no more than the
// concrete's short-term allowable over its area).
TEST_F(MechanismShearWalk, SrcColumnEndsYieldEachOfTheirOwnSectionAndForce) {
  std::vector<Variation> variations = ColumnVariations();
  variations.push_back({"heavy head", [](DesignSectionRecord&) {}});
  int cells = 0;
  for (int method : {1, 0})
    for (const Variation& v : variations)
      for (bool variedAtI : {false, true}) {
        SCOPED_TRACE(::testing::Message() << (method == 1 ? "check " : "design ") << v.name << " at "
                                          << (variedAtI ? "I" : "J"));
        DesignControl.DesignMethod = method;
        WorkDesignSections.assign(3, DesignSectionRecord{});
        ColumnBase(KindSrcColumn, 1);
        ColumnBase(KindSrcColumn, 2);
        v.apply(WorkDesignSections[2]);
        const SectionRows rows = EndRows(v, variedAtI);
        // An axial force beyond the concrete's allowable at one end.
        const bool heavy = std::string(v.name) == "heavy head";
        const std::array<ColumnEndAxial, 2> ends{ColumnEndAxial{900, 300}, ColumnEndAxial{heavy ? 9000.0 : 860.0, 300}};
        for (int d : {1, 2})
          for (int c : kShortTerm) {
            SCOPED_TRACE(::testing::Message() << "direction " << d << " combination " << c);
            const std::size_t cc = static_cast<std::size_t>(c), dd = static_cast<std::size_t>(d);
            DesignPositionResults = {};
            // The counts the bending design chose at each end.
            DesignPositionResults[dd][cc][1].ResultCount1 = 5;
            DesignPositionResults[dd][cc][5].ResultCount1 = 3;
            double sum = 0;
            for (std::size_t k = 0; k < 2; ++k) {
              const std::size_t end = k == 0 ? 1 : 5;
              if (rows[end] == 0) continue;
              const DesignSectionRecord& s = WorkDesignSections[static_cast<std::size_t>(rows[end])];
              const int32_t n = method == 1 ? (d == 1 ? s.MainBarCount1 : s.MainBarCount2)
                                            : DesignPositionResults[dd][cc][end].ResultCount1;
              const double area = vb::Val(s.RcWidth) * vb::Val(s.RcDepth), fc = 2 * vb::Val(s.ConcreteFc) / 3;
              const double N = std::min((ends[k].NL + ends[k].dN) * 1000, area * fc);
              sum += ColumnEndOracle(s, d, n, N);
            }
            const double QD = 1.1 * sum / 3000 / 1000;
            for (std::size_t end : {1u, 5u}) {
              if (rows[end] == 0) continue;
              ColumnShearForces forces;
              forces.ends = ends;
              forces.Q = 100;
              EXPECT_NEAR(SrcColumnShearRun({rows[end], 2, c, static_cast<int32_t>(end), d}, {rows, 3000}, forces),
                          QD, 1e-6)
                  << "end " << end;
              ++cells;
            }
          }
      }
  EXPECT_GT(cells, 0);
}

// The SRC column's member design gives each combination the axial change of
// its own sway: the X sways change the axial force by 300 kN, the Y sways by
// 80 kN, so a check bending about either axis under a Y sway takes 80 kN
// (its hoops agree with those of the shear design given 80 kN at both ends).
TEST_F(MechanismShearWalk, SrcColumnTakesEachSwaysOwnAxialChange) {
  DesignControl.DesignMethod = 0;
  WorkDesignSections.assign(2, DesignSectionRecord{});
  ColumnBase(KindSrcColumn, 1);
  const SectionRows rows{0, 1, 0, 1, 0, 1};
  ForceTable forces{}, moments{}, shears{};
  ColumnForces(forces, moments, shears);
  Design(KindSrcColumn, rows, 3, forces, moments, shears);
  const auto designed = DesignPositionResults;
  for (int d : {1, 2})
    for (int c : kShortTerm) ASSERT_EQ(designed[static_cast<std::size_t>(d)][static_cast<std::size_t>(c)][1].ResultFlag, 0);
  for (int d : {1, 2})
    for (int c : kShortTerm) {
      SCOPED_TRACE(::testing::Message() << "direction " << d << " combination " << c);
      const std::size_t cc = static_cast<std::size_t>(c), dd = static_cast<std::size_t>(d);
      const double dN = c == CombinationXPlus || c == CombinationXMinus ? 300 : 80;
      ColumnShearForces given;
      given.ends = {ColumnEndAxial{900, dN}, ColumnEndAxial{860, dN}};
      given.Q = std::fabs(SrcShares.RcShearShare[d == 1 ? 2 : 1][cc][1]);
      DesignPositionResults = designed;
      DesignPositionResults[dd][cc][1].ResultValue11 = -1;
      SrcColumnShearRun({1, 2, c, 1, d}, {rows, 3000}, given);
      EXPECT_NEAR(DesignPositionResults[dd][cc][1].ResultValue11, designed[dd][cc][1].ResultValue11, 1e-9);
      EXPECT_EQ(DesignPositionResults[dd][cc][1].ResultCount4, designed[dd][cc][1].ResultCount4);
    }
}

}  // namespace
}  // namespace zelk::design

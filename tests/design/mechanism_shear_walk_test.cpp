// The mechanism shear of an RC or SRC member: the design shear from the
// yield moments of both its ends, one value for the member, each end's
// yield moment from that end's own section and the bars the member is
// given there.
//
// Inventory (every cell is generated below from these lists):
//   kind    RC beam, SRC beam (its RC part), RC column, SRC column (its RC
//           part); the encased tube's RC part is walked beside its casing
//           (tube_mechanism_shear_walk_test).
//   mode    check (the counts typed for each end's section) and design (the
//           bars the member is given at each end: the most its bending chose
//           there over every combination, each face on its own, as the
//           listing shows them; never the counts of the combination in
//           hand alone).
//   method  Myから算定 (the mechanism shear), 比較 (the smaller of it and the
//           amplified shear), QEを割増し (the amplified shear alone).
//   end     the I end or the J end varied, the other as the base: its bars'
//           diameter (area), grade (allowable), the section's depth, cover
//           (lever), width (a column's face and area), concrete strength,
//           the bar count, the slab bars (beams), and an end whose symbol
//           names no section of the kind.
//   forces  the sways decide every face; the long-term case decides a face
//           (its moment needs more bars at its allowable than a sway's at
//           the short-term one, so a sway's own count there is fewer); one
//           end without any moment (its bars the least count); a column
//           head beyond what its concrete carries (SRC: the axial force of
//           the yield moment is capped).
//   sway    X+, X-, Y+, Y- (a column bending in both directions).
//   value   equal ends; one end above or below the other; a face without
//           bars (a count of 0); an end without a section (where the method
//           needs the mechanism shear the position's shear is not checked,
//           naming the end; the amplified shear alone needs no end).
// Oracle: the yield moment of each end written here from the standard's bar
// areas and short-term allowables and the listed bars: a beam end 0.9 d (n
// at ft + slab bars at their ft) for each tension face, the larger sum of
// the two sways' faces; a column end 0.8 n at ft D + 0.5 N D (1 - N / (b D
// Fc)), N = NL + NE dN of that end (an SRC column's RC part NL + dN, no
// more than its concrete carries). The design shear is 1.1 sum / h0 (a
// beam's plus its own long-term shear), the same at the I and the J end.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/LoadedChecks.h"
#include "design/CheckRatios.h"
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
 public:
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
    MemberDesignRun(kind, rows, forces, moments, shears);
  }
  // The two ends' rows: the base in row 1, the varied end in row 2 (or none).
  static SectionRows EndRows(const Variation& v, bool variedAtI) {
    const int32_t varied = v.blank ? 0 : 2;
    return variedAtI ? SectionRows{0, varied, 0, 1, 0, 1} : SectionRows{0, 1, 0, 1, 0, varied};
  }
};

// The shear methods of the walk: 2 Myから算定, 0 比較, 1 QEを割増し.
constexpr int kShearMethods[] = {2, 0, 1};
const char* ShearMethodName(int method) { return method == 2 ? "Myから算定" : method == 0 ? "比較" : "QEを割増し"; }

// The design shear a method takes from the amplified shear QE and the
// mechanism shear QM.
double DesignShearOf(int method, double QE, double QM) {
  return method == 2 ? QM : method == 0 ? std::min(QE, QM) : QE;
}

// The bars the listing shows the member given at an end (positions 1, 5) in
// a slot: the most over every combination listed there, each count on its
// own.
struct ListedBars {
  int32_t count1 = 0, count2 = 0;
};
ListedBars ListedFinalBars(std::size_t slot, std::size_t end) {
  ListedBars bars;
  for (std::size_t c = 1; c <= 7; ++c) {
    bars.count1 = std::max(bars.count1, DesignPositionResults[slot][c][end].ResultCount1);
    bars.count2 = std::max(bars.count2, DesignPositionResults[slot][c][end].ResultCount2);
  }
  return bars;
}

// The end a member lacks a section at (positions 1, 5), named as the
// listing names it; none where both have one.
const char* EndWithoutSection(const SectionRows& rows) {
  return rows[1] == 0 ? "Ｉ端の断面" : rows[5] == 0 ? "Ｊ端の断面" : nullptr;
}

// A position whose shear needs the yield moment of an end without a section:
// not checked, naming that end, in the words of the mode.
void ShearNotCheckedNaming(const DesignPositionResult& r, const char* end) {
  const std::string note = std::string(end) + (DesignControl.DesignMethod == 1 ? "がないため検定できません"
                                                                               : "がないため算定できません");
  EXPECT_NE(r.ResultFlag, 0);
  EXPECT_NE(r.ResultNote.find(note), std::string::npos) << r.ResultNote;
  EXPECT_EQ(r.ShearCheckRatio, RatioNotANumber);
}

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

// The end moments of a 6 m beam (kN m; at the I end a negative moment puts
// the top bars in tension, at the J end a positive one) in each combination,
// and its long-term shear (kN, at the I end; the J end's is its negative).
struct BeamForceSet {
  const char* name;
  double end[8][2];
  double QL;
};
const BeamForceSet kBeamForceSets[] = {
    // Each sway needs more bars than the long-term case on every face.
    {"the sways decide", {{0, 0}, {-120, -120}, {0, 0}, {-420, 300}, {180, -480}, {0, 0}, {-360, 220}, {140, -400}},
     60},
    // Both ends hogging: the long-term moment at its allowable needs more top
    // bars at each end than any sway at the short-term allowable.
    {"long-term decides", {{0, 0}, {-100, 100}, {0, 0}, {-110, 70}, {-70, 110}, {0, 0}, {-105, 80}, {-80, 105}},
     60},
    // No moment at the J end in any combination: its bars the least count.
    {"no moment at J", {{0, 0}, {-90, 0}, {0, 0}, {-240, 0}, {-40, 0}, {0, 0}, {-200, 0}, {-60, 0}}, 60},
};

void BeamForces(const BeamForceSet& set, ForceTable& forces, ForceTable& moments, ForceTable& shears) {
  forces = moments = shears = {};
  for (int c : {CombinationL, CombinationXPlus, CombinationXMinus, CombinationYPlus, CombinationYMinus}) {
    const std::size_t cc = static_cast<std::size_t>(c);
    moments[1][cc][1] = set.end[cc][0];
    moments[1][cc][5] = set.end[cc][1];
    moments[1][cc][3] = 90;
    const double Q = set.QL + std::fabs(set.end[cc][1] - set.end[cc][0]) / 6;
    forces[2][cc][1] = Q;
    forces[2][cc][5] = -Q;
    shears[2][cc][1] = shears[2][cc][5] = 1.5 * Q;
  }
  forces[2][1][1] = set.QL;
  forces[2][1][5] = -set.QL;
}

// The RC beam and the SRC beam's RC part: the design shear at either end is
// the member's mechanism shear of each end's own section and the bars the
// member is given there, plus the long-term shear of the position (an SRC
// beam's RC part's share of it), as the method takes it; where the method
// needs the mechanism shear and an end has no section, the other end's
// shear is not checked, naming it.
TEST_F(MechanismShearWalk, BeamEndsYieldEachOfTheirOwnSection) {
  int cells = 0;
  for (DesignKindCode kind : {KindRcBeam, KindSrcBeam})
    for (int mode : {1, 0})
      for (int method : kShearMethods)
        for (const BeamForceSet& set : kBeamForceSets)
          for (const Variation& v : BeamVariations())
            for (bool variedAtI : {false, true}) {
              SCOPED_TRACE(::testing::Message() << DesignKindName(kind) << (mode == 1 ? " check " : " design ")
                                                << ShearMethodName(method) << ", " << set.name << ", " << v.name
                                                << " at " << (variedAtI ? "I" : "J"));
              DesignControl.DesignMethod = mode;
              DesignControl.RcBeamShearMethod = method;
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
              BeamForces(set, forces, moments, shears);
              const ForceTable amplified = shears;
              SrcShares = {};
              Design(kind, rows, 6, forces, moments, shears);
              BeamEnd I, J;
              for (std::size_t end : {1u, 5u}) {
                if (rows[end] == 0) continue;
                const DesignSectionRecord& s = WorkDesignSections[static_cast<std::size_t>(rows[end])];
                const ListedBars listed = ListedFinalBars(1, end);
                const int32_t top = mode == 1 ? s.MainBarCount1 : listed.count1;
                const int32_t bottom = mode == 1 ? s.MainBarCount2 : listed.count2;
                (end == 1 ? I : J) = BeamEndOracle(s, top, bottom);
              }
              const double mechanism = 1.1 * std::max(I.top + J.bottom, I.bottom + J.top) / 6000 / 1000;
              for (int c : kShortTerm) {
                SCOPED_TRACE(::testing::Message() << "combination " << c);
                const std::size_t cc = static_cast<std::size_t>(c);
                for (std::size_t end : {1u, 5u}) {
                  if (rows[end] == 0) continue;
                  ++cells;
                  if (const char* missing = EndWithoutSection(rows); missing && method != 1) {
                    ShearNotCheckedNaming(DesignPositionResults[1][cc][end], missing);
                    continue;
                  }
                  // The SRC beam's RC part takes what its steel leaves of the
                  // amplified and the long-term shear.
                  const auto rcPart = [&](double Q, std::size_t cAt) {
                    return kind == KindSrcBeam
                               ? SrcShearShareSplit(SrcShares.SteelShearFraction[2][cc][end], Q,
                                                   SrcShares.SteelAllowableShear[2][cAt][end])
                                     .rc
                               : std::fabs(Q);
                  };
                  const double QE = rcPart(amplified[2][cc][end], cc);
                  const double QL = rcPart(forces[2][1][end], 1);
                  const double QD = kind == KindSrcBeam ? SrcShares.RcShearShare[2][cc][end] : shears[2][cc][end];
                  EXPECT_NEAR(QD, DesignShearOf(method, QE, mechanism + QL), 1e-6) << "end " << end;
                }
              }
            }
  EXPECT_GT(cells, 0);
}

// The hand numbers of a girder whose top bars the long-term case decides:
// 400 x 700, d 630, D25 SD345, Fc 24, 6 m clear, Myから算定, factor 1.1;
// long-term end moments 280 kN m hogging at both ends, QL 150 kN; X+ 330 at
// the I end and 230 at the J end, X- the other way about.
//   One D25 yields 507 x 345 x 0.9 x 630 = 99.18 kN m.
//   Long-term 280 kN m at ft 215 needs 280e6 / (215 x 7/8 x 630) = 2363
//   mm2: 5 top bars at each end, and 3 bottom (compression bars at gamma
//   0.6, as listed); X+ 330 at the short-term ft 345 needs 1735 mm2, 4 top
//   at the I end, 2 bottom; 230 at the J end 3 top, 2 bottom.
//   The member is given 5 top and 3 bottom at each end: sum My = (5 + 3) x
//   99.18 = 793.43 kN m, QD = 1.1 x 793.43 / 6 + 150 = 295.46 kN at both
//   ends in both sways. The bars of X+ alone (4 top at I, 2 bottom at J)
//   would give 6 x 99.18 and QD 259.10 kN.
TEST_F(MechanismShearWalk, AGirderYieldsWithTheBarsTheLongTermCaseGaveIt) {
  DesignControl.DesignMethod = 0;
  DesignControl.RcBeamShearMethod = 2;
  WorkDesignSections.assign(2, DesignSectionRecord{});
  DesignSectionRecord g = RcBeamSection300x600("G1");
  g.RcWidth = "400";
  g.RcDepth = "700";
  g.RcDt = "70";
  g.ConcreteFc = "24";
  g.MainBarGrade = 5;
  g.MainBarDiameter = 25;
  WorkDesignSections[1] = g;
  const SectionRows rows{0, 1, 0, 1, 0, 1};
  ForceTable forces{}, moments{}, shears{};
  const double end[8][2] = {{0, 0}, {-280, 280}, {0, 0}, {-330, 230}, {-230, 330}, {0, 0}, {0, 0}, {0, 0}};
  for (int c : {CombinationL, CombinationXPlus, CombinationXMinus}) {
    const std::size_t cc = static_cast<std::size_t>(c);
    moments[1][cc][1] = end[cc][0];
    moments[1][cc][5] = end[cc][1];
    forces[2][cc][1] = 150 + std::fabs(end[cc][1] - end[cc][0]) / 6;
    forces[2][cc][5] = -forces[2][cc][1];
    shears[2][cc][1] = shears[2][cc][5] = 1.5 * forces[2][cc][1];
  }
  forces[2][1][1] = 150;
  forces[2][1][5] = -150;
  DesignControl.CaseYPlus = DesignControl.CaseYMinus = 0;
  Design(KindRcBeam, rows, 6, forces, moments, shears);
  // The bars the listing shows: long-term 5 top and 3 bottom at each end;
  // the sways fewer.
  for (std::size_t p : {1u, 5u}) {
    EXPECT_EQ(DesignPositionResults[1][CombinationL][p].ResultCount1, 5);
    EXPECT_EQ(DesignPositionResults[1][CombinationL][p].ResultCount2, 3);
  }
  EXPECT_EQ(DesignPositionResults[1][CombinationXPlus][1].ResultCount1, 4);
  EXPECT_EQ(DesignPositionResults[1][CombinationXPlus][5].ResultCount2, 2);
  EXPECT_EQ(DesignPositionResults[1][CombinationXPlus][5].ResultCount1, 3);
  const double bar = 507 * 345 * 0.9 * 630;
  const double QD = 1.1 * (5 + 3) * bar / 6000 / 1000 + 150;
  EXPECT_NEAR(QD, 295.46, 0.01);
  EXPECT_NEAR(1.1 * (4 + 2) * bar / 6000 / 1000 + 150, 259.10, 0.01);
  for (int c : {CombinationXPlus, CombinationXMinus})
    for (std::size_t p : {1u, 5u})
      EXPECT_NEAR(shears[2][static_cast<std::size_t>(c)][p], QD, 1e-6) << "combination " << c << " end " << p;
}

// An end whose symbol names no section of the kind: G1 300 x 600, 4 D19 of
// SD295 top and bottom, 6 m clear, QL 60 kN. With the J end's section the
// mechanism shear is 1.1 x 2 x 4 x 287 x 295 x 0.9 x 540 / 6 + 60 = 120.35
// kN; without it half of that sum would read 90.17 kN as the member's. Where
// the method takes the mechanism shear the I end's shear is not checked,
// naming the J end, in check and design mode; the amplified shear alone
// needs no J end.
TEST_F(MechanismShearWalk, AnEndWithoutASectionIsNamedWhereTheMethodNeedsIt) {
  const double My = 4 * 287 * 295 * 0.9 * 540;
  EXPECT_NEAR(1.1 * 2 * My / 6e6 + 60, 120.35, 0.01);
  for (int mode : {1, 0})
    for (int method : kShearMethods)
      for (bool jGiven : {true, false}) {
        SCOPED_TRACE(::testing::Message() << (mode == 1 ? "check " : "design ") << ShearMethodName(method)
                                          << (jGiven ? ", J end given" : ", J end without a section"));
        DesignControl.DesignMethod = mode;
        DesignControl.RcBeamShearMethod = method;
        WorkDesignSections.assign(2, DesignSectionRecord{});
        DesignSectionRecord g = RcBeamSection300x600("G1");
        g.MainBarCount1 = g.MainBarCount2 = 4;
        g.ShearBarPitch = "200";
        WorkDesignSections[1] = g;
        const SectionRows rows{0, 1, 0, 1, 0, jGiven ? 1 : 0};
        ForceTable forces{}, moments{}, shears{};
        for (int c : {CombinationL, CombinationXPlus}) {
          const std::size_t cc = static_cast<std::size_t>(c);
          moments[1][cc][1] = c == CombinationL ? -60 : -150;
          moments[1][cc][5] = c == CombinationL ? 60 : -30;
          forces[2][cc][1] = c == CombinationL ? 60 : 90;
          forces[2][cc][5] = -forces[2][cc][1];
          shears[2][cc][1] = shears[2][cc][5] = 150;
        }
        DesignControl.CaseXMinus = DesignControl.CaseYPlus = DesignControl.CaseYMinus = 0;
        Design(KindRcBeam, rows, 6, forces, moments, shears);
        const DesignPositionResult& r = DesignPositionResults[1][CombinationXPlus][1];
        if (!jGiven && method != 1) {
          ShearNotCheckedNaming(r, "Ｊ端の断面");
          continue;
        }
        EXPECT_EQ(r.ResultFlag, 0) << r.ResultNote;
        if (mode == 1) {
          EXPECT_NEAR(shears[2][CombinationXPlus][1], DesignShearOf(method, 150, 120.35), 0.01);
        }
      }
}

// ----------------------------------------------------------------- columns

// A 3.5 m column's forces: the long-term axial force at its foot (I) and
// head (J), each sway's change of both (reversing with the sway), and the
// end moments about X and about Y long-term and in each sway; a force set
// may leave the head without any moment.
struct ColumnForceSet {
  const char* name;
  double NI, NJ, dNX, dNY;
  double longTerm[2], sway[2];
  bool headFree = false;
  bool srcOnly = false;
};
const ColumnForceSet kColumnForceSets[] = {
    {"the sways decide", 900, 860, 300, 80, {20, 15}, {260, 210}},
    // The long-term moments at their allowables need more bars than the
    // sways' a little larger at the short-term ones.
    {"long-term decides", 900, 860, 300, 80, {150, 120}, {160, 130}},
    {"no moment at the head", 900, 860, 300, 80, {20, 15}, {260, 210}, true},
    // An axial force beyond the concrete's allowable at the head: the SRC
    // column's RC part yields under no more than its concrete carries.
    {"heavy head", 900, 9000, 300, 80, {20, 15}, {260, 210}, false, true},
};

void ColumnForces(const ColumnForceSet& set, ForceTable& forces, ForceTable& moments, ForceTable& shears) {
  forces = moments = shears = {};
  const double dN[8] = {0, 0, 0, set.dNX, -set.dNX, 0, set.dNY, -set.dNY};
  for (int c : {CombinationL, CombinationXPlus, CombinationXMinus, CombinationYPlus, CombinationYMinus}) {
    const std::size_t cc = static_cast<std::size_t>(c);
    for (std::size_t p : {1u, 3u, 5u}) {
      forces[0][cc][p] = (p == 5 ? set.NJ : p == 3 ? (set.NI + set.NJ) / 2 : set.NI) + dN[cc];
      const double sign = p == 5 ? (set.headFree ? 0 : -1) : 1;
      moments[1][cc][p] = sign * (c == CombinationL ? set.longTerm[0] : set.sway[0]);
      moments[2][cc][p] = sign * (c == CombinationL ? set.longTerm[1] : set.sway[1]);
      forces[1][cc][p] = c == CombinationL ? 10 : 130;
      forces[2][cc][p] = c == CombinationL ? 12 : 160;
      shears[1][cc][p] = 1.5 * forces[1][cc][p];
      shears[2][cc][p] = 1.5 * forces[2][cc][p];
    }
  }
}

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

// The axial forces of a column's ends at combination c as the oracle reads
// them: the long-term force and the size of the combination's change.
std::array<ColumnEndAxial, 2> EndAxials(const ForceTable& forces, int c) {
  std::array<ColumnEndAxial, 2> ends{};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::size_t end = k == 0 ? 1 : 5;
    const double NL = forces[0][CombinationL][end];
    ends[k] = {NL, std::fabs(forces[0][static_cast<std::size_t>(c)][end] - NL)};
  }
  return ends;
}

// The sum of the yield moments of a column's ends bending in direction d at
// combination c, from the bars typed (check mode) or the bars the listing
// shows the member given (design mode); an SRC column's RC part under NL +
// dN no more than its concrete carries, an RC column's under NL + 2.0 dN.
double ColumnYieldSum(DesignKindCode kind, const SectionRows& rows, const ForceTable& forces, int d, int c) {
  const std::array<ColumnEndAxial, 2> axial = EndAxials(forces, c);
  double sum = 0;
  for (std::size_t k = 0; k < 2; ++k) {
    const std::size_t end = k == 0 ? 1 : 5;
    if (rows[end] == 0) continue;
    const DesignSectionRecord& s = WorkDesignSections[static_cast<std::size_t>(rows[end])];
    const int32_t n = DesignControl.DesignMethod == 1 ? (d == 1 ? s.MainBarCount1 : s.MainBarCount2)
                                                      : ListedFinalBars(static_cast<std::size_t>(d), end).count1;
    double N = 0;
    if (kind == KindSrcColumn) {
      const double area = vb::Val(s.RcWidth) * vb::Val(s.RcDepth), fc = 2 * vb::Val(s.ConcreteFc) / 3;
      N = std::min((axial[k].NL + axial[k].dN) * 1000, area * fc);
    } else {
      N = (axial[k].NL + 2.0 * axial[k].dN) * 1000;
    }
    sum += ColumnEndOracle(s, d, n, N);
  }
  return sum;
}

// One cell of the column inventory, designed as the run designs it: the
// rows of its ends, the forces, the amplified shears as given, the method,
// and each short-term combination's sum of yield moments by the oracle.
struct ColumnCell {
  SectionRows rows;
  ForceTable forces, moments, shears, amplified;
  int method = 0;
};

// Every cell of the column inventory for `kind` (a set of forces for the
// SRC column alone left out of the RC column's), each designed by the
// kind's member design, then `check(cell)`.
template <typename Check>
void EachColumnCell(DesignKindCode kind, int& cells, Check check) {
  for (int mode : {1, 0})
    for (int method : kShearMethods)
      for (const ColumnForceSet& set : kColumnForceSets)
        for (const Variation& v : ColumnVariations())
          for (bool variedAtI : {false, true}) {
            if (set.srcOnly && kind != KindSrcColumn) continue;
            SCOPED_TRACE(::testing::Message() << (mode == 1 ? "check " : "design ") << ShearMethodName(method) << ", "
                                              << set.name << ", " << v.name << " at " << (variedAtI ? "I" : "J"));
            DesignControl.DesignMethod = mode;
            DesignControl.RcColumnShearMethod = method;
            WorkDesignSections.assign(3, DesignSectionRecord{});
            ColumnBase(kind, 1);
            ColumnBase(kind, 2);
            v.apply(WorkDesignSections[2]);
            ColumnCell cell;
            cell.rows = MechanismShearWalk::EndRows(v, variedAtI);
            cell.method = method;
            ColumnForces(set, cell.forces, cell.moments, cell.shears);
            cell.amplified = cell.shears;
            MechanismShearWalk::Design(kind, cell.rows, 3.5, cell.forces, cell.moments, cell.shears);
            const DesignPositionResultTable designed = DesignPositionResults;
            for (int d : {1, 2})
              for (int c : kShortTerm) {
                SCOPED_TRACE(::testing::Message() << "direction " << d << " combination " << c);
                DesignPositionResults = designed;
                const double QM = 1.1 * ColumnYieldSum(kind, cell.rows, cell.forces, d, c) / 3500 / 1000;
                for (std::size_t end : {1u, 5u}) {
                  if (cell.rows[end] == 0) continue;
                  SCOPED_TRACE(::testing::Message() << "end " << end);
                  const DesignPositionResult& listed =
                      designed[static_cast<std::size_t>(d)][static_cast<std::size_t>(c)][end];
                  if (const char* missing = EndWithoutSection(cell.rows); missing && method != 1) {
                    ++cells;
                    ShearNotCheckedNaming(listed, missing);
                    continue;
                  }
                  if (check(cell, designed, d, c, end, QM)) ++cells;
                }
              }
          }
}

// The RC column: the design shear of either end, in either direction and
// sway, is the member's, of each end's own section, axial force and the bars
// the member is given there, as the method takes it; where the method needs
// it and an end has no section, the other end's shear is not checked,
// naming it.
TEST_F(MechanismShearWalk, RcColumnEndsYieldEachOfTheirOwnSectionAndForce) {
  int cells = 0;
  EachColumnCell(KindRcColumn, cells,
                 [](const ColumnCell& cell, const DesignPositionResultTable&, int d, int c, std::size_t end, double QM) {
                   const std::size_t sc = d == 1 ? 2 : 1, cc = static_cast<std::size_t>(c);
                   EXPECT_NEAR(cell.shears[sc][cc][end], DesignShearOf(cell.method, cell.amplified[sc][cc][end], QM),
                               1e-6);
                   return true;
                 });
  EXPECT_GT(cells, 0);
}

// The SRC column's RC part: the design shear of either end is the member's,
// of each end's own section, axial force (NL + dN, no more than the
// concrete's short-term allowable over its area) and the bars the member is
// given there, as the method takes it. The member design writes the hoops
// that carry it: the same shear design run again on the run's own tables
// gives the oracle's design shear and the member design's hoops.
TEST_F(MechanismShearWalk, SrcColumnEndsYieldEachOfTheirOwnSectionAndForce) {
  int cells = 0;
  EachColumnCell(KindSrcColumn, cells,
                 [](const ColumnCell& cell, const DesignPositionResultTable& designed, int d, int c, std::size_t end,
                    double QM) {
                   const std::size_t sc = d == 1 ? 2 : 1, cc = static_cast<std::size_t>(c),
                                     dd = static_cast<std::size_t>(d);
                   DesignPositionResults = designed;
                   const DesignPositionResult& listed = designed[dd][cc][end];
                   // A position its split or its bars left not checked is not
                   // designed in shear either (walked elsewhere).
                   if (listed.ResultFlag != 0) return false;
                   ColumnShearForces given;
                   given.ends = EndAxials(cell.forces, c);
                   given.Q = SrcShares.RcShearShare[sc][cc][end];
                   DesignPositionResults[dd][cc][end].ResultValue11 = -1;
                   const double QD = SrcColumnShearRun({cell.rows[end], 2, c, static_cast<int32_t>(end), d},
                                                       {cell.rows, 3500}, given);
                   EXPECT_NEAR(QD, DesignShearOf(cell.method, std::fabs(given.Q), QM), 1e-6);
                   EXPECT_NEAR(DesignPositionResults[dd][cc][end].ResultValue11, listed.ResultValue11, 1e-9);
                   return true;
                 });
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
  ColumnForces(kColumnForceSets[0], forces, moments, shears);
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

// The mechanism shear of a tube column's RC casing: the design shear from
// the yield moments of both its ends, one value for the member, each end
// yielding with its own bars and with the axial share the RC part carries
// at that end (the sharing search at that end decides it).
//
// Inventory (every cell is generated below from these lists):
//   kind   61 encased tube, 62 filled and encased (the filling takes its
//          capacity before the casing's yield counts any axial force), 63
//          filled only (no casing: its design shears stay the ones given).
//   mode   check (the casing's hoops given) and design (their pitch).
//   end    I and J with their own sections and forces; a centre section
//          (long-term only, no mechanism shear); the foot or the head
//          without a section of the kind.
//   sway   X+, X- (bending about X, direction 1), Y+, Y- (about Y,
//          direction 2), each with its own change of the axial force.
//   value  the same force at both ends; one end far above the other; a
//          zero axial force at one end; tension at one end (the casing
//          carries no axial share there); a residue of the capacity at one
//          end (reads as the zero); the head's bars smaller and weaker.
// Oracle: a casing end yields with 0.8 n a ft D + 0.5 N D (1 - N / (B D Fc)),
// n, D and B of the direction, ft the bars' short-term allowable, N the RC
// share the listing shows at that end (less the filling's capacity in kind
// 62); the design shear is 1.1 x the sum of the two ends / h0, and reads
// the same at the I and the J end. An end without a section has no yield
// moment: the other end's short-term shear is not checked, the note naming
// the end without one.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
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

// The standard's nominal areas (mm2) of deformed bars and the short-term
// allowable (N/mm2) of each grade code (4 SD295, 5 SD345).
double BarArea(int32_t diameter) {
  static const std::map<int32_t, double> areas{{19, 287}, {25, 507}};
  return areas.at(diameter);
}
double ShortTermYield(int32_t grade) {
  static const std::map<int32_t, double> strengths{{4, 295}, {5, 345}};
  return strengths.at(grade);
}

constexpr int kShortTerm[] = {CombinationXPlus, CombinationXMinus, CombinationYPlus, CombinationYMinus};

// One end's yield moment (N mm) about direction d with the RC share N (N).
double EndOracle(const DesignSectionRecord& s, int d, double N) {
  double B = vb::Val(s.RcWidth), D = vb::Val(s.RcDepth);
  if (d == 2) std::swap(B, D);
  const int32_t n = d == 1 ? s.MainBarCount1 : s.MainBarCount2;
  const double Fc = vb::Val(s.ConcreteFc);
  return 0.8 * n * BarArea(s.MainBarDiameter) * ShortTermYield(s.MainBarGrade) * D + 0.5 * N * D * (1 - N / (B * D * Fc));
}

class TubeMechanismShearWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    DesignWalkStart();
    DesignControl.RcColumnShearMethod = 2;
    DesignControl.RcColumnMyFactor = "1.1";
    model::FrameMemberTable.assign(2, model::FrameMemberRecord{});
    DesignPositionResults = {};
    TubeShares = {};
  }
  void TearDown() override { TubeWalkEnd(); }
};

// The forces of a 3 m column: long-term NL at each end, each sway changing
// it by its own dN (reversed in the minus sway); moments and shears about
// X in the X sways, about Y in the Y sways; design shears 1.5 times.
struct EndAxial {
  double NL = 0, dNX = 0, dNY = 0;
};
void ColumnForces(const std::array<EndAxial, 2>& ends, ForceTable& forces, ForceTable& moments, ForceTable& shears) {
  forces = moments = shears = {};
  for (int c : {CombinationL, CombinationXPlus, CombinationXMinus, CombinationYPlus, CombinationYMinus}) {
    const std::size_t cc = static_cast<std::size_t>(c);
    const bool x = c == CombinationXPlus || c == CombinationXMinus, y = c == CombinationYPlus || c == CombinationYMinus;
    const double sign = c == CombinationXMinus || c == CombinationYMinus ? -1 : 1;
    for (std::size_t p : {1u, 3u, 5u}) {
      const EndAxial& e = ends[p == 5 ? 1 : 0];
      forces[0][cc][p] = p == 3 ? 0 : e.NL + sign * (x ? e.dNX : y ? e.dNY : 0);
      const double end = p == 5 ? -1 : 1;
      moments[1][cc][p] = end * (c == CombinationL ? 30 : x ? 700 : 0);
      moments[2][cc][p] = end * (c == CombinationL ? 20 : y ? 500 : 0);
      if (p == 3) continue;
      forces[2][cc][p] = c == CombinationL ? 15 : x ? 420 : 0;
      forces[1][cc][p] = c == CombinationL ? 10 : y ? 300 : 0;
      shears[2][cc][p] = 1.5 * forces[2][cc][p];
      shears[1][cc][p] = 1.5 * forces[1][cc][p];
    }
  }
}

struct Cell {
  const char* name;
  std::array<EndAxial, 2> ends;
  SectionRows rows{0, 1, 0, 0, 0, 2};
  std::function<void(DesignSectionRecord&)> head = [](DesignSectionRecord&) {};
  bool sharesDiffer = false;  // the fixture holds ends whose RC shares differ
};

std::vector<Cell> Cells() {
  return {
      {"same force", {EndAxial{3000, 600, 400}, EndAxial{3000, 600, 400}}},
      {"head lighter", {EndAxial{6000, 900, 500}, EndAxial{1200, 900, 500}}, {0, 1, 0, 0, 0, 2}, {}, true},
      {"head lighter, centre section", {EndAxial{6000, 900, 500}, EndAxial{1200, 900, 500}}, {0, 1, 0, 1, 0, 2}},
      {"head lighter, weaker head bars",
       {EndAxial{6000, 900, 500}, EndAxial{1200, 900, 500}},
       {0, 1, 0, 0, 0, 2},
       [](DesignSectionRecord& s) { s.MainBarDiameter = 19, s.MainBarGrade = 4; }},
      {"foot lighter", {EndAxial{1200, 300, 200}, EndAxial{6000, 300, 200}}},
      {"no axial force at the head", {EndAxial{4000, 0, 0}, EndAxial{0, 0, 0}}},
      {"head in tension", {EndAxial{4000, 500, 500}, EndAxial{-800, 100, 100}}},
      {"residue at the head", {EndAxial{4000, 0, 0}, EndAxial{1e-13, 0, 0}}},
      {"no head section", {EndAxial{6000, 900, 500}, EndAxial{1200, 900, 500}}, {0, 1, 0, 0, 0, 0}},
      {"no foot section", {EndAxial{6000, 900, 500}, EndAxial{1200, 900, 500}}, {0, 0, 0, 0, 0, 2}},
  };
}

// The casing's design shear at either end, in either direction and sway, is
// the member's, each end yielding with its own bars and its own RC share.
TEST_F(TubeMechanismShearWalk, CasingEndsYieldWithTheirOwnAxialShare) {
  int cells = 0, differing = 0;
  for (DesignKindCode kind : {KindEncasedTube, KindFilledEncasedTube})
    for (int method : {1, 0})
      for (const Cell& cell : Cells()) {
        SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(kind) << (method == 1 ? " check " : " design ")
                                          << cell.name);
        DesignControl.DesignMethod = method;
        WorkDesignSections.assign(3, DesignSectionRecord{});
        WorkDesignSections[1] = WorkDesignSections[2] = TubeCasingSection(kind);
        if (cell.head) cell.head(WorkDesignSections[2]);
        ForceTable forces{}, moments{}, shears{};
        ColumnForces(cell.ends, forces, moments, shears);
        TubeMemberDesign(kind, cell.rows, forces, moments, shears);
        // The filling's short-term capacity (282 x 282 at 2 Fc / 3) comes
        // off the casing's share before its yield counts it.
        const double filling = kind == KindFilledEncasedTube ? 282.0 * 282 * 16 : 0;
        for (int c : kShortTerm) {
          SCOPED_TRACE(::testing::Message() << "combination " << c);
          const std::size_t cc = static_cast<std::size_t>(c);
          const int d = c == CombinationXPlus || c == CombinationXMinus ? 1 : 2;
          if (cell.rows[1] == 0 || cell.rows[5] == 0) {
            const std::size_t end = cell.rows[1] == 0 ? 5 : 1;
            const std::string missing = cell.rows[1] == 0 ? "Ｉ端の断面" : "Ｊ端の断面";
            EXPECT_NE(DesignPositionResults[1][cc][end].ResultNote.find(missing + "がないため"), std::string::npos)
                << DesignPositionResults[1][cc][end].ResultNote;
            EXPECT_TRUE(DesignPositionResults[2][cc][end].Shear().NotChecked());
            ++cells;
            continue;
          }
          double sum = 0;
          std::array<double, 2> share{};
          for (std::size_t k = 0; k < 2; ++k) {
            const std::size_t end = k == 0 ? 1 : 5;
            share[k] = TubeShares.RcForces[0][cc][end] * 1000;
            const double N = share[k] > filling ? share[k] - filling : share[k];
            sum += EndOracle(WorkDesignSections[static_cast<std::size_t>(cell.rows[end])], d, N);
          }
          if (cell.sharesDiffer && std::fabs(share[0] - share[1]) > 1) ++differing;
          const double QD = 1.1 * sum / 3000 / 1000;
          for (std::size_t end : {1u, 5u}) {
            EXPECT_NEAR(shears[2][cc][end], QD, 1e-6 * QD) << "end " << end;
            ++cells;
          }
        }
      }
  EXPECT_GT(cells, 0);
  // The fixture's heavy foot and light head give the casing different shares.
  EXPECT_GT(differing, 0);
}

// A residue of the capacity at one end reads as no axial force there: the
// same design shears as the zero.
TEST_F(TubeMechanismShearWalk, AResidueAxialForceReadsAsNone) {
  WorkDesignSections.assign(3, DesignSectionRecord{});
  WorkDesignSections[1] = WorkDesignSections[2] = TubeCasingSection(KindEncasedTube);
  std::array<ForceTable, 2> designShears{};
  for (double head : {0.0, 1e-13}) {
    ForceTable forces{}, moments{}, shears{};
    ColumnForces({EndAxial{4000, 0, 0}, EndAxial{head, 0, 0}}, forces, moments, shears);
    TubeMemberDesign(KindEncasedTube, {0, 1, 0, 0, 0, 2}, forces, moments, shears);
    designShears[head == 0 ? 0 : 1] = shears;
  }
  for (int c : kShortTerm)
    for (std::size_t end : {1u, 5u})
      for (std::size_t component : {1u, 2u})
        EXPECT_EQ(designShears[0][component][static_cast<std::size_t>(c)][end],
                  designShears[1][component][static_cast<std::size_t>(c)][end]);
}

// A filled tube has no casing: its design shears stay the ones it was given.
TEST_F(TubeMechanismShearWalk, AFilledTubeKeepsTheDesignShearsGiven) {
  WorkDesignSections.assign(3, DesignSectionRecord{});
  WorkDesignSections[1] = WorkDesignSections[2] = TubeCasingSection(KindFilledTube);
  ForceTable forces{}, moments{}, shears{};
  ColumnForces({EndAxial{3000, 600, 400}, EndAxial{1200, 600, 400}}, forces, moments, shears);
  const ForceTable given = shears;
  TubeMemberDesign(KindFilledTube, {0, 1, 0, 0, 0, 2}, forces, moments, shears);
  for (int c : kShortTerm)
    for (std::size_t end : {1u, 5u})
      EXPECT_EQ(shears[2][static_cast<std::size_t>(c)][end], given[2][static_cast<std::size_t>(c)][end]);
}

// An end whose symbol names no section of the kind has no yield moment:
// where the method takes the yield moments (Myから算定, 比較) the other end's
// short-term shear is not checked, its note naming the end without one in
// the mode's words, and the positions count as not checked; QEを割増し takes
// no yield moment and checks it, as the long-term check always does.
TEST_F(TubeMechanismShearWalk, AnEndWithoutASectionLeavesTheShearNotChecked) {
  for (int method : {1, 2, 0})
    for (int mode : {1, 0})
      for (int missing : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "method " << method << (mode == 1 ? " check" : " design")
                                          << (missing == 0 ? " no foot section" : " no head section"));
        DesignControl.RcColumnShearMethod = method;
        DesignControl.DesignMethod = mode;
        WorkDesignSections.assign(2, DesignSectionRecord{});
        WorkDesignSections[1] = TubeCasingSection(KindEncasedTube);
        const SectionRows rows = missing == 0 ? SectionRows{0, 0, 0, 0, 0, 1} : SectionRows{0, 1, 0, 0, 0, 0};
        const std::size_t given = missing == 0 ? 5 : 1;
        ForceTable forces{}, moments{}, shears{};
        ColumnForces({EndAxial{3000, 600, 400}, EndAxial{3000, 600, 400}}, forces, moments, shears);
        TubeMemberDesign(KindEncasedTube, rows, forces, moments, shears);
        const bool yieldTaken = method != 1;
        const std::string note = std::string("  ") + (missing == 0 ? "Ｉ端の断面" : "Ｊ端の断面") +
                                 (mode == 1 ? "がないため検定できません" : "がないため算定できません");
        EXPECT_EQ(DesignPositionResults[1][CombinationL][given].ResultFlag, 0);
        for (int c : kShortTerm) {
          SCOPED_TRACE(::testing::Message() << "combination " << c);
          const std::size_t cc = static_cast<std::size_t>(c);
          const DesignPositionResult& r1 = DesignPositionResults[1][cc][given];
          EXPECT_EQ(r1.ResultNote, yieldTaken ? note : "");
          EXPECT_EQ(DesignPositionResults[2][cc][given].Shear().NotChecked(), yieldTaken);
          EXPECT_EQ(r1.Bending().NotChecked(), yieldTaken);
        }
        EXPECT_EQ(FailedPositionsCount(1, rows), yieldTaken ? 4 : 0);
      }
}

// A truss is one section from end to end: its casing's mechanism shear
// yields that section at both ends, each with the RC share of its one
// position (before, its J end counted as no section and the shear was half).
TEST_F(TubeMechanismShearWalk, ATrussYieldsItsOneSectionAtBothEnds) {
  DesignControl.DesignMethod = 1;
  WorkDesignSections.assign(2, DesignSectionRecord{});
  WorkDesignSections[1] = TubeCasingSection(KindEncasedTube);
  model::TrussTable.assign(2, model::TrussRecord{});
  ForceTable forces{}, moments{}, shears{};
  ColumnForces({EndAxial{3000, 600, 400}, EndAxial{3000, 600, 400}}, forces, moments, shears);
  TubeMemberDesign(KindEncasedTube, {0, 1, 0, 0, 0, 0}, forces, moments, shears, true);
  for (int c : kShortTerm) {
    SCOPED_TRACE(::testing::Message() << "combination " << c);
    const std::size_t cc = static_cast<std::size_t>(c);
    const int d = c == CombinationXPlus || c == CombinationXMinus ? 1 : 2;
    const double N = TubeShares.RcForces[0][cc][1] * 1000;
    const double QD = 1.1 * 2 * EndOracle(WorkDesignSections[1], d, N) / 3000 / 1000;
    EXPECT_NEAR(shears[2][cc][1], QD, 1e-6 * QD);
    EXPECT_EQ(DesignPositionResults[1][cc][1].ResultFlag, 0) << DesignPositionResults[1][cc][1].ResultNote;
  }
}

// The hand computation: the casing above about X, clear height 3 m, factor
// 1.1, RC shares 500 kN at the foot and 300 kN at the head: bars 2 x 0.8 x
// 4 x 507 x 345 x 1000 = 2 x 559.73 kN m, axial terms 0.5 x 500e3 x 1000 x
// (1 - 500e3 / (600 x 1000 x 24)) = 241.32 and 0.5 x 300e3 x 1000 x (1 -
// 300e3 / 14.4e6) = 146.875 kN m; QD = 1.1 x 1,507.66 / 3 = 552.81 kN at
// both ends (the share of one end taken at both read 587.43 and 518.18).
TEST_F(TubeMechanismShearWalk, EachEndTakesItsOwnShareByHand) {
  DesignControl.DesignMethod = 1;
  WorkDesignSections.assign(2, DesignSectionRecord{});
  WorkDesignSections[1] = TubeCasingSection(KindEncasedTube);
  for (int own : {0, 1}) {
    SCOPED_TRACE(own == 0 ? "at the foot" : "at the head");
    TubeSectionStateRecord tubeState;
    TubeSectionDataSet(tubeState, WorkDesignSections[1], KindEncasedTube);
    TubeCombinationSet(tubeState, 2, 3000);
    TubeSharingPoints points;
    EncasedAxialSharePoints(tubeState, 500e3, points);
    TubeShearContext context = TubeShearContextOf(1, {0, 1, 0, 0, 0, 1}, ColumnCheckControl(DesignControl));
    context.clearHeight = {0, 3000, 3000};
    context.ownEnd = own;
    context.endAxial[static_cast<std::size_t>(1 - own)] = own == 0 ? 300e3 : 500e3;
    DesignPositionResults = {};
    const double QD =
        TubeRcShearCheck(tubeState, context, KindEncasedTube, 2, 1, {own == 0 ? 500e3 : 300e3, 100e6, 100e3},
                         DesignPositionResults[2][CombinationXPlus][own == 0 ? 1 : 5]);
    EXPECT_NEAR(QD, 552.81, 0.01);
  }
}

// The casing's check takes the section state, the context and the columns'
// control it is handed, and nothing loaded: the loaded conditions say design
// mode, QEを割増し and a factor of 1.0, no working section holds the casing
// when it is checked, and the run's result table stays as it was. Records
// built here say check mode, Myから算定, factor 1.2, and a casing whose
// state holds an RC capacity of 400 kN: the foot's share of 500 kN yields
// with 400 kN (its capacity, read from the record), the head's with its own
// 300 kN. By hand: 0.8 x 4 x 507 x 345 x 1000 = 559.73 kN m of bars at each
// end, axial terms 0.5 x 400e3 x 1000 x (1 - 400e3 / 14.4e6) = 194.44 and
// 146.88 kN m; QD = 1.2 x (754.17 + 706.60) / 3 = 584.31 kN.
TEST_F(TubeMechanismShearWalk, RecordsBuiltInTheTestGiveTheHandValue) {
  DesignControl.DesignMethod = 0;
  DesignControl.RcColumnShearMethod = 1;
  DesignControl.RcColumnMyFactor = "1.0";
  const CheckControl control{.checkGiven = true, .shearMethod = 2, .momentFactor = 1.2};
  WorkDesignSections.assign(2, DesignSectionRecord{});
  WorkDesignSections[1] = TubeCasingSection(KindEncasedTube);
  TubeShearContext context = TubeShearContextOf(1, {0, 1, 0, 0, 0, 1}, control);
  WorkDesignSections.clear();
  EXPECT_TRUE(context.control.checkGiven);
  EXPECT_EQ(context.control.shearMethod, 2);
  EXPECT_EQ(context.control.momentFactor, 1.2);
  context.clearHeight = {0, 3000, 3000};
  context.ownEnd = 0;
  context.endAxial[1] = 300e3;
  TubeSectionStateRecord state;
  state.RcAxialCapacity = 400e3;
  DesignPositionResults = {};
  DesignPositionResult out;
  const double QD = TubeRcShearCheck(state, context, KindEncasedTube, 2, 1, {500e3, 100e6, 100e3}, out);
  const DesignSectionRecord casing = TubeCasingSection(KindEncasedTube);
  const double hand = 1.2 * (EndOracle(casing, 1, 400e3) + EndOracle(casing, 1, 300e3)) / 3000;
  EXPECT_NEAR(hand / 1e3, 584.31, 0.01);
  EXPECT_NEAR(QD * 1e3, hand, 1e-6 * hand);
  // Check mode: the hoops given are checked (design mode forms no ratio).
  EXPECT_GT(out.ShearCheckRatio, 0);
  EXPECT_EQ(out.ResultFlag, 0) << out.ResultNote;
  for (const auto& slot : DesignPositionResults)
    for (const auto& combination : slot)
      for (const DesignPositionResult& r : combination) {
        EXPECT_EQ(r.ShearCheckRatio, 0);
        EXPECT_EQ(r.ResultFlag, 0);
      }
}

}  // namespace
}  // namespace zelk::design

// Every input the RC and SRC checks read for one bending axis or for one set
// of bars, varied one at a time on a whole design run (long-term and
// horizontal cases in X and Y, the other axis's input left blank): only the
// checks the input belongs to change, and they do.
//
// Inventory (input: the checks it belongs to):
// - face length about X (I and J end), rigid zone lambda y: the checks about
//   X (a column's direction X, a beam's bending and shear); about Y
//   (lambda z): a column's direction Y, nothing of a beam's.
// - main bars about X (a column's MainBarCount1) / about Y (MainBarCount2):
//   that direction's bending and bond; a beam's top (bottom) bars: its
//   bending and the bond of those bars.
// - stirrup legs along Y (ShearBarCountY): the shear along Y (a column's
//   direction X, a beam's shear); along X: a column's direction Y, nothing
//   of a beam's.
// - the main bars' grade and diameter: bending and bond, never the
//   stirrups' check; the stirrups' grade and diameter: the shear check
//   alone, never the bond (which is the main bars', round or deformed).
// The kinds: RC beam and column, SRC column (its RC part: bending and shear
// by direction). The tube kinds check both directions in one search over the
// governing one, so no check of theirs belongs to one axis; their check
// points come from the same per-axis distances. Buckling lengths belong to
// the steel and tube kinds' one allowable (the smaller of both directions).
// The Qd method is QE: the stirrups' shear takes no main bars.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "design/MemberEndForces.h"
#include "design/SectionDesignRun.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "platform/MsgBox.h"
#include "support/DesignRunModel.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

using Forces = testsupport::DesignRunEndForces;

enum Group : unsigned { Bending = 1, Shear = 2, Bond = 4, All = 7 };

// What one check position keeps of a group, to compare.
std::vector<double> GroupValues(const DesignPositionResult& r, Group g, int slot) {
  switch (g) {
    case Bending:
      return {r.BendingCheckRatio, r.ResultValue6, r.ResultValue7,      r.ResultValue8,
              double(r.ResultCount1), double(r.ResultCount2), double(r.ResultFlag)};
    case Shear:
      return {r.ShearCheckRatio, r.ResultValue9, r.ResultValue10, r.ResultValue11, double(r.ResultCount3),
              double(r.ResultCount4)};
    case Bond:
      // A column's bond of direction X stands in slot 1's top field, of Y in
      // slot 2's bottom field; a beam's top and bottom bars in slot 1.
      return slot == 1 ? std::vector<double>{r.ResultValue12, r.ResultValue13}
                       : std::vector<double>{r.ResultValue13};
    default: return {};
  }
}

// The groups an input belongs to, per slot (1 X, 2 Y; a beam uses slot 1),
// and for a beam's bond which of its bars.
struct Belongs {
  unsigned slot1 = 0, slot2 = 0;
  int beamBond = 0;  // 0 both, 1 the top bars' (ResultValue12), 2 the bottom bars'
};

struct Variation {
  const char* name;
  std::function<void()> apply;
  Belongs column, beam;
};

class DesignInputsWalk : public ::testing::Test {
 protected:
  void TearDown() override { testsupport::DesignRunModelRelease(); }

  // The frame with long-term, X and Y cases on the RC column 5, the SRC
  // column 1 and the RC beam 11; `sections` design sections of the user
  // table in use (the last kind run is the one whose member's results stand
  // after the run).
  void Build(int32_t sections) {
    testsupport::DesignRunModelRelease();
    // Moments that need bars about both axes, shears whose span moves with
    // the check points.
    Forces longColumn{800, 60, 70, 150, 120, 0, 30, 30}, xColumn{100, 5, 150, 500, 10},
        yColumn{80, 140, 5, 10, 450};
    Forces longBeam{0, 0, 100, -120, 0, 0, 90}, xBeam{0, 0, 60, 150}, yBeam{0, 0, 5, 10};
    testsupport::DesignRunModelBuild(folder_.File("model.dat"), {{1, longColumn}, {5, longColumn}, {11, longBeam}}, {},
                                     {}, {{2, {{1, xColumn}, {5, xColumn}, {11, xBeam}}},
                                          {3, {{1, yColumn}, {5, yColumn}, {11, yBeam}}}});
    DesignControl.DesignCaseLayout = 2;
    DesignControl.CaseXPlus = 2;
    DesignControl.CaseYPlus = 3;
    DesignControl.MembersPerSymbol = 1;
    DesignControl.RcBeamShearMethod = DesignControl.RcColumnShearMethod = 1;
    DesignControl.DesignSectionCount = sections;
    for (int32_t i = 1; i <= 4; ++i) {
      DesignSectionRecord& s = UserDesignSections[static_cast<std::size_t>(i)];
      s.MainBarDiameter = 22;
      s.ShearBarDiameter = 13;
    }
    // A rigid zone of no length, for the variations that give it one.
    model::ModelHeader.RigidZoneCount = 1;
    model::RigidZoneTable[1] = model::RigidZoneRecord{};
    model::RigidZoneTable[1].TypeNo = 1;
    for (std::size_t row : {1u, 5u, 11u}) model::FrameMemberTable[row].RigidZoneNo = 1;
    // The loaded members alone are designed: each type's one member is the
    // one its listing ends on.
    for (std::size_t row : {2u, 3u, 4u, 6u, 7u, 8u, 10u, 12u}) model::FrameMemberTable[row].DesignSymbol[1] = "-";
  }
  // The results of the run's last member listed (the member of the last
  // kind's last section type, the only one loaded).
  DesignPositionResultTable Run() {
    const auto kept = platform::SetMsgBoxHook([](const std::string& prompt, int, const std::string&) {
      ADD_FAILURE() << prompt;
      return platform::vbOK;
    });
    SectionDesignRun();
    platform::SetMsgBoxHook(kept);
    return DesignPositionResults;
  }

  // Runs the base and each variation; compares every formed combination at
  // every position of the kind's member.
  void Walk(int32_t sections, bool beam, const std::vector<Variation>& variations) {
    Build(sections);
    const DesignPositionResultTable base = Run();
    for (const Variation& v : variations) {
      SCOPED_TRACE(v.name);
      Build(sections);
      v.apply();
      const DesignPositionResultTable varied = Run();
      const Belongs& b = beam ? v.beam : v.column;
      bool anyChanged = false;
      for (int slot = 1; slot <= (beam ? 1 : 2); ++slot) {
        const unsigned belongs = slot == 1 ? b.slot1 : b.slot2;
        for (Group g : {Bending, Shear, Bond})
          for (int c = 1; c <= 7; ++c)
            for (int p = 1; p <= 5; ++p) {
              const DesignPositionResult& r0 = base[static_cast<std::size_t>(slot)][static_cast<std::size_t>(c)]
                                                   [static_cast<std::size_t>(p)];
              const DesignPositionResult& r1 = varied[static_cast<std::size_t>(slot)][static_cast<std::size_t>(c)]
                                                     [static_cast<std::size_t>(p)];
              std::vector<double> v0 = GroupValues(r0, g, slot), v1 = GroupValues(r1, g, slot);
              // A beam's bond of the bars the input does not belong to.
              if (beam && g == Bond && b.beamBond != 0) {
                const std::size_t other = b.beamBond == 1 ? 1 : 0;
                EXPECT_EQ(v0[other], v1[other]) << "bond of the other bars, combination " << c << " position " << p;
                v0.erase(v0.begin() + static_cast<std::ptrdiff_t>(other));
                v1.erase(v1.begin() + static_cast<std::ptrdiff_t>(other));
              }
              if (belongs & g) {
                anyChanged = anyChanged || v0 != v1;
              } else {
                EXPECT_EQ(v0, v1) << "slot " << slot << " group " << g << " combination " << c << " position " << p;
              }
            }
      }
      if (b.slot1 | b.slot2) {
        EXPECT_TRUE(anyChanged) << "nothing the input belongs to changed";
      }
    }
  }

  testsupport::TestFolder folder_{"design_inputs_walk"};
  testing::ScriptedHooks hooks_;
};

using RZ = model::RigidZoneRecord;

DesignSectionRecord& Section(int32_t row) { return UserDesignSections[static_cast<std::size_t>(row)]; }
// The member's faces at both ends about one axis (FaceLength 1 and 3 about
// X, 2 and 4 about Y), the checks at the faces.
void Faces(std::size_t member, std::size_t i, std::size_t j, const char* length) {
  DesignControl.HorizontalEndPosition = 2;
  model::FrameMemberTable[member].FaceLength[i] = model::FrameMemberTable[member].FaceLength[j] = length;
}
// The rigid zone of the loaded members about one axis, the checks at its ends.
void Zone(std::string RZ::*i, std::string RZ::*j) {
  DesignControl.LongTermEndPosition = DesignControl.HorizontalEndPosition = 1;
  model::RigidZoneTable[1].*i = "0.3";
  model::RigidZoneTable[1].*j = "0.25";
}

// The variations of the column (row `row`, member `member`) and of the beam.
std::vector<Variation> Variations(int32_t row, std::size_t member) {
  constexpr unsigned none = 0;
  return {
      {"face about X", [=] { Faces(member, 1, 3, "0.3"); }, {All, none}, {All, none}},
      {"face about Y", [=] { Faces(member, 2, 4, "0.3"); }, {none, All}, {none, none}},
      {"rigid zone lambda y", [] { Zone(&RZ::LambdaYiText, &RZ::LambdaYjText); }, {All, none},
       {All, none}},
      {"rigid zone lambda z", [] { Zone(&RZ::LambdaZiText, &RZ::LambdaZjText); }, {none, All},
       {none, none}},
      {"bars about X / top bars", [=] { Section(row).MainBarCount1 = 9; },
       {Bending | Bond, none}, {Bending | Bond, none, 1}},
      {"bars about Y / bottom bars", [=] { Section(row).MainBarCount2 = 9; },
       {none, Bending | Bond}, {Bending | Bond, none, 2}},
      {"legs along Y", [=] { Section(row).ShearBarCountY = 4; }, {Shear, none}, {Shear, none}},
      {"legs along X", [=] { Section(row).ShearBarCountX = 4; }, {none, Shear}, {none, none}},
      {"main bars round", [=] { Section(row).MainBarGrade = 1; }, {Bending | Bond, Bending | Bond},
       {Bending | Bond, none}},
      {"main bars thicker", [=] { Section(row).MainBarDiameter = 25; },
       {Bending | Bond, Bending | Bond}, {Bending | Bond, none}},
      {"stirrups round", [=] { Section(row).ShearBarGrade = 1; }, {Shear, Shear}, {Shear, none}},
      {"stirrups thicker", [=] { Section(row).ShearBarDiameter = 16; }, {Shear, Shear},
       {Shear, none}},
  };
}

TEST_F(DesignInputsWalk, RcColumnReadsEachInputForItsOwnAxisAndBars) {
  // G1 and C1 in use: the RC column is the last kind run.
  Walk(2, false, Variations(2, 5));
}

TEST_F(DesignInputsWalk, RcBeamReadsEachInputForItsOwnAxisAndBars) {
  Walk(1, true, Variations(1, 11));
}

TEST_F(DesignInputsWalk, SrcColumnReadsEachInputForItsOwnAxis) {
  // Its RC part's bending and shear by direction; it forms no bond.
  std::vector<Variation> variations;
  for (const Variation& v : Variations(4, 1)) {
    const std::string name = v.name;
    if (name.rfind("face", 0) == 0 || name.rfind("rigid", 0) == 0 || name.rfind("legs", 0) == 0)
      variations.push_back(v);
  }
  for (Variation& v : variations) {
    v.column.slot1 &= ~unsigned(Bond);
    v.column.slot2 &= ~unsigned(Bond);
  }
  Walk(4, false, variations);
}

}  // namespace
}  // namespace zelk::design

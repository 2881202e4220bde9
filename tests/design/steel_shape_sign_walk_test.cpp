// A steel shape code given negative, walked through every reader of the code.
//
// What the sign means: the code's magnitude names the shape whose dimensions
// give the steel (its area, its plates, its holes, its outline); a negative
// code keeps only the area of that shape (the preparation clears the other
// properties it worked out, and the member check applies no shape's own
// rules). So a negative code needs the same dimensions as its magnitude and
// has the same area, the same holes and the same outline.
//
// Inventory.
//   codes: 1 plate, 2 round bar, 3 pipe, 4 box, 5 strong H, 6 turned H,
//     7 channel, 8 angle, each given + and -;
//   kinds whose steel is given by a shape: the steel beam (3) and column (4),
//     the SRC beam (5) and column (6);
//   dimensions H, B, t1, t2, each in turn (the others given) blank, 0, a
//     residue below the least given value (0.00005), signed (-9), not a
//     number, or given;
//   consumers: the preparation's refusal of a missing dimension (and of a
//     holed plate, channel or angle without a bolt), the area and the
//     properties it works out, the steel's reach inside an SRC outline (b'),
//     the round-off rule's outline of a filled tube, the tube column's
//     section (round or box), the member check's shape.
//
// Oracle, written here: a plate needs H and B, a round bar H, a pipe H and B,
// every other shape H, B, t1 and t2; a value is given when it is a number of
// at least 0.0001; the first one missing is named. A holed plate, channel or
// angle (a tie, or a kind whose holes are deducted) needs a bolt diameter.
// Where +c is prepared, -c is too, with the same area and b'; the box of the
// reported fault (300 x 300 x 9 x 9) has A = 300^2 - 282^2.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "catalog/CatalogTables.h"
#include "design/DesignSectionsPrepare.h"
#include "design/SectionReading.h"
#include "design/members/RoundOffForces.h"
#include "design/members/SteelMember.h"
#include "design/members/TubeColumn.h"
#include "model/DesignTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"
#include "platform/vb/Vb.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

double V(const std::string& s) { return vb::Val(s); }

constexpr const char* DimensionNames[4] = {"Ｈ", "Ｂ", "ｔ１", "ｔ２"};

// The dimensions each shape needs (by the oracle above).
int NeededDimensions(int code) {
  switch (code) {
    case 1:
    case 3: return 2;
    case 2: return 1;
    default: return 4;
  }
}

struct Shape {
  int code;
  const char* dims[4];
};
const Shape Shapes[] = {
    {1, {"60", "200", "", ""}},     {2, {"50", "", "", ""}},      {3, {"267.4", "9.3", "", ""}},
    {4, {"300", "300", "9", "9"}},  {5, {"400", "200", "8", "13"}}, {6, {"300", "150", "6.5", "9"}},
    {7, {"150", "75", "6.5", "10"}}, {8, {"75", "75", "6", "6"}},
};

struct Blank {
  const char* what;
  const char* text;
};
const Blank Blanks[] = {{"blank", ""}, {"zero", "0"}, {"residue", "0.00005"}, {"signed", "-9"}, {"not a number", "abc"}};

class SteelShapeSignWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    oldProgramFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_.Path());
    testsupport::StartNewModel();
    model::UnitSystemSet(1, "9.80665");
    for (auto& shape : catalog::SectionDatabase) shape.assign(catalog::DatabaseRowLimit + 1, {});
    catalog::SectionDatabaseCounts.fill(0);
    DesignControl.SteelColumnBoltDiameter = "20";
  }
  void TearDown() override {
    platform::ProgramFolder = oldProgramFolder_;
    catalog::SectionDatabaseCounts.fill(0);
  }
  // One user row of `kind` with steel code `code` and dimensions `dims`,
  // prepared as the run prepares it; the working row, or null when the
  // preparation refused it (naming `refused`, which the hooks check).
  const DesignSectionRecord* Prepared(int kind, int code, const std::string (&dims)[4], const char* refused,
                                      int32_t tension = 0) {
    UserDesignSections.assign(UserDesignSections.size(), DesignSectionRecord{});
    WorkDesignSections.assign(static_cast<std::size_t>(DesignSectionCapacity) + 1, DesignSectionRecord{});
    DesignControl.DesignSectionCount = 1;
    DesignSectionRecord& u = UserDesignSections[1];
    u.Symbol = "S1";
    u.MemberKind = DesignKindOf(kind);
    u.ShapeX = code;
    u.ShapeXH = dims[0];
    u.ShapeXB = dims[1];
    u.ShapeXT1 = dims[2];
    u.ShapeXT2 = dims[3];
    u.TensionMember = tension;
    if (kind == 5 || kind == 6) {
      u.RcWidth = "700";
      u.RcDepth = "700";
    }
    if (refused)
      hooks_.ExpectMsgBox(std::string(" 1番のデータ") + refused + "が未入力です。必要なデータはすべて入力してください。",
                          platform::vbOK);
    int32_t errors = -1;
    DesignSectionsPrepare(errors);
    hooks_.VerifyAllConsumed();
    EXPECT_EQ(errors, refused ? 1 : 0);
    return errors == 0 ? &WorkDesignSections[1] : nullptr;
  }

  testsupport::TestFolder folder_{"steel_sign"};
  std::string oldProgramFolder_;
  testing::ScriptedHooks hooks_;
};

// Every shape, kind and sign with each dimension in turn left out in every
// way: -c is refused exactly where +c is, naming the same dimension, and
// where both are prepared they have the same area.
TEST_F(SteelShapeSignWalk, ANegativeCodeNeedsAndMeasuresWhatItsMagnitudeDoes) {
  for (const Shape& shape : Shapes) {
    for (int kind : {3, 4, 5, 6}) {
      for (int dim = -1; dim < 4; ++dim) {
        for (const Blank& blank : Blanks) {
          if (dim < 0 && &blank != &Blanks[0]) continue;  // the all-given cell once
          std::string dims[4];
          for (int i = 0; i < 4; ++i) dims[i] = shape.dims[i];
          if (dim >= 0) dims[dim] = blank.text;
          const char* refused = dim >= 0 && dim < NeededDimensions(shape.code) ? DimensionNames[dim] : nullptr;
          SCOPED_TRACE(::testing::Message() << "shape " << shape.code << " kind " << kind << " dimension "
                                            << (dim < 0 ? "none" : DimensionNames[dim]) << " " << blank.what);
          const DesignSectionRecord* whole = Prepared(kind, shape.code, dims, refused);
          const std::string area = whole ? whole->DirectA : "";
          const std::string bPrime = whole ? whole->BPrimeX : "";
          const DesignSectionRecord* areaOnly = Prepared(kind, -shape.code, dims, refused);
          ASSERT_EQ(whole == nullptr, areaOnly == nullptr);
          if (!areaOnly) continue;
          EXPECT_GT(V(area), 0);
          EXPECT_EQ(areaOnly->DirectA, area);
          EXPECT_EQ(areaOnly->DirectZX, "") << "a negative code keeps the area alone";
          if (kind == 5 || kind == 6) {
            EXPECT_EQ(areaOnly->BPrimeX, bPrime) << "the steel's reach is its shape's";
          }
        }
      }
    }
  }
}

// The reported fault: a box with t1 left blank; given, its area is the hand
// value whichever the sign.
TEST_F(SteelShapeSignWalk, ABoxWithoutItsWebIsRefusedWhicheverTheSign) {
  for (int code : {4, -4}) {
    SCOPED_TRACE(code);
    const std::string blank[4] = {"300", "300", "", "9"};
    EXPECT_EQ(Prepared(4, code, blank, "ｔ１"), nullptr);
    const std::string given[4] = {"300", "300", "9", "9"};
    const DesignSectionRecord* r = Prepared(4, code, given, nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(V(r->DirectA), 300.0 * 300 - 282.0 * 282, 0.05);
  }
}

// A plate, channel or angle that loses a bolt hole (a tie here) needs a bolt
// to form its net area whichever the sign; with one, ± have the same net area.
TEST_F(SteelShapeSignWalk, AHoledShapeNeedsABoltWhicheverTheSign) {
  for (int code : {1, 7, 8, 5}) {
    const bool holed = code != 5;
    const Shape& shape = Shapes[code - 1];
    const std::string dims[4] = {shape.dims[0], shape.dims[1], shape.dims[2], shape.dims[3]};
    double net[2] = {0, 0};
    for (int sign : {1, -1}) {
      SCOPED_TRACE(::testing::Message() << "code " << sign * code);
      DesignControl.SteelColumnBoltDiameter = "";
      Prepared(4, sign * code, dims, holed ? "（算定条件の柱のボルト径）" : nullptr, 1);
      DesignControl.SteelColumnBoltDiameter = "20";
      const DesignSectionRecord* r = Prepared(4, sign * code, dims, nullptr, 1);
      ASSERT_NE(r, nullptr);
      net[sign > 0 ? 0 : 1] = V(r->DirectA);
    }
    EXPECT_EQ(net[0], net[1]) << "code " << code;
  }
}

// A tube's outline is its shape's: a pipe given negative is still round for
// the tube column's section and for the round-off rule of a filled tube.
TEST_F(SteelShapeSignWalk, ATubeIsRoundOrABoxByItsMagnitude) {
  for (int code : {3, 4}) {
    DesignSectionRecord r;
    r.MemberKind = KindFilledTube;
    r.ShapeXH = "400";
    r.ShapeXB = code == 3 ? "12" : "300";
    r.ShapeXT1 = r.ShapeXT2 = "12";
    r.ConcreteFc = "24";
    r.DirectA = "14000";
    r.ShapeX = code;
    TubeSectionStateRecord whole;
    TubeSectionDataSet(whole, r, KindFilledTube);
    const SectionCarries wholeCarries = SectionCarriesOf(r);
    r.ShapeX = -code;
    TubeSectionStateRecord areaOnly;
    TubeSectionDataSet(areaOnly, r, KindFilledTube);
    const SectionCarries areaOnlyCarries = SectionCarriesOf(r);
    SCOPED_TRACE(code);
    EXPECT_EQ(areaOnly.Rectangular, code == 3 ? 0 : 1);
    EXPECT_EQ(areaOnly.TubeB, whole.TubeB);
    EXPECT_EQ(areaOnly.TubeT1, whole.TubeT1);
    EXPECT_EQ(areaOnlyCarries.forces, wholeCarries.forces);
    EXPECT_EQ(areaOnlyCarries.moments, wholeCarries.moments);
  }
}

// The member check applies a shape's own rules (an H's lateral buckling, a
// pipe's bending) only to a code that keeps the whole section.
TEST_F(SteelShapeSignWalk, TheMemberCheckAppliesNoShapeRuleToANegativeCode) {
  for (const Shape& shape : Shapes) {
    DesignSectionRecord r;
    r.ShapeX = shape.code;
    EXPECT_EQ(SteelSectionOf(r, TensionHoles{}, false).shape, model::ShapeOf(shape.code));
    r.ShapeX = -shape.code;
    EXPECT_EQ(SteelSectionOf(r, TensionHoles{}, false).shape, model::SectionShape::Other) << shape.code;
  }
}

}  // namespace
}  // namespace zelk::design

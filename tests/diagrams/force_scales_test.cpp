// Titles and automatic scales of the member force diagrams, and the work
// label naming the chosen kinds.
#include <string>

#include "diagram_fixture.h"
#include "diagrams/DiagramSettings.h"
#include "diagrams/draw/ForceScales.h"
#include "diagrams/draw/ResultDiagram.h"
#include "model/ElementId.h"
#include "model/ModelLists.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"

namespace zelk::diagrams::test {
namespace {

class ForceScales : public DiagramFixture {
 protected:
  void SetUp() override {
    DiagramFixture::SetUp();
    view::DisplayConditions.DisplayScaleValue = 100;
  }
  static ElementFlags Flags() { return ElementFlags(54001, 0); }
};

TEST_F(ForceScales, AllFlagsOffTheWordAloneNoElementAndScaleOne) {
  auto& a = AxialDiagramSettings;
  a.Drawn[0].Category[0] = a.Drawn[0].Category[1] = a.Drawn[0].Category[2] = a.Drawn[0].Category[3] = a.Drawn[0].Truss = a.Drawn[0].Wall = 0;
  EndValues(Frame(Ids::Beam), {-250, 3});
  ElementFlags flags = Flags();
  std::string title;
  AxialTitleMake(flags, title);
  EXPECT_EQ(title, "軸力 ");
  for (int32_t v : flags) ASSERT_EQ(v, 0);
  double u = 0;
  AxialScaleFind(u, 1.0);
  EXPECT_EQ(u, 1.0);
}

TEST_F(ForceScales, TheLargestMagnitudeFixesTheScaleClassEightIgnored) {
  EndValues(Frame(Ids::Beam), {-250, 3, 0, 0, -250, 3, 0, 0, -250, 3});
  // An unclassified member's larger values take no part.
  EndValues(Frame(Ids::Class8), {900, 900, 900, 900, 900, 900, 900, 900, 900, 900, 900, 900});
  Frame(Ids::Class8).MiddleValue = {900, 900, 900};
  double u = 0;
  AxialScaleFind(u, 1.0);
  EXPECT_DOUBLE_EQ(u, 250);
  u = 0;
  ShearScaleFind(u, 1.0);
  EXPECT_DOUBLE_EQ(u, 250);
  double s = 0;
  MomentScaleFind(s, 1.0);
  EXPECT_DOUBLE_EQ(s, 1.0 / 250);
  // A middle moment larger than the ends counts; so does a member outside
  // the displayed range.
  Frame(Ids::Sloping).MiddleValue[1] = -400;
  model::DisplayedElementList[0] = 0;
  MomentScaleFind(s, 1.0);
  EXPECT_DOUBLE_EQ(s, 1.0 / 400);
  // Half the display scale: the value drawn one unit long halves.
  view::DisplayConditions.DisplayScaleValue = 50;
  u = 0;
  AxialScaleFind(u, 1.0);
  EXPECT_DOUBLE_EQ(u, 125);
}

// A column carries Mz = -8.75 and, about its other axis, only what the
// solver leaves of zero; the automatic scales of the chosen components.
TEST_F(ForceScales, RoundingNoiseFixesNoScaleWhereRealValuesStill) {
  struct Case {
    const char* name;
    float myEnd, myMid;  // My at both ends (opposite signs) and the middle
    float qz;            // Qz at both ends
    double s, u;         // the moment scale and the shear value one unit long
  };
  const Case cases[] = {
      {"noise only", 1.0884e-15f, -4.9304e-32f, 6.2192e-16f, 1.0, 1.0},
      // 2^-10 and 2^-12: small, and exact in single precision.
      {"a small real value", 0.0009765625f, 0, 0.000244140625f, 1024, 0.000244140625},
      {"exact zeros", 0, 0, 0, 1.0, 1.0},
  };
  MomentDiagramSettings.Drawn[1].Category[1] = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndValues(Frame(Ids::Column), {0, 0, 5, -5, c.qz, -c.qz, 0, 0, c.myEnd, -c.myEnd, -8.75f, -8.75f});
    Frame(Ids::Column).MiddleValue = {0, c.myMid, 0};
    double s = 0;
    MomentScaleFind(s, 1.0);
    EXPECT_DOUBLE_EQ(s, c.s);
    // Qz of category 2 only (its Qy of 5 is not chosen).
    ShearDiagramSettings.Drawn[0].Category[1] = 0;
    ShearDiagramSettings.Drawn[1].Category[1] = 1;
    double u = 0;
    ShearScaleFind(u, 1.0);
    EXPECT_DOUBLE_EQ(u, c.u);
  }
}

TEST_F(ForceScales, AFitReadingZeroUsesTheUnroundedFit) {
  EndValues(Frame(Ids::Beam), {-250});
  view::DisplayConditions.DisplayScaleValue = 0;
  view::FitScale = 0.0034;
  double u = 0;
  AxialScaleFind(u, 1.0);
  EXPECT_DOUBLE_EQ(u, 250 * 0.0034 / 100);
}

TEST_F(ForceScales, ElementFlagsByClassAndKind) {
  const int32_t truss = model::TrussIdBase + 1, wall = model::WallIdBase + 1;
  ElementFlags y = Flags(), z = Flags();
  std::string title;
  MomentDiagramSettings.Drawn[0].Truss = 1;
  MomentDiagramSettings.Drawn[1].Truss = 1;
  MomentTitleMake(y, z, title);
  EXPECT_EQ(title, "曲げモーメント 1y 2y 3y 4y Ty Tz Wz ");
  EXPECT_EQ(y[Ids::Beam], 1);
  EXPECT_EQ(z[Ids::Beam], 0);
  EXPECT_EQ(y[Ids::Class8], 0);
  EXPECT_EQ(y[At(truss)], 0);  // the truss tags change only the title
  EXPECT_EQ(z[At(truss)], 0);
  EXPECT_EQ(y[At(wall)], 0);
  EXPECT_EQ(z[At(wall)], 1);

  ElementFlags t = Flags();
  TorsionDiagramSettings.Drawn[0].Truss = TorsionDiagramSettings.Drawn[0].Wall = 1;
  TorsionTitleMake(t, title);
  EXPECT_EQ(title, "ねじりモーメント 1 2 3 4 T W ");
  EXPECT_EQ(t[Ids::Column], 1);
  EXPECT_EQ(t[Ids::Class8], 0);
  EXPECT_EQ(t[At(truss)], 0);
  EXPECT_EQ(t[At(wall)], 0);

  ElementFlags a = Flags();
  AxialTitleMake(a, title);
  EXPECT_EQ(title, "軸力 1 2 3 4 T W ");
  EXPECT_EQ(a[At(truss)], 1);
  EXPECT_EQ(a[At(wall)], 1);
  EXPECT_EQ(a[Ids::Class8], 0);

  y = Flags(), z = Flags();
  ShearTitleMake(y, z, title);
  EXPECT_EQ(title, "せん断力 1z 2z 3z 4z Wy ");
  EXPECT_EQ(z[Ids::Beam], 1);
  EXPECT_EQ(y[At(wall)], 1);
}

// A category the view hides is drawn in no diagram: the heading names no
// tag of it, the note of the other component leaves it out, and its values
// fix no automatic scale.
TEST_F(ForceScales, AHiddenCategoryIsLeftOutOfTheTagsTheNoteAndTheScale) {
  // The column (category 1) bends about z only, far more than the beam
  // (category 2) bends about y.
  EndValues(Frame(Ids::Column), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -900, 900});
  EndValues(Frame(Ids::Beam), {0, 0, 0, 0, 0, 0, 0, 0, -40, 40, 0, 0});
  view::DisplayItems.MemberCategoryName[0] = "柱";
  for (const int16_t shown : {1, 0}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    view::DisplayItems.ShowMemberCategory1 = shown;
    ElementFlags y = Flags(), z = Flags();
    std::string title;
    MomentTitleMake(y, z, title);
    EXPECT_EQ(title, shown ? "曲げモーメント 1y 2y 3y 4y Wz " : "曲げモーメント 2y 3y 4y Wz ");
    EXPECT_EQ(y[Ids::Column], shown);
    const std::string note = MomentAxisNote(1.0, 0);
    EXPECT_EQ(note.find("柱") != std::string::npos, shown == 1) << note;
    // My is drawn: the beam's 40 fixes the scale either way.
    double s = 0;
    MomentScaleFind(s, 1.0);
    EXPECT_DOUBLE_EQ(s, 1.0 / 40);
  }
  // Mz drawn as well: a hidden column's 900 fixes no scale.
  MomentDiagramSettings.Drawn[1].Category[0] = MomentDiagramSettings.Drawn[1].Category[1] = 1;
  for (const int16_t shown : {1, 0}) {
    SCOPED_TRACE(shown ? "Mz, shown" : "Mz, hidden");
    view::DisplayItems.ShowMemberCategory1 = shown;
    double s = 0;
    MomentScaleFind(s, 1.0);
    EXPECT_DOUBLE_EQ(s, shown ? 1.0 / 900 : 1.0 / 40);
  }
  view::DisplayItems.ShowMemberCategory1 = 1;
}

TEST(DiagramKindLabel, FirstKindOrTheOverlaidLetters) {
  struct { int16_t overlay; std::vector<int> kinds; const char* text; } cases[] = {
      {0, {4, 6}, "軸力"},  {1, {4, 6}, "応力図AR"}, {1, {1, 5}, "応力図MD"},
      {0, {}, "応力図"},    {0, {2}, "ねじりﾓｰﾒﾝﾄ"}, {1, {}, "応力図"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    view::DiagramFlags.fill(0);
    for (int k : c.kinds) view::DiagramFlags[static_cast<std::size_t>(k)] = 1;
    view::DisplayConditions.DiagramOverlay = c.overlay;
    EXPECT_EQ(DiagramKindLabelText(), c.text);
  }
  view::DiagramFlags.fill(0);
  view::DisplayConditions.DiagramOverlay = 0;
}

}  // namespace
}  // namespace zelk::diagrams::test

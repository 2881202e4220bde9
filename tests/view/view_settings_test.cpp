// Start values of the view settings and the conversions of their keys in
// the settings file.
#include <gtest/gtest.h>

#include <string>

#include "diagrams/DiagramSettings.h"
#include "model/PrintSettings.h"
#include "view/draw/ViewSettings.h"

namespace zelk::view {
namespace {

// Checks the start values that DisplayDefaultsSet writes into the global view, print and diagram
// settings, and the text conversions behind the settings file. The fixture brings the globals to
// their start state; the first test then overwrites some of them, runs the step again and
// separates the fields it sets from those it leaves alone. The conversion test needs no fixture,
// because its inputs are passed as arguments.
class ViewSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared first because DisplayDefaultsSet does not write the whole table: a Red of 99 set for
    // TrussMembers survives it.
    ItemStyleTable = {};
    DisplayDefaultsSet();
  }
  void TearDown() override { ItemStyleTable = {}; }
};

TEST_F(ViewSettingsTest, DefaultsOfEveryRecord) {
  // Fields the step leaves alone keep what they hold.
  DisplayConditions.MouseRotationFactor = 2.5f;
  DisplayConditions.SortSetting = 7;
  DisplayItems.ShowMemberNumbers = 1;
  DisplayItems.DiagramKindM = 1;
  MemberLoadDisplay.MemberLoadHatchScreen = 1;
  ItemStyleTable[StyleItem::TrussMembers].Red = 99;
  NodeLoadDisplay.NodeLoadSideBySide = 1;
  // Unlike the values above, these two belong to the step: the projection goes from 1 back to 0
  // and ViewAngleX from 0 to 35.
  DisplayConditions.DisplayProjection = 1;
  ViewAngleX = 0;
  DisplayDefaultsSet();

  const auto& c = DisplayConditions;
  EXPECT_EQ(c.DisplayProjection, 0);
  // This name has no space after ＭＳ, while DisplayFontNameRead returns one with a space, so the
  // two do not compare equal.
  EXPECT_EQ(c.DisplayFontName, "ＭＳゴシック");
  EXPECT_EQ(c.DisplayFontSize, 9);
  EXPECT_EQ(c.ValueIntegerDigits, 4);
  EXPECT_EQ(c.ValueFractionDigits, 2);
  EXPECT_EQ(c.BackupIntervalShown, 3);
  EXPECT_EQ(c.DistLoadMarkScale, 0.5f);
  EXPECT_EQ(c.DisplayScaleValue, 100.0);
  EXPECT_EQ(c.MouseRotationFactor, 2.5f);
  EXPECT_EQ(c.SortSetting, 7);
  EXPECT_EQ(DisplayItems.ShowMemberNumbers, 1);
  EXPECT_EQ(DisplayItems.DiagramKindM, 1);
  EXPECT_EQ(DisplayItems.ShowNodePositions, 1);
  EXPECT_EQ(DisplayItems.ShowNoStiffnessMembers, 1);
  EXPECT_EQ(DisplayItems.MemberCategoryName[3], "その他");
  EXPECT_EQ(MemberLoadDisplay.MemberLoadHatchScreen, 1);
  EXPECT_EQ(ItemStyleTable[StyleItem::TrussMembers].Red, 99);
  EXPECT_EQ(NodeLoadDisplay.NodeLoadSideBySide, 1);
  EXPECT_EQ(NodeLoadDisplay.NodeLoadShowZ, 1);
  EXPECT_EQ(NodeLoadDisplay.NodeLoadShowMX, 0);
  EXPECT_EQ(ViewAngleX, 35);
  EXPECT_EQ(ViewAngleZ, -35);
  EXPECT_EQ(PerspectiveDepth, 100);
  EXPECT_EQ(RenderSettings.RenderColour, 0xCFCFCF);
  EXPECT_EQ(RenderSettings.RenderColourScheme, 3);
  EXPECT_EQ(RenderSettings.RenderMinStripeDiameter, 1000);
  EXPECT_EQ(PlaneLoadDisplay.PlaneLoadColour, 0xAFAFAF);

  const auto& p = output::PrintSettings;
  EXPECT_EQ(p.PrintLineWidthModel, "自動");
  EXPECT_EQ(p.PrintMarginLeft, 15);
  EXPECT_EQ(p.PrintZoneMarginBottom, 20);
  EXPECT_EQ(p.PrintZonesDown, 1);
  EXPECT_EQ(diagrams::MomentDiagramSettings.Drawn[1].Wall, 1);
  EXPECT_EQ(diagrams::MomentDiagramSettings.DiagramScale, 20.0);
  EXPECT_EQ(diagrams::ShearDiagramSettings.Drawn[0].Wall, 1);
  EXPECT_EQ(diagrams::AxialDiagramSettings.Drawn[0].Truss, 1);
  EXPECT_EQ(diagrams::DisplacementDiagramSettings.DisplacementIntegerDigits, 3);
  EXPECT_EQ(diagrams::ReactionDiagramSettings.ReactionMarkScale, 0.5);
  // A blank unit label is twelve spaces, not an empty string.
  EXPECT_EQ(diagrams::ReactionDiagramSettings.ReactionUnitLabel, std::string(12, ' '));
}

TEST(ViewSettingsKeys, Conversions) {
  // A leading blank is ignored and 1 gives Mincho; the other texts here, empty and non-numeric
  // ones included, fall back to Gothic.
  struct { const char* text; const char* name; } fonts[] = {
      {"1", "ＭＳ 明朝"}, {" 1", "ＭＳ 明朝"}, {"0", "ＭＳ ゴシック"}, {"2", "ＭＳ ゴシック"},
      {"", "ＭＳ ゴシック"}, {"abc", "ＭＳ ゴシック"}};
  for (auto& f : fonts) EXPECT_EQ(DisplayFontNameRead(f.text), f.name) << f.text;
  // Only Mincho survives the file; any other face comes back as Gothic.
  EXPECT_EQ(DisplayFontNameKey("ＭＳ 明朝"), "1");
  // Outer blanks are trimmed, but the inner one counts: the same name without it yields 0.
  EXPECT_EQ(DisplayFontNameKey(" ＭＳ 明朝 "), "1");
  EXPECT_EQ(DisplayFontNameKey("ＭＳ明朝"), "0");
  EXPECT_EQ(DisplayFontNameKey("IPAGothic"), "0");
  EXPECT_EQ(MouseRotationFactorKey(1), "1.0");
  // 2.25 is exact in binary, so this is a true tie and must round up; rounding half to even would
  // give 2.2.
  EXPECT_EQ(MouseRotationFactorKey(2.25f), "2.3");
  // The key is the field name followed directly by the item's number, without separator or
  // padding.
  EXPECT_EQ(ItemKey("RColor", StyleItem::NodeNumbers), "RColor30");
  EXPECT_EQ(ItemKey("FontSize", StyleItem::TrussMembers), "FontSize5");
  EXPECT_EQ(KeptItemCodes.size(), 18u);
}

}  // namespace
}  // namespace zelk::view

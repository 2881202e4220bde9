// Start values of the view settings and their [Status] / [Font] keys in the
// settings file, read and written back.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "diagrams/DiagramSettings.h"
#include "output/PrintSettings.h"
#include "platform/draw/RecordingTarget.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewSettings.h"

namespace zelk::view {
namespace {

using Keys = std::map<std::string, std::string>;

SettingsGet From(const Keys& keys) {
  return [&keys](std::string_view section, std::string_view key, std::string_view def) {
    auto it = keys.find(std::string(section) + "/" + std::string(key));
    return it == keys.end() ? std::string(def) : it->second;
  };
}

SettingsPut Into(Keys& keys) {
  return [&keys](std::string_view section, std::string_view key, std::string_view text) {
    keys[std::string(section) + "/" + std::string(key)] = std::string(text);
  };
}

class ViewSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ItemStyleTable = {};
    DisplayDefaultsSet();
  }
  void TearDown() override {
    ItemStyleTable = {};
    Canvas = nullptr;
  }
};

TEST_F(ViewSettingsTest, DefaultsOfEveryRecord) {
  // Fields the step leaves alone keep what they hold.
  DisplayConditions.MouseRotationFactor = 2.5f;
  DisplayConditions.SortSetting = 7;
  DisplayItems.ShowMemberNumbers = 1;
  DisplayItems.DiagramKindM = 1;
  MemberLoadDisplay.MemberLoadHatchScreen = 1;
  ItemStyleTable[5].Red = 99;
  NodeLoadDisplay.NodeLoadSideBySide = 1;
  DisplayConditions.DisplayProjection = 1;
  ViewAngleX = 0;
  DisplayDefaultsSet();

  const auto& c = DisplayConditions;
  EXPECT_EQ(c.DisplayProjection, 0);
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
  EXPECT_EQ(ItemStyleTable[5].Red, 99);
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
  EXPECT_EQ(diagrams::MomentDiagramSettings.MomentMzWall, 1);
  EXPECT_EQ(diagrams::MomentDiagramSettings.MomentDiagramScale, 20.0);
  EXPECT_EQ(diagrams::ShearDiagramSettings.ShearQyWall, 1);
  EXPECT_EQ(diagrams::AxialDiagramSettings.AxialTruss, 1);
  EXPECT_EQ(diagrams::DisplacementDiagramSettings.DisplacementIntegerDigits, 3);
  EXPECT_EQ(diagrams::ReactionDiagramSettings.ReactionMarkScale, 0.5);
  EXPECT_EQ(diagrams::ReactionDiagramSettings.ReactionUnitLabel, std::string(12, ' '));
}

TEST_F(ViewSettingsTest, NoSettingsFileGivesTheFileDefaults) {
  draw::RecordingTarget canvas;
  Canvas = &canvas;
  Keys none;
  ViewSettingsRead(From(none));
  const auto& c = DisplayConditions;
  EXPECT_EQ(c.DisplayFontName, "ＭＳ ゴシック");
  EXPECT_EQ(c.DisplayFontSize, 9);
  EXPECT_EQ(c.ValueIntegerDigits, 4);
  EXPECT_EQ(c.ValueFractionDigits, 1);
  EXPECT_EQ(c.SupportMarkScale, 1);
  EXPECT_EQ(c.LoadMarkScale, 1);
  EXPECT_EQ(c.DistLoadMarkScale, 1);
  EXPECT_EQ(c.MouseRotationFactor, 1.0f);
  EXPECT_EQ(c.SortSetting, 1);
  EXPECT_EQ(c.DisplayBackground, 0);
  EXPECT_EQ(c.MemberColourMode, 0);
  EXPECT_EQ(MemberLoadDisplay.MemberLoadHatchPrinter, 1);
  EXPECT_EQ(DisplayItems.MemberCategoryName[0], "水平");
  EXPECT_EQ(DisplayItems.MemberCategoryName[2], "斜め");
  for (int code : KeptItemCodes) {
    const ItemStyle& s = ItemStyleTable[static_cast<std::size_t>(code)];
    EXPECT_EQ(s.Red + s.Green + s.Blue, 0) << code;
    EXPECT_EQ(s.FontName, "") << code;
    EXPECT_EQ(s.FontSize, 9) << code;
  }
  EXPECT_EQ(ItemStyleTable[20].FontName, "ＭＳゴシック");
  EXPECT_EQ(ItemStyleTable[20].FontSize, 9);
  EXPECT_EQ(canvas.BackColor(), draw::RGB(255, 255, 255));
  EXPECT_EQ(canvas.FontName(), "ＭＳ ゴシック");
}

TEST_F(ViewSettingsTest, KeyConversionsOnReading) {
  Keys keys = {{"Status/FontSize", "0"},         {"Status/FontName", "2"},
               {"Status/txtMouseKaitenBairitu", "-2"}, {"Status/IntegerSize", "0"},
               {"Status/FloatSize", "0"},        {"Status/Display", "1"},
               {"Status/Rotation", "1"},         {"Status/BackGround", "1"},
               {"Status/MemberColorSet", "2.5"}, {"Status/strNANAME", " 斜材 "},
               {"Font/RColor30", "200"},         {"Font/FontName30", "ＭＳ 明朝"},
               {"Font/FontSize30", "10.5"}};
  draw::RecordingTarget canvas;
  Canvas = &canvas;
  DisplayConditions.DisplayRangeOption = 2;
  ViewSettingsRead(From(keys));
  const auto& c = DisplayConditions;
  EXPECT_EQ(c.DisplayFontSize, 9);
  EXPECT_EQ(c.DisplayFontName, "ＭＳ ゴシック");
  EXPECT_EQ(c.MouseRotationFactor, 1.0f);
  EXPECT_EQ(c.ValueIntegerDigits, 4);
  EXPECT_EQ(c.ValueFractionDigits, 0);
  EXPECT_EQ(c.MemberColourMode, 2);  // halves to even
  EXPECT_EQ(PerspectiveFlag, 1);
  EXPECT_EQ(MemberLabelAlongMember, 1);
  EXPECT_EQ(c.DisplayRangeOption, 0);
  EXPECT_EQ(canvas.BackColor(), draw::RGB(0, 0, 0));
  EXPECT_EQ(DisplayItems.MemberCategoryName[2], "斜材");
  EXPECT_EQ(ItemStyleTable[30].Red, 200);
  EXPECT_EQ(ItemStyleTable[30].FontName, "ＭＳ 明朝");
  EXPECT_EQ(ItemStyleTable[30].FontSize, 10.5f);
  // Codes the [Font] section does not cover take the status size before its
  // correction: 0 until the item dialog is opened.
  EXPECT_EQ(ItemStyleTable[20].FontSize, 0);
  EXPECT_EQ(ItemStyleTable[20].FontName, "ＭＳ明朝");

  keys = {{"Status/FontName", "1"}};
  ViewSettingsRead(From(keys));
  EXPECT_EQ(DisplayConditions.DisplayFontName, "ＭＳ 明朝");
}

TEST_F(ViewSettingsTest, WritingUsesTheKeyPatterns) {
  DisplayConditions.DisplayFontName = "IPAGothic";  // a face other than Mincho writes 0
  DisplayConditions.DisplayFontSize = 10.5f;
  DisplayConditions.MemberColourMode = 5;
  DisplayConditions.MouseRotationFactor = 1;
  DisplayConditions.SupportMarkScale = 1.5f;
  DisplayConditions.DisplayBackground = 1;
  PerspectiveFlag = 3;
  ItemStyleTable[30] = ItemStyle{1, 2, 3, " ＭＳ 明朝 ", 10.5f};
  Keys keys;
  ViewSettingsWrite(Into(keys));
  EXPECT_EQ(keys["Status/FontName"], "0");
  EXPECT_EQ(keys["Status/FontSize"], "10.50");
  EXPECT_EQ(keys["Status/MemberColorSet"], "0");
  EXPECT_EQ(keys["Status/txtMouseKaitenBairitu"], "1.0");
  EXPECT_EQ(keys["Status/SupMark"], "1.50");
  EXPECT_EQ(keys["Status/DistLoadMark1"], "0.50");
  EXPECT_EQ(keys["Status/Display"], "1");
  EXPECT_EQ(keys["Status/BackGround"], "1");
  EXPECT_EQ(keys["Status/IntegerSize"], "4");
  EXPECT_EQ(keys["Status/strSONOTA"], "その他");
  EXPECT_EQ(keys["Font/RColor30"], "1");
  EXPECT_EQ(keys["Font/FontName30"], "ＭＳ 明朝");
  EXPECT_EQ(keys["Font/FontSize30"], "10.5");
  EXPECT_EQ(keys.count("Font/RColor7"), 0u);
  EXPECT_EQ(keys.count("Font/RColor46"), 1u);

  // What is written reads back the same.
  DisplayConditions.DisplayFontName = "ＭＳ 明朝";
  DisplayConditions.MemberColourMode = 3;
  ViewSettingsWrite(Into(keys));
  const DisplayConditionsRecord before = DisplayConditions;
  DisplayDefaultsSet();
  ViewSettingsRead(From(keys));
  EXPECT_EQ(DisplayConditions.DisplayFontName, before.DisplayFontName);
  EXPECT_EQ(DisplayConditions.DisplayFontSize, before.DisplayFontSize);
  EXPECT_EQ(DisplayConditions.MemberColourMode, 3);
  EXPECT_EQ(DisplayConditions.SupportMarkScale, before.SupportMarkScale);
  EXPECT_EQ(ItemStyleTable[30].FontSize, 10.5f);
}

}  // namespace
}  // namespace zelk::view

// Printed labels by position code: where each of the fourteen codes puts the
// text's top-left corner, the field width of padded and trimmed values, and
// the trimmed text of an unknown code.
#include <gtest/gtest.h>

#include <string>

#include "platform/draw/RecordingTarget.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/TextLabels.h"

namespace zelk::view {
namespace {

using draw::Point;

class TextLabels : public ::testing::Test {
 protected:
  draw::RecordingTarget paper{4000, 5600, 2.4, 2.4};

  void SetUp() override {
    // One target unit a pixel, y down; ten units per projected unit; the
    // point (10, 20) lands on (200, 4700).
    paper.Scale(0, 0, 4000, 5600);
    PrintOriginX = PrintOriginY = 0;
    PrintScaleFactor = 10;
    PrintZoneOriginX = PrintZoneOriginY = 100;
    PrintPaperHeight = 5000;
    PrintFontWidth = 10;
    PrintFontHeight = 20;
    DisplayConditions.ValueIntegerDigits = 4;
    DisplayConditions.ValueFractionDigits = 2;
    ValueFormatBuild();  // "###0.00", 7 wide
  }
  Point Anchor() const {
    auto texts = paper.Texts();
    return texts.empty() ? Point{-1, -1} : texts.back().points.at(0);
  }
};

TEST_F(TextLabels, EachCodeMovesTheTextByItsOffset) {
  // Field of 7 characters: "wide" codes end the field half a character left
  // of the point (x 200 - 75), the others start half a character right of
  // it (205); each line is 20 pixels, a positive line offset lifting the text.
  struct { int code; Point at; } cases[] = {
      {0, {200, 4700}},  {1, {205, 4720}},  {2, {125, 4720}},  {3, {125, 4700}},
      {4, {205, 4700}},  {5, {205, 4740}},  {6, {125, 4740}},  {7, {125, 4680}},
      {8, {205, 4680}},  {9, {205, 4760}},  {10, {125, 4760}}, {11, {205, 4780}},
      {12, {205, 4800}}, {13, {205, 4820}},
  };
  const Device dev = PrinterDeviceSet(paper);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    std::string text = "  12.50";
    TextLabelDraw(dev, c.code, 10, 20, text, 1);
    EXPECT_EQ(Anchor(), c.at);
    EXPECT_EQ(paper.Texts().back().text, "  12.50");
    EXPECT_EQ(text, "  12.50");
  }
}

TEST_F(TextLabels, AnUnknownCodeWritesTheTrimmedTextAtThePoint) {
  const Device dev = PrinterDeviceSet(paper);
  std::string text = "   42.00 ";
  TextLabelDraw(dev, 20, 10, 20, text, 1);
  EXPECT_EQ(text, "42.00");
  EXPECT_EQ(paper.Texts().back().text, "42.00");
  EXPECT_EQ(Anchor(), (Point{200, 4700}));
}

TEST_F(TextLabels, ValuesArePaddedOrTrimmedAndTheFieldFollows) {
  // A diagram's value label: the value in the value format, padded or
  // trimmed as the field is fixed or not, written at its code.
  const Device dev = PrinterDeviceSet(paper);
  const auto value = [&](int32_t code, double v, int32_t fixedWidth) {
    std::string text(ValueTextOf(v).Shown(fixedWidth));
    TextLabelDraw(dev, code, 10, 20, text, fixedWidth);
  };
  value(2, 12.5, 1);
  EXPECT_EQ(paper.Texts().back().text, "  12.50");
  EXPECT_EQ(Anchor(), (Point{125, 4720}));
  // Trimmed: the field is the five characters of "12.50".
  value(2, 12.5, 0);
  EXPECT_EQ(paper.Texts().back().text, "12.50");
  EXPECT_EQ(Anchor(), (Point{145, 4720}));
  value(1, -3, 0);
  EXPECT_EQ(paper.Texts().back().text, "-3.00");
  EXPECT_EQ(Anchor(), (Point{205, 4720}));
}

}  // namespace
}  // namespace zelk::view

// Values beside an element: the direction classes, the text angles, where
// each label stands on the screen and on paper, the line stacking, and the
// label font handed back to the caller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagrams/draw/ValueLabels.h"
#include "platform/draw/RecordingTarget.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/TextLabels.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::diagrams {
namespace {

using draw::Point;

class ValueLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    view::DisplayDefaultsSet();
    canvas.Scale(0, 800, 1000, 0);  // one unit a pixel, y up
    view::Canvas = &canvas;
    view::ViewItem = view::ItemModel;
    view::DrawFontCreated = 0;
    view::DrawFontHeight = -12;
    view::DrawFontWidth = 6;
    view::DisplayConditions.ValueIntegerDigits = 4;
    view::DisplayConditions.ValueFractionDigits = 2;
    view::ValueFormatBuild();  // "###0.00", 7 wide
    view::MemberLabelAlongMember = 0;
  }
  void TearDown() override {
    view::Canvas = nullptr;
    view::MemberLabelAlongMember = 0;
  }
  // Labels of an element from projected (xi, yi) to (xj, yj), anchored on
  // the screen at (100, 300) and (100, 200).
  std::vector<draw::DrawCall> Place(double xi, double yi, double xj, double yj, int32_t direction, int32_t N = 1,
                                    int32_t which = 0, int32_t fixedWidth = 0) {
    canvas.ClearLog();
    view::MemberLabelAlongMember = direction;
    DiagramValueLabelsPlace(view::ScreenDeviceSet(canvas), 100, 300, 100, 200, 12.5, 3, xi, yi, xj, yj, which,
                            fixedWidth, N, 0);
    return canvas.Texts();
  }
  draw::RecordingTarget canvas{1000, 800};
};

TEST_F(ValueLabels, DirectionClassesWithTheirTolerances) {
  struct { double xi, yi, xj, yj; LabelDirection cls; } cases[] = {
      {0, 10, 0, 0, LabelDirection::Down},       {0, 0, 0.00005, 10, LabelDirection::Up},
      {3, 0, 0, 0.0005, LabelDirection::Left},   {0, 0, 3, 0.0005, LabelDirection::Right},
      {5, 0, 0, 5, LabelDirection::UpLeft},      {0, 0, 5, 5, LabelDirection::UpRight},
      {0, 5, 5, 0, LabelDirection::DownRight},   {5, 5, 0, 0, LabelDirection::DownLeft},
      {1, 1, 1, 1, LabelDirection::None},       {1, 1, 1.00005, 1 + 1e-12, LabelDirection::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.xi << "," << c.yi << " -> " << c.xj << "," << c.yj);
    EXPECT_EQ(LabelDirectionOf(c.xi, c.yi, c.xj, c.yj), c.cls);
  }
}

TEST_F(ValueLabels, TextAnglesByClassAndDirection) {
  struct { double xi, yi, xj, yj; int32_t direction, escapement; } cases[] = {
      {0, 10, 0, 0, 0, 0},     {0, 10, 0, 0, 1, -900}, {0, 10, 0, 0, 2, 1800},
      {0, 0, 10, 10, 1, 450},  {0, 0, 10, 10, 2, -450}, {10, 10, 0, 0, 1, 2250},
      {10, 10, 0, 0, 2, 1350}, {10, 0, 0, 10, 1, 1350}, {0, 10, 10, 0, 2, -1350},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.xi << "," << c.yi << " dir " << c.direction);
    EXPECT_EQ(LabelEscapement(c.xi, c.yi, c.xj, c.yj, c.direction), c.escapement);
    const auto texts = Place(c.xi, c.yi, c.xj, c.yj, c.direction);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font.escapement, c.escapement);
  }
}

TEST_F(ValueLabels, DownwardElementOnTheScreen) {
  // Label 1 ends one unit left of and below its anchor (mode 2); label 2
  // starts at its anchor, a line and two units above it (h = 12).
  const auto texts = Place(0, 10, 0, 0, 0);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "12.50");
  EXPECT_EQ(texts[0].points[0], (Point{100 - 1 - 5 * 6, 800 - 299}));
  EXPECT_EQ(texts[1].text, "3.00");
  EXPECT_EQ(texts[1].points[0], (Point{100, 800 - 214}));
}

TEST_F(ValueLabels, TheSecondLineStandsOneLineFurther) {
  struct { double xi, yi, xj, yj; } elements[] = {
      {0, 10, 0, 0}, {0, 0, 0, 10}, {3, 0, 0, 0}, {0, 0, 3, 0}, {5, 0, 0, 5}, {0, 0, 5, 5}, {0, 5, 5, 0}, {5, 5, 0, 0}};
  for (const auto& e : elements) {
    SCOPED_TRACE(::testing::Message() << e.xi << "," << e.yi << " -> " << e.xj << "," << e.yj);
    const auto first = Place(e.xi, e.yi, e.xj, e.yj, 0, 1), second = Place(e.xi, e.yi, e.xj, e.yj, 0, 2);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(second[k].points[0].x, first[k].points[0].x);
      EXPECT_EQ(std::abs(second[k].points[0].y - first[k].points[0].y), 12);
    }
  }
}

TEST_F(ValueLabels, TheSecondLabelsWidthIsItsTrimmedText) {
  // Down, along the element: label 2 rises by (W + 1) character widths.
  canvas.ClearLog();
  view::MemberLabelAlongMember = 1;
  DiagramValueLabelsPlace(view::ScreenDeviceSet(canvas), 100, 300, 100, 200, 3, 12.5, 0, 10, 0, 0, 2, 0, 1, 0);
  auto texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "12.50");
  EXPECT_EQ(texts[0].points[0], (Point{100 + 2 + 12, 800 - (200 + 2 + 6 * 6)}));
  // Padded, the field is the pattern's 7.
  canvas.ClearLog();
  DiagramValueLabelsPlace(view::ScreenDeviceSet(canvas), 100, 300, 100, 200, 3, 12.5, 0, 10, 0, 0, 2, 1, 1, 0);
  EXPECT_EQ(canvas.Texts().at(0).text, "  12.50");
  EXPECT_EQ(canvas.Texts().at(0).points[0], (Point{114, 800 - (200 + 2 + 8 * 6)}));
}

TEST_F(ValueLabels, WhichLabelsAndTheFontLifetime) {
  EXPECT_EQ(Place(0, 10, 0, 0, 0, 1, 1).size(), 1u);
  EXPECT_EQ(Place(0, 10, 0, 0, 0, 1, 2).size(), 1u);
  EXPECT_TRUE(Place(0, 10, 0, 0, 0, 1, 3).empty());
  // Nothing written, yet a font was selected and released.
  int created = 0, deleted = 0;
  for (const auto& e : canvas.FontEvents()) {
    created += e.what == "CreateFont";
    deleted += e.what == "DeleteObject";
  }
  EXPECT_EQ(created, 1);
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(canvas.AllFontsReleased());
}

TEST_F(ValueLabels, TheCallersLabelFontIsSelectedAgain) {
  const view::Device dev = view::ScreenDeviceSet(canvas);
  view::DrawFontSelect(dev, 0);
  const draw::Handle callers = view::DrawFontHandle;
  view::MemberLabelAlongMember = 1;
  DiagramValueLabelsPlace(dev, 100, 300, 100, 200, 1, 2, 0, 0, 5, 5, 0, 0, 1, 0);
  EXPECT_EQ(canvas.SelectedFont(), callers);
  EXPECT_EQ(view::DrawFontCreated, 1);
  EXPECT_EQ(view::DrawFontHandle, callers);
  view::DrawFontRestore();
  EXPECT_TRUE(canvas.AllFontsReleased());
}

TEST_F(ValueLabels, CoincidentPointsLabelAtTheirAnchorsUnturned) {
  for (int32_t direction : {0, 1, 2}) {
    SCOPED_TRACE(direction);
    const auto texts = Place(4, 4, 4, 4, direction);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].points[0], (Point{100, 500}));
    EXPECT_EQ(texts[1].points[0], (Point{100, 600}));
    EXPECT_EQ(texts[0].font.escapement, 0);
  }
}

TEST_F(ValueLabels, OnPaperDirectionZeroUsesThePositionCodes) {
  draw::RecordingTarget paper{4000, 5600, 2.4, 2.4}, expected{4000, 5600, 2.4, 2.4};
  for (auto* t : {&paper, &expected}) t->Scale(0, 0, 4000, 5600);
  view::PrintOriginX = view::PrintOriginY = 0;
  view::PrintScaleFactor = 10;
  view::PrintZoneOriginX = view::PrintZoneOriginY = 100;
  view::PrintPaperHeight = 5000;
  view::PrintFontWidth = 10;
  view::PrintFontHeight = 20;
  struct { double xi, yi, xj, yj; int code1, code2; double lines1, lines2; } cases[] = {
      {0, 10, 0, 0, 3, 1, 1, -1},  {0, 0, 0, 10, 1, 3, -1, 1},  {3, 0, 0, 0, 2, 4, -1, 1},
      {0, 0, 3, 0, 4, 2, 1, -1},   {5, 0, 0, 5, 6, 8, -1, 1},   {0, 0, 5, 5, 8, 6, 1, -1},
      {0, 5, 5, 0, 8, 6, 1, -1},   {5, 5, 0, 0, 6, 8, -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.xi << "," << c.yi << " -> " << c.xj << "," << c.yj);
    paper.ClearLog();
    expected.ClearLog();
    const view::Device dev = view::PrinterDeviceSet(paper), ref = view::PrinterDeviceSet(expected);
    DiagramValueLabelsPlace(dev, 0, 0, 0, 0, 12.5, 3, c.xi, c.yi, c.xj, c.yj, 0, 0, 2, 0);
    // One line of 20 pixels is 2 projected units at 10 pixels a unit.
    const double h = 20.0 / (10 * dev.pixelsPerUnitY);
    // A text that starts after its end (not one that ends before it) stands
    // a whole character clear of it.
    const auto label = [&](int32_t code, double x, double y, double value) {
      std::string text(view::ValueTextOf(value).Trimmed());
      const bool startsAfter = code == 1 || code == 4 || code == 8;
      view::TextLabelDraw(ref, code, x, y, text, 0, startsAfter ? 0.5 : 0.0);
    };
    label(c.code1, c.xi, c.yi + c.lines1 * h, 12.5);
    label(c.code2, c.xj, c.yj + c.lines2 * h, 3);
    ASSERT_EQ(paper.Texts().size(), 2u);
    EXPECT_EQ(paper.Texts()[0].points[0], expected.Texts()[0].points[0]);
    EXPECT_EQ(paper.Texts()[1].points[0], expected.Texts()[1].points[0]);
  }
}

// A printed beam meeting a column: the value at each end stands a whole
// character clear of the joint, so the sign of a negative value is not
// drawn against the column's line (where "-5.80" read as a tick mark and
// 5.80). Both directions of the beam, both ends.
TEST_F(ValueLabels, OnPaperANegativeValueStandsClearOfTheJoint) {
  draw::RecordingTarget paper{4000, 5600, 2.4, 2.4};
  paper.Scale(0, 0, 4000, 5600);
  view::PrintOriginX = view::PrintOriginY = 0;
  view::PrintScaleFactor = 10;
  view::PrintZoneOriginX = view::PrintZoneOriginY = 100;
  view::PrintPaperHeight = 5000;
  view::PrintFontWidth = 10;
  view::PrintFontHeight = 20;
  const view::Device dev = view::PrinterDeviceSet(paper);
  const double W = view::PrintFontWidth;
  struct { double xi, xj; } beams[] = {{0, 30}, {30, 0}};
  for (const auto& b : beams) {
    SCOPED_TRACE(::testing::Message() << "beam " << b.xi << " -> " << b.xj);
    paper.ClearLog();
    DiagramValueLabelsPlace(dev, 0, 0, 0, 0, -5.8, -5.8, b.xi, 0, b.xj, 0, 0, 0, 1, 0);
    const auto texts = paper.Texts();
    ASSERT_EQ(texts.size(), 2u);
    const double left = std::min(b.xi, b.xj), right = std::max(b.xi, b.xj);
    const double leftJoint = dev.ToDevice(dev.MapX(left), dev.MapY(0)).x;
    const double rightJoint = dev.ToDevice(dev.MapX(right), dev.MapY(0)).x;
    for (const auto& t : texts) {
      EXPECT_EQ(t.text, "-5.80");
      const double start = t.points[0].x, end = start + 5 * W;
      // Beside the left joint the text starts a character after it; beside
      // the right one it ends before it.
      if (start < (leftJoint + rightJoint) / 2)
        EXPECT_GE(start - leftJoint, W - 1) << start;
      else
        EXPECT_LE(end, rightJoint) << start;
    }
  }
}

}  // namespace
}  // namespace zelk::diagrams

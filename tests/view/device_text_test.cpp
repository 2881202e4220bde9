// The drawing device of the view: label font sizes, the drawn-number format,
// text anchoring on screen and printer, node labels and nested label fonts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ValueTexts.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {
namespace {

using draw::Point;
using draw::RecordingTarget;

// Canvas metrics that do not scale in proportion: one pixel of leading.
draw::TextExtent LeadingMetrics(const draw::FontSpec& f, std::string_view text) {
  draw::TextExtent e = draw::CellMetrics(f, text);
  e.height = std::abs(f.height) + 1;
  return e;
}

// The label font of an outer drawing, put back after an inner label's own.
struct LabelFontState {
  draw::Handle handle, old;
  int32_t created;
  bool kept;
  void PutBack() const {
    DrawFontHandle = handle;
    DrawOldFontHandle = old;
    DrawFontCreated = created;
    DrawFontKept = kept;
  }
};

class DeviceText : public ::testing::Test {
 protected:
  RecordingTarget canvas{1000, 800};
  RecordingTarget printer{4000, 5600, 2.4, 2.4};

  void SetUp() override {
    DisplayDefaultsSet();
    Canvas = &canvas;
    Printer = &printer;
    canvas.Scale(0, 1600, 2000, 0);  // 2 units a pixel, y up
    printer.SetScaleMode(draw::ScaleCentimetres);
    ViewMode = ViewModeModel;
    ViewItem = ItemModel;
    DrawFontCreated = 0;
  }
  void TearDown() override {
    Canvas = nullptr;
    Printer = nullptr;
    ViewMode = ViewModeModel;
  }
};

TEST_F(DeviceText, ValueFormatFromTheDigits) {
  struct { int16_t i, f; const char* pattern; int width; } cases[] = {
      {4, 2, "###0.00", 7}, {1, 0, "0", 1}, {0, 2, "0.00", 3}, {4, 0, "###0", 4}, {1, 3, "0.000", 5}};
  for (auto& c : cases) {
    DisplayConditions.ValueIntegerDigits = c.i;
    DisplayConditions.ValueFractionDigits = c.f;
    ValueFormatBuild();
    EXPECT_EQ(ValueFormat, c.pattern);
    EXPECT_EQ(ValueFormatWidth, c.width);
    EXPECT_EQ(ValueFormatIntegerDigits, c.i);
  }
}

TEST_F(DeviceText, ValueDigitsSwitchAndBack) {
  DisplayConditions.ValueIntegerDigits = 4;
  DisplayConditions.ValueFractionDigits = 2;
  int32_t savedI = -1, savedF = -1, given = -1;
  ValueDigitsSwitch(savedI, savedF, given, 0, -1, 1);
  EXPECT_EQ(DisplayConditions.ValueIntegerDigits, 16);
  EXPECT_EQ(DisplayConditions.ValueFractionDigits, 0);
  EXPECT_EQ(given, 0);
  EXPECT_EQ(ValueFormat, "###############0");
  ValueDigitsSwitch(savedI, savedF, given, 0, 0, 0);
  EXPECT_EQ(DisplayConditions.ValueIntegerDigits, 4);
  EXPECT_EQ(DisplayConditions.ValueFractionDigits, 2);
  EXPECT_EQ(ValueFormat, "###0.00");
  ValueDigitsSwitch(savedI, savedF, given, 3, 1, 1);
  EXPECT_EQ(given, 1);
  EXPECT_EQ(ValueFormat, "##0.0");
  // Any other mode only rebuilds the format.
  DisplayConditions.ValueIntegerDigits = 2;
  ValueDigitsSwitch(savedI, savedF, given, 7, 7, 2);
  EXPECT_EQ(ValueFormat, "#0.0");
  EXPECT_EQ(savedI, 4);
}

TEST_F(DeviceText, LabelFontFollowsTheCanvasMetrics) {
  canvas.SetMetrics(LeadingMetrics);
  struct { float size; int32_t height, width; } cases[] = {
      {9, -12, 6},     // 13 / 13
      {18, -23, 12},   // 25 / 13 * -12 = -23.08; |-23 / 2| = 11.5 goes to 12
      {6, -8, 4},      // 9 / 13 * -12 = -8.3
  };
  for (auto& c : cases) {
    DisplayConditions.DisplayFontSize = c.size;
    LabelOffsetSet();
    EXPECT_EQ(DrawFontHeight, c.height) << c.size;
    EXPECT_EQ(DrawFontWidth, c.width) << c.size;
    EXPECT_EQ(canvas.FontSize(), c.size);  // the canvas stays at the display size
  }
}

TEST_F(DeviceText, PointTextOutShiftsOnScreenAndPrinter) {
  // Screen: 0.5 pixels a unit, label 6 x 12 pixels.
  DrawFontWidth = 6;
  DrawFontHeight = -12;
  const Device screen = ScreenDeviceSet(canvas);
  EXPECT_TRUE(screen.screen);
  EXPECT_DOUBLE_EQ(screen.pixelsPerUnitX, 0.5);
  EXPECT_DOUBLE_EQ(screen.pixelsPerUnitY, -0.5);
  const Point base = screen.ToDevice(400, 600);
  struct { int alignment; int dx, dy; } onScreen[] = {{1, 0, 0}, {2, -18, 0}, {3, 0, -12}, {4, -21, -12}, {7, 0, 0}};
  for (auto& c : onScreen) {
    canvas.ClearLog();
    PointTextOut(screen, 400, 600, "123", c.alignment);
    ASSERT_EQ(canvas.Texts().size(), 1u);
    EXPECT_EQ(canvas.Texts()[0].points[0], (Point{base.x + c.dx, base.y + c.dy})) << c.alignment;
  }
  // Printer: centimetres, label 20 x 40 pixels, 1.2 lines up, n + 1 widths.
  ViewMode = ViewModePrintModel;
  PrintFontWidth = 20;
  PrintFontHeight = -40;
  printer.SetBkMode(draw::BkOpaque);
  const Device paper = PrinterDeviceSet(printer);
  EXPECT_FALSE(paper.screen);
  EXPECT_EQ(paper.pixelsPerUnitX, static_cast<double>(static_cast<float>(600 / 2.54)));
  EXPECT_EQ(printer.BkMode(), draw::BkTransparent);
  const Point pbase = paper.ToDevice(5, 7);
  struct { int alignment; int dx, dy; } onPaper[] = {{1, 0, 0}, {2, -60, 0}, {3, 0, -48}, {4, -80, -48}};
  for (auto& c : onPaper) {
    printer.ClearLog();
    PointTextOut(paper, 5, 7, "123", c.alignment);
    ASSERT_EQ(printer.Texts().size(), 1u);
    EXPECT_EQ(printer.Texts()[0].points[0], (Point{pbase.x + c.dx, pbase.y + c.dy})) << c.alignment;
  }
  // Double-byte text is written whole.
  printer.ClearLog();
  PointTextOut(paper, 5, 7, "節点12", 1);
  ASSERT_EQ(printer.Texts().size(), 1u);
  EXPECT_EQ(printer.Texts()[0].text, "節点12");
}

TEST_F(DeviceText, ValueTextOutTrimsUnlessPadded) {
  DisplayConditions.ValueIntegerDigits = 4;
  DisplayConditions.ValueFractionDigits = 2;
  ValueFormatBuild();
  const Device screen = ScreenDeviceSet(canvas);
  ValueTextOut(screen, 100, 100, 3.14159, 1, 0);
  ValueTextOut(screen, 100, 100, 3.14159, 1, 1);
  ValueTextOut(screen, 100, 100, -12.5, 1, 0);
  ASSERT_EQ(canvas.Texts().size(), 3u);
  EXPECT_EQ(canvas.Texts()[0].text, "3.14");
  EXPECT_EQ(canvas.Texts()[1].text, "   3.14");
  EXPECT_EQ(canvas.Texts()[2].text, "-12.50");
}

TEST(FieldValues, ReadAsValReadsThemWhateverWasReadBefore) {
  // Kept texts are told apart by every byte and their length: blanks, a
  // trailing zero, an empty text, the longest kept text and a longer one,
  // read in turn and again after hundreds of others.
  const std::string_view texts[] = {"1.5",  "1.5 ",  " 1.5", "1.50", "15",  "",
                                    "-1.5", "1.5E2", "abc",  "1,5",  "0.3", "12345678901234567890.5",
                                    "1234567890123456789012.5", "99999999999999999999999999.5"};
  std::vector<std::string> others;
  for (int k = 0; k < 700; ++k) others.push_back(std::to_string(k) + ".25");
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::string_view text : texts) {
      SCOPED_TRACE(::testing::Message() << "'" << text << "' pass " << pass);
      EXPECT_EQ(FieldValue(text), vb::Val(text));
    }
    for (const std::string& text : others) EXPECT_EQ(FieldValue(text), vb::Val(text)) << text;
  }
}

TEST_F(DeviceText, KeptValueTextsAreTheTextsOfTheirValueAndFormat) {
  // Redraws ask for texts in the order the one before did and find them
  // kept. Each walk is a run of redraws, each a list of values in formats
  // (integer and decimal digits); every text must be the one its value and
  // format give, whatever was kept before.
  using Ask = std::pair<std::pair<int, int>, double>;
  using Redraws = std::vector<std::vector<Ask>>;
  const auto values = [](std::pair<int, int> digits, std::initializer_list<double> vs) {
    std::vector<Ask> asks;
    for (double v : vs) asks.push_back({digits, v});
    return asks;
  };
  const auto join = [](std::vector<Ask> a, const std::vector<Ask>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Two diagrams in one picture: moments in one format, shears in a new
  // format every redraw, until the store holds as many formats as it tells
  // apart (64); then the moments take a new one, and the store starts
  // afresh just as the last picture's moments are read on.
  Redraws manyFormats;
  const auto moments = values({4, 2}, {1.25, -3.5, 1000.125});
  std::vector<std::pair<int, int>> shears;
  for (int f = 0; f < 8; ++f)
    for (int i = 1; i <= 10; ++i)
      if (std::pair(i, f) != std::pair(4, 2) && std::pair(i, f) != std::pair(5, 3) && std::pair(i, f) != std::pair(3, 1))
        shears.push_back({i, f});
  shears.resize(63);
  for (const auto& digits : shears) manyFormats.push_back(join(moments, values(digits, {2.5, 7.75})));
  manyFormats.push_back(join(values({5, 3}, {1.25, -3.5, 1000.125}), values({3, 1}, {2.5, 7.75})));
  manyFormats.push_back(manyFormats.back());
  // Texts longer than a kept entry, among kept ones, in both orders.
  const Redraws longTexts = {
      values({20, 3}, {1.5, 2.5}),
      join(values({2, 1}, {1.5}), values({20, 3}, {1.5, 2.5})),
      join(values({20, 3}, {1.5}), values({2, 1}, {1.5, 2.5})),
      join(values({2, 1}, {1.5}), values({20, 3}, {1.5, 2.5})),
  };
  // The same values in another order, one left out, one added; a value that
  // differs in its last bit only.
  const Redraws reordered = {
      values({4, 2}, {1, 2, 3, 4}),
      values({4, 2}, {4, 3, 2, 1}),
      values({4, 2}, {4, 2, 1}),
      values({4, 2}, {4, 2, 1, 0.005, 3}),
      values({4, 2}, {4, 2, 1, std::nextafter(0.005, 1.0), 3}),
      values({4, 2}, {4, 2, 1, 0.005, 3}),
  };
  const std::pair<const char*, const Redraws*> walks[] = {
      {"more formats than are told apart", &manyFormats},
      {"texts longer than a kept entry", &longTexts},
      {"the values in other orders", &reordered},
  };
  for (const auto& [what, redraws] : walks) {
    SCOPED_TRACE(what);
    ValueTextsForget();
    for (std::size_t r = 0; r < redraws->size(); ++r) {
      ValueTextsRewind();
      for (const auto& [digits, value] : (*redraws)[r]) {
        SCOPED_TRACE(::testing::Message() << "redraw " << r << ", " << digits.first << "." << digits.second
                                          << " digits, value " << value);
        DisplayConditions.ValueIntegerDigits = digits.first;
        DisplayConditions.ValueFractionDigits = digits.second;
        ValueFormatBuild();
        ASSERT_EQ(ValueText(value), model::FormatRight(value, ValueFormat));
      }
    }
  }
  ValueTextsForget();
}

TEST_F(DeviceText, NodeLabelsOnTheScreen) {
  model::ModelHeader.NodeCount = 3;
  model::ModelArrayRedim(1);
  NodeScreenX[3] = 2;
  NodeScreenY[3] = 1;
  ProjectedMinX = ProjectedMinY = 0;
  ViewScaleX = ViewScaleY = 100;
  ViewMarginX = 150;
  ViewMarginY = 90;
  DrawFontHeight = -12;
  const Device screen = ScreenDeviceSet(canvas);
  ViewMode = ViewModePrintModel;  // the screen routines map to the canvas whatever the mode
  NodeNumberScreenDraw(screen, 12, 3);
  const draw::DrawCall* t = canvas.FindText(" 12");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->points[0], screen.ToDevice(350, 190));
  NodeTextScreenDraw(screen, 7.5, "##0.0", 3);
  t = canvas.FindText("  7.5");
  ASSERT_NE(t, nullptr);
  // One label line (-12 px / -0.5 = 24 units) plus 2 units above the node.
  EXPECT_EQ(t->points[0], screen.ToDevice(350, 190 + 24 + 2));
}

TEST_F(DeviceText, NestedLabelFontsRestoreTheOuterAndAreAllFreed) {
  DrawFontHeight = -12;
  DrawFontWidth = 6;
  canvas.SetFontName("ＭＳ 明朝");
  const Device screen = ScreenDeviceSet(canvas);
  DrawFontSelect(screen, 0);  // the redraw's font for its whole run
  const draw::Handle outer = canvas.SelectedFont();
  DrawFontSelect(screen, 900);  // one labelled member along its axis
  PointTextOut(screen, 100, 100, "部材3", 1);
  DrawFontRestore();
  EXPECT_EQ(canvas.SelectedFont(), outer);
  EXPECT_EQ(canvas.LiveFontCount(), 1);
  PointTextOut(screen, 100, 100, "12", 1);
  DrawFontRestore();  // nothing is marked created any more
  EXPECT_EQ(canvas.SelectedFont(), outer);
  DrawFontsRelease();
  EXPECT_TRUE(canvas.AllFontsReleased());

  auto texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].font.escapement, 900);
  EXPECT_EQ(texts[0].font.height, -12);
  EXPECT_EQ(texts[0].font.width, 6);
  EXPECT_EQ(texts[0].font.weight, 100);
  EXPECT_EQ(texts[0].font.charset, 128);
  EXPECT_EQ(texts[0].font.face, "ＭＳ 明朝");
  EXPECT_EQ(texts[1].font.escapement, 0);

  // No label set: nothing is created.
  ViewItem = ItemNone;
  DrawFontSelect(screen, 0);
  EXPECT_EQ(canvas.CreatedFontCount(), 2);
}

TEST_F(DeviceText, KeptLabelFontsServeOnlyTheirOwnFontAndAreFreedAtTheEnd) {
  DrawFontHeight = -12;
  DrawFontWidth = 6;
  canvas.SetFontName("ＭＳ ゴシック");
  const Device screen = ScreenDeviceSet(canvas);
  // The font each label is written in, as asked for.
  struct Ask {
    const char* what;
    int32_t height, escapement;
    const char* face;
    bool made;  // a font is made for it
  };
  const Ask asks[] = {
      {"an angle", -12, 900, "ＭＳ ゴシック", true},
      {"the same angle again", -12, 900, "ＭＳ ゴシック", false},
      {"another angle", -12, 450, "ＭＳ ゴシック", true},
      {"the first angle back", -12, 900, "ＭＳ ゴシック", false},
      {"a larger size", -16, 900, "ＭＳ ゴシック", true},
      {"another face", -16, 900, "ＭＳ 明朝", true},
      {"the first face back", -16, 900, "ＭＳ ゴシック", false},
      {"after the device freed its fonts", -16, 900, "ＭＳ ゴシック", true},
  };
  {
    const LabelFontsKept kept;
    DrawFontSelect(screen, 0);  // the redraw's own font, held throughout
    const draw::Handle outer = canvas.SelectedFont();
    for (const Ask& a : asks) {
      SCOPED_TRACE(a.what);
      if (std::string_view(a.what).starts_with("after")) {
        const draw::Handle held = DrawFontHandle;
        DrawFontRestore();
        canvas.ReleaseCreatedFonts();
        DrawFontSelect(screen, 0);
        ASSERT_NE(DrawFontHandle, held);
      }
      DrawFontHeight = a.height;
      DrawFontWidth = -a.height / 2;
      canvas.SetFontName(a.face);
      const int before = canvas.CreatedFontCount();
      const LabelFontState outerState{DrawFontHandle, DrawOldFontHandle, DrawFontCreated, DrawFontKept};
      DrawFontCreated = 0;
      DrawFontSelect(screen, a.escapement);
      PointTextOut(screen, 100, 100, "12.5", 1);
      DrawFontRestore();
      outerState.PutBack();
      EXPECT_EQ(canvas.CreatedFontCount() - before, a.made ? 1 : 0);
      const draw::DrawCall t = canvas.Texts().back();
      EXPECT_EQ(t.font.height, a.height);
      EXPECT_EQ(t.font.width, -a.height / 2);
      EXPECT_EQ(t.font.escapement, a.escapement);
      EXPECT_EQ(t.font.face, a.face);
      // Each label's font is let go of after it: the redraw's own is back.
      if (!std::string_view(a.what).starts_with("after")) {
        EXPECT_EQ(canvas.SelectedFont(), outer);
      }
    }
    DrawFontRestore();
  }
  // The scope's end frees every font it kept, without a redraw's release.
  EXPECT_TRUE(canvas.AllFontsReleased());

  // Paper is never kept: each printed label's font goes with it.
  ViewMode = ViewModePrintResults;
  PrintFontHeight = -69;
  PrintFontWidth = 35;
  const std::optional<Device> paper = ViewDevice();
  ASSERT_TRUE(paper.has_value());
  const LabelFontsKept kept;
  DrawFontSelect(*paper, 900);
  DrawFontRestore();
  EXPECT_TRUE(printer.AllFontsReleased());
}

TEST_F(DeviceText, PrinterLabelFontUsesThePrinterSizeAndTheCanvasFace) {
  ViewMode = ViewModePrintResults;
  PrintFontHeight = -69;
  PrintFontWidth = 35;
  canvas.SetFontName("ＭＳ ゴシック");
  printer.SetFontName("ＭＳ 明朝");
  const std::optional<Device> paper = ViewDevice();
  ASSERT_TRUE(paper.has_value());
  EXPECT_EQ(&paper->target, &printer);
  DrawFontSelect(*paper, 2700);
  EXPECT_EQ(DrawFontTarget, &printer);
  ASSERT_TRUE(printer.FontOf(printer.SelectedFont()).has_value());
  const draw::FontSpec f = *printer.FontOf(printer.SelectedFont());
  EXPECT_EQ(f.height, -69);
  EXPECT_EQ(f.width, 35);
  EXPECT_EQ(f.escapement, 2700);
  EXPECT_EQ(f.face, "ＭＳ ゴシック");
  DrawFontRestore();
  EXPECT_TRUE(printer.AllFontsReleased());
  EXPECT_EQ(canvas.CreatedFontCount(), 0);
}

TEST_F(DeviceText, DrawFontPrepareAppliesNodeNumberStylesInUserColouring) {
  DisplayConditions.MemberColourMode = 3;
  ItemStyleTable[StyleItem::NodeNumbers] = ItemStyle{10, 20, 30, "ＭＳ ゴシック", 9};
  ColourTableSet();
  DrawFontPrepare(ScreenDeviceSet(canvas));
  EXPECT_EQ(canvas.ForeColor(), draw::RGB(10, 20, 30));
  EXPECT_EQ(canvas.LiveFontCount(), 1);
  DrawFontsRelease();
  ItemStyleTable = {};
}

TEST_F(DeviceText, ModelLineDrawMapsAndDrawsOneLine) {
  ProjectedMinX = ProjectedMinY = 0;
  ViewScaleX = ViewScaleY = 10;
  ViewMarginX = 150;
  ViewMarginY = 90;
  const Device screen = ScreenDeviceSet(canvas);
  canvas.SetForeColor(draw::RGB(0, 0, 224));
  ModelLineDraw(screen, 0, 0, 10, 5);
  EXPECT_TRUE(canvas.HasLine(draw::RGB(0, 0, 224), screen.ToDevice(150, 90), screen.ToDevice(250, 140)));
  EXPECT_EQ(canvas.Lines()[0].call, "LineTo");
}

}  // namespace
}  // namespace zelk::view

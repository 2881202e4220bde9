// The drawing target's shared state, its conversion to device pixels and the
// recording backend tests rely on.
#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

#include "platform/draw/RecordingTarget.h"

namespace zelk::draw {
namespace {

TEST(DrawColours, RgbAndPaletteAreLowByteRed) {
  // Red sits in the lowest byte and blue in the third, so RGB(0, 0, 255) is 0xFF0000, the reverse
  // of the usual web order.
  EXPECT_EQ(RGB(255, 0, 0), 0x0000FF);
  EXPECT_EQ(RGB(0, 0, 255), 0xFF0000);
  struct { int n; Colour c; } cases[] = {
      {0, RGB(0, 0, 0)},       {3, RGB(0, 128, 128)},     {5, RGB(128, 0, 128)},
      {6, RGB(128, 128, 0)},   {9, RGB(0, 0, 255)},       {12, RGB(255, 0, 0)},
      {13, RGB(255, 0, 255)},  {14, RGB(255, 255, 0)},    {15, RGB(255, 255, 255)}};
  for (auto& c : cases) EXPECT_EQ(QBColor(c.n), c.c) << c.n;
}

TEST(DrawColours, SystemColoursResolveThroughTheHostPalette) {
  // The top bit marks a system colour and the low bits hold its index: 0x8000000F is index 15, the
  // number the hook below receives.
  const Colour buttonFace = static_cast<Colour>(0x8000000F);
  EXPECT_TRUE(IsSystemColour(buttonFace));
  EXPECT_FALSE(IsSystemColour(RGB(255, 255, 255)));
  RecordingTarget t;
  t.SetBackColor(buttonFace);
  EXPECT_EQ(t.Calls().back().colour, RGB(240, 240, 240));
  // The hook belongs to no target, so it outlives this test's `t`. The previous one is kept and
  // put back at the end, or later tests would resolve system colours through this lambda.
  auto previous = SetSystemColourHook([](int index) { return index == 15 ? RGB(1, 2, 3) : 0; });
  t.SetFillStyle(FillSolid);
  t.SetFillColor(buttonFace);
  t.LineB(0, 0, 10, 10, buttonFace);
  EXPECT_EQ(t.Calls().back().pen.colour, RGB(1, 2, 3));
  EXPECT_EQ(t.Calls().back().brush.colour, RGB(1, 2, 3));
  SetSystemColourHook(previous);
  EXPECT_EQ(ResolveColour(RGB(9, 8, 7)), RGB(9, 8, 7));
}

TEST(DrawScale, HalvesGoToTheEvenPixel) {
  // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. 0.49999999999999994 is the double
  // just below 0.5: adding 0.5 and taking the floor would round the sum up to 1. Values beyond the
  // int range stop at its ends, as 1e12 does at 2147483647.
  struct { double v; int r; } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                         {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.5001, -3},
                                         {0.49999999999999994, 0}, {-0.49999999999999994, 0},
                                         {1e-300, 0}, {-1e-300, 0}, {2147483646.5, 2147483646},
                                         {2147483647.4, 2147483647}, {1e12, 2147483647},
                                         {-2147483648.4, -2147483647 - 1}, {-1e12, -2147483647 - 1}};
  // The rounding mode a library may leave behind changes nothing.
  const int kept = std::fegetround();
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.r) << c.v << " mode " << mode;
  }
  // The rounding mode is thread state, so it must be restored. EXPECT_EQ does not leave the test
  // on failure, so this line is still reached.
  std::fesetround(kept);
}

TEST(DrawScale, UserScaleWithYUpMapsToDevicePixels) {
  RecordingTarget t(1000, 800);
  // The top edge is y = 400 and the bottom y = 0, so the height is 0 - 400 = -400 over 800 pixels,
  // or -2 pixels a unit. Across, 1000 pixels over 2000 units give 0.5.
  t.Scale(0, 400, 2000, 0);  // 2000 wide, y up
  EXPECT_DOUBLE_EQ(t.ScaleHeight(), -400);
  EXPECT_DOUBLE_EQ(t.PixelsPerUnitX(), 0.5);
  EXPECT_DOUBLE_EQ(t.PixelsPerUnitY(), -2.0);
  EXPECT_LT(t.ScaleY(1, ScaleUser, ScalePixels), 0);
  EXPECT_EQ(t.ToDevice(1, 400), (Point{0, 0}));    // 0.5 -> 0
  EXPECT_EQ(t.ToDevice(3, 0), (Point{2, 800}));    // 1.5 -> 2
  // The origin is subtracted before scaling and rounding: (399.75 - 400) * -2 = 0.5, a tie that
  // goes to 0.
  EXPECT_EQ(t.ToDevice(5, 399.75), (Point{2, 0})); // 2.5 -> 2; 0.5 -> 0
  EXPECT_DOUBLE_EQ(t.FromDeviceY(800), 0);
  // A y-up canvas measures text heights negative.
  EXPECT_LT(t.TextHeight("n"), 0);
  EXPECT_GT(t.TextWidth("n"), 0);
}

TEST(DrawScale, FixedModesFollowTheDeviceResolution) {
  // A 600-dpi page: 2.4 twips a pixel.
  RecordingTarget t(4800, 6800, 2.4, 2.4);
  t.SetScaleMode(ScaleCentimetres);
  // 4800 pixels * 2.4 twips are 11520 twips, which is 8 inches or 20.32 cm. Resolution enters only
  // through the twips per pixel.
  EXPECT_NEAR(t.ScaleWidth(), 4800 * 2.4 / (1440 / 2.54), 1e-9);
  EXPECT_NEAR(t.ScaleX(1, ScaleCentimetres, ScalePixels), 600 / 2.54, 1e-9);
  EXPECT_NEAR(t.ScaleY(1, ScaleCentimetres, ScalePixels), 600 / 2.54, 1e-9);
  t.Scale(0, 0, 20, 28);  // a zone in centimetres, y down
  EXPECT_EQ(t.ScaleMode(), ScaleUser);
  EXPECT_GT(t.PixelsPerUnitY(), 0);
  // Going back to a fixed mode drops the user scale: the height becomes that of the whole page
  // again, 16320 twips or about 287.87 mm, instead of 28.
  t.SetScaleMode(ScaleMillimetres);
  EXPECT_DOUBLE_EQ(t.ScaleLeft(), 0);
  EXPECT_NEAR(t.ScaleHeight(), 6800 * 2.4 / (1440 / 25.4), 1e-9);
}

TEST(DrawClassic, LinesCarryThePenInForce) {
  RecordingTarget t(1000, 1000);
  t.SetScaleMode(ScalePixels);
  t.SetForeColor(RGB(0, 255, 0));
  t.SetDrawStyle(StyleDot);
  t.SetDrawMode(ModeXorPen);
  t.Line(10, 20, 30, 40);
  EXPECT_DOUBLE_EQ(t.CurrentX(), 30);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 40);
  // The ends are given in reverse on purpose: FindLine matches a line whichever way it was drawn.
  const DrawCall* line = t.FindLine({30, 40}, {10, 20});
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->call, "Line");
  EXPECT_EQ(line->pen.style, StyleDot);
  EXPECT_EQ(line->pen.mode, ModeXorPen);
  EXPECT_TRUE(t.HasLine(RGB(0, 255, 0), {10, 20}, {30, 40}));

  // A pen wider than one pixel draws solid.
  t.SetDrawWidth(2);
  // StyleDot is still set here, yet the recorded pen is solid. The colour argument overrides the
  // fore colour for this call.
  t.Line(0, 0, 5, 5, RGB(255, 0, 0));
  EXPECT_EQ(t.Lines().back().pen.style, StyleSolid);
  EXPECT_EQ(t.Lines().back().pen.width, 2);
  EXPECT_EQ(t.Lines().back().pen.colour, RGB(255, 0, 0));
}

TEST(DrawClassic, BoxesAndCirclesAreFilledAsTheFillStyleSays) {
  RecordingTarget t(1000, 1000);
  t.SetScaleMode(ScalePixels);
  t.SetFillColor(RGB(1, 2, 3));
  t.LineB(10, 10, 20, 30, RGB(9, 9, 9));  // transparent fill: outline only
  t.SetFillStyle(FillSolid);
  // The corners come in reverse order, and the loop below expects the same rectangle as for the
  // other two boxes, so LineB has to sort them.
  t.LineB(20, 30, 10, 10);                 // solid fill with FillColor
  t.SetFillStyle(FillTransparent);
  t.LineBF(10, 10, 20, 30, RGB(7, 7, 7));  // filled in its own colour regardless
  auto boxes = t.Of(CallKind::Rectangle);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_FALSE(boxes[0].filled);
  EXPECT_EQ(boxes[0].pen.colour, RGB(9, 9, 9));
  EXPECT_TRUE(boxes[1].filled);
  EXPECT_EQ(boxes[1].brush.colour, RGB(1, 2, 3));
  for (auto& b : boxes) {
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.top, 10);
    // Right and bottom are recorded one past the last pixel: corners at 20 and 30 become 21 and
    // 31.
    EXPECT_EQ(b.right, 21);  // both corner pixels belong to the box
    EXPECT_EQ(b.bottom, 31);
  }
  EXPECT_TRUE(boxes[2].filled);
  EXPECT_EQ(boxes[2].brush.colour, RGB(7, 7, 7));

  t.SetFillStyle(FillSolid);
  t.Circle(100, 100, 10);
  t.SetFillStyle(FillTransparent);
  t.Circle(100, 100, 10, RGB(5, 5, 5));
  auto circles = t.Of(CallKind::Ellipse);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_TRUE(circles[0].filled);
  EXPECT_FALSE(circles[1].filled);
  EXPECT_EQ(circles[1].left, 90);
  // The same exclusive edge applies to circles: 100 - 10 = 90 on the left, but 100 + 10 + 1 = 111
  // on the right.
  EXPECT_EQ(circles[1].right, 111);
  EXPECT_EQ(circles[1].pen.colour, RGB(5, 5, 5));
}

TEST(DrawClassic, PrintAdvancesLineByLineOrAlongTheLine) {
  RecordingTarget t(1000, 1000);
  t.SetScaleMode(ScalePixels);
  t.SetFontSize(9);  // 12 pixels at 96 dpi
  t.SetCurrentX(5);
  t.SetCurrentY(7);
  // The false argument keeps the position on the line. Three two-byte characters and three
  // single-byte ones make 9 bytes, so x moves from 5 to 5 + 54 = 59, where the next text starts.
  t.Print("節点数 = ", false);
  EXPECT_DOUBLE_EQ(t.CurrentX(), 5 + 9 * 6);  // 9 CP932 bytes of 6 pixels
  EXPECT_DOUBLE_EQ(t.CurrentY(), 7);
  // Ending the line sets x to 0, not back to the 5 where printing began, and adds the 12-pixel
  // font height to y: 7 + 12 = 19.
  t.Print(" 12 ");
  EXPECT_DOUBLE_EQ(t.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 19);
  auto texts = t.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].points[0], (Point{5, 7}));
  EXPECT_EQ(texts[1].points[0], (Point{59, 7}));
  EXPECT_EQ(texts[1].font.height, -12);
  t.Cls();
  EXPECT_DOUBLE_EQ(t.CurrentY(), 0);
}

// 9 points at 96 dpi: 6 pixels a CP932 byte, so 60 pixels hold 10 bytes.
TEST(DrawClassic, LinesTooWideBreakAtBlanksAndLoseNothing) {
  // In the second case ten bytes reach the blank after "efgh", so the break falls there and the
  // blank is dropped. A word over ten bytes is cut by characters. At width 5 not even one byte
  // fits, but a line still takes one character, since otherwise wrapping would make no progress.
  struct {
    const char* name;
    std::vector<std::string> lines;
    double width;
    std::vector<std::string> wrapped;
  } cases[] = {
      {"fits", {"ab cd ef"}, 60, {"ab cd ef"}},
      {"after the last blank that fits", {"abcd efgh ijkl"}, 60, {"abcd efgh", "ijkl"}},
      {"a word alone too wide", {"abcdefghijklmno"}, 60, {"abcdefghij", "klmno"}},
      {"a blank, then a word too wide", {"ab cdefghijklmn"}, 60, {"ab", "cdefghijkl", "mn"}},
      {"full-width blank", {"荷重伏図　応力図"}, 60, {"荷重伏図", "応力図"}},
      {"blanks at the break dropped", {"abcd   efgh"}, 30, {"abcd", "efgh"}},
      {"one character a line at the least", {"節点"}, 5, {"節", "点"}},
      {"each line on its own, empty ones kept", {"", "abcdefghijkl", "ab"}, 60, {"", "abcdefghij", "kl", "ab"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTarget t;
    t.SetScaleMode(ScalePixels);
    t.SetFontSize(9);
    EXPECT_EQ(TextLinesWrapped(t, c.lines, c.width), c.wrapped);
  }
}

TEST(DrawClassic, TheFontShrinksUntilTheWidestLineFitsOrTheSmallestSize) {
  RecordingTarget t;
  t.SetScaleMode(ScalePixels);
  t.SetFontSize(9);
  const std::vector<std::string> lines = {"abc", "abcdefghij"};  // 60 pixels at 9 points
  EXPECT_DOUBLE_EQ(FontSizeFitWidth(t, lines, 60, 4), 60);
  EXPECT_FLOAT_EQ(t.FontSize(), 9);
  // FontSizeFitWidth leaves the reduced size set on the target and returns the widest line's width
  // at that size. At 6 points the font is 8 pixels high and a byte 4 wide, so ten bytes take 40.
  EXPECT_LE(FontSizeFitWidth(t, lines, 40, 4), 40);
  EXPECT_FLOAT_EQ(t.FontSize(), 6);
  t.SetFontSize(9);
  // The floor of 7 points wins over the width, so the returned width may exceed the limit and
  // callers have to check it.
  EXPECT_GT(FontSizeFitWidth(t, lines, 40, 7), 40);
  EXPECT_FLOAT_EQ(t.FontSize(), 7);
}

TEST(DrawDevice, TextOutWritesTheCharactersThatFitTheByteCount) {
  // The count is in CP932 bytes, not in characters or UTF-8 bytes. With 3, the first character
  // takes two bytes and the second would be cut in half, so it is left out. If nothing fits, no
  // call is recorded.
  struct { int count; const char* shown; } cases[] = {
      {6, "節点12"}, {5, "節点1"}, {4, "節点"}, {3, "節"}, {1, nullptr}, {0, nullptr}};
  for (auto& c : cases) {
    RecordingTarget t;
    t.TextOut(3, 4, "節点12", c.count);
    if (!c.shown) {
      EXPECT_TRUE(t.Texts().empty()) << c.count;
    } else {
      ASSERT_EQ(t.Texts().size(), 1u) << c.count;
      EXPECT_EQ(t.Texts()[0].text, c.shown);
    }
  }
}

TEST(DrawDevice, PolylinesAndPolygonsUseThePenAndBrush) {
  RecordingTarget t;
  t.SetForeColor(RGB(1, 1, 1));
  t.MoveToEx(0, 0);
  t.LineTo(10, 0);
  t.LineTo(10, 10);
  ASSERT_EQ(t.Lines().size(), 2u);
  EXPECT_EQ(t.Lines()[1].call, "LineTo");
  EXPECT_EQ(t.Lines()[1].points[0], (Point{10, 0}));
  t.SetFillStyle(FillDiagonalCross);
  t.SetFillColor(RGB(2, 2, 2));
  t.SetDrawMode(ModeMaskNotPen);
  std::vector<Point> pts = {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {99, 99}};
  // The count limits the points used, so (99, 99) stays out of the polygon.
  t.Polygon(pts, 4);
  auto poly = t.Of(CallKind::Polygon);
  ASSERT_EQ(poly.size(), 1u);
  EXPECT_EQ(poly[0].points.size(), 4u);
  EXPECT_EQ(poly[0].brush.style, FillDiagonalCross);
  EXPECT_EQ(poly[0].brush.mode, ModeMaskNotPen);
  t.Polygon(pts, 1);  // fewer than two points draws nothing
  EXPECT_EQ(t.Of(CallKind::Polygon).size(), 1u);
  // The colour passed is the border at which the fill stops; the paint comes from the current
  // brush, so the record holds both.
  t.ExtFloodFill(2, 3, QBColor(12), FloodFillBorder);
  auto fill = t.Of(CallKind::FloodFill);
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(fill[0].colour, QBColor(12));
  EXPECT_EQ(fill[0].brush.colour, RGB(2, 2, 2));
  EXPECT_EQ(t.SetBkMode(BkOpaque), BkTransparent);
  EXPECT_EQ(t.BkMode(), BkOpaque);
}

TEST(DrawDevice, LinePairsAreRecordedAsTheLinesOfMoveAndLineTo) {
  RecordingTarget t;
  t.SetForeColor(RGB(3, 4, 5));
  t.SetDrawWidth(2);
  // Pairs share no points: (0,0)-(8,2), (8,2)-(8,9) and (1,1)-(4,7). The position then rests at
  // (4, 7), untouched by the odd point.
  const std::vector<Point> ends = {{0, 0}, {8, 2}, {8, 2}, {8, 9}, {1, 1}, {4, 7}, {99, 99}};
  t.LinePairs(ends);  // the unpaired last point draws nothing
  const auto lines = t.Lines();
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].call, "LineTo");
    EXPECT_EQ(lines[i].points, (std::vector<Point>{ends[2 * i], ends[2 * i + 1]}));
    EXPECT_EQ(lines[i].pen.width, 2);
    EXPECT_EQ(lines[i].colour, RGB(3, 4, 5));
  }
  EXPECT_EQ(t.DevicePosition(), (Point{4, 7}));
  t.LinePairs(std::vector<Point>{{5, 5}});
  EXPECT_EQ(t.Lines().size(), 3u);
}

TEST(DrawDevice, APolylineIsRecordedAsTheLinesOfMoveAndLineTo) {
  RecordingTarget t;
  t.SetForeColor(RGB(3, 4, 5));
  t.SetDrawWidth(2);
  // The repeated (8, 2) gives a zero-length line that is still recorded, so five points always
  // make four lines.
  const std::vector<Point> points = {{0, 0}, {8, 2}, {8, 2}, {8, 9}, {-3, 4}};
  t.Polyline(points);
  const auto lines = t.Lines();
  ASSERT_EQ(lines.size(), points.size() - 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].call, "LineTo");
    EXPECT_EQ(lines[i].points, (std::vector<Point>{points[i], points[i + 1]}));
    EXPECT_EQ(lines[i].pen.width, 2);
    EXPECT_EQ(lines[i].colour, RGB(3, 4, 5));
  }
  EXPECT_EQ(t.DevicePosition(), (Point{-3, 4}));
  // One point only moves the position, as MoveToEx does; none does nothing.
  t.Polyline(std::vector<Point>{{5, 6}});
  t.Polyline(std::vector<Point>{});
  EXPECT_EQ(t.Lines().size(), lines.size());
  EXPECT_EQ(t.DevicePosition(), (Point{5, 6}));
}

TEST(DrawFonts, NestedSelectRestoresTheOuterFontAndReleasesAll) {
  RecordingTarget t;
  const Handle outer = t.CreateFont(-12, 6, 0, 0, 100, false, false, false, 128, 0, 0, 1, 0, "ＭＳ ゴシック");
  const Handle stock = t.SelectObject(outer);
  EXPECT_EQ(stock, DrawTarget::StockFont);
  // This font differs from the outer one only in its escapement, in tenths of a degree: 900 is
  // text turned by 90 degrees. The recorded escapement thus tells which font was selected.
  const Handle inner = t.CreateFont(-12, 6, 900, 0, 100, false, false, false, 128, 0, 0, 1, 0, "ＭＳ ゴシック");
  const Handle saved = t.SelectObject(inner);
  EXPECT_EQ(saved, outer);
  t.TextOut(0, 0, "12", 2);
  EXPECT_EQ(t.Texts().back().font.escapement, 900);
  t.SelectObject(saved);
  EXPECT_TRUE(t.DeleteObject(inner));
  EXPECT_EQ(t.SelectedFont(), outer);
  t.TextOut(0, 0, "34", 2);
  EXPECT_EQ(t.Texts().back().font.escapement, 0);
  // Deleting the selected font waits until it is deselected.
  EXPECT_TRUE(t.DeleteObject(outer));
  EXPECT_EQ(t.LiveFontCount(), 1);
  t.SelectObject(DrawTarget::StockFont);
  EXPECT_EQ(t.LiveFontCount(), 0);
  // The deferred deletion took place on deselection, so the handle is no longer valid and a second
  // delete fails.
  EXPECT_FALSE(t.DeleteObject(outer));
  EXPECT_FALSE(t.DeleteObject(DrawTarget::StockFont));
  EXPECT_EQ(t.SelectObject(12345), 0);
  EXPECT_TRUE(t.AllFontsReleased());

  // A path that selects without restoring is cleaned up at the end of a redraw.
  t.SelectObject(t.CreateFont(FontSpec{}));
  t.SelectObject(t.CreateFont(FontSpec{}));
  EXPECT_FALSE(t.AllFontsReleased());
  t.ReleaseCreatedFonts();
  EXPECT_TRUE(t.AllFontsReleased());
  // This counts every font made during the test, two by hand and two here, and releasing them does
  // not lower it.
  EXPECT_EQ(t.CreatedFontCount(), 4);
}

}  // namespace
}  // namespace zelk::draw

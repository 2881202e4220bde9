// The Qt drawing targets: pixel-exact raster semantics on the screen image
// and the same scene as vector shapes in a PDF. Pictures are written to the
// test output folder for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qt/PrinterTarget.h"
#include "qt/QtDrawText.h"
#include "qt/RasterTarget.h"
#include "support/qt/PictureCompare.h"
#include "mainwindow_qt_support.h"

namespace zelk::qt {
namespace {

using draw::QBColor;
using draw::RGB;

void EnsureApp() { zelk::testing::EnsureQApplication(); }

std::string OutPath(const std::string& name) {
  std::filesystem::create_directories(ZELK_TEST_OUTPUT_DIR);
  return std::string(ZELK_TEST_OUTPUT_DIR) + "/" + name;
}

class DrawQt : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApp(); }
};

// Ink pixels (not the background) inside a rectangle.
int InkIn(const RasterTarget& t, int l, int tp, int r, int b, draw::Colour bg = RGB(255, 255, 255)) {
  int n = 0;
  for (int y = tp; y < b; ++y)
    for (int x = l; x < r; ++x)
      if (t.PixelAt(x, y) != bg) ++n;
  return n;
}

// One scene drawn onto any target, in device pixels of a 96-dpi canvas or
// scaled for the printer by `k`.
void DrawScene(draw::DrawTarget& t, int k) {
  // Lines in every style at width 1, then widths 1 to 4.
  for (int s = draw::StyleSolid; s <= draw::StyleDashDotDot; ++s) {
    t.SetDrawWidth(1);
    t.SetDrawStyle(s);
    t.MoveToEx(20 * k, (20 + 15 * s) * k);
    t.LineTo(280 * k, (20 + 15 * s) * k);
  }
  t.SetDrawStyle(draw::StyleSolid);
  for (int w = 1; w <= 4; ++w) {
    t.SetDrawWidth(w * k);
    t.SetForeColor(QBColor(w == 4 ? 12 : 0));
    t.MoveToEx(20 * k, (110 + 12 * w) * k);
    t.LineTo(280 * k, (110 + 12 * w) * k);
  }
  t.SetDrawWidth(1);
  t.SetForeColor(RGB(0, 0, 0));
  // Rotated Japanese labels.
  const int h = 16 * k;
  for (int esc : {0, 900, 2700}) {
    const draw::Handle f = t.CreateFont(-h, h / 2, esc, 0, 100, false, false, false, 128, 0, 0, 1, 0,
                                        "ＭＳ ゴシック");
    const draw::Handle old = t.SelectObject(f);
    const int x = esc == 0 ? 320 : esc == 900 ? 340 : 380;
    t.TextOut(x * k, (esc == 900 ? 180 : 20) * k, "部材１２ab", 10);
    t.SelectObject(old);
    t.DeleteObject(f);
  }
  // Translucent panel over black lines (mask-not-pen with the complement).
  const draw::Colour panel = RGB(175, 175, 255);
  t.SetForeColor(RGB(0, 0, 0));
  for (int i = 0; i < 5; ++i) {
    t.MoveToEx((40 + 20 * i) * k, 200 * k);
    t.LineTo((40 + 20 * i) * k, 290 * k);
  }
  t.SetDrawMode(draw::ModeMaskNotPen);
  t.SetFillStyle(draw::FillSolid);
  t.SetFillColor(~panel & 0xFFFFFF);
  t.Polygon({{30 * k, 220 * k}, {150 * k, 220 * k}, {150 * k, 270 * k}, {30 * k, 270 * k}}, 4);
  t.SetDrawMode(draw::ModeCopyPen);
  // A hatched member-load shape.
  t.SetFillStyle(draw::FillDiagonalCross);
  t.SetFillColor(RGB(0, 0, 255));
  t.Polygon({{170 * k, 290 * k}, {170 * k, 220 * k}, {260 * k, 250 * k}, {260 * k, 290 * k}}, 4);
  // A hinge: red outline, flood-filled from the centre, outline again.
  t.SetFillStyle(draw::FillSolid);
  t.SetFillColor(RGB(0, 0, 0));
  t.SetForeColor(QBColor(12));
  t.SetFillStyle(draw::FillTransparent);
  t.Ellipse(300 * k, 240 * k, 319 * k, 259 * k);
  t.SetFillStyle(draw::FillSolid);
  t.ExtFloodFill(309 * k, 249 * k, QBColor(12), draw::FloodFillBorder);
  t.SetFillStyle(draw::FillTransparent);
  t.Ellipse(300 * k, 240 * k, 319 * k, 259 * k);
  t.SetForeColor(RGB(0, 0, 0));
}

TEST_F(DrawQt, FontFacesMapToTheInstalledCjkFaces) {
  EXPECT_EQ(FontFamilyFor("ＭＳ ゴシック"), "IPAGothic");
  EXPECT_EQ(FontFamilyFor("ＭＳゴシック"), "IPAGothic");
  EXPECT_EQ(FontFamilyFor("ＭＳ 明朝"), "IPAMincho");
  EXPECT_EQ(FontFamilyFor("ＭＳ明朝"), "IPAMincho");
  EXPECT_EQ(FontFamilyFor("DejaVu Sans"), "DejaVu Sans");
  // A 9-point label cell: 12 pixels high, 6 per half-width character.
  draw::FontSpec f;
  f.height = -12;
  f.width = 6;
  f.face = "ＭＳ ゴシック";
  const draw::TextExtent e = MeasureTextWith(f, "W12");
  EXPECT_NEAR(e.width, 18, 1);
  EXPECT_NEAR(e.height, 12, 1);
  EXPECT_NEAR(MeasureTextWith(f, "部材").width, 24, 1);
}

TEST_F(DrawQt, SystemColoursComeFromTheApplicationPalette) {
  InstallPaletteColours();
  const QColor button = QGuiApplication::palette().color(QPalette::Button);
  EXPECT_EQ(draw::ResolveColour(static_cast<draw::Colour>(0x8000000F)),
            RGB(button.red(), button.green(), button.blue()));
  draw::SetSystemColourHook(nullptr);
}

TEST_F(DrawQt, RasterSceneHasStylesWidthsTextAndFills) {
  RasterTarget t(440, 310);
  t.Cls();
  DrawScene(t, 1);
  t.Image().save(QString::fromStdString(OutPath("draw_raster_scene.png")));
  // The whole scene as reviewed; a few anti-aliased label pixels may vary.
  EXPECT_TRUE(testing::PictureMatchesControl(t.Image(), "draw_raster_scene", {64, 0.0002}));

  // Solid line: every pixel; dotted: gaps; the end pixel is not painted.
  EXPECT_EQ(InkIn(t, 20, 20, 280, 21), 260);
  EXPECT_EQ(t.PixelAt(280, 20), RGB(255, 255, 255));
  const int dotted = InkIn(t, 20, 50, 280, 51);
  EXPECT_GT(dotted, 100);
  EXPECT_LT(dotted, 160);
  EXPECT_LT(InkIn(t, 20, 35, 280, 36), 260);  // dashed
  // Width 3 covers three rows around the line; width 4 is red.
  EXPECT_EQ(t.PixelAt(150, 146), RGB(0, 0, 0));
  EXPECT_EQ(t.PixelAt(150, 147), RGB(0, 0, 0));
  EXPECT_EQ(t.PixelAt(150, 145), RGB(0, 0, 0));
  EXPECT_EQ(t.PixelAt(150, 158), QBColor(12));

  // Escapement 900 runs upward from the anchor, 2700 downward.
  const int upAbove = InkIn(t, 335, 20, 365, 180);
  const int upBelow = InkIn(t, 335, 181, 365, 300);
  EXPECT_GT(upAbove, 50);
  EXPECT_LT(upBelow, 5);
  EXPECT_GT(InkIn(t, 360, 20, 385, 200), 50);   // 2700 lies left of x = 380, going down
  EXPECT_LT(InkIn(t, 360, 0, 385, 19), 5);
  EXPECT_GT(InkIn(t, 320, 20, 440, 37), 50);    // the unrotated label

  // Mask-not-pen: the black lines stay black, the paper takes the panel colour.
  EXPECT_EQ(t.PixelAt(60, 240), RGB(0, 0, 0));
  EXPECT_EQ(t.PixelAt(70, 240), RGB(175, 175, 255));
  EXPECT_EQ(t.PixelAt(70, 210), RGB(255, 255, 255));
  // Hatch: some pixels blue, the gaps left white.
  EXPECT_EQ(t.PixelAt(216, 272), RGB(0, 0, 255));
  EXPECT_EQ(t.PixelAt(217, 272), RGB(255, 255, 255));
  // The hinge is a black disc inside a red ring, white outside.
  EXPECT_EQ(t.PixelAt(309, 249), RGB(0, 0, 0));
  EXPECT_EQ(t.PixelAt(303, 249), RGB(0, 0, 0));
  EXPECT_EQ(t.PixelAt(300, 249), QBColor(12));
  EXPECT_EQ(t.PixelAt(298, 249), RGB(255, 255, 255));
  EXPECT_EQ(t.PixelAt(301, 241), RGB(255, 255, 255));
}

TEST_F(DrawQt, XorRubberBandsDrawnTwiceLeaveNoTrace) {
  RasterTarget t(200, 200);
  t.Cls();
  t.SetForeColor(RGB(0, 0, 0));
  t.MoveToEx(0, 100);
  t.LineTo(200, 100);
  t.SetFillStyle(draw::FillSolid);
  t.SetFillColor(RGB(200, 30, 30));
  t.Polygon({{20, 20}, {120, 40}, {60, 150}}, 3);
  const QImage before = t.Image().copy();

  t.SetDrawMode(draw::ModeXorPen);
  t.SetDrawStyle(draw::StyleDot);
  t.SetFillStyle(draw::FillTransparent);
  t.SetScaleMode(draw::ScalePixels);
  for (int pass = 0; pass < 2; ++pass) {
    t.SetForeColor(RGB(0, 255, 0));
    t.MoveToEx(10, 190);
    t.LineTo(180, 15);             // member rubber line
    t.SetForeColor(RGB(192, 192, 192));
    t.LineB(30, 30, 170, 120);     // rubber rectangle
    t.LineBF(120, 90, 190, 190, RGB(40, 90, 200));  // a filled box over the line
    if (pass == 0) {
      EXPECT_NE(t.Image(), before);
      t.Image().save(QString::fromStdString(OutPath("draw_raster_xor_once.png")));
    }
  }
  EXPECT_EQ(t.Image(), before);
}

TEST_F(DrawQt, OverdrawingInTheBackgroundErases) {
  RasterTarget t(200, 100);
  t.Cls();
  t.SetScaleMode(draw::ScalePixels);
  const QImage blank = t.Image().copy();
  for (draw::Colour c : {RGB(255, 0, 0), RGB(255, 255, 255)}) {
    t.SetForeColor(c);
    t.SetDrawWidth(2);
    t.Line(10.5, 10.25, 190.5, 77.75);
    t.SetDrawWidth(1);
    t.Circle(100, 50, 20);
    t.LineBF(5, 5, 15, 15, c);
    const draw::Handle f = t.CreateFont(-12, 6, 300, 0, 100, false, false, false, 128, 0, 0, 1, 0,
                                        "ＭＳ ゴシック");
    const draw::Handle old = t.SelectObject(f);
    t.TextOut(40, 60, "節点 12", 7);
    t.SelectObject(old);
    t.DeleteObject(f);
  }
  EXPECT_EQ(t.Image(), blank);
}

TEST_F(DrawQt, FarOffFiguresDrawOnlyWhatIsVisible) {
  // A perspective point near the eye plane maps far outside the canvas.
  RasterTarget t(100, 100);
  t.Cls();
  t.MoveToEx(-2000000000, 50);
  t.LineTo(2000000000, 50);
  EXPECT_EQ(InkIn(t, 0, 50, 100, 51), 100);
  t.SetFillStyle(draw::FillSolid);
  t.SetFillColor(RGB(0, 0, 255));
  t.SetScaleMode(draw::ScalePixels);
  t.LineBF(-1e9, -1e9, 1e9, 10, RGB(0, 255, 0));
  EXPECT_EQ(t.PixelAt(99, 10), RGB(0, 255, 0));
  EXPECT_EQ(t.PixelAt(99, 11), RGB(255, 255, 255));
}

// Small ellipses (hinge marks) are painted from masks kept by size: the same
// pixels wherever the ellipse stands, also where the surface's edge cuts it,
// for fills and outlines of several widths.
TEST_F(DrawQt, AnEllipseHasTheSamePixelsWhereverItStands) {
  struct Case {
    int width, height, pen;
    bool filled;
  };
  const Case cases[] = {{11, 11, 1, false}, {11, 11, 1, true}, {20, 13, 3, false}, {7, 9, 2, true}, {64, 64, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " pen " << c.pen << (c.filled ? " filled" : ""));
    auto draw = [&c](qt::RasterTarget& t, int left, int top) {
      t.SetBackColor(RGB(255, 255, 255));
      t.Cls();
      t.SetForeColor(RGB(255, 0, 0));
      t.SetDrawWidth(c.pen);
      t.SetFillStyle(c.filled ? draw::FillSolid : draw::FillTransparent);
      t.SetFillColor(RGB(0, 0, 255));
      t.Ellipse(left, top, left + c.width, top + c.height);
    };
    qt::RasterTarget reference(200, 200);
    draw(reference, 80, 80);
    for (const auto& [left, top] : {std::pair{3, 5}, std::pair{-6, -4}, std::pair{195, 50}, std::pair{-60, 196}}) {
      SCOPED_TRACE(::testing::Message() << "at " << left << "," << top);
      qt::RasterTarget t(200, 200);
      draw(t, left, top);
      int differing = 0;
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
          const int rx = x - left + 80, ry = y - top + 80;
          const draw::Colour expected =
              rx >= 0 && ry >= 0 && rx < 200 && ry < 200 ? reference.PixelAt(rx, ry) : RGB(255, 255, 255);
          if (t.PixelAt(x, y) != expected) ++differing;
        }
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST_F(DrawQt, HingeMarksOfManySizesKeepTheirPixelsWhenTheStoreStartsAfresh) {
  // Each ellipse size's mask is kept, and the last ones found are looked at
  // before the store; past a few hundred sizes the store starts afresh. Every
  // size, drawn again after the store has started afresh twice over, must
  // have the pixels it had the first time, ring and disc alike.
  RasterTarget t(48, 40);
  t.SetBackColor(RGB(255, 255, 255));
  t.SetForeColor(RGB(255, 0, 0));
  t.SetFillStyle(draw::FillSolid);
  t.SetFillColor(RGB(0, 0, 255));
  std::vector<QImage> first;
  for (int round = 0; round < 2; ++round)
    for (int w = 3; w < 23; ++w)
      for (int h = 3; h < 18; ++h) {
        t.Cls();
        t.Ellipse(5, 4, 5 + w, 4 + h);
        t.Ellipse(28, 6, 28 + h, 6 + w);
        if (round == 0) {
          first.push_back(t.Image().copy());
          continue;
        }
        const QImage& expected = first[static_cast<std::size_t>((w - 3) * 15 + (h - 3))];
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        int differing = 0;
        for (int y = 0; y < 40; ++y)
          for (int x = 0; x < 48; ++x) differing += t.Image().pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        ASSERT_EQ(differing, 0);
      }
  EXPECT_EQ(first.size(), 300u);
  EXPECT_EQ(first.back().pixel(5 + 10, 4 + 7), qRgb(0, 0, 255));
}

TEST_F(DrawQt, AWideStrokePaintsWhatThePainterPaintsWhereverItStands) {
  // Short strokes are painted from pixel runs kept per length, direction and
  // width; each must still be the painter's own stroke at its place, also
  // when a kept stroke is met again elsewhere or crosses the surface's edge.
  // The painter rounds the curve of a round end a little differently at
  // different places, so a single pixel of an end may differ; a stroke out
  // of place or of the wrong width differs by dozens.
  struct Case {
    int x1, y1, x2, y2, width;
  };
  const Case cases[] = {{20, 20, 50, 20, 2}, {120, 60, 150, 60, 2}, {20, 20, 20, 50, 2}, {40, 40, 10, 15, 3},
                        {-8, 30, 30, -6, 2},   {190, 100, 230, 118, 4}, {10, 110, 180, 20, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << " width " << c.width);
    qt::RasterTarget t(200, 120);
    t.SetBackColor(RGB(255, 255, 255));
    t.Cls();
    t.SetScaleMode(draw::ScalePixels);
    t.SetForeColor(RGB(255, 0, 0));
    t.SetDrawWidth(c.width);
    t.Line(c.x1, c.y1, c.x2, c.y2);
    QImage expected(200, 120, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
      QPainter p(&expected);
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(QPen(Qt::red, c.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      QPainterPath path(QPointF(c.x1 + 0.5, c.y1 + 0.5));
      path.lineTo(c.x2 + 0.5, c.y2 + 0.5);
      p.drawPath(path);
    }
    int differing = 0, painted = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool red = expected.pixel(x, y) == qRgb(255, 0, 0);
        painted += red ? 1 : 0;
        if (t.PixelAt(x, y) != (red ? RGB(255, 0, 0) : RGB(255, 255, 255))) ++differing;
      }
    EXPECT_GT(painted, 0);
    EXPECT_LE(differing, 2);
  }
}

TEST_F(DrawQt, StrokesGivenTogetherPaintWhatTheyPaintOneByOne) {
  // A symbol's strokes handed over at once are painted from joined pixel
  // runs where that gives the same picture; each pen mode and width must
  // leave exactly the pixels of the strokes drawn one after another, over a
  // background of several colours, also at the edge, with far strokes, and
  // when the same shape comes back at another place.
  using Figure = std::vector<draw::Point>;
  const Figure arc = {{40, 30}, {46, 32}, {46, 32}, {50, 37}, {50, 37}, {51, 44}, {51, 44}, {47, 50},
                      {47, 50}, {40, 52}, {40, 52}, {34, 49}, {34, 49}, {31, 42}, {34, 49}, {36, 44}};
  const Figure arrow = {{60, 60}, {52, 55}, {60, 60}, {52, 65}, {60, 60}, {30, 60}};
  const Figure edge = {{2, 3}, {-5, 10}, {2, 3}, {2, -4}, {2, 3}, {12, 3}};
  const Figure far = {{70, 20}, {400, 90}, {70, 20}, {70, 25}};
  const Figure dot = {{20, 70}, {20, 70}, {20, 70}, {25, 71}};
  struct Case {
    const char* name;
    const Figure* figure;
    int dx, dy;
  };
  const Case figures[] = {{"arc", &arc, 0, 0},   {"arc moved", &arc, 13, 7}, {"arrow", &arrow, 0, 0},
                          {"edge", &edge, 0, 0}, {"far", &far, 0, 0},        {"dot", &dot, 0, 0}};
  for (const int mode : {draw::ModeCopyPen, draw::ModeXorPen, draw::ModeMaskNotPen}) {
    for (const int width : {1, 2, 3, 9}) {
      for (const Case& c : figures) {
        SCOPED_TRACE(::testing::Message() << c.name << " mode " << mode << " width " << width);
        Figure moved = *c.figure;
        for (draw::Point& p : moved) p = {p.x + c.dx, p.y + c.dy};
        // The strokes as pairs (a symbol) and as one chain of lines (a
        // diagram's curve), each against its lines drawn one by one.
        for (const bool chained : {false, true}) {
          SCOPED_TRACE(chained ? "polyline" : "pairs");
          RasterTarget together(100, 80), apart(100, 80);
          for (RasterTarget* t : {&together, &apart}) {
            t->SetBackColor(RGB(255, 255, 255));
            t->Cls();
            t->SetScaleMode(draw::ScalePixels);
            t->LineBF(0, 0, 50, 80, RGB(0, 160, 80));
            t->SetDrawWidth(width);
            t->SetDrawMode(mode);
            t->SetForeColor(RGB(200, 40, 90));
          }
          if (chained) {
            together.Polyline(moved);
            apart.MoveToEx(moved[0].x, moved[0].y);
            for (std::size_t i = 1; i < moved.size(); ++i) apart.LineTo(moved[i].x, moved[i].y);
          } else {
            together.LinePairs(moved);
            for (std::size_t i = 0; i + 1 < moved.size(); i += 2) {
              apart.MoveToEx(moved[i].x, moved[i].y);
              apart.LineTo(moved[i + 1].x, moved[i + 1].y);
            }
          }
          int differing = 0, painted = 0;
          for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x) {
              differing += together.PixelAt(x, y) != apart.PixelAt(x, y) ? 1 : 0;
              painted += apart.PixelAt(x, y) != (x < 50 ? RGB(0, 160, 80) : RGB(255, 255, 255)) ? 1 : 0;
            }
          EXPECT_GT(painted, 0);
          EXPECT_EQ(differing, 0);
          EXPECT_EQ(together.DevicePosition(), moved.back());
        }
      }
    }
  }
}

TEST_F(DrawQt, AThinLineKeptAsBitsHasThePixelsOfOnePaintedDirectly) {
  // A copied one-pixel line is kept as bits and put on the picture later; an
  // XOR line is painted pixel by pixel at once. Over white both must change
  // the same pixels, in every direction, steep and shallow, across the
  // 64-pixel words of a row, along the edges and for no length at all.
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{10, 10, 150, 10},  {150, 12, 10, 12},   {20, 5, 20, 75},    {22, 75, 22, 5},
                        {5, 5, 190, 70},    {190, 70, 5, 5},     {5, 70, 190, 6},    {60, 2, 70, 77},
                        {70, 77, 60, 2},    {120, 3, 3, 40},     {63, 30, 64, 31},   {0, 0, 199, 79},
                        {199, 0, 0, 79},    {0, 79, 199, 79},    {127, 40, 129, 78}, {40, 40, 40, 40},
                        {45, 40, 46, 40},   {100, 50, 101, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
    RasterTarget copied(200, 80), direct(200, 80);
    for (RasterTarget* t : {&copied, &direct}) {
      t->SetBackColor(RGB(255, 255, 255));
      t->Cls();
      t->SetForeColor(RGB(0, 0, 255));
    }
    direct.SetDrawMode(draw::ModeXorPen);
    for (RasterTarget* t : {&copied, &direct}) {
      t->MoveToEx(c.x1, c.y1);
      t->LineTo(c.x2, c.y2);
    }
    int differing = 0, painted = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool a = copied.PixelAt(x, y) != RGB(255, 255, 255);
        const bool b = direct.PixelAt(x, y) != RGB(255, 255, 255);
        differing += a != b ? 1 : 0;
        painted += a ? 1 : 0;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(painted, std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)));
  }
}


// Two surfaces, black, for the same lines: the first copies its pen (the
// pixels kept as bits), the second ORs it on pixel by pixel at once.
void CopiedAndOredStart(RasterTarget& copied, RasterTarget& ored) {
  for (RasterTarget* t : {&copied, &ored}) {
    t->SetBackColor(RGB(0, 0, 0));
    t->Cls();
    t->SetForeColor(RGB(0, 128, 255));
  }
  ored.SetDrawMode(15);
}

TEST_F(DrawQt, ManyThinLinesKeptTogetherHaveThePixelsOfThemPaintedDirectly) {
  // Copied lines are kept together and put on the picture when it is read;
  // lines that OR their colour onto black are painted pixel by pixel at once.
  // Fans of lines from several centres, every direction and length, cross
  // the 64-pixel words and the 8-row bands of the kept bits one way and the
  // other; the picture is read between fans, so a kept pixel left behind
  // by one read would show in the next.
  const int width = 300, height = 140;
  RasterTarget copied(width, height), direct(width, height);
  CopiedAndOredStart(copied, direct);
  const draw::Point centres[] = {{63, 7}, {150, 70}, {1, 139}, {299, 0}, {128, 64}};
  for (const draw::Point c : centres) {
    SCOPED_TRACE(::testing::Message() << "fan from (" << c.x << "," << c.y << ")");
    for (int k = 0; k < 96; ++k) {
      const double turn = k * 2 * 3.14159265358979 / 96;
      const double reach = 3 + (k * 37) % 170;
      const int x = std::clamp(static_cast<int>(std::lround(c.x + reach * std::cos(turn))), 0, width - 1);
      const int y = std::clamp(static_cast<int>(std::lround(c.y + reach * std::sin(turn))), 0, height - 1);
      for (RasterTarget* t : {&copied, &direct}) {
        t->MoveToEx(c.x, c.y);
        t->LineTo(x, y);
      }
    }
    int differing = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) differing += copied.PixelAt(x, y) != direct.PixelAt(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
}
TEST_F(DrawQt, ThinLinesCrossingAWordAtEveryRowOfABandAreWhollyOnThePicture) {
  // The kept bits of a line are put on the picture band by band of eight
  // rows, from the words each band notes. Steep and flat lines, up and down,
  // crossing a 64-pixel word border at every row of a band (and short of
  // it), must show every pixel the moment the picture is read, as the same
  // lines ORed onto black pixel by pixel do.
  const int width = 140, height = 64;
  RasterTarget copied(width, height), direct(width, height);
  CopiedAndOredStart(copied, direct);
  struct Slope {
    int dx, dy;
  };
  const Slope slopes[] = {{1, 9}, {-1, 9}, {2, 21}, {-3, 20}, {1, -9}, {-2, -17}, {3, -30},
                          {9, 1}, {-9, 1}, {17, -2}, {-20, 3}, {1, 1}, {-1, -1}};
  int lines = 0, mismatched = 0;
  for (const Slope& s : slopes)
    for (int y0 = 16; y0 < 32; ++y0)
      for (int x0 = 60; x0 <= 67; ++x0) {
        // Each line on a clean surface: a pixel left behind must not be
        // covered by another line's.
        for (RasterTarget* t : {&copied, &direct}) {
          t->Cls();
          t->MoveToEx(x0, y0);
          t->LineTo(x0 + s.dx, y0 + s.dy);
        }
        ++lines;
        const QImage a = copied.Image(), b = direct.Image();
        bool same = true;
        for (int y = 0; y < height && same; ++y)
          same = std::equal(reinterpret_cast<const QRgb*>(a.constScanLine(y)),
                            reinterpret_cast<const QRgb*>(a.constScanLine(y)) + width,
                            reinterpret_cast<const QRgb*>(b.constScanLine(y)));
        if (!same) {
          ++mismatched;
          ADD_FAILURE() << "line (" << x0 << "," << y0 << ") by (" << s.dx << "," << s.dy << ")";
          if (mismatched > 5) return;
        }
      }
  EXPECT_EQ(lines, 13 * 16 * 8);
}

// The pixels of a one-pixel line from a towards b, b left out, stepped one
// pixel at a time as the surface has always painted them, clipped to a
// picture of the given size: the reference for lines kept as bits.
std::vector<draw::Point> SteppedLinePixels(draw::Point a, draw::Point b, int width, int height) {
  std::vector<draw::Point> out;
  int x = a.x, y = a.y;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  while (!(x == b.x && y == b.y)) {
    if (x >= 0 && x < width && y >= 0 && y < height) out.push_back({x, y});
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  return out;
}

TEST_F(DrawQt, ThinLinesOfEverySlopeHaveThePixelsOfTheSteppedWalk) {
  // A line copied in its colour is kept as bits, set a run of pixels or a
  // row at a time from the line's slope, not stepped pixel by pixel. Every
  // slope up to 24 pixels each way, each line in a cell of its own (so no
  // line covers another's wrong pixel) starting at every column of a word's
  // edge and every row of a band, then long lines across many words and
  // bands and lines running off every edge and corner, the two colours
  // taking turns: the picture must be the stepped walk's, pixel for pixel.
  const draw::Colour first = RGB(255, 128, 0), second = RGB(0, 0, 128);
  struct Line {
    draw::Point a, b;
  };
  struct Case {
    const char* name;
    int width, height;
    std::vector<Line> lines;
  };
  std::vector<Line> slopes;
  const int reach = 24, cell = 2 * reach + 3, across = 2 * reach + 1;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const int k = static_cast<int>(slopes.size());
      // The start steps through the columns about a word's edge and the
      // rows of a band as the cells go on.
      const int x0 = (k % across) * cell + reach + 1 + k % 5 - 2;
      const int y0 = (k / across) * cell + reach + 1 + k % 9 - 4;
      slopes.push_back({{x0, y0}, {x0 + dx, y0 + dy}});
    }
  std::vector<Line> longLines;
  const int width = 700, height = 300;
  for (int k = 0; k < 160; ++k) {
    const double turn = k * 2 * 3.14159265358979 / 160;
    const double length = 60 + (k * 53) % 260;
    const draw::Point c{350 + (k % 7) * 9 - 27, 150 + (k % 5) * 3 - 6};
    longLines.push_back({c, {static_cast<int>(std::lround(c.x + length * std::cos(turn))),
                             static_cast<int>(std::lround(c.y + length * std::sin(turn)))}});
  }
  std::vector<Line> offEdges;
  const draw::Point outside[] = {{-30, 40},  {-1, 150},  {730, 10},  {700, 299}, {350, -25}, {10, -1},
                                 {200, 340}, {640, 300}, {-20, -20}, {720, -9},  {-5, 310},  {705, 303}};
  for (int k = 0; k < 12; ++k) {
    const draw::Point inside{100 + 41 * k, 20 + 23 * k};
    offEdges.push_back({inside, outside[k]});
    offEdges.push_back({outside[(k + 5) % 12], {inside.x + 3, inside.y + 1}});
  }
  const Case cases[] = {{"every slope", across * cell, across * cell, slopes},
                        {"long lines", width, height, longLines},
                        {"off every edge", width, height, offEdges}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RasterTarget kept(c.width, c.height);
    kept.SetBackColor(RGB(255, 255, 255));
    kept.Cls();
    kept.SetScaleMode(draw::ScalePixels);
    std::vector<QRgb> expected(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height),
                               qRgb(255, 255, 255));
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const Line& l = c.lines[i];
      const draw::Colour ink = i % 2 == 0 ? first : second;
      kept.SetForeColor(ink);
      kept.MoveToEx(l.a.x, l.a.y);
      kept.LineTo(l.b.x, l.b.y);
      const QRgb rgb = qRgb(draw::RedOf(ink), draw::GreenOf(ink), draw::BlueOf(ink));
      for (const draw::Point p : SteppedLinePixels(l.a, l.b, c.width, c.height))
        expected[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(c.width) + static_cast<std::size_t>(p.x)] =
            rgb;
    }
    const QImage got = kept.Image();
    int differing = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const QRgb want = expected[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width) +
                                   static_cast<std::size_t>(x)];
        if ((got.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) continue;
        if (++differing <= 5) ADD_FAILURE() << "pixel (" << x << "," << y << ")";
      }
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(DrawQt, AThinOutlinePaintsWhatItsEdgesPaintOneByOne) {
  // Unfilled one-pixel outlines (load shapes) are painted from pixels kept
  // per shape; each must be exactly its edges drawn one after another, for
  // every pen mode and line style, when the shape comes back elsewhere, when
  // it crosses the surface's edge, and for flat, tiny and wide shapes.
  using Figure = std::vector<draw::Point>;
  const Figure quad = {{40, 30}, {40, 18}, {75, 24}, {75, 36}};
  const Figure flat = {{20, 50}, {20, 50}, {60, 62}, {60, 62}};
  const Figure triangle = {{90, 70}, {97, 52}, {104, 70}};
  const Figure pentagon = {{30, 60}, {22, 44}, {22, 40}, {38, 40}, {38, 44}};
  const Figure wide = {{2, 2}, {180, 6}, {170, 75}};
  const Figure dot = {{50, 50}, {50, 50}};
  struct Case {
    const char* name;
    const Figure* figure;
    int dx, dy;
  };
  const Case cases[] = {{"quad", &quad, 0, 0},         {"quad moved", &quad, 71, 33},  {"quad at the edge", &quad, -45, 0},
                        {"flat", &flat, 0, 0},         {"triangle", &triangle, 0, 0},  {"triangle moved", &triangle, -60, -40},
                        {"pentagon", &pentagon, 0, 0}, {"pentagon low", &pentagon, 5, 20}, {"wide", &wide, 0, 0},
                        {"dot", &dot, 0, 0}};
  for (const int mode : {draw::ModeCopyPen, draw::ModeXorPen}) {
    for (const int style : {draw::StyleSolid, draw::StyleDot}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " mode " << mode << " style " << style);
        Figure moved = *c.figure;
        for (draw::Point& p : moved) p = {p.x + c.dx, p.y + c.dy};
        RasterTarget together(200, 80), apart(200, 80);
        for (RasterTarget* t : {&together, &apart}) {
          t->SetBackColor(RGB(255, 255, 255));
          t->Cls();
          t->SetScaleMode(draw::ScalePixels);
          t->LineBF(0, 0, 50, 80, RGB(0, 160, 80));
          t->SetDrawMode(mode);
          t->SetDrawStyle(style);
          t->SetForeColor(RGB(200, 40, 90));
        }
        // The shape where it was first given, then at its place.
        for (const Figure* f : {c.figure, static_cast<const Figure*>(&moved)}) {
          together.Polygon(*f, static_cast<int>(f->size()));
          for (std::size_t i = 0; i < f->size(); ++i) {
            apart.MoveToEx((*f)[i].x, (*f)[i].y);
            apart.LineTo((*f)[(i + 1) % f->size()].x, (*f)[(i + 1) % f->size()].y);
          }
        }
        int differing = 0;
        for (int y = 0; y < 80; ++y)
          for (int x = 0; x < 200; ++x) differing += together.PixelAt(x, y) != apart.PixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
      }
    }
  }
}

TEST_F(DrawQt, PixelsCopiedInOneColourShowInTheirOrderWheneverThePictureIsRead) {
  // The surface keeps the pixels a pen copies in one colour and puts them on
  // the picture later. Painted in turn with other colours, other raster
  // operations, fills that read the picture, and labels (also at the edge),
  // the picture must be the one painted figure by figure, read after each.
  const std::vector<draw::Point> arc = {{40, 30}, {46, 32}, {46, 32}, {50, 37}, {50, 37}, {51, 44},
                                        {51, 44}, {47, 50}, {47, 50}, {40, 52}};
  const std::vector<draw::Point> wide = {{150, 62}, {180, 74}};
  const auto turnedLabel = [](draw::Colour colour, int escapement, int bk) {
    return [=](RasterTarget& t) {
      draw::FontSpec turned;
      turned.height = -14;
      turned.width = 7;
      turned.escapement = escapement;
      turned.face = "ＭＳ ゴシック";
      const draw::Handle f = t.CreateFont(turned);
      const draw::Handle old = t.SelectObject(f);
      t.SetBkMode(bk);
      t.SetForeColor(colour);
      t.TextOut(95, 75, "-12.75-12.75", 12);
      t.SelectObject(old);
      t.DeleteObject(f);
      t.SetBkMode(draw::BkTransparent);
      t.SetForeColor(RGB(0, 0, 220));
    };
  };
  const std::vector<std::function<void(RasterTarget&)>> steps = {
      [&](RasterTarget& t) { t.SetDrawWidth(2); t.SetForeColor(RGB(200, 0, 0)); t.LinePairs(arc); },
      [&](RasterTarget& t) { t.SetDrawWidth(1); t.MoveToEx(10, 40); t.LineTo(120, 45); },
      [&](RasterTarget& t) { t.TextOut(42, 36, "12.50", 5); t.TextOut(-4, 70, "-3.00", 5); },
      [&](RasterTarget& t) { t.SetForeColor(RGB(0, 0, 220)); t.MoveToEx(44, 20); t.LineTo(44, 70); },
      [&](RasterTarget& t) { t.SetForeColor(RGB(200, 0, 0)); t.TextOut(38, 40, "888", 3); },
      [&](RasterTarget& t) { t.SetDrawWidth(3); t.MoveToEx(30, 60); t.LineTo(70, 20); },
      [&](RasterTarget& t) { t.SetDrawMode(draw::ModeXorPen); t.MoveToEx(0, 44); t.LineTo(60, 44); },
      [&](RasterTarget& t) {
        // A fence across the surface for the fill below.
        t.SetDrawMode(draw::ModeCopyPen);
        t.SetDrawWidth(1);
        t.MoveToEx(0, 5);
        t.LineTo(199, 70);
        t.LineTo(199, 79);
        t.SetDrawWidth(2);
        t.LinePairs(wide);
      },
      [&](RasterTarget& t) {
        t.SetFillStyle(draw::FillSolid);
        t.SetFillColor(RGB(0, 150, 0));
        t.ExtFloodFill(150, 10, RGB(255, 255, 255), draw::FloodFillSurface);
      },
      [&](RasterTarget& t) { t.SetForeColor(RGB(200, 0, 0)); t.LinePairs(arc); t.TextOut(60, 60, "7", 1); },
      [&](RasterTarget& t) {
        // Lines kept in their colour, then turned labels across them, one in
        // the lines' colour and one in another, then an opaque one, each
        // running up across the first line at (124, 46).
        t.SetDrawWidth(1);
        t.SetForeColor(RGB(0, 0, 220));
        t.MoveToEx(100, 10);
        t.LineTo(140, 70);
        t.MoveToEx(95, 40);
        t.LineTo(160, 35);
      },
      turnedLabel(RGB(0, 0, 220), 450, draw::BkTransparent),
      turnedLabel(RGB(200, 0, 0), 450, draw::BkTransparent),
      [&](RasterTarget& t) {
        t.SetForeColor(RGB(0, 0, 220));
        t.MoveToEx(90, 30);
        t.LineTo(150, 60);
      },
      turnedLabel(RGB(0, 0, 220), 900, draw::BkOpaque),
      [&](RasterTarget& t) { t.MoveToEx(120, 20); t.LineTo(121, 79); },
  };
  RasterTarget kept(200, 80), read(200, 80);
  for (RasterTarget* t : {&kept, &read}) {
    t->SetBackColor(RGB(255, 255, 255));
    t->Cls();
    t->SetScaleMode(draw::ScalePixels);
  }
  for (const auto& step : steps) {
    step(kept);
    step(read);
    (void)read.PixelAt(0, 0);
  }
  const QImage a = kept.Image(), b = read.Image();
  int differing = 0, red = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 200; ++x) {
      differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
      red += a.pixel(x, y) == qRgb(200, 0, 0) ? 1 : 0;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(red, 100);
  // The green fill stops at the fence copied before it.
  EXPECT_EQ(kept.PixelAt(150, 10), RGB(0, 150, 0));
  EXPECT_EQ(kept.PixelAt(100, 75), RGB(255, 255, 255));
}

TEST_F(DrawQt, FiguresTakingTurnsInTwoColoursShowTheColourGivenLast) {
  // A diagram draws each member and then its curve in another colour, over
  // and over: the pixels of both colours are kept together, each pixel in
  // the colour it was given last. Every kind of kept figure (thin lines
  // steep and flat, wide strokes, symbols, hinge marks, outlines, turned
  // labels) crosses the others' pixels across 64-pixel words and 8-row
  // bands, with the colours taking turns in several orders and a third one
  // coming in; the picture must be the one read after every figure.
  const int width = 260, height = 120;
  const std::vector<draw::Point> arc = {{40, 30}, {46, 32}, {46, 32}, {50, 37}, {50, 37}, {51, 44}};
  const auto figure = [&](RasterTarget& t, int k) {
    const int ox = (k * 37) % 200 - 10, oy = (k * 23) % 100 - 6;
    switch (k % 7) {
      case 0: t.MoveToEx(ox, oy); t.LineTo(ox + 9, oy + 70); break;     // steep
      case 1: t.MoveToEx(ox + 80, oy); t.LineTo(ox - 30, oy + 13); break;  // flat, back
      case 2: {
        t.SetDrawWidth(2);
        std::vector<draw::Point> moved = arc;
        for (draw::Point& p : moved) p = {p.x + ox - 30, p.y + oy - 20};
        t.LinePairs(moved);
        t.SetDrawWidth(1);
        break;
      }
      case 3: t.SetDrawWidth(3); t.MoveToEx(ox, oy + 40); t.LineTo(ox + 70, oy + 35); t.SetDrawWidth(1); break;
      case 4: t.SetFillStyle(draw::FillSolid); t.Circle(ox + 5, oy + 5, 4); t.SetFillStyle(draw::FillTransparent); break;
      case 5: t.Polygon(std::vector<draw::Point>{{ox, oy}, {ox + 30, oy + 9}, {ox + 12, oy + 25}}, 3); break;
      default: {
        draw::FontSpec turned;
        turned.height = -12;
        turned.width = 6;
        turned.escapement = 300 + 150 * (k % 4);
        turned.face = "ＭＳ ゴシック";
        const draw::Handle f = t.CreateFont(turned);
        const draw::Handle old = t.SelectObject(f);
        t.TextOut(ox + 20, oy + 40, "-1234.5", 7);
        t.SelectObject(old);
        t.DeleteObject(f);
        break;
      }
    }
  };
  const draw::Colour a = RGB(255, 128, 0), b = RGB(0, 0, 128), c = RGB(0, 150, 60);
  struct Case {
    const char* name;
    std::vector<draw::Colour> turns;
  };
  const Case cases[] = {{"two taking turns", {a, b}},
                        {"two, then the first again twice", {a, b, a, a}},
                        {"a third coming in", {a, b, c}},
                        {"a third between the two", {a, c, a, b, b}}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    RasterTarget kept(width, height), read(width, height);
    for (RasterTarget* t : {&kept, &read}) {
      t->SetBackColor(RGB(255, 255, 255));
      t->Cls();
      t->SetScaleMode(draw::ScalePixels);
      t->SetFillColor(RGB(0, 0, 0));
    }
    for (int k = 0; k < 400; ++k) {
      const draw::Colour ink = cs.turns[static_cast<std::size_t>(k) % cs.turns.size()];
      for (RasterTarget* t : {&kept, &read}) {
        t->SetForeColor(ink);
        t->SetFillColor(ink);
        figure(*t, k);
      }
      (void)read.PixelAt(0, 0);
    }
    const QImage got = kept.Image(), expected = read.Image();
    int differing = 0, second = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        differing += got.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        second += expected.pixel(x, y) == qRgb(0, 0, 128) ? 1 : 0;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(second, 200);
  }
}

TEST_F(DrawQt, CallsPaintedAfterwardsComeOutAsPaintedOneByOne) {
  // The surface paints on a thread of its own, calls handed over in
  // batches. A long run of calls of every kind, where order matters (XOR
  // over copies, fills that read the picture, labels measured on the way),
  // must give the picture of the same calls each painted before the next
  // is made; far more calls than one batch holds.
  RasterTarget queued(160, 100), stepped(160, 100);
  for (RasterTarget* t : {&queued, &stepped}) {
    t->SetBackColor(RGB(255, 255, 255));
    t->Cls();
    t->SetScaleMode(draw::ScalePixels);
  }
  const draw::Colour colours[] = {RGB(200, 0, 0), RGB(0, 0, 220), RGB(0, 150, 0), RGB(90, 90, 90)};
  double measured = 0;
  uint32_t seed = 12345;
  const auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int call = 0; call < 60000; ++call) {
    const int kind = next(100), x = next(150), y = next(90), c = next(4), w = 1 + next(3);
    const std::string label = std::to_string(call % 97);
    for (RasterTarget* t : {&queued, &stepped}) {
      t->SetForeColor(colours[c]);
      t->SetDrawWidth(w);
      t->SetDrawMode(kind % 5 == 0 ? draw::ModeXorPen : draw::ModeCopyPen);
      if (kind < 40) {
        t->MoveToEx(x, y);
        t->LineTo(x + 9 - w * 3, y + 7);
      } else if (kind < 55) {
        t->LinePairs(std::vector<draw::Point>{{x, y}, {x + 6, y + 2}, {x, y}, {x + 2, y + 6}});
      } else if (kind < 70) {
        t->TextOut(x, y, label, static_cast<int>(label.size()));
        if (t == &queued) measured += t->TextWidth(label);
      } else if (kind < 80) {
        t->SetFillStyle(kind % 2 == 0 ? draw::FillTransparent : draw::FillDiagonalCross);
        t->SetFillColor(colours[(c + 1) % 4]);
        t->Polygon(std::vector<draw::Point>{{x, y}, {x + 8, y + 1}, {x + 4, y + 9}}, 3);
      } else if (kind < 88) {
        t->SetFillStyle(draw::FillSolid);
        t->Circle(x, y, 2 + w);
      } else if (kind < 96) {
        t->LineBF(x, y, x + 5, y + 4, colours[(c + 2) % 4]);
      } else if (kind < 99) {
        t->PSet(x, y, colours[c]);
      } else {
        t->SetFillStyle(draw::FillSolid);
        t->SetFillColor(colours[c]);
        t->ExtFloodFill(x, y, t == &queued ? queued.PixelAt(x, y) : stepped.PixelAt(x, y),
                        draw::FloodFillSurface);
      }
    }
    (void)stepped.PixelAt(0, 0);
  }
  EXPECT_GT(measured, 0);
  const QImage a = queued.Image(), b = stepped.Image();
  int differing = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 160; ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0);
}

TEST_F(DrawQt, ASurfaceResizedOrGoneWithCallsStillToPaintKeepsOrDropsThemWhole) {
  // Resizing takes the pixels of every call made before it; a surface
  // dropped with calls not yet painted goes without waiting for a reader.
  auto t = std::make_unique<RasterTarget>(100, 60);
  t->SetBackColor(RGB(255, 255, 255));
  t->Cls();
  t->SetScaleMode(draw::ScalePixels);
  t->SetForeColor(RGB(0, 0, 220));
  for (int k = 0; k < 40000; ++k) {
    t->MoveToEx(k % 90, 10);
    t->LineTo(k % 90, 50);
  }
  // The last call reaches past the right edge: painted before the resize,
  // it stops there.
  t->SetForeColor(RGB(200, 0, 0));
  t->MoveToEx(5, 55);
  t->LineTo(118, 55);
  t->Resize(120, 80);
  EXPECT_EQ(t->PixelAt(5, 55), RGB(200, 0, 0));
  EXPECT_EQ(t->PixelAt(110, 55), RGB(255, 255, 255));
  EXPECT_EQ(t->PixelAt(89, 30), RGB(0, 0, 220));
  EXPECT_EQ(t->PixelAt(95, 30), RGB(255, 255, 255));
  EXPECT_EQ(t->PixelAt(110, 70), RGB(255, 255, 255));
  for (int k = 0; k < 40000; ++k) t->TextOut(k % 100, k % 70, "9", 1);
  t.reset();
}

TEST_F(DrawQt, LabelsHaveThePixelsAPainterGivesThemAtAnyAngle) {
  // Many labels painted in a row, turned or not, in several faces, with a
  // line drawn between them, must come out as each painted alone by a
  // painter in the label's font: the same glyphs at the same places.
  struct Case {
    const char* face;
    int height, width, weight;
    bool underline;
    int bkMode;
  };
  const Case cases[] = {
      {"ＭＳ ゴシック", 12, 6, 400, false, draw::BkTransparent},
      {"ＭＳ ゴシック", 16, 8, 700, false, draw::BkOpaque},
      {"ＭＳ 明朝", 14, 7, 400, false, draw::BkTransparent},
      {"ＭＳ Ｐゴシック", 13, 0, 400, false, draw::BkTransparent},
      {"ＭＳ ゴシック", 12, 6, 400, true, draw::BkTransparent},
  };
  const char* texts[] = {"12.50", "-3.004", "M=1.25E+03", "AV fi WA.", "部材12", "0"};
  const int angles[] = {0, 900, 2700, 450, 300, 1350, 3150, 15, 1800};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
    // An opaque label's cell takes the background colour: it shows where
    // it covers an earlier label.
    RasterTarget t(220, 220);
    t.SetBackColor(RGB(255, 255, 200));
    t.Cls();
    t.SetScaleMode(draw::ScalePixels);
    t.SetBkMode(c.bkMode);
    QImage expected(220, 220, QImage::Format_RGB32);
    expected.fill(QColor(255, 255, 200));
    QPainter painter(&expected);
    int k = 0;
    for (const int esc : angles) {
      draw::FontSpec wanted;
      wanted.height = -c.height;
      wanted.width = c.width;
      wanted.escapement = esc;
      wanted.weight = c.weight;
      wanted.underline = c.underline;
      wanted.face = c.face;
      const draw::Handle f = t.CreateFont(wanted);
      const draw::Handle old = t.SelectObject(f);
      for (const char* text : texts) {
        const draw::Point at{20 + (k * 37) % 180, 20 + (k * 53) % 180};
        const draw::Colour ink = k % 2 == 0 ? RGB(0, 0, 0) : RGB(200, 0, 0);
        ++k;
        t.SetForeColor(ink);
        t.TextOut(at.x, at.y, text, static_cast<int>(std::string_view(text).size()));
        PaintText(painter, at, text, wanted, ink, c.bkMode, RGB(255, 255, 200));
      }
      t.SelectObject(old);
      t.DeleteObject(f);
    }
    painter.end();
    const QImage got = t.Image();
    int differing = 0;
    for (int y = 0; y < 220; ++y)
      for (int x = 0; x < 220; ++x) differing += got.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(DrawQt, ManyLabelsOfOneFontHaveThePixelsAPainterGivesThem) {
  // A first picture writes thousands of labels in one font: member numbers,
  // values with signs, decimals and exponents, every printable character,
  // level or turned along the members. Each must have the pixels a painter
  // gives it alone, the thousandth as the first, also where it runs off the
  // picture's edges. Turned labels of the fixed-pitch faces are put together
  // from kept glyphs: none may be painted whole, or the store never serves.
  struct Case {
    const char* face;
    int height, width, weight;
    bool italic;
    int escapement;
    bool keptTurned;
  };
  const Case cases[] = {
      {"ＭＳ ゴシック", 12, 6, 400, false, 0, false},     {"ＭＳ ゴシック", 17, 8, 700, false, 0, false},
      {"ＭＳ 明朝", 14, 7, 400, false, 0, false},         {"ＭＳ ゴシック", 13, 6, 400, true, 0, false},
      {"ＭＳ Ｐゴシック", 12, 0, 400, false, 0, false},   {"ＭＳ ゴシック", 12, 6, 400, false, 900, true},
      {"ＭＳ ゴシック", 12, 6, 400, false, 2700, true},   {"ＭＳ ゴシック", 12, 6, 400, false, 450, true},
      {"ＭＳ ゴシック", 12, 6, 400, false, 15, true},     {"ＭＳ ゴシック", 17, 8, 700, false, 1350, true},
      {"ＭＳ ゴシック", 12, 6, 400, false, -1783, true},  {"ＭＳ 明朝", 14, 7, 400, false, 3150, true},
      {"ＭＳ Ｐゴシック", 12, 0, 400, false, 300, false}, {"ＭＳ ゴシック", 13, 6, 400, true, 600, false},
  };
  std::vector<std::string> texts;
  for (int n = 1; n <= 400; n += 7) texts.push_back(std::to_string(n * 37));
  for (const char* v : {"-12.50", "  3.004", "1.25E+03", "-0.00", "    12", "(7)", "C12-3", "#%&@~|"}) texts.push_back(v);
  std::string all;
  for (char ch = 0x20; ch < 0x7F; ++ch) all += ch;
  texts.push_back(all.substr(0, 32));
  texts.push_back(all.substr(32, 32));
  texts.push_back(all.substr(64));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height) + (c.italic ? " italic" : "") + " at " +
                 std::to_string(c.escapement));
    RasterTarget t(300, 200);
    t.SetBackColor(RGB(255, 255, 255));
    t.Cls();
    t.SetScaleMode(draw::ScalePixels);
    draw::FontSpec wanted;
    wanted.height = -c.height;
    wanted.width = c.width;
    wanted.weight = c.weight;
    wanted.italic = c.italic;
    wanted.escapement = c.escapement;
    wanted.face = c.face;
    const draw::Handle f = t.CreateFont(wanted);
    const draw::Handle old = t.SelectObject(f);
    QImage expected(300, 200, QImage::Format_RGB32);
    expected.fill(QColor(255, 255, 255));
    QPainter painter(&expected);
    int k = 0;
    // Each label three times, at places that include the four edges.
    for (int round = 0; round < 3; ++round)
      for (const std::string& text : texts) {
        const draw::Point at{-20 + (k * 71) % 330, -8 + (k * 29) % 214};
        const draw::Colour ink = k % 3 == 0 ? RGB(0, 0, 0) : RGB(0, 0, 200);
        ++k;
        t.SetForeColor(ink);
        t.TextOut(at.x, at.y, text, static_cast<int>(text.size()));
        PaintText(painter, at, text, wanted, ink, draw::BkTransparent, RGB(255, 255, 255));
      }
    t.SelectObject(old);
    t.DeleteObject(f);
    painter.end();
    const QImage got = t.Image();
    int differing = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x) differing += got.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    if (c.keptTurned) {
      EXPECT_EQ(t.TurnedLabels().painted, 0u);
      EXPECT_EQ(t.TurnedLabels().kept, 3 * texts.size());
    }
  }
}

TEST_F(DrawQt, TurnedLabelsKeptOnOneSurfaceHaveThePixelsAPainterGivesThem) {
  // Labels turned along members, one after another on one surface as the
  // redraws of a session write them, each differing from the last in one
  // thing the kept glyphs depend on. Every font first writes more labels
  // than are checked against a whole rendering, so that what the store
  // serves is what shows: each label must have the pixels a painter gives
  // it, and a fixed-pitch one must be put together from kept glyphs.
  draw::FontSpec base;
  base.height = -12;
  base.width = 6;
  base.escapement = 450;
  base.face = "ＭＳ ゴシック";
  struct Step {
    const char* what;
    std::string text;
    draw::FontSpec font;
    draw::Colour ink;
    draw::Point at;
    bool kept;
  };
  const auto with = [&base](auto change) {
    draw::FontSpec f = base;
    change(f);
    return f;
  };
  const std::vector<Step> steps = {
      {"the first label", "-12.50", base, RGB(0, 0, 0), {60, 60}, true},
      {"the same label elsewhere", "-12.50", base, RGB(0, 0, 0), {97, 31}, true},
      {"its characters at other places", "12.50-", base, RGB(0, 0, 0), {60, 60}, true},
      {"another colour", "-12.50", base, RGB(200, 0, 0), {60, 60}, true},
      {"the angle a degree on", "-12.50", with([](auto& f) { f.escapement = 460; }), RGB(0, 0, 0), {60, 60}, true},
      {"the angle turned right round", "-12.50", with([](auto& f) { f.escapement = 2250; }), RGB(0, 0, 0), {60, 60},
       true},
      {"the height", "-12.50", with([](auto& f) { f.height = -16; }), RGB(0, 0, 0), {60, 60}, true},
      {"the width", "-12.50", with([](auto& f) { f.width = 8; }), RGB(0, 0, 0), {60, 60}, true},
      {"the weight", "-12.50", with([](auto& f) { f.weight = 700; }), RGB(0, 0, 0), {60, 60}, true},
      {"the face", "-12.50", with([](auto& f) { f.face = "ＭＳ 明朝"; }), RGB(0, 0, 0), {60, 60}, true},
      {"underlined: painted whole", "-12.50", with([](auto& f) { f.underline = true; }), RGB(0, 0, 0), {60, 60},
       false},
      {"off the top left edge", "-12.50", base, RGB(0, 0, 0), {-9, 4}, true},
      {"off the bottom right edge", "-12.50", base, RGB(0, 0, 0), {112, 118}, true},
  };
  RasterTarget session(120, 120);
  session.SetScaleMode(draw::ScalePixels);
  session.SetBackColor(RGB(255, 255, 255));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const draw::Handle f = session.CreateFont(step.font);
    const draw::Handle old = session.SelectObject(f);
    for (int n = 0; n < 40; ++n) {
      const std::string other = std::to_string(-n * 7.25);
      session.TextOut(10 + n, 20 + n, other, static_cast<int>(other.size()));
    }
    session.Cls();
    const RasterTarget::TurnedLabelCounts before = session.TurnedLabels();
    session.SetForeColor(step.ink);
    session.TextOut(step.at.x, step.at.y, step.text, static_cast<int>(step.text.size()));
    session.SelectObject(old);
    session.DeleteObject(f);
    const QImage got = session.Image();
    QImage expected(120, 120, QImage::Format_RGB32);
    expected.fill(QColor(255, 255, 255));
    {
      QPainter painter(&expected);
      PaintText(painter, step.at, step.text, step.font, step.ink, draw::BkTransparent, RGB(255, 255, 255));
    }
    int differing = 0, ink = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) {
        differing += got.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        ink += expected.pixel(x, y) != QColor(255, 255, 255).rgb() ? 1 : 0;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(session.TurnedLabels().kept - before.kept, step.kept ? 1u : 0u);
  }
}

TEST_F(DrawQt, TheSceneGoesIntoAPdf) {
  const std::string path = OutPath("draw_printer_scene.pdf");
  std::filesystem::remove(path);
  {
    PrinterTarget p(path, 600);
    EXPECT_NEAR(p.TwipsPerPixelX(), 2.4, 1e-12);
    p.SetScaleMode(draw::ScaleCentimetres);
    EXPECT_GT(p.ScaleWidth(), 15);   // A4 minus margins
    EXPECT_LT(p.ScaleWidth(), 21);
    p.SetBkMode(draw::BkTransparent);
    DrawScene(p, 6);  // 96 dpi pixels at 600 dpi, about
    p.SetFontSize(9);
    p.SetCurrentX(1);
    p.SetCurrentY(20);
    p.PSet(1, 20, RGB(255, 255, 255));
    p.Print("ZELK/3D  節点数 =  12 ");
    EXPECT_TRUE(p.DocumentStarted());
    p.EndDoc();
    EXPECT_EQ(p.PagesPrinted(), 1);
  }
  ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
  EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), 1000);
}

}  // namespace
}  // namespace zelk::qt

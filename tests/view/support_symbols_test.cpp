// Support symbols, spring and value texts, the origin mark, and the turn of
// symbol offsets with the view on the screen and on paper.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "model/NodeTables.h"
#include "platform/draw/RecordingTarget.h"
#include "support/ModelFixtures.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/SolidRender.h"
#include "view/draw/SupportDraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {
namespace {

using draw::CallKind;

// One node at canvas (500, 500) on a canvas of one pixel a unit, y up; the
// view straight along Y (angles 0), so X offsets run right and Z offsets up.
class SupportSymbols : public ::testing::Test {
 protected:
  draw::RecordingTarget canvas{1000, 1000};
  int32_t row = 0;

  void SetUp() override {
    testsupport::FrameFixtureBuild();
    canvas.Scale(0, 1000, 1000, 0);
    ProjectedMinX = ProjectedMinY = 0;
    ViewScaleX = ViewScaleY = 1;
    ViewMarginX = ViewMarginY = 0;
    MarkBaseSize = 40;
    ViewAngleX = ViewAngleY = ViewAngleZ = 0;
    DisplayConditions.SupportMarkScale = 1;
    DisplayItems.ShowSupportCodes = 0;
    DisplayItems.ShowSupportValues = 0;
    DrawFontHeight = -12;
    row = model::NodeIndexByNumber[1];
    NodeScreenX[static_cast<std::size_t>(row)] = 500;
    NodeScreenY[static_cast<std::size_t>(row)] = 500;
  }

  void Codes(const std::string& six) {
    auto& b = model::NodeBoundaryTable[static_cast<std::size_t>(row)];
    for (int d = 1; d <= 6; ++d) b.BoundaryCode(d) = static_cast<int16_t>(six[static_cast<std::size_t>(d - 1)] - '0');
  }
  void Values(std::array<const char*, 6> texts) {
    auto& v = model::NodeSupportValueTable[static_cast<std::size_t>(row)].SupportValueText;
    for (std::size_t d = 1; d <= 6; ++d) {
      std::string t = texts[d - 1];
      t.resize(12, ' ');
      v[d] = t;
    }
  }
  std::vector<draw::DrawCall> DrawOn(const Device& dev) {
    canvas.ClearLog();
    NodeSupportDraw(dev, row, SupportSymbolSize(dev));
    return canvas.Lines();
  }
  // Device pixel of an offset from the node on the screen.
  static draw::Point At(double dx, double dy) {
    return {draw::RoundHalfEven(500 + dx), draw::RoundHalfEven(500 - dy)};
  }
};

TEST_F(SupportSymbols, SymbolChosenByTheCodes) {
  struct Case {
    const char* codes;
    size_t lines;
    draw::Point a, b;  // one line the symbol must have
    int width;         // of that line
  } cases[] = {
      {"111000", 3, At(0, 0), At(-8, -13.856), 1},            // pin
      {"111111", 5, At(-12.8, -4), At(12.8, -4), 2},          // fixed: bold ground line
      {"000111", 8, At(6.4, 12.8), At(6.4, 6.4), 2},          // rotation fixed: brackets
      {"001000", 4, At(-11.2, -19.2), At(11.2, -19.2), 1},    // roller: ground line
      {"100000", 4, At(0, 0), At(13.856, 0), 1},              // roller in X, seen along Y
      {"003000", 4, At(-11.2, -19.2), At(11.2, -19.2), 1},    // uplift drawn as a roller
      {"100111", 6, At(-11.2, -11.2), At(11.2, 11.2), 1},     // partial fixity
      {"111200", 6, At(-11.2, 11.2), At(11.2, -11.2), 1},     // rotational spring: partial
      {"222000", 15, At(0, 0), At(7.4256, 0), 1},             // three springs, no symbol
      {"020111", 5, At(0, 0), At(0, 0), 1},                   // the Y spring only
      {"000000", 0, {}, {}, 0},
  };
  const Device dev = ScreenDeviceSet(canvas);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes);
    Codes(c.codes);
    const auto lines = DrawOn(dev);
    EXPECT_EQ(lines.size(), c.lines);
    if (c.lines == 0) continue;
    const draw::DrawCall* line = canvas.FindLine(c.a, c.b);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->pen.width, c.width);
    EXPECT_EQ(canvas.DrawWidth(), 1);
    // The record keeps its codes.
    EXPECT_EQ(model::NodeBoundaryTable[static_cast<std::size_t>(row)].BoundaryCode(3), c.codes[2] - '0');
  }
}

TEST_F(SupportSymbols, UpliftMarksAndSpringInZ) {
  const Device dev = ScreenDeviceSet(canvas);
  Codes("003000");
  DrawOn(dev);
  const draw::DrawCall* f = canvas.FindText("F");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->points[0], At(0, -24));  // 1.5 sizes below the node
  Codes("004000");
  const auto lines = DrawOn(dev);
  ASSERT_EQ(lines.size(), 5u);  // the spring, no roller
  const double g = 32 / 4.3094, t = 0.57735 * g;
  // The zigzag swings across the screen even though it hangs along Z.
  EXPECT_TRUE(canvas.FindLine(At(0, -g), At(-g, -g - t)));
  EXPECT_TRUE(canvas.FindLine(At(-g, -g - t), At(g, -g - 3 * t)));
  f = canvas.FindText("F");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->points[0], At(0, -2 * g - 4 * t));
}

TEST_F(SupportSymbols, CodeAndValueTexts) {
  DisplayItems.ShowSupportCodes = 1;
  DisplayItems.ShowSupportValues = 1;
  const Device dev = ScreenDeviceSet(canvas);
  const double a = 2.0 * -12;  // label step: up the screen
  Codes("110000");
  Values({"", "", "", "", "", ""});
  DrawOn(dev);
  const draw::DrawCall* code = canvas.FindText(" 110000");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->points[0], At(0, -a));

  // No code, no symbol, but the value in Y.
  Codes("000000");
  Values({"", "1500", "", "", "", ""});
  EXPECT_TRUE(DrawOn(dev).empty());
  ASSERT_EQ(canvas.Texts().size(), 1u);
  EXPECT_EQ(canvas.Texts()[0].text, "Y:1500        ");
  EXPECT_EQ(canvas.Texts()[0].points[0], At(0, -16 + 0.5 * a));

  // Uplift with a spring starts the values a line and a half down.
  Codes("004000");
  Values({"10", "", "0", "", "", ""});
  DrawOn(dev);
  Values({"10", "", "20", "", "", ""});
  DrawOn(dev);
  const draw::DrawCall* x = canvas.FindText("X:10          ");
  const draw::DrawCall* z = canvas.FindText("Z:20          ");
  ASSERT_NE(x, nullptr);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(x->points[0], At(0, -16 + 1.5 * a));
  EXPECT_EQ(z->points[0], At(0, -16 + 2.5 * a));
}

TEST_F(SupportSymbols, PaperDrawsTheSameFigureOnItsDownwardAxis) {
  // Paper: centimetres, y down, 100 pixels a centimetre; the node at (5, 5).
  PrintOriginX = PrintOriginY = 0;
  PrintScaleFactor = 0.01;
  PrintZoneOriginX = PrintZoneOriginY = 0;
  PrintPaperHeight = 10;
  Codes("111111");
  for (bool onPaper : {false, true}) {
    SCOPED_TRACE(onPaper ? "paper" : "screen");
    if (onPaper) {
      canvas.Scale(0, 0, 10, 10);
    } else {
      canvas.Scale(0, 1000, 1000, 0);
    }
    const Device dev = onPaper ? PrinterDeviceSet(canvas) : ScreenDeviceSet(canvas);
    const auto lines = DrawOn(dev);
    ASSERT_EQ(lines.size(), 5u);
    const draw::Point node = dev.ToDevice(dev.MapX(500), dev.MapY(500));
    EXPECT_EQ(node, (draw::Point{500, 500}));
    EXPECT_EQ(lines[0].pen.width, onPaper ? 3 : 2);
    EXPECT_GT(lines[0].points[0].y, node.y);  // the ground line below the node
    for (std::size_t k = 1; k < 5; ++k) {
      const auto& p = lines[k].points;
      const draw::Point upper = p[0].y < p[1].y ? p[0] : p[1];
      const draw::Point lower = p[0].y < p[1].y ? p[1] : p[0];
      EXPECT_LT(lower.x, upper.x);  // the hatch leans the same way
      EXPECT_GT(upper.y, node.y);
    }
  }
}

TEST_F(SupportSymbols, OriginMark) {
  model::NodeBoundaryTable[0] = {};
  NodeScreenX[0] = 100;
  NodeScreenY[0] = 200;
  canvas.SetFillStyle(draw::FillSolid);
  OriginMarkDraw(ScreenDeviceSet(canvas));
  const auto circles = canvas.Of(CallKind::Ellipse);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_FALSE(circles[0].filled);
  EXPECT_EQ(circles[0].pen.colour, draw::RGB(128, 0, 128));
  EXPECT_EQ(circles[0].pen.width, 2);
  EXPECT_NEAR((circles[0].right - circles[0].left) / 2.0, 19.2, 1);
  const double d = 1.4142 * 16;
  EXPECT_TRUE(canvas.FindLine({draw::RoundHalfEven(100 - d), draw::RoundHalfEven(800 + d)},
                              {draw::RoundHalfEven(100 + d), draw::RoundHalfEven(800 - d)}));
  EXPECT_EQ(canvas.DrawWidth(), 1);
  EXPECT_EQ(canvas.ForeColor(), draw::RGB(128, 0, 128));
}

TEST(PointsRotate2D, ScreenTurnsLikeTheProjectionAndPaperMirrorsACopy) {
  draw::RecordingTarget target(100, 100);
  const Device screen = ScreenDeviceSet(target);
  const Device paper = PrinterDeviceSet(target);
  PerspectiveFlag = 0;
  ViewAngleX = 35;
  ViewAngleY = 10;
  ViewAngleZ = -35;
  ViewAnglesSet();
  const std::array<double, 4> dx{0, 1, 0, 2.5}, dy{0, 0, 1, -1.5}, dz{0, 0, 0, 3};
  std::array<double, 4> ox{}, oy{};
  PointsRotate2D(screen, 3, dx, dy, dz, ox, oy, 10, 20);
  EXPECT_EQ(ox[0], 10);
  EXPECT_EQ(oy[0], 20);
  for (std::size_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    double x = dx[i], y = dy[i], z = dz[i], px = 0, py = 0;
    PointProject(x, y, z, 0, 0, 0, px, py);
    EXPECT_NEAR(ox[i] - 10, px, 1e-12);
    EXPECT_NEAR(oy[i] - 20, py, 1e-12);
  }
  // Paper with the negative size a printed symbol takes: the same figure,
  // its y mirrored for the page; the caller's offsets stay as they were.
  std::array<double, 4> nx{}, ny{}, nz{}, px{}, py{};
  for (std::size_t i = 0; i < 4; ++i) {
    nx[i] = -dx[i];
    ny[i] = -dy[i];
    nz[i] = -dz[i];
  }
  const auto kept = nx;
  PointsRotate2D(paper, 3, nx, ny, nz, px, py, 10, 20);
  PointsRotate2D(paper, 3, nx, ny, nz, px, py, 10, 20);
  EXPECT_EQ(nx, kept);
  for (std::size_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(px[i] - 10, ox[i] - 10, 1e-12);
    EXPECT_NEAR(py[i] - 20, -(oy[i] - 20), 1e-12);
  }
}

}  // namespace
}  // namespace zelk::view

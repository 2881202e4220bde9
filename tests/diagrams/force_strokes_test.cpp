// The strokes under the member force diagrams: end values by component
// code, strips, axial and shear arrows, the member curve and its parabola.
#include <cmath>

#include "diagram_fixture.h"
#include "diagrams/draw/DiagramGeometry.h"
#include "diagrams/draw/ForceGeometry.h"
#include "diagrams/draw/MemberCurve.h"
#include "model/ElementId.h"
#include "view/draw/ViewSettings.h"

namespace zelk::diagrams::test {
namespace {

using draw::Point;

TEST(ParabolaFit, ThroughThreePoints) {
  struct { double x1, y1, x2, y2, x3, y3, A, B, C; } cases[] = {
      {0, 0, 1, 1, 2, 4, 1, 0, 0},
      {0, 7, 1, 7, 2, 7, 0, 0, 7},
      {0, 1, 0.5, 3, 1, 1, -8, 8, 1},  // zero ends lifted to 1, 3 at the middle
      {2, 1, 2, 5, 2, 9, 0, 0, 1},     // one abscissa: no determinant, no curvature
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y2);
    double A = -1, B = -1, C = -1;
    ParabolaFit(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, A, B, C);
    EXPECT_NEAR(A, c.A, 1e-12);
    EXPECT_NEAR(B, c.B, 1e-12);
    EXPECT_NEAR(C, c.C, 1e-12);
  }
}

class Strokes : public DiagramFixture {};

TEST_F(Strokes, LookupByComponentCodeAndElementKind) {
  EndValues(Frame(Ids::Beam), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  Frame(Ids::Beam).PlottedRatio1 = 0.5f;
  analysis::TrussForces[1].AxialForce = 7;
  analysis::TrussForces[1].PlottedRatio2 = 0.25f;
  EndValues(analysis::WallEndForces[1], {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});
  const int32_t truss = model::TrussIdBase + 1, wall = model::WallIdBase + 1;
  struct { int32_t e, code; double value; } cases[] = {
      {Ids::Beam, 1, 1},   {Ids::Beam, 12, 2},  {Ids::Beam, 2, 3},   {Ids::Beam, 5, 6},
      {Ids::Beam, 7, 8},   {Ids::Beam, 8, 9},   {Ids::Beam, 11, 12}, {Ids::Beam, 21, 0.5},
      {Ids::Beam, 13, 0},  {truss, 1, 7},       {truss, 12, -7},     {truss, 22, 0.25},
      {wall, 1, 21},       {wall, 12, 22},      {wall, 3, 24},       {wall, 10, 31},
      {wall, 11, 32},      {wall, 21, 0},       {0, 1, 0},
  };
  for (int code = 2; code <= 11; ++code) {
    SCOPED_TRACE(code);
    double x, y;
    EXPECT_EQ(DiagramValueLookup(Screen(), truss, 1, code, 1.0, x, y), 0);
    if (code >= 4 && code <= 9) {
      EXPECT_EQ(DiagramValueLookup(Screen(), wall, 1, code, 1.0, x, y), 0);
    }
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.e << " code " << c.code);
    double x, y;
    EXPECT_FLOAT_EQ(DiagramValueLookup(Screen(), c.e, 1, c.code, 2.0, x, y), 2 * c.value);
  }
}

TEST_F(Strokes, EndsOnTheDeviceAWallsEndTwoBetweenItsTopCorners) {
  double x, y;
  DiagramValueLookup(Screen(), Ids::Beam, 2, 9, 1.0, x, y);
  EXPECT_EQ(Screen().ToDevice(x, y), NodePixel(model::MemberNodeJ[Ids::Beam]));
  const auto& corners = model::WallTable[1].WallNode;
  DiagramValueLookup(Screen(), model::WallIdBase + 1, 2, 1, 1.0, x, y);
  const Point p3 = NodePixel(corners[3]), p4 = NodePixel(corners[4]);
  const Point end = Screen().ToDevice(x, y);
  EXPECT_NEAR(end.x, (p3.x + p4.x) / 2.0, 1);
  EXPECT_NEAR(end.y, (p3.y + p4.y) / 2.0, 1);
}

TEST_F(Strokes, StripsRunFromTheirStartToTheirEnd) {
  const int32_t i = NodeRow(model::MemberNodeI[Ids::Beam]), j = NodeRow(model::MemberNodeJ[Ids::Beam]);
  const Point pi = NodePixel(model::MemberNodeI[Ids::Beam]), pj = NodePixel(model::MemberNodeJ[Ids::Beam]);
  const double xi = view::CanvasMapX(view::NodeScreenX[At(i)]), yi = view::CanvasMapY(view::NodeScreenY[At(i)]);
  const double xj = view::CanvasMapX(view::NodeScreenX[At(j)]), yj = view::CanvasMapY(view::NodeScreenY[At(j)]);
  struct { const char* name; double L, a, b; Point start; } cases[] = {
      {"whole element, no length", 0, 0, 0, pi},
      {"second half", 6, 3, 0, Point{draw::RoundHalfEven((pi.x + pj.x) / 2.0), draw::RoundHalfEven((pi.y + pj.y) / 2.0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.ClearLog();
    const view::Device screen = Screen();
    StressStrips strip(screen, 3, Ids::Beam, i, j, c.L, xi, yi, xj, yj, 1.0);
    strip.Add(1, 2, c.a, c.b);
    strip.Draw();
    const auto lines = canvas.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0].points[0].x, c.start.x, 1);
    EXPECT_NEAR(lines[0].points[0].y, c.start.y, 1);
    EXPECT_EQ(lines[2].points[1], pj);
    // The offsets stand in the ratio of the values, across the element.
    EXPECT_NEAR(Length(lines[2]) / Length(lines[0]), 2.0, 0.05);
  }
}

TEST_F(Strokes, ConstantShearOneCentreMarkElseTwoArrowsTheSameWay) {
  const auto draw = [&](double vs, double ve) {
    canvas.ClearLog();
    double x1, y1, x2, y2;
    ElementEndsProjected(Ids::Beam, x1, y1, x2, y2);
    ShearArrowDraw(Screen(), Ids::Beam, vs, ve, 20, x1, y1, x2, y2, 3, 0);
    return canvas.Lines();
  };
  const auto two = draw(8, -6);
  ASSERT_EQ(two.size(), 6u);  // shaft and barb, second barb; twice
  // Shafts from -h/2 to h/2: the second of value 6, pointing as the first.
  const double first = Length(two[0]), second = Length(two[3]);
  EXPECT_NEAR(second / first, 6.0 / 8.0, 0.03);
  const int dir1x = two[0].points[1].x - two[0].points[0].x, dir1y = two[0].points[1].y - two[0].points[0].y;
  const int dir2x = two[3].points[1].x - two[3].points[0].x, dir2y = two[3].points[1].y - two[3].points[0].y;
  EXPECT_GT(dir1x * dir2x + dir1y * dir2y, 0);
  const auto one = draw(8, -8);
  ASSERT_EQ(one.size(), 3u);
  EXPECT_NEAR(Length(one[0]), first, 1.5);
  EXPECT_TRUE(draw(0, 0).empty());
}

TEST_F(Strokes, AxialArrowSpansItsValueHeadsOutForTension) {
  double x1, y1, x2, y2;
  ElementEndsProjected(Ids::Beam, x1, y1, x2, y2);
  const auto draw = [&](double v) {
    canvas.ClearLog();
    AxialArrowDraw(Screen(), Ids::Beam, v, 10, x1, y1, x2, y2, 2);
    return canvas.Lines();
  };
  const auto tension = draw(5), compression = draw(-5);
  ASSERT_EQ(tension.size(), 5u);
  ASSERT_EQ(compression.size(), 5u);
  // The shaft (2-5) runs between the tips: the full length for tension, 0.654
  // of it for compression; the heads' barbs turn round.
  EXPECT_NEAR(Length(compression[2]) / Length(tension[2]), 0.654, 0.02);
  const double h = std::fabs(view::ViewScaleY) * 5 / 10 * std::fabs(Screen().pixelsPerUnitX);
  EXPECT_LE(Length(tension[2]), h + 1);
  EXPECT_TRUE(draw(0).empty());
}

TEST_F(Strokes, ShearAndAxialArrowsOnPaperStandOffAndTurnForThePage) {
  draw::RecordingTarget paper(2000, 2800, 2.4, 2.4);
  paper.SetScaleMode(draw::ScaleCentimetres);
  view::Printer = &paper;
  view::ViewMode = view::ViewModePrintResults;
  view::PrintScaleFactor = 0.5;
  view::PrintPaperHeight = 25;
  const view::Device dev = view::PrinterDeviceSet(paper);
  // Seen from the front the beam's local z stands in the page.
  view::ViewAngleX = 0, view::ViewAngleY = 0, view::ViewAngleZ = 0;
  double x1, y1, x2, y2;
  ElementEndsProjected(Ids::Beam, x1, y1, x2, y2);
  AxialArrowDraw(dev, Ids::Beam, 5, 10, x1, y1, x2, y2, 3);
  const auto lines = paper.Lines();
  ASSERT_EQ(lines.size(), 5u);
  // The shaft's middle stands 36 pixels from the member's middle.
  const Point a = dev.ToDevice(dev.MapX(x1), dev.MapY(y1)), b = dev.ToDevice(dev.MapX(x2), dev.MapY(y2));
  const double mx = (lines[2].points[0].x + lines[2].points[1].x) / 2.0 - (a.x + b.x) / 2.0;
  const double my = (lines[2].points[0].y + lines[2].points[1].y) / 2.0 - (a.y + b.y) / 2.0;
  EXPECT_NEAR(std::sqrt(mx * mx + my * my), 36, 1.5);
}

TEST_F(Strokes, MemberCurveStraightCurvedOrEndOn) {
  const int32_t beam = Ids::Beam;
  auto& rec = Frame(beam);
  const auto draw = [&](double vi, double vj, float mid) {
    rec.MiddleValue[1] = mid;
    canvas.ClearLog();
    MemberCurveDraw(Screen(), beam, vi, vj, 0.1, 1);
    return canvas.Lines();
  };
  // Zero everywhere: two ordinates of no length and one straight segment.
  auto lines = draw(0, 0, 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].points[0], lines[0].points[1]);
  // Zero ends, a middle value: the parabola through 17 points.
  lines = draw(0, 0, 10);
  ASSERT_EQ(lines.size(), 18u);
  // The middle within a ten-thousandth of the ends' line: straight.
  lines = draw(10, 10, 0.0005f);
  ASSERT_EQ(lines.size(), 3u);
  lines = draw(10, 10, 0.002f);
  EXPECT_EQ(lines.size(), 18u);
  // A truss draws nothing.
  canvas.ClearLog();
  MemberCurveDraw(Screen(), model::TrussIdBase + 1, 1, 1, 1, 1);
  EXPECT_TRUE(canvas.Lines().empty());
}

TEST_F(Strokes, MemberCurveComponentTwoOrdinatesOppositeAtTheEnds) {
  // Plan view: local y of a beam lies in the plane of the picture.
  view::ViewAngleX = 90, view::ViewAngleY = 0, view::ViewAngleZ = 0;
  const view::Device dev = Screen();
  canvas.ClearLog();
  MemberCurveDraw(dev, Ids::Beam, 5, 5, 1, 2);
  const auto lines = canvas.Lines();
  ASSERT_GE(lines.size(), 2u);
  const auto& first = lines.front();
  const auto& last = lines.back();
  // +5 at end i, -5 at end j: the two ordinates point opposite ways.
  const int d1x = first.points[1].x - first.points[0].x, d1y = first.points[1].y - first.points[0].y;
  const int d2x = last.points[1].x - last.points[0].x, d2y = last.points[1].y - last.points[0].y;
  EXPECT_LT(d1x * d2x + d1y * d2y, 0);
}

TEST_F(Strokes, MemberCurveSeenEndOnOrVeryShortStaysFinite) {
  // A column seen from above: both ends on one canvas point.
  view::ViewAngleX = 90, view::ViewAngleY = 0, view::ViewAngleZ = 0;
  view::ViewAnglesSet();
  Frame(Ids::Column).MiddleValue[1] = 7;
  const int32_t i = NodeRow(model::MemberNodeI[Ids::Column]), j = NodeRow(model::MemberNodeJ[Ids::Column]);
  view::NodeScreenX[At(j)] = view::NodeScreenX[At(i)];
  view::NodeScreenY[At(j)] = view::NodeScreenY[At(i)];
  canvas.ClearLog();
  MemberCurveDraw(Screen(), Ids::Column, 3, 4, 0.1, 1);
  EXPECT_EQ(canvas.Lines().size(), 3u);  // never curved
  // Ends 0.00005 canvas units apart: curved through samples 1, 9 and 17.
  view::NodeScreenX[At(j)] = view::NodeScreenX[At(i)] + 0.00005 / view::ViewScaleX;
  canvas.ClearLog();
  MemberCurveDraw(Screen(), Ids::Column, 3, 4, 0.1, 1);
  EXPECT_EQ(canvas.Lines().size(), 4u);
}

}  // namespace
}  // namespace zelk::diagrams::test

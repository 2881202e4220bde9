// Floor loads drawn on a recording canvas in a plan view: the fill, the
// dotted transfer patterns, the outline, the first-edge mark, the labels, the
// warning marks and the attributes left behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "loads/floor_model.h"
#include "model/ListAccess.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelChanged.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"
#include "platform/draw/RecordingTarget.h"
#include "support/FloorPlanView.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/PlaneLoadDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {
namespace {

using draw::CallKind;
using draw::DrawCall;
using draw::Point;
using loads::floortest::FloorFrame;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// A plan view: model (x, y) is canvas (100 + 50x, 100 + 50y), one pixel a
// canvas unit, y up, so the pixel is (100 + 50x, 900 - 50y).
class FloorDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.Scale(0, 1000, 1000, 0);
    DisplayDefaultsSet();
    ColourTableSet();
    testsupport::FloorPlanView(50, 100);
    ViewMode = ViewModeModel;
  }
  // Projected positions of every node, as the display range gives them.
  static void Project() { testsupport::FloorPlanProject(50, 100); }

  static Point Px(double x, double y) { return {draw::RoundHalfEven(100 + 50 * x), draw::RoundHalfEven(900 - 50 * y)}; }

  int32_t Rectangle(int32_t transfer, double w = 6, double h = 4) {
    frame.Panel({{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}});
    const int32_t row = frame.FloorLoad(1, {1, 2, 3, 4}, transfer);
    Project();
    return row;
  }
  void Draw(int32_t row) {
    canvas.ClearLog();
    PlaneLoadsDraw(ScreenDeviceSet(canvas), row);
  }
  std::vector<DrawCall> LinesOfStyle(int style, int width = 1) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : canvas.Lines())
      if (c.pen.style == style && c.pen.width == width) out.push_back(c);
    return out;
  }
  static bool Joins(const DrawCall& c, Point a, Point b) {
    return (c.points[0] == a && c.points[1] == b) || (c.points[0] == b && c.points[1] == a);
  }
  bool HasStyledLine(int style, int width, Point a, Point b) const {
    const auto lines = LinesOfStyle(style, width);
    return std::any_of(lines.begin(), lines.end(), [&](const DrawCall& c) { return Joins(c, a, b); });
  }

  FloorFrame frame;
  draw::RecordingTarget canvas{1000, 1000};
};

TEST_F(FloorDraw, TwoWayRectangleIsFilledPatternedOutlinedAndMarked) {
  Draw(Rectangle(0));
  const auto polygons = canvas.Of(CallKind::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  const DrawCall& fill = polygons[0];
  EXPECT_THAT(fill.points, ::testing::ElementsAre(Px(0, 0), Px(6, 0), Px(6, 4), Px(0, 4)));
  EXPECT_EQ(fill.brush.style, draw::FillSolid);
  EXPECT_EQ(fill.brush.colour, draw::RGB(175, 175, 175));
  EXPECT_EQ(fill.brush.mode, draw::ModeCopyPen);
  EXPECT_EQ(fill.pen.colour, 0);
  EXPECT_EQ(fill.pen.width, 1);

  // The load runs from corners 1 and 4 to (2, 2), from 2 and 3 to (4, 2),
  // along the ridge between them.
  const auto dotted = LinesOfStyle(draw::StyleDot);
  EXPECT_EQ(dotted.size(), 5u);
  for (const auto& [a, b] : std::vector<std::pair<Point, Point>>{{Px(0, 0), Px(2, 2)},
                                                                {Px(0, 4), Px(2, 2)},
                                                                {Px(6, 0), Px(4, 2)},
                                                                {Px(6, 4), Px(4, 2)},
                                                                {Px(2, 2), Px(4, 2)}}) {
    SCOPED_TRACE(::testing::PrintToString(a) + " " + ::testing::PrintToString(b));
    EXPECT_TRUE(HasStyledLine(draw::StyleDot, 1, a, b));
  }
  for (const DrawCall& c : dotted) EXPECT_EQ(c.pen.colour, 0);

  // The 2-pixel outline, and the dashed mark 7.5 units inside the first edge.
  EXPECT_EQ(LinesOfStyle(draw::StyleSolid, 2).size(), 4u);
  EXPECT_TRUE(HasStyledLine(draw::StyleSolid, 2, Px(0, 0), Px(6, 0)));
  EXPECT_TRUE(HasStyledLine(draw::StyleSolid, 2, Px(0, 4), Px(0, 0)));
  const auto mark = LinesOfStyle(draw::StyleDash, 1);
  ASSERT_EQ(mark.size(), 1u);
  EXPECT_TRUE(Joins(mark[0], Point{100, 892}, Point{400, 892}));
  EXPECT_TRUE(canvas.Texts().empty());  // no label by default

  // The plain drawing's attributes afterwards.
  EXPECT_EQ(canvas.FillStyle(), draw::FillTransparent);
  EXPECT_EQ(canvas.FillColor(), ItemColour(StyleItem::Fill));
  EXPECT_EQ(canvas.ForeColor(), ItemColour(StyleItem::Foreground));
  EXPECT_EQ(canvas.DrawWidth(), 1);
  EXPECT_EQ(canvas.DrawMode(), draw::ModeCopyPen);
  EXPECT_EQ(canvas.DrawStyle(), draw::StyleSolid);
}

TEST_F(FloorDraw, ASquareSendsItsLoadToTheCentre) {
  Draw(Rectangle(0, 4, 4));
  const auto dotted = LinesOfStyle(draw::StyleDot);
  int toCentre = 0;
  for (const DrawCall& c : dotted)
    if (c.points[0] == Px(2, 2) || c.points[1] == Px(2, 2)) ++toCentre;
  EXPECT_GE(toCentre, 4);
  for (const Point corner : {Px(0, 0), Px(4, 0), Px(4, 4), Px(0, 4)})
    EXPECT_TRUE(HasStyledLine(draw::StyleDot, 1, corner, Px(2, 2)));
}

TEST_F(FloorDraw, OneWayPatternsAndAnUnknownTransfer) {
  struct Case {
    const char* what;
    int32_t transfer;
    std::vector<std::pair<Point, Point>> lines;
  };
  const std::vector<Case> cases = {
      {"x' direction: from the middle of edge 1", 1, {{Px(3, 0), Px(3, 4)}, {Px(6, 4), Px(3, 4)}, {Px(0, 4), Px(3, 4)}}},
      {"y' direction: across the middle", 2, {{Px(6, 2), Px(0, 2)}, {Px(6, 0), Px(6, 2)}, {Px(0, 0), Px(0, 2)}}},
      {"transfer 3: no pattern", 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FloorFrame fresh;
    frame = fresh;
    Draw(Rectangle(c.transfer));
    EXPECT_EQ(canvas.Of(CallKind::Polygon).size(), 1u);
    if (c.lines.empty()) {
      EXPECT_TRUE(LinesOfStyle(draw::StyleDot).empty());
    }
    for (const auto& [a, b] : c.lines) EXPECT_TRUE(HasStyledLine(draw::StyleDot, 1, a, b));
    EXPECT_EQ(LinesOfStyle(draw::StyleSolid, 2).size(), 4u);
  }
}

// The y' pattern joins the strips' middles where the expansion puts them:
// below a leaning side, halfway between edges 1 and 3 at the inner corner.
// With a sloping edge 3 that is off the line through the middles of the
// sides, which the picture used to follow.
TEST_F(FloorDraw, TheYPatternMeetsTheStripMiddlesTheLoadsUse) {
  struct Case {
    const char* what;
    std::vector<loads::floortest::P3> corners;
    Point p8, p10;  // middles at the right and the left
  };
  const std::vector<Case> cases = {
      // Left side leaning in, edge 3 sloping: at x = 1 the lower edge is at 0
      // and the upper at 2 (the sides' midline gives 1 + 1/11).
      {"left side leaning in under a sloping edge 3", {{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {1, 2, 0}}, Px(6, 2), Px(1, 1)},
      // Mirrored: at x = 5 the lower edge is at 0 and the upper at 2.
      {"right side leaning in under a sloping edge 3", {{0, 0, 0}, {6, 0, 0}, {5, 2, 0}, {0, 4, 0}}, Px(5, 1), Px(0, 2)},
      // A parallel edge 3: both rules give the same points.
      {"a trapezoid with edge 3 parallel", {{0, 0, 0}, {6, 0, 0}, {5, 4, 0}, {1, 4, 0}}, Px(5, 2), Px(1, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FloorFrame fresh;
    frame = fresh;
    frame.Panel(c.corners);
    const int32_t row = frame.FloorLoad(1, {1, 2, 3, 4}, 2);
    Project();
    Draw(row);
    const auto corner = [&](int k) { return Px(c.corners[At(k)].x, c.corners[At(k)].y); };
    EXPECT_TRUE(HasStyledLine(draw::StyleDot, 1, c.p8, c.p10));
    EXPECT_TRUE(HasStyledLine(draw::StyleDot, 1, corner(1), c.p8));
    EXPECT_TRUE(HasStyledLine(draw::StyleDot, 1, corner(2), c.p8));
    EXPECT_TRUE(HasStyledLine(draw::StyleDot, 1, corner(0), c.p10));
    EXPECT_TRUE(HasStyledLine(draw::StyleDot, 1, corner(3), c.p10));
  }
}

TEST_F(FloorDraw, StripsAreFilledOneByOne) {
  const int32_t row = Rectangle(1);
  auto& p = model::PlaneLoadTable[At(row)];
  p.DivisionDirection = 1;
  p.DivisionCount = 3;
  Draw(row);
  const auto polygons = canvas.Of(CallKind::Polygon);
  ASSERT_EQ(polygons.size(), 3u);
  EXPECT_THAT(polygons[1].points, ::testing::ElementsAre(Px(2, 0), Px(4, 0), Px(4, 4), Px(2, 4)));
  p.DivisionCount = 5;  // more strips than the expansion takes: nothing drawn
  Draw(row);
  EXPECT_TRUE(canvas.Of(CallKind::Polygon).empty());
  EXPECT_EQ(canvas.DrawStyle(), draw::StyleSolid);
}

TEST_F(FloorDraw, LabelsByTheDisplayOptions) {
  const int32_t row = Rectangle(0);
  auto& p = model::PlaneLoadTable[At(row)];
  p.PlaneLoadNo = 12;
  struct Case {
    int16_t numbers, area, beam;
    const char* areaSymbol;
    const char* beamSymbol;
    const char* label;  // null: no label
  };
  const std::vector<Case> cases = {
      {1, 0, 0, "A1", "B2", " 12"},
      {1, 1, 0, "A1", "B2", " 12: A1"},
      {0, 1, 0, "A1", "B2", "A1"},
      {1, 1, 1, "A1", "B2", " 12: A1: B2"},
      {1, 1, 1, "A1", "", " 12: A1"},
      {0, 1, 0, "", "B2", nullptr},
      {0, 0, 1, "A1", "B2", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label ? c.label : "(none)");
    PlaneLoadDisplay.PlaneLoadShowNumbers = c.numbers;
    PlaneLoadDisplay.PlaneLoadShowUnitLoad = c.area;
    PlaneLoadDisplay.PlaneLoadShowBeamUnitLoad = c.beam;
    p.AreaUnitLoad = vb::FixedWidth(c.areaSymbol, 6);
    p.BeamUnitLoad = vb::FixedWidth(c.beamSymbol, 6);
    Draw(row);
    const auto texts = canvas.Texts();
    if (!c.label) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.label);
    EXPECT_EQ(texts[0].points[0], Px(3, 2));  // top left at the corners' mean
  }
}

TEST_F(FloorDraw, NothingForAnotherDefinitionOrAPlaneView) {
  const int32_t row = Rectangle(0);
  canvas.SetForeColor(draw::RGB(1, 2, 3));
  canvas.SetDrawWidth(3);
  model::PlaneLoadTable[At(row)].LoadDef = 2;
  Draw(row);
  EXPECT_TRUE(canvas.Calls().empty());
  model::PlaneLoadTable[At(row)].LoadDef = 1;
  ViewUpdateKind = 7;
  Draw(row);
  EXPECT_TRUE(canvas.Calls().empty());
  EXPECT_EQ(canvas.ForeColor(), draw::RGB(1, 2, 3));
  EXPECT_EQ(canvas.DrawWidth(), 3);
}

TEST_F(FloorDraw, WarningMarksWhereThePanelCannotBeDistributed) {
  struct Case {
    const char* what;
    bool lift;        // the fourth corner raised out of the plane
    bool dropMember;  // no member along edge 3
  };
  for (const Case& c : {Case{"not flat", true, false}, Case{"edge without members", false, true}}) {
    SCOPED_TRACE(c.what);
    FloorFrame fresh;
    frame = fresh;
    const double z4 = c.lift ? 2 : 0;
    for (const loads::floortest::P3 p : {loads::floortest::P3{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, z4}})
      frame.Node(p);
    frame.Member(1, 2);
    frame.Member(2, 3);
    if (!c.dropMember) frame.Member(3, 4);
    frame.Member(4, 1);
    const int32_t row = frame.FloorLoad(1, {1, 2, 3, 4}, 0);
    Project();
    Draw(row);
    const auto polygons = canvas.Of(CallKind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_THAT(polygons[0].points, ::testing::ElementsAre(Px(3, 0), Px(6, 2), Px(3, 4), Px(0, 2)));
    EXPECT_EQ(polygons[0].brush.style, draw::FillDiagonalCross);
    EXPECT_EQ(polygons[0].brush.colour, draw::RGB(255, 0, 0));
    EXPECT_EQ(polygons[0].pen.colour, draw::RGB(255, 0, 0));
    EXPECT_EQ(polygons[0].pen.width, 2);
    EXPECT_TRUE(canvas.Lines().empty());
    EXPECT_EQ(canvas.FillStyle(), draw::FillTransparent);
  }
}

TEST_F(FloorDraw, AStripWithoutOverlapIsMarkedAndItsPatternStaysDotted) {
  // y'-direction transfer on a panel whose far edge lies beside the first
  // one in x': the mark over it, then the pattern in its own dotted pen.
  frame.Panel({{0, 0, 0}, {2, 0, 0}, {6, 4, 0}, {4, 4, 0}});
  const int32_t row = frame.FloorLoad(1, {1, 2, 3, 4}, 2);
  Project();
  Draw(row);
  const auto polygons = canvas.Of(CallKind::Polygon);
  ASSERT_EQ(polygons.size(), 2u);  // the fill, then the mark
  EXPECT_EQ(polygons[0].brush.style, draw::FillSolid);
  EXPECT_EQ(polygons[1].brush.style, draw::FillDiagonalCross);
  const auto dotted = LinesOfStyle(draw::StyleDot);
  EXPECT_EQ(dotted.size(), 5u);
  for (const DrawCall& c : dotted) {
    EXPECT_EQ(c.pen.colour, 0);
    EXPECT_EQ(c.pen.mode, draw::ModeCopyPen);
  }
  EXPECT_EQ(LinesOfStyle(draw::StyleSolid, 2).size(), 4u);  // the outline in black
  for (const DrawCall& c : LinesOfStyle(draw::StyleSolid, 2)) EXPECT_EQ(c.pen.colour, 0);
}

TEST_F(FloorDraw, ARepeatedCornerIsReportedOnceAfterThePicture) {
  const int32_t row = Rectangle(0);
  model::PlaneLoadTable[At(row)].PlaneLoadNo = 12;
  model::PlaneLoadTable[At(row)].PanelNode[3] = 1;
  Draw(row);
  Draw(row);
  EXPECT_TRUE(canvas.Of(CallKind::Polygon).empty());
  testing::ScriptedHooks hooks;
  hooks.ExpectMsgBox("12番の面荷重は面構成点に同じ節点が重複指定されています。", platform::vbOK);
  PlaneLoadFaultsShow();
  hooks.VerifyAllConsumed();
}

TEST_F(FloorDraw, TheHighlightOutlinesTheChosenEntries) {
  const int32_t row = Rectangle(0);
  model::ListAssign(model::SelectedElementList, {row});
  canvas.ClearLog();
  canvas.SetForeColor(draw::RGB(255, 0, 0));
  PlaneLoadHighlight(ScreenDeviceSet(canvas), 0);
  auto polygons = canvas.Of(CallKind::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].pen.width, 2);
  EXPECT_EQ(polygons[0].pen.colour, draw::RGB(255, 0, 0));
  EXPECT_EQ(canvas.DrawWidth(), 1);
  model::ListClear(model::SelectedElementList);
  canvas.ClearLog();
  PlaneLoadHighlight(ScreenDeviceSet(canvas), 0);
  EXPECT_TRUE(canvas.Calls().empty());
}

}  // namespace
}  // namespace zelk::view

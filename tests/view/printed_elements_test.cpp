// The model on paper: printed members, walls and hinge circles, and the
// printed element loop's colours and order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/PrintSettings.h"
#include "platform/draw/RecordingTarget.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {
namespace {

using Ids = testsupport::FrameFixtureIds;
using draw::CallKind;
using draw::DrawCall;
using draw::Point;

// The model tables are indexed by size_t while ids and rows are int32_t. A negative value would
// wrap to a huge index, so callers pass valid rows only.
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// A4 paper in centimetres at 100 pixels a centimetre; the model laid out
// from (2, 2) at `scale` centimetres a projected unit.
class PrintedElements : public ::testing::Test {
 protected:
  draw::RecordingTarget canvas{800, 600};
  draw::RecordingTarget paper{2100, 2970, 14.4, 14.4};

  // The order matters: the fixture model and the view come first because Layout reads the
  // projected node coordinates. The log is cleared last, so a test sees only the calls made by its
  // own drawing.
  void SetUp() override {
    testsupport::FrameFixtureBuild();
    testsupport::ViewStart(&canvas, 800 * 15, 600 * 15);
    paper.Scale(0, 0, 21, 29.7);
    Printer = &paper;
    Layout(1);
    ViewMode = ViewModePrintModel;
    PrintFontHeight = -40;
    PrintFontWidth = 20;
    DiagramClassShown.fill(1);
    DrawMemberEndPins = 1;
    ZoomRedrawKind = 0;
    ViewItemListPosition = 1;
    output::PrintSettings.PrintInColour = 1;
    ColourTableSet();
    paper.ClearLog();
  }
  // These settings are globals that outlive the fixture. Printer and Canvas point at members that
  // die with it, so they are cleared before the next test.
  void TearDown() override {
    ViewMode = ViewModeModel;
    Printer = nullptr;
    Canvas = nullptr;
    MemberLabelAlongMember = 0;
    ViewItemListPosition = 0;
  }
  // Takes the smallest projected x and y over rows 1 to 13 (row 0 is skipped, and the end iterator
  // is exclusive) as the origin that lands on the zone corner. It needs projected nodes, so it
  // cannot run before ViewStart.
  void Layout(double scale) {
    PrintOriginX = *std::min_element(NodeScreenX.begin() + 1, NodeScreenX.begin() + 14);
    PrintOriginY = *std::min_element(NodeScreenY.begin() + 1, NodeScreenY.begin() + 14);
    PrintScaleFactor = scale;
    PrintZoneOriginX = PrintZoneOriginY = 2;
    PrintPaperHeight = 29;
  }
  Device Paper() { return PrinterDeviceSet(paper); }
  // Takes a node number, not a table row. The number is turned into a row, the row's projected
  // position into page units, and those into pixels, the unit in which the log records points.
  Point NodeOnPaper(int32_t node) {
    const auto r = At(model::NodeIndexByNumber[At(node)]);
    const Device dev = Paper();
    return dev.ToDevice(dev.MapX(NodeScreenX[r]), dev.MapY(NodeScreenY[r]));
  }
};

TEST_F(PrintedElements, LabelsAlongTheMember) {
  MemberLabelAlongMember = 1;
  const Device dev = Paper();
  // A horizontal beam drawn from left to right: escapement 0, and half a
  // printed character further right.
  const int32_t a = model::NodeIndexByNumber[5], b = model::NodeIndexByNumber[6];
  // With all angles zero the beam lies flat on the page. Only its two end nodes are projected
  // again, which is enough because the expected values below use the same two rows.
  ViewAngleX = ViewAngleY = ViewAngleZ = 0;
  ViewAnglesSet();
  NodeProject(a, 0, 0, 0, NodeScreenX[At(a)], NodeScreenY[At(a)]);
  NodeProject(b, 0, 0, 0, NodeScreenX[At(b)], NodeScreenY[At(b)]);
  MemberPrintDraw(dev, Ids::Beam, ItemMemberNumbers, a, b, "9");
  const DrawCall* label = paper.FindText("9");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->font.escapement, 0);
  const double ax = dev.MapX(NodeScreenX[At(a)]), bx = dev.MapX(NodeScreenX[At(b)]);
  // Font sizes are in pixels and positions in centimetres, hence the division: -40 / 100 gives hp
  // = -0.4 and 20 / 100 gives wp = 0.2. The label then starts 0.1 past the 65 % point, and since
  // hp is negative, 0.08 is added to y.
  const double hp = PrintFontHeight / dev.pixelsPerUnitY, wp = PrintFontWidth / dev.pixelsPerUnitX;
  const double px = ax + 0.65 * (bx - ax) + 0.5 * wp;
  const double py = dev.MapY(NodeScreenY[At(a)]) - 0.2 * hp;
  EXPECT_EQ(label->points[0], dev.ToDevice(px, py));

  // A member rising to the right on the page: -10 atan(dy/dx), dy < 0 down the page.
  paper.ClearLog();
  // Only end b moves, so ax from above still holds.
  NodeScreenY[At(b)] += 2;
  MemberPrintDraw(dev, Ids::Beam, ItemMemberNumbers, a, b, "9");
  label = paper.FindText("9");
  ASSERT_NE(label, nullptr);
  const double dx = dev.MapX(NodeScreenX[At(b)]) - ax;
  const double dy = dev.MapY(NodeScreenY[At(b)]) - dev.MapY(NodeScreenY[At(a)]);
  // Escapement is in tenths of a degree, counterclockwise. A slope dy / dx of -1, for example,
  // gives +450.
  EXPECT_EQ(label->font.escapement, draw::RoundHalfEven(-10 * std::atan(dy / dx) * 180 / 3.14159265358979323846));
  EXPECT_GT(label->font.escapement, 0);
  EXPECT_TRUE(paper.AllFontsReleased());
}

TEST_F(PrintedElements, HingeCirclesKeepTheirPixelSize) {
  for (double markBase : {40.0, 160.0}) {
    SCOPED_TRACE(markBase);
    MarkBaseSize = markBase;
    paper.ClearLog();
    // Blue differs from the mark's own colour, which shows that the second circle uses the
    // caller's colour and that the first one's colour does not leak out afterwards.
    paper.SetForeColor(draw::RGB(0, 0, 255));
    // Along the page's x: the centre 2 D = 18 sqrt(40 / MarkBaseSize) pixels in.
    HingeCircleDraw(Paper(), 2, 12, 5, 5, 0.000001, 9);
    const auto circles = paper.Of(CallKind::Ellipse);
    ASSERT_EQ(circles.size(), 2u);
    for (const auto& e : circles) {
      EXPECT_EQ(e.right - e.left, 18);
      // The member starts at 2 cm, pixel 200. With a base of 40 the centre lies 18 pixels in, with
      // 160 it lies 18 * sqrt(0.25) = 9 pixels in, while the diameter stays 18. One pixel is
      // allowed for rounding.
      EXPECT_NEAR((e.left + e.right) / 2.0 - 200, 18 * std::sqrt(40 / markBase), 1);
    }
    EXPECT_EQ(circles[0].pen.colour, draw::QBColor(12));
    EXPECT_EQ(circles[1].pen.colour, draw::RGB(0, 0, 255));
    ASSERT_EQ(paper.Of(CallKind::FloodFill).size(), 1u);
    EXPECT_EQ(paper.ForeColor(), draw::RGB(0, 0, 255));
  }
  MarkBaseSize = 40;
  // Too short for the offset: at the middle; no length: on the end.
  paper.ClearLog();
  // The member runs from pixel 200 to 210, shorter than the 18 pixel offset at base 40, so the
  // centre falls back to 205.
  HingeCircleDraw(Paper(), 2, 2.1, 5, 5, 0.000001, 9);
  EXPECT_EQ((paper.Of(CallKind::Ellipse)[0].left + paper.Of(CallKind::Ellipse)[0].right) / 2, 205);
  paper.ClearLog();
  HingeCircleDraw(Paper(), 2, 2, 5, 5, 0.000001, 9);
  EXPECT_EQ((paper.Of(CallKind::Ellipse)[0].left + paper.Of(CallKind::Ellipse)[0].right) / 2, 200);
}

TEST_F(PrintedElements, ViewItemZeroKeepsTheHinges) {
  const int32_t a = model::NodeIndexByNumber[5], b = model::NodeIndexByNumber[6];
  MemberPrintDraw(Paper(), Ids::Beam, ItemNone, a, b, "");
  // Each hinge is drawn as two ellipses, so two of them mean a single hinge.
  EXPECT_EQ(paper.Of(CallKind::Ellipse).size(), 2u);  // the pinned I end
  EXPECT_EQ(paper.Lines().size(), 1u);
}

TEST_F(PrintedElements, WallInsetIsTheSameAtEveryScale) {
  for (double scale : {1.0, 2.5}) {
    SCOPED_TRACE(scale);
    Layout(scale);
    paper.ClearLog();
    WallPrintDraw(Paper(), model::WallIdBase + 1, ItemMemberNumbers, "");
    const auto lines = paper.Lines();
    ASSERT_EQ(lines.size(), 5u);
    // Corner 1 (node 3) moves towards corner 3 (node 7) by 7.5 pixels.
    const Point c1 = NodeOnPaper(3), c3 = NodeOnPaper(7);
    const double len = std::hypot(c3.x - c1.x, c3.y - c1.y);
    const Point p = lines[0].points[0];
    EXPECT_NEAR(std::hypot(p.x - c1.x, p.y - c1.y), 7.5, 1);
    // The cross product equals the distance from the diagonal times its length, so a bound of len
    // allows the point to lie one pixel off the line.
    EXPECT_NEAR((p.x - c1.x) * (c3.y - c1.y) - (p.y - c1.y) * (c3.x - c1.x), 0, len);
  }
}

TEST_F(PrintedElements, BlackAndWhiteDrawsAllInBlack) {
  output::PrintSettings.PrintInColour = 0;
  // Kept to prove that printing in black leaves the shared colour table as it was.
  const auto item1 = ColourTable[StyleItem::MemberClass1];
  ElementsPrintDraw(Paper(), 13, 1);
  ASSERT_FALSE(paper.Lines().empty());
  for (const DrawCall& l : paper.Lines()) EXPECT_EQ(l.pen.colour, 0);
  // The hinge circles too: no red mark on black-and-white paper.
  ASSERT_FALSE(paper.Of(CallKind::Ellipse).empty());
  for (const DrawCall& e : paper.Of(CallKind::Ellipse)) EXPECT_EQ(e.pen.colour, 0);
  for (const DrawCall& f : paper.Of(CallKind::FloodFill)) EXPECT_EQ(f.colour, 0);
  EXPECT_EQ(ColourTable[StyleItem::MemberClass1], item1);
  EXPECT_EQ(paper.ForeColor(), 0);
  EXPECT_EQ(paper.FillStyle(), draw::FillTransparent);
}

TEST_F(PrintedElements, ColourPassesSixDownToOne) {
  // The table is rebuilt after the mode changes, since the colours compared below are read from
  // it.
  DisplayConditions.MemberColourMode = 0;
  ColourTableSet();
  ElementsPrintDraw(Paper(), 13, 2);
  std::vector<int> classes;
  for (const DrawCall& l : paper.Lines()) {
    // A class is noted only when it differs from the last one noted, so lines of 6, 6, 5 give 6,
    // 5. A pass returning to an earlier class would add an extra entry and fail the comparison.
    // Lines in other colours are ignored.
    for (int c = 1; c <= 6; ++c)
      if (l.pen.colour == ItemColour(ClassStyle(c)) && (classes.empty() || classes.back() != c)) classes.push_back(c);
  }
  const std::vector<int> expected{6, 5, 4, 3, 2, 1};
  EXPECT_EQ(classes, expected);
}

TEST_F(PrintedElements, FloorLoadPassOrder) {
  DisplayItems.ShowPlaneLoads = 1;
  testsupport::SetList(model::DisplayedElementList, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  // Returns a copy of the first line, which therefore survives the ClearLog of the next call.
  const auto firstLineOf = [&](int32_t mode) {
    ViewMode = mode;
    paper.ClearLog();
    ElementsPrintDraw(Paper(), 13, 1);
    return paper.Lines().front();
  };
  // Model print: the farthest element first; result print: list order.
  const DrawCall model = firstLineOf(ViewModePrintModel);
  const DrawCall result = firstLineOf(ViewModePrintResults);
  int32_t farthest = 0;
  double key = -1e300;
  const auto& list = model::DisplayedElementList;
  // Lists are 1-based here. The sum of the end depths ranks elements just as their mean would, and
  // the strict comparison keeps the earlier element on a tie.
  for (int32_t k = 1; k <= model::ListCount(list); ++k) {
    int32_t kind = 0, a = 0, b = 0;
    model::ElementSectionKind(list[At(k)], kind, a, b);
    const double d = NodeScreenDepth[At(a)] + NodeScreenDepth[At(b)];
    if (d > key) {
      key = d;
      farthest = list[At(k)];
    }
  }
  // If the farthest element were also first in the list, both modes could start alike and the test
  // would prove nothing.
  ASSERT_NE(farthest, list[1]);
  int32_t kind = 0, a = 0, b = 0;
  model::ElementSectionKind(farthest, kind, a, b);
  const Device dev = Paper();
  const Point pa = dev.ToDevice(dev.MapX(NodeScreenX[At(a)]), dev.MapY(NodeScreenY[At(a)]));
  // Either end may match, as the direction in which the line is drawn is not part of the check.
  EXPECT_TRUE(model.points[0] == pa || model.points[1] == pa);
  model::ElementSectionKind(list[1], kind, a, b);
  const Point first = dev.ToDevice(dev.MapX(NodeScreenX[At(a)]), dev.MapY(NodeScreenY[At(a)]));
  EXPECT_TRUE(result.points[0] == first || result.points[1] == first);
}

}  // namespace
}  // namespace zelk::view

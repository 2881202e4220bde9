// Load arrows, arcs and member-load shapes, and the nodal and member loads of
// the current load definition on a recording canvas and paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "model/ElementTables.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"
#include "model/PrintSettings.h"
#include "platform/draw/RecordingTarget.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/LoadDraw.h"
#include "view/draw/LoadSymbols.h"
#include "view/draw/ModelDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {
namespace {

using draw::CallKind;
using draw::DrawCall;
using draw::Point;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// One pixel a canvas unit, y up, the anchor at (500, 500).
class LoadSymbols : public ::testing::Test {
 protected:
  draw::RecordingTarget canvas{1000, 1000};

  void SetUp() override {
    canvas.Scale(0, 1000, 1000, 0);
    PerspectiveFlag = 0;
    ViewAngleX = ViewAngleY = ViewAngleZ = 0;
    ViewAnglesSet();
    DrawFontHeight = -12;
    DrawFontWidth = 6;
    ValueFormat = "##0.00";
  }
  // Device point of a model-frame offset from the anchor (parallel view).
  static Point Offset(double x, double y, double z) {
    double px = 0, py = 0;
    PointProject(x, y, z, 0, 0, 0, px, py);
    return {draw::RoundHalfEven(500 + px), draw::RoundHalfEven(500 - py)};
  }
  void Arrow(int32_t kind, double value, const std::string& label = "") {
    canvas.ClearLog();
    ArrowDraw(ScreenDeviceSet(canvas), kind, 5, 7.5, 7.5 * 0.866, 7.5 * 0.5, value, label, 500, 500,
              0, 0, 0, 1);
  }
};

TEST_F(LoadSymbols, ForceArrowsPointByKindAndSign) {
  struct Case {
    const char* what;
    int32_t kind;
    double value;
    double tx, ty, tz;  // the tail's offset
  } cases[] = {
      {"nodal X positive: tail on -X", 21, 5, -15, 0, 0},
      {"nodal X negative: tail on +X", 21, -5, 15, 0, 0},
      {"member Z positive: tail above, pointing down", 6, 5, 0, 0, 15},
      {"member Z negative: tail below", 9, -5, 0, 0, -15},
      {"nodal Z positive: tail below", 23, 5, 0, 0, -15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrow(c.kind, c.value);
    ASSERT_EQ(canvas.Lines().size(), 3u);
    EXPECT_TRUE(canvas.FindLine({500, 500}, Offset(c.tx, c.ty, c.tz)));
    EXPECT_EQ(canvas.Lines()[0].pen.width, 2);
    EXPECT_EQ(canvas.DrawWidth(), 1);
  }
}

TEST_F(LoadSymbols, BarbsAvoidBeingSeenEdgeOn) {
  struct Case {
    double angleX;
    double bx, by, bz;  // barb 1's offset of an X arrow of value -5
  } cases[] = {{35, 0.866 * 5, 0, 2.5}, {60, 0.866 * 5, 2.5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angleX);
    ViewAngleX = c.angleX;
    ViewAnglesSet();
    Arrow(21, -5);
    EXPECT_TRUE(canvas.FindLine({500, 500}, Offset(c.bx, c.by, c.bz)));
  }
}

TEST_F(LoadSymbols, MomentArcOfANodalMomentAboutZ) {
  ViewAngleX = 35;
  ViewAngleZ = -35;
  ViewAnglesSet();
  Arrow(123, 4);
  const auto lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 11u);
  const double a = 7.5;
  // From (0, -a) counter-clockwise over three quarters to the head at (-a, 0).
  EXPECT_EQ(lines[0].points[0], Offset(0, -a, 0));
  EXPECT_EQ(lines[3].points[0], Offset(a, 0, 0));
  EXPECT_EQ(lines[10].points[0], Offset(-a, 0, 0));
  EXPECT_EQ(lines[10].points[1], Offset(-a - 0.18 * 5, 0.66 * 5, 0));
}

TEST_F(LoadSymbols, LabelsThatReadZeroAreNotWritten) {
  struct Case {
    const char* label;
    size_t texts;
  } cases[] = {{"  0.00", 0}, {"", 0}, {"  2.50", 1}, {"-0.01", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Arrow(21, 2.5, c.label);
    EXPECT_EQ(canvas.Texts().size(), c.texts);
    EXPECT_EQ(canvas.Lines().size(), 3u);
  }
}

TEST_F(LoadSymbols, ShapesOnTheMember) {
  DisplayConditions.DistLoadMarkScale = 2;
  ViewScaleY = 10;
  const Device dev = ScreenDeviceSet(canvas);
  // A member along the screen's x from (100, 500) to (700, 500), 6 units long.
  MemberLoadQuadDraw(dev, 9, 0, 0, 0, 6, 100, 500, 700, 500, 3, 1.5, 1.5, 0, 0);
  auto polys = canvas.Of(CallKind::Polygon);
  ASSERT_EQ(polys.size(), 1u);
  const std::vector<Point> rectangle{{100, 500}, {100, 470}, {700, 470}, {700, 500}};
  EXPECT_EQ(polys[0].points, rectangle);
  ASSERT_EQ(canvas.Texts().size(), 1u);

  canvas.ClearLog();
  MemberLoadQuadDraw(dev, 9, 0, 0, 0, 6, 100, 500, 700, 500, 0, 0, 0, 1, 1);
  polys = canvas.Of(CallKind::Polygon);
  ASSERT_EQ(polys.size(), 1u);
  for (const Point& p : polys[0].points) EXPECT_EQ(p.y, 500);  // a line on the member
  EXPECT_TRUE(canvas.Texts().empty());

  canvas.ClearLog();
  MemberLoadTriangleDraw(dev, 6, 0, 0, 0, 6, 100, 500, 700, 500, 0, 1, 0, 3, 6);
  polys = canvas.Of(CallKind::Polygon);
  ASSERT_EQ(polys.size(), 1u);
  const std::vector<Point> triangle{{100, 500}, {400, 480}, {700, 500}};
  EXPECT_EQ(polys[0].points, triangle);

  canvas.ClearLog();
  MemberLoadQuadDraw(dev, 9, 0, 0, 0, 0.00000001, 100, 500, 700, 500, 3, 1, 1, 0, 0);
  EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(LoadSymbols, PrintedShapeStandsOnTheScreensSide) {
  DisplayConditions.DistLoadMarkScale = 1;
  ViewScaleY = 10;
  PrintScaleFactor = 0.1;
  ViewAngleX = 35;
  ViewAngleZ = -35;
  ViewAnglesSet();
  for (bool paper : {false, true}) {
    SCOPED_TRACE(paper ? "paper" : "screen");
    canvas.ClearLog();
    if (paper) {
      canvas.Scale(0, 0, 10, 10);
    } else {
      canvas.Scale(0, 1000, 1000, 0);
    }
    const Device dev = paper ? PrinterDeviceSet(canvas) : ScreenDeviceSet(canvas);
    // The same member on both: device (100, 500) to (700, 500).
    const double y = paper ? 5 : 500, x1 = paper ? 1 : 100, x2 = paper ? 7 : 700;
    MemberLoadQuadDraw(dev, 6, 0, 0, 0, 6, x1, y, x2, y, 0, 2, 2, 0, 0);
    const auto polys = canvas.Of(CallKind::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_LT(polys[0].points[1].y, 500);  // above the member on the page too
    // And a member-load arrow in +Z pushes down onto the member from above.
    canvas.ClearLog();
    ArrowDraw(dev, 6, paper ? -0.2 : 20, 0, 0, 0, 5, "", x1, y, 0, 0, 0, 1);
    ASSERT_EQ(canvas.Lines().size(), 3u);
    EXPECT_LT(canvas.Lines()[2].points[1].y, 500);
  }
}

// The frame fixture with loads of definition 1; beam 9 runs along X over 6.
class LoadPictures : public ::testing::Test {
 protected:
  draw::RecordingTarget canvas{800, 600};
  int32_t nodeRow = 0;

  void SetUp() override {
    testsupport::FrameFixtureBuild();
    testsupport::ViewStart(&canvas, 800 * 15, 600 * 15);
    loads::CurrentLoadDefinition = 1;
    NodeLoadDisplay = {};
    NodeLoadDisplay.NodeLoadShowX = NodeLoadDisplay.NodeLoadShowY = NodeLoadDisplay.NodeLoadShowZ = 1;
    DisplayConditions.LoadMarkScale = 1;
    DisplayConditions.DistLoadMarkScale = 1;
    nodeRow = model::NodeIndexByNumber[5];
    canvas.ClearLog();
  }
  void TearDown() override { Canvas = nullptr; }

  int32_t NodeLoad(std::array<const char*, 6> values, int32_t def = 1) {
    const int32_t r = testsupport::NodeLoadAdd(def, 5, "");
    for (std::size_t c = 1; c <= 6; ++c) {
      std::string t = values[c - 1];
      t.resize(12, ' ');
      model::NodeLoadTable[At(r)].LoadValueText[c] = t;
    }
    return r;
  }
  model::MemberLoadRecord& MemberLoad(int32_t memberNo, int16_t type, int16_t direction, double w,
                                      std::array<const char*, 6> p) {
    const int32_t r = testsupport::MemberLoadAdd(1, memberNo);
    auto& load = model::MemberLoadTable[At(r)];
    load.LoadType = type;
    load.LoadDirection = direction;
    load.UnitLoadValue = w;
    for (std::size_t k = 1; k <= 6; ++k) {
      std::string t = p[k - 1];
      t.resize(12, ' ');
      load.MemberLoadPText[k] = t;
    }
    return load;
  }
  std::string NodeLoads() {
    canvas.ClearLog();
    std::string heading;
    NodeLoadsDraw(ScreenDeviceSet(canvas), 1, heading);
    return heading;
  }
  void MemberLoads() {
    canvas.ClearLog();
    MemberLoadsDraw(ScreenDeviceSet(canvas), 1);
  }
  Point NodePoint(int32_t number) const {
    const auto r = At(model::NodeIndexByNumber[At(number)]);
    return ScreenDeviceSet(const_cast<draw::RecordingTarget&>(canvas))
        .ToDevice(CanvasMapX(NodeScreenX[r]), CanvasMapY(NodeScreenY[r]));
  }
};

TEST_F(LoadPictures, NodalArrowsFollowTheSum) {
  NodeLoad({"3", "", "", "", "", ""});
  NodeLoad({"-3", "", "", "", "", ""});
  for (int16_t side : {0, 1}) {
    SCOPED_TRACE(side);
    NodeLoadDisplay.NodeLoadSideBySide = side;
    NodeLoads();
    EXPECT_TRUE(canvas.Lines().empty());
  }
  // One row with PX 2 and PZ 0.00005; a row of nothing but tiny values
  // is passed over altogether.
  model::NodeLoadTable[1].LoadValueText[1] = "2           ";
  model::NodeLoadTable[1].LoadValueText[3] = "0.00005     ";
  model::NodeLoadTable[2].LoadValueText[1] = "0.0001      ";
  model::NodeLoadTable[2].LoadValueText[2] = "-0.00002    ";
  NodeLoadDisplay.NodeLoadSideBySide = 1;
  NodeLoads();
  EXPECT_EQ(canvas.Lines().size(), 3u);  // X only: the Z sum is too small
  EXPECT_EQ(canvas.Lines()[0].points[0], NodePoint(5));
  // Values only: every shown component gets its line, Z with its small value.
  NodeLoadDisplay.NodeLoadMarkHidden = 1;
  NodeLoads();
  EXPECT_TRUE(canvas.Lines().empty());
  // X and Z are written (Y has no text: it never had a value).
  ASSERT_EQ(canvas.Texts().size(), 2u);
  EXPECT_EQ(vb::Trim(canvas.Texts()[0].text), "2.00");
  EXPECT_EQ(vb::Trim(canvas.Texts()[1].text), "0.00");
}

TEST_F(LoadPictures, HiddenMarksStackTheValuesAboveTheNode) {
  NodeLoadDisplay.NodeLoadShowY = 0;
  NodeLoadDisplay.NodeLoadShowMY = 1;
  NodeLoadDisplay.NodeLoadMarkHidden = 1;
  NodeLoad({"1", "", "", "", "2", ""});
  NodeLoads();
  const auto texts = canvas.Texts();
  ASSERT_EQ(texts.size(), 3u);
  const Point node = NodePoint(5);
  // X three lines up, Z (zero) two, MY one.
  const Device dev = ScreenDeviceSet(canvas);
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const double lines = static_cast<double>(3 - k);
    EXPECT_NEAR(texts[k].points[0].y, node.y + 2 * dev.pixelsPerUnitY + DrawFontHeight * lines, 1);
    EXPECT_NEAR(texts[k].points[0].x, node.x - dev.pixelsPerUnitX, 1);
  }
}

TEST_F(LoadPictures, PrintedValuesStandByPositionCode) {
  draw::RecordingTarget paper(2100, 2970, 14.4, 14.4);
  paper.Scale(0, 0, 21, 29.7);
  PrintOriginX = PrintOriginY = 0;
  PrintScaleFactor = 1;
  PrintZoneOriginX = PrintZoneOriginY = 5;
  PrintPaperHeight = 25;
  PrintFontHeight = -40;
  PrintFontWidth = 20;
  NodeLoadDisplay.NodeLoadShowY = 0;
  NodeLoadDisplay.NodeLoadShowMY = 1;
  NodeLoadDisplay.NodeLoadMarkHidden = 1;
  NodeLoad({"1", "", "3", "", "2", ""});
  std::string heading;
  const Device dev = PrinterDeviceSet(paper);
  NodeLoadsDraw(dev, 1, heading);
  const auto texts = paper.Texts();
  ASSERT_EQ(texts.size(), 3u);
  const auto r = At(nodeRow);
  const Point node = dev.ToDevice(dev.MapX(NodeScreenX[r]), dev.MapY(NodeScreenY[r]));
  // The column of the screen: X three lines up, Z two, MY one (codes 9, 5,
  // 1), half a character in; read from the top it follows the heading.
  const std::array<const char*, 3> values{"1.00", "3.00", "2.00"};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(vb::Trim(texts[k].text), values[k]);
    EXPECT_NEAR(texts[k].points[0].y, node.y + PrintFontHeight * static_cast<double>(3 - k), 1);
    EXPECT_NEAR(texts[k].points[0].x, node.x + 0.5 * PrintFontWidth, 1);
  }
  EXPECT_TRUE(paper.AllFontsReleased());
}

TEST_F(LoadPictures, HeadingNamesTheComponentsAndUnits) {
  model::UnitSystemSet(6, "");
  EXPECT_EQ(NodeLoads(), "X Y Z  単位：kN, kN･m");
  std::string heading;
  NodeLoadsDraw(ScreenDeviceSet(canvas), 1, heading);
  NodeLoadsDraw(ScreenDeviceSet(canvas), 2, heading);
  // Both kinds shown: the same components and units, named once.
  EXPECT_EQ(heading, "X Y Z  単位：kN, kN･m");
}

// A black-and-white print draws nodal loads in black, a colour print in the
// item's colour.
TEST_F(LoadPictures, BlackAndWhitePrintsDrawNodalLoadsInBlack) {
  draw::RecordingTarget paper(2100, 2970, 14.4, 14.4);
  paper.Scale(0, 0, 21, 29.7);
  PrintOriginX = PrintOriginY = 0;
  PrintScaleFactor = 1;
  PrintZoneOriginX = PrintZoneOriginY = 5;
  PrintPaperHeight = 25;
  NodeLoad({"3", "", "", "", "", ""});
  const int16_t kept = output::PrintSettings.PrintInColour;
  for (int16_t colour : {0, 1}) {
    SCOPED_TRACE(colour);
    output::PrintSettings.PrintInColour = colour;
    paper.ClearLog();
    std::string heading;
    NodeLoadsDraw(PrinterDeviceSet(paper), 1, heading);
    ASSERT_FALSE(paper.Lines().empty());
    for (const DrawCall& l : paper.Lines()) EXPECT_EQ(l.pen.colour, colour == 1 ? ItemColour(StyleItem::NodeLoads) : draw::Colour{0});
  }
  output::PrintSettings.PrintInColour = kept;
}

TEST_F(LoadPictures, UniformLoadBelowTheBeam) {
  MemberLoad(9, 0, 9, -2, {"3", "", "", "", "", ""});
  model::LoadDefinitionTable[1].MemberLoadCount = 77;
  MemberLoads();
  const auto polys = canvas.Of(CallKind::Polygon);
  ASSERT_EQ(polys.size(), 1u);
  const Point i = NodePoint(5), j = NodePoint(6);
  // 3 model units down along Z, foreshortened by the view's tilt.
  const double h = 3 * ViewScaleY * std::cos(ViewAngleX * AngleFactor) *
                   -ScreenDeviceSet(canvas).pixelsPerUnitY;
  ASSERT_GT(h, 10);
  const auto& q = polys[0].points;
  ASSERT_EQ(q.size(), 4u);
  EXPECT_EQ(q[0], i);
  EXPECT_EQ(q[3], j);
  EXPECT_NEAR(q[1].x, i.x, 1);
  EXPECT_NEAR(q[1].y, i.y + h, 1);
  EXPECT_NEAR(q[2].x, j.x, 1);
  EXPECT_NEAR(q[2].y, j.y + h, 1);
  ASSERT_EQ(canvas.Texts().size(), 1u);
  EXPECT_EQ(vb::Trim(canvas.Texts()[0].text), "-2.00");
  // Drawing never rewrites the definition's count.
  EXPECT_EQ(model::LoadDefinitionTable[1].MemberLoadCount, 77);
}

TEST_F(LoadPictures, HatchingFollowsItsOwnFlagOnScreenAndPaper) {
  MemberLoad(9, 0, 9, -2, {"3", "", "", "", "", ""});
  struct Case {
    int16_t screen, printer;
    bool paper;
    int fill;
  };
  const Case cases[] = {
      {0, 1, false, draw::FillTransparent},
      {0, 1, true, draw::FillDiagonalCross},
      {1, 0, false, draw::FillDiagonalCross},
      {1, 0, true, draw::FillTransparent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + std::to_string(c.printer) + (c.paper ? " paper" : " screen"));
    MemberLoadDisplay.MemberLoadHatchScreen = c.screen;
    MemberLoadDisplay.MemberLoadHatchPrinter = c.printer;
    canvas.ClearLog();
    MemberLoadsDraw(c.paper ? PrinterDeviceSet(canvas) : ScreenDeviceSet(canvas), 1);
    const auto polys = canvas.Of(CallKind::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].brush.style, c.fill);
  }
}

TEST_F(LoadPictures, GlobalZLoadStandsOnTheHorizontalThroughTheUpperEnd) {
  // Member 12 runs from node 9 (0, 0, 7) up to node 13 (3, 0, 9).
  MemberLoad(12, 0, 6, 1, {"1", "", "", "", "", ""});
  MemberLoads();
  const auto polys = canvas.Of(CallKind::Polygon);
  ASSERT_EQ(polys.size(), 1u);
  double x = 0, y = 0, z = 9, px = 0, py = 0;
  PointProject(x, y, z, 0, 0, 0, px, py);
  EXPECT_EQ(polys[0].points[0], ScreenDeviceSet(canvas).ToDevice(CanvasMapX(px), CanvasMapY(py)));
  EXPECT_EQ(polys[0].points[3], NodePoint(13));
}

TEST_F(LoadPictures, ConcentratedForceByLengthRatio) {
  auto& load = MemberLoad(9, 1, 9, 5, {"1", "1", "0.5", "", "", ""});
  load.LengthBasis = 1;
  MemberLoads();
  ASSERT_EQ(canvas.Lines().size(), 3u);
  const Point i = NodePoint(5), j = NodePoint(6);
  EXPECT_NEAR(canvas.Lines()[0].points[0].x, (i.x + j.x) / 2.0, 1);
  EXPECT_NEAR(canvas.Lines()[0].points[0].y, (i.y + j.y) / 2.0, 1);
  EXPECT_EQ(canvas.Texts().size(), 1u);
  // No force where P1 is 0; w 0 draws the arrow without a label.
  load.MemberLoadPText[1] = "0";
  MemberLoads();
  EXPECT_TRUE(canvas.Lines().empty());
  load.MemberLoadPText[1] = "1";
  load.UnitLoadValue = 0;
  MemberLoads();
  EXPECT_EQ(canvas.Lines().size(), 3u);
  EXPECT_TRUE(canvas.Texts().empty());
}

TEST_F(LoadPictures, ThreeTrianglesAndTwoPentagons) {
  // Heights straight up the screen; the beam keeps its projection.
  ViewAngleX = ViewAngleY = ViewAngleZ = 0;
  MemberLoad(9, 7, 9, 1, {"1.5", "", "", "", "", ""});
  MemberLoads();
  const auto polys = canvas.Of(CallKind::Polygon);
  ASSERT_EQ(polys.size(), 5u);
  const Point i = NodePoint(5), j = NodePoint(6);
  const double unit = (j.x - i.x) / 6.0;  // pixels per model unit along the beam
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const auto& t = polys[At(k)].points;
    ASSERT_EQ(t.size(), 3u);
    EXPECT_NEAR(t[0].x - i.x, 2 * k * unit, 1);
    EXPECT_NEAR(t[2].x - t[0].x, 2 * unit, 1);
    EXPECT_NEAR(t[1].x - t[0].x, unit, 1);
  }
  ASSERT_EQ(polys[3].points.size(), 5u);
  ASSERT_EQ(canvas.Texts().size(), 1u);
  // The label stands on the second pentagon's top right corner.
  const Point topRight = polys[4].points[3];
  EXPECT_NEAR(canvas.Texts()[0].points[0].y, topRight.y + DrawFontHeight, 1);
  EXPECT_EQ(vb::Trim(canvas.Texts()[0].text), "1.50");
}

TEST_F(LoadPictures, DistributedMomentArcsShrinkTowardsTheSmallerEnd) {
  DisplayConditions.LoadMarkScale = 5;
  MemberLoad(9, 11, 9, 1, {"2", "1", "0", "0", "1", "0"});
  MemberLoads();
  const auto lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 44u);  // four arcs of eleven strokes
  ASSERT_EQ(canvas.Texts().size(), 1u);
  const auto diameter = [&](std::size_t arc) {
    const Point a = lines[arc * 11].points[0], b = lines[arc * 11 + 6].points[0];
    return std::hypot(a.x - b.x, a.y - b.y);
  };
  EXPECT_NEAR(diameter(0) / diameter(3), 1.4 / 0.8, 0.1);
  EXPECT_GT(diameter(1), diameter(2));
}

TEST_F(LoadPictures, ThermalLoadWritesItsMarkAndTypeThirteenNothing) {
  MemberLoad(9, 12, 9, 1, {"", "", "", "", "", ""});
  ViewItem = ItemMemberNumbers;
  MemberLoads();
  EXPECT_NE(canvas.FindText("熱"), nullptr);
  model::MemberLoadTable[1].LoadType = 13;
  MemberLoads();
  EXPECT_TRUE(canvas.Lines().empty());
  EXPECT_TRUE(canvas.Texts().empty());
  EXPECT_TRUE(canvas.Of(CallKind::Polygon).empty());
}

TEST_F(LoadPictures, ThermalMarkShowsInTheModelDrawingUnderEveryLabelItem) {
  MemberLoad(9, 12, 9, 1, {"", "", "", "", "", ""});
  ModelLayersInstall();
  DisplayItems.ShowMemberLoads = 1;
  // The model drawing leaves its label item at "model only" after the
  // element passes; the thermal mark is written all the same.
  for (ViewItemCode item : {ItemModel, ItemNodeNumbers, ItemMemberNumbers}) {
    SCOPED_TRACE(static_cast<int>(item));
    testsupport::ModelDrawnWithItem(canvas, item);
    EXPECT_EQ(ViewItem, view::ItemModel);
    std::size_t marks = 0;
    for (const auto& t : canvas.Texts()) marks += t.text == "熱" ? 1 : 0;
    EXPECT_EQ(marks, 1u);
  }
  ModelLayers = {};
}

// Every row of the type table the analysis takes draws a picture on the
// beam: a type the drawing's shapes pass over would be a load analysed and
// never seen. Each type with P1..P6 all 1 (positions 1 from their ends).
TEST_F(LoadPictures, EveryAnalysedTypeOfTheTableIsDrawn) {
  for (std::size_t type = 0; type < model::MemberLoadTypes.size(); ++type) {
    const model::MemberLoadType& kind = model::MemberLoadTypes[type];
    if (!kind.analysed) continue;
    SCOPED_TRACE(std::to_string(type) + " " + kind.name);
    MemberLoad(9, static_cast<int16_t>(type), 9, 2, {"1", "1", "1", "1", "1", "1"});
    MemberLoads();
    EXPECT_FALSE(canvas.Lines().empty() && canvas.Texts().empty() && canvas.Of(CallKind::Polygon).empty());
    // The row goes again before the next type's.
    --model::ModelHeader.MemberLoadTotal;
    --model::LoadDefinitionTable[1].MemberLoadCount;
  }
}

TEST_F(LoadPictures, OtherDefinitionsAndHiddenMembersDrawNothing) {
  MemberLoad(9, 0, 9, 1, {"1", "", "", "", "", ""});
  loads::CurrentLoadDefinition = 2;
  MemberLoads();
  EXPECT_TRUE(canvas.Of(CallKind::Polygon).empty());
  loads::CurrentLoadDefinition = 1;
  testsupport::SetList(model::DisplayedElementList, {10});
  MemberLoads();
  EXPECT_TRUE(canvas.Of(CallKind::Polygon).empty());
}

}  // namespace
}  // namespace zelk::view

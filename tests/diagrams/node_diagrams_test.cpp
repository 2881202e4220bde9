// The deformed shape (displacements and mode shapes) and the reactions over
// the frame fixture with hand-made results: titles, magnifications, where the
// node values stand, what the output selection and rendered solids change,
// and the line and width each puts back.
#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/ResultFiles.h"
#include "diagram_fixture.h"
#include "diagrams/DiagramSettings.h"
#include "diagrams/draw/DeformedDiagrams.h"
#include "diagrams/draw/ReactionDiagram.h"
#include "diagrams/draw/ResultDiagram.h"
#include "model/ElementId.h"
#include "model/ModelLists.h"
#include "model/PrintSettings.h"
#include "model/UnitSystem.h"
#include "support/EditModel.h"
#include "platform/vb/Vb.h"
#include "view/draw/DisplacementScale.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/interact/DisplayRange.h"

namespace zelk::diagrams::test {
namespace {

class NodeDiagrams : public DiagramFixture {
 protected:
  void SetUp() override {
    DiagramFixture::SetUp();
    model::ModelHeader.UnitSystem = 1;
    model::UnitSystemSet();
    analysis::CurrentAnalysisCase = 1;
    // The hand-made tables stand for case 1 read whole.
    analysis::ResultTablesCase = 1;
    view::DisplayConditions.DiagramOverlay = 1;
    view::DisplayConditions.DiagramSelectedOnly = 0;
    view::RenderMode = 0;
    DisplacementDiagramSettings.DisplacementShowX = DisplacementDiagramSettings.DisplacementShowY =
        DisplacementDiagramSettings.DisplacementShowZ = 1;
    DisplacementDiagramSettings.DisplacementMagnification = 20;
    DisplacementDiagramSettings.DisplacementLineType = 0;
    DisplacementDiagramSettings.DisplacementIntegerDigits = 3;
    DisplacementDiagramSettings.DisplacementFractionDigits = 3;
    ReactionDiagramSettings.ReactionShowX = ReactionDiagramSettings.ReactionShowY =
        ReactionDiagramSettings.ReactionShowZ = 1;
    ReactionDiagramSettings.ReactionShowMX = ReactionDiagramSettings.ReactionShowMY =
        ReactionDiagramSettings.ReactionShowMZ = 0;
    ReactionDiagramSettings.ReactionMarkStyle = 0;
    ReactionDiagramSettings.ReactionValueOption = 0;
    ReactionDiagramSettings.ReactionMarkScale = 0.5;
  }
  void TearDown() override {
    view::DisplayConditions.DiagramSelectedOnly = 0;
    view::RenderMode = 0;
    model::ModelHeader.UnitSystem = 1;
    ModeShown = 1;
    ModeDiagramScale = 1.0;
    DiagramFixture::TearDown();
  }
  static void Displace(int32_t number, std::array<float, 6> v) { analysis::NodeDisplacement[At(NodeRow(number))].Value = v; }
  static void React(int32_t number, std::array<float, 6> v) { analysis::NodeReaction[At(NodeRow(number))].Value = v; }
  // The device point of a node moved by (dx, dy, dz) model units.
  draw::Point MovedPixel(int32_t number, double dx, double dy, double dz) {
    double x = 0, y = 0;
    view::NodeProject(NodeRow(number), dx, dy, dz, x, y);
    return Screen().ToDevice(view::CanvasMapX(x), view::CanvasMapY(y));
  }
  std::vector<const draw::DrawCall*> TextsNear(draw::Point p, int dx, int dy) const {
    std::vector<const draw::DrawCall*> out;
    for (const auto& c : canvas.Calls())
      if (c.kind == draw::CallKind::Text && std::abs(c.points[0].x - p.x) <= dx &&
          p.y - c.points[0].y >= 0 && p.y - c.points[0].y <= dy)
        out.push_back(&c);
    return out;
  }
};

TEST_F(NodeDiagrams, DisplacementTitleAndUnitByMagnification) {
  struct Case {
    const char* name;
    double magnification;
    float largest;
    const char* title;
    const char* unit;
  } cases[] = {
      {"typed", 20, 0.5f, "変位 X Y Z  (20.00)", "単位：変位 cm,rad 変位図の拡大率   20.00倍"},
      // 100 / (2.5 x 100 / 100): the largest value drawn 1 m long.
      {"automatic", 0, 2.5f, "変位 X Y Z  (40.0000)", "単位：変位 cm,rad 変位図の拡大率   40.0000倍"},
      // A figure with more decimals reads the same in both places.
      {"automatic, not round", 0, 0.7f, "変位 X Y Z  (142.8571)", "単位：変位 cm,rad 変位図の拡大率  142.8571倍"},
      {"nothing moves", 0, 0.0f, "変位 X Y Z  (1.0000)", "単位：変位 cm,rad 変位図の拡大率    1.0000倍"},
  };
  view::DisplayConditions.DisplayScaleValue = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    analysis::ResultTablesClear();
    analysis::ResultTablesCase = 1;
    Displace(7, {0, 0, -c.largest, 0, 0, 0});
    DisplacementDiagramSettings.DisplacementMagnification = c.magnification;
    std::string title, unit;
    ResultDiagramDraw(Screen(), 5, title, unit);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(unit, c.unit);
  }
}

TEST_F(NodeDiagrams, AutomaticMagnificationMovesTheLargestOneMetre) {
  view::DisplayConditions.DisplayScaleValue = 100;
  Displace(7, {2.5f, 0, 0, 0, 0, 0});
  double m = 0;
  std::string title;
  view::DisplacementScaleFind(m, title);
  EXPECT_DOUBLE_EQ(m, 40);
  DisplacementDiagramSettings.DisplacementMagnification = 0;
  testsupport::SetList(model::DisplayedElementList, {Ids::Column + 2});  // column 3 -> 7
  canvas.ClearLog();
  DeformedShapeDraw(Screen(), 1.0, m);
  ASSERT_EQ(canvas.Lines().size(), 1u);
  const auto line = canvas.Lines()[0];
  EXPECT_EQ(line.points[0], MovedPixel(3, 0, 0, 0));
  EXPECT_EQ(line.points[1], MovedPixel(7, 1.0, 0, 0));
  // A display scale not yet fitted falls back on the fit's own scale.
  view::DisplayConditions.DisplayScaleValue = 0;
  view::FitScale = 50;
  m = 0;
  view::DisplacementScaleFind(m, title);
  EXPECT_DOUBLE_EQ(m, 80);
}

TEST_F(NodeDiagrams, ModeShapeScaleByUnitSystemAndTitle) {
  model::ModelHeader.UnitSystem = 9;
  ModeShown = 2;
  ModeDiagramScale = 0;
  analysis::NodeModeShape[At(NodeRow(7))].Value = {0.5f, 0, 0};
  testsupport::SetList(model::DisplayedElementList, {Ids::Column + 2});
  canvas.ClearLog();
  std::string title, unit;
  ResultDiagramDraw(Screen(), 9, title, unit);
  EXPECT_EQ(title, "モード図 2次");
  EXPECT_EQ(unit, "");
  // 1000 / 0.5 = 2000: the node moves 1000 length units.
  ASSERT_EQ(canvas.Lines().size(), 1u);
  EXPECT_EQ(canvas.Lines()[0].points[1], MovedPixel(7, 1000, 0, 0));
  EXPECT_TRUE(canvas.Texts().empty());
}

TEST_F(NodeDiagrams, DisplacementLabelsStandAboveEachNodeFirstFarthest) {
  Displace(8, {0.1f, 0.2f, 0.3f, 0, 0, 0});
  Redraw({5});
  const draw::Point node = NodePixel(8);
  const auto* x = canvas.FindText("  0.100");
  const auto* z = canvas.FindText("  0.300");
  ASSERT_NE(x, nullptr);
  ASSERT_NE(z, nullptr);
  // One label line (12 pixels) apart, the last one a line above the node.
  EXPECT_LT(x->points[0].y, z->points[0].y);
  EXPECT_NEAR(z->points[0].y - x->points[0].y, 24, 1);
  EXPECT_NEAR(node.y - z->points[0].y, 14, 1);
  EXPECT_NEAR(x->points[0].x - node.x, 2, 1);
  // Every displayed node gets its three labels.
  canvas.ClearLog();
  std::string title, unit;
  DisplacementDiagram(Screen(), title, unit);
  EXPECT_EQ(canvas.Texts().size(), 3 * view::DisplayedNodeRows().size());
}

TEST_F(NodeDiagrams, SmallDisplacementsKeepSignificantDigitsOnScreenAndPaper) {
  // Three decimals in metres: a displacement of a fraction of a millimetre
  // would read 0.000, as if the node had not moved.
  struct Case {
    std::array<float, 6> moved;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {{0.00015f, -0.00034f, 0.25f, 0, 0, 0}, {"1.5E-04", "-3.4E-04", "  0.250"}},
      // Exact zeros and values the format shows keep the setting.
      {{0, 0.0126f, -0.5f, 0, 0, 0}, {"  0.000", "  0.013", " -0.500"}},
      // Round-off a billion times below the largest value stays zeros.
      {{0.5f, 1e-12f, 0, 0, 0, 0}, {"  0.500", "  0.000"}},
  };
  draw::RecordingTarget paper(2000, 2800, 2.4, 2.4);
  paper.SetScaleMode(draw::ScaleCentimetres);
  view::PrintScaleFactor = 1;
  view::PrintPaperHeight = 25;
  view::PrintZoneOriginX = view::PrintZoneOriginY = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0]);
    for (auto& d : analysis::NodeDisplacement) d.Value = {};
    Displace(8, c.moved);
    testsupport::SetList(model::DisplayedElementList, {});
    canvas.ClearLog();
    paper.ClearLog();
    std::string title, unit;
    DisplacementDiagram(Screen(), title, unit);
    DisplacementDiagram(view::PrinterDeviceSet(paper), title, unit);
    for (const std::string& text : c.texts) {
      EXPECT_NE(canvas.FindText(text), nullptr) << "screen: " << text;
      EXPECT_NE(paper.FindText(text), nullptr) << "paper: " << text;
    }
  }
}

TEST_F(NodeDiagrams, TinyReactionsStayZerosNotNoise) {
  // Forces carry round-off (a moment of 1e-13 at a pin): they keep the
  // format's zeros.
  React(1, {1e-13f, 0, 12.5f, 0, 0, 0});
  testsupport::SetList(model::DisplayedElementList, {});
  canvas.ClearLog();
  std::string title, unit;
  ReactionDiagram(Screen(), title, unit);
  for (const auto& t : canvas.Texts()) EXPECT_EQ(t.text.find('E'), std::string::npos) << t.text;
}

TEST_F(NodeDiagrams, OutputSelectionLimitsTheLabelsNotTheShape) {
  Redraw({5});
  const std::size_t allLines = canvas.Lines().size(), allTexts = canvas.Texts().size();
  ASSERT_GT(allLines, 0u);
  view::DisplayConditions.DiagramSelectedOnly = 1;
  testsupport::SetList(model::OutputNodeList, {8});
  testsupport::SetList(model::OutputElementList, {Ids::Beam});
  Redraw({5});
  view::ClippingMaskApply();
  canvas.ClearLog();
  {
    std::string title, unit;
    DisplacementDiagram(Screen(), title, unit);
  }
  view::ClippingMaskClear();
  EXPECT_EQ(canvas.Texts().size(), 3u);
  EXPECT_GT(canvas.Lines().size(), 1u);
  // The model's own lines follow the mask; the shape covers every element.
  DisplacementDiagramSettings.DisplacementValueOption = 1;
  canvas.ClearLog();
  view::ClippingMaskApply();
  const model::ModelList masked = model::DisplayedElementList;
  std::string title, unit;
  DisplacementDiagram(Screen(), title, unit);
  EXPECT_EQ(model::DisplayedElementList, masked);
  view::ClippingMaskClear();
  canvas.ClearLog();
  DisplacementDiagram(Screen(), title, unit);
  const std::size_t unmasked = canvas.Lines().size();
  view::ClippingMaskApply();
  canvas.ClearLog();
  DisplacementDiagram(Screen(), title, unit);
  EXPECT_EQ(canvas.Lines().size(), unmasked);
  EXPECT_TRUE(canvas.Texts().empty());
  view::ClippingMaskClear();
  (void)allTexts;
}

TEST_F(NodeDiagrams, RenderedSolidsGetLabelsButNoLines) {
  Displace(8, {0.1f, 0.2f, 0.3f, 0, 0, 0});
  testsupport::SetList(model::DisplayedElementList, {Ids::Beam});
  view::RenderMode = 1;
  canvas.ClearLog();
  std::string title, unit;
  DisplacementDiagram(Screen(), title, unit);
  EXPECT_TRUE(canvas.Lines().empty());
  EXPECT_NE(canvas.FindText("  0.300"), nullptr);
}

TEST_F(NodeDiagrams, LineTypeDrawsDottedOnePixelWideAndPutsTheWidthBack) {
  DisplacementDiagramSettings.DisplacementLineType = 2;
  DisplacementDiagramSettings.DisplacementValueOption = 1;
  testsupport::SetList(model::DisplayedElementList, {Ids::Beam, model::WallIdBase + 1});
  canvas.SetDrawWidth(3);
  canvas.SetDrawStyle(0);
  canvas.ClearLog();
  std::string title, unit;
  DisplacementDiagram(Screen(), title, unit);
  const auto lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 4u);  // the beam, the wall's two edges and its middle line
  for (const auto& l : lines) {
    EXPECT_EQ(l.pen.style, draw::StyleDot);
    EXPECT_EQ(l.pen.width, 1);
    EXPECT_EQ(l.pen.colour, draw::RGB(0, 0, 255));
  }
  EXPECT_EQ(canvas.DrawWidth(), 3);
  EXPECT_EQ(canvas.DrawStyle(), draw::StyleSolid);
}

// A case the analysis could not compute has no results: no diagram is drawn
// from its (emptied) tables, and the title says why instead.
TEST_F(NodeDiagrams, ACaseThatWasNotComputedDrawsNoDiagramAndSaysSo) {
  React(1, {0, 0, 12.5f, 0, 0, 0});
  Displace(8, {0.1f, 0.2f, 0.3f, 0, 0, 0});
  analysis::CaseNotComputed = true;
  Redraw({5, 6});
  analysis::CaseNotComputed = false;
  EXPECT_EQ(view::DisplayCommentCaption, "解析ケース 1 は計算されていません");
  for (const auto& t : canvas.Texts()) {
    EXPECT_EQ(t.text.find("12.50"), std::string::npos) << t.text;
    EXPECT_EQ(t.text.find("0.300"), std::string::npos) << t.text;
  }
  // The same tables of a computed case are drawn.
  Redraw({6});
  EXPECT_EQ(view::DisplayCommentCaption, "反力 X Y Z ");
}

// Tables that hold no case read whole (cleared, or a read that failed, or
// another case than the one chosen) are zeros, not results: nothing of them
// is drawn, and the title says there are none.
TEST_F(NodeDiagrams, TablesHoldingNoCaseReadWholeDrawNothing) {
  const struct Case {
    const char* name;
    int32_t held;
  } cases[] = {{"no case held", 0}, {"another case held", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    React(1, {0, 0, 12.5f, 0, 0, 0});
    Displace(8, {0.1f, 0.2f, 0.3f, 0, 0, 0});
    analysis::ResultTablesCase = c.held;
    canvas.ClearLog();
    Redraw({5, 6});
    EXPECT_EQ(view::DisplayCommentCaption, "解析結果はありません");
    for (const auto& t : canvas.Texts()) {
      EXPECT_EQ(t.text.find("12.50"), std::string::npos) << t.text;
      EXPECT_EQ(t.text.find("0.300"), std::string::npos) << t.text;
    }
  }
  analysis::ResultTablesCase = 1;
  Redraw({6});
  EXPECT_EQ(view::DisplayCommentCaption, "反力 X Y Z ");
}

TEST_F(NodeDiagrams, ReactionTitleAndStackedValuesRxOnTop) {
  React(1, {0, 0, 12.5f, 0, 0, 0});
  Redraw({6});
  EXPECT_EQ(view::DisplayCommentCaption, "反力 X Y Z ");
  canvas.ClearLog();
  std::string title, unit;
  ReactionDiagram(Screen(), title, unit);
  EXPECT_EQ(unit, "単位：t, t･m");
  const draw::Point node = NodePixel(1);
  const auto near = TextsNear(node, 20, 60);
  ASSERT_EQ(near.size(), 3u);
  std::vector<const draw::DrawCall*> sorted(near);
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->points[0].y < b->points[0].y; });
  EXPECT_EQ(vb::Trim(sorted[0]->text), "0.00");   // Rx on top
  EXPECT_EQ(vb::Trim(sorted[2]->text), "12.50");  // Rz next to the node
  // Half a character right of the node (2 units and 3 pixels).
  EXPECT_NEAR(sorted[0]->points[0].x - node.x, 5, 1);
  // Nodes without reactions get nothing.
  EXPECT_EQ(canvas.Texts().size(), 3u);
}

TEST_F(NodeDiagrams, ReactionArrowsOnlyForTheNonZeroComponent) {
  React(1, {0, 0, 12.5f, 0, 0, 0});
  ReactionDiagramSettings.ReactionMarkStyle = 1;
  testsupport::SetList(model::DisplayedElementList, {});
  canvas.SetDrawWidth(1);
  canvas.ClearLog();
  std::string title, unit;
  ReactionDiagram(Screen(), title, unit);
  // One force arrow: a shaft and two barbs from the node, two pixels wide.
  const auto lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& l : lines) {
    EXPECT_EQ(l.points[0], NodePixel(1));
    EXPECT_EQ(l.pen.width, 2);
  }
  ASSERT_EQ(canvas.Texts().size(), 1u);
  EXPECT_EQ(vb::Trim(canvas.Texts()[0].text), "12.50");
  EXPECT_EQ(canvas.DrawWidth(), 1);
  // Values off: the arrow stays, its value goes.
  ReactionDiagramSettings.ReactionValueOption = 1;
  canvas.ClearLog();
  ReactionDiagram(Screen(), title, unit);
  EXPECT_EQ(canvas.Lines().size(), 3u);
  EXPECT_TRUE(canvas.Texts().empty());
}

TEST_F(NodeDiagrams, ReactionMarkSizeOnScreenAndPaper) {
  view::MarkBaseSize = 40;
  ReactionDiagramSettings.ReactionMarkScale = 0.5;
  double L = 0, R = 0;
  ReactionMarkSize(Screen(), L, R);
  EXPECT_DOUBLE_EQ(L, 8);
  EXPECT_DOUBLE_EQ(R, 12);
  draw::RecordingTarget paper(2000, 2800, 2.4, 2.4);
  paper.SetScaleMode(draw::ScaleCentimetres);
  ReactionMarkSize(view::PrinterDeviceSet(paper), L, R);
  EXPECT_DOUBLE_EQ(L, -0.1);
  EXPECT_DOUBLE_EQ(R, -0.15);
}

TEST_F(NodeDiagrams, PrintedReactionsDoubleTheWidthAndPutItBack) {
  draw::RecordingTarget paper(2000, 2800, 2.4, 2.4);
  paper.SetScaleMode(draw::ScaleCentimetres);
  view::PrintScaleFactor = 1;
  view::PrintPaperHeight = 25;
  view::PrintZoneOriginX = view::PrintZoneOriginY = 2;
  React(1, {0, 0, 12.5f, 0, 0, 0});
  ReactionDiagramSettings.ReactionMarkStyle = 1;
  testsupport::SetList(model::DisplayedElementList, {});
  paper.SetDrawWidth(3);
  const view::Device dev = view::PrinterDeviceSet(paper);
  std::string title, unit;
  ReactionDiagram(dev, title, unit);
  // The arrow glyph draws 1.6 times the width it finds: doubled to 6, it
  // finds 6 (10 on the page), not the page's 3 (5).
  ASSERT_EQ(paper.Lines().size(), 3u);
  for (const auto& l : paper.Lines()) EXPECT_EQ(l.pen.width, 10);
  EXPECT_EQ(paper.DrawWidth(), 3);
  // Stacked values on paper: Rx three printed lines up, Rz one.
  ReactionDiagramSettings.ReactionMarkStyle = 0;
  paper.ClearLog();
  ReactionDiagram(dev, title, unit);
  const auto texts = paper.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_LT(texts[0].points[0].y, texts[1].points[0].y);
  EXPECT_LT(texts[1].points[0].y, texts[2].points[0].y);
}

TEST_F(NodeDiagrams, DiagramsPutBackDigitsAndFonts) {
  const std::string format = view::ValueFormat;
  Displace(8, {0.1f, 0.2f, 0.3f, 0, 0, 0});
  React(1, {0, 0, 12.5f, 0, 0, 0});
  Redraw({5, 6});
  EXPECT_EQ(view::ValueFormat, format);
  EXPECT_TRUE(canvas.AllFontsReleased());
  EXPECT_EQ(view::DisplayCommentCaption, "変位 X Y Z  (20.00) ／ 反力 X Y Z ");
}

}  // namespace
}  // namespace zelk::diagrams::test

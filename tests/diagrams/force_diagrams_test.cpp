// The member force diagrams over the frame fixture with hand-made results of
// the loaded case: titles, scales and units of one and of overlaid kinds, the
// label rules of each kind, the split of a first piece at the middle, the
// printed page, and the shared state every diagram puts back.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "diagrams/DiagramSettings.h"
#include "diagrams/draw/ForceDiagrams.h"
#include "diagrams/draw/ResultDiagram.h"
#include "model/ElementId.h"
#include "model/ModelLookups.h"
#include "model/ModelLists.h"
#include "model/PrintSettings.h"
#include "model/UnitSystem.h"
#include "support/EditModel.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "platform/text/Cp932.h"
#include "view/interact/CanvasWindow.h"

namespace zelk::diagrams::test {
namespace {

class ForceDiagrams : public DiagramFixture {
 protected:
  void SetUp() override {
    DiagramFixture::SetUp();
    model::ModelHeader.UnitSystem = 1;
    model::UnitSystemSet();
    analysis::CurrentAnalysisCase = 1;
    analysis::ResultTablesCase = 1;  // the hand-made tables stand for that case read whole
    view::DiagramFlags.fill(0);
    view::DisplayConditions.DiagramOverlay = 1;
  }
  // The result view redrawn with the given kinds on.
  // One diagram through the dispatcher, on the screen, for `elements` only.
  void Only(std::initializer_list<int32_t> elements) {
    testsupport::SetList(model::DisplayedElementList, std::vector<int32_t>(elements));
  }
  const draw::DrawCall* TextAt(const std::string& text, int n = 0) const {
    int seen = 0;
    for (const auto& c : canvas.Calls())
      if (c.kind == draw::CallKind::Text && c.text == text && seen++ == n) return &c;
    return nullptr;
  }
  int Count(const std::string& text) const {
    const auto texts = Texts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
  }
};

TEST_F(ForceDiagrams, BendingTitleScaleAndUnitThenShearOverlaid) {
  MomentDiagramSettings.DiagramScale = 50;
  ShearDiagramSettings.DiagramScale = 20;
  std::string title, unit;
  ResultDiagramDraw(Screen(), 1, title, unit);
  EXPECT_EQ(title, "曲げモーメント 1y 2y 3y 4y Wz  (50.00)");
  EXPECT_EQ(unit, "単位：曲げモーメント t･m");
  // Each diagram has its own part of the title and of the units (printed
  // under the picture): a scale or a unit is never read as the next diagram's.
  ResultDiagramDraw(Screen(), 3, title, unit);
  EXPECT_EQ(title, "曲げモーメント 1y 2y 3y 4y Wz  (50.00) ／ せん断力 1z 2z 3z 4z Wy  (20.00)");
  EXPECT_EQ(unit, "単位：曲げモーメント t･m ／ せん断力 t");
  // The redraw shows the joined title above the picture.
  Redraw({1, 3});
  EXPECT_EQ(view::DisplayCommentCaption, title);
  // A title wider than its label goes on more lines, each diagram's part whole.
  const auto chars = [](const std::string& s) { return static_cast<float>(text::CharCount(s)); };
  EXPECT_EQ(view::TitleLines(title, 40, chars),
            (std::vector<std::string>{"曲げモーメント 1y 2y 3y 4y Wz  (50.00)", "せん断力 1z 2z 3z 4z Wy  (20.00)"}));
  EXPECT_EQ(view::TitleLines(title, 80, chars), std::vector<std::string>{title});
}

TEST_F(ForceDiagrams, AScaleOfFiftyDrawsFiftyOneLengthUnitLong) {
  // Plan view: the beam's local y stands in the picture; its Mz of 50 at
  // the ends is drawn one model unit (ViewScaleY canvas units) long.
  MomentDiagramSettings.DiagramScale = 50;
  MomentDiagramSettings.Drawn[1].Category[1] = 1;
  MomentDiagramSettings.Drawn[0].Category[1] = 0;
  view::ViewAngleX = 90, view::ViewAngleY = 0, view::ViewAngleZ = 0;
  Redraw({});
  EndValues(Frame(Ids::Beam), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 50});
  Frame(Ids::Beam).MiddleValue[2] = 0;
  Only({Ids::Beam});
  canvas.ClearLog();
  std::string title, unit;
  ResultDiagramDraw(Screen(), 1, title, unit);
  const auto lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(Length(lines[0]), std::fabs(view::ViewScaleY * Screen().pixelsPerUnitY), 1.0);
}

TEST_F(ForceDiagrams, OverlaidShearEndLabelsStandOneLineFurther) {
  MomentDiagramSettings.DiagramScale = 50;
  EndValues(Frame(Ids::Column), {0, 0, 0, 0, 21, 22, 0, 0, 11, -12, 0, 0});
  Redraw({1, 3});
  const auto* moment = TextAt("11.00");
  const auto* shear = TextAt("21.00");
  ASSERT_NE(moment, nullptr);
  ASSERT_NE(shear, nullptr);
  // The column runs up the view: the second line moves one font height
  // across it, along x.
  EXPECT_NEAR(shear->points[0].x - moment->points[0].x, 12, 1);
  EXPECT_EQ(shear->points[0].y, moment->points[0].y);
  EXPECT_EQ(model::MemberGeometryTable[Ids::Column].LabelCount1, 2);
}

TEST_F(ForceDiagrams, ShearLabelsAtTheCentreForConstantShear) {
  ShearDiagramSettings.Drawn[1].Category[1] = 1;
  struct { float qi, qj; int centre, ends; } cases[] = {{10, -10, 1, 0}, {10, -8, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.qj);
    EndValues(Frame(Ids::Beam), {0, 0, 0, 0, c.qi, c.qj});
    Redraw({3});
    EXPECT_EQ(Count("10.00"), 1);
    EXPECT_EQ(Count(c.qj == -10 ? "-10.00" : "-8.00"), c.ends / 2);
    EXPECT_EQ(model::MemberGeometryTable[Ids::Beam].LabelCount2, c.centre);
    EXPECT_EQ(model::MemberGeometryTable[Ids::Beam].LabelCount1, c.ends / 2);
  }
  // Centre chosen: the end value of the larger magnitude.
  ShearDiagramSettings.ValuePosition = 2;
  EndValues(Frame(Ids::Beam), {0, 0, 0, 0, -3, 7});
  Redraw({3});
  EXPECT_EQ(Count("7.00"), 1);
  EXPECT_EQ(Count("-3.00"), 0);
}

TEST_F(ForceDiagrams, AxialTrussOneCentreLabelMemberEndLabels) {
  analysis::TrussForces[1].AxialForce = 5;
  EndValues(Frame(Ids::Beam), {-5, 4});
  Redraw({4});
  EXPECT_EQ(Count("-5.00"), 2);  // the truss's centre label and the beam's end i
  EXPECT_EQ(Count("5.00"), 0);
  EXPECT_EQ(Count("4.00"), 1);
  EXPECT_EQ(model::TrussLabelCounters[1].LabelCount2, 1);
  EXPECT_EQ(model::TrussLabelCounters[1].LabelCount1, 0);
  EXPECT_EQ(model::MemberGeometryTable[Ids::Beam].LabelCount1, 1);
}

TEST_F(ForceDiagrams, AFirstPieceReachingTheMiddleSplitsThere) {
  MomentDiagramSettings.DiagramScale = 50;
  const int32_t i = NodeRow(model::MemberNodeI[Ids::Beam]), j = NodeRow(model::MemberNodeJ[Ids::Beam]);
  const double L = std::hypot(model::NodeX[At(j)] - model::NodeX[At(i)], model::NodeY[At(j)] - model::NodeY[At(i)],
                              model::NodeZ[At(j)] - model::NodeZ[At(i)]);
  ASSERT_GT(L, 0);
  struct { double at; double ratio; } cases[] = {{0.4999, 3.0}, {0.4990, 1.0 / 3.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    analysis::IntermediateForces.assign(3, {});
    auto& r1 = analysis::IntermediateForces[1];
    auto& r2 = analysis::IntermediateForces[2];
    r1.MemberNo = r2.MemberNo = Ids::Beam;
    // The stored single-precision position at c.at L or just past it.
    r1.Position = static_cast<float>(c.at * L);
    if (r1.Position / L < c.at) r1.Position = std::nextafter(r1.Position, 2 * r1.Position);
    r1.Value[4] = 0, r1.Value[10] = 100;
    r2.Position = static_cast<float>(L);
    r2.Value[4] = -100, r2.Value[10] = 0;
    Frame(Ids::Beam).FirstIntermediateRow = 1;
    Frame(Ids::Beam).LastIntermediateRow = 2;
    Frame(Ids::Beam).MiddleValue[1] = 300;
    Only({Ids::Beam});
    canvas.ClearLog();
    std::string title, unit;
    BendingMomentDiagram(Screen(), title, unit);
    const auto lines = canvas.Lines();
    ASSERT_EQ(lines.size(), 9u);
    // The first strip ends with the middle moment (300) when split, else
    // with the piece's own end (100); the second strip's end shows the other.
    EXPECT_NEAR(Length(lines[2]) / Length(lines[5]), c.ratio, 0.1);
  }
}

TEST_F(ForceDiagrams, DiagramsPutBackTheSharedStateAndFreeTheirFonts) {
  view::MemberLabelAlongMember = 0;
  const std::string format = view::ValueFormat;
  for (int kind : {1, 2, 3, 4}) {
    SCOPED_TRACE(kind);
    std::string title, unit;
    ResultDiagramDraw(Screen(), kind, title, unit);
    EXPECT_EQ(view::MemberLabelAlongMember, 0);
    EXPECT_EQ(view::ValueFormat, format);
  }
  Redraw({1, 2, 3, 4});
  EXPECT_TRUE(canvas.AllFontsReleased());
  EXPECT_EQ(view::ValueFormat, format);
}

TEST_F(ForceDiagrams, NoEntryNoLabelAndValuesOffWritesNone) {
  EndValues(Frame(Ids::Column), {0, 0, 0, 0, 0, 0, 0, 0, 11, -12});
  Only({0, -Ids::Column});
  canvas.ClearLog();
  std::string title, unit;
  BendingMomentDiagram(Screen(), title, unit);
  EXPECT_TRUE(canvas.Texts().empty());
  EXPECT_TRUE(canvas.Lines().empty());
  EXPECT_EQ(model::MemberGeometryTable[Ids::Column].LabelCount1, 0);
  MomentDiagramSettings.ValueOption = 1;
  Only({Ids::Column});
  BendingMomentDiagram(Screen(), title, unit);
  EXPECT_TRUE(canvas.Texts().empty());
  EXPECT_FALSE(canvas.Lines().empty());
}

TEST_F(ForceDiagrams, AColumnSeenFromAboveLabelsAtItsNode) {
  view::ViewAngleX = 90, view::ViewAngleY = 0, view::ViewAngleZ = 0;
  view::DisplayRangeMode = view::RangeWholeModel;
  view::ProjectionRefit = -1;
  view::ViewMode = view::ViewModeResults;
  view::ViewRedraw();
  EndValues(Frame(Ids::Column), {0, 0, 0, 0, 0, 0, 0, 0, 11, -12});
  Only({Ids::Column});
  canvas.ClearLog();
  std::string title, unit;
  BendingMomentDiagram(Screen(), title, unit);
  const auto* a = TextAt("11.00");
  const auto* b = TextAt("-12.00");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const draw::Point node = NodePixel(model::MemberNodeI[Ids::Column]);
  EXPECT_EQ(a->points[0], node);
  EXPECT_EQ(b->points[0], node);
  EXPECT_EQ(a->font.escapement, 0);
}

TEST_F(ForceDiagrams, AMemberWithoutLengthAndIntermediateRowsIsDrawnWhole) {
  // Node J of the beam moved onto node I.
  const int32_t i = NodeRow(model::MemberNodeI[Ids::Beam]), j = NodeRow(model::MemberNodeJ[Ids::Beam]);
  model::NodeX[At(j)] = model::NodeX[At(i)];
  model::NodeY[At(j)] = model::NodeY[At(i)];
  model::NodeZ[At(j)] = model::NodeZ[At(i)];
  analysis::IntermediateForces.assign(2, {});
  analysis::IntermediateForces[1] = {Ids::Beam, 0, {}};
  Frame(Ids::Beam).FirstIntermediateRow = Frame(Ids::Beam).LastIntermediateRow = 1;
  EndValues(Frame(Ids::Beam), {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
  MomentDiagramSettings.ValueAtDivisions = 1;
  MomentDiagramSettings.ValueAtDivisionMax = 1;
  ShearDiagramSettings.ValueAtDivisions = 1;
  AxialDiagramSettings.ValueAtDivisions = 1;
  ShearDiagramSettings.MarkStyle = 2;
  AxialDiagramSettings.MarkStyle = 2;
  Only({Ids::Beam});
  for (int kind : {1, 3, 4}) {
    SCOPED_TRACE(kind);
    canvas.ClearLog();
    std::string title, unit;
    ResultDiagramDraw(Screen(), kind, title, unit);
    EXPECT_FALSE(canvas.Texts().empty());
    for (const auto& line : canvas.Lines())
      for (const auto& p : line.points) EXPECT_LT(std::abs(p.x) + std::abs(p.y), 100000);
  }
}

TEST_F(ForceDiagrams, AModelHalfAKilometreLongStillGetsItsScale) {
  testsupport::EditModelStart();
  const int32_t section = testsupport::SectionAdd("G1", 2, 1);
  testsupport::NodeAdd(1, 0, 0, 0);
  testsupport::NodeAdd(2, 500000, 0, 0);
  testsupport::MemberAdd(1, 1, 2, section);
  model::ModelExtentSet();
  testsupport::ViewStart(&canvas);
  analysis::CurrentAnalysisCase = 1;
  analysis::ResultTablesCase = 1;  // the hand-made tables stand for that case read whole
  MomentDiagramSettings.DiagramScale = 0;
  MomentDiagramSettings.Drawn[1].Category[1] = 1;
  MomentDiagramSettings.Drawn[0].Category[1] = 0;
  Frame(1).EndValue[10] = 100;
  Frame(1).EndValue[11] = 100;
  view::ViewAngleX = 90, view::ViewAngleY = 0, view::ViewAngleZ = 0;
  view::DisplayRangeMode = view::RangeWholeModel;
  view::ProjectionRefit = -1;
  Redraw({1});
  ASSERT_EQ(view::DisplayConditions.DisplayScaleValue, 0);  // the fit to two decimals
  ASSERT_GT(view::FitScale, 0);
  Only({1});
  canvas.ClearLog();
  std::string title, unit;
  BendingMomentDiagram(Screen(), title, unit);
  // The largest value drawn 100 canvas units long, whatever the model's size.
  const auto lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(Length(lines[0]), 100 * std::fabs(Screen().pixelsPerUnitY), 2);
}

// The column is bent about z only; about y the solver leaves signed noise.
// The automatic scale is that of no moment at all: the curve lies on the
// member and every label reads a plain zero.
TEST_F(ForceDiagrams, RoundingNoiseIsDrawnAsNoMoment) {
  MomentDiagramSettings.DiagramScale = 0;
  MomentDiagramSettings.Drawn[1].Category[1] = 0;
  EndValues(Frame(Ids::Column), {0, 0, 5, -5, 0, 0, 0, 0, -1.0884e-15f, -1.0884e-15f, -8.75f, -8.75f});
  Frame(Ids::Column).MiddleValue = {0, 4.9304e-32f, 2.6645e-15f};
  Redraw({});
  Only({Ids::Column});
  canvas.ClearLog();
  std::string title, unit;
  ResultDiagramDraw(Screen(), 1, title, unit);
  // The member is bent about the axis not drawn: the heading says so.
  EXPECT_EQ(title, "曲げモーメント 1y 2y 3y 4y Wz  (1.00)　※水平のＭｚは最大 8.75（表示はＭｙ）");
  // Every point of the curve on the member, between its end nodes.
  const draw::Point i = NodePixel(model::MemberNodeI[Ids::Column]), j = NodePixel(model::MemberNodeJ[Ids::Column]);
  const double dx = j.x - i.x, dy = j.y - i.y, length = std::hypot(dx, dy);
  ASSERT_GT(length, 0);
  const auto lines = canvas.Lines();
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines)
    for (const auto& p : line.points) EXPECT_LT(std::fabs((p.x - i.x) * dy - (p.y - i.y) * dx) / length, 1.0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0.00", "0.00"}));
}

TEST_F(ForceDiagrams, AHeadingSaysWhenACategoryIsDrawnAboutItsLesserAxis) {
  // The fixture's column is of category 1, here named as a user names it.
  const auto names = view::DisplayItems.MemberCategoryName;
  view::DisplayItems.MemberCategoryName[0] = "柱";
  MomentDiagramSettings.DiagramScale = 50;
  ShearDiagramSettings.DiagramScale = 20;
  struct Case {
    const char* name;
    std::vector<float> column;  // Ni Nj Qyi Qyj Qzi Qzj Mxi Mxj Myi Myj Mzi Mzj
    int16_t momentZ;            // category 1 drawn about z as well (1) or instead (2)
    const char* moment;         // the note after the bending heading
    const char* shear;          // after the shear heading
  };
  const Case cases[] = {
      // Swaying in X: the column's base moment is its Mz, its shear its Qy;
      // the defaults draw My and Qz.
      {"sway in X", {0, 0, 25.3f, 25.3f, 1.1f, 1.1f, 0, 0, 3.11f, -1.02f, -45.07f, -21.47f}, 0,
       "　※柱のＭｚは最大 45.07（表示はＭｙ）", "　※柱のＱｙは最大 25.30（表示はＱｚ）"},
      // The drawn axis carries the larger share: nothing to say.
      {"sway in Y", {0, 0, 1.1f, 1.1f, 25.3f, 25.3f, 0, 0, -45.07f, -21.47f, 3.11f, -1.02f}, 0, "", ""},
      // Both of a like size (gravity): nothing to say.
      {"both alike", {0, 0, 2, 2, 3, 3, 0, 0, 4, 2, 6, 3}, 0, "", ""},
      // The user chose z, or both: what is drawn is what carries it.
      {"drawn about z", {0, 0, 25.3f, 25.3f, 1.1f, 1.1f, 0, 0, 3.11f, -1.02f, -45.07f, -21.47f}, 2, "",
       "　※柱のＱｙは最大 25.30（表示はＱｚ）"},
      {"drawn about both", {0, 0, 25.3f, 25.3f, 1.1f, 1.1f, 0, 0, 3.11f, -1.02f, -45.07f, -21.47f}, 1, "",
       "　※柱のＱｙは最大 25.30（表示はＱｚ）"},
      // Noise in the drawn axis, nothing in the other: nothing to say.
      {"unloaded", {0, 0, 0, 0, 0, 0, 0, 0, 1e-15f, 0, 0, 0}, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    analysis::ResultTablesClear();
    analysis::ResultTablesCase = 1;
    EndValues(Frame(Ids::Column), c.column);
    MomentDiagramSettings.Drawn[0].Category[0] = c.momentZ == 2 ? 0 : 1;
    MomentDiagramSettings.Drawn[1].Category[0] = c.momentZ == 0 ? 0 : 1;
    std::string title, unit;
    ResultDiagramDraw(Screen(), 1, title, unit);
    const std::string bending = "曲げモーメント " + std::string(c.momentZ == 2 ? "1z" : c.momentZ == 1 ? "1y 1z" : "1y") +
                                " 2y 3y 4y Wz  (50.00)";
    EXPECT_EQ(title, bending + c.moment);
    ResultDiagramDraw(Screen(), 3, title, unit);
    EXPECT_EQ(title, bending + c.moment + " ／ せん断力 1z 2z 3z 4z Wy  (20.00)" + c.shear);
  }
  view::DisplayItems.MemberCategoryName = names;
  MomentDiagramSettings.Drawn[0].Category[0] = 1;
  MomentDiagramSettings.Drawn[1].Category[0] = 0;
}

TEST_F(ForceDiagrams, OnPaperInBlackWithTheHeadingLines) {
  draw::RecordingTarget paper(2000, 2800, 2.4, 2.4);
  paper.SetScaleMode(draw::ScaleCentimetres);
  view::Printer = &paper;
  output::PrintSettings.PrintInColour = 0;
  output::PrintSettings.PrintCommentHidden = 0;
  output::PrintSettings.PrintComment = "frame";
  output::PrintSettings.PrintLineWidthModel = "自動";
  view::PrintScaleFactor = 1;
  view::PrintPaperHeight = 25;
  view::PrintZoneOriginX = 2;
  view::PrintZoneOriginY = 2;
  MomentDiagramSettings.DiagramScale = 50;
  AxialDiagramSettings.DiagramScale = 20;
  EndValues(Frame(Ids::Beam), {-5, 4, 0, 0, 0, 0, 0, 0, 7, -8});
  view::DiagramFlags.fill(0);
  view::DiagramFlags[1] = view::DiagramFlags[4] = 1;
  view::ViewMode = view::ViewModePrintResults;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
  view::ViewMode = view::ViewModeModel;
  view::Printer = nullptr;
  EXPECT_NE(paper.FindText("曲げモーメント 1y 2y 3y 4y Wz  (50.00) ／ 軸力 1 2 3 4 T W  (20.00)"), nullptr);
  EXPECT_NE(paper.FindText("単位：曲げモーメント t･m ／ 軸力 t"), nullptr);
  // The heading line above them carries the print comment.
  int headings = 0;
  for (const auto& t : paper.Texts()) headings += t.text.find("frame") != std::string::npos;
  EXPECT_EQ(headings, 1);
  EXPECT_NE(paper.FindText("7.00"), nullptr);
  EXPECT_NE(paper.FindText("-5.00"), nullptr);
  for (const auto& line : paper.Lines()) EXPECT_EQ(line.pen.colour, 0);
  EXPECT_TRUE(paper.AllFontsReleased());
}

TEST_F(ForceDiagrams, TorsionWritesTheEndValuesOfFrameMembersOnly) {
  EndValues(Frame(Ids::Beam), {0, 0, 0, 0, 0, 0, 4.5, -4.5});
  analysis::TrussForces[1].AxialForce = 9;
  TorsionDiagramSettings.Drawn[0].Truss = TorsionDiagramSettings.Drawn[0].Wall = 1;
  Redraw({2});
  EXPECT_EQ(Count("4.50"), 1);
  EXPECT_EQ(Count("-4.50"), 1);
  EXPECT_EQ(model::TrussLabelCounters[1].LabelCount1, 0);
  EXPECT_EQ(model::WallLabelCounters[1].LabelCount1, 0);
  EXPECT_EQ(model::MemberGeometryTable[Ids::Beam].LabelCount1, 1);
  EXPECT_EQ(view::DisplayCommentCaption, "ねじりモーメント 1 2 3 4 T W ");
}

TEST_F(ForceDiagrams, ConstantShearDistributionIsABandOfEqualOrdinates) {
  ShearDiagramSettings.MarkStyle = 2;
  ShearDiagramSettings.DiagramScale = 10;
  EndValues(Frame(Ids::Beam), {0, 0, 0, 0, 10, -10});
  Only({Ids::Beam});
  canvas.ClearLog();
  std::string title, unit;
  ShearForceDiagram(Screen(), title, unit);
  const auto lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_GT(Length(lines[0]), 5);
  EXPECT_NEAR(Length(lines[0]), Length(lines[2]), 1);
  // Both ordinates on one side: the band's far edge runs beside the beam.
  const draw::Point i = NodePixel(model::MemberNodeI[Ids::Beam]), j = NodePixel(model::MemberNodeJ[Ids::Beam]);
  EXPECT_NEAR(lines[1].points[1].x - lines[1].points[0].x, j.x - i.x, 1);
  EXPECT_NEAR(lines[1].points[1].y - lines[1].points[0].y, j.y - i.y, 1);
}

TEST_F(ForceDiagrams, AxialArrowsStandOffOnTheSideThatShowsLonger) {
  // Seen from the front the beam's local y points at the viewer and its
  // local z stands in the picture: the arrow stands off along z.
  view::ViewAngleX = 0, view::ViewAngleY = 0, view::ViewAngleZ = 0;
  view::DisplayRangeMode = view::RangeWholeModel;
  view::ProjectionRefit = -1;
  view::ViewMode = view::ViewModeResults;
  view::ViewRedraw();
  EndValues(Frame(Ids::Beam), {-5, 5});
  Only({Ids::Beam});
  canvas.ClearLog();
  std::string title, unit;
  AxialForceDiagram(Screen(), title, unit);
  const auto lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 5u);
  const draw::Point i = NodePixel(model::MemberNodeI[Ids::Beam]), j = NodePixel(model::MemberNodeJ[Ids::Beam]);
  const double shaftY = (lines[2].points[0].y + lines[2].points[1].y) / 2.0;
  const double gap = std::fabs(view::MarkBaseSize * 33 / 40 * Screen().pixelsPerUnitY);
  EXPECT_NEAR(std::fabs(shaftY - (i.y + j.y) / 2.0), gap, 1.5);
}

// Paper maps y downward and turns offsets with its own signs: every stroke
// must still come out as on the screen, only larger or smaller. (A shear
// arrowhead's two barbs come out in the other order on paper: its shafts are
// compared.)
TEST_F(ForceDiagrams, PaperDrawsTheSameFiguresAsTheScreen) {
  draw::RecordingTarget paper(4000, 5600, 2.4, 2.4);
  paper.SetScaleMode(draw::ScaleCentimetres);
  view::PrintScaleFactor = 0.3;
  view::PrintPaperHeight = 25;
  view::PrintZoneOriginX = view::PrintZoneOriginY = 1;
  EndValues(Frame(Ids::Beam), {-6, 4, 0, 0, 8, -5, 0, 0, 10, 20, 0, 0});
  Frame(Ids::Beam).MiddleValue[1] = -12;
  EndValues(Frame(Ids::Sloping), {7, -7, 0, 0, 3, 3, 0, 0, -4, 9, 0, 0});
  Frame(Ids::Sloping).MiddleValue[1] = 2;
  MomentDiagramSettings.DiagramScale = 20;
  ShearDiagramSettings.DiagramScale = 10;
  AxialDiagramSettings.DiagramScale = 10;
  Only({Ids::Beam, Ids::Sloping});
  struct { const char* name; std::function<void()> set; std::size_t every; } cases[] = {
      {"bending curve", [] {}, 1},
      {"shear arrows", [] { ShearDiagramSettings.MarkStyle = 1; }, 3},
      {"shear band", [] { ShearDiagramSettings.MarkStyle = 2; }, 1},
      {"axial arrows", [] { AxialDiagramSettings.MarkStyle = 1; }, 1},
      {"axial band", [] { AxialDiagramSettings.MarkStyle = 2; }, 1},
  };
  const int kinds[] = {1, 3, 3, 4, 4};
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    canvas.ClearLog();
    paper.ClearLog();
    std::string title, unit;
    ResultDiagramDraw(Screen(), kinds[k], title, unit);
    ResultDiagramDraw(view::PrinterDeviceSet(paper), kinds[k], title, unit);
    ++k;
    const auto a = canvas.Lines(), b = paper.Lines();
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t n = 0; n < a.size(); n += c.every) {
      const double ax = a[n].points[1].x - a[n].points[0].x, ay = a[n].points[1].y - a[n].points[0].y;
      const double bx = b[n].points[1].x - b[n].points[0].x, by = b[n].points[1].y - b[n].points[0].y;
      const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
      if (la < 8 || lb < 8) continue;  // too short for a direction in whole pixels
      SCOPED_TRACE(n);
      EXPECT_GT((ax * bx + ay * by) / (la * lb), 0.97);
    }
  }
}

TEST_F(ForceDiagrams, TheLargestDivisionValueNeedsAnInnerPointWithAValue) {
  MomentDiagramSettings.ValueAtEnds = 0;
  MomentDiagramSettings.ValueAtDivisionMax = 1;
  const int32_t i = NodeRow(model::MemberNodeI[Ids::Beam]), j = NodeRow(model::MemberNodeJ[Ids::Beam]);
  const auto L = static_cast<float>(std::hypot(model::NodeX[At(j)] - model::NodeX[At(i)],
                                               model::NodeY[At(j)] - model::NodeY[At(i)],
                                               model::NodeZ[At(j)] - model::NodeZ[At(i)]));
  struct { const char* name; std::vector<float> starts; int labels; const char* text; } cases[] = {
      {"one row", {5}, 0, nullptr},
      {"inner start 0", {5, 0}, 0, nullptr},
      {"inner start -7", {5, -7, 3}, 1, "-7.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto n = static_cast<int32_t>(c.starts.size());
    analysis::IntermediateForces.assign(At(n + 1), {});
    for (int32_t r = 1; r <= n; ++r) {
      auto& row = analysis::IntermediateForces[At(r)];
      row.MemberNo = Ids::Beam;
      row.Position = L * static_cast<float>(r) / static_cast<float>(n);
      row.Value[4] = c.starts[At(r - 1)];
    }
    Frame(Ids::Beam).FirstIntermediateRow = 1;
    Frame(Ids::Beam).LastIntermediateRow = n;
    Only({Ids::Beam});
    model::MemberGeometryTable[Ids::Beam].LabelCount1 = 0;
    canvas.ClearLog();
    std::string title, unit;
    BendingMomentDiagram(Screen(), title, unit);
    EXPECT_EQ(static_cast<int>(canvas.Texts().size()), c.labels);
    EXPECT_EQ(model::MemberGeometryTable[Ids::Beam].LabelCount1, c.labels);
    if (c.text) {
      EXPECT_EQ(Count(c.text), 1);
    }
  }
}

}  // namespace
}  // namespace zelk::diagrams::test

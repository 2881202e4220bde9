// Every diagram label that shows a computed value (displacements, rotations,
// reactions, member forces and moments), in every unit system, on the screen
// and on paper: the value format where it shows two significant digits, the
// short exponent form where it would show fewer, zeros as the format's.
#include <array>
#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "diagrams/DiagramSettings.h"
#include "diagrams/draw/ResultDiagram.h"
#include "model/ModelLists.h"
#include "model/PrintSettings.h"
#include "model/UnitSystem.h"
#include "support/EditModel.h"
#include "view/draw/ViewSettings.h"

namespace zelk::diagrams::test {
namespace {

// Where a value goes: a node's displacement or rotation, its reaction, or an
// end value of the fixture's column as its diagram draws it by default (N,
// Qz, Mx, My).
enum class Kind { Displacement, Rotation, Reaction, ReactionMoment, Axial, Shear, Torsion, Moment };

class ResultLabelDigits : public DiagramFixture {
 protected:
  void SetUp() override {
    DiagramFixture::SetUp();
    analysis::CurrentAnalysisCase = 1;
    analysis::ResultTablesCase = 1;
    view::DiagramFlags.fill(0);
    view::DisplayConditions.DiagramOverlay = 1;
    view::DisplayConditions.DiagramSelectedOnly = 0;
    view::RenderMode = 0;
    auto& d = DisplacementDiagramSettings;
    d.DisplacementShowX = d.DisplacementShowRotY = 1;
    d.DisplacementShowY = d.DisplacementShowZ = d.DisplacementShowRotX = d.DisplacementShowRotZ = 0;
    d.DisplacementMagnification = 20;
    d.DisplacementValueOption = 0;
    auto& r = ReactionDiagramSettings;
    r.ReactionShowZ = r.ReactionShowMY = 1;
    r.ReactionShowX = r.ReactionShowY = r.ReactionShowMX = r.ReactionShowMZ = 0;
    r.ReactionMarkStyle = 0;
    r.ReactionValueOption = 0;
    MomentDiagramSettings.DiagramScale = 50;
    MomentDiagramSettings.ValueOption = 0;
    MomentDiagramSettings.ValueAtEnds = 1;
    ShearDiagramSettings.DiagramScale = 20;
    ShearDiagramSettings.ValueOption = 0;
    ShearDiagramSettings.ValuePosition = 1;
    AxialDiagramSettings.DiagramScale = 20;
    AxialDiagramSettings.ValueOption = 0;
    AxialDiagramSettings.ValuePosition = 1;
    paper.SetScaleMode(draw::ScaleCentimetres);
    view::PrintScaleFactor = 1;
    view::PrintPaperHeight = 25;
    view::PrintZoneOriginX = view::PrintZoneOriginY = 2;
  }
  void TearDown() override {
    model::ModelHeader.UnitSystem = 1;
    model::UnitSystemSet();
    DiagramFixture::TearDown();
  }
  // Every kind's digits: fixed width when integer digits are given.
  static void Digits(int16_t integer, int16_t fraction) {
    DisplacementDiagramSettings.DisplacementIntegerDigits = ReactionDiagramSettings.ReactionIntegerDigits =
        MomentDiagramSettings.IntegerDigits = ShearDiagramSettings.IntegerDigits =
            AxialDiagramSettings.IntegerDigits = TorsionDiagramSettings.IntegerDigits = integer;
    DisplacementDiagramSettings.DisplacementFractionDigits = ReactionDiagramSettings.ReactionFractionDigits =
        MomentDiagramSettings.FractionDigits = ShearDiagramSettings.FractionDigits =
            AxialDiagramSettings.FractionDigits = TorsionDiagramSettings.FractionDigits = fraction;
  }
  // The value put where its kind reads it (node 7 for the node results, the
  // column's end i for the member forces, the same value at end j); the
  // diagram code that shows it.
  static int Put(Kind kind, float v) {
    analysis::ResultTablesClear();
    analysis::ResultTablesCase = 1;
    auto& column = Frame(Ids::Column);
    switch (kind) {
      case Kind::Displacement: analysis::NodeDisplacement[At(NodeRow(7))].Value = {v, 0, 0, 0, 0, 0}; return 5;
      case Kind::Rotation: analysis::NodeDisplacement[At(NodeRow(7))].Value = {0, 0, 0, 0, v, 0}; return 5;
      case Kind::Reaction: analysis::NodeReaction[At(NodeRow(1))].Value = {0, 0, v, 0, 0, 0}; return 6;
      case Kind::ReactionMoment: analysis::NodeReaction[At(NodeRow(1))].Value = {0, 0, 0, 0, v, 0}; return 6;
      case Kind::Axial: EndValues(column, {v, -v}); return 4;
      case Kind::Shear: EndValues(column, {0, 0, 0, 0, v, v}); return 3;
      case Kind::Torsion: EndValues(column, {0, 0, 0, 0, 0, 0, v, -v}); return 2;
      case Kind::Moment: EndValues(column, {0, 0, 0, 0, 0, 0, 0, 0, v, -v}); return 1;
    }
    return 0;
  }
  // The diagram of `code` drawn for the column on the screen and on paper:
  // both show `text`.
  void ExpectDrawn(int code, const char* text) {
    testsupport::SetList(model::DisplayedElementList, {Ids::Column});
    canvas.ClearLog();
    paper.ClearLog();
    std::string title, unit;
    ResultDiagramDraw(Screen(), code, title, unit);
    ResultDiagramDraw(view::PrinterDeviceSet(paper), code, title, unit);
    EXPECT_NE(canvas.FindText(text), nullptr) << "screen";
    EXPECT_NE(paper.FindText(text), nullptr) << "paper";
  }
  draw::RecordingTarget paper{2000, 2800, 2.4, 2.4};
};

TEST_F(ResultLabelDigits, EveryKindInEveryUnitSystemShowsTwoSignificantDigits) {
  struct Case {
    int unitSystem;
    Kind kind;
    float value;
    const char* text;  // as drawn, two decimals, not padded
  };
  const Case cases[] = {
      // A 4-storey frame's sway in metres: the print file's 5.9762E-03 and
      // 1.4530E-02 read "0.01" in the value format, 67 % high and 31 % low.
      {6, Kind::Displacement, 5.9762E-03f, "6.0E-03"},
      {6, Kind::Displacement, 1.4530E-02f, "1.5E-02"},
      {6, Kind::Displacement, 2.1632E-02f, "2.2E-02"},
      {6, Kind::Displacement, -2.6200E-02f, "-2.6E-02"},
      {6, Kind::Displacement, 4.1668E-03f, "4.2E-03"},
      {2, Kind::Displacement, 0.1234f, "0.12"},
      {10, Kind::Displacement, 0, "0.00"},
      // The same sway in centimetres and millimetres reads in the format.
      {1, Kind::Displacement, 0.59762f, "0.60"},
      {3, Kind::Displacement, 1.4530f, "1.45"},
      {9, Kind::Displacement, 5.9762f, "5.98"},
      {4, Kind::Displacement, 0.0431f, "4.3E-02"},
      // Rotations are radians in every system.
      {5, Kind::Rotation, 1.2345E-04f, "1.2E-04"},
      {7, Kind::Rotation, -0.0123f, "-1.2E-02"},
      // Reactions.
      {6, Kind::Reaction, 245.71f, "245.71"},
      {1, Kind::Reaction, 0.0083f, "8.3E-03"},
      {8, Kind::ReactionMoment, 312.4f, "312.40"},
      {10, Kind::ReactionMoment, -0.052f, "-5.2E-02"},
      // Member forces and moments.
      {6, Kind::Moment, 3.11f, "3.11"},
      {6, Kind::Moment, -45.07f, "-45.07"},
      {5, Kind::Moment, 0.0432f, "4.3E-02"},
      {9, Kind::Moment, 1234567.8f, "1234567.75"},
      {11, Kind::Shear, 0.15f, "0.15"},
      {12, Kind::Axial, -0.056f, "-5.6E-02"},
      {12, Kind::Axial, 0.1f, "0.10"},
      {4, Kind::Torsion, 0.004f, "4.0E-03"},
      {3, Kind::Torsion, 0, "0.00"},
  };
  Digits(0, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unitSystem) + " " + c.text);
    model::ModelHeader.UnitSystem = c.unitSystem;
    model::UnitSystemSet();
    ExpectDrawn(Put(c.kind, c.value), c.text);
  }
}

TEST_F(ResultLabelDigits, PaddedFormatKeepsItsWidthAndRoundOffStaysZeros) {
  model::ModelHeader.UnitSystem = 6;
  model::UnitSystemSet();
  Digits(3, 2);  // "##0.00", six characters
  struct Case {
    Kind kind;
    float value;
    const char* text;
  };
  const Case cases[] = {
      {Kind::Displacement, 0.59762f, "  0.60"},
      // Longer than the format's width: written whole.
      {Kind::Displacement, -5.9762E-03f, "-6.0E-03"},
      {Kind::Moment, 0.043f, "4.3E-02"},
      {Kind::Displacement, 0.0f, "  0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectDrawn(Put(c.kind, c.value), c.text);
  }
  // What the solution leaves at a pin, a billion times below the largest
  // moment of the case, is no result: the format's zeros, whatever part of
  // the model is shown.
  Digits(0, 2);
  analysis::ResultTablesClear();
  analysis::ResultTablesCase = 1;
  EndValues(Frame(Ids::Column), {0, 0, 0, 0, 0, 0, 0, 0, 1e-12f, 45.07f});
  EndValues(Frame(Ids::Beam), {0, 0, 0, 0, 0, 0, 0, 0, 2e-7f, 0});
  analysis::NodeReaction[At(NodeRow(1))].Value = {0, 0, 120.5f, 0, 3e-13f, 0};
  testsupport::SetList(model::DisplayedElementList, {Ids::Beam, Ids::Column});
  canvas.ClearLog();
  std::string title, unit;
  ResultDiagramDraw(Screen(), 1, title, unit);
  ResultDiagramDraw(Screen(), 6, title, unit);
  EXPECT_NE(canvas.FindText("45.07"), nullptr);
  EXPECT_NE(canvas.FindText("2.0E-07"), nullptr);
  EXPECT_NE(canvas.FindText("120.50"), nullptr);
  for (const auto& t : canvas.Texts()) {
    EXPECT_NE(t.text, "1.0E-12");
    EXPECT_NE(t.text, "3.0E-13");
  }
}

}  // namespace
}  // namespace zelk::diagrams::test

// A redraw keeps what the next one can use again (the texts of the values
// it wrote, the terms of the view's turn). Whatever changes between two
// redraws, the picture drawn with what was kept must be the picture drawn
// with nothing kept: an old value, format or angle must never show.
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "diagram_fixture.h"
#include "diagrams/DiagramSettings.h"
#include "diagrams/draw/DiagramGeometry.h"
#include "diagrams/draw/ForceGeometry.h"
#include "diagrams/draw/ResultDiagram.h"
#include "diagrams/draw/TurnTerms.h"
#include "model/ModelChanged.h"
#include "model/UnitSystem.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/ValueTexts.h"
#include "view/draw/ViewSettings.h"

namespace zelk::diagrams::test {
namespace {

// Every call of the picture with what it drew and how.
std::string Picture(const draw::RecordingTarget& canvas) {
  // The picture becomes text with one line for each recorded call, so two drawings are equal only
  // if the calls, their order, points, pens, texts and font fields all agree. A failed comparison
  // then shows the differing line itself.
  std::ostringstream out;
  for (const draw::DrawCall& c : canvas.Calls()) {
    out << static_cast<int>(c.kind) << ' ' << c.call << ' ' << c.colour << ' ' << c.pen.colour << ' ' << c.pen.width;
    for (const draw::Point& p : c.points) out << ' ' << p.x << ',' << p.y;
    out << " [" << c.text << "] " << c.font.height << ' ' << c.font.width << ' ' << c.font.escapement << ' '
        << c.font.weight << ' ' << c.font.charset << ' ' << c.font.face << '\n';
  }
  return out.str();
}

// The picture of a redraw with nothing kept from earlier ones and every
// label font made and freed for its own label.
std::string FreshPicture(const std::function<std::string()>& redraw) {
  // The guards need names. They then last until redraw has returned its text, while an unnamed
  // temporary would end at its own semicolon and the drawing would run without it.
  const view::LabelFontsKept none(false);
  // Unlike the guards around them, these two calls work once, at this moment: they drop what
  // earlier redraws left and must therefore come before the redraw.
  view::ValueTextsForget();
  TurnTermsForget();
  const ElementGeometryBypass nothingKept;
  return redraw();
}

// An edit ends by moving the model's count, as ModelChanged does at the end
// of every edit (its other steps, results discarded among them, are not
// taken here: the results stay to be drawn).
void Edited() { model::ModelRevisionAdvance(); }

// Gives every frame member end values of its own and cuts two members into pieces, so that the
// tests draw whole members and strips in one picture. Nearly all it sets are globals of the
// program, which is why TearDown puts them back.
class KeptDrawing : public DiagramFixture {
 protected:
  // The base fixture goes first, since the lines after it change the model, tables and settings it
  // leaves.
  void SetUp() override {
    DiagramFixture::SetUp();
    // The number in the header is followed by UnitSystemSet; the two go together wherever a test
    // changes the unit system.
    model::ModelHeader.UnitSystem = 1;
    model::UnitSystemSet();
    analysis::CurrentAnalysisCase = 1;
    analysis::ResultTablesCase = 1;  // the hand-made tables stand for that case read whole
    // Later steps draw several kinds in one picture, such as {1, 3}, so the overlay is on from the
    // start.
    view::DisplayConditions.DiagramOverlay = 1;
    auto& m = MomentDiagramSettings;
    m.DiagramScale = 0;
    m.ValueDirection = 1;
    m.ValueAtEnds = 1;
    m.ValueAtCentre = 1;
    m.MarkStyle = 1;
    ShearDiagramSettings.DiagramScale = 0;
    // The values grow with the row so that members can be told apart: row 2 gets 3 and -3 in the
    // first pair and 4.25 and -3.5 in slots 8 and 9. Rows count from 1.
    for (int32_t r = 1; r <= Ids::FrameCount; ++r)
      EndValues(Frame(r), {1.5f * r, -1.5f * r, 0.25f * r, 0.5f, -0.75f, 1, 0, 0, 2.125f * r, -3.5f, 4.25f, -r * 0.5f});
    // The beam and the sloping member in pieces, drawn strip by strip, one
    // after the other in the walk: the strips of one element share its axes.
    analysis::IntermediateForces.assign(5, {});
    // Row 0 of the intermediate table stays unused. With first = 2k + 1 the beam takes rows 1 and
    // 2 and the sloping member rows 3 and 4, which fills the five rows assigned above.
    const int32_t pieced[] = {Ids::Beam, Ids::Sloping};
    for (int k = 0; k < 2; ++k) {
      const int32_t e = pieced[k];
      const auto first = static_cast<std::size_t>(2 * k + 1);
      const double L = MemberLength(e);
      for (std::size_t r = first; r <= first + 1; ++r) {
        auto& row = analysis::IntermediateForces[r];
        row.MemberNo = e;
        // The two rows stand at 0.3 and 1.0 of the member's length, so the pieces are unequal and
        // the last one ends exactly at the member's end.
        row.Position = static_cast<float>(r == first ? 0.3 * L : L);
        // Row 1 runs -2.75, -1.5, -0.25, 1 and so on, so the components differ and change sign;
        // the next row lies 1.25 higher in each of them.
        for (std::size_t v = 0; v < row.Value.size(); ++v) row.Value[v] = static_cast<float>(1.25 * (v + r) - 4);
      }
      // Both row numbers are inclusive: the beam has 1 and 2. A member with a single piece has the
      // same number in both, as the column gets in a later step.
      Frame(e).FirstIntermediateRow = static_cast<int32_t>(first);
      Frame(e).LastIntermediateRow = static_cast<int32_t>(first + 1);
    }
  }
  // Straight distance between the end nodes. The member holds node numbers, which
  // NodeIndexByNumber turns into rows of the coordinate tables. The coordinates are read at the
  // call, so a length taken before a node moves is out of date afterwards.
  static double MemberLength(int32_t e) {
    const std::size_t i = At(model::NodeIndexByNumber[At(model::MemberNodeI[At(e)])]);
    const std::size_t j = At(model::NodeIndexByNumber[At(model::MemberNodeJ[At(e)])]);
    return std::hypot(model::NodeX[j] - model::NodeX[i], model::NodeY[j] - model::NodeY[i],
                      model::NodeZ[j] - model::NodeZ[i]);
  }
  // The settings outlive the fixture, so what one test leaves would reach the next. The
  // displacement and reaction settings are not among those reset here; a test that changes them
  // has to put them back itself.
  void TearDown() override {
    MomentDiagramSettings = {};
    ShearDiagramSettings = {};
    AxialDiagramSettings = {};
    TorsionDiagramSettings = {};
    model::ModelModified = 0;
    view::ViewAngleX = 35, view::ViewAngleY = 0, view::ViewAngleZ = -35;
    DiagramFixture::TearDown();
  }
};

TEST_F(KeptDrawing, EveryChangeBetweenRedrawsDrawsAsFromScratch) {
  // The redraw and some of the changes hold this by reference, so a change that assigns new kinds
  // decides what the next redraw draws. It must outlive both.
  std::vector<int> kinds = {1};
  // The result view redrawn as a scroll step redraws it: scale and centre kept.
  const auto redraw = [&] {
    Redraw(kinds);
    return Picture(canvas);
  };
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes are applied in this order and are not undone, so each one starts from the state
  // all earlier ones left. A change moved or removed alters what the later ones are tested on.
  // Each must also alter something that is drawn, or the check for a differing picture fails.
  const std::vector<Change> changes = {
      {"an end value of a member", [] { Frame(Ids::Beam).EndValue[8] += 7.5f; }},
      {"a middle value", [] { Frame(Ids::Column).MiddleValue[1] = 12.375f; }},
      {"every value, as another case is read",
       [] {
         analysis::CurrentAnalysisCase = 2;
         analysis::ResultTablesCase = 2;  // the hand-made tables stand for that case read whole
         // Sign and size both change, for example 4.25 to -5.3125, so a value text kept from the
         // earlier picture would show at once.
         for (int32_t r = 1; r <= Ids::FrameCount; ++r)
           for (auto& v : Frame(r).EndValue) v = -v * 1.25f;
       }},
      {"a value back to one an earlier picture wrote",
       [] {
         // Takes the factor out again: -(-5.3125) / 1.25 is 4.25. The case number stays at 2, so
         // here the values alone change and nothing else announces it.
         for (int32_t r = 1; r <= Ids::FrameCount; ++r)
           for (auto& v : Frame(r).EndValue) v = -v / 1.25f;
       }},
      {"a node moved", [] { model::NodeZ[At(NodeRow(3))] += 150; }},
      {"the members' local axes turned",
       [] {
         // The angle is a text in the member's record, and the nodes stay where they are. The
         // coordinates therefore give no sign of the turn; the revision moved by Edited does.
         for (int32_t r = 1; r <= Ids::FrameCount; ++r) model::FrameMemberTable[At(r)].AxisP1Text = "30";
         Edited();
       }},
      {"a member's end moved to another node", [] { model::MemberNodeJ[At(Ids::Sloping)] = model::MemberNodeJ[At(Ids::Beam)]; }},
      {"a wall's corner moved", [] {
         // The corner moves without Edited, so the revision stays the same and only the
         // coordinates themselves can tell that the kept geometry is out of date.
         const auto& w = model::WallTable[1].WallNode;
         model::NodeX[At(NodeRow(w[3]))] += 120;
       }},
      {"a node moved by an edit", [] {
         // The same sort of move as before, but with the revision advanced, so that both ways of
         // noticing a moved node are walked.
         model::NodeY[At(NodeRow(model::MemberNodeI[At(Ids::Beam)]))] -= 90;
         Edited();
       }},
      {"a member's section of another class, by an edit", [] {
         // The beam takes over the section of the member that the diagrams leave out, so whatever
         // was kept about its class must be found again although its nodes and axes have not
         // moved.
         model::FrameMemberTable[At(Ids::Beam)].SectionRow = model::FrameMemberTable[At(Ids::Class8)].SectionRow;
         Edited();
       }},
      {"an axis turned while the model is marked modified", [] {
         // Edited is left out on purpose here: the revision stands still and the modified mark is
         // the only sign that the axis texts may have changed.
         model::ModelModified = 1;
         for (int32_t r = 1; r <= Ids::FrameCount; ++r) model::FrameMemberTable[At(r)].AxisP1Text = "60";
       }},
      {"the modified mark cleared again with nothing else moved", [] {
         // Again the revision stands still. The step from marked to unmarked has to be enough for
         // the axes of the marked state to be dropped.
         model::ModelModified = 0;
         for (int32_t r = 1; r <= Ids::FrameCount; ++r) model::FrameMemberTable[At(r)].AxisP1Text = "75";
       }},
      {"the results picked up again, other values and no pieces", [] {
         // The clearing comes first and the case number after it, so that the values filled in
         // below count as the tables of the current case.
         analysis::ResultTablesClear();
         analysis::ResultTablesCase = analysis::CurrentAnalysisCase;
         for (int32_t r = 1; r <= Ids::FrameCount; ++r)
           EndValues(Frame(r), {-2.5f * r, 1.5f, 0.75f * r, -0.5f, 0.25f, 1, 0, 0, -1.125f * r, 2.5f, 3.25f, r * 0.75f});
       }},
      {"another case read with its own pieces", [] {
         analysis::CaseResultTablesClear();
         analysis::ResultTablesCase = analysis::CurrentAnalysisCase;
         for (int32_t r = 1; r <= Ids::FrameCount; ++r)
           EndValues(Frame(r), {1.0f * r, -2.0f, 0.5f, 0.5f, -0.25f, 1, 0, 0, 4.0f * r, -1.0f, 2.0f, -r * 1.5f});
         // Two rows, of which row 0 is unused and row 1 is the column's single piece, reaching
         // over its whole length. The reference to the row is taken after the assign, which may
         // move the table's storage.
         analysis::IntermediateForces.assign(2, {});
         auto& row = analysis::IntermediateForces[1];
         row.MemberNo = Ids::Column;
         row.Position = static_cast<float>(MemberLength(Ids::Column));
         for (std::size_t v = 0; v < row.Value.size(); ++v) row.Value[v] = static_cast<float>(2.5 * v - 7);
         Frame(Ids::Column).FirstIntermediateRow = Frame(Ids::Column).LastIntermediateRow = 1;
       }},
      {"the view turned about z", [] { view::ViewAngleZ += 1; }},
      {"the view turned about x", [] { view::ViewAngleX += 5; }},
      {"the diagram's scale", [] { MomentDiagramSettings.DiagramScale = 20; }},
      {"the decimals of the values", [] { MomentDiagramSettings.FractionDigits = 3; }},
      {"the digits of the values", [] { MomentDiagramSettings.IntegerDigits = 7; }},
      {"the values written across the members", [] { MomentDiagramSettings.ValueDirection = 2; }},
      {"the shear diagram over it", [&kinds] { kinds = {1, 3}; }},
      {"the axial diagram in strips instead", [&kinds] {
         // Kind and mark style change in one step, from arrows and moment strips to a picture of
         // axial strips alone.
         kinds = {4};
         AxialDiagramSettings.MarkStyle = 2;
       }},
      {"the moment diagram back", [&kinds] { kinds = {1}; }},
      {"the decimals back", [] { MomentDiagramSettings.FractionDigits = 2; }},
      {"the moment about the other axis",
       [] {
         // One minus the flag swaps 1 and 0, so each of the four categories changes from one
         // component to the other. The truss and wall flags keep their values. The cast is needed
         // because the subtraction is done in int.
         auto& m = MomentDiagramSettings;
         for (int16_t* flag : {&m.Drawn[0].Category[0], &m.Drawn[0].Category[1], &m.Drawn[0].Category[2],
                               &m.Drawn[0].Category[3], &m.Drawn[1].Category[0], &m.Drawn[1].Category[1],
                               &m.Drawn[1].Category[2], &m.Drawn[1].Category[3]})
           *flag = static_cast<int16_t>(1 - *flag);
       }},
      {"the label font's size", [] { view::DisplayConditions.DisplayFontSize = 14; }},
      {"the display's font face", [] { view::DisplayConditions.DisplayFontName = "ＭＳ 明朝"; }},
      {"the user's item styles, the diagram's own face and size",
       [] {
         // The face and size given here differ from those the two steps before gave the display,
         // so a label still written in the display's font would show. ColourTableSet runs last,
         // after both the mode and the style are in place.
         view::DisplayConditions.MemberColourMode = 3;
         view::ItemStyleTable[view::StyleItem::BendingDiagram] = view::ItemStyle{10, 20, 30, "ＭＳ ゴシック", 11};
         view::ColourTableSet();
       }},
      {"the values written along the members again", [] { MomentDiagramSettings.ValueDirection = 1; }},
  };
  // Gives the first change a picture to differ from, and leaves kept texts, angles and geometry
  // behind for it to make out of date.
  std::string before = redraw();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    // This redraw must come before the fresh one. FreshPicture throws away what earlier redraws
    // kept, so in the other order nothing old would be left that could wrongly show.
    const std::string kept = redraw();
    const std::string fresh = FreshPicture(redraw);
    EXPECT_EQ(kept, fresh);
    // The change shows: the walk compares pictures that differ.
    EXPECT_NE(kept, before);
    // The next change is measured against this picture, not against the first one, so a change
    // without effect cannot hide behind an earlier one.
    before = kept;
  }
}

TEST_F(KeptDrawing, LabelsOfEveryDiagramStepByStepAreTheLabelsOfAFreshDrawing) {
  // Every component on every member kind (frames of each class, the truss,
  // the wall), values at every place a diagram writes them.
  auto& m = MomentDiagramSettings;
  auto& t = TorsionDiagramSettings;
  auto& q = ShearDiagramSettings;
  auto& n = AxialDiagramSettings;
  auto& d = DisplacementDiagramSettings;
  auto& r = ReactionDiagramSettings;
  // Going through pointers turns on every listed flag in one loop; a component missing from the
  // list would keep its default and might go undrawn without any check failing.
  for (int16_t* shown :
       {&m.Drawn[0].Category[0], &m.Drawn[0].Category[1], &m.Drawn[0].Category[2], &m.Drawn[0].Category[3], &m.Drawn[1].Category[0],
        &m.Drawn[1].Category[1], &m.Drawn[1].Category[2], &m.Drawn[1].Category[3], &m.Drawn[0].Truss, &m.Drawn[1].Truss,
        &m.Drawn[0].Wall, &m.Drawn[1].Wall, &m.ValueAtDivisions, &t.Drawn[0].Category[0], &t.Drawn[0].Category[1],
        &t.Drawn[0].Category[2], &t.Drawn[0].Category[3], &t.Drawn[0].Truss, &t.Drawn[0].Wall, &q.Drawn[0].Category[0],
        &q.Drawn[0].Category[1], &q.Drawn[0].Category[2], &q.Drawn[0].Category[3], &q.Drawn[1].Category[0], &q.Drawn[1].Category[1],
        &q.Drawn[1].Category[2], &q.Drawn[1].Category[3], &q.Drawn[0].Truss, &q.Drawn[1].Truss, &q.Drawn[0].Wall, &q.Drawn[1].Wall,
        &q.ValueAtDivisions, &n.Drawn[0].Category[0], &n.Drawn[0].Category[1], &n.Drawn[0].Category[2], &n.Drawn[0].Category[3],
        &n.Drawn[0].Truss, &n.Drawn[0].Wall, &d.DisplacementShowX, &d.DisplacementShowY, &d.DisplacementShowZ,
        &d.DisplacementShowRotX, &d.DisplacementShowRotY, &d.DisplacementShowRotZ, &r.ReactionShowX,
        &r.ReactionShowY, &r.ReactionShowZ, &r.ReactionShowMX, &r.ReactionShowMY, &r.ReactionShowMZ})
    *shown = 1;
  // The sum is raised before it is stored, so each wall gets 2.25, 4, 5.75 and so on, with no two
  // components alike.
  for (auto& w : analysis::WallEndForces) {
    float v = 0.5f;
    for (auto& value : w.EndValue) value = v += 1.75f;
  }
  for (auto& tr : analysis::TrussForces) tr.AxialForce = -4.5f;
  // Node row 1 gets 0.125, 0.25, 0.375 and so on. Row 2 starts at 0.25, so the same number turns
  // up at several nodes and in several components.
  for (std::size_t k = 1; k < analysis::NodeDisplacement.size(); ++k)
    for (std::size_t c = 0; c < 6; ++c) analysis::NodeDisplacement[k].Value[c] = static_cast<float>(0.125 * (k + c));
  for (std::size_t k = 1; k < analysis::NodeReaction.size(); ++k)
    for (std::size_t c = 0; c < 6; ++c) analysis::NodeReaction[k].Value[c] = static_cast<float>(-2.5 * (k + c));

  struct Case {
    int kind;
    int16_t direction;
    int unitSystem;
  };
  // Six kinds, three directions and two unit systems make 36 cases; with five steps each, 180 kept
  // pictures are compared with fresh ones.
  std::vector<Case> cases;
  for (int kind = 1; kind <= 6; ++kind)
    for (int16_t direction : {0, 1, 2})
      for (int unitSystem : {1, 2}) cases.push_back({kind, direction, unitSystem});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "diagram " << c.kind << ", values direction " << c.direction
                                      << ", unit system " << c.unitSystem);
    // Four diagrams take the direction. The displacement and reaction settings are given none, so
    // their cases differ by unit system alone.
    m.ValueDirection = t.ValueDirection = q.ValueDirection = n.ValueDirection = c.direction;
    model::ModelHeader.UnitSystem = c.unitSystem;
    model::UnitSystemSet();
    view::ViewAngleZ = -35;
    const auto redraw = [&] {
      Redraw({c.kind});
      return Picture(canvas);
    };
    // This picture is not compared. It fills what is kept for the case, so that already the first
    // step has something to reuse.
    redraw();
    // Steps of the scroll bar: back and forth, then on one way.
    for (double step : {1.0, -1.0, 1.0, 1.0, 1.0}) {
      SCOPED_TRACE(::testing::Message() << "view at " << view::ViewAngleZ + step);
      // From -35 the view passes -34, -35, -34, -33 and -32. The second and third steps return to
      // angles already drawn, where kept terms fit again; the last two reach new ones.
      view::ViewAngleZ += step;
      const std::string kept = redraw();
      // The count and the font check below belong to the kept drawing, so both are taken before
      // FreshPicture draws on the same canvas.
      const std::size_t texts = canvas.Texts().size();
      EXPECT_TRUE(canvas.AllFontsReleased());
      EXPECT_EQ(kept, FreshPicture(redraw));
      // The walk compares pictures with their values written.
      EXPECT_GT(texts, 6u);
    }
  }
  view::ViewAngleZ = -35;
  TorsionDiagramSettings = {};
  AxialDiagramSettings = {};
  DisplacementDiagramSettings = {};
  ReactionDiagramSettings = {};
}

TEST_F(KeptDrawing, LabelsOfOneAngleShareOneFontWithinARedraw) {
  MomentDiagramSettings.ValueDirection = 1;
  Redraw({1});
  // The escapement is the angle a text is written at, so the size of the set is the number of
  // different label angles in this picture.
  std::set<int> angles;
  for (const auto& c : canvas.Texts()) angles.insert(c.font.escapement);
  int created = 0;
  for (const auto& e : canvas.FontEvents()) created += e.what == "CreateFont";
  // The fixture's members stand at several angles on the view, each labelled
  // at both ends; one font an angle, besides the redraw's own horizontal one.
  EXPECT_GE(angles.size(), 3u);
  // With three angles at most four fonts may be made. A font made for each label would exceed the
  // bound as soon as labels share an angle in number.
  EXPECT_LE(created, static_cast<int>(angles.size()) + 1);
  EXPECT_TRUE(canvas.AllFontsReleased());
}

TEST_F(KeptDrawing, EveryKindAndComponentDrawnFromTheKeptGeometryIsTheFirstDrawingsPicture) {
  // Every member kind carries every component: frames in pieces and whole,
  // a truss, a wall; all classes shown for both axes of each diagram.
  auto& m = MomentDiagramSettings;
  m.Drawn[0].Category[0] = m.Drawn[0].Category[1] = m.Drawn[0].Category[2] = m.Drawn[0].Category[3] = 1;
  m.Drawn[1].Category[0] = m.Drawn[1].Category[1] = m.Drawn[1].Category[2] = m.Drawn[1].Category[3] = 1;
  m.Drawn[0].Truss = m.Drawn[1].Truss = m.Drawn[0].Wall = m.Drawn[1].Wall = 1;
  m.ValueAtDivisions = m.ValueAtDivisionMax = 1;
  auto& q = ShearDiagramSettings;
  q.Drawn[0].Category[0] = q.Drawn[0].Category[1] = q.Drawn[0].Category[2] = q.Drawn[0].Category[3] = 1;
  q.Drawn[1].Category[0] = q.Drawn[1].Category[1] = q.Drawn[1].Category[2] = q.Drawn[1].Category[3] = 1;
  q.Drawn[0].Truss = q.Drawn[1].Truss = q.Drawn[0].Wall = q.Drawn[1].Wall = 1;
  auto& n = AxialDiagramSettings;
  n.Drawn[0].Category[0] = n.Drawn[0].Category[1] = n.Drawn[0].Category[2] = n.Drawn[0].Category[3] = n.Drawn[0].Truss = n.Drawn[0].Wall = 1;
  auto& t = TorsionDiagramSettings;
  t.Drawn[0].Category[0] = t.Drawn[0].Category[1] = t.Drawn[0].Category[2] = t.Drawn[0].Category[3] = t.Drawn[0].Truss =
      t.Drawn[0].Wall = 1;
  for (std::size_t r = 1; r < analysis::TrussForces.size(); ++r) analysis::TrussForces[r].AxialForce = 3.5f;
  // The walls get values in the first two pairs and in the last, with zeros between, so both zero
  // and non-zero components are drawn from kept geometry.
  for (std::size_t r = 1; r < analysis::WallEndForces.size(); ++r)
    EndValues(analysis::WallEndForces[r], {2, -2, 1.5f, -1.5f, 0, 0, 0, 0, 0, 0, 4.5f, -3});
  // The third component repeats every five rows: 0.125 in row 1, 0.5 in row 4 and 0 in row 5, so
  // some nodes do not move in that direction.
  for (std::size_t r = 1; r < analysis::NodeDisplacement.size(); ++r)
    analysis::NodeDisplacement[r].Value = {0.5f, -0.25f, 0.125f * static_cast<float>(r % 5), 0, 0, 0.01f};
  for (std::size_t r = 1; r < analysis::NodeReaction.size(); ++r)
    analysis::NodeReaction[r].Value = {1.5f, -2.5f, 3.5f, 0.5f, -0.5f, 0.25f};
  struct Drawing {
    const char* what;
    std::vector<int> kinds;
    std::function<void()> set;
  };
  // What a set function changes stays in force for the drawings after it. The shear strips, for
  // example, are drawn with the values at divisions still on, and the last entry combines the
  // strip styles of both diagrams.
  const std::vector<Drawing> drawings = {
      {"moments in strips and curves", {1}, [] {}},
      {"torsion values", {2}, [] {}},
      {"shear arrows", {3}, [] { ShearDiagramSettings.MarkStyle = 1; }},
      {"shear arrows at divisions", {3}, [] { ShearDiagramSettings.ValueAtDivisions = 1; }},
      {"shear strips", {3}, [] { ShearDiagramSettings.MarkStyle = 2; }},
      {"axial arrows at divisions", {4}, [] {
         AxialDiagramSettings.MarkStyle = 1;
         AxialDiagramSettings.ValueAtDivisions = 1;
       }},
      {"axial strips", {4}, [] { AxialDiagramSettings.MarkStyle = 2; }},
      {"displacements", {5}, [] {}},
      {"reactions", {6}, [] {}},
      {"everything over each other", {1, 2, 3, 4, 5, 6}, [] {}},
  };
  for (const Drawing& d : drawings) {
    SCOPED_TRACE(d.what);
    d.set();
    ElementGeometryForget();
    // Scroll steps one way: the first finds the geometry, the others draw
    // from what it kept, each at an angle no step drew before.
    for (int step = 0; step < 4; ++step) {
      SCOPED_TRACE(step);
      // Ten drawings of four steps turn the view by 40 degrees in all, well short of a full turn,
      // so no angle comes back.
      view::ViewAngleZ += 1;
      std::string first;
      {
        // The inner block ends the bypass before the second Redraw. If the guard lived on, both
        // pictures would be drawn with nothing kept and their equality would prove nothing.
        const ElementGeometryBypass nothingKept;
        Redraw(d.kinds);
        first = Picture(canvas);
      }
      Redraw(d.kinds);
      EXPECT_EQ(Picture(canvas), first);
      // Two empty pictures would also be equal, so the drawing must have left lines.
      EXPECT_FALSE(canvas.Lines().empty());
    }
  }
}

TEST_F(KeptDrawing, EveryStripDrawnInRunsIsThePictureDrawnStripByStrip) {
  // Strips of every diagram that draws them, on members in pieces and
  // whole, a truss and a wall, for both axes and every class; on the
  // screen (kept geometry and not) and on paper.
  auto& m = MomentDiagramSettings;
  m.Drawn[0].Category[0] = m.Drawn[0].Category[1] = m.Drawn[0].Category[2] = m.Drawn[0].Category[3] = 1;
  m.Drawn[1].Category[0] = m.Drawn[1].Category[1] = m.Drawn[1].Category[2] = m.Drawn[1].Category[3] = 1;
  m.Drawn[0].Truss = m.Drawn[1].Truss = m.Drawn[0].Wall = m.Drawn[1].Wall = 1;
  auto& q = ShearDiagramSettings;
  q.Drawn[0].Category[0] = q.Drawn[0].Category[1] = q.Drawn[0].Category[2] = q.Drawn[0].Category[3] = 1;
  q.Drawn[1].Category[0] = q.Drawn[1].Category[1] = q.Drawn[1].Category[2] = q.Drawn[1].Category[3] = 1;
  q.Drawn[0].Truss = q.Drawn[1].Truss = q.Drawn[0].Wall = q.Drawn[1].Wall = 1;
  q.MarkStyle = 2;
  auto& n = AxialDiagramSettings;
  n.Drawn[0].Category[0] = n.Drawn[0].Category[1] = n.Drawn[0].Category[2] = n.Drawn[0].Category[3] = n.Drawn[0].Truss = n.Drawn[0].Wall = 1;
  n.MarkStyle = 2;
  for (std::size_t r = 1; r < analysis::TrussForces.size(); ++r) analysis::TrussForces[r].AxialForce = 3.5f;
  for (std::size_t r = 1; r < analysis::WallEndForces.size(); ++r)
    EndValues(analysis::WallEndForces[r], {2, -2, 1.5f, -1.5f, 0, 0, 0, 0, 0, 0, 4.5f, -3});
  // More pieces than one run holds at once on the beam: its strips go to
  // the device in several parts.
  {
    const double L = MemberLength(Ids::Beam);
    // The new rows go behind those already in the table, which leaves the sloping member's rows
    // where they are. With the five rows of SetUp, first is 5 and the last of the 40 pieces is row
    // 44.
    const std::size_t first = analysis::IntermediateForces.size(), pieces = 40;
    for (std::size_t k = 0; k < pieces; ++k) {
      analysis::IntermediateForceRecord row{};
      row.MemberNo = Ids::Beam;
      // The positions run from L/40 to exactly L, so the pieces are equal and the last one closes
      // at the member's end.
      row.Position = static_cast<float>(L * static_cast<double>(k + 1) / pieces);
      // The sine keeps the values between -6 and 6 and changes their sign often, so strips fall on
      // both sides of the member within one run.
      for (std::size_t v = 0; v < row.Value.size(); ++v)
        row.Value[v] = static_cast<float>(std::sin(0.7 * static_cast<double>(k * 12 + v)) * 6);
      analysis::IntermediateForces.push_back(row);
    }
    // The beam is pointed at the new rows; its two rows from SetUp stay in the table but are no
    // longer drawn.
    Frame(Ids::Beam).FirstIntermediateRow = static_cast<int32_t>(first);
    Frame(Ids::Beam).LastIntermediateRow = static_cast<int32_t>(first + pieces - 1);
  }
  draw::RecordingTarget paper(2000, 2800, 2.4, 2.4);
  paper.SetScaleMode(draw::ScaleCentimetres);
  view::Printer = &paper;
  // The print scale is a global that this test sets to 1, so the old value is kept here and put
  // back at the end.
  const double printScale = view::PrintScaleFactor;
  view::PrintScaleFactor = 1;
  // Draws the kinds one after another on the printer device, without Redraw, so the log has to be
  // cleared here or each picture would contain the ones before. The titles and units are not
  // compared.
  const auto onPaper = [&paper](const std::vector<int>& kinds) {
    paper.ClearLog();
    for (int kind : kinds) {
      std::string title, unit;
      ResultDiagramDraw(view::PrinterDeviceSet(paper), kind, title, unit);
    }
    return Picture(paper);
  };
  struct Drawing {
    const char* what;
    std::vector<int> kinds;
  };
  const std::vector<Drawing> drawings = {
      {"moment strips", {1}}, {"shear strips", {3}}, {"axial strips", {4}}, {"all three", {1, 3, 4}}};
  for (const Drawing& d : drawings) {
    SCOPED_TRACE(d.what);
    for (int step = 0; step < 3; ++step) {
      SCOPED_TRACE(step);
      view::ViewAngleZ += 7;
      std::string byOne, byOneFresh, byOnePaper;
      {
        // This guard covers all three reference pictures: screen with kept geometry, screen
        // without, and paper. The bypass has a smaller block of its own so that it touches only
        // the second.
        const StressStripsOneByOne oneByOne;
        Redraw(d.kinds);
        byOne = Picture(canvas);
        {
          const ElementGeometryBypass nothingKept;
          Redraw(d.kinds);
          byOneFresh = Picture(canvas);
        }
        byOnePaper = onPaper(d.kinds);
      }
      // The one-by-one guard has ended, so the strips now go out in runs. Each picture is compared
      // with its counterpart under the same conditions, kept with kept and paper with paper.
      Redraw(d.kinds);
      EXPECT_EQ(Picture(canvas), byOne);
      {
        const ElementGeometryBypass nothingKept;
        Redraw(d.kinds);
        EXPECT_EQ(Picture(canvas), byOneFresh);
      }
      EXPECT_EQ(onPaper(d.kinds), byOnePaper);
      // The canvas still holds the last screen picture, since onPaper writes to the paper. The
      // bound makes sure that many strips were really drawn.
      EXPECT_GT(canvas.Lines().size(), 100u);
    }
  }
  view::PrintScaleFactor = printScale;
}

TEST_F(KeptDrawing, AxesKeptWhileOneDiagramIsDrawnNeverServeTheNext) {
  // Each change reaches the axes of the element asked for last, between
  // two drawings: the second must find them afresh, as with nothing kept.
  const auto ends = [](int32_t e) {
    // ElementAxes takes rows, not node numbers, so both ends are looked up through the index at
    // each call.
    return std::pair(model::NodeIndexByNumber[At(model::MemberNodeI[At(e)])],
                     model::NodeIndexByNumber[At(model::MemberNodeJ[At(e)])]);
  };
  const auto fresh = [&](int32_t e) {
    // Finds the axes under whatever is in force at the call. Inside an ElementGeometryKept block
    // they may be kept ones; after the blocks they are the reference. EXPECT_TRUE is used because
    // an ASSERT cannot return from a lambda that yields a value.
    model::AxisMatrix m{};
    EXPECT_TRUE(ElementAxes(e, ends(e).first, ends(e).second, m));
    return m;
  };
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"an end node moved", [&] { model::NodeZ[At(ends(Ids::Sloping).second)] += 250; }},
      {"the axis angle", [] {
         model::FrameMemberTable[At(Ids::Sloping)].AxisP1Text = "45";
         Edited();
       }},
      {"the axis given by a vector", [] {
         // The direction is now given by three texts instead of one angle. The vector (0, 0.6,
         // 0.8) has length 1, as 0.36 + 0.64 = 1.
         auto& rec = model::FrameMemberTable[At(Ids::Sloping)];
         rec.AxisMethod = 5;
         rec.AxisP1Text = "0", rec.AxisP2Text = "0.6", rec.AxisP3Text = "0.8";
         Edited();
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    model::AxisMatrix before{}, kept{};
    {
      // The block stands for one drawing. It has to close before the change is made, because axes
      // are meant to be kept only while it lasts.
      const ElementGeometryKept drawing;
      before = fresh(Ids::Sloping);
    }
    change.make();
    {
      const ElementGeometryKept drawing;
      // The sloping member is asked for first because axes left from the drawing before would be
      // its own. Asking for the column first could replace them and hide that they had survived.
      ASSERT_TRUE(ElementAxes(Ids::Sloping, ends(Ids::Sloping).first, ends(Ids::Sloping).second, kept));
      // Within one drawing, the axes of one element and then another.
      model::AxisMatrix column{};
      ASSERT_TRUE(ElementAxes(Ids::Column, ends(Ids::Column).first, ends(Ids::Column).second, column));
      EXPECT_EQ(column, fresh(Ids::Column));
    }
    // Both blocks are closed here, so the right-hand side is found with no drawing open. The
    // second check confirms that the change really turned the axes; otherwise old ones would pass
    // as well.
    EXPECT_EQ(kept, fresh(Ids::Sloping));
    EXPECT_NE(kept, before);
  }
}

}  // namespace
}  // namespace zelk::diagrams::test

// A redraw keeps what the next one can use again (the texts of the values
// it wrote, the terms of the view's turn). Whatever changes between two
// redraws, the picture drawn with what was kept must be the picture drawn
// with nothing kept: an old value, format or angle must never show.
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "diagram_fixture.h"
#include "diagrams/DiagramSettings.h"
#include "diagrams/draw/DiagramGeometry.h"
#include "diagrams/draw/TurnTerms.h"
#include "model/UnitSystem.h"
#include "view/draw/ValueTexts.h"
#include "view/draw/ViewSettings.h"

namespace zelk::diagrams::test {
namespace {

// Every call of the picture with what it drew and how.
std::string Picture(const draw::RecordingTarget& canvas) {
  std::ostringstream out;
  for (const draw::DrawCall& c : canvas.Calls()) {
    out << static_cast<int>(c.kind) << ' ' << c.call << ' ' << c.colour << ' ' << c.pen.colour << ' ' << c.pen.width;
    for (const draw::Point& p : c.points) out << ' ' << p.x << ',' << p.y;
    out << " [" << c.text << "] " << c.font.height << ' ' << c.font.width << ' ' << c.font.escapement << '\n';
  }
  return out.str();
}

class KeptDrawing : public DiagramFixture {
 protected:
  void SetUp() override {
    DiagramFixture::SetUp();
    model::ModelHeader.UnitSystem = 1;
    model::UnitSystemSet();
    analysis::CurrentAnalysisCase = 1;
    view::DisplayConditions.DiagramOverlay = 1;
    auto& m = MomentDiagramSettings;
    m.MomentDiagramScale = 0;
    m.MomentValueDirection = 1;
    m.MomentValueAtEnds = 1;
    m.MomentValueAtCentre = 1;
    m.MomentMarkStyle = 1;
    ShearDiagramSettings.ShearDiagramScale = 0;
    for (int32_t r = 1; r <= Ids::FrameCount; ++r)
      EndValues(Frame(r), {1.5f * r, -1.5f * r, 0.25f * r, 0.5f, -0.75f, 1, 0, 0, 2.125f * r, -3.5f, 4.25f, -r * 0.5f});
    // The beam and the sloping member in pieces, drawn strip by strip, one
    // after the other in the walk: the strips of one element share its axes.
    analysis::IntermediateForces.assign(5, {});
    const int32_t pieced[] = {Ids::Beam, Ids::Sloping};
    for (int k = 0; k < 2; ++k) {
      const int32_t e = pieced[k];
      const auto first = static_cast<std::size_t>(2 * k + 1);
      const double L = MemberLength(e);
      for (std::size_t r = first; r <= first + 1; ++r) {
        auto& row = analysis::IntermediateForces[r];
        row.MemberNo = e;
        row.Position = static_cast<float>(r == first ? 0.3 * L : L);
        for (std::size_t v = 0; v < row.Value.size(); ++v) row.Value[v] = static_cast<float>(1.25 * (v + r) - 4);
      }
      Frame(e).FirstIntermediateRow = static_cast<int32_t>(first);
      Frame(e).LastIntermediateRow = static_cast<int32_t>(first + 1);
    }
  }
  static double MemberLength(int32_t e) {
    const std::size_t i = At(model::NodeIndexByNumber[At(model::MemberNodeI[At(e)])]);
    const std::size_t j = At(model::NodeIndexByNumber[At(model::MemberNodeJ[At(e)])]);
    return std::hypot(model::NodeX[j] - model::NodeX[i], model::NodeY[j] - model::NodeY[i],
                      model::NodeZ[j] - model::NodeZ[i]);
  }
  void TearDown() override {
    MomentDiagramSettings = {};
    ShearDiagramSettings = {};
    view::ViewAngleX = 35, view::ViewAngleY = 0, view::ViewAngleZ = -35;
    DiagramFixture::TearDown();
  }
};

TEST_F(KeptDrawing, EveryChangeBetweenRedrawsDrawsAsFromScratch) {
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
  const std::vector<Change> changes = {
      {"an end value of a member", [] { Frame(Ids::Beam).EndValue[8] += 7.5f; }},
      {"a middle value", [] { Frame(Ids::Column).MiddleValue[1] = 12.375f; }},
      {"every value, as another case is read",
       [] {
         analysis::CurrentAnalysisCase = 2;
         for (int32_t r = 1; r <= Ids::FrameCount; ++r)
           for (auto& v : Frame(r).EndValue) v = -v * 1.25f;
       }},
      {"a value back to one an earlier picture wrote",
       [] {
         for (int32_t r = 1; r <= Ids::FrameCount; ++r)
           for (auto& v : Frame(r).EndValue) v = -v / 1.25f;
       }},
      {"a node moved", [] { model::NodeZ[At(NodeRow(3))] += 150; }},
      {"the members' local axes turned",
       [] {
         for (int32_t r = 1; r <= Ids::FrameCount; ++r) model::FrameMemberTable[At(r)].AxisP1Text = "30";
       }},
      {"the view turned about z", [] { view::ViewAngleZ += 1; }},
      {"the view turned about x", [] { view::ViewAngleX += 5; }},
      {"the diagram's scale", [] { MomentDiagramSettings.MomentDiagramScale = 20; }},
      {"the decimals of the values", [] { MomentDiagramSettings.MomentFractionDigits = 3; }},
      {"the digits of the values", [] { MomentDiagramSettings.MomentIntegerDigits = 7; }},
      {"the values written across the members", [] { MomentDiagramSettings.MomentValueDirection = 2; }},
      {"the shear diagram over it", [&kinds] { kinds = {1, 3}; }},
      {"the decimals back", [] { MomentDiagramSettings.MomentFractionDigits = 2; }},
  };
  std::string before = redraw();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    const std::string kept = redraw();
    view::ValueTextsForget();
    TurnTermsForget();
    const std::string fresh = redraw();
    EXPECT_EQ(kept, fresh);
    // The change shows: the walk compares pictures that differ.
    EXPECT_NE(kept, before);
    before = kept;
  }
}

TEST_F(KeptDrawing, AxesKeptWhileOneDiagramIsDrawnNeverServeTheNext) {
  // Each change reaches the axes of the element asked for last, between
  // two drawings: the second must find them afresh, as with nothing kept.
  const auto ends = [](int32_t e) {
    return std::pair(model::NodeIndexByNumber[At(model::MemberNodeI[At(e)])],
                     model::NodeIndexByNumber[At(model::MemberNodeJ[At(e)])]);
  };
  const auto fresh = [&](int32_t e) {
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
      {"the axis angle", [] { model::FrameMemberTable[At(Ids::Sloping)].AxisP1Text = "45"; }},
      {"the axis given by a vector", [] {
         auto& rec = model::FrameMemberTable[At(Ids::Sloping)];
         rec.AxisMethod = 5;
         rec.AxisP1Text = "0", rec.AxisP2Text = "0.6", rec.AxisP3Text = "0.8";
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    model::AxisMatrix before{}, kept{};
    {
      const ElementAxesKept drawing;
      before = fresh(Ids::Sloping);
    }
    change.make();
    {
      const ElementAxesKept drawing;
      ASSERT_TRUE(ElementAxes(Ids::Sloping, ends(Ids::Sloping).first, ends(Ids::Sloping).second, kept));
      // Within one drawing, the axes of one element and then another.
      model::AxisMatrix column{};
      ASSERT_TRUE(ElementAxes(Ids::Column, ends(Ids::Column).first, ends(Ids::Column).second, column));
      EXPECT_EQ(column, fresh(Ids::Column));
    }
    EXPECT_EQ(kept, fresh(Ids::Sloping));
    EXPECT_NE(kept, before);
  }
}

}  // namespace
}  // namespace zelk::diagrams::test

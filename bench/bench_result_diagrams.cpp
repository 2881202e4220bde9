// The bending-moment diagram over the largest-tier model (5000 nodes, 17999
// frame members, 2000 walls) on a 1920 x 1080 canvas: curves of every member
// and their end values written along the members, against the model redraw
// with member numbers along the members (the floor).
#include <benchmark/benchmark.h>

#include "BenchCanvas.h"
#include "BenchMain.h"

#include <cmath>
#include <cstdlib>

#include "analysis/ResultTables.h"
#include "diagrams/DiagramSettings.h"
#include "model/ModelHeader.h"
#include "platform/draw/RecordingTarget.h"
#include "support/ModelFixtures.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace {

using namespace zelk;

using zelk::bench::BenchCanvas;
using zelk::bench::Items;
using zelk::bench::KeepListsRedraw;

// The model with end forces and middle moments on every frame member and
// wall (no intermediate points: every member gets its curve).
void ModelOnce() {
  static bool built = false;
  if (built) return;
  built = true;
  testsupport::LargeModelBuild(5000, 17999, 2000);
  testsupport::ViewStart(&BenchCanvas(), 1920 * 15, 1080 * 15);
  double x = 0.123456789;
  auto next = [&x] {
    x = std::fmod(x * 9301.0 + 0.4928374, 1.0);
    return static_cast<float>((x - 0.5) * 200.0);
  };
  for (int32_t r = 1; r <= model::ModelHeader.FrameMemberCount; ++r) {
    auto& f = analysis::MemberEndForces[static_cast<std::size_t>(r)];
    for (auto& v : f.EndValue) v = next();
    f.MiddleValue = {next(), next(), next()};
  }
  for (int32_t r = 1; r <= model::ModelHeader.WallCount; ++r)
    for (auto& v : analysis::WallEndForces[static_cast<std::size_t>(r)].EndValue) v = next();
  analysis::CurrentAnalysisCase = 1;
}

// The floor: the model with member numbers turned along the members.
void BM_ModelRedrawTurnedMemberNumbers(benchmark::State& state) {
  ModelOnce();
  Items(2);
  view::ViewMode = view::ViewModeModel;
  view::MemberLabelAlongMember = 1;
  zelk::bench::AnchoredLoop(state, KeepListsRedraw);
  view::MemberLabelAlongMember = 0;
}
BENCHMARK(BM_ModelRedrawTurnedMemberNumbers)->Unit(benchmark::kMillisecond)->UseManualTime();

// The result view with the bending diagram: the automatic scale, a curve per
// member and wall, the end values along the members.
void BendingShown() {
  ModelOnce();
  Items(9);
  view::ViewMode = view::ViewModeResults;
  view::DiagramFlags.fill(0);
  view::DiagramFlags[1] = 1;
  auto& m = diagrams::MomentDiagramSettings;
  m.MomentDiagramScale = 0;
  m.MomentValueDirection = 1;
  m.MomentValueAtEnds = 1;
  m.MomentMarkStyle = 1;
}

void ModelShown() {
  view::ViewMode = view::ViewModeModel;
  view::DiagramFlags.fill(0);
}

void BM_BendingDiagramRedraw(benchmark::State& state) {
  BendingShown();
  zelk::bench::AnchoredLoop(state, KeepListsRedraw);
  ModelShown();
}
BENCHMARK(BM_BendingDiagramRedraw)->Unit(benchmark::kMillisecond)->UseManualTime();

// One step of the horizontal scroll bar with the bending diagram shown: the
// view turned a degree about z, one way and back, and redrawn at its scale.
void BM_BendingDiagramScrollStep(benchmark::State& state) {
  BendingShown();
  KeepListsRedraw();
  const double angle = view::ViewAngleZ;
  double step = 1;
  zelk::bench::AnchoredLoop(state, [&step] {
    view::ViewAngleZ += step;
    step = -step;
    KeepListsRedraw();
  });
  view::ViewAngleZ = angle;
  ModelShown();
}
BENCHMARK(BM_BendingDiagramScrollStep)->Unit(benchmark::kMillisecond)->UseManualTime();

// Steps of the scroll bar held one way (an arrow key kept down): every step
// turns the view a degree further, so the members stand at angles no
// earlier step drew.
void BM_BendingDiagramScrollOneWay(benchmark::State& state) {
  BendingShown();
  KeepListsRedraw();
  const double angle = view::ViewAngleZ;
  zelk::bench::AnchoredLoop(state, [] {
    view::ViewAngleZ += 1;
    KeepListsRedraw();
  });
  view::ViewAngleZ = angle;
  ModelShown();
}
BENCHMARK(BM_BendingDiagramScrollOneWay)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

ZELK_BENCHMARK_MAIN()

// The bending-moment diagram over the largest-tier model (5000 nodes, 17999
// frame members, 2000 walls) on a 1920 x 1080 canvas: curves of every member
// and their end values written along the members, against the model redraw
// with member numbers along the members (the floor). Then the same diagram
// over the largest tier as a user opens it: its data file with two stress
// points on every frame member, so that members are drawn in pieces from
// their intermediate results, read as File->Open reads it, with its results
// picked up from the result file.
#include <benchmark/benchmark.h>

#include "BenchCanvas.h"
#include "BenchMain.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LargeTierResults.h"
#include "analysis/ExternalComponents.h"
#include "analysis/ResultFiles.h"
#include "engine/PlotFile.h"
#include "model/ModelLookups.h"
#include "model/DataFilePath.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "model/ModelChecks.h"
#include "model/UnitSystem.h"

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

// With ZELK_BENCH_PICTURES naming a folder, the canvas after a benchmark's
// last redraw is saved there as <name>.png, so that the pictures of two
// builds can be compared pixel for pixel.
bool PicturesWanted() {
  const char* folder = std::getenv("ZELK_BENCH_PICTURES");
  return folder != nullptr && *folder != '\0';
}
void PictureSave(const char* name) {
#if ZELK_BENCH_RASTER
  if (!PicturesWanted()) return;
  const char* folder = std::getenv("ZELK_BENCH_PICTURES");
  auto* raster = dynamic_cast<qt::RasterTarget*>(view::Canvas);
  if (raster == nullptr) return;
  const std::string path = std::string(folder) + "/" + name + ".png";
  if (!raster->Image().save(QString::fromStdString(path), "PNG")) std::fprintf(stderr, "not saved: %s\n", path.c_str());
#else
  (void)name;
#endif
}

// The model with end forces and middle moments on every frame member and
// wall (no intermediate points: every member gets its curve).
// Which model the tables hold: the benchmarks on the model read from its
// file come last, and nothing after them builds the other again.
enum class Loaded { None, Built, Read };
Loaded loaded = Loaded::None;

void ModelOnce() {
  if (loaded == Loaded::Built) return;
  if (loaded == Loaded::Read) {
    std::fprintf(stderr, "the built model is asked for after the model read from its file\n");
    std::exit(1);
  }
  loaded = Loaded::Built;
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
  Items(view::ItemMemberNumbers);
  view::ViewMode = view::ViewModeModel;
  view::MemberLabelAlongMember = 1;
  zelk::bench::AnchoredLoop(state, KeepListsRedraw);
  PictureSave("model-numbers");
  view::MemberLabelAlongMember = 0;
}
BENCHMARK(BM_ModelRedrawTurnedMemberNumbers)->Unit(benchmark::kMillisecond)->UseManualTime();

// The result view with the bending diagram: the automatic scale, a curve per
// member and wall, the end values along the members.
void BendingShown(void (*modelLoad)() = ModelOnce) {
  modelLoad();
  Items(view::ItemModel);
  view::ViewMode = view::ViewModeResults;
  view::DiagramFlags.fill(0);
  view::DiagramFlags[1] = 1;
  auto& m = diagrams::MomentDiagramSettings;
  m.DiagramScale = 0;
  m.ValueDirection = 1;
  m.ValueAtEnds = 1;
  m.MarkStyle = 1;
}

void ModelShown() {
  view::ViewMode = view::ViewModeModel;
  view::DiagramFlags.fill(0);
}

void BM_BendingDiagramRedraw(benchmark::State& state) {
  BendingShown();
  zelk::bench::AnchoredLoop(state, KeepListsRedraw);
  PictureSave("bending");
  ModelShown();
}
BENCHMARK(BM_BendingDiagramRedraw)->Unit(benchmark::kMillisecond)->UseManualTime();

// One step of the horizontal scroll bar with the bending diagram shown: the
// view turned a degree about z, one way and back, and redrawn at its scale.
void ScrollSteps(benchmark::State& state, void (*modelLoad)(), const char* picture) {
  BendingShown(modelLoad);
  KeepListsRedraw();
  const double angle = view::ViewAngleZ;
  double step = 1;
  zelk::bench::AnchoredLoop(state, [&step] {
    view::ViewAngleZ += step;
    step = -step;
    KeepListsRedraw();
  });
  // The view a step away, whichever way the step count left it.
  if (PicturesWanted()) {
    view::ViewAngleZ = angle + 1;
    KeepListsRedraw();
    PictureSave(picture);
  }
  view::ViewAngleZ = angle;
  ModelShown();
}
void BM_BendingDiagramScrollStep(benchmark::State& state) { ScrollSteps(state, ModelOnce, "scroll"); }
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

// The largest tier as the user opens it: written with two stress points on
// every frame member and three cases of results filled in, then read and
// picked up as the program does, in a folder removed at exit.
void ModelReadOnce() {
  using namespace zelk;
  if (loaded == Loaded::Read) return;
  loaded = Loaded::Read;
  static std::string folder;
  std::string path;
  engine::AnalysisModel built;
  if (!bench::LargeTierModelBuild("diagrams", folder, path, built)) std::exit(1);
  std::atexit([] { std::filesystem::remove_all(folder); });
  std::string error;
  if (!engine::PlotFileWrite(folder + "/tiers.PLT", engine::PlotDataMake(built, bench::FilledResults(built, 3), path),
                             error)) {
    std::fprintf(stderr, "result file not written: %s\n", error.c_str());
    std::exit(1);
  }
  std::vector<std::string> messages;
  if (!engine::EngineDataFileRead(path, messages)) {
    std::fprintf(stderr, "model not read: %s\n", messages.empty() ? "" : messages[0].c_str());
    std::exit(1);
  }
  model::DataFilePath = path;
  // Read as File→Open reads it: results are of the bytes the program holds.
  model::DataFileLastSeen = {path, platform::FileStampRead(path).value_or(platform::FileStamp{})};
  model::ModelExtentSet();
  model::UnitSystemSet();
  model::ModelModified = 0;
  testsupport::ViewStart(&BenchCanvas(), 1920 * 15, 1080 * 15);
  analysis::ExternalComponentsCall();
  analysis::CurrentAnalysisCase = 0;
  if (!analysis::ResultFilesPickUp(true) || analysis::IntermediateForces.size() < 2) {
    std::fprintf(stderr, "results not picked up, or no member in pieces\n");
    std::exit(1);
  }
}

// The bending diagram of the model read from its file: members in pieces.
void BM_BendingInPiecesRedraw(benchmark::State& state) {
  BendingShown(ModelReadOnce);
  zelk::bench::AnchoredLoop(state, KeepListsRedraw);
  PictureSave("bending-in-pieces");
  ModelShown();
}
BENCHMARK(BM_BendingInPiecesRedraw)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_BendingInPiecesScrollStep(benchmark::State& state) { ScrollSteps(state, ModelReadOnce, "scroll-in-pieces"); }
BENCHMARK(BM_BendingInPiecesScrollStep)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

ZELK_BENCHMARK_MAIN()

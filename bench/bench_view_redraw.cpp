// Redraw of a largest-tier model (5000 nodes, 17999 frame members, 2000
// walls) on a 1920 x 1080 canvas: the line drawing with member numbers, the
// bare lines a scroll-bar drag draws, and a redraw that rebuilds the lists.
#include <benchmark/benchmark.h>

#include "BenchCanvas.h"
#include "BenchMain.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "model/ElementTables.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/draw/BlankTarget.h"
#include "platform/draw/RecordingTarget.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/SolidRender.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/WindowSelect.h"
#include "model/ListAccess.h"
#include "model/ModelLists.h"

#if ZELK_BENCH_RASTER
#include "qt/RasterTarget.h"
#endif

namespace {

using namespace zelk;

using zelk::bench::BenchCanvas;
using zelk::bench::Items;
using zelk::bench::KeepListsRedraw;

// A surface that draws nothing: the view's own share of a redraw.
class NullTarget : public draw::BlankTarget {
 public:
  // The same 1920 x 1080 and factor 15 that ModelOnce hands to ViewStart, 28800 by 16200 in all.
  NullTarget() : BlankTarget(1920, 1080, 15.0, 15.0) {}
};

// The view draws on the surface that paints nothing, scaled as the bench canvas.
void NullCanvasUse() {
  // Static because view::Canvas keeps its address after this function returns; a plain local would
  // leave that pointer dangling.
  static NullTarget none;
  view::Canvas = &none;
  // Scale takes two opposite corners, so the far one is worked out as left plus width and top plus
  // height. With equal scales the view computes the same coordinates on both surfaces.
  view::Canvas->Scale(BenchCanvas().ScaleLeft(), BenchCanvas().ScaleTop(),
                      BenchCanvas().ScaleLeft() + BenchCanvas().ScaleWidth(),
                      BenchCanvas().ScaleTop() + BenchCanvas().ScaleHeight());
}

// The benchmarks share one model, and the library may call a benchmark function several times
// while it settles the iteration count; the flag keeps the build to the first call. What a
// benchmark changes in the model therefore stays for those that run after it. Call this before
// LoadsOnce and FloorLoadsOnce, which read the model's counts and node numbers.
void ModelOnce() {
  static bool built = false;
  if (built) return;
  built = true;
  testsupport::LargeModelBuild(5000, 17999, 2000);
  testsupport::ViewStart(&BenchCanvas(), 1920 * 15, 1080 * 15);
}

void BM_RedrawWithMemberNumbers(benchmark::State& state) {
  ModelOnce();
  Items(view::ItemMemberNumbers);
  zelk::bench::AnchoredLoop(state, KeepListsRedraw);
  state.counters["frames"] = model::ModelHeader.FrameMemberCount;
  state.counters["walls"] = model::ModelHeader.WallCount;
}
BENCHMARK(BM_RedrawWithMemberNumbers)->Unit(benchmark::kMillisecond)->UseManualTime();

// Member numbers written along their members: turned labels.
void BM_RedrawWithMemberNumbersAlongMembers(benchmark::State& state) {
  ModelOnce();
  Items(view::ItemMemberNumbers);
  // A setting of the whole view, not of this benchmark: it goes back to 0 after the loop so that
  // later benchmarks do not draw turned labels.
  view::MemberLabelAlongMember = 1;
  zelk::bench::AnchoredLoop(state, KeepListsRedraw);
  view::MemberLabelAlongMember = 0;
}
BENCHMARK(BM_RedrawWithMemberNumbersAlongMembers)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RedrawLinesOnly(benchmark::State& state) {
  ModelOnce();
  Items(view::ItemModel);
  // Read after Items has run, so the value put back at the end is the one Items left, not the one
  // from before this benchmark.
  const view::ViewItemCode kept = view::ViewItem;
  view::ViewItem = view::ItemNone;
  zelk::bench::AnchoredLoop(state, KeepListsRedraw);
  view::ViewItem = kept;
}
BENCHMARK(BM_RedrawLinesOnly)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RedrawRebuildingLists(benchmark::State& state) {
  ModelOnce();
  Items(view::ItemMemberNumbers);
  // The mode and the refit request are set inside the repeated body, so each pass asks for the
  // same work whatever the redraw before it left in them. ViewRedraw is called directly here
  // instead of through KeepListsRedraw, hence the CanvasPainted call of its own.
  zelk::bench::AnchoredLoop(state, [] {
    view::DisplayRangeMode = view::RangeWholeModel;
    view::ProjectionRefit = -1;
    view::ViewRedraw();
    zelk::bench::CanvasPainted();
  });
}
BENCHMARK(BM_RedrawRebuildingLists)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RedrawWithMemberNumbersViewOnly(benchmark::State& state) {
  ModelOnce();
  Items(view::ItemMemberNumbers);
  NullCanvasUse();
  zelk::bench::AnchoredLoop(state, KeepListsRedraw);
  // Without this the benchmarks that follow would go on drawing on the surface that paints
  // nothing.
  view::Canvas = &BenchCanvas();
}
BENCHMARK(BM_RedrawWithMemberNumbersViewOnly)->Unit(benchmark::kMillisecond)->UseManualTime();

// Loads of one load definition over the largest tier: 60000 member loads of
// every picture type on the frame members and 5000 nodal loads, drawn with
// the model; against the same redraw without loads.
void LoadsOnce() {
  // A second run would append another 60000 member loads to the same model. The loads are never
  // taken out again; the benchmarks hide them with LoadItems(0).
  static bool added = false;
  if (added) return;
  added = true;
  const int32_t frames = model::ModelHeader.FrameMemberCount;
  static constexpr int16_t types[] = {0, 1, 2, 3, 4, 5, 7, 9, 10, 11};
  for (int32_t k = 0; k < 60000; ++k) {
    // Rows count from 1, hence the + 1. With 17999 members, load 17999 is back at row 1; 60000
    // loads make three full rounds (53997) and 6003 more, so the first 6003 members carry four
    // loads and the others three.
    const int32_t r = testsupport::MemberLoadAdd(1, model::FrameMemberTable[static_cast<std::size_t>(k % frames + 1)].MemberNo);
    auto& l = model::MemberLoadTable[static_cast<std::size_t>(r)];
    // Ten types against nine directions: the pairs repeat after 90 loads, so all 90 combinations
    // occur. Load 0 is type 0 in direction 1, load 10 is type 0 again but in direction 2.
    l.LoadType = types[k % 10];
    l.LoadDirection = static_cast<int16_t>(k % 9 + 1);
    l.UnitLoadValue = 1 + k % 3;
    l.LengthBasis = 1;
    // Texts 3 and 6 become 0.3, the other four 1.5.
    for (std::size_t p = 1; p <= 6; ++p) l.MemberLoadPText[p] = p % 3 == 0 ? "0.3" : "1.5";
  }
  for (int32_t k = 0; k < 5000; ++k) {
    // With 5000 nodes each node gets one load; the remainder keeps the row within the table should
    // the model have fewer.
    const int32_t r = testsupport::NodeLoadAdd(1, model::NodeNumber[static_cast<std::size_t>(k % model::ModelHeader.NodeCount + 1)], "-10");
    model::NodeLoadTable[static_cast<std::size_t>(r)].LoadValueText[1] = "5";
  }
}

// Definition 1 is the one LoadsOnce adds to, so it has to be current for those loads to be drawn.
// The X and Z switches are set whatever the argument; showing or hiding rests on the two flags
// above them.
void LoadItems(int16_t shown) {
  loads::CurrentLoadDefinition = 1;
  view::DisplayItems.ShowNodeLoads = shown;
  view::DisplayItems.ShowMemberLoads = shown;
  view::NodeLoadDisplay.NodeLoadShowX = view::NodeLoadDisplay.NodeLoadShowZ = 1;
}

void BM_RedrawModelWithoutLoads(benchmark::State& state) {
  // The loads are added here too, though hidden, so that both sides of the comparison run on the
  // same tables and differ in the display flags.
  ModelOnce();
  LoadsOnce();
  Items(view::ItemModel);
  LoadItems(0);
  zelk::bench::AnchoredLoop(state, KeepListsRedraw);
}
BENCHMARK(BM_RedrawModelWithoutLoads)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RedrawModelWithLoads(benchmark::State& state) {
  ModelOnce();
  LoadsOnce();
  Items(view::ItemModel);
  LoadItems(1);
  zelk::bench::AnchoredLoop(state, KeepListsRedraw);
  LoadItems(0);
  state.counters["memberLoads"] = model::ModelHeader.MemberLoadTotal;
  state.counters["nodeLoads"] = model::ModelHeader.NodeLoadTotal;
}
BENCHMARK(BM_RedrawModelWithLoads)->Unit(benchmark::kMillisecond)->UseManualTime();

// The view's own share of both: the same redraws on a surface that paints
// nothing.
void NullCanvasLoadsRedraw(benchmark::State& state, int16_t shown) {
  ModelOnce();
  LoadsOnce();
  Items(view::ItemModel);
  LoadItems(shown);
  // After ModelOnce, whose first call hands the bench canvas to ViewStart; the swap has to come
  // last to hold during the loop.
  NullCanvasUse();
  zelk::bench::AnchoredLoop(state, KeepListsRedraw);
  view::Canvas = &BenchCanvas();
  LoadItems(0);
}
void BM_RedrawModelWithoutLoadsViewOnly(benchmark::State& state) { NullCanvasLoadsRedraw(state, 0); }
BENCHMARK(BM_RedrawModelWithoutLoadsViewOnly)->Unit(benchmark::kMillisecond)->UseManualTime();
void BM_RedrawModelWithLoadsViewOnly(benchmark::State& state) { NullCanvasLoadsRedraw(state, 1); }
BENCHMARK(BM_RedrawModelWithLoadsViewOnly)->Unit(benchmark::kMillisecond)->UseManualTime();

// The rendered solids of every member and wall of the tier.
void BM_RenderedSolids(benchmark::State& state) {
  ModelOnce();
  Items(view::ItemModel);
  // At most rows 1 to 4, fewer when the table is shorter; row 0 is passed over.
  for (std::size_t r = 1; r < model::SectionTable.size() && r <= 4; ++r) {
    model::SectionTable[r].P1Text = "40";
    model::SectionTable[r].P2Text = "60";
  }
  for (int32_t w = 1; w <= model::ModelHeader.WallCount; ++w)
    model::WallTable[static_cast<std::size_t>(w)].WallPText[1] = "20";
  // One redraw outside the loop, after the sizes are set: the timed body calls the solid render
  // alone, so what a redraw prepares for it is prepared here.
  KeepListsRedraw();
  view::RenderSettings.RenderFill = 1;
  view::RenderSettings.RenderShading = 1;
  view::RenderSettings.RenderColour = draw::RGB(207, 207, 207);
  const view::Device dev = view::ScreenDeviceSet(BenchCanvas());
  zelk::bench::AnchoredLoop(state, [&dev] {
    view::MembersSolidRender(dev);
    zelk::bench::CanvasPainted();
  });
}
BENCHMARK(BM_RenderedSolids)->Unit(benchmark::kMillisecond)->UseManualTime();

#if ZELK_BENCH_RASTER
// The first redraw on a new canvas, before it has seen any label.
void BM_RedrawWithMemberNumbersFreshCanvas(benchmark::State& state) {
  ModelOnce();
  Items(view::ItemMemberNumbers);
  std::unique_ptr<qt::RasterTarget> fresh;
  zelk::bench::AnchoredLoop(
      state,
      [&fresh] {
        // A new target for each pass, so nothing a target has kept from earlier labels carries
        // over to the next redraw.
        fresh = std::make_unique<qt::RasterTarget>(1920, 1080);
        view::Canvas = fresh.get();
        view::Canvas->Scale(BenchCanvas().ScaleLeft(), BenchCanvas().ScaleTop(),
                            BenchCanvas().ScaleLeft() + BenchCanvas().ScaleWidth(),
                            BenchCanvas().ScaleTop() + BenchCanvas().ScaleHeight());
      },
      KeepListsRedraw,
      [&fresh] {
        // The view is pointed back at the bench canvas before the target is destroyed; the other
        // order would leave view::Canvas pointing at a dead object for a moment.
        view::Canvas = &BenchCanvas();
        fresh.reset();
      });
}
BENCHMARK(BM_RedrawWithMemberNumbersFreshCanvas)->Unit(benchmark::kMillisecond)->UseManualTime();
#endif

}  // namespace

// A selection window over the whole canvas of the largest model: every
// displayed element is tested and appended once.
void BM_WindowSelectEveryElement(benchmark::State& state) {
  ModelOnce();
  Items(view::ItemMemberNumbers);
  // The selection works on displayed elements, so the model is drawn once before the window is
  // set.
  KeepListsRedraw();
  view::PickBegin(view::MemberRangeBy::MemberDelete);
  view::DragStartX = static_cast<float>(BenchCanvas().ScaleLeft());
  view::DragStartY = static_cast<float>(BenchCanvas().ScaleTop());
  view::DragEndX = static_cast<float>(BenchCanvas().ScaleLeft() + BenchCanvas().ScaleWidth());
  view::DragEndY = static_cast<float>(BenchCanvas().ScaleTop() + BenchCanvas().ScaleHeight());
  for (auto _ : zelk::bench::FirstRun(state)) {
    // Emptied on each pass so that every pass appends to an empty list; the clearing is part of
    // the measured time. The count read after the loop is thus that of the last pass alone.
    model::ListClear(model::SelectedElementList);
    view::WindowSelect();
  }
  state.counters["selected"] = model::ListCount(model::SelectedElementList);
  view::PickEnd();
}
BENCHMARK(BM_WindowSelectEveryElement)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {

// 2000 four-corner floor loads of the current definition on the storey
// panels of the largest tier, filled and patterned (two-way), drawn with the
// model; against the same redraw without them.
void FloorLoadsOnce() {
  static bool added = false;
  if (added) return;
  added = true;
  int32_t made = 0;
  for (int32_t n = 1; n <= model::ModelHeader.NodeCount && made < 2000; ++n) {
    const int32_t k = n - 1;
    // Nodes are taken as storeys of 10 by 10. The last node of a row and the last row of a storey
    // start no panel, which leaves 81 panels in each hundred and keeps n + 11 within the same
    // storey. 24 storeys give 1944 loads and the 25th the last 56.
    if (k % 10 == 9 || (k / 10) % 10 == 9) continue;
    // The corners go round the panel, not across it: node 1 gives 1, 2, 12, 11. The raised count
    // serves as the load's number, starting from 1, and ends the loop at 2000.
    const int32_t row = testsupport::PlaneLoadAdd(1, ++made, {n, n + 1, n + 11, n + 10});
    auto& p = model::PlaneLoadTable[static_cast<std::size_t>(row)];
    p.DivisionCount = 1;
    p.AreaUnitLoad = "W     ";
    model::ListPush(model::PlaneLoadList, row);
  }
}

// Both sides add the floor loads and differ in the display flag alone, which is cleared afterwards
// so that later redraws leave them out.
void FloorRedraw(benchmark::State& state, int16_t shown) {
  ModelOnce();
  FloorLoadsOnce();
  Items(view::ItemModel);
  loads::CurrentLoadDefinition = 1;
  view::DisplayItems.ShowPlaneLoads = shown;
  zelk::bench::AnchoredLoop(state, KeepListsRedraw);
  view::DisplayItems.ShowPlaneLoads = 0;
  state.counters["floorLoads"] = model::ModelHeader.PlaneLoadCount;
}
void BM_RedrawModelWithoutFloorLoads(benchmark::State& state) { FloorRedraw(state, 0); }
BENCHMARK(BM_RedrawModelWithoutFloorLoads)->Unit(benchmark::kMillisecond)->UseManualTime();
void BM_RedrawModelWithFloorLoads(benchmark::State& state) { FloorRedraw(state, 1); }
BENCHMARK(BM_RedrawModelWithFloorLoads)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

ZELK_BENCHMARK_MAIN()

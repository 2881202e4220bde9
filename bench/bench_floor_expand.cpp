// Expanding every floor load of a storey grid: 50 x 40 bays with members on
// the grid lines (one per bay side, or two on the x sides of every second
// bay), one four-corner floor load per bay, the transfer forms in turn and
// every second floor load divided in two by a secondary beam. The target is well under
// 300 ms for the largest tier.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <string>

#include "loads/floor/PlaneLoadExpand.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"

namespace {

using namespace zelk;

void BuildGrid(int32_t nx, int32_t ny) {
  testsupport::EditModelStart(2);
  const int32_t sec = testsupport::SectionAdd("G1", 1);
  auto node = [&](int32_t i, int32_t j) { return j * (nx + 1) + i + 1; };
  for (int32_t j = 0; j <= ny; ++j)
    for (int32_t i = 0; i <= nx; ++i) testsupport::NodeAdd(node(i, j), 6.0 * i, 4.0 * j, 3.5);
  int32_t member = 0;
  // Every second bay's lines along x are two members meeting at the middle.
  int32_t mid = (nx + 1) * (ny + 1);
  for (int32_t j = 0; j <= ny; ++j) {
    for (int32_t i = 0; i < nx; ++i) {
      if (i % 2 == 0) {
        testsupport::NodeAdd(++mid, 6.0 * i + 3, 4.0 * j, 3.5);
        testsupport::MemberAdd(++member, node(i, j), mid, sec);
        testsupport::MemberAdd(++member, mid, node(i + 1, j), sec);
      } else {
        testsupport::MemberAdd(++member, node(i, j), node(i + 1, j), sec);
      }
    }
  }
  for (int32_t i = 0; i <= nx; ++i)
    for (int32_t j = 0; j < ny; ++j) testsupport::MemberAdd(++member, node(i, j), node(i, j + 1), sec);
  auto& w = model::UnitLoadTable[1];
  w.Symbol = vb::FixedWidth("W", 6);
  w.LongTermText = vb::FixedWidth("5", 12);
  auto& b = model::UnitLoadTable[2];
  b.Symbol = vb::FixedWidth("BW", 6);
  b.LongTermText = vb::FixedWidth("2", 12);
  model::ModelHeader.UnitLoadCount = 2;
  int32_t floor = 0;
  for (int32_t j = 0; j < ny; ++j) {
    for (int32_t i = 0; i < nx; ++i) {
      ++floor;
      const int32_t row = testsupport::PlaneLoadAdd(1 + floor % 2, floor,
                                                    {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)});
      auto& p = model::PlaneLoadTable[static_cast<std::size_t>(row)];
      p.Transfer = floor % 3;
      p.DivisionCount = floor % 2 == 0 ? 2 : 1;
      p.DivisionDirection = floor % 2 == 0 ? 1 + (floor / 2) % 2 : 0;
      p.AreaUnitLoad = vb::FixedWidth("W", 6);
      p.BeamUnitLoad = vb::FixedWidth("BW", 6);
    }
  }
}

void BM_PlaneLoadsExpand(benchmark::State& state) {
  const auto ny = static_cast<int32_t>(state.range(0));
  BuildGrid(50, ny);
  for (auto _ : zelk::bench::FirstRun(state)) {
    loads::PlaneLoadsExpand();
    benchmark::DoNotOptimize(model::ModelHeader.ExpandedMemberLoadCount);
  }
  state.counters["floor_loads"] = model::ModelHeader.PlaneLoadCount;
  state.counters["member_loads"] = model::ModelHeader.ExpandedMemberLoadCount;
  state.counters["joint_loads"] = model::ModelHeader.ExpandedNodeLoadCount;
}
BENCHMARK(BM_PlaneLoadsExpand)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

ZELK_BENCHMARK_MAIN()

// Seismic nodal loads for 5000 weighed nodes into a definition that holds
// 5000 of the 60000 rows of the nodal-load table: the earlier rows of the
// definition are removed in one order-keeping pass and 5000 rows appended.
// The target is well under 100 ms.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <string>
#include <vector>

#include "loads/seismic/SeismicNodeLoad.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "support/EditModel.h"

namespace {

using namespace zelk;

void Build() {
  testsupport::EditModelStart(12);
  for (int32_t n = 1; n <= 5000; ++n) {
    testsupport::NodeAdd(n, n % 50, n / 50, 3);
    auto& a = model::NodeAttributeTable[static_cast<std::size_t>(n)];
    a.SeismicGroup = 1 + n % 5;
    a.SeismicWeight = 10 + n % 7;
  }
  for (int g = 1; g <= 5; ++g) model::SeismicGroupTable[static_cast<std::size_t>(g)].SeismicCoefficient = 0.1 * g;
  for (int32_t i = 1; i <= 60000; ++i) testsupport::NodeLoadAdd(i % 12 == 0 ? 12 : 1 + i % 11, 1 + i % 5000, "-1");
}

void BM_SeismicNodeLoadMake(benchmark::State& state) {
  Build();
  const auto table = model::NodeLoadTable;
  const auto header = model::ModelHeader;
  const auto definitions = model::LoadDefinitionTable;
  zelk::bench::FirstRun timed(state);
  for (auto _ : timed) {
    timed.Pause();
    model::NodeLoadTable = table;
    model::ModelHeader = header;
    model::LoadDefinitionTable = definitions;
    timed.Resume();
    loads::SeismicNodeLoadMake({true, "12", false, "1"});
    benchmark::DoNotOptimize(model::ModelHeader.NodeLoadTotal);
  }
  state.counters["rows"] = model::ModelHeader.NodeLoadTotal;
}
BENCHMARK(BM_SeismicNodeLoadMake)->Unit(benchmark::kMillisecond);

}  // namespace

ZELK_BENCHMARK_MAIN()

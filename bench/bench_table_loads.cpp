// The member-load table of one load definition in a large model: 60,000
// member loads over 50 definitions, the current one holding 18,000 spread
// through the table. The fill that opens the table and the store of the
// unchanged grid, together, are to stay under 100 ms.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <string>

#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "platform/vb/Vb.h"
#include "tables/DataTableState.h"
#include "tables/FrmDataTable.h"
#include "tables/TableCells.h"

namespace {

using namespace zelk;

constexpr int32_t kDefinitions = 50;
constexpr int32_t kLoads = 60000;
constexpr int32_t kCurrent = 7;

void LoadsBuild() {
  static bool built = false;
  if (built) return;
  model::ModelNew();
  auto& h = model::ModelHeader;
  h.LoadDefinitionCount = kDefinitions;
  while (model::MemberLoadCapacity < kLoads) model::MemberLoadTableGrow();
  // Three rows in ten are the current definition's (18,000 rows);
  // member numbers fall, so the fill has the whole sort to do.
  for (int32_t r = 1; r <= kLoads; ++r) {
    model::MemberLoadRecord& m = model::MemberLoadTable[static_cast<std::size_t>(r)];
    const bool current = r % 10 < 3;
    int32_t other = 1 + r % (kDefinitions - 1);
    if (other >= kCurrent) ++other;
    m.LoadDef = current ? kCurrent : other;
    m.MemberNo = 20000 - (r % 17999);
    m.LoadType = 2;
    m.LoadDirection = 3;
    m.UnitLoadSymbol = vb::FixedWidth("D", 6);
    m.UnitLoadValue = r / 7.0;
    m.MemberLoadPText[1] = vb::FixedWidth("1.5", 12);
    ++model::LoadDefinitionTable[static_cast<std::size_t>(m.LoadDef)].MemberLoadCount;
  }
  h.MemberLoadTotal = kLoads;
  loads::CurrentLoadDefinition = kCurrent;
  built = true;
}

void BM_MemberLoadTableFillAndUnchangedStore(benchmark::State& state) {
  LoadsBuild();
  for (auto _ : zelk::bench::FirstRun(state)) {
    tables::TableKind = 22;
    tables::DataTableFill();
    const bool stored = tables::MemberLoadTableStore();
    benchmark::DoNotOptimize(stored);
  }
  state.counters["current"] = model::LoadDefinitionTable[kCurrent].MemberLoadCount;
}
BENCHMARK(BM_MemberLoadTableFillAndUnchangedStore)->Unit(benchmark::kMillisecond);

}  // namespace

ZELK_BENCHMARK_MAIN();

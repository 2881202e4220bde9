// The frame member table at the largest tier (17999 members, 31 columns):
// the fill that opens it and the store of the unchanged grid, beside the
// data file writer over the same model for scale.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <string>

#include "model/DataFileWriter.h"
#include "model/ModelHeader.h"
#include "support/ModelFixtures.h"
#include "tables/DataTableState.h"
#include "tables/FrmDataTable.h"
#include "tables/TableCells.h"

namespace {

using namespace zelk;

void LargestTier() {
  static bool built = false;
  if (built) return;
  testsupport::LargeModelBuild(5000, 17999, 2000);
  built = true;
}

void BM_WriterWholeModel(benchmark::State& state) {
  LargestTier();
  for (auto _ : zelk::bench::FirstRun(state)) {
    std::string out;
    model::DataFileTextBuild(0, 0, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_WriterWholeModel)->Unit(benchmark::kMillisecond);

void BM_MemberTableFill(benchmark::State& state) {
  LargestTier();
  for (auto _ : zelk::bench::FirstRun(state)) {
    tables::TableKind = 12;
    tables::DataTableFill();
    benchmark::DoNotOptimize(tables::frmDataTable().msgTable.Rows());
  }
}
BENCHMARK(BM_MemberTableFill)->Unit(benchmark::kMillisecond);

// The grid as filled, stored unchanged (the dialog's closing steps aside).
void BM_MemberTableStoreUnchanged(benchmark::State& state) {
  LargestTier();
  tables::TableKind = 12;
  tables::DataTableFill();
  for (auto _ : zelk::bench::FirstRun(state)) {
    const bool stored = tables::MemberTableStore();
    benchmark::DoNotOptimize(stored);
  }
  benchmark::DoNotOptimize(model::ModelHeader.FrameMemberCount);
}
BENCHMARK(BM_MemberTableStoreUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace

ZELK_BENCHMARK_MAIN();

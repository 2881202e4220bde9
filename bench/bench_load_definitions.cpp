// Deleting a load definition of the writer benchmark's size: 50 definitions
// holding 60000 nodal, CMQ and member loads spread over them.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "loads/LoadDefinitions.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "platform/vb/Vb.h"

namespace {

using namespace zelk::model;

constexpr int kDefinitions = 50;
constexpr int kLoadsEach = 20000;

// The loop ends because grow raises the very variable that capacity refers to, so each table's
// capacity must be passed with its own grow function. Nothing happens when the capacity already
// suffices.
void GrowTo(int32_t rows, int32_t& capacity, void (*grow)()) {
  while (capacity < rows) grow();
}

void BuildModel() {
  ModelHeaderRecord& h = ModelHeader;
  // The counts are zeroed before ModelArrayRedim, which sizes the tables from them.
  h.NodeCount = h.FrameMemberCount = h.TrussCount = h.WallCount = 0;
  ModelArrayRedim(0);
  ModelNew();
  h.LoadDefinitionCount = kDefinitions;
  for (int d = 1; d <= kDefinitions; ++d) {
    // A fresh record clears what an earlier model left, since the load counts are built up by
    // increments further down.
    LoadDefinitionTable[d] = LoadDefinitionRecord{};
    LoadDefinitionTable[d].LoadDefinitionName = zelk::vb::FixedWidth("荷重定義" + std::to_string(d), 36);
  }
  GrowTo(kLoadsEach, NodeLoadCapacity, NodeLoadTableGrow);
  GrowTo(kLoadsEach, CmqLoadCapacity, CmqLoadTableGrow);
  GrowTo(kLoadsEach, MemberLoadCapacity, MemberLoadTableGrow);
  for (int j = 1; j <= kLoadsEach; ++j) {
    // Loads go round the definitions in turn: row 1 belongs to definition 2, row 49 to 50 and row
    // 50 to 1. Each definition ends with 20000 / 50 = 400 loads of each kind, its rows scattered
    // through the whole table.
    const int def = 1 + (j % kDefinitions);
    NodeLoadTable[j].LoadDef = def;
    NodeLoadTable[j].LoadNode = j;
    CmqLoadTable[j].LoadDef = def;
    CmqLoadTable[j].MemberNo = j;
    MemberLoadTable[j].LoadDef = def;
    MemberLoadTable[j].MemberNo = j;
    // The counts per definition are kept in step with the rows, and their sums equal the totals
    // set in the header after the loop.
    ++LoadDefinitionTable[def].NodeLoadCount;
    ++LoadDefinitionTable[def].CmqLoadCount;
    ++LoadDefinitionTable[def].MemberLoadCount;
  }
  h.NodeLoadTotal = h.CmqLoadTotal = h.MemberLoadTotal = kLoadsEach;
  h.AnalysisCaseCount = 3;
  for (int c = 1; c <= 3; ++c) {
    AnalysisCaseTable[c].CaseNo = c;
    // The cases refer to definitions 21, 22 and 23, none of which is the one being deleted.
    AnalysisCaseTable[c].CaseLoadDef[1] = 20 + c;
  }
}

void BM_LoadDefDelete(benchmark::State& state) {
  BuildModel();
  // These are full copies taken once. Deleting changes the tables and the header, so every pass
  // puts them back with the clock stopped.
  const auto definitions = LoadDefinitionTable;
  const auto nodes = NodeLoadTable;
  const auto cmq = CmqLoadTable;
  const auto members = MemberLoadTable;
  const ModelHeaderRecord header = ModelHeader;
  zelk::bench::FirstRun timed(state);
  for (auto _ : timed) {
    timed.Pause();
    LoadDefinitionTable = definitions;
    NodeLoadTable = nodes;
    CmqLoadTable = cmq;
    MemberLoadTable = members;
    ModelHeader = header;
    // LoadDefDelete takes no argument, so the current definition is set again before each run.
    // Number 25 leaves as many as 25 definitions after it.
    zelk::loads::CurrentLoadDefinition = 25;
    timed.Resume();
    zelk::loads::LoadDefDelete();
    benchmark::DoNotOptimize(ModelHeader.NodeLoadTotal);
  }
}
BENCHMARK(BM_LoadDefDelete)->Unit(benchmark::kMillisecond);

}  // namespace

ZELK_BENCHMARK_MAIN()

// Growing the model tables from empty to the largest tiers and back, with the
// rows of the first tiers filled: the contents must survive both ways.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "model/NodeTables.h"

namespace {

using namespace zelk::model;

// Set the counts before calling ModelArrayRedim, which picks the table sizes from them. The one
// member count serves frame members, trusses and walls alike, so their tables move between tiers
// together.
void SetCounts(int32_t nodes, int32_t members) {
  ModelHeader.NodeCount = nodes;
  ModelHeader.FrameMemberCount = members;
  ModelHeader.TrussCount = members;
  ModelHeader.WallCount = members;
}

// Writes each row's own number into it, so that a lost or shifted row shows up in FirstTiersKept.
// The header counts may be zero here, because the first tier is allocated even for an empty model.
// Rows start at 1.
void FillFirstTiers() {
  for (int32_t r = 1; r <= NodeTier1; ++r) {
    const auto i = static_cast<std::size_t>(r);
    NodeNumber[i] = r;
    NodeXText[i] = AsciiField(std::to_string(r), NodeCoordinateWidth);
    NodeX[i] = r;
  }
  for (int32_t r = 1; r <= MemberTier1; ++r) {
    const auto i = static_cast<std::size_t>(r);
    FrameMemberTable[i].MemberNo = r;
    FrameMemberTable[i].SectionName = AsciiField("G1", 7);
    MemberNodeI[i] = r;
    TrussTable[i].TrussNo = r;
    WallTable[i].WallNo = r;
  }
  for (int32_t r = 1; r <= LoadTableGrowStep; ++r) {
    NodeLoadTable[static_cast<std::size_t>(r)].LoadNode = r;
  }
}

// Must mirror the values FillFirstTiers writes. The coordinates are whole numbers, so comparing
// them exactly is sound.
bool FirstTiersKept() {
  for (int32_t r = 1; r <= NodeTier1; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (NodeNumber[i] != r || NodeX[i] != r) return false;
    if (NodeXText[i] != AsciiField(std::to_string(r), NodeCoordinateWidth)) return false;
  }
  for (int32_t r = 1; r <= MemberTier1; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (FrameMemberTable[i].MemberNo != r || MemberNodeI[i] != r) return false;
    if (TrussTable[i].TrussNo != r || WallTable[i].WallNo != r) return false;
  }
  for (int32_t r = 1; r <= LoadTableGrowStep; ++r) {
    if (NodeLoadTable[static_cast<std::size_t>(r)].LoadNode != r) return false;
  }
  return true;
}

void BM_GrowToLargestTierAndBack(benchmark::State& state) {
  SetCounts(0, 0);
  ModelArrayRedim(0);
  ModelNew();
  FillFirstTiers();
  for (auto _ : zelk::bench::FirstRun(state)) {
    // The counts alone go up to the third tier. The added rows stay unfilled, as the check looks
    // at the first tiers.
    SetCounts(NodeTier3, MemberTier3);
    ModelArrayRedim(0);
    for (int k = 0; k < 5; ++k) NodeLoadTableGrow();  // 3000 -> 18000 rows
    benchmark::DoNotOptimize(FrameMemberTable.data());

    SetCounts(0, 0);
    ModelArrayRedim(0);
    // The node load table is taken back by hand, capacity and size together, so that the next pass
    // again starts from 3000 rows. The extra element is row 0, as rows count from 1. The resize
    // keeps the leading rows, which have been through all five growths.
    NodeLoadCapacity = LoadTableGrowStep;
    NodeLoadTable.resize(static_cast<std::size_t>(LoadTableGrowStep) + 1);
    if (NodeCapacity != NodeTier1 || MemberArrayCapacity != MemberArrayTier1 || !FirstTiersKept()) {
      state.SkipWithError("contents lost on the way up or down");
      // SkipWithError records the failure but does not leave the loop, so the break does.
      break;
    }
  }
}
BENCHMARK(BM_GrowToLargestTierAndBack)->Unit(benchmark::kMillisecond);

// With zero counts the tables stand at their first tier, so this is the time of resetting the
// smallest model, including the call that settles the table sizes.
void BM_ModelNew(benchmark::State& state) {
  for (auto _ : zelk::bench::FirstRun(state)) {
    SetCounts(0, 0);
    ModelArrayRedim(0);
    ModelNew();
  }
}
BENCHMARK(BM_ModelNew)->Unit(benchmark::kMillisecond);

}  // namespace

ZELK_BENCHMARK_MAIN()

// The section design run at the largest tier (5000 nodes, 17999 frame
// members) with 500 design sections and member calculations that do
// nothing: what the run itself costs (lengths, symbols, the working
// sections, the section of every position for each kind, the check-ratio
// file). Target: under 0.5 s.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <filesystem>
#include <string>
#include <unistd.h>

#include "design/SectionDesignRun.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "support/ModelFixtures.h"

namespace {

using namespace zelk;

void Prepare() {
  testsupport::LargeModelBuild(5000, 17999, 2000);
  const std::string folder = std::filesystem::temp_directory_path() / ("zelk_bench_design_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  model::DataFilePath = folder + "/large.dat";
  design::DesignControlDefaultsSet();
  design::DesignMaterialDefaultsSet();
  design::DesignSectionCapacity = 0;
  for (int k = 0; k < 5; ++k) design::DesignSectionTableGrow();
  const design::DesignKindCode kinds[] = {design::KindRcBeam, design::KindRcColumn, design::KindSteelBeam,
                                          design::KindSteelColumn};
  for (int32_t row = 1; row <= 500; ++row) {
    design::DesignSectionRecord& r = design::UserDesignSections[static_cast<std::size_t>(row)];
    r.Symbol = "S" + std::to_string(row);
    r.MemberKind = kinds[row % 4];
    if (design::IsSteelKind(r.MemberKind)) r.DirectA = "50";
  }
  design::DesignControl.DesignSectionCount = 500;
  for (int32_t m = 1; m <= model::ModelHeader.FrameMemberCount; ++m)
    model::FrameMemberTable[static_cast<std::size_t>(m)].DesignSymbol[1] = "S" + std::to_string(m % 500 + 1);
  for (design::DesignKindCode kind : design::DesignKindOrder)
    design::MemberDesignRegister(kind, [](int32_t, design::DesignKindCode) {});
}

void BM_SectionDesignRun(benchmark::State& state) {
  Prepare();
  for (auto _ : zelk::bench::FirstRun(state)) design::SectionDesignRun();
  std::filesystem::remove_all(std::filesystem::path(model::DataFilePath).parent_path());
}
BENCHMARK(BM_SectionDesignRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

ZELK_BENCHMARK_MAIN();

// The steel-tube concrete column design: 1000 filled-and-encased circular
// tubes (kind 62) and 1000 slender filled box tubes (kind 63), layout 3
// (five stress work files), check mode, the listing written. Every position
// and combination searches 51 sharing points, each with a capacity search
// of up to 5000 neutral-axis steps. Aim: under 10 s.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "design/SectionDesignRun.h"
#include "design/members/DeflectionAngle.h"
#include "design/members/DesignKindRun.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "support/DesignRunModel.h"
#include "support/ModelFixtures.h"

namespace {

using namespace zelk;

constexpr int32_t Members = 2000;

void StressFilesWrite(const std::string& folder) {
  for (int k = 1; k <= 5; ++k) {
    std::ofstream file(folder + "/STRA" + std::to_string(k) + ".WOK", std::ios::binary);
    const double sway = k == 1 ? 0 : (k % 2 == 0 ? 1 : -1) * (k <= 3 ? 1.0 : 0.6);
    for (int32_t m = 1; m <= model::ModelHeader.FrameMemberCount; ++m) {
      const std::size_t row = static_cast<std::size_t>(m);
      const double N = 800 + m % 900, M = 40 + m % 200 + 150 * sway, Q = 20 + m % 80 + 60 * sway;
      file << m << ",0," << model::MemberNodeI[row] << "," << N << "," << Q / 2 << "," << Q << ",0," << -M << ","
           << M / 3 << "," << M / 4 << "\r\n"
           << model::MemberNodeJ[row] << "," << -N << "," << -Q / 2 << "," << -Q << ",0," << M << "," << -M / 3
           << ",0\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n";
    }
  }
}

void Prepare() {
  testsupport::LargeModelBuild(2500, Members, 0);
  const std::string folder =
      std::filesystem::temp_directory_path() / ("zelk_bench_tube_columns_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  model::DataFilePath = folder + "/large.dat";
  model::ResultForceToNewton = 1000;
  model::CoordToMm = 1000;
  design::DesignControlDefaultsSet();
  design::DesignMaterialDefaultsSet();
  design::DesignControl.DesignMethod = 1;
  design::DesignControl.DesignCaseLayout = 3;
  design::DesignControl.LongTermCase = 1;
  design::DesignControl.CaseXPlus = 2;
  design::DesignControl.CaseXMinus = 3;
  design::DesignControl.CaseYPlus = 4;
  design::DesignControl.CaseYMinus = 5;
  design::DesignSectionCapacity = 0;
  design::UserDesignSections.clear();
  design::WorkDesignSections.clear();
  design::DesignSectionTableGrow();
  // A pipe in concrete, filled; a filled box.
  testsupport::TubeUserSection(1, "CFE1", design::KindFilledEncasedTube, 3).ConcreteFc = "36";
  testsupport::TubeUserSection(2, "CF1", design::KindFilledTube, 4).ConcreteFc = "36";
  design::DesignControl.DesignSectionCount = 2;
  for (int32_t m = 1; m <= model::ModelHeader.FrameMemberCount; ++m) {
    model::FrameMemberRecord& r = model::FrameMemberTable[static_cast<std::size_t>(m)];
    const bool filled = m > Members / 2;
    r.DesignSymbol[1] = filled ? "CF1" : "CFE1";
    // The filled boxes buckle: lk well beyond 12 times their depth.
    if (filled) r.BracingX() = r.BracingY() = "2";
  }
  StressFilesWrite(folder);
  design::StressFilesMakeHook = nullptr;
  design::CaseDispReadHook = nullptr;
}

void Release() { std::filesystem::remove_all(std::filesystem::path(model::DataFilePath).parent_path()); }

void BM_TubeColumns(benchmark::State& state) {
  Prepare();
  for (auto _ : zelk::bench::FirstRun(state)) design::SectionDesignRun();
  // How many members were checked: a run stopped early would show none.
  int checked = 0;
  for (int32_t m = 1; m <= model::ModelHeader.FrameMemberCount; ++m)
    if (model::FrameMemberTable[static_cast<std::size_t>(m)].CheckRatios.Max.M.Written() > 0) ++checked;
  state.counters["checked"] = checked;
  if (std::getenv("ZELK_BENCH_KEEP") == nullptr) Release();
}
BENCHMARK(BM_TubeColumns)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ZELK_BENCHMARK_MAIN();

// The RC beam and column designs at the largest tier (5000 nodes, 17999
// frame members): every column of one of 20 RC column types, every other
// member of one of 20 RC beam types, layout 3 (five stress work files of
// 17999 members each), check mode, the listing written. Target: under 10 s
// for both kinds. A second run with the same files and no member of the
// kinds shows what reading the files costs against the calculations (on
// a loaded 8-core machine: 4.7 s in all, 4.0 s of it reading the files once
// per type).
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <filesystem>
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
#include "support/ModelFixtures.h"

namespace {

using namespace zelk;

design::DesignSectionRecord& Section(int32_t row, const std::string& symbol, design::DesignKindCode kind) {
  design::DesignSectionRecord& s = design::UserDesignSections[static_cast<std::size_t>(row)];
  s.Symbol = symbol;
  s.MemberKind = kind;
  s.RcShape = kind == design::KindRcColumn ? 1 : 0;
  s.ConcreteKind = 1;
  s.ConcreteFc = "24";
  s.RcWidth = kind == design::KindRcColumn ? "600" : "350";
  s.RcDepth = kind == design::KindRcColumn ? "600" : "700";
  s.RcDt = "60";
  s.MainBarGrade = 5;
  s.MainBarDiameter = kind == design::KindRcColumn ? 25 : 22;
  s.MainBarCount1 = s.MainBarCount2 = 3 + row % 5;
  s.ShearBarGrade = 4;
  s.ShearBarDiameter = 10;
  s.ShearBarCountX = s.ShearBarCountY = 2;
  s.ShearBarPitch = "100";
  return s;
}

// Five stress work files: the long-term case and the four short-term ones,
// the forces varying with the member.
void StressFilesWrite(const std::string& folder) {
  for (int k = 1; k <= 5; ++k) {
    std::ofstream file(folder + "/STRA" + std::to_string(k) + ".WOK", std::ios::binary);
    const double sway = k == 1 ? 0 : (k % 2 == 0 ? 1 : -1) * (k <= 3 ? 1.0 : 0.6);
    for (int32_t m = 1; m <= model::ModelHeader.FrameMemberCount; ++m) {
      const std::size_t row = static_cast<std::size_t>(m);
      const double N = 300 + m % 900, M = 40 + m % 200 + 150 * sway, Q = 20 + m % 80 + 60 * sway;
      file << m << ",0," << model::MemberNodeI[row] << "," << N << "," << Q / 2 << "," << Q << ",0," << -M << ","
           << M / 3 << "," << M / 4 << "\r\n"
           << model::MemberNodeJ[row] << "," << -N << "," << -Q / 2 << "," << -Q << ",0," << M << "," << -M / 3
           << ",0\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n";
    }
  }
}

void Prepare(bool membersOfTheKinds) {
  testsupport::LargeModelBuild(5000, 17999, 2000);
  const std::string folder =
      std::filesystem::temp_directory_path() / ("zelk_bench_design_rc_" + std::to_string(::getpid()));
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
  for (int32_t t = 1; t <= 20; ++t) {
    Section(t, "G" + std::to_string(t), design::KindRcBeam);
    Section(20 + t, "C" + std::to_string(t), design::KindRcColumn);
  }
  design::DesignControl.DesignSectionCount = 40;
  for (int32_t m = 1; m <= model::ModelHeader.FrameMemberCount; ++m) {
    model::FrameMemberRecord& r = model::FrameMemberTable[static_cast<std::size_t>(m)];
    const bool column = r.SectionName.rfind("C1", 0) == 0;
    r.DesignSymbol[1] = !membersOfTheKinds ? "NONE" : (column ? "C" : "G") + std::to_string(m % 20 + 1);
  }
  StressFilesWrite(folder);
  design::StressFilesMakeHook = nullptr;
  design::CaseDispReadHook = nullptr;
}

void Release() {
  std::filesystem::remove_all(std::filesystem::path(model::DataFilePath).parent_path());
}

void BM_RcDesign(benchmark::State& state) {
  Prepare(true);
  for (auto _ : zelk::bench::FirstRun(state)) design::SectionDesignRun();
  Release();
}
BENCHMARK(BM_RcDesign)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same files read per type, no member designed.
void BM_RcDesignReadingOnly(benchmark::State& state) {
  Prepare(false);
  for (auto _ : zelk::bench::FirstRun(state)) design::SectionDesignRun();
  Release();
}
BENCHMARK(BM_RcDesignReadingOnly)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ZELK_BENCHMARK_MAIN();

// Writing the input data file of a model at the largest tiers, next to the
// floor of converting the same bytes from UTF-8 to CP932 with iconv alone.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "IconvAnchor.h"
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>

#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace {

using namespace zelk::model;

constexpr int kNodes = 5000;
constexpr int kMembers = 17999;
constexpr int kTrusses = 17999;
constexpr int kWalls = 2000;
constexpr int kDefinitions = 50;
constexpr int kLoadsEach = 20000;  // nodal, member and CMQ loads: 60000 in all

std::string Fixed(const std::string& s, int n) { return zelk::vb::FixedWidth(s, n); }

void GrowTo(int32_t rows, int32_t& capacity, void (*grow)()) {
  while (capacity < rows) grow();
}

// A model at the top tiers with the loads spread over the definitions.
void BuildLargeModel() {
  ModelHeaderRecord& h = ModelHeader;
  h.NodeCount = h.FrameMemberCount = h.TrussCount = h.WallCount = 0;
  ModelArrayRedim(0);
  ModelNew();
  h.NodeCount = kNodes;
  h.FrameMemberCount = kMembers;
  h.TrussCount = kTrusses;
  h.WallCount = kWalls;
  ModelArrayRedim(0);

  for (int i = 1; i <= kNodes; ++i) {
    NodeNumber[i] = i;
    const double x = (i % 50) * 6000.0;
    const double y = ((i / 50) % 10) * 6000.0;
    const double z = (i / 500) * 3500.0;
    NodeXText[i] = Fixed(zelk::vb::CStr(x), 16);
    NodeYText[i] = Fixed(zelk::vb::CStr(y), 16);
    NodeZText[i] = Fixed(zelk::vb::CStr(z), 16);
    NodeX[i] = x;
    NodeY[i] = y;
    NodeZ[i] = z;
    NodeAttributeTable[i].SeismicGroup = 1 + i / 500;
    NodeAttributeTable[i].SeismicWeight = 123.5 + i;
    NodeAttributeTable[i].Area = 36.0;
    if (i <= 500) {
      for (int d = 1; d <= 6; ++d) NodeBoundaryTable[i].BoundaryCode(d) = 1;
    }
    NodeIndexByNumber[i] = i;
  }

  h.MaterialCount = 1;
  MaterialTable[1].MaterialNo = 1;
  MaterialTable[1].YoungText = Fixed("205000", 12);
  MaterialTable[1].MaterialName = Fixed("鋼材", 20);
  h.SectionCount = 3;
  const char* symbols[] = {"", "C1", "G1", "T1"};
  for (int s = 1; s <= 3; ++s) {
    SectionTable[s].Symbol = Fixed(symbols[s], 7);
    SectionTable[s].MaterialNo = 1;
    SectionTable[s].Kind = static_cast<int16_t>(s == 3 ? 5 : s);
    SectionTable[s].Shape = 1;
    SectionTable[s].P1Text = Fixed("600", 12);
    SectionTable[s].P2Text = Fixed("600", 12);
  }

  for (int i = 1; i <= kMembers; ++i) {
    FrameMemberRecord& m = FrameMemberTable[i];
    m.MemberNo = i;
    MemberNodeI[i] = 1 + (i % (kNodes - 50));
    MemberNodeJ[i] = MemberNodeI[i] + 50;
    m.SectionName = Fixed(i % 2 ? "C1" : "G1", 7);
    m.AxisP1Text = Fixed("0", 12);
    m.DrawIText = Fixed("0", 12);
    m.DrawJText = Fixed("0", 12);
    if (i % 3 == 0) {
      m.JointPosition[1] = "300";
      m.JointPosition[2] = "300";
    }
  }
  for (int i = 1; i <= kTrusses; ++i) {
    TrussRecord& t = TrussTable[i];
    t.TrussNo = i;
    t.NodeI = 1 + (i % (kNodes - 1));
    t.NodeJ = t.NodeI + 1;
    t.SectionName = Fixed("T1", 7);
  }
  for (int i = 1; i <= kWalls; ++i) {
    WallRecord& w = WallTable[i];
    w.WallNo = i;
    w.WallNode = {0, i, i + 1, i + 50, i + 51};
    w.MaterialNo = 1;
    w.WallPText[1] = Fixed("150", 12);
  }

  h.LoadDefinitionCount = kDefinitions;
  for (int d = 1; d <= kDefinitions; ++d) {
    LoadDefinitionTable[d].LoadDefinitionName = Fixed("荷重定義" + std::to_string(d), 36);
  }
  GrowTo(kLoadsEach, NodeLoadCapacity, NodeLoadTableGrow);
  GrowTo(kLoadsEach, CmqLoadCapacity, CmqLoadTableGrow);
  GrowTo(kLoadsEach, MemberLoadCapacity, MemberLoadTableGrow);
  for (int j = 1; j <= kLoadsEach; ++j) {
    const int def = 1 + (j % kDefinitions);
    NodeLoadRecord& n = NodeLoadTable[j];
    n.LoadDef = def;
    n.LoadNode = 1 + (j % kNodes);
    n.LoadValueText[3] = Fixed("-12.5", 12);
    CmqLoadRecord& c = CmqLoadTable[j];
    c.LoadDef = def;
    c.MemberNo = 1 + (j % kMembers);
    for (int k = 1; k <= 12; ++k) c.CmqValueText[k] = Fixed(k % 3 ? "0" : "15.25", 12);
    MemberLoadRecord& m = MemberLoadTable[j];
    m.LoadDef = def;
    m.MemberNo = 1 + (j % kMembers);
    m.LoadType = 2;
    m.LoadDirection = 3;
    m.FactorText = Fixed("1.0", 12);
    m.UnitLoadValue = 3.5;
    m.MemberLoadPText[1] = Fixed("0", 12);
    m.MemberLoadPText[2] = Fixed("6000", 12);
  }
  h.NodeLoadTotal = h.CmqLoadTotal = h.MemberLoadTotal = kLoadsEach;

  h.AnalysisCaseCount = 3;
  for (int c = 1; c <= 3; ++c) {
    AnalysisCaseTable[c].CaseNo = c;
    AnalysisCaseTable[c].CaseLoadDef[1] = c;
    AnalysisCaseTable[c].CaseFactorText[1] = Fixed("1.0", 12);
  }
}

// The model after one save, so that counts and derived rows are the file's.
const std::string& LargeModelText() {
  static const std::string text = [] {
    BuildLargeModel();
    const std::string folder =
        std::filesystem::temp_directory_path().string() + "/zelk_bench_data_file_first";
    std::filesystem::create_directories(folder);
    zelk::model::DataFilePath = folder + "/large.dat";
    int32_t result = 0;
    DataFileSave(result);
    zelk::model::DataFilePath.clear();
    std::filesystem::remove_all(folder);
    std::string out;
    DataFileTextBuild(0, 0, out);
    return out;
  }();
  return text;
}

void BM_WriterBuildText(benchmark::State& state) {
  const std::size_t size = LargeModelText().size();
  std::string out;
  for (auto _ : zelk::bench::FirstRun(state)) {
    DataFileTextBuild(0, 0, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// What the writer does in memory: the text and its CP932 bytes.
void BM_WriterBuildAndEncode(benchmark::State& state) {
  const std::size_t size = LargeModelText().size();
  std::string out;
  for (auto _ : zelk::bench::FirstRun(state)) {
    DataFileTextBuild(0, 0, out);
    std::string bytes = DataFileEncode(out);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// The floor: the same UTF-8 bytes through iconv and nothing else.
void BM_IconvAlone(benchmark::State& state) {
  const std::string& text = LargeModelText();
  zelk::bench::IconvAnchorRun(state, text);
}

// The whole save: preparation, text, encoding, temporary file, sync and rename.
void BM_DataFileSave(benchmark::State& state) {
  LargeModelText();
  const std::string folder = std::filesystem::temp_directory_path().string() + "/zelk_bench_data_file";
  std::filesystem::create_directories(folder);
  zelk::model::DataFilePath = folder + "/large.dat";
  for (auto _ : zelk::bench::FirstRun(state)) {
    int32_t result = 0;
    DataFileSave(result);
    if (result != 0) state.SkipWithError("save failed");
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(zelk::model::DataFilePath));
  zelk::model::DataFilePath.clear();
  std::filesystem::remove_all(folder);
}

// The disk's share of a save, for comparison: the file's bytes written to a
// fresh file of the same folder and forced to disk with one fsync.
void BM_WriteAndFsyncAlone(benchmark::State& state) {
  const std::string bytes = DataFileEncode(LargeModelText());
  const std::string folder = std::filesystem::temp_directory_path().string() + "/zelk_bench_data_file_sync";
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/large.dat";
  zelk::bench::FirstRun timed(state);
  for (auto _ : timed) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
      const ssize_t n = ::write(fd, p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    timed.Pause();
    ::unlink(path.c_str());
    timed.Resume();
  }
  std::filesystem::remove_all(folder);
}

// The disk's share of a save done safely: the same bytes through the atomic
// writer over the file of the last save, so the file and then its folder are
// forced to disk (two syncs: the content, then the new name).
void BM_AtomicReplaceAlone(benchmark::State& state) {
  const std::string bytes = DataFileEncode(LargeModelText());
  const std::string folder = std::filesystem::temp_directory_path().string() + "/zelk_bench_data_file_atomic";
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/large.dat";
  for (auto _ : zelk::bench::FirstRun(state)) {
    std::string error;
    if (!zelk::platform::WriteFileAtomic(path, bytes, &error)) state.SkipWithError(error.c_str());
  }
  std::filesystem::remove_all(folder);
}

// The nodal-load clean-up of the save over n rows, every other one without a
// value, spread over the load definitions: one pass, so time grows with n.
void BM_ZeroNodalLoadCleanUp(benchmark::State& state) {
  LargeModelText();
  // The other benchmarks write the large model: it is put back afterwards.
  const std::vector<NodeLoadRecord> keptLoads = NodeLoadTable;
  const int32_t keptCapacity = NodeLoadCapacity;
  const ModelHeaderRecord keptHeader = ModelHeader;
  const std::vector<LoadDefinitionRecord> keptDefinitions = LoadDefinitionTable;
  const auto rows = static_cast<int32_t>(state.range(0));
  GrowTo(rows, NodeLoadCapacity, NodeLoadTableGrow);
  std::vector<NodeLoadRecord> filled(NodeLoadTable.size());
  for (int32_t j = 1; j <= rows; ++j) {
    NodeLoadRecord& r = filled[static_cast<std::size_t>(j)];
    r.LoadDef = 1 + (j % kDefinitions);
    r.LoadNode = 1 + (j % kNodes);
    for (int k = 1; k <= 6; ++k) r.LoadValueText[k] = Fixed(j % 2 ? "0" : (k == 3 ? "-1.5" : ""), 12);
  }
  zelk::bench::FirstRun timed(state);
  for (auto _ : timed) {
    timed.Pause();
    NodeLoadTable = filled;
    ModelHeader.NodeLoadTotal = rows;
    timed.Resume();
    int32_t omit9998 = 0;
    int32_t omit9999 = 0;
    DataFileSavePrepare(omit9998, omit9999);
    if (ModelHeader.NodeLoadTotal != rows / 2) state.SkipWithError("wrong count");
  }
  state.SetComplexityN(state.range(0));
  NodeLoadTable = keptLoads;
  NodeLoadCapacity = keptCapacity;
  ModelHeader = keptHeader;
  LoadDefinitionTable = keptDefinitions;
}

// On a shared machine the fastest repetition is the fairest figure:
// --benchmark_repetitions=10 reports it as "_min".
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_WriterBuildText)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_WriterBuildAndEncode)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_IconvAlone)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_DataFileSave)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_WriteAndFsyncAlone)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_AtomicReplaceAlone)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_ZeroNodalLoadCleanUp)
    ->Unit(benchmark::kMillisecond)
    ->Arg(15000)
    ->Arg(30000)
    ->Arg(60000)
    ->Arg(120000)
    ->Complexity(benchmark::oN);

}  // namespace

ZELK_BENCHMARK_MAIN()

// Reading the input data file of a model at the largest tiers, next to the
// floor of converting the same bytes from CP932 to UTF-8 with iconv alone.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <iconv.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CompositionRoot.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "model/ReaderV75.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"
#include "BenchFreshProcess.h"
#include "LargeTierFile.h"

namespace {

using namespace zelk;

using bench::kLoadsEach;
using bench::kMembers;
using bench::LargeFile;

const std::string& LargeFilePath() {
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "zelk3d_bench_read.dat").string();
    std::ofstream(p, std::ios::binary | std::ios::trunc) << LargeFile();
    return p;
  }();
  return path;
}

void EmptyModel() {
  model::ModelHeader.NodeCount = model::ModelHeader.FrameMemberCount = 0;
  model::ModelHeader.TrussCount = model::ModelHeader.WallCount = 0;
  model::ModelArrayRedim(0);
  model::ModelNew();
  design::DesignSectionCapacity = 0;
  design::DesignSectionTableGrow();
  design::DesignControlDefaultsSet();
  design::DesignMaterialDefaultsSet();
  design::UserDesignSectionsClear();
}

// The floor: the same bytes decoded by iconv alone.
void BM_IconvDecodeLargeFile(benchmark::State& state) {
  const std::string& bytes = LargeFile();
  std::string out(bytes.size() * 3 / 2 + 16, '\0');
  for (auto _ : zelk::bench::FirstRun(state)) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    benchmark::DoNotOptimize(o);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_IconvDecodeLargeFile)->Unit(benchmark::kMillisecond);

// Opening alone: the file read and decoded once, no field taken.
void BM_OpenLargeFile(benchmark::State& state) {
  const std::string path = LargeFilePath();
  for (auto _ : zelk::bench::FirstRun(state)) {
    vb::Open(path, vb::OpenMode::Input, 1);
    benchmark::DoNotOptimize(vb::Eof(1));
    vb::Close(1);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LargeFile().size()));
}
BENCHMARK(BM_OpenLargeFile)->Unit(benchmark::kMillisecond);

// The channel layer alone: the file opened (read and decoded) and every field
// stepped through as the reader takes them (text or number, by section).
void BM_StepFieldsLargeFile(benchmark::State& state) {
  const std::string path = LargeFilePath();
  int64_t fields = 0;
  for (auto _ : zelk::bench::FirstRun(state)) {
    vb::Open(path, vb::OpenMode::Input, 1);
    fields = 0;
    double sum = 0;
    while (!vb::Eof(1)) {
      // Alternate the two kinds so both scanners are timed.
      if (fields % 2 == 0) {
        sum += vb::InputNumber(1);
      } else {
        benchmark::DoNotOptimize(vb::InputText(1));
      }
      ++fields;
    }
    vb::Close(1);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["fields"] = static_cast<double>(fields);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LargeFile().size()));
}
BENCHMARK(BM_StepFieldsLargeFile)->Unit(benchmark::kMillisecond);

// The reader from the opened file to the finished model (the model is emptied
// outside the timing, as the File menu empties it before the read).
void BM_ReadLargeFile(benchmark::State& state) {
  const std::string path = LargeFilePath();
  platform::SetMsgBoxHook([](const std::string& prompt, int, const std::string&) {
    std::fprintf(stderr, "unexpected message: %s\n", prompt.c_str());
    return static_cast<int>(platform::vbOK);
  });
  zelk::bench::FirstRun timed(state);
  for (auto _ : timed) {
    timed.Pause();
    EmptyModel();
    timed.Resume();
    model::DataFilePath = path;
    vb::Open(path, vb::OpenMode::Input, 1);
    vb::LineInput(1);
    model::InputFileReadV75();
  }
  if (model::ModelHeader.FrameMemberCount != kMembers || model::ModelHeader.MemberLoadTotal != kLoadsEach)
    state.SkipWithError("the large file was not read whole");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LargeFile().size()));
}
BENCHMARK(BM_ReadLargeFile)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;
constexpr const char* kColdRead = "ZELK_BENCH_COLD_READ";

// One read as the File menu makes it: the model emptied, the file read whole.
double TimedRead(const std::string& path) {
  const auto t0 = Clock::now();
  EmptyModel();
  model::DataFilePath = path;
  vb::Open(path, vb::OpenMode::Input, 1);
  vb::LineInput(1);
  model::InputFileReadV75();
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  return model::ModelHeader.FrameMemberCount == kMembers ? seconds : -1.0;
}

// The first read in a fresh process (the model emptied and the file read, as
// the File menu does it), this program run again with the file's path in its
// environment; the counter gives the second read of the same process beside
// it (milliseconds, the mean of the iterations).
void BM_ReadLargeFileCold(benchmark::State& state) {
  const std::string path = LargeFilePath();
  double second = 0;
  for (auto _ : state) {
    const std::string text = bench::FreshProcessOutput({{kColdRead, path}});
    double first = 0, again = 0;
    if (std::sscanf(text.c_str(), "%lf %lf", &first, &again) != 2 || first <= 0 || again <= 0) {
      state.SkipWithError("the fresh process did not read the file");
      break;
    }
    state.SetIterationTime(first);
    second += again;
  }
  state.counters["second_read_ms"] =
      1000 * second / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_ReadLargeFileCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  zelk::app::CompositionRootInstall();
  if (const char* path = std::getenv(kColdRead)) {
    const double first = TimedRead(path);
    const double second = TimedRead(path);
    std::printf("%.6f %.6f\n", first, second);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zelk::bench::FirstRunReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  zelk::bench::FirstRunsPrint();
  benchmark::Shutdown();
  return 0;
}

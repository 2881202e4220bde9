// Reading the input data file of a model at the largest tiers, next to the
// floor of converting the same bytes from CP932 to UTF-8 with iconv alone.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <string>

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

namespace {

using namespace zelk;

constexpr int kNodes = 5000;
constexpr int kMembers = 17999;
constexpr int kTrusses = 17999;
constexpr int kWalls = 2000;
constexpr int kDefinitions = 50;
constexpr int kLoadsEach = 20000;

std::string Number(int value, int width) {
  std::string s = std::to_string(value);
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(s.size()))), ' ') + s;
}

// The file of a model at the top tiers (CP932 bytes), in the writer's forms.
const std::string& LargeFile() {
  static const std::string bytes = [] {
    std::string t = "START                               Revision 8.00           Windows 7.50\r\n";
    t += "TITLE\r\n\"最大規模の模型\"\r\nCONTROL\r\n0,0,0, 1,9.80665, 5\r\nNODE\r\n";
    for (int i = 1; i <= kNodes; ++i)
      t += Number(i, 5) + "," + std::to_string((i % 50) * 6000) + "," + std::to_string(((i / 50) % 10) * 6000) +
           "," + std::to_string((i / 500) * 3500) + ",," + Number(1 + i / 500, 5) + ",0.0, " +
           std::to_string(123 + i) + ".5,, 36.0,\r\n";
    t += "BOUNDARY\r\n";
    for (int i = 1; i <= 500; ++i) t += Number(i, 5) + ",1,1,1,1,1,1,,,,,,\r\n";
    t += "MATERIAL\r\n 1,205000,,,,,\"鋼材\"\r\nSECTION\r\n";
    t += "C1, 1,1,1,600,600,,,,,,,,,,,0,0,,,,,\"\"\r\nG1, 1,2,1,600,600,,,,,,,,,,,0,0,,,,,\"\"\r\n";
    t += "T1, 1,5,1,600,600,,,,,,,,,,,0,0,,,,,\"\"\r\nMEMBER\r\n";
    for (int i = 1; i <= kMembers; ++i) {
      const int n = 1 + i % (kNodes - 50);
      t += Number(i, 5) + "," + Number(n, 5) + "," + Number(n + 50, 5) + ",0,0,0,0,0,0," + (i % 2 ? "C1" : "G1") +
           ",    0,0,0,,,0,0,,,,,,,,,," + (i % 3 ? "," : "300,300") + ",,\r\n";
    }
    t += "TRUSS\r\n";
    for (int i = 1; i <= kTrusses; ++i) {
      const int n = 1 + i % (kNodes - 1);
      t += Number(i, 5) + "," + Number(n, 5) + "," + Number(n + 1, 5) + ",T1,0,,,,,\r\n";
    }
    t += "WALL\r\n";
    for (int i = 1; i <= kWalls; ++i)
      t += Number(i, 5) + "," + Number(i, 5) + "," + Number(i + 1, 5) + "," + Number(i + 50, 5) + "," +
           Number(i + 51, 5) + ", 1,0,150,,,\r\n";
    t += "AI-LOAD\r\n0,0,1.0,2,0.2,0.0,  0\r\n";
    for (int d = 1; d <= kDefinitions; ++d) {
      t += "LOAD-DEFINITION\r\n" + Number(d, 2) + ",0,0,0,\"荷重定義" + std::to_string(d) + "\",0\r\n";
      const int per = kLoadsEach / kDefinitions;
      t += "F-NODE\r\n";
      for (int j = 0; j < per; ++j) t += Number(1 + (d * per + j) % kNodes, 5) + ",,,-12.5,,,\r\n";
      t += "F-CMQ\r\n";
      for (int j = 0; j < per; ++j)
        t += Number(1 + (d * per + j) % kMembers, 5) + ",0,0,15.25,0,0,15.25,0,0,15.25,0,0,15.25\r\n";
      t += "F-MEMBER\r\n";
      for (int j = 0; j < per; ++j)
        t += Number(1 + (d * per + j) % kMembers, 5) + ",0, 2,3,1.0,, 3.5,0,6000,,,,,,\r\n";
    }
    t += "CALCULATION-CASE\r\n 1,\"長期\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\r\nSTOP\r\n";
    return text::Utf8ToCp932(t);
  }();
  return bytes;
}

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
  for (auto _ : state) {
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
  for (auto _ : state) {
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
  for (auto _ : state) {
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
  for (auto _ : state) {
    state.PauseTiming();
    EmptyModel();
    state.ResumeTiming();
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

}  // namespace

ZELK_BENCHMARK_MAIN()

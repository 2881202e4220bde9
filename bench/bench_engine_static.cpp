// bench_engine_static [--quick]
//
// Figures of the static analysis on generated building frames: nx × ny bays
// of 6 m, nz storeys of 3.5 m, columns and beams in both directions, fixed
// base, with or without a rigid floor per level, five load cases. For each
// frame: equations, non-zeros, the engine's assembly, analysis, factorization
// and per-case solve, and the peak memory of the run (each frame in a child
// process of its own); beside them, as floors, CHOLMOD's bare factor and
// solve of the same matrix and Eigen's SimplicialLDLT, and for the small
// frame a dense LDLᵀ. Last, the whole run of the analysis program on the
// largest frame the model tiers hold. Then the result files of a model at
// the largest tiers (5000 nodes, 17999 frame members with stress points,
// 17999 trusses, 2000 walls, 3 cases; results filled in, not solved): the
// print file and the work-file conversion, each beside the time of writing
// the same bytes through the CP932 layer alone, and the stale notice on a
// clean folder. One BLAS thread (the program is re-started with
// OPENBLAS_NUM_THREADS=1 when it is not set). `--files` runs only the last
// part.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <Eigen/CholmodSupport>
#include <Eigen/Dense>
#include <Eigen/SparseCholesky>

#include "BenchFrame.h"
#include "LargeTierResults.h"
#include "engine/AnalysisModel.h"
#include "engine/PlotFile.h"
#include "engine/PrintFile.h"
#include "engine/ResultWorkFiles.h"
#include "engine/SolveRun.h"
#include "engine/StaticAnalysis.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace {

using namespace zelk::engine;
using zelk::bench::FrameDeck;
using zelk::bench::Clock;
using zelk::bench::PeakMegabytes;
using zelk::bench::Since;

std::string Folder() {
  const std::string f = (std::filesystem::temp_directory_path() / ("bench_engine_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(f);
  return f;
}

// One frame in this process: prints one line of figures.
void Frame(const char* name, int nx, int ny, int nz, bool floors, bool dense) {
  const std::string folder = Folder();
  const std::string path = folder + "/frame.dat";
  zelk::platform::WriteFileAtomic(path, FrameDeck(nx, ny, nz, floors));
  std::vector<std::string> messages;
  if (!EngineDataFileRead(path, messages)) {
    std::printf("%s: not read: %s\n", name, messages.empty() ? "" : messages[0].c_str());
    return;
  }
  const double beforeMb = PeakMegabytes();
  AnalysisModel model;
  StaticResults res;
  const auto t0 = Clock::now();
  if (!AnalysisModelBuild(model, messages) || !StaticAnalysisRun(model, res, messages)) {
    std::printf("%s: refused: %s\n", name, messages.empty() ? "" : messages[0].c_str());
    return;
  }
  const double total = Since(t0);
  const double peak = PeakMegabytes();
  int solves = 0;
  for (const CaseResult& c : res.cases) solves += c.solves;
  std::printf("%-4s %6d equations, %8lld upper non-zeros, %9lld in L | assemble %.3f s, analyse %.3f s, "
              "factorize %.3f s, solve %.4f s per case (%d) | whole analysis %.3f s | peak %.0f MB (%.0f MB "
              "before the analysis)\n",
              name, res.equations, static_cast<long long>(res.upperNonZeros),
              static_cast<long long>(res.factorNonZeros), res.assembleSeconds, res.analyzeSeconds,
              res.factorizeSeconds, res.solveSeconds / std::max(1, solves), solves, total, peak, beforeMb);

  SparseMatrix K;
  LinearStiffnessAssemble(model, K);
  Eigen::VectorXd b = Eigen::VectorXd::Ones(K.rows());
  {
    Eigen::CholmodSupernodalLLT<SparseMatrix, Eigen::Upper> llt;
    const auto a0 = Clock::now();
    llt.analyzePattern(K);
    const double ta = Since(a0);
    const auto f0 = Clock::now();
    llt.factorize(K);
    const double tf = Since(f0);
    const auto s0 = Clock::now();
    for (int k = 0; k < 5; ++k) b = llt.solve(b);
    const double ts = Since(s0);
    std::printf("     bare CHOLMOD supernodal: analyse %.3f s, factorize %.3f s, 5 solves %.3f s, total %.3f s "
                "(engine analyse+factorize+solves %.3f s, ratio %.2f)\n",
                ta, tf, ts, ta + tf + ts, res.analyzeSeconds + res.factorizeSeconds + res.solveSeconds,
                (res.analyzeSeconds + res.factorizeSeconds + res.solveSeconds) / (ta + tf + ts));
  }
  {
    Eigen::SimplicialLDLT<SparseMatrix, Eigen::Upper> ldlt;
    const auto a0 = Clock::now();
    ldlt.analyzePattern(K);
    const double ta = Since(a0);
    const auto f0 = Clock::now();
    ldlt.factorize(K);
    std::printf("     Eigen SimplicialLDLT: analyse %.3f s, factorize %.3f s\n", ta, Since(f0));
  }
  if (dense) {
    const SparseMatrix full = K.selfadjointView<Eigen::Upper>();
    const Eigen::MatrixXd D = Eigen::MatrixXd(full);
    const auto d0 = Clock::now();
    Eigen::LDLT<Eigen::MatrixXd> ldlt(D);
    const double td = Since(d0);
    std::printf("     dense LDLT: %.3f s, %.0f× the engine's analyse + factorize\n", td,
                td / (res.analyzeSeconds + res.factorizeSeconds));
  }
  std::filesystem::remove_all(folder);
}

// The whole analysis program's work on a data file: read, analyse, write.
void WholeRun(const char* name, int nx, int ny, int nz) {
  const std::string folder = Folder();
  const std::string path = folder + "/largest.dat";
  zelk::platform::WriteFileAtomic(path, FrameDeck(nx, ny, nz, false));
  std::vector<std::string> messages;
  const auto t0 = Clock::now();
  const int status = SolveDataFile(path, messages);
  std::printf("%-4s whole run of the analysis program (%d x %d x %d, %s): status %d, %.3f s, peak %.0f MB\n", name,
              nx, ny, nz, "read, analyse, write STF and PLT", status, Since(t0), PeakMegabytes());
  std::filesystem::remove_all(folder);
}

// The print file and the work files of a model at the largest tiers.
void LargestTierFiles() {
  const std::string folder = Folder();
  const std::string path = folder + "/tiers.dat";
  zelk::platform::WriteFileAtomic(path, zelk::bench::LargeTierResultsFile());
  std::vector<std::string> messages;
  AnalysisModel model;
  if (!EngineDataFileRead(path, messages) || !AnalysisModelBuild(model, messages)) {
    std::printf("F    largest tiers: not built: %s\n", messages.empty() ? "" : messages[0].c_str());
    return;
  }
  const StaticResults results = zelk::bench::FilledResults(model, 3);
  std::size_t records = 0;
  for (const CaseResult& c : results.cases) records += c.records.size();
  std::printf("F    largest tiers: %zu nodes, %zu frame members (%zu intermediate records over the cases), %zu "
              "trusses, %zu walls, %zu cases\n",
              model.nodes.size(), model.members.size(), records, model.trusses.size(), model.walls.size(),
              results.cases.size());

  // Print file: the writer against the CP932 layer writing the same text.
  PrintRun run;
  run.model = &model;
  run.results = &results;
  run.dataFileName = "tiers.dat";
  std::string error;
  // The first run in this process (what the user meets: the headline) and
  // the best of five (warm; the ratios and limits are the warm ones), wall
  // clock and processor time (the machine may be shared).
  struct Time {
    double wall = 1e9, cpu = 1e9, firstWall = 0;
  };
  auto cpuNow = [] {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
  };
  auto best = [&](auto f) {
    Time t;
    for (int k = 0; k < 5; ++k) {
      const auto t0 = Clock::now();
      const double c0 = cpuNow();
      f();
      t.cpu = std::min(t.cpu, cpuNow() - c0);
      if (k == 0) t.firstWall = Since(t0);
      t.wall = std::min(t.wall, Since(t0));
    }
    return t;
  };
  const Time prn = best([&] { PrintFileWrite(folder + "/tiers.PRN", run, error); });
  const std::string text = PrintFileText(run);
  const Time prnBase =
      best([&] { zelk::platform::WriteFileAtomic(folder + "/base.PRN", zelk::text::Utf8ToCp932(text)); });
  std::printf("     print file: %.1f MB, %zu lines; write first %.3f s, warm %.3f s (processor %.3f s), the same "
              "bytes through the CP932 layer %.3f s (%.3f s), ratio %.2f (%.2f; limit 3)\n",
              static_cast<double>(text.size()) / 1e6, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')),
              prn.firstWall, prn.wall, prn.cpu, prnBase.wall, prnBase.cpu, prn.wall / prnBase.wall, prn.cpu / prnBase.cpu);

  // Work files: the conversion from the PLT against the same files written
  // through the CP932 layer.
  if (!PlotFileWrite(folder + "/tiers.PLT", PlotDataMake(model, results, path), error)) {
    std::printf("     PLT not written: %s\n", error.c_str());
    return;
  }
  const Time wok = best([&] { ResultWorkFilesWrite(folder, "tiers", 3, error); });
  std::vector<std::pair<std::string, std::string>> files;
  std::size_t bytes = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".WOK") != 0) continue;
    const auto content = zelk::text::ReadFileBytes(e.path().string());
    files.emplace_back(folder + "/base_" + name, std::string(content->begin(), content->end()));
    bytes += files.back().second.size();
  }
  const Time wokBase = best([&] {
    for (const auto& [name, content] : files) zelk::platform::WriteFileAtomic(name, zelk::text::Utf8ToCp932(content));
  });
  std::printf("     work files: %zu files, %.1f MB; conversion first %.3f s, warm %.3f s (processor %.3f s), the "
              "same bytes through the CP932 layer %.3f s (%.3f s), ratio %.2f (%.2f; limit 3)\n",
              files.size(), static_cast<double>(bytes) / 1e6, wok.firstWall, wok.wall, wok.cpu, wokBase.wall, wokBase.cpu,
              wok.wall / wokBase.wall, wok.cpu / wokBase.cpu);

  // The stale notice: the first deletes, a repeated one on the clean folder
  // makes no call to the file layer.
  int calls = 0;
  WorkFileDeleteHook = [&calls](const std::string& p) {
    ++calls;
    return zelk::platform::FileDelete(p);
  };
  ResultWorkFilesDelete(folder, 3);
  const int first = calls;
  calls = 0;
  const auto s0 = Clock::now();
  ResultWorkFilesDelete(folder, 3);
  const double repeat = Since(s0);
  WorkFileDeleteHook = nullptr;
  std::printf("     stale notice: %d deletions, then on the clean folder %d file-layer calls in %.1f us\n", first,
              calls, repeat * 1e6);
  std::filesystem::remove_all(folder);
}

}  // namespace

using zelk::bench::InChild;

int main(int argc, char** argv) {
  zelk::bench::OneBlasThread(argv);
  const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
  if (argc > 1 && std::string(argv[1]) == "--files") {
    InChild([] { LargestTierFiles(); });
    return 0;
  }
  InChild([] { Frame("D", 5, 5, 12, false, true); });
  if (quick) return 0;
  InChild([] { Frame("B1", 10, 10, 30, false, false); });
  InChild([] { Frame("B2", 10, 10, 30, true, false); });
  InChild([] { WholeRun("L", 10, 10, 40); });
  InChild([] { LargestTierFiles(); });
  return 0;
}

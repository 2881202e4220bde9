// bench_engine_iterations [--quick | --sizes | --tiers] [--update-limit N]
//                         [--write FILE [STOREYS]] [--write-tiers FILE]
//
// The analysis of a model whose cases iterate: tension-only braces in every
// bay and base nodes on uplift supports (BenchBracedFrame.h), 50 cases. For
// the frame: equations, tension-only trusses, the engine's assembly, ordering
// and factorization times with the number of each, the factor updates, the
// solves, the converged cases, the CPU time and the peak memory of the
// analysis, and the whole run of the analysis program (read, analyse, write
// the print, stiffness and result files), each frame in a child process of
// its own with one BLAS thread. As the anchor, one factorization of the base
// matrix. The largest frame is the model tiers' largest: 10 × 10 bays of 40
// storeys (4,961 nodes, 17,600 braces of which 8,800 tension-only, 29,040
// equations); `--sizes` runs it at half, three quarters and full height.
// `--tiers` runs the model tiers' largest file made to iterate (TierDeck).
// `--write FILE` writes the data file of the largest frame (or of STOREYS
// storeys), `--write-tiers FILE` that file, to run the analysis program on
// them by hand.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchBracedFrame.h"
#include "BenchFrame.h"
#include "LargeTierFile.h"
#include "engine/AnalysisModel.h"
#include "engine/SolveRun.h"
#include "engine/StaticAnalysis.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace {

using namespace zelk::engine;
using zelk::bench::Clock;
using zelk::bench::PeakMegabytes;
using zelk::bench::Since;

constexpr int kIterations = 10;
// `--update-limit N` (last on the line): the largest change made on the factor in place.
StaticAnalysisOptions options;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The model tiers' largest file (5,000 nodes, 17,999 frame members and as
// many trusses, 50 load definitions) made to iterate: every other truss
// tension-only, the base nodes on uplift supports, 50 cases (the first
// definition alone collecting the resisting force, then with each other
// definition under the uplift options 2, 3 and 0 in turn).
std::string TierDeck() {
  std::string t = zelk::text::Cp932ToUtf8(zelk::bench::LargeFile());
  t.resize(t.find("CALCULATION-CASE\r\n"));
  auto each = [&t](const std::string& from, auto to) {
    int k = 0;
    for (std::size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + 1))
      t.replace(at, from.size(), to(++k));
  };
  each("9.80665, 5\r\n", [](int) { return std::string("9.80665, ") + std::to_string(kIterations) + "\r\n"; });
  each(",T1,0,,,,,\r\n", [](int k) { return std::string(k % 2 ? ",T1,1,,,,,\r\n" : ",T1,0,,,,,\r\n"); });
  each(",1,1,1,1,1,1,,,,,,\r\n", [](int) { return std::string(",1,1,3,1,1,1,,,,,,\r\n"); });
  t += "CALCULATION-CASE\r\n";
  for (int c = 1; c <= 50; ++c) {
    const int option = c == 1 ? 1 : c % 3 == 2 ? 2 : c % 3 == 0 ? 3 : 0;
    std::string line = " " + std::to_string(c) + ",\"c" + std::to_string(c) + "\"," + std::to_string(option) + ", 1,1.0";
    int pairs = 1;
    if (c > 1) {
      line += ", " + std::to_string(c) + ",1.0";
      ++pairs;
    }
    for (; pairs < 10; ++pairs) line += ", 0,";
    t += line + "\r\n";
  }
  return zelk::text::Utf8ToCp932(t + "STOP\r\n");
}

void Frame(const std::string& deck) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("bench_iterations_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/braced.dat";
  zelk::platform::WriteFileAtomic(path, deck);
  std::vector<std::string> messages;
  AnalysisModel model;
  if (!EngineDataFileRead(path, messages) || !AnalysisModelBuild(model, messages)) {
    std::printf("not built: %s\n", messages.empty() ? "" : messages[0].c_str());
    return;
  }
  int tensionOnly = 0;
  for (const Truss& t : model.trusses) tensionOnly += t.tensionOnly ? 1 : 0;
  // The anchor: one ordering and factorization of the base matrix.
  SparseMatrix K;
  LinearStiffnessAssemble(model, K);
  SparseCholesky chol;
  const auto a0 = Clock::now();
  chol.Analyze(K);
  const double anchorAnalyze = Since(a0);
  int32_t col = -1;
  const auto f0 = Clock::now();
  chol.Factorize(K, 1e-10, col);
  const double anchorFactor = Since(f0);

  StaticResults res;
  const double c0 = CpuSeconds();
  const auto t0 = Clock::now();
  if (!StaticAnalysisRun(model, res, messages, options)) {
    std::printf("refused: %s\n", messages.empty() ? "" : messages[0].c_str());
    return;
  }
  const double total = Since(t0);
  const double cpu = CpuSeconds() - c0;
  const double peak = PeakMegabytes();
  int solves = 0, factorizations = 0, converged = 0, most = 0;
  for (const CaseResult& c : res.cases) {
    solves += c.solves;
    factorizations += c.factorizations;
    converged += c.status == CaseConverged ? 1 : 0;
    most = std::max(most, c.solves);
  }
  std::printf("%zu nodes: %d equations, %zu trusses (%d tension-only), %zu cases (%d converged)\n",
              model.nodes.size(), res.equations, model.trusses.size(), tensionOnly, res.cases.size(), converged);
  std::printf("  anchor: one ordering %.3f s, one factorization %.3f s\n", anchorAnalyze, anchorFactor);
  std::printf("  static analysis %.3f s, CPU %.3f s (%.1f anchor factorizations), peak %.0f MB: assemble %.3f s, "
              "ordering %.3f s, factorize %.3f s (%d factorizations), update %.3f s (%d updates), solve %.3f s\n",
              total, cpu, cpu / anchorFactor, peak, res.assembleSeconds, res.analyzeSeconds, res.factorizeSeconds,
              res.factorizations, res.updateSeconds, res.updates, res.solveSeconds);
  std::printf("  iterations: %d solves over the cases (at most %d in one), %d factorizations in the cases, "
              "%d of %zu cases converged\n",
              solves, most, factorizations, converged, res.cases.size());
  const double w1 = CpuSeconds();
  const auto w0 = Clock::now();
  const int status = SolveDataFile(path, messages);
  std::printf("  whole run of the analysis program: status %d, %.3f s, CPU %.3f s, peak %.0f MB\n", status,
              Since(w0), CpuSeconds() - w1, PeakMegabytes());
  std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--write-tiers") {
    zelk::platform::WriteFileAtomic(argv[2], TierDeck());
    return 0;
  }
  if (argc > 2 && std::string(argv[1]) == "--write") {
    const int storeys = argc > 3 ? std::max(1, std::atoi(argv[3])) : 40;
    zelk::platform::WriteFileAtomic(argv[2], zelk::bench::BracedFrameDeck(10, 10, storeys, kIterations, true));
    return 0;
  }
  zelk::bench::OneBlasThread(argv);
  if (argc > 2 && std::string(argv[argc - 2]) == "--update-limit") options.updateLimit = std::atoi(argv[argc - 1]);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--sizes") {
    for (int storeys : {20, 30, 40})
      zelk::bench::InChild([storeys] { Frame(zelk::bench::BracedFrameDeck(10, 10, storeys, kIterations, true)); });
    return 0;
  }
  if (mode == "--tiers") {
    zelk::bench::InChild([] { Frame(TierDeck()); });
    return 0;
  }
  zelk::bench::InChild([] { Frame(zelk::bench::BracedFrameDeck(4, 4, 6, kIterations)); });
  if (mode != "--quick") zelk::bench::InChild([] { Frame(zelk::bench::BracedFrameDeck(10, 10, 40, kIterations, true)); });
  return 0;
}

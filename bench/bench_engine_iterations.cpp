// bench_engine_iterations [--quick] [--write FILE]
//
// The analysis of a model whose cases iterate: tension-only braces in every
// bay and base nodes on uplift supports (BenchBracedFrame.h), 50 cases. For
// the frame: equations, tension-only trusses, the engine's assembly, ordering
// and factorization times with the number of each, the iterations (solves)
// and factorizations of the cases, and the whole run of the analysis program
// (read, analyse, write the print, stiffness and result files), each frame in
// a child process of its own with one BLAS thread. As the anchor, one
// factorization of the base matrix. `--write FILE` writes the largest frame's
// data file (to run the analysis program on it by hand).
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchBracedFrame.h"
#include "BenchFrame.h"
#include "engine/AnalysisModel.h"
#include "engine/SolveRun.h"
#include "engine/StaticAnalysis.h"
#include "platform/Files.h"

namespace {

using namespace zelk::engine;
using zelk::bench::Clock;
using zelk::bench::PeakMegabytes;
using zelk::bench::Since;

void Frame(int nx, int ny, int nz) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("bench_iterations_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/braced.dat";
  zelk::platform::WriteFileAtomic(path, zelk::bench::BracedFrameDeck(nx, ny, nz, 20));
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
  const auto t0 = Clock::now();
  if (!StaticAnalysisRun(model, res, messages)) {
    std::printf("refused: %s\n", messages.empty() ? "" : messages[0].c_str());
    return;
  }
  const double total = Since(t0);
  int solves = 0, factorizations = 0, converged = 0, most = 0;
  for (const CaseResult& c : res.cases) {
    solves += c.solves;
    factorizations += c.factorizations;
    converged += c.status == CaseConverged ? 1 : 0;
    most = std::max(most, c.solves);
  }
  std::printf("%d x %d x %d: %d equations, %zu trusses (%d tension-only), %zu cases (%d converged)\n", nx, ny, nz,
              res.equations, model.trusses.size(), tensionOnly, res.cases.size(), converged);
  std::printf("  anchor: one ordering %.3f s, one factorization %.3f s\n", anchorAnalyze, anchorFactor);
  std::printf("  static analysis %.3f s (%.1f anchor factorizations): assemble %.3f s, ordering %.3f s, "
              "factorize %.3f s (%d factorizations), solve %.3f s\n",
              total, total / anchorFactor, res.assembleSeconds, res.analyzeSeconds, res.factorizeSeconds,
              res.factorizations, res.solveSeconds);
  std::printf("  iterations: %d solves over the cases (at most %d in one), %d factorizations in the cases\n", solves,
              most, factorizations);
  const auto w0 = Clock::now();
  const int status = SolveDataFile(path, messages);
  std::printf("  whole run of the analysis program: status %d, %.3f s, peak %.0f MB\n", status, Since(w0),
              PeakMegabytes());
  std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--write") {
    zelk::platform::WriteFileAtomic(argv[2], zelk::bench::BracedFrameDeck(10, 10, 20, 20));
    return 0;
  }
  zelk::bench::OneBlasThread(argv);
  const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
  zelk::bench::InChild([] { Frame(4, 4, 6); });
  if (!quick) zelk::bench::InChild([] { Frame(10, 10, 20); });
  return 0;
}

// bench_engine_modes [--quick]
//
// Figures of the option analyses on the generated building frames of the
// static benchmark (10 × 10 bays of 6 m, 30 storeys of 3.5 m):
//   B2 (rigid floors), one mass point per floor at its corner node with the
//      offset to the floor's centre, vibration model 0: the first 30 modes
//      (limit 2 s);
//   B1 (no rigid floors), model 2 mass points in X, Y and Z at every node
//      above the base: the first 30 modes (limit 5 s);
//   B1 storey stiffness ratios and eccentricities of its 30 storeys from the
//      analysis result file: the whole program's work (limit 1 s).
// For each eigenvalue run: equations, rank of the mass matrix, assembly,
// factorization, the Lanczos iterations and operator applications, the time
// per mode and the whole analysis. One thread (the program is re-started
// with OPENBLAS_NUM_THREADS=1 when it is not set). `--quick` runs a 4 × 4 × 10
// frame only.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFrame.h"
#include "engine/AnalysisModel.h"
#include "engine/EigenAnalysis.h"
#include "engine/SolveRun.h"
#include "engine/StoreyStiffness.h"
#include "platform/Files.h"

namespace {

using namespace zelk::engine;
using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

std::string Folder() {
  const std::string f =
      (std::filesystem::temp_directory_path() / ("bench_modes_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(f);
  return f;
}

bool Build(const std::string& path, AnalysisModel& model) {
  std::vector<std::string> messages;
  if (!EngineDataFileRead(path, messages) || !AnalysisModelBuild(model, messages)) {
    std::printf("not built: %s\n", messages.empty() ? "" : messages[0].c_str());
    return false;
  }
  return true;
}

void Modes(const char* name, int nx, int ny, int nz, bool floors, double limit) {
  const std::string folder = Folder();
  const std::string path = folder + "/frame.dat";
  zelk::platform::WriteFileAtomic(path, zelk::bench::FrameDeck(nx, ny, nz, floors));
  AnalysisModel model;
  if (!Build(path, model)) return;
  EigenConditions c;
  c.modes = 30;
  const double W = 36.0 * nx * ny;  // 1 per m² of floor
  if (floors) {
    c.model = 0;
    const int perLevel = (nx + 1) * (ny + 1);
    for (int l = 1; l <= nz; ++l) {
      MassPoint p;
      p.node = 1 + perLevel * l;
      p.W = W;
      p.Iw = W * (36.0 * nx * nx + 36.0 * ny * ny) / 12;
      p.dx = 3.0 * nx;
      p.dy = 3.0 * ny;
      c.points.push_back(p);
    }
  } else {
    c.model = 2;
    for (const Node& n : model.nodes) {
      if (n.xyz[2] <= 0) continue;
      MassPoint p;
      p.node = n.number;
      p.flag = {true, true, true, false, false, false};
      p.W = W / ((nx + 1) * (ny + 1));
      c.points.push_back(p);
    }
  }
  EigenResults r;
  std::vector<std::string> errors;
  const auto t0 = Clock::now();
  const bool ok = EigenAnalysisRun(model, c, r, errors);
  const double total = Since(t0);
  if (!ok) {
    std::printf("%-4s refused: %s\n", name, errors.empty() ? "" : errors[0].c_str());
    return;
  }
  std::printf("%-4s model %d, %zu mass points: %d equations, mass rank %d, %zu modes (%s) | assemble %.3f s, "
              "factorize %.3f s, %lld iterations, %lld operator applications, Lanczos %.3f s | %.1f ms per mode | "
              "whole analysis %.3f s (limit %.0f s: %s) | T1 %.4f s, T30 %.4f s\n",
              name, c.model, c.points.size(), r.equations, r.massRank, r.modes.size(), r.dense ? "dense" : "sparse",
              r.assembleSeconds, r.factorizeSeconds, static_cast<long long>(r.iterations),
              static_cast<long long>(r.operations), r.solveSeconds, 1000 * total / static_cast<double>(r.modes.size()),
              total, limit, total <= limit ? "met" : "NOT MET", r.modes.front().period, r.modes.back().period);
  std::filesystem::remove_all(folder);
}

void Storeys(const char* name, int nx, int ny, int nz, double limit) {
  const std::string folder = Folder();
  const std::string path = folder + "/frame.dat";
  zelk::platform::WriteFileAtomic(path, zelk::bench::FrameDeck(nx, ny, nz, false));
  std::vector<std::string> messages;
  const auto s0 = Clock::now();
  if (SolveDataFile(path, messages) != SolveWritten) {
    std::printf("%-4s static analysis refused: %s\n", name, messages.empty() ? "" : messages[0].c_str());
    return;
  }
  const double solve = Since(s0);
  // X: case 2 (dead + X), Y: case 4 (dead + Y), centre of gravity from case 1.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%-6d2       4       -1\r\n", nz);
  std::string daf = buf;
  for (int l = 0; l <= nz; ++l) {
    std::snprintf(buf, sizeof buf, "%-9g\r\n", 3.5 * l);
    daf += buf;
  }
  zelk::platform::WriteFileAtomic(folder + "/frame.daf", daf);
  const auto t0 = Clock::now();
  const int status = StoreyRunFiles(path, folder + "/frame.daf", folder + "/frame.PLT", messages);
  const double t = Since(t0);
  std::printf("%-4s stiffness ratios of %d storeys: status %d, whole program's work %.3f s (limit %.0f s: %s; the "
              "static analysis before it %.2f s)\n",
              name, nz, status, t, limit, t <= limit ? "met" : "NOT MET", solve);
  std::filesystem::remove_all(folder);
}

}  // namespace

using zelk::bench::InChild;

int main(int argc, char** argv) {
  zelk::bench::OneBlasThread(argv);
  if (argc > 1 && std::string(argv[1]) == "--quick") {
    InChild([] { Modes("Q2", 4, 4, 10, true, 2); });
    InChild([] { Modes("Q1", 4, 4, 10, false, 5); });
    InChild([] { Storeys("Q1", 4, 4, 10, 1); });
    return 0;
  }
  InChild([] { Modes("B2", 10, 10, 30, true, 2); });
  InChild([] { Modes("B1", 10, 10, 30, false, 5); });
  InChild([] { Storeys("B1", 10, 10, 30, 1); });
  return 0;
}

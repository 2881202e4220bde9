// bench_result_pickup
//
// The result pick-up on a model at the largest tiers (5000 nodes, 17999 frame
// members with two stress points each, 17999 trusses, 2000 walls) with three
// analysis cases whose results are filled in (not solved): the first pick-up
// (the engine's conversion of every case, then case 1 read into the result
// tables), a later case switch (one case read), and the stress files of the
// section design for every case. Best of several runs, wall clock; the
// limits are 1.5 s, 150 ms and 1 s.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "LargeTierResults.h"
#include "analysis/ExternalComponents.h"
#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "app/CompositionRoot.h"
#include "engine/PlotFile.h"
#include "engine/SolveRun.h"
#include "model/DataFilePath.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

template <class F>
double Best(int runs, F f) {
  double best = 1e9;
  for (int k = 0; k < runs; ++k) {
    const auto t0 = Clock::now();
    f();
    best = std::min(best, Since(t0));
  }
  return best;
}

}  // namespace

int main() {
  using namespace zelk;
  app::CompositionRootInstall();
  std::string folder, path;
  engine::AnalysisModel model;
  if (!bench::LargeTierModelBuild("pickup", folder, path, model)) return 1;
  std::string error;
  if (!engine::PlotFileWrite(folder + "/tiers.PLT",
                             engine::PlotDataMake(model, bench::FilledResults(model, 3), path), error)) {
    std::printf("result file not written: %s\n", error.c_str());
    return 1;
  }
  model::DataFilePath = path;
  model::ModelExtentSet();
  model::UnitSystemSet();
  model::ModelModified = 0;
  const model::ModelHeaderRecord& h = model::ModelHeader;
  std::printf("largest tiers: %d nodes, %d frame members, %d trusses, %d walls, %d cases\n", h.NodeCount,
              h.FrameMemberCount, h.TrussCount, h.WallCount, h.AnalysisCaseCount);

  bool picked = true;
  const double first = Best(3, [&] {
    analysis::ExternalComponentsCall();  // stale: the work files go
    analysis::CurrentAnalysisCase = 0;
    picked = picked && analysis::ResultFilesPickUp(true);
  });
  std::printf("first pick-up (conversion of 3 cases, case 1 read): %.3f s (limit 1.5 s)%s; %zu intermediate rows\n",
              first, picked ? "" : " NOT PICKED UP", analysis::IntermediateForces.size() - 1);
  const double convert = Best(3, [&] {
    analysis::ExternalComponentsCall();
    analysis::ResultConverter().Convert(analysis::DataFolder, "tiers", analysis::DataFolder, 4, 3);
  });
  std::printf("  of which the conversion alone: %.3f s\n", convert);
  int next = 1;
  const double change = Best(5, [&] {
    next = next % 3 + 1;
    analysis::ResultFilesRead(next);
  });
  std::printf("case switch (one case read): %.3f s (limit 0.150 s)\n", change);
  const double stress = Best(3, [] { analysis::StressFilesMake(); });
  std::printf("stress files of 3 cases (case reloaded): %.3f s (limit 1 s)\n", stress);
  std::filesystem::remove_all(folder);
  return 0;
}

// bench_result_pickup
//
// The result pick-up on a model at the largest tiers (5000 nodes, 17999 frame
// members with two stress points each, 17999 trusses, 2000 walls) with three
// analysis cases whose results are filled in (not solved): the first pick-up
// (case 1 converted from the result file and read into the result tables), a
// case first asked for afterwards (its conversion and read), a later case
// switch (one case read), the conversion of every case at once, and the
// stress files of the section design for every case. Then the same model
// with 50 cases, as a recent file opened with current results: the pick-up
// before the first picture, against the conversion of all 50 cases that it
// used to wait for. Best of several runs, wall clock; the limits are 0.3 s,
// 0.3 s, 150 ms and 0.3 s.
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
  const auto pickUp = [&] {
    analysis::ExternalComponentsCall();  // stale: the work files go
    analysis::CurrentAnalysisCase = 0;
    picked = analysis::ResultFilesPickUp(true) && picked;
  };
  const double first = Best(3, pickUp);
  std::printf("first pick-up (case 1 converted and read): %.3f s (limit 0.3 s)%s; %zu intermediate rows\n", first,
              picked ? "" : " NOT PICKED UP", analysis::IntermediateForces.size() - 1);
  double asked = 1e9;
  for (int k = 0; k < 3; ++k) {
    pickUp();
    asked = std::min(asked, Best(1, [] { analysis::ResultFilesRead(2); }));
  }
  std::printf("a case first asked for (its conversion and read): %.3f s (limit 0.3 s)\n", asked);
  int next = 1;
  const double change = Best(5, [&] {
    next = next % 3 + 1;
    analysis::ResultFilesRead(next);
  });
  std::printf("case switch (one case read): %.3f s (limit 0.150 s)\n", change);
  const double convert = Best(3, [&] {
    analysis::ExternalComponentsCall();
    analysis::ResultConverter().Convert(analysis::DataFolder, "tiers", analysis::DataFolder, 4, 3);
  });
  std::printf("conversion of every case at once: %.3f s\n", convert);
  const double stress = Best(3, [] { analysis::StressFilesMake(); });
  std::printf("stress files of 3 cases (case reloaded): %.3f s (limit 0.3 s)\n", stress);
  std::filesystem::remove_all(folder);

  // 50 cases: the recent file opened with current results.
  engine::AnalysisModel many;
  if (!bench::LargeTierModelBuild("pickup50", folder, path, many, 50)) return 1;
  const std::string three = folder + "/three.PLT";
  if (!engine::PlotFileWrite(three, engine::PlotDataMake(many, bench::FilledResults(many, 3), path), error) ||
      !bench::PlotFileCasesRepeat(three, folder + "/tiers.PLT", 50)) {
    std::printf("result file of 50 cases not written: %s\n", error.c_str());
    return 1;
  }
  std::filesystem::remove(three);
  model::DataFilePath = path;
  model::ModelExtentSet();
  model::UnitSystemSet();
  model::ModelModified = 0;
  const double open50 = Best(3, pickUp);
  std::printf("50 cases: pick-up before the first picture %.3f s (limit 0.3 s)%s", open50,
              picked ? "" : " NOT PICKED UP");
  analysis::ExternalComponentsCall();
  const auto t0 = Clock::now();
  analysis::ResultConverter().Convert(analysis::DataFolder, "tiers", analysis::DataFolder, 4, 50);
  std::printf("; the conversion of all 50 cases it no longer waits for %.3f s\n", Since(t0));
  std::filesystem::remove_all(folder);
  return 0;
}

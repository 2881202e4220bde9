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
// used to wait for. Each set runs in a fresh process: the headline is each
// step's first run there (what the user meets), the warm best beside it;
// wall clock; the limits are 0.3 s, 0.3 s, 150 ms and 0.3 s. Under each
// first run and the warm best, what bounds it besides the machine's load: its
// processor time, the bytes it read (from the disk itself and in all) and
// wrote and its page faults; and at
// the head of each process, the anchor and the load average, to read the
// wall times against.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFreshProcess.h"
#include "BenchMain.h"
#include "LargeTierResults.h"
#include "analysis/ExternalComponents.h"
#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "app/CompositionRoot.h"
#include "engine/PlotFile.h"
#include "engine/SolveRun.h"
#include "model/ModelLookups.h"
#include "model/DataFilePath.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

using zelk::bench::CostText;
using zelk::bench::Figures;
using zelk::bench::FirstAndWarm;

// The fixed work of BenchMain.h timed now (the best of three) and the load.
void AnchorPrint() {
  double best = 1e9;
  for (int k = 0; k < 3; ++k) best = std::min(best, zelk::bench::AnchorSeconds());
  std::printf("anchor %.1f ms, load average %.1f\n", 1000 * best, zelk::bench::LoadAverage());
}

// The cost of a first run, on a line of its own under its figure.
void CostPrint(const Figures& f) {
  std::printf("    first run: %s\n", CostText(f.firstCost).c_str());
  if (f.warmRun) std::printf("    warm run:  %s\n", CostText(f.warmCost).c_str());
}

constexpr const char* kFreshThree = "ZELK_BENCH_PICKUP_THREE";
constexpr const char* kFreshFifty = "ZELK_BENCH_PICKUP_FIFTY";

// The fresh process's model: the folder's data file read as File→Open reads
// it, with its results beside it.
bool ModelRead(const std::string& folder) {
  using namespace zelk;
  const std::string path = folder + "/tiers.dat";
  std::vector<std::string> messages;
  if (!engine::EngineDataFileRead(path, messages)) {
    std::printf("model not read: %s\n", messages.empty() ? "" : messages[0].c_str());
    return false;
  }
  model::DataFilePath = path;
  // Read as File→Open reads it: results are of the bytes the program holds.
  model::DataFileLastSeen = {path, platform::FileStampRead(path).value_or(platform::FileStamp{})};
  model::ModelExtentSet();
  model::UnitSystemSet();
  model::ModelModified = 0;
  return true;
}

bool picked = true;
void PickUp() {
  using namespace zelk;
  analysis::ExternalComponentsCall();  // stale: the work files go
  analysis::CurrentAnalysisCase = 0;
  picked = analysis::ResultFilesPickUp(true) && picked;
}

// Three cases, in a process of their own: every step's first run, then its
// warm best.
int ThreeCases(const std::string& folder) {
  using namespace zelk;
  AnchorPrint();
  if (!ModelRead(folder)) return 1;
  const model::ModelHeaderRecord& h = model::ModelHeader;
  std::printf("largest tiers: %d nodes, %d frame members, %d trusses, %d walls, %d cases\n", h.NodeCount,
              h.FrameMemberCount, h.TrussCount, h.WallCount, h.AnalysisCaseCount);
  const Figures first = FirstAndWarm(3, PickUp);
  std::printf("first pick-up (case 1 converted and read): %.3f s (limit 0.3 s)%s; warm %.3f s; %zu intermediate rows\n",
              first.first, picked ? "" : " NOT PICKED UP", first.warm, analysis::IntermediateForces.size() - 1);
  CostPrint(first);
  Figures asked;
  for (int k = 0; k < 3; ++k) {
    PickUp();
    const Figures one = FirstAndWarm(1, [] { analysis::ResultFilesRead(2); });
    if (k == 0)
      asked.first = one.first, asked.firstCost = one.firstCost;
    else
      asked.warm = std::min(asked.warm, one.first);
  }
  std::printf("a case first asked for (its conversion and read): %.3f s (limit 0.3 s); warm %.3f s\n", asked.first,
              asked.warm);
  CostPrint(asked);
  int next = 1;
  const Figures change = FirstAndWarm(5, [&] {
    next = next % 3 + 1;
    analysis::ResultFilesRead(next);
  });
  std::printf("case switch (one case read): %.3f s (limit 0.150 s); warm %.3f s\n", change.first, change.warm);
  CostPrint(change);
  const Figures convert = FirstAndWarm(3, [&] {
    analysis::ExternalComponentsCall();
    analysis::ResultConverter().Convert(analysis::DataFolder, "tiers", analysis::DataFolder, 4, 3);
  });
  std::printf("conversion of every case at once: %.3f s; warm %.3f s\n", convert.first, convert.warm);
  CostPrint(convert);
  const Figures stress = FirstAndWarm(3, [] { analysis::StressFilesMake(); });
  // The case switches above leave case 3 in the result tables: the first run
  // reads the current case (1) again, as after a user's look at case 3; the
  // runs after it find case 1 there.
  std::printf("stress files of 3 cases (the first run reads case 1 again): %.3f s (limit 0.3 s); warm %.3f s\n",
              stress.first, stress.warm);
  CostPrint(stress);
  return 0;
}

// Fifty cases, the recent file opened with current results, in a process
// of its own.
int FiftyCases(const std::string& folder) {
  using namespace zelk;
  AnchorPrint();
  if (!ModelRead(folder)) return 1;
  const Figures open50 = FirstAndWarm(3, PickUp);
  std::printf("50 cases: pick-up before the first picture %.3f s (limit 0.3 s)%s; warm %.3f s", open50.first,
              picked ? "" : " NOT PICKED UP", open50.warm);
  analysis::ExternalComponentsCall();
  const auto t0 = Clock::now();
  analysis::ResultConverter().Convert(analysis::DataFolder, "tiers", analysis::DataFolder, 4, 50);
  std::printf("; the conversion of all 50 cases it no longer waits for %.3f s\n", Since(t0));
  CostPrint(open50);
  return 0;
}

}  // namespace

int main() {
  using namespace zelk;
  app::CompositionRootInstall();
  if (const char* folder = std::getenv(kFreshThree)) return ThreeCases(folder);
  if (const char* folder = std::getenv(kFreshFifty)) return FiftyCases(folder);
  std::string folder, path;
  engine::AnalysisModel model;
  if (!bench::LargeTierModelBuild("pickup", folder, path, model)) return 1;
  std::string error;
  if (!engine::PlotFileWrite(folder + "/tiers.PLT",
                             engine::PlotDataMake(model, bench::FilledResults(model, 3), path), error)) {
    std::printf("result file not written: %s\n", error.c_str());
    return 1;
  }
  std::printf("each figure is the first run in a fresh process; the warm one, the best of the runs after it\n");
  std::string text = bench::FreshProcessOutput({{kFreshThree, folder}});
  std::printf("%s", text.empty() ? "the fresh process did not run\n" : text.c_str());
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
  text = bench::FreshProcessOutput({{kFreshFifty, folder}});
  std::printf("%s", text.empty() ? "the fresh process did not run\n" : text.c_str());
  std::filesystem::remove_all(folder);
  return 0;
}

// bench_result_list
//
// Result lists of a print file at the largest tiers (5000 nodes, 17999 frame
// members with stress points, 17999 trusses, 2000 walls, 3 analysis cases),
// written by the engine from filled-in results in both orders, against a
// floor: reading the file's lines through the channel layer. The section
// scan may take 1.5 times the floor, the screen's list of every section
// limited to 9000 chosen frame members 3 times (warm figures). Each is
// measured in a fresh process: the headline is its first run there (what
// the user meets), the warm best beside it; wall clock.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFreshProcess.h"
#include "LargeTierResults.h"
#include "ListChoicesLarge.h"
#include "app/CompositionRoot.h"
#include "engine/PrintFile.h"
#include "engine/SolveRun.h"
#include "model/ModelHeader.h"
#include "output/ResultList.h"
#include "platform/Files.h"
#include "platform/vb/Channels.h"

namespace {

using zelk::bench::Figures;
using zelk::bench::FirstAndWarm;

long LinesRead(const std::string& path) {
  const int ch = zelk::vb::FreeFile();
  zelk::vb::Open(path, zelk::vb::OpenMode::Input, ch);
  long lines = 0;
  while (!zelk::vb::Eof(ch)) {
    zelk::vb::LineInput(ch);
    ++lines;
  }
  zelk::vb::Close(ch);
  return lines;
}

constexpr const char* kFreshRead = "ZELK_BENCH_LIST_READ";
constexpr const char* kFreshList = "ZELK_BENCH_LIST_MAKE";

// The floor in a fresh process: the print file's first reading (it decodes
// the file) and the best of the readings after it. Prints the line count
// and both figures.
int FreshRead(const std::string& prn) {
  long lines = 0;
  const Figures read = FirstAndWarm(4, [&] { lines = LinesRead(prn); });
  std::printf("%ld %.6f %.6f\n", lines, read.first, read.warm);
  return 0;
}

// The scan and the lists in a fresh process, in the order the program
// makes them, each first and warm: the scan's first run decodes the file.
int FreshList(const std::string& prn) {
  using namespace zelk;
  const std::string folder = std::filesystem::path(prn).parent_path().string();
  std::vector<std::string> messages;
  if (!engine::EngineDataFileRead(folder + "/tiers.dat", messages)) return 1;
  const output::ListChoices choices = bench::EverySectionOfHalfTheMembers();
  long counted = 0;
  output::ListSectionFlags found{};
  const Figures scan = FirstAndWarm(3, [&] { output::ListItemScan(prn, counted, found); });
  // The screen's list: a work file, replaced but not forced to disk.
  output::ListMakeResult made = output::ListMakeResult::Made;
  std::uintmax_t listBytes = 0;
  const Figures make = FirstAndWarm(3, [&] {
    made = output::ListMake(prn, folder + "/list.txt", output::ListUnpagedLength + counted, choices,
                            platform::Durability::Scratch);
    listBytes = std::filesystem::file_size(folder + "/list.txt");
    // The screen removes its work file once shown.
    platform::FileDelete(folder + "/list.txt");
  });
  // The same list saved as the engineer's file, forced to disk: shown, not
  // limited, as the wait for the disk is the machine's, not the program's.
  const Figures kept = FirstAndWarm(3, [&] {
    output::ListMake(prn, folder + "/kept.txt", output::ListUnpagedLength + counted, choices);
  });
  std::printf("%ld %d %ju %.6f %.6f %.6f %.6f %.6f %.6f\n", counted, made == output::ListMakeResult::Made ? 1 : 0,
              listBytes, scan.first, scan.warm, make.first, make.warm, kept.first, kept.warm);
  return 0;
}

}  // namespace

int main() {
  using namespace zelk;
  app::CompositionRootInstall();
  if (const char* prn = std::getenv(kFreshRead)) return FreshRead(prn);
  if (const char* prn = std::getenv(kFreshList)) return FreshList(prn);
  std::string folder, path;
  engine::AnalysisModel model;
  if (!bench::LargeTierModelBuild("list", folder, path, model)) return 1;
  const engine::StaticResults results = bench::FilledResults(model, 3);
  const model::ModelHeaderRecord& h = model::ModelHeader;
  std::printf("largest tiers: %d nodes, %d frame members, %d trusses, %d walls, %d cases\n", h.NodeCount,
              h.FrameMemberCount, h.TrussCount, h.WallCount, h.AnalysisCaseCount);
  std::printf("each figure is the first run in a fresh process; the warm one, the best of the runs after it; "
              "the limits hold for the warm figures\n");
  bool ok = true;
  for (engine::PrintOrder order : {engine::PrintOrder::ByCase, engine::PrintOrder::ByElement}) {
    const char* name = order == engine::PrintOrder::ByCase ? "by case" : "by element";
    const std::string prn = folder + "/tiers.PRN";
    engine::PrintRun run;
    run.model = &model;
    run.results = &results;
    run.dataFileName = "tiers.dat";
    run.order = order;
    std::string error;
    if (!engine::PrintFileWrite(prn, run, error)) {
      std::printf("print file not written: %s\n", error.c_str());
      return 1;
    }
    long lines = 0, counted = 0;
    int madeWhole = 0;
    std::uintmax_t listBytes = 0;
    Figures floor, scan, make, kept;
    const std::string readText = bench::FreshProcessOutput({{kFreshRead, prn}});
    const std::string listText = bench::FreshProcessOutput({{kFreshList, prn}});
    if (std::sscanf(readText.c_str(), "%ld %lf %lf", &lines, &floor.first, &floor.warm) != 3 ||
        std::sscanf(listText.c_str(), "%ld %d %ju %lf %lf %lf %lf %lf %lf", &counted, &madeWhole, &listBytes,
                    &scan.first, &scan.warm, &make.first, &make.warm, &kept.first, &kept.warm) != 9) {
      std::printf("%s: the fresh processes did not run\n", name);
      ok = false;
      continue;
    }
    const bool pass = scan.warm <= 1.5 * floor.warm && make.warm <= 3 * floor.warm && madeWhole == 1 &&
                      counted == lines;
    ok = ok && pass;
    const double mb = 1.0 / (1 << 20);
    std::printf("%s: %ld lines (%.0f MB) read in %.3f s (warm %.3f s); scan %.3f s (warm %.3f s, %.2fx, limit "
                "1.5x); list of 9000 members (%.0f MB) %.3f s (warm %.3f s, %.2fx, limit 3x)%s; saved to a kept "
                "file %.3f s (warm %.3f s, %.2fx)\n",
                name, lines, static_cast<double>(std::filesystem::file_size(prn)) * mb, floor.first, floor.warm,
                scan.first, scan.warm, scan.warm / floor.warm, static_cast<double>(listBytes) * mb, make.first,
                make.warm, make.warm / floor.warm, pass ? "" : "  OVER THE LIMIT", kept.first, kept.warm,
                kept.warm / floor.warm);
  }
  std::filesystem::remove_all(folder);
  return ok ? 0 : 1;
}

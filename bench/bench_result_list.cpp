// bench_result_list
//
// Result lists of a print file at the largest tiers (5000 nodes, 17999 frame
// members with stress points, 17999 trusses, 2000 walls, 3 analysis cases),
// written by the engine from filled-in results in both orders, against a
// floor: reading the file's lines through the channel layer. The section
// scan may take 1.5 times the floor, the screen's list of every section
// limited to 9000 chosen frame members 3 times. Best of several runs, wall
// clock.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "LargeTierResults.h"
#include "app/CompositionRoot.h"
#include "engine/PrintFile.h"
#include "engine/SolveRun.h"
#include "model/ModelHeader.h"
#include "output/ResultList.h"
#include "platform/Files.h"
#include "platform/vb/Channels.h"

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

}  // namespace

int main() {
  using namespace zelk;
  app::CompositionRootInstall();
  std::string folder, path;
  engine::AnalysisModel model;
  if (!bench::LargeTierModelBuild("list", folder, path, model)) return 1;
  const engine::StaticResults results = bench::FilledResults(model, 3);
  const model::ModelHeaderRecord& h = model::ModelHeader;
  std::printf("largest tiers: %d nodes, %d frame members, %d trusses, %d walls, %d cases\n", h.NodeCount,
              h.FrameMemberCount, h.TrussCount, h.WallCount, h.AnalysisCaseCount);

  output::ListChoices choices;
  choices.sections.fill(true);
  choices.cases.assign(static_cast<std::size_t>(h.AnalysisCaseCount), true);
  choices.outMem = true;
  for (int32_t n = 1; n <= 18000 && choices.frames.numbers.size() < 9000; n += 2) {
    choices.frames.numbers.push_back(n);
    choices.frames.set.insert(n);
  }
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
    long lines = 0;
    // The first reading of a file just written decodes it; later ones find
    // its text already decoded.
    const double first = Best(1, [&] { lines = LinesRead(prn); });
    const double floor = Best(3, [&] { lines = LinesRead(prn); });
    long counted = 0;
    output::ListSectionFlags found{};
    const double scan = Best(3, [&] { output::ListItemScan(prn, counted, found); });
    // The screen's list: a work file, replaced but not forced to disk.
    output::ListMakeResult made = output::ListMakeResult::Made;
    std::uintmax_t listBytes = 0;
    const double make = Best(3, [&] {
      made = output::ListMake(prn, folder + "/list.txt", output::ListUnpagedLength + lines, choices,
                              platform::Durability::Scratch);
      listBytes = std::filesystem::file_size(folder + "/list.txt");
      // The screen removes its work file once shown.
      platform::FileDelete(folder + "/list.txt");
    });
    // The same list saved as the engineer's file, forced to disk: shown, not
    // limited, as the wait for the disk is the machine's, not the program's.
    const double kept = Best(3, [&] {
      output::ListMake(prn, folder + "/kept.txt", output::ListUnpagedLength + lines, choices);
    });
    const bool pass = scan <= 1.5 * floor && make <= 3 * floor && made == output::ListMakeResult::Made &&
                      counted == lines;
    ok = ok && pass;
    const double mb = 1.0 / (1 << 20);
    std::printf("%s: %ld lines (%.0f MB) read in %.3f s (first %.3f s); scan %.3f s (%.2fx, limit 1.5x); "
                "list of 9000 members (%.0f MB) %.3f s (%.2fx, limit 3x)%s; saved to a kept file %.3f s (%.2fx)\n",
                name, lines, static_cast<double>(std::filesystem::file_size(prn)) * mb, floor, first, scan,
                scan / floor, static_cast<double>(listBytes) * mb, make, make / floor, pass ? "" : "  OVER THE LIMIT",
                kept, kept / floor);
  }
  std::filesystem::remove_all(folder);
  return ok ? 0 : 1;
}

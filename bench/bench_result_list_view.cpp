// bench_result_list_view
//
// The largest result list on screen: the print file of the largest tiers with
// 50 analysis cases (by case, about 7.7 million lines and 640 MB), made once
// by the engine's print-file writer from filled-in results and kept in
// /tmp/zelk-bench-list-view (ZELK_BENCH_LIST_FOLDER to choose another folder).
//
// Each figure comes from a fresh process, as a user's first opening:
// - "全て出力": the dialog's section scan, then the viewer's first page
//   (the window) after its first counting step, every line counted, every
//   page read to the end as a scroll to the end reads them, and the memory
//   left once the viewer's lines are let go;
// - the list of every section and case limited to 9000 chosen frame members,
//   made and shown the same way (the model read first, as the program has
//   it).
// - the end of an analysis run: the cases it could not compute, read from
//   the print file's parameters section (before, the whole file was read and
//   decoded for it: about a minute and nearly 3 GB in the program).
// Limits: the window within 3 s of OK, the peak resident memory under
// 300 MB, and what is left after closing within 16 MB of what was there
// before opening.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchFreshProcess.h"
#include "LargeTierResults.h"
#include "ListChoicesLarge.h"
#include "app/CompositionRoot.h"
#include "engine/PrintFile.h"
#include "engine/SolveRun.h"
#include "engine/UncomputedCases.h"
#include "model/ModelHeader.h"
#include "output/ResultList.h"
#include "output/ResultListOut.h"
#include "platform/Files.h"
#include "platform/text/LineFile.h"

namespace {

using namespace zelk;
using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

constexpr const char* kChildPrint = "ZELK_BENCH_LIST_VIEW_PRN";
constexpr const char* kChildData = "ZELK_BENCH_LIST_VIEW_DAT";
constexpr const char* kChildCases = "ZELK_BENCH_LIST_VIEW_CASES";
constexpr int kCases = 50;
constexpr long kPage = 60;

// Resident and peak resident memory of this process, in MB.
double StatusMb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string name;
  while (in >> name) {
    if (name == key) {
      double kb = 0;
      in >> kb;
      return kb / 1024;
    }
    std::getline(in, name);
  }
  return -1;
}

struct Shown {
  double window = 0;   // from OK to the first page
  double counted = 0;  // from OK to every line counted
  double end = 0;      // from OK to the last page, every page read
  long lines = 0;
};

// The viewer's work on a list file: the first counting step and the first
// page (what the window shows), then the counting to the end and every page
// in turn down to the last.
Shown Show(const std::string& path, Clock::time_point ok) {
  Shown s;
  std::shared_ptr<text::LineSource> lines = text::LinesOfFile(path);
  if (!lines) return s;
  lines->Step(output::Frm3DOutCRT::kLoadStepBytes);
  std::size_t bytes = 0;
  for (long i = 0; i < kPage; ++i) bytes += lines->Line(i).size();
  s.window = Since(ok);
  while (!lines->Step(output::Frm3DOutCRT::kLoadStepBytes)) {
  }
  s.counted = Since(ok);
  s.lines = lines->Count();
  for (long top = 0; top < s.lines; top += kPage)
    for (long i = top; i < std::min(s.lines, top + kPage); ++i) bytes += lines->Line(i).size();
  s.end = Since(ok);
  if (bytes == 0) s.lines = -1;
  return s;
}

// What the program reads of the print file when a run ends.
int CasesChild(const char* prn) {
  const double before = StatusMb("VmRSS:");
  const auto t0 = Clock::now();
  const std::vector<engine::UncomputedCase> cases = engine::UncomputedCasesRead(prn);
  const double read = Since(t0);
  std::printf("%.3f %zu %.1f %.1f %.1f\n", read, cases.size(), before, StatusMb("VmHWM:"), StatusMb("VmRSS:"));
  return 0;
}

int Child(const char* prn, const char* dat) {
  app::CompositionRootInstall();
  if (dat == nullptr) {
    // 全て出力: the dialog scans the print file when it opens.
    const auto t0 = Clock::now();
    long lineCount = 0;
    output::ListSectionFlags found{};
    output::ListItemScan(prn, lineCount, found);
    const double scan = Since(t0);
    const double before = StatusMb("VmRSS:");
    const Shown s = Show(prn, Clock::now());
    const double peak = StatusMb("VmHWM:");
    const double after = StatusMb("VmRSS:");
    std::printf("%.3f %.3f %.3f %.3f %ld %ld %.1f %.1f %.1f\n", scan, s.window, s.counted, s.end, s.lines, lineCount,
                before, peak, after);
    return 0;
  }
  std::vector<std::string> messages;
  engine::AnalysisModel model;
  if (!engine::EngineDataFileRead(dat, messages) || !engine::AnalysisModelBuild(model, messages)) return 1;
  long lineCount = 0;
  output::ListSectionFlags found{};
  output::ListItemScan(prn, lineCount, found);
  const output::ListChoices choices = bench::EverySectionOfHalfTheMembers();
  const double before = StatusMb("VmRSS:");
  const std::string list = std::filesystem::path(prn).parent_path() / "OutCrt.txt";
  const auto ok = Clock::now();
  const output::ListMakeResult made =
      output::ListMake(prn, list, output::ListUnpagedLength + lineCount, choices, platform::Durability::Scratch);
  const double make = Since(ok);
  Shown s = Show(list, ok);
  platform::FileDelete(list);
  if (made != output::ListMakeResult::Made) s.lines = -1;
  const double peak = StatusMb("VmHWM:");
  const double after = StatusMb("VmRSS:");
  std::printf("%.3f %.3f %.3f %.3f %ld %ld %.1f %.1f %.1f\n", make, s.window, s.counted, s.end, s.lines, lineCount,
              before, peak, after);
  return 0;
}

// The 50-case print file and its data file, made when missing.
bool FilesMake(const std::string& folder, std::string& prn, std::string& dat) {
  prn = folder + "/tiers50.PRN";
  dat = folder + "/tiers.dat";
  if (std::filesystem::exists(prn) && std::filesystem::exists(dat)) return true;
  std::string madeFolder, path;
  engine::AnalysisModel model;
  if (!bench::LargeTierModelBuild("list-view", madeFolder, path, model, kCases)) return false;
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(path, dat, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove_all(madeFolder);
  engine::StaticResults results = bench::FilledResults(model, kCases);
  engine::PrintRun run;
  run.model = &model;
  run.results = &results;
  run.dataFileName = "tiers.dat";
  run.order = engine::PrintOrder::ByCase;
  std::string error;
  if (!engine::PrintFileWrite(prn, run, error)) {
    std::printf("print file not written: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main() {
  if (const char* prn = std::getenv(kChildPrint))
    return std::getenv(kChildCases) != nullptr ? CasesChild(prn) : Child(prn, std::getenv(kChildData));
  app::CompositionRootInstall();
  const char* chosen = std::getenv("ZELK_BENCH_LIST_FOLDER");
  const std::string folder = chosen != nullptr ? chosen : "/tmp/zelk-bench-list-view";
  std::string prn, dat;
  if (!FilesMake(folder, prn, dat)) return 1;
  std::printf("print file: %s, %.0f MB, %d cases by case\n", prn.c_str(),
              static_cast<double>(std::filesystem::file_size(prn)) / (1 << 20), kCases);
  bool ok = true;
  struct Run {
    const char* name;
    std::vector<std::pair<const char*, std::string>> environment;
    const char* first;  // what the first figure is
  };
  const Run runs[] = {{"全て出力", {{kChildPrint, prn}}, "scan"},
                      {"9000 members, every section and case", {{kChildPrint, prn}, {kChildData, dat}}, "made"}};
  for (const Run& run : runs) {
    // The first run in a fresh process is the headline; two more show the spread.
    for (int k = 1; k <= 3; ++k) {
      const std::string out = bench::FreshProcessOutput(run.environment);
      double first = 0, window = 0, counted = 0, end = 0, before = 0, peak = 0, after = 0;
      long lines = 0, scanned = 0;
      if (std::sscanf(out.c_str(), "%lf %lf %lf %lf %ld %ld %lf %lf %lf", &first, &window, &counted, &end, &lines,
                      &scanned, &before, &peak, &after) != 9 ||
          lines <= 0) {
        std::printf("%s: the fresh process did not show the list\n", run.name);
        ok = false;
        break;
      }
      const bool pass = window <= 3.0 && peak < 300.0 && after <= before + 16.0;
      ok = ok && pass;
      std::printf("%s, %s: %s %.2f s; window %.2f s after OK; %ld lines counted %.2f s; last page %.2f s; "
                  "resident %.0f MB before, peak %.0f MB, %.0f MB after closing%s\n",
                  run.name, k == 1 ? "first open (headline)" : "again", run.first, first, window, lines, counted, end,
                  before, peak, after, pass ? "" : "  OVER THE LIMIT");
    }
  }
  {
    const std::string out = bench::FreshProcessOutput({{kChildPrint, prn}, {kChildCases, "1"}});
    double read = 0, before = 0, peak = 0, after = 0;
    std::size_t cases = 0;
    if (std::sscanf(out.c_str(), "%lf %zu %lf %lf %lf", &read, &cases, &before, &peak, &after) != 5) {
      std::printf("end of a run: the fresh process did not read the print file\n");
      ok = false;
    } else {
      const bool pass = read <= 1.0 && peak < 300.0;
      ok = ok && pass;
      std::printf("end of a run: %zu uncomputed cases read in %.2f s; resident %.0f MB before, peak %.0f MB%s\n",
                  cases, read, before, peak, pass ? "" : "  OVER THE LIMIT");
    }
  }
  return ok ? 0 : 1;
}

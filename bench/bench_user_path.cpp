// The path a user takes with the largest-tier file in the real main window
// (Qt host, offscreen): File→Open with the file chosen (the file checked,
// copied, read, fitted and drawn) until the canvas widget has painted the
// picture, in a program already running (warm) and in a fresh process from
// its start (cold: loading the libraries, the window's set-up and the first
// read); and one step of the horizontal scroll bar until the turned picture
// is painted. The reader and redraw benchmarks measure parts of these paths;
// these measure what the user waits for.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CompositionRoot.h"
#include "BenchFreshProcess.h"
#include "LargeTierFile.h"
#include "app/Form1.h"
#include "app/FrmOpening.h"
#include "model/DataFilePath.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "qt/QtHost.h"

namespace {

using namespace zelk;

struct Program {
  std::string folder;
  std::string data;
  qt::QtHost* host = nullptr;
  QWidget* canvas = nullptr;
  QScrollBar* bar = nullptr;
  bool ownFolder = false;
};

// A program folder of its own with the largest-tier file in it.
std::string FolderWithTheFile() {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("zelk3d_bench_user_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/zelkwin.ini", std::ios::binary) << "[Data File]\r\n3DDataFileName=\r\n";
  std::ofstream(folder + "/largest.dat", std::ios::binary) << bench::LargeFile();
  return folder;
}

bool started = false;

// The program started once on a program folder (made when not given), with
// the file dialog answering the largest-tier file and every message box OK.
Program& Started(const std::string& given = {}) {
  static Program p = [&given] {
    Program q;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_user_path";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    q.ownFolder = given.empty();
    q.folder = q.ownFolder ? FolderWithTheFile() : given;
    q.data = q.folder + "/largest.dat";
    platform::SetProgramFolder(q.folder + "/");
    q.host = new qt::QtHost();
    const std::string path = q.data;
    platform::SetFileDialogHook([path](const platform::FileDialogRequest&) { return std::optional<std::string>(path); });
    platform::SetMsgBoxHook([](const std::string&, int, const std::string&) { return platform::vbOK; });
    app::frmOpening().Show();
    while (!app::Form1Loaded() || app::frmOpeningLoaded()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    q.canvas = q.host->WidgetOf(app::Form1().pct1);
    q.bar = qobject_cast<QScrollBar*>(q.host->WidgetOf(app::Form1().hsb1));
    started = true;
    return q;
  }();
  return p;
}

// The windows closed and the host and Qt ended before the program's statics
// (the forms among them) go: a form outliving Qt would touch it after its end.
void Ended() {
  if (!started) return;
  Program& p = Started();
  delete p.host;
  p.host = nullptr;
  delete QCoreApplication::instance();
  if (p.ownFolder) std::filesystem::remove_all(p.folder);
  started = false;
}

void OpenTheFile(Program& p) {
  app::Form1().mnuFileItem[2].UserClick();
  p.canvas->repaint();
}

void BM_OpenToFirstPicture(benchmark::State& state) {
  Program& p = Started();
  for (auto _ : zelk::bench::FirstRun(state)) OpenTheFile(p);
  if (model::DataFilePath != p.data || model::ModelHeader.FrameMemberCount != bench::kMembers)
    state.SkipWithError("the file was not opened");
}
BENCHMARK(BM_OpenToFirstPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

using Clock = std::chrono::steady_clock;
constexpr const char* kColdFolder = "ZELK_BENCH_COLD_FOLDER";
constexpr const char* kColdStart = "ZELK_BENCH_COLD_START";

// The same in a fresh process: from the start of the program (before the
// loader maps its libraries) until the opened file's picture is painted. The
// process is this program again, run with the folder and the moment of its
// start in its environment; it prints the seconds it took, then those from
// its start until the main window stood (the splash window's timer included)
// and those of the first open itself (File→Open until the picture), with
// the processor time and page faults of that open, which the counters give
// (means of the iterations, in milliseconds; medians where named). The
// processor time shows what the open costs whatever the machine's load; the
// wall time above it is what the user waits for. Argument 0
// starts the process as a user does; 1 with the C library's large-page
// setting set by hand in its environment, the figure the program's own
// large pages are to match, taken in the same run. Beside them the anchor.
void BM_ColdOpenToFirstPicture(benchmark::State& state) {
  const std::string folder = FolderWithTheFile();
  double windowSeconds = 0, openSeconds = 0, openFaults = 0, anchorSeconds = 0;
  std::vector<double> opens, openCpus;
  for (auto _ : state) {
    anchorSeconds += bench::AnchorSeconds();
    const auto t0 = Clock::now();
    std::vector<std::pair<const char*, std::string>> environment{
        {kColdFolder, folder}, {kColdStart, std::to_string(t0.time_since_epoch().count())}};
    if (state.range(0) == 1) environment.emplace_back("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1");
    const std::string text = bench::FreshProcessOutput(environment);
    double seconds = 0, window = 0, open = 0, openCpu = 0;
    long faults = 0;
    if (std::sscanf(text.c_str(), "%lf %lf %lf %ld %lf", &seconds, &window, &open, &faults, &openCpu) != 5 ||
        seconds <= 0) {
      state.SkipWithError("the fresh program did not paint the picture");
      break;
    }
    state.SetIterationTime(seconds);
    windowSeconds += window;
    openSeconds += open;
    opens.push_back(open);
    openCpus.push_back(openCpu);
    openFaults += static_cast<double>(faults);
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["start_to_window_ms"] = 1000 * windowSeconds / n;
  state.counters["first_open_ms"] = 1000 * openSeconds / n;
  if (!opens.empty()) {
    std::sort(opens.begin(), opens.end());
    state.counters["first_open_median_ms"] = 1000 * opens[opens.size() / 2];
    std::sort(openCpus.begin(), openCpus.end());
    state.counters["first_open_cpu_median_ms"] = 1000 * openCpus[openCpus.size() / 2];
  }
  state.counters["anchor_ms"] = 1000 * anchorSeconds / n;
  // Page faults of the first open: what large pages save, whatever the load.
  state.counters["first_open_faults"] = openFaults / n;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ColdOpenToFirstPicture)
    ->ArgName("hand_set_large_pages")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// The fresh process of the cold open: start, open, paint, print the time.
int ColdOpen(const char* folder, const char* start) {
  const Clock::time_point t0{Clock::duration{std::stoll(start)}};
  Program& p = Started(folder);
  const auto window = Clock::now();
  const bench::Cost before = bench::CostNow();
  OpenTheFile(p);
  const auto end = Clock::now();
  const bench::Cost cost = bench::CostNow() - before;
  const double seconds = std::chrono::duration<double>(end - t0).count();
  const bool opened = model::DataFilePath == p.data && model::ModelHeader.FrameMemberCount == bench::kMembers;
  std::printf("%.6f %.6f %.6f %ld %.6f\n", opened ? seconds : -1.0, std::chrono::duration<double>(window - t0).count(),
              std::chrono::duration<double>(end - window).count(), cost.faults, cost.cpu);
  std::fflush(stdout);
  Ended();
  return 0;
}

void BM_ScrollStepToPicture(benchmark::State& state) {
  Program& p = Started();
  if (model::DataFilePath != p.data) OpenTheFile(p);
  int step = 1;
  for (auto _ : zelk::bench::FirstRun(state)) {
    p.bar->setValue(p.bar->value() + step);
    p.canvas->repaint();
    step = -step;
  }
}
BENCHMARK(BM_ScrollStepToPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // `--write FILE` writes the largest-tier file (to open it in the program by hand).
  if (argc > 2 && std::string(argv[1]) == "--write") {
    std::ofstream(argv[2], std::ios::binary) << zelk::bench::LargeFile();
    return 0;
  }
  zelk::app::CompositionRootInstall();
  const char* coldFolder = std::getenv(kColdFolder);
  const char* coldStart = std::getenv(kColdStart);
  if (coldFolder != nullptr && coldStart != nullptr) return ColdOpen(coldFolder, coldStart);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zelk::bench::FirstRunReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  zelk::bench::FirstRunsPrint();
  benchmark::Shutdown();
  Ended();
  return 0;
}

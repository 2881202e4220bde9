// The bending-moment diagram as a user meets it in the real main window (Qt
// host): the largest-tier file with two stress points on every frame member
// and its current results beside it, opened with File→Open; then the switch
// to the results (応力表示へ), the click on the M box (the first diagram of
// the process) and steps of the horizontal scroll bar with the diagram
// shown, each timed from the input until the canvas has painted the picture
// and, on an X display, until the display server has taken it.
//
// Each iteration is a fresh process, so every first diagram is a cold one.
// Beside the wall times: the processor time of all the process's threads for
// each step (what a loaded machine has to find for it), the time they spent
// ready but waiting for a processor (what the machine's load added), the
// anchor (a fixed piece of processor-only work timed in the same process just
// before each step) and the load average when the processes ran: a figure
// taken on a busy machine is read against them.
//
// Runs offscreen by default; with QT_QPA_PLATFORM=xcb and a DISPLAY (Xvfb)
// it runs on that display.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#if ZELK_BENCH_XCB
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchFreshProcess.h"
#include "LargeTierResults.h"
#include "analysis/ResultTables.h"
#include "app/CompositionRoot.h"
#include "app/Form1.h"
#include "app/FrmOpening.h"
#include "engine/PlotFile.h"
#include "model/DataFilePath.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "qt/QtHost.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace {

using namespace zelk;
using Clock = std::chrono::steady_clock;

constexpr const char* kFolder = "ZELK_BENCH_DIAGRAM_FOLDER";
constexpr const char* kMaximized = "ZELK_BENCH_DIAGRAM_MAXIMIZED";
constexpr int kScrollSteps = 40;

double ProcessCpu() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// On an X display: waits until the server has handled every request sent so
// far, the painted picture among them. Offscreen the painted picture is the
// one shown.
void DisplayTaken() {
#if ZELK_BENCH_XCB
  if (QGuiApplication::platformName() != "xcb") return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* c = x11->connection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
#endif
}

// The folder with the file, its result file and print file, and the settings.
std::string FolderWithResults() {
  std::string folder, path;
  engine::AnalysisModel built;
  if (!bench::LargeTierModelBuild("user-diagrams", folder, path, built)) return {};
  std::string error;
  if (!engine::PlotFileWrite(folder + "/tiers.PLT", engine::PlotDataMake(built, bench::FilledResults(built, 3), path),
                             error)) {
    std::fprintf(stderr, "result file not written: %s\n", error.c_str());
    return {};
  }
  std::ofstream(folder + "/tiers.PRN", std::ios::binary) << "\r\n";
  std::ofstream(folder + "/zelkwin.ini", std::ios::binary) << "[Data File]\r\n3DDataFileName=\r\n";
  return folder;
}

struct Step {
  double wall = 0, cpu = 0, anchor = 0, wait = 0;
};

// The fresh process: the program started on the folder, the file opened, then
// the switch to the results (応力表示へ), the M box clicked and the scroll bar
// stepped, each step printed as "wall cpu anchor" in seconds, in that order.
int FreshRun(const std::string& folder) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "bench_user_diagrams";
  static char* argv[] = {name, nullptr};
  auto* application = new QApplication(argc, argv);
  platform::SetProgramFolder(folder + "/");
  auto* host = new qt::QtHost();
  const std::string data = folder + "/tiers.dat";
  platform::SetFileDialogHook([data](const platform::FileDialogRequest&) { return std::optional<std::string>(data); });
  platform::SetMsgBoxHook([](const std::string& text, int, const std::string&) {
    std::fprintf(stderr, "message: %s\n", text.c_str());
    return platform::vbOK;
  });
  app::frmOpening().Show();
  while (!app::Form1Loaded() || app::frmOpeningLoaded()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::processEvents();
  QWidget* canvas = host->WidgetOf(app::Form1().pct1);
  auto* bar = qobject_cast<QScrollBar*>(host->WidgetOf(app::Form1().hsb1));
  if (std::getenv(kMaximized) != nullptr) {
    // Maximized as a window manager does it (a bare display server has none).
    canvas->window()->showMaximized();
    canvas->window()->setGeometry(canvas->window()->screen()->availableGeometry());
    for (int k = 0; k < 50; ++k) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  app::Form1().mnuFileItem[2].UserClick();
  canvas->repaint();
  DisplayTaken();
  QCoreApplication::processEvents();
  if (model::DataFilePath != data) {
    std::fprintf(stderr, "the file was not opened\n");
    return 1;
  }

  std::vector<Step> steps;
  const auto timed = [&](auto input) {
    Step s;
    s.anchor = bench::AnchorSeconds();
    const double c0 = ProcessCpu(), w0 = bench::ProcessWaitSeconds();
    const auto t0 = Clock::now();
    input();
    canvas->repaint();
    DisplayTaken();
    s.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    s.cpu = ProcessCpu() - c0;
    s.wait = bench::ProcessWaitSeconds() - w0;
    steps.push_back(s);
    // What the input left for later (none is needed for the picture).
    QCoreApplication::processEvents();
  };
  timed([] { app::Form1().Command11.UserClick(); });
  timed([] { app::Form1().chkM.UserClick(); });
  if (view::ViewMode != view::ViewModeResults || view::DiagramFlags[1] != 1 ||
      analysis::IntermediateForces.size() < 2) {
    std::fprintf(stderr, "the bending diagram of the results in pieces is not shown\n");
    return 1;
  }
  if (const char* pictures = std::getenv("ZELK_BENCH_PICTURES"); pictures != nullptr && *pictures != '\0')
    canvas->grab().save(QString::fromStdString(std::string(pictures) + "/user-first-moment" +
                                               (std::getenv(kMaximized) != nullptr ? "-maximized" : "") + ".png"),
                        "PNG");
  int step = 1;
  for (int k = 0; k < kScrollSteps; ++k) {
    timed([bar, step] { bar->setValue(bar->value() + step); });
    step = -step;
  }
  for (const Step& s : steps) std::printf("%.6f %.6f %.6f %.6f\n", s.wall, s.cpu, s.anchor, s.wait);
  std::fflush(stdout);
  delete host;
  delete application;
  return 0;
}

double Rank(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(share * static_cast<double>(v.size())))];
}
double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// Each iteration a fresh process: its first diagram and its scroll steps.
// Counters (milliseconds): the first diagrams' median, 90th percentile and
// slowest with their mean processor time; the same for the scroll steps of
// all the processes; the anchor's mean; and the load average at the start
// and the end.
void BM_FirstMomentDiagramAndScrollSteps(benchmark::State& state) {
  const std::string folder = FolderWithResults();
  if (folder.empty()) {
    state.SkipWithError("the file with results was not made");
    return;
  }
  const double loadBefore = bench::LoadAverage();
  std::vector<double> switches, switchCpu, switchWait, first, firstCpu, firstWait, scroll, scrollCpu, scrollWait,
      anchors;
  for (auto _ : state) {
    std::vector<std::pair<const char*, std::string>> environment{{kFolder, folder}};
    if (state.range(0) == 1) environment.emplace_back(kMaximized, "1");
    const std::string text = bench::FreshProcessOutput(environment);
    std::istringstream in(text);
    Step s;
    std::vector<Step> steps;
    while (in >> s.wall >> s.cpu >> s.anchor >> s.wait) steps.push_back(s);
    if (steps.size() != 2 + kScrollSteps) {
      state.SkipWithError("the fresh program did not paint the diagram");
      break;
    }
    state.SetIterationTime(steps[1].wall);
    switches.push_back(steps[0].wall);
    switchCpu.push_back(steps[0].cpu);
    switchWait.push_back(steps[0].wait);
    for (std::size_t k = 1; k < steps.size(); ++k) {
      (k == 1 ? first : scroll).push_back(steps[k].wall);
      (k == 1 ? firstCpu : scrollCpu).push_back(steps[k].cpu);
      (k == 1 ? firstWait : scrollWait).push_back(steps[k].wait);
    }
    for (const Step& one : steps) anchors.push_back(one.anchor);
  }
  const std::pair<const char*, const std::vector<double>*> sets[] = {
      {"switch", &switches}, {"first", &first}, {"scroll", &scroll}};
  for (const auto& [name, v] : sets) {
    state.counters[std::string(name) + "_median_ms"] = 1000 * Rank(*v, 0.5);
    state.counters[std::string(name) + "_p90_ms"] = 1000 * Rank(*v, 0.9);
    state.counters[std::string(name) + "_max_ms"] = 1000 * Rank(*v, 1.0);
  }
  state.counters["switch_cpu_ms"] = 1000 * Mean(switchCpu);
  state.counters["first_cpu_ms"] = 1000 * Mean(firstCpu);
  state.counters["scroll_cpu_ms"] = 1000 * Mean(scrollCpu);
  state.counters["switch_wait_ms"] = 1000 * Mean(switchWait);
  state.counters["first_wait_ms"] = 1000 * Mean(firstWait);
  state.counters["scroll_wait_ms"] = 1000 * Mean(scrollWait);
  state.counters["anchor_ms"] = 1000 * Mean(anchors);
  state.counters["load_before"] = loadBefore;
  state.counters["load_after"] = bench::LoadAverage();
  const char* platformName = std::getenv("QT_QPA_PLATFORM");
  std::printf("%s%s: switch to the results median %.1f / p90 %.1f ms (cpu %.1f, waiting %.1f ms); first M diagram "
              "median %.1f / p90 %.1f ms (cpu %.1f, waiting %.1f ms); scroll step median %.1f / p90 %.1f ms (cpu %.1f, "
              "waiting %.1f ms); anchor %.1f ms; load %.1f .. %.1f; %zu processes, %zu steps\n",
              platformName != nullptr ? platformName : "offscreen", state.range(0) == 1 ? ", maximized" : "",
              1000 * Rank(switches, 0.5), 1000 * Rank(switches, 0.9), 1000 * Mean(switchCpu), 1000 * Mean(switchWait),
              1000 * Rank(first, 0.5), 1000 * Rank(first, 0.9), 1000 * Mean(firstCpu), 1000 * Mean(firstWait),
              1000 * Rank(scroll, 0.5), 1000 * Rank(scroll, 0.9), 1000 * Mean(scrollCpu), 1000 * Mean(scrollWait),
              1000 * Mean(anchors), loadBefore, bench::LoadAverage(), first.size(), scroll.size());
  std::filesystem::remove_all(folder);
}
// Argument 1: the main window maximized first, as most users keep it (on a
// display only: offscreen the screen is small).
BENCHMARK(BM_FirstMomentDiagramAndScrollSteps)
    ->ArgName("maximized")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  zelk::app::CompositionRootInstall();
  if (const char* folder = std::getenv(kFolder)) return FreshRun(folder);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

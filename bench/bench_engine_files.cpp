// The analysis program's result files on a model at the largest tiers (5000
// nodes, 17999 frame members with two stress points each, 17999 trusses,
// 2000 walls) with 50 analysis cases, one per load definition.
//
// BM_SolveProcess runs the analysis program as the analysis run starts it (a
// fresh process on the saved data file): read, analyse, write the print,
// stiffness and result files. Counters: peak_MB (the process's maximum
// resident size), user_s and sys_s (its processor time in user and system
// mode, all threads), prn_MB and plt_MB (the sizes of the files written), and
// the floor it is read against, taken in the same run right after it:
// bare_s, CHOLMOD's own analyse, factorize and one solve per case of the
// same stiffness matrix, and whole_per_bare, the whole run's wall time over
// that (the machine is shared: only the ratio compares across loads). The
// other floor is the disk's: disk_s, the files' own bytes written again as
// the program writes them (both at once, past the cache, synced and
// renamed), with nothing formatted; whole_per_disk, the run over that.
//
// BM_PrintFileWrite and BM_PlotFileWrite write the two files in this process
// from results filled in (not solved); BM_IconvPrintText, the anchor, converts
// the print file's UTF-8 text to CP932 with iconv alone. Their peak_MB
// counters are the peak resident size (VmHWM) of a fresh process that builds
// the model and results and then writes the file once (write_MB: how much of
// it the writing added).
//
// `--deck PATH` writes the data file alone (to compare the files two builds
// of the analysis program write). One BLAS thread, as the analysis program
// is started. On a shared machine
// run with --benchmark_repetitions=5 and read the medians.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>

#include <Eigen/CholmodSupport>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "BenchFrame.h"
#include "IconvAnchor.h"
#include "app/CompositionRoot.h"
#include "LargeTierResults.h"
#include "engine/PlotFile.h"
#include "engine/PrintFile.h"
#include "engine/SolveRun.h"
#include "engine/StaticAnalysis.h"
#include "platform/Files.h"

extern char** environ;

namespace {

using namespace zelk;
namespace fs = std::filesystem;

constexpr int kCases = 50;

// The largest-tier file with stress points and one case per load definition.
std::string FiftyCaseFile() {
  std::string deck = bench::LargeTierResultsFile();
  std::string t = "CALCULATION-CASE\r\n";
  for (int c = 1; c <= kCases; ++c)
    t += bench::Number(c, 2) + ",\"C" + std::to_string(c) + "\",0," + bench::Number(c, 2) +
         ",1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\r\n";
  t += "STOP\r\n";
  deck.replace(deck.find("CALCULATION-CASE\r\n"), std::string::npos, text::Utf8ToCp932(t));
  return deck;
}

struct Fixture {
  std::string folder;
  std::string path;
  engine::AnalysisModel model;
  engine::StaticResults results;
  bool ok = false;
};

// The model read and built in this process, with results of every case.
bool sharedBuilt = false;
Fixture& Shared() {
  static Fixture f = [] {
    sharedBuilt = true;
    Fixture x;
    x.folder = (fs::temp_directory_path() / ("zelk-bench-files-" + std::to_string(::getpid()))).string();
    fs::create_directories(x.folder);
    x.path = x.folder + "/tiers.dat";
    platform::WriteFileAtomic(x.path, FiftyCaseFile());
    std::vector<std::string> messages;
    x.ok = engine::EngineDataFileRead(x.path, messages) && engine::AnalysisModelBuild(x.model, messages);
    if (x.ok) x.results = bench::FilledResults(x.model, kCases);
    return x;
  }();
  return f;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double MaxRssMb(const rusage& u) { return static_cast<double>(u.ru_maxrss) / 1024.0; }

double FileMb(const std::string& path) {
  std::error_code ec;
  const auto n = fs::file_size(path, ec);
  return ec ? 0.0 : static_cast<double>(n) / 1e6;
}

// The analysis program beside this benchmark in the build tree.
std::string SolverPath() {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "src" / "zelk3d-solve").string();
}

// CHOLMOD alone on the stiffness matrix of the data file at `path`: analyse,
// factorize and one solve per case, in seconds (the median of three runs) (0 when the model is not
// built). What the analysis program cannot do with less.
double BareFactorSolveSeconds(const std::string& path) {
  std::vector<std::string> messages;
  engine::AnalysisModel model;
  if (!engine::EngineDataFileRead(path, messages) || !engine::AnalysisModelBuild(model, messages)) return 0;
  engine::SparseMatrix K;
  engine::LinearStiffnessAssemble(model, K);
  // The median of three: the figure is short, and the machine shared.
  std::vector<double> seconds;
  for (int run = 0; run < 3; ++run) {
    Eigen::VectorXd b = Eigen::VectorXd::Ones(K.rows());
    Eigen::CholmodSupernodalLLT<engine::SparseMatrix, Eigen::Upper> llt;
    const auto t0 = std::chrono::steady_clock::now();
    llt.analyzePattern(K);
    llt.factorize(K);
    for (std::size_t k = 0; k < model.cases.size(); ++k) b = llt.solve(b);
    benchmark::DoNotOptimize(b.data());
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[1];
}

// The print and result files the run wrote, written again beside them as the
// analysis program writes them: each by its own thread through a durable
// writer past the system's cache, synced and renamed. Seconds (0 when either
// file is missing). What the run's writing cannot take less than on this disk.
double DiskFloorSeconds(const std::string& path) {
  std::vector<std::string> bytes;
  for (const char* ext : {"PRN", "PLT"}) {
    std::ifstream in(engine::ResultFileName(path, ext), std::ios::binary);
    std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (b.empty()) return 0;
    bytes.push_back(std::move(b));
  }
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<std::thread> writers;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    writers.emplace_back([&, i] {
      platform::AtomicFileWriter file(path + ".floor" + std::to_string(i));
      file.BypassCache();
      for (std::size_t at = 0; at < bytes[i].size(); at += std::size_t{8} << 20)
        file.Write(std::string_view(bytes[i]).substr(at, std::size_t{8} << 20));
      file.Commit();
    });
  for (auto& w : writers) w.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SolveProcess(benchmark::State& state) {
  const std::string folder = (fs::temp_directory_path() / ("zelk-bench-solve-" + std::to_string(::getpid()))).string();
  fs::create_directories(folder);
  const std::string path = folder + "/tiers.dat";
  platform::WriteFileAtomic(path, FiftyCaseFile());
  const std::string solver = SolverPath();
  // Started as the analysis run starts it: with its memory and thread settings.
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
  std::string setting = engine::SolverMemorySetting;
  if (std::getenv("GLIBC_TUNABLES") == nullptr) env.push_back(setting.data());
  std::string threads = engine::SolverThreadSetting;
  if (std::getenv("OPENBLAS_NUM_THREADS") == nullptr) env.push_back(threads.data());
  env.push_back(nullptr);
  double peak = 0, whole = 0, user = 0, system = 0;
  for (auto _ : zelk::bench::FirstRun(state)) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<char*> argv = {const_cast<char*>(solver.c_str()), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, solver.c_str(), nullptr, nullptr, argv.data(), env.data()) != 0) {
      state.SkipWithError("the analysis program did not start");
      break;
    }
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != engine::SolveWritten) {
      state.SkipWithError("the analysis program failed");
      break;
    }
    whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    peak = std::max(peak, MaxRssMb(u));
    user = Seconds(u.ru_utime);
    system = Seconds(u.ru_stime);
  }
  const double disk = DiskFloorSeconds(path);
  state.counters["disk_s"] = disk;
  state.counters["whole_per_disk"] = disk > 0 ? whole / disk : 0;
  const double bare = BareFactorSolveSeconds(path);
  state.counters["bare_s"] = bare;
  state.counters["whole_per_bare"] = bare > 0 ? whole / bare : 0;
  state.counters["peak_MB"] = peak;
  state.counters["user_s"] = user;
  state.counters["sys_s"] = system;
  state.counters["prn_MB"] = FileMb(engine::ResultFileName(path, "PRN"));
  state.counters["plt_MB"] = FileMb(engine::ResultFileName(path, "PLT"));
  fs::remove_all(folder);
}

// The peak resident size of this process's memory (VmHWM), in MB. Not
// getrusage: a process started by another counts that one's size as well.
double HighWaterMb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, f) != nullptr)
    if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
  std::fclose(f);
  return kb / 1024.0;
}

// Peak resident size of a fresh process (this program again) that builds
// the fixture and writes one file ("prn" or "plt") once: the whole peak, and
// what the writing added to it.
void ChildPeak(benchmark::State& state, const char* file) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<char*> argv = {self.data(), const_cast<char*>("--write-once"), const_cast<char*>(file), nullptr};
  pid_t pid = 0;
  const int started = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  if (started != 0) return;
  int status = 0;
  waitpid(pid, &status, 0);
  double before = 0, after = 0;
  if (std::sscanf(out.c_str(), "%lf %lf", &before, &after) != 2 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    state.SkipWithError("the writing process failed");
    return;
  }
  state.counters["peak_MB"] = after;
  state.counters["write_MB"] = after - before;
}

engine::PrintRun RunOf(const Fixture& f) {
  engine::PrintRun run;
  run.model = &f.model;
  run.results = &f.results;
  run.dataFileName = "tiers.dat";
  run.dateTime = "2026/01/01 00:00:00";
  return run;
}

// The shared fixture, or null (the benchmark skipped) when it is not built.
Fixture* Built(benchmark::State& state) {
  if (Shared().ok) return &Shared();
  state.SkipWithError("model not built");
  return nullptr;
}

void BM_PrintFileWrite(benchmark::State& state) {
  ChildPeak(state, "prn");
  Fixture* built = Built(state);
  if (built == nullptr) return;
  Fixture& f = *built;
  const engine::PrintRun run = RunOf(f);
  std::string error;
  for (auto _ : zelk::bench::FirstRun(state)) {
    if (!engine::PrintFileWrite(f.folder + "/tiers.PRN", run, error)) state.SkipWithError(error.c_str());
  }
  state.counters["prn_MB"] = FileMb(f.folder + "/tiers.PRN");
}

void BM_IconvPrintText(benchmark::State& state) {
  Fixture* built = Built(state);
  if (built == nullptr) return;
  Fixture& f = *built;
  const std::string text = engine::PrintFileText(RunOf(f));
  zelk::bench::IconvAnchorRun(state, text);
}

void BM_PlotFileWrite(benchmark::State& state) {
  ChildPeak(state, "plt");
  Fixture* built = Built(state);
  if (built == nullptr) return;
  Fixture& f = *built;
  const engine::PlotData data = engine::PlotDataMake(f.model, f.results, f.path);
  std::string error;
  for (auto _ : zelk::bench::FirstRun(state)) {
    if (!engine::PlotFileWrite(f.folder + "/tiers.PLT", data, error)) state.SkipWithError(error.c_str());
  }
  state.counters["plt_MB"] = FileMb(f.folder + "/tiers.PLT");
}

BENCHMARK(BM_SolveProcess)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PrintFileWrite)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_IconvPrintText)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PlotFileWrite)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

// The child of ChildPeak: prints its peak before the writing, then writes.
int WriteOnce(const std::string& file) {
  Fixture& f = Shared();
  if (!f.ok) return 1;
  const double before = HighWaterMb();
  std::string error;
  const bool written = file == "prn" ? engine::PrintFileWrite(f.folder + "/tiers.PRN", RunOf(f), error)
                                     : engine::PlotFileWrite(f.folder + "/tiers.PLT",
                                                             engine::PlotDataMake(f.model, f.results, f.path), error);
  std::printf("%.1f %.1f\n", before, HighWaterMb());
  std::fflush(stdout);
  fs::remove_all(f.folder);
  return written ? 0 : 1;
}

int main(int argc, char** argv) {
  zelk::bench::OneBlasThread(argv);
  zelk::app::CompositionRootInstall();
  if (argc == 3 && std::string(argv[1]) == "--write-once") return WriteOnce(argv[2]);
  // The data file alone, for comparing the files of two builds of the program.
  if (argc == 3 && std::string(argv[1]) == "--deck") return platform::WriteFileAtomic(argv[2], FiftyCaseFile()) ? 0 : 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zelk::bench::FirstRunReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  zelk::bench::FirstRunsPrint();
  benchmark::Shutdown();
  if (sharedBuilt) fs::remove_all(Shared().folder);
  return 0;
}

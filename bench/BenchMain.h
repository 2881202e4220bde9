#pragma once
// The benchmarks' main: the program's layers wired as at start-up, then the
// benchmarks run as BENCHMARK_MAIN runs them. And the anchor every figure can
// be divided by: the machine is shared, and a figure taken at load 15 is not
// comparable with one taken idle unless both are read against the same fixed
// work timed in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/CompositionRoot.h"

namespace zelk::bench {

// A fixed piece of single-threaded work (2^18 pseudo-random numbers made and
// sorted: some 20 ms on the development machine at load 15), the same on
// every build: seconds it took now.
inline double AnchorSeconds() {
  static std::vector<uint32_t> numbers(std::size_t{1} << 18);
  const auto t0 = std::chrono::steady_clock::now();
  uint32_t x = 2463534242u;
  for (auto& n : numbers) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    n = x;
  }
  std::sort(numbers.begin(), numbers.end());
  benchmark::DoNotOptimize(numbers.data());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The time the threads of this process have spent ready to run but waiting
// for a processor, in seconds: what a busy machine adds to a step's wall
// time beyond the processor time the step itself takes.
inline double ProcessWaitSeconds() {
  double waited = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream in(task.path() / "schedstat");
    unsigned long long ran = 0, wait = 0;
    if (in >> ran >> wait) waited += static_cast<double>(wait);
  }
  return 1e-9 * waited;
}

// The first run of each benchmark in this process, in milliseconds, by
// name in the order they ran: the cold figure, which the main prints as the
// headline after the table of warm means. A benchmark is called again and
// again with more iterations before it is reported: its first run is the
// first one noted since the last report.
inline std::vector<std::pair<std::string, double>>& FirstRuns() {
  static std::vector<std::pair<std::string, double>> runs;
  return runs;
}
inline std::optional<double>& FirstRunPending() {
  static std::optional<double> pending;
  return pending;
}
inline double FirstRunNote(double seconds) {
  auto& pending = FirstRunPending();
  if (!pending) pending = 1000 * seconds;
  return *pending;
}

// The console's table, with each benchmark's first run taken under its name.
class FirstRunReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    auto& pending = FirstRunPending();
    // A benchmark repeated keeps the first run of its first repetition.
    auto& firsts = FirstRuns();
    if (pending && !runs.empty()) {
      const std::string name = runs.front().benchmark_name();
      if (std::none_of(firsts.begin(), firsts.end(), [&name](const auto& f) { return f.first == name; }))
        firsts.emplace_back(name, *pending);
    }
    pending.reset();
    ConsoleReporter::ReportRuns(runs);
  }
};

// The benchmark's iterations as `state` gives them, the first one timed:
// `for (auto _ : FirstRun(state))` notes the first run of the benchmark in
// this process and gives it as the counter first_ms (a loop that pauses
// the clock pauses it through Pause and Resume).
class FirstRun {
 public:
  explicit FirstRun(benchmark::State& state) : state_(state) {}
  class Iterator {
   public:
    Iterator(FirstRun* owner, benchmark::State::StateIterator it) : owner_(owner), it_(it) {}
    benchmark::State::StateIterator::Value operator*() const { return *it_; }
    Iterator& operator++() {
      if (!owner_->timed_) {
        owner_->timed_ = true;
        owner_->first_ =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - owner_->start_).count() - owner_->paused_;
      }
      ++it_;
      return *this;
    }
    bool operator!=(const Iterator& end) {
      const bool more = it_ != end.it_;
      if (!more && owner_->timed_) owner_->state_.counters["first_ms"] = FirstRunNote(owner_->first_);
      return more;
    }

   private:
    FirstRun* owner_;
    benchmark::State::StateIterator it_;
  };
  // The state's pause and resume, the paused time left out of the first run.
  void Pause() {
    state_.PauseTiming();
    pausedAt_ = std::chrono::steady_clock::now();
  }
  void Resume() {
    if (!timed_) paused_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - pausedAt_).count();
    state_.ResumeTiming();
  }
  Iterator begin() { return Iterator(this, state_.begin()); }
  Iterator end() {
    Iterator it(this, state_.end());
    // The state's clock starts in end(), just before the first iteration.
    start_ = std::chrono::steady_clock::now();
    return it;
  }

 private:
  benchmark::State& state_;
  std::chrono::steady_clock::time_point start_, pausedAt_;
  double first_ = 0, paused_ = 0;
  bool timed_ = false;
};

// The headline: every benchmark's first run in this process.
inline void FirstRunsPrint() {
  if (FirstRuns().empty()) return;
  std::printf("\nFirst run of each benchmark in this process (cold: the figure a user meets; the table's times "
              "are the warm means):\n");
  for (const auto& [name, ms] : FirstRuns()) std::printf("  %-60s %10.3f ms\n", name.c_str(), ms);
  std::fflush(stdout);
}

// Runs `run` once an iteration with the anchor timed just before it, and
// reports the run's own wall time (the benchmark is registered with
// UseManualTime). Beside it: first_ms, the first run of this benchmark in
// this process (the cold one: nothing it builds or keeps is there yet);
// anchor_ms, the anchor's mean; per_anchor, the runs' time over the
// anchor's, the figure that compares across loads; cpu_ms, the processor
// time of all the process's threads a run (a surface paints on a thread of
// its own): what a loaded machine has to find for each run; main_cpu_ms,
// the part of it spent on the thread that runs it (the drawing calls, not
// their painting); median_ms,
// p90_ms and max_ms, the runs' median, 90th percentile and slowest, and
// each of them over the anchor's mean (median_per_anchor, ...): a user
// meets every run, the slow ones too, not their mean; wait_ms, the time
// the process's threads spent ready but waiting for a processor a run; and
// load, the
// machine's load average over the last minute when the runs ended, to read
// the wall times against (a run waits for a processor on a busy machine).
// `before` and `after` run untimed around each run (a fresh surface made
// and put away).
template <class Before, class Run, class After>
void AnchoredLoop(benchmark::State& state, Before before, Run run, After after) {
  double anchor = 0, total = 0, first = 0, processor = 0, own = 0, waited = 0;
  bool timed = false;
  std::vector<double> runs;
  const auto processorNow = [] {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
  };
  const auto threadNow = [] {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
  };
  for (auto _ : state) {
    anchor += AnchorSeconds();
    before();
    const double c0 = processorNow(), o0 = threadNow(), w0 = ProcessWaitSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    waited += ProcessWaitSeconds() - w0;
    processor += processorNow() - c0;
    own += threadNow() - o0;
    after();
    state.SetIterationTime(seconds);
    total += seconds;
    runs.push_back(seconds);
    if (!timed) first = seconds, timed = true;
  }
  std::sort(runs.begin(), runs.end());
  const auto rank = [&runs](double share) {
    return runs[std::min(runs.size() - 1, static_cast<std::size_t>(share * static_cast<double>(runs.size())))];
  };
  const std::pair<const char*, double> spread[] = {
      {"median", runs.empty() ? 0 : rank(0.5)}, {"p90", runs.empty() ? 0 : rank(0.9)},
      {"max", runs.empty() ? 0 : runs.back()}};
  for (const auto& [name, seconds] : spread) state.counters[std::string(name) + "_ms"] = 1000 * seconds;
  if (timed) state.counters["first_ms"] = FirstRunNote(first);
  const auto iterations = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["cpu_ms"] = 1000 * processor / iterations;
  state.counters["wait_ms"] = 1000 * waited / iterations;
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  state.counters["load"] = load;
  state.counters["main_cpu_ms"] = 1000 * own / iterations;
  if (anchor > 0) {
    state.counters["anchor_ms"] = 1000 * anchor / static_cast<double>(state.iterations());
    state.counters["per_anchor"] = total / anchor;
    const double anchorMean = anchor / static_cast<double>(state.iterations());
    for (const auto& [name, seconds] : spread) state.counters[std::string(name) + "_per_anchor"] = seconds / anchorMean;
  }
}

template <class Run>
void AnchoredLoop(benchmark::State& state, Run run) {
  AnchoredLoop(state, [] {}, run, [] {});
}

}  // namespace zelk::bench

#define ZELK_BENCHMARK_MAIN()                                           \
  int main(int argc, char** argv) {                                     \
    zelk::app::CompositionRootInstall();                                \
    benchmark::Initialize(&argc, argv);                                 \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;   \
    zelk::bench::FirstRunReporter reporter;                             \
    benchmark::RunSpecifiedBenchmarks(&reporter);                       \
    zelk::bench::FirstRunsPrint();                                      \
    benchmark::Shutdown();                                              \
    return 0;                                                           \
  }

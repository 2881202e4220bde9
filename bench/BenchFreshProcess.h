#pragma once
// A benchmark's fresh process: this program run again, with settings in its
// environment that make it do one thing and print its figures; what it
// printed on its standard output comes back (empty when it could not start).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace zelk::bench {

inline std::string FreshProcessOutput(const std::vector<std::pair<const char*, std::string>>& environment) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    // A fresh start as the user's: no allocator setting of the shell's own
    // (one the caller gives is set).
    ::unsetenv("GLIBC_TUNABLES");
    for (const auto& [name, value] : environment) ::setenv(name, value.c_str(), 1);
    ::execl("/proc/self/exe", "bench", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return text;
}

// What a step cost this process, as the kernel counts it: the processor
// time of all its threads, the bytes it read and wrote through the system
// (the page cache's or the disk's), the bytes that came from the disk itself,
// and the page faults served without a read.
struct Cost {
  double cpu = 0;
  double readBytes = 0, writtenBytes = 0, diskReadBytes = 0;
  long faults = 0;
};

inline Cost CostNow() {
  Cost c;
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  c.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  c.faults = usage.ru_minflt;
  std::ifstream io("/proc/self/io");
  std::string name;
  double value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") c.readBytes = value;
    if (name == "wchar:") c.writtenBytes = value;
    if (name == "read_bytes:") c.diskReadBytes = value;
  }
  return c;
}

inline Cost operator-(const Cost& a, const Cost& b) {
  return {a.cpu - b.cpu, a.readBytes - b.readBytes, a.writtenBytes - b.writtenBytes,
          a.diskReadBytes - b.diskReadBytes, a.faults - b.faults};
}

// The machine's load average over the last minute.
inline double LoadAverage() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

// "cpu 0.210 s, read 96.1 MB (0.0 MB from disk), written 40.2 MB, 12034
// faults": what bounds a step's wall time besides the machine's load.
inline std::string CostText(const Cost& c) {
  char text[160];
  std::snprintf(text, sizeof text, "cpu %.3f s, read %.1f MB (%.1f MB from disk), written %.1f MB, %ld faults", c.cpu,
                c.readBytes / 1e6, c.diskReadBytes / 1e6, c.writtenBytes / 1e6, c.faults);
  return text;
}

// A step's first run in a process (the cold figure the user meets) and the
// best of the runs after it (warm), in seconds of wall clock; and what the
// first run and that best run cost.
struct Figures {
  double first = 0, warm = 1e9;
  Cost firstCost, warmCost;
  bool warmRun = false;
};

template <class F>
Figures FirstAndWarm(int runs, F f) {
  Figures out;
  for (int k = 0; k < runs; ++k) {
    const Cost c0 = CostNow();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const Cost cost = CostNow() - c0;
    if (k == 0) {
      out.first = t;
      out.firstCost = cost;
    } else if (t < out.warm) {
      out.warm = t;
      out.warmCost = cost;
      out.warmRun = true;
    }
  }
  return out;
}

}  // namespace zelk::bench

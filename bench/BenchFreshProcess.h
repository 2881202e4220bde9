#pragma once
// A benchmark's fresh process: this program run again, with settings in its
// environment that make it do one thing and print its figures; what it
// printed on its standard output comes back (empty when it could not start).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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
    for (const auto& [name, value] : environment) ::setenv(name, value.c_str(), 1);
    // A fresh start as the user's: no allocator setting of the shell's own.
    ::unsetenv("GLIBC_TUNABLES");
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

// A step's first run in a process (the cold figure the user meets) and the
// best of the runs after it (warm), in seconds of wall clock.
struct Figures {
  double first = 0, warm = 1e9;
};

template <class F>
Figures FirstAndWarm(int runs, F f) {
  Figures out;
  for (int k = 0; k < runs; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (k == 0)
      out.first = t;
    else
      out.warm = std::min(out.warm, t);
  }
  return out;
}

}  // namespace zelk::bench

#pragma once
// The generated building frame of the engine benchmarks: nx × ny bays of 6 m,
// nz storeys of 3.5 m, columns and beams in both directions, fixed base, with
// or without a rigid floor per level (led by the level's corner node), five
// load cases (dead load; dead ± seismic loads in X; dead ± in Y). Also what
// both engine benchmarks do around it: one BLAS thread, each frame in a child
// process of its own (so that its peak memory is its own).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zelk::bench {

inline std::string FrameDeck(int nx, int ny, int nz, bool floors) {
  auto id = [&](int i, int j, int l) { return 1 + i + (nx + 1) * (j + (ny + 1) * l); };
  std::string t = "START                               Revision 8.00           Windows 7.50\r\n";
  t += "TITLE\r\n\"bench frame\"\r\nCONTROL\r\n0,0,0,2,9.80665,5\r\nNODE\r\n";
  char buf[256];
  for (int l = 0; l <= nz; ++l)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) {
        std::snprintf(buf, sizeof buf, "%d,%g,%g,%g,,    0,0,0,,0,\r\n", id(i, j, l), 6.0 * i, 6.0 * j, 3.5 * l);
        t += buf;
      }
  t += "BOUNDARY\r\n";
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) t += std::to_string(id(i, j, 0)) + ",1,1,1,1,1,1,,,,,,\r\n";
  if (floors) {
    t += "SAME-MOVE\r\n";
    for (int l = 1; l <= nz; ++l) {
      std::vector<int> deps;
      for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
          if (i != 0 || j != 0) deps.push_back(id(i, j, l));
      for (std::size_t k = 0; k < deps.size(); k += 12) {
        t += std::to_string(-id(0, 0, l)) + ", , , , , , ";
        for (std::size_t q = k; q < k + 12; ++q) t += "," + (q < deps.size() ? std::to_string(deps[q]) : std::string());
        t += "\r\n";
      }
    }
  }
  t += "MATERIAL\r\n 1,2.05E7,8.5E6,1.0E-5,0.2,24,\"concrete\"\r\n";
  t += "SECTION\r\nC1, 1,1,1,0.7,0.7,,,,,1.2,1.2,,,,,0,0,,,,,\"column\"\r\n";
  t += "G1, 1,2,1,0.4,0.8,,,,,1.2,1.2,,,,,0,0,,,,,\"girder\"\r\n";
  t += "MEMBER\r\n";
  int m = 0;
  auto member = [&](int a, int b, const char* s) {
    std::snprintf(buf, sizeof buf, "%d,%d,%d,0,0,0,0,0,0,%s,0,0,0,,,0,0,,,,,,,,,,,,,\r\n", ++m, a, b, s);
    t += buf;
  };
  for (int l = 0; l < nz; ++l)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) member(id(i, j, l), id(i, j, l + 1), "C1");
  const int firstBeam = m + 1;
  for (int l = 1; l <= nz; ++l) {
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i < nx; ++i) member(id(i, j, l), id(i + 1, j, l), "G1");
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i <= nx; ++i) member(id(i, j, l), id(i, j + 1, l), "G1");
  }
  t += "LOAD-DEFINITION\r\n 1,0,0,1,\"dead\",0\r\nF-MEMBER\r\n";
  for (int k = firstBeam; k <= m; ++k) t += std::to_string(k) + ",0,0,9,1.0,,30,1,,,,,,,\r\n";
  for (int dir = 0; dir < 2; ++dir) {
    t += "LOAD-DEFINITION\r\n " + std::to_string(2 + dir) + ",0,0,0,\"seismic\",0\r\nF-NODE\r\n";
    for (int l = 1; l <= nz; ++l)
      for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
          t += std::to_string(id(i, j, l)) + (dir == 0 ? ",10,0,0,0,0,0\r\n" : ",0,10,0,0,0,0\r\n");
  }
  t += "CALCULATION-CASE\r\n";
  const char* cases[5] = {" 1,\"D\",0, 1,1.0", " 2,\"D+X\",0, 1,1.0, 2,1.0", " 3,\"D-X\",0, 1,1.0, 2,-1.0",
                          " 4,\"D+Y\",0, 1,1.0, 3,1.0", " 5,\"D-Y\",0, 1,1.0, 3,-1.0"};
  for (const char* c : cases) {
    std::string line = c;
    const int pairs = static_cast<int>(std::count(line.begin(), line.end(), ',') - 2) / 2;
    for (int k = pairs; k < 10; ++k) line += ", 0,";
    t += line + "\r\n";
  }
  return t + "STOP\r\n";
}

using Clock = std::chrono::steady_clock;
inline double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The peak resident memory of this process so far.
inline double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Re-starts the program with OPENBLAS_NUM_THREADS=1 when it is not set.
inline void OneBlasThread(char** argv) {
  if (std::getenv("OPENBLAS_NUM_THREADS") == nullptr) {
    setenv("OPENBLAS_NUM_THREADS", "1", 1);
    execv("/proc/self/exe", argv);
  }
}

// Runs f in a child process and waits for it.
template <class F>
void InChild(F f) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    f();
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace zelk::bench

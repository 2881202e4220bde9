#pragma once
// A building frame whose analysis iterates: nx × ny bays of 6 m, nz storeys of
// 3.5 m, columns and beams in both directions, an X-brace in every bay of every
// frame line (both diagonals tension-only, or with `mixed` one of each X only,
// the other an ordinary truss), base nodes on uplift supports; the dead load and
// lateral loads from 49 directions, 50 cases with the uplift options (the
// first collecting the resisting force, then with it, without it and with no
// uplift analysis in turn).
#include <cmath>
#include <cstdio>
#include <string>

#include "BenchFrame.h"

namespace zelk::bench {

inline std::string BracedFrameDeck(int nx, int ny, int nz, int iterations, bool mixed = false) {
  auto id = [&](int i, int j, int l) { return 1 + i + (nx + 1) * (j + (ny + 1) * l); };
  // The plain frame's nodes, columns and beams; its loads and cases replaced.
  std::string t = FrameDeck(nx, ny, nz, false);
  t.resize(t.find("LOAD-DEFINITION\r\n"));
  auto replace = [&t](const std::string& from, const std::string& to) {
    for (std::size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + to.size()))
      t.replace(at, from.size(), to);
  };
  replace("CONTROL\r\n0,0,0,2,9.80665,5\r\n", "CONTROL\r\n0,0,0,2,9.80665," + std::to_string(iterations) + "\r\n");
  replace(",1,1,1,1,1,1,,,,,,\r\n", ",1,1,3,1,1,1,,,,,,\r\n");
  replace("\"concrete\"\r\n", "\"concrete\"\r\n 2,2.05E8,7.9E7,1.2E-5,0.3,77,\"steel\"\r\n");
  replace("\"girder\"\r\n", "\"girder\"\r\nT1, 2,5,1,0.05,0.05,,,,,,,,,,,0,0,,,,,\"brace\"\r\n");
  const int firstBeam = nz * (nx + 1) * (ny + 1) + 1;
  const int m = firstBeam - 1 + nz * (nx * (ny + 1) + ny * (nx + 1));
  char buf[256];
  t += "TRUSS\r\n";
  int k = 0;
  auto brace = [&](int a, int b) {
    ++k;
    std::snprintf(buf, sizeof buf, "%d,%d,%d,T1,%d,,,,,\r\n", k, a, b, mixed && k % 2 == 0 ? 0 : 1);
    t += buf;
  };
  for (int l = 0; l < nz; ++l) {
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i < nx; ++i) {
        brace(id(i, j, l), id(i + 1, j, l + 1));
        brace(id(i + 1, j, l), id(i, j, l + 1));
      }
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i <= nx; ++i) {
        brace(id(i, j, l), id(i, j + 1, l + 1));
        brace(id(i, j + 1, l), id(i, j, l + 1));
      }
  }
  t += "LOAD-DEFINITION\r\n 1,0,0,1,\"dead\",0\r\nF-MEMBER\r\n";
  for (int q = firstBeam; q <= m; ++q) t += std::to_string(q) + ",0,0,9,1.0,,30,1,,,,,,,\r\n";
  const double pi = std::acos(-1.0);
  for (int d = 2; d <= 50; ++d) {
    const double a = 2 * pi * (d - 2) / 49;
    std::snprintf(buf, sizeof buf, "LOAD-DEFINITION\r\n %d,0,0,0,\"lateral %d\",0\r\nF-NODE\r\n", d, d - 1);
    t += buf;
    for (int l = 1; l <= nz; ++l)
      for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
          std::snprintf(buf, sizeof buf, "%d,%.3f,%.3f,0,0,0,0\r\n", id(i, j, l), 60 * std::cos(a), 60 * std::sin(a));
          t += buf;
        }
  }
  t += "CALCULATION-CASE\r\n";
  auto tail = [](std::string line, int pairs) {
    for (int q = pairs; q < 10; ++q) line += ", 0,";
    return line + "\r\n";
  };
  t += tail(" 1,\"D\",1, 1,1.0", 1);
  for (int c = 2; c <= 50; ++c) {
    const int option = c % 3 == 2 ? 2 : c % 3 == 0 ? 3 : 0;
    std::snprintf(buf, sizeof buf, "%2d,\"D+L%d\",%d, 1,1.0, %d,1.0", c, c - 1, option, c);
    t += tail(buf, 2);
  }
  return t + "STOP\r\n";
}

}  // namespace zelk::bench

// The mode vectors file, apart from the eigenvalue analysis: the program
// reads it to draw the mode shapes without loading the solver's libraries.
#include <cstdio>

#include "engine/EigenAnalysis.h"
#include "engine/ResultWorkFiles.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine {

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }
std::string N(int64_t v) { return std::to_string(v); }

}  // namespace

// Builds the whole text in memory, then hands it over in one write. The counts in the header come
// from shapes and nodeNumbers, so periods must hold an entry per shape and each shape an entry per
// node number, in the same order; nothing here checks it.
bool EigenVectorFileWrite(const std::string& path, const EigenVectors& v, std::string& error) {
  std::string t = "ZELK3D-EGV 1\r\n" + N(static_cast<int64_t>(v.shapes.size())) + " " +
                  N(static_cast<int64_t>(v.nodeNumbers.size())) + "\r\n";
  for (std::size_t k = 0; k < v.shapes.size(); ++k) {
    t += "MODE " + N(static_cast<int64_t>(k + 1)) + " " + WorkNumber(v.periods[k]) + "\r\n";
    for (std::size_t n = 0; n < v.nodeNumbers.size(); ++n) {
      t += N(v.nodeNumbers[n]);
      for (double x : v.shapes[k][n]) t += " " + WorkNumber(x);
      t += "\r\n";
    }
  }
  return platform::WriteFileAtomic(path, t, &error);
}

// Clears v first and fills it while parsing, so after a false return it may hold only part of the
// modes; use it only on true.
bool EigenVectorFileRead(const std::string& path, EigenVectors& v, std::string& error) {
  v = EigenVectors{};
  const auto bytes = text::ReadFileBytes(path);
  if (!bytes) {
    error = path + " を読み込めません。";
    return false;
  }
  const std::vector<std::string> lines = text::SplitLines(*bytes);
  const auto bad = [&] {
    error = path + ": 固有ベクトルファイルが壊れています。";
    return false;
  };
  if (lines.size() < 2 || lines[0] != "ZELK3D-EGV 1") return bad();
  long long modes = 0, nodes = 0;
  if (std::sscanf(lines[1].c_str(), "%lld %lld", &modes, &nodes) != 2 || modes < 0 || nodes < 0) return bad();
  // Each mode takes its MODE line and a line per node: 2 modes of 3 nodes need 2 + 2 * 4 = 10
  // lines. The loops below take lines[at++] unchecked and rely on this. Surplus lines are ignored.
  if (static_cast<long long>(lines.size()) < 2 + modes * (nodes + 1)) return bad();
  std::size_t at = 2;
  for (long long k = 0; k < modes; ++k) {
    long long number = 0;
    double period = 0;
    if (std::sscanf(lines[at++].c_str(), "MODE %lld %lf", &number, &period) != 2 || number != k + 1) return bad();
    v.periods.push_back(period);
    std::vector<Vec3> s(At(nodes));
    for (long long n = 0; n < nodes; ++n) {
      int node = 0;
      if (std::sscanf(lines[at++].c_str(), "%d %lf %lf %lf", &node, &s[At(n)][0], &s[At(n)][1], &s[At(n)][2]) != 4)
        return bad();
      // The first mode sets the node order; later modes must repeat it, since one nodeNumbers list
      // serves all shapes by position.
      if (k == 0) v.nodeNumbers.push_back(node);
      else if (v.nodeNumbers[At(n)] != node) return bad();
    }
    v.shapes.push_back(std::move(s));
  }
  return true;
}

}  // namespace zelk::engine

#pragma once
// A model at the largest tiers with results to read: the top-tier file with
// two stress points on every frame member and three analysis cases, and
// results of every case filled in (not solved) with values of full precision.
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "LargeTierFile.h"
#include "engine/AnalysisModel.h"
#include "engine/SolveRun.h"
#include "engine/StaticAnalysis.h"
#include "platform/Files.h"

namespace zelk::bench {

// The top-tier file (CP932 bytes) with stress points and `caseCount` cases
// (three by default; more repeat the three in turn).
inline std::string LargeTierResultsFile(int caseCount = 3) {
  std::string deck = zelk::bench::LargeFile();
  std::string points = "STRESS-POINT\r\n";
  for (int i = 1; i <= zelk::bench::kMembers; ++i) points += std::to_string(i) + ",0,3,,,,,,,\r\n";
  deck.insert(deck.find("AI-LOAD\r\n"), points);
  const std::size_t cases = deck.find("CALCULATION-CASE\r\n");
  const char* const kinds[3] = {"\"L\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\r\n",
                                "\"X\",0, 1,1.0, 2,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\r\n",
                                "\"Y\",0, 1,1.0, 3,-1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\r\n"};
  std::string lines = "CALCULATION-CASE\r\n";
  for (int c = 1; c <= caseCount; ++c) lines += " " + std::to_string(c) + "," + kinds[(c - 1) % 3];
  deck.replace(cases, deck.size() - cases, lines + "STOP\r\n");
  return deck;
}

// Results of every case with values of full precision, shaped as the engine
// leaves them (one intermediate record per stress point and one at J).
inline engine::StaticResults FilledResults(const engine::AnalysisModel& m, int cases) {
  using namespace zelk::engine;
  StaticResults r;
  double x = 0.123456789;
  auto next = [&x] {
    x = std::fmod(x * 9301.0 + 0.4928374, 1.0);
    return (x - 0.5) * 2000.0;
  };
  for (int c = 1; c <= cases; ++c) {
    CaseResult cr;
    cr.number = c;
    cr.status = CaseConverged;
    cr.solves = 1;
    const std::size_t n = m.nodes.size();
    cr.displacement.resize(n);
    cr.reaction.resize(n);
    cr.springForce.resize(n);
    for (std::size_t i = 0; i < n; ++i)
      for (int k = 0; k < 6; ++k) {
        cr.displacement[i][static_cast<std::size_t>(k)] = next() * 1e-5;
        cr.reaction[i][static_cast<std::size_t>(k)] = IsHeld(m.nodes[i].supportFlag) ? next() : 0;
      }
    for (const FrameMember& f : m.members) {
      std::array<double, 12> e{};
      for (double& v : e) v = next();
      cr.memberEnd.push_back(e);
      cr.memberMiddle.push_back({next(), next(), next()});
      const int32_t count = f.stressPoints.empty() ? 0 : static_cast<int32_t>(f.stressPoints.size()) + 1;
      cr.recordCount.push_back(count);
      for (int32_t k = 0; k < count; ++k) {
        IntermediateRecord rec;
        rec.member = f.number;
        rec.position = k < count - 1 ? f.stressPoints[static_cast<std::size_t>(k)] : f.L;
        for (double& v : rec.values) v = next();
        cr.records.push_back(rec);
      }
    }
    for (std::size_t t = 0; t < m.trusses.size(); ++t) cr.trussN.push_back(next());
    for (std::size_t w = 0; w < m.walls.size(); ++w) {
      std::array<double, 12> e{};
      for (double& v : e) v = next();
      cr.wallEnd.push_back(e);
      cr.wallMiddle.push_back({next(), next(), next()});
    }
    cr.springReaction.resize(m.springs.size());
    r.cases.push_back(std::move(cr));
  }
  return r;
}

// The result file at `from` with its cases repeated in turn until it holds
// `caseCount`, written to `to`: the results of many cases without holding
// them all in memory.
inline bool PlotFileCasesRepeat(const std::string& from, const std::string& to, int32_t caseCount) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (in == nullptr) return false;
  std::string bytes;
  char block[1 << 16];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) bytes.append(block, n);
  std::fclose(in);
  int32_t count[6];
  std::memcpy(count, bytes.data() + 24, sizeof count);
  const int64_t n = count[0], m = count[1], t = count[2], w = count[3], s = count[4];
  // The head: 64 bytes, and from version 2 the data file's nanoseconds and digest.
  int32_t version = 0;
  std::memcpy(&version, bytes.data() + 8, sizeof version);
  const std::size_t head = version >= 2 ? 80 : 64;
  std::size_t at = head + static_cast<std::size_t>(4 * n + 20 * m + 4 * t + 4 * w + 4 * s + 4 * n);
  std::vector<std::string> cases;
  while (at < bytes.size()) {
    int32_t records = 0;
    std::memcpy(&records, bytes.data() + at + 12, 4);
    const auto size = static_cast<std::size_t>(16 + 144 * n + 124 * m + 132 * int64_t{records} + 8 * t + 120 * w +
                                               32 * s);
    cases.push_back(bytes.substr(at, size));
    at += size;
  }
  std::memcpy(bytes.data() + 44, &caseCount, 4);
  platform::AtomicFileWriter out(to);
  out.Write(std::string_view(bytes).substr(0, head + static_cast<std::size_t>(4 * n + 20 * m + 4 * t + 4 * w + 4 * s + 4 * n)));
  for (int32_t c = 1; c <= caseCount; ++c) {
    std::string one = cases[static_cast<std::size_t>(c - 1) % cases.size()];
    std::memcpy(one.data(), &c, 4);
    out.Write(one);
  }
  out.Commit();
  return true;
}

// The file written as tiers.dat into a fresh temporary folder named after
// `tag`, read and built into `model`; false, with the first message printed,
// when the model cannot be built.
inline bool LargeTierModelBuild(const std::string& tag, std::string& folder, std::string& path,
                                engine::AnalysisModel& model, int caseCount = 3) {
  folder = (std::filesystem::temp_directory_path() / ("zelk-bench-" + tag + "-" + std::to_string(::getpid())))
               .string();
  std::filesystem::create_directories(folder);
  path = folder + "/tiers.dat";
  platform::WriteFileAtomic(path, LargeTierResultsFile(caseCount));
  std::vector<std::string> messages;
  if (!engine::EngineDataFileRead(path, messages) || !engine::AnalysisModelBuild(model, messages)) {
    std::printf("model not built: %s\n", messages.empty() ? "" : messages[0].c_str());
    return false;
  }
  return true;
}

}  // namespace zelk::bench

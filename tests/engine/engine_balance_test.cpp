// Every element, support and load kind the engine has keeps the frame in
// balance: the loads and the reactions the print file gives agree about every
// axis, for a frame standing far from the origin (as the tiers of a large
// model do), both by the engine's own check and by a sum made here from the
// loads as the data gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../../bench/LargeTierFile.h"
#include "engine_deck.h"
#include "engine/BeamElement.h"

namespace zelk::engine::test {
namespace {

// The frame: columns 1–3 and 2–4, beam 3–4 (member 3), feet 1 and 2, placed
// at (X0, Y0, 0).
constexpr double X0 = 3000, Y0 = 2000, A = 6, H = 4;

std::string NodeLine(int n, double x, double y, double z) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "    %d,%.12g,%.12g,%.12g,,    0,0,0,,0,\n", n, x, y, z);
  return buf;
}
std::string MemberLine(int n, int i, int j, const std::string& ends, int zone = 0) {
  return "    " + std::to_string(n) + ",    " + std::to_string(i) + ",    " + std::to_string(j) + "," + ends +
         ",S1,    " + std::to_string(zone) + ",0,0,,,0,0,,,,,,,,,,,,,\n";
}
std::string CaseLine(int n, const std::string& terms, int uplift) {
  std::string t = " " + std::to_string(n) + ",\"C\"," + std::to_string(uplift) + ", " + terms;
  const int pairs = static_cast<int>(std::count(terms.begin(), terms.end(), ',') + 1) / 2;
  for (int k = pairs; k < 10; ++k) t += ", 0,";
  return t + "\n";
}

struct Force {
  std::array<double, 3> at, F, M;
};

struct Row {
  const char* kind = "";
  std::string boundary = "    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n";
  std::string beamEnds = "0,0,0,0,0,0";
  int beamZone = 0;
  std::string before;  // sections between the sections and the members
  std::string after;   // after the members (trusses, walls, springs)
  std::string loads;   // more of load definition 1 (its nodal loads at 3 and 4 always stand)
  std::string more;    // further load definitions
  std::string terms = "1,1.0";
  int uplift = 0;
  std::vector<Force> extra;  // loads other than the nodal ones of definition 1, as resultants (times its factor)
  std::function<void(const Solved&)> state;  // that the row's feature is in the state it names

  explicit Row(const char* k) : kind(k) {}
  Row& Boundary(std::string v) { boundary = std::move(v); return *this; }
  Row& Beam(std::string ends, int zone = 0) { beamEnds = std::move(ends); beamZone = zone; return *this; }
  Row& Before(std::string v) { before = std::move(v); return *this; }
  Row& After(std::string v) { after = std::move(v); return *this; }
  Row& Loads(std::string v, std::vector<Force> resultants = {}) {
    loads = std::move(v);
    extra = std::move(resultants);
    return *this;
  }
  Row& More(std::string v) { more = std::move(v); return *this; }
  Row& Terms(std::string v, int upliftOption = 0) { terms = std::move(v); uplift = upliftOption; return *this; }
  Row& State(std::function<void(const Solved&)> f) { state = std::move(f); return *this; }
};

Force At(double x, double y, double z, std::array<double, 3> F, std::array<double, 3> M = {0, 0, 0}) {
  return {{X0 + x, Y0 + y, z}, F, M};
}

TEST(EngineBalance, EveryElementSupportAndLoadKindKeepsTheFrameInBalance) {
  const double w = 2;  // per length, downwards on the beam
  const std::string uniform = "F-MEMBER\n    3,0,0,9,1.0,,2,1,,,,,,,\n";
  const std::vector<Force> uniformResultant = {At(A / 2, 0, H, {0, 0, -w * A})};
  const std::string uplift1 = "    1,1,1,3,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n";
  const std::vector<Row> rows = {
      Row("rigid joints"),
      Row("a beam pinned at one end").Beam("0,0,0,0,1,0"),
      Row("beam ends on springs").Beam("0,2,0,0,2,0").Before("MEM1-SPRING\n2,0,1500\n"),
      Row("rigid zones at the beam's ends, loaded")
          .Beam("0,0,0,0,0,0", 1)
          .Before("RIGID-ZONE\n     1,0.5,0.5,0.5,0.5\n")
          .Loads(uniform, uniformResultant),
      Row("a uniform load along the beam").Loads(uniform, uniformResultant),
      Row("fixed-end forces given (CMQ)")
          .Loads("F-CMQ\n    3,3,0,-2,0,0,0,3,2,0,0,0,3\n", {At(A / 2, 0, H, {0, 0, -6})}),
      Row("a temperature change in the beam").Loads("F-MEMBER\n    3,0,12,3,1.0,,0,30,,,,,,,\n"),
      Row("distributed springs under the loaded beam")
          .After("MEM2-SPRING\n    3,1,0,0,1000,0\n")
          .Loads(uniform, uniformResultant),
      Row("a brace").After("TRUSS\n    1,    1,    4,T1,0,0,0,,,\n"),
      Row("tension-only braces, one of them slack")
          .After("TRUSS\n    1,    1,    4,T1,1,0,0,,,\n    2,    2,    3,T1,1,0,0,,,\n")
          .Loads("", {At(0, 0, H, {50, 0, 0})})
          .More("LOAD-DEFINITION\n 2,0,0,0,\"wind\",0\nF-NODE\n    3,50,0,0,0,0,0\n")
          .Terms("1,1.0, 2,1.0")
          .State([](const Solved& s) {
            EXPECT_EQ(s.Case().trussN[0] == 0, s.Case().trussN[1] != 0);
            EXPECT_LT(std::min(s.Case().trussN[0], s.Case().trussN[1]), 0);  // the other in tension
          }),
      Row("a wall of given thickness").After("WALL\n    1,    1,    2,    3,    4, 1,0,0.2,,,\n"),
      Row("a wall of given properties").After("WALL\n    1,    1,    2,    3,    4, 1,2,0.1,0.2,0.05,\n"),
      Row("spring supports").Boundary("    1,1,1,1,1,1,1,,,,,,\n    2,2,2,2,2,2,2,50,60,70,80,90,100\n"),
      Row("an uplift support held").Boundary(uplift1).Terms("1,1.0", 3).State([](const Solved& s) {
        EXPECT_EQ(s.U(1, 3), 0.0);
      }),
      Row("an uplift support released").Boundary(uplift1).Terms("1,-3.0", 3).State([](const Solved& s) {
        EXPECT_GT(s.U(1, 3), 0.0);
        EXPECT_NEAR(s.R(1, 3), 0, 1e-12);
      }),
      Row("an uplift spring released")
          .Boundary("    1,1,1,4,1,1,1,,,500,,,\n    2,1,1,1,1,1,1,,,,,,\n")
          .Terms("1,-3.0", 3)
          .State([](const Solved& s) { EXPECT_GT(s.U(1, 3), 0.0); }),
      Row("an inclined roller")
          .Boundary("    1,1,1,1,1,1,1,,,,,,\n    2,0,1,1,1,1,1,,,,,,\n")
          .Before("IREG-NODE\n    2,0.8660254037844387,0,-0.5,0,1,0\n"),
      Row("a floor moving as one").After("SAME-MOVE\n    3,1,0,0,0,0,0,4,,,,,,,,,,,\n"),
      Row("a support moved")
          .Boundary("    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,0.01,,,\n")
          .More("LOAD-DEFINITION\n 2,1,0,0,\"moved\",0\n")
          .Terms("1,1.0, 2,1.0"),
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    const std::string deck =
        "NODE\n" + NodeLine(1, X0, Y0, 0) + NodeLine(2, X0 + A, Y0, 0) + NodeLine(3, X0, Y0, H) +
        NodeLine(4, X0 + A, Y0, H) + "BOUNDARY\n" + r.boundary +
        "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
        "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\nT1, 1,5,0,0.5,0,0,0,,,,,,,,,0,0,,,,,\"t\"\n" +
        r.before + "MEMBER\n" + MemberLine(1, 1, 3, "0,0,0,0,0,0") + MemberLine(2, 2, 4, "0,0,0,0,0,0") +
        MemberLine(3, 3, 4, r.beamEnds, r.beamZone) + r.after + "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\n" +
        "F-NODE\n    3,1,0.3,-2,0.1,0.2,0.05\n    4,0.5,0,-1,0,0,0\n" + r.loads + r.more + "CALCULATION-CASE\n" +
        CaseLine(1, r.terms, r.uplift);
    const Solved s = SolveDeck(deck);
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    const CaseResult& c = s.Case();
    EXPECT_EQ(c.status, CaseConverged);
    EXPECT_TRUE(InEquilibrium(s));
    if (r.state) r.state(s);
    // The loads as the data gives them (times the case's factor on
    // definition 1), and every reaction, about the frame's foot 1.
    const double factor = std::stod(r.terms.substr(r.terms.find(',') + 1));
    std::vector<Force> loads = {At(0, 0, H, {1, 0.3, -2}, {0.1, 0.2, 0.05}), At(A, 0, H, {0.5, 0, -1})};
    loads.insert(loads.end(), r.extra.begin(), r.extra.end());
    for (Force& f : loads)
      for (int k = 0; k < 3; ++k) {
        f.F[k] *= factor;
        f.M[k] *= factor;
      }
    for (std::size_t n = 0; n < s.model.nodes.size(); ++n) {
      const auto& R = c.reaction[n];
      loads.push_back({s.model.nodes[n].xyz, {R[0], R[1], R[2]}, {R[3], R[4], R[5]}});
    }
    // Distributed springs: the print file gives each row's total force on
    // the member, not where it acts, so they enter the sums of the forces.
    double springs[3] = {};
    for (std::size_t k = 0; k < s.model.springs.size(); ++k) {
      Vec12 local{};
      for (int d = 0; d < 3; ++d) local[static_cast<std::size_t>(d)] = c.springReaction[k][static_cast<std::size_t>(d)];
      const Vec12 g = ToGlobalAxes(s.model.members[static_cast<std::size_t>(s.model.springs[k].member)].axes, local);
      for (int d = 0; d < 3; ++d) springs[d] += g[static_cast<std::size_t>(d)];
    }
    double sum[6] = {springs[0], springs[1], springs[2], 0, 0, 0}, scale = 0;
    for (const Force& f : loads) {
      const double d[3] = {f.at[0] - X0, f.at[1] - Y0, f.at[2]};
      const double m[3] = {d[1] * f.F[2] - d[2] * f.F[1] + f.M[0], d[2] * f.F[0] - d[0] * f.F[2] + f.M[1],
                           d[0] * f.F[1] - d[1] * f.F[0] + f.M[2]};
      for (int k = 0; k < 3; ++k) {
        sum[k] += f.F[k];
        sum[3 + k] += m[k];
        scale += std::fabs(f.F[k]) + std::fabs(m[k]);
      }
    }
    for (int k = 0; k < (s.model.springs.empty() ? 6 : 3); ++k)
      EXPECT_NEAR(sum[k], 0, 1e-10 * scale) << "direction " << k + 1;
  }
}

TEST(EngineBalance, TheLargestBenchmarkModelIsInBalance) {
  // The model the largest benchmarks analyse is a building of real size in
  // its units, so that what they time is an analysis an engineer would read:
  // its check holds, and no node moves more than a storey's height.
  DeckFolder folder("largest");
  const std::string path = folder.File("largest.dat");
  ASSERT_TRUE(platform::WriteFileAtomic(path, bench::LargeFile()));
  std::vector<std::string> messages;
  AnalysisModel m;
  ASSERT_TRUE(EngineDataFileRead(path, messages) && AnalysisModelBuild(m, messages))
      << (messages.empty() ? "" : messages[0]);
  StaticResults r;
  ASSERT_TRUE(StaticAnalysisRun(m, r, messages)) << (messages.empty() ? "" : messages[0]);
  Solved s;
  s.results = r;
  EXPECT_TRUE(InEquilibrium(s));
  double largest = 0;
  for (const CaseResult& c : r.cases)
    for (const Values6& u : c.displacement)
      for (int k = 0; k < 3; ++k) largest = std::max(largest, std::fabs(u[static_cast<std::size_t>(k)]));
  EXPECT_LT(largest, 3.5);
}

}  // namespace
}  // namespace zelk::engine::test

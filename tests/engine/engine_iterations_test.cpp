// The iterations of tension-only trusses and uplift supports: a converged
// case is a solution of the active set it ends with, cases start from their
// predecessor's set, a cycle is broken, a case that does not converge names
// what kept changing, and a factor changed in place gives the results of a
// fresh factorization.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "../../bench/BenchBracedFrame.h"
#include "engine_deck.h"

namespace zelk::engine::test {
namespace {

// A braced building frame (X-braces in every bay, uplift supports at the
// base, 50 cases of dead load and wind from turning directions with the
// uplift options 0 to 3), read and built.
struct Frame {
  bool built = false;
  AnalysisModel model;
  std::vector<std::string> messages;
};
Frame FrameOf(const std::string& deck) {
  DeckFolder folder("iterations");
  const std::string path = folder.File("braced.dat");
  Frame f;
  if (!platform::WriteFileAtomic(path, deck)) return f;
  f.built = EngineDataFileRead(path, f.messages) && AnalysisModelBuild(f.model, f.messages);
  return f;
}
Frame BracedBuilding(int nx, int ny, int nz, int iterations, bool mixed) {
  return FrameOf(bench::BracedFrameDeck(nx, ny, nz, iterations, mixed));
}

// Every converged case is a solution of the active set it stands for: each
// tension-only truss in the set in tension (or at zero), each one out of it
// carrying nothing and not stretched; each held uplift support still, and
// pulled up by no more than its resisting force; each released one carrying
// just its resisting force and not pushed below its support. `converged`
// counts the converged cases.
void ExpectSolutionsOfTheirActiveSets(const AnalysisModel& m, const StaticResults& r, int& converged) {
  std::vector<double> resist(m.nodes.size(), 0);
  converged = 0;
  for (std::size_t c = 0; c < r.cases.size(); ++c) {
    const CaseResult& cr = r.cases[c];
    const int option = m.cases[c].upliftOption;
    SCOPED_TRACE("case " + std::to_string(cr.number));
    if (cr.status == CaseConverged) {
      ++converged;
      EXPECT_TRUE(cr.equilibriumOk);
      double force = 0, move = 0;
      for (double n : cr.trussN) force = std::max(force, std::fabs(n));
      for (const Values6& x : cr.reaction)
        for (int k = 0; k < 3; ++k) force = std::max(force, std::fabs(x[static_cast<std::size_t>(k)]));
      for (const Values6& u : cr.displacement)
        for (int k = 0; k < 3; ++k) move = std::max(move, std::fabs(u[static_cast<std::size_t>(k)]));
      const double ft = 1e-8 * force, ut = 1e-8 * move;
      ASSERT_EQ(cr.trussActive.size(), m.trusses.size());
      ASSERT_EQ(cr.released.size(), m.nodes.size());
      for (std::size_t t = 0; t < m.trusses.size(); ++t) {
        const Truss& tr = m.trusses[t];
        if (!tr.tensionOnly) {
          EXPECT_TRUE(cr.trussActive[t]) << "truss " << tr.number;
          continue;
        }
        if (cr.trussActive[t]) {
          EXPECT_LE(cr.trussN[t], ft) << "truss " << tr.number << " in compression";
        } else {
          EXPECT_EQ(cr.trussN[t], 0.0) << "truss " << tr.number;
          double e = 0;
          for (std::size_t k = 0; k < 3; ++k)
            e += (cr.displacement[static_cast<std::size_t>(tr.nodeJ)][k] -
                  cr.displacement[static_cast<std::size_t>(tr.nodeI)][k]) * tr.dir[k];
          EXPECT_LE(tr.EA / tr.L * e, ft) << "truss " << tr.number << " out of action but stretched";
        }
      }
      for (std::size_t n = 0; n < m.nodes.size(); ++n) {
        if (m.nodes[n].support[2] != SupportKind::UpliftFixed) continue;
        const double R = cr.reaction[n][2], U = cr.displacement[n][2];
        const double held = option == 2 ? std::max(0.0, resist[n]) : 0;
        if (option != 2 && option != 3) {
          EXPECT_FALSE(cr.released[n]) << "node " << m.nodes[n].number;
          EXPECT_EQ(U, 0.0) << "node " << m.nodes[n].number;
        } else if (cr.released[n]) {
          EXPECT_NEAR(R, -held, ft) << "node " << m.nodes[n].number << " released";
          EXPECT_GE(U, -ut) << "node " << m.nodes[n].number << " released but pushed down";
        } else {
          EXPECT_EQ(U, 0.0) << "node " << m.nodes[n].number;
          EXPECT_GE(R, -held - ft) << "node " << m.nodes[n].number << " held but pulled up";
        }
      }
    }
    if (option == 1)
      for (std::size_t n = 0; n < m.nodes.size(); ++n) resist[n] += cr.reaction[n][2];
  }
}

TEST(EngineIterations, EveryConvergedCaseIsASolutionOfItsActiveSet) {
  struct Model {
    const char* name;
    int nx, ny, nz, iterations;
    bool mixed;
  };
  const Model models[] = {
      {"one bay, two storeys", 1, 1, 2, 10, false},
      {"3 x 2 bays, 4 storeys", 3, 2, 4, 10, false},
      {"4 x 4 bays, 6 storeys, one diagonal of each X tension-only", 4, 4, 6, 10, true},
      {"5 x 3 bays, 8 storeys, five iterations", 5, 3, 8, 5, false},
  };
  for (const Model& x : models) {
    SCOPED_TRACE(x.name);
    const Frame f = BracedBuilding(x.nx, x.ny, x.nz, x.iterations, x.mixed);
    ASSERT_TRUE(f.built) << (f.messages.empty() ? "" : f.messages[0]);
    StaticResults r;
    std::vector<std::string> errors;
    ASSERT_TRUE(StaticAnalysisRun(f.model, r, errors)) << (errors.empty() ? "" : errors[0]);
    ASSERT_EQ(r.cases.size(), 50u);
    int converged = 0;
    ExpectSolutionsOfTheirActiveSets(f.model, r, converged);
    EXPECT_EQ(converged, 50);
  }
}

TEST(EngineIterations, ATrussIsJudgedByItsOwnForcesNotByTheLargestReaction) {
  // Two parts of one model: a stiff bar that takes 1E7 to a support, and
  // beside it node 4 held between tension-only truss 2 (from node 3) and
  // ordinary truss 3 (to node 5), pushed towards node 3 by 0.01. Both acting,
  // truss 2 would carry 0.005 in compression, a millionth of the large
  // reaction: it must still leave, and truss 3 take the whole push.
  const std::string deck =
      "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,0,0,1,,    0,0,0,,0,\n    3,10,0,0,,    0,0,0,,0,\n"
      "    4,11,0,0,,    0,0,0,,0,\n    5,12,0,0,,    0,0,0,,0,\n"
      "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,0,1,1,1,,,,,,\n    3,1,1,1,1,1,1,,,,,,\n"
      "    4,0,1,1,1,1,1,,,,,,\n    5,1,1,1,1,1,1,,,,,,\n"
      "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
      "SECTION\nT1, 1,5,0,1,0,0,0,,,,,,,,,0,0,,,,,\"t\"\nT2, 1,5,0,1.0E+9,0,0,0,,,,,,,,,0,0,,,,,\"t\"\n"
      "TRUSS\n    1,    1,    2,T2,0,0,0,,,\n    2,    3,    4,T1,1,0,0,,,\n    3,    4,    5,T1,0,0,0,,,\n"
      "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,0,0,-10000000,0,0,0\n    4,-0.01,0,0,0,0,0\n"
      "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  const Solved s = SolveDeck(deck);
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  const CaseResult& c = s.Case();
  EXPECT_EQ(c.status, CaseConverged);
  EXPECT_TRUE(Near4(s.R(1, 3), 1e7));
  ASSERT_EQ(c.trussN.size(), 3u);
  EXPECT_FALSE(c.trussActive[1]) << "truss 2 in compression left in action";
  EXPECT_EQ(c.trussN[1], 0.0);
  EXPECT_TRUE(Near4(c.trussN[2], -0.01));
  EXPECT_TRUE(Near4(s.U(4, 1), -0.01 / 1000));
}

// The factor changed in place (every change, or up to the engine's limit)
// gives the results of one factorized afresh for every set: on uplift
// supports that are held and let go (a row and column taken out and put
// back), and on uplift springs that lift off (a rank-one change like a
// truss's).
TEST(EngineIterations, AFactorChangedInPlaceGivesTheResultsOfAFreshOne) {
  struct Base {
    const char* name;
    const char* boundary;  // the base nodes' line
  };
  for (const Base& base : {Base{"uplift supports", ",1,1,3,1,1,1,,,,,,\r\n"},
                           Base{"uplift springs", ",1,1,4,1,1,1,,,2.0E5,,,\r\n"}}) {
    SCOPED_TRACE(base.name);
    std::string deck = bench::BracedFrameDeck(4, 3, 5, 10, false);
    deck = std::regex_replace(deck, std::regex(",1,1,3,1,1,1,,,,,,\r\n"), base.boundary);
    // Wind strong enough to lift the windward corners.
    deck = std::regex_replace(deck, std::regex("(\"D\\+L[0-9]+\",[0-9], 1,1\\.0, [0-9]+),1\\.0"), "$1,3.0");
    const Frame f = FrameOf(deck);
    ASSERT_TRUE(f.built) << (f.messages.empty() ? "" : f.messages[0]);
    StaticResults fresh;
    std::vector<std::string> errors;
    StaticAnalysisOptions never;
    never.updateLimit = 0;
    ASSERT_TRUE(StaticAnalysisRun(f.model, fresh, errors, never));
    EXPECT_EQ(fresh.updates, 0);
    // The fixture does let supports go.
    int lifting = 0;
    for (const CaseResult& c : fresh.cases)
      lifting += std::count(c.released.begin(), c.released.end(), uint8_t{1}) > 0 ? 1 : 0;
    EXPECT_GT(lifting, 0);
    struct Way {
      const char* name;
      int32_t limit;
    };
    for (const Way& way : {Way{"the engine's limit", -1}, Way{"every change in place", 1 << 30}}) {
      SCOPED_TRACE(way.name);
      StaticAnalysisOptions options;
      options.updateLimit = way.limit;
      StaticResults r;
      ASSERT_TRUE(StaticAnalysisRun(f.model, r, errors, options));
      EXPECT_GT(r.updates, 0);
      EXPECT_LT(r.factorizations, fresh.factorizations);
      ASSERT_EQ(r.cases.size(), fresh.cases.size());
      for (std::size_t c = 0; c < r.cases.size(); ++c) {
        SCOPED_TRACE("case " + std::to_string(c + 1));
        const CaseResult &a = r.cases[c], &b = fresh.cases[c];
        EXPECT_EQ(a.status, b.status);
        EXPECT_EQ(a.trussActive, b.trussActive);
        EXPECT_EQ(a.released, b.released);
        const auto expectNear = [](const auto& got, const auto& want, const char* what) {
          double scale = 0, worst = 0;
          for (std::size_t n = 0; n < want.size(); ++n)
            for (std::size_t k = 0; k < want[n].size(); ++k) {
              scale = std::max(scale, std::fabs(want[n][k]));
              worst = std::max(worst, std::fabs(got[n][k] - want[n][k]));
            }
          EXPECT_LE(worst, 1e-10 * scale) << what;
        };
        expectNear(a.displacement, b.displacement, "displacements");
        expectNear(a.reaction, b.reaction, "reactions");
        expectNear(a.springForce, b.springForce, "spring forces");
        double nScale = 0, nWorst = 0;
        for (std::size_t t = 0; t < b.trussN.size(); ++t) {
          nScale = std::max(nScale, std::fabs(b.trussN[t]));
          nWorst = std::max(nWorst, std::fabs(a.trussN[t] - b.trussN[t]));
        }
        EXPECT_LE(nWorst, 1e-10 * nScale);
      }
    }
  }
}

// One bay with a tension-only X-brace under a horizontal load.
std::string OneBay(const std::string& cases) {
  return "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4,0,0,,    0,0,0,,0,\n    3,0,0,3,,    0,0,0,,0,\n"
         "    4,4,0,3,,    0,0,0,,0,\n"
         "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n"
         "    3,0,1,0,1,1,1,,,,,,\n    4,0,1,0,1,1,1,,,,,,\n"
         "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\nSECTION\nT1, 1,5,0,1,0,0,0,,,,,,,,,0,0,,,,,\"t\"\nTRUSS\n"
         "    1,    1,    3,T1,0,0,0,,,\n    2,    2,    4,T1,0,0,0,,,\n    3,    3,    4,T1,0,0,0,,,\n"
         "    4,    1,    4,T1,1,0,0,,,\n    5,    2,    3,T1,1,0,0,,,\n"
         "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    3,1,0,0,0,0,0\nCALCULATION-CASE\n" + cases;
}
std::string TwoCases() {
  return " 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
         " 2,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
}

TEST(EngineIterations, ACaseStartsFromTheActiveSetItsPredecessorEndedWith) {
  const Solved s = SolveDeck(OneBay(TwoCases()));
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  EXPECT_EQ(s.Case(1).solves, 2);  // all braces, then without the compressed one
  EXPECT_EQ(s.Case(2).solves, 1);  // the same load: the first set already holds
  for (int c = 1; c <= 2; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(s.Case(c).status, CaseConverged);
    EXPECT_TRUE(Near4(s.Case(c).trussN[3], -5.0 / 4));
    EXPECT_EQ(s.Case(c).trussN[4], 0.0);
  }
  EXPECT_EQ(s.Case(2).trussActive, s.Case(1).trussActive);
}

// A beam on a row of uplift supports, its far end pulled up: each solve
// shows the next support along the row pulled, so a case that starts from
// every support held needs a solve per support that lifts. Six cases of the
// same loads: the dead load alone collecting the resisting force, then the
// uplift analyses with and without it, one without uplift analysis, and the
// two analyses again.
std::string BeamOnUpliftSupports() {
  std::string t = "NODE\n";
  for (int k = 1; k <= 8; ++k) t += "    " + std::to_string(k) + "," + std::to_string(4 * (k - 1)) + ",0,0,,    0,0,0,,0,\n";
  t += "BOUNDARY\n";
  for (int k = 1; k <= 8; ++k) t += "    " + std::to_string(k) + ",1,1,3,1,0,1,,,,,,\n";
  t += "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\nSECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\nMEMBER\n";
  for (int k = 1; k < 8; ++k)
    t += "    " + std::to_string(k) + ",    " + std::to_string(k) + ",    " + std::to_string(k + 1) +
         ",0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n";
  t += "LOAD-DEFINITION\n 1,0,0,0,\"dead\",0\nF-NODE\n";
  for (int k = 1; k <= 8; ++k) t += "    " + std::to_string(k) + ",0,0,-10,0,0,0\n";
  t += "LOAD-DEFINITION\n 2,0,0,0,\"up\",0\nF-NODE\n    8,0,0,25,0,0,0\nCALCULATION-CASE\n";
  t += " 1,\"D\",1, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  const int options[] = {2, 3, 0, 2, 3};
  for (int c = 2; c <= 6; ++c)
    t += " " + std::to_string(c) + ",\"C\"," + std::to_string(options[c - 2]) +
         ", 1,1.0, 2,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  return t;
}

// A case with uplift analysis starts from the supports the last case with
// the same analysis released: the predecessor without uplift analysis holds
// them all, and one with the other analysis releases others (the resisting
// force differs), so either would make the case lift them again one by one.
TEST(EngineIterations, AnUpliftCaseStartsFromTheSupportsTheLastCaseOfItsKindReleased) {
  const Solved s = SolveDeck(BeamOnUpliftSupports(), "0,0,0,2,9.80665,20");
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  for (int c = 1; c <= 6; ++c) {
    SCOPED_TRACE("case " + std::to_string(c));
    EXPECT_EQ(s.Case(c).status, CaseConverged);
  }
  // The fixture does what it is for: several supports lift, one a solve,
  // and the two analyses release different ones.
  const auto lifted = [&](int c) {
    return std::count(s.Case(c).released.begin(), s.Case(c).released.end(), uint8_t{1});
  };
  EXPECT_GE(lifted(3), 3);
  EXPECT_GE(s.Case(3).solves, 4);
  EXPECT_GE(lifted(2), 1);
  EXPECT_NE(s.Case(2).released, s.Case(3).released);
  struct Again {
    int c, first;
  };
  for (const Again& a : {Again{5, 2}, Again{6, 3}}) {
    SCOPED_TRACE("case " + std::to_string(a.c) + " after case " + std::to_string(a.first));
    EXPECT_EQ(s.Case(a.c).solves, 1);
    EXPECT_EQ(s.Case(a.c).released, s.Case(a.first).released);
    for (int node = 1; node <= 8; ++node) EXPECT_NEAR(s.R(node, 3, a.c), s.R(node, 3, a.first), 1e-9) << node;
  }
}

// A case that is not computed resists nothing, and a later uplift case
// with the resisting force does not run without what it would have given:
// it is refused naming that case. Oracle: without that case the uplift case
// runs on the force the other case gives.
TEST(EngineIterations, ACaseNotComputedAddsNothingToTheResistingForce) {
  const auto deck = [](bool refusedBetween) {
    std::string t = BeamOnUpliftSupports();
    t = t.substr(0, t.find("CALCULATION-CASE"));
    t += "LOAD-DEFINITION\n 3,0,0,0,\"turn\",0\nF-NODE\n    4,0,0,0,0,1.0E6,0\nCALCULATION-CASE\n";
    t += " 1,\"D\",1, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
    if (refusedBetween) t += " 2,\"T\",1, 3,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
    t += " " + std::string(refusedBetween ? "3" : "2") + ",\"C\",2, 1,1.0, 2,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
    return t;
  };
  const Solved with = SolveDeck(deck(true), "0,0,0,2,9.80665,20");
  const Solved without = SolveDeck(deck(false), "0,0,0,2,9.80665,20");
  ASSERT_TRUE(with.solved) << with.FirstMessage();
  ASSERT_TRUE(without.solved) << without.FirstMessage();
  ASSERT_EQ(with.Case(2).status, CaseNotComputed);
  ASSERT_EQ(with.Case(3).status, CaseNotComputed);
  ASSERT_FALSE(with.Case(3).notes.empty());
  EXPECT_EQ(with.Case(3).notes[0], "浮上り抵抗力を与える解析ケース 2 が未計算のため、この解析ケースは計算しませんでした。");
  for (int node = 1; node <= 8; ++node) EXPECT_EQ(with.R(node, 3, 3), 0.0) << node;
  ASSERT_EQ(without.Case(2).status, CaseConverged);
  EXPECT_TRUE(std::count(without.Case(2).released.begin(), without.Case(2).released.end(), uint8_t{1}) > 0);
}

// A case still unconverged at the iteration limit says so in the print file
// and names the trusses and uplift supports whose state kept changing.
TEST(EngineIterations, ACaseThatDoesNotConvergeNamesWhatKeptChanging) {
  struct Deck {
    const char* name;
    std::string body;
    std::string note;
  };
  const Deck decks[] = {
      {"a brace", OneBay(TwoCases()),
       "引張材と浮上りの反復が収束しませんでした。状態が変わり続けた引張材: 5。"},
      {"a support",
       "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,2,0,0,,    0,0,0,,0,\n"
       "BOUNDARY\n    1,1,1,3,1,0,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n"
       "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\nSECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
       "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
       "LOAD-DEFINITION\n 1,0,0,0,\"up\",0\nF-NODE\n    1,0,0,4,0,0,0\nCALCULATION-CASE\n"
       " 1,\"C\",3, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
       " 2,\"C\",3, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n",
       "引張材と浮上りの反復が収束しませんでした。状態が変わり続けた浮上り支点の節点: 1。"},
  };
  for (const Deck& d : decks) {
    SCOPED_TRACE(d.name);
    const Solved s = SolveDeck(d.body, "0,0,0,2,9.80665,1");
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    EXPECT_EQ(s.Case(1).status, CaseNotConverged);
    ASSERT_EQ(s.Case(1).notes.size(), 1u);
    EXPECT_EQ(s.Case(1).notes[0], d.note);
    // The second case starts where the first stopped, and converges.
    EXPECT_EQ(s.Case(2).status, CaseConverged);
    EXPECT_TRUE(s.Case(2).notes.empty());
    PrintRun run;
    run.model = &s.model;
    run.results = &s.results;
    const std::string text = PrintFileText(run);
    EXPECT_NE(text.find("  未収束  "), std::string::npos);
    EXPECT_NE(text.find("\r\n      注: " + d.note + "\r\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace zelk::engine::test

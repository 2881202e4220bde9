// A case never runs on something another case did not give it. The class,
// every place where a case, a combination or an option run takes something
// from another case:
//   - a case with uplift analysis and the resisting force (option 2) takes
//     that force from the reactions of every case before it that supplies it
//     (option 1) -- the one place where a case's results depend on another's;
//   - each case's iteration of tension-only trusses and uplift supports starts
//     from the active set the case before ended with, and an uplift case from
//     the supports the last case with its analysis released: a start only (a
//     case that settles has the same results from any start); a case that
//     does not settle from a start it was handed runs again from every truss
//     acting and every support held, so that its last solve is its own;
//   - the load definitions a case combines are definitions, not cases: none;
//   - the section design takes its long-term and horizontal cases by their
//     row (the design conditions), the stiffness-ratio program its X, Y and
//     centre-of-gravity cases (the condition file), the result pick-up and
//     the diagrams a case by its row: a case not computed has no work files
//     and no result, one not settled is refused by name (the design and the
//     stiffness-ratio program hold their own tests of both);
//   - the eigenvalue program takes no case: it analyses the linear
//     stiffness.
// For the option-2 case, every state of what supplies its force: computed,
// not computed for a load along a direction without stiffness, not computed
// for a result out of all proportion, not settled, placed after it, or
// absent. Oracle: a supply that settled gives the case the results of the
// same loads with every support held (the base stays down), none of the
// others runs it at all: it is not computed, with a note naming the case
// that did not supply its force or the order. A case that does not depend
// on another gives the same results wherever it stands among the cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_deck.h"

namespace zelk::engine::test {
namespace {

// A portal in the X-Z plane of steel H sections (kN, m): columns 1-3 and
// 2-4 of 4 m, a girder 3-4 of 6 m, on bases that hold everything but let
// go upwards (code 3 in Z). `extra` adds nodes, supports, trusses and loads
// after the portal's own; `cases` are the case rows.
std::string Portal(const std::string& extraNodes, const std::string& extraTrusses, const std::string& loads,
                   const std::string& cases) {
  return "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,6,0,0,,    0,0,0,,0,\n    3,0,0,4,,    0,0,0,,0,\n"
         "    4,6,0,4,,    0,0,0,,0,\n" +
         extraNodes +
         "BOUNDARY\n    1,1,1,3,1,1,1,,,,,,\n    2,1,1,3,1,1,1,,,,,,\n"
         "MATERIAL\n 1,2.05E+08,7.9E+07,1.2E-05,0.3,0,\"steel\"\n"
         "SECTION\nC1, 1,1,6,0.3,0.3,0.01,0.015,,,,,,,,,0,0,,,,,\"H-300x300\"\n"
         "G1, 1,1,5,0.5,0.2,0.01,0.016,,,,,,,,,0,0,,,,,\"H-500x200\"\n"
         "T1, 1,5,0,0.001,0,0,0,,,,,,,,,0,0,,,,,\"rod\"\n"
         "MEMBER\n    1,    1,    3,0,0,0,0,0,0,C1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
         "    2,    2,    4,0,0,0,0,0,0,C1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
         "    3,    3,    4,0,0,0,0,0,0,G1,    0,0,0,,,0,0,,,,,,,,,,,,,\n" +
         (extraTrusses.empty() ? std::string() : "TRUSS\n" + extraTrusses) + loads + "CALCULATION-CASE\n" + cases;
}

std::string CaseRow(int n, int uplift, const std::string& terms) {
  std::string t = " " + std::to_string(n) + ",\"C" + std::to_string(n) + "\"," + std::to_string(uplift) + ", " + terms;
  const int pairs = static_cast<int>(std::count(terms.begin(), terms.end(), ',') + 1) / 2;
  for (int k = pairs; k < 10; ++k) t += ", 0,";
  return t + "\n";
}

// Definition 1 the gravity (100 kN down at each top), 2 the wind (60 kN in X
// at node 3), 3 whatever spoils the supply.
std::string Loads(const std::string& spoil) {
  return "LOAD-DEFINITION\n 1,0,0,0,\"D\",0\nF-NODE\n    3,0,0,-100,0,0,0\n    4,0,0,-100,0,0,0\n" + spoil +
         "LOAD-DEFINITION\n 2,0,0,0,\"W\",0\nF-NODE\n    3,60,0,0,0,0,0\n";
}

struct Supply {
  const char* name;
  std::string nodes, trusses, spoil;  // what the supplying case meets
  std::string cases;                  // the case rows; the consumer is the last
  int consumer;
  const char* note;  // empty: computed
  std::string control = "0,0,0,2,9.80665,5";
};

TEST(CaseSourcesWalk, ACaseWithTheResistingForceRunsOnlyOnWhatItsSupplyGave) {
  // A node on a vertical truss above node 4: a load across the truss lies
  // along a direction without stiffness.
  const std::string mast = "    5,6,0,5,,    0,0,0,,0,\n";
  const std::string mastTruss = "    1,    4,    5,T1,0,0,0,,,\n";
  const std::string across = "F-NODE\n    5,1,0,0,0,0,0\n";
  // A node on a truss along X from node 3, held across by springs of next to
  // nothing: a load across moves it farther than the model is large.
  const std::string tail = "    6,-2,0,4,,    0,0,0,,0,\n";
  const std::string tailTruss = "    2,    3,    6,T1,0,0,0,,,\n";
  const std::string tailSprings = "    6,0,2,2,1,1,1,,1.0E-9,1.0E-9,,,\n";
  const std::string sideways = "F-NODE\n    6,0,1,0,0,0,0\n";
  // A tension-only brace the gravity squeezes: it goes out after the first
  // solve, which an iteration limit of 1 does not allow.
  const std::string brace = "    3,    1,    4,T1,1,0,0,,,\n";
  const Supply supplies[] = {
      {"supplied", "", "", "", CaseRow(1, 1, "1,1.0") + CaseRow(2, 2, "1,1.0, 2,1.0"), 2, ""},
      {"supply with a load along no stiffness", mast, mastTruss, across,
       CaseRow(1, 1, "1,1.0") + CaseRow(2, 2, "1,1.0, 2,1.0"), 2, "浮上り抵抗力を与える解析ケース 1 が未計算のため"},
      {"supply out of all proportion", tail, tailTruss, sideways,
       CaseRow(1, 1, "1,1.0") + CaseRow(2, 2, "1,1.0, 2,1.0"), 2, "浮上り抵抗力を与える解析ケース 1 が未計算のため"},
      {"supply not settled", "", brace, "", CaseRow(1, 1, "1,1.0") + CaseRow(2, 2, "1,1.0, 2,1.0"), 2,
       "浮上り抵抗力を与える解析ケース 1 が未収束のため", "0,0,0,2,9.80665,1"},
      {"a second supply not computed", mast, mastTruss, "",
       CaseRow(1, 1, "1,1.0") + CaseRow(2, 1, "3,1.0") + CaseRow(3, 2, "1,1.0, 2,1.0"), 3,
       "浮上り抵抗力を与える解析ケース 2 が未計算のため"},
      {"supply after it", "", "", "", CaseRow(1, 2, "1,1.0, 2,1.0") + CaseRow(2, 1, "1,1.0"), 1,
       "浮上り抵抗力を与える解析ケース 2（浮き上り 1）がこの解析ケースより後にあるため"},
      {"no supply at all", "", "", "", CaseRow(1, 0, "1,1.0") + CaseRow(2, 2, "1,1.0, 2,1.0"), 2,
       "浮上り抵抗力を与える解析ケース（浮き上り 1）がないため"},
  };
  for (const Supply& s : supplies) {
    SCOPED_TRACE(s.name);
    // The second supply's own definition: the load across the mast.
    const std::string loads =
        Loads(s.spoil) + (std::string(s.name) == "a second supply not computed"
                              ? "LOAD-DEFINITION\n 3,0,0,0,\"X\",0\n" + across
                              : std::string());
    std::string nodes = s.nodes;
    std::string body = Portal(nodes, s.trusses, loads, s.cases);
    if (!s.nodes.empty() && s.nodes == tail)
      body.replace(body.find("MATERIAL"), 0, tailSprings);
    const Solved x = SolveDeck(body, s.control);
    ASSERT_TRUE(x.solved) << x.FirstMessage();
    const CaseResult& c = x.Case(s.consumer);
    if (std::string(s.note).empty()) {
      ASSERT_EQ(c.status, CaseConverged) << (c.notes.empty() ? "" : c.notes[0]);
      // The oracle: the same loads with the supports held throughout.
      const Solved held = SolveDeck(Portal("", "", Loads(""), CaseRow(1, 0, "1,1.0, 2,1.0")));
      ASSERT_TRUE(held.solved) << held.FirstMessage();
      for (int node : {1, 2})
        for (int dof = 1; dof <= 6; ++dof)
          EXPECT_NEAR(x.R(node, dof, s.consumer), held.R(node, dof), 1e-6 * 200) << node << " " << dof;
      for (int m = 1; m <= 3; ++m)
        for (int term = 1; term <= 12; ++term)
          EXPECT_NEAR(x.F(m, term, s.consumer), held.F(m, term), 1e-6 * 200) << m << " " << term;
      EXPECT_EQ(x.U(1, 3, s.consumer), 0.0);
      continue;
    }
    EXPECT_EQ(c.status, CaseNotComputed);
    ASSERT_FALSE(c.notes.empty());
    EXPECT_NE(c.notes[0].find(s.note), std::string::npos) << c.notes[0];
    EXPECT_NE(c.notes[0].find("この解析ケースは計算しませんでした"), std::string::npos) << c.notes[0];
    // No result stands for it.
    for (int node : {1, 2}) EXPECT_EQ(x.R(node, 3, s.consumer), 0.0);
    EXPECT_EQ(x.U(3, 1, s.consumer), 0.0);
  }
}

// A case that takes nothing from another has its own results wherever it
// stands: the results of the case analysed alone. A case that settles does
// so on the one state its loads allow, from whatever start it is handed
// (with an iteration limit of 1 a start that suits it settles where the
// start of every truss acting does not); one that does not settle has the
// last solve of its own start. Cases of a braced bay whose tension-only
// braces change, in two orders, against each case alone: alone with the
// same limit when it did not settle, alone with room to settle when it did.
TEST(CaseSourcesWalk, ACaseThatTakesNothingFromAnotherIsTheSameInAnyOrder) {
  const std::string bay =
      "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4,0,0,,    0,0,0,,0,\n    3,0,0,3,,    0,0,0,,0,\n"
      "    4,4,0,3,,    0,0,0,,0,\n"
      "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n    3,0,1,0,1,0,1,,,,,,\n    4,0,1,0,1,0,1,,,,,,\n"
      "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
      "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\nT1, 1,5,0,0.5,0,0,0,,,,,,,,,0,0,,,,,\"t\"\n"
      "MEMBER\n    1,    1,    3,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
      "    2,    2,    4,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
      "    3,    3,    4,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
      "TRUSS\n    1,    1,    4,T1,1,0,0,,,\n    2,    2,    3,T1,1,0,0,,,\n"
      "LOAD-DEFINITION\n 1,0,0,0,\"+X\",0\nF-NODE\n    3,1,0,-4,0,0,0\n"
      "LOAD-DEFINITION\n 2,0,0,0,\"-X\",0\nF-NODE\n    4,-1,0,-4,0,0,0\n"
      "LOAD-DEFINITION\n 3,0,0,0,\"down\",0\nF-NODE\n    3,0,0,-1,0,0,0\n    4,0,0,-1,0,0,0\n"
      "CALCULATION-CASE\n";
  const std::string rows[] = {CaseRow(1, 0, "1,1.0"), CaseRow(2, 0, "2,1.0"), CaseRow(3, 0, "3,1.0")};
  const std::string tight = "0,0,0,2,9.80665,1", room = "0,0,0,2,9.80665,20";
  for (const std::vector<int>& order : {std::vector<int>{0, 1, 2}, std::vector<int>{1, 0, 2}, std::vector<int>{2, 1, 0}}) {
    std::string body = bay;
    for (int k : order) body += rows[k];
    const Solved all = SolveDeck(body, tight);
    ASSERT_TRUE(all.solved) << all.FirstMessage();
    for (std::size_t place = 0; place < order.size(); ++place) {
      const int k = order[place];
      SCOPED_TRACE("case " + std::to_string(k + 1) + " in place " + std::to_string(place + 1));
      const CaseResult& c = all.Case(static_cast<int>(place + 1));
      const Solved alone = SolveDeck(bay + rows[k], c.status == CaseConverged ? room : tight);
      ASSERT_TRUE(alone.solved) << alone.FirstMessage();
      ASSERT_EQ(alone.Case().status, c.status);
      for (int n = 1; n <= 4; ++n)
        for (int dof = 1; dof <= 6; ++dof)
          EXPECT_NEAR(all.U(n, dof, static_cast<int>(place + 1)), alone.U(n, dof), 1e-12) << n << " " << dof;
      for (std::size_t t = 0; t < 2; ++t) EXPECT_NEAR(c.trussN[t], alone.Case().trussN[t], 1e-12) << t;
    }
  }
}

}  // namespace
}  // namespace zelk::engine::test

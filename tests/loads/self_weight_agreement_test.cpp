// The node weights count the self weight the analysis loads: for each kind
// of element, with and without the definition's self-weight flag, the
// weights the node-weight calculation gives every node equal the vertical
// reactions the analysis finds when every node is held (each node then
// carries back exactly the load the analysis put on it), and their sum is
// the element's weight worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine_deck.h"
#include "loads/CmqTerms.h"
#include "loads/seismic/NodeWeight.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "support/ScriptedHooks.h"

namespace zelk::loads {
namespace {

constexpr double kPi = 3.14159265358979;

std::string NodeLine(int n, double x, double y, double z) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "    %d,%.12g,%.12g,%.12g,,    0,0,0,,0,\n", n, x, y, z);
  return buf;
}

std::string MemberLine(int n, int i, int j, const std::string& section) {
  return "    " + std::to_string(n) + ",    " + std::to_string(i) + ",    " + std::to_string(j) +
         ",0,0,0,0,0,0," + section + ",    0,0,0,,,0,0,,,,,,,,,,,,,\n";
}

// Steel 77 and concrete 24 per unit volume.
const std::string kMaterials =
    "MATERIAL\n 1,2.05E+8,7.9E+7,1.0E-5,0.3,77,\"steel\"\n 2,2.1E+7,8.75E+6,1.0E-5,0.2,24,\"concrete\"\n";

struct Element {
  const char* kind;
  std::string control;  // unit system in the fourth field
  std::vector<std::array<double, 3>> nodes;
  std::string body;     // SECTION, MEMBER, TRUSS, WALL sections
  double weight;        // by hand
};

TEST(SelfWeightAgreement, NodeWeightsHoldWhatTheAnalysisLoadsNodeByNode) {
  CmqTablesInit();
  testing::ScriptedHooks hooks;
  // H 0.3 x 0.15 x 0.0065 x 0.009 with fillets of 0.013, and 0.1 added per length.
  const double hArea = 0.3 * 0.15 - (0.15 - 0.0065) * (0.3 - 2 * 0.009) + (4 - kPi) * 0.013 * 0.013;
  const double pipeArea = kPi * (0.2 * 0.2 - 0.18 * 0.18) / 4;
  const std::vector<std::array<double, 3>> wallCorners = {{0, 0, 0}, {4, 0, 0}, {0.5, 0, 3}, {3.5, 0, 3}};
  const std::vector<std::array<double, 3>> squareCorners = {{0, 0, 0}, {4, 0, 0}, {0, 0, 3}, {4, 0, 3}};
  const Element elements[] = {
      {"frame member: a beam of 0.3 x 0.6", "0,0,0,2,9.80665,5", {{0, 0, 0}, {6, 0, 0}},
       "SECTION\nG1, 2,2,1,0.3,0.6,,,,,1.2,1.2,,,,,0,0,,,,,\"g\"\nMEMBER\n" + MemberLine(1, 1, 2, "G1"),
       24 * 0.18 * 6},
      {"frame member: the same beam in cm (unit system 1)", "0,0,0,1,9.80665,5", {{0, 0, 0}, {6, 0, 0}},
       "SECTION\nG1, 2,2,1,30,60,,,,,1.2,1.2,,,,,0,0,,,,,\"g\"\nMEMBER\n" + MemberLine(1, 1, 2, "G1"),
       24 * 0.18 * 6},
      {"frame member: a sloping rafter of a filleted H", "0,0,0,2,9.80665,5", {{0, 0, 0}, {4, 0, 3}},
       "SECTION\nH1, 1,2,6,0.3,0.15,0.0065,0.009,0.013,0.1,,,,,,,0,0,,,,,\"h\"\nMEMBER\n" + MemberLine(1, 1, 2, "H1"),
       (77 * hArea + 0.1) * 5},
      {"truss: a pipe diagonal", "0,0,0,2,9.80665,5", {{0, 0, 0}, {3, 4, 0}},
       "SECTION\nP1, 1,5,3,0.2,0.01,,,,,,,,,,,0,0,,,,,\"p\"\nTRUSS\n    1,    1,    2,P1,0,0,0,,,\n",
       77 * pipeArea * 5},
      {"wall by its thickness (method 0), narrower at the top", "0,0,0,2,9.80665,5", wallCorners,
       "WALL\n    1,    1,    2,    3,    4, 2,0,0.2,,,\n", 24 * 0.2 * 10.5},
      {"wall by a section's drawn thickness (method 1)", "0,0,0,2,9.80665,5", squareCorners,
       "SECTION\nW1, 2,6,1,0.18,1,,,,,,,,,,,0,1,0.18,1,,,\"w\"\nWALL\n    1,    1,    2,    3,    4, 2,1,W1,,,\n",
       24 * 0.18 * 12},
      {"wall by its given areas (method 2)", "0,0,0,2,9.80665,5", squareCorners,
       "WALL\n    1,    1,    2,    3,    4, 2,2,0.5,0.6,1,\n", 24 * 0.6 * 3},
  };
  for (const Element& e : elements) {
    for (const int flag : {1, 0}) {
      SCOPED_TRACE(std::string(e.kind) + (flag == 1 ? ", self weight on" : ", self weight off"));
      std::string body = "NODE\n";
      for (std::size_t k = 0; k < e.nodes.size(); ++k)
        body += NodeLine(static_cast<int>(k + 1), e.nodes[k][0], e.nodes[k][1], e.nodes[k][2]);
      body += "BOUNDARY\n";
      for (std::size_t k = 0; k < e.nodes.size(); ++k) body += "    " + std::to_string(k + 1) + ",1,1,1,1,1,1,,,,,,\n";
      body += kMaterials + e.body + "LOAD-DEFINITION\n 1,0,0," + std::to_string(flag) + ",\"D\",0\n" +
              "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
      const engine::test::Solved s = engine::test::SolveDeck(body, e.control);
      ASSERT_TRUE(s.solved) << s.FirstMessage();
      NodeWeightCalc({true});
      double sum = 0;
      for (std::size_t k = 0; k < e.nodes.size(); ++k) {
        const int32_t number = static_cast<int32_t>(k + 1);
        SCOPED_TRACE("node " + std::to_string(number));
        const int32_t row = model::NodeIndexByNumber[static_cast<std::size_t>(number)];
        const auto& a = model::NodeAttributeTable[static_cast<std::size_t>(row)];
        const double carried = s.R(number, 3);  // the reaction up: the load the node carries down
        EXPECT_NEAR(a.LongTermWeight, carried, 1e-9 * (1 + std::fabs(carried)));
        EXPECT_NEAR(a.SeismicWeight, carried, 1e-9 * (1 + std::fabs(carried)));
        sum += a.SeismicWeight;
      }
      EXPECT_NEAR(sum, flag == 1 ? e.weight : 0.0, 1e-9 * e.weight);
    }
  }
}

}  // namespace
}  // namespace zelk::loads

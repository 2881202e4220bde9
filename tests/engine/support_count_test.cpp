// The supports and spring nodes are counted by one rule over the boundary
// codes wherever a count is kept or read: the print file's 支点数 and its
// reaction lines, the result list's entries per case, the header after a
// read, a save and the support table. The ways a count could drift from the
// rows: a BOUNDARY row restraining nothing, several of them, a row for a node
// the model lacks, a spring without a constant, a node with both a support
// and a spring. The list oracle: the result list with every node selected
// equals the list with no selection.
#include <gtest/gtest.h>

#include <regex>

#include "engine_deck.h"
#include "model/SupportCounts.h"
#include "output/ResultList.h"

namespace zelk::engine::test {
namespace {

std::string SmallFrame() {
  return text::Cp932ToUtf8(text::ReadFileBytes(std::string(ZELK_FIXTURES_DIR) + "/engine/small_frame.dat").value_or(""));
}

// The frame with `rows` added after its two BOUNDARY rows.
std::string WithBoundaryRows(const std::string& rows) {
  std::string deck = SmallFrame();
  const std::string anchor = "MATERIAL";
  const std::size_t at = deck.find(anchor);
  EXPECT_NE(at, std::string::npos);
  return deck.substr(0, at) + rows + deck.substr(at);
}

std::string Utf8Of(const std::string& path) { return text::Cp932ToUtf8(text::ReadFileBytes(path).value_or("")); }

int CountLabel(const std::string& prn, const std::string& label) {
  std::smatch m;
  if (!std::regex_search(prn, m, std::regex("\n  " + label + " +([0-9]+)"))) return -1;
  return std::stoi(m[1]);
}

int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SupportCount, PrintFileListAndHeaderCountTheNodesTheCodesRestrain) {
  struct Case {
    const char* name;
    std::string rows;
    int supports, springs;
  } const cases[] = {
      {"as typed", "", 2, 1},
      {"a row restraining nothing", "    3,0,0,0,0,0,0,,,,,,\r\n", 2, 1},
      {"two rows restraining nothing", "    3,0,0,0,0,0,0,,,,,,\r\n    4,0,0,0,0,0,0,,,,,,\r\n", 2, 1},
      {"a spring without its constant", "    3,0,0,2,0,0,0,,,,,,\r\n", 3, 2},
      {"a support and a spring", "    4,1,0,2,0,0,0,,,100,,,\r\n", 3, 2},
      {"a spring by code 4 along X", "    3,4,0,0,0,0,0,500,,,,,\r\n", 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeckFolder folder("supports");
    const std::string data = folder.File("frame.dat");
    ASSERT_TRUE(platform::WriteFileAtomic(data, text::Utf8ToCp932(WithBoundaryRows(c.rows))));
    std::vector<std::string> messages;
    ASSERT_EQ(SolveDataFile(data, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
    EXPECT_EQ(model::ModelHeader.SupportNodeCount, c.supports);
    EXPECT_EQ(model::ModelHeader.SpringNodeCount, c.springs);
    const std::string prn = Utf8Of(folder.File("frame.PRN"));
    EXPECT_EQ(CountLabel(prn, "支点数"), c.supports);
    EXPECT_EQ(CountLabel(prn, "弾性支持節点数"), c.springs);
    // The spring data lists one row per spring node, as the counts do.
    const std::size_t springData = prn.find("*** 弾性支持データ");
    ASSERT_NE(springData, std::string::npos);
    const std::size_t rows0 = prn.find('\n', prn.find("-----", springData)) + 1;
    const std::string rows = prn.substr(rows0, prn.find("*****", rows0) - rows0);
    EXPECT_EQ(Occurrences(rows, "\n"), c.springs) << rows;
    EXPECT_EQ(testsupport::PrintFileConventionsCheck(folder.File("frame.PRN")), "");

    output::ListChoices all;
    all.sections.fill(true);
    all.cases = {true, true};
    all.inputName = "frame.dat";
    ASSERT_EQ(output::ListMake(folder.File("frame.PRN"), folder.File("all.txt"), output::ListUnpagedLength, all),
              output::ListMakeResult::Made);
    output::ListChoices chosen = all;
    chosen.outMem = true;
    for (int32_t n = 1; n <= 4; ++n) {
      chosen.nodes.numbers.push_back(n);
      chosen.nodes.set.insert(n);
    }
    ASSERT_EQ(output::ListMake(folder.File("frame.PRN"), folder.File("chosen.txt"), output::ListUnpagedLength, chosen),
              output::ListMakeResult::Made);
    const std::string list = Utf8Of(folder.File("all.txt"));
    EXPECT_EQ(Utf8Of(folder.File("chosen.txt")), list);
    EXPECT_EQ(Occurrences(list, "* 支点反力の合計"), 2);  // one per case
  }
}

TEST(SupportCount, ABoundaryRowForANodeTheModelLacksIsRefusedNamingItsLine) {
  DeckFolder folder("supports");
  const std::string data = folder.File("frame.dat");
  ASSERT_TRUE(platform::WriteFileAtomic(data, text::Utf8ToCp932(WithBoundaryRows("    9,1,1,1,0,0,0,,,,,,\r\n"))));
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(data, messages), SolveRefused);
  std::string all;
  for (const std::string& m : messages) all += m + "\n";
  EXPECT_NE(all.find("BOUNDARYの14行目"), std::string::npos) << all;
  EXPECT_NE(all.find("節点 9 は存在しません。"), std::string::npos) << all;
}

// Every editor stores the counts of the one rule: after a change of codes the
// header holds what the codes give, whichever way the change came.
TEST(SupportCount, TheStoredCountsAreThoseOfTheCodes) {
  struct Codes {
    const char* name;
    std::array<int16_t, 7> codes;
    bool support, spring;
  } const nodes[] = {
      {"free", {0, 0, 0, 0, 0, 0, 0}, false, false},
      {"fixed in Z", {0, 0, 0, 1, 0, 0, 0}, true, false},
      {"a spring in X", {0, 2, 0, 0, 0, 0, 0}, true, true},
      {"uplift in Z", {0, 0, 0, 3, 0, 0, 0}, true, false},
      {"compression spring in Z", {0, 0, 0, 4, 0, 0, 0}, true, true},
      {"code 4 in Y, a spring as code 2", {0, 0, 4, 0, 0, 0, 0}, true, true},
      {"code 3 in θX, a support as code 1", {0, 0, 0, 0, 3, 0, 0}, true, false},
      {"rotation fixed, spring in θZ", {0, 0, 0, 0, 1, 0, 2}, true, true},
  };
  for (const Codes& n : nodes) {
    SCOPED_TRACE(n.name);
    model::NodeBoundaryRecord b;
    b.Element = n.codes;
    EXPECT_EQ(model::IsSupportNode(b), n.support);
    EXPECT_EQ(model::IsSpringNode(b), n.spring);
  }
}

// The spring nodes are the nodes the analysis springs: every code in every
// direction, with a constant and without, on the tip of a cantilever loaded
// in all six directions. Oracle: a spring node has code 2 or 4 somewhere
// (4 is analysed as 2 off Z); a node whose springs take a force is always
// one (no spring reaction goes unlisted), and with a constant every spring
// node's springs take one.
TEST(SupportCount, TheSpringNodesAreTheNodesTheAnalysisSprings) {
  for (int code = 0; code <= 4; ++code)
    for (int k = 1; k <= 6; ++k)
      for (const bool constant : {false, true}) {
        SCOPED_TRACE("code " + std::to_string(code) + " in direction " + std::to_string(k) +
                     (constant ? " with a constant" : " without one"));
        std::string codes, values;
        for (int d = 1; d <= 6; ++d) {
          codes += "," + std::to_string(d == k ? code : 0);
          values += "," + std::string(d == k && constant ? "500" : "");
        }
        const Solved s = SolveDeck(
            "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,2,0,0,,    0,0,0,,0,\n"
            "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2" + codes + values + "\n"
            "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\nSECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
            "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
            "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,1,1,1,1,1,1\n"
            "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
        ASSERT_TRUE(s.solved) << s.FirstMessage();
        const bool springNode = s.model.nodes[1].supportFlag == NodeSupport::Sprung;
        bool sprung = false;
        for (double f : s.Case().springForce[1]) sprung = sprung || f != 0;
        EXPECT_EQ(springNode, code == 2 || code == 4);
        if (sprung) {
          EXPECT_TRUE(springNode);
        }
        if (constant) {
          EXPECT_EQ(sprung, springNode);
        }
        EXPECT_EQ(IsHeld(s.model.nodes[1].supportFlag), code != 0);
      }
}

}  // namespace
}  // namespace zelk::engine::test

// The nodes a same-displacement group ties, read from its entries as the
// analysis reads them, and written back as entries; renumbering the nodes
// keeps every group's nodes, whatever numbers they get.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/NodeRenumber.h"
#include "model/SameMoveNodes.h"
#include "platform/MsgBox.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"

namespace zelk::model {
namespace {

using testsupport::NodeAdd;

// The representative keeps its sign, and the entries are stored as given, negative range ends
// included.
SameMoveGroupRecord Group(int32_t representative, const std::vector<int32_t>& entries) {
  SameMoveGroupRecord g;
  g.RepresentativeNode() = representative;
  SameMoveEntriesSet(g, entries);
  return g;
}

// Returns the raw entries, read from position 1, with their signs: a range stays {2, -5} here,
// whereas SameMoveDependentNodes expands it to 2, 3, 4, 5.
std::vector<int32_t> EntriesOf(const SameMoveGroupRecord& g) {
  std::vector<int32_t> e;
  for (int k = 1; k <= g.DependentCount(); ++k) e.push_back(g.DependentNode(k));
  return e;
}

class SameMoveNodesTest : public ::testing::Test {
 protected:
  // Nodes 1..9 and 12 (no 10, 11).
  void SetUp() override {
    testsupport::EditModelStart(1);
    // The gap at 10 and 11 lets the cases tell a number from an existing node: the range {8, -20}
    // yields 8, 9 and 12.
    for (int32_t n = 1; n <= 9; ++n) NodeAdd(n, n, 0, 0);
    NodeAdd(12, 12, 0, 0);
  }
  testing::ScriptedHooks hooks;
};

TEST_F(SameMoveNodesTest, EntriesReadAsTheAnalysisReadsThem) {
  struct Case {
    const char* what;
    int32_t representative;
    std::vector<int32_t> entries;
    std::vector<int32_t> nodes;
    bool readable;
  };
  // A negative entry closes a range begun by the entry before it, so {2, -3, -5} reads as 2, then
  // 3, then 4 and 5. A range that cannot be read clears the flag but does not stop the reading:
  // {-4, 6} still yields 6. A missing number stays when named alone, as in {2, 10}, but not as the
  // start of a range, as in {10, -12}.
  const Case cases[] = {
      {"single entries in their order", 5, {8, 2, 3}, {8, 2, 3}, true},
      {"a range holds the nodes between its ends", 1, {2, -5}, {2, 3, 4, 5}, true},
      {"a range leaves out the representative", 4, {2, -6}, {2, 3, 5, 6}, true},
      {"a range that starts at the representative leaves it out", 2, {2, -5}, {3, 4, 5}, true},
      {"a rigid floor's range that starts at its representative", -2, {2, -5}, {3, 4, 5}, true},
      {"a range that ends at the representative leaves it out", 5, {2, -5}, {2, 3, 4}, true},
      {"the representative named alone stays, for the check to refuse", 2, {2, 5}, {2, 5}, true},
      {"a range holds only nodes that exist", 1, {8, -20}, {8, 9, 12}, true},
      {"a range end starts the next range", 1, {2, -3, -5}, {2, 3, 4, 5}, true},
      {"an entry names its number without a node", 1, {2, 10}, {2, 10}, true},
      {"each node once", 1, {3, 2, -4}, {3, 2, 4}, true},
      {"a range without a start", 1, {-4, 6}, {6}, false},
      {"a range running backwards", 1, {6, -3}, {6}, false},
      {"a range from a number without a node", 1, {10, -12}, {12}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from the opposite of the expected value proves that the function sets the flag in
    // both outcomes.
    bool readable = !c.readable;
    // The comparison includes order: {3, 2, -4} must give 3, 2, 4, with nodes in the order they
    // are first named.
    EXPECT_EQ(SameMoveDependentNodes(Group(c.representative, c.entries), &readable), c.nodes);
    EXPECT_EQ(readable, c.readable);
  }
}

TEST_F(SameMoveNodesTest, NodesAreWrittenAsEntriesThatNameExactlyThem) {
  struct Case {
    const char* what;
    int32_t representative;
    std::vector<int32_t> nodes;
    std::vector<int32_t> entries;
  };
  // Nodes are sorted before runs are sought, so {4, 2, 3, 5} becomes {2, -5}. Number 10 has no
  // node and must stay a single entry, because a range across it would lose it when read back.
  const Case cases[] = {
      {"three or more in a row make a range", -1, {4, 2, 3, 5}, {2, -5}},
      {"two in a row stay two", -1, {2, 3, 7}, {2, 3, 7}},
      {"a run stops at a number without a node", -1, {8, 9, 10, 12}, {8, 9, 10, 12}},
      {"a run stops at the representative", 5, {2, 3, 4, 6, 7, 8}, {2, -4, 6, -8}},
      {"each node once", 1, {6, 6, 7}, {6, 7}},
      {"no nodes, no entries", 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int32_t> entries = SameMoveEntriesOf(c.nodes, c.representative);
    EXPECT_EQ(entries, c.entries);
    // The expected set is built apart from the code under test. Sorting comes first because unique
    // drops only neighbouring duplicates: {6, 6, 7} becomes {6, 7}.
    std::vector<int32_t> sorted = c.nodes;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Reading the entries back closes the round trip. Both sides are sorted, since writing may
    // change the order but must not add or lose a node.
    std::vector<int32_t> read = SameMoveDependentNodes(Group(c.representative, entries));
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, sorted);
  }
}

// A floor whose node order 節点並べ替え changes: 5 (0,0,3), 6 (0,6,3),
// 7 (6,0,3), 8 (6,6,3) become 5, 7, 6, 8; the base nodes 1..4 keep theirs.
class FloorRenumberTest : public ::testing::Test {
 protected:
  // Numbers go by Z, then Y, then X. The base nodes already stand in that order, but on the floor
  // node 7 has Y 0 and node 6 has Y 6, so those two swap.
  void SetUp() override {
    testsupport::EditModelStart(1);
    NodeAdd(1, 0, 0, 0);
    NodeAdd(2, 6, 0, 0);
    NodeAdd(3, 0, 6, 0);
    NodeAdd(4, 6, 6, 0);
    NodeAdd(5, 0, 0, 3);
    NodeAdd(6, 0, 6, 3);
    NodeAdd(7, 6, 0, 3);
    NodeAdd(8, 6, 6, 3);
  }
  testing::ScriptedHooks hooks;
};

TEST_F(FloorRenumberTest, ARangedFloorKeepsItsCornersWhateverNumbersTheyGet) {
  struct Case {
    const char* what;
    std::vector<int32_t> entries;
    std::vector<int32_t> after;
  };
  // Swapping numbers entry by entry would turn {6, -8} into {7, -8} and lose a corner, and {8, 6,
  // -7} into the backward range {8, 7, -6}. In such cases the entries are rebuilt from the nodes,
  // giving {6, -8}. Single entries are simply mapped, so {6, 7, 8} becomes {7, 6, 8}.
  const Case cases[] = {
      {"a range over the floor", {6, -8}, {6, -8}},
      {"a range ending past the last node", {6, -100}, {6, -8}},
      {"single entries keep their order", {6, 7, 8}, {7, 6, 8}},
      {"a range that would run backwards", {8, 6, -7}, {6, -8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture has run this once already, but each case needs the original numbers and no
    // groups, both of which the previous case changed.
    SetUp();
    testsupport::SameMoveAdd(-5, c.entries);
    // A group the renumbering leaves alone ties base nodes.
    testsupport::SameMoveAdd(1, {2, -4});
    NodeRenumber();
    // Fatal, because the checks below read rows 1 and 2 of the table.
    ASSERT_EQ(ModelHeader.SameMoveGroupCount, 2);
    EXPECT_EQ(SameMoveTable[1].RepresentativeNode(), -5);
    // Old 6 (0,6,3) is now 7 and old 7 (6,0,3) is now 6: the floor still
    // holds all three, its entries kept where they still name them.
    EXPECT_EQ(EntriesOf(SameMoveTable[1]), c.after);
    std::vector<int32_t> nodes = SameMoveDependentNodes(SameMoveTable[1]);
    std::sort(nodes.begin(), nodes.end());
    EXPECT_EQ(nodes, (std::vector<int32_t>{6, 7, 8}));
    // Nodes 1 to 4 keep their numbers, so this range must come through exactly as entered.
    EXPECT_EQ(EntriesOf(SameMoveTable[2]), (std::vector<int32_t>{2, -4}));
  }
}

// Mapped entry by entry, {5, 7, -8} would become {5, 6, -8} and take in new node 7, the old 6,
// which was never in the group. The nodes 5, 6, 8 have no run of three, so they are written
// singly.
TEST_F(FloorRenumberTest, ARangeThatWouldHoldAnotherNodeIsWrittenNodeByNode) {
  testsupport::SameMoveAdd(-1, {5, 7, -8});  // 5, 7, 8: (0,0,3), (6,0,3), (6,6,3)
  NodeRenumber();
  std::vector<int32_t> nodes = SameMoveDependentNodes(SameMoveTable[1]);
  std::sort(nodes.begin(), nodes.end());
  EXPECT_EQ(nodes, (std::vector<int32_t>{5, 6, 8}));
  EXPECT_EQ(EntriesOf(SameMoveTable[1]), (std::vector<int32_t>{5, 6, 8}));
}

TEST_F(FloorRenumberTest, AGroupWithoutItsRepresentativeNodeKeepsItsNumberAndTheUserIsTold) {
  // No node carries 99: there is no node to follow, and the analysis
  // refuses the group whatever its numbers.
  testsupport::SameMoveAdd(99, {6});
  // The expected message is registered before the renumbering, which shows it while running.
  hooks.ExpectMsgBox(SameMoveRangesChangedWarning, platform::vbOK, platform::vbOKOnly + platform::vbExclamation);
  NodeRenumber();
  ASSERT_EQ(ModelHeader.SameMoveGroupCount, 1);
  // The representative stays 99 instead of becoming 0, as a nodal load's missing node does. The
  // dependent node still follows its geometry, from 6 to 7.
  EXPECT_EQ(SameMoveTable[1].RepresentativeNode(), 99);
  EXPECT_EQ(EntriesOf(SameMoveTable[1]), (std::vector<int32_t>{7}));
}

}  // namespace
}  // namespace zelk::model

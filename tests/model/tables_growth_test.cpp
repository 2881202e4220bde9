// Growth of the load tables, the capacity refusals, the clearing routines and
// the design-section table services.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/TableClear.h"
#include "platform/MsgBox.h"
#include "platform/LargePages.h"
#include "support/MappingFlags.h"
#include "support/ModelInvariants.h"

namespace zelk::model {
namespace {

using testsupport::StartNewModel;

// Tables, capacities and ModelHeader are globals shared by every test, so each test on this
// fixture starts from a new model and puts one back afterwards. Several tests count on the sizes
// that gives, 3000 load rows and 100 design sections, and several leave much larger tables or
// counts behind, which would upset whatever runs next if TearDown did not start over.
class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override { StartNewModel(); }
  void TearDown() override { StartNewModel(); }
};

// Each growable table with a marker field to write and read back.
struct GrowCase {
  const char* name;
  std::function<void()> grow;
  // Capacity, size and marker are callables rather than stored values or pointers, because growing
  // may move the rows: each has to be asked again after grow(), and a reference taken from marker
  // before a growth must not be used after it.
  std::function<int32_t&()> capacity;
  std::function<std::size_t()> rows;
  std::function<int32_t&(int32_t)> marker;  // a number field of row r
};

// The lambdas spell out the return type int32_t& because a lambda without it would return a copy,
// which cannot serve as the reference that the test writes its markers through.
std::vector<GrowCase> GrowCases() {
  return {
      {"node", NodeLoadTableGrow, []() -> int32_t& { return NodeLoadCapacity; },
       [] { return NodeLoadTable.size(); },
       [](int32_t r) -> int32_t& { return NodeLoadTable[static_cast<std::size_t>(r)].LoadNode; }},
      {"cmq", CmqLoadTableGrow, []() -> int32_t& { return CmqLoadCapacity; },
       [] { return CmqLoadTable.size(); },
       [](int32_t r) -> int32_t& { return CmqLoadTable[static_cast<std::size_t>(r)].MemberNo; }},
      {"member", MemberLoadTableGrow, []() -> int32_t& { return MemberLoadCapacity; },
       [] { return MemberLoadTable.size(); },
       [](int32_t r) -> int32_t& { return MemberLoadTable[static_cast<std::size_t>(r)].MemberNo; }},
      {"plane", PlaneLoadTableGrow, []() -> int32_t& { return PlaneLoadCapacity; },
       [] { return PlaneLoadTable.size(); },
       [](int32_t r) -> int32_t& { return PlaneLoadTable[static_cast<std::size_t>(r)].PlaneLoadNo; }},
      {"expanded node", ExpandedNodeLoadTableGrow, []() -> int32_t& { return ExpandedNodeLoadCapacity; },
       [] { return ExpandedNodeLoadTable.size(); },
       [](int32_t r) -> int32_t& {
         return ExpandedNodeLoadTable[static_cast<std::size_t>(r)].LoadNode;
       }},
      {"expanded member", ExpandedMemberLoadTableGrow,
       []() -> int32_t& { return ExpandedMemberLoadCapacity; },
       [] { return ExpandedMemberLoadTable.size(); },
       [](int32_t r) -> int32_t& {
         return ExpandedMemberLoadTable[static_cast<std::size_t>(r)].MemberNo;
       }},
  };
}

TEST_F(TablesTest, EachLoadTableGrowsByThreeThousandKeepingItsRows) {
  // The floor-load row list grows with the floor-load table.
  for (int32_t r = 1; r <= 3000; ++r) PlaneLoadList[static_cast<std::size_t>(r)] = r;
  for (const GrowCase& c : GrowCases()) {
    SCOPED_TRACE(c.name);
    // The row numbers below rest on this start. A new model with another initial capacity stops
    // the test here, before a marker is written outside a table.
    ASSERT_EQ(c.capacity(), 3000);
    for (int32_t r = 1; r <= 3000; ++r) c.marker(r) = r;
    c.grow();
    EXPECT_EQ(c.capacity(), 6000);
    // Rows are numbered from 1 and row 0 exists besides them, so a table always has one element
    // more than its capacity: 6000 rows make 6001 elements.
    ASSERT_EQ(c.rows(), 6001u);
    // The old rows must keep their markers and the added ones must start at 0. ASSERT ends the
    // test at the first wrong row instead of reporting thousands of them.
    for (int32_t r = 1; r <= 3000; ++r) ASSERT_EQ(c.marker(r), r);
    for (int32_t r = 3001; r <= 6000; ++r) ASSERT_EQ(c.marker(r), 0);
  }
  // Checked after the loop, since the list has no growth call of its own here: it was lengthened
  // when the "plane" case grew its table, and must have kept its 3000 entries as well.
  ASSERT_EQ(PlaneLoadList.size(), 6001u);
  for (int32_t r = 1; r <= 3000; ++r) ASSERT_EQ(PlaneLoadList[static_cast<std::size_t>(r)], r);
  EXPECT_EQ(PlaneLoadList[3001], 0);
  // New rows of a text field are blanks of full width.
  EXPECT_EQ(NodeLoadTable[6000].LoadValueText[6], std::string(12, ' '));
  EXPECT_EQ(MemberLoadTable[6000].UnitLoadSymbol, std::string(6, ' '));
}

TEST_F(TablesTest, ALoadTableGrownStepByStepMovesItsRowsOnlyAFewTimes) {
  // A read of tens of thousands of load rows grows its table 3000 rows at a
  // time: each move copies every row into fresh memory, so the room taken
  // doubles rather than growing by a step.
  const std::vector<std::pair<const char*, std::function<const void*()>>> tables = {
      {"node", [] { return static_cast<const void*>(NodeLoadTable.data()); }},
      {"cmq", [] { return static_cast<const void*>(CmqLoadTable.data()); }},
      {"member", [] { return static_cast<const void*>(MemberLoadTable.data()); }},
      {"plane", [] { return static_cast<const void*>(PlaneLoadTable.data()); }},
      {"expanded node", [] { return static_cast<const void*>(ExpandedNodeLoadTable.data()); }},
      {"expanded member", [] { return static_cast<const void*>(ExpandedMemberLoadTable.data()); }},
  };
  const std::vector<GrowCase> cases = GrowCases();
  // Tables and cases are paired by position, so a table added to GrowCases() needs its entry at
  // the same place in the list above. This check catches a missing entry but not a swapped order.
  ASSERT_EQ(cases.size(), tables.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    for (int32_t r = 1; r <= 3000; ++r) cases[i].marker(r) = r;
    int moves = 0;
    for (int step = 0; step < 20; ++step) {
      // A changed data pointer means that the rows were copied into another block. The growth is
      // measured by this address because capacity and size rise at every step, whether or not
      // anything moved.
      const void* before = tables[i].second();
      cases[i].grow();
      if (tables[i].second() != before) ++moves;
    }
    // Twenty steps of 3000 on top of the first 3000 rows give 63000.
    EXPECT_EQ(cases[i].capacity(), 63000);
    ASSERT_EQ(cases[i].rows(), 63001u);
    // Doubling the room from 3001 elements gives 6002, 12004, 24008, 48016 and 96032, so five
    // moves are enough for 63001 and the bound leaves one to spare. Taking room for just one step
    // each time could move the rows up to twenty times.
    EXPECT_LE(moves, 6);
    for (int32_t r = 1; r <= 3000; ++r) ASSERT_EQ(cases[i].marker(r), r);
    // The new rows are sampled at every 997th row, about sixty per table, to keep the test quick.
    for (int32_t r = 3001; r <= 63000; r += 997) ASSERT_EQ(cases[i].marker(r), 0);
  }
}

TEST_F(TablesTest, ATierChangeKeepsEveryNodeAndMemberTableWhereItsRowsWereMade) {
  // A read of the largest model passes through every tier: the rows made at
  // the first tier stay where they are (room for the last tier is taken at
  // once), so no row is copied and no fresh block is touched for a copy.
  using Data = std::function<const void*()>;
  // The table is captured by reference, so the returned function gives the address of the global's
  // block at the time it is called, not at the time the list is built.
  auto at = [](const auto& table) -> Data { return [&table] { return static_cast<const void*>(table.data()); }; };
  const std::vector<std::pair<const char*, Data>> nodeTables = {
      {"NodeXText", at(NodeXText)},       {"NodeYText", at(NodeYText)},
      {"NodeZText", at(NodeZText)},       {"NodeTemperatureText", at(NodeTemperatureText)},
      {"NodeX", at(NodeX)},               {"NodeY", at(NodeY)},
      {"NodeZ", at(NodeZ)},               {"NodeBoundaryTable", at(NodeBoundaryTable)},
      {"NodeSupportValueTable", at(NodeSupportValueTable)}, {"NodeNumber", at(NodeNumber)},
      {"NodeAttributeTable", at(NodeAttributeTable)}};
  const std::vector<std::pair<const char*, Data>> memberTables = {
      {"FrameMemberTable", at(FrameMemberTable)},     {"MemberGeometryTable", at(MemberGeometryTable)},
      {"MemberNodeI", at(MemberNodeI)},               {"MemberNodeJ", at(MemberNodeJ)},
      {"TrussTable", at(TrussTable)},                 {"TrussLabelCounters", at(TrussLabelCounters)},
      {"WallTable", at(WallTable)},                   {"WallLabelCounters", at(WallLabelCounters)},
      {"MemberPinI", at(MemberPinI)},                 {"MemberPinJ", at(MemberPinJ)},
      {"DistributedSpringTable", at(DistributedSpringTable)}, {"StressPointTable", at(StressPointTable)},
      {"StressPoint2Table", at(StressPoint2Table)}};
  // Tables as a fresh program has them: never grown before.
  auto fresh = [](auto&... table) { (std::decay_t<decltype(table)>().swap(table), ...); };
  // Swapping with an empty temporary gives the memory back, whereas clear() would keep it. A large
  // block left by an earlier test would hide a move that a fresh program would make.
  fresh(NodeXText, NodeYText, NodeZText, NodeTemperatureText, NodeX, NodeY, NodeZ, NodeBoundaryTable,
        NodeSupportValueTable, NodeNumber, NodeAttributeTable);
  fresh(FrameMemberTable, MemberGeometryTable, MemberNodeI, MemberNodeJ, TrussTable, TrussLabelCounters, WallTable,
        WallLabelCounters, MemberPinI, MemberPinJ, DistributedSpringTable, StressPointTable, StressPoint2Table);
  ModelHeader.NodeCount = 0;
  ModelHeader.FrameMemberCount = 0;
  // As used in this test, argument 0 sizes both groups of tables, 1 the node tables and 2 the
  // member tables. The tier follows from the counts in ModelHeader, so these have to be set before
  // each call.
  ModelArrayRedim(0);
  ASSERT_EQ(NodeCapacity, NodeTier1);
  ASSERT_EQ(MemberArrayCapacity, MemberArrayTier1);
  // The markers go into the last row of the first tier, the one nearest to the rows added later.
  NodeNumber[NodeTier1] = 77;
  FrameMemberTable[MemberArrayTier1].MemberNo = 88;
  // Addresses are stored node tables first, then member tables. The comparison further down walks
  // both lists in the same order with one running index.
  std::vector<const void*> before;
  for (const auto& t : nodeTables) before.push_back(t.second());
  for (const auto& t : memberTables) before.push_back(t.second());
  // The tiers are passed one after the other, as a growing model would, because a single jump to
  // the last tier would not show a move made at the middle one.
  for (const int32_t nodes : {NodeTier2, NodeTier3}) {
    ModelHeader.NodeCount = nodes;
    ModelArrayRedim(1);
  }
  for (const int32_t members : {MemberTier2, MemberTier3}) {
    ModelHeader.FrameMemberCount = members;
    ModelArrayRedim(2);
  }
  // Without these two checks the test would also pass if no table had grown at all, since
  // unchanged addresses would then mean nothing.
  ASSERT_EQ(NodeCapacity, NodeTier3);
  ASSERT_EQ(MemberArrayCapacity, MemberArrayTier3);
  std::size_t i = 0;
  for (const auto& t : nodeTables) {
    SCOPED_TRACE(t.first);
    EXPECT_EQ(t.second(), before[i++]);
  }
  for (const auto& t : memberTables) {
    SCOPED_TRACE(t.first);
    EXPECT_EQ(t.second(), before[i++]);
  }
  EXPECT_EQ(NodeNumber[NodeTier1], 77);
  EXPECT_EQ(FrameMemberTable[MemberArrayTier1].MemberNo, 88);
  EXPECT_EQ(FrameMemberTable[MemberArrayTier3].SectionName, std::string(7, ' '));
}

// With capacity 0 and no elements, not even row 0, one growth has to build the whole table: 3000
// rows and row 0.
TEST_F(TablesTest, FirstGrowthFromZeroGivesThreeThousandRows) {
  NodeLoadCapacity = 0;
  NodeLoadTable.clear();
  NodeLoadTableGrow();
  EXPECT_EQ(NodeLoadCapacity, 3000);
  EXPECT_EQ(NodeLoadTable.size(), 3001u);
}

// Capacity 0 marks a first allocation, even though the table still holds its old rows. The growth
// then drops their contents instead of keeping them as it does from 3000 upwards, and empties the
// row list too, so a new model does not inherit the loads of the last one.
TEST_F(TablesTest, FirstPlaneLoadGrowthAfterNewAllocatesEmptyRows) {
  PlaneLoadTable[5].PlaneLoadNo = 5;
  PlaneLoadList[0] = 1;
  PlaneLoadList[1] = 5;
  PlaneLoadCapacity = 0;  // as New sets it before the growth call
  PlaneLoadTableGrow();
  EXPECT_EQ(PlaneLoadCapacity, 3000);
  EXPECT_EQ(PlaneLoadTable[5].PlaneLoadNo, 0);
  EXPECT_EQ(PlaneLoadList[0], 0);
  EXPECT_EQ(PlaneLoadList[1], 0);
}

// The limit is the largest count still accepted; the message is expected for one more than that.
struct LimitCase {
  CapacityKind kind;
  int32_t limit;
  const char* message;
};

// The hook stands in for the message box and collects the prompts. It refers to the local vector,
// so it must be taken out before the test returns; the checks are all EXPECT, which go on after a
// failure and still reach the last line, where the previous hook is put back.
TEST(CapacityCheckTest, RefusesPastEachLimitWithItsMessage) {
  std::vector<std::string> shown;
  auto previous = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
    shown.push_back(prompt);
    return platform::vbOK;
  });
  for (const LimitCase& c : {
           LimitCase{CapacityKind::Node, 5000, "節点の数が上限の5000を超えるため、処理できません。"},
           {CapacityKind::FrameMember, 17999, "部材の数が上限の17999を超えるため、処理できません。"},
           {CapacityKind::Truss, 17999, "トラス材の数が上限の17999を超えるため、処理できません。"},
           {CapacityKind::Wall, 17999, "壁要素の数が上限の17999を超えるため、処理できません。"},
           {CapacityKind::Material, 50, "材料の数が上限の50を超えるため、処理できません。"},
           {CapacityKind::Section, 18000, "断面の数が上限の18000を超えるため、処理できません。"},
           {CapacityKind::LoadDefinition, 99, "荷重定義の数が上限の99を超えるため、処理できません。"},
           {CapacityKind::AnalysisCase, 150, "解析ケースの数が上限の150を超えるため、処理できません。"},
           {CapacityKind::SameMoveDependent, 1000,
            "同一変位グループの従属節点の数が上限の1000を超えるため、処理できません。"},
       }) {
    SCOPED_TRACE(c.message);
    shown.clear();
    // The limit itself passes without a message, and one above it is refused with exactly one. For
    // nodes, 5000 is accepted and 5001 refused.
    EXPECT_EQ(CapacityCheck(c.kind, c.limit), CapacityOk);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(CapacityCheck(c.kind, int64_t{c.limit} + 1), CapacityRefused);
    EXPECT_EQ(shown, std::vector<std::string>{c.message});
  }
  shown.clear();
  // Both ends of the range, 1 and 100000, are valid numbers and show nothing, so the three prompts
  // counted below come from 0, -3 and 100001 alone.
  for (int64_t number : {int64_t{1}, int64_t{100000}}) EXPECT_EQ(NumberRangeCheck(number), CapacityOk);
  for (int64_t number : {int64_t{0}, int64_t{-3}, int64_t{100001}}) {
    EXPECT_EQ(NumberRangeCheck(number), CapacityRefused);
  }
  EXPECT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "番号は1から100000の範囲で指定して下さい。");
  platform::SetMsgBoxHook(previous);
}

TEST_F(TablesTest, ListAppendStopsAtTheListBound) {
  // Element 0 holds the number of entries and the entries follow from element 1, so a list of four
  // elements has room for three. The fourth append returns false and changes neither the count nor
  // the entries.
  ModelList list(4, 0);
  EXPECT_TRUE(ListAppend(list, 7));
  EXPECT_TRUE(ListAppend(list, 8));
  EXPECT_TRUE(ListAppend(list, 9));
  EXPECT_FALSE(ListAppend(list, 10));
  EXPECT_EQ(list, (ModelList{3, 7, 8, 9}));
}

TEST_F(TablesTest, ClearsStayInsideTheirTables) {
  // A count past the table clears what is there and writes nothing beyond.
  SectionTable[SectionBound].Symbol = "X      ";
  SectionClear(SectionBound + 500);
  // The unchanged size shows that the table was not enlarged to fit the count, and the blank
  // symbol that the clearing did reach the last row.
  EXPECT_EQ(SectionTable.size(), static_cast<std::size_t>(SectionBound) + 1);
  EXPECT_EQ(SectionTable[SectionBound].Symbol, std::string(7, ' '));
}

TEST_F(TablesTest, Kind91SlotsResetOnlyForSectionsInUseOfThatShape) {
  ModelHeader.SectionCount = 2;
  SectionTable[1].Shape = 91;
  SectionTable[1].DrawDim = {0, 5, 7, 9, 0};
  SectionTable[2].Shape = 1;
  SectionTable[2].DrawDim = {0, 5, 7, 9, 0};
  SectionTable[3].Shape = 91;  // above the count
  SectionTable[3].DrawDim = {0, 5, 7, 9, 0};
  Kind91MemberSlotsReset();
  // Drawing dimensions 2 and 3 are set to 0 while dimension 1 stays. Row 2 is spared for its shape
  // and row 3 because it lies above SectionCount, although its shape is 91.
  EXPECT_EQ(SectionTable[1].DrawDim, (std::array<float, 5>{0, 5, 0, 0, 0}));
  EXPECT_EQ(SectionTable[2].DrawDim[2], 7);
  EXPECT_EQ(SectionTable[3].DrawDim[2], 7);
}

TEST_F(TablesTest, DesignSectionTableGrowsByOneHundredKeepingRows) {
  using namespace zelk::design;
  for (int i = 1; i <= 100; ++i) UserDesignSections[static_cast<std::size_t>(i)].MainBarCount1 = i;
  DesignSectionTableGrow();
  EXPECT_EQ(DesignSectionCapacity, 200);
  ASSERT_EQ(UserDesignSections.size(), 201u);
  for (int i = 1; i <= 100; ++i) ASSERT_EQ(UserDesignSections[static_cast<std::size_t>(i)].MainBarCount1, i);
  // An added row starts empty; the 100 markers fill only the rows that were there before.
  EXPECT_EQ(UserDesignSections[150].MainBarCount1, 0);
}

TEST_F(TablesTest, DesignSectionClearKeepsTheRecomputedAndUnusedFields) {
  using namespace zelk::design;
  UserDesignSections[0].Symbol = "ROW0";
  // This reference is read again after the clearing, which works because the rows are reset in
  // place and the table is not reallocated.
  DesignSectionRecord& r = UserDesignSections[3];
  r.Symbol = "G1";
  r.MemberKind = KindRcBeam;
  r.CriticalSlenderness = 2;
  r.RcShape = 2;
  r.SecondMomentX = "1";
  r.SecondMomentY = "2";
  r.UnusedText1 = "u";
  r.UnusedLong = 9;
  UserDesignSectionsClear();
  // Clearing starts at row 1, so row 0 keeps its symbol. Within a cleared row only some fields are
  // reset: RcShape, the second moments and the unused fields keep their values, and code that
  // reuses the row has to expect them there.
  EXPECT_EQ(UserDesignSections[0].Symbol, "ROW0");
  EXPECT_EQ(r.Symbol, "");
  EXPECT_EQ(r.MemberKind, KindNone);
  EXPECT_EQ(r.CriticalSlenderness, 0);
  EXPECT_EQ(r.RcShape, 2);
  EXPECT_EQ(r.SecondMomentX, "1");
  EXPECT_EQ(r.SecondMomentY, "2");
  EXPECT_EQ(r.UnusedText1, "u");
  EXPECT_EQ(r.UnusedLong, 9);
}

TEST_F(TablesTest, TheLargestModelsTablesLieOnLargePages) {
  // The first open of the largest model fills its member tables at once: each
  // table of several megabytes is advised for large pages before it is filled,
  // so it faults in 2 MB at a time.
  if (!testsupport::LargePagesAvailable()) GTEST_SKIP() << "no large pages in this kernel";
  ModelHeader.FrameMemberCount = MemberTier3;
  ModelArrayRedim(2);
  struct Table {
    const char* name;
    const void* data;
    std::size_t bytes;
  };
  const Table tables[] = {
      {"FrameMemberTable", FrameMemberTable.data(), FrameMemberTable.size() * sizeof(FrameMemberTable[0])},
      {"TrussTable", TrussTable.data(), TrussTable.size() * sizeof(TrussTable[0])},
      {"StressPointTable", StressPointTable.data(), StressPointTable.size() * sizeof(StressPointTable[0])},
      {"StressPoint2Table", StressPoint2Table.data(), StressPoint2Table.size() * sizeof(StressPoint2Table[0])},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    // Advice is expected only from this size upwards, so a table that shrank below it should fail
    // here rather than at the flag.
    ASSERT_GE(t.bytes, platform::kLargePageBlockMin);
    // An address in the middle is taken because the ends of a block need not lie on a large page
    // boundary and may belong to a neighbouring mapping.
    const void* middle = static_cast<const char*>(t.data) + t.bytes / 2;
    // The kernel lists "hg" among a mapping's flags when large pages were advised for it. The
    // leading space keeps it from matching inside another flag. It proves the advice, not that
    // large pages were actually handed out.
    EXPECT_NE(testsupport::MappingFlags(middle).find(" hg"), std::string::npos) << testsupport::MappingFlags(middle);
  }
}

}  // namespace
}  // namespace zelk::model

// Adding, changing, resetting and batch-changing floor loads in the table:
// the refusals, the number map, the per-definition counts, the growth.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "loads/floor/PlaneLoadStore.h"
#include "model/ListAccess.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/MsgBox.h"
#include "support/EditModel.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"

namespace zelk::loads {
namespace {

using model::ModelHeader;
using model::PlaneLoadTable;
using namespace zelk::testsupport;
using ::testing::ElementsAre;

// Shared start for the table tests: row 1 already holds number 7 under definition 2, the current
// definition is 1 and nothing is selected. A test's first successful store therefore lands in row
// 2, and number 7 is taken.
class FloorTableOps : public ::testing::Test {
 protected:
  void SetUp() override {
    EditModelStart(2);
    for (int n = 1; n <= 4; ++n) NodeAdd(n, n, 0, 0);
    model::ListClear(model::SelectedElementList);
    PlaneLoadAdd(2, 7, {1, 2, 3, 4});  // another definition's floor load
    CurrentLoadDefinition = 1;
  }
  // Builds an entry that passes the checks unless a test spoils one field. Slot 0 of nodes is
  // filler, as the corners sit in 1 to 4. The symbols deliberately miss the stored width of six: "
  // W1 " must come back trimmed and padded, "BEAM1234" cut to "BEAM12".
  static PlaneLoadEntry Entry(int64_t number, std::array<int64_t, 5> nodes = {0, 1, 2, 3, 4}) {
    PlaneLoadEntry e;
    e.numberText = std::to_string(number);
    e.number = number;
    e.transfer = 1;
    e.direction = 2;
    e.count = 3;
    e.areaSymbol = " W1 ";
    e.beamSymbol = "BEAM1234";
    e.nodes = nodes;
    return e;
  }
  // Message boxes are scripted here: a test queues the expected text and button before the call
  // that should show it.
  testing::ScriptedHooks hooks;
};

TEST_F(FloorTableOps, AStoredFloorLoadTakesEveryFieldAndEveryCount) {
  // Only the fourth corner may be 0, which makes the panel a triangle; a 0 in the first or third
  // corner is refused in the next test.
  const int32_t row = PlaneLoadCheckStore(Entry(12, {0, 1, 2, 3, 0}));
  ASSERT_EQ(row, 2);
  const auto& p = PlaneLoadTable[2];
  EXPECT_EQ(p.LoadDef, 1);
  EXPECT_EQ(p.PlaneLoadNo, 12);
  EXPECT_EQ(p.Transfer, 1);
  EXPECT_EQ(p.DivisionDirection, 2);
  EXPECT_EQ(p.DivisionCount, 3);
  EXPECT_EQ(p.AreaUnitLoad, "W1    ");
  EXPECT_EQ(p.BeamUnitLoad, "BEAM12");
  EXPECT_THAT(p.PanelNode, ElementsAre(0, 1, 2, 3, 0));  // a triangle
  EXPECT_EQ(model::PlaneLoadIndexByNumber[12], 2);
  EXPECT_EQ(model::MaxPlaneLoadNumber, 12);
  EXPECT_EQ(model::LoadDefinitionTable[1].PlaneLoadCountOfDef, 1);
  // The selection holds table rows, not floor load numbers: 2 here, not 12.
  EXPECT_THAT(Entries(model::SelectedElementList), ElementsAre(2));
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(FloorTableOps, RefusalsStoreNothing) {
  struct Case {
    const char* what;
    int64_t number;
    std::array<int64_t, 5> nodes;
    int64_t count;
    int32_t definition;
    std::string message;  // empty: refused silently
  };
  // Each case spoils one thing. Number 8 is free, so where it appears the refusal must come from
  // the corners, the strip count or the definition.
  const std::vector<Case> cases = {
      {"used by another definition", 7, {0, 1, 2, 3, 4}, 1, 1, std::string("7") + PlaneLoadNumberUsedTail},
      {"third corner 0", 8, {0, 1, 2, 0, 4}, 1, 1, ""},
      {"first corner 0", 8, {0, 0, 2, 3, 4}, 1, 1, ""},
      {"negative number", -5, {0, 1, 2, 3, 4}, 1, 1, model::NumberRangeMessage},
      {"number past the map", 100001, {0, 1, 2, 3, 4}, 1, 1, model::NumberRangeMessage},
      {"number 0", 0, {0, 1, 2, 3, 4}, 1, 1, model::NumberRangeMessage},
      {"five strips", 8, {0, 1, 2, 3, 4}, 5, 1, PlaneLoadDivisionCountMessage},
      {"no strip", 8, {0, 1, 2, 3, 4}, 0, 1, PlaneLoadDivisionCountMessage},
      {"no load definition", 8, {0, 1, 2, 3, 4}, 1, 0, PlaneLoadNoDefinitionMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentLoadDefinition = c.definition;
    PlaneLoadEntry e = Entry(c.number, c.nodes);
    e.count = c.count;
    if (!c.message.empty()) hooks.ExpectMsgBox(c.message, platform::vbOK);
    EXPECT_EQ(PlaneLoadCheckStore(e), 0);
    // Checked inside the loop, so that a box that never appeared is reported under its own case
    // and not a later one.
    hooks.VerifyAllConsumed();
    EXPECT_EQ(ModelHeader.PlaneLoadCount, 1);
    EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
    // Still the 7 from the setup: a refused 8 or 100001 must not raise the maximum.
    EXPECT_EQ(model::MaxPlaneLoadNumber, 7);
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

TEST_F(FloorTableOps, TheTableGrowsPastItsCapacityAndStartsAfreshAfterAReset) {
  ASSERT_EQ(model::PlaneLoadCapacity, 3000);
  // With row 1 taken by the setup, this stores 2999 loads numbered 1000 to 3998 and fills the
  // table exactly, leaving 9999 free for the store that makes it grow.
  for (int32_t n = 1000; ModelHeader.PlaneLoadCount < 3000; ++n) ASSERT_NE(PlaneLoadCheckStore(Entry(n)), 0);
  EXPECT_EQ(model::PlaneLoadCapacity, 3000);
  EXPECT_EQ(PlaneLoadCheckStore(Entry(9999)), 3001);
  EXPECT_EQ(model::PlaneLoadCapacity, 6000);
  EXPECT_EQ(PlaneLoadTable[1].PlaneLoadNo, 7);  // kept through the growth
  EXPECT_EQ(PlaneLoadTable[3001].PlaneLoadNo, 9999);
  EXPECT_TRUE(ModelInvariantsHold());

  PlaneLoadTablesReset();
  // The counts per definition are zeroed here so that they agree with the emptied table before the
  // next store adds to them.
  for (auto& d : model::LoadDefinitionTable) d.PlaneLoadCountOfDef = 0;
  EXPECT_EQ(ModelHeader.PlaneLoadCount, 0);
  EXPECT_EQ(model::PlaneLoadIndexByNumber[9999], 0);
  EXPECT_EQ(model::MaxPlaneLoadNumber, 0);
  EXPECT_EQ(PlaneLoadCheckStore(Entry(7)), 1);  // the number is free again
  EXPECT_EQ(model::PlaneLoadCapacity, 3000);
  // Row 2 held number 1000 before the reset, so a 0 shows that old contents do not survive.
  EXPECT_EQ(PlaneLoadTable[2].PlaneLoadNo, 0);  // fresh rows
}

TEST_F(FloorTableOps, RenumberingMovesTheMapEntryOrIsRefused) {
  const int32_t row = PlaneLoadCheckStore(Entry(12));
  bool refused = false;
  PlaneLoadEntry e = Entry(40);
  e.transfer = 2;
  EXPECT_TRUE(PlaneLoadModifyRow(row, e, refused));
  EXPECT_FALSE(refused);
  EXPECT_EQ(PlaneLoadTable[2].PlaneLoadNo, 40);
  EXPECT_EQ(PlaneLoadTable[2].Transfer, 2);
  // The old number's entry must go back to 0, otherwise 12 would still lead to a row now numbered
  // 40.
  EXPECT_EQ(model::PlaneLoadIndexByNumber[12], 0);
  EXPECT_EQ(model::PlaneLoadIndexByNumber[40], 2);
  EXPECT_EQ(model::MaxPlaneLoadNumber, 12);  // a change does not raise it
  EXPECT_TRUE(ModelInvariantsHold());

  hooks.ExpectMsgBox(PlaneLoadRenumberUsedMessage, platform::vbOK);
  e = Entry(7);
  // Differs from the stored transfer of 2, so the check below would notice a field written before
  // the number was refused.
  e.transfer = 0;
  EXPECT_FALSE(PlaneLoadModifyRow(row, e, refused));
  EXPECT_TRUE(refused);
  EXPECT_EQ(PlaneLoadTable[2].PlaneLoadNo, 40);
  EXPECT_EQ(PlaneLoadTable[2].Transfer, 2);

  // A refused count changes nothing, the number included.
  hooks.ExpectMsgBox(PlaneLoadDivisionCountMessage, platform::vbOK);
  // Number 41 is free, so only the count of 7 can cause the refusal.
  e = Entry(41);
  e.count = 7;
  EXPECT_FALSE(PlaneLoadModifyRow(row, e, refused));
  EXPECT_EQ(PlaneLoadTable[2].PlaneLoadNo, 40);
  EXPECT_EQ(model::PlaneLoadIndexByNumber[41], 0);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(FloorTableOps, BatchKindsWriteOneFieldOfEverySelectedFloorLoad) {
  PlaneLoadCheckStore(Entry(12));
  PlaneLoadCheckStore(Entry(13));
  struct Case {
    int32_t kind, index;
    std::string text;
    int32_t transfer, direction, count;
    std::string area, beam;
  };
  // Kinds 1 and 2 take their value from the index, 4 and 5 from the text, fitted to six
  // characters. In the kind 3 cases index and text agree (2 with "3", 0 with "1"), and only the
  // second changes the starting count of 3. Kind 9 writes nothing.
  const std::vector<Case> cases = {
      {1, 2, "y'方向", 2, 2, 3, "W1    ", "BEAM12"},
      {2, 0, "", 1, 0, 3, "W1    ", "BEAM12"},
      {3, 2, "3", 1, 2, 3, "W1    ", "BEAM12"},
      {3, 0, "1", 1, 2, 1, "W1    ", "BEAM12"},
      {4, 1, " S2 ", 1, 2, 3, "S2    ", "BEAM12"},
      {5, 0, "LONGSYMBOL", 1, 2, 3, "W1    ", "LONGSY"},
      {9, 1, "X", 1, 2, 3, "W1    ", "BEAM12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Both rows return to the same values before each case, so a field changed by one kind cannot
    // pass for the result of the next.
    for (int32_t r : {2, 3}) {
      auto& p = PlaneLoadTable[static_cast<std::size_t>(r)];
      p.Transfer = 1, p.DivisionDirection = 2, p.DivisionCount = 3;
      p.AreaUnitLoad = "W1    ", p.BeamUnitLoad = "BEAM12";
    }
    SetList(model::SelectedElementList, {2, 3});
    PlaneLoadBatchApply(c.kind, c.index, c.text);
    for (int32_t r : {2, 3}) {
      const auto& p = PlaneLoadTable[static_cast<std::size_t>(r)];
      EXPECT_EQ(p.Transfer, c.transfer);
      EXPECT_EQ(p.DivisionDirection, c.direction);
      EXPECT_EQ(p.DivisionCount, c.count);
      EXPECT_EQ(p.AreaUnitLoad, c.area);
      EXPECT_EQ(p.BeamUnitLoad, c.beam);
    }
    EXPECT_EQ(PlaneLoadTable[1].Transfer, 0);  // not selected
  }
}

}  // namespace
}  // namespace zelk::loads

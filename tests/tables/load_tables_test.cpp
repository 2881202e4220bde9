// The load tables: unit loads, load definitions, analysis cases, the nodal,
// CMQ and member loads of the current load definition, seismic groups, floor
// loads and the expanded loads. Filled, edited as the user does, stored; what
// the model, the menus and the saved file hold afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/ResultTables.h"
#include "app/MainMenuState.h"
#include "edit/EditPending.h"
#include "edit/FrmMemberInf.h"
#include "loads/floor/FloorLoadState.h"
#include "analysis/OptionConditions.h"
#include "model/CaseRowsMoved.h"
#include "model/DesignTables.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/FileSections.h"
#include "support/ModelInvariants.h"
#include "tables/DataTableFixture.h"

namespace zelk::tables {
namespace {

using namespace model;
using testsupport::NodeLoadNodes;

// Lists the owning definition of each nodal load in table order, from row 1 to the total. Read
// beside NodeLoadNodes, it shows both which loads exist and whose they are, which is what splicing
// could get wrong.
std::vector<int32_t> NodeLoadDefs() {
  std::vector<int32_t> out;
  for (int32_t r = 1; r <= ModelHeader.NodeLoadTotal; ++r) out.push_back(NodeLoadTable[static_cast<std::size_t>(r)].LoadDef);
  return out;
}

// Fixture for the load tables. It starts from three load definitions with the first one current,
// and its helpers put records into the model directly, so a test can set up a state before a
// dialog opens and then see what the dialog makes of it.
class LoadTableTest : public DataTableTest {
 protected:
  void SetUp() override {
    DataTableTest::SetUp();
    testsupport::EditModelStart(3);
  }
  // Writes the texts only, not the numeric values beside them. The count is raised with max, so
  // setting a lower row later does not cut off a higher one; the rows should still be filled
  // without gaps, since the count covers those in between.
  static void UnitLoadSet(int32_t row, const std::string& symbol, const std::string& longTerm,
                          const std::string& seismic = "") {
    UnitLoadRecord& u = UnitLoadTable[static_cast<std::size_t>(row)];
    u.Symbol = vb::FixedWidth(symbol, 6);
    u.LongTermText = vb::FixedWidth(longTerm, 12);
    u.SeismicText = vb::FixedWidth(seismic, 12);
    ModelHeader.UnitLoadCount = std::max(ModelHeader.UnitLoadCount, row);
  }
  // Appends a member load and hands back the table row itself for further changes. Type 2 in
  // direction 3 is a pair the member-load table accepts, so the row does not stop a later OK.
  static MemberLoadRecord& MemberLoad(int32_t def, int32_t member, const std::string& symbol, double value) {
    MemberLoadRecord& m = MemberLoadTable[static_cast<std::size_t>(testsupport::MemberLoadAdd(def, member))];
    m.UnitLoadSymbol = vb::FixedWidth(symbol, 6);
    m.UnitLoadValue = value;
    m.LoadType = 2;
    m.LoadDirection = 3;
    return m;
  }
  // Types with `type` into the table of `kind` and presses ＯＫ: with no
  // `message` the table takes the grid and closes; else the store is refused
  // with it, the dialog kept on row 1, column `col`, and then left.
  void OkTakesOrRefuses(int32_t kind, const std::function<void(FrmDataTable&)>& type, const std::string& message,
                        int col) {
    const bool taken = message.empty();
    // The expected message is queued before the dialog opens, because the box appears while Play
    // is still running.
    if (!taken) hooks_.ExpectMsgBox(message, platform::vbOK);
    Play(kind, [&](FrmDataTable& d) {
      type(d);
      d.cmdOK.UserClick();
      EXPECT_EQ(d.Visible(), !taken);
      // A table that was taken has closed itself, so the cursor checks and the Cancel below apply
      // only to a refusal.
      if (taken) return;
      EXPECT_EQ(d.msgTable.Row(), 1);
      EXPECT_EQ(d.msgTable.Col(), col);
      d.cmdCansel.UserClick();
    }, false);
    // Catches the case where the table closes or refuses without showing the queued message.
    hooks_.VerifyAllConsumed();
  }
  // Nodes and members for the loads a test types to stand on (the tables
  // refuse a load on a node or member the model lacks).
  static void LoadTargetsAdd(const std::vector<int32_t>& nodes, const std::vector<int32_t>& members) {
    // The node's number doubles as its x coordinate, so nodes with different numbers do not
    // coincide.
    for (int32_t n : nodes) testsupport::NodeAdd(n, n, 0, 0);
    const int32_t section = members.empty() ? 0 : testsupport::SectionAdd("LT", 1);
    for (int32_t m : members) {
      // Each member gets two nodes of its own, 90000 + 2m and 90001 + 2m: member 2 takes 90004 and
      // 90005, member 3 takes 90006 and 90007. The pairs do not overlap and stay clear of the low
      // node numbers the tests type.
      testsupport::NodeAdd(90000 + 2 * m, 0, m, 0);
      testsupport::NodeAdd(90001 + 2 * m, 10, m, 0);
      testsupport::MemberAdd(m, 90000 + 2 * m, 90001 + 2 * m, section);
    }
  }
  // Opens a table, lets the caller look at or edit the grid, and leaves with Cancel. Play gets
  // false because the lambda ends the dialog itself and no OK may follow.
  void Leave(int32_t kind, const std::function<void(FrmDataTable&)>& look = nullptr) {
    Play(kind, [&](FrmDataTable& d) {
      if (look) look(d);
      d.cmdCansel.UserClick();
    }, false);
  }
};

// ---------------------------------------------------------------- kind 20

TEST_F(LoadTableTest, NodalLoadsOfTheCurrentDefinitionAreSplicedBehindTheOthersAndShownInTheirOrder) {
  LoadTargetsAdd({3, 7}, {});
  // These two belong to definitions 2 and 3. They must not appear in the grid, and must keep their
  // place in front of the rows that definition 1 stores.
  testsupport::NodeLoadAdd(2, 40);
  testsupport::NodeLoadAdd(3, 30);
  Play(20, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "節点荷重データ");
    EXPECT_EQ(d.msgTable.Rows(), 18);
    EXPECT_EQ(d.msgTable.Cols(), 7);
    EXPECT_EQ(Cell(d, 1, 0), "");
    EXPECT_EQ(Cell(d, 0, 1), "Ｐ１\r" + vb::Trim(UnitLabelsRecord.UnitForce));
    // Node 7 is typed above node 3 on purpose, so that a store which sorted by number would show
    // up in the order checked below.
    TypeInto(d, 1, 0, "7");
    TypeInto(d, 1, 3, "－２．５");
    TypeInto(d, 2, 0, "3");
    TypeInto(d, 2, 4, "1.25");
  });
  EXPECT_EQ(NodeLoadNodes(), (std::vector<int32_t>{40, 30, 7, 3}));
  EXPECT_EQ(NodeLoadDefs(), (std::vector<int32_t>{2, 3, 1, 1}));
  EXPECT_EQ(LoadDefinitionTable[1].NodeLoadCount, 2);
  // The index of the load text is the grid's column: the value typed in column 3 of row 1 is in
  // element 3 of table row 3, behind the two loads of the other definitions.
  EXPECT_EQ(NodeLoadTable[3].LoadValueText[3], vb::FixedWidth("-2.5", 12));
  EXPECT_EQ(NodeLoadTable[4].LoadValueText[4], vb::FixedWidth("1.25", 12));
  EXPECT_TRUE(testsupport::ModelInvariantsHold());

  // Shown in the order stored, which is the grid's and not the numbers'. A
  // cleared number alone would drop a load unseen: refused naming the row.
  // The row emptied is dropped and the freed tail emptied.
  Play(20, [](FrmDataTable& d) {
    EXPECT_EQ(Cell(d, 1, 0), "7");
    EXPECT_EQ(Cell(d, 1, 3), "-2.5");
    EXPECT_EQ(Cell(d, 2, 0), "3");
    TypeInto(d, 1, 0, "");
    // Once the refusal has been seen, the row is emptied so that the OK at the end of Play can go
    // through.
    KeylessRowRefused(d, 1, 0, KeylessRowMessage(1, "節点番号"));
    RowCleared(d, 1);
  });
  EXPECT_EQ(NodeLoadNodes(), (std::vector<int32_t>{40, 30, 3}));
  EXPECT_EQ(NodeLoadTable[3].LoadValueText[4], vb::FixedWidth("1.25", 12));
  EXPECT_EQ(ModelHeader.NodeLoadTotal, 3);
  // The total falls from 4 to 3, and the row beyond it must be blank as well, or a later growth of
  // the total would bring the old load back.
  EXPECT_EQ(NodeLoadTable[4].LoadDef, 0);
  EXPECT_EQ(NodeLoadTable[4].LoadNode, 0);
  EXPECT_EQ(NodeLoadTable[4].LoadValueText[4], Blank(12));
  EXPECT_EQ(LoadDefinitionTable[1].NodeLoadCount, 1);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(LoadTableTest, LeavingALoadTableChangesNothingAtAll) {
  // Definition 1's loads stand between the others' and are not in number order.
  testsupport::NodeLoadAdd(1, 9);
  testsupport::NodeLoadAdd(2, 1);
  // The blanks and trailing zeros are what a trimmed or reformatted write-back would lose, so this
  // text reveals a Cancel that stores.
  testsupport::NodeLoadAdd(1, 5, "  7.000  ");
  testsupport::CmqLoadAdd(1, 6);
  testsupport::CmqLoadAdd(2, 2);
  testsupport::CmqLoadAdd(1, 4);
  // One third has no exact decimal text. If the value were read back from the grid cell, the exact
  // comparison below would fail.
  MemberLoad(1, 8, "D", 1.0 / 3.0);
  MemberLoad(2, 1, "", 2.0 / 3.0);
  MemberLoad(1, 3, "", 1.0 / 7.0);
  ModelModified = 0;
  const std::string before = FileText();
  for (int32_t kind : {20, 21, 22}) {
    SCOPED_TRACE(kind);
    // Makes sure the grid was really filled before it was left; an empty grid would make the
    // unchanged model prove little.
    Leave(kind, [](FrmDataTable& d) { EXPECT_NE(Cell(d, 1, 0), ""); });
  }
  EXPECT_EQ(NodeLoadNodes(), (std::vector<int32_t>{9, 1, 5}));
  EXPECT_EQ(NodeLoadTable[3].LoadValueText[3], vb::FixedWidth("  7.000  ", 12));
  EXPECT_EQ(testsupport::CmqMembers(), (std::vector<int32_t>{6, 2, 4}));
  EXPECT_EQ(testsupport::MemberLoadMembers(), (std::vector<int32_t>{8, 1, 3}));
  EXPECT_EQ(MemberLoadTable[1].UnitLoadValue, 1.0 / 3.0);
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(ModelModified, 0);
}

TEST_F(LoadTableTest, ALoadValueThatIsNoNumberIsRefusedBeforeAnythingIsWritten) {
  testsupport::NodeLoadAdd(1, 4, "-3.5");
  testsupport::CmqLoadAdd(1, 6);
  MemberLoad(1, 8, "D", 2.0);
  // Rows and columns here count as the grid does, from column 0, while the message counts columns
  // from 1: column 3 is reported as column 4, and column 12 as column 13.
  const struct {
    const char* name;
    int32_t kind;
    int row, col;
    const char* text;
    const char* message;
  } cases[] = {
      {"nodal force in letters", 20, 1, 3, "x", "表の 1 行目 4 列目の「x」は数値ではありません。"},
      {"nodal moment with a letter O for a zero", 20, 2, 6, "1O", "表の 2 行目 7 列目の「1O」は数値ではありません。"},
      {"CMQ term", 21, 1, 12, "2..5", "表の 1 行目 13 列目の「2..5」は数値ではありません。"},
      {"member-load factor", 22, 1, 4, "abc", "表の 1 行目 5 列目の「abc」は数値ではありません。"},
      {"member-load unit value", 22, 1, 6, "w", "表の 1 行目 7 列目の「w」は数値ではありません。"},
      {"member-load parameter", 22, 2, 9, "3m", "表の 2 行目 10 列目の「3m」は数値ではありません。"},
  };
  ModelModified = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The callback gives row 2 a number and a value. The cases aimed at row 2 then meet the check
    // of the cell's text rather than the refusal of a row without a key, and there is a valid edit
    // that must not be stored either.
    PastedCellRefused(
        c.kind,
        [](FrmDataTable& d) {
          TypeInto(d, 2, 0, "5");
          TypeInto(d, 2, 3, "1");
        },
        c.row, c.col, c.text, c.message);
  }

  // Numbers in full-width characters and empty cells are stored; the
  // editor's mark of an unused parameter is stored as nothing, as the editor
  // stores it (the reader takes only numbers there).
  Play(20, [](FrmDataTable& d) { TypeInto(d, 1, 5, "２．５"); });
  EXPECT_EQ(NodeLoadTable[1].LoadValueText[5], vb::FixedWidth("2.5", 12));
  Play(22, [](FrmDataTable& d) {
    // An empty factor is no error, unlike the letters refused above.
    TypeInto(d, 1, 4, "");
    TypeInto(d, 1, 8, "*.***");
  });
  // Column 7 holds the first parameter, so column 8 is element 2; the mark typed there becomes
  // twelve blanks.
  EXPECT_EQ(MemberLoadTable[1].MemberLoadPText[2], vb::Space(12));
}

TEST_F(LoadTableTest, TheNodalLoadGridsLimitAndTheTableGrowthFollowTheCapacity) {
  // cap 3000, total 2500 of which 100 are the current definition's.
  LoadTargetsAdd({777}, {});
  // 2400 loads of definition 2 and 100 of the current definition give the 2500 rows of the first
  // look.
  for (int i = 1; i <= 2400; ++i) testsupport::NodeLoadAdd(2, i);
  for (int i = 1; i <= 100; ++i) testsupport::NodeLoadAdd(1, i);
  ASSERT_EQ(NodeLoadCapacity, 3000);
  Leave(20, [](FrmDataTable&) { EXPECT_EQ(forms::GridRowLimit, 18601); });
  // The 3001st row grows the table first.
  for (int i = 2501; i <= 3000; ++i) testsupport::NodeLoadAdd(2, i);
  // The table is now exactly full at 2500 + 500 = 3000 rows, so a single added load forces the
  // growth.
  Play(20, [](FrmDataTable& d) {
    // The grid shows only the current definition's 100 loads. The button supplies further rows,
    // and 101 is the first free one.
    d.cmdAddLine.UserClick();
    TypeInto(d, 101, 0, "777");
  });
  EXPECT_EQ(NodeLoadCapacity, 6000);
  EXPECT_EQ(ModelHeader.NodeLoadTotal, 3001);
  // The current definition's loads are stored behind the others, so its newest load is the very
  // last row, 3001.
  EXPECT_EQ(NodeLoadTable[3001].LoadNode, 777);
  EXPECT_EQ(LoadDefinitionTable[1].NodeLoadCount, 101);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(LoadTableTest, LoadTablesOfADefinitionAreRefusedWithoutOne) {
  // 0 means no definition is current, and 4 lies one past the three the fixture makes; both must
  // be turned away.
  for (int32_t current : {0, 4}) {
    loads::CurrentLoadDefinition = current;
    for (int32_t kind : {20, 21, 22, 110, 111, 112}) {
      SCOPED_TRACE(kind);
      hooks_.ExpectMsgBox(NoLoadDefinitionMessage, platform::vbOK);
      DataTableOpen(kind, false);
      // The form is asked for its visibility only when it is loaded; a dialog that was never
      // loaded passes too.
      EXPECT_FALSE(frmDataTableLoaded() && frmDataTable().Visible());
    }
  }
}

// ---------------------------------------------------------------- kind 21

TEST_F(LoadTableTest, TheMemberDialogOpensTheCmqTableAtTheMembersFirstRow) {
  // The grid of definition 1 will show members 9, 4 and 9 in rows 1 to 3; the load on member 5
  // belongs to definition 2 and is not shown.
  testsupport::CmqLoadAdd(1, 9);
  testsupport::CmqLoadAdd(1, 4);
  testsupport::CmqLoadAdd(1, 9);
  testsupport::CmqLoadAdd(2, 5);
  const struct {
    int32_t member;
    int row;
  } cases[] = {{9, 1}, {4, 2}, {5, 3}};
  // Member 9 stands in rows 1 and 3 and the first is chosen. Member 5 is not in this grid, and the
  // dialog then opens on row 3, the last filled one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    // The handler runs inside the modal show, so it has to be registered first and must close the
    // dialog itself, or the call below would not return.
    hooks_.ExpectModalShow("frmDataTable", [&](forms::Form& form) {
      auto& d = static_cast<FrmDataTable&>(form);
      EXPECT_EQ(d.Caption(), "ＣＭＱ荷重データ");
      EXPECT_EQ(Cell(d, 0, 5), "iQx\r" + vb::Trim(UnitLabelsRecord.UnitForce));
      EXPECT_EQ(d.msgTable.Row(), c.row);
      EXPECT_EQ(d.msgTable.TopRow(), c.row);
      EXPECT_EQ(d.msgTable.Col(), 0);
      d.cmdCansel.UserClick();
    });
    edit::pending::TableEditorShow(edit::frmMemberInf(), {21, 0, 0, c.member});
  }
  // Opening the table from the member dialog and cancelling leaves the loads as they were, the
  // other definition's included.
  EXPECT_EQ(testsupport::CmqMembers(), (std::vector<int32_t>{9, 4, 9, 5}));
}

// ---------------------------------------------------------------- kinds 22 and 17

TEST_F(LoadTableTest, MemberLoadsTakeTheirUnitLoadValuesByOneRule) {
  // The same symbol is entered twice with 4.5 and 9 to settle which one counts: the upper row
  // does.
  UnitLoadSet(1, "G1", "4.5");
  UnitLoadSet(2, "G1", "9");
  // Long-term and seismic values differ here, 2 against 30, so the expected 2 shows that member
  // loads take the long-term one.
  UnitLoadSet(3, "W", "2", "30");
  // The rows typed below use their own row number, 2 to 7, as the member number, so these six
  // members have to exist.
  LoadTargetsAdd({}, {2, 3, 4, 5, 6, 7});
  MemberLoad(2, 5, "W", 0);  // another definition's stale value follows too
  MemberLoad(1, 1, "", 1.0 / 3.0);
  // A symbol found in the unit-load table overrides what was typed: G1 with 1 typed becomes 4.5,
  // and W left empty becomes 2. D1, d, ZZ and the empty symbol are not in that table and keep the
  // typed 7, 8, 3 and 5.
  const struct {
    const char* symbol;
    const char* typed;
    double value;
  } cases[] = {
      {"D1", "7", 7}, {"d", "8", 8}, {"G1", "1", 4.5}, {"W", "", 2}, {"ZZ", "3", 3}, {"", "5", 5},
  };
  Play(22, [&](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "部材荷重データ");
    EXPECT_EQ(d.msgTable.Cols(), 13);
    // The cell shows a rounded form of 1/3, which is why the exact value has to be kept separately
    // when the row is stored unedited.
    EXPECT_EQ(Cell(d, 1, 6), vb::Trim(SignificantFormat(1.0 / 3.0)));
    int r = 2;
    for (const auto& c : cases) {
      TypeInto(d, r, 0, std::to_string(r));
      TypeInto(d, r, 2, "2");
      TypeInto(d, r, 3, "3");
      TypeInto(d, r, 5, c.symbol);
      TypeInto(d, r, 6, c.typed);
      ++r;
    }
  });
  ASSERT_EQ(LoadDefinitionTable[1].MemberLoadCount, 7);
  // This row belongs to definition 2 and was not in the grid. Its 0 has become the 2 of W, so the
  // store refreshes the member loads of the other definitions as well.
  EXPECT_EQ(MemberLoadTable[1].UnitLoadValue, 2);
  // The value shown rounded keeps its exact number.
  EXPECT_EQ(MemberLoadTable[2].UnitLoadValue, 1.0 / 3.0);
  // The typed loads begin at table row 3: row 1 is the other definition's load, and row 2 is the
  // current definition's load on member 1.
  int32_t row = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_EQ(MemberLoadTable[static_cast<std::size_t>(row)].UnitLoadValue, c.value);
    EXPECT_EQ(MemberLoadTable[static_cast<std::size_t>(row)].UnitLoadSymbol, vb::FixedWidth(c.symbol, 6));
    EXPECT_EQ(MemberLoadTable[static_cast<std::size_t>(row)].LoadType, 2);
    ++row;
  }
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(LoadTableTest, StoredUnitLoadsAreCompactedNarrowedAndPassTheirLongTermValuesOn) {
  UnitLoadSet(1, "G1", "1");
  MemberLoad(1, 1, "G1", 1);
  // DL gets 100 in the unit-load table below, yet this 6 must stay: a symbol starting with D keeps
  // the load's own value even when the table lists it.
  MemberLoad(2, 2, "DL", 6);
  MemberLoad(2, 3, "NONE", 4);
  Play(17, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "単位荷重データ");
    EXPECT_EQ(forms::GridRowLimit, 501);
    EXPECT_EQ(Cell(d, 1, 0), "G1");
    TypeInto(d, 1, 1, "３．５");
    TypeInto(d, 1, 2, "7");
    // Typed in row 3 with row 2 left free, so the store has to close the gap: DL ends up in table
    // row 2 and the second G1 in row 3.
    TypeInto(d, 3, 0, "DL");
    TypeInto(d, 3, 1, "100");
    TypeInto(d, 4, 0, "Ｇ１");  // the same symbol again: the upper one counts
    TypeInto(d, 4, 1, "50");
    TypeInto(d, 4, 3, "ｺﾒﾝﾄ");
    // A value without a symbol is refused naming its row; the row emptied is no row.
    TypeInto(d, 2, 1, "99");
    // Refused while the value 99 stands without a symbol. The next line empties the cell, and the
    // row then counts as a gap.
    KeylessRowRefused(d, 2, 0, KeylessRowMessage(2, "単位荷重記号"));
    TypeInto(d, 2, 1, "");
  });
  ASSERT_EQ(ModelHeader.UnitLoadCount, 3);
  EXPECT_EQ(UnitLoadTable[1].LongTermText, vb::FixedWidth("3.5", 12));
  EXPECT_EQ(UnitLoadTable[1].LongTermValue, 3.5);
  EXPECT_EQ(UnitLoadTable[1].SeismicValue, 7);
  EXPECT_EQ(UnitLoadTable[2].Symbol, vb::FixedWidth("DL", 6));
  EXPECT_EQ(UnitLoadTable[3].Symbol, vb::FixedWidth("G1", 6));
  // The load on G1 follows the new long-term value 3.5, and neither the seismic 7 nor the 50 of
  // the lower G1 row.
  EXPECT_EQ(MemberLoadTable[1].UnitLoadValue, 3.5);
  EXPECT_EQ(MemberLoadTable[2].UnitLoadValue, 6);
  // NONE matches no unit load, so the load keeps its 4.
  EXPECT_EQ(MemberLoadTable[3].UnitLoadValue, 4);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// ---------------------------------------------------------------- kind 18

TEST_F(LoadTableTest, TheFirstLoadDefinitionIsMadeInTheTableAndTheMenuFollows) {
  // Replaces the fixture's three definitions with none, so the table opens on a model that has no
  // definition to show.
  testsupport::EditModelStart(0);
  loads::CurrentLoadDefinition = 0;
  Play(18, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "荷重定義データ");
    EXPECT_EQ(d.msgTable.Rows(), 2);
    // Columns 0 to 3 are fixed and only display values; the cursor therefore starts in column 4,
    // the first that can be edited.
    EXPECT_EQ(d.msgTable.FixedCols(), 4);
    EXPECT_EQ(d.msgTable.Col(), 4);
    EXPECT_EQ(Cell(d, 1, 0), "1");
    EXPECT_EQ(Cell(d, 1, 1), "0");
    EXPECT_FALSE(d.cmdAddLine.Visible());
    for (int i : {5, 6, 7}) EXPECT_FALSE(d.mnuEditItem[i].Enabled());
    ASSERT_EQ(d.Surface().Items().size(), 3u);
    EXPECT_EQ(d.Surface().Items()[2].text, "  部材自重 0=考慮しない  1=-Z  2=+X  3=+Y");
    // Typing the name alone is enough to make the shown row a definition; the switches keep what
    // the grid offered.
    TypeInto(d, 1, 7, "固定荷重");
  });
  ASSERT_EQ(ModelHeader.LoadDefinitionCount, 1);
  EXPECT_EQ(LoadDefinitionTable[1].LoadDefinitionName, vb::FixedWidth("固定荷重", 36));
  // The current definition was 0 and moves to the new one, so the tables that need a definition
  // can be opened right away.
  EXPECT_EQ(loads::CurrentLoadDefinition, 1);
  EXPECT_TRUE(app::LoadDefinitionMenuVisible[1]);
  // The caption carries the name at its full stored width of 36 characters, trailing blanks
  // included.
  EXPECT_EQ(app::LoadDefinitionMenuCaption[1], "荷重定義 1 : " + vb::FixedWidth("固定荷重", 36));
}

TEST_F(LoadTableTest, EditingADefinitionKeepsItsLoadsAndAPastedRowIsANewEmptyDefinition) {
  // Definition 3 gets one nodal and one member load, whose counts the grid shows in its fixed
  // columns 1 and 3.
  testsupport::NodeLoadAdd(3, 4);
  testsupport::MemberLoadAdd(3, 2);
  testsupport::MemberLoadAdd(1, 2);
  // Pasted over definition 3's switches and comment, running one row past the last.
  clipboard_.text = "1\t0\t2\tＬＬ\r1\t0\t1\tＬＬ２";
  Play(18, [](FrmDataTable& d) {
    EXPECT_EQ(forms::GridRowLimit, 100);
    EXPECT_EQ(Cell(d, 3, 1), "1");
    EXPECT_EQ(Cell(d, 3, 3), "1");
    // The paste starts at the current cell. From column 4 the four fields fall on columns 4 to 7,
    // so the 1 becomes the forced displacement, the 2 the self weight, and the last field the
    // name.
    d.msgTable.UserMoveTo(3, 4);
    d.Editor.mnuEditItem_Click(forms::GridPaste);
    // The second pasted line has no row to go to and adds one: the heading and four definitions
    // make 5.
    EXPECT_EQ(d.msgTable.Rows(), 5);
  });
  ASSERT_EQ(ModelHeader.LoadDefinitionCount, 4);
  const LoadDefinitionRecord& third = LoadDefinitionTable[3];
  EXPECT_EQ(third.LoadDefinitionName, vb::FixedWidth("LL", 36));
  EXPECT_EQ(third.ForcedDisplacement, 1);
  EXPECT_EQ(third.SelfWeight, 2);
  // The pasted cells hold no load counts. These come from the record that was already there, so
  // editing a definition must not start it afresh.
  EXPECT_EQ(third.NodeLoadCount, 1);
  EXPECT_EQ(third.MemberLoadCount, 1);
  EXPECT_EQ(LoadDefinitionTable[4].LoadDefinitionName, vb::FixedWidth("LL2", 36));
  EXPECT_EQ(LoadDefinitionTable[4].SelfWeight, 1);
  EXPECT_EQ(LoadDefinitionTable[4].NodeLoadCount, 0);
  EXPECT_EQ(NodeLoadDefs(), (std::vector<int32_t>{3}));
  EXPECT_EQ(app::LoadDefinitionMenuCaption[3], "荷重定義 3 : " + vb::FixedWidth("LL", 36));
  EXPECT_TRUE(app::LoadDefinitionMenuVisible[4]);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// ---------------------------------------------------------------- kind 24

TEST_F(LoadTableTest, CasesAreStoredAsTypedAndTheMenuNumbersThemByPosition) {
  // The flag decides which case is current after the store: with 1 the first case becomes current,
  // as checked at the end.
  ModelModified = 1;
  Play(24, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "解析ケースデータ");
    EXPECT_EQ(d.msgTable.Cols(), 23);
    EXPECT_EQ(Cell(d, 0, 21), "10\rA");
    EXPECT_EQ(forms::GridRowLimit, 151);
    EXPECT_EQ(d.Surface().Items().size(), 4u);
    // The second row has no number, and the last two need reading as numbers: "2.0" is 2 and the
    // full-width digit is 4. Number 2 thus occurs twice, which this table accepts.
    const char* numbers[] = {"2", "", "5", "2.0", "４"};
    for (int r = 1; r <= 5; ++r) {
      TypeInto(d, r, 0, numbers[r - 1]);
      TypeInto(d, r, 1, "ケース" + std::to_string(r));
    }
    TypeInto(d, 1, 1, "長期　ＤＬ");
    TypeInto(d, 1, 3, "1");
    TypeInto(d, 1, 4, "１．２");
    // Each pair of columns from 3 on is a load definition and its factor, so pair n starts at
    // column 3 + 2(n - 1), and the tenth at 21.
    TypeInto(d, 1, 21, "3");
    // Row 2 holds a name but no number: refused naming it until emptied.
    KeylessRowRefused(d, 2, 0, KeylessRowMessage(2, "解析ｹｰｽ番号"));
    TypeInto(d, 2, 1, "");
  });
  ASSERT_EQ(ModelHeader.AnalysisCaseCount, 4);
  // The emptied row 2 is left out and the rest move up without being sorted or merged.
  const int32_t stored[] = {2, 5, 2, 4};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(AnalysisCaseTable[static_cast<std::size_t>(i)].CaseNo, stored[i - 1]);
  const AnalysisCaseRecord& first = AnalysisCaseTable[1];
  // Full-width characters in a case name are kept, whereas the name of a load definition is
  // narrowed; the factor beside it is narrowed too.
  EXPECT_EQ(first.CaseName, vb::FixedWidth("長期　ＤＬ", 36));
  EXPECT_EQ(first.CaseLoadDef[1], 1);
  EXPECT_EQ(first.CaseFactorText[1], vb::FixedWidth("1.2", 12));
  EXPECT_EQ(first.CaseLoadDef[10], 3);
  EXPECT_EQ(app::AnalysisCaseMenuCaption[1], "解析ケース 1 : " + vb::FixedWidth("長期　ＤＬ", 36));
  // The menu counts positions: item 2 shows the case typed in grid row 3, whose own number is 5.
  EXPECT_EQ(app::AnalysisCaseMenuCaption[2], "解析ケース 2 : " + vb::FixedWidth("ケース3", 36));
  EXPECT_TRUE(app::AnalysisCaseMenuVisible[0]);
  EXPECT_TRUE(app::AnalysisCaseMenuVisible[4]);
  EXPECT_FALSE(app::AnalysisCaseMenuVisible[5]);
  EXPECT_TRUE(app::AnalysisCaseMenuChecked[1]);
  EXPECT_EQ(analysis::CurrentAnalysisCase, 1);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(LoadTableTest, TheCaseMenuShowsTwentyAndTheCurrentCaseFollowsTheEarlierModifiedState) {
  for (int32_t modified : {1, 0}) {
    SCOPED_TRACE(modified);
    ModelModified = modified;
    Play(24, [](FrmDataTable& d) {
      // The heading and 25 cases need 26 rows. They are written directly, more than the 20 the
      // menu has items for.
      d.msgTable.SetRows(26);
      for (int r = 1; r <= 25; ++r) d.msgTable.SetTextMatrix(r, 0, std::to_string(r));
    });
    EXPECT_EQ(ModelHeader.AnalysisCaseCount, 25);
    EXPECT_TRUE(app::AnalysisCaseMenuVisible[20]);
    EXPECT_EQ(app::AnalysisCaseMenuCaption[20], "解析ケース 20 : " + Blank(36));
    // The loop value serves as the expectation too: with the flag at 1, case 1 is current
    // afterwards; with 0, none is.
    EXPECT_EQ(analysis::CurrentAnalysisCase, modified);
  }
  // No case left: item 0 hidden, nothing checked, no case current.
  ModelModified = 1;
  // The flag is set to 1 first, so a current case of 0 at the end is due to the empty table and
  // not to an unmodified model.
  Play(24, [](FrmDataTable& d) {
    for (int r = 1; r < d.msgTable.Rows(); ++r) RowCleared(d, r);
  });
  EXPECT_EQ(ModelHeader.AnalysisCaseCount, 0);
  EXPECT_FALSE(app::AnalysisCaseMenuVisible[0]);
  EXPECT_FALSE(app::AnalysisCaseMenuVisible[1]);
  for (bool checked : app::AnalysisCaseMenuChecked) EXPECT_FALSE(checked);
  EXPECT_EQ(analysis::CurrentAnalysisCase, 0);
}

// Every record that names a case by its row follows the case through a row
// deleted, inserted or moved; where a case it names is gone, or a case's
// supply of resisting force changes, the store asks, naming them. The
// class: the design conditions' five cases, the stiffness-ratio
// conditions' X, Y and centre-of-gravity cases (the working copy at once,
// the named file when the model is saved), and the cases with the
// resisting force, whose supply is every case before them that gives it.
class CaseRowsTest : public LoadTableTest {
 protected:
  // Builds seven cases whose number equals their row. The design conditions refer to rows 2 to 6
  // and leave row 1 (A) and row 7 (Z) unnamed, which lets a test delete a row with or without
  // touching them.
  void SetUp() override {
    LoadTableTest::SetUp();
    const char* names[] = {"A", "L", "L+EX", "L-EX", "L+EY", "L-EY", "Z"};
    for (int32_t r = 1; r <= 7; ++r) {
      AnalysisCaseRecord& a = AnalysisCaseTable[static_cast<std::size_t>(r)];
      a = AnalysisCaseRecord{};
      a.CaseNo = r;
      a.CaseName = vb::FixedWidth(names[r - 1], 36);
      a.CaseLoadDef[1] = 1;
      a.CaseFactorText[1] = vb::FixedWidth("1.0", 12);
    }
    ModelHeader.AnalysisCaseCount = 7;
    design::DesignControl.DesignCaseLayout = 3;
    design::DesignControl.LongTermCase = 2;
    design::DesignControl.CaseXPlus = 3;
    design::DesignControl.CaseXMinus = 4;
    design::DesignControl.CaseYPlus = 5;
    design::DesignControl.CaseYMinus = 6;
    design::DesignControl.DesignSectionCount = 1;
    // The record of moved rows outlives a dialog, so it is emptied here and again in TearDown;
    // otherwise one test's moves would be combined with the next one's.
    CaseRowsMovedForget();
  }
  void TearDown() override {
    CaseRowsMovedForget();
    design::DesignControl = design::DesignControlRecord{};
    LoadTableTest::TearDown();
  }
  // The delete command works on the current row, hence the cursor move first. It removes the row
  // and shifts the ones below up, unlike RowCleared, which leaves an empty row in place.
  static void RowDeleted(FrmDataTable& d, int r) {
    d.msgTable.UserMoveTo(r, 0);
    d.Editor.mnuEditItem_Click(forms::GridDeleteRow);
  }
  // The order is long term, X plus, X minus, Y plus, Y minus; with the fixture untouched the
  // result is 2, 3, 4, 5, 6.
  static std::vector<int32_t> DesignCases() {
    const design::DesignControlRecord& c = design::DesignControl;
    return {c.LongTermCase, c.CaseXPlus, c.CaseXMinus, c.CaseYPlus, c.CaseYMinus};
  }
};

TEST_F(CaseRowsTest, ADeletedRowThatNoRecordNamesMovesTheOthersWithoutAWord) {
  // Starts with a word that is no message, so the empty text expected below proves that it was
  // written and that no question was shown.
  std::string message = "none";
  Play(24, [&](FrmDataTable& d) {
    RowDeleted(d, 1);
    EXPECT_TRUE(OkTakes(d, [] {}, message));
  }, false);
  EXPECT_EQ(message, "");
  ASSERT_EQ(ModelHeader.AnalysisCaseCount, 6);
  EXPECT_EQ(vb::Trim(AnalysisCaseTable[1].CaseName), "L");
  EXPECT_EQ(DesignCases(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // The map is indexed by the old row and gives the new one, with element 0 unused. Old row 1 maps
  // to 0 because it is gone, and old rows 2 to 7 map to 1 to 6.
  EXPECT_EQ(CaseRowsMovedUnsaved(), (CaseRowMap{0, 0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(CaseRowsTest, ADeletedRowTheDesignNamesIsAskedAboutNamingIt) {
  const std::string question =
      "解析ケースの行の変更で、次の指定が変わります。\r"
      "断面算定条件の長期荷重用解析ケース番号 2（L） は削除されるため 0 になります。\rよろしいですか？";
  // Cancel: the table stays as it was typed, nothing stored.
  hooks_.ExpectMsgBox(question, platform::vbCancel);
  Play(24, [&](FrmDataTable& d) {
    RowDeleted(d, 2);
    d.cmdOK.UserClick();
    EXPECT_TRUE(d.Visible());
    d.cmdCansel.UserClick();
  }, false);
  EXPECT_EQ(ModelHeader.AnalysisCaseCount, 7);
  // After Cancel the references must be as before, so they may be changed only once the question
  // has been answered with OK.
  EXPECT_EQ(DesignCases(), (std::vector<int32_t>{2, 3, 4, 5, 6}));
  // OK: the long-term case names none, the others follow their rows.
  hooks_.ExpectMsgBox(question, platform::vbOK);
  Play(24, [&](FrmDataTable& d) { RowDeleted(d, 2); });
  EXPECT_EQ(ModelHeader.AnalysisCaseCount, 6);
  // The deleted long-term case becomes 0 and is not handed to the row that moved into its place;
  // the four others go down by one.
  EXPECT_EQ(DesignCases(), (std::vector<int32_t>{0, 2, 3, 4, 5}));
}

TEST_F(CaseRowsTest, RowsInsertedAndMovedCarryTheirNumbersAlong) {
  Play(24, [&](FrmDataTable& d) {
    // A case before all others, and the last moved to the top by its number
    // and name typed there, its old row emptied.
    d.msgTable.UserMoveTo(1, 0);
    // The insertion pushes the seven cases down to rows 2 to 8, so the old row of Z is now row 8,
    // the one emptied below.
    d.Editor.mnuEditItem_Click(forms::GridInsertRow);
    TypeInto(d, 1, 0, "7");
    TypeInto(d, 1, 1, "Z");
    RowCleared(d, 8);
  });
  ASSERT_EQ(ModelHeader.AnalysisCaseCount, 7);
  EXPECT_EQ(vb::Trim(AnalysisCaseTable[1].CaseName), "Z");
  EXPECT_EQ(vb::Trim(AnalysisCaseTable[3].CaseName), "L");
  // Rows 2 to 6 have each moved down by one, and no question was expected, since no named case was
  // lost.
  EXPECT_EQ(DesignCases(), (std::vector<int32_t>{3, 4, 5, 6, 7}));
  // Old row 7 maps to 1 although it was retyped and not moved by a command, so a case is
  // recognised by its number and name; old rows 1 to 6 map to 2 to 7.
  EXPECT_EQ(CaseRowsMovedUnsaved(), (CaseRowMap{0, 2, 3, 4, 5, 6, 7, 1}));
}

TEST_F(CaseRowsTest, ACaseLosingTheSupplyOfItsResistingForceIsAskedAbout) {
  // Case 1 gives the resisting force and case 7 relies on it. Neither is named by the design
  // conditions, so the question can only come from the lost supply.
  AnalysisCaseTable[1].UpliftOption = 1;
  AnalysisCaseTable[7].UpliftOption = 2;
  hooks_.ExpectMsgBox(
      "解析ケースの行の変更で、次の指定が変わります。\r"
      "解析ケース 7（Z） の浮上り抵抗力を与える解析ケースが 1 から なし になります。\rよろしいですか？",
      platform::vbOK);
  Play(24, [&](FrmDataTable& d) { RowDeleted(d, 1); });
  EXPECT_EQ(ModelHeader.AnalysisCaseCount, 6);
}

TEST_F(CaseRowsTest, TheStiffnessRatioConditionsFollowTheirCases) {
  testsupport::TestFolder folder("caserows");
  // Makes the test folder the program folder, where the working copy daf.tmp is looked for.
  ProgramFolderInTest program(folder);
  const std::string named = folder.File("frame.daf");
  // The first line names cases 3 and 5 for X and Y, and the centre's case 2 with a minus sign.
  // Once row 2 is deleted, 3 becomes 2, 5 becomes 4, and the centre's field is left blank.
  const std::string conditions = "1     3       5       -2\r\n0        \r\n3.5\r\n";
  ASSERT_TRUE(platform::WriteFileAtomic(named, conditions));
  // Both files start with the same contents, so a difference after the store shows which of them
  // has been rewritten.
  ASSERT_TRUE(platform::WriteFileAtomic(folder.File("daf.tmp"), conditions));
  analysis::FDataFilePath = named;
  // Case 2 (L), the centre's case, goes: asked, and left blank.
  hooks_.ExpectMsgBox(
      "解析ケースの行の変更で、次の指定が変わります。\r"
      "断面算定条件の長期荷重用解析ケース番号 2（L） は削除されるため 0 になります。\r"
      "剛性率・偏心率計算条件の重心（柱軸力の解析ケース） 2（L） は削除されるため 0 になります。\rよろしいですか？",
      platform::vbOK);
  Play(24, [&](FrmDataTable& d) { RowDeleted(d, 2); });
  // The files are in code page 932, so they are converted before being compared with the UTF-8
  // literals.
  const auto text = [](const std::string& path) { return text::Cp932ToUtf8(*text::ReadFileBytes(path)); };
  // The working copy at once; the named file when the model is saved.
  EXPECT_EQ(text(folder.File("daf.tmp")), "1     2       4       \r\n0        \r\n3.5\r\n");
  // The named file must still match the model as last saved; rewriting it now would put it out of
  // step if the edits were then abandoned.
  EXPECT_EQ(text(named), conditions);
  // Stands for the moment the model is saved. It applies the recorded row moves to the named file
  // and tells the user so.
  const std::vector<std::string> told = Shown([] { CaseRowsMovedSaved(); });
  EXPECT_EQ(told, std::vector<std::string>{"剛性率・偏心率計算条件ファイル " + named +
                                           " の解析ケース番号を、解析ケースの行の変更に合わせて書き換えました。"});
  EXPECT_EQ(text(named), "1     2       4       \r\n0        \r\n3.5\r\n");
  // The path is global and the fixture does not reset it, so it is cleared before the folder goes
  // away.
  analysis::FDataFilePath.clear();
}

// ---------------------------------------------------------------- kind 101

class SeismicGroupTableTest : public LoadTableTest {
 protected:
  // Fills seven groups with values that do not survive rounding, such as 100g + 1/3, so a store
  // that read untouched cells back would be noticed. Group 4 has no floor area, to cover the
  // columns that depend on one.
  void SetUp() override {
    LoadTableTest::SetUp();
    ModelHeader.SeismicGroupCount = 7;
    for (int32_t g = 1; g <= 7; ++g) {
      SeismicGroupRecord& s = SeismicGroupTable[static_cast<std::size_t>(g)];
      s.GroupNo = g;
      s.StoreyHeightText = vb::FixedWidth("3.5", 6);
      s.GroupLongTermWeight = 100.0 * g + 1.0 / 3.0;
      s.GroupSeismicWeight = 90.0 * g;
      s.FloorArea = g == 4 ? 0 : 50.0;
      s.SeismicCoefficient = 0.2 + g / 300.0;
    }
  }
};

TEST_F(SeismicGroupTableTest, GroupsAreShownTopDownWithRunningSums) {
  Leave(101, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "震度ｸﾞﾙｰﾌﾟデータ");
    EXPECT_EQ(d.msgTable.Rows(), 18);
    EXPECT_EQ(forms::GridRowLimit, 1001);
    EXPECT_FALSE(d.cmdAddLine.Visible());
    for (int i : {5, 6, 7}) EXPECT_FALSE(d.mnuEditItem[i].Enabled());
    // The highest group comes first: grid row r shows group 8 - r.
    EXPECT_EQ(Cell(d, 1, 0), "7");
    EXPECT_EQ(Cell(d, 7, 0), "1");
    EXPECT_EQ(Cell(d, 1, 1), "700.33");
    EXPECT_EQ(Cell(d, 1, 3), "700.33");
    // The running sum adds exact weights and rounds only for display: 700.333 + 600.333 gives
    // 1300.67, where adding the shown figures would give 1300.66.
    EXPECT_EQ(Cell(d, 2, 3), "1300.67");
    // The last row carries the full sum: 100 times 28 plus seven thirds is 2802.33. The seismic
    // weights beside it come to 90 times 28, or 2520.
    EXPECT_EQ(Cell(d, 7, 3), "2802.33");
    EXPECT_EQ(Cell(d, 7, 4), "2520.00");
    EXPECT_EQ(Cell(d, 1, 5), "50.000");
    // Weight per floor area: 700.333 / 50 = 14.007.
    EXPECT_EQ(Cell(d, 1, 6), "14.007");
    EXPECT_EQ(Cell(d, 1, 8), "0.22333");
    // Group 4 has no floor area.
    for (int c : {5, 6, 7}) EXPECT_EQ(Cell(d, 4, c), "");
    EXPECT_EQ(Cell(d, 8, 0), "");
  });
}

TEST_F(SeismicGroupTableTest, EditedGroupsAreStoredAndUntouchedValuesKeepTheirExactNumbers) {
  Play(101, [](FrmDataTable& d) {
    TypeInto(d, 1, 1, "７１０．５");
    TypeInto(d, 1, 3, "999");  // a sum: not read
    // Row 7 is group 1, at the bottom of the grid.
    TypeInto(d, 7, 5, "60");
    TypeInto(d, 7, 8, "0.3");
  });
  EXPECT_EQ(SeismicGroupTable[7].GroupLongTermWeight, 710.5);
  // The cell showed 600.33, but the exact value stays because the text was not changed.
  EXPECT_EQ(SeismicGroupTable[6].GroupLongTermWeight, 600.0 + 1.0 / 3.0);
  EXPECT_EQ(SeismicGroupTable[5].SeismicCoefficient, 0.2 + 5 / 300.0);
  EXPECT_EQ(SeismicGroupTable[1].FloorArea, 60);
  EXPECT_EQ(SeismicGroupTable[1].SeismicCoefficient, 0.3);
  EXPECT_EQ(SeismicGroupTable[1].StoreyHeightText, vb::FixedWidth("3.5", 6));
  EXPECT_EQ(ModelHeader.SeismicGroupCount, 7);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(SeismicGroupTableTest, ANumberingThatDoesNotFallByOneIsRefusedAndChangesNothing) {
  // The grid normally reads 7, 6, 5 and so on down to 1. The cases make it 7, 5; 1001 at the top;
  // and 7, 6, 9. In each the cursor must stop on the row that was changed.
  const struct {
    const char* name;
    int row;
    const char* number;
  } cases[] = {{"a gap", 2, "5"}, {"past the last group", 1, "1001"}, {"rising", 3, "9"}};
  const std::string before = FileText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hooks_.ExpectMsgBox("質点番号は通し番号としてください。", platform::vbOK);
    Play(101, [&](FrmDataTable& d) {
      // A valid edit made before the bad number. Group 7 must still have its old weight
      // afterwards, so nothing is stored ahead of the numbering check.
      TypeInto(d, 1, 1, "1");
      TypeInto(d, c.row, 0, c.number);
      d.cmdOK.UserClick();
      EXPECT_TRUE(d.Visible());
      EXPECT_EQ(Cell(d, c.row, 0), c.number);
      EXPECT_EQ(d.msgTable.Row(), c.row);
      d.cmdCansel.UserClick();
    }, false);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(SeismicGroupTable[7].GroupLongTermWeight, 700.0 + 1.0 / 3.0);
  }
}

TEST_F(SeismicGroupTableTest, AValueThatIsNoNumberIsRefusedAndChangesNothing) {
  // The last text ends in a full-width letter and is quoted as typed, so the message shows what
  // the user sees in the cell.
  const struct {
    int row, col;
    const char* text;
    const char* message;
  } cases[] = {{1, 1, "x", "表の 1 行目 2 列目の「x」は数値ではありません。"},
               {3, 5, "5O", "表の 3 行目 6 列目の「5O」は数値ではありません。"},
               {7, 8, "0.2ｘ", "表の 7 行目 9 列目の「0.2ｘ」は数値ではありません。"}};
  ModelModified = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The callback edits row 2, which is group 6; its seismic weight must remain 90 times 6 = 540.
    PastedCellRefused(
        101, [](FrmDataTable& d) { TypeInto(d, 2, 2, "1"); }, c.row, c.col, c.text, c.message);
  }
  EXPECT_EQ(SeismicGroupTable[6].GroupSeismicWeight, 540.0);
}

// ---------------------------------------------------------------- kind 110

class FloorLoadTableTest : public LoadTableTest {
 protected:
  // The floor loads of three definitions are interleaved, so the current one's stand in table rows
  // 1, 3 and 5. A last node of 0 marks a panel with three corners.
  void SetUp() override {
    LoadTableTest::SetUp();
    testsupport::PlaneLoadAdd(1, 11, {1, 2, 3, 4});
    testsupport::PlaneLoadAdd(2, 21, {5, 6, 7, 0});
    testsupport::PlaneLoadAdd(1, 12, {1, 3, 4, 0});
    testsupport::PlaneLoadAdd(3, 31, {7, 8, 9, 0});
    testsupport::PlaneLoadAdd(1, 13, {2, 3, 4, 0});
    for (int32_t r = 1; r <= 5; ++r) PlaneLoadTable[static_cast<std::size_t>(r)].DivisionCount = 2;
    // The list holds table rows, not numbers: 4, 5 and 2 are floor loads 31, 13 and 21. When a
    // store moves rows, these entries have to be translated.
    testsupport::SetList(PlaneLoadList, {4, 5, 2});
  }
};

TEST_F(FloorLoadTableTest, TheCurrentDefinitionsFloorLoadsAreShownInTableOrder) {
  Leave(110, [](FrmDataTable& d) {
    EXPECT_EQ(d.Caption(), "面荷重データ");
    EXPECT_EQ(d.msgTable.Cols(), 10);
    EXPECT_EQ(Cell(d, 0, 6), "Ｎ１");
    EXPECT_EQ(Cell(d, 1, 0), "11");
    EXPECT_EQ(Cell(d, 2, 0), "12");
    EXPECT_EQ(Cell(d, 3, 0), "13");
    // Floor load 12 has three corners, and its missing fourth node is shown as 0, not as a blank.
    EXPECT_EQ(Cell(d, 2, 9), "0");
    EXPECT_EQ(Cell(d, 4, 0), "");
  });
  // The grid gathers the current definition's rows, but leaving it must not regroup the table
  // itself.
  EXPECT_EQ(testsupport::PlaneLoadNumbers(), (std::vector<int32_t>{11, 21, 12, 31, 13}));
}

TEST_F(FloorLoadTableTest, AClearedNumberIsRefusedAndAnEmptiedRowDropsWithTheListFollowingTheNumbers) {
  Play(110, [](FrmDataTable& d) {
    // The number alone cleared would drop the floor load unseen.
    TypeInto(d, 2, 0, "");
    KeylessRowRefused(d, 2, 0, KeylessRowMessage(2, "面荷重番号"));
    RowCleared(d, 2);
    TypeInto(d, 4, 0, "１４");
    TypeInto(d, 4, 4, "S1");
    TypeInto(d, 4, 6, "5");
  });
  // The other definitions' loads 21 and 31 come first, followed by the grid's rows in their order;
  // 12 is gone and 14 is new, so the count is still 5.
  EXPECT_EQ(testsupport::PlaneLoadNumbers(), (std::vector<int32_t>{21, 31, 11, 13, 14}));
  EXPECT_EQ(ModelHeader.PlaneLoadCount, 5);
  EXPECT_EQ(LoadDefinitionTable[1].PlaneLoadCountOfDef, 3);
  EXPECT_EQ(PlaneLoadTable[5].DivisionCount, 1);  // left empty
  EXPECT_EQ(PlaneLoadTable[5].AreaUnitLoad, vb::FixedWidth("S1", 6));
  EXPECT_EQ(PlaneLoadTable[3].DivisionCount, 2);
  // The listed floor loads 31, 13 and 21 are found again; none of them moved away.
  EXPECT_EQ(testsupport::Entries(PlaneLoadList), (std::vector<int32_t>{2, 4, 1}));
  EXPECT_TRUE(testsupport::ModelInvariantsHold());

  // Three rows, the middle one emptied: two written, the freed last row cleared.
  Play(110, [](FrmDataTable& d) { RowCleared(d, 2); });
  EXPECT_EQ(testsupport::PlaneLoadNumbers(), (std::vector<int32_t>{21, 31, 11, 14}));
  EXPECT_EQ(ModelHeader.PlaneLoadCount, 4);
  EXPECT_EQ(LoadDefinitionTable[1].PlaneLoadCountOfDef, 2);
  EXPECT_EQ(PlaneLoadTable[5].PlaneLoadNo, 0);
  // A freed row goes back to a division count of 1, the same value an empty cell is stored as, and
  // not to 0.
  EXPECT_EQ(PlaneLoadTable[5].DivisionCount, 1);
  // Floor load 13 was the one emptied, so its entry is removed from the list while 31 and 21 stay.
  EXPECT_EQ(testsupport::Entries(PlaneLoadList), (std::vector<int32_t>{2, 1}));
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(FloorLoadTableTest, UsedOrOutOfRangeNumbersAreRefusedBeforeAnythingIsWritten) {
  // Number 31 belongs to definition 3 and is not visible in this grid, so numbers are compared
  // across definitions as well as within the grid.
  const struct {
    const char* name;
    const char* number;
    const char* message;
  } cases[] = {{"another definition's", "31", "この面荷重番号は既に使われています。別の番号を指定して下さい。"},
               {"twice in the grid", "11", "この面荷重番号は既に使われています。別の番号を指定して下さい。"},
               {"out of range", "100001", NumberRangeMessage},
               {"negative", "-3", NumberRangeMessage}};
  const std::string before = FileText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hooks_.ExpectMsgBox(c.message, platform::vbOK);
    Play(110, [&](FrmDataTable& d) {
      TypeInto(d, 1, 3, "3");
      d.msgTable.SetTextMatrix(4, 0, c.number);  // pasted: typing stops at five characters
      d.cmdOK.UserClick();
      EXPECT_TRUE(d.Visible());
      // The three existing loads fill rows 1 to 3. The pasted number is in row 4 and is the one
      // pointed out, also when its twin stands in row 1.
      EXPECT_EQ(d.msgTable.Row(), 4);
      d.cmdCansel.UserClick();
    }, false);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(testsupport::PlaneLoadNumbers(), (std::vector<int32_t>{11, 21, 12, 31, 13}));
  }
}

TEST_F(FloorLoadTableTest, ANumberCellThatIsNoNumberIsRefusedBeforeAnythingIsWritten) {
  const struct {
    int col;
    const char* text;
    const char* message;
  } cases[] = {{1, "a", "表の 2 行目 2 列目の「a」は数値ではありません。"},
               {3, "2枚", "表の 2 行目 4 列目の「2枚」は数値ではありません。"},
               {8, "7x", "表の 2 行目 9 列目の「7x」は数値ではありません。"}};
  ModelModified = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PastedCellRefused(
        110, [](FrmDataTable& d) { TypeInto(d, 1, 3, "3"); }, 2, c.col, c.text, c.message);
  }
  // Grid row 2 is floor load 12, in table row 3, and column 8 is its third node. That node is
  // still 4, so the refused text was not stored as a number.
  EXPECT_EQ(PlaneLoadTable[3].PanelNode[3], 4);
}

// ---------------------------------------------------------------- kinds 111, 112

TEST_F(LoadTableTest, ExpandedLoadsAreListedByNumberAndCannotBeEdited) {
  // Both tables are given room first, since the rows below are written straight into them.
  ExpandedNodeLoadTableGrow();
  ExpandedMemberLoadTableGrow();
  // Out of order on purpose: the grid has to list 5, 9, 12 while the table keeps 12, 5, 9.
  const int32_t nodes[] = {12, 5, 9};
  for (int i = 0; i < 3; ++i) {
    NodeLoadRecord& n = ExpandedNodeLoadTable[static_cast<std::size_t>(i + 1)];
    n.LoadDef = 1;
    n.LoadNode = nodes[i];
    n.LoadValueText[3] = vb::FixedWidth("-" + std::to_string(i + 1), 12);
    MemberLoadRecord& m = ExpandedMemberLoadTable[static_cast<std::size_t>(i + 1)];
    m.LoadDef = 1;
    m.MemberNo = nodes[i];
    m.UnitLoadValue = 1.5;
  }
  // This row belongs to definition 2 and has the lowest node number. It would head the sorted list
  // if the grid did not leave out other definitions.
  ExpandedNodeLoadTable[4].LoadDef = 2;
  ExpandedNodeLoadTable[4].LoadNode = 1;
  ModelHeader.ExpandedNodeLoadCount = 4;
  ModelHeader.ExpandedMemberLoadCount = 3;
  LoadDefinitionTable[1].ExpandedNodeLoadCountOfDef = 3;
  LoadDefinitionTable[2].ExpandedNodeLoadCountOfDef = 1;
  LoadDefinitionTable[1].ExpandedMemberLoadCountOfDef = 3;
  loads::ExpandedLoadsDiscarded = 0;
  ModelModified = 1;
  const std::string before = FileText();
  for (int32_t kind : {111, 112}) {
    SCOPED_TRACE(kind);
    Play(kind, [&](FrmDataTable& d) {
      EXPECT_EQ(d.Caption(), kind == 111 ? "展開節点荷重データ" : "展開部材荷重データ");
      EXPECT_EQ(Cell(d, 1, 0), "5");
      EXPECT_EQ(Cell(d, 2, 0), "9");
      EXPECT_EQ(Cell(d, 3, 0), "12");
      EXPECT_EQ(Cell(d, 4, 0), "");
      // Node 5 is the second record, so its value must be "-2"; this shows that the sort moves
      // whole rows and not just the numbers.
      EXPECT_EQ(Cell(d, 1, kind == 111 ? 3 : 6), kind == 111 ? "-2" : "1.5");
      for (int i : {0, 2, 3, 5, 6, 7}) EXPECT_FALSE(d.mnuEditItem[i].Enabled());
      // Typing, Delete, cut, paste and the row commands change no cell.
      TypeInto(d, 1, 0, "77");
      d.msgTable.UserMoveTo(2, 0);
      int del = 46;
      d.msgTable.RaiseKeyDown(del, 0);
      clipboard_.text = "1\t2";
      // The handler is called directly although the menu items are disabled, so the commands must
      // also refuse by themselves.
      for (int item : {forms::GridPaste, forms::GridCut, forms::GridClear, forms::GridDeleteRow, forms::GridAddRows})
        d.Editor.mnuEditItem_Click(item);
      EXPECT_EQ(Cell(d, 1, 0), "5");
      EXPECT_EQ(Cell(d, 2, 0), "9");
      EXPECT_EQ(d.msgTable.Rows(), 18);
      // Copy works.
      d.msgTable.UserMoveTo(1, 0);
      d.Editor.mnuEditItem_Click(forms::GridCopy);
      EXPECT_EQ(clipboard_.text, "5");
    });
    EXPECT_FALSE(frmDataTable().Visible());
  }
  // Sorting is for display only: after OK the first record is still node 12, and the expanded
  // loads are not marked as discarded.
  EXPECT_EQ(ExpandedNodeLoadTable[1].LoadNode, 12);
  EXPECT_EQ(ModelHeader.ExpandedNodeLoadCount, 4);
  EXPECT_EQ(loads::ExpandedLoadsDiscarded, 0);
  EXPECT_EQ(FileText(), before);
}

// ---------------------------------------------------------------- the saved file

TEST_F(LoadTableTest, LoadsEditedInTwoDefinitionsSaveToTheGoldenRows) {
  testsupport::EditModelStart(2);
  LoadTargetsAdd({1, 3, 4, 7}, {2, 5});
  // The unit load comes first because the member load typed later refers to G1 and takes its
  // long-term value from here.
  Play(17, [](FrmDataTable& d) {
    TypeInto(d, 1, 0, "G1");
    TypeInto(d, 1, 1, "3.5");
    TypeInto(d, 1, 2, "5");
    TypeInto(d, 1, 3, "床");
  });
  Play(18, [](FrmDataTable& d) {
    TypeInto(d, 1, 7, "固定荷重");
    TypeInto(d, 1, 6, "1");
    TypeInto(d, 2, 7, "積載荷重");
  });
  // Definition 1.
  Play(20, [](FrmDataTable& d) {
    TypeInto(d, 1, 0, "7");
    TypeInto(d, 1, 3, "-10");
    TypeInto(d, 2, 0, "3");
    TypeInto(d, 2, 1, "2.5");
  });
  Play(22, [](FrmDataTable& d) {
    TypeInto(d, 1, 0, "5");
    TypeInto(d, 1, 2, "2");
    TypeInto(d, 1, 3, "3");
    TypeInto(d, 1, 5, "G1");
    // The 1 typed here gives way to the 3.5 of G1, whereas the load with symbol D in definition 2
    // keeps its typed 2.25.
    TypeInto(d, 1, 6, "1");
    TypeInto(d, 1, 7, "1.5");
  });
  // Definition 2.
  loads::CurrentLoadDefinition = 2;
  // The tables work on whichever definition is current, so the same kinds are opened again with
  // definition 2 current and must add to its rows without disturbing those of definition 1.
  Play(20, [](FrmDataTable& d) {
    TypeInto(d, 1, 0, "4");
    TypeInto(d, 1, 6, "1.2");
  });
  Play(21, [](FrmDataTable& d) {
    TypeInto(d, 1, 0, "5");
    TypeInto(d, 1, 1, "3");
    TypeInto(d, 1, 12, "-4");
  });
  Play(22, [](FrmDataTable& d) {
    TypeInto(d, 1, 0, "2");
    TypeInto(d, 1, 1, "1");
    TypeInto(d, 1, 2, "1");
    TypeInto(d, 1, 3, "1");
    TypeInto(d, 1, 5, "D");
    TypeInto(d, 1, 6, "2.25");
    TypeInto(d, 1, 7, "0.5");
    TypeInto(d, 1, 8, "0.5");
  });
  // Definition 1 again: the rows come back in the order they were typed.
  loads::CurrentLoadDefinition = 1;
  Play(20, [](FrmDataTable& d) {
    EXPECT_EQ(Cell(d, 1, 0), "7");
    // Rows 1 and 2 already hold nodes 7 and 3, so the new load goes into row 3 and is stored after
    // them despite its lower number.
    TypeInto(d, 3, 0, "1");
    TypeInto(d, 3, 3, "-2");
  });
  Play(24, [](FrmDataTable& d) {
    TypeInto(d, 1, 0, "1");
    TypeInto(d, 1, 1, "長期");
    TypeInto(d, 1, 3, "1");
    TypeInto(d, 1, 4, "1.0");
    TypeInto(d, 1, 5, "2");
    TypeInto(d, 1, 6, "1.0");
  });
  ASSERT_TRUE(testsupport::ModelInvariantsHold());

  // Only the sections these tables write are compared, so the golden file does not depend on the
  // nodes and members added as supports for the loads.
  const std::string rows = testsupport::FileSections(FileText(), {"DESIGN-LOAD", "LOAD-DEFINITION", "F-NODE", "F-CMQ", "F-MEMBER",
                                                 "CALCULATION-CASE"});
  const std::string goldenPath = std::string(ZELK_FIXTURES_DIR) + "/tables/load_tables_rows.txt";
  // Read in binary so that line endings are compared too. A golden file that cannot be opened
  // reads as empty and fails the comparison.
  std::ifstream golden(goldenPath, std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
  // On a mismatch the actual rows are written to the output folder, where they can be compared
  // with the golden file.
  if (rows != expected)
    std::ofstream(std::string(ZELK_TEST_OUTPUT_DIR) + "/load_tables_rows.txt", std::ios::binary) << rows;
  EXPECT_EQ(rows, expected);
}

// A switch of a load definition outside its codes (a self weight of 4) was
// stored, and the analysis left the self weight out without a word: the
// table refuses it naming the cell, as it refuses any number a column does
// not take.
TEST_F(LoadTableTest, ALoadDefinitionSwitchOutsideItsCodesIsRefusedNamingTheCell) {
  struct Case {
    int col;
    const char* typed;
    const char* words;  // empty: taken
  };
  // Column 6 takes the integers 0 to 3, columns 4 and 5 only 0 and 1. A fraction gets a message of
  // its own, and a full-width digit is quoted as typed.
  const Case cases[] = {
      {6, "4", "「4」はこの欄では使えません。この欄の整数は0から3までです。"},
      {6, "-1", "「-1」はこの欄では使えません。この欄の整数は0から3までです。"},
      {6, "1.5", "「1.5」は整数ではありません。この欄には整数を入力して下さい。"},
      {4, "2", "「2」はこの欄では使えません。この欄の整数は0から1までです。"},
      {5, "２", "「２」はこの欄では使えません。この欄の整数は0から1までです。"},
      {6, "3", ""},
      {4, "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.col) + " " + c.typed);
    // Taken anew for each case, because the accepted ones at the end of the list do change the
    // file.
    const std::string before = FileText();
    const bool taken = std::string(c.words).empty();
    // As a paste leaves it: the column's one character keeps "-1" from being typed.
    OkTakesOrRefuses(18, [&](FrmDataTable& d) { d.msgTable.SetTextMatrix(1, c.col, c.typed); },
                     taken ? "" : "表の 1 行目 " + std::to_string(c.col + 1) + " 列目の" + c.words, c.col);
    if (!taken) {
      EXPECT_EQ(FileText(), before);
      continue;
    }
    const LoadDefinitionRecord& def = LoadDefinitionTable[1];
    // The accepted cases use only columns 6 and 4, so two fields are enough to check what was
    // stored.
    EXPECT_EQ(c.col == 6 ? def.SelfWeight : def.ForcedDisplacement, vb::Val(c.typed));
  }
}

// A nodal load on a node, or CMQ terms or a member load on a member, that
// the model lacks were stored, and the analysis refused them: each table
// refuses them naming the row. A load read so from a file (shown as it was)
// is left to be mended.
TEST_F(LoadTableTest, ALoadOnANodeOrMemberTheModelLacksIsRefusedNamingTheRow) {
  testsupport::NodeAdd(1, 0, 0, 0);
  testsupport::NodeAdd(2, 4, 0, 0);
  testsupport::MemberAdd(1, 1, 2, testsupport::SectionAdd("S1", 1));
  struct Case {
    int32_t kind;
    const char* number;
    const char* message;  // empty: taken
  };
  // For CMQ loads the sign is no part of the lookup: -9 is reported as member 9, and -1 is taken
  // because member 1 exists, but stored with its sign.
  const Case cases[] = {
      {20, "9", "表の 1 行目: 節点 9 は存在しません。"},
      {21, "9", "表の 1 行目: 部材 9 は存在しません。"},
      {21, "-9", "表の 1 行目: 部材 9 は存在しません。"},
      {22, "9", "表の 1 行目: 部材 9 は存在しません。"},
      {20, "2", ""},
      {21, "-1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.number);
    OkTakesOrRefuses(c.kind, [&](FrmDataTable& d) {
      TypeInto(d, 1, 0, c.number);
      // Gives the row a value besides its number. For kind 22 the type and direction stay empty,
      // so the message about the member shows that its existence is checked before those two.
      TypeInto(d, 1, c.kind == 22 ? 4 : 1, "1");
    }, c.message, 0);
  }
  EXPECT_EQ(NodeLoadNodes(), (std::vector<int32_t>{2}));
  EXPECT_EQ(testsupport::CmqMembers(), (std::vector<int32_t>{-1}));
  // A load the model held on a node it lacks stays while another is edited.
  testsupport::NodeLoadAdd(1, 77);
  // Only row 1 is edited. The store must accept row 2 unchanged although its node is missing;
  // otherwise one such load would block work on the others.
  Play(20, [](FrmDataTable& d) { TypeInto(d, 1, 1, "5"); });
  EXPECT_EQ(NodeLoadNodes(), (std::vector<int32_t>{2, 77}));
}

}  // namespace
}  // namespace zelk::tables

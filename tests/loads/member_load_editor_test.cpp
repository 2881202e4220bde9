// The member-load editor and the exchange file around it: one member's loads
// edited and put back, a batch over a selection, the expanded loads shown, and
// the grid's own rules for types, unit loads and rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "loads/MemberLoadExchange.h"
#include "loads/forms/FrmMemberLoad1S.h"
#include "model/ElementId.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickRequesters.h"

namespace zelk::loads {
namespace {

using testsupport::Entries;
using testsupport::SetList;
using Ints = std::vector<int32_t>;

// Turns the file's CP932 bytes into UTF-8 so they compare with the literals here. A file that
// cannot be read gives "<missing>", so the comparison fails with a readable text instead of
// reading an empty result.
std::string FileText(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? text::Cp932ToUtf8(*bytes) : "<missing>";
}

// Each test starts from three members in a row, one truss and four member loads spread over two
// definitions. Modal dialogs and message boxes are answered by `hooks`, so an expectation has to
// be registered before the call that opens the dialog or box.
class MemberLoadEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: the tests may run side by side as processes.
    folder = std::string(ZELK_TEST_OUTPUT_DIR "/member_load_editor/") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    // The exchange path is a global that the editor reads, so it must point into this test's
    // folder before any editor call.
    MemberLoadExchangeFilePath = folder + "/ZELK3DIO.mld";
    // A file left by an earlier run could otherwise be taken for one written by this test.
    std::filesystem::remove(MemberLoadExchangeFilePath);
    testsupport::EditModelStart(2);
    CurrentLoadDefinition = 1;
    // Nodes stand at x = 0, 6, 12 and 18, so each member is 6 long, the length expected in the
    // exchange file and on the dialog's label.
    for (int n = 1; n <= 4; ++n) testsupport::NodeAdd(n, 6.0 * (n - 1), 0, 3);
    testsupport::MemberAdd(11, 1, 2);  // row 1, length 6
    testsupport::MemberAdd(12, 2, 3);
    testsupport::MemberAdd(13, 3, 4);
    testsupport::TrussAdd(51, 1, 3);
    // Member 11: two loads in definition 1, one in definition 2; member 12
    // one load in definition 1 between them.
    Load(1, 11, 1, "2.5", "1.0", "EX1");
    // The order of these rows matters: member 11's loads of definition 1 end up in table rows 1
    // and 4, with another member's and another definition's load between them. Saving must
    // therefore cope with rows that are not adjacent.
    Load(1, 12, 9, "7", "", "");
    Load(2, 11, 1, "9", "", "");
    Load(1, 11, 2, "3", "0.5", "EX2");
  }
  // Tests reach the form through a shared accessor, so it is discarded here to keep grid text from
  // reaching a later test.
  void TearDown() override { forms::DiscardAllForms(); }

  // Adds a load in direction 3 and returns its table row. Only the first two parameters and the
  // first extra text are set here.
  static int32_t Load(int32_t def, int32_t member, int16_t type, const char* p1, const char* p2, const char* extra) {
    const int32_t row = testsupport::MemberLoadAdd(def, member);
    auto& r = model::MemberLoadTable[static_cast<std::size_t>(row)];
    r.LoadType = type;
    r.LoadDirection = 3;
    r.MemberLoadPText[1] = vb::FixedWidth(p1, 12);
    r.MemberLoadPText[2] = vb::FixedWidth(p2, 12);
    r.MemberLoadExtraText[1] = vb::FixedWidth(extra, 12);
    return row;
  }
  // Lists the whole load table in row order as "member:definition:P1", for example "11:1:2.5". One
  // comparison then covers order, owner and value together. Rows count from 1.
  static std::vector<std::string> P1s() {
    std::vector<std::string> out;
    for (int32_t r = 1; r <= model::ModelHeader.MemberLoadTotal; ++r)
      out.push_back(std::to_string(model::MemberLoadTable[static_cast<std::size_t>(r)].MemberNo) + ":" +
                    std::to_string(model::MemberLoadTable[static_cast<std::size_t>(r)].LoadDef) + ":" +
                    vb::Trim(model::MemberLoadTable[static_cast<std::size_t>(r)].MemberLoadPText[1]));
    return out;
  }
  // Plays the editor: `rows` typed over the grid (type, direction, P1), then
  // "更新＆終了" (or Cancel when `save` is false).
  void Edit(std::vector<std::array<const char*, 3>> rows, bool save) {
    // The handler runs inside MemberLoadEdit below, while the dialog is open. `rows` and `save`
    // are captured by value, so it keeps its own copies.
    hooks.ExpectModalShow("frmMemberLoad1S", [&, rows, save](forms::Form& form) {
      auto& f = static_cast<FrmMemberLoad1S&>(form);
      // The dialog opens with the member's present loads in the grid. They are blanked first, or
      // rows beyond those typed would be saved as well.
      for (int r = 1; r < f.msgTable.Rows(); ++r)
        for (int c = 0; c < 12; ++c) f.msgTable.SetTextMatrix(r, c, "");
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        f.msgTable.SetTextMatrix(r, 0, "0");
        f.msgTable.SetTextMatrix(r, 1, rows[i][0]);
        f.msgTable.SetTextMatrix(r, 2, rows[i][1]);
        f.msgTable.SetTextMatrix(r, 6, rows[i][2]);
      }
      if (save) {
        f.Command1_Click();
      } else {
        f.Command2_Click();
      }
    });
    // The selection holds element rows, not member numbers: 1 is the first member added, number
    // 11.
    SetList(model::SelectedElementList, {1});
    MemberLoadEdit(0);
  }
  std::string folder;
  testing::ScriptedHooks hooks;
};

TEST_F(MemberLoadEditor, TheFileHandsTheMembersLoadsToTheEditor) {
  // The file is compared while the dialog is open, which shows it was written before the editor
  // appeared. It holds only table rows 1 and 4; member 12's load and the load of definition 2 stay
  // out.
  hooks.ExpectModalShow("frmMemberLoad1S", [&](forms::Form& form) {
    auto& f = static_cast<FrmMemberLoad1S&>(form);
    EXPECT_EQ(FileText(MemberLoadExchangeFilePath),
              " 0 \r\n 11 \r\n 6 \r\n 0 \r\n 2 \r\n"
              " 0,  1,  3, \"            \", \"      \", 0.0, \"2.5         \", \"1.0         \", \"            \", "
              "\"            \", \"            \", \"            \", \"EX1         \", \"            \"\r\n"
              " 0,  2,  3, \"            \", \"      \", 0.0, \"3           \", \"0.5         \", \"            \", "
              "\"            \", \"            \", \"            \", \"EX2         \", \"            \"\r\n");
    EXPECT_EQ(f.lblNo.Caption(), "部材番号 =   11");
    EXPECT_EQ(f.lblLength.Caption(), "部材長 L=   6.000");
    // The type keeps the leading blank of its field in the file, while the parameter below loses
    // its padding.
    EXPECT_EQ(f.msgTable.TextMatrix(2, 1), " 2");
    EXPECT_EQ(f.msgTable.TextMatrix(2, 6), "3");
    EXPECT_FALSE(f.Command4.Enabled());
    f.Command2_Click();
  });
  SetList(model::SelectedElementList, {1});
  MemberLoadEdit(0);
  EXPECT_EQ(P1s(), (std::vector<std::string>{"11:1:2.5", "12:1:7", "11:2:9", "11:1:3"})) << "cancel changes nothing";
}

TEST_F(MemberLoadEditor, SavedRowsReplaceExactlyTheMembersLoadsOfTheDefinition) {
  struct Case {
    const char* what;
    std::vector<std::array<const char*, 3>> rows;
    // The table expected after saving. Old rows are reused in place first: with three rows typed,
    // 4 takes table row 1, 5 takes row 4 and 6 is appended. With one typed, row 4 goes and the
    // rows after the gap move up.
    std::vector<std::string> table;
  } cases[] = {
      {"fewer rows close the gap", {{"1", "3", "4"}}, {"11:1:4", "12:1:7", "11:2:9"}},
      {"more rows go to the end", {{"1", "3", "4"}, {"2", "3", "5"}, {"13", "3", "6"}},
       {"11:1:4", "12:1:7", "11:2:9", "11:1:5", "11:1:6"}},
      {"no rows remove this definition's only", {}, {"12:1:7", "11:2:9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilds the model by hand, since each case must start from the same four loads and not from
    // the previous case's result.
    SetUp();
    Edit(c.rows, true);
    EXPECT_EQ(P1s(), c.table);
    // One row, 11:2:9, belongs to definition 2, so definition 1 counts one less than the table:
    // five rows give 4.
    EXPECT_EQ(model::LoadDefinitionTable[1].MemberLoadCount, static_cast<int32_t>(c.table.size()) - 1);
    for (int32_t r = 1; r <= model::ModelHeader.MemberLoadTotal; ++r) {
      const auto& row = model::MemberLoadTable[static_cast<std::size_t>(r)];
      // The replaced rows carried EX1 and EX2. A saved row must come back with a blank extra text
      // even where it takes an old row's place.
      if (row.MemberNo == 11 && row.LoadDef == 1) {
        EXPECT_EQ(vb::Trim(row.MemberLoadExtraText[1]), "");
      }
    }
    EXPECT_EQ(testsupport::ModelInvariantViolations(), std::vector<std::string>{});
  }
}

TEST_F(MemberLoadEditor, RefusalsKeepTheModel) {
  // No load definition: the editor does not open.
  CurrentLoadDefinition = 0;
  hooks.ExpectMsgBox(NoLoadDefinitionMessage, 1);
  SetList(model::SelectedElementList, {1});
  MemberLoadEdit(0);
  // Restored so that the following steps get past the check for a load definition.
  CurrentLoadDefinition = 1;
  // A truss does nothing.
  SetList(model::SelectedElementList, {model::TrussIdBase + 1});
  // Truss ids are offset by TrussIdBase, so this selects truss row 1. No message and no dialog is
  // scripted for it.
  MemberLoadEdit(0);
  // A row of direction 10 is refused and the dialog stays open; a comma too.
  hooks.ExpectModalShow("frmMemberLoad1S", [&](forms::Form& form) {
    auto& f = static_cast<FrmMemberLoad1S&>(form);
    // Row 3 is the first free row below the member's two loads.
    f.msgTable.SetTextMatrix(3, 1, "1");
    f.msgTable.SetTextMatrix(3, 2, "10");
    hooks.ExpectMsgBox(std::string("3") + MemberLoadRowRefusedMessage, 1);
    f.Command1_Click();
    EXPECT_TRUE(f.Visible());
    // The direction is made valid again, so the comma is the only thing left to refuse.
    f.msgTable.SetTextMatrix(3, 2, "3");
    f.msgTable.SetTextMatrix(3, 3, "1,5");
    hooks.ExpectMsgBox(forms::GridCommaMessage, 1);
    f.Command1_Click();
    EXPECT_TRUE(f.Visible());
    // A factor, unit-load value or parameter that is no number.
    const struct {
      // Grid columns count from 0 but the message counts from 1: column 3 is reported as 4列目.
      int col;
      const char* text;
      const char* message;
    } cases[] = {{3, "1..5", "表の 3 行目 4 列目の「1..5」は数値ではありません。"},
                 {5, "w", "表の 3 行目 6 列目の「w」は数値ではありません。"},
                 {7, "2m", "表の 3 行目 8 列目の「2m」は数値ではありません。"}};
    for (const auto& [col, text, message] : cases) {
      SCOPED_TRACE(text);
      // Removes the text with the comma left from the step before, which would otherwise still be
      // in the row when columns 5 and 7 are tried.
      f.msgTable.SetTextMatrix(3, 3, "");
      f.msgTable.SetTextMatrix(3, col, text);
      hooks.ExpectMsgBox(message, 1);
      f.Command1_Click();
      EXPECT_TRUE(f.Visible());
      // A refusal also moves the current cell to the faulty one.
      EXPECT_EQ(f.msgTable.Row(), 3);
      EXPECT_EQ(f.msgTable.Col(), col);
      f.msgTable.SetTextMatrix(3, col, "");
    }
    // Cancelling after all the refusals must leave the table as it was, which is compared once the
    // editor returns.
    f.Command2_Click();
  });
  SetList(model::SelectedElementList, {1});
  MemberLoadEdit(0);
  EXPECT_EQ(P1s(), (std::vector<std::string>{"11:1:2.5", "12:1:7", "11:2:9", "11:1:3"}));
}

TEST_F(MemberLoadEditor, AFileThatCannotBeWrittenOpensNoEditor) {
  // Only `folder` itself was created, so the write fails. The message is expected and no modal
  // dialog is scripted.
  MemberLoadExchangeFilePath = folder + "/no-such-folder/ZELK3DIO.mld";
  hooks.ExpectMsgBox(MemberLoadFileFailedMessage, 1);
  SetList(model::SelectedElementList, {1});
  MemberLoadEdit(0);
  EXPECT_EQ(P1s().size(), 4u);
}

TEST_F(MemberLoadEditor, BatchGivesEveryMemberTheSameRows) {
  ASSERT_TRUE(MemberLoadExchangeReset(MemberLoadExchangeFilePath));
  // The reset file has -1 for both member number and length, since a batch belongs to no single
  // member.
  EXPECT_EQ(FileText(MemberLoadExchangeFilePath), "0 \r\n-1 \r\n-1 \r\n0 \r\n 0\r\n");
  SetList(model::SelectedElementList, {1, 2, 3, model::TrussIdBase + 1});
  FrmMemberLoad1S& f = frmMemberLoad1S();
  // The form is activated directly instead of through MemberLoadEdit, so it starts from the reset
  // file and shows its batch captions.
  f.Activate();
  EXPECT_EQ(f.Command1.Caption(), "修正＆終了");
  EXPECT_TRUE(f.Command4.Enabled());
  EXPECT_FALSE(f.lblNo.Visible());
  for (int r : {1, 2}) {
    f.msgTable.SetTextMatrix(r, 1, "2");
    f.msgTable.SetTextMatrix(r, 2, "3");
    f.msgTable.SetTextMatrix(r, 6, r == 1 ? "1" : "2");
  }
  f.Command1_Click();
  // Members are handled one after another: 11 reuses table rows 1 and 4, 12 reuses row 2 and
  // appends its second load, 13 appends both. The load of definition 2 stays in row 3.
  EXPECT_EQ(P1s(), (std::vector<std::string>{"11:1:1", "12:1:1", "11:2:9", "11:1:2", "12:1:2", "13:1:1", "13:1:2"}));
  // Three members by two rows make 6; the selected truss adds none.
  EXPECT_EQ(model::LoadDefinitionTable[1].MemberLoadCount, 6);
  EXPECT_EQ(testsupport::ModelInvariantViolations(), std::vector<std::string>{});
}

TEST_F(MemberLoadEditor, TheOtherMemberButtonRefusesACommaBeforeSaving) {
  ASSERT_TRUE(MemberLoadExchangeReset(MemberLoadExchangeFilePath));
  SetList(model::SelectedElementList, {1, 2});
  FrmMemberLoad1S& f = frmMemberLoad1S();
  f.Activate();
  f.msgTable.SetTextMatrix(1, 1, "0");
  f.msgTable.SetTextMatrix(1, 2, "3");
  f.msgTable.SetTextMatrix(1, 6, "1,5");
  // Puts the mouse mode in a known state, so that Idle after the click shows that no pick was
  // started.
  view::MouseModesReset();
  hooks.ExpectMsgBox(forms::GridCommaMessage, 1);
  f.Command4_Click();
  // Nothing given to the members, no new pick started, the grid still there.
  EXPECT_EQ(P1s(), (std::vector<std::string>{"11:1:2.5", "12:1:7", "11:2:9", "11:1:3"}));
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
  EXPECT_EQ(f.msgTable.TextMatrix(1, 6), "1,5");
}

TEST_F(MemberLoadEditor, BrowsingShowsTheExpandedLoadsReadOnly) {
  // One expanded load of definition 1 on member 11: a point load of 12.5 at 2.
  if (model::ExpandedMemberLoadTable.size() < 2) model::ExpandedMemberLoadTableGrow();
  auto& e = model::ExpandedMemberLoadTable[1];
  e = model::MemberLoadRecord{};
  e.LoadDef = 1;
  e.MemberNo = 11;
  e.LoadType = 1;
  e.LoadDirection = 9;
  e.UnitLoadValue = 12.5;
  e.MemberLoadPText[1] = vb::FixedWidth("1", 12);
  e.MemberLoadPText[2] = vb::FixedWidth("1", 12);
  e.MemberLoadPText[3] = vb::FixedWidth("2", 12);
  // The total and the definition's own count are raised together to match the row written by hand.
  model::ModelHeader.ExpandedMemberLoadCount = 1;
  model::LoadDefinitionTable[1].ExpandedMemberLoadCountOfDef = 1;
  hooks.ExpectModalShow("frmMemberLoad1S", [&](forms::Form& form) {
    auto& f = static_cast<FrmMemberLoad1S&>(form);
    EXPECT_EQ(f.Caption(), "展開部材荷重閲覧");
    EXPECT_FALSE(f.Command1.Enabled());  // "更新＆終了"
    EXPECT_FALSE(f.Command3.Enabled());  // "行追加"
    EXPECT_EQ(vb::Trim(f.msgTable.TextMatrix(1, 1)), "1");
    // Parameters start at column 6, so column 8 is P3, the position 2 set above.
    EXPECT_EQ(vb::Trim(f.msgTable.TextMatrix(1, 8)), "2");
    // Member 11 has two typed loads in this definition; an empty second row shows that only the
    // expanded load is listed.
    EXPECT_EQ(vb::Trim(f.msgTable.TextMatrix(2, 1)), "");
    f.Command2_Click();
  });
  SetList(model::SelectedElementList, {1});
  ExpandedLoadBrowse();
  EXPECT_EQ(model::ModelHeader.ExpandedMemberLoadCount, 1);
  EXPECT_EQ(P1s(), (std::vector<std::string>{"11:1:2.5", "12:1:7", "11:2:9", "11:1:3"}));
}

TEST_F(MemberLoadEditor, GridRulesForTypesUnitLoadsAndRows) {
  model::ModelHeader.UnitLoadCount = 1;
  model::UnitLoadTable[1].Symbol = vb::FixedWidth("G1", 6);
  model::UnitLoadTable[1].LongTermText = vb::FixedWidth(" 4.5", 12);
  FrmMemberLoad1S& f = frmMemberLoad1S();
  // On a fresh row, a parameter the type uses gets a default and an unused one gets "*.***". Type
  // 0 uses one, type 4 none and type 1 all six, while types 12 and 16 leave all six cells blank.
  struct Case {
    const char* type;
    const char* value;  // unit-load value (empty: fresh row)
    std::array<const char*, 6> p;
  } cases[] = {
      {"0", "", {"1.000", "*.***", "*.***", "*.***", "*.***", "*.***"}},
      {"4", "", {"*.***", "*.***", "*.***", "*.***", "*.***", "*.***"}},
      {"12", "", {"", "", "", "", "", ""}},
      {"16", "", {"", "", "", "", "", ""}},
      {"1", "", {"1.000", "1.000", "0.000", "0.000", "0.000", "0.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    for (int k = 0; k < 12; ++k) f.msgTable.SetTextMatrix(1, k, "");
    f.msgTable.SetTextMatrix(1, 1, c.type);
    f.msgTable.SetTextMatrix(1, 5, c.value);
    f.Change_abcd(1);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f.msgTable.TextMatrix(1, 6 + k), c.p[static_cast<std::size_t>(k)]) << k;
  }
  // Type 1 with a unit-load value keeps P4 and P5.
  f.msgTable.SetTextMatrix(1, 5, "3");
  // Columns 9 and 10 are P4 and P5. The row still holds type 1 from the last case, where the empty
  // unit-load value had them set to 0.000.
  f.msgTable.SetTextMatrix(1, 9, "0.7");
  f.msgTable.SetTextMatrix(1, 10, "0.2");
  f.Change_abcd(1);
  EXPECT_EQ(f.msgTable.TextMatrix(1, 9), "0.7");
  EXPECT_EQ(f.msgTable.TextMatrix(1, 10), "0.2");
  // Unit loads: found, "D…", unknown.
  for (auto [symbol, expected] : {std::pair{"G1", "4.5"}, std::pair{"DX", "3"}, std::pair{"ZZ", "3"}}) {
    SCOPED_TRACE(symbol);
    // The value is put back to 3 for each symbol, so the 4.5 found for G1 cannot pass for the
    // result of DX or ZZ, which must leave the typed value alone.
    f.msgTable.SetTextMatrix(1, 5, "3");
    f.msgTable.SetTextMatrix(1, 4, symbol);
    f.CMQUnitLoadRef(1, 0);
    EXPECT_EQ(f.msgTable.TextMatrix(1, 5), expected);
  }
  // Rows: "行追加" stops at 50, "行挿入" too.
  forms::GridRowLimit = 50;
  // The limit of 50 includes the heading row, hence the 49 in the message. Adding from 47 rows
  // must end at exactly 50, and the next attempt is refused.
  f.msgTable.SetRows(47);
  f.Editor.mnuEditItem_Click(forms::GridAddRows);
  EXPECT_EQ(f.msgTable.Rows(), 50);
  const std::string full = "表がいっぱいです。この表は49行までです。これ以上行を追加できません。";
  hooks.ExpectMsgBox(full, platform::vbOK, platform::vbOKOnly);
  f.Editor.mnuEditItem_Click(forms::GridAddRows);
  EXPECT_EQ(f.msgTable.Rows(), 50);
  // One row short of the limit, so the first insertion fits and the second is refused.
  f.msgTable.SetRows(49);
  f.msgTable.SetRow(3);
  f.Editor.mnuEditItem_Click(forms::GridInsertRow);
  EXPECT_EQ(f.msgTable.Rows(), 50);
  hooks.ExpectMsgBox(full, platform::vbOK, platform::vbOKOnly);
  f.Editor.mnuEditItem_Click(forms::GridInsertRow);
  // Confirms that both refusal messages really appeared; the row count alone would not show it.
  hooks.VerifyAllConsumed();
  EXPECT_EQ(f.msgTable.Rows(), 50);
}

TEST_F(MemberLoadEditor, SavedRowsKeepTypesThirteenToFifteenAndDropPlaceholders) {
  // Opens the editor and cancels, so the load table stays unchanged before the form is filled by
  // hand.
  Edit({}, false);  // loads the dialog state for member 11
  FrmMemberLoad1S& f = frmMemberLoad1S();
  // Number and length go into the second and third lines of the saved file.
  f.MemberNo = 11;
  f.MemberLength = 6;
  for (int r = 1; r < f.msgTable.Rows(); ++r)
    for (int c = 0; c < 12; ++c) f.msgTable.SetTextMatrix(r, c, "");
  const char* row[12] = {"0", "13", "3", "1.0", "", "0", "2", "*.***", "0.000", "1", "", ""};
  // The load goes into grid row 2 with row 1 left empty. The file must still count one load, so
  // empty rows are skipped.
  for (int c = 0; c < 12; ++c) f.msgTable.SetTextMatrix(2, c, row[c]);
  ASSERT_TRUE(f.SaveMyTable());
  // The first line is now 1, where the file handed to the editor had 0. Both "*.***" and "0.000"
  // are written as empty texts, while P4 keeps its 1.
  EXPECT_EQ(FileText(MemberLoadExchangeFilePath),
            " 1 \r\n 11 \r\n 6 \r\n 0 \r\n 1 \r\n 0 ,  13 ,  3 , \"1.0\",\"\",0.0,\"2\",\"\",\"\",\"1\",\"\",\"\",,\r\n");
  MemberLoadExchangeHeader h;
  std::vector<model::MemberLoadRecord> rows;
  ASSERT_TRUE(MemberLoadExchangeRead(MemberLoadExchangeFilePath, h, rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].LoadType, 13);
  // The blanks written for P2 and P3 still hold their places, so the 1 is read back as P4.
  EXPECT_EQ(vb::Trim(rows[0].MemberLoadPText[4]), "1");
}

}  // namespace
}  // namespace zelk::loads

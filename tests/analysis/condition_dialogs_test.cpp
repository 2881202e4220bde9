// The condition dialogs of the eigenvalue and stiffness-ratio modes and their
// fixed-column files: what is written byte for byte, what reads back, what
// the columns cannot hold, and the update and activation of the dialogs.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "analysis/OptionConditions.h"
#include "analysis/ExternalComponents.h"
#include "analysis/forms/FrmEjouken.h"
#include "analysis/forms/FrmFjouken.h"
#include "engine/EigenAnalysis.h"
#include "engine/StoreyStiffness.h"
#include "app/ResultMenuState.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"
#include "view/interact/PickDialogs.h"

namespace zelk::analysis {
namespace {

std::string FileText(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? text::Cp932ToUtf8(*bytes) : "<missing>";
}

void FileWrite(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  ASSERT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932(text)));
}

void Row(forms::FlexGrid& g, int r, const std::vector<std::string>& cells) {
  for (std::size_t c = 0; c < cells.size(); ++c) g.SetTextMatrix(r, static_cast<int>(c) + 1, cells[c]);
}

std::vector<std::string> RowOf(const forms::FlexGrid& g, int r) {
  std::vector<std::string> out;
  for (int c = 1; c < g.Cols(); ++c) out.push_back(g.TextMatrix(r, c));
  return out;
}

class ConditionDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::EditModelStart();
    platform::SetProgramFolder(folder.Path());
    EDataFilePath.clear();
    FDataFilePath.clear();
    OptionEModified = 0;
    OptionFModified = 0;
    EigenModeCount = 0;
  }
  void TearDown() override {
    forms::DiscardAllForms();
    EDataFilePath.clear();
    FDataFilePath.clear();
  }
  testsupport::TestFolder folder{"condition_dialogs"};
  testing::ScriptedHooks hooks;
};

// Three mass points, model 2, angle 0, 5 modes: every field in its columns,
// the last one unpadded (blank where a value may be left out: an inertia
// the model does not use, an offset), and the same entries read back in a
// fresh dialog.
TEST_F(ConditionDialogs, EigenConditionsAreWrittenInTheirColumnsAndReadBack) {
  FrmEjouken& d = frmEjouken();
  d.txtn.SetText("3");
  d.txtType.SetText("2");
  d.txtDeg.SetText("0");
  d.txtMD.SetText("5");
  Row(d.msgTable, 1, {"12", "1", "1", "", "", "", "1", "250.5", "1200", "0.5", "-0.25"});
  Row(d.msgTable, 2, {"105", "", "", "", "", "", "", "100", "", "", ""});
  Row(d.msgTable, 3, {"7", "1", "", "", "", "", "", "9.5", "", "", "1.5"});
  const std::string path = folder.File("model.dae");
  ASSERT_TRUE(d.EjoukenFileWrite(path));
  EXPECT_EQ(FileText(path),
            "3    2    0    5\r\n"
            "12   11   1250.5     1200        0.5       -0.25\r\n"
            "105        100                             \r\n"
            "7    1     9.5                             1.5\r\n");

  forms::DiscardAllForms();
  FrmEjouken& back = frmEjouken();
  back.EjoukenFileRead(path);
  EXPECT_EQ(back.txtn.Text(), "3");
  EXPECT_EQ(back.txtType.Text(), "2");
  EXPECT_EQ(back.txtDeg.Text(), "0");
  EXPECT_EQ(back.txtMD.Text(), "5");
  EXPECT_EQ(EigenModeCount, 5);
  EXPECT_EQ(RowOf(back.msgTable, 1),
            (std::vector<std::string>{"12", "1", "1", "", "", "", "1", "250.5", "1200", "0.5", "-0.25"}));
  // An empty node number read from a file does not shift the row's values
  // to the left.
  FileWrite(path, {"1    2    0    5", "     1     9.5                             1.5"});
  forms::DiscardAllForms();
  FrmEjouken& blank = frmEjouken();
  blank.EjoukenFileRead(path);
  EXPECT_EQ(RowOf(blank.msgTable, 1), (std::vector<std::string>{"", "1", "", "", "", "", "", "9.5", "", "", "1.5"}));
}

// A value the analysis needs left blank in the dialog is refused naming its
// entry or its row and column, the file kept: a mass point's node and
// weight, its inertia where the model turns it, every entry of the head; a
// level's height, and a storey's centre when the centre is typed.
TEST_F(ConditionDialogs, BlankValuesTheComputationNeedsAreRefusedNamingTheirRow) {
  const std::string path = folder.File("kept.dae");
  FileWrite(path, {"old"});
  struct Case {
    const char* what;
    bool eigen;
    std::vector<std::string> head;  // the four entries
    std::vector<std::string> row;   // row 2 of the grid (row 1 complete)
    const char* message;            // empty: written
    int col;                        // the cell selected, 0 for an entry
  };
  const std::vector<Case> cases = {
      {"a blank weight", true, {"2", "2", "0", "1"}, {"2", "1"}, "2 行 8 列（重量） が空欄です。", 8},
      {"a blank node", true, {"2", "2", "0", "1"}, {"", "1", "", "", "", "", "", "5"}, "2 行 1 列（節点番号） が空欄です。", 1},
      {"a blank inertia of model 0", true, {"2", "0", "0", "1"}, {"2", "", "", "", "", "", "", "5"},
       "2 行 9 列（重量慣性ﾓｰﾒﾝﾄ） が空欄です。", 9},
      {"an inertia model 1 does not use", true, {"2", "1", "0", "1"}, {"2", "", "", "", "", "", "", "5"}, "", 0},
      {"a blank angle", true, {"2", "1", "", "1"}, {"2", "", "", "", "", "", "", "5"}, "角度(度) が空欄です。", 0},
      {"a blank height", false, {"1", "1", "2", "0"}, {""}, "2 行 1 列（基準高さＺ） が空欄です。", 1},
      {"a typed centre left blank", false, {"1", "1", "2", "1"}, {"3.5"}, "1 行 2 列（重心位置Ｘ） が空欄です。", 2},
      {"a blank Y case", false, {"1", "1", "", "1"}, {"3.5"}, "Ｙ方向解析ｹｰｽ番号 が空欄です。", 0},
      {"a centre not typed", false, {"1", "1", "2", "0"}, {"3.5"}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileWrite(path, {"old"});
    const bool refused = std::string(c.message) != "";
    if (refused) hooks.ExpectMsgBox(c.message, platform::vbOK);
    ConditionDialog* dialog = nullptr;
    bool written = false;
    if (c.eigen) {
      FrmEjouken& d = frmEjouken();
      d.txtn.SetText(c.head[0]);
      d.txtType.SetText(c.head[1]);
      d.txtDeg.SetText(c.head[2]);
      d.txtMD.SetText(c.head[3]);
      Row(d.msgTable, 1, {"1", "1", "", "", "", "", "", "5", "1"});
      Row(d.msgTable, 2, c.row);
      written = d.EjoukenFileWrite(path);
      dialog = &d;
    } else {
      FrmFjouken& d = frmFjouken();
      d.txtn.SetText(c.head[0]);
      d.txtX.SetText(c.head[1]);
      d.txtY.SetText(c.head[2]);
      d.txtG.SetText(c.head[3]);
      Row(d.msgTable, 1, {"0"});
      Row(d.msgTable, 2, c.row);
      int32_t result = -1;
      d.FjoukenFileWrite(path, result);
      written = result == 0;
      dialog = &d;
    }
    EXPECT_EQ(written, !refused);
    if (refused) {
      EXPECT_EQ(FileText(path), "old\r\n");
      if (c.col > 0) {
        EXPECT_EQ(dialog->msgTable.Col(), c.col);
      }
    }
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
  }
}

// The condition files the help ships with its -E and -F examples are the
// files the dialogs write of them: opened and saved, they keep every byte.
TEST_F(ConditionDialogs, TheConditionFilesTheHelpShipsAreAsTheDialogsWriteThem) {
  const std::string examples = std::string(ZELK_FIXTURES_DIR) + "/../../data/Help/examples/";
  {
    SCOPED_TRACE("E-example.dae");
    const std::string shipped = FileText(examples + "E-example.dae");
    frmEjouken().EjoukenFileRead(examples + "E-example.dae");
    const std::string path = folder.File("E-example.dae");
    ASSERT_TRUE(frmEjouken().EjoukenFileWrite(path));
    EXPECT_EQ(FileText(path), shipped);
  }
  {
    SCOPED_TRACE("F-example.daf");
    const std::string shipped = FileText(examples + "F-example.daf");
    frmFjouken().FjoukenFileRead(examples + "F-example.daf");
    const std::string path = folder.File("F-example.daf");
    int32_t result = -1;
    frmFjouken().FjoukenFileWrite(path, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileText(path), shipped);
  }
}

TEST_F(ConditionDialogs, ReadingGrowsTheGridForTheLastMassPointAndLeavesLaterRows) {
  std::vector<std::string> lines = {"22   2    0    3"};
  for (int i = 1; i <= 22; ++i) lines.push_back(std::to_string(i));
  const std::string path = folder.File("many.dae");
  FileWrite(path, lines);
  FrmEjouken& d = frmEjouken();
  ASSERT_EQ(d.msgTable.Rows(), 22);
  d.EjoukenFileRead(path);
  EXPECT_EQ(d.msgTable.Rows(), 23);
  EXPECT_EQ(d.msgTable.TextMatrix(22, 1), "22");

  // Rows after n keep what they hold.
  FileWrite(path, {"1", "7"});
  d.EjoukenFileRead(path);
  EXPECT_EQ(d.msgTable.TextMatrix(1, 1), "7");
  EXPECT_EQ(d.msgTable.TextMatrix(2, 1), "2");
  // A mode count no 16-bit field holds gives no modes.
  FileWrite(path, {"0    0    0    99999"});
  d.EjoukenFileRead(path);
  EXPECT_EQ(EigenModeCount, 0);
}

// What the fixed columns cannot hold is refused before the file is touched.
TEST_F(ConditionDialogs, DataTheColumnsCannotHoldAreRefusedAndTheFileIsKept) {
  const std::string path = folder.File("kept.dae");
  FileWrite(path, {"old"});
  struct Case {
    const char* what;
    std::string txtn;
    std::vector<std::string> row1;
    const char* message;
    int col;  // the cell selected, 0 for an entry
  };
  const std::vector<Case> cases = {
      {"weight of eleven characters", "1", {"1", "", "", "", "", "", "", "12345678901"}, "重量 の値が桁数を超えています。", 8},
      {"node number of six characters", "1", {"123456"}, "節点番号 の値が桁数を超えています。", 1},
      {"more mass points than rows", "30", {"1"}, "行数が不足しています。", 0},
      {"angle of six characters in its entry", "1", {"1"}, "角度(度) の値が桁数を超えています。", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrmEjouken& d = frmEjouken();
    d.txtn.SetText(c.txtn);
    d.txtDeg.SetText(std::string(c.what).find("angle") == 0 ? "123456" : "");
    Row(d.msgTable, 1, c.row1);
    hooks.ExpectMsgBox(c.message, platform::vbOK);
    EXPECT_FALSE(d.EjoukenFileWrite(path));
    if (c.col > 0) {
      EXPECT_EQ(d.msgTable.Row(), 1);
      EXPECT_EQ(d.msgTable.Col(), c.col);
    }
    EXPECT_EQ(FileText(path), "old\r\n");
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
  }
}

TEST_F(ConditionDialogs, EqualDisplacementGroupsBecomeMassPoints) {
  FrmEjouken& d = frmEjouken();
  hooks.ExpectMsgBox("同一変位データは指定されていません", platform::vbOK);
  d.cmdDB_Click();
  hooks.VerifyAllConsumed();

  for (int n = 1; n <= 27; ++n) testsupport::NodeAdd(n, n, 0, 0);
  for (int g = 1; g <= 24; ++g) testsupport::SameMoveAdd(g, {g + 1});
  testsupport::SameMoveAdd(-26, {27});  // a rigid floor: representative stored negative
  for (int k = 1; k <= 6; ++k) model::SameMoveTable[25].DirectionFlag(k) = k <= 2 ? 1 : 0;
  ASSERT_EQ(model::ModelHeader.SameMoveGroupCount, 25);
  d.txtn.SetText("4");
  d.msgTable.SetTextMatrix(21, 9, "stale");
  // Cancel changes nothing.
  hooks.ExpectMsgBox("データ反映します", platform::vbCancel);
  d.cmdDB_Click();
  EXPECT_EQ(d.msgTable.Rows(), 22);
  hooks.ExpectMsgBox("データ反映します", platform::vbOK);
  d.cmdDB_Click();
  EXPECT_EQ(d.msgTable.Rows(), 26);
  EXPECT_EQ(d.msgTable.TextMatrix(1, 1), "1");
  EXPECT_EQ(RowOf(d.msgTable, 25), (std::vector<std::string>{"26", "1", "1", "0", "0", "0", "0", "", "", "", ""}));
  EXPECT_EQ(d.msgTable.TextMatrix(21, 9), "");
  EXPECT_EQ(d.txtn.Text(), "4");
  EXPECT_EQ(OptionEModified, 0);
}

// The update checks for commas, marks the data changed (the list no longer
// matches them) and writes the working copy; activation with a named file
// reloads it.
TEST_F(ConditionDialogs, UpdateWritesTheWorkingCopyThatActivationReloads) {
  app::OptionEListMenuEnable(1);
  FrmEjouken& d = frmEjouken();
  d.txtn.SetText("1");
  d.txtType.SetText("1");
  d.txtDeg.SetText("0");
  d.txtMD.SetText("2");
  Row(d.msgTable, 1, {"7", "1", "1", "", "", "", "", "1,5"});
  hooks.ExpectMsgBox("データに \"，\" を含めることはできません。", platform::vbOK);
  d.cmdOK_Click();
  EXPECT_FALSE(platform::FileExists(folder.File("dae.tmp")));
  EXPECT_EQ(OptionEModified, 0);
  EXPECT_EQ(d.msgTable.Row(), 1);
  EXPECT_EQ(d.msgTable.Col(), 8);

  d.msgTable.SetTextMatrix(1, 8, "15");
  d.cmdOK_Click();
  EXPECT_EQ(FileText(folder.File("dae.tmp")), "1    1    0    2\r\n7    11    15                              \r\n");
  EXPECT_EQ(OptionEModified, 1);
  EXPECT_FALSE(app::OptionEListMenuEnabled);
  EXPECT_FALSE(d.Visible());

  // Without a named file an activation reads nothing.
  d.msgTable.SetTextMatrix(1, 1, "edited");
  hooks.ExpectModalShow("frmEjouken", [](forms::Form& f) { f.Hide(); });
  d.Show(forms::vbModal);
  EXPECT_EQ(d.msgTable.TextMatrix(1, 1), "edited");
  EXPECT_EQ(d.lblEinp.Caption(), "E用入力ﾃﾞｰﾀ：");
  // With one, the working copy replaces the entries.
  EDataFilePath = "/data/bldg.dae";
  hooks.ExpectModalShow("frmEjouken", [](forms::Form& f) { f.Hide(); });
  d.Show(forms::vbModal);
  EXPECT_EQ(d.msgTable.TextMatrix(1, 1), "7");
  EXPECT_EQ(d.lblEinp.Caption(), "E用入力ﾃﾞｰﾀ：/data/bldg.dae");
  EXPECT_EQ(d.lblEinp.ToolTipText(), "/data/bldg.dae");
}

TEST_F(ConditionDialogs, StoreyConditionsAreWrittenInTheirColumnsAndReadBack) {
  FrmFjouken& d = frmFjouken();
  d.txtn.SetText("2");
  d.txtX.SetText("1");
  d.txtY.SetText("2");
  d.txtG.SetText("-3");
  Row(d.msgTable, 1, {"0", "123456789", "2.5"});
  Row(d.msgTable, 2, {"3.5", "", ""});
  Row(d.msgTable, 3, {"7", "", ""});
  const std::string path = folder.File("model.daf");
  int32_t result = -1;
  d.FjoukenFileWrite(path, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(FileText(path),
            "2     1       2       -3\r\n"
            "0        1234567892.5\r\n"
            "3.5               \r\n"
            "7                 \r\n");
  forms::DiscardAllForms();
  FrmFjouken& back = frmFjouken();
  back.FjoukenFileRead(path);
  EXPECT_EQ(back.txtn.Text(), "2");
  EXPECT_EQ(back.txtX.Text(), "1");
  EXPECT_EQ(back.txtY.Text(), "2");
  EXPECT_EQ(back.txtG.Text(), "-3");
  EXPECT_EQ(RowOf(back.msgTable, 1), (std::vector<std::string>{"0", "123456789", "2.5"}));
  EXPECT_EQ(RowOf(back.msgTable, 2), (std::vector<std::string>{"3.5", "", ""}));
}

// 100 storeys fill the grid's 101 levels; 101 are refused, the working copy
// keeps what it held, and the data still count as changed.
TEST_F(ConditionDialogs, MoreThanAHundredStoreysAreRefused) {
  FrmFjouken& d = frmFjouken();
  d.txtn.SetText("100");
  d.txtX.SetText("1");
  d.txtY.SetText("2");
  d.txtG.SetText("0");
  for (int r = 1; r <= 101; ++r) d.msgTable.SetTextMatrix(r, 1, std::to_string(3 * (r - 1)));
  d.cmdOK_Click();
  const std::string copy = folder.File("daf.tmp");
  const std::string written = FileText(copy);
  EXPECT_EQ(text::SplitLines(written).size(), 102u);
  EXPECT_EQ(OptionFModified, 1);

  OptionFModified = 0;
  d.Show();
  d.txtn.SetText("101");
  hooks.ExpectMsgBox("階数は１００以下に設定してください", platform::vbOK);
  d.cmdOK_Click();
  EXPECT_EQ(FileText(copy), written);
  EXPECT_EQ(OptionFModified, 1);
  EXPECT_TRUE(d.Visible());
  // A count far beyond 16 bits is refused the same way, not wrapped around.
  d.txtn.SetText("70000");
  hooks.ExpectMsgBox("階数は１００以下に設定してください", platform::vbOK);
  d.cmdOK_Click();
  EXPECT_EQ(FileText(copy), written);
}

// An entry or cell that is not one finite number is refused, naming it, before
// the file is touched.
TEST_F(ConditionDialogs, ValuesThatAreNoFiniteNumberAreRefusedNamingTheirRowAndColumn) {
  const std::string path = folder.File("kept.dae");
  FileWrite(path, {"old"});
  struct Case {
    const char* what;
    bool eigen;
    std::string header;            // the second entry (vibration model, X case)
    std::vector<std::string> row;  // row 2 of the grid
    const char* message;
    int col;  // the cell selected, 0 for an entry
  };
  const std::vector<Case> cases = {
      {"an overflowing weight", true, "0", {"2", "", "", "", "", "", "", "1E999"}, "2 行 8 列（重量）の値 1E999 は有効な数値ではありません。", 8},
      {"an offset that is no number", true, "0", {"2", "", "", "", "", "", "", "1", "", "x1"}, "2 行 10 列（Ｘ）の値 x1 は有効な数値ではありません。", 10},
      {"an overflowing model in its entry", true, "1E999", {"2"}, "振動ﾓﾃﾞﾙ の値 1E999 は有効な数値ではありません。", 0},
      {"an overflowing level", false, "1", {"1E999"}, "2 行 1 列（基準高さＺ）の値 1E999 は有効な数値ではありません。", 1},
      {"an overflowing case in its entry", false, "-1E400", {"3.5"}, "Ｘ方向解析ｹｰｽ番号 の値 -1E400 は有効な数値ではありません。", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hooks.ExpectMsgBox(c.message, platform::vbOK);
    ConditionDialog* dialog = nullptr;
    if (c.eigen) {
      FrmEjouken& d = frmEjouken();
      d.txtn.SetText("2");
      d.txtType.SetText(c.header);
      d.txtMD.SetText("1");
      Row(d.msgTable, 1, {"1"});
      Row(d.msgTable, 2, c.row);
      EXPECT_FALSE(d.EjoukenFileWrite(path));
      dialog = &d;
    } else {
      FrmFjouken& d = frmFjouken();
      d.txtn.SetText("1");
      d.txtX.SetText(c.header);
      Row(d.msgTable, 1, {"0"});
      Row(d.msgTable, 2, c.row);
      int32_t result = -1;
      d.FjoukenFileWrite(path, result);
      EXPECT_EQ(result, 2);
      dialog = &d;
    }
    if (c.col > 0) {
      EXPECT_EQ(dialog->msgTable.Row(), 2);
      EXPECT_EQ(dialog->msgTable.Col(), c.col);
    }
    EXPECT_EQ(FileText(path), "old\r\n");
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
  }
}

TEST_F(ConditionDialogs, BothDialogsAreReachedByName) {
  EXPECT_EQ(view::PickDialog("frmEjouken"), &frmEjouken());
  EXPECT_EQ(view::PickDialog("frmFjouken"), &frmFjouken());
  EXPECT_FALSE(frmFjouken().cmdAddLine.Visible());
  EXPECT_FALSE(frmFjouken().cmdDB.Enabled());
  EXPECT_EQ(frmEjouken().msgTable.Rows(), 22);
  EXPECT_EQ(frmFjouken().msgTable.Rows(), 102);
}

}  // namespace
}  // namespace zelk::analysis

namespace zelk::analysis {
namespace {

// What the dialogs write, the option programs read with the same values.
TEST_F(ConditionDialogs, TheOptionProgramsReadWhatTheDialogsWrite) {
  FrmEjouken& e = frmEjouken();
  e.txtn.SetText("2");
  e.txtType.SetText("2");
  e.txtDeg.SetText("30");
  e.txtMD.SetText("4");
  Row(e.msgTable, 1, {"12", "1", "1", "", "", "", "1", "250.5", "1200", "0.5", "-0.25"});
  Row(e.msgTable, 2, {"13", "", "1", "", "", "", "", "9.5", "", "", "1.5"});
  const std::string dae = folder.File("bldg.dae");
  ASSERT_TRUE(e.EjoukenFileWrite(dae));
  engine::EigenConditions ec;
  std::string error;
  ASSERT_TRUE(engine::EigenConditionsRead(dae, ec, error)) << error;
  EXPECT_EQ(ec.model, 2);
  EXPECT_DOUBLE_EQ(ec.angle, 30);
  EXPECT_EQ(ec.modes, 4);
  ASSERT_EQ(ec.points.size(), 2u);
  EXPECT_EQ(ec.points[0].node, 12);
  EXPECT_EQ(ec.points[0].flag, (std::array<bool, 6>{true, true, false, false, false, true}));
  EXPECT_DOUBLE_EQ(ec.points[0].W, 250.5);
  EXPECT_DOUBLE_EQ(ec.points[0].Iw, 1200);
  EXPECT_DOUBLE_EQ(ec.points[0].dx, 0.5);
  EXPECT_DOUBLE_EQ(ec.points[0].dy, -0.25);
  // The empty cells keep every later value in its own column.
  EXPECT_EQ(ec.points[1].node, 13);
  EXPECT_EQ(ec.points[1].flag, (std::array<bool, 6>{false, true, false, false, false, false}));
  EXPECT_DOUBLE_EQ(ec.points[1].W, 9.5);
  EXPECT_DOUBLE_EQ(ec.points[1].dy, 1.5);

  FrmFjouken& f = frmFjouken();
  f.txtn.SetText("2");
  f.txtX.SetText("1");
  f.txtY.SetText("12");
  f.txtG.SetText("1");
  Row(f.msgTable, 1, {"0", "4.25", "1234567.8"});
  Row(f.msgTable, 2, {"3.5", "4", "2"});
  Row(f.msgTable, 3, {"7", "", ""});
  const std::string daf = folder.File("bldg.daf");
  int32_t result = -1;
  f.FjoukenFileWrite(daf, result);
  ASSERT_EQ(result, 0);
  engine::StoreyConditions sc;
  ASSERT_TRUE(engine::StoreyConditionsRead(daf, sc, error)) << error;
  EXPECT_EQ(sc.storeys, 2);
  EXPECT_EQ(sc.caseX, 1);
  EXPECT_EQ(sc.caseY, 12);
  EXPECT_EQ(sc.gravityCode, 1);
  EXPECT_EQ(sc.levels, (std::vector<double>{0, 3.5, 7}));
  ASSERT_EQ(sc.centre.size(), 2u);
  EXPECT_DOUBLE_EQ(sc.centre[0][0], 4.25);
  EXPECT_DOUBLE_EQ(sc.centre[0][1], 1234567.8);
  EXPECT_DOUBLE_EQ(sc.centre[1][1], 2);
}

}  // namespace
}  // namespace zelk::analysis

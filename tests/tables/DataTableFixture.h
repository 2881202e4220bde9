#pragma once
// The data table dialog played as the user plays it: opened through the data
// menus' opener, cells typed through the grid editor, ended with "データ更新".
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/InputFileRead.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/text/Cp932.h"
#include "support/EditModel.h"
#include "support/ScriptedClipboard.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"
#include "support/WriterModel.h"
#include "tables/DataTableState.h"
#include "tables/FrmDataTable.h"
#include "tables/TableCells.h"

namespace zelk::tables {

// The program's own files (the settings file a read consults) in the test's
// folder while it lives; the program's folder and the data file's name as
// they were after.
class ProgramFolderInTest {
 public:
  explicit ProgramFolderInTest(const testsupport::TestFolder& folder) : kept_(platform::ProgramFolder) {
    platform::SetProgramFolder(folder.Path());
    platform::WriteFileAtomic(folder.File("zelkwin.ini"), "[Data File]\r\n3DDataFileName=\r\n");
  }
  ~ProgramFolderInTest() {
    platform::SetProgramFolder(kept_);
    model::DataFilePath.clear();
  }
  ProgramFolderInTest(const ProgramFolderInTest&) = delete;
  ProgramFolderInTest& operator=(const ProgramFolderInTest&) = delete;

 private:
  std::string kept_;
};

class DataTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    forms::Screen().SetSize(1600 * 15, 1000 * 15);
    testsupport::EditModelStart();
  }
  void TearDown() override { forms::DiscardAllForms(); }

  FrmDataTable& f() { return frmDataTable(); }
  forms::FlexGrid& g() { return frmDataTable().msgTable; }

  // Opens the table of `kind`, plays the user, and ends with "データ更新"
  // unless the play ended the dialog itself.
  void Play(int32_t kind, const std::function<void(FrmDataTable&)>& user, bool update = true) {
    hooks_.ExpectModalShow("frmDataTable", [&](forms::Form& form) {
      auto& d = static_cast<FrmDataTable&>(form);
      user(d);
      if (update) d.cmdOK.UserClick();
    });
    DataTableOpen(kind, false);
  }
  // Types a text into a cell as the user does: the character opens the
  // editor, the rest is typed, Enter commits.
  static void TypeInto(FrmDataTable& d, int r, int c, const std::string& text) {
    d.msgTable.UserMoveTo(r, c);
    int first = ' ';
    d.msgTable.RaiseKeyPress(first);
    d.txtEdit.UserEdit(text);
    int enter = 13;
    d.txtEdit.RaiseKeyDown(enter, 0);
  }
  static std::string Cell(FrmDataTable& d, int r, int c) { return d.msgTable.TextMatrix(r, c); }
  // Empties row r as the user does: its cells selected, then "クリア".
  static void RowCleared(FrmDataTable& d, int r) {
    d.msgTable.UserMoveTo(r, d.msgTable.FixedCols());
    d.msgTable.SetRowSel(r);
    d.msgTable.SetColSel(d.msgTable.Cols() - 1);
    d.Editor.mnuEditItem_Click(forms::GridClear);
  }
  // Presses OK on a row that holds values but no key: the store is refused
  // naming the row (`message`), its key cell current, the dialog kept.
  static void KeylessRowRefused(FrmDataTable& d, int r, int keyCol, const std::string& message) {
    const std::vector<std::string> shown = Shown([&] { d.cmdOK.UserClick(); });
    EXPECT_EQ(shown, std::vector<std::string>{message});
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(d.msgTable.Row(), r);
    EXPECT_EQ(d.msgTable.Col(), keyCol);
  }
  // The messages shown while `act` runs, each answered with OK.
  static std::vector<std::string> Shown(const std::function<void()>& act) {
    std::vector<std::string> shown;
    const auto kept = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
      shown.push_back(prompt);
      return platform::vbOK;
    });
    act();
    platform::SetMsgBoxHook(kept);
    return shown;
  }
  // Presses OK after `enter` has put a text into the open table: true when
  // the table took it and closed; `message` is the first message shown (""
  // when none). A refused table is left with Cancel.
  static bool OkTakes(FrmDataTable& d, const std::function<void()>& enter, std::string& message) {
    const std::vector<std::string> shown = Shown([&] {
      enter();
      d.cmdOK.UserClick();
    });
    const bool taken = !d.Visible();
    message = shown.empty() ? "" : shown.front();
    if (d.Visible()) d.cmdCansel.UserClick();
    return taken;
  }
  // The model written out with its one `marker` replaced by `text`, saved at
  // `path`, emptied by `clear` and opened as the user opens a file: true
  // when the read took it; `message` is the first message shown.
  static bool ReadTakesInPlaceOf(const std::string& marker, const std::string& text, const std::string& path,
                                 const std::function<void()>& clear, std::string& message) {
    std::string bytes;
    EXPECT_TRUE(model::DataFileTextBuild(0, 0, bytes));
    const auto at = bytes.find(marker);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(bytes.find(marker, at + 1), std::string::npos);
    if (at == std::string::npos) return false;
    bytes.replace(at, marker.size(), text);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text::Utf8ToCp932(bytes);
    clear();
    const std::vector<std::string> shown = Shown([&] {
      model::DataFilePath = path;
      model::InputFileRead();
    });
    message = shown.empty() ? "" : shown.front();
    return !model::DataFilePath.empty() && shown.empty();
  }
  // Opens the table of `kind`, lets `prepare` type, pastes `text` into one
  // cell and presses OK: the refusal `message` is shown, the dialog stays
  // open on that cell, and leaving it changes nothing: the model is as it
  // was and still not marked modified.
  void PastedCellRefused(int32_t kind, const std::function<void(FrmDataTable&)>& prepare, int row, int col,
                         const std::string& text, const std::string& message) {
    const std::string before = FileText();
    hooks_.ExpectMsgBox(message, platform::vbOK);
    Play(kind, [&](FrmDataTable& d) {
      prepare(d);
      d.msgTable.SetTextMatrix(row, col, text);  // as a paste leaves it
      d.cmdOK.UserClick();
      EXPECT_TRUE(d.Visible());
      EXPECT_TRUE(frmDataTableLoaded());
      EXPECT_EQ(d.msgTable.Row(), row);
      EXPECT_EQ(d.msgTable.Col(), col);
      d.cmdCansel.UserClick();
    }, false);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(model::ModelModified, 0);
  }
  std::string FileText() {
    std::string out;
    EXPECT_TRUE(model::DataFileTextBuild(0, 0, out));
    return out;
  }

  testing::ScriptedHooks hooks_;
  testing::ScriptedClipboard clipboard_;
};

// The tables over the full model the writer tests build, load definition 1
// current and the model not marked modified.
class FullModelTableTest : public DataTableTest {
 protected:
  void SetUp() override {
    DataTableTest::SetUp();
    model::writer_test::BuildFullModel();
    loads::CurrentLoadDefinition = 1;
    model::ModelModified = 0;
  }
};

}  // namespace zelk::tables

// The File menu in a scripted session: new, save as, open, save, the save
// question with each answer, the recent-file list and the blocked commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "app/ShellState.h"
#include "filemenu_session.h"
#include "model/DataFileWriter.h"
#include "model/InputFileRead.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "model/ReadStop.h"
#include "model/ReaderV75.h"
#include "platform/Printer.h"
#include "platform/Profile.h"
#include "platform/draw/RecordingTarget.h"
#include "support/RecordingPrinter.h"
#include "support/MouseModes.h"
#include "view/draw/DrawDevice.h"
#include "platform/vb/Vb.h"

namespace zelk::testing {
namespace {

using app::Form1;

class FileMenuTest : public ShellSession {
 protected:
  // The fixture model copied into the data folder and opened from the menu.
  std::string OpenFrame(const std::string& name = "frame.dat") {
    const std::string path = Data(name);
    std::filesystem::copy_file(FixturePath("frame.dat"), path, std::filesystem::copy_options::overwrite_existing);
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    Hooks().VerifyAllConsumed();
    return path;
  }
  void Touch(const std::string& path) { WriteBytes(path, "x"); }
};

TEST_F(FileMenuTest, NewShowsTheInitialSettingsAndLeavesAnEmptyModelWithoutName) {
  app::Form1Window& f = Start();
  ExpectStartDialogCancelled();
  FileItem(0);
  Hooks().VerifyAllConsumed();
  // Nothing was entered: the empty model is not a change anybody could lose.
  EXPECT_EQ(model::ModelModified, 0);
  EXPECT_EQ(model::DataFilePath, "");
  EXPECT_EQ(f.lblInput.Caption(), "");
  EXPECT_EQ(f.lblwork.Caption(), "モデル");
  EXPECT_FALSE(f.mnuFileItem[14].Enabled());
  EXPECT_TRUE(f.mnuFileItem[15].Enabled());
  EXPECT_TRUE(f.mnuFileItem[12].Enabled());
  EXPECT_TRUE(f.mnuDataModify.Enabled());
  EXPECT_TRUE(f.mnuCheck.Enabled());
  EXPECT_FALSE(f.mnuCalcCase.Enabled());
  // Nothing to back up yet: the timer starts with the first change.
  EXPECT_FALSE(app::BackupTimerRunning());
}

// The next Open asks about the unnamed model only when something was entered
// into it: the start dialog's OK, or a table edited before its Cancel.
TEST_F(FileMenuTest, OpenAfterNewAsksAboutTheUnnamedModelOnlyWhenSomethingWasEntered) {
  const std::string other = Data("other.dat");
  std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/analysis/cantilever.dat", other);
  struct Case {
    const char* name;
    std::function<void(forms::Form&)> start;
    bool asked;
  };
  const std::vector<Case> cases = {
      {"cancelled", [](forms::Form& f) { static_cast<app::FrmStart&>(f).Command2.UserClick(); }, false},
      {"closed", [](forms::Form& f) { f.UserClose(); }, false},
      {"title typed, then cancelled",
       [](forms::Form& f) {
         auto& start = static_cast<app::FrmStart&>(f);
         start.txtTitle.UserEdit("架構");
         start.Command2.UserClick();
       },
       false},
      {"grid made", [](forms::Form& f) { static_cast<app::FrmStart&>(f).Command2.UserClick(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Hooks().ExpectModalShow("frmStart", c.start);
    FileItem(0);
    if (c.asked) {
      Hooks().ExpectModalShow("frmGridMakeS", [](forms::Form& form) {
        static_cast<forms::CommandButton*>(form.FindControl("Command1"))->UserClick();
      });
      app::Form1().mnuDataModifyItem[22].UserClick();
      // "Let the unnamed data go?" answered Yes: the Open goes on.
      Hooks().ExpectMsgBox(std::string(app::UnnamedModelQuestion), platform::vbYes);
    }
    Hooks().ExpectFileDialog(other);
    FileItem(2);
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(model::DataFilePath, other);
  }
}

// A grid made in the new model keeps every File command a model offers:
// saving, printing (with scale and as a hard copy), the catalogues and the
// member file.
TEST_F(FileMenuTest, AGridModelAfterNewKeepsEveryFileCommandOfAModel) {
  app::Form1Window& f = Start();
  ExpectStartDialogCancelled();
  FileItem(0);
  Hooks().ExpectModalShow("frmGridMakeS", [](forms::Form& form) {
    static_cast<forms::CommandButton*>(form.FindControl("Command1"))->UserClick();
  });
  f.mnuDataModifyItem[22].UserClick();
  Hooks().VerifyAllConsumed();
  ASSERT_GT(model::ModelHeader.NodeCount, 0);
  for (int i : {6, 7, 8, 10, 11, 12, 15}) EXPECT_TRUE(f.mnuFileItem[i].Enabled()) << i;
  EXPECT_FALSE(f.mnuFileItem[14].Enabled());  // no file name yet
}

TEST_F(FileMenuTest, SaveAsWritesTheFileAndItsCopyAndPutsItFirstInTheList) {
  app::Form1Window& f = Start();
  NewModelSavedAs("x.dat");
  const std::string path = Data("x.dat");
  const std::string bytes = ReadBytes(path);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.substr(0, model::DataFileHeaderLine.size()), model::DataFileHeaderLine);
  EXPECT_EQ(ReadBytes(path + "BAK"), bytes);
  EXPECT_EQ(model::DataFilePath, path);
  EXPECT_EQ(f.lblInput.Caption(), "x.dat");
  EXPECT_EQ(f.lblInputFileName.ToolTipText(), path);
  EXPECT_EQ(model::ModelModified, 0);
  EXPECT_TRUE(f.mnuFileItem[14].Enabled());
  ASSERT_EQ(app::RecentFileCount, 1);
  EXPECT_EQ(f.mnuRecentFile[1].Caption(), path);
  EXPECT_TRUE(f.mnuRecentFile[0].Visible());
  const platform::FileDialogRequest& request = Hooks().FileDialogs().back();
  EXPECT_TRUE(request.save);
  EXPECT_EQ(request.flags, 2);
}

TEST_F(FileMenuTest, SaveAsTakesOnlyNamesWhoseExtensionBeginsWithDat) {
  Start();
  ExpectStartDialogCancelled();
  FileItem(0);
  struct Case {
    const char* name;
    bool accepted;
  };
  for (const Case& c : {Case{"frame.txt", false}, Case{"frame.Dat", true}, Case{"frame.data", true},
                        Case{"a.dat.bak", false}}) {
    SCOPED_TRACE(c.name);
    model::DataFilePath.clear();
    Hooks().ExpectFileDialog(Data(c.name));
    if (!c.accepted) Hooks().ExpectMsgBox(std::string(app::DatOnlyMessage), platform::vbOK);
    FileItem(15);
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(platform::FileExists(Data(c.name)), c.accepted);
    EXPECT_EQ(model::DataFilePath, c.accepted ? Data(c.name) : "");
  }
}

TEST_F(FileMenuTest, ARefusedSaveAsLeavesTheChosenFileAndTheFileNameAsTheyWere) {
  Start();
  NewModelSavedAs("first.dat");
  WriteBytes(Data("old.dat"), "old content");
  model::ModelHeader.SectionCount = 1;
  model::SectionTable[1].Symbol = "NODE";
  Hooks().ExpectFileDialog(Data("old.dat"));
  Hooks().ExpectMsgBox("NODE" + std::string(model::ReservedSymbolMessageTail), platform::vbOK);
  FileItem(15);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(ReadBytes(Data("old.dat")), "old content");
  EXPECT_FALSE(platform::FileExists(Data("old.datBAK")));
  EXPECT_EQ(model::DataFilePath, Data("first.dat"));
  EXPECT_EQ(app::AnswerCode, 2);
}

// The process's current folder follows the model, so a name typed later
// lands beside it: reading a model or saving it under a new name makes its
// folder current; a save that could not be written moves neither that folder
// nor the one the next file dialog starts in.
TEST_F(FileMenuTest, TheCurrentFolderFollowsTheModelAndNotAFailedSave) {
  app::Form1Window& f = Start();
  namespace fs = std::filesystem;
  OpenFrame();
  EXPECT_TRUE(fs::equivalent(fs::current_path(), Data("")));
  fs::create_directories(Data("sub"));
  Hooks().ExpectFileDialog(Data("sub/y.dat"));
  FileItem(15);
  EXPECT_TRUE(fs::equivalent(fs::current_path(), Data("sub")));

  std::vector<std::string> shown;
  auto old = platform::SetMsgBoxHook([&shown](const std::string& prompt, int, const std::string&) {
    shown.push_back(prompt);
    return platform::vbOK;
  });
  Hooks().ExpectFileDialog(Data("gone/z.dat"));
  FileItem(15);
  platform::SetMsgBoxHook(old);
  Hooks().VerifyAllConsumed();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("保存できませんでした"), std::string::npos) << shown[0];
  EXPECT_EQ(model::DataFilePath, Data("sub/y.dat"));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), Data("sub")));
  EXPECT_EQ(app::LastFileFolder, Data("sub/"));
  Hooks().ExpectFileDialog(std::nullopt,
                           [&](const platform::FileDialogRequest& r) { EXPECT_EQ(r.initDir, Data("sub/")); });
  FileItem(2);
  Hooks().VerifyAllConsumed();

  // A model reopened from the recent-file list makes its folder current too.
  ASSERT_EQ(f.mnuRecentFile[2].Caption(), Data("frame.dat"));
  f.mnuRecentFile[2].UserClick();
  EXPECT_EQ(model::DataFilePath, Data("frame.dat"));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), Data("")));
}

TEST_F(FileMenuTest, OpenReadsTheFileAfterCopyingIt) {
  app::Form1Window& f = Start();
  const std::string path = OpenFrame();
  EXPECT_EQ(model::ModelHeader.NodeCount, 3);
  EXPECT_EQ(model::DataFilePath, path);
  EXPECT_EQ(ReadBytes(path + "BAK"), ReadBytes(FixturePath("frame.dat")));
  EXPECT_EQ(f.lblInput.Caption(), "frame.dat");
  EXPECT_EQ(model::ModelModified, 0);
  EXPECT_EQ(f.mnuRecentFile[1].Caption(), path);
  EXPECT_TRUE(f.mnuFileItem[14].Enabled());
  // The data menu marks the tables that hold data.
  EXPECT_TRUE(f.mnuDataTableItem[3].Checked());
  EXPECT_FALSE(f.mnuDataTableItem[4].Checked());
}

TEST_F(FileMenuTest, OpeningAFileShowsItsUnitSystemInTheUnitLabel) {
  app::Form1Window& f = Start();
  EXPECT_EQ(f.lblUnit.Caption(), "ZELK系");
  // The same frame entered in kN and m (unit system 6).
  const std::string path = Data("kn.dat");
  std::string bytes = ReadBytes(FixturePath("frame.dat"));
  const std::string control = "0,0,0, 1,9.80665, 5";
  ASSERT_NE(bytes.find(control), std::string::npos);
  bytes.replace(bytes.find(control), control.size(), "0,0,0, 6,9.80665, 5");
  WriteBytes(path, bytes);
  Hooks().ExpectFileDialog(path);
  FileItem(2);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(model::ModelHeader.UnitSystem, 6);
  EXPECT_EQ(f.lblUnit.Caption(), "kN･m系");
}

TEST_F(FileMenuTest, AFailedCopyIsReportedBeforeTheFileIsRead) {
  Start();
  const std::string path = Data("frame.dat");
  std::filesystem::copy_file(FixturePath("frame.dat"), path);
  // The first file written during the open is the copy: it fails.
  int writes = 0;
  platform::AtomicFileWriter::FailureHook = [&writes](platform::AtomicFileWriter::Stage s) {
    return s == platform::AtomicFileWriter::Stage::Create && ++writes == 1;
  };
  Hooks().ExpectFileDialog(path);
  Hooks().ExpectMsgBox(path + "BAK" + std::string(app::BakCopyFailedMessageTail), platform::vbOK);
  FileItem(2);
  platform::AtomicFileWriter::FailureHook = nullptr;
  Hooks().VerifyAllConsumed();
  EXPECT_FALSE(platform::FileExists(path + "BAK"));
  EXPECT_EQ(model::DataFilePath, path);
  EXPECT_EQ(model::ModelHeader.NodeCount, 3);
}

TEST_F(FileMenuTest, OpenChecksTheFirstLineBeforeAnythingChanges) {
  Start();
  const std::string kept = OpenFrame("kept.dat");
  const std::string header = std::string(model::DataFileHeaderLine);
  struct Case {
    const char* what;
    std::string content;  // nullopt-like: "<none>" for a missing file
    std::optional<std::string> message;
    int answer;
    bool read;
  };
  std::string lower = ReadBytes(FixturePath("frame.dat"));
  lower.replace(0, 5, "start");
  std::string v8 = header;
  v8.replace(67, 5, " 8.00");
  std::string v4 = header;
  v4.replace(67, 5, " 4.00");
  // A file that is no data file, or of a format no reader takes, is refused
  // saying so before the model on screen is touched (no question, no copy
  // promised).
  const std::vector<Case> cases = {
      {"no START", "BEGIN\r\n", std::string(model::NotStartMessage), platform::vbOK, false},
      {"empty file", "", std::string(model::NotStartMessage), platform::vbOK, false},
      {"format before 5.00", v4 + "\r\n", model::UnreadableVersionMessage("4.00"), platform::vbOK, false},
      {"unknown version", v8 + "\r\n", model::UnreadableVersionMessage("8.00"), platform::vbOK, false},
      {"short line", "START 7.50\r\n", model::UnreadableVersionMessage(""), platform::vbOK, false},
      {"missing file", "<none>", Data("case.dat") + std::string(app::NotFoundMessageTail), platform::vbOK, false},
      {"lower-case start is read", lower, std::nullopt, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Data("case.dat"));
    if (c.content != "<none>") WriteBytes(Data("case.dat"), c.content);
    Hooks().ExpectFileDialog(Data("case.dat"));
    if (c.message) Hooks().ExpectMsgBox(*c.message, c.answer);
    FileItem(2);
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(model::DataFilePath, c.read ? Data("case.dat") : kept);
    EXPECT_EQ(platform::FileExists(Data("case.datBAK")), c.read);
    if (!c.read) {
      EXPECT_EQ(model::ModelHeader.NodeCount, 3);
    }
  }
}

// A read that stops (here a file cut short before "STOP", written in kN and m
// with a title, comments and load definitions) leaves exactly the empty model
// of File→New: labels, menus, title; a Save As then writes the same bytes as a
// new model's, nothing of the refused file. Nothing was done to that model:
// it is not changed, and the next Open asks nothing about it.
TEST_F(FileMenuTest, ARefusedReadLeavesTheEmptyModelOfNew) {
  app::Form1Window& f = Start();
  NewModelSavedAs("new.dat");
  struct State {
    std::string input, unit, work, title;
    int modified;
    bool save, saveAs, check, loadCase1;
    int32_t nodes, loadDefinitions, unitSystem;
  };
  const auto state = [&f] {
    return State{f.lblInput.Caption(),          f.lblUnit.Caption(),
                 f.lblwork.Caption(),           model::ModelHeader.ModelTitle,
                 model::ModelModified,          f.mnuFileItem[14].Enabled(),
                 f.mnuFileItem[15].Enabled(),   f.mnuCheck.Enabled(),
                 f.mnuLoadCaseItem[1].Visible(), model::ModelHeader.NodeCount,
                 model::ModelHeader.LoadDefinitionCount, model::ModelHeader.UnitSystem};
  };
  ExpectStartDialogCancelled();
  FileItem(0);
  const State afterNew = state();

  // The fixture in kN and m, with a title, cut after its members.
  std::string bytes = ReadBytes(FixturePath("frame.dat"));
  bytes.replace(bytes.find("0,0,0, 1,9.80665, 5"), 19, "0,0,0, 6,9.80665, 5");
  bytes.replace(bytes.find("two-node frame"), 14, "refused  frame");
  bytes.resize(bytes.find("AI-LOAD"));
  WriteBytes(Data("cut.dat"), bytes);
  // Nothing was entered after New: the Open asks nothing about it.
  Hooks().ExpectFileDialog(Data("cut.dat"));
  Hooks().ExpectMsgBox(model::ReadErrorMessage("MEMBERの27行目") + "\n" + std::string(model::MissingStopNote),
                       platform::vbOK);
  draw::RecordingTarget canvas(800, 400);
  draw::DrawTarget* const keptCanvas = view::Canvas;
  view::Canvas = &canvas;
  FileItem(2);
  view::Canvas = keptCanvas;
  Hooks().VerifyAllConsumed();
  // The canvas is left blank, as New leaves it: no origin mark of an empty model.
  std::vector<draw::CallKind> drawn;
  for (const draw::DrawCall& c : canvas.Calls()) {
    if (c.kind == draw::CallKind::Clear) drawn.clear();
    else drawn.push_back(c.kind);
  }
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), draw::CallKind::Ellipse), 0);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), draw::CallKind::Line), 0);
  const State afterRefusal = state();
  EXPECT_EQ(model::DataFilePath, "");
  EXPECT_EQ(afterRefusal.input, afterNew.input);
  EXPECT_EQ(afterRefusal.unit, afterNew.unit);
  EXPECT_EQ(afterRefusal.unit, "ZELK系");
  EXPECT_EQ(afterRefusal.work, afterNew.work);
  EXPECT_EQ(afterRefusal.title, afterNew.title);
  EXPECT_EQ(afterRefusal.modified, 0);
  EXPECT_FALSE(app::BackupTimerRunning());
  EXPECT_EQ(afterRefusal.save, afterNew.save);
  EXPECT_EQ(afterRefusal.saveAs, afterNew.saveAs);
  EXPECT_EQ(afterRefusal.check, afterNew.check);
  EXPECT_EQ(afterRefusal.loadCase1, afterNew.loadCase1);
  EXPECT_EQ(afterRefusal.nodes, 0);
  EXPECT_EQ(afterRefusal.loadDefinitions, afterNew.loadDefinitions);
  EXPECT_EQ(afterRefusal.unitSystem, afterNew.unitSystem);
  EXPECT_EQ(ReadBytes(Data("cut.dat")), bytes);  // the file itself untouched

  // The next Open goes straight to its file dialog (cancelled here).
  Hooks().ExpectFileDialog(std::nullopt);
  FileItem(2);
  Hooks().VerifyAllConsumed();

  Hooks().ExpectFileDialog(Data("after.dat"));
  FileItem(15);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(ReadBytes(Data("after.dat")), ReadBytes(Data("new.dat")));
}

TEST_F(FileMenuTest, TheSaveQuestionOfANamedModelLeadsWhereEachAnswerSays) {
  app::Form1Window& f = Start();
  const std::string path = OpenFrame();
  const std::string question(app::ModifiedModelQuestion);
  auto workFiles = [&] { return platform::FileExists(Data("DISP1.WOK")) && platform::FileExists(Data("WALL.WOK")); };

  // Cancel: the command stops, nothing is deleted, the model stays modified.
  model::ModelModified = 1;
  Touch(Data("DISP1.WOK"));
  Touch(Data("WALL.WOK"));
  Hooks().ExpectMsgBox(question, platform::vbCancel, platform::vbYesNoCancel);
  FileItem(2);
  Hooks().VerifyAllConsumed();
  EXPECT_TRUE(workFiles());
  EXPECT_EQ(model::ModelModified, 1);
  EXPECT_EQ(app::AnswerCode, 2);

  // No: nothing is saved and the command goes on; the results stay while
  // its file box is cancelled, and go once another model is read.
  f.chkM.SetValue(1);
  Hooks().ExpectMsgBox(question, platform::vbNo, platform::vbYesNoCancel);
  Hooks().ExpectFileDialog(std::nullopt);
  FileItem(2);
  Hooks().VerifyAllConsumed();
  EXPECT_TRUE(workFiles());
  EXPECT_EQ(f.chkM.Value(), 1);
  Hooks().ExpectMsgBox(question, platform::vbNo, platform::vbYesNoCancel);
  Hooks().ExpectFileDialog(path);
  FileItem(2);
  Hooks().VerifyAllConsumed();
  EXPECT_FALSE(workFiles());
  EXPECT_EQ(f.chkM.Value(), 0);
  EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath("frame.dat")));

  // Yes: saved (the title shows it), the backup timer stops, the command goes on.
  model::ModelModified = 1;
  model::ModelHeader.ModelTitle = vb::FixedWidth("renamed frame", 40);
  Hooks().ExpectMsgBox(question, platform::vbYes, platform::vbYesNoCancel);
  Hooks().ExpectFileDialog(std::nullopt);
  FileItem(2);
  Hooks().VerifyAllConsumed();
  EXPECT_NE(ReadBytes(path).find("\"renamed frame\""), std::string::npos);
  EXPECT_EQ(model::ModelModified, 0);
  EXPECT_FALSE(app::BackupTimerRunning());
}

TEST_F(FileMenuTest, TheSaveQuestionOfAnUnnamedModel) {
  Start();
  NewModelEdited();
  const std::string question(app::UnnamedModelQuestion);
  // No keeps the model: the command stops before its dialog.
  Hooks().ExpectMsgBox(question, platform::vbNo, platform::vbYesNo);
  FileItem(2);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(app::AnswerCode, 2);
  // Yes leaves it unsaved and goes on.
  Hooks().ExpectMsgBox(question, platform::vbYes, platform::vbYesNo);
  Hooks().ExpectFileDialog(std::nullopt);
  FileItem(2);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(model::ModelModified, 1);
}

TEST_F(FileMenuTest, SaveAsksFirstAndNeedsAName) {
  Start();
  NewModelEdited();
  // The item itself is disabled until the model has a name; the step still
  // refuses when reached another way.
  EXPECT_FALSE(app::Form1().mnuFileItem[14].Enabled());
  Hooks().ExpectMsgBox(std::string(app::SaveAsFirstMessage), platform::vbOK);
  app::mnuFileItem_Click(14);
  Hooks().VerifyAllConsumed();

  Hooks().ExpectMsgBox(std::string(app::UnnamedModelQuestion), platform::vbYes);
  const std::string path = OpenFrame();
  model::ModelHeader.ModelTitle = vb::FixedWidth("saved title", 40);
  model::ModelModified = 1;
  Hooks().ExpectMsgBox(std::string(app::OverwriteQuestion), platform::vbCancel, platform::vbOKCancel);
  FileItem(14);
  EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath("frame.dat")));
  Hooks().ExpectMsgBox(std::string(app::OverwriteQuestion), platform::vbOK, platform::vbOKCancel);
  FileItem(14);
  Hooks().VerifyAllConsumed();
  EXPECT_NE(ReadBytes(path).find("\"saved title\""), std::string::npos);
  EXPECT_EQ(model::ModelModified, 0);
}

// Two programs on one file: A has it open and changed, B (another program
// folder, an editor) saves it meanwhile. No way A saves replaces B's file
// without asking, naming the file; the question's default keeps both B's
// file and A's changed model; "Yes" overwrites; and a file only touched, or
// saved with the same bytes, is replaced without a question.
TEST_F(FileMenuTest, NoSaveReplacesWhatAnotherProgramSavedWithoutAsking) {
  struct SavePath {
    const char* what;
    std::function<void(const std::string& path)> expectFirst;  // the path's own question or dialog
    int item;                                                   // File-menu item, or -1 for the save question
  };
  const std::vector<SavePath> paths = {
      {"the Save item",
       [this](const std::string&) {
         Hooks().ExpectMsgBox(std::string(app::OverwriteQuestion), platform::vbOK, platform::vbOKCancel);
       },
       14},
      {"Save As onto the same name", [this](const std::string& path) { Hooks().ExpectFileDialog(path); }, 15},
      {"the save question before another command",
       [this](const std::string&) {
         Hooks().ExpectMsgBox(std::string(app::ModifiedModelQuestion), platform::vbYes, platform::vbYesNoCancel);
       },
       -1},
  };
  const int changedStyle = platform::vbYesNo + platform::vbExclamation + platform::vbDefaultButton2;
  Start();
  for (const SavePath& p : paths) {
    SCOPED_TRACE(p.what);
    const std::string path = OpenFrame();
    std::string othersFile = ReadBytes(FixturePath("frame.dat"));
    othersFile.replace(othersFile.find("two-node frame"), 14, "saved by B    ");
    // The path's own question comes first, then the one about the file on
    // disk (when it is asked).
    const auto save = [&](std::optional<int> changedAnswer = std::nullopt) {
      p.expectFirst(path);
      if (changedAnswer) Hooks().ExpectMsgBox(model::ChangedOnDiskQuestion(path), *changedAnswer, changedStyle);
      if (p.item >= 0) {
        FileItem(p.item);
      } else {
        int32_t answer = 0;
        app::myFileSave(answer);
      }
      Hooks().VerifyAllConsumed();
    };

    model::ModelHeader.ModelTitle = vb::FixedWidth("saved by A", 40);
    model::ModelModified = 1;
    WriteBytes(path, othersFile);
    save(platform::vbNo);
    EXPECT_EQ(ReadBytes(path), othersFile);
    EXPECT_EQ(model::ModelModified, 1);
    EXPECT_EQ(model::DataFilePath, path);

    save(platform::vbYes);
    EXPECT_NE(ReadBytes(path).find("\"saved by A\""), std::string::npos);
    EXPECT_EQ(model::ModelModified, 0);

    // Touched, or written again with the same bytes: nothing to lose.
    WriteBytes(path, ReadBytes(path));
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(7));
    model::ModelHeader.ModelTitle = vb::FixedWidth("saved by A again", 40);
    model::ModelModified = 1;
    save();
    EXPECT_NE(ReadBytes(path).find("\"saved by A again\""), std::string::npos);
  }
}

TEST_F(FileMenuTest, TheToolStripSaveButtonSavesLikeTheMenuItem) {
  app::Form1Window& f = Start();
  NewModelEdited();
  // Without a name the menu item is off, and so the button does nothing.
  f.Command12.UserClick();
  Hooks().VerifyAllConsumed();

  Hooks().ExpectMsgBox(std::string(app::UnnamedModelQuestion), platform::vbYes);
  const std::string path = OpenFrame();
  model::ModelHeader.ModelTitle = vb::FixedWidth("saved by the button", 40);
  model::ModelModified = 1;
  Hooks().ExpectMsgBox(std::string(app::OverwriteQuestion), platform::vbOK, platform::vbOKCancel);
  f.Command12.UserClick();
  Hooks().VerifyAllConsumed();
  EXPECT_NE(ReadBytes(path).find("\"saved by the button\""), std::string::npos);
  EXPECT_EQ(model::ModelModified, 0);
}

TEST_F(FileMenuTest, FileCommandsDoNothingWhileADialogWaitsForAPick) {
  Start();
  for (view::Mouse mode : {view::Mouse::NodePick, view::Mouse::CornerPick, view::Mouse::ElementPick,
                           view::Mouse::ElementRange, view::Mouse::PlaneWindow}) {
    testsupport::MouseModeEnter(mode);
    FileItem(0);
    FileItem(2);
    EXPECT_EQ(view::CommandBlocked, 1) << static_cast<int32_t>(mode);
  }
  view::MouseModesReset();
  view::RenderPerMemberActive = 1;
  FileItem(15);
  EXPECT_EQ(view::CommandBlocked, 1);
  // Nothing was shown: an unexpected dialog would have failed the test.
  EXPECT_TRUE(Hooks().FileDialogs().empty());
}

// ---- Recent files ------------------------------------------------------------------

std::vector<std::string> Names(int n) {
  std::vector<std::string> list;
  for (int i = 1; i <= n; ++i) list.push_back("/d/f" + std::to_string(i) + ".dat");
  return list;
}

TEST_F(FileMenuTest, TheRecentListKeepsTenEntriesWithTheCurrentFirst) {
  Start();
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::string opened;
    std::vector<std::string> after;
  };
  std::vector<std::string> fourthUp = Names(10);
  fourthUp.erase(fourthUp.begin() + 3);
  fourthUp.insert(fourthUp.begin(), "/d/f4.dat");
  std::vector<std::string> eleventh = Names(9);
  eleventh.insert(eleventh.begin(), "/d/new.dat");
  std::vector<std::string> otherCase = Names(2);
  otherCase.insert(otherCase.begin(), "/d/F1.dat");
  const std::vector<Case> cases = {
      {"empty list", {}, "/d/a.dat", {"/d/a.dat"}},
      {"entry 4 moves to the top", Names(10), "/d/f4.dat", fourthUp},
      {"an eleventh file drops the oldest", Names(10), "/d/new.dat", eleventh},
      {"letter case counts", Names(2), "/d/F1.dat", otherCase},
      {"already first", Names(3), "/d/f1.dat", Names(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::RecentFileMenuSet(c.before);
    model::DataFilePath = c.opened;
    app::RecentFileListUpdate();
    EXPECT_EQ(app::RecentFileList(), c.after);
    EXPECT_EQ(app::RecentFileCount, static_cast<int>(c.after.size()));
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(Form1().mnuRecentFile[k].Visible(), k <= app::RecentFileCount) << k;
  }
}

TEST_F(FileMenuTest, ARecentEntryReopensItsFileAndAVanishedOneDisappears) {
  app::Form1Window& f = Start();
  const std::string a = OpenFrame("a.dat");
  const std::string b = OpenFrame("b.dat");
  std::filesystem::remove(a + "BAK");
  ASSERT_EQ(app::RecentFileList(), (std::vector<std::string>{b, a}));

  f.mnuRecentFile[2].UserClick();
  EXPECT_EQ(model::DataFilePath, a);
  EXPECT_EQ(f.lblInput.Caption(), "a.dat");
  EXPECT_EQ(model::ModelHeader.NodeCount, 3);
  EXPECT_TRUE(platform::FileExists(a + "BAK"));
  EXPECT_EQ(app::RecentFileList(), (std::vector<std::string>{a, b}));

  // A file that is gone is named, and said to be gone, before it leaves the list.
  std::filesystem::remove(b);
  Hooks().ExpectMsgBox(b + "\r" + std::string(app::RecentFileGoneMessage), platform::vbOK, platform::vbExclamation);
  f.mnuRecentFile[2].UserClick();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(model::DataFilePath, a);
  EXPECT_EQ(app::RecentFileList(), (std::vector<std::string>{a}));
  EXPECT_FALSE(f.mnuRecentFile[2].Visible());
  EXPECT_TRUE(f.mnuRecentFile[0].Visible());
  // The list written to the settings file holds only its own entries.
  app::ZELK3DIOini_Save();
  EXPECT_EQ(platform::GetPrivateProfileString("RecentFile", "File2", "-", SettingsFile()), "");
}

// The window's status: the data file's name in the label, its whole path
// the tip of the name and of the heading; another file (an option mode's)
// in the name's place leaves the heading's tip to the data file.
TEST_F(FileMenuTest, TheFileNameLabelShowsTheNamePart) {
  app::Form1Window& f = Start();
  app::MainWindowStatus& status = f;
  for (auto [path, shown] : {std::pair{"/data/frame.dat", "frame.dat"}, std::pair{"C:\\data\\frame.dat", "frame.dat"},
                             std::pair{"frame.dat", "frame.dat"}}) {
    status.DataFileShow(path);
    EXPECT_EQ(f.lblInput.Caption(), shown);
    EXPECT_EQ(f.lblInput.ToolTipText(), path);
    EXPECT_EQ(f.lblInputFileName.ToolTipText(), path);
  }
  status.InputFileShow("/data/frame.dae");
  EXPECT_EQ(f.lblInput.Caption(), "frame.dae");
  EXPECT_EQ(f.lblInput.ToolTipText(), "/data/frame.dae");
  EXPECT_EQ(f.lblInputFileName.ToolTipText(), "frame.dat");
  status.InputFileShow("");
  EXPECT_EQ(f.lblInput.Caption(), "");
  EXPECT_EQ(f.lblInput.ToolTipText(), "");
  // A name wider than the label keeps its start and its end around "…" and
  // fits; the tooltip holds the whole path.
  const std::string name = "frame-7storey-east-wing-revised-final.dat";
  status.DataFileShow("/data/" + name);
  const std::string shown = f.lblInput.Caption();
  EXPECT_NE(shown, name);
  EXPECT_NE(shown.find("…"), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(0, 5), "frame");
  EXPECT_EQ(shown.substr(shown.size() - 4), ".dat");
  EXPECT_LE(f.TextWidth(shown), f.lblInput.Width());
  EXPECT_EQ(f.lblInput.ToolTipText(), "/data/" + name);
}

TEST_F(FileMenuTest, AWideViewsHardCopyIsAsWideAsAPortraitPage) {
  Start();
  ExpectStartDialogCancelled();
  FileItem(0);
  RecordingPrinters printers;  // A4 portrait: 198 x 285 mm printable
  draw::RecordingTarget canvas(800, 400);
  draw::DrawTarget* const kept = view::Canvas;
  view::Canvas = &canvas;
  struct Painted {
    draw::DrawTarget* from;
    double x, y, w, h;
  };
  std::vector<Painted> painted;
  auto old = platform::SetPicturePaintHook(
      [&](draw::DrawTarget& from, draw::DrawTarget&, double x, double y, double w, double h) {
        painted.push_back({&from, x, y, w, h});
        printers[0].Recorder().PSet(1, 1, 0);  // something on the sheet
        return true;
      });
  view::ViewWidth = 20;
  view::ViewHeight = 10;
  FileItem(12);
  platform::SetPicturePaintHook(std::move(old));
  view::Canvas = kept;
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].from, &canvas);
  EXPECT_EQ(painted[0].x, 0);
  EXPECT_EQ(painted[0].y, 0);
  EXPECT_NEAR(painted[0].w, 198, 0.05);
  EXPECT_NEAR(painted[0].h, painted[0].w / 2, 1e-9);
  EXPECT_EQ(printers[0].Documents().size(), 1u);  // one sheet, ended
}

}  // namespace
}  // namespace zelk::testing

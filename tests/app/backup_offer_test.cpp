// Unsaved work a run left in the backups, at the next start. Every piece the
// end would ask to save (the model, the -E and -F condition data) is backed
// up with a note of whose it is; the next start names and offers each piece
// and nothing writes over it before the user answers; an end from outside is
// no answer; the data file's time says nothing (only its bytes do); and a
// model brought back still asks before its save replaces what another
// program wrote into its data file meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/OptionConditions.h"
#include "analysis/forms/FrmEjouken.h"
#include "analysis/forms/FrmFjouken.h"
#include "app/Backup.h"
#include "app/BackupNote.h"
#include "app/ProgramModes.h"
#include "app/Shutdown.h"
#include "filemenu_session.h"
#include "model/DataFileWriter.h"
#include "model/NodeTables.h"
#include "platform/EndAsk.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "support/ResultFileStubs.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;
using app::BackupKind;

// The note's own form: what it writes reads back, fields it does not know
// are kept, kinds it does not know are passed over, and the three bare lines
// an older note was are read as the model's piece.
TEST(BackupNote, ReadsBackWhatItWrote) {
  app::BackupEntry model{BackupKind::Model, {}};
  model.Set("backup", "/s/ZELK3D-dat.bak");
  model.Set("data", "/d/a=b\\c.dat");
  model.Set("title", "line\nbreak");
  model.Set("renumbered", "3>1,1>3");
  app::BackupEntry e{BackupKind::ConditionsE, {}};
  e.Set("backup", "/s/ZELK3D-dae.bak");
  e.Set("file", "");
  const std::string text = app::BackupNoteText({model, e});
  EXPECT_EQ(app::BackupNoteParse(text, "/old"), (std::vector<app::BackupEntry>{model, e}));
  EXPECT_EQ(text.find("title=line\\nbreak\n") != std::string::npos, true) << text;

  const std::vector<app::BackupEntry> unknown =
      app::BackupNoteParse("ZELK3D backup note\n[later-kind]\nbackup=/x\n[model]\ndata=/d.dat\n", "/old");
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(unknown[0].Field("data"), "/d.dat");

  const std::vector<app::BackupEntry> old = app::BackupNoteParse("/d/frame.dat\nframe\n2026/12/12 04:05:09\n", "/s/b");
  ASSERT_EQ(old.size(), 1u);
  EXPECT_EQ(old[0].kind, BackupKind::Model);
  EXPECT_EQ(old[0].Field("backup"), "/s/b");
  EXPECT_EQ(old[0].Field("data"), "/d/frame.dat");
  EXPECT_EQ(old[0].Field("title"), "frame");
  EXPECT_EQ(old[0].Field("written"), "2026/12/12 04:05:09");
  EXPECT_FALSE(old[0].Has("seen"));
}

class BackupOfferTest : public ShellSession {
 protected:
  ~BackupOfferTest() override {
    analysis::FDataFilePath.clear();
    analysis::EDataFilePath.clear();
    analysis::OptionFModified = 0;
    analysis::OptionEModified = 0;
    app::ProgramMode = view::ModeMain;
    app::ProgramExitStatus = app::EndedStatus;
  }
  std::string OpenFrame() {
    const std::string path = Data("frame.dat");
    fs::copy_file(FixturePath("frame.dat"), path, fs::copy_options::overwrite_existing);
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    Hooks().VerifyAllConsumed();
    return path;
  }
  // Node 1's X made 1111, as an edit leaves it: changed, not saved.
  static void NodeEdit() {
    model::NodeXText[1] = "1111";
    model::NodeX[1] = 1111;
    model::ModelChanged();
  }
  static std::string ModelText() {
    std::string text;
    EXPECT_TRUE(model::DataFileTextBuild(0, 0, text));
    return text;
  }
  // The program started anew: nothing of the run before but its files.
  app::Form1Window& NewStart() {
    analysis::FDataFilePath.clear();
    analysis::EDataFilePath.clear();
    analysis::OptionFModified = 0;
    analysis::OptionEModified = 0;
    app::ProgramMode = view::ModeMain;
    app::ProgramExitStatus = app::EndedStatus;
    model::DataFilePath.clear();
    model::ModelModified = 0;
    return Restart();
  }
  std::string Note() { return ReadBytes(app::BackupNoteFile()); }
};

// A termination signal (a logout, a kill) while the offer is open lets go of
// the question with the answer that stops: that is no answer of the user's,
// so the note and the backup stay as they were and the next start offers
// them again. The user's No lets the backup go.
TEST_F(BackupOfferTest, AnEndFromOutsideWhileTheOfferIsOpenLeavesItForTheNextStart) {
  struct Case {
    const char* name;
    bool fromOutside;
    int answer;
    bool offeredAgain;
  };
  for (const Case& c : {Case{"SIGTERM while asked", true, platform::vbNo, true},
                        Case{"the user's No", false, platform::vbNo, false}}) {
    SCOPED_TRACE(c.name);
    NewStart();
    Start();
    OpenFrame();
    NodeEdit();
    app::EndRequestedFromOutside();
    const std::string note = Note();
    const std::string backup = ReadBytes(Prog("ZELK3D-dat.bak"));
    ASSERT_FALSE(note.empty());

    NewStart();
    const int ends = platform::EndRequests() + platform::EndAsks();
    platform::MsgBoxHook previous = platform::SetMsgBoxHook([&c](const std::string&, int, const std::string&) {
      // As the host does with a question open when the signal comes.
      if (c.fromOutside) app::EndAskedFromOutside();
      return c.answer;
    });
    app::BackupOfferAtStart();
    platform::SetMsgBoxHook(std::move(previous));
    EXPECT_EQ(platform::EndRequests() + platform::EndAsks() > ends, c.fromOutside);
    EXPECT_EQ(app::ProgramExitStatus, app::EndedStatus);
    EXPECT_EQ(ReadBytes(Prog("ZELK3D-dat.bak")), backup);
    EXPECT_EQ(Note() == note, c.offeredAgain);

    NewStart();
    EXPECT_EQ(app::BackupsUnanswered().size(), c.offeredAgain ? 1u : 0u);
    platform::FileDelete(app::BackupNoteFile());
  }
}

// The data file as another program left it after the run: changed, only
// touched (its time made newer, a sync or backup tool), or untouched. The
// backup is offered in every case: only the bytes tell whether the data file
// holds the work, and another program's bytes do not. Brought back, the model
// is the model of its data file (no copy beside the backup, the settings file
// naming the data file), and its save asks before it replaces what another
// program wrote, as a running session's save does.
TEST_F(BackupOfferTest, AModelBroughtBackStillAsksBeforeItReplacesWhatAnotherProgramWrote) {
  enum class Meanwhile { Changed, Touched, Untouched };
  struct Case {
    const char* name;
    Meanwhile meanwhile;
  };
  for (const Case& c : {Case{"changed by another program", Meanwhile::Changed},
                        Case{"touched", Meanwhile::Touched}, Case{"untouched", Meanwhile::Untouched}}) {
    SCOPED_TRACE(c.name);
    NewStart();
    Start();
    const std::string path = OpenFrame();
    NodeEdit();
    const std::string title = model::ModelHeader.ModelTitle;
    // The run is killed after its timed backup.
    ASSERT_EQ(app::BackupWrite(), 0);
    std::string other = ReadBytes(path);
    if (c.meanwhile == Meanwhile::Changed) {
      other.replace(other.find("two-node frame"), 14, "7777 elsewhere");
      WriteBytes(path, other);
    }
    if (c.meanwhile != Meanwhile::Untouched)
      fs::last_write_time(path, fs::last_write_time(Prog("ZELK3D-dat.bak")) + std::chrono::hours(1));

    NewStart();
    const std::vector<app::BackupOffer> offers = app::BackupsUnanswered();
    ASSERT_EQ(offers.size(), 1u);
    const std::string question = app::BackupOfferQuestion(offers[0]);
    EXPECT_EQ(question.find("他のプログラムで変更されています") != std::string::npos,
              c.meanwhile == Meanwhile::Changed)
        << question;
    Hooks().ExpectMsgBox(question, platform::vbYes);
    app::BackupOfferAtStart();
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(model::DataFilePath, path);
    EXPECT_EQ(model::ModelHeader.ModelTitle, title);
    EXPECT_NE(ModelText().find("\r\n    1,1111,0,0,"), std::string::npos);
    EXPECT_FALSE(fs::exists(Prog("ZELK3D-dat.bakBAK")));
    EXPECT_NE(ReadBytes(Prog("zelkwin.ini")).find("3DDataFileName=" + path.substr(0, path.size() - 4) + "\r\n"),
              std::string::npos)
        << ReadBytes(Prog("zelkwin.ini"));

    // 上書き保存.
    Hooks().ExpectMsgBox(std::string(app::OverwriteQuestion), platform::vbOK);
    if (c.meanwhile == Meanwhile::Changed) Hooks().ExpectMsgBox(model::ChangedOnDiskQuestion(path), platform::vbNo);
    FileItem(14);
    Hooks().VerifyAllConsumed();
    if (c.meanwhile == Meanwhile::Changed) {
      EXPECT_EQ(ReadBytes(path), other);
      EXPECT_EQ(model::ModelModified, 1);
      EXPECT_EQ(app::BackupsUnanswered().size(), 1u);
    } else {
      EXPECT_NE(ReadBytes(path).find("    1,1111,"), std::string::npos);
      // Saved: nothing is left to offer.
      EXPECT_TRUE(app::BackupsUnanswered().empty());
    }
    platform::FileDelete(app::BackupNoteFile());
  }
}

// The model's work leaves the note once it is in its data file: saved after
// the timed backup (and the run killed), nothing is offered at the next
// start; a backup of a model that was not changed offers nothing either.
TEST_F(BackupOfferTest, WorkSavedAfterTheBackupIsNotOffered) {
  Start();
  OpenFrame();
  ASSERT_EQ(app::BackupWrite(), 0);
  EXPECT_TRUE(app::BackupsUnanswered().empty());
  NodeEdit();
  ASSERT_EQ(app::BackupWrite(), 0);
  EXPECT_EQ(app::BackupsUnanswered().size(), 1u);
  Hooks().ExpectMsgBox(std::string(app::OverwriteQuestion), platform::vbOK);
  FileItem(14);
  Hooks().VerifyAllConsumed();
  NewStart();
  EXPECT_TRUE(app::BackupsUnanswered().empty());
  EXPECT_FALSE(fs::exists(app::BackupNoteFile()));
}

constexpr const char* kStandInResultsMessage =
    "解析結果ファイル DISP1.WOK を最後まで読み込めませんでした（途中で切れているか、壊れています）。"
    "この結果は表示しません。解析を実行して下さい。";

// The model of the cantilever fixture with its results and stiffness file
// current, as the -E and -F modes need it, and a condition file of each mode.
class ConditionBackupTest : public BackupOfferTest {
 protected:
  std::string OpenWithResults() {
    const std::string path = Data("cantilever.dat");
    // The stand-in results of a file copied over before are not this copy's.
    platform::FileDelete(Data("cantilever.PLT"));
    fs::copy_file(std::string(ZELK_FIXTURES_DIR) + "/analysis/cantilever.dat", path,
                  fs::copy_options::overwrite_existing);
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    Hooks().VerifyAllConsumed();
    WriteBytes(Data("cantilever.PLT"), testsupport::PlotFileStubBytes(path));
    WriteBytes(Data("cantilever.STF"), "x");
    return path;
  }
};

// A condition edit of -E or -F (its dialog's ＯＫ, not saved) is unsaved work
// as a model edit is: an end from outside backs it up and ends with the
// status that says so, the next start names it and offers it, and Yes brings
// it back in its mode on its model, changed, so that the end asks to save it.
TEST_F(ConditionBackupTest, AnUnsavedConditionEditIsBackedUpAndOfferedAtTheNextStart) {
  struct Case {
    const char* name;
    int option;
    view::ProgramModeCode mode;
    const char* condition;
    const char* dialog;
    BackupKind kind;
  };
  for (const Case& c : {Case{"-E", 3, view::ModeE, "cantilever.dae", "frmEjouken", BackupKind::ConditionsE},
                        Case{"-F", 2, view::ModeF, "cantilever.daf", "frmFjouken", BackupKind::ConditionsF}}) {
    SCOPED_TRACE(c.name);
    const bool e = c.mode == view::ModeE;
    app::Form1Window& f = Start();
    const std::string data = OpenWithResults();
    const std::string conditions = Data(c.condition);
    const std::string saved = e ? "    1    0    0    7\r\n    2110000    1.0       1.0\r\n" : "     1       1       2  0\r\n0\r\n3.5\r\n";
    WriteBytes(conditions, saved);
    (e ? analysis::EDataFilePath : analysis::FDataFilePath) = conditions;
    f.mnuOptionItem[c.option].UserClick();
    ASSERT_EQ(app::ProgramMode, c.mode);
    // The conditions edited in their dialog and taken with ＯＫ.
    Hooks().ExpectModalShow(c.dialog, [e](forms::Form& form) {
      if (e) {
        auto& d = static_cast<analysis::FrmEjouken&>(form);
        d.EjoukenFileRead(analysis::ConditionWorkingCopy(analysis::EWorkingCopyName));
        d.txtMD.SetText("5");
        d.cmdOK.UserClick();
      } else {
        auto& d = static_cast<analysis::FrmFjouken&>(form);
        d.txtX.SetText("2");
        d.txtY.SetText("1");
        d.cmdOK.UserClick();
      }
    });
    (e ? f.mnuDataTable_EItem : f.mnuDataTable_FItem)[0].UserClick();
    Hooks().VerifyAllConsumed();
    ASSERT_EQ(e ? analysis::OptionEModified : analysis::OptionFModified, 1);
    const std::string edited = ReadBytes(analysis::ConditionWorkingCopy(e ? "dae.tmp" : "daf.tmp"));
    ASSERT_NE(edited, saved);

    app::EndRequestedFromOutside();
    EXPECT_EQ(app::ProgramExitStatus, app::EndedStatus);
    EXPECT_EQ(ReadBytes(conditions), saved);

    NewStart();
    const std::vector<app::BackupOffer> offers = app::BackupsUnanswered();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].kind, c.kind);
    EXPECT_EQ(offers[0].conditionFile, conditions);
    EXPECT_EQ(offers[0].dataFile, data);
    EXPECT_EQ(ReadBytes(offers[0].backup), edited);
    const std::string question = app::BackupOfferQuestion(offers[0]);
    EXPECT_NE(question.find("条件ファイル: " + conditions + "\n"), std::string::npos) << question;
    Hooks().ExpectMsgBox(question, platform::vbYes);
    // The model opened again finds the stand-in result file, which holds no
    // results to show.
    Hooks().ExpectMsgBox(kStandInResultsMessage, platform::vbOK);
    app::BackupOfferAtStart();
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(app::ProgramMode, c.mode);
    EXPECT_EQ(model::DataFilePath, data);
    EXPECT_EQ(e ? analysis::EDataFilePath : analysis::FDataFilePath, conditions);
    EXPECT_EQ(e ? analysis::OptionEModified : analysis::OptionFModified, 1);
    EXPECT_EQ(ReadBytes(analysis::ConditionWorkingCopy(e ? "dae.tmp" : "daf.tmp")), edited);
    EXPECT_EQ(app::BackupsUnanswered().size(), 1u);

    // The end asks to save them, as it asks of an edit of this run.
    Hooks().ExpectMsgBox(std::string(e ? app::ESaveQuestion : app::FSaveQuestion), platform::vbYes);
    app::Form1().mnuFileEnd[1].UserClick();
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(ReadBytes(conditions), edited);
    EXPECT_TRUE(app::BackupsUnanswered().empty());
    NewStart();
  }
}

// While a piece an earlier run left stays unanswered (its conditions could
// not be brought back: the results are not current), this run's backups
// write beside it, never over it.
TEST_F(ConditionBackupTest, APieceLeftUnansweredIsNeverWrittenOver) {
  Start();
  const std::string data = OpenWithResults();
  WriteBytes(Data("cantilever.dae"), "    1    0    0    7\r\n");
  analysis::EDataFilePath = Data("cantilever.dae");
  app::Form1().mnuOptionItem[3].UserClick();
  ASSERT_EQ(app::ProgramMode, view::ModeE);
  WriteBytes(analysis::ConditionWorkingCopy("dae.tmp"), "edited\r\n");
  analysis::OptionEModifiedSet();
  app::EndRequestedFromOutside();
  ASSERT_EQ(ReadBytes(Prog("ZELK3D-dae.bak")), "edited\r\n");

  // The results went with another program's save of the data file.
  fs::remove(Data("cantilever.PLT"));
  NewStart();
  const std::string question = app::BackupOfferQuestion(app::BackupsUnanswered().at(0));
  Hooks().ExpectMsgBox(question, platform::vbYes);
  Hooks().ExpectMsgBox(std::string(app::ResultsNotCurrentOptionMessage), platform::vbOK);
  Hooks().ExpectMsgBox("ZELK/3D-E用データを開けませんでした。\rバックアップ（" + Prog("ZELK3D-dae.bak") +
                           "）はそのまま残し、次の起動でもう一度お尋ねします。",
                       platform::vbOK);
  app::BackupOfferAtStart();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(app::ProgramMode, view::ModeMain);

  // This run analyses again, edits the conditions and backs them up.
  WriteBytes(Data("cantilever.PLT"), testsupport::PlotFileStubBytes(data));
  app::Form1().mnuOptionItem[3].UserClick();
  ASSERT_EQ(app::ProgramMode, view::ModeE);
  WriteBytes(analysis::ConditionWorkingCopy("dae.tmp"), "edited again\r\n");
  analysis::OptionEModifiedSet();
  ASSERT_EQ(app::BackupWrite(), 0);
  EXPECT_EQ(ReadBytes(Prog("ZELK3D-dae.bak")), "edited\r\n");
  EXPECT_EQ(ReadBytes(Prog("ZELK3D-dae-2.bak")), "edited again\r\n");
  EXPECT_EQ(app::BackupsUnanswered().size(), 2u);
}

}  // namespace
}  // namespace zelk::testing

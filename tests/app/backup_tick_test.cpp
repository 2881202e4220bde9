// The timed backup: written at the interval's tick as a readable input data
// file with the backup title, while the model in memory, the file name, the
// title, the modified flag, the recent list and the labels stay as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <optional>

#include "app/Backup.h"
#include "app/Shutdown.h"
#include "filemenu_session.h"
#include "model/DataFileWriter.h"
#include "model/InputFileRead.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::testing {
namespace {

using app::Form1;

class BackupTest : public ShellSession {
 protected:
  std::string OpenFrame() {
    const std::string path = Data("frame.dat");
    std::filesystem::copy_file(FixturePath("frame.dat"), path, std::filesystem::copy_options::overwrite_existing);
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    Hooks().VerifyAllConsumed();
    return path;
  }
  static void Ticks(int n) {
    for (int i = 0; i < n; ++i) Form1().Timer1.Tick();
  }
  static std::string ModelText() {
    std::string text;
    EXPECT_TRUE(model::DataFileTextBuild(0, 0, text));
    return text;
  }
  // The TITLE line of a written file.
  static std::string TitleLine(const std::string& bytes) {
    const std::string text = text::Cp932ToUtf8(bytes);
    const auto at = text.find("\r\nTITLE\r\n") + 9;
    return text.substr(at, text.find("\r\n", at) - at);
  }
};

TEST_F(BackupTest, TheFifthTickWritesTheBackupAndTheModelStaysAsItWas) {
  app::Form1Window& f = Start();
  const std::string path = OpenFrame();
  model::ModelChanged();
  ASSERT_TRUE(app::BackupTimerRunning());
  // A nodal load without a value (a save removes it) and a pending deletion
  // (a save runs it) are in the model when the timer ticks.
  const int32_t nodeLoads = model::ModelHeader.NodeLoadTotal;
  ASSERT_GE(nodeLoads, 1);
  ASSERT_TRUE(model::ListAppend(model::PendingNodeDeletions, 3));
  const std::string title = model::ModelHeader.ModelTitle;
  const std::string text = ModelText();
  const auto loadTable = model::NodeLoadTable;
  const auto pending = model::PendingNodeDeletions;
  const auto header = model::ModelHeader.SupportNodeCount;
  const auto recent = app::RecentFileList();
  const std::string backup = Prog("ZELK3D-dat.bak");

  Ticks(4);
  EXPECT_FALSE(platform::FileExists(backup));
  Ticks(1);
  ASSERT_TRUE(platform::FileExists(backup));

  EXPECT_EQ(model::DataFilePath, path);
  EXPECT_EQ(model::ModelHeader.ModelTitle, title);
  EXPECT_EQ(model::ModelModified, 1);
  EXPECT_EQ(ModelText(), text);
  EXPECT_EQ(model::ModelHeader.NodeLoadTotal, nodeLoads);
  EXPECT_EQ(model::ModelHeader.SupportNodeCount, header);
  EXPECT_EQ(model::NodeLoadTable.size(), loadTable.size());
  EXPECT_EQ(model::NodeLoadTable[static_cast<std::size_t>(nodeLoads)].LoadValueText,
            loadTable[static_cast<std::size_t>(nodeLoads)].LoadValueText);
  EXPECT_EQ(model::PendingNodeDeletions, pending);
  EXPECT_EQ(app::RecentFileList(), recent);
  EXPECT_EQ(f.lblInput.Caption(), "frame.dat");
  EXPECT_EQ(f.MousePointer(), forms::vbDefault);
  EXPECT_EQ(app::BackupMinuteCount, 0);

  // The backup carries its own title and reads back as a 7.50 file.
  const std::string bytes = ReadBytes(backup);
  EXPECT_EQ(bytes.substr(0, model::DataFileHeaderLine.size()), model::DataFileHeaderLine);
  // The temporary folder's path is too long for the title: it is shortened
  // from its start, and the date and the time are whole.
  const std::string written = TitleLine(bytes);
  EXPECT_EQ(vb::Len(written), 42) << written;
  EXPECT_EQ(vb::Right(written, 31), "  バックアップ  2026/12/12  04:05:09\"") << written;
  EXPECT_EQ(vb::Left(written, 2), "\"…") << written;
  WriteBytes(Data("restored.dat"), bytes);
  model::DataFilePath = Data("restored.dat");
  app::myFileOpenInit(0);
  model::InputFileRead();
  EXPECT_EQ(model::DataFilePath, Data("restored.dat"));
  EXPECT_EQ(model::ModelHeader.NodeCount, 3);
  EXPECT_EQ(model::ModelHeader.FrameMemberCount, 2);
}

// The date and the time stay whole: a path is shortened from its start.
TEST_F(BackupTest, TheTitleIsTheFileNameDateAndTimeInFortyCharacters) {
  const app::BackupClockText now{"2024/05/01", "14:05:09"};
  struct Case {
    const char* path;
    const char* title;
  };
  for (const Case& c : {Case{"", "  バックアップ  2024/05/01  14:05:09          "},
                        Case{"a.dat", "a.dat  バックアップ  2024/05/01  14:05:09     "},
                        Case{"/w/abc.dat", "/w/abc.dat  バックアップ  2024/05/01  14:05:09"},
                        Case{"C:\\data\\frame.dat", "…frame.dat  バックアップ  2024/05/01  14:05:09"},
                        Case{"/home/engineer/projects/tower/架構.dat", "…er/架構.dat  バックアップ  2024/05/01  14:05:09"}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(app::BackupTitleMake(c.path, now), c.title);
  }
  EXPECT_EQ(vb::Len(app::BackupTitleMake(std::string(60, 'p'), now)), 40);
}

TEST_F(BackupTest, AModelNeverSavedIsBackedUpToo) {
  Start();
  NewModelEdited();
  app::BackupIntervalMinutes = 1;
  Ticks(1);
  EXPECT_EQ(TitleLine(ReadBytes(Prog("ZELK3D-dat.bak"))), "\"バックアップ  2026/12/12  04:05:09\"");
  EXPECT_EQ(model::DataFilePath, "");
  EXPECT_EQ(vb::Trim(model::ModelHeader.ModelTitle), "");
}

TEST_F(BackupTest, ATickWhileACommandWaitsInADialogLeavesTheCommandItsValues) {
  Start();
  const std::string path = OpenFrame();
  model::ModelChanged();
  app::BackupIntervalMinutes = 1;
  app::AnswerCode = 0;
  std::string pathInDialog;
  int32_t answerInDialog = -1;
  Hooks().ExpectMsgBox(std::string(app::ModifiedModelQuestion), platform::vbNo);
  Hooks().ExpectFileDialog(std::nullopt, [&](const platform::FileDialogRequest&) {
    Ticks(1);
    pathInDialog = model::DataFilePath;
    answerInDialog = app::AnswerCode;
  });
  FileItem(2);
  Hooks().VerifyAllConsumed();
  EXPECT_TRUE(platform::FileExists(Prog("ZELK3D-dat.bak")));
  EXPECT_EQ(pathInDialog, path);
  EXPECT_EQ(answerInDialog, platform::vbNo);
  EXPECT_EQ(model::DataFilePath, path);
  EXPECT_EQ(model::ModelModified, 1);
}

TEST_F(BackupTest, ARefusedBackupShowsTheSaveMessageAndWritesNothing) {
  Start();
  const std::string path = OpenFrame();
  app::BackupIntervalMinutes = 1;
  model::ModelChanged();
  model::SectionTable[1].Symbol = "STOP";
  Hooks().ExpectMsgBox("STOP" + std::string(model::ReservedSymbolMessageTail), platform::vbOK);
  Ticks(1);
  Hooks().VerifyAllConsumed();
  EXPECT_FALSE(platform::FileExists(Prog("ZELK3D-dat.bak")));
  EXPECT_EQ(model::DataFilePath, path);
  EXPECT_EQ(vb::Trim(model::ModelHeader.ModelTitle), "two-node frame");
}

TEST_F(BackupTest, NoBackupWhileTheTimerIsOff) {
  Start();
  OpenFrame();
  app::BackupTimerStop();
  Ticks(10);
  EXPECT_FALSE(platform::FileExists(Prog("ZELK3D-dat.bak")));
}

// A logout, a shutdown or a kill (SIGTERM, SIGHUP) ends the program: a
// changed model goes to the backup first, an unchanged one does not, and the
// program ends either way, asking nothing (no message of a failed backup
// waits for an answer that never comes).
TEST_F(BackupTest, AnEndFromOutsideWritesAChangedModelToTheBackupFirst) {
  Start();
  const std::string path = OpenFrame();
  const std::string backup = Prog("ZELK3D-dat.bak");
  struct Case {
    const char* what;
    bool changed;
    const char* symbol;  // a reserved one refuses the save with a message
    bool written;
  };
  for (const Case& c : {Case{"unchanged", false, nullptr, false}, Case{"changed", true, nullptr, true},
                        Case{"changed, backup refused", true, "STOP", false}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(backup);
    model::ModelModified = 0;
    if (c.changed) {
      model::ModelChanged();
      model::ModelHeader.ModelTitle = vb::FixedWidth("changed, not saved", 40);
    }
    const std::string symbol = model::SectionTable[1].Symbol;
    if (c.symbol != nullptr) model::SectionTable[1].Symbol = c.symbol;
    const int ends = platform::EndRequests();
    EXPECT_EQ(app::EndRequestedFromOutside(), c.written || !c.changed ? 0 : 2);
    Hooks().VerifyAllConsumed();
    model::SectionTable[1].Symbol = symbol;
    EXPECT_EQ(platform::EndRequests(), ends + 1);
    EXPECT_EQ(platform::FileExists(backup), c.written);
    if (c.written) {
      EXPECT_EQ(ReadBytes(backup).substr(0, 5), "START");
    }
    EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath("frame.dat")));
  }
}

// An installed program's folder cannot be written: the backup of an end from
// outside goes to the user's state folder instead. Where neither can be
// written the end still comes, and its status tells that the change is lost.
TEST_F(BackupTest, AnEndFromOutsideBacksUpWhereItCanAndTellsWhenItCouldNot) {
  Start();
  OpenFrame();
  const std::string program = platform::ProgramFolder;
  const char* kept = std::getenv("XDG_STATE_HOME");
  const std::string keptState = kept != nullptr ? kept : "";
  WriteBytes(Data("a-file"), "x");
  struct Case {
    const char* what;
    std::string state;  // XDG_STATE_HOME
    std::string written;
    int status;
  };
  for (const Case& c :
       {Case{"the user's state folder", Data("state"), Data("state") + "/zelk3d/ZELK3D-dat.bak", app::EndedStatus},
        Case{"no folder at all", Data("a-file") + "/state", "", app::BackupFailedStatus}}) {
    SCOPED_TRACE(c.what);
    // The program folder is gone (a folder nobody may write, even root).
    platform::SetProgramFolder(Data("gone") + "/");
    ::setenv("XDG_STATE_HOME", c.state.c_str(), 1);
    model::ModelChanged();
    app::EndRequestedFromOutside();
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(app::ProgramExitStatus, c.status);
    if (!c.written.empty()) {
      EXPECT_EQ(app::BackupDataFile(), c.written);
      EXPECT_EQ(ReadBytes(c.written).substr(0, 5), "START");
    }
    platform::SetProgramFolder(program);
    if (kept != nullptr)
      ::setenv("XDG_STATE_HOME", keptState.c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
  }
  app::ProgramExitStatus = app::EndedStatus;
  // A program folder that can be written keeps the backup.
  EXPECT_EQ(app::BackupDataFile(), Prog("ZELK3D-dat.bak"));
}

// Work a run left in the backup, at the next start: an end from outside
// leaves it with a note of whose it is; the start names the model, the
// backup and its time and offers it, and nothing has replaced it before the
// answer. Yes brings the work back as the model of its own data file (its
// path, its own title, not yet saved); No lets it go. A data file only
// touched after the backup (its time newer, its bytes the same) still has
// its work offered; an end the user chose leaves nothing to offer.
TEST_F(BackupTest, ABackupLeftByAnEndFromOutsideIsOfferedAtTheNextStart) {
  struct Case {
    const char* name;
    bool touchedAfter;  // the data file's time made newer than the backup's
    bool chosenEnd;     // ended by File→終了 (not saving) instead of from outside
    int answer;         // the answer to the offer (0: none asked)
  };
  const Case cases[] = {
      {"yes brings the work back", false, false, platform::vbYes},
      {"no lets it go", false, false, platform::vbNo},
      {"touched after the backup", true, false, platform::vbYes},
      {"ended by the user's choice", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::filesystem::remove(Prog("ZELK3D-dat.bak"));
    std::filesystem::remove(Prog("ZELK3D-dat.bak.txt"));
    const std::string path = OpenFrame();
    const std::string title = model::ModelHeader.ModelTitle;
    model::NodeXText[1] = "1111";
    model::NodeX[1] = 1111;
    model::ModelChanged();
    if (c.chosenEnd) {
      app::BackupWrite();
      Hooks().ExpectMsgBox(std::string(app::ModifiedModelQuestion), platform::vbNo);
      Form1().mnuFileEnd[1].UserClick();
    } else {
      app::EndRequestedFromOutside();
    }
    Hooks().VerifyAllConsumed();
    if (c.touchedAfter) {
      std::filesystem::last_write_time(path, std::filesystem::last_write_time(Prog("ZELK3D-dat.bak")) +
                                                 std::chrono::seconds(1));
    }
    const std::string backupBytes = ReadBytes(Prog("ZELK3D-dat.bak"));

    // The next start.
    Restart();
    const std::optional<app::BackupOffer> offer = app::BackupUnanswered();
    ASSERT_EQ(offer.has_value(), c.answer != 0);
    if (c.answer == 0) continue;
    EXPECT_EQ(offer->dataFile, path);
    EXPECT_EQ(offer->backup, Prog("ZELK3D-dat.bak"));
    EXPECT_EQ(offer->title, title);
    EXPECT_EQ(offer->writtenAt, "2026/12/12 04:05:09");
    Hooks().ExpectMsgBox(app::BackupOfferQuestion(*offer), c.answer);
    app::BackupOfferAtStart();
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(ReadBytes(Prog("ZELK3D-dat.bak")), backupBytes);
    // The work brought back is still only in the backup: it stays offered
    // until it is saved or an end the user chose; let go, it is not.
    EXPECT_EQ(app::BackupUnanswered().has_value(), c.answer == platform::vbYes);
    if (c.answer == platform::vbYes) {
      EXPECT_EQ(model::DataFilePath, path);
      EXPECT_EQ(model::ModelHeader.ModelTitle, title);
      EXPECT_EQ(model::ModelModified, 1);
      EXPECT_NE(ModelText().find("\r\n    1,1111,0,0,"), std::string::npos);
      EXPECT_EQ(app::RecentFileList().front(), path);
      EXPECT_EQ(Form1().lblInput.Caption(), "frame.dat");
    } else {
      EXPECT_EQ(model::ModelModified, 0);
      EXPECT_EQ(model::ModelHeader.NodeCount, 0);
    }
  }
}

// The question names the model (or says it was never saved), the backup and
// when it was written.
TEST_F(BackupTest, TheOfferNamesTheModelTheBackupAndItsTime) {
  EXPECT_EQ(app::BackupOfferQuestion({"/s/ZELK3D-dat.bak", "/d/frame.dat", "t", "2026/12/12 04:05:09"}),
            "前回、保存されていない変更を残したまま終了しました。その変更はバックアップに残っています。\n"
            "モデル: /d/frame.dat\nバックアップ: /s/ZELK3D-dat.bak（2026/12/12 04:05:09）\n"
            "バックアップを開きますか？「いいえ」を選ぶと、このバックアップは次のバックアップで置き換えられます。");
  EXPECT_NE(app::BackupOfferQuestion({"/s/ZELK3D-dat.bak", "", "t", "x"}).find("モデル: （名前を付けて保存されていないモデル）"),
            std::string::npos);
}

}  // namespace
}  // namespace zelk::testing

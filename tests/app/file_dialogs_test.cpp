// The file dialogs: filters, flags and titles per kind, cancel, the folder
// used last.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/FileDialogs.h"
#include "app/Form1.h"
#include "ShellFixture.h"

namespace zelk::app {
namespace {

using platform::FileDialogRequest;

class FileDialogsTest : public ShellTest {
 protected:
  std::string ProgramFolderPlain() const { return platform::ProgramFolder.substr(0, platform::ProgramFolder.size() - 1); }
  std::string Home() const { return folder_ + "/home"; }
};

TEST_F(FileDialogsTest, EachKindSetsItsFilterFlagsAndTitle) {
  struct Case {
    int kind;
    const char* filter;
    int flags;
    const char* title;
    bool save;
  };
  // Kind 1 after kind 3: the shared control does not keep the member title.
  for (Case c : {Case{3, "入力データ ファイル (*.mem)|*.mem| ", 0, "ファイル指定", false},
                 Case{1, "入力データ ファイル (*.dat)|*.dat| ", 0, "", false},
                 Case{2, "入力データ ファイル (*.dat)|*.dat|", 2, "", true}}) {
    hooks_->ExpectFileDialog(std::nullopt, [&](const FileDialogRequest& r) {
      EXPECT_EQ(r.filter, c.filter) << c.kind;
      EXPECT_EQ(r.flags, c.flags) << c.kind;
      EXPECT_EQ(r.title, c.title) << c.kind;
      EXPECT_EQ(r.save, c.save) << c.kind;
      EXPECT_EQ(r.filterIndex, 1);
      EXPECT_EQ(r.fileName, "");
    });
    FileDialogShow(c.kind);
  }
}

TEST_F(FileDialogsTest, CancelSetsOperationCancelledAndKeepsTheFolder) {
  Form1();  // loading reads the remembered folder from the settings file
  LastFileFolder.clear();
  hooks_->ExpectFileDialog(std::nullopt, [&](const FileDialogRequest& r) { EXPECT_EQ(r.initDir, Home()); });
  FileDialogShow(FileDialogOpenData);
  EXPECT_EQ(model::OperationCancelled, 1);
  EXPECT_EQ(Form1().CommonDialog1.FileName, "");
  // An empty remembered folder became the user's home folder, without separator.
  EXPECT_EQ(LastFileFolder, Home());
}

TEST_F(FileDialogsTest, ChosenFileSetsTheFolderUsedNextTime) {
  std::filesystem::create_directories(folder_ + "/data");
  std::string chosen = folder_ + "/data/model.dat";
  hooks_->ExpectFileDialog(chosen);
  FileDialogShow(FileDialogOpenData);
  EXPECT_EQ(model::OperationCancelled, 0);
  EXPECT_EQ(Form1().CommonDialog1.FileName, chosen);
  EXPECT_EQ(LastFileFolder, folder_ + "/data/");

  // The next dialog starts in that folder.
  hooks_->ExpectFileDialog(std::nullopt,
                           [&](const FileDialogRequest& r) { EXPECT_EQ(r.initDir, folder_ + "/data/"); });
  FileDialogShow(FileDialogOpenMemberList);
  EXPECT_EQ(LastFileFolder, folder_ + "/data/");

  // A remembered folder that is gone is replaced by the home folder.
  LastFileFolder = folder_ + "/gone/";
  hooks_->ExpectFileDialog(std::nullopt, [&](const FileDialogRequest& r) { EXPECT_EQ(r.initDir, Home()); });
  FileDialogShow(FileDialogOpenData);
  EXPECT_EQ(LastFileFolder, Home());
}

// With no folder remembered, a dialog (the first 名前を付けて保存 of a new
// model above all) opens in the folder the program works in: the one it was
// started in. Its own folder and the root are never offered: the home
// folder stands in for them.
TEST_F(FileDialogsTest, WithNothingRememberedTheDialogOpensInTheFolderTheProgramWorksIn) {
  std::filesystem::create_directories(folder_ + "/projects/frame");
  Form1();
  struct Case {
    const char* name;
    std::string working;
    std::string opened;
  };
  const Case cases[] = {{"a project folder", folder_ + "/projects/frame", folder_ + "/projects/frame"},
                        {"the home folder", Home(), Home()},
                        {"the program's folder", ProgramFolderPlain(), Home()},
                        {"the root", "/", Home()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::current_path(c.working);
    LastFileFolder.clear();
    hooks_->ExpectFileDialog(std::nullopt, [&](const FileDialogRequest& r) {
      EXPECT_EQ(r.initDir, c.opened);
      EXPECT_TRUE(r.save);
    });
    FileDialogShow(FileDialogSaveData);
    hooks_->VerifyAllConsumed();
  }
}

// The program's folder holds no models: remembered from an earlier start, it
// is not offered, and every dialog opens in the home folder instead.
TEST_F(FileDialogsTest, TheProgramsOwnFolderIsNotOffered) {
  Form1();  // loading writes its work files into the program folder
  for (const std::string& remembered : {platform::ProgramFolder, ProgramFolderPlain()}) {
    SCOPED_TRACE(remembered);
    LastFileFolder = remembered;
    hooks_->ExpectFileDialog(std::nullopt, [&](const FileDialogRequest& r) { EXPECT_EQ(r.initDir, Home()); });
    FileDialogShow(FileDialogOpenData);
    EXPECT_EQ(LastFileFolder, Home());
    LastFileFolder = remembered;
    hooks_->ExpectFileDialog(std::nullopt, [&](const FileDialogRequest& r) { EXPECT_NE(r.initDir, remembered); });
    EXPECT_FALSE(NodeFileInputCommon());
    hooks_->VerifyAllConsumed();
  }
}

// Choosing a file in any dialog leaves the process's current folder alone:
// it is the model's business (a failed save must not move it).
TEST_F(FileDialogsTest, NoDialogMovesTheCurrentFolder) {
  std::filesystem::create_directories(folder_ + "/cwd");
  std::filesystem::create_directories(folder_ + "/data");
  std::ofstream(folder_ + "/data/a.nod") << "x";
  std::filesystem::current_path(folder_ + "/cwd");
  Form1();
  ProgramMode = view::ModeE;
  LastFileFolder = folder_ + "/data/";
  hooks_->ExpectFileDialog(folder_ + "/data/m.dat");
  FileDialogShow(FileDialogSaveData);
  hooks_->ExpectFileDialog(folder_ + "/data/b.nod");
  EXPECT_TRUE(NodeFileInputCommon());
  hooks_->ExpectFileDialog(folder_ + "/data/c.dae");
  FemFileDialogShow(2);
  hooks_->VerifyAllConsumed();
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder_ + "/cwd"));
}

TEST_F(FileDialogsTest, ConditionFileDialogFollowsTheProgramMode) {
  Form1();  // loaded first: its loading puts the program in the main mode
  ProgramMode = view::ModeE;
  EDataFilePath = folder_ + "/cond.dae";
  hooks_->ExpectFileDialog(folder_ + "/new.dae", [&](const FileDialogRequest& r) {
    EXPECT_EQ(r.filter, "入力データ ファイル (*.dae)|*.dae| ");
    EXPECT_EQ(r.fileName, folder_ + "/cond.dae");
    EXPECT_EQ(r.flags, 2);
    EXPECT_TRUE(r.save);
  });
  FemFileDialogShow(2);
  EXPECT_EQ(EDataFilePath, folder_ + "/new.dae");

  ProgramMode = view::ModeF;
  FDataFilePath = "kept.daf";
  hooks_->ExpectFileDialog(std::nullopt, [&](const FileDialogRequest& r) {
    EXPECT_EQ(r.filter, "入力データ ファイル (*.daf)|*.daf| ");
    EXPECT_EQ(r.fileName, "");
    EXPECT_FALSE(r.save);
  });
  FemFileDialogShow(1);
  EXPECT_EQ(model::OperationCancelled, 1);
  EXPECT_EQ(FDataFilePath, "kept.daf");

  ProgramMode = view::ModeM;
  hooks_->ExpectFileDialog(folder_ + "/x.txt", [&](const FileDialogRequest& r) { EXPECT_EQ(r.filter, ""); });
  FemFileDialogShow(1);
  EXPECT_EQ(FDataFilePath, "kept.daf");
  EXPECT_EQ(EDataFilePath, folder_ + "/new.dae");
}

TEST_F(FileDialogsTest, ConditionDialogNeedsAFolderHoldingAPlainFile) {
  std::filesystem::create_directories(folder_ + "/only/sub");
  Form1();  // loading reads the remembered folder from the settings file
  LastFileFolder = folder_ + "/only/";
  hooks_->ExpectFileDialog(std::nullopt, [&](const FileDialogRequest& r) { EXPECT_EQ(r.initDir, ""); });
  FemFileDialogShow(1);
  EXPECT_EQ(LastFileFolder, Home());

  std::ofstream(folder_ + "/only/a.daf") << "x";
  LastFileFolder = folder_ + "/only/";
  hooks_->ExpectFileDialog(std::nullopt,
                           [&](const FileDialogRequest& r) { EXPECT_EQ(r.initDir, folder_ + "/only/"); });
  FemFileDialogShow(1);
  EXPECT_EQ(LastFileFolder, folder_ + "/only/");
}

TEST_F(FileDialogsTest, AFolderOfSubfoldersServesTheDataDialogOnly) {
  std::filesystem::create_directories(folder_ + "/only/sub");
  Form1();  // loading writes files into the program folder
  LastFileFolder = folder_ + "/only/";
  hooks_->ExpectFileDialog(std::nullopt,
                           [&](const FileDialogRequest& r) { EXPECT_EQ(r.initDir, folder_ + "/only/"); });
  FileDialogShow(FileDialogOpenData);
  EXPECT_EQ(LastFileFolder, folder_ + "/only/");

  // The home folder as the data dialog leaves it (no separator) names no
  // plain file: the condition dialog starts in the current folder.
  std::ofstream(Home() + "/a.daf") << "x";
  LastFileFolder = Home();
  hooks_->ExpectFileDialog(std::nullopt, [&](const FileDialogRequest& r) { EXPECT_EQ(r.initDir, ""); });
  FemFileDialogShow(1);
  EXPECT_EQ(LastFileFolder, Home());
}

}  // namespace
}  // namespace zelk::app

// The load-definition menu on the real main window: a data file opened
// through the File menu, a definition added through "追加" in its real modal
// dialog, another chosen through "荷重定義指示" (Ctrl+L) in the chooser, and a
// help page handed to the desktop from the Help menu.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/Form1.h"
#include "app/FrmOpening.h"
#include "app/ShellState.h"
#include "loads/forms/FrmLoadCase.h"
#include "loads/forms/FrmLoadCaseSelect.h"
#include "model/DataFilePath.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "qt/QtHost.h"
#include "platform/vb/Vb.h"
#include "mainwindow_qt_support.h"
#include "support/ScriptedShellOpen.h"

namespace zelk {
namespace {

using testing::EnsureQApplication;
using testing::RunUntil;
using testing::WhenReady;

// Drives the main window through its menus against a throwaway folder, with no person at the
// screen. The fixture points the process-wide program folder at that folder and replaces the file
// dialog and message box hooks, so a file request is answered at once and an unexpected question
// fails the test. The test then works in sequence on one model: the file opened first supplies two
// definitions, the added one becomes number 3, and the later choice goes back to number 2. Each
// step relies on the state left by the one before, so the steps cannot be reordered.
class LoadDefinitionsQt : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQApplication();
    // mkdtemp overwrites the XXXXXX in place, so the pattern has to be a writable string; root_
    // takes the finished name only after success.
    std::string pattern = (std::filesystem::temp_directory_path() / "zelk-loaddefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/prog");
    std::ofstream(root_ + "/prog/zelkwin.ini", std::ios::binary) << "[Data File]\r\n3DDataFileName=\r\n";
    std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/engine/portal.dat", root_ + "/portal.dat");
    savedFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(root_ + "/prog/");
    forms::DiscardAllForms();
    model::DataFilePath.clear();
    model::ModelModified = 0;
    host_ = std::make_unique<qt::QtHost>();
    // Every file request gets portal.dat, whatever it asks for. The lambda captures this, so
    // TearDown must put the old hook back before the fixture is gone.
    oldDialog_ = platform::SetFileDialogHook(
        [this](const platform::FileDialogRequest&) { return std::optional<std::string>(root_ + "/portal.dat"); });
    // Answering Cancel lets the caller carry on after the failure is recorded, instead of waiting
    // for a click.
    oldBox_ = platform::SetMsgBoxHook([](const std::string& prompt, int, const std::string&) {
      ADD_FAILURE() << "unexpected message box: " << prompt;
      return platform::vbCancel;
    });
  }
  void TearDown() override {
    platform::SetMsgBoxHook(oldBox_);
    platform::SetFileDialogHook(oldDialog_);
    // The forms go while the host that maps them to widgets still exists; only then is the host
    // released.
    forms::DiscardAllForms();
    host_.reset();
    platform::SetProgramFolder(savedFolder_);
    model::DataFilePath.clear();
    // With an error code, a failed removal does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // The menu bar's action with this caption path (top menu, then items).
  static QAction* Action(QWidget* window, std::initializer_list<const char*> path) {
    QMenuBar* bar = window->findChild<QMenuBar*>();
    if (!bar) return nullptr;
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (const char* caption : path) {
      // Cleared at each level, so a caption missing here gives null rather than the action matched
      // one level up. Captions must match whole, including the & mnemonic and any padding.
      found = nullptr;
      for (QAction* a : actions)
        if (a->text() == QString::fromUtf8(caption) && a->isVisible()) found = a;
      if (!found) return nullptr;
      // Descends for the next caption: with {"荷重定義(&L)", "追加"} the first pass ends holding that
      // menu's items and the second finds the item among them.
      if (found->menu()) actions = found->menu()->actions();
    }
    return found;
  }

  std::string root_, savedFolder_;
  std::unique_ptr<qt::QtHost> host_;
  platform::FileDialogHook oldDialog_;
  platform::MsgBoxHook oldBox_;
};

TEST_F(LoadDefinitionsQt, AddedChosenByCtrlLAndHelpOpened) {
  app::frmOpening().Show();
  ASSERT_TRUE(RunUntil([] { return app::Form1Loaded() && !app::frmOpeningLoaded(); }));
  QWidget* window = host_->WindowOf(app::Form1());
  ASSERT_NE(window, nullptr);

  QAction* open = Action(window, {"ﾌｧｲﾙ(&F)", "解析入力ファイルを開く(&O)"});
  ASSERT_NE(open, nullptr);
  open->trigger();
  ASSERT_EQ(model::ModelHeader.LoadDefinitionCount, 2);

  // "追加": the real dialog proposes definition 3; the user types a name.
  bool addSeen = false;
  // Must be set up before the trigger below, which does not return until the modal dialog closes;
  // the polling timer fires inside the dialog's own event loop.
  WhenReady([] { return QApplication::activeModalWidget() != nullptr; }, [&] {
    QWidget* dialog = host_->WindowOf(loads::frmLoadCase());
    addSeen = dialog && dialog->isVisible() && host_->ModalDepth() == 1;
    loads::frmLoadCase().txtFileComment.UserEdit("snow");
    loads::frmLoadCase().Command1.UserClick();
  });
  QAction* add = Action(window, {"荷重定義(&L)", "追加"});
  ASSERT_NE(add, nullptr);
  add->trigger();
  EXPECT_TRUE(addSeen);
  EXPECT_EQ(model::ModelHeader.LoadDefinitionCount, 3);
  EXPECT_EQ(loads::CurrentLoadDefinition, 3);
  EXPECT_EQ(model::LoadDefinitionTable[3].LoadDefinitionName, vb::FixedWidth("snow", 36));
  // The name is held at 36 characters, so the caption carries "snow" plus 32 spaces. The temporary
  // string lives until the call has returned, which keeps its c_str() valid.
  QAction* third = Action(window, {"荷重定義(&L)", ("荷重定義 3 : snow" + std::string(32, ' ')).c_str()});
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->isChecked());

  // Ctrl+L: the chooser lists the three; the second is chosen.
  QAction* choose = Action(window, {"荷重定義(&L)", "荷重定義指示"});
  ASSERT_NE(choose, nullptr);
  // The key is checked as a property of the action; the command itself is started by trigger.
  EXPECT_EQ(choose->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
  int listed = 0;
  WhenReady([] { return QApplication::activeModalWidget() != nullptr; }, [&] {
    loads::FrmLoadCaseSelect& f = loads::frmLoadCaseSelect();
    listed = f.cmbLoadCase.ListCount();
    // List indexes start at 0, so index 1 is definition 2.
    f.cmbLoadCase.SetListIndex(1);
    f.Command2.UserClick();
  });
  choose->trigger();
  EXPECT_EQ(listed, 3);
  EXPECT_EQ(loads::CurrentLoadDefinition, 2);
  EXPECT_EQ(app::Form1().lblLoadCase.Caption(), "荷重定義 2");
  EXPECT_FALSE(third->isChecked());

  // Help: "概要" of the main program goes to the desktop as the shipped page.
  testing::ScriptedShellOpen shell;
  QAction* overview = Action(window, {"ﾍﾙﾌﾟ(&H)", "ＺＥＬＫ／３Ｄ", "概要"});
  ASSERT_NE(overview, nullptr);
  overview->trigger();
  // Fatal on a wrong count, because the next line indexes the first entry.
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0], app::HelpFolder + "/Z75-02.html");
}

}  // namespace
}  // namespace zelk

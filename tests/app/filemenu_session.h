#pragma once
// A headless session of the main window on a temporary program folder and a
// temporary data folder: the window is loaded as at start-up (settings file
// read and written), every message box, file dialog and modal show is
// scripted, and the session ends with the forms discarded.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/Backup.h"
#include "app/BackupTimerState.h"
#include "app/FileMenu.h"
#include "app/Form1.h"
#include "app/FrmStart.h"
#include "app/RecentFiles.h"
#include "app/SettingsFile.h"
#include "app/ShellState.h"
#include "analysis/ResultTables.h"
#include "model/DataFilePath.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/forms/Form.h"
#include "support/ScriptedHooks.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::testing {

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
inline std::string FixturePath(const std::string& name) {
  return std::string(ZELK_FIXTURES_DIR) + "/settings/" + name;
}

class ShellSession : public ::testing::Test {
 protected:
  ShellSession() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelk-shell-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/prog");
    std::filesystem::create_directories(root_ + "/data");
    // The session's own home folder and current folder, both put back after.
    std::filesystem::create_directories(root_ + "/home");
    const char* home = std::getenv("HOME");
    savedHome_ = home ? std::optional<std::string>(home) : std::nullopt;
    ::setenv("HOME", (root_ + "/home").c_str(), 1);
    savedCwd_ = std::filesystem::current_path();
    // Started as a desktop starts it: in the home folder.
    std::filesystem::current_path(root_ + "/home");
    // An installed program folder holds the solver settings file, which the
    // reader rewrites on every open.
    WriteBytes(root_ + "/prog/zelkwin.ini", "[Data File]\r\n3DDataFileName=\r\n");
    savedProgramFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(root_ + "/prog/");
    forms::DiscardAllForms();
    ResetShellState();
  }
  ~ShellSession() override {
    hooks_.reset();
    forms::DiscardAllForms();
    ResetShellState();
    platform::ProgramFolder = savedProgramFolder_;
    std::error_code ec;
    std::filesystem::current_path(savedCwd_, ec);
    if (savedHome_)
      ::setenv("HOME", savedHome_->c_str(), 1);
    else
      ::unsetenv("HOME");
    std::filesystem::remove_all(root_, ec);
  }

  static void ResetShellState() {
    model::DataFilePath.clear();
    model::ModelModified = 0;
    model::OperationCancelled = 0;
    app::StatusText.clear();
    analysis::OptionMModified = 0;
    app::RecentFileCount = 0;
    app::AnswerCode = 0;
    view::CommandBlocked = 0;
    view::RenderPerMemberActive = 0;
    app::BackupTimerEnabled = false;
    app::BackupMinuteCount = 0;
    app::BackupIntervalMinutes = 5;
    app::BackupClock = [] { return app::BackupClockText{"2026/12/12", "04:05:09"}; };
    // What a process keeps of the backups' note.
    app::BackupNoteForget();
    view::MouseModesReset();
  }

  // Scripted hooks installed; the main window loaded as at start-up.
  app::Form1Window& Start() {
    if (!hooks_) hooks_ = std::make_unique<ScriptedHooks>();
    return app::Form1();
  }
  // The program started again: forms discarded and loaded anew.
  app::Form1Window& Restart() {
    forms::DiscardAllForms();
    app::RecentFileCount = 0;
    app::BackupNoteForget();
    return app::Form1();
  }
  ScriptedHooks& Hooks() {
    if (!hooks_) hooks_ = std::make_unique<ScriptedHooks>();
    return *hooks_;
  }

  std::string Prog(const std::string& name) const { return root_ + "/prog/" + name; }
  std::string Data(const std::string& name) const { return root_ + "/data/" + name; }
  std::string Home() const { return root_ + "/home"; }
  std::string SettingsFile() const { return Prog("Zelk3dio.ini"); }

  // The File menu item as the user chooses it.
  void FileItem(int index) { app::Form1().mnuFileItem[index].UserClick(); }
  // frmStart answered with Cancel.
  void ExpectStartDialogCancelled() {
    Hooks().ExpectModalShow("frmStart", [](forms::Form& f) { static_cast<app::FrmStart&>(f).Command2.UserClick(); });
  }
  // New, then an edit of the empty model: a New cancelled with nothing
  // entered is no change, and the questions about an unnamed model need one.
  void NewModelEdited() {
    ExpectStartDialogCancelled();
    FileItem(0);
    model::ModelChanged();
  }
  // New, then Save as `name` in the data folder.
  void NewModelSavedAs(const std::string& name) {
    ExpectStartDialogCancelled();
    FileItem(0);
    Hooks().ExpectFileDialog(Data(name));
    FileItem(15);
    Hooks().VerifyAllConsumed();
  }

 private:
  std::string root_;
  std::string savedProgramFolder_;
  std::optional<std::string> savedHome_;
  std::filesystem::path savedCwd_;
  std::unique_ptr<ScriptedHooks> hooks_;
};

}  // namespace zelk::testing

#pragma once
// Common start of the shell tests: a temporary program folder, a fresh model
// header, every form back to its design state and scripted hooks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/ShellState.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/forms/Form.h"
#include "support/ScriptedHooks.h"

namespace zelk::app {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zelk-shell-XXXXXX";
    folder_ = mkdtemp(pattern);
    savedFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_);
    savedCwd_ = std::filesystem::current_path();
    std::filesystem::create_directories(folder_ + "/home");
    // Started as a desktop starts it: in the home folder.
    std::filesystem::current_path(folder_ + "/home");
    // An installed program folder holds the solver settings file.
    std::ofstream(folder_ + "/zelkwin.ini", std::ios::binary) << "[Data File]\r\n3DDataFileName=\r\n";
    const char* home = std::getenv("HOME");
    savedHome_ = home ? std::optional<std::string>(home) : std::nullopt;
    ::setenv("HOME", (folder_ + "/home").c_str(), 1);
    forms::DiscardAllForms();
    model::ModelHeader = model::ModelHeaderRecord{};
    model::OperationCancelled = 0;
    LastFileFolder.clear();
    ProgramMode = view::ModeMain;
    BoardContentKind = 0;
    StatusText.clear();
    hooks_ = std::make_unique<testing::ScriptedHooks>();
  }
  void TearDown() override {
    hooks_.reset();
    forms::DiscardAllForms();
    std::filesystem::current_path(savedCwd_);
    if (savedHome_)
      ::setenv("HOME", savedHome_->c_str(), 1);
    else
      ::unsetenv("HOME");
    platform::SetProgramFolder(savedFolder_);
    std::filesystem::remove_all(folder_);
  }
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string folder_;
  std::string savedFolder_;
  std::filesystem::path savedCwd_;
  std::optional<std::string> savedHome_;
  std::unique_ptr<testing::ScriptedHooks> hooks_;
};

}  // namespace zelk::app

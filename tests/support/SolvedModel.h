#pragma once
// A model solved by the real analysis program and picked up as the Analysis
// menu does it: the data file written under data/ of a test's own program
// folder, which holds a link to the built solver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/EngineComponents.h"
#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "engine/SolveRun.h"
#include "model/DataFilePath.h"
#include "model/ModelLookups.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"
#include "support/ResultFileStubs.h"
#include "support/TestFolder.h"

namespace zelk::testsupport {

// Makes `folder` the program folder (the caller puts the old one back), reads
// `text` as the data file data/`name`, solves it with the program at
// `solverPath` and picks its results up.
inline ::testing::AssertionResult ModelSolvedAndPickedUp(const TestFolder& folder, const std::string& name,
                                                         const std::string& text, const char* solverPath) {
  namespace fs = std::filesystem;
  fs::create_directories(folder.File("data"));
  if (!fs::exists(folder.File(analysis::SolverProgramName)))
    fs::create_symlink(solverPath, folder.File(analysis::SolverProgramName));
  std::ofstream(folder.File("zelkwin.ini"), std::ios::binary) << "[Data File]\r\n3DDataFileName=\r\n";
  platform::SetProgramFolder(folder.Path());
  const std::string data = folder.File("data/" + name);
  std::ofstream(data, std::ios::binary) << text;
  std::vector<std::string> messages;
  if (!engine::EngineDataFileRead(data, messages))
    return ::testing::AssertionFailure() << (messages.empty() ? "" : messages.front());
  model::DataFilePath = data;
  DataFileHeld(data);
  model::ModelExtentSet();
  model::ModelModified = 0;
  model::UnitSystemSet();
  analysis::CurrentAnalysisCase = 0;
  analysis::IniDataFileNameWrite();
  analysis::SolverProgram solver;
  const auto run = solver.Run(folder.Path());
  if (!run.ran || run.exitStatus != 0) return ::testing::AssertionFailure() << run.firstLine;
  if (!analysis::ResultFilesPickUp(true)) return ::testing::AssertionFailure() << "results not picked up";
  return ::testing::AssertionSuccess();
}

}  // namespace zelk::testsupport

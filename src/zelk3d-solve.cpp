// zelk3d-solve [DATAFILE]
//
// The analysis program of the analysis run: analyses the saved data file and
// writes its stiffness file (STF) and result file (PLT) beside it. Without an
// argument the data file is the one zelkwin.ini in the current folder names.
// Exit status: 0 results written; 1 the model was refused; 2 a file could not
// be read or written. The first line on standard error of a refused run is
// the message the run shows. Each step of the run (reading, factorizing,
// each case and iteration, writing) is written as one line on standard
// output when it begins, for the analysis run to show.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/SolveProgress.h"
#include "engine/SolveRun.h"

int main(int argc, char** argv) {
  using namespace zelk::engine;
  if (argc > 2) {
    std::cerr << "usage: zelk3d-solve [DATAFILE]\n";
    return SolveFileError;
  }
  std::string path;
  if (argc == 2) {
    path = std::filesystem::absolute(argv[1]).string();
  } else {
    path = SolverDataFileFromSettings(std::filesystem::current_path().string());
    if (path.empty()) {
      std::cerr << "zelkwin.ini に解析するデータファイルがありません。\n";
      return SolveFileError;
    }
  }
  SetSolveProgressHook([](const std::string& step) {
    std::fputs((step + "\n").c_str(), stdout);
    std::fflush(stdout);
  });
  std::vector<std::string> messages;
  const int status = SolveDataFile(path, messages);
  for (const std::string& line : messages) std::cerr << line << "\n";
  return status;
}

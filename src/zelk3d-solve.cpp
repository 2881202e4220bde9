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
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/SolveProgress.h"
#include "engine/SolveRun.h"
#include "platform/Files.h"

int main(int argc, char** argv) {
  using namespace zelk::engine;
  if (argc > 2) {
    std::cerr << "usage: zelk3d-solve [DATAFILE]\n";
    return SolveFileError;
  }
  // Where the data file is found can fail too (an empty name, a current
  // folder removed meanwhile): that ends as a file error with its message
  // first, like any other, never as an abort the analysis run cannot read.
  std::string path;
  try {
    if (argc == 2) {
      if (*argv[1] == '\0') {
        std::cerr << "解析するデータファイルの名前が空です。\n";
        return SolveFileError;
      }
      path = std::filesystem::absolute(argv[1]).string();
    } else {
      path = SolverDataFileFromSettings(std::filesystem::current_path().string());
      if (path.empty()) {
        std::cerr << "zelkwin.ini に解析するデータファイルがありません。\n";
        return SolveFileError;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return SolveFileError;
  }
  SetSolveProgressHook([](const std::string& step) {
    std::fputs((step + "\n").c_str(), stdout);
    std::fflush(stdout);
  });
  std::vector<std::string> messages;
  const auto tell = [&messages] {
    for (const std::string& line : messages) std::cerr << line << "\n";
    std::cerr.flush();
  };
  // The files a run replaces are freed by a process of their own after this
  // one has ended, not while the analysis run waits for it.
  zelk::platform::ReplacedFilesHoldUntilExit();
  // Once the run's files are in place and its messages told, the process
  // ends at once: giving back a large run's memory block by block and table
  // by table would only make the analysis run wait for it.
  try {
    const int status = SolveDataFile(path, messages, [&tell](int status) {
      tell();
      std::fflush(nullptr);
      zelk::platform::ReplacedFilesLetGoApart();
      ::_exit(status);
    });
    tell();
    return status;
  } catch (const std::exception& e) {
    // A failure no step of the run foresaw still ends as a file error with
    // its message first, not as an abort the analysis run cannot read.
    messages.insert(messages.begin(), e.what());
    tell();
    return SolveFileError;
  }
}

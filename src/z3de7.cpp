// Z3DE7.EXE [DATAFILE CONDITIONFILE STIFFNESSFILE]
//
// The eigenvalue program of the eigenvalue mode: natural periods,
// participation factors and mode shapes of the saved data file for the mass
// points of the condition file (.dae), on the stiffness the analysis run
// recorded (STF). Writes the mode vectors (.EGV) and then the list (.PRE)
// beside the condition file. Without arguments the three files are the ones
// zelkwin.ini in the current folder names.
// Exit status: 0 written; 1 refused (the reasons are in the list); 2 a file
// could not be read or written. The first line on standard error is the
// message of a failed run.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/EigenAnalysis.h"
#include "engine/SolveRun.h"

int main(int argc, char** argv) {
  using namespace zelk::engine;
  std::string data, condition, stf;
  if (argc == 4) {
    data = std::filesystem::absolute(argv[1]).string();
    condition = std::filesystem::absolute(argv[2]).string();
    stf = std::filesystem::absolute(argv[3]).string();
  } else if (argc == 1) {
    if (!EigenFilesFromSettings(std::filesystem::current_path().string(), data, condition, stf)) {
      std::cerr << "zelkwin.ini に固有値解析のファイル名がありません。\n";
      return SolveFileError;
    }
  } else {
    std::cerr << "usage: Z3DE7.EXE [DATAFILE CONDITIONFILE STIFFNESSFILE]\n";
    return SolveFileError;
  }
  std::vector<std::string> messages;
  const int status = EigenRunFiles(data, condition, stf, messages);
  for (const std::string& line : messages) std::cerr << line << "\n";
  return status;
}

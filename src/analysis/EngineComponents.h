#pragma once
// The production outside components: the result converter of our engine,
// called in process, and the analysis program zelk3d-solve, started as a
// separate process in the program folder (it reads the model from the saved
// data file, never from this program's memory).
#include <string>

#include "analysis/ExternalComponents.h"

namespace zelk::analysis {

// File name of the analysis program in the program folder.
inline constexpr const char* SolverProgramName = "zelk3d-solve";

class EngineResultConverter final : public ResultConverterComponent {
 public:
  bool Convert(const std::string& dataFolder, const std::string& stem, const std::string& workFolder, int code,
               int count) override;
  bool ConvertFirst(const std::string& dataFolder, const std::string& stem, const std::string& workFolder, int code,
                    int count, int caseNo) override;
  bool CaseConvert(const std::string& dataFolder, const std::string& stem, const std::string& workFolder, int code,
                   int count, int caseNo) override;
  bool WorkFilesOf(const std::string& workFolder, const std::string& stem) override;
  void ResultsStale(const std::string& dataFolder, int code, int count) override;
};

// The eigen converter of our engine: mode-shape work files from the mode
// vectors file of the eigenvalue program, in the data folder.
class EngineEigenConverter final : public ResultConverterComponent {
 public:
  bool Convert(const std::string& dataFolder, const std::string& stem, const std::string& workFolder, int code,
               int count) override;
  bool WorkFilesOf(const std::string& workFolder, const std::string& stem) override;
  void ResultsStale(const std::string& dataFolder, int code, int count) override;
};

// Starts zelk3d-solve from the program folder with `settingsFolder` as its
// current folder (where zelkwin.ini names the data file) and waits for it to end;
// the lines it writes on its standard output are its progress.
class SolverProgram final : public AnalysisSolverComponent {
 public:
  using AnalysisSolverComponent::Run;
  Outcome Run(const std::string& settingsFolder, const Progress& progress) override;
};

}  // namespace zelk::analysis

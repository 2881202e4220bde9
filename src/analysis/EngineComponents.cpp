/*
 * Adapts the analysis side's converter and solver interfaces to the engine's work-file functions
 * and to a separately run solver program. The converters hold no state of their own here: a call
 * passes the folder, stem and case count on to the engine, and its result comes back as a bool.
 * Converting first requires the data and work folders to be the same, because the engine calls
 * take just the data folder. The solver run starts the program from the program folder, passes its
 * output lines to the caller as progress, and returns how it ended.
 */
#include "analysis/EngineComponents.h"

#include "engine/EigenWorkFiles.h"
#include "engine/ResultWorkFiles.h"
#include "engine/SolveRun.h"
#include "platform/Files.h"
#include "platform/Process.h"

namespace zelk::analysis {

namespace {

// The engine writes the work files beside the result file; the program
// always names one folder for both. Clears `error`, or sets it when not.
bool OneFolder(const std::string& dataFolder, const std::string& workFolder, std::string& error) {
  error.clear();
  // Compares the native forms, so two spellings that convert to the same native path count as one
  // folder.
  if (platform::NativePath(dataFolder) == platform::NativePath(workFolder)) return true;
  error = "result and work folders differ";
  return false;
}

}  // namespace

bool EngineResultConverter::Convert(const std::string& dataFolder, const std::string& stem,
                                    const std::string& workFolder, int, int count) {
  std::string error;
  if (!OneFolder(dataFolder, workFolder, error)) return false;
  return engine::ResultWorkFilesWrite(dataFolder, stem, count, error);
}

bool EngineResultConverter::ConvertFirst(const std::string& dataFolder, const std::string& stem,
                                         const std::string& workFolder, int, int count, int caseNo) {
  std::string error;
  if (!OneFolder(dataFolder, workFolder, error)) return false;
  // A case number outside 1 to count names no case to put first, so the plain write is used. With
  // count 5, cases 1 to 5 go to the call below, while 0 and 6 end here.
  if (caseNo < 1 || caseNo > count) return engine::ResultWorkFilesWrite(dataFolder, stem, count, error);
  return engine::ResultWorkFilesWriteFirst(dataFolder, stem, count, caseNo, error);
}

bool EngineResultConverter::CaseConvert(const std::string& dataFolder, const std::string& stem,
                                        const std::string& workFolder, int, int count, int caseNo) {
  std::string error;
  if (!OneFolder(dataFolder, workFolder, error)) return false;
  return engine::ResultWorkFilesOwedWrite(dataFolder, stem, count, caseNo, error);
}

bool EngineResultConverter::WorkFilesOf(const std::string& workFolder, const std::string& stem) {
  return engine::ResultWorkFilesOf(workFolder, stem);
}

void EngineResultConverter::ResultsStale(const std::string& dataFolder, int, int count) {
  engine::ResultWorkFilesDelete(dataFolder, count);
}

bool EngineEigenConverter::Convert(const std::string& dataFolder, const std::string& stem,
                                   const std::string& workFolder, int, int count) {
  // The mode vectors stand beside the condition file, in the data folder the
  // program names for both.
  if (platform::NativePath(dataFolder) != platform::NativePath(workFolder)) {
    return false;
  }
  std::string error;
  return engine::EigenWorkFilesWrite(dataFolder, stem, count, error);
}

bool EngineEigenConverter::WorkFilesOf(const std::string& workFolder, const std::string& stem) {
  return engine::EigenWorkFilesOf(workFolder, stem);
}

void EngineEigenConverter::ResultsStale(const std::string& dataFolder, int, int count) {
  engine::EigenWorkFilesDelete(dataFolder, count);
}

AnalysisSolverComponent::Outcome SolverProgram::Run(const std::string& settingsFolder, const Progress& progress) {
  const std::string program = platform::PathJoin(platform::ProgramFolder, SolverProgramName);
  // Checked before launching, so a missing program gives a not-started outcome with status -1 and
  // a message naming the full path.
  if (!platform::FileExists(program)) return {false, -1, program + " がありません。"};
  platform::ProgramRunRequest request{program, {}, settingsFolder};
  request.environment = {engine::SolverMemorySetting, engine::SolverThreadSetting};
  // Every run reads the program's output, so that it never lands on ours.
  request.progress = [&progress](const std::string& line) {
    // Empty lines are dropped, and an unset callback is allowed: the output is then read and
    // discarded.
    if (progress && !line.empty()) progress(line);
  };
  const platform::ProgramRunResult r = platform::ProgramRunAndWait(request);
  return {r.started, r.exitStatus, r.firstMessageLine, r.stopped, r.signal};
}

}  // namespace zelk::analysis

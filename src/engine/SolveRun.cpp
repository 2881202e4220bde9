#include "engine/SolveRun.h"

#include <exception>
#include <thread>

#include "engine/AnalysisModel.h"
#include "engine/MessageCapture.h"
#include "engine/PlotFile.h"
#include "engine/PrintFile.h"
#include "engine/SolveProgress.h"
#include "engine/StaticAnalysis.h"
#include "engine/StiffnessFile.h"
#include "platform/Files.h"

namespace zelk::engine {

namespace {

void ResultsRemove(const std::string& path) {
  platform::FileDelete(ResultFileName(path, "PLT"));
  platform::FileDelete(ResultFileName(path, "STF"));
}

}  // namespace

int SolveDataFile(const std::string& path, std::vector<std::string>& messages) {
  MessageCapture capture(messages);
  if (!platform::FileExists(path)) {
    messages.push_back("データファイル " + path + " が見つかりません。");
    return SolveFileError;
  }
  // The results describe the bytes read now; the file may be saved again
  // before they are written.
  platform::FileStamp read;
  if (!EngineDataFileRead(path, messages, read)) {
    ResultsRemove(path);
    return SolveFileError;
  }
  AnalysisModel am;
  std::vector<std::string> errors;
  StaticResults results;
  PrintRun print;
  print.dataFileName = platform::PathFileName(path);
  std::string error;
  if (!AnalysisModelBuild(am, errors) || !StaticAnalysisRun(am, results, errors)) {
    messages.insert(messages.end(), errors.begin(), errors.end());
    ResultsRemove(path);
    // The listing of a refused run: the input and the reasons.
    print.errors = errors;
    if (!PrintFileWrite(ResultFileName(path, "PRN"), print, error)) messages.push_back(error);
    return SolveRefused;
  }
  SolveProgress(ProgressWriting);
  const std::string plt = ResultFileName(path, "PLT");
  print.model = &am;
  print.results = &results;
  // The stiffness and result files are written beside the print file (on a
  // thread of their own): none of them reads another, and the largest
  // models' files run to hundreds of megabytes each.
  std::string resultError;
  bool resultsWritten = false;
  std::thread resultWriter([&] {
    try {
      resultsWritten =
          StiffnessFileWrite(ResultFileName(path, "STF"), am, results, platform::PathFileName(path), resultError) &&
          PlotFileWrite(plt, PlotHeaderMake(am, read), results.cases, resultError);
    } catch (const std::exception& e) {
      resultError = e.what();
    }
  });
  const bool printWritten = PrintFileWrite(ResultFileName(path, "PRN"), print, error);
  resultWriter.join();
  if (!printWritten) {
    messages.push_back(error);
    ResultsRemove(path);
    return SolveFileError;
  }
  if (!resultsWritten) {
    messages.push_back(resultError);
    platform::FileDelete(plt);
    return SolveFileError;
  }
  return SolveWritten;
}

}  // namespace zelk::engine

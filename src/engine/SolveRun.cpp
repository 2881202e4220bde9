#include "engine/SolveRun.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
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
  // The listing of a refused run: the input and the reasons.
  const auto refused = [&] {
    messages.insert(messages.end(), errors.begin(), errors.end());
    ResultsRemove(path);
    print.errors = errors;
    if (!PrintFileWrite(ResultFileName(path, "PRN"), print, error)) messages.push_back(error);
    return SolveRefused;
  };
  if (!AnalysisModelBuild(am, errors)) return refused();
  const std::string plt = ResultFileName(path, "PLT");
  // The result file takes each case as it is solved, on a thread of its
  // own: the largest models' cases run to megabytes each, and their writing
  // overlaps the solving of the next. The stiffness file follows the run
  // (it is small), and the result file takes its name last, only when every
  // case was solved: the print file's head sums up every case, so it is
  // written when they all are, beside the end of the result file.
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t done = 0;
  enum class Run { Solving, Solved, Refused } run = Run::Solving;
  std::string resultError;
  bool resultsWritten = false;
  std::thread resultWriter([&] {
    try {
      PlotFileStream file(plt, PlotHeaderMake(am, read), am.cases.size());
      for (std::size_t k = 0;; ++k) {
        {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return done > k || run != Run::Solving; });
          if (done <= k) {
            if (run == Run::Refused) return;  // the temporary is dropped
            break;
          }
        }
        file.Case(results.cases[k]);
      }
      if (StiffnessFileWrite(ResultFileName(path, "STF"), am, results, platform::PathFileName(path), resultError)) {
        file.Commit();
        resultsWritten = true;
      }
    } catch (const std::exception& e) {
      resultError = e.what();
    }
  });
  // However the run ends, the writer learns it and is joined.
  struct Ends {
    std::mutex& mutex;
    std::condition_variable& changed;
    Run& run;
    std::thread& writer;
    void As(Run how) {
      {
        const std::lock_guard lock(mutex);
        if (run == Run::Solving) run = how;
      }
      changed.notify_all();
    }
    ~Ends() {
      As(Run::Refused);
      if (writer.joinable()) writer.join();
    }
  } ends{mutex, changed, run, resultWriter};
  // The print file's cases are formatted as they are solved, too.
  std::optional<PrintCasesAhead> printCases;
  printCases.emplace(am, results);
  StaticAnalysisOptions options;
  options.caseDone = [&](std::size_t k) {
    {
      const std::lock_guard lock(mutex);
      done = k + 1;
    }
    changed.notify_all();
    printCases->Solved(k + 1);
  };
  if (!StaticAnalysisRun(am, results, errors, options)) {
    printCases.reset();
    ends.As(Run::Refused);
    resultWriter.join();
    return refused();
  }
  ends.As(Run::Solved);
  SolveProgress(ProgressWriting);
  print.model = &am;
  print.results = &results;
  const bool printWritten = PrintFileWrite(ResultFileName(path, "PRN"), print, error, &*printCases);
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

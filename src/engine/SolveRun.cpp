#include "engine/SolveRun.h"

#include <atomic>
#include <chrono>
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
#include "model/DataFilePath.h"
#include "model/DerivedValues.h"
#include "model/ModelNew.h"
#include "platform/FileAccess.h"
#include "platform/Files.h"

namespace zelk::engine {

namespace {

// Cases solved ahead of the writing at most.
constexpr std::size_t kCasesHeld = 6;

void ResultsRemove(const std::string& path) {
  platform::FileDelete(ResultFileName(path, "PLT"));
  platform::FileDelete(ResultFileName(path, "STF"));
}

}  // namespace

int SolveDataFile(const std::string& path, std::vector<std::string>& messages, const SolveEnded& ended) {
  MessageCapture capture(messages);
  // Told while the run's model, results and writers still stand: giving
  // back their memory is the last work of a large run, and a program that
  // ends with the run need not wait for it.
  const auto end = [&](int status) {
    if (ended) ended(status);
    return status;
  };
  if (!platform::FileExists(path)) {
    messages.push_back("データファイル " + path + " が見つかりません。");
    return end(SolveFileError);
  }
  // What the run writes holds the model (the print file echoes all of it):
  // it is no more readable than the data file.
  const platform::FileAccessCeiling ceiling(path);
  // The results describe the bytes read now; the file may be saved again
  // before they are written.
  platform::FileStamp read;
  PrintRun print;
  print.dataFileName = platform::PathFileName(path);
  std::string error;
  if (!EngineDataFileRead(path, messages, read)) {
    ResultsRemove(path);
    // The reader let go of the file's name: it stopped at data it refuses
    // (a negative stiffness, a letter for a digit), which refuses the model;
    // a file that could not be read at all, or not as 7.50, keeps it.
    const int status = model::DataFilePath.empty() ? SolveRefused : SolveFileError;
    // The print file of an earlier run must not stand beside data that
    // could not be read: it gets the reasons, and no part of a model read
    // half (the tables are emptied, so its echo of the input is empty).
    model::ModelEmptyForRead(path);
    print.errors = messages;
    if (!PrintFileWrite(ResultFileName(path, "PRN"), print, error)) messages.push_back(error);
    return end(status);
  }
  AnalysisModel am;
  std::vector<std::string> errors;
  StaticResults results;
  // The listing of a refused run: the input and the reasons.
  const auto refused = [&] {
    messages.insert(messages.end(), errors.begin(), errors.end());
    ResultsRemove(path);
    print.errors = errors;
    if (!PrintFileWrite(ResultFileName(path, "PRN"), print, error)) messages.push_back(error);
    return SolveRefused;
  };
  // Seismic loads made from weights or coefficients that have changed since,
  // or loads expanded from floors that have, are not the model's loads.
  if (const std::string stale = model::DerivedValuesRefusal(model::DerivedConsumer::Analysis); !stale.empty()) {
    errors.push_back(stale);
    return end(refused());
  }
  if (!AnalysisModelBuild(am, errors)) return end(refused());
  const std::string plt = ResultFileName(path, "PLT");
  // The result file takes each case as it is solved, on a thread of its
  // own: the largest models' cases run to megabytes each, and their writing
  // overlaps the solving of the next. The stiffness file follows the run
  // (it is small), and the result file takes its name last, only when every
  // case was solved. The print file's cases are formatted and written as
  // they are solved too, its head (which sums up every case) put in front
  // of them at the end. Once both files hold a case, its results are let
  // go: the next cases take their memory instead of fresh pages, and a run
  // of many cases holds a few at a time, not all of them (the head reads
  // only each case's counts, residuals and notes, which stay).
  std::vector<std::atomic<int>> filed(am.cases.size());
  std::mutex filedMutex;
  std::condition_variable filedChanged;
  std::size_t casesFiled = 0;
  bool resultWriterStopped = false;
  const auto caseFiled = [&](std::size_t k) {
    if (k >= filed.size() || filed[k].fetch_add(1) != 1) return;
    CaseResultsLetGo(results.cases[k]);
    {
      const std::lock_guard lock(filedMutex);
      ++casesFiled;
    }
    filedChanged.notify_all();
  };
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t done = 0;
  enum class Run { Solving, Solved, Refused } run = Run::Solving;
  std::string resultError;
  bool resultsWritten = false;
  std::thread resultWriter([&] {
    // However it ends, the solving no longer waits for it.
    struct Stopped {
      std::mutex& mutex;
      std::condition_variable& changed;
      bool& stopped;
      ~Stopped() {
        {
          const std::lock_guard lock(mutex);
          stopped = true;
        }
        changed.notify_all();
      }
    } stopped{filedMutex, filedChanged, resultWriterStopped};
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
        caseFiled(k);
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
  std::optional<PrintCasesAhead> printCases;
  try {
    printCases.emplace(am, results, ResultFileName(path, "PRN"), print, caseFiled);
  } catch (const std::exception& e) {
    // The print file cannot be made (a folder of its name, no room, no
    // right to write): no file of this run is written, and older results
    // must not stand as this run's.
    ends.As(Run::Refused);
    resultWriter.join();
    messages.push_back(e.what());
    ResultsRemove(path);
    return end(SolveFileError);
  }
  StaticAnalysisOptions options;
  options.caseDone = [&](std::size_t k) {
    {
      const std::lock_guard lock(mutex);
      done = k + 1;
    }
    changed.notify_all();
    printCases->Solved(k + 1);
    // The solving waits while more cases than a few are solved and not yet
    // in both files: the writing is the slower part of a large run, and each
    // case held costs memory (about 14 MB a case for the largest models).
    // Not when a writer gave up: the run then ends without files.
    std::unique_lock lock(filedMutex);
    while (k + 1 > casesFiled + kCasesHeld && !resultWriterStopped && !printCases->Failed())
      filedChanged.wait_for(lock, std::chrono::milliseconds(50));
  };
  if (!StaticAnalysisRun(am, results, errors, options)) {
    printCases.reset();
    ends.As(Run::Refused);
    resultWriter.join();
    return end(refused());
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
    return end(SolveFileError);
  }
  if (!resultsWritten) {
    messages.push_back(resultError);
    platform::FileDelete(plt);
    return end(SolveFileError);
  }
  return end(SolveWritten);
}

}  // namespace zelk::engine

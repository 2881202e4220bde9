#pragma once
// The outside result-converter components are reached through an interface so
// that the program can run against our own engine and tests against doubles.
#include <functional>
#include <memory>
#include <string>

namespace zelk::analysis {

// One outside result converter (the frame-result converter or the eigenvalue
// converter).
class ResultConverterComponent {
 public:
  virtual ~ResultConverterComponent() = default;
  // Turns the result file of the data file `stem` (its name without folder
  // and extension) in `dataFolder` into the result work files of `count`
  // cases (or modes) in `workFolder`. `code` is always 4. False when nothing
  // could be converted (no or no readable result file, a failed write).
  virtual bool Convert(const std::string& dataFolder, const std::string& stem, const std::string& workFolder,
                       int code, int count) = 0;
  // The conversion when results have just become current and case `caseNo`
  // is to be shown: that case at once, the others when CaseConvert asks for
  // them. A converter that cannot put cases off converts them all.
  virtual bool ConvertFirst(const std::string& dataFolder, const std::string& stem, const std::string& workFolder,
                            int code, int count, int caseNo) {
    (void)caseNo;
    return Convert(dataFolder, stem, workFolder, code, count);
  }
  // Case `caseNo` is about to be read: converts it when ConvertFirst put it
  // off. False when that conversion failed; true when nothing was owed.
  virtual bool CaseConvert(const std::string& dataFolder, const std::string& stem, const std::string& workFolder,
                           int code, int count, int caseNo) {
    (void)dataFolder, (void)stem, (void)workFolder, (void)code, (void)count, (void)caseNo;
    return true;
  }
  // The work files in `workFolder` are still those converted from the result
  // file of `stem` as it stands (another program's conversion in the same
  // folder replaces them). A converter that keeps no record says yes.
  virtual bool WorkFilesOf(const std::string& workFolder, const std::string& stem) {
    (void)workFolder, (void)stem;
    return true;
  }
  // Results no longer match the model: discard the result work files of
  // `dataFolder`. `code` is always 4; `count` is the number of analysis cases
  // (frame results) or of modes (eigenvalue results).
  virtual void ResultsStale(const std::string& dataFolder, int code, int count) = 0;
};

// A converter that does nothing: the program-wide default until the engine's
// converters are installed.
class NullResultConverter final : public ResultConverterComponent {
 public:
  bool Convert(const std::string&, const std::string&, const std::string&, int, int) override { return false; }
  void ResultsStale(const std::string&, int, int) override {}
};

// The installed converters. Never null: installing nullptr restores the
// do-nothing default. Each setter returns the previous instance.
ResultConverterComponent& ResultConverter();
ResultConverterComponent& EigenConverter();
std::shared_ptr<ResultConverterComponent> SetResultConverter(std::shared_ptr<ResultConverterComponent> c);
std::shared_ptr<ResultConverterComponent> SetEigenConverter(std::shared_ptr<ResultConverterComponent> c);

// The analysis program of the analysis run: analyses the data file that the
// solver settings file in `programFolder` names and writes the result files
// beside it; returns when the analysis has ended. Meanwhile `progress` (when
// set) is told each step the analysis begins, as a short text.
class AnalysisSolverComponent {
 public:
  struct Outcome {
    bool ran = false;         // the program was started and ended normally
    int exitStatus = -1;      // its exit status (0: results written)
    std::string firstLine;    // the first line of its messages, or why it did not start
    bool stopped = false;     // ended from here because the program is ending
    int signal = 0;           // the signal that ended it (0: it ended by itself)
  };
  using Progress = std::function<void(const std::string& step)>;
  virtual ~AnalysisSolverComponent() = default;
  virtual Outcome Run(const std::string& programFolder, const Progress& progress) = 0;
  Outcome Run(const std::string& programFolder) { return Run(programFolder, {}); }
};

// The installed solver. Never null: installing nullptr restores a solver that
// reports it could not start. Returns the previous instance.
AnalysisSolverComponent& AnalysisSolver();
std::shared_ptr<AnalysisSolverComponent> SetAnalysisSolver(std::shared_ptr<AnalysisSolverComponent> c);

// Number of modes the eigenvalue converter is told about; set by the
// eigenvalue conditions, 0 until then.
inline int EigenModeCount = 0;

// Tells both outside converters that results are stale: the result converter
// with the data folder, code 4 and the number of analysis cases, the eigenvalue
// converter with the data folder, code 4 and the number of modes. Nothing is
// called while there is no data folder.
void ExternalComponentsCall();

}  // namespace zelk::analysis

#pragma once
// The analysis print file (PRN): the run's listing that the engineer reads and
// that the result lists filter into the calculation report. The lists find
// their way through it by fixed conventions, which every section keeps:
// section headings are lines whose trimmed text is exactly a heading text;
// right after a heading come a fixed number of column-heading lines (in
// by-case result sections after the case line, in load sections after the
// definition line); the case line holds the case number in characters 12-15;
// an entry's first line holds its item number in characters 1-6; every item
// of the model's counts has exactly one entry, in table order; truss results
// stand two (by case) or four (by element) to a line in cells of fixed width;
// body lines of result sections are ASCII; every section ends with a line of
// 72 asterisks (a by-case result block first with its maximum or total part).
//
// Content: banner (date and time on line 16), control data with the result
// order, the input data, the loads of every definition with the engine's
// fixed-end terms, the analysis parameters (equations, factor size, notes,
// per case solves, convergence and equilibrium residuals), then the results
// in the result units the program shows (unit system 1 displacements in cm;
// systems 10 to 12 forces and moments times g). A refused model gets the
// input data and a section "*** 解析エラー" with one line per reason.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnalysisModel.h"
#include "engine/PrintRun.h"
#include "engine/StaticAnalysis.h"

namespace zelk::engine {

// The file's text (UTF-8, CR LF line ends).
std::string PrintFileText(const PrintRun& run);

// Writes the file (CP932, atomically) as it is built, a block of lines at a
// time, so that the text is never held whole; false with `error` when it
// cannot (the file is then as it was).
bool PrintFileWrite(const std::string& path, const PrintRun& run, std::string& error);

// The by-case result sections of a run that is still solving, formatted on
// worker threads as its cases are solved, a few cases ahead, so that the
// first ones are ready when the run ends (the file's head sums up every case
// and is written only then). Give it to PrintFileWrite with the same model
// and results; left unused, it stops its threads when destroyed.
class PrintCasesAhead {
 public:
  // `results` is the object the run fills: only cases announced by Solved
  // are read, and the run must not move them (see StaticAnalysisOptions).
  PrintCasesAhead(const AnalysisModel& model, const StaticResults& results);
  // The same, and each case goes on into the print file at `path` as soon
  // as it is formatted, while later ones are still solved, behind room for
  // the head: PrintFileWrite with the same path then puts the head in last,
  // so that no case's results or text wait in memory for the end. `written`
  // is called, on the writing thread, with each case whose text is in the
  // file (its results are not read here again). `run` names the data file
  // and date of the banner.
  PrintCasesAhead(const AnalysisModel& model, const StaticResults& results, const std::string& path,
                  const PrintRun& run, std::function<void(std::size_t)> written);
  ~PrintCasesAhead();
  PrintCasesAhead(const PrintCasesAhead&) = delete;
  PrintCasesAhead& operator=(const PrintCasesAhead&) = delete;
  // Cases [0, n) of the results are solved and will not change.
  void Solved(std::size_t n);
  // Whether formatting or writing failed: no more cases will be written.
  bool Failed() const;

  struct Work;
  std::unique_ptr<Work> work_;
};

// The same, the by-case sections taken from `ahead` (null: formatted now).
bool PrintFileWrite(const std::string& path, const PrintRun& run, std::string& error, PrintCasesAhead* ahead);

}  // namespace zelk::engine

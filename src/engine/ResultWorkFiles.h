#pragma once
// The result converter: turns the analysis result file (PLT) into the plain
// text work files the result pick-up reads case by case, and discards them
// again when the results go stale.
//
// Per case n (1-based position in the PLT's case order):
//   DISPn.WOK  one record per node: number, dx dy dz rx ry rz, Rx Ry Rz Mx My Mz;
//   STRSn.WOK  frame members (number, 12 end forces, 3 middle moments, count
//              of intermediate records), then trusses (number, N, -N, thirteen
//              zeros, 0), then walls (number, 12 end forces, 3 middles, 0);
//   STR2n.WOK  the intermediate records (member number, position, 15 values)
//              in member table order.
// Fixed files: CONTROL, SETTEN, BEAM, TRUSS, WALL (.WOK); nobody reads them.
// SOURCE.WOK names the result file the folder's work files were converted
// from (its name, size and time, and the data file its header records): the
// files have fixed names, so another data file's analysis in the same folder,
// by this program or another, replaces them, and a case is converted again
// when they are not the open model's.
// One record per line, values separated by ","; every number is the shortest
// decimal text that reads back to the same double, exponent "E". Values stay
// in the input units: the program converts when it reads.
#include <cstdint>
#include <functional>
#include <string>

namespace zelk::engine {

// Reads folder/stem.PLT and writes the work files of cases 1..caseCount into
// `folder`: a case the engine did not compute gets none (any older ones are
// removed), one the PLT does not hold is written as zeros. A missing, unreadable or wrong-version PLT writes
// nothing: false with `error`. A failed write removes the work files again
// and returns false with `error`.
bool ResultWorkFilesWrite(const std::string& folder, const std::string& stem, int32_t caseCount,
                          std::string& error);

// The same for case `caseNo` and the fixed files only, reading no more of the
// PLT than its tables and that case (the whole file is still checked for
// damage): the other cases' older work files are removed and their
// conversion is owed until ResultWorkFilesOwedWrite asks for it, so that the
// first case of a large result file is shown without waiting for the rest.
bool ResultWorkFilesWriteFirst(const std::string& folder, const std::string& stem, int32_t caseCount,
                               int32_t caseNo, std::string& error);

// Writes the work files of case `caseNo` when their conversion is owed (the
// folder, stem and case count as at ResultWorkFilesWriteFirst). Work files
// converted from another result file than folder/stem.PLT as it stands are
// converted afresh from this case on. True when
// nothing is owed or the case was written; false with `error` when its
// conversion failed (every case is then owed again).
bool ResultWorkFilesOwedWrite(const std::string& folder, const std::string& stem, int32_t caseCount,
                              int32_t caseNo, std::string& error);

// The folder's work files were converted from folder/stem.PLT as it stands.
bool ResultWorkFilesOf(const std::string& folder, const std::string& stem);
// What SOURCE.WOK holds for work files converted from folder/stem.PLT as it
// stands; empty when that file cannot be read.
inline constexpr const char* ResultWorkFilesSourceName = "SOURCE.WOK";
std::string ResultWorkFilesSource(const std::string& folder, const std::string& stem);

// The stale notice: deletes DISPn, STRSn, STR2n for n = 1..max(caseCount, 150)
// and the five fixed files in `folder`; no conversion is owed any longer. The notice comes with every model
// change, so a folder already cleaned is remembered and left alone until the
// next ResultWorkFilesWrite into it.
void ResultWorkFilesDelete(const std::string& folder, int32_t caseCount);

// The file deletion the notice uses (the platform's by default); tests count
// the calls through it.
inline std::function<bool(const std::string&)> WorkFileDeleteHook;

// The shortest decimal text of `value` that reads back to the same double,
// exponent "E"; both zeros give "0".
std::string WorkNumber(double value);

}  // namespace zelk::engine

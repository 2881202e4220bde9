#pragma once
// Result pick-up: the freshness of the analysis results, the result work
// files of the data folder (DISPn, STRSn, STR2n, EIGENm .WOK) read into the
// result tables, and the stress files STRAn.WOK the section design reads.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zelk::analysis {

// DataFolder / kind + number + ".WOK" (DISP1.WOK for case 1).
std::string ResultWorkFilePath(const std::string& kind, int32_t number);

// PlotFilePath from DataFilePath: up to its last "." followed by "PLT".
void PlotFilePathSet();
// Results are current: the model on screen is the data file as this program
// last read or saved it (no change since), the analysis result file records
// those bytes (size and digest) as the ones analysed, and the file on disk
// still holds them. The times of the files do not count: a copy of the
// folder, with or without its times, keeps its results, and other bytes -
// on disk or on screen - never take them.
bool ResultsCurrent();
// The analysis result file is not older than the data file but does not
// record the bytes the program read or saved (another data file of the same
// name with another extension, say, or this one with other content): its
// results are stale, and the message says why. An older one is simply stale.
bool ResultsOfAnotherFile();
std::string ResultsOfAnotherFileMessage();
// The data file on disk no longer holds the bytes this program last read or
// saved (another program changed it); false when it is gone.
bool DataFileChangedOnDisk();
// Why results of the model on screen are not shown, when there is more to
// say than "none": the data file changed on disk since it was read or saved,
// the result file records other bytes (and is not older), or the result file
// is current but it or a work file of the case could not be read whole at
// the last pick-up (the message names that file). Empty otherwise (no result
// file, or the model changed since it was read or saved): the caller's own
// message says that.
std::string ResultsNotShownMessage();
// The message of a result file or work file that could not be read whole
// (missing, cut or damaged), naming it: what the display says, and what stops
// a section design that would read it.
std::string ResultFileUnreadMessage(const std::string& fileName);
// What a reader of the results for the design says when there are none of
// the data the program holds and the display has nothing more to say.
inline constexpr const char* ResultsNotCurrentMessage =
    "解析結果がデータより古いか、ありません。解析を実行して下さい。";

// The data file's name without folder, up to its last "." (the stem of its
// result files).
std::string DataFileStem();

// An option list (the stiffness-ratio PRF or eigenvalue PRE beside the
// condition file) is current: made from that condition file and the current
// data file as they stand (its head names both and records their contents),
// whatever the files' times.
bool OptionListCurrent(const std::string& list, const std::string& condition);
// The same; a list not older than the condition file but made from other
// files is reported in a message.
bool OptionListUsable(const std::string& list, const std::string& condition);

// The pick-up after a run, a case choice or a file read, without the main
// window: DataFolder and PlotFilePath from DataFilePath; nothing when the
// results are not current or the model has no analysis case. When `convert`
// is set the result converter writes the work files first (a failed
// conversion clears the case tables and reads nothing). Case 0 becomes case
// 1, which is then read. True when the case was read whole (ResultTablesCase).
bool ResultFilesPickUp(bool convert);

// The case read into the result tables is one the analysis could not compute
// (the tables hold no results of it), with the reasons its print file gives.
// Nothing may show it as results.
inline bool CaseNotComputed = false;
inline std::vector<std::string> CaseNotComputedReasons;
// The case read is one whose iteration (tension-only members, uplift) did
// not settle: its tables hold the last solve's values, which every view of
// them must mark as such.
inline bool CaseNotConverged = false;

// Reads the work files of one analysis case into the result tables (a case
// the analysis could not compute has none: CaseNotComputed is then set): node
// displacements and reactions, member, truss and wall end forces, the
// intermediate points, sorted along each member and joined to its end forces.
// Nothing when the results are not current; otherwise the case's tables are
// emptied first, so nothing of another case stays. Only a case read whole
// becomes ResultTablesCase: when a work file is missing, cut or damaged (a
// record ended early, a node or member of the model without its record, one
// the model does not have, or one twice) the tables are left empty and hold
// no case, and ResultsNotShownMessage names the file (a pick-up that
// converts makes the work files afresh).
// Unit system 1: translations x 100; systems 10 to 12: reactions and all
// forces x GravityValue.
void ResultFilesRead(int32_t caseNo);

// The cases of the current results that the analysis could not compute, one
// line each with its reasons ("解析ケース 2: ..."), from the print file of
// the run; empty when there are none or the results are not current.
std::vector<std::string> UncomputedCasesOfResults();

// The same of the cases whose iteration did not settle, with the members and
// supports that kept changing.
std::vector<std::string> UnconvergedCasesOfResults();

// The places (1-based, the work files' n) of those cases; empty when the
// results are not current.
std::vector<int32_t> UnconvergedCasePositions();

// Node displacements of a case for the section design, in the design's
// per-case tables (row = node row, index = slot 0..2), double precision and
// without unit conversion. The displacement file is read whole, every node
// of the model from its own record, or nothing is taken: the message of the
// file that could not be read is returned (ResultFileUnreadMessage; when the
// results are not current, why). "" when every node was read.
using DesignNodeDispTable = std::vector<std::array<double, 3>>;
std::string CaseDispRead(int32_t slot, int32_t caseNo, DesignNodeDispTable& x, DesignNodeDispTable& y,
                         DesignNodeDispTable& z);

// Mode shape `mode` (EIGENm.WOK beside the condition file) into NodeModeShape
// when the eigenvalue result list of `eDataFilePath` (its ".PRE") is current;
// unit system 1 multiplies the components by 100. NodeModeShape is emptied
// first and takes the file only when it was read whole, every node from its
// own record; otherwise the message of the file that could not be read is
// returned (ResultFileUnreadMessage). "" otherwise.
std::string ModeShapeRead(int16_t mode, const std::string& eDataFilePath);

// Writes STRAn.WOK for every case n the analysis computed (the old STRA files
// of cases 1..100 are deleted first), then reloads the current case (case 0
// becomes 1) unless the result tables hold it already. Nothing when the
// results are not current. A force work file of a computed case that cannot
// be read whole (missing, cut, damaged) ends the procedure and its message
// is returned (ResultFileUnreadMessage); a write error ends it too, files
// written so far remaining. "" otherwise.
std::string StressFilesMake();

// The joints of the last StressFilesMake that no point of the results lies
// on, in some case: their lines hold zeros, not the forces there. Each as
// the member number and the side (1 the I-side joint, 2 the J-side one).
std::vector<std::pair<int32_t, int32_t>> StressFileJointsWithoutForces();

}  // namespace zelk::analysis

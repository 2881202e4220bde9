#pragma once
// What the two option programs (eigenvalues; storey stiffness ratios and
// eccentricities) share: their condition files read by fixed character
// columns, their input file names from the solver settings file, and the
// plain-text lists they leave for the engineer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnalysisModel.h"
#include "engine/SolverSettingsKeys.h"
#include "platform/FileStamp.h"

namespace zelk::engine {

// The lines of a CP932 text file, each as characters. False with `error`
// when it cannot be read or decoded.
bool ColumnLinesRead(const std::string& path, std::vector<std::u32string>& lines, std::string& error);

// Characters `first`..`last` (1-based, inclusive; `last` 0 = to the end of
// the line) of a line, trimmed, as UTF-8.
std::string ColumnText(const std::u32string& line, int first, int last);
// A condition value of line `lineNo` (1-based) of `file` (the file's kind, as
// the message names it): empty = 0; false with `error` naming the line and the
// field when the text is not one number or lies beyond the range of a Double,
// so that no clamped or invented value reaches the computation.
bool ColumnValue(const std::u32string& line, std::size_t lineNo, int first, int last, const char* file,
                 const char* field, double& value, std::string& error);
// Whether a condition value the computation needs is given: false with
// `error` naming the line and the field when its columns are blank (a
// blank is "not given", never 0: a mass point without its weight, a level
// without its height, a centre of gravity typed without its X).
bool ColumnGiven(const std::u32string& line, std::size_t lineNo, int first, int last, const char* file,
                 const char* field, std::string& error);
// The end of the refusal of a blank value (wording ours), after the line and
// field, or the row, column and heading, that name it.
inline constexpr const char* ConditionBlankMessage = " が空欄です。";
// A condition value that must lie within ±`limit`: as ColumnValue, and
// refused as well beyond it, naming the line, the field and the limit. The
// lists show every condition in a column of its own: a value no frame can
// have (a storey height of 1E308) would only show as hundreds of digits.
bool ColumnValueWithin(const std::u32string& line, std::size_t lineNo, int first, int last, const char* file,
                       const char* field, double limit, double& value, std::string& error);
// The largest coordinate, height or offset a condition may give, in any of
// the model's coordinate units.
inline constexpr double ConditionLengthLimit = 1.0E+7;
// A whole-number condition (rounded to the nearest): as ColumnValue, and
// refused as well when the rounded value lies outside `low`..`high`, checked
// before it becomes an integer.
bool ColumnWhole(const std::u32string& line, std::size_t lineNo, int first, int last, const char* file,
                 const char* field, int32_t low, int32_t high, int32_t& value, std::string& error);

// The data, condition and result files an option program's three keys name
// in the solver settings file in `folder`, each with its key's extension
// appended and resolved as the platform resolves names. False when the file
// or a key is missing.
bool SettingsFilesRead(const std::string& folder, const OptionSettingsKeys& keys, std::string& data,
                       std::string& condition, std::string& result);

// The head of a list: title, data and condition file names, date and time
// (`dateTime` empty: now), the stamps of the two files as they were read
// (when known) and a rule; for a failed run also the section "*** 解析エラー"
// with the reasons.
std::string ListHeadText(const std::string& title, const std::string& dataFileName,
                         const std::string& conditionFileName, const std::string& dateTime,
                         const std::optional<platform::FileStamp>& dataStamp = std::nullopt,
                         const std::optional<platform::FileStamp>& conditionStamp = std::nullopt);
std::string ListErrorsText(const std::vector<std::string>& errors);

// The list at `listPath` was made from the data file and the condition file
// named, as they stand (its head names both, letter case aside, the folder is
// not kept; and records their stamps, which are those of the files now).
// False for a missing list, one of other files or of these files before they
// were saved again, and a list without stamps.
bool OptionListOfFiles(const std::string& listPath, const std::string& dataPath, const std::string& conditionPath);

// The date and time a list shows: "yyyy/mm/dd hh:mm:ss" of now.
std::string ListDateTime();

// Writes a list (UTF-8 text with CR LF) atomically in CP932.
bool ListFileWrite(const std::string& path, const std::string& text, std::string& error);

// The main function of an option program: with three arguments (data file,
// condition file, result file) it runs on them; without, on the files that
// `settings` finds in zelkwin.ini of the current folder (`noSettings` on
// standard error when it finds none). Messages go to standard error, the
// first one being the message of a failed run; returns the exit status.
using OptionFilesFind = bool (*)(const std::string& folder, std::string& data, std::string& condition,
                                 std::string& result);
using OptionFilesRun = int (*)(const std::string& data, const std::string& condition, const std::string& result,
                               std::vector<std::string>& messages);
int OptionProgramMain(int argc, char** argv, const char* usage, OptionFilesFind settings, const char* noSettings,
                      OptionFilesRun run);

// Reads the data file and builds its analysis model; `stamp` is that of the
// bytes read. False with the reasons appended to `messages` and `status` the
// exit status.
bool OptionModelBuild(const std::string& dataPath, AnalysisModel& model, std::vector<std::string>& messages,
                      int& status, std::optional<platform::FileStamp>& stamp);

// The condition file's stamp when it still is `before` (taken before it was
// read); otherwise nothing, with the message that it changed while read.
std::optional<platform::FileStamp> ConditionStampAfterRead(const std::string& conditionPath,
                                                           const std::optional<platform::FileStamp>& before,
                                                           std::vector<std::string>& messages);

// A number in fixed form with `decimals` decimals, right-aligned in `width`
// characters with at least one blank before it (the column before may end in
// a digit); one too large for that keeps the column in exponent form, with
// fewer digits where the exponent is long. A value that rounds to zero is
// written without a sign.
std::string FixedInColumn(double v, int width, int decimals);
// A number in exponent form, "-1.2345E+01", right-aligned in `width`
// characters with at least one blank before it: four decimals, fewer where
// the exponent has three digits. A zero is written without a sign.
std::string ExponentInColumn(double v, int width);

// printf into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zelk::engine

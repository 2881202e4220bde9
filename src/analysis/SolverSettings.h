#pragma once
// The solver settings file zelkwin.ini in the program folder: the outside
// analysis and conversion components find the data file through its
// "Data File" keys. The program rewrites single key lines and leaves every
// other line as it is.
#include <string>
#include <utility>
#include <vector>

namespace zelk::analysis {

// Folder of DataFilePath without a trailing separator; set by DataFolderSet
// and by the result pick-up.
inline std::string DataFolder;

// Name of the solver settings file in ProgramFolder.
inline constexpr const char* SolverSettingsFileName = "zelkwin.ini";
inline constexpr const char* SolverSettingsMissingMessage =
    "zelkwin.iniファイルがありません。終了します。";

// Full path of the solver settings file.
std::string SolverSettingsFile();

// Rewrites the solver settings file through its copy with "BAK" appended: each
// line whose first characters are exactly one of the keys (tested in the given
// order, letter case counting, no leading blanks) becomes the key, "=" and the
// value trimmed of blanks; every other line is copied byte for byte. Every line
// is written back with CR LF. The copy is deleted afterwards. Returns the
// number of replaced lines, or -1 when the file could not be read or written
// (the file is then left as it was).
int SolverSettingsRewrite(const std::vector<std::pair<std::string, std::string>>& keyValues);

// Records the data file's path without its extension under 3DDataFileName.
// A missing settings file is reported with its message; instead of ending the
// program the file is then created holding its "Data File" section with that
// one key, so the open or the run goes on.
void IniDataFileNameWrite();

// DataFolder := DataFilePath up to its last separator, without it; empty when
// the path has no separator.
void DataFolderSet();

}  // namespace zelk::analysis

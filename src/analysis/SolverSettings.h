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
// The file was missing: it is made anew and the work goes on, so the message
// says that (and, when it could not be made, that the analysis may not run).
inline constexpr const char* SolverSettingsMissingMessage =
    "zelkwin.iniファイルがなかったため、プログラムのフォルダに新しく作成しました。このまま処理を続けます。";
inline constexpr const char* SolverSettingsNotCreatedMessage =
    "zelkwin.iniファイルがなく、新しく作成することもできませんでした。"
    "このまま処理を続けますが、解析は正しく実行できない場合があります。";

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
// A missing settings file is created holding its "Data File" section with
// that one key, so the open or the run goes on (the program does not end);
// a message then says it was created, or that it could not be.
void IniDataFileNameWrite();

// DataFolder := DataFilePath up to its last separator, without it; empty when
// the path has no separator.
void DataFolderSet();

}  // namespace zelk::analysis

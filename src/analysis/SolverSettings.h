#pragma once
// The solver settings file zelkwin.ini in the program folder: the outside
// analysis and conversion components and the option programs find their
// files through its "Data File" keys (engine/SolverSettingsKeys.h). The
// program rewrites single key lines and leaves every other line as it is.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/SolverSettingsKeys.h"

namespace zelk::analysis {

// Folder of DataFilePath without a trailing separator; set by DataFolderSet
// and by the result pick-up.
inline std::string DataFolder;

// Name of the solver settings file in ProgramFolder.
inline constexpr const char* SolverSettingsFileName = engine::SolverSettingsFileName;
// The file was missing at start-up (a new user, a fresh installation): it is
// made anew, and the user is told then, before any command, so that no open
// or analysis stops for it (and, when it could not be made, that the
// analysis may not run).
inline constexpr const char* SolverSettingsMissingMessage =
    "zelkwin.iniファイルがなかったため、プログラムのフォルダに新しく作成しました。";
inline constexpr const char* SolverSettingsNotCreatedMessage =
    "zelkwin.iniファイルがなく、新しく作成することもできませんでした。"
    "このまま処理を続けますが、解析は正しく実行できない場合があります。";

// The file could not be written before a run: the program would work on the
// files the file named before, so it is not started.
inline constexpr const char* SolverSettingsNotWrittenMessage =
    "zelkwin.ini に書き込めなかったため、解析を実行できません。";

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

// A key's value: the path it is taken from (DataFilePath, FDataFilePath or
// EDataFilePath) up to, not including, its last "." (the whole path for a key
// that holds it whole), trimmed.
std::string SolverSettingsValue(const engine::SolverSettingsKey& key);

// Writes `keys` with their values so that every program reading the file
// finds them: the key lines are rewritten in place (SolverSettingsRewrite),
// then each key a reader of section "Data File" would not find with its value
// (no such line, or one in another section) is set there; other lines stay.
// A missing file is made with every key of the list, each with its current
// value. False when the file could not be read or written.
bool SolverSettingsWrite(std::span<const engine::SolverSettingsKey> keys);

// What SolverSettingsEnsure found.
enum class SolverSettingsFound { Present, Created, NotCreated };
// A missing settings file is made holding every key with its current value.
SolverSettingsFound SolverSettingsEnsure();
// At start-up: the settings file made when there is none, and the user told
// that it was made (or that it could not be).
void SolverSettingsAtStartUp();

// Records the data file's path without its extension under 3DDataFileName,
// and whole under 3DDataFilePath (what the analysis program prefers).
// A settings file gone since start-up is made again holding every key,
// without a word, so the open or the run goes on; only one that cannot be
// made is reported. True when the file now names the data file; false when
// it could not be made or rewritten.
bool IniDataFileNameWrite();

// DataFolder := DataFilePath up to its last separator, without it; empty when
// the path has no separator.
void DataFolderSet();

}  // namespace zelk::analysis

#pragma once
// The condition files of the stiffness-ratio (daf) and eigenvalue (dae)
// modes: which files are named, and the fixed-column lines both files are
// made of. Each field is the trimmed text, left-aligned and padded with
// blanks to its width in characters; the last field of a line is not padded
// and runs to the line's end. The option programs read the same columns, so a
// field that does not fit is refused, never cut.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::analysis {

// Condition files of the stiffness-ratio (daf) and eigenvalue (dae) modes;
// empty when none is named. Set by the option file dialog, cleared by New.
inline std::string FDataFilePath;
inline std::string EDataFilePath;

// Working copies through which the condition dialogs edit those files: work
// files (platform::WorkFilesFolder), never in an installed program's folder.
inline constexpr const char* FWorkingCopyName = "daf.tmp";
inline constexpr const char* EWorkingCopyName = "dae.tmp";
// The working copy of that name.
std::string ConditionWorkingCopy(std::string_view name);

// Column widths of the two files, the last field's width being its longest
// input only (it is written unpadded).
inline const std::vector<int> EHeaderWidths = {5, 5, 5, 5};
inline const std::vector<int> EMassPointWidths = {5, 1, 1, 1, 1, 1, 1, 10, 12, 10, 10};
inline const std::vector<int> FHeaderWidths = {6, 8, 8, 3};
inline const std::vector<int> FLevelWidths = {9, 9, 9};
// The columns' names, as the condition dialogs title them and the table of
// how each goes under a move names them (model/FieldMotions.h).
inline const std::vector<const char*> EHeaderColumns = {"質点数", "振動ﾓﾃﾞﾙ", "角度", "計算次数"};
inline const std::vector<const char*> EMassPointColumns = {"節点番号", "δx", "δy", "δz", "θx", "θy",
                                                           "θz", "重量", "重量慣性ﾓｰﾒﾝﾄ", "Ｘ", "Ｙ"};
inline const std::vector<const char*> FHeaderColumns = {"階数", "Ｘ方向解析ｹｰｽ番号", "Ｙ方向解析ｹｰｽ番号", "重心"};
inline const std::vector<const char*> FLevelColumns = {"基準高さＺ", "Ｘ", "Ｙ"};

// The fields of one line cut at the widths' columns (characters), each
// trimmed; the last field takes the rest of the line. A short line gives
// empty fields for the columns it does not reach.
std::vector<std::string> FixedColumnsCut(std::string_view line, const std::vector<int>& widths);
// The line of the fields (trimmed), each padded to its width but the last.
// Returns -1, or the index of the first field whose trimmed text is longer
// than its width (nothing is built then).
int FixedColumnsJoin(const std::vector<std::string>& fields, const std::vector<int>& widths, std::string& line);

// 1 while the stiffness-ratio or eigenvalue condition data have changed since
// they were last saved.
inline int32_t OptionFModified = 0;
inline int32_t OptionEModified = 0;
// Mark the data changed: the first change also makes the mode's result list
// unavailable (it no longer matches the conditions).
void OptionFModifiedSet();
void OptionEModifiedSet();

// The main window's result-list items of the two modes (the eigenvalue one
// with its mode-shape menu); installed by the main window.
struct OptionListHookSet {
  std::function<void(bool on)> FListMenuEnable;
  std::function<void(bool on)> EListMenuEnable;
  // The first change of either mode's condition data: the backup timer runs,
  // so that they are backed up as a changed model is.
  std::function<void()> ConditionsChanged;
};
inline OptionListHookSet OptionListHooks;

}  // namespace zelk::analysis

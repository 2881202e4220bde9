#pragma once
// The program modes of the main window: the main program and the four option
// tools (load generation -L, storey stiffness ratio and eccentricity -F,
// eigenvalue analysis -E, section design -M) that turn the same window into a
// tool for one task on the current model. The Option menu switches between
// them; each mode shows its own menus, work label and tool buttons. The -F and
// -E modes edit a condition file of their own through a working copy in the
// program folder, with their own File and Analysis menus and save questions.
#include <cstdint>
#include <string_view>

#include "app/ShellState.h"
#include "view/draw/ViewRedraw.h"

namespace zelk::app {

class MainWindowControls;

inline constexpr std::string_view ModelModifiedOptionMessage =
    "ZELK/3Dデータが修正されています。\rオプションの選択はできません。";
inline constexpr std::string_view FSaveQuestion = "ZELK/3D-F用データが修正されています。上書き保存しますか。";
inline constexpr std::string_view ESaveQuestion = "ZELK/3D-E用データが修正されています。上書き保存しますか。";
inline constexpr std::string_view UnnamedOptionDataQuestion =
    "ファイル名が付いていません。このままこのデータを終了しますか。";
inline constexpr std::string_view SaveAsPleaseMessage = "名前を付けて保存して下さい";
// An option mode whose inputs are not there: the user learns why the mode did
// not change instead of a menu click that seems to do nothing.
inline constexpr std::string_view ResultsNotCurrentOptionMessage =
    "解析結果が入力ファイルより古いか、ありません。\r解析を実行してからオプションを選択して下さい。";
// A condition file that could not be written: the data stay marked modified
// and the working copy is kept.
inline constexpr std::string_view ConditionFileNotSavedMessage = "条件ファイルを保存できませんでした。";

// The Option menu's item of a mode, and the mode of an item.
int OptionItemOfMode(view::ProgramModeCode mode);
view::ProgramModeCode ModeOfOptionItem(int item);

// Option menu item chosen: the mode switch.
void mnuOptionItem_Click(int Index);

// Menus, tool buttons and labels of the current ProgramMode (-1 once while
// the main window loads).
void ProgramModeMenuSet();

// Prepares the option data of the mode just entered, or of a condition file
// just opened (-F, -E, -M only).
void myZELK_OptionFileOpen();

// Save questions of the -F and -E condition data; the answer is 0 (nothing
// asked), 6 Yes, 7 No or 2 Cancel (also a No to the question for data without
// a file name, and a Yes whose save failed).
void OptionFSaveAsk(int32_t& answer);
void OptionESaveAsk(int32_t& answer);

// The option File and Analysis menus (the -L Analysis menu: AnalysisMenu.h).
void mnuFile_FEMItem_Click(int Index);
void mnuFile_LItem_Click(int Index);
void mnuAna_FItem_Click(int Index);
void mnuAna_EItem_Click(int Index);
void mnuAna_MItem_Click(int Index);

// Condition data of -E or -F a run left unsaved in the backup, brought back
// (Backup.h: ConditionsBringBack): their model opened, their mode entered,
// the condition file named and the working copy given the backup's bytes,
// changed and not saved. False (told) when that cannot be done.
struct BackupOffer;
bool ConditionsBackupBringBack(const BackupOffer& offer);

// Wires the Option menu and the option File and Analysis menus.
void ProgramModeMenusWire(MainWindowControls& f);

}  // namespace zelk::app

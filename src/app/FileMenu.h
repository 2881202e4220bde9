#pragma once
// The File menu of the main program: new model, open, save, save as (and the
// dialogs it opens), with the two steps other commands share: the save
// question before anything replaces or ends the model (myFileSave), the
// discard of the old model's results once it is replaced
// (OldModelResultsDiscard) and the model reset before a model is created or
// read (myFileOpenInit). Every
// command first asks the view whether a pick blocks commands (myExitChk).
#include <cstdint>
#include <string>
#include <string_view>

namespace zelk::app {

// Answer carried from step to step: 0 nothing asked or done, 1 OK, 2 Cancel
// or refused (every command stops at 2), 6 Yes, 7 No.
inline int32_t AnswerCode = 0;

inline constexpr std::string_view UnnamedModelQuestion =
    "ファイル名が付いていません。このままこのデータを終了しますか。";
inline constexpr std::string_view ModifiedModelQuestion = "データが修正されています。上書き保存しますか。";
inline constexpr std::string_view NotFoundMessageTail = "が見つかりません。";
inline constexpr std::string_view SaveAsFirstMessage = "入力ファイルに名前を付けて保存を実行して下さい";
inline constexpr std::string_view OverwriteQuestion = "入力ファイルを上書き保存します";
inline constexpr std::string_view DatOnlyMessage =
    "DAT形式でのみ保存できます。拡張子をDATにしてやり直してください。";
// Shown after path & "BAK" when the copy made before a read fails.
inline constexpr std::string_view BakCopyFailedMessageTail =
    "（読み込む前の控え）を作成できませんでした。控えのないまま読み込みます。";

// A File-menu item chosen (index of mnuFileItem).
void mnuFileItem_Click(int Index);

// The save question: nans 0 nothing to save or saved, 6 leave an unnamed model
// unsaved, 7 not saved, 2 stop. It changes nothing else: the command that
// asked may still stop (a cancelled file box, a file that is no data file),
// and then the model, its results and the view are as they were.
void myFileSave(int32_t& nans);

// The model on screen is about to be replaced (New, an Open whose file passed
// its checks, the analysis run): its results go with it. The outside result
// components are told they are stale and the result work files deleted (only
// when a data file is named), and the view is back to the model with the
// model view's menus (ModelViewMenusSet), the mode-shape and check-ratio
// menus off.
void OldModelResultsDiscard();

// The model emptied and the commands that need a model enabled; nothing when
// nans is 2.
void myFileOpenInit(int32_t nans);

// The result work files of DataFolder: DISPn, STRSn, STR2n, STRAn (n = 1..100)
// then CONTROL, SETTEN, BEAM, TRUSS and WALL, each with ".WOK". Deleted only
// when DataFilePath names a file; missing files are no error.
void ResultWorkFilesDelete();

// path & "BAK", replacing an older copy. False when the copy could not be
// made, after a message when `report` is set.
bool DataFileBakCopy(const std::string& path, bool report = true);

// After a file has been read (File menu or recent-file menu): the view back
// to the whole model and redrawn, the labels set from DataFilePath, the file
// put at the top of the recent list (unless the read refused it and left the
// model without a file) and current results looked for.
void AfterFileRead();

// The data file at `path` read as the model, as the File menu's open reads
// it once the save question was answered: the model reset, the "BAK" copy
// (unless `copyBeside` is false: the backup is read with none), the read,
// then AfterFileRead.
void DataFileOpenAt(const std::string& path, bool copyBeside = true);

// The model and its design data are saved to the data file (`anotherFile`:
// not the one it was read from or last saved to): the held edits reach the
// files beside it, the seismic listings and the case rows follow, nothing is
// marked changed, and the backup's note no longer offers the model's work.
void ModelSavedMark(bool anotherFile = false);

// Result menus and diagram check boxes off (the main window's and the shared
// state's).
void ResultMenusDisable();

// A recent-file item clicked (1..10): after the save question the file is
// opened, its "BAK" copy made first; an entry whose file is gone is removed
// without a message.
void mnuRecentFile_Click(int Index);

}  // namespace zelk::app

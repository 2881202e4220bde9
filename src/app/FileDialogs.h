#pragma once
// The open/save file dialogs of the program: input data and member list files
// on the main window's CommonDialog1, option condition files on CommonDialog2.
// Both start in the folder used last and report a cancel through
// OperationCancelled (0 done, 1 cancelled).
#include <optional>
#include <string>

namespace zelk::app {

// Kinds of FileDialogShow.
enum : int { FileDialogOpenData = 1, FileDialogSaveData = 2, FileDialogOpenMemberList = 3 };

// Kind 1 open input data, 2 save input data (asks before overwriting), 3 open
// a member list file. On success the chosen path is MainControls().CommonDialog1's
// FileName and LastFileFolder its folder with the trailing separator.
void FileDialogShow(int kind);

// The node list file dialog "ファイル指定" (*.nod), started in the folder used
// last when it holds a file. The chosen path, LastFileFolder its folder; on a
// cancel nothing, with OperationCancelled 1.
std::optional<std::string> NodeFileInputCommon();

// Kind 1 open, 2 save (proposing the current condition file) the condition
// file of the current option mode; the chosen path goes to FDataFilePath
// (mode 1) or EDataFilePath (mode 2).
void FemFileDialogShow(int kind);

// The folder a file dialog starts in when no usable folder is remembered (a
// first start, a remembered folder gone): the folder the program works in
// (the process's current folder: where it was started, or the model's once
// one is read), unless that is the program's own folder, which holds no
// models, or the root; then the user's home folder; the program's folder
// only where there is no home. Without a trailing separator.
std::string DialogStartFolder();

// Makes the folder of the current data file the process's current folder, so
// that a relative name typed later lands beside the model. Run when a model
// has been read or saved under a new name; a failed save leaves the folder.
void ModelFolderMakeCurrent();

}  // namespace zelk::app

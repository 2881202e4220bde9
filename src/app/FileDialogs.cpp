#include "app/FileDialogs.h"

#include <filesystem>
#include <system_error>

#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/ShellState.h"
#include "model/DataFilePath.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/vb/Vb.h"

namespace zelk::app {

namespace {

// The program's folder without its trailing separator.
std::string ProgramFolderPlain() {
  std::string folder = platform::ProgramFolder;
  if (folder.size() > 1 && platform::IsPathSeparator(folder.back())) folder.pop_back();
  return folder;
}

// The program's folder holds the program, its settings and work files, never
// a model: a remembered folder that is the program's own is not offered.
bool IsProgramFolder(const std::string& folder) {
  auto plain = [](std::string f) {
    f = platform::NativePath(f);
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    return f;
  };
  return plain(folder) == plain(platform::ProgramFolder);
}

// True when the text, read as a search pattern for plain files, finds one:
// a folder named with its trailing separator that holds an ordinary file.
bool FindsPlainFile(const std::string& pattern) {
  if (pattern.empty() || !platform::IsPathSeparator(pattern.back())) return false;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(platform::NativePath(pattern), ec)) {
    std::string name = entry.path().filename().string();
    if (!name.empty() && name[0] != '.' && entry.is_regular_file(ec)) return true;
  }
  return false;
}

// Shows the dialog; true when a file was chosen.
bool Show(forms::CommonDialog& dialog, bool save) {
  try {
    if (save)
      dialog.ShowSave();
    else
      dialog.ShowOpen();
  } catch (const platform::PlatformError& e) {
    if (e.Number() != forms::cdlCancel) throw;
    model::OperationCancelled = 1;
    return false;
  }
  return true;
}

}  // namespace

std::string DialogStartFolder() {
  const std::string working = platform::WorkingFolder();
  if (!working.empty() && working != "/" && platform::FolderExists(working) && !IsProgramFolder(working))
    return working;
  std::string home = platform::HomeFolder();
  return home.empty() ? ProgramFolderPlain() : home;
}

void FileDialogShow(int kind) {
  model::OperationCancelled = 0;
  forms::CommonDialog& dialog = MainControls().CommonDialog1;
  // The dialog starts in the remembered folder. The process's current folder
  // is not touched: it stays the current model's (ModelFolderMakeCurrent).
  if (vb::Trim(LastFileFolder).empty() || vb::Len(LastFileFolder) < 2 || !platform::FolderExists(LastFileFolder) ||
      IsProgramFolder(LastFileFolder))
    LastFileFolder = DialogStartFolder();
  dialog.InitDir = LastFileFolder;
  dialog.CancelError = true;
  switch (kind) {
    case FileDialogSaveData: dialog.Filter = "入力データ ファイル (*.dat)|*.dat|"; break;
    case FileDialogOpenMemberList: dialog.Filter = "入力データ ファイル (*.mem)|*.mem| "; break;
    default: dialog.Filter = "入力データ ファイル (*.dat)|*.dat| "; break;
  }
  dialog.FilterIndex = 1;
  dialog.FileName = "";
  dialog.Flags = kind == FileDialogSaveData ? forms::cdlOFNOverwritePrompt : 0;
  // The data dialogs keep the platform's title even after a member-list
  // dialog titled the shared control.
  dialog.DialogTitle = kind == FileDialogOpenMemberList ? "ファイル指定" : "";
  if (!Show(dialog, kind == FileDialogSaveData)) return;
  platform::DoEvents();
  size_t separator = dialog.FileName.find_last_of("/\\");
  LastFileFolder = separator == std::string::npos ? "" : dialog.FileName.substr(0, separator + 1);
}

std::optional<std::string> NodeFileInputCommon() {
  model::OperationCancelled = 0;
  platform::FileDialogRequest request;
  // Started in the remembered folder when it holds a file; otherwise in the
  // current folder, the current model's.
  if (vb::Len(LastFileFolder) > 1 && FindsPlainFile(LastFileFolder) && !IsProgramFolder(LastFileFolder))
    request.initDir = LastFileFolder;
  else
    LastFileFolder = DialogStartFolder();
  request.title = "ファイル指定";
  request.filter = "nodデータ ファイル (*.nod)|*.nod| ";
  request.filterIndex = 1;
  std::optional<std::string> chosen = platform::FileDialog(request);
  if (!chosen) {
    model::OperationCancelled = 1;
    return std::nullopt;
  }
  const size_t separator = chosen->find_last_of("/\\");
  LastFileFolder = separator == std::string::npos ? "" : chosen->substr(0, separator + 1);
  return chosen;
}

void FemFileDialogShow(int kind) {
  model::OperationCancelled = 0;
  forms::CommonDialog& dialog = MainControls().CommonDialog2;
  // As the node list dialog: the remembered folder when it holds a file, else
  // the current model's folder.
  dialog.InitDir.clear();
  if (!vb::Trim(LastFileFolder).empty() && FindsPlainFile(LastFileFolder) && !IsProgramFolder(LastFileFolder))
    dialog.InitDir = LastFileFolder;
  else
    LastFileFolder = DialogStartFolder();
  dialog.CancelError = true;
  dialog.FileName = "";
  switch (ProgramMode) {
    case ModeF: dialog.Filter = "入力データ ファイル (*.daf)|*.daf| "; break;
    case ModeE: dialog.Filter = "入力データ ファイル (*.dae)|*.dae| "; break;
    default: dialog.Filter = ""; break;
  }
  if (kind == 2) {
    if (ProgramMode == ModeF) dialog.FileName = FDataFilePath;
    if (ProgramMode == ModeE) dialog.FileName = EDataFilePath;
  }
  dialog.FilterIndex = 1;
  dialog.Flags = kind == 2 ? forms::cdlOFNOverwritePrompt : 0;
  // The save dialog adds the extension itself, so that its overwrite question
  // is about the file that will be written.
  const char* extension = ProgramMode == ModeF ? ".daf" : ProgramMode == ModeE ? ".dae" : "";
  dialog.DefaultExt = kind == 2 && *extension ? extension + 1 : "";
  if (!Show(dialog, kind == 2)) return;
  platform::DoEvents();
  std::string chosen = dialog.FileName;
  // A condition file saved under a name without an extension gets the mode's
  // one: the option program, the working copy's save and the result list all
  // name their files from the part before the extension.
  const std::size_t separator = chosen.find_last_of("/\\");
  const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  if (kind == 2 && *extension && nameStart < chosen.size() && chosen.find('.', nameStart) == std::string::npos)
    chosen += extension;
  if (ProgramMode == ModeF) FDataFilePath = chosen;
  if (ProgramMode == ModeE) EDataFilePath = chosen;
}

void ModelFolderMakeCurrent() {
  const std::string folder = platform::PathFolder(model::DataFilePath);
  if (folder.empty() || !platform::FolderExists(folder)) return;
  std::error_code ec;
  std::filesystem::current_path(platform::NativePath(folder), ec);
}

}  // namespace zelk::app

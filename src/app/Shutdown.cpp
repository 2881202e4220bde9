#include "app/Shutdown.h"

#include "app/Backup.h"
#include "app/FileMenu.h"
#include "app/Form1.h"
#include "app/ProgramModes.h"
#include "app/SettingsFile.h"
#include "model/DataFileWriter.h"
#include "analysis/OptionConditions.h"
#include "app/ShellState.h"
#include "platform/Files.h"
#include "platform/Busy.h"
#include "platform/EndAsk.h"
#include "platform/Hooks.h"
#include "platform/Process.h"
#include "platform/SettingsFolder.h"

namespace zelk::app {

namespace {

bool OptionFModified() { return analysis::OptionFModified != 0; }
bool OptionEModified() { return analysis::OptionEModified != 0; }

// What every end leaves behind it, once its questions are answered or its
// backup is written: no output-selection or result work files, and the
// settings file written.
void EndTidy() {
  OutputSelectionFilesDelete();
  ResultWorkFilesDelete();
  ZELK3DIOini_Save();
}

}  // namespace

bool ShutdownQuestionsAsk() {
  if (OptionFModified()) {
    OptionFSaveAsk(AnswerCode);
    if (AnswerCode == model::AnswerStop) return false;
  }
  if (OptionEModified()) {
    OptionESaveAsk(AnswerCode);
    if (AnswerCode == model::AnswerStop) return false;
  }
  myFileSave(AnswerCode);
  if (AnswerCode == model::AnswerStop) return false;
  // The model ends: its results with it.
  OldModelResultsDiscard();
  return true;
}

void OutputSelectionFilesDelete() {
  for (const char* name : OutputSelectionFiles) {
    const std::string path = platform::WorkFilePath(name);
    // One that cannot be deleted is passed over like the other deletions.
    if (platform::FileExists(path)) platform::FileDelete(path);
  }
}

void EndAskedFromOutside() {
  platform::ProgramRunStop();
  if (!platform::Busy()) {
    EndRequestedFromOutside();
    return;
  }
  platform::EndAsk();
  platform::WhenIdle([] { EndRequestedFromOutside(); });
}

int32_t EndRequestedFromOutside() {
  const int32_t backup = UnsavedWorkBackupWrite();
  EndTidy();
  ProgramExitStatus = backup == 0 ? EndedStatus : BackupFailedStatus;
  platform::End();
  return backup;
}

int DisplayLost() {
  platform::ProgramRunStop();
  if (platform::ModelBetweenStates()) return DisplayLostStatus;
  const int32_t backup = UnsavedWorkBackupWrite();
  EndTidy();
  return backup == 0 ? DisplayLostStatus : BackupFailedStatus;
}

int FatalErrorEnd() {
  platform::ProgramRunStop();
  if (platform::ModelBetweenStates()) return FatalErrorStatus;
  return UnsavedWorkBackupWrite() == 0 ? FatalErrorStatus : BackupFailedStatus;
}

void Form1Window::mnuFileEnd_Click(int) {
  if (!ShutdownQuestionsAsk()) return;
  // The user chose the end and answered for the work: nothing to offer.
  BackupAnswered();
  ZELK3DIOini_Save();
  platform::End();
}

void Form1Window::Form_QueryUnload(int& cancel, int) {
  if (!ShutdownQuestionsAsk()) {
    cancel = 2;
    return;
  }
  BackupAnswered();
  EndTidy();
  platform::End();
}

}  // namespace zelk::app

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
#include "platform/Hooks.h"
#include "platform/Process.h"

namespace zelk::app {

namespace {

bool OptionFModified() { return analysis::OptionFModified != 0; }
bool OptionEModified() { return analysis::OptionEModified != 0; }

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
    const std::string path = platform::PathJoin(platform::ProgramFolder, name);
    // One that cannot be deleted is passed over like the other deletions.
    if (platform::FileExists(path)) platform::FileDelete(path);
  }
}

void EndAskedFromOutside() {
  platform::ProgramRunStop();
  platform::WhenIdle([] { EndRequestedFromOutside(); });
}

int32_t DisplayLost() {
  platform::ProgramRunStop();
  return platform::Busy() ? 0 : ChangedModelBackupWrite();
}

void Form1Window::mnuFileEnd_Click(int) {
  if (!ShutdownQuestionsAsk()) return;
  ZELK3DIOini_Save();
  platform::End();
}

void Form1Window::Form_QueryUnload(int& cancel, int) {
  if (!ShutdownQuestionsAsk()) {
    cancel = 2;
    return;
  }
  OutputSelectionFilesDelete();
  ResultWorkFilesDelete();
  ZELK3DIOini_Save();
  platform::End();
}

}  // namespace zelk::app

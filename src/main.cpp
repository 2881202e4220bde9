// ZELK/3D: the executable. Composes the program and runs it (the Qt host and
// the splash window, whose timer loads and shows the main window).
#include "app/Backup.h"
#include "app/CompositionRoot.h"
#include "app/Form1.h"
#include "app/SecondStart.h"
#include "platform/Files.h"
#include "qt/Program.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

// A second instance ends before anything of the program is made: the lock is
// taken by the first code of the executable to run, ahead of the model's
// tables and every other static object (their constructors and destructors
// cost a refused start more than the rest of it), and the process ends
// without running any. The main window's loading checks the same lock again.
__attribute__((constructor(101))) static void EndWhenAnotherInstanceRuns() {
  // The lock lives beside the backup it keeps to one instance: an installed
  // program's in the user's state folder.
  const std::string folder = zelk::app::BackupFolderFor(zelk::platform::ExecutableFolder());
  if (zelk::app::SingleInstanceLockIn(folder)) {
    // A second start's call may come before the program listens for it: it
    // must not end this one meanwhile (the signal's default).
    std::signal(SIGUSR1, SIG_IGN);
    return;
  }
  // The running one brings its window to the front; this one says so.
  if (zelk::app::AnotherStartCall(folder)) std::fputs(zelk::app::AlreadyRunningMessage, stderr);
  std::_Exit(0);
}

int main(int argc, char** argv) {
  zelk::app::CompositionRootInstall();
  return zelk::qt::ProgramRun(argc, argv);
}

// ZELK/3D: the executable. Starts the Qt host and the splash window, whose
// timer loads and shows the main window.
#include <QApplication>

#include "app/Backup.h"
#include "app/CompositionRoot.h"
#include "app/Form1.h"
#include "app/FrmOpening.h"
#include "app/Shutdown.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "model/DataFilePath.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/DisplayLoss.h"
#include "platform/qt/QtPrinters.h"
#include "platform/qt/TerminationSignals.h"
#include "platform/qt/Translations.h"

#include <cstdlib>

// A second instance ends before anything of the program is made: the lock is
// taken by the first code of the executable to run, ahead of the model's
// tables and every other static object (their constructors and destructors
// cost a refused start more than the rest of it), and the process ends
// without running any. The main window's loading checks the same lock again.
__attribute__((constructor(101))) static void EndWhenAnotherInstanceRuns() {
  if (!zelk::app::SingleInstanceLockIn(zelk::platform::ExecutableFolder())) std::_Exit(0);
}

int main(int argc, char** argv) {
  zelk::app::CompositionRootInstall();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZELK3D"));
  zelk::qt::InstallJapaneseTranslations();
  int result = 0;
  {
    zelk::qt::QtHost host;
    // The PDF printer names its documents after the data file.
    zelk::qt::QtPrinters printers([] {
      std::string stem = zelk::model::DataFilePath;
      const auto slash = stem.find_last_of('/');
      const auto dot = stem.find_last_of('.');
      if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.resize(dot);
      return stem;
    });
    printers.PdfWrittenTellSet(true);
    bool ended = false;
    auto previousEnd = zelk::platform::SetEndHook([&] {
      ended = true;
      QCoreApplication::exit(0);
    });
    // A logout, a shutdown or a kill ends the program only after a changed
    // model has been written to the backup file; a running analysis is ended
    // at once.
    zelk::qt::TerminationSignals terminations([] { zelk::app::EndAskedFromOutside(); });
    // The display going away (a remote desktop closed, an X server ended)
    // writes the backup of a changed model as a termination signal does,
    // and ends the program without the teardown the gone display crashes.
    zelk::qt::DisplayLossWatch displayLoss([] { zelk::app::DisplayLost(); });
    zelk::app::frmOpening().Show();
    if (!ended) result = QApplication::exec();
    zelk::platform::SetEndHook(previousEnd);
  }
  return result;
}

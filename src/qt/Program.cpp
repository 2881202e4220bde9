#include "qt/Program.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/Form1.h"
#include "app/FrmOpening.h"
#include "app/Shutdown.h"
#include "model/DataFilePath.h"
#include "platform/Hooks.h"
#include "qt/DisplayLoss.h"
#include "qt/QtHost.h"
#include "qt/QtPrinters.h"
#include "qt/TerminationSignals.h"
#include "qt/Translations.h"

namespace zelk::qt {

namespace {

QtHost* runningHost = nullptr;
bool fatalErrorEnding = false;

// An exception nothing caught, or another fatal error of the language's
// run-time: the state of the windows is unknown, so the display is let go
// and the changed model, when whole, is written to the backup; then the
// process ends at once. A second fatal error inside that ends it there.
[[noreturn]] void FatalErrorEnd() {
  if (fatalErrorEnding) std::_Exit(app::FatalErrorStatus);
  fatalErrorEnding = true;
  std::fputs("zelk3d: a fatal error ended the program\n", stderr);
  if (runningHost != nullptr) runningHost->DisplayGone();
  const int status = app::FatalErrorEnd();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

int ProgramRun(int argc, char** argv, const std::function<void(QtHost&)>& started) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZELK3D"));
  InstallJapaneseTranslations();
  int result = 0;
  {
    QtHost host;
    runningHost = &host;
    const std::terminate_handler previousTerminate = std::set_terminate(FatalErrorEnd);
    // The PDF printer names its documents after the data file.
    QtPrinters printers([] {
      std::string stem = model::DataFilePath;
      const auto slash = stem.find_last_of('/');
      const auto dot = stem.find_last_of('.');
      if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.resize(dot);
      return stem;
    });
    printers.PdfWrittenTellSet(true);
    bool ended = false;
    auto previousEnd = platform::SetEndHook([&] {
      ended = true;
      QCoreApplication::exit(0);
    });
    // A logout, a shutdown or a kill ends the program only after a changed
    // model has been written to the backup file; a running analysis is ended
    // at once.
    // A second start from the same folder brings this one's window, and the
    // dialog open over it, to the front.
    TerminationSignals terminations([] { app::EndAskedFromOutside(); },
                                    [&host] {
                                      if (!app::Form1Loaded()) return;
                                      for (QWidget* w : {host.WindowOf(app::Form1()), QApplication::activeModalWidget()}) {
                                        if (w == nullptr || !w->isVisible()) continue;
                                        if (w->isMinimized()) w->showNormal();
                                        w->raise();
                                        w->activateWindow();
                                      }
                                    });
    // The display going away (a remote desktop closed, an X server ended)
    // writes the backup of a changed model as a termination signal does,
    // with every hook to the display let go first, and ends the program
    // without the teardown the gone display crashes.
    DisplayLossWatch displayLoss([&host] {
      host.DisplayGone();
      return app::DisplayLost();
    });
    if (started) started(host);
    app::frmOpening().Show();
    if (!ended) result = QApplication::exec();
    platform::SetEndHook(previousEnd);
    std::set_terminate(previousTerminate);
    runningHost = nullptr;
  }
  return result != 0 ? result : app::ProgramExitStatus;
}

}  // namespace zelk::qt

#pragma once
// What the tests of the program's real windows share: one QApplication for
// the test binary, and running the event loop until something has happened.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include "platform/qt/Translations.h"

namespace zelk::testing {

inline void EnsureQApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_qt";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  // Qt's own texts in Japanese, as the program shows them.
  qt::InstallJapaneseTranslations();
}

// Runs the event loop until the condition holds or the time is up.
template <class F>
bool RunUntil(F condition, int milliseconds = 8000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

}  // namespace zelk::testing

#pragma once
// What the tests of the program's real windows share: one QApplication for
// the test binary, running the event loop until something has happened, and
// acting inside a modal dialog once it is up.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "qt/Translations.h"
#include "support/HangGuard.h"

namespace zelk::testing {

inline constexpr int kHangGuardMs = static_cast<int>(testsupport::kHangGuard.count());

inline void EnsureQApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_qt";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  // Qt's own texts in Japanese, as the program shows them.
  qt::InstallJapaneseTranslations();
}

// Runs the event loop until the condition holds (true) or the hang guard
// runs out (false).
template <class F>
bool RunUntil(F condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > kHangGuardMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// Delivers every event waiting (shows, layouts, window-system events, paints,
// a child's end) and whatever those post in turn, until a pass finds nothing
// left: what follows sees the windows at rest however slowly the machine ran.
// The program's timers keep their own intervals and are not waited for: a
// test that needs a tick waits for what the tick does.
inline void Settle() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  for (int quiet = 0, pass = 0; quiet < 2 && pass < 100000; ++pass) {
    QCoreApplication::sendPostedEvents();
    quiet = dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : quiet + 1;
  }
}

// Runs `act` once from the event loop as soon as `ready` holds: a modal
// dialog's user, who acts when the dialog is up, however long showing it
// takes. At the hang guard the test fails and the modal window is closed so
// the test ends.
template <class Ready, class Act>
void WhenReady(Ready ready, Act act) {
  auto* poll = new QTimer(QCoreApplication::instance());
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, ready = std::move(ready), act = std::move(act)]() mutable {
    if (ready()) {
      poll->stop();
      poll->deleteLater();
      act();
    } else if (clock->elapsed() > kHangGuardMs) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "what the test waited for never came";
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    }
  });
  poll->start();
}

// The modal window on top when it is a `T` (a message box, a colour dialog).
template <class T>
T* ModalOf() {
  return qobject_cast<T*>(QApplication::activeModalWidget());
}

}  // namespace zelk::testing

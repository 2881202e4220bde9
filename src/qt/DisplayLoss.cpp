#include "qt/DisplayLoss.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace zelk::qt {

namespace {

struct Watch {
  std::function<int()> lost;
  QtMessageHandler previous = nullptr;
  bool called = false;
};
Watch* watch = nullptr;

// The windowing layer tells of a broken connection with a message, then
// leaves the process at once (from inside the event loop, with every window
// and object still standing). The message is passed on as before; in the
// program's own thread, `lost` then runs and the process ends there.
void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  Watch* w = watch;
  if (w != nullptr && w->previous != nullptr) w->previous(type, context, message);
  if (w == nullptr || !DisplayLossMessage(message.toStdString())) return;
  const QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() != app->thread()) return;
  // Told again while `lost` runs (something still asked the gone display):
  // returning would let the windowing layer leave through exit() and its
  // teardown. The backup is written to a file of its own before it replaces
  // the old one, so ending here leaves the old backup whole.
  if (w->called) {
    std::fflush(nullptr);
    std::_Exit(DisplayLostExitStatus);
  }
  w->called = true;
  const int status = w->lost ? w->lost() : DisplayLostExitStatus;
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

bool DisplayLossMessage(std::string_view message) {
  for (const std::string_view start :
       {std::string_view("The X11 connection broke"), std::string_view("The Wayland connection broke"),
        std::string_view("The Wayland connection experienced a fatal error")})
    if (message.substr(0, start.size()) == start) return true;
  return false;
}

DisplayLossWatch::DisplayLossWatch(std::function<int()> lost) {
  auto* w = new Watch{std::move(lost), nullptr, false};
  w->previous = qInstallMessageHandler(Handler);
  watch = w;
}

DisplayLossWatch::~DisplayLossWatch() {
  Watch* w = std::exchange(watch, nullptr);
  if (w == nullptr) return;
  qInstallMessageHandler(w->previous);
  delete w;
}

}  // namespace zelk::qt

#include "platform/qt/DisplayLoss.h"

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
  std::function<void()> lost;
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
  if (w == nullptr || w->called || !DisplayLossMessage(message.toStdString())) return;
  const QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() != app->thread()) return;
  w->called = true;
  if (w->lost) w->lost();
  std::fflush(nullptr);
  std::_Exit(DisplayLostExitStatus);
}

}  // namespace

bool DisplayLossMessage(std::string_view message) {
  for (const std::string_view start :
       {std::string_view("The X11 connection broke"), std::string_view("The Wayland connection broke"),
        std::string_view("The Wayland connection experienced a fatal error")})
    if (message.substr(0, start.size()) == start) return true;
  return false;
}

DisplayLossWatch::DisplayLossWatch(std::function<void()> lost) {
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

/*
 * Signals reach ordinary code through a non-blocking pipe: the handler writes the signal number as
 * one byte, and a QSocketNotifier on the read end drains the bytes in the event loop and runs the
 * callbacks. The write end sits in a file-wide variable, because a signal handler takes no context
 * of its own. The constructor therefore has the pipe and notifier ready before it installs the
 * handlers.
 */
#include "qt/TerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>

namespace zelk::qt {

namespace {

// The last is the call of a second start (AnotherStartCall).
constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGUSR1};
// The pipe's write end, for the handler; -1 while no watcher lives.
volatile sig_atomic_t gWriteEnd = -1;

extern "C" void SignalToPipe(int signal) {
  // write() may change errno, which the interrupted code may be about to read.
  const int saved = errno;
  const int fd = gWriteEnd;
  if (fd >= 0) {
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
  }
  errno = saved;
}

}  // namespace

struct TerminationSignals::Watch {
  int fds[2] = {-1, -1};
  std::array<struct sigaction, kSignals.size()> previous{};
  std::unique_ptr<QSocketNotifier> notifier;
  std::function<void()> ending;
  std::function<void()> anotherStart;
  bool called = false;
};

TerminationSignals::TerminationSignals(std::function<void()> ending, std::function<void()> anotherStart)
    : watch_(std::make_unique<Watch>()) {
  Watch& w = *watch_;
  w.ending = std::move(ending);
  w.anotherStart = std::move(anotherStart);
  if (::pipe2(w.fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  gWriteEnd = w.fds[1];
  w.notifier = std::make_unique<QSocketNotifier>(w.fds[0], QSocketNotifier::Read);
  QObject::connect(w.notifier.get(), &QSocketNotifier::activated, [&w] {
    char bytes[16];
    bool end = false, again = false;
    // The pipe is non-blocking, so the loop ends with -1 once it is empty instead of hanging the
    // event loop.
    for (ssize_t n; (n = ::read(w.fds[0], bytes, sizeof bytes)) > 0;)
      for (ssize_t i = 0; i < n; ++i) (bytes[i] == SIGUSR1 ? again : end) = true;
    if (again && !w.called && w.anotherStart) w.anotherStart();
    if (!end || w.called) return;
    // Set before the call, so a further signal seen by an event loop nested inside `ending` starts
    // nothing again.
    w.called = true;
    if (w.ending) w.ending();
  });
  struct sigaction action {};
  action.sa_handler = SignalToPipe;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &w.previous[i]);
}

TerminationSignals::~TerminationSignals() {
  Watch& w = *watch_;
  if (w.fds[0] < 0) return;
  // The former handlers return before the pipe closes, so SignalToPipe can't write to a closed
  // descriptor.
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &w.previous[i], nullptr);
  gWriteEnd = -1;
  w.notifier.reset();
  ::close(w.fds[0]);
  ::close(w.fds[1]);
}

}  // namespace zelk::qt

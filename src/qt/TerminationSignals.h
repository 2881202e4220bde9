#pragma once
// SIGTERM and SIGHUP (a logout, a shutdown, a kill) end the program its own
// way instead of at once: the handler only writes one byte to a pipe (all a
// signal handler may safely do), and the event loop, seeing the pipe, calls
// `ending` in the program's own thread, once. The default handlers come back
// when the watcher goes.
#include <functional>
#include <memory>

namespace zelk::qt {

// SIGUSR1 is a second start's call (app::AnotherStartCall): `anotherStart`
// runs for each, in the same thread, until the end has begun.
class TerminationSignals {
 public:
  explicit TerminationSignals(std::function<void()> ending, std::function<void()> anotherStart = {});
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

}  // namespace zelk::qt

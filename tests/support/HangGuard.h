#pragma once
// How long a test waits for something the program or a child process is about
// to do before it calls it a hang. It is never a measure of speed: a loaded
// two-core machine takes seconds for what an idle one does in milliseconds,
// and a test that waits less fails for the machine, not for the program.
// Speed is measured in bench/.
#include <chrono>
#include <thread>

namespace zelk::testsupport {

inline constexpr std::chrono::milliseconds kHangGuard{120000};

// Polls `condition` until it holds (true) or the hang guard runs out (false).
template <class F>
bool PollUntil(F condition) {
  const auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace zelk::testsupport

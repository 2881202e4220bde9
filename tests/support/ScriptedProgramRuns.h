#pragma once
// Scripted double of the platform's program runner: a test queues the runs it
// expects, each with what the "program" does (writes files, say) and the
// result it reports; every run is recorded. An unexpected run fails the test
// and reports "not started"; runs left over fail it at the end.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Process.h"

namespace zelk::testing {

class ScriptedProgramRuns {
 public:
  ScriptedProgramRuns()
      : old_(platform::SetProgramRunHook([this](const platform::ProgramRunRequest& request) {
          runs.push_back(request);
          if (expected_.empty()) {
            ADD_FAILURE() << "unexpected program run: " << request.program;
            return platform::ProgramRunResult{};
          }
          Expected e = std::move(expected_.front());
          expected_.pop_front();
          if (e.action) e.action(request);
          return e.result;
        })) {}
  ~ScriptedProgramRuns() {
    for (const Expected& e : expected_) ADD_FAILURE() << "program run expected but not made (status " << e.result.exitStatus << ")";
    platform::SetProgramRunHook(old_);
  }
  ScriptedProgramRuns(const ScriptedProgramRuns&) = delete;
  ScriptedProgramRuns& operator=(const ScriptedProgramRuns&) = delete;

  // The next run: `action` plays the program, then `result` is returned.
  void Expect(platform::ProgramRunResult result,
              std::function<void(const platform::ProgramRunRequest&)> action = {}) {
    expected_.push_back({std::move(result), std::move(action)});
  }
  // A run that starts and exits with `status` (and `message` as its first line).
  void ExpectExit(int status, std::string message = {},
                  std::function<void(const platform::ProgramRunRequest&)> action = {}) {
    Expect({true, status, std::move(message)}, std::move(action));
  }

  std::vector<platform::ProgramRunRequest> runs;

 private:
  struct Expected {
    platform::ProgramRunResult result;
    std::function<void(const platform::ProgramRunRequest&)> action;
  };
  std::deque<Expected> expected_;
  platform::ProgramRunHook old_;
};

}  // namespace zelk::testing

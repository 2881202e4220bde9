#pragma once
// Recording double of the platform's detached program start: every start is
// recorded and answered as the test says (started, or refused with a
// reason); no program is ever started.
#include <string>
#include <vector>

#include "platform/Process.h"

namespace zelk::testing {

class RecordedProgramStarts {
 public:
  explicit RecordedProgramStarts(bool starts = true, std::string why = "no such file")
      : old_(platform::SetProgramStartHook([this, starts](const platform::ProgramRunRequest& request, std::string& reason) {
          starts_.push_back(request);
          if (!starts) reason = why_;
          return starts;
        })),
        why_(std::move(why)) {}
  ~RecordedProgramStarts() { platform::SetProgramStartHook(old_); }
  RecordedProgramStarts(const RecordedProgramStarts&) = delete;
  RecordedProgramStarts& operator=(const RecordedProgramStarts&) = delete;

  const std::vector<platform::ProgramRunRequest>& Starts() const { return starts_; }

 private:
  platform::ProgramStartHook old_;
  std::string why_;
  std::vector<platform::ProgramRunRequest> starts_;
};

}  // namespace zelk::testing

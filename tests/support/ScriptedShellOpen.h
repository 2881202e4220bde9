#pragma once
// A scripted desktop viewer: installs itself as the platform's shell-open
// hook for the life of the object, records every path it is asked to open
// and answers with the result the test sets (started, by default).
#include <string>
#include <vector>

#include "platform/Help.h"

namespace zelk::testing {

class ScriptedShellOpen {
 public:
  ScriptedShellOpen() {
    old_ = platform::SetShellOpenHook([this](const std::string& path) {
      opened.push_back(path);
      return result;
    });
  }
  ~ScriptedShellOpen() { platform::SetShellOpenHook(std::move(old_)); }
  ScriptedShellOpen(const ScriptedShellOpen&) = delete;
  ScriptedShellOpen& operator=(const ScriptedShellOpen&) = delete;

  int result = platform::ShellStarted;
  std::vector<std::string> opened;

 private:
  platform::ShellOpenHook old_;
};

}  // namespace zelk::testing

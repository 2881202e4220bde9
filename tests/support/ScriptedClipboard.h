#pragma once
// A scripted clipboard: installs itself as the platform's clipboard hook for
// the life of the object, holds the text a test puts there (or the program
// copies), and counts the calls, so a test sees exactly what a copy wrote.
#include <string>
#include <utility>

#include "platform/Clipboard.h"

namespace zelk::testing {

class ScriptedClipboard {
 public:
  ScriptedClipboard() {
    platform::ClipboardHook hook;
    hook.Clear = [this] {
      ++clears;
      text.clear();
    };
    hook.SetText = [this](const std::string& t) {
      ++puts;
      text = t;
    };
    hook.GetText = [this] {
      ++gets;
      return text;
    };
    old_ = platform::SetClipboardHook(std::move(hook));
  }
  ~ScriptedClipboard() { platform::SetClipboardHook(std::move(old_)); }
  ScriptedClipboard(const ScriptedClipboard&) = delete;
  ScriptedClipboard& operator=(const ScriptedClipboard&) = delete;

  std::string text;
  int clears = 0, puts = 0, gets = 0;

 private:
  platform::ClipboardHook old_;
};

}  // namespace zelk::testing

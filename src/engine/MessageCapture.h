#pragma once
// Message boxes of the reader become lines of a run's messages while one of
// these lives (the analysis program has no window to show them in).
#include <string>
#include <vector>

#include "platform/MsgBox.h"

namespace zelk::engine {

class MessageCapture {
 public:
  explicit MessageCapture(std::vector<std::string>& lines)
      : previous_(platform::SetMsgBoxHook([&lines](const std::string& prompt, int, const std::string&) {
          lines.push_back(prompt);
          return static_cast<int>(platform::vbOK);
        })) {}
  ~MessageCapture() { platform::SetMsgBoxHook(previous_); }
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

 private:
  platform::MsgBoxHook previous_;
};

}  // namespace zelk::engine

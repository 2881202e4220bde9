#pragma once
// What the walks of the edit operations share: the message boxes an
// operation shows, answered as the user would, and the difference of two
// data file texts told line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/MsgBox.h"

namespace zelk::testsupport {

// Every message box shown while `run` runs, answered `answer` when it asks
// yes or no and OK otherwise.
inline std::vector<std::string> Said(int answer, const std::function<void()>& run) {
  std::vector<std::string> said;
  const auto old = platform::SetMsgBoxHook([&](const std::string& prompt, int style, const std::string&) {
    said.push_back(prompt);
    return (style & 0xF) == platform::vbYesNo ? answer : static_cast<int>(platform::vbOK);
  });
  run();
  platform::SetMsgBoxHook(old);
  return said;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first lines (up to 12) in which two texts differ, each as
// "line N: [a] / [b]"; nothing when they are equal.
inline std::string LinesThatDiffer(const std::string& a, const std::string& b) {
  std::string out;
  const std::vector<std::string> la = Lines(a), lb = Lines(b);
  int told = 0;
  for (std::size_t k = 0; k < std::max(la.size(), lb.size()) && told < 12; ++k) {
    const std::string x = k < la.size() ? la[k] : "(none)", y = k < lb.size() ? lb[k] : "(none)";
    if (x != y) {
      out += "line " + std::to_string(k + 1) + ": [" + x + "] / [" + y + "]\n";
      ++told;
    }
  }
  return out;
}

}  // namespace zelk::testsupport

#pragma once
// A number as a user types it with the full-width keys: digits, sign, point
// and exponent in their full-width forms, every other character as it is.
#include <string>

namespace zelk::testsupport {

inline std::string FullWidth(const std::string& text) {
  static const std::string from = "0123456789.-+E";
  static const char* const to[] = {"０", "１", "２", "３", "４", "５", "６", "７",
                                    "８", "９", "．", "－", "＋", "Ｅ"};
  std::string out;
  for (char ch : text) {
    const auto k = from.find(ch);
    out += k == std::string::npos ? std::string(1, ch) : std::string(to[k]);
  }
  return out;
}

}  // namespace zelk::testsupport

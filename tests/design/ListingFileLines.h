#pragma once

#include <string>
#include <vector>

#include "platform/text/Cp932.h"

namespace zelk::design {

// The lines of a listing or member-list file (CP932, CR LF) as UTF-8.
inline std::vector<std::string> ListingFileLines(const std::string& path) {
  const std::string text = text::Cp932ToUtf8(*text::ReadFileBytes(path));
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

}  // namespace zelk::design

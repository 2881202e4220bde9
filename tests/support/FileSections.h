#pragma once
// The rows of chosen sections of a data file text, for comparing a saved
// model with a hand-checked golden file.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace zelk::testsupport {

// The lines of the named sections, each with its keyword line, each ended by
// "\n" (carriage returns dropped). A keyword line holds capitals, digits and
// hyphens only; a row may begin with a capital (a unit-load symbol).
inline std::string FileSections(const std::string& text, const std::vector<std::string>& keywords) {
  std::istringstream in(text);
  std::string line, out;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") == std::string::npos)
      inside = std::find(keywords.begin(), keywords.end(), line) != keywords.end();
    if (inside) out += line + "\n";
  }
  return out;
}

// The lines of a file's text, each without its CR LF (or LF).
inline std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The golden text of fixture `name` (a path under the fixtures folder). When
// `rows` differ from it they are written under the same file name into the
// test output folder, for a reviewer to compare and, once checked, adopt.
inline std::string GoldenRows(const std::string& rows, const std::string& name) {
  std::ifstream golden(std::string(ZELK_FIXTURES_DIR) + "/" + name, std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
  if (rows != expected) {
    const std::string file = name.substr(name.find_last_of('/') + 1);
    std::ofstream(std::string(ZELK_TEST_OUTPUT_DIR) + "/" + file, std::ios::binary) << rows;
  }
  return expected;
}

}  // namespace zelk::testsupport

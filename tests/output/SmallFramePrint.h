#pragma once
// The small frame read into the model tables (by the analysis program's own
// reading) and its reviewed print file, by case, written as the analysis
// program writes it: CP932 with CR LF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SolveRun.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::output::test {

inline std::string FileBytes(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The model read from `dat` and the print file written at `prn`; the number
// of the print file's lines.
inline int SmallFramePrintFileWrite(const std::string& dat, const std::string& prn) {
  const std::string fixtures = ZELK_FIXTURES_DIR;
  EXPECT_TRUE(platform::WriteFileAtomic(dat, FileBytes(fixtures + "/engine/small_frame.dat")));
  std::vector<std::string> messages;
  EXPECT_EQ(engine::SolveDataFile(dat, messages), engine::SolveWritten);
  std::string text;
  int lines = 0;
  for (char c : FileBytes(fixtures + "/engine/small_frame.PRN.txt")) {
    if (c == '\n') {
      text += '\r';
      ++lines;
    }
    text += c;
  }
  EXPECT_TRUE(platform::WriteFileAtomic(prn, text::Utf8ToCp932(text)));
  return lines;
}

}  // namespace zelk::output::test

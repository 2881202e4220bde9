#pragma once
// Stand-ins for the files an analysis leaves, for tests of the program's
// steps that only look at whether results are current: a result file (PLT)
// that records a data file as the one analysed, and an option list whose
// head names the data and condition files it was made from.
#include <cstdint>
#include <string>

#include "engine/OptionFiles.h"
#include "engine/PlotFile.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::testsupport {

// A result file without tables or cases whose header records the data file
// at `dataPath` as it stands now.
inline std::string PlotFileStubBytes(const std::string& dataPath) {
  engine::PlotData d;
  engine::DataFileStamp(dataPath, d.dataFileSize, d.dataFileTime);
  std::string bytes(engine::PlotFileMagic, 8);
  auto put = [&bytes](const auto& v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); };
  put(engine::PlotFileVersion);
  put(int32_t{0});
  put(double{0});
  for (int k = 0; k < 6; ++k) put(int32_t{0});
  put(d.dataFileSize);
  put(d.dataFileTime);
  return bytes;
}

// The head of an option list made from `dataPath` and `conditionPath`.
inline std::string OptionListStubBytes(const std::string& dataPath, const std::string& conditionPath) {
  return text::Utf8ToCp932(engine::ListHeadText("list", platform::PathFileName(dataPath),
                                                platform::PathFileName(conditionPath), "2026/01/01 00:00:00"));
}

}  // namespace zelk::testsupport

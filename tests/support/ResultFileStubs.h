#pragma once
// Stand-ins for the files an analysis leaves, for tests of the program's
// steps that only look at whether results are current: a result file (PLT)
// that records a data file as the one analysed, and an option list whose
// head names the data and condition files it was made from.
#include <cstdint>
#include <string>

#include "engine/OptionFiles.h"
#include "engine/PlotFile.h"
#include "engine/ResultWorkFiles.h"
#include "model/DataFilePath.h"
#include "platform/FileStamp.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::testsupport {

// A result file without tables or cases whose header records the data file
// at `dataPath` as it stands now (`version` 1: its size and seconds only).
inline std::string PlotFileStubBytes(const std::string& dataPath, int32_t version = engine::PlotFileVersion) {
  const platform::FileStamp s = platform::FileStampRead(dataPath).value_or(platform::FileStamp{});
  std::string bytes(engine::PlotFileMagic, 8);
  auto put = [&bytes](const auto& v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); };
  put(version);
  put(int32_t{0});
  put(double{0});
  for (int k = 0; k < 6; ++k) put(int32_t{0});
  put(s.size);
  put(s.seconds);
  if (version >= 2) {
    put(s.nanoseconds);
    put(s.digest);
  }
  return bytes;
}

// The program holds the data file at `dataPath` as it stands, as after a
// read or a save of it: results count only for the bytes it holds.
inline void DataFileHeld(const std::string& dataPath) {
  model::DataFileLastSeen = {dataPath, platform::FileStampRead(dataPath).value_or(platform::FileStamp{})};
}

// Work files written by hand in `folder` count as converted from
// folder/stem.PLT as it stands.
inline void WorkFilesOfResultFile(const std::string& folder, const std::string& stem) {
  platform::WriteFileAtomic(platform::PathJoin(folder, engine::ResultWorkFilesSourceName),
                            engine::ResultWorkFilesSource(folder, stem));
}

// The head of an option list made from `dataPath` and `conditionPath` as
// they stand.
inline std::string OptionListStubBytes(const std::string& dataPath, const std::string& conditionPath) {
  return text::Utf8ToCp932(engine::ListHeadText("list", platform::PathFileName(dataPath),
                                                platform::PathFileName(conditionPath), "2026/01/01 00:00:00",
                                                platform::FileStampRead(dataPath),
                                                platform::FileStampRead(conditionPath)));
}

}  // namespace zelk::testsupport

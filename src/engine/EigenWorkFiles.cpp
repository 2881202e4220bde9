#include "engine/EigenWorkFiles.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "engine/EigenAnalysis.h"
#include "engine/ResultWorkFiles.h"
#include "platform/FileAccess.h"
#include "platform/FileStamp.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine {

namespace {

constexpr int32_t kDeleteAtLeast = 100;

// Per folder, the highest mode number the last stale notice deleted; absent
// when the folder may hold mode files.
std::map<std::string, int32_t>& CleanFolders() {
  static std::map<std::string, int32_t> clean;
  return clean;
}

std::string ModePath(const std::string& folder, int32_t mode) {
  return platform::PathJoin(folder, "EIGEN" + std::to_string(mode) + ".WOK");
}

// Names the mode vectors file the folder's mode files were converted from.
std::string SourcePath(const std::string& folder) { return platform::PathJoin(folder, "EIGENSRC.WOK"); }

bool DeleteAll(const std::string& folder, int32_t upTo) {
  const std::function<bool(const std::string&)> del =
      WorkFileDeleteHook ? WorkFileDeleteHook : platform::FileDelete;
  bool all = true;
  for (int32_t m = 1; m <= upTo; ++m) all = del(ModePath(folder, m)) && all;
  return del(SourcePath(folder)) && all;
}

// The mode vectors file's name and stamp; empty when it cannot be read.
std::string Identity(const std::string& egv) {
  const std::optional<platform::FileStamp> s = platform::FileStampRead(egv);
  return s ? platform::PathFileName(egv) + "\r\n" + platform::FileStampText(*s) + "\r\n" : std::string();
}

}  // namespace

bool EigenWorkFilesWrite(const std::string& folder, const std::string& stem, int32_t modeCount,
                         std::string& error) {
  const std::string egv = platform::PathJoin(folder, stem + ".EGV");
  // The mode files hold what the mode vectors file holds: no more readable.
  const platform::FileAccessCeiling ceiling(egv);
  const std::string identity = Identity(egv);
  EigenVectors v;
  if (!EigenVectorFileRead(egv, v, error)) return false;
  CleanFolders().erase(folder);
  if (!platform::FileDelete(SourcePath(folder))) {
    error = SourcePath(folder) + ": cannot be deleted";
    return false;
  }
  for (int32_t m = 1; m <= modeCount; ++m) {
    const bool held = m <= static_cast<int32_t>(v.shapes.size());
    std::string text;
    for (std::size_t n = 0; n < v.nodeNumbers.size(); ++n) {
      text += std::to_string(v.nodeNumbers[n]);
      for (int k = 0; k < 3; ++k)
        text += "," + (held ? WorkNumber(v.shapes[static_cast<std::size_t>(m - 1)][n][static_cast<std::size_t>(k)])
                            : std::string("0"));
      text += "\r\n";
    }
    if (!platform::WriteFileAtomic(ModePath(folder, m), text, &error)) {
      DeleteAll(folder, std::max(modeCount, kDeleteAtLeast));
      return false;
    }
  }
  // A mode vectors file replaced meanwhile leaves the mode files without a
  // source: they are converted again before they are read.
  if (!identity.empty() && Identity(egv) == identity) platform::WriteFileAtomic(SourcePath(folder), identity);
  return true;
}

bool EigenWorkFilesOf(const std::string& folder, const std::string& stem) {
  const std::string identity = Identity(platform::PathJoin(folder, stem + ".EGV"));
  return !identity.empty() && text::ReadFileBytes(platform::ResolvePath(SourcePath(folder))) == identity;
}

void EigenWorkFilesDelete(const std::string& folder, int32_t modeCount) {
  const int32_t upTo = std::max(modeCount, kDeleteAtLeast);
  auto& clean = CleanFolders();
  const auto it = clean.find(folder);
  if (it != clean.end() && it->second >= upTo) return;
  // A file that would not go is tried again at the next notice.
  if (DeleteAll(folder, upTo)) clean[folder] = upTo;
}

}  // namespace zelk::engine

#pragma once
// The stamp and the version of the file that stands at a path, its name
// resolved as the platform resolves names (Files.h).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileStamp.h"

namespace zelk::platform {

// The stamp of the file at `path` (resolved as the platform resolves names)
// from one read of its bytes: a file that changed while it was read (its
// size, time or change time moved) is read again. Nothing for a missing or
// unreadable file, or one that never held still.
std::optional<FileStamp> FileStampRead(const std::string& path);

// The same, where the answer is asked for again and again (every freshness
// test): a file whose size, times, device and inode are those of the last
// read is not read again. The change time moves with every write and cannot
// be set by the user, so a file that was written or replaced meanwhile is
// always read afresh.
std::optional<FileStamp> FileStampKnown(const std::string& path);

// Size and time only (digest 0), without reading the file: for files that
// are only ever replaced whole by a rename, which gives them a new time.
std::optional<FileStamp> FileStampOfTimes(const std::string& path);

// Which file stands at a path: its device and inode beside its size and
// times. A file put in place by a rename was made while the one it replaces
// still stood, so it never has that one's inode: a replacement is told from
// the file before it even when both were written within one tick of a
// coarse clock (or of a file system that keeps whole seconds) with one size.
struct FileVersion {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  bool operator==(const FileVersion&) const = default;
};
std::optional<FileVersion> FileVersionOf(const std::string& path);

}  // namespace zelk::platform

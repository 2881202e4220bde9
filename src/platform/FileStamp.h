#pragma once
// What a result file records of the file it was made from, so that results
// are shown only for that file as it stands: its size, its modification time
// to the nanosecond and a digest of its bytes. Size and time alone miss a
// rewrite of the same length within the same clock tick and a copy that keeps
// the time; the digest does not.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelk::platform {

struct FileStamp {
  int64_t size = 0;
  int64_t seconds = 0;      // modification time, whole seconds
  int64_t nanoseconds = 0;  // and the part of a second
  uint64_t digest = 0;      // BytesDigest of the file's bytes
  bool operator==(const FileStamp&) const = default;
};

// FNV-1a, 64 bit.
uint64_t BytesDigest(std::string_view bytes);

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

// The stamp as one line of text and back ("size seconds nanoseconds
// digest", the digest in 16 hex digits); nothing for a text that is not one.
std::string FileStampText(const FileStamp& s);
std::optional<FileStamp> FileStampParse(std::string_view text);

}  // namespace zelk::platform

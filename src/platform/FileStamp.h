#pragma once
// What a result file records of the file it was made from, so that results
// are shown only for that file as it stands: its size, its modification time
// to the nanosecond and a digest of its bytes. Size and time alone miss a
// rewrite of the same length within the same clock tick and a copy that keeps
// the time; the digest does not. The stamp of the file at a path is read
// by FileStampRead.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelk::platform {

// The digest by which a file's bytes are recognised: FNV-1a, 64 bit. Pieces
// go on from the digest of what came before them, so a file written or read
// in pieces gets the digest of its whole bytes.
inline constexpr std::uint64_t FileDigestStart = 14695981039346656037ull;
std::uint64_t FileDigest(std::string_view bytes, std::uint64_t digest = FileDigestStart);

// One content of a file as it was found. A stamp taken from the bytes a
// reader read (vb::Open gives one) stands for exactly what the reader saw.
struct FileStamp {
  std::int64_t size = 0;
  std::int64_t seconds = 0;      // modification time, whole seconds
  std::int64_t nanoseconds = 0;  // and the part of a second
  std::uint64_t digest = FileDigestStart;
  bool operator==(const FileStamp&) const = default;
  // The same bytes, whatever the time: nothing is lost by replacing one with
  // the other.
  bool SameContent(const FileStamp& other) const { return size == other.size && digest == other.digest; }
};

// The stamp as one line of text and back ("size seconds nanoseconds
// digest", the digest in 16 hex digits); nothing for a text that is not one.
std::string FileStampText(const FileStamp& s);
std::optional<FileStamp> FileStampParse(std::string_view text);

}  // namespace zelk::platform

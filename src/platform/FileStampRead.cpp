/*
 * Reads a file's bytes between two looks at its metadata and gives a stamp only when both agree,
 * so that size, time and digest belong to one content. FileStampKnown keeps such stamps by
 * resolved path in a map shared by all threads under a mutex, and reads the bytes only when the
 * stat key differs from the stored one. FileStampOfTimes and FileVersionOf ask for metadata alone.
 */
#include "platform/FileStampRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

#include "platform/Files.h"

namespace zelk::platform {

namespace {

// What moves when a file is written, replaced or touched.
struct StatKey {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  bool operator==(const StatKey& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

StatKey KeyOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }

// One pass: the bytes read through `fd` between two looks at the file.
std::optional<FileStamp> StampOnce(int fd, StatKey& key, bool& moved) {
  struct stat before {}, after {};
  // Stays false when a call fails, so the caller repeats the pass only for a file that changed
  // under it.
  moved = false;
  if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) return std::nullopt;
  // A repeated pass uses the same descriptor, which the one before left at the end of the file.
  if (::lseek(fd, 0, SEEK_SET) != 0) return std::nullopt;
  uint64_t h = FileDigestStart;
  int64_t size = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    h = FileDigest(std::string_view(buffer, static_cast<std::size_t>(n)), h);
    size += n;
  }
  if (::fstat(fd, &after) != 0) return std::nullopt;
  key = KeyOf(after);
  if (!(KeyOf(before) == key) || size != after.st_size) {
    moved = true;
    return std::nullopt;
  }
  return FileStamp{size, after.st_mtim.tv_sec, after.st_mtim.tv_nsec, h};
}

std::optional<FileStamp> StampRead(const std::string& resolved, StatKey& key) {
  const int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<FileStamp> s;
  // After five passes that each saw a change, the result is empty.
  for (int attempt = 0; attempt < 5; ++attempt) {
    bool moved = false;
    s = StampOnce(fd, key, moved);
    if (s || !moved) break;
  }
  ::close(fd);
  return s;
}

}  // namespace

std::optional<FileStamp> FileStampRead(const std::string& path) {
  if (path.empty()) return std::nullopt;
  StatKey key;
  return StampRead(ResolvePath(path), key);
}

std::optional<FileStamp> FileStampKnown(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const std::string resolved = ResolvePath(path);
  struct Known {
    StatKey key;
    FileStamp stamp;
  };
  static std::mutex lock;
  static std::map<std::string, Known> known;
  struct stat st {};
  if (::stat(resolved.c_str(), &st) != 0) return std::nullopt;
  {
    const std::lock_guard<std::mutex> hold(lock);
    const auto it = known.find(resolved);
    // The lock is let go before the file is read, so a long read does not hold up other paths; two
    // threads may then read the same file, and the later one's result stays.
    if (it != known.end() && it->second.key == KeyOf(st)) return it->second.stamp;
  }
  StatKey key;
  // The key comes from the read itself, not from the stat above: if the file was replaced in
  // between, the stamp is still stored under the file it describes.
  const std::optional<FileStamp> s = StampRead(resolved, key);
  const std::lock_guard<std::mutex> hold(lock);
  if (s)
    known[resolved] = {key, *s};
  else
    known.erase(resolved);
  return s;
}

std::optional<FileStamp> FileStampOfTimes(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(ResolvePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, 0};
}

std::optional<FileVersion> FileVersionOf(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(ResolvePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileVersion{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), st.st_size,
                     st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

}  // namespace zelk::platform

#pragma once
// The handles this process holds open on a file, read from /proc: a file a
// window shows through its handle, or one it should have let go.
#include <filesystem>
#include <string>

namespace zelk::testing {

// Handles of this process open on `path` (also once it is removed).
inline int HandlesOn(const std::string& path) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink(e.path(), ec).string();
    if (!ec && target.rfind(path, 0) == 0) ++n;
  }
  return n;
}

}  // namespace zelk::testing

#include "platform/LargePages.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zelk::platform {

namespace {
constexpr const char* kSetting = "glibc.malloc.hugetlb";
}

std::optional<std::string> LargePagesTunables(const char* current) {
  const std::string now = current ? current : "";
  // Settings are separated by colons: a setting of that name anywhere is
  // the user's.
  std::size_t at = 0;
  while (at <= now.size()) {
    const std::size_t end = std::min(now.find(':', at), now.size());
    const std::string item = now.substr(at, end - at);
    if (item.rfind(kSetting, 0) == 0 && (item.size() == std::strlen(kSetting) || item[std::strlen(kSetting)] == '='))
      return std::nullopt;
    at = end + 1;
  }
  return now.empty() ? std::string(kSetting) + "=1" : now + ":" + kSetting + "=1";
}

void StartWithLargePages(char** argv) {
  const std::optional<std::string> tunables = LargePagesTunables(std::getenv("GLIBC_TUNABLES"));
  if (!tunables || argv == nullptr || argv[0] == nullptr) return;
  if (::setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0) return;
  ::execv("/proc/self/exe", argv);
  // Not started afresh: go on as we are, and leave the environment as it came
  // so that programs started from here see what this one saw.
  const std::string own = *tunables;
  const std::size_t added = own.rfind(kSetting);
  if (added == 0)
    ::unsetenv("GLIBC_TUNABLES");
  else
    ::setenv("GLIBC_TUNABLES", own.substr(0, added - 1).c_str(), 1);
}

}  // namespace zelk::platform

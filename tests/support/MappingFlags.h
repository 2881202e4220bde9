#pragma once
// The kernel's flags for the memory mapping that holds an address, read from
// /proc/self/smaps (" hg" among them: advised for large pages).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zelk::testsupport {

inline std::string MappingFlags(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t begin = 0, end = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> begin >> dash >> end && dash == '-' && line.find(':') > line.find(' ')) {
      inside = begin <= at && at < end;
      continue;
    }
    if (inside && line.rfind("VmFlags:", 0) == 0) return line;
  }
  return {};
}

// Whether this kernel has large pages to advise at all.
inline bool LargePagesAvailable() {
  return std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled");
}

}  // namespace zelk::testsupport

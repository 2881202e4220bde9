#pragma once
// The model's tables are dimensioned for their capacity when a file is read:
// over a hundred megabytes of fresh memory on the largest model, each 4 KB
// page of it faulted in on first touch, which made the first open of a fresh
// program several times slower than any later one. The C library backs its
// large blocks with 2 MB pages when its `glibc.malloc.hugetlb` setting is 1,
// and it reads that setting only from the environment a program starts with.
#include <optional>
#include <string>

namespace zelk::platform {

// Starts this program afresh, with the same arguments and that setting added
// to its environment, unless the environment names the setting already (a
// choice of the user's, kept as it is). Returns only when the program was
// not started afresh (the setting already there, or the start refused); the
// program then runs on as it is. Call it first thing in main, before any
// file, lock or thread is opened.
void StartWithLargePages(char** argv);

// The value GLIBC_TUNABLES takes for that start, from its value now (null
// when unset); nothing when it names the setting already.
std::optional<std::string> LargePagesTunables(const char* current);

}  // namespace zelk::platform

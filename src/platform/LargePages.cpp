/*
 * Asks the kernel for huge pages over part of a memory block.
 */
#include "platform/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace zelk::platform {

void LargePagesAdvise(const void* begin, std::size_t bytes) {
  if (begin == nullptr || bytes < kLargePageBlockMin) return;
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto at = reinterpret_cast<std::uintptr_t>(begin);
  // Rounds inward so neighbouring memory is not advised: 5 MB starting at 1 MB gives 2 to 6 MB.
  const std::uintptr_t first = (at + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (at + bytes) & ~(kLargePage - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace zelk::platform

#pragma once
// The model's tables are dimensioned for their capacity when a file is read:
// over a hundred megabytes of fresh memory on the largest model, each 4 KB
// page of it faulted in on first touch, which made the first open of a fresh
// program several times slower than any later one. The kernel backs a block
// with 2 MB pages when the block is advised so before it is first touched, so
// large blocks are reserved, advised, and only then filled.
#include <cstddef>
#include <vector>

namespace zelk::platform {

// Blocks smaller than this are left to 4 KB pages: their few faults cost less
// than a 2 MB page's clearing.
inline constexpr std::size_t kLargePageBlockMin = std::size_t{4} << 20;

// Advises the whole 2 MB pages inside [begin, begin + bytes) to be backed by
// large pages, when the block is at least kLargePageBlockMin long. Only a
// hint: memory already touched keeps its pages, and a kernel that refuses
// leaves the block as it is.
void LargePagesAdvise(const void* begin, std::size_t bytes);

// Gives a vector room for `count` elements, advised for large pages, before
// its new elements are made (what it holds is moved, not the rest touched).
// `room`, when larger, is what the table may come to hold: the whole of it is
// reserved at once, whatever its size (only a block of kLargePageBlockMin or
// more is advised). Reserving costs address space only (a page is backed when
// first touched), while every later move to a larger block copies each row
// into fresh memory that the kernel must first clear: so a table that grows
// in steps is given room for its largest step, or twice what it had.
template <class T, class A>
void LargePagesReserve(std::vector<T, A>& table, std::size_t count, std::size_t room = 0) {
  if (table.capacity() >= count) return;
  if (room <= count) {
    if (count * sizeof(T) < kLargePageBlockMin) return;
    room = count;
  }
  table.reserve(room);
  LargePagesAdvise(table.data(), table.capacity() * sizeof(T));
}

}  // namespace zelk::platform

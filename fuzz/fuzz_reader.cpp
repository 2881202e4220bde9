// libFuzzer target: arbitrary bytes read as an input data file of format
// 7.50. The read must never crash, hang or touch memory outside a table; bad
// data ends in the reader's message. (The whole open, driver included, runs
// on the kept corpus in the normal tests.)
#include <cstddef>
#include <cstdint>

#include "ReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zelk::fuzz::ReaderReadOnce(data, size, zelk::fuzz::ReaderFuzzFolder());
  return 0;
}

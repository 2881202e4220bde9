// libFuzzer target: arbitrary bytes opened as an input data file. The open
// must never crash, hang or touch memory outside a table; bad data ends in the
// reader's message.
#include <cstddef>
#include <cstdint>

#include "ReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zelk::fuzz::ReaderOpenOnce(data, size, zelk::fuzz::ReaderFuzzFolder());
  return 0;
}

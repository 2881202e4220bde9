// The fuzz corpus of the reader, replayed through the fuzz target's read and
// through the whole open: every input ends either read or with a message,
// never with a crash or an open channel, and the open leaves a consistent model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../fuzz/ReaderFuzz.h"
#include "support/ModelInvariants.h"

namespace zelk::model {
namespace {

TEST(ReaderCorpus, EveryCorpusInputOpensWithoutFault) {
  const std::filesystem::path corpus =
      std::filesystem::path(ZELK_FIXTURES_DIR) / ".." / ".." / "fuzz" / "corpus" / "reader";
  ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
  const std::filesystem::path folder = std::filesystem::path(ZELK_TEST_OUTPUT_DIR) / "reader_corpus";
  std::filesystem::create_directories(folder);
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // The fuzz target's path: the 7.50 reader alone.
    fuzz::ReaderReadOnce(data, bytes.size(), folder.string());
    EXPECT_FALSE(vb::IsOpen(1));
    // The whole open, from a new model.
    fuzz::ReaderOpenOnce(data, bytes.size(), folder.string());
    EXPECT_FALSE(vb::IsOpen(1));
    EXPECT_TRUE(testsupport::ModelInvariantsHold());
    ++inputs;
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace zelk::model

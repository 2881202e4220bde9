// The fuzz corpus of the reader, replayed through the fuzz target's read and
// through the whole open: every input ends either read or with a message,
// never with a crash or an open channel, and the open leaves a consistent model.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../fuzz/ReaderFuzz.h"
#include "support/HangGuard.h"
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

// A fuzzing process works in a private folder of the temporary folder and
// leaves nothing there when it ends (a run ends by leaving main).
TEST(ReaderCorpus, TheFuzzRunsPrivateFolderGoesWithItsProcess) {
  const std::filesystem::path tmp = std::filesystem::path(ZELK_TEST_OUTPUT_DIR) / "fuzz_tmp";
  std::filesystem::remove_all(tmp);
  std::filesystem::create_directories(tmp);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    const std::string input = "START\r\nNODE\r\n    1,0,0,0,,    0,0,0,,0,\r\n";
    fuzz::ReaderReadOnce(reinterpret_cast<const uint8_t*>(input.data()), input.size(), fuzz::ReaderFuzzFolder());
    std::exit(fuzz::ReaderFuzzFolder().starts_with(tmp.string() + "/") ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

// Nor does it leave its folder when it ends without leaving main: by a crash
// (an abort, as a sanitizer's report ends it), at once (as a timeout ends it)
// or killed.
TEST(ReaderCorpus, TheFuzzRunsPrivateFolderGoesWhenTheRunEndsAbruptly) {
  enum class End { Crashes, EndsAtOnce, IsKilled };
  const struct {
    const char* name;
    End end;
  } cases[] = {{"crashes", End::Crashes},
               {"ends at once", End::EndsAtOnce},
               {"is killed", End::IsKilled}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path tmp = std::filesystem::path(ZELK_TEST_OUTPUT_DIR) / "fuzz_tmp_abrupt";
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      ::setenv("TMPDIR", tmp.c_str(), 1);
      const std::string input = "START\r\nNODE\r\n    1,0,0,0,,    0,0,0,,0,\r\n";
      fuzz::ReaderReadOnce(reinterpret_cast<const uint8_t*>(input.data()), input.size(), fuzz::ReaderFuzzFolder());
      const char inside = fuzz::ReaderFuzzFolder().starts_with(tmp.string() + "/") ? 1 : 0;
      [[maybe_unused]] const ssize_t w = ::write(ready[1], &inside, 1);
      switch (c.end) {
        case End::Crashes: std::abort();
        case End::EndsAtOnce: std::_Exit(77);
        case End::IsKilled: ::pause(); std::_Exit(0);
      }
    }
    ::close(ready[1]);
    char inside = 0;
    EXPECT_EQ(::read(ready[0], &inside, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(inside, 1) << "the run's folder is not in its temporary folder";
    if (c.end == End::IsKilled) ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The watcher removes the folder once the run has gone: waited for as
    // long as a loaded machine may take, up to the hang guard.
    EXPECT_TRUE(testsupport::PollUntil([&tmp] { return std::filesystem::is_empty(tmp); }));
  }
}

}  // namespace
}  // namespace zelk::model

// The eigen converter: mode-shape work files from the mode vectors file, and
// the stale notice that removes them.
#include <gtest/gtest.h>

#include <set>

#include "analysis/ExternalComponents.h"
#include "engine/EigenAnalysis.h"
#include "engine/EigenWorkFiles.h"
#include "engine/ResultWorkFiles.h"
#include "option_deck.h"
#include "platform/Files.h"

namespace zelk::engine::test {
namespace {

// Runs the eigen converter in temporary deck folders and compares the work files byte for byte
// with stored goldens or literal text. Each test that converts first copies three.EGV into its own
// folder, since the converter reads its modes from there. Reading goes through one helper that
// turns an unreadable file into a visible marker instead of an error. The stale-notice test swaps
// in a global delete hook to count attempts, and the last test repeats the round trip through the
// analysis component interface.
std::string Bytes(const std::string& path) {
  const auto b = text::ReadFileBytes(path);
  return b ? *b : std::string("(missing)");
}

TEST(EigenWorkFiles, ModesOfTheFixtureMatchTheirGoldens) {
  DeckFolder folder("eigen_wok");
  FixtureCopy(folder, "three.EGV");
  std::string error;
  ASSERT_TRUE(EigenWorkFilesWrite(folder.Path(), "three", 3, error)) << error;
  for (int m = 1; m <= 3; ++m) {
    SCOPED_TRACE(m);
    const std::string name = "EIGEN" + std::to_string(m) + ".WOK";
    // Setting this variable to any value overwrites the goldens with the current output, so the
    // comparison below then passes by construction.
    if (std::getenv("ZELK_GOLDEN_UPDATE") != nullptr) {
      ASSERT_TRUE(platform::WriteFileAtomic(kOptionFixtures + "three." + name + ".txt", Bytes(folder.File(name))));
    }
    EXPECT_EQ(Bytes(folder.File(name)), Bytes(kOptionFixtures + "three." + name + ".txt"));
  }
  EXPECT_FALSE(platform::FileExists(folder.File("EIGEN4.WOK")));
}

TEST(EigenWorkFiles, ModesTheFileDoesNotHoldAreZeros) {
  DeckFolder folder("eigen_wok_more");
  FixtureCopy(folder, "three.EGV");
  std::string error;
  ASSERT_TRUE(EigenWorkFilesWrite(folder.Path(), "three", 4, error)) << error;
  // The rows run 3, 1, 2, so they must not be sorted by number, and each ends in CR LF.
  EXPECT_EQ(Bytes(folder.File("EIGEN4.WOK")), "3,0,0,0\r\n1,0,0,0\r\n2,0,0,0\r\n");
}

TEST(EigenWorkFiles, NoModeFileWritesNothing) {
  DeckFolder folder("eigen_wok_none");
  std::string error;
  EXPECT_FALSE(EigenWorkFilesWrite(folder.Path(), "three", 3, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(platform::FileExists(folder.File("EIGEN1.WOK")));
}

TEST(EigenWorkFiles, StaleNoticeDeletesTheModeFilesOnce) {
  DeckFolder folder("eigen_stale");
  FixtureCopy(folder, "three.EGV");
  std::string error;
  ASSERT_TRUE(EigenWorkFilesWrite(folder.Path(), "three", 3, error)) << error;
  for (const char* other : {"EIGEN100.WOK", "EIGEN101.WOK", "DISP1.WOK"})
    ASSERT_TRUE(platform::WriteFileAtomic(folder.File(other), "x"));
  std::set<std::string> deleted;
  int calls = 0;
  WorkFileDeleteHook = [&](const std::string& p) {
    ++calls;
    // The hook is also called for names that are not there, so existence is checked before
    // deleting: 101 calls, but only five names recorded.
    if (platform::FileExists(p)) deleted.insert(platform::PathFileName(p));
    return platform::FileDelete(p);
  };
  EigenWorkFilesDelete(folder.Path(), 3);
  EXPECT_EQ(deleted, (std::set<std::string>{"EIGEN1.WOK", "EIGEN2.WOK", "EIGEN3.WOK", "EIGEN100.WOK", "EIGENSRC.WOK"}));
  // Matches EIGEN1 to EIGEN100 plus EIGENSRC, although only 3 modes were passed; EIGEN101 lies
  // just past the range and survives.
  EXPECT_EQ(calls, 101);
  EXPECT_TRUE(platform::FileExists(folder.File("EIGEN101.WOK")));
  EXPECT_TRUE(platform::FileExists(folder.File("DISP1.WOK")));
  // Repeated notices on the clean folder do no file work, until the next conversion.
  calls = 0;
  EigenWorkFilesDelete(folder.Path(), 3);
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(EigenWorkFilesWrite(folder.Path(), "three", 3, error)) << error;
  EigenWorkFilesDelete(folder.Path(), 3);
  EXPECT_EQ(calls, 101);
  EXPECT_FALSE(platform::FileExists(folder.File("EIGEN1.WOK")));
  // The lambda holds references to this test's locals, so the global hook must not outlive them.
  WorkFileDeleteHook = nullptr;
}

TEST(EigenWorkFiles, TheProgramsEigenConverterIsOurs) {
  DeckFolder folder("eigen_component");
  FixtureCopy(folder, "three.EGV");
  analysis::ResultConverterComponent& c = analysis::EigenConverter();
  ASSERT_TRUE(c.Convert(folder.Path(), "three", folder.Path(), 4, 3));
  EXPECT_EQ(Bytes(folder.File("EIGEN2.WOK")), Bytes(kOptionFixtures + "three.EIGEN2.WOK.txt"));
  c.ResultsStale(folder.Path(), 4, 3);
  EXPECT_FALSE(platform::FileExists(folder.File("EIGEN2.WOK")));
}

}  // namespace
}  // namespace zelk::engine::test

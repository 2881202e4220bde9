// The round-trip tool: opens a file as the program does and saves it again;
// messages go to standard error and decide the exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The tool beside this test's build folder.
fs::path Tool() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "zelk3d-roundtrip"; }

struct ToolRun {
  int status = -1;
  std::string err;
};

ToolRun RoundTrip(const std::string& args, const std::string& environment = "") {
  // The process id keeps tests that ctest runs side by side apart.
  const fs::path err =
      fs::path(ZELK_TEST_OUTPUT_DIR) / ("roundtrip_stderr_" + std::to_string(::getpid()) + ".txt");
  const std::string command = environment + " " + Tool().string() + " " + args + " 2>" + err.string();
  ToolRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.err = ReadBytes(err);
  return run;
}

class RoundTripTool : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(Tool())) << "build the target zelk3d-roundtrip first: " << Tool();
    folder_ = fs::path(ZELK_TEST_OUTPUT_DIR) / ("roundtrip_tool_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Fixture(const std::string& name) const {
    return (fs::path(ZELK_FIXTURES_DIR) / "reader" / name).string();
  }
  std::string Out(const std::string& name) const { return (folder_ / name).string(); }
  fs::path folder_;
};

TEST_F(RoundTripTool, FixtureOfEverySectionComesBackByteIdentical) {
  const ToolRun run = RoundTrip(Fixture("all_sections.dat") + " " + Out("out.dat"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(Out("out.dat")), ReadBytes(Fixture("all_sections.dat")));
}

TEST_F(RoundTripTool, ReadErrorIsReportedOnStandardErrorAndNothingIsWritten) {
  const ToolRun run = RoundTrip(Fixture("error_truncated.dat") + " " + Out("out.dat"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("MEMBERの12行目でデータ読み込み時にエラーが発生しました。"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(": OK\n"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(Out("out.dat")));
}

TEST_F(RoundTripTool, FirstLoadDefinitionDialogIsAnsweredOk) {
  const std::string in = Out("in.dat");
  {
    std::ofstream f(in, std::ios::binary);
    f << "START                               Revision 8.00           Windows 7.50\r\n"
         "NODE\r\n    1,0,0,0,,    0,0.0,0.0,,0.0,\r\nSTOP\r\n";
  }
  const ToolRun run = RoundTrip(in + " " + Out("out.dat"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("dialog frmLoadCase"), std::string::npos) << run.err;
  EXPECT_NE(ReadBytes(Out("out.dat")).find("LOAD-DEFINITION\r\n 1,0,0,0,\""), std::string::npos);
}

// The question before an upgrade is answered OK and reports no problem: an
// older file comes out in the current format, its copy beside it.
TEST_F(RoundTripTool, OlderFormatIsUpgraded) {
  const fs::path old = fs::path(ZELK_FIXTURES_DIR) / "oldformat";
  fs::copy_file(old / "v70_model.dat", folder_ / "v70_model.dat");
  const ToolRun run = RoundTrip(Out("v70_model.dat") + " " + Out("out.dat"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("旧データ形式です。"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(Out("out.dat")), ReadBytes(old / "v70_model_golden.dat"));
  EXPECT_TRUE(fs::exists(folder_ / "v70_model.dt7"));
}

// The tool's private program folder goes with the run; the folder of a run
// that was killed (no run holds its lock) goes at the start of the next run,
// while the folder of a run still going is kept.
TEST_F(RoundTripTool, PrivateFoldersOfKilledRunsAreRemoved) {
  const fs::path temp = folder_ / "tmp";
  fs::create_directories(temp / "zelk3d-roundtrip-Killed" / "sub");
  std::ofstream(temp / "zelk3d-roundtrip-Killed" / "zelkwin.ini") << "x";
  fs::create_directories(temp / "zelk3d-roundtrip-Living");
  fs::create_directories(temp / "zelk3d-roundtrip-other-name");
  const int living = ::open((temp / "zelk3d-roundtrip-Living").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(living, 0);
  ASSERT_EQ(::flock(living, LOCK_EX | LOCK_NB), 0);
  const ToolRun run = RoundTrip(Fixture("all_sections.dat") + " " + Out("out.dat"), "TMPDIR=" + temp.string());
  ::close(living);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(temp)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"zelk3d-roundtrip-Living", "zelk3d-roundtrip-other-name"}));
}

TEST_F(RoundTripTool, WrongCommandLineAndMissingFile) {
  EXPECT_EQ(RoundTrip("only-one-argument").status, 2);
  EXPECT_EQ(RoundTrip(Out("missing.dat") + " " + Out("out.dat")).status, 1);
}

}  // namespace

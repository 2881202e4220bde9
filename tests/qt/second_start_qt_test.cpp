// A second start of the program from the folder of one that runs does not end
// silently: it calls the running one (which brings its window to the front),
// says so where it was started from, and leaves the running one running.
// Tried with copies of the built executable in a folder of the test's own,
// without a display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/SecondStart.h"
#include "app/Shutdown.h"
#include "support/HangGuard.h"
#include "support/TestFolder.h"

namespace zelk {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The executable of `folder`, without a display, its output into `log`.
pid_t Start(const std::string& folder, const std::string& log) {
  const std::string program = folder + "/zelk3d";
  const std::string home = "HOME=" + folder, platform = "QT_QPA_PLATFORM=offscreen";
  std::vector<std::string> environment{home, platform, "XDG_CONFIG_HOME=" + folder + "/config",
                                       "XDG_STATE_HOME=" + folder + "/state"};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    if (!entry.starts_with("HOME=") && !entry.starts_with("QT_QPA_PLATFORM=") && !entry.starts_with("XDG_"))
      environment.push_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execve(program.c_str(), argv, envp.data());
    ::_exit(127);
  }
  ::close(out);
  return pid;
}

TEST(SecondStart, CallsTheRunningProgramSaysSoAndLeavesItRunning) {
  testsupport::TestFolder folder("second-start");
  std::filesystem::copy_file(ZELK3D_PATH, folder.File("zelk3d"));
  std::ofstream(folder.File("zelkwin.ini"), std::ios::binary) << "[Data File]\r\n3DDataFileName=\r\n";
  const pid_t first = Start(folder.Path(), folder.File("first.log"));
  ASSERT_GT(first, 0);
  int status = 0;
  bool firstEnded = false;
  const auto ended = [&] { return firstEnded || (firstEnded = ::waitpid(first, &status, WNOHANG) == first); };
  // Running: its main window loaded (the settings file written at loading).
  EXPECT_TRUE(testsupport::PollUntil(
      [&] { return std::filesystem::exists(folder.File("Zelk3dio.ini")) || ended(); }));
  ASSERT_FALSE(ended()) << Slurp(folder.File("first.log"));

  const pid_t second = Start(folder.Path(), folder.File("second.log"));
  int secondStatus = 0;
  bool secondEnded = false;
  EXPECT_TRUE(testsupport::PollUntil([&] {
    return secondEnded || (secondEnded = ::waitpid(second, &secondStatus, WNOHANG) == second);
  }));
  if (!secondEnded) {
    ::kill(second, SIGKILL);
    ::waitpid(second, &secondStatus, 0);
  }
  ASSERT_TRUE(WIFEXITED(secondStatus));
  EXPECT_EQ(WEXITSTATUS(secondStatus), 0);
  EXPECT_EQ(Slurp(folder.File("second.log")), app::AlreadyRunningMessage);

  // The call did not end the running one (it would have died by it); a
  // termination signal does, its own way.
  ::kill(first, SIGTERM);
  if (!testsupport::PollUntil(ended)) {
    ::kill(first, SIGKILL);
    ::waitpid(first, &status, 0);
    FAIL() << "the running program did not end at SIGTERM";
  }
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status)) << Slurp(folder.File("first.log"));
  EXPECT_EQ(WEXITSTATUS(status), app::EndedStatus);
}

}  // namespace
}  // namespace zelk

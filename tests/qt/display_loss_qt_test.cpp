// The display going away under the program (its X server ended: a remote
// desktop closed, a desktop that crashed): a changed model is written to the
// backup file as at a termination signal, and the program ends without a
// crash. Tried against an X server of the test's own, which the test ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Backup.h"
#include "app/Form1.h"
#include "app/Shutdown.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/qt/DisplayLoss.h"
#include "platform/qt/QtHost.h"
#include "support/EditModel.h"
#include "support/HangGuard.h"
#include "support/TestFolder.h"

namespace zelk::qt {
namespace {

constexpr const char* kFolderVariable = "ZELK_DISPLAY_LOSS_FOLDER";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The program found on the search path, or "".
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return "";
}

// An X server of the test's own on a free display: its process, and the
// display's number (empty when it did not start).
struct OwnServer {
  pid_t pid = -1;
  std::string display;
};

// Runs `program` with `args` and `environment`, its output into `output`
// (when not -1): what a child of a process with threads may do before its
// exec is prepared here, beforehand.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& environment, int output) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (output >= 0) {
      ::dup2(output, 1);
      ::dup2(output, 2);
    }
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

// This process's environment, with the variables of `set` ("NAME=value")
// in place of its own.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set) {
  std::vector<std::string> all(set);
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& s : set) replaced = replaced || s.starts_with(name);
    if (!replaced) all.push_back(entry);
  }
  return all;
}

OwnServer ServerStart(const std::string& program) {
  OwnServer s;
  // The server writes the number of the display it took to this pipe.
  int fds[2];
  if (::pipe(fds) != 0) return s;
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  s.pid = Spawn(program,
                {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"},
                EnvironmentWith({}), -1);
  ::close(fds[1]);
  char c = 0;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') s.display += c;
  ::close(fds[0]);
  return s;
}

// The program runs on the test's own X server with a model changed and not
// saved; the test ends the server under it.
TEST(DisplayLoss, AChangedModelIsBackedUpAndTheProgramEndsWithoutACrash) {
  const std::string xvfb = OnPath("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "no Xvfb on this machine: the loss of a display is not tried";
  testsupport::TestFolder folder("display-loss");
  OwnServer server = ServerStart(xvfb);
  ASSERT_GT(server.pid, 0);
  ASSERT_FALSE(server.display.empty()) << "the X server did not start";

  // The program: this test binary, running the program's part below.
  char self[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  const std::string log = folder.File("program.log");
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(out, 0);
  const pid_t program = Spawn(self, {self, "--gtest_filter=DisplayLossProgram.*"},
                              EnvironmentWith({std::string(kFolderVariable) + "=" + folder.Path(),
                                               "DISPLAY=:" + server.display, "QT_QPA_PLATFORM=xcb"}),
                              out);
  ::close(out);
  ASSERT_GT(program, 0);
  int status = 0;
  const auto ended = [&] { return ::waitpid(program, &status, WNOHANG) == program; };
  const bool shown = testsupport::PollUntil(
      [&] { return std::filesystem::exists(folder.File("shown")) || ended(); });
  EXPECT_TRUE(shown && std::filesystem::exists(folder.File("shown"))) << Slurp(log);
  // The display goes.
  ::kill(server.pid, SIGTERM);
  ::waitpid(server.pid, nullptr, 0);
  const bool programEnded = std::filesystem::exists(folder.File("shown")) ? testsupport::PollUntil(ended) : true;
  if (!programEnded) {
    ::kill(program, SIGKILL);
    ::waitpid(program, &status, 0);
    FAIL() << "the program did not end when its display went\n" << Slurp(log);
  }
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << Slurp(log);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), DisplayLostExitStatus) << Slurp(log);
  // The changed model, in the backup file.
  const std::string backup = Slurp(folder.File(app::BackupDataFileName));
  EXPECT_NE(backup.find("NODE"), std::string::npos) << Slurp(log);
  EXPECT_NE(backup.find("   17,"), std::string::npos) << backup;
}

// The program's part of the test above, run by it in a process of its own on
// its X server: set up as main sets the program up, with node 17 added and not
// saved. Skipped when run otherwise.
TEST(DisplayLossProgram, RunsUntilItsDisplayGoes) {
  const char* folder = std::getenv(kFolderVariable);
  if (folder == nullptr) GTEST_SKIP() << "run by DisplayLoss on its own X server";
  int argc = 1;
  char name[] = "zelk3d";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  QtHost host;
  platform::SetProgramFolder(std::string(folder) + "/");
  // Installed as usual, so start-up does not stop to say it made the file.
  std::ofstream(std::string(folder) + "/zelkwin.ini", std::ios::binary) << "[Data File]\r\n3DDataFileName=\r\n";
  DisplayLossWatch watch([] { app::DisplayLost(); });
  app::Form1().Show();
  testsupport::EditModelStart();
  testsupport::NodeAdd(17, 1, 2, 3);
  model::ModelChanged();
  ASSERT_GT(model::ModelModified, 0);
  // Told once the window is on the display.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* w = host.WindowOf(app::Form1());
    if (w == nullptr || !w->isVisible()) return;
    poll.stop();
    std::ofstream(std::string(folder) + "/shown") << "x";
  });
  poll.start(20);
  QApplication::exec();
  ADD_FAILURE() << "the event loop ended";
}

}  // namespace
}  // namespace zelk::qt

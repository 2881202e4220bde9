// The child-process runner: current folder, exit status, the first line of
// standard error, and programs that cannot be started.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/LargePages.h"
#include "platform/Process.h"
#include "support/MappingFlags.h"
#include "support/HangGuard.h"
#include "support/TestFolder.h"

namespace zelk::platform {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ChildProcess, RunsInTheGivenFolderAndReportsStatusAndFirstErrorLine) {
  testsupport::TestFolder folder("process");
  const ProgramRunResult r = ChildProcessRunAndWait(
      {"/bin/sh", {"-c", "pwd > where.txt; printf '\\n  \\nfirst line\\r\\nsecond\\n' >&2; exit 3"}, folder.Path()});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitStatus, 3);
  EXPECT_EQ(r.firstMessageLine, "first line");
  std::string where = Slurp(folder.File("where.txt"));
  if (!where.empty() && where.back() == '\n') where.pop_back();
  EXPECT_EQ(std::filesystem::canonical(where), std::filesystem::canonical(folder.Path()));
}

TEST(ChildProcess, LargeErrorOutputDoesNotBlockTheProgram) {
  const ProgramRunResult r =
      ChildProcessRunAndWait({"/bin/sh", {"-c", "i=0; while [ $i -lt 20000 ]; do echo line$i >&2; i=$((i+1)); done"}, "/"});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.firstMessageLine, "line0");
}

// Output lines reach the caller as the program writes them, while it still
// runs, and the wait hook runs in between; standard error is kept apart.
TEST(ChildProcess, OutputLinesArriveWhileTheProgramRunsWithTheWaitHookBetween) {
  int waits = 0;
  std::vector<std::string> lines;
  std::vector<int> waitsAt;
  // The program writes its second line only once the hook has run twice since
  // its first: a caller that waited without running the hook would hold it
  // there until it gives up.
  testsupport::TestFolder folder("process_lines");
  const std::string go = folder.File("go");
  const ProgramWaitHook old = SetProgramWaitHook([&] {
    if (++waits >= (waitsAt.empty() ? 1 << 30 : waitsAt[0] + 2)) std::ofstream(go) << "x";
  });
  ProgramRunRequest request{"/bin/sh",
                            {"-c", "echo one; echo oops >&2; i=0; while [ ! -f go ] && [ $i -lt 1200 ]; do sleep 0.1; "
                                   "i=$((i+1)); done; printf 'two\\r\\n'; printf three"},
                            folder.Path()};
  request.progress = [&](const std::string& line) {
    lines.push_back(line);
    waitsAt.push_back(waits);
  };
  const ProgramRunResult r = ChildProcessRunAndWait(request);
  SetProgramWaitHook(old);
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.firstMessageLine, "oops");
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
  ASSERT_EQ(waitsAt.size(), 3u);
  // The hook ran between the first two lines.
  EXPECT_GE(waitsAt[1] - waitsAt[0], 2);
}

TEST(ChildProcess, ProgramsThatCannotStartAreReportedNotStarted) {
  testsupport::TestFolder folder("process");
  struct Case {
    const char* name;
    ProgramRunRequest request;
  };
  const Case cases[] = {
      {"missing program", {folder.File("no-such-program"), {}, folder.Path()}},
      {"missing folder", {"/bin/true", {}, folder.File("no-such-folder")}},
      {"not executable", {folder.File("where.txt"), {}, folder.Path()}},
  };
  std::ofstream(folder.File("where.txt")) << "x\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRunResult r = ChildProcessRunAndWait(c.request);
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.exitStatus, -1);
    EXPECT_FALSE(r.firstMessageLine.empty());
  }
}

TEST(ChildProcess, ASignalEndsWithItsNumberAbove128) {
  const ProgramRunResult r = ChildProcessRunAndWait({"/bin/sh", {"-c", "kill -9 $$"}, "/"});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitStatus, 128 + 9);
}

// A broken pipe ends the program as it would on its own, whatever this
// program set aside: an analysis whose caller is gone stops as it writes.
TEST(ChildProcess, TheProgramTakesTheDefaultActionOfABrokenPipe) {
  struct sigaction ignore {}, kept {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &kept);
  std::string ignored;
  const ProgramRunResult r = ChildProcessRunAndWait(
      {"/bin/sh", {"-c", "grep SigIgn /proc/self/status"}, "", [&](const std::string& line) { ignored = line; }});
  ::sigaction(SIGPIPE, &kept, nullptr);
  ASSERT_EQ(r.exitStatus, 0);
  ASSERT_EQ(ignored.rfind("SigIgn:", 0), 0u) << ignored;
  const unsigned long long mask = std::strtoull(ignored.substr(7).c_str(), nullptr, 16);
  EXPECT_EQ(mask & (1ull << (SIGPIPE - 1)), 0u) << ignored;
}

// The settings a request adds reach the program; a name this program's
// environment already sets keeps that value, and an entry that is no
// setting is left out.
TEST(ChildProcess, TheRequestsSettingsReachTheProgramUnlessTheEnvironmentSetsThem) {
  ASSERT_EQ(::setenv("ZELK_TEST_SET_HERE", "here", 1), 0);
  ::unsetenv("ZELK_TEST_ADDED");
  struct Case {
    const char* name;
    std::vector<std::string> settings;
    std::string expected;
  };
  const Case cases[] = {
      {"a new name", {"ZELK_TEST_ADDED=added"}, "added|here|"},
      {"a name the environment sets", {"ZELK_TEST_SET_HERE=request"}, "|here|"},
      {"an empty value", {"ZELK_TEST_ADDED="}, "|here|"},
      {"entries that are no settings", {"NOEQUALS", "=value"}, "|here|"},
      {"none", {}, "|here|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string seen;
    ProgramRunRequest request{"/bin/sh",
                              {"-c", "printf '%s|%s|%s\\n' \"$ZELK_TEST_ADDED\" \"$ZELK_TEST_SET_HERE\" \"$NOEQUALS\""},
                              "/",
                              [&](const std::string& line) { seen = line; }};
    request.environment = c.settings;
    const ProgramRunResult r = ChildProcessRunAndWait(request);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(seen, c.expected);
  }
  ::unsetenv("ZELK_TEST_SET_HERE");
}

// The program ends with the one that started it: killed during a long
// analysis, the program leaves no analysis running on its own to write
// results later.
TEST(ChildProcess, TheProgramEndsWhenItsCallerEnds) {
  testsupport::TestFolder folder("process_orphan");
  const std::string pidFile = folder.File("pid");
  const pid_t caller = ::fork();
  ASSERT_GE(caller, 0);
  if (caller == 0) {
    ChildProcessRunAndWait({"/bin/sh", {"-c", "echo $$ > pid.tmp; mv pid.tmp pid; exec sleep 60"}, folder.Path()});
    ::_exit(0);
  }
  std::string pid;
  ASSERT_TRUE(testsupport::PollUntil([&] { return !(pid = Slurp(pidFile)).empty(); }));
  const pid_t program = static_cast<pid_t>(std::stol(pid));
  ::kill(caller, SIGKILL);
  ::waitpid(caller, nullptr, 0);
  // Gone, or a zombie about to be reaped by its new parent.
  const auto ended = [&] {
    if (::kill(program, 0) != 0) return true;
    const std::string stat = Slurp("/proc/" + std::to_string(program) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || (close + 2 < stat.size() && stat[close + 2] == 'Z');
  };
  const bool gone = testsupport::PollUntil(ended);
  EXPECT_TRUE(gone);
  if (!gone) ::kill(program, SIGKILL);
}

// The program is ending (a termination signal came while the runner waits):
// the program waited for is ended there and then, not waited for to the end
// of its run, and is reaped; a run nobody stops is not reported stopped.
TEST(ChildProcess, AStopAskedWhileItWaitsEndsTheProgramAtOnce) {
  testsupport::TestFolder folder("process_stop");
  const std::string pidFile = folder.File("pid");
  std::string pid;
  const ProgramWaitHook old = SetProgramWaitHook([&] {
    // The stop is asked once the program is surely running.
    if (pid.empty()) pid = Slurp(pidFile);
    if (!pid.empty()) ProgramRunStop();
  });
  EXPECT_FALSE(ProgramRunWaiting());
  const ProgramRunResult r = ChildProcessRunAndWait(
      {"/bin/sh", {"-c", "echo $$ > pid.tmp; mv pid.tmp pid; exec sleep 600"}, folder.Path()});
  SetProgramWaitHook(old);
  EXPECT_TRUE(r.started);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.exitStatus, 128 + SIGKILL);
  ASSERT_FALSE(pid.empty());
  // Reaped: no such process is left, not even a zombie.
  EXPECT_NE(::kill(static_cast<pid_t>(std::stol(pid)), 0), 0);
  EXPECT_FALSE(ProgramRunWaiting());
  // A stop asked while nothing runs stops nothing later.
  ProgramRunStop();
  const ProgramRunResult next = ChildProcessRunAndWait({"/bin/sh", {"-c", "exit 3"}, "/"});
  EXPECT_FALSE(next.stopped);
  EXPECT_EQ(next.exitStatus, 3);
}

TEST(ProgramRunHook, AnInstalledRunnerReplacesTheChildProcessUntilRemoved) {
  int calls = 0;
  SetProgramRunHook([&](const ProgramRunRequest& req) {
    ++calls;
    EXPECT_EQ(req.folder, "/somewhere");
    return ProgramRunResult{true, 5, "scripted"};
  });
  EXPECT_EQ(ProgramRunAndWait({"/bin/true", {}, "/somewhere"}).exitStatus, 5);
  SetProgramRunHook({});
  EXPECT_EQ(ProgramRunAndWait({"/bin/true", {}, "/"}).exitStatus, 0);
  EXPECT_EQ(calls, 1);
}

// The detached start returns while the program still runs, in its folder; the
// program finishes on its own afterwards.
TEST(ChildProcessDetached, ReturnsAtOnceWhileTheProgramRunsInItsFolder) {
  testsupport::TestFolder folder("process");
  std::string why;
  ASSERT_TRUE(ChildProcessStartDetached(
      {"/bin/sh", {"-c", "while [ ! -f go ]; do sleep 0.02; done; pwd > where.txt"}, folder.Path()}, why))
      << why;
  EXPECT_TRUE(why.empty());
  // The program waits for "go", so it cannot have written anything yet.
  EXPECT_FALSE(std::filesystem::exists(folder.File("where.txt")));
  std::ofstream(folder.File("go")) << "x";
  ASSERT_TRUE(testsupport::PollUntil([&] { return !Slurp(folder.File("where.txt")).empty(); }));
  std::string where = Slurp(folder.File("where.txt"));
  if (!where.empty() && where.back() == '\n') where.pop_back();
  ASSERT_FALSE(where.empty());
  EXPECT_EQ(std::filesystem::canonical(where), std::filesystem::canonical(folder.Path()));
}

TEST(ChildProcessDetached, ProgramsThatCannotStartAreReported) {
  testsupport::TestFolder folder("process");
  std::ofstream(folder.File("plain.txt")) << "x\n";
  const ProgramRunRequest cases[] = {
      {folder.File("no-such-program"), {}, folder.Path()},
      {"/bin/true", {}, folder.File("no-such-folder")},
      {folder.File("plain.txt"), {}, folder.Path()},
  };
  for (const ProgramRunRequest& c : cases) {
    SCOPED_TRACE(c.program + " in " + c.folder);
    std::string why;
    EXPECT_FALSE(ChildProcessStartDetached(c, why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace zelk::platform

namespace zelk::platform {
namespace {

TEST(LargePages, ALargeBlockIsAdvisedBeforeItIsFilledAndASmallOneIsNot) {
  if (!testsupport::LargePagesAvailable()) GTEST_SKIP() << "no large pages in this kernel";
  // The advice must come before the first touch: a vector given its room and
  // then filled has its whole 2 MB pages in a mapping marked for large pages.
  std::vector<double> large;
  LargePagesReserve(large, kLargePageBlockMin / sizeof(double) + 1);
  large.resize(kLargePageBlockMin / sizeof(double) + 1, 1.0);
  const void* middle = large.data() + large.size() / 2;
  EXPECT_NE(testsupport::MappingFlags(middle).find(" hg"), std::string::npos) << testsupport::MappingFlags(middle);

  std::vector<double> small;
  LargePagesReserve(small, 1000);
  EXPECT_EQ(small.capacity(), 0u) << "a small table keeps the room it grows to";
}

}  // namespace
}  // namespace zelk::platform

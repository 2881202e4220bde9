#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/Busy.h"
#include "platform/Files.h"

extern char** environ;

namespace zelk::platform {

namespace {

ProgramRunHook& Runner() {
  static ProgramRunHook hook;
  return hook;
}

ProgramStartHook& Starter() {
  static ProgramStartHook hook;
  return hook;
}

ProgramWaitHook& Waiter() {
  static ProgramWaitHook hook;
  return hook;
}

// The child the runner waits for (0: none), and whether it was asked to stop.
pid_t waitedChild = 0;
bool stopAsked = false;

// How long the runner sleeps between two calls of the wait hook.
constexpr int kWaitMilliseconds = 100;

// The program's standard error and standard output, read as they come until
// both close: the first part of the errors is kept, output lines go to the
// progress callback, and the wait hook runs in between. `outFd` is -1 when
// the output is not read. Both descriptors are closed.
std::string OutputsRead(int errFd, int outFd, const std::function<void(const std::string&)>& progress) {
  std::string errText, outLine;
  char buffer[4096];
  struct pollfd fds[2] = {{errFd, POLLIN, 0}, {outFd, POLLIN, 0}};
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    const int ready = ::poll(fds, 2, kWaitMilliseconds);
    if (ready < 0 && errno != EINTR) break;
    for (int k = 0; k < 2 && ready > 0; ++k) {
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        ::close(fds[k].fd);
        fds[k].fd = -1;
        continue;
      }
      const std::size_t got = static_cast<std::size_t>(n);
      if (k == 0) {
        // Only the first lines matter; the rest is read and dropped so that
        // the program never blocks on a full pipe.
        if (errText.size() < 65536) errText.append(buffer, got);
        continue;
      }
      for (std::size_t i = 0; i < got; ++i) {
        if (buffer[i] != '\n') {
          if (outLine.size() < 4096) outLine += buffer[i];
          continue;
        }
        if (!outLine.empty() && outLine.back() == '\r') outLine.pop_back();
        progress(outLine);
        outLine.clear();
      }
    }
    ProgramWaitEvents();
    if (stopAsked && waitedChild > 0) {
      // Killed outright: the program's files are written whole or not at all,
      // and it has nothing to put right on its way out.
      ::kill(waitedChild, SIGKILL);
      waitedChild = -waitedChild;
    }
  }
  for (const pollfd& f : fds)
    if (f.fd >= 0) ::close(f.fd);
  if (!outLine.empty()) progress(outLine);
  return errText;
}

ProgramRunResult NotStarted(const std::string& what, int err) {
  ProgramRunResult r;
  r.firstMessageLine = what + ": " + std::strerror(err);
  return r;
}

// The program and its arguments as execv takes them: argv[0] the program,
// a null pointer last. Built before the fork, so the child only reads it.
class ArgumentVector {
 public:
  ArgumentVector(const std::string& program, const std::vector<std::string>& arguments) : args_{program} {
    args_.insert(args_.end(), arguments.begin(), arguments.end());
    for (std::string& a : args_) argv_.push_back(a.data());
    argv_.push_back(nullptr);
  }
  char* const* data() const { return argv_.data(); }

 private:
  std::vector<std::string> args_;
  std::vector<char*> argv_;
};

// This program's environment and the request's settings whose names it
// does not set, as execve takes them. Built before the fork, so the child
// only reads it.
class EnvironmentVector {
 public:
  explicit EnvironmentVector(const std::vector<std::string>& settings) {
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) envp_.push_back(*e);
    for (const std::string& setting : settings) {
      const std::size_t eq = setting.find('=');
      if (eq == std::string::npos || eq == 0) continue;
      if (std::getenv(setting.substr(0, eq).c_str()) != nullptr) continue;
      added_.push_back(setting);
    }
    for (std::string& a : added_) envp_.push_back(a.data());
    envp_.push_back(nullptr);
  }
  char* const* data() const { return envp_.data(); }

 private:
  std::vector<std::string> added_;
  std::vector<char*> envp_;
};

// The errno a child wrote into its close-on-exec pipe when it could not start
// the program; 0 when the pipe closed empty (the program was started). The
// read end is closed.
int ExecErrorRead(int fd) {
  int err = 0;
  ssize_t got;
  do {
    got = ::read(fd, &err, sizeof err);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  return got == static_cast<ssize_t>(sizeof err) ? err : 0;
}

// What to name when the start failed: a missing working folder rather than
// the program, since exec reports both as "no such file".
const std::string& StartFailureName(const std::string& program, const std::string& folder, int err) {
  return err == ENOENT && !folder.empty() && !FolderExists(folder) ? folder : program;
}

// The first line with something other than blanks in it.
std::string FirstLine(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") != std::string::npos) return line;
    at = end + 1;
  }
  return {};
}

}  // namespace

ProgramRunHook SetProgramRunHook(ProgramRunHook hook) { return std::exchange(Runner(), std::move(hook)); }

ProgramRunResult ProgramRunAndWait(const ProgramRunRequest& request) {
  if (Runner()) return Runner()(request);
  return ChildProcessRunAndWait(request);
}

ProgramRunResult ChildProcessRunAndWait(const ProgramRunRequest& request) {
  const std::string program = NativePath(request.program);
  const std::string folder = NativePath(request.folder);
  ArgumentVector argv(program, request.arguments);
  EnvironmentVector envp(request.environment);

  // Standard error comes back through one pipe, standard output through
  // another when it is read; a third, closed on exec, carries the reason when
  // the child could not start the program.
  int errPipe[2], outPipe[2] = {-1, -1}, execPipe[2];
  const bool readOutput = static_cast<bool>(request.progress);
  if (::pipe2(errPipe, O_CLOEXEC) != 0) return NotStarted(program, errno);
  if ((readOutput && ::pipe2(outPipe, O_CLOEXEC) != 0) || ::pipe2(execPipe, O_CLOEXEC) != 0) {
    const int err = errno;
    for (int fd : {errPipe[0], errPipe[1], outPipe[0], outPipe[1]})
      if (fd >= 0) ::close(fd);
    return NotStarted(program, err);
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int err = errno;
    for (int fd : {errPipe[0], errPipe[1], outPipe[0], outPipe[1], execPipe[0], execPipe[1]})
      if (fd >= 0) ::close(fd);
    return NotStarted(program, err);
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here on.
    // The program ends with this one: left running after its caller is gone
    // it would write results nobody waits for, stamped with a data file that
    // may be saved again meanwhile. The kernel ends it when its parent ends
    // (a caller already gone before the request ends it here), and a pipe
    // whose reader is gone ends it as it writes (the signal's default, which
    // this program may have set aside).
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &byDefault, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);
    int err = 0;
    if (::dup2(errPipe[1], STDERR_FILENO) < 0) err = errno;
    if (err == 0 && readOutput && ::dup2(outPipe[1], STDOUT_FILENO) < 0) err = errno;
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
    if (err == 0 && !folder.empty() && ::chdir(folder.c_str()) != 0) err = errno;
    if (err == 0) {
      ::execve(program.c_str(), argv.data(), envp.data());
      err = errno;
    }
    [[maybe_unused]] ssize_t w = ::write(execPipe[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(errPipe[1]);
  if (readOutput) ::close(outPipe[1]);
  ::close(execPipe[1]);

  struct Waited {
    explicit Waited(pid_t pid) {
      waitedChild = pid;
      stopAsked = false;
    }
    ~Waited() {
      waitedChild = 0;
      stopAsked = false;
    }
    bool Stopped() const { return waitedChild < 0; }
  } waited(pid);
  const std::string errText = OutputsRead(errPipe[0], outPipe[0], request.progress);
  const int execErr = ExecErrorRead(execPipe[0]);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return NotStarted(program, errno);
  }
  if (execErr != 0) return NotStarted(StartFailureName(program, folder, execErr), execErr);

  ProgramRunResult r;
  r.started = true;
  r.stopped = waited.Stopped();
  if (WIFEXITED(status))
    r.exitStatus = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) {
    r.signal = WTERMSIG(status);
    r.exitStatus = 128 + r.signal;
  }
  r.firstMessageLine = FirstLine(errText);
  return r;
}

void ProgramRunStop() {
  if (waitedChild != 0) stopAsked = true;
}

bool ProgramRunWaiting() { return waitedChild != 0; }

void ProgramWaitEvents() {
  const BusyScope busy(BusyScope::Model::Whole);
  if (Waiter()) Waiter()();
}

ProgramWaitHook SetProgramWaitHook(ProgramWaitHook hook) { return std::exchange(Waiter(), std::move(hook)); }

ProgramStartHook SetProgramStartHook(ProgramStartHook hook) { return std::exchange(Starter(), std::move(hook)); }

bool ProgramStartDetached(const ProgramRunRequest& request, std::string& why) {
  why.clear();
  if (Starter()) return Starter()(request, why);
  return ChildProcessStartDetached(request, why);
}

bool ChildProcessStartDetached(const ProgramRunRequest& request, std::string& why) {
  const std::string program = NativePath(request.program);
  const std::string folder = NativePath(request.folder);
  ArgumentVector argv(program, request.arguments);

  // The program is started by a short-lived intermediate child, so that it
  // belongs to the system and never lingers as our zombie; a pipe closed on
  // exec carries the reason when it could not be started.
  int execPipe[2];
  if (::pipe2(execPipe, O_CLOEXEC) != 0) {
    why = NotStarted(program, errno).firstMessageLine;
    return false;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int err = errno;
    ::close(execPipe[0]);
    ::close(execPipe[1]);
    why = NotStarted(program, err).firstMessageLine;
    return false;
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here on.
    ::close(execPipe[0]);
    int err = 0;
    const pid_t grandchild = ::fork();
    if (grandchild < 0) {
      err = errno;
      [[maybe_unused]] ssize_t w = ::write(execPipe[1], &err, sizeof err);
      ::_exit(127);
    }
    if (grandchild > 0) ::_exit(0);
    ::setsid();
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) err = errno;
    if (err == 0) {
      ::execv(program.c_str(), argv.data());
      err = errno;
    }
    [[maybe_unused]] ssize_t w = ::write(execPipe[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(execPipe[1]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const int execErr = ExecErrorRead(execPipe[0]);
  if (execErr != 0) {
    why = NotStarted(StartFailureName(program, folder, execErr), execErr).firstMessageLine;
    return false;
  }
  return true;
}

}  // namespace zelk::platform

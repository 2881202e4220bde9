#pragma once
// Starting another program and waiting for it: the analysis run hands the
// saved model to the analysis program this way and blocks until it ends,
// while the windows stay painted (the wait hook below) and the program's
// progress lines reach the caller.
// The option programs are started detached instead: the window that starts
// them stays usable while they run.
// The default runner starts the program as a child process (POSIX); tests
// install a scripted runner so that no program is started.
#include <functional>
#include <string>
#include <vector>

namespace zelk::platform {

struct ProgramRunRequest {
  // Path of the program file.
  std::string program;
  // Arguments after the program name.
  std::vector<std::string> arguments;
  // Current folder of the started program.
  std::string folder;
  // When set, the program's standard output is read while it runs and each
  // line of it (without its line end) is handed here as it comes; otherwise
  // the output goes where this program's goes.
  std::function<void(const std::string& line)> progress{};
  // "NAME=VALUE" settings the program is started with on top of this
  // program's environment; a name this environment already sets keeps its
  // value (the user's own setting stands).
  std::vector<std::string> environment{};
};

struct ProgramRunResult {
  // False when the program could not be started (missing, not executable,
  // no such folder); `exitStatus` is then -1.
  bool started = false;
  // The exit status, or 128 + the signal number when a signal ended it.
  int exitStatus = -1;
  // The first non-empty line the program wrote to its standard error, or the
  // reason it could not be started.
  std::string firstMessageLine;
  // Ended by ProgramRunStop before it ended by itself.
  bool stopped = false;
  // The signal that ended it (0 when it ended by itself).
  int signal = 0;
};

// Starts the program in the request's folder and waits for it to end. The
// caller's thread is blocked meanwhile. Never throws.
using ProgramRunHook = std::function<ProgramRunResult(const ProgramRunRequest&)>;
ProgramRunResult ProgramRunAndWait(const ProgramRunRequest& request);
// Installs a runner and returns the previous one; an empty hook restores the
// child-process runner.
ProgramRunHook SetProgramRunHook(ProgramRunHook hook);

// The child-process runner itself. While the program runs it calls the wait
// hook about ten times a second and after each progress line. The program
// ends when this one ends (it is never left running on its own), and takes
// the default action of a broken pipe whatever this program set.
ProgramRunResult ChildProcessRunAndWait(const ProgramRunRequest& request);

// Ends the program the runner waits for at once (the program is ending: its
// results would belong to nobody); the runner then returns with `stopped`.
// Nothing when no program runs. Called from the wait hook's thread.
void ProgramRunStop();
// Whether the runner waits for a program now.
bool ProgramRunWaiting();

// What the caller's thread does while the runner waits: the Qt host paints
// its windows there (and lets no input through, so that nothing is edited
// meanwhile). The default does nothing.
using ProgramWaitHook = std::function<void()>;
void ProgramWaitEvents();
// Installs a wait hook and returns the previous one; an empty hook restores
// the default.
ProgramWaitHook SetProgramWaitHook(ProgramWaitHook hook);

// Starts the program in the request's folder and returns at once: the
// program runs on its own, its output is not read and its end is not
// awaited (it is reaped by its own). True when the program was started;
// false with `why` filled when it could not be (missing, not executable, no
// such folder). Never throws.
using ProgramStartHook = std::function<bool(const ProgramRunRequest&, std::string& why)>;
bool ProgramStartDetached(const ProgramRunRequest& request, std::string& why);
// Installs a starter and returns the previous one; an empty hook restores the
// child-process starter.
ProgramStartHook SetProgramStartHook(ProgramStartHook hook);
// The child-process starter itself.
bool ChildProcessStartDetached(const ProgramRunRequest& request, std::string& why);

}  // namespace zelk::platform

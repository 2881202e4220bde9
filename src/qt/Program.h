#pragma once
// The program as the executable runs it: the Qt application and host, the
// splash window, and the five ways it may end wired to the program's own
// steps: the menu and the close box (their questions, then the end), a
// termination signal (the backup of a changed model, then the end), the
// display's loss and a fatal error (the backup written without touching the
// display, then an end without any teardown). The program is composed
// (app::CompositionRootInstall) before this is called.
#include <functional>

namespace zelk::qt {

class QtHost;

// Runs the program until it ends and returns its exit status (app/Shutdown.h).
// `started`, when given, is called once the host stands, before the event
// loop runs (a test drives the program from there).
int ProgramRun(int argc, char** argv, const std::function<void(QtHost&)>& started = {});

}  // namespace zelk::qt

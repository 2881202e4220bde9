#pragma once
// The program's own help window: a help page (HTML beside the program) shown
// in a window of the program, its links followed there, so that help needs
// no program of the desktop to open HTML with. The window system installs
// the viewer; without one nothing is shown.
#include <functional>
#include <string>

namespace zelk::platform {

// Shows the page at `path` and returns true; false when no viewer is
// installed or the page cannot be shown.
using HelpViewerHook = std::function<bool(const std::string& path)>;
bool HelpViewerShow(const std::string& path);
HelpViewerHook SetHelpViewerHook(HelpViewerHook hook);

}  // namespace zelk::platform

#pragma once
// Help pages: the program names a page relative to its help folder
// ("\Z75-05-02.mht"); the application installs the opener that prepends the
// folder and hands the page to the shell. Without a hook nothing opens.
#include <functional>
#include <string>

namespace zelk::platform {

using HelpPageHook = std::function<void(const std::string& page)>;
void HelpPageOpen(const std::string& page);
HelpPageHook SetHelpPageHook(HelpPageHook hook);

}  // namespace zelk::platform

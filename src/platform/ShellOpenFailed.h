#pragma once
// A viewer that ShellOpen (Help.h) started and that failed after it returned
// (the desktop's launcher found nothing to show the file with): the opener
// reports it here once, with the result that says why (ShellNoAssociation).
#include <functional>
#include <string>

namespace zelk::platform {

using ShellOpenFailedHook = std::function<void(const std::string& path, int result)>;
void ShellOpenFailed(const std::string& path, int result);
ShellOpenFailedHook SetShellOpenFailedHook(ShellOpenFailedHook hook);

}  // namespace zelk::platform

#pragma once
// Help pages: the program names a page relative to its help folder
// ("\Z75-05-02.mht"); the application installs the opener that prepends the
// folder and hands the page to the shell. Without a hook nothing opens.
//
// The shell's open: a file shown by the desktop's viewer for its type.
#include <functional>
#include <string>

namespace zelk::platform {

using HelpPageHook = std::function<void(const std::string& page)>;
void HelpPageOpen(const std::string& page);
HelpPageHook SetHelpPageHook(HelpPageHook hook);
// A dialog's KeyDown with the form's key preview: F1 opens `page` and is
// consumed, so no control sees it; other keys pass unchanged.
void HelpKeyDown(int& keyCode, const std::string& page);

// Results of ShellOpen, as the classic shell gave them: above 32 the viewer
// was started; otherwise the reason.
enum ShellOpenResult : int {
  ShellOutOfMemory = 0,
  ShellFileNotFound = 2,
  ShellPathNotFound = 3,
  ShellAccessDenied = 5,
  ShellBadFormat = 11,
  ShellAssociationIncomplete = 27,
  ShellNoAssociation = 31,
  ShellStarted = 33,
};

// Opens `path` in the desktop's viewer for its type and returns at once.
// Without a hook: 3 when the folder is missing, 2 when the file is, else 31
// (no desktop to open it with).
using ShellOpenHook = std::function<int(const std::string& path)>;
int ShellOpen(const std::string& path);
ShellOpenHook SetShellOpenHook(ShellOpenHook hook);

// The existence checks every opener makes first: 3 folder missing, 2 file
// missing, 0 when the file is there.
int ShellOpenMissing(const std::string& path);

}  // namespace zelk::platform

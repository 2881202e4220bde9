#pragma once
// Platform hooks besides the message and input boxes (MsgBox.h): the file
// dialog and pending-event processing. The Qt host installs real ones; tests
// install scripted ones (an unexpected call fails the test).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zelk::platform {

struct FileDialogRequest {
  bool save = false;
  // "description|pattern|…" as the program sets it (a trailing "|" or "| "
  // forms an empty entry that is not shown).
  std::string filter;
  int filterIndex = 1;
  // Preset file name (full path or empty).
  std::string fileName;
  // 2: ask before overwriting an existing file.
  int flags = 0;
  // Empty: the platform's default title.
  std::string title;
  std::string defaultExt;
  // Empty: the process's current folder.
  std::string initDir;
};

// The (description, pattern) pairs of a filter text; empty entries dropped.
std::vector<std::pair<std::string, std::string>> ParseFileFilter(const std::string& filter);

// Returns the chosen full path, or nothing when the user cancelled.
using FileDialogHook = std::function<std::optional<std::string>(const FileDialogRequest&)>;
std::optional<std::string> FileDialog(const FileDialogRequest& request);
// The default hook cancels every dialog.
FileDialogHook SetFileDialogHook(FileDialogHook hook);

// The colour chooser: the start colour (0x00BBGGRR) in, the chosen colour
// out, or nothing when the user cancelled. The default hook cancels.
using ColorDialogHook = std::function<std::optional<long>(long initial)>;
std::optional<long> ColorDialog(long initial);
ColorDialogHook SetColorDialogHook(ColorDialogHook hook);

// Processes pending window events once. The default does nothing.
using DoEventsHook = std::function<void()>;
void DoEvents();
DoEventsHook SetDoEventsHook(DoEventsHook hook);

// The program's end (the classic End statement): the Qt host leaves its
// event loop; the default only counts the request, so tests can see it.
using EndHook = std::function<void()>;
void End();
EndHook SetEndHook(EndHook hook);
int EndRequests();

}  // namespace zelk::platform

#pragma once
// The system clipboard as plain text: cleared, given a text, read back. The
// Qt host installs the real clipboard; tests install a scripted one. Without
// a hook the clipboard is a text held in the process.
#include <functional>
#include <string>

namespace zelk::platform {

struct ClipboardHook {
  std::function<void()> Clear;
  std::function<void(const std::string& text)> SetText;
  // The empty text when the clipboard holds no text.
  std::function<std::string()> GetText;
};

void ClipboardClear();
void ClipboardSetText(const std::string& text);
std::string ClipboardGetText();

// Installs a hook and returns the previous one (an empty hook: the
// in-process clipboard).
ClipboardHook SetClipboardHook(ClipboardHook hook);

}  // namespace zelk::platform

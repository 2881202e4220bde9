#pragma once
// Message and input boxes are hooks: the Qt host installs real dialogs, tests
// install scripted ones that check the exact text and give the answer.
#include <functional>
#include <string>

namespace zelk::platform {

// Button sets and icons combine as in the old API (vbOKOnly + vbExclamation …).
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};

// Answers.
enum MsgBoxResult : int {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7,
};

using MsgBoxHook = std::function<int(const std::string& prompt, int style, const std::string& title)>;
using InputBoxHook = std::function<std::string(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText)>;

// The title a box shows when its caller gives none; an explicitly empty
// title shows an empty title bar.
inline constexpr const char* ApplicationTitle = "ZELK/3D";

// Shows a message box through the installed hook and returns its answer.
int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = ApplicationTitle);
// Shows an input box; the empty text when cancelled.
std::string InputBox(const std::string& prompt, const std::string& title = ApplicationTitle,
                     const std::string& defaultText = "");

// Installs a hook and returns the previous one. The default hooks write the
// text to standard error and answer OK (or the first button) / the default text.
MsgBoxHook SetMsgBoxHook(MsgBoxHook hook);
InputBoxHook SetInputBoxHook(InputBoxHook hook);

}  // namespace zelk::platform

/*
 * Sends message and input boxes through one replaceable hook each, held for the whole process.
 * Without an installed hook, the text goes to standard error and a fixed answer comes back, so
 * nothing waits for a user.
 */
#include "platform/MsgBox.h"

#include <iostream>
#include <utility>

namespace zelk::platform {
namespace {

int DefaultMsgBox(const std::string& prompt, int style, const std::string& title) {
  std::cerr << (title.empty() ? std::string() : title + ": ") << prompt << '\n';
  // The low three bits hold the button set, the icon bits start at 16: vbYesNo + vbQuestion is 36,
  // and 36 & 7 gives 4, answered vbYes.
  switch (style & 7) {
    case vbYesNoCancel:
    case vbYesNo: return vbYes;
    case vbAbortRetryIgnore: return vbAbort;
    case vbRetryCancel: return vbRetry;
    default: return vbOK;
  }
}

std::string DefaultInputBox(const std::string& prompt, const std::string& title,
                            const std::string& defaultText) {
  std::cerr << (title.empty() ? std::string() : title + ": ") << prompt << '\n';
  return defaultText;
}

MsgBoxHook& CurrentMsgBox() {
  static MsgBoxHook hook = DefaultMsgBox;
  return hook;
}

InputBoxHook& CurrentInputBox() {
  static InputBoxHook hook = DefaultInputBox;
  return hook;
}

}  // namespace

int MsgBox(const std::string& prompt, int style, const std::string& title) {
  return CurrentMsgBox()(prompt, style, title);
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  return CurrentInputBox()(prompt, title, defaultText);
}

MsgBoxHook SetMsgBoxHook(MsgBoxHook hook) {
  // An empty std::function would throw when called, so it becomes the default.
  if (!hook) hook = DefaultMsgBox;
  return std::exchange(CurrentMsgBox(), std::move(hook));
}

InputBoxHook SetInputBoxHook(InputBoxHook hook) {
  if (!hook) hook = DefaultInputBox;
  return std::exchange(CurrentInputBox(), std::move(hook));
}

}  // namespace zelk::platform

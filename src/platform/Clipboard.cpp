/*
 * Each clipboard call goes to the installed hook's function, or else to one string kept in the
 * process.
 */
#include "platform/Clipboard.h"

#include <utility>

namespace zelk::platform {
namespace {

ClipboardHook& Hook() {
  static ClipboardHook hook;
  return hook;
}

std::string& HeldText() {
  static std::string text;
  return text;
}

}  // namespace

void ClipboardClear() {
  // Each member is tested on its own, so a partly filled hook mixes its clipboard with the held
  // text.
  if (Hook().Clear)
    Hook().Clear();
  else
    HeldText().clear();
}

void ClipboardSetText(const std::string& text) {
  if (Hook().SetText)
    Hook().SetText(text);
  else
    HeldText() = text;
}

std::string ClipboardGetText() { return Hook().GetText ? Hook().GetText() : HeldText(); }

ClipboardHook SetClipboardHook(ClipboardHook hook) { return std::exchange(Hook(), std::move(hook)); }

}  // namespace zelk::platform

/*
 * Hands a page's path to the installed viewer; with none, the && yields false before an empty
 * function is called.
 */
#include "platform/HelpViewer.h"

#include <utility>

namespace zelk::platform {
namespace {

HelpViewerHook& Hook() {
  static HelpViewerHook hook;
  return hook;
}

}  // namespace

bool HelpViewerShow(const std::string& path) { return Hook() && Hook()(path); }

HelpViewerHook SetHelpViewerHook(HelpViewerHook hook) { return std::exchange(Hook(), std::move(hook)); }

}  // namespace zelk::platform

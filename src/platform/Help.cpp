#include "platform/Help.h"

#include <utility>

namespace zelk::platform {
namespace {

HelpPageHook& Hook() {
  static HelpPageHook hook;
  return hook;
}

}  // namespace

void HelpPageOpen(const std::string& page) {
  if (Hook()) Hook()(page);
}

HelpPageHook SetHelpPageHook(HelpPageHook hook) { return std::exchange(Hook(), std::move(hook)); }

}  // namespace zelk::platform

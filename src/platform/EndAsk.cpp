/*
 * Counts requests to end and passes each one to a replaceable hook.
 */
#include "platform/EndAsk.h"

#include <utility>

namespace zelk::platform {
namespace {

int endAsks = 0;

EndHook& CurrentEndAsk() {
  static EndHook hook = [] {};
  return hook;
}

}  // namespace

void EndAsk() {
  ++endAsks;
  CurrentEndAsk()();
}

EndHook SetEndAskHook(EndHook hook) {
  // Calling an empty std::function throws, so a no-op replaces it.
  if (!hook) hook = [] {};
  return std::exchange(CurrentEndAsk(), std::move(hook));
}

int EndAsks() { return endAsks; }

}  // namespace zelk::platform

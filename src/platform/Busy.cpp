#include "platform/Busy.h"

#include <deque>
#include <utility>

namespace zelk::platform {

namespace {

int depth = 0;
// How many of the standing scopes change the model.
int changing = 0;
// Set while the end hook runs: a scope it opens and closes is not the last.
bool ending = false;

BusyEndHook& EndHook() {
  static BusyEndHook hook;
  return hook;
}

std::deque<std::function<void()>>& Waiting() {
  static std::deque<std::function<void()>> steps;
  return steps;
}

void WaitingRun() {
  while (depth == 0 && !Waiting().empty()) {
    std::function<void()> step = std::move(Waiting().front());
    Waiting().pop_front();
    try {
      step();
    } catch (...) {
      // A step's failure is its own; the rest still run.
    }
  }
}

}  // namespace

BusyScope::BusyScope(Model model) : model_(model) {
  ++depth;
  if (model_ == Model::Changes) ++changing;
}

BusyScope::~BusyScope() {
  if (depth == 1 && !ending && EndHook()) {
    ending = true;
    try {
      EndHook()();
    } catch (...) {
      // What could not be delivered is not delivered.
    }
    ending = false;
  }
  if (model_ == Model::Changes) --changing;
  if (--depth == 0) WaitingRun();
}

int BusyDepth() { return depth; }

bool ModelBetweenStates() { return changing > 0; }

BusyEndHook SetBusyEndHook(BusyEndHook hook) { return std::exchange(EndHook(), std::move(hook)); }

void WhenIdle(std::function<void()> step) {
  if (!step) return;
  Waiting().push_back(std::move(step));
  WaitingRun();
}

}  // namespace zelk::platform

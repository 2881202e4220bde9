#include "engine/SolveProgress.h"

#include <utility>

namespace zelk::engine {

namespace {

SolveProgressHook& Hook() {
  static SolveProgressHook hook;
  return hook;
}

}  // namespace

SolveProgressHook SetSolveProgressHook(SolveProgressHook hook) { return std::exchange(Hook(), std::move(hook)); }

void SolveProgress(const std::string& step) {
  if (Hook()) Hook()(step);
}

std::string ProgressOfCase(int ordinal, int count, int iteration) {
  std::string text = "ケース " + std::to_string(ordinal) + "/" + std::to_string(count);
  if (iteration > 1) text += " 反復 " + std::to_string(iteration);
  return text;
}

}  // namespace zelk::engine

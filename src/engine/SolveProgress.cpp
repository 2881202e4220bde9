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
  // Half-width katakana and no blanks but one: the work label holds about
  // seven full-width characters.
  std::string text = "ｹｰｽ" + std::to_string(ordinal) + "/" + std::to_string(count);
  if (iteration > 1) text += " 反復" + std::to_string(iteration);
  return text;
}

}  // namespace zelk::engine

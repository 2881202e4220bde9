/*
 * Routes help pages and file opens to installed hooks. Each hook lives in a function-local static
 * that starts empty and is reached by reference, so a setter swaps in the new one and returns the
 * old for the caller to put back. ShellOpen consults the disk itself only when no hook is set.
 */
#include "platform/Help.h"

#include <filesystem>
#include <utility>

#include "platform/ShellOpenFailed.h"

namespace zelk::platform {
namespace {

HelpPageHook& Hook() {
  static HelpPageHook hook;
  return hook;
}

ShellOpenHook& OpenHook() {
  static ShellOpenHook hook;
  return hook;
}

ShellOpenFailedHook& FailedHook() {
  static ShellOpenFailedHook hook;
  return hook;
}

}  // namespace

void HelpPageOpen(const std::string& page) {
  if (Hook()) Hook()(page);
}

HelpPageHook SetHelpPageHook(HelpPageHook hook) { return std::exchange(Hook(), std::move(hook)); }

void HelpKeyDown(int& keyCode, const std::string& page) {
  if (keyCode != 112) return;
  keyCode = 0;
  HelpPageOpen(page);
}

// The error_code overloads keep a failed lookup from throwing; it counts as missing. A bare
// "plan.txt" has no parent path, so "." is tested as its folder.
int ShellOpenMissing(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p(path);
  const std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, ec)) return ShellPathNotFound;
  if (!std::filesystem::is_regular_file(p, ec)) return ShellFileNotFound;
  return 0;
}

int ShellOpen(const std::string& path) {
  if (OpenHook()) return OpenHook()(path);
  const int missing = ShellOpenMissing(path);
  return missing != 0 ? missing : ShellNoAssociation;
}

ShellOpenHook SetShellOpenHook(ShellOpenHook hook) { return std::exchange(OpenHook(), std::move(hook)); }

void ShellOpenFailed(const std::string& path, int result) {
  if (FailedHook()) FailedHook()(path, result);
}

ShellOpenFailedHook SetShellOpenFailedHook(ShellOpenFailedHook hook) {
  return std::exchange(FailedHook(), std::move(hook));
}

}  // namespace zelk::platform

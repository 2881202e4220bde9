/*
 * Maps an application, section and key onto one profile file, whose path is worked out anew on
 * each call from an override or the environment, so a change of either takes effect at once.
 */
#include "platform/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Files.h"
#include "platform/Profile.h"

namespace zelk::platform {
namespace {

// Held inside a function so that it is made on first use, whatever the order in which static
// objects are set up.
std::string& PathOverride() {
  static std::string path;
  return path;
}

std::string StoreSection(std::string_view appName, std::string_view section) {
  std::string name(appName);
  name += '/';
  name += section;
  return name;
}

}  // namespace

std::string SettingsFilePath() {
  if (!PathOverride().empty()) return PathOverride();
  std::string base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home != nullptr ? home : "") + "/.config";
  }
  return PathJoin(PathJoin(base, "zelk3d"), "settings.ini");
}

void SetSettingsFilePath(std::string path) { PathOverride() = std::move(path); }

std::string GetSetting(std::string_view appName, std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
  return GetPrivateProfileString(StoreSection(appName, section), key, defaultValue, SettingsFilePath());
}

bool SaveSetting(std::string_view appName, std::string_view section, std::string_view key,
                 std::string_view value) {
  const std::string path = SettingsFilePath();
  std::error_code ec;
  // Given `ec`, the call reports failure without throwing a filesystem error; a folder that could
  // not be made then shows as a failed write below.
  std::filesystem::create_directories(NativePath(PathFolder(path)), ec);
  return WritePrivateProfileString(StoreSection(appName, section), key, value, path);
}

}  // namespace zelk::platform

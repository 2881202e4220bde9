#pragma once
// The per-user settings store: text values by application, section and key,
// kept from one run of the program to the next in one profile file per user,
// $XDG_CONFIG_HOME/zelk3d/settings.ini ($HOME/.config when XDG_CONFIG_HOME
// is unset, empty or not absolute). An application's section is the file's
// section "application/section"; keys are matched as profile files match them.
//
// A value never stored reads as the default (the empty text unless given).
// Saving creates the folder and the file when missing and replaces the file
// atomically; a failure leaves the store as it was and is reported by the
// result, never thrown.
#include <string>
#include <string_view>

namespace zelk::platform {

// The store's file. Tests point it at a file of their own.
std::string SettingsFilePath();
// An empty path goes back to the per-user file.
void SetSettingsFilePath(std::string path);

std::string GetSetting(std::string_view appName, std::string_view section, std::string_view key,
                       std::string_view defaultValue = "");
bool SaveSetting(std::string_view appName, std::string_view section, std::string_view key,
                 std::string_view value);

}  // namespace zelk::platform

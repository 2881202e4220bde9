#pragma once
// Where the program writes its settings: the program folder, or the user's
// own folder where an installed program's folder cannot be written.
#include <string>
#include <string_view>

namespace zelk::platform {

// Whether the program may write files in `folder` (an installed program's
// folder is read-only to its users).
bool FolderWritable(const std::string& folder);
// The folder of the settings the program writes and the analysis programs
// read (zelkwin.ini, ZELK3DIO.ini), with a trailing "/": ProgramFolder where
// it can be written; else the user's configuration folder,
// $XDG_CONFIG_HOME/zelk3d or $HOME/.config/zelk3d, made when missing
// (ProgramFolder still when that cannot be made).
std::string SettingsFolder();
// The settings file `name` in SettingsFolder. When that is the user's folder
// and the file is missing there, the program folder's copy (an installation's
// own) is copied there first, so its other lines are kept.
std::string SettingsFileIn(std::string_view name);

}  // namespace zelk::platform

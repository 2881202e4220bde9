#pragma once
// Where the program writes its settings and its work files: the program
// folder where it is this user's own to write, else the user's own folder
// (an installed program's folder, which its users cannot write, or one that
// a group of users writes together, where each would write the others'
// files).
#include <string>
#include <string_view>

namespace zelk::platform {

// Whether the program may write files in `folder` (an installed program's
// folder is read-only to its users).
bool FolderWritable(const std::string& folder);
// Whether `folder` is this user's own to write: the user may write it and
// no other user may. A folder owned by another user, one everybody may
// write, and one a group may write (unless that group is the user's own
// private group, with nobody else in it) is shared. It reads no static
// object of the program, so it may be asked before they are made.
bool FolderOwnWritable(const std::string& folder);
// The folder of the settings the program writes and the analysis programs
// read (zelkwin.ini, ZELK3DIO.ini), with a trailing "/": ProgramFolder where
// it is the user's own (FolderOwnWritable); else the user's configuration folder,
// $XDG_CONFIG_HOME/zelk3d or $HOME/.config/zelk3d, made when missing
// (ProgramFolder still when that cannot be made).
std::string SettingsFolder();
// The settings file `name` in SettingsFolder. When that is the user's folder
// and the file is missing there, the program folder's copy (an installation's
// own) is copied there first, so its other lines are kept.
std::string SettingsFileIn(std::string_view name);
// The folder of the program's work files (the working copies of condition
// files, the output-selection files, a result list made to be shown or
// printed), with a trailing "/": the settings folder, so that an installed
// program, or one in a shared folder, writes none into the program folder.
std::string WorkFilesFolder();
// A work file of that name in WorkFilesFolder.
std::string WorkFilePath(std::string_view name);

}  // namespace zelk::platform

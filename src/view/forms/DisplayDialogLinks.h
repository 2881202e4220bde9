#pragma once
// What the display-settings dialogs need from the main window above the
// view: the backup interval, the settings file, the menus that member-by-member
// rendering locks, and the model/result switch. The window installs them;
// without a window each does nothing (the interval falls back to the shown copy).
#include <cstdint>
#include <functional>

namespace zelk::view {

struct DisplayDialogLinkSet {
  // The minutes between timed backups, read and set.
  std::function<int32_t()> BackupInterval;
  std::function<void(int32_t)> BackupIntervalSet;
  // The kept settings written to the settings file at once.
  std::function<void()> SettingsSave;
  // The menus locked (true) or freed (false) by member-by-member rendering.
  std::function<void(bool locked)> RenderMenusLock;
  // The View menu's model/result switch (it redraws the view).
  std::function<void()> ModelResultSwitch;
};
inline DisplayDialogLinkSet DisplayDialogLinks;

}  // namespace zelk::view

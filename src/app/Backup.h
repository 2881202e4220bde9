#pragma once
// The timed backup: while the model is being edited, every few minutes the
// model is written as an input data file to ZELK3D-dat.bak in the program
// folder (in the user's state folder when the program folder cannot be
// written), titled with the data file's path, "  バックアップ  ", the date and
// the time.
//
// The backup writes a snapshot: the model in memory, DataFilePath, the title,
// the modified flag, the recent list and the labels are the same afterwards as
// before, so a tick may arrive between commands or while a command waits in
// a dialog or a message box.
#include <cstdint>
#include <functional>
#include <string>

namespace zelk::app {

inline constexpr const char* BackupDataFileName = "ZELK3D-dat.bak";
// Minutes between backups (settings key TimerCountMAX).
inline int32_t BackupIntervalMinutes = 5;

// ProgramFolder & "ZELK3D-dat.bak" where the program folder can be written;
// else (an installed program) the same name in the user's own folder for the
// program's state, BackupFolderOfUser (made when missing).
std::string BackupDataFile();
// $XDG_STATE_HOME/zelk3d, or $HOME/.local/state/zelk3d when XDG_STATE_HOME
// is not set; "" when neither is known.
std::string BackupFolderOfUser();

// The date and the time of the backup title ("2026/12/12", "04:05:09"). Tests
// replace the clock to get a stable title.
struct BackupClockText {
  std::string date;
  std::string time;
};
inline std::function<BackupClockText()> BackupClock;

// The backup title: path & "  バックアップ  " & date & "  " & time, padded
// with blanks to the 40 characters of the title; a path too long for them is
// shortened from its start ("…" and its last characters), so that the date
// and the time are always whole.
std::string BackupTitleMake(const std::string& path, const BackupClockText& now);

// One tick of the backup timer (one a minute while it runs). Every
// BackupIntervalMinutes-th tick writes the backup; a tick that arrives while
// a backup is being written (from inside its own message box) is ignored.
void Timer1_Timer();

// Writes the backup now, whatever the count: 0 written, 2 refused or failed
// (the save's message has been shown).
int32_t BackupWrite();

// A model changed since it was last saved (or design data changed) is
// written to the backup file, without any message box: nobody may be there to
// answer one. Returns the backup's result (0 also when there was nothing to
// write).
int32_t ChangedModelBackupWrite();

}  // namespace zelk::app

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
#include <optional>
#include <string>

namespace zelk::app {

inline constexpr const char* BackupDataFileName = "ZELK3D-dat.bak";
// Minutes between backups (settings key TimerCountMAX).
inline int32_t BackupIntervalMinutes = 5;

// ProgramFolder & "ZELK3D-dat.bak" where the program folder can be written;
// else (an installed program) the same name in the user's own folder for the
// program's state, BackupFolderOfUser (made when missing).
std::string BackupDataFile();
// The folder of the backup (and of the instance lock that keeps a second
// instance from writing it too) of a program in `programFolder`: that folder
// where it can be written, else BackupFolderOfUser (made when missing), else
// `programFolder` still. It reads no other static object of the program, so
// the lock can be taken before they are made.
std::string BackupFolderFor(const std::string& programFolder);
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

// The note kept beside the backup while it holds work no one has answered
// for: BackupDataFile() & ".txt", its first line the data file's path (empty
// for a model never saved), its second the model's own title. Each backup
// writes it; an end the user chose (File→終了, the close box, with the save
// questions answered) and the answer to BackupOfferAtStart remove it; an end
// from outside, a display's loss or a fatal error leave it.
std::string BackupNoteFile();

// A backup a run left unanswered, newer than its data file (or with no data
// file, or one gone).
struct BackupOffer {
  std::string backup;     // the backup file
  std::string dataFile;   // the data file it was written from ("" never saved)
  std::string title;      // the model's own title
  std::string writtenAt;  // "2026/12/12 04:05:09"
};
// The backup to offer at start, or nothing.
std::optional<BackupOffer> BackupUnanswered();
// The question that offers it: which model, where, when.
std::string BackupOfferQuestion(const BackupOffer& offer);
// At start, before anything can write a backup: an unanswered backup is named
// and offered. Yes opens it as the model of its data file (that path, the
// model's own title, changed and not yet saved; it stays offered until the
// work is saved or the user ends the run); No lets it go (the next backup may
// replace it).
void BackupOfferAtStart();
// The user ended the run by choice: the backup holds nothing to offer.
void BackupAnswered();

}  // namespace zelk::app

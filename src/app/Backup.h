#pragma once
// The timed backup: while the model is being edited, every few minutes the
// model is written as an input data file to ZELK3D-dat.bak in the backup
// folder (BackupNote.h: the program folder where it is the user's own, else
// the user's state folder), titled with the data file's path,
// "  バックアップ  ", the date and the time. Condition data of -E and -F
// changed and not saved go to backups of their own beside it, and the note
// says which unsaved work the backups hold.
//
// The backup writes a snapshot: the model in memory, DataFilePath, the title,
// the modified flag, the recent list and the labels are the same afterwards as
// before, so a tick may arrive between commands or while a command waits in
// a dialog or a message box.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/BackupNote.h"
#include "platform/FileStamp.h"

namespace zelk::app {

// Minutes between backups (settings key TimerCountMAX).
inline int32_t BackupIntervalMinutes = 5;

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

// Writes the backup now, whatever the count: the model (changed or not),
// the condition data of -E and -F that are changed and not saved, and the
// note of the unsaved work among them. 0 written, 2 refused or failed (the
// save's message has been shown).
int32_t BackupWrite();

// Unsaved work (a model changed since it was last saved, design data
// changed, condition data of -E or -F changed) is written to the backup,
// without any message box: nobody may be there to answer one. Returns the
// backup's result (0 also when there was nothing to write).
int32_t UnsavedWorkBackupWrite();
// Whether any work the end would ask to save is unsaved.
bool UnsavedWorkHeld();

// A piece of unsaved work a run left in the backups, as the next start
// offers it.
struct BackupOffer {
  std::string backup;     // the backup file
  std::string dataFile;   // the model's data file ("" never saved)
  std::string title;      // the model's own title
  std::string writtenAt;  // "2026/12/12 04:05:09"
  BackupKind kind = BackupKind::Model;
  std::string conditionFile{};  // the condition file of -E or -F ("" never saved)
  // The data file as the run last read or saved it (unknown: none).
  std::optional<platform::FileStamp> seen{};
  // The whole piece, fields this offer does not name included.
  BackupEntry entry{};
};
BackupOffer BackupOfferOf(const BackupEntry& entry);
// The pieces the note on disk holds, as offers (none without a note).
std::vector<BackupOffer> BackupsUnanswered();
// The first of them, or nothing.
std::optional<BackupOffer> BackupUnanswered();
// The question that offers one: which work, of which model, where, when.
std::string BackupOfferQuestion(const BackupOffer& offer);
// At start, before anything can write a backup: each piece of unsaved work a
// run left is named and offered. Yes brings it back: a model as the model of
// its data file (that path, the model's own title, what the run had last
// seen of the data file, changed and not yet saved), condition data in their
// mode on their model, changed and not saved; it stays in the note until the
// work is saved or let go. No lets it go (the next backup may replace it). An
// end from outside while the question is open is no answer: every piece
// stays for the next start.
void BackupOfferAtStart();

// The model of the backup `offer` brought back (no copy made beside the
// backup, the settings file naming the data file); false when the backup
// could not be read.
bool BackupModelBringBack(const BackupOffer& offer);

// Condition data brought back: the model of `dataFile` opened, its mode
// entered, the condition file named and the working copy given the backup's
// bytes, changed and not saved. False (told) when the mode cannot be entered
// on that model. Installed by the program modes.
using ConditionsBringBackHook = std::function<bool(const BackupOffer& offer)>;
inline ConditionsBringBackHook ConditionsBringBack;

}  // namespace zelk::app

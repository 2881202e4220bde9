#pragma once
// Where the backups live, and the note that says which unsaved work they
// hold.
//
// Every kind of work the end asks to save (the model with its design data,
// the eigenvalue conditions of -E, the stiffness-ratio conditions of -F) is
// backed up to a file of its own in the backup folder, and the note beside
// them, ZELK3D-dat.bak.txt, lists the pieces of unsaved work they hold. A
// piece stays in the note until the user answers for it: it is saved, the
// user lets it go (a save question answered No, an end the user chose, the
// offer answered No), or a later backup of the same work replaces it. An end
// from outside is no answer, so the next start finds the note and offers each
// piece before anything can write a backup.
//
// The note is text, one field a line:
//
//   ZELK3D backup note
//   [model]
//   backup=/home/u/.local/state/zelk3d/ZELK3D-dat.bak
//   data=/home/u/frame.dat
//   title=the model's own title
//   seen=<size> <seconds> <nanoseconds> <digest>
//   written=2026/12/12 04:05:09
//   [conditions-E]
//   backup=/home/u/.local/state/zelk3d/ZELK3D-dae.bak
//   file=/home/u/frame.dae
//   data=/home/u/frame.dat
//   written=2026/12/12 04:05:09
//
// A piece starts with its kind in brackets; its fields follow as name=value
// (the value runs to the line's end, "\" written as "\\", a line break as
// "\n"). A reader keeps fields it does not know and passes over kinds it
// does not know, so a field can be added without a new format. `seen` is the
// stamp of the data file as the run last read or saved it: a model brought
// back from the backup still asks before it replaces what another program
// wrote there since. A note of three bare lines (data file, title, time) is
// read as the model's piece.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelk::app {

inline constexpr const char* BackupDataFileName = "ZELK3D-dat.bak";

// ProgramFolder & "ZELK3D-dat.bak" where the program folder is the user's
// own to write (platform::FolderOwnWritable); else (an installed program, or
// one in a folder a group of users shares) the same name in the user's own
// folder for the program's state, BackupFolderOfUser (made when missing).
std::string BackupDataFile();
// The folder of the backup (and of the instance lock that keeps a second
// instance from writing it too) of a program in `programFolder`: that folder
// where it is the user's own to write, else BackupFolderOfUser (made when
// missing), else `programFolder` still. It reads no other static object of
// the program, so the lock can be taken before they are made.
std::string BackupFolderFor(const std::string& programFolder);
// $XDG_STATE_HOME/zelk3d, or $HOME/.local/state/zelk3d when XDG_STATE_HOME
// is not set; "" when neither is known.
std::string BackupFolderOfUser();
// BackupDataFile() & ".txt".
std::string BackupNoteFile();

// The kinds of unsaved work, each with a backup file of its own.
enum class BackupKind { Model, ConditionsE, ConditionsF };

// Field names of a piece.
namespace backup_fields {
inline constexpr std::string_view Backup = "backup";    // the backup file
inline constexpr std::string_view Data = "data";        // the model's data file ("" never saved)
inline constexpr std::string_view Title = "title";      // the model's own title
inline constexpr std::string_view Seen = "seen";        // the data file as last read or saved
inline constexpr std::string_view Written = "written";  // "2026/12/12 04:05:09"
inline constexpr std::string_view File = "file";        // a condition file ("" never saved)
}  // namespace backup_fields

// One piece of unsaved work.
struct BackupEntry {
  BackupKind kind = BackupKind::Model;
  std::vector<std::pair<std::string, std::string>> fields;
  // The field's value, "" when it has none.
  std::string Field(std::string_view name) const;
  bool Has(std::string_view name) const;
  // Replaces the field's value, or adds the field at the end.
  void Set(std::string_view name, std::string value);
  bool operator==(const BackupEntry&) const = default;
};

// The note's text of `entries`, and the pieces of a note's text (those of a
// kind this program does not know left out). `oldBackup` is the backup file
// a note of the old three-line form speaks of.
std::string BackupNoteText(const std::vector<BackupEntry>& entries);
std::vector<BackupEntry> BackupNoteParse(std::string_view text, const std::string& oldBackup);

// The note on disk: its pieces whose backup file is there (none without a
// note).
std::vector<BackupEntry> BackupNoteRead();

// The pieces a run before this one left and nobody has answered for yet:
// taken from the note at start (BackupNoteTake), each answer takes its piece
// away. This run's backups never write over their files.
const std::vector<BackupEntry>& BackupEntriesLeft();
void BackupNoteTake();
// The piece left is answered: No, or it was brought back (then it is this
// run's work, `current`); the note is written again.
void BackupEntryAnswered(const BackupEntry& entry, bool broughtBack);

// This run's pieces, one a kind at most: set by each backup that writes one
// (the note is then written by the backup).
std::optional<BackupEntry> BackupEntryOfRun(BackupKind kind);
void BackupEntryOfRunSet(BackupEntry entry);
// The work of that kind is no longer unsaved (saved, or let go by the user's
// answer): its piece leaves the note. Nothing is written when it had none.
void BackupWorkLetGo(BackupKind kind);
// The user ended the run by choice, every save question answered: none of
// this run's work is left to offer (pieces of earlier runs not brought back
// stay).
void BackupAnswered();

// The file the backups of this run write a kind's work to: the kind's own
// name in the backup folder (ZELK3D-dat.bak, ZELK3D-dae.bak, ZELK3D-daf.bak),
// or, while a piece left by an earlier run holds that file, the first of
// ZELK3D-dat-2.bak, -3, ... that none holds.
std::string BackupFileFor(BackupKind kind);

// Writes the note: the pieces left and this run's; removes it when there are
// none. False when it could not be written.
bool BackupNoteWrite();

// Forgets every piece (a test's fresh start).
void BackupNoteForget();

}  // namespace zelk::app

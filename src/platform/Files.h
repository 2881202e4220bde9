#pragma once
// Files and paths on Linux for a program whose paths were built with "\".
//
// Separators: "\" and "/" are both accepted wherever a path is split or
// tested; every path handed to the system has its "\" turned into "/", and
// separators this layer adds are "/".
//
// Letter case: names are looked up as given first; when no entry of exactly
// that name exists, the one entry of the same folder whose name matches
// without regard to ASCII letter case is used (the alphabetically first when
// several do). This holds for existence tests, opens for reading and writing,
// copies, deletions and file times alike, so "ZELKWIN.INI" and "zelkwin.ini"
// are one file, as they were for the program's own writers. Only the last
// name of a path is matched this way; folders must be spelled exactly.
//
// Hidden files: a name beginning with "." is treated as hidden, so the
// existence test for ordinary files does not see it (temporary files of the
// atomic writer are named that way).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileStamp.h"

namespace zelk::platform {

// The folder of the running executable, with a trailing "/".
std::string ExecutableFolder();

// The program's folder with a trailing "/": settings, work and selection files
// live here. Tests point it elsewhere through SetProgramFolder.
inline std::string ProgramFolder = ExecutableFolder();
// Sets ProgramFolder (a trailing separator is added when missing).
void SetProgramFolder(std::string_view folder);
// The user's home folder ($HOME) without a trailing separator; empty when
// $HOME is unset or names no folder.
std::string HomeFolder();
// The process's current folder without a trailing separator; empty when it
// cannot be read.
std::string WorkingFolder();

// ---- Path text ---------------------------------------------------------------

bool IsPathSeparator(char c);
// The path with every "\" turned into "/".
std::string NativePath(std::string_view path);
// NativePath, then the letter-case lookup described above. A path whose last
// name matches nothing is returned in native form unchanged.
std::string ResolvePath(std::string_view path);

// Blanks trimmed at both ends; then, when at least two characters remain and
// the first and last are both a double quote, those two are removed.
std::string PathUnquote(std::string_view path);
// When the path, trimmed of blanks, does not end in "/" or "\", the path
// without its trailing blanks gets "/" appended; a path that already ends in a
// separator stays exactly as it was (blanks included). The empty text gives "/".
void PathSeparatorAdd(std::string& path);

// Derived names. These work on the text only; both separators are accepted.
// Up to and including the last "." of the whole path ("" when there is none):
// "/a.b/model.dat" gives "/a.b/model.".
std::string PathUpToLastDot(std::string_view path);
// Up to, not including, the last "." of the whole path (the whole path when
// there is none).
std::string PathBeforeLastDot(std::string_view path);
// The folder: up to the last separator, that separator removed ("" when the
// path has none). "/x.dat" gives "", so PathJoin of it gives "/…" again.
std::string PathFolder(std::string_view path);
// The name after the last separator (the whole path when it has none).
std::string PathFileName(std::string_view path);
// Folder and name joined with "/" (none added when the folder already ends in
// a separator). An empty folder gives "/" + name: nothing is ever placed
// relative to the current folder by accident.
std::string PathJoin(std::string_view folder, std::string_view name);
// The path with the extension of its file name (the part from the name's last
// ".", a "." in a folder name not counting) replaced by "." + ext, or "." + ext
// appended when the name has none: "plan.txt" → "plan.nod", "plan" → "plan.nod".
std::string PathWithExtension(std::string_view path, std::string_view ext);

// ---- Existence --------------------------------------------------------------

// True when an ordinary (not hidden) file of that name exists. The path is
// unquoted and one trailing separator removed first; errors never escape.
bool FileExists(std::string_view path);
// True when the folder exists; errors never escape. The empty path is the
// root folder.
bool FolderExists(std::string_view path);

// ---- Copy, delete, times ------------------------------------------------------

// How far a committed file is taken. Durable: the file and its new name are
// forced to disk before Commit returns, so a power cut right after keeps it;
// for anything the engineer asked to keep. Scratch: only replaced (never seen
// half-written, but a power cut may lose it); for work files the program
// makes again whenever they are needed, where waiting for the disk buys
// nothing.
enum class Durability { Durable, Scratch };

// Copies `source` over `target` (replacing it). The target is written through
// AtomicFileWriter, so a failed copy leaves an existing target as it was, and
// copying a file onto itself keeps it. False on any failure; never throws.
bool FileCopy(const std::string& source, const std::string& target, Durability durability = Durability::Durable);
// Deletes a file. A missing file is no error. True when no file of that name
// is left; never throws. Folders are never removed.
bool FileDelete(const std::string& path);
// Modification time in whole seconds since the epoch; nullopt when missing.
std::optional<std::int64_t> FileModifiedSeconds(const std::string& path);
// "Not older than": true when `product` exists, `source` exists, and the
// source's modification time is not later than the product's. Times are
// compared in whole seconds, so a product written within the same second as
// its source counts as current (equal times count as current).
bool FileNotOlderThan(const std::string& product, const std::string& source);

// ---- What a file holds --------------------------------------------------------

// One content of a file, as found (size, time to the nanosecond, digest of
// its bytes): platform/FileStamp.h.

// Whether this user may change the existing file at `path` (a missing file:
// true; the folder decides). The system's decision (permission bits and
// access lists) holds; the superuser, whom the system lets write anything,
// is refused a file that allows writing to nobody: mode 444 marks a file
// read-only, and replacing it would go around that, since a replacement
// needs only the folder's permission.
bool FileWriteAllowed(const std::string& path);

// ---- Atomic replacement -------------------------------------------------------

// For a process that ends soon after its last commit. A commit holds the file
// it replaces and lets it go after the rename on a thread of its own, since
// freeing a large file's blocks takes long (about half a second for a
// gigabyte on a busy disk); but a process does not end while one of its
// threads is still freeing them, and whoever waits for the process waits
// for that too. From this call on, the files commits replace are held
// instead, until ReplacedFilesLetGoApart, called as the process is about to
// end, hands them to a small process of their own that frees their blocks
// once this one has ended, and that nobody waits for. A held file not handed
// on is freed as the process ends, as it was before.
void ReplacedFilesHoldUntilExit();
void ReplacedFilesLetGoApart() noexcept;

// Writes a file so that the target is either its old self or the complete new
// content: bytes go to a temporary file in the target's folder, which Commit
// flushes, syncs to disk (Durable) and renames over the target. The temporary
// has no name while it is written (O_TMPFILE), so a save cut short (a kill, a
// crash, a power cut) leaves nothing beside the target; Commit gives it a
// hidden name (".HHHHHHHHHHHHHHHH.tmp-XXXXXX", H the hex digest of the
// target's name) only to rename it at once: its length does not grow with the
// target's, so a file whose name is as long as the system allows is saved
// too. Where the file system refuses unnamed files, the temporary is that
// hidden name from the start. A commit removes what saves of the same target
// cut short left under that pattern (a temporary still being written by
// another save is locked and kept). Any failure throws PlatformError naming
// the target and leaves the target untouched; an uncommitted writer removes
// its temporary file when destroyed. A target that exists and that this user
// may not write (FileWriteAllowed) is refused before anything is written; one
// that is replaced keeps its permission bits, its group and, where the system
// lets this user give it away, its owner. A symbolic link is followed and the
// file it points to is replaced.
class AtomicFileWriter {
 public:
  // Unnamed: the unnamed temporary is made; Link: it is given its name.
  enum class Stage { Create, Write, Sync, Rename, Unnamed, Link };
  // Test hook: called before each stage; returning true makes that stage fail
  // as if the system had refused it (a refused Unnamed or Link falls back to a
  // named temporary, as on a file system without unnamed files). A Scratch
  // writer has no Sync stage.
  static inline std::function<bool(Stage)> FailureHook;

  explicit AtomicFileWriter(const std::string& target, Durability durability = Durability::Durable);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Sends the file's bytes from here on to the disk without keeping them in
  // the system's file cache, where the file system allows it (else nothing
  // changes). For the largest files a run writes once and syncs: copying
  // hundreds of megabytes into the cache and clearing fresh pages for them
  // costs more processor than the disk takes to write them, and the cache
  // would hold them for nobody. Only for a Durable writer, before any Write.
  void BypassCache();
  // Whether the bytes go straight to the disk (BypassCache took effect and no
  // write has been refused that way since).
  bool CacheBypassed() const { return direct_ != nullptr; }

  void Write(std::string_view bytes);
  // Puts `bytes` in place of as many written at offset `at` (all of them
  // written before); later writes still go to the end. For a head whose
  // content is known only once what follows it is written.
  void Overwrite(std::uint64_t at, std::string_view bytes);
  // Writes to `to` what this writer has written from offset `from` on.
  void CopyInto(AtomicFileWriter& to, std::uint64_t from);
  void Commit();
  // Drops the temporary file; the target stays as it was. Never throws.
  void Discard() noexcept;

  // After Commit: size and modification time of the file that now stands
  // under the target's name (the digest is left to the caller, who has the
  // bytes).
  const FileStamp& Committed() const { return committed_; }

  const std::string& Target() const { return target_; }
  // The named temporary; empty while the content is in an unnamed file.
  const std::string& TemporaryPath() const { return temp_; }

 private:
  void Flush();
  // Writes `bytes` to the temporary file.
  void Put(std::string_view bytes);
  // Writes the whole blocks of the bypassing buffer past the cache; with
  // `all`, the rest after them through it (the file then takes cached
  // writes again).
  void PutDirect(bool all);
  // Back to cached writes (a refusal of the file system, or the end).
  void DirectOff();

  // The buffer of a writer that bypasses the cache: aligned as the disk
  // needs, written in whole blocks.
  struct DirectBuffer;
  struct DirectBufferFree {
    void operator()(DirectBuffer* b) const noexcept;
  };
  std::unique_ptr<DirectBuffer, DirectBufferFree> direct_;
  // Gives the unnamed temporary its hidden name (temp_).
  void Link();
  [[noreturn]] void Fail(const std::string& what, int err);
  // Gives a temporary the replaced file's owner, group and permission bits.
  void Dress(int fd) const;

  std::string target_;
  std::string folder_;  // the target's folder, "" for the working folder
  std::string name_;    // the target's file name
  std::string temp_;
  std::string buffer_;
  int fd_ = -1;
  unsigned mode_ = 0;
  // The owner and group of the file replaced; -1 for a new file.
  long long owner_ = -1;
  long long group_ = -1;
  FileStamp committed_;
  Durability durability_ = Durability::Durable;
  bool done_ = false;
};

// Whole-file form: false (with `error` filled when given) on failure.
bool WriteFileAtomic(const std::string& path, std::string_view bytes,
                     std::string* error = nullptr);

// The cause of a failed file operation in the user's words, for a system
// error number (errno): these texts reach message boxes, so they are Japanese.
std::string FileFaultCause(int err);

}  // namespace zelk::platform

/*
 * Turns pieces of unsaved work into the note's text and back, and picks the folder and file each
 * kind is backed up to. Two lists carry the state: the pieces taken from disk at start, and this
 * run's own, one a kind. Each write replaces the whole note from both lists, so BackupNoteTake has
 * to run before the first write, or the pieces of an earlier run would drop out of the note.
 */
#include "app/BackupNote.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/FileAccess.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"
#include "platform/text/Cp932.h"

namespace zelk::app {

namespace {

constexpr std::string_view kHeading = "ZELK3D backup note";

struct KindName {
  BackupKind kind;
  std::string_view name;
  std::string_view file;
};
// The names are written into notes and matched on reading, so a changed name makes the pieces in
// existing notes unknown. The first row is also what Kind() falls back to.
constexpr KindName kKinds[] = {
    {BackupKind::Model, "model", "ZELK3D-dat.bak"},
    {BackupKind::ConditionsE, "conditions-E", "ZELK3D-dae.bak"},
    {BackupKind::ConditionsF, "conditions-F", "ZELK3D-daf.bak"},
};

const KindName& Kind(BackupKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k;
  return kKinds[0];
}

// A value must stay on one line, since the reader splits the text at line breaks before it looks
// at fields. The backslash is doubled so that a path holding \n as two characters does not come
// back as a line break.
std::string Escaped(std::string_view value) {
  std::string out;
  for (char c : value) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

// One pass from left to right, so a doubled backslash is used up before the letter after it: \\n
// gives a backslash and an n. An unknown pair loses its backslash, and a single one at the end is
// kept.
std::string Unescaped(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char next = value[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

// The lines are views into `text`, which must outlive them. Empty lines are kept, as the old form
// goes by position, but a final line break adds none: "a\n\nb\n" gives a, an empty line and b.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::vector<BackupEntry> left;
std::map<BackupKind, BackupEntry> ofRun;

}  // namespace

std::string BackupEntry::Field(std::string_view name) const {
  for (const auto& [n, v] : fields)
    if (n == name) return v;
  return {};
}

bool BackupEntry::Has(std::string_view name) const {
  return std::any_of(fields.begin(), fields.end(), [name](const auto& f) { return f.first == name; });
}

void BackupEntry::Set(std::string_view name, std::string value) {
  for (auto& [n, v] : fields)
    if (n == name) {
      v = std::move(value);
      return;
    }
  fields.emplace_back(std::string(name), std::move(value));
}

std::string BackupFolderOfUser() {
  const char* state = std::getenv("XDG_STATE_HOME");
  std::string base;
  // Only an absolute path counts; a relative or empty value falls through to HOME as if it were
  // not set.
  if (state != nullptr && state[0] == '/') {
    base = state;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return "";
    base = platform::PathJoin(home, ".local/state");
  }
  return platform::PathJoin(base, "zelk3d");
}

std::string BackupFolderFor(const std::string& programFolder) {
  if (platform::FolderOwnWritable(programFolder)) return programFolder;
  // An installed program's folder, or one other users write too, is no place
  // for one user's backup and lock: the user's own.
  const std::string user = BackupFolderOfUser();
  if (user.empty()) return programFolder;
  std::error_code ec;
  // A failure to create the folder does not throw; it shows in the test below, which also covers a
  // folder that exists but cannot be written.
  std::filesystem::create_directories(platform::NativePath(user), ec);
  return platform::FolderWritable(user) ? user : programFolder;
}

std::string BackupDataFile() {
  return platform::PathJoin(BackupFolderFor(platform::ProgramFolder), BackupDataFileName);
}

std::string BackupNoteFile() { return BackupDataFile() + ".txt"; }

std::string BackupNoteText(const std::vector<BackupEntry>& entries) {
  std::string text = std::string(kHeading) + "\n";
  for (const BackupEntry& e : entries) {
    text += "[" + std::string(Kind(e.kind).name) + "]\n";
    for (const auto& [name, value] : e.fields) text += name + "=" + Escaped(value) + "\n";
  }
  return text;
}

std::vector<BackupEntry> BackupNoteParse(std::string_view text, const std::string& oldBackup) {
  const std::vector<std::string_view> lines = Lines(text);
  std::vector<BackupEntry> entries;
  if (lines.empty()) return entries;
  if (lines[0] != kHeading) {
    // The old form: the data file, the title and the time, one a line.
    BackupEntry e;
    e.Set(backup_fields::Backup, oldBackup);
    e.Set(backup_fields::Data, std::string(lines[0]));
    e.Set(backup_fields::Title, lines.size() > 1 ? std::string(lines[1]) : std::string());
    e.Set(backup_fields::Written, lines.size() > 2 ? std::string(lines[2]) : std::string());
    entries.push_back(std::move(e));
    return entries;
  }
  bool known = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      const std::string_view name = line.substr(1, line.size() - 2);
      known = false;
      for (const KindName& k : kKinds)
        if (k.name == name) {
          entries.push_back({k.kind, {}});
          known = true;
        }
      continue;
    }
    const std::size_t eq = line.find('=');
    // Passes over fields before the first known heading or under an unknown one; otherwise
    // entries.back() would be called on an empty list, or the field would land in the piece
    // before.
    if (!known || eq == std::string_view::npos) continue;
    // The first = ends the name, so a value may hold more of them. A name given twice keeps its
    // last value.
    entries.back().Set(line.substr(0, eq), Unescaped(line.substr(eq + 1)));
  }
  return entries;
}

std::vector<BackupEntry> BackupNoteRead() {
  const std::string note = BackupNoteFile();
  if (!platform::FileExists(note)) return {};
  const std::optional<std::string> bytes = text::ReadFileBytes(note);
  if (!bytes) return {};
  std::vector<BackupEntry> entries = BackupNoteParse(*bytes, BackupDataFile());
  // A piece whose backup is gone has nothing to offer.
  std::erase_if(entries, [](const BackupEntry& e) {
    const std::string backup = e.Field(backup_fields::Backup);
    return backup.empty() || !platform::FileExists(backup);
  });
  return entries;
}

const std::vector<BackupEntry>& BackupEntriesLeft() { return left; }

void BackupNoteTake() { left = BackupNoteRead(); }

void BackupEntryAnswered(const BackupEntry& entry, bool broughtBack) {
  // Matched by kind and all fields, so the piece has to be passed just as it was taken from the
  // note.
  const auto at = std::find(left.begin(), left.end(), entry);
  if (at != left.end()) left.erase(at);
  if (broughtBack) ofRun[entry.kind] = entry;
  BackupNoteWrite();
}

std::optional<BackupEntry> BackupEntryOfRun(BackupKind kind) {
  const auto at = ofRun.find(kind);
  if (at == ofRun.end()) return std::nullopt;
  return at->second;
}

void BackupEntryOfRunSet(BackupEntry entry) { ofRun[entry.kind] = std::move(entry); }

void BackupWorkLetGo(BackupKind kind) {
  if (ofRun.erase(kind) == 0) return;
  BackupNoteWrite();
}

void BackupAnswered() {
  ofRun.clear();
  BackupNoteWrite();
}

// A piece brought back is no longer in `left`, so its file is free again for this run. Paths are
// compared as text. With ZELK3D-dae.bak and ZELK3D-dae-2.bak held, the result is ZELK3D-dae-3.bak.
std::string BackupFileFor(BackupKind kind) {
  const std::string folder = BackupFolderFor(platform::ProgramFolder);
  const std::string name(Kind(kind).file);
  const auto held = [](const std::string& path) {
    return std::any_of(left.begin(), left.end(),
                       [&path](const BackupEntry& e) { return e.Field(backup_fields::Backup) == path; });
  };
  std::string path = platform::PathJoin(folder, name);
  const std::string stem = platform::PathBeforeLastDot(name);
  for (int n = 2; held(path); ++n) path = platform::PathJoin(folder, stem + "-" + std::to_string(n) + ".bak");
  return path;
}

// Pieces left come first, then this run's in the order of the enum. With no pieces the result is
// that of the deletion.
bool BackupNoteWrite() {
  std::vector<BackupEntry> entries = left;
  for (const auto& [kind, entry] : ofRun) entries.push_back(entry);
  const std::string note = BackupNoteFile();
  if (entries.empty()) return platform::FileDelete(note);
  // The note names the model's file and title: no more readable than that
  // file.
  std::string source;
  for (const BackupEntry& e : entries)
    if (source.empty()) source = e.Field(backup_fields::Data);
  const platform::FileAccessCeiling ceiling(source);
  return platform::WriteFileAtomic(note, BackupNoteText(entries));
}

void BackupNoteForget() {
  left.clear();
  ofRun.clear();
}

}  // namespace zelk::app

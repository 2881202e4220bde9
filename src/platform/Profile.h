#pragma once
// Profile (INI) files: "[Section]" lines followed by "key=value" lines, CP932
// on disk, CR LF line ends.
//
// Lookup: section and key names match without regard to ASCII letter case
// (blanks around them ignored); the first section and the first key of that
// name count. A missing file, section or key gives the default; a key present
// with an empty value gives "". The value is the text after the first "=",
// blanks (space, tab) at both ends removed, at most 255 CP932 bytes (cut
// before a double-byte character that would not fit whole). Double quotes
// around a value are kept. Bytes that are not CP932 read as "?".
//
// Write: the first line of the key in its section is replaced by
// "Key=value" (the caller's spelling of the key, no blanks around "="); a
// missing key is added after the last non-blank line of its section (before
// the section's trailing blank lines); a missing section is added at the end
// of the file, after one blank line when the file is not empty and does not
// already end in one; a missing file is created. Every other line is kept
// byte for byte, line end included. Lines written end with CR LF; a value is
// cut at its first CR or LF, so a value can never add lines. The file is
// replaced atomically; a write that fails (no access, missing folder, a file
// that exists but cannot be read) returns false and changes nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::platform {

inline constexpr int kProfileValueMaxBytes = 255;

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, const std::string& path);
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& path);

struct ProfileEntry {
  std::string section;
  std::string key;
  std::string value;
};
// Applies many writes with one read and one write of the file; the result is
// the same as writing the entries one after another in their order.
bool WritePrivateProfileStrings(const std::vector<ProfileEntry>& entries, const std::string& path);

// A text as a value that the CP932 file holds whole, every character kept:
// its UTF-8 bytes, each byte outside "!".."~" and each "%" written as "%" and
// two upper-case hex digits ("Müller café" gives "M%C3%BCller%20caf%C3%A9").
std::string ProfileValueEscape(std::string_view utf8);
// Back to the text; nullopt for a value that is no such text.
std::optional<std::string> ProfileValueUnescape(std::string_view value);
// What Get gives for a key written with `value`: a character without a
// CP932 form reads as "?", and the value is cut at kProfileValueMaxBytes.
std::string ProfileValueAsRead(std::string_view value);

// A path kept in a profile whole. Its key holds what a CP932 value of at most
// kProfileValueMaxBytes can (what other programs read); when that is not the
// path, a twin key, the key's name followed by "UTF8", holds it escaped.
std::string ProfilePathTwinKey(std::string_view key);
class ProfileDocument;
// The entries that write `path` under `key`: the key itself, then its twin
// when it is wanted or `before` (the file as it is) already has one, so a
// twin left by an earlier path never outlives it.
void ProfilePathEntries(std::vector<ProfileEntry>& out, const ProfileDocument& before, std::string_view section,
                        std::string_view key, const std::string& path);

// The file in memory, for callers that read or write many keys at once.
class ProfileDocument {
 public:
  // A missing file gives an empty document; a file that exists but cannot be
  // read gives one that refuses to be saved (Readable() false).
  static ProfileDocument Load(const std::string& path);
  bool Readable() const { return readable_; }

  std::string Get(std::string_view section, std::string_view key,
                  std::string_view defaultValue) const;
  // The same without the cut at kProfileValueMaxBytes, for a value this
  // program wrote whole (ProfileValueEscape).
  std::string GetWhole(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // The key's value (blanks trimmed), or the path its twin holds whole when
  // the twin reads as that value (ProfilePathEntries).
  std::string GetPath(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // The same with a twin of another name.
  std::string GetPath(std::string_view section, std::string_view key, std::string_view twinKey,
                      std::string_view defaultValue) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // The file's bytes as they would be written.
  std::string Bytes() const;
  // Writes the document atomically; false on any failure.
  bool Save(const std::string& path) const;

 private:
  // The raw bytes of the key's value in its section; nullopt when missing.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
  struct Line {
    std::string bytes;   // CP932, without the line end
    std::string ending;  // "\r\n", "\n", or "" for a last line without one
  };
  std::vector<Line> lines_;
  bool readable_ = true;
};

}  // namespace zelk::platform

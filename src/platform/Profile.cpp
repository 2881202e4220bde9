/*
 * Finds and edits keys in INI text held as raw CP932 lines, so that untouched lines go back to
 * disk unchanged. Load splits the file into lines and their ends, Find searches them, Set replaces
 * or inserts a line, and Bytes joins them again for Save. Names are encoded to CP932 before they
 * are compared and values are decoded on the way out, so the getters and Set speak UTF-8. A path
 * that CP932 cannot hold goes into a second, escaped key, which GetPath checks against the plain
 * one. An edit reaches the disk only when Save follows Set.
 */
#include "platform/Profile.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::platform {
namespace {

// Shift-JIS lead bytes: the byte after one belongs to the same character and
// may look like "[", "]" or an ASCII letter.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// CR counts as a blank because Load takes off only one CR before an LF, and none from a last line
// without LF; any other CR stays in the line's bytes.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The result is a view into the caller's text and lives no longer than it. Going byte by byte
// suits both CP932 and UTF-8, as no multi-byte character of either holds a byte this low.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsBlankLine(std::string_view s) { return TrimBlanks(s).empty(); }

// First position of the ASCII byte `c` that is a character of its own (not
// the second byte of a double-byte character).
std::size_t FindChar(std::string_view s, char c) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // A second byte can equal `c`: 0x83 0x5D is one character ending in the code of "]", and
    // stopping there would cut a section name short. A lead byte at the very end moves i past the
    // size, which ends the loop.
    if (IsLeadByte(b)) {
      ++i;
      continue;
    }
    if (s[i] == c) return i;
  }
  return std::string_view::npos;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names compared without regard to ASCII letter case; double-byte characters
// compared exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto c = static_cast<unsigned char>(a[i]);
    // Folding the second byte would make 0x41 and 0x61 equal and so match two different
    // characters. A lead byte at the end of the text has no partner and is compared alone.
    if (IsLeadByte(c) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The section name of a "[name]" line, nullopt for other lines.
std::optional<std::string_view> SectionName(std::string_view line) {
  std::string_view s = TrimBlanks(line);
  if (s.empty() || s.front() != '[') return std::nullopt;
  s.remove_prefix(1);
  const std::size_t close = FindChar(s, ']');
  // Without a "]" the name runs to the end of the line, so "[abc" names abc. Text after the "]" is
  // ignored.
  if (close != std::string_view::npos) s = s.substr(0, close);
  return TrimBlanks(s);
}

// The key of a "key=value" line, nullopt for lines without "=".
std::optional<std::string_view> KeyName(std::string_view line, std::string_view* value = nullptr) {
  // No line counts as a comment here: ";a=1" has the key ";a". `value` is set only when there is
  // an "=", and like the key it is a view into `line`.
  const std::size_t eq = FindChar(line, '=');
  if (eq == std::string_view::npos) return std::nullopt;
  if (value != nullptr) *value = TrimBlanks(line.substr(eq + 1));
  return TrimBlanks(line.substr(0, eq));
}

std::string CutBytes(std::string_view s, std::size_t max) {
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t width = IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
    // With max 255 and 254 bytes taken, a double-byte character would reach 256, so the cut stays
    // at 254.
    if (i + width > max) break;
    i += width;
  }
  // A lead byte that ends the text counts as two, which puts i one past the size; the min brings
  // it back.
  return std::string(s.substr(0, std::min(i, s.size())));
}

// Decodes CP932, each byte that is not CP932 becoming "?".
std::string DecodeLossy(std::string_view bytes) {
  std::string out;
  while (true) {
    std::string part;
    text::DecodeFault fault;
    if (text::Cp932ToUtf8(bytes, part, &fault)) {
      out += part;
      return out;
    }
    // Keeps what was decoded before the fault, then drops the bytes up to and including the faulty
    // one. Each round removes at least one byte, so the loop ends, and the byte after the fault
    // gets its own chance to decode.
    out += part;
    out.push_back('?');
    bytes.remove_prefix(fault.offset + 1);
  }
}

std::string Encode(std::string_view utf8) { return text::Utf8ToCp932(utf8); }

}  // namespace

ProfileDocument ProfileDocument::Load(const std::string& path) {
  ProfileDocument doc;
  const std::string resolved = ResolvePath(path);
  struct stat st;
  if (resolved.empty()) {
    doc.readable_ = false;
    return doc;
  }
  if (::stat(resolved.c_str(), &st) != 0) {
    // Only a file that does not exist gives an empty document that may be saved. After any other
    // error, such as a folder that may not be searched, a file could be there, and saving would
    // replace it.
    doc.readable_ = (errno == ENOENT);
    return doc;
  }
  // A folder or a device is not read at all and ends up unreadable, like a file whose read fails.
  const std::optional<std::string> bytes =
      S_ISREG(st.st_mode) ? text::ReadFileBytes(resolved) : std::nullopt;
  if (!bytes) {
    doc.readable_ = false;
    return doc;
  }
  std::string_view rest(*bytes);
  // "a=1\r\nb=2" becomes {"a=1", "\r\n"} and {"b=2", ""}. Text that ends in LF leaves `rest`
  // empty, so no extra empty line is stored.
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    Line line;
    if (nl == std::string_view::npos) {
      line.bytes.assign(rest);
      rest = {};
    } else {
      std::size_t end = nl;
      if (end > 0 && rest[end - 1] == '\r') --end;
      line.bytes.assign(rest.substr(0, end));
      line.ending.assign(rest.substr(end, nl + 1 - end));
      rest.remove_prefix(nl + 1);
    }
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

// The result points into lines_, so it must be used before the next Set and while the document
// lives. Keys above the first section header are never found.
std::optional<std::string_view> ProfileDocument::Find(std::string_view section, std::string_view key) const {
  const std::string wantSection = Encode(section);
  const std::string wantKey = Encode(key);
  bool inSection = false;
  for (const Line& line : lines_) {
    if (const auto name = SectionName(line.bytes)) {
      if (inSection) break;  // only the first section of that name counts
      inSection = SameName(*name, wantSection);
      continue;
    }
    if (!inSection) continue;
    std::string_view value;
    const auto name = KeyName(line.bytes, &value);
    if (name && SameName(*name, wantKey)) return value;
  }
  return std::nullopt;
}

std::string ProfileDocument::Get(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
  const std::optional<std::string_view> value = Find(section, key);
  if (value) return DecodeLossy(CutBytes(*value, kProfileValueMaxBytes));
  // The default takes the same encoding and cut as a stored value, so a caller sees one form
  // whichever of the two it gets.
  return DecodeLossy(CutBytes(Encode(defaultValue), kProfileValueMaxBytes));
}

std::string ProfileDocument::GetWhole(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) const {
  const std::optional<std::string_view> value = Find(section, key);
  // Unlike in Get, the default comes back untouched. ProfilePathEntries relies on this to tell a
  // missing key from an empty one.
  return value ? DecodeLossy(*value) : std::string(defaultValue);
}

std::string ProfileDocument::GetPath(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
  return GetPath(section, key, ProfilePathTwinKey(key), defaultValue);
}

std::string ProfileDocument::GetPath(std::string_view section, std::string_view key, std::string_view twinKey,
                                     std::string_view defaultValue) const {
  const std::string plain(TrimBlanks(Get(section, key, defaultValue)));
  if (plain.empty()) return plain;
  // GetWhole is needed because escaping lengthens the text: a character of three UTF-8 bytes takes
  // nine. A missing twin reads as "" and unescapes to an empty text, which the test below turns
  // down.
  const std::optional<std::string> whole =
      ProfileValueUnescape(TrimBlanks(GetWhole(section, twinKey, "")));
  // A twin that no longer reads as the key was left by another path (the key
  // edited by hand or by a program that knows only the key).
  if (whole && !whole->empty() && ProfileValueAsRead(*whole) == plain) return *whole;
  return plain;
}

void ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::size_t lineBreak = value.find_first_of("\r\n");
  if (lineBreak != std::string_view::npos) value = value.substr(0, lineBreak);
  const std::string wantSection = Encode(section);
  const std::string keyBytes = Encode(key);
  Line keyLine{keyBytes + "=" + Encode(value), "\r\n"};

  // The section's header and the end of its lines.
  std::size_t header = lines_.size();
  // `header` left at lines_.size() means that no section of that name exists.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i].bytes);
    if (name && SameName(*name, wantSection)) {
      header = i;
      break;
    }
  }
  // A last line without a line end needs one before anything follows it, or the new line would run
  // on from it.
  auto endLine = [this](std::size_t at) {
    if (at < lines_.size() && lines_[at].ending.empty()) lines_[at].ending = "\r\n";
  };
  if (header == lines_.size()) {
    if (!lines_.empty()) {
      endLine(lines_.size() - 1);
      if (!IsBlankLine(lines_.back().bytes)) lines_.push_back({"", "\r\n"});
    }
    lines_.push_back({"[" + wantSection + "]", "\r\n"});
    lines_.push_back(std::move(keyLine));
    return;
  }
  std::size_t end = header + 1;
  while (end < lines_.size() && !SectionName(lines_[end].bytes)) ++end;
  // Starting at the header puts the first key of an empty section directly below it.
  std::size_t lastFilled = header;
  for (std::size_t i = header + 1; i < end; ++i) {
    const auto name = KeyName(lines_[i].bytes);
    if (name && SameName(*name, keyBytes)) {
      // The whole line is replaced, its old spelling of the key and its line end included.
      lines_[i] = std::move(keyLine);
      return;
    }
    if (!IsBlankLine(lines_[i].bytes)) lastFilled = i;
  }
  endLine(lastFilled);
  // With the header at 0, "a=1" at 1, a blank line at 2 and the next header at 3, lastFilled is 1
  // and the new line goes in at 2.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastFilled + 1), std::move(keyLine));
}

std::string ProfileDocument::Bytes() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.bytes;
    out += line.ending;
  }
  return out;
}

bool ProfileDocument::Save(const std::string& path) const {
  // Saving an unreadable document would replace the existing file with just the lines set here.
  if (!readable_) return false;
  return WriteFileAtomic(path, Bytes());
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, const std::string& path) {
  return ProfileDocument::Load(path).Get(section, key, defaultValue);
}

std::string ProfileValueEscape(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    // The output is plain ASCII without blanks or line ends, so encoding, trimming and the
    // line-break cut in Set leave it as it is. "50% A" becomes "50%25%20A".
    if (b > ' ' && b < 0x7F && b != '%') {
      out.push_back(c);
      continue;
    }
    out.push_back('%');
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

std::optional<std::string> ProfileValueUnescape(std::string_view value) {
  // Lower-case digits are refused, as ProfileValueEscape writes upper case only.
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto b = static_cast<unsigned char>(value[i]);
    if (b != '%') {
      if (b <= ' ' || b >= 0x7F) return std::nullopt;
      out.push_back(value[i]);
      continue;
    }
    // Both digits must be there: in "a%4" the "%" is at 1 and 1 + 2 reaches the size 3, so the
    // value is refused. "%41" passes and gives 4 * 16 + 1 = 65, "A".
    if (i + 2 >= value.size()) return std::nullopt;
    const int high = hex(value[i + 1]);
    const int low = hex(value[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

std::string ProfileValueAsRead(std::string_view value) {
  // Trimming comes before the cut, the order in which Find and then Get treat a stored value; the
  // other way round, outer blanks would use up part of the 255 bytes.
  return DecodeLossy(CutBytes(TrimBlanks(Encode(value)), kProfileValueMaxBytes));
}

std::string ProfilePathTwinKey(std::string_view key) { return std::string(key) + "UTF8"; }

void ProfilePathEntries(std::vector<ProfileEntry>& out, const ProfileDocument& before, std::string_view section,
                        std::string_view key, const std::string& path) {
  out.push_back({std::string(section), std::string(key), path});
  const std::string twinKey = ProfilePathTwinKey(key);
  const std::string trimmed(TrimBlanks(path));
  // The twin is written only when the path does not survive the trip through CP932. Otherwise a
  // twin already in the file is emptied, and GetPath passes over an empty twin. "\n" as the
  // default can only mean a missing key, since no stored line contains an LF.
  if (ProfileValueAsRead(trimmed) != trimmed)
    out.push_back({std::string(section), twinKey, ProfileValueEscape(trimmed)});
  else if (before.GetWhole(section, twinKey, "\n") != "\n")
    out.push_back({std::string(section), twinKey, ""});
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& path) {
  return WritePrivateProfileStrings({{std::string(section), std::string(key), std::string(value)}},
                                    path);
}

bool WritePrivateProfileStrings(const std::vector<ProfileEntry>& entries, const std::string& path) {
  ProfileDocument doc = ProfileDocument::Load(path);
  if (!doc.Readable()) return false;
  // Each Set sees the lines of those before it, so a later entry for the same key wins and a
  // section added by one entry is found by the next.
  for (const ProfileEntry& e : entries) doc.Set(e.section, e.key, e.value);
  return doc.Save(path);
}

}  // namespace zelk::platform

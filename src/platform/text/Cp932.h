#pragma once
// CP932 (Windows-31J) on disk, UTF-8 in memory. Every file goes through here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::text {

// Where a byte that is not CP932 stands: 1-based line and column (column in
// bytes of that line), and the byte offset in the whole input.
struct DecodeFault {
  int line = 0;
  int column = 0;
  std::size_t offset = 0;
};

// Decodes CP932 bytes to UTF-8. Returns false and fills `fault` at the first
// byte sequence that is not CP932; `out` then holds what was decoded before it.
bool Cp932ToUtf8(std::string_view bytes, std::string& out, DecodeFault* fault = nullptr);

// Convenience form: throws PlatformError(ErrInvalidCharacter) naming line and column.
std::string Cp932ToUtf8(std::string_view bytes);

// True when every byte is below 0x80: such text is the same in CP932 and UTF-8.
bool IsAscii(std::string_view text);

// Encodes UTF-8 to CP932. A character without a CP932 form becomes "?" (the
// old platform's best-fit default) and `lossy` is set when given.
std::string Utf8ToCp932(std::string_view utf8, bool* lossy = nullptr);

// Number of CP932 bytes of the text: ASCII and half-width katakana 1, others 2.
int AnsiByteLength(std::string_view utf8);

// CP932 byte count of one code point (1 or 2; 2 for anything without a form).
int Cp932Width(char32_t cp);

// UTF-8 helpers: "a character" is one code point.
std::u32string Utf8ToU32(std::string_view utf8);
std::string U32ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t cp);
// Number of code points.
int CharCount(std::string_view utf8);

// Reads a whole file as raw bytes; nullopt when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Splits decoded text into lines: CR LF or LF end a line (a lone CR inside a
// line is kept). A final line without an end is still a line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace zelk::text

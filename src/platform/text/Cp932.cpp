#include "platform/text/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/Error.h"

namespace zelk::text {
namespace {

// One converter per direction and thread, opened once: iconv handles carry
// shift state and must not be shared between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw platform::PlatformError(platform::ErrDeviceIo,
                                    std::string("text conversion ") + from + " -> " + to +
                                        " is not available");
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  // Converts as much of [in, in+inLeft) as possible, appending to out.
  // Returns 0 when everything was converted, else the errno that stopped it;
  // `in`/`inLeft` are advanced past what was converted.
  int Run(const char*& in, std::size_t& inLeft, std::string& out) {
    char buffer[16384];
    while (inLeft > 0) {
      char* src = const_cast<char*>(in);
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      std::size_t rc = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      in = src;
      if (rc == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG) continue;
        return errno;
      }
    }
    return 0;
  }

 private:
  iconv_t cd_;
};

Converter& Decoder() {
  thread_local Converter decoder("UTF-8", "CP932");
  return decoder;
}

Converter& Encoder() {
  thread_local Converter encoder("CP932", "UTF-8");
  return encoder;
}

// Length of the UTF-8 sequence starting with `lead`, 0 for a byte that
// cannot start one.
int Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes one code point at s[i]; invalid sequences give U+FFFD and advance
// by one byte, so every byte is accounted for.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const int len = Utf8SequenceLength(lead);
  if (len == 1) {
    ++i;
    return lead;
  }
  if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = lead & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(len);
  return cp;
}

// Length of the ASCII run at the start of `s`: a block of eight words before
// each test, then word by word, then byte by byte (print files run to
// hundreds of megabytes, nearly all of them ASCII).
std::size_t AsciiRun(std::string_view s) {
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  auto word = [&s](std::size_t at) {
    uint64_t w;
    std::memcpy(&w, s.data() + at, 8);
    return w;
  };
  std::size_t i = 0;
  for (; i + 64 <= s.size(); i += 64) {
    uint64_t any = 0;
    for (std::size_t k = 0; k < 64; k += 8) any |= word(i + k);
    if (any & kHigh) break;
  }
  for (; i + 8 <= s.size(); i += 8)
    if (word(i) & kHigh) break;
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

bool IsAsciiByte(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Copies the ASCII of `in` to `out` (it stands for itself in both forms) and
// hands each other stretch, from a byte of 0x80 and above to the end that
// `stretchEnd` gives, to `convert`; stops when `convert` returns false.
template <class StretchEnd, class Convert>
void ConvertStretches(std::string_view in, std::string& out, StretchEnd stretchEnd, Convert convert) {
  std::size_t at = 0;
  while (at < in.size()) {
    const std::size_t plain = AsciiRun(in.substr(at));
    out.append(in.data() + at, plain);
    at += plain;
    if (at == in.size()) return;
    const std::size_t end = stretchEnd(at);
    if (!convert(at, end)) return;
    at = end;
  }
}

}  // namespace

bool IsAscii(std::string_view s) { return AsciiRun(s) == s.size(); }

bool Cp932ToUtf8(std::string_view bytes, std::string& out, DecodeFault* fault) {
  out.clear();
  if (IsAscii(bytes)) {
    out.assign(bytes);
    return true;
  }
  out.reserve(bytes.size() + bytes.size() / 8);
  Converter& decoder = Decoder();
  decoder.Reset();
  // The converter gets only the stretches around bytes other than ASCII. A
  // CP932 character is one byte, or a byte of 0x80 and above followed by one
  // more (which may be ASCII), so a stretch ends safely before an ASCII byte
  // that follows another ASCII byte.
  const char* in = bytes.data();
  int err = 0;
  ConvertStretches(
      bytes, out,
      [&bytes](std::size_t at) {
        std::size_t end = at + 1;
        while (end < bytes.size() && !(IsAsciiByte(bytes[end]) && IsAsciiByte(bytes[end - 1]))) ++end;
        return end;
      },
      [&](std::size_t at, std::size_t end) {
        in = bytes.data() + at;
        std::size_t left = end - at;
        err = decoder.Run(in, left, out);
        return err == 0;
      });
  if (err == 0) return true;
  if (fault != nullptr) {
    const std::size_t offset = static_cast<std::size_t>(in - bytes.data());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t k = 0; k < offset; ++k) {
      if (bytes[k] == '\n') {
        ++line;
        lineStart = k + 1;
      }
    }
    fault->line = line;
    fault->column = static_cast<int>(offset - lineStart) + 1;
    fault->offset = offset;
  }
  return false;
}

std::string Cp932ToUtf8(std::string_view bytes) {
  std::string out;
  DecodeFault fault;
  if (!Cp932ToUtf8(bytes, out, &fault)) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(bytes[fault.offset]));
    throw platform::PlatformError(
        platform::ErrInvalidCharacter,
        "line " + std::to_string(fault.line) + ", column " + std::to_string(fault.column) +
            ": byte " + hex + " is not a CP932 character");
  }
  return out;
}

std::string Utf8ToCp932(std::string_view utf8, bool* lossy) {
  if (lossy != nullptr) *lossy = false;
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  Converter& encoder = Encoder();
  encoder.Reset();
  // The converter gets only the stretches of bytes other than ASCII: no byte
  // of a UTF-8 sequence is ASCII.
  ConvertStretches(
      utf8, out,
      [&utf8](std::size_t at) {
        std::size_t end = at + 1;
        while (end < utf8.size() && !IsAsciiByte(utf8[end])) ++end;
        return end;
      },
      [&](std::size_t at, std::size_t end) {
        const char* in = utf8.data() + at;
        std::size_t left = end - at;
        while (left > 0) {
          if (encoder.Run(in, left, out) == 0) break;
          // A character without a CP932 form (or a broken UTF-8 sequence): one
          // "?" for the whole character, then carry on after it.
          std::string_view rest(in, left);
          std::size_t step = 0;
          NextCodePoint(rest, step);
          out.push_back('?');
          in += step;
          left -= step;
          encoder.Reset();
          if (lossy != nullptr) *lossy = true;
        }
        return true;
      });
  return out;
}

int Cp932Width(char32_t cp) {
  if (cp < 0x80) return 1;
  if (cp >= 0xFF61 && cp <= 0xFF9F) return 1;  // half-width katakana and signs
  // The yen sign and the overline have the single-byte forms 0x5C and 0x7E.
  if (cp == 0xA5 || cp == 0x203E) return 1;
  return 2;
}

int AnsiByteLength(std::string_view utf8) {
  int n = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++n;
      ++i;
      continue;
    }
    n += Cp932Width(NextCodePoint(utf8, i));
  }
  return n;
}

std::u32string Utf8ToU32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) out.push_back(NextCodePoint(utf8, i));
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp <= 0x10FFFF) {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    AppendUtf8(out, 0xFFFD);
  }
}

std::string U32ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) AppendUtf8(out, cp);
  return out;
}

int CharCount(std::string_view utf8) {
  int n = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    NextCodePoint(utf8, i);
    ++n;
  }
  return n;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) return std::nullopt;
  std::string bytes;
  // Room for the whole file at once: a large result file is not copied over
  // and over while it grows. The size is only a hint; reading stops at the end.
  if (std::fseek(file.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(file.get());
    if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
    std::rewind(file.get());
  }
  char buffer[65536];
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.append(buffer, n);
    if (n < sizeof buffer) {
      if (std::ferror(file.get())) return std::nullopt;  // e.g. a folder
      break;
    }
  }
  return bytes;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    std::size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace zelk::text

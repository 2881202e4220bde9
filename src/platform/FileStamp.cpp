/*
 * Carries a 64-bit digest over bytes and turns a stamp into one line of text and back.
 */
#include "platform/FileStamp.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>

namespace zelk::platform {

std::uint64_t FileDigest(std::string_view bytes, std::uint64_t digest) {
  for (const char c : bytes) {
    // Without the cast, a byte from 0x80 up could be sign-extended and flip the digest's upper
    // bits too.
    digest ^= static_cast<unsigned char>(c);
    digest *= 1099511628211ull;
  }
  return digest;
}

std::string FileStampText(const FileStamp& s) {
  // At the widest, three signed numbers of 20 characters, 16 hex digits, three spaces and the
  // closing null take 80 bytes.
  char text[96];
  std::snprintf(text, sizeof text, "%" PRId64 " %" PRId64 " %09" PRId64 " %016" PRIx64, s.size, s.seconds,
                s.nanoseconds, s.digest);
  return text;
}

std::optional<FileStamp> FileStampParse(std::string_view text) {
  FileStamp s;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  const auto field = [&](auto& value, int base) {
    while (at < end && *at == ' ') ++at;
    const auto r = std::from_chars(at, end, value, base);
    if (r.ec != std::errc() || r.ptr == at) return false;
    at = r.ptr;
    return true;
  };
  if (!field(s.size, 10) || !field(s.seconds, 10) || !field(s.nanoseconds, 10) || !field(s.digest, 16))
    return std::nullopt;
  while (at < end && (*at == ' ' || *at == '\r' || *at == '\n')) ++at;
  // Seconds may be negative, for a time before 1970.
  if (at != end || s.size < 0 || s.nanoseconds < 0 || s.nanoseconds > 999999999) return std::nullopt;
  return s;
}

}  // namespace zelk::platform

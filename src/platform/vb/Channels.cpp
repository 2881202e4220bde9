#include "platform/vb/Channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "platform/Error.h"
#include "platform/FileAccess.h"
#include "platform/Files.h"
#include "platform/LargePages.h"
#include "platform/text/Cp932.h"

namespace zelk::vb {
namespace {

using platform::PlatformError;

constexpr std::size_t kEncodeChunk = 256 * 1024;

struct Channel {
  std::string path;
  OpenMode mode = OpenMode::Input;

  // Input side: the decoded text (up to the first invalid byte) and where the
  // reading stands. A large file's text is shared with the remembered decode
  // (never changed while shared); a small one's is the channel's own.
  std::string ownText;
  std::shared_ptr<const std::string> sharedText;
  const std::string* text = &ownText;
  std::size_t pos = 0;
  bool afterComma = false;
  std::optional<text::DecodeFault> fault;
  unsigned char faultByte = 0;

  // Output side: UTF-8 waiting to be encoded, and where it goes.
  std::string pending;
  int fd = -1;
  std::unique_ptr<platform::AtomicFileWriter> atomic;
};

// Constant-initialised, so a lookup needs no guard for a first use.
constinit std::array<std::unique_ptr<Channel>, kMaxChannel + 1> gTable{};

std::array<std::unique_ptr<Channel>, kMaxChannel + 1>& Table() { return gTable; }

bool ValidNumber(int channel) { return channel >= 1 && channel <= kMaxChannel; }

int ErrorNumberFor(int err) {
  switch (err) {
    case ENOENT: return platform::ErrFileNotFound;
    case ENOTDIR: return platform::ErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return platform::ErrPermissionDenied;
    case EISDIR: return platform::ErrPathFileAccess;
    default: return platform::ErrDeviceIo;
  }
}

[[noreturn]] void ThrowFileError(int err, const std::string& path, const std::string& what) {
  throw PlatformError(ErrorNumberFor(err),
                      "\"" + path + "\": " + what + platform::FileFaultCause(err));
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowNotOpen(int channel, const char* how) {
  throw PlatformError(platform::ErrBadFileNameOrNumber,
                      "channel " + std::to_string(channel) + " is not open" + how);
}

// Every field goes through these lookups, so the error paths stay out of line.
inline Channel& Get(int channel) {
  if (!ValidNumber(channel) || !gTable[static_cast<std::size_t>(channel)]) [[unlikely]] {
    ThrowNotOpen(channel, "");
  }
  return *gTable[static_cast<std::size_t>(channel)];
}

inline Channel& GetInput(int channel) {
  Channel& ch = Get(channel);
  if (ch.mode != OpenMode::Input) [[unlikely]] ThrowNotOpen(channel, " for reading");
  return ch;
}

Channel& GetOutput(int channel) {
  Channel& ch = Get(channel);
  if (ch.mode == OpenMode::Input) ThrowNotOpen(channel, " for writing");
  return ch;
}

// Buffers kept from one input channel to the next: the raw bytes of the file
// and the decoded text of a closed channel. Reading a file again (or the next
// one) then writes into memory already in use instead of fresh pages, which
// costs more than the decoding itself. Buffers past this size are let go.
constexpr std::size_t kKeptBufferLimit = std::size_t{64} << 20;
std::string gSpareBytes;
std::string gSpareText;

// The last large file decoded: its bytes as read, their text and where a byte
// that is not CP932 stopped the decoding. A file whose bytes are the same is
// not decoded again, and its channels share this text instead of copying it:
// opening a file checks it, reads its first line, then reads it again, and
// the result lists and diagrams open the same print file time after time.
struct LastDecode {
  std::string bytes;
  std::shared_ptr<std::string> text;
  std::optional<text::DecodeFault> fault;
  unsigned char faultByte = 0;
  // The digest of `bytes`, once a stamp asked for it: an open checks the
  // file and reads it again, and each stamp of the same bytes is the same.
  std::optional<std::uint64_t> digest;
};
LastDecode gLastDecode;
constexpr std::size_t kRememberedDecodeSize = 256 * 1024;
// Larger files are decoded for their channel alone and let go when it
// closes: the text of a print file of hundreds of megabytes, kept after its
// reading, would hold gigabytes until the next large file came along.
constexpr std::size_t kRememberedDecodeLimit = std::size_t{64} << 20;

// The remembered bytes are compared with the file a block at a time, so a
// file that has not changed is never held twice, whatever its size.
constexpr std::size_t kCompareBlock = std::size_t{1} << 20;

void KeepSpare(std::string& spare, std::string&& buffer) {
  if (buffer.capacity() <= kKeptBufferLimit && buffer.capacity() > spare.capacity()) {
    spare = std::move(buffer);
  }
}

// Empties a buffer and gives it at least `size` bytes of room before it is
// first written (what it held is not copied into new room). The pages of a
// fresh buffer are each faulted in on first touch, which on a whole print
// file costs several times the reading itself; large pages cut the count of
// faults by hundreds. The advice is only a hint.
void Reserve(std::string& buffer, std::size_t size) {
  buffer.clear();
  if (buffer.capacity() >= size) return;
  buffer.reserve(size);
  platform::LargePagesAdvise(buffer.data(), buffer.capacity());
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, keeping the errno of a failure before it.
  void Close() {
    const int err = errno;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    errno = err;
  }

 private:
  int fd_;
};

// Reads up to `size` bytes (fewer only at the end of the file); -1 with errno
// set when the file cannot be read.
ssize_t ReadFull(int fd, char* data, std::size_t size) {
  std::size_t used = 0;
  while (used < size) {
    const ssize_t n = ::read(fd, data + used, size - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(used);
}

// The whole file into `bytes`; false (errno set) when it cannot be read.
// `seen`, when given, gets the state of the file the bytes were read from,
// taken from that very file before its first byte was read.
bool ReadWhole(const std::string& path, std::size_t sizeHint, std::string& bytes, struct stat* seen = nullptr) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return false;
  if (seen != nullptr && ::fstat(fd.Get(), seen) != 0) {
    fd.Close();
    return false;
  }
  // One byte more than the size seen, so the end shows without growing.
  Reserve(bytes, sizeHint + 1);
  bytes.resize(sizeHint + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ReadFull(fd.Get(), bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      fd.Close();
      return false;
    }
    used += static_cast<std::size_t>(n);
    if (used < bytes.size()) break;
  }
  bytes.resize(used);
  return true;
}

// True when the file holds exactly the remembered bytes, read a block at a
// time into a buffer of its own; false when it differs or cannot be read
// (the whole reading that follows then reports why). `seen` as ReadWhole's.
bool SameAsRemembered(const std::string& path, const std::string& remembered, struct stat* seen) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return false;
  if (seen != nullptr && ::fstat(fd.Get(), seen) != 0) return false;
  static const std::unique_ptr<char[]> block(new char[kCompareBlock]);
  std::size_t at = 0;
  for (;;) {
    const ssize_t n = ReadFull(fd.Get(), block.get(), kCompareBlock);
    if (n < 0) return false;
    const auto got = static_cast<std::size_t>(n);
    if (got > remembered.size() - at || std::memcmp(block.get(), remembered.data() + at, got) != 0) return false;
    at += got;
    if (got < kCompareBlock) return at == remembered.size();
  }
}

// The stamp of `bytes` read from the file in the state `seen`; `digest`,
// when given, holds the digest of these bytes once it is known.
void StampMake(const struct stat& seen, std::string_view bytes, platform::FileStamp* stamp,
               std::optional<std::uint64_t>* digest = nullptr) {
  if (stamp == nullptr) return;
  stamp->size = static_cast<std::int64_t>(bytes.size());
  stamp->seconds = seen.st_mtim.tv_sec;
  stamp->nanoseconds = seen.st_mtim.tv_nsec;
  if (digest == nullptr) {
    stamp->digest = platform::FileDigest(bytes);
    return;
  }
  if (!*digest) *digest = platform::FileDigest(bytes);
  stamp->digest = **digest;
}

void OpenInput(Channel& ch, platform::FileStamp* stamp) {
  struct stat st;
  if (::stat(ch.path.c_str(), &st) != 0) ThrowFileError(errno, ch.path, "ファイルを開けません。");
  if (!S_ISREG(st.st_mode)) ThrowFileError(EISDIR, ch.path, "ファイルではありません。");
  const auto sizeSeen = static_cast<std::size_t>(st.st_size);
  LastDecode& last = gLastDecode;
  auto share = [&ch, &last] {
    ch.sharedText = last.text;
    ch.text = ch.sharedText.get();
    ch.fault = last.fault;
    ch.faultByte = last.faultByte;
  };
  struct stat seen = st;
  if (last.text && sizeSeen == last.bytes.size() && SameAsRemembered(ch.path, last.bytes, &seen)) {
    StampMake(seen, last.bytes, stamp, &last.digest);
    share();
    return;
  }
  std::string bytes = std::move(gSpareBytes);
  gSpareBytes.clear();
  errno = 0;
  if (!ReadWhole(ch.path, sizeSeen, bytes, &seen)) {
    ThrowFileError(errno ? errno : EIO, ch.path, "ファイルを読み込めません。");
  }
  std::optional<std::uint64_t> digest;
  StampMake(seen, bytes, stamp, &digest);
  // An old end-of-file mark ends the data.
  std::string_view data(bytes);
  data = data.substr(0, data.find('\x1A'));
  if (bytes.size() < kRememberedDecodeSize || bytes.size() > kRememberedDecodeLimit) {
    ch.ownText = std::move(gSpareText);
    gSpareText.clear();
    text::DecodeFault fault;
    if (!text::Cp932ToUtf8(data, ch.ownText, &fault)) {
      ch.fault = fault;
      ch.faultByte = static_cast<unsigned char>(data[fault.offset]);
    }
    KeepSpare(gSpareBytes, std::move(bytes));
    return;
  }
  // A large file: its text replaces the remembered one, whose buffers are
  // kept for the next file unless a channel still reads that text.
  if (last.text && last.text.use_count() == 1) KeepSpare(gSpareText, std::move(*last.text));
  last.text.reset();
  KeepSpare(gSpareBytes, std::move(last.bytes));
  last.bytes.clear();
  last.fault.reset();
  last.faultByte = 0;
  last.digest = digest;
  auto decoded = std::make_shared<std::string>(std::move(gSpareText));
  gSpareText.clear();
  // Room for the text as the decoding reserves it, given beforehand.
  Reserve(*decoded, data.size() + data.size() / 8);
  text::DecodeFault fault;
  if (!text::Cp932ToUtf8(data, *decoded, &fault)) {
    last.fault = fault;
    last.faultByte = static_cast<unsigned char>(data[fault.offset]);
  }
  last.bytes = std::move(bytes);
  last.text = std::move(decoded);
  share();
}

void WriteAll(Channel& ch, std::string_view bytes) {
  if (ch.atomic) {
    ch.atomic->Write(bytes);
    return;
  }
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(ch.fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, ch.path, "書き込みに失敗しました。");
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void FlushPending(Channel& ch) {
  if (ch.pending.empty()) return;
  if (text::IsAscii(ch.pending)) {
    // The same bytes in CP932: written as they stand.
    WriteAll(ch, ch.pending);
  } else {
    WriteAll(ch, text::Utf8ToCp932(ch.pending));
  }
  ch.pending.clear();
}

// Ends the channel's life; `commit` decides whether an atomic output replaces
// its target. Throws after the channel is gone when committing failed.
void Finish(int channel, bool commit) {
  std::unique_ptr<Channel> ch = std::move(Table()[static_cast<std::size_t>(channel)]);
  if (!ch) return;
  if (ch->mode == OpenMode::Input) {
    KeepSpare(gSpareText, std::move(ch->ownText));
    return;
  }
  std::exception_ptr failure;
  if (commit) {
    try {
      FlushPending(*ch);
      if (ch->atomic) ch->atomic->Commit();
    } catch (...) {
      failure = std::current_exception();
    }
  } else {
    try {
      if (!ch->atomic) FlushPending(*ch);
    } catch (...) {
    }
  }
  if (ch->atomic) ch->atomic->Discard();
  if (ch->fd >= 0 && ::close(ch->fd) != 0 && commit && !failure) {
    failure = std::make_exception_ptr(
        PlatformError(ErrorNumberFor(errno), "\"" + ch->path + "\": 書き込みに失敗しました。"));
  }
  if (failure) std::rethrow_exception(failure);
}

// ---- Field scanning ----------------------------------------------------------

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

[[noreturn]] void ThrowInvalid(const Channel& ch) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", ch.faultByte);
  throw PlatformError(platform::ErrInvalidCharacter,
                      "\"" + ch.path + "\": line " + std::to_string(ch.fault->line) +
                          ", column " + std::to_string(ch.fault->column) + ": byte " + hex +
                          " is not a CP932 character");
}

// Called when a scan has run into the end of the decoded text while the
// item it reads could go on: an undecodable byte there is reported.
void CheckEnd(const Channel& ch) {
  if (ch.pos >= ch.text->size() && ch.fault) ThrowInvalid(ch);
}

// End of the field text that stops at `stop` (a "," or LF or the end): the CR
// of a CR LF is not part of it.
std::size_t FieldEnd(const std::string& t, std::size_t start, std::size_t stop) {
  if (stop > start && stop < t.size() && t[stop] == '\n' && t[stop - 1] == '\r') return stop - 1;
  return stop;
}

// Characters that end an unquoted field: bit 1 for a text field (",", LF),
// bit 2 for a number field (also space and tab).
constexpr unsigned char kStopText = 1;
constexpr unsigned char kStopNumber = 2;
constexpr std::array<unsigned char, 256> kStops = [] {
  std::array<unsigned char, 256> t{};
  t[static_cast<unsigned char>(',')] = kStopText | kStopNumber;
  t[static_cast<unsigned char>('\n')] = kStopText | kStopNumber;
  t[static_cast<unsigned char>(' ')] = kStopNumber;
  t[static_cast<unsigned char>('\t')] = kStopNumber;
  return t;
}();

// Reads one field and returns its text as a view into the channel's decoded
// text (valid while the channel stays open), so a field costs no copy unless
// the caller keeps it. The position is kept in a local while scanning: the
// scan reads characters, which could alias the channel's members otherwise.
std::string_view ScanField(Channel& ch, bool number) {
  const char* const data = ch.text->data();
  const std::size_t size = ch.text->size();
  std::size_t pos = ch.pos;
  // Throws for an undecodable byte when a scan has run into the end of the
  // decoded text while the field could go on.
  auto checkEnd = [&ch, size](std::size_t at) {
    if (at >= size && ch.fault) [[unlikely]] {
      ch.pos = at;
      ch.afterComma = false;
      ThrowInvalid(ch);
    }
  };
  while (pos < size && IsBlank(data[pos])) ++pos;
  if (pos >= size) {
    ch.pos = pos;
    CheckEnd(ch);
    if (!ch.afterComma) {
      throw PlatformError(platform::ErrInputPastEnd,
                          "\"" + ch.path + "\": input past end of file");
    }
    ch.afterComma = false;
    return {};
  }
  std::string_view field;
  if (data[pos] == '"') {
    const std::size_t start = pos + 1;
    std::size_t stop = start;
    while (stop < size && data[stop] != '"' && data[stop] != '\n') ++stop;
    checkEnd(stop);
    field = std::string_view(data + start, FieldEnd(*ch.text, start, stop) - start);
    pos = stop;
    if (stop < size && data[stop] == '"') {
      pos = stop + 1;
      while (pos < size && data[pos] != ',' && data[pos] != '\n') ++pos;
      checkEnd(pos);
    }
  } else {
    const unsigned char mask = number ? kStopNumber : kStopText;
    const std::size_t start = pos;
    std::size_t stop = start;
    while (stop < size && !(kStops[static_cast<unsigned char>(data[stop])] & mask)) ++stop;
    checkEnd(stop);
    std::size_t end = FieldEnd(*ch.text, start, stop);
    while (end > start && IsBlank(data[end - 1])) --end;
    field = std::string_view(data + start, end - start);
    pos = stop;
  }
  // After the field: blanks, then one "," or line end.
  bool afterComma = false;
  while (pos < size && IsBlank(data[pos])) ++pos;
  if (pos < size) {
    if (data[pos] == ',') {
      ++pos;
      afterComma = true;
    } else if (data[pos] == '\n') {
      ++pos;
    } else if (data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n') {
      pos += 2;
    }
  }
  ch.pos = pos;
  ch.afterComma = afterComma;
  return field;
}

// The value of a number field, as Val reads its text. Val passes over blanks
// wherever they stand; then a plain decimal of at most 15 digits ("-12",
// "3.25", "+.5", "7.", "6000" padded with blanks) is exact as an integer over
// a power of ten, both exact in a double, so one division rounds it exactly
// as the full parse does. Anything else (exponents, a sign alone, stray
// characters, long digit strings) goes through Val itself, except that a
// number too large for a Double is an overflow, not the largest Double.
double FieldValue(std::string_view f) {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  auto valBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  std::size_t i = 0;
  const std::size_t n = f.size();
  while (i < n && valBlank(f[i])) ++i;
  if (i == n) return 0.0;
  const bool negative = f[i] == '-';
  if (f[i] == '-' || f[i] == '+') ++i;
  int64_t mantissa = 0;
  int digits = 0;
  int fraction = 0;
  bool point = false;
  for (; i < n; ++i) {
    const char c = f[i];
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + (c - '0');
      ++digits;
      if (point) ++fraction;
      if (digits > 15) return ValInRange(f);
    } else if (c == '.' && !point) {
      point = true;
    } else if (!valBlank(c)) {
      return ValInRange(f);
    }
  }
  if (digits == 0) return ValInRange(f);
  double value = static_cast<double>(mantissa);
  if (fraction > 0) value /= kPow10[fraction];
  return negative ? -value : value;
}

// A field of at most `maxDigits` decimal digits with an optional sign and
// nothing else (or an empty field): its value is whole and, for the digit
// counts used, inside the type's range, so rounding and the range check
// cannot change it.
bool PlainWhole(std::string_view f, int maxDigits, int32_t& value) {
  if (f.empty()) {  // Val of nothing is 0
    value = 0;
    return true;
  }
  std::size_t i = 0;
  if (f[0] == '-' || f[0] == '+') ++i;
  const std::size_t digits = f.size() - i;
  if (digits == 0 || digits > static_cast<std::size_t>(maxDigits)) return false;
  int32_t v = 0;
  for (; i < f.size(); ++i) {
    const char c = f[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = f[0] == '-' ? -v : v;
  return true;
}

std::string ReadField(int channel, bool number) {
  return std::string(ScanField(GetInput(channel), number));
}

}  // namespace

int FreeFile() {
  for (int n = 1; n <= kMaxChannel; ++n) {
    if (!Table()[static_cast<std::size_t>(n)]) return n;
  }
  throw PlatformError(platform::ErrTooManyFiles, "every file channel is in use");
}

void Open(const std::string& path, OpenMode mode, int channel, platform::FileStamp* stamp) {
  if (!ValidNumber(channel)) {
    throw PlatformError(platform::ErrBadFileNameOrNumber,
                        "bad file channel " + std::to_string(channel));
  }
  if (Table()[static_cast<std::size_t>(channel)]) {
    throw PlatformError(platform::ErrFileAlreadyOpen,
                        "channel " + std::to_string(channel) + " is already open");
  }
  if (path.empty()) throw PlatformError(platform::ErrBadFileNameOrNumber, "empty file name");
  auto ch = std::make_unique<Channel>();
  ch->path = platform::ResolvePath(path);
  ch->mode = mode;
  switch (mode) {
    case OpenMode::Input:
      OpenInput(*ch, stamp);
      break;
    case OpenMode::Output:
    case OpenMode::Append: {
      // As the atomic writer: a read-only file or another user's is not
      // written over, not even by the superuser whom the system would let.
      if (!platform::FileWriteAllowed(ch->path)) ThrowFileError(EACCES, ch->path, "書き込み用に開けません。");
      const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == OpenMode::Output ? O_TRUNC : O_APPEND);
      ch->fd = ::open(ch->path.c_str(), flags, 0666);
      if (ch->fd < 0) ThrowFileError(errno, ch->path, "書き込み用に開けません。");
      // Written in place: cut to the ceiling that stands, as a replacement
      // would be (platform/FileAccess.h).
      struct stat st;
      if (::fstat(ch->fd, &st) == 0) {
        unsigned mode = st.st_mode & 0777;
        platform::AccessCeilingCut(ch->fd, mode);
      }
      break;
    }
    case OpenMode::OutputAtomic:
    case OpenMode::OutputScratch:
      ch->atomic = std::make_unique<platform::AtomicFileWriter>(
          ch->path, mode == OpenMode::OutputAtomic ? platform::Durability::Durable : platform::Durability::Scratch);
      break;
  }
  Table()[static_cast<std::size_t>(channel)] = std::move(ch);
}

bool IsOpen(int channel) {
  return ValidNumber(channel) && Table()[static_cast<std::size_t>(channel)] != nullptr;
}

std::string ChannelPath(int channel) {
  return IsOpen(channel) ? Table()[static_cast<std::size_t>(channel)]->path : std::string();
}

void Close(int channel) {
  if (ValidNumber(channel)) Finish(channel, true);
}

void CloseAll() {
  std::exception_ptr first;
  for (int n = 1; n <= kMaxChannel; ++n) {
    try {
      Finish(n, true);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void Discard(int channel) noexcept {
  if (!ValidNumber(channel)) return;
  try {
    Finish(channel, false);
  } catch (...) {
  }
}

void DiscardAll() noexcept {
  for (int n = 1; n <= kMaxChannel; ++n) Discard(n);
}

std::string InputText(int channel) { return ReadField(channel, false); }

std::string_view InputTextView(int channel) { return ScanField(GetInput(channel), false); }

std::string InputNumberText(int channel) { return ReadField(channel, true); }

double FieldVal(std::string_view text) { return FieldValue(text); }

double InputNumber(int channel) { return FieldValue(ScanField(GetInput(channel), true)); }

int16_t InputInt16(int channel) {
  const std::string_view f = ScanField(GetInput(channel), true);
  int32_t v = 0;
  if (PlainWhole(f, 4, v)) return static_cast<int16_t>(v);
  return CInt(FieldValue(f));
}

int32_t InputInt32(int channel) {
  const std::string_view f = ScanField(GetInput(channel), true);
  int32_t v = 0;
  if (PlainWhole(f, 9, v)) return v;
  return CLng(FieldValue(f));
}

float InputSingle(int channel) {
  const double v = InputNumber(channel);
  if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    throw PlatformError(platform::ErrOverflow, "Overflow");
  return static_cast<float>(v);
}

int LastFieldLine(int channel) {
  const Channel& ch = GetInput(channel);
  // Stopped at a byte that is not CP932: its own line.
  if (ch.fault && ch.pos >= ch.text->size()) return ch.fault->line;
  const std::size_t end = ch.pos == 0 ? 0 : ch.pos - 1;
  return 1 + static_cast<int>(std::count(ch.text->begin(), ch.text->begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

std::string LineInput(int channel) { return std::string(LineInputView(channel)); }

std::string_view LineInputView(int channel) {
  Channel& ch = GetInput(channel);
  const std::string& t = *ch.text;
  if (ch.pos >= t.size()) {
    CheckEnd(ch);
    throw PlatformError(platform::ErrInputPastEnd, "\"" + ch.path + "\": input past end of file");
  }
  ch.afterComma = false;
  const std::size_t start = ch.pos;
  const void* nl = std::memchr(t.data() + start, '\n', t.size() - start);
  if (nl == nullptr) {
    ch.pos = t.size();
    CheckEnd(ch);
    return std::string_view(t).substr(start);
  }
  const auto at = static_cast<std::size_t>(static_cast<const char*>(nl) - t.data());
  std::size_t end = at;
  if (end > start && t[end - 1] == '\r') --end;
  ch.pos = at + 1;
  return std::string_view(t.data() + start, end - start);
}

void Rewind(int channel) {
  Channel& ch = GetInput(channel);
  ch.pos = 0;
  ch.afterComma = false;
}

bool Eof(int channel) {
  const Channel& ch = Get(channel);
  if (ch.mode != OpenMode::Input) return true;
  return ch.pos >= ch.text->size() && !ch.fault;
}

void PrintText(int channel, std::string_view text) {
  Channel& ch = GetOutput(channel);
  ch.pending.append(text);
  if (ch.pending.size() >= kEncodeChunk) FlushPending(ch);
}

void PrintLine(int channel, std::string_view text) {
  Channel& ch = GetOutput(channel);
  ch.pending.append(text);
  ch.pending.append("\r\n");
  if (ch.pending.size() >= kEncodeChunk) FlushPending(ch);
}

bool FileExistCheck(const std::string& path, int channel) {
  try {
    Open(path, OpenMode::Input, channel);
    return true;
  } catch (...) {
    Discard(channel);
    return false;
  }
}

}  // namespace zelk::vb

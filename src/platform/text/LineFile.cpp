/*
 * Gives out the lines of a text, by number or in one forward pass, with CP932 files decoded to
 * UTF-8. A numbered source is either a text split in memory or an open file that Step counts
 * first, noting a byte offset every 64 lines; Line then rereads and decodes just the block it
 * needs, through a small cache. LineFileReader instead walks a file through a buffer that grows
 * for long lines. For both file forms the data ends at the first 0x1A byte. A byte that is not
 * CP932 shows as U+FFFD in a numbered line but makes the forward reader throw.
 */
#include "platform/text/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::text {

namespace {

constexpr std::size_t kReadBlock = std::size_t{1} << 20;

// Reads up to `size` bytes at `offset` (fewer only at the end of the file);
// -1 when the file cannot be read.
ssize_t ReadAt(int fd, char* data, std::size_t size, std::uint64_t offset) {
  std::size_t used = 0;
  while (used < size) {
    // pread takes its own offset and leaves the file position alone, so counting, showing and
    // saving can share one descriptor in any order. An error after some bytes were read still
    // gives -1.
    const ssize_t n = ::pread(fd, data + used, size - used, static_cast<off_t>(offset + used));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(used);
}

// A line's bytes before its LF (`ended`) or before the end of the data: the
// CR of a CR LF is not part of the line; a CR at the very end is.
std::string_view LineBody(std::string_view bytes, bool ended) {
  if (ended && !bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
  return bytes;
}

// Decodes a line to be shown: a byte that is not CP932 becomes U+FFFD and the
// rest of the line is still shown.
void DecodeShown(std::string_view bytes, std::string& out) {
  out.clear();
  std::string piece;
  for (;;) {
    DecodeFault fault;
    if (Cp932ToUtf8(bytes, piece, &fault)) {
      out += piece;
      return;
    }
    out += piece;
    out += "\xEF\xBF\xBD";
    // Skips the decoded part and one bad byte: a fault at offset 3 of 10 bytes leaves 6. Each
    // round thus shortens the input, and an empty rest decodes without fault and ends the loop.
    bytes.remove_prefix(std::min(bytes.size(), fault.offset + 1));
  }
}

// ---- A text in memory -----------------------------------------------------------

class TextLines final : public LineSource {
 public:
  explicit TextLines(std::string_view utf8) {
    // Lets Text tell "a\nb" from "a\nb\n": only the second gets a CR LF after its last line.
    lastEnded_ = utf8.empty() || utf8.back() == '\n';
    while (!utf8.empty()) {
      const std::size_t nl = utf8.find('\n');
      const std::string_view line = nl == std::string_view::npos ? utf8 : utf8.substr(0, nl);
      lines_.emplace_back(LineBody(line, nl != std::string_view::npos));
      // Width is counted in CP932 bytes, the same measure as the raw line lengths that FileLines
      // keeps.
      cells_ = std::max(cells_, AnsiByteLength(lines_.back()));
      utf8.remove_prefix(nl == std::string_view::npos ? utf8.size() : nl + 1);
    }
  }
  long Count() const override { return static_cast<long>(lines_.size()); }
  bool Complete() const override { return true; }
  bool Step(std::size_t) override { return true; }
  double Fraction() const override { return 1; }
  int Cells() const override { return cells_; }
  std::string Line(long i) const override {
    return i >= 0 && i < Count() ? lines_[static_cast<std::size_t>(i)] : std::string();
  }
  std::string Text() override {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      text += lines_[i];
      if (i + 1 < lines_.size() || lastEnded_) text += "\r\n";
    }
    return text;
  }
  // Writes CR LF after lines that had a bare LF, and "?" for a character without a CP932 form.
  bool Save(const std::string& path) override { return platform::WriteFileAtomic(path, Utf8ToCp932(Text())); }
  bool Shows(const std::string&) const override { return false; }

 private:
  std::vector<std::string> lines_;
  int cells_ = 0;
  bool lastEnded_ = true;
};

// ---- A file, counted in steps ----------------------------------------------------

class FileLines final : public LineSource {
 public:
  // Where every kEvery-th line starts: 8 bytes per kEvery lines, so the
  // count of a file of millions of lines takes about a megabyte.
  static constexpr long kEvery = 64;

  // Takes over the descriptor, which the destructor closes.
  FileLines(int fd, const struct stat& st)
      : fd_(fd), size_(static_cast<std::uint64_t>(st.st_size)), opened_(st) {
    // marks_[b] is the offset where line b * 64 starts, so block 0 needs its entry before anything
    // is counted.
    marks_.push_back(0);
  }
  ~FileLines() override { ::close(fd_); }
  FileLines(const FileLines&) = delete;
  FileLines& operator=(const FileLines&) = delete;

  long Count() const override { return count_; }
  bool Complete() const override { return complete_; }
  double Fraction() const override {
    if (complete_ || size_ == 0) return 1;
    // The file may have grown since it was opened, so scanned_ can pass size_.
    return std::min(1.0, static_cast<double>(scanned_) / static_cast<double>(size_));
  }
  int Cells() const override { return cells_; }

  bool Step(std::size_t bytes) override {
    // At least one byte is asked for, so a call with 0 still moves on and repeated calls reach the
    // end.
    std::size_t budget = std::max<std::size_t>(bytes, 1);
    while (!complete_ && budget > 0) {
      const std::size_t want = std::min(budget, kReadBlock);
      chunk_.resize(kReadBlock);
      const ssize_t got = ReadAt(fd_, chunk_.data(), want, scanned_);
      // A file that can no longer be read ends where the reading stopped.
      if (got <= 0) {
        Finish();
        break;
      }
      budget -= std::min(budget, static_cast<std::size_t>(got));
      std::string_view chunk(chunk_.data(), static_cast<std::size_t>(got));
      // The 0x1A and what follows are left out of the count: "a\nb", 0x1A, "c" gives two lines,
      // and dataEnd_ becomes 3.
      const std::size_t mark = chunk.find('\x1A');
      const bool ends = mark != std::string_view::npos;
      if (ends) chunk = chunk.substr(0, mark);
      Count(chunk);
      if (ends) Finish();
    }
    if (complete_) {
      chunk_.clear();
      chunk_.shrink_to_fit();
    }
    return complete_;
  }

  std::string Line(long i) const override {
    if (i < 0 || i >= count_) return {};
    const long block = i / kEvery;
    const long first = block * kEvery;
    const auto lines = static_cast<std::size_t>(std::min(kEvery, count_ - first));
    // A block cached while counting was under way may be short. With 100 lines counted, block 1
    // holds 36; at 128 it should hold 64, so the size differs and the block is read again.
    for (const Block& b : cache_)
      if (b.block == block && b.lines.size() == lines) return b.lines[static_cast<std::size_t>(i - first)];
    const std::uint64_t start = marks_[static_cast<std::size_t>(block)];
    // The last block has no next mark and stops at the end of the last counted line; later bytes
    // belong to a line not yet counted.
    const std::uint64_t end =
        static_cast<std::size_t>(block) + 1 < marks_.size() ? marks_[static_cast<std::size_t>(block) + 1] : lastLineEnd_;
    std::string bytes(static_cast<std::size_t>(end - start), '\0');
    const ssize_t got = ReadAt(fd_, bytes.data(), bytes.size(), start);
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    Block& b = cache_[next_];
    // The four cache entries are replaced in turn, regardless of which was used last.
    next_ = (next_ + 1) % cache_.size();
    b.block = block;
    // Every expected line exists, empty, before the bytes are split, so a short or failed read
    // still leaves a valid entry to return.
    b.lines.assign(lines, std::string());
    std::string_view rest(bytes);
    for (std::size_t k = 0; k < lines && !rest.empty(); ++k) {
      const std::size_t nl = rest.find('\n');
      DecodeShown(LineBody(rest.substr(0, nl), nl != std::string_view::npos), b.lines[k]);
      rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    }
    return b.lines[static_cast<std::size_t>(i - first)];
  }

  std::string Text() override {
    // count_ and lastEnded_ are final only when counting is complete, so the rest is counted
    // first, up to 64 MiB a step.
    while (!Step(std::size_t{64} << 20)) {
    }
    std::string text;
    for (long i = 0; i < count_; ++i) {
      text += Line(i);
      if (i + 1 < count_ || lastEnded_) text += "\r\n";
    }
    return text;
  }

  bool Shows(const std::string& path) const override {
    struct stat st;
    // Compares the file itself, not its name: another path to the same file matches, while a
    // replaced file or one with a new size or modification time does not.
    return ::stat(platform::ResolvePath(path).c_str(), &st) == 0 && st.st_dev == opened_.st_dev &&
           st.st_ino == opened_.st_ino && st.st_size == opened_.st_size &&
           st.st_mtim.tv_sec == opened_.st_mtim.tv_sec && st.st_mtim.tv_nsec == opened_.st_mtim.tv_nsec;
  }

  bool Save(const std::string& path) override {
    // dataEnd_ is set only when the count finishes; without this the copy below would stop at byte
    // 0.
    while (!Step(std::size_t{64} << 20)) {
    }
    try {
      platform::AtomicFileWriter out(path);
      std::string block(kReadBlock, '\0');
      // Copies raw bytes without decoding, so line ends and bytes that are not CP932 stay as they
      // were, up to but not including a 0x1A.
      for (std::uint64_t at = 0; at < dataEnd_;) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, dataEnd_ - at));
        const ssize_t got = ReadAt(fd_, block.data(), want, at);
        if (got <= 0) return false;
        out.Write(std::string_view(block.data(), static_cast<std::size_t>(got)));
        at += static_cast<std::uint64_t>(got);
      }
      out.Commit();
      return true;
    } catch (const platform::PlatformError&) {
      return false;
    }
  }

 private:
  struct Block {
    long block = -1;
    std::vector<std::string> lines;
  };

  // Counts the lines that end in `chunk`, the bytes that follow those counted.
  void Count(std::string_view chunk) {
    std::size_t from = 0;
    while (from < chunk.size()) {
      // The second byte of a CP932 pair is 0x40 or above, so an LF found in the raw bytes is
      // always a line end.
      const void* hit = std::memchr(chunk.data() + from, '\n', chunk.size() - from);
      if (hit == nullptr) break;
      const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - chunk.data());
      const std::uint64_t lf = scanned_ + at;
      std::uint64_t length = lf - lineStart_;
      // A CR LF may be split between chunks. After "ab\r", a chunk starting with the LF has at 0
      // and lf 3; lastByte_ supplies the CR and the length goes from 3 to 2.
      const char before = at > 0 ? chunk[at - 1] : lastByte_;
      if (length > 0 && before == '\r') --length;
      LineCounted(length, lf + 1);
      from = at + 1;
    }
    if (!chunk.empty()) lastByte_ = chunk.back();
    // Moved last, because the offsets above use scanned_ as the position of the chunk's first
    // byte.
    scanned_ += chunk.size();
  }

  void LineCounted(std::uint64_t length, std::uint64_t next) {
    // The cap of 2^30 keeps the length of a huge line within an int.
    cells_ = std::max(cells_, static_cast<int>(std::min<std::uint64_t>(length, 1u << 30)));
    ++count_;
    lineStart_ = next;
    lastLineEnd_ = next;
    if (count_ % kEvery == 0) marks_.push_back(next);
  }

  // The data ends at what was counted: a last line without a line end counts.
  void Finish() {
    dataEnd_ = scanned_;
    // Must be settled before LineCounted moves lineStart_. "a\n" ends with both at 2; "a\nb" has 2
    // against 3, so one more line of length 1 is counted.
    lastEnded_ = lineStart_ == scanned_;
    if (!lastEnded_) LineCounted(scanned_ - lineStart_, scanned_);
    complete_ = true;
  }

  int fd_;
  std::uint64_t size_;
  struct stat opened_;
  std::uint64_t scanned_ = 0;
  std::uint64_t lineStart_ = 0;
  std::uint64_t lastLineEnd_ = 0;
  std::uint64_t dataEnd_ = 0;
  char lastByte_ = 0;
  long count_ = 0;
  int cells_ = 0;
  bool complete_ = false;
  bool lastEnded_ = true;
  std::vector<std::uint64_t> marks_;
  std::string chunk_;
  // Filled by the const Line, so one object must not be read from two threads at once.
  mutable std::array<Block, 4> cache_;
  mutable std::size_t next_ = 0;
};

}  // namespace

std::shared_ptr<LineSource> LinesOfText(std::string_view utf8) { return std::make_shared<TextLines>(utf8); }

std::shared_ptr<LineSource> LinesOfFile(const std::string& path) {
  const int fd = ::open(platform::ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  // FileLines needs a size and reads at any offset, which a regular file gives.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Kept across close, which may itself change errno.
    const int err = errno ? errno : EISDIR;
    ::close(fd);
    errno = err;
    return nullptr;
  }
  return std::make_shared<FileLines>(fd, st);
}

// ---- One pass -----------------------------------------------------------------------

LineFileReader::~LineFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

// Closes the file held before, so after a false return the reader has no file at all. A failed
// seek in Rewind throws instead.
bool LineFileReader::Open(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(platform::ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st;
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = errno ? errno : EISDIR;
    ::close(fd_);
    fd_ = -1;
    errno = err;
    return false;
  }
  path_ = path;
  Rewind();
  return true;
}

void LineFileReader::Rewind() {
  if (fd_ < 0) throw platform::PlatformError(platform::ErrBadFileNameOrNumber, "no file is open for reading");
  if (::lseek(fd_, 0, SEEK_SET) < 0)
    throw platform::PlatformError(platform::ErrDeviceIo, "\"" + path_ + "\": ファイルを読み込めません。");
  // Brings a buffer that grew for a long line back to 1 MiB. Lines already handed out are
  // unaffected, as they live in kept_.
  buffer_.resize(kReadBlock);
  pos_ = end_ = 0;
  dataEnded_ = false;
  lines_ = 0;
}

void LineFileReader::Fill() {
  if (dataEnded_) return;
  // Moves the unread bytes to the front, keeping the start of an unfinished line and making room
  // behind it. The ranges may overlap, hence memmove.
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  // A line longer than the buffer makes room for itself.
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw platform::PlatformError(platform::ErrDeviceIo, "\"" + path_ + "\": ファイルを読み込めません。");
    }
    if (n == 0) {
      dataEnded_ = true;
      return;
    }
    const std::string_view got(buffer_.data() + end_, static_cast<std::size_t>(n));
    const std::size_t mark = got.find('\x1A');
    if (mark != std::string_view::npos) {
      end_ += mark;
      dataEnded_ = true;
      return;
    }
    end_ += static_cast<std::size_t>(n);
    return;
  }
}

// Not a plain query: with the buffer used up it reads on, and so can throw on a read error.
bool LineFileReader::Eof() {
  if (pos_ < end_) return false;
  Fill();
  return pos_ >= end_;
}

std::string_view LineFileReader::Next() {
  if (Eof()) throw platform::PlatformError(platform::ErrInputPastEnd, "\"" + path_ + "\": input past end of file");
  const void* nl = nullptr;
  for (;;) {
    // Searched afresh after each Fill, which may move or reallocate the buffer and leave earlier
    // pointers and offsets stale.
    nl = std::memchr(buffer_.data() + pos_, '\n', end_ - pos_);
    if (nl != nullptr || dataEnded_) break;
    Fill();
  }
  const std::size_t start = pos_;
  std::size_t stop = end_;
  if (nl != nullptr) {
    stop = static_cast<std::size_t>(static_cast<const char*>(nl) - buffer_.data());
    pos_ = stop + 1;
  } else {
    pos_ = end_;
  }
  ++lines_;
  const std::string_view bytes = LineBody(std::string_view(buffer_.data() + start, stop - start), nl != nullptr);
  // kept_ is a ring: a returned view holds until the kViewsKept-th call after it overwrites the
  // slot. A line that fails to decode uses up a slot too.
  std::string& out = kept_[static_cast<std::size_t>(slot_)];
  slot_ = (slot_ + 1) % kViewsKept;
  DecodeFault fault;
  // The position and line number have already moved on, so a caller that catches the error gets
  // the following line next.
  if (!Cp932ToUtf8(bytes, out, &fault)) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(bytes[fault.offset]));
    throw platform::PlatformError(platform::ErrInvalidCharacter,
                                  "\"" + path_ + "\": line " + std::to_string(lines_) + ", column " +
                                      std::to_string(fault.offset + 1) + ": byte " + hex +
                                      " is not a CP932 character");
  }
  return out;
}

}  // namespace zelk::text

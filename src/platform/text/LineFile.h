#pragma once
// CP932 text files read a line at a time, never held whole: a print file of
// hundreds of megabytes is read as it is filtered or shown, with memory that
// does not grow with the file.
//
// Line rules, the same as the sequential channels': LF ends a line, a CR
// just before it is not part of the line (a lone CR is), a 0x1A byte (an old
// end-of-file mark) ends the data, and a last line without a line end is a
// line.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::text {

// One pass through a file from its first line, decoding each line as it is
// read. A line holding a byte that is not CP932 throws
// PlatformError(ErrInvalidCharacter) naming its line and column; a read past
// the last line throws PlatformError(ErrInputPastEnd).
class LineFileReader {
 public:
  // A view returned by Next stays valid for this many reads (itself included).
  static constexpr int kViewsKept = 16;

  LineFileReader() = default;
  ~LineFileReader();
  LineFileReader(const LineFileReader&) = delete;
  LineFileReader& operator=(const LineFileReader&) = delete;

  // False (errno set) when the file cannot be opened for reading.
  bool Open(const std::string& path);
  // True when no line is left.
  bool Eof();
  std::string_view Next();
  // Reads again from the first line.
  void Rewind();
  // Lines read since the open or the last rewind.
  long LinesRead() const { return lines_; }

 private:
  void Fill();

  int fd_ = -1;
  std::string path_;
  std::string buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool dataEnded_ = false;  // the file or its data (0x1A) has ended
  long lines_ = 0;
  std::array<std::string, kViewsKept> kept_;
  int slot_ = 0;
};

// Lines shown a screenful at a time: how many there are, how wide the widest
// is, and any one of them on request. A file's lines are counted in steps, so
// a viewer can show the first page and its progress while the rest is
// counted.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // Lines counted so far (all of them once Complete).
  virtual long Count() const = 0;
  virtual bool Complete() const = 0;
  // Counts further, reading about `bytes` more of the file; true when every
  // line is counted.
  virtual bool Step(std::size_t bytes) = 0;
  // The share of the data counted, 0 to 1.
  virtual double Fraction() const = 0;
  // The widest line counted so far, in display cells (its CP932 bytes).
  virtual int Cells() const = 0;
  // Line `i` (from 0) as UTF-8; empty outside 0..Count()-1. A byte that is
  // not CP932 shows as U+FFFD.
  virtual std::string Line(long i) const = 0;
  // The whole text, each line followed by CR LF but a last line that had no
  // line end; every line is counted first. For small texts.
  virtual std::string Text() = 0;
  // The data written as CP932 to `path`, replacing it atomically; false when
  // it could not be written (an existing file is then kept).
  virtual bool Save(const std::string& path) = 0;
  // True when these are the lines of the file now at `path`, unchanged since
  // it was opened (the same file, size and modification time).
  virtual bool Shows(const std::string& path) const = 0;
};

// The lines of a UTF-8 text (CR LF or LF between lines).
std::shared_ptr<LineSource> LinesOfText(std::string_view utf8);

// The lines of a CP932 file, counted by Step; nullptr (errno set) when the
// file cannot be opened. The file stays open while the source lives, so a
// file removed after this call is still read.
std::shared_ptr<LineSource> LinesOfFile(const std::string& path);

}  // namespace zelk::text

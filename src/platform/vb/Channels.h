#pragma once
// Numbered sequential file channels (1..255), program-wide, as the program's
// readers and writers use them.
//
// Reading: the whole file is read and decoded from CP932 when the channel is
// opened. A byte that is not CP932 does not fail the open: everything before
// it reads normally, and the read that reaches it throws
// PlatformError(ErrInvalidCharacter) naming the line and column, so a reader's
// error exit still knows which section it was in. A 0x1A byte (an old
// end-of-file mark) ends the data. Line ends are CR LF or LF; a lone CR is an
// ordinary character of its line. A last line without a line end is a line.
//
// Typed fields (InputText, InputNumber, …) form one stream: a field ends at
// "," or at a line end, and a line end separates fields exactly like "," (so
// an empty line is one empty field). Leading blanks (space, tab) are skipped.
// - Text field: up to the next "," or line end, trailing blanks removed. A
//   field that begins with a double quote runs to the next double quote (or
//   to the line end when the line has none); the quotes are not part of the
//   text, and whatever follows up to the next "," or line end is skipped.
// - Number field: as a text field, but it also ends at a blank; its value is
//   the leading number of its text (Val), 0 when there is none.
// - After a field, blanks are skipped and one "," or line end is taken.
// - A read at the end of the data throws PlatformError(ErrInputPastEnd),
//   except directly after a ",": "1,2," holds three fields, the last empty.
// - Eof is true only at the physical end of the data: blanks or empty lines
//   after the last field are data (an empty line reads as one empty field).
// - There is no escape for a double quote inside a quoted field.
//
// Writing: text is UTF-8 in memory and encoded to CP932 in large pieces;
// lines end with CR LF. OpenMode::Output creates or empties the file at open;
// OpenMode::OutputAtomic writes a temporary file beside the target that Close
// forces to disk and renames over it, so the target is never seen
// half-written; Discard (and a ChannelGuard left by an exception) drops that
// temporary file instead. OpenMode::OutputScratch is the same replacement
// without forcing the file to disk (platform::Durability::Scratch): for work
// files the program makes again whenever it needs them.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/vb/Vb.h"

namespace zelk::platform {
struct FileStamp;
}

namespace zelk::vb {

enum class OpenMode { Input, Output, Append, OutputAtomic, OutputScratch };

inline constexpr int kMaxChannel = 255;

// The lowest channel number not in use; PlatformError(ErrTooManyFiles) when
// every one is.
int FreeFile();

// Opens `path` on `channel`. Throws PlatformError: ErrBadFileNameOrNumber for
// a channel outside 1..255 or an empty path, ErrFileAlreadyOpen when the
// channel is in use, ErrFileNotFound / ErrPathNotFound / ErrPathFileAccess /
// ErrPermissionDenied when the file cannot be opened.
// `stamp`, given for an input, gets the stamp of the bytes the channel reads
// (taken from them, not from the file as it is afterwards).
void Open(const std::string& path, OpenMode mode, int channel, platform::FileStamp* stamp = nullptr);
bool IsOpen(int channel);
// The path a channel was opened on (resolved); empty when not open.
std::string ChannelPath(int channel);

// Closes a channel, committing what was written. Closing a channel that is
// not open does nothing. A write failure throws PlatformError naming the file;
// the channel is closed all the same.
void Close(int channel);
// Closes every channel; after all are closed, throws the first failure.
void CloseAll();
// Closes without committing: an atomic output's target stays as it was (a
// plain output keeps what was already written). Never throws.
void Discard(int channel) noexcept;
void DiscardAll() noexcept;

// Opens the file for sequential input on `channel` and returns true when it
// can; the channel then belongs to the caller. On any failure (no file, empty
// or invalid path, a folder, no read access, channel already in use) the
// channel is closed, whatever it held, and false is returned. Never throws.
bool FileExistCheck(const std::string& path, int channel);

// Closes its channel when it goes out of scope: normally with Close (a write
// failure is then swallowed; call Close first to see it), during stack
// unwinding with Discard, so an exception never commits a half-written file.
class ChannelGuard {
 public:
  explicit ChannelGuard(int channel)
      : channel_(channel), exceptions_(std::uncaught_exceptions()) {}
  ~ChannelGuard() {
    if (channel_ <= 0) return;
    if (std::uncaught_exceptions() > exceptions_) {
      Discard(channel_);
    } else {
      try {
        Close(channel_);
      } catch (...) {
      }
    }
  }
  ChannelGuard(const ChannelGuard&) = delete;
  ChannelGuard& operator=(const ChannelGuard&) = delete;
  int Channel() const { return channel_; }
  // The channel stays open when the guard ends.
  void Release() { channel_ = 0; }

 private:
  int channel_;
  int exceptions_;
};

// ---- Reading -------------------------------------------------------------------

// One text field.
std::string InputText(int channel);
// The same without a copy: the view stays valid until the channel is next
// read, closed or discarded.
std::string_view InputTextView(int channel);
// The text of one number field (ends also at a blank), before conversion.
std::string InputNumberText(int channel);
// The value of one number field: Val of its text. A number too large for a
// Double throws PlatformError(ErrOverflow), as it would not fit its field.
double InputNumber(int channel);
// Val of a field's text, quicker for the plain decimals fields mostly hold;
// too large for a Double throws PlatformError(ErrOverflow) like InputNumber.
double FieldVal(std::string_view text);
// A number field into a Single: beyond the Single range throws ErrOverflow.
float InputSingle(int channel);
// Nearest whole number, a half to the even neighbour; out of range throws
// PlatformError(ErrOverflow).
int16_t InputInt16(int channel);
int32_t InputInt32(int channel);

// The rest of the current line, without its line end.
std::string LineInput(int channel);
// The same without a copy: a channel's text does not change while it is
// open, so the view stays valid until the channel is closed or discarded.
std::string_view LineInputView(int channel);
// True when nothing is left to read (a pending invalid byte counts as data).
bool Eof(int channel);
// An input channel reads again from its first line (its text is kept, not
// read from the file again). Throws PlatformError like the reads when the
// channel is not open for reading.
void Rewind(int channel);
// For messages: the line (from 1) on which the last field read ended, or the
// line of the byte that is not CP932 when the reading stopped there.
int LastFieldLine(int channel);

// ---- Writing ------------------------------------------------------------------

// Text as it is, no line end.
void PrintText(int channel, std::string_view text);
// Text followed by CR LF.
void PrintLine(int channel, std::string_view text = {});
// A number as the sequential print writes it: sign place, digits, one blank.
inline void PrintNumber(int channel, double value) { PrintText(channel, PrintItem(value)); }
inline void PrintNumber(int channel, float value) { PrintText(channel, PrintItem(value)); }
inline void PrintNumber(int channel, int value) { PrintText(channel, PrintItem(value)); }
inline void PrintNumber(int channel, long value) { PrintText(channel, PrintItem(value)); }
inline void PrintNumber(int channel, long long value) { PrintText(channel, PrintItem(value)); }

}  // namespace zelk::vb

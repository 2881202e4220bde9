#pragma once
// The rows of the analysis print file: how a line is built field by field
// and where it goes (a growing text, blocks passed to the file, CP932 bytes
// for the cases formatted ahead), shared by the input, the result sections
// and the writer. Included by those parts alone.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PrintRun.h"
#include "engine/PrintFileHeadings.h"
#include "engine/ScientificText.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::engine {

// The parts of the file, each appending its lines to `out`.
void PrintInputSectionsWrite(std::string& out);
void PrintLoadSectionsWrite(std::string& out, const AnalysisModel& model);
void PrintResultSectionsWrite(std::string& out, const AnalysisModel& model, const StaticResults& results,
                              PrintOrder order);
// A heading, its optional second line and its column-heading block (the
// block's last line is a rule of dashes).
void PrintHeadingBlockWrite(std::string& out, const char* heading, const std::string& second,
                            const std::vector<std::string>& block);

}  // namespace zelk::engine

namespace zelk::engine::printfile {

inline std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }
inline std::string Trimmed(const std::string& s) { return vb::Trim(s); }

inline const std::string kSeparator(72, '*');

using namespace headings;

// While PrintFileWrite runs, its text goes to the file in blocks instead of
// growing whole in memory (the largest models print hundreds of megabytes).
// A block is passed on at the end of a line, so the CP932 bytes of the blocks
// are those of the whole text.
struct BlockSink {
  const std::string* out = nullptr;
  platform::AtomicFileWriter* file = nullptr;
};
inline thread_local BlockSink blockSink;
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

inline void BlockPass(std::string& out) {
  blockSink.file->Write(text::Utf8ToCp932(out));
  out.clear();
}

// Where the text goes straight to the file's bytes (the cases formatted
// ahead), a line with characters other than ASCII is written in CP932 as it
// is put down, so that the case's text needs no conversion of its own, a
// second copy of its megabytes. The CP932 of a text cut at line ends is that
// of the whole. Per thread: cases are formatted side by side.
inline thread_local bool cp932Lines = false;

inline void LineEnd(std::string& out) {
  out += "\r\n";
  if (out.size() >= kBlockSize && &out == blockSink.out) BlockPass(out);
}

inline void Line(std::string& out, std::string_view s) {
  if (cp932Lines && !text::IsAscii(s))
    out += text::Utf8ToCp932(s);
  else
    out += s;
  LineEnd(out);
}

// Room for the lines being built: a line's room is taken from here and
// given back, so that building a line allocates nothing once a few lines
// are done. The room is kept at its full size (its bytes past the line's
// end mean nothing), so that the fields are put down by position, without
// a length check and a copy call of their own.
constexpr std::size_t kLineRoom = 512;
inline thread_local std::vector<std::string> spareLines;

inline std::string LineRoom() {
  if (spareLines.empty()) return std::string(kLineRoom, ' ');
  std::string s = std::move(spareLines.back());
  spareLines.pop_back();
  return s;
}

inline void LineRoomBack(std::string&& s) {
  if (s.size() >= kLineRoom && s.size() <= 4 * kLineRoom && spareLines.size() < 16) spareLines.push_back(std::move(s));
}

// The width of a node number's cell where the number follows another field
// on its line (a member's ends, a truss's, a wall's corners, the end under
// it). Six characters hold five digits and the blank that parts the number
// from the one before it; a model with a node number of six digits has
// seven-character node cells all through its file, so that such a number
// never runs into its neighbour ("   204100000") while the lists of models
// with smaller numbers keep the layout they have always had. The readers of
// the file take the cells' width from the headings over them.
inline thread_local int nodeCell = 6;

inline bool NeedsWideNodeCells() {
  const auto wide = [](int64_t n) { return n > 99999 || n < -9999; };
  const model::ModelHeaderRecord& h = model::ModelHeader;
  for (int32_t r = 1; r <= h.NodeCount && At(r) < model::NodeNumber.size(); ++r)
    if (wide(model::NodeNumber[At(r)])) return true;
  for (int32_t r = 1; r <= h.FrameMemberCount && At(r) < model::MemberNodeJ.size(); ++r)
    if (wide(model::MemberNodeI[At(r)]) || wide(model::MemberNodeJ[At(r)])) return true;
  for (int32_t r = 1; r <= h.TrussCount && At(r) < model::TrussTable.size(); ++r)
    if (wide(model::TrussTable[At(r)].NodeI) || wide(model::TrussTable[At(r)].NodeJ)) return true;
  for (int32_t r = 1; r <= h.WallCount && At(r) < model::WallTable.size(); ++r)
    for (int k = 1; k <= 4; ++k)
      if (wide(model::WallTable[At(r)].WallNode[At(k)])) return true;
  return false;
}

// A section modulus of 0 is one the section does not give.
inline std::optional<double> Modulus(double z) { return z != 0 ? std::optional<double>(z) : std::nullopt; }

inline std::string Rule(std::size_t width) { return "  " + std::string(width, '-'); }

// While the sections of a case the engine could not compute are written, its
// values (zeros, no results) show as "-": nothing in the list may pass as a
// computed zero. Per thread: cases are written side by side.
inline thread_local bool valuesUnknown = false;
struct UnknownValues {
  explicit UnknownValues(bool unknown) { valuesUnknown = unknown; }
  ~UnknownValues() { valuesUnknown = false; }
  UnknownValues(const UnknownValues&) = delete;
  UnknownValues& operator=(const UnknownValues&) = delete;
};

// One line built field by field in a room of its own; every field is
// right-aligned in its width unless said otherwise. To puts the finished
// line at the end of the text in one piece.
class Row {
 public:
  Row() : room_(LineRoom()) {}
  Row(const Row& o) : room_(LineRoom()), n_(0), ascii_(o.ascii_) { Put(o.Str()); }
  Row& operator=(const Row& o) {
    if (this == &o) return *this;
    n_ = 0;
    Put(o.Str());
    ascii_ = o.ascii_;
    return *this;
  }
  ~Row() { LineRoomBack(std::move(room_)); }

  Row& Int(int64_t v, int width) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    const std::size_t n = static_cast<std::size_t>(r.ptr - buf);
    const std::size_t pad = At(CellBlanks(width - static_cast<int>(n)));
    char* p = Room(pad + n);
    std::memset(p, ' ', pad);
    std::memcpy(p + pad, buf, n);
    n_ += pad + n;
    return *this;
  }
  // A number in exponent form, "-1.2345E+01", in `width` characters (at
  // least one blank before it); fewer digits when the exponent is long. A
  // value that is not a finite number fills its column with "*", never
  // passing as a zero.
  Row& Num(double v, int width = 12) {
    if (valuesUnknown) return Num(std::optional<double>(), width);
    if (!std::isfinite(v)) return NotANumber(width);
    if (v == 0) v = 0;
    // The text goes down at once at its place; the room holds the widest
    // cell and the whole of the buffer's 32 characters past it.
    char* p = Room(static_cast<std::size_t>(std::max(width, 0)) + 32);
    char buf[32];
    const std::size_t four = ScientificText4(v, buf);
    if (static_cast<int>(four) < width) {
      const std::size_t pad = static_cast<std::size_t>(width) - four;
      std::memset(p, ' ', pad);
      std::memcpy(p + pad, buf, sizeof buf);
      n_ += static_cast<std::size_t>(width);
      return *this;
    }
    for (int precision = 3; precision >= 0; --precision) {
      const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision);
      const int len = static_cast<int>(r.ptr - buf);
      if (len < width || precision == 0) {
        for (char* c = buf; c < r.ptr; ++c)
          if (*c == 'e') *c = 'E';
        CellPad(width - len);
        Put(std::string_view(buf, static_cast<std::size_t>(len)));
        return *this;
      }
    }
    return *this;
  }
  // The same with `decimals` decimals whatever the sign, in `width`
  // characters: for a column too narrow for a sign and five digits, whose
  // negative values would otherwise show fewer digits than its positive.
  Row& Num(double v, int width, int decimals) { return Formatted(v, width, std::chars_format::scientific, decimals); }
  // A value the section cannot give (see Stresses) shows as "-".
  Row& Num(const std::optional<double>& v, int width = 12) {
    if (v && !valuesUnknown) return Num(*v, width);
    Pad(width - 1);
    Put("-");
    return *this;
  }
  Row& Fixed(double v, int width, int decimals) { return Formatted(v, width, std::chars_format::fixed, decimals); }
  // `v` in `format` with `decimals` decimals, exponent written "E".
  Row& Formatted(double v, int width, std::chars_format format, int decimals) {
    if (valuesUnknown) return Num(std::optional<double>(), width);
    if (!std::isfinite(v)) return NotANumber(width);
    if (v == 0) v = 0;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, format, decimals);
    for (char* c = buf; c < r.ptr; ++c)
      if (*c == 'e') *c = 'E';
    CellPad(width - static_cast<int>(r.ptr - buf));
    Put(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    return *this;
  }
  // A typed text, trimmed, right-aligned (numbers as the user typed them).
  Row& Typed(const std::string& text, int width = 12) {
    const std::string t = Trimmed(text);
    CellPad(width - static_cast<int>(t.size()));
    Put(t);
    return *this;
  }
  // A text left-aligned in `width` characters (ASCII texts).
  Row& Left(const std::string& text, int width) {
    Put(text);
    Pad(width - static_cast<int>(text.size()));
    return *this;
  }
  Row& Text(std::string_view text) {
    Put(text);
    return *this;
  }
  Row& Blank(int width) {
    Pad(width);
    return *this;
  }
  Row& NotANumber(int width) {
    Pad(1);
    const std::size_t n = At(std::max(1, width - 1));
    std::memset(Room(n), '*', n);
    n_ += n;
    return *this;
  }
  // The line, without its trailing blanks, ended in `out`; the row is then
  // empty again.
  void To(std::string& out) {
    const std::string_view text = Str();
    const std::size_t end = text.find_last_not_of(' ');
    const std::size_t length = end == std::string_view::npos ? 0 : end + 1;
    if (cp932Lines && !ascii_)
      out += text::Utf8ToCp932(text.substr(0, length));
    else
      out.append(text.data(), length);
    LineEnd(out);
    n_ = 0;
    ascii_ = true;
  }
  std::string_view Str() const { return std::string_view(room_.data(), n_); }

 private:
  // Room for `n` more characters past the line's end.
  char* Room(std::size_t n) {
    if (n_ + n > room_.size()) room_.resize(std::max(2 * room_.size(), n_ + n), ' ');
    return room_.data() + n_;
  }
  void Pad(int n) {
    if (n <= 0) return;
    std::memset(Room(At(n)), ' ', At(n));
    n_ += At(n);
  }
  // The blanks that right-align a cell's text: `n`, but at least one after
  // a text the line already holds. A number that fills its field (a
  // twelve-character load typed in full, a node number of the widest kind)
  // would otherwise run into the one before it and read as one number
  // ("    102.5000000000" for node 10's load of 2.5); the line grows by that
  // blank instead.
  int CellBlanks(int n) const {
    if (n <= 0) return n_ > 0 && room_[n_ - 1] != ' ' ? 1 : 0;
    return n;
  }
  void CellPad(int n) { Pad(CellBlanks(n)); }
  void Put(std::string_view text) {
    if (text.empty()) return;
    if (ascii_ && !text::IsAscii(text)) ascii_ = false;
    std::memcpy(Room(text.size()), text.data(), text.size());
    n_ += text.size();
  }
  std::string room_;
  std::size_t n_ = 0;  // the line's length
  bool ascii_ = true;  // no character of the row's text is other than ASCII
};

inline std::string Unit(const std::string& label) { return Trimmed(label); }

// Column headings: the given lines, then the rule that closes the block.
inline std::vector<std::string> Block(std::initializer_list<std::string> lines, std::size_t rule = 100) {
  std::vector<std::string> b(lines);
  b.push_back(Rule(rule));
  return b;
}

inline const model::ModelHeaderRecord& H() { return model::ModelHeader; }

// The control data at the head of the file, with the result order.
void ControlWrite(std::string& out, PrintOrder order);

}  // namespace zelk::engine::printfile

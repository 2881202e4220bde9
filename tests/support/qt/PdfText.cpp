/*
 * Turns the bytes of a PDF into page sizes and measured text runs. The file is scanned once into a
 * map of objects by number, and everything after that follows references through this map: from
 * the page tree to a page, then to its resources, fonts and content streams. Fonts supply the
 * width and the characters of a two-byte code. A small interpreter then walks the content
 * operators, keeps the current matrices and text state, and adds one run for a BT ... ET block
 * that showed text. Missing objects and absent keys mostly yield empty values or defaults instead
 * of errors.
 */
#include "support/qt/PdfText.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>

namespace zelk::testing {
namespace {

// ---- Objects ------------------------------------------------------------------

struct Object {
  std::string dict;    // the text before any stream
  std::string stream;  // the stream's bytes, inflated when the dict says so
};

// Data that cannot be inflated gives an empty string, since qUncompress returns an empty array
// then. For 100 raw bytes the guess is 1824, so the four bytes put in front are 00 00 07 20.
std::string Inflate(const std::string& raw) {
  // qUncompress wants the inflated size in four big-endian bytes first; a
  // guess too small only makes it grow its buffer.
  const auto guess = static_cast<uint32_t>(raw.size() * 8 + 1024);
  QByteArray in;
  in.reserve(static_cast<qsizetype>(raw.size() + 4));
  for (int shift : {24, 16, 8, 0}) in.append(static_cast<char>((guess >> shift) & 0xFF));
  in.append(raw.data(), static_cast<qsizetype>(raw.size()));
  const QByteArray out = qUncompress(in);
  return std::string(out.constData(), static_cast<std::size_t>(out.size()));
}

// Finds objects by searching for their " 0 obj" text, without the file's cross-reference table, so
// just generation 0 is seen. When a number occurs twice the later object replaces the earlier one.
// A file cut off in the middle of an object keeps the objects read before it.
std::map<int, Object> ObjectsRead(const std::string& file) {
  std::map<int, Object> objects;
  std::size_t pos = 0;
  while ((pos = file.find(" 0 obj", pos)) != std::string::npos) {
    std::size_t start = pos;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(file[start - 1]))) --start;
    // The digits before the match must exist and begin a line; otherwise the words are part of
    // some other text and are passed over.
    const bool atLineStart = start < pos && (start == 0 || file[start - 1] == '\n' || file[start - 1] == '\r');
    const std::size_t bodyStart = pos + 6;
    // Moved on before the check below, so that a rejected match is not found again.
    pos = bodyStart;
    if (!atLineStart) continue;
    // pos already stands behind " 0 obj", hence the 6 taken off again: for "12 0 obj" at the start
    // of the file, start is 0 and pos is 8, which leaves the two characters "12".
    const int id = std::atoi(file.substr(start, pos - 6 - start).c_str());
    const std::size_t streamAt = file.find("stream", bodyStart);
    const std::size_t endAt = file.find("endobj", bodyStart);
    if (endAt == std::string::npos) break;
    Object o;
    // A "stream" that lies beyond the next "endobj" belongs to a later object, so this one is a
    // plain dictionary or value.
    if (streamAt != std::string::npos && streamAt < endAt) {
      o.dict = file.substr(bodyStart, streamAt - bodyStart);
      std::size_t data = streamAt + 6;
      // The line end after the keyword, CR LF or a lone LF, is not part of the data; left in, it
      // would spoil the zlib header.
      if (file[data] == '\r') ++data;
      if (file[data] == '\n') ++data;
      std::size_t end = file.find("endstream", data);
      if (end == std::string::npos) break;
      std::size_t stop = end;
      // The line end before "endstream" is not data either. LF is tested first because it is the
      // last byte of a CR LF pair.
      if (stop > data && file[stop - 1] == '\n') --stop;
      if (stop > data && file[stop - 1] == '\r') --stop;
      o.stream = file.substr(data, stop - data);
      if (o.dict.find("/FlateDecode") != std::string::npos) o.stream = Inflate(o.stream);
      // Searched from the end of the stream, because compressed bytes may happen to contain
      // "endobj" or " 0 obj".
      pos = file.find("endobj", end);
      if (pos == std::string::npos) break;
    } else {
      o.dict = file.substr(bodyStart, endAt - bodyStart);
      pos = endAt;
    }
    objects[id] = std::move(o);
  }
  return objects;
}

// The text right after `/key` in a dictionary (empty when it is absent).
std::string_view After(std::string_view dict, std::string_view key) {
  std::size_t at = 0;
  while ((at = dict.find(key, at)) != std::string_view::npos) {
    const std::size_t next = at + key.size();
    // "/F7" must not match "/F70".
    if (next < dict.size() && (std::isalnum(static_cast<unsigned char>(dict[next])) || dict[next] == '_')) {
      at = next;
      continue;
    }
    // This is the whole rest of the dictionary, not just the value, so the callers have to find
    // the end of the value themselves.
    return dict.substr(next);
  }
  return {};
}

// Reads at most `most` numbers and stops at the first character that is neither part of a number,
// white space nor an opening bracket. "[0 0 595 842] /Parent" gives four numbers and ends at the
// "]"; an absent key's empty text gives none.
std::vector<double> Numbers(std::string_view text, std::size_t most) {
  std::vector<double> out;
  std::size_t i = 0;
  while (i < text.size() && out.size() < most) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
      char* end = nullptr;
      // strtod needs a terminating zero, which a string_view does not promise, so a short piece is
      // copied.
      const std::string rest(text.substr(i, 32));
      out.push_back(std::strtod(rest.c_str(), &end));
      i += static_cast<std::size_t>(end - rest.c_str());
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '[') {
      ++i;
    } else {
      break;
    }
  }
  return out;
}

// The object numbers of the references in a value ("8 0 R" or "[8 0 R 9 0 R]").
std::vector<int> Refs(std::string_view value) {
  std::vector<int> refs;
  std::size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\n' || value[i] == '\r')) ++i;
  const bool array = i < value.size() && value[i] == '[';
  // The value runs on into the rest of the dictionary, so its end is looked for here: the closing
  // bracket of an array, or the first R of a single reference.
  const std::size_t end = array ? value.find(']') : value.find('R');
  std::size_t p = array ? i + 1 : i;
  const std::size_t stop = end == std::string_view::npos ? value.size() : end + 1;
  while (p < stop) {
    while (p < stop && !std::isdigit(static_cast<unsigned char>(value[p]))) ++p;
    if (p >= stop) break;
    // atoi stops at the space after the number. In "[8 0 R 9 0 R]" this takes 8, the loops below
    // step over "8", "0" and "R", and the next round takes 9.
    const int id = std::atoi(std::string(value.substr(p, 12)).c_str());
    while (p < stop && std::isdigit(static_cast<unsigned char>(value[p]))) ++p;  // number
    while (p < stop && !std::isdigit(static_cast<unsigned char>(value[p]))) ++p;
    while (p < stop && std::isdigit(static_cast<unsigned char>(value[p]))) ++p;  // generation
    while (p < stop && value[p] != 'R') ++p;
    ++p;
    refs.push_back(id);
    if (!array) break;
  }
  return refs;
}

// ---- Fonts ------------------------------------------------------------------------

struct Font {
  // Widths are in thousandths of the font size. This one serves codes without an entry in `widths`
  // and stays at 1000 when the font has no /DW.
  double defaultWidth = 1000;
  std::map<unsigned, double> widths;
  // A string per code, because one glyph may stand for several characters, as a ligature does.
  std::map<unsigned, std::u32string> unicode;
};

unsigned Hex(std::string_view h) { return static_cast<unsigned>(std::strtoul(std::string(h).c_str(), nullptr, 16)); }

// Four hex digits make one character, so "00660069" becomes the two characters f and i. A
// remainder of fewer than four digits is dropped.
std::u32string HexText(std::string_view h) {
  std::u32string out;
  for (std::size_t i = 0; i + 4 <= h.size(); i += 4) out.push_back(static_cast<char32_t>(Hex(h.substr(i, 4))));
  return out;
}

// Expects the text just behind the opening bracket of /W and ends at the matching one; the inner
// brackets are stepped over as whole lists. "3 [500 600] 7 9 250" gives code 3 the width 500, code
// 4 the width 600 and codes 7 to 9 the width 250.
void WidthsRead(std::string_view w, Font& f) {
  // Entries "c [w1 w2 ...]" or "c1 c2 w".
  std::size_t i = 0;
  // Numbers whose meaning is still open: a following "[" makes the last one a first code, a third
  // number makes them a range with one width.
  std::vector<double> pending;
  while (i < w.size() && w[i] != ']') {
    const char c = w[i];
    if (c == '[') {
      const std::size_t close = w.find(']', i);
      const std::vector<double> ws = Numbers(w.substr(i + 1, close - i - 1), 100000);
      unsigned code = pending.empty() ? 0 : static_cast<unsigned>(pending.back());
      for (double x : ws) f.widths[code++] = x;
      pending.clear();
      i = close + 1;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') {
      char* end = nullptr;
      const std::string rest(w.substr(i, 32));
      pending.push_back(std::strtod(rest.c_str(), &end));
      i += static_cast<std::size_t>(end - rest.c_str());
      if (pending.size() == 3) {
        for (auto code = static_cast<unsigned>(pending[0]); code <= static_cast<unsigned>(pending[1]); ++code)
          f.widths[code] = pending[2];
        pending.clear();
      }
    } else {
      ++i;
    }
  }
}

void UnicodeRead(const std::string& cmap, Font& f) {
  // Hex tokens in order; the section they stand in says how to pair them.
  std::size_t i = 0;
  // Hex tokens outside the two kinds of section are ignored; otherwise those of the code space
  // range would be taken for mappings.
  enum { None, Char, Range } section = None;
  std::vector<std::string> hex;
  while (i < cmap.size()) {
    if (cmap.compare(i, 11, "beginbfchar") == 0) {
      section = Char;
      hex.clear();
      i += 11;
    } else if (cmap.compare(i, 12, "beginbfrange") == 0) {
      section = Range;
      hex.clear();
      i += 12;
    } else if (cmap.compare(i, 5, "endbf") == 0) {
      section = None;
      i += 5;
    } else if (cmap[i] == '<' && section != None) {
      const std::size_t close = cmap.find('>', i);
      hex.push_back(cmap.substr(i + 1, close - i - 1));
      i = close + 1;
      if (section == Char && hex.size() == 2) {
        f.unicode[Hex(hex[0])] = HexText(hex[1]);
        hex.clear();
      } else if (section == Range && hex.size() == 3) {
        const unsigned lo = Hex(hex[0]), hi = Hex(hex[1]);
        const std::u32string base = HexText(hex[2]);
        // Just the last character counts up through the range: "<0003> <0005> <0041>" maps 3 to A,
        // 4 to B and 5 to C. An empty target maps nothing, as back() needs at least one character.
        for (unsigned c = lo; c <= hi && !base.empty(); ++c) {
          std::u32string u = base;
          u.back() = static_cast<char32_t>(u.back() + (c - lo));
          f.unicode[c] = u;
        }
        hex.clear();
      }
    } else if (cmap[i] == '[' && section == Range && hex.size() == 2) {
      // "<lo> <hi> [<u1> <u2> ...]"
      const std::size_t close = cmap.find(']', i);
      // Codes count up from the low end, one for each listed string; the length of the list
      // decides where they stop, not the high end.
      unsigned c = Hex(hex[0]);
      std::size_t j = i;
      while ((j = cmap.find('<', j)) != std::string::npos && j < close) {
        const std::size_t e = cmap.find('>', j);
        f.unicode[c++] = HexText(cmap.substr(j + 1, e - j - 1));
        j = e + 1;
      }
      hex.clear();
      i = close + 1;
    } else {
      ++i;
    }
  }
}

// Joins two sources: the widths come from the descendant font's dictionary, the characters from
// the /ToUnicode stream named in the Type0 dictionary. An unknown id gives a font with default
// widths and no characters.
Font FontRead(const std::map<int, Object>& objects, int id) {
  Font f;
  const auto it = objects.find(id);
  if (it == objects.end()) return f;
  const std::string& type0 = it->second.dict;
  for (int d : Refs(After(type0, "/DescendantFonts"))) {
    const auto cid = objects.find(d);
    if (cid == objects.end()) continue;
    const std::vector<double> dw = Numbers(After(cid->second.dict, "/DW"), 1);
    if (!dw.empty()) f.defaultWidth = dw[0];
    std::string_view w = After(cid->second.dict, "/W");
    const std::size_t open = w.find('[');
    if (open != std::string_view::npos) WidthsRead(w.substr(open + 1), f);
  }
  for (int u : Refs(After(type0, "/ToUnicode"))) {
    const auto cmap = objects.find(u);
    if (cmap != objects.end()) UnicodeRead(cmap->second.stream, f);
  }
  return f;
}

// ---- Content ------------------------------------------------------------------------

struct Matrix {
  // The identity unless set. A point (x, y) goes to (a*x + c*y + e, b*x + d*y + f).
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// m then n (a point is a row vector: p * m * n).
Matrix operator*(const Matrix& m, const Matrix& n) {
  // The order matters: a shift by 10 followed by a doubling gives e = 20, the doubling followed by
  // the shift gives e = 10.
  return {m.a * n.a + m.b * n.c,       m.a * n.b + m.b * n.d,       m.c * n.a + m.d * n.c,
          m.c * n.b + m.d * n.d,       m.e * n.a + m.f * n.c + n.e, m.e * n.b + m.f * n.d + n.f};
}

struct Token {
  enum Kind { Number, Name, String, Operator, ArrayOpen, ArrayClose } kind = Operator;
  double number = 0;
  std::string text;  // name, operator, or the string's bytes
};

// Splits a content stream into operands and operators without judging them. Strings come out as
// raw bytes whichever way they were written, so Show can treat both forms alike.
std::vector<Token> Tokens(const std::string& s) {
  std::vector<Token> out;
  std::size_t i = 0;
  const auto delimiter = [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '/' || c == '[' || c == ']' || c == '<' || c == '>' ||
           c == '(' || c == ')' || c == '%';
  };
  while (i < s.size()) {
    const char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '%') {
      while (i < s.size() && s[i] != '\n' && s[i] != '\r') ++i;
    } else if (c == '/') {
      std::size_t j = i + 1;
      while (j < s.size() && !delimiter(s[j])) ++j;
      out.push_back({Token::Name, 0, s.substr(i + 1, j - i - 1)});
      i = j;
    } else if (c == '[' || c == ']') {
      out.push_back({c == '[' ? Token::ArrayOpen : Token::ArrayClose, 0, {}});
      ++i;
    } else if (c == '<' && i + 1 < s.size() && s[i + 1] == '<') {
      out.push_back({Token::Operator, 0, "<<"});
      i += 2;
    } else if (c == '>' && i + 1 < s.size() && s[i + 1] == '>') {
      out.push_back({Token::Operator, 0, ">>"});
      i += 2;
    } else if (c == '<') {
      const std::size_t close = s.find('>', i);
      std::string hex;
      for (std::size_t j = i + 1; j < close; ++j)
        if (std::isxdigit(static_cast<unsigned char>(s[j]))) hex += s[j];
      // An odd last digit counts as if a 0 followed it, as PDF lays down: "<412>" is the bytes 41
      // 20.
      if (hex.size() % 2) hex += '0';
      std::string bytes;
      for (std::size_t j = 0; j < hex.size(); j += 2) bytes += static_cast<char>(Hex(hex.substr(j, 2)));
      out.push_back({Token::String, 0, bytes});
      i = close + 1;
    } else if (c == '(') {
      std::string bytes;
      int depth = 1;
      std::size_t j = i + 1;
      // Balanced parentheses inside a string belong to it, so just the one that brings the depth
      // back to 0 ends it. A character after a backslash is not counted.
      for (; j < s.size() && depth > 0; ++j) {
        if (s[j] == '\\' && j + 1 < s.size()) {
          bytes += s[++j];
          continue;
        }
        if (s[j] == '(') ++depth;
        if (s[j] == ')' && --depth == 0) break;
        bytes += s[j];
      }
      out.push_back({Token::String, 0, bytes});
      i = j + 1;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
      char* end = nullptr;
      const double v = std::strtod(s.c_str() + i, &end);
      out.push_back({Token::Number, v, {}});
      i = static_cast<std::size_t>(end - s.c_str());
      if (end == s.c_str() + i && i < s.size()) ++i;
    } else {
      std::size_t j = i;
      while (j < s.size() && !delimiter(s[j])) ++j;
      // A stray ">" or ")" is a delimiter that no branch above takes; it becomes a token of its
      // own, or the loop would not move on.
      if (j == i) ++j;
      out.push_back({Token::Operator, 0, s.substr(i, j - i)});
      i = j;
    }
  }
  return out;
}

struct TextState {
  // tm moves along with the shown text, while tlm stays at the start of the line, from which Td
  // and T* measure.
  Matrix tm, tlm;
  double size = 0, scale = 1, charSpacing = 0, wordSpacing = 0, leading = 0;
  // Points into the map given to PageReader; null when the page has no font of that name.
  const Font* font = nullptr;
};

class PageReader {
 public:
  // The fonts and the result are held by reference, so both must outlive the reader.
  PageReader(int page, const std::map<std::string, Font>& fonts, PdfText& out) : page_(page), fonts_(fonts), out_(out) {}

  // Operands come before their operator in PDF, so they are gathered until one appears and dropped
  // once it has run.
  void Run(const std::string& content) {
    std::vector<Token> operands;
    for (const Token& t : Tokens(content)) {
      if (t.kind != Token::Operator) {
        operands.push_back(t);
        continue;
      }
      Operator(t.text, operands);
      operands.clear();
    }
  }

 private:
  // Counts from the end, 1 being the last operand; a missing operand reads as 0.
  static double Num(const std::vector<Token>& o, std::size_t back) {
    return o.size() >= back ? o[o.size() - back].number : 0;
  }
  static Matrix Six(const std::vector<Token>& o) {
    return {Num(o, 6), Num(o, 5), Num(o, 4), Num(o, 3), Num(o, 2), Num(o, 1)};
  }

  void Operator(const std::string& op, const std::vector<Token>& o) {
    if (op == "q") {
      stack_.push_back(ctm_);
    } else if (op == "Q") {
      if (!stack_.empty()) {
        ctm_ = stack_.back();
        stack_.pop_back();
      }
    } else if (op == "cm") {
      // The new matrix goes in front, so it applies to points first and the earlier ones after it.
      ctm_ = Six(o) * ctm_;
    } else if (op == "BT") {
      ts_.tm = ts_.tlm = Matrix{};
      open_ = false;
    } else if (op == "ET") {
      // One text block is one drawn text (Qt places each glyph on its own).
      if (open_) out_.runs.push_back(run_);
      open_ = false;
    } else if (op == "Tf") {
      // In "/F7 12 Tf" the size is last and the name before it, held without its slash just like
      // the keys of PageFonts.
      ts_.size = Num(o, 1);
      const std::string name = o.size() >= 2 ? o[o.size() - 2].text : "";
      const auto it = fonts_.find(name);
      ts_.font = it == fonts_.end() ? nullptr : &it->second;
    } else if (op == "Tm") {
      ts_.tm = ts_.tlm = Six(o);
    } else if (op == "Td" || op == "TD") {
      // "0 -14 TD" sets the leading to 14, so that a later T* moves down by the same step.
      if (op == "TD") ts_.leading = -Num(o, 1);
      ts_.tlm = Matrix{1, 0, 0, 1, Num(o, 2), Num(o, 1)} * ts_.tlm;
      ts_.tm = ts_.tlm;
    } else if (op == "T*") {
      NextLine();
    } else if (op == "TL") {
      ts_.leading = Num(o, 1);
    } else if (op == "Tz") {
      ts_.scale = Num(o, 1) / 100;
    } else if (op == "Tc") {
      ts_.charSpacing = Num(o, 1);
    } else if (op == "Tw") {
      ts_.wordSpacing = Num(o, 1);
    } else if (op == "Tj" || op == "'" || op == "\"") {
      // The quote operators go to the next line before they show their string.
      if (op != "Tj") NextLine();
      if (!o.empty() && o.back().kind == Token::String) Show({o.back()});
    } else if (op == "TJ") {
      std::vector<Token> items;
      for (const Token& t : o)
        if (t.kind == Token::String || t.kind == Token::Number) items.push_back(t);
      Show(items);
    }
  }

  void NextLine() {
    ts_.tlm = Matrix{1, 0, 0, 1, 0, -ts_.leading} * ts_.tlm;
    ts_.tm = ts_.tlm;
  }

  // Shows strings and adjustments from the current position, widens the block's run by the
  // distance covered and moves the position on. The first call in a block opens the run and fixes
  // its baseline; later ones add characters and extend it.
  void Show(const std::vector<Token>& items) {
    const Matrix start = ts_.tm * ctm_;
    double advance = 0;
    if (!open_) {
      run_ = PdfTextRun{};
      run_.page = page_;
      run_.left = run_.right = start.e;
      run_.baseline = start.f;
      open_ = true;
    }
    PdfTextRun& run = run_;
    for (const Token& t : items) {
      if (t.kind == Token::Number) {
        // Adjustments are thousandths of the font size and are subtracted: 100 at size 12 moves
        // back by 1.2.
        advance -= t.number / 1000 * ts_.size * ts_.scale;
        continue;
      }
      // Codes are two bytes, high byte first, so 00 41 is code 65. A single byte left over is
      // ignored.
      for (std::size_t i = 0; i + 1 < t.text.size(); i += 2) {
        const unsigned code = (static_cast<unsigned char>(t.text[i]) << 8) | static_cast<unsigned char>(t.text[i + 1]);
        double w = 1000;
        if (ts_.font) {
          const auto it = ts_.font->widths.find(code);
          w = it == ts_.font->widths.end() ? ts_.font->defaultWidth : it->second;
          const auto u = ts_.font->unicode.find(code);
          // A code without a mapping still takes up its width but adds no character.
          if (u != ts_.font->unicode.end()) run.text += u->second;
        }
        // A width of 500 at size 12 advances by 6, with no character spacing and full scale.
        advance += (w / 1000 * ts_.size + ts_.charSpacing) * ts_.scale;
      }
    }
    const double x0 = start.e, x1 = advance * start.a + start.e;
    // Both ends are compared, since a mirrored matrix or a negative advance puts x1 left of x0.
    run.left = std::min({run.left, x0, x1});
    run.right = std::max({run.right, x0, x1});
    // The length of the upward unit vector after the matrices, which stays positive when the axis
    // is flipped: size 12 with c = 0 and d = -0.5 gives 6.
    run.height = std::max(run.height, ts_.size * std::hypot(start.c, start.d));
    // The advance is in text space, so it goes in front of tm; tlm is left alone for the next line
    // move.
    ts_.tm = Matrix{1, 0, 0, 1, advance, 0} * ts_.tm;
  }

  int page_;
  const std::map<std::string, Font>& fonts_;
  PdfText& out_;
  Matrix ctm_;
  std::vector<Matrix> stack_;
  TextState ts_;
  PdfTextRun run_;
  bool open_ = false;
};

// The resources dictionary's text of a page (inline or by reference).
std::string Resources(const std::map<int, Object>& objects, const std::string& page) {
  std::string_view r = After(page, "/Resources");
  std::size_t i = 0;
  while (i < r.size() && std::isspace(static_cast<unsigned char>(r[i]))) ++i;
  // An inline dictionary is returned with the rest of the page's text behind it.
  if (r.substr(i, 2) == "<<") return std::string(r);
  const std::vector<int> refs = Refs(r);
  if (refs.empty()) return {};
  const auto it = objects.find(refs[0]);
  return it == objects.end() ? std::string() : it->second.dict;
}

std::map<std::string, Font> PageFonts(const std::map<int, Object>& objects, const std::string& resources) {
  std::map<std::string, Font> fonts;
  std::string_view f = After(resources, "/Font");
  // The entries are plain references without dictionaries of their own, so the first ">>" closes
  // the font list.
  const std::size_t open = f.find("<<"), close = f.find(">>");
  if (open == std::string_view::npos || close == std::string_view::npos) return fonts;
  f = f.substr(open + 2, close - open - 2);
  std::size_t i = 0;
  while ((i = f.find('/', i)) != std::string_view::npos) {
    std::size_t j = i + 1;
    while (j < f.size() && std::isalnum(static_cast<unsigned char>(f[j]))) ++j;
    const std::string name(f.substr(i + 1, j - i - 1));
    const std::vector<int> refs = Refs(f.substr(j));
    if (!refs.empty()) fonts[name] = FontRead(objects, refs[0]);
    i = j;
  }
  return fonts;
}

}  // namespace

PdfText PdfTextRead(const std::string& path) {
  PdfText out;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return out;
  const QByteArray bytes = file.readAll();
  const std::map<int, Object> objects = ObjectsRead(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  // The pages in the order of the page tree.
  std::vector<int> pages;
  for (const auto& [id, o] : objects)
    if (o.dict.find("/Type /Pages") != std::string::npos) {
      // The map is sorted by number, so the lowest-numbered /Pages object supplies the list, and
      // its kids are taken as the pages.
      pages = Refs(After(o.dict, "/Kids"));
      break;
    }
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const auto it = objects.find(pages[p]);
    if (it == objects.end()) continue;
    const std::string& page = it->second.dict;
    const std::vector<double> box = Numbers(After(page, "/MediaBox"), 4);
    // The box holds two corners, so [0 0 595 842] is 595 wide and 842 high. A page without four
    // numbers of its own gets size 0 by 0.
    out.pages.push_back(box.size() == 4 ? PdfPage{box[2] - box[0], box[3] - box[1]} : PdfPage{});
    const std::map<std::string, Font> fonts = PageFonts(objects, Resources(objects, page));
    // One reader serves all content streams of a page, because matrices and text state carry over
    // from one to the next.
    PageReader reader(static_cast<int>(p), fonts, out);
    for (int c : Refs(After(page, "/Contents"))) {
      const auto content = objects.find(c);
      if (content != objects.end()) reader.Run(content->second.stream);
    }
  }
  return out;
}

std::vector<PdfTextRun> PdfRunsOf(const PdfText& pdf, const std::string& text) {
  // Both sides are compared as whole code points, the form in which the runs hold their text.
  const QList<uint> ucs = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
  const std::u32string wanted(ucs.begin(), ucs.end());
  std::vector<PdfTextRun> out;
  for (const PdfTextRun& r : pdf.runs)
    if (r.text == wanted) out.push_back(r);
  return out;
}

}  // namespace zelk::testing

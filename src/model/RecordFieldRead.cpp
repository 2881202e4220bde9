#include "model/RecordFieldRead.h"

#include <algorithm>
#include <cmath>

#include "model/ReaderV75.h"
#include "platform/Error.h"

namespace zelk::model {

namespace {

std::string_view TrimmedView(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// The trimmed text into a field of `width` characters, cut or padded.
void FixedInto(std::string& out, std::string_view t, int width) {
  unsigned high = 0;
  for (char c : t) high |= static_cast<unsigned char>(c);
  // Plain ASCII has one byte per character, so the width is a byte count:
  // the text is put straight into the field, cut or padded with blanks.
  if (width > 0 && high < 0x80) {
    const auto w = static_cast<std::size_t>(width);
    const std::size_t n = std::min(t.size(), w);
    out.resize(w);
    char* p = out.data();
    for (std::size_t k = 0; k < n; ++k) p[k] = t[k];
    for (std::size_t k = n; k < w; ++k) p[k] = ' ';
    return;
  }
  out = vb::FixedWidth(t, width);
}

// The text between corner brackets as a message quotes it: a text of many
// characters is shown by its start.
std::string Quoted(std::string_view t) {
  constexpr int kShown = 40;
  if (vb::Len(t) <= kShown) return "「" + std::string(t) + "」";
  return "「" + vb::Left(t, kShown) + "…」";
}

bool NumberInRange(std::string_view t) {
  try {
    return std::isfinite(vb::ValInRange(t));
  } catch (const platform::PlatformError&) {
    return false;
  }
}

}  // namespace

void FieldTextTrimmedReadInto(std::string& out, int width) {
  FixedInto(out, TrimmedView(vb::InputTextView(ReaderChannel)), width);
}

void FieldNumberTextReadInto(std::string& out, int width) {
  const std::string_view t = TrimmedView(vb::InputTextView(ReaderChannel));
  // The program computes with the value of the text: a letter typed for a
  // digit would be read as 0 or as the digits before it without a word.
  if (!t.empty() && !vb::IsNumberText(t))
    throw ReadStopAtLine(vb::LastFieldLine(ReaderChannel), Quoted(t) + "は数値ではありません。");
  // Nor may a number beyond the range of a Double stand for the largest one
  // or for nothing (1E309, -1E999).
  if (!t.empty() && !NumberInRange(t))
    throw ReadStopAtLine(vb::LastFieldLine(ReaderChannel), Quoted(t) + std::string(NumberOutOfRangeTail));
  // Digits cut off the end of a number the field cannot hold would change
  // its size (12345678901234 kept as 123456789012); fraction digits beyond
  // the width are let go.
  if (width > 0 && vb::Len(t) > width) {
    const double whole = vb::Val(t);
    const double kept = vb::Val(vb::Left(t, width));
    if (!(std::fabs(kept - whole) <= 1e-9 * std::max(1.0, std::fabs(whole))))
      throw ReadStopAtLine(vb::LastFieldLine(ReaderChannel),
                           Quoted(t) + "は長すぎて" + std::to_string(width) + "文字の欄に入りません。");
  }
  FixedInto(out, t, width);
}

std::string FieldNumberTextRead(int width) {
  std::string t;
  FieldNumberTextReadInto(t, width);
  return t;
}

std::string FieldTextTrimmedRead(int width) {
  std::string t;
  FieldTextTrimmedReadInto(t, width);
  return t;
}

}  // namespace zelk::model

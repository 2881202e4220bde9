#include "model/RecordFieldRead.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// The value of a number field's text: a plain decimal ("-12", "3.25",
// "6000") at once; anything else only when, narrowed, it is one number in
// the range of a Double. Empty is 0.
double StrictValue(std::string_view t) {
  std::size_t i = 0;
  const std::size_t n = t.size();
  if (i < n && (t[i] == '-' || t[i] == '+')) ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < n; ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (i == n && digits > 0) return vb::FieldVal(t);
  const std::string_view trimmed = TrimmedView(t);
  if (trimmed.empty()) return 0.0;
  const std::string narrow = vb::Narrow(trimmed);
  if (!vb::IsNumberText(narrow))
    throw ReadStopAtLine(vb::LastFieldLine(ReaderChannel), Quoted(trimmed) + "は数値ではありません。");
  if (!NumberInRange(narrow))
    throw ReadStopAtLine(vb::LastFieldLine(ReaderChannel), Quoted(trimmed) + std::string(NumberOutOfRangeTail));
  return vb::Val(narrow);
}

template <class T>
T Whole(std::string_view t) {
  const double v = vb::RoundHalfEven(StrictValue(t));
  constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double high = static_cast<double>(std::numeric_limits<T>::max());
  if (!(v >= low && v <= high))
    throw ReadStopAtLine(vb::LastFieldLine(ReaderChannel),
                         Quoted(TrimmedView(t)) + "は大きすぎます。この欄の整数は" +
                             std::to_string(std::numeric_limits<T>::min()) + "から" +
                             std::to_string(std::numeric_limits<T>::max()) + "までです。");
  return static_cast<T>(v);
}

// The program computes with the value of the text: a letter typed for a
// digit would be read as 0 or as the digits before it without a word. Nor
// may a number beyond the range of a Double stand for the largest one or for
// nothing (1E309, -1E999).
void NumberTextNeed(std::string_view t) {
  if (!t.empty() && !vb::IsNumberText(t))
    throw ReadStopAtLine(vb::LastFieldLine(ReaderChannel), Quoted(t) + "は数値ではありません。");
  if (!t.empty() && !NumberInRange(t))
    throw ReadStopAtLine(vb::LastFieldLine(ReaderChannel), Quoted(t) + std::string(NumberOutOfRangeTail));
}

}  // namespace

bool NumberInRange(std::string_view t) {
  try {
    return std::isfinite(vb::ValInRange(t));
  } catch (const platform::PlatformError&) {
    return false;
  }
}

int16_t FieldWhole16Read() { return Whole<int16_t>(vb::InputNumberText(ReaderChannel)); }
int32_t FieldWhole32Read() { return Whole<int32_t>(vb::InputNumberText(ReaderChannel)); }
int16_t WholeOfText16(std::string_view text) { return Whole<int16_t>(text); }
int32_t WholeOfText32(std::string_view text) { return Whole<int32_t>(text); }
double FieldRealRead() { return StrictValue(vb::InputNumberText(ReaderChannel)); }

void FieldNumberFreeReadInto(std::string& out) {
  const std::string_view t = vb::InputTextView(ReaderChannel);
  NumberTextNeed(TrimmedView(t));
  out.assign(t);
}

void FieldTextTrimmedReadInto(std::string& out, int width) {
  FixedInto(out, TrimmedView(vb::InputTextView(ReaderChannel)), width);
}

void FieldNumberTextReadInto(std::string& out, int width) {
  const std::string_view t = TrimmedView(vb::InputTextView(ReaderChannel));
  NumberTextNeed(t);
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

#include "model/RecordFieldRead.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "model/NumberEntry.h"
#include "model/NumberRule.h"
#include "model/NumberText.h"
#include "model/ReadStop.h"
#include "platform/Error.h"

namespace zelk::model {

namespace {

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

[[noreturn]] void RefuseAtLine(std::string_view t, const NumberRule& rule, NumberFault fault) {
  throw ReadStopAtLine(vb::LastFieldLine(ReaderChannel), NumberFaultWords(t, rule, fault));
}

// The value of a number field's text under the one number rule (empty is 0);
// full-width digits are read as digits.
double StrictValue(std::string_view t, const NumberRule& rule) {
  const NumberVerdict v = NumberTextJudgeNarrowed(t, rule);
  if (v.fault != NumberFault::None) RefuseAtLine(t, rule, v.fault);
  return v.value;
}

template <class T>
T Whole(std::string_view t) {
  constexpr NumberRule rule = sizeof(T) == 2 ? Whole16Number : Whole32Number;
  return static_cast<T>(StrictValue(t, rule));
}

template <class T>
T Key(std::string_view t) {
  constexpr NumberRule rule = sizeof(T) == 2 ? IntegerNumber.WithRange(-32768.0, 32767.0) : IntegerNumber;
  return static_cast<T>(StrictValue(t, rule));
}

// The program computes with the value of the text: a letter typed for a
// digit would be read as 0 or as the digits before it without a word. Nor
// may a number beyond the range of a Double stand for the largest one or for
// nothing (1E309, -1E999). The text is kept, so it must be one in half-width
// digits.
void NumberTextNeed(std::string_view t) {
  const NumberVerdict v = NumberTextJudge(t, RealNumber);
  if (v.fault != NumberFault::None) RefuseAtLine(t, RealNumber, v.fault);
}

}  // namespace

// A number's field runs to its comma: a number field would end at a blank
// and hand the digits after it to the next field ("1 2" read as 1 and every
// later field of the line moved by one); the rule then refuses the blank
// between the digits, whole number or not.
int16_t FieldWhole16Read() { return Whole<int16_t>(vb::InputTextView(ReaderChannel)); }
int32_t FieldWhole32Read() { return Whole<int32_t>(vb::InputTextView(ReaderChannel)); }
int16_t WholeOfText16(std::string_view text) { return Whole<int16_t>(text); }
int32_t WholeOfText32(std::string_view text) { return Whole<int32_t>(text); }
int16_t FieldKey16Read() { return Key<int16_t>(vb::InputTextView(ReaderChannel)); }
int32_t FieldKey32Read() { return Key<int32_t>(vb::InputTextView(ReaderChannel)); }
int16_t KeyOfText16(std::string_view text) { return Key<int16_t>(text); }
int32_t KeyOfText32(std::string_view text) { return Key<int32_t>(text); }
double FieldRealRead() { return StrictValue(vb::InputTextView(ReaderChannel), RealNumber); }

void FieldNumberTextNeed(std::string_view text) { NumberTextNeed(BlankTrimmed(text)); }

double FieldNumberTextValue(std::string_view text) {
  const std::string_view t = BlankTrimmed(text);
  NumberTextNeed(t);
  return t.empty() ? 0.0 : vb::FieldVal(t);
}

void FieldNumberTextRuleNeed(std::string_view text, const NumberRule& rule) {
  const std::string_view t = BlankTrimmed(text);
  const NumberVerdict v = NumberTextJudge(t, rule);
  if (v.fault == NumberFault::None) return;
  // The text passed the rule of a Double: what it breaks is the field's own
  // range, said with the field's name.
  throw ReadStopAtLine(vb::LastFieldLine(ReaderChannel), NumberRefusal(t, rule));
}

void FieldNumberFreeReadInto(std::string& out) {
  const std::string_view t = vb::InputTextView(ReaderChannel);
  NumberTextNeed(BlankTrimmed(t));
  out.assign(t);
}

void FieldTextTrimmedReadInto(std::string& out, int width) {
  FixedInto(out, BlankTrimmed(vb::InputTextView(ReaderChannel)), width);
}

void FieldNumberTextReadInto(std::string& out, int width) {
  NumberTextFieldTake(out, vb::InputTextView(ReaderChannel), width);
}

void NumberTextFieldTake(std::string& out, std::string_view text, int width) {
  const std::string_view t = BlankTrimmed(text);
  NumberTextNeed(t);
  // A number longer than its field is written into it as the number it is
  // ("2.50E+01" as "25"), never cut as text: cut, it would be another
  // number (12345678901234 as 123456789012, 2.50E+01 as 2.50E+0). Digits
  // past a billionth of its size (NumberHeldWithin) are let go, the text
  // kept the one nearest the number; a number the field cannot hold closer
  // stops the read.
  if (width > 0 && vb::Len(t) > width) {
    const std::optional<std::string> fitted = NumberTextWithin(vb::Val(t), width);
    if (!fitted) throw ReadStopAtLine(vb::LastFieldLine(ReaderChannel), TooLongWords(t, width));
    FixedInto(out, *fitted, width);
    return;
  }
  FixedInto(out, t, width);
}

std::string FieldNumberTextRead(int width) {
  std::string t;
  FieldNumberTextReadInto(t, width);
  return t;
}

}  // namespace zelk::model

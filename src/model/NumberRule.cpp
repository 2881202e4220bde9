/*
 * Judges typed or stored text against a NumberRule and words the refusal. NumberTextJudge makes
 * the decision and yields a fault with a value; the other entry points prepare the text for it, by
 * narrowing full-width characters, or turn its fault into a sentence. NumberEntryJudge joins both
 * steps for a dialog and adds a width check. An empty refusal text means the number was accepted.
 * No state is kept between calls.
 */
#include "model/NumberRule.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "model/ReadStop.h"
#include "platform/Error.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

// Excess range can show in two ways, a PlatformError thrown or a result that is not finite; both
// give false.
bool InDoubleRange(std::string_view t) {
  try {
    return std::isfinite(vb::ValInRange(t));
  } catch (const platform::PlatformError&) {
    return false;
  }
}

// A plain decimal ("-12", "3.25", "6000"): taken at once, without the
// general scan (the reader meets millions of them).
bool PlainDecimal(std::string_view t) {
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
      return false;
    }
  }
  // At least one digit is needed, so "-" and "." fail while ".5" and "5." pass. "1E5" has already
  // failed at the E and takes the general scan.
  return digits > 0;
}

// Expects text from BlankTrimmed, which strips spaces only; a tab or line break at either end
// therefore counts here too.
bool BlankBetween(std::string_view t) {
  for (char c : t)
    if (c == ' ' || c == '\t' || c == '\n') return true;
  return false;
}

bool Whole32Kind(NumberKind k) { return k == NumberKind::Whole32 || k == NumberKind::Integer32; }
// Kinds that are not whole get infinite limits, so a comparison with them never refuses a finite
// value.
double KindLow(NumberKind k) {
  return k == NumberKind::Whole16 ? -32768.0 : Whole32Kind(k) ? -2147483648.0 : -HUGE_VAL;
}
double KindHigh(NumberKind k) {
  return k == NumberKind::Whole16 ? 32767.0 : Whole32Kind(k) ? 2147483647.0 : HUGE_VAL;
}

std::string Bound(double v) { return vb::Trim(vb::CStr(v)); }
// A bound as a named refusal writes it: in full-width digits, as the
// dialogs' own texts show numbers.
std::string WideBound(double v) { return vb::Widen(vb::CStr(v)); }

bool AboveLow(const NumberRule& rule, double v) { return rule.lowOpen ? v > rule.low : v >= rule.low; }

// The words of a value with a name: the name, the text, and what the value
// takes (the range of its rule, or the caller's words for it).
std::string NamedFaultWords(std::string_view name, std::string_view text, std::string_view takes, NumberFault fault) {
  const std::string range = std::string(name) + "には" + std::string(takes) + "を入力して下さい。";
  // A text that is no number gets the fault alone; an empty one gets the range alone; the
  // remaining faults get both, since there the range tells what to change.
  switch (fault) {
    case NumberFault::None: return {};
    case NumberFault::Empty: return range;
    case NumberFault::NotNumber:
    case NumberFault::BlankInside: return std::string(name) + "の" + QuotedText(text) + "は" + NumberFaultSaid(fault);
    default: return std::string(name) + "の" + QuotedText(text) + "は" + NumberFaultSaid(fault) + range;
  }
}

}  // namespace

// The order of the tests matters: blanks and malformed text must be refused before Val, which
// would read a number out of them, and the rule's bounds are compared last, with the value as it
// will be kept.
NumberVerdict NumberTextJudge(std::string_view text, const NumberRule& rule) {
  const std::string_view t = BlankTrimmed(text);
  if (!rule.IsNumber()) return {};
  if (t.empty()) return {rule.required ? NumberFault::Empty : NumberFault::None};
  double value = 0;
  if (PlainDecimal(t)) {
    value = vb::FieldVal(t);
    // Hundreds of digits pass the range of a Double as well.
    if (!std::isfinite(value)) return {NumberFault::OutOfRange};
  } else {
    // Val skips blanks between digits: "1 2" would be node 12, or a
    // coordinate of 12.
    if (BlankBetween(t)) return {NumberFault::BlankInside};
    if (!vb::IsNumberText(t)) return {NumberFault::NotNumber};
    // A number beyond the range of a Double may not stand for the largest
    // one or for nothing (1E309, -1E999).
    if (!InDoubleRange(t)) return {NumberFault::OutOfRange};
    value = vb::Val(t);
  }
  // Must come before the rounding, which would hide the fraction: Integer32 refuses 2.5, while
  // Whole16 and Whole32 go on and round it to 2.
  if (rule.kind == NumberKind::Integer32 && value != std::floor(value)) return {NumberFault::NotWhole, value};
  if (rule.IsWhole()) {
    value = vb::RoundHalfEven(value);
    // Tests the rounded value: for Whole16, 32767.4 becomes 32767 and passes, 32767.5 becomes
    // 32768 and is too large. The negated form also refuses NaN.
    if (!(value >= KindLow(rule.kind) && value <= KindHigh(rule.kind))) return {NumberFault::TooLarge, value};
  }
  // For whole kinds this too sees the rounded value: with a closed low bound of 1, 0.6 has become
  // 1 and passes.
  if (!(AboveLow(rule, value) && value <= rule.high)) return {NumberFault::OutOfBounds, value};
  return {NumberFault::None, value};
}

// Takes full-width digits as well, "１２" being judged as "12". A plain decimal has nothing to
// narrow and skips that step.
NumberVerdict NumberTextJudgeNarrowed(std::string_view text, const NumberRule& rule) {
  const std::string_view t = BlankTrimmed(text);
  if (PlainDecimal(t)) return NumberTextJudge(t, rule);
  return NumberTextJudge(vb::Trim(vb::Narrow(t)), rule);
}

std::string NumberFaultWords(std::string_view text, const NumberRule& rule, NumberFault fault) {
  const std::string q = QuotedText(BlankTrimmed(text));
  switch (fault) {
    case NumberFault::None: return {};
    case NumberFault::NotNumber: return q + "は数値ではありません。";
    case NumberFault::BlankInside: return q + "は数字の間に空白があるため数値として読めません。";
    case NumberFault::OutOfRange: return q + std::string(NumberOutOfRangeTail);
    case NumberFault::TooLarge:
      return q + "は大きすぎます。この欄の整数は" + Bound(KindLow(rule.kind)) + "から" + Bound(KindHigh(rule.kind)) +
             "までです。";
    // The last branch of the range relies on a finite high bound. That holds for a verdict of
    // NumberTextJudge, because a finite value cannot break a rule with no finite bound. Bounds 1
    // and 100 give "1から100まで"; with the low bound open, "1より大きく100以下".
    case NumberFault::OutOfBounds: {
      const std::string what = rule.IsWhole() ? "整数" : "数値";
      const bool low = std::isfinite(rule.low), high = std::isfinite(rule.high);
      const std::string range = low && rule.lowOpen ? Bound(rule.low) + (high ? "より大きく" + Bound(rule.high) + "以下"
                                                                               : std::string("より大きい数"))
                                : low && high     ? Bound(rule.low) + "から" + Bound(rule.high) + "まで"
                                : low             ? Bound(rule.low) + "以上"
                                                  : Bound(rule.high) + "以下";
      return q + "はこの欄では使えません。この欄の" + what + "は" + range + "です。";
    }
    case NumberFault::NotWhole: return q + "は整数ではありません。この欄には整数を入力して下さい。";
    case NumberFault::Empty: return "この欄は空にできません。値を入力して下さい。";
  }
  return {};
}

// The fault without the text or the range, for callers that put a name and quotation before it.
// None and Empty give no words.
std::string NumberFaultSaid(NumberFault fault) {
  switch (fault) {
    case NumberFault::NotNumber:
    case NumberFault::BlankInside: return "数値ではありません。";
    case NumberFault::OutOfRange: return "扱える数値の範囲を超えています。";
    case NumberFault::TooLarge:
    case NumberFault::OutOfBounds: return "範囲外です。";
    case NumberFault::NotWhole: return "整数ではありません。";
    case NumberFault::None:
    case NumberFault::Empty: break;
  }
  return {};
}

std::string NumberRangeText(const NumberRule& rule) {
  const char* what = rule.IsWhole() ? "整数" : "数値";
  constexpr double kLeast = std::numeric_limits<int32_t>::min(), kMost = std::numeric_limits<int32_t>::max();
  // The bounds of a whole number's 32 bits go without saying.
  const bool low = std::isfinite(rule.low) && rule.low > kLeast;
  // A bound equal to the 32-bit limit is dropped like an infinite one: 1 to 2147483647 reads
  // "１以上の整数", not a range with two ends.
  const bool high = std::isfinite(rule.high) && rule.high < kMost;
  if (low && high && !rule.lowOpen) return WideBound(rule.low) + "～" + WideBound(rule.high) + "の" + what;
  if (low && rule.lowOpen)
    return WideBound(rule.low) + "より大きい" + (high ? WideBound(rule.high) + "以下の" : std::string()) + what;
  if (low) return WideBound(rule.low) + "以上の" + what;
  if (high) return WideBound(rule.high) + "以下の" + what;
  return what;
}

NumberEntry NumberEntryJudge(std::string_view typed, const NumberRule& rule, int width, QuotedForm quoted,
                             std::string_view name) {
  NumberEntry e;
  const std::string_view trimmed = BlankTrimmed(typed);
  e.text = vb::Trim(vb::Narrow(trimmed));
  // May be a view into e.text, so e.text must stay unchanged until the last use of `shown`.
  const std::string_view shown = quoted == QuotedForm::Typed ? trimmed : std::string_view(e.text);
  const NumberVerdict v = NumberTextJudge(e.text, rule);
  if (v.fault != NumberFault::None) {
    e.fault = name.empty() ? NumberFaultWords(shown, rule, v.fault)
                           : NamedFaultWords(name, shown, NumberRangeText(rule), v.fault);
    e.kind = v.fault;
    return e;
  }
  // Both forms must fit: the box showed the typed one.
  if (width > 0 && (vb::Len(e.text) > width || vb::Len(trimmed) > width)) {
    e.fault = TooLongWords(shown, width);
    // An overlong text shares the kind of a value outside its bounds; a caller that looks at
    // `kind` alone cannot tell them apart, but the words differ.
    e.kind = NumberFault::OutOfBounds;
    return e;
  }
  // Set on acceptance only; after a refusal `text` is filled in but the judged value is not passed
  // on.
  e.value = v.value;
  return e;
}

// A name given by the caller goes before the rule's own. Width 0 switches the length check off, so
// only the number is judged.
std::string NumberRefusal(std::string_view text, const NumberRule& rule, std::string_view name) {
  if (name.empty() && rule.name) name = rule.name;
  return NumberEntryJudge(text, rule, 0, QuotedForm::Narrowed, name).fault;
}

std::string TooLongWords(std::string_view text, int width) {
  return QuotedText(text) + "は長すぎて" + std::to_string(width) + "文字の欄に入りません。";
}

// For a range the rule's bounds do not describe well: `takes` stands in for NumberRangeText, while
// the verdict still comes from the rule.
std::string NumberRefusalTaking(std::string_view text, const NumberRule& rule, std::string_view name,
                                std::string_view takes) {
  const std::string t = vb::Trim(vb::Narrow(text));
  return NamedFaultWords(name, t, takes, NumberTextJudge(t, rule).fault);
}

// Returns a view into the caller's text, which must outlive it; text made of spaces alone gives an
// empty view.
std::string_view BlankTrimmed(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// Keeps a long text from swelling the message: 40 characters are quoted whole, 41 are cut to the
// first 40 and "…".
std::string QuotedText(std::string_view t) {
  constexpr int kShown = 40;
  if (vb::Len(t) <= kShown) return "「" + std::string(t) + "」";
  return "「" + vb::Left(t, kShown) + "…」";
}

}  // namespace zelk::model

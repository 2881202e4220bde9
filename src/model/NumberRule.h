#pragma once
// The one rule a value meets wherever the program takes it: the data file's
// readers of every format, the data tables, the dialogs that build on them,
// the design data's dialogs, table and reader, and the check before a design
// run. Whoever asks gets the same verdict and the same words, so no entry
// path stores a value that another (above all the reader at the next open)
// refuses, and no value the program cannot work with reaches a run.
//
// A rule says what a value may hold: its kind (not a number, a Double, or a
// whole number of 16 or 32 bits, rounded or to be typed whole), the bounds
// of the value (the least one itself refused or not), whether it may be left
// empty, and the name its refusal gives it. A field with its own sign or
// range narrows the bounds of its kind (WithRange) and still goes through
// this one check; a value with a name of its own (a design condition) is
// refused naming it and the range it takes.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace zelk::model {

enum class NumberKind : uint8_t {
  None,     // not a number field
  Real,     // a Double
  Whole16,  // a whole number of 16 bits (a half rounds to the even neighbour)
  Whole32,  // a whole number of 32 bits
  // A whole number of 32 bits that must be typed whole: a fraction is
  // refused, never rounded to its neighbour (a case number, a bar count).
  Integer32,
};

struct NumberRule {
  NumberKind kind = NumberKind::None;
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  // The least value itself is refused (a strength must be above 0).
  bool lowOpen = false;
  // Empty text is refused; otherwise it is the value not given (0 for a
  // whole number).
  bool required = false;
  // The name a refusal gives the value (the label of its entry); without one
  // the refusal speaks of the field.
  const char* name = nullptr;

  constexpr bool IsNumber() const { return kind != NumberKind::None; }
  constexpr bool IsWhole() const {
    return kind == NumberKind::Whole16 || kind == NumberKind::Whole32 || kind == NumberKind::Integer32;
  }
  // The same rule with the value bounded to low..high (inclusive).
  constexpr NumberRule WithRange(double l, double h) const {
    NumberRule r = *this;
    r.low = l;
    r.high = h;
    return r;
  }
  // The same rule with the least value itself refused.
  constexpr NumberRule AboveLow() const {
    NumberRule r = *this;
    r.lowOpen = true;
    return r;
  }
  // The same rule refusing empty text.
  constexpr NumberRule Required() const {
    NumberRule r = *this;
    r.required = true;
    return r;
  }
  // The same rule under a name of its own.
  constexpr NumberRule Named(const char* n) const {
    NumberRule r = *this;
    r.name = n;
    return r;
  }
};

inline constexpr NumberRule RealNumber{NumberKind::Real};
inline constexpr NumberRule Whole16Number{NumberKind::Whole16, -32768.0, 32767.0};
inline constexpr NumberRule Whole32Number{NumberKind::Whole32, -2147483648.0, 2147483647.0};
// Any whole number of 32 bits typed whole.
inline constexpr NumberRule IntegerNumber{NumberKind::Integer32};
// A whole number low..high typed whole, a code of a list or a case number;
// empty text stands for 0, so it is refused where 0 is no code.
constexpr NumberRule IntegerCode(int32_t low, int32_t high) {
  NumberRule r = IntegerNumber.WithRange(low, high);
  r.required = low > 0 || high < 0;
  return r;
}

// What a text breaks of a rule.
enum class NumberFault : uint8_t {
  None,         // empty, or a number the rule takes
  NotNumber,    // no number, or a number followed by something else ("abc", "5OO", "1x")
  BlankInside,  // a blank between the digits ("1 2" would read as 12)
  OutOfRange,   // past the range of a Double ("1E400")
  TooLarge,     // a whole number its field cannot hold
  OutOfBounds,  // a number outside the bounds the field sets for itself
  NotWhole,     // a fraction where a whole number must be typed ("2.6" for a case number)
  Empty,        // nothing where a value must be given
};

struct NumberVerdict {
  NumberFault fault = NumberFault::None;
  double value = 0;  // the value the text stands for (a whole number rounded); 0 when empty
};

// The verdict on `text` as it stands (blanks at its ends ignored): a value
// kept as its text takes half-width digits only, since the text is what later
// steps read.
NumberVerdict NumberTextJudge(std::string_view text, const NumberRule& rule);
// The same for a value taken at once: full-width digits, signs and points are
// the ones they show.
NumberVerdict NumberTextJudgeNarrowed(std::string_view text, const NumberRule& rule);

// The words a refusal says of the text, the text quoted as typed:
// "「abc」は数値ではありません。", "「1E400」は扱える数値の範囲を超えています。", ...
// Empty for NumberFault::None.
std::string NumberFaultWords(std::string_view text, const NumberRule& rule, NumberFault fault);

// The text without the blanks at its ends.
std::string_view BlankTrimmed(std::string_view text);

// A text between corner brackets as a refusal quotes it: a text of many
// characters is shown by its start.
std::string QuotedText(std::string_view text);

// The form of a typed text its refusal quotes: as typed, full-width digits
// and all, as the box or cell shows it; or narrowed to the half-width digits
// the file keeps, as the readers and the design data's entries quote it.
enum class QuotedForm : uint8_t { Typed, Narrowed };

struct NumberEntry {
  std::string text;   // the trimmed text in half-width digits: what the model keeps
  double value = 0;   // the value it stands for (a whole number rounded); 0 when empty
  std::string fault;  // the refusal's words, empty when the rule takes the text
  NumberFault kind = NumberFault::None;  // what the text breaks (OutOfBounds also for a text too long)
  bool Taken() const { return fault.empty(); }
};

// The verdict on a typed text, judged as the value it shows (full-width
// digits, signs and points narrowed, blanks at its ends dropped), and the
// words of its refusal, which quote the text in the `quoted` form. `width`
// is the number of characters of the text field the value is kept in (0:
// the value is kept, not its text); a longer text is refused rather than cut
// to another number. A value given a `name` is named with the range it takes:
// "長期荷重用解析ケース番号の「0」は範囲外です。長期荷重用解析ケース番号には１～１５０の整数を入力して下さい。";
// one without is refused in the words of NumberFaultWords, which speak of
// the field the user has in hand ("この欄").
NumberEntry NumberEntryJudge(std::string_view typed, const NumberRule& rule, int width = 0,
                             QuotedForm quoted = QuotedForm::Typed, std::string_view name = {});

// The refusal of a value kept as text, as the readers and the design data's
// entries word it: the verdict above, quoting the text narrowed and naming
// the value (`name`, else the rule's own); "" when the rule takes it.
std::string NumberRefusal(std::string_view text, const NumberRule& rule, std::string_view name = {});

// The words of a text that a field of `width` characters cannot hold.
std::string TooLongWords(std::string_view text, int width);

// The same for a value that takes more than its number rule says (a steel
// grade: a name of its list or a strength), with what it takes in the
// caller's words: "フランジ鋼材種別の「2350」は範囲外です。フランジ鋼材種別には
// 一覧の鋼材名か２１５～４４０の数値を入力して下さい。".
std::string NumberRefusalTaking(std::string_view text, const NumberRule& rule, std::string_view name,
                                std::string_view takes);

// What a named refusal says of a text that breaks its rule, the one wording
// of every named refusal: "数値ではありません。", "扱える数値の範囲を超えています。",
// "範囲外です。", "整数ではありません。" (a fraction where a whole number goes);
// empty for None and Empty.
std::string NumberFaultSaid(NumberFault fault);

// The range a rule takes, as a named refusal states it ("１～１５０の整数",
// "０以上の数値", "０より大きい６０以下の数値").
std::string NumberRangeText(const NumberRule& rule);

}  // namespace zelk::model

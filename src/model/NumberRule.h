#pragma once
// The one rule a number text meets wherever the program takes it: the data
// file's readers of every format, the data tables and the dialogs that build
// on them. Whoever asks gets the same verdict and the same words, so no entry
// path stores a number that another (above all the reader at the next open)
// refuses.
//
// A rule is a kind (a Double, or a whole number of 16 or 32 bits) and the
// bounds of the value; a field with its own sign or range narrows the bounds
// of its kind (WithRange) and still goes through this one check.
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
};

struct NumberRule {
  NumberKind kind = NumberKind::None;
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();

  constexpr bool IsNumber() const { return kind != NumberKind::None; }
  constexpr bool IsWhole() const { return kind == NumberKind::Whole16 || kind == NumberKind::Whole32; }
  // The same kind with the value bounded to low..high (inclusive).
  constexpr NumberRule WithRange(double l, double h) const { return {kind, l, h}; }
};

inline constexpr NumberRule RealNumber{NumberKind::Real};
inline constexpr NumberRule Whole16Number{NumberKind::Whole16, -32768.0, 32767.0};
inline constexpr NumberRule Whole32Number{NumberKind::Whole32, -2147483648.0, 2147483647.0};

// What a text breaks of a rule.
enum class NumberFault : uint8_t {
  None,         // empty, or a number the rule takes
  NotNumber,    // no number, or a number followed by something else ("abc", "5OO", "1x")
  BlankInside,  // a whole number with a blank between its digits ("1 2" would read as 12)
  OutOfRange,   // past the range of a Double ("1E400")
  TooLarge,     // a whole number its field cannot hold
  OutOfBounds,  // a number outside the bounds the field sets for itself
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

// Both at once: the words of the text's fault, empty when the rule takes it.
std::string NumberTextFault(std::string_view text, const NumberRule& rule);

}  // namespace zelk::model

#pragma once
// The old number and text semantics the program's files, labels and messages
// depend on, implemented once. Texts are UTF-8; a "character" is a code point.
#include <cstdint>
#include <string>
#include <string_view>

namespace zelk::vb {

// ---- Text to number -------------------------------------------------------

// Lenient leading-number parse: blanks (spaces, tabs, line feeds) anywhere are
// passed over, optional sign, digits, point, exponent (E or D); stops at the
// first character that cannot continue the number; 0 when there is none.
// Never fails: a magnitude beyond the Double range gives the largest Double.
double Val(std::string_view text);
// Val for a value read from a file into a Double: a leading number too large
// for a Double throws PlatformError(ErrOverflow) instead of being clamped.
double ValInRange(std::string_view text);

// Strict conversions of a whole text (blanks at both ends allowed). Throw
// PlatformError(ErrTypeMismatch) for an empty or non-numeric text and
// PlatformError(ErrOverflow) for a value outside the target's range.
int16_t CIntText(std::string_view text);
int32_t CLngText(std::string_view text);
double CDblText(std::string_view text);
float CSngText(std::string_view text);
// Non-throwing strict parse for dialogs: false when the text is not one number.
bool TryCDbl(std::string_view text, double& value);

// ---- Real to whole number --------------------------------------------------

// Nearest integer, an exact half to the even neighbour; outside the 16-bit or
// 32-bit range throws PlatformError(ErrOverflow).
int16_t CInt(double value);
int32_t CLng(double value);
// Floor and truncation toward zero (results stay reals, as the old ones did).
double Int(double value);
double Fix(double value);
// Banker's rounding to a double without range check.
double RoundHalfEven(double value);

// ---- Number to text ---------------------------------------------------------

// Plain number text with a sign place: " 12", "-3", " .5", " 1E-05".
// Doubles show up to 15 significant digits, Singles (float) up to 7; the
// shortest such text, in exponent form ("1E-05", "1.5E+20", at least two
// exponent digits) when the decimal exponent is below -4 or reaches the digit
// count (15, or 7 for a Single).
std::string Str(double value);
std::string Str(float value);
std::string Str(int value);
std::string Str(long value);
std::string Str(long long value);

// Default number text without blanks: "12", "-3", "0.5", "1E-05".
std::string CStr(double value);
// Val(CStr(value)) without the text between: the value as its 15 significant
// digits read back.
double CStrVal(double value);
std::string CStr(float value);
std::string CStr(int value);
std::string CStr(long value);
std::string CStr(long long value);

// A number as a sequential print writes it: sign place, digits, one trailing
// blank: " 3 ", "-3 ", " 12.5 ".
std::string PrintItem(double value);
std::string PrintItem(float value);
std::string PrintItem(int value);
std::string PrintItem(long value);
std::string PrintItem(long long value);

// Pattern formatter ("0", "#", ".", "E+00"/"E-00", other characters copied).
// Rounds a half away from zero; no padding. An empty pattern gives CStr's text.
// Format of a text formats the number it begins with (Val); a text that holds
// no number is returned unchanged.
// The decision is made on the value's decimal text (15 significant digits for
// a Double, 7 for a Single, exact for integers), so 0.125 and 2.675 round up
// at their half as written. A value that rounds to zero shows no "-". A value
// that is not finite throws PlatformError(ErrOverflow).
std::string Format(double value, std::string_view pattern);
std::string Format(float value, std::string_view pattern);
std::string Format(int value, std::string_view pattern);
std::string Format(long value, std::string_view pattern);
std::string Format(long long value, std::string_view pattern);
std::string Format(std::string_view numberText, std::string_view pattern);
// True when the text begins with a number as Val reads it (blanks passed over).
bool HoldsNumber(std::string_view text);
// True when the text, blanks aside, is one number and nothing else (no letter
// or sign after it that Val would silently drop).
bool IsNumberText(std::string_view text);

// ---- Text -----------------------------------------------------------------

// Blank (U+0020 only) removal.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
// ASCII letters only change case (full-width letters stay).
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);

// Character-based operations (1-based positions as the old ones). A start
// below 1 counts as 1 and a negative count as 0 (the old ones raised an error).
int Len(std::string_view s);
std::string Left(std::string_view s, int n);
std::string Right(std::string_view s, int n);
// Mid(s, start) to the end; Mid(s, start, n) at most n characters.
std::string Mid(std::string_view s, int start);
std::string Mid(std::string_view s, int start, int n);
// 1-based position of `find` in `s` at or after `start`; 0 when absent. An
// empty `find` gives `start` (when start <= Len(s)+1).
int InStr(int start, std::string_view s, std::string_view find);
int InStr(std::string_view s, std::string_view find);
// 1-based position of the last occurrence; 0 when absent.
int InStrRev(std::string_view s, std::string_view find);
std::string Space(int n);
std::string Replace(std::string_view s, std::string_view find, std::string_view with);

// Fixed-width field assignment: cut to n characters or pad with blanks.
std::string FixedWidth(std::string_view s, int n);

// Full-width letters, digits, signs (U+FF01..U+FF5E), the full-width space,
// the quotes "’" and "”" of the file code page, katakana and the marks
// "。「」、・ー" to their half-width forms (voiced katakana become base + mark:
// "ガ" gives "ｶﾞ"); others (kanji, hiragana, Greek, "￥", "ヵ") unchanged.
std::string Narrow(std::string_view s);
// The reverse mapping for the few places that widen (a base followed by its
// mark becomes the one voiced character).
std::string Widen(std::string_view s);

}  // namespace zelk::vb

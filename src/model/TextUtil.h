#pragma once
// Shared number formatters, byte-measured text helpers and list sorts. Their
// output is part of the file formats: every number the program writes goes
// through FormatRight or SignificantFormat.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelk::forms {
class TextBox;
}

namespace zelk::model {

// ---- Number formatters -----------------------------------------------------

// The value formatted with the pattern and padded with blanks on the left to
// the pattern's length. When the formatted text is longer than the pattern (or
// cannot be formatted) the plain number text with its sign place is given
// instead, unpadded: 123456 with "####0" gives " 123456", 0.5 gives " .5".
std::string FormatRight(int value, std::string_view pattern);
std::string FormatRight(long value, std::string_view pattern);
std::string FormatRight(long long value, std::string_view pattern);
std::string FormatRight(float value, std::string_view pattern);
std::string FormatRight(double value, std::string_view pattern);
// A text is formatted as the number it begins with; a text that holds no
// number is given back unchanged.
std::string FormatRight(std::string_view numberText, std::string_view pattern);

// A real in at most 12 characters: the pattern chosen by magnitude, trailing
// zeros dropped down to one decimal; exponent form only above 1e10 (above 1e9
// in magnitude for a negative value).
std::string SignificantFormat(double x);

// FittedFormatRight with "######0" from a magnitude of 1000 up, "###0.00"
// below it.
std::string MagnitudeFormatRight(double x);

// FormatRight for a cell of a table that must not grow: a number too wide
// for the pattern loses decimals, then takes exponent form ("1.2E+07",
// "-1.2E+7", "1E+07"), so that it keeps its cell and the cells after it keep theirs; a
// number that fits none of them (or is not finite) fills the cell with "*",
// which no number reads as.
std::string FittedFormatRight(double x, std::string_view pattern);
// FittedFormatRight for a cell written straight after another value, with
// no blank between them: the pattern's first "#" is always a blank, so that
// a number that fills its cell never runs into the one before it ("10.50"
// in a cell of "#0.000", never "10.500").
std::string FittedFormatRightApart(double x, std::string_view pattern);

// ---- Texts measured in CP932 bytes --------------------------------------------

// Bytes of the text in the file code page: ASCII and half-width katakana
// (the middle dot "･" included) 1, every other character 2.
int AnsiByteLength(std::string_view text);

// The longest beginning of whole characters of at most n bytes (the text
// itself when it fits).
std::string TextByteTruncate(std::string_view text, int n);

// Trims `text` in place; when it is shorter than w bytes, returns it padded
// with blanks to exactly w bytes, else its first w characters.
std::string FixedWidthTextMake(std::string& text, int w);


// Narrows and trims `text` in place; `position` is the 1-based character
// position of the first `forbidden` text in it (0 when absent or empty).
void InputTextNormalize(std::string& text, std::string_view forbidden, int& position);

// Focus handling of a dialog text box: selects, from position 0, the
// characters of the text without its leading and trailing blanks; an all-blank
// text is emptied (and nothing is selected).
void TextBoxSelectAll(std::string& text, int& selStart, int& selLength);
// The same on every focus of the box.
void TextBoxSelectAllOnFocus(forms::TextBox& box);

template <typename T>
void ValuesSwap(T& a, T& b) {
  using std::swap;
  swap(a, b);
}

// The file name of a path without its folder ("\" or "/") and without the
// part from its last ".".
std::string FileBaseName(std::string_view path);

// ---- Integer lists (element 0 holds the count) -------------------------------
// The sorts work on entries 1..count and never touch entry 0. A count beyond
// the list's last entry is taken as the last entry. They are written for the
// 32-bit lists of the model; any element type with < and > works.

namespace detail {
inline std::size_t ListLast(int32_t count, std::size_t size) {
  if (count <= 0 || size == 0) return 0;
  return std::min(static_cast<std::size_t>(count), size - 1);
}
// Index of the first smallest entry of i..last (a later entry wins only when
// strictly smaller).
template <typename T>
std::size_t FirstSmallest(const std::vector<T>& list, std::size_t i, std::size_t last) {
  std::size_t at = i;
  for (std::size_t j = i + 1; j <= last; ++j)
    if (list[j] < list[at]) at = j;
  return at;
}
}  // namespace detail

// Descending and stable: the largest of the entries i..count (the first met
// among equals) moves to i and the entries before it move up one place.
template <typename T>
void ListSortDescending(int32_t count, std::vector<T>& list) {
  const std::size_t last = detail::ListLast(count, list.size());
  for (std::size_t i = 1; i <= last; ++i) {
    std::size_t at = i;
    for (std::size_t j = i + 1; j <= last; ++j)
      if (list[j] > list[at]) at = j;
    std::rotate(list.begin() + static_cast<std::ptrdiff_t>(i), list.begin() + static_cast<std::ptrdiff_t>(at),
                list.begin() + static_cast<std::ptrdiff_t>(at) + 1);
  }
}

// Ascending selection sort: the first smallest exchanged into place (not stable).
template <typename T>
void ListSortAscending(int32_t count, std::vector<T>& list) {
  const std::size_t last = detail::ListLast(count, list.size());
  for (std::size_t i = 1; i < last; ++i) std::swap(list[i], list[detail::FirstSmallest(list, i, last)]);
}

// Ascending by key; each companion entry moves with its key. The search starts
// from entry i itself, so keys of any size sort and entry 0 is never reached.
template <typename K, typename C>
void ListPairSortAscending(int32_t count, std::vector<K>& keys, std::vector<C>& companions) {
  const std::size_t last = detail::ListLast(count, std::min(keys.size(), companions.size()));
  for (std::size_t i = 1; i < last; ++i) {
    const std::size_t at = detail::FirstSmallest(keys, i, last);
    std::swap(keys[i], keys[at]);
    std::swap(companions[i], companions[at]);
  }
}

}  // namespace zelk::model

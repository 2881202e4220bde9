#include "model/TextUtil.h"

#include "model/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/Error.h"
#include "platform/forms/Controls.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

template <typename T>
std::string FormatRightOf(T value, std::string_view pattern) {
  std::string s;
  try {
    s = vb::Format(value, pattern);
  } catch (const platform::PlatformError&) {
    return vb::Str(value);
  }
  const int width = vb::Len(pattern);
  const int len = vb::Len(s);
  if (len > width) return vb::Str(value);
  return vb::Space(width - len) + s;
}

// One row of the magnitude table: the pattern and how many trailing zeros may
// go. A strip count below 0 marks the exponent rows.
struct SignificantRow {
  const char* pattern;
  int strip;
};

constexpr SignificantRow kRows[] = {
    {"##########0.", 0}, {"#########0.0", 0}, {"########0.00", 1}, {"#######0.000", 2},
    {"######0.0000", 3}, {"#####0.00000", 4}, {"####0.000000", 5}, {"###0.0000000", 6},
    {"##0.00000000", 7}, {"#0.000000000", 8}, {"0.0000000000", 9},
};

// Lower bounds of rows 0..8 for a value that is not negative (strictly above);
// a negative value uses bounds one decade lower, the minus sign taking a column.
constexpr double kBounds[] = {1e9, 1e8, 1e7, 1e6, 1e5, 1e4, 1e3, 100, 10};

// FormatRight(x, pattern) for a finite x and a pattern of `width` characters
// "#…#0." or "#…#0.0…0" with `decimals` zeros (or "#…#0" without a point
// when `point` is false, `decimals` 0), written into `out` without the
// general pattern formatter: the value is taken to 15 significant digits
// and rounded half away from zero at the last decimal on that text, as the
// general formatter does. Returns the length, or 0 when the text would be
// wider than the pattern (the caller then takes the general path).
std::size_t FixedDecimalsRight(double x, int decimals, int width, char* out, bool point = true) {
  char sci[40];
  const auto r = std::to_chars(sci, sci + sizeof sci, std::fabs(x), std::chars_format::scientific, 14);
  char digits[20];
  int n = 0;
  const char* p = sci;
  for (; p < r.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits[n++] = *p;
  }
  int exponent = 0;
  if (p < r.ptr) {
    const char* e = p + 1;
    if (e < r.ptr && *e == '+') ++e;
    std::from_chars(e, r.ptr, exponent);
  }
  int at = exponent + 1;
  if (x == 0) {
    n = 0;
    at = 0;
  }
  while (n > 0 && digits[n - 1] == '0') --n;
  const int keep = at + decimals;
  if (n > 0 && keep < n) {
    if (keep < 0) {
      n = 0;
    } else {
      const bool up = digits[keep] >= '5';
      n = keep;
      if (up) {
        int i = n - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
          ++digits[i];
        } else {
          std::memmove(digits + 1, digits, static_cast<std::size_t>(n));
          digits[0] = '1';
          ++n;
          ++at;
        }
      }
      while (n > 0 && digits[n - 1] == '0') --n;
    }
    if (n == 0) at = 0;
  }
  const bool zero = n == 0;
  char text[40];
  int len = 0;
  if (std::signbit(x) && !zero) text[len++] = '-';
  if (at > 0 && !zero) {
    if (at > 20) return 0;
    for (int k = 0; k < at; ++k) text[len++] = k < n ? digits[k] : '0';
  } else {
    text[len++] = '0';
  }
  if (point) text[len++] = '.';
  for (int k = 0; k < decimals; ++k) {
    const int idx = at + k;
    text[len++] = !zero && idx >= 0 && idx < n ? digits[idx] : '0';
  }
  if (len > width) return 0;
  const int pad = width - len;
  std::memset(out, ' ', static_cast<std::size_t>(pad));
  std::memcpy(out + pad, text, static_cast<std::size_t>(len));
  return static_cast<std::size_t>(width);
}

std::size_t CharBytes(char32_t cp) { return static_cast<std::size_t>(text::Cp932Width(cp)); }

}  // namespace

std::string FormatRight(int value, std::string_view pattern) { return FormatRightOf(value, pattern); }
std::string FormatRight(long value, std::string_view pattern) { return FormatRightOf(value, pattern); }
std::string FormatRight(long long value, std::string_view pattern) { return FormatRightOf(value, pattern); }
std::string FormatRight(float value, std::string_view pattern) { return FormatRightOf(value, pattern); }
std::string FormatRight(double value, std::string_view pattern) {
  // The diagrams' and lists' value patterns ("###0.00", "####0") take the
  // fixed-decimals path: a first diagram formats tens of thousands of values.
  const std::size_t point = pattern.find('.');
  const std::string_view integer = pattern.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  constexpr std::size_t kFixedWidth = 32;
  if (std::isfinite(value) && pattern.size() <= kFixedWidth && fraction.size() <= 15 && !integer.empty() &&
      integer.back() == '0' && integer.find_first_not_of('#') == integer.size() - 1 &&
      fraction.find_first_not_of('0') == std::string_view::npos) {
    char buf[kFixedWidth];
    const std::size_t len = FixedDecimalsRight(value, static_cast<int>(fraction.size()),
                                               static_cast<int>(pattern.size()), buf,
                                               point != std::string_view::npos);
    if (len != 0) return std::string(buf, len);
  }
  return FormatRightOf(value, pattern);
}

std::string FormatRight(std::string_view numberText, std::string_view pattern) {
  if (!vb::HoldsNumber(numberText)) return std::string(numberText);
  return FormatRightOf(vb::Val(numberText), pattern);
}

std::string SignificantFormat(double x) {
  if (!std::isfinite(x)) return vb::CStr(x);  // never fails, even on a broken value
  const double a = std::fabs(x);
  const bool negative = x < 0;
  const double scale = negative ? 0.1 : 1.0;
  if (a > 1e10 * scale) return vb::Format(x, negative ? "0.00000E+00" : "0.000000E+00");
  std::size_t row = 0;
  while (row < std::size(kBounds) && !(a > kBounds[row] * scale)) ++row;
  // Below the last bound: from 1 up (inclusive) the row after it, else the
  // next; a negative value is one row wider throughout.
  if (row == std::size(kBounds)) {
    if (negative) row = (a >= 1) ? 8 : 9;
    else row = (a >= 1) ? 9 : 10;
  }
  // Every row's pattern is "#…#0." followed by its decimals, 12 wide.
  const std::string_view pattern = kRows[row].pattern;
  const auto decimals = static_cast<int>(pattern.size() - pattern.find('.') - 1);
  char buf[16];
  std::size_t len = FixedDecimalsRight(x, decimals, static_cast<int>(pattern.size()), buf);
  if (len == 0) {
    std::string s = FormatRight(x, pattern);
    for (int k = 0; k < kRows[row].strip && !s.empty() && s.back() == '0'; ++k) s.pop_back();
    return s;
  }
  for (int k = 0; k < kRows[row].strip && len > 0 && buf[len - 1] == '0'; ++k) --len;
  return std::string(buf, len);
}

double SignificantFormatUnit(double x) {
  const double a = std::fabs(x);
  if (!std::isfinite(a)) return 0;
  // The exponent form keeps six decimals of its mantissa.
  if (a > 1e10) return std::pow(10.0, std::floor(std::log10(a)) - 6);
  std::size_t row = 0;
  while (row < std::size(kBounds) && !(a > kBounds[row])) ++row;
  if (row == std::size(kBounds)) row = a >= 1 ? 9 : 10;
  const std::string_view pattern = kRows[row].pattern;
  return std::pow(10.0, -static_cast<double>(pattern.size() - pattern.find('.') - 1));
}

std::string MagnitudeFormatRight(double x) {
  return FittedFormatRight(x, std::fabs(x) >= 1000 ? "######0" : "###0.00");
}

std::string FittedFormatRight(double x, std::string_view pattern) {
  const int width = vb::Len(pattern);
  const auto fitted = [width](const std::string& text) {
    return vb::Len(text) <= width ? vb::Space(width - vb::Len(text)) + text : std::string();
  };
  std::string s;
  if (std::isfinite(x)) {
    // The pattern itself first; FormatRight's answer to a number too wide
    // for it (the number at full precision) is no cell's text.
    s = fitted(vb::Format(x, pattern));
    if (!s.empty()) return s;
    const std::size_t point = pattern.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    for (int d = decimals - 1; d >= 0; --d) {
      s = fitted(vb::Format(x, d > 0 ? "0." + std::string(static_cast<std::size_t>(d), '0') : std::string("0")));
      if (!s.empty()) return s;
    }
    for (const char* exponent : {"0.0E+00", "0.0E+0", "0E+00", "0E+0"}) {
      s = fitted(vb::Format(x, exponent));
      if (!s.empty()) return s;
    }
  }
  return std::string(static_cast<std::size_t>(width), '*');
}

std::string FittedFormatRightApart(double x, std::string_view pattern) {
  return " " + FittedFormatRight(x, pattern.substr(pattern.empty() ? 0 : 1));
}

int AnsiByteLength(std::string_view text) { return text::AnsiByteLength(text); }

std::string TextByteTruncate(std::string_view text, int n) {
  if (AnsiByteLength(text) <= n) return std::string(text);
  std::string out;
  std::size_t bytes = 0;
  for (char32_t cp : text::Utf8ToU32(text)) {
    bytes += CharBytes(cp);
    if (n < 0 || bytes > static_cast<std::size_t>(n)) break;
    text::AppendUtf8(out, cp);
  }
  return out;
}

std::string FixedWidthTextMake(std::string& text, int w) {
  text = vb::Trim(text);
  const int bytes = AnsiByteLength(text);
  if (bytes < w) return text + vb::Space(w - bytes);
  return vb::Left(text, w);
}

void InputTextNormalize(std::string& text, std::string_view forbidden, int& position) {
  text = vb::Trim(vb::Narrow(text));
  position = forbidden.empty() ? 0 : vb::InStr(text, forbidden);
}

void TextBoxSelectAll(std::string& text, int& selStart, int& selLength) {
  const int n = vb::Len(vb::Trim(text));
  selStart = 0;
  selLength = n;
  if (n == 0) text.clear();
}

std::string FileBaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::string_view f = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = f.rfind('.');
  return std::string(dot == std::string_view::npos ? f : f.substr(0, dot));
}

void TextBoxSelectAllOnFocus(forms::TextBox& box) {
  box.GotFocus = [&box] {
    std::string text = box.Text();
    int start = 0, length = 0;
    TextBoxSelectAll(text, start, length);
    if (text != box.Text()) box.SetText(text);
    box.SetSelStart(start);
    box.SetSelLength(length);
  };
}

}  // namespace zelk::model

#include "platform/vb/Vb.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>

#include "platform/Error.h"

namespace zelk::vb {

using platform::ErrOverflow;
using platform::ErrTypeMismatch;
using platform::PlatformError;

namespace {

// ---- UTF-8 stepping ----------------------------------------------------------
// A character is one well-formed UTF-8 sequence; a byte that does not begin one
// counts as a character of its own, so every operation below agrees on where
// characters start even in damaged text, and nothing is ever dropped.

std::size_t CharBytes(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t need = 0;
  if (b0 < 0x80) return 1;
  if (b0 >= 0xC2 && b0 <= 0xDF) need = 1;
  else if (b0 >= 0xE0 && b0 <= 0xEF) need = 2;
  else if (b0 >= 0xF0 && b0 <= 0xF4) need = 3;
  else return 1;
  if (i + need >= s.size()) return 1;
  for (std::size_t k = 1; k <= need; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 1;
  }
  const auto b1 = static_cast<unsigned char>(s[i + 1]);
  if (b0 == 0xE0 && b1 < 0xA0) return 1;   // overlong
  if (b0 == 0xED && b1 >= 0xA0) return 1;  // surrogate
  if (b0 == 0xF0 && b1 < 0x90) return 1;   // overlong
  if (b0 == 0xF4 && b1 >= 0x90) return 1;  // beyond U+10FFFF
  return need + 1;
}

// Code point at i (a lone byte gives itself, which matches no table entry).
char32_t CodePointAt(std::string_view s, std::size_t i, std::size_t n) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (n == 1) return b0;
  char32_t cp = (n == 2) ? (b0 & 0x1F) : (n == 3) ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Byte offset where the character with 0-based index n starts (s.size() when
// the text has n characters or fewer).
std::size_t OffsetOfChar(std::string_view s, int n) {
  std::size_t i = 0;
  for (int c = 0; c < n && i < s.size(); ++c) i += CharBytes(s, i);
  return i;
}

int CharsBefore(std::string_view s, std::size_t offset) {
  int count = 0;
  // One byte a character up to the first that is not ASCII (labels are
  // mostly numbers).
  const std::size_t end = std::min(offset, s.size());
  std::size_t i = 0;
  while (i < end && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  count = static_cast<int>(i);
  for (; i < end; i += CharBytes(s, i)) ++count;
  return count;
}

bool IsValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ---- Decimal digits of a number ------------------------------------------
// value = 0.d1 d2 d3 ... x 10^point; digits empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

void StripZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  d.point -= static_cast<int>(lead);
  if (d.digits.empty()) d.point = 0;
}

// The value correctly rounded to `significant` digits: the old platform turned
// a Double into 15 significant digits and a Single into 7 before showing it,
// so every decision (shortest text, a pattern's half) is made on that decimal
// text, not on the binary expansion.
// Seven significant digits of a Single's value the quick way, when the
// scaled value lies clearly away from a half and from a change of its
// decade: a Single's 24 bits times or over an exact power of ten up to
// 10^22 is within 2^-29 of the true product, so the digits and the rounding
// are those of the exact value. False for the rest (which the exact path
// takes): a stress file of the largest model prints millions of Singles.
bool SingleDigits(double magnitude, Decimal& d) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (static_cast<double>(static_cast<float>(magnitude)) != magnitude) return false;
  const int decade = static_cast<int>(std::floor(std::log10(magnitude)));
  const int k = 6 - decade;
  if (k < -22 || k > 22) return false;
  const double power = kPowers[std::abs(k)];
  const double scaled = k >= 0 ? magnitude * power : magnitude / power;
  // Near 10^6 or 10^7 the decade itself could be off by one.
  if (scaled < 1e6 + 0.001 || scaled > 1e7 - 0.501) return false;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < 1e-6) return false;
  const auto digits = static_cast<long>(whole) + (fraction > 0.5 ? 1 : 0);
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, digits);
  d.digits.assign(buf, r.ptr);
  d.point = decade + 1;
  StripZeros(d);
  return true;
}

Decimal FromReal(double value, int significant) {
  if (!std::isfinite(value)) throw PlatformError(ErrOverflow, "Overflow");
  Decimal d;
  d.negative = std::signbit(value) && value != 0.0;
  if (value == 0.0) return d;
  if (significant == 7 && SingleDigits(std::fabs(value), d)) return d;
  // The exact binary value correctly rounded, as printf's "%.*e" gives it
  // (to_chars is specified to give printf's digits, without its cost).
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific,
                               significant - 1);
  *r.ptr = '\0';
  const char* e = std::strchr(buf, 'e');
  for (const char* p = buf; p < e; ++p)
    if (IsDigit(*p)) d.digits += *p;
  d.point = std::atoi(e + 1) + 1;
  StripZeros(d);
  return d;
}

Decimal FromInteger(long long value) {
  Decimal d;
  d.negative = value < 0;
  unsigned long long mag = d.negative ? 0ULL - static_cast<unsigned long long>(value)
                                      : static_cast<unsigned long long>(value);
  d.digits = std::to_string(mag);
  d.point = static_cast<int>(d.digits.size());
  StripZeros(d);
  return d;
}

// Keeps the digits before position `keep` (counted from the first digit) and
// rounds a half away from zero on the next one.
void RoundDigits(Decimal& d, int keep) {
  if (d.digits.empty()) return;
  if (keep < 0) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  if (keep >= static_cast<int>(d.digits.size())) return;
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  StripZeros(d);
}

// ---- Plain number texts ----------------------------------------------------
// Shortest text of up to `significant` digits; exponent form when the decimal
// exponent is below -4 or at least `significant` ("1E-05", "1.5E+20").
std::string PlainDigits(const Decimal& d, int significant, bool leadingZero) {
  if (d.digits.empty()) return "0";
  const int exponent = d.point - 1;
  std::string out;
  if (exponent < -4 || exponent >= significant) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
      out += '.';
      out.append(d.digits, 1, std::string::npos);
    }
    out += exponent < 0 ? "E-" : "E+";
    std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 2) e.insert(0, 2 - e.size(), '0');
    out += e;
    return out;
  }
  if (d.point <= 0) {
    if (leadingZero) out += '0';
    out += '.';
    out.append(static_cast<std::size_t>(-d.point), '0');
    out += d.digits;
    return out;
  }
  const auto intLen = static_cast<std::size_t>(d.point);
  if (d.digits.size() <= intLen) {
    out = d.digits;
    out.append(intLen - d.digits.size(), '0');
  } else {
    out = d.digits.substr(0, intLen);
    out += '.';
    out.append(d.digits, intLen, std::string::npos);
  }
  return out;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Inf" : "Inf";
}

std::string StrOf(const Decimal& d, int significant) {
  return (d.negative ? "-" : " ") + PlainDigits(d, significant, false);
}

std::string CStrOf(const Decimal& d, int significant) {
  return (d.negative ? "-" : "") + PlainDigits(d, significant, true);
}

// ---- Pattern formatter ---------------------------------------------------------

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

struct Pattern {
  std::string_view integer;   // before the point (or the exponent)
  std::string_view fraction;  // after the point, up to the exponent
  bool hasPoint = false;
  bool hasExponent = false;
  char expLetter = 'E';
  bool expPlus = false;       // "E+": sign always written
  int expMinDigits = 0;
  std::string_view suffix;    // literals after the exponent digits
};

Pattern ParsePattern(std::string_view p) {
  Pattern pat;
  std::size_t mantissaEnd = p.size();
  for (std::size_t i = 0; i + 2 < p.size(); ++i) {
    if ((p[i] == 'E' || p[i] == 'e') && (p[i + 1] == '+' || p[i + 1] == '-') &&
        IsPlaceholder(p[i + 2])) {
      pat.hasExponent = true;
      pat.expLetter = p[i];
      pat.expPlus = p[i + 1] == '+';
      std::size_t j = i + 2;
      while (j < p.size() && IsPlaceholder(p[j])) {
        if (p[j] == '0') ++pat.expMinDigits;
        ++j;
      }
      pat.suffix = p.substr(j);
      mantissaEnd = i;
      break;
    }
  }
  const std::string_view mantissa = p.substr(0, mantissaEnd);
  const std::size_t dot = mantissa.find('.');
  if (dot == std::string_view::npos) {
    pat.integer = mantissa;
  } else {
    pat.hasPoint = true;
    pat.integer = mantissa.substr(0, dot);
    pat.fraction = mantissa.substr(dot + 1);
  }
  return pat;
}

int CountPlaceholders(std::string_view s) {
  int n = 0;
  for (char c : s) n += IsPlaceholder(c) ? 1 : 0;
  return n;
}

// Integer digits shown at least: from the first "0" placeholder to the right end.
int MinIntegerDigits(std::string_view s) {
  int seen = 0;
  const int total = CountPlaceholders(s);
  for (char c : s) {
    if (c == '0') return total - seen;
    if (c == '#') ++seen;
  }
  return 0;
}

// Decimals shown at least: up to the last "0" placeholder.
int MinFractionDigits(std::string_view s) {
  int seen = 0, last = 0;
  for (char c : s) {
    if (IsPlaceholder(c)) {
      ++seen;
      if (c == '0') last = seen;
    }
  }
  return last;
}

// Lays the integer digits into the integer section, right-aligned; digits
// beyond its placeholders go before the leftmost one.
std::string RenderInteger(std::string_view pat, const std::string& digits) {
  std::size_t leftmost = pat.size();
  for (std::size_t i = 0; i < pat.size(); ++i)
    if (IsPlaceholder(pat[i])) {
      leftmost = i;
      break;
    }
  std::string rev;
  std::size_t left = digits.size();  // digits still to place
  if (leftmost == pat.size()) {
    // No placeholder: the digits stand just before the point.
    return std::string(pat) + digits;
  }
  for (std::size_t k = pat.size(); k-- > 0;) {
    const char c = pat[k];
    if (IsPlaceholder(c)) {
      if (left > 0) rev += digits[--left];
      if (k == leftmost)
        while (left > 0) rev += digits[--left];
    } else {
      rev += c;
    }
  }
  return std::string(rev.rbegin(), rev.rend());
}

std::string RenderFraction(std::string_view pat, const std::string& digits) {
  std::string out;
  std::size_t j = 0;
  for (char c : pat) {
    if (IsPlaceholder(c)) {
      if (j < digits.size()) out += digits[j++];
    } else {
      out += c;
    }
  }
  return out;
}

std::string FormatDecimal(Decimal d, std::string_view patternText, int significant) {
  // No pattern: the default number text.
  if (patternText.empty()) return CStrOf(d, significant);
  const Pattern pat = ParsePattern(patternText);
  const int intPlaces = CountPlaceholders(pat.integer);
  const int decimals = CountPlaceholders(pat.fraction);
  int exponent = 0;
  if (pat.hasExponent) {
    // Mantissa with as many integer digits as the pattern has places.
    if (!d.digits.empty()) {
      RoundDigits(d, intPlaces + decimals);
      exponent = d.point - intPlaces;
      d.point = intPlaces;
    }
  } else {
    RoundDigits(d, d.point + decimals);
  }
  const bool zero = d.digits.empty();

  std::string intDigits;
  if (d.point > 0 && !zero) {
    intDigits = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.point)));
    intDigits.append(static_cast<std::size_t>(d.point) - intDigits.size(), '0');
  }
  const auto minInt = static_cast<std::size_t>(MinIntegerDigits(pat.integer));
  if (intDigits.size() < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');

  std::string fracDigits(static_cast<std::size_t>(decimals), '0');
  for (int k = 0; k < decimals && !zero; ++k) {
    const int idx = d.point + k;
    if (idx >= 0 && idx < static_cast<int>(d.digits.size()))
      fracDigits[static_cast<std::size_t>(k)] = d.digits[static_cast<std::size_t>(idx)];
  }
  const auto minFrac = static_cast<std::size_t>(MinFractionDigits(pat.fraction));
  while (fracDigits.size() > minFrac && fracDigits.back() == '0') fracDigits.pop_back();

  std::string out;
  // A value that rounds to zero shows no sign ("0.000", not "-0.000").
  if (d.negative && !zero) out += '-';
  out += RenderInteger(pat.integer, intDigits);
  if (pat.hasPoint) {
    out += '.';
    out += RenderFraction(pat.fraction, fracDigits);
  }
  if (pat.hasExponent) {
    out += pat.expLetter;
    if (exponent < 0) out += '-';
    else if (pat.expPlus) out += '+';
    std::string e = std::to_string(std::abs(exponent));
    if (static_cast<int>(e.size()) < pat.expMinDigits)
      e.insert(0, static_cast<std::size_t>(pat.expMinDigits) - e.size(), '0');
    out += e;
    out += pat.suffix;
  }
  return out;
}

// ---- Number scanning ------------------------------------------------------------

// Scans a number at the start of `s` (no blanks inside): sign, digits, point,
// digits, exponent. Returns the length taken, 0 when no digit was seen. The
// exponent letter may be E or D, as the old parse allowed.
// A short text on the stack: the numbers of a model's fields are parsed
// hundreds of thousands of times a redraw, without an allocation each.
class ShortText {
 public:
  static constexpr std::size_t kCapacity = 80;
  void clear() { n_ = 0; }
  ShortText& operator+=(char c) {
    data_[n_++] = c;
    return *this;
  }
  ShortText& operator+=(const ShortText& t) {
    std::memcpy(data_ + n_, t.data_, t.n_);
    n_ += t.n_;
    return *this;
  }
  std::string_view view() const { return {data_, n_}; }

 private:
  char data_[kCapacity];
  std::size_t n_ = 0;
};

// The scan writes at most one character per character read.
template <typename Text>
std::size_t ScanNumber(std::string_view s, Text& clean) {
  std::size_t i = 0;
  clean.clear();
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') clean += '-';
    ++i;
  }
  bool digits = false;
  while (i < s.size() && IsDigit(s[i])) {
    clean += s[i++];
    digits = true;
  }
  if (i < s.size() && s[i] == '.') {
    clean += '.';
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      clean += s[i++];
      digits = true;
    }
  }
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    Text exp;
    exp += 'e';
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) exp += s[j++];
      clean += exp;
      i = j;
    }
  }
  return i;
}

// Powers of ten that a double holds exactly.
constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A scanned number of at most 15 significant digits and 22 decimals, without
// an exponent (the values of a model's fields): its digits and the power of
// ten are exact doubles, so one division rounds as the full conversion does.
bool ShortDecimal(std::string_view clean, double& value) {
  std::size_t i = 0;
  const bool negative = !clean.empty() && clean[0] == '-';
  if (negative) ++i;
  uint64_t digits = 0;
  int significant = 0, decimals = -1;
  for (; i < clean.size(); ++i) {
    const char c = clean[i];
    if (c == '.') {
      if (decimals >= 0) return false;
      decimals = 0;
      continue;
    }
    if (!IsDigit(c)) return false;
    if (digits != 0 || c != '0') ++significant;
    if (significant > 15) return false;
    digits = digits * 10 + static_cast<uint64_t>(c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (decimals > 22) return false;
  const double whole = static_cast<double>(digits);
  const double v = decimals > 0 ? whole / kExactTens[decimals] : whole;
  value = negative ? -v : v;
  return true;
}

double ParseClean(std::string_view clean, bool& overflow) {
  overflow = false;
  if (double quick = 0; ShortDecimal(clean, quick)) return quick;
  // A point without an integer digit gets its "0" (written before the point).
  std::size_t zeroAt = std::string_view::npos;
  if (!clean.empty() && clean[0] == '.') zeroAt = 0;
  if (clean.size() > 1 && clean[0] == '-' && clean[1] == '.') zeroAt = 1;
  std::string longText;
  char shortText[ShortText::kCapacity + 1];
  std::string_view text = clean;
  if (zeroAt != std::string_view::npos) {
    if (clean.size() < ShortText::kCapacity) {
      std::memcpy(shortText, clean.data(), zeroAt);
      shortText[zeroAt] = '0';
      std::memcpy(shortText + zeroAt + 1, clean.data() + zeroAt, clean.size() - zeroAt);
      text = {shortText, clean.size() + 1};
    } else {
      longText = std::string(clean);
      longText.insert(zeroAt, "0");
      text = longText;
    }
  }
  double value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // Tiny magnitudes become 0; huge ones overflow.
    const auto e = text.find('e');
    const bool negExp = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
    if (negExp) return 0.0;
    overflow = true;
    return text[0] == '-' ? -DBL_MAX : DBL_MAX;
  }
  return value;
}

std::string_view TrimBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

template <typename Int>
Int RangeChecked(double value) {
  const double r = RoundHalfEven(value);
  if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        r <= static_cast<double>(std::numeric_limits<Int>::max())))
    throw PlatformError(ErrOverflow, "Overflow");
  return static_cast<Int>(r);
}

// ---- Narrowing tables --------------------------------------------------------

// Half-width katakana U+FF61..U+FF9F and the full-width characters they stand for.
constexpr char32_t kHalfKanaWide[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2,                  // ｡｢｣､･ｦ
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7,  // ｧｨｩｪｫｬｭｮ
    0x30C3, 0x30FC,                                                  // ｯｰ
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA,                          // ｱｲｳｴｵ
    0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,                          // ｶｷｸｹｺ
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD,                          // ｻｼｽｾｿ
    0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8,                          // ﾀﾁﾂﾃﾄ
    0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE,                          // ﾅﾆﾇﾈﾉ
    0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB,                          // ﾊﾋﾌﾍﾎ
    0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2,                          // ﾏﾐﾑﾒﾓ
    0x30E4, 0x30E6, 0x30E8,                                          // ﾔﾕﾖ
    0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED,                          // ﾗﾘﾙﾚﾛ
    0x30EF, 0x30F3, 0x309B, 0x309C,                                  // ﾜﾝﾞﾟ
};
constexpr char32_t kHalfKanaFirst = 0xFF61;
constexpr char32_t kVoicedMark = 0xFF9E;
constexpr char32_t kSemiVoicedMark = 0xFF9F;

char32_t HalfKanaOf(char32_t wide) {
  for (std::size_t i = 0; i < std::size(kHalfKanaWide); ++i)
    if (kHalfKanaWide[i] == wide) return kHalfKanaFirst + static_cast<char32_t>(i);
  return 0;
}

// Bases that take the voiced mark at code point base + 1 (カ..ト rows), and
// the ハ row, whose voiced and semi-voiced forms are base + 1 and base + 2.
constexpr char32_t kVoicedBases[] = {0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9,
                                     0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8};
constexpr char32_t kHaBases[] = {0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB};

bool Among(const char32_t* first, const char32_t* last, char32_t cp) {
  return std::find(first, last, cp) != last;
}

// Voiced katakana split into base + mark: returns the base (0 when the
// character is not voiced) and sets the half-width mark.
char32_t VoicedBase(char32_t cp, char32_t& mark) {
  mark = kVoicedMark;
  switch (cp) {
    case 0x30F4: return 0x30A6;  // ヴ
    case 0x30F7: return 0x30EF;  // ヷ
    case 0x30FA: return 0x30F2;  // ヺ
    default: break;
  }
  if (Among(std::begin(kVoicedBases), std::end(kVoicedBases), cp - 1)) return cp - 1;
  if (Among(std::begin(kHaBases), std::end(kHaBases), cp - 1)) return cp - 1;
  mark = kSemiVoicedMark;
  if (Among(std::begin(kHaBases), std::end(kHaBases), cp - 2)) return cp - 2;
  mark = 0;
  return 0;
}

}  // namespace

// ---- Text to number -------------------------------------------------------

namespace {
// The leading number of a text, blanks anywhere passed over; `overflow` tells
// that it was too large for a Double (the value is then the largest Double).
double LeadingNumber(std::string_view text, bool& overflow) {
  overflow = false;
  // A plain decimal between blanks (most fields of a model) is its own clean
  // scan: nothing to pack or copy.
  {
    std::string_view core = text;
    while (!core.empty() && IsValBlank(core.front())) core.remove_prefix(1);
    while (!core.empty() && IsValBlank(core.back())) core.remove_suffix(1);
    std::size_t i = !core.empty() && core[0] == '-' ? 1 : 0;
    bool digits = false, point = false, plain = true;
    for (; i < core.size() && plain; ++i) {
      if (IsDigit(core[i])) digits = true;
      else if (core[i] == '.' && !point) point = true;
      else plain = false;
    }
    if (plain && digits) return ParseClean(core, overflow);
  }
  if (text.size() < ShortText::kCapacity) {
    ShortText packed, clean;
    for (char c : text)
      if (!IsValBlank(c)) packed += c;
    if (ScanNumber(packed.view(), clean) == 0) return 0.0;
    return ParseClean(clean.view(), overflow);
  }
  std::string packed;
  packed.reserve(text.size());
  for (char c : text)
    if (!IsValBlank(c)) packed += c;
  std::string clean;
  if (ScanNumber(packed, clean) == 0) return 0.0;
  return ParseClean(clean, overflow);
}
}  // namespace

double Val(std::string_view text) {
  bool overflow = false;
  return LeadingNumber(text, overflow);
}

double ValInRange(std::string_view text) {
  bool overflow = false;
  const double v = LeadingNumber(text, overflow);
  if (overflow) throw PlatformError(ErrOverflow, "Overflow");
  return v;
}

bool TryCDbl(std::string_view text, double& value) {
  const std::string_view t = TrimBlanks(text);
  std::string clean;
  const std::size_t used = ScanNumber(t, clean);
  if (used == 0 || used != t.size()) return false;
  bool overflow = false;
  const double v = ParseClean(clean, overflow);
  if (overflow) return false;
  value = v;
  return true;
}

double CDblText(std::string_view text) {
  const std::string_view t = TrimBlanks(text);
  std::string clean;
  const std::size_t used = ScanNumber(t, clean);
  if (used == 0 || used != t.size()) throw PlatformError(ErrTypeMismatch, "Type mismatch");
  bool overflow = false;
  const double v = ParseClean(clean, overflow);
  if (overflow) throw PlatformError(ErrOverflow, "Overflow");
  return v;
}

int16_t CIntText(std::string_view text) { return CInt(CDblText(text)); }
int32_t CLngText(std::string_view text) { return CLng(CDblText(text)); }

float CSngText(std::string_view text) {
  const double v = CDblText(text);
  if (std::fabs(v) > static_cast<double>(FLT_MAX)) throw PlatformError(ErrOverflow, "Overflow");
  return static_cast<float>(v);
}

// ---- Real to whole number --------------------------------------------------

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double f = std::floor(value);
  const double diff = value - f;
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

int16_t CInt(double value) { return RangeChecked<int16_t>(value); }
int32_t CLng(double value) { return RangeChecked<int32_t>(value); }
double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

// ---- Number to text ---------------------------------------------------------

std::string Str(double value) {
  if (!std::isfinite(value)) return (value < 0 ? "" : " ") + NonFinite(value);
  return StrOf(FromReal(value, 15), 15);
}
std::string Str(float value) {
  if (!std::isfinite(value)) return (value < 0 ? "" : " ") + NonFinite(value);
  return StrOf(FromReal(static_cast<double>(value), 7), 7);
}
std::string Str(int value) { return Str(static_cast<long long>(value)); }
std::string Str(long value) { return Str(static_cast<long long>(value)); }
std::string Str(long long value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string CStr(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  return CStrOf(FromReal(value, 15), 15);
}
double CStrVal(double value) {
  // Both halves round correctly (the text to 15 digits, the text back to the
  // nearest Double), as CStr and Val do; what they cannot take exactly
  // (non-finite values, a result below the normal range) goes the long way.
  if (std::isfinite(value)) {
    char buf[48];
    const auto text = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    double back = 0;
    const auto read = std::from_chars(buf, text.ptr, back);
    if (text.ec == std::errc() && read.ec == std::errc() && read.ptr == text.ptr &&
        std::fabs(back) >= DBL_MIN) {
      return back;
    }
  }
  return Val(CStr(value));
}
std::string CStr(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  return CStrOf(FromReal(static_cast<double>(value), 7), 7);
}
std::string CStr(int value) { return std::to_string(value); }
std::string CStr(long value) { return std::to_string(value); }
std::string CStr(long long value) { return std::to_string(value); }

std::string PrintItem(double value) { return Str(value) + " "; }
std::string PrintItem(float value) { return Str(value) + " "; }
std::string PrintItem(int value) { return Str(value) + " "; }
std::string PrintItem(long value) { return Str(value) + " "; }
std::string PrintItem(long long value) { return Str(value) + " "; }

std::string Format(double value, std::string_view pattern) {
  return FormatDecimal(FromReal(value, 15), pattern, 15);
}
std::string Format(float value, std::string_view pattern) {
  return FormatDecimal(FromReal(static_cast<double>(value), 7), pattern, 7);
}
std::string Format(int value, std::string_view pattern) {
  return FormatDecimal(FromInteger(value), pattern, 20);
}
std::string Format(long value, std::string_view pattern) {
  return FormatDecimal(FromInteger(value), pattern, 20);
}
std::string Format(long long value, std::string_view pattern) {
  return FormatDecimal(FromInteger(value), pattern, 20);
}

bool HoldsNumber(std::string_view text) {
  std::string packed;
  for (char c : text)
    if (!IsValBlank(c)) packed += c;
  std::string clean;
  return ScanNumber(packed, clean) != 0;
}

bool IsNumberText(std::string_view text) {
  std::string packed;
  for (char c : text)
    if (!IsValBlank(c)) packed += c;
  std::string clean;
  const std::size_t used = ScanNumber(packed, clean);
  return used != 0 && used == packed.size();
}

std::string Format(std::string_view numberText, std::string_view pattern) {
  if (!HoldsNumber(numberText)) return std::string(numberText);
  return Format(Val(numberText), pattern);
}

// ---- Text -----------------------------------------------------------------

std::string LTrim(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return std::string(s.substr(b));
}
std::string RTrim(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return std::string(s.substr(0, e));
}
std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string UCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}
std::string LCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

int Len(std::string_view s) { return CharsBefore(s, s.size()); }

std::string Left(std::string_view s, int n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, OffsetOfChar(s, n)));
}

std::string Right(std::string_view s, int n) {
  if (n <= 0) return {};
  const int len = Len(s);
  if (n >= len) return std::string(s);
  return std::string(s.substr(OffsetOfChar(s, len - n)));
}

std::string Mid(std::string_view s, int start) {
  if (start < 1) start = 1;
  return std::string(s.substr(OffsetOfChar(s, start - 1)));
}

std::string Mid(std::string_view s, int start, int n) {
  if (start < 1) start = 1;
  if (n <= 0) return {};
  const std::size_t b = OffsetOfChar(s, start - 1);
  const std::string_view rest = s.substr(b);
  return std::string(rest.substr(0, OffsetOfChar(rest, n)));
}

int InStr(int start, std::string_view s, std::string_view find) {
  if (start < 1) start = 1;
  const int len = Len(s);
  if (find.empty()) return start <= len + 1 ? start : 0;
  if (start > len) return 0;
  std::size_t from = OffsetOfChar(s, start - 1);
  while (true) {
    const std::size_t at = s.find(find, from);
    if (at == std::string_view::npos) return 0;
    // A match must begin where a character begins.
    const int chars = CharsBefore(s, at);
    if (OffsetOfChar(s, chars) == at) return chars + 1;
    from = at + 1;
  }
}

int InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }

int InStrRev(std::string_view s, std::string_view find) {
  if (find.empty()) return Len(s);
  std::size_t from = std::string_view::npos;
  while (true) {
    const std::size_t at = s.rfind(find, from);
    if (at == std::string_view::npos) return 0;
    const int chars = CharsBefore(s, at);
    if (OffsetOfChar(s, chars) == at) return chars + 1;
    if (at == 0) return 0;
    from = at - 1;
  }
}

std::string Space(int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
  if (find.empty()) return std::string(s);
  std::string out;
  std::size_t i = 0;
  while (true) {
    const std::size_t at = s.find(find, i);
    if (at == std::string_view::npos) break;
    out.append(s.substr(i, at - i));
    out.append(with);
    i = at + find.size();
  }
  out.append(s.substr(i));
  return out;
}

std::string FixedWidth(std::string_view s, int n) {
  if (n <= 0) return {};
  std::string out = Left(s, n);
  const int len = Len(out);
  if (len < n) out.append(static_cast<std::size_t>(n - len), ' ');
  return out;
}

std::string Narrow(std::string_view s) {
  // Plain ASCII has nothing to narrow (the common case of typed numbers).
  if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(s);
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = CharBytes(s, i);
    const char32_t cp = CodePointAt(s, i, n);
    char32_t mark = 0;
    if (cp >= 0xFF01 && cp <= 0xFF5E) {
      out += static_cast<char>(cp - 0xFEE0);
    } else if (cp == 0x3000) {
      out += ' ';
    } else if (cp == 0x2019) {  // the full-width apostrophe of the old code page
      out += '\'';
    } else if (cp == 0x201D) {  // the full-width double quote of the old code page
      out += '"';
    } else if (const char32_t half = HalfKanaOf(cp); half != 0) {
      Append(out, half);
    } else if (const char32_t base = VoicedBase(cp, mark); base != 0) {
      Append(out, HalfKanaOf(base));
      Append(out, mark);
    } else {
      out.append(s.substr(i, n));
    }
    i += n;
  }
  return out;
}

std::string Widen(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 3);
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = CharBytes(s, i);
    const char32_t cp = CodePointAt(s, i, n);
    if (cp == ' ') {
      Append(out, 0x3000);
    } else if (cp == '\'') {
      Append(out, 0x2019);
    } else if (cp == '"') {
      Append(out, 0x201D);
    } else if (cp >= 0x21 && cp <= 0x7E) {
      Append(out, cp + 0xFEE0);
    } else if (cp >= kHalfKanaFirst && cp <= kSemiVoicedMark) {
      char32_t wide = kHalfKanaWide[cp - kHalfKanaFirst];
      // A base followed by its mark becomes the one voiced character.
      std::size_t used = n;
      if (i + n < s.size()) {
        const std::size_t n2 = CharBytes(s, i + n);
        const char32_t next = CodePointAt(s, i + n, n2);
        if (next == kVoicedMark || next == kSemiVoicedMark) {
          for (char32_t v = 0x30AC; v <= 0x30FA; ++v) {
            char32_t m = 0;
            if (VoicedBase(v, m) == wide && m == next) {
              wide = v;
              used += n2;
              break;
            }
          }
        }
      }
      Append(out, wide);
      i += used;
      continue;
    } else {
      out.append(s.substr(i, n));
    }
    i += n;
  }
  return out;
}

}  // namespace zelk::vb

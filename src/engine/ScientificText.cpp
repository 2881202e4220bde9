#include "engine/ScientificText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zelk::engine {

namespace {

// Every power of ten up to 1e22 is a double exactly.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// "00" … "99": two digits at a time, without a division per digit.
struct TwoDigits {
  char text[200];
  constexpr TwoDigits() : text() {
    for (int k = 0; k < 100; ++k) {
      text[2 * k] = static_cast<char>('0' + k / 10);
      text[2 * k + 1] = static_cast<char>('0' + k % 10);
    }
  }
};
constexpr TwoDigits kTwoDigits;

std::size_t General(double v, char* out) {
  const auto r = std::to_chars(out, out + 32, v, std::chars_format::scientific, 4);
  for (char* p = out; p < r.ptr; ++p)
    if (*p == 'e') *p = 'E';
  return static_cast<std::size_t>(r.ptr - out);
}

}  // namespace

std::size_t ScientificText4(double v, char* out) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const uint64_t magnitude = bits & ~(uint64_t{1} << 63);
  // Zeros are common in the listings (unloaded directions, fixed supports).
  if (magnitude == 0) {
    static constexpr char kZero[] = "-0.0000E+00";
    const std::size_t n = sizeof kZero - 1 - (negative ? 0 : 1);
    std::memcpy(out, kZero + (negative ? 0 : 1), n);
    return n;
  }
  double a = 0;
  std::memcpy(&a, &magnitude, sizeof a);
  // Within this range the five digits are |v| · 10^(4 − e) for a power of
  // ten that is exact, so the scaled value carries one rounding only (an
  // error below 2e-11 at 1e5): its rounding to a whole number is that of
  // the exact value unless the fraction lies within 1e-6 of one half.
  // (Not a number fails both comparisons.)
  if (!(a >= 1e-17 && a < 1e21)) return General(v, out);
  // The decimal exponent from the binary one (every number here is a
  // normal one): right, or one too small. floor(x · log10 2) as an integer
  // product, exact for every exponent a double has.
  const int binary = static_cast<int>(magnitude >> 52) - 1022;
  int e = ((binary - 1) * 78913) >> 18;
  double s = 0;
  for (int tries = 0;; ++tries) {
    if (tries == 3) return General(v, out);
    const int k = 4 - e;
    if (k > 22 || k < -22) return General(v, out);
    s = k >= 0 ? a * kPow10[k] : a / kPow10[-k];
    if (s < 10000) {
      --e;
      continue;
    }
    if (s >= 100000) {
      ++e;
      continue;
    }
    break;
  }
  // s lies in [1e4, 1e5): its whole part is the truncation.
  uint32_t digits = static_cast<uint32_t>(s);
  const double fraction = s - static_cast<double>(digits);
  if (std::fabs(fraction - 0.5) < 1e-6) return General(v, out);
  digits += fraction > 0.5 ? 1 : 0;
  if (digits == 100000) {
    digits = 10000;
    ++e;
  }
  char* p = out;
  *p = '-';
  p += negative ? 1 : 0;
  const uint32_t lead = digits / 10000, rest = digits - lead * 10000;
  const uint32_t high = rest / 100, low = rest - high * 100;
  p[0] = static_cast<char>('0' + lead);
  p[1] = '.';
  std::memcpy(p + 2, kTwoDigits.text + 2 * high, 2);
  std::memcpy(p + 4, kTwoDigits.text + 2 * low, 2);
  p[6] = 'E';
  p[7] = e < 0 ? '-' : '+';
  const uint32_t x = static_cast<uint32_t>(e < 0 ? -e : e);
  p += 8;
  if (x >= 100) {
    *p++ = static_cast<char>('0' + x / 100);
    std::memcpy(p, kTwoDigits.text + 2 * (x % 100), 2);
  } else {
    std::memcpy(p, kTwoDigits.text + 2 * x, 2);
  }
  p += 2;
  return static_cast<std::size_t>(p - out);
}

}  // namespace zelk::engine

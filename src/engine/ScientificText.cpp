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

std::size_t General(double v, char* out) {
  const auto r = std::to_chars(out, out + 32, v, std::chars_format::scientific, 4);
  for (char* p = out; p < r.ptr; ++p)
    if (*p == 'e') *p = 'E';
  return static_cast<std::size_t>(r.ptr - out);
}

}  // namespace

std::size_t ScientificText4(double v, char* out) {
  const double a = std::fabs(v);
  // Zeros are common in the listings (unloaded directions, fixed supports).
  if (a == 0) {
    static constexpr char kZero[] = "-0.0000E+00";
    const bool negative = std::signbit(v);
    const std::size_t n = sizeof kZero - 1 - (negative ? 0 : 1);
    std::memcpy(out, kZero + (negative ? 0 : 1), n);
    return n;
  }
  // Within this range the five digits are |v| · 10^(4 − e) for a power of
  // ten that is exact, so the scaled value carries one rounding only (an
  // error below 2e-11 at 1e5): its rounding to a whole number is that of
  // the exact value unless the fraction lies within 1e-6 of one half.
  if (!(a >= 1e-17 && a < 1e21)) return General(v, out);
  // The decimal exponent from the binary one: right, or one too small.
  // (frexp's exponent, read from the bits: every number here is a normal one)
  uint64_t bits = 0;
  std::memcpy(&bits, &a, sizeof bits);
  const int binary = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
  int e = static_cast<int>(std::floor((binary - 1) * 0.30102999566398120));
  for (int tries = 0; tries < 3; ++tries) {
    const int k = 4 - e;
    if (k > 22 || k < -22) break;
    const double s = k >= 0 ? a * kPow10[k] : a / kPow10[-k];
    if (s < 10000) {
      --e;
      continue;
    }
    if (s >= 100000) {
      ++e;
      continue;
    }
    const double whole = std::floor(s);
    const double fraction = s - whole;
    if (std::fabs(fraction - 0.5) < 1e-6) break;
    uint32_t digits = static_cast<uint32_t>(whole) + (fraction > 0.5 ? 1 : 0);
    if (digits == 100000) {
      digits = 10000;
      ++e;
    }
    char* p = out;
    if (std::signbit(v)) *p++ = '-';
    *p++ = static_cast<char>('0' + digits / 10000);
    *p++ = '.';
    for (uint32_t div = 1000; div > 0; div /= 10) *p++ = static_cast<char>('0' + digits / div % 10);
    *p++ = 'E';
    *p++ = e < 0 ? '-' : '+';
    const int x = e < 0 ? -e : e;
    if (x >= 100) *p++ = static_cast<char>('0' + x / 100);
    *p++ = static_cast<char>('0' + x / 10 % 10);
    *p++ = static_cast<char>('0' + x % 10);
    return static_cast<std::size_t>(p - out);
  }
  return General(v, out);
}

}  // namespace zelk::engine

// The listings' exponent form, written without the general formatter, must
// give the very characters the general formatter gives, for every double:
// the print file's bytes may not change with the way they are made.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/ScientificText.h"

namespace zelk::engine::test {
namespace {

std::string Expected(double v) {
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 4);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

std::string Made(double v) {
  char buf[40];
  return std::string(buf, ScientificText4(v, buf));
}

// The values on either side of `v`, and `v`.
void Around(double v, std::vector<double>& out) {
  out.push_back(v);
  out.push_back(std::nextafter(v, 0.0));
  out.push_back(std::nextafter(v, std::numeric_limits<double>::infinity()));
}

// The routine the listings were written with before its digits were taken
// two at a time and its exponent found by an integer product: kept here
// unchanged as the reference the faster one must match byte for byte.
std::size_t EarlierText(double v, char* out) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const auto general = [&] {
    const auto r = std::to_chars(out, out + 32, v, std::chars_format::scientific, 4);
    for (char* p = out; p < r.ptr; ++p)
      if (*p == 'e') *p = 'E';
    return static_cast<std::size_t>(r.ptr - out);
  };
  const double a = std::fabs(v);
  if (a == 0) {
    static constexpr char kZero[] = "-0.0000E+00";
    const bool negative = std::signbit(v);
    const std::size_t n = sizeof kZero - 1 - (negative ? 0 : 1);
    std::memcpy(out, kZero + (negative ? 0 : 1), n);
    return n;
  }
  if (!(a >= 1e-17 && a < 1e21)) return general();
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
  return general();
}

double Parsed(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Compares the two routines on `v` and `count` neighbours either side;
// keeps the first difference.
struct Comparison {
  long long differing = 0;
  std::string first;
  void Check(double v) {
    char made[40], earlier[40];
    const std::size_t n = ScientificText4(v, made), m = EarlierText(v, earlier);
    if (n == m && std::memcmp(made, earlier, n) == 0) return;
    if (differing++ == 0) {
      char bits[32];
      std::snprintf(bits, sizeof bits, "%a", v);
      first = std::string(made, n) + " for " + std::string(earlier, m) + " (" + bits + ")";
    }
  }
  void Around(double v, int count) {
    Check(v);
    double down = v, up = v;
    for (int k = 0; k < count; ++k) {
      down = std::nextafter(down, -std::numeric_limits<double>::infinity());
      up = std::nextafter(up, std::numeric_limits<double>::infinity());
      Check(down);
      Check(up);
    }
  }
};

TEST(ScientificText, EveryBoundaryGivesTheEarlierRoutinesText) {
  Comparison both;
  // Every power of ten a double has, either sign, a few ulps either side:
  // where the exponent changes.
  for (int e = -324; e <= 308; ++e) {
    const double p = Parsed("1e" + std::to_string(e));
    both.Around(p, 4);
    both.Around(-p, 4);
  }
  // Half-way points of the fifth digit, a few ulps either side, and the
  // values just inside and outside the band the quick path leaves to the
  // general formatter; 99999.5 is the one that rounds up to the next power
  // of ten (9.99995E+02 → 1.0000E+03). Every five-digit text at exponents
  // at and near the ends of the quick range and where results usually lie;
  // elsewhere a spread of them.
  std::mt19937_64 random(20261214);
  const auto halves = [&](uint32_t digits, int e) {
    const std::string mantissa = std::to_string(digits);
    const std::string scale = "e" + std::to_string(e - 4);
    both.Around(Parsed(mantissa + ".5" + scale), 2);
    both.Around(-Parsed(mantissa + ".5" + scale), 2);
    for (const char* off : {".4999989", ".4999991", ".5000009", ".5000011"}) both.Check(Parsed(mantissa + off + scale));
  };
  for (int e = -24; e <= 26; ++e) {
    const bool every = e == -18 || e == -17 || e == -1 || e == 0 || e == 2 || e == 4 || e == 5 || e == 20 || e == 21;
    if (every) {
      for (uint32_t d = 10000; d <= 99999; ++d) halves(d, e);
    } else {
      for (uint32_t d : {10000u, 10001u, 12344u, 12345u, 49999u, 50000u, 99998u, 99999u}) halves(d, e);
      for (int k = 0; k < 2000; ++k) halves(10000 + static_cast<uint32_t>(random() % 90000), e);
    }
  }
  // Subnormals, the ends of the range, infinities and not-a-number.
  for (double v : {4.9406564584124654e-324, 2.2250738585072009e-308, 2.2250738585072014e-308,
                   1.7976931348623157e308, 1e-17, 1e21, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(), 0.0, -0.0}) {
    both.Around(v, 3);
    both.Around(-v, 3);
  }
  EXPECT_EQ(both.differing, 0) << "first: " << both.first;
}

TEST(ScientificText, MillionsOfBitPatternsGiveTheEarlierRoutinesText) {
  Comparison both;
  std::mt19937_64 random(884);
  for (int k = 0; k < 6000000; ++k) {
    // Any bit pattern, and one whose binary exponent lies where the quick
    // path works (about 1e-17 to 1e21).
    const uint64_t any = random();
    const uint64_t quick = (any & 0x800FFFFFFFFFFFFFull) | (uint64_t{966 + random() % 127} << 52);
    for (uint64_t bits : {any, quick}) {
      double v;
      std::memcpy(&v, &bits, sizeof v);
      both.Check(v);
    }
  }
  EXPECT_EQ(both.differing, 0) << "first: " << both.first;
}

TEST(ScientificText, EdgesOfDigitsExponentsAndRangeGiveTheGeneralFormattersText) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                0.5,
                                1.00005,   // halfway in decimal, not in binary
                                1.00015,
                                9.99995,
                                99999.5,
                                0.000123455,
                                12345.5,
                                12344.5,   // exact halves round to even
                                1.23455e-10,
                                -6.02214076e23,
                                1e-17,
                                1e21,
                                1e22,
                                9.99999e99,
                                1e100,
                                -1e-100,
                                1.7976931348623157e308,
                                4.9406564584124654e-324,
                                2.2250738585072014e-308,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  // Every power of ten in and beyond the quick range, and the halves of
  // five-digit texts at each exponent, with their neighbours.
  for (int e = -30; e <= 30; ++e) {
    const double p = std::pow(10.0, e);
    Around(p, values);
    Around(-p, values);
    for (double digits : {10000.5, 12345.5, 99999.5, 54321.5, 10001.5})
      Around(digits * std::pow(10.0, e - 4), values);
  }
  for (double v : values) {
    SCOPED_TRACE(Expected(v) + " (" + std::to_string(v) + ")");
    EXPECT_EQ(Made(v), Expected(v));
  }
}

TEST(ScientificText, ManyValuesOfEveryMagnitudeGiveTheGeneralFormattersText) {
  // Random doubles of every bit pattern, and values of the magnitudes the
  // listings hold (results from 1e-20 to 1e20, often near round numbers).
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> exponent(-20, 20), unit(-1, 1);
  int differing = 0;
  std::string first;
  const auto check = [&](double v) {
    const std::string made = Made(v), expected = Expected(v);
    if (made == expected) return;
    if (differing++ == 0) first = made + " for " + expected;
  };
  for (int k = 0; k < 1000000; ++k) {
    uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    check(v);
    check(unit(random) * std::pow(10.0, exponent(random)));
    // A result a little off a round value, as sums of loads give.
    check(std::round(unit(random) * 1e6) / 100 * (1 + 1e-15 * unit(random)));
  }
  EXPECT_EQ(differing, 0) << "first: " << first;
}

}  // namespace
}  // namespace zelk::engine::test

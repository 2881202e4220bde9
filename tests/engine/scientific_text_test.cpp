// The listings' exponent form, written without the general formatter, must
// give the very characters the general formatter gives, for every double:
// the print file's bytes may not change with the way they are made.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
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

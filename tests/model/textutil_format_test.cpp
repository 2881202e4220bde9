// The two number formatters whose output is part of every written file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::model {
namespace {

TEST(FormatRight, WorkedTable) {
  const struct {
    double value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {7, "####0", "    7"},
      {-5, "####0", "   -5"},
      {12345, "####0", "12345"},
      {123456, "####0", " 123456"},  // one longer than the pattern: plain form
      {-12345, "####0", "-12345"},
      {12.5, "##0.00", " 12.50"},
      {0.5, "##0.00", "  0.50"},
      {100000, "####0", " 100000"},
      {-12345, "#####0", "-12345"},
      {0.3, "#0.0000", " 0.3000"},
      {7.85, "#######0.00", "       7.85"},
      {0.8, "#0.000", " 0.800"},
      {12, "###0", "  12"},
      {1.0 / 3.0, "0.000000000000", "0.333333333333"},
      {0, "####0", "    0"},
      {1e9, "#######0.00", " 1000000000"},
      {0.12345, "#0.00000", " 0.12345"},
      {0.0123456, "###0.0000000", "   0.0123456"},
      {1, "0", "1"},
      {12, "0", " 12"},
      {0.5, "#.0", " .5"},
      {150, "#####.##", "    150."},
      {12.345, "#####.##", "   12.35"},
      {-0.5, "0", "-.5"},  // "-1" is wider than the pattern
      {2.5e-7, "0", "0"},
      {1234567, "#####0", " 1234567"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatRight(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

TEST(FormatRight, IntegersSinglesAndTexts) {
  EXPECT_EQ(FormatRight(int16_t{5}, "#0"), " 5");
  EXPECT_EQ(FormatRight(int32_t{100000}, "####0"), " 100000");
  EXPECT_EQ(FormatRight(-7L, "###0"), "  -7");
  EXPECT_EQ(FormatRight(123456789012LL, "####0"), " 123456789012");
  EXPECT_EQ(FormatRight(0.8f, "#0.000"), " 0.800");
  EXPECT_EQ(FormatRight(1234567.0f, "###0.00"), " 1234567");  // a Single's plain form
  EXPECT_EQ(FormatRight(std::string_view(" 12.5"), "##0.00"), " 12.50");
  EXPECT_EQ(FormatRight(std::string_view("7"), "####0"), "    7");
  EXPECT_EQ(FormatRight("12", "###0"), "  12");
  EXPECT_EQ(FormatRight(std::string_view("1234567"), "####0"), " 1234567");
  EXPECT_EQ(FormatRight(std::string_view("abc"), "####0"), "abc");
  EXPECT_EQ(FormatRight(std::string_view(""), "####0"), "");
}

TEST(FormatRight, NeverFails) {
  EXPECT_EQ(FormatRight(std::numeric_limits<double>::infinity(), "####0"), " Inf");
  EXPECT_EQ(FormatRight(std::numeric_limits<double>::quiet_NaN(), "0.00"), " NaN");
}

TEST(SignificantFormat, WorkedResults) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0, "0.0"},
      {0.5, "0.5"},
      {0.00001, "0.00001"},
      {1e-11, "0.0"},
      {1, " 1.0"},
      {1.5, " 1.5"},
      {3.14159265358979, " 3.141592654"},
      {10, "10.0"},
      {12.345, " 12.345"},
      {100, "100.0"},
      {1000, "1000.0"},
      {205000, " 205000.0"},
      {1e10, "10000000000."},
      {1.0000000001e10, "1.000000E+10"},
      {1.23456789012e11, "1.234568E+11"},
      {-0.25, "-0.25"},
      {-0.5, "-0.5"},
      {-1.5, " -1.5"},
      {-10, "-10.0"},
      {-1e9, "-1000000000."},
      {-1.000000001e9, "-1.00000E+09"},
      {-2e9, "-2.00000E+09"},
      // Further worked values.
      {1500, " 1500.0"},
      {1234.5, " 1234.5"},
      {120, " 120.0"},
      {5700, " 5700.0"},
      {-0.0, "0.0"},
      {1e-5 / 3, "0.0000033333"},
  };
  for (const auto& c : cases) EXPECT_EQ(SignificantFormat(c.value), c.expected) << c.value;
}

// A value equal to a bound takes the row below it (no blank left in front);
// a value above it the row above (one blank in front, or the exponent form).
TEST(SignificantFormat, EveryThresholdRow) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      // not negative: at the bound, then above it
      {1e10, "10000000000."},   {1.5e10, "1.500000E+10"},
      {1e9, "1000000000.0"},    {1.5e9, " 1500000000."},
      {1e8, "100000000.0"},     {1.5e8, " 150000000.0"},
      {1e7, "10000000.0"},      {1.5e7, " 15000000.0"},
      {1e6, "1000000.0"},       {1.5e6, " 1500000.0"},
      {1e5, "100000.0"},        {1.5e5, " 150000.0"},
      {1e4, "10000.0"},         {1.5e4, " 15000.0"},
      {1e3, "1000.0"},          {1.5e3, " 1500.0"},
      {100, "100.0"},           {150, " 150.0"},
      {10, "10.0"},             {15, " 15.0"},
      {1, " 1.0"},              {0.999, "0.999"},
      // negative: one decade lower
      {-1e9, "-1000000000."},   {-1.5e9, "-1.50000E+09"},
      {-1e8, "-100000000.0"},   {-1.5e8, " -150000000."},
      {-1e7, "-10000000.0"},    {-1.5e7, " -15000000.0"},
      {-1e6, "-1000000.0"},     {-1.5e6, " -1500000.0"},
      {-1e5, "-100000.0"},      {-1.5e5, " -150000.0"},
      {-1e4, "-10000.0"},       {-1.5e4, " -15000.0"},
      {-1e3, "-1000.0"},        {-1.5e3, " -1500.0"},
      {-100, "-100.0"},         {-150, " -150.0"},
      {-10, "-10.0"},           {-15, " -15.0"},
      {-1, " -1.0"},            {-0.999, "-0.999"},
  };
  for (const auto& c : cases) EXPECT_EQ(SignificantFormat(c.value), c.expected) << c.value;
}

TEST(SignificantFormat, NeverWiderThanTwelve) {
  for (double a = 1e-13; a < 1e13; a *= 1.37) {
    for (double x : {a, -a, a * 0.999999999, -a * 0.999999999}) {
      const std::string s = SignificantFormat(x);
      EXPECT_LE(vb::Len(s), 12) << x << " gives «" << s << "»";
      EXPECT_NE(s.back(), ' ') << x;
    }
  }
}

TEST(SignificantFormat, NonFiniteValuesGiveATextInsteadOfFailing) {
  EXPECT_EQ(SignificantFormat(std::numeric_limits<double>::infinity()), "Inf");
  EXPECT_EQ(SignificantFormat(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

// The general pattern formatter, right-aligned in the pattern's width as
// FormatRight aligns it (a text wider than the pattern: the plain form): the
// reference the fixed-decimals paths are held to.
std::string GeneralFormatRight(double x, std::string_view pattern) {
  const std::string s = vb::Format(x, pattern);
  const int width = vb::Len(pattern), len = vb::Len(s);
  return len > width ? vb::Str(x) : vb::Space(width - len) + s;
}

// Values that round up through a carry, sit on a half, round to zero, are
// negative or too wide, and random values of every size typed with a few
// decimals and the halves between them.
std::vector<double> RoundingValues() {
  std::vector<double> values = {0.0, -0.0, 0.5, 9.5, 99.95, 999.995, 9999.9995, 99999.99995,
                                999999.999995, 9999999.9999995, 99999999.99999995, 999999999.5,
                                9999999999.5, -999999999.5, -99999999.95, 0.00000000005,
                                -0.0000000005, 0.00000000004999, 1e-300, -1e-300, 0.1 + 0.2,
                                123456.7890125, 1.0000000000005, 2.675, 1.005, -1.005, 0.045,
                                -0.5, 0.49999999999999994, 1e22, -1e21, 123456789012345678.0};
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-13, 10);
  std::uniform_int_distribution<int> places(0, 10);
  for (int i = 0; i < 60000; ++i) {
    const double m = mantissa(random) * std::pow(10.0, exponent(random));
    values.push_back(m);
    values.push_back(-m);
    const double step = std::pow(10.0, -places(random));
    const double typed = std::round(m / step) * step;
    values.push_back(typed);
    values.push_back(-(typed + step / 2));
    values.push_back(typed + step / 2);
  }
  return values;
}

// FormatRight takes a path of its own for the value patterns of the diagrams
// and lists ("#…#0", "#…#0.0…0"): it gives what the general formatter gives,
// the plain form of a value too wide included.
TEST(FormatRight, FixedDecimalPatternsMatchTheGeneralFormatter) {
  const std::vector<double> values = RoundingValues();
  for (const char* pattern : {"0", "####0", "###0.00", "0.000", "#######0.00", "##0.", "#0.0000000000",
                              "###############0.000000000000000"}) {
    SCOPED_TRACE(pattern);
    for (double x : values) ASSERT_EQ(FormatRight(x, pattern), GeneralFormatRight(x, pattern)) << std::hexfloat << x;
  }
}

// SignificantFormat has a path of its own for the fixed-point rows; it must
// give what the general pattern formatter gives for the row's pattern, on
// values that round up through a carry, sit on a half, round to zero, or are
// negative, across every row.
std::string SignificantByPattern(double x) {
  static const char* const rows[] = {"##########0.", "#########0.0", "########0.00", "#######0.000",
                                     "######0.0000", "#####0.00000", "####0.000000", "###0.0000000",
                                     "##0.00000000", "#0.000000000", "0.0000000000"};
  const double bounds[] = {1e9, 1e8, 1e7, 1e6, 1e5, 1e4, 1e3, 100, 10};
  const double a = std::fabs(x);
  const double scale = x < 0 ? 0.1 : 1.0;
  int row = 0;
  while (row < 9 && !(a > bounds[row] * scale)) ++row;
  if (row == 9) row = x < 0 ? (a >= 1 ? 8 : 9) : (a >= 1 ? 9 : 10);
  std::string s = GeneralFormatRight(x, rows[row]);
  // Row r keeps at least one decimal: r - 1 trailing zeros may go.
  for (int k = 0; k < row - 1 && s.back() == '0'; ++k) s.pop_back();
  return s;
}

TEST(SignificantFormat, FixedRowsMatchTheGeneralFormatter) {
  const std::vector<double> values = RoundingValues();
  for (double x : values) {
    const double limit = x < 0 ? 1e9 : 1e10;
    if (std::fabs(x) > limit) continue;  // the exponent rows
    ASSERT_EQ(SignificantFormat(x), SignificantByPattern(x)) << std::hexfloat << x;
  }
}

TEST(MagnitudeFormatRight, ChoosesByMagnitude) {
  EXPECT_EQ(MagnitudeFormatRight(999.994), " 999.99");
  EXPECT_EQ(MagnitudeFormatRight(1000), "   1000");
  EXPECT_EQ(MagnitudeFormatRight(-1000.4), "  -1000");
  EXPECT_EQ(MagnitudeFormatRight(-12.345), " -12.35");
  EXPECT_EQ(MagnitudeFormatRight(0), "   0.00");
  // Past the seven cells a force keeps its cell, in exponent form.
  EXPECT_EQ(MagnitudeFormatRight(12345678), "1.2E+07");
  EXPECT_EQ(MagnitudeFormatRight(-1234567), "-1.2E+6");
}

// A number, the pattern of its cell and the text of the cell.
struct FittedCase {
  double x;
  const char* pattern;
  const char* text;
};

// A value too wide for its pattern keeps the pattern's width: fewer
// decimals first, then exponent form, "*" only when nothing fits; a value
// that fits is formatted as FormatRight formats it.
TEST(FittedFormatRight, KeepsTheCellWidth) {
  const FittedCase cases[] = {
      {0.5, "#0.00", " 0.50"},        {99.994, "#0.00", "99.99"},      {99.996, "#0.00", "100.0"},
      {213.2531, "#0.00", "213.3"},   {999.96, "#0.00", " 1000"},      {12345.4, "#0.00", "12345"},
      {123456, "#0.00", "1E+05"},     {-3956123, "######0", "-4.0E+6"},     {-0.5, "#0.00", "-0.50"},        {-123.4, "#0.00", " -123"},
      {9.994, "0.00", "9.99"},        {12.34, "0.00", "12.3"},         {1234, "0.00", "1234"},
      {12345, "0.00", "1E+4"},        {9999999, "######0", "9999999"}, {-999999, "######0", "-999999"},
      {1e300, "0.00", "****"},        {std::nan(""), "#0.00", "*****"},
      // A number the pattern cannot hold is never taken at its own precision.
      {10.5, "0.000", "10.50"},       {123.5, "#0.00", "123.5"},
  };
  for (const FittedCase& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.x));
    EXPECT_EQ(FittedFormatRight(c.x, c.pattern), c.text);
  }
}

// A cell written straight after another value keeps a blank before its
// number whatever the number: a value that fits with the blank is written
// as FormatRight writes it; a wider one loses decimals or goes to exponent
// form inside the rest of the cell, never running into the value before it.
TEST(FittedFormatRight, ApartKeepsABlankBeforeTheNumber) {
  const FittedCase cases[] = {
      {1.234, "#0.000", " 1.234"},   {10.5, "#0.000", " 10.50"},      {-1.5, "#0.000", " -1.50"},
      {5, "##0", "  5"},             {99, "##0", " 99"},              {150, "##0", " **"},
      {3.14, "###0.00", "   3.14"}, {12345.6, "###0.00", "  12346"},  {1.5e9, "###0.00", " 1.5E+9"},
      {0.5, "#0.00", " 0.50"},       {123.4, "#0.00", "  123"},
  };
  for (const FittedCase& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.x));
    EXPECT_EQ(FittedFormatRightApart(c.x, c.pattern), c.text);
    EXPECT_EQ(FittedFormatRightApart(c.x, c.pattern).size(), std::string(c.pattern).size());
  }
}

}  // namespace
}  // namespace zelk::model

// Number parsing, rounding and number texts of the old semantics.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.h"
#include "platform/vb/Vb.h"

namespace zelk::vb {
namespace {

using platform::ErrOverflow;
using platform::ErrTypeMismatch;
using platform::PlatformError;

// Number parsing, rounding and formatting are held to tables of inputs and expected results and,
// where a table would be too small, to a reference: strtod and snprintf of the C library, or the
// longer route through CStr and Val. ErrorOf serves the failing cases: it runs the call and turns
// a thrown PlatformError into its number, so 0 means that nothing was thrown. An exception of
// another type passes through it and fails the test. The tests share no state, so their order does
// not matter.
int ErrorOf(auto&& call) {
  try {
    call();
  } catch (const PlatformError& e) {
    return e.Number();
  }
  return 0;
}

// Val reads the longest number at the start of a text and ignores the rest: "12abc" gives 12 and
// "abc" gives 0, without an error. Blanks, tabs and line ends are skipped even between digits, so
// "1 2" is 12. D marks an exponent as E does ("3D2" is 300), an exponent mark without digits is
// dropped ("1e+" is 1), and full-width digits do not count as digits.
TEST(VbVal, LeadingNumberTable) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12abc", 12},     {" 1 2", 12},      {"1 2", 12},        {"7abc", 7},
      {"abc", 0},        {"", 0},           {"   ", 0},         {"*.***", 0},
      {"0", 0},          {"12.5", 12.5},    {"-3.25", -3.25},   {"+4", 4},
      {".5", 0.5},       {"-.5", -0.5},     {"5.", 5},          {"2.05E6", 2.05e6},
      {"1e-3x", 0.001},  {"1E", 1},         {"1e+", 1},         {"\t9.8\n", 9.8},
      {"- 5", -5},       {"1.2.3", 1.2},    {"１２", 0},        {"12,5", 12},
      {"-", 0},          {".", 0},          {"-.", 0},          {"  -1.5  ", -1.5},
      {"3D2", 300},      {"1\r2", 1},      {"1e400", 1.7976931348623157e308},     {"1e-400", 0},
  };
  // EXPECT_DOUBLE_EQ accepts a few units in the last place; the next test is the one that compares
  // bits.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << "«" << c.text << "»";
}

// Every decimal text gives the double nearest to its value, to the last bit,
// whether it is short (the fields of a model) or long.
TEST(VbVal, DecimalsGiveTheNearestDouble) {
  // 9007199254740993 is 2^53 + 1, halfway between two doubles, and must go to the even one,
  // 9007199254740992. "-0" must keep its sign.
  std::vector<std::string> texts = {"0.1", "0.3", "1.15", "2.675", "-0", "-0.0", "123456789012345",
                                    "1234567890123456", "9007199254740993", "99999999999999.9",
                                    "0.000000000000000000001", "1.0000000000000000000001",
                                    "0.1234567890123456789", "-.000001", "000000000000000000012.5"};
  for (const char* digits : {"1", "7", "123", "999999999999999", "314159265358979", "100000000000001"}) {
    const std::string d = digits;
    // The point takes each place from before the first digit to after the last: "123" gives
    // ".123", "1.23", "12.3" and "123.". The second text adds a sign and three closing zeros,
    // which must not disturb the value.
    for (std::size_t point = 0; point <= d.size(); ++point) {
      texts.push_back(d.substr(0, point) + "." + d.substr(point));
      texts.push_back("-" + d.substr(0, point) + "." + d.substr(point) + "000");
    }
    // Zeros after the point lower the value without adding significant digits: "1" behind six
    // zeros is 1E-07.
    for (const char* zeros : {"", "000000", "0000000000000000000"}) texts.push_back(std::string("0.") + zeros + d);
  }
  for (const std::string& text : texts) {
    const double expected = std::strtod(text.c_str(), nullptr);
    const double value = Val(text);
    // Bits are compared because == would accept 0.0 where -0.0 is due.
    EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(expected))
        << "«" << text << "» " << value << " " << expected;
  }
}

// Unlike Val, these conversions refuse a text that is not one number from end to end. Blanks
// around it are allowed, but "12abc" and "1 2", both 12 to Val, are type mismatches here.
TEST(VbStrict, WholeTextMustBeOneNumber) {
  EXPECT_EQ(CIntText(" 2.5 "), 2);
  EXPECT_EQ(CIntText("3.5"), 4);
  EXPECT_EQ(CLngText("-70000"), -70000);
  EXPECT_DOUBLE_EQ(CDblText("1e3"), 1000);
  EXPECT_FLOAT_EQ(CSngText("0.8"), 0.8f);
  EXPECT_EQ(ErrorOf([] { CIntText("abc"); }), ErrTypeMismatch);
  EXPECT_EQ(ErrorOf([] { CIntText("12abc"); }), ErrTypeMismatch);
  EXPECT_EQ(ErrorOf([] { CDblText(""); }), ErrTypeMismatch);
  EXPECT_EQ(ErrorOf([] { CDblText("1 2"); }), ErrTypeMismatch);
  // A well-formed number that the target type cannot hold is an overflow, not a mismatch; 32767 is
  // the last 16-bit value.
  EXPECT_EQ(ErrorOf([] { CIntText("32768"); }), ErrOverflow);
  EXPECT_EQ(ErrorOf([] { CIntText("-32768.5"); }), 0);  // rounds to the even -32768
  // The largest Single is about 3.4E+38.
  EXPECT_EQ(ErrorOf([] { CSngText("1e39"); }), ErrOverflow);
  // The start value differs from both the parsed result and 0, so a call that stores nothing is
  // noticed.
  double v = -1;
  EXPECT_TRUE(TryCDbl(" -.25", v));
  EXPECT_DOUBLE_EQ(v, -0.25);
  EXPECT_FALSE(TryCDbl("1,5", v));
  EXPECT_FALSE(TryCDbl("", v));
  EXPECT_DOUBLE_EQ(v, -0.25);  // untouched on failure
}

// CInt and CLng share one rounding rule and differ only in range, so one table serves both.
// 0.49999999999999994 is the last double below 0.5: adding 0.5 and cutting the fraction would
// round the sum up to 1, where 0 is right.
TEST(VbWhole, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value;
    int expected;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-2.5, -2}, {-3.5, -4}, {4.5, 4}, {5.5, 6},
               {12.5, 12}, {13.5, 14}, {127.5, 128}, {2.6, 3}, {-2.6, -3}, {0.49999999999999994, 0},
               {32767.4, 32767}, {-32768.0, -32768}};
  for (const auto& c : cases) {
    EXPECT_EQ(CInt(c.value), c.expected) << c.value;
    EXPECT_EQ(CLng(c.value), c.expected) << c.value;
  }
  // The range is checked after rounding: 32767.5 goes to the even 32768, one too many, while
  // 32767.4 in the table above still fits.
  EXPECT_EQ(ErrorOf([] { CInt(32767.5); }), ErrOverflow);
  EXPECT_EQ(ErrorOf([] { CInt(-32768.6); }), ErrOverflow);
  EXPECT_EQ(CLng(2147483647.4), 2147483647);
  // The same edge for 32 bits: the half goes to the even 2147483648, which is out of range.
  EXPECT_EQ(ErrorOf([] { CLng(2147483647.5); }), ErrOverflow);
  EXPECT_EQ(ErrorOf([] { CLng(std::nan("")); }), ErrOverflow);
  // Int goes down to the next whole number and Fix cuts toward zero, so they differ only for
  // negative fractions: -1.5 gives -2 and -1.
  EXPECT_DOUBLE_EQ(Int(-1.5), -2);
  EXPECT_DOUBLE_EQ(Int(3.5025), 3);
  EXPECT_DOUBLE_EQ(Fix(-1.5), -1);
  EXPECT_DOUBLE_EQ(Fix(6.1667), 6);
}

TEST(VbStr, PlainAndDefaultTexts) {
  const struct {
    double value;
    const char* str;
    const char* cstr;
  } cases[] = {
      {12, " 12", "12"},
      {-3, "-3", "-3"},
      {0, " 0", "0"},
      {-0.0, " 0", "0"},
      {0.5, " .5", "0.5"},
      {-0.5, "-.5", "-0.5"},
      {0.025, " .025", "0.025"},
      {10.5, " 10.5", "10.5"},
      {0.1 + 0.2, " .3", "0.3"},
      {1.0 / 3.0, " .333333333333333", "0.333333333333333"},
      {2.0 / 3.0, " .666666666666667", "0.666666666666667"},
      {0.0001, " .0001", "0.0001"},
      {0.00001, " 1E-05", "1E-05"},
      {0.00003, " 3E-05", "3E-05"},
      {-1.25e-7, "-1.25E-07", "-1.25E-07"},
      {1.5e20, " 1.5E+20", "1.5E+20"},
      {999999999999999, " 999999999999999", "999999999999999"},
      {1e15, " 1E+15", "1E+15"},
      {123456789012345678.0, " 1.23456789012346E+17", "1.23456789012346E+17"},
      {1e100, " 1E+100", "1E+100"},
      {6000.5, " 6000.5", "6000.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Str(c.value), c.str) << c.value;
    EXPECT_EQ(CStr(c.value), c.cstr) << c.value;
  }
  EXPECT_EQ(Str(13), " 13");
  EXPECT_EQ(Str(-7L), "-7");
  EXPECT_EQ(CStr(100000LL), "100000");
  // The lowest 32-bit value is written as a difference because 2147483648 does not fit an int, and
  // negating it would pick the overload of a wider type.
  EXPECT_EQ(CStr(-2147483647 - 1), "-2147483648");
}

// CStrVal reads a value's 15-digit text back without making the text: it must
// agree with Val(CStr(x)) bit for bit, on typed-looking values, lengths with
// long expansions, exponent texts, values near the ends of the range, zeros
// and values that are not numbers.
TEST(VbStr, CStrValIsValOfCStr) {
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.1, 1e-5, 1.5e-5, 99999999999999.9,
                                999999999999999.0, 1e15, 1e16, 123456789012345678.0, 1e300,
                                -1e300, 1.7976931348623157e308, 2.2250738585072014e-308,
                                4.9e-324, -4.9e-324, 1e-310, 2.2250738585072e-308,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  // A fixed seed keeps the random bit patterns the same on every run, so a failure can be
  // repeated.
  std::mt19937_64 random(60);
  std::uniform_real_distribution<double> coordinate(-100000.0, 100000.0);
  for (int i = 0; i < 20000; ++i) {
    const double dx = coordinate(random), dy = coordinate(random), dz = coordinate(random);
    // A length from three coordinates is a typical computed value whose binary form needs more
    // than 15 digits, so its text really rounds.
    values.push_back(std::sqrt(dx * dx + dy * dy + dz * dz));
    // Raw bit patterns reach the whole exponent range, including subnormals and, now and then,
    // values that are not numbers.
    values.push_back(std::bit_cast<double>(random()));
  }
  for (double x : values) {
    const double expected = Val(CStr(x));
    // The bits decide, as a NaN never equals itself and the sign of zero would go unseen:
    // CStr(-0.0) is "0", so the result must carry the sign that Val gives for that text.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(CStrVal(x)), std::bit_cast<std::uint64_t>(expected))
        << std::hexfloat << x << " reads back as " << CStrVal(x) << ", not " << expected;
  }
}

// Seven digits are the limit for a Single: 1234567 stays plain, but the eight digits of 12345678
// are rounded and need an exponent, 1.234568E+07.
TEST(VbStr, SinglesShowSevenDigits) {
  EXPECT_EQ(Str(0.1f), " .1");
  EXPECT_EQ(CStr(10.5f), "10.5");
  EXPECT_EQ(CStr(9.0f), "9");
  EXPECT_EQ(Str(12.5f), " 12.5");
  EXPECT_EQ(CStr(1.0f / 3.0f), "0.3333333");
  EXPECT_EQ(CStr(12345678.0f), "1.234568E+07");
  EXPECT_EQ(CStr(1234567.0f), "1234567");
  EXPECT_EQ(Str(-0.00001f), "-1E-05");
  // The same value as a Double shows its widened digits.
  EXPECT_EQ(CStr(static_cast<double>(0.1f)), "0.100000001490116");
}

// The significant digits of a number text, without its sign, point,
// exponent and the zeros at either end.
std::string DigitsOf(std::string_view text) {
  std::string digits;
  // Without an exponent the search returns npos, and substr then takes the whole text.
  for (char c : text.substr(0, text.find_first_of("Ee"))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // Leading zeros go here and closing ones below, so "0.0250" leaves "25", and "1E+07" and
  // "1.000000e+07" both leave "1". A text of zeros only becomes empty.
  digits.erase(0, digits.find_first_not_of('0'));
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits;
}

// The sweep at the end walks bit patterns, which for positive Singles rise with the value. It
// starts at 1, the smallest subnormal, and stops before 0x7F800000, the pattern of infinity. That
// makes about 520,000 values, so the check must stay cheap.
TEST(VbStr, ASinglesSevenDigitsAreItsExactValueRoundedAcrossEveryDecade) {
  // The C library's "%.6e" rounds the exact binary value, halves to even: the
  // text of every Single must carry those digits, in their place.
  const auto check = [](float f) {
    char exact[48];
    // Widening a Single to double is exact, so the printed digits are those of the Single itself.
    std::snprintf(exact, sizeof exact, "%.6e", static_cast<double>(f));
    const std::string shown = CStr(f);
    // ASSERT leaves only this lambda, so the loops go on with the next value after a failure.
    ASSERT_EQ(DigitsOf(shown), DigitsOf(exact)) << std::hexfloat << f << " shown as " << shown << ", exactly " << exact;
    // The digits alone say nothing of their place; comparing the values catches a wrong exponent
    // or point.
    ASSERT_EQ(Val(shown), std::strtod(exact, nullptr)) << std::hexfloat << f << " shown as " << shown;
    // Str drops the zero before the point, so "0.1" must become "-.1". This holds for values above
    // zero, the only ones passed in.
    ASSERT_EQ(Str(-f), "-" + (shown[0] == '0' ? shown.substr(1) : shown)) << std::hexfloat << f;
  };
  // Halves at the seventh digit go to the even neighbour; the last Single of
  // each decade and the first of the next; the largest and the smallest.
  const float table[] = {1000000.5f, 1000001.5f, 8388607.5f, 12345675.0f, 12345665.0f, 9999999.0f, 10000000.0f,
                         99999.99f,  0.1f,       0.3f,       1.0f / 3.0f, 1e-5f,       1e-6f,       1e30f,
                         3.4028235e38f, 1.17549435e-38f, 1e-45f, 0.5f, 2.5e-7f, 123456.7f};
  for (float f : table) {
    SCOPED_TRACE(f);
    check(f);
  }
  // Every 4099th Single, from the smallest to the largest.
  for (uint32_t bits = 1; bits < 0x7F800000u; bits += 4099) check(std::bit_cast<float>(bits));
}

// PrintItem gives the text of Str with one blank after it, so 0.5 becomes " .5 ", with a blank on
// both sides.
TEST(VbPrintItem, SignPlaceAndTrailingBlank) {
  EXPECT_EQ(PrintItem(3), " 3 ");
  EXPECT_EQ(PrintItem(-3), "-3 ");
  EXPECT_EQ(PrintItem(0), " 0 ");
  EXPECT_EQ(PrintItem(105L), " 105 ");
  EXPECT_EQ(PrintItem(12.5), " 12.5 ");
  EXPECT_EQ(PrintItem(-12.5f), "-12.5 ");
  EXPECT_EQ(PrintItem(0.5), " .5 ");
  EXPECT_EQ(PrintItem(6000.5), " 6000.5 ");
}

// "0" forces a digit and "#" shows one only when needed, while the point stays even with no digits
// around it: 0 with "#####.##" is ".". A value that rounds to zero loses its minus. Halves differ
// from CInt: 2.5 gives 3 here and 2 there. In exponent forms rounding may carry into the exponent
// (9.9999999e10 becomes 1.000000E+11), the exponent digits are a minimum width, and "E-" writes a
// sign for negative exponents only.
TEST(VbFormat, PatternTable) {
  const struct {
    double value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      // Halves away from zero, decided on the decimal value.
      {0.125, "0.00", "0.13"},
      {-2.5, "0", "-3"},
      {2.5, "0", "3"},
      {0.5, "0", "1"},
      {2.675, "0.00", "2.68"},
      {1.005, "0.00", "1.01"},
      {-0.125, "0.00", "-0.13"},
      {999.994, "###0.00", "999.99"},
      {999.995, "###0.00", "1000.00"},
      // "####0" and the integer runs.
      {7, "####0", "7"},
      {-5, "####0", "-5"},
      {123456, "####0", "123456"},
      {2345.2, "###0", "2345"},
      {0, "####0", "0"},
      {1, "0", "1"},
      {12, "#0", "12"},
      // Fixed decimals.
      {12.5, "##0.00", "12.50"},
      {10.5, "##0.00", "10.50"},
      {0.5, "##0.00", "0.50"},
      {1, "###0.00", "1.00"},
      {0.8, "#0.000", "0.800"},
      {0.12345, "#0.00000", "0.12345"},
      {1.0 / 3.0, "0.000000000000", "0.333333333333"},
      {0.0123456, "###0.0000000", "0.0123456"},
      {-0.0004, "0.000", "0.000"},
      {-0.0005, "0.000", "-0.001"},
      // Optional integer digits and decimals.
      {1, "#.0", "1.0"},
      {0.5, "#.0", ".5"},
      {0, "#.0", ".0"},
      {0.04, "#.0", ".0"},
      {150, "#####.##", "150."},
      {12.345, "#####.##", "12.35"},
      {12.3, "#####.##", "12.3"},
      {0, "#####.##", "."},
      {0.5, "#####.##", ".5"},
      {1234.5, "############.##", "1234.5"},
      // A trailing point.
      {12, "##########0.", "12."},
      {1e10, "##########0.", "10000000000."},
      {-1e9, "##########0.", "-1000000000."},
      // "#" only: nothing for 0.
      {0, "#", ""},
      {0, "#####", ""},
      {-3, "####", "-3"},
      {123456, "####", "123456"},
      {0.4, "#", ""},
      {-0.4, "##", ""},
      // Exponent forms.
      {1.0000000001e10, "0.000000E+00", "1.000000E+10"},
      {1.23456789012e11, "0.000000E+00", "1.234568E+11"},
      {-1.000000001e9, "0.00000E+00", "-1.00000E+09"},
      {-2e9, "0.00000E+00", "-2.00000E+09"},
      {0.000123, "0.00E+00", "1.23E-04"},
      {9.9999999e10, "0.000000E+00", "1.000000E+11"},
      {0, "0.000000E+00", "0.000000E+00"},
      {1.5e-120, "0.0E+00", "1.5E-120"},
      {123, "0.0E-00", "1.2E02"},
      // Literals are copied in place.
      {12.5, " ##0.0 m", " 12.5 m"},
      {5, "(#0)", "(5)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

TEST(VbFormat, IntegersSinglesAndTexts) {
  // This value needs more than 32 bits and must not pass through a narrower type.
  EXPECT_EQ(Format(123456789012LL, "####0"), "123456789012");
  EXPECT_EQ(Format(-12345, "#####0"), "-12345");
  EXPECT_EQ(Format(0, "#"), "");
  EXPECT_EQ(Format(7L, "0.00"), "7.00");
  EXPECT_EQ(Format(12.5, ""), "12.5");
  EXPECT_EQ(Format(0.5f, ""), "0.5");
  EXPECT_EQ(Format("12.5", "0.00"), "12.50");
  // A Single formats its own 7 digits, not the widened binary value.
  EXPECT_EQ(Format(0.1f, "0.0000000000"), "0.1000000000");
  // The widened value is 0.100000001490116, which rounds at ten decimals to 0.1000000015.
  EXPECT_EQ(Format(static_cast<double>(0.1f), "0.0000000000"), "0.1000000015");
  EXPECT_EQ(Format(9.0f, "##0.00"), "9.00");
  EXPECT_EQ(Format(std::string_view(" 12.5"), "##0.00"), "12.50");
  // A text is formatted by its leading number, here 2.6, and the letters after it are dropped.
  EXPECT_EQ(Format(std::string_view("2.6abc"), "0"), "3");
  // With no number at its start, the text comes back unchanged, whatever the pattern.
  EXPECT_EQ(Format(std::string_view("abc"), "0.00"), "abc");
  EXPECT_EQ(Format(std::string_view(""), "0.00"), "");
  EXPECT_EQ(ErrorOf([] { Format(std::nan(""), "0"); }), ErrOverflow);
  // A leading number is enough, and it needs at least one digit: a sign and a point alone do not
  // count.
  EXPECT_TRUE(HoldsNumber(" -.5x"));
  EXPECT_FALSE(HoldsNumber("-."));
}

}  // namespace
}  // namespace zelk::vb

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <random>

#include "platform/Error.h"
#include "platform/text/Cp932.h"

namespace zelk::text {
namespace {

std::string Hex(std::string_view bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", c);
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

TEST(Cp932, RoundTripOfTheCharactersThatDifferFromJisTables) {
  const std::string text = "～－∥①㈱ｱ･ﾋﾟｯﾁ";
  const std::string bytes = Utf8ToCp932(text);
  EXPECT_EQ(Hex(bytes), "81 60 81 7C 81 61 87 40 87 8A B1 A5 CB DF AF C1");
  EXPECT_EQ(Cp932ToUtf8(bytes), text);
}

TEST(Cp932, SingleCharacterMappings) {
  struct Case {
    const char* utf8;
    const char* hex;
  };
  const Case cases[] = {
      {"～", "81 60"}, {"－", "81 7C"}, {"＼", "81 5F"}, {"’", "81 66"},  {"･", "A5"},
      {"・", "81 45"}, {"ｱ", "B1"},    {"ﾟ", "DF"},    {"｡", "A1"},     {"\\", "5C"},
      {"~", "7E"},     {"Σ", "83 B0"}, {"√", "81 E3"}, {"α", "83 BF"}, {"　", "81 40"},
  };
  for (const Case& c : cases) {
    const std::string bytes = Utf8ToCp932(c.utf8);
    EXPECT_EQ(Hex(bytes), c.hex) << c.utf8;
    EXPECT_EQ(Cp932ToUtf8(bytes), c.utf8) << c.hex;
  }
}

TEST(Cp932, LinesWithHalfWidthKatakanaRoundTripExactly) {
  const std::string lines[] = {
      "上書き保存せずにプログラムを終了してデータの確認をして下さい｡ ",
      "ｷｬﾝｾﾙ ﾃﾞｰﾀ 震度ｸﾞﾙｰﾌﾟ 壁ｴﾚﾒﾝﾄ ﾀｲﾌﾟ",
      "   Ai=1+(1/√(αi)-αi)･(2T/(1+3T))  ｔ・ｍ系  kN･m/r",
      "ＺＥＬＫ／３Ｄ－Ｌ  ２～１０００  ｘ’方向  ␣",
  };
  for (const std::string& line : lines) {
    bool lossy = true;
    const std::string bytes = Utf8ToCp932(line, &lossy);
    const bool expectLossy = line.find("␣") != std::string::npos;  // no CP932 form
    EXPECT_EQ(lossy, expectLossy) << line;
    if (expectLossy) continue;
    EXPECT_EQ(Cp932ToUtf8(bytes), line);
    EXPECT_EQ(AnsiByteLength(line), static_cast<int>(bytes.size())) << line;
  }
}

TEST(Cp932, InvalidByteIsReportedWithLineAndColumn) {
  struct Case {
    std::string bytes;
    int line;
    int column;
    std::string before;
  };
  const Case cases[] = {
      {"abc\r\nde\x80" "f\r\n", 2, 3, "abc\r\nde"},
      {"\x81\x7F", 1, 1, ""},              // lead byte with a bad second byte
      {"ok\nok\nxy\x81", 3, 3, "ok\nok\nxy"},  // lead byte cut off by the end
      {"\xA0", 1, 1, ""},
      {"\x82\xA0\xFD", 1, 3, "あ"},
  };
  for (const Case& c : cases) {
    std::string out;
    DecodeFault fault;
    EXPECT_FALSE(Cp932ToUtf8(c.bytes, out, &fault)) << Hex(c.bytes);
    EXPECT_EQ(fault.line, c.line) << Hex(c.bytes);
    EXPECT_EQ(fault.column, c.column) << Hex(c.bytes);
    EXPECT_EQ(out, c.before) << Hex(c.bytes);
  }
  try {
    Cp932ToUtf8(std::string("abc\r\nde\x80" "f"));
    FAIL() << "no error";
  } catch (const platform::PlatformError& e) {
    EXPECT_EQ(e.Number(), platform::ErrInvalidCharacter);
    EXPECT_NE(std::string(e.what()).find("line 2, column 3"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("0x80"), std::string::npos) << e.what();
  }
}

// The whole input through one converter, as a reference: what it converted
// before the first failure, and where that failure stands (npos for none).
std::pair<std::string, std::size_t> ConvertWhole(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string out(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return {out, rc == static_cast<std::size_t>(-1) ? static_cast<std::size_t>(src - in.data()) : std::string::npos};
}

// Text mostly ASCII with other characters here and there, as the print files
// are: the conversion copies ASCII itself and must give exactly what the
// converter gives for the whole text, faults included. Second bytes in the
// ASCII range (0x5C, 0x40, 0x7E) and bytes that are not CP932 stand next to
// ASCII on either side.
TEST(Cp932, MixedTextConvertsAsTheWholeConverterDoes) {
  const std::vector<std::string> pieces = {
      "a", "Z", "0", " ", ",", "\r\n", "\\", "~",     "\x83\x5C",  // "ソ", second byte 0x5C
      "\x95\x5C", "\x81\x40", "\x81\x7E", "\x82\xA0", "\x90\xDF", "\xB1", "\xDF", "\x87\x40"};
  const std::vector<std::string> bad = {"\x80", "\xA0", "\xFD", "\x81\x20", "\x81\x7F", "\x81"};
  std::mt19937 random(60);
  for (int round = 0; round < 400; ++round) {
    std::string bytes;
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) {
      // Long ASCII runs, like the numbers of a print file, now and then.
      if (random() % 8 == 0) bytes += "  12345.678  -9.25 ";
      bytes += pieces[random() % pieces.size()];
    }
    if (round % 3 == 0) {
      bytes.insert(random() % (bytes.size() + 1), bad[random() % bad.size()]);
    }
    SCOPED_TRACE(Hex(bytes));
    const auto [expected, failsAt] = ConvertWhole("UTF-8", "CP932", bytes);
    std::string out;
    DecodeFault fault;
    const bool ok = Cp932ToUtf8(bytes, out, &fault);
    EXPECT_EQ(ok, failsAt == std::string::npos);
    EXPECT_EQ(out, expected);
    if (!ok) {
      EXPECT_EQ(fault.offset, failsAt);
    }
    if (ok) {
      const auto [encoded, encodeFails] = ConvertWhole("CP932", "UTF-8", out);
      EXPECT_EQ(encodeFails, std::string::npos);
      bool lossy = true;
      EXPECT_EQ(Utf8ToCp932(out, &lossy), encoded);
      EXPECT_FALSE(lossy);
    }
  }
}

TEST(Cp932, CharactersWithoutAFormBecomeOneQuestionMarkEach) {
  bool lossy = false;
  EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80" "b한c", &lossy), "a?b?c");
  EXPECT_TRUE(lossy);
  EXPECT_EQ(Utf8ToCp932("x\xFFy"), "x?y");  // broken UTF-8
  // A cut-off sequence: each of its bytes is one unknown character, also
  // when ASCII follows it.
  EXPECT_EQ(Utf8ToCp932("節\xE7\xAF"), "\x90\xDF??");
  EXPECT_EQ(Utf8ToCp932("節\xE7\xAFx節"), "\x90\xDF??x\x90\xDF");
  EXPECT_EQ(Utf8ToCp932("1,한,\xF0\x9F\x98\x80節\r\n"), "1,?,?\x90\xDF\r\n");
}

TEST(Cp932, ByteLengths) {
  struct Case {
    const char* text;
    int bytes;
  };
  const Case cases[] = {{"abc", 3}, {"t･m", 3}, {"節点1", 5}, {"", 0}, {"ｷｬﾝｾﾙ", 5},
                        {"Σ", 2},   {"¥", 1},   {"\xF0\x9F\x98\x80", 2}};
  for (const Case& c : cases) EXPECT_EQ(AnsiByteLength(c.text), c.bytes) << c.text;
}

// The width rule needs no converter; check it against the converter for
// every character of the basic plane that has a CP932 form.
TEST(Cp932, WidthAgreesWithTheEncoderOverTheBasicPlane) {
  int checked = 0;
  for (char32_t cp = 1; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string one;
    AppendUtf8(one, cp);
    bool lossy = false;
    const std::string bytes = Utf8ToCp932(one, &lossy);
    if (lossy) continue;
    ++checked;
    ASSERT_EQ(Cp932Width(cp), static_cast<int>(bytes.size())) << std::hex << static_cast<unsigned>(cp);
  }
  EXPECT_GT(checked, 7000);
}

TEST(Cp932, Utf8Helpers) {
  const std::string text = "a節ｱ\xF0\x9F\x98\x80";
  EXPECT_EQ(CharCount(text), 4);
  const std::u32string u = Utf8ToU32(text);
  ASSERT_EQ(u.size(), 4u);
  EXPECT_EQ(u[1], U'節');
  EXPECT_EQ(u[3], U'\U0001F600');
  EXPECT_EQ(U32ToUtf8(u), text);
  // Each byte of a broken sequence is one replacement character.
  EXPECT_EQ(Utf8ToU32("\xE7\xAF" "a"), std::u32string(U"\uFFFD\uFFFDa"));
  EXPECT_EQ(CharCount("\xC0\xAF"), 2);  // overlong form
}

TEST(Cp932, SplitLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"a\r\n", {"a"}},
      {"", {}},
      {"a\rb\r\n", {"a\rb"}},
      {"\r\n\r\n", {"", ""}},
      {"x\n\ny", {"x", "", "y"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines);
}

}  // namespace
}  // namespace zelk::text

// Character-based text operations, blanks, case and narrowing.
#include <gtest/gtest.h>

#include <string>

#include "platform/vb/Vb.h"

namespace zelk::vb {
namespace {

// Text functions are checked on UTF-8 strings that mix ASCII, Japanese and half-width forms, so
// that a slip from counting characters to counting bytes shows as a wrong position or a cut
// character. Trimming and case changes touch ASCII only, and Narrow and Widen convert between full
// and half width. Expected values are literals, apart from a closing round trip through Widen and
// Narrow.
TEST(VbText, TrimRemovesAsciiBlanksOnly) {
  EXPECT_EQ(Trim("  C1 "), "C1");
  EXPECT_EQ(LTrim("  C1 "), "C1 ");
  EXPECT_EQ(RTrim("  C1 "), "  C1");
  EXPECT_EQ(Trim("\tC1\t"), "\tC1\t");
  EXPECT_EQ(Trim("　C1　"), "　C1　");  // the full-width blank stays
  EXPECT_EQ(Trim("    "), "");
}

TEST(VbText, CaseChangesAsciiLettersOnly) {
  EXPECT_EQ(UCase("start ｓｔ Node"), "START ｓｔ NODE");
  EXPECT_EQ(LCase("PLAN.NOD Ａ"), "plan.nod Ａ");
}

// Positions start at 1, and 0 means not found. Lengths beyond the end are cut to what is there,
// and a start beyond the end gives an empty text instead of an error.
TEST(VbText, PositionsCountCharactersNotBytes) {
  const std::string s = "節点番号ab･c";
  EXPECT_EQ(Len(s), 8);
  EXPECT_EQ(Len(""), 0);
  EXPECT_EQ(Left(s, 2), "節点");
  EXPECT_EQ(Left(s, 0), "");
  EXPECT_EQ(Left(s, 99), s);
  EXPECT_EQ(Right(s, 3), "b･c");
  EXPECT_EQ(Right(s, 99), s);
  EXPECT_EQ(Mid(s, 3), "番号ab･c");
  EXPECT_EQ(Mid(s, 3, 2), "番号");
  EXPECT_EQ(Mid(s, 6, 99), "b･c");
  EXPECT_EQ(Mid(s, 9), "");
  EXPECT_EQ(Mid(s, 20, 2), "");
  EXPECT_EQ(Mid("abc", 2, 0), "");
  EXPECT_EQ(InStr(s, "番号"), 3);
  EXPECT_EQ(InStr(s, "･"), 7);
  // The character stands at 3, before the start of the search.
  EXPECT_EQ(InStr(4, s, "番"), 0);
  EXPECT_EQ(InStr(s, "x"), 0);
  EXPECT_EQ(InStr(2, s, ""), 2);
  EXPECT_EQ(InStr(10, s, ""), 0);
  EXPECT_EQ(InStrRev("C:\\data\\frame.rev.dat", "."), 18);
  // The search runs from the end, but the result counts from the left.
  EXPECT_EQ(InStrRev("データ.ファイル.dat", "."), 9);
  EXPECT_EQ(InStrRev("abc", "."), 0);
  // Inserted text is not searched again, or the new commas would be replaced without end.
  EXPECT_EQ(Replace("a,b,,c", ",", ", "), "a, b, , c");
  EXPECT_EQ(Replace("ｔ・ｍ系", "・", "･"), "ｔ･ｍ系");
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(Space(-2), "");
}

TEST(VbText, VersionColumnsOfAFirstLine) {
  // 5 + 31 + 13 + 11 + 12 characters make 72, so the last four begin at 69.
  const std::string line = "START" + Space(31) + "Revision 8.00" + Space(11) + "Windows 7.50";
  ASSERT_EQ(Len(line), 72);
  EXPECT_EQ(Mid(line, 69, 4), "7.50");
  EXPECT_EQ(Mid(line, 68, 5), " 7.50");
}

TEST(VbText, FixedWidthCutsOrPadsInCharacters) {
  EXPECT_EQ(FixedWidth("t", 12), "t           ");
  EXPECT_EQ(FixedWidth("t･m", 5), "t･m  ");
  EXPECT_EQ(FixedWidth("荷重定義の名前", 4), "荷重定義");
  EXPECT_EQ(FixedWidth("abc", 0), "");
}

TEST(VbText, DamagedUtf8IsKeptByteForByte) {
  // The literal is split because "\x81b" would read the b as one more hex digit. Each byte of the
  // broken sequence counts as one character.
  const std::string bad = std::string("a\xE3\x81") + "b\xFF";
  EXPECT_EQ(Len(bad), 5);
  EXPECT_EQ(Mid(bad, 2, 2), "\xE3\x81");
  EXPECT_EQ(Narrow(bad), bad);
}

// Voiced kana become a base and a mark, and characters without a half-width form, such as ヵ and α,
// stay as they are.
TEST(VbNarrow, FullWidthToHalfWidth) {
  const struct {
    const char* wide;
    const char* narrow;
  } cases[] = {
      {"１２", "12"},
      {"２．０５Ｅ６", "2.05E6"},
      {"Ｇ１", "G1"},
      {"１２，５", "12,5"},
      {"ａｚＡＺ", "azAZ"},
      {"＋－＊／（）＝：；＜＞＿｜～！＂＃＄％＆＇［］＼｛｝＾＠｀？", "+-*/()=:;<>_|~!\"#$%&'[]\\{}^@`?"},
      {"　Ａ　", " A "},
      {"’”", "'\""},
      {"アイウエオ", "ｱｲｳｴｵ"},
      {"ァィゥェォャュョッ", "ｧｨｩｪｫｬｭｮｯ"},
      {"ヲンー・", "ｦﾝｰ･"},
      {"「データ」、。", "｢ﾃﾞｰﾀ｣､｡"},
      {"ガギグゲゴザジズゼゾダヂヅデド", "ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ"},
      {"バビブベボパピプペポ", "ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"},
      {"ヴ", "ｳﾞ"},
      {"ピッチ", "ﾋﾟｯﾁ"},
      {"節点ｔ・ｍ系αΣ", "節点t･m系αΣ"},
      {"ヵヶヮ", "ヵヶヮ"},
      {"ab 12", "ab 12"},
  };
  for (const auto& c : cases) EXPECT_EQ(Narrow(c.wide), c.narrow) << c.wide;
  // The character count grows where a voiced character splits; bytes stay.
  EXPECT_EQ(Len(Narrow("ガ")), 2);
}

// Widen joins a base and its mark where a single character exists: ｶﾞ becomes ガ. The round trip
// holds for texts that are half-width to begin with.
TEST(VbNarrow, WidenIsTheReverse) {
  EXPECT_EQ(Widen("12,5 A"), "１２，５　Ａ");
  EXPECT_EQ(Widen("ｶﾞｯﾂ ﾎﾟｲﾝﾄ"), "ガッツ　ポイント");
  EXPECT_EQ(Widen("ｳﾞ"), "ヴ");
  EXPECT_EQ(Widen("ﾞ"), "゛");
  EXPECT_EQ(Widen("ｱﾟ"), "ア゜");  // no semi-voiced ア: base and mark stay apart
  EXPECT_EQ(Widen("節点"), "節点");
  for (const char* s : {"ﾃﾞｰﾀ｢ｱ｣", "G1-2.05E6", "ﾊﾟﾋﾟｳﾞ"}) EXPECT_EQ(Narrow(Widen(s)), s);
}

}  // namespace
}  // namespace zelk::vb

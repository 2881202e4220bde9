// The verdict on a typed number and the words of its refusal, as each way a
// number enters asks it: a dialog box or grid cell quotes the text as typed,
// speaks of the field unless its caller names the value, and refuses a text
// too long for its field; a reader quotes the text narrowed to the half-width
// digits the file keeps and names the value by the caller's name or the
// rule's own, with the range it takes.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/NumberRule.h"

namespace zelk::model {
namespace {

constexpr double Unbounded = std::numeric_limits<double>::infinity();

TEST(NumberEntry, EachEntryQuotesItsFormAndNamesItsValue) {
  enum class Entry { Box, Reader };
  const NumberRule young = RealNumber.WithRange(0, Unbounded).Named("ヤング係数");
  const NumberRule caseNo = IntegerCode(1, 150);
  struct Case {
    const char* what;
    Entry entry;
    const char* typed;
    NumberRule rule;
    int width;           // the box's field (the reader has none)
    const char* name;    // the caller's name
    const char* refusal;
    NumberFault kind;    // the box's only
  } cases[] = {
      {"box, full-width letters quoted as typed", Entry::Box, "１ｘ", RealNumber, 0, "",
       "「１ｘ」は数値ではありません。", NumberFault::NotNumber},
      {"reader, the same quoted narrowed", Entry::Reader, "１ｘ", RealNumber, 0, "", "「1x」は数値ではありません。",
       NumberFault::NotNumber},
      {"box, a blank between the digits", Entry::Box, " 1 2 ", RealNumber, 0, "",
       "「1 2」は数字の間に空白があるため数値として読めません。", NumberFault::BlankInside},
      {"box, a whole number past its 16 bits", Entry::Box, "40000", Whole16Number, 0, "",
       "「40000」は大きすぎます。この欄の整数は-32768から32767までです。", NumberFault::TooLarge},
      {"box, too long for its field, quoted as typed", Entry::Box, "１２３４５６７８９０１２３", RealNumber, 12, "",
       "「１２３４５６７８９０１２３」は長すぎて12文字の欄に入りません。", NumberFault::OutOfBounds},
      {"box, fits its field in either form", Entry::Box, "　１２．５　", RealNumber, 12, "", "", NumberFault::None},
      {"box, a named rule still speaks of the field", Entry::Box, "－５", young, 0, "",
       "「－５」はこの欄では使えません。この欄の数値は0以上です。", NumberFault::OutOfBounds},
      {"box, named by its caller, quoted as typed", Entry::Box, "－５", young, 0, "ヤング係数",
       "ヤング係数の「－５」は範囲外です。ヤング係数には０以上の数値を入力して下さい。", NumberFault::OutOfBounds},
      {"reader, the rule's name, quoted narrowed", Entry::Reader, "－５", young, 0, "",
       "ヤング係数の「-5」は範囲外です。ヤング係数には０以上の数値を入力して下さい。", NumberFault::OutOfBounds},
      {"reader, the caller's name", Entry::Reader, "0", caseNo, 0, "長期荷重用解析ケース番号",
       "長期荷重用解析ケース番号の「0」は範囲外です。長期荷重用解析ケース番号には１～１５０の整数を入力して下さい。",
       NumberFault::OutOfBounds},
      {"reader, named and empty", Entry::Reader, "", caseNo, 0, "長期荷重用解析ケース番号",
       "長期荷重用解析ケース番号には１～１５０の整数を入力して下さい。", NumberFault::Empty},
      {"reader, unnamed and empty", Entry::Reader, " ", caseNo, 0, "",
       "この欄は空にできません。値を入力して下さい。", NumberFault::Empty},
      {"reader, a number it takes", Entry::Reader, "１５０", caseNo, 0, "長期荷重用解析ケース番号", "",
       NumberFault::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.entry == Entry::Reader) {
      EXPECT_EQ(NumberRefusal(c.typed, c.rule, c.name), c.refusal);
      continue;
    }
    const NumberEntry e = NumberEntryJudge(c.typed, c.rule, c.width, QuotedForm::Typed, c.name);
    EXPECT_EQ(e.fault, c.refusal);
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_EQ(e.Taken(), c.kind == NumberFault::None);
  }
}

// What a taken entry keeps: its text in half-width digits without the blanks
// at its ends, and the value it stands for.
TEST(NumberEntry, ATakenEntryKeepsItsNarrowedTextAndValue) {
  const NumberEntry e = NumberEntryJudge("　１２．５　", RealNumber, 12);
  EXPECT_TRUE(e.Taken());
  EXPECT_EQ(e.text, "12.5");
  EXPECT_DOUBLE_EQ(e.value, 12.5);
  const NumberEntry whole = NumberEntryJudge("２．５", Whole16Number);
  EXPECT_EQ(whole.text, "2.5");
  EXPECT_DOUBLE_EQ(whole.value, 2);  // a half rounds to the even neighbour
}

}  // namespace
}  // namespace zelk::model

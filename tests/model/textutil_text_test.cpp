// Byte-measured texts, input normalising, base names and the list sorts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/TextUtil.h"

namespace zelk::model {
namespace {

// Half-width characters count one byte and full-width ones two. The half-width dot keeps "t･m" at
// 3 bytes, while the four full-width characters of "ｔ・ｍ系" give 8. In "ﾃﾞｰﾀ" the voiced mark counts
// as a byte of its own.
TEST(TextBytes, AnsiByteLength) {
  EXPECT_EQ(AnsiByteLength("abc"), 3);
  EXPECT_EQ(AnsiByteLength("t･m"), 3);
  EXPECT_EQ(AnsiByteLength("kN･m/r"), 6);
  EXPECT_EQ(AnsiByteLength("節点1"), 5);
  EXPECT_EQ(AnsiByteLength("ｔ・ｍ系"), 8);
  EXPECT_EQ(AnsiByteLength("ﾃﾞｰﾀ"), 4);
  EXPECT_EQ(AnsiByteLength(""), 0);
}

TEST(TextBytes, TruncateNeverSplitsACharacter) {
  EXPECT_EQ(TextByteTruncate("abcd節点", 5), "abcd");
  // 節 takes bytes 5 and 6, so a limit of 5 falls inside it and the cut steps back to 4 bytes. A
  // limit of 6 just admits it.
  EXPECT_EQ(TextByteTruncate("abcd節点", 6), "abcd節");
  EXPECT_EQ(TextByteTruncate("abcd節点", 8), "abcd節点");
  EXPECT_EQ(TextByteTruncate("abcd節点", 80), "abcd節点");
  EXPECT_EQ(TextByteTruncate("a節", 2), "a");
  EXPECT_EQ(TextByteTruncate("ｱｲｳ節", 4), "ｱｲｳ");
  EXPECT_EQ(TextByteTruncate("abc", 0), "");
  // Twenty-one two-byte characters make 42 bytes, so the limit of 40 drops exactly one whole
  // character.
  std::string title;
  for (int i = 0; i < 21; ++i) title += "題";
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "題";
  EXPECT_EQ(TextByteTruncate(title, 40), twenty);
}

TEST(TextBytes, FixedWidthTextMake) {
  std::string symbol = " G1 ";
  EXPECT_EQ(FixedWidthTextMake(symbol, 6), "G1    ");
  // The argument itself is trimmed in place; only the returned text carries the padding.
  EXPECT_EQ(symbol, "G1");
  std::string exact = "C12345";
  EXPECT_EQ(FixedWidthTextMake(exact, 6), "C12345");
  std::string wide = "柱梁abc";
  // The width counts characters here, unlike TextByteTruncate: "柱梁ab" is four characters but six
  // ANSI bytes.
  EXPECT_EQ(FixedWidthTextMake(wide, 4), "柱梁ab");  // cut in characters
  std::string kana = "ｶﾞ1";
  EXPECT_EQ(FixedWidthTextMake(kana, 7), "ｶﾞ1    ");
}

// The position is one-based in the stored text, not the typed one: " ，1" loses its blank first, so
// the comma is found at 1. Zero means not found or nothing forbidden, and letter case matters.
TEST(InputTextNormalize, NarrowsTrimsAndFindsTheForbiddenText) {
  const struct {
    const char* typed;
    const char* forbidden;
    const char* stored;
    int position;
  } cases[] = {
      {"１２，５", ",", "12,5", 3},
      {"12,5", ",", "12,5", 3},
      {"　１２．５　", ",", "12.5", 0},
      {" ，1", ",", ",1", 1},
      {"１２，５", "", "12,5", 0},
      {"", ",", "", 0},
      {"ＡＢｃ", "c", "ABc", 3},
      {"ＡＢｃ", "C", "ABc", 0},
  };
  for (const auto& c : cases) {
    std::string text = c.typed;
    // Starting at -1 shows that a result of 0 was really written by the call.
    int position = -1;
    InputTextNormalize(text, c.forbidden, position);
    EXPECT_EQ(text, c.stored) << c.typed;
    EXPECT_EQ(position, c.position) << c.typed;
  }
}

TEST(TextBoxSelectAll, SelectsTheTrimmedLengthOrEmpties) {
  std::string text = "  12 ";
  int start = -1, length = -1;
  TextBoxSelectAll(text, start, length);
  EXPECT_EQ(text, "  12 ");
  EXPECT_EQ(start, 0);
  EXPECT_EQ(length, 2);

  // The length is in characters, so four full-width characters give 4, not 8.
  text = "節点番号";
  TextBoxSelectAll(text, start, length);
  EXPECT_EQ(length, 4);

  // A text of blanks only is emptied, whereas the padded "  12 " above kept its blanks.
  text = "    ";
  TextBoxSelectAll(text, start, length);
  EXPECT_EQ(text, "");
  EXPECT_EQ(length, 0);
}

TEST(ValuesSwap, NumbersAndTexts) {
  int a = 1, b = 2;
  ValuesSwap(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  std::string s = "G1", t = "C1";
  ValuesSwap(s, t);
  EXPECT_EQ(s, "C1");
  EXPECT_EQ(t, "G1");
}

// A dot counts only after the last separator, so the one in "ver1.2" is left alone. Both slash
// kinds separate, and a path ending in one has an empty base name.
TEST(FileBaseName, FolderAndLastDotRemoved) {
  const struct {
    const char* path;
    const char* base;
  } cases[] = {
      {"C:\\data\\frame.dat", "frame"}, {"frame.rev.dat", "frame.rev"}, {"C:\\ver1.2\\frame", "frame"},
      {"", ""},                         {"/home/u/data/frame.dat", "frame"},
      {"/home/u/ver1.2/frame", "frame"}, {"データ/骨組.dat", "骨組"},   {"C:\\data\\", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileBaseName(c.path), c.base) << c.path;
}

// The lists are one-based: a count of 5 sorts entries 1 to 5, and entry 0 keeps its place whatever
// it holds.
TEST(ListSorts, DescendingAscendingAndPairs) {
  std::vector<int32_t> list = {5, 3, 9, 1, 9, 4, 77};
  ListSortDescending(5, list);
  EXPECT_EQ(list, (std::vector<int32_t>{5, 9, 9, 4, 3, 1, 77}));  // entry 6 untouched

  list = {6, 3, 9, 1, 9, 4, 2};
  ListSortAscending(6, list);
  EXPECT_EQ(list, (std::vector<int32_t>{6, 1, 2, 3, 4, 9, 9}));

  std::vector<int32_t> keys = {4, 30, 10, 20, 5};
  std::vector<int32_t> rows = {0, 1, 2, 3, 4};
  ListPairSortAscending(4, keys, rows);
  EXPECT_EQ(keys, (std::vector<int32_t>{4, 5, 10, 20, 30}));
  // Each row number travels with its key: key 5 stood at entry 4, so 4 now comes first.
  EXPECT_EQ(rows, (std::vector<int32_t>{0, 4, 2, 3, 1}));
}

TEST(ListSorts, SmallCountsAndOversizedCounts) {
  std::vector<int32_t> list = {0, 3, 1};
  ListSortDescending(0, list);
  ListSortAscending(1, list);
  EXPECT_EQ(list, (std::vector<int32_t>{0, 3, 1}));
  ListSortDescending(1, list);
  EXPECT_EQ(list, (std::vector<int32_t>{0, 3, 1}));
  // A count beyond the list's end sorts what is there and never writes past it.
  ListSortAscending(50, list);
  EXPECT_EQ(list, (std::vector<int32_t>{0, 1, 3}));
  ListSortDescending(50, list);
  EXPECT_EQ(list, (std::vector<int32_t>{0, 3, 1}));
  // This list lacks even entry 0, so a count of 3 must not make the sort read anything.
  std::vector<int32_t> empty;
  ListSortDescending(3, empty);
  EXPECT_TRUE(empty.empty());
}

// The two keys add up to 3500000000, beyond int32_t, so a sort that summed keys would overflow on
// them.
TEST(ListSorts, PairSortHandlesLargeKeysWithoutTouchingEntryZero) {
  std::vector<int32_t> keys = {2, 2000000000, 1500000000};
  std::vector<int32_t> rows = {-1, 1, 2};
  ListPairSortAscending(2, keys, rows);
  EXPECT_EQ(keys, (std::vector<int32_t>{2, 1500000000, 2000000000}));
  EXPECT_EQ(rows, (std::vector<int32_t>{-1, 2, 1}));
}

// The descending sort keeps equal entries in their order: the deletions that
// use it rely on the order of equal selections.
struct Tagged {
  int32_t key;
  char tag;
  // Both comparisons ignore the tag, so entries with equal keys tie and the tags reveal whether
  // their order was kept.
  bool operator>(const Tagged& o) const { return key > o.key; }
  bool operator<(const Tagged& o) const { return key < o.key; }
};

TEST(ListSorts, DescendingIsStable) {
  std::vector<Tagged> list = {{0, '-'}, {2, 'a'}, {5, 'b'}, {2, 'c'}, {7, 'd'}, {5, 'e'}, {2, 'f'}};
  ListSortDescending(6, list);
  std::string order;
  // Entry 0 lies outside the sort and is skipped. Key 7 gives d, the 5s give b then e, the 2s give
  // a, c, f.
  for (std::size_t i = 1; i < list.size(); ++i) order += list[i].tag;
  EXPECT_EQ(order, "dbeacf");
}

}  // namespace
}  // namespace zelk::model

// The design-section grid's columns: one field list with the data file, cell
// texts shown and read back.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "design/DesignSectionGrid.h"
#include "model/DesignSectionFields.h"
#include "model/TextUtil.h"

namespace zelk::design {
namespace {

TEST(DesignSectionGrid, EveryFieldOnceInTheFileOrder) {
  std::set<const void*> seen;
  int texts = 0, numbers = 0;
  for (int c = 1; c <= DesignSectionFieldCount; ++c) {
    const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(c)];
    ASSERT_TRUE((f.Text != nullptr) != f.IsWhole()) << c;
    DesignSectionRecord r;
    const void* at = f.Address(r);
    EXPECT_TRUE(seen.insert(at).second) << "column " << c << " repeats a field";
    (f.Text ? texts : numbers)++;
  }
  EXPECT_EQ(texts, 35);
  EXPECT_EQ(numbers, 15);
  EXPECT_EQ(DesignSectionFields[1].Text, &DesignSectionRecord::Symbol);
  EXPECT_EQ(DesignSectionFields[22].Number, &DesignSectionRecord::ShapeX);
  EXPECT_EQ(DesignSectionFields[38].Text, &DesignSectionRecord::DirectA);
  EXPECT_EQ(DesignSectionFields[50].Text, &DesignSectionRecord::BPrimeY);
}

TEST(DesignSectionGrid, Titles) {
  EXPECT_EQ(DesignSectionColumnTitle(0), "");
  EXPECT_EQ(DesignSectionColumnTitle(1), "断面\r記号");
  EXPECT_EQ(DesignSectionColumnTitle(9), "\r径");
  EXPECT_EQ(DesignSectionColumnTitle(5), "ＲＣ幅\r (mm)");
  EXPECT_EQ(DesignSectionColumnTitle(50), "\rb'Y (mm)");
}

TEST(DesignSectionGrid, CellTextsShown) {
  DesignSectionRecord r;
  r.Symbol = " G1 ";
  r.RcWidth = " 300 ";
  r.ShapeY = -3;
  r.MainBarDiameter = 123456;
  r.DirectA = "10000";
  r.DirectZX = "1500000";
  r.DirectIX = "167.4";
  r.BPrimeX = "250";
  // The working table shows its mm values in the titles' cm units, as
  // SignificantFormat writes them.
  const auto sig = [](double v) { return model::SignificantFormat(v); };
  struct Case {
    int column;
    bool working;
    std::string text;
  };
  const Case cases[] = {
      {0, false, "G1"},       {1, false, "G1"},      {2, false, ""},          // kind 0 shows empty
      {5, false, "300"},      {30, false, "-3"},     {9, false, "123456"},    // wider than its pattern
      {38, false, "10000"},   {38, true, sig(100)},  {39, true, sig(1500)},   {43, true, sig(16.74)},
      {49, true, sig(250)},   {40, true, sig(0)},    {40, false, ""},         // empty ZY
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.column << (c.working ? " working" : ""));
    EXPECT_EQ(DesignSectionCellText(r, c.column, c.working), c.text);
  }
  r.MemberKind = KindEncasedTube;
  EXPECT_EQ(DesignSectionCellText(r, 2, false), "61");
}

// A cell is read back under its field's rule, the one the section dialog and
// the reader ask: a code or count must be a whole number typed whole within
// its range (the leading number of "12abc" or 2.5 rounded would store another
// member kind); a refused cell leaves the field as it was and says why.
TEST(DesignSectionGrid, CellsReadBackUnderTheFieldsRule) {
  struct Case {
    int column;
    const char* text;
    const char* held;  // the field afterwards, as text
    const char* refusal;  // how the refusal begins ("" stored)
  };
  const Case cases[] = {
      {2, "6", "6", ""},
      {2, "\uFF16\uFF11", "61", ""},  // full-width digits are the number they show
      {2, " 61 ", "61", ""},
      {2, "", "0", ""},
      {2, "12abc", "99", "種 別の「12abc」は数値ではありません。"},
      {2, "abc", "99", "種 別の「abc」は数値ではありません。"},
      {2, " 1 2", "99", "種 別の「1 2」は数値ではありません。"},
      {2, "2.5", "99", "種 別の「2.5」は整数ではありません。種 別には０～６３の整数を入力して下さい。"},
      {2, "5.5", "99", "種 別の「5.5」は整数ではありません。"},
      {2, "-7", "99", "種 別の「-7」は範囲外です。"},
      {2, "2147483648", "99", "種 別の「2147483648」は範囲外です。"},
      {2, "-1e12", "99", "種 別の「-1e12」は範囲外です。"},
      {10, "-4", "99", "主筋 上/X軸の「-4」は範囲外です。主筋 上/X軸には０以上の整数を入力して下さい。"},
      {4, " 30 ", "30", ""},
      {4, "\uFF13\uFF10", "30", ""},
      {4, "1e999", "old", "Con Fcの「1e999」は扱える数値の範囲を超えています。Con Fcには０～６０の数値を入力して下さい。"},
      {4, "61", "old", "Con Fcの「61」は範囲外です。"},
      {20, "ｓｍ４９０", "4", ""},  // a steel grade by its name, stored as its code
      {21, "2350", "old", "ウェブ鋼材種別の「2350」は範囲外です。"},
      {4, "-4", "old", "Con Fcの「-4」は範囲外です。"},
      {28, "-4", "-4", ""},  // an eccentricity has a sign
      {1, "\u3000C1 ", "\u3000C1", ""},  // a full-width space stays in a symbol
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.column << " '" << c.text << "'");
    DesignSectionRecord r;
    r.MemberKind = DesignKindOf(99);
    r.MainBarCount1 = 99;
    r.ConcreteFc = r.FlangeSteelGrade = r.WebSteelGrade = "old";
    const std::string refusal = DesignSectionCellStore(r, c.column, c.text);
    EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << refusal;
    EXPECT_EQ(refusal.empty(), *c.refusal == 0) << refusal;
    const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(c.column)];
    EXPECT_EQ(f.Text ? r.*f.Text : std::to_string(f.Whole(r)), c.held);
  }
}

// The kind column carries the file's number and the record the kind: each
// number the column takes comes back as typed, a kind by its name, and a
// number that names no kind is kept as it stands (written back as read) but
// is none of the kinds; a number beyond the codes is refused and the kind
// held stays.
TEST(DesignSectionGrid, KindColumnKeepsTheFilesNumber) {
  struct Case {
    const char* typed;
    const char* refusal;    // "" taken
    DesignKindCode held;    // the kind held afterwards
    const char* shown;      // the cell text afterwards
  } cases[] = {
      {"0", "", KindNone, ""},  // the column shows no kind blank
      {"1", "", KindRcBeam, "1"},
      {"6", "", KindSrcColumn, "6"},
      {"62", "", KindFilledEncasedTube, "62"},
      {"63", "", KindFilledTube, "63"},
      {"7", "", DesignKindOf(7), "7"},
      {"64", "種 別の「64」は範囲外です。", KindSteelBeam, "3"},
      {"-1", "種 別の「-1」は範囲外です。", KindSteelBeam, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    DesignSectionRecord r;
    r.MemberKind = KindSteelBeam;
    const std::string refusal = DesignSectionCellStore(r, 2, c.typed);
    EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << refusal;
    EXPECT_EQ(refusal.empty(), *c.refusal == 0) << refusal;
    EXPECT_EQ(r.MemberKind, c.held);
    EXPECT_EQ(DesignSectionCellText(r, 2, false), c.shown);
  }
  DesignSectionRecord unknown;
  DesignSectionCellStore(unknown, 2, "7");
  EXPECT_FALSE(IsRcSrcKind(unknown.MemberKind) || IsSteelCheckedKind(unknown.MemberKind) ||
               IsConcreteColumnKind(unknown.MemberKind));
}

}  // namespace
}  // namespace zelk::design

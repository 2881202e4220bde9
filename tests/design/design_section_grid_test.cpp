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
    ASSERT_TRUE((f.Text != nullptr) != (f.Number != nullptr)) << c;
    DesignSectionRecord r;
    const void* at = f.Text ? static_cast<const void*>(&(r.*f.Text)) : static_cast<const void*>(&(r.*f.Number));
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
  r.MemberKind = 61;
  EXPECT_EQ(DesignSectionCellText(r, 2, false), "61");
}

TEST(DesignSectionGrid, CellsReadBack) {
  struct Case {
    int column;
    const char* text;
    bool stored;
    int32_t number;
  };
  const Case cases[] = {
      {2, "12abc", true, 12}, {2, "2.5", true, 2},   {2, "3.5", true, 4},  {2, "4.5", true, 4},
      {2, "5.5", true, 6},    {2, "", true, 0},      {2, "abc", true, 0},  {2, " 1 2", true, 12},
      {2, "-7", true, -7},    {2, "2147483647", true, 2147483647},
      {2, "2147483648", false, 99}, {2, "-1e12", false, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "'" << c.text << "'");
    DesignSectionRecord r;
    r.MemberKind = 99;
    EXPECT_EQ(DesignSectionCellStore(r, c.column, c.text), c.stored);
    EXPECT_EQ(r.MemberKind, c.number);
  }
  DesignSectionRecord r;
  EXPECT_TRUE(DesignSectionCellStore(r, 4, " 300 "));
  EXPECT_EQ(r.ConcreteFc, "300");
  EXPECT_TRUE(DesignSectionCellStore(r, 1, "\u3000C1 "));  // a full-width space stays
  EXPECT_EQ(r.Symbol, "\u3000C1");
}

}  // namespace
}  // namespace zelk::design

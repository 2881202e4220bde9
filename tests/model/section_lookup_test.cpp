// One rule finds a section by its symbol, whichever form asks (one lookup,
// or an index built once for many): blanks at the ends do not count, case and
// width do, a blank symbol names no section, the first of two rows with one
// symbol is found, a symbol no row has gives 0. And one reading turns a
// section row's value texts into its numbers. A material is found by its
// number by one rule too, for the self weight as for every other asker.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "model/ElementTables.h"
#include "model/MemberReindex.h"
#include "model/MemberRenumber.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "model/SelfWeight.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ReaderModel.h"

namespace zelk::model::reader_test {
namespace {

using namespace zelk::testsupport;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

TEST(SectionLookupRule, EveryFormFindsTheRowTheRuleNames) {
  EditModelStart(1);
  const int32_t g1 = SectionAdd("G1", 2);
  SectionAdd("", 2);  // a row whose symbol is blank
  SectionAdd("G1", 3);
  const int32_t wide = SectionAdd("Ｇ１", 2);
  const int32_t zero = SectionAdd("0", 2);
  const int32_t full = SectionAdd("ABCDEFG", 2);
  const int32_t loose = SectionAdd("C1", 2);
  SectionTable[At(loose)].Symbol = "  C1   ";
  struct Case {
    const char* what;
    std::string symbol;
    int32_t row;
  };
  const Case cases[] = {
      {"the symbol as stored", "G1", g1},
      {"blanks at both ends do not count", "  G1   ", g1},
      {"a stored symbol's blanks do not count either", "C1", loose},
      {"of two rows with one symbol, the first", "G1     ", g1},
      {"letters' case counts", "g1", 0},
      {"full width is another symbol", "Ｇ１", wide},
      {"a blank symbol names no section, though a row's is blank", "", 0},
      {"blanks only are blank", "   ", 0},
      {"0 is a symbol like any other", "0", zero},
      {"a symbol of the field's full width", "ABCDEFG", full},
      {"a longer symbol is not its cut form", "ABCDEFGH", 0},
      {"a symbol no row has", "X9", 0},
  };
  const std::array<std::string, 8> stored = [] {
    std::array<std::string, 8> s;
    for (int32_t r = 1; r <= 7; ++r) s[At(r)] = SectionTable[At(r)].Symbol;
    return s;
  }();
  const SectionLookup index;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SectionRowOf(c.symbol), c.row);
    EXPECT_EQ(index.Find(c.symbol), c.row);
  }
  // Finding changes no row of the table.
  for (int32_t r = 1; r <= 7; ++r) EXPECT_EQ(SectionTable[At(r)].Symbol, stored[At(r)]) << r;
}

TEST(SectionLookupRule, ANameWithoutSectionGetsItsOwnRowNeverTheBlankOne) {
  struct Case {
    const char* what;
    std::string name;
    const char* found;  // the symbol of the row the name is linked to
  };
  const Case cases[] = {
      {"a blank name takes the fallback, not the blank row", "", MemberSectionFallback},
      {"so does 0 when no section is named 0", "0", MemberSectionFallback},
      {"a missing symbol gets a row of its own", "ZZ", "ZZ"},
      {"a symbol found is linked", " G1", "G1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditModelStart(1);
    SectionAdd("G1", 2);
    const int32_t blank = SectionAdd("", 2);
    SectionLookup sections;
    const int32_t row = sections.FindOrAppend(c.name, MemberSectionFallback);
    ASSERT_GE(row, 1);
    EXPECT_NE(row, blank);
    EXPECT_EQ(vb::Trim(SectionTable[At(row)].Symbol), c.found);
    // A second element naming it shares the row, as does a lookup made anew.
    EXPECT_EQ(sections.FindOrAppend(c.name, MemberSectionFallback), row);
    EXPECT_EQ(SectionLookup().FindOrAppend(c.name, MemberSectionFallback), row);
    EXPECT_EQ(SectionRowFindOrAppend(c.found), row);
  }
  // None is made for a blank symbol where no fallback applies.
  EditModelStart(1);
  SectionAdd("", 2);
  EXPECT_EQ(SectionRowFindOrAppend("  "), 0);
  EXPECT_EQ(ModelHeader.SectionCount, 1);
}

// A member naming no section is not linked to a section row whose symbol is
// blank (a file may hold one), on any step that links members: the analysis
// says such a member has no section, and the model it draws, designs and
// pins is the one analysed.
TEST(SectionLookupRule, AMemberWithoutSectionNameIsNeverLinkedToABlankSymbol) {
  const auto model = [] {
    EditModelStart(1);
    for (int n = 1; n <= 3; ++n) NodeAdd(n, 4000.0 * n, 0, 0);
    const int32_t g1 = SectionAdd("G1", 2);
    const int32_t blank = SectionAdd("", 2);
    for (const int32_t r : {g1, blank}) {
      SectionRecord& c = SectionTable[At(r)];
      c.MaterialNo = 1;
      c.P1Text = c.P2Text = c.P3Text = c.P4Text = "100";
      SectionDerivedSet(c);
    }
    MemberAdd(1, 1, 2, g1);
    MemberAdd(2, 2, 3, blank);
    FrameMemberTable[2].SectionName = std::string(7, ' ');
  };
  struct Step {
    const char* name;
    std::function<void()> link;
  };
  const Step steps[] = {
      {"the file read",
       [] {
         Folder folder("section_lookup");
         const std::string path = folder.File("blank.dat");
         WriteBytes(path, WrittenBytes());
         EmptyModel();
         ReadV75(path);
       }},
      {"the links rebuilt after the section table is stored", [] { MemberTableReindex(); }},
      {"the members renumbered", [] { MemberRenumber(); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    model();
    step.link();
    ASSERT_EQ(ModelHeader.FrameMemberCount, 2);
    const auto r = At(MemberIndexByNumber[2]);
    const int32_t row = FrameMemberTable[r].SectionRow;
    if (row != 0) {
      EXPECT_FALSE(vb::Trim(SectionTable[At(row)].Symbol).empty());
    }
    EXPECT_EQ(MemberPinI[r], 1);
    EXPECT_EQ(MemberPinJ[r], 1);
    const auto g = At(MemberIndexByNumber[1]);
    EXPECT_EQ(vb::Trim(SectionTable[At(FrameMemberTable[g].SectionRow)].Symbol), "G1");
    EXPECT_EQ(MemberPinI[g], 0);
  }
}

TEST(SectionNumbers, EachValueTextIsReadOnceByOneRule) {
  SectionRecord c;
  c.Shape = 0;
  c.P1Text = " 12.5       ";
  c.P2Text = "1E3";
  c.P3Text = "";
  c.P4Text = "0.25";
  c.RText = "3";
  c.WeightAdjustText = "-0.5";
  c.KyText = "1.2";
  c.KzText = "";
  c.PhiYText = "0.8";
  c.PhiZText = "0.9";
  c.ZyText = "40";
  c.ZzText = "50";
  c.DrawP1Text = "300";
  c.DrawP2Text = "200 ";
  c.DrawP3Text = "";
  c.DrawP4Text = "9";
  const SectionNumbers n = SectionNumbersOf(c);
  struct Case {
    const char* what;
    double value, expected;
  };
  const Case cases[] = {
      {"P1 blanks around it", n.P[1], 12.5}, {"P2 an exponent", n.P[2], 1000}, {"P3 blank is 0", n.P[3], 0},
      {"P4", n.P[4], 0.25},                  {"r", n.R, 3},                   {"weight adjustment", n.WeightAdjust, -0.5},
      {"Ky", n.Ky, 1.2},                     {"Kz blank", n.Kz, 0},          {"phi y", n.PhiY, 0.8},
      {"phi z", n.PhiZ, 0.9},                {"Zy", n.Zy, 40},               {"Zz", n.Zz, 50},
      {"drawing P1", n.DrawP[1], 300},       {"drawing P2", n.DrawP[2], 200}, {"drawing P3", n.DrawP[3], 0},
      {"drawing P4", n.DrawP[4], 9},         {"shape 0: A is P1", n.A(), 12.5}, {"Ix is P2", n.Ix(), 1000},
      {"Iy is P3", n.Iy(), 0},               {"Iz is P4", n.Iz(), 0.25},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_DOUBLE_EQ(k.value, k.expected);
  }
  EXPECT_EQ(SectionDimensionsOf(c), n.P);

  // A read row keeps what the reading gives: the drawing dimensions, and for
  // shape 0 the stiffness values in the order A, Iy, Iz, Ix.
  SectionDerivedSet(c);
  EXPECT_EQ(c.DrawDim, (std::array<float, 5>{0, 300, 200, 0, 9}));
  EXPECT_EQ(c.SectionAuxValue, (std::array<float, 5>{0, 12.5f, 0, 0.25f, 1000}));
  c.Shape = 4;
  SectionDerivedSet(c);
  EXPECT_EQ(c.SectionAuxValue, (std::array<float, 5>{0, 1, 1, 1, 1}));
}

TEST(MaterialLookupRule, TheSelfWeightReadsTheRowTheRuleNames) {
  EditModelStart(1);
  const auto material = [](int32_t row, int32_t number, const char* weight) {
    MaterialTable[At(row)].MaterialNo = number;
    MaterialTable[At(row)].UnitWeightText = vb::FixedWidth(weight, 12);
  };
  material(1, 3, "24");
  material(2, 5, "78.5");
  material(3, 3, "99");  // a second row of material 3
  material(4, 7, "12");  // past the count: no material
  ModelHeader.MaterialCount = 3;
  struct Case {
    const char* what;
    int32_t number;
    int32_t row;
    double weight;
  } cases[] = {
      {"the first of two rows with one number", 3, 1, 24},
      {"a number one row has", 5, 2, 78.5},
      {"a row past the count is no material", 7, 0, 0},
      {"a number no row has", 9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MaterialRowOf(c.number), c.row);
    EXPECT_EQ(MaterialUnitWeight(c.number), c.weight);
  }
}

}  // namespace
}  // namespace zelk::model::reader_test

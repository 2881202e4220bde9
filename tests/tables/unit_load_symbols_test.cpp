// A unit-load symbol the floor loads and member loads name is a key: changed
// in the table, what names it follows when the user agrees, and a symbol
// taken away while something names it is asked about, naming what does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loads/UnitLoadValue.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "tables/DataTableFixture.h"

namespace zelk::tables {
namespace {

using namespace model;
using testsupport::MemberAdd;
using testsupport::NodeAdd;

class UnitLoadSymbols : public DataTableTest {
 protected:
  // Floors 1 and 2 of S1, a member load of S1 and one of D1 (typed), S1 and
  // S2 in the table.
  void SetUp() override {
    DataTableTest::SetUp();
    for (int32_t n = 1; n <= 4; ++n) NodeAdd(n, n % 2 * 6.0, n / 3 * 4.0, 3);
    MemberAdd(1, 1, 2);
    for (int32_t k = 1; k <= 2; ++k) {
      UnitLoadTable[static_cast<std::size_t>(k)].Symbol = vb::FixedWidth(k == 1 ? "S1" : "S2", 6);
      UnitLoadTable[static_cast<std::size_t>(k)].LongTermText = vb::FixedWidth("6.0", 12);
      UnitLoadTable[static_cast<std::size_t>(k)].SeismicText = vb::FixedWidth("5.0", 12);
    }
    ModelHeader.UnitLoadCount = 2;
    for (int32_t p = 1; p <= 2; ++p) {
      const int32_t row = testsupport::PlaneLoadAdd(1, p, {1, 2, 3, 4});
      PlaneLoadTable[static_cast<std::size_t>(row)].AreaUnitLoad = vb::FixedWidth("S1", 6);
      PlaneLoadTable[static_cast<std::size_t>(row)].BeamUnitLoad = vb::FixedWidth(p == 1 ? "S1" : "", 6);
    }
    for (const char* symbol : {"S1", "D1"})
      MemberLoadTable[static_cast<std::size_t>(testsupport::MemberLoadAdd(1, 1))].UnitLoadSymbol =
          vb::FixedWidth(symbol, 6);
  }
  static std::vector<std::string> Named() {
    std::vector<std::string> names;
    for (int32_t p = 1; p <= ModelHeader.PlaneLoadCount; ++p)
      names.push_back(vb::Trim(PlaneLoadTable[static_cast<std::size_t>(p)].AreaUnitLoad) + "/" +
                      vb::Trim(PlaneLoadTable[static_cast<std::size_t>(p)].BeamUnitLoad));
    for (int32_t m = 1; m <= ModelHeader.MemberLoadTotal; ++m)
      names.push_back(vb::Trim(MemberLoadTable[static_cast<std::size_t>(m)].UnitLoadSymbol));
    return names;
  }
};

TEST_F(UnitLoadSymbols, ARenamedSymbolTakesWhatNamesItAlongWhenTheUserAgrees) {
  const std::string question = "単位荷重記号 S1 が S3 に変わりました。S1 を使っている面荷重 1, 2、部材荷重（部材 1）の記号も S3 に変えますか？";
  struct Case {
    int answer;
    std::vector<std::string> named;
    bool stored;
  } cases[] = {
      {platform::vbYes, {"S3/S3", "S3/", "S3", "D1"}, true},
      {platform::vbNo, {"S1/S1", "S1/", "S1", "D1"}, true},
      {platform::vbCancel, {"S1/S1", "S1/", "S1", "D1"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    SetUp();
    hooks_.ExpectMsgBox(question, c.answer);
    Play(17, [&](FrmDataTable& d) {
      TypeInto(d, 1, 0, "S3");
      d.cmdOK.UserClick();
      EXPECT_EQ(d.Visible(), !c.stored);
      if (d.Visible()) d.cmdCansel.UserClick();
    }, false);
    hooks_.VerifyAllConsumed();
    EXPECT_EQ(Named(), c.named);
    EXPECT_EQ(vb::Trim(UnitLoadTable[1].Symbol), c.stored ? "S3" : "S1");
  }
}

TEST_F(UnitLoadSymbols, ASymbolTakenAwayWhileNamedIsAskedAboutNamingWhatNamesIt) {
  hooks_.ExpectMsgBox("単位荷重記号 S1 は表にありませんが、面荷重 1, 2、部材荷重（部材 1）が使っています。このまま更新しますか？",
                      platform::vbOK);
  Play(17, [](FrmDataTable& d) { RowCleared(d, 1); });
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(ModelHeader.UnitLoadCount, 1);
  EXPECT_EQ(Named(), (std::vector<std::string>{"S1/S1", "S1/", "S1", "D1"}));
  // A symbol nothing names goes without a word.
  Play(17, [](FrmDataTable& d) { RowCleared(d, 1); });
  EXPECT_EQ(ModelHeader.UnitLoadCount, 0);
}

// Keys changed in their own rows at once (a swap, a chain) are read row by
// row: each load keeps naming the row it named, whose values it takes.
TEST_F(UnitLoadSymbols, SwappedOrChainedKeysFollowTheirOwnRows) {
  struct Case {
    const char* row1;
    const char* row2;
    std::string question;
    std::vector<std::string> named;
  } cases[] = {
      {"S2", "S1",
       "単位荷重記号 S1 が S2 に、S2 が S1 に変わりました。S1 を使っている面荷重 1、部材荷重（部材 1）、S2 を使っている面荷重 2 "
       "の記号もそれぞれ新しい記号に変えますか？",
       {"S2/S2", "S1/", "S2", "D1"}},
      {"S3", "S1",
       "単位荷重記号 S1 が S3 に、S2 が S1 に変わりました。S1 を使っている面荷重 1、部材荷重（部材 1）、S2 を使っている面荷重 2 "
       "の記号もそれぞれ新しい記号に変えますか？",
       {"S3/S3", "S1/", "S3", "D1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row1);
    SetUp();
    PlaneLoadTable[2].AreaUnitLoad = vb::FixedWidth("S2", 6);
    UnitLoadTable[2].LongTermText = vb::FixedWidth("3.0", 12);
    hooks_.ExpectMsgBox(c.question, platform::vbYes);
    Play(17, [&](FrmDataTable& d) {
      TypeInto(d, 1, 0, c.row1);
      TypeInto(d, 2, 0, c.row2);
    });
    hooks_.VerifyAllConsumed();
    EXPECT_EQ(Named(), c.named);
    // The floor that named the 6.0 row still takes 6.0, the one of the 3.0
    // row 3.0.
    for (int32_t k = 1; k <= 2; ++k) {
      const std::string floor = vb::Trim(PlaneLoadTable[static_cast<std::size_t>(k)].AreaUnitLoad);
      for (int32_t u = 1; u <= ModelHeader.UnitLoadCount; ++u) {
        if (vb::Trim(UnitLoadTable[static_cast<std::size_t>(u)].Symbol) == floor) {
          EXPECT_EQ(vb::Trim(UnitLoadTable[static_cast<std::size_t>(u)].LongTermText), k == 1 ? "6.0" : "3.0");
        }
      }
    }
  }
}

// A member load reads a symbol starting with D as a value it holds typed:
// a unit load that member loads name cannot be renamed to one, or they would
// keep their old value while the floors took the table's. One only floors
// name can: they read the table whatever the symbol.
TEST_F(UnitLoadSymbols, ASymbolMemberLoadsNameIsNotRenamedToATypedValuesMark) {
  struct Case {
    const char* to;
    bool memberNames;
  } cases[] = {{"D2", true}, {"d2", true}, {"D2", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.to) + (c.memberNames ? ", named by a member load" : ", named by floors alone"));
    SetUp();
    if (!c.memberNames) MemberLoadTable[1].UnitLoadSymbol = vb::FixedWidth("S2", 6);
    if (c.memberNames) {
      hooks_.ExpectMsgBox(std::string("単位荷重記号 S1 を ") + c.to +
                              " に変えると、S1 を使っている部材荷重（部材 1）は D で始まる記号を数値の直接入力とみなすため、"
                              "単位荷重の値をとらなくなります。D で始まらない記号にして下さい。",
                          platform::vbOK);
    } else {
      hooks_.ExpectMsgBox(std::string("単位荷重記号 S1 が ") + c.to + " に変わりました。S1 を使っている面荷重 1, 2 の記号も " +
                              c.to + " に変えますか？",
                          platform::vbYes);
    }
    Play(17, [&](FrmDataTable& d) {
      TypeInto(d, 1, 0, c.to);
      TypeInto(d, 1, 1, "9.0");
      d.cmdOK.UserClick();
      EXPECT_EQ(d.Visible(), c.memberNames) << "refused, the table stays open";
      if (d.Visible()) d.cmdCansel.UserClick();
    }, false);
    hooks_.VerifyAllConsumed();
    // The member load that took a unit load's value still takes one.
    EXPECT_NE(loads::UnitLoadOfSymbol(MemberLoadTable[1].UnitLoadSymbol), nullptr);
    if (c.memberNames) {
      EXPECT_EQ(Named(), (std::vector<std::string>{"S1/S1", "S1/", "S1", "D1"}));
      EXPECT_EQ(vb::Trim(UnitLoadTable[1].Symbol), "S1");
    } else {
      EXPECT_EQ(Named(), (std::vector<std::string>{std::string(c.to) + "/" + c.to, std::string(c.to) + "/", "S2", "D1"}));
      EXPECT_EQ(vb::Trim(UnitLoadTable[1].LongTermText), "9.0");
    }
  }
}

}  // namespace
}  // namespace zelk::tables

// The one rule by which member loads, expanded member loads and the
// member-load editor's rows take their unit-load values.
#include <gtest/gtest.h>

#include <string>

#include "loads/UnitLoadValue.h"
#include "loads/forms/FrmMemberLoad1S.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"

namespace zelk::loads {
namespace {

using namespace model;

class UnitLoadValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    testsupport::EditModelStart(2);
    const char* units[][2] = {{"G1", " 4.5"}, {" W ", "２"}, {"G1", "9"}, {"Z", "abc"}};
    for (int k = 0; k < 4; ++k) {
      UnitLoadTable[static_cast<std::size_t>(k + 1)].Symbol = vb::FixedWidth(units[k][0], 6);
      UnitLoadTable[static_cast<std::size_t>(k + 1)].LongTermText = vb::FixedWidth(units[k][1], 12);
      UnitLoadTable[static_cast<std::size_t>(k + 1)].SeismicText = vb::FixedWidth("100", 12);
    }
    ModelHeader.UnitLoadCount = 4;
  }
  void TearDown() override { forms::DiscardAllForms(); }
};

// symbol, typed value, value taken, the editor's cell afterwards.
const struct Case {
  const char* symbol;
  double typed;
  double value;
  const char* cell;
} kCases[] = {
    {"G1", 1, 4.5, "4.5"},   // the first unit load of the symbol, its long-term value
    {" W", 1, 2, "２"},      // symbols compared trimmed; the text's number narrowed
    {"Z", 6, 0, "abc"},      // a long-term text without a number gives 0
    {"D1", 7, 7, "7"},       // typed directly
    {"dG1", 7, 7, "7"},      //
    {"g1", 3, 3, "3"},       // case counts: no unit load of that symbol keeps the value
    {"", 5, 5, "5"},         // no symbol
};

TEST_F(UnitLoadValueTest, MemberLoadsExpandedLoadsAndTheEditorFollowTheSameRule) {
  ExpandedMemberLoadTableGrow();
  int32_t row = 0;
  for (const Case& c : kCases) {
    ++row;
    MemberLoadRecord& m = MemberLoadTable[static_cast<std::size_t>(testsupport::MemberLoadAdd(1 + row % 2, row))];
    m.UnitLoadSymbol = vb::FixedWidth(c.symbol, 6);
    m.UnitLoadValue = c.typed;
    MemberLoadRecord& e = ExpandedMemberLoadTable[static_cast<std::size_t>(row)];
    e = m;
  }
  ModelHeader.ExpandedMemberLoadCount = row;
  MemberLoadUnitValuesRefresh();
  FrmMemberLoad1S& f = frmMemberLoad1S();
  row = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.symbol);
    ++row;
    EXPECT_EQ(MemberLoadUnitValue(c.symbol, c.typed), c.value);
    EXPECT_EQ(MemberLoadTable[static_cast<std::size_t>(row)].UnitLoadValue, c.value);
    EXPECT_EQ(MemberLoadTable[static_cast<std::size_t>(row)].UnitLoadSymbol, vb::FixedWidth(vb::Trim(c.symbol), 6));
    EXPECT_EQ(ExpandedMemberLoadTable[static_cast<std::size_t>(row)].UnitLoadValue, c.value);
    f.msgTable.SetTextMatrix(1, 4, c.symbol);
    f.msgTable.SetTextMatrix(1, 5, vb::CStr(c.typed));
    f.CMQUnitLoadRef(1, 0);
    EXPECT_EQ(f.msgTable.TextMatrix(1, 5), c.cell);
  }
}

TEST_F(UnitLoadValueTest, ASymbolNamesTheFirstUnitLoadOfItsTrimmedSymbol) {
  // A blank row and one whose symbol starts with D: a floor load may name the
  // latter, a member load's symbol of that letter is a value typed directly.
  UnitLoadTable[5].Symbol = vb::FixedWidth("", 6);
  UnitLoadTable[6].Symbol = vb::FixedWidth("D1", 6);
  ModelHeader.UnitLoadCount = 6;
  const struct {
    const char* symbol;
    int32_t row;
    bool memberLoadTakesIt;
  } cases[] = {{" G1 ", 1, true}, {"W", 2, true}, {"g1", 0, false}, {"", 0, false},
               {"  ", 0, false},  {"D1", 6, false}, {"X", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("[") + c.symbol + "]");
    EXPECT_EQ(UnitLoadRowOf(c.symbol), c.row);
    EXPECT_EQ(UnitLoadOfSymbol(c.symbol), c.memberLoadTakesIt ? &UnitLoadTable[static_cast<std::size_t>(c.row)] : nullptr);
  }
  ModelHeader.UnitLoadCount = 5;
  EXPECT_EQ(UnitLoadRowOf("D1"), 0);  // only the rows the count holds
}

}  // namespace
}  // namespace zelk::loads

// Seismic nodal loads: weight times the group's coefficient into the chosen
// definitions, the earlier nodal loads of those definitions removed, and the
// refusals of definitions the dialog's boxes can hold but the model cannot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loads/seismic/SeismicNodeLoad.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"

namespace zelk::loads {
namespace {

class SeismicNodeLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::EditModelStart(30);
    testsupport::NodeAdd(11, 0, 0, 3);
    testsupport::NodeAdd(12, 6, 0, 3);
    testsupport::NodeAdd(13, 0, 0, 0);
    auto& a = model::NodeAttributeTable;
    a[1].SeismicGroup = 2;
    a[1].SeismicWeight = 12.5;
    a[1].SeismicAddWeightText = vb::FixedWidth("2.5", 12);
    a[2].SeismicGroup = 2;
    a[2].SeismicWeight = 4;
    a[3].SeismicGroup = 0;  // no group: no load
    a[3].SeismicWeight = 40;
    model::SeismicGroupTable[2].SeismicCoefficient = 0.2;
    LoadDefinitionMenuChoose = [this](int32_t id) { menuIds_.push_back(id); };
  }
  void TearDown() override { LoadDefinitionMenuChoose = nullptr; }

  // (definition, node, component text) of every nodal load in table order.
  static std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= model::ModelHeader.NodeLoadTotal; ++i) {
      const auto& r = model::NodeLoadTable[static_cast<std::size_t>(i)];
      std::string s = std::to_string(r.LoadDef) + ":" + std::to_string(r.LoadNode);
      for (int c = 1; c <= 6; ++c) s += "|" + vb::Trim(r.LoadValueText[static_cast<std::size_t>(c)]);
      out.push_back(s);
    }
    return out;
  }

  std::vector<int32_t> menuIds_;
  testing::ScriptedHooks hooks_;
};

TEST_F(SeismicNodeLoadTest, WeightTimesCoefficientReplacesTheDefinitionsLoads) {
  testsupport::NodeLoadAdd(1, 11, "-5");
  testsupport::NodeLoadAdd(3, 12, "-7");  // hand-entered in the target: removed
  model::NodeLoadTable[2].LoadValueText[4] = vb::FixedWidth("2", 12);
  testsupport::NodeLoadAdd(1, 13, "-1");
  testsupport::NodeLoadAdd(3, 13, "-8");  // removed too
  ASSERT_TRUE(SeismicNodeLoadMake({true, "3", false, "1"}));
  const std::string three = vb::Trim(model::SignificantFormat(3));  // (12.5 + 2.5) x 0.2
  const std::string eight = vb::Trim(model::SignificantFormat(0.8));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1:11|||-5|||", "1:13|||-1|||", "3:11|" + three + "|||||",
                                              "3:12|" + eight + "|||||"}));
  EXPECT_EQ(model::LoadDefinitionTable[3].NodeLoadCount, 2);
  EXPECT_EQ(model::LoadDefinitionTable[1].NodeLoadCount, 2);
  EXPECT_EQ(model::NodeLoadTable[5].LoadDef, 0);  // the freed row is cleared
  EXPECT_EQ(CurrentLoadDefinition, 3);
  EXPECT_EQ(menuIds_, std::vector<int32_t>{813});
}

TEST_F(SeismicNodeLoadTest, XAndYIntoTwoDefinitions) {
  ASSERT_TRUE(SeismicNodeLoadMake({true, "1", true, "25"}));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2], "25:11||" + vb::Trim(model::SignificantFormat(3)) + "||||");
  EXPECT_EQ(CurrentLoadDefinition, 25);  // beyond the menu's twenty: current all the same
  EXPECT_EQ(menuIds_, (std::vector<int32_t>{811, 835}));
}

// Without a coefficient the creation would empty the definition and make
// nothing: it refuses and keeps the loads.
TEST_F(SeismicNodeLoadTest, NoCoefficientsRefuseAndKeepTheDefinitionsLoads) {
  model::SeismicGroupTable[2].SeismicCoefficient = 0;
  testsupport::NodeLoadAdd(2, 11, "-5");
  hooks_.ExpectMsgBox("地震荷重を作成できません。震度グループの震度がありません。震度算定を先に行って下さい。", platform::vbOK);
  EXPECT_FALSE(SeismicNodeLoadMake({false, "1", true, "2"}));
  EXPECT_EQ(Rows(), std::vector<std::string>{"2:11|||-5|||"});
  EXPECT_EQ(model::LoadDefinitionTable[2].NodeLoadCount, 1);
  EXPECT_TRUE(menuIds_.empty());
}

TEST_F(SeismicNodeLoadTest, RefusedDefinitionsChangeNothing) {
  struct Case {
    const char* name;
    SeismicLoadEntries e;
    const char* message;
  } cases[] = {
      {"X beyond the definitions", {true, "31", false, "1"}, "荷重定義番号は1から30の範囲で指定して下さい。"},
      {"Y zero", {false, "1", true, "0"}, "荷重定義番号は1から30の範囲で指定して下さい。"},
      {"Y no number", {false, "1", true, "abc"}, "荷重定義番号は1から30の範囲で指定して下さい。"},
      {"one definition for both", {true, "2", true, "2.4"}, "Ｘ方向とＹ方向には別の荷重定義を指定して下さい。"},
  };
  testsupport::NodeLoadAdd(2, 11, "-5");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hooks_.ExpectMsgBox(c.message, platform::vbOK);
    EXPECT_FALSE(SeismicNodeLoadMake(c.e));
    hooks_.VerifyAllConsumed();
    EXPECT_EQ(Rows(), std::vector<std::string>{"2:11|||-5|||"});
    EXPECT_TRUE(menuIds_.empty());
  }
}

// Removing one definition's rows from a large table is one order-keeping pass.
TEST_F(SeismicNodeLoadTest, RemovalKeepsTheOrderOfALargeTable) {
  for (int32_t i = 1; i <= 60000; ++i) testsupport::NodeLoadAdd(i % 12 == 0 ? 4 : 1 + i % 3, 11, std::to_string(i));
  const int32_t before = model::ModelHeader.NodeLoadTotal;
  DefinitionNodeLoadsRemove(4);
  EXPECT_EQ(model::ModelHeader.NodeLoadTotal, before - 5000);
  int32_t previous = 0;
  for (int32_t i = 1; i <= model::ModelHeader.NodeLoadTotal; ++i) {
    const auto& r = model::NodeLoadTable[static_cast<std::size_t>(i)];
    ASSERT_NE(r.LoadDef, 4);
    const int32_t v = static_cast<int32_t>(vb::Val(r.LoadValueText[3]));
    ASSERT_GT(v, previous);
    previous = v;
  }
  EXPECT_EQ(model::NodeLoadTable[static_cast<std::size_t>(before)].LoadDef, 0);
}

}  // namespace
}  // namespace zelk::loads

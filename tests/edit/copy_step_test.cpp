// The copy step: where a copied node goes under each rule, when it merges
// with an existing node, and what a new node carries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "edit/CopyDeleteUndo.h"
#include "edit/FrmMemberCopy.h"
#include "model/InclinedNodes.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ReadStop.h"
#include "model/TextUtil.h"
#include "model/ModelHeader.h"
#include "model/SameMoveNodes.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;
using ::testing::ElementsAre;

class CopyStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    EditModelStart(2);
    view::CopyDialogKind = view::CopyKind::Nodes;
    model::ListClear(model::NodeUndoList);
    model::ListClear(model::ElementUndoList);
  }
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    view::CopyDialogKind = view::CopyKind::None;
  }
  // One copy k of `nodes`, the counts raised as the drivers raise them.
  int32_t Step(int32_t k, std::vector<int32_t> nodes) {
    list.assign(model::MaxUserNumber + 1, 0);
    map.assign(model::MaxUserNumber + 1, 0);
    std::copy(nodes.begin(), nodes.end(), list.begin() + 1);
    const int32_t created = NodesCopyStep(CopyRequestRead(view::CopyKind::Nodes), k, static_cast<int32_t>(nodes.size()), list, map);
    if (created > 0) {
      model::MaxNodeNumber += created;
      ModelHeader.NodeCount += created;
    }
    return created;
  }
  static void Translation(double x, double y, double z) {
    FrmMemberCopy& f = frmMemberCopy();
    f.TabShow(CopyTab::Shift);
    f.txtXMove.SetText(vb::CStr(x));
    f.txtYMove.SetText(vb::CStr(y));
    f.txtZMove.SetText(vb::CStr(z));
  }
  static std::size_t Row(int32_t number) { return static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(number)]); }
  static std::array<double, 3> At(int32_t number) {
    const auto r = Row(number);
    return {model::NodeX[r], model::NodeY[r], model::NodeZ[r]};
  }

  testing::ScriptedHooks hooks;
  std::vector<int32_t> list, map;
};

TEST_F(CopyStepTest, NewNodesAreNumberedInAscendingOrderOfTheirSources) {
  for (int n = 1; n <= 10; ++n) NodeAdd(n, 10.0 * n, 0, 0);
  Translation(1, 0, 0);
  EXPECT_EQ(Step(1, {5, 3}), 2);
  EXPECT_EQ(list[1], 3);
  EXPECT_EQ(list[2], 5);
  EXPECT_EQ(map[3], 11);
  EXPECT_EQ(map[5], 12);
  EXPECT_THAT(At(11), ElementsAre(31, 0, 0));
  EXPECT_THAT(At(12), ElementsAre(51, 0, 0));
  EXPECT_EQ(vb::Trim(model::NodeXText[Row(12)]), "51.0");
  EXPECT_THAT(Entries(model::NodeUndoList), ElementsAre(11, 12));
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(CopyStepTest, TheToleranceDecidesMerging) {
  struct Case {
    const char* name;
    double offset;
    const char* tolerance;
    int32_t created;
  };
  for (const Case c : {Case{"within", 0.004, "0.005", 0}, Case{"exactly at", 0.005, "0.005", 1},
                       Case{"tolerance 0", 0.0, "0", 1}, Case{"negative", 0.0, "-1", 1}}) {
    SCOPED_TRACE(c.name);
    EditModelStart(2);
    NodeAdd(1, -1, 0, 0);  // its copy lands on 0, so the distance is the offset exactly
    NodeAdd(2, c.offset, 0, 0);
    Translation(1, 0, 0);
    frmMemberCopy().txtEPS.SetText(c.tolerance);
    EXPECT_EQ(Step(1, {1}), c.created);
    EXPECT_EQ(map[1], c.created == 0 ? 2 : 3);
  }
}

TEST_F(CopyStepTest, TheHigherRowWinsAmongNodesWithinTheTolerance) {
  NodeAdd(1, 0, 0, 0);
  NodeAdd(7, 1.001, 0, 0);
  NodeAdd(4, 0.999, 0, 0);
  Translation(1, 0, 0);
  EXPECT_EQ(Step(1, {1}), 0);
  EXPECT_EQ(map[1], 4);
}

TEST_F(CopyStepTest, RotationAboutALineAndItsFourthCopyMerges) {
  NodeAdd(1, 0, 0, 0);
  NodeAdd(2, 0, 0, 1);
  NodeAdd(3, 1, 0, 0);
  FrmMemberCopy& f = frmMemberCopy();
  f.TabShow(CopyTab::Rotation);
  f.txtnode[0].SetText("1");
  f.txtnode[1].SetText("2");
  f.txtRotation.SetText("90");
  EXPECT_EQ(Step(1, {3}), 1);
  const auto p = At(4);
  EXPECT_EQ(p[0], 0.0);  // residues below 1e-10 are exactly 0
  EXPECT_NEAR(p[1], 1.0, 1e-9);
  EXPECT_EQ(p[2], 0.0);
  EXPECT_EQ(vb::Trim(model::NodeXText[Row(4)]), "0.0");
  EXPECT_EQ(vb::Trim(model::NodeYText[Row(4)]), vb::Trim(model::SignificantFormat(p[1])));
  EXPECT_EQ(Step(2, {3}), 1);
  EXPECT_EQ(Step(3, {3}), 1);
  EXPECT_EQ(Step(4, {3}), 0);  // back on the source node
  EXPECT_EQ(map[3], 3);
}

TEST_F(CopyStepTest, MirrorInTheXYPlane) {
  NodeAdd(1, 0, 0, 0);
  NodeAdd(2, 1, 0, 0);
  NodeAdd(3, 0, 1, 0);
  NodeAdd(4, 2, 3, 4);
  FrmMemberCopy& f = frmMemberCopy();
  f.TabShow(CopyTab::Mirror);
  f.txtnode[2].SetText("1");
  f.txtnode[3].SetText("2");
  f.txtnode[4].SetText("3");
  EXPECT_EQ(Step(1, {4}), 1);
  const auto p = At(5);
  EXPECT_NEAR(p[0], 2, 1e-9);
  EXPECT_NEAR(p[1], 3, 1e-9);
  EXPECT_NEAR(p[2], -4, 1e-9);
}

TEST_F(CopyStepTest, InvalidRuleNodesAbandonTheCopyWithAReason) {
  NodeAdd(1, 0, 0, 0);
  NodeAdd(2, 1, 0, 0);
  NodeAdd(3, 2, 0, 0);  // on the line through 1 and 2
  NodeAdd(4, 0, 1, 0);
  struct Case {
    const char* name;
    CopyTab tab;
    std::vector<std::pair<int, const char*>> fields;
  };
  for (const Case& c : {Case{"rotation, same node", CopyTab::Rotation, {{0, "1"}, {1, "1"}}},
                        Case{"rotation, missing node", CopyTab::Rotation, {{0, "1"}, {1, "99"}}},
                        Case{"rotation, number past the range", CopyTab::Rotation, {{0, "1"}, {1, "200000"}}},
                        Case{"mirror, a field 0", CopyTab::Mirror, {{2, "1"}, {3, "2"}, {4, "0"}}},
                        Case{"mirror, twice the same", CopyTab::Mirror, {{2, "1"}, {3, "2"}, {4, "1"}}},
                        Case{"mirror, on one line", CopyTab::Mirror, {{2, "1"}, {3, "2"}, {4, "3"}}},
                        Case{"base nodes, missing", CopyTab::NodeShift, {{5, "1"}, {6, "0"}}}}) {
    SCOPED_TRACE(c.name);
    forms::DiscardAllForms();
    FrmMemberCopy& f = frmMemberCopy();
    f.TabShow(c.tab);
    for (auto [index, text] : c.fields) f.txtnode[index].SetText(text);
    hooks.ExpectMsgBox(CopyRuleNodesMessage, platform::vbOK);
    EXPECT_EQ(Step(1, {4}), -1);
    EXPECT_EQ(ModelHeader.NodeCount, 4);
    hooks.VerifyAllConsumed();
  }
}

// The shift, the angle and the tolerance make the copies' coordinates: a
// letter or a number past the range of a Double is refused before any node
// is made; full-width digits are the digits they show.
TEST_F(CopyStepTest, ANumberBoxTheCoordinatesCouldNotTakeIsRefusedBeforeAnyNodeIsMade) {
  NodeAdd(1, 0, 0, 0);
  NodeAdd(2, 5, 0, 0);
  NodeAdd(4, 1, 1, 1);
  const struct {
    CopyTab tab;
    const char* box;
  } boxes[] = {{CopyTab::Shift, "txtXMove"},
               {CopyTab::Shift, "txtYMove"},
               {CopyTab::Shift, "txtZMove"},
               {CopyTab::Shift, "txtEPS"},
               {CopyTab::Rotation, "txtRotation"}};
  const struct {
    const char* text;
    std::string message;
  } typed[] = {{"abc", "入力数値中に数値でない文字が含まれています。修正して下さい。"},
               {"1e999", "「1e999」" + std::string(model::NumberOutOfRangeTail)}};
  for (const auto& b : boxes)
    for (const auto& t : typed) {
      SCOPED_TRACE(std::string(b.box) + " " + t.text);
      forms::DiscardAllForms();
      Translation(1, 0, 0);
      FrmMemberCopy& f = frmMemberCopy();
      f.TabShow(b.tab);
      f.txtnode[0].SetText("1");
      f.txtnode[1].SetText("2");
      f.txtRotation.SetText("90");
      static_cast<forms::TextBox*>(f.FindControl(b.box))->SetText(t.text);
      hooks.ExpectMsgBox(t.message, platform::vbOK);
      EXPECT_EQ(Step(1, {4}), -1);
      EXPECT_EQ(ModelHeader.NodeCount, 3);
      hooks.VerifyAllConsumed();
    }
  forms::DiscardAllForms();
  Translation(0, 0, 0);
  frmMemberCopy().txtXMove.SetText("２");
  EXPECT_EQ(Step(1, {4}), 1);
  EXPECT_EQ(At(5), (std::array<double, 3>{3, 1, 1}));
}

TEST_F(CopyStepTest, ANewNodeCarriesSupportsAndEveryLoadRowOfItsSource) {
  NodeAdd(1, 0, 0, 0);
  NodeAdd(2, 5, 0, 0);
  NodeAdd(3, 1, 0, 0);  // where node 1's copy lands
  const auto r1 = Row(1), r2 = Row(2);
  model::NodeBoundaryTable[r1].BoundaryCode(1) = 2;
  model::NodeSupportValueTable[r1].SupportValueText[1] = vb::FixedWidth("1500", 12);
  model::NodeBoundaryTable[r2].BoundaryCode(3) = 1;
  model::NodeAttributeTable[r2].SeismicGroup = 3;
  NodeLoadAdd(1, 2, "4.0");
  NodeLoadAdd(1, 2, "9.0");  // a second row of the same definition
  NodeLoadAdd(2, 2, "6.0");
  NodeLoadAdd(1, 1, "7.0");  // node 1 merges: its load stays alone
  Translation(1, 0, 0);
  EXPECT_EQ(Step(1, {1, 2}), 1);
  EXPECT_EQ(map[1], 3);
  EXPECT_EQ(map[2], 4);
  const auto r4 = Row(4);
  EXPECT_EQ(model::NodeBoundaryTable[r4].BoundaryCode(3), 1);
  EXPECT_EQ(model::NodeAttributeTable[r4].SeismicGroup, 3);  // carried with the node
  EXPECT_EQ(model::NodeBoundaryTable[Row(3)].BoundaryCode(1), 0);  // merged: nothing passed
  // A node's load in a definition is the sum of its rows there: the copy
  // carries 4 + 9 in definition 1 and 6 in definition 2.
  EXPECT_THAT(NodeLoadNodes(), ElementsAre(2, 2, 2, 1, 4, 4, 4));
  const std::pair<int32_t, const char*> copied[] = {{1, "4.0"}, {1, "9.0"}, {2, "6.0"}};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(model::NodeLoadTable[5 + k].LoadDef, copied[k].first);
    EXPECT_EQ(vb::Trim(model::NodeLoadTable[5 + k].LoadValueText[3]), copied[k].second);
  }
  EXPECT_EQ(model::LoadDefinitionTable[1].NodeLoadCount, 5);
  EXPECT_EQ(model::LoadDefinitionTable[2].NodeLoadCount, 2);
  EXPECT_TRUE(ModelInvariantsHold());

  // A spring passes to a node that is created.
  Translation(0, 1, 0);
  EXPECT_EQ(Step(1, {1}), 1);
  EXPECT_EQ(model::NodeBoundaryTable[Row(5)].BoundaryCode(1), 2);
  EXPECT_EQ(model::NodeSupportValueTable[Row(5)].SupportValueText[1], vb::FixedWidth("1500", 12));
}

// A support that differs between directions acts along the turned
// directions of its copy: a spring along X, fixed along Y, copied by a
// quarter turn about Z, is a spring along Y, fixed along X, in the global
// axes (no inclined axes are needed where the turned directions are the
// axes); turned by 30 degrees it gets the turned global axes; one that is the
// same along every direction needs neither.
TEST_F(CopyStepTest, ASupportThatDiffersBetweenDirectionsTurnsWithItsCopy) {
  struct Case {
    const char* degrees;
    bool inclined;
  };
  for (const Case& c : {Case{"90", false}, Case{"30", true}}) {
    SCOPED_TRACE(c.degrees);
    SetUp();
    NodeAdd(1, 0, 0, 0);
    NodeAdd(2, 0, 0, 1);
    NodeAdd(3, 2, 0, 0);
    NodeAdd(4, 3, 0, 0);
    const auto r3 = Row(3), r4 = Row(4);
    for (int dof = 1; dof <= 6; ++dof) {
      model::NodeBoundaryTable[r3].BoundaryCode(dof) = dof == 1 ? 2 : 1;
      model::NodeBoundaryTable[r4].BoundaryCode(dof) = 1;
    }
    model::NodeSupportValueTable[r3].SupportValueText[1] = vb::FixedWidth("1000", 12);
    FrmMemberCopy& f = frmMemberCopy();
    f.TabShow(CopyTab::Rotation);
    f.txtnode[0].SetText("1");
    f.txtnode[1].SetText("2");
    f.txtRotation.SetText(c.degrees);
    ASSERT_EQ(Step(1, {3, 4}), 2);
    const auto axes = model::InclinedAxesOf(5);
    ASSERT_EQ(axes.has_value(), c.inclined);
    const auto& codes = model::NodeBoundaryTable[Row(5)];
    const auto& values = model::NodeSupportValueTable[Row(5)];
    if (c.inclined) {
      const double a = 30 * std::acos(-1.0) / 180;
      const std::array<double, 3> eta1{std::cos(a), std::sin(a), 0}, eta2{-std::sin(a), std::cos(a), 0};
      // As far as a field of 12 characters writes them.
      for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR((*axes)[0][k], eta1[k], 1e-10) << k;
        EXPECT_NEAR((*axes)[1][k], eta2[k], 1e-10) << k;
      }
      EXPECT_EQ(codes.BoundaryCode(1), 2);
    } else {
      EXPECT_EQ(codes.BoundaryCode(1), 1);
      EXPECT_EQ(codes.BoundaryCode(2), 2);
      EXPECT_EQ(vb::Val(values.SupportValueText[2]), 1000);
    }
    EXPECT_FALSE(model::InclinedAxesOf(6).has_value());
    EXPECT_TRUE(ModelInvariantsHold());
    forms::DiscardAllForms();
  }
}

TEST_F(CopyStepTest, ACopyNumberedInsideARangeJoinsNoGroup) {
  for (int n = 5; n <= 8; ++n) NodeAdd(n, n, 0, 3);
  SameMoveAdd(-5, {6, -100});
  model::ListAssign(model::SelectedNodeList, {8});
  Translation(0, 0, 3);
  NodesCopy(CopyRequestRead(view::CopyKind::Nodes));
  ASSERT_EQ(model::NodeIndexByNumber[9], 5);  // the copy, numbered inside 6..100
  EXPECT_EQ(model::SameMoveDependentNodes(model::SameMoveTable[1]), (std::vector<int32_t>{6, 7, 8}));
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(CopyStepTest, TheNodeLimitTakesTheWholeCommandBack) {
  for (int n = 1; n <= 4998; ++n) NodeAdd(n, n, 0, 0);
  model::ListAssign(model::SelectedNodeList, {1, 2});
  Translation(0, 0, 1);
  frmMemberCopy().txtCopys.SetText("2");
  // The first copy makes 5000 nodes; the second would pass the limit.
  hooks.ExpectMsgBox("節点数が制限値 5000を超えています。やり直して下さい。", platform::vbOK);
  NodesCopy(CopyRequestRead(view::CopyKind::Nodes));
  EXPECT_EQ(ModelHeader.NodeCount, 4998);
  EXPECT_EQ(model::MaxNodeNumber, 4998);
  EXPECT_EQ(model::NodeIndexByNumber[4999], 0);
  EXPECT_EQ(model::NodeIndexByNumber[5001], 0);
  EXPECT_TRUE(Entries(model::NodeUndoList).empty());
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(CopyStepTest, NumbersPastTheRangeTakeTheCommandBack) {
  NodeAdd(99999, 0, 0, 0);
  NodeAdd(1, 5, 0, 0);
  model::ListAssign(model::SelectedNodeList, {1, 99999});
  Translation(0, 0, 1);
  hooks.ExpectMsgBox(model::NumberRangeMessage, platform::vbOK);
  NodesCopy(CopyRequestRead(view::CopyKind::Nodes));
  EXPECT_EQ(ModelHeader.NodeCount, 2);
  EXPECT_EQ(model::MaxNodeNumber, 99999);
  EXPECT_EQ(model::NodeIndexByNumber[100000], 0);
  EXPECT_TRUE(ModelInvariantsHold());
}

}  // namespace
}  // namespace zelk::edit

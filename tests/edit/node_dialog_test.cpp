// The node dialog: adding nodes one after another, changing and renumbering a
// picked node, and every refusal before anything is stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "edit/NodeDialogFixture.h"
#include "model/ElementTables.h"
#include "model/ModelLookups.h"
#include "model/ModelCapacity.h"
#include "model/SameMoveNodes.h"
#include "platform/MsgBox.h"
#include "view/draw/ViewRedraw.h"
#include "platform/Hooks.h"
#include "view/draw/Projection.h"
#include "view/interact/CanvasMouse.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit::test {
namespace {

using model::ModelHeader;
using ::testing::ElementsAre;

class NodeAddTest : public NodeDialogFixture {
 protected:
  // The dialog opened as the Edit menu's "節点追加" opens it.
  FrmNodeInf& AddMode() {
    // The mode is set before the dialog is shown. Shown modeless, Show returns at once, and the
    // test can go on typing and pressing buttons directly.
    FrmNodeInf& f = frmNodeInf();
    f.AddModeSet();
    f.Show(forms::vbModeless);
    return f;
  }
};

TEST_F(NodeAddTest, AddModeProposesTheNextNumberAndKeepsTheOtherEntries) {
  FrmNodeInf& f = AddMode();
  EXPECT_EQ(f.Caption(), "節点追加");
  // The model starts with 12 nodes, so 13 is next. The leading blank is the place Visual Basic's
  // Str keeps for a sign.
  EXPECT_EQ(f.txtNodeNo.Text(), " 13");
  EXPECT_TRUE(f.Command1.Enabled());
  EXPECT_FALSE(f.Command4.Enabled());
  EXPECT_EQ(f.Command2.Caption(), "終了");

  f.txtX.SetText("１２");
  f.txtY.SetText("3.5");
  f.txtZ.SetText("7");
  f.txtTmpNd.SetText("20");
  f.cmbKyokai[1].SetText("弾性バネ");
  f.txtUX[1].SetText("5000");
  f.cmbKyokai[2].SetText("浮上り考慮＋圧縮バネ");
  f.txtP[2].SetText("-10");
  f.Command1.UserClick();

  ASSERT_EQ(ModelHeader.NodeCount, 13);
  // The stored text is narrowed and padded to 16 characters, while the box keeps the full-width
  // digits as typed.
  EXPECT_EQ(model::NodeXText[13], vb::FixedWidth("12", 16));  // narrowed as stored
  EXPECT_EQ(model::NodeX[13], 12.0);
  EXPECT_EQ(model::NodeY[13], 3.5);
  EXPECT_EQ(model::NodeZ[13], 7.0);
  EXPECT_EQ(vb::Trim(model::NodeTemperatureText[13]), "20");
  EXPECT_EQ(Code(13, 1), 0);
  EXPECT_EQ(Code(13, 2), 2);
  EXPECT_EQ(Code(13, 3), 4);
  EXPECT_EQ(vb::Trim(Value(13, 2)), "5000");
  // Y and Z both carry a spring, yet this is one node, so the count is 1.
  EXPECT_EQ(ModelHeader.SpringNodeCount, 1);
  ASSERT_EQ(ModelHeader.NodeLoadTotal, 1);
  EXPECT_EQ(model::NodeLoadTable[1].LoadDef, 1);
  EXPECT_EQ(model::NodeLoadTable[1].LoadNode, 13);
  // One load other than zero is enough for a row, and the row then takes the texts of all six
  // boxes, zeros included.
  EXPECT_THAT(LoadTexts(1), ElementsAre("0", "0", "-10", "0", "0", "0"));
  EXPECT_EQ(model::LoadDefinitionTable[1].NodeLoadCount, 1);
  EXPECT_EQ(model::ModelModified, 1);

  // The next number is proposed; everything else stays for the next node.
  EXPECT_EQ(f.txtNodeNo.Text(), " 14");
  EXPECT_EQ(f.txtX.Text(), "１２");
  EXPECT_EQ(f.cmbKyokai[2].Text(), "浮上り考慮＋圧縮バネ");
  EXPECT_EQ(f.txtP[2].Text(), "-10");
  // The new node can be picked at once; the selection is empty again.
  const auto& shown = model::DisplayedNodeList;
  // Element 0 of a list is its count, so this reads the last entry.
  EXPECT_EQ(shown[static_cast<std::size_t>(shown[0])], 13);
  EXPECT_EQ(model::ListCount(model::SelectedNodeList), 0);
  EXPECT_TRUE(f.Visible());

  f.txtY.SetText("4.5");  // clear of node 13
  f.Command1.UserClick();
  EXPECT_EQ(ModelHeader.NodeCount, 14);
  EXPECT_EQ(f.txtNodeNo.Text(), " 15");
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(NodeAddTest, RefusalsStoreNothingAndKeepTheEntries) {
  struct Case {
    const char* what;
    std::function<void(FrmNodeInf&)> type;
    std::string message;
  };
  // A full-width 5 has to be recognised as the used number 5. The letter, unit and comma cases are
  // spread over coordinates, spring values and loads, because each kind of box needs its own
  // check.
  const std::vector<Case> cases = {
      {"number 0", [](FrmNodeInf& f) { f.txtNodeNo.SetText("0"); }, NodeZeroMessage},
      {"number used", [](FrmNodeInf& f) { f.txtNodeNo.SetText("５"); }, NodeUsedMessage},
      {"number too large", [](FrmNodeInf& f) { f.txtNodeNo.SetText("100001"); }, model::NumberRangeMessage},
      {"negative number", [](FrmNodeInf& f) { f.txtNodeNo.SetText("-3"); }, model::NumberRangeMessage},
      {"comma in X", [](FrmNodeInf& f) { f.txtX.SetText("1,5"); }, CommaMessage},
      {"wide comma in a load", [](FrmNodeInf& f) { f.txtP[4].SetText("1，5"); }, CommaMessage},
      {"letters for Y", [](FrmNodeInf& f) { f.txtY.SetText("abc"); }, NotNumberMessage},
      {"a letter O for a zero in a load", [](FrmNodeInf& f) { f.txtP[2].SetText("-1O"); }, NotNumberMessage},
      {"a unit after a spring value", [](FrmNodeInf& f) { f.txtUX[3].SetText("２ｍｍ"); }, NotNumberMessage},
      {"unknown restraint", [](FrmNodeInf& f) { f.cmbKyokai[1].SetText("固定"); }, RestraintTextMessage(1, "固定")},
      {"uplift outside Z", [](FrmNodeInf& f) { f.cmbKyokai[0].SetText("浮上り考慮"); },
       RestraintTextMessage(0, "浮上り考慮")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh dialog for each case: a wrong entry left over from the case before could raise its
    // message first.
    forms::DiscardAllForms();
    FrmNodeInf& f = AddMode();
    c.type(f);
    // Remembered before the press, because a refused add must leave the number as typed, even when
    // the number itself was at fault.
    const std::string typedNumber = f.txtNodeNo.Text();
    hooks.ExpectMsgBox(c.message, platform::vbOK);
    f.Command1.UserClick();
    // Checked inside the loop, so that a message that never came is blamed on its own case and
    // does not answer for the next.
    hooks.VerifyAllConsumed();
    EXPECT_EQ(model::OperationCancelled, 1);
    EXPECT_EQ(ModelHeader.NodeCount, 12);
    EXPECT_EQ(ModelHeader.NodeLoadTotal, 0);
    EXPECT_EQ(model::ModelModified, 0);
    EXPECT_EQ(f.txtNodeNo.Text(), typedNumber);
    EXPECT_TRUE(f.Visible());
  }
  // Direction 1 is named Y in the message, since the rows count from 0 for X.
  EXPECT_EQ(RestraintTextMessage(1, "固定"), "Y方向の拘束条件「固定」は指定できません。一覧の中から選んで下さい。");
}

TEST_F(NodeAddTest, ARestraintTextReadsBackAsTheCodeItsListOffers) {
  // Z (k = 2) offers the two uplift codes too; X and Y stop at the spring.
  for (int k = 0; k <= 2; ++k) {
    // Of the 15 pairs tried, 11 are accepted: codes 0 to 2 in X and Y, and 0 to 4 in Z.
    const int offered = k == 2 ? 5 : 3;
    for (int code = 0; code <= 4; ++code) {
      SCOPED_TRACE("direction " + std::to_string(k) + " code " + std::to_string(code));
      const std::string text = model::SupportCodeText(code);
      // 7 is no code at all, so any write to the variable can be seen.
      int16_t read = 7;
      if (code < offered) {
        // Blanks around the text do not matter.
        EXPECT_TRUE(RestraintCodeRead(k, " " + text + " ", read));
        EXPECT_EQ(read, code);
      } else {
        hooks.ExpectMsgBox(RestraintTextMessage(k, text), platform::vbOK);
        EXPECT_FALSE(RestraintCodeRead(k, text, read));
        hooks.VerifyAllConsumed();
        EXPECT_EQ(read, 7);  // a refused text leaves the code as it was
      }
    }
  }
  EXPECT_EQ(model::SupportCodeText(5), "");
}

TEST_F(NodeAddTest, LoadsCountFromJustAboveTheZeroTolerance) {
  FrmNodeInf& f = AddMode();
  // Exactly at the tolerance a load still counts as none, even in all six boxes, so the node is
  // added without a load row.
  for (int k = 0; k <= 5; ++k) f.txtP[k].SetText("0.00001");
  f.txtX.SetText("100");  // clear of the model's nodes
  f.Command1.UserClick();
  EXPECT_EQ(ModelHeader.NodeCount, 13);
  EXPECT_EQ(ModelHeader.NodeLoadTotal, 0);

  // Just past the tolerance and negative, which shows that the size is compared and not the signed
  // value. The other five boxes keep 0.00001 from the add before.
  f.txtP[5].SetText("-0.000011");
  f.txtX.SetText("101");
  // The definition is switched while the dialog is open, and the row must follow the one current
  // at the moment of adding.
  loads::CurrentLoadDefinition = 2;
  f.Command1.UserClick();
  EXPECT_EQ(ModelHeader.NodeCount, 14);
  ASSERT_EQ(ModelHeader.NodeLoadTotal, 1);
  EXPECT_EQ(model::NodeLoadTable[1].LoadDef, 2);
  EXPECT_EQ(model::LoadDefinitionTable[2].NodeLoadCount, 1);
  EXPECT_EQ(model::LoadDefinitionTable[1].NodeLoadCount, 0);
}

TEST_F(NodeAddTest, WithoutALoadDefinitionOnlyUnloadedNodesAreAdded) {
  loads::CurrentLoadDefinition = 0;
  FrmNodeInf& f = AddMode();
  f.txtX.SetText("100");   // clear of the model's nodes
  f.Command1.UserClick();  // all loads "0": nothing to file
  EXPECT_EQ(ModelHeader.NodeCount, 13);

  f.txtP[0].SetText("3");
  hooks.ExpectMsgBox(NoLoadDefinitionMessage, platform::vbOK);
  // The whole add is refused, not just its load: no node is left behind without the load that was
  // typed for it.
  f.Command1.UserClick();
  EXPECT_EQ(ModelHeader.NodeCount, 13);
  EXPECT_EQ(ModelHeader.NodeLoadTotal, 0);
}

TEST_F(NodeAddTest, TheThousandAndFirstNodeGrowsTheArraysAndTheFiveThousandAndFirstIsRefused) {
  // Brings the model to 1000 nodes, exactly the capacity, so the dialog's next add has to enlarge
  // the arrays.
  for (int n = 13; n <= 1000; ++n) testsupport::NodeAdd(n, n, 0, 0);
  ASSERT_EQ(model::NodeCapacity, 1000);
  FrmNodeInf& f = AddMode();
  f.txtX.SetText("-4");
  f.Command1.UserClick();
  EXPECT_EQ(ModelHeader.NodeCount, 1001);
  EXPECT_EQ(model::NodeCapacity, 2000);
  EXPECT_EQ(model::NodeNumber[1001], 1001);
  EXPECT_EQ(model::NodeX[1001], -4.0);
  // Growing must carry the old rows over. ASSERT stops at the first lost row and avoids up to a
  // thousand failures.
  for (int n = 1; n <= 1000; ++n) ASSERT_EQ(model::NodeNumber[static_cast<std::size_t>(n)], n);
  EXPECT_EQ(model::NodeZ[12], 7.0);

  for (int n = 1002; n <= 5000; ++n) testsupport::NodeAdd(n, n, 0, 0);
  // The number 6000 is free and accepted as a number, so the refusal comes from the count of
  // nodes.
  f.txtNodeNo.SetText("6000");
  hooks.ExpectMsgBox(model::CapacityMessage(model::CapacityKind::Node), platform::vbOK);
  f.Command1.UserClick();
  EXPECT_EQ(ModelHeader.NodeCount, 5000);
  // An index of 0 means that no node has this number. A refused add must not leave an entry in the
  // map.
  EXPECT_EQ(model::NodeIndexByNumber[6000], 0);
}

// The add takes the entries as the dialog holds them, shown or hidden.
TEST_F(NodeAddTest, TheHiddenDialogAddsFromItsEntries) {
  FrmNodeInf& f = frmNodeInf();
  ASSERT_FALSE(f.Visible());
  // The hidden add appends to the selection, so node 3 stays in it ahead of 13 and 14. Adding from
  // the shown dialog ended with an empty selection.
  model::ListAssign(model::SelectedNodeList, {3});
  // NodeAdd is called directly here, so the next free number is put into the box by a separate
  // call before each add.
  NextNodeNoSet();
  f.txtX.SetText("1.5");
  f.txtY.SetText("2");
  f.txtZ.SetText("0");
  NodeAdd();
  EXPECT_EQ(model::OperationCancelled, 0);
  NextNodeNoSet();
  f.txtX.SetText("3");
  NodeAdd();
  EXPECT_EQ(model::OperationCancelled, 0);
  EXPECT_THAT(testsupport::NodeNumbers(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14));
  EXPECT_EQ(model::NodeX[14], 3.0);
  EXPECT_EQ(model::NodeY[14], 2.0);  // entries not set keep what the dialog held
  EXPECT_THAT(testsupport::Entries(model::SelectedNodeList), ElementsAre(3, 13, 14));
  EXPECT_FALSE(f.Visible());
}

class NodeModifyTest : public NodeDialogFixture {
 protected:
  // A double-click on node `n`: the node picked, its number in the box, the
  // dialog shown modally and played by `user`.
  void DoubleClick(int32_t n, std::function<void(FrmNodeInf&)> user) {
    model::ListAssign(model::SelectedNodeList, {n});
    view::PickBegin(view::NodePickBy::NodeInfo);
    view::PickedAnswer(view::PickAnswerTo::NodeInfo, n);
    // Queued before the dialog is shown, since the script runs inside the modal call. When
    // DoubleClick returns, the dialog has been played to its end.
    hooks.ExpectModalShow("frmNodeInf", [user](forms::Form& form) { user(static_cast<FrmNodeInf&>(form)); });
    view::PickDialogShowModal(view::PickHandOffForm());
  }
};

TEST_F(NodeModifyTest, TheDialogShowsThePickedNodeAndStoresTheChanges) {
  // The model counts directions from 1 and the dialog from 0: code and value 3 appear in
  // cmbKyokai[2] and txtUX[2].
  model::NodeBoundaryTable[Row(6)].BoundaryCode(3) = 1;
  model::NodeSupportValueTable[Row(6)].SupportValueText[3] = vb::FixedWidth("0.5", 12);
  testsupport::NodeLoadAdd(1, 6, "-7");
  DoubleClick(6, [&](FrmNodeInf& f) {
    EXPECT_EQ(f.Caption(), "節点情報修正");
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_EQ(f.txtX.Text(), "6");
    EXPECT_EQ(f.txtY.Text(), "0");
    EXPECT_EQ(f.txtZ.Text(), "3.5");
    EXPECT_EQ(f.cmbKyokai[2].Text(), "拘束または強制変位");
    EXPECT_EQ(f.txtUX[2].Text(), "0.5");
    EXPECT_EQ(f.txtP[2].Text(), "-7");
    EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
    f.txtZ.SetText("5");
    f.cmbKyokai[1].SetText("弾性バネ");
    f.cmbKyokai[2].SetText("浮上り考慮＋圧縮バネ");
    // Command4 stores the changes. In this mode Command1, the add button, is disabled.
    f.Command4.UserClick();
  });
  EXPECT_EQ(model::NodeZ[Row(6)], 5.0);
  EXPECT_EQ(Code(6, 2), 2);
  EXPECT_EQ(Code(6, 3), 4);
  EXPECT_EQ(ModelHeader.SpringNodeCount, 1);
  // A spring is a support too: one line of the support reactions.
  EXPECT_EQ(ModelHeader.SupportNodeCount, 1);
  EXPECT_EQ(model::ModelModified, 1);
  EXPECT_EQ(model::ListCount(model::SelectedNodeList), 0);
  // The finish redraws the current window and puts the boxes back.
  EXPECT_EQ(view::DisplayRangeMode, view::RangeCurrentWindow);
  // The coordinate goes back to 0, but the restraint list keeps the text chosen last.
  EXPECT_EQ(frmNodeInf().txtZ.Text(), "0");
  EXPECT_EQ(frmNodeInf().cmbKyokai[2].Text(), "浮上り考慮＋圧縮バネ");
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(NodeModifyTest, RenumberingRewritesEveryReference) {
  // Node 5 everywhere it can stand.
  testsupport::MemberAdd(101, 5, 6);
  testsupport::MemberAdd(102, 1, 5);
  // With AxisMethod 1 the text AxisP1Text holds a node number, so renumbering has to rewrite a
  // text as well as the numeric references.
  const int32_t axisRow = testsupport::MemberAdd(103, 1, 2);
  model::FrameMemberTable[static_cast<std::size_t>(axisRow)].AxisMethod = 1;
  model::FrameMemberTable[static_cast<std::size_t>(axisRow)].AxisP1Text = vb::FixedWidth("5", 12);
  testsupport::TrussAdd(201, 2, 5);
  testsupport::WallAdd(301, {1, 2, 5, 6});
  testsupport::InclinedNodeAdd(5);
  // A negative representative marks a rigid floor. In a dependent list, a negative entry ends a
  // range that begins at the entry before it. The sign must outlive renumbering, so -5 becomes
  // -13.
  testsupport::SameMoveAdd(-5, {1, 2});
  testsupport::SameMoveAdd(9, {5, 10, -5, 11});
  testsupport::NodeLoadAdd(1, 5, "-3");
  testsupport::NodeLoadAdd(2, 5, "-4");
  testsupport::PlaneLoadAdd(1, 1, {1, 2, 6, 5});

  // The second group's range runs backwards (10 to 5): it names no set of
  // nodes to keep, so it is renumbered entry by entry with a warning.
  hooks.ExpectMsgBox(model::SameMoveRangesChangedWarning, platform::vbOK,
                     platform::vbOKOnly + platform::vbExclamation);
  DoubleClick(5, [](FrmNodeInf& f) {
    f.txtNodeNo.SetText("13");
    f.Command4.UserClick();
  });

  struct Ref {
    const char* what;
    int32_t value;
    int32_t expected;
  };
  const auto& g1 = model::SameMoveTable[1];
  const auto& g2 = model::SameMoveTable[2];
  // The node keeps row 5 and changes only its number, so the map leads from 13 to 5 and from the
  // old number to 0. A few references that never were 5 are included to catch a rewrite that goes
  // too far.
  const std::vector<Ref> refs = {
      {"member I", model::MemberNodeI[1], 13},
      {"member J", model::MemberNodeJ[2], 13},
      {"member I not 5", model::MemberNodeI[2], 1},
      {"axis reference", static_cast<int32_t>(vb::Val(model::FrameMemberTable[3].AxisP1Text)), 13},
      {"truss J", model::TrussTable[1].NodeJ, 13},
      {"wall corner", model::WallTable[1].WallNode[3], 13},
      {"inclined row", model::InclinedNodeTable[1].NodeNo, 13},
      {"rigid floor representative", g1.RepresentativeNode(), -13},
      {"dependent", g2.DependentNode(1), 13},
      {"range entry", g2.DependentNode(3), -13},
      {"other dependent", g2.DependentNode(2), 10},
      {"load of definition 1", model::NodeLoadTable[1].LoadNode, 13},
      {"load of definition 2", model::NodeLoadTable[2].LoadNode, 13},
      {"floor-load corner", model::PlaneLoadTable[1].PanelNode[4], 13},
      {"map of the old number", model::NodeIndexByNumber[5], 0},
      {"map of the new number", model::NodeIndexByNumber[13], 5},
      {"row number", model::NodeNumber[5], 13},
      {"largest number", model::MaxNodeNumber, 13},
  };
  for (const Ref& r : refs) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.value, r.expected);
  }
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(NodeModifyTest, ARenumberedNodeKeepsItsGroupsWhateverRangeItsNumbersFallIn) {
  // A rigid floor of 5 over 6..8 and 12..20 (of which only 12 exists), and
  // a group of 1 over 2..4.
  struct Case {
    const char* what;
    int32_t node, number;
    std::vector<int32_t> floor, group;
  };
  // The floor starts with 6, 7, 8 and 12. When 7 becomes 20, it leaves the first range and must
  // appear once through the second. When 3 becomes 15, it falls inside 12 to 20 but stays with the
  // group of 1. When 9 becomes 16, it belonged to no group and must join none.
  const Case cases[] = {
      {"out of the floor's range into another", 7, 20, {6, 8, 12, 20}, {2, 3, 4}},
      {"a range end out of its range", 8, 30, {6, 7, 12, 30}, {2, 3, 4}},
      {"from a group into the floor's range", 3, 15, {6, 7, 8, 12}, {2, 4, 15}},
      {"from no group into the floor's range", 9, 16, {6, 7, 8, 12}, {2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case renumbers nodes and rewrites groups, so the next one needs a new model.
    SetUp();
    testsupport::SameMoveAdd(-5, {6, -8, 12, -20});
    testsupport::SameMoveAdd(1, {2, -4});
    DoubleClick(c.node, [&](FrmNodeInf& f) {
      f.txtNodeNo.SetText(std::to_string(c.number));
      f.Command4.UserClick();
    });
    ASSERT_EQ(model::NodeNumber[Row(c.number)], c.number);
    // The ranges are compared as the nodes they stand for. Neither the way the entries are written
    // after renumbering nor their order matters here, hence the sorting.
    std::vector<int32_t> floor = model::SameMoveDependentNodes(model::SameMoveTable[1]);
    std::vector<int32_t> group = model::SameMoveDependentNodes(model::SameMoveTable[2]);
    std::sort(floor.begin(), floor.end());
    std::sort(group.begin(), group.end());
    EXPECT_EQ(floor, c.floor);
    EXPECT_EQ(group, c.group);
    TearDown();
  }
}

TEST_F(NodeModifyTest, ANodeAddedInsideARangeJoinsNoGroup) {
  // The range 6 to 100 takes in the existing nodes 6 to 12 and also the free number 13. Adding 13
  // must therefore change the range, or the new node would slip into the floor.
  testsupport::SameMoveAdd(-5, {6, -100});
  FrmNodeInf& f = frmNodeInf();
  f.AddModeSet();
  f.txtNodeNo.SetText("13");
  f.txtZ.SetText("9");
  f.Command1.UserClick();
  ASSERT_EQ(model::NodeNumber[Row(13)], 13);
  std::vector<int32_t> floor = model::SameMoveDependentNodes(model::SameMoveTable[1]);
  EXPECT_EQ(floor, (std::vector<int32_t>{6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(NodeModifyTest, ARefusedNumberPutsTheOldOneBackAndChangesNothing) {
  testsupport::MemberAdd(101, 5, 6);
  for (const auto& [typed, message] : std::vector<std::pair<std::string, std::string>>{
           {"6", NodeUsedMessage}, {"0", NodeZeroMessage}, {"200000", model::NumberRangeMessage}}) {
    SCOPED_TRACE(typed);
    hooks.ExpectMsgBox(message, platform::vbOK);
    DoubleClick(5, [&](FrmNodeInf& f) {
      f.txtNodeNo.SetText(typed);
      // A second, valid change goes with the bad number, so storing X before the number is checked
      // would be noticed.
      f.txtX.SetText("99");
      f.Command4.UserClick();
      EXPECT_TRUE(f.Visible());
      // Unlike the add, which keeps the refused number for correction, the modify puts the node's
      // own number back.
      EXPECT_EQ(f.txtNodeNo.Text(), "5");
      f.Command2.UserClick();
    });
    EXPECT_EQ(model::NodeNumber[5], 5);
    EXPECT_EQ(model::NodeX[5], 0.0);
    EXPECT_EQ(model::MemberNodeI[1], 5);
    EXPECT_EQ(model::ModelModified, 0);
  }
}

TEST_F(NodeModifyTest, LoadsOfTheCurrentDefinitionAreRewrittenAddedOrRemoved) {
  testsupport::NodeLoadAdd(1, 4, "-3");
  testsupport::NodeLoadAdd(2, 4, "-4");
  // With its one load at 0, the row of definition 1 goes. The row of definition 2 moves up from
  // row 2 to row 1, and the row it leaves is cleared to node 0.
  DoubleClick(4, [](FrmNodeInf& f) {
    f.txtP[2].SetText("0");
    f.Command4.UserClick();
  });
  ASSERT_EQ(ModelHeader.NodeLoadTotal, 1);  // only definition 1's row went
  EXPECT_EQ(model::NodeLoadTable[1].LoadDef, 2);
  EXPECT_EQ(model::NodeLoadTable[2].LoadNode, 0);
  EXPECT_EQ(model::LoadDefinitionTable[1].NodeLoadCount, 0);
  EXPECT_EQ(model::LoadDefinitionTable[2].NodeLoadCount, 1);

  // The same node now shows the load of the other definition, so the dialog must read the current
  // definition each time it opens.
  loads::CurrentLoadDefinition = 2;
  DoubleClick(4, [](FrmNodeInf& f) {
    EXPECT_EQ(f.txtP[2].Text(), "-4");
    f.txtP[0].SetText("2");
    f.Command4.UserClick();
  });
  EXPECT_THAT(LoadTexts(1), ElementsAre("2", "", "-4", "", "", ""));  // stored as the boxes showed them

  // Node 7 has no row in definition 2, so a new one is made after the existing row.
  DoubleClick(7, [](FrmNodeInf& f) {
    f.txtP[3].SetText("1.5");
    f.Command4.UserClick();
  });
  ASSERT_EQ(ModelHeader.NodeLoadTotal, 2);
  EXPECT_EQ(model::NodeLoadTable[2].LoadNode, 7);
  EXPECT_EQ(model::LoadDefinitionTable[2].NodeLoadCount, 2);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// A node with two rows in one definition carries their sum, and the dialog
// shows it: a direction left as shown keeps its rows, a changed one becomes
// the node's load, and emptying every box takes every row.
TEST_F(NodeModifyTest, TheDialogShowsAndSetsTheNodesWholeLoadOverItsRows) {
  // Collects node 4's rows of definition 1 in table order, so the comparisons show both how many
  // rows remain and which row carries what.
  const auto rows = [] {
    std::vector<std::vector<std::string>> out;
    for (int32_t r = 1; r <= ModelHeader.NodeLoadTotal; ++r)
      if (model::NodeLoadTable[static_cast<std::size_t>(r)].LoadNode == 4 &&
          model::NodeLoadTable[static_cast<std::size_t>(r)].LoadDef == 1)
        out.push_back(LoadTexts(r));
    return out;
  };
  // Gives node 4 two rows: X 2 with Z -3, then X 3 alone. Each row number returned by NodeLoadAdd
  // is used to fill in that row's X.
  const auto put = [] {
    model::NodeLoadTable[static_cast<std::size_t>(testsupport::NodeLoadAdd(1, 4, "-3"))].LoadValueText[1] =
        vb::FixedWidth("2", 12);
    model::NodeLoadTable[static_cast<std::size_t>(testsupport::NodeLoadAdd(1, 4, ""))].LoadValueText[1] =
        vb::FixedWidth("3", 12);
  };
  put();
  DoubleClick(4, [](FrmNodeInf& f) {
    EXPECT_EQ(f.txtP[0].Text(), "5") << "the sum of the two rows";
    EXPECT_EQ(f.txtP[2].Text(), "-3") << "one row carries it: as typed";
    // Only Z is changed. The X box still holds the 5 it was shown with, so the rows keep 2 and 3
    // and are not merged into one.
    f.txtP[2].SetText("-8");
    f.Command4.UserClick();
  });
  EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"2", "", "-8", "", "", ""}, {"3", "", "", "", "", ""}}))
      << "X as shown keeps its two rows";

  DoubleClick(4, [](FrmNodeInf& f) {
    // Now X differs from the 5 shown. The first row takes 1, and the second, left with nothing, is
    // removed.
    f.txtP[0].SetText("1");
    f.Command4.UserClick();
  });
  EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"1", "", "-8", "", "", ""}}));

  // Starts again from a fresh model with the two original rows, to empty both directions in one
  // go.
  SetUp();
  put();
  DoubleClick(4, [](FrmNodeInf& f) {
    f.txtP[0].SetText("0");
    f.txtP[2].SetText("0");
    f.Command4.UserClick();
  });
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(model::LoadDefinitionTable[1].NodeLoadCount, 0);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(NodeModifyTest, CancelChangesNothingAndDoesNotRedraw) {
  // Serves as a marker: the finish of a stored change sets the current window, so finding the
  // whole model unchanged shows that Cancel skipped it.
  view::DisplayRangeMode = view::RangeWholeModel;
  DoubleClick(3, [](FrmNodeInf& f) {
    f.txtX.SetText("50");
    f.cmbKyokai[0].SetText("弾性バネ");
    f.Command2.UserClick();
  });
  EXPECT_EQ(model::NodeX[3], 12.0);
  EXPECT_EQ(Code(3, 1), 0);
  EXPECT_EQ(model::ModelModified, 0);
  EXPECT_EQ(view::DisplayRangeMode, view::RangeWholeModel);
  EXPECT_EQ(model::OperationCancelled, 1);
}

// A real double-click: press, release, the double-click (which shows the
// dialog) and the last release, which arrives while the dialog shows itself.
TEST_F(NodeModifyTest, TheReleaseEndingTheDoubleClickKeepsTheNodePicked) {
  const std::size_t row = Row(6);
  // Turns the node's projected place into a canvas position: distance from the smallest projected
  // value, times the scale, plus the margin. The clicks land exactly on the node.
  const auto cx = static_cast<float>((view::NodeScreenX[row] - view::ProjectedMinX) * view::ViewScaleX + view::ViewMarginX);
  const auto cy = static_cast<float>((view::NodeScreenY[row] - view::ProjectedMinY) * view::ViewScaleY + view::ViewMarginY);
  view::pct1_MouseDown(forms::vbLeftButton, 0, cx, cy);
  view::pct1_MouseUp(forms::vbLeftButton, 0, cx, cy);
  bool released = false;
  // The hook delivers the last release while events are being processed. The flag is set before
  // the call, so the release comes once, even if handling it processes events again.
  const auto scripted = platform::SetDoEventsHook([&] {
    if (released) return;
    released = true;
    view::pct1_MouseUp(forms::vbLeftButton, 0, cx, cy);
  });
  hooks.ExpectModalShow("frmNodeInf", [](forms::Form& form) {
    auto& f = static_cast<FrmNodeInf&>(form);
    EXPECT_EQ(f.txtNodeNo.Text(), "6");
    f.txtZ.SetText("5");
    f.Command4.UserClick();
  });
  view::pct1_DblClick();
  // The replaced hook refers to locals of this test, so the former one goes back before they
  // disappear.
  platform::SetDoEventsHook(scripted);
  // Without this, the test would also pass if the release had never arrived.
  EXPECT_TRUE(released);
  EXPECT_EQ(model::NodeZ[row], 5.0);
  // The double click's pick is over with its dialog: nothing of it is left.
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
  EXPECT_EQ(view::NodePickRequester, view::NodePickBy::None);
}

TEST_F(NodeModifyTest, SectionDesignModeOffersNoModify) {
  // The stiffness-ratio, eigenvalue and section-design modes offer no modify.
  const auto kept = view::ProgramModeOf;
  const std::pair<view::ProgramModeCode, bool> modes[] = {
      {view::ModeMain, true}, {view::ModeF, false}, {view::ModeE, false}, {view::ModeM, false}, {view::ModeL, true}};
  for (const auto& [mode, modifiable] : modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    view::ProgramModeOf = [mode] { return mode; };
    DoubleClick(3, [modifiable](FrmNodeInf& f) {
      EXPECT_EQ(f.Command4.Enabled(), modifiable);
      // The dialog is closed by Cancel in every mode, so each pass starts from the same unchanged
      // node.
      f.Command2.UserClick();
    });
  }
  view::ProgramModeOf = kept;
}

}  // namespace
}  // namespace zelk::edit::test

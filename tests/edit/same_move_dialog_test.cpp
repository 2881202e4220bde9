// The equal-displacement and rigid-floor groups: listing, directions, adding,
// deleting and renumbering representatives, and re-picking the dependents.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "edit/FrmEqualDisplacement.h"
#include "edit/NodeDialogFixture.h"
#include "model/ModelCapacity.h"
#include "model/SameMoveNodes.h"
#include "platform/MsgBox.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit::test {
namespace {

using model::ModelHeader;
using ::testing::ElementsAre;

// Reads the entries as stored, from 1 up to the count, so a range stays in its written form: 5, -8
// comes back as two values and not as nodes 5 to 8. Slots beyond the count are not looked at.
std::vector<int32_t> Dependents(int32_t g) {
  const auto& group = model::SameMoveTable[static_cast<std::size_t>(g)];
  std::vector<int32_t> out;
  for (int k = 1; k <= group.DependentCount(); ++k) out.push_back(group.DependentNode(k));
  return out;
}

// Flags 1, 2, 3 and 6 answer to the boxes chkDirX, chkDirY, chkDirZ and chkDirMZ; the tests below
// tick a box and then read its flag here.
std::vector<int32_t> Flags(int32_t g) {
  std::vector<int32_t> out;
  for (int k = 1; k <= 6; ++k) out.push_back(model::SameMoveTable[static_cast<std::size_t>(g)].DirectionFlag(k));
  return out;
}

// Each test starts with three groups that between them cover the stored forms: row 1 is a rigid
// floor, marked by the negative representative -15; row 2 ties node 9 in two directions; row 3
// ties node 16 in one direction and holds a range. Rows count from 1, so row 3 stands at index 2
// of the dialog's list.
class SameMoveTest : public NodeDialogFixture {
 protected:
  void SetUp() override {
    NodeDialogFixture::SetUp();
    testsupport::NodeAdd(15, 20, 20, 0);
    testsupport::NodeAdd(16, 20, 26, 0);
    ViewOfWholeModel();
    testsupport::SameMoveAdd(-15, {1, 2, 3});
    testsupport::SameMoveAdd(9, {10, 11});
    model::SameMoveTable[2].DirectionFlag(1) = 1;
    model::SameMoveTable[2].DirectionFlag(6) = 1;
    // The negative entry closes a range begun by the entry before it: 5, -8 means nodes 5 to 8.
    // The 6 after it names a node the range already holds, so three entries stand for four
    // different nodes.
    testsupport::SameMoveAdd(16, {5, -8, 6});
    model::SameMoveTable[3].DirectionFlag(3) = 1;
  }
  // The Edit menu's item opens the dialog; `user` plays it.
  void Open(std::function<void(FrmEqualDisplacement&)> user) {
    // The expectation has to be in place before Show, because the callback plays the user while
    // the modal show is running. Show returns once the callback has closed or hidden the dialog.
    hooks.ExpectModalShow("frmEqualDisplacement",
                          [user](forms::Form& f) { user(static_cast<FrmEqualDisplacement&>(f)); });
    frmEqualDisplacement().Show(forms::vbModal);
  }
  static std::vector<std::string> Items(const forms::ListControl& list) { return list.Items(); }
};

TEST_F(SameMoveTest, OpeningListsTheGroupsAndShowsTheFirst) {
  Open([](FrmEqualDisplacement& f) {
    // The list shows the representative's magnitude: the rigid floor stored as -15 appears as
    // "15", and its sign is seen in chkGosyo instead.
    EXPECT_THAT(Items(f.cmbEDNo), ElementsAre("15", "9", "16"));
    EXPECT_EQ(f.cmbEDNo.ListIndex(), 0);
    // CurrentGroupRow is the table row, counted from 1, where ListIndex counts from 0.
    EXPECT_EQ(f.CurrentGroupRow, 1);
    EXPECT_EQ(f.chkGosyo.Value(), 1);
    EXPECT_EQ(f.chkDirX.Value(), 0);
    EXPECT_THAT(Items(f.lstDepNo), ElementsAre("1", "2", "3"));
    EXPECT_THAT(testsupport::Entries(model::SelectedNodeList), ElementsAre(1, 2, 3));
    // Command7 confirms a pick, so it stays disabled until the dialog has come back from one.
    EXPECT_FALSE(f.Command7.Enabled());

    f.cmbEDNo.SetListIndex(2);  // a range's entries are listed, the nodes it holds selected
    EXPECT_THAT(Items(f.lstDepNo), ElementsAre("5", "-8", "6"));
    EXPECT_THAT(testsupport::Entries(model::SelectedNodeList), ElementsAre(5, 6, 7, 8));
    EXPECT_EQ(f.chkDirZ.Value(), 1);
    EXPECT_EQ(f.chkGosyo.Value(), 0);
    f.Command9.UserClick();
  });
  EXPECT_FALSE(frmEqualDisplacementLoaded());
  // Closing the dialog also clears the selection that it used to show the group's nodes.
  EXPECT_EQ(model::ListCount(model::SelectedNodeList), 0);
}

// Ticking a box changes the dialog, and the table follows when another group is chosen or Command9
// closes the dialog. The three groups cover the three outcomes: a rigid floor turned into
// directions, directions all cleared, and directions turned into a rigid floor.
TEST_F(SameMoveTest, DirectionsAndRigidFloorAreStoredWhenTheGroupIsLeft) {
  Open([](FrmEqualDisplacement& f) {
    f.chkDirX.UserClick();
    EXPECT_EQ(f.chkGosyo.Value(), 0);  // a direction is no rigid floor
    f.chkDirY.UserClick();
    f.cmbEDNo.SetListIndex(1);
    // Group 9 started with flags 1 and 6 set, so these two clicks untick its boxes.
    f.chkDirX.UserClick();
    f.chkDirMZ.UserClick();  // group 9 left with no box at all
    f.cmbEDNo.SetListIndex(2);
    f.chkGosyo.UserClick();
    // The exclusion works both ways: ticking the rigid floor clears the Z direction that the group
    // had.
    EXPECT_EQ(f.chkDirZ.Value(), 0);
    f.Command9.UserClick();
  });
  EXPECT_EQ(model::SameMoveTable[1].RepresentativeNode(), 15);
  EXPECT_THAT(Flags(1), ElementsAre(1, 1, 0, 0, 0, 0));
  // A group left without any direction is stored as a rigid floor, so 9 becomes -9 although
  // chkGosyo was not clicked for it.
  EXPECT_EQ(model::SameMoveTable[2].RepresentativeNode(), -9);
  EXPECT_THAT(Flags(2), ElementsAre(0, 0, 0, 0, 0, 0));
  EXPECT_EQ(model::SameMoveTable[3].RepresentativeNode(), -16);
  // Changing the kind of a group leaves its entries alone, with the range still in its written
  // form.
  EXPECT_THAT(Dependents(3), ElementsAre(5, -8, 6));
}

// The answers are used up in this order by the three clicks of Command1: an empty one cancels, 21
// makes row 4 and 12 makes row 5.
TEST_F(SameMoveTest, AddingAGroupStoresTheShownOneFirstAndMakesARigidFloor) {
  hooks.ExpectInputBox("新しく追加する代表節点番号を\r入力してください", "");
  hooks.ExpectInputBox("新しく追加する代表節点番号を\r入力してください", "21");
  hooks.ExpectInputBox("新しく追加する代表節点番号を\r入力してください", "12");
  // A representative has to be an existing node, or the answer 21 would be refused as missing.
  testsupport::NodeAdd(21, 30, 30, 0);
  ViewOfWholeModel();
  Open([](FrmEqualDisplacement& f) {
    f.Command1.UserClick();  // cancelled: nothing
    EXPECT_EQ(ModelHeader.SameMoveGroupCount, 3);
    // Group 15 is still the one shown when the next click adds a group. Its Y box must reach the
    // table before the dialog moves on to the new row, or the change would be lost.
    f.chkDirY.UserClick();
    f.Command1.UserClick();
    EXPECT_EQ(ModelHeader.SameMoveGroupCount, 4);
    EXPECT_THAT(Items(f.cmbEDNo), ElementsAre("15", "9", "16", "21"));
    EXPECT_EQ(f.cmbEDNo.ListIndex(), 3);
    EXPECT_EQ(f.lstDepNo.ListCount(), 0);
    f.Command1.UserClick();
    f.Command9.UserClick();
  });
  // The sign turned positive because the Y box replaced the rigid floor.
  EXPECT_EQ(model::SameMoveTable[1].RepresentativeNode(), 15);  // its box kept
  EXPECT_THAT(Flags(1), ElementsAre(0, 1, 0, 0, 0, 0));
  EXPECT_EQ(model::SameMoveTable[4].RepresentativeNode(), -21);
  EXPECT_EQ(model::SameMoveTable[4].DependentCount(), 0);
  EXPECT_EQ(model::SameMoveTable[5].RepresentativeNode(), -12);
  EXPECT_EQ(model::ModelModified, 1);
}

// Every unusable answer is given twice, once to Command1 for a new group and once to Command3 for
// renumbering the shown one, and both must give the same message and leave the table as it was.
TEST_F(SameMoveTest, RepresentativesThatCannotBeAreRefused) {
  struct Case {
    const char* answer;
    std::string message;
  };
  // Text that is no number is treated like 0. The numbers 44 and 200000 name no node, the second
  // being far above any number the model uses. The full-width ９ is read as 9, which already
  // represents the second group.
  const std::vector<Case> cases = {{"0", RepresentativeZeroMessage},
                                   {"abc", RepresentativeZeroMessage},
                                   {"44", RepresentativeMissingMessage},
                                   {"200000", RepresentativeMissingMessage},
                                   {"９", RepresentativeUsedMessage}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    hooks.ExpectInputBox("新しく追加する代表節点番号を\r入力してください", c.answer);
    hooks.ExpectMsgBox(c.message, platform::vbOK);
    hooks.ExpectInputBox("変更後の新しい代表節点番号を\r入力してください", c.answer);
    hooks.ExpectMsgBox(c.message, platform::vbOK);
    Open([](FrmEqualDisplacement& f) {
      f.Command1.UserClick();
      f.Command3.UserClick();
      f.Command9.UserClick();
    });
    EXPECT_EQ(ModelHeader.SameMoveGroupCount, 3);
    EXPECT_EQ(model::SameMoveTable[1].RepresentativeNode(), -15);
  }
  // A group may be given its own representative again.
  hooks.ExpectInputBox("変更後の新しい代表節点番号を\r入力してください", "15");
  // Node 4 represents no group and is accepted. The answer before it, 15, brings no message, since
  // a group's own number does not count as used.
  hooks.ExpectInputBox("変更後の新しい代表節点番号を\r入力してください", "4");
  Open([](FrmEqualDisplacement& f) {
    f.Command3.UserClick();
    f.Command3.UserClick();
    EXPECT_THAT(Items(f.cmbEDNo), ElementsAre("4", "9", "16"));
    EXPECT_EQ(f.chkGosyo.Value(), 1);
    f.Command9.UserClick();
  });
  EXPECT_EQ(model::SameMoveTable[1].RepresentativeNode(), -4);  // the rigid floor's sign is kept
}

// Another node representing a group leaves the group tying the same nodes:
// the old representative stays in it as a dependant, whether the new one was
// a dependant or came from outside the group.
TEST_F(SameMoveTest, ANewRepresentativeKeepsTheOldOneInTheGroup) {
  // The group ties nodes 5 to 8 and 16. With 4 from outside, 16 joins the four dependants; with 7,
  // that node leaves them and 16 takes its place; with 16 nothing changes.
  struct Case {
    const char* answer;
    std::vector<int32_t> nodes;  // the dependants after, sorted
  };
  const std::vector<Case> cases = {{"4", {5, 6, 7, 8, 16}}, {"7", {5, 6, 8, 16}}, {"16", {5, 6, 7, 8}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // The round before left another representative and other entries in row 3, so both are put
    // back. The direction flag needs no reset, as renumbering must not touch it.
    model::SameMoveTable[3].RepresentativeNode() = 16;
    model::SameMoveEntriesSet(model::SameMoveTable[3], {5, -8, 6});
    hooks.ExpectInputBox("変更後の新しい代表節点番号を\r入力してください", c.answer);
    Open([](FrmEqualDisplacement& f) {
      f.cmbEDNo.SetListIndex(2);
      f.Command3.UserClick();
      f.Command9.UserClick();
    });
    // The entries are expanded to single nodes and sorted, so the comparison does not depend on
    // how ranges happen to be written.
    std::vector<int32_t> nodes = model::SameMoveDependentNodes(model::SameMoveTable[3]);
    std::sort(nodes.begin(), nodes.end());
    EXPECT_EQ(std::abs(model::SameMoveTable[3].RepresentativeNode()), std::atoi(c.answer));
    EXPECT_EQ(nodes, c.nodes);
    EXPECT_THAT(Flags(3), ElementsAre(0, 0, 1, 0, 0, 0));
  }
}

TEST_F(SameMoveTest, TheTwoHundredAndFirstGroupIsRefused) {
  // Rows 4 to 200 are added straight to the table, which with the three of the fixture makes 200.
  // Node 4 would be a valid representative, so the full table is the one reason left to refuse it.
  for (int g = 4; g <= 200; ++g) testsupport::SameMoveAdd(100 + g, {});
  hooks.ExpectInputBox("新しく追加する代表節点番号を\r入力してください", "4");
  hooks.ExpectMsgBox(model::CapacityMessage(model::CapacityKind::SameMoveGroup), platform::vbOK);
  Open([](FrmEqualDisplacement& f) {
    f.Command1.UserClick();
    f.Command9.UserClick();
  });
  EXPECT_EQ(ModelHeader.SameMoveGroupCount, 200);
}

// Row 3 has to move down into the gap with its representative, entries and flags together, and the
// row it leaves has to be emptied.
TEST_F(SameMoveTest, DeletingTheSecondOfThreeGroups) {
  hooks.ExpectMsgBox("表示中の代表節点を削除します", platform::vbCancel, platform::vbOKCancel);
  hooks.ExpectMsgBox("表示中の代表節点を削除します", platform::vbOK, platform::vbOKCancel);
  Open([](FrmEqualDisplacement& f) {
    f.cmbEDNo.SetListIndex(1);
    f.Command2.UserClick();
    EXPECT_EQ(ModelHeader.SameMoveGroupCount, 3);
    f.Command2.UserClick();
    EXPECT_THAT(Items(f.cmbEDNo), ElementsAre("15", "16"));
    // After the deletion the dialog shows the first group again.
    EXPECT_EQ(f.CurrentGroupRow, 1);
    f.Command9.UserClick();
  });
  ASSERT_EQ(ModelHeader.SameMoveGroupCount, 2);
  EXPECT_EQ(model::SameMoveTable[2].RepresentativeNode(), 16);
  EXPECT_THAT(Dependents(2), ElementsAre(5, -8, 6));
  EXPECT_THAT(Flags(2), ElementsAre(0, 0, 1, 0, 0, 0));
  EXPECT_EQ(model::SameMoveTable[3].RepresentativeNode(), 0);
  EXPECT_EQ(model::SameMoveTable[3].DependentCount(), 0);
  // Read directly, because Dependents stops at the count and would not show an entry left behind
  // in the emptied row.
  EXPECT_EQ(model::SameMoveTable[3].DependentNode(1), 0);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(SameMoveTest, RepickedDependentsAreSortedWithoutRepresentativesAndKeepWhatThePickCouldNotShow) {
  // Node 5 stands outside the displayed part of the model: group 16's entries
  // 5, -8, 6 (nodes 5 to 8) are listed, 6, 7 and 8 selected.
  auto& shown = model::DisplayedNodeList;
  // The list holds table rows and not node numbers, hence Row(5). Zeroing the entry hides the node
  // while the count in element 0 stays.
  for (int32_t k = 2; k <= shown[0]; ++k)
    if (shown[static_cast<std::size_t>(k)] == static_cast<int32_t>(Row(5))) shown[static_cast<std::size_t>(k)] = 0;
  // Command4 hides the dialog to let the user pick, which ends the modal show, so Open returns
  // with the pick still under way.
  Open([](FrmEqualDisplacement& f) {
    f.cmbEDNo.SetListIndex(2);
    f.Command4.UserClick();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(view::MouseMode, view::Mouse::NodeRange);
    EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::EqualDisplacement);
    // The saved list holds the dependants that could be shown and also the group's own
    // representative, 16.
    EXPECT_THAT(testsupport::Entries(model::SavedNodeList), ElementsAre(6, 7, 8, 16));
  });
  // The user changes the selection in the view and confirms it.
  model::ListAssign(model::SelectedNodeList, {12, 9, 6, 4, 15});
  // Of the picks 12, 9, 6, 4 and 15, nodes 9 and 15 represent groups and are dropped. The rest
  // with node 5 gives 4, 5, 6, 12, and the run 4 to 6 is written as 4, -6.
  hooks.ExpectModalShow("frmEqualDisplacement", [](forms::Form& form) {
    auto& f = static_cast<FrmEqualDisplacement&>(form);
    EXPECT_TRUE(f.Command7.Enabled());
    EXPECT_FALSE(f.Command4.Enabled());
    f.Command7.UserClick();
    // The picks and node 5, which the pick could not show: 4 to 6 and 12.
    EXPECT_THAT(Items(f.lstDepNo), ElementsAre("4", "-6", "12"));
    EXPECT_TRUE(f.Command4.Enabled());
    f.Command9.UserClick();
  });
  // Confirming the pick shows the dialog again, so the expectation above must be registered first.
  view::DecideMouseSelect();
  EXPECT_THAT(Dependents(3), ElementsAre(4, -6, 12));
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
}

TEST_F(SameMoveTest, ARangeIsTheNodesItHoldsEachShownAndPickedByItself) {
  // Group 16 holds 5, -8, 6: nodes 5 to 8. Each is selected when the group
  // is shown, and the pick decides each: entries that still name the same
  // nodes stay as they were, others are written afresh.
  struct Case {
    const char* name;
    std::vector<int32_t> picked;
    std::vector<int32_t> after;
  };
  // The first case gives the old nodes in another order and must leave 5, -8, 6 untouched,
  // repeated 6 included. The others change the set of nodes, so the entries are rebuilt in
  // ascending order and consecutive nodes become a range, as 5, 6, 7 become 5, -7.
  for (const Case& c : {Case{"the same nodes picked again", {8, 7, 6, 5}, {5, -8, 6}},
                        Case{"one node of the range left out", {5, 6, 7}, {5, -7}},
                        Case{"the range left for other nodes", {12, 6}, {6, 12}},
                        Case{"picks before and after the range start", {2, 5, 11}, {2, 5, 11}}}) {
    SCOPED_TRACE(c.name);
    // The round before may have rewritten the entries, so each case starts from the range again.
    model::SameMoveTable[3].DependentNode(1) = 5;
    model::SameMoveTable[3].DependentNode(2) = -8;
    model::SameMoveTable[3].DependentNode(3) = 6;
    model::SameMoveTable[3].DependentCount() = 3;
    Open([](FrmEqualDisplacement& f) {
      f.cmbEDNo.SetListIndex(2);
      EXPECT_THAT(testsupport::Entries(model::SelectedNodeList), ElementsAre(5, 6, 7, 8));
      f.Command4.UserClick();
    });
    model::ListAssign(model::SelectedNodeList, c.picked);
    hooks.ExpectModalShow("frmEqualDisplacement", [](forms::Form& form) {
      auto& f = static_cast<FrmEqualDisplacement&>(form);
      f.Command7.UserClick();
      f.Command9.UserClick();
    });
    view::DecideMouseSelect();
    EXPECT_EQ(Dependents(3), c.after);
    // Checked inside the loop so that an expectation left over is reported under its own case; the
    // forms are then discarded to give the next case a fresh dialog.
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
  }
}

TEST_F(SameMoveTest, CancellingTheRepickRestoresTheSelectionAndKeepsTheGroup) {
  Open([](FrmEqualDisplacement& f) { f.Command4.UserClick(); });
  model::ListAssign(model::SelectedNodeList, {7, 8});
  hooks.ExpectModalShow("frmEqualDisplacement", [](forms::Form& form) {
    auto& f = static_cast<FrmEqualDisplacement&>(form);
    // Command8 gives up the pick: the changed selection 7, 8 is replaced by the group's nodes as
    // they were before Command4.
    f.Command8.UserClick();
    EXPECT_THAT(testsupport::Entries(model::SelectedNodeList), ElementsAre(1, 2, 3));
    EXPECT_TRUE(f.Command9.Enabled());
    EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
    f.Command9.UserClick();
  });
  view::DecideMouseSelect();
  EXPECT_THAT(Dependents(1), ElementsAre(1, 2, 3));
  EXPECT_EQ(model::ModelModified, 0);
}

TEST_F(SameMoveTest, AThousandAndFirstDependentIsRefused) {
  // Every other number: no two of them make a range.
  for (int n = 17; n <= 2017; n += 2) testsupport::NodeAdd(n, n, 50, 0);
  ViewOfWholeModel();
  Open([](FrmEqualDisplacement& f) { f.Command4.UserClick(); });
  std::vector<int32_t> picked;
  for (int n = 17; n <= 2017; n += 2) picked.push_back(n);
  model::ListAssign(model::SelectedNodeList, picked);
  hooks.ExpectMsgBox(model::CapacityMessage(model::CapacityKind::SameMoveDependent), platform::vbOK);
  hooks.ExpectModalShow("frmEqualDisplacement", [](forms::Form& form) {
    auto& f = static_cast<FrmEqualDisplacement&>(form);
    // The count is checked before anything is stored, so the refusal leaves the old entries 1, 2,
    // 3 whole.
    f.Command7.UserClick();
    f.Command9.UserClick();
  });
  view::DecideMouseSelect();
  EXPECT_THAT(Dependents(1), ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace zelk::edit::test

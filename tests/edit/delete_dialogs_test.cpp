// The delete dialogs leave the picked items pending; the next command (or
// "削除＆他…選択" at once) deletes them with their cascade; the undo drops a
// pending deletion and keeps what hangs on the items, floor loads included.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "edit/CopyDeleteUndo.h"
#include "edit/FrmNodeDel.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/PendingDelete.h"
#include "platform/forms/Form.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;
using ::testing::ElementsAre;

// Plays the node and member delete dialogs through scripted modal shows and checks what they leave
// in the pending lists, the tables and the view state. SetUp builds a model where node 2 carries a
// frame member, a truss, a wall and a floor load. NodePick or MemberPick then fills the selection,
// starts a pick and opens the dialog, where a callback presses a button. From there a test calls
// PendingDeleteRun to carry the deletion out or CopyDeleteUndo to drop it. Model and view are
// global state, so SetUp rebuilds them for each test.
class DeleteDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    EditModelStart(2);
    for (int n = 1; n <= 6; ++n) NodeAdd(n, n, 0, 10 * n);
    MemberAdd(12, 1, 2);   // frame member on node 2
    MemberAdd(13, 3, 4);
    TrussAdd(5, 2, 5);     // truss on node 2
    WallAdd(7, {2, 3, 5, 6});  // wall with node 2 as a corner
    NodeLoadAdd(1, 2);
    NodeLoadAdd(2, 4);
    CmqLoadAdd(1, 12);
    MemberLoadAdd(2, 12);
    MemberLoadAdd(1, 13);
    SpringAdd(12);
    StressPointAdd(12);
    // Floor load 21 rests on nodes 2, 3 and 4, load 22 on 3, 4 and 5: deleting node 2 takes 21
    // alone, deleting node 4 takes both.
    PlaneLoadAdd(1, 21, {2, 3, 4, 0});
    PlaneLoadAdd(1, 22, {3, 4, 5, 0});
    model::ModelExtentSet();
    ViewStart(nullptr);
    // Zeroed after the model is built, so that a later 1 comes from the dialog and a later 0 shows
    // that Cancel left the model alone.
    model::ModelModified = 0;
    model::ListClear(model::SelectedNodeList);
    model::ListClear(model::SelectedElementList);
  }
  void TearDown() override {
    // Fails the test if a scripted dialog or message never appeared, which catches a pick that
    // ends without opening its dialog.
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
  }
  // A finished node pick for the node-delete dialog; `user` plays the dialog.
  void NodePick(std::vector<int32_t> nodes, std::function<void(FrmNodeDel&)> user) {
    model::ListAssign(model::SelectedNodeList, nodes);
    view::PickBegin(view::NodeRangeBy::NodeDelete);
    // Scripted before the pick is decided: DecideMouseSelect opens the dialog modally, so the
    // callback has to be waiting by then.
    hooks.ExpectModalShow("frmNodeDel", [user](forms::Form& f) { user(static_cast<FrmNodeDel&>(f)); });
    view::DecideMouseSelect();
  }
  // Takes element ids, not the numbers the user sees: the row itself for a frame member, 18000
  // plus the row for a truss, 36000 plus the row for a wall. Member 12 is therefore 1, truss 5 is
  // 18001 and wall 7 is 36001.
  void MemberPick(std::vector<int32_t> ids, std::function<void(FrmMemberDel&)> user) {
    model::ListAssign(model::SelectedElementList, ids);
    view::PickBegin(view::MemberRangeBy::MemberDelete);
    hooks.ExpectModalShow("frmMemberDel", [user](forms::Form& f) { user(static_cast<FrmMemberDel&>(f)); });
    view::DecideMouseSelect();
  }
  testing::ScriptedHooks hooks;
};

TEST_F(DeleteDialogTest, NodeDeleteAndFinishLeavesEverythingPendingUntilTheNextCommand) {
  NodePick({2}, [](FrmNodeDel& f) {
    EXPECT_THAT(f.lstNodeNo.Items(), ElementsAre("2"));
    EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
    f.Command1.UserClick();
  });
  EXPECT_THAT(Entries(model::PendingNodeDeletions), ElementsAre(2));
  // Member 12, truss 5 and wall 7 have node 2 at an end or a corner; member 13 runs from 3 to 4
  // and is not listed.
  EXPECT_THAT(Entries(model::PendingElementDeletions), ElementsAre(1, 18001, 36001));
  // Nothing has left the tables yet, the floor loads on the node included.
  EXPECT_EQ(ModelHeader.NodeCount, 6);
  EXPECT_THAT(MemberNumbers(), ElementsAre(12, 13));
  EXPECT_THAT(PlaneLoadNumbers(), ElementsAre(21, 22));
  EXPECT_EQ(model::ModelModified, 1);
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::None);
  EXPECT_FALSE(frmNodeDelLoaded());

  model::PendingDeleteRun();  // the next command
  EXPECT_THAT(NodeNumbers(), ElementsAre(1, 3, 4, 5, 6));
  EXPECT_THAT(MemberNumbers(), ElementsAre(13));
  EXPECT_EQ(ModelHeader.TrussCount, 0);
  EXPECT_EQ(ModelHeader.WallCount, 0);
  EXPECT_THAT(NodeLoadNodes(), ElementsAre(4));
  EXPECT_TRUE(CmqMembers().empty());
  EXPECT_THAT(MemberLoadMembers(), ElementsAre(13));
  EXPECT_TRUE(SpringMembers().empty());
  EXPECT_TRUE(StressPointMembers().empty());
  EXPECT_THAT(PlaneLoadNumbers(), ElementsAre(22));
  EXPECT_TRUE(Entries(model::PendingNodeDeletions).empty());
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(DeleteDialogTest, CancelChangesNothing) {
  NodePick({2, 4}, [](FrmNodeDel& f) { f.Command2.UserClick(); });
  EXPECT_EQ(model::OperationCancelled, 1);
  EXPECT_TRUE(Entries(model::PendingNodeDeletions).empty());
  EXPECT_TRUE(Entries(model::PendingElementDeletions).empty());
  // Cancel empties the selection too, so nodes 2 and 4 do not carry over into a later command.
  EXPECT_TRUE(Entries(model::SelectedNodeList).empty());
  EXPECT_EQ(model::ModelModified, 0);
  EXPECT_EQ(ModelHeader.NodeCount, 6);
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::None);

  MemberPick({1}, [](FrmMemberDel& f) { f.Command2.UserClick(); });
  EXPECT_TRUE(Entries(model::PendingElementDeletions).empty());
  EXPECT_EQ(model::ModelModified, 0);
  EXPECT_EQ(view::MemberRangeRequester, view::MemberRangeBy::None);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(DeleteDialogTest, MemberListNamesTrussesAndWallsByLetter) {
  MemberPick({1, 18001, 36001}, [](FrmMemberDel& f) {
    EXPECT_THAT(f.lstMemberNo.Items(), ElementsAre("12", "T 5", "W 7"));
    f.Command1.UserClick();
  });
  EXPECT_THAT(Entries(model::PendingElementDeletions), ElementsAre(1, 18001, 36001));
  EXPECT_THAT(MemberNumbers(), ElementsAre(12, 13));
  model::PendingDeleteRun();
  EXPECT_THAT(MemberNumbers(), ElementsAre(13));
  EXPECT_EQ(ModelHeader.NodeCount, 6);  // end nodes stay
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(DeleteDialogTest, DeleteAndPickAgainDeletesAtOnceAndStartsTheNextPick) {
  NodePick({4}, [](FrmNodeDel& f) { f.Command3.UserClick(); });
  // Node 4 is an end of member 13 and a corner of both floor loads, so these are gone without the
  // test calling PendingDeleteRun.
  EXPECT_THAT(NodeNumbers(), ElementsAre(1, 2, 3, 5, 6));
  EXPECT_THAT(MemberNumbers(), ElementsAre(12));
  EXPECT_TRUE(PlaneLoadNumbers().empty());
  EXPECT_TRUE(Entries(model::PendingNodeDeletions).empty());
  // The next pick already runs under the same requester with the form still loaded, whereas
  // Command1 unloads the form and leaves the requester at None.
  EXPECT_EQ(view::MouseMode, view::Mouse::NodeRange);
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::NodeDelete);
  EXPECT_TRUE(frmNodeDelLoaded());
  EXPECT_TRUE(ModelInvariantsHold());

  // Id 1 still means member 12, because the member deleted above, 13, stood in the row after it.
  MemberPick({1}, [](FrmMemberDel& f) { f.Command3.UserClick(); });
  EXPECT_TRUE(MemberNumbers().empty());
  EXPECT_EQ(view::MouseMode, view::Mouse::ElementRange);
  EXPECT_EQ(view::MemberRangeRequester, view::MemberRangeBy::MemberDelete);
  // Carried out already: nothing is left to take back.
  hooks.ExpectMsgBox(UndoNothingMessage, platform::vbOK);
  CopyDeleteUndo(1);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(DeleteDialogTest, UndoDropsAPendingNodeDeletionWithItsFloorLoads) {
  NodePick({2, 3}, [](FrmNodeDel& f) { f.Command1.UserClick(); });
  // Both lists have to be emptied: element ids left behind would still be deleted by the
  // PendingDeleteRun below although their nodes stayed.
  CopyDeleteUndo(1);
  EXPECT_TRUE(Entries(model::PendingNodeDeletions).empty());
  EXPECT_TRUE(Entries(model::PendingElementDeletions).empty());
  model::PendingDeleteRun();
  EXPECT_EQ(ModelHeader.NodeCount, 6);
  EXPECT_THAT(MemberNumbers(), ElementsAre(12, 13));
  EXPECT_THAT(PlaneLoadNumbers(), ElementsAre(21, 22));
  EXPECT_EQ(model::LoadDefinitionTable[1].PlaneLoadCountOfDef, 2);
  EXPECT_TRUE(ModelInvariantsHold());

  hooks.ExpectMsgBox(UndoNothingMessage, platform::vbOK);
  CopyDeleteUndo(1);  // the second undo has nothing left
  hooks.VerifyAllConsumed();
  CopyDeleteUndo(0);  // silent when a copy takes itself back
}

TEST_F(DeleteDialogTest, PendingNodesAndTheirFloorLoadsAreNotDisplayed) {
  NodePick({2}, [](FrmNodeDel& f) { f.Command1.UserClick(); });
  // With the whole model in range, whatever is absent from the display lists is absent because of
  // the pending deletion.
  view::DisplayRangeMode = view::RangeWholeModel;
  view::DisplayRangeApply();
  // Load 21 still occupies row 1, so load 22 is found at row 2 and not at 1.
  EXPECT_THAT(Entries(model::PlaneLoadList), ElementsAre(2));  // row of floor load 22
  for (int32_t id : Entries(model::DisplayedElementList)) EXPECT_NE(id, 1);
}

}  // namespace
}  // namespace zelk::edit

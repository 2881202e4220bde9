// The Edit menu's delete, copy, node-move and undo items: the pick each one
// starts for its dialog, and the undo that drops a pending deletion before
// anything can carry it out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/EditMenu.h"
#include "edit/CopyDeleteUndo.h"
#include "edit/FrmMemberCopy.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"

namespace zelk::app {
namespace {

using namespace zelk::testsupport;

// Fixture for the Edit menu handlers, called directly rather than through a window. The view's
// modes, the requesters, the dialogs and the model lists are shared by the whole program, so each
// test starts from discarded forms and a freshly built model.
class EditMenuCopyDeleteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    EditModelStart(1);
    NodeAdd(1, 0, 0, 0);
    NodeAdd(2, 0, 0, 3);
    // The undo test queues this single member for deletion, so a member count of 1 means it was
    // kept and 0 that it was deleted.
    MemberAdd(1, 1, 2);
    model::MaxMemberNoSet();
    model::ModelExtentSet();
    ViewStart(nullptr);
  }
  void TearDown() override {
    // Expectations set just before a test's last click are checked only here.
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    // This outlives the form it describes, so discarding the forms does not clear it.
    view::CopyDialogKind = view::CopyKind::None;
  }
  testing::ScriptedHooks hooks;
};

TEST_F(EditMenuCopyDeleteTest, EachItemStartsThePickOfItsDialog) {
  struct Case {
    int item;
    bool nodeMenu;
    view::Mouse mouseMode;
    view::NodeRangeBy nodeRange;
    view::MemberRangeBy memberRange;
    view::CopyKind copyKind;
    const char* dialog;
  };
  using view::Mouse, view::NodeRangeBy, view::MemberRangeBy, view::CopyKind;
  // Items 1 and 7 share frmMemberCopy, and only copyKind tells them apart. The last row's item 0
  // belongs to the node submenu, hence its nodeMenu flag.
  for (const Case c :
       {Case{1, false, Mouse::NodeRange, NodeRangeBy::NodeCopy, MemberRangeBy::None, CopyKind::Nodes, "frmMemberCopy"},
        Case{2, false, Mouse::NodeRange, NodeRangeBy::NodeDelete, MemberRangeBy::None, CopyKind::None, "frmNodeDel"},
        Case{7, false, Mouse::ElementRange, NodeRangeBy::None, MemberRangeBy::MemberCopy, CopyKind::Members, "frmMemberCopy"},
        Case{8, false, Mouse::ElementRange, NodeRangeBy::None, MemberRangeBy::MemberDelete, CopyKind::None, "frmMemberDel"},
        Case{0, true, Mouse::NodeRange, NodeRangeBy::NodeMove, MemberRangeBy::None, CopyKind::None, "frmNodeMoveGroup"}}) {
    SCOPED_TRACE(c.item);
    // Without this, the Nodes left by the first row would still stand when the delete row expects
    // None.
    view::CopyDialogKind = view::CopyKind::None;
    view::MouseModesReset();  // the last pick ended (a pick in progress guards the menus)
    view::PickRequestsDrop();
    if (c.nodeMenu)
      mnuDataModifyNodeItem_Click(c.item);
    else
      mnuDataModifyItem_Click(c.item);
    EXPECT_EQ(view::MouseMode, c.mouseMode);
    EXPECT_EQ(view::NodeRangeRequester, c.nodeRange);
    EXPECT_EQ(view::MemberRangeRequester, c.memberRange);
    EXPECT_EQ(view::CopyDialogKind, c.copyKind);
    EXPECT_EQ(view::PickHandOffForm(), c.dialog);
    if (c.copyKind != CopyKind::None) {
      EXPECT_EQ(edit::frmMemberCopy().Caption(), c.copyKind == CopyKind::Nodes ? "節点複写" : "部材複写");
    }
  }
}

TEST_F(EditMenuCopyDeleteTest, TheIntersectionItemShowsItsDialog) {
  // The click shows the dialog modally, so the script must be in place beforehand; hiding the form
  // lets the click return.
  hooks.ExpectModalShow("frmNodeMovePoint", [](forms::Form& f) { f.Hide(); });
  mnuDataModifyNodeItem_Click(1);
}

TEST_F(EditMenuCopyDeleteTest, UndoDropsAPendingDeletionInsteadOfRunningIt) {
  model::ListAssign(model::PendingElementDeletions, {1});
  view::PickRequesterMark(view::MemberRangeBy::MemberDelete);  // left from the delete pick
  mnuDataModifyItem_Click(20);
  EXPECT_EQ(model::ModelHeader.FrameMemberCount, 1);
  EXPECT_TRUE(Entries(model::PendingElementDeletions).empty());
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
  EXPECT_EQ(view::MemberRangeRequester, view::MemberRangeBy::None);
  EXPECT_TRUE(ModelInvariantsHold());

  // Any other item runs a pending deletion first.
  model::ListAssign(model::PendingElementDeletions, {1});
  // Item 2 itself only starts a node pick, so the member count falling to 0 comes from the queued
  // deletion.
  mnuDataModifyItem_Click(2);
  // Ends the pick item 2 started, which would otherwise block the undo below.
  view::MouseModesReset();
  EXPECT_EQ(model::ModelHeader.FrameMemberCount, 0);
  // A deletion already carried out leaves the undo nothing to drop, so it reports that instead.
  hooks.ExpectMsgBox(edit::UndoNothingMessage, platform::vbOK);
  mnuDataModifyItem_Click(20);
}

}  // namespace
}  // namespace zelk::app

// Supports and nodal loads of a window of nodes at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "edit/FrmNodeLoadModify.h"
#include "edit/FrmSupCon.h"
#include "edit/NodeDialogFixture.h"
#include "model/ModelCapacity.h"
#include "platform/MsgBox.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit::test {
namespace {

using model::ModelHeader;
using ::testing::ElementsAre;

// Each test picks nodes as a mouse window would, plays the dialog's user from a script, and then
// compares the model's tables and counters with what the script should have left behind.
class BatchTest : public NodeDialogFixture {
 protected:
  // A window selection of `nodes` confirmed for the requester's dialog, which
  // `user` then plays.
  template <class F>
  void Picked(view::NodeRangeBy requester, const std::vector<int32_t>& nodes, const char* form, std::function<void(F&)> user) {
    model::ListAssign(model::SelectedNodeList, nodes);
    view::PickBegin(requester);
    // The script is queued before the decision below, because the dialog is shown modally inside
    // that call and the script runs there. When Picked returns, the dialog's work is over. The
    // cast is unchecked, so F has to be the class of the form that `form` names.
    hooks.ExpectModalShow(form, [user](forms::Form& f) { user(static_cast<F&>(f)); });
    view::DecideMouseSelect();
  }
  // Nodes come back in row order, once per row, so a node with two rows in the definition appears
  // twice. Rows count from 1.
  static std::vector<int32_t> NodeLoadNodesOf(int32_t def) {
    std::vector<int32_t> out;
    for (int32_t r = 1; r <= ModelHeader.NodeLoadTotal; ++r)
      if (model::NodeLoadTable[static_cast<std::size_t>(r)].LoadDef == def)
        out.push_back(model::NodeLoadTable[static_cast<std::size_t>(r)].LoadNode);
    return out;
  }
};

TEST_F(BatchTest, PinOnThreeNodesKeepsTheMomentValues) {
  // A value is planted in direction 5, which the pin leaves free. An apply that rewrote the free
  // directions too would wipe it out.
  for (int n : {2, 3, 4}) model::NodeSupportValueTable[Row(n)].SupportValueText[5] = vb::FixedWidth("7", 12);
  Picked<FrmSupCon>(view::NodeRangeBy::SupportConditions, {2, 3, 4}, "frmSupCon", [](FrmSupCon& f) {
    EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
    EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::SupportConditions) << "the shown dialog holds its pick";
    // Command2 puts the pin preset into the rows, Command6 applies the rows to the selection and
    // Command7 closes the dialog.
    f.Command2.UserClick();
    f.Command6.UserClick();
    EXPECT_TRUE(f.Visible());  // stays open for the next selection
    f.Command7.UserClick();
  });
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::None) << "closing the dialog ended the pick";
  for (int n : {2, 3, 4}) {
    SCOPED_TRACE(n);
    // Element 0 is the support flag and elements 1 to 6 are the directions: a pin restrains the
    // first three and leaves the last three at 0.
    EXPECT_EQ(model::NodeBoundaryTable[Row(n)].Element, (std::array<int16_t, 7>{1, 1, 1, 1, 0, 0, 0}));
    for (int dof = 1; dof <= 3; ++dof) EXPECT_EQ(Value(n, dof), vb::FixedWidth("0", 12));
    EXPECT_EQ(vb::Trim(Value(n, 5)), "7");
  }
  // Node 1 was not picked, so it would show a write outside the selection.
  EXPECT_EQ(Code(1, 1), 0);
  // This counts nodes, not restrained directions: three nodes with three directions each give 3,
  // not 9.
  EXPECT_EQ(ModelHeader.SupportNodeCount, 3);
  EXPECT_EQ(ModelHeader.SpringNodeCount, 0);
  EXPECT_EQ(model::ModelModified, 1);
  EXPECT_FALSE(frmSupConLoaded());
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(BatchTest, PresetsAndTheCountsOfEachRestraint) {
  struct Case {
    const char* what;
    std::function<void(FrmSupCon&)> set;
    std::array<int16_t, 7> codes;  // element 0 the support flag, set with any code
    int supports, springs;
  };
  // Codes 1 to 4 each make a support, but only 2 and 4 count as springs. The cleared case fixes
  // everything first, so that Command4 has something to undo.
  const std::vector<Case> cases = {
      {"roller", [](FrmSupCon& f) { f.Command1.UserClick(); }, {1, 0, 0, 1, 0, 0, 0}, 2, 0},
      {"fixed", [](FrmSupCon& f) { f.Command3.UserClick(); }, {1, 1, 1, 1, 1, 1, 1}, 2, 0},
      {"Z spring", [](FrmSupCon& f) { f.cmbKyokai[2].SetText("弾性バネ"); }, {1, 0, 0, 2, 0, 0, 0}, 2, 2},
      {"uplift", [](FrmSupCon& f) { f.cmbKyokai[2].SetText("浮上り考慮"); }, {1, 0, 0, 3, 0, 0, 0}, 2, 0},
      {"uplift with spring", [](FrmSupCon& f) { f.cmbKyokai[2].SetText("浮上り考慮＋圧縮バネ"); },
       {1, 0, 0, 4, 0, 0, 0}, 2, 2},
      {"cleared", [](FrmSupCon& f) { f.Command3.UserClick(); f.Command4.UserClick(); }, {0, 0, 0, 0, 0, 0, 0}, 0, 0},
  };
  // The cases share one model and follow each other on nodes 7 and 8, so the counts have to fall
  // as well as rise: the springs go 0, 0, 2, 0, 2, 0. Reordering the cases changes which of these
  // steps is tested.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picked<FrmSupCon>(view::NodeRangeBy::SupportConditions, {7, 8}, "frmSupCon", [&](FrmSupCon& f) {
      c.set(f);
      // Box 2 belongs to direction 3: the dialog counts its rows from 0, the model its directions
      // from 1.
      f.txtPP[2].SetText("5000");
      f.Command6.UserClick();
      f.Command7.UserClick();
    });
    // The codes are read from the last picked node and the value below from the first, so together
    // they show that the apply reached both.
    EXPECT_EQ(model::NodeBoundaryTable[Row(8)].Element, c.codes);
    EXPECT_EQ(ModelHeader.SupportNodeCount, c.supports);
    EXPECT_EQ(ModelHeader.SpringNodeCount, c.springs);
    // The cleared case leaves Z free, and the test claims nothing about the value of a free
    // direction.
    if (c.codes[3] != 0) {
      EXPECT_EQ(vb::Trim(Value(7, 3)), "5000");
    }
  }
}

TEST_F(BatchTest, ValuesAreStoredNarrowedAndANewPickResetsTheRows) {
  Picked<FrmSupCon>(view::NodeRangeBy::SupportConditions, {1}, "frmSupCon", [&](FrmSupCon& f) {
    f.cmbKyokai[0].SetText("拘束または強制変位");
    f.txtPP[0].SetText("１０");
    f.Command6.UserClick();
    // The apply empties the selection, so another pick is needed before a further apply can reach
    // a node.
    EXPECT_EQ(model::ListCount(model::SelectedNodeList), 0);
    f.Command5.UserClick();  // pick again: hidden, waiting for the window
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(view::MouseMode, view::Mouse::NodeRange);
    EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::SupportConditions);
  });
  // Read as a number by the analysis: full-width digits are stored narrowed.
  EXPECT_EQ(Value(1, 1), vb::FixedWidth("10", 12));
  // The first script ended without Command7, with row 0 restrained and a value in its box. A new
  // pick must still open with six free rows at 0, or the old entries could be applied to the next
  // nodes.
  Picked<FrmSupCon>(view::NodeRangeBy::SupportConditions, {2}, "frmSupCon", [](FrmSupCon& f) {
    for (int k = 0; k <= 5; ++k) {
      EXPECT_EQ(f.cmbKyokai[k].Text(), "自由");
      EXPECT_EQ(f.txtPP[k].Text(), "0");
    }
    f.Command7.UserClick();
  });
}

TEST_F(BatchTest, AnUnknownRestraintOrACommaIsRefusedBeforeAnythingIsStored) {
  Picked<FrmSupCon>(view::NodeRangeBy::SupportConditions, {1, 2}, "frmSupCon", [&](FrmSupCon& f) {
    // The pin gives the apply something valid to store. A code written before the bad row was
    // noticed would show up in Code(1, 1) at the end.
    f.Command2.UserClick();
    f.cmbKyokai[4].SetText("ピン");
    hooks.ExpectMsgBox(RestraintTextMessage(4, "ピン"), platform::vbOK);
    f.Command6.UserClick();
    // The bad restraint is taken back first, so that the full-width comma is the one reason left
    // for the second refusal.
    f.cmbKyokai[4].SetText("自由");
    f.txtPP[1].SetText("1，5");
    hooks.ExpectMsgBox(CommaMessage, platform::vbOK);
    f.Command6.UserClick();
    EXPECT_EQ(model::ListCount(model::SelectedNodeList), 2);  // still selected, to correct and apply
    f.Command7.UserClick();
  });
  EXPECT_EQ(Code(1, 1), 0);
  EXPECT_EQ(model::ModelModified, 0);
}

TEST_F(BatchTest, OneLoadComponentOnManyNodes) {
  // The third argument lands in component 3. Row 1 therefore holds X 2 and Z -5 for node 3 in
  // definition 1, and row 2 holds Z -9 for node 4 in definition 2.
  testsupport::NodeLoadAdd(1, 3, "-5");
  model::NodeLoadTable[1].LoadValueText[1] = vb::FixedWidth("2", 12);
  testsupport::NodeLoadAdd(2, 4, "-9");
  Picked<FrmNodeLoadModify>(view::NodeRangeBy::NodeLoads, {3, 4, 5}, "frmNodeLoadModify", [](FrmNodeLoadModify& f) {
    EXPECT_TRUE(f.optDir[0].Value());
    EXPECT_EQ(f.txtLoad.Text(), "0");
    // optDir counts from 0, so button 2 sets component 3. Node 3 has its row rewritten, while
    // nodes 4 and 5 get the new rows 3 and 4: node 4's row in definition 2 does not serve for
    // definition 1.
    f.optDir[2].UserClick();
    f.txtLoad.SetText("-20");
    f.Command2.UserClick();
    f.optDir[3].UserClick();
    // Node 6 has no row yet, and a value of 0 still makes one, with the text 0 in component 4. The
    // selection is assigned by hand because the apply before emptied it.
    f.txtLoad.SetText("0");
    model::ListAssign(model::SelectedNodeList, {6});
    f.Command2.UserClick();
    // Applying again with the selection emptied by the last apply changes no
    // row, but still counts as a change and redraws.
    model::ModelModified = 0;
    f.Command2.UserClick();
    EXPECT_EQ(model::ModelModified, 1);
    f.Command3.UserClick();
  });
  // Two rows from the start, two for nodes 4 and 5, and one for node 6.
  ASSERT_EQ(ModelHeader.NodeLoadTotal, 5);
  EXPECT_THAT(LoadTexts(1), ElementsAre("2", "", "-20", "", "", ""));  // node 3 keeps its other components
  EXPECT_THAT(LoadTexts(2), ElementsAre("", "", "-9", "", "", ""));    // definition 2 untouched
  EXPECT_EQ(model::NodeLoadTable[3].LoadNode, 4);
  EXPECT_THAT(LoadTexts(3), ElementsAre("", "", "-20", "", "", ""));
  EXPECT_EQ(model::NodeLoadTable[4].LoadNode, 5);
  EXPECT_EQ(model::NodeLoadTable[5].LoadNode, 6);
  EXPECT_THAT(LoadTexts(5), ElementsAre("", "", "", "0", "", ""));
  EXPECT_EQ(model::LoadDefinitionTable[1].NodeLoadCount, 4);
  EXPECT_EQ(model::LoadDefinitionTable[2].NodeLoadCount, 1);
  EXPECT_FALSE(frmNodeLoadModifyLoaded());
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// Nodal-load rows of one node in one definition add: the value set is the
// node's whole load in that direction, whatever rows carried it. A row left
// carrying nothing goes; one still carrying another direction keeps it.
TEST_F(BatchTest, TheValueSetIsTheNodesLoadWhateverRowsCarriedIt) {
  struct Case {
    const char* name;
    std::vector<std::array<const char*, 2>> rows;  // X and Y of node 3's rows in definition 1
    std::vector<std::vector<std::string>> after;   // node 3's rows in definition 1
  };
  // The value goes to the node's first row in the definition, and the same direction is emptied in
  // its later rows. With X 2 and 3 on two rows, setting 1 leaves 1 on the first and nothing on the
  // second, which goes. If the second also has Y 4, it stays with Y alone.
  const std::vector<Case> cases = {
      {"two X rows", {{"2", ""}, {"3", ""}}, {{"1", "", "", "", "", ""}}},
      {"the second row carries Y too", {{"2", ""}, {"3", "4"}},
       {{"1", "", "", "", "", ""}, {"", "4", "", "", "", ""}}},
      {"X only on the second row", {{"", "4"}, {"3", ""}}, {{"1", "4", "", "", "", ""}}},
      {"one row", {{"2", "4"}}, {{"1", "4", "", "", "", ""}}},
      {"no row", {}, {{"1", "", "", "", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows left by one case would add to the next, so each case restarts the fixture. The
    // framework still runs its own SetUp and TearDown around the whole test, so both must bear
    // being repeated.
    SetUp();
    for (const auto& xy : c.rows) {
      const int32_t row = testsupport::NodeLoadAdd(1, 3, "");
      model::NodeLoadTable[static_cast<std::size_t>(row)].LoadValueText[1] = vb::FixedWidth(xy[0], 12);
      model::NodeLoadTable[static_cast<std::size_t>(row)].LoadValueText[2] = vb::FixedWidth(xy[1], 12);
    }
    // This row and the next are bystanders: another node in the same definition, and the same node
    // in another definition. Neither may be merged or removed.
    testsupport::NodeLoadAdd(1, 5, "-6");
    testsupport::NodeLoadAdd(2, 3, "-9");  // another definition
    Picked<FrmNodeLoadModify>(view::NodeRangeBy::NodeLoads, {3}, "frmNodeLoadModify", [](FrmNodeLoadModify& f) {
      f.optDir[0].UserClick();
      f.txtLoad.SetText("1");
      f.Command2.UserClick();
      f.Command3.UserClick();
    });
    std::vector<std::vector<std::string>> node3;
    int32_t def1 = 0;
    for (int32_t r = 1; r <= ModelHeader.NodeLoadTotal; ++r) {
      const model::NodeLoadRecord& l = model::NodeLoadTable[static_cast<std::size_t>(r)];
      // Counts definition 1's rows whatever their node. In the second case that is two rows of
      // node 3 and one of node 5, so 3.
      def1 += l.LoadDef == 1;
      if (l.LoadNode == 3 && l.LoadDef == 1) node3.push_back(LoadTexts(r));
    }
    EXPECT_EQ(node3, c.after);
    EXPECT_EQ(def1, static_cast<int32_t>(c.after.size()) + 1) << "node 5 keeps its row";
    EXPECT_THAT(NodeLoadNodesOf(2), ElementsAre(3));
    EXPECT_TRUE(testsupport::ModelInvariantsHold());
    TearDown();
  }
}

TEST_F(BatchTest, TheThreeThousandAndFirstLoadRowGrowsTheTableOnce) {
  // Fills the table exactly, with 250 rows for each of nodes 1 to 12, in definition 2. Node 5 thus
  // has no row in the current definition 1, and the edit below needs row 3001.
  for (int i = 1; i <= 3000; ++i) testsupport::NodeLoadAdd(2, 1 + i % 12, "1");
  ASSERT_EQ(model::NodeLoadCapacity, 3000);
  // A copy, not a reference, because growing the table may move its rows. It shows that the last
  // old row survives the growth.
  const auto before = model::NodeLoadTable[3000].LoadValueText;
  NodeLoadModify({0, "4", {5}});
  EXPECT_EQ(model::NodeLoadCapacity, 6000);
  EXPECT_EQ(ModelHeader.NodeLoadTotal, 3001);
  EXPECT_EQ(model::NodeLoadTable[3000].LoadValueText, before);
  EXPECT_EQ(model::NodeLoadTable[3001].LoadNode, 5);
}

TEST_F(BatchTest, ASupportValueThatIsNoNumberIsRefusedAndNothingIsStored) {
  const std::string before = Value(1, 1);
  // Letters that look like digits, and one text with no digit. Reading just the leading digits
  // would take "1O" as 1 and store a wrong value silently.
  for (const char* text : {"1O", "l.0", "x"}) {
    SCOPED_TRACE(text);
    Picked<FrmSupCon>(view::NodeRangeBy::SupportConditions, {1}, "frmSupCon", [&](FrmSupCon& f) {
      f.cmbKyokai[0].SetText("弾性バネ");
      f.txtPP[0].SetText(text);
      hooks.ExpectMsgBox(NotNumberMessage, platform::vbOK);
      f.Command6.UserClick();
      EXPECT_EQ(model::OperationCancelled, 1);
      EXPECT_TRUE(f.Visible());
      f.Command7.UserClick();
    });
    EXPECT_EQ(Value(1, 1), before);
    EXPECT_EQ(model::NodeBoundaryTable[Row(1)].BoundaryCode(1), 0);
  }
}

TEST_F(BatchTest, LoadsNeedALoadDefinitionAndANumber) {
  // A comma has its own message; the other two are simply no numbers. The last begins with the
  // long-vowel mark, which looks like a minus sign but is not one.
  for (const char* text : {"1,5", "2x", "ー３"}) {
    SCOPED_TRACE(text);
    // One side is made a std::string so that the texts are compared, not the pointers.
    hooks.ExpectMsgBox(text == std::string("1,5") ? CommaMessage : NotNumberMessage, platform::vbOK);
    NodeLoadModify({0, text, {5}});
    EXPECT_EQ(model::OperationCancelled, 1);
    EXPECT_EQ(ModelHeader.NodeLoadTotal, 0);
  }
  // Full-width minus, digits and point are accepted and stored narrowed as -3.5.
  NodeLoadModify({0, "－３．５", {5}});
  ASSERT_EQ(ModelHeader.NodeLoadTotal, 1);
  EXPECT_THAT(LoadTexts(1), ElementsAre("-3.5", "", "", "", "", ""));
  // 0 stands for no current definition. The number is valid now, so the missing definition alone
  // causes the refusal, and the row stored above stays the only one.
  loads::CurrentLoadDefinition = 0;
  hooks.ExpectMsgBox(NoLoadDefinitionMessage, platform::vbOK);
  NodeLoadModify({0, "15", {5}});
  EXPECT_EQ(ModelHeader.NodeLoadTotal, 1);
}

}  // namespace
}  // namespace zelk::edit::test

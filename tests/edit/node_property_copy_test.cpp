// The node attribute copy: from the edit menu through the pick to the dialog,
// the nodal loads overwritten or added per load definition, the coordinates,
// restraints and support values, the question before all three coordinates,
// the refused reference and the boxes kept for the run.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/EditMenu.h"
#include "edit/FrmNodePropertyCopy.h"
#include "model/LoadDefinitionState.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;

// Converts a row or node number to an index type for the tables; it does not look anything up.
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// Runs copies through the real menu and pick. Node 1 serves as the usual reference, node 2 as the
// target, and node 3 shows what happens to rows further down the load table.
class NodePropertyCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    // The remembered boxes outlive the dialog, so without this reset one test's ticks would reach
    // the next.
    NodeCopyOptions = {};
    EditModelStart(2);
    NodeAdd(1, 1, 2, 3);
    NodeAdd(2, 10, 20, 30);
    NodeAdd(3, 5, 5, 5);
    // The arguments are load definition, node and value. Rows of nodes 1 and 2 alternate in
    // definition 1, so overwriting has to delete scattered rows and close the gaps. Node 1 has no
    // load in definition 2.
    NodeLoadAdd(1, 1, "1.5");
    NodeLoadAdd(1, 2, "7");
    NodeLoadAdd(1, 1, "2.5");
    NodeLoadAdd(1, 2, "8");
    NodeLoadAdd(2, 2, "4");
    NodeLoadAdd(1, 2, "9");
    NodeLoadAdd(1, 3, "3");
    model::ModelExtentSet();
    ViewStart(&canvas);
    // Cleared last, so that a nonzero value later comes from the copy and not from building the
    // model.
    model::ModelModified = 0;
  }
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    // The canvas is a member of the fixture, so the global pointer must not outlast it.
    view::Canvas = nullptr;
    NodeCopyOptions = {};
  }
  // The edit menu item, the pick of `nodes`, then `user` in the dialog.
  void Copy(std::vector<int32_t> nodes, std::function<void(FrmNodePropertyCopy&)> user) {
    app::mnuDataModifyItem_Click(4);
    EXPECT_EQ(view::MouseMode, view::Mouse::NodeRange);
    EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::NodePropertyCopy);
    // Stands in for picking on screen. The first node in the list becomes the reference and the
    // rest the targets.
    model::ListAssign(model::SelectedNodeList, nodes);
    hooks.ExpectModalShow("frmNodePropertyCopy",
                          [user](forms::Form& f) { user(static_cast<FrmNodePropertyCopy&>(f)); });
    view::DecideMouseSelect();
    EXPECT_TRUE(ModelInvariantsHold());
  }
  static void Only(FrmNodePropertyCopy& f, std::initializer_list<forms::CheckBox*> boxes) {
    // Command6 clears every box first, so ticks remembered from an earlier dialog cannot add to
    // the copy.
    f.Command6.Click();
    for (forms::CheckBox* b : boxes) b->SetValue(1);
  }
  // Each node's loads of a definition, as their Z values in table order.
  static std::map<int32_t, std::vector<std::string>> Loads(int32_t def) {
    std::map<int32_t, std::vector<std::string>> out;
    // Load rows count from 1. A node without loads gets no entry, and looking it up with [] then
    // yields an empty list, which compares equal to {}.
    for (int32_t r = 1; r <= ModelHeader.NodeLoadTotal; ++r)
      if (model::NodeLoadTable[At(r)].LoadDef == def)
        out[model::NodeLoadTable[At(r)].LoadNode].push_back(vb::Trim(model::NodeLoadTable[At(r)].LoadValueText[3]));
    return out;
  }
  static int32_t Row(int32_t number) { return model::NodeIndexByNumber[At(number)]; }

  draw::RecordingTarget canvas;
  testing::ScriptedHooks hooks;
};

using Texts = std::vector<std::string>;

TEST_F(NodePropertyCopyTest, NodalLoadsAreOverwrittenOrAddedPerLoadDefinition) {
  // Node 2 starts with 7, 8, 9 in definition 1 and 4 in definition 2. Adding puts the reference's
  // loads after the target's own; overwriting removes the target's first, even where the reference
  // has none to give.
  const struct {
    const char* name;
    int range;  // 0 the current definition, 1 all
    int method;  // 0 overwrite, 1 add
    Texts def1, def2;
  } cases[] = {
      {"current, overwrite", 0, 0, {"1.5", "2.5"}, {"4"}},
      {"current, add", 0, 1, {"7", "8", "9", "1.5", "2.5"}, {"4"}},
      {"all, overwrite: no reference loads in 2 empties the target's", 1, 0, {"1.5", "2.5"}, {}},
      {"all, add", 1, 1, {"7", "8", "9", "1.5", "2.5"}, {"4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Called by hand because the framework runs it once per test, while each case needs the
    // original loads back.
    SetUp();
    Copy({1, 2}, [&](FrmNodePropertyCopy& f) {
      EXPECT_EQ(f.txtNodeNo.Text(), "1");
      ASSERT_EQ(f.lstNodeNo.ListCount(), 1);
      EXPECT_EQ(f.lstNodeNo.List(0), "2");
      EXPECT_TRUE(f.optLoadCase[0].Value()) << "the option groups start as designed";
      EXPECT_TRUE(f.optPXCopy[0].Value());
      Only(f, {&f.chkP});
      f.optLoadCase[c.range].SetValue(true);
      f.optPXCopy[c.method].SetValue(true);
      f.Command4.Click();
    });
    EXPECT_FALSE(frmNodePropertyCopyLoaded());
    EXPECT_EQ(Loads(1)[2], c.def1);
    EXPECT_EQ(Loads(2)[2], c.def2);
    EXPECT_EQ(Loads(1)[1], (Texts{"1.5", "2.5"})) << "the reference keeps its loads";
    EXPECT_EQ(Loads(1)[3], (Texts{"3"})) << "rows after a deleted one move up";
    // Two loads of node 1, those of node 2 and one of node 3: 2 + 2 + 1 = 5 after overwriting, 2 +
    // 5 + 1 = 8 after adding.
    EXPECT_EQ(model::LoadDefinitionTable[1].NodeLoadCount, static_cast<int32_t>(2 + c.def1.size() + 1));
    EXPECT_EQ(model::LoadDefinitionTable[2].NodeLoadCount, static_cast<int32_t>(c.def2.size()));
    EXPECT_GT(model::ModelModified, 0);
  }
}

TEST_F(NodePropertyCopyTest, XAndYPutTheTargetAboveTheReferenceAndTheReferenceAmongTargetsStays) {
  model::NodeBoundaryTable[At(Row(1))].BoundaryCode(model::DofZ) = 1;
  model::NodeBoundaryTable[At(Row(1))].BoundaryCode(model::DofRotX) = 2;
  model::NodeSupportValueTable[At(Row(1))].SupportValueText[4] = vb::FixedWidth("500", 12);
  model::NodeTemperatureText[At(Row(1))] = vb::FixedWidth("20", 12);
  // Node 1 comes up twice. Were its second mention treated as a target, adding would double its
  // own loads to four.
  Copy({1, 2, 1, 3}, [](FrmNodePropertyCopy& f) {
    Only(f, {&f.chkXC, &f.chkYC, &f.chkZB, &f.chkMXB, &f.chkMXS, &f.chkP});
    f.optPXCopy[1].SetValue(true);
    f.Command4.Click();
  });
  for (const int32_t n : {2, 3}) {
    SCOPED_TRACE(n);
    const auto t = At(Row(n));
    EXPECT_EQ(model::NodeX[t], 1);
    EXPECT_EQ(model::NodeY[t], 2);
    EXPECT_EQ(model::NodeXText[t], model::NodeXText[At(Row(1))]);
    EXPECT_EQ(model::NodeBoundaryTable[t].BoundaryCode(model::DofZ), 1);
    EXPECT_EQ(model::NodeBoundaryTable[t].BoundaryCode(model::DofRotX), 2);
    // The X restraint box was left unticked, so that code stays 0 on the targets.
    EXPECT_EQ(model::NodeBoundaryTable[t].BoundaryCode(model::DofX), 0);
    EXPECT_EQ(vb::Trim(model::NodeSupportValueTable[t].SupportValueText[4]), "500");
    EXPECT_EQ(vb::Trim(model::NodeTemperatureText[t]), "") << "an unticked box copies nothing";
  }
  EXPECT_EQ(model::NodeZ[At(Row(2))], 30) << "Z is kept";
  EXPECT_EQ(model::NodeZ[At(Row(3))], 5);
  // Nodes 1, 2 and 3 now carry the same codes, so both counts in the header have to cover the
  // reference as well as the two targets.
  EXPECT_EQ(ModelHeader.SupportNodeCount, 3);
  EXPECT_EQ(ModelHeader.SpringNodeCount, 3);
  EXPECT_EQ(Loads(1)[1], (Texts{"1.5", "2.5"})) << "the reference picked again is not a target";
  EXPECT_EQ(Loads(1)[3], (Texts{"3", "1.5", "2.5"}));
}

TEST_F(NodePropertyCopyTest, AllThreeCoordinatesAreAskedForAndNoKeepsEverything) {
  Copy({1, 2}, [this](FrmNodePropertyCopy& f) {
    Only(f, {&f.chkXC, &f.chkYC, &f.chkZC});
    // Each answer is queued just before the click that uses it. Command4 and Command2 both lead to
    // a copy, so both have to ask.
    hooks.ExpectMsgBox(NodeCopyAllCoordinatesQuestion, platform::vbNo, platform::vbYesNo);
    f.Command4.Click();
    EXPECT_TRUE(f.Visible()) << "No keeps the dialog";
    EXPECT_EQ(model::NodeX[At(Row(2))], 10);
    EXPECT_EQ(model::ModelModified, 0);
    hooks.ExpectMsgBox(NodeCopyAllCoordinatesQuestion, platform::vbNo, platform::vbYesNo);
    f.Command2.Click();
    EXPECT_TRUE(f.Visible());
    // After two refusals the same dialog still works, and Yes lets the copy go through.
    hooks.ExpectMsgBox(NodeCopyAllCoordinatesQuestion, platform::vbYes, platform::vbYesNo);
    f.Command4.Click();
  });
  EXPECT_EQ(model::NodeX[At(Row(2))], 1);
  EXPECT_EQ(model::NodeY[At(Row(2))], 2);
  EXPECT_EQ(model::NodeZ[At(Row(2))], 3);
}

TEST_F(NodePropertyCopyTest, NoBoxTickedStillCountsAsAChange) {
  Copy({1, 2}, [](FrmNodePropertyCopy& f) {
    Only(f, {});
    f.Command4.Click();
  });
  EXPECT_GT(model::ModelModified, 0);
  EXPECT_EQ(model::NodeX[At(Row(2))], 10);
  EXPECT_EQ(Loads(1)[2], (Texts{"7", "8", "9"}));
}

TEST_F(NodePropertyCopyTest, AReferenceThatNamesNoNodeIsRefusedAndNothingIsCopied) {
  // A number with no node, one past 100000, zero, a negative number and a text. The model is not
  // rebuilt between them, since a refusal must leave it as it was.
  for (const char* text : {"99", "100001", "0", "-1", "abc"}) {
    SCOPED_TRACE(text);
    Copy({1, 2}, [&](FrmNodePropertyCopy& f) {
      f.Command5.Click();
      f.txtNodeNo.SetText(text);
      // Command5 leaves all three coordinate boxes ticked, so the question comes first and the
      // reference is checked only after Yes.
      hooks.ExpectMsgBox(NodeCopyAllCoordinatesQuestion, platform::vbYes);
      hooks.ExpectMsgBox(NodeCopyReferenceMissingMessage, platform::vbOK);
      f.Command4.Click();
      EXPECT_TRUE(f.Visible()) << "the dialog stays for another number";
      // Cancelling closes the dialog that the refusal left open, so the next text starts with a
      // new pick.
      f.Command1.Click();
    });
    EXPECT_EQ(model::NodeX[At(Row(2))], 10);
    EXPECT_EQ(Loads(1)[2], (Texts{"7", "8", "9"}));
    EXPECT_EQ(model::ModelModified, 0);
  }
}

TEST_F(NodePropertyCopyTest, CopyAndPickAgainTakesTheNextReferenceAndTheBoxesOutliveTheDialog) {
  Copy({1, 2}, [](FrmNodePropertyCopy& f) {
    Only(f, {&f.chkXC, &f.chkTMP});
    f.optPXCopy[1].SetValue(true);
    // Command2 copies, hides the dialog without unloading it, and goes back to picking.
    f.Command2.Click();
    EXPECT_FALSE(f.Visible());
  });
  EXPECT_EQ(view::MouseMode, view::Mouse::NodeRange);
  EXPECT_EQ(view::NodeRangeRequester, view::NodeRangeBy::NodePropertyCopy);
  EXPECT_EQ(model::NodeX[At(Row(2))], 1);

  // The next pick: node 3 is the reference now.
  model::ListAssign(model::SelectedNodeList, {3, 2});
  // Scripted directly instead of through Copy, which would click the menu item again; here the
  // pick is already running.
  hooks.ExpectModalShow("frmNodePropertyCopy", [](forms::Form& form) {
    auto& f = static_cast<FrmNodePropertyCopy&>(form);
    EXPECT_EQ(f.txtNodeNo.Text(), "3");
    EXPECT_TRUE(f.optPXCopy[1].Value()) << "kept while the dialog stays loaded";
    f.Command1.Click();  // cancel: nothing copied
  });
  view::DecideMouseSelect();
  // Copying from node 3 would have made this 5; the 1 is left from the first copy.
  EXPECT_EQ(model::NodeX[At(Row(2))], 1);
  EXPECT_FALSE(frmNodePropertyCopyLoaded());
  EXPECT_EQ(NodeCopyOptions.CopyNodeX, 1);
  EXPECT_EQ(NodeCopyOptions.CopyNodeTemperature, 1);
  EXPECT_EQ(NodeCopyOptions.CopyNodeY, 0);

  // The cancelled dialog was unloaded, so this is a new one: its boxes come from NodeCopyOptions,
  // its option groups from the design.
  Copy({3, 2}, [](FrmNodePropertyCopy& f) {
    EXPECT_EQ(f.chkXC.Value(), 1) << "the boxes are remembered for the run";
    EXPECT_EQ(f.chkTMP.Value(), 1);
    EXPECT_EQ(f.chkYC.Value(), 0);
    EXPECT_TRUE(f.optPXCopy[0].Value()) << "the option groups are not";
    f.Command4.Click();
  });
  // Nothing was ticked this time; the remembered X box alone brings over node 3's 5.
  EXPECT_EQ(model::NodeX[At(Row(2))], 5);
}

}  // namespace
}  // namespace zelk::edit

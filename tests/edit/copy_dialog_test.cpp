// The copy dialog and the member copy: the number of copies, what is created
// and skipped, what hangs on a copied member, the rollback at a limit and the
// undo of a whole command.
#include <gmock/gmock.h>
#include <cmath>
#include <gtest/gtest.h>

#include "app/EditMenu.h"
#include "edit/CopyDeleteUndo.h"
#include "edit/FrmMemberCopy.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ModelStructure.h"
#include "support/ScriptedHooks.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;
using ::testing::ElementsAre;

class CopyDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    EditModelStart(2);
    NodeAdd(1, 0, 0, 0);
    NodeAdd(2, 0, 0, 3);
    NodeAdd(3, 6, 0, 0);
    NodeAdd(4, 6, 0, 3);
    MemberAdd(1, 1, 2);  // a column
    model::FrameMemberTable[1].EndCode[4] = 1;
    model::MemberPinJ[1] = 1;
    model::MaxMemberNoSet();
    model::ModelExtentSet();
    ViewStart(nullptr);
    model::ModelModified = 0;
    model::ListClear(model::NodeUndoList);
    model::ListClear(model::ElementUndoList);
  }
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    view::CopyDialogKind = view::CopyKind::None;
  }
  // "部材複写" from the Edit menu, a window pick of `ids`, then `user` in the dialog.
  void MemberCopyCommand(std::vector<int32_t> ids, std::function<void(FrmMemberCopy&)> user) {
    app::mnuDataModifyItem_Click(7);
    EXPECT_EQ(view::MouseMode, view::Mouse::ElementRange);
    EXPECT_EQ(view::MemberRangeRequester, view::MemberRangeBy::MemberCopy);
    model::ListAssign(model::SelectedElementList, ids);
    hooks.ExpectModalShow("frmMemberCopy", [user](forms::Form& f) { user(static_cast<FrmMemberCopy&>(f)); });
    view::DecideMouseSelect();
  }
  static void Translate(FrmMemberCopy& f, const char* x, const char* y, const char* z, const char* copies) {
    f.txtXMove.SetText(x);
    f.txtYMove.SetText(y);
    f.txtZMove.SetText(z);
    f.txtCopys.SetText(copies);
  }
  testing::ScriptedHooks hooks;
};

TEST_F(CopyDialogTest, TheNumberOfCopiesIsKeptWithinItsBoundsAndRounded) {
  struct Case {
    const char* typed;
    const char* shown;
    int32_t copies;
  };
  FrmMemberCopy& f = frmMemberCopy();
  for (const Case c : {Case{"0", "1", 1}, Case{"-3", "1", 1}, Case{"abc", "1", 1}, Case{"250", "100", 100},
                       Case{"2.5", "2.5", 2}, Case{"3.5", "3.5", 4}, Case{"7", "7", 7}}) {
    SCOPED_TRACE(c.typed);
    f.txtCopys.SetText("5");
    f.txtCopys.UserEdit(c.typed);
    EXPECT_EQ(f.txtCopys.Text(), c.shown);
    EXPECT_EQ(CopyCountRead(), c.copies);
  }
}

TEST_F(CopyDialogTest, TheSpinnerStepsTheCountWithinItsBounds) {
  struct Case {
    const char* from;
    bool up;
    const char* to;
  };
  FrmMemberCopy& f = frmMemberCopy();
  for (const Case c : {Case{"1", true, "2"}, Case{"100", true, "100"}, Case{"1", false, "1"}, Case{"7", false, "6"}}) {
    SCOPED_TRACE(std::string(c.from) + (c.up ? " up" : " down"));
    f.txtCopys.SetText(c.from);
    if (c.up) {
      f.UpDown1.UserUp();
    } else {
      f.UpDown1.UserDown();
    }
    EXPECT_EQ(f.txtCopys.Text(), c.to);
  }
}

TEST_F(CopyDialogTest, ThreeCopiesStepFromTheSelectionEachTime) {
  MemberCopyCommand({1}, [](FrmMemberCopy& f) {
    EXPECT_EQ(f.Caption(), "部材複写");
    EXPECT_EQ(f.ShownTab(), CopyTab::Shift);
    EXPECT_EQ(f.lblNotice.Caption(), CopyNoticeMembers);
    Translate(f, "1", "0", "0", "3");
    f.Command4.UserClick();
  });
  EXPECT_THAT(MemberNumbers(), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(NodeNumbers(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const auto row = static_cast<std::size_t>(1 + k);
    const int32_t i = model::MemberNodeI[row];
    EXPECT_DOUBLE_EQ(model::NodeX[static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(i)])], k);
    EXPECT_EQ(model::FrameMemberTable[row].EndCode[4], 1);
    EXPECT_EQ(model::MemberPinJ[row], 1);
  }
  EXPECT_THAT(Entries(model::ElementUndoList), ElementsAre(2, 3, 4));
  EXPECT_THAT(Entries(model::NodeUndoList), ElementsAre(5, 6, 7, 8, 9, 10));
  EXPECT_EQ(model::ModelModified, 1);
  EXPECT_FALSE(frmMemberCopyLoaded());
  EXPECT_TRUE(ModelInvariantsHold());

  // The undo takes the whole command back; a second one has nothing left.
  CopyDeleteUndo(1);
  EXPECT_THAT(MemberNumbers(), ElementsAre(1));
  EXPECT_THAT(NodeNumbers(), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(model::MaxNodeNumber, 4);
  EXPECT_TRUE(ModelInvariantsHold());
  hooks.ExpectMsgBox(UndoNothingMessage, platform::vbOK);
  CopyDeleteUndo(1);
}

TEST_F(CopyDialogTest, ACopyOntoItselfAddsNothing) {
  // The user hears that nothing was copied.
  hooks.ExpectMsgBox(NothingCopiedMessage, platform::vbOK);
  MemberCopyCommand({1}, [](FrmMemberCopy& f) {
    Translate(f, "0", "0", "0", "1");
    f.Command4.UserClick();
  });
  EXPECT_THAT(MemberNumbers(), ElementsAre(1));
  EXPECT_EQ(ModelHeader.NodeCount, 4);
  EXPECT_TRUE(Entries(model::NodeUndoList).empty());
  EXPECT_TRUE(Entries(model::ElementUndoList).empty());
}

TEST_F(CopyDialogTest, DuplicatesAreSkippedOnlyWhenTheyCoincideAsTheKindDefines) {
  // A member from 3 to 4 stands where member 1 lands: skipped.
  MemberAdd(2, 3, 4);
  model::MaxMemberNoSet();
  model::ListAssign(model::SelectedElementList, {1});
  FrmMemberCopy& f = frmMemberCopy();
  view::CopyDialogKind = view::CopyKind::Members;
  Translate(f, "6", "0", "0", "1");
  hooks.ExpectMsgBox(NothingCopiedMessage, platform::vbOK);
  ElementsCopy(CopyRequestRead(view::CopyKind::Members));
  EXPECT_THAT(MemberNumbers(), ElementsAre(1, 2));

  // Reversed ends are the same member: skipped too, for a truss as well.
  model::MemberNodeI[2] = 4;
  model::MemberNodeJ[2] = 3;
  hooks.ExpectMsgBox(NothingCopiedMessage, platform::vbOK);
  ElementsCopy(CopyRequestRead(view::CopyKind::Members));
  EXPECT_THAT(MemberNumbers(), ElementsAre(1, 2));
  TrussAdd(51, 1, 2);
  TrussAdd(52, 4, 3);
  model::MaxMemberNoSet();
  model::ListAssign(model::SelectedElementList, {model::TrussId(1)});
  hooks.ExpectMsgBox(NothingCopiedMessage, platform::vbOK);
  ElementsCopy(CopyRequestRead(view::CopyKind::Members));
  EXPECT_THAT(TrussNumbers(), ElementsAre(51, 52));

  // A wall whose corners are those of an existing wall in another order: skipped.
  NodeAdd(5, 12, 0, 0);
  NodeAdd(6, 12, 0, 3);
  WallAdd(7, {1, 3, 2, 4});
  WallAdd(8, {6, 4, 3, 5});
  model::MaxMemberNoSet();
  model::ListAssign(model::SelectedElementList, {model::WallId(1)});
  hooks.ExpectMsgBox(NothingCopiedMessage, platform::vbOK);
  ElementsCopy(CopyRequestRead(view::CopyKind::Members));
  EXPECT_THAT(WallNumbers(), ElementsAre(7, 8));
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(CopyDialogTest, ACopiedMemberTakesItsLoadsAndSpringsWithTheirSigns) {
  CmqLoadAdd(1, 1);
  CmqLoadAdd(1, 1);
  model::CmqLoadTable[2].MemberNo = -1;  // matched by its absolute value, sign kept
  MemberLoadAdd(2, 1);
  SpringAdd(1);
  model::StressPointTable[static_cast<std::size_t>(StressPointAdd(1))].PointText[1] = "4";  // three points
  model::ListAssign(model::SelectedElementList, {1});
  view::CopyDialogKind = view::CopyKind::Members;
  Translate(frmMemberCopy(), "6", "0", "0", "1");
  model::ModelChanged();
  model::ListClear(model::NodeUndoList);
  ElementsCopy(CopyRequestRead(view::CopyKind::Members));
  EXPECT_THAT(MemberNumbers(), ElementsAre(1, 2));
  EXPECT_THAT(CmqMembers(), ElementsAre(1, -1, 2, -2));
  EXPECT_THAT(MemberLoadMembers(), ElementsAre(1, 2));
  EXPECT_THAT(SpringMembers(), ElementsAre(1, 2));
  // The copy reports its forces at the source's points.
  EXPECT_THAT(StressPointMembers(), ElementsAre(1, 2));
  EXPECT_EQ(model::StressPointTable[2].PointText, model::StressPointTable[1].PointText);
  EXPECT_EQ(model::MemberGeometryTable[2].StressPointTotal, 3);
  EXPECT_EQ(model::LoadDefinitionTable[1].CmqLoadCount, 4);
  EXPECT_EQ(model::LoadDefinitionTable[2].MemberLoadCount, 2);
  EXPECT_TRUE(ModelInvariantsHold());

  CopyDeleteUndo(0);
  EXPECT_THAT(CmqMembers(), ElementsAre(1, -1));
  EXPECT_THAT(MemberLoadMembers(), ElementsAre(1));
  EXPECT_THAT(SpringMembers(), ElementsAre(1));
  EXPECT_THAT(StressPointMembers(), ElementsAre(1));
  EXPECT_TRUE(ModelInvariantsHold());
}

// A copied element is its source record with a new number and new ends:
// the design entries of a beam (its symbols at the ends, joints and centre,
// face lengths, joint positions, buckling factors), a truss's design symbol
// and buckling lengths, a wall's data; a node the copy creates is its source
// with a new number and place (its seismic group and typed added weight too).
TEST_F(CopyDialogTest, ACopiedElementIsItsSourceRecordWithANewNumberAndNewEnds) {
  auto& beam = model::FrameMemberTable[1];
  for (std::size_t k = 1; k <= 5; ++k) beam.DesignSymbol[k] = "B" + std::to_string(k);
  for (std::size_t k = 1; k <= 4; ++k) beam.FaceLength[k] = "0." + std::to_string(k);
  beam.JointPosition = {"", "0.5", "0.6"};
  beam.BucklingFactor = {"", "1.2", "0.8"};
  beam.AxisMethod = 0;
  beam.AxisP1Text = vb::FixedWidth("15", 12);
  const int32_t truss = TrussAdd(1, 3, 4);
  model::TrussTable[static_cast<std::size_t>(truss)].TrussDesignSymbol = "T1";
  model::TrussTable[static_cast<std::size_t>(truss)].BucklingFactor = {"", "2.5", "3.5"};
  model::TrussTable[static_cast<std::size_t>(truss)].TensionOnly = 1;
  const int32_t wall = WallAdd(1, {1, 3, 2, 4});
  model::WallTable[static_cast<std::size_t>(wall)].MaterialNo = 1;
  model::WallTable[static_cast<std::size_t>(wall)].WallPText[2] = vb::FixedWidth("0.15", 12);
  model::NodeAttributeTable[1].SeismicGroup = 3;
  model::NodeAttributeTable[1].SeismicAddWeightText = vb::FixedWidth("12.5", 12);
  model::MaxMemberNoSet();
  const model::FrameMemberRecord beamSource = beam;
  const model::TrussRecord trussSource = model::TrussTable[static_cast<std::size_t>(truss)];
  const model::WallRecord wallSource = model::WallTable[static_cast<std::size_t>(wall)];
  const model::NodeAttributeRecord nodeSource = model::NodeAttributeTable[1];
  model::ListAssign(model::SelectedElementList, {1, model::TrussIdBase + truss, model::WallIdBase + wall});
  view::CopyDialogKind = view::CopyKind::Members;
  Translate(frmMemberCopy(), "0", "5", "0", "1");
  ElementsCopy(CopyRequestRead(view::CopyKind::Members));
  ASSERT_EQ(ModelHeader.FrameMemberCount, 2);
  ASSERT_EQ(ModelHeader.TrussCount, 2);
  ASSERT_EQ(ModelHeader.WallCount, 2);

  const model::FrameMemberRecord& b = model::FrameMemberTable[2];
  EXPECT_EQ(b.MemberNo, 2);
  EXPECT_EQ(b.DesignSymbol, beamSource.DesignSymbol);
  EXPECT_EQ(b.FaceLength, beamSource.FaceLength);
  EXPECT_EQ(b.JointPosition, beamSource.JointPosition);
  EXPECT_EQ(b.BucklingFactor, beamSource.BucklingFactor);
  EXPECT_EQ(b.EndCode, beamSource.EndCode);
  EXPECT_EQ(b.SectionName, beamSource.SectionName);
  EXPECT_EQ(b.AxisMethod, beamSource.AxisMethod);
  EXPECT_EQ(b.AxisP1Text, beamSource.AxisP1Text);
  const model::TrussRecord& t = model::TrussTable[2];
  EXPECT_EQ(t.TrussNo, 2);
  EXPECT_EQ(t.TrussDesignSymbol, trussSource.TrussDesignSymbol);
  EXPECT_EQ(t.BucklingFactor, trussSource.BucklingFactor);
  EXPECT_EQ(t.TensionOnly, trussSource.TensionOnly);
  const model::WallRecord& w = model::WallTable[2];
  EXPECT_EQ(w.WallNo, 2);
  EXPECT_EQ(w.MaterialNo, wallSource.MaterialNo);
  EXPECT_EQ(w.WallPText, wallSource.WallPText);
  // Node 1's copy (the first node made, number 5).
  const auto r5 = static_cast<std::size_t>(model::NodeIndexByNumber[5]);
  ASSERT_GT(r5, 0u);
  EXPECT_EQ(model::NodeY[r5], 5.0);
  EXPECT_EQ(model::NodeAttributeTable[r5].SeismicGroup, nodeSource.SeismicGroup);
  EXPECT_EQ(model::NodeAttributeTable[r5].SeismicAddWeightText, nodeSource.SeismicAddWeightText);
  EXPECT_TRUE(ModelInvariantsHold());
}

// A turn that leaves a global direction off the global axes gives a load
// along it by its parts along the axes, over the whole length; a load over
// the projected length whose type mixes distributed and point parts (the
// triangular panels) on a member square to it scales neither part, so its
// parts go over the member's length too.
TEST_F(CopyDialogTest, ALoadAlongAGlobalAxisTurnedOffTheAxesIsGivenByItsParts) {
  MemberAdd(2, 3, 4);  // a column at X 6, loaded along X
  const int32_t uniform = MemberLoadAdd(1, 2), panels = MemberLoadAdd(1, 2);
  for (const int32_t r : {uniform, panels}) {
    model::MemberLoadTable[static_cast<std::size_t>(r)].LoadDirection = 7;
    model::MemberLoadTable[static_cast<std::size_t>(r)].FactorText = "2";
  }
  model::MemberLoadTable[static_cast<std::size_t>(panels)].LoadType = 6;
  model::MemberLoadTable[static_cast<std::size_t>(panels)].LoadDirection = 4;
  model::MaxMemberNoSet();
  model::ListAssign(model::SelectedElementList, {2});
  view::CopyDialogKind = view::CopyKind::Members;
  FrmMemberCopy& f = frmMemberCopy();
  f.TabShow(CopyTab::Rotation);
  f.txtnode[0].SetText("1");  // about the column 1-2, by 30 degrees
  f.txtnode[1].SetText("2");
  f.txtRotation.SetText("30");
  ElementsCopy(CopyRequestRead(view::CopyKind::Members));
  ASSERT_THAT(MemberLoadMembers(), ElementsAre(2, 2, 3, 3, 3, 3));
  const auto row = [](int32_t r) { return model::MemberLoadTable[static_cast<std::size_t>(r)]; };
  // X turned by 30 degrees: cos 30 along X, sin 30 along Y (as far as a
  // field of 12 characters writes them).
  EXPECT_EQ(row(3).LoadDirection, 7);
  EXPECT_NEAR(vb::Val(row(3).FactorText), 2 * std::sqrt(3.0) / 2, 1e-9);
  EXPECT_EQ(row(4).LoadDirection, 8);
  EXPECT_NEAR(vb::Val(row(4).FactorText), 1, 1e-9);
  for (const int32_t r : {5, 6}) EXPECT_EQ(row(r).LoadType, 6);
  EXPECT_EQ(row(5).LoadDirection, 7);
  EXPECT_NEAR(vb::Val(row(5).FactorText), 2 * std::sqrt(3.0) / 2, 1e-9);
  EXPECT_EQ(row(6).LoadDirection, 8);
  EXPECT_NEAR(vb::Val(row(6).FactorText), 1, 1e-9);
  EXPECT_EQ(model::LoadDefinitionTable[1].MemberLoadCount, 6);
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(CopyDialogTest, TheMemberLimitInTheThirdCopyRemovesAllThree) {
  for (int32_t m = 2; m <= model::ElementKindLimit - 2; ++m) MemberAdd(m, 3, 4);
  model::MaxMemberNoSet();
  model::ListAssign(model::SelectedElementList, {1});
  view::CopyDialogKind = view::CopyKind::Members;
  Translate(frmMemberCopy(), "0", "1", "0", "3");
  hooks.ExpectMsgBox(model::CapacityMessage(model::CapacityKind::FrameMember), platform::vbOK);
  ElementsCopy(CopyRequestRead(view::CopyKind::Members));
  EXPECT_EQ(ModelHeader.FrameMemberCount, model::ElementKindLimit - 2);
  EXPECT_EQ(ModelHeader.NodeCount, 4);
  EXPECT_EQ(model::MaxNodeNumber, 4);
  EXPECT_EQ(model::NodeIndexByNumber[9], 0);  // copy 3's nodes went too
  EXPECT_TRUE(Entries(model::ElementUndoList).empty());
  EXPECT_TRUE(ModelInvariantsHold());
}

TEST_F(CopyDialogTest, RulePicksFillTheFieldsAndKeepTheSelection) {
  MemberCopyCommand({1}, [this](FrmMemberCopy& f) {
    model::ListAssign(model::SelectedNodeList, {3});
    f.Command6.UserClick();  // two nodes of the rotation line
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(view::MouseMode, view::Mouse::PointPick);
    EXPECT_TRUE(Entries(model::SelectedNodeList).empty());
    model::ListAssign(model::SelectedNodeList, {1, 2});
    hooks.ExpectModalShow("frmMemberCopy", [](forms::Form& g) {
      auto& f2 = static_cast<FrmMemberCopy&>(g);
      EXPECT_EQ(f2.txtnode[0].Text(), "1");
      EXPECT_EQ(f2.txtnode[1].Text(), "2");
      EXPECT_THAT(Entries(model::SelectedNodeList), ElementsAre(3));
      EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
      f2.Command5.UserClick();
    });
    view::DecideMouseSelect();
  });
  EXPECT_EQ(model::OperationCancelled, 1);
  EXPECT_THAT(MemberNumbers(), ElementsAre(1));
  EXPECT_EQ(model::ModelModified, 0);
}

TEST_F(CopyDialogTest, CopySaveUndoTakesTheCopyBackAndMarksTheModelModified) {
  model::ListAssign(model::SelectedElementList, {1});
  view::CopyDialogKind = view::CopyKind::Members;
  Translate(frmMemberCopy(), "6", "0", "0", "1");
  ElementsCopy(CopyRequestRead(view::CopyKind::Members));
  model::ModelModified = 0;  // as a save leaves it
  CopyDeleteUndo(1);
  EXPECT_THAT(MemberNumbers(), ElementsAre(1));
  EXPECT_EQ(model::ModelModified, 1);
  EXPECT_TRUE(ModelInvariantsHold());
}

// A command or a test that knows its rule copies by a request built in code:
// the same model as the dialog's boxes and its button make, the first copy
// merging with the nodes it lands on and the second making new ones.
TEST_F(CopyDialogTest, ARequestBuiltInCodeCopiesAsTheDialogDoes) {
  struct Case {
    view::CopyKind kind;
    std::vector<int32_t> selection;
    void (*copy)(const CopyRequest&);
  };
  const std::vector<Case> cases = {{view::CopyKind::Nodes, {1, 2}, &NodesCopy},
                                   {view::CopyKind::Members, {model::FrameMemberId(1)}, &ElementsCopy}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind == view::CopyKind::Nodes ? "nodes" : "members");
    const auto fixture = [&] {
      TearDown();
      SetUp();
      NodeLoadAdd(1, 2);
      MemberLoadAdd(1, 1);
      SpringAdd(1);
      model::ListAssign(c.kind == view::CopyKind::Nodes ? model::SelectedNodeList : model::SelectedElementList,
                        c.selection);
    };
    fixture();
    FrmMemberCopy& f = frmMemberCopy();
    f.KindSet(c.kind);
    Translate(f, "6", "0", "0", "2");
    f.Command4.UserClick();
    const ModelStructure byDialog = StructureOf();
    const std::vector<int32_t> nodes = NodeNumbers(), members = MemberNumbers();
    const std::vector<int32_t> nodeUndo = Entries(model::NodeUndoList), elementUndo = Entries(model::ElementUndoList);

    fixture();
    CopyRequest request;
    request.rule.tab = CopyTab::Shift;
    request.rule.shift = {6, 0, 0};
    request.copies = 2;
    request.selection = c.selection;
    c.copy(request);
    EXPECT_TRUE(SameStructure(byDialog, StructureOf()));
    EXPECT_EQ(NodeNumbers(), nodes);
    EXPECT_EQ(MemberNumbers(), members);
    EXPECT_EQ(Entries(model::NodeUndoList), nodeUndo);
    EXPECT_EQ(Entries(model::ElementUndoList), elementUndo);
    EXPECT_TRUE(ModelInvariantsHold());
  }
}

// A request whose rule nodes name no rule is refused at its first copy and
// leaves the model as it was; one that asks for no copy makes none, unsaid.
TEST_F(CopyDialogTest, ARequestRefusedOrEmptyLeavesTheModel) {
  const ModelStructure before = StructureOf();
  CopyRequest request;
  request.rule.tab = CopyTab::Rotation;
  request.ruleHeld = false;
  request.selection = {1, 2};
  hooks.ExpectMsgBox(CopyRuleNodesMessage, platform::vbOK);
  NodesCopy(request);
  EXPECT_TRUE(SameStructure(before, StructureOf()));
  EXPECT_THAT(NodeNumbers(), ElementsAre(1, 2, 3, 4));

  CopyRequest none;
  none.rule.shift = {0, 0, 5};
  none.copies = 0;
  none.selection = {model::FrameMemberId(1)};
  ElementsCopy(none);
  EXPECT_THAT(MemberNumbers(), ElementsAre(1));
  EXPECT_TRUE(Entries(model::NodeUndoList).empty());
  EXPECT_TRUE(ModelInvariantsHold());
}

}  // namespace
}  // namespace zelk::edit

// The floor-load dialogs played as a user: adding by typing and by clicking
// corners, cancelling the clicked ones, the reference pick, the corner
// rotation, the change of a double-clicked floor load, the batch change and
// deletion, and the display options.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/EditMenu.h"
#include "loads/floor/forms/FrmPlaneLoadBatch.h"
#include "loads/floor/forms/FrmPlaneLoadCondition.h"
#include "loads/floor/forms/FrmPlaneLoadInf.h"
#include "loads/floor_model.h"
#include "model/ListAccess.h"
#include "model/ModelLookups.h"
#include "model/LoadDefinitionState.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/forms/Form.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/PlaneLoadPick.h"
#include "view/interact/ViewLayout.h"

namespace zelk::loads {
namespace {

using model::ModelHeader;
using model::PlaneLoadTable;
using testsupport::Entries;
using testsupport::PlaneLoadNumbers;
using ::testing::ElementsAre;

// Turns the signed row and node numbers of the model into subscripts. There is no range check, so
// a negative number would become a huge index.
std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Two bays of 6 by 4 in plan: nodes 1 2 3 along y = 0, 4 5 6 along y = 4,
// members on every grid line; unit loads "W" and "BW".
class FloorDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dialogs are reached through global accessors such as frmPlaneLoadInf(), so a form kept
    // from an earlier test could bring its old texts and lists along.
    forms::DiscardAllForms();
    for (double y : {0.0, 4.0})
      for (double x : {0.0, 6.0, 12.0}) frame.Node({x, y, 0});
    for (auto [i, j] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {4, 5}, {5, 6}, {1, 4}, {2, 5}, {3, 6}})
      frame.Member(i, j);
    model::ModelExtentSet();
    testsupport::ViewStart(&canvas);
    // These lists are global and steer the picks and dialogs below, so each test has to start with
    // them empty.
    for (auto* list : {&model::SelectedNodeList, &model::SelectedElementList, &model::SavedElementList})
      model::ListClear(*list);
    view::ElementDialogMode = view::ElementStep::None;
    view::PickedElementNumber = 0;
    view::MouseModesReset();
  }
  // The canvas is a member of this fixture and dies with it, so the global pointer to it is reset
  // here.
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    view::Canvas = nullptr;
    view::MouseModesReset();
  }
  // Start and end of the drag get the same point, which makes it a click and not a range. The
  // point goes through the canvas mapping first, because the drag fields hold mapped coordinates.
  static void ClickAt(double px, double py) {
    view::DragStartX = view::DragEndX = static_cast<float>(view::CanvasMapX(px));
    view::DragStartY = view::DragEndY = static_cast<float>(view::CanvasMapY(py));
  }
  // Goes from node number to table row to screen position, then runs the pick itself. The screen
  // positions must belong to the current view.
  static void ClickNode(int32_t n) {
    const auto r = At(model::NodeIndexByNumber[At(n)]);
    ClickAt(view::NodeScreenX[r], view::NodeScreenY[r]);
    view::NodePick();
  }
  // A click at the middle of the floor load on nodes a and c (opposite corners).
  static void ClickFloor(int32_t a, int32_t c) {
    // The midpoint of a diagonal lies inside the rectangular panels used here. For nodes 1 and 5
    // it is the plan point (3, 2).
    const auto ra = At(model::NodeIndexByNumber[At(a)]), rc = At(model::NodeIndexByNumber[At(c)]);
    ClickAt((view::NodeScreenX[ra] + view::NodeScreenX[rc]) / 2, (view::NodeScreenY[ra] + view::NodeScreenY[rc]) / 2);
    view::PlaneLoadPick();
  }
  // Registers the action before the menu click, because the dialog is shown and played inside that
  // click. Item 2 of this menu adds floor loads, item 3 deletes them.
  void OpenAddMode(std::function<void(FrmPlaneLoadInf&)> action) {
    hooks.ExpectModalShow("frmPlaneLoadInf", [action](forms::Form& f) { action(static_cast<FrmPlaneLoadInf&>(f)); });
    app::mnuDataModify_LItem_Click(2);
  }
  template <class Dialog>
  void PickEnd(const char* name, std::function<void(Dialog&)> action) {
    // Ending the pick is what brings up the dialog, so the expectation has to stand first. The
    // cast is unchecked: the form name and the Dialog type must belong together.
    hooks.ExpectModalShow(name, [action](forms::Form& f) { action(static_cast<Dialog&>(f)); });
    view::DecideMouseSelect();
  }
  // Two floor loads added by clicking four corners each.
  void TwoClickedPanels() {
    // Command4 leaves the dialog for corner picking. From then on every fourth clicked node
    // completes a floor load, with no further dialog in between, so eight clicks give two loads.
    OpenAddMode([](FrmPlaneLoadInf& f) {
      EXPECT_EQ(f.Caption(), "面荷重追加");
      EXPECT_EQ(f.Command2.Caption(), "追加＆終了");
      // The proposal is the largest number in use plus one, here 0 + 1. The leading blank is the
      // sign position that VB's Str leaves for a positive number.
      EXPECT_EQ(f.txtNo.Text(), " 1");
      f.Command4.UserClick();
    });
    for (int32_t n : {1, 2, 5, 4}) ClickNode(n);
    for (int32_t n : {2, 3, 6, 5}) ClickNode(n);
    ASSERT_THAT(PlaneLoadNumbers(), ElementsAre(1, 2));
    // Element 0 is unused. The corners stand in positions 1 to 4 in the order they were clicked.
    EXPECT_THAT(PlaneLoadTable[2].PanelNode, ElementsAre(0, 2, 3, 6, 5));
    // The rows added by clicking are gathered here while the add mode lasts.
    EXPECT_THAT(Entries(model::SelectedElementList), ElementsAre(1, 2));
    EXPECT_EQ(model::LoadDefinitionTable[1].PlaneLoadCountOfDef, 2);
  }

  FloorDialogs() : frame(2) {}
  floortest::FloorFrame frame;
  draw::RecordingTarget canvas{1000, 800};
  testing::ScriptedHooks hooks;
};

TEST_F(FloorDialogs, ATypedFloorLoadIsAddedAndDrawn) {
  OpenAddMode([](FrmPlaneLoadInf& f) {
    f.txtN1.SetText("1");
    f.txtN2.SetText("2");
    f.txtN3.SetText("5");
    f.txtN4.SetText("4");
    // The beam list has one entry ahead of the symbols, so "BW" is at position 2. In the area list
    // of the same dialog it is at position 1.
    f.cmbstrULB.SetListIndex(2);  // "BW"
    f.Command2.UserClick();
  });
  ASSERT_THAT(PlaneLoadNumbers(), ElementsAre(1));
  const auto& p = PlaneLoadTable[1];
  // Symbols are stored padded with blanks to six characters, so an exact comparison needs the
  // padding.
  EXPECT_EQ(p.AreaUnitLoad, "W     ");
  EXPECT_EQ(p.BeamUnitLoad, "BW    ");
  // Nothing was entered for the count, so this is the value the dialog starts with.
  EXPECT_EQ(p.DivisionCount, 1);
  // The new row joins the displayed list without a separate step.
  EXPECT_THAT(Entries(model::PlaneLoadList), ElementsAre(1));
  EXPECT_GT(model::ModelModified, 0);
  EXPECT_EQ(view::ElementDialogMode, view::ElementStep::None);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(FloorDialogs, CancelTakesOutTheClickedFloorLoads) {
  TwoClickedPanels();
  PickEnd<FrmPlaneLoadInf>("frmPlaneLoadInf", [](FrmPlaneLoadInf& f) {
    // The dialog comes back ready for a third load: the next number is proposed and the corners
    // are reset to "0".
    EXPECT_EQ(f.txtNo.Text(), " 3");
    EXPECT_EQ(f.txtN1.Text(), "0");
    // Both loads are already in the table at this point, so cancelling has to delete them and not
    // merely close the form.
    f.Command1.UserClick();
  });
  EXPECT_EQ(ModelHeader.PlaneLoadCount, 0);
  EXPECT_EQ(model::LoadDefinitionTable[1].PlaneLoadCountOfDef, 0);
  // A 0 in the number map means that no row carries that number.
  EXPECT_EQ(model::PlaneLoadIndexByNumber[1], 0);
  EXPECT_EQ(model::PlaneLoadIndexByNumber[2], 0);
  EXPECT_EQ(view::CornerPickRequester, view::CornerPickBy::None);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(FloorDialogs, FinishingAfterClicksAddsNothingMore) {
  TwoClickedPanels();
  PickEnd<FrmPlaneLoadInf>("frmPlaneLoadInf", [](FrmPlaneLoadInf& f) {
    // These corners would make a valid triangle. After clicked loads Command2 only ends the mode,
    // whereas in the typed case above the same button adds what the boxes hold.
    f.txtN1.SetText("4");
    f.txtN2.SetText("5");
    f.txtN3.SetText("2");
    f.Command2.UserClick();
  });
  EXPECT_THAT(PlaneLoadNumbers(), ElementsAre(1, 2));
  // Finishing lets go of the gathered rows but leaves the loads themselves in the table.
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(FloorDialogs, ARefusedCornerPickKeepsItsCorners) {
  testsupport::PlaneLoadAdd(1, 1, {1, 2, 5, 4});  // number 1 is taken
  const std::string used = std::string("1") + PlaneLoadNumberUsedTail;
  // The expected text is captured by value, along with this for the hooks, because the lambda is
  // stored and run later by the modal show.
  OpenAddMode([this, used](FrmPlaneLoadInf& f) {
    f.txtNo.SetText("1");
    hooks.ExpectMsgBox(used, platform::vbOK);  // the add the button makes first
    f.Command4.UserClick();
  });
  // The second refusal comes from the fourth click, when the four picked corners are to become a
  // load under the number 1 that is still set.
  hooks.ExpectMsgBox(used, platform::vbOK);
  for (int32_t n : {2, 3, 6, 5}) ClickNode(n);
  EXPECT_EQ(ModelHeader.PlaneLoadCount, 1);
  // The refused pick leaves its four nodes selected, so the corners need not be clicked again.
  EXPECT_EQ(model::ListCount(model::SelectedNodeList), 4);
  view::NodeSelectionClear();
}

TEST_F(FloorDialogs, RotatingATriangleThreeTimesRestoresIt) {
  FrmPlaneLoadInf& f = frmPlaneLoadInf();
  f.txtN1.SetText("1");
  f.txtN2.SetText("2");
  f.txtN3.SetText("5");
  // A fourth corner of "0" marks a triangle. The rotation then runs over three corners only, and
  // the 0 stays last: 1 2 5 0 becomes 2 5 1 0.
  f.txtN4.SetText("0");
  f.Command6.UserClick();
  EXPECT_EQ(f.txtN1.Text() + f.txtN2.Text() + f.txtN3.Text() + f.txtN4.Text(), "2510");
  f.Command6.UserClick();
  f.Command6.UserClick();
  EXPECT_EQ(f.txtN1.Text() + f.txtN2.Text() + f.txtN3.Text() + f.txtN4.Text(), "1250");
  // With a real fourth node all four corners take part: 1 2 5 4 becomes 2 5 4 1.
  f.txtN4.SetText("4");
  f.Command6.UserClick();
  EXPECT_EQ(f.txtN1.Text() + f.txtN2.Text() + f.txtN3.Text() + f.txtN4.Text(), "2541");
}

TEST_F(FloorDialogs, TheReferenceCopiesSettingsButNotNumberOrCorners) {
  const int32_t row = testsupport::PlaneLoadAdd(1, 8, {2, 3, 6, 5});
  auto& p = PlaneLoadTable[At(row)];
  // Each setting is given a value that differs from those of a new load, such as count 3 against
  // 1, so that a match below can only come from the copy.
  p.Transfer = 2, p.DivisionDirection = 1, p.DivisionCount = 3;
  p.AreaUnitLoad = "BW    ", p.BeamUnitLoad = "W     ";
  model::ListPush(model::PlaneLoadList, row);
  OpenAddMode([](FrmPlaneLoadInf& f) {
    EXPECT_EQ(f.txtNo.Text(), " 9");
    // Command5 closes the dialog for a pick of the reference load. The dialog opens again when
    // that pick is ended.
    f.Command5.UserClick();
  });
  EXPECT_EQ(view::MouseMode, view::Mouse::ElementPick);
  ClickFloor(2, 6);
  PickEnd<FrmPlaneLoadInf>("frmPlaneLoadInf", [](FrmPlaneLoadInf& f) {
    // The proposed 9 survives the copy and does not turn into the reference's 8. It is written
    // back without the leading blank.
    EXPECT_EQ(f.txtNo.Text(), "9");
    EXPECT_EQ(f.cmbDrv.ListIndex(), 2);
    EXPECT_EQ(f.cmbDir.ListIndex(), 1);
    EXPECT_EQ(f.txtnDiv.Text(), "3");
    EXPECT_EQ(vb::Trim(f.cmbstrUL.Text()), "BW");
    EXPECT_EQ(vb::Trim(f.cmbstrULB.Text()), "W");
    for (const forms::TextBox* box : {&f.txtN1, &f.txtN2, &f.txtN3, &f.txtN4}) EXPECT_EQ(box->Text(), "0");
    f.Command1.UserClick();
  });
  // The one remaining load is the reference, since cancelling adds nothing.
  EXPECT_EQ(ModelHeader.PlaneLoadCount, 1);
}

TEST_F(FloorDialogs, TheFillShowsOddCountsAsOneAndMissingSymbols) {
  const int32_t row = testsupport::PlaneLoadAdd(1, 8, {1, 2, 5, 4});
  auto& p = PlaneLoadTable[At(row)];
  // The first three fields are what the table row stores, the last three what the dialog has to
  // show for it.
  struct Case {
    int32_t count;
    const char* area;
    const char* beam;
    const char* countShown;
    const char* areaShown;
    const char* beamShown;
  };
  // Counts outside 1 to 4 are shown as 1, here 0 and 7. A symbol that is not in the unit-load
  // table cannot be matched in the lists, and the two boxes then end on different entries.
  const std::vector<Case> cases = {
      {0, "W", "BW", "1", "W", "BW"},
      {7, "W", "", "1", "W", ""},
      {4, "GONE", "GONE", "4", "", "BW"},  // the area's empty item, the beam's last symbol
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    p.DivisionCount = c.count;
    p.AreaUnitLoad = vb::FixedWidth(c.area, 6);
    p.BeamUnitLoad = vb::FixedWidth(c.beam, 6);
    FrmPlaneLoadInf& f = frmPlaneLoadInf();
    // The fill looks the load up by the number in this box, so the text must be set before the
    // call. The same form serves all the cases.
    f.txtNo.SetText("8");
    PlaneLoadDialogFill();
    EXPECT_EQ(f.txtnDiv.Text(), c.countShown);
    EXPECT_EQ(vb::Trim(f.cmbstrUL.Text()), c.areaShown);
    EXPECT_EQ(vb::Trim(f.cmbstrULB.Text()), c.beamShown);
    EXPECT_EQ(f.txtN3.Text(), "5");
  }
}

TEST_F(FloorDialogs, ADoubleClickedFloorLoadIsChanged) {
  const int32_t row = testsupport::PlaneLoadAdd(1, 8, {1, 2, 5, 4});
  PlaneLoadTable[At(row)].AreaUnitLoad = "W     ";
  PlaneLoadTable[At(row)].DivisionCount = 1;
  model::ListPush(model::PlaneLoadList, row);
  // With no requester the pick is an ordinary selection, and the click on the load just puts its
  // row in the selected list.
  view::PickBegin(view::MemberPickBy::None);
  ClickFloor(1, 5);
  // The selection holds the table row, which is 1 here, and not the load number 8.
  ASSERT_THAT(Entries(model::SelectedElementList), ElementsAre(row));
  hooks.ExpectModalShow("frmPlaneLoadInf", [](forms::Form& form) {
    auto& f = static_cast<FrmPlaneLoadInf&>(form);
    // The dialog takes its caption from the way it was opened: with one selected load it edits,
    // and the add mode's caption does not appear.
    EXPECT_EQ(f.Caption(), "面荷重入力");
    EXPECT_EQ(f.txtN3.Text(), "5");
    f.cmbstrUL.SetListIndex(1);  // "BW"
    // Renumbering has to move the entry in the number map as well: 8 must be released when 20 is
    // taken.
    f.txtNo.SetText("20");
    f.Command2.UserClick();
  });
  view::PickDialogShowModal("frmPlaneLoadInf");
  EXPECT_EQ(PlaneLoadTable[At(row)].AreaUnitLoad, "BW    ");
  EXPECT_EQ(PlaneLoadTable[At(row)].PlaneLoadNo, 20);
  EXPECT_EQ(model::PlaneLoadIndexByNumber[8], 0);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// Row r carries number 10 + r, so rows 2 and 5 are loads 12 and 15. Odd numbers lie on the first
// bay, even ones on the second.
class FloorBatch : public FloorDialogs {
 protected:
  void SetUp() override {
    // The base set-up must run first, because it clears the state and creates the nodes that the
    // panels refer to.
    FloorDialogs::SetUp();
    // Six floor loads numbered 11..16 on the two bays.
    for (int32_t n = 11; n <= 16; ++n) {
      const int32_t row = testsupport::PlaneLoadAdd(1, n, n % 2 ? std::array<int32_t, 4>{1, 2, 5, 4}
                                                                  : std::array<int32_t, 4>{2, 3, 6, 5});
      auto& p = PlaneLoadTable[At(row)];
      p.Transfer = 1, p.DivisionDirection = 2, p.DivisionCount = 2;
      p.AreaUnitLoad = "W     ", p.BeamUnitLoad = "BW    ";
    }
  }
};

TEST_F(FloorBatch, OneAttributeOfThePickedFloorLoads) {
  // The menu item selects the attribute: 0 transfer, 1 division direction, 2 division count, 3
  // area symbol, 4 beam symbol. The expected values cover the neighbouring attributes too, so a
  // change that lands in the wrong field shows up.
  struct Case {
    int item;
    int choose;  // list position chosen
    std::vector<std::string> items;
    int32_t transfer, direction, count;
    const char* beam;
  };
  const std::vector<Case> cases = {
      {1, 0, {"", "x'方向", "y'方向"}, 1, 0, 2, "BW    "},
      {2, 2, {"1", "2", "3", "4"}, 1, 2, 3, "BW    "},
      {4, 0, {"W     ", "BW    "}, 1, 2, 2, "W     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The cases share these two rows, so each one begins from the same values.
    for (int32_t r : {2, 5}) {
      auto& p = PlaneLoadTable[At(r)];
      p.Transfer = 1, p.DivisionDirection = 2, p.DivisionCount = 2, p.BeamUnitLoad = "BW    ";
    }
    model::ModelModified = 0;
    app::mnuPlaneLoadModifyItem_Click(c.item);
    // Takes the place of a range pick with the mouse. It comes after the menu click, which starts
    // the pick, and before the pick is ended.
    model::ListAssign(model::SelectedElementList, {2, 5});
    PickEnd<FrmPlaneLoadModify>("frmPlaneLoadModify", [&c](FrmPlaneLoadModify& f) {
      EXPECT_EQ(f.cmbPLM.Items(), c.items);
      // The selection holds rows 2 and 5, while the dialog lists the load numbers.
      EXPECT_EQ(f.lstMemberNo.Items(), (std::vector<std::string>{"12", "15"}));
      f.cmbPLM.SetListIndex(c.choose);
      f.Command4.UserClick();
    });
    for (int32_t r : {2, 5}) {
      const auto& p = PlaneLoadTable[At(r)];
      EXPECT_EQ(p.Transfer, c.transfer);
      EXPECT_EQ(p.DivisionDirection, c.direction);
      EXPECT_EQ(p.DivisionCount, c.count);
      EXPECT_EQ(p.BeamUnitLoad, c.beam);
    }
    // Row 1 was not picked and must keep its direction.
    EXPECT_EQ(PlaneLoadTable[1].DivisionDirection, 2);
    EXPECT_GT(model::ModelModified, 0);
    EXPECT_EQ(view::MemberLabelField, 0);
  }
}

// A cycle of one kind given up with Esc, then another kind: the dialog offers
// the values of the new kind, never the old list (a unit-load symbol
// "y'方向" or a division count nobody saw).
TEST_F(FloorBatch, EscEndsTheCycleAndTheNextKindListsItsOwnValues) {
  app::mnuPlaneLoadModifyItem_Click(0);
  model::ListAssign(model::SelectedElementList, {2});
  PickEnd<FrmPlaneLoadModify>("frmPlaneLoadModify", [](FrmPlaneLoadModify& f) {
    EXPECT_EQ(f.cmbPLM.Items(), (std::vector<std::string>{"亀の子", "x'方向", "y'方向"}));
    f.cmbPLM.SetListIndex(2);
    // In this dialog Command1 applies the value and goes back to picking, so the mode below is
    // still the range pick. Command2 cancels.
    f.Command1.UserClick();
  });
  EXPECT_EQ(PlaneLoadTable[2].Transfer, 2);
  ASSERT_EQ(view::MouseMode, view::Mouse::ElementRange);
  model::ListAssign(model::SelectedElementList, {5});  // picked, then given up
  view::myEscKey();
  // Esc has to unload the form. A form that stayed loaded would keep the transfer names in its
  // list for the next kind.
  EXPECT_FALSE(frmPlaneLoadModifyLoaded());
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
  EXPECT_EQ(view::MemberRangeRequester, view::MemberRangeBy::None);
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
  // Row 5 was picked but not applied, so it still has the 1 from the set-up.
  EXPECT_EQ(PlaneLoadTable[5].Transfer, 1);

  // Position 1 is chosen for both kinds: it is "BW" among the symbols and "2" among the counts.
  for (const auto& [item, values] : std::vector<std::pair<int, std::vector<std::string>>>{
           {3, {"W     ", "BW    "}}, {2, {"1", "2", "3", "4"}}}) {
    SCOPED_TRACE(item);
    app::mnuPlaneLoadModifyItem_Click(item);
    model::ListAssign(model::SelectedElementList, {2, 5});
    PickEnd<FrmPlaneLoadModify>("frmPlaneLoadModify", [&values](FrmPlaneLoadModify& f) {
      EXPECT_EQ(f.cmbPLM.Items(), values);
      f.cmbPLM.SetListIndex(1);
      f.Command1.UserClick();
    });
    view::myEscKey();
    EXPECT_FALSE(frmPlaneLoadModifyLoaded());
  }
  for (int32_t r : {2, 5}) {
    EXPECT_EQ(PlaneLoadTable[At(r)].AreaUnitLoad, "BW    ");
    EXPECT_EQ(PlaneLoadTable[At(r)].DivisionCount, 2);
  }
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(FloorBatch, EscEndsADeletionCycleWithoutDeletingTheLastPick) {
  app::mnuDataModify_LItem_Click(3);
  model::ListAssign(model::SelectedElementList, {2});
  // In the deletion dialog it is Command3 that deletes and goes on picking, while Command1 deletes
  // and ends the mode.
  PickEnd<FrmPlaneLoadDel>("frmPlaneLoadDel", [](FrmPlaneLoadDel& f) { f.Command3.UserClick(); });
  ASSERT_EQ(view::MouseMode, view::Mouse::ElementRange);
  // Row 2 has already gone, so row 4 now holds load 15. Esc must leave it in the table.
  model::ListAssign(model::SelectedElementList, {4});
  view::myEscKey();
  EXPECT_FALSE(frmPlaneLoadDelLoaded());
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
  EXPECT_THAT(PlaneLoadNumbers(), ElementsAre(11, 13, 14, 15, 16));
}

TEST_F(FloorBatch, CancelChangesNothing) {
  app::mnuPlaneLoadModifyItem_Click(2);
  model::ListAssign(model::SelectedElementList, {2, 5});
  // Taken after the menu click, so that only the effect of the dialog is compared.
  const int32_t modified = model::ModelModified;
  PickEnd<FrmPlaneLoadModify>("frmPlaneLoadModify", [](FrmPlaneLoadModify& f) {
    f.cmbPLM.SetListIndex(3);
    f.Command2.UserClick();
  });
  EXPECT_EQ(PlaneLoadTable[2].DivisionCount, 2);
  EXPECT_EQ(model::ModelModified, modified);
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
}

TEST_F(FloorBatch, DeletingRowsTwoAndFiveOfSix) {
  app::mnuDataModify_LItem_Click(3);
  EXPECT_EQ(view::MouseMode, view::Mouse::ElementRange);
  // The rows are given out of order, and the dialog keeps that order in its list.
  model::ListAssign(model::SelectedElementList, {5, 2});
  PickEnd<FrmPlaneLoadDel>("frmPlaneLoadDel", [](FrmPlaneLoadDel& f) {
    EXPECT_EQ(f.lstMemberNo.Items(), (std::vector<std::string>{"15", "12"}));
    f.Command1.UserClick();
  });
  EXPECT_THAT(PlaneLoadNumbers(), ElementsAre(11, 13, 14, 16));
  EXPECT_EQ(model::LoadDefinitionTable[1].PlaneLoadCountOfDef, 4);
  // Load 16 moves from row 6 to row 4, since two rows before it are removed, and the map has to
  // follow.
  EXPECT_EQ(model::PlaneLoadIndexByNumber[16], 4);
  EXPECT_EQ(model::PlaneLoadIndexByNumber[15], 0);
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST_F(FloorDialogs, DisplayOptionsOpenWithTheDefaultsAndCancelKeepsThem) {
  // The display settings are global, so they are put back to the defaults before the dialog reads
  // them.
  view::DisplayDefaultsSet();
  hooks.ExpectModalShow("frmPlaneLoadCondition", [this](forms::Form& form) {
    auto& f = static_cast<FrmPlaneLoadCondition&>(form);
    EXPECT_TRUE(f.optPlaneLoadDraw[0].Value());
    EXPECT_EQ(f.optPlaneLoadDraw[0].Caption(), "塗りつぶし");
    for (const forms::CheckBox* box : {&f.chkPlaneLoadNo, &f.chkPlaneLoadULTY, &f.chkPlaneLoadULTYB})
      EXPECT_EQ(box->Value(), 0);
    EXPECT_EQ(f.lblColor.BackColor(), draw::RGB(175, 175, 175));
    // The first colour is the user's answer, the second the one the colour dialog must open with:
    // 0xAF is 175, the grey of the label.
    hooks.ExpectColorDialog(0x0000FF, 0xAFAFAF);
    f.Command3.UserClick();
    EXPECT_EQ(f.lblColor.BackColor(), 0x0000FF);
    // The chosen colour has reached only the label so far. Command1 drops it, and the setting
    // stays at 0xAFAFAF.
    f.Command1.UserClick();
  });
  view::PickDialogShowModal("frmPlaneLoadCondition");
  EXPECT_EQ(view::PlaneLoadDisplay.PlaneLoadColour, 0xAFAFAF);

  hooks.ExpectModalShow("frmPlaneLoadCondition", [](forms::Form& form) {
    auto& f = static_cast<FrmPlaneLoadCondition&>(form);
    f.optPlaneLoadDraw[1].SetValue(true);
    f.chkPlaneLoadNo.SetValue(1);
    // Command2 is the button that writes the choices back to the settings.
    f.Command2.UserClick();
  });
  view::PickDialogShowModal("frmPlaneLoadCondition");
  EXPECT_EQ(view::PlaneLoadDisplay.PlaneLoadDrawMode, 1);
  EXPECT_EQ(view::PlaneLoadDisplay.PlaneLoadShowNumbers, 1);
}

}  // namespace
}  // namespace zelk::loads

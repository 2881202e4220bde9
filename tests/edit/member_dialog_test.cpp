// The frame member dialog played as the user plays it: typed adds, adds by
// clicking two nodes in the view, a member taken as a template, the section
// and CMQ tables and the member-load editor, the option modes, Esc and F1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tables/FrmDataTable.h"
#include "tables/DataTableState.h"
#include "app/CompositionRoot.h"
#include "edit/ElementEntries.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmNodeInf.h"
#include "edit/MemberDialogFixture.h"
#include "model/ListAccess.h"
#include "model/ElementId.h"
#include "model/StressPointText.h"
#include "platform/MsgBox.h"
#include "view/draw/Projection.h"
#include "view/interact/CanvasMouse.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit::test {
namespace {

using model::ModelHeader;
using ::testing::ElementsAre;

// Plays the frame member dialog against a small model and checks the tables, the lists, the view's
// mouse mode and the dialog's boxes. SetUp puts members 3 and 7 in rows 1 and 2 and starts the
// view on a recording canvas, so clicks can be aimed at projected nodes and drawn lines counted.
// AddMode and ModifyMode open the dialog modeless; after a button starts a pick, ClickNode or
// ClickBetween plays the mouse and PickEnd answers the modal show that ends it. Message boxes and
// modal shows are announced to the hooks before the step that raises them.
class MemberDialogTest : public ElementDialogFixture {
 protected:
  void SetUp() override {
    ElementDialogFixture::SetUp();
    testsupport::MemberAdd(3, 1, 2, g1);
    testsupport::MemberAdd(7, 5, 6, c1);
    // Row 2 is member 7. The template test follows these values into the dialog: end code 4 shows
    // as ピン in cmbZaitan[3], one index lower, the rigid zone as 4, the axis text as 30. The symbol
    // G9 is there to prove that a template leaves it behind.
    model::FrameMemberTable[2].EndCode[4] = 1;
    model::FrameMemberTable[2].RigidZoneNo = 4;
    model::FrameMemberTable[2].AxisP2Text = vb::FixedWidth("30", 12);
    model::FrameMemberTable[2].DesignSymbolCentre() = "G9";
    model::MaxMemberNoSet();
    // Started last, because the clicks read node positions projected from the finished model.
    testsupport::ViewStart(&canvas);
  }

  // The dialog opened as the Add menu's "骨組部材" opens it (shown modeless:
  // the test plays the user).
  FrmMemberInf& AddMode() {
    FrmMemberInf& f = frmMemberInf();
    f.AddModeSet();
    f.Show(forms::vbModeless);
    return f;
  }
  // The dialog opened on member `number` as a double-click on it opens it.
  FrmMemberInf& ModifyMode(int32_t number) {
    FrmMemberInf& f = frmMemberInf();
    // The selection list holds table rows, not member numbers: member 7 goes in as 2.
    model::ListAssign(model::SelectedElementList, {static_cast<int32_t>(Row(number))});
    f.txtMemberNo.SetText(std::to_string(number));
    view::ElementDialogMode = view::ElementStep::None;
    f.Show(forms::vbModeless);
    return f;
  }
  // Distance from the view's least value, scaled, plus the margin. With a least value of 2, a
  // scale of 50 and a margin of 10, a point at 5 lands on (5 - 2) * 50 + 10 = 160.
  static double CanvasX(double px) { return (px - view::ProjectedMinX) * view::ViewScaleX + view::ViewMarginX; }
  static double CanvasY(double py) { return (py - view::ProjectedMinY) * view::ViewScaleY + view::ViewMarginY; }
  static std::size_t NodeRow(int32_t n) { return static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(n)]); }
  static void ClickAt(double px, double py) {
    // Start and end of the drag are one point, which makes it a click. The pick functions take no
    // arguments and find the place here.
    view::DragStartX = view::DragEndX = static_cast<float>(CanvasX(px));
    view::DragStartY = view::DragEndY = static_cast<float>(CanvasY(py));
  }
  static void ClickNode(int32_t n) {
    ClickAt(view::NodeScreenX[NodeRow(n)], view::NodeScreenY[NodeRow(n)]);
    view::NodePick();
  }
  // Aims at the middle of the line from a to b, so the click meets the element joining them and
  // keeps off both end nodes.
  static void ClickBetween(int32_t a, int32_t b) {
    ClickAt((view::NodeScreenX[NodeRow(a)] + view::NodeScreenX[NodeRow(b)]) / 2,
            (view::NodeScreenY[NodeRow(a)] + view::NodeScreenY[NodeRow(b)]) / 2);
    view::ElementPick();
  }
  // Lines drawn in the red of new elements.
  std::size_t RedLines() const {
    // Counts what the canvas has logged, so a test clears the log just before the step it
    // measures.
    std::size_t n = 0;
    for (const auto& c : canvas.Lines())
      if (c.pen.colour == draw::QBColor(12)) ++n;
    return n;
  }
  // The right click that ends the dialog's pick; `action` plays the dialog shown again.
  void PickEnd(std::function<void(FrmMemberInf&)> action) {
    // Announced first, because the modal show happens inside DecideMouseSelect. The action has run
    // when PickEnd returns, so it may refer to the caller's locals.
    hooks.ExpectModalShow("frmMemberInf", [action](forms::Form& form) { action(static_cast<FrmMemberInf&>(form)); });
    view::DecideMouseSelect();
  }
};

// The proposed number is one above the largest in use, 7 + 1 = 8. The typed add is then followed
// through the new row 3, the drawing, the change flag, the lists and the boxes made ready for the
// next add.
TEST_F(MemberDialogTest, AddModeProposesTheNextMemberAndTheDefaults) {
  FrmMemberInf& f = AddMode();
  EXPECT_EQ(f.Caption(), "骨組部材追加");
  EXPECT_EQ(f.Command1.Caption(), "追加＆終了");
  EXPECT_EQ(f.txtMemberNo.Text(), "8");
  EXPECT_EQ(f.txtmty.Text(), "9998");
  for (const forms::TextBox* box : {&f.txtmj, &f.txtmk, &f.txtRigid, &f.txtPH}) EXPECT_EQ(box->Text(), "0");
  EXPECT_EQ(f.lblLength.Caption(), "0");
  EXPECT_TRUE(f.Command4.Enabled());
  EXPECT_TRUE(f.Command6.Enabled());
  EXPECT_TRUE(f.Command8.Enabled());
  EXPECT_FALSE(f.Command9.Enabled());

  f.txtmj.SetText("1");
  f.txtmk.SetText("6");
  f.txtmty.SetText("G1");
  f.cmbZaitan[3].SetText("ピン");
  canvas.ClearLog();
  f.Command6.UserClick();
  ASSERT_EQ(ModelHeader.FrameMemberCount, 3);
  EXPECT_EQ(model::FrameMemberTable[3].MemberNo, 8);
  EXPECT_GT(RedLines(), 0u) << "drawn in red at once";
  EXPECT_EQ(model::ModelModified, 1);
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
  // ListIndexOf gives 0 for an entry that is not in the list; any other value means row 3 is
  // displayed.
  EXPECT_NE(model::ListIndexOf(model::DisplayedElementList, 3), 0);
  // The number advances, the end nodes go back to "0"; the rest stays.
  EXPECT_EQ(f.txtMemberNo.Text(), "9");
  EXPECT_EQ(f.txtmj.Text(), "0");
  EXPECT_EQ(f.txtmk.Text(), "0");
  EXPECT_EQ(f.txtmty.Text(), "G1");
  EXPECT_EQ(f.cmbZaitan[3].Text(), "ピン");
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// Finishing stores the typed member and closes. With an end node left empty it stores nothing, so
// the count stays 2, and still closes. Either way the dialog has to fall back to its modify state.
TEST_F(MemberDialogTest, FinishWhileAdding) {
  struct Case {
    const char* what;
    std::string i, j;
    int32_t members;
  };
  // Full-width digits are read as the add reads them.
  const std::vector<Case> cases = {{"typed", "1", "6", 3}, {"empty end node", "1", "", 2}, {"full-width", "１", "６", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round builds its own model and takes it down again, besides what gtest runs around the
    // test, so an add in one round cannot shift the counts of the next.
    SetUp();
    FrmMemberInf& f = AddMode();
    f.txtmj.SetText(c.i);
    f.txtmk.SetText(c.j);
    f.Command1.UserClick();
    EXPECT_EQ(ModelHeader.FrameMemberCount, c.members);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.Caption(), "骨組部材情報修正");
    EXPECT_EQ(f.Command1.Caption(), "修正＆終了");
    EXPECT_FALSE(f.Command4.Enabled());
    EXPECT_FALSE(f.Command6.Enabled());
    EXPECT_FALSE(f.Command8.Enabled());
    EXPECT_EQ(f.txtMemberNo.Text(), "0");
    EXPECT_EQ(view::ElementDialogMode, view::ElementStep::None);
    EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
    EXPECT_TRUE(testsupport::ModelInvariantsHold());
    TearDown();
  }
}

// Two refusals in one session: a full-width comma in a node box, then number 3, already in use.
// Neither closes the dialog or changes the count of 2.
TEST_F(MemberDialogTest, ACommaOrARefusalKeepsTheDialogOpen) {
  FrmMemberInf& f = AddMode();
  f.txtmj.SetText("1，");
  f.txtmk.SetText("6");
  hooks.ExpectMsgBox(CommaMessage, platform::vbOK);
  f.Command1.UserClick();
  EXPECT_TRUE(f.Visible());
  f.txtmj.SetText("1");
  f.txtMemberNo.SetText("3");
  hooks.ExpectMsgBox(std::string("3") + MemberUsedAddTail, platform::vbOK);
  f.Command1.UserClick();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.txtmj.Text(), "1");
  EXPECT_EQ(ModelHeader.FrameMemberCount, 2);
}

// Typed and clicked adds differ on cancel. Member 8 is typed and committed; the node pairs 2-1,
// 2-3 and 4-3 then give members 9, 10 and 11, so the model holds 2 + 1 + 3 = 6. Cancel removes the
// three clicked ones and leaves 8.
TEST_F(MemberDialogTest, ClickedMembersAreInTheModelAtOnceAndCancelRemovesThem) {
  FrmMemberInf& f = AddMode();
  f.txtmj.SetText("9");
  f.txtmk.SetText("10");
  f.Command6.UserClick();  // typed: committed, stays
  f.Command4.UserClick();
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(view::MouseMode, view::Mouse::PointPick);
  EXPECT_EQ(view::PointPickRequester, view::PointPickBy::MemberInfo);
  EXPECT_FALSE(f.txtmty.Enabled());
  // Reset, because the typed add has set the flag already and the check after two clicks would
  // prove nothing.
  model::ModelModified = 0;
  canvas.ClearLog();
  ClickNode(2);
  ClickNode(1);
  EXPECT_EQ(model::ModelModified, 1) << "each click-add is a change of the model";
  ClickNode(2);
  ClickNode(3);
  ClickNode(4);
  ClickNode(3);
  EXPECT_EQ(ModelHeader.FrameMemberCount, 6);
  EXPECT_GE(RedLines(), 3u);
  // Row 4 is member 9, clicked from node 2 to node 1.
  EXPECT_EQ(model::MemberNodeI[4], 1);  // the smaller number is the I end
  EXPECT_EQ(model::MemberNodeJ[4], 2);
  EXPECT_THAT(testsupport::MemberNumbers(), ElementsAre(3, 7, 8, 9, 10, 11));
  PickEnd([](FrmMemberInf& f) {
    EXPECT_EQ(f.txtMemberNo.Text(), "12");
    EXPECT_EQ(f.txtmj.Text(), "0");
    EXPECT_FALSE(f.txtmj.Enabled()) << "until a button makes the entries usable";
    f.Command2.UserClick();
  });
  EXPECT_THAT(testsupport::MemberNumbers(), ElementsAre(3, 7, 8));
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
  EXPECT_TRUE(f.txtmj.Enabled());
  EXPECT_EQ(view::ElementDialogMode, view::ElementStep::None);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// Nodes 5 and 9 make member 8 in row 3. The ends 1 and 6 typed before the finish would show up as
// a further member if the finish read them.
TEST_F(MemberDialogTest, FinishCommitsTheClickedMembers) {
  FrmMemberInf& f = AddMode();
  f.Command4.UserClick();
  ClickNode(5);
  ClickNode(9);
  PickEnd([](FrmMemberInf& f) {
    f.txtmj.SetText("1");
    f.txtmk.SetText("6");
    f.Command1.UserClick();
  });
  // Nothing typed is added while clicked members wait; they are kept.
  EXPECT_THAT(testsupport::MemberNumbers(), ElementsAre(3, 7, 8));
  EXPECT_EQ(model::MemberNodeI[3], 5);
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
}

// Esc ends the pick without showing the dialog again, so no modal show is announced. Unlike cancel
// it keeps the clicked member, and it also has to restore the captions, the locked boxes and the
// step that the dialog's own buttons would restore.
TEST_F(MemberDialogTest, EscDuringTheNodePickKeepsTheMembersAndEndsTheAdd) {
  FrmMemberInf& f = AddMode();
  f.Command4.UserClick();
  ClickNode(5);
  ClickNode(9);
  view::myEscKey();
  EXPECT_THAT(testsupport::MemberNumbers(), ElementsAre(3, 7, 8));
  EXPECT_EQ(model::ModelModified, 1);
  // The clicked member (row 3) stays in view: the redraw keeps the range.
  EXPECT_NE(model::ListIndexOf(model::DisplayedElementList, 3), 0);
  EXPECT_EQ(view::ElementDialogMode, view::ElementStep::None);
  EXPECT_EQ(f.Caption(), "骨組部材情報修正");
  EXPECT_EQ(f.Command1.Caption(), "修正＆終了");
  EXPECT_TRUE(f.txtmj.Enabled());
  EXPECT_FALSE(f.Command4.Enabled());
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// Takes member 7 as template, once with number 12 typed and once with 0. The typed number survives
// the pick. The template gives section, end codes, rigid zone and axis text, while the end nodes
// go to 0 although 2 had been typed.
TEST_F(MemberDialogTest, TemplateMemberWhileAddingAnother) {
  for (const std::string typed : {"12", "0"}) {
    SCOPED_TRACE(typed);
    SetUp();
    FrmMemberInf& f = AddMode();
    f.txtMemberNo.SetText(typed);
    f.txtmj.SetText("2");
    // What was selected before is set aside during the pick (entry 1 held
    // for the check: no member of this test is deleted by it).
    model::ListAssign(model::SelectedElementList, {model::TrussIdBase + 9});
    f.Command8.UserClick();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(view::MouseMode, view::Mouse::ElementPick);
    EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
    ClickBetween(5, 6);  // member 7
    PickEnd([&](FrmMemberInf& f) {
      EXPECT_EQ(f.txtMemberNo.Text(), typed);
      EXPECT_EQ(f.txtmty.Text(), "C1");
      EXPECT_EQ(f.cmbZaitan[3].Text(), "ピン");
      EXPECT_EQ(f.txtRigid.Text(), "4");
      EXPECT_EQ(f.txtP2.Text(), "30");
      EXPECT_EQ(f.txtmj.Text(), "0");
      EXPECT_EQ(f.txtmk.Text(), "0");
      EXPECT_EQ(f.lblLength.Caption(), "0");
      EXPECT_EQ(f.txtTYC0.Text(), "") << "the template's design texts are not taken";
      EXPECT_THAT(testsupport::Entries(model::SelectedElementList), ElementsAre(model::TrussIdBase + 9));
      // The entry names no truss of this model, so it is taken out before the buttons are used.
      model::ListAssign(model::SelectedElementList, {});
      f.txtmj.SetText("9");
      f.txtmk.SetText("10");
      // Number 0 is refused and the dialog stays open; typing 12 then lets both rounds end with
      // the same member.
      if (typed == "0") {
        hooks.ExpectMsgBox(MemberZeroAddMessage, platform::vbOK);
        f.Command1.UserClick();
        EXPECT_TRUE(f.Visible());
        f.txtMemberNo.SetText("12");
      }
      f.Command1.UserClick();
    });
    // The new member has the template's data and the number being added.
    ASSERT_EQ(ModelHeader.FrameMemberCount, 3);
    EXPECT_EQ(model::FrameMemberTable[3].MemberNo, 12);
    EXPECT_EQ(model::FrameMemberTable[3].SectionRow, c1);
    EXPECT_EQ(model::FrameMemberTable[3].EndCode[4], 1);
    EXPECT_EQ(view::PickedElementNumber, 0);
    TearDown();
  }
}

// The design boxes of the enlarged dialog belong to the member being added,
// however it is added: typed and finished, typed and kept open, or picked
// as two nodes in the view.
TEST_F(MemberDialogTest, TheDesignEntriesTypedWhileAddingAreTheNewMembersOwn) {
  // The values differ within each group, so two boxes stored in each other's place would show.
  const auto type = [](FrmMemberInf& f) {
    f.txtTYJ0.SetText("SG1");
    f.txtTYJJ.SetText("SG3");
    f.txtTYC0.SetText("SG0");
    f.txtTYKJ.SetText("SG4");
    f.txtTYK0.SetText("SG2");
    f.txtFL1J.SetText("0.3");
    f.txtFL2J.SetText("0.25");
    f.txtFL1K.SetText("0.35");
    f.txtFL2K.SetText("０.4");  // narrowed as the modify narrows it
    f.txtJDJ.SetText("1.2");
    f.txtJDK.SetText("1.1");
    f.txtBK1.SetText("3");
    f.txtBK2.SetText("1.5");
  };
  // Entry 0 of each array stays empty and the boxes fill from 1. The symbols go in the order TYJ0,
  // TYJJ, TYC0, TYKJ, TYK0, which puts the centre at entry 3.
  const auto expectStored = [](const model::FrameMemberRecord& m) {
    EXPECT_THAT(m.DesignSymbol, ElementsAre("", "SG1", "SG3", "SG0", "SG4", "SG2"));
    EXPECT_THAT(m.FaceLength, ElementsAre("", "0.3", "0.25", "0.35", "0.4"));
    EXPECT_THAT(m.JointPosition, ElementsAre("", "1.2", "1.1"));
    EXPECT_THAT(m.BucklingFactor, ElementsAre("", "3", "1.5"));
  };
  struct Case {
    const char* how;
    std::function<void(FrmMemberInf&)> add;
  };
  const std::vector<Case> cases = {
      {"追加＆終了", [](FrmMemberInf& f) { f.Command1.UserClick(); }},
      {"部材追加", [](FrmMemberInf& f) { f.Command6.UserClick(); }},
      {"two nodes picked",
       [this](FrmMemberInf& f) {
         // With the ends at 0 the two clicks alone supply them, giving the same nodes as the typed
         // cases.
         f.txtmj.SetText("0");
         f.txtmk.SetText("0");
         f.Command4.UserClick();
         ClickNode(9);
         ClickNode(10);
         PickEnd([](FrmMemberInf& f) { f.Command1.UserClick(); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SetUp();
    FrmMemberInf& f = AddMode();
    // Empty at the start of each round: design texts of an earlier add do not carry over.
    for (const forms::TextBox* box : {&f.txtTYJ0, &f.txtFL1J, &f.txtJDJ, &f.txtBK1}) EXPECT_EQ(box->Text(), "");
    f.txtmj.SetText("9");
    f.txtmk.SetText("10");
    type(f);
    c.add(f);
    ASSERT_EQ(ModelHeader.FrameMemberCount, 3);
    expectStored(model::FrameMemberTable[3]);
    EXPECT_TRUE(testsupport::ModelInvariantsHold());
    TearDown();
  }
}

// A joint position the store cannot keep refuses the add as it refuses the
// modify, before anything is stored.
TEST_F(MemberDialogTest, AnAddWithAJointPositionThatCannotBeStoredIsRefused) {
  FrmMemberInf& f = AddMode();
  f.txtmj.SetText("9");
  f.txtmk.SetText("10");
  f.txtJDK.SetText("abc");
  hooks.ExpectMsgBox(model::FacePositionRefusal("abc"), platform::vbOK);
  f.Command6.UserClick();
  EXPECT_EQ(ModelHeader.FrameMemberCount, 2);
  EXPECT_TRUE(f.Visible());
}

// A template pick ending on truss 40, or on nothing, must leave number 12 and section X1 as typed.
// The cancel inside PickEnd ends the add, so the second round can open without a new SetUp.
TEST_F(MemberDialogTest, TemplatePickOfATrussOrOfNothingGivesNoTemplate) {
  testsupport::TrussAdd(40, 9, 10, g1);
  // The truss came after SetUp had started the view, so extent and view are made again before it
  // can be clicked.
  model::ModelExtentSet();
  testsupport::ViewStart(&canvas);
  for (const bool truss : {true, false}) {
    SCOPED_TRACE(truss);
    FrmMemberInf& f = AddMode();
    f.txtMemberNo.SetText("12");
    f.txtmty.SetText("X1");
    f.Command8.UserClick();
    if (truss) ClickBetween(9, 10);
    PickEnd([](FrmMemberInf& f) {
      EXPECT_EQ(f.txtMemberNo.Text(), "12");
      EXPECT_EQ(f.txtmty.Text(), "X1");
      EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
      f.Command2.UserClick();
    });
    EXPECT_THAT(testsupport::MemberNumbers(), ElementsAre(3, 7));
    EXPECT_EQ(ModelHeader.TrussCount, 1);
  }
}

// The number changes but the row does not: member 7 becomes 17 and stays in row 2. The second part
// asks for 3, which is taken; the refusal keeps the dialog open and puts 17 back in the box.
TEST_F(MemberDialogTest, ModifyByPickChangesAndRenumbers) {
  FrmMemberInf& f = ModifyMode(7);
  EXPECT_EQ(f.txtmj.Text(), "5");
  EXPECT_EQ(f.txtmty.Text(), "C1");
  EXPECT_EQ(f.txtTYC0.Text(), "G9");
  f.txtMemberNo.SetText("17");
  f.txtmty.SetText("G1");
  f.txtTYC0.SetText("G8");
  model::ModelModified = 0;
  f.Command1.UserClick();
  EXPECT_FALSE(f.Visible());
  EXPECT_THAT(testsupport::MemberNumbers(), ElementsAre(3, 17));
  EXPECT_EQ(model::FrameMemberTable[2].SectionRow, g1);
  EXPECT_EQ(model::FrameMemberTable[2].DesignSymbolCentre(), "G8");
  EXPECT_EQ(model::ModelModified, 1);
  EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());

  FrmMemberInf& again = ModifyMode(17);
  again.txtMemberNo.SetText("3");
  hooks.ExpectMsgBox(MemberUsedModifyMessage, platform::vbOK);
  again.Command1.UserClick();
  EXPECT_TRUE(again.Visible());
  EXPECT_EQ(again.txtMemberNo.Text(), "17");
}

// The typed symbol is looked up in the section table: G1 is row 1, C1 row 2, and the unknown ZZ
// falls back to row 1. The request goes to a recording step, emptied in each round to keep its
// count at 1.
TEST_F(MemberDialogTest, SectionTableButtonAsksForTheSymbolsRow) {
  const std::vector<std::pair<std::string, int32_t>> cases = {{"G1", 1}, {"C1", 2}, {"ZZ", 1}};
  for (const auto& [symbol, row] : cases) {
    SCOPED_TRACE(symbol);
    pending::TableEditorAsked.clear();
    FrmMemberInf& f = ModifyMode(3);
    f.txtmty.SetText(symbol);
    f.Command7.UserClick();
    ASSERT_EQ(pending::TableEditorAsked.size(), 1u);
    EXPECT_EQ(pending::TableEditorAsked[0].TableKind, 9);
    EXPECT_EQ(pending::TableEditorAsked[0].Row, row);
    EXPECT_EQ(pending::TableEditorAsked[0].Column, 3);
    // Back from the table: the member shown again, the symbol typed kept.
    EXPECT_EQ(f.txtmty.Text(), symbol);
    EXPECT_TRUE(f.Visible());
    f.Command2.UserClick();
  }
}

TEST_F(MemberDialogTest, SectionButtonOpensTheSectionTableAtTheSymbol) {
  // The step the program installs, not the recording stand-in.
  app::CompositionRootInstall();
  FrmMemberInf& f = ModifyMode(3);
  f.txtmty.SetText("C1");
  // C1 is the second section, so the real table has to open with its cursor on row 2, as the
  // recorded request in the test above asks.
  hooks.ExpectModalShow("frmDataTable", [](forms::Form& form) {
    auto& table = static_cast<tables::FrmDataTable&>(form);
    EXPECT_EQ(tables::TableKind, 9);
    EXPECT_EQ(table.msgTable.Row(), 2);
    table.mnuFileItem_Click(0);
  });
  f.Command7.UserClick();
  EXPECT_TRUE(f.Visible());
  f.Command2.UserClick();
}

// Whether the dialog stays after the load editor depends on what the editor leaves in
// ElementDialogMode: unchanged keeps it open with its member selected, LoadsStored closes it and
// is set back to None.
TEST_F(MemberDialogTest, CmqAndMemberLoadEditors) {
  FrmMemberInf& f = ModifyMode(7);
  f.Command10.UserClick();
  ASSERT_EQ(pending::TableEditorAsked.size(), 1u);
  EXPECT_EQ(pending::TableEditorAsked[0].TableKind, 21);
  EXPECT_EQ(pending::TableEditorAsked[0].MemberNo, 7);
  EXPECT_EQ(pending::TableEditorAsked[0].Column, 0);

  // An editor closed without storing: the dialog stays with the member.
  f.Command9.UserClick();
  EXPECT_THAT(pending::MemberLoadEditAsked, ElementsAre(1));
  EXPECT_TRUE(f.Visible());
  EXPECT_THAT(testsupport::Entries(model::SelectedElementList), ElementsAre(2));

  // One that stores ends the dialog.
  pending::MemberLoadEditStep = [](forms::Form&, int32_t) { view::ElementDialogMode = view::ElementStep::LoadsStored; };
  f.Command9.UserClick();
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(view::ElementDialogMode, view::ElementStep::None);
  EXPECT_EQ(f.txtMemberNo.Text(), "0");
}

// The lock turns off the finish, section, load and CMQ buttons while the member's data is still
// shown. Cancel turns them on again even in a locking mode, so the lock does not outlive the show.
TEST_F(MemberDialogTest, OptionModesOnlyShowTheMember) {
  // Only the stiffness-ratio, eigenvalue and section-design modes lock it (the
  // truss dialog has its own set).
  const std::pair<view::ProgramModeCode, bool> modes[] = {
      {view::ModeMain, true}, {view::ModeF, false}, {view::ModeE, false}, {view::ModeM, false}, {view::ModeL, true}};
  for (const auto& [mode, editable] : modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    view::ProgramModeOf = [mode] { return mode; };
    FrmMemberInf& f = ModifyMode(7);
    EXPECT_EQ(f.txtmj.Text(), "5");
    for (const forms::CommandButton* b : {&f.Command1, &f.Command7, &f.Command9, &f.Command10})
      EXPECT_EQ(b->Enabled(), editable);
    f.Command2.UserClick();
    for (const forms::CommandButton* b : {&f.Command1, &f.Command7, &f.Command9, &f.Command10})
      EXPECT_TRUE(b->Enabled());
    EXPECT_EQ(model::ListCount(model::SelectedElementList), 0);
    EXPECT_THAT(testsupport::MemberNumbers(), ElementsAre(3, 7));
  }
}

TEST_F(MemberDialogTest, F1OpensItsHelpPage) {
  std::vector<std::string> opened;
  const auto kept = EditWindow.HelpPageOpen;
  // Refers to the local list, so the former opener must be put back before the test returns.
  EditWindow.HelpPageOpen = [&](const std::string& page) { opened.push_back(page); };
  FrmMemberInf& f = AddMode();
  // Key 112 is F1; 113, F2, must open nothing, hence a single page.
  int key = 112;
  f.KeyDown(key, 0);
  key = 113;
  f.KeyDown(key, 0);
  EditWindow.HelpPageOpen = kept;
  EXPECT_THAT(opened, ElementsAre("Z75-05-10.mht"));
}

// Command3 is a toggle whose caption names what the next click will do.
TEST_F(MemberDialogTest, TheAuxiliaryAreaWidensTheDialog) {
  FrmMemberInf& f = AddMode();
  EXPECT_EQ(f.Width(), MemberDialogCompactWidth);
  f.Command3.UserClick();
  EXPECT_EQ(f.Command3.Caption(), "補助閉じる");
  EXPECT_EQ(f.Width(), MemberDialogWideWidth);
  EXPECT_EQ(f.Height(), MemberDialogWideHeight);
  f.Command3.UserClick();
  EXPECT_EQ(f.Command3.Caption(), "補助表示");
  EXPECT_EQ(f.Height(), MemberDialogCompactHeight);
}

}  // namespace
}  // namespace zelk::edit::test

// The View and Selection menus of the main window in a scripted session:
// what each item opens or switches, what the pick guard lets through, the
// model/result switch's refusals and its way back, the ready-made selections
// and the confirmation of a pick.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/SolverSettings.h"
#include "app/AnalysisMenu.h"
#include "app/EditMenu.h"
#include "app/Form1.h"
#include "app/ViewMenu.h"
#include "filemenu_session.h"
#include "loads/forms/FrmLoadDisplayOptions.h"
#include "model/ElementId.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "support/ModelFixtures.h"
#include "support/MouseModes.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/forms/FrmDispCondition.h"
#include "view/forms/FrmDispTerm2.h"
#include "view/forms/FrmDispTurning.h"
#include "view/forms/FrmRendering.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;
using app::Form1;

// A dialog that only holds the number box a pick writes into.
struct NumberDialog : forms::Form {
  explicit NumberDialog(const char* name, const char* box) : Form(name), txtMemberNo(*this, box) {}
  forms::TextBox txtMemberNo;
};

// The tests click the real menu items and answer each modal dialog from a callback queued
// beforehand in Hooks(). The view settings are globals that outlive a test, so SetUp begins from a
// known mode and TearDown puts back the ones listed there.
class ViewMenuTest : public ShellSession {
 protected:
  // A new model, so the menus are on.
  void SetUp() override {
    // The start dialog has to be cancelled before item 0 can make the model. The queue is then
    // checked, so that a startup expectation left over cannot be taken for one of the test's own.
    Start();
    ExpectStartDialogCancelled();
    FileItem(0);
    Hooks().VerifyAllConsumed();
    view::ViewMode = view::ViewModeModel;
  }
  void TearDown() override {
    // A pick still pending or member-by-member rendering left on would make the View menu ignore
    // the clicks of the next test.
    view::MouseModesReset();
    view::PickRequestsDrop();
    view::RenderPerMemberActive = 0;
    view::RenderMode = view::RenderRedrawMode = 0;
    view::DisplayRangeMode = view::RangeWholeModel;
    // An empty factory replaces whatever a test registered. One test registers a lambda that
    // refers to its own local dialog, which is gone by the time TearDown runs.
    for (const char* name : {"frmMemberInf", "frmTRUSSInf", "frmWallElementInf"}) view::PickDialogRegister(name, {});
  }
  void View(int index) { Form1().mnuDataConfirmItem[index].UserClick(); }
  void Selection(int index) { Form1().mnuDataMakeItem[index].UserClick(); }
  template <class Dialog>
  void ExpectDialog(const char* name, std::function<void(Dialog&)> user) {
    // The callback runs later, when the click opens the dialog, so user is captured by copy. The
    // cast is unchecked: Dialog must be the type that really opens under this name.
    Hooks().ExpectModalShow(name, [user](forms::Form& f) { user(static_cast<Dialog&>(f)); });
  }
};

TEST_F(ViewMenuTest, DisplayDialogsTurnAPlaneWindowIntoTheCurrentWindowAndRedrawOnOk) {
  struct Case {
    int item;
    bool ok;
  };
  // Item 0 opens the display conditions and item 3 the turning dialog; each is left once by
  // Command1 (OK) and once by Command2 (cancel).
  for (Case c : {Case{0, true}, Case{0, false}, Case{3, true}, Case{3, false}}) {
    SCOPED_TRACE(std::to_string(c.item) + (c.ok ? " ok" : " cancel"));
    // Set again in every round, because the round before has already turned the XZ plane window
    // into the current window.
    view::DisplayRangeMode = view::RangeWindowXZ;
    view::PreviousRangePlane = view::RangeWindowXZ;
    if (c.item == 0)
      ExpectDialog<view::FrmDispCondition>("frmDispCondition", [c](view::FrmDispCondition& d) {
        (c.ok ? d.Command1 : d.Command2).UserClick();
      });
    else
      ExpectDialog<view::FrmDispTurning>("frmDispTurning", [c](view::FrmDispTurning& d) {
        (c.ok ? d.Command1 : d.Command2).UserClick();
      });
    View(c.item);
    Hooks().VerifyAllConsumed();
    // The same values are expected after OK and after cancel: the range changes either way, and a
    // cancel must not leave OperationCancelled set for the next command.
    EXPECT_EQ(view::DisplayRangeMode, view::RangeCurrentWindow);
    EXPECT_EQ(view::PreviousRangePlane, view::RangeWholeModel);
    EXPECT_EQ(view::ViewUpdateKind, 0);
    EXPECT_EQ(model::OperationCancelled, 0);
  }
}

TEST_F(ViewMenuTest, DisplayConditionsOkReachesTheSettingsFileAndTheBackupInterval) {
  // The dialog must show this 5 when it opens and write the edited 9 back, which proves both
  // directions of the transfer.
  app::BackupIntervalMinutes = 5;
  ExpectDialog<view::FrmDispCondition>("frmDispCondition", [](view::FrmDispCondition& d) {
    EXPECT_EQ(d.txtBackUpTime.Text(), "5");
    d.optBackColor[1].UserClick();
    d.txtBackUpTime.UserEdit("9");
    d.Command1.UserClick();
  });
  // The tool button leads to the same dialog as View item 0.
  Form1().Command2.UserClick();
  EXPECT_EQ(app::BackupIntervalMinutes, 9);
  EXPECT_EQ(Form1().lblRXYZ.ForeColor(), 0xFFFFFF) << "the angles stay readable on black";
  // The settings are looked up in the file's bytes, not in memory, so this also proves that OK
  // saved them. The value follows the equals sign after a blank, as in "TimerCountMAX= 9".
  const std::string settings = ReadBytes(SettingsFile());
  EXPECT_NE(settings.find("BackGround= 1"), std::string::npos) << settings.substr(0, 600);
  EXPECT_NE(settings.find("TimerCountMAX= 9"), std::string::npos);
}

TEST_F(ViewMenuTest, DisplayItemsOkSetsTheWorkLabelOfTheFirstLabelPass) {
  ExpectDialog<view::FrmDispTerm2>("frmDispTerm2", [](view::FrmDispTerm2& d) {
    // Member numbers are the one item ticked here, so theirs is the label pass that must set
    // ViewItem and the work label.
    d.chkMemDisp.UserClick();
    d.Command1.UserClick();
  });
  Form1().Command9.UserClick();
  EXPECT_EQ(view::ViewItem, view::ItemMemberNumbers);
  EXPECT_EQ(Form1().lblwork.Caption(), "部材番号");
}

TEST_F(ViewMenuTest, ALoadDisplayDialogOpenedFromTheItemsKeepsItsChoiceWhenTheItemsAreCancelled) {
  // Starts at 1 so that the click on the check box turns it off; the 0 expected at the end can
  // then come only from the inner dialog.
  view::MemberLoadDisplay.MemberLoadHatchScreen = 1;
  ExpectDialog<view::FrmDispTerm2>("frmDispTerm2", [this](view::FrmDispTerm2& d) {
    // Queued inside the outer callback, because Command4 opens this dialog while the items dialog
    // is still up. The inner dialog is closed with OK before Command2 cancels the outer one.
    Hooks().ExpectModalShow("frmMemberLoadCondition", [](forms::Form& f) {
      auto& options = static_cast<loads::FrmMemberLoadCondition&>(f);
      options.chkMemberLoadHachiDisp.UserClick();
      options.Command1.UserClick();
    });
    d.Command4.UserClick();
    d.Command2.UserClick();
  });
  View(1);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(view::MemberLoadDisplay.MemberLoadHatchScreen, 0);
  EXPECT_EQ(model::OperationCancelled, 0) << "the menu clears the cancel at its end";
}

TEST_F(ViewMenuTest, DuringAPickOrMemberByMemberRenderingTheViewMenuDoesNothing) {
  // No dialog is expected: an unexpected modal show fails the test.
  for (view::Mouse mode : {view::Mouse::NodePick, view::Mouse::NodeRange, view::Mouse::CornerPick,
                           view::Mouse::ElementPick, view::Mouse::ElementRange, view::Mouse::PlaneWindow}) {
    SCOPED_TRACE(static_cast<int32_t>(mode));
    testsupport::MouseModeEnter(mode);
    // Item 9 would clear its mark if it acted, so the check after each mode catches a toggle
    // before the next mode could undo it.
    for (int item : {0, 1, 3, 5, 9, 10}) View(item);
    EXPECT_TRUE(Form1().mnuDataConfirmItem[9].Checked());
  }
  // The pick modes are cleared first, so that the rendering flag alone must now hold the items
  // back.
  view::MouseModesReset();
  view::RenderPerMemberActive = 1;
  for (int item : {0, 1, 3, 9, 10}) View(item);
  EXPECT_TRUE(Form1().pct2.Visible());
  // Item 5 is the exception during member-by-member rendering: it still opens its dialog, since
  // that is the way out of this state. During a pick it was blocked like the others.
  ExpectDialog<view::FrmRendering>("frmRendering", [](view::FrmRendering& d) { d.Command2.UserClick(); });
  View(5);
  Hooks().VerifyAllConsumed();
}

TEST_F(ViewMenuTest, ToolStripAndScrollBarItemsToggleWithTheirMarks) {
  app::Form1Window& f = Form1();
  // Both the tool strip and the scroll bars start out shown, so the first click hides them and the
  // second brings them back. Item 10 moves the two scroll bars together.
  View(9);
  EXPECT_FALSE(f.mnuDataConfirmItem[9].Checked());
  EXPECT_FALSE(f.pct2.Visible());
  View(10);
  EXPECT_FALSE(f.vsb1.Visible());
  EXPECT_FALSE(f.hsb1.Visible());
  View(9);
  View(10);
  EXPECT_TRUE(f.pct2.Visible());
  EXPECT_TRUE(f.vsb1.Visible() && f.hsb1.Visible());
  EXPECT_TRUE(f.mnuDataConfirmItem[10].Checked());
}

TEST_F(ViewMenuTest, MemberByMemberRenderingLocksTheMenusAndAllAtOnceFreesThem) {
  app::Form1Window& f = Form1();
  ExpectDialog<view::FrmRendering>("frmRendering", [](view::FrmRendering& d) {
    // Index 1 of optRedraw chooses member by member; index 1 of optRendering sets the render mode
    // that is checked again at the end.
    d.optRendering[1].UserClick();
    d.optRedraw[1].UserClick();
    d.Command1.UserClick();
  });
  View(5);
  for (forms::Menu* m : {&f.mnuFile, &f.mnuDataModify, &f.mnuDataMake, &f.mnuDataTable, &f.mnuLoadCase, &f.mnuCheck,
                         &f.mnuDataConfirmItem[0], &f.mnuDataConfirmItem[7]})
    EXPECT_FALSE(m->Enabled()) << m->Caption();
  EXPECT_EQ(view::RenderPerMemberActive, 1);
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
  // Only the rendering item acts now; "一括" frees the menus and the switch
  // back redraws in the model mode.
  ExpectDialog<view::FrmRendering>("frmRendering", [](view::FrmRendering& d) {
    // The rendering choice is left untouched here, so RenderMode must still be 1 afterwards
    // although the redraw choice goes back to 0.
    d.optRedraw[0].UserClick();
    d.Command1.UserClick();
  });
  View(5);
  for (forms::Menu* m : {&f.mnuFile, &f.mnuDataModify, &f.mnuDataTable, &f.mnuDataConfirmItem[0]})
    EXPECT_TRUE(m->Enabled()) << m->Caption();
  EXPECT_EQ(view::RenderPerMemberActive, 0);
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
  EXPECT_EQ(view::RenderMode, 1);
}

TEST_F(ViewMenuTest, TheResultSwitchRefusesWithoutCurrentResults) {
  app::Form1Window& f = Form1();
  // Item 15 takes its file name from this dialog. The file must exist afterwards, since
  // last_write_time throws for a missing one.
  Hooks().ExpectFileDialog(Data("frame.dat"));
  FileItem(15);
  Hooks().VerifyAllConsumed();
  WriteBytes(Data("frame.PRN"), "print");
  // The data file saved after the analysis print file: the view stays on the
  // model and the user is told why.
  fs::last_write_time(Data("frame.dat"), fs::last_write_time(Data("frame.PRN")) + std::chrono::seconds(5));
  // With a case current, the file times are the one reason left for the refusal: the data file is
  // five seconds newer than the print file.
  analysis::CurrentAnalysisCase = 1;
  Hooks().ExpectMsgBox(std::string(app::NoCurrentResultsMessage), platform::vbOK, platform::vbOKOnly);
  View(12);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
  EXPECT_EQ(f.mnuDataConfirmItem[12].Caption(), "応力表示へ");
  EXPECT_EQ(f.Command11.Caption(), "応力表示へ");
  // No analysis case current: the same.
  fs::last_write_time(Data("frame.PRN"), fs::last_write_time(Data("frame.dat")) + std::chrono::seconds(5));
  // The times are now the other way round, the print file five seconds newer, so this refusal can
  // come only from the missing case. The tool button must refuse just as the menu item does.
  analysis::CurrentAnalysisCase = 0;
  Hooks().ExpectMsgBox(std::string(app::NoCurrentResultsMessage), platform::vbOK, platform::vbOKOnly);
  f.Command11.UserClick();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
  EXPECT_EQ(f.Command11.Caption(), "応力表示へ");
}

// Esc ends the current mode and empties the work label wherever the focus
// stands in the main window, a tool button just pressed included.
TEST_F(ViewMenuTest, EscOnAToolButtonEndsTheModeAndEmptiesTheWorkLabel) {
  app::Form1Window& f = Form1();
  f.lblwork.SetCaption("節点削除");
  // Puts the window into a range pick, so that the Idle expected below is a real change of mode.
  view::PickBegin(view::NodeRangeBy::None);
  f.Command13.SetFocus();
  // The key code is passed by reference; the handler sets it to 0 to swallow the key, so the
  // button itself does not get it.
  int key = 27;
  f.Command13.RaiseKeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(f.lblwork.Caption(), "");
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
}

TEST_F(ViewMenuTest, BackToTheModelShowsTheLoadDefinitionAndHidesTheDiagramBoxes) {
  app::Form1Window& f = Form1();
  model::ModelHeader.LoadDefinitionCount = 2;
  loads::CurrentLoadDefinition = 0;
  // The results mode is entered by hand, without an analysis. The caption and the ticked, visible
  // box are therefore set up as that mode would have left them, so that their change back can be
  // seen.
  view::ViewMode = view::ViewModeResults;
  f.mnuDataConfirmItem[12].SetCaption("モデル表示へ");
  f.chkM.SetVisible(true);
  f.chkM.SetValue(1);
  View(12);
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
  EXPECT_EQ(f.mnuDataConfirmItem[12].Caption(), "応力表示へ");
  EXPECT_EQ(f.Command11.Caption(), "応力表示へ");
  // Two definitions exist but none was current (0), so the switch has to fall back on the first:
  // caption and menu mark both show 1.
  EXPECT_EQ(f.lblLoadCase.Caption(), "荷重定義 1");
  EXPECT_TRUE(f.mnuLoadCaseItem[1].Checked());
  EXPECT_FALSE(f.chkM.Visible());
  EXPECT_EQ(f.chkM.Value(), 0);
  EXPECT_TRUE(f.mnuDataTable.Enabled());
  EXPECT_FALSE(f.mnuCalcCase.Enabled());
}

TEST_F(ViewMenuTest, PreviousSelectionInASingleMemberPickHandsTheNumberToTheDialog) {
  testsupport::FrameFixtureBuild();
  using Ids = testsupport::FrameFixtureIds;
  struct Case {
    view::PickAnswerTo dialog;
    int32_t id;
    int32_t number;
  };
  const Case cases[] = {
      {view::PickAnswerTo::MemberInfo, Ids::Beam, 9},
      {view::PickAnswerTo::TrussInfo, model::TrussIdBase + 1, 51},
      {view::PickAnswerTo::WallInfo, model::WallIdBase + 1, 71},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dialog));
    // The answers are held in a global register, and the new one refers to the local vector
    // picked. The old one is put back at the end of each round.
    const view::PickAnswer kept = view::PickAnswerOf(c.dialog);
    std::vector<int32_t> picked;
    view::PickAnswerRegister(c.dialog, {[&picked](int32_t n) { picked.push_back(n); }, {}, {}});
    view::PickBegin(view::MemberPickBy::ElementInfo);
    // Slot 0 of a selection list holds the count and the ids follow, so {1, id} is one member. The
    // dialog receives the member's number, not its id: the beam arrives as 9, the first truss as
    // 51.
    model::PreviousElementSelection = {1, c.id};
    model::SelectedElementList = {0};
    Selection(2);
    EXPECT_EQ(picked, std::vector<int32_t>{c.number});
    EXPECT_EQ(model::SelectedElementList[0], 1);
    // Two members before: nothing is handed over.
    picked.clear();
    // A count of 2 does not fit a dialog that takes a single member, so the callback must stay
    // silent.
    model::PreviousElementSelection = {2, c.id, c.id + 1};
    model::SelectedElementList = {0};
    Selection(2);
    EXPECT_TRUE(picked.empty());
    view::PickAnswerRegister(c.dialog, kept);
  }
}

TEST_F(ViewMenuTest, ConfirmHandsAPendingPickToItsDialogAndDoesNothingWithoutOne) {
  NumberDialog dialog("frmMemberInf", "txtMemberNo");
  // The factory hands out the local dialog by reference, so the registration is good only while
  // this test runs; TearDown replaces it.
  view::PickDialogRegister("frmMemberInf", [&dialog]() -> forms::Form& { return dialog; });
  view::MouseModesReset();
  Form1().Command1.UserClick();  // no modal show expected
  Hooks().VerifyAllConsumed();

  view::PickBegin(view::PointPickBy::MemberInfo);
  // Hiding the form ends the modal show, as closing it would. After that the mouse pointer must be
  // back to its default.
  Hooks().ExpectModalShow("frmMemberInf", [](forms::Form& f) { f.Hide(); });
  Selection(6);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(Form1().MousePointer(), forms::vbDefault);
}

TEST_F(ViewMenuTest, SelectionItemsFollowTheRequestedRange) {
  testsupport::FrameFixtureBuild();
  // The whole model shown, its lists built.
  view::DisplayRangeMode = view::RangeWholeModel;
  // Set before the range is applied, and the range before the pick begins, because select-all
  // takes its nodes from the lists of what is shown.
  view::ProjectionRefit = -1;
  view::DisplayRangeApply();
  view::PickBegin(view::NodeRangeBy::NodeDelete);
  Selection(1);
  // The count from select-all is kept, since item 4 empties the list and item 2 must bring back
  // just as many.
  const int32_t shownNodes = model::SelectedNodeList[0];
  EXPECT_GT(shownNodes, 0);
  EXPECT_EQ(Form1().MousePointer(), forms::vbCrosshair);
  Selection(4);
  EXPECT_EQ(model::SelectedNodeList[0], 0);
  Selection(2);
  EXPECT_EQ(model::SelectedNodeList[0], shownNodes) << "the previous selection comes back";

  // Node copy (requester 4) takes no node selection.
  Selection(4);
  view::PickRequesterMark(view::NodeRangeBy::CopyMirrorPlane);
  Selection(1);
  Selection(3);
  EXPECT_EQ(model::SelectedNodeList[0], 0);

  // The selection window armed only for a range pick, and given up by item 1.
  // (its item is hidden: code alone reaches it)
  view::PickRequesterMark(view::NodeRangeBy::NodeDelete);
  // The mode before the window is kept in SavedMouseMode, and item 1 goes back to it: NodeRange,
  // then SelectionWindow, then NodeRange again.
  app::mnuDataMakeItem_Click(0);
  EXPECT_EQ(view::MouseMode, view::Mouse::SelectionWindow);
  EXPECT_EQ(view::SavedMouseMode, view::Mouse::NodeRange);
  EXPECT_EQ(Form1().MousePointer(), forms::vbSizeAll);
  Selection(1);
  EXPECT_EQ(view::MouseMode, view::Mouse::NodeRange);
  view::PickRequesterMark(view::NodeRangeBy::None);
  view::MouseModesReset();
  // With no requester and no mode there is no range to select for, so the call must leave the
  // mouse idle.
  app::mnuDataMakeItem_Click(0);
  EXPECT_EQ(view::MouseMode, view::Mouse::Idle);

  // The member copy's range stays its requester while it picks its base
  // nodes: the items follow the pick under way, not the range left behind.
  view::PickBegin(view::MemberRangeBy::MemberCopy);
  // Begun without ending the member range first, so that both requesters are set at once, as in a
  // real member copy.
  view::PickBegin(view::PointPickBy::CopyBaseNodes);
  app::mnuDataMakeItem_Click(0);
  EXPECT_EQ(view::MouseMode, view::Mouse::PointPick) << "no selection window over the base-node pick";
  Selection(1);
  EXPECT_EQ(model::SelectedElementList[0], 0) << "no element selected by select-all";
  view::PickEnd();
}

}  // namespace
}  // namespace zelk::testing

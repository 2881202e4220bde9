// The diagram settings dialog and the mode dialog, scripted: the kind,
// clear, overlay and division boxes, the number boxes' ranges, what OK stores
// and sets, the output-range pick and the dialog's return from it, the output
// lists rebuilt from untrusted selection files, and the mode choice.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "analysis/ExternalComponents.h"
#include "diagrams/DiagramSettings.h"
#include "diagrams/forms/DiagramDialogLinks.h"
#include "diagrams/forms/FrmForceBase.h"
#include "diagrams/forms/FrmModeDgm.h"
#include "model/ElementId.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/Files.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/PickRequesters.h"

namespace zelk::diagrams {
namespace {

using namespace zelk::testsupport;

// Runs the real dialogs against a small model of three nodes and two members. Each test registers
// a script for a modal show, and the script clicks and types while the dialog is up. Once the show
// returns, the test reads the global settings, lists and flags that the dialog wrote. Since that
// state is global, SetUp puts it at a known start and TearDown undoes the hooks, the view mode and
// the program folder. The members' numbers, 12 and 13, differ from their element indices, 1 and 2,
// so a mix-up of the two shows.
class DiagramDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // A form left loaded by an earlier test would open with that test's entries instead of filling
    // from the records.
    forms::DiscardAllForms();
    savedFolder_ = platform::ProgramFolder;
    // The dialog looks for its selection files in the program folder, so each test gets a folder
    // of its own that starts without any.
    platform::SetProgramFolder(folder_.Path());
    EditModelStart();
    for (int n = 1; n <= 3; ++n) NodeAdd(n, n, 0, 0);
    const int32_t g = SectionAdd("G1", 1);
    MemberAdd(12, 1, 2, g);
    MemberAdd(13, 2, 3, g);
    view::DisplayDefaultsSet();
    view::DisplayConditions.DiagramOverlay = 0;
    view::DisplayConditions.DiagramSelectedOnly = 0;
    view::DiagramFlags.fill(0);
    auto& items = view::DisplayItems;
    items.DiagramKindM = items.DiagramKindT = items.DiagramKindS = items.DiagramKindA = items.DiagramKindD =
        items.DiagramKindR = 0;
    view::MouseModesReset();
    view::ViewMode = view::ViewModeModel;
    // These callbacks capture the fixture, which is why TearDown must clear them before the
    // fixture object goes away.
    DiagramDialogLinks.ForceMenuTicksSet = [this] { ++menuTicks_; };
    DiagramDialogLinks.ModeDiagramPrepare = [this] { ++prepared_; };
    view::ViewWindow.SetMousePointer = [this](int p) { pointer_ = p; };
  }
  void TearDown() override {
    forms::DiscardAllForms();
    DiagramDialogLinks = {};
    view::ViewWindow = {};
    view::MouseModesReset();
    view::PickRequestsDrop();
    view::DisplayConditions.DiagramSelectedOnly = 0;
    view::ViewMode = view::ViewModeModel;
    platform::SetProgramFolder(savedFolder_);
  }
  // The dialog shown; `act` works it.
  void Show(std::function<void(FrmForceBase&)> act) {
    // The script has to be registered before Show, because it runs inside the modal call.
    // Capturing `act` by reference holds for the same reason: it is used before this method
    // returns.
    hooks_.ExpectModalShow("frmForceBase", [&](forms::Form& f) { act(static_cast<FrmForceBase&>(f)); });
    frmForceBase().Show(forms::vbModal);
  }
  void File(const char* name, const std::string& text) {
    // Binary mode keeps the line ends exactly as the test spells them on every platform.
    std::ofstream(folder_.File(name), std::ios::binary) << text;
  }
  // Entry 0 of a list is not an element of it, so the copy starts at 1 and takes as many entries
  // as ListCount reports.
  static std::vector<int32_t> Entries(const model::ModelList& l) {
    return std::vector<int32_t>(l.begin() + 1, l.begin() + 1 + model::ListCount(l));
  }

  testsupport::TestFolder folder_{"diagram-dialogs"};
  std::string savedFolder_;
  testing::ScriptedHooks hooks_;
  int menuTicks_ = 0, prepared_ = 0, pointer_ = -1;
};

// Gives the zero-based positions of the ticked kind boxes, in KindBoxes order: 0 is M, 2 is S.
// These are one less than the kind's index in DiagramFlags.
std::vector<int> Checked(FrmForceBase& f) {
  std::vector<int> on;
  int k = 0;
  for (forms::CheckBox* b : f.KindBoxes()) {
    if (b->Value() == 1) on.push_back(k);
    ++k;
  }
  return on;
}

TEST_F(DiagramDialogs, KindClearAndOverlayBoxes) {
  Show([](FrmForceBase& f) {
    f.chkM.UserClick();
    f.chkS.UserClick();
    EXPECT_EQ(Checked(f), (std::vector<int>{2}));  // overlay off: one kind at a time
    f.chkS.UserClick();
    EXPECT_TRUE(Checked(f).empty());
    f.chkLayerdForce.UserClick();
    f.chkM.UserClick();
    f.chkS.UserClick();
    EXPECT_EQ(Checked(f), (std::vector<int>{0, 2}));
    f.chkLayerdForce.UserClick();  // turning the overlay off clears every kind
    EXPECT_TRUE(Checked(f).empty());
    f.chkLayerdForce.UserClick();
    f.chkA.UserClick();
    f.chkR.UserClick();
    // The clear box acts like a button: it unticks the kinds and then drops its own tick, so it
    // can be clicked again.
    f.chkClearF.UserClick();
    EXPECT_TRUE(Checked(f).empty());
    EXPECT_EQ(f.chkClearF.Value(), 0);
    // The division boxes exclude each other.
    f.SSTabForce.SetTab(0);
    f.chkDivMaxM.UserClick();
    f.chkDivM.UserClick();
    EXPECT_EQ(f.chkDivM.Value(), 1);
    EXPECT_EQ(f.chkDivMaxM.Value(), 0);
    f.Command2.UserClick();
  });
  // Command2 is the cancel button, and callers learn of it through this flag; OK leaves it 0.
  EXPECT_EQ(model::OperationCancelled, 1);
}

// Both M and S are stored as on, but without the overlay one kind may be ticked, and the later
// box, S at position 2, wins.
TEST_F(DiagramDialogs, StoredKindsWithoutOverlayOpenWithTheLastOne) {
  view::DisplayItems.DiagramKindM = 1;
  view::DisplayItems.DiagramKindS = 1;
  Show([](FrmForceBase& f) {
    EXPECT_EQ(Checked(f), (std::vector<int>{2}));
    f.Command2.UserClick();
  });
}

// An entry outside the range is replaced by a limit, and the limit depends on the box: 25 becomes
// 10 in txtLFRT[2] but 20 in txtLFRT[0]. The mark ratio is not a plain clamp: 0.5 is kept, while
// -2 becomes 1 and not some small positive value.
TEST_F(DiagramDialogs, NumberBoxesKeepTheirRanges) {
  Show([](FrmForceBase& f) {
    struct Case {
      forms::TextBox* box;
      const char* typed;
      const char* shown;
    } cases[] = {{&f.txtLFRT[2], "25", "10"}, {&f.txtLFRT[2], "-3", "0"}, {&f.txtLFRT[0], "25", "20"},
                 {&f.txtLINT[4], "11", "10"}, {&f.txtLINT[0], "7", "7"},   {&f.txtMarkR, "150", "100"},
                 {&f.txtMarkR, "-2", "1"},    {&f.txtMarkR, "0.5", "0.5"}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.box->Name()) + " " + c.typed);
      c.box->UserEdit(c.typed);
      EXPECT_EQ(c.box->Text(), c.shown);
    }
    // The spinner moves its buddy within the range.
    f.txtLINT[5].UserEdit("10");
    // The box already stands at its upper limit of 10, so a step up must leave it there.
    f.UpDownLINT[5].UserUp();
    EXPECT_EQ(f.txtLINT[5].Text(), "10");
    f.Command2.UserClick();
  });
}

TEST_F(DiagramDialogs, OkStoresTheTabsAndTheKindsAndRedraws) {
  // A redraw shows the hourglass while it draws.
  int redraws = 0;
  view::ViewItem = view::ItemModel;
  // This replaces the fixture's pointer recorder for the test; pointer 11 is the hourglass,
  // counted as the sign of a redraw.
  view::ViewWindow.SetMousePointer = [&](int p) { redraws += p == 11; };
  Show([](FrmForceBase& f) {
    f.chkLayerdForce.UserClick();
    f.chkM.UserClick();
    f.chkD.UserClick();
    // The scale boxes take free text and store its leading number: "120ab" gives 120, and "auto",
    // with no number in front, gives 0.
    f.cmbBM.SetText("120ab");
    f.cmbSF.SetText("auto");
    f.cmbDS.SetText("20");
    // An emptied digits box is stored as 0 rather than keeping the former value.
    f.txtLINT[4].UserEdit("");
    f.txtLFRT[4].UserEdit("2.5");
    // Together with 2.5 above this pins the rounding: 2.5 goes down to 2 and 3.5 up to 4, where
    // rounding halves upward would give 3 and 4.
    f.txtLFRT[5].UserEdit("3.5");
    f.optLineD[2].UserClick();
    f.optMarkS[2].UserClick();
    f.chkRR[5].UserClick();
    f.txtMarkR.UserEdit("0.75");
    f.Command1.UserClick();
  });
  EXPECT_DOUBLE_EQ(MomentDiagramSettings.DiagramScale, 120);
  EXPECT_DOUBLE_EQ(ShearDiagramSettings.DiagramScale, 0);
  EXPECT_DOUBLE_EQ(DisplacementDiagramSettings.DisplacementMagnification, 20);
  EXPECT_EQ(DisplacementDiagramSettings.DisplacementIntegerDigits, 0);
  EXPECT_EQ(DisplacementDiagramSettings.DisplacementFractionDigits, 2);  // halves to even
  EXPECT_EQ(ReactionDiagramSettings.ReactionFractionDigits, 4);
  EXPECT_EQ(DisplacementDiagramSettings.DisplacementLineType, 2);
  EXPECT_EQ(ShearDiagramSettings.MarkStyle, 2);
  EXPECT_EQ(ReactionDiagramSettings.ReactionShowMZ, 1);
  EXPECT_DOUBLE_EQ(ReactionDiagramSettings.ReactionMarkScale, 0.75);
  EXPECT_EQ(view::DisplayConditions.DiagramOverlay, 1);
  EXPECT_EQ(view::DisplayItems.DiagramKindM, 1);
  EXPECT_EQ(view::DisplayItems.DiagramKindD, 1);
  // The flags are indexed by kind number from 1, so M sets index 1 and D index 5; index 0 is left
  // out of the comparison.
  const std::array<int32_t, 6> flags{view::DiagramFlags[1], view::DiagramFlags[2], view::DiagramFlags[3],
                                     view::DiagramFlags[4], view::DiagramFlags[5], view::DiagramFlags[6]};
  EXPECT_EQ(flags, (std::array<int32_t, 6>{1, 0, 0, 0, 1, 0}));
  EXPECT_EQ(menuTicks_, 1);
  EXPECT_EQ(model::OperationCancelled, 0);
  EXPECT_EQ(view::ViewMode, view::ViewModeResults);
  EXPECT_GE(redraws, 1);
  EXPECT_FALSE(frmForceBaseLoaded());
}

// Stored codes index the option buttons, so 9 or -1 must not reach past the group. OK then writes
// the code of the button shown, which replaces the bad 9 with 0.
TEST_F(DiagramDialogs, AnOptionCodeOutsideItsGroupSelectsTheFirstButton) {
  DisplacementDiagramSettings.DisplacementLineType = 9;
  ShearDiagramSettings.MarkStyle = -1;
  Show([](FrmForceBase& f) {
    EXPECT_TRUE(f.optLineD[0].Value());
    EXPECT_TRUE(f.optMarkS[0].Value());
    f.Command1.UserClick();
  });
  EXPECT_EQ(DisplacementDiagramSettings.DisplacementLineType, 0);
}

TEST_F(DiagramDialogs, OutputPickHidesTheDialogAndItsReturnKeepsTheEntries) {
  // The node file opens with its count, 2, followed by node numbers 1 and 3. In the member file
  // -13 stands for member 13, which is element 2.
  File("Clipping.NOD", "2\r\n 1\r\n 3\r\n");
  File("ClippingF.MEM", "1,-13");
  struct Case {
    int tab;
    view::Mouse mouseMode;
    view::NodeRangeBy nodeRange;
    view::MemberRangeBy memberRange;
  } cases[] = {{4, view::Mouse::NodeRange, view::NodeRangeBy::ResultDiagrams, view::MemberRangeBy::None},
               {0, view::Mouse::ElementRange, view::NodeRangeBy::None, view::MemberRangeBy::ResultDiagrams}};
  // The open tab decides what is picked: tab 4 asks for nodes, tab 0 for elements. Both lists are
  // filled from the files in either case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    Show([&](FrmForceBase& f) {
      f.SSTabForce.SetTab(c.tab);
      // This entry is never confirmed with OK, so finding it after the return proves that the
      // hidden form itself was kept and not refilled.
      f.txtLINT[0].UserEdit("9");
      f.Command3.UserClick();
    });
    EXPECT_TRUE(frmForceBaseLoaded());
    EXPECT_FALSE(frmForceBase().Visible());
    EXPECT_EQ(view::MouseMode, c.mouseMode);
    if (c.mouseMode == view::Mouse::NodeRange)
      EXPECT_EQ(view::NodeRangeRequester, c.nodeRange);
    else
      EXPECT_EQ(view::MemberRangeRequester, c.memberRange);
    EXPECT_EQ(pointer_, 2);
    EXPECT_EQ(Entries(model::SelectedNodeList), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Entries(model::OutputNodeList), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Entries(model::SelectedElementList), (std::vector<int32_t>{2}));
    EXPECT_EQ(Entries(model::OutputElementList), (std::vector<int32_t>{2}));
    // The output selection editor shows the dialog again marked as a pick's return.
    view::PickReturnMark();
    Show([](FrmForceBase& f) {
      EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
      EXPECT_EQ(f.txtLINT[0].Text(), "9");
      f.Command2.UserClick();
    });
  }
  // A newly loaded dialog shown that way fills from the records.
  view::PickReturnMark();
  MomentDiagramSettings.IntegerDigits = 4;
  Show([](FrmForceBase& f) {
    EXPECT_EQ(view::MouseMode, view::Mouse::Idle);
    EXPECT_EQ(f.txtLINT[0].Text(), "4");
    f.Command2.UserClick();
  });
}

// The limit is ticked in the first show and stored by its OK. The second show therefore must not
// click the box again, as that would turn the limit off.
TEST_F(DiagramDialogs, OkWithTheLimitRebuildsTheOutputLists) {
  SetList(model::OutputNodeList, {2});
  SetList(model::OutputElementList, {1, 2});
  // No files: the node list stays, no element is selected.
  Show([](FrmForceBase& f) {
    f.chkForceClipping.UserClick();
    f.Command1.UserClick();
  });
  EXPECT_EQ(Entries(model::OutputNodeList), (std::vector<int32_t>{2}));
  EXPECT_TRUE(Entries(model::OutputElementList).empty());
  File("ClippingF.MEM", "1 -12");
  File("ClippingT.MEM", "1 99");
  Show([](FrmForceBase& f) { f.Command1.UserClick(); });
  // Member 12 by its absolute value; a truss number naming none gives no
  // identifier (never the base 18000, which would stand for another element).
  EXPECT_EQ(Entries(model::OutputElementList), (std::vector<int32_t>{1}));
}

// Modes count from 1 and list rows from 0, so mode 2 opens on row 1 and choosing row 2 stores mode
// 3. The negative scale -5 is stored as 0.
TEST_F(DiagramDialogs, ModeDialogChoosesTheModeAndItsScale) {
  analysis::EigenModeCount = 3;
  ModeShown = 2;
  ModeDiagramScale = 1.5;
  hooks_.ExpectModalShow("frmModeDgm", [](forms::Form& form) {
    auto& f = static_cast<FrmModeDgm&>(form);
    EXPECT_EQ(f.cmbEIGNMode.Items(), (std::vector<std::string>{"1次モード", "2次モード", "3次モード"}));
    EXPECT_EQ(f.cmbEIGNMode.ListIndex(), 1);
    EXPECT_EQ(f.cmbEIGN.Text(), "1.5");
    EXPECT_EQ(f.cmbEIGN.List(0), "0");
    f.cmbEIGNMode.SetListIndex(2);
    f.cmbEIGN.SetText("-5");
    f.Command1.UserClick();
  });
  frmModeDgm().Show(forms::vbModal);
  EXPECT_EQ(ModeShown, 3);
  EXPECT_EQ(ModeDiagramScale, 0);
  EXPECT_EQ(view::DiagramFlags[9], 1);
  EXPECT_EQ(prepared_, 1);
  EXPECT_FALSE(frmModeDgmLoaded());
}

TEST_F(DiagramDialogs, ModeDialogWithoutAModeStaysOpen) {
  analysis::EigenModeCount = 0;
  ModeShown = 1;
  hooks_.ExpectModalShow("frmModeDgm", [this](forms::Form& form) {
    auto& f = static_cast<FrmModeDgm&>(form);
    // The expected message must be queued before the click that raises it; VerifyAllConsumed at
    // the end proves that it was shown.
    hooks_.ExpectMsgBox(NoModeChosenMessage, 1);
    f.Command1.UserClick();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(ModeShown, 1);
    // Command1 left the dialog open, so the script must cancel it to end the modal show.
    f.Command2.UserClick();
  });
  frmModeDgm().Show(forms::vbModal);
  EXPECT_EQ(prepared_, 0);
  hooks_.VerifyAllConsumed();
}

}  // namespace
}  // namespace zelk::diagrams

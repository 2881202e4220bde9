// The zoom menu's plane views, window on the picture as shown and member-file
// range, and the typed ranges and the find dialog it and the View menu open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/Files.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ModelDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/forms/FrmMemberShow.h"
#include "view/forms/RangeDialogs.h"
#include "view/draw/Projection.h"
#include "view/interact/CanvasMouse.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::view {
namespace {

using testsupport::Entries;
using testsupport::SetList;
using Ints = std::vector<int32_t>;
using Ids = testsupport::FrameFixtureIds;

// Drives the zoom menu, the typed-range menu and the find dialog on a small frame model, and reads
// the outcome from the global view state: range mode, mouse mode, rotation and the displayed or
// selected lists. Dialog tests queue a scripted answer before the click that opens the dialog,
// since that answer runs while the modal show is in progress. Drawing goes to a recording canvas.
// Because the state is global, SetUp prepares it and TearDown detaches whatever refers to the
// fixture or to a test's locals.
class ZoomMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FrameFixtureBuild();
    testsupport::ViewStart(&canvas);
    MouseModesReset();
    // The pointer shape lives in the fixture, so a test can read what the menu last set.
    ViewWindow.MousePointer = [this] { return pointer; };
    ViewWindow.SetMousePointer = [this](int p) { pointer = p; };
    // Both ranges start at zero, so limits left by an earlier test cannot pass for typed ones.
    ZoomRange = {};
    SlabRange = {};
  }
  void TearDown() override {
    // These functions capture the fixture and Canvas refers to its member, so both are dropped
    // before the fixture is destroyed.
    ViewWindow = {};
    Canvas = nullptr;
    MouseModesReset();
    ViewUpdateKind = 0;
    // The handlers registered by the member-file test capture that test's locals; emptying them
    // keeps a later test from calling into variables that are gone.
    PickDialogRegister("frmMemberFile", {});
    ListFileButtonsRegister(ListFileDialog::Members, {});
    forms::DiscardAllForms();
  }
  // Sets the live rotation only; the SavedViewAngle values are left for the menu to fill.
  static void Angles(double x, double y, double z) {
    ViewAngleX = x;
    ViewAngleY = y;
    ViewAngleZ = z;
  }
  draw::RecordingTarget canvas;
  testing::ScriptedHooks hooks;
  int pointer = 0;
};

TEST_F(ZoomMenu, PlaneViewsArmAWindowAndKeepTheFirstRotation) {
  Angles(35, 0, -35);
  mnuZoomItem_Click(2);
  EXPECT_EQ(std::vector<double>({ViewAngleX, ViewAngleY, ViewAngleZ}), std::vector<double>({90, 0, 0}));
  EXPECT_EQ(MouseMode, Mouse::PlaneWindow);
  EXPECT_EQ(DisplayRangeMode, RangeWindowXY);
  EXPECT_EQ(ViewUpdateKind, RangeWindowXY);
  EXPECT_EQ(ViewItem, view::ItemModel) << "the plane is drawn without labels";
  EXPECT_EQ(pointer, 5);

  // Switching planes while the window is armed: the rotation to go back to
  // stays the one from before the first plane view.
  mnuZoomItem_Click(7);
  EXPECT_EQ(std::vector<double>({ViewAngleX, ViewAngleY, ViewAngleZ}), std::vector<double>({0, 0, 0}));
  EXPECT_EQ(DisplayRangeMode, RangeWindowXZ);
  // PreviousRangePlane records where the plane view started from: items 6 and 7 leave
  // RangeCurrentWindow, item 4 leaves RangeWholeModel.
  EXPECT_EQ(PreviousRangePlane, RangeCurrentWindow);
  // At the second click the live rotation was already 90, 0, 0; saving again would have lost 35,
  // 0, -35.
  EXPECT_EQ(std::vector<double>({SavedViewAngleX, SavedViewAngleY, SavedViewAngleZ}),
            std::vector<double>({35, 0, -35}));
  EXPECT_EQ(MouseMode, Mouse::PlaneWindow);
  EXPECT_EQ(SavedMouseMode, Mouse::Idle) << "the mode before the plane views, not the armed window";

  mnuZoomItem_Click(4);
  EXPECT_EQ(std::vector<double>({ViewAngleX, ViewAngleY, ViewAngleZ}), std::vector<double>({0, 0, -90}));
  EXPECT_EQ(PreviousRangePlane, RangeWholeModel);

  // The whole view gives the window up.
  mnuZoomItem_Click(0);
  EXPECT_EQ(MouseMode, Mouse::Idle);
  EXPECT_EQ(ViewUpdateKind, 0);
  EXPECT_EQ(DisplayRangeMode, RangeWholeModel);
}

TEST_F(ZoomMenu, CurrentPlaneViewUndoesTheZoomSteps) {
  const double width = ViewWidth, mark = MarkBaseSize;
  menuZoomUp();
  menuZoomUp();
  // Guards the checks below, which would hold trivially if the two zoom steps had changed nothing.
  ASSERT_LT(ViewWidth, width);
  mnuZoomItem_Click(6);
  // Compared with a tolerance, since scaling up and back need not restore the last bits.
  EXPECT_NEAR(ViewWidth, width, 1e-6);
  EXPECT_NEAR(MarkBaseSize, mark, 1e-6);
  EXPECT_EQ(ZoomFactor, 1);
  EXPECT_EQ(PreviousRangePlane, RangeCurrentWindow);
  EXPECT_EQ(DisplayRangeMode, RangeWindowXY);
}

TEST_F(ZoomMenu, WindowOnThePictureAsShownDrawsNothingYet) {
  Angles(20, 0, 10);
  // Drops what was recorded up to here, so the log speaks for the click alone.
  canvas.ClearLog();
  mnuZoomItem_Click(9);
  EXPECT_TRUE(canvas.Calls().empty());
  EXPECT_EQ(DisplayRangeMode, RangeShownNow);
  EXPECT_EQ(ZoomRedrawKind, 2);
  EXPECT_EQ(MouseMode, Mouse::PlaneWindow);
  // The rotation is saved for this item too, although it selects no fixed plane.
  EXPECT_EQ(SavedViewAngleZ, 10);
}

TEST_F(ZoomMenu, NothingWhileAWindowIsBeingDrawn) {
  // Arming and then toggling reaches PlaneWindowDrawing, the state after the first corner. The
  // range mode is set by hand because the menu was not used to arm the window.
  WindowToolBegin(Mouse::PlaneWindow);
  WindowToolToggle();
  DisplayRangeMode = RangeWindowXY;
  // Item 11 would otherwise open a dialog; none is scripted here, so the click has to return
  // before that.
  for (int i : {0, 2, 6, 9, 11}) {
    SCOPED_TRACE(i);
    mnuZoomItem_Click(i);
    EXPECT_EQ(MouseMode, Mouse::PlaneWindowDrawing);
    EXPECT_EQ(DisplayRangeMode, RangeWindowXY);
  }
}

TEST_F(ZoomMenu, MemberFileRangeOnlyWhenConfirmed) {
  // Without a member-list dialog registered: nothing changes.
  PickDialogRegister("frmMemberFile", {});
  mnuZoomItem_Click(11);
  EXPECT_EQ(DisplayRangeMode, RangeWholeModel);

  forms::Form stand("frmMemberFile");
  PickDialogRegister("frmMemberFile", [&stand]() -> forms::Form& { return stand; });
  std::vector<ListFileButtons> offered;
  ListFileButtonsRegister(ListFileDialog::Members, [&](const ListFileButtons& b) { offered.push_back(b); });
  std::filesystem::create_directories(ZELK_TEST_OUTPUT_DIR "/zoom");
  const std::string path = ZELK_TEST_OUTPUT_DIR "/zoom/beam.mem";
  // The confirmed pass reads its range from this file, so the displayed list must shrink to the
  // beam alone.
  ASSERT_TRUE(platform::WriteFileAtomic(path, "beam only\r\n1\r\n1,9\r\n"));
  // The value is what OperationCancelled receives, so 0 is the confirmed pass and 1 the cancelled
  // one.
  for (int confirmed : {0, 1}) {
    SCOPED_TRACE(confirmed);
    DisplayRangeMode = RangeWholeModel;
    MemberFileZoomActive = 0;
    hooks.ExpectModalShow("frmMemberFile", [&](forms::Form& f) {
      // A file is chosen: no writing, no pick (the dialog offered choosing
      // alone titles itself for reading).
      ASSERT_EQ(offered.size(), 1u);
      EXPECT_FALSE(offered[0].write);
      EXPECT_FALSE(offered[0].pick);
      EXPECT_TRUE(offered[0].choose);
      // The vector is shared by both passes; left filled, it would hold two entries at the second
      // opening.
      offered.clear();
      // The member-list dialog's confirmation stores the path.
      if (confirmed == 0) MemberListFilePath = path;
      model::OperationCancelled = confirmed;
      f.Hide();
    });
    mnuZoomItem_Click(11);
    EXPECT_EQ(DisplayRangeMode, confirmed == 0 ? RangeMemberFile : RangeWholeModel);
    EXPECT_EQ(MemberFileZoomActive, confirmed == 0 ? 1 : 0);
    if (confirmed == 0) {
      EXPECT_EQ(Entries(model::DisplayedElementList), Ints{Ids::Beam});
    }
  }
}

TEST_F(ZoomMenu, TypedRanges) {
  // Items 0 and 1 use the node and coordinate groups of frmRange12, items 2 to 4 the slab along X,
  // Y or Z in frmRangeXYZ. With clear set, Command3 is pressed first; ok then chooses between
  // Command1, which accepts, and Command2, which leaves the range as it was.
  struct Case {
    int item;
    std::vector<std::pair<const char*, const char*>> typed;  // box, text
    bool clear, ok;
    int32_t mode;
    double slabMin, slabMax;  // the slab afterwards (2 and 9 before)
  } cases[] = {
      {0, {{"txtminnode", "7"}, {"txtmaxnode", " 3 "}}, false, true, RangeNodeNumbers, 2, 9},
      {1, {{"txtdxmin", "6"}, {"txtdymin", "abc"}, {"txtdzmax", "3.5m"}}, false, true, RangeCurrentWindow, 2, 9},
      {2, {{"txtdxyzmin", "7"}, {"txtdxyzmax", "-1"}}, false, true, RangeSlabX, 7, -1},
      {3, {}, true, true, RangeSlabY, 0, 0},
      {4, {{"txtdxyzmin", "5"}}, false, false, RangeWholeModel, 2, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    DisplayRangeMode = RangeWholeModel;
    // Set anew for each case so an untouched slab shows as 2 and 9. Item 4 types 5 but cancels and
    // keeps them, while item 2 stores 7 and -1 as typed, without putting them in order.
    SlabRange = {2, 9};
    const std::string form = c.item <= 1 ? "frmRange12" : "frmRangeXYZ";
    hooks.ExpectModalShow(form, [&](forms::Form& f) {
      if (c.item <= 1) {
        // Only the group that applies can be typed in.
        EXPECT_EQ(f.FindControl("Frame1")->Enabled(), c.item == 0);
        EXPECT_EQ(f.FindControl("Frame2")->Enabled(), c.item == 1);
      } else {
        const std::string axis = c.item == 2 ? "Ｘ" : c.item == 3 ? "Ｙ" : "Ｚ";
        EXPECT_EQ(static_cast<forms::Label*>(f.FindControl("Label1"))->Caption(), "最小" + axis + "座標");
        // The box opens with the current slab limit, here the 9 set above.
        EXPECT_EQ(static_cast<forms::TextBox*>(f.FindControl("txtdxyzmax"))->Text(), "9");
      }
      for (const auto& [box, text] : c.typed) static_cast<forms::TextBox*>(f.FindControl(box))->SetText(text);
      if (c.clear) static_cast<forms::CommandButton*>(f.FindControl("Command3"))->Click();
      static_cast<forms::CommandButton*>(f.FindControl(c.ok ? "Command1" : "Command2"))->Click();
    });
    mnuZoomDirectItem_Click(c.item);
    EXPECT_EQ(DisplayRangeMode, c.mode);
    EXPECT_EQ(SlabRange.RangeSlabMin, c.slabMin);
    EXPECT_EQ(SlabRange.RangeSlabMax, c.slabMax);
  }
  // Still there from the first case, since the later ones do not touch the node range: 7 and 3
  // stay in the typed order, and the blanks around 3 are ignored.
  EXPECT_EQ(ZoomRange.RangeNode1, 7);
  EXPECT_EQ(ZoomRange.RangeNode2, 3);
  EXPECT_EQ(ZoomRange.RangeMinX, 6);
  EXPECT_EQ(ZoomRange.RangeMinY, 0) << "text without a number reads as 0";
  // The leading number of 3.5m is used and the unit after it dropped.
  EXPECT_EQ(ZoomRange.RangeMaxZ, 3.5);
  // The next opening starts with both groups enabled before one is disabled.
  EXPECT_TRUE(frmRange12().Frame1.Enabled());
  EXPECT_TRUE(frmRange12().Frame2.Enabled());
}

TEST_F(ZoomMenu, NodeRangeRefusesWhatNamesNoNode) {
  struct Case {
    const char* first;
    const char* message;  // null: accepted
  } cases[] = {
      {"1.5", "節点番号は整数で入力して下さい。"},
      {"", "節点番号は整数で入力して下さい。"},
      {"99", "存在しない節点が指定されています。"},
      {"0", nullptr},
      {"２０", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // A known value, so that a refused entry can be seen to have stored nothing.
    ZoomRange.RangeNode1 = 4;
    model::OperationCancelled = 0;
    DisplayRangeMode = RangeWholeModel;
    hooks.ExpectModalShow("frmRange12", [&](forms::Form& f) {
      auto& dialog = static_cast<FrmRange12&>(f);
      dialog.txtminnode.SetText(c.first);
      // The second number is acceptable in every case, so the first one alone decides the outcome.
      dialog.txtmaxnode.SetText("13");
      if (c.message != nullptr) {
        hooks.ExpectMsgBox(c.message, 1);
        dialog.Command1_Click();
        EXPECT_TRUE(dialog.Visible()) << "the dialog stays open";
        EXPECT_EQ(ZoomRange.RangeNode1, 4);
        // A refusal does not close the dialog, so it is cancelled here to end the modal show; the
        // range mode then stays as it was.
        dialog.Command2_Click();
      } else {
        dialog.Command1_Click();
      }
    });
    mnuZoomDirectItem_Click(0);
    EXPECT_EQ(DisplayRangeMode, c.message ? RangeWholeModel : RangeNodeNumbers);
    if (c.message == nullptr) {
      EXPECT_EQ(ZoomRange.RangeNode2, 13);
    }
  }
  // Left by the last case: full-width ２０ is read as the isolated node's number.
  EXPECT_EQ(ZoomRange.RangeNode1, Ids::IsolatedNode);
}

TEST_F(ZoomMenu, FindDialogSelectsAndCancelClearsEverything) {
  std::vector<std::string> labels;
  WorkLabelSet = [&](const std::string& s) { labels.push_back(s); };
  int statusShown = 0;
  WorkLabelShowStatus = [&] { ++statusShown; };
  // Two different items, so the return to the previous one on cancelling is visible.
  PreviousViewItem = ItemSectionSymbols;
  ViewItem = ItemModel;
  hooks.ExpectModalShow("frmMemberShow", [&](forms::Form& f) {
    auto& dialog = static_cast<FrmMemberShow&>(f);
    EXPECT_TRUE(dialog.optMemberShow[0].Value());
    EXPECT_EQ(dialog.txtMemberShow.Text(), "0");
    // The option decides how the text is read: C1 matches elements 1 to 8 here, option 0 takes an
    // element number, and option 5 a node number whose match goes to the node list.
    dialog.optMemberShow[3].SetValue(true);
    dialog.txtMemberShow.SetText("C1");
    dialog.Command1_Click();
    EXPECT_EQ(Entries(model::SelectedElementList), (Ints{1, 2, 3, 4, 5, 6, 7, 8}));
    // A second search replaces the first.
    dialog.optMemberShow[0].SetValue(true);
    dialog.txtMemberShow.SetText("9");
    dialog.Command1_Click();
    EXPECT_EQ(Entries(model::SelectedElementList), Ints{Ids::Beam});
    dialog.optMemberShow[5].SetValue(true);
    dialog.txtMemberShow.SetText("12");
    dialog.Command1_Click();
    EXPECT_EQ(Entries(model::SelectedNodeList), Ints{12});
    dialog.Command3_Click();
  });
  MemberFindOpen();
  // The label is set once for the whole dialog, not once per search.
  EXPECT_EQ(labels, std::vector<std::string>{"指定部材"});
  EXPECT_EQ(ViewItem, view::ItemSectionSymbols);
  EXPECT_EQ(Entries(model::SelectedElementList), Ints{});
  EXPECT_EQ(Entries(model::SelectedNodeList), Ints{});
  EXPECT_EQ(statusShown, 1);
  // These functions capture locals of this test and TearDown does not reset them, so they are
  // cleared here.
  WorkLabelSet = nullptr;
  WorkLabelShowStatus = nullptr;
}

TEST_F(ZoomMenu, PlaneWindowByTwoClicksCutsTheModelAndShowsItsBand) {
  int refreshes = 0;
  ViewWindow.CanvasRefresh = [&] { ++refreshes; };
  Angles(35, 0, -35);
  mnuZoomItem_Click(3);  // X-Z elevation of the whole model
  // Computed after the menu click, because the mapping from model to canvas depends on the
  // elevation just set. The corners span -0.5 to 3.2 across and -0.5 to 7.5 in height, leaving a
  // margin around the columns at 0.
  const float x1 = static_cast<float>(CanvasMapX(-0.5)), y1 = static_cast<float>(CanvasMapY(7.5));
  const float x2 = static_cast<float>(CanvasMapX(3.2)), y2 = static_cast<float>(CanvasMapY(-0.5));
  pct1_MouseDown(1, 0, x1, y1);
  pct1_MouseUp(1, 0, x1, y1);
  // Discards refreshes caused by the first click, so only the move is counted.
  refreshes = 0;
  // No button is held: the window is drawn by two separate clicks, not by dragging.
  pct1_MouseMove(0, 0, x2, y2);
  EXPECT_GT(refreshes, 0) << "the band is shown as the pointer moves";
  pct1_MouseDown(1, 0, x2, y2);
  pct1_MouseUp(1, 0, x2, y2);
  // The columns on x = 0, both storeys and both frames; back to the rotation
  // from before the elevation.
  EXPECT_EQ(Entries(model::DisplayedElementList), (Ints{1, 3, 5, 7}));
  EXPECT_EQ(std::vector<double>({ViewAngleX, ViewAngleY, ViewAngleZ}), std::vector<double>({35, 0, -35}));
  EXPECT_EQ(MouseMode, Mouse::Idle);
}

}  // namespace
}  // namespace zelk::view

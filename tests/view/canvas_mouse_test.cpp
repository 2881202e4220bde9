// The mouse on the model view driven through the canvas handlers: the
// two-button gesture, the rotation by a left drag, the input lock after both,
// the window tools and the hand-off of a pick, on the fixture frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/ModelLists.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/forms/Form.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/CanvasMouse.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::view {
namespace {

using testsupport::Entries;
using testsupport::SetList;
using Ints = std::vector<int32_t>;
// Plays button, key and position values into the canvas handlers and checks the view state they
// leave behind. The fixture points the handlers' hooks at its own fields, so a test reads lock,
// label text, menu calls and pointer from there, and the rest from globals such as MouseMode and
// ViewAngleZ. A finished gesture or left drag takes the lock, and input is then ignored until Tick
// clears it, so the helpers tick before they return where more input may follow. Later tests use
// the same handlers to run window tools and to hand a pick to its dialog. Button values are bits,
// or'ed together for a move with both held.
constexpr int Left = 1, Right = 2, Shift = 1, Ctrl = 2;

class CanvasMouse : public ::testing::Test {
 protected:
  // Mouse counters, mode and hooks are globals that outlive a test, so each test starts by putting
  // them into a known state.
  void SetUp() override {
    testsupport::FrameFixtureBuild();
    testsupport::ViewStart(&canvas);
    ButtonPressCount = 0;
    RightDragActive = 0;
    IdleClickSeen = 0;
    MouseModesReset();
    // Emptied first, so that a hook not set below stays unset.
    CanvasMouseLink = {};
    // The handlers ask and set the same flag through these two hooks. No hook clears it; only Tick
    // does.
    CanvasMouseLink.InputLocked = [this] { return locked; };
    CanvasMouseLink.InputLock = [this] { locked = true; };
    CanvasMouseLink.LabelBoxText = [this](const std::string& s) { label = s; };
    CanvasMouseLink.ZoomMenuItem = [this](int i) { zoomItems.push_back(i); };
    CanvasMouseLink.MenuEnabled = [](const std::string&) { return true; };
    CanvasMouseLink.MenuPopup = [this](const std::string& m) { popups.push_back(m); };
    ViewWindow.MousePointer = [this] { return pointer; };
    ViewWindow.SetMousePointer = [this](int p) { pointer = p; };
  }
  // The hooks capture this fixture and Canvas points at its member, so they must be dropped before
  // the fixture is destroyed.
  void TearDown() override {
    CanvasMouseLink = {};
    ViewWindow = {};
    Canvas = nullptr;
    MouseModesReset();
    ButtonPressCount = 0;
    RightDragActive = 0;
  }
  // Timer2's first tick switches it off.
  void Tick() { locked = false; }
  // Plays a whole two-button gesture from the view centre; the release of the right button is what
  // acts. The offsets are canvas units with y up, so a negative dy ends below the anchor.
  void Gesture(double dx, double dy) {
    // Copied before the first press, because the gesture may move the view centre while later
    // events still need the old anchor.
    const float x = static_cast<float>(ViewCentreX), y = static_cast<float>(ViewCentreY);
    pct1_MouseDown(Left, 0, x, y);
    pct1_MouseDown(Right, 0, x, y);
    pct1_MouseMove(Left | Right, 0, static_cast<float>(x + dx), static_cast<float>(y + dy));
    pct1_MouseUp(Right, 0, static_cast<float>(x + dx), static_cast<float>(y + dy));
    pct1_MouseUp(Left, 0, static_cast<float>(x + dx), static_cast<float>(y + dy));  // within the lock: lost
    Tick();
  }
  // Plays a left drag along x from the view centre. The first move has no offset, so the second
  // one carries the whole of dx.
  void Drag(double dx) {
    const float x = static_cast<float>(ViewCentreX), y = static_cast<float>(ViewCentreY);
    pct1_MouseDown(Left, 0, x, y);
    pct1_MouseMove(Left, 0, x, y);
    pct1_MouseMove(Left, 0, static_cast<float>(x + dx), y);
    pct1_MouseUp(Left, 0, static_cast<float>(x + dx), y);
    Tick();
  }
  // Does not tick, so a caller can see whether a click counts while the lock is on.
  void Click(int button, int keys, float x, float y) {
    pct1_MouseDown(button, keys, x, y);
    pct1_MouseUp(button, keys, x, y);
  }

  draw::RecordingTarget canvas{1000, 800};
  // Holds the modal shows a test expects, each with the script that acts on the form.
  testing::ScriptedHooks hooks;
  bool locked = false;
  int pointer = 0;
  std::string label;
  std::vector<int> zoomItems;
  std::vector<std::string> popups;
};

TEST_F(CanvasMouse, GestureDirections) {
  const double m = MarkBaseSize;
  struct Case {
    const char* what;
    double dx, dy;
    int32_t kind;
  } cases[] = {
      {"lower right: window", 3 * m, -2 * m, 1},  {"upper right: range", 2 * m, 2 * m, 2},
      {"dx -3M dy +2M: whole view", -3 * m, 2 * m, 3}, {"dx -3M dy +1.5M: previous", -3 * m, 1.5 * m, 4},
      {"dx -3M dy -1.5M: previous", -3 * m, -1.5 * m, 4}, {"dx -3M dy -2M: recentre", -3 * m, -2 * m, 5},
      {"near the anchor: recentre", 0.5 * m, 0.5 * m, 5}, {"straight down: recentre", 0, -3 * m, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GestureKind(c.dx, c.dy, m), c.kind);
  }
}

// The gestures run on one view in sequence, so each part starts from the state the part before it
// left.
TEST_F(CanvasMouse, GestureReleasesAct) {
  const double m = MarkBaseSize;
  Gesture(-3 * m, 2 * m);
  // The whole view is passed on as zoom menu item 0, which the fixture only records.
  EXPECT_EQ(zoomItems, std::vector<int>{0});
  EXPECT_EQ(RightDragActive, 0);

  // Previous view twice returns to the first.
  ZoomStateSave();
  const double width = ViewWidth, centreX = ViewCentreX;
  // The saved view is altered by hand so that it differs from the current one. The gesture
  // exchanges the two: the first shows half the width, the second brings the full width back.
  PreviousView.ViewWidth = width / 2;
  PreviousView.ViewCentreX = centreX + 100;
  Gesture(-3 * m, 1.5 * m);
  EXPECT_DOUBLE_EQ(ViewWidth, width / 2);
  EXPECT_EQ(label, " 前倍率 ");
  // The mark size is read anew here, since m was taken before the view width changed.
  Gesture(-3 * MarkBaseSize, -1.5 * MarkBaseSize);
  EXPECT_DOUBLE_EQ(ViewWidth, width);
  EXPECT_DOUBLE_EQ(ViewCentreX, centreX);

  // Recentre on the anchor.
  const double cx = ViewCentreX, cy = ViewCentreY;
  // Written out because the anchor must lie off the centre for a recentring to show. The release
  // is at -3M, -2M, yet the centre has to land on the press point, not on the release point.
  pct1_MouseDown(Left, 0, static_cast<float>(cx - 50), static_cast<float>(cy));
  pct1_MouseDown(Right, 0, static_cast<float>(cx - 50), static_cast<float>(cy));
  pct1_MouseUp(Right, 0, static_cast<float>(cx - 50 - 3 * MarkBaseSize), static_cast<float>(cy - 2 * MarkBaseSize));
  Tick();
  // The position passed through float, so an exact comparison would be too strict.
  EXPECT_NEAR(ViewCentreX, cx - 50, 1e-3);

  // 12M to the lower left at 70 degrees: nothing.
  const double before = ViewCentreX;
  const double a = 70 * 3.14159265358979 / 180;
  // The offset is about -4.1M, -11.3M. Neither the centre nor the list of zoom items may change;
  // its one entry is from the first gesture.
  Gesture(-12 * MarkBaseSize * std::cos(a), -12 * MarkBaseSize * std::sin(a));
  EXPECT_DOUBLE_EQ(ViewCentreX, before);
  EXPECT_EQ(zoomItems.size(), 1u);
}

// With the plane window armed, pressing the second button must not start a gesture.
TEST_F(CanvasMouse, NoGestureWhileAPlaneWindowIsArmed) {
  WindowToolBegin(Mouse::PlaneWindow);
  pct1_MouseDown(Left, 0, 100, 100);
  pct1_MouseDown(Right, 0, 100, 100);
  EXPECT_EQ(RightDragActive, 0);
}

TEST_F(CanvasMouse, DragRotation) {
  // Half a mark size of travel turns the view by one degree.
  const double step = MarkBaseSize / 2;  // factor 1
  struct Case {
    const char* what;
    // Steps are rounded down, not towards zero: 1.5 gives 1 but -1.5 gives -2. The angle wraps
    // past 180: 179 + 3 = 182 becomes -178.
    double start, steps, expected;
  } cases[] = {{"1.5 steps right", 0, 1.5, 1}, {"1.5 steps left", 0, -1.5, -2}, {"three from 179", 179, 3, -178}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set for each case, since the drag before it left the view turned.
    ViewAngleZ = c.start;
    Drag(c.steps * step);
    EXPECT_DOUBLE_EQ(ViewAngleZ, c.expected);
    EXPECT_EQ(HorizontalRotationScroll.Value, static_cast<int32_t>(c.expected));
  }
}

TEST_F(CanvasMouse, AClickWithinTheLockIsLost) {
  const float x = static_cast<float>(ViewCentreX), y = static_cast<float>(ViewCentreY);
  // A left drag that never turned the view is a click, and still locks.
  pct1_MouseDown(Left, 0, x, y);
  pct1_MouseMove(Left, 0, x, y);
  // One unit to the right stays within the first step, so the angle does not change.
  pct1_MouseMove(Left, 0, x + 1, y);
  pct1_MouseUp(Left, 0, x + 1, y);
  EXPECT_EQ(IdleClickSeen, 1);
  EXPECT_TRUE(locked);
  // Cleared so that the next check shows whether the second click was counted.
  IdleClickSeen = 0;
  Click(Left, 0, x, y);
  EXPECT_EQ(IdleClickSeen, 0);
  Tick();
  Click(Left, 0, x, y);
  EXPECT_EQ(IdleClickSeen, 1);
}

// Takes three window tools through their states in turn: a plain left click anchors an armed tool,
// and what ends or re-arms it depends on the button and key.
TEST_F(CanvasMouse, WindowToolsAnchorEndAndCancel) {
  // A right click while the zoom window runs re-arms it.
  WindowToolBegin(Mouse::ZoomWindow);
  Click(Left, 0, 500, 500);
  EXPECT_EQ(MouseMode, Mouse::ZoomWindowDrawing);
  // No button is held: the window follows the mouse between two clicks, not during a drag.
  pct1_MouseMove(0, 0, 600, 400);
  Click(Right, 0, 600, 400);
  EXPECT_EQ(MouseMode, Mouse::ZoomWindow);

  // Shift + left ends the selection window by deselecting; Ctrl + left does not end it.
  PickBegin(NodeRangeBy::NodeDelete);
  // The selection window runs on top of the node pick begun above, and ending it must return to
  // that pick's mode, NodeRange.
  SetList(model::SelectedNodeList, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  WindowToolBegin(Mouse::SelectionWindow);
  // The two corners span the whole canvas, so deselecting has to remove all twelve nodes.
  Click(Left, 0, static_cast<float>(CanvasScaleLeft), static_cast<float>(CanvasScaleTop));
  ASSERT_EQ(MouseMode, Mouse::SelectionWindowDrawing);
  pct1_MouseMove(0, 0, static_cast<float>(CanvasScaleLeft + CanvasScaleWidth),
                 static_cast<float>(CanvasScaleTop + CanvasScaleHeight));
  Click(Left, Ctrl, 0, 0);
  EXPECT_EQ(MouseMode, Mouse::SelectionWindowDrawing);
  Click(Left, Shift, static_cast<float>(CanvasScaleLeft + CanvasScaleWidth),
        static_cast<float>(CanvasScaleTop + CanvasScaleHeight));
  EXPECT_EQ(MouseMode, Mouse::NodeRange);
  EXPECT_EQ(Entries(model::SelectedNodeList), Ints{});
  PickRequesterMark(NodeRangeBy::None);

  // Ctrl + left does not anchor the plane window.
  WindowToolBegin(Mouse::PlaneWindow);
  Click(Left, Ctrl, 100, 100);
  EXPECT_EQ(MouseMode, Mouse::PlaneWindow);
  Click(Left, 0, 100, 100);
  EXPECT_EQ(MouseMode, Mouse::PlaneWindowDrawing);
  Click(Right, 0, 100, 100);
  EXPECT_EQ(MouseMode, Mouse::PlaneWindow);
}

// A pick asked for by a requester, as a dialog begins it.
struct PickAsked {
  // Kept as a function so that the pick starts only when its row is reached; starting one changes
  // the mouse mode.
  std::function<void()> begin;
  std::string what;
};
// Works for each requester enumeration; the number serves as its text in a failure message.
template <typename By>
PickAsked Asked(By by) {
  return {[by] { PickBegin(by); }, std::to_string(static_cast<int32_t>(by))};
}
// The join has its own begin function and no requester value to pass.
PickAsked Joining() {
  return {[] { MemberJoinBegin(); }, "join"};
}

// Begins each pick, right-clicks and expects the named form to be shown.
TEST_F(CanvasMouse, HandOffShowsTheAskingDialogModally) {
  // The ElementInfo rows show one requester opening different forms by the picked entry: 9 the
  // member form, 18001 the truss form, 36001 the wall form, and nothing when no element is picked.
  struct Case {
    PickAsked asked;
    Ints picked;  // entry 1 of the node or element selection
    const char* form;  // "" none
  } cases[] = {
      {Asked(NodePickBy::NodeInfo), {5}, "frmNodeInf"},
      {Asked(NodePickBy::NodeInfo), {}, ""},
      {Asked(NodePickBy::NodeMoveTarget), {}, "frmNodeMovePoint"},
      {Asked(NodePickBy::NodeMoveRotationOrigin), {}, "frmNodeMoveGroup"},
      {Asked(PointPickBy::MemberInfo), {}, "frmMemberInf"},
      {Asked(PointPickBy::NodeMoveLine2), {}, "frmNodeMovePoint"},
      {Asked(PointPickBy::CopyBaseNodes), {}, "frmMemberCopy"},
      {Asked(PointPickBy::NodeMoveRotationAxis), {}, "frmNodeMoveGroup"},
      {Asked(PointPickBy::TrussInfo), {}, "frmTRUSSInf"},
      {Asked(NodeRangeBy::NodeDelete), {}, "frmNodeDel"},
      {Asked(NodeRangeBy::CopyMirrorPlane), {}, "frmMemberCopy"},
      {Asked(NodeRangeBy::SupportConditions), {}, "frmSupCon"},
      {Asked(NodeRangeBy::NodeLoads), {}, "frmNodeLoadModify"},
      {Asked(NodeRangeBy::EqualDisplacement), {}, "frmEqualDisplacement"},
      {Asked(NodeRangeBy::ResultLists), {}, "frmClippingNM"},
      {Asked(NodeRangeBy::MassGroups), {}, "frmMassNoEdit"},
      {Asked(NodeRangeBy::NodePropertyCopy), {}, "frmNodePropertyCopy"},
      {Asked(CornerPickBy::WallInfo), {}, "frmWallElementInf"},
      {Asked(CornerPickBy::FloorLoadThreeNodes), {}, "frmPlaneLoadInf"},
      {Asked(static_cast<CornerPickBy>(2)), {}, ""},
      {Asked(MemberPickBy::ElementInfo), {9}, "frmMemberInf"},
      {Asked(MemberPickBy::ElementInfo), {18001}, "frmTRUSSInf"},
      {Asked(MemberPickBy::ElementInfo), {36001}, "frmWallElementInf"},
      {Asked(MemberPickBy::ElementInfo), {}, ""},
      {Asked(MemberPickBy::MemberDivide), {}, "frmMemberDivide"},
      {Asked(MemberPickBy::TrussInfo), {}, ""},
      {Asked(MemberPickBy::FloorLoadReference), {}, "frmPlaneLoadInf"},
      {Joining(), {}, "frmMemberJoint"},
      {Asked(MemberRangeBy::MemberDelete), {}, "frmMemberDel"},
      {Asked(MemberRangeBy::MemberFile), {}, "frmMemberFile"},
      {Asked(MemberRangeBy::Section), {}, "frmSection"},
      {Asked(MemberRangeBy::MemberLoads), {}, "frmMemberLoad1S"},
      {Asked(MemberRangeBy::ResultDiagrams), {}, "frmClippingNM"},
      {Asked(MemberRangeBy::DataTable), {}, "frmMDataTable"},
      {Asked(MemberRangeBy::FloorLoadModify), {}, "frmPlaneLoadModify"},
      {Asked(MemberRangeBy::FloorLoadDelete), {}, "frmPlaneLoadDel"},
      {Asked(MemberRangeBy::MemberPropertyCopy), {}, "frmMemberPropertyCopy"},
      {Asked(MemberRangeBy::None), {}, ""},
  };
  // The hand-off alone: the join's own check on the pick is its owner's.
  PickDialogCheckRegister("frmMemberJoint", {});
  for (const Case& c : cases) {
    c.asked.begin();
    // Built after the pick has begun, so that it names the mode the pick set.
    SCOPED_TRACE(std::to_string(static_cast<int32_t>(MouseMode)) + "/" + c.asked.what + " " + c.form);
    // The mode tells which of the two lists holds the pick; the other is emptied so that it cannot
    // decide the outcome.
    const bool nodes = NodePickMode(MouseMode);
    SetList(model::SelectedNodeList, nodes ? c.picked : Ints{});
    SetList(model::SelectedElementList, !nodes ? c.picked : Ints{});
    // Entry 1 is zeroed as well, so that reading it without looking at the count finds no pick
    // from an earlier row.
    if (nodes && c.picked.empty()) model::SelectedNodeList[1] = 0;
    if (!nodes && c.picked.empty()) model::SelectedElementList[1] = 0;
    forms::Form standIn(c.form);
    if (*c.form) {
      PickDialogRegister(c.form, [&]() -> forms::Form& { return standIn; });
      // The script hides the form at once, which ends the modal show and lets the click return.
      hooks.ExpectModalShow(c.form, [](forms::Form& f) { f.Hide(); });
    }
    Click(Right, 0, 10, 10);
    if (*c.form) PickDialogRegister(c.form, {});
    PickEnd();
  }
}

TEST_F(CanvasMouse, RightClickHandsThePickBack) {
  forms::Form joint("frmMemberJoint");
  PickDialogRegister("frmMemberJoint", [&]() -> forms::Form& { return joint; });
  // The hand-off alone: the join's own check on the pick is its owner's.
  PickDialogCheckRegister("frmMemberJoint", {});
  hooks.ExpectModalShow("frmMemberJoint", [](forms::Form& f) { f.Hide(); });
  MemberJoinBegin();
  Click(Right, 0, 10, 10);
  PickDialogRegister("frmMemberJoint", {});
  EXPECT_EQ(MouseMode, Mouse::MemberJoin) << "the dialog ends the pick";
}

// The key chooses the menu: a plain right click opens mnuDataModify, one with Ctrl opens mnuZoom.
TEST_F(CanvasMouse, IdleRightClickPopsTheEditMenu) {
  Click(Right, 0, 10, 10);
  Click(Right, Ctrl, 10, 10);
  EXPECT_EQ(popups, (std::vector<std::string>{"mnuDataModify", "mnuZoom"}));
}

TEST_F(CanvasMouse, ZoomToolsAndWholeViewFromTheMenu) {
  PickBegin(NodeRangeBy::None);
  // Item 3 arms the zoom window over the running pick and keeps the pick's mode in SavedMouseMode.
  mnuZoomButtonItem_Click(3);
  EXPECT_EQ(MouseMode, Mouse::ZoomWindow);
  EXPECT_EQ(SavedMouseMode, Mouse::NodeRange);
  EXPECT_EQ(pointer, 5);
  WindowToolBegin(Mouse::PlaneWindow);
  // Item 4, chosen with the plane window already armed, leaves it armed.
  mnuZoomButtonItem_Click(4);
  EXPECT_EQ(MouseMode, Mouse::PlaneWindow);
  // Moves the view off its whole-view centre, half the width, so that the reset shows and the
  // shifted centre can be found in PreviousView.
  ViewCentreX += 100;
  ZoomWholeView();
  EXPECT_EQ(MouseMode, Mouse::Idle) << "the whole view gives up the plane window";
  EXPECT_DOUBLE_EQ(ViewCentreX, ViewWidth / 2);
  EXPECT_DOUBLE_EQ(PreviousView.ViewCentreX, ViewWidth / 2 + 100);
}

}  // namespace
}  // namespace zelk::view

// The canvas layout, step and window zooms, the rotation scroll bars, the
// angle label and the busy test of the main window's view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/draw/RecordingTarget.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "support/MouseModes.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/DiagramTitle.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/CanvasWindow.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::view {
namespace {

// The expected values show the margins in use: a strip of 1500 plus 50 gives the left edge 1550,
// and a bar of 255 plus 50 gives the 305 on the right and below. The canvas becomes 13145 by 9695.
TEST(CanvasLayout, BesideTheToolStripAndTheBars) {
  CanvasLayoutInput in;
  in.ScaleWidth = 15000;
  in.ScaleHeight = 10000;
  CanvasLayout shown = CanvasLayoutCompute(in);
  EXPECT_DOUBLE_EQ(shown.Canvas.Left, 1550);
  EXPECT_DOUBLE_EQ(shown.Canvas.Width, 15000 - 1550 - 305);
  EXPECT_DOUBLE_EQ(shown.Canvas.Height, 10000 - 305);
  EXPECT_DOUBLE_EQ(shown.HScroll.Top, shown.Canvas.Height + 20);
  EXPECT_DOUBLE_EQ(shown.VScroll.Left, 1500 + 70 + shown.Canvas.Width);
  in.ToolStripVisible = false;
  in.VScrollVisible = false;
  CanvasLayout hidden = CanvasLayoutCompute(in);
  EXPECT_DOUBLE_EQ(hidden.Canvas.Left, 50);
  // Without strip and bar, 50 remains on each side, so the width is 14900.
  EXPECT_DOUBLE_EQ(hidden.Canvas.Width, 15000 - 100);
  // Smaller than its margins: the window's own size, never a negative one.
  in.ScaleWidth = 40;
  in.OuterWidth = 300;
  // A width of 40 less the margins of 100 would be negative, so the outer width of 300 is used.
  EXPECT_DOUBLE_EQ(CanvasLayoutCompute(in).Canvas.Width, 300);
}

// Runs the zoom, scroll and escape commands on a recording canvas. The view is started with a size
// of 15000 by 12000, an aspect of 0.8 that the numbers in the tests build on.
class ViewWindowSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FrameFixtureBuild();
    testsupport::ViewStart(&canvas, 15000, 12000);
    ViewWindow.AngleLabelShow = [this](const std::string& s) { label = s; };
  }
  // Both globals lead to members of this fixture and must be cleared before it goes.
  void TearDown() override {
    ViewWindow = {};
    Canvas = nullptr;
  }
  draw::RecordingTarget canvas{1000, 800};
  testing::ScriptedHooks hooks;
  std::string label;
};

TEST_F(ViewWindowSteps, LayoutGivesA2000UnitCanvasWithYUp) {
  EXPECT_DOUBLE_EQ(DrawableWidth, 1700);
  // Comes to 1600 - 180 = 1420, so the whole canvas is 1600 units high.
  EXPECT_DOUBLE_EQ(DrawableHeight, 2000.0 * 12000 / 15000 - 180);
  EXPECT_DOUBLE_EQ(canvas.ScaleLeft(), 0);
  EXPECT_DOUBLE_EQ(canvas.ScaleWidth(), 2000);
  EXPECT_DOUBLE_EQ(canvas.ScaleTop(), 180 + DrawableHeight);
  // The negative height makes y count upwards: the top edge is 1600 and the bottom edge 0.
  EXPECT_DOUBLE_EQ(canvas.ScaleHeight(), -(180 + DrawableHeight));
  EXPECT_DOUBLE_EQ(ViewCentreX, 1000);
  EXPECT_DOUBLE_EQ(MarkBaseSize, 40);
}

// A larger factor means a larger window and a smaller picture. From 1, zooming out stops at 2.0, a
// window of 4000 units, and zooming in stops at 0.1, a window of 200.
TEST_F(ViewWindowSteps, StepZoomLimits) {
  int outs = 0;
  for (int k = 0; k < 15; ++k) {
    const double before = ZoomFactor;
    menuZoomDown();
    // Counts only the calls that changed the factor: of 15 steps, 10 reach the limit and the last
    // 5 do nothing.
    outs += ZoomFactor != before ? 1 : 0;
  }
  EXPECT_EQ(outs, 10);
  EXPECT_NEAR(ZoomFactor, 2.0, 1e-9);
  EXPECT_NEAR(ViewWidth, 4000, 1e-6);
  EXPECT_NEAR(MarkBaseSize, 80, 1e-6);
  EXPECT_EQ(DisplayRangeMode, RangeWholeModel);  // the range mode before the step, put back
  myZoomObjectAll();
  EXPECT_EQ(ZoomFactor, 1);
  for (int k = 0; k < 15; ++k) menuZoomUp();
  EXPECT_NEAR(ZoomFactor, 0.1, 1e-9);
  EXPECT_NEAR(ViewWidth, 200, 1e-6);
}

// The canvas aspect a is 1600 / 2000 = 0.8. The first window is 100 by 600: its height stays 600,
// its width becomes 600 / 0.8 = 750, and the middle remains at 950.
TEST_F(ViewWindowSteps, WindowZoomWidensToTheCanvasAspect) {
  const double C = 2000, D = 180 + DrawableHeight, a = D / C;
  // Tall and narrow: the width grows, half on each side.
  DragStartX = 900;
  DragEndX = 1000;
  DragStartY = 200;
  DragEndY = 800;
  myZoomRange();
  EXPECT_NEAR(ViewHeight, 600, 1e-3);
  EXPECT_NEAR(ViewWidth, 600 / a, 1e-3);
  EXPECT_NEAR(ViewCentreX, 950, 1e-3);
  // The mark size shrinks with the window, 600 * 40 / 1420 or about 16.9, so that marks keep their
  // size on the screen.
  EXPECT_NEAR(MarkBaseSize, 600 * 40 / DrawableHeight, 1e-9);
  // Below the smallest window: 25 high from its top-left corner.
  DragStartX = 100;
  DragEndX = 101;
  DragStartY = 500;
  DragEndY = 499;
  myZoomRange();
  EXPECT_NEAR(ViewHeight, 25, 1e-3);
  EXPECT_NEAR(ViewWidth, 25 / a, 1e-3);
  EXPECT_NEAR(canvas.ScaleTop(), 500, 1e-3);
  // The one-unit square is first widened to the aspect, 1.25 by 1, which moves its left edge out
  // by 0.125 to 99.875. Only then is it enlarged to the smallest size from that corner, giving
  // 31.25 by 25.
  EXPECT_NEAR(canvas.ScaleLeft(), 100 - (1 / a - 1) / 2, 1e-3);
}

TEST_F(ViewWindowSteps, ElementsOutsideTheZoomedWindowAreSkipped) {
  ViewItemList = {ItemMemberNumbers};
  ViewItem = ItemMemberNumbers;
  // Zoom on the sloping member's top end.
  const int32_t top = model::NodeIndexByNumber[13];
  // The drag corners are taken from the node's canvas position before the zoom changes the window.
  // They span 60 units each way around it.
  const double x = CanvasMapX(NodeScreenX[top]), y = CanvasMapY(NodeScreenY[top]);
  DragStartX = static_cast<float>(x - 30);
  DragEndX = static_cast<float>(x + 30);
  DragStartY = static_cast<float>(y + 30);
  DragEndY = static_cast<float>(y - 30);
  // Cleared here because myZoomRange redraws by itself, and the earlier drawing could already hold
  // the label "1".
  canvas.ClearLog();
  myZoomRange();
  EXPECT_NE(canvas.FindText("12"), nullptr);
  EXPECT_EQ(canvas.FindText("1"), nullptr);  // the first column is far below
}

// The first argument tells the horizontal bar, which turns the view about Z, from the vertical
// one.
TEST_F(ViewWindowSteps, ScrollBarsTurnTheViewOrSnapBack) {
  RotationScrollState bar;
  bar.Value = -50;
  RotationScrollEvent(true, true, bar);
  EXPECT_EQ(ViewAngleZ, -50);
  EXPECT_EQ(label, "θx=  35:θy=   0:θz= -50 ");
  // In a plane view the bar goes back to the current angle.
  ViewUpdateKind = 6;
  bar.Value = 10;
  RotationScrollEvent(true, false, bar);
  // The event writes the current angle back into the bar, so bar and view agree again after a
  // refused turn.
  EXPECT_EQ(bar.Value, -50);
  EXPECT_EQ(ViewAngleZ, -50);
  ViewUpdateKind = 0;
  // In perspective the vertical bar moves the eye by tenths.
  PerspectiveFlag = 1;
  PerspectiveDepth = 30;
  RotationScrollState vertical;
  vertical.Value = 25;
  RotationScrollEvent(false, true, vertical);
  // A bar value of 25 tenths is a shift of 2.5. The shift in use is checked as well, since it is
  // the one that shows the redraw took the new value over.
  EXPECT_DOUBLE_EQ(PerspectiveShiftZ, 2.5);
  EXPECT_DOUBLE_EQ(PerspectiveShiftZUsed, 2.5);
  // rfind with start 0 returns 0 only if the text begins with this prefix. In perspective the
  // label shows the eye position instead of the angles.
  EXPECT_EQ(label.rfind("Ｖx=", 0), 0u);
  PerspectiveFlag = 0;
}

// Picks still waiting for a click and the plane window block with 1. Idle, the return from a pick
// and the selection window do not.
TEST_F(ViewWindowSteps, BusyWhilePicksOrWindowsArePending) {
  struct Case {
    Mouse mode;
    int16_t blocked;
  } cases[] = {{Mouse::Idle, 0},        {Mouse::NodePick, 1},        {Mouse::CornerPick, 1},
               {Mouse::ElementPick, 1}, {Mouse::ElementRange, 1},    {Mouse::PickReturn, 0},
               {Mouse::SelectionWindow, 0}, {Mouse::PlaneWindow, 1}};
  for (const Case& c : cases) {
    testsupport::MouseModeEnter(c.mode);
    EXPECT_EQ(myExitChk(), c.blocked) << static_cast<int32_t>(c.mode);
  }
  // The mouse mode is global and the last case leaves a plane window pending, so it is reset for
  // the tests that follow.
  MouseModesReset();
}

// Escape does three things at once here: it returns the mouse to idle, puts the saved angles back
// and empties the node selection. The emptied selection stays available in PreviousNodeSelection.
TEST_F(ViewWindowSteps, EscapeCancelsPicksAndRestoresPlaneViewAngles) {
  WindowToolBegin(Mouse::PlaneWindow);
  SavedViewAngleX = 0;
  SavedViewAngleY = 0;
  SavedViewAngleZ = 0;
  ViewAngleX = 90;
  model::SelectedNodeList[0] = 1;
  model::SelectedNodeList[1] = 5;
  myEscKey();
  EXPECT_EQ(MouseMode, Mouse::Idle);
  EXPECT_EQ(ViewAngleX, 0);
  EXPECT_EQ(model::SelectedNodeList[0], 0);
  EXPECT_EQ(model::PreviousNodeSelection[1], 5);
}

}  // namespace
}  // namespace zelk::view

namespace zelk::view {
namespace {

// A main window with the canvas controls, as the program's one declares them.
struct CanvasWindowForm : forms::Form {
  CanvasWindowForm() : forms::Form("Form1") {}
  forms::PictureBox pct2{*this, "pct2"};
  // Declared before the labels because they take its address as their parent, and members are
  // constructed in the order of declaration.
  forms::PictureBox pct1{*this, "pct1"};
  forms::Label lblRXYZ{*this, "lblRXYZ", &pct1};
  forms::Label lblDispComment{*this, "lblDispComment", &pct1};
  forms::VScrollBar vsb1{*this, "vsb1"};
  forms::HScrollBar hsb1{*this, "hsb1"};
  MainCanvasControls Controls() { return {*this, pct1, pct2, lblRXYZ, lblDispComment, hsb1, vsb1}; }
};

// Runs the layout through real controls. The attach call connects them to the view, and the resize
// that follows sets positions, drawable size and angle label and draws the model.
TEST(MainCanvas, AttachedWindowLaysOutTurnsAndLabels) {
  testing::ScriptedHooks hooks;
  testsupport::FrameFixtureBuild();
  draw::RecordingTarget canvas(1000, 800);
  testsupport::ViewStart(nullptr);
  CanvasWindowForm form;
  form.pct2.Move(0, 0, 1500, 9000);
  form.vsb1.SetMin(-180);
  form.vsb1.SetMax(180);
  form.hsb1.SetMin(-180);
  form.hsb1.SetMax(180);
  form.vsb1.Move(0, 0, 255, 100);
  form.hsb1.Move(0, 0, 100, 255);
  form.lblRXYZ.Move(0, 0, 400, 30);
  form.SetClientSize(16000, 10000);
  MainCanvasAttach(form.Controls(), &canvas);
  MainCanvasResize(form.Controls());
  EXPECT_FLOAT_EQ(form.pct1.Left(), 1550);
  EXPECT_FLOAT_EQ(form.pct1.Width(), 16000 - 1550 - 305);
  // The label lives in canvas units, 2000 across, and is 400 wide, so a left edge of 1600 places
  // it against the right side.
  EXPECT_FLOAT_EQ(form.lblRXYZ.Left(), 1600);
  EXPECT_DOUBLE_EQ(DrawableHeight, 2000.0 * form.pct1.Height() / form.pct1.Width() - 180);
  EXPECT_EQ(form.lblRXYZ.Caption(), "θx=  35:θy=   0:θz= -35 ");
  EXPECT_FALSE(canvas.Lines().empty());
  // The horizontal bar turns the view about Z; the pointer comes back.
  form.SetMousePointer(0);
  // Setting the value is enough to run the bar's change handler, as a user's scroll would.
  form.hsb1.SetValue(-60);
  EXPECT_EQ(ViewAngleZ, -60);
  EXPECT_EQ(form.lblRXYZ.Caption(), "θx=  35:θy=   0:θz= -60 ");
  EXPECT_EQ(form.MousePointer(), 0);
  // The callbacks lead to the form and the canvas, which are locals of this test, so they are
  // cleared before these go out of scope.
  ViewWindow = {};
  HorizontalRotationScroll.Change = nullptr;
  VerticalRotationScroll.Change = nullptr;
  Canvas = nullptr;
}

// A diagram title wider than its label takes more lines, each diagram's part
// whole, and the label grows downwards from the canvas's top edge (the
// canvas counts y upwards), so that no line is hidden above the canvas.
TEST(MainCanvas, ALongDiagramTitleGrowsDownFromTheCanvasTop) {
  testing::ScriptedHooks hooks;
  testsupport::FrameFixtureBuild();
  draw::RecordingTarget canvas(1000, 800);
  testsupport::ViewStart(nullptr);
  CanvasWindowForm form;
  form.pct2.Move(0, 0, 1500, 9000);
  form.SetClientSize(16000, 10000);
  MainCanvasAttach(form.Controls(), &canvas);
  MainCanvasResize(form.Controls());
  // The rest of the test means something only if y counts upwards on this canvas, so it stops here
  // otherwise.
  ASSERT_LT(form.pct1.ScaleHeight(), 0);
  const float unitsPerTwip = 2000.0f / form.pct1.Width();
  const float line = CommentLineTwips * unitsPerTwip;
  const float canvasTop = form.pct1.ScaleTop();
  // With y upwards, Top plus Height is the label's upper edge. It starts at the canvas top, and a
  // label of three lines must have its Top at canvasTop - 3 * line.
  form.lblDispComment.Move(0, canvasTop - line, 3000 * unitsPerTwip, line);
  const std::string separator = DiagramTitleSeparator;
  const std::string title = "曲げモーメント 1y 2y 3y 4y Wz  (50.00)" + separator + "せん断力 1z 2z 3z 4z Wy  (20.00)" +
                            separator + "反力 X Y Z";
  // The same title is shown twice, because the second call starts from a label that has already
  // grown and must not grow or move again.
  for (int shown = 0; shown < 2; ++shown) {
    SCOPED_TRACE(shown == 0 ? "first" : "again");
    ViewWindow.CommentLabelShow(title);
    std::string caption = form.lblDispComment.Caption();
    const auto lines = static_cast<float>(std::count(caption.begin(), caption.end(), '\n') + 1);
    EXPECT_GE(lines, 2) << caption;
    // Turning each line break back into the separator must restore the title exactly, so breaks
    // stand only between diagrams and no text is lost. The search starts from the front each time
    // and ends only because the separator itself holds no line break.
    for (std::size_t at = caption.find('\n'); at != std::string::npos; at = caption.find('\n'))
      caption.replace(at, 1, separator);
    EXPECT_EQ(caption, title);
    EXPECT_NEAR(form.lblDispComment.Height(), lines * line, 1e-3);
    EXPECT_NEAR(form.lblDispComment.Top() + form.lblDispComment.Height(), canvasTop, 1e-3);
  }
  // A title that fits goes back to one line at the same place.
  ViewWindow.CommentLabelShow("反力 X Y Z");
  EXPECT_EQ(form.lblDispComment.Caption(), "反力 X Y Z");
  EXPECT_NEAR(form.lblDispComment.Height(), line, 1e-3);
  EXPECT_NEAR(form.lblDispComment.Top() + form.lblDispComment.Height(), canvasTop, 1e-3);
  ViewWindow = {};
  HorizontalRotationScroll.Change = nullptr;
  VerticalRotationScroll.Change = nullptr;
  Canvas = nullptr;
}

}  // namespace
}  // namespace zelk::view

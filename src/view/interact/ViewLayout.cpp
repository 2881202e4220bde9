/*
 * Turns the canvas size, zoom commands and rotation bars into the shared view-window globals,
 * gives the canvas its matching user scale and then has ViewRedraw draw from that state.
 * CanvasLayoutApply sets the margins and drawable size from which the whole-view scales are
 * computed. The step zooms resize the window about its centre, while myZoomRange builds one from
 * the dragged corners. The cut-out zoom runs in two stages: the plane is drawn, then a window tool
 * is armed, with the angles kept aside so that myEscKey can put them back.
 */
#include "view/interact/ViewLayout.h"

#include <algorithm>

#include "model/TextUtil.h"
#include "model/ModelLists.h"
#include "model/ModelHeader.h"
#include "platform/Hooks.h"
#include "platform/draw/DrawTarget.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ModelDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"

namespace zelk::view {

namespace {

constexpr int PointerArrow = 1;
constexpr int PointerDefault = 0;

// The pointer hooks are optional: without them the code reads as 0 and setting it does nothing.
int PointerGet() { return ViewWindow.MousePointer ? ViewWindow.MousePointer() : 0; }
void PointerSet(int code) {
  if (ViewWindow.SetMousePointer) ViewWindow.SetMousePointer(code);
}

// The first corner is the upper left one. Since y grows upwards, callers pass y1 greater than y2
// and CanvasScaleHeight comes out negative. The four globals are updated even when there is no
// canvas.
void CanvasScaleSet(double x1, double y1, double x2, double y2) {
  CanvasScaleLeft = x1;
  CanvasScaleTop = y1;
  CanvasScaleWidth = x2 - x1;
  CanvasScaleHeight = y2 - y1;
  if (Canvas) Canvas->Scale(x1, y1, x2, y2);
}

// With margins 150 and 90 and a drawable width of 1700 the window is 2000 wide and centred on x =
// 1000. ZoomFactor is not touched here; a caller that returns to zoom 1 sets it separately.
void WholeViewWindow() {
  ViewWidth = 2 * ViewMarginX + DrawableWidth;
  ViewHeight = 2 * ViewMarginY + DrawableHeight;
  ViewCentreX = ViewWidth / 2;
  ViewCentreY = ViewHeight / 2;
  MarkBaseSize = 40;
}

void PenReset() {
  if (!Canvas) return;
  Canvas->SetDrawMode(draw::ModeCopyPen);
  Canvas->SetDrawStyle(0);
  Canvas->SetForeColor(0);
}

// The range mode and update kind stay changed after the redraw, so a caller that needs the old
// values must save them first, as StepZoom does.
void RedrawKeepingRange() {
  DisplayRangeMode = RangeCurrentWindow;
  ViewUpdateKind = UpdateKeepScale;
  ViewRedraw();
}

// A non-empty selection moves to the previous selection; the list empties.
void SelectionMoveToPrevious(model::ModelList& list, model::ModelList& previous) {
  if (model::ListCount(list) <= 0) return;
  // The previous list only ever grows. When it is longer than the new selection, the zero fill
  // clears the old entries that the copy does not reach.
  if (previous.size() < list.size()) previous.resize(list.size(), 0);
  std::fill(previous.begin(), previous.end(), 0);
  std::copy(list.begin(), list.end(), previous.begin());
  std::fill(list.begin(), list.end(), 0);
}

// The sizes already contain the current ZoomFactor, so it is divided out before the new one is
// multiplied in. From factor 1 and width 2000, a step of 0.1 gives 2200: more of the model fits
// and the picture shrinks. A step of -0.1 gives 1800. The centre does not move.
void StepZoom(double step) {
  ZoomStateSave();
  MarkBaseSize /= ZoomFactor;
  ViewWidth /= ZoomFactor;
  ViewHeight /= ZoomFactor;
  ZoomFactor += step;
  MarkBaseSize *= ZoomFactor;
  ViewWidth *= ZoomFactor;
  ViewHeight *= ZoomFactor;
  CanvasScaleFromView();
  // RedrawKeepingRange overwrites the range mode and the update kind, so both are kept across it
  // and put back, together with the pointer.
  PreviousRangePlane = DisplayRangeMode;
  SavedViewUpdateKind = ViewUpdateKind;
  SavedMousePointer = PointerGet();
  RedrawKeepingRange();
  DisplayRangeMode = PreviousRangePlane;
  ViewUpdateKind = SavedViewUpdateKind;
  PointerSet(SavedMousePointer);
}

}  // namespace

// The 50 beside each bar is its margin, and the bar's gap of 20 comes out of it. With a strip of
// 1500, a vertical bar of 255 and a client width of 10000, the canvas starts at 1550 and is 10000
// - 1550 - 305 = 8145 wide; the bar then runs from 9715 to 9970. When the margins leave no room,
// the outer window size is used instead.
CanvasLayout CanvasLayoutCompute(const CanvasLayoutInput& in) {
  const double s = in.ToolStripVisible ? in.ToolStripWidth + 50 : 50;
  double w;
  if (in.VScrollVisible) {
    w = s + in.VScrollWidth + 50 < in.ScaleWidth ? in.ScaleWidth - s - (in.VScrollWidth + 50)
                                                 : in.OuterWidth;
  } else {
    w = s + 50 < in.ScaleWidth ? in.ScaleWidth - s - 50 : in.OuterWidth;
  }
  double h;
  if (in.HScrollVisible) {
    h = in.HScrollHeight + 50 < in.ScaleHeight ? in.ScaleHeight - (in.HScrollHeight + 50)
                                               : in.OuterHeight;
  } else {
    h = in.ScaleHeight > 50 ? in.ScaleHeight - 50 : in.OuterHeight;
  }
  // A window too small for its margins still gets a canvas of some size.
  w = std::max(w, 1.0);
  h = std::max(h, 1.0);
  CanvasLayout out;
  out.Canvas = {s, 0, w, h};
  out.HScroll = {s, h + 20, w, in.HScrollHeight};
  out.VScroll = {s + 20 + w, 0, in.VScrollWidth, h};
  return out;
}

// The scale is 2000 units wide whatever the canvas size, and the height follows its proportions so
// that both axes scale alike. A canvas of 8000 by 6000 gives a drawable height of 2000 * 6000 /
// 8000 - 180 = 1320, which with both margins makes 1500. A width of zero gives height 0 instead of
// a division by zero.
void CanvasLayoutApply(double canvasWidth, double canvasHeight) {
  DrawableWidth = 1700;
  ViewMarginX = 150;
  ViewMarginY = 90;
  DrawableHeight = canvasWidth > 0 ? 2000 * canvasHeight / canvasWidth - 180 : 0;
  CanvasScaleSet(0, 2 * ViewMarginY + DrawableHeight, 2 * ViewMarginX + DrawableWidth, 0);
  WholeViewWindow();
  ZoomStateSave();
  ProjectionRefit = -1;
  RedrawKeepingRange();
}

void CanvasScaleFromView() {
  CanvasScaleSet(ViewCentreX - ViewWidth / 2, ViewCentreY + ViewHeight / 2, ViewCentreX + ViewWidth / 2,
                 ViewCentreY - ViewHeight / 2);
}

// A larger ZoomFactor shows more of the model, and 2 is the limit. The small tolerance stops a sum
// of 0.1 steps that rounds to just under 2 from allowing one step more.
void menuZoomDown() {
  if (!(ZoomFactor < 2.0 - 1e-9)) return;
  StepZoom(0.1);
}

// The test also keeps ZoomFactor above zero, which StepZoom needs because it divides by it. At
// factor 0.2 and width 400 the product is 40 and the step is taken; at 0.1 and width 200 it is
// about 0 and the step is refused.
void menuZoomUp() {
  if (!((ZoomFactor - 0.1) * ViewWidth > 25)) return;
  StepZoom(-0.1);
}

void ZoomWholeView() {
  CanvasScaleSet(0, 2 * ViewMarginY + DrawableHeight, 2 * ViewMarginX + DrawableWidth, 0);
  // The state is saved before WholeViewWindow overwrites the window being left.
  ZoomStateSave();
  WholeViewWindow();
  MemberFileZoomActive = 0;
  if (MouseMode == Mouse::PlaneWindow || MouseMode == Mouse::PlaneWindowDrawing) {
    PlaneWindowDrop();
    ViewUpdateKind = 0;
  }
  ZoomFactor = 1;
  ZoomRedrawKind = 0;
  ProjectionRefit = -1;
  DisplayRangeMode = RangeWholeModel;
  if (Canvas) Canvas->SetDrawMode(draw::ModeCopyPen);
  ViewRedraw();
}

namespace {

// The angles of the plane views, and the range mode each leaves.
struct PlaneView {
  double x, y, z;
  int32_t kind;
};
// The order follows the menu: items 2 and 6 use the first entry, 3 and 7 the second, 4 and 8 the
// third.
constexpr PlaneView kPlaneViews[3] = {{90, 0, 0, RangeWindowXY}, {0, 0, 0, RangeWindowXZ}, {0, 0, -90, RangeWindowYZ}};

bool PlaneViewShown() {
  return ViewUpdateKind == RangeWindowXY || ViewUpdateKind == RangeWindowXZ || ViewUpdateKind == RangeWindowYZ;
}

// Leaving a plane view that waits for its window: the mode, the redraw kind
// and the pointer from before it.
void PlaneViewLeave() {
  // The angles are not restored here: a following plane view sets its own, and the cancel key puts
  // the saved ones back itself.
  WindowToolLeave();
  ViewUpdateKind = SavedViewUpdateKind;
  PointerSet(SavedMousePointer);
}

void ViewAnglesSave() {
  SavedViewAngleX = ViewAngleX;
  SavedViewAngleY = ViewAngleY;
  SavedViewAngleZ = ViewAngleZ;
}

// Items 2-4 (whole model) and 6-8 (the range shown now): the plane drawn, then
// the window armed. The rotation saved is the one before the first plane view.
void PlaneViewChoose(const PlaneView& plane, bool wholeModel) {
  if (!PlaneViewShown()) {
    // ViewMode is switched to the model only for the drawing below and returns to this saved value
    // afterwards, whereas ViewItem stays on the model.
    PreviousViewMode = ViewMode;
    ViewMode = ViewModeModel;
    PreviousViewItem = ViewItem;
    ViewItem = ItemModel;
    ViewAnglesSave();
  } else {
    PlaneViewLeave();
  }
  ViewAngleX = plane.x;
  ViewAngleY = plane.y;
  ViewAngleZ = plane.z;
  // This must follow PlaneViewLeave, which puts an earlier update kind back.
  ViewUpdateKind = plane.kind;
  ZoomStateSave();
  if (wholeModel) {
    CanvasScaleSet(0, 2 * ViewMarginY + DrawableHeight, 2 * ViewMarginX + DrawableWidth, 0);
    ProjectionRefit = -1;
    DisplayRangeMode = RangeWholeModel;
    MemberFileZoomActive = 0;
    WholeViewWindow();
  } else {
    // The zoom steps are undone; the range stays.
    MarkBaseSize /= ZoomFactor;
    ViewWidth /= ZoomFactor;
    ViewHeight /= ZoomFactor;
    CanvasScaleFromView();
    DisplayRangeMode = RangeCurrentWindow;
  }
  // Reset only now, because the branch above still divides by the old factor.
  ZoomFactor = 1;
  ZoomRedrawKind = 1;
  ViewRedraw();
  PointerSet(5);
  ViewMode = PreviousViewMode;
  // The range just drawn is remembered before the mode is changed to the plane's own kind for the
  // pending window.
  PreviousRangePlane = DisplayRangeMode;
  DisplayRangeMode = plane.kind;
  ZoomRedrawKind = 0;
  WindowToolBegin(Mouse::PlaneWindow);
}

}  // namespace

void mnuZoomItem_Click(int index) {
  if (MouseMode == Mouse::PlaneWindowDrawing) return;
  switch (index) {
    case 0: ZoomWholeView(); break;
    case 2: case 3: case 4: PlaneViewChoose(kPlaneViews[index - 2], true); break;
    case 6: case 7: case 8: PlaneViewChoose(kPlaneViews[index - 6], false); break;
    case 9:
      // This item does not turn the view, yet myEscKey writes the saved angles back whenever a
      // plane window is armed, so they must be current. Coming from a plane view, the angles saved
      // on entering it are kept.
      if (!PlaneViewShown()) ViewAnglesSave();
      else PlaneViewLeave();
      PointerSet(5);
      ViewUpdateKind = RangeShownNow;
      DisplayRangeMode = RangeShownNow;
      ProjectionRefit = 0;
      ZoomRedrawKind = 2;
      WindowToolBegin(Mouse::PlaneWindow);
      break;
    case 11: {
      if (PlaneViewShown()) PlaneViewLeave();
      // Cleared first, so that a cancel left from an earlier operation is not taken for one of
      // this dialog.
      model::OperationCancelled = 0;
      if (PickDialog("frmMemberFile") == nullptr) break;
      ListFileButtonsOffer(ListFileDialog::Members, {.write = false, .pick = false, .choose = true});
      PickDialogShowModal("frmMemberFile");
      platform::DoEvents();
      if (model::OperationCancelled != 0) break;
      MemberFileZoomActive = 1;
      ProjectionRefit = 1;
      DisplayRangeMode = RangeMemberFile;
      ViewRedraw();
      break;
    }
    default: break;
  }
}

void mnuZoomButtonItem_Click(int index) {
  switch (index) {
    case 1: menuZoomUp(); break;
    case 2: menuZoomDown(); break;
    case 3:
      if (MouseMode == Mouse::PlaneWindow) break;
      WindowToolBegin(Mouse::ZoomWindow);
      PointerSet(5);
      break;
    case 4:
      if (MouseMode == Mouse::PlaneWindow) break;
      WindowToolBegin(Mouse::Pan);
      break;
    case 5:
      if (MouseMode != Mouse::PlaneWindow) myZoomObjectAll();
      break;
    default: break;
  }
}

void myZoomObjectAll() {
  CanvasScaleSet(0, 2 * ViewMarginY + DrawableHeight, 2 * ViewMarginX + DrawableWidth, 0);
  ZoomFactor = 1;
  ZoomStateSave();
  WholeViewWindow();
  PenReset();
  RedrawKeepingRange();
}

// The dragged window is widened about its centre to the proportions of the whole view, so nothing
// dragged is cut off. With a whole view of 2000 by 1500, a is 0.75; a drag of 400 by 100 is
// relatively wider, so d = 300 - 100 = 200 and each horizontal edge moves out by 100, giving 400
// by 300.
void myZoomRange() {
  const double C = 2 * ViewMarginX + DrawableWidth, D = 2 * ViewMarginY + DrawableHeight;
  const double a = C != 0 ? D / C : 1;
  ZoomStateSave();
  double x1 = DragStartX, x2 = DragEndX, y1 = DragStartY, y2 = DragEndY;
  // After the swaps x1 is the left edge and y1 the top one, whichever way the mouse was dragged.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 < y2) std::swap(y1, y2);
  const double rx = (x2 - x1) / C, ry = (y1 - y2) / D;
  if (rx > ry) {
    const double d = a * (x2 - x1) - (y1 - y2);
    y1 += d / 2;
    y2 -= d / 2;
    MarkBaseSize = (x2 - x1) * 40 / DrawableWidth;
  } else {
    const double e = (y1 - y2) / a - (x2 - x1);
    x1 -= e / 2;
    x2 += e / 2;
    MarkBaseSize = (y1 - y2) * 40 / DrawableHeight;
  }
  // The smallest window is 25 high, about 33.3 wide at a = 0.75, measured from the upper left
  // corner. This also catches a click without a drag, whose width and mark size would otherwise be
  // zero.
  if (x2 - x1 < 25 / a) {
    x2 = x1 + 25 / a;
    y2 = y1 - 25;
    MarkBaseSize = 25 / D * 40;
  }
  CanvasScaleSet(x1, y1, x2, y2);
  ViewWidth = x2 - x1;
  ViewHeight = y1 - y2;
  ViewCentreX = static_cast<float>((x1 + x2) / 2);
  ViewCentreY = static_cast<float>((y1 + y2) / 2);
  PenReset();
  RedrawKeepingRange();
}

void RotationScrollEvent(bool horizontal, bool change, RotationScrollState& bar) {
  RotationScrollEvent(horizontal, change, bar.Value, [&bar](int32_t v) { bar.SetValue(v); });
}

void RotationScrollEvent(bool horizontal, bool change, int32_t value,
                         const std::function<void(int32_t)>& setBar) {
  const bool perspective = PerspectiveFlag != 0;
  if (!horizontal && change && ViewUpdateKind == 10) return;
  const int32_t k = ViewUpdateKind;
  // While the view may not be turned, the bar is moved back to the value the view holds and
  // nothing is redrawn.
  const bool frozen = k == 6 || k == 7 || k == 8 || k == 9 || RightDragActive != 0 || (change && k == 11);
  if (frozen) {
    // In perspective the vertical bar counts in tenths: a shift of 2.5 stands at 25, matching the
    // division by 10 below.
    const double back = horizontal ? ViewAngleZ : perspective ? PerspectiveShiftZ * 10 : ViewAngleX;
    if (setBar) setBar(draw::RoundHalfEven(back));
    return;
  }
  SavedMousePointer = PointerGet();
  if (horizontal) {
    ViewAngleZ = value;
  } else if (perspective) {
    PerspectiveShiftZ = value / 10.0;
    PerspectiveShiftZUsed = PerspectiveShiftZ;
  } else {
    ViewAngleX = value;
  }
  ViewUpdateKind = UpdateKeepScale;
  DisplayRangeMode = RangeCurrentWindow;
  if (change) {
    ViewRedraw();
  } else {
    // The thumb moving: lines only, for speed.
    const ViewItemCode kept = ViewItem;
    ViewItem = ItemNone;
    ViewRedraw();
    ViewItem = kept;
  }
  PointerSet(SavedMousePointer);
}

// Brings both bars, the label and the perspective values in use into line with the view state. The
// caption is stored even when no hook shows it.
void InitDispTurning() {
  HorizontalRotationScroll.SetValue(draw::RoundHalfEven(ViewAngleZ));
  VerticalRotationScroll.SetValue(draw::RoundHalfEven(ViewAngleX));
  AngleLabelCaption = "θx=" + model::FormatRight(ViewAngleX, "###0") + ":θy=" +
                      model::FormatRight(ViewAngleY, "###0") + ":θz=" +
                      model::FormatRight(ViewAngleZ, "###0") + " ";
  if (ViewWindow.AngleLabelShow) ViewWindow.AngleLabelShow(AngleLabelCaption);
  PerspectiveDepthUsed = PerspectiveDepth;
  PerspectiveShiftXUsed = PerspectiveShiftX;
  PerspectiveShiftYUsed = PerspectiveShiftY;
  PerspectiveShiftZUsed = PerspectiveShiftZ;
}

void myDrawModeClear() {
  PenReset();
  PointerSet(PointerDefault);
}

void DecideMouseSelect() {
  if (!PickMode(MouseMode)) return;
  myDrawModeClear();
  const std::string form = PickHandOffForm();
  if (!form.empty()) PickDialogShowModal(form);
}

// The angles are put back before the final redraw so that it shows the view from before the plane
// window. Moving the selections comes after PickEnd and also before that redraw, which therefore
// finds both lists empty.
void myEscKey() {
  if (MouseMode == Mouse::PlaneWindow) {
    ViewAngleX = SavedViewAngleX;
    ViewAngleY = SavedViewAngleY;
    ViewAngleZ = SavedViewAngleZ;
  }
  if (PickEscaped) PickEscaped();
  PointerSet(PointerArrow);
  SavedMousePointer = PointerGet();
  if (Canvas) {
    Canvas->SetDrawMode(draw::ModeCopyPen);
    Canvas->SetDrawStyle(0);
  }
  PickEnd();
  SelectionMoveToPrevious(model::SelectedNodeList, model::PreviousNodeSelection);
  SelectionMoveToPrevious(model::SelectedElementList, model::PreviousElementSelection);
  platform::DoEvents();
  if (WorkLabelSet) WorkLabelSet("");
  RedrawKeepingRange();
  PointerSet(PointerArrow);
}

// CommandBlocked holds the answer of the latest call, so a caller that needs the present state
// must call this instead of reading the variable.
int16_t myExitChk() {
  const bool busy = PickMode(MouseMode) || MouseMode == Mouse::PlaneWindow || RenderPerMemberActive == 1;
  CommandBlocked = busy ? 1 : 0;
  return CommandBlocked;
}

}  // namespace zelk::view

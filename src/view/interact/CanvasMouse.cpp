/*
 * Turns presses, moves, releases and double-clicks on the canvas into picks, window tools, pan,
 * zoom gestures and rotation. A press raises ButtonPressCount; moves read it to tell a two-button
 * gesture from a left drag, and a release looks at it first and at MouseMode second before setting
 * it back to 0. DragStart holds the anchor and DragEnd the corner last drawn, in canvas units. The
 * bands are XOR drawings that go away when drawn again at the same corners, so the old one must be
 * taken off before DragEnd is overwritten.
 */
#include "view/interact/CanvasMouse.h"

#include <cmath>
#include <utility>

#include "model/ElementId.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/Hooks.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"
#include "view/interact/WindowSelect.h"

namespace zelk::view {
namespace {

constexpr int LeftButton = 1, RightButton = 2;
constexpr int ShiftKey = 1, CtrlKey = 2;
constexpr draw::Colour BandGrey = draw::RGB(192, 192, 192);

bool Locked() { return CanvasMouseLink.InputLocked && CanvasMouseLink.InputLocked(); }
int PointerGet() { return ViewWindow.MousePointer ? ViewWindow.MousePointer() : 0; }
void PointerSet(int code) {
  if (ViewWindow.SetMousePointer) ViewWindow.SetMousePointer(code);
}
void LabelText(const std::string& s) {
  if (CanvasMouseLink.LabelBoxText) CanvasMouseLink.LabelBoxText(s);
}

// Goes to the plain copy pen whatever was in force before, while BandEnd goes back to the mode
// that BandPen saved and leaves the colour alone.
void PenRestore() {
  if (!Canvas) return;
  Canvas->SetDrawMode(draw::ModeCopyPen);
  Canvas->SetDrawStyle(draw::StyleSolid);
  Canvas->SetForeColor(0);
}

// Every BandPen needs its BandEnd: a second call in between would save the XOR mode itself as the
// one to return to.
void BandPen() {
  if (!Canvas) return;
  SavedDrawMode = Canvas->DrawMode();
  Canvas->SetDrawMode(draw::ModeXorPen);
  Canvas->SetDrawStyle(draw::StyleDot);
  Canvas->SetForeColor(0);
}

// The light-grey XOR rectangle from S to (x, y): drawn twice it is gone.
// The picture on screen follows at once, or the band would only show at the
// next full redraw.
void RubberBox(double x, double y) {
  if (!Canvas) return;
  Canvas->LineB(DragStartX, DragStartY, x, y, BandGrey);
  if (ViewWindow.CanvasRefresh) ViewWindow.CanvasRefresh();
}

void BandEnd() {
  if (!Canvas) return;
  Canvas->SetDrawMode(SavedDrawMode);
  Canvas->SetDrawStyle(draw::StyleSolid);
}

// Overwrites ViewUpdateKind and the range mode, so a caller sets the centre, angles and canvas
// scale beforehand and must not count on an update kind of its own lasting through the call.
void RedrawKeeping() {
  DisplayRangeMode = RangeCurrentWindow;
  ViewUpdateKind = 1;
  ViewRedraw();
}

// One end of a line element is picked and the second is awaited; this is the state in which a band
// hangs between anchor and pointer.
bool TwoNodeBandPending() {
  return model::ListCount(model::SelectedNodeList) == 1 && LineElementEndsPick();
}

// The member band from the anchor follows the pointer to (x, y).
void MemberBandFollow(float x, float y) {
  if (!Canvas) return;
  SavedDrawMode = Canvas->DrawMode();
  // DragEnd has to change between the two toggles: the first works on the line at the old end and
  // takes it off, the second puts it up at the new one.
  RubberBandToggle();
  DragEndX = x;
  DragEndY = y;
  RubberBandToggle();
  PenRestore();
}

// ---- The two-button gesture ------------------------------------------------------
void GestureStart(float x, float y) {
  // -1 marks the gesture as running. Move and release test for exactly this value, and a press
  // starts a new gesture only from 0.
  RightDragActive = -1;
  SavedMousePointer = PointerGet();
  // Outside the idle mode a window tool may already have the XOR pen set and its own mode saved;
  // saving again here would lose the mode that BandEnd has to restore.
  if (MouseMode == Mouse::Idle && Canvas) SavedDrawMode = Canvas->DrawMode();
  if (Canvas) {
    Canvas->SetDrawMode(draw::ModeXorPen);
    Canvas->SetDrawStyle(draw::StyleDot);
    Canvas->SetForeColor(0);
  }
  DragStartX = DragEndX = x;
  DragStartY = DragEndY = y;
  if (CanvasMouseLink.LabelBoxShow) {
    // The box is eight W wide and centred on the press: with w = 20 it runs from x - 80 to x + 80.
    // The absolute value keeps its height positive if the text height comes out negative.
    const double w = Canvas ? Canvas->TextWidth("W") : 0, h = Canvas ? Canvas->TextHeight("W") : 0;
    CanvasMouseLink.LabelBoxShow(x - 4 * w, y - h / 2, 8 * w, std::abs(h));
  }
  LabelText("");
}

// The labels go with the kinds of GestureKind; kind 5 takes the default.
const char* GestureLabel(int32_t kind) {
  switch (kind) {
    case 1: return "  拡大";
    case 2: return "切取最大";
    case 3: return "全体表示";
    case 4: return " 前倍率 ";
    default: return "中心移動";
  }
}

// DragEnd always names the rectangle on show, which need not be where the pointer is. Each move
// draws the new one and takes off the old one, and for kinds 2 to 5 the pointer's rectangle is
// then removed again or replaced by a preset one.
void GestureMove(float x, float y) {
  RubberBox(x, y);
  RubberBox(DragEndX, DragEndY);
  DragEndX = x;
  DragEndY = y;
  LabelText("");
  const double m = MarkBaseSize;
  const int32_t kind = GestureKind(DragEndX - DragStartX, DragEndY - DragStartY, m);
  LabelText(GestureLabel(kind));
  if (kind == 1) return;
  if (kind == 5) {
    RubberBox(DragEndX, DragEndY);
    // With DragEnd folded back onto the anchor, the next move has only a rectangle without size to
    // take off.
    DragEndX = DragStartX;
    DragEndY = DragStartY;
    return;
  }
  RubberBox(DragEndX, DragEndY);
  // Preset corners for the three kinds: with m = 40 they lie at (80, 80), (-80, 44) and (-80, -44)
  // from the anchor. They are for show only, since GestureEnd judges the kind from the release
  // point.
  const double sx = kind == 2 ? 2 * m : -2 * m;
  const double sy = kind == 2 ? 2 * m : kind == 3 ? 1.1 * m : -1.1 * m;
  DragEndX = static_cast<float>(DragStartX + sx);
  DragEndY = static_cast<float>(DragStartY + sy);
  RubberBox(DragEndX, DragEndY);
}

void GestureEnd(float x, float y) {
  RightDragActive = 0;
  // Classified afresh from the release point in whole units, halves going to the even number (2.5
  // gives 2, 3.5 gives 4), because DragEnd may hold a preset corner from the last move.
  DragEndX = static_cast<float>(draw::RoundHalfEven(x));
  DragEndY = static_cast<float>(draw::RoundHalfEven(y));
  if (CanvasMouseLink.LabelBoxHide) CanvasMouseLink.LabelBoxHide();
  const double m = MarkBaseSize;
  const double dx = DragEndX - DragStartX, dy = DragEndY - DragStartY;
  switch (GestureKind(dx, dy, m)) {
    case 1: myZoomRange(); break;
    case 2: myZoomObjectAll(); break;
    case 3:
      PenRestore();
      if (CanvasMouseLink.ZoomMenuItem) CanvasMouseLink.ZoomMenuItem(0);
      break;
    case 4: {
      // Swapping instead of copying makes the gesture its own reverse: done twice, it is back at
      // the first view. MarkBaseSize belongs to the view and travels with it. The canvas scale is
      // taken from these values, so it is set after the last swap and before the redraw.
      std::swap(ViewCentreX, PreviousView.ViewCentreX);
      std::swap(ViewCentreY, PreviousView.ViewCentreY);
      std::swap(ViewWidth, PreviousView.ViewWidth);
      std::swap(ViewHeight, PreviousView.ViewHeight);
      std::swap(MarkBaseSize, PreviousMarkBaseSize);
      CanvasScaleFromView();
      PenRestore();
      RedrawKeeping();
      break;
    }
    default:
      if (std::abs(dx) < 10 * m && std::abs(dy) < 10 * m) {
        // Saved before the centre changes, or the state kept would already be the new one.
        ZoomStateSave();
        ViewCentreX = DragStartX;
        ViewCentreY = DragStartY;
        CanvasScaleFromView();
        PenRestore();
        RedrawKeeping();
      } else {
        // Kind 5 also covers long drags that fit no other kind, such as dx = -10, dy = 450 with m
        // = 40. From 10 m on, such a drag leaves the view as it was.
        PenRestore();
      }
      break;
  }
}

// ---- Rotation by a left drag ------------------------------------------------------
double Wrapped(double v, int32_t lo, int32_t hi) {
  // Brings an angle back by one full turn, on the condition that lo is -hi. For -180..180, 185
  // becomes -175 and -190 becomes 170. Just one turn is taken off, so steps must stay below a
  // turn.
  if (v < lo) return v + 2 * hi;
  if (v > hi) return v + 2 * lo;
  return v;
}

void RotationMove(float x, float y) {
  // The first move of a left drag only sets the anchor and raises the count to 3; turning starts
  // with the next one. A release at 3 is still handled as a click, and only 4, set once the view
  // has turned, leads to RotationEnd.
  if (ButtonPressCount == 1) {
    const int32_t k = ViewUpdateKind;
    const Mouse m = MouseMode;
    if (k == 6 || k == 7 || k == 8 || k == 9 || m == Mouse::SelectionWindow || m == Mouse::ZoomWindow ||
        m == Mouse::Pan || WindowToolRunning(m) || RightDragActive != 0)
      return;
    DragStartX = DragEndX = x;
    DragStartY = DragEndY = y;
    ButtonPressCount = 3;
    SavedMousePointer = PointerGet();
    return;
  }
  if (ButtonPressCount < 3) return;
  DragEndX = x;
  DragEndY = y;
  const double factor = DisplayConditions.MouseRotationFactor > 0 ? DisplayConditions.MouseRotationFactor : 1.0;
  // Canvas units per step of rotation. With MarkBaseSize 40 and factor 1 a step is 20 units: dx =
  // 50 gives floor(2.5) = 2 steps, dx = -50 gives floor(-2.5) = -3. Tying it to the mark size
  // makes it follow the zoom.
  const double s = MarkBaseSize / (2 * factor);
  const double dx = DragEndX - DragStartX, dy = DragEndY - DragStartY;
  const int32_t nx = std::abs(dx) > s ? static_cast<int32_t>(std::floor(dx / s)) : 0;
  const int32_t ny = std::abs(dy) > s ? static_cast<int32_t>(std::floor(dy / s)) : 0;
  bool changed = false;
  if (nx != 0) {
    ViewUpdateKind = 11;
    // The anchor moves only on the axis that turned, so a slow drift along the other one goes on
    // adding up until it passes a step.
    DragStartX = x;
    auto& bar = HorizontalRotationScroll;
    ViewAngleZ = Wrapped(ViewAngleZ + nx, bar.Min, bar.Max);
    bar.SetValue(draw::RoundHalfEven(ViewAngleZ));
    changed = true;
  }
  if (ny != 0) {
    ViewUpdateKind = 11;
    DragStartY = y;
    auto& bar = VerticalRotationScroll;
    if (DisplayConditions.DisplayProjection == 0) {
      ViewAngleX = Wrapped(ViewAngleX - ny, bar.Min, bar.Max);
      bar.SetValue(draw::RoundHalfEven(ViewAngleX));
      changed = true;
    } else {
      // In perspective the vertical drag shifts the eye height, half a unit a step, and the bar
      // holds ten times the shift. From -3 with ny = 2, v is -20, the shift becomes -2 and the bar
      // -20. A step leading off the bar's range is dropped whole.
      const double v = 10 * PerspectiveShiftZ + 5 * ny;
      if (v >= bar.Min && v <= bar.Max) {
        PerspectiveShiftZ += ny / 2.0;
        PerspectiveShiftZUsed = PerspectiveShiftZ;
        bar.SetValue(static_cast<int32_t>(std::floor(10 * PerspectiveShiftZ)));
        changed = true;
      }
    }
  }
  if (!changed) return;
  ButtonPressCount = 4;
  // The item is put aside for this one redraw and given back at once, so that the release can
  // redraw with it.
  const ViewItemCode kept = ViewItem;
  ViewItem = ItemNone;
  RedrawKeeping();
  ViewItem = kept;
  if (MouseMode == Mouse::SelectionWindow) PointerSet(PointerMoveCode);
}

void RotationEnd(float x, float y) {
  ViewUpdateKind = 11;
  HorizontalRotationScroll.SetValue(draw::RoundHalfEven(ViewAngleZ));
  auto& bar = VerticalRotationScroll;
  if (DisplayConditions.DisplayProjection == 0) {
    bar.SetValue(draw::RoundHalfEven(ViewAngleX));
  } else {
    const auto v = static_cast<int32_t>(std::floor(10 * PerspectiveShiftZ));
    if (v >= bar.Min && v <= bar.Max) bar.SetValue(v);
  }
  if (ViewItem == ItemNone) ViewItem = PreviousViewItem != ItemNone ? PreviousViewItem : ItemModel;
  RedrawKeeping();
  PointerSet(SavedMousePointer);
  // The redraw replaces the picture, so a band waiting for its second node is drawn again, ending
  // at the release point.
  if (TwoNodeBandPending()) {
    DragEndX = x;
    DragEndY = y;
    RubberLineDraw();
  }
}

// ---- Window tools ------------------------------------------------------------------
void ToolAnchor(float x, float y) {
  WindowToolToggle();
  // The toggle comes first, so this test sees the drawing mode. For the plane window
  // PreviousViewItem must stay untouched, because PlaneWindowEnd gives ViewItem back from it.
  if (MouseMode != Mouse::PlaneWindowDrawing) PreviousViewItem = ViewItem;
  BandPen();
  DragStartX = DragEndX = x;
  DragStartY = DragEndY = y;
}

void ToolEnd(int shift) {
  switch (MouseMode) {
    case Mouse::SelectionWindowDrawing:
      // Taken off while the pen is still XOR; after BandEnd the same call would draw a rectangle
      // instead of removing one.
      RubberBox(DragEndX, DragEndY);
      BandEnd();
      // Shift counts at the release of the second corner, not at the first.
      if (shift & ShiftKey) {
        WindowDeselect();
      } else {
        WindowSelect();
      }
      WindowToolLeave();
      platform::DoEvents();
      ViewUpdateKind = 1;
      ProjectionRefit = 1;
      DisplayRangeMode = RangeCurrentWindow;
      ViewRedraw();
      PointerSet(PointerCrossCode);
      break;
    case Mouse::ZoomWindowDrawing:
      RubberBox(DragEndX, DragEndY);
      BandEnd();
      PointerSet(SavedMousePointer);
      WindowToolReturn();
      myZoomRange();
      break;
    case Mouse::PanDragging:
      // The pan draws no rectangle, so there is none to take off.
      BandEnd();
      ZoomStateSave();
      // The centre stays where the live pan put it.
      CanvasScaleFromView();
      PenRestore();
      WindowToolReturn();
      platform::DoEvents();
      model::OperationCancelled = 0;
      ViewItem = PreviousViewItem;
      // The live pan redraws with ItemNone; the item saved at the anchor comes back here, with the
      // model as the fallback so that the final redraw has something to show.
      if (ViewItem == ItemNone) ViewItem = PreviousViewItem = ItemModel;
      if (ViewItemList.empty()) {
        ViewItemList = {ItemModel};
      }
      RedrawKeeping();
      break;
    default: break;
  }
}

void ToolCancel() {
  // The order is that of ToolEnd: first off with the rectangle, then the pen. The toggle puts the
  // tool back to waiting for its first corner.
  RubberBox(DragEndX, DragEndY);
  BandEnd();
  WindowToolToggle();
}

void PlaneWindowEnd() {
  WindowToolLeave();
  ViewUpdateKind = 0;
  PointerSet(SavedMousePointer);
  RubberBox(DragEndX, DragEndY);
  BandEnd();
  ViewItem = PreviousViewItem;
  if (ZoomRedrawKind == 2) {
    ProjectionRefit = 1;
  } else {
    // -1 asks for new lists: DisplayRangeApply counts it up to 0, and 0 is the value at which it
    // rebuilds them. The 1 set for kind 2 keeps the lists.
    ProjectionRefit = -1;
    ViewAngleX = SavedViewAngleX;
    ViewAngleY = SavedViewAngleY;
    ViewAngleZ = SavedViewAngleZ;
  }
  ViewRedraw();
  // Cleared only after the redraw, as DisplayRangeApply chooses its branch by this value.
  ZoomRedrawKind = 0;
}

// ---- Picks ---------------------------------------------------------------------------------
void SelectionWindowStart(Mouse from, float x, float y) {
  PointerSet(PointerMoveCode);
  SelectionWindowFrom(from);
  BandPen();
  // The click that missed serves as the first corner, so the window runs at once without passing
  // through ToolAnchor.
  DragStartX = DragEndX = x;
  DragStartY = DragEndY = y;
}

void PickClick(float x, float y) {
  if (NodePickMode(MouseMode)) {
    DragStartX = DragEndX = x;
    DragStartY = DragEndY = y;
    // The count before and after tells a hit from a miss. In a range mode, a click that leaves the
    // list as long as it was opens a selection window at that point.
    const int32_t before = model::ListCount(model::SelectedNodeList);
    NodePick();
    if (MouseMode == Mouse::NodeRange && model::ListCount(model::SelectedNodeList) == before &&
        PointerGet() == PointerCrossCode)
      SelectionWindowStart(Mouse::NodeRange, x, y);
    return;
  }
  DragStartX = x;
  DragStartY = y;
  const int32_t before = model::ListCount(model::SelectedElementList);
  const bool floorLoads = (PickAskedBy(MemberPickBy::FloorLoadReference)) ||
                          (MouseMode == Mouse::ElementRange && FloorLoadRange(MemberRangeRequester));
  if (floorLoads) {
    if (CanvasMouseLink.PlaneLoadPick) CanvasMouseLink.PlaneLoadPick();
  } else {
    ElementPick();
  }
  if (MouseMode == Mouse::ElementRange && model::ListCount(model::SelectedElementList) == before &&
      PointerGet() == PointerCrossCode) {
    SelectionWindowStart(Mouse::ElementRange, x, y);
  }
}

void ByMode(int button, int shift, float x, float y) {
  if (PickMode(MouseMode)) {
    if (TwoNodeBandPending() && PointPickRequester == PointPickBy::MemberInfo) {
      RubberLineDraw();
      MemberBandFollow(x, y);
    }
    if (button == LeftButton && shift == 0) PickClick(x, y);
    return;
  }
  if (MouseMode != Mouse::Idle) return;
  if (button == LeftButton) {
    DragStartX = x;
    DragStartY = y;
    // pct1_DblClick receives neither keys nor position, so the release leaves both for it: the
    // point in DragStart and the keys in ClickShiftState.
    IdleClickSeen = 1;
    ClickShiftState = shift & (ShiftKey | CtrlKey);
    return;
  }
  if (button != RightButton) return;
  const auto enabled = [](const char* name) {
    return CanvasMouseLink.MenuEnabled && CanvasMouseLink.MenuEnabled(name);
  };
  const auto popup = [](const char* name) {
    if (CanvasMouseLink.MenuPopup) CanvasMouseLink.MenuPopup(name);
  };
  if (shift == 0) {
    // A right button released after more than one press is no menu click; it only forgets the idle
    // click.
    if (ButtonPressCount >= 2) {
      if (IdleClickSeen == 1) {
        IdleClickSeen = 0;
        ClickShiftState = 0;
      }
      return;
    }
    IdleClickSeen = 0;
    ClickShiftState = 0;
    const ProgramModeCode mode = ProgramModeNow();
    if (ViewMode == ViewModeModel && enabled("mnuDataModify")) {
      if (mode == ModeMain) popup("mnuDataModify");
      if (mode == ModeL) popup("mnuDataModify_L");
    } else if (ViewMode == ViewModeResults && enabled("mnuForce")) {
      popup("mnuForce");
    }
  } else if (shift == ShiftKey && enabled("mnuDataConfirm")) {
    IdleClickSeen = 0;
    ClickShiftState = 0;
    popup("mnuDataConfirm");
  }
}

}  // namespace

// Canvas y grows upwards, so dy > 0 is an upward drag. With m = 40: (60, -10) gives 1, (50, 50)
// gives 2, (-60, 50) gives 3 because 50 > 60 / 1.732 = 34.6, (-60, 20) gives 4, and (-10, -10)
// gives 5. A drag exactly to the right, dy = 0, meets neither 1 nor 2 and gives 5.
int32_t GestureKind(double dx, double dy, double m) {
  if ((dx > m && dy < 0) || (dy < -m && dx > 0)) return 1;
  if (std::sqrt(dx * dx + dy * dy) > m && dx > 0 && dy > 0) return 2;
  if (dx < -m && dy > 0 && std::abs(dy) > std::abs(dx) / 1.732) return 3;
  if (dx < -m && ((dy > 0 && std::abs(dx) / 1.732 >= std::abs(dy)) || (dy <= 0 && std::abs(dx) / 1.732 > std::abs(dy))))
    return 4;
  return 5;
}

void pct1_MouseDown(int button, int shift, float x, float y) {
  if (Locked()) return;
  if (ButtonPressCount >= 0 && (button == LeftButton || button == RightButton)) ++ButtonPressCount;
  if (ButtonPressCount == 2 && RightDragActive == 0 && MouseMode != Mouse::PlaneWindow &&
      MouseMode != Mouse::PlaneWindowDrawing)
    GestureStart(x, y);
  // A running window keeps its anchor, so that a cancelling right click
  // erases the very rectangle on show.
  const bool windowRunning = WindowToolRunning(MouseMode) || MouseMode == Mouse::PlaneWindowDrawing;
  if (button == RightButton && (shift & (ShiftKey | CtrlKey)) == 0 && RightDragActive == 0 && !windowRunning) {
    DragStartX = DragEndX = x;
    DragStartY = DragEndY = y;
  }
}

void pct1_MouseMove(int button, int shift, float x, float y) {
  const bool noKeys = (shift & (ShiftKey | CtrlKey)) == 0;
  if (ButtonPressCount == 2 && RightDragActive == -1) {
    // With Shift or Ctrl held the gesture stands still, but the move is still used up here.
    if (noKeys) GestureMove(x, y);
    return;
  }
  if (button == LeftButton && noKeys) {
    RotationMove(x, y);
    return;
  }
  // Window tools, pan and the member band follow the pointer with no button held: one click sets
  // the anchor, the next one ends them.
  if (button != 0 || shift == (ShiftKey | CtrlKey)) return;
  if (MouseMode == Mouse::SelectionWindowDrawing || MouseMode == Mouse::ZoomWindowDrawing ||
      MouseMode == Mouse::PlaneWindowDrawing) {
    RubberBox(x, y);
    RubberBox(DragEndX, DragEndY);
    DragEndX = x;
    DragEndY = y;
  } else if (MouseMode == Mouse::PanDragging) {
    // DragStart is not moved along. Once the canvas scale follows the centre, the pointer's place
    // reads as the anchor again: anchor 1000 and pointer 1100 take the centre from 1000 to 900,
    // and the same spot then reads 1000.
    ViewCentreX -= x - DragStartX;
    ViewCentreY -= y - DragStartY;
    CanvasScaleFromView();
    PenRestore();
    ViewItem = ItemNone;
    RedrawKeeping();
    DragEndX = x;
    DragEndY = y;
  } else if (TwoNodeBandPending()) {
    MemberBandFollow(x, y);
  }
}

void pct1_MouseUp(int button, int shift, float x, float y) {
  if (Locked()) return;
  const bool noKeys = (shift & (ShiftKey | CtrlKey)) == 0;
  if (ButtonPressCount == 2 && RightDragActive == -1) {
    GestureEnd(x, y);
  } else if (ButtonPressCount == 4) {
    RotationEnd(x, y);
  } else if (button == RightButton && noKeys && ButtonPressCount != 2 && PickMode(MouseMode)) {
    PenRestore();
    PointerSet(PointerDefaultCode);
    DecideMouseSelect();
  } else if ((MouseMode == Mouse::PlaneWindowDrawing && noKeys && (button == LeftButton || button == RightButton)) ||
             (MouseMode == Mouse::PlaneWindow && button == LeftButton && noKeys)) {
    if (MouseMode == Mouse::PlaneWindow) {
      ToolAnchor(x, y);
    } else if (button == LeftButton) {
      PlaneWindowEnd();
    } else {
      ToolCancel();
    }
  } else if (button == LeftButton && (shift & CtrlKey) == 0 && WindowToolRunning(MouseMode)) {
    // Shift is let through to here because ToolEnd takes it as the sign to deselect.
    ToolEnd(shift);
  } else if (button == RightButton && noKeys && WindowToolRunning(MouseMode)) {
    ToolCancel();
  } else if (button == LeftButton && (MouseMode == Mouse::SelectionWindow || MouseMode == Mouse::ZoomWindow ||
                                        MouseMode == Mouse::Pan)) {
    ToolAnchor(x, y);
  } else if (button == RightButton && shift == CtrlKey) {
    if (CanvasMouseLink.MenuEnabled && CanvasMouseLink.MenuEnabled("mnuZoom")) {
      IdleClickSeen = 0;
      if (CanvasMouseLink.MenuPopup) CanvasMouseLink.MenuPopup("mnuZoom");
    }
  } else {
    ByMode(button, shift, x, y);
  }
  // After a gesture or a moved drag another button may still be down. The lock makes its late
  // release return at the top instead of counting as a click.
  if (ButtonPressCount >= 2 && CanvasMouseLink.InputLock) CanvasMouseLink.InputLock();
  ButtonPressCount = 0;
  if (ViewItem == ItemNone) ViewItem = ItemModel;
}

void pct1_DblClick() {
  if (MouseMode != Mouse::Idle || IdleClickSeen != 1 || RenderPerMemberActive != 0) {
    IdleClickSeen = 0;
    return;
  }
  // Nodes come first: an element is looked for only when the double-click did not give exactly one
  // node.
  PickBegin(NodePickBy::NodeInfo);
  NodePick();
  if (model::ListCount(model::SelectedNodeList) == 1) {
    PointerSet(PointerDefaultCode);
    if (ViewMode == ViewModeModel) PickDialogShowModal("frmNodeInf");
    if (ViewMode == ViewModeResults && CanvasMouseLink.NodeResultTextShow) CanvasMouseLink.NodeResultTextShow();
  } else {
    PickBegin(MemberPickBy::ElementInfo);
    if (ClickShiftState == 2) {
      if (CanvasMouseLink.PlaneLoadPick) CanvasMouseLink.PlaneLoadPick();
    } else {
      ElementPick();
    }
    const auto& sel = model::SelectedElementList;
    // Entry 0 is the list's count, entry 1 the first id; 0 stands for nothing picked.
    const int32_t id = sel.size() > 1 ? sel[1] : 0;
    if (id != 0) {
      PointerSet(PointerDefaultCode);
      if (ViewMode == ViewModeModel) {
        switch (ClickShiftState) {
          case 2: PickDialogShowModal("frmPlaneLoadInf"); break;
          case 0:
            // Ids rise by kind: frame members lie below TrussIdBase, trusses below WallIdBase and
            // walls above, so two comparisons tell which form fits.
            PickDialogShowModal(id < model::TrussIdBase  ? "frmMemberInf"
                                : id < model::WallIdBase ? "frmTRUSSInf"
                                                         : "frmWallElementInf");
            break;
          case 1:
            if (CanvasMouseLink.MemberLoadEdit) CanvasMouseLink.MemberLoadEdit(0);
            ProjectionRefit = 1;
            RedrawKeeping();
            PickEnd();
            break;
          case 3:
            if (CanvasMouseLink.ExpandedLoadBrowse) CanvasMouseLink.ExpandedLoadBrowse();
            break;
          default: break;
        }
      } else if (ViewMode == ViewModeResults && ClickShiftState != 2 && CanvasMouseLink.MemberEndForcesShow) {
        CanvasMouseLink.MemberEndForcesShow();
      }
    }
  }
  ClickShiftState = 0;
  PickEnd();
}

void pct1_KeyPress(int& keyAscii) {
  // 27 is the Esc key.
  if (keyAscii == 27) myEscKey();
}

}  // namespace zelk::view

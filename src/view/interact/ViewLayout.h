#pragma once
// The canvas of the main window: its layout beside the tool strip and the
// scroll bars, its user scale (2000 units wide, y up), the step zooms, the
// whole view and window zoom, the rotation scroll bars, the angle label, and
// the small view-state steps of the main window (pen reset, cancel, busy test).
#include <cstdint>
#include <functional>

#include "view/draw/ViewState.h"

namespace zelk::view {

// What the main window knows of its client area and controls (twips).
struct CanvasLayoutInput {
  double ScaleWidth = 0, ScaleHeight = 0;  // client area
  double OuterWidth = 0, OuterHeight = 0;  // the window itself (fallback)
  bool ToolStripVisible = true;
  double ToolStripWidth = 1500;
  bool VScrollVisible = true;
  double VScrollWidth = 255;
  bool HScrollVisible = true;
  double HScrollHeight = 255;
};

struct Rect {
  double Left = 0, Top = 0, Width = 0, Height = 0;
};

struct CanvasLayout {
  Rect Canvas;       // pct1
  Rect HScroll;      // hsb1 (when shown)
  Rect VScroll;      // vsb1 (when shown)
};

// Where the canvas and the two bars go.
CanvasLayout CanvasLayoutCompute(const CanvasLayoutInput& in);

// The rest of the layout once the canvas is W x H: drawable area, canvas
// scale, view window, then a refit and rebuild with a redraw.
void CanvasLayoutApply(double canvasWidth, double canvasHeight);

// 1 while a pick for a dialog, a window zoom or member-by-member rendering is
// pending; the main window's commands do nothing then.
inline int16_t CommandBlocked = 0;
// View angles kept while a plane-view window of the zoom menu is pending.
inline double SavedViewAngleX = 0, SavedViewAngleY = 0, SavedViewAngleZ = 0;

// The zoom menu's whole view: the full canvas, the view being left kept as
// the previous view, a pending plane window given up, the whole model refitted.
void ZoomWholeView();
// The zoom menu "切取りｽﾞｰﾑ": 0 the whole view, 2-4 a window in a plane view
// of the whole model (X-Y, X-Z, Y-Z), 6-8 the same of the range shown now,
// 9 a window on the picture as shown, 11 the members of a member list file
// (frmMemberFile, by name; none registered counts as cancelled). Nothing while
// a window is being drawn (Mouse::PlaneWindowDrawing).
void mnuZoomItem_Click(int index);
// The zoom menu's tools: 1 zoom in, 2 zoom out, 3 window zoom armed, 4 pan
// armed, 5 zoom to the displayed range (3 to 5 not while a plane window is armed).
void mnuZoomButtonItem_Click(int index);

void menuZoomDown();
void menuZoomUp();
void myZoomObjectAll();
void myZoomRange();

// Scroll-bar events: `horizontal` for hsb1 (angle Z), else vsb1 (angle X, or
// the eye height in perspective); `change` for a finished change, false for
// the thumb moving. The bar's value is read from and put back into `bar`.
void RotationScrollEvent(bool horizontal, bool change, RotationScrollState& bar);
// The same for a bar showing `value`; `setBar` puts a value back into it.
void RotationScrollEvent(bool horizontal, bool change, int32_t value,
                         const std::function<void(int32_t)>& setBar);

void InitDispTurning();
void myDrawModeClear();
// The confirmation of a pick (a right click on the view, the Selection menu):
// the pen and pointer put back, then the asking dialog shown modally. The
// mode, the requesters and the lists are left for the dialog.
void DecideMouseSelect();
void myEscKey();
// Told by myEscKey before it ends a pick (requesters still set), so that a
// dialog hidden for that pick returns to its resting state; none: nothing.
inline std::function<void()> PickEscaped;
// Sets CommandBlocked and returns it.
int16_t myExitChk();

// The canvas user scale from the view window.
void CanvasScaleFromView();

}  // namespace zelk::view

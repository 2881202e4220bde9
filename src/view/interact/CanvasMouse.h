#pragma once
// The mouse and keys on the model view: what a press, a move, a release and a
// double-click do in each mouse mode (picks for dialogs, the window tools and
// the pan, the idle view's context menus), the two-button gesture and the
// rotation by a left drag, and the short input lock after both.
#include <cstdint>
#include <functional>
#include <string>

namespace zelk::view {

// Press and drag state: each left or right press adds 1 while it is 0 or
// more; 2 both buttons down, 3 a left drag moving, 4 that drag turned the view.
inline int32_t ButtonPressCount = 0;
// Shift and Ctrl at the last left click on the idle view (1 Shift, 2 Ctrl).
inline int32_t ClickShiftState = 0;

// Mouse pointers the handlers use.
inline constexpr int PointerDefaultCode = 0;
inline constexpr int PointerCrossCode = 2;
inline constexpr int PointerMoveCode = 5;

// What the handlers need of the main window; the window installs them. None
// installed: no lock, no label box, no menus.
struct CanvasMouseLinkSet {
  std::function<bool()> InputLocked;  // Timer2 running
  std::function<void()> InputLock;    // Timer2 on for 200 ms
  // The gesture label box txtpct1 (canvas units).
  std::function<void(double left, double top, double width, double height)> LabelBoxShow;
  std::function<void(const std::string&)> LabelBoxText;
  std::function<void()> LabelBoxHide;
  // A menu of the main window by name: enabled, and popped up at the pointer.
  std::function<bool(const std::string&)> MenuEnabled;
  std::function<void(const std::string&)> MenuPopup;
  // The zoom menu's item (index 0 the whole view).
  std::function<void(int index)> ZoomMenuItem;
  // Entry points of the load, result and floor-load subsystems.
  std::function<void()> PlaneLoadPick;
  std::function<void(int32_t)> MemberLoadEdit;
  std::function<void()> ExpandedLoadBrowse;
  std::function<void()> NodeResultTextShow;
  std::function<void()> MemberEndForcesShow;
};
inline CanvasMouseLinkSet CanvasMouseLink;

// Button bits 1 left, 2 right; key bits 1 Shift, 2 Ctrl; position in canvas units.
void pct1_MouseDown(int button, int shift, float x, float y);
void pct1_MouseMove(int button, int shift, float x, float y);
void pct1_MouseUp(int button, int shift, float x, float y);
void pct1_DblClick();
void pct1_KeyPress(int& keyAscii);

// The gesture a release at E = S + (dx, dy) performs, with M the mark base size:
// 1 zoom window, 2 zoom to range, 3 whole view, 4 previous view, 5 recentre.
int32_t GestureKind(double dx, double dy, double m);

}  // namespace zelk::view

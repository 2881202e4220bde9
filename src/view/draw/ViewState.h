#pragma once
// View state of the model canvas: projected node positions, per-element
// scratch, the canvas layout and the view variables that the new-model step
// resets. The settings records are in ViewSettings.h.
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <functional>
#include <vector>

#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"

namespace zelk::view {

// ---- Projection, per node row (sized with the node arrays) --------------------
inline std::vector<double> NodeScreenX;
inline std::vector<double> NodeScreenY;
inline std::vector<double> NodeScreenDepth;

// ---- Per element identifier, 0..54000 ------------------------------------------
inline constexpr int32_t ElementScratchBound = 54000;
// Depth key of each element for back-to-front drawing (scratch).
inline std::vector<double> ElementDepth = std::vector<double>(ElementScratchBound + 1);
// Label of each element for the current label pass: nothing, a whole number, a
// Double or a text. Nothing and the number 0 mean no label.
using ElementLabelValue = std::variant<std::monostate, int32_t, double, std::string>;
inline std::vector<ElementLabelValue> ElementLabel =
    std::vector<ElementLabelValue>(ElementScratchBound + 1);

// Headless state of the main window's two rotation scroll bars. Setting a
// different value raises Change, as the real bars do.
struct RotationScrollState {
  int32_t Min = -180;
  int32_t Max = 180;
  int32_t LargeChange = 5;
  int32_t SmallChange = 1;
  int32_t Value = 0;
  std::function<void()> Change;

  void SetValue(int32_t v) {
    if (v == Value) return;
    Value = v;
    if (Change) Change();
  }
};
inline RotationScrollState HorizontalRotationScroll;  // shows view angle Z
inline RotationScrollState VerticalRotationScroll;    // shows view angle X

// The main window shows its work label with the current status text (the
// window installs it; nothing happens without a window).
inline std::function<void()> WorkLabelShowStatus;

// ---- Canvas layout and scale -------------------------------------------------------
// The margins round the drawing are the canvas mapping's (Projection.h).
inline double DrawableWidth = 0;
inline double DrawableHeight = 0;
// User scale of the canvas: x from CanvasScaleLeft over CanvasScaleWidth, y from
// CanvasScaleTop (at the top) over CanvasScaleHeight (negative: y up).
inline double CanvasScaleLeft = 0;
inline double CanvasScaleTop = 0;
inline double CanvasScaleWidth = 0;
inline double CanvasScaleHeight = 0;

// ---- Codes of the view variables -----------------------------------------------------
// ViewMode: the model or the results, on the screen; the same raised by
// ViewModePrinterOffset on the printer (every mode below it is a screen mode).
inline constexpr int32_t ViewModeModel = 1;
inline constexpr int32_t ViewModeResults = 2;
inline constexpr int32_t ViewModePrinterOffset = 10;
inline constexpr int32_t ViewModePrintModel = ViewModePrinterOffset + ViewModeModel;
inline constexpr int32_t ViewModePrintResults = ViewModePrinterOffset + ViewModeResults;
inline constexpr bool ViewModeOnScreen(int32_t mode) { return mode < ViewModePrinterOffset; }
// DisplayRangeMode: which part of the model is shown.
inline constexpr int32_t RangeWholeModel = 0;
inline constexpr int32_t RangeNodeNumbers = 1;     // nodes RangeNode1..RangeNode2
inline constexpr int32_t RangeCurrentWindow = 2;   // the zoom range, or what is shown now
inline constexpr int32_t RangeSlabX = 3;           // a slab RangeSlabMin..Max across x, y, z
inline constexpr int32_t RangeSlabY = 4;
inline constexpr int32_t RangeSlabZ = 5;
inline constexpr int32_t RangeWindowXY = 6;        // a window dragged in a plane view
inline constexpr int32_t RangeWindowXZ = 7;
inline constexpr int32_t RangeWindowYZ = 8;
inline constexpr int32_t RangeShownNow = 9;        // what is shown now
inline constexpr int32_t RangeMemberFile = 20;     // the members of a member list file
// ViewUpdateKind: how the next redraw fits the view.
inline constexpr int32_t UpdateFullFit = 0;
inline constexpr int32_t UpdateKeepScale = 1;      // keep scale and centre

// ---- View variables ------------------------------------------------------------------
inline int32_t DisplayRangeMode = RangeWholeModel;
inline int32_t ViewMode = ViewModeModel;
inline int32_t PreviousViewMode = ViewModeModel;
inline int32_t PreviousRangePlane = RangeWholeModel;
inline int32_t ViewUpdateKind = UpdateFullFit;
inline double ViewWidth = 0;
inline double ViewHeight = 0;
inline double ViewCentreX = 0;
inline double ViewCentreY = 0;
inline double ZoomFactor = 1;
inline int32_t ProjectionRefit = 0;     // -1: refit the projected extents on the next redraw
inline double MarkBaseSize = 40;  // canvas units; scales with the zoom
inline int32_t MemberFileZoomActive = 0;
inline int32_t ZoomRedrawKind = 0;
inline int32_t MemberLabelField = 0;

// The view as it was before the last zoom, pan or reset.
struct SavedViewState {
  double ViewWidth = 0;
  double ViewHeight = 0;
  double ViewCentreX = 0;
  double ViewCentreY = 0;
  double ZoomFactor = 1;
};
inline SavedViewState PreviousView;
// Kept with the previous view for the previous-zoom command.
inline double PreviousMarkBaseSize = 40;
inline int32_t SavedViewUpdateKind = 0;

// ---- Diagram state -------------------------------------------------------------------
inline std::array<int32_t, 21> DiagramFlags{};       // 0..20, set by the diagram menus
inline std::array<int32_t, 11> DiagramClassShown{};  // 0..10, member classes drawn

// New model: parallel projection, display scale mode 0, perspective off; the
// vertical rotation bar gets large change 5, small change 1, range -180..180;
// view angles X 35, Y 0, Z -35, shown by the horizontal (Z) and vertical (X)
// bars; the projection applied; rendering off.
void NewModelViewReset();

// New model: the canvas scale spans x 0..2 x ViewMarginX + DrawableWidth and y
// from 2 x ViewMarginY + DrawableHeight at the top down to 0; the view is then
// kept as the previous view.
void CanvasScaleReset();

// Applies DisplayProjection to PerspectiveFlag and the main window's scroll bars.
void ViewProjectionApply();

// Keeps the current view variables as the previous view.
void ZoomStateSave();

// New model: range, view mode, view size and centre, zoom, diagram flags,
// projection refit and mark size back to their start values (the mouse state
// is the picks' own: MouseModesReset).
void ViewVariablesReset();

}  // namespace zelk::view

/*
 * Resets the view for a new model, keeps a copy of the view to go back to, and brings the scroll
 * bars in line with the projection. The functions share the global view variables, so their order
 * matters: CanvasScaleReset ends by saving the current view, and what it saves depends on whether
 * ViewVariablesReset has already run.
 */
#include "view/draw/ViewState.h"

#include <cmath>

#include "model/ModelHeader.h"
#include "platform/Hooks.h"
#include "platform/draw/DrawTarget.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewWindow.h"

namespace zelk::view {

void NewModelViewReset() {
  DisplayConditions.DisplayProjection = 0;
  DisplayConditions.DisplayScaleMode = 0;
  PerspectiveFlag = 0;
  VerticalRotationScroll.LargeChange = 5;
  VerticalRotationScroll.SmallChange = 1;
  VerticalRotationScroll.Min = -180;
  VerticalRotationScroll.Max = 180;
  ViewAngleX = 35;
  ViewAngleY = 0;
  ViewAngleZ = -35;
  // The angles are set before the bars because SetValue can raise Change, and a handler would
  // otherwise run with the old angles.
  HorizontalRotationScroll.SetValue(draw::RoundHalfEven(ViewAngleZ));
  VerticalRotationScroll.SetValue(draw::RoundHalfEven(ViewAngleX));
  ViewProjectionApply();
  RenderMode = 0;
  RenderRedrawMode = 0;
}

void CanvasScaleReset() {
  CanvasScaleLeft = 0;
  CanvasScaleWidth = 2 * ViewMarginX + DrawableWidth;
  CanvasScaleTop = 2 * ViewMarginY + DrawableHeight;
  CanvasScaleHeight = -CanvasScaleTop;
  ZoomStateSave();
}

void ZoomStateSave() {
  PreviousView.ViewWidth = ViewWidth;
  PreviousView.ViewHeight = ViewHeight;
  PreviousView.ViewCentreX = ViewCentreX;
  PreviousView.ViewCentreY = ViewCentreY;
  PreviousView.ZoomFactor = ZoomFactor;
  SavedViewUpdateKind = ViewUpdateKind;
  PreviousMarkBaseSize = MarkBaseSize;
  if (ViewWindow.MousePointer) SavedMousePointer = ViewWindow.MousePointer();
}

void ViewVariablesReset() {
  DisplayRangeMode = RangeWholeModel;
  ViewMode = ViewModeModel;
  PreviousViewMode = ViewModeModel;
  PreviousRangePlane = RangeWholeModel;
  ViewWidth = 2 * ViewMarginX + DrawableWidth;
  ViewHeight = 2 * ViewMarginY + DrawableHeight;
  ViewCentreX = ViewWidth / 2;
  ViewCentreY = ViewHeight / 2;
  ZoomFactor = 1;
  // Flags 11 to 20 of the array keep their values.
  for (int i = 0; i <= 10; ++i) DiagramFlags[static_cast<std::size_t>(i)] = 0;
  ProjectionRefit = -1;
  MarkBaseSize = 40;
  MemberFileZoomActive = 0;
  ZoomRedrawKind = 0;
}

void ViewProjectionApply() {
  if (DisplayConditions.DisplayProjection == 0) {
    PerspectiveFlag = 0;
    VerticalRotationScroll.SetValue(draw::RoundHalfEven(ViewAngleX));
  } else {
    PerspectiveFlag = 1;
    if (PerspectiveDepth == 0) PerspectiveDepth = 1;
    // In perspective the bar counts tenths with Min as the upper end.
    const double v = std::floor(PerspectiveShiftZ * 10);
    // The bar must already have its perspective range, with Min above Max; with -180 to 180 the
    // first test below cannot hold. For Min 500 and Max -500, a shift of 12.34 puts the bar at 123
    // and stays as it is, while a shift of 60 gives 600, so the shift becomes 50 and the bar 500.
    const int32_t upper = VerticalRotationScroll.Min;
    const int32_t lower = VerticalRotationScroll.Max;
    if (lower < v && v <= upper) {
      VerticalRotationScroll.SetValue(static_cast<int32_t>(v));
    } else if (v > upper) {
      PerspectiveShiftZ = upper / 10.0;
      VerticalRotationScroll.SetValue(upper);
    } else {
      PerspectiveShiftZ = lower / 10.0;
      VerticalRotationScroll.SetValue(lower);
    }
  }
  HorizontalRotationScroll.SetValue(draw::RoundHalfEven(ViewAngleZ));
  if (ViewUpdateKind == 11) ViewUpdateKind = UpdateFullFit;
  model::OperationCancelled = 0;
  if (WorkLabelShowStatus) WorkLabelShowStatus();
  // Waiting events are handled here, so other handlers can run before the caller goes on.
  platform::DoEvents();
}

}  // namespace zelk::view

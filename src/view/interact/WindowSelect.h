#pragma once
// The selection window dragged on the canvas (added to or taken from the node,
// element or floor-load selection of whichever dialog asked), the rubber band
// of a half-done two-node pick after the view moved, and the step every pick
// or edit dialog takes when it closes.
#include <cstdint>

namespace zelk::view {

// The canvas draw mode before the rubber band.
inline int32_t SavedDrawMode = 13;

// What lies inside the window (DragStartX/Y)-(DragEndX/Y), edges included,
// is appended to the selection in list order; items already selected stay once.
void WindowSelect();
// The same window removes instead.
void WindowDeselect();
// The band of a half-done two-node pick redrawn from the first node's new
// canvas position; nothing when that position did not change.
void RubberLineDraw();
// Every pick and edit mode left: the mouse idle, arrow pointer, the work label
// back to the status text, and the spring nodes recounted unless the last
// step was cancelled.
void EditModeLeave();

}  // namespace zelk::view

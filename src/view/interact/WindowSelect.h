#pragma once
// The selection window dragged on the canvas (added to or taken from the node,
// element or floor-load selection of the range pick under way), and the rubber
// band of a half-done two-node pick after the view moved.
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

}  // namespace zelk::view

#pragma once
// Picking floor loads on the view: a click takes the floor load of the
// current definition whose representative segment passes nearest (within four
// pick tolerances), toggling it in the selection; the shape check that keeps
// faulty floor loads out of a checked range; and the selection drawn back in
// black when a floor-load dialog ends. The lists hold plain floor-load rows.
#include <cstdint>

namespace zelk::view {

// Sets `faulty` to 1 for a floor load of the current definition that repeats
// or misses a corner node (noted for one message after the picture), whose
// fourth corner is off the plane of the first three, or whose edges are not
// followed by displayed frame members; 0 otherwise. In a plane view, and for
// another definition's floor load, `faulty` is left as it was.
void PlaneLoadShapeCheck(int32_t row, int32_t& faulty);

// One click at (DragStartX, DragStartY) in Mouse::ElementPick (one floor load
// for the input dialog: a second click on it deselects) or Mouse::ElementRange
// (toggled in the range selection).
void PlaneLoadPick();

// The selected floor loads outlined in black on the canvas (when any).
void PlaneLoadSelectionRedraw();

}  // namespace zelk::view

#pragma once
// Picking floor loads on the view: a click takes the floor load of the
// current definition whose representative segment passes nearest (within four
// pick tolerances), toggling it in the selection; the shape check that keeps
// faulty floor loads out of a checked range; and the selection drawn back in
// black when a floor-load dialog ends. The lists hold plain floor-load rows.
#include <cstdint>

namespace zelk::view {

// One click at (DragStartX, DragStartY) in Mouse::ElementPick (one floor load
// for the input dialog: a second click on it deselects) or Mouse::ElementRange
// (toggled in the range selection).
void PlaneLoadPick();

// The selected floor loads outlined in black on the canvas (when any).
void PlaneLoadSelectionRedraw();

}  // namespace zelk::view

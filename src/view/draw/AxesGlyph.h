#pragma once
// The global axes glyph, the projected points of an element's local-axis
// marks, and the square node mark.
#include <array>
#include <cstdint>

namespace zelk::view {

struct Device;

// Draws X, Y, Z axes with their letters near the lower-left corner of the
// visible window (screen) or beside the zone origin (printer).
void AxesGlyphDraw(const Device& dev);

// Projected points 0..6 of the local-axis glyph of element `element` at the
// model point (x, y, z): 0 the origin, 1..3 the tips of x, y, z, 4..6 the
// places of their letters. For a wall, elements 1..3 of outX and outY carry the
// bottom-edge and top-edge midpoints on entry. Draws nothing; the device
// gives the glyph's length (a share of the model on the screen, a fixed
// length on paper).
void LocalAxisMarksDraw(const Device& dev, int32_t element, int32_t rowI, int32_t rowJ, double x, double y, double z,
                        std::array<double, 7>& outX, std::array<double, 7>& outY);

// Filled square at node `row` (canvas mapping) in the device's foreground
// colour, when node positions are shown.
void NodeMarkDraw(const Device& dev, int32_t number, int32_t row);

}  // namespace zelk::view

#pragma once
// What every displayed node stands on: the text of its six boundary codes,
// the symbol of its support (pin, roller, fixed, rotation-fixed, partial
// fixity, springs, "F" for uplift) and the texts of its spring constants or
// forced displacements; and the origin mark of the global axes. The same
// figures go to the screen and to paper, where the symbol size is negative
// for the page's downward y axis.
#include <cstdint>

namespace zelk::view {

struct Device;

// Symbol size of the device: 16 canvas units times the mark scale at the
// whole view (following the zoom) on the screen, -0.2 cm times it on paper.
double SupportSymbolSize(const Device& dev);

// Every displayed node's support (isolated nodes only while they are shown).
void SupportsDraw(const Device& dev);
// One node's code text, springs, symbol and value texts; the node's
// boundary record is never changed.
void NodeSupportDraw(const Device& dev, int32_t row, double s);

// The symbols at node `row` with size s; u is 1 for an uplift "F".
void PinSymbolDraw(const Device& dev, int32_t row, double s, int32_t u);
void RollerZSymbolDraw(const Device& dev, int32_t row, double s, int32_t u);
// direction 1 X, 2 Y: the roller turned with the view.
void RollerSymbolDraw(const Device& dev, int32_t direction, int32_t row, double s);
void FixedSymbolDraw(const Device& dev, int32_t row, double s, int32_t u);
void RotationFixedSymbolDraw(const Device& dev, int32_t row, double s);
void PartialFixitySymbolDraw(const Device& dev, int32_t row, double s, int32_t u);
// direction 1 X, 2 Y, 3 Z: a zigzag two sizes long.
void SpringSymbolDraw(const Device& dev, int32_t direction, int32_t row, double s, int32_t u);

// The origin of the global axes: a magenta circle with a cross.
void OriginMarkDraw(const Device& dev);

}  // namespace zelk::view

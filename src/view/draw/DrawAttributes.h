#pragma once
// The colour of every drawn item, and the pair of steps that put an item's
// colour and label font on the canvas or the printer and take them back.
#include <array>
#include <cstdint>

#include "platform/draw/DrawTarget.h"
#include "view/draw/ViewSettings.h"

namespace zelk::view {

// Per style item, component 1..3 (red, green, blue).
inline StyleItemTable<std::array<int32_t, 4>> ColourTable{};

// The canvas's width taken once when the main window loads, in twips;
// printed label sizes follow the current width over it.
inline int32_t CanvasWidthAtStart = 0;
// The canvas's current width in twips.
double CanvasWidthNow();

// The colour of an item as 0x00BBGGRR.
draw::Colour ItemColour(StyleItem item);

// The colour table for the current scheme and background; the screen canvas
// takes its background, pen and fill colours from it.
void ColourTableSet();

// The colour and label font of `item` on the device (Unstyled changes
// nothing), and back to the plain label attributes (only when the item styles
// are the user's). Printed labels are sized from the screen canvas's
// metrics, so on paper the canvas takes the style's font too.
struct Device;
void DrawAttrSet(const Device& dev, StyleItem item);
void DrawAttrReset(const Device& dev);
// The label font of the node and selection highlights (item 30's style first
// when the item styles are the user's).
void DrawFontPrepare(const Device& dev);
// After filled figures (solids, load shapes): no fill, the fill colour and
// pen of the plain drawing (the fill and foreground items on the screen;
// white and a black pen of width 1 on paper).
void FilledFiguresEnd(const Device& dev);

}  // namespace zelk::view

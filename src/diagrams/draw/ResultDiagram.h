#pragma once
// The result diagram dispatcher the view's redraw calls once per kind that is
// switched on, and the caption naming the chosen kinds.
#include <cstdint>
#include <string>

namespace zelk::view {
struct Device;
}

namespace zelk::diagrams {

// Prepares the device (fill transparent, the pen of item kind + 40 for kinds
// 1..6, else item 9; black on paper printed without colour), draws the kind's
// diagram, and extends the title and the unit text (unit parts joined by one
// blank). Kinds without a diagram draw nothing.
void ResultDiagramDraw(const view::Device& dev, int32_t kind, std::string& title, std::string& unitText);

// The main window's work label for the chosen kinds (DiagramKindLabelSet
// writes it): with overlay "応力図" and the letters of the kinds on, else the
// first kind's name ("応力図" for none).
std::string DiagramKindLabelText();

}  // namespace zelk::diagrams

#pragma once
// Up to two values of a force diagram beside one element: the text angle from
// the element's direction on the view and the value-direction setting, the
// side of each anchor the text goes to, and the line offset that stacks the
// values of several overlaid diagrams.
#include <cstdint>

namespace zelk::view {
struct Device;
}

namespace zelk::diagrams {

// Direction classes of an element on the view, from (xi, yi) to (xj, yj);
// none for ends closer than EqualTolerance in both directions.
enum class LabelDirection { None, Down, Up, Left, Right, UpLeft, UpRight, DownRight, DownLeft };
LabelDirection LabelDirectionOf(double xi, double yi, double xj, double yj);

// Text angle in tenths of a degree for the class and MemberLabelAlongMember
// (0 horizontal, 1 along the element, 2 across it); 0 for no class.
int32_t LabelEscapement(double xi, double yi, double xj, double yj, int32_t valueDirection);

// value1 at the screen anchor (ax, ay) / the projected point (xi, yi), value2
// at (bx, by) / (xj, yj); which: 0 both, 1 the first, 2 the second, other
// neither; N: the label line of this element (1 for the first set). Both
// values are written by ResultValueText with the diagram's round-off. A label
// font of the angle is selected for the call and released; the caller's
// label font is selected again afterwards. Two coincident points (a column
// seen end-on) put both labels at their anchors, unturned.
void DiagramValueLabelsPlace(const view::Device& dev, double ax, double ay, double bx, double by, double value1,
                             double value2, double xi, double yi, double xj, double yj, int32_t which,
                             int32_t fixedWidth, int32_t N, double roundOff);

}  // namespace zelk::diagrams

#pragma once
// The bending-moment curve of one frame member or wall over the view: the two
// end ordinates and, when the member's middle value leaves the straight line
// between them, the parabola through the three.
#include <cstdint>

namespace zelk::view {
struct Device;
}

namespace zelk::diagrams {

// A, B, C of y = A x^2 + B x + C through three points (A = B = 0 for three
// equal ordinates; B = 0 for a zero determinant; A = 0 when both squared
// abscissa differences are 0.000001 or less).
void ParabolaFit(double x1, double y1, double x2, double y2, double x3, double y3, double& A, double& B, double& C);

// Component 1: My drawn along local z; 2: Mz along local y. The member's
// middle value comes from its force record; a wall is always straight; a
// truss draws nothing.
void MemberCurveDraw(const view::Device& dev, int32_t element, double valueI, double valueJ, double scale,
                     int32_t component);

}  // namespace zelk::diagrams

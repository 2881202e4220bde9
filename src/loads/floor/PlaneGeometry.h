#pragma once
// Plane geometry of floor loads: the orientation angles of a plane through
// three points, the transforms between global and plane coordinates, the
// length and direction cosines of a line between two nodes, and straight-line
// operations in the plane. The constants are the program's own (pi to 15
// digits), so that results match the stored data.
#include <cstdint>

#include "model/MemberGeometry.h"

namespace zelk::loads {

inline constexpr double kPi = 3.14159265358979;
inline constexpr double kHalfPi = 1.570796326794895;
inline constexpr double kPlaneZero = 1e-10;
inline constexpr double kNoValue = -9999;

// Angles A (about x), B (about y), C (about z) that bring P2 - P1 onto the
// positive x axis and P3 - P1 into the x-y plane with a positive y.
// Sets OperationCancelled to 0.
void PlaneAngles(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                 double y3, double z3, double& a, double& b, double& c);

// The same for three nodes given by number; OperationCancelled -1 with the
// angles unchanged when a node is missing or two are the same row.
void NodePlaneAngles(int32_t n1, int32_t n2, int32_t n3, double& a, double& b, double& c);

// Adds the shift, then rotates by C, B, A (tiny values cleared after each
// rotation).
void GlobalToPlaneCoords(double& x, double& y, double& z, double sx, double sy, double sz, double a,
                         double b, double c);
// Rotates back by -A, -B, -C, then subtracts the shift (tiny values cleared).
void PlaneToGlobalCoords(double& x, double& y, double& z, double sx, double sy, double sz, double a,
                         double b, double c);

// Length and unit vector from node nI to node nJ (kept with the model's
// member geometry).
using model::LengthCosinesCalc;

// Foot of the perpendicular from (px, py) onto the line through (x1, y1), (x2, y2).
void PerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py, double& fx,
                       double& fy);
// Intersection of two lines, or (-9999, -9999) when there is no single one
// (both vertical, or parallel).
void LinesIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4, double& ix, double& iy);
// y of the line at x, -9999 for a vertical line.
void LineYAtX(double x1, double y1, double x2, double y2, double x, double& y);
// x of the line at y: x1 for a vertical line, -9999 for a horizontal one.
void LineXAtY(double x1, double y1, double x2, double y2, double y, double& x);

}  // namespace zelk::loads

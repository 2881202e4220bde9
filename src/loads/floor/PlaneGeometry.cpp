/*
 * Finds the three angles that lay a plane through three points flat, and uses them to carry points
 * between global and plane coordinates. PlaneAngles derives C, B and A in that order, each from
 * coordinates already turned by the earlier ones, so both transforms depend on the same order and
 * the same rotation signs. The remaining functions work on straight lines in two dimensions and
 * handle vertical and level lines before dividing by a slope or run.
 */
#include "loads/floor/PlaneGeometry.h"

#include <cmath>

#include "model/MemberGeometry.h"
#include "model/NodeTables.h"
#include "model/ModelHeader.h"

namespace zelk::loads {

namespace {

// Removes rounding residue, so a coordinate that should be zero compares as zero and does not leak
// into the next rotation.
void ClearTiny(double& v) {
  if (std::fabs(v) < kPlaneZero) v = 0;
}

void RotateZ(double& x, double& y, double c) {
  const double nx = x * std::cos(c) - y * std::sin(c);
  const double ny = x * std::sin(c) + y * std::cos(c);
  x = nx;
  y = ny;
}

// Positive b takes z into x, the opposite sense to RotateZ and RotateX, which is why TurnAngle is
// called with negated false for B.
void RotateY(double& x, double& z, double b) {
  const double nx = x * std::cos(b) + z * std::sin(b);
  const double nz = -x * std::sin(b) + z * std::cos(b);
  x = nx;
  z = nz;
}

void RotateX(double& y, double& z, double a) {
  const double ny = y * std::cos(a) - z * std::sin(a);
  const double nz = y * std::sin(a) + z * std::cos(a);
  y = ny;
  z = nz;
}

// Angle that turns (den, num) onto the positive first axis, with the fallbacks
// for a divisor within the zero tolerance. `negated` is true where the rotation
// sense makes the angle the negative arc tangent (C and A), false for B.
double TurnAngle(double den, double num, bool negated) {
  // The arc tangent covers only half a turn, so a negative den needs pi added or taken off. With
  // den -1, num 1 and negated true, t is -pi/4 and the result 5pi/4, which RotateZ uses to turn
  // (-1, 1) onto (1.414, 0).
  if (std::fabs(den) > kPlaneZero) {
    const double t = std::atan(num / den);
    if (negated) return den > 0 ? -t : kPi - t;
    return den > 0 ? t : t - kPi;
  }
  if (std::fabs(num) < kPlaneZero) return 0;
  if (negated) return num > 0 ? -kHalfPi : kHalfPi;
  return num > 0 ? kHalfPi : -kHalfPi;
}

int32_t NodeRow(int32_t number) { return model::NodeRowByNumber(number); }

}  // namespace

void PlaneAngles(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                 double y3, double z3, double& a, double& b, double& c) {
  model::OperationCancelled = 0;
  const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  c = TurnAngle(dx, dy, true);
  // After the turn by C this is the horizontal length of P2 - P1, so it is not negative beyond
  // rounding and B stays within a quarter turn either way.
  const double t = dx * std::cos(c) - dy * std::sin(c);
  b = TurnAngle(t, dz, false);
  const double u = x3 - x1, v = y3 - y1, w = z3 - z1;
  const double t1 = u * std::cos(c) - v * std::sin(c);
  const double t2 = u * std::sin(c) + v * std::cos(c);
  const double t3 = -t1 * std::sin(b) + w * std::cos(b);
  // If the three points lie on one line, t2 and t3 both vanish and A falls back to 0.
  a = TurnAngle(t2, t3, true);
}

void NodePlaneAngles(int32_t n1, int32_t n2, int32_t n3, double& a, double& b, double& c) {
  model::OperationCancelled = 0;
  const int32_t r1 = NodeRow(n1), r2 = NodeRow(n2), r3 = NodeRow(n3);
  // Rows are compared as well as checked for 0, because two coinciding corners span no plane.
  if (r1 == 0 || r2 == 0 || r3 == 0 || r1 == r2 || r2 == r3 || r1 == r3) {
    model::OperationCancelled = -1;
    return;
  }
  using model::NodeX, model::NodeY, model::NodeZ;
  PlaneAngles(NodeX[r1], NodeY[r1], NodeZ[r1], NodeX[r2], NodeY[r2], NodeZ[r2], NodeX[r3],
              NodeY[r3], NodeZ[r3], a, b, c);
}

void GlobalToPlaneCoords(double& x, double& y, double& z, double sx, double sy, double sz, double a,
                         double b, double c) {
  x += sx;
  y += sy;
  z += sz;
  RotateZ(x, y, c);
  ClearTiny(x), ClearTiny(y), ClearTiny(z);
  RotateY(x, z, b);
  ClearTiny(x), ClearTiny(y), ClearTiny(z);
  RotateX(y, z, a);
  ClearTiny(x), ClearTiny(y), ClearTiny(z);
}

void PlaneToGlobalCoords(double& x, double& y, double& z, double sx, double sy, double sz, double a,
                         double b, double c) {
  // The rotations are undone last first; any other order would not invert GlobalToPlaneCoords.
  RotateX(y, z, -a);
  RotateY(x, z, -b);
  RotateZ(x, y, -c);
  x -= sx;
  y -= sy;
  z -= sz;
  ClearTiny(x), ClearTiny(y), ClearTiny(z);
}

void PerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py, double& fx,
                       double& fy) {
  if (x2 - x1 == 0) {
    fx = x1;
    fy = py;
    return;
  }
  const double m = (y2 - y1) / (x2 - x1);
  // A level line is taken apart here because -1 / m below would divide by zero or blow up.
  if (std::fabs(m) < kPlaneZero) {
    fx = px;
    fy = y1;
    return;
  }
  const double mp = -1 / m;
  const double b1 = y1 - m * x1;
  const double b2 = py - mp * px;
  // Equates the line with its perpendicular. For the line (0, 0)-(2, 2) and the point (2, 0), m is
  // 1, mp -1, b1 0 and b2 2, giving the foot (1, 1).
  fx = (b2 - b1) / (m - mp);
  fy = mp * fx + b2;
}

void LinesIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4, double& ix, double& iy) {
  const bool v1 = x1 == x2, v2 = x3 == x4;
  if (v1 && v2) {
    ix = iy = kNoValue;
    return;
  }
  // The slope 0 of a vertical line only avoids the division; the branches below never use it.
  const double m1 = v1 ? 0 : (y2 - y1) / (x2 - x1), b1 = y1 - m1 * x1;
  const double m2 = v2 ? 0 : (y4 - y3) / (x4 - x3), b2 = y3 - m2 * x3;
  if (v1) {
    ix = x1;
    iy = m2 * x1 + b2;
  } else if (v2) {
    ix = x3;
    iy = m1 * x3 + b1;
  } else if (m1 == m2) {
    // Parallel lines have no single intersection; callers read -9999 as none.
    ix = iy = kNoValue;
  } else {
    ix = (b2 - b1) / (m1 - m2);
    iy = m1 * ix + b1;
  }
}

void LineYAtX(double x1, double y1, double x2, double y2, double x, double& y) {
  if (x2 - x1 == 0) {
    y = kNoValue;
    return;
  }
  const double m = (y2 - y1) / (x2 - x1);
  y = m * x + (y1 - m * x1);
}

void LineXAtY(double x1, double y1, double x2, double y2, double y, double& x) {
  if (x2 - x1 == 0) {
    x = x1;
    return;
  }
  const double m = (y2 - y1) / (x2 - x1);
  if (m == 0) {
    x = kNoValue;
    return;
  }
  x = (y - (y1 - m * x1)) / m;
}

}  // namespace zelk::loads

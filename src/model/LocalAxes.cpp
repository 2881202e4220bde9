/*
 * Builds matrices whose rows are an element's local axes in global components. DirectionCosine
 * does the geometry for two end points; MemberLocalAxis feeds it the definition held in the frame
 * member table, and WallLocalAxis the midpoints of two wall edges with a corner as reference
 * point. Coordinates come from the shared node arrays, which must be filled before the member and
 * wall functions are called.
 */
#include "model/LocalAxes.h"

#include <cmath>
#include <cstdlib>

#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

constexpr double Pi = 3.14159265358979323846;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// Node coordinates of a row; row 0 (no such node) and rows outside the
// arrays give the empty row 0, or the origin.
AxisPoint NodePoint(int32_t row) {
  AxisPoint p{};
  if (row < 0 || At(row) >= NodeX.size() || At(row) >= NodeY.size() ||
      At(row) >= NodeZ.size())
    return p;
  p[1] = NodeX[At(row)];
  p[2] = NodeY[At(row)];
  p[3] = NodeZ[At(row)];
  return p;
}

int32_t NodeRowOfNumber(double number) {
  // Halves go to the even number in the default rounding mode, so 2.5 looks up node 2. The negated
  // range test also turns NaN into row 0 and must precede the cast.
  const double n = std::nearbyint(number);
  if (!(n >= 1 && n <= MaxUserNumber)) return 0;
  return NodeIndexByNumber[static_cast<std::size_t>(n)];
}

void Cross(const std::array<double, 4>& a, const std::array<double, 4>& b,
           std::array<double, 4>& out) {
  // Written component by component, so out must not be the same array as a or b.
  out[1] = a[2] * b[3] - a[3] * b[2];
  out[2] = a[3] * b[1] - a[1] * b[3];
  out[3] = a[1] * b[2] - a[2] * b[1];
}

}  // namespace

void AxisTranspose(AxisMatrix& m) {
  std::swap(m[1][2], m[2][1]);
  std::swap(m[1][3], m[3][1]);
  std::swap(m[2][3], m[3][2]);
}

// Repeats the vertical test of DirectionCosine, so the two must change together. The cosines are
// filled even when the answer is false.
bool NearlyVerticalInclined(const AxisPoint& xi, const AxisPoint& xj, double& l, double& m) {
  const double dx = xj[1] - xi[1], dy = xj[2] - xi[2], dz = xj[3] - xi[3];
  const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
  l = m = 0;
  if (L < 0.0001) return false;
  l = dx / L;
  m = dy / L;
  const double n = dz / L;
  const bool vertical = (std::fabs(l) < 0.0001 && std::fabs(m) < 0.0001) || 1 - n * n == 0;
  return !vertical && std::fabs(l) < NearlyVerticalCosine && std::fabs(m) < NearlyVerticalCosine;
}

void DirectionCosine(AxisMatrix& m, int32_t method, const AxisPoint& p, const AxisPoint& xi,
                     const AxisPoint& xj, const AxisPoint& xr, int32_t& status, double& length) {
  status = 0;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m[At(i)][At(j)] = 0;
  const double dx = xj[1] - xi[1], dy = xj[2] - xi[2], dz = xj[3] - xi[3];
  const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
  length = L;
  if (L < 0.0001) {
    // All three rows are still zero here, so a caller that ignores status gets a zero matrix.
    status = 1;
    return;
  }
  auto& x = m[1];
  auto& y = m[2];
  auto& z = m[3];
  x[1] = dx / L;
  x[2] = dy / L;
  x[3] = dz / L;
  if (method == 7) return;

  if (method <= 0) {
    double c = 1, s = 0;
    const double quarters = p[1] / 90.0;
    if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e9) {
      // Quarter turns are exact: cos 90 degrees worked out in radians is
      // 6e-17, which leaves rounding noise where results are zero.
      static constexpr double cosOf[4] = {1, 0, -1, 0}, sinOf[4] = {0, 1, 0, -1};
      // A negative remainder stays negative in C++, hence the added 4: -90 degrees gives -1, then
      // 3, the same entry as 270 degrees.
      const auto k = static_cast<std::size_t>(((static_cast<long long>(quarters) % 4) + 4) % 4);
      c = cosOf[k];
      s = sinOf[k];
    } else {
      const double theta = p[1] * Pi / 180.0;
      c = std::cos(theta);
      s = std::sin(theta);
    }
    const double l = x[1], mm = x[2], n = x[3];
    const double oneMinus = 1 - n * n;
    const bool vertical = (std::fabs(l) < 0.0001 && std::fabs(mm) < 0.0001) || oneMinus == 0;
    if (!vertical) {
      // d is the horizontal part of x and the divisor below, which is why vertical members are
      // handled apart. For x = (1, 0, 0), angle 0 gives y = (0, 1, 0), and 90 degrees turns y to
      // (0, 0, 1) and z to (0, -1, 0).
      const double d = std::sqrt(oneMinus);
      y[1] = (-mm * c - l * n * s) / d;
      y[2] = (l * c - mm * n * s) / d;
      y[3] = d * s;
      z[1] = (-l * n * c + mm * s) / d;
      z[2] = (-mm * n * c - l * s) / d;
      z[3] = d * c;
    } else if (xi[3] >= xj[3]) {
      // At angle 0, y lies along global X, reversed for a downward member so that the axes stay
      // right-handed with z along global Y.
      x[3] = -1;
      y[1] = -c;
      y[2] = s;
      y[3] = 0;
      z[1] = s;
      z[2] = c;
      z[3] = 0;
    } else {
      x[3] = 1;
      y[1] = c;
      y[2] = s;
      y[3] = 0;
      z[1] = -s;
      z[2] = c;
      z[3] = 0;
    }
    return;
  }

  bool yGiven = false;
  if (method >= 1 && method <= 4) {
    AxisPoint r = xr;
    if (method == 3 || method == 4) r = p;
    double a2 = 0, b2 = 0;
    for (int k = 1; k <= 3; ++k) {
      a2 += (xi[At(k)] - r[At(k)]) * (xi[At(k)] - r[At(k)]);
      b2 += (xj[At(k)] - r[At(k)]) * (xj[At(k)] - r[At(k)]);
    }
    const double t = -0.5 * ((a2 - b2) / L + L);
    std::array<double, 4> v{};
    double vl = 0;
    for (int k = 1; k <= 3; ++k) {
      v[At(k)] = r[At(k)] + t * x[At(k)] - xi[At(k)];
      vl += v[At(k)] * v[At(k)];
    }
    vl = std::sqrt(vl);
    if (vl < 1e-30) {
      vl = 1e-30;
      status = 1;
    }
    yGiven = method == 1 || method == 3;
    auto& row = yGiven ? y : z;
    for (int k = 1; k <= 3; ++k) row[At(k)] = v[At(k)] / vl;
  } else if (method == 5 || method == 6) {
    double gl = std::sqrt(p[1] * p[1] + p[2] * p[2] + p[3] * p[3]);
    if (std::fabs(gl - 1) > 0.05) status = 3;
    if (gl < 1e-30) gl = 1e-30;
    yGiven = method == 5;
    auto& row = yGiven ? y : z;
    for (int k = 1; k <= 3; ++k) row[At(k)] = p[At(k)] / gl;
  }

  std::array<double, 4> c{};
  // The order of the factors keeps x, y, z right-handed whichever of y and z was given.
  if (yGiven) {
    Cross(x, y, c);
  } else {
    Cross(z, x, c);
  }
  double q2 = c[1] * c[1] + c[2] * c[2] + c[3] * c[3];
  if (q2 < 1e-30) {
    status = 2;
    q2 = 1e-30;
  }
  const double q = std::sqrt(q2);
  auto& third = yGiven ? z : y;
  for (int k = 1; k <= 3; ++k) third[At(k)] = c[At(k)] / q;
}

void MemberLocalAxis(AxisMatrix& m, int32_t elementId, int32_t rowI, int32_t rowJ, double& length) {
  int32_t method = 0;
  AxisPoint p{}, xr{};
  if (elementId >= 1 && elementId < TrussIdBase &&
      At(elementId) < FrameMemberTable.size()) {
    const auto& rec = FrameMemberTable[At(elementId)];
    method = rec.AxisMethod;
    // An angle in degrees, a node number or a first component, depending on the method.
    p[1] = vb::Val(rec.AxisP1Text);
    // The second and third numbers are a point's or a vector's other two
    // components: the other methods never read them (every redraw of a
    // diagram asks for the axes of every member).
    if (method >= 3 && method <= 6) {
      p[2] = vb::Val(rec.AxisP2Text);
      p[3] = vb::Val(rec.AxisP3Text);
    }
    if (method == 1 || method == 2) xr = NodePoint(NodeRowOfNumber(p[1]));
  }
  int32_t status = 0;
  DirectionCosine(m, method, p, NodePoint(rowI), NodePoint(rowJ), xr, status, length);
}

void MemberAxisTranspose(AxisMatrix& m, int32_t elementId, int32_t rowI, int32_t rowJ) {
  double length = 0;
  MemberLocalAxis(m, elementId, rowI, rowJ, length);
  AxisTranspose(m);
}

void WallLocalAxis(int32_t elementId, AxisMatrix& m, int32_t& status) {
  const int32_t row = elementId - WallIdBase;
  AxisPoint n[5]{};
  if (row >= 1 && At(row) < WallTable.size()) {
    const auto& w = WallTable[At(row)];
    for (int k = 1; k <= 4; ++k) {
      const int32_t number = w.WallNode[At(k)];
      n[k] = NodePoint(UserNumberInRange(number) ? NodeIndexByNumber[At(number)] : 0);
    }
  }
  AxisPoint a{}, b{};
  for (int k = 1; k <= 3; ++k) {
    a[At(k)] = (n[1][At(k)] + n[2][At(k)]) / 2;
    b[At(k)] = (n[3][At(k)] + n[4][At(k)]) / 2;
  }
  // An id outside the wall table leaves all corners at the origin and so ends here too.
  if (a == b) {
    status = -1;
    return;
  }
  status = 0;
  int32_t inner = 0;
  double length = 0;
  // Method 3 squares y to x, so corner 2 need not lie exactly sideways of a. Corners (0, 0, 0),
  // (4, 0, 0), (4, 0, 3), (0, 0, 3) give x = (0, 0, 1) and y = (1, 0, 0).
  DirectionCosine(m, 3, n[2], a, b, AxisPoint{}, inner, length);
}

}  // namespace zelk::model

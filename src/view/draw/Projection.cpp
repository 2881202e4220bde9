/*
 * Projects model points and maps the result to canvas units or to centimetres on paper.
 * ViewAnglesSet has to run after a change of the view angles or perspective settings, because
 * PointProject works from the sines, cosines and copied shifts it stores. NodeProject feeds node
 * coordinates through the same path; the mapping functions then apply offsets and scales set
 * elsewhere.
 */
#include "view/draw/Projection.h"

#include <cmath>

#include "model/NodeTables.h"
#include "platform/draw/DrawTarget.h"
#include "view/draw/ViewSettings.h"

namespace zelk::view {

void ViewAnglesSet() {
  PerspectiveDepthUsed = PerspectiveDepth;
  PerspectiveShiftXUsed = PerspectiveShiftX;
  PerspectiveShiftYUsed = PerspectiveShiftY;
  PerspectiveShiftZUsed = PerspectiveShiftZ;
  ViewAngleXRad = ViewAngleX * AngleFactor;
  ViewAngleYRad = ViewAngleY * AngleFactor;
  ViewAngleZRad = ViewAngleZ * AngleFactor;
  CosAngleZ = std::cos(ViewAngleZRad);
  SinAngleZ = std::sin(ViewAngleZRad);
  CosAngleX = std::cos(ViewAngleXRad);
  SinAngleX = std::sin(ViewAngleXRad);
  CosAngleY = std::cos(ViewAngleYRad);
  SinAngleY = std::sin(ViewAngleYRad);
}

bool PointProject(double& x, double& y, double& z, double dx, double dy, double dz,
                  double& outX, double& outY) {
  x += dx;
  y += dy;
  z += dz;
  if (PerspectiveFlag == 0) {
    // Turns about z, then x, then y, and drops the depth. With all angles 0 the result is (x, z),
    // a view along the y axis.
    const double a = CosAngleZ * x - SinAngleZ * y;
    const double b = SinAngleZ * x + CosAngleZ * y;
    const double c = CosAngleX * z + SinAngleX * b;
    outX = CosAngleY * a + SinAngleY * c;
    outY = CosAngleY * c - SinAngleY * a;
    return true;
  }
  // A depth of (nearly) 0 would divide by zero: it counts as 1.
  const double depth = std::fabs(PerspectiveDepthUsed) < 1e-12 ? 1.0 : PerspectiveDepthUsed;
  // Only the z angle counts in perspective. At depth 10 with no angles or shifts, a point at y =
  // 10 has w = 2 and appears at half size.
  const double w = (CosAngleZ * y + SinAngleZ * x + PerspectiveShiftYUsed) / depth + 1.0;
  // Written as a negation so that a w that is not a number is refused too.
  if (!(w > PerspectiveMinW)) {
    outX = 0;
    outY = 0;
    return false;
  }
  outX = (CosAngleZ * x - SinAngleZ * y + PerspectiveShiftXUsed) / w;
  outY = (z + PerspectiveShiftZUsed) / w;
  return true;
}

bool NodeProject(int32_t row, double dx, double dy, double dz, double& outX, double& outY) {
  const auto r = static_cast<std::size_t>(row);
  if (row < 0 || r >= model::NodeX.size() || r >= model::NodeY.size() || r >= model::NodeZ.size()) {
    outX = 0;
    outY = 0;
    return false;
  }
  double x = model::NodeX[r], y = model::NodeY[r], z = model::NodeZ[r];
  return PointProject(x, y, z, dx, dy, dz, outX, outY);
}

void PointsTransform(int32_t count, std::vector<double>& xs, std::vector<double>& ys,
                     std::vector<double>& zs, const Matrix3& m) {
  for (int32_t i = 1; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (k >= xs.size() || k >= ys.size() || k >= zs.size()) return;
    // Copies are needed because the first assignment overwrites a value the next two rows still
    // use.
    const double x = xs[k], y = ys[k], z = zs[k];
    xs[k] = m[1][1] * x + m[1][2] * y + m[1][3] * z;
    ys[k] = m[2][1] * x + m[2][2] * y + m[2][3] * z;
    zs[k] = m[3][1] * x + m[3][2] * y + m[3][3] * z;
  }
}

double CanvasMapX(double x) { return (x - ProjectedMinX) * ViewScaleX + ViewMarginX; }
double CanvasMapY(double y) { return (y - ProjectedMinY) * ViewScaleY + ViewMarginY; }
double CanvasUnmapX(double canvasX) { return (canvasX - ViewMarginX) / ViewScaleX + ProjectedMinX; }
double CanvasUnmapY(double canvasY) { return (canvasY - ViewMarginY) / ViewScaleY + ProjectedMinY; }
double PrinterMapX(double x) { return (x - PrintOriginX) * PrintScaleFactor + PrintZoneOriginX; }
double PrinterMapY(double y) {
  // Projected y grows upwards but the page's y downwards. With height 29, scale 1, print origin 0
  // and zone origin 2, y = 5 lands at 22.
  return PrintPaperHeight - ((y - PrintOriginY) * PrintScaleFactor + PrintZoneOriginY);
}

}  // namespace zelk::view

/*
 * Turns the end values and the middle value of one element into ordinates along a local axis and
 * strokes their outline over the view. The ordinates are first scaled lengths; LocalPointsPlace
 * then turns them into view offsets, which are added to axis points already in device coordinates.
 * ParabolaFit supplies the points between the ends only when the middle value leaves the straight
 * line. The point arrays are used from 1 to 17, with 9 the middle and slot 0 empty.
 */
#include "diagrams/draw/MemberCurve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "analysis/ResultTables.h"
#include "diagrams/draw/DiagramGeometry.h"
#include "model/ElementId.h"
#include "model/ModelHeader.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"

namespace zelk::diagrams {

namespace {
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }
constexpr int kSamples = 17;
constexpr int kMiddle = 9;
}  // namespace

// Subtracting the first point's equation from the other two removes C and leaves two equations in
// A and B, solved by determinant. The points (0, 0), (5, 5), (10, 0) give D = -250, B = 2, A =
// -0.2 and C = 0.
void ParabolaFit(double x1, double y1, double x2, double y2, double x3, double y3, double& A, double& B, double& C) {
  if (y1 == y2 && y2 == y3) {
    A = 0, B = 0, C = y1;
    return;
  }
  const double D = (x2 * x2 - x1 * x1) * (x3 - x1) - (x3 * x3 - x1 * x1) * (x2 - x1);
  B = D == 0 ? 0 : ((x2 * x2 - x1 * x1) * (y3 - y1) - (x3 * x3 - x1 * x1) * (y2 - y1)) / D;
  A = 0;
  // Abscissas of equal size and opposite sign have equal squares, so A is taken from whichever
  // point avoids a division by almost zero.
  if (std::fabs(x3 * x3 - x1 * x1) > 0.000001)
    A = (y3 - y1 - B * (x3 - x1)) / (x3 * x3 - x1 * x1);
  else if (std::fabs(x2 * x2 - x1 * x1) > 0.000001)
    A = (y2 - y1 - B * (x2 - x1)) / (x2 * x2 - x1 * x1);
  C = y1 - A * x1 * x1 - B * x1;
}

void MemberCurveDraw(const view::Device& dev, int32_t element, double valueI, double valueJ, double scale,
                     int32_t component) {
  // Truss identifiers lie between the two bases, so past this test an identifier from WallIdBase
  // up is a wall and a lower one a frame member.
  if (element >= model::TrussIdBase && element < model::WallIdBase) return;
  double x1, y1, x2, y2;
  if (!ElementEndsProjected(element, x1, y1, x2, y2)) return;
  const bool wall = element >= model::WallIdBase;
  // Canvas: (x - ProjectedMinX) ViewScaleX + margin; paper: the page mapping.
  const double X1 = dev.MapX(x1), Y1 = dev.MapY(y1), X17 = dev.MapX(x2), Y17 = dev.MapY(y2);

  std::array<double, kSamples + 1> ax{}, ay{}, z{};
  const double sign = component == 1 ? -1.0 : 1.0;  // the ordinate of value v at end i
  z[1] = sign * valueI * scale;
  // The j-end value enters with its sign turned, so a constant moment arrives as opposite end
  // values: 10 and -10 with component 2 and scale 0.1 give ordinates 1 and 1.
  z[kSamples] = -sign * valueJ * scale;
  ax[1] = X1, ay[1] = Y1, ax[kSamples] = X17, ay[kSamples] = Y17;

  bool curved = false;
  bool shortAxis = false;
  if (!wall) {
    const auto& rec = At(element) < analysis::MemberEndForces.size() ? analysis::MemberEndForces[At(element)]
                                                                      : analysis::MemberForceRecord{};
    const double mc = component == 1 ? rec.MiddleValue[1] : rec.MiddleValue[2];
    z[kMiddle] = sign * mc * scale;
    // With both end ordinates zero the tolerance is zero too, and the smallest middle value makes
    // the member curved.
    const double tol = std::max(std::fabs(z[1]), std::fabs(z[kSamples])) / 10000;
    double a1 = 0, a17 = 0;
    bool hasAbscissa = true;
    if (X17 != X1)
      a1 = X1, a17 = X17;
    else if (Y17 != Y1)
      a1 = Y1, a17 = Y17;
    else
      hasAbscissa = false;
    // The chord's height at mid-length is the mean of the end ordinates, whichever device axis
    // serves as abscissa. A member seen end-on has neither and stays straight.
    if (hasAbscissa) {
      const double k = (z[kSamples] - z[1]) / (a17 - a1);
      const double m = z[1] - k * a1;
      const double zl = k * (a1 + a17) / 2 + m;
      curved = std::fabs(zl - z[kMiddle]) > tol;
    }
  }
  if (curved) {
    const double dX = X17 - X1, dY = Y17 - Y1, L = std::sqrt(dX * dX + dY * dY);
    double A, B, C;
    if (L > 0.0001) {
      ParabolaFit(0, z[1], L / 2, z[kMiddle], L, z[kSamples], A, B, C);
      for (int i = 2; i <= kSamples - 1; ++i) {
        const double t = (i - 1) / 16.0;
        ax[At(i)] = X1 + t * dX, ay[At(i)] = Y1 + t * dY;
        z[At(i)] = A * (L * t) * (L * t) + B * (L * t) + C;
      }
    } else {
      // On an axis this short only the middle point is added, fitted over a unit length so that
      // the result does not depend on L.
      shortAxis = true;
      ParabolaFit(0, z[1], 0.5, z[kMiddle], 1, z[kSamples], A, B, C);
      ax[kMiddle] = X1 + 0.5 * dX, ay[kMiddle] = Y1 + 0.5 * dY;
      z[kMiddle] = A * 0.25 + B * 0.5 + C;
    }
  }

  int32_t a, b, c, d;
  ElementEndNodes(element, a, b, c, d);
  model::AxisMatrix m;
  if (!ElementAxes(element, a, b, m)) return;
  // The ordinates as view offsets (no base), then set on their axis points.
  std::array<double, kSamples + 1> lx{}, ly{}, lz{}, dh{}, dv{};
  (component == 1 ? lz : ly) = z;
  LocalPointsPlace(dev, m, kSamples, lx, ly, lz, 0, 0, dh, dv);
  std::array<double, kSamples + 1> cx{}, cy{};
  for (int i = 1; i <= kSamples; ++i) {
    const auto k = At(i);
    if (dev.screen)
      cx[k] = ax[k] + dh[k] * view::ViewScaleX, cy[k] = ay[k] + dv[k] * view::ViewScaleY;
    else
      cx[k] = ax[k] - dh[k] * view::PrintScaleFactor, cy[k] = ay[k] - dv[k] * view::PrintScaleFactor;
  }

  // The i-end ordinate, on through the curve, then the j-end ordinate.
  std::array<std::pair<double, double>, kSamples + 1> line{};
  // The longest outline fills the array exactly: the axis point, the i-end tip, 15 inner points
  // and the j-end tip make 18.
  std::size_t n = 0;
  line[n++] = {ax[1], ay[1]};
  line[n++] = {cx[1], cy[1]};
  if (curved && !shortAxis) {
    for (int i = 2; i < kSamples; ++i) line[n++] = {cx[At(i)], cy[At(i)]};
  } else if (curved) {
    line[n++] = {cx[kMiddle], cy[kMiddle]};
  }
  line[n++] = {cx[kSamples], cy[kSamples]};
  OpenLineDraw(dev, line.data(), n);
  // The outline stops at the j-end tip, so the stroke back to the axis is drawn separately.
  OpenLineDraw(dev, {{ax[kSamples], ay[kSamples]}, {cx[kSamples], cy[kSamples]}});
}

}  // namespace zelk::diagrams

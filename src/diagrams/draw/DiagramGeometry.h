#pragma once
// What the member force diagrams share below their procedures: element end
// nodes and positions, local axes, the turn of global offsets into view
// offsets, and the guarded line writer (a non-finite point never reaches the
// device).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>

#include "model/LocalAxes.h"
#include "platform/draw/DrawTarget.h"

namespace zelk::view {
struct Device;
}

namespace zelk::diagrams {

// Node row of a node number, 0 when the number names no node.
int32_t NodeRowOfNumber(int32_t number);

// The nodes that fix an element's two ends: a frame member's or truss's end
// nodes (a and b; c, d 0); a wall's bottom corners Node1, Node2 (a, b) and
// top corners Node3, Node4 (c, d). False for an identifier naming no element.
bool ElementEndNodes(int32_t e, int32_t& a, int32_t& b, int32_t& c, int32_t& d);

// An element's section class and the node rows of its ends as the model
// gives them (model::ElementSectionKind; 0 where it gives none).
void ElementKindRows(int32_t e, int32_t& kind, int32_t& rowI, int32_t& rowJ);

// The model length between the nodes ElementEndNodes gives as a and b, 0
// where a node is missing (a wall's: between its bottom corners).
double ElementEndsDistance(int32_t e);

// Projected positions of end 1 and end 2 (a wall's edge midpoints).
bool ElementEndsProjected(int32_t e, double& x1, double& y1, double& x2, double& y2);

// The device's length of one model unit of offset: ViewScaleY on the screen,
// -PrintScaleFactor on paper.
double OffsetFactor(const view::Device& dev);

// Local axes of an element (rows: local x, y, z in global components): a
// frame member or truss from its end-node rows, a wall from its corners;
// false for a wall whose edge midpoints coincide.
bool ElementAxes(int32_t e, int32_t nodeI, int32_t nodeJ, model::AxisMatrix& m);

// While one lives, the element lookups above (end nodes, class and rows,
// length, axes) keep what they find for each element in a table that
// outlives the drawing: a scroll or a zoom redraws the same members in the
// same members' axes, and finding them again was most of a diagram's own
// work. The table is the model's as it was when its count
// (model::ModelRevision) stood where it stands now, for the same number of
// elements and node rows; when any of them has moved it is found afresh.
// Nothing is kept while the model is marked modified: no result is shown
// then, and an edit may not have reached the count yet. Outside one, every
// lookup reads the model.
class ElementGeometryKept {
 public:
  ElementGeometryKept();
  ~ElementGeometryKept();
  ElementGeometryKept(const ElementGeometryKept&) = delete;
  ElementGeometryKept& operator=(const ElementGeometryKept&) = delete;
};

// Drops the kept table: the next drawing finds every element afresh.
void ElementGeometryForget();

// While one lives, nothing is kept or read from the table (every lookup
// reads the model), so that a picture can be drawn as a first drawing draws
// it and set beside one drawn from the table.
class ElementGeometryBypass {
 public:
  ElementGeometryBypass();
  ~ElementGeometryBypass();
  ElementGeometryBypass(const ElementGeometryBypass&) = delete;
  ElementGeometryBypass& operator=(const ElementGeometryBypass&) = delete;
};

// Global offset of a local point.
void LocalToGlobal(const model::AxisMatrix& m, double lx, double ly, double lz, double& gx, double& gy,
                   double& gz);

// Offsets along the global axes (entries 1..n) turned by the rotation of
// the parallel projection (no perspective) into target offsets and set on the
// base point; out entry 0 is the base point. On paper the x offsets and the
// y and z angles change sign, for the page's downward y axis; the caller's
// offsets are not changed. (The view's own point turn does the same for the
// load and support symbols; the diagrams keep this one until it is shared.)
void OffsetsTurn(const view::Device& dev, int32_t n, std::span<const double> dx, std::span<const double> dy,
                 std::span<const double> dz, std::span<double> outX, std::span<double> outY, double baseX,
                 double baseY);

// Local points 1..n (at most 17) of an element with the axes m, turned for
// the view and set on the base point; out entry 0 is the base point.
void LocalPointsPlace(const view::Device& dev, const model::AxisMatrix& m, int32_t n, std::span<const double> lx,
                      std::span<const double> ly, std::span<const double> lz, double baseX, double baseY,
                      std::span<double> outX, std::span<double> outY);

// The terms of the view's turn on one side (screen or paper), as every
// offset of a diagram is turned with them.
struct TurnTerms {
  double x = 0, y = 0, z = 0, sign = 0;  // sign 0: none kept
  double ca = 1, sa = 0, cb = 1, sb = 0, cg = 1, sg = 0;
};
// The terms for the view's angles now, on the device's side.
const TurnTerms& TurnTermsNow(const view::Device& dev);

// One global offset turned and set on the base point.
inline void OffsetTurn(const TurnTerms& t, double dx, double dy, double dz, double baseX, double baseY,
                       double& outX, double& outY) {
  const double x = t.sign * dx;
  const double tx = t.cg * x - t.sg * dy;
  const double ty = t.cg * dy + t.sg * x;
  const double tz = t.ca * dz + t.sa * ty;
  outX = t.sb * tz + t.cb * tx + baseX;
  outY = -t.sb * tx + t.cb * tz + baseY;
}

// One local point at v along local axis `axis`, turned with the terms and
// set on the base point. The other two local components are zeros taken
// through the same sums as any local point's, so that a point comes out as
// LocalPointsPlace places it to the last bit (a non-finite axis spoils it
// alike).
inline void AxisOffsetPlace(const TurnTerms& turn, const model::AxisMatrix& m, int32_t axis, double v,
                            double baseX, double baseY, double& outX, double& outY) {
  const double lx = axis == 1 ? v : 0.0, ly = axis == 2 ? v : 0.0, lz = axis == 3 ? v : 0.0;
  const double gx = lx * m[1][1] + ly * m[2][1] + lz * m[3][1];
  const double gy = lx * m[1][2] + ly * m[2][2] + lz * m[3][2];
  const double gz = lx * m[1][3] + ly * m[2][3] + lz * m[3][3];
  OffsetTurn(turn, gx, gy, gz, baseX, baseY, outX, outY);
}

// One open line through target points; nothing is drawn when a point is not
// finite.
void OpenLineDraw(const view::Device& dev, std::initializer_list<std::pair<double, double>> points);
void OpenLineDraw(const view::Device& dev, const std::pair<double, double>* points, std::size_t count);

// The device pixel of a target point as an open line takes it (the
// device's scaling, halves to even); false for a point not finite or past a
// hundred million pixels, which no page holds.
inline bool OpenLinePoint(double scaleLeft, double scaleTop, double pixelsPerUnitX, double pixelsPerUnitY, double x,
                          double y, draw::Point& out) {
  constexpr double kFar = 1e8;
  const double px = (x - scaleLeft) * pixelsPerUnitX;
  const double py = (y - scaleTop) * pixelsPerUnitY;
  // Written so that a NaN fails every test: it is never within the range.
  if (!(px <= kFar && px >= -kFar && py <= kFar && py >= -kFar)) return false;
  out = {draw::RoundHalfEven(px), draw::RoundHalfEven(py)};
  return true;
}

}  // namespace zelk::diagrams

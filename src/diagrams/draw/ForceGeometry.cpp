/*
 * Looks up member-end results and turns them into open lines on the device. An element's id range
 * selects the result table, and its end nodes give the device position. Strips and arrows are laid
 * out as a few points in the element's local axes, then placed on a base point with those axes and
 * the view's turn. Strips collect in a small buffer and leave in runs, while arrows are drawn at
 * once. An element whose axes cannot be found gets no strokes.
 */
#include "diagrams/draw/ForceGeometry.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "analysis/ResultTables.h"
#include "diagrams/draw/DiagramGeometry.h"
#include "model/ElementId.h"
#include "model/ModelHeader.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewState.h"

namespace zelk::diagrams {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// Index of a code's value in the end-value pairs (Ni, Nj, Qyi, Qyj, ...).
int EndValueIndex(int32_t code) {
  // Codes 2 to 11 are their own slots, which leaves slots 0 and 1 for the axial pair, so N at j
  // needs the separate code 12. The ratios 21 and 22 get -1, so RecordValue must test for them
  // first.
  if (code == 1) return 0;
  if (code == 12) return 1;
  if (code >= 2 && code <= 11) return code;
  return -1;
}

double RecordValue(const analysis::MemberForceRecord& r, int32_t code) {
  if (code == 21) return r.PlottedRatio1;
  if (code == 22) return r.PlottedRatio2;
  const int k = EndValueIndex(code);
  return k < 0 ? 0.0 : r.EndValue[At(k)];
}

double ElementValue(int32_t e, int32_t code) {
  const auto& h = model::ModelHeader;
  // Rows count from 1 in each id range, so an id equal to a base itself gives row 0 and the value
  // 0. Each row is checked against both the model's count and the table's size, as the two can
  // differ.
  if (e >= 1 && e < model::TrussIdBase) {
    if (e > h.FrameMemberCount || At(e) >= analysis::MemberEndForces.size()) return 0;
    return RecordValue(analysis::MemberEndForces[At(e)], code);
  }
  if (e >= model::TrussIdBase && e < model::WallIdBase) {
    const int32_t r = e - model::TrussIdBase;
    if (r < 1 || r > h.TrussCount || At(r) >= analysis::TrussForces.size()) return 0;
    const auto& t = analysis::TrussForces[At(r)];
    switch (code) {
      case 1: return t.AxialForce;
      // A truss stores one force for both ends; the j end is the same number with its sign turned.
      case 12: return -t.AxialForce;
      case 21: return t.PlottedRatio1;
      case 22: return t.PlottedRatio2;
      default: return 0;
    }
  }
  if (e >= model::WallIdBase) {
    const int32_t r = e - model::WallIdBase;
    if (r < 1 || r > h.WallCount || At(r) >= analysis::WallEndForces.size()) return 0;
    // Codes outside this list give 0 for a wall even where its record has a slot for them.
    const bool carried = code == 1 || code == 12 || code == 2 || code == 3 || code == 10 || code == 11;
    return carried ? RecordValue(analysis::WallEndForces[At(r)], code) : 0.0;
  }
  return 0;
}

struct DevicePoint {
  double x = 0, y = 0;
};

// The row is not range-checked here, so it must come from a successful node lookup.
DevicePoint MapNode(const view::Device& dev, int32_t row) {
  return {dev.MapX(view::NodeScreenX[At(row)]), dev.MapY(view::NodeScreenY[At(row)])};
}

// Local points 1..n, each (along, across), across in local z for axis 3,
// else local y; turned for the view and set on the base point.
template <std::size_t N>
std::array<DevicePoint, N> AcrossPointsPlace(const view::Device& dev, const model::AxisMatrix& m, int32_t axis,
                                             const std::array<std::array<double, 2>, N>& points, DevicePoint base) {
  // Entry 0 is a filler so that points keep their numbers from 1: an array of 7 carries 6 points,
  // and 6 is the count passed on.
  std::array<double, N> lx{}, ly{}, lz{}, ox{}, oy{};
  for (std::size_t i = 1; i < N; ++i) {
    lx[i] = points[i][0];
    (axis == 3 ? lz : ly)[i] = points[i][1];
  }
  LocalPointsPlace(dev, m, static_cast<int32_t>(N - 1), lx, ly, lz, base.x, base.y, ox, oy);
  std::array<DevicePoint, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = {ox[i], oy[i]};
  return out;
}

}  // namespace

// The end selects only the position and the code only the value, so the caller must pair them: end
// 2 with code 1 would put the i value at j. Without end nodes the result is 0 at (0, 0), which a
// caller cannot tell from a true zero by the value alone.
double DiagramValueLookup(const view::Device& dev, int32_t e, int32_t end, int32_t code, double factor,
                          double& x, double& y) {
  x = y = 0;
  int32_t a, b, c, d;
  if (!ElementEndNodes(e, a, b, c, d)) return 0;
  if (e < model::WallIdBase) {
    const DevicePoint p = MapNode(dev, end == 1 ? a : b);
    x = p.x, y = p.y;
  } else {
    const DevicePoint p = MapNode(dev, end == 1 ? a : c), q = MapNode(dev, end == 1 ? b : d);
    x = (p.x + q.x) / 2, y = (p.y + q.y) / 2;
  }
  return ElementValue(e, code) * factor;
}

namespace {

// A count rather than a flag, so that nested guards keep the mode on until the last one ends.
int oneByOne = 0;

}  // namespace

StressStripsOneByOne::StressStripsOneByOne() { ++oneByOne; }
StressStripsOneByOne::~StressStripsOneByOne() { --oneByOne; }

// The one-by-one mode is read here once, so a guard created later does not affect this run.
StressStrips::StressStrips(const view::Device& dev, int32_t axis, int32_t e, int32_t nodeI, int32_t nodeJ, double L,
                           double xi, double yi, double xj, double yj, double factor)
    : dev_(dev),
      axis_(axis),
      e_(e),
      nodeI_(nodeI),
      nodeJ_(nodeJ),
      L_(L),
      xi_(xi),
      yi_(yi),
      xj_(xj),
      yj_(yj),
      factor_(factor),
      k_(OffsetFactor(dev) * factor),
      oneByOne_(oneByOne > 0) {}

void StressStrips::Add(double w1, double w2, double a, double b) {
  Hold(w1, w2, a, b);
  if (oneByOne_) Draw();
}

void StressStrips::Hold(double w1, double w2, double a, double b) {
  DevicePoint A{xi_, yi_}, B{xj_, yj_};
  // A strip over the whole element needs no length; a piece of an element
  // without length has no place along it and runs over the whole element.
  if ((a != 0 || b != 0) && L_ > 0) {
    // b is measured back from end 2: with L = 6, a = 2 and b = 1 the strip runs from 2/6 to 5/6 of
    // the element.
    A = {xi_ + (xj_ - xi_) * a / L_, yi_ + (yj_ - yi_) * a / L_};
    B = {xi_ + (xj_ - xi_) * (L_ - b) / L_, yi_ + (yj_ - yi_) * (L_ - b) / L_};
  }
  // Looked up at the first strip and remembered even on failure, so later strips neither repeat
  // the search nor draw.
  if (axesState_ == 0) {
    axesState_ = ElementAxes(e_, nodeI_, nodeJ_, m_) ? 1 : -1;
    turn_ = &TurnTermsNow(dev_);
  }
  if (axesState_ < 0) return;
  // Points 1 and 2 offset along the axis, both set on A; point 2 then moves
  // to the end of the strip.
  const int32_t ax = axis_ >= 1 && axis_ <= 3 ? axis_ : 2;
  DevicePoint p1, p2;
  AxisOffsetPlace(*turn_, m_, ax, k_ * w1, A.x, A.y, p1.x, p1.y);
  AxisOffsetPlace(*turn_, m_, ax, k_ * w2, A.x, A.y, p2.x, p2.y);
  p2 = {p2.x + B.x - A.x, p2.y + B.y - A.y};
  // The buffer of 64 points holds 16 strips; the 17th first sends those out.
  if (count_ + 4 > kHeld) Draw();
  // Points are written beyond the count, which moves on only when all four succeed, so the next
  // strip overwrites a rejected one.
  draw::Point* out = held_.points + count_;
  const double left = dev_.scaleLeft, top = dev_.scaleTop, perX = dev_.pixelsPerUnitX, perY = dev_.pixelsPerUnitY;
  // A strip with a point that is no place on the device is not drawn.
  if (OpenLinePoint(left, top, perX, perY, A.x, A.y, out[0]) &&
      OpenLinePoint(left, top, perX, perY, p1.x, p1.y, out[1]) &&
      OpenLinePoint(left, top, perX, perY, p2.x, p2.y, out[2]) &&
      OpenLinePoint(left, top, perX, perY, B.x, B.y, out[3]))
    count_ += 4;
}

void StressStrips::Draw() {
  if (count_ == 0) return;
  // Each group of four is its own polyline; one line through the whole buffer would join
  // neighbouring strips.
  for (std::size_t i = 0; i < count_; i += 4) dev_.target.Polyline(std::span<const draw::Point>(held_.points + i, 4));
  count_ = 0;
}

void AxialArrowDraw(const view::Device& dev, int32_t e, double v, double u, double X1, double Y1, double X2,
                    double Y2, int32_t axis) {
  if (v == 0) return;
  // Length follows the magnitude alone, so v = -50 with u = 100 gives half a unit times the offset
  // factor. u must not be 0.
  const double h = OffsetFactor(dev) * std::fabs(v) / u;
  const double g = dev.screen ? 33.0 / 40.0 * view::MarkBaseSize : -36.0 / dev.pixelsPerUnitX;
  int32_t c = 0, nodeI = 0, nodeJ = 0;
  ElementKindRows(e, c, nodeI, nodeJ);
  const DevicePoint p{dev.MapX(X1), dev.MapY(Y1)}, q{dev.MapX(X2), dev.MapY(Y2)};
  DevicePoint base{(p.x + q.x) / 2, (p.y + q.y) / 2};
  // Averaging the start with the midpoint puts the arrow a quarter of the way along: 0 and 100
  // give 50, then 25. Class 4 does so only when it runs towards smaller X.
  if (c == 3 || c == 5 || (c == 4 && X1 - X2 > 0.001)) base = {(p.x + base.x) / 2, (p.y + base.y) / 2};
  // Tips at +-0.5h with the heads outward for tension, at +-0.327h with the
  // heads inward for compression; barbs 0.05h to either side.
  const bool tension = v > 0;
  const double outer = 0.5 * h, inner = 0.327 * h;
  std::array<std::array<double, 2>, 7> pt{};
  pt[1] = {-(tension ? inner : outer), g - 0.05 * h};
  pt[2] = {-(tension ? outer : inner), g};
  pt[3] = {-(tension ? inner : outer), g + 0.05 * h};
  pt[4] = {tension ? inner : outer, g - 0.05 * h};
  pt[5] = {tension ? outer : inner, g};
  pt[6] = {tension ? inner : outer, g + 0.05 * h};
  // A member upright on the view gets its arrow on the other side.
  if (std::fabs(X1 - X2) < 0.0001)
    for (auto& each : pt) each = {-each[0], -each[1]};
  model::AxisMatrix m;
  if (!ElementAxes(e, nodeI, nodeJ, m)) return;
  const std::array<DevicePoint, 7> d = AcrossPointsPlace(dev, m, axis, pt, base);
  OpenLineDraw(dev, {{d[1].x, d[1].y}, {d[2].x, d[2].y}, {d[3].x, d[3].y}});
  // The shaft joins the tips, so it is h long in tension but only 0.654h in compression.
  OpenLineDraw(dev, {{d[2].x, d[2].y}, {d[5].x, d[5].y}});
  OpenLineDraw(dev, {{d[4].x, d[4].y}, {d[5].x, d[5].y}, {d[6].x, d[6].y}});
}

void ShearArrowDraw(const view::Device& dev, int32_t e, double vs, double ve, double u, double X1, double Y1,
                    double X2, double Y2, int32_t axis, int32_t mode) {
  const double q = OffsetFactor(dev) / u;
  const DevicePoint S{dev.MapX(X1), dev.MapY(Y1)}, E{dev.MapX(X2), dev.MapY(Y2)};
  int32_t c = 0, nodeI = 0, nodeJ = 0;
  ElementKindRows(e, c, nodeI, nodeJ);
  struct Position {
    int index;
    DevicePoint base;
    double value;
  };
  const auto at = [&](double t) { return DevicePoint{S.x + (E.x - S.x) * t, S.y + (E.y - S.y) * t}; };
  std::array<Position, 2> positions{};
  int count = 0;
  // With mode 0, vs = 10 and ve = -10 sum to 0 and give one centre mark; ve = -4 leaves 6 and
  // gives two marks, of 10 and 4.
  if (mode == 1 || std::fabs(vs + ve) >= 0.00001) {
    positions[0] = {1, at(1.0 / 6.0), vs};
    positions[1] = {2, at(5.0 / 6.0), -ve};
    count = 2;
  } else {
    positions[0] = {3, at(0.5), vs};
    count = 1;
  }
  model::AxisMatrix m{};
  bool axesKnown = false;
  for (int i = 0; i < count; ++i) {
    const Position& pos = positions[At(i)];
    const double h = q * pos.value;
    if (!axesKnown) {
      if (!ElementAxes(e, nodeI, nodeJ, m)) return;
      axesKnown = true;
    }
    // Skips this position only; the other end may still have an arrow.
    if (pos.value == 0) continue;
    // For h = 10 the shaft runs from -5 to 5 across and the barbs end 1 to either side. At the
    // ends both barbs meet at point 2 as a full head; the centre mark has one half barb at each
    // end of the shaft, pointing opposite ways. A negative h turns the arrow round.
    const double barbAcross = pos.index == 3 ? -0.154 * h : 0.154 * h;
    const std::array<std::array<double, 2>, 5> local = {
        {{0, 0}, {0, -0.5 * h}, {0, 0.5 * h}, {-0.1 * std::fabs(h), 0.154 * h}, {0.1 * std::fabs(h), barbAcross}}};
    const std::array<DevicePoint, 5> p = AcrossPointsPlace(dev, m, axis, local, pos.base);
    const DevicePoint &p1 = p[1], &p2 = p[2], &p3 = p[3], &p4 = p[4];
    OpenLineDraw(dev, {{p1.x, p1.y}, {p2.x, p2.y}, {p3.x, p3.y}});
    const DevicePoint from = pos.index == 3 ? p1 : p2;
    OpenLineDraw(dev, {{from.x, from.y}, {p4.x, p4.y}});
  }
}

}  // namespace zelk::diagrams

#include "diagrams/draw/DiagramGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "diagrams/draw/TurnTerms.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::diagrams {

namespace {
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }
}  // namespace

int32_t NodeRowOfNumber(int32_t number) {
  if (!model::UserNumberInRange(number) || At(number) >= model::NodeIndexByNumber.size()) return 0;
  const int32_t row = model::NodeIndexByNumber[At(number)];
  return row > 0 && At(row) < view::NodeScreenX.size() && At(row) < view::NodeScreenY.size() ? row : 0;
}

bool ElementEndNodes(int32_t e, int32_t& a, int32_t& b, int32_t& c, int32_t& d) {
  const auto& h = model::ModelHeader;
  a = b = c = d = 0;
  if (e <= 0) return false;
  if (e < model::TrussIdBase) {
    if (e > h.FrameMemberCount || At(e) >= model::MemberNodeI.size() || At(e) >= model::MemberNodeJ.size())
      return false;
    a = NodeRowOfNumber(model::MemberNodeI[At(e)]);
    b = NodeRowOfNumber(model::MemberNodeJ[At(e)]);
  } else if (e < model::WallIdBase) {
    const int32_t r = e - model::TrussIdBase;
    if (r < 1 || r > h.TrussCount || At(r) >= model::TrussTable.size()) return false;
    a = NodeRowOfNumber(model::TrussTable[At(r)].NodeI);
    b = NodeRowOfNumber(model::TrussTable[At(r)].NodeJ);
  } else {
    const int32_t r = e - model::WallIdBase;
    if (r < 1 || r > h.WallCount || At(r) >= model::WallTable.size()) return false;
    const auto& w = model::WallTable[At(r)].WallNode;
    a = NodeRowOfNumber(w[1]);
    b = NodeRowOfNumber(w[2]);
    c = NodeRowOfNumber(w[3]);
    d = NodeRowOfNumber(w[4]);
  }
  return true;
}

bool ElementEndsProjected(int32_t e, double& x1, double& y1, double& x2, double& y2) {
  int32_t a, b, c, d;
  if (!ElementEndNodes(e, a, b, c, d)) return false;
  const auto& X = view::NodeScreenX;
  const auto& Y = view::NodeScreenY;
  if (e < model::WallIdBase) {
    x1 = X[At(a)], y1 = Y[At(a)], x2 = X[At(b)], y2 = Y[At(b)];
  } else {
    x1 = (X[At(a)] + X[At(b)]) / 2, y1 = (Y[At(a)] + Y[At(b)]) / 2;
    x2 = (X[At(c)] + X[At(d)]) / 2, y2 = (Y[At(c)] + Y[At(d)]) / 2;
  }
  return true;
}

double OffsetFactor(const view::Device& dev) { return dev.screen ? view::ViewScaleY : -view::PrintScaleFactor; }

namespace {

// The axes ElementAxes found last, while a diagram is drawn.
struct KeptAxes {
  int depth = 0;
  bool held = false;
  int32_t e = 0, nodeI = 0, nodeJ = 0;
  bool found = false;
  model::AxisMatrix m{};
};
KeptAxes keptAxes;

bool ElementAxesFind(int32_t e, int32_t nodeI, int32_t nodeJ, model::AxisMatrix& m) {
  m = {};
  if (e < model::WallIdBase) {
    double length = 0;
    model::MemberLocalAxis(m, e, nodeI, nodeJ, length);
    return true;
  }
  int32_t status = 0;
  model::WallLocalAxis(e, m, status);
  return status >= 0;
}

}  // namespace

ElementAxesKept::ElementAxesKept() {
  ++keptAxes.depth;
  keptAxes.held = false;
}

ElementAxesKept::~ElementAxesKept() {
  --keptAxes.depth;
  keptAxes.held = false;
}

bool ElementAxes(int32_t e, int32_t nodeI, int32_t nodeJ, model::AxisMatrix& m) {
  KeptAxes& k = keptAxes;
  if (k.depth == 0) return ElementAxesFind(e, nodeI, nodeJ, m);
  if (!k.held || k.e != e || k.nodeI != nodeI || k.nodeJ != nodeJ) {
    k.found = ElementAxesFind(e, nodeI, nodeJ, k.m);
    k.e = e, k.nodeI = nodeI, k.nodeJ = nodeJ;
    k.held = true;
  }
  m = k.m;
  return k.found;
}

void LocalToGlobal(const model::AxisMatrix& m, double lx, double ly, double lz, double& gx, double& gy,
                   double& gz) {
  gx = lx * m[1][1] + ly * m[2][1] + lz * m[3][1];
  gy = lx * m[1][2] + ly * m[2][2] + lz * m[3][2];
  gz = lx * m[1][3] + ly * m[2][3] + lz * m[3][3];
}

namespace {

// The rotation's terms for the last angles and side a diagram turned
// offsets at: a diagram turns tens of thousands of offsets at one angle.
struct TurnTerms {
  double x = 0, y = 0, z = 0, sign = 0;  // sign 0: none kept
  double ca = 1, sa = 0, cb = 1, sb = 0, cg = 1, sg = 0;
};
TurnTerms keptTurn;

}  // namespace

void TurnTermsForget() { keptTurn = {}; }

void OffsetsTurn(const view::Device& dev, int32_t n, std::span<const double> dx, std::span<const double> dy,
                 std::span<const double> dz, std::span<double> outX, std::span<double> outY, double baseX,
                 double baseY) {
  if (outX.empty() || outY.empty()) return;
  const double sign = dev.screen ? 1.0 : -1.0;
  TurnTerms& turn = keptTurn;
  if (turn.sign != sign || turn.x != view::ViewAngleX || turn.y != view::ViewAngleY || turn.z != view::ViewAngleZ) {
    const double alpha = view::ViewAngleX * view::AngleFactor;
    const double beta = sign * view::ViewAngleY * view::AngleFactor;
    const double gamma = sign * view::ViewAngleZ * view::AngleFactor;
    turn = {view::ViewAngleX, view::ViewAngleY, view::ViewAngleZ, sign, std::cos(alpha), std::sin(alpha),
            std::cos(beta),   std::sin(beta),   std::cos(gamma),  std::sin(gamma)};
  }
  const double ca = turn.ca, sa = turn.sa, cb = turn.cb, sb = turn.sb, cg = turn.cg, sg = turn.sg;
  const std::size_t count = std::min({static_cast<std::size_t>(std::max(n, 0)), dx.size() - 1, dy.size() - 1,
                                      dz.size() - 1, outX.size() - 1, outY.size() - 1});
  outX[0] = baseX;
  outY[0] = baseY;
  for (std::size_t i = 1; i <= count; ++i) {
    const double x = sign * dx[i];
    const double tx = cg * x - sg * dy[i];
    const double ty = cg * dy[i] + sg * x;
    const double tz = ca * dz[i] + sa * ty;
    outX[i] = sb * tz + cb * tx + baseX;
    outY[i] = -sb * tx + cb * tz + baseY;
  }
}

void LocalPointsPlace(const view::Device& dev, const model::AxisMatrix& m, int32_t n, std::span<const double> lx,
                      std::span<const double> ly, std::span<const double> lz, double baseX, double baseY,
                      std::span<double> outX, std::span<double> outY) {
  constexpr int32_t kMost = 17;
  // Left unset: only entries 1..count are written and read, and clearing
  // all eighteen of each cost more than the turn itself (a redraw places
  // points for every strip of every member).
  std::array<double, kMost + 1> gx, gy, gz;
  const int32_t count = std::min({n, kMost, static_cast<int32_t>(lx.size()) - 1, static_cast<int32_t>(ly.size()) - 1,
                                  static_cast<int32_t>(lz.size()) - 1});
  for (int32_t i = 1; i <= count; ++i) {
    const auto k = At(i);
    LocalToGlobal(m, lx[k], ly[k], lz[k], gx[k], gy[k], gz[k]);
  }
  OffsetsTurn(dev, count, gx, gy, gz, outX, outY, baseX, baseY);
}

void OpenLineDraw(const view::Device& dev, const std::pair<double, double>* points, std::size_t count) {
  // Past a hundred million pixels a point is no longer a place on any page.
  constexpr double kFar = 1e8;
  for (std::size_t i = 0; i < count; ++i) {
    const double px = (points[i].first - dev.scaleLeft) * dev.pixelsPerUnitX;
    const double py = (points[i].second - dev.scaleTop) * dev.pixelsPerUnitY;
    if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > kFar || std::fabs(py) > kFar) return;
  }
  // The curve as one call: a redraw draws hundreds of thousands of these
  // segments, and the surface queues a curve's points together.
  constexpr std::size_t kHeld = 32;
  // Room for a curve's points, not cleared: each call writes the points it
  // hands on, and clearing the room took a tenth of this call.
  union Held {
    Held() {}
    draw::Point points[kHeld];
  } held;
  std::vector<draw::Point> more;
  draw::Point* device = held.points;
  if (count > kHeld) {
    more.resize(count);
    device = more.data();
  }
  for (std::size_t i = 0; i < count; ++i) device[i] = dev.ToDevice(points[i].first, points[i].second);
  dev.target.Polyline(std::span<const draw::Point>(device, count));
}

void OpenLineDraw(const view::Device& dev, std::initializer_list<std::pair<double, double>> points) {
  OpenLineDraw(dev, points.begin(), points.size());
}

}  // namespace zelk::diagrams

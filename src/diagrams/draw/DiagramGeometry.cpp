#include "diagrams/draw/DiagramGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "diagrams/draw/TurnTerms.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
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

namespace {

bool ElementEndNodesFind(int32_t e, int32_t& a, int32_t& b, int32_t& c, int32_t& d) {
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

double NodesDistance(int32_t a, int32_t b) {
  const auto& X = model::NodeX;
  const auto& Y = model::NodeY;
  const auto& Z = model::NodeZ;
  if (At(a) >= X.size() || At(b) >= X.size() || At(a) >= Y.size() || At(b) >= Y.size() || At(a) >= Z.size() ||
      At(b) >= Z.size())
    return 0;
  const double dx = X[At(b)] - X[At(a)], dy = Y[At(b)] - Y[At(a)], dz = Z[At(b)] - Z[At(a)];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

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

// What the lookups found for one element, each part found when first asked.
struct KeptElement {
  uint64_t stamp = 0;  // the table's stamp when found; another stamp: not found yet
  bool kindFound = false, endsFound = false, axesFound = false;
  int32_t kind = 0, rowI = 0, rowJ = 0;
  bool ends = false;
  int32_t a = 0, b = 0, c = 0, d = 0;
  double distance = 0;
  bool axes = false;
  int32_t axesI = 0, axesJ = 0;  // the rows the axes were found from
  model::AxisMatrix m{};
};

// What the kept table stands for: the model's count, its element and node
// numbers, and a fingerprint of the node places and element ends (a node
// moved or a member reconnected shows here even before the count moves).
struct KeptKey {
  uint64_t revision = 0;
  int32_t frames = 0, trusses = 0, walls = 0, nodes = 0;
  std::size_t nodeRows = 0, screenRows = 0;
  uint64_t fingerprint = 0;
  bool operator==(const KeptKey&) const = default;
};

uint64_t Mixed(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

uint64_t Bits(double v) {
  uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  return u;
}

KeptKey KeyNow() {
  const auto& h = model::ModelHeader;
  KeptKey k;
  k.revision = model::ModelRevision();
  k.frames = h.FrameMemberCount, k.trusses = h.TrussCount, k.walls = h.WallCount, k.nodes = h.NodeCount;
  k.nodeRows = model::NodeIndexByNumber.size();
  k.screenRows = std::min(view::NodeScreenX.size(), view::NodeScreenY.size());
  uint64_t f = 0;
  for (const auto* v : {&model::NodeX, &model::NodeY, &model::NodeZ}) {
    const std::size_t rows = std::min(v->size(), At(std::max(h.NodeCount, 0)) + 1);
    for (std::size_t r = 0; r < rows; ++r) f = Mixed(f, Bits((*v)[r]));
  }
  for (const auto* v : {&model::MemberNodeI, &model::MemberNodeJ}) {
    const std::size_t rows = std::min(v->size(), At(std::max(h.FrameMemberCount, 0)) + 1);
    for (std::size_t r = 0; r < rows; ++r) f = Mixed(f, static_cast<uint32_t>((*v)[r]));
  }
  for (int32_t r = 1; r <= h.TrussCount && At(r) < model::TrussTable.size(); ++r)
    f = Mixed(Mixed(f, static_cast<uint32_t>(model::TrussTable[At(r)].NodeI)),
              static_cast<uint32_t>(model::TrussTable[At(r)].NodeJ));
  for (int32_t r = 1; r <= h.WallCount && At(r) < model::WallTable.size(); ++r)
    for (int32_t n : model::WallTable[At(r)].WallNode) f = Mixed(f, static_cast<uint32_t>(n));
  k.fingerprint = f;
  return k;
}

struct KeptGeometry {
  int depth = 0;     // drawings under way
  int bypass = 0;    // comparisons under way: nothing kept
  bool usable = false;  // the table stands for the model of this drawing
  uint64_t stamp = 0;   // moves whenever the table is found afresh
  KeptKey key;
  std::vector<KeptElement> frames, trusses, walls;
};
KeptGeometry kept;

// The record KeptOf gave last: a diagram asks for one element's end
// nodes, class, length and axes one after another.
struct LastKept {
  int32_t e = 0;
  uint64_t stamp = 0;
  KeptElement* record = nullptr;
};
LastKept lastKept;

// The kept record of an element, or none outside a drawing, while the
// model is marked modified, or for an identifier beyond the model's rows.
KeptElement* KeptOf(int32_t e) {
  KeptGeometry& k = kept;
  if (!k.usable || e <= 0) return nullptr;
  if (e == lastKept.e && k.stamp == lastKept.stamp && lastKept.record) return lastKept.record;
  std::vector<KeptElement>* table = nullptr;
  int32_t row = 0, rows = 0;
  if (e < model::TrussIdBase) {
    table = &k.frames, row = e, rows = k.key.frames;
  } else if (e < model::WallIdBase) {
    table = &k.trusses, row = e - model::TrussIdBase, rows = k.key.trusses;
  } else {
    table = &k.walls, row = e - model::WallIdBase, rows = k.key.walls;
  }
  if (row < 1 || row > rows) return nullptr;
  if (table->size() <= At(row)) {
    lastKept = {};
    table->resize(At(rows) + 1);
  }
  KeptElement& r = (*table)[At(row)];
  if (r.stamp != k.stamp) r = KeptElement{k.stamp};
  lastKept = {e, k.stamp, &r};
  return &r;
}

}  // namespace

ElementGeometryKept::ElementGeometryKept() {
  KeptGeometry& k = kept;
  if (k.depth++ > 0) return;
  if (k.bypass > 0 || model::ModelModified != 0) {
    // Nothing found before a modification may serve after it, whatever
    // the count says then.
    if (model::ModelModified != 0) ElementGeometryForget();
    k.usable = false;
    return;
  }
  const KeptKey now = KeyNow();
  if (!(now == k.key) || k.stamp == 0) {
    k.key = now;
    ++k.stamp;
  }
  k.usable = true;
}

ElementGeometryKept::~ElementGeometryKept() {
  if (--kept.depth == 0) kept.usable = false;
}

void ElementGeometryForget() {
  kept.key = {};
  ++kept.stamp;
}

ElementGeometryBypass::ElementGeometryBypass() {
  ++kept.bypass;
  kept.usable = false;
}

ElementGeometryBypass::~ElementGeometryBypass() { --kept.bypass; }

bool ElementEndNodes(int32_t e, int32_t& a, int32_t& b, int32_t& c, int32_t& d) {
  KeptElement* r = KeptOf(e);
  if (!r) return ElementEndNodesFind(e, a, b, c, d);
  if (!r->endsFound) {
    r->ends = ElementEndNodesFind(e, r->a, r->b, r->c, r->d);
    r->distance = r->ends ? NodesDistance(r->a, r->b) : 0;
    r->endsFound = true;
  }
  a = r->a, b = r->b, c = r->c, d = r->d;
  return r->ends;
}

double ElementEndsDistance(int32_t e) {
  KeptElement* r = KeptOf(e);
  if (!r) {
    int32_t a, b, c, d;
    return ElementEndNodesFind(e, a, b, c, d) ? NodesDistance(a, b) : 0;
  }
  int32_t a, b, c, d;
  ElementEndNodes(e, a, b, c, d);
  return r->distance;
}

void ElementKindRows(int32_t e, int32_t& kind, int32_t& rowI, int32_t& rowJ) {
  KeptElement* r = KeptOf(e);
  if (!r) {
    kind = rowI = rowJ = 0;
    model::ElementSectionKind(e, kind, rowI, rowJ);
    return;
  }
  if (!r->kindFound) {
    model::ElementSectionKind(e, r->kind, r->rowI, r->rowJ);
    r->kindFound = true;
  }
  kind = r->kind, rowI = r->rowI, rowJ = r->rowJ;
}

bool ElementAxes(int32_t e, int32_t nodeI, int32_t nodeJ, model::AxisMatrix& m) {
  KeptElement* r = KeptOf(e);
  if (!r) return ElementAxesFind(e, nodeI, nodeJ, m);
  if (!r->axesFound || r->axesI != nodeI || r->axesJ != nodeJ) {
    r->axes = ElementAxesFind(e, nodeI, nodeJ, r->m);
    r->axesI = nodeI, r->axesJ = nodeJ;
    r->axesFound = true;
  }
  m = r->m;
  return r->axes;
}

void LocalToGlobal(const model::AxisMatrix& m, double lx, double ly, double lz, double& gx, double& gy,
                   double& gz) {
  gx = lx * m[1][1] + ly * m[2][1] + lz * m[3][1];
  gy = lx * m[1][2] + ly * m[2][2] + lz * m[3][2];
  gz = lx * m[1][3] + ly * m[2][3] + lz * m[3][3];
}

namespace {

// The terms for the last angles and side a diagram turned offsets at: a
// diagram turns tens of thousands of offsets at one angle.
TurnTerms keptTurn;

}  // namespace

void TurnTermsForget() { keptTurn = {}; }

const TurnTerms& TurnTermsNow(const view::Device& dev) {
  const double sign = dev.screen ? 1.0 : -1.0;
  TurnTerms& turn = keptTurn;
  if (turn.sign != sign || turn.x != view::ViewAngleX || turn.y != view::ViewAngleY || turn.z != view::ViewAngleZ) {
    const double alpha = view::ViewAngleX * view::AngleFactor;
    const double beta = sign * view::ViewAngleY * view::AngleFactor;
    const double gamma = sign * view::ViewAngleZ * view::AngleFactor;
    turn = {view::ViewAngleX, view::ViewAngleY, view::ViewAngleZ, sign, std::cos(alpha), std::sin(alpha),
            std::cos(beta),   std::sin(beta),   std::cos(gamma),  std::sin(gamma)};
  }
  return turn;
}

void OffsetsTurn(const view::Device& dev, int32_t n, std::span<const double> dx, std::span<const double> dy,
                 std::span<const double> dz, std::span<double> outX, std::span<double> outY, double baseX,
                 double baseY) {
  if (outX.empty() || outY.empty()) return;
  const TurnTerms& turn = TurnTermsNow(dev);
  const std::size_t count = std::min({static_cast<std::size_t>(std::max(n, 0)), dx.size() - 1, dy.size() - 1,
                                      dz.size() - 1, outX.size() - 1, outY.size() - 1});
  outX[0] = baseX;
  outY[0] = baseY;
  for (std::size_t i = 1; i <= count; ++i) OffsetTurn(turn, dx[i], dy[i], dz[i], baseX, baseY, outX[i], outY[i]);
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
  // Each point is scaled once: the pixel it rounds to is the device's
  // (Device::ToDevice), and nothing is handed on when one is not finite.
  for (std::size_t i = 0; i < count; ++i)
    if (!OpenLinePoint(dev.scaleLeft, dev.scaleTop, dev.pixelsPerUnitX, dev.pixelsPerUnitY, points[i].first,
                       points[i].second, device[i]))
      return;
  dev.target.Polyline(std::span<const draw::Point>(device, count));
}

void OpenLineDraw(const view::Device& dev, std::initializer_list<std::pair<double, double>> points) {
  OpenLineDraw(dev, points.begin(), points.size());
}

}  // namespace zelk::diagrams

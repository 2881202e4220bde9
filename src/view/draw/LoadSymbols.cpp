#include "view/draw/LoadSymbols.h"

#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "model/LocalAxes.h"
#include "platform/draw/DrawTarget.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/SolidRender.h"
#include "view/draw/ViewSettings.h"

namespace zelk::view {

namespace {

// Axis of a force kind (1 X, 2 Y, 3 Z) and whether it is member-local.
int AxisOf(int32_t kind) {
  const int32_t k = kind % 100;
  if (k >= 21 && k <= 23) return k - 20;
  return (k - 1) % 3 + 1;
}
bool MemberLocal(int32_t kind) { return kind % 100 >= 1 && kind % 100 <= 3; }
bool Nodal(int32_t kind) { return kind % 100 >= 21; }

// The axes kept while a MemberAxesKept lives, by member row, with the node
// rows they were worked out for.
struct KeptAxes {
  int32_t rowI = 0, rowJ = 0;
  bool set = false;
  model::AxisMatrix axes{};
};
bool keepingAxes = false;
std::vector<KeptAxes> keptAxes;

// The axes kept for the member, or worked out into `scratch` when none are
// kept; read before the next call.
const model::AxisMatrix& LocalAxisOf(int32_t memberRow, int32_t rowI, int32_t rowJ, model::AxisMatrix& scratch) {
  KeptAxes* kept = nullptr;
  if (keepingAxes && memberRow > 0 && memberRow < (1 << 24)) {
    if (static_cast<std::size_t>(memberRow) >= keptAxes.size()) keptAxes.resize(static_cast<std::size_t>(memberRow) + 1);
    kept = &keptAxes[static_cast<std::size_t>(memberRow)];
    if (kept->set && kept->rowI == rowI && kept->rowJ == rowJ) return kept->axes;
  }
  scratch = {};
  double length = 0;
  model::MemberLocalAxis(scratch, memberRow, rowI, rowJ, length);
  if (!kept) return scratch;
  *kept = {rowI, rowJ, true, scratch};
  return kept->axes;
}

// Offsets (1..n) in member-local components (axes m) turned into global ones.
template <std::size_t N>
void ToGlobal(const model::AxisMatrix& m, std::size_t n, std::array<double, N>& x, std::array<double, N>& y,
              std::array<double, N>& z) {
  for (std::size_t i = 1; i <= n; ++i) {
    const double a = x[i], b = y[i], c = z[i];
    x[i] = a * m[1][1] + b * m[2][1] + c * m[3][1];
    y[i] = a * m[1][2] + b * m[2][2] + c * m[3][2];
    z[i] = a * m[1][3] + b * m[2][3] + c * m[3][3];
  }
}

// Sets the offsets of point i: along on the axis a, across on the axis b
// (1 X, 2 Y, 3 Z, a and b apart), nothing on the third.
template <std::size_t N>
void Place(std::size_t i, int a, double along, int b, double across, std::array<double, N>& x,
           std::array<double, N>& y, std::array<double, N>& z) {
  std::array<double, 4> c{};
  c[static_cast<std::size_t>(a)] += along;
  c[static_cast<std::size_t>(b)] += across;
  x[i] = c[1];
  y[i] = c[2];
  z[i] = c[3];
}

// The pen of a symbol: 2 pixels on the screen, 1.6 times the printed width.
class SymbolPen {
 public:
  explicit SymbolPen(const Device& dev) : t_(dev.target), kept_(dev.target.DrawWidth()) {
    t_.SetDrawWidth(dev.screen ? 2 : draw::RoundHalfEven(1.6 * kept_));
  }
  ~SymbolPen() { t_.SetDrawWidth(kept_); }
  SymbolPen(const SymbolPen&) = delete;
  SymbolPen& operator=(const SymbolPen&) = delete;

 private:
  draw::DrawTarget& t_;
  int kept_;
};

// The common frame of the three shapes: base points on the member, heights
// turned with the view.
struct ShapeFrame {
  const Device& dev;
  int32_t direction, memberRow, rowI, rowJ;
  double length, xI, yI, xJ, yJ;
  double scale = 0;
  mutable std::optional<model::AxisMatrix> memberAxes;
  mutable bool raised = false;
  mutable double raisedHeight = 0;
  mutable std::array<double, 2> raisedOffset{};
  ShapeFrame(const Device& d, int32_t dir, int32_t member, int32_t i, int32_t j, double len,
             double x1, double y1, double x2, double y2)
      : dev(d), direction(dir), memberRow(member), rowI(i), rowJ(j), length(len), xI(x1), yI(y1),
        xJ(x2), yJ(y2) {
    scale = dev.screen ? DisplayConditions.DistLoadMarkScale * ViewScaleY
                       : -PrintScaleFactor * DisplayConditions.DistLoadMarkScale;
  }
  // The corner at distance t from end I raised by height h.
  std::array<double, 2> At(double t, double h) const {
    const double bx = xI + (xJ - xI) * t / length, by = yI + (yJ - yI) * t / length;
    if (h == 0) return {bx, by};
    // A shape's corners mostly share their heights: each is turned once.
    if (!raised || h != raisedHeight) {
      raised = true;
      raisedHeight = h;
      raisedOffset = Raise(h);
    }
    return {bx + raisedOffset[0], by + raisedOffset[1]};
  }
  // The height h turned with the view, as offsets on the target.
  std::array<double, 2> Raise(double h) const {
    std::array<double, 2> x{}, y{}, z{}, ox{}, oy{};
    const int axis = (direction - 1) % 3 + 1;
    (axis == 1 ? x : axis == 2 ? y : z)[1] = h * scale;
    if (direction >= 1 && direction <= 3) {
      // The member's axes once per shape, not once per corner.
      if (!memberAxes) {
        model::AxisMatrix scratch;
        memberAxes = LocalAxisOf(memberRow, rowI, rowJ, scratch);
      }
      ToGlobal(*memberAxes, 1, x, y, z);
    }
    PointsRotate2D(dev, 1, x, y, z, ox, oy, 0, 0);
    return {ox[1], oy[1]};
  }
  void Polygon(std::initializer_list<std::array<double, 2>> corners) const {
    // One list for every shape: a redraw draws tens of thousands.
    static std::vector<draw::Point> points;
    points.clear();
    for (const auto& c : corners) points.push_back(dev.ToDevice(c[0], c[1]));
    dev.target.Polygon(points, static_cast<int>(points.size()));
  }
  void Label(const std::array<double, 2>& at, double value, int32_t alignment) const {
    if (std::fabs(value) > 1e-7) ValueTextOut(dev, at[0], at[1], value, alignment, 1);
  }
  bool Drawable() const { return length >= 1e-7 && direction >= 1 && direction <= 9; }
};

}  // namespace

MemberAxesKept::MemberAxesKept() : outer_(!keepingAxes) {
  if (!outer_) return;
  keepingAxes = true;
  keptAxes.clear();
}

MemberAxesKept::~MemberAxesKept() {
  if (!outer_) return;
  keepingAxes = false;
  keptAxes.clear();
}

void ArrowDraw(const Device& dev, int32_t kind, double size, double radius, double radiusCos,
               double radiusSin, double value, const std::string& label, double anchorX,
               double anchorY, int32_t memberRow, int32_t rowI, int32_t rowJ, int32_t showLabel) {
  const double thetaX = ViewAngleX * AngleFactor;
  const double thetaZ = (dev.screen ? ViewAngleZ : -ViewAngleZ) * AngleFactor;
  const bool moment = kind > 100;
  const int axis = AxisOf(kind);
  // Each point's offsets are set below, then turned: nothing is read before
  // it is written (a redraw makes tens of thousands of these).
  std::array<double, 13> x, y, z, ox, oy;
  std::size_t n = 0;
  if (!moment) {
    // Member loads push against their axis, nodal loads along it.
    const double sense = Nodal(kind) ? (value > 0 ? -1 : 1) : (value >= 0 ? 1 : -1);
    // The sines change only with the view's angles, not from arrow to arrow.
    static double keptX = 0, keptZ = 0, sinX = 0, sinZ = 0;
    if (thetaX != keptX || sinX == 0) sinX = std::fabs(std::sin(keptX = thetaX));
    if (thetaZ != keptZ || sinZ == 0) sinZ = std::fabs(std::sin(keptZ = thetaZ));
    int barb = 3;
    if (axis == 1) barb = sinX > 0.707 ? 2 : 3;
    if (axis == 2) barb = sinX > 0.707 ? 1 : 3;
    if (axis == 3) barb = sinZ >= 0.707 ? 2 : 1;
    Place(1, axis, sense * 0.866 * size, barb, 0.5 * size, x, y, z);
    Place(2, axis, sense * 0.866 * size, barb, -0.5 * size, x, y, z);
    Place(3, axis, sense * 3 * size, barb, 0, x, y, z);
    n = 3;
  } else {
    const double sense = Nodal(kind) ? (value > 0 ? 1 : -1) : (value < 0 ? 1 : -1);
    const double a = radius, b = radiusCos, c = radiusSin, L = size;
    // Three quarters of a circle from -90 degrees round to 180, the head at
    // point 10 with its two barbs.
    const std::array<std::array<double, 2>, 13> arc{{{0, 0},
                                                     {0, -a},
                                                     {c, -b},
                                                     {b, -c},
                                                     {a, 0},
                                                     {b, c},
                                                     {c, b},
                                                     {0, a},
                                                     {-c, b},
                                                     {-b, c},
                                                     {-a, 0},
                                                     {0.48 * L - a, 0.48 * L},
                                                     {-a - 0.18 * L, 0.66 * L}}};
    const int u = axis % 3 + 1, v = u % 3 + 1;
    for (std::size_t i = 1; i <= 12; ++i) Place(i, u, sense * arc[i][0], v, arc[i][1], x, y, z);
    n = 12;
  }
  if (MemberLocal(kind)) {
    model::AxisMatrix scratch;
    ToGlobal(LocalAxisOf(memberRow, rowI, rowJ, scratch), n, x, y, z);
  }
  PointsRotate2D(dev, static_cast<int32_t>(n), x, y, z, ox, oy, anchorX, anchorY);

  if (showLabel == 1 && FieldValue(label) != 0) {
    if (!moment) {
      PointTextOut(dev, ox[3], oy[3], label, ox[0] >= ox[3] ? 4 : 3);
    } else {
      PointTextOut(dev, ox[1], oy[1], label, anchorX >= ox[4] ? 2 : 1);
    }
  }
  const SymbolPen pen(dev);
  // The strokes go to the target as one symbol.
  std::array<draw::Point, 13> at;
  for (std::size_t i = 0; i <= n; ++i) at[i] = dev.ToDevice(ox[i], oy[i]);
  std::array<draw::Point, 22> ends;
  std::size_t e = 0;
  const auto stroke = [&](std::size_t from, std::size_t to) {
    ends[e++] = at[from];
    ends[e++] = at[to];
  };
  if (!moment) {
    for (std::size_t i = 1; i <= 3; ++i) stroke(0, i);
  } else {
    for (std::size_t i = 1; i < 11; ++i) stroke(i, i + 1);
    stroke(10, 12);
  }
  dev.target.LinePairs(std::span<const draw::Point>(ends.data(), e));
}

void MemberLoadQuadDraw(const Device& dev, int32_t direction, int32_t memberRow, int32_t rowI,
                        int32_t rowJ, double length, double xI, double yI, double xJ, double yJ,
                        double labelValue, double startHeight, double endHeight,
                        double startDistance, double endDistanceFromJ) {
  const ShapeFrame f(dev, direction, memberRow, rowI, rowJ, length, xI, yI, xJ, yJ);
  if (!f.Drawable()) return;
  const double end = length - endDistanceFromJ;
  const auto s0 = f.At(startDistance, 0), s1 = f.At(startDistance, startHeight);
  const auto e1 = f.At(end, endHeight), e0 = f.At(end, 0);
  f.Label(e1, labelValue, s0[0] > s1[0] ? 4 : 3);
  f.Polygon({s0, s1, e1, e0});
}

void MemberLoadTriangleDraw(const Device& dev, int32_t direction, int32_t memberRow, int32_t rowI,
                            int32_t rowJ, double length, double xI, double yI, double xJ,
                            double yJ, double labelValue, double height, double startDistance,
                            double apexDistance, double endDistance) {
  const ShapeFrame f(dev, direction, memberRow, rowI, rowJ, length, xI, yI, xJ, yJ);
  if (!f.Drawable()) return;
  const auto a = f.At(startDistance, 0), b = f.At(apexDistance, height), c = f.At(endDistance, 0);
  f.Polygon({a, b, c});
  f.Label(b, labelValue, c[0] > a[0] ? 4 : 3);
}

void MemberLoadPentagonDraw(const Device& dev, int32_t direction, int32_t memberRow, int32_t rowI,
                            int32_t rowJ, double length, double xI, double yI, double xJ,
                            double yJ, double labelValue, double topHeight, double baseDistance,
                            double leftDistance, double rightDistance, double leftHeight,
                            double rightHeight) {
  const ShapeFrame f(dev, direction, memberRow, rowI, rowJ, length, xI, yI, xJ, yJ);
  if (!f.Drawable()) return;
  const auto a = f.At(baseDistance, 0);
  const auto bSide = f.At(leftDistance, leftHeight), bTop = f.At(leftDistance, topHeight);
  const auto cTop = f.At(rightDistance, topHeight), cSide = f.At(rightDistance, rightHeight);
  f.Polygon({a, bSide, bTop, cTop, cSide});
  f.Label(cTop, labelValue, cTop[0] >= bTop[0] ? 3 : 4);
}

}  // namespace zelk::view

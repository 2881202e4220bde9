/*
 * Draws one floor load at a time: PlaneLoadsDraw filters the row, sets the view angles, lets
 * PanelDraw do the work and restores the plain attributes. PanelDraw checks the corners, then
 * fills each sub-panel, turns its corners into coordinates of its own plane and has PatternDraw
 * construct the dotted lines there, which Pattern turns back and projects. Outline, first-edge
 * mark and label come last, over the fills. Corner arrays run from 1, with element 0 unused.
 * Faults met on the way collect in one list that PlaneLoadFaultsShow empties later, so drawing
 * never waits for a message box.
 */
#include "view/draw/PlaneLoadDraw.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "loads/floor/FloorLoadState.h"
#include "loads/floor/PlaneGeometry.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {

namespace {

using loads::SubPanelArray;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

constexpr draw::Colour Black = 0;
constexpr draw::Colour LightRed = draw::RGB(255, 0, 0);
constexpr double kFlatAngle = 0.0349066;
constexpr double kFlatCosine = 1e-7;
constexpr double kSameY = 1e-7;

std::vector<int32_t> faults;

bool PlaneView() { return ViewUpdateKind == 6 || ViewUpdateKind == 7 || ViewUpdateKind == 8; }

// Row 0 stands for "no node". The row is also checked against both screen arrays, because callers
// index them without a further test.
int32_t NodeRowOf(int32_t number) {
  if (!model::UserNumberInRange(number)) return 0;
  const int32_t r = model::NodeIndexByNumber[At(number)];
  return r >= 1 && At(r) < NodeScreenX.size() && At(r) < NodeScreenY.size() ? r : 0;
}

// Both limits must be exceeded. The cosine test keeps directions a full turn apart equal: 0 and
// 6.2832 differ by far more than the angle limit, but their cosines agree, so they count as the
// same.
bool AnglesDiffer(double p, double q) {
  return std::fabs(p - q) > kFlatAngle && std::fabs(std::cos(p) - std::cos(q)) > kFlatCosine;
}

// The lowest byte is red, then green, then blue; pure red (255, 0, 0) becomes (0, 255, 255).
draw::Colour Complement(int32_t colour) {
  return draw::RGB(255 - (colour & 0xFF), 255 - ((colour >> 8) & 0xFF), 255 - ((colour >> 16) & 0xFF));
}

void FillAttributes(draw::DrawTarget& t, int16_t mode) {
  const int32_t colour = PlaneLoadDisplay.PlaneLoadColour & 0xFFFFFF;
  switch (mode) {
    case 0:
      t.SetFillStyle(draw::FillSolid);
      t.SetDrawMode(draw::ModeCopyPen);
      t.SetFillColor(colour);
      break;
    // Mask-not-pen keeps the surface bits that are not set in the brush, so filling with the
    // complement leaves surface AND colour. Over white the colour itself appears, and dark lines
    // already drawn stay visible. Colour (255, 200, 0) is set as (0, 55, 255) and shows on white
    // as (255, 200, 0).
    case 1:
      t.SetFillStyle(draw::FillSolid);
      t.SetDrawMode(draw::ModeMaskNotPen);
      t.SetFillColor(Complement(colour));
      break;
    case 2:
      t.SetDrawMode(draw::ModeCopyPen);
      t.SetFillStyle(draw::FillTransparent);
      break;
    default: break;
  }
}

// The copy mode has to be set again here, since a fill in mode 1 leaves the masking mode in force.
void PatternPen(draw::DrawTarget& t) {
  t.SetForeColor(Black);
  t.SetDrawWidth(1);
  t.SetDrawMode(draw::ModeCopyPen);
  t.SetDrawStyle(draw::StyleDot);
}

void EndStep(const Device& dev) {
  FilledFiguresEnd(dev);
  dev.target.SetDrawWidth(1);
  dev.target.SetDrawMode(draw::ModeCopyPen);
  dev.target.SetDrawStyle(draw::StyleSolid);
}

void PolygonDraw(const Device& dev, const double* xs, const double* ys, int32_t n) {
  std::vector<draw::Point> points;
  points.reserve(At(n));
  for (int32_t i = 1; i <= n; ++i) points.push_back(dev.ToDevice(xs[i], ys[i]));
  dev.target.Polygon(points, n);
}

void ClosedLine(const Device& dev, const double* xs, const double* ys, int32_t n) {
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t j = i == n ? 1 : i + 1;
    dev.Line(xs[i], ys[i], xs[j], ys[j]);
  }
}

// The corners of the floor load in target units; false when one names no node.
bool CornerTargets(const Device& dev, const model::PlaneLoadRecord& p, int32_t corners, double* xs, double* ys) {
  for (int32_t c = 1; c <= corners; ++c) {
    const int32_t r = NodeRowOf(p.PanelNode[At(c)]);
    if (r == 0) return false;
    xs[c] = dev.MapX(NodeScreenX[At(r)]);
    ys[c] = dev.MapY(NodeScreenY[At(r)]);
  }
  return true;
}

struct V2 {
  double x = 0, y = 0;
};

V2 Mid(V2 a, V2 b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
bool NoValue(double v) { return v == loads::kNoValue; }

// The point on the bisector of the angle at c (neighbours a and b).
V2 BisectorPoint(V2 c, V2 a, V2 b) {
  // The longer side is cut back to the length of the shorter one; the middle of the base of the
  // resulting isosceles triangle lies on the bisector. With c (0, 0), a (4, 0) and b (0, 2), q is
  // (2, 0) and the result (1, 1).
  const double la = std::hypot(a.x - c.x, a.y - c.y), lb = std::hypot(b.x - c.x, b.y - c.y);
  if (la > lb) {
    const V2 q{c.x + (a.x - c.x) * lb / la, c.y + (a.y - c.y) * lb / la};
    return Mid(q, b);
  }
  // Reached only when la is 0 as well, so all three points coincide; this avoids dividing 0 by 0.
  if (lb == 0) return Mid(c, a);
  const V2 q{c.x + (b.x - c.x) * la / lb, c.y + (b.y - c.y) * la / lb};
  return Mid(q, a);
}

// Intersection of line a1-a2 and line b1-b2; false for the no-value result.
bool Cross(V2 a1, V2 a2, V2 b1, V2 b2, V2& out) {
  loads::LinesIntersection(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, out.x, out.y);
  return !(NoValue(out.x) && NoValue(out.y));
}

// One sub-panel's pattern in its plane coordinates: lines between plane
// points, turned back to global, projected and drawn.
class Pattern {
 public:
  // Takes the same angles and shift that brought the corners into plane coordinates, so that
  // Project can undo exactly that transformation.
  Pattern(const Device& dev, double a, double b, double c, double sx, double sy, double sz)
      : dev_(dev), a_(a), b_(b), c_(c), sx_(sx), sy_(sy), sz_(sz) {}
  // The device is kept by reference for the pattern's life.
  Pattern(Device&&, double, double, double, double, double, double) = delete;

  void Line(V2 p, V2 q) const {
    double px = 0, py = 0, qx = 0, qy = 0;
    Project(p, px, py);
    Project(q, qx, qy);
    ModelLineDraw(dev_, px, py, qx, qy);
  }

 private:
  void Project(V2 p, double& outX, double& outY) const {
    // Pattern points lie in the panel's plane, hence z starts at 0; the call then overwrites all
    // three with global coordinates.
    double x = p.x, y = p.y, z = 0;
    loads::PlaneToGlobalCoords(x, y, z, sx_, sy_, sz_, a_, b_, c_);
    PointProject(x, y, z, 0, 0, 0, outX, outY);
  }
  const Device& dev_;
  double a_, b_, c_, sx_, sy_, sz_;
};

// The transfer pattern of one sub-panel with corners P[1..n] (plane
// coordinates). False when a construction met a line routine's no-value
// result: the floor load's drawing stops there.
bool PatternDraw(const Device& dev, const Pattern& pat, int32_t transfer, const std::array<V2, 5>& P, int32_t n,
                 const double* xs, const double* ys) {
  // Both helpers pass on the line routine's no-value result, so it must be tested before the
  // number is used.
  const auto yAtX = [](V2 p, V2 q, double x) {
    double y = 0;
    loads::LineYAtX(p.x, p.y, q.x, q.y, x, y);
    return y;
  };
  const auto xAtY = [](V2 p, V2 q, double y) {
    double x = 0;
    loads::LineXAtY(p.x, p.y, q.x, q.y, y, x);
    return x;
  };
  switch (transfer) {
    case 0:
      // Two bisectors are enough to find the point where all three meet; joining it to the corners
      // splits the triangle by nearest edge. Corners (0, 0), (4, 0), (0, 3) give p6 = (1, 1).
      if (n == 3) {
        const V2 p4 = BisectorPoint(P[2], P[1], P[3]);
        const V2 p5 = BisectorPoint(P[3], P[2], P[1]);
        V2 p6;
        if (!Cross(P[2], p4, P[3], p5, p6)) return false;
        for (int i = 1; i <= 3; ++i) pat.Line(P[At(i)], p6);
      } else {
        const V2 b1 = BisectorPoint(P[1], P[4], P[2]);
        const V2 b2 = BisectorPoint(P[2], P[1], P[3]);
        const V2 b3 = BisectorPoint(P[3], P[2], P[4]);
        const V2 b4 = BisectorPoint(P[4], P[3], P[1]);
        V2 p9, p10, p11, p12;
        // Bisectors of neighbouring corners meet at p9 (corners 1 and 2), p10 (2 and 3), p11 (3
        // and 4) and p12 (4 and 1). One opposite pair of these becomes the ends of the ridge.
        if (!Cross(P[1], b1, P[2], b2, p9) || !Cross(P[2], b2, P[3], b3, p10) || !Cross(P[3], b3, P[4], b4, p11) ||
            !Cross(P[4], b4, P[1], b1, p12))
          return false;
        // When the point over edge 1 lies above the one under edge 3, the ridge joins p12 and p10
        // instead. A rectangle 6 wide and 4 high has p9 = (3, 3) and p11 = (3, 1), so the ridge
        // runs from (2, 2) to (4, 2). In a square all four points coincide and the ridge has no
        // length.
        if (p9.y > p11.y) {
          pat.Line(P[1], p12);
          pat.Line(P[4], p12);
          pat.Line(P[2], p10);
          pat.Line(P[3], p10);
          pat.Line(p10, p12);
        } else {
          pat.Line(P[1], p9);
          pat.Line(P[2], p9);
          pat.Line(P[3], p11);
          pat.Line(P[4], p11);
          pat.Line(p9, p11);
        }
      }
      return true;
    case 1:
      if (n == 3) {
        pat.Line(P[3], Mid(P[1], P[2]));
      } else {
        // A line rises from the middle of edge 1 to p8, the middle of the panel's width at the
        // height of the lower of corners 3 and 4, and forks from there to both corners. With P2
        // (4, 0), P3 (4, 5) and P4 (0, 3), side 2-3 is met at x = 4 and p8 is (2, 3).
        const V2 p5 = Mid(P[1], P[2]);
        V2 p8;
        if (std::fabs(P[3].y - P[4].y) < kSameY) {
          p8 = {(P[3].x + P[4].x) / 2, P[3].y};
        } else if (P[3].y > P[4].y) {
          const double q = xAtY(P[2], P[3], P[4].y);
          if (NoValue(q)) return false;
          p8 = {P[4].x + (q - P[4].x) / 2, P[4].y};
        } else {
          const double q = xAtY(P[1], P[4], P[3].y);
          if (NoValue(q)) return false;
          p8 = {q + (P[3].x - q) / 2, P[3].y};
        }
        pat.Line(p5, p8);
        pat.Line(P[3], p8);
        pat.Line(P[4], p8);
      }
      return true;
    case 2:
      if (n == 3) {
        V2 p4;
        // p4 lies halfway up the upright line through the corner whose x is between the other two.
        // With corners (0, 0), (4, 0), (6, 3), side 1-3 has height 2 at x = 4, so p4 is (4, 1).
        if (P[3].x >= P[1].x) {
          if (P[3].x > P[2].x) {
            const double q = yAtX(P[1], P[3], P[2].x);
            if (NoValue(q)) return false;
            p4 = {P[2].x, (q + P[2].y) / 2};
          } else {
            p4 = {P[3].x, (P[3].y + P[1].y) / 2};
          }
        } else {
          const double q = yAtX(P[2], P[3], P[1].x);
          if (NoValue(q)) return false;
          p4 = {P[1].x, (q + P[1].y) / 2};
        }
        for (int i = 1; i <= 3; ++i) pat.Line(P[At(i)], p4);
      } else {
        // The strips need edge 3 to overlap edge 1 along x: corner 4 not beyond corner 2, and
        // corner 3 not before corner 1. Otherwise the sub-panel is marked in red and its pattern
        // still drawn.
        if (!(P[4].x <= P[2].x && P[3].x >= P[1].x)) {
          PlaneLoadWarningMark(dev, xs, ys, n);
          // The pattern goes on in its own pen, and later sub-panels fill as
          // the others do.
          FillAttributes(dev.target, PlaneLoadDisplay.PlaneLoadDrawMode);
          PatternPen(dev.target);
        }
        const V2 p5 = Mid(P[2], P[3]), p6 = Mid(P[4], P[1]);
        // The middle of the strips below a leaning side, where the expansion
        // takes it: halfway between edges 1 and 3 at the inner corner's x'
        // (the line through the middles of the sides meets it only while
        // edge 3 runs parallel to edge 1).
        const auto middleAt = [&](double x) {
          const double foot = yAtX(P[1], P[2], x), top = yAtX(P[3], P[4], x);
          if (!NoValue(foot) && !NoValue(top)) return (foot + top) / 2;
          return yAtX(p5, p6, x);
        };
        V2 p8, p10;
        // A leaning side puts the fork at its inner corner, the smaller x on the right and the
        // larger on the left; an upright side uses its own middle. Corners (0, 0), (6, 0), (5, 4),
        // (1, 4) give p8 = (5, 2) and p10 = (1, 2).
        if (std::fabs(P[2].x - P[3].x) >= kSameY) {
          p8.x = std::min(P[2].x, P[3].x);
          p8.y = middleAt(p8.x);
          if (NoValue(p8.y)) return false;
        } else {
          p8 = {P[2].x, (P[2].y + P[3].y) / 2};
        }
        if (std::fabs(P[4].x - P[1].x) >= kSameY) {
          p10.x = std::max(P[4].x, P[1].x);
          p10.y = middleAt(p10.x);
          if (NoValue(p10.y)) return false;
        } else {
          p10 = {P[4].x, (P[4].y + P[1].y) / 2};
        }
        pat.Line(p8, p10);
        pat.Line(P[2], p8);
        pat.Line(P[3], p8);
        pat.Line(P[1], p10);
        pat.Line(P[4], p10);
      }
      return true;
    // Having no pattern is not a failure: true lets the remaining sub-panels, the outline and the
    // label follow.
    default: return true;
  }
}

// Point a moved by `by` towards b (not at all along an edge of no length).
V2 Toward(V2 a, V2 b, double by) {
  // The distance is not limited to the length of the edge. From (0, 0) towards (3, 4) by 2.5 gives
  // (1.5, 2).
  const double l = std::hypot(b.x - a.x, b.y - a.y);
  if (l < 1e-6) return a;
  return {a.x + (b.x - a.x) * by / l, a.y + (b.y - a.y) * by / l};
}

// Parts are joined by a colon and a blank: number 3 with area load W1 and beam load B2 reads " 3:
// W1: B2". An empty beam name is left out together with its separator.
std::string LabelText(const model::PlaneLoadRecord& p) {
  const auto& o = PlaneLoadDisplay;
  std::string text;
  if (o.PlaneLoadShowNumbers == 1) text = (p.PlaneLoadNo >= 0 ? " " : "") + std::to_string(p.PlaneLoadNo);
  const auto append = [&text](const std::string& symbol) {
    if (!text.empty()) text += ": ";
    text += symbol;
  };
  if (o.PlaneLoadShowUnitLoad == 1) append(vb::Trim(p.AreaUnitLoad));
  if (o.PlaneLoadShowBeamUnitLoad == 1) {
    const std::string beam = vb::Trim(p.BeamUnitLoad);
    if (!beam.empty()) append(beam);
  }
  return text;
}

// One floor load up to its label; a return is the end of its drawing.
void PanelDraw(const Device& dev, int32_t row) {
  const auto& p = model::PlaneLoadTable[At(row)];
  draw::DrawTarget& t = dev.target;
  // A fourth corner of 0 marks a triangle.
  const int32_t corners = p.PanelNode[4] != 0 ? 4 : 3;
  double a1 = 0, b1 = 0, c1 = 0;
  int32_t flag = 0;
  if (!PlaneLoadCornersCheck(row, a1, b1, c1, flag)) return;
  // Edge members are searched only for a flat panel. The test of the flag further down thus covers
  // both reasons for the warning mark, and waits until the corners are mapped because the mark
  // needs their target coordinates.
  if (flag != 1) {
    loads::EdgeMemberTable edges{};
    loads::PlaneLoadEdgeMembers(row, a1, b1, c1, flag, edges, loads::kEdgeMembersMax);
  }
  double cx[5]{}, cy[5]{};
  if (!CornerTargets(dev, p, corners, cx, cy)) return;
  if (flag == 1) {
    PlaneLoadWarningMark(dev, cx, cy, corners);
    return;
  }

  const int16_t mode = PlaneLoadDisplay.PlaneLoadDrawMode;
  t.SetDrawWidth(1);
  t.SetFillStyle(draw::FillSolid);
  t.SetForeColor(Black);
  FillAttributes(t, mode == 1 ? 1 : 0);

  // A count of 0 or less means one undivided panel; more than four divisions draw nothing.
  int32_t count = std::max(p.DivisionCount, 1);
  if (count > 4) return;
  // The direction governs only how the panel is divided. The pattern further down follows the
  // load's own Transfer, even for a triangle, whose direction is forced to 2.
  int32_t direction = p.DivisionDirection == 0 ? p.Transfer : p.DivisionDirection;
  if (corners == 3) direction = 2;
  // A transfer form without a pattern still shows its panel, undivided.
  if (direction < 0 || direction > 2) direction = 0;

  SubPanelArray x{}, y{}, z{}, u{}, v{};
  for (int32_t k = 1; k <= count; ++k) {
    int32_t n = 0;
    loads::PlaneLoadSubPanel(row, k, direction, count, corners, n, x, y, z, u, v);
    // Leaving here also skips the outline and the label, while the sub-panels already drawn
    // remain.
    if (n == 0) return;
    double sx[5]{}, sy[5]{};
    for (int32_t i = 1; i <= n; ++i) {
      double gx = x[At(i)], gy = y[At(i)], gz = z[At(i)], px = 0, py = 0;
      PointProject(gx, gy, gz, 0, 0, 0, px, py);
      sx[i] = dev.MapX(px);
      sy[i] = dev.MapY(py);
    }
    // Set anew for each sub-panel, because the pattern pen of the previous one has changed the
    // mode and line style.
    FillAttributes(t, mode);
    t.SetDrawStyle(draw::StyleSolid);
    t.SetDrawWidth(1);
    PolygonDraw(dev, sx, sy, n);
    // A black pen under mask-not-pen leaves the surface as it was, so the polygon's own border
    // does not show; the edges are drawn again in copy mode.
    if (mode == 1) {
      t.SetDrawMode(draw::ModeCopyPen);
      ClosedLine(dev, sx, sy, n);
    }
    PatternPen(t);

    double a = 0, b = 0, c = 0;
    loads::PlaneAngles(x[1], y[1], z[1], x[2], y[2], z[2], x[3], y[3], z[3], a, b, c);
    // The shift brings corner 1 to the origin before the plane angles are applied. The conversion
    // works in place, hence the copies of the coordinates, and the remaining z is dropped.
    const double ox = -x[1], oy = -y[1], oz = -z[1];
    std::array<V2, 5> P{};
    for (int32_t i = 1; i <= n; ++i) {
      double gx = x[At(i)], gy = y[At(i)], gz = z[At(i)];
      loads::GlobalToPlaneCoords(gx, gy, gz, ox, oy, oz, a, b, c);
      P[At(i)] = {gx, gy};
    }
    const Pattern pattern(dev, a, b, c, ox, oy, oz);
    if (!PatternDraw(dev, pattern, p.Transfer, P, n, sx, sy)) return;
  }

  CornerTargets(dev, p, corners, cx, cy);
  t.SetDrawWidth(2);
  t.SetDrawMode(draw::ModeCopyPen);
  t.SetDrawStyle(draw::StyleDash);
  t.SetForeColor(Black);
  ClosedLine(dev, cx, cy, corners);

  t.SetDrawWidth(1);
  t.SetDrawStyle(draw::StyleDash);
  // Five pixels on paper are divided by the pixels per unit to get target units. With MarkBaseSize
  // 40 the screen gives s = 3, so the mark sits 7.5 units inside.
  const double s = MarkBaseSize / 40 * (dev.screen ? 3.0 : 5.0 / dev.pixelsPerUnitX);
  const V2 c1p{cx[1], cy[1]}, c2p{cx[2], cy[2]}, c3p{cx[3], cy[3]};
  const V2 last{cx[corners], cy[corners]};
  // Starts from corners 1 and 2 and moves each along its adjoining side, which keeps the mark
  // beside edge 1 and shows where the corner order begins.
  const V2 A = Toward(c1p, last, 2.5 * s);
  const V2 B = Toward(c2p, c3p, 2.5 * s);
  dev.Line(A.x, A.y, B.x, B.y);

  const auto& o = PlaneLoadDisplay;
  // The beam load's name appears only along with the number or the area load; the label stands at
  // the mean of the corners.
  if (o.PlaneLoadShowNumbers == 1 || o.PlaneLoadShowUnitLoad == 1) {
    double mx = 0, my = 0;
    for (int32_t c = 1; c <= corners; ++c) {
      mx += cx[c];
      my += cy[c];
    }
    dev.Text(mx / corners, my / corners, LabelText(p));
  }
}

}  // namespace

bool PlaneLoadCornersCheck(int32_t row, double& a, double& b, double& c, int32_t& notFlat) {
  const auto& p = model::PlaneLoadTable[At(row)];
  notFlat = 0;
  loads::NodePlaneAngles(p.PanelNode[1], p.PanelNode[2], p.PanelNode[3], a, b, c);
  // The angle routine returns no status; a negative OperationCancelled after the call is taken as
  // a bad corner and noted under the load's number.
  if (model::OperationCancelled < 0) {
    PlaneLoadFaultNote(p.PlaneLoadNo);
    return false;
  }
  if (p.PanelNode[4] == 0) return true;
  double a2 = 0, b2 = 0, c2 = 0;
  // Corners 1, 2 and 4 must span the same plane as 1, 2 and 3; one differing angle is enough to
  // set notFlat.
  loads::NodePlaneAngles(p.PanelNode[1], p.PanelNode[2], p.PanelNode[4], a2, b2, c2);
  if (model::OperationCancelled < 0) {
    PlaneLoadFaultNote(p.PlaneLoadNo);
    return false;
  }
  if (AnglesDiffer(a, a2) || AnglesDiffer(b, b2) || AnglesDiffer(c, c2)) notFlat = 1;
  return true;
}

// The Japanese text says that the floor load with this number names the same node more than once
// among its corners.
std::string PlaneLoadFaultMessage(int32_t number) {
  return std::to_string(number) + "番の面荷重は面構成点に同じ節点が重複指定されています。";
}

void PlaneLoadFaultNote(int32_t number) {
  if (std::find(faults.begin(), faults.end(), number) == faults.end()) faults.push_back(number);
}

void PlaneLoadFaultsShow() {
  // The list is taken over before the first box opens, so a fault noted by a redraw while a box is
  // up goes into a fresh list and does not disturb this loop.
  const std::vector<int32_t> shown = std::move(faults);
  faults.clear();
  for (int32_t number : shown) platform::MsgBox(PlaneLoadFaultMessage(number), platform::vbOKOnly);
}

// The view angles must be set before PanelDraw, whose projections read them. EndStep follows
// however early PanelDraw returns, so its attributes do not leak into the next drawing.
void PlaneLoadsDraw(const Device& dev, int32_t row) {
  if (PlaneView()) return;
  if (row < 1 || row > model::ModelHeader.PlaneLoadCount || At(row) >= model::PlaneLoadTable.size()) return;
  if (model::PlaneLoadTable[At(row)].LoadDef != loads::CurrentLoadDefinition) return;
  ViewAnglesSet();
  PanelDraw(dev, row);
  EndStep(dev);
}

void PlaneLoadWarningMark(const Device& dev, const double* xs, const double* ys, int32_t corners) {
  draw::DrawTarget& t = dev.target;
  t.SetDrawWidth(dev.screen ? 2 : 4);
  t.SetForeColor(LightRed);
  t.SetFillColor(LightRed);
  t.SetDrawMode(draw::ModeCopyPen);
  t.SetFillStyle(draw::FillDiagonalCross);
  t.SetDrawStyle(draw::StyleSolid);
  // Joining the midpoints keeps the mark inside a convex panel: the square (0, 0), (4, 0), (4, 4),
  // (0, 4) gets the diamond (2, 0), (4, 2), (2, 4), (0, 2).
  double mx[5]{}, my[5]{};
  for (int32_t i = 1; i <= corners; ++i) {
    const int32_t j = i == corners ? 1 : i + 1;
    mx[i] = (xs[i] + xs[j]) / 2;
    my[i] = (ys[i] + ys[j]) / 2;
  }
  PolygonDraw(dev, mx, my, corners);
}

void PlaneLoadHighlight(const Device& dev, int32_t k) {
  draw::DrawTarget& t = dev.target;
  t.SetDrawWidth(2);
  const auto& sel = model::SelectedElementList;
  // Entries start at 1, so the last usable index is the size less one, whatever the list's count
  // says. A k beyond the count draws nothing.
  const int32_t count = std::min<int32_t>(model::ListCount(sel), static_cast<int32_t>(sel.size()) - 1);
  const int32_t from = k == 0 ? 1 : k, to = k == 0 ? count : std::min(k, count);
  for (int32_t e = from; e <= to; ++e) {
    const int32_t row = sel[At(e)];
    if (row < 1 || row > model::ModelHeader.PlaneLoadCount || At(row) >= model::PlaneLoadTable.size()) continue;
    const auto& p = model::PlaneLoadTable[At(row)];
    const int32_t corners = p.PanelNode[4] != 0 ? 4 : 3;
    double xs[5]{}, ys[5]{};
    // An entry with a missing node is passed over, and the others are still outlined.
    if (!CornerTargets(dev, p, corners, xs, ys)) continue;
    PolygonDraw(dev, xs, ys, corners);
  }
  t.SetDrawWidth(1);
}

}  // namespace zelk::view

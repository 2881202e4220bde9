// One-way transfer along y': strips across edge 1 run from the lower boundary
// to the upper one; each end takes half of its strip.
#include <cmath>

#include "loads/floor/DistributionRows.h"
#include "loads/floor/FloorDistribution.h"
#include "loads/floor/PlaneGeometry.h"

namespace zelk::loads {

using namespace distribution;

namespace {

// y of the line through a and b at x; false when the line has no value there.
bool YAt(Pt a, Pt b, double x, double& y) {
  LineYAtX(a.x, a.y, b.x, b.y, x, y);
  return y != kNoValue;
}

// Rows of a load along an edge that is either linear (rise == fall == false:
// from v0 at the start to v1 at the end) or a triangle with peak p at a from
// the start and b before the end. One type-2 row when the edge is whole with a
// chain of one member; type-3 pieces otherwise, shifted by before/after.
struct EdgeLoad {
  bool triangle = false;
  double v0 = 0, v1 = 0;  // linear
  double p = 0, a = 0, b = 0;  // triangle
};

void TriangleEdgeRows(const model::PlaneLoadRecord& r, int32_t edge, const EdgeLoad& l, bool whole, bool oneMember,
                      double before, double after) {
  if (!l.triangle) {
    Row(r, edge, 3, l.v0, l.v1, before, after);
  } else if (whole && oneMember) {
    Row(r, edge, 2, l.p, l.a);
  } else {
    Row(r, edge, 3, 0, l.p, before, after + l.b);
    Row(r, edge, 3, l.p, 0, before + l.a, after);
  }
}

}  // namespace

void YDirTriangleDistribute(int32_t row, int32_t k, int32_t n, int32_t d, int32_t /*m*/, double L1, double L2,
                            double L3, double /*L4*/, SubPanelArray& u, SubPanelArray& v,
                            const EdgeMemberTable& em) {
  const auto& r = FloorLoad(row);
  const Pt c1 = Corner(u, v, 1), c2 = Corner(u, v, 2), c3 = Corner(u, v, 3);
  // The longest chord parallel to y', through the corner between the other two
  // in x', and its midpoint P4.
  Pt p5, p4;
  if (c3.x < c1.x) {
    p5.x = c1.x;
    if (!YAt(c2, c3, c1.x, p5.y)) return;
    p4 = {c1.x, (c1.y + p5.y) / 2};
  } else if (c3.x > c2.x) {
    p5.x = c2.x;
    if (!YAt(c1, c3, c2.x, p5.y)) return;
    p4 = {c2.x, (c2.y + p5.y) / 2};
  } else {
    p5 = {c3.x, 0};
    p4 = {c3.x, (c1.y + c3.y) / 2};
  }
  Keep(u, v, 5, p5);
  Keep(u, v, 4, p4);
  const bool split = n > 1 && d == 2;
  if (n > 1 && d != 2) return;

  // Edge 1.
  {
    const Pt f1 = Foot(c1, c2, p4);
    Keep(u, v, 6, f1);
    EdgeLoad l;
    if (c3.x <= c1.x) {
      l.v0 = Dist(c1, p4);
    } else if (c3.x >= c2.x) {
      l.v1 = Dist(c2, p4);
    } else {
      l.triangle = true;
      l.p = Dist(f1, p4);
      l.a = Dist(c1, f1);
      l.b = Dist(f1, c2);
    }
    if (!split) {
      TriangleEdgeRows(r, 1, l, true, ChainLength(em, 1) == 1, 0, 0);
    } else {
      const BeamEnd es{3, (n - k + 1) * L3}, et{2, (k - 1) * L2};
      if (l.triangle) BeamReactions(r, L1, 2, l.p, 0, l.a, L1 - l.a, es, et);
      else BeamReactions(r, L1, 3, l.v0, l.v1, 0, 0, es, et);
    }
  }

  // Edge 2.
  if (std::fabs(c2.x - c3.x) >= kEps) {
    const Pt f2 = Foot(c2, c3, p4);
    Keep(u, v, 7, f2);
    const double p = Dist(p4, f2);
    EdgeLoad l;
    if (c3.x < c1.x) {
      l.triangle = true;
      l.p = p;
      l.a = Dist(c2, p5);
      l.b = Dist(c3, p5);
    } else if (c3.x > c2.x) {
      l.v0 = p;
    } else {
      l.v1 = p;
    }
    if (!split) TriangleEdgeRows(r, 2, l, true, ChainLength(em, 2) == 1, 0, 0);
    else TriangleEdgeRows(r, 2, l, false, false, (k - 1) * L2, (n - k) * L2);
  }

  // Edge 3.
  if (std::fabs(c1.x - c3.x) >= kEps) {
    const Pt f3 = Foot(c3, c1, p4);
    Keep(u, v, 8, f3);
    const double p = Dist(p4, f3);
    EdgeLoad l;
    if (c3.x < c1.x) {
      l.v1 = p;
    } else if (c3.x > c2.x) {
      l.triangle = true;
      l.p = p;
      l.a = Dist(c3, p5);
      l.b = Dist(c1, p5);
    } else {
      l.v0 = p;
    }
    // A peak that lies at c1 within the tolerance is written as one falling row.
    if (l.triangle && !(c3.x - c2.x > kEps) && !(!split && ChainLength(em, 3) == 1)) {
      l = EdgeLoad{false, p, 0};
    }
    if (!split) TriangleEdgeRows(r, 3, l, true, ChainLength(em, 3) == 1, 0, 0);
    else TriangleEdgeRows(r, 3, l, false, false, (n - k) * L3, (k - 1) * L3);
  }
}

void YDirQuadDistribute(int32_t row, int32_t k, int32_t n, int32_t d, int32_t m, double L1, double L2, double L3,
                        double L4, SubPanelArray& u, SubPanelArray& v, const EdgeMemberTable& em) {
  const auto& r = FloorLoad(row);
  const Pt c1 = Corner(u, v, 1), c2 = Corner(u, v, 2), c3 = Corner(u, v, 3), c4 = Corner(u, v, 4);
  const Pt p5 = Mid(c2, c3), p6 = Mid(c4, c1);
  Keep(u, v, 5, p5);
  Keep(u, v, 6, p6);
  const bool rightUpright = std::fabs(c2.x - c3.x) < kEps;
  const bool leftUpright = std::fabs(c1.x - c4.x) < kEps;
  // Below a leaning side: the point of edge 1 at the x' of the inner corner,
  // and the middle of the strip there, halfway between edges 1 and 3. The
  // line through the middles of the sides passes through it only while edge 3
  // runs parallel to edge 1; with a sloping edge 3 it would give one edge more
  // than half of its strips, and the other less.
  auto lean = [&](double x, Pt& foot, Pt& mid) {
    foot.x = mid.x = x;
    if (!YAt(c1, c2, x, foot.y)) return false;
    double top = 0;
    if (YAt(c3, c4, x, top)) {
      mid.y = (foot.y + top) / 2;
      return true;
    }
    return YAt(p5, p6, x, mid.y);
  };
  Pt p7, p8, p9, p10;
  if (!rightUpright) {
    if (!lean(c3.x > c2.x ? c2.x : c3.x, p7, p8)) return;
    Keep(u, v, 7, p7);
  } else {
    p8 = {c2.x, (c3.y + c2.y) / 2};
  }
  Keep(u, v, 8, p8);
  if (!leftUpright) {
    if (!lean(c1.x > c4.x ? c1.x : c4.x, p9, p10)) return;
    Keep(u, v, 9, p9);
  } else {
    p10 = {c1.x, (c1.y + c4.y) / 2};
  }
  Keep(u, v, 10, p10);
  const bool il = !leftUpright && c1.x <= c4.x;   // c4 inside on the left
  const bool ir = !rightUpright && c3.x <= c2.x;  // c3 inside on the right
  const bool orr = !rightUpright && c2.x <= c3.x; // c3 outside on the right
  const bool ol = !leftUpright && c4.x <= c1.x;   // c4 outside on the left

  // Edge 1, the lower edge.
  {
    const double l = il ? Dist(p9, p10) : Dist(c1, p10);
    const double rv = ir ? Dist(p7, p8) : Dist(c2, p8);
    const double a = il ? Dist(c1, p9) : 0;
    const double b = ir ? Dist(c2, p7) : 0;
    auto pieces = [&](double before, double after) {
      if (il) Row(r, 1, 3, 0, l, before, after + Dist(c2, p9));
      Row(r, 1, 3, l, rv, before + a, after + b);
      if (ir) Row(r, 1, 3, rv, 0, before + Dist(c1, p7), after);
    };
    if (n == 1 || (d == 2 && k == 1)) {
      if (ChainLength(em, 1) == 1) Row(r, 1, 9, l, rv, a, b);
      else pieces(0, 0);
    } else if (d == 1) {
      pieces((k - 1) * L1, (n - k) * L1);
    } else if (d == 2) {
      BeamReactions(r, L1, 9, l, rv, a, b, BeamEnd{m, (n - k + 1) * L4}, BeamEnd{2, (k - 1) * L2}, true);
    }
  }

  // Edge 2, the right side, when it leans.
  if (!rightUpright) {
    const double f = std::fabs(c2.x - c3.x) / L2;
    double v2 = 0, v3 = 0;
    if (c2.x > c3.x) v3 = Dist(c3, p8) * f;
    else v2 = Dist(c2, p8) * f;
    if (n == 1 || (d == 1 && k == n)) {
      Row(r, 2, 3, v2, v3, 0, 0);
    } else if (d == 1) {
      const BeamEnd es{1, k * L1}, et{3, (n - k) * L3};
      BeamReactions(r, L2, 3, v2, v3, 0, 0, es, et);
      BeamWeight(r, L2, es, et);
    } else if (d == 2) {
      Row(r, 2, 3, v2, v3, (k - 1) * L2, (n - k) * L2);
    }
  } else if (d == 1 && k < n) {
    // A beam along the strips carries none of them, but its own weight.
    BeamWeight(r, L2, BeamEnd{1, k * L1}, BeamEnd{3, (n - k) * L3});
  }

  // Edge 3, the upper edge: half strip lengths projected onto the edge, as the
  // sides get theirs, so that a sloping upper edge carries no more than the panel.
  {
    const double dx = std::fabs(c3.x - c4.x);
    const double phi = L3 > 0 ? dx / L3 : 0;
    const double s3 = (orr ? Dist(p7, p8) : Dist(c3, p8)) * phi;
    const double s4 = (ol ? Dist(p9, p10) : Dist(c4, p10)) * phi;
    // Lengths along the edge from c3, and back from c4, to the points above the
    // inner lower corners.
    const double rho3 = orr && dx > 0 ? (c3.x - c2.x) * L3 / dx : 0;
    const double rho4 = ol && dx > 0 ? (c1.x - c4.x) * L3 / dx : 0;
    auto pieces = [&](double before, double after) {
      if (orr) Row(r, 3, 3, 0, s3, before, after + L3 - rho3);
      Row(r, 3, 3, s3, s4, before + rho3, after + rho4);
      if (ol) Row(r, 3, 3, s4, 0, before + L3 - rho4, after);
    };
    if (n == 1 || (d == 2 && k == n)) {
      if (ChainLength(em, 3) == 1) Row(r, 3, 9, s3, s4, rho3, rho4);
      else pieces(0, 0);
    } else if (d == 1) {
      pieces((n - k) * L3, (k - 1) * L3);
    } else if (d == 2) {
      const BeamEnd es{2, k * L2}, et{m, (n - k) * L4};
      BeamReactions(r, L3, 9, s3, s4, rho3, rho4, es, et);
      BeamWeight(r, L3, es, et);
    }
  }

  // Edge 4, the left side, when it leans; rows on the floor load's last edge.
  if (!leftUpright) {
    const double g = std::fabs(c4.x - c1.x) / L4;
    double v4 = 0, v1 = 0;
    if (c4.x > c1.x) v4 = Dist(c4, p10) * g;
    else v1 = Dist(c1, p10) * g;
    if (n == 1 || (d == 1 && k == 1)) {
      Row(r, m, 3, v4, v1, 0, 0);
    } else if (d == 1) {
      BeamReactions(r, L4, 3, v4, v1, 0, 0, BeamEnd{3, (n - k + 1) * L3}, BeamEnd{1, (k - 1) * L1});
    } else if (d == 2) {
      Row(r, m, 3, v4, v1, (n - k) * L4, (k - 1) * L4);
    }
  }
}

}  // namespace zelk::loads

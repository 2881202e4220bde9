// Two-way transfer: the panel is cut along the bisectors of its corners and
// each edge takes the piece of panel next to it.
#include <array>
#include <cmath>

#include "loads/floor/DistributionRows.h"
#include "loads/floor/FloorDistribution.h"

namespace zelk::loads {

using namespace distribution;

// The bisectors of corners 2 and 3 meet at the incentre, so the load height h is the same on all
// three edges and peaks at the foot of the perpendicular. For corners (0,0), (4,0), (0,3) the
// lengths are 4, 5, 3, the centre is (1,1) and h is 1; edge 1 gets a = 1, b = 3 and edge 2 gets a
// = 3, b = 2.
void TwoWayTriangleDistribute(int32_t row, int32_t k, int32_t n, int32_t d, int32_t /*m*/, double L1, double L2,
                              double L3, double /*L4*/, SubPanelArray& u, SubPanelArray& v,
                              const EdgeMemberTable& em) {
  const auto& r = FloorLoad(row);
  const Pt c1 = Corner(u, v, 1), c2 = Corner(u, v, 2), c3 = Corner(u, v, 3);
  // Points on the bisectors of corners 2 and 3: midpoints of two points at
  // equal distance from the corner.
  Pt b2, b3;
  // The longer edge is cut to the length of the shorter one. The corner and the two points then
  // form an isosceles triangle, whose median from the corner is also its bisector.
  if (L1 > L2) {
    b2 = Mid(c3, Pt{c2.x - L2, 0});
  } else {
    b2 = Mid(c1, Pt{c2.x + (c3.x - c2.x) * L1 / L2, c2.y + (c3.y - c2.y) * L1 / L2});
  }
  if (L2 > L3) {
    b3 = Mid(c1, Pt{c3.x + (c2.x - c3.x) * L3 / L2, c3.y + (c2.y - c3.y) * L3 / L2});
  } else {
    b3 = Mid(c2, Pt{c3.x + (c1.x - c3.x) * L2 / L3, c3.y + (c1.y - c3.y) * L2 / L3});
  }
  Pt centre;
  // Without a meeting point the sub-panel gets no rows at all.
  if (!Intersection(c2, b2, c3, b3, centre)) return;

  const std::array<Pt, 4> corner{Pt{}, c1, c2, c3};
  for (int32_t e = 1; e <= 3; ++e) {
    const Pt s = corner[static_cast<std::size_t>(e)];
    const Pt t = corner[static_cast<std::size_t>(e == 3 ? 1 : e + 1)];
    const Pt f = Foot(s, t, centre);
    const double h = Dist(centre, f), a = Dist(s, f), b = Dist(f, t);
    if (n == 1) {
      // A single member takes the triangle as one row. A longer chain gets the rising and the
      // falling half as separate linear pieces, each placed by its distances from both ends of the
      // edge.
      if (ChainLength(em, e) == 1) {
        Row(r, e, 2, h, a);
      } else {
        Row(r, e, 3, 0, h, 0, b);
        Row(r, e, 3, h, 0, a, 0);
      }
      continue;
    }
    // In a divided panel a triangle is handled only as the top strip of a stack; other directions
    // write nothing for it.
    if (d != 2) continue;
    if (e == 1) {
      // The secondary beam below the apex strip.
      BeamReactions(r, L1, 2, h, 0, a, L1 - a, BeamEnd{3, (n - k + 1) * L3}, BeamEnd{2, (k - 1) * L2});
    } else if (e == 2) {
      Row(r, 2, 3, 0, h, (k - 1) * L2, (n - k) * L2 + b);
      Row(r, 2, 3, h, 0, (k - 1) * L2 + a, (n - k) * L2);
    } else {
      // Edge 3 runs down from the apex, so the strips above this one come before it, the reverse
      // of edge 2.
      Row(r, 3, 3, 0, h, (n - k) * L3, (k - 1) * L3 + b);
      Row(r, 3, 3, h, 0, (n - k) * L3 + a, (k - 1) * L3);
    }
  }
}

namespace {

enum class Role { None, Whole, Piece, Beam };

// Tells whether a strip's edge is a full edge of the floor load, a part of one, or a secondary
// beam. With three strips side by side, the middle one has pieces at edges 1 and 3 and beams at
// edges 2 and 4.
Role QuadEdgeRole(int32_t e, int32_t k, int32_t n, int32_t d) {
  if (n == 1) return Role::Whole;
  switch (e) {
    case 1:
      if (d == 2 && k == 1) return Role::Whole;
      return d == 1 ? Role::Piece : d == 2 ? Role::Beam : Role::None;
    case 2:
      if (d == 1 && k == n) return Role::Whole;
      return d == 1 ? Role::Beam : d == 2 ? Role::Piece : Role::None;
    case 3:
      if (d == 2 && k == n) return Role::Whole;
      return d == 1 ? Role::Piece : d == 2 ? Role::Beam : Role::None;
    default:
      if (d == 1 && k == 1) return Role::Whole;
      return d == 1 ? Role::Beam : d == 2 ? Role::Piece : Role::None;
  }
}

}  // namespace

void TwoWayQuadDistribute(int32_t row, int32_t k, int32_t n, int32_t d, int32_t m, double L1, double L2, double L3,
                          double L4, SubPanelArray& u, SubPanelArray& v, const EdgeMemberTable& em) {
  const auto& r = FloorLoad(row);
  const std::array<Pt, 5> c{Pt{}, Corner(u, v, 1), Corner(u, v, 2), Corner(u, v, 3), Corner(u, v, 4)};
  const std::array<double, 5> len{0, L1, L2, L3, L4};
  auto next = [](int i) { return i == 4 ? 1 : i + 1; };
  auto prev = [](int i) { return i == 1 ? 4 : i - 1; };

  // A point on each corner's bisector.
  std::array<Pt, 5> bis{};
  // Lengths that agree within the tolerance take the second branch, where the ratio is practically
  // 1.
  for (int i = 1; i <= 4; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    const double ln = len[ii];
    const double lp = len[static_cast<std::size_t>(prev(i))];
    const Pt p = c[ii];
    const Pt pn = c[static_cast<std::size_t>(next(i))];
    const Pt pp = c[static_cast<std::size_t>(prev(i))];
    if (ln < lp && std::fabs(ln - lp) >= kEps) {
      const Pt q{p.x + (pp.x - p.x) * ln / lp, p.y + (pp.y - p.y) * ln / lp};
      bis[ii] = Mid(q, pn);
    } else {
      const Pt q{p.x + (pn.x - p.x) * lp / ln, p.y + (pn.y - p.y) * lp / ln};
      bis[ii] = Mid(q, pp);
    }
  }
  // Meeting points of neighbouring bisectors.
  Pt x12, x23, x34, x41;
  if (!Intersection(c[1], bis[1], c[2], bis[2], x12)) return;
  if (!Intersection(c[2], bis[2], c[3], bis[3], x23)) return;
  if (!Intersection(c[3], bis[3], c[4], bis[4], x34)) return;
  if (!Intersection(c[4], bis[4], c[1], bis[1], x41)) return;

  // The ridge joins the pair of meeting points that lie nearer each other.
  const bool ridge4123 = x12.y > x34.y && std::fabs(x34.y - x12.y) >= kEps;
  // In a square both points coincide and the ridge shrinks to a point; levelling them removes the
  // rounding difference, and edges 2 and 4 become trapezoids without a flat part.
  if (!ridge4123 && std::fabs(x34.y - x12.y) < kEps) x12.y = x34.y;

  for (int32_t e = 1; e <= 4; ++e) {
    const auto ee = static_cast<std::size_t>(e);
    const Pt s = c[ee];
    const Pt t = c[static_cast<std::size_t>(next(e))];
    const double L = len[ee];
    // Triangle under an apex, or trapezoid under the ridge from A to B.
    bool triangle = false;
    Pt apex, A, B;
    // A panel 6 wide and 4 high has x12 at (3,3) above x34 at (3,1), so the ridge runs from x41
    // (2,2) to x23 (4,2). Edges 1 and 3 carry trapezoids, edges 2 and 4 triangles. A and B are
    // always given in the edge's own direction.
    if (ridge4123) {
      switch (e) {
        case 1: A = x41; B = x23; break;
        case 2: triangle = true; apex = x23; break;
        case 3: A = x23; B = x41; break;
        default: triangle = true; apex = x41; break;
      }
    } else {
      switch (e) {
        case 1: triangle = true; apex = x12; break;
        case 2: A = x12; B = x34; break;
        case 3: triangle = true; apex = x34; break;
        default: A = x34; B = x12; break;
      }
    }
    double h = 0, a = 0, b = 0, h1 = 0, h2 = 0, f = 0, g = 0;
    if (triangle) {
      const Pt F = Foot(s, t, apex);
      h = Dist(apex, F);
      a = Dist(s, F);
      b = Dist(F, t);
    } else {
      // a and b are the lengths outside the two feet; f and g reach from each foot to the far end
      // and place the sloping pieces.
      const Pt F = Foot(s, t, A), G = Foot(s, t, B);
      h1 = Dist(A, F);
      h2 = Dist(B, G);
      a = Dist(s, F);
      b = Dist(G, t);
      f = Dist(F, t);
      g = Dist(s, G);
    }

    switch (QuadEdgeRole(e, k, n, d)) {
      case Role::None:
        break;
      case Role::Whole:
        if (ChainLength(em, e) == 1) {
          if (triangle) Row(r, e, 2, h, a);
          else Row(r, e, 9, h1, h2, a, b);
        } else if (triangle) {
          Row(r, e, 3, 0, h, 0, b);
          Row(r, e, 3, h, 0, a, 0);
        } else {
          Row(r, e, 3, 0, h1, 0, f);
          Row(r, e, 3, h1, h2, a, b);
          Row(r, e, 3, h2, 0, g, 0);
        }
        break;
      case Role::Piece: {
        int32_t edge = e;
        double before = 0, after = 0;
        // Edges 1 and 2 run with the strip number, edges 3 and 4 against it. For strip 1 of 3,
        // edge 2 has nothing before it, while edge 4 has two strip lengths before it.
        switch (e) {
          case 1: before = (k - 1) * L1; after = (n - k) * L1; break;
          case 2: before = (k - 1) * L2; after = (n - k) * L2; break;
          case 3: before = (n - k) * L3; after = (k - 1) * L3; break;
          default: edge = m; before = (n - k) * L4; after = (k - 1) * L4; break;
        }
        // On the ridge X41-X23 the pieces of edges 3 and 4 that end at a foot
        // are measured from the piece's start.
        const bool fromStart = ridge4123 && (e == 3 || e == 4);
        // Both forms agree while the foot lies within the edge: k = 2, L = 4, a = 1, b = 3 gives 8
        // - 1 = 7 and 4 + 3 = 7.
        if (triangle) {
          Row(r, edge, 3, 0, h, before, fromStart ? k * L - a : after + b);
          Row(r, edge, 3, h, 0, before + a, after);
        } else {
          Row(r, edge, 3, 0, h1, before, fromStart ? k * L - a : after + f);
          Row(r, edge, 3, h1, h2, before + a, fromStart ? k * L - g : after + b);
          Row(r, edge, 3, h2, 0, before + g, after);
        }
        break;
      }
      // The ends are positions along the floor load's edges, so neighbouring strips must name the
      // same points for their shared beam. With three stacked strips, edge 3 of strip 2 and edge 1
      // of strip 3 both end at 2 * L2 on edge 2 and at L4 on edge m.
      case Role::Beam: {
        BeamEnd es, et;
        bool tFirst = false;
        switch (e) {
          case 1: es = {m, (n - k + 1) * L4}; et = {2, (k - 1) * L2}; tFirst = true; break;
          case 2: es = {1, k * L1}; et = {3, (n - k) * L3}; break;
          case 3: es = {2, k * L2}; et = {m, (n - k) * L4}; break;
          default: es = {3, (n - k + 1) * L3}; et = {1, (k - 1) * L1}; break;
        }
        if (triangle) BeamReactions(r, L, 2, h, 0, a, L - a, es, et, tFirst);
        else BeamReactions(r, L, 9, h1, h2, a, b, es, et, tFirst);
        // Each beam is edge 2 or edge 3 of exactly one strip, which adds its weight.
        if ((e == 2 && d == 1) || (e == 3 && d == 2)) BeamWeight(r, L, es, et);
        break;
      }
    }
  }
}

}  // namespace zelk::loads

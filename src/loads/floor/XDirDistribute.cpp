// One-way transfer along x': strips parallel to edge 1 end on the left and
// right sides and, where the upper corners differ in height, on the upper edge;
// each end takes half of its strip.
#include <cmath>

#include "loads/floor/DistributionRows.h"
#include "loads/floor/FloorDistribution.h"
#include "loads/floor/PlaneGeometry.h"

namespace zelk::loads {

using namespace distribution;

void XDirTriangleDistribute(int32_t row, int32_t k, int32_t n, int32_t d, int32_t /*m*/, double L1, double L2,
                            double L3, double /*L4*/, SubPanelArray& u, SubPanelArray& v,
                            const EdgeMemberTable& /*em*/) {
  const auto& r = FloorLoad(row);
  const Pt c1 = Corner(u, v, 1), c2 = Corner(u, v, 2), c3 = Corner(u, v, 3);
  const Pt mid{L1 / 2, 0};
  const Pt f2 = Foot(c2, c3, mid);
  const Pt f3 = Foot(c3, c1, mid);
  Keep(u, v, 4, mid);
  Keep(u, v, 5, f2);
  Keep(u, v, 6, f3);
  // Half the strip length at edge 1 projected onto edges 2 and 3.
  const double h2 = Dist(mid, f2), h3 = Dist(mid, f3);
  if (n == 1) {
    Row(r, 2, 3, h2, 0, 0, 0);
    Row(r, 3, 3, 0, h3, 0, 0);
  } else if (d == 2) {
    Row(r, 2, 3, h2, 0, (k - 1) * L2, (n - k) * L2);
    Row(r, 3, 3, 0, h3, (n - k) * L3, (k - 1) * L3);
  }
}

void XDirQuadDistribute(int32_t row, int32_t k, int32_t n, int32_t d, int32_t m, double L1, double L2, double L3,
                        double L4, SubPanelArray& u, SubPanelArray& v, const EdgeMemberTable& em) {
  const auto& r = FloorLoad(row);
  const Pt c1 = Corner(u, v, 1), c2 = Corner(u, v, 2), c3 = Corner(u, v, 3), c4 = Corner(u, v, 4);
  const bool level = std::fabs(c3.y - c4.y) < kEps;
  const bool hr = !level && c3.y >= c4.y;  // c3 higher
  const bool hl = !level && c3.y <= c4.y;  // c4 higher

  // The chord parallel to x' at the height of the lower upper corner: P7 its
  // end on the side below the higher corner, P8 its midpoint.
  Pt p7, p8;
  if (hr) {
    p7 = {0, c4.y};
    LineXAtY(c2.x, c2.y, c3.x, c3.y, c4.y, p7.x);
  } else if (hl) {
    p7 = {0, c3.y};
    LineXAtY(c1.x, c1.y, c4.x, c4.y, c3.y, p7.x);
  }
  if (!level) {
    if (p7.x == kNoValue) return;
    Keep(u, v, 7, p7);
  }
  if (level) p8 = {(c3.x + c4.x) / 2, c3.y};
  else if (hr) p8 = {c4.x + (p7.x - c4.x) / 2, c4.y};
  else p8 = {p7.x + (c3.x - p7.x) / 2, c3.y};
  Keep(u, v, 8, p8);

  // Right side, edge 2.
  {
    const double hgt = c3.y;
    const double a = (L1 / 2) * hgt / L2;
    if (!hr) {
      const double b = std::fabs(p8.x - c3.x) * hgt / L2;
      if (n == 1 || (d == 1 && k == n)) {
        Row(r, 2, 3, a, b, 0, 0);
      } else if (d == 1) {
        const BeamEnd es{1, k * L1}, et{3, (n - k) * L3};
        BeamReactions(r, L2, 9, a, b, 0, 0, es, et);
        BeamWeight(r, L2, es, et);
      } else if (d == 2) {
        Row(r, 2, 3, a, b, (k - 1) * L2, (n - k) * L2);
      }
    } else {
      const double b = std::fabs(p8.x - p7.x) * hgt / L2;
      const double rr = Dist(c3, p7), ss = Dist(c2, p7);
      if (n == 1 || (d == 1 && k == n)) {
        if (ChainLength(em, 2) == 1) {
          Row(r, 2, 9, a, b, 0, rr);
        } else {
          Row(r, 2, 3, a, b, 0, rr);
          Row(r, 2, 3, b, 0, ss, 0);
        }
      } else if (d == 1) {
        const BeamEnd es{1, k * L1}, et{3, (n - k) * L3};
        BeamReactions(r, L2, 9, a, b, 0, rr, es, et);
        BeamWeight(r, L2, es, et);
      } else if (d == 2) {
        Row(r, 2, 3, a, b, (k - 1) * L2, (n - k) * L2 + rr);
        Row(r, 2, 3, b, 0, (k - 1) * L2 + ss, (n - k) * L2);
      }
    }
  }

  // Upper edge, edge 3: the height difference of the upper corners.
  if (!level) {
    const double q = std::fabs(c3.y - c4.y);
    double e3 = 0, e4 = 0;
    if (c3.y > c4.y) e4 = std::fabs(p8.x - c4.x) * q / L3;
    else e3 = std::fabs(p8.x - c3.x) * q / L3;
    if (n == 1 || (d == 2 && k == n)) {
      Row(r, 3, 3, e3, e4, 0, 0);
    } else if (d == 1) {
      Row(r, 3, 3, e3, e4, (n - k) * L3, (k - 1) * L3);
    } else if (d == 2) {
      const BeamEnd es{2, k * L2}, et{m, (n - k) * L4};
      BeamReactions(r, L3, 3, e3, e4, 0, 0, es, et);
      BeamWeight(r, L3, es, et);
    }
  } else if (d == 2 && k < n) {
    // A beam along the strips carries none of them, but its own weight.
    BeamWeight(r, L3, BeamEnd{2, k * L2}, BeamEnd{m, (n - k) * L4});
  }

  // Left side, edge 4, rows on the floor load's last edge.
  {
    const double hgt = c4.y;
    const double g = (L1 / 2) * hgt / L4;
    if (!hl) {
      const double f = std::fabs(p8.x - c4.x) * hgt / L4;
      if (n == 1 || (d == 1 && k == 1)) {
        Row(r, m, 3, f, g, 0, 0);
      } else if (d == 1) {
        BeamReactions(r, L4, 9, f, g, 0, 0, BeamEnd{3, (n - k + 1) * L3}, BeamEnd{1, (k - 1) * L1});
      } else if (d == 2) {
        Row(r, m, 3, f, g, (n - k) * L4, (k - 1) * L4);
      }
    } else {
      const double f = std::fabs(p8.x - p7.x) * hgt / L4;
      const double rr = Dist(c4, p7), ss = Dist(c1, p7);
      if (n == 1 || (d == 1 && k == 1)) {
        if (ChainLength(em, m) == 1) {
          Row(r, m, 9, f, g, rr, 0);
        } else {
          Row(r, m, 3, 0, f, 0, ss);
          Row(r, m, 3, f, g, rr, 0);
        }
      } else if (d == 1) {
        BeamReactions(r, L4, 9, f, g, rr, 0, BeamEnd{3, (n - k + 1) * L3}, BeamEnd{1, (k - 1) * L1});
      } else if (d == 2) {
        Row(r, m, 3, 0, f, (n - k) * L4, (k - 1) * L4 + ss);
        Row(r, m, 3, f, g, (n - k) * L4 + rr, (k - 1) * L4);
      }
    }
  }
}

}  // namespace zelk::loads

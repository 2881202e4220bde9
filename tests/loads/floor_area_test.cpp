// Whatever the form and the division, the edge loads of one floor load carry
// exactly its area: the rows of the temporary list, beam-weight rows left out,
// integrated along their edges, sum to the panel's area for random convex
// panels in tilted planes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "floor_model.h"
#include "loads/floor/ExpandedLoads.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {
namespace {

using floortest::FloorFrame;
using floortest::P3;

struct P2 {
  double x, y;
};

double Area(const std::vector<P2>& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const P2 s = p[i], t = p[(i + 1) % p.size()];
    a += s.x * t.y - t.x * s.y;
  }
  return a / 2;
}

// Convex, counter-clockwise, no corner sharper than about 15 degrees or
// flatter than about 165.
bool WellShaped(const std::vector<P2>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const P2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
    const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (lu < 1 || lv < 1) return false;
    const double sinTurn = (ux * vy - uy * vx) / (lu * lv);
    if (sinTurn < 0.26) return false;
  }
  return true;
}

class FloorAreaTest : public ::testing::Test {
 protected:
  std::mt19937 rng_{2900};

  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

  std::vector<P2> ConvexPanel(std::size_t corners) {
    for (;;) {
      std::vector<double> angle(corners);
      for (double& a : angle) a = Uniform(0, 2 * 3.14159265358979);
      std::sort(angle.begin(), angle.end());
      std::vector<P2> p;
      for (double a : angle) {
        const double r = Uniform(2, 5);
        p.push_back({r * std::cos(a), r * std::sin(a)});
      }
      if (WellShaped(p)) return p;
    }
  }

  // Places plane points in a random tilted plane.
  std::vector<P3> Tilted(const std::vector<P2>& p) {
    const double a = Uniform(-0.6, 0.6), b = Uniform(-0.6, 0.6), turn = Uniform(0, 6.28);
    const P3 origin{Uniform(-20, 20), Uniform(-20, 20), Uniform(0, 30)};
    std::vector<P3> out;
    for (const P2& q : p) {
      const double x = q.x * std::cos(turn) - q.y * std::sin(turn);
      const double y = q.x * std::sin(turn) + q.y * std::cos(turn);
      const double zx = std::sin(a), cx = std::cos(a), zy = std::sin(b), cy = std::cos(b);
      out.push_back({origin.x + x * cx, origin.y + y * cy - x * zx * zy, origin.z + x * zx * cy + y * zy});
    }
    return out;
  }

  // The load the temporary rows carry, per unit of the area value.
  static double RowsLoad(const std::vector<P3>& corners) {
    const auto& list = model::PlaneLoadMemberLoads;
    double sum = 0;
    for (int32_t t = 1; t <= list[0].MemberNo; ++t) {
      const auto& r = list[static_cast<std::size_t>(t)];
      if (vb::Trim(r.UnitLoadSymbol) != "W") continue;
      const P3 s = corners[static_cast<std::size_t>(r.MemberNo - 1)];
      const P3 e = corners[static_cast<std::size_t>(r.MemberNo) % corners.size()];
      const double L = std::sqrt((e.x - s.x) * (e.x - s.x) + (e.y - s.y) * (e.y - s.y) + (e.z - s.z) * (e.z - s.z));
      std::array<double, 5> p{};
      for (std::size_t k = 1; k <= 4; ++k) p[k] = vb::Val(r.MemberLoadPText[k]);
      switch (r.LoadType) {
        case 1: sum += p[1] * p[2]; break;
        case 2: sum += p[1] * L / 2; break;
        case 3: sum += (p[1] + p[2]) / 2 * (L - p[3] - p[4]); break;
        case 9: sum += p[1] * p[3] / 2 + (p[1] + p[2]) / 2 * (L - p[3] - p[4]) + p[2] * p[4] / 2; break;
        default: ADD_FAILURE() << "type " << r.LoadType;
      }
    }
    return sum;
  }

  // Expands one floor load on the panel and compares its load with its area.
  void Check(const std::vector<P2>& plane, int32_t transfer, int32_t direction, int32_t count) {
    std::ostringstream name;
    name << "transfer " << transfer << " direction " << direction << " count " << count << " corners";
    for (const auto& q : plane) name << " (" << q.x << ", " << q.y << ")";
    SCOPED_TRACE(name.str());
    FloorFrame f;
    const auto corners = Tilted(plane);
    std::array<bool, 5> split{};
    for (std::size_t e = 1; e <= 4; ++e) split[e] = Uniform(0, 1) < 0.3;
    auto n = f.Panel(corners, split);
    if (plane.size() == 3) n[3] = 0;
    f.FloorLoad(1, n, transfer, direction, count);
    PlaneLoadsExpand();
    ASSERT_GT(model::PlaneLoadMemberLoads[0].MemberNo, 0);
    const double area = Area(plane);
    EXPECT_NEAR(RowsLoad(corners), area, 1e-9 * area);
    EXPECT_GT(model::ModelHeader.ExpandedMemberLoadCount + model::ModelHeader.ExpandedNodeLoadCount, 0);
  }
};

TEST_F(FloorAreaTest, TwoWayAndAlongXAnyConvexPanel) {
  for (const int32_t transfer : {0, 1}) {
    for (int i = 0; i < 30; ++i) {
      const auto p = ConvexPanel(i % 3 == 0 ? 3 : 4);
      const int32_t count = 1 + i % 4;
      Check(p, transfer, count == 1 ? 0 : 1 + i % 2, count);
    }
  }
}

TEST_F(FloorAreaTest, AlongYTrianglesAndPanelsWithoutOverhang) {
  for (int i = 0; i < 36; ++i) {
    const int32_t count = 1 + i % 4;
    std::vector<P2> p;
    const double L = Uniform(4, 9), h3 = Uniform(3, 7);
    switch (i % 3) {
      case 0:  // triangle
        p = ConvexPanel(3);
        break;
      case 1:  // sides upright or leaning inwards
        p = {{0, 0}, {L, 0}, {L - Uniform(0, 1.5), h3}, {Uniform(0, 1.5), Uniform(3, 7)}};
        if (i % 4 == 1) p[3].x = 0;
        break;
      default:  // edge 3 parallel to edge 1, sides leaning either way
        p = {{0, 0}, {L, 0}, {L + Uniform(-1.5, 1.5), h3}, {Uniform(-1.5, 1.5), h3}};
        break;
    }
    if (!WellShaped(p)) continue;
    // Strips of a panel whose upper edge slopes have division lines that slope
    // too, so in their own axes their sides overhang: only whole panels there.
    const int32_t n = i % 3 == 1 ? 1 : count;
    Check(p, 2, n == 1 ? 0 : 2, n);
  }
}

}  // namespace
}  // namespace zelk::loads

// What the frame finally receives from a floor load: the expanded member
// loads and joint loads, read back from their stored texts on the members
// they name, carry the panel's area times its unit load, and their resultant
// stands where the edge loads put it, for every panel shape, transfer form and
// division, with edges made of one member or of several, some drawn against
// the edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "floor_model.h"
#include "loads/CmqTerms.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "loads/seismic/NodeWeight.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {
namespace {

using floortest::FloorFrame;
using floortest::P3;

// A force along -Z and the point it acts at.
struct Resultant {
  double force = 0, mx = 0, my = 0;  // mx = sum F*x, my = sum F*y
  void Add(double f, P3 at) {
    force += f;
    mx += f * at.x;
    my += f * at.y;
  }
};

P3 Along(P3 s, P3 e, double L, double d) {
  const double t = L == 0 ? 0 : d / L;
  return {s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t, s.z + (e.z - s.z) * t};
}

double Dist(P3 a, P3 b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z)); }

// Linear band from q1 at distance a to q2 at distance c (a < c) on s -> e.
void Band(Resultant& r, P3 s, P3 e, double L, double q1, double q2, double a, double c, double w) {
  const double len = c - a;
  if (len <= 0) return;
  const double f = (q1 + q2) / 2 * len;
  if (f == 0) return;
  const double centre = a + len * (q1 + 2 * q2) / (3 * (q1 + q2));
  r.Add(w * f, Along(s, e, L, centre));
}

// One member-load record on the line s -> e of length L, positions from s.
void LoadOn(Resultant& r, const model::MemberLoadRecord& m, P3 s, P3 e, double L) {
  std::array<double, 7> p{};
  for (std::size_t k = 1; k <= 6; ++k) p[k] = vb::Val(m.MemberLoadPText[k]);
  const double w = m.UnitLoadValue;
  switch (m.LoadType) {
    case 1:
      r.Add(w * p[1] * p[2], Along(s, e, L, p[3]));
      if (p[4] * p[5] != 0) r.Add(w * p[4] * p[5], Along(s, e, L, p[6]));
      break;
    case 2:
      Band(r, s, e, L, 0, p[1], 0, p[2], w);
      Band(r, s, e, L, p[1], 0, p[2], L, w);
      break;
    case 3:
      Band(r, s, e, L, p[1], p[2], p[3], L - p[4], w);
      break;
    case 9:
      Band(r, s, e, L, 0, p[1], 0, p[3], w);
      Band(r, s, e, L, p[1], p[2], p[3], L - p[4], w);
      Band(r, s, e, L, p[2], 0, L - p[4], L, w);
      break;
    default:
      ADD_FAILURE() << "load type " << m.LoadType;
  }
}

P3 NodeAt(int32_t number) {
  const auto r = static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(number)]);
  return {model::NodeX[r], model::NodeY[r], model::NodeZ[r]};
}

// The loads the frame receives: expanded member loads on their members,
// expanded joint loads at their nodes.
Resultant Stored() {
  Resultant r;
  for (int32_t i = 1; i <= model::ModelHeader.ExpandedMemberLoadCount; ++i) {
    const auto& m = model::ExpandedMemberLoadTable[static_cast<std::size_t>(i)];
    int32_t row = 0;
    for (int32_t j = 1; j <= model::ModelHeader.FrameMemberCount; ++j)
      if (model::FrameMemberTable[static_cast<std::size_t>(j)].MemberNo == m.MemberNo) row = j;
    if (row == 0) {
      ADD_FAILURE() << "member " << m.MemberNo;
      continue;
    }
    const P3 s = NodeAt(model::MemberNodeI[static_cast<std::size_t>(row)]);
    const P3 e = NodeAt(model::MemberNodeJ[static_cast<std::size_t>(row)]);
    LoadOn(r, m, s, e, Dist(s, e));
  }
  for (int32_t i = 1; i <= model::ModelHeader.ExpandedNodeLoadCount; ++i) {
    const auto& n = model::ExpandedNodeLoadTable[static_cast<std::size_t>(i)];
    r.Add(-vb::Val(n.LoadValueText[3]), NodeAt(n.LoadNode));
  }
  return r;
}

// The edge loads of the temporary list, placed on the panel's edges.
Resultant EdgeRows(const std::vector<P3>& corners) {
  Resultant r;
  const auto& list = model::PlaneLoadMemberLoads;
  for (int32_t t = 1; t <= list[0].MemberNo; ++t) {
    const auto& m = list[static_cast<std::size_t>(t)];
    const P3 s = corners[static_cast<std::size_t>(m.MemberNo - 1)];
    const P3 e = corners[static_cast<std::size_t>(m.MemberNo) % corners.size()];
    LoadOn(r, m, s, e, Dist(s, e));
  }
  return r;
}

double PlanArea(const std::vector<P3>& p) {
  // Panels here are level: the plan area is the panel's area.
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const P3 s = p[i], t = p[(i + 1) % p.size()];
    a += s.x * t.y - t.x * s.y;
  }
  return std::fabs(a) / 2;
}

P3 Centroid(const std::vector<P3>& p) {
  double a = 0, cx = 0, cy = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const P3 s = p[i], t = p[(i + 1) % p.size()];
    const double c = s.x * t.y - t.x * s.y;
    a += c;
    cx += (s.x + t.x) * c;
    cy += (s.y + t.y) * c;
  }
  return {cx / (3 * a), cy / (3 * a), p[0].z};
}

struct Shape {
  const char* name;
  std::vector<P3> corners;
};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes{
      {"rectangle 6 x 4", {{0, 0, 3}, {6, 0, 3}, {6, 4, 3}, {0, 4, 3}}},
      {"square 5 x 5", {{0, 0, 3}, {5, 0, 3}, {5, 5, 3}, {0, 5, 3}}},
      {"long rectangle 9 x 3", {{0, 0, 3}, {9, 0, 3}, {9, 3, 3}, {0, 3, 3}}},
      {"trapezoid, short upper edge", {{0, 0, 3}, {6, 0, 3}, {5, 4, 3}, {1, 4, 3}}},
      {"trapezoid, one side upright", {{0, 0, 3}, {6, 0, 3}, {5, 4, 3}, {0, 4, 3}}},
      {"quadrilateral, upper edge sloping", {{0, 0, 3}, {6, 0, 3}, {6, 4, 3}, {0, 2, 3}}},
      {"parallelogram", {{0, 0, 3}, {6, 0, 3}, {7.5, 4, 3}, {1.5, 4, 3}}},
      {"general quadrilateral", {{0, 0, 3}, {7, 0.5, 3}, {6, 5, 3}, {-1, 3.5, 3}}},
      {"triangle, isosceles", {{0, 0, 3}, {6, 0, 3}, {3, 4, 3}}},
      {"triangle, right angle at N1", {{0, 0, 3}, {4, 0, 3}, {0, 4, 3}}},
      {"triangle, right angle at N2", {{0, 0, 3}, {4, 0, 3}, {4, 3, 3}}},
      {"triangle, obtuse", {{0, 0, 3}, {8, 0, 3}, {6, 2, 3}}},
      {"triangle, apex left of N1", {{0, 0, 3}, {5, 0, 3}, {-1.5, 3, 3}}},
      {"rectangle drawn clockwise", {{0, 0, 3}, {0, 4, 3}, {6, 4, 3}, {6, 0, 3}}},
  };
  return shapes;
}

struct Layout {
  const char* name;
  std::array<bool, 5> split;
};

// Expands one floor load and compares the stored loads with the panel.
void CheckPanel(const Shape& shape, const Layout& layout, int32_t transfer, int32_t direction, int32_t count) {
  std::ostringstream name;
  name << shape.name << ", " << layout.name << ", transfer " << transfer << ", direction " << direction << ", count "
       << count;
  SCOPED_TRACE(name.str());
  FloorFrame f;
  auto n = f.Panel(shape.corners, layout.split);
  if (shape.corners.size() == 3) n[3] = 0;
  f.FloorLoad(1, n, transfer, direction, count, "");
  PlaneLoadsExpand();
  const double w = 5;  // the long-term value of "W"
  const double expected = w * PlanArea(shape.corners);
  const Resultant edges = EdgeRows(shape.corners);
  const Resultant stored = Stored();
  if (edges.force == 0) {
    // A sub-panel this form cannot carry gives nothing: the drawing marks it.
    EXPECT_EQ(stored.force, 0);
    return;
  }
  // Positions and values pass through texts of a few significant digits.
  const double tol = 2e-4 * expected;
  EXPECT_NEAR(edges.force, expected, tol);
  EXPECT_NEAR(stored.force, expected, tol);
  EXPECT_NEAR(stored.mx, edges.mx, tol * 10);
  EXPECT_NEAR(stored.my, edges.my, tol * 10);
  // Carried one way, each strip goes half to either end: the load keeps its
  // centre. (A secondary beam hands on its fixed-end shears, which shift the
  // centre a little under an unsymmetric load, so divided panels are left out.)
  if (transfer != 0 && count == 1 && std::fabs(edges.force - expected) < tol) {
    const P3 g = Centroid(shape.corners);
    EXPECT_NEAR(stored.mx / stored.force, g.x, 1e-3) << "centre x";
    EXPECT_NEAR(stored.my / stored.force, g.y, 1e-3) << "centre y";
  }
}

TEST(FloorTotalsTest, StoredLoadsCarryTheAreaWhereTheEdgeLoadsPutIt) {
  const std::vector<Layout> layouts{
      {"one member per edge", {}},
      {"every edge of two members", {false, true, true, true, true}},
      {"edges 1 and 3 of two members", {false, true, false, true, false}},
      {"edges 2 and 4 of two members", {false, false, true, false, true}},
  };
  struct Form {
    int32_t transfer, direction, count;
  };
  const std::vector<Form> forms{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {0, 1, 2}, {0, 2, 2}, {0, 2, 3},
                                {1, 1, 2}, {1, 1, 3}, {1, 2, 2}, {2, 2, 2}, {2, 2, 3}, {2, 1, 2}};
  for (const auto& shape : Shapes())
    for (const auto& layout : layouts)
      for (const auto& form : forms) CheckPanel(shape, layout, form.transfer, form.direction, form.count);
}

// The one-way rule from first principles: every strip parallel to the
// transfer direction runs from one boundary of the panel to the other and each
// boundary edge takes half of it. Integrated over thin strips (midpoint rule),
// in plane coordinates with x' along edge 1 and y' towards corner 3.
std::vector<double> HalfStripShares(const std::vector<P3>& corners, bool alongY) {
  const std::size_t c = corners.size();
  const P3 o = corners[0];
  const double lx = Dist(o, corners[1]);
  const double ex = (corners[1].x - o.x) / lx, ey = (corners[1].y - o.y) / lx;
  std::vector<std::array<double, 2>> q;
  for (const P3& p : corners) q.push_back({(p.x - o.x) * ex + (p.y - o.y) * ey, -(p.x - o.x) * ey + (p.y - o.y) * ex});
  if (q[2][1] < 0)
    for (auto& p : q) p[1] = -p[1];
  // Strips along y' are stepped in x' (coordinate 0) and cut at y' (1).
  const std::size_t step = alongY ? 0 : 1, cut = alongY ? 1 : 0;
  double lo = q[0][step], hi = lo;
  for (const auto& p : q) lo = std::min(lo, p[step]), hi = std::max(hi, p[step]);
  std::vector<double> share(c + 1, 0.0);
  const int steps = 40000;
  const double dt = (hi - lo) / steps;
  for (int i = 0; i < steps; ++i) {
    const double t = lo + (i + 0.5) * dt;
    std::vector<std::pair<double, std::size_t>> hits;
    for (std::size_t e = 0; e < c; ++e) {
      const auto& a = q[e];
      const auto& b = q[(e + 1) % c];
      if ((a[step] - t) * (b[step] - t) >= 0) continue;
      hits.push_back({a[cut] + (b[cut] - a[cut]) * (t - a[step]) / (b[step] - a[step]), e + 1});
    }
    if (hits.size() != 2) continue;
    const double half = std::fabs(hits[1].first - hits[0].first) / 2 * dt;
    share[hits[0].second] += half;
    share[hits[1].second] += half;
  }
  return share;
}

// The load each edge receives from the temporary rows, per unit area load.
std::vector<double> EdgeShares(const std::vector<P3>& corners) {
  std::vector<double> share(corners.size() + 1, 0.0);
  const auto& list = model::PlaneLoadMemberLoads;
  for (int32_t t = 1; t <= list[0].MemberNo; ++t) {
    const auto& m = list[static_cast<std::size_t>(t)];
    const P3 s = corners[static_cast<std::size_t>(m.MemberNo - 1)];
    const P3 e = corners[static_cast<std::size_t>(m.MemberNo) % corners.size()];
    Resultant r;
    LoadOn(r, m, s, e, Dist(s, e));
    share[static_cast<std::size_t>(m.MemberNo)] += r.force / m.UnitLoadValue;
  }
  return share;
}

TEST(FloorTotalsTest, OneWayEachEdgeTakesHalfOfEveryStripThatEndsOnIt) {
  std::vector<Shape> shapes = Shapes();
  shapes.push_back({"sides leaning in, upper edge sloping", {{0, 0, 3}, {6, 0, 3}, {6, 4, 3}, {1, 2, 3}}});
  shapes.push_back({"c4 overhanging, upper edge sloping", {{0, 0, 3}, {6, 0, 3}, {5, 3, 3}, {-1.5, 4.5, 3}}});
  shapes.push_back({"c3 overhanging, upper edge sloping", {{0, 0, 3}, {6, 0, 3}, {7.5, 5, 3}, {0, 3, 3}}});
  for (const auto& shape : shapes) {
    for (const int32_t transfer : {1, 2}) {
      SCOPED_TRACE(std::string(shape.name) + (transfer == 1 ? ", along x'" : ", along y'"));
      FloorFrame f;
      auto n = f.Panel(shape.corners);
      if (shape.corners.size() == 3) n[3] = 0;
      f.FloorLoad(1, n, transfer, 0, 1, "");
      PlaneLoadsExpand();
      const auto want = HalfStripShares(shape.corners, transfer == 2);
      const auto got = EdgeShares(shape.corners);
      if (model::PlaneLoadMemberLoads[0].MemberNo == 0) continue;  // a form the panel cannot take: marked
      const double tol = 2e-4 * PlanArea(shape.corners);
      for (std::size_t e = 1; e < want.size(); ++e) EXPECT_NEAR(got[e], want[e], tol) << "edge " << e;
    }
  }
}

// The two-way rule from first principles: the panel is cut along the corner
// bisectors, so every point of a convex panel goes to the edge whose line is
// nearest to it. Counted on a fine grid of cells in plane coordinates.
std::vector<double> NearestEdgeShares(const std::vector<P3>& corners) {
  const std::size_t c = corners.size();
  double lo[2] = {corners[0].x, corners[0].y}, hi[2] = {lo[0], lo[1]};
  for (const P3& p : corners) {
    lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
    lo[1] = std::min(lo[1], p.y), hi[1] = std::max(hi[1], p.y);
  }
  const int cells = 1200;
  const double dx = (hi[0] - lo[0]) / cells, dy = (hi[1] - lo[1]) / cells;
  std::vector<double> share(c + 1, 0.0);
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      const double x = lo[0] + (i + 0.5) * dx, y = lo[1] + (j + 0.5) * dy;
      double nearest = 1e300;
      std::size_t edge = 0;
      bool inside = true, first = true, positive = true;
      for (std::size_t e = 0; e < c; ++e) {
        const P3 a = corners[e], b = corners[(e + 1) % c];
        const double L = Dist(a, b);
        const double side = ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / L;
        if (first) positive = side > 0, first = false;
        if ((side > 0) != positive) inside = false;
        if (std::fabs(side) < nearest) nearest = std::fabs(side), edge = e + 1;
      }
      if (inside) share[edge] += dx * dy;
    }
  return share;
}

TEST(FloorTotalsTest, TwoWayEachEdgeTakesThePartOfThePanelNearestToIt) {
  std::vector<Shape> shapes = Shapes();
  shapes.push_back({"kite-like quadrilateral", {{0, 0, 3}, {8, 0, 3}, {7, 3, 3}, {2, 6, 3}}});
  shapes.push_back({"skewed quadrilateral", {{0, 0, 3}, {5, 0, 3}, {9, 4, 3}, {1, 3, 3}}});
  shapes.push_back({"narrow trapezoid", {{0, 0, 3}, {10, 0, 3}, {7, 2, 3}, {3, 2, 3}}});
  shapes.push_back({"tall trapezoid", {{0, 0, 3}, {3, 0, 3}, {4, 8, 3}, {-1, 8, 3}}});
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    FloorFrame f;
    auto n = f.Panel(shape.corners);
    if (shape.corners.size() == 3) n[3] = 0;
    f.FloorLoad(1, n, 0, 0, 1, "");
    PlaneLoadsExpand();
    const auto want = NearestEdgeShares(shape.corners);
    const auto got = EdgeShares(shape.corners);
    const double tol = 2e-3 * PlanArea(shape.corners);
    for (std::size_t e = 1; e < want.size(); ++e) EXPECT_NEAR(got[e], want[e], tol) << "edge " << e;
  }
}

// The node weights a floor load gives: the long-term weights add up to its
// area times the long-term value, the seismic weights to its area times the
// seismic value, and, for a unit load whose symbol begins with S, the floor
// areas of the nodes to its area, whatever part of it reaches the nodes as
// member loads and whatever part as joint loads.
TEST(FloorTotalsTest, NodeWeightsOfAFloorLoadAddUpToItsAreaTimesEachValue) {
  CmqTablesInit();
  struct Form {
    int32_t transfer, direction, count;
  };
  const std::vector<Form> forms{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {0, 1, 2}, {0, 2, 3}, {1, 1, 2}, {2, 2, 2}};
  for (const auto& shape : Shapes()) {
    for (const auto& form : forms) {
      for (const bool split : {false, true}) {
        std::ostringstream name;
        name << shape.name << (split ? ", edges of two members" : "") << ", transfer " << form.transfer
             << ", direction " << form.direction << ", count " << form.count;
        SCOPED_TRACE(name.str());
        FloorFrame f;
        FloorFrame::UnitLoad(3, "SL", "6", "3.5");
        model::ModelHeader.UnitLoadCount = 3;
        auto n = f.Panel(shape.corners, {false, split, split, split, split});
        if (shape.corners.size() == 3) n[3] = 0;
        const int32_t row = f.FloorLoad(1, n, form.transfer, form.direction, form.count, "");
        model::PlaneLoadTable[static_cast<std::size_t>(row)].AreaUnitLoad = vb::FixedWidth("SL", 6);
        NodeWeightCalc({true});
        if (model::ModelHeader.ExpandedMemberLoadCount + model::ModelHeader.ExpandedNodeLoadCount == 0) continue;
        double longTerm = 0, seismic = 0, area = 0;
        for (int32_t i = 1; i <= model::ModelHeader.NodeCount; ++i) {
          const auto& a = model::NodeAttributeTable[static_cast<std::size_t>(i)];
          longTerm += a.LongTermWeight;
          seismic += a.SeismicWeight;
          area += a.Area;
        }
        const double A = PlanArea(shape.corners);
        if (EdgeRows(shape.corners).force < 0.999 * 6 * A) continue;  // a sub-panel the form cannot take
        EXPECT_NEAR(longTerm, 6 * A, 2e-4 * 6 * A);
        EXPECT_NEAR(seismic, 3.5 * A, 2e-4 * 3.5 * A);
        EXPECT_NEAR(area, A, 2e-4 * A);
      }
    }
  }
}


double NodeSum(double model::NodeAttributeRecord::*field) {
  double s = 0;
  for (int32_t i = 1; i <= model::ModelHeader.NodeCount; ++i) s += model::NodeAttributeTable[static_cast<std::size_t>(i)].*field;
  return s;
}

// One floor load reaches the node weights as member loads on single members,
// as pieces on edges of two members (the second drawn against the edge) and
// as joint loads where a beam of a divided panel meets such a joint. Every
// part must follow one rule: the seismic weight is taken with the unit load's
// seismic value when that is positive, else with its long-term value, and the
// floor area is counted only with a positive seismic value. So, node by node,
// the seismic weight is the long-term weight times a ratio that does not
// depend on how the part was carried, and so is the area.
TEST(FloorTotalsTest, EveryPartOfAFloorLoadWeighsByOneRuleWhateverItsSeismicValue) {
  CmqTablesInit();
  struct Unit {
    const char* name;
    const char* symbol;   // the unit load's symbol in the table
    const char* seismic;  // its seismic text
    const char* floor;    // the symbol the floor load names
    double longTerm;      // the long-term value the load carries
    double ratio;         // seismic weight / long-term weight
    double areaPerWeight; // area / long-term weight
  };
  const std::vector<Unit> units{
      {"positive seismic value", "SL", "3.5", "SL", 6, 3.5 / 6, 1.0 / 6},
      {"positive seismic value, symbol not starting with S", "L", "3.5", "L", 6, 3.5 / 6, 0},
      {"seismic value 0", "SL", "0", "SL", 6, 1, 0},
      {"negative seismic value", "SL", "-2", "SL", 6, 1, 0},
      {"blank seismic text", "SL", "", "SL", 6, 1, 0},
      {"seismic text without a number", "SL", "abc", "SL", 6, 1, 0},
      {"symbol not in the table", "SL", "3.5", "SQ", 0, 1, 0},
  };
  struct Form {
    int32_t transfer, direction, count;
  };
  const std::vector<Form> forms{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {0, 1, 2}, {0, 2, 2}, {0, 2, 3}, {1, 1, 2}, {2, 2, 2}};
  const std::vector<Layout> layouts{
      {"one member per edge", {}},
      {"every edge of two members", {false, true, true, true, true}},
      {"edges 1 and 3 of two members", {false, true, false, true, false}},
      {"edges 2 and 4 of two members", {false, false, true, false, true}},
  };
  // Shapes that give the expansion's distinct paths: a rectangle, a slanted
  // side, a triangle and a panel drawn clockwise (edges reversed in plan).
  std::vector<Shape> shapes;
  for (const auto& s : Shapes())
    for (const char* keep : {"rectangle 6 x 4", "trapezoid, one side upright", "triangle, obtuse", "rectangle drawn clockwise"})
      if (std::string(s.name) == keep) shapes.push_back(s);
  ASSERT_EQ(shapes.size(), 4u);
  int joints = 0;
  for (const auto& unit : units) {
    for (const auto& shape : shapes) {
      for (const auto& layout : layouts) {
        for (const auto& form : forms) {
          std::ostringstream name;
          name << unit.name << ", " << shape.name << ", " << layout.name << ", transfer " << form.transfer
               << ", direction " << form.direction << ", count " << form.count;
          SCOPED_TRACE(name.str());
          FloorFrame f;
          FloorFrame::UnitLoad(3, unit.symbol, "6", unit.seismic);
          model::ModelHeader.UnitLoadCount = 3;
          auto n = f.Panel(shape.corners, layout.split);
          if (shape.corners.size() == 3) n[3] = 0;
          const int32_t row = f.FloorLoad(1, n, form.transfer, form.direction, form.count, "");
          model::PlaneLoadTable[static_cast<std::size_t>(row)].AreaUnitLoad = vb::FixedWidth(unit.floor, 6);
          NodeWeightCalc({true});
          bool jointCarries = false;
          for (int32_t i = 1; i <= model::ModelHeader.ExpandedNodeLoadCount; ++i)
            if (vb::Val(model::ExpandedNodeLoadTable[static_cast<std::size_t>(i)].LoadValueText[3]) != 0)
              jointCarries = true;
          if (jointCarries) ++joints;
          for (int32_t i = 1; i <= model::ModelHeader.NodeCount; ++i) {
            const auto& a = model::NodeAttributeTable[static_cast<std::size_t>(i)];
            // Joint loads keep their force as a text of a few significant digits.
            const double tol = 1e-6 * (1 + std::fabs(a.LongTermWeight));
            EXPECT_NEAR(a.SeismicWeight, a.LongTermWeight * unit.ratio, tol) << "node row " << i;
            EXPECT_NEAR(a.Area, a.LongTermWeight * unit.areaPerWeight, tol) << "node row " << i;
          }
          // And the whole load is there: its area times the long-term value.
          const double A = PlanArea(shape.corners);
          if (unit.longTerm == 0) {
            EXPECT_EQ(NodeSum(&model::NodeAttributeRecord::LongTermWeight), 0);
            EXPECT_EQ(NodeSum(&model::NodeAttributeRecord::SeismicWeight), 0);
            EXPECT_EQ(NodeSum(&model::NodeAttributeRecord::Area), 0);
          } else if (EdgeRows(shape.corners).force >= 0.999 * unit.longTerm * A) {
            EXPECT_NEAR(NodeSum(&model::NodeAttributeRecord::LongTermWeight), unit.longTerm * A, 2e-4 * 6 * A);
          }
        }
      }
    }
  }
  // The walk must have carried part of a load through joints.
  EXPECT_GT(joints, 0);
}

// A 6 x 4 panel divided by one beam from the middle of edge 1 to the middle
// of edge 3, each of those edges two members meeting there, loads carried
// along edge 1: edges 2 and 4 take 1.5 x 4 m2 each, half at either corner,
// and the beam takes 2 x 1.5 x 4 m2, half at either end: joint loads at the
// two middle nodes. Long-term value 6.
TEST(FloorTotalsTest, AJointLoadWeighsLikeTheMemberLoadsOfItsFloorLoad) {
  CmqTablesInit();
  struct Case {
    const char* seismic;
    double cornerSeismic, middleSeismic, cornerArea, middleArea;
  } cases[] = {
      {"3.5", 3 * 3.5, 6 * 3.5, 3, 6},
      {"0", 3 * 6, 6 * 6, 0, 0},  // no seismic value: the long-term weight, and no area
      {"", 3 * 6, 6 * 6, 0, 0},
      {"-1", 3 * 6, 6 * 6, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("seismic text '") + c.seismic + "'");
    FloorFrame f;
    FloorFrame::UnitLoad(3, "SL", "6", c.seismic);
    model::ModelHeader.UnitLoadCount = 3;
    const auto n = f.Panel({{0, 0, 3}, {6, 0, 3}, {6, 4, 3}, {0, 4, 3}}, {false, true, false, true, false});
    const int32_t row = f.FloorLoad(1, n, 1, 1, 2, "");
    model::PlaneLoadTable[static_cast<std::size_t>(row)].AreaUnitLoad = vb::FixedWidth("SL", 6);
    NodeWeightCalc({true});
    ASSERT_GT(model::ModelHeader.ExpandedNodeLoadCount, 0);  // the beam ends are joint loads
    // Nodes 1 to 4 are the corners, 5 and 6 the middles of edges 1 and 3.
    for (int32_t node = 1; node <= 6; ++node) {
      SCOPED_TRACE("node " + std::to_string(node));
      const bool middle = node >= 5;
      const auto& a = model::NodeAttributeTable[static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(node)])];
      EXPECT_NEAR(a.LongTermWeight, middle ? 6 * 6 : 3 * 6, 1e-9);
      EXPECT_NEAR(a.SeismicWeight, middle ? c.middleSeismic : c.cornerSeismic, 1e-9);
      EXPECT_NEAR(a.Area, middle ? c.middleArea : c.cornerArea, 1e-9);
    }
  }
}

}  // namespace
}  // namespace zelk::loads

namespace zelk::loads {
namespace {

// A floor load weighs by the unit load it names, whatever letter that name
// starts with: the rule that a member load's symbol starting with D names no
// unit load (its value was typed) is for typed member loads, not for the rows
// a floor load expands into, which took their long-term value from the unit
// load. A 6 x 4 floor of long term 5 and seismic 3 per m2 (120 and 72), with
// and without a 4 m secondary beam of 2 and 2 per m (8 and 8), edges of one
// member or of two (the split puts part of the beam's load on joints).
TEST(FloorTotalsTest, AFloorLoadWeighsByItsUnitLoadWhateverItsSymbolStartsWith) {
  CmqTablesInit();
  const std::vector<Layout> layouts{{"one member per edge", {}}, {"every edge of two members", {false, true, true, true, true}}};
  struct Form {
    const char* name;
    int32_t transfer, direction, count;
    double longTerm, seismic;
  } forms[] = {
      {"two-way, undivided", 0, 0, 1, 120, 72},
      {"two-way, one 4 m beam", 0, 1, 2, 128, 80},
      {"one-way, one 4 m beam", 1, 1, 2, 128, 80},
  };
  for (const char* symbol : {"DL", "dl", "FL", "SL"}) {
    for (const auto& layout : layouts) {
      for (const auto& form : forms) {
        SCOPED_TRACE(std::string(symbol) + ", " + layout.name + ", " + form.name);
        FloorFrame f;
        FloorFrame::UnitLoad(3, symbol, "5", "3");
        model::ModelHeader.UnitLoadCount = 3;
        const auto n = f.Panel({{0, 0, 3}, {6, 0, 3}, {6, 4, 3}, {0, 4, 3}}, layout.split);
        const int32_t row = f.FloorLoad(1, n, form.transfer, form.direction, form.count);
        model::PlaneLoadTable[static_cast<std::size_t>(row)].AreaUnitLoad = vb::FixedWidth(symbol, 6);
        NodeWeightCalc({true});
        EXPECT_NEAR(NodeSum(&model::NodeAttributeRecord::LongTermWeight), form.longTerm, 1e-6 * form.longTerm);
        EXPECT_NEAR(NodeSum(&model::NodeAttributeRecord::SeismicWeight), form.seismic, 1e-6 * form.seismic);
      }
    }
  }
}

}  // namespace
}  // namespace zelk::loads

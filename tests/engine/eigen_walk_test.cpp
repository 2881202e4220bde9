// The eigenvalue run walked over what a mass point can be, against an
// eigenproblem the test sets up and solves itself.
//
// Inventory.
//   Where a mass stands: the rigid floor's leading node (no member: its
//   vertical and tilting directions are held for want of stiffness), a
//   corner of the floor (following the leading node in plan, free
//   vertically on its column), a base node (fixed: its mass does not move).
//   What it carries: a weight, a rotational inertia, an offset from its
//   node (zero or not), and in the free model its six flags one by one.
//   The vibration models: 0 (plan, flags ignored), 1 (one direction at an
//   angle, offsets ignored), 2 (by the flags; offsets coupled only with δx,
//   δy and θz all on), at angles 0 and 30°.
//
// The oracle. One storey of four columns of different stiffness under a
// floor rigid in its plane: the floor's (u, v, θ) about its leading node,
// and the vertical of each corner that carries a mass along Z, are the
// degrees of freedom. The test builds K from 12EI/h³ and EA/h of the
// columns and M from the mass points as each model places them, solves
// M φ = μ K φ, and takes the periods, the participation factors (the shape
// scaled so that its largest translation is +1), the effective mass ratios
// and the axis of the turn: the centre of the masses that move in plan.
#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/EigenAnalysis.h"
#include "option_deck.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine::test {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double E = 1000, h = 3, A = 100;
constexpr double xm = 3, ym = 2;  // the floor's leading node
struct Column {
  double x, y, I;
};
constexpr Column kColumns[4] = {{0, 0, 2}, {8, 0, 3}, {8, 6, 4}, {0, 6, 5}};

std::string Deck() {
  std::string t = "NODE\n";
  for (int c = 0; c < 4; ++c) {
    t += OptNode(1 + c, kColumns[c].x, kColumns[c].y, 0);
    t += OptNode(101 + c, kColumns[c].x, kColumns[c].y, h);
  }
  t += OptNode(10, xm, ym, h) + "BOUNDARY\n";
  for (int c = 0; c < 4; ++c) t += "    " + std::to_string(1 + c) + ",1,1,1,1,1,1,,,,,,\n";
  for (int c = 0; c < 4; ++c) t += "    " + std::to_string(101 + c) + ",0,0,0,1,1,0,,,,,,\n";
  t += "SAME-MOVE\n" + OptGroup(-10, " , , , , , ", {101, 102, 103, 104}) + kOptMaterial + "SECTION\n";
  for (int c = 0; c < 4; ++c) t += OptSection("C" + std::to_string(c + 1), A, 0, kColumns[c].I, kColumns[c].I);
  t += "MEMBER\n";
  for (int c = 0; c < 4; ++c) t += OptMember(c + 1, 1 + c, 101 + c, "C" + std::to_string(c + 1));
  return t;
}

// A node of the deck: its place and whether it is a corner of the floor
// (0..3), the leading node (-1) or a base node (-2).
struct Place {
  double x, y;
  int corner;
};
Place PlaceOf(int node) {
  if (node == 10) return {xm, ym, -1};
  if (node >= 101) return {kColumns[node - 101].x, kColumns[node - 101].y, node - 101};
  return {kColumns[node - 1].x, kColumns[node - 1].y, -2};
}

struct Oracle {
  Eigen::MatrixXd K, M;
  std::vector<int> zCorners;  // the corners whose vertical is a DOF (3 + k)
  double cx = 0, cy = 0;
  bool planMass = false;
};

Oracle Build(const EigenConditions& c, double g) {
  Oracle o;
  for (const MassPoint& q : c.points) {
    const Place p = PlaceOf(q.node);
    if (c.model == 2 && q.flag[2] && p.corner >= 0 &&
        std::find(o.zCorners.begin(), o.zCorners.end(), p.corner) == o.zCorners.end())
      o.zCorners.push_back(p.corner);
  }
  const int n = 3 + static_cast<int>(o.zCorners.size());
  o.K = Eigen::MatrixXd::Zero(n, n);
  o.M = Eigen::MatrixXd::Zero(n, n);
  for (const Column& col : kColumns) {
    const double k = 12 * E * col.I / (h * h * h);
    Eigen::VectorXd gx = Eigen::VectorXd::Zero(n), gy = Eigen::VectorXd::Zero(n);
    gx(0) = 1;
    gx(2) = -(col.y - ym);
    gy(1) = 1;
    gy(2) = col.x - xm;
    o.K += k * (gx * gx.transpose() + gy * gy.transpose());
  }
  for (std::size_t k = 0; k < o.zCorners.size(); ++k) o.K(3 + static_cast<int>(k), 3 + static_cast<int>(k)) = E * A / h;
  const double th = c.angle * Pi / 180;
  const Eigen::Vector2d xp(std::cos(th), std::sin(th)), yp(-std::sin(th), std::cos(th));
  // The plan translation of a point (x, y) of the floor over the DOFs.
  const auto plan = [&](double x, double y) {
    Eigen::MatrixXd T = Eigen::MatrixXd::Zero(2, n);
    T(0, 0) = 1;
    T(0, 2) = -(y - ym);
    T(1, 1) = 1;
    T(1, 2) = x - xm;
    return T;
  };
  double mx = 0, my = 0, sx = 0, sy = 0;
  const auto moving = [&](double x, double y, double massX, double massY) {
    mx += massX;
    my += massY;
    sy += massX * y;
    sx += massY * x;
  };
  for (const MassPoint& q : c.points) {
    const Place p = PlaceOf(q.node);
    if (p.corner == -2) continue;  // a fixed node: its mass does not move
    const double m = q.W / g, I = q.Iw / g;
    const bool planar = c.model == 0 || (c.model == 2 && q.flag[0] && q.flag[1] && q.flag[5]);
    if (planar) {
      const double x = p.x + q.dx, y = p.y + q.dy;
      const Eigen::MatrixXd T = plan(x, y);
      o.M += m * T.transpose() * T;
      o.M(2, 2) += I;
      moving(x, y, m, m);
    } else if (c.model == 1) {
      const Eigen::RowVectorXd t = xp.transpose() * plan(p.x, p.y);
      o.M += m * t.transpose() * t;
      moving(p.x, p.y, m * xp(0) * xp(0), m * xp(1) * xp(1));
    } else {
      const Eigen::MatrixXd T = plan(p.x, p.y);
      for (const auto& [on, dir] : {std::pair{q.flag[0], xp}, std::pair{q.flag[1], yp}}) {
        if (!on) continue;
        const Eigen::RowVectorXd t = dir.transpose() * T;
        o.M += m * t.transpose() * t;
        moving(p.x, p.y, m * dir(0) * dir(0), m * dir(1) * dir(1));
      }
      if (q.flag[5]) o.M(2, 2) += I;
      if (q.flag[2] && p.corner >= 0) {
        const auto at = std::find(o.zCorners.begin(), o.zCorners.end(), p.corner) - o.zCorners.begin();
        o.M(3 + at, 3 + at) += m;
      }
      // θx and θy are held at every floor node: their inertia leaves.
    }
  }
  o.planMass = mx > 0 || my > 0;
  if (my > 0) o.cx = sx / my;
  if (mx > 0) o.cy = sy / mx;
  return o;
}

// The influence of a reported direction over the DOFs.
Eigen::VectorXd Influence(const Oracle& o, const std::string& d, double angle) {
  const double th = angle * Pi / 180;
  Eigen::VectorXd r = Eigen::VectorXd::Zero(o.K.rows());
  if (d == "X'") {
    r(0) = std::cos(th);
    r(1) = std::sin(th);
  } else if (d == "Y'") {
    r(0) = -std::sin(th);
    r(1) = std::cos(th);
  } else if (d == "Z") {
    for (Eigen::Index k = 3; k < r.size(); ++k) r(k) = 1;
  } else {
    r(0) = -(ym - o.cy);
    r(1) = xm - o.cx;
    r(2) = 1;
  }
  return r;
}

// A mode's largest translation at any node, with its sign.
double LargestTranslation(const Eigen::VectorXd& phi) {
  double top = 0;
  const auto take = [&](double v) {
    if (std::fabs(v) > std::fabs(top) * (1 + 1e-9)) top = v;
  };
  std::vector<std::array<double, 2>> points{{xm, ym}};
  for (const Column& c : kColumns) points.push_back({c.x, c.y});
  for (const auto& p : points) {
    take(phi(0) - phi(2) * (p[1] - ym));
    take(phi(1) + phi(2) * (p[0] - xm));
  }
  for (Eigen::Index k = 3; k < phi.size(); ++k) take(phi(k));
  return top;
}

bool HasNote(const EigenResults& r, const std::string& part) {
  for (const std::string& n : r.notes)
    if (n.find(part) != std::string::npos) return true;
  return false;
}

TEST(EigenWalk, EveryKindOfMassPointAgainstTheEigenproblemSolvedByHand) {
  struct Case {
    const char* name;
    int model;
    double angle;
    std::vector<DaeRow> rows;
    std::vector<std::string> notes;  // parts of the notes the run must give
  };
  const std::string dropped = " は拘束されているため、その方向の質量を除きました。";
  const Case cases[] = {
      {"a floor mass and a weight on a fixed base node",
       0, 0, {{10, "", 100, 500, 1, 1}, {1, "", 100, 0, 0, 0}}, {}},
      {"plan masses on the leading node and a corner, at 30 degrees",
       0, 30, {{103, "", 80, 0, -1, 0.5}, {10, "", 50, 200, 0, 0}, {2, "", 40, 0, 0, 0}}, {}},
      {"the free model in plan, offsets coupled",
       2, 0, {{10, "110001", 100, 300, 2, 1}, {102, "110001", 60, 0, 0, 0}, {1, "111111", 50, 50, 0, 0}},
       {"節点 1 の X" + dropped}},
      {"the free model flag by flag, an offset it ignores, a vertical mass",
       2, 0, {{103, "100000", 70, 0, 1, 1}, {102, "010000", 60, 0, 0, 0}, {101, "001000", 30, 0, 0, 0},
              {104, "110001", 20, 100, 0, 0}, {10, "000001", 0, 400, 0, 0}},
       {"δx, δy, θz のすべてを指定していない質点の偏心（X, Y）は無視しました。"}},
      {"the free model at 30 degrees", 2, 30,
       {{103, "100000", 70, 0, 0, 0}, {102, "010000", 60, 0, 0, 0}, {10, "110001", 40, 200, -1, 0.5}}, {}},
      {"one direction at an angle, with an offset it ignores",
       1, 30, {{10, "", 100, 0, 1, 2}, {103, "", 50, 0, 0, 0}, {4, "", 70, 0, 0, 0}},
       {"振動モデル 1（1層1自由度）では質点の偏心（X, Y）は無視しました。"}},
  };
  const BuiltDeck d = BuildDeck(Deck());
  ASSERT_TRUE(d.ok) << (d.messages.empty() ? "" : d.messages[0]);
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    const EigenConditions c = EigenConditionsOf(DaeText(cs.model, cs.angle, 12, cs.rows));
    EigenResults r;
    std::vector<std::string> errors;
    ASSERT_TRUE(EigenAnalysisRun(d.model, c, r, errors)) << (errors.empty() ? "" : errors[0]);
    const Oracle o = Build(c, r.g);
    // The axis of the turn: the centre of the masses that move in plan.
    ASSERT_EQ(r.planMass, o.planMass);
    EXPECT_NEAR(r.centreX, o.cx, 1e-9);
    EXPECT_NEAR(r.centreY, o.cy, 1e-9);
    Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> es(o.M, o.K, Eigen::ComputeEigenvectors | Eigen::Ax_lBx);
    ASSERT_EQ(es.info(), Eigen::Success);
    std::vector<Eigen::Index> modes;
    for (Eigen::Index k = es.eigenvalues().size() - 1; k >= 0; --k)
      if (es.eigenvalues()(k) > 1e-12 * es.eigenvalues().maxCoeff()) modes.push_back(k);
    ASSERT_EQ(r.modes.size(), modes.size());
    for (std::size_t dir = 0; dir < r.directions.size(); ++dir) {
      const Eigen::VectorXd inf = Influence(o, r.directions[dir], cs.angle);
      EXPECT_TRUE(NearRel(r.totalMass[dir], inf.dot(o.M * inf), 1e-9)) << r.directions[dir];
    }
    for (std::size_t k = 0; k < modes.size(); ++k) {
      SCOPED_TRACE("mode " + std::to_string(k + 1));
      const double mu = es.eigenvalues()(modes[k]);
      EXPECT_TRUE(NearRel(r.modes[k].period, 2 * Pi * std::sqrt(mu), 1e-7)) << r.modes[k].period;
      Eigen::VectorXd phi = es.eigenvectors().col(modes[k]);
      phi /= LargestTranslation(phi);
      const double gm = phi.dot(o.M * phi);
      for (std::size_t dir = 0; dir < r.directions.size(); ++dir) {
        const Eigen::VectorXd inf = Influence(o, r.directions[dir], cs.angle);
        const double l = phi.dot(o.M * inf), total = inf.dot(o.M * inf);
        const double ratio = total > 0 ? l * l / (gm * total) : 0;
        EXPECT_NEAR(r.modes[k].effectiveMass[dir], ratio, 1e-7) << r.directions[dir];
        EXPECT_NEAR(r.modes[k].participation[dir], l / gm, 1e-7 * std::max(1.0, std::fabs(l / gm))) << r.directions[dir];
      }
    }
    for (const std::string& note : cs.notes) EXPECT_TRUE(HasNote(r, note)) << note;
  }
}

}  // namespace
}  // namespace zelk::engine::test

#include "engine/StoreyStiffness.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ListColumns.h"
#include "engine/OptionFiles.h"
#include "engine/SolveRun.h"
#include "model/DerivedValues.h"
#include "model/HeldEdits.h"
#include "model/UnitSystem.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/vb/Vb.h"

namespace zelk::engine {

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }
std::string N(int64_t v) { return std::to_string(v); }

Vec3 Add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 Scale(const Vec3& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// Member-axis components to global.
Vec3 Global(const Mat3& axes, double a, double b, double c) {
  return Add(Add(Scale(axes[0], a), Scale(axes[1], b)), Scale(axes[2], c));
}

// What a vertical member passes down through the storey's mid-height plane in
// one case: force and moment (about the crossing point) that the part above
// exerts on the part below, global.
struct Crossing {
  Vec3 force{}, moment{};
  // The member's line as the storey's floors meet it: a point of it and its
  // direction (the lower end to the upper one).
  Vec3 low{}, up{};
};

// Whether a member whose ends stand at heights za and zb passes what it
// carries through the storey's cut at zc. The cut lies just below the
// mid-height: a column that has a node at exactly the mid-height is counted
// once, by its piece below the node, and a member that only starts there
// (standing on a beam at mid-height) passes its force on through what holds
// it up, which the cut counts.
bool CutAt(double za, double zb, double zc) { return std::min(za, zb) < zc && zc <= std::max(za, zb); }

const CaseResult* CaseOf(const PlotData& plt, int32_t number) {
  for (const CaseResult& c : plt.cases)
    if (c.number == number) return &c;
  return nullptr;
}

const AnalysisCase* ModelCaseOf(const AnalysisModel& m, int32_t number) {
  for (const AnalysisCase& c : m.cases)
    if (c.number == number) return &c;
  return nullptr;
}

// Resultant and moment about x = xc (along the member) of the member loads of
// a case on the part [a, b] of frame member i, in member axes.
void LoadsOn(const AnalysisModel& m, const AnalysisCase& kase, std::size_t i, double a, double b, double xc,
             Vec3& force, Vec3& moment) {
  force = {};
  moment = {};
  const FrameMember& f = m.members[i];
  const Vec3 ex = {1, 0, 0};
  auto addForce = [&](const Vec3& F, double x) {
    force = Add(force, F);
    moment = Add(moment, Cross(Scale(ex, x - xc), F));
  };
  for (const auto& [d, factor] : kase.terms) {
    for (const MemberLoad& ml : m.definitions[At(d)].member) {
      if (static_cast<std::size_t>(ml.member) != i) continue;
      for (const LoadPiece& p : ml.pieces) {
        const Vec3 v1 = Scale(p.v1, factor), v2 = Scale(p.v2, factor);
        if (p.kind == LoadPiece::PointForce || p.kind == LoadPiece::PointMoment) {
          if (p.x1 <= a || p.x1 > b) continue;
          if (p.kind == LoadPiece::PointForce) addForce(v1, p.x1);
          else moment = Add(moment, v1);
          continue;
        }
        const double lo = std::max(a, p.x1), hi = std::min(b, p.x2);
        if (!(hi > lo) || p.x2 <= p.x1) continue;
        auto at = [&](double x) { return Add(v1, Scale(Sub(v2, v1), (x - p.x1) / (p.x2 - p.x1))); };
        const double mid = (lo + hi) / 2, w = hi - lo;
        // Simpson's rule: exact for the linear intensity and its first moment.
        const Vec3 q0 = at(lo), qm = at(mid), q1 = at(hi);
        const Vec3 resultant = Scale(Add(q0, q1), w / 2);
        if (p.kind == LoadPiece::DistForce) {
          force = Add(force, resultant);
          Vec3 mm{};
          for (auto [q, x, wt] : {std::tuple{q0, lo, 1.0}, std::tuple{qm, mid, 4.0}, std::tuple{q1, hi, 1.0}})
            mm = Add(mm, Scale(Cross(Scale(ex, x - xc), q), wt * w / 6));
          moment = Add(moment, mm);
        } else {
          moment = Add(moment, resultant);
        }
      }
    }
  }
  (void)f;
}

// What the floor at one level does in one case: the points where something
// stands on it (the nodes at the level, and the mid-points of the wall edges
// there, which move as their two corners do on average) and the motion in its
// plane fitted to its nodes: u(x, y) = (u0 − θ(y − yc), v0 + θ(x − xc)).
struct Floor {
  struct Point {
    double x = 0, y = 0, ux = 0, uy = 0;
  };
  std::vector<Point> points;  // by x
  double xc = 0, yc = 0, u0 = 0, v0 = 0, th = 0;
  // How near a node must stand to the level, or a member's line to a point
  // of the floor, to count as on it: a millionth of the lower of the two
  // storeys beside the level (one of a storey far taller must not take in
  // the nodes of its neighbour).
  double tol = 0;
  bool rigid = true;  // the fitted motion is every node's own (a floor rigid in its plane)
  bool any = false;   // some node stands at the level

  // The floor's displacement in X and Y at (x, y): that of a point standing
  // there, else the motion of the floor as a whole. `averaged` is set when
  // the whole floor's motion is not each of its nodes' own.
  std::array<double, 2> At(double x, double y, bool& averaged) const {
    const auto from = std::lower_bound(points.begin(), points.end(), x - tol,
                                       [](const Point& p, double v) { return p.x < v; });
    for (auto p = from; p != points.end() && p->x <= x + tol; ++p)
      if (std::fabs(p->y - y) <= tol) return {p->ux, p->uy};
    if (!rigid) averaged = true;
    return {u0 - th * (y - yc), v0 + th * (x - xc)};
  }
};

struct Engine {
  const AnalysisModel& m;
  const PlotData& plt;
  const StoreyConditions& c;
  StoreyResults& r;
  std::vector<std::string>& errors;

  // The crossing of frame member i at height zc in case k; false when it
  // does not cross.
  bool FrameCrossing(std::size_t i, double zc, const CaseResult& k, const AnalysisCase* kase, Vec3& point,
                     Crossing& x) const {
    const FrameMember& f = m.members[i];
    const Vec3& pi = m.nodes[At(f.nodeI)].xyz;
    const Vec3& pj = m.nodes[At(f.nodeJ)].xyz;
    if (!CutAt(pi[2], pj[2], zc)) return false;
    const double t = (zc - pi[2]) / (pj[2] - pi[2]);
    point = Add(pi, Scale(Sub(pj, pi), t));
    const bool upperJ = pj[2] > pi[2];
    const auto& e = k.memberEnd[i];
    const int o = upperJ ? 6 : 0;
    const Vec3 F = Global(f.axes, e[At(o)], e[At(o + 1)], e[At(o + 2)]);
    const Vec3 M = Global(f.axes, e[At(o + 3)], e[At(o + 4)], e[At(o + 5)]);
    const Vec3& pu = upperJ ? pj : pi;
    x.force = F;
    x.moment = Add(M, Cross(Sub(pu, point), F));
    if (kase != nullptr) {
      const double xc = t * f.L;
      Vec3 lf, lm;
      LoadsOn(m, *kase, i, upperJ ? xc : 0, upperJ ? f.L : xc, xc, lf, lm);
      x.force = Add(x.force, Global(f.axes, lf[0], lf[1], lf[2]));
      x.moment = Add(x.moment, Global(f.axes, lm[0], lm[1], lm[2]));
    }
    x.low = upperJ ? pi : pj;
    x.up = upperJ ? pj : pi;
    return true;
  }

  bool TrussCrossing(std::size_t i, double zc, const CaseResult& k, Vec3& point, Crossing& x) const {
    const Truss& t = m.trusses[i];
    const Vec3& pi = m.nodes[At(t.nodeI)].xyz;
    const Vec3& pj = m.nodes[At(t.nodeJ)].xyz;
    if (!CutAt(pi[2], pj[2], zc)) return false;
    point = Add(pi, Scale(Sub(pj, pi), (zc - pi[2]) / (pj[2] - pi[2])));
    const bool upperJ = pj[2] > pi[2];
    // N at I, compression positive, acts on the member along +x at I and −x at J.
    const double n = k.trussN[i];
    x.force = Scale(t.dir, upperJ ? -n : n);
    x.moment = {};
    x.low = upperJ ? pi : pj;
    x.up = upperJ ? pj : pi;
    return true;
  }

  bool WallCrossing(std::size_t i, double zc, const CaseResult& k, Vec3& point, Crossing& x) const {
    const Wall& w = m.walls[i];
    auto mid = [&](int a, int b) {
      return Scale(Add(m.nodes[At(w.nodes[At(a)])].xyz, m.nodes[At(w.nodes[At(b)])].xyz), 0.5);
    };
    const Vec3 A = mid(0, 1), B = mid(2, 3);
    if (!CutAt(A[2], B[2], zc)) return false;
    point = Add(A, Scale(Sub(B, A), (zc - A[2]) / (B[2] - A[2])));
    const bool upperB = B[2] > A[2];
    const auto& e = k.wallEnd[i];
    const int o = upperB ? 6 : 0;
    const Vec3 F = Global(w.axes, e[At(o)], e[At(o + 1)], e[At(o + 2)]);
    const Vec3 M = Global(w.axes, e[At(o + 3)], e[At(o + 4)], e[At(o + 5)]);
    x.force = F;
    x.moment = Add(M, Cross(Sub(upperB ? B : A, point), F));
    x.low = upperB ? A : B;
    x.up = upperB ? B : A;
    return true;
  }

  // Every member crossing z = zc in case k, in table order (frame members,
  // trusses, walls).
  template <class F>
  void Crossings(double zc, const CaseResult& k, const AnalysisCase* kase, F each) const {
    Vec3 p;
    Crossing x;
    for (std::size_t i = 0; i < m.members.size(); ++i)
      if (FrameCrossing(i, zc, k, kase, p, x)) each('F', m.members[i].number, p, x);
    for (std::size_t i = 0; i < m.trusses.size(); ++i)
      if (TrussCrossing(i, zc, k, p, x)) each('T', m.trusses[i].number, p, x);
    for (std::size_t i = 0; i < m.walls.size(); ++i)
      if (WallCrossing(i, zc, k, p, x)) each('W', m.walls[i].number, p, x);
  }

  // The tolerance of level l (Floor::tol).
  double Tolerance(std::size_t l) const {
    double h = std::numeric_limits<double>::infinity();
    if (l > 0) h = std::min(h, c.levels[l] - c.levels[l - 1]);
    if (l + 1 < c.levels.size()) h = std::min(h, c.levels[l + 1] - c.levels[l]);
    return std::isfinite(h) ? 1e-6 * h : 0;
  }

  // The floors of every level in case k.
  std::vector<Floor> FloorsOf(const CaseResult& k) const {
    std::vector<Floor> floors(c.levels.size());
    for (std::size_t l = 0; l < c.levels.size(); ++l) {
      Floor& f = floors[l];
      const double z = c.levels[l];
      const double tol = f.tol = Tolerance(l);
      std::vector<std::size_t> on;
      for (std::size_t n = 0; n < m.nodes.size(); ++n)
        if (std::fabs(m.nodes[n].xyz[2] - z) <= tol) on.push_back(n);
      f.any = !on.empty();
      if (!f.any) continue;
      const double count = static_cast<double>(on.size());
      double rz = 0;
      for (std::size_t n : on) {
        const auto& d = k.displacement[n];
        f.xc += m.nodes[n].xyz[0] / count;
        f.yc += m.nodes[n].xyz[1] / count;
        f.u0 += d[0] / count;
        f.v0 += d[1] / count;
        rz += d[5] / count;
        f.points.push_back({m.nodes[n].xyz[0], m.nodes[n].xyz[1], d[0], d[1]});
      }
      // The turn that fits the nodes' displacements best; the nodes' own
      // turn where they all stand on one point.
      double spread = 0, turn = 0, largest = 0;
      for (std::size_t n : on) {
        const double x = m.nodes[n].xyz[0] - f.xc, y = m.nodes[n].xyz[1] - f.yc;
        const auto& d = k.displacement[n];
        spread += x * x + y * y;
        turn += x * (d[1] - f.v0) - y * (d[0] - f.u0);
        largest = std::max({largest, std::fabs(d[0]), std::fabs(d[1])});
      }
      f.th = spread > tol * tol * count ? turn / spread : rz;
      for (std::size_t n : on) {
        const auto& d = k.displacement[n];
        const double x = m.nodes[n].xyz[0] - f.xc, y = m.nodes[n].xyz[1] - f.yc;
        const double ex = d[0] - (f.u0 - f.th * y), ey = d[1] - (f.v0 + f.th * x);
        if (std::hypot(ex, ey) > 1e-6 * largest) f.rigid = false;
      }
      for (const Wall& w : m.walls)
        for (int e = 0; e < 4; e += 2) {
          const Vec3& a = m.nodes[At(w.nodes[At(e)])].xyz;
          const Vec3& b = m.nodes[At(w.nodes[At(e + 1)])].xyz;
          if (std::fabs(a[2] - z) > tol || std::fabs(b[2] - z) > tol) continue;
          const auto& da = k.displacement[At(w.nodes[At(e)])];
          const auto& db = k.displacement[At(w.nodes[At(e + 1)])];
          f.points.push_back({(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (da[0] + db[0]) / 2, (da[1] + db[1]) / 2});
        }
      std::stable_sort(f.points.begin(), f.points.end(),
                       [](const Floor::Point& p, const Floor::Point& q) { return p.x < q.x; });
    }
    return floors;
  }

  // The drift of storey s at a member in one case: the displacement of the
  // floor above minus that of the floor below, where the member's line
  // meets them. False when a floor has no node to say what it does.
  bool DriftAt(const std::vector<Floor>& floors, std::size_t s, const Crossing& x,
               std::array<double, 2>& drift, bool& averaged) const {
    const Floor& below = floors[s];
    const Floor& above = floors[s + 1];
    if (!below.any || !above.any) return false;
    const auto on = [&](double z) {
      const double t = (z - x.low[2]) / (x.up[2] - x.low[2]);
      return Add(x.low, Scale(Sub(x.up, x.low), t));
    };
    const Vec3 pb = on(c.levels[s]), pa = on(c.levels[s + 1]);
    const std::array<double, 2> ub = below.At(pb[0], pb[1], averaged);
    const std::array<double, 2> ua = above.At(pa[0], pa[1], averaged);
    drift = {ua[0] - ub[0], ua[1] - ub[1]};
    return true;
  }

  bool Consistent() const {
    if (plt.nodeNumbers.size() != m.nodes.size() || plt.memberNumbers.size() != m.members.size() ||
        plt.trussNumbers.size() != m.trusses.size() || plt.wallNumbers.size() != m.walls.size())
      return false;
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
      if (plt.nodeNumbers[i] != m.nodes[i].number) return false;
    for (std::size_t i = 0; i < m.members.size(); ++i)
      if (plt.memberNumbers[i] != m.members[i].number) return false;
    for (std::size_t i = 0; i < m.trusses.size(); ++i)
      if (plt.trussNumbers[i] != m.trusses[i].number) return false;
    for (std::size_t i = 0; i < m.walls.size(); ++i)
      if (plt.wallNumbers[i] != m.walls[i].number) return false;
    return true;
  }

  const CaseResult* UsableCase(int32_t number, const char* what) {
    const CaseResult* k = CaseOf(plt, number);
    if (k == nullptr || k->status == CaseNotComputed || k->displacement.size() != m.nodes.size()) {
      errors.push_back(std::string(what) + "の解析ケース " + N(number) + " の結果がありません。");
      return nullptr;
    }
    // The last solve of an iteration that did not settle may count a
    // compression-only member as acting, or a support as holding, that the
    // settled state lets go: stiffer storeys, on the unsafe side.
    if (k->status == CaseNotConverged) {
      errors.push_back(std::string(what) + "の解析ケース " + N(number) +
                       " は収束していません（未収束）。反復回数を増やして解析を再実行して下さい。");
      return nullptr;
    }
    return k;
  }

  bool Run() {
    r = StoreyResults{};
    if (!Consistent()) {
      errors.push_back("PLTファイルがデータと一致しません。解析を再実行して下さい。");
      return false;
    }
    const CaseResult* kx = UsableCase(c.caseX, "Ｘ方向");
    const CaseResult* ky = UsableCase(c.caseY, "Ｙ方向");
    const CaseResult* kg = nullptr;
    if (c.gravityCode < 0) kg = UsableCase(-c.gravityCode, "重心");
    if (!errors.empty()) return false;
    const AnalysisCase* mx = ModelCaseOf(m, c.caseX);
    const AnalysisCase* my = ModelCaseOf(m, c.caseY);
    const AnalysisCase* mg = kg != nullptr ? ModelCaseOf(m, -c.gravityCode) : nullptr;
    if (mx != nullptr) r.caseXName = mx->name;
    if (my != nullptr) r.caseYName = my->name;
    // What counts as no storey shear: a billionth of the largest force (the
    // sum of the sizes of its members' forces at the crossings) the case
    // passes through any storey. A case without load in a direction leaves
    // round-off of that size, whose ratios would mean nothing.
    const auto roundOff = [&](const CaseResult& k, const AnalysisCase* kase) {
      double largest = 0;
      for (int32_t s = 0; s < c.storeys; ++s) {
        double sum = 0;
        Crossings((c.levels[At(s)] + c.levels[At(s + 1)]) / 2, k, kase,
                  [&](char, int32_t, const Vec3&, const Crossing& x) {
                    sum += std::sqrt(x.force[0] * x.force[0] + x.force[1] * x.force[1] + x.force[2] * x.force[2]);
                  });
        largest = std::max(largest, sum);
      }
      return 1e-9 * largest;
    };
    const double noneX = roundOff(*kx, mx), noneY = roundOff(*ky, my);
    const std::vector<Floor> floorsX = FloorsOf(*kx), floorsY = FloorsOf(*ky);
    bool anyShearX = false, anyShearY = false, anyMembers = false;
    for (int32_t s = 0; s < c.storeys; ++s) {
      StoreyResult st;
      st.zLow = c.levels[At(s)];
      st.zHigh = c.levels[At(s + 1)];
      st.h = st.zHigh - st.zLow;
      const double zc = (st.zLow + st.zHigh) / 2;
      double MzX = 0, MzY = 0, sumN = 0, sumNx = 0, sumNy = 0;
      const auto su = At(s);
      bool noFloor = false, averagedX = false, averagedY = false;
      Crossings(zc, *kx, mx, [&](char kind, int32_t number, const Vec3& p, const Crossing& x) {
        StoreyMember sm;
        sm.kind = kind;
        sm.number = number;
        sm.x = p[0];
        sm.y = p[1];
        sm.Qx = x.force[0];
        std::array<double, 2> d{};
        if (DriftAt(floorsX, su, x, d, averagedX)) sm.dx = d[0];
        else noFloor = true;
        MzX += p[0] * x.force[1] - p[1] * x.force[0] + x.moment[2];
        st.members.push_back(sm);
      });
      std::size_t at = 0;
      Crossings(zc, *ky, my, [&](char, int32_t, const Vec3& p, const Crossing& x) {
        StoreyMember& sm = st.members[at++];
        sm.Qy = x.force[1];
        std::array<double, 2> d{};
        if (DriftAt(floorsY, su, x, d, averagedY)) sm.dy = d[1];
        MzY += p[0] * x.force[1] - p[1] * x.force[0] + x.moment[2];
      });
      if (kg != nullptr)
        Crossings(zc, *kg, mg, [&](char, int32_t, const Vec3& p, const Crossing& x) {
          const double n = -x.force[2];  // compression positive
          sumN += n;
          sumNx += n * p[0];
          sumNy += n * p[1];
        });
      if (st.members.empty()) {
        st.notes.push_back("中間高さ Z = " + Format("%.4f", zc) + " を横切る部材がありません。");
        r.storeys.push_back(std::move(st));
        continue;
      }
      anyMembers = true;
      double sDx = 0, sDy = 0, sDxy = 0, sDyx = 0;
      for (const StoreyMember& sm : st.members) {
        st.Qx += sm.Qx;
        st.Qy += sm.Qy;
      }
      // A direction without storey shear has no stiffness to speak of: its
      // members' D are not taken (and not noted one by one).
      st.shearX = std::fabs(st.Qx) > noneX;
      st.shearY = std::fabs(st.Qy) > noneY;
      if (!st.shearX) st.Qx = 0;
      if (!st.shearY) st.Qy = 0;
      anyShearX = anyShearX || st.shearX;
      anyShearY = anyShearY || st.shearY;
      // A storey's drift is that of its floors: one without a node says
      // nothing of it, and no member's stiffness can be taken.
      if (noFloor)
        for (std::size_t l : {su, su + 1})
          if (!floorsX[l].any)
            st.notes.push_back("基準高さ Z = " + Format("%.4f", c.levels[l]) +
                               " に節点がないため、層間変位と層剛性を求められません。");
      if (averagedX || averagedY)
        st.notes.push_back("部材の位置に節点のない床の変位は、床全体の平均の動きから求めました（床が面内で剛ではありません）。");
      for (StoreyMember& sm : st.members) {
        const std::string name = std::string(sm.kind == 'F' ? "部材 " : sm.kind == 'T' ? "トラス " : "壁 ") + N(sm.number);
        if (!st.shearX || noFloor) {
        } else if (std::fabs(sm.dx) >= 1e-12) {
          sm.Dx = sm.Qx / sm.dx;
          sm.inX = true;
          sDx += sm.Dx;
          sDxy += sm.Dx * sm.y;
        } else {
          st.notes.push_back(name + " はＸ方向の層間変位がないため剛性から除きました。");
        }
        if (!st.shearY || noFloor) {
        } else if (std::fabs(sm.dy) >= 1e-12) {
          sm.Dy = sm.Qy / sm.dy;
          sm.inY = true;
          sDy += sm.Dy;
          sDyx += sm.Dy * sm.x;
        } else {
          st.notes.push_back(name + " はＹ方向の層間変位がないため剛性から除きました。");
        }
      }
      st.Kx = sDx;
      st.Ky = sDy;
      // Each direction on its own: drift and drift angle where it has a
      // shear and a positive stiffness; the eccentricities need both.
      if (st.shearX && sDx > 0) {
        st.dx = st.Qx / st.Kx;
        st.rx = st.dx / st.h;
      }
      if (st.shearY && sDy > 0) {
        st.dy = st.Qy / st.Ky;
        st.ry = st.dy / st.h;
      }
      st.stiff = st.shearX && st.shearY && sDx > 0 && sDy > 0;
      if (!st.stiff) {
        if ((st.shearX && !(sDx > 0)) || (st.shearY && !(sDy > 0)))
          st.notes.push_back("層剛性が正でないため、剛性率と偏心率を計算できません。");
        r.storeys.push_back(std::move(st));
        continue;
      }
      st.Xs = sDyx / sDy;
      st.Ys = sDxy / sDx;
      for (const StoreyMember& sm : st.members) {
        if (sm.inX) st.KR += sm.Dx * (sm.y - st.Ys) * (sm.y - st.Ys);
        if (sm.inY) st.KR += sm.Dy * (sm.x - st.Xs) * (sm.x - st.Xs);
      }
      st.rex = std::sqrt(st.KR / sDx);
      st.rey = std::sqrt(st.KR / sDy);
      if (c.gravityCode == 1) {
        st.Xg = c.centre[At(s)][0];
        st.Yg = c.centre[At(s)][1];
        st.centreKnown = true;
      } else if (c.gravityCode < 0) {
        st.centreKnown = sumN > 0;
        if (st.centreKnown) {
          st.Xg = sumNx / sumN;
          st.Yg = sumNy / sumN;
        } else {
          st.notes.push_back("解析ケース " + N(-c.gravityCode) + " の圧縮軸力がないため、重心を求められません。");
        }
      } else {
        st.centreKnown = st.shearX && st.shearY;
        if (st.centreKnown) {
          st.Yg = -MzX / st.Qx;
          st.Xg = MzY / st.Qy;
        } else {
          st.notes.push_back("層せん断力が 0 のため、重心を求められません。");
        }
      }
      if (st.centreKnown) {
        st.ex = std::fabs(st.Xg - st.Xs);
        st.ey = std::fabs(st.Yg - st.Ys);
        // A storey without torsional stiffness (all its members on one
        // point) cannot resist any eccentricity: its ratio is unbounded, not
        // zero. Lengths below a billionth of the storey height count as none.
        const double tiny = 1e-9 * st.h;
        const auto ratio = [tiny](double e, double re) {
          if (re > tiny) return e / re;
          return e > tiny ? std::numeric_limits<double>::infinity() : 0.0;
        };
        st.Rex = ratio(st.ey, st.rex);
        st.Rey = ratio(st.ex, st.rey);
        if (std::isinf(st.Rex) || std::isinf(st.Rey))
          st.notes.push_back("ねじれ剛性がないため、偏心のある方向の偏心率は無限大です。");
      }
      r.storeys.push_back(std::move(st));
    }
    // Stiffness ratios over the storeys whose drift angle is known. The
    // angle counts by its size: a storey whose shear runs the other way
    // (a floor pushed back harder than those below push on) is no less stiff.
    double sx = 0, sy = 0;
    int32_t nx = 0, ny = 0;
    for (const StoreyResult& st : r.storeys) {
      if (st.rx != 0) {
        sx += 1 / std::fabs(st.rx);
        ++nx;
      }
      if (st.ry != 0) {
        sy += 1 / std::fabs(st.ry);
        ++ny;
      }
    }
    for (StoreyResult& st : r.storeys) {
      if (st.rx != 0 && sx != 0) st.Rsx = (1 / std::fabs(st.rx)) / (sx / nx);
      if (st.ry != 0 && sy != 0) st.Rsy = (1 / std::fabs(st.ry)) / (sy / ny);
      if (st.stiff && (st.rx == 0 || st.ry == 0)) st.notes.push_back("層間変形角が 0 のため、剛性率を計算できません。");
    }
    // A direction without storey shear: one note for the whole run when no
    // storey has one, else a note for each storey that has none.
    for (StoreyResult& st : r.storeys) {
      if (st.members.empty()) continue;
      if (!st.shearX && anyShearX) st.notes.push_back("Ｘ方向の層せん断力がないため、Ｘ方向の剛性率と偏心率を計算できません。");
      if (!st.shearY && anyShearY) st.notes.push_back("Ｙ方向の層せん断力がないため、Ｙ方向の剛性率と偏心率を計算できません。");
    }
    if (anyMembers && !anyShearX)
      r.notes.push_back("Ｘ方向の解析ケース " + N(c.caseX) +
                        " はどの階にもＸ方向の層せん断力を生じないため、Ｘ方向の剛性率と偏心率は計算できません。");
    if (anyMembers && !anyShearY)
      r.notes.push_back("Ｙ方向の解析ケース " + N(c.caseY) +
                        " はどの階にもＹ方向の層せん断力を生じないため、Ｙ方向の剛性率と偏心率は計算できません。");
    return true;
  }
};

// Display factors of the result units: forces (systems 10 to 12 × g) and
// displacements (system 1 in cm).
double ForceFactor(const AnalysisModel& m) { return m.unitSystem >= 10 && m.unitSystem <= 12 ? m.gravity : 1; }
double DispFactor(const AnalysisModel& m) { return m.unitSystem == 1 ? 100 : 1; }

std::string Rule() { return std::string(72, '*') + "\r\n"; }
// An entry that has no value: a dash at the right of its column.
std::string Dash(int width) { return std::string(static_cast<std::size_t>(width - 1), ' ') + "-"; }
std::string E(double v, int width = 12) { return std::isfinite(v) ? ExponentInColumn(v, width) : Dash(width); }
std::string F(double v, int width, int decimals) { return std::isfinite(v) ? FixedInColumn(v, width, decimals) : Dash(width); }
std::string Angle(double r) {
  if (r == 0 || !std::isfinite(r)) return Dash(12);
  const double inverse = 1 / std::fabs(r);
  return Format("%12s", ("1/" + (inverse < 1e9 ? Format("%.0f", inverse) : Format("%.2E", inverse))).c_str());
}

}  // namespace

bool StoreyConditionsRead(const std::string& path, StoreyConditions& c, std::string& error) {
  c = StoreyConditions{};
  std::vector<std::u32string> lines;
  if (!ColumnLinesRead(path, lines, error)) return false;
  if (lines.empty()) {
    error = "剛性率・偏心率計算条件ファイル " + path + " が空です。";
    return false;
  }
  const std::u32string& h = lines[0];
  constexpr const char* kFile = "剛性率・偏心率計算条件ファイル";
  // Every count is checked as a number before it becomes an integer.
  double storeys = 0;
  if (!ColumnValue(h, 1, 1, 6, kFile, "階数", storeys, error)) return false;
  storeys = std::round(storeys);
  if (!(storeys >= 1 && storeys <= 100)) {
    error = "階数は 1 から 100 までにして下さい。";
    return false;
  }
  c.storeys = static_cast<int32_t>(storeys);
  constexpr int32_t kCaseLimit = 1000000;
  // A case or a code left blank is not case 0 nor the storey shear's centre.
  if (!ColumnGiven(h, 1, 7, 14, kFile, "Ｘ方向解析ケース番号", error) ||
      !ColumnGiven(h, 1, 15, 22, kFile, "Ｙ方向解析ケース番号", error) ||
      !ColumnGiven(h, 1, 23, 0, kFile, "重心", error))
    return false;
  if (!ColumnWhole(h, 1, 7, 14, kFile, "Ｘ方向解析ケース番号", -kCaseLimit, kCaseLimit, c.caseX, error) ||
      !ColumnWhole(h, 1, 15, 22, kFile, "Ｙ方向解析ケース番号", -kCaseLimit, kCaseLimit, c.caseY, error) ||
      !ColumnWhole(h, 1, 23, 0, kFile, "重心", -kCaseLimit, kCaseLimit, c.gravityCode, error))
    return false;
  if (c.gravityCode > 1) {
    error = "重心の指定 " + N(c.gravityCode) + " は 0, 1, -n のいずれかにして下さい。";
    return false;
  }
  if (static_cast<int32_t>(lines.size()) < c.storeys + 2) {
    error = "階数 " + N(c.storeys) + " に対して基準高さが " + N(static_cast<int64_t>(lines.size()) - 1) + " 行しかありません。";
    return false;
  }
  for (int32_t k = 1; k <= c.storeys + 1; ++k) {
    const std::u32string& l = lines[At(k)];
    const std::size_t lineNo = At(k) + 1;
    double z = 0, x = 0, y = 0;
    const bool storeyRow = k <= c.storeys;
    // A height or a typed centre left blank is not at 0: the storey would
    // be measured from the origin without a word.
    const auto given = [&](int field, int first, int last, const char* name) {
      return !StoreyLevelFieldNeeded(c.gravityCode, storeyRow, field) || ColumnGiven(l, lineNo, first, last, kFile, name, error);
    };
    if (!given(0, 1, 9, "基準高さＺ") ||
        !ColumnValueWithin(l, lineNo, 1, 9, kFile, "基準高さＺ", ConditionLengthLimit, z, error))
      return false;
    c.levels.push_back(z);
    if (storeyRow) {
      if (!given(1, 10, 18, "重心位置Ｘ") ||
          !ColumnValueWithin(l, lineNo, 10, 18, kFile, "重心位置Ｘ", ConditionLengthLimit, x, error) ||
          !given(2, 19, 0, "重心位置Ｙ") ||
          !ColumnValueWithin(l, lineNo, 19, 0, kFile, "重心位置Ｙ", ConditionLengthLimit, y, error))
        return false;
      c.centre.push_back({x, y});
    }
  }
  for (int32_t s = 0; s < c.storeys; ++s) {
    if (!std::isfinite(c.levels[At(s + 1)] - c.levels[At(s)])) {
      error = N(s + 1) + " 階の階高が数値の範囲を超えています（基準高さ " + Format("%g", c.levels[At(s)]) + " と " +
              Format("%g", c.levels[At(s + 1)]) + "）。";
      return false;
    }
    if (!(c.levels[At(s + 1)] > c.levels[At(s)])) {
      error = N(s + 1) + " 階の階高が正ではありません（基準高さ " + Format("%g", c.levels[At(s)]) + " と " +
              Format("%g", c.levels[At(s + 1)]) + "）。";
      return false;
    }
  }
  return true;
}

bool StoreyStiffnessRun(const AnalysisModel& model, const PlotData& plt, const StoreyConditions& c,
                        StoreyResults& r, std::vector<std::string>& errors) {
  errors.clear();
  Engine e{model, plt, c, r, errors};
  return e.Run();
}

std::string StoreyListText(const StoreyListRun& run) {
  std::string t;
  auto line = [&t](const std::string& s) { t += s + "\r\n"; };
  t += ListHeadText("剛性率・偏心率計算結果", run.dataFileName, run.conditionFileName, run.dateTime,
                    run.dataStamp, run.conditionStamp);
  if (run.results == nullptr) return t + ListErrorsText(run.errors);
  const StoreyConditions& c = *run.conditions;
  const StoreyResults& r = *run.results;
  const AnalysisModel& m = *run.model;
  const double ff = ForceFactor(m), fd = DispFactor(m);
  const auto& u = model::UnitLabelsRecord;
  // The displacement unit text names the rotation unit after a comma.
  const std::string disp = vb::Trim(u.UnitDisplacement);
  const std::string uf = vb::Trim(u.UnitResultForce), ud = vb::Trim(disp.substr(0, disp.find(','))),
                    ul = vb::Trim(u.UnitCoordinate);
  line("*** 計算条件");
  line("  階数              " + N(c.storeys));
  line("  Ｘ方向解析ケース  " + N(c.caseX) + "  " + r.caseXName);
  line("  Ｙ方向解析ケース  " + N(c.caseY) + "  " + r.caseYName);
  const std::string g = c.gravityCode == 1   ? "直接入力"
                        : c.gravityCode == 0 ? "層せん断力の中心"
                                             : "解析ケース " + N(-c.gravityCode) + " の柱軸力の中心";
  line("  重心              " + N(c.gravityCode) + "  " + g);
  line(ListHeadings({{"階", 4}, {"基準高さ(下)", 14}, {"基準高さ(上)", 14}, {"階高", 12}}) + "  (" + ul + ")");
  for (std::size_t s = 0; s < r.storeys.size(); ++s) {
    const StoreyResult& st = r.storeys[s];
    line(Format("%4zu", s + 1) + F(st.zLow, 14, 4) + F(st.zHigh, 14, 4) + F(st.h, 12, 4));
  }
  t += Rule();
  line("*** 層剛性と剛性率  (Q: " + uf + ", K: " + uf + "/" + ud + ", δ: " + ud + ")");
  line(ListHeadings({{"階", 4}, {"Qx", 12}, {"Qy", 12}, {"Kx", 12}, {"Ky", 12}, {"δx", 12}, {"δy", 12}, {"δx/h", 13},
                     {"δy/h", 13}, {"Rsx", 7}, {"", 1}, {"Rsy", 7}}));
  for (std::size_t s = 0; s < r.storeys.size(); ++s) {
    const StoreyResult& st = r.storeys[s];
    std::string row = Format("%4zu", s + 1) + E(st.Qx * ff) + E(st.Qy * ff);
    // A direction without storey shear lists dashes beside the other one.
    const bool okX = st.shearX && st.Kx > 0, okY = st.shearY && st.Ky > 0;
    if (!st.stiff && !((okX && !st.shearY) || (okY && !st.shearX))) {
      line(row + "  (計算できません)");
      continue;
    }
    auto either = [](bool ok, const std::string& text, int width) { return ok ? text : Dash(width); };
    row += either(okX, E(st.Kx * ff / fd), 12) + either(okY, E(st.Ky * ff / fd), 12) +
           either(okX, E(st.dx * fd), 12) + either(okY, E(st.dy * fd), 12) + " " + either(okX, Angle(st.rx), 12) +
           " " + either(okY, Angle(st.ry), 12);
    auto rs = [](bool ok, double v) {
      return ok ? F(v, 7, 3) + (v < StiffnessRatioLimit ? "*" : " ") : Dash(7) + " ";
    };
    line(row + rs(okX, st.Rsx) + rs(okY, st.Rsy));
  }
  line("  （* 剛性率が " + Format("%.1f", StiffnessRatioLimit) + " 未満）");
  t += Rule();
  line("*** 偏心率  (座標, e, re: " + ul + ", KR: " + uf + "・" + ul + "2/" + ud + ")");
  line(ListHeadings({{"階", 4}, {"Xg", 10}, {"Yg", 10}, {"Xs", 10}, {"Ys", 10}, {"KR", 12}, {"rex", 10}, {"rey", 10},
                     {"ex", 10}, {"ey", 10}, {"Rex", 7}, {"", 1}, {"Rey", 7}}));
  for (std::size_t s = 0; s < r.storeys.size(); ++s) {
    const StoreyResult& st = r.storeys[s];
    std::string row = Format("%4zu", s + 1);
    if (!st.stiff) {
      line(row + "  (計算できません)");
      continue;
    }
    const std::string g2 = st.centreKnown ? F(st.Xg, 10, 3) + F(st.Yg, 10, 3) : std::string(20, ' ');
    row += g2 + F(st.Xs, 10, 3) + F(st.Ys, 10, 3) + E(st.KR * ff / fd) + F(st.rex, 10, 3) + F(st.rey, 10, 3);
    if (st.centreKnown) {
      // "∞" is one double-width character: five blanks keep the column.
      auto re = [](double v) {
        return (std::isinf(v) ? std::string(5, ' ') + "∞" : F(v, 7, 3)) +
               (v > EccentricityRatioLimit ? "*" : " ");
      };
      row += F(st.ex, 10, 3) + F(st.ey, 10, 3) + re(st.Rex) + re(st.Rey);
    } else {
      row += "  (重心を求められません)";
    }
    line(row);
  }
  line("  （* 偏心率が " + Format("%.2f", EccentricityRatioLimit) + " を超える）");
  t += Rule();
  line("*** 各階の鉛直部材  (Q: " + uf + ", δ: " + ud + ", D: " + uf + "/" + ud + ")");
  for (std::size_t s = 0; s < r.storeys.size(); ++s) {
    const StoreyResult& st = r.storeys[s];
    line("  " + N(static_cast<int64_t>(s + 1)) + " 階");
    line(ListHeadings({{"番号", 8}, {"", 2}, {"種別", -6}, {"X", 10}, {"Y", 10}, {"Qx", 12}, {"δx", 12}, {"Dx", 12},
                       {"Qy", 12}, {"δy", 12}, {"Dy", 12}}));
    for (const StoreyMember& sm : st.members) {
      const char* kind = sm.kind == 'F' ? "部材  " : sm.kind == 'T' ? "トラス" : "壁    ";
      // A direction without storey shear holds only round-off: dashes.
      const std::string x = st.shearX ? E(sm.Qx * ff) + E(sm.dx * fd) : Dash(12) + Dash(12);
      const std::string y = st.shearY ? E(sm.Qy * ff) + E(sm.dy * fd) : Dash(12) + Dash(12);
      line(Format("%8d", sm.number) + "  " + kind + F(sm.x, 10, 3) + F(sm.y, 10, 3) + x +
           (sm.inX ? E(sm.Dx * ff / fd) : Dash(12)) + y + (sm.inY ? E(sm.Dy * ff / fd) : Dash(12)));
    }
  }
  t += Rule();
  bool any = !m.notes.empty() || !r.notes.empty();
  for (const StoreyResult& st : r.storeys) any = any || !st.notes.empty();
  if (any) {
    line("*** 注記");
    for (const std::string& s : m.notes) line("  " + s);
    for (const std::string& s : r.notes) line("  " + s);
    for (std::size_t s = 0; s < r.storeys.size(); ++s)
      for (const std::string& n : r.storeys[s].notes) line("  " + N(static_cast<int64_t>(s + 1)) + " 階: " + n);
    t += Rule();
  }
  return t;
}

bool StoreyFilesFromSettings(const std::string& folder, std::string& data, std::string& condition,
                             std::string& plt) {
  return SettingsFilesRead(folder, StiffnessRatioSettingsKeys, data, condition, plt);
}

int StoreyRunFiles(const std::string& dataPath, const std::string& conditionPath, const std::string& pltPath,
                   std::vector<std::string>& messages) {
  const std::string prf = ResultFileName(conditionPath, "PRF");
  StoreyListRun list;
  list.dataFileName = platform::PathFileName(dataPath);
  list.conditionFileName = platform::PathFileName(conditionPath);
  // A failed run leaves its reasons in the list, so no older list passes as this run's.
  const auto fail = [&](int status) {
    list.errors = messages;
    // The reasons hold for the files as they stand.
    if (!list.dataStamp) list.dataStamp = platform::FileStampRead(dataPath);
    if (!list.conditionStamp) list.conditionStamp = platform::FileStampRead(conditionPath);
    std::string error;
    if (!ListFileWrite(prf, StoreyListText(list), error)) messages.push_back(error);
    return status;
  };
  if (!platform::FileExists(conditionPath)) {
    messages.push_back("剛性率・偏心率計算条件ファイル " + conditionPath + " が見つかりません。");
    return SolveFileError;
  }
  StoreyConditions c;
  std::string error;
  const std::optional<platform::FileStamp> conditionRead = platform::FileStampRead(conditionPath);
  if (!StoreyConditionsRead(conditionPath, c, error)) {
    messages.push_back(error);
    return fail(SolveRefused);
  }
  list.conditionStamp = ConditionStampAfterRead(conditionPath, conditionRead, messages);
  if (!list.conditionStamp) return fail(SolveRefused);
  // The floor levels, the centres and the X and Y cases describe the
  // building where it stood and as it faced: a file written before the data
  // file's nodes were turned or the whole building moved (and not rewritten
  // since, as the save does with the file it knows of) no longer does.
  if (const model::ConditionRecord record = model::ConditionRecordRead(dataPath);
      model::WrittenBefore(conditionPath, record.turned) || model::WrittenBefore(conditionPath, record.moved)) {
    messages.push_back("剛性率・偏心率計算条件ファイル " + platform::PathFileName(conditionPath) +
                       " はデータファイルの節点の回転移動か建物全体の移動より前に保存されたため、"
                       "基準高さ・重心位置・Ｘ方向とＹ方向の解析ケースが古いままの可能性があります。"
                       "これらを確かめて条件ファイルを保存し直して下さい。");
    return fail(SolveRefused);
  }
  PlotData plt;
  if (!PlotFileRead(pltPath, plt, error)) {
    messages.push_back("PLTファイル " + pltPath + " を読めません。解析を実行して下さい。");
    return fail(SolveFileError);
  }
  AnalysisModel model;
  int status = SolveWritten;
  if (!OptionModelBuild(dataPath, model, messages, status, list.dataStamp)) return fail(status);
  // The storey shears are those of the analysed loads: seismic loads made
  // from weights or coefficients that have changed since give wrong ones.
  if (const std::string stale = model::DerivedValuesRefusal(model::DerivedConsumer::StoreyStiffness); !stale.empty()) {
    messages.push_back(stale);
    return fail(SolveRefused);
  }
  // The result file must be that of the data file as it was read: one of
  // another file, or of this one before it was saved again, may describe
  // another model.
  if (!PlotStampMatches(plt.version, plt.dataFile, *list.dataStamp)) {
    messages.push_back("PLTファイルがデータと一致しません。解析を再実行して下さい。");
    return fail(SolveRefused);
  }
  std::vector<std::string> errors;
  StoreyResults r;
  if (!StoreyStiffnessRun(model, plt, c, r, errors)) {
    messages.insert(messages.end(), errors.begin(), errors.end());
    return fail(SolveRefused);
  }
  list.conditions = &c;
  list.model = &model;
  list.results = &r;
  if (!ListFileWrite(prf, StoreyListText(list), error)) {
    messages.push_back(error);
    return SolveFileError;
  }
  return SolveWritten;
}

}  // namespace zelk::engine

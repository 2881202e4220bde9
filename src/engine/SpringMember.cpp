#include "engine/SpringMember.h"

#include <algorithm>
#include <cmath>

namespace zelk::engine {

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// The part of the loads on [a, b], measured from a. A point load on a node
// belongs to the sub-element that starts there (the last one also keeps b).
std::vector<LoadPiece> SubPieces(const std::vector<LoadPiece>* pieces, double a, double b, bool last) {
  std::vector<LoadPiece> out;
  if (pieces == nullptr) return out;
  for (const LoadPiece& p : *pieces) {
    if (p.kind == LoadPiece::PointForce || p.kind == LoadPiece::PointMoment) {
      if (p.x1 >= a && (p.x1 < b || (last && p.x1 <= b))) {
        LoadPiece q = p;
        q.x1 = q.x2 = p.x1 - a;
        out.push_back(q);
      }
      continue;
    }
    const double lo = std::max(a, p.x1), hi = std::min(b, p.x2);
    if (hi <= lo) continue;
    auto at = [&](double x) {
      Vec3 v{};
      const double t = p.x2 > p.x1 ? (x - p.x1) / (p.x2 - p.x1) : 0;
      for (int k = 0; k < 3; ++k) v[At(k)] = p.v1[At(k)] + (p.v2[At(k)] - p.v1[At(k)]) * t;
      return v;
    };
    LoadPiece q = p;
    q.x1 = lo - a;
    q.x2 = hi - a;
    q.v1 = at(lo);
    q.v2 = at(hi);
    out.push_back(q);
  }
  return out;
}

// Consistent Winkler stiffness of the transverse springs on a sub-element of
// length h without arms, springs along the whole of it (the axial and
// torsional springs are in SpringBars).
void WinklerAdd(const std::array<double, 4>& k, double h, Mat12& K) {
  const double m[4][4] = {{156, 22 * h, 54, -13 * h},
                          {22 * h, 4 * h * h, 13 * h, -3 * h * h},
                          {54, 13 * h, 156, -22 * h},
                          {-13 * h, -3 * h * h, -22 * h, 4 * h * h}};
  auto plane = [&](const int idx[4], const double sign[4], double kk) {
    if (kk == 0) return;
    for (int p = 0; p < 4; ++p)
      for (int q = 0; q < 4; ++q) K[At(idx[p])][At(idx[q])] += sign[p] * sign[q] * kk * h / 420 * m[p][q];
  };
  const int xy[4] = {1, 5, 7, 11}, xz[4] = {2, 4, 8, 10};
  const double plus[4] = {1, 1, 1, 1}, flip[4] = {1, -1, 1, -1};
  plane(xy, plus, k[1]);
  plane(xz, flip, k[2]);
}

// Displacement of a bending plane at x (0 … h) of a sub-element whose plane
// has rigid arms za, zb, as weights of its node DOFs v_i, θ_i, v_j, θ_j
// (θ = dv/dx): cubic over the flexible part, the arms turning rigidly.
void PlaneShape(double h, double za, double zb, double x, double N[4]) {
  const double lf = h - za - zb, s = (x - za) / lf;
  const double n0 = 2 * s * s * s - 3 * s * s + 1, n1 = lf * (s * s * s - 2 * s * s + s);
  const double n2 = -2 * s * s * s + 3 * s * s, n3 = lf * (s * s * s - s * s);
  N[0] = n0;
  N[1] = n1 + za * n0;
  N[2] = n2;
  N[3] = n3 - zb * n2;
}

bool HasArms(const FrameMember& s) { return s.lyi != 0 || s.lyj != 0 || s.lzi != 0 || s.lzj != 0; }

// Winkler stiffness of the transverse springs of sub-element `s` on
// [ra, rb] (0 … s.L), which lies on the flexible part of both planes.
void WinklerAdd(const std::array<double, 4>& k, const FrameMember& s, double ra, double rb, Mat12& K) {
  if (ra <= 0 && rb >= s.L && !HasArms(s)) {
    WinklerAdd(k, s.L, K);
    return;
  }
  // Four Gauss points integrate the products of two cubics exactly.
  constexpr double gx[4] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
  constexpr double gw[4] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};
  const double h = s.L, half = (rb - ra) / 2, mid = (ra + rb) / 2;
  const int xy[4] = {1, 5, 7, 11}, xz[4] = {2, 4, 8, 10};
  const double flip[4] = {1, -1, 1, -1};
  for (int g = 0; g < 4; ++g) {
    const double x = mid + half * gx[g], w = gw[g] * half;
    double Ny[4], Nz[4];
    PlaneShape(h, s.lzi, s.lzj, x, Ny);
    PlaneShape(h, s.lyi, s.lyj, x, Nz);
    for (int p = 0; p < 4; ++p)
      for (int q = 0; q < 4; ++q) {
        K[At(xy[p])][At(xy[q])] += k[1] * w * Ny[p] * Ny[q];
        K[At(xz[p])][At(xz[q])] += k[2] * w * flip[p] * flip[q] * Nz[p] * Nz[q];
      }
  }
}

// The part of sub-element e (local 0 … its length) on which the springs act.
void SpringPart(const SpringChain& c, std::size_t e, double& ra, double& rb) {
  ra = std::max(c.s0 - c.x[e], 0.0);
  rb = std::min(c.s1, c.x[e + 1]) - c.x[e];
}

}  // namespace

namespace {

// First chain DOF of chain node `node` (0 … n).
int NodeDof(const SpringChain& c, int node) {
  const int n = static_cast<int>(c.sub.size());
  return node < n ? 6 * node : 6 * n + c.released;
}

int ChainDofs(const SpringChain& c) { return 6 * (static_cast<int>(c.sub.size()) + 1) + c.released; }

Eigen::VectorXd SubDisplacements(const SubElementMap& m, const Eigen::VectorXd& u) {
  Eigen::VectorXd v = Eigen::VectorXd::Zero(12);
  for (int p = 0; p < 12; ++p)
    for (const ChainTie& t : m[At(p)]) v[p] += t.w * u[t.dof];
  return v;
}

// Fixed-end forces of sub-element e, the axial and torsional ones those of
// the bar on its springs. `loads` (may be null): the total load along the
// axis and the torque on it, which the plain bar's straight shapes share out
// whole between the two ends.
Vec12 SubFixedEnd(const SpringChain& c, std::size_t e, const std::vector<LoadPiece>& sp, const MemberTemperature* t,
                  std::array<double, 2>* loads) {
  Vec12 fe{};
  const FrameMember& s = c.sub[e];
  BeamElement(s, &sp, t, true, nullptr, &fe);
  if (loads != nullptr) *loads = {-(fe[0] + fe[6]), -(fe[3] + fe[9])};
  double ra = 0, rb = 0;
  SpringPart(c, e, ra, rb);
  SpringBars(s, c.k[0], c.k[3], ra, rb, &sp, t, nullptr, &fe);
  return fe;
}

// Fixed-end forces of sub-element e. At an end whose rotations are released
// the loads on the rigid arm go to the node itself, since the arm turns with
// the node and not with the beam; they come back in `toNode`.
Vec12 SubLoads(const SpringChain& c, int e, const std::vector<LoadPiece>* pieces, const MemberTemperature* t,
               Vec12& toNode) {
  const int n = static_cast<int>(c.sub.size());
  const std::vector<LoadPiece> sp = SubPieces(pieces, c.x[At(e)], c.x[At(e + 1)], e == n - 1);
  Vec12 fe = SubFixedEnd(c, At(e), sp, t, nullptr);
  toNode.fill(0);
  const bool atI = e == 0 && c.armLoadsToNode[0], atJ = e == n - 1 && c.armLoadsToNode[1];
  if (atI || atJ) {
    const Vec12 arm = ArmLoads(c.sub[At(e)], sp);
    for (int p = 0; p < 12; ++p)
      if ((p < 6 && atI) || (p >= 6 && atJ)) {
        fe[At(p)] -= arm[At(p)];
        toNode[At(p)] = arm[At(p)];
      }
  }
  return fe;
}

}  // namespace

void SpringChainBuild(const FrameMember& f, const std::array<double, 4>& k, const std::vector<double>& required,
                      SpringChain& c) {
  c = SpringChain{};
  c.k = k;
  const double L = f.L;
  // The springs act along the part flexible in both planes; the zones stay
  // rigid arms of the first and the last sub-element, with no node on them.
  c.s0 = std::max(f.lyi, f.lzi);
  c.s1 = L - std::max(f.lyj, f.lzj);
  const double Ls = c.s1 - c.s0;
  // Sub-elements short against the characteristic lengths of the bending
  // (1/β) and of the axial and torsional springs (1/λ).
  double beta = 0;
  if (k[1] > 0 && f.EIz > 0) beta = std::max(beta, std::pow(k[1] / (4 * f.EIz), 0.25));
  if (k[2] > 0 && f.EIy > 0) beta = std::max(beta, std::pow(k[2] / (4 * f.EIy), 0.25));
  if (k[0] > 0 && f.EA > 0) beta = std::max(beta, std::sqrt(k[0] / f.EA));
  if (k[3] > 0 && f.GJ > 0) beta = std::max(beta, std::sqrt(k[3] / f.GJ));
  double hmax = std::min(beta > 0 ? 0.25 / beta : Ls, Ls / 8);
  hmax = std::max(hmax, Ls / 200);
  std::vector<double> bp{c.s0, c.s1};
  for (double x : required)
    if (x > c.s0 && x < c.s1) bp.push_back(x);
  std::sort(bp.begin(), bp.end());
  std::vector<double> cuts;
  for (double x : bp)
    if (cuts.empty() || x - cuts.back() > 1e-9 * L) cuts.push_back(x);
  cuts.back() = c.s1;
  c.x.push_back(0);
  for (std::size_t i = 1; i < cuts.size(); ++i) {
    const double a = cuts[i - 1], b = cuts[i];
    const int n = std::max(1, static_cast<int>(std::ceil((b - a) / hmax - 1e-9)));
    for (int q = 1; q <= n; ++q) c.x.push_back(q == n ? b : a + (b - a) * q / n);
  }
  c.x.back() = L;
  const int n = static_cast<int>(c.x.size()) - 1;
  // The released rotations: the beam's end rotation φ is a DOF of its own,
  // tied to the node's rotation by the end spring (none for a pin).
  struct Release {
    int end, q, dof;
    double k;
  };
  std::vector<Release> releases;
  for (int end = 0; end < 2; ++end)
    for (int q = 0; q < 3; ++q)
      if (f.endSpring[At(3 * end + q)] >= 0) {
        releases.push_back({end, q, 0, f.endSpring[At(3 * end + q)]});
        c.armLoadsToNode[At(end)] = true;
      }
  c.released = static_cast<int>(releases.size());
  for (int e = 0; e < n; ++e) {
    FrameMember s = f;
    s.L = c.x[At(e + 1)] - c.x[At(e)];
    if (e != 0) s.lyi = s.lzi = 0;
    if (e != n - 1) s.lyj = s.lzj = 0;
    s.endSpring = {-1, -1, -1, -1, -1, -1};
    s.stressPoints.clear();
    c.sub.push_back(s);
  }
  const int dim = ChainDofs(c);
  for (std::size_t r = 0; r < releases.size(); ++r) releases[r].dof = 6 * n + static_cast<int>(r);
  c.map.resize(At(n));
  for (int e = 0; e < n; ++e) {
    SubElementMap& m = c.map[At(e)];
    for (int p = 0; p < 12; ++p) m[At(p)] = {ChainTie{NodeDof(c, e + p / 6) + p % 6, 1}};
  }
  // A released sub-element end: its rotation is φ; its translation is such
  // that the end of its arm moves with the node's arm, u' = u ± a (θ − φ).
  for (const Release& r : releases) {
    const FrameMember& s = c.sub[At(r.end == 0 ? 0 : n - 1)];
    SubElementMap& m = c.map[At(r.end == 0 ? 0 : n - 1)];
    const int p0 = 6 * r.end, node = NodeDof(c, r.end == 0 ? 0 : n);
    m[At(p0 + 3 + r.q)] = {ChainTie{r.dof, 1}};
    if (r.q == 0) continue;
    // About y the arm moves uz by −a·ry at I (+b·ry at J); about z uy by +a·rz at I (−b·rz at J).
    const double arm = r.q == 1 ? (r.end == 0 ? -s.lyi : s.lyj) : (r.end == 0 ? s.lzi : -s.lzj);
    if (arm == 0) continue;
    std::vector<ChainTie>& u = m[At(p0 + (r.q == 1 ? 2 : 1))];
    u.push_back({node + 3 + r.q, arm});
    u.push_back({r.dof, -arm});
  }
  Eigen::MatrixXd Kf = Eigen::MatrixXd::Zero(dim, dim);
  for (int e = 0; e < n; ++e) {
    const FrameMember& s = c.sub[At(e)];
    Mat12 K{};
    BeamElement(s, nullptr, nullptr, true, &K, nullptr);
    double ra = 0, rb = 0;
    SpringPart(c, At(e), ra, rb);
    SpringBars(s, k[0], k[3], ra, rb, nullptr, nullptr, &K, nullptr);
    WinklerAdd(k, s, ra, rb, K);
    const SubElementMap& m = c.map[At(e)];
    for (int p = 0; p < 12; ++p)
      for (const ChainTie& tp : m[At(p)])
        for (int q = 0; q < 12; ++q)
          for (const ChainTie& tq : m[At(q)]) Kf(tp.dof, tq.dof) += tp.w * tq.w * K[At(p)][At(q)];
    c.Ke.push_back(K);
  }
  for (const Release& r : releases) {
    if (r.k <= 0) continue;
    const int node = NodeDof(c, r.end == 0 ? 0 : n) + 3 + r.q;
    Kf(node, node) += r.k;
    Kf(r.dof, r.dof) += r.k;
    Kf(node, r.dof) -= r.k;
    Kf(r.dof, node) -= r.k;
  }
  // Boundary: node 0 and node n; inner: the rest.
  const int ni = dim - 12;
  auto boundary = [&](int b) { return b < 6 ? b : dim - 12 + b; };
  Eigen::MatrixXd Kii = Kf.block(6, 6, ni, ni);
  c.Kib.resize(ni, 12);
  for (int b = 0; b < 12; ++b) c.Kib.col(b) = Kf.block(6, boundary(b), ni, 1);
  c.Kii.compute(Kii);
  const Eigen::MatrixXd X = c.Kii.solve(c.Kib);
  for (int a = 0; a < 12; ++a)
    for (int b = 0; b < 12; ++b) c.K[At(a)][At(b)] = Kf(boundary(a), boundary(b)) - c.Kib.col(a).dot(X.col(b));
}

bool MemberSpringChainBuild(const AnalysisModel& m, int32_t member, SpringChain& c) {
  std::array<double, 4> k{};
  bool any = false;
  for (const DistributedSpring& row : m.springs) {
    if (row.member != member) continue;
    any = true;
    for (int q = 0; q < 4; ++q) k[At(q)] += row.k[At(q)];
  }
  if (!any) return false;
  const FrameMember& f = m.members[At(member)];
  // Output positions become nodes of the chain: middle, points, segment middles.
  std::vector<double> required{f.L / 2};
  double prev = 0;
  for (double x : f.stressPoints) {
    required.push_back(x);
    required.push_back((prev + x) / 2);
    prev = x;
  }
  if (!f.stressPoints.empty()) required.push_back((prev + f.L) / 2);
  SpringChainBuild(f, k, required, c);
  return true;
}

void SpringChainLoads(const SpringChain& c, const std::vector<LoadPiece>* pieces, const MemberTemperature* t,
                      Eigen::VectorXd& full, Vec12& f0) {
  const int n = static_cast<int>(c.sub.size()), dim = ChainDofs(c);
  full = Eigen::VectorXd::Zero(dim);
  for (int e = 0; e < n; ++e) {
    Vec12 toNode{};
    const Vec12 fe = SubLoads(c, e, pieces, t, toNode);
    const SubElementMap& m = c.map[At(e)];
    for (int p = 0; p < 12; ++p) {
      for (const ChainTie& tp : m[At(p)]) full[tp.dof] += tp.w * fe[At(p)];
      if (toNode[At(p)] != 0) full[NodeDof(c, p < 6 ? 0 : n) + p % 6] += toNode[At(p)];
    }
  }
  const Eigen::VectorXd fi = full.segment(6, dim - 12);
  const Eigen::VectorXd y = c.Kii.solve(fi);
  for (int b = 0; b < 12; ++b) {
    const int g = b < 6 ? b : dim - 12 + b;
    f0[At(b)] = full[g] - c.Kib.col(b).dot(y);
  }
}

Vec12 MemberLoadTerms(const AnalysisModel& m, int32_t member, const SpringChain* chain,
                      const std::vector<LoadPiece>* pieces, const MemberTemperature* t) {
  Vec12 f0{};
  if (chain != nullptr) {
    Eigen::VectorXd full;
    SpringChainLoads(*chain, pieces, t, full, f0);
  } else {
    BeamElement(m.members[At(member)], pieces, t, m.cmqRigidZones, nullptr, &f0);
  }
  return f0;
}

SpringChainState SpringChainRecover(const SpringChain& c, const Vec12& d, const std::vector<LoadPiece>* pieces,
                                    const MemberTemperature* t, const Eigen::VectorXd& full) {
  SpringChainState st;
  const int n = static_cast<int>(c.sub.size()), dim = ChainDofs(c);
  Eigen::VectorXd db(12);
  for (int b = 0; b < 12; ++b) db[b] = d[At(b)];
  const Eigen::VectorXd ui = -c.Kii.solve(c.Kib * db + full.segment(6, dim - 12));
  Eigen::VectorXd u(dim);
  u.head(6) = db.head(6);
  u.segment(6, dim - 12) = ui;
  u.tail(6) = db.tail(6);
  constexpr double gx[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
  constexpr double gw[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
  for (int e = 0; e < n; ++e) {
    const std::vector<LoadPiece> sp = SubPieces(pieces, c.x[At(e)], c.x[At(e + 1)], e == n - 1);
    std::array<double, 2> along{};
    Vec12 fe = SubFixedEnd(c, At(e), sp, t, &along);
    const double h = c.sub[At(e)].L;
    const Eigen::VectorXd ue = SubDisplacements(c.map[At(e)], u);
    for (int p = 0; p < 12; ++p)
      for (int q = 0; q < 12; ++q) fe[At(p)] += c.Ke[At(e)][At(p)][At(q)] * ue[q];
    st.end.push_back(fe);
    // Along and about the axis the sub-element is in equilibrium with its
    // springs, whose displacement is not a straight line between its ends:
    // what the springs carry is what the ends and the loads leave.
    const double alongSprings[2] = {-(fe[0] + fe[6] + along[0]), -(fe[3] + fe[9] + along[1])};
    for (int a = 0; a < 2; ++a) {
      const int d = a == 0 ? 0 : 3;
      if (c.k[At(d)] == 0) continue;
      st.integral[At(d)] -= alongSprings[a] / c.k[At(d)];
      st.resultant[At(d)] += alongSprings[a];
    }
    const double* v = ue.data();
    const FrameMember& sub = c.sub[At(e)];
    double ra = 0, rb = 0;
    SpringPart(c, At(e), ra, rb);
    for (int g = 0; g < 3; ++g) {
      const double xl = ra + (1 + gx[g]) / 2 * (rb - ra), w = gw[g] * (rb - ra) / 2, x = c.x[At(e)] + xl;
      double Ny[4], Nz[4];
      PlaneShape(h, sub.lzi, sub.lzj, xl, Ny);
      PlaneShape(h, sub.lyi, sub.lyj, xl, Nz);
      const double uy = Ny[0] * v[1] + Ny[1] * v[5] + Ny[2] * v[7] + Ny[3] * v[11];
      const double uz = Nz[0] * v[2] - Nz[1] * v[4] + Nz[2] * v[8] - Nz[3] * v[10];
      st.integral[1] += w * uy;
      st.integral[2] += w * uz;
      const double Fy = -c.k[1] * uy * w, Fz = -c.k[2] * uz * w;
      st.resultant[1] += Fy;
      st.resultant[2] += Fz;
      st.resultant[4] += -x * Fz;
      st.resultant[5] += x * Fy;
    }
  }
  return st;
}

bool SpringChainSection(const SpringChain& c, const SpringChainState& s, double x, bool includeAt, Vec6& out) {
  const std::size_t n = c.sub.size();
  std::size_t j = 0;
  double best = 1e300;
  for (std::size_t k = 0; k < c.x.size(); ++k)
    if (std::fabs(c.x[k] - x) < best) {
      best = std::fabs(c.x[k] - x);
      j = k;
    }
  if (best > 1e-9 * std::max(c.x.back(), 1.0)) return false;
  out = Vec6{};
  if ((includeAt && j < n) || j == 0) {
    for (int q = 0; q < 6; ++q) out[At(q)] = s.end[j][At(q)];
  } else {
    for (int q = 0; q < 6; ++q) out[At(q)] = -s.end[j - 1][At(6 + q)];
  }
  return true;
}

}  // namespace zelk::engine
